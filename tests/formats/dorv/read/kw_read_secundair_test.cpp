// The Dorv keyword secondary objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Strings;
using TStrings = std::vector<std::string>;
using testing::Read86;
using testing::NodeNamed;
using testing::BranchNamed;
using testing::File86;
using testing::kDrawn;
using testing::ElementNamed;
using testing::Has;
using testing::ReadWith;
using testing::TextLines;

// ---- 8.6 ----

// N1 and N2 of File86, node 250000 (N3), link 1 from N1 to N2 and link 2 from
// N2 to N3, and a load on N2 with sub number 1, all drawn; then Sections.
std::string HostFile86(std::string_view Sections) {
  // The records stand in the order in which references must resolve: the node section precedes the
  // links and the load follows them, because an 8.6 reference to an object of a later section
  // finds nothing. Sections therefore comes last, so that its records can name link 1 as "I1",
  // link 2 as "I2", node 2 as "N2" and the load on node 2 with sub number 1 as "B2.1".
  return File86("[NODE]\r\n#General Number:250000 Name:N3 Unom:0.4\r\n#Presentation SheetNumber:1 X:500 Y:100\r\n"
                "[LINK]\r\n#General Number:1 NodeNumber1:1 NodeNumber2:2 Name:L1\r\n" + kDrawn +
                "#General Number:2 NodeNumber1:2 NodeNumber2:250000 Name:L2\r\n" +
                "#Presentation SheetNumber:1 FirstCorners:'{(300 100) }' SecondCorners:'{(500 100) }'\r\n"
                "[LOAD]\r\n#General Number:2 SubNumber:1 Name:B Pa:1\r\n#Presentation SheetNumber:1 X:300 Y:140\r\n" +
                std::string(Sections));
}

// A secondary record numbered Nr, named Naam, in InObject Host at Side; a
// measure field gets a current measuring transformer.
std::string Sec86(int Nr, std::string_view Naam, std::string_view Host, int Side) {
  // The transformer key is written for each kind, not only for measure fields. The fuse and switch
  // rows that expect no error show that it does not disturb those kinds, so one helper serves all
  // four sections.
  return "#General Number:" + std::to_string(Nr) + " Name:" + std::string(Naam) + " InObject:" + std::string(Host) +
         " Side:" + std::to_string(Side) + " CurrentMeasureTransformer1Present:true\r\n";
}

