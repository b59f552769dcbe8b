// A host that leaves a call too little memory, in three ways, and checks
// that every call returns a result with its message and changes nothing it
// fails to write:
//
//   memory_host each-allocation <library> <input> <tag>
//     This program replaces the heap's functions (malloc and its kin forward
//     to the C library's own) and makes the N-th allocation of one call fail,
//     once, for N = 1, 2, ... until a call no longer reaches its N-th
//     allocation, all in this process. The library links its C++ runtime in
//     and reaches malloc through the loader, so its operator new fails here
//     too.
//   memory_host heap-ends <library> <input> <tag>
//     The same heap, failing every allocation from the N-th of a call on, for
//     N at four to nine tenths of the call's allocations.
//   memory_host full-heap <library> <input> <tag>
//     For each amount of free heap (0 to 1,024 KB), a child process opens
//     the library, limits its address space to 256 MB, fills its heap (4 KB
//     blocks, then 64-byte ones, until malloc fails), frees that amount of
//     it and converts.
//
// Every call converts <input> to <tag> over an earlier output and backup,
// and (but for heap-ends) again into a directory that the call makes. It
// ends in one of these ways:
//   - result 0, the output the same as a conversion with memory enough
//     (its save time aside), the earlier output as the backup;
//   - result 1, its message block beginning "Failed to load network file:
//     <input>" with the line "Load Error: Het netwerkbestand past niet in het
//     geheugen.", or result 2, beginning "Failed to save network file to:
//     <output>" with the line "Cause: Cannot allocate memory"; the output and
//     the backup as they were, or no directory made;
// and in either way nothing else in the directory. Exit 0 when every call
// did, 1 otherwise; 64 for wrong arguments.
//
// The sanitizers replace the heap themselves and reserve more address space
// for their shadow memory than the limit leaves: the plain build only.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// ---- The heap: the C library's allocator, with one allocation made to fail ----

extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* ptr);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* ptr, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

// While armed, allocations are counted, and the one numbered FailAt fails
// (with FailOn, every one from it on).
std::atomic<bool> gArmed{false};
std::atomic<uint64_t> gCount{0};
std::atomic<uint64_t> gFailAt{0};
std::atomic<bool> gFailOn{false};

bool FailsNow() {
  if (!gArmed.load(std::memory_order_relaxed)) return false;
  const uint64_t n = gCount.fetch_add(1, std::memory_order_relaxed) + 1;
  const uint64_t at = gFailAt.load(std::memory_order_relaxed);
  return n == at || (n > at && gFailOn.load(std::memory_order_relaxed));
}

void* Failed() {
  errno = ENOMEM;
  return nullptr;
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return FailsNow() ? Failed() : __libc_malloc(size); }
void free(void* ptr) { __libc_free(ptr); }
void* calloc(size_t count, size_t size) { return FailsNow() ? Failed() : __libc_calloc(count, size); }
void* realloc(void* ptr, size_t size) {
  if (ptr != nullptr && size == 0) return __libc_realloc(ptr, size);
  return FailsNow() ? Failed() : __libc_realloc(ptr, size);
}
void* memalign(size_t alignment, size_t size) { return FailsNow() ? Failed() : __libc_memalign(alignment, size); }
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t size) { return memalign(static_cast<size_t>(::sysconf(_SC_PAGESIZE)), size); }
void* pvalloc(size_t size) {
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  return memalign(page, (size + page - 1) & ~(page - 1));
}

}  // extern "C"

namespace {

namespace fs = std::filesystem;

using TConvert = int (*)(const char*, const char*, const char*, const char*);

const char kEarlierOutput[] = "the earlier output\n";
const char kEarlierBackup[] = "the earlier backup\n";
// The earlier output's access ACL as the system keeps it: version 2, then
// each entry's tag, permissions and id, little-endian (the owner reads and
// writes, user 65534 reads, the group reads, the mask reads, others nothing).
const unsigned char kEarlierAcl[] = {2, 0, 0, 0,                                 //
                                     0x01, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF,     //
                                     0x02, 0, 4, 0, 0xFE, 0xFF, 0, 0,           //
                                     0x04, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,     //
                                     0x10, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,     //
                                     0x20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A written file with its save time masked: the one value that differs
// between two conversions of one input.
std::string Masked(std::string text) {
  const std::string key = "SaveDateTime:";
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
    const size_t end = text.find_first_of(" \r\n", at);
    text.replace(at + key.size(), end - at - key.size(), "*");
  }
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Messages reach this process's standard output, which is this file for
// every call; the buffer is the program's own, so that writing to the
// stream takes nothing from the heap.
class TMessages {
 public:
  explicit TMessages(const fs::path& file) {
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::dup2(fd, 1) != 1) {
      std::perror("messages");
      std::exit(1);
    }
    ::close(fd);
  }
  void Clear() {
    std::fflush(stdout);
    if (::ftruncate(1, 0) != 0 || ::lseek(1, 0, SEEK_SET) != 0) std::perror("messages");
  }
  std::string Read() {
    std::fflush(stdout);
    std::string text;
    char chunk[4096];
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(1, chunk, sizeof chunk, at);
      if (got <= 0) break;
      text.append(chunk, static_cast<size_t>(got));
      at += got;
    }
    return text;
  }
};

