// The POSIX bodies of platform/files.h. Every file and directory the library
// opens is opened through OpenDescriptor, so that none of them is ever
// descriptor 0, 1 or 2, nor the descriptor of the host's stdout stream.
#include "platform/files.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/files_os.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

uint64_t PhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return UINT64_MAX;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

namespace {

TFileIdentity IdentityOfStat(const struct stat& st) {
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// Whether two looks found one file.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

TFileStamp StampOf(const struct stat& st) {
  TFileStamp stamp;
  stamp.Size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  stamp.Seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  stamp.Nanoseconds = static_cast<uint32_t>(st.st_mtim.tv_nsec);
  return stamp;
}

// Sleeps for a number of milliseconds below 1000, a signal's interruption
// included.
void PauseMilliseconds(long milliseconds) {
  timespec pause{0, milliseconds * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// Whether a descriptor that the next open could take is free: a standard
// one, or the one the host's stdout stream writes to (stream, -1 for a
// stream without one), which need not be a standard one; closed by the host,
// or held for a moment by another open's placeholder.
bool StandardDescriptorFree(int stream) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || (flags & O_PATH) == O_PATH) return true;
  }
  if (stream <= STDERR_FILENO) return false;
  const int flags = ::fcntl(stream, F_GETFL);
  return flags == -1 || (flags & O_PATH) == O_PATH;
}

// While a standard descriptor (or the descriptor of the host's stdout
// stream) is free, the opens of both products' libraries take turns under
// the lock of the standard output stream, the one lock they share, so that
// one open's placeholders never go while another opens, which would then
// take a number they held. (A fork gives the new process every stream's
// lock free.) The host holds that lock while its own write to standard
// output blocks, so the turn is waited for kOpenTurnMilliseconds at most,
// and a host whose stdout is NULL has no lock to share: an open that does
// not get the turn goes on without, and a file that lands on such a
// descriptor all the same is moved off it, or, for writing, given up.
constexpr int kOpenTurnMilliseconds = 100;

class TOpenTurn {
 public:
  TOpenTurn() noexcept = default;
  ~TOpenTurn() {
    if (held_ != nullptr) ::funlockfile(held_);
  }
  TOpenTurn(const TOpenTurn&) = delete;
  TOpenTurn& operator=(const TOpenTurn&) = delete;

  // Waits for the turn kOpenTurnMilliseconds at most. The lock is that of
  // the stream stdout names at each try, and the one let go is the one
  // taken, whatever stream the host makes its stdout meanwhile.
  void Take() noexcept {
    for (int waited = 0; held_ == nullptr; ++waited) {
      FILE* const stream = stdout;
      if (stream == nullptr) break;
      if (::ftrylockfile(stream) == 0) {
        held_ = stream;
      } else if (waited == kOpenTurnMilliseconds) {
        break;
      } else {
        PauseMilliseconds(1);
      }
    }
  }

 private:
  FILE* held_ = nullptr;
};

// While the lowest free descriptors are 0, 1 or 2, each is taken by a
// descriptor of "/" opened as a path only, through which nothing can be read
// or written, until the object goes, and so is the descriptor of the host's
// stdout stream (stream, -1 for a stream without one) where it is free: a
// file opened meanwhile gets a descriptor none of them has, and the host's
// writes to a closed standard descriptor, or to its stream's, keep failing.
class TStandardPlaceholders {
 public:
  explicit TStandardPlaceholders(int stream) {
    int fd = -1;
    while ((fd = ::open("/", O_PATH | O_CLOEXEC)) >= 0 && fd <= STDERR_FILENO) held_[count_++] = fd;
    if (fd < 0) return;
    // The lowest number free above the standard descriptors: the stream's,
    // or one below it, whose duplicate takes the stream's where that is free.
    const int at = stream > fd ? ::fcntl(fd, F_DUPFD_CLOEXEC, stream) : fd;
    if (at != fd) ::close(fd);
    if (at == stream) {
      held_[count_++] = at;
    } else if (at >= 0) {
      ::close(at);
    }
  }
  ~TStandardPlaceholders() {
    const int error = errno;
    // A placeholder the host replaced meanwhile (dup2 onto its standard
    // output, freopen) is the host's descriptor now and stays open; one it
    // replaces between this look and the close is closed, as no call closes
    // a descriptor only while it holds a given file.
    for (int i = 0; i < count_; ++i)
      if (const int flags = ::fcntl(held_[i], F_GETFL); flags != -1 && (flags & O_PATH) == O_PATH) ::close(held_[i]);
    errno = error;
  }
  TStandardPlaceholders(const TStandardPlaceholders&) = delete;
  TStandardPlaceholders& operator=(const TStandardPlaceholders&) = delete;

 private:
  int held_[4] = {};
  int count_ = 0;
};

// Opens a file for reading that must be a regular file: a FIFO or a device
// is refused (EISDIR, as a directory is) without being opened, since opening
// one acts on it (a writer waiting in its open on a FIFO would be let
// through, to meet a reader that closes at once). What is opened is checked
// to be the regular file looked at, in case the name was given to another
// file in between; that open does not wait either. -1 with the cause
// recorded on failure.
int OpenRegularFile(const std::string& fileName, struct stat& st) {
  struct stat named {};
  if (::stat(fileName.c_str(), &named) != 0) {
    FileFailed(errno);
    return -1;
  }
  if (!S_ISREG(named.st_mode)) {
    FileFailed(EISDIR);
    return -1;
  }
  const int fd = OpenDescriptor(fileName, O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    FileFailed(errno);
    return -1;
  }
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode) || !SameFile(st, named))
    error = EISDIR;
  if (error == 0) return fd;
  ::close(fd);
  FileFailed(error);
  return -1;
}

// The open of OpenDescriptor, the fault seam asked just before it.
int OpenAsked(const char* name, int flags, unsigned mode) {
  if (InjectedFault(TFileStep::Open, name) != 0) return -1;
  return ::open(name, flags | O_CLOEXEC, static_cast<mode_t>(mode));
}

// The descriptor the host's stdout stream writes to, where the message
// blocks go, which need not be 1 (-1 for a stream without one, and where
// stdout is NULL). It is read as the stream has it at this moment: the host
// may give the stream another descriptor (freopen, under the stream's lock)
// or make another stream its stdout at any time, and a block reads it again
// under the lock. errno is kept.
int HostStreamDescriptor() noexcept {
  FILE* const stream = stdout;
  if (stream == nullptr) return -1;
  const int error = errno;
  const int fd = ::fileno_unlocked(stream);
  errno = error;
  return fd;
}

