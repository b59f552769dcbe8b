// The exported function called in this process, where a test can make the
// clock or a file step fail: a save that runs out of memory while composing,
// a call that runs out of memory on threads under a limit and tries again,
// a save into output directories the call made that fails at any step, a
// large network released with its arena on a helper thread while its file is
// written, an input written while it is read, the paths its messages show,
// and a block of another call meeting the new file that took the standard
// output the host closed.
// What counts is what a host sees: the result, the lines on standard output
// and what the file system holds afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/networkfile.h"
#include "entry/versions.h"
#include "model/arena.h"
#include "model/netwerk.h"
#include "norvath.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "productrows.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;
using testing::DirectorySnapshot;
using testrows::ByProduct;

const std::string kTag = ByProduct<const char*>("K9.12", "D8.12");
const std::string kExtension = ByProduct<const char*>(".knf", ".dnf");
const std::string kEmptyNetwork = kTag + "\r\nNETWORK\r\n";

// Writes a file, making its directory first.
void Put(const fs::path& Path, const std::string& Bytes) {
  fs::create_directories(Path.parent_path());
  ASSERT_TRUE(WriteWholeFile(Path.string(), Bytes));
}

struct TCall {
  int Result;
  std::string Output;  // what the call printed
};

// Calls ConvertNetworkFile with standard output going to a file of Dir's
// parent.
TCall Convert(const fs::path& Dir, const std::string& Input, const std::string& OutDir,
              const std::string& OutName) {
  const fs::path printed = Dir.string() + ".out";
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int fd = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, 1);
  ::close(fd);
  const int result = ConvertNetworkFile(Input.c_str(), OutDir.c_str(), OutName.c_str(), kTag.c_str());
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  std::string output;
  ReadWholeFile(printed.string(), output);
  fs::remove(printed);
  return {result, output};
}

// A clock that has no memory left: the save date-time is the first thing a
// writer asks of it while it composes an empty network.
class TNoMemoryClock : public testing::TFixedSeam {
 public:
  TDateTime Now() override { throw std::bad_alloc(); }
};

// Out of memory while the file is composed is a failed save like any other:
// its message with the cause, result 2, nothing written, the earlier output
// kept, and an output directory the call made removed again.
TEST(ConvertNetworkFile, OutOfMemoryWhileComposingIsAFailedSave) {
  TNoMemoryClock clock;
  TSeamOverride use(clock);
  for (const std::string outDir : {"", "new/made"}) {
    SCOPED_TRACE(outDir);
    testing::TOwnDirectory dir("norvath-entry");
    const fs::path in = dir.Path / ("in" + kExtension);
    Put(in, kEmptyNetwork);
    if (outDir.empty()) Put(dir.Path / ("out" + kExtension), "earlier output");
    const auto before = DirectorySnapshot(dir.Path);
    const std::string target = outDir.empty() ? dir.Path.string() : (dir.Path / outDir).string();

    const TCall call = Convert(dir.Path, in.string(), target, "out" + kExtension);
    EXPECT_EQ(call.Result, 2);
    EXPECT_EQ(call.Output, "Failed to save network file to: " + target + "/out" + kExtension + "\nCause: " +
                               FileErrorText(ENOMEM) + "\n");
    EXPECT_EQ(DirectorySnapshot(dir.Path), before);
  }
}

// Without hard links, where the file system cannot exchange two names, the
// save renames: the older backup aside, the earlier output to a short name
// of its own, the new file to the output name, then the earlier output to
// the backup name. Where a disk filled meanwhile refuses the new file's
// rename and the step back that would give the earlier output its name
// again, the save keeps each file under the name it has then, none under
// the backup name beside no output (the next save would take it for a
// stale backup), and its message says which names those are, each whole
// and shown as every input is, also in a folder whose path is as long as an
// input a message shows (1,000 bytes, a TAB and an escape byte in it), where
// the line that names the output is cut.
TEST(ConvertNetworkFile, AFailedSaveSaysWhereItKeptTheFilesItCouldNotPutBack) {
  class TFullFromTheLastRename : public TFileFaults {
    int Fault(TFileStep Step, const std::string&) override {
      if (Step == TFileStep::Link) return EPERM;
      if (Step == TFileStep::Exchange) return EINVAL;
      return Step == TFileStep::Rename && ++Renames >= 3 ? ENOSPC : 0;
    }
    int Renames = 0;
  };
  const auto Shown = [](std::string Text) {
    std::replace(Text.begin(), Text.end(), '\x1b', '?');
    return Text;
  };
  testing::TOwnDirectory dir("norvath-entry");
  fs::path longFolder = dir.Path / "tab\there, escape\x1bthere";
  for (char c = 'a'; longFolder.string().size() < 798; ++c) longFolder /= std::string(200, c);
  longFolder /= std::string(999 - longFolder.string().size(), 'z');
  ASSERT_EQ(longFolder.string().size(), 1000u);
  for (const fs::path& folder : {dir.Path / "short", longFolder}) {
    SCOPED_TRACE(folder.string().size());
    const fs::path in = dir.Path / ("in" + kExtension);
    const std::string backupExtension = ByProduct<const char*>(".~knf", ".~dnf");
    const fs::path out = folder / ("out" + kExtension), backup = folder / ("out" + backupExtension);
    Put(in, kEmptyNetwork);
    Put(out, "earlier output");
    Put(backup, "older backup");
    TFullFromTheLastRename faults;
    TCall call;
    {
      TFileFaultsOverride use(faults);
      call = Convert(dir.Path, in.string(), folder.string(), "out" + kExtension);
    }
    EXPECT_EQ(call.Result, 2);
    const std::string named = out.string().size() <= 1000 ? out.string() : out.string().substr(0, 1000) + "...";
    const std::string head = "Failed to save network file to: " + Shown(named) + "\nCause: " + FileErrorText(ENOSPC) +
                             "\nThe earlier output is kept under: " + Shown(folder.string()) + "/";
    const std::string middle = "\nThe older backup is kept under: " + Shown(folder.string()) + "/";
    ASSERT_TRUE(call.Output.starts_with(head)) << call.Output;
    ASSERT_TRUE(call.Output.ends_with("\n")) << call.Output;
    const size_t between = call.Output.find(middle, head.size());
    ASSERT_NE(between, std::string::npos) << call.Output;
    const std::string earlier = call.Output.substr(head.size(), between - head.size());
    const std::string older =
        call.Output.substr(between + middle.size(), call.Output.size() - between - middle.size() - 1);
    for (const auto& [name, kept] : {std::pair{earlier, "earlier output"}, std::pair{older, "older backup"}}) {
      EXPECT_TRUE(name.starts_with(".~nv")) << name;
      std::string bytes;
      EXPECT_TRUE(ReadWholeFile((folder / name).string(), bytes)) << name;
      EXPECT_EQ(bytes, kept);
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(backup));
  }
}

// A seam of fixed values whose random numbers count up, from a mark it can
// return to, and whose clock runs out of memory at its call FailAt (counted
// from 1; 0: never).
class TTriedAgainSeam : public testing::TFixedSeam {
 public:
  TDateTime Now() override {
    if (++NowCalls == FailAt) throw std::bad_alloc();
    return TFixedSeam::Now();
  }
  int32_t Random(int32_t Range) override { return Range < 1 ? 0 : static_cast<int32_t>(Drawn++ % Range); }
  uint64_t RandomMark() override { return Drawn; }
  void RewindRandom(uint64_t Mark) override { Drawn = Mark; }
  int NowCalls = 0;
  int FailAt = 0;
  uint64_t Drawn = 0;
};

