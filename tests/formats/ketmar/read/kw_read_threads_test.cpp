// Sections read on threads of their own: a file whose [NODE] section, whose
// [LINE], [CABLE], [TRANSFORMER] and [LOAD] sections and whose [LOAD SWITCH]
// and [FUSE] sections follow each other is read once one section after
// another and once with those sections on threads (the nodes in a run of
// their own, the secondary objects in a run after their hosts'). Both reads must give
// the same network (every list in the same order), the same messages in the
// same order, the same GUID flag and the same raised error, also where a
// section has to be read again by the main read, and also when the text is
// read from a file whose pages of lines already read go back to the system.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "entry/networkfile.h"
#include "formats/common/kwreader.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FirstDifference;
using testing::TextLines;

std::string Guid(unsigned Kind, int N) {
  char text[48];
  std::snprintf(text, sizeof text, "'{%08X-0000-4000-8000-%012X}'", Kind, N);
  return text;
}
std::string NodeGuid(int N) { return Guid(0xA, N); }
const std::string kSheet = Guid(0x5E, 1);

constexpr int kPairs = 120;  // node pairs: 2k-1 at 10 kV, 2k at 0.4 kV

// A network of kPairs node pairs, a line and a cable along each voltage, a
// transformer in each pair, a load on each low-voltage node, and in each
// cable a load switch at its first end and a fuse at its second.
std::string Network() {
  std::string t = "K9.12\nNETWORK\n\n[SHEET]\n#General GUID:" + kSheet + " Name:'Blad 1'\n[]\n\n[NODE]\n";
  for (int n = 1; n <= 2 * kPairs; ++n) {
    t += "#General GUID:" + NodeGuid(n) + " CreationTime:45292.5 Name:'K " + std::to_string(n) + "' Unom:" + (n % 2 ? "10" : "0.4") +
         "\n#Presentation Sheet:" + kSheet + " X:" + std::to_string(40 * n) + " Y:0 Symbol:1 Size:2\n";
  }
  t += "[]\n\n[LINE]\n";
  for (int k = 1; k + 2 <= 2 * kPairs; k += 2) {
    t += "#General GUID:" + Guid(0xB, k) + " Node1:" + NodeGuid(k) + " Node2:" + NodeGuid(k + 2) + " CreationTime:45292.5 Name:'L " +
         std::to_string(k) + "' SwitchState1:1 SwitchState2:1\n#LinePart R:0.4 X:0.3 Inom:170 Length:" +
         std::to_string(10 + k) + "\n";
  }
  t += "[]\n\n[CABLE]\n";
  for (int k = 2; k + 2 <= 2 * kPairs; k += 2) {
    t += "#General GUID:" + Guid(0xC, k) + " Node1:" + NodeGuid(k) + " Node2:" + NodeGuid(k + 2) + " CreationTime:45292.5 Name:'C " +
         std::to_string(k) + "' SwitchState1:1 SwitchState2:1\n#CablePart Length:" + std::to_string(20 + k) +
         " ParallelCableCount:1 CableType:'4x50Cu'\n#CableType R:0.387 X:0.08 Inom0:170 Frequency:50\n"
         "#Presentation Sheet:" +
         kSheet + " FirstCorners:'{(0 0) }' SecondCorners:'{(40 0) }'\n";
  }
  t += "[]\n\n[TRANSFORMER]\n";
  for (int k = 1; k <= 2 * kPairs; k += 2) {
    t += "#General GUID:" + Guid(0xD, k) + " Node1:" + NodeGuid(k) + " Node2:" + NodeGuid(k + 1) + " CreationTime:45292.5 Name:'T " +
         std::to_string(k) + "' SwitchState1:1 SwitchState2:1 TransformerType:'400 kVA' TapPosition:3\n"
         "#TransformerType Snom:0.4 Unom1:10.5 Unom2:0.42 Uk:4 Pk:4.6 Po:0.61 TapSize:0.25 TapMin:1 TapNom:3 "
         "TapMax:5\n";
  }
  t += "[]\n\n[LOAD]\n";
  for (int k = 2; k <= 2 * kPairs; k += 2) {
    t += "#General Node:" + NodeGuid(k) + " GUID:" + Guid(0xE, k) + " CreationTime:45292.5 Name:'A " + std::to_string(k) +
         "' SwitchState:1 P:0.02" + std::to_string(k % 10) + " Q:0.007\n#Presentation Sheet:" + kSheet +
         " X:" + std::to_string(40 * k) + " Y:40\n";
  }
  t += "[]\n\n[LOAD SWITCH]\n";
  for (int k = 2; k + 2 <= 2 * kPairs; k += 2) {
    t += "#General GUID:" + Guid(0xF1, k) + " CreationTime:45292.5 Name:'S " + std::to_string(k) +
         "' InObject:" + Guid(0xC, k) + " Side:1 LoadSwitchType:'RMU 630'\n#LoadSwitchType Unom:12 Inom:630\n"
         "#Presentation Sheet:" + kSheet + " Font:'Arial'\n";
  }
  t += "[]\n\n[FUSE]\n";
  for (int k = 2; k + 2 <= 2 * kPairs; k += 2) {
    t += "#General GUID:" + Guid(0xF2, k) + " CreationTime:45292.5 Name:'F " + std::to_string(k) +
         "' InObject:" + Guid(0xC, k) + " Side:2 FuseType:'250 A gG'\n"
         "#FuseType Unom:0.4 Inom:250 I1:500 T1:100 I2:1250 T2:1 I3:3000 T3:0.01\n"
         "#Presentation Sheet:" + kSheet + " Font:'Arial'\n";
  }
  t += "[]\n";
  return t;
}

