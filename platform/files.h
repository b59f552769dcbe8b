// File-system access of the library. On Linux file names are byte strings:
// they reach the operating system exactly as the caller gave them. On Windows
// they are UTF-8 and reach the system's wide (UTF-16) interfaces.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Reads a whole file. False when it cannot be opened or read (missing, a
// directory, no permission). A file larger than the machine's physical
// memory cannot be held: std::bad_alloc, before anything is read.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);

// The machine's physical memory in bytes, which no read of a file may hold
// more than (UINT64_MAX where the system will not say); a test's fault seam
// may report less (TFileFaults::Memory).
uint64_t MachineMemory();

// The most lines a read of a file may split its text into: Most, what the
// readers can index, or fewer where a test's fault seam says so
// (TFileFaults::Lines).
uint64_t MostFileLines(uint64_t Most);

// What a write to a file changes: its size and the time it was last written,
// to the nanosecond where the system keeps it (Linux: st_mtim; Windows: the
// last-write time, in steps of 100 ns). Two stamps of a file differ when it
// was written between them, unless the system's clock did not move on.
struct TFileStamp {
  uint64_t Size = 0;
  int64_t Seconds = 0;       // since the system's epoch
  uint32_t Nanoseconds = 0;  // within the second
  bool operator==(const TFileStamp&) const = default;
};

// A file opened for reading its bytes by offset, from several threads at
// once (each read names its own offset). Closed when the object goes.
class TInputFile {
 public:
  TInputFile() = default;
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  // False when it cannot be opened (missing, a directory, no permission).
  // The file's stamp is taken from the open handle.
  bool Open(const std::string& fileName);
  // The size when it was opened.
  uint64_t Size() const { return opened_.Size; }
  // Reads `count` bytes from `offset` into `to`; false on a read error or
  // when the file ends before them.
  bool ReadAt(char* to, size_t count, uint64_t offset) const;
  // Whether the file's stamp, taken from the handle now, is the one it had
  // when it was opened: false when it was written meanwhile, or when the
  // system cannot tell. Bytes read between the opening and a true answer
  // are of one state of the file.
  bool Unchanged() const;

 private:
  bool StampNow(TFileStamp& stamp) const;

  intptr_t handle_ = -1;  // the descriptor, or the system's handle
  TFileStamp opened_;
  std::string name_;  // for the test seam (TFileStep::Read)
};

// Reads at most maxBytes from the start of an open file; `whole` tells
// whether that is the whole file as it was opened. False on a read error.
bool ReadFileHead(const TInputFile& file, size_t maxBytes, std::string& bytes, bool& whole);

// Writes a whole file, replacing it. False on any failure.
bool WriteWholeFile(const std::string& fileName, std::string_view bytes);
// The same with the bytes given as consecutive parts.
bool WriteWholeFile(const std::string& fileName, std::span<const std::string> parts);

bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& dirName);  // symbolic links followed

// Creates the directory with every missing parent. False when that fails
// (a name on the way that is no directory fails with ENOTDIR); the
// directories made before the failure are removed again. An empty name
// raises ENorvathError.
bool ForceDirectories(const std::string& dirName);

// The directories one call makes for its output, so that a call that fails
// afterwards leaves the file system as it found it. Make creates the
// directory as ForceDirectories does and notes every directory it made;
// unless Keep() was called, they are removed again when the object goes,
// innermost first, each only while it is empty: whatever another program put
// there meanwhile stays, and so does the directory that holds it.
class TMadeDirectories {
 public:
  TMadeDirectories() = default;
  ~TMadeDirectories();
  TMadeDirectories(const TMadeDirectories&) = delete;
  TMadeDirectories& operator=(const TMadeDirectories&) = delete;

  bool Make(const std::string& dirName);
  void Keep() { made_.clear(); }

 private:
  void RemoveMade() noexcept;
  std::vector<std::string> made_;  // outermost first
};

// Whether the name itself exists, and whether it is a directory (a symbolic
// link is not followed).
bool NameExists(const std::string& name);
bool IsDirectoryName(const std::string& name);

// Removes a file where one is; false, with the cause recorded, when that
// fails.
bool DeleteFileIfExists(const std::string& fileName);
// On Windows, DeleteFileIfExists, RemoveName, CanReplaceFile, RenameFile and
// LinkFile wait while another handle holds the file (a second save of the
// same output holds it for a moment, a scanner a new file): a refused step is
// tried again for about a third of a second at most before it fails.