// The field test on the field lists of the number tables, keyed by the
// node's number and the host: one list per kind of field for the whole read.
TEST(DorvKwRead86Secondaries, FieldListsByNodeNumberAndHost) {
  const std::string fuse = "[FUSE]\r\n";
  const std::string sw = "[LOAD SWITCH]\r\n";
  const std::string cb = "[CIRCUIT BREAKER]\r\n";
  const std::string mf = "[MEASURE FIELD]\r\n";
  // A breaker takes both places of a field: after a load switch it fails on the switch, after a
  // fuse on the protection, and a fuse after a breaker fails on the protection too. A fuse and a
  // load switch take one place each and go together. Link 1 runs from N1 to N2 and link 2 from N2
  // to N3, so side 2 of "I1" and side 1 of "I2" meet at N2 and still are two fields. In
  // "SameNumberInTwoSections" the second fuse sits at the other side, so that nothing but its
  // number can reject it.
  const struct {
    const char* Name;
    std::string Sections;
    TStrings Linked;        // the names in SecundairLijst, in order
    std::string ErrorPart;  // a text the one error holds; empty: no error
  } rows[] = {
      {"FuseAndLoadSwitchAtOneEnd", fuse + Sec86(1, "Z", "I1", 1) + sw + Sec86(1, "S", "I1", 1), {"Z", "S"}, ""},
      {"SecondFuseAtOneEnd", fuse + Sec86(1, "Z1", "I1", 1) + Sec86(2, "Z2", "I1", 1), {"Z1"},
       ": reeds beveiliging in veld; "},
      {"BreakerAtAnEndWithALoadSwitch", sw + Sec86(1, "S", "I1", 1) + cb + Sec86(1, "V", "I1", 1), {"S"},
       ": reeds schakelaar in veld; "},
      {"BreakerAtAnEndWithOnlyAFuse", fuse + Sec86(1, "Z", "I1", 1) + cb + Sec86(1, "V", "I1", 1), {"Z"},
       ": reeds beveiliging in veld; "},
      {"FuseAfterABreaker", cb + Sec86(1, "V", "I1", 1) + fuse + Sec86(1, "Z", "I1", 1), {"V"},
       ": reeds beveiliging in veld; "},
      {"FusesAtBothSides", fuse + Sec86(1, "Z1", "I1", 1) + Sec86(2, "Z2", "I1", 2), {"Z1", "Z2"}, ""},
      // One node, two hosts: two fields.
      {"FusesOfTwoBranchesAtOneNode", fuse + Sec86(1, "Z1", "I1", 2) + Sec86(2, "Z2", "I2", 1), {"Z1", "Z2"}, ""},
      {"SecondMeasureFieldOnAnElement", mf + Sec86(1, "M1", "B2.1", 1) + Sec86(2, "M2", "B2.1", 1), {"M1"},
       ": reeds meetveld in veld; "},
      {"TwoMeasureFieldsOnANode", mf + Sec86(1, "M1", "N2", 0) + Sec86(2, "M2", "N2", 0), {"M1", "M2"}, ""},
      {"FuseAtANodeNumbered250000", fuse + Sec86(1, "Z", "I2", 2), {"Z"}, ""},
      {"LoadSwitchesNumbered150000And150001", sw + Sec86(150000, "S1", "I1", 1) + Sec86(150001, "S2", "I2", 1),
       {"S1", "S2"}, ""},
      {"SameNumberInTwoSections", fuse + Sec86(7, "Z1", "I1", 1) + fuse + Sec86(7, "Z2", "I1", 2), {"Z1"},
       ": double number;"},
      // An unknown reference leaves no host: the check's message.
      {"UnknownInObject", fuse + Sec86(1, "Z", "I9", 1), {}, "in-object niet toegekend;"},
      {"ElementOfAnUnknownSubNumber", mf + Sec86(1, "M", "B2.2", 1), {}, "in-object niet toegekend;"},
  };
  // Each row is a read of its own, so numbers and occupied fields of one row cannot reach the
  // next.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto r = Read86(HostFile86(row.Sections));
    if (row.ErrorPart.empty()) {
      EXPECT_EQ(Strings(r.Errors), TStrings{});
    } else {
      // This has to be an ASSERT: the next line takes the first error, which does not exist when
      // the list is empty.
      ASSERT_EQ(r.Errors.size(), 1u) << ::testing::PrintToString(r.Errors);
      EXPECT_TRUE(Has(r.Errors[0], row.ErrorPart)) << r.Errors[0];
    }
    // The names are compared in list order, which shows both that a rejected object was left out
    // and that the accepted ones kept the order of the file.
    TStrings linked;
    for (const auto& s : r.Netwerk->SecundairLijst) linked.push_back(s->Naam);
    EXPECT_EQ(linked, row.Linked);
  }
}

