// The common save wrapper: every step that can fail is made to fail in turn
// through the file-fault seam; the output, the backup and the directory must
// then be exactly as before, with no file of the save's own left behind.
#include "formats/common/save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/os.h"
#include "platform/seam.h"
#include "testsupport.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/codepage.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#endif

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;

using testing::DirectorySnapshot;
using TFailNth = testing::TFailNthFileStep;

std::map<std::string, std::string> Snapshot(const fs::path& Dir) { return DirectorySnapshot(Dir); }

// The directories a save meets: what is under the output and the backup
// name, whether the file system links, and whether it exchanges two names
// in one step.
struct TCase {
  const char* Name;
  bool Earlier, Older, NoLinks;
  const char* Output;
  bool Linked = false;          // the backup is a second link of the earlier output
  bool OlderRefused = false;    // the backup may not be linked (another owner's file)
  bool OutputHeld = false;      // the output may be renamed, not replaced (on Windows held without data access)
  bool BackupHeld = false;      // the same for the backup
  bool NoExchange = false;      // two names are not exchanged (as on exFAT, FAT and Windows)
  const char* Held() const { return OutputHeld ? Output : BackupHeld ? "net.~knf" : nullptr; }
};
constexpr TCase Cases[] = {
    {"first save", false, false, false, "net.knf"},
    {"first save, stale backup", false, true, false, "net.knf"},
    {"earlier output", true, false, false, "net.knf"},
    {"earlier output and backup", true, true, false, "net.knf"},
    {"earlier output and backup are one file", true, true, false, "net.knf", true},
    {"backup of another owner", true, true, false, "net.knf", false, true},
    {"no hard links", true, true, true, "net.knf"},
    {"no hard links, no backup", true, false, true, "net.knf"},
    {"no hard links, no exchange of names", true, true, true, "net.knf", false, false, false, false, true},
    {"no hard links, no exchange of names, no backup", true, false, true, "net.knf", false, false, false, false, true},
    {"output held against replacing", true, true, false, "net.knf", false, false, true},
    {"output held against replacing, no backup", true, false, false, "net.knf", false, false, true},
    {"backup held against replacing", true, true, false, "net.knf", false, false, false, true},
    {"output is its own backup name", true, false, false, "net.~knf"},
};
const TCase& CaseNamed(std::string_view Name) {
  return *std::find_if(std::begin(Cases), std::end(Cases), [&](const TCase& Each) { return Each.Name == Name; });
}

// Who makes two saves at once.
enum class TSavers : uint8_t { Threads, Processes };

class CommonSave : public ::testing::Test {
 protected:
  void SetUp() override { MakeDirUnder(fs::temp_directory_path()); }
  void TearDown() override { fs::remove_all(Dir); }

  // A fresh directory of this test's own (created exclusively).
  void MakeDirUnder(const fs::path& Base) {
    std::random_device Random;
    do Dir = Base / ("commonsave-" + std::to_string(Random()));
    while (!fs::create_directory(Dir));
  }
#ifndef _WIN32
  // For a test that acts as the user Uid: the directory anew where that user
  // can reach it; false where there is no such place.
  bool DirReachableBy(uid_t Uid) {
    const fs::path Base = testing::TemporaryDirectoryFor(Uid);
    if (Base.empty()) return false;
    fs::remove_all(Dir);
    MakeDirUnder(Base);
    return true;
  }
  static constexpr const char* kUnreachable =
      "user 65534 can reach no temporary directory (TMPDIR, /tmp, /var/tmp) to act in";
#endif

  void Put(const std::string& Name, const std::string& Bytes) {
    ASSERT_TRUE(WriteWholeFile((Dir / Name).string(), Bytes));
  }
  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  // The directory (In, else the test's own) afresh as the case has it, with
  // one unrelated file.
  void MakeDirectory(const TCase& C) { MakeDirectory(C, Dir); }
  static void MakeDirectory(const TCase& C, const fs::path& In) {
    fs::remove_all(In);
    fs::create_directory(In);
    const auto Put = [&](const char* Name, const char* Bytes) {
      ASSERT_TRUE(WriteWholeFile((In / Name).string(), Bytes));
    };
    if (C.Earlier) Put(C.Output, "earlier output");
    if (C.Linked)
      fs::create_hard_link(In / C.Output, In / "net.~knf");
    else if (C.Older)
      Put("net.~knf", "older backup");
    Put("other.txt", "unrelated");
  }

  // The refusals the case stands for, in a fault seam of TFailNth's fields:
  // the exchange a file system does not have, the backup that may not be
  // linked, the rename onto a held name (in the directory In, else the
  // test's own).
  template <class TFaults>
  void RefuseAsTheCaseDoes(const TCase& C, TFaults& Faults) const {
    RefuseAsTheCaseDoes(C, Faults, Dir);
  }
  template <class TFaults>
  static void RefuseAsTheCaseDoes(const TCase& C, TFaults& Faults, const fs::path& In) {
    Faults.NoExchange = C.NoExchange;
    if (C.OlderRefused) Faults.LinkRefused = (In / "net.~knf").string();
    if (C.Held() != nullptr) {
      Faults.ReplaceRefused = (In / C.Held()).string();
      Faults.HeldFile = IdentityOf(Faults.ReplaceRefused);
    }
  }

  // Two saves of the output net.knf at once, Rounds times (as AsUser, in
  // processes on Linux: 0 for this process's user).
  void SaveTwiceAtOnce(int Rounds, TSavers Savers, unsigned AsUser = 0);

  fs::path Dir;
  const std::vector<std::string> Parts{"K9.12\r\n", "NETWORK\r\n", "\r\n"};
};

// Each step in turn fails: the directory is as it was, or, when no step
// failed, holds the new output and the earlier one as the backup. So it does
// where the failed step was the removal of a short name once the new file
// held the output name: the save has taken effect then, and a second try
// removes the name (a removal before that, of a second name of the earlier
// output, fails the save). Either way none of the save's short names is
// left.
TEST_F(CommonSave, EveryFailingStepLeavesTheDirectoryAsItWas) {
  for (const TCase& C : Cases) {
    for (int N = 0;; ++N) {
      SCOPED_TRACE(std::string(C.Name) + ", failing step " + std::to_string(N));
      MakeDirectory(C);
      const auto Before = Snapshot(Dir);

      TFailNth Faults(N, ENOSPC, C.NoLinks);
      RefuseAsTheCaseDoes(C, Faults);
      bool Saved;
      {
        TFileFaultsOverride Use(Faults);
        Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, true);
      }
      if (!Faults.Fired || (Faults.FiredStep == TFileStep::Remove && Saved)) {
        // Every step ran: the new file is in place, the earlier one is the backup.
        ASSERT_TRUE(Saved) << FileErrorText(LastFileError());
        auto Expected = Before;
        Expected[C.Output] = "K9.12\r\nNETWORK\r\n\r\n";
        if (std::string(C.Output) != "net.~knf") {
          if (C.Earlier)
            Expected["net.~knf"] = "earlier output";
          else
            Expected.erase("net.~knf");
        }
        EXPECT_EQ(Snapshot(Dir), Expected);
        if (Faults.Fired) continue;
        EXPECT_GT(N, 3);  // create, write, sync, close at least
        break;
      }
      EXPECT_FALSE(Saved);
      EXPECT_EQ(LastFileError(), ENOSPC);
      EXPECT_EQ(Snapshot(Dir), Before);
    }
  }
}

// From the Nth step on, the system refuses every rename and exchange of
// names (Error), and with RemovesToo every removal: a disk that another
// program fills while the save is between its steps (ENOSPC), files made
// immutable meanwhile (EPERM), a device that fails (EIO). The steps back
// are refused too.
class TRefusedFromStep : public TFailNth {
 public:
  TRefusedFromStep(int N, int Error, bool NoLinks, bool RemovesToo)
      : TFailNth(-1, 0, NoLinks), From(N), Refusal(Error), RemovesToo(RemovesToo) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (const int Error = TFailNth::Fault(Step, Name); Error != 0) return Error;
    if (Uncounted(Step) || Steps++ < From) return 0;
    if (Step != TFileStep::Rename && Step != TFileStep::Exchange && !(RemovesToo && Step == TFileStep::Remove))
      return 0;
    Fired = true;
    return Refusal;
  }
  int From, Refusal;
  bool RemovesToo;
  int Steps = 0;
};

// What a name holds in a directory's snapshot ("" for none), and whether
// any name holds the bytes.
std::string HeldBy(const std::map<std::string, std::string>& After, const std::string& Name) {
  const auto It = After.find(Name);
  return It == After.end() ? std::string() : It->second;
}
bool HeldAnywhere(const std::map<std::string, std::string>& After, const std::string& Bytes) {
  return std::any_of(After.begin(), After.end(), [&](const auto& Entry) { return Entry.second == Bytes; });
}

// The earlier output and the older backup of the case each have a name in
// the snapshot After.
void ExpectEveryFileUnderAName(const TCase& C, const std::map<std::string, std::string>& After) {
  EXPECT_TRUE(HeldAnywhere(After, "earlier output")) << "the earlier output is lost";
  if ((C.Older || C.Linked) && std::string(C.Output) != "net.~knf") {
    EXPECT_TRUE(HeldAnywhere(After, C.Linked ? "earlier output" : "older backup")) << "the older backup is lost";
  }
}

// A failed save of the case says where the earlier output is when the
// output name does not hold it (beside no output, not the backup name,
// which the next save removes), and where the older backup is when the
// backup name does not (After: the directory's snapshot then).
void ExpectTheReportSaysWhere(const TCase& C, const TSaveLeftovers& Leftovers,
                              const std::map<std::string, std::string>& After) {
  EXPECT_EQ(Leftovers.EarlierOutput.empty(), HeldBy(After, C.Output) == "earlier output");
  if (!Leftovers.EarlierOutput.empty()) {
    const std::string Kept = fs::path(Leftovers.EarlierOutput).filename().string();
    EXPECT_EQ(HeldBy(After, Kept), "earlier output");
    if (HeldBy(After, C.Output).empty()) {
      EXPECT_NE(Kept, "net.~knf") << "the earlier output named under the backup name beside no output";
    }
  }
  if (C.Older && !C.Linked && std::string(C.Output) != "net.~knf") {
    EXPECT_EQ(Leftovers.OlderBackup.empty(), HeldBy(After, "net.~knf") == "older backup");
    if (!Leftovers.OlderBackup.empty()) {
      EXPECT_EQ(HeldBy(After, fs::path(Leftovers.OlderBackup).filename().string()), "older backup");
    }
  }
}

// A save whose steps back the system refuses too loses no file: the earlier
// output and the older backup each keep a name, the one they had or the one
// the save gave them, and a save that fails says which names hold the two
// where they are not under their own (TSaveLeftovers). Names the save adds
// hold nothing but these files or, where removals fail too, its new file.
TEST_F(CommonSave, AStepBackTheSystemRefusesKeepsEveryFileUnderANameAndSaysWhere) {
  const std::string Mine = "K9.12\r\nNETWORK\r\n\r\n";
  const struct {
    int Error;
    bool RemovesToo;
  } Refusals[] = {{ENOSPC, false}, {EPERM, true}, {EIO, true}, {EIO, false}};
  for (const auto& R : Refusals) {
    for (const TCase& C : Cases) {
      if (!C.Earlier) continue;
      for (int N = 0;; ++N) {
        SCOPED_TRACE(std::string(C.Name) + ", " + std::strerror(R.Error) + (R.RemovesToo ? " for removals too" : "") +
                     ", from step " + std::to_string(N));
        MakeDirectory(C);
        const auto Before = Snapshot(Dir);
        TRefusedFromStep Faults(N, R.Error, C.NoLinks, R.RemovesToo);
        RefuseAsTheCaseDoes(C, Faults);
        bool Saved;
        TSaveLeftovers Leftovers;
        {
          TFileFaultsOverride Use(Faults);
          Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, false);
        }
        const auto After = Snapshot(Dir);
        if (!Faults.Fired) {
          ASSERT_TRUE(Saved) << FileErrorText(LastFileError());
          EXPECT_GT(N, 3);
          break;
        }
        const bool OwnBackupName = std::string(C.Output) == "net.~knf";
        const std::string OlderBytes = C.Linked ? "earlier output" : "older backup";
        ExpectEveryFileUnderAName(C, After);
        for (const auto& [Name, Held] : After) {
          if (Before.count(Name) != 0) continue;
          EXPECT_TRUE(Name.starts_with(".~nv") || (Name == "net.~knf" && !C.Older && !OwnBackupName)) << Name;
          EXPECT_TRUE(Held == "earlier output" || Held == OlderBytes || (R.RemovesToo && Held == Mine))
              << Name << " holds " << Held;
        }
        if (Saved) {
          // The new file took the output name before the refusals began.
          EXPECT_EQ(After.at(C.Output), Mine);
          continue;
        }
        EXPECT_EQ(LastFileError(), R.Error);
        ExpectTheReportSaysWhere(C, Leftovers, After);
      }
    }
  }
}

// The links, renames, exchanges and removals of a save that the system
// makes, from the Nth on (with Once the Nth alone), are reported failed all
// the same with Error, as a FUSE server that replays a request reports a
// step it made; the case's refusals are neither made nor counted.
class TMadeAndReportedFailed : public TFailNth {
 public:
  TMadeAndReportedFailed(int N, int Error, bool Once, bool NoLinks)
      : TFailNth(-1, 0, NoLinks), From(N), Reported(Error), Once(Once) {}
  int FaultOnceMade(TFileStep, const std::string&) override {
    const int At = Made++;
    if (At < From || (Once && At != From)) return 0;
    Fired = true;
    return Reported;
  }
  int From, Reported;
  bool Once;
  int Made = 0;
};

// A step is judged by what the names hold, not by what the system reports
// of it: a link, rename, exchange of names or removal that the system makes
// and then reports failed, with EIO or with a cause that elsewhere means the
// file system has no such step (EINVAL, EPERM), at any step of a save, or
// (EIO) at every step from one on, counts as made. Each save then ends as a
// save told of no failure ends: the new output under the output name, the
// earlier output under the backup name, no short name left. Windows, which
// exchanges no names, and whose saves take long under wine, meets the
// causes that decide a path: EPERM for links, EIO for all else.
TEST_F(CommonSave, AStepTheSystemMadeAndReportedFailedCountsAsMade) {
  const struct {
    int Error;
    bool Once;
#ifdef _WIN32
  } Reports[] = {{EIO, true}, {EPERM, true}};
#else
  } Reports[] = {{EIO, true}, {EIO, false}, {EINVAL, true}, {EPERM, true}};
#endif
  for (const auto& [Error, Once] : Reports) {
    for (const TCase& C : Cases) {
      for (int N = 0;; ++N) {
        SCOPED_TRACE(std::string(C.Name) + ", " + std::strerror(Error) + (Once ? " at step " : " from step ") +
                     std::to_string(N));
        MakeDirectory(C);
        auto Expected = Snapshot(Dir);
        TMadeAndReportedFailed Faults(N, Error, Once, C.NoLinks);
        RefuseAsTheCaseDoes(C, Faults);
        bool Saved;
        {
          TFileFaultsOverride Use(Faults);
          Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, false);
        }
        EXPECT_TRUE(Saved) << FileErrorText(LastFileError());
        if (std::string(C.Output) != "net.~knf") {
          if (C.Earlier)
            Expected["net.~knf"] = Expected.at(C.Output);
          else
            Expected.erase("net.~knf");
        }
        Expected[C.Output] = "K9.12\r\nNETWORK\r\n\r\n";
        EXPECT_EQ(Snapshot(Dir), Expected);
        if (!Faults.Fired) break;
      }
    }
  }
}

// Names are exchanged on Linux alone.
#ifndef _WIN32
// The first exchange of names of a save, made in part by the system and
// then reported failed (EIO), as by a file system that exchanges by renames:
// the file under the output name (the earlier output) has been renamed onto
// the new file's name, which loses the new file, and the output name holds
// nothing. The name that holds the earlier output is the save's own new
// file's name, yet the save looks at what it holds: the earlier output takes
// the output name back, the older backup the backup name, and the save fails
// with the step's cause.
class TExchangeMadeInPart : public TFailNth {
 public:
  TExchangeMadeInPart() : TFailNth(-1, 0, true) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step == TFileStep::Create && NewFile.empty()) NewFile = Name;
    if (Step != TFileStep::Exchange || Fired) return TFailNth::Fault(Step, Name);
    Fired = std::rename(Name.c_str(), NewFile.c_str()) == 0;
    return EIO;
  }
  std::string NewFile;
};

TEST_F(CommonSave, AnExchangeMadeInPartLeavesTheEarlierOutputUnderTheOutputName) {
  for (const char* Case : {"no hard links", "no hard links, no backup"}) {
    const TCase& C = CaseNamed(Case);
    SCOPED_TRACE(Case);
    MakeDirectory(C);
    const auto Before = Snapshot(Dir);
    TExchangeMadeInPart Faults;
    bool Saved;
    TSaveLeftovers Leftovers;
    {
      TFileFaultsOverride Use(Faults);
      Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, false);
    }
    ASSERT_TRUE(Faults.Fired) << "no exchange was made";
    EXPECT_FALSE(Saved);
    EXPECT_EQ(LastFileError(), EIO) << FileErrorText(LastFileError());
    EXPECT_EQ(Snapshot(Dir), Before);
    EXPECT_EQ(Leftovers.EarlierOutput, "");
    EXPECT_EQ(Leftovers.OlderBackup, "");
  }
}
#endif

// From the moment the new file holds the output name, as where another
// program holds the files so that their names cannot change (on Windows one
// that opens them without sharing deletion): the removal of a name of the
// file Kept fails, once or every time, and (with StepBackRefused) a rename
// onto the output name, which would move the earlier output there again.
class TCleanUpRefused : public TFailNth {
 public:
  TCleanUpRefused(std::string Output, TFileIdentity Earlier, TFileIdentity Kept, bool Always, bool StepBackRefused)
      : TFailNth(-1, 0),
        Output(std::move(Output)),
        Earlier(Earlier),
        Kept(Kept),
        Always(Always),
        StepBackRefused(StepBackRefused) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    const bool Placed = NameExists(Output) && !(IdentityOf(Output) == Earlier);
    if (Placed && StepBackRefused && Step == TFileStep::Rename && Name == Output) return EACCES;
    if (Placed && Step == TFileStep::Remove && IdentityOf(Name) == Kept && (Always || !Refused)) {
      Refused = true;
      return EACCES;
    }
    return TFailNth::Fault(Step, Name);
  }
  std::string Output;
  TFileIdentity Earlier, Kept;
  bool Always, StepBackRefused;
  bool Refused = false;
};

// A save whose new file holds the output name and whose earlier output holds
// the backup name has taken effect: where a short name of its own then
// cannot go, it returns true, the older backup gone from the backup name,
// whether or not a step back could be made. A name that a second try
// removes leaves none; one that never goes stays, and no other.
TEST_F(CommonSave, ASaveWhoseShortNameCannotGoOnceItsFileIsInPlaceStands) {
  const struct {
    const char* Case;
    bool OfEarlier;  // the earlier output's short name (of a held output), else the older backup's
    bool Always;
    bool StepBackRefused = true;
  } Rows[] = {
      {"output held against replacing", true, false},
      {"output held against replacing", true, true},
      {"output held against replacing, no backup", true, true},
      {"earlier output and backup", false, false},
      {"earlier output and backup", false, true},
      {"earlier output and backup", false, true, false},
      {"no hard links", false, true, false},
      {"no hard links, no exchange of names", false, true, false},
  };
  for (const auto& Row : Rows) {
    const TCase& C = CaseNamed(Row.Case);
    SCOPED_TRACE(std::string(Row.Case) + (Row.OfEarlier ? ", the earlier output's" : ", the older backup's") +
                 " short name refused " + (Row.Always ? "every time" : "once") +
                 (Row.StepBackRefused ? ", no step back" : ""));
    MakeDirectory(C);
    auto Expected = Snapshot(Dir);
    const TFileIdentity Earlier = IdentityOf(Path(C.Output));
    TCleanUpRefused Faults(Path(C.Output), Earlier, Row.OfEarlier ? Earlier : IdentityOf(Path("net.~knf")),
                           Row.Always, Row.StepBackRefused);
    Faults.NoLinks = C.NoLinks;
    Faults.NoExchange = C.NoExchange;
    if (C.OutputHeld) {
      Faults.ReplaceRefused = Path(C.Output);
      Faults.HeldFile = Earlier;
    }
    const std::string Left = Row.OfEarlier ? Expected.at(C.Output) : Expected.at("net.~knf");
    bool Saved;
    {
      TFileFaultsOverride Use(Faults);
      Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, true);
    }
    EXPECT_TRUE(Faults.Refused);
    EXPECT_TRUE(Saved) << FileErrorText(LastFileError());
    Expected["net.~knf"] = Expected.at(C.Output);
    Expected[C.Output] = "K9.12\r\nNETWORK\r\n\r\n";
    std::vector<std::string> Short;
    auto After = Snapshot(Dir);
    for (auto It = After.begin(); It != After.end();)
      if (It->first.starts_with(".~nv")) {
        Short.push_back(It->second);
        It = After.erase(It);
      } else {
        ++It;
      }
    EXPECT_EQ(After, Expected);
    EXPECT_EQ(Short, Row.Always ? std::vector<std::string>{Left} : std::vector<std::string>{});
  }
}

