// The Dorv keyword readers of secondary objects (and the drawings beside
// them), through the 8.8 and the 8.9-8.12 entries: one fixture with every
// kind drawn, and small texts for the single rules (tables where the shape
// repeats). Built with the Dorv readers of secondary objects, which wait for
// the Dorv form of the protection checks (cmake/Sources.cmake).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "formats/dorv/read/readers.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::Strings;
using testing::TextLines;
using TStrings = std::vector<std::string>;

// The entry type is taken from one reader with decltype, so both readers must keep the same
// signature. Tag goes on the fixture's first line, which lets one text run through both.
const struct {
  decltype(&loadD8X::ReadNetwerk) Entry;
  const char* Tag;
} kEntries[] = {{loadD88::ReadNetwerk, "D8.8"}, {loadD8X::ReadNetwerk, "D8.12"}};

// A ready "key:value" token to paste into a "#Presentation" record. Its GUID must stay equal to
// the one HostFile writes in [SHEET], or the drawings would name a sheet the text does not define.
constexpr const char* kSheet = "Sheet:{5A000000-0000-4000-8000-000000000001}";

// Stops at the first object of that name, whatever its class: a match of another kind goes to
// CheckedCast and the search does not go on. The pointer is borrowed from N, so the read result
// must outlive it; nullptr means no such name.
template <class T>
const T* SecundairNamed(const TNetwerk& N, std::string_view Naam) {
  for (const auto& s : N.SecundairLijst)
    if (s->Naam == Naam) return CheckedCast<T>(s.get());
  return nullptr;
}

// Compares case and punctuation exactly. An empty list gives false, and an empty Tail matches any
// error.
bool HasErrorEndingIn(const TStringList& Errors, std::string_view Tail) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.ends_with(Tail); });
}

bool HasErrorHolding(const TStringList& Errors, std::string_view Part) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.find(Part) != std::string::npos; });
}

// ---- The fixture ----

TEST(DorvKwReadSecundair, FixtureReadsEverySecondaryKindInBothGroups) {
  for (const auto& e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, testing::WithFirstLine(
                                         testing::FixtureLines("dorv/kw/d812_drawings_secondaries.dnf"), e.Tag));
    // ASSERT leaves the whole test, so errors under the first tag also skip the second entry. The
    // lookups below count on a complete network.
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TNetwerk& n = *r.Netwerk;

    EXPECT_EQ(n.TekstLijst.size() + n.KaderLijst.size() + n.LegendaLijst.size(), 3u);

    ASSERT_EQ(n.SecundairLijst.size(), 5u);
    const auto* mv1 = SecundairNamed<TMeetveld>(n, "MV1");
    // Must be an ASSERT: the lines after it dereference the pointer.
    ASSERT_NE(mv1, nullptr);
    EXPECT_TRUE(mv1->Standaardiseerbaar);
    EXPECT_TRUE(mv1->SpanningMeetTrafo.Aanwezig);
    EXPECT_EQ(mv1->StroomMeetTrafo[2].Functie, "I2");
    EXPECT_EQ(mv1->Metingen, TStringList{"meting 1"});
    ASSERT_EQ(mv1->Metingenbestanden.size(), 2u);
    EXPECT_EQ(mv1->Metingenbestanden[0].FileNaam, "m.csv");
    // The second entry has no file name and is still kept, hence the size of 2 above.
    EXPECT_EQ(mv1->Metingenbestanden[1].FileNaam, "");
    // at(0) throws on an empty list, so a lost presentation fails the test where [0] would be
    // undefined behaviour.
    const auto* mp = CheckedCast<TSecundairPresentatie>(mv1->Presentaties.at(0).get());
    EXPECT_EQ(mp->Afstand, 15);
    EXPECT_TRUE(mp->Overzijde);
    EXPECT_FALSE(mp->Deleted);

    const auto* z1 = SecundairNamed<TSmeltVeiligheid>(n, "Z1");
    ASSERT_NE(z1, nullptr);
    EXPECT_EQ(z1->SmeltveiligheidType->Naam, "Z63");
    EXPECT_EQ(z1->SmeltveiligheidType->Inom, 63);
    EXPECT_EQ(z1->Bijzonderheden, TStringList{"zekering"});
    EXPECT_EQ(z1->Zijde, 1);

    const auto* vs = SecundairNamed<TVermogenSchakelaar>(n, "VS1");
    ASSERT_NE(vs, nullptr);
    EXPECT_EQ(vs->VermogenSchakelaarType->Ikthermisch, 25);
    EXPECT_EQ(vs->Stroom1.Type_->Naam, "CP");
    // Doubles are compared exactly, so the reader has to give the very double the literal 1.2
    // stands for.
    EXPECT_EQ(vs->Stroom1.Type_->Igroot, 1.2);
    EXPECT_EQ(vs->Aard1.Type_->I[1], 10);
    EXPECT_EQ(vs->Spanning.Type_->Naam, "UP");
    EXPECT_EQ(vs->Spanning.Type_->Ugroot, 1.1);

    const auto* ls = SecundairNamed<TLastSchakelaar>(n, "LS1");
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->LastSchakelaarType->Ikthermisch, 16);
    EXPECT_EQ(ls->LastSchakelaarType->Tthermisch, 1);

    // The battery's "#P(I)Control" (8.9 on) names a measure field of a later
    // section: resolved after the last line.
    const TKnooppunt& huis = *n.KnoopLijst.at(2);
    // Node and element are picked by position, so reordering the fixture's nodes, or the elements
    // at this one, breaks these lines.
    const auto* accu = CheckedCast<TAccu>(huis.ElementLijst.at(0).get());
    const TMeetveld* expected = e.Entry == loadD88::
    const auto r = ReadWith(loadD8X::ReadNetwerk, TextLines(DrawingFile(row.Section)));
    row.Expect(*r.Netwerk, r.Errors);
  }
}