// Whether a name holds the file `held`, as an open with these flags looked
// it up: the name itself where the open does not follow a symbolic link
// there (O_NOFOLLOW; O_CREAT with O_EXCL, which makes the file at the name).
bool HoldsNamedFile(const struct stat& held, const char* name, int flags) noexcept {
  const bool itself = (flags & O_NOFOLLOW) != 0 || (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
  struct stat named {};
  return (itself ? ::lstat(name, &named) : ::stat(name, &named)) == 0 && SameFile(held, named);
}

// Whether a descriptor still holds the file an open gave it (opened) as that
// open's own. Every open of the library sets close-on-exec, which a host's
// dup2 onto the number does not give; a host's dup3 with O_CLOEXEC (as
// freopen makes it for a stream opened with "e") gives another file.
bool HoldsOwnFile(int fd, const struct stat& opened) noexcept {
  const int flags = ::fcntl(fd, F_GETFD);
  struct stat held {};
  return flags != -1 && (flags & FD_CLOEXEC) != 0 && ::fstat(fd, &held) == 0 && SameFile(held, opened);
}

// Closes a descriptor an open gave a file where a block may reach it, once
// the file has another or the open fails, where it still holds that file as
// the open's own (HoldsOwnFile): a host that gave the number a file of its
// own meanwhile (dup2 onto its closed standard output) keeps it, open and
// untouched (a close would also release the host's record locks on it). One
// the host gives the number between this look and the close is closed: no
// call closes a descriptor only while it holds a given file. errno is kept.
void LeaveStandardDescriptor(int fd, const struct stat& opened) noexcept {
  const int error = errno;
  if (HoldsOwnFile(fd, opened)) ::close(fd);
  errno = error;
}

// A duplicate of a descriptor that is neither a standard descriptor nor the
// one the host's stream writes to (stream), so that not even for a moment
// is it the number a block or the host's own writes go to: above both,
// or, where no number above the stream's is free (it is the last the
// descriptor limit allows, or those above it are all in use), the lowest
// free above the standard ones. That one is below the stream's, unless the
// host has closed the stream's and it is the only number free: the
// duplicate then leaves it again (EMFILE). -1, errno set, where none can be
// had.
int DuplicateAbove(int fd, int stream) noexcept {
  const int above = ::fcntl(fd, F_DUPFD_CLOEXEC, std::max(stream, STDERR_FILENO) + 1);
  if (above >= 0 || stream <= STDERR_FILENO || (errno != EINVAL && errno != EMFILE)) return above;
  const int below = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (below != stream) return below;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0) LeaveStandardDescriptor(below, opened);
  errno = EMFILE;
  return -1;
}

// Removes the file that this open created (opened) and cannot keep, where
// the name still holds it: another program may have given the name a file
// of its own meanwhile. -1, errno kept.
int RemoveCreated(const char* name, bool created, const struct stat& opened) noexcept {
  const int error = errno;
  struct stat named {};
  if (created && ::lstat(name, &named) == 0 && SameFile(named, opened)) ::unlink(name);
  errno = error;
  return -1;
}

// How many times an open is made where its file got a descriptor a block or
// the host's writes may reach: where the host gave that number a file of its
// own before the file was moved off it, and for a file for writing, which
// is then given up, each time it gets one.
constexpr int kOpenTries = 3;

// The files for writing that an open gave up, each on the descriptor it got,
// a standard one or the stream's. A write of the host's to that number, or
// a block's, may have taken the file and still be under way, to end at any
// later moment, so nothing the library writes goes to such a file. Each
// keeps its number until the open has its file on another (a number held
// is one the next open does not get), and then leaves it as
// LeaveStandardDescriptor does: one that the host gave a file of its own
// meanwhile stays the host's.
class TGivenUpFiles {
 public:
  TGivenUpFiles() noexcept = default;
  ~TGivenUpFiles() {
    for (int i = 0; i < count_; ++i) LeaveStandardDescriptor(fd_[i], opened_[i]);
  }
  TGivenUpFiles(const TGivenUpFiles&) = delete;
  TGivenUpFiles& operator=(const TGivenUpFiles&) = delete;

  void Hold(int fd, const struct stat& opened) noexcept {
    fd_[count_] = fd;
    opened_[count_++] = opened;
  }
  bool Any() const noexcept { return count_ > 0; }

 private:
  int fd_[kOpenTries] = {};
  struct stat opened_[kOpenTries] = {};
  int count_ = 0;
};

}  // namespace

int OpenDescriptor(const char* name, int flags, unsigned mode) {
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  const bool created = (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
  TGivenUpFiles givenUp;
  for (int tries = 1;; ++tries) {
    int fd = -1;
    // The blocks go to the descriptor of the host's stdout stream, which
    // need not be 1: it counts as a standard one.
    if (!StandardDescriptorFree(HostStreamDescriptor())) {
      fd = OpenAsked(name, flags, mode);
    } else {
      TOpenTurn turn;
      turn.Take();
      const TStandardPlaceholders placeholders(HostStreamDescriptor());
      fd = OpenAsked(name, flags, mode);
    }
    if (fd < 0) return fd;
    const int stream = HostStreamDescriptor();
    if (fd > STDERR_FILENO && fd != stream) {
      // A file for writing made again, before the one given up leaves the
      // descriptor it had.
      const int error = givenUp.Any() ? InjectedFault(TFileStep::MoveDescriptor, name) : 0;
      if (error == 0) return fd;
      struct stat made {};
      const bool known = ::fstat(fd, &made) == 0;
      ::close(fd);
      errno = error;
      return RemoveCreated(name, created && known, made);
    }
    // The host closed a standard descriptor, or its stream's, after the
    // look, or closed a placeholder: a file for reading gets a descriptor
    // above them and above the stream's at once, and the one it had is
    // left. A file for writing is given up, as a write that took the number
    // may reach it at any later moment, and made again.
    struct stat opened {};
    const bool known = ::fstat(fd, &opened) == 0;
    InjectedFault(TFileStep::DuplicateDescriptor, name);
    // The host may have given the number a file of its own since the open
    // (dup2 onto its closed standard output, freopen): that descriptor is
    // neither duplicated nor closed, and the file is opened again. Where the
    // descriptor still looks the open's own but the name holds another file
    // by then, it is left open too: it may be the host's, given the number
    // with close-on-exec before it was looked at, and a descriptor of the
    // library's left open costs a descriptor, where closing the host's would
    // take its file and its record locks.
    const bool own = known && HoldsOwnFile(fd, opened) && HoldsNamedFile(opened, name, flags);
    if (own && writing) {
      givenUp.Hold(fd, opened);
    } else if (own) {
      const int moved = DuplicateAbove(fd, stream);
      if (moved < 0) {
        LeaveStandardDescriptor(fd, opened);
        return RemoveCreated(name, created, opened);
      }
      // The host gave the number its file between that look and the
      // duplicate, which is then of the host's file: it goes again, and the
      // host's descriptor stays.
      if (!HoldsOwnFile(moved, opened)) {
        ::close(moved);
      } else {
        const int error = InjectedFault(TFileStep::MoveDescriptor, name);
        LeaveStandardDescriptor(fd, opened);
        if (error == 0) return moved;
        ::close(moved);
        errno = error;
        return RemoveCreated(name, created, opened);
      }
    }
    RemoveCreated(name, created && known, opened);
    if (tries == kOpenTries) {
      errno = EBUSY;
      return -1;
    }
  }
}

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  struct stat st {};
  const int fd = OpenRegularFile(fileName, st);
  if (fd < 0) return false;
  struct TClose {
    int Fd;
    ~TClose() { ::close(Fd); }
  } closer{fd};
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > MachineMemory()) throw std::bad_alloc();
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileFailed(errno);
    if (got == 0) break;
    data.append(buf, static_cast<size_t>(got));
  }
  bytes = std::move(data);
  return true;
}