// Two saves of one output at once, on two threads (on Linux also in two
// processes): they take turns, so both succeed and each round ends as the two
// one after the other, the output holding one save's file and the backup the
// other's, with no name of either save's own left.
void CommonSave::SaveTwiceAtOnce(int Rounds, TSavers Savers, unsigned AsUser) {
  const std::vector<std::string> Other{"K9.11\r\n", "NETWORK\r\n", "\r\n"};
  const std::string Mine = "K9.12\r\nNETWORK\r\n\r\n", Theirs = "K9.11\r\nNETWORK\r\n\r\n";
  Put("net.knf", "earlier output");
#ifndef _WIN32
  if (AsUser != 0) {
    ASSERT_EQ(::chown(Path("net.knf").c_str(), AsUser, AsUser), 0);
  }
#else
  (void)AsUser;
#endif
  for (int Round = 0; Round < Rounds; ++Round) {
    SCOPED_TRACE("round " + std::to_string(Round));
    bool Saved[2] = {false, false};
    int Cause[2] = {0, 0};
    const auto Save = [&](int T) {
      Saved[T] = SaveComposedFile(Path("net.knf"), ".~knf", T == 0 ? Parts : Other, false);
      if (!Saved[T]) Cause[T] = LastFileError();
    };
    if (Savers == TSavers::Threads) {
      // Both threads start saving together. A spin, not std::latch: the
      // mingw-w64 C++ library's latch can miss the last arrival and hang.
      std::atomic<int> Arrived{0};
      std::thread Threads[2];
      for (int T = 0; T < 2; ++T)
        Threads[T] = std::thread([&, T] {
          Arrived.fetch_add(1);
          while (Arrived.load() < 2) std::this_thread::yield();
          Save(T);
        });
      for (std::thread& T : Threads) T.join();
    } else {
#ifndef _WIN32
      // Both processes start saving when the pipe is closed.
      int Start[2];
      ASSERT_EQ(::pipe(Start), 0);
      pid_t Children[2];
      for (int T = 0; T < 2; ++T) {
        Children[T] = ::fork();
        ASSERT_GE(Children[T], 0);
        if (Children[T] == 0) {
          ::close(Start[1]);
          if (AsUser != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(AsUser) != 0 || ::setuid(AsUser) != 0))
            ::_exit(200);
          char Byte;
          (void)!::read(Start[0], &Byte, 1);
          Save(T);
          ::_exit(Saved[T] ? 0 : Cause[T] > 0 && Cause[T] < 200 ? Cause[T] : 199);
        }
      }
      ::close(Start[0]);
      ::close(Start[1]);
      for (int T = 0; T < 2; ++T) {
        int Status = 0;
        ASSERT_EQ(::waitpid(Children[T], &Status, 0), Children[T]);
        Saved[T] = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
        Cause[T] = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
      }
#endif
    }
    for (int T = 0; T < 2; ++T) EXPECT_TRUE(Saved[T]) << FileErrorText(Cause[T]);
    const auto After = Snapshot(Dir);
    std::string Names;
    for (const auto& Entry : After) Names += " " + Entry.first;
    ASSERT_EQ(After.size(), 2u) << Names;
    ASSERT_TRUE(After.count("net.knf") == 1 && After.count("net.~knf") == 1) << Names;
    ASSERT_TRUE((After.at("net.knf") == Mine && After.at("net.~knf") == Theirs) ||
                (After.at("net.knf") == Theirs && After.at("net.~knf") == Mine))
        << After.at("net.knf") << " / " << After.at("net.~knf");
  }
}

TEST_F(CommonSave, TwoSavesOfOneOutputAtOnceEndAsOneAfterTheOther) { SaveTwiceAtOnce(300, TSavers::Threads); }

#ifndef _WIN32
// Refuses the opens for a directory's lock: the directory's with
// DirectoryError, the lock file's with LockFileError (0 lets one open).
class TLockOpensRefused : public TFileFaults {
 public:
  TLockOpensRefused(int DirectoryError, int LockFileError)
      : DirectoryError(DirectoryError), LockFileError(LockFileError) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step != TFileStep::LockOpen) return 0;
    return fs::path(Name).filename() == TDirectoryLock::kLockFileName ? LockFileError : DirectoryError;
  }
  int DirectoryError, LockFileError;
};

// Where the directory cannot be opened for its lock (a drop folder this user
// may write and search but not read, no descriptor left), saves of one
// output still take turns: across processes through the lock file, and
// among the threads of one process even where no lock at all can be had
// (processes then do not take turns: no row of them). The lock file goes
// with the save that held it.
TEST_F(CommonSave, SavesTakeTurnsWhereTheDirectoryCannotBeOpenedForItsLock) {
  constexpr uid_t kNobody = 65534;
  const struct {
    const char* Name;
    int DirectoryError, LockFileError;
    TSavers Savers;
    bool DropFolder = false;  // the directory is nobody's, mode 0333, saved by nobody
  } Rows[] = {
      {"directory not readable, threads", EACCES, 0, TSavers::Threads},
      {"directory not readable, processes", EACCES, 0, TSavers::Processes},
      {"no descriptor for the directory, threads", EMFILE, 0, TSavers::Threads},
      {"no descriptor for the directory, processes", EMFILE, 0, TSavers::Processes},
      {"no descriptor at all, threads", EMFILE, EMFILE, TSavers::Threads},
      {"a drop folder of mode 0333, processes", 0, 0, TSavers::Processes, true},
  };
  const bool Reachable = ::geteuid() == 0 && DirReachableBy(kNobody);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    if (Row.DropFolder && !Reachable) continue;
    fs::remove_all(Dir);
    fs::create_directory(Dir);
    TLockOpensRefused Faults(Row.DirectoryError, Row.LockFileError);
    TFileFaultsOverride Use(Faults);
    if (Row.DropFolder) {
      ASSERT_EQ(::chown(Dir.c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(::chmod(Dir.c_str(), 0333), 0);
    }
    SaveTwiceAtOnce(100, Row.Savers, Row.DropFolder ? kNobody : 0);
    ::chmod(Dir.c_str(), 0700);
  }
  if (::geteuid() == 0 && !Reachable) GTEST_SKIP() << "the drop folder: " << kUnreachable;
}

// The lock file is the saves' own: one left by a killed save is taken and
// goes with the save; a file of the user's that bears its name keeps its
// bytes; a symbolic link there is not followed, nor any other kind of file
// opened: the save then goes on without the lock.
TEST_F(CommonSave, TheLockFileIsTheSavesOwnAndGoesWithIt) {
  const fs::path Lock = Dir / TDirectoryLock::kLockFileName;
  const fs::path Elsewhere = Dir.string() + "-elsewhere";
  const struct {
    const char* Name;
    fs::file_type Before;  // not_found: nothing under the name
    const char* Bytes;
    bool Stays;
  } Rows[] = {
      {"no lock file", fs::file_type::not_found, "", false},
      {"a lock file a killed save left", fs::file_type::regular, "", false},
      {"a file of the user's", fs::file_type::regular, "the user's", true},
      {"a symbolic link", fs::file_type::symlink, "", true},
      {"a FIFO", fs::file_type::fifo, "", true},
  };
  TLockOpensRefused Faults(EACCES, 0);
  TFileFaultsOverride Use(Faults);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    fs::remove_all(Dir);
    fs::create_directory(Dir);
    Put("net.knf", "earlier output");
    if (Row.Before == fs::file_type::regular) Put(Lock.filename().string(), Row.Bytes);
    if (Row.Before == fs::file_type::symlink) fs::create_symlink(Elsewhere, Lock);
    if (Row.Before == fs::file_type::fifo) {
      ASSERT_EQ(::mkfifo(Lock.c_str(), 0600), 0);
    }
    ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) << FileErrorText(LastFileError());
    EXPECT_EQ(fs::symlink_status(Lock).type(), Row.Stays ? Row.Before : fs::file_type::not_found);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Elsewhere)));
    std::string Bytes;
    if (Row.Before == fs::file_type::regular && Row.Stays) {
      EXPECT_TRUE(ReadWholeFile(Lock.string(), Bytes));
      EXPECT_EQ(Bytes, Row.Bytes);
    }
    ASSERT_TRUE(ReadWholeFile(Path("net.~knf"), Bytes));
    EXPECT_EQ(Bytes, "earlier output");
  }
}
#endif

// How a second save of the same output runs inside a step of the first.
// Unlocked: whole, on this thread, the lock refused to both saves, as on a
// file system without locks (the checks of what the names hold then keep
// the saves apart, as they keep a save apart from programs that are no
// save). Thread and Process: on another thread, or in another process (on
// Linux forked there, on Windows this program started again); the step goes
// on once the second save waits for the lock the first one holds, or has
// ended. ThreadWithoutLock: on another thread, where neither save can open
// anything for the lock (no descriptor left): the threads' turns keep them
// apart all the same.
enum class TSecond : uint8_t { Unlocked, Thread, ThreadWithoutLock, Process };
constexpr TSecond kSeconds[] = {TSecond::Unlocked, TSecond::Thread, TSecond::ThreadWithoutLock, TSecond::Process};
const char* NameOf(TSecond How) {
  return How == TSecond::Unlocked            ? "unlocked"
         : How == TSecond::Thread            ? "thread"
         : How == TSecond::ThreadWithoutLock ? "thread without a lock"
                                             : "process";
}

// Set on the thread that runs the second save (in its own process, its one thread).
thread_local bool tSecond = false;

#ifdef _WIN32
// What a second save's process on Windows is told, in this variable of its
// environment: "<output>|<1 without links>|<name whose link is refused>|<the
// handle of the event it sets when it waits>".
constexpr wchar_t kSecondSave[] = L"NORVATH_TEST_SECOND_SAVE";
#endif

// Starts a second save of the same output inside the Nth step of a save,
// then fails that step with Error (or lets it run, with Error 0). The
// second save's own steps are neither counted nor failed, nor are the reads
// and the opens; links are refused as TFailNthFileStep refuses them, in both
// saves.
class TSaveInsideStep : public TFileFaults {
 public:
  TSaveInsideStep(int N, int Error, TSecond How, std::string Output, std::vector<std::string> Parts)
      : N(N), Error(Error), How(How), Output(std::move(Output)), Parts(std::move(Parts)) {}
  ~TSaveInsideStep() override { AwaitEnd(); }

  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step == TFileStep::Read || Step == TFileStep::Open || Step == TFileStep::DuplicateDescriptor ||
        Step == TFileStep::MoveDescriptor || Step == TFileStep::ReadAccess)
      return 0;
    if (Step == TFileStep::LockOpen) return How == TSecond::ThreadWithoutLock ? EMFILE : 0;
    if (Step == TFileStep::Link && (NoLinks || Name == LinkRefused)) return EPERM;
    if (Step == TFileStep::Exchange && NoExchange) return EINVAL;
    if (Step == TFileStep::Rename && Name == ReplaceRefused && IdentityOf(Name) == HeldFile) return EACCES;
    if (Step == TFileStep::Lock) {
      if (How == TSecond::Unlocked) return ENOLCK;
      // A second ask is the second save finding the lock held: it waits.
      if (!tSecond)
        FirstLocked = true;
      else if (++SecondAsks == 2)
        Tell('W');
      return 0;
    }
    if (tSecond || Inside || Count++ != N) return 0;
    Fired = true;
    FiredStep = Step;
    FiredName = Name;
    LockedAtStep = FirstLocked;
    StartSecond();
    return Error;
  }

  // Once the first save has returned: the second one's end.
  void AwaitEnd() {
    if (Fired) Await(true);
    if (Second.joinable()) Second.join();
#ifdef _WIN32
    if (Process != nullptr) ::CloseHandle(std::exchange(Process, nullptr));
    if (Event != nullptr) ::CloseHandle(std::exchange(Event, nullptr));
#else
    if (Child > 0) {
      int Status = 0;
      ::waitpid(Child, &Status, 0);
      ::close(Pipe[0]);
      Child = -1;
    }
#endif
  }

  int N, Error;
  TSecond How;
  std::string Output;
  std::vector<std::string> Parts;
  bool NoLinks = false, NoExchange = false;
  std::string LinkRefused, ReplaceRefused;
  TFileIdentity HeldFile;  // the file whose name ReplaceRefused may not be replaced
  int Count = 0;
  bool Inside = false, Fired = false, FirstLocked = false, LockedAtStep = false;
  std::atomic<bool> Waited{false}, Ended{false}, OtherSaved{false};
  TFileStep FiredStep{};
  std::string FiredName;
#ifdef _WIN32
  HANDLE Event = nullptr;  // set by the second save's process when it waits
#endif

 private:
  void StartSecond() {
    if (How == TSecond::Unlocked) {
      Inside = true;
      OtherSaved = SaveComposedFile(Output, ".~knf", Parts, false);
      Inside = false;
      Ended = true;
      return;
    }
    if (How == TSecond::Thread || How == TSecond::ThreadWithoutLock) {
      Second = std::thread([this] {
        tSecond = true;
        Tell(SaveComposedFile(Output, ".~knf", Parts, false) ? 'S' : 'F');
      });
    } else {
      StartProcess();
    }
    Await(false);
  }

#ifdef _WIN32
  void StartProcess() {
    SECURITY_ATTRIBUTES Inherited{sizeof Inherited, nullptr, TRUE};
    Event = ::CreateEventW(&Inherited, TRUE, FALSE, nullptr);
    const std::string Told = Output + "|" + (NoLinks ? "1" : "0") + "|" + LinkRefused + "|" +
                             std::to_string(reinterpret_cast<uintptr_t>(Event));
    wchar_t Program[MAX_PATH];
    ::GetModuleFileNameW(nullptr, Program, MAX_PATH);
    std::wstring Line = L"\"" + std::wstring(Program) + L"\" --gtest_filter=CommonSaveSecond.*";
    ::SetEnvironmentVariableW(kSecondSave, Utf8ToWide(Told).c_str());
    STARTUPINFOW Start{};
    Start.cb = sizeof Start;
    PROCESS_INFORMATION Started{};
    if (::CreateProcessW(Program, Line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Start, &Started)) {
      Process = Started.hProcess;
      ::CloseHandle(Started.hThread);
    }
    ::SetEnvironmentVariableW(kSecondSave, nullptr);
  }
#else
  void StartProcess() {
    if (::pipe(Pipe) != 0) return;
    Child = ::fork();
    if (Child == 0) {
      tSecond = true;
      ::close(Pipe[0]);
      Tell(SaveComposedFile(Output, ".~knf", Parts, false) ? 'S' : 'F');
      ::_exit(0);
    }
    ::close(Pipe[1]);
  }
#endif

  // W: the second save waits for the lock; S or F: it returned true or false.
  void Tell(char What) {
    if (How == TSecond::Process) {
#ifdef _WIN32
      // The process ends with its result.
      if (What == 'W') ::SetEvent(Event);
#else
      (void)!::write(Pipe[1], &What, 1);
#endif
      return;
    }
    if (What != 'W') OtherSaved = What == 'S';
    (What == 'W' ? Waited : Ended) = true;
  }

  // What the second save's process tells within Milliseconds.
  void Hear(int Milliseconds) {
#ifdef _WIN32
    const HANDLE Both[] = {Process, Event};
    const DWORD Heard = Process == nullptr ? WAIT_OBJECT_0
                                           : ::WaitForMultipleObjects(Waited ? 1 : 2, Both, FALSE, Milliseconds);
    DWORD Code = 1;
    if (Heard == WAIT_OBJECT_0) {
      if (Process != nullptr) ::GetExitCodeProcess(Process, &Code);
      OtherSaved = Code == 0;
      Ended = true;
    } else if (Heard == WAIT_OBJECT_0 + 1) {
      Waited = true;
    }
#else
    pollfd In{Pipe[0], POLLIN, 0};
    char What = 0;
    if (::poll(&In, 1, Milliseconds) != 1) return;
    if (::read(Pipe[0], &What, 1) != 1) What = 'F';  // the child ended without a word
    if (What != 'W') OtherSaved = What == 'S';
    (What == 'W' ? Waited : Ended) = true;
#endif
  }

  // Until the second save waits or, with ToEnd, has ended; 30 s at most.
  void Await(bool ToEnd) {
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Ended && (ToEnd || !Waited)) {
      if (std::chrono::steady_clock::now() > Until) {
        ADD_FAILURE() << "the second save neither waits nor ends";
        return;
      }
      if (How == TSecond::Process)
        Hear(10);
      else
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  int SecondAsks = 0;
  std::thread Second;
#ifdef _WIN32
  HANDLE Process = nullptr;
#else
  int Pipe[2] = {-1, -1};
  pid_t Child = -1;
#endif
};

#ifdef _WIN32
// The second save of TSecond::Process, in this program started again by the
// first: it saves as told, sets the event when it waits for the lock, and
// ends the process with 0 when its save succeeded. Started otherwise, it has
// nothing to do.
TEST(CommonSaveSecond, InAProcessOfItsOwn) {
  wchar_t Told[4096];
  const DWORD Length = ::GetEnvironmentVariableW(kSecondSave, Told, 4096);
  if (Length == 0 || Length >= 4096) GTEST_SKIP() << "not started as a second save";
  std::vector<std::string> Fields;
  std::string Rest = WideToUtf8(Told);
  for (size_t Bar; (Bar = Rest.find('|')) != std::string::npos; Rest.erase(0, Bar + 1)) Fields.push_back(Rest.substr(0, Bar));
  Fields.push_back(Rest);
  if (Fields.size() != 4) ::ExitProcess(2);
  TSaveInsideStep Faults(-1, 0, TSecond::Process, Fields[0], {"K9.11\r\n", "NETWORK\r\n", "\r\n"});
  Faults.NoLinks = Fields[1] == "1";
  Faults.LinkRefused = Fields[2];
  uintptr_t Event = 0;
  const char* const EventEnd = Fields[3].data() + Fields[3].size();
  const auto Parsed = std::from_chars(Fields[3].data(), EventEnd, Event);
  if (Parsed.ec != std::errc() || Parsed.ptr != EventEnd) ::ExitProcess(2);
  Faults.Event = reinterpret_cast<HANDLE>(Event);
  tSecond = true;
  TFileFaultsOverride Use(Faults);
  ::ExitProcess(SaveComposedFile(Fields[0], ".~knf", Faults.Parts, false) ? 0 : 1);
}
#endif

// A second save of the same output starts inside each step of a save in
// turn. The two take turns at changing the directory's names: when the first
// holds the lock at that step, the second waits for it, and the end is that
// of the first save (its file in place, or nothing changed where the step
// failed, but for the removal of a short name once its file is in place,
// which a second try removes) followed by the second; before the first
// takes the lock, the second runs first. Either way a save that failed
// changed nothing, and a save that succeeded is the output or the backup.
// Without locks (the second save whole inside the step) the checks of what
// the names hold give the same end, but for the moments the README names: a
// failed step back never undoes the second save (its file, and the earlier
// output it kept as its backup, stay), and a save that fails in removing the
// older backup's short name after its file is in place stands, as the first
// of the two.
TEST_F(CommonSave, ASecondSaveInsideAnyStepIsNeverUndone) {
  const std::vector<std::string> Other{"K9.11\r\n", "NETWORK\r\n", "\r\n"};
  const std::string Mine = "K9.12\r\nNETWORK\r\n\r\n", Theirs = "K9.11\r\nNETWORK\r\n\r\n";
  for (const TSecond How : kSeconds) {
    for (const TCase& C : Cases) {
#ifdef _WIN32
      // A process takes long to start under wine: two cases (the most
      // steps by links, and by renames) go through them there.
      if (How == TSecond::Process && std::string(C.Name) != "earlier output and backup" &&
          std::string(C.Name) != "no hard links")
        continue;
#endif
      const bool OwnBackupName = std::string(C.Output) == "net.~knf";
      // What a save alone leaves, from a directory snapshot.
      const auto SaveAlone = [&](std::map<std::string, std::string> S, const std::string& Bytes) {
        if (!OwnBackupName) {
          if (S.count(C.Output) != 0)
            S["net.~knf"] = S[C.Output];
          else
            S.erase("net.~knf");
        }
        S[C.Output] = Bytes;
        return S;
      };
      for (const int Error : {EIO, 0}) {
        for (int N = 0;; ++N) {
          SCOPED_TRACE(std::string(NameOf(How)) + ", " + C.Name + (Error != 0 ? ", failing step " : ", running step ") +
                       std::to_string(N));
          MakeDirectory(C);
          const auto Before = Snapshot(Dir);

          TSaveInsideStep Faults(N, Error, How, Path(C.Output), Other);
          Faults.NoLinks = C.NoLinks;
          RefuseAsTheCaseDoes(C, Faults);
          bool Saved;
          TSaveLeftovers Leftovers;
          {
            TFileFaultsOverride Use(Faults);
            Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, false);
            Faults.AwaitEnd();
          }
          if (!Faults.Fired) {
            ASSERT_TRUE(Saved);
            EXPECT_GT(N, 3);
            break;
          }
          EXPECT_TRUE(Faults.OtherSaved || How == TSecond::Unlocked);
          auto After = Snapshot(Dir);
          if (How != TSecond::Unlocked) {
            // A failed removal of a short name stands once the new file is in
            // place; one before that fails the save.
            if (Error == 0 || Faults.FiredStep != TFileStep::Remove) {
              EXPECT_EQ(Saved, Error == 0);
            }
            EXPECT_EQ(Faults.Waited, Faults.LockedAtStep);
            auto Expected = Before;
            if (Faults.LockedAtStep) {
              if (Saved) Expected = SaveAlone(Expected, Mine);
              Expected = SaveAlone(Expected, Theirs);
            } else {
              Expected = SaveAlone(Expected, Theirs);
              if (Saved) Expected = SaveAlone(Expected, Mine);
            }
            EXPECT_EQ(After, Expected);
            continue;
          }
          // No save can keep the other's file when the other replaces the
          // output within the very rename that puts this save's file there
          // (the rename cannot tell what it replaces), nor, without hard
          // links, the other's backup (this save's file) within the rename
          // that makes this save's earlier output the backup. Without hard
          // links or an exchange of names the output has no name during the
          // first of those renames, nor where a held output was renamed
          // aside: a second save then takes itself for the first (and
          // removes the backup, a second name of this save's earlier output,
          // where that was linked).
          const bool IntoOutput = Faults.FiredStep == TFileStep::Rename && Faults.FiredName == Path(C.Output);
          const bool IntoBackup = Faults.FiredStep == TFileStep::Rename && Faults.FiredName == Path("net.~knf");
          if (IntoOutput && (Error == 0 || ((C.NoLinks || C.OutputHeld) && C.Earlier))) continue;
          if (IntoBackup && C.NoLinks) continue;
          EXPECT_TRUE(Faults.OtherSaved);
          // The older backup this save had put aside, which the other save
          // replaced by its own backup meanwhile, is no longer under any name
          // but this save's short one: it keeps that name (a failed save says
          // so), as a save never removes the last name of a file it did not make.
          for (auto It = After.begin(); It != After.end();) {
            if (!It->first.starts_with(".~nv") || It->second != "older backup") {
              ++It;
              continue;
            }
            if (!Saved) {
              EXPECT_EQ(Leftovers.OlderBackup, Path(It->first));
            }
            It = After.erase(It);
          }
          if (!Saved) {
            EXPECT_NE(Error, 0);
            EXPECT_EQ(After, SaveAlone(Before, Theirs));
          } else if (Error != 0) {
            // The failed step was the last, after this save's file was in place.
            EXPECT_EQ(Faults.FiredStep, TFileStep::Remove);
            EXPECT_EQ(After, SaveAlone(SaveAlone(Before, Mine), Theirs));
          } else {
            EXPECT_TRUE(After == SaveAlone(SaveAlone(Before, Mine), Theirs) ||
                        After == SaveAlone(SaveAlone(Before, Theirs), Mine));
          }
        }
      }
    }
  }
}

TEST_F(CommonSave, ABackupNameHeldByADirectoryFailsTheSaveAndChangesNothing) {
  Put("net.knf", "earlier output");
  fs::create_directory(Dir / "net.~knf");
  Put("net.~knf/inside", "kept");
  const auto Before = Snapshot(Dir);
  EXPECT_FALSE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false));
  EXPECT_EQ(LastFileError(), EISDIR);
  EXPECT_EQ(FileErrorText(LastFileError()), "Is a directory");
  EXPECT_EQ(Snapshot(Dir), Before);
}

