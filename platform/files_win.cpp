// The Windows bodies of platform/files.h. Names are UTF-8 inside the library;
// every call converts them to UTF-16 through WideName and uses the system's
// wide interfaces (a narrow name would go through the C runtime's code page,
// not UTF-8). Every file is opened in binary mode.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/files_os.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

std::wstring WideName(const std::string& name) { return Utf8ToWide(name); }

// A name in UTF-16 for one system call, on the stack unless it is longer
// than any ordinary path: the steps of a save, and the removal of its new
// file when the save is given up, then need nothing from the heap. False
// when a longer name finds no memory; a name that is no UTF-8 is empty, as
// WideName gives it.
class TWideName {
 public:
  explicit TWideName(const std::string& name) noexcept {
    onStack_[0] = L'\0';
    if (name.empty() || name.size() > static_cast<size_t>(INT_MAX)) return;
    const int size = static_cast<int>(name.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0);
    if (n <= 0) return;
    wchar_t* to = onStack_;
    if (n >= kOnStack) {
      try {
        onHeap_.resize(static_cast<size_t>(n) + 1);
      } catch (...) {
        valid_ = false;
        return;
      }
      to = onHeap_.data();
    }
    ::MultiByteToWideChar(CP_UTF8, 0, name.data(), size, to, n);
    to[n] = L'\0';
  }
  TWideName(const TWideName&) = delete;
  TWideName& operator=(const TWideName&) = delete;

  explicit operator bool() const noexcept { return valid_; }
  const wchar_t* c_str() const noexcept { return onHeap_.empty() ? onStack_ : onHeap_.data(); }

 private:
  static constexpr int kOnStack = 1024;
  wchar_t onStack_[kOnStack];
  std::wstring onHeap_;
  bool valid_ = true;
};

// The nearest errno value of a system error, so that the portable code and
// the messages see one kind of cause on every platform.
int ErrnoOfSystemError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_CALL_NOT_IMPLEMENTED:
      return ENOSYS;  // the file system lacks the operation (hard links)
    case ERROR_TOO_MANY_LINKS:
      return EMLINK;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    default:
      return EIO;
  }
}

bool SystemFailed() { return FileFailed(ErrnoOfSystemError(::GetLastError())); }

// A step that changes a name (replace, link, remove) is refused while another
// handle holds the file: a sharing violation, or "access denied" for a file
// that is open or has a removal pending. A second save of the same output
// holds the output, the backup or a second name of them for a moment, so
// a refused step is tried again after short waits, ten times at most (about
// a third of a second in all). Any other failure, and a file that stays
// held longer, fail the step with the system's error.
template <class TStep>
bool RetriedWhileHeld(TStep step) {
  static constexpr DWORD kWaits[] = {1, 2, 4, 8, 16, 32, 64, 64, 64, 64};  // milliseconds
  for (DWORD wait : kWaits) {
    if (step()) return true;
    const DWORD error = ::GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) return false;
    ::Sleep(wait);
  }
  return step();
}

DWORD Attributes(const std::string& name) { return ::GetFileAttributesW(WideName(name).c_str()); }

// Opens a file for reading; others may read and write it meanwhile (and,
// with `deleteToo`, rename or remove it).
HANDLE OpenForReading(const std::string& fileName, bool deleteToo = false) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | (deleteToo ? FILE_SHARE_DELETE : 0);
  return ::CreateFileW(WideName(fileName).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

struct THandle {
  HANDLE H;
  ~THandle() {
    if (H != INVALID_HANDLE_VALUE) ::CloseHandle(H);
  }
};

// Reads up to `limit` bytes into `data`; false on a read error.
bool ReadUpTo(HANDLE h, std::string& data, size_t limit) {
  char buf[65536];
  while (data.size() < limit) {
    const size_t want = std::min(sizeof buf, limit - data.size());
    DWORD got = 0;
    if (!::ReadFile(h, buf, static_cast<DWORD>(want), &got, nullptr)) return SystemFailed();
    if (got == 0) break;
    data.append(buf, got);
  }
  return true;
}

bool WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(h, bytes.data(), chunk, &written, nullptr)) return SystemFailed();
    if (written == 0) return FileFailed(ENOSPC);
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