// Removes a name that is not a directory (a file or a symbolic link itself).
// False, with the cause recorded, when that fails. On Windows the system
// may keep a removed name of a file that another program holds open until
// the last such handle is closed; under wine the name meanwhile still opens
// and shows the file, and its standard information shows no removal
// pending: the caller counts a name it removed as holding nothing.
bool RemoveName(const std::string& fileName);
// Whether an existing file may be replaced or removed now, by a rename
// onto its name as well. On Windows a read-only file, or one another program
// holds open (whatever it shares: a rename does not replace an open file),
// may not (the cause is recorded as EACCES). On Linux, in a directory with
// the sticky bit (a shared drop folder), another user's file (the name
// itself, a symbolic link, FIFO or socket not followed or opened) may not,
// unless the directory is this user's or this process may act as the
// file's owner: it holds CAP_FOWNER (as root does), and for a regular file
// the kernel honours it over that file, which a process in a user
// namespace holds only over files whose owner the namespace maps (EPERM, as
// the system refuses it); any other file may.
bool CanReplaceFile(const std::string& fileName);
// Whether the file under a name may be renamed now. On Windows not while a
// program holds it open without sharing its deletion (EACCES recorded), as a
// scanner may hold a new file: a rename of it then fails, whatever its
// target. On Linux always.
bool MayRenameFile(const std::string& fileName);
// Whether the file system takes the last part of a name in its directory,
// asked of the system, not counted, and the folder left as it was: the name
// itself is never made. A name that exists fits, one whose look-up the
// system refuses as too long does not (ENAMETOOLONG: over 255 bytes on
// ext4, tmpfs, xfs or btrfs, over 255 UTF-16 units on exFAT), and a free one
// fits where it has no more bytes than the directory's file system allows a
// name (pathconf's _PC_NAME_MAX), and so no more UTF-16 units either. A free
// name longer in bytes (on exFAT one of characters of several bytes; FAT
// through FUSE finds no file of any length) fits where the system makes a
// file of the save's own, with no access for anyone and removed again at
// once, under a name as long in bytes and in UTF-16 units: the name with
// the last of the ASCII bytes it ends in (a backup name's extension among
// them) replaced by ".~nv" and letters or digits drawn at random. False,
// with the system's cause recorded, where the system refuses that name
// (ENAMETOOLONG; FAT through FUSE refuses a name it cannot hold with EPERM;
// EINVAL or EILSEQ, characters it does not hold) or its removal. A file that
// cannot be made for another cause (no space or inode, no descriptor left,
// no right to write there) says nothing of the name, which then fits: the
// save's steps meet what the system says. Windows limits the whole path
// instead: any name fits.
bool NameFitsItsDirectory(const std::string& name);
// Whether names in a directory may be removed and replaced: false, with
// EPERM recorded, for a directory the system marks append-only or
// immutable (chattr +a, +i), where it reports those marks; true where it
// does not, and on Windows.
bool NamesMayChangeIn(const std::string& dirName);
// Whether the name itself (a symbolic link not followed) is a character or
// block device: no file a save may replace. Never on Windows, whose devices
// the system refuses as file names itself.
bool IsDeviceName(const std::string& name);
// Renames in one atomic step; an existing file at `to` is replaced. Where
// both names are already links of one file the system does nothing and
// reports success: `from` stays.
bool RenameFile(const std::string& from, const std::string& to);
// A second name for the file (a hard link). False where the file system has
// none, or on any other failure.
bool LinkFile(const std::string& from, const std::string& to);

// Which file a name holds: its device and file number (on Windows the
// volume's serial number and the file's index), the name itself looked at,
// not what a symbolic link points to. A name that holds nothing, or that
// cannot be looked at, has no identity, which equals no file's identity but
// another name's that holds nothing. A save compares identities before it
// puts a name back, so that it never undoes what another save did meanwhile.
// At one moment two files never have one identity; across a rename a file
// may get another on Windows (TFollowedFile).
struct TFileIdentity {
  bool Exists = false;
  uint64_t Device = 0;
  uint64_t File = 0;
  friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};
TFileIdentity IdentityOf(const std::string& name);