TInputFile::~TInputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool TInputFile::Open(const std::string& fileName) {
  struct stat st {};
  const int fd = OpenRegularFile(fileName, st);
  if (fd < 0) return false;
  handle_ = fd;
  name_ = fileName;
  opened_ = StampOf(st);
  return true;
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

bool WriteFileParts(const std::string& fileName, std::span<const std::string_view> parts) {
  const int fd = OpenDescriptor(fileName, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return FileFailed(errno);
  bool written = true;
  for (std::string_view part : parts) {
    while (written && !part.empty()) {
      const int64_t n = WriteDescriptor(fd, part);
      if (n > 0) {
        part.remove_prefix(static_cast<size_t>(n));
      } else {
        written = FileFailed(n < 0 ? errno : ENOSPC);
      }
    }
  }
  if (::close(fd) != 0) return FileFailed(errno);
  return written;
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
  if (std::remove(fileName.c_str()) != 0) return FileFailed(errno);
  return true;
}

bool RemoveName(const std::string& fileName) {
  if (InjectedFault(TFileStep::Remove, fileName) != 0 || ::unlink(fileName.c_str()) != 0 ||
      InjectedFaultOnceMade(TFileStep::Remove, fileName) != 0)
    return FileFailed(errno);
  return true;
}

namespace {

// The name of the directory a name is in, as DirectoryOf gives it, composed
// on the stack for one system call: a save's checks between its steps need
// nothing from the heap. Empty for a name too long for any system call.
class TDirectoryName {
 public:
  explicit TDirectoryName(const std::string& name) noexcept {
    const std::string_view dir = DirectoryPartOf(name);
    if (dir.size() >= sizeof name_) return;
    dir.copy(name_, dir.size());
    name_[dir.size()] = '\0';
  }
  TDirectoryName(const TDirectoryName&) = delete;
  TDirectoryName& operator=(const TDirectoryName&) = delete;
  const char* c_str() const noexcept { return name_; }

 private:
  char name_[PATH_MAX] = {};
};

// Whether this process holds CAP_FOWNER (which root has), the capability
// to act as the owner of a file, as the system asks of a name it may not
// change otherwise.
bool MayActAsAnyOwner() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

enum class TOwnerRights : uint8_t { Allowed, Refused, Unknown };

// Whether the kernel allows this process the owner's rights over the
// regular file or the directory under the name (opened with `flags` beside
// reading): an open with O_NOATIME is allowed to the file's owner and to a
// process with CAP_FOWNER where its user namespace maps the file's owner
// (the group is not looked at), and the open, for reading and not waiting,
// changes nothing. Unknown where it cannot tell (the saver may not read
// the file).
TOwnerRights OwnerRightsOf(const char* name, int flags) {
  const int fd = OpenDescriptor(name, O_RDONLY | O_NOATIME | O_NONBLOCK | O_NOCTTY | flags);
  if (fd < 0) return errno == EPERM ? TOwnerRights::Refused : TOwnerRights::Unknown;
  ::close(fd);
  return TOwnerRights::Allowed;
}

// Reads a small file of the system's (under /proc) through a buffer on the
// stack, handing `take` each byte; false where it cannot be read to its end.
template <class TTake>
bool ReadSystemFile(const char* name, TTake take) {
  const int fd = OpenDescriptor(name, O_RDONLY | O_NOCTTY);
  if (fd < 0) return false;
  char buf[256];
  ssize_t got = 0;
  while ((got = ::read(fd, buf, sizeof buf)) > 0 || (got < 0 && errno == EINTR))
    for (ssize_t i = 0; i < got; ++i) take(buf[i]);
  ::close(fd);
  return got == 0;
}

// The numbers on each line of a file of the system's, handed to `line`
// (three at most); false where it cannot be read, or holds anything but
// decimal numbers of 32 bits, spaces and line ends.
template <class TLine>
bool ReadSystemNumbers(const char* name, TLine line) {
  uint64_t numbers[3] = {};
  int count = 0;
  bool inNumber = false, sound = true;
  const bool read = ReadSystemFile(name, [&](char c) {
    if (c >= '0' && c <= '9') {
      if (!inNumber && count == 3) sound = false;
      if (!sound) return;
      if (!inNumber) numbers[count++] = 0;
      inNumber = true;
      uint64_t& number = numbers[count - 1];
      number = number * 10 + static_cast<uint64_t>(c - '0');
      if (number > UINT32_MAX) sound = false;
    } else if (c == ' ' || c == '\n') {
      inNumber = false;
      if (c == '\n' && count > 0 && sound) line(numbers, count);
      if (c == '\n') count = 0;
    } else {
      sound = false;
    }
  });
  if (count > 0 && sound) line(numbers, count);
  return read && sound;
}

// How this process's user namespace shows an owner or group of a file. The
// system shows every id that the namespace does not map as one overflow
// id, which the namespace may map to a user or group of its own as well (a
// rootless container's nobody and nogroup).
enum class TShownId : uint8_t {
  Mapped,  // an id the namespace maps, standing for no other
  NoOnes,  // the overflow id, which the namespace does not map itself
  Either,  // the overflow id where the namespace maps it too, or /proc cannot tell
};

// How the id `id` of an owner (or, with `group`, a group) is shown: /proc
// says which id is the overflow id and what the namespace maps, read at
// each ask, so that a process forked from the host that makes a namespace
// of its own afterwards reads its own. Where /proc cannot say, the
// overflow id is taken to be 65534, the system's own choice, and an id
// equal to it may stand for any owner.
TShownId ShownId(uint32_t id, bool group) {
  uint64_t overflow = 65534;
  if (!ReadSystemNumbers(group ? "/proc/sys/kernel/overflowgid" : "/proc/sys/kernel/overflowuid",
                         [&](const uint64_t* numbers, int count) {
                           if (count == 1) overflow = numbers[0];
                         }))
    overflow = 65534;
  if (id != overflow) return TShownId::Mapped;
  // Each line of the map: the first id of a range inside the namespace, the
  // id it stands for outside, and the range's length. A namespace that
  // maps as many ids as there are maps every one.
  uint64_t mapped = 0;
  bool inMap = false, lines = true;
  if (!ReadSystemNumbers(group ? "/proc/self/gid_map" : "/proc/self/uid_map", [&](const uint64_t* numbers, int count) {
        lines = lines && count == 3;
        if (count != 3) return;
        mapped += numbers[2];
        inMap = inMap || (id >= numbers[0] && id - numbers[0] < numbers[2]);
      }) ||
      !lines)
    return TShownId::Either;
  if (mapped >= UINT32_MAX) return TShownId::Mapped;
  return inMap ? TShownId::Either : TShownId::NoOnes;
}

// Whether an owner shown as this process's own id `me` is this process:
// where `me` is the overflow id as well, only where the kernel answers
// `ask` with Allowed.
template <class TAsk>
bool IsOwnId(uid_t me, TAsk ask) {
  const TShownId shown = ShownId(me, false);
  return shown == TShownId::Mapped || (shown == TShownId::Either && ask() == TOwnerRights::Allowed);
}

}  // namespace

bool CanReplaceFile(const std::string& fileName) {
  // In a directory with the sticky bit the system lets only the owner of a
  // file, or of the directory, or a process whose CAP_FOWNER counts over
  // the file, remove or replace its name: looked at before a save changes
  // any, as a refusal at a later step could leave a second name of a file
  // that this user may not remove either.
  struct stat file {}, dir {};
  const TDirectoryName dirName(fileName);
  if (::lstat(fileName.c_str(), &file) != 0 || ::stat(dirName.c_str(), &dir) != 0) return true;
  if ((dir.st_mode & S_ISVTX) == 0) return true;
  // The kernel is asked about a regular file once, where it is needed. A
  // symbolic link, FIFO or socket is never opened: there it cannot tell.
  TOwnerRights rights = TOwnerRights::Unknown;
  bool askedFile = false;
  const auto askFile = [&] {
    if (!askedFile && S_ISREG(file.st_mode)) rights = OwnerRightsOf(fileName.c_str(), O_NOFOLLOW);
    askedFile = true;
    return rights;
  };
  // The id the system shows for owners that a user namespace does not map
  // may be this process's own as well (a rootless container's nobody): an
  // owner of that id is this process only where the kernel says so.
  const uid_t me = ::geteuid();
  if (file.st_uid == me && IsOwnId(me, askFile)) return true;
  const bool capable = MayActAsAnyOwner();
  // A process that may not act as any owner is allowed an open of the
  // directory with O_NOATIME as its owner alone.
  if (dir.st_uid == me &&
      IsOwnId(me, [&] { return capable ? TOwnerRights::Unknown : OwnerRightsOf(dirName.c_str(), O_DIRECTORY); }))
    return true;
  if (!capable) return FileFailed(EPERM);
  // In a user namespace (a rootless container) the capability counts only
  // over files whose owner and group the namespace maps: the kernel is
  // asked about a regular file's owner; where it cannot tell, and for the
  // group, the ids as the namespace shows them decide.
  if (askFile() == TOwnerRights::Refused ||
      (rights == TOwnerRights::Unknown && ShownId(file.st_uid, false) != TShownId::Mapped) ||
      ShownId(file.st_gid, true) != TShownId::Mapped)
    return FileFailed(EPERM);
  return true;
}

bool MayRenameFile(const std::string&) { return true; }

namespace {

// Whether the system's refusal of a new name says that the file system does
// not take that name: too long (FAT through FUSE refuses it with EPERM), or
// of characters it does not hold. Any other refusal (no space, no inode, no
// descriptor left, no right to write there) says nothing of the name.
bool RefusesTheName(int error) {
  return error == ENAMETOOLONG || error == EPERM || error == EINVAL || error == EILSEQ;
}

// What a file of the save's own made under a probe name, and removed at
// once, says of a name as long as that one.
enum class TProbe : uint8_t { Fits, Refused, NameTaken };

// Makes and removes the probe: Fits where the file system takes it, and
// where it could not be made for a cause that says nothing of the name;
// Refused, with the cause recorded, where the system refuses the name or
// the probe's removal; NameTaken where a file holds that name already.
TProbe Probe(const char* probe) {
  const int fd = OpenDescriptor(probe, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0);
  if (fd < 0) {
    if (errno == EEXIST) return TProbe::NameTaken;
    if (!RefusesTheName(errno)) return TProbe::Fits;
    FileFailed(errno);
    return TProbe::Refused;
  }
  struct stat made {}, named {};
  const bool known = ::fstat(fd, &made) == 0;
  // Closed before its name goes: a FUSE file system may keep a removed file
  // that is still open under a hidden name of its own until it is closed.
  ::close(fd);
  // Removed while the name holds the file made here alone.
  if (known && ::lstat(probe, &named) == 0 && SameFile(named, made) && ::unlink(probe) != 0) {
    FileFailed(errno);
    return TProbe::Refused;
  }
  return TProbe::Fits;
}

// How many markers a probe draws where the names it draws are taken.
constexpr int kProbeDraws = 100;

}  // namespace

bool NameFitsItsDirectory(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0) return true;
  if (errno == ENAMETOOLONG) return FileFailed(ENAMETOOLONG);
  // A look-up that fails otherwise (a directory on the way this user may
  // not search) says nothing of the name; the steps meet the same refusal.
  if (errno != ENOENT) return true;
  // Free. A name within the bytes the directory's file system allows a name
  // has no more UTF-16 units than that either, so it fits whatever the file
  // system counts: nothing is made for it. (-1 with errno kept: no limit.)
  const size_t delim = LastDirectorySeparator(name);
  const size_t last = delim == std::string::npos ? 0 : delim + 1;
  errno = 0;
  const long most = ::pathconf(TDirectoryName(name).c_str(), _PC_NAME_MAX);
  if ((most < 0 && errno == 0) || (most > 0 && name.size() - last <= static_cast<size_t>(most))) return true;
  // Longer in bytes, or of a limit the system will not say: exFAT counts
  // UTF-16 units, and FAT through FUSE finds no file of any length. The
  // system is asked by a file of the save's own under a name as long in
  // both, the last of the ASCII bytes the name ends in replaced by
  // kShortNamePrefix and letters or digits drawn at random; never by the
  // name itself, which the folder's watchers would see come and go and
  // which, left by a kill, would stand for a backup. A name that ends in
  // too few ASCII bytes for that (a backup name's extension is five) is not
  // asked for: the steps meet what the system says.
  char probe[PATH_MAX];
  if (name.size() >= sizeof probe) return FileFailed(ENAMETOOLONG);
  size_t ascii = 0;
  while (last + ascii < name.size() && static_cast<unsigned char>(name[name.size() - 1 - ascii]) < 0x80) ++ascii;
  constexpr size_t kMarkerChars = 7;  // base 36 of a 32-bit number
  const size_t marker = std::min(ascii, kShortNamePrefix.size() + kMarkerChars);
  if (marker <= kShortNamePrefix.size()) return true;
  name.copy(probe, name.size());
  probe[name.size()] = '\0';
  char* const mark = probe + name.size() - marker;
  kShortNamePrefix.copy(mark, kShortNamePrefix.size());
  for (int draw = 0; draw < kProbeDraws; ++draw) {
    uint32_t number = Seam().NameNumber();
    for (char* c = mark + kShortNamePrefix.size(); c < mark + marker; ++c, number /= 36)
      *c = "0123456789abcdefghijklmnopqrstuvwxyz"[number % 36];
    const TProbe said = Probe(probe);
    if (said != TProbe::NameTaken) return said == TProbe::Fits;
  }
  return true;
}

bool NamesMayChangeIn(const std::string& dirName) {
  // The directory's own marks, its symbolic link followed: in an
  // append-only directory a new file can be made but neither renamed nor
  // removed again, in an immutable one nothing can be made.
  struct statx st {};
  if (::statx(AT_FDCWD, dirName.c_str(), AT_STATX_SYNC_AS_STAT, STATX_TYPE, &st) != 0) return true;
  const uint64_t marks = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  if ((st.stx_attributes & st.stx_attributes_mask & marks) != 0) return FileFailed(EPERM);
  return true;
}

bool IsDeviceName(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode));
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Rename, to) != 0 || std::rename(from.c_str(), to.c_str()) != 0 ||
      InjectedFaultOnceMade(TFileStep::Rename, to) != 0)
    return FileFailed(errno);
  return true;
}