// The number, the host by short reference, the presentation by sheet number
// beside its host's with an empty font in Arial; numbers outside a kind's
// table end the load once the object passes its check.
TEST(DorvKwRead86Secondaries, NumbersHostsAndPresentations) {
  // 99999 is the last number a measure field can have here: 100000 ends the load in the loop
  // below. The fuse has a bare "#Presentation" without a sheet number, to show that such a
  // presentation does not cost the object its place in the list.
  const auto r = Read86(HostFile86("[MEASURE FIELD]\r\n#General Number:99999 Name:M InObject:B2.1 Side:1 "
                                   "CurrentMeasureTransformer1Present:true\r\n"
                                   "#Presentation SheetNumber:1 Distance:20 Font:''\r\n"
                                   "[FUSE]\r\n#General Number:3 Name:Z InObject:I2 Side:2\r\n#Presentation\r\n"));
  ASSERT_EQ(Strings(r.Errors), TStrings{});
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.SecundairLijst.size(), 2u);
  const auto& m = *CheckedCast<TMeetveld>(n.SecundairLijst[0].get());
  EXPECT_EQ(m.Nr, 99999);
  // "B2.1" is split into node number 2 and sub number 1, which is the load B that HostFile86 puts
  // on N2.
  EXPECT_EQ(m.KetmarObject, ElementNamed<TBelasting>(NodeNamed(n, "N2"), "B"));
  const auto& p = *m.Presentaties.at(0);
  EXPECT_EQ(p.Sheet, n.SheetLijst.at(0).get());
  EXPECT_EQ(p.Lettertype, "Arial");
  EXPECT_FALSE(p.Deleted);
  const auto& z = *CheckedCast<TSmeltVeiligheid>(n.SecundairLijst[1].get());
  EXPECT_EQ(z.Nr, 3);
  EXPECT_EQ(z.KetmarObject, &BranchNamed<TLink>(n, "L2"));
  EXPECT_TRUE(z.Presentaties.at(0)->Deleted && z.Presentaties.at(0)->Unplaced);  // no sheet: kept, marked

  // Each body is complete apart from its number, the measure field with its transformer included,
  // because an object that fails its check gives a message and no exception. The limits differ by
  // kind: a load switch is accepted at 150000 and 150001 in the test above and fails at 200000,
  // while a fuse already fails at 150000 and a breaker at 100000. The last body has no "Number" at
  // all.
  for (const char* body : {"[FUSE]\r\n#General Number:150000 Name:Z InObject:I1 Side:1\r\n",
                           "[CIRCUIT BREAKER]\r\n#General Number:100000 Name:V InObject:I1 Side:1\r\n",
                           "[MEASURE FIELD]\r\n#General Number:100000 Name:M InObject:N1 Side:0 "
                           "CurrentMeasureTransformer1Present:true\r\n",
                           "[LOAD SWITCH]\r\n#General Number:200000 Name:S InObject:I1 Side:1\r\n",
                           "[LOAD SWITCH]\r\n#General Name:S InObject:I1 Side:1\r\n"}) {
    SCOPED_TRACE(body);
    EXPECT_THROW(Read86(HostFile86(body)), ERangeError);
  }
}

// ---- 8.8 to 8.12 ----

const struct {
  // The reader and the tag are separate fields because one reader serves several file versions:
  // the one for D89 is given a file tagged "D8.12" here.
  TReaderEntry Entry;
  const char* Tag;
  bool ReadsBatteryControl;  // "#P(I)Control" of [BATTERY] (8.9 on)
} kEntries[] = {{ReaderOf(D87), "D8.7", false},
                {ReaderOf(D88), "D8.8", false},
                {ReaderOf(D89), "D8.12", true}};

// The GUID must stay equal to that of the sheet in HostFile, or the presentations in these tests
// are no longer on the sheet where the nodes are drawn. Being a plain character pointer, it has to
// be made a std::string before text can be added to it with a plus.
constexpr const char* kSheet = "Sheet:{5A000000-0000-4000-8000-000000000001}";

// Gives the first object with this name, or null when there is none, which is how the tests see
// that an object was rejected. The name alone selects, so T must be the class of the object that
// bears it. The object stays owned by the network and is gone once the read result is.
template <class T>
const T* SecundairNamed(const TNetwerk& N, std::string_view Naam) {
  for (const auto& s : N.SecundairLijst)
    if (s->Naam == Naam) return CheckedCast<T>(s.get());
  return nullptr;
}

// Keeps the order of the list, so comparing the result also checks the order in which the objects
// were linked.
TStrings LinkedNames(const TNetwerk& N) {
  TStrings names;
  for (const auto& s : N.SecundairLijst) names.push_back(s->Naam);
  return names;
}

// Compares only the end, since a message starts with the kind, name and GUID of its object. A
// trailing space belongs to the tail: the messages about an occupied field end in "; " and those
// about an invalid value in ";".
bool HasErrorEndingIn(const TStringList& Errors, std::string_view Tail) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.ends_with(Tail); });
}

// For texts that can have more behind them in the message, where a comparison of the end would be
// too strict.
bool HasErrorHolding(const TStringList& Errors, std::string_view Part) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.find(Part) != std::string::npos; });
}