// Under a limit of the address space, a call that runs out of memory on
// several threads tries its load, or its save, once more on one thread, and
// writes what a call that did not run short writes: the network's own GUIDs
// and the random number of a blank name are those the first try had (the
// load first draws the name, then asks the clock for a node's creation time,
// and the save asks it for the save time). Each call runs in a child process
// of its own (the limit and the creation times handed out go with it), under
// a limit far above what it takes, with an input of two 8 MB shares (16 MB
// of comment lines behind the network), so that it may run two threads.
TEST(ConvertNetworkFile, ACallShortOfMemoryOnThreadsTriesAgainAndWritesWhatAFirstTryWould) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs a limit of the address space";
#else
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "needs a machine of two threads";
  testing::TOwnDirectory dir("norvath-entry");
  const std::string sheet = "'{0000005E-0000-4000-8000-000000000001}'";
  std::string text = kTag + "\r\nNETWORK\r\n\r\n[PROFILE]\r\n#General GUID:'{7A000000-0000-4000-8000-000000000001}' "
                     "Name:'' \r\n#ProfileType Sort:-24 f1:0.5 \r\n[]\r\n\r\n[SHEET]\r\n#General GUID:" + sheet +
                     " Name:'Blad' \r\n[]\r\n\r\n[NODE]\r\n#General GUID:'{0000000A-0000-4000-8000-000000000001}' "
                     "Name:'N1' Unom:10 \r\n#Presentation Sheet:" + sheet + " X:0 Y:0 \r\n[]\r\n";
  const std::string comment = "*" + std::string(1021, '-') + "\r\n";
  while (text.size() < (size_t{16} << 20) + 4096) text += comment;
  const fs::path in = dir.Path / ("in" + kExtension);
  Put(in, text);

  // Converts in a child under a limit of 1 TB, the clock failing at its call
  // FailAt; the child's exit code is the result, and its clock's calls are
  // written beside the output.
  const auto convertInChild = [&](const std::string& Name, int FailAt) {
    return testing::InChildUnderLimit(size_t{1} << 40, [&] {
      TTriedAgainSeam seam;
      seam.FailAt = FailAt;
      TSeamOverride use(seam);
      const int result = Convert(dir.Path / Name, in.string(), dir.Path.string(), Name + kExtension).Result;
      if (!WriteWholeFile((dir.Path / (Name + ".clock")).string(), std::to_string(seam.NowCalls))) return 101;
      return result;
    });
  };
  ASSERT_EQ(convertInChild("alone", 0), 0);
  std::string written, clockCalls;
  ASSERT_TRUE(ReadWholeFile((dir.Path / ("alone" + kExtension)).string(), written));
  ASSERT_TRUE(ReadWholeFile((dir.Path / "alone.clock").string(), clockCalls));
  ASSERT_NE(written.find("Name:'100000'"), std::string::npos) << "the blank name draws the first number";
  int clockCount = 0;
  const auto [end, error] = std::from_chars(clockCalls.data(), clockCalls.data() + clockCalls.size(), clockCount);
  ASSERT_TRUE(error == std::errc() && end == clockCalls.data() + clockCalls.size()) << clockCalls;
  ASSERT_GE(clockCount, 2) << "the creation time and the save time";
  const struct {
    const char* Step;
    int FailAt;
  } cases[] = {{"load", 1}, {"save", clockCount}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    EXPECT_EQ(convertInChild(c.Step, c.FailAt), 0);
    std::string again;
    ASSERT_TRUE(ReadWholeFile((dir.Path / (c.Step + kExtension)).string(), again));
    EXPECT_EQ(again, written);
  }
#endif
}

// Every file step of a call into output directories it makes, each in turn
// made to fail (the making of each directory included): the call fails with
// result 2 and leaves the directory tree as it found it; with no step failing
// the file is written there.
TEST(ConvertNetworkFile, EveryFailingStepIntoMadeDirectoriesLeavesNoneOfThem) {
  for (const std::string outDir : {"new/a/b", "keep/new"}) {
    for (int n = 0;; ++n) {
      SCOPED_TRACE(outDir + ", failing step " + std::to_string(n));
      testing::TOwnDirectory dir("norvath-entry");
      const fs::path in = dir.Path / ("in" + kExtension);
      Put(in, kEmptyNetwork);
      Put(dir.Path / "keep" / "other.txt", "kept");
      const auto before = DirectorySnapshot(dir.Path);

      testing::TFailNthFileStep faults(n, EIO);
      TCall call;
      {
        TFileFaultsOverride use(faults);
        call = Convert(dir.Path, in.string(), (dir.Path / outDir).string(), "out" + kExtension);
      }
      if (!faults.Fired) {
        EXPECT_EQ(call.Result, 0);
        EXPECT_EQ(call.Output, "");
        std::string written;
        ASSERT_TRUE(ReadWholeFile((dir.Path / outDir / ("out" + kExtension)).string(), written));
        EXPECT_EQ(written.substr(0, kEmptyNetwork.size()), kEmptyNetwork);
        EXPECT_GT(n, 4);  // two directories, create, write, sync, close at least
        break;
      }
      EXPECT_EQ(call.Result, 2);
      const std::string failed = faults.FiredStep == TFileStep::MakeDirectory
                                     ? "Failed to create output directory: "
                                     : "Failed to save network file to: ";
      EXPECT_EQ(call.Output.substr(0, failed.size()), failed) << call.Output;
      EXPECT_NE(call.Output.find("\nCause: " + FileErrorText(EIO) + "\n"), std::string::npos) << call.Output;
      EXPECT_EQ(DirectorySnapshot(dir.Path), before);
    }
  }
}

// A network of this many nodes is released, its arena with it, on a helper
// thread while the file is written and flushed; a smaller one at the end of
// the call.
std::string NodeNetwork(int Nodes) {
  const std::string Sheet = "{5A000000-0000-4000-8000-000000000001}";
  std::string Text = kTag + "\r\nNETWORK\r\n[SHEET]\r\n#General GUID:" + Sheet + " Name:Main\r\n[]\r\n[NODE]\r\n";
  for (int I = 1; I <= Nodes; ++I) {
    char Guid[40];
    std::snprintf(Guid, sizeof Guid, "{0A000000-0000-4000-8000-%012d}", I);
    Text += "#General GUID:" + std::string(Guid) + " CreationTime:45000.5 Name:N" + std::to_string(I) + " Unom:10\r\n";
    Text += "#Presentation Sheet:" + Sheet + " X:" + std::to_string(I % 100 * 200) +
            " Y:" + std::to_string(I / 100 * 200) + "\r\n";
  }
  return Text + "[]\r\n";
}

// The file the save of the loaded network writes in this thread, the network
// and its arena released after it: what the call must write.
std::string SavedInProcess(const fs::path& In, const fs::path& Out) {
  TModelArena Arena;
  TNetwerk* N = CreateNetwerk();
  bool Saved = false;
  {
    TArenaScope Scope(&Arena);
    TStringList Errors, Warnings;
    const int32_t Loaded = LoadNetwerk(*N, In.string(), Errors, Warnings, nullptr, 0);
    for (const auto& E : Errors) ADD_FAILURE() << E;
    if (Loaded == 0) Saved = SaveToVersion(*N, Out.string(), SaveSelectorOfIndex(VersionIndexOfTag(kTag)), false);
    FreeNetwerk(N);
  }
  std::string Bytes;
  if (Saved) ReadWholeFile(Out.string(), Bytes);
  return Bytes;
}

// A network released on a helper thread once composed, its arena with it,
// writes the file the same save writes with both kept to the end; and every
// file step of that save failing in turn, after the network and its arena
// went, is a failed save as for a small network: result 2, the message and
// its cause, the earlier output kept. A small network, released at the end
// of the call, the same.
TEST(ConvertNetworkFile, ANetworkReleasedWhileItsFileIsWrittenSavesAndFailsAsAnyOther) {
  testing::TFixedSeam clock;
  TSeamOverride use(clock);
  for (const int nodes : {10, 5000}) {
    testing::TOwnDirectory dir("norvath-entry");
    const fs::path in = dir.Path / ("in" + kExtension);
    Put(in, NodeNetwork(nodes));
    // The new GUIDs the load and the save take run from the first again.
    clock.Count = 0;
    const std::string expected = SavedInProcess(in, dir.Path / ("expected" + kExtension));
    ASSERT_GT(expected.size(), static_cast<size_t>(nodes) * 30);
    fs::remove(dir.Path / ("expected" + kExtension));
    const fs::path out = dir.Path / ("out" + kExtension);
    Put(out, "earlier output");
    for (int n = 0;; ++n) {
      SCOPED_TRACE(std::to_string(nodes) + " nodes, failing step " + std::to_string(n));
      const auto before = DirectorySnapshot(dir.Path);
      testing::TFailNthFileStep faults(n, EIO);
      TCall call;
      clock.Count = 0;
      {
        TFileFaultsOverride use(faults);
        call = Convert(dir.Path, in.string(), dir.Path.string(), "out" + kExtension);
      }
      if (!faults.Fired) {
        EXPECT_EQ(call.Result, 0);
        EXPECT_EQ(call.Output, "");
        std::string written;
        ASSERT_TRUE(ReadWholeFile(out.string(), written));
        EXPECT_TRUE(written == expected) << written.size() << " bytes, " << expected.size() << " expected";
        EXPECT_GT(n, 3);  // create, write, sync, close at least
        break;
      }
      EXPECT_EQ(call.Result, 2);
      EXPECT_EQ(call.Output, "Failed to save network file to: " + dir.Path.string() + "/out" + kExtension +
                                 "\nCause: " + FileErrorText(EIO) + "\n");
      EXPECT_EQ(DirectorySnapshot(dir.Path), before);
    }
  }
}

