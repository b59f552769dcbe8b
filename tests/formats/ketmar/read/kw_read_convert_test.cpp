// Files of 9.7 to 9.10 through the whole conversion, in this process so that
// the clock can be fixed: round trips through K9.12 and K9.10 back to the
// 9.10 reader, the encoding retry, and a file that only loads because a
// missing or empty GUID never finds the shared sheet of presentations
// without "Sheet".
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "norvath.h"
#include "platform/files.h"
#include "platform/guid.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FirstDifference;
using testing::FixturePath;
using testing::TFixedSeam;
using testing::ReadWith;
using testing::TextLines;

std::string FileText(const std::string& Name) {
  std::string Bytes;
  return ReadWholeFile(Name, Bytes) ? Bytes : std::string("<unreadable>");
}

std::string Compose912(const TNetwerk& N) {
  std::string Out;
  WriteKeywordNetwerk(N, false, TargetOf(K912), Out);
  return Out;
}

class KwOldVersionConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() /
          ("norvath-old-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  int Convert(const std::string& Input, const std::string& Name, const char* Tag) {
    return ConvertNetworkFile(Input.c_str(), Dir.c_str(), Name.c_str(), Tag);
  }
  std::string Out(const std::string& Name) const { return (Dir / Name).string(); }

  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  std::filesystem::path Dir;
};

// Creation times of objects a 9.6 file does not store come from the clock and
// never go back within a process: after a test that used the real clock, the
// fixed clock's time is passed and each new object gets the last time plus one
// step. The comparison therefore leaves the creation-time values out.
std::string WithoutCreationTimes(std::string text) {
  static constexpr std::string_view key = "CreationTime:";
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
    at += key.size();
    size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n') ++end;
    text.replace(at, end - at, "*");
  }
  return text;
}

// 9.7 and 9.8 have no "#Network" record: a network read from them keeps the
// GUIDs it was made with, so two reads of one file differ there. The
// comparison gives the first read the GUIDs of the second.
void TakeNetworkGuids(TNetwerk& To, const TNetwerk& From) {
  To.GUID = From.GUID;
  To.Staat = From.Staat;
  To.VorigeStaat = From.VorigeStaat;
}

// What a fixture's network must hold after the round trip, beyond composing
// to the same K9.12 text as the first read.
void SectionsHeldBack(const TNetwerk& N) {
  ASSERT_EQ(N.KnoopLijst.size(), 2u);
  ASSERT_EQ(N.GroeiLijst.size(), 1u);
  EXPECT_EQ(N.GroeiLijst[0]->Schaling[3], 0);  // a factor of 0 stays 0
}

void BranchesHeldBack(const TNetwerk& N) {
  ASSERT_EQ(N.TakLijst.size(), 8u);
  ASSERT_EQ(N.DwTrafoLijst.size(), 2u);
  // The line keeps its load rate and the rating of its first part.
  const auto* v = CheckedCast<TVerbinding>(N.TakLijst[1].get());
  EXPECT_EQ(v->EigenBmax, 80);
  EXPECT_EQ(v->Verbindingdelen[0]->Inom, 250);
  // Parked references came back resolved.
  const auto* t1 = CheckedCast<TTrafo>(N.TakLijst[3].get());
  EXPECT_EQ(t1->SpanningsRegeling.MeesterTrafo, N.TakLijst[4].get());
  EXPECT_EQ(t1->AardingsKnooppunt2, N.KnoopLijst[2].get());
  EXPECT_EQ(N.DwTrafoLijst[0]->SpanningsRegeling.MeesterTrafo, N.DwTrafoLijst[1].get());
}