// The limit of 255 bytes per name is the Linux file systems'; Windows limits
// the whole path instead.
#ifndef _WIN32
// Counts the steps that change a name: links and renames.
class TNameSteps : public TFileFaults {
 public:
  int Fault(TFileStep Step, const std::string&) override {
    if (Step == TFileStep::Link || Step == TFileStep::Rename) ++Count;
    return 0;
  }
  int Count = 0;
};

// A backup name longer than the directory allows is refused before any name
// changes: a file system may act on such a rename halfway (one served by a
// driver without hard links was seen to remove the earlier output and then
// fail).
TEST_F(CommonSave, LongOutputNamesAreWrittenAndABackupNameTooLongFailsCleanly) {
  // 255 bytes: the longest name; its backup name is one byte longer.
  const std::string Name = std::string(251, 'n') + ".knf";
  ASSERT_TRUE(SaveComposedFile(Path(Name), ".~knf", Parts, true));
  Put(Name, "earlier output");
  const auto Before = Snapshot(Dir);
  TNameSteps Steps;
  {
    TFileFaultsOverride Use(Steps);
    EXPECT_FALSE(SaveComposedFile(Path(Name), ".~knf", Parts, false));
  }
  EXPECT_EQ(LastFileError(), ENAMETOOLONG);
  EXPECT_EQ(FileErrorText(LastFileError()), "File name too long");
  EXPECT_EQ(Steps.Count, 0) << "a name was linked or renamed";
  EXPECT_EQ(Snapshot(Dir), Before);
  // One byte shorter: the backup name fits.
  const std::string Shorter = std::string(250, 'n') + ".knf";
  Put(Shorter, "earlier output");
  ASSERT_TRUE(SaveComposedFile(Path(Shorter), ".~knf", Parts, false));
  EXPECT_EQ(Snapshot(Dir)[std::string(250, 'n') + ".~knf"], "earlier output");
}

// Runs a program found on the PATH, its output and error appended to Log:
// its process number, or -1 where it cannot start.
pid_t StartProgram(const std::vector<std::string>& Args, const fs::path& Log) {
  std::vector<char*> Argv;
  for (const std::string& Arg : Args) Argv.push_back(const_cast<char*>(Arg.c_str()));
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, Log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&Actions, 1, 2);
  pid_t Pid = -1;
  const int Error = ::posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  return Error == 0 ? Pid : -1;
}

