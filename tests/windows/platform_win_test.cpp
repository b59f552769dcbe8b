// The Windows half of the platform layer, run under wine: paths and their
// UTF-16 names, code pages, the encoding choice of the load path, replacing
// renames, the clock and the GUID seed.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "entry/networkfile.h"
#include "entry/versions.h"
#include "formats/common/save.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/os.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;

// The cases that decode or encode "the system code page" need wine's locale
// pinned to ANSI code page 1252 (scripts/wine-run.sh).
#define ASSERT_ANSI_1252() \
  ASSERT_EQ(AnsiCodePage(), 1252u) << "the ANSI code page (GetACP) is " << AnsiCodePage() << ", expected 1252"

// A fresh directory whose own name is not ASCII, so every path below it
// needs the UTF-8 to UTF-16 conversion.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring name = L"norvath-\u00e9\u20ac-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              Utf8ToWide(::testing::UnitTest::GetInstance()->current_test_info()->name());
    wdir_ = fs::temp_directory_path() / name;
    fs::remove_all(wdir_);
    fs::create_directories(wdir_);
    dir_ = WideToUtf8(wdir_.wstring());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(wdir_, ec);
  }
  // A UTF-8 path below the directory, and the same path as UTF-16.
  std::string Path(const std::string& name) const { return dir_ + "\\" + name; }
  std::wstring WPath(const std::string& name) const { return Utf8ToWide(Path(name)); }
  // The bytes of a file opened by its UTF-16 name, or "<missing>".
  static std::string WideRead(const std::wstring& name) {
    FILE* f = ::_wfopen(name.c_str(), L"rb");
    if (f == nullptr) return "<missing>";
    std::string bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
  }

  fs::path wdir_;
  std::string dir_;
};

TEST(WindowsPaths, DelimiterSeparatorsAndDirectories) {
  EXPECT_EQ(PathDelim, '\\');
  EXPECT_TRUE(IsDirectorySeparator('\\'));
  EXPECT_TRUE(IsDirectorySeparator('/'));
  EXPECT_FALSE(IsDirectorySeparator(':'));
  const struct {
    const char* Path;
    size_t Last;
    const char* Directory;
  } cases[] = {
      {"net.knf", std::string::npos, "."},
      {"out\\net.knf", 3, "out"},
      {"out/net.knf", 3, "out"},
      {"out/\\net|.knf", 4, "out/"},
      {"a\\b/c\\net.knf", 5, "a\\b/c"},
      {"C:\\net.knf", 2, "C:\\"},
      {"\\net.knf", 0, "\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LastDirectorySeparator(c.Path), c.Last) << c.Path;
    EXPECT_EQ(DirectoryOf(c.Path), c.Directory) << c.Path;
  }
}

// The extension is taken behind the last separator of either kind, so a
// dot in a directory name is never taken for the extension.
TEST(WindowsPaths, BackupNamesWithBothSeparators) {
  const struct {
    const char* Output;
    const char* Backup;
  } cases[] = {
      {"out\\net.knf", "out\\net.~knf"},       {"out/net.knf", "out/net.~knf"},
      {"v1.0/net", "v1.0/net.~knf"},           {"v1.0\\net", "v1.0\\net.~knf"},
      {"a.b/c\\net.x.knf", "a.b/c\\net.x.~knf"}, {"out/\\net", "out/\\net.~knf"},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupName(c.Output, ".~knf"), c.Backup) << c.Output;
}

// Every kind of path call reaches the file named by the UTF-16 form of its
// UTF-8 name, checked through the wide C runtime and the system directly.
TEST_F(WindowsFiles, EveryPathCallUsesTheUtf16Name) {
  const std::string name = "caf\xC3\xA9-\xC5\x81\xC3\xB3\x64\xC5\xBA.knf";  // café-Łódź.knf
  const std::wstring wname = WPath(name);
  ASSERT_EQ(wname.substr(wname.size() - 13), std::wstring(L"caf\u00e9-\u0141\u00f3d\u017a.knf"));

  ASSERT_TRUE(WriteWholeFile(Path(name), std::string_view("a\r\nb\n\x1A" "c")));
  EXPECT_EQ(WideRead(wname), "a\r\nb\n\x1A" "c");  // binary: no CR added, no stop at 1A
  EXPECT_TRUE(FileExists(Path(name)));
  EXPECT_TRUE(NameExists(Path(name)));
  EXPECT_FALSE(DirectoryExists(Path(name)));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Path(name), bytes));
  EXPECT_EQ(bytes, "a\r\nb\n\x1A" "c");
  {
    bool whole = false;
    TInputFile input;
    ASSERT_TRUE(input.Open(Path(name)));
    ASSERT_TRUE(ReadFileHead(input, 3, bytes, whole));
    EXPECT_EQ(bytes, "a\r\n");
    EXPECT_FALSE(whole);
    EXPECT_TRUE(input.Unchanged());
  }

  const std::vector<std::string> parts{"one\n", "two"};
  ASSERT_TRUE(WriteWholeFile(Path("\xC3\xB1.knf"), parts));
  EXPECT_EQ(WideRead(WPath("\xC3\xB1.knf")), "one\ntwo");

  const std::string nested = Path("\xC3\xB8\\\xE2\x82\xAC/x");  // ø\€/x
  ASSERT_TRUE(ForceDirectories(nested));
  EXPECT_TRUE(DirectoryExists(nested));
  EXPECT_TRUE(IsDirectoryName(nested));
  EXPECT_NE(::GetFileAttributesW((wdir_ / L"\u00f8" / L"\u20ac" / L"x").c_str()), INVALID_FILE_ATTRIBUTES);

  ASSERT_TRUE(RenameFile(Path(name), Path("\xC3\xA9.~knf")));
  EXPECT_EQ(WideRead(wname), "<missing>");
  EXPECT_EQ(WideRead(WPath("\xC3\xA9.~knf")), "a\r\nb\n\x1A" "c");
  ASSERT_TRUE(LinkFile(Path("\xC3\xA9.~knf"), Path("\xC3\xBC.knf")));
  EXPECT_EQ(WideRead(WPath("\xC3\xBC.knf")), "a\r\nb\n\x1A" "c");
  EXPECT_TRUE(DeleteFileIfExists(Path("\xC3\xBC.knf")));
  EXPECT_EQ(WideRead(WPath("\xC3\xBC.knf")), "<missing>");
  EXPECT_TRUE(DeleteFileIfExists(Path("\xC3\xBC.knf")));  // already gone

  TNewFile created;
  ASSERT_TRUE(created.Create(dir_, ""));
  ASSERT_TRUE(created.Write("x\n"));
  ASSERT_TRUE(created.SyncAndClose());
  EXPECT_EQ(WideRead(Utf8ToWide(created.Name())), "x\n");
  EXPECT_EQ(DirectoryOf(created.Name()), dir_);

  // The save wrapper end to end: the earlier output becomes the backup.
  const std::string out = Path("n\xC3\xA9t.knf");
  const std::vector<std::string> first{"first\r\n"}, second{"second\r\n"};
  ASSERT_TRUE(SaveComposedFile(out, ".~knf", first, true));
  ASSERT_TRUE(SaveComposedFile(out, ".~knf", second, true));
  EXPECT_EQ(WideRead(WPath("n\xC3\xA9t.knf")), "second\r\n");
  EXPECT_EQ(WideRead(WPath("n\xC3\xA9t.~knf")), "first\r\n");
}