bool LinkFile(const std::string& from, const std::string& to) {
  if (InjectedFault(TFileStep::Link, from) != 0 || ::link(from.c_str(), to.c_str()) != 0 ||
      InjectedFaultOnceMade(TFileStep::Link, from) != 0)
    return FileFailed(errno);
  return true;
}

bool ExchangeNames(const std::string& a, const std::string& b) {
  if (InjectedFault(TFileStep::Exchange, b) != 0 ||
      ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0 ||
      InjectedFaultOnceMade(TFileStep::Exchange, b) != 0)
    return FileFailed(errno);
  return true;
}

TFileIdentity IdentityOf(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return {};
  return IdentityOfStat(st);
}

// A rename keeps a file's device and inode: no descriptor is held.
intptr_t OpenFollowed(const std::string& name, TFileIdentity& identity) {
  identity = IdentityOf(name);
  return -1;
}
void IdentityThrough(intptr_t, TFileIdentity&) {}
void CloseFollowed(intptr_t) noexcept {}

intptr_t CreateExclusive(const std::string& name, unsigned mode) {
  return OpenDescriptor(name, O_WRONLY | O_CREAT | O_EXCL, mode);
}

unsigned NewFileMode(const std::string& accessOf) noexcept {
  struct stat earlier {};
  if (::stat(accessOf.c_str(), &earlier) != 0 || !S_ISREG(earlier.st_mode)) return 0666;
  return 0600 & earlier.st_mode;
}