// Waits for a program Bound at most: its exit code, or -1 where it ended by
// a signal or was still running (it is killed then).
int WaitForProgram(pid_t Pid, std::chrono::milliseconds Bound) {
  const auto Until = std::chrono::steady_clock::now() + Bound;
  int Status = 0;
  for (;;) {
    const pid_t Ended = ::waitpid(Pid, &Status, WNOHANG);
    if (Ended == Pid) return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    if (Ended < 0) return -1;
    if (std::chrono::steady_clock::now() >= Until) {
      ::kill(Pid, SIGKILL);
      ::waitpid(Pid, &Status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

constexpr std::chrono::seconds kProgramBound{60};

// A file system of a test's own: the directory Under itself, or tmpfs,
// exFAT through FUSE (on a loop device of an image, as its driver mounts a
// block device) or FAT through FUSE (on an image) mounted under it, as root
// with the tools scripts/setup.sh installs; unmounted when the object goes,
// every program waited for a bounded time. Skip says why none could be had.
// Ext4Seconds and Ext4OfFewInodes are ext4 on a loop device of an image too:
// the first with inodes of 128 bytes, which stamp whole seconds, the second
// with 16 inodes, so that a test can take all but one (tmpfs counts every
// hard link as an inode); FatOfSmallClusters is FAT32 of 512-byte clusters,
// 16 entries of a folder in each. Xfs and Btrfs are those on a loop device
// of an image as small as their tools make one.
enum class TFileSystem : uint8_t { Own, Tmpfs, ExFat, Fat, Ext4Seconds, Ext4OfFewInodes, FatOfSmallClusters, Xfs, Btrfs };

class TMount {
 public:
  TMount(const fs::path& Under, TFileSystem Kind) : Log(Under / "mount.log") {
    if (Kind == TFileSystem::Own) {
      Path = Under;
      return;
    }
    Path = Under / "mnt";
    fs::create_directory(Path);
    if (::geteuid() != 0) {
      Skip = "mounting a file system needs root";
      return;
    }
    if (Kind == TFileSystem::Tmpfs) {
      if (::mount("tmpfs", Path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16m") != 0)
        Skip = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
      return;
    }
    const fs::path Image = Under / "fs.img";
    {
      std::ofstream Made(Image);
    }
    // A sparse image: xfs takes no less than 300 MB, btrfs 114 MB.
    fs::resize_file(Image, Kind == TFileSystem::Xfs ? 320 << 20 : Kind == TFileSystem::Btrfs ? 128 << 20 : 64 << 20);
    std::vector<std::string> Make{"mkfs.fat"};
    if (Kind == TFileSystem::ExFat) Make = {"mkfs.exfat"};
    if (Kind == TFileSystem::FatOfSmallClusters) Make = {"mkfs.fat", "-F", "32", "-s", "1"};
    if (Kind == TFileSystem::Ext4Seconds) Make = {"mkfs.ext4", "-q", "-I", "128"};
    if (Kind == TFileSystem::Ext4OfFewInodes) Make = {"mkfs.ext4", "-q", "-N", "16", "-O", "^has_journal"};
    if (Kind == TFileSystem::Xfs) Make = {"mkfs.xfs", "-q"};
    if (Kind == TFileSystem::Btrfs) Make = {"mkfs.btrfs", "-q"};
    Make.push_back(Image.string());
    if (!Ran(Make)) return;
    // The kernel's own file systems, mounted from a loop device of the image.
    const char* Native = nullptr;
    if (Kind == TFileSystem::Ext4Seconds || Kind == TFileSystem::Ext4OfFewInodes) Native = "ext4";
    if (Kind == TFileSystem::Xfs) Native = "xfs";
    if (Kind == TFileSystem::Btrfs) Native = "btrfs";
    if (Kind == TFileSystem::ExFat || Native != nullptr) {
      // Of this image alone: a mount made before under Under had its own.
      const fs::path Device = Under / "loop.device";
      fs::remove(Device);
      const pid_t Losetup = StartProgram({"losetup", "--find", "--show", Image.string()}, Device);
      if (Losetup < 0 || WaitForProgram(Losetup, kProgramBound) != 0 || !ReadWholeFile(Device.string(), Loop)) {
        Loop.clear();
        Skip = "no loop device for the image (losetup): " + Logged(Device);
        return;
      }
      while (!Loop.empty() && (Loop.back() == '\n' || Loop.back() == '\r')) Loop.pop_back();
    }
    if (Native != nullptr) {
      if (::mount(Loop.c_str(), Path.c_str(), Native, MS_NOSUID | MS_NODEV, nullptr) != 0)
        Skip = std::string("no ") + Native + " image can be mounted here: " + std::strerror(errno);
      return;
    }
    if (Kind == TFileSystem::ExFat) {
      Driver = StartProgram({"mount.exfat-fuse", "-d", Loop, Path.string()}, Log);
    } else {
      Driver = StartProgram({"fusefat", "-f", "-o", "rw+", Image.string(), Path.string()}, Log);
    }
    // The driver runs in the foreground, mounted once the directory is the
    // root of another device.
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Driver > 0 && !Mounted()) {
      int Status = 0;
      const bool Ended = ::waitpid(Driver, &Status, WNOHANG) == Driver;
      if (Ended) Driver = -1;
      if (Ended || std::chrono::steady_clock::now() >= Until) {
        Skip = std::string(Kind == TFileSystem::ExFat ? "mount.exfat-fuse" : "fusefat") +
               " mounted nothing (is it installed, and /dev/fuse there?): " + Logged(Log);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (Driver < 0) Skip = "no FUSE driver could be started (scripts/setup.sh installs them)";
  }
  ~TMount() {
    // A FUSE driver unmounts its file system and ends on SIGTERM; one
    // that does not in time is killed, which ends its file system's
    // connection, and the mount goes.
    if (Driver > 0) {
      ::kill(Driver, SIGTERM);
      WaitForProgram(Driver, std::chrono::seconds(10));
    }
    if (Mounted()) ::umount2(Path.c_str(), MNT_DETACH);
    if (!Loop.empty()) Ran({"losetup", "--detach", Loop});
  }
  TMount(const TMount&) = delete;
  TMount& operator=(const TMount&) = delete;

  fs::path Path;     // where the file system is
  std::string Skip;  // why it could not be had, else empty

 private:
  bool Mounted() const {
    struct stat Mount {}, Parent {};
    return Path != Log.parent_path() && ::stat(Path.c_str(), &Mount) == 0 &&
           ::stat(Log.parent_path().c_str(), &Parent) == 0 && Mount.st_dev != Parent.st_dev;
  }
  bool Ran(const std::vector<std::string>& Args) {
    const pid_t Pid = StartProgram(Args, Log);
    if (Pid >= 0 && WaitForProgram(Pid, kProgramBound) == 0) return true;
    Skip = Args[0] + " failed or is not installed (scripts/setup.sh installs it): " + Logged(Log);
    return false;
  }
  static std::string Logged(const fs::path& File) {
    std::string Text;
    return ReadWholeFile(File.string(), Text) ? Text : "";
  }

  fs::path Log;
  std::string Loop;  // the image's loop device (exFAT, ext4, xfs, btrfs)
  pid_t Driver = -1;
};

// Where a name's length is counted: the place's file system, how it counts
// (UTF-16 units, else bytes), whether it takes names beyond ASCII at all
// (FAT through FUSE takes none), and the cause with which it refuses a
// backup name over its limit of 255.
struct TNamePlace {
  const char* Label;
  TFileSystem Kind;
  bool Units;
  bool Unicode;
  int Refusal;
};
constexpr TNamePlace kNamePlaces[] = {
    {"TheTemporaryDirectory", TFileSystem::Own, false, true, ENAMETOOLONG},
    {"Tmpfs", TFileSystem::Tmpfs, false, true, ENAMETOOLONG},
    {"ExFatThroughFuse", TFileSystem::ExFat, true, true, ENAMETOOLONG},
    // The driver finds no file of any name too long, and refuses to make one.
    {"FatThroughFuse", TFileSystem::Fat, true, false, EPERM},
};
void PrintTo(const TNamePlace& Place, std::ostream* Out) { *Out << Place.Label; }

// Saves on a file system of the test's own, mounted in the test's
// directory (the case's Kind) and unmounted before the directory goes.
template <class TPlace>
class OnItsOwnFileSystem : public CommonSave, public ::testing::WithParamInterface<TPlace> {
 protected:
  void SetUp() override {
    CommonSave::SetUp();
    Mount.emplace(Dir, this->GetParam().Kind);
  }
  void TearDown() override {
    Mount.reset();
    CommonSave::TearDown();
  }
  std::optional<TMount> Mount;
};

using NameLimit = OnItsOwnFileSystem<TNamePlace>;

// A text repeated.
std::string Repeated(std::string_view Text, int Times) {
  std::string Out;
  for (int I = 0; I < Times; ++I) Out += Text;
  return Out;
}

// The parts of a test's save number Save, and their bytes.
std::vector<std::string> PartsOfSave(int Save) {
  return {"K9.12\r\n", "NETWORK\r\n", "save " + std::to_string(Save) + "\r\n"};
}
std::string BytesOfSave(int Save) {
  std::string Joined;
  for (const std::string& Part : PartsOfSave(Save)) Joined += Part;
  return Joined;
}

// The UTF-16 units of a UTF-8 name of the Basic Multilingual Plane: one for
// each character.
size_t Utf16Units(std::string_view Name) {
  return static_cast<size_t>(std::count_if(Name.begin(), Name.end(), [](char C) { return (C & 0xC0) != 0x80; }));
}

// A save is refused for its backup name exactly where the file system would
// refuse that name, before any name changes (a file system without hard
// links renames, and FAT through FUSE removes the earlier output of a
// rename to a name too long): over 255 bytes where names are counted in
// bytes, over 255 UTF-16 units on exFAT and FAT, whose names of up to 255
// characters of three bytes each save again and again, each time keeping
// the earlier output as the backup.
TEST_P(NameLimit, AFileSystemRefusesABackupNameOverItsOwnLimitAndTakesEveryOtherOneSaveAfterSave) {
  const TNamePlace& Place = GetParam();
  if (!Mount->Skip.empty()) GTEST_SKIP() << Mount->Skip;
  // Each name's backup name is one character longer.
  const std::string Names[] = {
      Repeated("n", 250) + ".knf", Repeated("n", 251) + ".knf",     Repeated("日", 83) + "ab.knf",
      Repeated("日", 124) + "ab.knf", Repeated("日", 249) + "a.knf", Repeated("日", 250) + "a.knf",
  };
  const auto Length = [&](const std::string& Name) { return Place.Units ? Utf16Units(Name) : Name.size(); };
  for (const std::string& Name : Names) {
    // A name over the limit, or beyond ASCII where none is taken, holds no
    // output here to begin with.
    if (Length(Name) > 255 || (!Place.Unicode && Utf16Units(Name) != Name.size())) continue;
    const std::string Backup = BackupName(Name, ".~knf");
    const bool Fits = Length(Backup) <= 255;
    SCOPED_TRACE(std::to_string(Utf16Units(Name)) + " characters, " + std::to_string(Name.size()) + " bytes");
    const std::string Output = (Mount->Path / Name).string();
    ASSERT_TRUE(SaveComposedFile(Output, ".~knf", PartsOfSave(1), true)) << FileErrorText(LastFileError());
    for (int Save = 2; Save <= (Fits ? 3 : 2); ++Save) {
      SCOPED_TRACE("save " + std::to_string(Save));
      const auto Before = Snapshot(Mount->Path);
      TNameSteps Steps;
      bool Saved;
      {
        TFileFaultsOverride Use(Steps);
        Saved = SaveComposedFile(Output, ".~knf", PartsOfSave(Save), true);
      }
      if (Fits) {
        EXPECT_TRUE(Saved) << FileErrorText(LastFileError());
        const std::map<std::string, std::string> Expected{{Name, BytesOfSave(Save)}, {Backup, BytesOfSave(Save - 1)}};
        EXPECT_EQ(Snapshot(Mount->Path), Expected);
        continue;
      }
      EXPECT_FALSE(Saved);
      EXPECT_EQ(LastFileError(), Place.Refusal) << FileErrorText(LastFileError());
      EXPECT_EQ(Steps.Count, 0) << "a name was linked or renamed";
      EXPECT_EQ(Snapshot(Mount->Path), Before);
    }
    std::error_code NoSuchName;
    fs::remove(Mount->Path / Name, NoSuchName);
    fs::remove(Mount->Path / Backup, NoSuchName);
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, NameLimit, ::testing::ValuesIn(kNamePlaces),
                         [](const ::testing::TestParamInfo<TNamePlace>& Info) { return Info.param.Label; });

// The names of a directory that an inotify watch of it saw change, each
// with its event, in order; Skip says why no watch could be had.
class TNameEvents {
 public:
  explicit TNameEvents(const fs::path& Dir) : Fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (Fd < 0 || ::inotify_add_watch(Fd, Dir.c_str(), IN_ALL_EVENTS) < 0)
      Skip = std::string("no inotify watch can be had here: ") + std::strerror(errno);
  }
  ~TNameEvents() {
    if (Fd >= 0) ::close(Fd);
  }
  TNameEvents(const TNameEvents&) = delete;
  TNameEvents& operator=(const TNameEvents&) = delete;

  // The events since the last call: the system queues each as the step is
  // made.
  std::vector<std::pair<std::string, uint32_t>> Take() {
    std::vector<std::pair<std::string, uint32_t>> Events;
    alignas(inotify_event) char Buffer[1 << 16];
    for (ssize_t Got; (Got = ::read(Fd, Buffer, sizeof Buffer)) > 0;)
      for (ssize_t At = 0; At < Got;) {
        const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
        Events.emplace_back(Event->len > 0 ? Event->name : "", Event->mask);
        At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
      }
    return Events;
  }

  std::string Skip;

 private:
  int Fd;
};

// Where later saves meet what the check of their backup name could change
// in the folder: the place's file system, the outputs saved there, each in
// a folder of its own, another file's name beside each, whether every inode
// but one is taken once the output is there, and how many saves each
// output gets.
struct TBackupCheckPlace {
  const char* Label;
  TFileSystem Kind;
  std::vector<std::string> Outputs;
  std::string Beside;
  bool OneInodeFree;
  int Saves;
};
const TBackupCheckPlace kBackupCheckPlaces[] = {
    {"TheTemporaryDirectory", TFileSystem::Own, {"net.knf"}, "", false, 3},
    // The second save needs the one inode for its new file.
    {"Ext4WithOneInodeFree", TFileSystem::Ext4OfFewInodes, {"net.knf"}, "", true, 2},
    // Beside a name of 255 characters the driver fails the rename of the
    // output to its backup name once that name was made and removed, and
    // removes the output.
    {"FatOfSmallClustersBesideALongName",
     TFileSystem::FatOfSmallClusters,
     {Repeated("n", 230) + ".knf", Repeated("n", 243) + ".knf"},
     Repeated("b", 255),
     false,
     3},
    // A backup name of 256 bytes and 90 UTF-16 units, which the look-up
    // does not refuse: the system is asked by a file made under another name.
    {"ExFatThroughFuse", TFileSystem::ExFat, {Repeated("日", 83) + "ab.knf"}, "", false, 3},
};
void PrintTo(const TBackupCheckPlace& Place, std::ostream* Out) { *Out << Place.Label; }

using BackupNameCheck = OnItsOwnFileSystem<TBackupCheckPlace>;

// The check a save makes of its backup name before its first step leaves
// the folder as it was: a second and third save keep every file, the
// output under its name and the earlier output as the backup, also with
// the one inode free that the new file needs, and on FAT through FUSE,
// whose driver loses the output at its rename to the backup name once that
// name was made and removed beside a long name; a watch of the folder sees
// the backup name neither made nor removed before the earlier output takes
// it.
TEST_P(BackupNameCheck, LaterSavesKeepEveryFileAndTheBackupNameIsNotMadeBeforeTheEarlierOutputTakesIt) {
  const TBackupCheckPlace& Place = GetParam();
  if (!Mount->Skip.empty()) GTEST_SKIP() << Mount->Skip;
  for (size_t Index = 0; Index < Place.Outputs.size(); ++Index) {
    const std::string& Name = Place.Outputs[Index];
    SCOPED_TRACE(std::to_string(Utf16Units(Name)) + " characters");
    const fs::path Folder = Mount->Path / ("folder-" + std::to_string(Index));
    fs::create_directory(Folder);
    TNameEvents Watch(Folder);
    if (!Watch.Skip.empty()) GTEST_SKIP() << Watch.Skip;
    std::map<std::string, std::string> Others;
    if (!Place.Beside.empty()) {
      ASSERT_TRUE(WriteWholeFile((Folder / Place.Beside).string(), "beside"));
      Others[Place.Beside] = "beside";
    }
    const std::string Output = (Folder / Name).string();
    const std::string Backup = BackupName(Name, ".~knf");
    ASSERT_TRUE(SaveComposedFile(Output, ".~knf", PartsOfSave(1), true)) << FileErrorText(LastFileError());
    if (Place.OneInodeFree) {
      // Empty files take every inode left; the last one made goes again.
      std::string Filler;
      for (int I = 0; I < 100 && WriteWholeFile((Folder / ("inode-" + std::to_string(I))).string(), ""); ++I)
        Filler = "inode-" + std::to_string(I);
      ASSERT_EQ(LastFileError(), ENOSPC) << FileErrorText(LastFileError());
      ASSERT_FALSE(Filler.empty());
      fs::remove(Folder / Filler);
      for (const auto& [Made, Held] : Snapshot(Folder))
        if (Made.starts_with("inode-")) Others[Made] = Held;
    }
    for (int Save = 2; Save <= Place.Saves; ++Save) {
      SCOPED_TRACE("save " + std::to_string(Save));
      Watch.Take();
      EXPECT_TRUE(SaveComposedFile(Output, ".~knf", PartsOfSave(Save), true)) << FileErrorText(LastFileError());
      for (const auto& [Seen, Event] : Watch.Take()) {
        if (Seen != Backup) continue;
        if ((Event & IN_MOVED_TO) != 0) break;
        EXPECT_EQ(Event & (IN_CREATE | IN_DELETE), 0u)
            << "the backup name was " << ((Event & IN_CREATE) != 0 ? "made" : "removed")
            << " before the earlier output took it";
      }
      std::map<std::string, std::string> Expected = Others;
      Expected[Name] = BytesOfSave(Save);
      Expected[Backup] = BytesOfSave(Save - 1);
      EXPECT_EQ(Snapshot(Folder), Expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, BackupNameCheck, ::testing::ValuesIn(kBackupCheckPlaces),
                         [](const ::testing::TestParamInfo<TBackupCheckPlace>& Info) { return Info.param.Label; });

// Refuses the opens of every name as long in bytes as Backup, the name of
// the file that asks the system whether it takes the backup name: the open
// of a name of another length is no such file.
class TProbeRefused : public TFileFaults {
 public:
  TProbeRefused(std::string Backup, int Error) : Backup(std::move(Backup)), Error(Error) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step != TFileStep::Open || Name.size() != Backup.size()) return 0;
    Refused.push_back(Name);
    return Error;
  }
  std::string Backup;
  int Error;
  std::vector<std::string> Refused;
};

// Where the system is asked whether it takes a backup name (on exFAT one
// longer in bytes than its names, of fewer UTF-16 units), the file that
// asks for it has a name as long in bytes and in UTF-16 units, never the
// backup name, and its refusal decides only where it says that the name is
// not taken: no space, no inode, no descriptor or no right to write says
// nothing of the name, and the save goes on and keeps its backup.
TEST_F(CommonSave, ASaveTheSystemIsAskedForGoesOnWhereTheAskCannotBeMadeForAnotherCauseThanTheName) {
  const TMount Mount(Dir, TFileSystem::ExFat);
  if (!Mount.Skip.empty()) GTEST_SKIP() << Mount.Skip;
  const std::string Name = Repeated("日", 83) + "ab.knf";
  const std::string Output = (Mount.Path / Name).string();
  const std::string Backup = (Mount.Path / BackupName(Name, ".~knf")).string();
  const struct {
    int Error;
    bool Refuses;
  } Rows[] = {{ENOSPC, false}, {EDQUOT, false}, {EMFILE, false}, {ENFILE, false},
              {EACCES, false}, {ENAMETOOLONG, true}, {EPERM, true}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(FileErrorText(Row.Error));
    ASSERT_TRUE(WriteWholeFile(Output, "earlier output"));
    const auto Before = Snapshot(Mount.Path);
    TProbeRefused Faults(Backup, Row.Error);
    bool Saved;
    {
      TFileFaultsOverride Use(Faults);
      Saved = SaveComposedFile(Output, ".~knf", Parts, true);
    }
    ASSERT_FALSE(Faults.Refused.empty()) << "the system was not asked";
    for (const std::string& Asked : Faults.Refused) {
      EXPECT_NE(Asked, Backup);
      EXPECT_EQ(Utf16Units(Asked), Utf16Units(Backup)) << Asked;
    }
    if (Row.Refuses) {
      EXPECT_FALSE(Saved);
      EXPECT_EQ(LastFileError(), Row.Error) << FileErrorText(LastFileError());
      EXPECT_EQ(Snapshot(Mount.Path), Before);
    } else {
      EXPECT_TRUE(Saved) << FileErrorText(LastFileError());
      const std::map<std::string, std::string> Expected{{Name, "K9.12\r\nNETWORK\r\n\r\n"},
                                                        {BackupName(Name, ".~knf"), "earlier output"}};
      EXPECT_EQ(Snapshot(Mount.Path), Expected);
    }
    std::error_code NoSuchName;
    fs::remove(Backup, NoSuchName);
  }
}

// A directory's or file's append-only and immutable marks (FS_IOC_SETFLAGS,
// as chattr sets them), set for the object's lifetime; Error is 0, or why
// they could not be set.
class TMarkedFile {
 public:
  TMarkedFile(fs::path Name, int Marks) : Name(std::move(Name)) { Error = Set(Marks); }
  ~TMarkedFile() {
    if (Error == 0) Set(0);
  }
  TMarkedFile(const TMarkedFile&) = delete;
  TMarkedFile& operator=(const TMarkedFile&) = delete;
  int Error = 0;

 private:
  int Set(int Marks) {
    const int Fd = ::open(Name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) return errno;
    int Flags = 0;
    int Failed = ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0 ? 0 : errno;
    Flags = (Flags & ~(FS_APPEND_FL | FS_IMMUTABLE_FL)) | Marks;
    if (Failed == 0 && ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) != 0) Failed = errno;
    ::close(Fd);
    return Failed;
  }
  fs::path Name;
};

struct TMarkPlace {
  const char* Label;
  TFileSystem Kind;
};
constexpr TMarkPlace kMarkPlaces[] = {{"TheTemporaryDirectory", TFileSystem::Own}, {"Tmpfs", TFileSystem::Tmpfs}};
void PrintTo(const TMarkPlace& Place, std::ostream* Out) { *Out << Place.Label; }
using MarkedFolder = OnItsOwnFileSystem<TMarkPlace>;

// A folder marked append-only (chattr +a) takes new names but lets none be
// renamed or removed, and an immutable one takes none: no save there can
// finish, and a new file made there could not go again. Each save is
// refused before anything is made, with its cause, the folder named itself
// or reached through a symbolic link; a folder inside a marked one is not
// marked, and saves there are whole.
TEST_P(MarkedFolder, ASaveIntoAnAppendOnlyOrImmutableFolderIsRefusedBeforeAnythingIsMade) {
  if (!Mount->Skip.empty()) GTEST_SKIP() << Mount->Skip;
  const struct {
    const char* Name;
    int Marks;
    bool Earlier, Older;
    const char* Output;  // under the place
  } Rows[] = {
      {"an append-only folder, a first save", FS_APPEND_FL, false, false, "marked/net.knf"},
      {"an append-only folder, an earlier output", FS_APPEND_FL, true, false, "marked/net.knf"},
      {"an append-only folder, an earlier output and its backup", FS_APPEND_FL, true, true, "marked/net.knf"},
      {"an append-only folder reached through a symbolic link", FS_APPEND_FL, true, true, "link/net.knf"},
      {"an immutable folder, an earlier output", FS_IMMUTABLE_FL, true, false, "marked/net.knf"},
      {"a folder inside an append-only one", FS_APPEND_FL, true, true, "marked/inside/net.knf"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    const fs::path Output = Mount->Path / Row.Output;
    fs::remove_all(Mount->Path / "marked");
    fs::remove(Mount->Path / "link");
    fs::create_directories(Mount->Path / "marked" / "inside");
    fs::create_directory_symlink("marked", Mount->Path / "link");
    if (Row.Earlier) {
      ASSERT_TRUE(WriteWholeFile(Output.string(), "earlier output"));
    }
    if (Row.Older) {
      ASSERT_TRUE(WriteWholeFile(BackupName(Output.string(), ".~knf"), "older backup"));
    }
    auto Expected = Snapshot(Mount->Path);
    const TMarkedFile Marked(Mount->Path / "marked", Row.Marks);
    if (Marked.Error != 0) GTEST_SKIP() << "no folder can be marked here (chattr): " << std::strerror(Marked.Error);
    const bool Saved = SaveComposedFile(Output.string(), ".~knf", Parts, false);
    if (Output.parent_path().filename() == "inside") {
      EXPECT_TRUE(Saved) << FileErrorText(LastFileError());
      Expected["marked/inside/net.~knf"] = Expected["marked/inside/net.knf"];
      Expected["marked/inside/net.knf"] = "K9.12\r\nNETWORK\r\n\r\n";
    } else {
      EXPECT_FALSE(Saved);
      EXPECT_EQ(FileErrorText(LastFileError()), "Operation not permitted");
    }
    EXPECT_EQ(Snapshot(Mount->Path), Expected);
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, MarkedFolder, ::testing::ValuesIn(kMarkPlaces),
                         [](const ::testing::TestParamInfo<TMarkPlace>& Info) { return Info.param.Label; });

// Ends the process at the Nth step of a save, counted as TFailNth counts
// them (the case's refusals uncounted), as SIGKILL ends it: a terminal
// closed, a machine shut down.
class TKilledAtStep : public TFailNth {
 public:
  TKilledAtStep(int N, bool NoLinks) : TFailNth(-1, 0, NoLinks), At(N) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (const int Error = TFailNth::Fault(Step, Name); Error != 0 || Uncounted(Step)) return Error;
    if (Steps++ == At) ::kill(::getpid(), SIGKILL);
    return 0;
  }
  int At, Steps = 0;
};

// Where a save without hard links runs: tmpfs, whose links and exchanges of
// names the fault seam refuses as each case has them, and exFAT and FAT
// through FUSE, which have neither.
struct TSavePlace {
  const char* Label;
  TFileSystem Kind;
};
constexpr TSavePlace kSavePlaces[] = {
    {"Tmpfs", TFileSystem::Tmpfs}, {"ExFatThroughFuse", TFileSystem::ExFat}, {"FatThroughFuse", TFileSystem::Fat}};
void PrintTo(const TSavePlace& Place, std::ostream* Out) { *Out << Place.Label; }
using KilledOrRefusedSave = OnItsOwnFileSystem<TSavePlace>;

// A save killed at any step, or whose renames, and removals too, the system
// refuses from any step on, its steps back included (a disk that fails),
// and then the same save run again: after each call every file has a name,
// and the backup name holds nothing while the output name holds nothing,
// so that the save run again, a first save then, takes no file for a stale
// backup. That save leaves its file under the output name and what the
// output name held under the backup name; of the files before it only the
// one under the backup name goes, which it replaces as every save does.
TEST_P(KilledOrRefusedSave, LosesNoFileAndNeitherDoesTheSameSaveRunAgain) {
  if (!Mount->Skip.empty()) GTEST_SKIP() << Mount->Skip;
  const bool Fuse = GetParam().Kind != TFileSystem::Tmpfs;
  const fs::path In = Mount->Path / "d";
  const std::string Mine = "K9.12\r\nNETWORK\r\n\r\n";
  const struct {
    const char* Name;
    bool Kill, RemovesToo;
  } Ends[] = {
      {", killed at step ", true, false},
      {", renames refused from step ", false, false},
      {", renames and removals refused from step ", false, true},
  };
  for (const auto& End : Ends) {
    for (const TCase& C : Cases) {
      // A file system without links or exchanges takes the cases of neither
      // as they are.
      if (!C.Earlier || (Fuse && (!C.NoLinks || C.NoExchange))) continue;
      const std::string Output = (In / C.Output).string();
      const bool OwnBackupName = std::string(C.Output) == "net.~knf";
      for (int N = 0;; ++N) {
        SCOPED_TRACE(std::string(C.Name) + End.Name + std::to_string(N));
        MakeDirectory(C, In);
        const TFileIdentity Held = C.Held() != nullptr ? IdentityOf((In / C.Held()).string()) : TFileIdentity{};
        // The case's refusals, the held name holding the file it held at first.
        const auto Refuse = [&](TFailNth& Faults) {
          RefuseAsTheCaseDoes(C, Faults, In);
          Faults.HeldFile = Held;
        };
        bool Ended = false, Saved = false;
        TSaveLeftovers Leftovers;
        if (End.Kill) {
          const pid_t Child = ::fork();
          ASSERT_GE(Child, 0);
          if (Child == 0) {
            TKilledAtStep Faults(N, C.NoLinks);
            Refuse(Faults);
            TFileFaultsOverride Use(Faults);
            ::_exit(SaveComposedFile(Output, ".~knf", Parts, false) ? 0 : 1);
          }
          int Status = 0;
          ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
          Ended = WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL;
          if (!Ended) {
            EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the save failed";
          }
        } else {
          TRefusedFromStep Faults(N, EIO, C.NoLinks, End.RemovesToo);
          Refuse(Faults);
          TFileFaultsOverride Use(Faults);
          Saved = SaveComposedFile(Output, ".~knf", Parts, false);
          Ended = Faults.Fired;
        }
        if (!Ended) {
          EXPECT_GT(N, 3);
          break;
        }
        const auto After = Snapshot(In);
        ExpectEveryFileUnderAName(C, After);
        const std::string Backup = HeldBy(After, "net.~knf");
        if (!OwnBackupName && HeldBy(After, C.Output).empty() && !Backup.empty()) {
          // But for a second name of the earlier output where a held output
          // gave its name up for a short one, which keeps it.
          EXPECT_TRUE(C.OutputHeld) << "the backup name holds " << Backup << " beside no output";
          EXPECT_TRUE(std::any_of(After.begin(), After.end(), [&](const auto& Entry) {
            return Entry.first.starts_with(".~nv") && Entry.second == Backup;
          })) << "no short name holds what the backup name does";
        }
        if (!End.Kill && !Saved) ExpectTheReportSaysWhere(C, Leftovers, After);

        TFailNth Again(-1, 0, C.NoLinks);
        Refuse(Again);
        {
          TFileFaultsOverride Use(Again);
          ASSERT_TRUE(SaveComposedFile(Output, ".~knf", Parts, false)) << FileErrorText(LastFileError());
        }
        const auto Final = Snapshot(In);
        EXPECT_EQ(HeldBy(Final, C.Output), Mine);
        if (OwnBackupName) continue;
        EXPECT_EQ(HeldBy(Final, "net.~knf"), HeldBy(After, C.Output));
        for (const auto& [Name, Bytes] : After) {
          if (Name == "net.~knf" && !HeldBy(After, C.Output).empty()) continue;
          EXPECT_TRUE(HeldAnywhere(Final, Bytes)) << Name << " held " << Bytes << ", which no name holds now";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, KilledOrRefusedSave, ::testing::ValuesIn(kSavePlaces),
                         [](const ::testing::TestParamInfo<TSavePlace>& Info) { return Info.param.Label; });

// What another program does to the earlier output of a save that cannot
// link it, once it has left the output name for a short name alone, at the
// save's rename of that name onto the backup name: nothing (the file
// system itself loses it there), it removes the short name, or it makes
// the file immutable, so that no name of it can change while the save
// runs, as a program on Windows that holds it without sharing its deletion.
enum class TEarlierOutputAtItsMove : uint8_t { AsTheFileSystemHasIt, Gone, Immutable };

// Acts as the place has it at each rename onto Backup while the earlier
// output, known as Earlier, is under a short name alone; the case's
// refusals of links and exchanges as TFailNth makes them.
class TAtTheEarlierOutputsMove : public TFailNth {
 public:
  TAtTheEarlierOutputsMove(fs::path Dir, std::string Output, std::string Backup, TEarlierOutputAtItsMove What)
      : TFailNth(-1, 0), Dir(std::move(Dir)), Output(std::move(Output)), Backup(std::move(Backup)), What(What) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (const int Error = TFailNth::Fault(Step, Name); Error != 0) return Error;
    if (Step != TFileStep::Rename || Name != Backup || !Earlier.Exists || IdentityOf(Output) == Earlier) return 0;
    for (const auto& Entry : fs::directory_iterator(Dir)) {
      if (!Entry.path().filename().string().starts_with(".~nv") || !(IdentityOf(Entry.path().string()) == Earlier))
        continue;
      ++Acts;
      if (What == TEarlierOutputAtItsMove::Gone) fs::remove(Entry.path());
      if (What == TEarlierOutputAtItsMove::Immutable) Marked.push_back(std::make_unique<TMarkedFile>(Entry.path(), FS_IMMUTABLE_FL));
    }
    return 0;
  }
  fs::path Dir;
  std::string Output, Backup;
  TEarlierOutputAtItsMove What;
  TFileIdentity Earlier;  // the earlier output of the save in hand
  int Acts = 0;
  std::vector<std::unique_ptr<TMarkedFile>> Marked;  // let go of when the object goes
};

// Where the earlier output of a save without links cannot take the backup
// name, and how it is saved there: the case whose directory the first save
// finds and whose refusals every save meets (none: an empty folder, and the
// file system's own refusals, the output under the name Output), and what
// becomes of the earlier output at its move.
struct TLostBackupPlace {
  const char* Label;
  TFileSystem Kind;
  const char* Case;
  std::string Output;
  TEarlierOutputAtItsMove What;
};
const TLostBackupPlace kLostBackupPlaces[] = {
    // The driver refuses the rename of a short name onto a backup name of
    // 235 characters beside an output of 234 from the fifth save on, and
    // loses the file it was to rename.
    {"FatOfSmallClustersThroughFuse", TFileSystem::FatOfSmallClusters, nullptr, Repeated("n", 230) + ".knf",
     TEarlierOutputAtItsMove::AsTheFileSystemHasIt},
    {"EarlierOutputGoneAfterItsExchange", TFileSystem::Own, "no hard links", "", TEarlierOutputAtItsMove::Gone},
    {"EarlierOutputGoneAfterItsRename", TFileSystem::Own, "no hard links, no exchange of names", "",
     TEarlierOutputAtItsMove::Gone},
    {"EarlierOutputHeldAfterItsExchange", TFileSystem::Own, "no hard links", "", TEarlierOutputAtItsMove::Immutable},
    {"EarlierOutputHeldAfterItsRename", TFileSystem::Own, "no hard links, no exchange of names", "",
     TEarlierOutputAtItsMove::Immutable},
};
void PrintTo(const TLostBackupPlace& Place, std::ostream* Out) { *Out << Place.Label; }
using EarlierOutputThatCannotTakeTheBackupName = OnItsOwnFileSystem<TLostBackupPlace>;

// Once a save's new file holds the output name, a failed step takes it off
// that name only where the earlier output is there to take it back: where
// the earlier output is gone from its short name, or held there, the new
// output stays under the output name, after each of eight saves of one
// name. A save that returns true has the earlier output as its backup and
// no short name left; one that returns false keeps every other file under
// a name (but the one the file system or another program took) and says
// where the earlier output and the older backup are where they are not
// under their own names.
TEST_P(EarlierOutputThatCannotTakeTheBackupName, LeavesTheNewOutputUnderTheOutputNameSaveAfterSave) {
  const TLostBackupPlace& Place = GetParam();
  if (!Mount->Skip.empty()) GTEST_SKIP() << Mount->Skip;
  const fs::path In = Mount->Path / "d";
  const TCase* C = Place.Case != nullptr ? &CaseNamed(Place.Case) : nullptr;
  const std::string Name = C != nullptr ? C->Output : Place.Output;
  const std::string Output = (In / Name).string();
  const std::string Backup = BackupName(Name, ".~knf");
  if (C != nullptr)
    MakeDirectory(*C, In);
  else
    fs::create_directory(In);
  for (int Save = 1; Save <= 8; ++Save) {
    SCOPED_TRACE("save " + std::to_string(Save));
    const auto Before = Snapshot(In);
    TAtTheEarlierOutputsMove Faults(In, Output, (In / Backup).string(), Place.What);
    if (C != nullptr) {
      Faults.NoLinks = C->NoLinks;
      RefuseAsTheCaseDoes(*C, Faults, In);
    }
    Faults.Earlier = IdentityOf(Output);
    bool Saved;
    TSaveLeftovers Leftovers;
    {
      TFileFaultsOverride Use(Faults);
      Saved = SaveComposedFile(Output, ".~knf", PartsOfSave(Save), true);
    }
    for (const auto& Marked : Faults.Marked)
      if (Marked->Error != 0) GTEST_SKIP() << "no file can be marked immutable here: " << std::strerror(Marked->Error);
    if (Place.What != TEarlierOutputAtItsMove::AsTheFileSystemHasIt && Faults.Earlier.Exists) {
      EXPECT_EQ(Faults.Acts, 1) << "the earlier output was not met under a short name at its move";
    }
    Faults.Marked.clear();
    const auto After = Snapshot(In);
    EXPECT_EQ(HeldBy(After, Name), BytesOfSave(Save)) << "the new output is not under the output name";
    const std::string Earlier = HeldBy(Before, Name), Older = HeldBy(Before, Backup);
    if (Saved) {
      std::map<std::string, std::string> Expected = Before;
      Expected[Name] = BytesOfSave(Save);
      if (!Earlier.empty()) Expected[Backup] = Earlier;
      EXPECT_EQ(After, Expected);
      continue;
    }
    EXPECT_FALSE(Earlier.empty());
    EXPECT_EQ(HeldBy(After, Backup), "");
    // The older backup keeps a name, and so does the earlier output where
    // only a hold kept it from its move; a name the save gives holds the file
    // it names.
    if (!Older.empty()) {
      EXPECT_TRUE(HeldAnywhere(After, Older)) << "the older backup is lost";
      ASSERT_FALSE(Leftovers.OlderBackup.empty());
      EXPECT_EQ(HeldBy(After, fs::path(Leftovers.OlderBackup).filename().string()), Older);
    }
    if (Place.What == TEarlierOutputAtItsMove::Immutable) {
      EXPECT_TRUE(HeldAnywhere(After, Earlier)) << "the earlier output is lost";
    }
    EXPECT_EQ(Leftovers.EarlierOutput.empty(), !HeldAnywhere(After, Earlier));
    if (!Leftovers.EarlierOutput.empty()) {
      EXPECT_EQ(HeldBy(After, fs::path(Leftovers.EarlierOutput).filename().string()), Earlier);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, EarlierOutputThatCannotTakeTheBackupName, ::testing::ValuesIn(kLostBackupPlaces),
                         [](const ::testing::TestParamInfo<TLostBackupPlace>& Info) { return Info.param.Label; });

// A device is no earlier output and no file to replace (a dry run to /dev
// and "null" must not take the system's null device away): a device node at
// the output name, or at the backup name beside an earlier output, fails the
// save with its cause before anything changes, and stays. A symbolic link to
// one is a link, replaced with no backup as any link that points to no file,
// and a device at the backup name of a first save is not looked at.
TEST_F(CommonSave, ADeviceAtTheOutputOrBackupNameFailsTheSaveAndStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a device node";
  const struct {
    const char* Name;
    const char* Device;  // the name of the node made
    const char* Link;    // a symbolic link to it, or none
    bool Earlier;        // an earlier output at net.knf
    bool Saves;
  } Rows[] = {
      {"a device at the output name", "net.knf", nullptr, false, false},
      {"a device at the backup name beside an earlier output", "net.~knf", nullptr, true, false},
      {"a device at the backup name of a first save", "net.~knf", nullptr, false, true},
      {"a link to a device at the output name", "null", "net.knf", false, true},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    fs::remove_all(Dir);
    fs::create_directory(Dir);
    if (Row.Earlier) Put("net.knf", "earlier output");
    // The numbers of the null device.
    if (::mknod(Path(Row.Device).c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
      GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
    if (Row.Link != nullptr) fs::create_symlink(Row.Device, Dir / Row.Link);
    struct stat Made {};
    ASSERT_EQ(::lstat(Path(Row.Device).c_str(), &Made), 0);
    auto Expected = Snapshot(Dir);
    const bool Saved = SaveComposedFile(Path("net.knf"), ".~knf", Parts, false);
    struct stat After {};
    ASSERT_EQ(::lstat(Path(Row.Device).c_str(), &After), 0);
    EXPECT_TRUE(S_ISCHR(After.st_mode));
    EXPECT_EQ(After.st_ino, Made.st_ino);
    EXPECT_EQ(After.st_rdev, Made.st_rdev);
    if (Row.Saves) {
      EXPECT_TRUE(Saved) << FileErrorText(LastFileError());
      Expected["net.knf"] = "K9.12\r\nNETWORK\r\n\r\n";
    } else {
      EXPECT_FALSE(Saved);
      EXPECT_EQ(LastFileError(), kDeviceName);
      EXPECT_EQ(FileErrorText(LastFileError()), "The output or backup name holds a device, which a save does not replace");
    }
    EXPECT_EQ(Snapshot(Dir), Expected);
  }
}
#endif

#ifndef _WIN32
// A backup of root's that this user may not write in a directory of this
// user's: Linux refuses to link it (fs.protected_hardlinks), but the user
// may replace it, so the save goes on. Run as an unprivileged user in a
// child process when the tests run as root.
TEST_F(CommonSave, ABackupOfAnotherOwnerIsReplacedByAnUnprivilegedUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
  std::string Protected;
  if (!ReadWholeFile("/proc/sys/fs/protected_hardlinks", Protected) || Protected.substr(0, 1) != "1")
    GTEST_SKIP() << "hard links are not protected here";
  constexpr uid_t kNobody = 65534;
  if (!DirReachableBy(kNobody)) GTEST_SKIP() << kUnreachable;
  Put("net.knf", "earlier output");
  Put("net.~knf", "older backup");
  ASSERT_EQ(::chmod(Path("net.~knf").c_str(), 0644), 0);
  ASSERT_EQ(::chown(Path("net.knf").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(Dir.c_str(), kNobody, kNobody), 0);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    // The link the save would make is refused here: the case under test.
    if (::link(Path("net.~knf").c_str(), Path("probe").c_str()) == 0 || errno != EPERM) ::_exit(4);
    ::_exit(SaveComposedFile(Path("net.knf"), ".~knf", Parts, true) ? 0 : 1);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  ASSERT_EQ(WEXITSTATUS(Status), 0);
  const auto After = Snapshot(Dir);
  EXPECT_EQ(After.size(), 2u);
  EXPECT_EQ(After.at("net.knf"), "K9.12\r\nNETWORK\r\n\r\n");
  EXPECT_EQ(After.at("net.~knf"), "earlier output");
}

// A first save whose stale backup may not be removed (another owner's file
// in a directory with the sticky bit) fails with that cause and leaves the
// directory as it was, rather than report success beside a backup it
// promised to remove.
TEST_F(CommonSave, AStaleBackupThatCannotBeRemovedFailsTheFirstSaveWithItsCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
  constexpr uid_t kNobody = 65534;
  if (!DirReachableBy(kNobody)) GTEST_SKIP() << kUnreachable;
  Put("net.~knf", "stale backup");
  ASSERT_EQ(::chmod(Dir.c_str(), 01777), 0);
  const auto Before = Snapshot(Dir);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    if (SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) ::_exit(0);
    ::_exit(LastFileError() == EPERM ? 1 : 2);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 1) << "0: saved, 2: another cause";
  EXPECT_EQ(Snapshot(Dir), Before);
}
#endif

#ifndef _WIN32
// At the save's first link, which it makes holding the lock, forks a child
// that lives on until it is killed, sends the child's number to Report and
// ends the process there, as a kill would: the child keeps the lock.
class TForkAndEndAtLink : public TFileFaults {
 public:
  explicit TForkAndEndAtLink(int Report) : Report(Report) {}
  int Fault(TFileStep Step, const std::string&) override {
    if (Step != TFileStep::Link) return 0;
    const pid_t Child = ::fork();
    if (Child == 0)
      for (;;) ::pause();
    (void)!::write(Report, &Child, sizeof Child);
    ::_exit(0);
  }
  int Report;
};

// A host forks a child while its save holds the lock and is killed there;
// the child lives on and shares the lock. A later save waits its bounded
// time for the lock and then saves without it; once the child has ended, the
// lock is free at once.
TEST_F(CommonSave, ALockLeftToAForkedChildHoldsLaterSavesForTheBoundOnly) {
  using Clock = std::chrono::steady_clock;
  const auto Bound = std::chrono::milliseconds(TDirectoryLock::kWaitMilliseconds);
  const std::vector<std::string> Other{"K9.11\r\n", "NETWORK\r\n", "\r\n"};
  Put("net.knf", "earlier output");
  Put("net.~knf", "older backup");
  // The child, orphaned when the host ends, is this process's to wait for.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int Report[2];
  ASSERT_EQ(::pipe(Report), 0);
  const pid_t Host = ::fork();
  ASSERT_GE(Host, 0);
  if (Host == 0) {
    ::close(Report[0]);
    TForkAndEndAtLink Faults(Report[1]);
    TFileFaultsOverride Use(Faults);
    SaveComposedFile(Path("net.knf"), ".~knf", Parts, false);
    ::_exit(1);
  }
  ::close(Report[1]);
  pid_t Child = -1;
  const bool Told = ::read(Report[0], &Child, sizeof Child) == static_cast<ssize_t>(sizeof Child);
  ::close(Report[0]);
  int Status = 0;
  ASSERT_EQ(::waitpid(Host, &Status, 0), Host);
  ASSERT_TRUE(Told);
  ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);

  auto Start = Clock::now();
  EXPECT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Other, false));
  const auto Held = Clock::now() - Start;
  EXPECT_GE(Held, Bound);
  EXPECT_LT(Held, Bound + std::chrono::seconds(5));
  // The killed host's new file stays under its short name.
  auto After = Snapshot(Dir);
  EXPECT_EQ(After.size(), 3u);
  EXPECT_EQ(After["net.knf"], "K9.11\r\nNETWORK\r\n\r\n");
  EXPECT_EQ(After["net.~knf"], "earlier output");

  ::kill(Child, SIGKILL);
  EXPECT_EQ(::waitpid(Child, &Status, 0), Child);
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  Start = Clock::now();
  EXPECT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false));
  EXPECT_LT(Clock::now() - Start, Bound / 2);
  After = Snapshot(Dir);
  EXPECT_EQ(After["net.knf"], "K9.12\r\nNETWORK\r\n\r\n");
  EXPECT_EQ(After["net.~knf"], "K9.11\r\nNETWORK\r\n\r\n");
}
#endif

// Numbers the names of files 0, 1, 2 ..., as a process would that draws no
// random numbers.
class TCountedNames : public testing::TFixedSeam {
 public:
  uint32_t NameNumber() override { return Next++; }
  uint32_t Next = 0;
};

// Names that killed saves of earlier processes of this one's number left
// (in a container every process may be process 1) are met by chance only,
// and a name met is drawn again: the save succeeds and leaves them.
TEST_F(CommonSave, TemporaryNamesLeftByKilledSavesOfThisProcessNumberAreDrawnAround) {
  Put("net.knf", "earlier output");
  for (int N = 0; N < 200; ++N) Put(".~nv" + std::to_string(ProcessNumber()) + "-" + std::to_string(N) + ".tmp", "left");
  auto Expected = Snapshot(Dir);
  Expected["net.knf"] = "K9.12\r\nNETWORK\r\n\r\n";
  Expected["net.~knf"] = "earlier output";
  ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) << FileErrorText(LastFileError());
  EXPECT_EQ(Snapshot(Dir), Expected);
  // Drawn in order, the first 200 names are all taken.
  TCountedNames Counted;
  TSeamOverride Use(Counted);
  Expected["net.~knf"] = "K9.12\r\nNETWORK\r\n\r\n";
  ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) << FileErrorText(LastFileError());
  EXPECT_EQ(Snapshot(Dir), Expected);
  EXPECT_GT(Counted.Next, 200u);
}

#ifndef _WIN32
// A private output stays private: the new file gets the earlier output's
// permission bits and group before it takes the output's name (the backup,
// the earlier output itself, keeps them). Where this user may not give the
// new file that group (run as nobody when the tests run as root), the user's
// own group gets no more than everyone else had. While it is written, from
// its first byte, the new file is its owner's alone and no more open than
// the earlier output: no other user can open it before it is whole.
//
// The widest permission bits the new file has at any of its writes.
class TModesAtWrites : public TFileFaults {
 public:
  int Fault(TFileStep Step, const std::string& Name) override {
    struct stat St {};
    if (Step == TFileStep::Write && ::stat(Name.c_str(), &St) == 0) {
      Widest |= St.st_mode & 07777;
      ++Writes;
    }
    return 0;
  }
  mode_t Widest = 0;
  int Writes = 0;
};

TEST_F(CommonSave, TheNewOutputKeepsThePermissionsAndGroupOfTheEarlierOne) {
  // A group of this user's other than its own, where there is one (root may
  // give any).
  gid_t Group = ::getegid();
  if (::geteuid() == 0) {
    Group = 4242;
  } else {
    gid_t Groups[64];
    const int Count = ::getgroups(64, Groups);
    for (int I = 0; I < Count; ++I)
      if (Groups[I] != ::getegid()) Group = Groups[I];
  }
  constexpr uid_t kNobody = 65534;
  const bool Reachable = ::geteuid() == 0 && DirReachableBy(kNobody);
  const struct {
    mode_t Mode;
    bool OtherGroup;  // the earlier output's group is Group
    bool AsNobody;    // saved by nobody, who is not in Group
    mode_t Expected;
  } Rows[] = {
      {0600, false, false, 0600}, {0640, true, false, 0640}, {0664, false, false, 0664}, {0664, true, false, 0664},
      {0640, true, true, 0600},   {0664, true, true, 0644},  {0600, true, true, 0600},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::to_string(Row.Mode) + (Row.OtherGroup ? ", another group" : "") + (Row.AsNobody ? ", by nobody" : ""));
    if ((Row.OtherGroup && Group == ::getegid()) || (Row.AsNobody && !Reachable)) continue;
    fs::remove_all(Dir);
    fs::create_directory(Dir);
    Put("net.knf", "earlier output");
    ASSERT_EQ(::chmod(Path("net.knf").c_str(), Row.Mode), 0);
    if (Row.OtherGroup) {
      ASSERT_EQ(::chown(Path("net.knf").c_str(), static_cast<uid_t>(-1), Group), 0);
    }
    struct stat Earlier {};
    ASSERT_EQ(::stat(Path("net.knf").c_str(), &Earlier), 0);
    bool Saved = false;
    gid_t SaverGroup = ::getegid();
    TModesAtWrites Modes;
    const mode_t WhileWritten = Row.Mode & 0600;
    const auto WrittenPrivately = [&] { return Modes.Writes > 0 && (Modes.Widest & ~WhileWritten) == 0; };
    TFileFaultsOverride Use(Modes);
    if (Row.AsNobody) {
      ASSERT_EQ(::chown(Dir.c_str(), kNobody, kNobody), 0);
      SaverGroup = kNobody;
      const int Code = testing::ExitCodeAsUser(kNobody, {}, [&] {
        if (!SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) return 1;
        return WrittenPrivately() ? 0 : 4;
      });
      EXPECT_NE(Code, 4) << "the new file was more open while it was written";
      Saved = Code == 0 || Code == 4;
    } else {
      Saved = SaveComposedFile(Path("net.knf"), ".~knf", Parts, false);
      EXPECT_TRUE(WrittenPrivately()) << std::oct << Modes.Widest << " while written, the earlier output " << Row.Mode;
    }
    ASSERT_TRUE(Saved);
    struct stat Output {}, Backup {};
    ASSERT_EQ(::stat(Path("net.knf").c_str(), &Output), 0);
    ASSERT_EQ(::stat(Path("net.~knf").c_str(), &Backup), 0);
    EXPECT_EQ(Output.st_mode & 07777, Row.Expected);
    EXPECT_EQ(Output.st_gid, Row.AsNobody ? SaverGroup : Earlier.st_gid);
    EXPECT_EQ(Backup.st_ino, Earlier.st_ino);
    EXPECT_EQ(Backup.st_mode & 07777, Row.Mode);
  }
  if (::geteuid() == 0 && !Reachable) GTEST_SKIP() << "the saves by nobody: " << kUnreachable;
}

// Asked at every step: where the save finds the directory's lock held (the
// second time it asks about the lock, right before it waits), the directory
// changes, and the test lets the lock go; the modes at the new file's writes
// are noted as well.
class TChangeWhileTheSaveWaits : public TModesAtWrites {
 public:
  TChangeWhileTheSaveWaits(int HeldLock, std::function<void()> Change) : HeldLock(HeldLock), Change(std::move(Change)) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step == TFileStep::Lock && ++LockAsks == 2) {
      Change();
      ::flock(HeldLock, LOCK_UN);
    }
    return TModesAtWrites::Fault(Step, Name);
  }
  int HeldLock;
  std::function<void()> Change;
  int LockAsks = 0;
};

// What the system gives a file made in a directory: its permission bits,
// group and access ACL (empty without one).
struct TAccess {
  mode_t Mode = 0;
  gid_t Group = 0;
  std::string Acl;
  bool operator==(const TAccess&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const TAccess& A) {
  return Out << std::oct << A.Mode << std::dec << ", group " << A.Group << ", ACL of " << A.Acl.size() << " bytes";
}
TAccess AccessOf(const fs::path& File) {
  struct stat St {};
  if (::stat(File.c_str(), &St) != 0) return {};
  char Acl[256];
  const ssize_t Length = ::getxattr(File.c_str(), "system.posix_acl_access", Acl, sizeof Acl);
  return {St.st_mode & 07777, St.st_gid, Length > 0 ? std::string(Acl, static_cast<size_t>(Length)) : ""};
}

// A POSIX ACL as the system keeps it (system.posix_acl_*): its version, then
// tag, permissions and id of each entry, little-endian, in the tags' order.
struct TAclEntry {
  TAclEntry(uint16_t Tag, uint16_t Perm, uint32_t Id = static_cast<uint32_t>(ACL_UNDEFINED_ID))
      : Tag(Tag), Perm(Perm), Id(Id) {}
  uint16_t Tag, Perm;
  uint32_t Id;
};
std::string AclBytes(std::initializer_list<TAclEntry> Entries) {
  std::string Bytes;
  const auto Put = [&](uint32_t Value, int Size) {
    for (int I = 0; I < Size; ++I) Bytes += static_cast<char>((Value >> (8 * I)) & 0xFF);
  };
  Put(POSIX_ACL_XATTR_VERSION, 4);
  for (const TAclEntry& E : Entries) {
    Put(E.Tag, 2);
    Put(E.Perm, 2);
    Put(E.Id, 4);
  }
  return Bytes;
}

// A first save has no earlier output to follow: its file gets what the
// system gives a file the saving thread makes in that directory (the
// thread's umask, the directory's default ACL and setgid group), from its
// first byte, the same as open(2) gives a file made there. So does a save
// whose earlier output goes while it waits for its turn: its file, made
// private for that output, gets it then. A second save then keeps that
// access, through the new file's private start.
class FirstSave : public CommonSave {
 protected:
  struct TPlace {
    const char* Name;
    mode_t ThreadUmask = 0;    // a umask of the saving thread's own (unshare(CLONE_FS)), or none
    std::string DefaultAcl{};  // the directory's default ACL, or none
    bool Setgid = false;       // the directory passes its group on
    bool OutputGoes = false;   // the first save's earlier output is removed while it waits for the lock
  };

  // Saves twice into a fresh directory of the place, on a thread of its own,
  // and compares each output with a file made there by open(2).
  void SaveTwiceIn(const TPlace& Place) {
    SCOPED_TRACE(Place.Name);
    const fs::path In = Dir / "place";
    fs::remove_all(In);
    fs::create_directory(In);
    if (Place.Setgid) {
      ASSERT_EQ(::chown(In.c_str(), static_cast<uid_t>(-1), OtherGroup()), 0);
      ASSERT_EQ(::chmod(In.c_str(), 02777), 0);
    }
    if (!Place.DefaultAcl.empty()) {
      ASSERT_EQ(::setxattr(In.c_str(), "system.posix_acl_default", Place.DefaultAcl.data(), Place.DefaultAcl.size(), 0), 0)
          << std::strerror(errno);
    }
    std::thread([&] {
      SCOPED_TRACE(Place.Name);
      if (Place.ThreadUmask != 0) {
        ASSERT_EQ(::unshare(CLONE_FS), 0) << std::strerror(errno);
        ::umask(Place.ThreadUmask);
      }
      const int Probe = ::open((In / "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      ASSERT_GE(Probe, 0) << std::strerror(errno);
      ::close(Probe);
      const TAccess System = AccessOf(In / "probe");
      for (const bool First : {true, false}) {
        SCOPED_TRACE(First ? "first save" : "second save");
        const bool Goes = First && Place.OutputGoes;
        int Lock = -1;
        if (Goes) {
          ASSERT_TRUE(WriteWholeFile((In / "net.knf").string(), "earlier output"));
          Lock = ::open(In.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          ASSERT_GE(Lock, 0) << std::strerror(errno);
          ASSERT_EQ(::flock(Lock, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
        }
        TChangeWhileTheSaveWaits Modes(Lock, [&] { fs::remove(In / "net.knf"); });
        bool Saved;
        {
          TFileFaultsOverride Use(Modes);
          Saved = SaveComposedFile((In / "net.knf").string(), ".~knf", Parts, false);
        }
        if (Lock >= 0) ::close(Lock);
        ASSERT_TRUE(Saved) << FileErrorText(LastFileError());
        EXPECT_EQ(Modes.LockAsks >= 2, Goes) << "the save waited for the lock, or did not";
        EXPECT_EQ(AccessOf(In / "net.knf"), System);
        EXPECT_GT(Modes.Writes, 0);
        EXPECT_EQ(Modes.Widest & ~System.Mode, 0u) << std::oct << Modes.Widest << " while written";
      }
      EXPECT_EQ(AccessOf(In / "net.~knf"), System);
      std::vector<std::string> Names;
      for (const auto& Entry : Snapshot(In)) Names.push_back(Entry.first);
      EXPECT_EQ(Names, (std::vector<std::string>{"net.knf", "net.~knf", "probe"}));
    }).join();
  }

  // A group other than this user's own that the directory may be given: any
  // for root, else one of the user's other groups (its own where it has none).
  static gid_t OtherGroup() {
    if (::geteuid() == 0) return 4242;
    gid_t Groups[64];
    const int Count = ::getgroups(64, Groups);
    for (int I = 0; I < Count; ++I)
      if (Groups[I] != ::getegid()) return Groups[I];
    return ::getegid();
  }

  void SetUp() override {
    CommonSave::SetUp();
    Was = ::umask(022);
  }
  void TearDown() override {
    ::umask(Was);
    CommonSave::TearDown();
  }
  mode_t Was = 0;
};

TEST_F(FirstSave, GetsWhatTheThreadsUmaskAndTheDirectoryGiveANewFile) {
  const TPlace Places[] = {
      {.Name = "umask 022"},
      {.Name = "a thread of umask 077", .ThreadUmask = 077},
      {.Name = "a thread of umask 027", .ThreadUmask = 027},
      {.Name = "a setgid directory", .Setgid = true},
      {.Name = "a setgid directory, a thread of umask 077", .ThreadUmask = 077, .Setgid = true},
  };
  for (const TPlace& Place : Places)
    SaveTwiceIn(Place);
}

TEST_F(FirstSave, GetsWhatTheDirectorysDefaultAclGivesANewFile) {
  const std::string Probe = AclBytes({{ACL_USER_OBJ, ACL_READ | ACL_WRITE | ACL_EXECUTE}, {ACL_GROUP_OBJ, 0}, {ACL_OTHER, 0}});
  if (::setxattr(Dir.c_str(), "system.posix_acl_default", Probe.data(), Probe.size(), 0) != 0)
    GTEST_SKIP() << "the file system here keeps no ACLs: " << std::strerror(errno);
  ::removexattr(Dir.c_str(), "system.posix_acl_default");
  constexpr uint16_t RW = ACL_READ | ACL_WRITE;
  const TPlace Places[] = {
      {.Name = "group and others nothing", .DefaultAcl = AclBytes({{ACL_USER_OBJ, RW}, {ACL_GROUP_OBJ, 0}, {ACL_OTHER, 0}})},
      {.Name = "a named user reads and writes, others nothing",
       .DefaultAcl = AclBytes({{ACL_USER_OBJ, RW}, {ACL_USER, RW, 65534}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, RW}, {ACL_OTHER, 0}})},
      {.Name = "the group reads", .DefaultAcl = AclBytes({{ACL_USER_OBJ, RW}, {ACL_GROUP_OBJ, ACL_READ}, {ACL_OTHER, 0}})},
      {.Name = "the group reads, a thread of umask 077", .ThreadUmask = 077,
       .DefaultAcl = AclBytes({{ACL_USER_OBJ, RW}, {ACL_GROUP_OBJ, ACL_READ}, {ACL_OTHER, 0}})},
  };
  for (const TPlace& Place : Places) SaveTwiceIn(Place);
}

// A save whose earlier output is removed while it waits for the directory's
// lock is a first save in its turn: its file, made private for that output,
// gets what open(2) gives a new file there.
TEST_F(FirstSave, WhoseOutputGoesWhileItWaitsGetsWhatTheDirectoryGivesANewFile) {
  const TPlace Places[] = {
      {.Name = "umask 022", .OutputGoes = true},
      {.Name = "a thread of umask 027", .ThreadUmask = 027, .OutputGoes = true},
  };
  for (const TPlace& Place : Places) SaveTwiceIn(Place);
  constexpr uint16_t RW = ACL_READ | ACL_WRITE;
  // User 2001 reads a new file, the group and anyone else nothing.
  const std::string NamedReads =
      AclBytes({{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2001}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, 0}});
  if (::setxattr(Dir.c_str(), "system.posix_acl_default", NamedReads.data(), NamedReads.size(), 0) != 0)
    GTEST_SKIP() << "the default ACL: the file system here keeps no ACLs: " << std::strerror(errno);
  ::removexattr(Dir.c_str(), "system.posix_acl_default");
  SaveTwiceIn({.Name = "a default ACL that lets user 2001 read", .DefaultAcl = NamedReads, .OutputGoes = true});
}

// A second save in a shared project folder gives the new output exactly the
// earlier output's access as the system records it: its access ACL where
// it has one (mask and named entries included), none where it has none,
// whatever default ACL the folder gives new files. Where the earlier ACL or
// group cannot be given, the new output opens to no one the earlier output
// did not. Each user concerned tries to open both files for reading and for
// writing; the saver is an ordinary user, its file private while written.
class SecondSave : public CommonSave {
 protected:
  static constexpr uid_t kSaver = 2000, kProjectGroup = 3000;
  static constexpr uint16_t RW = ACL_READ | ACL_WRITE;

  // Every test acts as the users of a shared folder, in child processes.
  void SetUp() override {
    CommonSave::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "acting as the users of a shared folder needs root";
    if (!DirReachableBy(kSaver)) GTEST_SKIP() << "user 2000 can reach no temporary directory to act in";
  }
  struct TUser {
    const char* Name;
    uid_t Uid;
    std::vector<gid_t> Groups;
  };
  inline static const TUser kUsers[] = {
      {"the saver", kSaver, {kProjectGroup}},
      {"user 2001, whom the folder's default ACL names", 2001, {}},
      {"user 2002, whom the earlier output's ACL allows", 2002, {}},
      {"a member of the project's group", 2003, {kProjectGroup}},
      {"anyone else", 2004, {}},
      {"user 2005, whom the earlier output's ACL denies", 2005, {}},
  };

  // Whether each user can open File for reading (1) and for writing (2);
  // with Follow through a symbolic link, else the name itself.
  static std::vector<int> WhoOpens(const fs::path& File, std::span<const TUser> Users = kUsers, bool Follow = false) {
    std::vector<int> Opens;
    for (const TUser& User : Users) {
      Opens.push_back(testing::ExitCodeAsUser(User.Uid, User.Groups, [&] {
        int Can = 0;
        for (const auto& [Flags, Bit] : {std::pair{O_RDONLY, 1}, std::pair{O_WRONLY, 2}}) {
          const int Fd = ::open(File.c_str(), Flags | O_NONBLOCK | O_CLOEXEC | (Follow ? 0 : O_NOFOLLOW));
          if (Fd >= 0) Can |= Bit;
          if (Fd >= 0) ::close(Fd);
        }
        return Can;
      }));
    }
    return Opens;
  }
  static std::string Described(const std::vector<int>& Opens, std::span<const TUser> Users = kUsers) {
    std::string Text;
    for (size_t I = 0; I < Opens.size(); ++I)
      Text += std::string(I ? "; " : "") + Users[I].Name + ": " + (Opens[I] & 1 ? "r" : "-") + (Opens[I] & 2 ? "w" : "-");
    return Text;
  }
  // Each user opens After's file in no way it could not open Before's.
  static void ExpectNoOneGains(const std::vector<int>& Before, const std::vector<int>& After,
                               std::span<const TUser> Users = kUsers) {
    for (size_t I = 0; I < After.size(); ++I)
      EXPECT_EQ(After[I] & ~Before[I], 0) << Users[I].Name << " gained access:\n before: " << Described(Before, Users)
                                           << "\n after:  " << Described(After, Users);
  }

  // The folder emptied of the output and its backup, the saver's.
  void Clear() {
    ::removexattr(Dir.c_str(), "system.posix_acl_default");
    for (const char* Name : {"net.knf", "net.~knf"}) fs::remove(Dir / Name);
    ASSERT_EQ(::chown(Dir.c_str(), kSaver, kSaver), 0);
  }
  // The earlier output: Owner's of Group, with the permission bits Mode,
  // or the access ACL Acl.
  void PutEarlier(uid_t Owner, gid_t Group, mode_t Mode, const std::string* Acl = nullptr) {
    Put("net.knf", "earlier output");
    ASSERT_EQ(::chown(Path("net.knf").c_str(), Owner, Group), 0);
    ASSERT_EQ(::chmod(Path("net.knf").c_str(), Mode), 0);
    if (Acl != nullptr) {
      ASSERT_EQ(::setxattr(Path("net.knf").c_str(), "system.posix_acl_access", Acl->data(), Acl->size(), 0), 0);
    }
  }
  // Whether the file system here keeps ACLs.
  bool KeepsAcls() {
    const std::string Probe = AclBytes({{ACL_USER_OBJ, RW}, {ACL_GROUP_OBJ, 0}, {ACL_OTHER, 0}});
    if (::setxattr(Dir.c_str(), "system.posix_acl_default", Probe.data(), Probe.size(), 0) != 0) return false;
    ::removexattr(Dir.c_str(), "system.posix_acl_default");
    return true;
  }

  // The modes at the new file's writes, and a refusal of its ACL.
  class TFaults : public TModesAtWrites {
   public:
    int Fault(TFileStep Step, const std::string& Name) override {
      if (Step == TFileStep::Access) return AclError;
      return TModesAtWrites::Fault(Step, Name);
    }
    int AclError = 0;
  };
};

TEST_F(SecondSave, GivesTheNewOutputTheEarlierOutputsAccessItsAclIncluded) {
  if (!KeepsAcls()) GTEST_SKIP() << "the file system here keeps no ACLs: " << std::strerror(errno);
  // New files the folder gives user 2001 reading and writing, the group reading.
  const std::string FolderAcl =
      AclBytes({{ACL_USER_OBJ, RW}, {ACL_USER, RW, 2001}, {ACL_GROUP_OBJ, ACL_READ}, {ACL_MASK, RW}, {ACL_OTHER, 0}});
  // User 2002 reads and writes, user 2005 nothing, the group nothing, anyone reads: mode 0664.
  const std::string OwnAcl = AclBytes({{ACL_USER_OBJ, RW},
                                       {ACL_USER, RW, 2002},
                                       {ACL_USER, 0, 2005},
                                       {ACL_GROUP_OBJ, 0},
                                       {ACL_MASK, RW},
                                       {ACL_OTHER, ACL_READ}});
  // The group nothing, user 2005 and anyone else reading: mode 0644.
  const std::string GroupKeptOut = AclBytes(
      {{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2005}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, ACL_READ}});
  const struct {
    const char* Name;
    mode_t Mode;                       // the earlier output's permission bits (with its own ACL, as it shows them)
    const std::string* Acl = nullptr;  // the earlier output's own ACL
    bool FolderAcl = false;            // the folder has FolderAcl as its default ACL
    bool InGroup = true;               // the saver is in the earlier output's group and may give it
    int AclRefused = 0;                // setting the ACL on the new file fails so
  } Rows[] = {
      {"a folder with a default ACL, an earlier output of 0640 without", 0640, nullptr, true},
      {"a folder with a default ACL, an earlier output of 0600 without", 0600, nullptr, true},
      {"an earlier output with an ACL of its own", 0664, &OwnAcl},
      {"a folder with a default ACL, an earlier output with an ACL of its own", 0664, &OwnAcl, true},
      {"no ACL anywhere", 0640},
      // The earlier output's access cannot all be given: no one gains.
      {"an earlier output with an ACL of its own, a saver outside its group", 0664, &OwnAcl, false, false},
      {"a folder with a default ACL, an earlier output of 0640 without, a saver outside its group", 0640, nullptr, true,
       false},
      // Its group may not read it, everyone else may: the group's members
      // count among everyone else on a file of the saver's group.
      {"an earlier output of 0604, a saver outside its group", 0604, nullptr, false, false},
      {"an earlier output whose ACL keeps its group out and lets anyone else read, a saver outside its group", 0644,
       &GroupKeptOut, false, false},
      {"an earlier output with an ACL of its own, refused on the new file", 0664, &OwnAcl, false, true, EIO},
      {"a folder with a default ACL, an earlier output with an ACL of its own, refused on the new file", 0664, &OwnAcl,
       true, true, ENOSPC},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Clear();
    PutEarlier(kSaver, kProjectGroup, Row.Mode, Row.Acl);
    if (Row.FolderAcl) {
      ASSERT_EQ(::setxattr(Dir.c_str(), "system.posix_acl_default", FolderAcl.data(), FolderAcl.size(), 0), 0);
    }
    const TAccess Earlier = AccessOf(Dir / "net.knf");
    ASSERT_EQ(Earlier.Mode, Row.Mode);
    ASSERT_EQ(Earlier.Acl.empty(), Row.Acl == nullptr);
    const std::vector<int> Before = WhoOpens(Dir / "net.knf");

    TFaults Faults;
    Faults.AclError = Row.AclRefused;
    TFileFaultsOverride Use(Faults);
    const std::vector<gid_t> SaverGroups = Row.InGroup ? std::vector<gid_t>{kProjectGroup} : std::vector<gid_t>{};
    const int Saved = testing::ExitCodeAsUser(kSaver, SaverGroups, [&] {
      if (!SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) return 1;
      return Faults.Writes > 0 && (Faults.Widest & ~(Row.Mode & 0600)) == 0 ? 0 : 4;
    });
    ASSERT_NE(Saved, 1) << "the save failed";
    ASSERT_NE(Saved, 100) << "no saver";
    EXPECT_EQ(Saved, 0) << "the new file was more open while it was written";

    const std::vector<int> After = WhoOpens(Dir / "net.knf");
    EXPECT_EQ(AccessOf(Dir / "net.~knf"), Earlier) << "the backup, the earlier output, keeps its access";
    if (Row.InGroup && Row.AclRefused == 0) {
      EXPECT_EQ(Described(After), Described(Before));
      EXPECT_EQ(AccessOf(Dir / "net.knf"), Earlier);
    } else {
      ExpectNoOneGains(Before, After);
      EXPECT_NE(After[0], 0) << "the saver keeps its own file";
    }
  }
}

// The access a save gives is that of the file that becomes the backup as it
// is in the save's turn: an earlier output whose access its owner changes
// while the save waits for the directory's lock, or one that appears then
// beside a first save, is followed, and the new output opens to exactly the
// users the backup opens to.
TEST_F(SecondSave, TakesTheAccessOfTheBackupAsItIsInTheSavesTurn) {
  if (!KeepsAcls()) GTEST_SKIP() << "the file system here keeps no ACLs: " << std::strerror(errno);
  // User 2001 reads, the group and anyone else nothing.
  const std::string NamedReads =
      AclBytes({{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2001}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, 0}});
  const std::string Output = Path("net.knf");
  const struct {
    const char* Name;
    bool Earlier;
    mode_t Mode;
    const std::string* Acl;
    std::function<void()> Change;  // by the saver, the earlier output's owner
  } Rows[] = {
      {"an earlier output user 2001 may read, made private", true, 0640, &NamedReads,
       [&] {
         ::removexattr(Output.c_str(), "system.posix_acl_access");
         ::chmod(Output.c_str(), 0600);
       }},
      {"a private earlier output opened to its group", true, 0600, nullptr, [&] { ::chmod(Output.c_str(), 0640); }},
      {"a private output that appears beside a first save", false, 0, nullptr,
       [&] {
         const int Fd = ::open(Output.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
         if (Fd >= 0) (void)!::write(Fd, "earlier output", 14);
         if (Fd >= 0) ::close(Fd);
       }},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Clear();
    if (Row.Earlier) PutEarlier(kSaver, kProjectGroup, Row.Mode, Row.Acl);
    const int Lock = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(Lock, 0) << std::strerror(errno);
    ASSERT_EQ(::flock(Lock, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
    TChangeWhileTheSaveWaits Faults(Lock, Row.Change);
    int Saved = 0;
    {
      TFileFaultsOverride Use(Faults);
      Saved = testing::ExitCodeAsUser(kSaver, {kProjectGroup}, [&] {
        if (!SaveComposedFile(Output, ".~knf", Parts, false)) return 1;
        return Faults.LockAsks >= 2 ? 0 : 3;
      });
    }
    ::close(Lock);
    ASSERT_EQ(Saved, 0) << "1: the save failed, 3: it did not wait for the lock";
    ASSERT_EQ(Snapshot(Dir)["net.~knf"], "earlier output");
    EXPECT_EQ(AccessOf(Dir / "net.knf"), AccessOf(Dir / "net.~knf"));
    EXPECT_EQ(Described(WhoOpens(Dir / "net.knf")), Described(WhoOpens(Dir / "net.~knf")));
  }
}

// Exchanges two names at a step of a save, as another user who may rename
// files in the folder does (renameat2 with RENAME_EXCHANGE): the name the
// new file's access is read through with Other at the ask FirstAsk of that
// read (counted from 0) and back at the next, or, with AtMove, the output
// name with Other right before the save first moves a name (with no
// backup, the output's file: by an exchange with the new file, or a
// rename). With NoLinks every link fails as on a file system without hard
// links, with NoExchange every exchange of the save's as on one that has no
// such step.
class TExchangeAtStep : public TFileFaults {
 public:
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step == TFileStep::Link && NoLinks) return EPERM;
    if (Step == TFileStep::Exchange && NoExchange) return EINVAL;
    const bool Now = AtMove ? (Step == TFileStep::Rename || Step == TFileStep::Exchange) && Exchanges == 0
                            : Step == TFileStep::ReadAccess && Asks++ >= FirstAsk && Exchanges < 2;
    if (Now && ::renameat2(AT_FDCWD, (AtMove ? Output : Name).c_str(), AT_FDCWD, Other.c_str(), RENAME_EXCHANGE) == 0)
      ++Exchanges;
    return 0;
  }
  std::string Output, Other;
  bool NoLinks = false, NoExchange = false, AtMove = false;
  int FirstAsk = 0;
  int Asks = 0, Exchanges = 0;
};

// The access a save gives is read through one descriptor of the very file
// that becomes the backup. Where another user who may rename in the folder
// exchanges the name read with a file that anyone may read and back, while
// the access is read, or (without hard links) exchanges the output with it
// right before the save moves the output's file off its name, the new
// output opens to exactly the users the backup opens to, and every file
// keeps a name: the file moved is found to be another than the one read,
// and the save starts again from the output as it is then.
TEST_F(SecondSave, ReadsTheAccessThroughTheVeryFileThatBecomesTheBackup) {
  if (!KeepsAcls()) GTEST_SKIP() << "the file system here keeps no ACLs: " << std::strerror(errno);
  // User 2005 and anyone else read, the group nothing.
  const std::string AnyoneReads = AclBytes(
      {{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2005}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, ACL_READ}});
  const std::string New = "K9.12\r\nNETWORK\r\n\r\n";
  const struct {
    const char* Name;
    bool NoLinks, NoExchange, AtMove;
    uid_t OtherOwner;  // of x.knf, the file the output's name is exchanged with
  } Rows[] = {
      {"by links, the output exchanged and back while its access is read", false, false, false, 2001},
      {"without links, the name read exchanged and back while the access is read", true, false, false, 2001},
      // x.knf becomes the backup: a file of the saver's, whose access it may give.
      {"without links, the output exchanged right before the save exchanges it with the new file", true, false, true,
       kSaver},
      {"without links or an exchange, the output exchanged right before the save renames it", true, true, true, kSaver},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Clear();
    PutEarlier(kSaver, kProjectGroup, 0600);
    Put("x.knf", "another file");
    ASSERT_EQ(::chown(Path("x.knf").c_str(), Row.OtherOwner, kProjectGroup), 0);
    ASSERT_EQ(::setxattr(Path("x.knf").c_str(), "system.posix_acl_access", AnyoneReads.data(), AnyoneReads.size(), 0), 0);
    TExchangeAtStep Faults;
    Faults.Output = Path("net.knf");
    Faults.Other = Path("x.knf");
    Faults.NoLinks = Row.NoLinks;
    Faults.NoExchange = Row.NoExchange;
    Faults.AtMove = Row.AtMove;
    const int Saved = testing::ExitCodeAsUser(kSaver, {kProjectGroup}, [&] {
      const TFileFaultsOverride Use(Faults);
      if (!SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) return 1;
      return Faults.Exchanges == (Row.AtMove ? 1 : 2) ? 0 : 3;
    });
    ASSERT_EQ(Saved, 0) << "1: the save failed, 3: the names were not exchanged as planned";
    const std::map<std::string, std::string> Expected =
        Row.AtMove ? std::map<std::string, std::string>{{"net.knf", New}, {"net.~knf", "another file"}, {"x.knf", "earlier output"}}
                   : std::map<std::string, std::string>{{"net.knf", New}, {"net.~knf", "earlier output"}, {"x.knf", "another file"}};
    EXPECT_EQ(Snapshot(Dir), Expected);
    struct stat Output {}, Backup {};
    ASSERT_EQ(::lstat(Path("net.knf").c_str(), &Output), 0);
    ASSERT_EQ(::lstat(Path("net.~knf").c_str(), &Backup), 0);
    EXPECT_EQ(Output.st_uid, Backup.st_uid);
    EXPECT_EQ(AccessOf(Dir / "net.knf"), AccessOf(Dir / "net.~knf"));
    EXPECT_EQ(Described(WhoOpens(Dir / "net.knf")), Described(WhoOpens(Dir / "net.~knf")));
  }
}

// Runs Body as ExitCodeAsUser does, in a child that has a mount namespace
// of its own in which an empty file system covers /proc, as in a container
// or a chroot without it: 101 where the kernel gives it none.
template <class FBody>
int ExitCodeWithoutProc(uid_t Uid, const std::vector<gid_t>& Groups, FBody&& Body) {
  const pid_t Child = ::fork();
  if (Child < 0) return -1;
  if (Child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
      ::_exit(101);
    const int Code = testing::ExitCodeAsUser(Uid, Groups, Body);
    ::_exit(Code < 0 ? 102 : Code);
  }
  int Status = 0;
  return ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Where the save cannot reach the earlier output through /proc (a container
// or a chroot without it), or has no descriptor left to hold it by, its ACL
// is read through the output's name. Another user who may rename in the
// folder exchanges the output with a file that anyone may read, and back,
// right around that read: on every file system, xfs among them, which keeps
// a file's change time on an exchange of names, the save sees it and reads
// the access again, and the new output opens to exactly the users the
// backup, the earlier output, opens to. Where no one interferes, the read
// through the name gives the earlier output's whole access, its ACL
// included, though the save's own link changed the file and its folder just
// before. On a file system that stamps whole seconds a change within the
// second of the last one (that link) leaves the change times as they were:
// there the save cannot tell, and the new output gets the earlier output's
// owner's bits alone, unless the second passes while the save waits; in no
// case does it open to another user.
TEST_F(SecondSave, ReadsTheAccessThroughTheNameOfTheVeryFileThatBecomesTheBackup) {
  const bool HidesProc = ExitCodeWithoutProc(0, {}, [] { return 0; }) == 0;
  // The earlier output: user 2002 reads, the group and anyone else nothing.
  const std::string NamedReads =
      AclBytes({{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2002}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, 0}});
  // x.knf: user 2005 and anyone else read.
  const std::string AnyoneReads = AclBytes(
      {{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2005}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, ACL_READ}});
  const struct {
    const char* Name;
    TFileSystem Kind;
    bool Fine;  // it stamps changes finer than the save's wait for its clock (ext4, xfs, btrfs, tmpfs)
  } Places[] = {
      {"the temporary directory", TFileSystem::Own, true},
      {"ext4 of whole seconds", TFileSystem::Ext4Seconds, false},
      {"xfs", TFileSystem::Xfs, true},
      {"btrfs", TFileSystem::Btrfs, true},
      {"tmpfs", TFileSystem::Tmpfs, true},
  };
  const struct {
    const char* Name;
    bool NoProc;    // /proc is covered, else no descriptor is left once the new file is made
    bool Exchange;  // x.knf takes the output's name right before the read, and gives it back right after
  } Rows[] = {
      {"no /proc, the output exchanged and back around the read", true, true},
      {"no /proc, no one interferes", true, false},
      {"no descriptor left, the output exchanged and back around the read", false, true},
      {"no descriptor left, no one interferes", false, false},
  };
  std::string LeftOut;
  if (!HidesProc) LeftOut += "the kernel gives this test no mount namespace to cover /proc in; ";
  const fs::path Base = Dir;
  for (const auto& Place : Places) {
    SCOPED_TRACE(Place.Name);
    TMount Mount(Base, Place.Kind);
    if (!Mount.Skip.empty()) {
      LeftOut += std::string(Place.Name) + ": " + Mount.Skip + "; ";
      continue;
    }
    // The folder of the saves, in the place, for this place's rows.
    struct TBack {
      fs::path& Dir;
      const fs::path Base;
      ~TBack() { Dir = Base; }
    } Back{Dir, Base};
    Dir = Mount.Path / "folder";
    fs::create_directory(Dir);
    if (!KeepsAcls()) {
      LeftOut += std::string(Place.Name) + " keeps no ACLs: " + std::strerror(errno) + "; ";
      continue;
    }
    for (const auto& Row : Rows) {
      SCOPED_TRACE(Row.Name);
      if (Row.NoProc && !HidesProc) continue;
      Clear();
      PutEarlier(kSaver, kProjectGroup, 0640, &NamedReads);
      // An older backup: the backup name is looked up, not made, before the steps.
      Put("net.~knf", "older backup");
      ASSERT_EQ(::chown(Path("net.~knf").c_str(), kSaver, kProjectGroup), 0);
      Put("x.knf", "another file");
      ASSERT_EQ(::chown(Path("x.knf").c_str(), 2001, kProjectGroup), 0);
      ASSERT_EQ(::setxattr(Path("x.knf").c_str(), "system.posix_acl_access", AnyoneReads.data(), AnyoneReads.size(), 0),
                0);
      const TAccess Earlier = AccessOf(Dir / "net.knf");
      const std::vector<int> EarlierOpens = WhoOpens(Dir / "net.knf");
      // The earlier output's link, right before its access is read, tells
      // whether the save could reach /proc or open a descriptor.
      struct TExchangeAroundTheNameRead : TExchangeAtStep {
        int Fault(TFileStep Step, const std::string& Name) override {
          if (Step == TFileStep::Link && Name == Output) {
            Unreached = ::access("/proc/thread-self/fd", F_OK) != 0;
            const int Spare = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
            NoDescriptor = Spare < 0 && errno == EMFILE;
            if (Spare >= 0) ::close(Spare);
          }
          return TExchangeAtStep::Fault(Step, Name);
        }
        bool Unreached = false, NoDescriptor = false;
      } Faults;
      Faults.Output = Path("net.knf");
      Faults.Other = Path("x.knf");
      // The read through the name comes after the read through /proc that
      // fails, or first where there is no descriptor to read through.
      Faults.FirstAsk = !Row.Exchange ? INT_MAX : Row.NoProc ? 2 : 0;
      const auto Save = [&] {
        if (!Row.NoProc) {
          // Room for the new file and the directory's lock alone, as
          // prlimit --nofile=5 leaves a save beside the standard descriptors.
          const int Lowest = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
          if (Lowest < 0) return 4;
          ::close(Lowest);
          struct rlimit Limit {};
          if (::getrlimit(RLIMIT_NOFILE, &Limit) != 0) return 4;
          Limit.rlim_cur = static_cast<rlim_t>(Lowest) + 2;
          if (::setrlimit(RLIMIT_NOFILE, &Limit) != 0) return 4;
        }
        const TFileFaultsOverride Use(Faults);
        if (!SaveComposedFile(Path("net.knf"), ".~knf", Parts, false)) return 1;
        if (Row.NoProc ? !Faults.Unreached : !Faults.NoDescriptor) return 2;
        // Where the file system's stamps are too coarse to tell, the save
        // may read nothing through the name, and no exchange comes.
        const bool AsPlanned = Faults.Exchanges == (Row.Exchange ? 2 : 0) || (!Place.Fine && Faults.Exchanges == 0);
        return AsPlanned ? 0 : 3;
      };
      const int Saved = Row.NoProc ? ExitCodeWithoutProc(kSaver, {kProjectGroup}, Save)
                                   : testing::ExitCodeAsUser(kSaver, {kProjectGroup}, Save);
      ASSERT_EQ(Saved, 0) << "1: the save failed, 2: it reached /proc or had a descriptor left, 3: the names were not "
                             "exchanged as planned, 4: the limit was not set";
      const std::map<std::string, std::string> Expected{
          {"net.knf", "K9.12\r\nNETWORK\r\n\r\n"}, {"net.~knf", "earlier output"}, {"x.knf", "another file"}};
      EXPECT_EQ(Snapshot(Dir), Expected);
      EXPECT_EQ(AccessOf(Dir / "net.~knf"), Earlier) << "the backup, the earlier output, keeps its access";
      const TAccess Given = AccessOf(Dir / "net.knf");
      if (Place.Fine) {
        EXPECT_EQ(Given, Earlier);
        EXPECT_EQ(Described(WhoOpens(Dir / "net.knf")), Described(EarlierOpens));
      } else {
        const TAccess OwnersAlone{Earlier.Mode & 0700, Earlier.Group, ""};
        EXPECT_TRUE(Given == Earlier || Given == OwnersAlone) << Given;
        ExpectNoOneGains(EarlierOpens, WhoOpens(Dir / "net.knf"));
      }
    }
  }
  if (!LeftOut.empty()) GTEST_SKIP() << "left out: " << LeftOut;
}

// At every step of a save (with the case's refusals, as TFailNth makes
// them) a reader opens the output name, as another program might at any
// moment, and notes each step at which it finds no complete file there:
// nothing, or bytes that are neither the earlier output nor the new file.
class TReadsTheOutputAtEveryStep : public TFailNth {
 public:
  TReadsTheOutputAtEveryStep(std::string Output, std::vector<std::string> Complete)
      : TFailNth(-1, 0), Output(std::move(Output)), Complete(std::move(Complete)) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    std::string Held;
    const int Fd = ::open(Output.c_str(), O_RDONLY | O_CLOEXEC);
    const int Refused = errno;
    char Buffer[256];
    for (ssize_t Got; Fd >= 0 && (Got = ::read(Fd, Buffer, sizeof Buffer)) > 0;)
      Held.append(Buffer, static_cast<size_t>(Got));
    if (Fd >= 0) ::close(Fd);
    if (std::find(Complete.begin(), Complete.end(), Held) == Complete.end())
      Missed += "TFileStep " + std::to_string(static_cast<int>(Step)) + " on " + fs::path(Name).filename().string() +
                ": " + (Fd < 0 ? std::string(std::strerror(Refused)) : "'" + Held + "'") + "; ";
    return TFailNth::Fault(Step, Name);
  }
  std::string Output;
  std::vector<std::string> Complete;
  std::string Missed;
};

// User 2000 saves over user 2001's output in a group folder (2775), which
// the system keeps it from linking (fs.protected_hardlinks), or where the
// fault seam refuses links: where the file system can exchange two names in
// one step (tmpfs, as ext4, xfs and btrfs), a reader of the output name
// finds the earlier output or the new file there at every step of the
// save, and an older backup beside it changes nothing of that. Where it
// cannot (as on exFAT, FAT and Windows), or a sandbox refuses the call
// (EPERM), the output name holds nothing at one step alone, the rename of
// the new file onto it, and the save is made all the same.
TEST_F(SecondSave, ReadersOfTheOutputFindACompleteFileThroughoutWhereNamesCanBeExchanged) {
  constexpr uid_t kOther = 2001;
  const std::string Mine = "K9.12\r\nNETWORK\r\n\r\n";
  const TMount Mount(Dir, TFileSystem::Tmpfs);
  if (!Mount.Skip.empty()) GTEST_SKIP() << Mount.Skip;
  std::string Protected;
  const bool LinksProtected =
      ReadWholeFile("/proc/sys/fs/protected_hardlinks", Protected) && Protected.starts_with("1");
  const fs::path Shared = Mount.Path / "shared";
  const std::string Output = (Shared / "net.knf").string();
  const struct {
    const char* Name;
    bool AsOther;     // the saver is user 2000, the files user 2001's; else root saves its own
    bool NoLinks;     // the fault seam refuses every link
    int NoExchange;   // and every exchange of names, with this cause (0: none refused)
  } Rows[] = {
      {"user 2000 over user 2001's output, which the system keeps it from linking", true, false, 0},
      {"the fault seam refusing links", false, true, 0},
      {"the fault seam refusing links and exchanges", false, true, EINVAL},
      {"the fault seam refusing links, and exchanges as a sandbox refuses the call", false, true, EPERM},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    if (Row.AsOther && !LinksProtected) continue;
    fs::remove_all(Shared);
    fs::create_directory(Shared);
    ASSERT_EQ(::chown(Shared.c_str(), 0, kProjectGroup), 0);
    ASSERT_EQ(::chmod(Shared.c_str(), 02775), 0);
    for (const auto& [Name, Bytes] : {std::pair{"net.knf", "earlier output"}, std::pair{"net.~knf", "older backup"}}) {
      const std::string File = (Shared / Name).string();
      ASSERT_TRUE(WriteWholeFile(File, Bytes));
      ASSERT_EQ(::chown(File.c_str(), Row.AsOther ? kOther : 0, kProjectGroup), 0);
      ASSERT_EQ(::chmod(File.c_str(), 0644), 0);
    }
    TReadsTheOutputAtEveryStep Faults(Output, {"earlier output", Mine});
    Faults.NoLinks = Row.NoLinks;
    Faults.NoExchange = Row.NoExchange != 0;
    Faults.ExchangeError = Row.NoExchange;
    int Pipe[2];
    ASSERT_EQ(::pipe2(Pipe, O_CLOEXEC), 0);
    const auto Save = [&] {
      int Code = 0;
      {
        const TFileFaultsOverride Use(Faults);
        Code = SaveComposedFile(Output, ".~knf", Parts, false) ? 0 : 1;
      }
      (void)!::write(Pipe[1], Faults.Missed.data(), Faults.Missed.size());
      return Code;
    };
    const int Saved = Row.AsOther ? testing::ExitCodeAsUser(kSaver, {kProjectGroup}, Save) : Save();
    ::close(Pipe[1]);
    std::string Missed;
    char Buffer[4096];
    for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
      Missed.append(Buffer, static_cast<size_t>(Got));
    ::close(Pipe[0]);
    ASSERT_EQ(Saved, 0) << "1: the save failed, 100: no saver";
    const std::string Gap = "TFileStep " + std::to_string(static_cast<int>(TFileStep::Rename)) +
                            " on net.knf: " + std::strerror(ENOENT) + "; ";
    EXPECT_EQ(Missed, Row.NoExchange != 0 ? Gap : "");
    const std::map<std::string, std::string> Expected{{"net.knf", Mine}, {"net.~knf", "earlier output"}};
    EXPECT_EQ(Snapshot(Shared), Expected);
  }
  if (!LinksProtected) GTEST_SKIP() << "the save over another user's output: hard links are not protected here";
}

// A host that holds a POSIX record lock on its earlier output (fcntl) keeps
// it through the save: the access is read through a path-only descriptor,
// whose close releases no lock, and the backup is the very file the lock is
// on. Another process still finds the lock on the backup afterwards, with
// hard links and without, with an ACL to read and without one.
TEST_F(SecondSave, AHostsRecordLockOnTheEarlierOutputStaysThroughTheSave) {
  const std::string NamedReads = AclBytes(
      {{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2001}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, 0}});
  const bool Acls = KeepsAcls();
  for (const bool NoLinks : {false, true}) {
    for (const bool WithAcl : {false, true}) {
      SCOPED_TRACE(std::string(NoLinks ? "without hard links" : "by links") + (WithAcl ? ", an ACL" : ""));
      if (WithAcl && !Acls) continue;
      Clear();
      PutEarlier(::geteuid(), ::getegid(), 0640, WithAcl ? &NamedReads : nullptr);
      const int Held = ::open(Path("net.knf").c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(Held, 0) << std::strerror(errno);
      struct flock Lock {};
      Lock.l_type = F_WRLCK;
      Lock.l_whence = SEEK_SET;
      ASSERT_EQ(::fcntl(Held, F_SETLK, &Lock), 0) << std::strerror(errno);
      TFailNth Faults(-1, 0, NoLinks);
      bool Saved;
      {
        TFileFaultsOverride Use(Faults);
        Saved = SaveComposedFile(Path("net.knf"), ".~knf", Parts, false);
      }
      EXPECT_TRUE(Saved) << FileErrorText(LastFileError());
      const int Seen = testing::ExitCodeAsUser(0, {}, [&] {
        const int Fd = ::open(Path("net.~knf").c_str(), O_RDONLY | O_CLOEXEC);
        struct flock Asked {};
        Asked.l_type = F_WRLCK;
        Asked.l_whence = SEEK_SET;
        return Fd >= 0 && ::fcntl(Fd, F_GETLK, &Asked) == 0 && Asked.l_type == F_WRLCK ? 0 : 1;
      });
      EXPECT_EQ(Seen, 0) << "the host's record lock on its earlier output is gone";
      ::close(Held);
    }
  }
}

// An output name that is a symbolic link to a file in a directory no one
// else may enter: who could open that file depended on the directories on
// the link's way, which the new output, a regular file in the shared
// folder, does not have. It opens to no one but its owner, whatever the file
// behind the link allows; the link becomes the backup, and that file stays
// as it was. That owner is the link's, the owner of the name that becomes
// the backup: root's save over a user's link to another user's file leaves
// the new output the link's owner's, with what the file behind the link
// allows its own owner.
TEST_F(SecondSave, GivesAFileReachedThroughALinkItsOwnersAccessAlone) {
  const bool Acls = KeepsAcls();
  const std::string OthersWrite = AclBytes(
      {{ACL_USER_OBJ, RW}, {ACL_USER, RW, 2002}, {ACL_GROUP_OBJ, ACL_READ}, {ACL_MASK, RW}, {ACL_OTHER, ACL_READ}});
  const struct {
    const char* Name;
    mode_t Mode;
    const std::string* Acl;
    uid_t Behind = kSaver;  // the owner of the file behind the link and of its folder; the link is the saver's
    bool ByRoot = false;    // root saves, else the saver
  } Rows[] = {
      {"a file of 0644", 0644, nullptr},
      {"a file whose ACL lets user 2002 write and anyone read", 0664, &OthersWrite},
      {"root over a link to user 2001's file of 0600", 0600, nullptr, 2001, true},
      {"root over a link to user 2001's file of 0444", 0444, nullptr, 2001, true},
  };
  const fs::path Private = Dir / "private";
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    if (Row.Acl != nullptr && !Acls) continue;
    Clear();
    fs::remove_all(Private);
    ASSERT_TRUE(fs::create_directory(Private));
    ASSERT_EQ(::chown(Private.c_str(), Row.Behind, Row.Behind), 0);
    ASSERT_EQ(::chmod(Private.c_str(), 0700), 0);
    const std::string Behind = (Private / "net.knf").string();
    ASSERT_TRUE(WriteWholeFile(Behind, "earlier output"));
    ASSERT_EQ(::chown(Behind.c_str(), Row.Behind, kProjectGroup), 0);
    ASSERT_EQ(::chmod(Behind.c_str(), Row.Mode), 0);
    if (Row.Acl != nullptr) {
      ASSERT_EQ(::setxattr(Behind.c_str(), "system.posix_acl_access", Row.Acl->data(), Row.Acl->size(), 0), 0);
    }
    fs::create_symlink("private/net.knf", Dir / "net.knf");
    ASSERT_EQ(::lchown(Path("net.knf").c_str(), kSaver, kSaver), 0);
    const TAccess BehindBefore = AccessOf(Behind);
    const std::vector<int> Before = WhoOpens(Dir / "net.knf", kUsers, true);

    const auto Save = [&] { return SaveComposedFile(Path("net.knf"), ".~knf", Parts, false) ? 0 : 1; };
    ASSERT_EQ(Row.ByRoot ? Save() : testing::ExitCodeAsUser(kSaver, {kProjectGroup}, Save), 0);
    EXPECT_EQ(fs::symlink_status(Dir / "net.knf").type(), fs::file_type::regular);
    EXPECT_EQ(fs::symlink_status(Dir / "net.~knf").type(), fs::file_type::symlink);
    struct stat Output {}, Link {}, BehindAfter {};
    ASSERT_EQ(::lstat(Path("net.knf").c_str(), &Output), 0);
    ASSERT_EQ(::lstat(Path("net.~knf").c_str(), &Link), 0);
    EXPECT_EQ(Output.st_uid, Link.st_uid);
    EXPECT_EQ(Output.st_gid, Link.st_gid);
    const std::vector<int> After = WhoOpens(Dir / "net.knf");
    if (Row.Behind == kSaver) ExpectNoOneGains(Before, After);
    std::vector<int> OwnerAlone(After.size(), 0);
    OwnerAlone[0] = (Row.Mode & 0400 ? 1 : 0) | (Row.Mode & 0200 ? 2 : 0);
    EXPECT_EQ(Described(After), Described(OwnerAlone));
    EXPECT_EQ(AccessOf(Dir / "net.knf").Mode, Row.Mode & 0700);
    EXPECT_EQ(AccessOf(Behind), BehindBefore);
    ASSERT_EQ(::lstat(Behind.c_str(), &BehindAfter), 0);
    EXPECT_EQ(BehindAfter.st_uid, Row.Behind);
    std::string Bytes;
    ASSERT_TRUE(ReadWholeFile(Behind, Bytes));
    EXPECT_EQ(Bytes, "earlier output");
  }
}

// The owner is part of a file's access: root's save over a user's output (a
// migration run over users' files) leaves the new output that user's, with
// the earlier output's group and access, before it takes the output's name.
// A user who may not give the file another owner keeps it, and the earlier
// owner keeps what the file allows its group: a saver whom the earlier
// output's ACL let write takes the owner's place, and the owner, a member
// of the file's group, reads it still.
TEST_F(SecondSave, KeepsTheEarlierOwnerWhereTheSaverMayGiveIt) {
  const bool Acls = KeepsAcls();
  static const TUser Users[] = {
      {"user 2000", kSaver, {kProjectGroup}},
      {"user 2001, of the project's group", 2001, {kProjectGroup}},
      {"anyone else", 2004, {}},
  };
  // User 2000 reads and writes, the group reads: mode 0660.
  const std::string SaverWrites =
      AclBytes({{ACL_USER_OBJ, RW}, {ACL_USER, RW, kSaver}, {ACL_GROUP_OBJ, ACL_READ}, {ACL_MASK, RW}, {ACL_OTHER, 0}});
  const struct {
    const char* Name;
    uid_t Owner;
    gid_t Group;
    mode_t Mode;
    const std::string* Acl;
    uid_t Saver;  // 0: root
    uid_t NewOwner;
    std::vector<int> Opens;  // the new output's, by Users
  } Rows[] = {
      {"root over user 2000's private output", kSaver, kSaver, 0600, nullptr, 0, kSaver, {3, 0, 0}},
      {"root over user 2000's output, its group reading", kSaver, kProjectGroup, 0640, nullptr, 0, kSaver, {3, 1, 0}},
      {"root over user 2001's output with an ACL", 2001, kProjectGroup, 0660, &SaverWrites, 0, 2001, {3, 3, 0}},
      {"user 2000, whom the ACL lets write, over user 2001's output", 2001, kProjectGroup, 0660, &SaverWrites, kSaver,
       kSaver, {3, 1, 0}},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    if (Row.Acl != nullptr && !Acls) continue;
    Clear();
    PutEarlier(Row.Owner, Row.Group, Row.Mode, Row.Acl);
    const TAccess Earlier = AccessOf(Dir / "net.knf");
    const auto Save = [&] { return SaveComposedFile(Path("net.knf"), ".~knf", Parts, false) ? 0 : 1; };
    ASSERT_EQ(Row.Saver == 0 ? Save() : testing::ExitCodeAsUser(Row.Saver, {kProjectGroup}, Save), 0);
    struct stat New {};
    ASSERT_EQ(::lstat(Path("net.knf").c_str(), &New), 0);
    EXPECT_EQ(New.st_uid, Row.NewOwner);
    EXPECT_EQ(AccessOf(Dir / "net.knf"), Earlier);
    EXPECT_EQ(Described(WhoOpens(Dir / "net.knf", Users), Users), Described(Row.Opens, Users));
  }
}

// A process that may give files away but not act as any file's owner (root
// in a service's sandbox without CAP_FOWNER) saves over a user's output:
// the owner is given last, once the group and then the ACL or the
// permission bits, which only the file's owner may set, are given while the
// file is still the saver's. The new output is the user's with the earlier
// output's whole access.
TEST_F(SecondSave, GivesTheOwnerLastWhereTheSaverMayGiveFilesAwayButNotActAsTheirOwner) {
  const bool Acls = KeepsAcls();
  // User 2001 reads, the group reads, anyone else nothing: mode 0640.
  const std::string NamedReads = AclBytes(
      {{ACL_USER_OBJ, RW}, {ACL_USER, ACL_READ, 2001}, {ACL_GROUP_OBJ, ACL_READ}, {ACL_MASK, ACL_READ}, {ACL_OTHER, 0}});
  const struct {
    const char* Name;
    mode_t Mode;
    const std::string* Acl;
  } Rows[] = {
      {"an earlier output whose ACL lets user 2001 and the group read", 0640, &NamedReads},
      {"an earlier output of 0640", 0640, nullptr},
      {"an earlier output of 0644", 0644, nullptr},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    if (Row.Acl != nullptr && !Acls) continue;
    Clear();
    PutEarlier(kSaver, kProjectGroup, Row.Mode, Row.Acl);
    const TAccess Earlier = AccessOf(Dir / "net.knf");
    const std::string Opens = Described(WhoOpens(Dir / "net.knf"));
    const int Saved = testing::ExitCodeAsUser(0, {}, [&] {
      __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
      __user_cap_data_struct Caps[_LINUX_CAPABILITY_U32S_3] = {};
      if (::prctl(PR_CAPBSET_DROP, CAP_FOWNER) != 0 || ::syscall(SYS_capget, &Header, Caps) != 0) return 2;
      const uint32_t Fowner = 1u << (CAP_FOWNER % 32);
      __user_cap_data_struct& Part = Caps[CAP_FOWNER / 32];
      Part.effective &= ~Fowner;
      Part.permitted &= ~Fowner;
      Part.inheritable &= ~Fowner;
      if (::syscall(SYS_capset, &Header, Caps) != 0) return 2;
      // The user's file may no longer have its mode set by this process.
      if (::chmod(Path("net.knf").c_str(), Row.Mode) == 0 || errno != EPERM) return 3;
      return SaveComposedFile(Path("net.knf"), ".~knf", Parts, false) ? 0 : 1;
    });
    ASSERT_EQ(Saved, 0) << "1: the save failed, 2: CAP_FOWNER could not be dropped, 3: it was kept";
    struct stat Output {};
    ASSERT_EQ(::lstat(Path("net.knf").c_str(), &Output), 0);
    EXPECT_EQ(Output.st_uid, kSaver);
    EXPECT_EQ(AccessOf(Dir / "net.knf"), Earlier);
    EXPECT_EQ(AccessOf(Dir / "net.~knf"), Earlier);
    EXPECT_EQ(Described(WhoOpens(Dir / "net.knf")), Opens);
  }
}

// Who owns each name, its bytes and how many names its file has: all that
// a save in a shared folder may change.
std::map<std::string, std::string> NamesOwnersAndLinks(const fs::path& Dir) {
  std::map<std::string, std::string> Out = DirectorySnapshot(Dir);
  for (auto& [Name, Bytes] : Out) {
    struct stat St {};
    if (::lstat((Dir / Name).c_str(), &St) == 0)
      Bytes += " (user " + std::to_string(St.st_uid) + ", " + std::to_string(St.st_nlink) + " links)";
  }
  return Out;
}

// Saves Output, counting the steps that change a name, as the body of a
// child process of the saver's: 0 where it saved, 1 where it was refused
// with EPERM before any name changed, 2 where it failed for another cause,
// 3 where it was refused after a name changed.
int SaveRefusedBeforeAnyStep(const std::string& Output, const std::vector<std::string>& Parts) {
  TNameSteps Steps;
  const TFileFaultsOverride Use(Steps);
  if (SaveComposedFile(Output, ".~knf", Parts, false)) return 0;
  if (LastFileError() != EPERM) return 2;
  return Steps.Count == 0 ? 1 : 3;
}

// What a save of net.knf in Dir left, by the code SaveRefusedBeforeAnyStep
// gave: refused, every name, owner, link and byte as Before; else whole,
// the new output and the earlier one its backup, Others names beside them.
void ExpectRefusedOrWhole(const fs::path& Dir, int Saved, bool Saves, const std::map<std::string, std::string>& Before,
                          size_t Others = 0) {
  if (!Saves) {
    EXPECT_EQ(Saved, 1) << "0: saved, 2: another cause, 3: refused after a name changed";
    EXPECT_EQ(NamesOwnersAndLinks(Dir), Before);
    return;
  }
  EXPECT_EQ(Saved, 0);
  auto After = DirectorySnapshot(Dir);
  EXPECT_EQ(After.size(), 2 + Others);
  EXPECT_EQ(After["net.knf"], "K9.12\r\nNETWORK\r\n\r\n");
  EXPECT_EQ(After["net.~knf"], "earlier output");
}

// In a folder with the sticky bit (a shared drop folder) a user may not
// rename or remove another user's file, even one it may write: a save that
// would have to (the output's name, or its backup's) is refused before its
// first step, with every name, owner, link and byte as before. Where the
// system lets it (the files are the saver's, or the folder is), the save is
// whole.
TEST_F(SecondSave, ASaveTheSystemWouldRefuseInAStickyFolderChangesNothing) {
  constexpr uid_t kOther = 2006;
  const struct {
    const char* Name;
    uid_t Output, Backup;  // the owners of the earlier output and of the backup (0: none)
    uid_t Folder;          // the folder's owner
    bool Saves;
  } Rows[] = {
      {"the output another user's", kOther, 0, 0, false},
      {"the output another user's, the backup the saver's", kOther, kSaver, 0, false},
      {"the backup another user's", kSaver, kOther, 0, false},
      {"the output and the backup another user's", kOther, kOther, 0, false},
      {"the output and the backup the saver's", kSaver, kSaver, 0, true},
      {"the output and the backup another user's, the folder the saver's", kOther, kOther, kSaver, true},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Clear();
    ASSERT_EQ(::chown(Dir.c_str(), Row.Folder, Row.Folder), 0);
    ASSERT_EQ(::chmod(Dir.c_str(), 01777), 0);
    // Files anyone may read and write, which the saver may link.
    const auto Make = [&](const char* Name, const char* Bytes, uid_t Owner) {
      Put(Name, Bytes);
      ASSERT_EQ(::chown(Path(Name).c_str(), Owner, Owner), 0);
      ASSERT_EQ(::chmod(Path(Name).c_str(), 0666), 0);
    };
    Make("net.knf", "earlier output", Row.Output);
    if (Row.Backup != 0) Make("net.~knf", "older backup", Row.Backup);
    const auto Before = NamesOwnersAndLinks(Dir);
    const int Saved =
        testing::ExitCodeAsUser(kSaver, {}, [&] { return SaveRefusedBeforeAnyStep(Path("net.knf"), Parts); });
    ExpectRefusedOrWhole(Dir, Saved, Row.Saves, Before);
  }
}

// A user, with its group of the same number, that a user namespace maps:
// its id inside the namespace and on the host.
struct TMappedUser {
  uid_t Inside, Host;
};

// Runs Body in a child process as the saver, mapped as root in a user
// namespace of its own, as rootless containers run: the namespace maps
// the saver, as its root, and the users of Mapped (each with its group)
// beside it. Body's exit code; 100 where the child could not become the
// saver, 101 where the kernel allows it no user namespace, 102 where its
// maps could not be written, -1 where it did not end by exiting.
template <class FBody>
int ExitCodeInUserNamespace(uid_t Saver, const std::vector<TMappedUser>& Mapped, FBody&& Body) {
  int Ready[2], Go[2];
  if (::pipe2(Ready, O_CLOEXEC) != 0) return -1;
  if (::pipe2(Go, O_CLOEXEC) != 0) {
    ::close(Ready[0]);
    ::close(Ready[1]);
    return -1;
  }
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Ready[0]);
    ::close(Go[1]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(Saver) != 0 || ::setuid(Saver) != 0) ::_exit(100);
    // Its maps are written by the parent, which a changed identity would
    // keep from the child's files under /proc.
    ::prctl(PR_SET_DUMPABLE, 1);
    const char Made = ::unshare(CLONE_NEWUSER) == 0 ? 'y' : 'n';
    if (::write(Ready[1], &Made, 1) != 1 || Made != 'y') ::_exit(101);
    char Maps = 'n';
    if (::read(Go[0], &Maps, 1) != 1 || Maps != 'y') ::_exit(102);
    ::_exit(Body());
  }
  ::close(Ready[1]);
  ::close(Go[0]);
  char Made = 'n';
  // The child waits for the maps where it made its namespace, else it has
  // ended.
  const bool Waits = Child > 0 && ::read(Ready[0], &Made, 1) == 1 && Made == 'y';
  std::string Map = "0 " + std::to_string(Saver) + " 1\n";
  for (const TMappedUser& User : Mapped) Map += std::to_string(User.Inside) + " " + std::to_string(User.Host) + " 1\n";
  bool Written = Waits;
  for (const char* File : {"uid_map", "gid_map"})
    Written = Written && WriteWholeFile("/proc/" + std::to_string(Child) + "/" + File, Map);
  const char Maps = Written ? 'y' : 'n';
  if (Waits) (void)!::write(Go[1], &Maps, 1);
  ::close(Ready[0]);
  ::close(Go[1]);
  int Status = 0;
  return Child > 0 && ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// In a user namespace (a rootless container) the saver, mapped as root,
// holds CAP_FOWNER, but the kernel honours it over a file only where the
// namespace maps the file's owner: in a sticky folder of another user, a
// save over an output or backup of a user the namespace does not map is
// refused before its first step, every name, owner, link and byte as
// before; where the namespace maps that user, the save is whole.
TEST_F(SecondSave, ASaveInAUserNamespaceIsRefusedWhereTheKernelHonoursItsCapabilityOverNoFileOfTheSave) {
  constexpr uid_t kOther = 2006, kFolder = 2009;
  const std::string SaverWrites =
      AclBytes({{ACL_USER_OBJ, RW}, {ACL_USER, RW, kSaver}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, RW}, {ACL_OTHER, 0}});
  const bool Acls = KeepsAcls();
  const struct {
    const char* Name;
    uid_t Output, Backup;  // the owners of the earlier output and of the backup (0: none)
    const std::string* Acl;  // the earlier output's, else it is 0666
    bool Mapped;             // the namespace maps the other user
  } Rows[] = {
      {"the output another user's, anyone writing", kOther, 0, nullptr, false},
      {"the output another user's, the saver writing through its ACL", kOther, 0, &SaverWrites, false},
      {"the backup another user's", kSaver, kOther, nullptr, false},
      {"the output and the backup another user's, whom the namespace maps", kOther, kOther, nullptr, true},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    if (Row.Acl != nullptr && !Acls) continue;
    Clear();
    ASSERT_EQ(::chown(Dir.c_str(), kFolder, kFolder), 0);
    ASSERT_EQ(::chmod(Dir.c_str(), 01777), 0);
    PutEarlier(Row.Output, Row.Output, Row.Acl != nullptr ? 0600 : 0666, Row.Acl);
    if (Row.Backup != 0) {
      Put("net.~knf", "older backup");
      ASSERT_EQ(::chown(Path("net.~knf").c_str(), Row.Backup, Row.Backup), 0);
      ASSERT_EQ(::chmod(Path("net.~knf").c_str(), 0666), 0);
    }
    const auto Before = NamesOwnersAndLinks(Dir);
    const std::vector<TMappedUser> Mapped =
        Row.Mapped ? std::vector<TMappedUser>{{1, kOther}} : std::vector<TMappedUser>{};
    const int Saved =
        ExitCodeInUserNamespace(kSaver, Mapped, [&] { return SaveRefusedBeforeAnyStep(Path("net.knf"), Parts); });
    if (Saved == 101) GTEST_SKIP() << "the kernel here allows no user namespace";
    ASSERT_NE(Saved, 100) << "no saver";
    ASSERT_NE(Saved, 102) << "the namespace's maps could not be written";
    ExpectRefusedOrWhole(Dir, Saved, Row.Mapped, Before);
  }
}

// The id the system shows for an owner, or with Group a group, that the
// viewer's user namespace does not map (65534 where it does not say).
uid_t OverflowIdOf(bool Group) {
  std::string Text;
  uid_t Id = 65534;
  if (ReadWholeFile(Group ? "/proc/sys/kernel/overflowgid" : "/proc/sys/kernel/overflowuid", Text))
    std::from_chars(Text.data(), Text.data() + Text.size(), Id);
  return Id;
}

// In a user namespace (a rootless container) the system shows every owner
// and group that the namespace does not map as one overflow id, which the
// namespace may map to a user and group of its own as well: the
// container's nobody and nogroup, here host user and group 165534. No
// unmapped owner or group is given to the new output, nor counts as the
// saver's or the folder owner's. The namespace's root saving over an output
// of an unmapped owner or group gives the new output the saver's in its
// place, its group class as where the saver may not give the group, and no
// user, the container's nobody and nogroup included, may open it in a way
// it could not open the earlier output; an ACL's entries for users and
// groups the namespace does not map, which the system shows without an id,
// go to no one either; the container's nobody keeps its own output. The
// container's nobody saving in a folder with the sticky bit is refused
// before its first step where an unmapped user owns the folder and a file
// the save replaces, every name, owner, link and byte as before, and saves
// whole over its own file or in its own folder, as the kernel lets it.
// Outside any namespace of its own, where every id is mapped, the host's
// nobody is an owner like any other, also where the kernel cannot be asked.
TEST_F(SecondSave, NoOwnerOrGroupThatAUserNamespaceDoesNotMapIsGivenOrTakenForTheSaversOwn) {
  constexpr uid_t kMapped = 2001, kUnmapped = 2006, kNobody = 165534;
  constexpr gid_t kUnmappedGroup = 3001;
  const uid_t Overflow = OverflowIdOf(false);
  if (OverflowIdOf(true) != Overflow) GTEST_SKIP() << "the system shows unmapped owners and groups as different ids";
  const bool Acls = KeepsAcls();
  // The owner reads and writes, user 2006 too, the group and group 3001 read.
  const std::string NamesUnmapped = AclBytes({{ACL_USER_OBJ, RW},
                                              {ACL_USER, RW, kUnmapped},
                                              {ACL_GROUP_OBJ, ACL_READ},
                                              {ACL_GROUP, ACL_READ, kUnmappedGroup},
                                              {ACL_MASK, RW},
                                              {ACL_OTHER, 0}});
  static const TUser Users[] = {
      {"user 2006, whom the namespace does not map", kUnmapped, {}},
      {"a member of group 3001, which the namespace does not map", 2003, {kUnmappedGroup}},
      {"user 2001, whom the namespace maps, of its group", kMapped, {}},
      {"the container's nobody", kNobody, {}},
      {"a member of the container's nogroup", 2005, {kNobody}},
      {"anyone else", 2004, {}},
  };
  // Who saves: the namespace's root (the saver) or its nobody, which a
  // namespace without a nobody does not map; or, in no namespace of its
  // own, the host's root or the host's nobody.
  enum class TBy : uint8_t { Root, Nobody, RootWithoutNobody, HostsRoot, HostsNobody };
  const struct {
    const char* Name;
    TBy By;
    uid_t Folder;  // the folder's owner: with the sticky bit but where it is the saver's, a root's
    uid_t Owner;   // the earlier output's
    gid_t Group;
    mode_t Mode;
    const std::string* Acl;
    uid_t Backup;  // the older backup's owner (0: none)
    bool Saves;
    uid_t NewOwner = 0;  // the new output's, as the host sees it
    gid_t NewGroup = 0;
    mode_t NewMode = 0;
  } Rows[] = {
      {"the root over an output of an unmapped owner and group", TBy::Root, kSaver, kUnmapped, kUnmappedGroup, 0640,
       nullptr, 0, true, kSaver, kSaver, 0600},
      {"the root over an output of an unmapped owner, its group mapped", TBy::Root, kSaver, kUnmapped, kMapped, 0640,
       nullptr, 0, true, kSaver, kMapped, 0640},
      {"the root over an output of a mapped owner, its group unmapped", TBy::Root, kSaver, kMapped, kUnmappedGroup,
       0644, nullptr, 0, true, kMapped, kSaver, 0644},
      {"the root over an output of a mapped owner and group", TBy::Root, kSaver, kMapped, kMapped, 0640, nullptr, 0,
       true, kMapped, kMapped, 0640},
      // The kernel tells that the namespace maps the owner, but not the group.
      {"the root over an output of the container's nobody", TBy::Root, kSaver, kNobody, kNobody, 0640, nullptr, 0, true,
       kNobody, kSaver, 0600},
      {"the root over an output whose ACL names an unmapped user and group", TBy::Root, kSaver, kMapped, kMapped, 0660,
       &NamesUnmapped, 0, true, kMapped, kMapped, 0640},
      {"the root of a namespace without a nobody over an output of an unmapped owner and group", TBy::RootWithoutNobody,
       kSaver, kUnmapped, kUnmappedGroup, 0640, nullptr, 0, true, kSaver, kSaver, 0600},
      {"the root over an output of a mapped owner, its group unmapped, in a sticky folder", TBy::Root, kUnmapped,
       kMapped, kUnmappedGroup, 0666, nullptr, 0, false},
      {"the root over an output of an unmapped owner, its group mapped, that it may not read, in a sticky folder",
       TBy::Root, kUnmapped, kUnmapped, kMapped, 0600, nullptr, 0, false},
      {"the container's nobody over an unmapped user's output in the host root's folder", TBy::Nobody, 0, kUnmapped,
       kUnmapped, 0666, nullptr, 0, false},
      {"the container's nobody over its own output there, the backup an unmapped user's", TBy::Nobody, 0, kNobody,
       kNobody, 0666, nullptr, kUnmapped, false},
      {"the container's nobody over its own output there", TBy::Nobody, 0, kNobody, kNobody, 0666, nullptr, 0, true,
       kNobody, kNobody, 0666},
      {"the container's nobody over an unmapped user's output in its own folder", TBy::Nobody, kNobody, kUnmapped,
       kUnmapped, 0666, nullptr, 0, true, kNobody, kNobody, 0666},
      {"the host's root over an output of the host's nobody", TBy::HostsRoot, kSaver, Overflow, Overflow, 0640, nullptr,
       0, true, Overflow, Overflow, 0640},
      // Which it may write but not read: an open cannot tell whose it is.
      {"the host's nobody over its own output in the host root's folder", TBy::HostsNobody, 0, Overflow, Overflow,
       0260, nullptr, 0, true, Overflow, Overflow, 0260},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    if (Row.Acl != nullptr && !Acls) continue;
    for (const auto& Entry : fs::directory_iterator(Dir)) fs::remove(Entry.path());
    Clear();
    ASSERT_EQ(::chown(Dir.c_str(), Row.Folder, Row.Folder), 0);
    ASSERT_EQ(::chmod(Dir.c_str(), Row.Folder == kSaver ? 0755 : 01777), 0);
    PutEarlier(Row.Owner, Row.Group, Row.Mode, Row.Acl);
    if (Row.Backup != 0) {
      Put("net.~knf", "older backup");
      ASSERT_EQ(::chown(Path("net.~knf").c_str(), Row.Backup, Row.Backup), 0);
      ASSERT_EQ(::chmod(Path("net.~knf").c_str(), 0666), 0);
    }
    const auto Before = NamesOwnersAndLinks(Dir);
    const std::vector<int> Opens = WhoOpens(Dir / "net.knf", Users);
    const auto Save = [&] {
      if (Row.By == TBy::Nobody && (::setgid(Overflow) != 0 || ::setuid(Overflow) != 0)) return 4;
      return SaveRefusedBeforeAnyStep(Path("net.knf"), Parts);
    };
    std::vector<TMappedUser> Mapped{{1, kMapped}};
    if (Row.By == TBy::Root || Row.By == TBy::Nobody) Mapped.push_back({Overflow, kNobody});
    const int Saved = Row.By == TBy::HostsRoot     ? testing::ExitCodeAsUser(0, {}, Save)
                      : Row.By == TBy::HostsNobody ? testing::ExitCodeAsUser(Overflow, {}, Save)
                                                   : ExitCodeInUserNamespace(kSaver, Mapped, Save);
    if (Saved == 101) GTEST_SKIP() << "the kernel here allows no user namespace";
    ASSERT_NE(Saved, 100) << "no saver";
    ASSERT_NE(Saved, 102) << "the namespace's maps could not be written";
    ASSERT_NE(Saved, 4) << "the saver could not become the container's nobody";
    ExpectRefusedOrWhole(Dir, Saved, Row.Saves, Before);
    if (!Row.Saves) continue;
    struct stat New {};
    ASSERT_EQ(::lstat(Path("net.knf").c_str(), &New), 0);
    EXPECT_EQ(New.st_uid, Row.NewOwner);
    EXPECT_EQ(New.st_gid, Row.NewGroup);
    EXPECT_EQ(AccessOf(Dir / "net.knf"), (TAccess{Row.NewMode, Row.NewGroup, ""}));
    ExpectNoOneGains(Opens, WhoOpens(Dir / "net.knf", Users), Users);
  }
}

// In a sticky folder the backup name may hold another user's symbolic link
// (to no file, or to a folder), FIFO or socket, which the saver may not
// rename or remove either: the save is refused before its first step,
// nothing behind the name followed or opened and every name, owner, link
// and byte as before, whether or not the system lets the saver link such a
// name (fs.protected_hardlinks). The saver's own is replaced as any older
// backup.
TEST_F(SecondSave, ABackupNameOfAnotherUsersLinkFifoOrSocketInAStickyFolderIsRefusedBeforeAnyStep) {
  constexpr uid_t kOther = 2006;
  enum class TKind : uint8_t { Link, Fifo, Socket };
  const struct {
    const char* Name;
    TKind Kind;
    const char* Target;  // of a link
    uid_t Owner;
  } Rows[] = {
      {"another user's symbolic link to no file", TKind::Link, "nowhere", kOther},
      {"another user's symbolic link to a folder", TKind::Link, "folder", kOther},
      {"another user's FIFO", TKind::Fifo, nullptr, kOther},
      {"another user's socket", TKind::Socket, nullptr, kOther},
      {"the saver's own FIFO", TKind::Fifo, nullptr, kSaver},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Clear();
    ASSERT_EQ(::chown(Dir.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(Dir.c_str(), 01777), 0);
    fs::remove_all(Dir / "folder");
    fs::create_directory(Dir / "folder");
    PutEarlier(kSaver, kSaver, 0644);
    const std::string Backup = Path("net.~knf");
    if (Row.Kind == TKind::Link) {
      fs::create_symlink(Row.Target, Backup);
    } else if (Row.Kind == TKind::Fifo) {
      ASSERT_EQ(::mkfifo(Backup.c_str(), 0666), 0) << std::strerror(errno);
    } else {
      const int Socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      ASSERT_GE(Socket, 0);
      sockaddr_un Address{};
      Address.sun_family = AF_UNIX;
      ASSERT_LT(Backup.size(), sizeof Address.sun_path);
      Backup.copy(Address.sun_path, Backup.size());
      const int Bound = ::bind(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address);
      ::close(Socket);
      ASSERT_EQ(Bound, 0) << std::strerror(errno);
    }
    ASSERT_EQ(::lchown(Backup.c_str(), Row.Owner, Row.Owner), 0);
    const auto Before = NamesOwnersAndLinks(Dir);
    const int Saved =
        testing::ExitCodeAsUser(kSaver, {}, [&] { return SaveRefusedBeforeAnyStep(Path("net.knf"), Parts); });
    ExpectRefusedOrWhole(Dir, Saved, Row.Owner == kSaver, Before, 1);
  }
}
#else
// The new file keeps the earlier output's hidden, system and not-indexed
// attributes; it is marked for archiving as new content is. A first save
// gives it none of them.
TEST_F(CommonSave, TheNewOutputKeepsTheAttributesOfTheEarlierOne) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const std::wstring Output = (Dir / "net.knf").wstring();
  for (const DWORD Attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
                                 DWORD{FILE_ATTRIBUTE_NORMAL}}) {
    SCOPED_TRACE(Attributes);
    Put("net.knf", "earlier output");
    ASSERT_TRUE(::SetFileAttributesW(Output.c_str(), Attributes));
    // As the file system keeps them (wine keeps hidden and system only).
    const DWORD Earlier = ::GetFileAttributesW(Output.c_str());
    constexpr DWORD kEverywhere = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_EQ(Earlier & kEverywhere, Attributes & kEverywhere);
    ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false));
    const DWORD Now = ::GetFileAttributesW(Output.c_str());
    EXPECT_EQ(Now & kKept, Earlier & kKept);
    EXPECT_NE(Now & FILE_ATTRIBUTE_ARCHIVE, 0u);
    ::SetFileAttributesW(Output.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::SetFileAttributesW((Dir / "net.~knf").wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ASSERT_TRUE(SaveComposedFile(Path("first.knf"), ".~knf", Parts, false));
  EXPECT_EQ(::GetFileAttributesW((Dir / "first.knf").wstring().c_str()) & kKept, 0u);
}
#endif

TEST_F(CommonSave, AMissingDirectoryGivesItsCause) {
  EXPECT_FALSE(SaveComposedFile(Path("nosuch/net.knf"), ".~knf", Parts, false));
  EXPECT_EQ(LastFileError(), ENOENT);
  EXPECT_EQ(FileErrorText(LastFileError()), "No such file or directory");
}

// The caller's action (the entry releases the network there) runs once per
// scope, before the new file exists; an inner scope hides the outer one.
TEST_F(CommonSave, TheComposedActionRunsOnceBeforeWriting) {
  Put("net.knf", "old");
  int outer = 0, inner = 0;
  std::string seen;
  TWhenComposed whenOuter([&] { ++outer; });
  {
    TWhenComposed whenInner([&] {
      ++inner;
      ReadWholeFile(Path("net.knf"), seen);
    });
    ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false));
    ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, false));
  }
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(seen, "old");
  EXPECT_EQ(outer, 0);
  ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Parts, true));
  EXPECT_EQ(outer, 1);
}