// One call's setting. Root is the test's directory; the output goes to Dir,
// which is Root holding an earlier output and backup, or (Fresh) a
// directory below Root that the call makes.
struct TCase {
  std::string Library, Input, Tag;
  std::string Name, BackupName;
  std::string Expected;  // masked
  fs::path Root;
  bool Fresh = false;

  fs::path Dir() const { return Fresh ? Root / "made" / "here" : Root; }
  fs::path Output() const { return Dir() / Name; }
  fs::path Backup() const { return Dir() / BackupName; }

  void Prepare() const {
    fs::remove_all(Root);
    fs::create_directories(Root);
    if (Fresh) return;
    WriteFile(Output(), kEarlierOutput);
    WriteFile(Backup(), kEarlierBackup);
    // An ACL of its own (a named user reads), where the file system keeps
    // them: the save reads it for the new file, and that read can fail too.
    ::setxattr(Output().c_str(), "system.posix_acl_access", kEarlierAcl, sizeof kEarlierAcl, 0);
  }

  // What is wrong with the call's outcome; empty when nothing is.
  std::string Check(int result, const std::string& messages) const {
    std::string wrong;
    const auto fault = [&wrong](const std::string& what) { wrong += (wrong.empty() ? "" : "; ") + what; };
    const std::vector<std::string> lines = Lines(messages);
    const auto hasLine = [&lines](const std::string& line) {
      for (const std::string& l : lines)
        if (l == line) return true;
      return false;
    };
    std::vector<std::string> kept;  // the names Dir holds after the call
    if (result == 0) {
      if (!messages.empty()) fault("result 0 with messages");
      if (Masked(ReadFile(Output())) != Expected) fault("result 0, but the output is not the conversion's");
      kept = {Name};
      if (!Fresh) {
        if (ReadFile(Backup()) != kEarlierOutput) fault("result 0, but the backup is not the earlier output");
        kept.push_back(BackupName);
      }
    } else if (result == 1 || result == 2) {
      const std::string first = result == 1 ? "Failed to load network file: " + Input
                                            : "Failed to save network file to: " + Output().string();
      const std::string cause =
          result == 1 ? "Load Error: Het netwerkbestand past niet in het geheugen." : "Cause: Cannot allocate memory";
      if (lines.empty() || lines[0] != first) fault("the first line is not \"" + first + "\"");
      if (!hasLine(cause)) fault("no line \"" + cause + "\"");
      if (Fresh) {
        if (fs::exists(Root / "made")) fault("the output's directory is left");
      } else {
        if (ReadFile(Output()) != kEarlierOutput) fault("the output changed");
        if (ReadFile(Backup()) != kEarlierBackup) fault("the backup changed");
        kept = {Name, BackupName};
      }
    } else {
      fault("result " + std::to_string(result));
    }
    if (fs::is_directory(Dir()))
      for (const auto& entry : fs::directory_iterator(Dir())) {
        const std::string name = entry.path().filename().string();
        if (std::find(kept.begin(), kept.end(), name) == kept.end()) fault("the directory also holds " + name);
      }
    if (!wrong.empty()) {
      wrong += "; messages:";
      for (const std::string& l : lines) wrong += "\n    " + l.substr(0, 200);
    }
    return wrong;
  }
};

TConvert OpenLibrary(const std::string& path) {
  void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), ::dlerror());
    std::exit(1);
  }
  const auto convert = reinterpret_cast<TConvert>(::dlsym(lib, "ConvertNetworkFile"));
  if (convert == nullptr) {
    std::fprintf(stderr, "%s does not export ConvertNetworkFile\n", path.c_str());
    std::exit(1);
  }
  return convert;
}

// The directory's name is made beforehand: the host takes nothing from the
// heap while the library runs.
int Convert(TConvert convert, const TCase& c, const std::string& dir) {
  return convert(c.Input.c_str(), dir.c_str(), c.Name.c_str(), c.Tag.c_str());
}

const char* Setting(const TCase& c) { return c.Fresh ? "into a directory the call makes" : "over an earlier output"; }