// Every section of the 9.7 to 9.10 readers, every object drawn:
// K9.x -> K9.12 -> K9.10 -> read back. The sections fixtures hold every node
// record and a growth with a factor of 0; the branch fixtures every branch
// kind and two three-winding transformers, with parked references to objects
// later in the file; the elements fixtures every element kind of their
// version. What K9.10 cannot hold is left out of the comparison: the
// sub-numbers of the 9.9 elements (K9.10 and K9.12 have no "SubNumber"). The load rates
// of links and coils in the branch fixtures are not read by any reader (the
// K9.10 writer writes them, its reader drops them again), so the first read
// has none either; 9.7 and 9.8 read them, and K9.12 does not write them, so
// they are lost on the way (the composed K9.12 texts hold none).
TEST_F(KwOldVersionConvert, RoundTripThroughK912AndK910) {
  struct Case {
    const char* fixture;
    TReaderEntry reader;
    void (*heldBack)(const TNetwerk&);
    bool freshNetworkGuids = false;  // 9.7, 9.8
  };
  const Case cases[] = {{"ketmar/kw/sections_97.knf", ReaderOf(K97), SectionsHeldBack, true},
                        {"ketmar/kw/sections_98.knf", ReaderOf(K98), SectionsHeldBack, true},
                        {"ketmar/kw/branches_97.knf", ReaderOf(K97), BranchesHeldBack, true},
                        {"ketmar/kw/branches_98.knf", ReaderOf(K98), BranchesHeldBack, true},
                        {"ketmar/kw/sections_99.knf", ReaderOf(K99), SectionsHeldBack},
                        {"ketmar/kw/sections_910.knf", ReaderOf(K910), SectionsHeldBack},
                        {"ketmar/kw/branches_99.knf", ReaderOf(K99), BranchesHeldBack},
                        {"ketmar/kw/branches_910.knf", ReaderOf(K910), BranchesHeldBack},
                        {"ketmar/kw/elements_99.knf", ReaderOf(K99), SectionsHeldBack},
                        {"ketmar/kw/elements_910.knf", ReaderOf(K910), SectionsHeldBack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string input = FixturePath(c.fixture);
    ASSERT_EQ(Convert(input, "to912.knf", "K9.12"), 0);
    ASSERT_EQ(Convert(Out("to912.knf"), "to910.knf", "K9.10"), 0);

    const testing::TReadResult first = ReadWith(c.reader, testing::FixtureLines(c.fixture));
    const testing::TReadResult back = ReadWith(ReaderOf(K910), TextLines(FileText(Out("to910.knf"))));
    EXPECT_TRUE(first.Errors.empty());
    EXPECT_TRUE(back.Errors.empty()) << (back.Errors.empty() ? "" : back.Errors[0]);
    EXPECT_EQ(back.Failed, 0);
    c.heldBack(*back.Netwerk);
    if (c.freshNetworkGuids) TakeNetworkGuids(*first.Netwerk, *back.Netwerk);

    // Whatever K9.10 holds comes back: both networks compose to the same
    // K9.12 text.
    const std::string expected = Compose912(*first.Netwerk);
    const std::string got = Compose912(*back.Netwerk);
    EXPECT_TRUE(expected == got) << FirstDifference(expected, got);
  }
}

// K9.12 outputs of old fixtures, checked by hand. The 9.7 file differs from
// the 9.9 one by what 9.7 does not read: the network GUIDs (the fixed seam's),
// the winter load rates, the three-winding control's sort, compounding and
// set points; its second transformer has no cooling number and so the
// distribution row.
TEST_F(KwOldVersionConvert, OldFixturesGiveTheCheckedK912Files) {
  const std::pair<const char*, const char*> cases[] = {
      {"ketmar/kw/sections_910.knf", "ketmar/kw/sections_910_as_912.knf"},
      {"ketmar/kw/branches_99.knf", "ketmar/kw/branches_99_as_912.knf"},
      {"ketmar/kw/branches_97.knf", "ketmar/kw/branches_97_as_912.knf"},
      {"ketmar/kw/elements_99.knf", "ketmar/kw/elements_99_as_912.knf"}};
  for (const auto& [fixture, checked] : cases) {
    ASSERT_EQ(Convert(FixturePath(fixture), "out.knf", "K9.12"), 0) << fixture;
    const std::string expected = FileText(FixturePath(checked));
    const std::string got = FileText(Out("out.knf"));
    EXPECT_TRUE(expected == got) << fixture << ": " << FirstDifference(expected, got);
  }
}

// The K9.12 output of a 9.7 or 9.8 fixture written as K9.7 or K9.8 again
// reads back through the reader of that version to the same network.
TEST_F(KwOldVersionConvert, RoundTripThroughK912BackTo97And98) {
  struct Case {
    const char* fixture;
    TReaderEntry reader;
    const char* tag;
  };
  const Case cases[] = {{"ketmar/kw/sections_97.knf", ReaderOf(K97), "K9.7"},
                        {"ketmar/kw/branches_97.knf", ReaderOf(K97), "K9.7"},
                        {"ketmar/kw/sections_98.knf", ReaderOf(K98), "K9.8"},
                        {"ketmar/kw/branches_98.knf", ReaderOf(K98), "K9.8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ASSERT_EQ(Convert(FixturePath(c.fixture), "to912.knf", "K9.12"), 0);
    ASSERT_EQ(Convert(Out("to912.knf"), "old.knf", c.tag), 0);
    const testing::TReadResult first = ReadWith(c.reader, testing::FixtureLines(c.fixture));
    const testing::TReadResult back = ReadWith(c.reader, TextLines(FileText(Out("old.knf"))));
    EXPECT_TRUE(back.Errors.empty()) << (back.Errors.empty() ? "" : back.Errors[0]);
    TakeNetworkGuids(*first.Netwerk, *back.Netwerk);
    const std::string expected = Compose912(*first.Netwerk);
    const std::string got = Compose912(*back.Netwerk);
    EXPECT_TRUE(expected == got) << FirstDifference(expected, got);
  }
}

// A 9.7 file with a [GENERATOR] section, or a 9.8 file with the 9.6
// [LOADGROWTH], converts to nothing: result 1 and no output file.
TEST_F(KwOldVersionConvert, SectionsThe97And98ReadersDoNotKnowFailTheConversion) {
  const std::pair<const char*, const char*> cases[] = {
      {"K9.7", "[GENERATOR]\r\n#General Name:G1\r\n#General Name:G2\r\n[]\r\n"},
      {"K9.8", "[LOADGROWTH]\r\n#General Name:G1\r\n#General Name:G2\r\n[]\r\n"}};
  for (const auto& [tag, section] : cases) {
    SCOPED_TRACE(tag);
    WriteWholeFile(Out("in.knf"), std::string(tag) + "\r\nNETWORK\r\n" + section);
    TNetwerk* n = CreateNetwerk();
    TStringList errors, warnings;
    EXPECT_NE(LoadNetwerk(*n, Out("in.knf"), errors, warnings, nullptr, 0), 0);
    FreeNetwerk(n);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(Convert(Out("in.knf"), "out.knf", "K9.12"), 1);
    EXPECT_FALSE(std::filesystem::exists(Out("out.knf")));
  }
}

// A three-winding transformer whose only presentation has no "ThirdCorners"
// cannot be drawn: the load fails with its message rather than write a file
// without it. An autotransformer whose base impedance has no finite value
// (Unom1 0, or Unom1 and Snom 0) converts, its zero-sequence voltages 0.
TEST_F(KwOldVersionConvert, ThreeWindingsWithoutThirdCornersAndAutotransformersWithoutBase) {
  const std::string nodes =
      "NETWORK\r\n[SHEET]\r\n#General GUID:{5A000000-0000-4000-8000-000000000001} Name:Main\r\n[]\r\n[NODE]\r\n"
      "#General GUID:{0A000000-0000-4000-8000-000000000001} Name:N1 Unom:10\r\n"
      "#Presentation Sheet:{5A000000-0000-4000-8000-000000000001} X:0 Y:0\r\n"
      "#General GUID:{0A000000-0000-4000-8000-000000000002} Name:N2 Unom:10\r\n"
      "#Presentation Sheet:{5A000000-0000-4000-8000-000000000001} X:200 Y:0\r\n"
      "#General GUID:{0A000000-0000-4000-8000-000000000003} Name:N3 Unom:0.4\r\n"
      "#Presentation Sheet:{5A000000-0000-4000-8000-000000000001} X:0 Y:200\r\n[]\r\n";
  const std::string dw =
      "[THREEWINDINGSTRANSFORMER]\r\n"
      "#General GUID:{11000000-0000-4000-8000-000000000001} Node1:{0A000000-0000-4000-8000-000000000001} "
      "Node2:{0A000000-0000-4000-8000-000000000002} Node3:{0A000000-0000-4000-8000-000000000003} Name:D1\r\n"
      "#ThreewindingsTransformerType Snom1:10 Snom2:10 Snom3:10 Unom1:10 Unom2:10 Unom3:0.4 Uk12:5 Uk13:5 Uk23:5\r\n"
      "#Presentation Sheet:{5A000000-0000-4000-8000-000000000001} X:100 Y:100 FirstCorners:'{(0 0) }' "
      "SecondCorners:'{(200 0) }'\r\n";
  for (const char* tag : {"K9.9", "K9.10"}) {
    SCOPED_TRACE(tag);
    WriteWholeFile(Out("dw.knf"), std::string(tag) + "\r\n" + nodes + dw);
    TNetwerk* n = CreateNetwerk();
    TStringList errors, warnings;
    EXPECT_NE(LoadNetwerk(*n, Out("dw.knf"), errors, warnings, nullptr, 0), 0);
    FreeNetwerk(n);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Driewikkelingstransformator D1 {11000000-0000-4000-8000-000000000001}: N1 - N2 - N3: "
                         "geen geplaatste presentatie; ");
    EXPECT_EQ(Convert(Out("dw.knf"), "dw_out.knf", "K9.12"), 1);
    EXPECT_FALSE(std::filesystem::exists(Out("dw_out.knf")));

    for (const char* base : {"Unom1:0 Snom:1", "Unom1:0 Snom:0"}) {
      SCOPED_TRACE(base);
      WriteWholeFile(Out("st.knf"),
                     std::string(tag) + "\r\n" + nodes +
                         "[SPECIAL TRANSFORMER]\r\n"
                         "#General GUID:{0F000000-0000-4000-8000-000000000001} "
                         "Node1:{0A000000-0000-4000-8000-000000000001} Node2:{0A000000-0000-4000-8000-000000000002} "
                         "Name:S1 SpecialTransformerType:A Snom:1\r\n"
                         "#SpecialTransformerType Sort:3 Unom2:10 Uknom:5 Z0:4 " + base + "\r\n"
                         "#Presentation Sheet:{5A000000-0000-4000-8000-000000000001} FirstCorners:'{(0 0) }' "
                         "SecondCorners:'{(200 0) }'\r\n");
      ASSERT_EQ(Convert(Out("st.knf"), "st_out.knf", "K9.12"), 0);
      const std::string out = FileText(Out("st_out.knf"));
      EXPECT_EQ(out.find("Uk0_"), std::string::npos) << out;  // all three 0, so none written
      EXPECT_EQ(out.find("NAN"), std::string::npos);
      EXPECT_EQ(out.find("INF"), std::string::npos);
    }
  }
}

// Whether every object of the network that can be drawn has a placed
// presentation: nodes, branches, three-winding transformers, elements,
// secondary objects, texts, frames and legends.
bool EveryObjectDrawn(const TNetwerk& N, std::string& Undrawn) {
  const auto drawn = [&](const TKetmarObject& O) {
    for (const auto& P : O.Presentaties)
      if (!P->Unplaced && !P->Deleted) return true;
    Undrawn = GUIDToString(O.GUID);
    return false;
  };
  const auto allDrawn = [&](const auto& List) {
    for (const auto& O : List)
      if (!drawn(*O)) return false;
    return true;
  };
  for (const auto& K : N.KnoopLijst)
    if (!allDrawn(K->ElementLijst)) return false;
  return allDrawn(N.KnoopLijst) && allDrawn(N.TakLijst) && allDrawn(N.DwTrafoLijst) && allDrawn(N.SecundairLijst) &&
         allDrawn(N.TekstLijst) && allDrawn(N.KaderLijst) && allDrawn(N.LegendaLijst);
}

// Back, read from a K9.10 file, composes to the same K9.12 text as
// Expected. No file of 9.7 to 9.10 carries a selection's GUID: each read
// gives new ones, so Back takes those of Expected first.
void ExpectSameK912WithoutSelectionGuids(const TNetwerk& Expected, TNetwerk& Back) {
  ASSERT_EQ(Back.SelectieLijst.size(), Expected.SelectieLijst.size());
  for (size_t i = 0; i < Back.SelectieLijst.size(); ++i) Back.SelectieLijst[i]->GUID = Expected.SelectieLijst[i]->GUID;
  const std::string expected = Compose912(Expected);
  const std::string got = Compose912(Back);
  EXPECT_TRUE(expected == got) << FirstDifference(expected, got);
}

// Whole files of 9.9 and 9.10, written by hand with every section and every
// object kind of their version, every object drawn: they load cleanly and
// convert to K9.12; that output reads without repair and is written again
// byte for byte; its K9.10 conversion reads back with every object.
TEST_F(KwOldVersionConvert, WholeFilesThroughK912AndK910) {
  struct Case {
    const char* fixture;
    TReaderEntry reader;
  };
  const Case cases[] = {{"ketmar/kw/whole_97.knf", ReaderOf(K97)},
                        {"ketmar/kw/whole_98.knf", ReaderOf(K98)},
                        {"ketmar/kw/whole_99.knf", ReaderOf(K99)},
                        {"ketmar/kw/whole_910.knf", ReaderOf(K910)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const testing::TReadResult first = ReadWith(c.reader, testing::FixtureLines(c.fixture));
    ASSERT_TRUE(first.Errors.empty()) << first.Errors[0];
    ASSERT_EQ(first.Failed, 0);
    std::string undrawn;
    EXPECT_TRUE(EveryObjectDrawn(*first.Netwerk, undrawn)) << undrawn;

    ASSERT_EQ(Convert(FixturePath(c.fixture), "to912.knf", "K9.12"), 0);
    const std::string k912 = FileText(Out("to912.knf"));
    const testing::TReadResult second = ReadWith(ReaderOf(K912), TextLines(k912));
    ASSERT_TRUE(second.Errors.empty()) << second.Errors[0];
    // No check repaired anything: the notes, where repairs go, are those of the file.
    EXPECT_EQ(testing::CollectNotes(*second.Netwerk), testing::CollectNotes(*first.Netwerk));
    EXPECT_EQ(testing::CountObjects(*second.Netwerk), testing::CountObjects(*first.Netwerk));
    const std::string again = Compose912(*second.Netwerk);
    EXPECT_TRUE(again == k912) << FirstDifference(k912, again);

    ASSERT_EQ(Convert(Out("to912.knf"), "to910.knf", "K9.10"), 0);
    const testing::TReadResult back = ReadWith(ReaderOf(K910), TextLines(FileText(Out("to910.knf"))));
    ASSERT_TRUE(back.Errors.empty()) << back.Errors[0];
    EXPECT_EQ(back.Failed, 0);
    EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(*first.Netwerk));
    // Every value comes back, but the selections' GUIDs (no file of 9.7 to
    // 9.10 carries them) and the network's own GUIDs before 9.9 (no
    // "#Network" record): each read gives new ones.
    TakeNetworkGuids(*first.Netwerk, *back.Netwerk);
    ExpectSameK912WithoutSelectionGuids(*first.Netwerk, *back.Netwerk);
  }
}

// 9.8 network-wide records end to end: a variant item "Date" that is no
// integer drops the variant and fails the conversion; a selection naming a
// built-in load behaviour is an invalid cast (result 2). A load without
// "LoadBehaviour", "LoadGrowth" and "Profile" gets the built-ins, and the
// network no longer counts as GUID-complete.
TEST_F(KwOldVersionConvert, NetworkWideRecordsAndLoadDefaultsOf98) {
  const std::string whole = FileText(FixturePath("ketmar/kw/whole_98.knf"));
  std::string halfDate = whole;
  const size_t at = halfDate.find("Date:45000 ");
  ASSERT_NE(at, std::string::npos);
  halfDate.replace(at, 11, "Date:45000.5 ");
  WriteWholeFile(Out("date.knf"), halfDate);
  EXPECT_EQ(Convert(Out("date.knf"), "date_out.knf", "K9.12"), 1);
  EXPECT_FALSE(std::filesystem::exists(Out("date_out.knf")));

  WriteWholeFile(Out("sel.knf"), whole + "[SELECTION]\r\n#General Name:'S'\r\n#Object GUID:'" +
                                     GUIDToString(DefaultGedrag()->GUID) + "'\r\n[]\r\n");
  EXPECT_EQ(Convert(Out("sel.knf"), "sel_out.knf", "K9.12"), 2);
  EXPECT_FALSE(std::filesystem::exists(Out("sel_out.knf")));

  const std::string sheet = "{000000AA-0000-4000-8000-000000000000}";
  const std::string node = "{00000001-0000-4000-8000-000000000000}";
  const testing::TReadResult r = ReadWith(
      ReaderOf(K98),
      TextLines("K9.8\r\nNETWORK\r\n[SHEET]\r\n#General GUID:'" + sheet + "' Name:'S'\r\n[]\r\n[NODE]\r\n" +
                "#General GUID:'" + node + "' Name:'N' Unom:10\r\n#Presentation Sheet:'" + sheet +
                "' X:0 Y:0\r\n[]\r\n[LOAD]\r\n#General GUID:'{00000002-0000-4000-8000-000000000000}' Node:'" +
                node + "' Name:'L' P:0.1\r\n#Presentation Sheet:'" + sheet + "' X:100 Y:0\r\n[]\r\n"));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u);
  ASSERT_EQ(r.Netwerk->KnoopLijst[0]->ElementLijst.size(), 1u);
  const TBelasting* load = CheckedCast<TBelasting>(r.Netwerk->KnoopLijst[0]->ElementLijst[0].get());
  EXPECT_EQ(load->Gedrag, DefaultGedrag());
  EXPECT_EQ(load->Groei, GeenGroei());
  EXPECT_EQ(load->Patroon, DefaultPatroon());
  EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
}

