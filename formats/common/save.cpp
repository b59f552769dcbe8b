#include "formats/common/save.h"

#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/files.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// A link refused because the file system has no hard links, or because
// this user may not link that file (Linux refuses a link to another owner's
// file the user may not write), and not because of the names.
bool LinksUnsupported(int Error) {
  return Error == EPERM || Error == EXDEV || Error == ENOTSUP || Error == EOPNOTSUPP || Error == ENOSYS;
}

bool Holds(const std::string& Name, const TFileIdentity& Identity) { return IdentityOf(Name) == Identity; }

// A step the system reports failed is judged by what the names hold then,
// as a system may make a step and report it failed (a FUSE server that
// replays a request): a rename of File from From onto To was made where To
// holds File and From no longer does, a link where both names hold one
// file, a removal where the name holds nothing. The cause stays recorded.
// File is a TFileIdentity or a TFollowedFile, whose identity is read after
// the step, as a rename may give a file another on Windows.
template <class TFile>
bool Renamed(const std::string& From, const std::string& To, const TFile& File) {
  if (RenameFile(From, To)) return true;
  const TFileIdentity Now = File;
  return Now.Exists && Holds(To, Now) && !Holds(From, Now);
}
bool Linked(const std::string& From, const std::string& To) {
  if (LinkFile(From, To)) return true;
  const TFileIdentity File = IdentityOf(To);
  return File.Exists && Holds(From, File);
}
bool Removed(const std::string& Name) { return RemoveName(Name) || !NameExists(Name); }

// Removes a name of the save's own, keeping the cause of the failure that
// led here; whether the removal was made.
bool Drop(const std::string& Name) {
  const int Cause = LastFileError();
  const bool Gone = Removed(Name);
  SetFileError(Cause);
  return Gone;
}

// Renames a name of the save's own onto To. Where both already name one file
// (the earlier output and its backup linked together, by hand, by a save
// killed between its link and its rename, or by a save of the same output
// running at once), rename(2) would do nothing: the own name is removed
// while To holds the same file.
bool MoveOwnName(const std::string& Own, const std::string& To) {
  const TFileIdentity File = IdentityOf(Own);
  if (!(File.Exists && Holds(To, File)) && !Renamed(Own, To, File)) return false;
  return IdentityOf(Own) != File || IdentityOf(To) != File || Removed(Own);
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

// An exchange of two names refused because the file system has no such
// step (exFAT, FAT, and Windows), or a sandbox refuses the system call
// (a seccomp filter that answers EPERM for calls it does not know), and
// not because of the names: a refusal of the names themselves (an
// immutable file, a sticky folder) meets the renames that stand in for it.
bool ExchangeUnsupported(int Error) {
  return Error == EINVAL || Error == ENOSYS || Error == ENOTSUP || Error == EOPNOTSUPP || Error == EPERM;
}

// In a handler: a step that ran out of memory (for a name, a buffer) has
// that as its cause, which no file operation recorded.
void NoteRaised() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    SetFileError(ENOMEM);
  } catch (const std::length_error&) {
    SetFileError(ENOMEM);
  } catch (...) {
  }
}

// A save of the same output started again when another one replaced the
// output under its steps, a few times at most.
constexpr int kStartsAgain = 3;

thread_local TSaveLeftovers* tLeftovers = nullptr;

// One attempt to replace the earlier output (a file under FileName) by the
// written file New, keeping the earlier output under Backup. The older
// backup stays under a name of its own, Older, until the new output is in
// place, so that a failed step can put it back; that name goes last. Every
// failure before the new file holds the output name and the earlier output
// the backup name puts the names back as they were; from then on the save
// has taken effect, whatever its last removals meet. A step the system
// reports failed counts by what the names hold after it (Renamed, Linked,
// Removed, TNewFile::ExchangeWith), so that a step made counts as made. No
// step leaves the backup name holding the earlier output while the output
// name holds nothing: a save killed there would leave it where the next
// save takes it for a stale backup beside a first save's output and
// removes it. Nor does a step back take the new file off the output name
// but for the earlier output, where that is under its short name to take
// the name back (TakeOutputBack): where it is gone or held there, the new
// output stays, and the save fails with every other file under the name it
// has then.
//
// Saves of one output take turns at these steps (TDirectoryLock), but where
// no lock can be had another save may run whole between any two steps, and
// a program that is no save may change the names at any time. A step back
// therefore puts a name back only while that name holds what this save left
// there and the output still holds what this save last put or found there
// (the earlier output, then the new file). Otherwise another save has
// replaced the output since and kept what this save left under the backup
// name as its own backup: that stays, and of this save only its short names
// go where another name holds their file too. A short name goes on a failed
// path only so (DropSecondName): what no other name holds (the older backup
// once the backup name holds another file, the earlier output once the
// output name holds none) keeps the name it has, whatever may have happened,
// and the save says where (Report). So a failed save has changed nothing, or
// loses nothing and tells where it is.
class TReplacement {
 public:
  enum class TResult : uint8_t { Done, Failed, Again };