uint64_t PhysicalMemory() {
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  return ::GlobalMemoryStatusEx(&memory) ? memory.ullTotalPhys : UINT64_MAX;
}

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  // A save reads its output back this way: a second save of the same output
  // may meanwhile remove its own second name of that file.
  THandle file{OpenForReading(fileName, true)};
  if (file.H == INVALID_HANDLE_VALUE) return SystemFailed();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.H, &size)) return SystemFailed();
  if (size.QuadPart > 0 && static_cast<uint64_t>(size.QuadPart) > MachineMemory()) throw std::bad_alloc();
  std::string data;
  if (size.QuadPart > 0) data.reserve(static_cast<size_t>(size.QuadPart));
  if (!ReadUpTo(file.H, data, SIZE_MAX)) return false;
  bytes = std::move(data);
  return true;
}

TInputFile::~TInputFile() {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

namespace {

// The size and last-write time the system keeps for an open file.
bool StampOfHandle(HANDLE h, TFileStamp& stamp) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return SystemFailed();
  stamp.Size = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  const uint64_t ticks = static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 |
                         info.ftLastWriteTime.dwLowDateTime;  // 100 ns since 1601
  stamp.Seconds = static_cast<int64_t>(ticks / 10000000u);
  stamp.Nanoseconds = static_cast<uint32_t>(ticks % 10000000u) * 100u;
  return true;
}

}  // namespace