// A save in steps: the parts written before the last one is composed, the
// caller's action once all are, and one given up before Finish (an error
// while composing) leaves the directory and the file error as they were.
TEST_F(CommonSave, PartWiseSaveWritesAsPartsComeAndCanBeGivenUp) {
  Put("net.knf", "earlier output");
  Put("net.~knf", "older backup");
  const auto Before = Snapshot(Dir);
  SetFileError(EACCES);
  {
    TPartWiseSave Save(Path("net.knf"), ".~knf");
    Save.Write(Parts[0]);
    Save.Write(Parts[1]);
    EXPECT_EQ(Snapshot(Dir).size(), Before.size() + 1);  // the new file under its short name
  }
  EXPECT_EQ(Snapshot(Dir), Before);
  EXPECT_EQ(LastFileError(), EACCES);

  int composed = 0;
  TWhenComposed whenComposed([&] { ++composed; });
  TPartWiseSave Save(Path("net.knf"), ".~knf");
  for (const std::string& Part : Parts) Save.Write(Part);
  EXPECT_EQ(composed, 0);
  ASSERT_TRUE(Save.Finish(Parts, true));
  EXPECT_EQ(composed, 1);
  std::string Whole;
  for (const std::string& Part : Parts) Whole += Part;
  const auto After = Snapshot(Dir);
  EXPECT_EQ(After.size(), 2u);
  EXPECT_EQ(After.at("net.knf"), Whole);
  EXPECT_EQ(After.at("net.~knf"), "earlier output");
}

