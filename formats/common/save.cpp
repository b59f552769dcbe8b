#include "formats/common/save.h"

#include <cerrno>
#include <utility>

#include "platform/files.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// A link that failed because the file system has no hard links (and not
// because of the names).
bool LinksUnsupported(int Error) {
  return Error == EPERM || Error == EXDEV || Error == ENOTSUP || Error == EOPNOTSUPP || Error == ENOSYS;
}

// Removes a name of the save's own, keeping the cause of the failure that
// led here.
void Drop(const std::string& Name) {
  const int Cause = LastFileError();
  RemoveName(Name);
  SetFileError(Cause);
}

// Renames a name of the save's own onto To. Where both already name one file
// (the earlier output and its backup linked together, by hand, by a save
// killed between its link and its rename, or by a save of the same output
// running at once), rename(2) does nothing and the own name stays: it is
// removed, To holds the same file.
bool MoveOwnName(const std::string& Own, const std::string& To) {
  if (!RenameFile(Own, To)) return false;
  return !NameExists(Own) || RemoveName(Own);
}

// Puts a name back after a failed step; the cause stays that of the step.
void Undo(const std::string& From, const std::string& To) {
  const int Cause = LastFileError();
  RenameFile(From, To);
  SetFileError(Cause);
}

// The same for a name of the save's own.
void UndoOwn(const std::string& Own, const std::string& To) {
  const int Cause = LastFileError();
  MoveOwnName(Own, To);
  SetFileError(Cause);
}

// Replaces the earlier output (a file under FileName) by the written file
// New, keeping the earlier output under Backup. The older backup stays
// under a name of its own, Older, until the new output is in place, so
// that a failed step can put it back; that name goes last. Every failure,
// its removal included, puts the names back as they were.
bool ReplaceKeepingBackup(const std::string& FileName, const std::string& Backup, const std::string& New,
                          const std::string& Dir) {
  if (IsDirectoryName(Backup)) {
    SetFileError(EISDIR);
    return false;
  }
  const bool HadBackup = NameExists(Backup);
  const std::string Older = HadBackup ? UnusedNameIn(Dir) : std::string();

  const std::string Earlier = UnusedNameIn(Dir);
  if (LinkFile(FileName, Earlier)) {
    if (HadBackup && !LinkFile(Backup, Older)) {
      Drop(Earlier);
      return false;
    }
    if (!MoveOwnName(Earlier, Backup)) {
      // The backup still holds the older backup (or, linked to the output,
      // the earlier output itself).
      if (NameExists(Earlier)) Drop(Earlier);
      if (HadBackup) Drop(Older);
      return false;
    }
    if (!RenameFile(New, FileName)) {
      if (HadBackup)
        UndoOwn(Older, Backup);
      else
        Drop(Backup);
      return false;
    }
  } else {
    if (!LinksUnsupported(LastFileError())) return false;
    // No hard links here: the earlier output is renamed to the backup name,
    // so until the next rename no file holds the output name.
    if (HadBackup && !RenameFile(Backup, Older)) return false;
    if (!RenameFile(FileName, Backup)) {
      if (HadBackup) UndoOwn(Older, Backup);
      return false;
    }
    if (!RenameFile(New, FileName)) {
      Undo(Backup, FileName);
      if (HadBackup) UndoOwn(Older, Backup);
      return false;
    }
  }
  if (HadBackup && !RemoveName(Older)) {
    // The older backup's second name cannot go: the save is taken back, the
    // earlier output to its name and the older backup to the backup name.
    Undo(Backup, FileName);
    UndoOwn(Older, Backup);
    return false;
  }
  return true;
}

}  // namespace

std::string BackupName(const std::string& FileName, std::string_view BackupExtension) {
  const size_t Delim = LastDirectorySeparator(FileName);
  const size_t Dot = FileName.rfind('.');
  const bool HasExtension = Dot != std::string::npos && (Delim == std::string::npos || Dot > Delim);
  return (HasExtension ? FileName.substr(0, Dot) : FileName) + std::string(BackupExtension);
}

namespace {
thread_local TWhenComposed* tWhenComposed = nullptr;
}  // namespace

TWhenComposed::TWhenComposed(std::function<void()> Action) : Action(std::move(Action)), Previous(tWhenComposed) {
  tWhenComposed = this;
}
TWhenComposed::~TWhenComposed() { tWhenComposed = Previous; }

void RunWhenComposed() {
  if (tWhenComposed == nullptr || !tWhenComposed->Action) return;
  std::function<void()> action = std::move(tWhenComposed->Action);
  tWhenComposed->Action = nullptr;
  action();
}

bool SaveComposedFile(const std::string& FileName, std::string_view BackupExtension,
                      std::span<const std::string> Parts, bool Verify) {
  // Every part is there: the caller's action runs before the writing.
  RunWhenComposed();
  TPartWiseSave Save(FileName, BackupExtension);
  for (const std::string& Part : Parts) Save.Write(Part);
  return Save.Finish(Parts, Verify);
}

TPartWiseSave::TPartWiseSave(const std::string& FileName_, std::string_view BackupExtension)
    : FileName(FileName_),
      Backup(BackupName(FileName_, BackupExtension)),
      Dir(DirectoryOf(FileName_)),
      ErrorBefore(LastFileError()) {}

TPartWiseSave::~TPartWiseSave() {
  if (Finished) return;
  // The new file goes; the file error is as it was before.
  New.reset();
  SetFileError(ErrorBefore);
}

void TPartWiseSave::Start() noexcept {
  Started = true;
  ClearFileError();
  // An exception while writing (out of memory for a name) is a failed save
  // like any other.
  try {
    New.emplace();
    if (New->Create(Dir)) return;
  } catch (...) {
  }
  Failed = true;
  Cause = LastFileError();
}

void TPartWiseSave::Write(std::string_view Part) noexcept {
  if (!Started) Start();
  if (Failed) return;
  try {
    if (New->Write(Part)) return;
  } catch (...) {
  }
  Failed = true;
  Cause = LastFileError();
}

bool TPartWiseSave::Finish(std::span<const std::string> Parts, bool Verify) {
  Finished = true;
  RunWhenComposed();
  if (!Started) Start();
  if (Failed) {
    SetFileError(Cause);
    return false;
  }
  try {
    // The new file is complete on the disk before any name changes.
    if (!New->SyncAndClose()) return false;

    if (Backup == FileName || !FileExists(FileName)) {
      // No earlier output to keep (or no separate name to keep it under).
      if (!RenameFile(New->Name(), FileName)) return false;
      New->Keep();
      if (Backup != FileName) DeleteFileIfExists(Backup);
    } else {
      // A held output could not be put back after its backup is made.
      if (!CanReplaceFile(FileName)) return false;
      if (!ReplaceKeepingBackup(FileName, Backup, New->Name(), Dir)) return false;
      New->Keep();
    }
  } catch (...) {
    return false;
  }
  SyncDirectory(Dir);

  if (!Verify) return true;
  // A read-back that differs leaves both the new file and the backup in place.
  try {
    std::string Back;
    if (!ReadWholeFile(FileName, Back)) return false;
    std::string_view Rest = Back;
    for (const std::string& Part : Parts) {
      if (Rest.substr(0, Part.size()) != Part) return false;
      Rest.remove_prefix(Part.size());
    }
    return Rest.empty();
  } catch (...) {
    return false;
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