// One fixture is read by three entries, with its first line replaced by the tag that fits the
// reader. The expected values are the same for each entry, except for the battery control at the
// end.
TEST(DorvKwReadSecundair, FixtureReadsEverySecondaryKindInEveryGroup) {
  for (const auto& e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r =
        ReadWith(e.Entry, testing::WithFirstLine(testing::FixtureLines("dorv/kw/d812_secondaries.dnf"), e.Tag));
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TNetwerk& n = *r.Netwerk;

    EXPECT_EQ(LinkedNames(n), (TStrings{"MV1", "MV2", "Z1", "VS1", "LS1"}));
    // The count is asserted before the first presentation is used, which would not exist in an
    // empty list.
    for (const auto& s : n.SecundairLijst) {
      ASSERT_EQ(s->Presentaties.size(), 1u) << s->Naam;
      EXPECT_FALSE(s->Presentaties[0]->Deleted) << s->Naam;  // every one drawn beside its host
    }

    const auto* mv1 = SecundairNamed<TMeetveld>(n, "MV1");
    // Hosts are compared by address: the secondary object must point to the very node in the list,
    // not to an equal one.
    EXPECT_EQ(mv1->KetmarObject, n.KnoopLijst.at(1).get());
    EXPECT_TRUE(mv1->Standaardiseerbaar);
    EXPECT_TRUE(mv1->SpanningMeetTrafo.Aanwezig);
    EXPECT_EQ(mv1->SpanningMeetTrafo.Functie, "U");
    EXPECT_TRUE(mv1->StroomMeetTrafo[2].Aanwezig);
    EXPECT_EQ(mv1->StroomMeetTrafo[2].Functie, "I2");
    EXPECT_EQ(mv1->Metingen, TStringList{"meting 1"});
    ASSERT_EQ(mv1->Metingenbestanden.size(), 2u);
    EXPECT_EQ(mv1->Metingenbestanden[0].FileNaam, "m.csv");
    EXPECT_EQ(mv1->Metingenbestanden[0].Kolom, "P");
    // A measurements file with an empty name keeps its place in the list.
    EXPECT_EQ(mv1->Metingenbestanden[1].FileNaam, "");
    const auto* mp = CheckedCast<TSecundairPresentatie>(mv1->Presentaties[0].get());
    // Corners of branches go to a grid of 20, where 109 becomes 100 and 110 becomes 120. By that
    // rule 15 would become 20, so this value tells a distance as written from a snapped one.
    EXPECT_EQ(mp->Afstand, 15);  // not snapped to the grid
    EXPECT_TRUE(mp->Overzijde);
    // Besides its host, a presentation points to the presentation of that host on the same sheet,
    // beside which it is drawn.
    EXPECT_EQ(mp->KetmarObjectPresentatie, n.KnoopLijst.at(1)->Presentaties.at(0).get());

    const auto* z1 = SecundairNamed<TSmeltVeiligheid>(n, "Z1");
    EXPECT_EQ(z1->Zijde, 1);
    EXPECT_EQ(z1->SmeltveiligheidType->Naam, "Z63");
    EXPECT_EQ(z1->SmeltveiligheidType->Inom, 63);
    EXPECT_EQ(z1->SmeltveiligheidType->I[2], 600);
    EXPECT_EQ(z1->SmeltveiligheidType->t[2], 0.1);
    EXPECT_EQ(z1->Bijzonderheden, TStringList{"zekering"});
    EXPECT_EQ(z1->Notitie, "notitie");
    EXPECT_EQ(z1->Presentaties[0]->Kleur, 255);

    const auto* vs = SecundairNamed<TVermogenSchakelaar>(n, "VS1");
    EXPECT_EQ(vs->VermogenSchakelaarType->Naam, "VS");
    EXPECT_EQ(vs->VermogenSchakelaarType->Ikthermisch, 25);
    EXPECT_EQ(vs->VermogenSchakelaarType->Tthermisch, 1);
    // The breaker holds separate current, earth and voltage protections, each with its own type.
    // Different values in each show that a record fills its own protection and not a neighbouring
    // one.
    EXPECT_TRUE(vs->Stroom1.Aanwezig);
    EXPECT_EQ(vs->Stroom1.Type_->Naam, "CP");
    EXPECT_EQ(vs->Stroom1.Type_->Igroot, 1.2);
    EXPECT_TRUE(vs->Aard1.Aanwezig);
    EXPECT_EQ(vs->Aard1.Type_->I[1], 10);
    EXPECT_TRUE(vs->Spanning.Aanwezig);
    EXPECT_EQ(vs->Spanning.Type_->Naam, "UP");
    EXPECT_EQ(vs->Spanning.Type_->Ugroot, 0.44);

    const auto* ls = SecundairNamed<TLastSchakelaar>(n, "LS1");
    EXPECT_EQ(ls->LastSchakelaarType->Naam, "LS");
    EXPECT_EQ(ls->LastSchakelaarType->Ikthermisch, 16);
    EXPECT_EQ(ls->LastSchakelaarType->Tthermisch, 1);

    // The battery's "#P(I)Control" names a measure field of a later section:
    // resolved after the last line.
    const auto* accu = CheckedCast<TAccu>(n.KnoopLijst.at(2)->ElementLijst.at(0).get());
    // With the readers for 8.7 and 8.8 the control record is not read and the slot stays null.
    // From 8.9 on it must hold the address of MV2 itself.
    EXPECT_EQ(accu->Inverter.PIregeling.Meetvelden[1],
              e.ReadsBatteryControl ? SecundairNamed<TMeetveld>(n, "MV2") : nullptr);
  }
}

