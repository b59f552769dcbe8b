// The common save wrapper: every step that can fail is made to fail in turn
// through the file-fault seam; the output, the backup and the directory must
// then be exactly as before, with no file of the save's own left behind.
#include "formats/common/save.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "testsupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;

using testing::DirectorySnapshot;
using TFailNth = testing::TFailNthFileStep;

std::map<std::string, std::string> Snapshot(const fs::path& Dir) { return DirectorySnapshot(Dir); }

// The directories a save meets: what is under the output and the backup
// name, and whether the file system links.
struct TCase {
  const char* Name;
  bool Earlier, Older, NoLinks;
  const char* Output;
  bool Linked = false;          // the backup is a second link of the earlier output
  bool OlderRefused = false;    // the backup may not be linked (another owner's file)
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
    {"output is its own backup name", true, false, false, "net.~knf"},
};

class CommonSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh directory of this test's own (created exclusively).
    std::random_device Random;
    do Dir = fs::temp_directory_path() / ("commonsave-" + std::to_string(Random()));
    while (!fs::create_directory(Dir));
  }
  void TearDown() override { fs::remove_all(Dir); }

  void Put(const std::string& Name, const std::string& Bytes) {
    ASSERT_TRUE(WriteWholeFile((Dir / Name).string(), Bytes));
  }
  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  // The directory afresh as the case has it, with one unrelated file.
  void MakeDirectory(const TCase& C) {
    fs::remove_all(Dir);
    fs::create_directory(Dir);
    if (C.Earlier) Put(C.Output, "earlier output");
    if (C.Linked)
      fs::create_hard_link(Dir / C.Output, Dir / "net.~knf");
    else if (C.Older)
      Put("net.~knf", "older backup");
    Put("other.txt", "unrelated");
  }

  fs::path Dir;
  const std::vector<std::string> Parts{"K9.12\r\n", "NETWORK\r\n", "\r\n"};
};

// Each step in turn fails, the removal of a short name after the new output
// is in place included (the save is then taken back): the directory is as it
// was, or, when no step failed, holds the new output and the earlier one as
// the backup. Either way none of the save's short names is left.
TEST_F(CommonSave, EveryFailingStepLeavesTheDirectoryAsItWas) {
  for (const TCase& C : Cases) {
    for (int N = 0;; ++N) {
      SCOPED_TRACE(std::string(C.Name) + ", failing step " + std::to_string(N));
      MakeDirectory(C);
      const auto Before = Snapshot(Dir);

      TFailNth Faults(N, ENOSPC, C.NoLinks);
      if (C.OlderRefused) Faults.LinkRefused = Path("net.~knf");
      bool Saved;
      {
        TFileFaultsOverride Use(Faults);
        Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, true);
      }
      if (!Faults.Fired) {
        // Every step ran: the new file is in place, the earlier one is the backup.
        ASSERT_TRUE(Saved);
        auto Expected = Before;
        Expected[C.Output] = "K9.12\r\nNETWORK\r\n\r\n";
        if (std::string(C.Output) != "net.~knf") {
          if (C.Earlier)
            Expected["net.~knf"] = "earlier output";
          else
            Expected.erase("net.~knf");
        }
        EXPECT_EQ(Snapshot(Dir), Expected);
        EXPECT_GT(N, 3);  // create, write, sync, close at least
        break;
      }
      EXPECT_FALSE(Saved);
      EXPECT_EQ(LastFileError(), ENOSPC);
      EXPECT_EQ(Snapshot(Dir), Before);
    }
  }
}

// Two saves of one output at once: each round ends with the output and the
// backup, both complete files of a save, and no short name of either save.
// A save may fail, changing nothing, when the file it links is replaced by
// the other save at that moment (the link finds it gone).
TEST_F(CommonSave, TwoSavesOfOneOutputAtOnceLeaveNoShortNames) {
  const std::vector<std::string> Other{"K9.11\r\n", "NETWORK\r\n", "\r\n"};
  Put("net.knf", "earlier output");
  for (int Round = 0; Round < 300; ++Round) {
    SCOPED_TRACE("round " + std::to_string(Round));
    // Both threads start saving together. A spin, not std::latch: the
    // mingw-w64 C++ library's latch can miss the last arrival and hang.
    std::atomic<int> Arrived{0};
    bool Saved[2] = {false, false};
    int Cause[2] = {0, 0};
    std::thread Threads[2];
    for (int T = 0; T < 2; ++T)
      Threads[T] = std::thread([&, T] {
        Arrived.fetch_add(1);
        while (Arrived.load() < 2) std::this_thread::yield();
        Saved[T] = SaveComposedFile(Path("net.knf"), ".~knf", T == 0 ? Parts : Other, false);
        if (!Saved[T]) Cause[T] = LastFileError();
      });
    for (std::thread& T : Threads) T.join();
    for (int T = 0; T < 2; ++T) EXPECT_TRUE(Saved[T] || Cause[T] == ENOENT) << FileErrorText(Cause[T]);
    const auto After = Snapshot(Dir);
    std::string Names;
    for (const auto& Entry : After) Names += " " + Entry.first;
    ASSERT_EQ(After.size(), 2u) << Names;
    for (const auto& [Name, Bytes] : After) {
      EXPECT_TRUE(Name == "net.knf" || Name == "net.~knf") << Name;
      EXPECT_TRUE(Bytes == "K9.12\r\nNETWORK\r\n\r\n" || Bytes == "K9.11\r\nNETWORK\r\n\r\n" ||
                  (Round == 0 && Name == "net.~knf" && Bytes == "earlier output"))
          << Name << ": " << Bytes;
    }
  }
}