  TReplacement(const std::string& FileName, const std::string& Backup, TNewFile& New, const std::string& Dir)
      : FileName(FileName), Backup(Backup), New(New), Dir(Dir) {}

  // With MayStartAgain, Again when another save replaced the output after
  // this one linked it, or another program gave the output name another
  // file before this one moved it: the names are then put back as they
  // were.
  TResult Run(bool MayStartAgain) {
    HadBackup = NameExists(Backup);
    if (HadBackup) {
      OlderFile = IdentityOf(Backup);
      Older = UnusedNameIn(Dir);
    }
    Earlier = UnusedNameIn(Dir);
    if (Linked(FileName, Earlier)) return ByLinks(MayStartAgain);
    if (!LinksUnsupported(LastFileError())) {
      Earlier.clear();
      return TResult::Failed;
    }
    return ByRenames(MayStartAgain);
  }

  // After a failed attempt, the names that hold the earlier output and the
  // older backup where a step back could not put them under their own
  // (the output's, the backup's); each stays empty where it did (the save
  // cleared both as it began).
  void Report(TSaveLeftovers& To) noexcept {
    if (EarlierFile.Exists() && !Holds(FileName, EarlierFile)) NameHolding(EarlierFile, To.EarlierOutput);
    if (HadBackup && OlderFile.Exists() && !Holds(Backup, OlderFile)) NameHolding(OlderFile, To.OlderBackup);
  }

 private:
  // The earlier output has its second name Earlier; it becomes the backup
  // while the output name keeps it, and the new file replaces the output.
  TResult ByLinks(bool MayStartAgain) {
    EarlierFile = IdentityOf(Earlier);
    if (!TakeEarlierAccess(FileName, &Earlier)) {
      DropSecondName(Earlier);
      return TResult::Failed;
    }
    bool OlderRenamed = false;
    if (HadBackup && !Linked(Backup, Older)) {
      // An older backup this user may not link (another owner's file) is
      // renamed aside instead, as where there are no hard links.
      if (!LinksUnsupported(LastFileError()) || !Renamed(Backup, Older, OlderFile)) {
        DropSecondName(Earlier);
        return TResult::Failed;
      }
      OlderRenamed = true;
    }
    if (!MoveOwnName(Earlier, Backup)) {
      // An older backup held against replacing gives its name up instead.
      const TResult Held = OlderRenamed || !HadBackup
                               ? TResult::Failed
                               : RenameHeldAside(Backup, IdentityOf(Older), Older, OlderAside, MayStartAgain, Earlier,
                                                 [&] { return MoveOwnName(Earlier, Backup); });
      if (Held != TResult::Done) {
        // The backup name still holds the older backup (or, linked to the
        // output, the earlier output itself), or nothing where it was
        // renamed aside.
        DropSecondName(Earlier);
        if (OlderRenamed)
          PutOlderBack(TFileIdentity{});
        else if (HadBackup)
          DropSecondName(Older);
        return Held;
      }
    }
    // Replaced since its link, the output would now go without becoming
    // the backup: this attempt is taken back and the save starts again.
    if (MayStartAgain && !Holds(FileName, EarlierFile)) {
      TakeBackBackup();
      return TResult::Again;
    }
    const TFileIdentity Written = IdentityOf(New.Name());
    if (!Renamed(New.Name(), FileName, Written)) {
      // An output held against replacing gives its name up instead.
      const TResult Held = RenameHeldAside(FileName, EarlierFile, Backup, Aside, MayStartAgain, New.Name(),
                                           [&] { return Renamed(New.Name(), FileName, Written); });
      if (Held != TResult::Done) {
        TakeBackBackup();
        return Held;
      }
    }
    return RemoveShortNames();
  }