// Changes the input at its Nth read (counted from 0), just before that read
// runs: a program writing the file while the load reads it. The inputs here
// are read on the calling thread (one part).
class TChangeAtRead : public TFileFaults {
 public:
  TChangeAtRead(int N, std::function<void(const fs::path&)> Change) : N(N), Change(std::move(Change)) {}
  int Fault(TFileStep Step, const std::string& FileName) override {
    if (Step == TFileStep::Read && Count++ == N) {
      Change(FileName);
      Fired = true;
    }
    return 0;
  }
  int N;
  std::function<void(const fs::path&)> Change;
  int Count = 0;
  bool Fired = false;
};

// The file rewritten in place at the same size, every "Name:" key made
// "Nama:", its last-write time a second later than it was.
void RenameKeys(const fs::path& Path) {
  std::string Text;
  ASSERT_TRUE(ReadWholeFile(Path.string(), Text));
  for (size_t At = Text.find("Name:"); At != std::string::npos; At = Text.find("Name:", At)) Text[At + 3] = 'a';
  const auto Written = fs::last_write_time(Path);
  std::fstream(Path, std::ios::in | std::ios::out | std::ios::binary) << Text;
  fs::last_write_time(Path, Written + std::chrono::seconds(1));
}

// An input written while the load reads it, at its head read (a small file
// read whole by it, or the head of a larger one) or at the read of the whole
// file: rewritten at the same size with a new time, cut short or grown. The
// load fails with its one message, and nothing is written: no output, no
// output directory.
TEST(ConvertNetworkFile, AnInputWrittenWhileItIsReadFailsTheLoad) {
  const std::string small = NodeNetwork(10), large = NodeNetwork(1000);
  ASSERT_LT(small.size(), size_t{65536});
  ASSERT_GT(large.size(), size_t{2 * 65536});
  const auto cut = [](const fs::path& P) { fs::resize_file(P, fs::file_size(P) / 2); };
  const auto grow = [](const fs::path& P) { std::ofstream(P, std::ios::binary | std::ios::app) << "* more\r\n"; };
  const struct {
    const char* What;
    const std::string& Input;
    int Read;
    std::function<void(const fs::path&)> Change;
  } cases[] = {
      {"small, rewritten at its head read", small, 0, RenameKeys},
      {"small, cut short at its head read", small, 0, cut},
      {"large, rewritten at its head read", large, 0, RenameKeys},
      {"large, rewritten at its whole read", large, 1, RenameKeys},
      {"large, cut short at its whole read", large, 1, cut},
      {"large, grown at its whole read", large, 1, grow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    testing::TOwnDirectory dir("norvath-entry");
    const fs::path in = dir.Path / ("in" + kExtension);
    Put(in, c.Input);
    TChangeAtRead change(c.Read, c.Change);
    TCall call;
    {
      TFileFaultsOverride use(change);
      call = Convert(dir.Path, in.string(), (dir.Path / "out").string(), "out" + kExtension);
    }
    EXPECT_TRUE(change.Fired);
    EXPECT_EQ(call.Result, 1);
    EXPECT_EQ(call.Output, "Failed to load network file: " + in.string() +
                               "\nLoad Error: Het netwerkbestand is gewijzigd terwijl het werd gelezen.\n");
    EXPECT_FALSE(fs::exists(dir.Path / "out"));
  }
}

// Reports the machine's memory as Bytes at most and the most lines a read
// may hold as MostLines at most, and counts the reads of the input.
class TReadLimits : public TFileFaults {
 public:
  explicit TReadLimits(uint64_t Bytes, uint64_t MostLines = UINT64_MAX) : Bytes(Bytes), MostLines(MostLines) {}
  int Fault(TFileStep Step, const std::string&) override {
    if (Step == TFileStep::Read) Reads.fetch_add(1);
    return 0;
  }
  uint64_t Memory(uint64_t System) override { return std::min(System, Bytes); }
  uint64_t Lines(uint64_t Most) override { return std::min(Most, MostLines); }
  uint64_t Bytes;
  uint64_t MostLines;
  std::atomic<int> Reads{0};
};

// The line ends of a text as a read counts them: each LF, and each CR that
// no LF follows.
uint64_t LineEndsOf(const std::string& Text) {
  uint64_t ends = 0;
  for (size_t i = 0; i < Text.size(); ++i)
    ends += Text[i] == '\n' || (Text[i] == '\r' && (i + 1 == Text.size() || Text[i + 1] != '\n'));
  return ends;
}

// A network of 100 nodes with Empty empty lines in its [NODE] section.
std::string NetworkWithEmptyLines(size_t Empty) {
  const std::string network = NodeNetwork(100);
  const size_t at = network.find("[NODE]\r\n") + 8;
  return network.substr(0, at) + std::string(Empty, '\n') + network.substr(at);
}

// What the read of a file holds is to fit in the memory the machine reports:
// its text, 8 bytes for the end of each line and the GUID dictionary the
// reader makes room for after the text's size (ReadHoldsBytes). A file of
// many empty lines converts where that fits, and is refused where a byte
// less is reported; one larger than the memory is refused before anything
// past its head is read, and one whose lines do not fit is refused once the
// pieces read show it, long before it is read whole. Refused, the call has
// result 1 with its one message and writes nothing.
TEST(ConvertNetworkFile, AFileWhoseLinesTheMemoryCannotHoldIsRefusedBeforeItIsReadWhole) {
  const std::string input = NetworkWithEmptyLines(size_t{4} << 20);
  const uint64_t lineEnds = LineEndsOf(input);
  const uint64_t text = input.size(), holds = ReadHoldsBytes(text, lineEnds);
  EXPECT_GE(holds, text + 8 * lineEnds + text / 8);
  const struct {
    const char* What;
    uint64_t Memory;
    bool Converts;
    bool Early;  // refused long before the file is read whole
  } cases[] = {
      {"room for what the read holds", holds, true, false},
      {"a byte less", holds - 1, false, false},
      {"room for the text, not for its lines", text + 2 * lineEnds, false, true},
      {"no room for the text", text - 1, false, true},
  };
  int wholeReads = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    testing::TOwnDirectory dir("norvath-entry");
    const fs::path in = dir.Path / ("in" + kExtension);
    Put(in, input);
    TReadLimits memory(c.Memory);
    TCall call;
    {
      TFileFaultsOverride use(memory);
      call = Convert(dir.Path, in.string(), (dir.Path / "out").string(), "out" + kExtension);
    }
    if (c.Converts) {
      EXPECT_EQ(call.Result, 0) << call.Output;
      wholeReads = memory.Reads;
      EXPECT_GT(wholeReads, 8);  // the head, then the pieces of the whole
      continue;
    }
    EXPECT_EQ(call.Result, 1);
    EXPECT_EQ(call.Output, "Failed to load network file: " + in.string() +
                               "\nLoad Error: Het netwerkbestand past niet in het geheugen.\n");
    EXPECT_FALSE(fs::exists(dir.Path / "out"));
    if (c.Memory < text) {
      EXPECT_EQ(memory.Reads, 1);  // the head
    } else if (c.Early) {
      EXPECT_LT(memory.Reads, wholeReads / 2);
    }
  }
}