// One call of the setting with allocation FailAt failing (with FailOn, every
// one from it on): its result, the allocations it reached and its messages.
struct TArmedCall {
  int Result;
  uint64_t Allocations;
  std::string Messages;
};

TArmedCall ArmedCall(const TConvert convert, const TCase& c, const std::string& dir, TMessages& messages,
                     uint64_t failAt, bool failOn) {
  c.Prepare();
  messages.Clear();
  gCount = 0;
  gFailAt = failAt;
  gFailOn = failOn;
  gArmed = true;
  const int result = Convert(convert, c, dir);
  gArmed = false;
  return {result, gCount, messages.Read()};
}

// Every N of one setting, in this process.
bool EachAllocation(const TConvert convert, const TCase& c, TMessages& messages) {
  const std::string dir = c.Dir().string();
  uint64_t faults = 0, converted = 0, failed = 0;
  uint64_t n = 1;
  for (;; ++n) {
    const TArmedCall call = ArmedCall(convert, c, dir, messages, n, false);
    const std::string wrong = c.Check(call.Result, call.Messages);
    if (!wrong.empty()) {
      ++faults;
      std::fprintf(stderr, "allocation %llu failing: %s\n", static_cast<unsigned long long>(n), wrong.c_str());
    }
    (call.Result == 0 ? converted : failed) += 1;
    if (call.Allocations < n) break;
  }
  std::fprintf(stderr, "%s, %s: allocations 1 to %llu failing in turn: %llu results 0, %llu results 1 or 2, %llu wrong\n",
               c.Input.c_str(), Setting(c), static_cast<unsigned long long>(n - 1),
               static_cast<unsigned long long>(converted), static_cast<unsigned long long>(failed),
               static_cast<unsigned long long>(faults));
  return faults == 0 && n > 1;
}

// The heap ends during a call: every allocation from the N-th on fails, for
// N at four to nine tenths of the allocations of a call with memory enough.
// Of a large network (10^5 objects), so much is loaded by then that its
// release shares the lists out over threads.
bool HeapEnds(const TConvert convert, const TCase& c, TMessages& messages) {
  const std::string dir = c.Dir().string();
  const TArmedCall counted = ArmedCall(convert, c, dir, messages, UINT64_MAX, false);
  if (counted.Result != 0) {
    std::fprintf(stderr, "the counted conversion fails: %s\n", counted.Messages.c_str());
    return false;
  }
  int faults = 0;
  for (uint64_t tenth = 4; tenth <= 9; ++tenth) {
    const uint64_t n = counted.Allocations * tenth / 10;
    const TArmedCall call = ArmedCall(convert, c, dir, messages, n, true);
    const std::string wrong = c.Check(call.Result, call.Messages);
    std::fprintf(stderr, "%s, the heap ending at allocation %llu of %llu: %s\n", Setting(c),
                 static_cast<unsigned long long>(n), static_cast<unsigned long long>(counted.Allocations),
                 wrong.empty() ? ("result " + std::to_string(call.Result)).c_str() : wrong.c_str());
    if (!wrong.empty()) ++faults;
  }
  return faults == 0;
}

// The 64-byte blocks that fill the heap, linked.
void* volatile gKept = nullptr;

// Fills the heap until malloc fails: 4 KB blocks, then 64-byte ones, each
// holding the link to the one after or before; then frees `freeKb` KB of the
// 4 KB blocks taken first (low in the heap: the C library keeps them rather
// than giving the addresses back).
void FillHeap(size_t freeKb) {
  struct TBlock {
    TBlock* Next;
  };
  TBlock* first = nullptr;
  TBlock** last = &first;
  for (void* p; (p = std::malloc(4096)) != nullptr;) {
    *last = static_cast<TBlock*>(p);
    (*last)->Next = nullptr;
    last = &(*last)->Next;
  }
  for (void* p; (p = std::malloc(64)) != nullptr;) {
    *static_cast<void**>(p) = gKept;
    gKept = p;
  }
  for (size_t kb = 0; kb < freeKb && first != nullptr; kb += 4) {
    TBlock* next = first->Next;
    std::free(first);
    first = next;
  }
}