// The GUID of the object named Name in Section of a K9.12 text: the GUID of
// the first "#General" line of that section holding " Name:'<Name>'".
std::string GuidByName(const std::string& Text, std::string_view Section, std::string_view Name) {
  bool inSection = false;
  const std::string nameKey = " Name:'" + std::string(Name) + "'";
  for (std::string_view line : TextLines(Text)) {
    if (line.starts_with('[')) inSection = line.starts_with(Section);
    if (!inSection || !line.starts_with("#General GUID:'") || line.find(nameKey) == std::string_view::npos) continue;
    return std::string(line.substr(15, 38));
  }
  return "<no " + std::string(Name) + ">";
}

void ReplaceAll(std::string& Text, const std::string& From, const std::string& To) {
  for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
    Text.replace(at, From.size(), To);
}

// One network written as a 9.6, a 9.7, a 9.8 and a 9.9 file (with the same
// GUIDs where the version stores them) converts to K9.12 files that differ
// only where whole_versions.txt says they may: by version, section and
// record tag. The GUIDs 9.6 does not store come from the GUID source; the
// file lists them by section and name, and the comparison puts them in. Any
// other difference is a fault of the shared readers.
TEST_F(KwOldVersionConvert, OneNetworkInFourVersionsGivesOneK912File) {
  struct TNamedGuid {
    std::string Version, Section, Name, Guid;
  };
  std::set<std::string> allowed;  // "<version> <section> <tag>"
  std::vector<TNamedGuid> named;
  for (std::string_view line : TextLines(FileText(FixturePath("ketmar/kw/whole_versions.txt")))) {
    if (line.empty() || line[0] == '#') continue;
    const size_t open = line.find('[');
    const size_t close = line.find(']', open);
    ASSERT_NE(close, std::string_view::npos) << line;
    const std::string section(line.substr(open, close + 1 - open));
    std::string_view rest = line.substr(close + 1);
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    std::vector<std::string> versions;
    for (std::string_view v = line.substr(0, open); !v.empty();) {
      const size_t e = std::min(v.find(' '), v.size());
      if (e > 0) versions.emplace_back(v.substr(0, e));
      v.remove_prefix(std::min(e + 1, v.size()));
    }
    if (rest.starts_with("Name:'")) {
      const size_t q = rest.find('\'', 6);
      ASSERT_NE(q, std::string_view::npos) << line;
      const std::string name(rest.substr(6, q - 6));
      const size_t g = rest.find('{', q);
      ASSERT_NE(g, std::string_view::npos) << line;
      for (const std::string& v : versions) named.push_back({v, section, name, std::string(rest.substr(g, 38))});
      continue;
    }
    const std::string tag(rest.substr(0, rest.find(' ')));
    for (const std::string& v : versions) allowed.insert(v + " " + section + " " + tag);
  }
  ASSERT_EQ(Convert(FixturePath("ketmar/kw/whole_99.knf"), "v99.knf", "K9.12"), 0);
  const TTextLines base = TextLines(FileText(Out("v99.knf")));
  const std::pair<const char*, const char*> versions[] = {
      {"96", "ketmar/kw/cross_96.knf"}, {"97", "ketmar/kw/whole_97.knf"}, {"98", "ketmar/kw/whole_98.knf"}};
  for (const auto& [version, fixture] : versions) {
    SCOPED_TRACE(version);
    ASSERT_EQ(Convert(FixturePath(fixture), "v.knf", "K9.12"), 0);
    std::string text = FileText(Out("v.knf"));
    for (const TNamedGuid& n : named)
      if (n.Version == version) ReplaceAll(text, GuidByName(text, n.Section, n.Name), n.Guid);
    const TTextLines other = TextLines(text);
    ASSERT_EQ(other.size(), base.size());
    std::string section;
    for (size_t i = 0; i < base.size(); ++i) {
      const std::string_view line = base[i];
      if (line.starts_with('[')) section = std::string(line.substr(0, line.find(']') + 1));
      if (line == other[i]) continue;
      const std::string tag(line.substr(0, line.find(' ')));
      EXPECT_TRUE(allowed.contains(std::string(version) + " " + section + " " + tag))
          << "line " << i + 1 << ":\n " << line << "\n " << other[i];
    }
  }
}