int64_t WriteDescriptor(intptr_t fd, std::string_view bytes) {
  for (;;) {
    const ssize_t n = ::write(static_cast<int>(fd), bytes.data(), bytes.size());
    if (n >= 0 || errno != EINTR) return n;
  }
}

int SyncDescriptor(intptr_t fd) { return ::fdatasync(static_cast<int>(fd)); }

#ifdef __linux__
int StartWriteBack(intptr_t fd, int64_t offset, int64_t length) {
  return ::sync_file_range(static_cast<int>(fd), offset, length, SYNC_FILE_RANGE_WRITE) == 0 ? 0 : errno;
}

int FinishWriteBack(intptr_t fd, int64_t offset, int64_t length) {
  if (::sync_file_range(static_cast<int>(fd), offset, length,
                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) != 0)
    return errno;
  // Only a hint: pages still dirty stay, and the sync at the end covers them.
  ::posix_fadvise(static_cast<int>(fd), offset, length, POSIX_FADV_DONTNEED);
  return 0;
}
#else
int StartWriteBack(intptr_t, int64_t, int64_t) { return 0; }
int FinishWriteBack(intptr_t, int64_t, int64_t) { return 0; }
#endif
int CloseDescriptor(intptr_t fd) { return ::close(static_cast<int>(fd)); }

// The duplicate never takes the number of the host's stdout stream, which
// the host may have closed: a block or the host's own writes to it would
// reach the whole file while the duplicate is open.
int EndWriting(intptr_t& fd) {
  const int copy = DuplicateAbove(static_cast<int>(fd), HostStreamDescriptor());
  if (copy < 0) return -1;
  return ::close(copy);
}

namespace {

// A file's POSIX access ACL, as the system keeps it in an extended
// attribute: a version, then tag, permissions and id of each entry,
// little-endian, sorted by tag.
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr uint32_t kAclVersion = 2;
constexpr uint16_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10,
                   kAclOther = 0x20;

// Whether a file system keeps no ACL, or a file has none.
bool NoAcl(int error) { return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP; }

enum class TAclRead : uint8_t { None, Read, Unreadable };

// The access ACL as `get` reads it (in getxattr's form: a buffer and its
// size, a size of 0 asking for the length); None where the file has none
// (its mode is then all its access). An Unreadable one leaves errno as the
// read that failed set it.
template <class TGet>
TAclRead ReadAccessAcl(TGet get, std::string& bytes) {
  for (int tries = 0; tries < 3; ++tries) {
    const ssize_t size = get(nullptr, 0);
    if (size <= 0) return size == 0 || NoAcl(errno) ? TAclRead::None : TAclRead::Unreadable;
    bytes.resize(static_cast<size_t>(size));
    const ssize_t got = get(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return got > 0 ? TAclRead::Read : TAclRead::None;
    }
    // Grown since its size was asked: asked again.
    if (errno != ERANGE) return NoAcl(errno) ? TAclRead::None : TAclRead::Unreadable;
  }
  return TAclRead::Unreadable;
}

// The name "/proc/thread-self/fd/<fd>", composed on the stack, through which
// the system reaches the very file a descriptor holds: the extended
// attributes of a path-only descriptor's file cannot be read through the
// descriptor itself. The calling thread's own table of descriptors, which
// it may have apart from the process's.
class TDescriptorName {
 public:
  explicit TDescriptorName(int fd) noexcept {
    constexpr std::string_view kDir = "/proc/thread-self/fd/";
    kDir.copy(name_, kDir.size());
    *std::to_chars(name_ + kDir.size(), name_ + sizeof name_ - 1, fd).ptr = '\0';
  }
  TDescriptorName(const TDescriptorName&) = delete;
  TDescriptorName& operator=(const TDescriptorName&) = delete;
  const char* c_str() const noexcept { return name_; }