  // A name that could not be given its new file (Name, holding Held), from
  // the file under Source. On Windows a file open in any way cannot be
  // replaced, and a handle without access to the file's data (a program
  // that asks for its attributes alone) takes part in no check of sharing,
  // so that no check before the steps sees it; such a handle lets the file
  // be renamed. The held file, kept under KeptUnder too, then gives the name
  // up for a short name of its own (Aside, which goes with the older
  // backup's short name; the system removes a name of an open file once its
  // last handle goes), and Take gives the name its file. A refusal that
  // comes from Source itself (a program that holds it without sharing its
  // deletion, as a scanner may hold the new file) is no held name, and any
  // other refusal fails the step, the names as before it; a name another
  // save has given its own file meanwhile gets it back, and the save starts
  // again (MayStartAgain).
  template <class TTake>
  TResult RenameHeldAside(const std::string& Name, const TFileIdentity& Held, const std::string& KeptUnder,
                          std::string& Aside, bool MayStartAgain, const std::string& Source, TTake Take) {
    if (LastFileError() != EACCES || !MayRenameFile(Source) || !Holds(Name, Held) || !Holds(KeptUnder, Held) ||
        !CanReplaceFile(Name))
      return TResult::Failed;
    std::string Short = UnusedNameIn(Dir);
    if (!Renamed(Name, Short, Held)) return TResult::Failed;
    Aside = std::move(Short);
    if (const TFileIdentity Moved = IdentityOf(Aside); Moved != Held) {
      const bool Back = !NameExists(Name) && Renamed(Aside, Name, Moved);
      Aside.clear();
      return Back && MayStartAgain ? TResult::Again : TResult::Failed;
    }
    if (Take()) return TResult::Done;
    // The held file takes its name back while no other file has it.
    if (!NameExists(Name)) UndoOwn(Aside, Name);
    DropSecondName(Aside);
    if (!Holds(Aside, Held)) Aside.clear();
    return TResult::Failed;
  }

  // No hard links here (or none this user may make: another user's output
  // where the system protects links). The older backup goes to its short
  // name Older, and the earlier output leaves the output name for a short
  // name of its own, Earlier, before it takes the backup name, once the new
  // file holds the output name. Where the file system can exchange two names
  // in one step, the new file's short name and the output name are
  // exchanged, so that the output name holds a complete file throughout and
  // Earlier is the new file's short name; where it cannot, the earlier
  // output is renamed to Earlier and the new file to the output name, which
  // holds nothing in between. Once the new file holds the output name, a
  // failed step takes it off that name only for the earlier output to take
  // the name back (TakeOutputBack); a step back that fails keeps each file
  // under the name it has then.
  //
  // The access is read from the output name before the steps (by the
  // output's own name: wine shows a name that begins with a dot as hidden),
  // and the file moved to Earlier is then checked to be the one read. Where
  // another program gave the output name another file in between, that
  // file takes the output name back before the new file can be reached
  // there with an access read from another, and the save starts again. The
  // earlier output, the older backup and the new file are followed across
  // their renames (TFollowedFile): on FAT and exFAT, which have no links,
  // Windows may give a renamed file another index.
  TResult ByRenames(bool MayStartAgain) {
    std::string Short = std::exchange(Earlier, std::string());
    EarlierFile.Follow(FileName);
    if (!TakeEarlierAccess(FileName, nullptr)) return TResult::Failed;
    if (!Taken) return StartAgain(MayStartAgain);
    if (HadBackup) OlderFile.Follow(Backup);
    if (HadBackup && !Renamed(Backup, Older, OlderFile)) return TResult::Failed;
    const TFollowedFile Written(New.Name());
    // Copied before the exchange: once the new file's name holds the earlier
    // output, no step is left that may fail for want of memory.
    std::string Own = New.Name();
    const bool Exchanged = New.ExchangeWith(FileName);
    if (Exchanged) {
      Earlier = std::move(Own);
    } else if (ExchangeUnsupported(LastFileError()) && Renamed(FileName, Short, EarlierFile)) {
      Earlier = std::move(Short);
    } else {
      // An exchange made in part may have left the earlier output under the
      // new file's name, which takes the output name back where it is free.
      if (Holds(Own, EarlierFile)) {
        Earlier = std::move(Own);
        TakeOutputBack(false, Written);
      }
      if (HadBackup) PutOlderBack(TFileIdentity{});
      return TResult::Failed;
    }
    if (!Holds(Earlier, EarlierFile)) return PutAnotherBack(MayStartAgain, Exchanged, Written);
    if ((Exchanged || Renamed(New.Name(), FileName, Written)) && MoveOwnName(Earlier, Backup))
      return RemoveShortNames();
    TakeOutputBack(Exchanged, Written);
    if (HadBackup) PutOlderBack(TFileIdentity{});
    return TResult::Failed;
  }