// Fails every wait for a window of a large file with Error.
class TFailWriteBack : public TFileFaults {
 public:
  explicit TFailWriteBack(int Error) : Error(Error) {}
  int Fault(TFileStep Step, const std::string&) override {
    if (Step != TFileStep::WriteBack) return 0;
    ++Waits;
    return Error;
  }
  int Error;
  int Waits = 0;
};

// A file of several windows, in parts that end inside, at and across window
// ends (one part spans two windows): the bytes come out whole and in order.
// A wait that reports a write the disk refused fails the save, leaving the
// directory as it was; a file system without the step writes the rest as a
// small file.
TEST_F(CommonSave, AFileOfSeveralWindowsIsWrittenWholeAndARefusedWindowFailsTheSave) {
  constexpr size_t W = static_cast<size_t>(TNewFile::kStreamWindow);
  std::vector<std::string> Large;
  size_t Total = 0;
  for (const size_t Size : {W - 3, size_t{3}, size_t{1}, W + W / 2, W / 2 - 1, size_t{7}}) {
    std::string Part(Size, '\0');
    for (size_t i = 0; i < Size; ++i) Part[i] = static_cast<char>('a' + (Total + i) % 23);
    Total += Size;
    Large.push_back(std::move(Part));
  }
  std::string Whole;
  for (const std::string& Part : Large) Whole += Part;

  ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Large, true));
  std::string Back;
  ASSERT_TRUE(ReadWholeFile(Path("net.knf"), Back));
  EXPECT_TRUE(Back == Whole);  // not EXPECT_EQ: a difference would print 56 MB

  {
    TFailWriteBack Faults(EIO);
    TFileFaultsOverride Override(Faults);
    ASSERT_TRUE(SaveComposedFile(Path("small.knf"), ".~knf", Parts, false));  // no window to wait for
    EXPECT_EQ(Faults.Waits, 0);
    const auto Before = Snapshot(Dir);
    EXPECT_FALSE(SaveComposedFile(Path("net.knf"), ".~knf", Large, false));
    EXPECT_EQ(Faults.Waits, 1);
    EXPECT_EQ(LastFileError(), EIO);
    EXPECT_TRUE(Snapshot(Dir) == Before);
  }

  TFailWriteBack Unsupported(EINVAL);
  TFileFaultsOverride Override(Unsupported);
  ASSERT_TRUE(SaveComposedFile(Path("net.knf"), ".~knf", Large, true));
  EXPECT_EQ(Unsupported.Waits, 1);
  ASSERT_TRUE(ReadWholeFile(Path("net.knf"), Back));
  EXPECT_TRUE(Back == Whole);
}

TEST(BackupName, ReplacesTheExtensionOfTheLastPathPart) {
  EXPECT_EQ(BackupName("net.knf", ".~dnf"), "net.~dnf");
  EXPECT_EQ(BackupName("/d.x/net", ".~knf"), "/d.x/net.~knf");
  EXPECT_EQ(BackupName("/d/net.~knf", ".~knf"), "/d/net.~knf");
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
