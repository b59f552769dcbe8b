#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace fs = std::filesystem;

namespace {

std::atomic<TFileFaults*> g_faults{nullptr};
thread_local int t_lastError = 0;

// The errno of a step a test makes fail (set as errno too), or 0.
int Injected(TFileStep step, const std::string& fileName) {
  TFileFaults* faults = g_faults.load(std::memory_order_acquire);
  const int error = faults ? faults->Fault(step, fileName) : 0;
  if (error != 0) errno = error;
  return error;
}

// Records errno as the cause of a failed operation and returns false.
bool Failed() {
  t_lastError = errno;
  return false;
}

// Short names for files of the library's own: the process and a counter, so
// two calls, threads or processes never pick the same one.
std::string ShortUniqueName(const std::string& dirName) {
  static std::atomic<uint64_t> counter{0};
  std::string name = dirName;
  if (name.empty() || name.back() != '/') name += '/';
  name += ".~nv" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
  return name;
}

}  // namespace

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const uint64_t memory =
      static_cast<uint64_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > memory) throw std::bad_alloc();
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) data.append(buf, static_cast<size_t>(in.gcount()));
  if (in.bad()) return false;
  bytes = std::move(data);
  return true;
}

bool ReadFileHead(const std::string& fileName, size_t maxBytes, std::string& bytes, bool& whole) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::string data(maxBytes + 1, '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (in.bad()) return false;
  data.resize(static_cast<size_t>(in.gcount()));
  whole = data.size() <= maxBytes;
  if (!whole) data.resize(maxBytes);
  bytes = std::move(data);
  return true;
}

bool WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

bool WriteWholeFile(const std::string& fileName, std::span<const std::string> parts) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const std::string& part : parts) out.write(part.data(), static_cast<std::streamsize>(part.size()));
  out.close();
  return !out.fail();
}

bool FileExists(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& dirName) {
  struct stat st {};
  return ::stat(dirName.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& dirName) {
  if (dirName.empty()) throw ENorvathError("Unable to create directory: the name is empty");
  std::error_code ec;
  fs::create_directories(fs::path(dirName), ec);
  if (ec) {
    t_lastError = ec.value();
    return false;
  }
  if (!DirectoryExists(dirName)) {
    t_lastError = ENOTDIR;
    return false;
  }
  return true;
}

bool DeleteFileIfExists(const std::string& fileName) {
  if (!FileExists(fileName)) return true;
  return std::remove(fileName.c_str()) == 0;
}

bool RemoveName(const std::string& fileName) { return ::unlink(fileName.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  if (Injected(TFileStep::Rename, to) != 0 || std::rename(from.c_str(), to.c_str()) != 0) return Failed();
  return true;
}

bool LinkFile(const std::string& from, const std::string& to) {
  if (Injected(TFileStep::Link, to) != 0 || ::link(from.c_str(), to.c_str()) != 0) return Failed();
  return true;
}

std::string DirectoryOf(const std::string& fileName) {
  const size_t delim = fileName.rfind(PathDelim);
  if (delim == std::string::npos) return ".";
  return delim == 0 ? std::string(1, PathDelim) : fileName.substr(0, delim);
}

TNewFile::~TNewFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!name_.empty() && !keep_) ::unlink(name_.c_str());
}

bool TNewFile::Create(const std::string& dirName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ShortUniqueName(dirName);
    if (Injected(TFileStep::Create, name) != 0) return Failed();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return Failed();
  }
  return Failed();
}

bool TNewFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (Injected(TFileStep::Write, name_) != 0) return Failed();
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed();
    }
    if (n == 0) {
      errno = ENOSPC;
      return Failed();
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool TNewFile::SyncAndClose() {
  if (Injected(TFileStep::Sync, name_) != 0 || ::fdatasync(fd_) != 0) return Failed();
  const int fd = fd_;
  fd_ = -1;
  // A failed close can report a write the disk refused.
  if (Injected(TFileStep::Close, name_) != 0) {
    ::close(fd);
    return Failed();
  }
  if (::close(fd) != 0) return Failed();
  return true;
}

std::string UnusedNameIn(const std::string& dirName) {
  struct stat st {};
  std::string name;
  do name = ShortUniqueName(dirName);
  while (::lstat(name.c_str(), &st) == 0);
  return name;
}

void SyncDirectory(const std::string& dirName) {
  const int fd = ::open(dirName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int LastFileError() { return t_lastError; }
void ClearFileError() { t_lastError = 0; }
void SetFileError(int error) { t_lastError = error; }

std::string FileErrorText(int error) {
  // The English text of the C library, whatever locale the host has set.
  const char* text = ::strerrordesc_np(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

TFileFaultsOverride::TFileFaultsOverride(TFileFaults& faults)
    : previous_(g_faults.exchange(&faults, std::memory_order_acq_rel)) {}

TFileFaultsOverride::~TFileFaultsOverride() { g_faults.store(previous_, std::memory_order_release); }

}  // namespace norvath::inline NORVATH_PRODUCT