// The K9.9 and K9.6 samples of examples/ convert as the README shows.
TEST_F(KwOldVersionConvert, TheExamplesConvertToK912) {
  for (const char* sample : {"sample-k99.knf", "sample-k96.knf"}) {
    SCOPED_TRACE(sample);
    EXPECT_EQ(Convert(FixturePath(std::string("../../examples/") + sample), "sample.knf", "K9.12"), 0);
    EXPECT_EQ(FileText(Out("sample.knf")).rfind("K9.12\r\nNETWORK\r\n", 0), 0u);
  }
}

// A 9.9 file in Windows-1252 is no valid UTF-8; it loads through the second
// decoding, and the K9.12 output holds the name in UTF-8. The same file in
// UTF-8 with a byte-order mark loads at once.
TEST_F(KwOldVersionConvert, WindowsFileLoadsThroughTheSecondDecoding) {
  const std::string cp1252 = FileText(FixturePath("ketmar/kw/cafe_99_cp1252.knf"));
  ASSERT_NE(cp1252.find("Caf\xE9'"), std::string::npos);
  std::string utf8 = cp1252;
  utf8.replace(utf8.find("Caf\xE9'"), 5, "Caf\xC3\xA9'");
  WriteWholeFile(Out("bom.knf"), "\xEF\xBB\xBF" + utf8);

  ASSERT_EQ(Convert(FixturePath("ketmar/kw/cafe_99_cp1252.knf"), "a.knf", "K9.12"), 0);
  ASSERT_EQ(Convert(Out("bom.knf"), "b.knf", "K9.12"), 0);
  const std::string a = FileText(Out("a.knf"));
  EXPECT_NE(a.find("Name:'Caf\xC3\xA9'"), std::string::npos) << a;
  const std::string b = FileText(Out("b.knf"));
  EXPECT_TRUE(a == b) << FirstDifference(a, b);
}