// Nodes N1 (10 kV) and N2, N3 (0.4 kV) drawn on one sheet (without "Sheet"
// when NodeSheet is false), then Sections.
std::string HostFile(const std::string& Sections, bool NodeSheet = true, std::string_view Tag = "D8.12") {
  // The space after the GUID is part of the text, so that leaving the sheet out still gives a
  // well-formed record such as "#Presentation X:200 Y:0".
  const std::string sheet = NodeSheet ? std::string(kSheet) + " " : "";
  std::string s = std::string(Tag) +
                  "\r\nNETWORK\r\n[SHEET]\r\n#General GUID:{5A000000-0000-4000-8000-000000000001} Name:S\r\n[]\r\n"
                  "[NODE]\r\n";
  // The counter fills the last digit of the GUID, so the loop can make at most nine nodes. For i =
  // 2 it gives GUID ...0002, name N2, 0.4 kV and X 400. The nodes thus stand at X 200, 400 and
  // 600, and the corners of kCable, (400 0) and (600 0), start at N2 and N3; moving the nodes
  // means moving those corners too.
  for (int i = 1; i <= 3; ++i)
    s += "#General GUID:{0A000000-0000-4000-8000-00000000000" + std::to_string(i) + "} Name:N" + std::to_string(i) +
         (i == 1 ? " Unom:10" : " Unom:0.4") + "\r\n#Presentation " + sheet + "X:" + std::to_string(i * 200) +
         " Y:0\r\n";
  // Closes the node section, so Sections must open with a section header of its own.
  s += "[]\r\n";
  s += Sections;
  return s;
}

// Cable C1 from N2 to N3.
const std::string kCable =
    "[CABLE]\r\n#General GUID:{2A000000-0000-4000-8000-000000000001} Node1:{0A000000-0000-4000-8000-000000000002} "
    "Node2:{0A000000-0000-4000-8000-000000000003} Name:C1\r\n#CablePart Length:100 CableType:K1\r\n"
    "#Presentation " +
    std::string(kSheet) + " FirstCorners:'{(400 0) }' SecondCorners:'{(600 0) }'\r\n[]\r\n";

// A secondary record of GUID number G, named Naam, in InObject Host at Side.
// A measure field gets a current measuring transformer.
std::string Sec(int G, const std::string& Naam, const std::string& Host, int Side, const std::string& More = "") {
  // G is the last digit of the GUID and must be a single digit. Records with the same G share one
  // GUID on purpose: the field test gives other results for one GUID than for two.
  return "#General GUID:{3F000000-0000-4000-8000-00000000000" + std::to_string(G) + "} Name:" + Naam +
         " InObject:" + Host + " Side:" + std::to_string(Side) + " CurrentMeasureTransformer1Present:true" + More +
         "\r\n";
}