TEST_F(WindowsFiles, MissingNamesAndDirectoriesAreNoFiles) {
  std::string bytes = "kept";
  EXPECT_FALSE(ReadWholeFile(Path("missing.knf"), bytes));
  EXPECT_FALSE(ReadWholeFile(dir_, bytes));
  EXPECT_EQ(bytes, "kept");
  EXPECT_FALSE(TInputFile().Open(Path("missing.knf")));
  EXPECT_FALSE(TInputFile().Open(dir_));
  EXPECT_FALSE(FileExists(dir_));
  EXPECT_TRUE(DirectoryExists(dir_ + "\\"));
  EXPECT_TRUE(DirectoryExists(dir_ + "/"));
  ClearFileError();
  EXPECT_FALSE(RenameFile(Path("missing.knf"), Path("other.knf")));
  EXPECT_EQ(LastFileError(), ENOENT);
  EXPECT_EQ(FileErrorText(ENOENT), "No such file or directory");
}

// Replacing an existing file takes the replace-existing move; a file another
// handle holds open (without delete sharing), or a read-only one, cannot be
// replaced, and the failed save leaves it and the directory as they were.
TEST_F(WindowsFiles, ReplacingRenames) {
  ASSERT_TRUE(WriteWholeFile(Path("new.knf"), std::string_view("new")));
  ASSERT_TRUE(WriteWholeFile(Path("old.knf"), std::string_view("old")));
  ASSERT_TRUE(RenameFile(Path("new.knf"), Path("old.knf")));
  EXPECT_EQ(WideRead(WPath("old.knf")), "new");
  EXPECT_FALSE(FileExists(Path("new.knf")));

  ASSERT_TRUE(WriteWholeFile(Path("new.knf"), std::string_view("newer")));
  const HANDLE held = ::CreateFileW(WPath("old.knf").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ClearFileError();
  EXPECT_FALSE(RenameFile(Path("new.knf"), Path("old.knf")));
  EXPECT_EQ(LastFileError(), EACCES);
  // The save of a held output fails and keeps the earlier output; nothing of
  // its own is left behind.
  const std::vector<std::string> parts{"saved"};
  EXPECT_FALSE(SaveComposedFile(Path("old.knf"), ".~knf", parts, false));
  ::CloseHandle(held);
  EXPECT_EQ(WideRead(WPath("old.knf")), "new");
  EXPECT_EQ(WideRead(WPath("new.knf")), "newer");
  // A read-only output fails the same way, before its backup is made.
  ASSERT_TRUE(::SetFileAttributesW(WPath("old.knf").c_str(), FILE_ATTRIBUTE_READONLY));
  ClearFileError();
  EXPECT_FALSE(SaveComposedFile(Path("old.knf"), ".~knf", parts, false));
  EXPECT_EQ(LastFileError(), EACCES);
  ASSERT_TRUE(::SetFileAttributesW(WPath("old.knf").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(WideRead(WPath("old.knf")), "new");
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(wdir_)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2u);
}

// A file of the save that another program holds so that a rename cannot
// replace it (the output, whatever the holder shares; the backup, also a
// stale one beside no output, which a first save would remove) fails the
// save before its first step: every name as it was, no short name left.
TEST_F(WindowsFiles, AFileHeldSoThatARenameCannotReplaceItFailsTheSaveBeforeAnyStep) {
  const std::vector<std::string> parts{"saved"};
  const struct {
    const char* Held;
    DWORD Share;
    bool Earlier;  // an earlier output beside the backup
  } holds[] = {
      {"out.knf", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"out.~knf", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {"out.~knf", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"out.~knf", 0, false},
      {"out.~knf", FILE_SHARE_READ, false},
      {"out.~knf", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
  };
  for (const auto& hold : holds) {
    SCOPED_TRACE(std::string(hold.Held) + ", sharing " + std::to_string(hold.Share) +
                 (hold.Earlier ? "" : ", no earlier output"));
    for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
    if (hold.Earlier) {
      ASSERT_TRUE(WriteWholeFile(Path("out.knf"), std::string_view("earlier")));
    }
    ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("older")));
    const HANDLE held = ::CreateFileW(WPath(hold.Held).c_str(), GENERIC_READ, hold.Share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ClearFileError();
    EXPECT_FALSE(SaveComposedFile(Path("out.knf"), ".~knf", parts, false));
    EXPECT_EQ(LastFileError(), EACCES);
    ::CloseHandle(held);
    if (hold.Earlier) {
      EXPECT_EQ(WideRead(WPath("out.knf")), "earlier");
    }
    EXPECT_EQ(WideRead(WPath("out.~knf")), "older");
    std::vector<std::wstring> names;
    for (const auto& e : fs::directory_iterator(wdir_)) names.push_back(e.path().filename().wstring());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, hold.Earlier ? (std::vector<std::wstring>{L"out.knf", L"out.~knf"})
                                  : (std::vector<std::wstring>{L"out.~knf"}));
  }
}

// A file another handle holds for a moment (as a second save of the same
// output does) is replaced, linked or removed once the handle goes: each
// step waits for it instead of failing. The hold here refuses delete sharing
// and ends 20 ms on, well within the waits.
TEST_F(WindowsFiles, AFileHeldForAMomentIsChangedOnceReleased) {
  const auto HoldBriefly = [&](const std::string& name) {
    const HANDLE held = ::CreateFileW(WPath(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(held, INVALID_HANDLE_VALUE) << name;
    return std::thread([held] {
      ::Sleep(20);
      ::CloseHandle(held);
    });
  };
  const std::vector<std::string> saved{"saved"}, again{"saved again"};
  const struct {
    const char* Step;
    std::function<bool()> Run;
    const char* Held;  // the name held while the step runs
  } steps[] = {
      {"rename onto it", [&] { return RenameFile(Path("new.knf"), Path("out.knf")); }, "out.knf"},
      {"rename it", [&] { return RenameFile(Path("out.knf"), Path("moved.knf")); }, "out.knf"},
      {"link it", [&] { return LinkFile(Path("out.knf"), Path("second.knf")); }, "out.knf"},
      {"remove it", [&] { return RemoveName(Path("out.knf")); }, "out.knf"},
      {"remove a second name of it", [&] { return RemoveName(Path("link.knf")); }, "out.knf"},
      {"save over it", [&] { return SaveComposedFile(Path("out.knf"), ".~knf", saved, true); }, "out.knf"},
      {"save over it, backup held", [&] { return SaveComposedFile(Path("out.knf"), ".~knf", again, false); },
       "out.~knf"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Step);
    for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
    ASSERT_TRUE(WriteWholeFile(Path("out.knf"), std::string_view("earlier")));
    ASSERT_TRUE(WriteWholeFile(Path("new.knf"), std::string_view("new")));
    ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("older")));
    ASSERT_TRUE(LinkFile(Path("out.knf"), Path("link.knf")));
    std::thread release = HoldBriefly(step.Held);
    ClearFileError();
    EXPECT_TRUE(step.Run()) << FileErrorText(LastFileError());
    release.join();
  }
  // The last save left its file, the earlier output as the backup, and no
  // short name of its own.
  EXPECT_EQ(WideRead(WPath("out.knf")), "saved again");
  EXPECT_EQ(WideRead(WPath("out.~knf")), "earlier");
  std::vector<std::wstring> names;
  for (const auto& e : fs::directory_iterator(wdir_)) names.push_back(e.path().filename().wstring());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"link.knf", L"new.knf", L"out.knf", L"out.~knf"}));
}