// The first node is drawn without "Sheet", which registers a sheet under the
// empty GUID; the empty "Switch" of the second node must not find it, nor
// the missing and empty references of the load drawn beside the first node.
TEST_F(KwOldVersionConvert, AnEmptyGuidFindsNoSheet) {
  const std::string input = FixturePath("ketmar/kw/empty_guid_910.knf");
  TNetwerk* n = CreateNetwerk();
  TStringList errors, warnings;
  EXPECT_EQ(LoadNetwerk(*n, input, errors, warnings, nullptr, 0), 0);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(n->KnoopLijst.size(), 2u);
  ASSERT_EQ(n->SheetLijst.size(), 2u);
  EXPECT_EQ(n->SheetLijst[1]->GUID, EmptyGUID);  // made for the first node
  EXPECT_TRUE(n->KnoopLijst[1]->DifferentiaalBeveiliging.Aanwezig);
  EXPECT_TRUE(n->KnoopLijst[1]->DifferentiaalBeveiliging.VermogenSchakelaars.empty());
  ASSERT_EQ(n->KnoopLijst[0]->ElementLijst.size(), 1u);
  const auto* load = CheckedCast<TBelasting>(n->KnoopLijst[0]->ElementLijst[0].get());
  EXPECT_EQ(load->Gedrag, DefaultGedrag());
  EXPECT_EQ(load->Groei, GeenGroei());
  EXPECT_EQ(load->Patroon, DefaultPatroon());
  EXPECT_EQ(load->Presentaties[0]->Sheet, n->SheetLijst[1].get());
  FreeNetwerk(n);
  EXPECT_EQ(Convert(input, "out.knf", "K9.12"), 0);
}