// One child process for each amount of free heap.
bool FullHeap(const TCase& c, TMessages& messages) {
  const std::string dir = c.Dir().string();
  int faults = 0;
  for (const size_t freeKb : {0, 4, 8, 16, 32, 64, 128, 1024}) {
    c.Prepare();
    messages.Clear();
    const pid_t child = ::fork();
    if (child == 0) {
      const TConvert convert = OpenLibrary(c.Library);
      const rlimit limit{size_t{256} << 20, size_t{256} << 20};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) _exit(99);
      FillHeap(freeKb);
      std::exit(Convert(convert, c, dir));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string wrong = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                  : c.Check(WEXITSTATUS(status), messages.Read());
    std::fprintf(stderr, "%s, %zu KB free: %s\n", Setting(c), freeKb,
                 wrong.empty() ? ("result " + std::to_string(WEXITSTATUS(status))).c_str() : wrong.c_str());
    if (!wrong.empty()) ++faults;
  }
  return faults == 0;
}

// The library opened with its N-th allocation failing, once, for N = 1, 2,
// ... until its opening no longer reaches an N-th allocation: each in a child
// process, since a library stays loaded once opened. The open either fails
// (dlopen returns nil) or the library converts as it would have.
bool LoadEachAllocation(const TCase& c, TMessages& messages) {
  const std::string dir = c.Dir().string();
  uint64_t faults = 0, loaded = 0, refused = 0, n = 1;
  for (;; ++n) {
    c.Prepare();
    messages.Clear();
    const pid_t child = ::fork();
    if (child == 0) {
      gCount = 0;
      gFailAt = n;
      gFailOn = false;
      gArmed = true;
      void* lib = ::dlopen(c.Library.c_str(), RTLD_NOW | RTLD_LOCAL);
      gArmed = false;
      if (gCount < n) _exit(3);  // the open made fewer allocations
      if (lib == nullptr) _exit(4);
      const auto convert = reinterpret_cast<TConvert>(::dlsym(lib, "ConvertNetworkFile"));
      std::exit(convert != nullptr ? Convert(convert, c, dir) : 5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3) break;
    std::string wrong;
    if (WIFSIGNALED(status))
      wrong = "ended by signal " + std::to_string(WTERMSIG(status));
    else if (code == 4)
      ++refused;
    else
      wrong = c.Check(code, messages.Read());
    if (wrong.empty() && code != 4) ++loaded;
    if (!wrong.empty()) {
      ++faults;
      std::fprintf(stderr, "allocation %llu of the open failing: %s\n", static_cast<unsigned long long>(n),
                   wrong.c_str());
    }
  }
  std::fprintf(stderr, "%s: allocations 1 to %llu of the open failing in turn: %llu opens refused, %llu converted "
                       "after, %llu wrong\n",
               Setting(c), static_cast<unsigned long long>(n - 1), static_cast<unsigned long long>(refused),
               static_cast<unsigned long long>(loaded), static_cast<unsigned long long>(faults));
  return faults == 0 && n > 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 5 ? argv[1] : "";
  if (mode != "each-allocation" && mode != "heap-ends" && mode != "full-heap" && mode != "load-each-allocation") {
    std::fprintf(stderr, "usage: %s each-allocation|heap-ends|full-heap|load-each-allocation <library> <input> <tag>\n",
                 argv[0]);
    return 64;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string scratch = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/norvath-memory.XXXXXX";
  if (::mkdtemp(scratch.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path work = scratch;
  TCase c;
  c.Library = argv[2];
  c.Input = fs::absolute(argv[3]).lexically_normal().string();
  c.Tag = argv[4];
  const std::string ext = fs::path(c.Input).extension().string();  // ".knf"
  c.Name = "net" + ext;
  c.BackupName = "net.~" + ext.substr(1);
  TMessages messages(work / "messages");

  // The conversion with memory enough, in a process of its own: the calls
  // below then start from a library not yet called.
  c.Root = work / "expected";
  c.Prepare();
  const pid_t child = ::fork();
  if (child == 0) std::exit(Convert(OpenLibrary(c.Library), c, c.Dir().string()));
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the conversion with memory enough fails: %s\n", messages.Read().c_str());
    return 1;
  }
  c.Expected = Masked(ReadFile(c.Output()));

  c.Root = work / "out";
  bool passed = true;
  const bool opensInChildren = mode == "full-heap" || mode == "load-each-allocation";
  const TConvert convert = !opensInChildren ? OpenLibrary(c.Library) : nullptr;
  for (const bool fresh : {false, true}) {
    if (fresh && (mode == "heap-ends" || mode == "load-each-allocation")) break;
    c.Fresh = fresh;
    if (mode == "each-allocation")
      passed = EachAllocation(convert, c, messages) && passed;
    else if (mode == "heap-ends")
      passed = HeapEnds(convert, c, messages) && passed;
    else if (mode == "load-each-allocation")
      passed = LoadEachAllocation(c, messages) && passed;
    else
      passed = FullHeap(c, messages) && passed;
  }
  fs::remove_all(work);
  return passed ? 0 : 1;
}