// Holds a file from the moment a save reaches a step (Step, on any name, or
// on one that At accepts) for Milliseconds, as a scanner or an indexer opens
// a new file for a moment, or with INFINITE until Close: opened for reading,
// sharing Share (reading and writing unless given), so that no step may
// replace or remove it meanwhile. Held is the file's name; empty, the name
// the step acts on.
class THoldAtStep : public TFileFaults {
 public:
  THoldAtStep(TFileStep Step, std::wstring Held, DWORD Milliseconds, DWORD Share = FILE_SHARE_READ | FILE_SHARE_WRITE,
              std::function<bool(const std::string&)> At = {})
      : Step(Step), Held(std::move(Held)), Milliseconds(Milliseconds), Share(Share), At(std::move(At)) {}
  ~THoldAtStep() override {
    if (Release.joinable()) Release.join();
    Close();
  }
  int Fault(TFileStep Reached, const std::string& Name) override {
    if (Reached != Step || Opened || (At && !At(Name))) return 0;
    Opened = true;
    const HANDLE H = ::CreateFileW(Held.empty() ? Utf8ToWide(Name).c_str() : Held.c_str(), GENERIC_READ, Share,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(H, INVALID_HANDLE_VALUE);
    if (Milliseconds == INFINITE) {
      Kept = H;
      return 0;
    }
    Release = std::thread([this, H] {
      ::Sleep(Milliseconds);
      ::CloseHandle(H);
    });
    return 0;
  }
  void Close() {
    if (Kept != INVALID_HANDLE_VALUE) ::CloseHandle(std::exchange(Kept, INVALID_HANDLE_VALUE));
  }
  TFileStep Step;
  std::wstring Held;
  DWORD Milliseconds, Share;
  std::function<bool(const std::string&)> At;
  bool Opened = false;
  HANDLE Kept = INVALID_HANDLE_VALUE;
  std::thread Release;
};

// A stale backup beside no output that another program holds for 60 ms from
// any step of a first save where the backup is named (the check before the
// first rename, taken once the lock is; its removal, after the new file has
// taken the output's name) is waited for as every other held step is: the
// save is done, the stale backup gone.
TEST_F(WindowsFiles, AStaleBackupHeldForAMomentIsRemovedOnceReleased) {
  const std::vector<std::string> parts{"saved"};
  for (const TFileStep step : {TFileStep::Lock, TFileStep::Rename}) {
    SCOPED_TRACE(step == TFileStep::Lock ? "held from the check" : "held from the removal");
    for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
    ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("stale")));
    THoldAtStep hold(step, WPath("out.~knf"), 60);
    bool saved = false;
    {
      TFileFaultsOverride use(hold);
      saved = SaveComposedFile(Path("out.knf"), ".~knf", parts, false);
    }
    EXPECT_TRUE(saved) << FileErrorText(LastFileError());
    EXPECT_TRUE(hold.Release.joinable()) << "the step was never reached";
    if (hold.Release.joinable()) hold.Release.join();
    EXPECT_EQ(WideRead(WPath("out.knf")), "saved");
    std::vector<std::wstring> names;
    for (const auto& e : fs::directory_iterator(wdir_)) names.push_back(e.path().filename().wstring());
    EXPECT_EQ(names, std::vector<std::wstring>{L"out.knf"});
  }
}

// A handle without access to a file's data (a program that asks only for its
// attributes) takes part in no check of sharing, so the save's checks cannot
// see it, yet a file open in any way cannot be replaced. An output or older
// backup held so, for longer than the waits and whatever the handle shares,
// is renamed instead (which such a handle allows), and the save is done: the
// new output, the earlier one as the backup. A stale backup held so beside
// no output is removed. The system removes a name of a file that is open
// when its last handle goes: once the holder has closed, no other name is
// left.
TEST_F(WindowsFiles, AFileHeldWithoutDataAccessIsReplacedOrRemovedAndNoNameStays) {
  const std::vector<std::string> parts{"saved"};
  for (const DWORD access : {DWORD{0}, DWORD{FILE_READ_ATTRIBUTES}}) {
    for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
      // An older backup, none, no output (a stale backup, held), an older backup held.
      for (const int beside : {0, 1, 2, 3}) {
        SCOPED_TRACE("access " + std::to_string(access) + ", sharing " + std::to_string(share) +
                     (beside == 0   ? ", an older backup"
                      : beside == 1 ? ", no backup"
                      : beside == 2 ? ", a stale backup"
                                    : ", the older backup held"));
        for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
        if (beside != 2) {
          ASSERT_TRUE(WriteWholeFile(Path("out.knf"), std::string_view("earlier")));
        }
        if (beside != 1) {
          ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("older")));
        }
        const HANDLE held = ::CreateFileW(WPath(beside >= 2 ? "out.~knf" : "out.knf").c_str(), access, share, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ClearFileError();
        EXPECT_TRUE(SaveComposedFile(Path("out.knf"), ".~knf", parts, true)) << FileErrorText(LastFileError());
        EXPECT_EQ(WideRead(WPath("out.knf")), "saved");
        if (beside != 2) {
          EXPECT_EQ(WideRead(WPath("out.~knf")), "earlier");
        }
        ::CloseHandle(held);
        std::vector<std::wstring> names;
        for (const auto& e : fs::directory_iterator(wdir_)) names.push_back(e.path().filename().wstring());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, beside == 2 ? (std::vector<std::wstring>{L"out.knf"})
                                     : (std::vector<std::wstring>{L"out.knf", L"out.~knf"}));
      }
    }
  }
}