// A file of more lines than a read may hold (the most the line walk
// indexes, made small here) is refused with its one message, result 1 and
// nothing written: whether its head holds it whole or it is read in pieces,
// in parts on threads or again in the system code page, and whether its last
// line ends or not. With the limit at its lines it converts whole, to the
// file the call without a limit writes. A file of far more line ends than
// the limit is refused once the first piece read shows it.
TEST(ConvertNetworkFile, AFileOfMoreLinesThanAReadMayHoldIsRefused) {
  testing::TFixedSeam clock;
  TSeamOverride useClock(clock);
  const TFileReadParts before = FileReadParts();
  struct TRestore {
    TFileReadParts Parts;
    ~TRestore() { FileReadParts() = Parts; }
  } restore{before};
  const std::string small = NodeNetwork(10), large = NetworkWithEmptyLines(size_t{2} << 20);
  ASSERT_LT(small.size(), size_t{65536});
  ASSERT_LT(large.size(), before.PartBytes * 2);  // one part, where not cut smaller
  // The last line, "[]", without its line end.
  const auto unended = [](std::string Text) { return Text.substr(0, Text.size() - 2); };
  // A comment holding a byte that is no UTF-8: the text is read again in the code page.
  const auto codePage = [](std::string Text) { return Text.insert(Text.find("NETWORK\r\n") + 9, "* caf\xE9\r\n"); };
  const struct {
    const char* What;
    std::string Input;
    bool OnThreads;
  } cases[] = {
      {"whole in its head", small, false},
      {"whole in its head, its last line unended", unended(small), false},
      {"read in pieces", large, false},
      {"read in pieces, its last line unended", unended(large), false},
      {"read in parts on threads", large, true},
      {"read in parts on threads, its last line unended", unended(large), true},
      {"read again in the code page, its last line unended", codePage(unended(large)), false},
  };
  // The call under the limit Most; Reads the input's reads it made.
  const auto convert = [&clock](const fs::path& Dir, const fs::path& In, uint64_t Most, int* Reads = nullptr) {
    TReadLimits limits(UINT64_MAX, Most);
    clock.Count = 0;
    TCall call;
    {
      TFileFaultsOverride use(limits);
      call = Convert(Dir, In.string(), (Dir / "out").string(), "out" + kExtension);
    }
    if (Reads != nullptr) *Reads = limits.Reads;
    return call;
  };
  const auto refused = [](const fs::path& In, uint64_t Most) {
    return "Failed to load network file: " + In.string() + "\nLoad Error: Het netwerkbestand heeft meer dan " +
           std::to_string(Most) + " regels.\n";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    FileReadParts() = c.OnThreads ? TFileReadParts{kLineCountPiece, 4} : before;
    const uint64_t lines = LineEndsOf(c.Input) + (c.Input.back() == '\n' ? 0 : 1);
    testing::TOwnDirectory dir("norvath-entry");
    const fs::path in = dir.Path / ("in" + kExtension), out = dir.Path / "out" / ("out" + kExtension);
    Put(in, c.Input);
    const TCall unlimited = convert(dir.Path, in, UINT64_MAX);
    ASSERT_EQ(unlimited.Result, 0) << unlimited.Output;
    std::string expected;
    ASSERT_TRUE(ReadWholeFile(out.string(), expected));
    fs::remove_all(dir.Path / "out");

    const TCall over = convert(dir.Path, in, lines - 1);
    EXPECT_EQ(over.Result, 1);
    EXPECT_EQ(over.Output, refused(in, lines - 1));
    EXPECT_FALSE(fs::exists(dir.Path / "out"));

    const TCall at = convert(dir.Path, in, lines);
    EXPECT_EQ(at.Result, 0) << at.Output;
    EXPECT_EQ(at.Output, "");
    std::string written;
    ASSERT_TRUE(ReadWholeFile(out.string(), written));
    EXPECT_TRUE(written == expected) << written.size() << " bytes, " << expected.size() << " expected";
  }
  FileReadParts() = before;
  testing::TOwnDirectory dir("norvath-entry");
  const fs::path in = dir.Path / ("in" + kExtension);
  Put(in, large);
  int reads = 0;
  const TCall early = convert(dir.Path, in, 1000, &reads);
  EXPECT_EQ(early.Result, 1);
  EXPECT_EQ(early.Output, refused(in, 1000));
  EXPECT_FALSE(fs::exists(dir.Path / "out"));
  EXPECT_EQ(reads, 2);  // the head, and the first piece
}

// A path in a message is shown as all input is: each control byte as '?',
// cut after 1,000 bytes with "...". The files are read and written under the
// names as given. Each name is a directory part and a file part, used below
// the test's directory: the input (missing), an output directory below a
// file (it cannot be made), an output name where a directory stands (the
// save fails) and a new output (written).
TEST(ConvertNetworkFile, PathsInMessagesAreEchoedAndFilesKeepTheirNames) {
  // ESC ] 0 ; BEL (a window title), ESC [ 2 J (clear the screen), CR, LF.
  const std::string hostile = "t\x1B]0;x\a\x1B[2J\r\nn";
  const std::string hostileShown = "t?]0;x??[2J??n";
  std::string longDir;
  for (const char c : {'a', 'b', 'c', 'd'}) longDir += (longDir.empty() ? "" : "/") + std::string(250, c);
  const struct {
    const char* What;
    std::string Dir, File;
    bool Long;
  } cases[] = {
      {"control bytes", hostile, hostile + kExtension, false},
      {"over 1,000 bytes", longDir, "net" + kExtension, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    testing::TOwnDirectory dir("norvath-entry");
    const std::string base = dir.Path.string() + "/";
    const auto shown = [&](std::string path) {
      EXPECT_EQ(path.size() > 1000, c.Long) << path.size();
      if (c.Long) return path.substr(0, 1000) + "...";
      for (size_t at = path.find(hostile); at != std::string::npos; at = path.find(hostile, at))
        path.replace(at, hostile.size(), hostileShown);
      return path;
    };
    const std::string in = base + c.Dir + "/" + c.File;
    const TCall missing = Convert(dir.Path, in, base + "new", "out" + kExtension);
    EXPECT_EQ(missing.Result, 1);
    EXPECT_EQ(missing.Output, "Failed to load network file: " + shown(in) + "\nLoad Error: Fout bij het openen van " +
                                  shown(in) + ".\nLoad Error: Het netwerkbestand bestaat niet of is in gebruik.\n");

    const std::string source = base + "in" + kExtension;
    Put(source, kEmptyNetwork);
    Put(base + "file", "a file where a directory must go");
    const std::string below = base + "file/" + c.Dir;
    const TCall unmade = Convert(dir.Path, source, below, c.File);
    EXPECT_EQ(unmade.Result, 2);
    EXPECT_EQ(unmade.Output, "Failed to create output directory: " + shown(below) + "\nCause: Not a directory\n");

    const std::string busy = base + "busy/" + c.Dir;
    fs::create_directories(busy + "/" + c.File + "/x");
    const TCall refused = Convert(dir.Path, source, busy, c.File);
    EXPECT_EQ(refused.Result, 2);
    EXPECT_EQ(refused.Output,
              "Failed to save network file to: " + shown(busy + "/" + c.File) + "\nCause: Is a directory\n");

    const std::string made = base + "new/" + c.Dir;
    const TCall written = Convert(dir.Path, source, made, c.File);
    EXPECT_EQ(written.Result, 0);
    EXPECT_EQ(written.Output, "");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(made)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{c.File});
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(made + "/" + c.File, bytes));
    EXPECT_EQ(bytes.substr(0, kEmptyNetwork.size()), kEmptyNetwork);
  }
}

constexpr uid_t kNobody = 65534;

// Where a test that acts as user 65534 makes its folder: where the tests run
// as root, a temporary directory that user can reach; else the temporary
// directory. Empty where that user can reach none, and the test skips.
fs::path BaseForNobody() {
  return ::geteuid() == 0 ? testing::TemporaryDirectoryFor(kNobody) : fs::temp_directory_path();
}