 private:
  char name_[40] = {};
};

// How long a read of an ACL through a name waits at most for the file
// system's clock to pass the file's last change: longer than a tick of the
// clock that file systems stamp changes with (10 ms at 100 Hz).
constexpr int kStampWaitMilliseconds = 20;

// How many times an ACL is read through a name where the file changed
// around the read.
constexpr int kNameReads = 3;

bool Earlier(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}
bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A look (now) at the save's own new file `probe` right after a change of
// it: its mode set to what it is, which changes nothing of it but its
// change time, the time the file system gives a change made now.
bool LookAfterChange(int probe, struct stat& now) {
  return ::fstat(probe, &now) == 0 && ::fchmod(probe, now.st_mode & 07777) == 0 && ::fstat(probe, &now) == 0;
}

// The access ACL of the file `identity` under the name `from`, read through
// the name; `checked` is the change time at which the looks around the read
// found the file. It counts only where the name held that very file,
// unchanged, from a look before the read to one after it. The system stamps a
// folder with a change time (ctime) at every change of a name in it (a file
// made, linked, renamed, exchanged or removed there), and a file at every
// change of its access; not every file system stamps a file at a rename of it
// (xfs keeps its change time on an exchange of names). It stamps a change no
// earlier than one it stamped before, on any of its files (its clock, at its
// own granularity, unless the system's time is set back). So where a change
// of the save's own new file (probe), in the same folder, made before the
// looks, was stamped later than the folder's and the file's change times at
// the looks, whatever is done to the name or the file after them stamps one
// of the two later still, and the same change times (seconds and nanoseconds)
// at the looks after the read, of the same folder, show that the name held
// the file throughout. Where they were not stamped later (a change within the
// clock's tick, or second, as the save's own link does right before the
// read), the clock is waited for, kStampWaitMilliseconds at most. A folder or
// file that changes around each read, one on another file system than the new
// file, or a clock that does not pass leaves the ACL Unreadable: the new file
// then gets the owner's bits alone.
TAclRead ReadAclByName(const std::string& from, const TFileIdentity& identity, int probe, timespec& checked,
                       std::string& bytes) {
  const TDirectoryName folder(from);
  for (int waited = 0, reads = 0; reads < kNameReads;) {
    struct stat now {}, folderBefore {}, before {}, after {}, folderAfter {};
    if (!LookAfterChange(probe, now) || ::stat(folder.c_str(), &folderBefore) != 0 ||
        ::lstat(from.c_str(), &before) != 0 || !(IdentityOfStat(before) == identity) || before.st_dev != now.st_dev ||
        folderBefore.st_dev != now.st_dev)
      return TAclRead::Unreadable;
    if (!Earlier(folderBefore.st_ctim, now.st_ctim) || !Earlier(before.st_ctim, now.st_ctim)) {
      if (waited++ == kStampWaitMilliseconds) return TAclRead::Unreadable;
      PauseMilliseconds(1);
      continue;
    }
    InjectedFault(TFileStep::ReadAccess, from);
    const TAclRead read =
        ReadAccessAcl([&](void* to, size_t size) { return ::lgetxattr(from.c_str(), kAccessAcl, to, size); }, bytes);
    InjectedFault(TFileStep::ReadAccess, from);
    if (::lstat(from.c_str(), &after) != 0 || !(IdentityOfStat(after) == identity) ||
        ::stat(folder.c_str(), &folderAfter) != 0)
      return TAclRead::Unreadable;
    if (SameTime(after.st_ctim, before.st_ctim) && SameFile(folderAfter, folderBefore) &&
        SameTime(folderAfter.st_ctim, folderBefore.st_ctim)) {
      checked = after.st_ctim;
      return read;
    }
    ++reads;
  }
  return TAclRead::Unreadable;
}

// The access ACL of the file `identity` under the name `from`, through the
// path-only descriptor fd of it. Where /proc is not there to reach it
// through (a container or a chroot without it), or no descriptor could be
// had (fd -1), it is read through the name instead (ReadAclByName, which
// sets `checked`).
TAclRead ReadAclOf(int fd, const std::string& from, const TFileIdentity& identity, int probe, timespec& checked,
                   std::string& bytes) {
  if (fd >= 0) {
    const TDescriptorName held(fd);
    InjectedFault(TFileStep::ReadAccess, from);
    const TAclRead read =
        ReadAccessAcl([&](void* to, size_t size) { return ::getxattr(held.c_str(), kAccessAcl, to, size); }, bytes);
    const bool reached = read != TAclRead::Unreadable || (errno != ENOENT && errno != ENOTDIR);
    InjectedFault(TFileStep::ReadAccess, from);
    if (reached) return read;
  }
  return ReadAclByName(from, identity, probe, checked, bytes);
}

// What a file allows each class of user, as read, write and execute bits.
struct TAccessClasses {
  mode_t Owner = 0, Group = 0, Other = 0;  // the owner, the owning group, everyone else
  mode_t Mask = 07;                        // an ACL's mask (none: 07)
  mode_t Named = 07;                       // what every named user and group is allowed, all together
};

TAccessClasses ClassesOfMode(mode_t mode) { return {(mode >> 6) & 07, (mode >> 3) & 07, mode & 07}; }

// The classes of an access ACL; false for bytes that are no ACL.
bool ClassesOfAcl(std::string_view bytes, TAccessClasses& classes) {
  const auto at = [&](size_t offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
  };
  if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || at(0, 4) != kAclVersion) return false;
  TAccessClasses found;
  bool named = false;
  for (size_t offset = 4; offset < bytes.size(); offset += 8) {
    const uint32_t tag = at(offset, 2);
    const mode_t perm = static_cast<mode_t>(at(offset + 2, 2) & 07);
    if (tag == kAclUserObj) {
      found.Owner = perm;
    } else if (tag == kAclGroupObj) {
      found.Group = perm;
    } else if (tag == kAclOther) {
      found.Other = perm;
    } else if (tag == kAclMask) {
      found.Mask = perm;
    } else if (tag == kAclUser || tag == kAclGroup) {
      found.Named &= perm;
      named = true;
    } else {
      return false;
    }
  }
  if (named) found.Named &= found.Mask;
  classes = found;
  return true;
}