// An output held without data access from before the save gives its name up
// to the new file (above). A second program that opens the earlier output
// then, sharing only reading, keeps every name of it from changing: from the
// rename that gives the new file the free output name (opened under the
// backup name), or from the removal of the earlier output's short name
// (under that name or the backup name). Either the save has taken effect and
// returns true, the output holding the new file, the backup the earlier
// output, the older backup gone and no other name left but the earlier
// output's short name that could not go, or it returns false and every name
// holds what it held before, during the holds and once both have closed.
TEST_F(WindowsFiles, AHeldOutputOpenedAgainOnceItGaveItsNameUpEndsSavedOrAsBefore) {
  const std::vector<std::string> parts{"saved"};
  const struct {
    const char* What;
    TFileStep Step;
    bool OnBackup;  // the second handle on the backup name, else on the name the step removes
    bool Older;     // an older backup beside the output
  } holds[] = {
      {"on the backup name at the rename of the new file onto the output name", TFileStep::Rename, true, true},
      {"on the backup name at the rename of the new file onto the output name", TFileStep::Rename, true, false},
      {"on the earlier output's short name at its removal", TFileStep::Remove, false, true},
      {"on the earlier output's short name at its removal", TFileStep::Remove, false, false},
      {"on the backup name at the removal of the earlier output's short name", TFileStep::Remove, true, true},
      {"on the backup name at the removal of the earlier output's short name", TFileStep::Remove, true, false},
  };
  for (const auto& hold : holds) {
    SCOPED_TRACE(std::string(hold.What) + (hold.Older ? ", an older backup" : ", no backup"));
    for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
    ASSERT_TRUE(WriteWholeFile(Path("out.knf"), std::string_view("earlier")));
    if (hold.Older) {
      ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("older")));
    }
    const auto before = testing::DirectorySnapshot(wdir_);
    const TFileIdentity earlier = IdentityOf(Path("out.knf"));
    const HANDLE held = ::CreateFileW(WPath("out.knf").c_str(), FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    THoldAtStep second(hold.Step, hold.OnBackup ? WPath("out.~knf") : std::wstring(), INFINITE, FILE_SHARE_READ,
                       [&](const std::string& name) {
                         return hold.Step == TFileStep::Rename ? name == Path("out.knf") && !NameExists(name)
                                                               : IdentityOf(name) == earlier;
                       });
    bool saved = false;
    {
      TFileFaultsOverride use(second);
      saved = SaveComposedFile(Path("out.knf"), ".~knf", parts, true);
    }
    EXPECT_TRUE(second.Opened) << "the step was never reached";
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(closed ? "both closed" : "both holding");
      if (closed) {
        second.Close();
        ::CloseHandle(held);
      }
      auto after = testing::DirectorySnapshot(wdir_);
      if (!saved) {
        EXPECT_EQ(after, before);
        continue;
      }
      EXPECT_EQ(after["out.knf"], "saved");
      EXPECT_EQ(after["out.~knf"], "earlier");
      after.erase("out.knf");
      after.erase("out.~knf");
      EXPECT_LE(after.size(), 1u);
      for (const auto& [name, bytes] : after) {
        EXPECT_TRUE(name.starts_with(".~nv") && name.ends_with(".tmp") && bytes == "earlier")
            << name << " holds " << bytes;
      }
    }
  }
}

// Programs that read a save's files without sharing their deletion, as a
// virus scanner and an indexer may: one opens the new file as the save is
// about to rename it onto the output name, so that the rename fails (a
// sharing violation of the new file itself, no held output), and another
// (with EarlierToo) opens the earlier output, under the backup name, at the
// save's next step that renames or removes a name other than its short
// ones, so that no name of it can change from then on. The save fails, and
// every file keeps a name: the earlier output the output name, the older
// backup its own or a short name that the save names (TSaveLeftovers). Once
// both readers have gone, no name holds anything but those files and the
// new one.
TEST_F(WindowsFiles, ReadersThatShareNoDeletionFailTheSaveWithEveryFileUnderAName) {
  const std::vector<std::string> parts{"saved"};
  struct TReaders : TFileFaults {
    int Fault(TFileStep Step, const std::string& Name) override {
      if (Step == TFileStep::Create) NewFile = Name;
      if (Step != TFileStep::Rename && Step != TFileStep::Remove) return 0;
      if (New == INVALID_HANDLE_VALUE) {
        if (Step == TFileStep::Rename && Name == Output) New = Open(NewFile);
      } else if (EarlierToo && Earlier == INVALID_HANDLE_VALUE && !fs::path(Utf8ToWide(Name)).filename().string().starts_with(".~nv")) {
        Earlier = Open(Backup);
      }
      return 0;
    }
    static HANDLE Open(const std::string& Name) {
      const HANDLE H = ::CreateFileW(Utf8ToWide(Name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      EXPECT_NE(H, INVALID_HANDLE_VALUE) << Name;
      return H;
    }
    void Close() {
      for (HANDLE* H : {&New, &Earlier})
        if (*H != INVALID_HANDLE_VALUE) ::CloseHandle(std::exchange(*H, INVALID_HANDLE_VALUE));
    }
    std::string Output, Backup, NewFile;
    bool EarlierToo = false;
    HANDLE New = INVALID_HANDLE_VALUE, Earlier = INVALID_HANDLE_VALUE;
  };
  for (const bool older : {true, false}) {
    for (const bool earlierToo : {false, true}) {
      SCOPED_TRACE(std::string(older ? "an older backup" : "no backup") +
                   (earlierToo ? ", the earlier output read too" : ""));
      for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
      ASSERT_TRUE(WriteWholeFile(Path("out.knf"), std::string_view("earlier")));
      if (older) {
        ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("older")));
      }
      TReaders readers;
      readers.Output = Path("out.knf");
      readers.Backup = Path("out.~knf");
      readers.EarlierToo = earlierToo;
      TSaveLeftovers leftovers;
      bool saved = true;
      {
        TFileFaultsOverride use(readers);
        saved = SaveComposedFile(Path("out.knf"), ".~knf", parts, false);
      }
      EXPECT_NE(readers.New, INVALID_HANDLE_VALUE) << "the rename of the new file was never reached";
      EXPECT_EQ(readers.Earlier != INVALID_HANDLE_VALUE, earlierToo) << "no step after the failed rename";
      EXPECT_FALSE(saved);
      EXPECT_EQ(LastFileError(), EACCES);
      for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "both readers gone" : "both reading");
        if (closed) readers.Close();
        const auto after = testing::DirectorySnapshot(wdir_);
        const auto at = [&](const char* name) { return after.count(name) != 0 ? after.at(name) : "<missing>"; };
        EXPECT_EQ(at("out.knf"), "earlier");
        bool olderKept = !older;
        for (const auto& [name, bytes] : after) {
          olderKept = olderKept || bytes == "older";
          EXPECT_TRUE(name == "out.knf" || name == "out.~knf" || (name.starts_with(".~nv") && name.ends_with(".tmp")))
              << name;
          EXPECT_TRUE(bytes == "earlier" || bytes == "older" || bytes == "saved") << name << " holds " << bytes;
        }
        EXPECT_TRUE(olderKept) << "the older backup is lost";
        if (older && at("out.~knf") != "older") {
          ASSERT_FALSE(leftovers.OlderBackup.empty());
          EXPECT_EQ(WideRead(Utf8ToWide(leftovers.OlderBackup)), "older");
        } else {
          EXPECT_EQ(leftovers.OlderBackup, "");
        }
        EXPECT_EQ(leftovers.EarlierOutput, "");
      }
    }
  }
}