// A blocking index outside 16 bits is a bad value of its breaker in every
// keyword version: the load fails with the breaker's "invalid value;" and
// nothing is written.
TEST_F(KwOldVersionConvert, ABlockingIndexOutside16BitsFailsTheLoad) {
  for (const char* fixture : {"ketmar/kw/block_index_910.knf", "ketmar/kw/block_index_912.knf"}) {
    const std::string input = FixturePath(fixture);
    TNetwerk* n = CreateNetwerk();
    TStringList errors, warnings;
    EXPECT_NE(LoadNetwerk(*n, input, errors, warnings, nullptr, 0), 0) << fixture;
    ASSERT_EQ(errors.size(), 1u) << fixture;
    EXPECT_NE(errors[0].find("V2"), std::string::npos) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(": invalid value;")) << errors[0];
    FreeNetwerk(n);
    EXPECT_EQ(Convert(input, "out.knf", "K9.12"), 1) << fixture;
    EXPECT_FALSE(std::filesystem::exists(Out("out.knf"))) << fixture;
  }
}

// An undrawn first source at a node lets a second one in; the load then
// fails on the undrawn source, which writing would leave out.
TEST_F(KwOldVersionConvert, AnUndrawnFirstSourceFailsTheLoad) {
  for (const char* tag : {"K9.9", "K9.10"}) {
    const std::string node = "{00000000-0000-0000-0000-000000000001}";
    const std::string sheet = "{00000000-0000-0000-0000-0000000000AA}";
    WriteWholeFile(Out("in.knf"), std::string(tag) + "\r\nNETWORK\r\n[SHEET]\r\n#General GUID:" + sheet +
                                      " Name:Main\r\n[]\r\n[NODE]\r\n#General GUID:" + node +
                                      " Name:N1 Unom:10\r\n#Presentation Sheet:" + sheet +
                                      " X:0 Y:0\r\n[]\r\n[SOURCE]\r\n#General Node:" + node +
                                      " GUID:{00000000-0000-0000-0000-000000000011} Name:S1\r\n#General Node:" + node +
                                      " GUID:{00000000-0000-0000-0000-000000000012} Name:S2\r\n#Presentation Sheet:" +
                                      sheet + " X:0 Y:-100\r\n[]\r\n");
    TNetwerk* n = CreateNetwerk();
    TStringList errors, warnings;
    EXPECT_NE(LoadNetwerk(*n, Out("in.knf"), errors, warnings, nullptr, 0), 0) << tag;
    ASSERT_EQ(n->KnoopLijst.size(), 1u);
    EXPECT_EQ(n->KnoopLijst[0]->ElementLijst.size(), 2u) << tag;
    ASSERT_EQ(errors.size(), 1u) << tag;
    EXPECT_EQ(errors[0], "Netvoeding N1.S1 {00000000-0000-0000-0000-000000000011}: geen geplaatste presentatie; ");
    FreeNetwerk(n);
    EXPECT_EQ(Convert(Out("in.knf"), "out.knf", "K9.12"), 1) << tag;
  }
}

