// The Dorv positional frame (tags, unknown data, the sections a version reads,
// the steps after the read) and whole networks read across the positional
// versions: the same records giving the same network, and one reference file
// per version through D8.12 and back.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/calc.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v7_12.h"
#include "pos_v7_8.h"
#include "pos_v8_0.h"
#include "pos_v8_3.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.8 to 7.11 ----

namespace v7_8 {

using namespace testing::v7_8;
using testing::Dump;
using testing::FixtureLines;

TEST(DorvPosRead78, TagsAndSectionsTheseVersionsDoNotHave) {
  for (const TVersion& v : kOld) {
    // The tag in either form and "NETWORK" in any case are passed over.
    const TReadResult r = Read(v, std::string(v.Tag) + "a\nnetwork\n[]\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    EXPECT_EQ(r.Failed, 0) << v.Tag;
    for (const char* header : {"[VARIABLES]", "[GM TYPE]", "[LINE]", "[SYNCHRONOUS MOTOR]", "[CABLE HEATPUMP]"}) {
      const TReadResult u = Read(v, std::string(header) + "\n#1 1\n");
      EXPECT_EQ(u.Errors, (TStrings{"Onbekende gegevens: " + std::string(header), "Onbekende gegevens: #1"}))
          << v.Tag << " " << header;
      EXPECT_EQ(u.Failed, 1) << v.Tag << " " << header;
    }
  }
  EXPECT_EQ(Read(k79, "D7.8\n").Errors, TStrings{"Onbekende gegevens: D7.8"});
  // Load switches came with 7.10.
  for (const TVersion& v : {k78, k79})
    EXPECT_EQ(Read(v, "[LOAD SWITCH]\n#1 1\n").Errors,
              (TStrings{"Onbekende gegevens: [LOAD SWITCH]", "Onbekende gegevens: #1"}))
        << v.Tag;
}

constexpr std::pair<TVersion, const char*> kFiles[] = {{k78, "dorv/pos/d78_net.dnf"},
                                                        {k79, "dorv/pos/d79_net.dnf"},
                                                        {k710, "dorv/pos/d710_net.dnf"},
                                                        {k711, "dorv/pos/d711_net.dnf"}};

// The reference network of each version (the header sections, growths,
// profiles, sheets, nodes, one object of every branch kind, the elements,
// drawings and secondary objects, each drawn): read without an error, and
// read back from D8.12 as it was.
TEST(DorvPosRead78, ReferenceFilesThroughD812) {
  for (const auto& [v, file] : kFiles) {
    const TReadResult r = ReadWith(v.Entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Failed, 0) << file;
    TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.Valuta, "EUR") << file;
    EXPECT_EQ(n.Eigenschappen->Datum, 45000.5) << file;
    EXPECT_EQ(n.Cases.size(), 1u) << file;
    EXPECT_EQ(n.Hyperlinks.size(), 1u) << file;
    EXPECT_EQ(n.GroeiLijst.size(), 2u) << file;
    EXPECT_EQ(n.PatroonLijst.size(), 1u) << file;
    EXPECT_EQ(n.SheetLijst.size(), 2u) << file;
    EXPECT_EQ(n.KnoopLijst.size(), 6u) << file;
    ASSERT_EQ(n.TakLijst.size(), 5u) << file;
    for (const auto& t : n.TakLijst) {
      ASSERT_EQ(t->Presentaties.size(), 1u) << file;
      EXPECT_FALSE(t->Presentaties[0]->Unplaced) << file << " " << t->Naam;
    }
    ASSERT_EQ(n.SelectieLijst.size(), 2u) << file;
    // Two nodes and one of each branch kind ("L1" names no object here),
    // then two elements, the drawings and three secondary objects.
    EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten.size(), 15u) << file;
    // Up to 7.10 the file gives the sort 21's e times m.
    const TKabel& k = *CheckedCast<TKabel>(n.TakLijst.at(1).get());
    EXPECT_NEAR(CheckedCast<TStroomType>(k.Sec_h_Beveiligingtype[4].get())->e, 0.2, 1e-12) << file;
    EXPECT_EQ(k.GeoSeriesLijst.size(), 1u) << file;
    const TTrafo& t = *CheckedCast<TTrafo>(n.TakLijst.at(2).get());
    EXPECT_NEAR(t.SpanningsRegeling.Uset, 0.4, 1e-12) << file;
    EXPECT_NEAR(t.SpanningsRegeling.Uband, 0.02, 1e-12) << file;
    EXPECT_EQ(t.SpanningsRegeling.RegelKnooppunt, n.KnoopLijst.at(1).get()) << file;
    const std::string dump = Dump(n);
    std::string text;
    WriteKeywordNetwerk(n, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
  }
}

}  // namespace v7_8

