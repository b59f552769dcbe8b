// What the operating system's half of the file layer (files_posix.cpp,
// files_win.cpp) takes from the portable half (files.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace norvath::inline NORVATH_PRODUCT {

// The error a step a test makes fail (0 to let it run); also set as errno.
int InjectedFault(TFileStep step, const std::string& fileName);

// Records the cause of a failed operation and returns false.
bool FileFailed(int error);

// A short name in a directory for a file of the library's own: the process
// and a counter, so two calls, threads or processes never pick the same one.
std::string ShortUniqueName(const std::string& dirName);

// The descriptor steps of TNewFile; on failure -1 (or nonzero) with errno set.
// A file created exclusively for writing, binary, not inherited by children.
int CreateExclusive(const std::string& name);
// Writes some of the bytes (at least one unless it fails): the count.
int64_t WriteDescriptor(int fd, std::string_view bytes);
// Flushes the file's data to the disk; 0 on success.
int SyncDescriptor(int fd);
// Starts writing a written range of the file to the disk, without waiting.
// 0, or the error (EINVAL, ENOSYS, EOPNOTSUPP or ESPIPE where the file
// system has no such step; 0 where the system has none at all).
int StartWriteBack(int fd, int64_t offset, int64_t length);
// Waits until a range handed to the disk is on it, then drops it from the
// cache; 0, or the error as above (EIO for a write the disk refused).
int FinishWriteBack(int fd, int64_t offset, int64_t length);
int CloseDescriptor(int fd);

// Creates one directory (its parent exists); 0, or the errno value (EEXIST
// where the name is taken).
int MakeOneDirectory(const std::string& name);
// Removes a directory if it is empty; failures are ignored.
void RemoveEmptyDirectory(const std::string& name);

}  // namespace norvath::inline NORVATH_PRODUCT