  // After a failed step of ByRenames, the earlier output takes the output
  // name back from its short name Earlier, only while it is there to take
  // it: by an exchange back where it was exchanged with the new file, which
  // holds the output name still; else by a rename where the output name
  // holds nothing, which the new file, where it holds the name, first gives
  // up for its own name, and only while the earlier output may be renamed
  // (on Windows not while another program holds it without sharing its
  // deletion). Where the earlier output is gone or held, the new file keeps
  // the output name, and takes it again where the earlier output then
  // cannot: no step back leaves the output name holding nothing where the
  // new file held it. The cause stays that of the failed step.
  void TakeOutputBack(bool Exchanged, const TFollowedFile& Written) {
    const int Cause = LastFileError();
    if (Exchanged && Holds(Earlier, EarlierFile) && Holds(FileName, Written)) {
      New.ExchangeWith(FileName);
    } else if (!Exchanged && Holds(Earlier, EarlierFile)) {
      const std::string& Own = New.Name();
      const bool GivenUp = Holds(FileName, Written) && !NameExists(Own) && MayRenameFile(Earlier) &&
                           Renamed(FileName, Own, Written);
      if (!NameExists(FileName)) MoveOwnName(Earlier, FileName);
      if (GivenUp && !NameExists(FileName)) RenameFile(Own, FileName);
    }
    SetFileError(Cause);
  }

  // The file moved off the output name to Earlier is not the one whose
  // access was read: another program gave the output name that file in
  // between. It gets the output name back (by an exchange back where it
  // was exchanged, while the output name still holds the new file; else by
  // a rename while the output name holds nothing), and the save starts
  // again from it, the older backup back under its own name. Where that
  // cannot be, the save fails with every file under a name, the new file,
  // where it holds the output name, with the access of the file under its
  // short name now.
  TResult PutAnotherBack(bool MayStartAgain, bool Exchanged, const TFollowedFile& Written) {
    EarlierFile.Follow(Earlier);
    SetFileError(EAGAIN);
    const bool Back = Exchanged ? Holds(FileName, Written) && New.ExchangeWith(FileName)
                                : !NameExists(FileName) && Renamed(Earlier, FileName, EarlierFile);
    if (Exchanged && !Back) TakeEarlierAccess(Earlier, nullptr);
    if (HadBackup) PutOlderBack(TFileIdentity{});
    return Back ? StartAgain(MayStartAgain) : TResult::Failed;
  }

  // Another program changed the output name under the save's steps, which
  // have left every name as it was: with MayStartAgain the save starts again
  // from the output as it is now, else it fails (EAGAIN: a later save may
  // find the output left alone).
  static TResult StartAgain(bool MayStartAgain) {
    if (MayStartAgain) return TResult::Again;
    SetFileError(EAGAIN);
    return TResult::Failed;
  }

  // The new file gets the access of the earlier output (EarlierFile), read
  // now, in the save's turn and within the steps that make it the backup:
  // the access that file has then, whatever it had when the new file was
  // made. It is read where the name From still holds that file (the
  // output's where it can be: a system may show a file by the name it is
  // reached through, and wine shows a name that begins with a dot as
  // hidden), else from its second name of this save's own, Second, where
  // it has one (Taken: either held it). False where memory runs short for
  // it (the cause recorded).
  bool TakeEarlierAccess(const std::string& From, const std::string* Second) {
    try {
      Taken = New.TakeAccessOf(From, EarlierFile) || (Second != nullptr && New.TakeAccessOf(*Second, EarlierFile));
      return true;
    } catch (...) {
      NoteRaised();
      return false;
    }
  }

  // The new file holds the output name and the earlier output the backup
  // name: the save has taken effect, and its short names go (the earlier
  // output's of an output held against replacing, a second name of the
  // backup now, then the older backup's, whose file the backup replaces).
  // One that cannot go is tried once more and otherwise stays; the save
  // stands. It is not taken back: what keeps a name from going (on Windows
  // a program that opened its file without sharing its deletion) keeps that
  // file from being renamed back as well, and a save taken back halfway
  // would return a failure with the names changed.
  TResult RemoveShortNames() {
    OlderFile.LetGo();  // no handle of the save's keeps its short name
    if (!Aside.empty() && !Holds(Backup, EarlierFile)) Aside.clear();
    for (const std::string* Name : {&Aside, &OlderAside, &Older})
      if (!Name->empty() && !RemoveName(*Name)) RemoveName(*Name);
    return TResult::Done;
  }