// A program that asks only for the older backup's attributes (a file
// manager, a backup agent) keeps each name of it that a save removes until
// it closes: the system has taken the removal, and the name still shows the
// file meanwhile. A second program opens the earlier output while the save
// runs, as an indexer reacts to the save's short names, sharing its
// deletion or not, so that the new file cannot replace it: at each step
// after the save's check in turn, with hard links and without (every link
// refused). A name whose removal is pending holds nothing: no other name of
// its file goes because of it, and a failed save names none. During the
// holds and once both programs have closed, the output name holds the
// earlier output or the new one (without links the earlier output held
// after it left the output name cannot take it back, and the new one
// keeps it), the earlier output and the older backup (unless a save that
// returned true replaced it) each keep a name, and each name a failed save
// gives holds its file.
TEST_F(WindowsFiles, ANameWhoseRemovalIsPendingHoldsNothing) {
  const std::vector<std::string> parts{"saved"};
  struct TIndexer : TFileFaults {
    int Fault(TFileStep Step, const std::string&) override {
      if (Step == TFileStep::Lock) Checked = true;
      if (!Checked || (Step != TFileStep::Link && Step != TFileStep::Rename && Step != TFileStep::Remove)) return 0;
      if (Step == TFileStep::Link && NoLinks) return EPERM;
      if (Steps++ != N) return 0;
      // The earlier output under whichever name holds it now.
      for (const auto& e : fs::directory_iterator(Dir)) {
        if (IdentityOf(WideToUtf8(e.path().wstring())) != Earlier) continue;
        Opened = ::CreateFileW(e.path().c_str(), GENERIC_READ, Share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        break;
      }
      EXPECT_NE(Opened, INVALID_HANDLE_VALUE) << "the earlier output could not be opened";
      return 0;
    }
    void Close() {
      if (Opened != INVALID_HANDLE_VALUE) ::CloseHandle(std::exchange(Opened, INVALID_HANDLE_VALUE));
    }
    fs::path Dir;
    TFileIdentity Earlier;
    DWORD Share = 0;
    bool NoLinks = false;
    int N = 0;
    bool Checked = false;
    int Steps = 0;
    HANDLE Opened = INVALID_HANDLE_VALUE;
  };
  constexpr DWORD kSharesDeletion = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  for (const bool noLinks : {false, true}) {
    for (const DWORD share : {kSharesDeletion, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
      for (int n = 0;; ++n) {
        SCOPED_TRACE(std::string(noLinks ? "no hard links" : "hard links") +
                     (share == kSharesDeletion ? ", sharing its deletion" : ", sharing no deletion") +
                     ", the earlier output opened at step " + std::to_string(n));
        for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
        ASSERT_TRUE(WriteWholeFile(Path("out.knf"), std::string_view("earlier")));
        ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("older")));
        const HANDLE manager = ::CreateFileW(WPath("out.~knf").c_str(), FILE_READ_ATTRIBUTES, kSharesDeletion, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(manager, INVALID_HANDLE_VALUE);
        TIndexer indexer;
        indexer.Dir = wdir_;
        indexer.Earlier = IdentityOf(Path("out.knf"));
        indexer.Share = share;
        indexer.NoLinks = noLinks;
        indexer.N = n;
        TSaveLeftovers leftovers;
        bool saved = false;
        {
          TFileFaultsOverride use(indexer);
          saved = SaveComposedFile(Path("out.knf"), ".~knf", parts, false);
        }
        for (const bool closed : {false, true}) {
          SCOPED_TRACE(closed ? "both closed" : "both holding");
          if (closed) {
            indexer.Close();
            ::CloseHandle(manager);
          }
          const auto after = testing::DirectorySnapshot(wdir_);
          const auto kept = [&](const std::string& bytes) {
            return std::any_of(after.begin(), after.end(), [&](const auto& entry) { return entry.second == bytes; });
          };
          const auto output = after.find("out.knf");
          EXPECT_TRUE(output != after.end() && (output->second == "earlier" || output->second == "saved"))
              << "the output name holds neither network";
          EXPECT_TRUE(kept("earlier")) << "the earlier output is lost";
          EXPECT_TRUE(saved || kept("older")) << "the older backup is lost";
          for (const auto& [name, bytes] : after)
            EXPECT_TRUE(bytes == "earlier" || bytes == "older" || bytes == "saved") << name << " holds " << bytes;
          if (!leftovers.EarlierOutput.empty()) {
            EXPECT_EQ(WideRead(Utf8ToWide(leftovers.EarlierOutput)), "earlier") << leftovers.EarlierOutput;
          }
          if (!leftovers.OlderBackup.empty()) {
            EXPECT_EQ(WideRead(Utf8ToWide(leftovers.OlderBackup)), "older") << leftovers.OlderBackup;
          }
        }
        if (indexer.Steps <= n) break;  // the save ended before that step
      }
    }
  }
}

// FAT and exFAT give a file the index of the place of its entry in its
// folder, which a rename to a longer name may move, and which a file given
// a name afterwards may take (Windows documents both); neither has hard
// links. Such a volume as the library sees it: links refused, and the index
// it reads of a file (TFileFaults::FileIndex) that of the name the file has in
// the test's folder, so that every rename gives the file another one and a
// file that takes a name takes the index its earlier file had. A file with
// no name there keeps the system's. Step, from TFailNthFileStep, fails the
// Nth step; with RenamesRefusedFrom every rename from the one of that count
// on is refused (EIO); At is asked first at every step.
class TIndexOfPlace : public testing::TFailNthFileStep {
 public:
  explicit TIndexOfPlace(fs::path Dir, int N = -1, int Error = 0)
      : TFailNthFileStep(N, Error, true), Dir(std::move(Dir)) {}
  int Fault(TFileStep Step, const std::string& Name) override {
    if (At) At(Step, Name);
    if (RenamesRefusedFrom >= 0 && Step == TFileStep::Rename && Renames++ >= RenamesRefusedFrom) {
      Fired = true;
      return EIO;
    }
    return TFailNthFileStep::Fault(Step, Name);
  }
  uint64_t FileIndex(const TFileIdentity& System) override {
    std::wstring Held;
    for (const auto& Entry : fs::directory_iterator(Dir)) {
      const std::wstring Name = Entry.path().filename().wstring();
      if (!Held.empty() && Held < Name) continue;
      const HANDLE H = ::CreateFileW(Entry.path().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                     nullptr);
      if (H == INVALID_HANDLE_VALUE) continue;
      BY_HANDLE_FILE_INFORMATION Info{};
      const bool Read = ::GetFileInformationByHandle(H, &Info) != 0;
      ::CloseHandle(H);
      const uint64_t Index = uint64_t{Info.nFileIndexHigh} << 32 | Info.nFileIndexLow;
      if (Read && TFileIdentity{true, Info.dwVolumeSerialNumber, Index} == System) Held = Name;
    }
    if (Held.empty()) return System.File;
    return Places.try_emplace(Held, kFirstPlace + Places.size()).first->second;
  }
  fs::path Dir;
  int RenamesRefusedFrom = -1;
  int Renames = 0;
  std::function<void(TFileStep, const std::string&)> At;

 private:
  static constexpr uint64_t kFirstPlace = uint64_t{1} << 62;  // above every index wine shows
  std::map<std::wstring, uint64_t> Places;
};

// Output names shorter and longer than the save's short names, so that the
// earlier output's move off the output name, the new file's onto it and the
// move to the backup name each lengthen a name.
const char* const kOutputsOfEveryLength[] = {
    "out.knf", "an-output-whose-name-is-longer-than-the-short-names-of-the-save.knf"};

// Where a rename moves a file's index, the second and third save of one
// output each keep the earlier output as the backup (every save beside an
// earlier output took the index its move read for another program's file,
// put it back and ended with EAGAIN), and leave no other name.
TEST_F(WindowsFiles, WhereARenameMovesAFilesIndexEverySaveKeepsTheEarlierOutputAsTheBackup) {
  for (const char* output : kOutputsOfEveryLength) {
    SCOPED_TRACE(output);
    for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
    const std::string backup = BackupName(output, ".~knf");
    TIndexOfPlace fat(wdir_);
    TFileFaultsOverride use(fat);
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE("save " + std::to_string(n));
      const std::vector<std::string> parts{"save " + std::to_string(n)};
      ClearFileError();
      EXPECT_TRUE(SaveComposedFile(Path(output), ".~knf", parts, true)) << FileErrorText(LastFileError());
      std::map<std::string, std::string> expected{{output, parts[0]}};
      if (n > 1) expected[backup] = "save " + std::to_string(n - 1);
      EXPECT_EQ(testing::DirectorySnapshot(wdir_), expected);
    }
  }
}