// ---- 7.12 to 7.15 ----

namespace v7_12 {

using namespace testing::v7_12;
using testing::Dump;
using testing::FixtureLines;

TEST(DorvPosRead7, TagsAndUnknownData) {
  const TReadResult r = ReadWith(ReaderOf(D715), TextLines("D7.15a\nNETWORK\n#1 5\n[LINE]\n#1\n"));
  EXPECT_EQ(r.Errors, (TStrings{"Onbekende gegevens: #1", "Onbekende gegevens: [LINE]", "Onbekende gegevens: #1"}));
  EXPECT_EQ(r.Failed, 1);
  // 7.13 has no tag with "A"; the other three have.
  EXPECT_EQ(Read(k713, "d7.13a\n").Errors, TStrings{"Onbekende gegevens: D7.13A"});
  for (const TVersion& v : {k712, k714, k715})
    EXPECT_EQ(Read(v, std::string(v.Tag) + "a\nnetwork\n[]\n").Errors, TStrings{}) << v.Tag;
  EXPECT_EQ(Read(k714, "D7.15\n").Errors, TStrings{"Onbekende gegevens: D7.15"});
  // The sections of 8.x and those the 7.x readers do not read yet are
  // unknown data, records included.
  for (const TVersion& v : kAll)
    for (const char* header : {"[GM TYPE]", "[INDICATOR]", "[CABLE LOAD]"}) {
      // 7.12 and 7.13 read their cable loads in sections of their own.
      if (Older(v) && std::string_view(header) == "[CABLE LOAD]") continue;
      const TReadResult u = Read(v, std::string(header) + "\n#1 1\n");
      EXPECT_EQ(u.Errors, (TStrings{"Onbekende gegevens: " + std::string(header), "Onbekende gegevens: #1"}))
          << v.Tag << " " << header;
    }
  // A header in lower case starts its section.
  EXPECT_EQ(Read(k712, "[loadgrowth]\n#1 1 G 1 E\n").Netwerk->GroeiLijst.size(), 1u);
}

constexpr std::pair<TVersion, const char*> kFiles[] = {{k712, "dorv/pos/d712_net.dnf"},
                                                        {k713, "dorv/pos/d713_net.dnf"},
                                                        {k714, "dorv/pos/d714_net.dnf"},
                                                        {k715, "dorv/pos/d715_net.dnf"}};

// Every kind the 7.x readers read, each drawn: read without an error, and
// read back from D8.12 as it was.
TEST(DorvPosRead7, ReferenceFilesThroughD812) {
  for (const auto& [v, file] : kFiles) {
    const TReadResult r = ReadWith(v.Entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst.size(), 6u) << file;
    EXPECT_EQ(r.Netwerk->TakLijst.size(), 5u) << file;
    // One element of each kind with a home; a special generator in 7.12 and
    // 7.13.
    size_t elements = 0;
    for (const auto& k : r.Netwerk->KnoopLijst) elements += k->ElementLijst.size();
    EXPECT_EQ(elements, Older(v) ? 11u : 10u) << file;
    EXPECT_EQ(r.Netwerk->GroeiLijst.size(), 2u) << file;
    EXPECT_EQ(r.Netwerk->PatroonLijst.size(), 1u) << file;
    EXPECT_EQ(r.Netwerk->SelectieLijst.size(), 2u) << file;
    ASSERT_EQ(r.Netwerk->SelectieLijst.size(), 2u) << file;
    // Two nodes and one of each branch kind; "L1" names no object here.
    EXPECT_EQ(r.Netwerk->SelectieLijst[0]->KetmarObjecten.size(), 7u) << file;
    EXPECT_EQ(r.Netwerk->SelectieLijst[1]->Naam, "Selectie 1") << file;
    EXPECT_EQ(r.Netwerk->Valuta, "EUR") << file;
    for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->G, 1.0) << file;
    const std::string dump = Dump(*r.Netwerk);
    std::string text;
    WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
  }
}