// The permission bits of a file without ACL that allow no one more than the
// classes did: the owning group no more than its entry and every named entry
// (a named user of the group was allowed no more than that entry),
// everyone else no more than every named entry. Where the file could not be
// given the earlier group (Grouped false), the members of that group are
// among everyone else now, and the user's own group stands in for it with
// users who were everyone else: each of the two then gets no more than the
// earlier group and everyone else both were allowed.
mode_t PlainModeOf(const TAccessClasses& c, bool grouped) {
  const mode_t both = grouped ? 07 : c.Group & c.Mask & c.Other;
  const mode_t group = c.Group & c.Mask & c.Named & both;
  return (c.Owner << 6) | (group << 3) | (c.Other & c.Named & both);
}

// What a new file is given of another file: its owner, group and classes,
// and its ACL where it has one to copy.
struct TEarlierAccess {
  TFileIdentity Identity;  // of the name read through, a symbolic link not followed
  bool Found = false;      // a file, or a symbolic link to one, whose access is given
  uid_t Owner = 0;
  gid_t Group = 0;
  bool OwnerMapped = false;  // this process's user namespace maps them (FindMapped)
  bool GroupMapped = false;
  TAccessClasses Classes;
  TAclRead Acl = TAclRead::None;
  std::string AclBytes;
};

// The owner, group and classes of a file as fstat gives them once its ACL
// (Acl) is read. An ACL that cannot be read, or read as one, leaves its
// named entries unknown: the file is then its owner's alone.
void TakeClasses(TEarlierAccess& access, const struct stat& st) {
  access.Found = true;
  access.Owner = st.st_uid;
  access.Group = st.st_gid;
  access.Classes = ClassesOfMode(st.st_mode);
  if (access.Acl == TAclRead::Unreadable ||
      (access.Acl == TAclRead::Read && !ClassesOfAcl(access.AclBytes, access.Classes))) {
    access.Classes = {.Owner = access.Classes.Owner, .Named = 0};
    access.Acl = TAclRead::None;
  }
}

// Which of the owner and group read this process's user namespace maps:
// the id the system shows for those it does not map counts as no one's,
// and so it does where the namespace maps that id as well (a rootless
// container's nobody) or /proc cannot tell, unless the kernel's answer to
// `ask`, an open of the very file with O_NOATIME, says that a process that
// may act as any owner has the owner's rights over it: the namespace maps
// its owner then. No such answer tells of the group.
template <class TAsk>
void FindMapped(TEarlierAccess& access, TAsk ask) {
  const TShownId owner = ShownId(access.Owner, false);
  access.OwnerMapped = owner == TShownId::Mapped ||
                       (owner == TShownId::Either && MayActAsAnyOwner() && ask() == TOwnerRights::Allowed);
  access.GroupMapped = ShownId(access.Group, true) == TShownId::Mapped;
}

// A descriptor (or -1) closed when the object goes.
struct TClosedAtEnd {
  int Fd;
  ~TClosedAtEnd() {
    if (Fd >= 0) ::close(Fd);
  }
};

// Reads the access of the file `file` under the name `from` through one
// descriptor of the name (a symbolic link not followed) that is checked to
// be that file: its mode, owner, group and ACL all come from that file,
// whatever file another program gives the name meanwhile. The descriptor is
// path-only: it opens no FIFO or device, breaks no lease, needs no right to
// read the file, and its close leaves the host's POSIX locks of the file,
// which the close of any other descriptor of it would release. Where no
// descriptor is left, the name itself is looked at, before and after the
// reads, and the permission bits go with the ACL where the file's change
// time is still the one the ACL's read found (ReadAclByName, which the new
// file `probe` serves). Identity is the file the name held (none where it
// could not be looked at); a symbolic link is the name's file as long as
// the name holds it, the file behind it looked at through the name
// meanwhile. Raises std::bad_alloc where the ACL's bytes find no memory.
TEarlierAccess ReadEarlierAccess(const std::string& from, const TFileIdentity& file, int probe) {
  TEarlierAccess access;
  const int fd = OpenDescriptor(from, O_PATH | O_NOFOLLOW);
  if (fd < 0 && errno != EMFILE && errno != ENFILE) return access;
  const TClosedAtEnd closed{fd};
  const auto look = [&](struct stat& st) { return fd >= 0 ? ::fstat(fd, &st) : ::lstat(from.c_str(), &st); };
  struct stat held {};
  if (look(held) != 0) return access;
  access.Identity = IdentityOfStat(held);
  // Nothing to give of another file, nor where the name holds no file: a
  // FIFO, a device.
  if (!(access.Identity == file) || !(S_ISREG(held.st_mode) || S_ISLNK(held.st_mode))) return access;
  if (S_ISLNK(held.st_mode)) {
    // The name that becomes the backup is the link: its owner and group
    // are given, with its owner's access of the file behind it alone (a
    // link cannot change, only be replaced).
    InjectedFault(TFileStep::ReadAccess, from);
    struct stat behind {};
    const bool reached = ::stat(from.c_str(), &behind) == 0 && S_ISREG(behind.st_mode);
    InjectedFault(TFileStep::ReadAccess, from);
    access.Identity = IdentityOf(from);
    if (!reached || !(access.Identity == file)) return access;
    access.Found = true;
    access.Owner = held.st_uid;
    access.Group = held.st_gid;
    access.Classes = {.Owner = (behind.st_mode >> 6) & 07, .Named = 0};
    FindMapped(access, [] { return TOwnerRights::Unknown; });  // a link cannot be opened so
    return access;
  }
  timespec checked{};
  access.Acl = ReadAclOf(fd, from, access.Identity, probe, checked, access.AclBytes);
  // The permission bits as they are once the ACL is read (by name, of the
  // file the name holds then).
  access.Identity = look(held) == 0 ? IdentityOfStat(held) : TFileIdentity{};
  if (!(access.Identity == file)) return access;
  if (fd < 0 && !SameTime(held.st_ctim, checked)) access.Acl = TAclRead::Unreadable;
  TakeClasses(access, held);
  // Asked through the descriptor alone: by the name, another file could be
  // opened, a FIFO among them.
  FindMapped(access, [&] {
    return fd >= 0 ? OwnerRightsOf(TDescriptorName(fd).c_str(), 0) : TOwnerRights::Unknown;
  });
  return access;
}