// The text with its first From replaced by To.
std::string With(std::string Text, std::string_view From, std::string_view To) {
  const size_t at = Text.find(From);
  EXPECT_NE(at, std::string::npos) << From;
  if (at != std::string::npos) Text.replace(at, From.size(), To);
  return Text;
}

struct TOutcome {
  uint8_t Failed = 0;
  TStringList Errors;
  bool GuidFlag = false;
  std::string Raised;
  std::string Written;
  std::string Lists;  // per node its branch lists and elements, in order
  size_t Joined = 0;  // parts whose read on a thread was kept
  size_t Reread = 0;  // parts the main read read again
  size_t Discarded = 0;  // bytes of the text given back while reading
};

std::string ListsOf(const TNetwerk& N) {
  std::string out;
  for (const auto& k : N.KnoopLijst) {
    out += k->Naam + ":";
    for (const TTak* t : k->FirstTakken) out += " 1" + t->Naam;
    for (const TTak* t : k->SecTakken) out += " 2" + t->Naam;
    for (const auto& e : k->ElementLijst) out += " e" + e->Naam;
    out += "\n";
  }
  return out;
}

// The lines of Text as a load reads them: from a file, into a block of their
// own whose pages of lines read go back to the system.
TTextLines DiscardingLines(const std::string& Text) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("norvath-discard-" + std::to_string(::getpid()) + ".knf");
  std::ofstream(path, std::ios::binary) << Text;
  TTextLines lines;
  {
    TInputFile file;
    EXPECT_TRUE(file.Open(path.string()));
    EXPECT_EQ(LoadFileLines(file, true, lines), TLoadLines::Loaded);
  }
  std::filesystem::remove(path);
  lines.AllowDiscarding();
  return lines;
}