// Reads of 7.13 and 7.14 on two threads at once give what they give one
// after the other.
TEST(DorvPosRead7, TwoThreadsReadAsOneAfterTheOther) {
  const TTextLines l713 = FixtureLines("dorv/pos/d713_net.dnf");
  const TTextLines l714 = FixtureLines("dorv/pos/d714_net.dnf");
  // Each thread reads a few times; the networks are compared on this thread.
  const auto run = [](TReaderEntry Entry, const TTextLines& Lines, std::vector<TReadResult>& Out) {
    for (int i = 0; i < 10; ++i) Out.push_back(ReadWith(Entry, Lines));
  };
  std::vector<TReadResult> seq713, seq714, par713, par714;
  run(ReaderOf(D713), l713, seq713);
  run(ReaderOf(D714), l714, seq714);
  std::thread a([&] { run(ReaderOf(D713), l713, par713); });
  std::thread b([&] { run(ReaderOf(D714), l714, par714); });
  a.join();
  b.join();
  const auto text = [](const TReadResult& R) { return Messages(R) + std::to_string(R.Failed) + Dump(*R.Netwerk); };
  const std::string one713 = text(seq713.at(0));
  const std::string one714 = text(seq714.at(0));
  EXPECT_NE(one713, one714);
  for (size_t i = 0; i < par713.size(); ++i) {
    EXPECT_EQ(text(par713[i]), one713) << i;
    EXPECT_EQ(text(par714.at(i)), one714) << i;
  }
}

}  // namespace v7_12

// ---- 8.0 to 8.2 ----