// Calls ConvertNetworkFile as user 65534 in a child process, which prints
// into Dir (a folder that user may write) and tells what it printed there.
TCall ConvertAsNobody(const fs::path& Dir, const std::string& Input, const std::string& OutDir,
                      const std::string& OutName) {
  const fs::path Told = Dir / "told";
  TCall Call{testing::ExitCodeAsUser(kNobody, {}, [&] {
               const TCall Made = Convert(Dir / "printed", Input, OutDir, OutName);
               return WriteWholeFile(Told.string(), Made.Output) ? Made.Result : 99;
             }),
             ""};
  EXPECT_TRUE(ReadWholeFile(Told.string(), Call.Output)) << Call.Result;
  fs::remove(Told);
  return Call;
}

// An input that is missing, a folder, a device or a file the caller may not
// read (a FIFO: input_kind_test.cpp) fails the load with one message, so that
// a host that meets it with a file that is there knows the file is no regular
// one or not the caller's to read. The unreadable file is read by user 65534
// (the tests run as root), which converts it when it may read it.
TEST(ConvertNetworkFile, AnInputThatIsNoFileTheCallerMayReadGivesTheMessageOfAMissingOne) {
  const bool AsRoot = ::geteuid() == 0;
  const fs::path Base = BaseForNobody();
  if (Base.empty()) GTEST_SKIP() << "user 65534 can reach no temporary directory (TMPDIR, /tmp, /var/tmp) to act in";
  testing::TOwnDirectory Top("norvath-entry", Base);
  ASSERT_EQ(::chmod(Top.Path.c_str(), 0755), 0);
  if (AsRoot) {
    ASSERT_EQ(::chown(Top.Path.c_str(), kNobody, kNobody), 0);
  }
  fs::create_directory(Top.Path / ("folder" + kExtension));
  const fs::path Private = Top.Path / ("private" + kExtension);
  Put(Private, kEmptyNetwork);
  const auto AsNobody = [&](const std::string& In, int Mode) {
    EXPECT_EQ(::chmod(Private.c_str(), Mode), 0);
    return ConvertAsNobody(Top.Path, In, (Top.Path / "new").string(), "out" + kExtension);
  };
  const struct {
    const char* What;
    std::string Input;
    bool ByNobody;
  } Rows[] = {
      {"a missing input", (Top.Path / ("missing" + kExtension)).string(), false},
      {"a folder", (Top.Path / ("folder" + kExtension)).string(), false},
      {"a device", "/dev/null", false},
      {"a file the caller may not read", Private.string(), true},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.What);
    if (Row.ByNobody && !AsRoot) {
      std::printf("acting as user 65534 needs root: %s is not tried\n", Row.What);
      continue;
    }
    const auto Before = DirectorySnapshot(Top.Path);
    const TCall Call = Row.ByNobody ? AsNobody(Row.Input, 0600)
                                    : Convert(Top.Path / "printed", Row.Input, (Top.Path / "new").string(),
                                              "out" + kExtension);
    EXPECT_EQ(Call.Result, 1);
    EXPECT_EQ(Call.Output, "Failed to load network file: " + Row.Input + "\nLoad Error: Fout bij het openen van " +
                               Row.Input + ".\nLoad Error: Het netwerkbestand bestaat niet of is in gebruik.\n");
    EXPECT_EQ(DirectorySnapshot(Top.Path), Before);
    if (Row.ByNobody) {
      const TCall Readable = AsNobody(Row.Input, 0644);
      EXPECT_EQ(Readable.Result, 0) << Readable.Output;
      fs::remove_all(Top.Path / "new");
    }
  }
}

// An output the system refuses ends the call with result 2 and its cause,
// nothing changed: an output folder that is a file, an empty folder name, and
// the output name ".", which names the folder itself (into a folder made for
// it, and into one that was there).
TEST(ConvertNetworkFile, AnOutputTheSystemRefusesGivesItsCause) {
  testing::TOwnDirectory Top("norvath-entry");
  const std::string Base = Top.Path.string() + "/";
  const std::string In = Base + "in" + kExtension;
  Put(In, kEmptyNetwork);
  Put(Base + "file", "a file where a directory must go");
  fs::create_directory(Base + "there");
  const struct {
    const char* What;
    std::string OutDir, OutName, Output;
  } Rows[] = {
      {"an output folder that is a file", Base + "file", "out" + kExtension,
       "Failed to create output directory: " + Base + "file\nCause: Not a directory\n"},
      {"an empty output folder name", "", "out" + kExtension,
       "Exception occurred: Unable to create directory: the name is empty\n"},
      {"the output name . in a new folder", Base + "new", ".",
       "Failed to save network file to: " + Base + "new/.\nCause: Device or resource busy\n"},
      {"the output name . in a folder that was there", Base + "there", ".",
       "Failed to save network file to: " + Base + "there/.\nCause: Device or resource busy\n"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.What);
    const auto Before = DirectorySnapshot(Top.Path);
    const TCall Call = Convert(Top.Path / "printed", In, Row.OutDir, Row.OutName);
    EXPECT_EQ(Call.Result, 2);
    EXPECT_EQ(Call.Output, Row.Output);
    EXPECT_EQ(DirectorySnapshot(Top.Path), Before);
  }
}

// Whether a name is that of a save's new file (TNewFile's short name).
bool IsNewFileName(const std::string& Name) {
  const std::string File = fs::path(Name).filename().string();
  return File.starts_with(".~nv") && File.ends_with(".tmp");
}

// Waits until Done holds, 10 s at most; whether it came to hold.
bool WaitUntil(const std::function<bool()>& Done) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Done()) {
    if (std::chrono::steady_clock::now() > End) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Whether two descriptors, or a descriptor and a name, hold one file.
bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

// What another process finds of this process's locks on a file: a record
// lock for writing (F_GETLK) and a flock.
struct TLocksSeen {
  bool Record = false, Flock = false;
};
TLocksSeen LocksSeenElsewhere(const fs::path& File) {
  const pid_t Child = ::fork();
  if (Child == 0) {
    const int Seen = ::open(File.c_str(), O_RDONLY | O_CLOEXEC);
    struct flock Asked {};
    Asked.l_type = F_WRLCK;
    Asked.l_whence = SEEK_SET;
    const bool Record = Seen >= 0 && ::fcntl(Seen, F_GETLK, &Asked) == 0 && Asked.l_type == F_WRLCK;
    const bool Flock = Seen >= 0 && ::flock(Seen, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::_exit((Record ? 1 : 0) | (Flock ? 2 : 0));
  }
  int Status = 0;
  TLocksSeen Seen;
  if (Child > 0 && ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status)) {
    Seen.Record = (WEXITSTATUS(Status) & 1) != 0;
    Seen.Flock = (WEXITSTATUS(Status) & 2) != 0;
  }
  return Seen;
}

// The call wrote Out as the lone conversion wrote Lone, and Dir holds no
// other entry than the names Kept (relative to Dir).
void ExpectTheLoneOutputAlone(const fs::path& Dir, const fs::path& Out, const std::string& Lone,
                              const std::vector<std::string>& Kept) {
  std::string Written;
  EXPECT_TRUE(ReadWholeFile(Out.string(), Written));
  EXPECT_TRUE(Written == Lone) << testing::FirstDifference(Written, Lone);
  auto After = DirectorySnapshot(Dir);
  for (const std::string& Name : Kept) After.erase(Name);
  EXPECT_TRUE(After.empty()) << After.begin()->first << " holds " << After.begin()->second;
}

// The files of a case in Dir: an input of 10 nodes, a file that is no
// network (Bad), the call's output name, and what the lone conversion of the
// input wrote (Lone, under LonePath), made before the case acts.
struct TLoneCase {
  fs::path In, Bad, Out, LonePath;
  std::string Lone;
  void Make(const fs::path& Dir, testing::TFixedSeam& Clock) {
    In = Dir / ("in" + kExtension);
    Bad = Dir / ("bad" + kExtension);
    Out = Dir / ("out" + kExtension);
    LonePath = Dir / ("lone" + kExtension);
    Put(In, NodeNetwork(10));
    Put(Bad, "no network\r\n");
    Clock.Count = 0;
    ASSERT_EQ(Convert(Dir, In.string(), Dir.string(), LonePath.filename().string()).Result, 0);
    ASSERT_TRUE(ReadWholeFile(LonePath.string(), Lone));
  }
  // The call wrote Out as the lone conversion did, and Dir holds nothing but
  // these files.
  void ExpectTheOutputAlone(const fs::path& Dir) const {
    ExpectTheLoneOutputAlone(Dir, Out, Lone, {In.filename(), Bad.filename(), Out.filename(), LonePath.filename()});
  }
};

// The host closes a descriptor (Descriptor, its standard output unless a
// test says otherwise) the moment a call opens a file that Is tells (its new
// file, unless a test says otherwise), after the open has looked at the
// standard descriptors (TFileStep::Open), so that the file gets that number;
// Meanwhile runs once the open has returned, at the step Then of a name Is
// tells: before the file is checked to be the open's own and duplicated
// above the standard descriptors or, for writing, given up
// (TFileStep::DuplicateDescriptor), or once the file has another descriptor,
// the duplicate or the file made again, before it leaves that number
// (TFileStep::MoveDescriptor); with AtNextStep, at whatever step the call
// asks next, of any name. Took tells whether the number held the file under
// the name opened when the open looked at it through that number, or, with
// AtNextStep, at that next step.
class TCloseStdoutAtOpen : public TFileFaults {
 public:
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Step == TFileStep::Open && !Closed && Is(Name)) {
      Closed = true;
      Opened = Name;
      ::close(Descriptor);
      return 0;
    }
    if (!Closed || Acted || !(AtNextStep || Is(Name))) return 0;
    if (!Looked && (Step == TFileStep::DuplicateDescriptor || AtNextStep)) {
      Looked = true;
      struct stat Held {}, Named {};
      Took = ::fstat(Descriptor, &Held) == 0 && ::stat(Opened.c_str(), &Named) == 0 && SameFile(Held, Named);
    }
    if (Step == Then || AtNextStep) {
      Acted = true;
      Meanwhile();
    }
    return 0;
  }
  std::function<bool(const std::string&)> Is = IsNewFileName;
  int Descriptor = STDOUT_FILENO;
  TFileStep Then = TFileStep::MoveDescriptor;
  bool AtNextStep = false;
  std::function<void()> Meanwhile;
  std::string Opened;
  bool Closed = false, Looked = false, Acted = false, Took = false;
};