// Where a rename moves a file's index, a save whose step fails puts every
// name back, each step in turn failing once; where every rename from one on
// is refused, the steps back among them, every file keeps a name, and a
// failed save names where the earlier output and the older backup are when
// they are not under their own names (TSaveLeftovers).
TEST_F(WindowsFiles, WhereARenameMovesAFilesIndexAFailedSaveLosesNothingAndSaysWhere) {
  const std::vector<std::string> parts{"saved"};
  for (const char* output : kOutputsOfEveryLength) {
    const std::string backup = BackupName(output, ".~knf");
    for (const bool older : {true, false}) {
      for (const bool refusedOn : {false, true}) {
        for (int n = 0;; ++n) {
          SCOPED_TRACE(std::string(output) + (older ? ", an older backup" : ", no backup") +
                       (refusedOn ? ", renames refused from rename " : ", failing step ") + std::to_string(n));
          for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
          ASSERT_TRUE(WriteWholeFile(Path(output), std::string_view("earlier")));
          if (older) {
            ASSERT_TRUE(WriteWholeFile(Path(backup), std::string_view("older")));
          }
          const auto before = testing::DirectorySnapshot(wdir_);
          TIndexOfPlace fat(wdir_, refusedOn ? -1 : n, ENOSPC);
          if (refusedOn) fat.RenamesRefusedFrom = n;
          TSaveLeftovers leftovers;
          bool saved = false;
          {
            TFileFaultsOverride use(fat);
            saved = SaveComposedFile(Path(output), ".~knf", parts, true);
          }
          const auto after = testing::DirectorySnapshot(wdir_);
          const auto at = [&](const std::string& name) { return after.count(name) != 0 ? after.at(name) : ""; };
          if (!fat.Fired || (saved && fat.FiredStep == TFileStep::Remove)) {
            ASSERT_TRUE(saved) << FileErrorText(LastFileError());
            EXPECT_EQ(after, (std::map<std::string, std::string>{{output, "saved"}, {backup, "earlier"}}));
            if (fat.Fired) continue;
            EXPECT_GT(n, refusedOn ? 2 : 3);  // three renames at least, or create, write, sync, close
            break;
          }
          EXPECT_FALSE(saved);
          if (!refusedOn) {
            EXPECT_EQ(LastFileError(), ENOSPC);
            EXPECT_EQ(after, before);
          }
          // The output name may keep the new file where a step back was refused.
          for (const auto& [name, bytes] : after) {
            EXPECT_TRUE(name == output || name == backup || (name.starts_with(".~nv") && name.ends_with(".tmp")))
                << name;
            EXPECT_TRUE(bytes == "earlier" || bytes == "older" || (name == output && bytes == "saved"))
                << name << " holds " << bytes;
          }
          EXPECT_EQ(leftovers.EarlierOutput.empty(), at(output) == "earlier");
          if (!leftovers.EarlierOutput.empty()) {
            EXPECT_EQ(WideRead(Utf8ToWide(leftovers.EarlierOutput)), "earlier") << leftovers.EarlierOutput;
            EXPECT_TRUE(!at(output).empty() || leftovers.EarlierOutput != Path(backup))
                << "the earlier output named under the backup name beside no output";
          }
          EXPECT_EQ(leftovers.OlderBackup.empty(), !older || at(backup) == "older");
          if (!leftovers.OlderBackup.empty()) {
            EXPECT_EQ(WideRead(Utf8ToWide(leftovers.OlderBackup)), "older") << leftovers.OlderBackup;
          }
        }
      }
    }
  }
}