namespace v8_0 {

using namespace testing::v8_0;
using testing::Dump;
using testing::FixtureLines;

TEST(DorvPosReadOld, FrameAndCreationTimes) {
  for (const TVersion& v : {k80, k81, k82}) {
    const TReadResult bare = Read(v, "");
    EXPECT_EQ(bare.Errors, TStrings{}) << v.Tag;
    // No "A" form of the tag in these versions.
    EXPECT_EQ(Read(v, std::string(v.Tag) + "A\n").Errors, TStrings{"Onbekende gegevens: " + std::string(v.Tag) + "A"});
  }
  EXPECT_EQ(Read(k80, "D8.1\n").Errors, TStrings{"Onbekende gegevens: D8.1"});
  // 8.0 and 8.1 store no creation time: every one is 0 after the read; 8.2
  // keeps the file's.
  for (const TVersion& v : {k80, k81, k82}) {
    const TReadResult r = Read(v, "[NODE]\n" + Node(v, "1") + Node(v, "2") + "[LINK]\n#1 3 " + v.Date +
                                      " 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << v.Tag;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << v.Tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    const double creatie = v.Entry == k82.Entry ? 45000.0 : 0.0;
    EXPECT_EQ(k.Creatietijd, creatie) << v.Tag;
    EXPECT_EQ(r.Netwerk->TakLijst[0]->Creatietijd, creatie) << v.Tag;
    EXPECT_EQ(k.Mutatiedatum, v.Entry == k82.Entry ? 1 : 0) << v.Tag;
    // The one date truncated toward zero is the revision date.
    EXPECT_EQ(k.Revisiedatum, v.Entry == k82.Entry ? 2 : 39000) << v.Tag;
    EXPECT_EQ(k.Faalfrequentie, 0.1) << v.Tag;
    EXPECT_EQ(k.Risico, v.Entry != k80.Entry) << v.Tag;
  }
}

// Every dated head reads the one float of 8.0 and 8.1 with the range test:
// branches, elements, homes, drawings and secondary objects.
TEST(DorvPosReadOld, EveryDatedHeadTestsTheRange) {
  for (const char* head : {"[LINK]\n#1 1", "[CABLE]\n#1 1", "[TRANSFORMER]\n#1 1", "[SOURCE]\n#1 1 1",
                           "[LOAD]\n#1 1 1", "[HOME]\n#1 1 1", "[PV]\n#1 1 1", "[TEXT]\n#1 1", "[FRAME]\n#1 1",
                           "[LEGEND]\n#1 1", "[FUSE]\n#1 1", "[MEASURE FIELD]\n#1 1", "[LOAD SWITCH]\n#1 1"}) {
    EXPECT_THROW(Read(k80, std::string(head) + " 70000 X\n"), ERangeError) << head;
    // 8.2 clamps its words: no range error, whatever else the record lacks.
    EXPECT_NO_THROW(Read(k82, std::string(head) + " 45000 70000 70000 X\n")) << head;
  }
}

// One object of every kind per version, each drawn: read without an error,
// and read back from D8.12 as it was.
TEST(DorvPosReadOld, ReferenceFilesThroughD812) {
  for (const auto& [v, file] : {std::pair{k80, "dorv/pos/d80_net.dnf"}, std::pair{k81, "dorv/pos/d81_net.dnf"},
                                std::pair{k82, "dorv/pos/d82_net.dnf"}}) {
    const TReadResult r = ReadWith(v.Entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst.size(), 8u) << file;
    EXPECT_EQ(r.Netwerk->TakLijst.size(), 6u) << file;
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 4u) << file;
    EXPECT_EQ(r.Netwerk->TekstLijst.size(), 1u) << file;
    RenumberGMTypes(*r.Netwerk);
    const std::string dump = Dump(*r.Netwerk);
    std::string text;
    WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
  }
}

}  // namespace v8_0

// ---- 8.3 to 8.5 ----

namespace v8_3 {

using namespace testing::v8_3;
using testing::Dump;
using testing::FixtureLines;

TEST(DorvPosReadFrame, TagsOfEachVersion) {
  const std::pair<TReaderEntry, std::string> cases[] = {
      {ReaderOf(D85), "D8.5\nNETWORK\n"},
      {ReaderOf(D84), "D8.4a\nNETWORK\nd8.4a\nD8.4A\n[]\n"},
      {ReaderOf(D83), "D8.3\nnetwork\n"},
  };
  for (const auto& [entry, text] : cases) {
    TReadResult r = ReadWith(entry, TextLines(text));
    EXPECT_EQ(r.Failed, 0) << text;
    EXPECT_EQ(r.Errors, TStrings{}) << text;
    EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile) << text;
  }
}

TEST(DorvPosReadFrame, UnknownData) {
  const struct {
    TReaderEntry Entry;
    std::string Body;
    TStrings Errors;
  } cases[] = {
      // Another version's tag.
      {ReaderOf(D84), "D8.5\n", {"Onbekende gegevens: D8.5"}},
      // No such section in these versions: the header and each record under it.
      {ReaderOf(D85), "[LINE]\n#1 5\n", {"Onbekende gegevens: [LINE]", "Onbekende gegevens: #1"}},
      // Sections of other products are never read as empty.
      {ReaderOf(D83), "[indicator]\n#1 1\n", {"Onbekende gegevens: [INDICATOR]", "Onbekende gegevens: #1"}},
      // Dorv 8.3 to 8.5 know "[COMMENT]" only.
      {ReaderOf(D85), "[COMMENTS]\n", {"Onbekende gegevens: [COMMENTS]"}},
      {ReaderOf(D85), "[]\n", {}},
  };
  for (const auto& c : cases) {
    TReadResult r = ReadWith(c.Entry, TextLines("D8.4\nNETWORK\n" + c.Body));
    // The 8.4 tag is unknown data to the 8.3 and 8.5 entries.
    TStrings expected = c.Errors;
    if (c.Entry != ReaderOf(D84)) expected.insert(expected.begin(), "Onbekende gegevens: D8.4");
    EXPECT_EQ(r.Errors, expected) << c.Body;
    EXPECT_EQ(r.Failed, expected.empty() ? 0 : 1) << c.Body;
  }
  // A header in lower case opens its section.
  TReadResult lower = Read85("[node]\n" + NodeLine("1", "N"));
  EXPECT_EQ(lower.Errors, TStrings{});
  EXPECT_EQ(lower.Netwerk->KnoopLijst.size(), 1u);
}