// A host closes its standard output while a call opens its new file, which
// takes descriptor 1 and is given up there, keeping that number until the file
// has been made again. At that moment another thread's call refuses a file that
// is no network, its block let through (or, where the lock of stdout is held,
// waiting for it); or a block's write already under way through descriptor 1
// ends only after the file given up has left it, while the host holds the lock
// of stdout; or a write of the host's own to descriptor 1, which took the file
// there, ends only once the call has returned (Linux ends one whenever it is
// scheduled). The call writes what the lone conversion wrote, no other file
// stays, and the block went nowhere: the host's standard output was closed
// throughout. Where the host had also closed its standard input, every open
// takes its turn under the lock of stdout with placeholders for the free
// standard descriptors, and the host's close comes once they are held. A host
// that gives descriptor 1 a file of its own at that moment keeps it as its
// standard output, untouched, with the record lock it took on it, and the call
// writes its output all the same.
TEST(ConvertNetworkFile, NoMessageBlockStaysInTheNewFileThatTookTheClosedStandardOutput) {
  testing::TFixedSeam clock;
  TSeamOverride useClock(clock);
  enum class TMeanwhile : uint8_t { AnotherCall, WriteUnderWay, HostWriteUnderWay, HostReopens };
  const struct {
    const char* What;
    bool InputClosed;
    TMeanwhile Meanwhile;
  } cases[] = {
      {"another call's block", false, TMeanwhile::AnotherCall},
      {"another call's block, the standard input closed", true, TMeanwhile::AnotherCall},
      {"a block's write under way, the lock of stdout held", false, TMeanwhile::WriteUnderWay},
      {"a write of the host's under way, ending once the call has returned", false, TMeanwhile::HostWriteUnderWay},
      {"the host's file given descriptor 1", false, TMeanwhile::HostReopens},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    testing::TOwnDirectory dir("norvath-entry");
    TLoneCase files;
    ASSERT_NO_FATAL_FAILURE(files.Make(dir.Path, clock));
    const fs::path &in = files.In, &bad = files.Bad, &out = files.Out;
    const std::string block = "Failed to load network file: " + bad.string() + "\n";
    const fs::path hostFile = dir.Path.string() + ".host";
    const std::string hostLine = "a line of the host's own\n";

    // Nothing is checked while descriptor 1 is closed: a failure printed
    // then could reach the file that took it.
    std::thread other, holder;
    std::atomic<int> otherState{0};  // 1: it found the lock of stdout held; 2: its call returned
    int otherResult = -1;
    std::atomic<bool> holding{false};
    ssize_t wrote = -1;
    bool waited = true, locked = false;
    int underWay = -1;  // the file a write of the host's took through descriptor 1
    TCloseStdoutAtOpen faults;
    faults.Meanwhile = [&] {
      if (c.Meanwhile == TMeanwhile::AnotherCall) {
        other = std::thread([&] {
          if (::ftrylockfile(stdout) == 0)
            ::funlockfile(stdout);
          else
            otherState = 1;
          otherResult = ConvertNetworkFile(bad.c_str(), dir.Path.c_str(), "refused.out", kTag.c_str());
          otherState = 2;
        });
        waited = WaitUntil([&] { return otherState != 0; });
      } else if (c.Meanwhile == TMeanwhile::WriteUnderWay) {
        holder = std::thread([&] {
          ::flockfile(stdout);
          const int underWay = ::dup(STDOUT_FILENO);
          struct stat file {};
          ::fstat(underWay, &file);
          holding = true;
          waited = WaitUntil([&] {
            struct stat now {};
            return ::fstat(STDOUT_FILENO, &now) != 0 || !SameFile(now, file);
          });
          wrote = ::write(underWay, block.data(), block.size());
          ::close(underWay);
          ::funlockfile(stdout);
        });
        WaitUntil([&] { return holding.load(); });
      } else if (c.Meanwhile == TMeanwhile::HostWriteUnderWay) {
        underWay = ::dup(STDOUT_FILENO);
      } else {
        const int own = ::open(hostFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        wrote = ::write(own, hostLine.data(), hostLine.size());
        ::dup2(own, STDOUT_FILENO);
        ::close(own);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        locked = ::fcntl(STDOUT_FILENO, F_SETLK, &lock) == 0;
      }
    };
    const fs::path printed = dir.Path.string() + ".out";
    std::fflush(stdout);
    const int savedOut = ::dup(STDOUT_FILENO), savedIn = ::dup(STDIN_FILENO);
    const int fd = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    if (c.InputClosed) ::close(STDIN_FILENO);
    int result = -1;
    struct stat standardOutput {};
    clock.Count = 0;
    {
      TFileFaultsOverride use(faults);
      result = ConvertNetworkFile(in.c_str(), dir.Path.c_str(), out.filename().c_str(), kTag.c_str());
      if (other.joinable()) other.join();
      if (holder.joinable()) holder.join();
    }
    if (underWay >= 0) {
      wrote = ::write(underWay, hostLine.data(), hostLine.size());
      ::close(underWay);
    }
    std::fflush(stdout);
    const bool standardOutputOpen = ::fstat(STDOUT_FILENO, &standardOutput) == 0;
    // Whether another process finds the host's record lock on its file.
    const bool stillLocked = locked && LocksSeenElsewhere(hostFile).Record;
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedIn, STDIN_FILENO);
    ::close(savedOut);
    ::close(savedIn);

    EXPECT_TRUE(faults.Took) << "the new file did not take descriptor 1";
    EXPECT_TRUE(waited) << "what ran meanwhile did not end within 10 s";
    EXPECT_EQ(result, 0);
    files.ExpectTheOutputAlone(dir.Path);
    std::string shown;
    EXPECT_TRUE(ReadWholeFile(printed.string(), shown));
    EXPECT_EQ(shown, "");
    fs::remove(printed);
    if (c.Meanwhile == TMeanwhile::AnotherCall) {
      EXPECT_EQ(otherResult, 1);
    } else if (c.Meanwhile == TMeanwhile::WriteUnderWay) {
      EXPECT_EQ(wrote, static_cast<ssize_t>(block.size()));
    } else if (c.Meanwhile == TMeanwhile::HostWriteUnderWay) {
      EXPECT_EQ(wrote, static_cast<ssize_t>(hostLine.size()));
    }
    if (c.Meanwhile != TMeanwhile::HostReopens) {
      EXPECT_FALSE(standardOutputOpen) << "descriptor 1 was given a file";
      continue;
    }
    struct stat host {};
    EXPECT_TRUE(standardOutputOpen && ::stat(hostFile.c_str(), &host) == 0 && SameFile(standardOutput, host))
        << "the host's file is no longer its standard output";
    EXPECT_TRUE(locked && stillLocked) << "the host's record lock on its file is gone";
    std::string hostText;
    EXPECT_TRUE(ReadWholeFile(hostFile.string(), hostText));
    EXPECT_EQ(hostText, hostLine);
    fs::remove(hostFile);
  }
}