// Must match the GUID in kCable; a row that uses it as a host needs kCable in front, as
// "FuseHostInLaterSection" shows by putting it behind.
const std::string kC1 = "{2A000000-0000-4000-8000-000000000001}";
// The GUID that the loop in HostFile gives its second node, present in each file it makes.
const std::string kN2 = "{0A000000-0000-4000-8000-000000000002}";

// Unlike in 8.6, the GUID of the secondary object counts: two fuses at one cable side are both
// linked when their GUIDs differ, and the second is rejected when they are equal. The same GUID at
// both sides is accepted, and so are two measure fields with one GUID on a node, but not on a
// branch side. Kinds are weighed as in 8.6, a breaker clashing with a fuse as well as with a load
// switch.
TEST(DorvKwReadSecundair, FieldOccupancyAndHosts) {
  const struct {
    const char* Name;
    std::string Sections;
    TStrings Linked;        // the names in SecundairLijst, in order
    size_t ErrorCount;
    std::string ErrorPart;  // a text the one error holds (its end when it starts with ": ")
  } rows[] = {
      {"FuseSide3OnBranch", kCable + "[FUSE]\r\n" + Sec(1, "Z", kC1, 3) + "[]\r\n", {}, 1, "Zijde te groot: 3"},
      {"FuseHostInLaterSection", "[FUSE]\r\n" + Sec(1, "Z", kC1, 1) + "[]\r\n" + kCable, {}, 1,
       "in-object niet toegekend;"},
      {"FuseAtNode", "[FUSE]\r\n" + Sec(1, "Z", kN2, 0) + "[]\r\n", {}, 1, "in foutief objectsoort;"},
      {"TwoFusesOneGuidOneSide", kCable + "[FUSE]\r\n" + Sec(1, "Z1", kC1, 1) + Sec(1, "Z2", kC1, 1) + "[]\r\n",
       {"Z1"}, 1, ": reeds beveiliging in veld; "},
      {"TwoFusesTwoGuidsOneSide", kCable + "[FUSE]\r\n" + Sec(1, "Z1", kC1, 1) + Sec(2, "Z2", kC1, 1) + "[]\r\n",
       {"Z1", "Z2"}, 0, ""},
      // The key is the node's: the far side of the cable is another node.
      {"OneGuidBothSides", kCable + "[FUSE]\r\n" + Sec(1, "Z1", kC1, 1) + Sec(1, "Z2", kC1, 2) + "[]\r\n",
       {"Z1", "Z2"}, 0, ""},
      {"LoadSwitchThenBreaker",
       kCable + "[LOAD SWITCH]\r\n" + Sec(1, "L", kC1, 1) + "[]\r\n[CIRCUIT BREAKER]\r\n" + Sec(1, "V", kC1, 1) +
           "[]\r\n",
       {"L"}, 1, ": reeds schakelaar in veld; "},
      {"FuseThenBreaker",
       kCable + "[FUSE]\r\n" + Sec(1, "Z", kC1, 1) + "[]\r\n[CIRCUIT BREAKER]\r\n" + Sec(1, "V", kC1, 1) + "[]\r\n",
       {"Z"}, 1, ": reeds beveiliging in veld; "},
      {"BreakerThenLoadSwitchInALaterSection",
       kCable + "[CIRCUIT BREAKER]\r\n" + Sec(1, "V", kC1, 1) + "[]\r\n[LOAD SWITCH]\r\n" + Sec(1, "L", kC1, 1) +
           "[]\r\n",
       {"V"}, 1, ": reeds schakelaar in veld; "},
      {"TwoLoadSwitchesTwoGuids", kCable + "[LOAD SWITCH]\r\n" + Sec(1, "L1", kC1, 1) + Sec(2, "L2", kC1, 1) + "[]\r\n",
       {"L1", "L2"}, 0, ""},
      {"MeasureFieldsOneGuidAtNode", "[MEASURE FIELD]\r\n" + Sec(1, "M1", kN2, 0) + Sec(1, "M2", kN2, 0) + "[]\r\n",
       {"M1", "M2"}, 0, ""},
      {"MeasureFieldsOneGuidAtBranchSide",
       kCable + "[MEASURE FIELD]\r\n" + Sec(1, "M1", kC1, 2) + Sec(1, "M2", kC1, 2) + "[]\r\n", {"M1"}, 1,
       ": reeds meetveld in veld; "},
      // A host that is itself a secondary object stays the host; the check
      // rejects it for its kind.
      {"HostIsSecundair",
       kCable + "[FUSE]\r\n" + Sec(1, "Z", kC1, 1) + "[]\r\n[LOAD SWITCH]\r\n" +
           Sec(2, "L", "{3F000000-0000-4000-8000-000000000001}", 1) + "[]\r\n",
       {"Z"}, 1, "in foutief objectsoort;"},
      {"SideOutOfShortInt", kCable + "[FUSE]\r\n" + Sec(1, "Z", kC1, 300) + "[]\r\n", {}, 1, ": invalid value;"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    for (const char* tag : {"D8.7", "D8.8", "D8.12"}) {
      SCOPED_TRACE(tag);
      // The tag written in the file and the reader must belong together. A tag other than "D8.7"
      // and "D8.8" falls to the reader for D89, so a new older version needs a branch of its own
      // here.
      const auto entry = std::string_view(tag) == "D8.7"   ? ReaderOf(D87)
                         : std::string_view(tag) == "D8.8" ? ReaderOf(D88)
                                                           : ReaderOf(D89);
      const auto r = ReadWith(entry, TextLines(HostFile(row.Sections, true, tag)));
      // Stands before the ASSERT on the errors, so that a wrong list is reported even when the
      // error count ends the test.
      EXPECT_EQ(LinkedNames(*r.Netwerk), row.Linked);
      ASSERT_EQ(Strings(r.Errors).size(), row.ErrorCount) << ::testing::PrintToString(Strings(r.Errors));
      // Failed is a flag of 0 or 1 and not a count of errors, hence the comparison with a truth
      // value.
      EXPECT_EQ(r.Failed, row.ErrorCount != 0);
      // A part that starts with ": " is the whole tail of the message and is compared strictly.
      // Another text may stand anywhere in it, and an empty one leaves the check to the error
      // count of 0.
      if (row.ErrorPart.starts_with(": ")) {
        EXPECT_TRUE(HasErrorEndingIn(r.Errors, row.ErrorPart)) << Strings(r.Errors)[0];
      } else if (!row.ErrorPart.empty()) {
        EXPECT_TRUE(HasErrorHolding(r.Errors, row.ErrorPart)) << Strings(r.Errors)[0];
      }
    }
  }
}

// Without "InObject" the host is not looked up, also where the empty GUID
// names the sheet that node presentations without "Sheet" made: the check
// rejects the fuse, and the read goes on.
TEST(DorvKwReadSecundair, MissingInObjectIsNoHostEvenWhenTheEmptyGuidNamesASheet) {
  // The false leaves "Sheet" out of the node presentations, which makes a sheet with the empty
  // GUID. Were the missing host looked up by that GUID, the sheet would be found and the read
  // would end in EInvalidCast, as in the next test, instead of giving this one message.
  const auto r = ReadWith(
      ReaderOf(D89),
      TextLines(HostFile("[FUSE]\r\n#General GUID:{3F000000-0000-4000-8000-000000000001} Name:Z\r\n[]\r\n", false)));
  EXPECT_TRUE(r.Netwerk->SecundairLijst.empty());
  ASSERT_EQ(Strings(r.Errors).size(), 1u);
  EXPECT_TRUE(HasErrorHolding(r.Errors, "in-object niet toegekend;"));
}

TEST(DorvKwReadSecundair, InObjectNamingASheetIsAnInvalidCast) {
  // The GUID is that of the sheet in HostFile, an object that exists but can be no host. An
  // unknown GUID or a secondary object as host gives a message and the read goes on; a sheet ends
  // the read.
  const std::string text = HostFile("[FUSE]\r\n" + Sec(1, "Z", "{5A000000-0000-4000-8000-000000000001}", 0) + "[]\r\n");
  EXPECT_THROW(ReadWith(ReaderOf(D89), TextLines(text)), EInvalidCast);
}

TEST(DorvKwReadSecundair, MeasurementsFilesInFileOrder) {
  // Three records, one bare, one with only a name and one with only a column, must give three
  // entries. A record is not merged with the one before it and not skipped for being empty.
  const auto r = ReadWith(ReaderOf(D89),
                          TextLines(HostFile("[MEASURE FIELD]\r\n" + Sec(1, "M", kN2, 0) +
                                             "#MeasurementsFile\r\n#MeasurementsFile FileName:b.csv\r\n"
                                             "#MeasurementsFile Column:Q\r\n#Measurement Text: 'a:b' \r\n[]\r\n")));
  const auto* m = SecundairNamed<TMeetveld>(*r.Netwerk, "M");
  ASSERT_NE(m, nullptr) << ::testing::PrintToString(Strings(r.Errors));
  ASSERT_EQ(m->Metingenbestanden.size(), 3u);
  // The six fields are laid out in one list, name before column for each entry, so that one
  // comparison also shows a value that landed in the wrong entry.
  EXPECT_EQ((TStrings{m->Metingenbestanden[0].FileNaam, m->Metingenbestanden[0].Kolom,
                      m->Metingenbestanden[1].FileNaam, m->Metingenbestanden[1].Kolom,
                      m->Metingenbestanden[2].FileNaam, m->Metingenbestanden[2].Kolom}),
            (TStrings{"", "", "b.csv", "", "", "Q"}));
  EXPECT_EQ(m->Metingen, TStringList{"'a:b'"});  // after the first ':', trimmed, quotes kept
}

// The load switch's thermal values under "IkTherm"/"Ttherm", and under the
// writers' "IkThermal"/"TThermal" where the first are missing; the
// presentation's distance as written.
TEST(DorvKwReadSecundair, PresentationAndLoadSwitchTypeValues) {
  // The second spelling is looked at for each value apart, and only when the first is missing.
  // "IkTherm:3 IkThermal:5" gives 3, and 0 for the time, which has neither key. With "Ttherm:1
  // TThermal:x" the x is not read and the switch is kept, while "IkThermal:x" alone is read and
  // rejected.
  const struct {
    const char* Name;
    std::string Records;
    bool Kept;
    double Ikthermisch;
    double Tthermisch;
  } rows[] = {
      {"Distance", "#Presentation " + std::string(kSheet) + " Distance:15\r\n", true, 0, 0},
      {"DistanceBad", "#Presentation " + std::string(kSheet) + " Distance:x\r\n", false, 0, 0},
      {"FirstSpelling", "#LoadSwitchType IkTherm:3 Ttherm:4\r\n", true, 3, 4},
      {"WriterKeys", "#LoadSwitchType IkThermal:5 TThermal:2\r\n", true, 5, 2},
      {"FirstSpellingWins", "#LoadSwitchType IkTherm:3 IkThermal:5\r\n", true, 3, 0},
      {"FallbackBad", "#LoadSwitchType IkThermal:x\r\n", false, 0, 0},
      {"FallbackIgnoredBesideTheFirst", "#LoadSwitchType Ttherm:1 TThermal:x\r\n", true, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto r = ReadWith(ReaderOf(D89), TextLines(HostFile(kCable + "[LOAD SWITCH]\r\n" +
                                                                     Sec(1, "L", kC1, 1) + row.Records + "[]\r\n")));
    const auto* ls = SecundairNamed<TLastSchakelaar>(*r.Netwerk, "L");
    // One malformed value costs the whole object, not just the field: the switch is missing from
    // the list and the single error tells why. The loop goes on here because there is no object
    // left to inspect.
    if (!row.Kept) {
      EXPECT_EQ(ls, nullptr);
      ASSERT_EQ(Strings(r.Errors).size(), 1u);
      EXPECT_TRUE(HasErrorEndingIn(r.Errors, ": invalid value;"));
      continue;
    }
    ASSERT_NE(ls, nullptr) << ::testing::PrintToString(Strings(r.Errors));
    EXPECT_EQ(ls->LastSchakelaarType->Ikthermisch, row.Ikthermisch);
    EXPECT_EQ(ls->LastSchakelaarType->Tthermisch, row.Tthermisch);
    // The rows with a type record have no presentation, so the distance is checked for the
    // "Distance" row alone.
    if (!ls->Presentaties.empty()) {
      EXPECT_EQ(CheckedCast<TSecundairPresentatie>(ls->Presentaties[0].get())->Afstand, 15);
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