// Gives the new file fd (under `name`) the access read of another file, in
// an order in which it is never more open than that file or than its
// private start: the file's group class allows nothing while its group is
// given, then the ACL or the permission bits, then its owner, last: what
// only a file's owner may change is given while the file is still the
// saver's (a process that may give files away without acting as any file's
// owner, as the root of a service's sandbox, gives it all then).
void GiveAccess(int fd, const std::string& name, const TEarlierAccess& earlier) {
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) return;
  const mode_t now = mine.st_mode & 0777;
  mode_t current = now;
  // An owner or group that this process's user namespace does not map
  // (FindMapped) is given to no one, and the id the namespace shows for
  // those is no match for the saver's: the file keeps the saver's, as where
  // the saver may not give it.
  const bool owned = mine.st_uid == earlier.Owner;
  bool grouped = earlier.GroupMapped && mine.st_gid == earlier.Group;
  if (!owned || !grouped) {
    if ((now & 070) != 0 && ::fchmod(fd, now & 0707) == 0) current = now & 0707;
    if (!grouped && earlier.GroupMapped) grouped = ::fchown(fd, static_cast<uid_t>(-1), earlier.Group) == 0;
  }
  // The ACL, mask and named entries included, in one step; the system sets
  // the permission bits after it (and refuses an ACL with an entry of a
  // user or group that the namespace does not map, which it shows without
  // an id). Otherwise the permission bits alone, once any ACL the directory
  // gave the file is gone: on a file with an ACL the group bits would be
  // its mask, opening its named entries. One that cannot go keeps the group
  // closed.
  if (!(earlier.Acl == TAclRead::Read && grouped && InjectedFault(TFileStep::Access, name) == 0 &&
        ::fsetxattr(fd, kAccessAcl, earlier.AclBytes.data(), earlier.AclBytes.size(), 0) == 0)) {
    mode_t mode = PlainModeOf(earlier.Classes, grouped);
    if (::fremovexattr(fd, kAccessAcl) != 0 && !NoAcl(errno)) mode &= 0707;
    if (mode != current) ::fchmod(fd, mode);
  }
  // The earlier owner gets the file where this process may give it (root's
  // save over a user's file stays that user's); else it stays the saver's.
  if (!owned && earlier.OwnerMapped) ::fchown(fd, earlier.Owner, static_cast<gid_t>(-1));
}

}  // namespace

bool TakeAccess(intptr_t handle, const std::string& name, const std::string& from, const TFileIdentity& file) {
  // Out of memory for the ACL, the save fails (the caller's handler).
  const TEarlierAccess earlier = ReadEarlierAccess(from, file, static_cast<int>(handle));
  if (!(earlier.Identity == file)) return false;
  if (earlier.Found) GiveAccess(static_cast<int>(handle), name, earlier);
  return true;
}

void TakeAccessOfProbe(intptr_t handle, const std::string& name, intptr_t probe) {
  const int fd = static_cast<int>(probe);
  TEarlierAccess access;
  access.Acl =
      ReadAccessAcl([&](void* to, size_t size) { return ::fgetxattr(fd, kAccessAcl, to, size); }, access.AclBytes);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  TakeClasses(access, st);
  // The saver's own file: an open of it tells nothing of its group.
  FindMapped(access, [] { return TOwnerRights::Unknown; });
  GiveAccess(static_cast<int>(handle), name, access);
}

TFileIdentity DirectoryIdentity(const std::string& dirName) noexcept {
  struct stat st {};
  if (::stat(dirName.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return IdentityOfStat(st);
}

intptr_t OpenDirectoryLock(const std::string& dirName) noexcept {
  return OpenDescriptor(dirName, O_RDONLY | O_DIRECTORY);
}

intptr_t OpenLockFile(const std::string& name) noexcept {
  // A FIFO or a device under that name is refused unopened; a symbolic link
  // is not followed, so the file is made nowhere else.
  struct stat named {};
  if (::lstat(name.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return -1;
  const int fd = OpenDescriptor(name, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

namespace {

// Whether the lock file's name holds the file locked, and how large it is.
bool NameHoldsLockFile(int fd, const std::string& name, off_t& size) {
  struct stat mine {}, named {};
  if (::fstat(fd, &mine) != 0 || ::lstat(name.c_str(), &named) != 0) return false;
  size = named.st_size;
  return SameFile(mine, named);
}

}  // namespace

bool LockFileCurrent(intptr_t lock, const std::string& name) noexcept {
  off_t size = 0;
  return NameHoldsLockFile(static_cast<int>(lock), name, size);
}

void RemoveLockFile(intptr_t lock, const std::string& name) noexcept {
  // An empty file only: a file of the user's that happens to bear the name
  // keeps its bytes.
  off_t size = 0;
  if (NameHoldsLockFile(static_cast<int>(lock), name, size) && size == 0) ::unlink(name.c_str());
}

int TryDirectoryLock(intptr_t lock) noexcept {
  for (;;) {
    if (::flock(static_cast<int>(lock), LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
  }
}

bool WaitForDirectoryLock(intptr_t lock, int milliseconds) noexcept {
  // flock waits without a bound, so the lock is tried again after short
  // sleeps (a save's renames take a millisecond or so), longer as the wait
  // goes on, until they add up to the bound.
  long slept = 0;
  for (long step = 1; slept < milliseconds; slept += step, step = std::min(50L, 1 + slept / 16)) {
    PauseMilliseconds(step);
    const int tried = TryDirectoryLock(lock);
    if (tried != EWOULDBLOCK) return tried == 0;
  }
  return false;
}

void ReleaseDirectoryLock(intptr_t lock) noexcept {
  // Unlocked before it is closed: a child the host forked meanwhile shares
  // the lock, and would keep it past the close.
  ::flock(static_cast<int>(lock), LOCK_UN);
  ::close(static_cast<int>(lock));
}

void CloseDirectoryLock(intptr_t lock) noexcept { ::close(static_cast<int>(lock)); }

void SyncDirectory(const std::string& dirName) {
  const int fd = OpenDescriptor(dirName, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool IsLockFileName(const std::string& fileName) noexcept {
  const size_t delim = LastDirectorySeparator(fileName);
  return std::string_view(fileName).substr(delim == std::string::npos ? 0 : delim + 1) ==
         TDirectoryLock::kLockFileName;
}

std::string FileErrorText(int error) {
  if (error == kReservedName) return "The file name is reserved for the saves' lock file";
  if (error == kDeviceName) return "The output or backup name holds a device, which a save does not replace";
  // The English text of the C library, whatever locale the host has set.
  const char* text = ::strerrordesc_np(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

std::string_view NoMemoryErrorText() noexcept { return ::strerrordesc_np(ENOMEM); }

}  // namespace norvath::inline NORVATH_PRODUCT