  // Before the new file took the output name: the backup name gets back
  // what it held (the older backup, or nothing). Where the output name holds
  // nothing (a held output that could not take its name back), the backup
  // name keeps no file that a short name of the save's holds too: the next
  // save would take it for a stale backup.
  void TakeBackBackup() {
    if (HadBackup)
      PutOlderBack(EarlierFile);
    else if (Holds(FileName, EarlierFile) && Holds(Backup, EarlierFile))
      Drop(Backup);
    if (!NameExists(FileName)) DropIfSecond(Backup);
  }

  // The older backup goes back under the backup name, which holds
  // BackupHolds (the earlier output, or nothing) from this save's steps,
  // while the output name holds the earlier output; otherwise, or where that
  // rename fails, it keeps its short name, unless the backup name holds it
  // still.
  void PutOlderBack(const TFileIdentity& BackupHolds) {
    if (Holds(FileName, EarlierFile) && Holds(Backup, BackupHolds)) UndoOwn(Older, Backup);
    DropSecondName(Older);
    DropSecondName(OlderAside);
  }

  // Removes a short name of the save's own where another name of the save's
  // holds the same file: never the last name of a file. The backup name
  // counts only while the output name holds a file: beside none, the next
  // save takes what it holds for a stale backup. A name it removed is the
  // save's no longer and holds nothing for it: on Windows the system keeps
  // a removed name of a file another program holds open, showing the file,
  // until that program closes it, and no other name may go or be reported
  // because of it.
  void DropSecondName(std::string& Name) {
    if (DropIfSecond(Name)) Name.clear();
  }
  // The same for a name that stays the save's to name (the backup name);
  // whether the system took the removal.
  bool DropIfSecond(const std::string& Name) {
    const TFileIdentity File = Name.empty() ? TFileIdentity{} : IdentityOf(Name);
    if (!File.Exists) return false;
    const bool BackupKeeps = NameExists(FileName);
    for (const std::string* Other :
         std::initializer_list<const std::string*>{&FileName, &Backup, &Earlier, &Older, &Aside, &OlderAside})
      if (!Other->empty() && *Other != Name && (Other != &Backup || BackupKeeps) && Holds(*Other, File))
        return Drop(Name);
    return false;
  }

  // The name that holds File: the backup name where it does beside an
  // output (copied, unless memory runs short for it), else the first short
  // name of the save's own that does (handed over: the attempt is over),
  // else the backup name beside no output, which the next save removes.
  void NameHolding(const TFileIdentity& File, std::string& To) noexcept {
    const bool InBackup = Holds(Backup, File);
    const auto NameBackup = [&] {
      try {
        To = Backup;
        return true;
      } catch (...) {
        return false;
      }
    };
    if (InBackup && NameExists(FileName) && NameBackup()) return;
    for (std::string* Name : {&Earlier, &Aside, &Older, &OlderAside})
      if (!Name->empty() && Holds(*Name, File)) {
        To = std::move(*Name);
        Name->clear();
        return;
      }
    if (InBackup) NameBackup();
  }

  const std::string& FileName;
  const std::string& Backup;
  TNewFile& New;
  const std::string& Dir;
  bool HadBackup = false;
  std::string Earlier;        // the earlier output's short name: linked, or moved there off the output name
  std::string Older;          // the older backup's short name, with HadBackup
  std::string Aside;          // the earlier output's short name, where it was held against replacing
  std::string OlderAside;     // the older backup's second short name, likewise
  TFollowedFile EarlierFile;  // the earlier output, whose access the new file has
  TFollowedFile OlderFile;    // the older backup, with HadBackup
  bool Taken = false;         // the access was read of EarlierFile
};

