// What the operating system's half of the file layer (files_posix.cpp,
// files_win.cpp) takes from the portable half (files.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace norvath::inline NORVATH_PRODUCT {

// The error a step a test makes fail (0 to let it run); also set as errno.
int InjectedFault(TFileStep step, const std::string& fileName);
// The same for a name given as a C string, which becomes a string only where
// a test has installed faults: without them it takes nothing from the heap.
int InjectedFault(TFileStep step, const char* fileName);
// The error with which a test reports failed a Link, Rename, Exchange or
// Remove that the system has made (TFileFaults::FaultOnceMade; 0 to let it
// stand); also set as errno.
int InjectedFaultOnceMade(TFileStep step, const std::string& fileName);

// Records the cause of a failed operation and returns false.
bool FileFailed(int error);

// The machine's physical memory as the system reports it (UINT64_MAX where
// it will not say).
uint64_t PhysicalMemory();

// A short name in a directory for a file of the library's own: the process
// and a number drawn at random (Seam().NameNumber()), so that names left by
// an earlier process of the same number (in a container every process may
// be process 1) are met only by chance; a name met is drawn again. Each
// begins with kShortNamePrefix and ends with kShortNameSuffix.
std::string ShortUniqueName(const std::string& dirName);
inline constexpr std::string_view kShortNamePrefix = ".~nv";
inline constexpr std::string_view kShortNameSuffix = ".tmp";

// The directory part of a file name as DirectoryOf gives it, a view of the
// name's own bytes (or of ".").
std::string_view DirectoryPartOf(std::string_view fileName) noexcept;

// Writes a whole file, replacing it, from consecutive parts; false, with the
// cause recorded, on any failure.
bool WriteFileParts(const std::string& fileName, std::span<const std::string_view> parts);

// The descriptor steps of TNewFile, on a descriptor (Linux) or the system's
// handle (Windows); on failure -1 (or nonzero) with errno set.
// A file created exclusively for writing, binary, not inherited by children,
// on Linux with the permission bits `mode` (under the umask).
intptr_t CreateExclusive(const std::string& name, unsigned mode);
// The permission bits a save's new file is created with: its owner's reading
// and writing, and no more than the file under accessOf has; with no file
// there, kFirstSaveMode, reading and writing for all, of which the system
// keeps what the umask or the directory's default ACL allows (always on
// Windows, where a new file's access comes from its directory and the mode
// is not used).
inline constexpr unsigned kFirstSaveMode = 0666;
unsigned NewFileMode(const std::string& accessOf) noexcept;
// Writes some of the bytes (at least one unless it fails): the count.
int64_t WriteDescriptor(intptr_t fd, std::string_view bytes);
// Flushes the file's data to the disk; 0 on success.
int SyncDescriptor(intptr_t fd);
// Starts writing a written range of the file to the disk, without waiting.
// 0, or the error (EINVAL, ENOSYS, EOPNOTSUPP or ESPIPE where the file
// system has no such step; 0 where the system has none at all).
int StartWriteBack(intptr_t fd, int64_t offset, int64_t length);
// Waits until a range handed to the disk is on it, then drops it from the
// cache; 0, or the error as above (EIO for a write the disk refused).
int FinishWriteBack(intptr_t fd, int64_t offset, int64_t length);
int CloseDescriptor(intptr_t fd);
// The end of the writing of a new file, once its data is on the disk: 0, or
// -1 with errno set to what the file system reports at a close. On Windows
// the handle is closed (fd becomes -1), as a file open for writing cannot
// be renamed; on Linux a duplicate is closed, which reports the same (a
// network file system writes back at every close), and the descriptor stays
// open for the access steps.
int EndWriting(intptr_t& fd);
// Exchanges two names of one directory in one step, each then holding what
// the other held (TNewFile::ExchangeWith), once the fault seam has been asked
// (TFileStep::Exchange, the name b); false, with the cause recorded, where
// that fails. Windows has no such step (ENOTSUP), nor is the seam asked there.
bool ExchangeNames(const std::string& a, const std::string& b);
// TNewFile::TakeAccessOf for the new file `fd` under `name`; raises
// std::bad_alloc where it needs memory it cannot have.
bool TakeAccess(intptr_t fd, const std::string& name, const std::string& from, const TFileIdentity& earlier);
// The new file `fd` under `name` gets the access of `probe`, a file of the
// save's own just made in its directory as a first save's file is made
// (TNewFile::TakeFirstSaveAccess); nothing on Windows. Raises std::bad_alloc
// where it needs memory it cannot have.
void TakeAccessOfProbe(intptr_t fd, const std::string& name, intptr_t probe);

// The handle of a TFollowedFile: opened on a name, whose identity it sets as
// IdentityOf gives it (-1 where the name holds nothing, and always on Linux,
// whose files keep their identity across renames); the file's index read
// through it again, its volume kept (the identity left as it is where that
// fails); closed. A name that cannot have the memory it needs raises
// std::bad_alloc.
intptr_t OpenFollowed(const std::string& name, TFileIdentity& identity);
void IdentityThrough(intptr_t handle, TFileIdentity& identity);
void CloseFollowed(intptr_t handle) noexcept;
// The index the test's fault seam shows for a file the system shows as
// `system` (TFileFaults::FileIndex), or the system's.
uint64_t ShownIndex(const TFileIdentity& system);

// The identity of a directory, its symbolic link followed: the key of the
// turns of TDirectoryLock.
TFileIdentity DirectoryIdentity(const std::string& dirName) noexcept;

// The lock of TDirectoryLock: opened for a directory (-1 where none can be
// had), or for the lock file of that name (a regular file made where none
// is; -1 on Windows, and for any other kind of file, which is looked at and
// not opened), tried (0 when taken, EWOULDBLOCK while it is held elsewhere,
// another error where the file system has no locks), waited for
// `milliseconds` at most (true when taken), released and closed, or closed
// untaken. A lock file taken is the one to hold only while its name still
// holds it (LockFileCurrent): the save that held it may have removed it
// since it was opened. Before a lock file's lock is released, the file is
// removed while its name still holds it and it is empty (RemoveLockFile).
intptr_t OpenDirectoryLock(const std::string& dirName) noexcept;
intptr_t OpenLockFile(const std::string& name) noexcept;
bool LockFileCurrent(intptr_t lock, const std::string& name) noexcept;
void RemoveLockFile(intptr_t lock, const std::string& name) noexcept;
int TryDirectoryLock(intptr_t lock) noexcept;
bool WaitForDirectoryLock(intptr_t lock, int milliseconds) noexcept;
void ReleaseDirectoryLock(intptr_t lock) noexcept;
void CloseDirectoryLock(intptr_t lock) noexcept;

// Creates one directory (its parent exists); 0, or the errno value (EEXIST
// where the name is taken).
int MakeOneDirectory(const std::string& name);
// Removes a directory if it is empty; failures are ignored.
void RemoveEmptyDirectory(const std::string& name);

}  // namespace norvath::inline NORVATH_PRODUCT