// A 9.6 file of every section its reader knows, every object drawn and
// every reference by number: it loads cleanly, converts to K9.12 (the GUIDs
// 9.6 does not store come from the seam) and that output converts to K9.10
// and reads back with the values of the first read. The link's and the
// coil's load rates are lost on the way: K9.12 has no place for them.
TEST_F(KwOldVersionConvert, File96ThroughK912AndK910) {
  const char* fixture = "ketmar/kw/whole_96.knf";
  ASSERT_EQ(Convert(FixturePath(fixture), "to912.knf", "K9.12"), 0);
  const std::string k912 = FileText(Out("to912.knf"));
  const std::string checked = WithoutCreationTimes(FileText(FixturePath("ketmar/kw/whole_96_as_912.knf")));
  EXPECT_TRUE(checked == WithoutCreationTimes(k912)) << FirstDifference(checked, WithoutCreationTimes(k912));
  ASSERT_EQ(Convert(Out("to912.knf"), "to910.knf", "K9.10"), 0);

  const testing::TReadResult first = ReadWith(ReaderOf(K96), testing::FixtureLines(fixture));
  ASSERT_TRUE(first.Errors.empty()) << first.Errors[0];
  std::string undrawn;
  EXPECT_TRUE(EveryObjectDrawn(*first.Netwerk, undrawn)) << undrawn;
  EXPECT_TRUE(first.Netwerk->Eigenschappen->GUIDInNetworkFile == false);  // no GUID in the file

  const testing::TReadResult mid = ReadWith(ReaderOf(K912), TextLines(k912));
  const testing::TReadResult back = ReadWith(ReaderOf(K910), TextLines(FileText(Out("to910.knf"))));
  ASSERT_TRUE(back.Errors.empty()) << back.Errors[0];
  EXPECT_EQ(back.Failed, 0);
  EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(*first.Netwerk));
  const TNetwerk& n = *back.Netwerk;
  ASSERT_EQ(n.TakLijst.size(), 7u);
  ASSERT_EQ(n.DwTrafoLijst.size(), 1u);
  ASSERT_EQ(n.Cases.size(), 1u);
  EXPECT_EQ(n.Cases[0]->Naam, "basis");
  EXPECT_EQ(n.Cases[0]->Strings, TStringList{"X=1"});
  // The line keeps its load rate and merges its part ratings to 150.
  const auto* v = CheckedCast<TVerbinding>(n.TakLijst[1].get());
  EXPECT_EQ(v->EigenBmax, 80);
  EXPECT_EQ(v->Verbindingdelen[0]->Inom, 150);
  // The role lines came back resolved: the master later in the file, the
  // earthing node by number.
  const auto* t1 = CheckedCast<TTrafo>(n.TakLijst[3].get());
  EXPECT_EQ(t1->SpanningsRegeling.MeesterTrafo, n.TakLijst[4].get());
  EXPECT_EQ(t1->AardingsKnooppunt2, n.KnoopLijst[2].get());
  const auto* s1 = CheckedCast<TSpecialTrafo>(n.TakLijst[5].get());
  ASSERT_NE(s1->SpecialTrafoType, nullptr);
  EXPECT_DOUBLE_EQ(s1->SpecialTrafoType->Uk0_12, 10);
  EXPECT_DOUBLE_EQ(s1->SpecialTrafoType->Uk0_13, 5);
  EXPECT_DOUBLE_EQ(s1->SpecialTrafoType->Uk0_23, 5);

  // Whatever K9.10 holds of the K9.12 output comes back.
  const std::string expected = Compose912(*mid.Netwerk);
  const std::string got = Compose912(*back.Netwerk);
  EXPECT_TRUE(expected == got) << FirstDifference(expected, got);
}

// Every element and secondary kind of 9.6, drawn, with references by number,
// role lines, short references and breaker references: it loads cleanly,
// converts to K9.12 and on to K9.10 and reads back with every object and the
// references in place.
TEST_F(KwOldVersionConvert, Elements96ThroughK912AndK910) {
  const char* fixture = "ketmar/kw/elements_96.knf";
  const testing::TReadResult first = ReadWith(ReaderOf(K96), testing::FixtureLines(fixture));
  ASSERT_TRUE(first.Errors.empty()) << first.Errors[0];
  std::string undrawn;
  EXPECT_TRUE(EveryObjectDrawn(*first.Netwerk, undrawn)) << undrawn;
  ASSERT_EQ(Convert(FixturePath(fixture), "to912.knf", "K9.12"), 0);
  ASSERT_EQ(Convert(Out("to912.knf"), "to910.knf", "K9.10"), 0);
  const testing::TReadResult back = ReadWith(ReaderOf(K910), TextLines(FileText(Out("to910.knf"))));
  ASSERT_TRUE(back.Errors.empty()) << back.Errors[0];
  EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(*first.Netwerk));

  const TNetwerk& n = *back.Netwerk;
  ASSERT_EQ(n.KnoopLijst.size(), 2u);
  EXPECT_EQ(n.KnoopLijst[0]->ElementLijst.size(), 9u);
  EXPECT_EQ(n.KnoopLijst[1]->ElementLijst.size(), 5u);
  ASSERT_EQ(n.SecundairLijst.size(), 7u);
  const auto* m1 = CheckedCast<TMeetveld>(n.SecundairLijst[0].get());
  const auto* m2 = CheckedCast<TMeetveld>(n.SecundairLijst[1].get());
  const auto* fuse = CheckedCast<TSmeltVeiligheid>(n.SecundairLijst[3].get());
  const auto* cb1 = CheckedCast<TVermogenSchakelaar>(n.SecundairLijst[4].get());
  const auto* cb2 = CheckedCast<TVermogenSchakelaar>(n.SecundairLijst[5].get());
  const auto* load = CheckedCast<TBelasting>(n.KnoopLijst[0]->ElementLijst[1].get());
  EXPECT_EQ(load->Naam, "L");
  EXPECT_EQ(load->PIregeling.Meetvelden[1], m1);
  EXPECT_EQ(load->PIregeling.Meetvelden[2], m2);
  EXPECT_EQ(m2->KetmarObject, load);
  const auto* motors = CheckedCast<TAsynMot>(n.KnoopLijst[1]->ElementLijst[4].get());
  EXPECT_EQ(motors->Aantal, 4);
  EXPECT_DOUBLE_EQ(motors->Pmech, 0.1);
  ASSERT_EQ(cb1->Differentiaal.AndereMeetpunten.size(), 2u);
  EXPECT_EQ(cb1->Differentiaal.AndereMeetpunten[0], cb2);
  EXPECT_EQ(cb1->Differentiaal.AndereMeetpunten[1], fuse);
  ASSERT_EQ(cb1->BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(cb1->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, cb2);
  ASSERT_EQ(cb2->ReserveSchakelaars.size(), 1u);
  EXPECT_EQ(cb2->ReserveSchakelaars[0], cb1);
  ASSERT_EQ(cb2->MeeneemSchakelaars.size(), 1u);
  EXPECT_EQ(cb2->MeeneemSchakelaars[0].MeeneemSchakelaar, cb1);
}