bool TInputFile::Open(const std::string& fileName) {
  const HANDLE h = ::CreateFileW(WideName(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return SystemFailed();
  handle_ = reinterpret_cast<intptr_t>(h);
  name_ = fileName;
  return StampOfHandle(h, opened_);
}

bool TInputFile::StampNow(TFileStamp& stamp) const { return StampOfHandle(reinterpret_cast<HANDLE>(handle_), stamp); }

bool TInputFile::ReadAt(char* to, size_t count, uint64_t offset) const {
  if (InjectedFault(TFileStep::Read, name_) != 0) return FileFailed(errno);
  while (count > 0) {
    // A read at an offset of its own: the handle's position is not shared
    // between the threads that read it.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD want = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), to, want, &got, &at)) return SystemFailed();
    if (got == 0) return FileFailed(EIO);  // the file ended early: it changed while read
    to += got;
    count -= got;
    offset += got;
  }
  return true;
}

bool WriteFileParts(const std::string& fileName, std::span<const std::string_view> parts) {
  THandle file{::CreateFileW(WideName(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.H == INVALID_HANDLE_VALUE) return SystemFailed();
  for (std::string_view part : parts)
    if (!WriteAll(file.H, part)) return false;
  // Closed before returning, so the caller may rename the file at once.
  const HANDLE h = file.H;
  file.H = INVALID_HANDLE_VALUE;
  if (!::CloseHandle(h)) return SystemFailed();
  return true;
}

bool FileExists(const std::string& fileName) {
  const DWORD a = Attributes(fileName);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& dirName) {
  const DWORD a = Attributes(dirName);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool NameExists(const std::string& name) { return Attributes(name) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectoryName(const std::string& name) { return DirectoryExists(name); }

int MakeOneDirectory(const std::string& name) {
  return ::CreateDirectoryW(WideName(name).c_str(), nullptr) ? 0 : ErrnoOfSystemError(::GetLastError());
}

void RemoveEmptyDirectory(const std::string& name) { ::RemoveDirectoryW(WideName(name).c_str()); }

bool DeleteFileIfExists(const std::string& fileName) {
  if (!FileExists(fileName)) return true;
  const TWideName name(fileName);
  if (!name) return FileFailed(ENOMEM);
  if (!RetriedWhileHeld([&] { return ::DeleteFileW(name.c_str()) != 0; })) return SystemFailed();
  return true;
}

bool RemoveName(const std::string& fileName) {
  if (InjectedFault(TFileStep::Remove, fileName) != 0) return FileFailed(errno);
  const TWideName name(fileName);
  if (!name) return FileFailed(ENOMEM);
  if (!RetriedWhileHeld([&] { return ::DeleteFileW(name.c_str()) != 0; })) return SystemFailed();
  if (InjectedFaultOnceMade(TFileStep::Remove, fileName) != 0) return FileFailed(errno);
  return true;
}

bool CanReplaceFile(const std::string& fileName) {
  // A read-only file cannot be replaced or removed.
  const DWORD a = Attributes(fileName);
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0) return FileFailed(EACCES);
  // Opening for deletion, as a rename onto the name does, and sharing
  // nothing is refused while another handle reads or writes the file, even
  // one that shares its deletion, or while a removal is pending: a rename
  // could not replace it then. A refusal that outlasts the waits fails.
  const TWideName name(fileName);
  if (!name) return FileFailed(ENOMEM);
  THandle file{INVALID_HANDLE_VALUE};
  if (!RetriedWhileHeld([&] {
        file.H = ::CreateFileW(name.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return file.H != INVALID_HANDLE_VALUE;
      }))
    return SystemFailed();
  return true;
}

bool MayRenameFile(const std::string& fileName) {
  // Opening for deletion, as a rename of the file does, sharing everything:
  // refused only by a handle that does not share the file's deletion.
  const TWideName name(fileName);
  if (!name) return FileFailed(ENOMEM);
  THandle file{::CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.H == INVALID_HANDLE_VALUE) return SystemFailed();
  return true;
}

bool NameFitsItsDirectory(const std::string&) { return true; }

bool NamesMayChangeIn(const std::string&) { return true; }

bool IsDeviceName(const std::string&) { return false; }

bool RenameFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Rename, to) != 0) return FileFailed(errno);
  // The C library's rename fails when the target exists; a file another
  // program holds open cannot be replaced and, once the waits are over,
  // fails here as well. A directory at the target never gives way: it is
  // not waited for.
  const TWideName source(from), target(to);
  if (!source || !target) return FileFailed(ENOMEM);
  const auto move = [&] { return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0; };
  const DWORD a = ::GetFileAttributesW(target.c_str());
  const bool directory = a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!(directory ? move() : RetriedWhileHeld(move))) return SystemFailed();
  if (InjectedFaultOnceMade(TFileStep::Rename, to) != 0) return FileFailed(errno);
  return true;
}

bool LinkFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Link, from) != 0) return FileFailed(errno);
  const TWideName source(from), link(to);
  if (!source || !link) return FileFailed(ENOMEM);
  if (!RetriedWhileHeld([&] { return ::CreateHardLinkW(link.c_str(), source.c_str(), nullptr) != 0; }))
    return SystemFailed();
  if (InjectedFaultOnceMade(TFileStep::Link, from) != 0) return FileFailed(errno);
  return true;
}

bool ExchangeNames(const std::string&, const std::string&) { return FileFailed(ENOTSUP); }

namespace {

// A file's identity from what the system tells of it through a handle: the
// volume as given, the index as the handle shows it now (the test's seam
// may show another).
TFileIdentity IdentityOn(uint64_t volume, const BY_HANDLE_FILE_INFORMATION& info) {
  TFileIdentity identity{true, volume, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  identity.File = ShownIndex(identity);
  return identity;
}

}  // namespace

intptr_t OpenFollowed(const std::string& name, TFileIdentity& identity) {
  // A handle with no access to the data that shares everything: it takes
  // part in no check of sharing, so that it keeps no other program from
  // opening, reading, writing, renaming or removing the file meanwhile. The
  // name itself is looked at, a symbolic link or junction not followed.
  const TWideName wide(name);
  if (!wide) throw std::bad_alloc();
  const HANDLE h = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) {
    ::CloseHandle(h);
    return -1;
  }
  identity = IdentityOn(info.dwVolumeSerialNumber, info);
  return reinterpret_cast<intptr_t>(h);
}

void IdentityThrough(intptr_t handle, TFileIdentity& identity) {
  // The index of a file on FAT and exFAT is that of the place of its entry,
  // as the handle shows it now, after any rename of the file. The volume is
  // the one read at the open, which a rename never leaves: wine shows none
  // through a handle whose file a rename through another handle moved.
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &info)) identity = IdentityOn(identity.Device, info);
}