// ---- Secondary objects ----

// Nodes N1 (10 kV) and N2, N3 (0.4 kV) drawn on one sheet (without "Sheet"
// when NodeSheet is false), cable C1 from N2 to N3, then Sections.
std::string HostFile(const std::string& Sections, bool NodeSheet = true) {
  // The separating blank is part of the value, so without a sheet the record reads "#Presentation
  // X:200 Y:0" with no blank left over.
  const std::string sheet = NodeSheet ? std::string(kSheet) + " " : "";
  std::string s = "D8.12\r\nNETWORK\r\n[SHEET]\r\n#General GUID:{5A000000-0000-4000-8000-000000000001} Name:S\r\n[]\r\n"
                  "[NODE]\r\n";
  // i is both the last GUID digit and the position, so it must stay a single digit. For i = 2 this
  // gives the GUID ending in 0002, name N2, Unom 0.4 and X 400, the values kN2 and kCable rely on.
  for (int i = 1; i <= 3; ++i)
    s += "#General GUID:{0A000000-0000-4000-8000-00000000000" + std::to_string(i) + "} Name:N" + std::to_string(i) +
         (i == 1 ? " Unom:10" : " Unom:0.4") + "\r\n#Presentation " + sheet + "X:" + std::to_string(i * 200) +
         " Y:0\r\n";
  s += "[]\r\n";
  // The node section is already closed here, so Sections must bring its own headers and "[]".
  // Their order matters: a host has to come before the objects that name it.
  s += Sections;
  return s;
}

// The corners lie on the node positions of HostFile: 400 is N2 (2 * 200) and 600 is N3 (3 * 200).
// Moving the nodes means moving these too.
const std::string kCable =
    "[CABLE]\r\n#General GUID:{2A000000-0000-4000-8000-000000000001} Node1:{0A000000-0000-4000-8000-000000000002} "
    "Node2:{0A000000-0000-4000-8000-000000000003} Name:C1\r\n#CablePart Length:100 CableType:K1\r\n"
    "#Presentation " + std::string(kSheet) + " FirstCorners:'{(400 0) }' SecondCorners:'{(600 0) }'\r\n[]\r\n";

// A secondary record of GUID number G, named Naam, in InObject Host at Side.
std::string Sec(int G, const std::string& Naam, const std::string& Host, int Side, const std::string& More = "") {
  // G must be 1 to 9, since it fills the one open digit of the GUID. More is appended straight
  // after the side number, so it has to begin with a blank. The closing line break lets calls be
  // chained, and lets further records of the same object follow.
  return "#General GUID:{3F000000-0000-4000-8000-00000000000" + std::to_string(G) + "} Name:" + Naam +
         " InObject:" + Host + " Side:" + std::to_string(Side) + More + "\r\n";
}