// Where a rename moves a file's index, what another program does to the
// names is still seen. It gives the output name another file of its own
// (the earlier output moved to a name of its own) as the save is about to
// move the earlier output off that name: the save takes that file back to
// the output name and starts again from it, so that the new output gets the
// attributes of the file that becomes the backup (system), not those of the
// file it read first (none); at every start, the save ends with EAGAIN and
// every name as the program left it. It holds a stale backup beside no output,
// without sharing its deletion, from the new file's rename onto the output
// name: the first save cannot remove it and takes its file back.
TEST_F(WindowsFiles, WhereARenameMovesAFilesIndexAnotherProgramsChangeOfTheNamesIsStillSeen) {
  const std::vector<std::string> parts{"saved"};
  for (const bool everyStart : {false, true}) {
    for (const bool older : {true, false}) {
      SCOPED_TRACE(std::string(everyStart ? "another file given the output name at every start"
                                          : "another file given the output name once") +
                   (older ? ", an older backup" : ", no backup"));
      for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
      ASSERT_TRUE(WriteWholeFile(Path("out.knf"), std::string_view("earlier")));
      if (older) {
        ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("older")));
      }
      TIndexOfPlace fat(wdir_);
      int given = 0;
      fat.At = [&](TFileStep step, const std::string& name) {
        // The rename of the output name to a short name of the save's own.
        if (step != TFileStep::Rename || !fs::path(Utf8ToWide(name)).filename().wstring().starts_with(L".~nv") ||
            fs::exists(wdir_ / L"out.~knf") || !fs::exists(wdir_ / L"out.knf") || (given > 0 && !everyStart))
          return;
        const std::wstring moved = L"moved-" + std::to_wstring(given) + L".knf";
        ASSERT_TRUE(::MoveFileExW(WPath("out.knf").c_str(), (wdir_ / moved).c_str(), 0));
        ASSERT_TRUE(WriteWholeFile(Path("out.knf"), "another " + std::to_string(given)));
        ASSERT_TRUE(::SetFileAttributesW(WPath("out.knf").c_str(), FILE_ATTRIBUTE_SYSTEM));
        ++given;
      };
      TSaveLeftovers leftovers;
      bool saved = false;
      {
        TFileFaultsOverride use(fat);
        ClearFileError();
        saved = SaveComposedFile(Path("out.knf"), ".~knf", parts, true);
      }
      std::map<std::string, std::string> expected{{"moved-0.knf", "earlier"}};
      for (int n = 1; n < given; ++n) expected["moved-" + std::to_string(n) + ".knf"] = "another " + std::to_string(n - 1);
      if (everyStart) {
        EXPECT_EQ(given, 4);
        EXPECT_FALSE(saved);
        EXPECT_EQ(LastFileError(), EAGAIN);
        expected["out.knf"] = "another " + std::to_string(given - 1);
        if (older) expected["out.~knf"] = "older";
      } else {
        EXPECT_EQ(given, 1);
        EXPECT_TRUE(saved) << FileErrorText(LastFileError());
        expected["out.knf"] = "saved";
        expected["out.~knf"] = "another 0";
        EXPECT_NE(::GetFileAttributesW(WPath("out.knf").c_str()) & FILE_ATTRIBUTE_SYSTEM, 0u)
            << "the new output has the attributes of the file read first";
      }
      EXPECT_EQ(testing::DirectorySnapshot(wdir_), expected);
      EXPECT_EQ(leftovers.EarlierOutput, "");
      EXPECT_EQ(leftovers.OlderBackup, "");
    }
  }

  SCOPED_TRACE("a stale backup held from the new file's rename onto the output name");
  for (const auto& e : fs::directory_iterator(wdir_)) fs::remove(e.path());
  ASSERT_TRUE(WriteWholeFile(Path("out.~knf"), std::string_view("stale")));
  TIndexOfPlace fat(wdir_);
  HANDLE held = INVALID_HANDLE_VALUE;
  fat.At = [&](TFileStep step, const std::string& name) {
    if (step != TFileStep::Rename || name != Path("out.knf") || held != INVALID_HANDLE_VALUE) return;
    held = ::CreateFileW(WPath("out.~knf").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  bool saved = true;
  {
    TFileFaultsOverride use(fat);
    saved = SaveComposedFile(Path("out.knf"), ".~knf", parts, true);
  }
  EXPECT_NE(held, INVALID_HANDLE_VALUE) << "the rename onto the output name was never reached";
  EXPECT_FALSE(saved);
  EXPECT_EQ(LastFileError(), EACCES);
  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  EXPECT_EQ(testing::DirectorySnapshot(wdir_), (std::map<std::string, std::string>{{"out.~knf", "stale"}}));
}

// A host that closes its standard-output handle leaves the value to the next
// handle the process opens (wine gives the lowest free one, Windows often the
// one freed last), a new file of the library's among them: before a block is
// written, or while it is, after its handle was checked and before the block
// went (the hook closes the handle there, and new files are made until one
// holds the value). No new file gets a byte of the block; a block whose
// handle was checked while it named the standard output goes there.
TEST_F(WindowsFiles, AMessageBlockNeverGoesToANewFileOfTheLibrary) {
  struct THook : TMessageWriteHook {
    void BeforeWrite() override {
      if (Run) std::exchange(Run, {})();
    }
    std::function<void()> Run;
  };
  const HANDLE original = ::GetStdHandle(STD_OUTPUT_HANDLE);
  for (const bool meanwhile : {false, true}) {
    SCOPED_TRACE(meanwhile ? "the value taken between the check and the write" : "the value taken before the block");
    const std::string standardOutput = meanwhile ? "stdout-meanwhile.txt" : "stdout-before.txt";
    const HANDLE out = ::CreateFileW(WPath(standardOutput).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, out);
    std::deque<TNewFile> files;
    bool taken = false;
    const auto closeAndTake = [&] {
      ::CloseHandle(out);
      for (int n = 0; n < 64 && !taken && files.emplace_back().Create(dir_, ""); ++n) {
        BY_HANDLE_FILE_INFORMATION at{};
        if (!::GetFileInformationByHandle(out, &at)) continue;
        const uint64_t index = uint64_t{at.nFileIndexHigh} << 32 | at.nFileIndexLow;
        taken = IdentityOf(files.back().Name()) == TFileIdentity{true, at.dwVolumeSerialNumber, index};
      }
    };
    THook hook;
    if (meanwhile) {
      hook.Run = closeAndTake;
    } else {
      closeAndTake();
    }
    {
      TMessageWriteHookOverride use(hook);
      TMessageBlock block;
      block.Add("Failed to load network file: in.knf");
    }
    ::SetStdHandle(STD_OUTPUT_HANDLE, original);
    EXPECT_TRUE(taken) << "no new file took the closed handle's value";
    for (const TNewFile& file : files) EXPECT_EQ(WideRead(Utf8ToWide(file.Name())), "") << file.Name();
    EXPECT_EQ(WideRead(WPath(standardOutput)), meanwhile ? "Failed to load network file: in.knf\r\n" : "");
  }
}

TEST(WindowsCodePages, OtherCodePagesGoThroughTheSystemWithoutBestFit) {
  // Windows-1250: A3 Ł, F3 ó, 9F ź, 80 €; it has no ñ (best fit would give n).
  EXPECT_EQ(CodePageToUtf8(1250, "\xA3\xF3" "d\x9F \x80"), "\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC");
  std::string bytes = "stale";
  ASSERT_TRUE(Utf8ToCodePage(1250, "\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC", bytes));
  EXPECT_EQ(bytes, "\xA3\xF3" "d\x9F \x80");
  EXPECT_FALSE(Utf8ToCodePage(1250, "Espa\xC3\xB1" "a", bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(Utf8ToCodePage(1250, "\xFF", bytes));  // not UTF-8
  EXPECT_EQ(Utf8ToCodePageReplacing(1250, "A\xC3\xB1o \xC5\x81"), "A?o \xA3");
  EXPECT_EQ(CodePageToUtf8(65001, "\xC3\xA9"), "\xC3\xA9");
  ASSERT_TRUE(Utf8ToCodePage(65001, "\xC3\xA9", bytes));
  EXPECT_EQ(bytes, "\xC3\xA9");
}

// Code page 1252 uses the project's own table both ways, the five bytes the
// code page leaves undefined included, so the DLL and the Linux library
// decode and encode alike.
TEST(WindowsCodePages, CodePage1252UsesTheOwnTable) {
  EXPECT_EQ(CodePageToUtf8(1252, "\x80\x81\x8D\x8F\x90\x9D\xE9"),
            "\xE2\x82\xAC\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC3\xA9");
  std::string bytes;
  ASSERT_TRUE(Utf8ToCodePage(1252, "\xE2\x82\xAC\xC2\x81\xC2\x9D\xC3\xA9", bytes));
  EXPECT_EQ(bytes, "\x80\x81\x9D\xE9");
  EXPECT_FALSE(Utf8ToCodePage(1252, "\xC5\x81\xC3\xB3" "d\xC5\xBA", bytes));  // Ł and ź are not in 1252
  EXPECT_EQ(Utf8ToCodePageReplacing(1252, "\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"), "?\xF3" "d?\r\n");
  EXPECT_EQ(Utf8ToCodePageReplacing(1252, "a\xFF" "b"), "a?b");
}

TEST(WindowsCodePages, FileContentsAndHexTextsKeepASingleByteCodePage) {
  EXPECT_EQ(DataCodePageFor(1252), 1252u);
  EXPECT_EQ(DataCodePageFor(65001), 1252u);
  EXPECT_EQ(DataCodePageFor(1250), 1250u);
}

TEST(WindowsCodePages, TheProcessRunsInCodePage1252) {
  ASSERT_ANSI_1252();
  EXPECT_EQ(SystemCodePageToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
  std::string bytes;
  ASSERT_TRUE(Utf8ToSystemCodePage("\xE2\x82\xAC\xC3\xA9", bytes));
  EXPECT_EQ(bytes, "\x80\xE9");
  EXPECT_FALSE(Utf8ToSystemCodePage("\xC5\x81", bytes));
  EXPECT_EQ(ArgumentText("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(ArgumentText(nullptr), "");
}

// An old version without a byte-order mark is read in the code page even
// when its bytes happen to be valid UTF-8; behind a mark it is UTF-8. These
// are the lines the Linux build reads.
TEST(WindowsLoadPath, OldVersionsReadTheCodePageUnlessMarked) {
  ASSERT_ANSI_1252();
#if defined(NORVATH_PRODUCT_DORV)
  const std::string tag = "D7.8";
#else
  const std::string tag = "K8.6";
#endif
  const uint8_t index = VersionIndexOfTag(tag);
  ASSERT_NE(index, 0);
  const bool utf8 = VersionReadsUtf8(index);
  EXPECT_FALSE(utf8);
  std::string plain = tag + "\r\nNETWORK\r\n* caf\xC3\xA9\r\n";
  std::string marked = "\xEF\xBB\xBF" + plain;
  TTextLines fromPlain, fromMarked;
  ASSERT_TRUE(DecodeFileLines(plain, utf8, fromPlain));
  ASSERT_TRUE(DecodeFileLines(marked, utf8, fromMarked));
  EXPECT_EQ(fromPlain, (TTextLines{tag, "NETWORK", "* caf\xC3\x83\xC2\xA9"}));  // "cafÃ©"
  EXPECT_EQ(fromMarked, (TTextLines{tag, "NETWORK", "* caf\xC3\xA9"}));
}

TEST(WindowsSeam, UtcClockAndEntropy) {
  // The clock against the C runtime's UTC seconds (days since 30 December 1899).
  const double fromRuntime = 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0;
  EXPECT_NEAR(SystemNowUtc(), fromRuntime, 5.0 / 86400.0);
  EXPECT_NE(EntropySeed(), EntropySeed());
  EXPECT_EQ(ProcessNumber(), ::GetCurrentProcessId());
}

// Pages given back inside a block are decommitted (reserved, no longer
// readable); the pages around them keep their bytes, a range without a whole
// page gives nothing back, and the block is released whole afterwards.
TEST(WindowsMemory, DiscardedPagesAreDecommittedInsideTheBlock) {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  const size_t page = info.dwPageSize;
  const size_t size = 64 * page;
  char* block = MapBlock(size, false, false);
  ASSERT_NE(block, nullptr);
  for (size_t i = 0; i < size; ++i) block[i] = static_cast<char>('a' + i % 26);
  auto state = [](const char* at) {
    MEMORY_BASIC_INFORMATION m{};
    EXPECT_NE(::VirtualQuery(at, &m, sizeof m), 0u);
    return m.State;
  };
  EXPECT_EQ(DiscardBlockPages(block + 10, block + page + 10), block + 10) << "no whole page";
  char* const end = DiscardBlockPages(block + 10, block + 5 * page + 10);
  EXPECT_EQ(end, block + 5 * page);
  EXPECT_EQ(state(block), static_cast<DWORD>(MEM_COMMIT));
  for (size_t p = 1; p < 5; ++p) EXPECT_EQ(state(block + p * page), static_cast<DWORD>(MEM_RESERVE)) << p;
  EXPECT_EQ(state(block + 5 * page), static_cast<DWORD>(MEM_COMMIT));
  for (size_t i : {size_t{0}, page - 1, 5 * page, size - 1}) EXPECT_EQ(block[i], static_cast<char>('a' + i % 26)) << i;
  ReleaseBlock(block, size);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