void CloseFollowed(intptr_t handle) noexcept { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

TFileIdentity IdentityOf(const std::string& name) {
  TFileIdentity identity;
  const intptr_t handle = OpenFollowed(name, identity);
  if (handle != -1) CloseFollowed(handle);
  return identity;
}

// The new file is the system's handle, never a descriptor of the C runtime:
// the runtime makes the handle of its descriptor 0, 1 or 2 the process's
// standard input, output or error, and a host that closed one of them would
// find the library's file there. Its access comes from its directory, as a
// first save's does.
unsigned NewFileMode(const std::string&) noexcept { return kFirstSaveMode; }

intptr_t CreateExclusive(const std::string& name, unsigned /*mode*/) {
  const HANDLE h = ::CreateFileW(WideName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = ErrnoOfSystemError(::GetLastError());
    return -1;
  }
  return reinterpret_cast<intptr_t>(h);
}

namespace {

HANDLE HandleOf(intptr_t fd) { return reinterpret_cast<HANDLE>(fd); }

// The step's result: 0, or -1 with the system's error as errno.
int StepResult(BOOL done) {
  if (done) return 0;
  errno = ErrnoOfSystemError(::GetLastError());
  return -1;
}

}  // namespace

int64_t WriteDescriptor(intptr_t fd, std::string_view bytes) {
  const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
  DWORD written = 0;
  if (StepResult(::WriteFile(HandleOf(fd), bytes.data(), chunk, &written, nullptr)) != 0) return -1;
  return written;
}

int SyncDescriptor(intptr_t fd) { return StepResult(::FlushFileBuffers(HandleOf(fd))); }

// The system writes behind on its own, and the sync at the end flushes.
int StartWriteBack(intptr_t, int64_t, int64_t) { return 0; }
int FinishWriteBack(intptr_t, int64_t, int64_t) { return 0; }
int CloseDescriptor(intptr_t fd) { return StepResult(::CloseHandle(HandleOf(fd))); }

int EndWriting(intptr_t& fd) { return CloseDescriptor(std::exchange(fd, intptr_t{-1})); }

namespace {

// Whether the last part of a path has the form of ShortUniqueName's names.
bool IsShortName(std::wstring_view name) {
  const auto matches = [](std::wstring_view part, std::string_view ascii) {
    return std::equal(part.begin(), part.end(), ascii.begin(), ascii.end(),
                      [](wchar_t w, char c) { return w == static_cast<unsigned char>(c); });
  };
  return name.size() >= kShortNamePrefix.size() + kShortNameSuffix.size() &&
         matches(name.substr(0, kShortNamePrefix.size()), kShortNamePrefix) &&
         matches(name.substr(name.size() - kShortNameSuffix.size()), kShortNameSuffix);
}

}  // namespace

bool IsNewFileHandle(intptr_t handle) noexcept {
  const HANDLE h = HandleOf(handle);
  if (::GetFileType(h) != FILE_TYPE_DISK) return false;
  // The file's name within its volume, of any length the system allows; the
  // buffer is too large for a stack and is used by one call at a time.
  // A slim lock, as the message block's: it takes nothing from the heap.
  static SRWLOCK turns = SRWLOCK_INIT;
  alignas(FILE_NAME_INFO) static char buffer[sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t)];
  ::AcquireSRWLockExclusive(&turns);
  auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer);
  bool isNew = false;
  if (::GetFileInformationByHandleEx(h, FileNameInfo, info, sizeof buffer)) {
    const std::wstring_view path(info->FileName, info->FileNameLength / sizeof(wchar_t));
    const size_t delim = path.find_last_of(L"\\/");
    isNew = IsShortName(delim == std::wstring_view::npos ? path : path.substr(delim + 1));
  }
  ::ReleaseSRWLockExclusive(&turns);
  return isNew;
}