// A file known across renames of it, by more than the number IdentityOf
// reads. On FAT and exFAT Windows gives a file the index of the place of its
// entry in its folder, which a rename to a longer name may move: an identity
// read before such a rename is not the file's after it, and may be that of
// another file that took the place meanwhile. So on Windows a handle of the
// file is held, with no access to its data and sharing everything (no
// program's open, rename or removal of the file is refused for it), and the
// identity is read through that handle whenever it is asked, where it is
// compared with what a name holds at the same moment (the volume is the
// one read at the look: a rename never leaves it); on Linux, whose files
// keep their numbers across renames, the identity read at the look is kept.
// The handle keeps a rename from replacing the file, and a removal from
// taking its name before the handle goes (Windows keeps the name of a file
// open elsewhere): it is let go (LetGo) before such a step, and from then on
// the identity last read stands for the file. Raises std::bad_alloc where
// it cannot have the memory for a name, as IdentityOf does.
class TFollowedFile {
 public:
  TFollowedFile() = default;
  // Follows the file the name holds now (Follow).
  explicit TFollowedFile(const std::string& name) { Follow(name); }
  ~TFollowedFile();
  TFollowedFile(const TFollowedFile&) = delete;
  TFollowedFile& operator=(const TFollowedFile&) = delete;
  // Known by that identity alone, not followed: where a volume with hard
  // links (NTFS) keeps a file's index across renames, or no rename of the
  // file comes before it is compared.
  TFollowedFile& operator=(const TFileIdentity& identity);

  // The file under the name now, as IdentityOf looks at it: none where the
  // name holds nothing.
  void Follow(const std::string& name);
  // Its identity now, to be compared with what a name holds now.
  operator TFileIdentity() const;
  // Whether a file was found at the look.
  bool Exists() const { return last_.Exists; }
  // The handle goes, its identity read a last time.
  void LetGo();

 private:
  void Close() noexcept;

  intptr_t handle_ = -1;  // the system's handle, where one is held
  mutable TFileIdentity last_;
};

// The directory part of a file name ("." when it has none).
std::string DirectoryOf(const std::string& fileName);

// A new file opened for writing under a short unique name in a directory
// (created exclusively, so no existing file is ever taken over). The file is
// closed, and removed unless Keep() was called, when the object goes; a name
// that holds another file by ExchangeWith is left as it is then.
class TNewFile {
 public:
  TNewFile() = default;
  ~TNewFile();
  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;

  // False when no file could be created. On Linux the file is created with
  // no more access than its owner's reading and writing, and than the file
  // under accessOf has (the earlier output), so that no other user can open
  // it while it is written; TakeAccessOf gives it its access once it is
  // whole. With no file there (a first save), it gets what the system gives
  // a new file: what the calling thread's umask, or the directory's default
  // ACL, leaves of reading and writing for all.
  bool Create(const std::string& dirName, const std::string& accessOf);
  // Writes every byte; false on a failed or short write (a full disk).
  bool Write(std::string_view bytes);
  // Gives the whole file the access of the file `earlier` (an IdentityOf)
  // under fileName as it is now, before the file takes that name, as
  // editors do when they replace a file; false, with nothing given, where
  // the name does not hold that file (the name looked at, not followed).
  // On Linux the access is read through one descriptor of the name, checked
  // to be that file, so that another file given the name meanwhile gives
  // nothing of its own: its group where this process may give it, then its
  // access ACL where it has one (mask and named entries included), else its
  // permission bits and no ACL (one the directory gave the new file goes),
  // and its owner last, where this process may give files away (as root
  // may): what only a file's owner may change is given while the file is
  // still the saver's. The file's group class allows nothing until the ACL
  // or the bits are given. Where the group or the ACL cannot be given,
  // permission bits that allow no one more than the earlier file did: the
  // earlier group's members count among everyone else then, so that the
  // user's own group and everyone else get no more than the earlier group
  // and everyone else both did. A symbolic link to a file gives the link's
  // owner and group, and its owner's access of the file behind it alone:
  // who could reach that file also depended on the directories on the
  // link's way. With no file there, nothing. On Windows the earlier file's
  // hidden, system and not-indexed attributes, nothing where there is none.
  // A file system that keeps no modes keeps the file's own. May be called
  // again after SyncAndClose, for another file. Raises std::bad_alloc where
  // it cannot have the memory for the earlier file's ACL.
  bool TakeAccessOf(const std::string& fileName, const TFileIdentity& earlier);
  // A save that finds no earlier output in its turn is a first save: a file
  // made private for an earlier output (by Create) that has gone since gets
  // what the system gives a new file in its directory now (the calling
  // thread's umask, the directory's default ACL, a setgid directory's
  // group), as a file made there for the moment, of the save's own and
  // removed at once, has it; a file made as a first save's keeps its own,
  // and so does every file on Windows. False, with the cause recorded, where
  // that file cannot be made; raises std::bad_alloc where it cannot have
  // the memory for its name or its ACL.
  bool TakeFirstSaveAccess();
  // Exchanges the new file's name and fileName in one step, where the file
  // system can (on Linux renameat2 with RENAME_EXCHANGE: ext4, xfs, btrfs
  // and tmpfs can, exFAT and FAT cannot): the new file is then under
  // fileName, and its own name, Name(), holds what fileName held, which the
  // object leaves there when it goes; a second exchange gives the new file
  // its name back. False, with the cause recorded, where it fails (always
  // on Windows); which causes mean that names cannot be exchanged here, and
  // not that these names may not, the save decides (ExchangeUnsupported in
  // formats/common/save.cpp). A failure is judged by what the names hold
  // then, as a system may make an exchange and report it failed, or make a
  // part of it: where fileName holds what Name() held and Name() no longer
  // does, the exchange counts as made (true); where Name() holds anything
  // else than before, the object leaves it as it is.
  bool ExchangeWith(const std::string& fileName);
  // Flushes the data to the disk and ends the writing; false when either
  // fails (a close can report a write the disk refused). On Windows the file
  // is closed, as a file open for writing cannot be renamed; on Linux its
  // descriptor stays for TakeAccessOf until the object goes.
  bool SyncAndClose();
  // The file is no longer removed on destruction (it was renamed).
  void Keep() { keep_ = true; }
  const std::string& Name() const { return name_; }

