// The save wrapper every writer of both products uses: it puts a composed
// file on the disk without ever losing the earlier output or its backup.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// The backup name of an output file: its extension (from the last '.' behind
// the last directory separator, on Windows '\' or '/') replaced by the product's backup extension
// (".~knf"), or that extension appended to a name without one.
std::string BackupName(const std::string& FileName, std::string_view BackupExtension);

// Puts the composed file (its parts in file order) under FileName, keeping
// the earlier output as the backup:
//   1. the whole file is written under a short new name in the output's
//      directory and flushed to the disk;
//   2. only then the earlier output becomes the backup (a hard link, so the
//      output name keeps naming the earlier file) and replaces the older
//      backup in one rename, the older backup kept under a second short
//      name meanwhile;
//   3. the new file replaces the output in one rename;
//   4. the older backup's short name is removed.
// The output name thus always names a complete file. An older backup this
// user may not link (another owner's file) is renamed aside instead of
// linked. Where the earlier output cannot be linked (a file system without
// hard links; on Linux another user's output, where the system protects
// links), the older backup goes to its short name first, and the earlier
// output leaves the output name for a short name of its own, which becomes
// the backup once the new file holds the output name: in one step with the
// new file where the file system can exchange two names
// (TNewFile::ExchangeWith: the output name then holds a complete file
// throughout), else by a rename before the new file's, the output name
// holding nothing in between. So the backup name never holds the earlier
// output while the output name holds nothing, where the next save, a first
// save then, would take it for a stale backup and remove it: a process
// killed at any step leaves each file under a name, the earlier output and
// the older backup perhaps under short names alone.
// The saves into one directory take turns at steps 2 to 4 (TDirectoryLock):
// of two saves of the same output, of this host's threads or of other
// processes, the later one waits until the earlier has changed its last
// name, and the end is that of the saves that succeeded, one after the
// other. Where no lock can be had (a file system without locks, a lock kept
// past the wait), and against programs that are no save, a step back puts
// a name back only while it still holds what this save left there, so a
// failed save never undoes what another did, and one that finds the output
// replaced under its steps before its own file takes its place starts again
// from the output as it is then. In that turn the new file gets the access
// of the file that becomes the backup (TNewFile::TakeAccessOf), read from
// it right after its link (without one, from the output name before the
// steps, the file moved off that name checked to be the one read: where
// another program gave the name another file meanwhile, that file gets the
// name back and the save starts again), so that a change to it while the
// save waited is followed; a save that finds
// no earlier output then gets what a first save gets
// (TNewFile::TakeFirstSaveAccess). An output or backup
// whose name the system will not let this user change (CanReplaceFile: on
// Linux another user's name in a directory with the sticky bit), a backup
// name the file system does not take (NameFitsItsDirectory), and a device
// at the output name or, beside an earlier output, at the backup name
// (kDeviceName) fail the save before its first step, and a directory
// whose names may not change (NamesMayChangeIn: append-only or immutable)
// before anything is written; on Windows an output or
// backup another program holds so that a rename cannot replace it fails the
// save before step 2, and an output or older backup held by a handle
// without access to its data, which no check can see, is renamed aside at
// its step for the file to take its name (that short name goes last).
// An output name that is its own backup name is replaced without a backup;
// one that is the name of the directory's lock file (IsLockFileName), or
// whose backup name is, fails the save before anything is written
// (kReservedName).
// When no earlier output exists, an older backup is deleted after success.
// False when any step fails; the output, the backup and the directory are
// then as before (LastFileError() tells the cause), but where the system
// refuses a step back too, or the earlier output cannot come back: each file
// then keeps the name it has, and TSaveLeftovers says where the earlier
// output and the older backup are. A step back takes the new file off the
// output name only for the earlier output, while that is under its short
// name to take the name back: one that is gone, or held (on Windows by a
// program that does not share its deletion), leaves the new file under the
// output name. A step the system reports failed counts by what the names
// hold after it: one it made counts as made. Once the new file holds
// the output name and the earlier output the backup name, the save has
// taken effect and returns true: a short name of its own that cannot go
// then, at a second try either, stays (on Windows, one whose file a program
// has opened without sharing its deletion). Else a save that returns leaves
// none of its short names behind; a process killed during a save can. With
// Verify, the file is read back and compared; a difference gives false and
// leaves both files.
bool SaveComposedFile(const std::string& FileName, std::string_view BackupExtension,
                      std::span<const std::string> Parts, bool Verify);

// The same save taken in steps, so that the parts can be written while later
// ones are still being composed: Write takes the parts in file order (the
// first call creates the new file), Finish runs the caller's action of
// TWhenComposed and does the rest of SaveComposedFile (flush, backup,
// renames, the read-back of Parts with Verify) with the same result. Until
// Finish nothing but the new file under its short name exists; an object
// destroyed without Finish (an error while composing) removes that file and
// leaves the earlier output, its backup and the file error as they were.
class TPartWiseSave {
 public:
  TPartWiseSave(const std::string& FileName, std::string_view BackupExtension);
  TPartWiseSave(const TPartWiseSave&) = delete;
  TPartWiseSave& operator=(const TPartWiseSave&) = delete;
  ~TPartWiseSave();

  // A failed write is kept for Finish; the parts after it are not written.
  void Write(std::string_view Part) noexcept;
  bool Finish(std::span<const std::string> Parts, bool Verify);

 private:
  void Start() noexcept;

  std::string FileName;
  std::string Backup;
  std::string Dir;
  std::optional<TNewFile> New;  // made by the first write
  bool Started = false;
  bool Failed = false;
  bool Finished = false;
  int Cause = 0;        // the file error of the failed step
  int ErrorBefore = 0;  // the file error when the save began
};

// Where the saves of this thread that fail leave the earlier output and the
// older backup, for the object's lifetime (the innermost one of the thread):
// a save that cannot put one of them back under its own name (the output's,
// the backup's) keeps it under the name it has then, often a short name of
// the save's own, and names that here; each is empty where the save put the
// file back, or succeeded. Every save of the thread clears both first.
class TSaveLeftovers {
 public:
  TSaveLeftovers() noexcept;
  TSaveLeftovers(const TSaveLeftovers&) = delete;
  TSaveLeftovers& operator=(const TSaveLeftovers&) = delete;
  ~TSaveLeftovers();

  std::string EarlierOutput;
  std::string OlderBackup;

 private:
  TSaveLeftovers* Previous;
};

// What the caller of a save does once the file is composed and the network is
// no longer needed: the exported entry releases the network on a helper
// thread while the file is written. Active on this thread for the object's
// lifetime; SaveComposedFile runs it once, before it writes. So a writer never
// touches the network after handing its parts to SaveComposedFile.
// Runs the action of this thread's innermost TWhenComposed, once.
void RunWhenComposed();

class TWhenComposed {
 public:
  explicit TWhenComposed(std::function<void()> Action);
  TWhenComposed(const TWhenComposed&) = delete;
  TWhenComposed& operator=(const TWhenComposed&) = delete;
  ~TWhenComposed();

 private:
  friend void RunWhenComposed();
  std::function<void()> Action;
  TWhenComposed* Previous;
};

}  // namespace norvath::inline NORVATH_PRODUCT