// Exists in a text only when kCable is among its sections, whereas kN2 is written by HostFile
// itself.
const std::string kC1 = "{2A000000-0000-4000-8000-000000000001}";
const std::string kN2 = "{0A000000-0000-4000-8000-000000000002}";

// The rows show that the record's GUID decides whether a field is shared. Z1 and Z2 with GUID 1 at
// side 1 of C1 clash, and Z2 is dropped with one error; with GUIDs 1 and 2 both stay. Clashes also
// cross kinds: a breaker is refused after a load switch or a fuse of its GUID at N2. Measure
// fields at a node are exempt, so M1 and M2 both stay there, but not at a branch side.
TEST(DorvKwReadSecundair, FieldOccupancyAndHosts) {
  const struct {
    const char* Name;
    std::string Text;
    TStrings Linked;        // the names in SecundairLijst, in order
    size_t ErrorCount;
    std::string ErrorPart;  // a text the one error holds (at its end when it starts with ": ")
  } rows[] = {
      {"FuseSide3OnBranch", HostFile(kCable + "[FUSE]\r\n" + Sec(1, "Z", kC1, 3) + "[]\r\n"), {}, 1, ""},
      {"FuseHostInLaterSection", HostFile("[FUSE]\r\n" + Sec(1, "Z", kC1, 1) + "[]\r\n" + kCable), {}, 1,
       "in-object niet toegekend;"},
      {"TwoFusesOneGuidOneSide",
       HostFile(kCable + "[FUSE]\r\n" + Sec(1, "Z1", kC1, 1) + Sec(1, "Z2", kC1, 1) + "[]\r\n"), {"Z1"}, 1,
       ": reeds beveiliging in veld; "},
      {"TwoFusesTwoGuidsOneSide",
       HostFile(kCable + "[FUSE]\r\n" + Sec(1, "Z1", kC1, 1) + Sec(2, "Z2", kC1, 1) + "[]\r\n"), {"Z1", "Z2"}, 0, ""},
      {"LoadSwitchThenBreaker",
       HostFile("[LOAD SWITCH]\r\n" + Sec(1, "L", kN2, 0) + "[]\r\n[CIRCUIT BREAKER]\r\n" + Sec(1, "V", kN2, 0) +
                "[]\r\n"),
       {"L"}, 1, ": reeds schakelaar in veld; "},
      {"FuseThenBreaker",
       HostFile("[FUSE]\r\n" + Sec(1, "Z", kN2, 0) + "[]\r\n[CIRCUIT BREAKER]\r\n" + Sec(1, "V", kN2, 0) + "[]\r\n"),
       {"Z"}, 1, ": reeds beveiliging in veld; "},
      {"TwoLoadSwitchesTwoGuids",
       HostFile(kCable + "[LOAD SWITCH]\r\n" + Sec(1, "L1", kC1, 1) + Sec(2, "L2", kC1, 1) + "[]\r\n"), {"L1", "L2"}, 0,
       ""},
      {"MeasureFieldsOneGuidAtNode",
       HostFile("[MEASURE FIELD]\r\n" + Sec(1, "M1", kN2, 0) + Sec(1, "M2", kN2, 0) + "[]\r\n"), {"M1", "M2"}, 0, ""},
      {"MeasureFieldsOneGuidAtBranchSide",
       HostFile(kCable + "[MEASURE FIELD]\r\n" + Sec(1, "M1", kC1, 2) + Sec(1, "M2", kC1, 2) + "[]\r\n"), {"M1"}, 1,
       ": reeds meetveld in veld; "},
      {"HostIsSecundair",
       HostFile("[FUSE]\r\n" + Sec(1, "Z", kN2, 0) + "[]\r\n[LOAD SWITCH]\r\n" +
                Sec(2, "L", "{3F000000-0000-4000-8000-000000000001}", 0) + "[]\r\n"),
       {"Z"}, 1, "in foutief objectsoort;"},
      // Without "InObject" the host is not looked up, also where the empty
      // GUID names the sheet the node presentations made.
      {"NoInObjectWithSheetUnderEmptyGuid",
       HostFile("[FUSE]\r\n#General GUID:{3F000000-0000-4000-8000-000000000001} Name:Z\r\n[]\r\n", false), {}, 1,
       "in-object niet toegekend;"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto r = ReadWith(loadD8X::ReadNetwerk, TextLines(row.Text));
    TStrings linked;
    for (const auto& s : r.Netwerk->SecundairLijst) linked.push_back(s->Naam);
    // Compares names and order, so a refused object must be absent from the list and not merely
    // reported.
    EXPECT_EQ(linked, row.Linked);
    // Must be an ASSERT: the messages below index the first error, which exists only once the
    // count is known to be 1. A row with an empty ErrorPart is checked on this count alone.
    ASSERT_EQ(Strings(r.Errors).size(), row.ErrorCount) << ::testing::PrintToString(Strings(r.Errors));
    if (row.ErrorPart.starts_with(": "))
      EXPECT_TRUE(HasErrorEndingIn(r.Errors, row.ErrorPart)) << Strings(r.Errors)[0];
    else if (!row.ErrorPart.empty())
      EXPECT_TRUE(HasErrorHolding(r.Errors, row.ErrorPart)) << Strings(r.Errors)[0];
  }
}

// The sheet's GUID is registered but names no network object, so the cast raises and ends the
// read. Compare the HostIsSecundair row, where a host of the wrong kind costs one error and the
// reading goes on.
TEST(DorvKwReadSecundair, InObjectNamingASheetIsAnInvalidCast) {
  const std::string text =
      HostFile("[FUSE]\r\n" + Sec(1, "Z", "{5A000000-0000-4000-8000-000000000001}", 0) + "[]\r\n");
  EXPECT_THROW(ReadWith(loadD8X::ReadNetwerk, TextLines(text)), EInvalidCast);
}

// One bad number drops the whole load switch, not just the field. With both spellings present
// "IkTherm" is used, so 3 wins over 5; "IkThermal" counts only when the other is missing, and is
// then checked as strictly.
TEST(DorvKwReadSecundair, PresentationAndTypeValues) {
  const struct {
    const char* Name;
    std::string Records;
    bool Kept;
    double Ikthermisch;
    double Tthermisch;
  } rows[] = {
      {"Distance", "#Presentation " + std::string(kSheet) + " Distance:15\r\n", true, 0, 0},
      {"DistanceBad", "#Presentation " + std::string(kSheet) + " Distance:x\r\n", false, 0, 0},
      {"WriterKeys", "#LoadSwitchType IkThermal:5 TThermal:2\r\n", true, 5, 2},
      {"FirstSpellingWins", "#LoadSwitchType IkTherm:3 IkThermal:5\r\n", true, 3, 0},
      {"FallbackBad", "#LoadSwitchType IkThermal:x\r\n", false, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // The row's records stand between the "#General" of L and the closing "[]", so they belong to
    // L.
    const auto r = ReadWith(loadD8X::ReadNetwerk,
                            TextLines(HostFile("[LOAD SWITCH]\r\n" + Sec(1, "L", kN2, 0) + row.Records + "[]\r\n")));
    const auto* ls = SecundairNamed<TLastSchakelaar>(*r.Netwerk, "L");
    if (!row.Kept) {
      EXPECT_EQ(ls, nullptr);
      EXPECT_TRUE(HasErrorEndingIn(r.Errors, "invalid value;"));
      // The object is gone in these rows, so the dereferences below must be skipped.
      continue;
    }
    ASSERT_NE(ls, nullptr) << ::testing::PrintToString(Strings(r.Errors));
    // The type object is there even without a "#LoadSwitchType" record, as in the Distance row,
    // and values not written read as 0.
    EXPECT_EQ(ls->LastSchakelaarType->Ikthermisch, row.Ikthermisch);
    EXPECT_EQ(ls->LastSchakelaarType->Tthermisch, row.Tthermisch);
    // Of the kept rows only Distance writes a "#Presentation", so its 15 is fixed here instead of
    // being a column.
    if (!ls->Presentaties.empty()) {
      EXPECT_EQ(CheckedCast<TSecundairPresentatie>(ls->Presentaties[0].get())->Afstand, 15);
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