// Reads Text with runs on threads from FromLines lines on, cut into about
// Pieces parts read by Threads threads (0: the machine's count), the joined
// branches linked to their nodes on threads from BranchLinksFrom on; from a
// file whose read lines go while the rest is read when Discarding.
TOutcome Read(const std::string& Text, size_t FromLines, size_t Pieces, bool Discarding = false,
              size_t BranchLinksFrom = std::numeric_limits<size_t>::max(), size_t Threads = 0) {
  TKwThreadRuns& runs = KwThreadRuns();
  const size_t before = runs.FromLines;
  const size_t piecesBefore = runs.Pieces;
  const size_t threadsBefore = runs.Threads;
  const size_t linksBefore = runs.BranchLinksFrom;
  runs.FromLines = FromLines;
  runs.Pieces = Pieces;
  runs.Threads = Threads;
  runs.BranchLinksFrom = BranchLinksFrom;
  const size_t joined = runs.Joined;
  const size_t reread = runs.Reread;
  TOutcome o;
  testing::TNetwerkPtr net = testing::NewNetwerk();
  TStringList warnings;
  const TTextLines lines = Discarding ? DiscardingLines(Text) : TextLines(Text);
  try {
    ReaderOf(K912)(lines, *net, o.Errors, warnings, o.Failed, nullptr, 0);
    o.GuidFlag = net->Eigenschappen->GUIDInNetworkFile;
    net->GUID = net->Staat = TGUID{1, 2, 3, {}};  // the network's own, drawn when it was made
    testing::TFixedSeam seam;
    TSeamOverride over(seam);
    WriteKeywordNetwerk(*net, false, TargetOf(K912), o.Written);
    o.Lists = ListsOf(*net);
  } catch (const std::exception& e) {
    o.Raised = e.what();
  }
  o.Discarded = lines.DiscardedBytes();
  o.Joined = runs.Joined - joined;
  o.Reread = runs.Reread - reread;
  runs.FromLines = before;
  runs.Pieces = piecesBefore;
  runs.Threads = threadsBefore;
  runs.BranchLinksFrom = linksBefore;
  return o;
}

// Reads Text one section after another, with each section on a thread, with
// the sections cut into parts on threads (their branches linked to the nodes
// on the joining thread, and on threads), and from a file whose lines go as
// they are read, and expects the same outcome each time; returns the one
// with parts and links on threads.
TOutcome ExpectSameEveryWay(const std::string& Text, const char* What) {
  const TOutcome serial = Read(Text, std::numeric_limits<size_t>::max(), 12);
  EXPECT_EQ(serial.Joined, 0u) << What;
  EXPECT_EQ(serial.Discarded, 0u) << What;
  // Each section on a thread, the sections in parts on threads, and from a
  // file whose lines read go back to the system, one section after another
  // and in parts; in parts with the branches linked on threads too. The
  // last way gives the outcome returned. Parts more than threads: each
  // thread takes several, one after another, and the main thread some.
  constexpr size_t kNever = std::numeric_limits<size_t>::max();
  struct TWay {
    size_t FromLines, Pieces;
    bool Discarding;
    size_t BranchLinksFrom;
    size_t Threads;
  };
  const TWay ways[] = {{0, 1, false, kNever, 0},
                       {kNever, 12, true, kNever, 0},
                       {0, 12, true, kNever, 0},
                       {0, 12, false, kNever, 1},
                       {0, 12, false, kNever, 3},
                       {0, 40, true, kNever, 2},
                       {0, 12, false, kNever, 0},
                       {0, 12, true, 0, 0},
                       {0, 12, false, 0, 0}};
  TOutcome threaded;
  for (const TWay& way : ways) {
    const size_t pieces = way.Pieces;
    threaded = Read(Text, way.FromLines, pieces, way.Discarding, way.BranchLinksFrom, way.Threads);
    // The text of the sections before the last is several pages; a read
    // that raises may stop before its first section ends.
    if (!way.Discarding || threaded.Raised.empty()) {
      EXPECT_EQ(threaded.Discarded > 0, way.Discarding) << What << pieces << '/' << way.Threads;
    }
    EXPECT_EQ(threaded.Failed, serial.Failed) << What << pieces << '/' << way.Threads;
    EXPECT_EQ(threaded.Errors, serial.Errors) << What << pieces << '/' << way.Threads;
    EXPECT_EQ(threaded.GuidFlag, serial.GuidFlag) << What << pieces << '/' << way.Threads;
    EXPECT_EQ(threaded.Raised, serial.Raised) << What << pieces << '/' << way.Threads;
    EXPECT_EQ(threaded.Written, serial.Written)
        << What << pieces << '/' << way.Threads << ": " << FirstDifference(serial.Written, threaded.Written);
    EXPECT_EQ(threaded.Lists, serial.Lists) << What << pieces << '/' << way.Threads << ": " << FirstDifference(serial.Lists, threaded.Lists);
  }
  return threaded;
}

size_t JoinedOfCleanNetwork() {
  static const size_t joined = Read(Network(), 0, 12).Joined;
  return joined;
}