  // A large file goes to the disk while it is written, a window at a time:
  // each full window is handed to the disk, and the window before it is
  // waited for and dropped from the cache. So writing a file of any size
  // fills at most two windows of cache memory, which is used again and again,
  // instead of fresh memory for every byte of it; the sync at the end has
  // only the last windows left. A smaller file is written as before.
  static constexpr int64_t kStreamWindow = int64_t{16} << 20;

 private:
  bool CreateWithMode(const std::string& dirName, unsigned mode);
  bool StreamWindow();

  intptr_t fd_ = -1;  // the descriptor, or the system's handle
  bool keep_ = false;
  bool exchanged_ = false;  // its name holds the file it was exchanged with
  bool private_ = false;    // made private for an earlier output
  bool streaming_ = true;   // false where the file system cannot do it
  int64_t written_ = 0;     // bytes written
  int64_t handedOver_ = 0;  // bytes handed to the disk
  int64_t dropped_ = 0;     // bytes on the disk and out of the cache
  std::string name_;
};

// A name in the directory that no file holds now, of the same short form
// as TNewFile's (for a second name that is renamed into place later).
std::string UnusedNameIn(const std::string& dirName);

// The saves into one directory take turns at changing its names, held for
// the object's lifetime:
// - among the threads of this process, a turn of the directory (known by its
//   identity, whatever the spelling of its path), which needs nothing of the
//   system;
// - across processes, an exclusive lock: on Linux a flock of the directory,
//   or where this user may not open it (a drop folder this user may write
//   and search but not read) a flock of kLockFileName in it, a file the
//   save makes and the save that holds it removes; on Windows a mutex named
//   after the directory's identity.
// A lock is released when its holder ends, also when the holder is killed;
// its descriptor is not inherited by programs a host starts. A turn or lock
// held elsewhere is waited for kWaitMilliseconds at most in all, far longer
// than a save's renames take: a child the host forked while a save held the
// lock shares it on Linux, and keeps it when the save's process is killed,
// and any program that may open the directory may take its lock. After the
// wait, and where the file system has no locks, the lock is not held and the
// save goes on without it.
class TDirectoryLock {
 public:
  explicit TDirectoryLock(const std::string& dirName) noexcept;
  ~TDirectoryLock();
  TDirectoryLock(const TDirectoryLock&) = delete;
  TDirectoryLock& operator=(const TDirectoryLock&) = delete;

  static constexpr int kWaitMilliseconds = 5000;
  static constexpr std::string_view kLockFileName = ".~nv.lock";