// The host's stdout is a stream on a descriptor of its own above the
// standard ones (stdout = fdopen(fd, "a")), which the host closes the moment
// a call opens its new file, after the open has looked at the standard
// descriptors (TFileStep::Open); where OutputToo, it closes descriptor 1
// then as well. Meanwhile runs at the new file's first write.
class TCloseStreamAtNewFile : public TFileFaults {
 public:
  int Fault(TFileStep Step, const std::string& Name) override {
    if (!IsNewFileName(Name)) return 0;
    if (Step == TFileStep::Open && !Closed) {
      Closed = true;
      ::close(Stream);
      if (OutputToo) ::close(STDOUT_FILENO);
    } else if (Step == TFileStep::Write && !Wrote) {
      Wrote = true;
      Meanwhile();
    }
    return 0;
  }
  std::function<void()> Meanwhile;
  int Stream = -1;
  bool OutputToo = false;
  bool Closed = false, Wrote = false;
};

// A host whose stdout stream writes to a descriptor above the standard ones
// closes that descriptor while a call opens its new file, whose number the
// file takes: in the common open, or in the turn of an open with the
// standard input closed too; or, where the host closes descriptor 1 at that
// moment as well, the file takes 1 and the lowest descriptor free above the
// standard ones is the stream's. While the file is written, another thread's
// call refuses a file that is no network and prints its block, which
// follows the stream. The call writes what the lone conversion wrote, no
// other file stays, and the block reached neither the output nor the
// stream's file.
TEST(ConvertNetworkFile, NoMessageBlockLandsInTheFileThatTookTheStreamsDescriptor) {
  testing::TFixedSeam clock;
  TSeamOverride useClock(clock);
  const struct {
    const char* What;
    bool InputClosed, OutputToo;
  } cases[] = {
      {"the new file takes the stream's descriptor", false, false},
      {"the same, the standard input closed", true, false},
      {"the new file is moved off descriptor 1 onto the lowest one free", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    testing::TOwnDirectory dir("norvath-entry");
    TLoneCase files;
    ASSERT_NO_FATAL_FAILURE(files.Make(dir.Path, clock));
    const fs::path &in = files.In, &bad = files.Bad, &out = files.Out;

    // Nothing is checked while stdout is the host's stream.
    const fs::path printed = dir.Path.string() + ".out";
    std::fflush(stdout);
    FILE* const hostStdout = stdout;
    const int stream = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GT(stream, STDERR_FILENO);
    const int kept = ::dup(stream);
    FILE* const hostStream = ::fdopen(stream, "a");
    ASSERT_NE(hostStream, nullptr);
    const int savedOut = ::dup(STDOUT_FILENO), savedIn = ::dup(STDIN_FILENO);
    int otherResult = -1;
    TCloseStreamAtNewFile faults;
    faults.Stream = stream;
    faults.OutputToo = c.OutputToo;
    faults.Meanwhile = [&] {
      std::thread([&] {
        otherResult = ConvertNetworkFile(bad.c_str(), dir.Path.c_str(), "refused.out", kTag.c_str());
      }).join();
    };
    stdout = hostStream;
    if (c.InputClosed) ::close(STDIN_FILENO);
    int result = -1;
    clock.Count = 0;
    {
      TFileFaultsOverride use(faults);
      result = ConvertNetworkFile(in.c_str(), dir.Path.c_str(), out.filename().c_str(), kTag.c_str());
    }
    ::dup2(kept, stream);
    ::close(kept);
    std::fclose(hostStream);
    stdout = hostStdout;
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedIn, STDIN_FILENO);
    ::close(savedOut);
    ::close(savedIn);

    EXPECT_TRUE(faults.Closed && faults.Wrote) << "the new file was not opened and written";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(otherResult, 1);
    files.ExpectTheOutputAlone(dir.Path);
    std::string shown;
    EXPECT_TRUE(ReadWholeFile(printed.string(), shown));
    EXPECT_EQ(shown, "");
    fs::remove(printed);
  }
}

// A host that has closed its standard output puts a file of its own back on
// descriptor 1 while one of a call's opens holds that number, before the
// library moves its file off it: the open of the input, of the output folder
// (for the saves' lock) or of the new file; with dup2, or with dup3 and
// close-on-exec. Or the host's stdout is a stream on a descriptor above the
// standard ones, the lowest free once closed (as in a host with many files
// open), which the host closes and gives back in the same way. The host's
// descriptor stays its own, open on its file, which keeps the host's record
// lock and flock, as another process finds them, and its bytes; the call
// opens its file again, returns 0 and writes what the lone conversion wrote,
// and no other file stays.
TEST(ConvertNetworkFile, AFileTheHostPutsBackOnTheNumberAnOpenHoldsStaysTheHosts) {
  testing::TFixedSeam clock;
  TSeamOverride useClock(clock);
  enum class TKind : uint8_t { Input, Folder, NewFile };
  const struct {
    const char* What;
    TKind Kind;
  } kinds[] = {{"the input", TKind::Input}, {"the output folder", TKind::Folder}, {"the new file", TKind::NewFile}};
  for (const bool onStream : {false, true}) {
    for (const auto& k : kinds) {
      for (const bool closeOnExec : {false, true}) {
        SCOPED_TRACE(std::string(onStream ? "the stream's descriptor, " : "descriptor 1, ") + k.What +
                     (closeOnExec ? ", dup3 with close-on-exec" : ", dup2"));
        testing::TOwnDirectory dir("norvath-entry");
        const fs::path in = dir.Path / ("in" + kExtension), folder = dir.Path / "out", loneFolder = dir.Path / "lone";
        const std::string outName = "out" + kExtension;
        Put(in, NodeNetwork(10));
        fs::create_directory(folder);
        clock.Count = 0;
        ASSERT_EQ(Convert(dir.Path, in.string(), loneFolder.string(), outName).Result, 0);
        std::string lone;
        ASSERT_TRUE(ReadWholeFile((loneFolder / outName).string(), lone));

        const fs::path hostFile = dir.Path.string() + ".host";
        const std::string hostLine = "a line of the host's own\n";
        const int own = ::open(hostFile.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(own, 0);
        ASSERT_EQ(::write(own, hostLine.data(), hostLine.size()), static_cast<ssize_t>(hostLine.size()));
        struct flock record {};
        record.l_type = F_WRLCK;
        record.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(own, F_SETLK, &record), 0);
        ASSERT_EQ(::flock(own, LOCK_EX), 0);
        // Nothing is checked while descriptor 1 or stdout is the host's.
        std::fflush(stdout);
        const int savedOut = ::dup(STDOUT_FILENO);
        FILE* const hostStdout = stdout;
        FILE* hostStream = nullptr;
        int stream = STDOUT_FILENO;
        const fs::path printed = dir.Path.string() + ".out";
        if (onStream) {
          // Opened last, the lowest number free: every one below it is taken.
          stream = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          ASSERT_GT(stream, STDERR_FILENO);
          hostStream = ::fdopen(stream, "a");
          ASSERT_NE(hostStream, nullptr);
        }
        // The folder's open for the lock is the one after TFileStep::LockOpen.
        struct TAtTheLocksOpen : TCloseStdoutAtOpen {
          int Fault(TFileStep Step, const std::string& Name) override {
            if (Step == TFileStep::LockOpen) LockAsked = true;
            return TCloseStdoutAtOpen::Fault(Step, Name);
          }
          bool LockAsked = false;
        } faults;
        faults.Descriptor = stream;
        const TFileIdentity opened = k.Kind == TKind::Input ? IdentityOf(in.string()) : IdentityOf(folder.string());
        faults.Is = [&](const std::string& Name) {
          if (k.Kind == TKind::NewFile) return IsNewFileName(Name);
          return (k.Kind == TKind::Input || faults.LockAsked) && IdentityOf(Name) == opened;
        };
        // Before the library looks at the file through that number, or, where
        // it does not, at its next step, whatever it acts on; with dup2,
        // which gives the descriptor no close-on-exec, or with dup3 and
        // O_CLOEXEC.
        faults.AtNextStep = true;
        faults.Meanwhile = [&] {
          if (closeOnExec)
            ::dup3(own, stream, O_CLOEXEC);
          else
            ::dup2(own, stream);
        };

        if (hostStream != nullptr) stdout = hostStream;
        int result = -1;
        clock.Count = 0;
        {
          TFileFaultsOverride use(faults);
          result = ConvertNetworkFile(in.c_str(), folder.c_str(), outName.c_str(), kTag.c_str());
        }
        struct stat given {}, host {};
        const bool givenIsHosts =
            ::fstat(stream, &given) == 0 && ::stat(hostFile.c_str(), &host) == 0 && SameFile(given, host);
        // Looked at before the number is given back: its close releases the
        // record lock.
        const TLocksSeen locks = LocksSeenElsewhere(hostFile);
        const bool ownOpen = ::fcntl(own, F_GETFD) != -1;
        stdout = hostStdout;
        // The stream closes the host's file on its number, whatever it is.
        if (hostStream != nullptr) std::fclose(hostStream);
        ::dup2(savedOut, STDOUT_FILENO);
        ::close(savedOut);
        ::close(own);

        EXPECT_TRUE(faults.Took) << "the file did not take descriptor " << stream;
        EXPECT_EQ(result, 0);
        ExpectTheLoneOutputAlone(dir.Path, folder / outName, lone,
                                 {in.filename(), folder.filename(), loneFolder.filename(), fs::path("out") / outName,
                                  fs::path("lone") / outName});
        EXPECT_TRUE(givenIsHosts) << "descriptor " << stream << " no longer holds the host's file";
        EXPECT_TRUE(ownOpen);
        EXPECT_TRUE(locks.Record) << "the host's record lock is gone";
        EXPECT_TRUE(locks.Flock) << "the host's flock is gone";
        std::string hostText;
        EXPECT_TRUE(ReadWholeFile(hostFile.string(), hostText));
        EXPECT_EQ(hostText, hostLine);
        fs::remove(hostFile);
        fs::remove(printed);
      }
    }
  }
}