TEST(KwReadThreads, ACleanNetworkReadsTheSameWithItsSectionsOnThreads) {
  const TOutcome o = ExpectSameEveryWay(Network(), "clean");
  EXPECT_GT(o.Joined, 5u) << "the sections are cut into parts";
  EXPECT_EQ(o.Reread, 0u);
  // One part per section: the nodes, a run of one part, stay on the main
  // thread; the branches and loads are one run, the load switches and fuses
  // another.
  EXPECT_EQ(Read(Network(), 0, 1).Joined, 6u);
  EXPECT_NE(o.Written.find("Name:'F 238'"), std::string::npos);
  EXPECT_TRUE(o.Errors.empty());
  EXPECT_EQ(o.Raised, "");
  EXPECT_NE(o.Written.find("Name:'A 240'"), std::string::npos);
  // A load without behaviour, growth or profile counts GUID misses on its
  // thread; the flag sees them.
  EXPECT_FALSE(o.GuidFlag);
}

// Objects rejected in several sections: the messages come in file order, and
// an object whose GUID another section took first is kept without the entry.
TEST(KwReadThreads, MessagesAndFirstGuidsKeepFileOrder) {
  std::string t = Network();
  t = With(t, "Length:31", "Length:x");                                  // a line part
  t = With(t, "Length:24 ", "Length:y ");                                // a cable part
  t = With(t, "P:0.024", "P:z");                                         // a load
  t = With(t, "GUID:" + Guid(0xC, 6), "GUID:" + Guid(0xB, 1));           // a cable with a line's GUID
  t = With(t, "Node1:" + NodeGuid(7) + " Node2:" + NodeGuid(8), "Node1:" + NodeGuid(7) + " Node2:" + NodeGuid(7));
  t = With(t, "Name:'K 33' Unom:10", "Name:'K 33' Unom:x");                 // a node
  t = With(t, "GUID:" + NodeGuid(201), "GUID:" + NodeGuid(199));           // a node with an earlier one's GUID
  t = With(t, "Name:'S 40' InObject:" + Guid(0xC, 40), "Name:'S 40' InObject:" + Guid(0xC, 1));  // no host
  t = With(t, "Inom:630\n#Presentation", "Inom:x\n#Presentation");       // a load switch
  t = With(t, "Name:'F 200' InObject:" + Guid(0xC, 200) + " Side:2", "Name:'F 200' InObject:" + Guid(0xC, 200) +
                                                                      " Side:7");  // a fuse at no side
  const TOutcome o = ExpectSameEveryWay(t, "rejections");
  EXPECT_EQ(o.Joined, JoinedOfCleanNetwork());
  EXPECT_EQ(o.Reread, 0u);
  EXPECT_EQ(o.Failed, 1);
  EXPECT_GE(o.Errors.size(), 5u);
}