bool TakeAccess(intptr_t /*fd*/, const std::string& name, const std::string& from, const TFileIdentity& file) {
  // What a save can give a new file of the earlier one's; a read-only output
  // is never replaced, and the archive bit stays set on the new content.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  // Out of memory for the name, the save fails (the caller's handler).
  if (!(IdentityOf(from) == file)) return false;
  try {
    const DWORD earlier = Attributes(from);
    if (earlier == INVALID_FILE_ATTRIBUTES || (earlier & FILE_ATTRIBUTE_DIRECTORY) != 0 || (earlier & kKept) == 0)
      return true;
    const std::wstring wide = WideName(name);
    const DWORD mine = ::GetFileAttributesW(wide.c_str());
    if (mine == INVALID_FILE_ATTRIBUTES) return true;
    // Set even where the new file shows them already: wine shows a name
    // that starts with a dot as hidden, and the output's name does not.
    ::SetFileAttributesW(wide.c_str(), (mine & ~(kKept | FILE_ATTRIBUTE_NORMAL)) | (earlier & kKept));
  } catch (...) {
    // No memory for the wide names: the file keeps its own attributes.
  }
  return true;
}

// Every new file is made as a first save's: there is nothing to give.
void TakeAccessOfProbe(intptr_t, const std::string&, intptr_t) {}

TFileIdentity DirectoryIdentity(const std::string& dirName) noexcept {
  try {
    return IdentityOf(dirName);
  } catch (...) {
    return {};
  }
}

// The mutex serves every user that may open it; there is no lock file.
bool IsLockFileName(const std::string&) noexcept { return false; }
intptr_t OpenLockFile(const std::string&) noexcept { return -1; }
bool LockFileCurrent(intptr_t, const std::string&) noexcept { return false; }
void RemoveLockFile(intptr_t, const std::string&) noexcept {}

intptr_t OpenDirectoryLock(const std::string& dirName) noexcept {
  // Named after the directory's volume and file number, so that every
  // spelling of its path (another case, a short name, a drive or a share)
  // finds one mutex; in the global namespace, so that saves of other
  // sessions find it too. A mutex another user made is not this user's to
  // open: no lock then.
  try {
    const TFileIdentity dir = IdentityOf(dirName);
    if (!dir.Exists) return -1;
    std::wstring name = L"Global\\norvath-save";
    for (const uint64_t part : {dir.Device, dir.File}) {
      name += L'-';
      for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789abcdef"[(part >> shift) & 15];
    }
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    return mutex == nullptr ? -1 : reinterpret_cast<intptr_t>(mutex);
  } catch (...) {
    return -1;
  }
}

namespace {

// A mutex left by a thread that ended without releasing it (its process
// killed) is taken as well: the saves' checks find what that save left.
int TakeMutex(intptr_t lock, DWORD milliseconds) {
  switch (::WaitForSingleObject(reinterpret_cast<HANDLE>(lock), milliseconds)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
      return 0;
    case WAIT_TIMEOUT:
      return EWOULDBLOCK;
    default:
      return EIO;
  }
}

}  // namespace

int TryDirectoryLock(intptr_t lock) noexcept { return TakeMutex(lock, 0); }

bool WaitForDirectoryLock(intptr_t lock, int milliseconds) noexcept {
  return TakeMutex(lock, static_cast<DWORD>(milliseconds)) == 0;
}

void ReleaseDirectoryLock(intptr_t lock) noexcept {
  ::ReleaseMutex(reinterpret_cast<HANDLE>(lock));
  ::CloseHandle(reinterpret_cast<HANDLE>(lock));
}

void CloseDirectoryLock(intptr_t lock) noexcept { ::CloseHandle(reinterpret_cast<HANDLE>(lock)); }

// The file system keeps its directory entries in its own journal; there is
// no directory handle to flush.
void SyncDirectory(const std::string& /*dirName*/) {}

std::string FileErrorText(int error) {
  // The C runtime's English text (it keeps one buffer per thread).
  const char* text = std::strerror(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

// The table strerror copies its text from. The runtime's header declares it
// with one entry; the pointer read through a volatile keeps the compiler
// from taking that bound for the table's.
std::string_view NoMemoryErrorText() noexcept {
  char** volatile table = _sys_errlist;
  return table[ENOMEM];
}

}  // namespace norvath::inline NORVATH_PRODUCT