// Runs a second save of the same output whole inside the Nth step of a
// save, then fails that step with Error (or lets it run, with Error 0). The
// second save's own steps are neither counted nor failed; links are refused
// as TFailNthFileStep refuses them, in both saves.
class TSaveInsideStep : public TFileFaults {
 public:
  TSaveInsideStep(int N, int Error, std::string Output, std::vector<std::string> Parts)
      : N(N), Error(Error), Output(std::move(Output)), Parts(std::move(Parts)) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step == TFileStep::Read) return 0;
    if (Step == TFileStep::Link && (NoLinks || Name == LinkRefused)) return EPERM;
    if (Inside || Count++ != N) return 0;
    Inside = true;
    OtherSaved = SaveComposedFile(Output, ".~knf", Parts, false);
    Inside = false;
    Fired = true;
    FiredStep = Step;
    FiredName = Name;
    return Error;
  }
  int N, Error;
  std::string Output;
  std::vector<std::string> Parts;
  bool NoLinks = false;
  std::string LinkRefused;
  int Count = 0;
  bool Inside = false, Fired = false, OtherSaved = false;
  TFileStep FiredStep{};
  std::string FiredName;
};

// A second save of the same output runs whole inside each step of a save in
// turn. When that step then fails, the first save returns false and the end
// is the second save's alone: what the first one's steps back put back never
// undoes the second (its file, and the earlier output it kept as its
// backup, stay). A save that fails in removing the older backup's short name
// after the second one kept its file as the backup stands, as the first of
// the two. When the step runs, both saves stand, one after the other (the
// second save's file is the first one's backup, or the other way round).
TEST_F(CommonSave, ASecondSaveInsideAnyStepIsNeverUndone) {
  const std::vector<std::string> Other{"K9.11\r\n", "NETWORK\r\n", "\r\n"};
  const std::string Mine = "K9.12\r\nNETWORK\r\n\r\n", Theirs = "K9.11\r\nNETWORK\r\n\r\n";
  for (const TCase& C : Cases) {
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
        SCOPED_TRACE(std::string(C.Name) + (Error != 0 ? ", failing step " : ", running step ") + std::to_string(N));
        MakeDirectory(C);
        const auto Before = Snapshot(Dir);

        TSaveInsideStep Faults(N, Error, Path(C.Output), Other);
        Faults.NoLinks = C.NoLinks;
        if (C.OlderRefused) Faults.LinkRefused = Path("net.~knf");
        bool Saved;
        {
          TFileFaultsOverride Use(Faults);
          Saved = SaveComposedFile(Path(C.Output), ".~knf", Parts, false);
        }
        if (!Faults.Fired) {
          ASSERT_TRUE(Saved);
          EXPECT_GT(N, 3);
          break;
        }
        // No save can keep the other's file when the other replaces the
        // output within the very rename that puts this save's file there
        // (the rename cannot tell what it replaces). Without hard links the
        // output has no name during that rename: a second save then takes
        // itself for the first and removes the backup, this save's earlier
        // output.
        const bool IntoOutput = Faults.FiredStep == TFileStep::Rename && Faults.FiredName == Path(C.Output);
        if (IntoOutput && (Error == 0 || (C.NoLinks && C.Earlier))) continue;

        EXPECT_TRUE(Faults.OtherSaved);
        const auto After = Snapshot(Dir);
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
TEST_F(CommonSave, LongOutputNamesAreWrittenAndABackupNameTooLongFailsCleanly) {
  // 255 bytes: the longest name; its backup name is one byte longer.
  const std::string Name = std::string(251, 'n') + ".knf";
  ASSERT_TRUE(SaveComposedFile(Path(Name), ".~knf", Parts, true));
  Put(Name, "earlier output");
  const auto Before = Snapshot(Dir);
  EXPECT_FALSE(SaveComposedFile(Path(Name), ".~knf", Parts, false));
  EXPECT_EQ(LastFileError(), ENAMETOOLONG);
  EXPECT_EQ(Snapshot(Dir), Before);
  // One byte shorter: the backup name fits.
  const std::string Shorter = std::string(250, 'n') + ".knf";
  Put(Shorter, "earlier output");
  ASSERT_TRUE(SaveComposedFile(Path(Shorter), ".~knf", Parts, false));
  EXPECT_EQ(Snapshot(Dir)[std::string(250, 'n') + ".~knf"], "earlier output");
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