// A version without an "A" form of its tag (8.0 to 8.2) skips only its tag:
// an empty first word (a line that starts with a TAB) stays unknown data.
TEST(DorvPosReadFrame, AVersionWithoutATagAForm) {
  ASSERT_TRUE(RowOf(D82).TagA.empty());
  const TTextLines lines = TextLines("D8.2\nNETWORK\n\tx\nD8.2A\n");
  TStringList errors, warnings;
  uint8_t failed = 0;
  auto netwerk = testing::NewNetwerk();
  ReadPositionalNetwerk(lines, *netwerk, errors, warnings, failed, nullptr, 0, PositionalReadOf(D82));
  EXPECT_EQ(errors, (TStrings{"Onbekende gegevens: ", "Onbekende gegevens: D8.2A"}));
  EXPECT_EQ(Read85("\tx\n").Errors, TStrings{"Onbekende gegevens: "});
}

TEST(DorvPosReadVersions, TheSameRecordsGiveTheSameNetwork) {
  const TTextLines lines = FixtureLines("dorv/pos/d84_net.dnf");
  ASSERT_GT(lines.size(), 2u);
  TReadResult r84 = ReadWith(ReaderOf(D84), lines);
  EXPECT_EQ(r84.Errors, TStrings{});
  EXPECT_EQ(r84.Netwerk->KnoopLijst.size(), 2u);
  EXPECT_EQ(r84.Netwerk->SelectieLijst.size(), 1u);
  const std::string dump = Dump(*r84.Netwerk);
  TReadResult r83 = ReadWith(ReaderOf(D83), testing::WithFirstLine(lines, "D8.3"));
  TReadResult r85 = ReadWith(ReaderOf(D85), testing::WithFirstLine(lines, "D8.5a"));
  EXPECT_EQ(r83.Errors, TStrings{});
  EXPECT_EQ(r85.Errors, TStrings{});
  EXPECT_EQ(Dump(*r83.Netwerk), dump);
  EXPECT_EQ(Dump(*r85.Netwerk), dump);
}

// Profiles, GM types, a cable with a connection group and a home with every
// block, a battery and a PV, in the layout of each version: 8.4 and 8.5 give
// the same network, 8.3 its own (no battery along the cable, the old
// charging points as GM items); each reads back from D8.12 as it was.
TEST(DorvPosReadVersions, ConnectionsThroughD812) {
  std::string dumps[3];
  int n = 0;
  for (const auto& [entry, file] : {std::pair{ReaderOf(D83), "dorv/pos/d83_connections.dnf"},
                                    std::pair{ReaderOf(D84), "dorv/pos/d84_connections.dnf"},
                                    std::pair{ReaderOf(D85), "dorv/pos/d85_connections.dnf"}}) {
    const TReadResult r = ReadWith(entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Netwerk->TakLijst.size(), 1u) << file;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst[0]->ElementLijst.size(), 1u) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst[1]->ElementLijst.size(), 2u) << file;
    // The save numbers the GM types in list order, the network copy of a
    // built-in type included.
    RenumberGMTypes(*r.Netwerk);
    const std::string dump = Dump(*r.Netwerk);
    std::string text;
    WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
    dumps[n++] = dump;
  }
  EXPECT_EQ(dumps[1], dumps[2]);
  EXPECT_NE(dumps[0], dumps[1]);
}

}  // namespace v8_3

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
