// The POSIX bodies of platform/files.h.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

#include "platform/files_os.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The machine's physical memory in bytes.
uint64_t PhysicalMemory() {
  return static_cast<uint64_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

TFileStamp StampOf(const struct stat& st) {
  TFileStamp stamp;
  stamp.Size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  stamp.Seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  stamp.Nanoseconds = static_cast<uint32_t>(st.st_mtim.tv_nsec);
  return stamp;
}

}  // namespace

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > PhysicalMemory()) throw std::bad_alloc();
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

TInputFile::~TInputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool TInputFile::Open(const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileFailed(errno);
  handle_ = fd;
  name_ = fileName;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return FileFailed(errno);
  if (!S_ISREG(st.st_mode)) return FileFailed(EISDIR);
  opened_ = StampOf(st);
  return true;
}

void TInputFile::ExpectFitsInMemory() const {
  if (opened_.Size > PhysicalMemory()) throw std::bad_alloc();
}

bool TInputFile::StampNow(TFileStamp& stamp) const {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return FileFailed(errno);
  stamp = StampOf(st);
  return true;
}

bool TInputFile::ReadAt(char* to, size_t count, uint64_t offset) const {
  if (InjectedFault(TFileStep::Read, name_) != 0) return FileFailed(errno);
  while (count > 0) {
    const ssize_t got = ::pread(static_cast<int>(handle_), to, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileFailed(errno);
    if (got == 0) return FileFailed(EIO);  // the file ended early: it changed while read
    to += got;
    count -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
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

int MakeOneDirectory(const std::string& name) { return ::mkdir(name.c_str(), 0777) == 0 ? 0 : errno; }

void RemoveEmptyDirectory(const std::string& name) { ::rmdir(name.c_str()); }

bool NameExists(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0;
}

bool IsDirectoryName(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFileIfExists(const std::string& fileName) {
  if (!FileExists(fileName)) return true;
  return std::remove(fileName.c_str()) == 0;
}

bool RemoveName(const std::string& fileName) {
  if (InjectedFault(TFileStep::Remove, fileName) != 0 || ::unlink(fileName.c_str()) != 0) return FileFailed(errno);
  return true;
}

bool CanReplaceFile(const std::string& /*fileName*/) { return true; }

bool RenameFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Rename, to) != 0 || std::rename(from.c_str(), to.c_str()) != 0) return FileFailed(errno);
  return true;
}

bool LinkFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Link, from) != 0 || ::link(from.c_str(), to.c_str()) != 0) return FileFailed(errno);
  return true;
}

TFileIdentity IdentityOf(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return {};
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

int CreateExclusive(const std::string& name) {
  return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int64_t WriteDescriptor(int fd, std::string_view bytes) {
  for (;;) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0 || errno != EINTR) return n;
  }
}

int SyncDescriptor(int fd) { return ::fdatasync(fd); }

#ifdef __linux__
int StartWriteBack(int fd, int64_t offset, int64_t length) {
  return ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE) == 0 ? 0 : errno;
}

int FinishWriteBack(int fd, int64_t offset, int64_t length) {
  if (::sync_file_range(fd, offset, length,
                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) != 0)
    return errno;
  // Only a hint: pages still dirty stay, and the sync at the end covers them.
  ::posix_fadvise(fd, offset, length, POSIX_FADV_DONTNEED);
  return 0;
}
#else
int StartWriteBack(int, int64_t, int64_t) { return 0; }
int FinishWriteBack(int, int64_t, int64_t) { return 0; }
#endif
int CloseDescriptor(int fd) { return ::close(fd); }

void SyncDirectory(const std::string& dirName) {
  const int fd = ::open(dirName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string FileErrorText(int error) {
  // The English text of the C library, whatever locale the host has set.
  const char* text = ::strerrordesc_np(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

}  // namespace norvath::inline NORVATH_PRODUCT