// Replaces the earlier output by New, keeping it as the backup: another save
// that replaces the output under this one's steps makes it start again.
bool ReplaceKeepingBackup(const std::string& FileName, const std::string& Backup, TNewFile& New,
                          const std::string& Dir) {
  if (IsDirectoryName(Backup)) {
    SetFileError(EISDIR);
    return false;
  }
  // A device is no backup to replace either.
  if (IsDeviceName(Backup)) {
    SetFileError(kDeviceName);
    return false;
  }
  // A backup name the file system does not take is refused before the
  // first step: a file system could act on it halfway (a rename that
  // removes the earlier output and then fails).
  if (!NameFitsItsDirectory(Backup)) return false;
  for (int Attempt = 0;; ++Attempt) {
    TReplacement Replacement(FileName, Backup, New, Dir);
    const TReplacement::TResult Result = Replacement.Run(Attempt < kStartsAgain);
    if (Result == TReplacement::TResult::Again) continue;
    if (Result == TReplacement::TResult::Failed && tLeftovers != nullptr) Replacement.Report(*tLeftovers);
    return Result == TReplacement::TResult::Done;
  }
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

TSaveLeftovers::TSaveLeftovers() noexcept : Previous(tLeftovers) { tLeftovers = this; }
TSaveLeftovers::~TSaveLeftovers() { tLeftovers = Previous; }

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
  // The lock file of the directory's saves never stands for the output or
  // its backup: such a name fails the save before anything is made.
  if (IsLockFileName(FileName) || IsLockFileName(Backup)) {
    Failed = true;
    Cause = kReservedName;
    return;
  }
  // In a directory whose names may not be removed or replaced no save can
  // finish, and its new file, once made, could not go again.
  if (!NamesMayChangeIn(Dir)) {
    Failed = true;
    Cause = LastFileError();
    return;
  }
  // An exception while writing (out of memory for a name) is a failed save
  // like any other.
  try {
    New.emplace();
    if (New->Create(Dir, FileName)) return;
  } catch (...) {
    NoteRaised();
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
    NoteRaised();
  }
  Failed = true;
  Cause = LastFileError();
}

bool TPartWiseSave::Finish(std::span<const std::string> Parts, bool Verify) {
  Finished = true;
  if (tLeftovers != nullptr) {
    tLeftovers->EarlierOutput.clear();
    tLeftovers->OlderBackup.clear();
  }
  RunWhenComposed();
  if (!Started) Start();
  if (Failed) {
    SetFileError(Cause);
    return false;
  }
  try {
    // The new file is complete on the disk before any name changes, and
    // flushed side by side with other saves' files.
    if (!New->SyncAndClose()) return false;

    // The saves into this directory change its names one at a time, from
    // the look at the earlier output to the last name removed; the new file
    // gets the earlier output's access in that turn, from the file that
    // becomes the backup, before it can be reached under the output's name.
    const TDirectoryLock Turn(Dir);
    // A device is no earlier output and no file to replace.
    if (IsDeviceName(FileName)) {
      SetFileError(kDeviceName);
      return false;
    }
    if (Backup == FileName || !FileExists(FileName)) {
      // No earlier output to keep (or no separate name to keep it under). A
      // stale backup under the backup name goes: one that is held, as a held
      // backup beside an earlier output, fails the save before any step, and
      // one that cannot go takes the new file back off the output name.
      const bool Stale = Backup != FileName && FileExists(Backup);
      if (Stale && !CanReplaceFile(Backup)) return false;
      // An output that is its own backup name keeps its access. Without one
      // the new file gets what a first save gets, also where it was made
      // for an earlier output that has gone by the save's turn.
      if (FileExists(FileName))
        New->TakeAccessOf(FileName, IdentityOf(FileName));
      else if (!New->TakeFirstSaveAccess())
        return false;
      const TFollowedFile Written(New->Name());
      if (!Renamed(New->Name(), FileName, Written)) return false;
      if (Stale && !DeleteFileIfExists(Backup) && NameExists(Backup)) {
        if (Holds(FileName, Written))
          Undo(FileName, New->Name());
        else
          New->Keep();  // another save has replaced it since
        return false;
      }
      New->Keep();
    } else {
      // A held output or backup could not be put back once the backup is
      // made; the backup name is looked at whatever it holds but a directory
      // (which the replacement refuses), a link, FIFO or socket included.
      if (!CanReplaceFile(FileName) || (NameExists(Backup) && !IsDirectoryName(Backup) && !CanReplaceFile(Backup)))
        return false;
      if (!ReplaceKeepingBackup(FileName, Backup, *New, Dir)) return false;
      New->Keep();
    }
  } catch (...) {
    NoteRaised();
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
    NoteRaised();
    return false;
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