  // A turn of a directory that a thread of this process holds, in a list of
  // them (the object's own memory: a turn takes nothing from the heap).
  struct TTurn {
    TFileIdentity Dir;
    TTurn* Next = nullptr;
  };

 private:
  using TDeadline = std::chrono::steady_clock::time_point;
  // False when a test's fault gives the turn and the lock up.
  bool MayWait(const std::string& dirName) noexcept;
  bool TakeTurn(const std::string& dirName, TDeadline deadline) noexcept;
  bool TakeLock(const std::string& dirName, TDeadline deadline) noexcept;
  void LeaveTurn() noexcept;

  TTurn turn_;
  bool inTurn_ = false;
  bool askedToWait_ = false;
  intptr_t handle_ = -1;   // the descriptor, or the system's handle
  std::string lockFile_;  // the lock file's name, where the lock is one
};

// Whether a file name (its last part) is that of the lock file of the saves
// into its directory (TDirectoryLock::kLockFileName), which therefore names
// no output or backup of a save; on Windows, whose lock is a mutex, none is.
bool IsLockFileName(const std::string& fileName) noexcept;
// The cause a save refused for such a name records, beyond the system's
// error numbers; FileErrorText names it.
inline constexpr int kReservedName = 0x10000;
// The cause a save refused for a device at the output or backup name
// records (IsDeviceName); FileErrorText names it.
inline constexpr int kDeviceName = 0x10001;

// Flushes a directory's entries (after renames) to the disk; failures are
// ignored, the renames have happened either way.
void SyncDirectory(const std::string& dirName);

#ifdef _WIN32
// Whether a handle is a file of the library's own being written (a new file
// under TNewFile's short name). A host that closed its standard-output
// handle leaves the handle's value to the next file the process opens, such
// a file among them: the message block is never written there.
bool IsNewFileHandle(intptr_t handle) noexcept;
#else
// Opens a name as open(2) does, with close-on-exec, and never as descriptor 0,
// 1 or 2: where the host has closed one of them, the file gets a descriptor
// above them instead. Nor is a file returned as the descriptor the host's
// stdout stream writes to, which need not be 1 (stdout = fdopen(7, "a")) and
// which the host may have closed. A file for writing that got such a descriptor
// all the same (the host closed it after the open's look) is given up, as a
// message block or a write of the host's to that number may still be under way
// and reach it at any later moment: it keeps the number while the name is
// opened again (a file the open created is removed first, and made anew), and
// then leaves it. So no byte of a block or of the host's writes ever reaches a
// file for writing that is returned, where the open creates it (O_CREAT |
// O_EXCL); a truncating one (O_TRUNC, which the tests alone use) is the same
// file opened again, which a write still under way may reach. A file the host
// gave that descriptor meanwhile (dup2, dup3, freopen) stays the host's, open,
// untouched and with its locks: before the file is moved or given up, its
// descriptor is checked to be the open's own, with close-on-exec and the file
// the name holds, and where it is not, it is neither duplicated nor closed, and
// the name is opened again. An open made again a few times at most fails with
// EBUSY. A descriptor that looks the open's own whose name holds another file
// by then is left open as well, as it may be the host's. -1 with errno set on
// failure. A name given as a C string takes nothing from the heap.
int OpenDescriptor(const char* name, int flags, unsigned mode = 0);
inline int OpenDescriptor(const std::string& name, int flags, unsigned mode = 0) {
  return OpenDescriptor(name.c_str(), flags, mode);
}
#endif

// The operating system's cause of the last file operation of this thread
// that failed (an errno value, the Windows system's errors taken to the
// nearest one; 0 after ClearFileError or when none failed),
// and its text ("No space left on device").
int LastFileError();
void ClearFileError();
// Records a cause found without a failing call (a directory where a file
// must go).
void SetFileError(int error);
std::string FileErrorText(int error);
// The text FileErrorText gives for ENOMEM, taken from the C runtime's own
// table, for a message composed without the heap.
std::string_view NoMemoryErrorText() noexcept;

// ---- Failure injection (tests only; the library exports no way to it) ----