// What the whole 9.6 file of the matrix holds beyond the 9.7 to 9.9 files.
void Matrix96HeldBack(const TNetwerk& N) {
  EXPECT_EQ(N.Hyperlinks, TStringList{"http://example.org/net"});
  EXPECT_EQ(N.Variabelen, TStringList{"region = north"});
  ASSERT_EQ(N.KnoopLijst.size(), 5u);
  const auto* motors = CheckedCast<TAsynMot>(N.KnoopLijst[2]->ElementLijst.at(2).get());
  EXPECT_EQ(motors->Naam, "AMG");
  EXPECT_EQ(motors->Aantal, 4);
  EXPECT_DOUBLE_EQ(motors->Pmech, 0.1);  // half the type's 0.2
  ASSERT_EQ(N.TekstLijst.size(), 1u);
  EXPECT_EQ(N.TekstLijst[0]->Tekst, (TStringList{"Feeder 10 kV", "second line"}));
}

// The cross-version network in 9.6: the breaker references by number came back.
void Cross96HeldBack(const TNetwerk& N) {
  ASSERT_EQ(N.SecundairLijst.size(), 6u);
  const auto* cb1 = CheckedCast<TVermogenSchakelaar>(N.SecundairLijst[3].get());
  const auto* cb2 = CheckedCast<TVermogenSchakelaar>(N.SecundairLijst[4].get());
  ASSERT_EQ(cb1->Differentiaal.AndereMeetpunten.size(), 1u);
  EXPECT_EQ(cb1->Differentiaal.AndereMeetpunten[0], N.SecundairLijst[0].get());
  ASSERT_EQ(cb1->BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(cb1->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, cb2);
  ASSERT_EQ(cb1->ReserveSchakelaars.size(), 1u);
  EXPECT_EQ(cb1->ReserveSchakelaars[0], cb2);
}

// Whole 9.6 files: the one of the migration matrix (every section and every
// object kind of 9.6) and the cross-version network, every object drawn and
// every reference by number. Each loads cleanly and converts to K9.12; that
// output reads without repair and is written again byte for byte; its K9.10
// conversion reads back with every object and every value of the first
// read. The reads start the fixed GUID source at the same count, so the
// objects 9.6 gives no GUID get the same ones each time; creation times from
// the clock never go back, so they are left out.
TEST_F(KwOldVersionConvert, Whole96FilesThroughK912AndK910) {
  struct Case {
    const char* fixture;
    size_t warnings;  // the two growth warnings when a growth starts off 1
    void (*heldBack)(const TNetwerk&);
  };
  const Case cases[] = {{"ketmar/matrix/matrix_96.knf", 0, Matrix96HeldBack},
                        {"ketmar/kw/cross_96.knf", 2, Cross96HeldBack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Clock.Count = 0;
    const testing::TReadResult first = ReadWith(ReaderOf(K96), testing::FixtureLines(c.fixture));
    ASSERT_TRUE(first.Errors.empty()) << first.Errors[0];
    EXPECT_EQ(first.Warnings.size(), c.warnings);
    ASSERT_EQ(first.Failed, 0);
    std::string undrawn;
    EXPECT_TRUE(EveryObjectDrawn(*first.Netwerk, undrawn)) << undrawn;
    // The file needs no repair: no check wrote into a note.
    for (const auto& [guid, note] : testing::CollectNotes(*first.Netwerk))
      EXPECT_EQ(note.find("Aanpassing"), std::string::npos) << guid << ": " << note;

    Clock.Count = 0;
    ASSERT_EQ(Convert(FixturePath(c.fixture), "to912.knf", "K9.12"), 0);
    const std::string k912 = FileText(Out("to912.knf"));
    const testing::TReadResult second = ReadWith(ReaderOf(K912), TextLines(k912));
    ASSERT_TRUE(second.Errors.empty()) << second.Errors[0];
    EXPECT_EQ(second.Failed, 0);
    EXPECT_EQ(testing::CollectNotes(*second.Netwerk), testing::CollectNotes(*first.Netwerk));
    EXPECT_EQ(testing::CountObjects(*second.Netwerk), testing::CountObjects(*first.Netwerk));
    const std::string again = Compose912(*second.Netwerk);
    EXPECT_TRUE(again == k912) << FirstDifference(k912, again);
    const std::string firstText = WithoutCreationTimes(Compose912(*first.Netwerk));
    EXPECT_TRUE(WithoutCreationTimes(k912) == firstText) << FirstDifference(firstText, WithoutCreationTimes(k912));

    ASSERT_EQ(Convert(Out("to912.knf"), "to910.knf", "K9.10"), 0);
    const testing::TReadResult back = ReadWith(ReaderOf(K910), TextLines(FileText(Out("to910.knf"))));
    ASSERT_TRUE(back.Errors.empty()) << back.Errors[0];
    EXPECT_EQ(back.Failed, 0);
    EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(*first.Netwerk));
    c.heldBack(*back.Netwerk);
    ExpectSameK912WithoutSelectionGuids(*second.Netwerk, *back.Netwerk);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
