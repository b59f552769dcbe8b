// The Windows bodies of platform/files.h. Names are UTF-8 inside the library;
// every call converts them to UTF-16 through WideName and uses the system's
// wide interfaces (a narrow name would go through the C runtime's code page,
// not UTF-8). Every file is opened in binary mode.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/files_os.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

std::wstring WideName(const std::string& name) { return Utf8ToWide(name); }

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

bool WriteParts(const std::string& fileName, std::span<const std::string_view> parts) {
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

}  // namespace

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  // A save reads its output back this way: a second save of the same output
  // may meanwhile remove its own second name of that file.
  THandle file{OpenForReading(fileName, true)};
  if (file.H == INVALID_HANDLE_VALUE) return SystemFailed();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.H, &size)) return SystemFailed();
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  if (size.QuadPart > 0 && ::GlobalMemoryStatusEx(&memory) &&
      static_cast<uint64_t>(size.QuadPart) > memory.ullTotalPhys)
    throw std::bad_alloc();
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

void TInputFile::ExpectFitsInMemory() const {
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  if (opened_.Size > 0 && ::GlobalMemoryStatusEx(&memory) && opened_.Size > memory.ullTotalPhys)
    throw std::bad_alloc();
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

bool WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  const std::string_view one[] = {bytes};
  return WriteParts(fileName, one);
}

bool WriteWholeFile(const std::string& fileName, std::span<const std::string> parts) {
  std::vector<std::string_view> views(parts.begin(), parts.end());
  return WriteParts(fileName, views);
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
  return ::DeleteFileW(WideName(fileName).c_str()) != 0;
}

bool RemoveName(const std::string& fileName) {
  if (InjectedFault(TFileStep::Remove, fileName) != 0) return FileFailed(errno);
  const std::wstring name = WideName(fileName);
  if (!RetriedWhileHeld([&] { return ::DeleteFileW(name.c_str()) != 0; })) return SystemFailed();
  return true;
}

bool CanReplaceFile(const std::string& fileName) {
  // A read-only file cannot be replaced or removed.
  const DWORD a = Attributes(fileName);
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0) return FileFailed(EACCES);
  // Opening for deletion, sharing everything, is refused while another
  // handle refuses delete sharing (or a removal is pending); a refusal that
  // outlasts the waits fails.
  const std::wstring name = WideName(fileName);
  THandle file{INVALID_HANDLE_VALUE};
  if (!RetriedWhileHeld([&] {
        file.H = ::CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return file.H != INVALID_HANDLE_VALUE;
      }))
    return SystemFailed();
  return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Rename, to) != 0) return FileFailed(errno);
  // The C library's rename fails when the target exists; a file another
  // program holds open cannot be replaced and, once the waits are over,
  // fails here as well. A directory at the target never gives way: it is
  // not waited for.
  const std::wstring source = WideName(from), target = WideName(to);
  const auto move = [&] { return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0; };
  const DWORD a = ::GetFileAttributesW(target.c_str());
  const bool directory = a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!(directory ? move() : RetriedWhileHeld(move))) return SystemFailed();
  return true;
}

bool LinkFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Link, from) != 0) return FileFailed(errno);
  const std::wstring source = WideName(from), link = WideName(to);
  if (!RetriedWhileHeld([&] { return ::CreateHardLinkW(link.c_str(), source.c_str(), nullptr) != 0; }))
    return SystemFailed();
  return true;
}

TFileIdentity IdentityOf(const std::string& name) {
  // A handle with no access that shares everything: it keeps no other
  // program from reading, writing, renaming or removing the file meanwhile.
  THandle file{::CreateFileW(WideName(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                             nullptr)};
  if (file.H == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.H, &info)) return {};
  return {true, info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

int CreateExclusive(const std::string& name) {
  return ::_wopen(WideName(name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

int64_t WriteDescriptor(int fd, std::string_view bytes) {
  const unsigned chunk = bytes.size() > 0x40000000 ? 0x40000000u : static_cast<unsigned>(bytes.size());
  return ::_write(fd, bytes.data(), chunk);
}

int SyncDescriptor(int fd) { return ::_commit(fd); }

// The system writes behind on its own, and the sync at the end flushes.
int StartWriteBack(int, int64_t, int64_t) { return 0; }
int FinishWriteBack(int, int64_t, int64_t) { return 0; }
int CloseDescriptor(int fd) { return ::_close(fd); }

// The file system keeps its directory entries in its own journal; there is
// no directory handle to flush.
void SyncDirectory(const std::string& /*dirName*/) {}

std::string FileErrorText(int error) {
  // The C runtime's English text (it keeps one buffer per thread).
  const char* text = std::strerror(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

}  // namespace norvath::inline NORVATH_PRODUCT