// A host whose stdout is a stream on the last descriptor its limit allows
// (lowered here), or on one with every number above it in use, converts: a
// duplicate of the new file, which may take neither a standard descriptor
// nor the stream's, takes one below the stream's. The call returns 0 and
// writes what the lone conversion wrote, and the stream's file, still open
// on its number, holds nothing of it; a call that cannot load its input
// prints its block there.
TEST(ConvertNetworkFile, AHostsStreamOnItsLastDescriptorLeavesTheSavesRoom) {
  testing::TFixedSeam clock;
  TSeamOverride useClock(clock);
  const struct {
    const char* What;
    int Taken;  // the numbers above the stream's that are in use, to the limit
  } cases[] = {{"the last number the limit allows", 0}, {"every number above it in use", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    testing::TOwnDirectory dir("norvath-entry");
    TLoneCase files;
    ASSERT_NO_FATAL_FAILURE(files.Make(dir.Path, clock));
    const fs::path &in = files.In, &bad = files.Bad, &out = files.Out;

    // Room for the call's own descriptors below the stream's: the limit is
    // 16 numbers above the lowest one free.
    const fs::path printed = dir.Path.string() + ".out";
    const int file = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GT(file, STDERR_FILENO);
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlim_t kept = limit.rlim_cur;
    const int last = file + 16 - 1;
    ASSERT_GT(limit.rlim_cur, static_cast<rlim_t>(last));
    const int stream = last - c.Taken;
    ASSERT_EQ(::dup2(file, stream), stream);
    std::vector<int> taken;
    for (int fd = stream + 1; fd <= last; ++fd) taken.push_back(::dup2(file, fd));
    ::close(file);
    FILE* const hostStream = ::fdopen(stream, "a");
    ASSERT_NE(hostStream, nullptr);
    limit.rlim_cur = static_cast<rlim_t>(last) + 1;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    FILE* const hostStdout = stdout;
    std::fflush(stdout);
    stdout = hostStream;
    clock.Count = 0;
    const int result = ConvertNetworkFile(in.c_str(), dir.Path.c_str(), out.filename().c_str(), kTag.c_str());
    std::fflush(stdout);
    struct stat given {}, named {};
    const bool streamOpen =
        ::fstat(stream, &given) == 0 && ::stat(printed.c_str(), &named) == 0 && SameFile(given, named);
    std::string shown;
    EXPECT_TRUE(ReadWholeFile(printed.string(), shown));
    const int refused = ConvertNetworkFile(bad.c_str(), dir.Path.c_str(), "refused.out", kTag.c_str());
    std::fflush(stdout);
    std::string shownAfter;
    EXPECT_TRUE(ReadWholeFile(printed.string(), shownAfter));
    stdout = hostStdout;
    limit.rlim_cur = kept;
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::fclose(hostStream);
    for (const int fd : taken) ::close(fd);

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(streamOpen) << "descriptor " << stream << " no longer holds the stream's file";
    files.ExpectTheOutputAlone(dir.Path);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(shownAfter.rfind("Failed to load network file: " + bad.string() + "\n", 0), 0u) << shownAfter;
    fs::remove(printed);
  }
}

// The lock file of a directory's saves (TDirectoryLock::kLockFileName, which
// a save makes where the saver may not read the directory) never stands for
// an output: an output of that name fails its save with result 2 and the
// cause, before anything changes, in a directory the saver may read and in a
// drop folder of mode 0333 (saved into by nobody, where the tests run as
// root), with an earlier file of that name and without.
TEST(ConvertNetworkFile, AnOutputNamedAsTheSavesLockFileFailsBeforeAnythingChanges) {
  const bool AsNobody = ::geteuid() == 0;
  const fs::path Base = BaseForNobody();
  if (Base.empty()) GTEST_SKIP() << "user 65534 can reach no temporary directory (TMPDIR, /tmp, /var/tmp) to act in";
  testing::TOwnDirectory Top("norvath-entry", Base);
  const fs::path In = Top.Path / ("in" + kExtension);
  Put(In, kEmptyNetwork);
  ASSERT_EQ(::chmod(In.c_str(), 0644), 0);
  if (AsNobody) {
    ASSERT_EQ(::chown(Top.Path.c_str(), kNobody, kNobody), 0);
  }
  const std::string Name(TDirectoryLock::kLockFileName);
  int Round = 0;
  for (const bool DropFolder : {false, true}) {
    if (DropFolder && !AsNobody) continue;
    for (const bool Earlier : {false, true}) {
      SCOPED_TRACE(std::string(DropFolder ? "a drop folder" : "a readable directory") +
                   (Earlier ? ", a second save" : ", a first save"));
      const fs::path Out = Top.Path / ("out-" + std::to_string(++Round));
      fs::create_directory(Out);
      Put(Out / "other.txt", "unrelated");
      if (Earlier) Put(Out / Name, "earlier output");
      const auto Before = DirectorySnapshot(Out);
      TCall Call{-1, ""};
      if (!DropFolder) {
        Call = Convert(Out, In.string(), Out.string(), Name);
      } else {
        ASSERT_EQ(::chown(Out.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(Out.c_str(), 0333), 0);
        Call = ConvertAsNobody(Top.Path, In.string(), Out.string(), Name);
      }
      EXPECT_EQ(Call.Result, 2);
      EXPECT_EQ(Call.Output, "Failed to save network file to: " + (Out / Name).string() +
                                 "\nCause: The file name is reserved for the saves' lock file\n");
      EXPECT_EQ(DirectorySnapshot(Out), Before);
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