// Where a section on a thread would change what others read, or missed an
// object that an earlier section of the run made, the main read reads it
// (and the rest) again; the outcome is that of the read one after another.
TEST(KwReadThreads, SectionsThatNeedTheMainReadAreReadAgain) {
  const std::string base = Network();
  const std::pair<const char*, std::string> cases[] = {
      // A cable presentation on a sheet that is not there makes the sheet.
      {"new sheet", With(base, "#Presentation Sheet:" + kSheet + " FirstCorners", "#Presentation Sheet:" +
                                                                                    Guid(0x5E, 9) + " FirstCorners")},
      // A node presentation on a sheet that is not there, and one whose sheet
      // is an earlier node (the cast fails).
      {"node on a new sheet", With(base, "Y:0 Symbol:1 Size:2\n#General GUID:" + NodeGuid(150),
                                   "Y:0 Symbol:1 Size:2\n#Presentation Sheet:" + Guid(0x5E, 8) +
                                       " X:0 Y:0\n#General GUID:" + NodeGuid(150))},
      {"node on a node", With(base, "Y:0 Symbol:1 Size:2\n#General GUID:" + NodeGuid(150),
                              "Y:0 Symbol:1 Size:2\n#Presentation Sheet:" + NodeGuid(3) +
                                  " X:0 Y:0\n#General GUID:" + NodeGuid(150))},
      // A cable between 0.4 kV and 0.41 kV aligns the voltages of its nodes,
      // early and late in its section.
      {"aligned voltages", With(base, "Name:'K 6' Unom:0.4", "Name:'K 6' Unom:0.41")},
      {"aligned voltages late", With(base, "Name:'K 200' Unom:0.4", "Name:'K 200' Unom:0.41")},
      // A load whose node is a cable of an earlier section: the cast fails.
      {"node names a cable", With(base, "#General Node:" + NodeGuid(10), "#General Node:" + Guid(0xC, 4))},
      // A load whose node is an earlier load of its own section, and one far
      // earlier (in another part).
      {"node names a load", With(base, "#General Node:" + NodeGuid(10), "#General Node:" + Guid(0xE, 4))},
      {"node names a far load", With(base, "#General Node:" + NodeGuid(230), "#General Node:" + Guid(0xE, 4))},
      // A fuse at the second side of a load sits at the network's stand-in
      // low-voltage node, whose voltage the objects set in file order.
      {"fuse at an element's second side",
       With(base, "InObject:" + Guid(0xC, 120) + " Side:2", "InObject:" + Guid(0xE, 120) + " Side:2")},
      // A fuse in a load switch of the section before it, in the same run.
      {"fuse in a load switch", With(base, "InObject:" + Guid(0xC, 60) + " Side:2", "InObject:" + Guid(0xF1, 60) +
                                                                                       " Side:2")},
      // A late fuse repeating an early one at its node: its field is taken by
      // an object of another part.
      {"field taken", With(base, "GUID:" + Guid(0xF2, 230) + " CreationTime:45292.5 Name:'F 230' InObject:" +
                                     Guid(0xC, 230),
                           "GUID:" + Guid(0xF2, 4) + " CreationTime:45292.5 Name:'F 230' InObject:" + Guid(0xC, 4))},
  };
  for (const auto& [what, text] : cases) {
    const TOutcome o = ExpectSameEveryWay(text, what);
    EXPECT_EQ(o.Reread, 1u) << what;
  }
  // An error raised on a thread is raised again after the objects before it
  // are joined; nothing is read again.
  const std::string raising = With(base, "TapPosition:3\n", "TapPosition:3\n#Presentation Sheet:" + kSheet +
                                                                 " Color:x FirstCorners:'{(0 0) }'\n");
  const TOutcome o = ExpectSameEveryWay(raising, "raised");
  EXPECT_NE(o.Raised, "");
  EXPECT_EQ(o.Reread, 0u);
}

// A run ends at a word the main loop reports or skips, or at a section that
// is read on the main thread; what follows is read as it comes.
TEST(KwReadThreads, RunsEndWhereTheMainLoopHasWork) {
  const std::string base = Network();
  const std::pair<const char*, std::string> cases[] = {
      {"unknown word", With(base, "[]\n\n[LOAD]", "[]\n#Junk x\n[LOAD]")},
      {"version tag", With(base, "[]\n\n[CABLE]", "[]\nK9.12\n[CABLE]")},
      {"no closing line", With(base, "[]\n\n[TRANSFORMER]", "\n[TRANSFORMER]")},
      {"section on the main thread", With(base, "[]\n\n[CABLE]", "[]\n[LINK]\n[]\n[CABLE]")},
      {"nodes end at the lines", With(base, "[]\n\n[LINE]", "[LINE]")},
      {"file ends in a section", base.substr(0, base.rfind("[]"))},
  };
  for (const auto& [what, text] : cases) {
    const TOutcome o = ExpectSameEveryWay(text, what);
    EXPECT_GE(o.Joined, 2u) << what;
  }
}

// A run too short for threads is read one section after another (and not
// planned again for each of its sections); the next run still goes to
// threads.
TEST(KwReadThreads, ARunTooShortIsReadOnTheMainThread) {
  const std::string text = Network();
  const TOutcome serial = Read(text, std::numeric_limits<size_t>::max(), 12);
  // 480 lines of nodes, about 1200 of branches and loads.
  const TOutcome branchesOnly = Read(text, 800, 12);
  EXPECT_EQ(branchesOnly.Written, serial.Written);
  EXPECT_EQ(branchesOnly.Lists, serial.Lists);
  EXPECT_GT(branchesOnly.Joined, 1u);
  EXPECT_LT(branchesOnly.Joined, JoinedOfCleanNetwork());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