// The steps of reading, writing and replacing a file that a test can make fail.
// WriteBack is the wait for a window of a large file (TNewFile::kStreamWindow);
// Remove is RemoveName, MakeDirectory one directory of ForceDirectories.
// Read is each TInputFile::ReadAt, before it reads (possibly on several
// threads at once): a test may change the file there and let the read run.
// Lock is a TDirectoryLock (the name is the directory's), asked before the
// turn is taken and, when the turn or the lock is held elsewhere, once more
// before the first wait: a fault gives the turn and the lock up, as for
// saves in two processes where the file system has no locks. LockOpen is
// an open for the lock, of the directory and then, where that fails, of the
// lock file (the name is the one opened): a fault refuses it with that cause
// (a directory this user may not read, no descriptor left). Access is the
// setting of the earlier output's ACL on a save's new file (the name is the
// new file's): a fault refuses it, and the file gets permission bits alone.
// On Linux, Open is each open of OpenDescriptor, asked once it has looked at
// the standard descriptors, just before the open (the name is the one
// opened): a test closes a standard descriptor there, as a host may at that
// moment; a fault refuses the open. Where an open gave the file descriptor
// 0, 1 or 2, or the descriptor of the host's stdout stream,
// DuplicateDescriptor is asked once the file has been looked at through that
// descriptor, before it is checked to be the open's own still and
// duplicated above them or, for writing, given up: a test gives the number a
// file of its own there (dup2, dup3), as the host may; a fault is not acted
// on. MoveDescriptor is asked once the file has another descriptor (the
// duplicate, or for writing the file made again), before the descriptor it
// had is left: a test writes to that descriptor or gives it a file of its
// own there, as another thread or the host may; a fault fails the open.
// ReadAccess is
// asked on Linux while a save's new file reads the access of the file it
// takes it from (the name is the one read through): once that file is known
// to be the one asked for, right before each read of its access and again
// right after it (through the descriptor of it, and where /proc or a
// descriptor is wanting, through the name, between the looks at the name
// and its folder that check the read); a test may change the names there,
// and a fault is
// not acted on. Exchange is TNewFile::ExchangeWith (the name is the one the
// new file's is exchanged with), on Linux only: a fault there with EINVAL
// is a file system that has no such step. A Link, Rename, Exchange or
// Remove the system has made is then asked of FaultOnceMade, which may
// report it failed.
enum class TFileStep : uint8_t {
  Create, Write, Sync, Close, Link, Rename, WriteBack, Remove, MakeDirectory, Read, Lock, LockOpen, Access,
  Open, DuplicateDescriptor, MoveDescriptor, ReadAccess, Exchange
};

class TFileFaults {
 public:
  virtual ~TFileFaults() = default;
  // The errno value the step fails with, or 0 to let it run. The name is
  // the one the step acts on: the file linked, a rename's new name, the
  // file created, written, read or removed.
  virtual int Fault(TFileStep step, const std::string& fileName) = 0;
  // Asked once the system has made a Link, Rename, Exchange or Remove (the
  // name as for Fault): the errno value with which the step is reported
  // failed all the same, as a system may report a step it made (a FUSE
  // server that replays a request), or 0 for the system's word.
  virtual int FaultOnceMade(TFileStep /*step*/, const std::string& /*fileName*/) { return 0; }
  // The machine's physical memory as the reads see it (MachineMemory):
  // System, what the system reports, or less.
  virtual uint64_t Memory(uint64_t System) { return System; }
  // The most lines a read of a file may hold (MostFileLines): Most, what
  // the readers can index, or fewer.
  virtual uint64_t Lines(uint64_t Most) { return Most; }
  // On Windows, the index of a file as IdentityOf and a TFollowedFile read
  // it (System: its volume and index as the system shows them): the
  // system's, or another, as FAT and exFAT show a file that a rename gave
  // another place in its folder.
  virtual uint64_t FileIndex(const TFileIdentity& System) { return System.File; }
};

// Installs the faults for the lifetime of the object.
class TFileFaultsOverride {
 public:
  explicit TFileFaultsOverride(TFileFaults& faults);
  ~TFileFaultsOverride();
  TFileFaultsOverride(const TFileFaultsOverride&) = delete;
  TFileFaultsOverride& operator=(const TFileFaultsOverride&) = delete;

 private:
  TFileFaults* previous_;
};

// The path delimiter of this platform, which joins a directory and a name.
#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

// Whether a character separates directories in a path: the delimiter, and
// on Windows '/' as well.
constexpr bool IsDirectorySeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// The position of the last directory separator of a path (npos when none).
inline size_t LastDirectorySeparator(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsDirectorySeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}

}  // namespace norvath::inline NORVATH_PRODUCT
