// The element sections of the keyword readers: the shared element record
// (common keys, presentations, restrictions, icons, notes), each kind's own
// keys and records, the reference rules, the parked references and the finish
// step (rejection messages, repairs of the checks, linking into the node);
// for 9.6 the node by "Number", the sub-number test, references by number and
// role line, and the motor group.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "check/check.h"
#include "entry/loadutils.h"
#include "entry/versions.h"
#include "formats/ketmar/read/kwheaders.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/versions.h"
#include "kw_v9_6.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "model/soort.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::NewNetwerk;
using testing::ReadWith;
using testing::TextLines;
using testing::TNetwerkPtr;
using TSectionReader = void (*)(TKwReader&);

// ---- 9.6 ----

namespace v9_6 {

using namespace testing::v9_6;

const TKnooppunt& Node(const testing::TReadResult& R, size_t I) { return *R.Netwerk->KnoopLijst.at(I); }

// Each row is read as a 9.6 body of its own; the test compares the whole message list and the
// number of elements left at the first node. Two elements clash when node, kind and sub-number are
// all equal: of the three generators g1 and g2 share sub-number 1, so g2 is refused and g1 and g3
// stay. An unassigned node and an unreadable value end in the same way, with one message and the
// element dropped.
TEST(Kw96Elements, NodeSubNumberAndTheFinishTests) {
  struct Case {
    std::string body;
    std::vector<std::string> errors;
    // Counts what was linked into the node after the refused elements were dropped, not the
    // records in the body.
    size_t elementsAtNode1;
  };
  const Case cases[] = {
      {"[SYNCHRONOUS GENERATOR]\n#General Number:1 SubNumber:1 Name:g1\n#General Number:1 SubNumber:1 Name:g2\n"
       "#General Number:1 SubNumber:2 Name:g3\n",
       {"g2: double number;"},
       2},
      // A motor and a motor group share their kind; the later one is refused.
      {"[ASYNCHRONOUS MOTOR]\n#General Number:1 SubNumber:4 Name:m\n[]\n"
       "[ASYNCHRONOUS MOTORGROUP]\n#General Number:1 SubNumber:4 Name:grp\n",
       {"grp: double number;"},
       1},
      {"[ASYNCHRONOUS MOTORGROUP]\n#General Number:1 SubNumber:4 Name:grp\n[]\n"
       "[ASYNCHRONOUS MOTOR]\n#General Number:1 SubNumber:4 Name:m\n",
       {"m: double number;"},
       1},
      // A load and a transformer load do not.
      {"[LOAD]\n#General Number:1 SubNumber:1 Name:l\n[]\n[TRANSFORMERLOAD]\n#General Number:1 SubNumber:1 Name:t\n",
       {},
       2},
      // A second source is refused by the voltage-controller check first.
      {"[SOURCE]\n#General Number:1 Name:s1\n#Presentation SheetNumber:1 X:0 Y:20\n#General Number:1 Name:s2\n",
       {"s2: reeds spanningsregelende element(en) aan knooppunt; "},
       1},
      {"[SHUNTCOIL]\n#General Number:9 Name:c\n", {"c: knooppunt niet toegekend; "}, 0},
      {"[LOAD]\n#General Number:1 Name:l EarthingNodeNumber:x\n", {"l: invalid value;"}, 0},
      {"[SHUNTCAPACITOR]\n#General Number:1 Name:c\n#Presentation SheetNumber:x\n", {"c: invalid value;"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A fresh network for each body; otherwise sub-number 1 of one row could clash with sub-number
    // 1 of another.
    auto r = Read96(c.body);
    ExpectErrors(r, c.errors);
    // Checked beside the messages because a message alone does not prove that the element was kept
    // out of the node.
    EXPECT_EQ(Node(r, 0).ElementLijst.size(), c.elementsAtNode1);
  }
}

// A 9.6 motor group is read into an ordinary TAsynMot. Its mechanical power is the type's Pmnom
// times the load rate in percent, for one motor: "idle" gets 200 * 50 / 100 = 100, and "full",
// with three motors and no rate, gets 200 * 100 / 100 = 200 and not 600.
TEST(Kw96Elements, MotorGroupCountAndPower) {
  auto r = Read96(
      "[ASYNCHRONOUS MOTORGROUP]\n"
      "#General Number:1 SubNumber:1 Name:idle NumberInOperation:0 LoadrateRef:50\n"
      "#AsynchronousMotorType Pmnom:200 Pnom:999\n"
      "#General Number:1 SubNumber:2 Name:full NumberInOperation:3\n#AsynchronousMotorType Pmnom:200\n"
      "#HarmonicsType h2:5\n");
  ExpectErrors(r, {});
  const auto& idle = *CheckedCast<TAsynMot>(Node(r, 0).ElementLijst.at(0).get());
  // No motor in operation cannot be held as a count of 0: the group becomes one motor with its
  // switch open, so the count stays 1 and Closed is false.
  EXPECT_EQ(idle.Aantal, 1);
  EXPECT_FALSE(idle.Closed);
  // In a group the type's power comes from "Pmnom"; the "Pnom:999" beside it has no effect.
  EXPECT_DOUBLE_EQ(idle.AsynMotType->Pmnom, 200);
  // 200 * 50 / 100, worked out although the group is switched off.
  EXPECT_DOUBLE_EQ(idle.Pmech, 100);
  const auto& full = *CheckedCast<TAsynMot>(Node(r, 0).ElementLijst.at(1).get());
  // With motors in operation the number is taken over as it is and the switch is closed.
  EXPECT_EQ(full.Aantal, 3);
  EXPECT_TRUE(full.Closed);
  EXPECT_DOUBLE_EQ(full.Pmech, 200);  // the rate resets to 100 for each group
  EXPECT_DOUBLE_EQ(full.HarmonischenType->Percentages[2], 0);  // no harmonics record in a group
}

// References by number read at once and role lines resolved after the last
// line; the 9.6 forms of the keys.
TEST(Kw96Elements, ReferencesByNumber) {
  // The order of the sections matters here. The load growth stands before the load that names it
  // and can be looked up at once, while the measure fields 7 and 8 come last, so the elements that
  // name them can get their pointers only after the whole body has been read.
  auto r = Read96(
      "[LOADGROWTH]\n#General Number:3 Name:G Growth1:10\n[]\n"
      "[LOAD]\n#General Number:1 SubNumber:1 Name:l LoadGrowthNumber:3 EarthingNodeNumber:2\n"
      "#P(I)Control MeasureField2:7\n"
      "#General Number:1 SubNumber:2 Name:l2\n#P(I)Control MeasureFieldNumber:7 MeasureField1:8\n[]\n"
      "[WINDTURBINE]\n#General Number:1 Name:w1 WindSpeedOrPref:2 NumberOf:5\n"
      "#General Number:1 SubNumber:1 Name:w2 WindSpeedOrPref:w\n#P(I)Control MeasureField1:7\n[]\n"
      "[BATTERY]\n#General Number:1 Name:b\n#Inverter Snom:1 Unom:5\n#PControl Sort:3 MeasureFieldNumber:7\n[]\n"
      "[SYNCHRONOUS GENERATOR]\n#General Number:1 Name:g ControlNodeNumber:2 EarthingNodeNumber:0\n[]\n"
      "[TRANSFORMERLOAD]\n#General Number:2 Name:t LoadBehaviourNumber:-3 GenerationGrowth:3 "
      "GenerationProfileNumber:-1 PVProfileNumber:-2\n[]\n"
      "[MEASURE FIELD]\n#General Number:7 InObject:N1 Side:0 VoltageMeasureTransformerPresent:True\n"
      "#General Number:8 InObject:N2 Side:0 VoltageMeasureTransformerPresent:True\n");
  ExpectErrors(r, {});
  const auto& elements = Node(r, 0).ElementLijst;
  // Two loads, two wind turbines, the battery and the generator, in file order; the transformer
  // load goes to the second node. This must stop the test on failure because the list is indexed
  // up to 5 below.
  ASSERT_EQ(elements.size(), 6u);
  // Measure field 7 is the first one in the body. Field 8 exists as well, so a reference that
  // wrongly picked it up would show as a different pointer and not as null.
  const TMeetveld* m7 = &SecundairAt<TMeetveld>(r, 0);
  const auto& load = *CheckedCast<TBelasting>(elements[0].get());
  // The growth read from the body is the last entry of the list, so back() finds it without
  // relying on what stands before it.
  EXPECT_EQ(load.Groei, r.Netwerk->GroeiLijst.back().get());
  EXPECT_EQ(load.AardingsKnooppunt, &Node(r, 1));
  // "MeasureField2:7" fills slot 2 alone. The slots are numbered 1 to 3 like the keys, and the two
  // that were not named must stay null.
  EXPECT_EQ(load.PIregeling.Meetvelden[1], nullptr);
  EXPECT_EQ(load.PIregeling.Meetvelden[2], m7);
  EXPECT_EQ(load.PIregeling.Meetvelden[3], nullptr);
  // A load names its first measure field "MeasureFieldNumber".
  EXPECT_EQ(CheckedCast<TBelasting>(elements[1].get())->PIregeling.Meetvelden[1], m7);
  const auto& w1 = *CheckedCast<TWindturbine>(elements[2].get());
  // Compared as a number because 2 is neither wtoV (0) nor wtoP (1); the value is stored without a
  // range test.
  EXPECT_EQ(static_cast<int>(w1.Opgave), 2);  // kept as read
  EXPECT_EQ(w1.Aantal, 1);                    // 9.6 has no count
  const auto& w2 = *CheckedCast<TWindturbine>(elements[3].get());
  // The key holds "w", which is no integer. That is no bad value in 9.6: the turbine keeps the
  // factory's wtoV and is still linked.
  EXPECT_EQ(w2.Opgave, wtoV);
  EXPECT_EQ(w2.Inverter.PIregeling.Meetvelden[1], m7);
  const auto& battery = *CheckedCast<TAccu>(elements[4].get());
  // "Sort:3" makes the battery's "#PControl" the P(I) control, and its single "MeasureFieldNumber"
  // goes to slot 1.
  EXPECT_EQ(battery.Inverter.PIregeling.Meetvelden[1], m7);
  EXPECT_DOUBLE_EQ(battery.Inverter.Unom, 10);  // no voltage key: the node's
  const auto& gen = *CheckedCast<TSynGen>(elements[5].get());
  // Node number 2 is found at index 1 of the node list; number 0 in the earthing key names no node
  // and leaves a null pointer.
  EXPECT_EQ(gen.RegelKnooppunt, &Node(r, 1));
  EXPECT_EQ(gen.AardingsKnooppunt, nullptr);
  // The built-ins by number; 9.6 gives generation no growth of its own.
  const auto& t = *CheckedCast<TTrafoBel>(Node(r, 1).ElementLijst.at(0).get());
  // Negative numbers name built-in objects: behaviour -3 is ConstYGedrag, profile -1 is
  // MiddagPatroon and profile -2 is AvondPatroon. "GenerationGrowth:3" would match the growth G of
  // this body, yet the generation keeps GeenGroei because the key is not read.
  EXPECT_EQ(t.Belasting.Gedrag, ConstYGedrag());
  EXPECT_EQ(t.Opwekking.Groei, GeenGroei());
  EXPECT_EQ(t.Opwekking.Patroon, MiddagPatroon());
  EXPECT_EQ(t.PV.Patroon, AvondPatroon());
}

// The three presentations differ in their sheet: sheet 1, where the node is drawn, no sheet at
// all, and sheet 2, where the node is not drawn. All three are kept, but the last two cannot be
// tied to a presentation of the node and are marked deleted and unplaced instead of being dropped.
TEST(Kw96Elements, Presentation) {
  auto r = Read96(
      "[PV]\n#General Number:1 Name:p Longitude:52\n"
      "#Presentation SheetNumber:1 X:20 Y:20 Font:'' Style:2\n#Presentation X:20 Y:20\n"
      "#Presentation SheetNumber:2 X:20 Y:20\n");
  ExpectErrors(r, {});
  const auto& pv = *CheckedCast<TPV>(Node(r, 0).ElementLijst.at(0).get());
  // The file key "Longitude" fills Breedtegraad, the same pairing as in the later versions.
  EXPECT_DOUBLE_EQ(pv.Breedtegraad, 52);
  // Unplaceable presentations count too; the loop below needs indexes 1 and 2 to exist.
  ASSERT_EQ(pv.Presentaties.size(), 3u);
  const auto& placed = *CheckedCast<TElementPresentatie>(pv.Presentaties[0].get());
  // An empty font name does not stick; it gives the default font.
  EXPECT_EQ(placed.Lettertype, "Arial");
  EXPECT_EQ(placed.Stijl, 2);
  EXPECT_FALSE(placed.Deleted);
  // The element presentation points at the node's own presentation on the same sheet. Without that
  // link it has nothing to be drawn at.
  EXPECT_EQ(placed.KnooppuntPresentatie, Node(r, 0).Presentaties[0].get());
  for (size_t i : {1u, 2u}) {  // no sheet; a sheet without the node
    EXPECT_TRUE(pv.Presentaties[i]->Deleted) << i;
    EXPECT_TRUE(pv.Presentaties[i]->Unplaced) << i;
  }
}

}  // namespace v9_6

// ---- 9.7 to 9.12 ----

constexpr const char* kNode1 = "{6A1E0000-0000-4000-8000-000000000001}";
// The texts must be written exactly as GUIDToString writes them, with braces and capital hex
// digits, because the tests of parked references compare them as strings and not as GUID values.
constexpr const char* kNode2 = "{6A1E0000-0000-4000-8000-000000000002}";
// TSectionRun draws the first node on this sheet, and no other node on it. A presentation on this
// sheet is therefore placed for elements of the first node.
constexpr const char* kSheet1 = "{6A1E0000-0000-4000-8000-0000000000A1}";
// General() gives this GUID to the elements it writes, so two elements built with it in one run
// share a GUID.
constexpr const char* kElem1 = "{6A1E0000-0000-4000-8000-0000000000E1}";
constexpr const char* kElem2 = "{6A1E0000-0000-4000-8000-0000000000E2}";
// No measure field has this GUID at the start of a run. A reference to it stays parked until a
// test enters such an object and resolves the references.
constexpr const char* kField1 = "{6A1E0000-0000-4000-8000-0000000000F1}";
constexpr const char* kField2 = "{6A1E0000-0000-4000-8000-0000000000F2}";
// Well formed but not registered at the start of a run. As a node or profile it finds nothing; as
// a sheet it makes a new sheet.
constexpr const char* kUnknown = "{6A1E0000-0000-4000-8000-0000000000FF}";

// A text that does not parse marks the running test as failed but does not stop it, and g is
// returned whatever it holds by then.
TGUID Guid(const char* Text) {
  TGUID g;
  EXPECT_TRUE(TryParseGUID(Text, g)) << Text;
  return g;
}

// Brings GUIDs into the same text form as the constants above, for building keys from built-in
// objects and for comparing parked references.
std::string GuidText(const TGUID& G) { return GUIDToString(G); }

// Numbers are written without the dot: 97 is 9.7 and 910 is 9.10, so comparisons such as version <
// 910 follow the order of the versions. A number not listed runs as 9.12 without a warning, so a
// mistyped version in a test goes unnoticed.
const TKwReadVersion& VersionOf(int32_t Number) {
  switch (Number) {
    case 97:
      return KeywordReadOf(K97);
    case 98:
      return KeywordReadOf(K98);
    case 99:
      return KeywordReadOf(K99);
    case 910:
      return KeywordReadOf(K910);
    case 911:
      return KeywordReadOf(K911);
    default:
      return KeywordReadOf(K912);
  }
}

// One section read on a network that already holds two 10 kV nodes, the first
// drawn on a sheet: the section reader runs on the lines of one section.
struct TSectionRun {
  // The order of these members matters. C++ initializes members as they are declared, and R is
  // constructed from the network, the lines, the errors, the failure byte and the version, so
  // those five must stand before it.
  TNetwerkPtr Netwerk = NewNetwerk();
  TTextLines Lines;
  TStringList Errors;
  // Becomes 1 as soon as an element is rejected and is not reset between runs. A test that calls
  // Run several times therefore checks all of them with one look at it.
  uint8_t Failed = 0;
  TKwReadVersion Version;
  // Works on the members above: Run refills Lines and the reader then sees the new text, and
  // rejections arrive in Errors and Failed.
  TKwReader R;
  // The nodes belong to the network. These pointers stay valid while the list grows, because the
  // list holds owning pointers and not the nodes themselves.
  TKnooppunt* Node1 = nullptr;
  TKnooppunt* Node2 = nullptr;
  TSheet* Sheet1 = nullptr;

  // The option byte 0 reads everything; 1 makes the readers leave out notes and presentations.
  TSectionRun(int32_t Number, uint8_t Option = 0)
      : Version(VersionOf(Number)),
        R(Lines, *Netwerk, Errors, Failed, Option, Version) {
    // Comes before any section is read, so that references to built-in profiles and behaviours by
    // GUID can be found.
    AddBuiltinGuidObjects(R.Guids);
    // The sheet is not in the network yet, so asking for it by GUID creates and registers it. A
    // later "Sheet:" key with this GUID finds the same object.
    Sheet1 = SheetByGuid(R.Guids, *Netwerk, Guid(kSheet1));
    Node1 = AddNode(kNode1, "N1");
    // Only the first node gets a presentation. Elements at the second node therefore have nothing
    // to be placed on, which some tests rely on.
    AddKnooppuntPresentatie(Node1, Sheet1, 200, 200);
    Node2 = AddNode(kNode2, "N2");
  }

  // Makes a node with the fields the element tests need and enters it in the GUID table. The
  // readers find the node of an element through that table, so a node that stood only in the list
  // would count as unknown.
  TKnooppunt* AddNode(const char* GuidText, const char* Naam) {
    TOwned<TKnooppunt> k = CreateKnooppunt(nullptr);
    k->GUID = Guid(GuidText);
    k->Naam = Naam;
    k->Unom = 10;
    // Taken before the move into the list, since k no longer holds the node afterwards.
    TKnooppunt* p = k.get();
    Netwerk->KnoopLijst.push_back(std::move(k));
    EnterGuidObject(R.Guids, p->GUID, p);
    return p;
  }

  // May be called more than once on one object. The text is replaced, but the network, the GUID
  // table, the messages and the failure byte carry over, so a second section adds its elements to
  // those of the first. The text starts below the section header, which the whole-file reader
  // would already have consumed.
  void Run(TSectionReader Reader, std::string_view Text) {
    Lines = TextLines(Text);
    // Without this a second run would start at the position where the previous text ended.
    R.Cursor = 0;
    Reader(R);
  }

  // The only element of the first node, as T.
  template <class T>
  T* Only(TKnooppunt* Node = nullptr) {
    // Null stands for the first node, which cannot be written as the default argument because it
    // is a member.
    Node = Node ? Node : Node1;
    // On a wrong count the first message of the reader is printed, since a rejected element is the
    // usual reason for an empty list. The check does not stop the test.
    EXPECT_EQ(Node->ElementLijst.size(), 1u) << (Errors.empty() ? "" : Errors.front());
    // A wrong count gives null instead of some element, so callers that go on to use the result
    // test it first. A single element of another class is a matter for CheckedCast.
    return Node->ElementLijst.size() == 1 ? CheckedCast<T>(Node->ElementLijst.front().get()) : nullptr;
  }
};

// Builds one "#General" line, with Rest as further keys separated by blanks. The GUID is always
// kElem1; a test that needs a second GUID writes its line out by hand. Callers may pass c_str() of
// a temporary string, as the text is copied before the call returns.
std::string General(const char* Rest, const char* NodeGuid = kNode1) {
  return std::string("#General Node:") + NodeGuid + " GUID:" + kElem1 + " " + Rest + "\n";
}

// The parked (GUID, role) pairs of an element, as "role=GUID" texts.
std::vector<std::string> Parked(const TKetmarObject& Obj) {
  // The order of the list is kept, so comparing the result also checks the order in which the keys
  // were parked.
  std::vector<std::string> out;
  // The list hangs on the second entry of DevObject. It is null when the element parked nothing,
  // and null again once the references have been resolved, so both cases give an empty result.
  const TGuidReferenceList* list = CheckedCast<TGuidReferenceList>(Obj.DevObject[1].Parked.get());
  if (list == nullptr) return out;
  for (const TGuidReference& ref : list->Items) out.push_back(ref.Role + "=" + GuidText(ref.Guid));
  return out;
}

// One load carries the common keys and shared records, so a record that disturbs another shows
// here. The second of several records matters as well: extra texts and restrictions add up, while
// a second note replaces the first.
TEST(KwReadElementShared, CommonKeysAndSharedRecordsOnALoad) {
  TSectionRun s(912);
  s.Run(ReadLoadSection,
        General("CreationTime:45000.5 MutationDate:45001 Name:'Load one' SwitchState:1 FieldName:V2 "
                "FailureFrequency:0.1 RepairDuration:2 MaintenanceFrequency:0.3 MaintenanceDuration:4 "
                "MaintenanceCancelDuration:5 NotPreferred:True P:0.2 Q:0.05") +
            "#Extra Text:first: with colon\n"
            "#Extra Text:  second  \n"
            "#Note Text:old\n"
            "#Note Text:line one\x14line two\n"
            "#Icon Text:ic TextColor:255 BackgroundColor:$FF00 Shape:2 Size:3\n"
            "#Presentation Sheet:" +
            std::string(kSheet1) +
            " X:105 Y:-110 Style:DashDot Color:12 Size:2 Width:3 TextSize:8 Font:Tahoma NoText:1 "
            "Strings1X:7 IconX:-4 FlagFlipped:True\n"
            "#Presentation Sheet:" +
            kUnknown +
            "\n"
            "#Restriction Sort:vARiable BeginDate:10 EndDate:20 BeginTime:1.25 EndTime:0.5 Pmax:3\n"
            "#Restriction Pmax:1\n"
            "[]\n");
  EXPECT_EQ(s.Failed, 0) << (s.Errors.empty() ? "" : s.Errors.front());
  // The reader stops at the line that ends the section and leaves it here for the caller instead
  // of dropping it.
  EXPECT_EQ(s.R.PendingHeader, "[]");
  TBelasting* b = s.Only<TBelasting>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Knooppunt, s.Node1);
  EXPECT_EQ(b->GUID, Guid(kElem1));
  // The element is entered in the GUID table when it is accepted, which lets later sections refer
  // to it.
  EXPECT_EQ(FindGuidObject<TBelasting>(s.R.Guids, Guid(kElem1)), b);
  EXPECT_DOUBLE_EQ(b->Creatietijd, 45000.5);
  EXPECT_EQ(b->Mutatiedatum, 45001);
  EXPECT_EQ(b->Naam, "Load one");
  EXPECT_TRUE(b->Closed);
  EXPECT_EQ(b->Veld, "V2");
  EXPECT_DOUBLE_EQ(b->Faalfrequentie, 0.1);
  EXPECT_DOUBLE_EQ(b->Reparatieduur, 2);
  EXPECT_DOUBLE_EQ(b->Onderhoudsfrequentie, 0.3);
  EXPECT_DOUBLE_EQ(b->Onderhoudsduur, 4);
  EXPECT_DOUBLE_EQ(b->Onderhoudsafbreekduur, 5);
  EXPECT_TRUE(b->NietPreferent);
  // The text runs to the end of the line, so a further colon belongs to it. Blanks around it are
  // removed: "  second  " becomes "second".
  EXPECT_EQ(b->Bijzonderheden, (TStringList{"first: with colon", "second"}));
  // The later "#Note" replaces "old". Inside the value the character 0x14 stands for a line break
  // and becomes CR LF.
  EXPECT_EQ(b->Notitie, "line one\r\nline two");
  EXPECT_EQ(b->Icoon.Tekst, "ic");
  EXPECT_EQ(b->Icoon.TekstKleur, 255);
  // A leading dollar sign marks a hexadecimal number; the text colour above is decimal.
  EXPECT_EQ(b->Icoon.AchtergrondKleur, 0xFF00);
  EXPECT_EQ(b->Icoon.Vorm, 2);
  EXPECT_EQ(b->Icoon.Grootte, 3);

  ASSERT_EQ(b->Presentaties.size(), 2u);
  const auto* p = CheckedCast<TElementPresentatie>(b->Presentaties[0].get());
  EXPECT_EQ(p->Sheet, s.Sheet1);
  // Positions are snapped to multiples of 20: 105 / 20 = 5.25 rounds to 5 and gives 100, and -110
  // / 20 = -5.5 rounds to -6 and gives -120.
  EXPECT_EQ(p->X, 100);
  EXPECT_EQ(p->Y, -120);  // halves away from zero
  // From 9.7 on the line style is a word; "DashDot" is style 3.
  EXPECT_EQ(p->Stijl, 3);
  EXPECT_EQ(p->Kleur, 12);
  EXPECT_EQ(p->Grootte, 2);
  EXPECT_EQ(p->Dikte, 3);
  EXPECT_EQ(p->TekstGrootte, 8);
  EXPECT_EQ(p->Lettertype, "Tahoma");
  EXPECT_TRUE(p->GeenTekst);
  EXPECT_EQ(p->FirstStringsX, 7);  // offsets are not snapped
  EXPECT_EQ(p->IcoonX, -4);
  EXPECT_TRUE(p->VlagOmgekeerd);
  // Found through the sheet: the load's node is drawn on the same sheet, so the presentation can
  // be tied to it and is neither deleted nor unplaced.
  EXPECT_EQ(p->KnooppuntPresentatie, s.Node1->Presentaties[0].get());
  EXPECT_FALSE(p->Deleted);
  EXPECT_FALSE(p->Unplaced);
  // A sheet the node is not drawn on: kept, but deleted and unplaced; the
  // unknown sheet GUID makes a new sheet.
  const auto* q = CheckedCast<TElementPresentatie>(b->Presentaties[1].get());
  // The lookup returns the sheet that was made for the unknown GUID, which also proves that it was
  // registered under it.
  EXPECT_EQ(q->Sheet, FindGuidObject<TSheet>(s.R.Guids, Guid(kUnknown)));
  EXPECT_EQ(s.Netwerk->SheetLijst.size(), 2u);
  EXPECT_EQ(q->KnooppuntPresentatie, nullptr);
  EXPECT_TRUE(q->Deleted);
  EXPECT_TRUE(q->Unplaced);
  EXPECT_EQ(q->Dikte, 1);  // presentation defaults
  EXPECT_EQ(q->TekstGrootte, 10);
  EXPECT_EQ(q->Lettertype, "Arial");

  const auto& rs = b->Contract->Capaciteitsbeperkingen;
  ASSERT_EQ(rs.size(), 2u);
  // The sort word is compared without regard to case.
  EXPECT_EQ(rs[0]->Soort, cbVariabel);
  EXPECT_EQ(rs[0]->BeginDatum, 10);
  EXPECT_EQ(rs[0]->EindDatum, 20);
  // Only the part of the day is kept: 1.25 loses its whole day and becomes 0.25, while 0.5 has
  // none to lose.
  EXPECT_DOUBLE_EQ(rs[0]->BeginTijd, 0.25);
  EXPECT_DOUBLE_EQ(rs[0]->EindTijd, 0.5);
  EXPECT_DOUBLE_EQ(rs[0]->Pmax, 3);
  // A restriction without "Sort" is a fixed one.
  EXPECT_EQ(rs[1]->Soort, cbVast);
}

// A key that is not in the record must leave the field as the factory set it. The expected values
// come from a freshly made source and not from literals, so the test follows a change of the
// factory's defaults.
TEST(KwReadElementShared, MissingKeysKeepTheFactoryValues) {
  TSectionRun s(912);
  s.Run(ReadSourceSection, std::string("#General Node:") + kNode1 + "\n");
  TNetvoeding* v = s.Only<TNetvoeding>();
  ASSERT_NE(v, nullptr);
  TOwned<TNetvoeding> fresh = CreateNetvoeding(nullptr);
  // A source without a "GUID" key still needs an identity, so the one given at creation must not
  // be overwritten with the empty GUID.
  EXPECT_NE(v->GUID, EmptyGUID);  // the factory's fresh GUID
  EXPECT_DOUBLE_EQ(v->Uref, fresh->Uref);
  EXPECT_DOUBLE_EQ(v->Sk2nom, fresh->Sk2nom);
  EXPECT_DOUBLE_EQ(v->Sk2min, fresh->Sk2min);
  EXPECT_DOUBLE_EQ(v->Z0_Z1, fresh->Z0_Z1);
  EXPECT_DOUBLE_EQ(v->R_X, 0);
  EXPECT_EQ(v->Closed, fresh->Closed);
  EXPECT_EQ(v->Patroon, DefaultPatroon());
  // No presentation is invented for an element that has none in the file.
  EXPECT_TRUE(v->Presentaties.empty());
}

// The first two records have no element to go to yet. They must neither fail nor be held back for
// the element that follows, and unknown tags after it are passed over without a message.
TEST(KwReadElementShared, RecordsBeforeTheFirstGeneralAndUnknownTagsAreIgnored) {
  TSectionRun s(912);
  s.Run(ReadLoadSection, "#P(U)Control Input1:1\n#Note Text:x\n" + General("") + "#Unknown A:1\n#Frobnicate\n");
  EXPECT_EQ(s.Failed, 0);
  TBelasting* b = s.Only<TBelasting>();
  ASSERT_NE(b, nullptr);
  // True here would mean that the early "#P(U)Control" had been applied to the element read after
  // it.
  EXPECT_FALSE(b->PUregeling.Aanwezig);
  EXPECT_TRUE(b->Notitie.empty());
}

// Each row has one unreadable value in a different place: a restriction word, the earthing key, a
// sheet coordinate, a harmonic, the wind input word and a limit of the PQ diagram. Whichever
// record it stands in, the whole element is rejected, with one message that names it.
TEST(KwReadElementShared, BadValuesRejectTheElementWithItsDescription) {
  struct Case {
    TSectionReader reader;
    std::string text;
  };
  const std::string g = General("Name:E1");
  const Case cases[] = {
      {ReadLoadSection, g + "#Restriction Sort:x\n"},
      {ReadLoadSection, General("Name:E1 Earthing:1.5")},
      {ReadLoadSection, g + "#Presentation Sheet:" + kSheet1 + " X:abc\n"},
      {ReadSourceSection, g + "#Harmonics h3:abc\n"},
      {ReadWindTurbineSection, General("Name:E1 WindSpeedOrPref:x")},
      {ReadSynchronousGeneratorSection, g + "#PQDiagram PLimit2:x\n"},
  };
  for (const Case& c : cases) {
    // A new run for each row, as Failed and Errors would otherwise still hold the previous
    // rejection.
    TSectionRun s(912);
    s.Run(c.reader, c.text);
    EXPECT_EQ(s.Failed, 1) << c.text;
    EXPECT_TRUE(s.Node1->ElementLijst.empty()) << c.text;
    // Must stop the test on failure, because the next checks read the first message.
    ASSERT_EQ(s.Errors.size(), 1u) << c.text;
    EXPECT_NE(s.Errors[0].find("E1"), std::string::npos) << s.Errors[0];
    EXPECT_TRUE(s.Errors[0].ends_with(": invalid value;")) << s.Errors[0];
    // The rejected element must not stay in the GUID table, where a later reference could pick up
    // an object that is gone.
    EXPECT_EQ(FindGuidObject<TElement>(s.R.Guids, Guid(kElem1)), nullptr);
  }
}

// The other tests look at the end of the message only. This one rebuilds the rejected load by hand
// and compares the whole text.
TEST(KwReadElementShared, TheInvalidValueMessageIsTheFullDescription) {
  TSectionRun s(912);
  s.Run(ReadLoadSection, General("Name:E1 P:x"));
  TOwned<TBelasting> same = CreateBelasting(nullptr);
  // GUID, name and node are set to those of the rejected load so that both are described alike.
  // The load is not added to the node's list.
  same->GUID = Guid(kElem1);
  same->Naam = "E1";
  same->Knooppunt = s.Node1;
  ASSERT_EQ(s.Errors.size(), 1u);
  EXPECT_EQ(s.Errors[0], DescribeKetmarObject(same.get(), 8) + ": invalid value;");
}

// An unknown GUID and a text that is no GUID at all take the same path: the element is read
// without a node and its own check then refuses it. This is a check message and not an invalid
// value.
TEST(KwReadElementShared, AnElementWithoutAKnownNodeIsRejectedByItsCheck) {
  for (const char* node : {kUnknown, "none"}) {
    TSectionRun s(911);
    s.Run(ReadShuntCoilSection, General("Name:C1", node) + General("Name:C2"));
    EXPECT_EQ(s.Failed, 1);
    ASSERT_EQ(s.Errors.size(), 1u);
    EXPECT_NE(s.Errors[0].find("knooppunt niet toegekend;"), std::string::npos) << s.Errors[0];
    EXPECT_EQ(s.Only<TSpoel>()->Naam, "C2");  // the next element is read as usual
  }
}

// After a rejection the reader must not go on filling the dropped element, nor hand its remaining
// records to the next one. The note "n" has to vanish, and "kept" has to land on the second load.
TEST(KwReadElementShared, ARejectedElementDoesNotTakeLaterRecords) {
  TSectionRun s(912);
  s.Run(ReadLoadSection, General("P:x") + "#Note Text:n\n" + General("Name:ok") + "#Note Text:kept\n");
  ASSERT_EQ(s.Node1->ElementLijst.size(), 1u);
  EXPECT_EQ(s.Only<TBelasting>()->Notitie, "kept");
}

// The presentation has an unreadable X on purpose. That Failed stays 0 shows that with this option
// the record is not parsed at all, rather than parsed and thrown away.
TEST(KwReadElementShared, WithTheOptionByteNotesAndPresentationsAreLeftOut) {
  TSectionRun s(912, 1);
  s.Run(ReadLoadSection, General("") + "#Note Text:n\n#Presentation Sheet:" + kSheet1 + " X:abc\n");
  EXPECT_EQ(s.Failed, 0);
  TBelasting* b = s.Only<TBelasting>();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Notitie.empty());
  EXPECT_TRUE(b->Presentaties.empty());
  // With the presentations left out nothing shows that the element is drawn, a state that
  // otherwise counts as deleted. The flag is set in this mode.
  EXPECT_TRUE(b->ForceUndeleted);
}

// A GUID that finds an object of the wrong class is not handled as a bad value: the exception
// leaves the section reader and no element message is made. Tested for a profile key that names a
// node and for a node key that names a sheet.
TEST(KwReadElementShared, AReferenceToAnObjectOfAnotherClassRaises) {
  TSectionRun s(912);
  EXPECT_THROW(s.Run(ReadLoadSection, General((std::string("Profile:") + kNode2).c_str())), EInvalidCast);
  // A run of its own, since the exception left the first reader in the middle of its section.
  TSectionRun t(912);
  EXPECT_THROW(t.Run(ReadSourceSection, General("", kSheet1)), EInvalidCast);
}

TEST(KwReadElementShared, ASheetUnderTheEmptyGuidDoesNotCaptureProfileLookups) {
  // A presentation without "Sheet" puts its sheet under the empty GUID; a later
  // element without "Profile" still finds no profile instead of that sheet.
  TSectionRun s(912);
  s.Run(ReadPVSection, General("") + "#Presentation X:0\n" + General("", kNode2));
  EXPECT_EQ(s.Failed, 0) << (s.Errors.empty() ? "" : s.Errors.front());
  // The lookup for the missing profile must not raise a class error on the sheet; the check then
  // supplies the default profile.
  EXPECT_EQ(s.Only<TPV>(s.Node2)->Patroon, DefaultPatroon());
}

// Both capacitors come from General() and so share a GUID. That is no reason to refuse the second
// one.
TEST(KwReadElementShared, TwoElementsWithOneGuidAreBothLinked) {
  TSectionRun s(912);
  s.Run(ReadShuntCapacitorSection, General("Name:A") + General("Name:B", kNode2));
  EXPECT_EQ(s.Failed, 0);
  TCondensator* a = s.Only<TCondensator>();
  TCondensator* b = s.Only<TCondensator>(s.Node2);
  ASSERT_TRUE(a && b);
  // The table keeps the first object entered under a GUID, so references by this GUID lead to A
  // and not to B.
  EXPECT_EQ(FindGuidObject<TCondensator>(s.R.Guids, Guid(kElem1)), a);
}

// Harmonic orders run from 2 to 100. The text also has h1, h101 and R1 just outside that range;
// they do not cause a rejection. The digits in a key are the index of the array element: "Angle5"
// fills Hoeken[5] and "X100" fills X[100].
TEST(KwReadElementSource, KeysHarmonicsAndHarmonicImpedances) {
  TSectionRun s(911);
  s.Run(ReadSourceSection,
        General("Uref:1.05 Angle:10 Sk2nom:500 Sk2min:400 Sk2max:600 R/X:0.1 Z0/Z1:2 U2:0.01 Smin:1 Smax:2 Pmin:3 "
                "Pmax:4 NotPreferred:1") +
            "#Harmonics h1:9 h2:1.5 h100:2 h101:9 Angle5:45\n#HarmonicImpedances R5:0.5 X100:7 R1:9\n");
  TNetvoeding* v = s.Only<TNetvoeding>();
  ASSERT_NE(v, nullptr);
  EXPECT_DOUBLE_EQ(v->Uref, 1.05);
  EXPECT_DOUBLE_EQ(v->Hoek, 10);
  EXPECT_DOUBLE_EQ(v->Sk2nom, 500);
  EXPECT_DOUBLE_EQ(v->Sk2min, 400);
  EXPECT_DOUBLE_EQ(v->Sk2max, 600);
  EXPECT_DOUBLE_EQ(v->R_X, 0.1);
  EXPECT_DOUBLE_EQ(v->Z0_Z1, 2);
  EXPECT_DOUBLE_EQ(v->U2, 0.01);
  EXPECT_DOUBLE_EQ(v->Pmax, 4);
  EXPECT_FALSE(v->NietPreferent);  // a source has no "NotPreferred"
  EXPECT_DOUBLE_EQ(v->HarmonischenType->Percentages[2], 1.5);
  EXPECT_DOUBLE_EQ(v->HarmonischenType->Percentages[100], 2);
  EXPECT_DOUBLE_EQ(v->HarmonischenType->Hoeken[5], 45);
  EXPECT_DOUBLE_EQ(v->R[5], 0.5);
  EXPECT_DOUBLE_EQ(v->X[100], 7);
}

// At most one voltage-controlling element may stand at a node. The file order decides: the source
// read first stays and the later one is refused.
TEST(KwReadElementSource, TheFirstSourceAtANodeWins) {
  TSectionRun s(912);
  // The first source is drawn (so it is not deleted); the second one is refused.
  s.Run(ReadSourceSection,
        General("Name:S1") + "#Presentation Sheet:" + kSheet1 + "\n" + General("Name:S2"));
  EXPECT_EQ(s.Failed, 1);
  ASSERT_EQ(s.Errors.size(), 1u);
  EXPECT_NE(s.Errors[0].find("S2"), std::string::npos);
  EXPECT_TRUE(s.Errors[0].ends_with("reeds spanningsregelende element(en) aan knooppunt; ")) << s.Errors[0];
  EXPECT_EQ(s.Only<TNetvoeding>()->Naam, "S1");
}

// One generator with its type, the ten-point limit diagram, harmonics and a restriction. The
// type's name comes from the "#General" record and its values from a record of its own, so the two
// must end up in one type object.
TEST(KwReadElementMachine, SynchronousGeneratorKeysAndRecords) {
  TSectionRun s(912);
  s.Run(ReadSynchronousGeneratorSection,
        General("Pref:2 fpDroop:4 IsochronousControl:1 ControlSort:q Qref:0.5 CosRef:0.9 Inductive:1 Uref:1.02 "
                "UQDroop:3 QlimitingType:2 Earthing:1 Re:0.1 Xe:0.2 EmergencyGenerator:1 Pnom:5 "
                "SynchronousGeneratorType:'Gen A'") +
            "#SynchronousGeneratorType Unom:10 Snom:6 Qmin:-2 Qmax:3 CosNom:0.8 Xd2sat:0.15 Rotor:1 UfMax:2 Inertia:1 h:3 J:4 "
            "Nnom:1500 TdcUnknown:1 Ikd:2.5\n"
            "#PQDiagram PLimit0:9 PLimit1:1 QLimit1:-1 PLimit10:10 QLimit10:-10 PLimit11:9\n"
            "#HarmonicsType h3:4\n#Restriction Pmax:2\n");
  TSynGen* g = s.Only<TSynGen>();
  ASSERT_NE(g, nullptr);
  // The control sort is a letter in any case, so the lower-case "q" is enough.
  EXPECT_EQ(g->Regeling, sgrQ);
  EXPECT_DOUBLE_EQ(g->Pref, 2);
  EXPECT_DOUBLE_EQ(g->fPStatiek, 4);
  EXPECT_TRUE(g->IsochroneRegeling);
  EXPECT_DOUBLE_EQ(g->Qref, 0.5);
  EXPECT_TRUE(g->Inductief);
  EXPECT_EQ(g->QgrensTaktiek, 2);
  EXPECT_TRUE(g->Nood);
  EXPECT_DOUBLE_EQ(g->Pnom_, 5);
  EXPECT_EQ(g->SynGenType->Naam, "Gen A");
  EXPECT_DOUBLE_EQ(g->SynGenType->Snom, 6);
  EXPECT_EQ(g->SynGenType->Rotor, 1);
  // "Inertia" and "J" are separate keys: the first says that an inertia is given, the second gives
  // it. H is kept beside them.
  EXPECT_TRUE(g->SynGenType->bJinertia);
  EXPECT_DOUBLE_EQ(g->SynGenType->H, 3);
  EXPECT_DOUBLE_EQ(g->SynGenType->Jinertia, 4);
  EXPECT_DOUBLE_EQ(g->SynGenType->nnom, 1500);
  EXPECT_TRUE(g->SynGenType->TdcOnbekend);
  // The first index of PQgrens is 1 for the P limits and 2 for the Q limits, the second is the
  // point from 1 to 10. "PLimit0" and "PLimit11" lie just outside and do not cause a rejection.
  EXPECT_DOUBLE_EQ(g->PQgrens[1][1], 1);
  EXPECT_DOUBLE_EQ(g->PQgrens[2][1], -1);
  EXPECT_DOUBLE_EQ(g->PQgrens[1][10], 10);
  EXPECT_DOUBLE_EQ(g->PQgrens[2][10], -10);
  EXPECT_DOUBLE_EQ(g->HarmonischenType->Percentages[3], 4);
  EXPECT_EQ(g->Contract->Capaciteitsbeperkingen.size(), 1u);
}

// An unknown control word is no bad value here, unlike an unknown "WindSpeedOrPref": it falls back
// to the cosine control. The single letters count and not longer words, so "cos" also arrives
// there through the fallback. The motor knows no voltage control, so "u" gives smrCos.
TEST(KwReadElementMachine, ControlSortWords) {
  struct Case {
    const char* word;
    TSynGenRegeling gen;
    TSynMotRegeling mot;
  };
  const Case cases[] = {{"c", sgrCos, smrCos}, {"Q", sgrQ, smrQ}, {"u", sgrU, smrCos}, {"X", sgrCos, smrCos},
                        {"cos", sgrCos, smrCos}};
  for (const Case& c : cases) {
    TSectionRun s(911);
    const std::string g = General((std::string("ControlSort:") + c.word).c_str()) +
                          "#SynchronousGeneratorType Unom:10 Snom:5 Qmin:-2 Qmax:3\n";
    s.Run(ReadSynchronousGeneratorSection, g);
    // At the second node, so that Only finds one machine at each node.
    s.Run(ReadSynchronousMotorSection, General((std::string("ControlSort:") + c.word).c_str(), kNode2));
    EXPECT_EQ(s.Failed, 0) << c.word << (s.Errors.empty() ? "" : s.Errors.front());
    TSynGen* gen = s.Only<TSynGen>();
    TSynMot* mot = s.Only<TSynMot>(s.Node2);
    ASSERT_TRUE(gen && mot) << c.word;
    EXPECT_EQ(gen->Regeling, c.gen) << c.word;
    EXPECT_EQ(mot->Regeling, c.mot) << c.word;
  }
}

// The motor's type follows the same pattern as the generator's: name from "#General", values from
// the type record. The unreadable restriction at the end would reject an element in a section that
// reads restrictions.
TEST(KwReadElementMachine, SynchronousMotorKeysAndType) {
  TSectionRun s(912);
  s.Run(ReadSynchronousMotorSection,
        General("Pmechanic:1.5 CosRef:0.9 Capacitive:1 NoShortCircuitContribution:1 Earthing:0 "
                "SynchronousMotorType:M") +
            "#SynchronousMotorType Unom:10 Pnom:2 Efficiency:97 n5:91 R/X:0.3 Istart/Inom:6 Rotor:1 h:2\n"
            "#Restriction Sort:x\n");  // no restriction record in this section
  TSynMot* m = s.Only<TSynMot>();
  ASSERT_NE(m, nullptr);
  EXPECT_DOUBLE_EQ(m->Pmech, 1.5);
  EXPECT_TRUE(m->Capacitief);
  EXPECT_TRUE(m->NietTerug);
  EXPECT_EQ(m->SynMotType->Naam, "M");
  EXPECT_DOUBLE_EQ(m->SynMotType->Pmnom, 2);
  EXPECT_DOUBLE_EQ(m->SynMotType->Rendement, 97);
  EXPECT_DOUBLE_EQ(m->SynMotType->n5, 91);
  EXPECT_DOUBLE_EQ(m->SynMotType->R_Xa, 0.3);
  // "Istart/Inom" is the starting current relative to the nominal current. The slash is part of
  // the key.
  EXPECT_DOUBLE_EQ(m->SynMotType->IaInom, 6);
  EXPECT_DOUBLE_EQ(m->SynMotType->H, 2);
  EXPECT_TRUE(m->Contract->Capaciteitsbeperkingen.empty());
}

TEST(KwReadElementMachine, TorqueSpeedCharacteristicsFollowTheirFlags) {
  // Shared by both generators, so that their results can differ only through what is added to the
  // second one. "M15" is point 5 in row 1 of the mechanical characteristic and "E23" is point 3 in
  // row 2 of the electrical one.
  const std::string type =
      "Unom:0.4 Pnom:0.1 R/X:0.2 Istart/Inom:6 Poles:4 CosNom:0.85 NomSpeed:1450 Efficiency:95 M15:0.7 E23:0.4";
  TSectionRun s(912);
  s.Run(ReadAsynchronousGeneratorSection,
        General("Pref:0.1 Earthing:1") + "#AsynchronousGeneratorType " + type + "\n" + General("", kNode2) +
            "#AsynchronousGeneratorType " + type +
            " MechanicalTorqueSpeedCharacteristic:1 ElectricalTorqueSpeedCharacteristic:1 Xr2l:0.5\n");
  TAsynGen* off = s.Only<TAsynGen>();
  TAsynGen* on = s.Only<TAsynGen>(s.Node2);
  ASSERT_TRUE(off && on);
  EXPECT_TRUE(off->N);
  EXPECT_EQ(off->AsynGenType->Polen, 4);
  // "M15:0.7" stands in the record, but without its flag the characteristic is not read and stays
  // 0.
  EXPECT_DOUBLE_EQ(off->AsynGenType->TmechChar[1][5], 0);
  EXPECT_DOUBLE_EQ(off->AsynGenType->TelChar[2][3], 0);
  // The same keys count as soon as the flag is set; each characteristic has a flag of its own.
  EXPECT_DOUBLE_EQ(on->AsynGenType->TmechChar[1][5], 0.7);
  EXPECT_DOUBLE_EQ(on->AsynGenType->TelChar[2][3], 0.4);
  EXPECT_DOUBLE_EQ(on->AsynGenType->Xr2l, 0.5);
}

// The key "Istart/Inom" occurs twice with different meanings: in "#General" it belongs to the
// motor, in the type record to its type. The second motor has no keys beyond node and GUID and
// must equal a fresh one in count and inverter cosine.
TEST(KwReadElementMachine, AsynchronousMotorKeysAndDefaults) {
  TSectionRun s(911);
  s.Run(ReadAsynchronousMotorSection,
        General("NumberOf:3 Pmechanic:0.2 Earthing:1 ConnectionType:1 CosInverter:0.9 Istart/Inom:4 ta:2 "
                "AsynchronousMotorType:'\"\"' HarmonicsType:H1") +
            "#AsynchronousMotorType Istart/Inom:7 j:0.3 MotorStart:1\n#HarmonicsType Angle7:12\n" +
            General("", kNode2));
  TAsynMot* m = s.Only<TAsynMot>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Aantal, 3);
  EXPECT_EQ(m->Aansluitwijze, 1);
  EXPECT_DOUBLE_EQ(m->CosOmvormer, 0.9);
  EXPECT_DOUBLE_EQ(m->IaInom, 4);  // the motor's own field
  EXPECT_DOUBLE_EQ(m->AsynMotType->IaInom, 7);
  EXPECT_DOUBLE_EQ(m->AsynMotType->J, 0.3);
  EXPECT_TRUE(m->AsynMotType->MotorStart);
  // The file value is two double quotes inside single quotes. Only the outer pair is removed, and
  // the name keeps the inner two characters.
  EXPECT_EQ(m->AsynMotType->Naam, "\"\"");
  EXPECT_EQ(m->HarmonischenType->Naam, "H1");
  EXPECT_DOUBLE_EQ(m->HarmonischenType->Hoeken[7], 12);
  TAsynMot* d = s.Only<TAsynMot>(s.Node2);
  ASSERT_NE(d, nullptr);
  TOwned<TAsynMot> fresh = CreateAsynMot(nullptr);
  EXPECT_EQ(d->Aantal, fresh->Aantal);
  EXPECT_DOUBLE_EQ(d->CosOmvormer, fresh->CosOmvormer);
}

// A load's references go through two steps. Reading sets a profile that is missing or not found to
// null, and the check then puts the built-in default there. A Q profile may be absent, so for that
// one null is the final result.
TEST(KwReadElementLoad, MissingOrUnknownReferencesAreClearedAndRepaired) {
  // Taken from the built-in objects, so the test does not depend on how their GUIDs are written.
  const std::string middag = GuidText(MiddagPatroon()->GUID);
  const std::string wonen = GuidText(WonenGedrag()->GUID);
  TSectionRun s(912);
  s.Run(ReadLoadSection,
        General(("LoadBehaviour:" + wonen + " Profile:" + kUnknown + " Qprofile:" + middag).c_str()) +
            General(("Profile:" + middag).c_str(), kNode2));
  EXPECT_EQ(s.Failed, 0) << (s.Errors.empty() ? "" : s.Errors.front());
  TBelasting* a = s.Only<TBelasting>();
  TBelasting* b = s.Only<TBelasting>(s.Node2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Gedrag, WonenGedrag());
  EXPECT_EQ(a->Patroon, DefaultPatroon());  // nil after reading, repaired by the check
  EXPECT_EQ(a->QPatroon, MiddagPatroon());
  EXPECT_EQ(a->Groei, GeenGroei());
  EXPECT_EQ(b->Gedrag, DefaultGedrag());
  EXPECT_EQ(b->Patroon, MiddagPatroon());
  // No Q profile was given and the check does not fill one in.
  EXPECT_EQ(b->QPatroon, nullptr);
  EXPECT_EQ(a->HarmonischenType, nullptr);  // no harmonics in the file: no record made
}

// Covers records whose mere presence counts. An empty "#P(U)Control" switches the control on, and
// an empty "#Customer" still makes a customer. Contracted capacities are texts, so "3x25" and "x"
// are both accepted.
TEST(KwReadElementLoad, KeysControlsCustomersAndMavro) {
  TSectionRun s(912);
  s.Run(ReadLoadSection,
        General("P:0.3 Q:0.1 Unbalanced:1 Delta:1 Fp1:0.5 Fq3:0.2 Earthing:0 LargeConsumers:1 GenerousConsumers:2 "
                "SmallConsumers:3 HarmonicsType:'' HarmonicImpedance:1") +
            "#P(U)Control\n#P(f)Control Input3:49.5 Output3:0.5\n#P(f)Control Output3:0.7\n"
            "#HarmonicsType h2:1\n#MAVRO MAVRO:abc\n#MAVRO MAVRO0:x\n#MAVRO MAVRO:''\n"
            "#Customer EAN:871 ContractedCapacity:3x25 ContractedFeedInCapacity:x\n#Customer\n");
  TBelasting* b = s.Only<TBelasting>();
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->P, 0.3);
  EXPECT_TRUE(b->Asymmetrisch);
  EXPECT_TRUE(b->Driehoek);
  EXPECT_DOUBLE_EQ(b->fp[1], 0.5);
  EXPECT_DOUBLE_EQ(b->fq[3], 0.2);
  EXPECT_EQ(b->Royaalverbruikers, 2);
  EXPECT_TRUE(b->HarmonischeImpedantie);
  EXPECT_TRUE(b->PUregeling.Aanwezig);
  EXPECT_TRUE(b->Pfregeling.Aanwezig);
  EXPECT_FALSE(b->PIregeling.Aanwezig);
  // The second "#P(f)Control" has no "Input3", so the value of the first one stays. Its "Output3"
  // does replace the earlier 0.5 with 0.7: records of one kind are laid over each other.
  EXPECT_DOUBLE_EQ(b->Pfregeling.Curve.Input_Hz[3], 49.5);
  EXPECT_DOUBLE_EQ(b->Pfregeling.Curve.Output[3], 0.7);
  EXPECT_DOUBLE_EQ(b->HarmonischenType->Percentages[2], 1);
  // A load has one key, "MAVRO", in each record. "MAVRO0" is not that key, and an empty value adds
  // no entry, so one of the three records is left.
  EXPECT_EQ(b->MAVRO, TStringList{"abc"});
  ASSERT_EQ(b->Klanten.size(), 2u);
  EXPECT_EQ(b->Klanten[0].EAN, "871");
  EXPECT_EQ(b->Klanten[0].GecontracteerdVermogen, "3x25");
  EXPECT_EQ(b->Klanten[0].GecontracteerdVermogenTeruglevering, "x");
  EXPECT_EQ(b->Klanten[1].EAN, "");
}

// Unlike a load, a transformer load is not cleared first: a behaviour that is not found leaves the
// factory's object in place. The test also follows the loading limit through the check, which
// brings 200 down to 150 and writes a line in the note, although the element is not rejected.
TEST(KwReadElementLoad, TransformerLoadKeepsItsDefaultsAndNotesRepairs) {
  const std::string avond = GuidText(AvondPatroon()->GUID);
  TSectionRun s(911);
  s.Run(ReadTransformerLoadSection,
        General(("LoadP:0.2 LoadQ:0.1 LoadBehaviour:" + std::string(kUnknown) + " GenerationP:0.05 PVPnom:0.03 " +
                 "PvProfile:" + avond + " PVIk/Inom:1.1 TransformerType:'\"\"' TapPosition:2 LoadrateMax:200")
                    .c_str()) +
            "#TransformerType ShortName:T Snom:0.4 Unom1:10 Unom2:0.4 Uk:4 Pk:4 Po:0.5 WindingConnection1:D "
            "WindingConnection2:YN ClockNumber:5 TapSide:1 TapSize:0.25 TapMin:1 TapNom:3 TapMax:5\n"
            "#MAVRO MAVRO5:five MAVRO0:zero MAVRO101:no\n#MAVRO MAVRO101:no\n"
            "#Thermal Hotspotfactor:1.1 PaperThermallyUpgraded:1 TemperatureCorrection:2\n#Customer EAN:1\n");
  EXPECT_EQ(s.Failed, 0) << (s.Errors.empty() ? "" : s.Errors.front());
  TTrafoBel* t = s.Only<TTrafoBel>();
  ASSERT_NE(t, nullptr);
  EXPECT_DOUBLE_EQ(t->Belasting.P, 0.2);
  EXPECT_EQ(t->Belasting.Gedrag, DefaultGedrag());
  EXPECT_EQ(t->Patroon, DefaultPatroon());
  EXPECT_EQ(t->Opwekking.Groei, GeenGroei());
  EXPECT_EQ(t->PV.Patroon, AvondPatroon());
  EXPECT_DOUBLE_EQ(t->PV.IkInom, 1.1);
  EXPECT_EQ(t->TrafoType->Naam, "\"\"");
  EXPECT_EQ(t->TrafoType->ShortNaam, "T");
  // The winding words are turned into enumeration values: "D" for the first winding and "YN" for
  // the second.
  EXPECT_EQ(t->TrafoType->Schak1, sD);
  EXPECT_EQ(t->TrafoType->Schak2, sYN);
  EXPECT_EQ(t->TrafoType->Klok, 5);
  EXPECT_EQ(t->TrafoType->Tapmax, 5);
  EXPECT_EQ(t->Trapstand, 2);
  // Here the keys are numbered from 0 to 100 and are taken by number, not in file order: "MAVRO5"
  // stands first in the record but comes after "MAVRO0". Numbers that are not given leave no gap,
  // and 101 is not a key.
  EXPECT_EQ(t->MAVRO, (TStringList{"zero", "five"}));
  EXPECT_TRUE(t->Thermisch.GeupgradePapier);
  EXPECT_DOUBLE_EQ(t->Thermisch.OmgevingsTemparatuurCorrectie, 2);
  EXPECT_EQ(t->Klanten.size(), 1u);
  // The check clamps the loading limit and notes the change.
  EXPECT_DOUBLE_EQ(t->EigenBmax, 150);
  EXPECT_NE(t->Notitie.find("Aanpassing van Bmax: "), std::string::npos) << t->Notitie;
}

// Three sections are read one after the other on one network. Each node ends up with two elements
// in the order of the runs: capacitor and coil at the first, capacitor and earthing transformer at
// the second.
TEST(KwReadElementShunt, CapacitorCoilAndEarthingTransformer) {
  TSectionRun s(912);
  s.Run(ReadShuntCapacitorSection,
        General("Q:0.5 Unom:10 Earthing:0 VoltageControl:1 Uon:9.5 Uoff:10.5 OnlyDuringMotorstart:1 "
                "PassiveFilterFrequency:250 PassiveFilterQualityFactor:30 NotPreferred:1") +
            "#ActiveFilter Inom:5 h4:20\n" + General("", kNode2));
  // The limits are the other way round than for the capacitor. A coil pulls the voltage down, so
  // it switches on at the high value (10.5) and off at the low one (9.5).
  s.Run(ReadShuntCoilSection, General("Q:0.2 Unom:10 VoltageControl:1 Uon:10.5 Uoff:9.5"));
  s.Run(ReadEarthingTransformerSection,
        General("Re:1 Xe:2 EarthingTransformerType:ET", kNode2) + "#EarthingTransformerType R0:3 X0:4\n");
  EXPECT_EQ(s.Failed, 0) << (s.Errors.empty() ? "" : s.Errors.front());
  ASSERT_EQ(s.Node1->ElementLijst.size(), 2u);
  ASSERT_EQ(s.Node2->ElementLijst.size(), 2u);
  auto* c = CheckedCast<TCondensator>(s.Node1->ElementLijst[0].get());
  EXPECT_DOUBLE_EQ(c->Q, 0.5);
  EXPECT_TRUE(c->SpanningsRegeling.Aan);
  EXPECT_DOUBLE_EQ(c->SpanningsRegeling.Uuit, 10.5);
  EXPECT_TRUE(c->AlleenBijMotorstart);
  EXPECT_DOUBLE_EQ(c->PassiefFilter.Kwaliteit, 30);
  // The text has "NotPreferred:1", but that is no key of a shunt capacitor.
  EXPECT_FALSE(c->NietPreferent);
  EXPECT_DOUBLE_EQ(c->ActiefFilter.Inom, 5);
  // "h4" is a key of the "#ActiveFilter" record; the neighbouring order 3 was not given and keeps
  // its factory value.
  EXPECT_DOUBLE_EQ(c->ActiefFilter.Percentages[4], 20);
  EXPECT_DOUBLE_EQ(c->ActiefFilter.Percentages[3], 100);  // the factory's odd orders
  auto* d = CheckedCast<TCondensator>(s.Node2->ElementLijst[0].get());
  // The second capacitor has no filter record and shows the bare factory values: 100 for odd
  // orders and 0 for even ones.
  EXPECT_DOUBLE_EQ(d->ActiefFilter.Percentages[99], 100);
  EXPECT_DOUBLE_EQ(d->ActiefFilter.Percentages[98], 0);
  auto* sp = CheckedCast<TSpoel>(s.Node1->ElementLijst[1].get());
  EXPECT_TRUE(sp->Regeling);
  EXPECT_DOUBLE_EQ(sp->Uin, 10.5);
  auto* n = CheckedCast<TNultrafo>(s.Node2->ElementLijst[1].get());
  EXPECT_EQ(n->N, 1);  // the factory's earthing
  EXPECT_DOUBLE_EQ(n->Xe, 2);
  EXPECT_EQ(n->NulTrafoType->Naam, "ET");
  EXPECT_DOUBLE_EQ(n->NulTrafoType->X0, 4);
}

// The same text is read as 9.11 and as 9.12, so a difference in the result comes from the version.
// The inverter's "k" is the one expected to differ.
TEST(KwReadElementWind, InputWordsAndTheInverterRecordByVersion) {
  for (int32_t version : {911, 912}) {
    TSectionRun s(version);
    s.Run(ReadWindTurbineSection,
          General("NumberOf:2 WindSpeedOrPref:P WindSpeed:12 Pref:1 AxisHeight:80 WindTurbineType:W") +
              "#WindTurbineType Pnom:2 Unom:0.69 Ik/Inom:1.2 WindSpeedCuttedOut:28\n#Inverter k:1.3\n"
              "#QControl Sort:2 CosRef:0.95 Inductive:1 NoPNoQ:0 Input1:0.9 Output5:-0.4\n#P(f)Control\n" +
              General("", kNode2));
    EXPECT_EQ(s.Failed, 0) << version << (s.Errors.empty() ? "" : s.Errors.front());
    TWindturbine* w = s.Only<TWindturbine>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Aantal, 2);
    EXPECT_EQ(w->Opgave, wtoP);
    EXPECT_DOUBLE_EQ(w->Ashoogte, 80);
    EXPECT_DOUBLE_EQ(w->WindturbineType->WindCuttedOut, 28);
    // 9.11 does not read "k" for a wind turbine, so the value stays 0 there.
    EXPECT_DOUBLE_EQ(w->Inverter.kaa, version == 912 ? 1.3 : 0) << version;
    EXPECT_EQ(w->Inverter.Qregeling.Soort, 2);
    EXPECT_TRUE(w->Inverter.Qregeling.Inductief);
    EXPECT_FALSE(w->Inverter.Qregeling.GeenPgeenQ);
    EXPECT_DOUBLE_EQ(w->Inverter.Qregeling.Curve.Output[5], -0.4);
    EXPECT_FALSE(w->Inverter.PUregeling.Aanwezig);
    // The record is empty, yet it switches the control on. The voltage control beside it has no
    // record and stays off.
    EXPECT_TRUE(w->Inverter.Pfregeling.Aanwezig);
    TWindturbine* d = s.Only<TWindturbine>(s.Node2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Opgave, wtoV);
    TOwned<TWindturbine> fresh = CreateWindturbine(nullptr);
    // The second turbine has no control records, so the frequency curve must still be the
    // factory's as a whole.
    EXPECT_EQ(d->Inverter.Pfregeling.Curve.Input_Hz, fresh->Inverter.Pfregeling.Curve.Input_Hz);
  }
}

// In 9.12 each control has a record of its own. The restriction record is not one of this section
// and leaves no trace, and both efficiency types combine a name from "#Inverter" with values from
// their own records.
TEST(KwReadElementBattery, Version912ControlRecords) {
  TSectionRun s(912);
  s.Run(ReadBatterySection,
        General("Pref:0.1 StateOfCharge:40 Capacity:2") +
            "#Inverter Snom:0.5 Unom:0.4 Ik/Inom:1.1 k:1.2 ChargeEfficiencyType:CE DischargeEfficiencyType:DE\n"
            "#P(I)Control Sort:2 Input2:0.5\n#PControl Sort:1 Input1:9\n"
            "#QControl Sort:1 CosRef:0.9 Direction:-1 NoPNoQ:1\n#ChargeEfficiencyType Input1:0.1 Output1:90\n"
            "#DischargeEfficiencyType Output5:97\n#Restriction Pmax:1\n");
  TAccu* a = s.Only<TAccu>();
  ASSERT_NE(a, nullptr);
  EXPECT_DOUBLE_EQ(a->SoC, 40);
  EXPECT_DOUBLE_EQ(a->Capaciteit, 2);
  EXPECT_DOUBLE_EQ(a->Inverter.kaa, 1.2);
  EXPECT_EQ(a->Inverter.OplaadRendementType->Naam, "CE");
  EXPECT_DOUBLE_EQ(a->Inverter.OplaadRendementType->Output[1], 90);
  EXPECT_DOUBLE_EQ(a->Inverter.OntlaadRendementType->Output[5], 97);
  EXPECT_TRUE(a->Inverter.PIregeling.Aanwezig);
  // A "Sort" of 2 is read as it stands; the check brings it back to 1 and notes it.
  EXPECT_EQ(a->Inverter.PIregeling.Soort, 1);
  EXPECT_NE(a->Notitie.find("Aanpassing van P(I)-regelingsoort: 2 --> 1"), std::string::npos) << a->Notitie;
  // Correcting the sort does not throw the curve away.
  EXPECT_DOUBLE_EQ(a->Inverter.PIregeling.Curve.Input[2], 0.5);
  EXPECT_FALSE(a->Inverter.PUregeling.Aanwezig);  // "#PControl" is no 9.12 record
  // A battery keeps the direction of its Q control as a number, -1 here, where turbines and panels
  // have an inductive flag.
  EXPECT_EQ(a->Inverter.Qregeling.Richting, -1);
  EXPECT_TRUE(a->Inverter.Qregeling.GeenPgeenQ);
  EXPECT_TRUE(a->Contract->Capaciteitsbeperkingen.empty());
  EXPECT_EQ(a->Patroon, DefaultPatroon());
}

// In 9.11 one record, "#PControl", serves several controls and its "Sort" chooses which. 1 fills
// the voltage curve, 2 has lapsed and leaves a line in the note, and without "Sort" nothing is
// stored. "#P(I)Control" and the inverter's "k" are not read for a 9.11 battery.
TEST(KwReadElementBattery, Version911PControlSelectors) {
  TSectionRun s(911);
  s.Run(ReadBatterySection,
        General("Name:a") + "#Inverter k:1.2\n#PControl Sort:1 Input1:0.9 Output1:-1\n#P(I)Control Input1:5\n" +
            General("Name:b", kNode2) + "#PControl Sort:2 Input1:0.9\n");
  // A second run on the same network: battery c joins the first node behind a.
  s.Run(ReadBatterySection, General("Name:c") + "#PControl Input1:0.9\n");
  EXPECT_EQ(s.Failed, 0) << (s.Errors.empty() ? "" : s.Errors.front());
  ASSERT_EQ(s.Node1->ElementLijst.size(), 2u);
  auto* a = CheckedCast<TAccu>(s.Node1->ElementLijst[0].get());
  EXPECT_DOUBLE_EQ(a->Inverter.kaa, 0);
  EXPECT_TRUE(a->Inverter.PUregeling.Aanwezig);
  EXPECT_DOUBLE_EQ(a->Inverter.PUregeling.Curve.Output[1], -1);
  EXPECT_FALSE(a->Inverter.PIregeling.Aanwezig);
  TOwned<TAccu> fresh = CreateAccu(nullptr);
  // "Sort:1" selected the curve and is used up by that. It is not stored as the sort of the
  // voltage control.
  EXPECT_EQ(a->Inverter.PUregeling.Soort, fresh->Inverter.PUregeling.Soort);
  TAccu* b = s.Only<TAccu>(s.Node2);
  ASSERT_NE(b, nullptr);
  // The lapsed control is no error: battery b is accepted and the note tells the user to take a
  // profile instead.
  EXPECT_NE(b->Notitie.find("P(t)-regeling is vervallen. Gebruik een profiel hiervoor."), std::string::npos);
  EXPECT_FALSE(b->Inverter.PUregeling.Aanwezig);
  EXPECT_FALSE(b->Inverter.PIregeling.Aanwezig);
  auto* c = CheckedCast<TAccu>(s.Node1->ElementLijst[1].get());
  EXPECT_FALSE(c->Inverter.PUregeling.Aanwezig);
  // "Input1:0.9" had no selector, so the curve must still have the factory's first point.
  EXPECT_DOUBLE_EQ(c->Inverter.PUregeling.Curve.Input[1], fresh->Inverter.PUregeling.Curve.Input[1]);

  // A selector that is no number is a bad value, unlike a missing one.
  TSectionRun bad(911);
  bad.Run(ReadBatterySection, General("Name:x") + "#PControl Sort:one\n");
  EXPECT_EQ(bad.Failed, 1);
  ASSERT_EQ(bad.Errors.size(), 1u);
  EXPECT_TRUE(bad.Errors[0].ends_with(": invalid value;"));
}

// The file's "Longitude" goes to Breedtegraad and "Latitude" to Lengtegraad. Files and reader
// agree on this pairing, so changing one key alone would swap the coordinates. The digit in the
// panel keys is the index of the panel.
TEST(KwReadElementPV, LongitudeAndLatitudeKeepTheirFilePairing) {
  for (int32_t version : {911, 912}) {
    TSectionRun s(version);
    s.Run(ReadPVSection,
          General("Scaling:0.8 Longitude:52 Latitude:5 Panel1Pnom:0.01 Panel2Orientation:180 Panel3Slope:35") +
              "#Inverter Snom:0.02 Unom:0.4 Ik/Inom:1.2 k:1.4 Cosk:0.9 Capacitivek:1 EfficiencyType:'\"\"' "
              "Uoff:1.1\n#EfficiencyType Input3:0.5 Output3:96\n#P(U)Control Input1:1.05\n"
              "#QControl Sort:1 Inductive:1\n#Restriction Sort:Fixed Pmax:0.01\n");
    EXPECT_EQ(s.Failed, 0) << version << (s.Errors.empty() ? "" : s.Errors.front());
    TPV* p = s.Only<TPV>();
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->Schaling, 0.8);
    EXPECT_DOUBLE_EQ(p->Breedtegraad, 52);
    EXPECT_DOUBLE_EQ(p->Lengtegraad, 5);
    EXPECT_DOUBLE_EQ(p->Paneel[1].Pnom, 0.01);
    EXPECT_DOUBLE_EQ(p->Paneel[2].Orientatie, 180);
    EXPECT_DOUBLE_EQ(p->Paneel[3].Helling, 35);
    // For 9.11 the key is not read. The expected value is then the factory's, taken from a panel
    // made for this comparison alone.
    EXPECT_DOUBLE_EQ(p->Inverter.kaa, version == 912 ? 1.4 : CreatePV(nullptr)->Inverter.kaa) << version;
    EXPECT_DOUBLE_EQ(p->Inverter.Cosk, 0.9);
    EXPECT_TRUE(p->Inverter.Capacitiefk);
    EXPECT_EQ(p->Inverter.RendementType->Naam, "\"\"");
    EXPECT_DOUBLE_EQ(p->Inverter.RendementType->Output[3], 96);
    EXPECT_DOUBLE_EQ(p->Inverter.Uuit, 1.1);
    EXPECT_TRUE(p->Inverter.PUregeling.Aanwezig);
    EXPECT_TRUE(p->Inverter.Qregeling.Inductief);
    EXPECT_EQ(p->Contract->Capaciteitsbeperkingen.size(), 1u);
  }
}

// The sort word is compared without regard to case. An unknown word gives a synchronous generator,
// just as a missing key does, and is no bad value. The profile is unknown in all cases and is
// replaced by the default.
TEST(KwReadElementGenerator, SortWordsAndTheProfileRule) {
  struct Case {
    const char* sort;
    TElementSoort soort;
  };
  const Case cases[] = {{"w", Windturbine}, {"pv", PV}, {"G", SynGen}, {"x", SynGen}, {"", SynGen}};
  for (const Case& c : cases) {
    TSectionRun s(912);
    // For the empty case the key is left out altogether, so that row tests a missing "Sort" and
    // not an empty one.
    const std::string rest = std::string("Snom:1 P:0.5 Q:0.1 Ik/Inom:1.2 Profile:") + kUnknown +
                             (*c.sort ? std::string(" Sort:") + c.sort : std::string());
    s.Run(ReadGeneratorSection, General(rest.c_str()) + "#Restriction Pmax:1\n");
    EXPECT_EQ(s.Failed, 0) << c.sort << (s.Errors.empty() ? "" : s.Errors.front());
    TOpwekker* o = s.Only<TOpwekker>();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Soort, c.soort) << c.sort;
    EXPECT_DOUBLE_EQ(o->IkInom, 1.2);
    EXPECT_EQ(o->Patroon, DefaultPatroon());
    EXPECT_EQ(o->Contract->Capaciteitsbeperkingen.size(), 1u);
  }
}

// "SubNumber" is a key of seven sections up to 9.9, read as a SmallInt and
// never tested; 9.10 and the other sections ignore it.
TEST(KwReadElementOlder, SubNumberUpTo99) {
  // The seven readers that know the key. One text serves them all, because a key that a section
  // does not know is passed over.
  const TSectionReader withSubNumber[] = {ReadLoadSection,           ReadTransformerLoadSection,
                                          ReadShuntCapacitorSection, ReadShuntCoilSection,
                                          ReadEarthingTransformerSection, ReadWindTurbineSection,
                                          ReadBatterySection};
  for (int32_t version : {97, 98, 99, 910}) {
    for (TSectionReader reader : withSubNumber) {
      TSectionRun s(version);
      s.Run(reader, General("SubNumber:7 Q:1 Unom:10"));
      EXPECT_EQ(s.Failed, 0) << version << (s.Errors.empty() ? "" : s.Errors.front());
      ASSERT_EQ(s.Node1->ElementLijst.size(), 1u) << version;
      // From 9.10 on the 7 in the file is ignored and the number stays 0.
      EXPECT_EQ(s.Node1->ElementLijst[0]->SubNr, version < 910 ? 7 : 0) << version;
    }
    // One sub-number twice at a node: both kept, no sub-number test.
    TSectionRun twice(version);
    twice.Run(ReadLoadSection,
              General("Name:a SubNumber:1") + "#General Node:" + kNode1 + " GUID:" + kElem2 + " Name:b SubNumber:1\n");
    // In 9.6 the second load would be refused with "double number;". From 9.7 on elements have
    // GUIDs, and the sub-number is information only.
    EXPECT_EQ(twice.Node1->ElementLijst.size(), 2u) << version;
    TSectionRun pv(version);
    pv.Run(ReadPVSection, General("SubNumber:7"));
    // The PV section is not among the seven, so 0 is expected in the older versions too.
    EXPECT_EQ(pv.Only<TPV>()->SubNr, 0);

    // Out of the SmallInt range: a bad value up to 9.9, an unread key in 9.10.
    TSectionRun big(version);
    // A SmallInt ends at 32767, so 40000 does not fit. The same text proves both sides: rejected
    // where the key is read, harmless where it is not.
    big.Run(ReadLoadSection, General("Name:L SubNumber:40000"));
    EXPECT_EQ(big.Failed, version < 910 ? 1 : 0) << version;
    EXPECT_EQ(big.Node1->ElementLijst.size(), version < 910 ? 0u : 1u) << version;
    if (version < 910) {
      ASSERT_EQ(big.Errors.size(), 1u);
      EXPECT_TRUE(big.Errors[0].ends_with(": invalid value;")) << big.Errors[0];
    }
  }
}

// A second source at a node is refused while the first one is drawn; an
// undrawn first source counts as deleted and lets the second one in.
TEST(KwReadElementOlder, SecondSourceAtANode) {
  for (int32_t version : {97, 98, 99, 910}) {
    // The first source has a presentation on the sheet where its node is drawn. It therefore
    // counts, and the second one is refused.
    TSectionRun drawn(version);
    drawn.Run(ReadSourceSection,
              General("Name:S1") + "#Presentation Sheet:" + kSheet1 + "\n" + General("Name:S2"));
    EXPECT_EQ(drawn.Failed, 1) << version;
    ASSERT_EQ(drawn.Errors.size(), 1u) << version;
    EXPECT_TRUE(drawn.Errors[0].ends_with("reeds spanningsregelende element(en) aan knooppunt; ")) << drawn.Errors[0];
    EXPECT_EQ(drawn.Only<TNetvoeding>()->Naam, "S1");

    // No presentation, or only one that cannot be drawn (on a sheet the node
    // is not drawn on): the first source does not count.
    for (const std::string& first : {std::string(""), "#Presentation Sheet:" + std::string(kUnknown) + "\n"}) {
      TSectionRun undrawn(version);
      undrawn.Run(ReadSourceSection,
                  General("Name:S1") + first + General("Name:S2") + "#Presentation Sheet:" + kSheet1 + "\n");
      // Both sources are accepted. The order matters: S1 is undrawn at the moment S2 is checked,
      // and the presentation that S2 has does not count against S2 itself.
      EXPECT_EQ(undrawn.Failed, 0) << version << first;
      EXPECT_EQ(undrawn.Node1->ElementLijst.size(), 2u) << version << first;
    }
  }
}

// Keys and records 9.11 added are not read before it; the keys renamed
// after 9.10 are read under their older names.
TEST(KwReadElementOlder, KeysOfLaterVersionsAreNotRead) {
  // Four sections are read in runs of their own. Each text mixes keys the old versions know with
  // keys they do not, so the test shows that the record itself was read and just the later keys
  // were passed over.
  for (int32_t version : {97, 98, 99, 910}) {
    TSectionRun s(version);
    s.Run(ReadSourceSection, General("U2:5 Uref:1.05") + "#Icon Text:ic Shape:2\n");
    TNetvoeding* v = s.Only<TNetvoeding>();
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->U2, 0);
    EXPECT_DOUBLE_EQ(v->Uref, 1.05);
    // The whole "#Icon" record is unknown before 9.11.
    EXPECT_EQ(v->Icoon.Tekst, "");

    TSectionRun g(version);
    g.Run(ReadSynchronousGeneratorSection,
          General("AbsorbsQ:1") + "#Presentation Sheet:" + kSheet1 + " IconX:8\n" + General("Inductive:1", kNode2));
    // "AbsorbsQ" is the older name of "Inductive". The second generator uses the newer name and
    // must stay unaffected.
    EXPECT_TRUE(g.Only<TSynGen>()->Inductief);
    EXPECT_EQ(g.Only<TSynGen>()->Presentaties[0].get()->Sheet, g.Sheet1);
    // The presentation is read and has its sheet; its "IconX:8" is not, so the offset stays 0.
    EXPECT_EQ(CheckedCast<TElementPresentatie>(g.Only<TSynGen>()->Presentaties[0].get())->IcoonX, 0);
    EXPECT_FALSE(g.Only<TSynGen>(g.Node2)->Inductief);

    TSectionRun t(version);
    t.Run(ReadTransformerLoadSection,
          General("PVIk/Inom:1.3") + "#Thermal Hotspotfactor:1.1 PaperThermallyUpgraded:0\n#Customer EAN:1\n");
    TTrafoBel* tb = t.Only<TTrafoBel>();
    TOwned<TTrafoBel> fresh = CreateTrafoBel(nullptr);
    ASSERT_NE(tb, nullptr);
    // Compared with a fresh object, because the point is that the default was left alone and not
    // what it is.
    EXPECT_DOUBLE_EQ(tb->PV.IkInom, fresh->PV.IkInom);
    EXPECT_DOUBLE_EQ(tb->Thermisch.HotspotFactor, fresh->Thermisch.HotspotFactor);
    EXPECT_EQ(tb->Thermisch.GeupgradePapier, fresh->Thermisch.GeupgradePapier);
    EXPECT_TRUE(tb->Klanten.empty());

    TSectionRun pv(version);
    pv.Run(ReadPVSection, General("") + "#Inverter Snom:0.01 Cosk:0.5 Capacitivek:1\n");
    TOwned<TPV> freshPV = CreatePV(nullptr);
    ASSERT_NE(pv.Only<TPV>(), nullptr);
    // Proves that the "#Inverter" record was read, so the unchanged cosine below is due to its key
    // and not to a skipped record.
    EXPECT_DOUBLE_EQ(pv.Only<TPV>()->Inverter.Snom, 0.01);
    EXPECT_DOUBLE_EQ(pv.Only<TPV>()->Inverter.Cosk, freshPV->Inverter.Cosk);
    EXPECT_EQ(pv.Only<TPV>()->Inverter.Capacitiefk, freshPV->Inverter.Capacitiefk);
  }
}

// The synchronous motor's powers are electrical up to 9.10: "Pref" and the
// type's "Snom" become mechanical with the fixed efficiency 0.96, right after
// their keys, whether or not the keys are there; the type's "Xd2" of 9.9 is
// "Xd2sat" in 9.10.
TEST(KwReadElementOlder, SynchronousMotorConversions) {
  struct Case {
    int32_t version;
    std::string text;
    // The values expected after the conversion. For "Pref:100" pmech is 100 * 0.96 = 96, and for
    // "Snom:100 CosNom:0.9" pmnom is 100 * 0.9 * 0.96 = 86.4.
    double pmech, pmnom, cosnom, xd2sat;
  };
  TOwned<TSynMot> fresh = CreateSynMot(nullptr);
  // Expected wherever the version does not know the key in the text, such as "Xd2sat" in 9.7.
  const double xd2 = fresh->SynMotType->Xd2sat;
  // Without "CosNom" the factory's 0.85 is used: 100 * 0.85 * 0.96 = 81.6. In the row with two
  // type records the second one has no "Snom", so the conversion starts from the 86.4 already held
  // and gives 86.4 * 0.9 * 0.96, about 74.65.
  const Case cases[] = {
      {99, General("Pref:100") + "#SynchronousMotorType Snom:100 CosNom:0.9 Xd2:0.3 Xd2sat:0.4\n", 96, 86.4, 0.9, 0.3},
      {97, General("Pref:100") + "#SynchronousMotorType Snom:100 CosNom:0.9 Xd2:0.25\n", 96, 86.4, 0.9, 0.25},
      {97, General("Pref:100") + "#SynchronousMotorType Snom:100 CosNom:0.9 Xd2sat:0.25\n", 96, 86.4, 0.9, xd2},
      {98, General("Pref:100") + "#SynchronousMotorType Snom:100 CosNom:0.9 Xd2:0.25\n", 96, 86.4, 0.9, 0.25},
      {910, General("Pref:100") + "#SynchronousMotorType Snom:100 CosNom:0.9 Xd2:0.3 Xd2sat:0.4\n", 96, 86.4, 0.9,
       0.4},
      // No "Pref" and no "CosNom": the factory's values, converted.
      {99, General("") + "#SynchronousMotorType Snom:100\n", fresh->Pmech * 0.96, 81.6, 0.85, xd2},
      {910, General("") + "#SynchronousMotorType Snom:100\n", fresh->Pmech * 0.96, 81.6, 0.85, xd2},
      // A second type record converts the converted value once more.
      {910, General("Pref:1") + "#SynchronousMotorType Snom:100 CosNom:0.9\n#SynchronousMotorType\n", 0.96,
       86.4 * 0.9 * 0.96, 0.9, xd2},
      // The 9.11 keys are not read.
      {99, General("Pmechanic:5 Capacitive:1 SuppliesQ:1") + "#SynchronousMotorType Snom:10 Pnom:7 Efficiency:90 p2:0.5\n",
       fresh->Pmech * 0.96, 10 * 0.85 * 0.96, 0.85, xd2},
  };
  for (const Case& c : cases) {
    TSectionRun s(c.version);
    s.Run(ReadSynchronousMotorSection, c.text);
    EXPECT_EQ(s.Failed, 0) << c.text << (s.Errors.empty() ? "" : s.Errors.front());
    TSynMot* m = s.Only<TSynMot>();
    ASSERT_NE(m, nullptr) << c.text;
    // Compared with a tolerance, since the products can differ in the last digits depending on the
    // order of multiplication.
    EXPECT_NEAR(m->Pmech, c.pmech, 1e-9) << c.version << " " << c.text;
    EXPECT_NEAR(m->SynMotType->Pmnom, c.pmnom, 1e-9) << c.version << " " << c.text;
    EXPECT_DOUBLE_EQ(m->SynMotType->Cosnom, c.cosnom) << c.text;
    EXPECT_DOUBLE_EQ(m->SynMotType->Xd2sat, c.xd2sat) << c.version << " " << c.text;
    // The 0.96 is a fixed factor of the conversion and is not written into the type's own
    // efficiency.
    EXPECT_DOUBLE_EQ(m->SynMotType->Rendement, fresh->SynMotType->Rendement);
    EXPECT_DOUBLE_EQ(m->SynMotType->p2, fresh->SynMotType->p2);
    // "SuppliesQ" is the key the older versions read for this field. It occurs in one row only, so
    // the flag must be false in the others.
    EXPECT_EQ(m->Capacitief, c.text.find("SuppliesQ:1") != std::string::npos) << c.text;
  }
  // A converted power too large for a number rejects the motor.
  TSectionRun big(910);
  // 1e300 * 1e300 is far beyond the range of a double, about 1.8e308. Both keys can be read by
  // themselves, so the rejection comes from the converted product.
  big.Run(ReadSynchronousMotorSection, General("Name:M") + "#SynchronousMotorType Snom:1e300 CosNom:1e300\n");
  EXPECT_TRUE(big.Node1->ElementLijst.empty());
  ASSERT_EQ(big.Errors.size(), 1u);
  EXPECT_TRUE(big.Errors[0].ends_with(": invalid value;")) << big.Errors[0];
}

// A load's references not found are cleared and the check gives the
// built-ins; a transformer load keeps its factory's. "Qprofile" is a 9.10 key.
TEST(KwReadElementOlder, LoadReferencesAndTheQProfile) {
  const std::string middag = GuidText(MiddagPatroon()->GUID);
  for (int32_t version : {97, 98, 99, 910}) {
    TSectionRun s(version);
    s.Run(ReadLoadSection, General(("Name:L Qprofile:" + middag).c_str()) + "#Customer EAN:1\n");
    s.Run(ReadTransformerLoadSection, General("Name:T", kNode2));
    // Cleared references are repaired without a message, and the "#Customer" record, unknown
    // before 9.11, does not give one either.
    EXPECT_TRUE(s.Errors.empty()) << version << ": " << (s.Errors.empty() ? "" : s.Errors.front());
    TBelasting* b = s.Only<TBelasting>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Gedrag, DefaultGedrag());
    EXPECT_EQ(b->Groei, GeenGroei());
    EXPECT_EQ(b->Patroon, DefaultPatroon());
    // In the versions before 9.10 the key is ignored, and a missing Q profile stays null.
    EXPECT_EQ(b->QPatroon, version == 910 ? MiddagPatroon() : nullptr) << version;
    EXPECT_TRUE(b->Klanten.empty());
    TTrafoBel* t = s.Only<TTrafoBel>(s.Node2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Belasting.Gedrag, DefaultGedrag());
    EXPECT_EQ(t->PV.Patroon, DefaultPatroon());
  }
}

// Up to 9.10 the sign of "CosRef" gives the direction of the Q control; the
// cosine is kept without sign. A record without "CosRef" works on the value
// held, and a cosine of -0 is not inductive.
TEST(KwReadElementOlder, QControlSignOfTheCosine) {
  // "Inductive:0" and "Direction:0" are there to contradict the sign. The expected direction is 1,
  // so the sign decides and these keys have no say before 9.11.
  const std::string negative = "#QControl CosRef:-0.9 Inductive:0 Direction:0\n";
  // Used right after the record above. The value held is then 0.9 without a sign, so the direction
  // goes back to 0 while the cosine stays 0.9.
  const std::string without = "#QControl Sort:2\n";
  // Minus zero is not less than zero, so the sign test does not take it for inductive.
  const std::string zero = "#QControl CosRef:-0\n";
  for (int32_t version : {97, 98, 99, 910}) {
    for (TSectionReader reader : {ReadWindTurbineSection, ReadPVSection, ReadBatterySection}) {
      TSectionRun s(version);
      // One text gives three elements: a with the negative cosine, b with the negative one
      // followed by a record without the key, and c with minus zero. The last two share the second
      // node.
      s.Run(reader, General("Name:a") + negative + General("Name:b", kNode2) + negative + without +
                        General("Name:c", kNode2) + zero);
      EXPECT_EQ(s.Failed, 0) << version << (s.Errors.empty() ? "" : s.Errors.front());
      ASSERT_EQ(s.Node1->ElementLijst.size(), 1u);
      ASSERT_EQ(s.Node2->ElementLijst.size(), 2u);
      // Hides the difference between the three classes. Turbine and PV have an inductive flag and
      // the battery a direction number, but for this test both come out as 0 or 1. The cosine is
      // handed back through Cos.
      auto sign = [](TElement* E, double& Cos) -> int {
        switch (GetElementSoort(E)) {
          case Windturbine: {
            const auto& q = CheckedCast<TWindturbine>(E)->Inverter.Qregeling;
            Cos = q.Cosref;
            return q.Inductief ? 1 : 0;
          }
          case PV: {
            const auto& q = CheckedCast<TPV>(E)->Inverter.Qregeling;
            Cos = q.Cosref;
            return q.Inductief ? 1 : 0;
          }
          // The loop uses three readers, so what is neither turbine nor PV is a battery here.
          default: {
            const auto& q = CheckedCast<TAccu>(E)->Inverter.Qregeling;
            Cos = q.Cosref;
            return q.Richting;
          }
        }
      };
      double cos = 0;
      EXPECT_EQ(sign(s.Node1->ElementLijst[0].get(), cos), 1);
      EXPECT_DOUBLE_EQ(cos, 0.9);
      // The second record switched the direction back, because the value it worked on had already
      // lost its sign.
      EXPECT_EQ(sign(s.Node2->ElementLijst[0].get(), cos), 0);
      EXPECT_DOUBLE_EQ(cos, 0.9);
      EXPECT_EQ(sign(s.Node2->ElementLijst[1].get(), cos), 0);  // the check then raises the cosine
    }
  }
}

// The battery's "#PControl" of 9.9 and 9.10: "Sort" 1 the P(U) curve, 2 the
// note line, 3 the P(I) curve with one measure field, resolved after the
// last line; 4 nothing.
TEST(KwReadElementOlder, BatteryPControlSelectors) {
  for (int32_t version : {97, 98, 99, 910}) {
    TSectionRun s(version);
    // All four selectors on one battery, to show that they do not undo each other: after the P(U)
    // curve, the empty selector, the P(I) curve and the lapsed one, both curves are still present.
    s.Run(ReadBatterySection, General("Name:a") + "#PControl Sort:1 Input1:0.9 Output1:1\n#PControl Sort:4 Input2:7\n" +
                                  "#PControl Sort:3 Input1:0.5 MeasureField:" + kField1 + "\n#PControl Sort:2\n");
    EXPECT_EQ(s.Failed, 0) << version << (s.Errors.empty() ? "" : s.Errors.front());
    TAccu* a = s.Only<TAccu>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Inverter.PUregeling.Aanwezig);
    EXPECT_DOUBLE_EQ(a->Inverter.PUregeling.Curve.Input[1], 0.9);
    // "Sort:4" must leave no trace, so its "Input2:7" may not reach the voltage curve.
    EXPECT_NE(a->Inverter.PUregeling.Curve.Input[2], 7);
    EXPECT_TRUE(a->Inverter.PIregeling.Aanwezig);
    EXPECT_DOUBLE_EQ(a->Inverter.PIregeling.Curve.Input[1], 0.5);
    // Compared as a whole: the lapsed selector writes this single line and the other three write
    // nothing.
    EXPECT_EQ(a->Notitie, "P(t)-regeling is vervallen. Gebruik een profiel hiervoor.");

    // The measure field comes later in the file.
    TOwned<TMeetveld> veld = CreateMeetveld(nullptr, s.Node1, 1);
    veld->GUID = Guid(kField1);
    // The measure field enters the table only after the battery was read, as in a file where its
    // section comes later. The parked reference gets its pointer in the resolving step that
    // follows.
    EnterGuidObject(s.R.Guids, veld->GUID, veld.get());
    ResolveGuidReferences(s.R.Guids, *s.Netwerk);
    EXPECT_EQ(a->Inverter.PIregeling.Meetvelden[1], veld.get());
    // The measure field belongs to this test and, being declared after s, is destroyed first. The
    // pointer is cleared so that the battery does not refer to a dead object while the network is
    // taken down.
    a->Inverter.PIregeling.Meetvelden[1] = nullptr;
  }
}

// "WindSpeedOrPref" is a letter in any case; another one is a bad value.
TEST(KwReadElementOlder, WindSpeedOrPrefWords) {
  // 9.7 is left out because it reads a number here. The letters "P" and "w" show both outcomes:
  // the first is known in either case, the second rejects its turbine.
  for (int32_t version : {98, 99, 910}) {
    TSectionRun s(version);
    s.Run(ReadWindTurbineSection, General("Name:p WindSpeedOrPref:P") + General("Name:w WindSpeedOrPref:w", kNode2));
    EXPECT_EQ(s.Only<TWindturbine>()->Opgave, wtoP);
    EXPECT_TRUE(s.Node2->ElementLijst.empty());
    ASSERT_EQ(s.Errors.size(), 1u) << version;
    EXPECT_TRUE(s.Errors[0].ends_with(": invalid value;")) << s.Errors[0];
  }
}

// 9.7 keeps the low byte of the number as read, without a range test; a
// missing key or one that is no integer leaves the factory's wtoV and is no
// bad value.
TEST(KwReadElementOlder, WindSpeedOrPrefNumbersIn97) {
  // 258 is 256 + 2, so its low byte is 2 and the result equals that of "WindSpeedOrPref:2". The
  // letter "p", valid from 9.8 on, is no integer here and leaves wtoV.
  const std::pair<const char*, int> cases[] = {
      {"WindSpeedOrPref:1", wtoP}, {"WindSpeedOrPref:0", wtoV}, {"", wtoV}, {"WindSpeedOrPref:p", wtoV},
      {"WindSpeedOrPref:2", 2},    {"WindSpeedOrPref:258", 2}};
  for (const auto& [key, opgave] : cases) {
    TSectionRun s(97);
    s.Run(ReadWindTurbineSection, General(key));
    EXPECT_EQ(s.Failed, 0) << key;
    TWindturbine* w = s.Only<TWindturbine>();
    ASSERT_NE(w, nullptr) << key;
    // Compared as numbers because 2 has no name among the two input modes used here.
    EXPECT_EQ(static_cast<int>(w->Opgave), opgave) << key;
  }
}

// Before 9.9 the machines carry no "ControlMeasureField": it parks nothing,
// while the control and earthing nodes are parked as in the later versions.
TEST(KwReadElementOlder, ControlMeasureFieldIsNoKeyBefore99) {
  // How often Role was parked on Obj.
  auto parked = [](const TKetmarObject& Obj, std::string_view Role) {
    const std::vector<std::string> all = Parked(Obj);
    // Role is passed with its equals sign, so that a role which merely begins with the same
    // letters is not counted.
    return std::count_if(all.begin(), all.end(), [&](const std::string& p) { return p.starts_with(Role); });
  };
  for (int32_t version : {97, 98, 99}) {
    // Both machines get the same keys, and the generator gets a control node as well. The earthing
    // node proves that references were parked at all, so a count of 0 for the measure field means
    // that its key was not read.
    const std::string keys = std::string("ControlMeasureField:") + kField1 + " EarthingNode:" + kNode2;
    TSectionRun gen(version);
    gen.Run(ReadSynchronousGeneratorSection, General((keys + " ControlNode:" + kNode2).c_str()));
    TSynGen* g = gen.Only<TSynGen>();
    ASSERT_NE(g, nullptr) << version;
    EXPECT_EQ(parked(*g, "regelmeetveld="), version >= 99 ? 1 : 0) << version;
    EXPECT_EQ(parked(*g, "regelknooppunt="), 1);
    EXPECT_EQ(parked(*g, "aardingsknooppunt="), 1);
    TSectionRun mot(version);
    mot.Run(ReadSynchronousMotorSection, General(keys.c_str()));
    TSynMot* m = mot.Only<TSynMot>();
    ASSERT_NE(m, nullptr) << version;
    EXPECT_EQ(parked(*m, "regelmeetveld="), version >= 99 ? 1 : 0) << version;
    EXPECT_EQ(parked(*m, "aardingsknooppunt="), 1);
  }
}

// "#Restriction" in the sections that know it: the sort word in any case;
// another word is a bad value.
TEST(KwReadElementOlder, RestrictionSortWords) {
  struct Case {
    int32_t version;
    TSectionReader reader;
  };
  const Case cases[] = {{99, ReadSynchronousGeneratorSection}, {99, ReadAsynchronousGeneratorSection},
                        {99, ReadLoadSection},                 {99, ReadWindTurbineSection},
                        {99, ReadPVSection},                   {910, ReadPVSection},
                        {910, ReadGeneratorSection}};
  for (const Case& c : cases) {
    TSectionRun s(c.version);
    // Two elements in one text: the first, with the word in capitals, is accepted, and the second,
    // with an unknown word, is rejected. That the first survives shows that the bad value strikes
    // its own element only.
    s.Run(c.reader, General("Name:f") + "#Restriction Sort:FIXED Pmax:2\n" + General("Name:x", kNode2) +
                        "#Restriction Sort:flexible\n");
    TElement* f = s.Only<TElement>();
    ASSERT_NE(f, nullptr) << c.version;
    ASSERT_EQ(f->Contract->Capaciteitsbeperkingen.size(), 1u);
    EXPECT_EQ(f->Contract->Capaciteitsbeperkingen[0]->Soort, cbVast);
    EXPECT_DOUBLE_EQ(f->Contract->Capaciteitsbeperkingen[0]->Pmax, 2);
    EXPECT_TRUE(s.Node2->ElementLijst.empty()) << c.version;
    ASSERT_EQ(s.Errors.size(), 1u) << c.version;
    EXPECT_TRUE(s.Errors[0].ends_with(": invalid value;")) << s.Errors[0];
  }
  // Sections without restrictions ignore the record, and so do 9.7 and 9.8
  // in every section, even with values that cannot be read.
  TSectionRun m(99);
  // The same unknown word as above, in a section that does not read restrictions.
  m.Run(ReadSynchronousMotorSection, General("") + "#Restriction Sort:flexible\n");
  EXPECT_TRUE(m.Only<TSynMot>()->Contract->Capaciteitsbeperkingen.empty());
  for (int32_t version : {97, 98}) {
    for (TSectionReader reader : {ReadSynchronousGeneratorSection, ReadAsynchronousGeneratorSection, ReadLoadSection,
                                  ReadWindTurbineSection, ReadPVSection}) {
      TSectionRun old(version);
      // Neither value could be read. Failed stays 0 because 9.7 and 9.8 pass over the record
      // before looking at its keys.
      old.Run(reader, General("Name:f") + "#Restriction Sort:nonsense Pmax:x\n");
      EXPECT_EQ(old.Failed, 0) << version;
      TElement* f = old.Only<TElement>();
      ASSERT_NE(f, nullptr) << version;
      EXPECT_TRUE(f->Contract->Capaciteitsbeperkingen.empty()) << version;
    }
  }
}

// [GENERATOR] is a 9.10 section: 9.9 reports it and each of its lines as
// unknown data.
TEST(KwReadElementOlder, GeneratorSectionFrom910) {
  // The same body for both versions, without the version line, which is put in front of it below.
  // Any difference in the result then comes from the version.
  const std::string body = std::string("NETWORK\n[NODE]\n#General GUID:") + kNode1 +
                           " Name:N Unom:10\n[]\n[GENERATOR]\n#General Node:" + kNode1 +
                           " Name:G Sort:w\n#Restriction Pmax:1\n[]\n";
  auto r99 = ReadWith(ReaderOf(K99), TextLines("K9.9\n" + body));
  // The unknown section is reported once by its header and then by each of its tags, with the tags
  // in capitals. The closing "[]" is not reported.
  EXPECT_EQ(r99.Errors, (std::vector<std::string>{"Onbekende gegevens: [GENERATOR]", "Onbekende gegevens: #GENERAL",
                                                  "Onbekende gegevens: #RESTRICTION"}));
  EXPECT_EQ(r99.Failed, 1);
  ASSERT_EQ(r99.Netwerk->KnoopLijst.size(), 1u);
  // The node is read as usual; the unknown section costs its own contents and nothing else.
  EXPECT_TRUE(r99.Netwerk->KnoopLijst[0]->ElementLijst.empty());

  auto r910 = ReadWith(ReaderOf(K910), TextLines("K9.10\n" + body));
  // The message is evaluated only when the check fails, and then there is a first error to show.
  EXPECT_TRUE(r910.Errors.empty()) << r910.Errors.front();
  ASSERT_EQ(r910.Netwerk->KnoopLijst.size(), 1u);
  ASSERT_EQ(r910.Netwerk->KnoopLijst[0]->ElementLijst.size(), 1u);
  const auto* o = CheckedCast<TOpwekker>(r910.Netwerk->KnoopLijst[0]->ElementLijst[0].get());
  EXPECT_EQ(o->Soort, Windturbine);
  EXPECT_EQ(o->Contract->Capaciteitsbeperkingen.size(), 1u);
}

// While a section is read its references to nodes and measure fields are only stored on the
// element, as a GUID with a role, since the target may come later. The test looks at these lists
// before they are resolved. The roles are part of the contract with the resolving step and must
// not change on one side alone.
TEST(KwReadElementDeferred, ReferencesAreParkedUnderTheirRoles) {
  struct Case {
    int32_t version;
    TSectionReader reader;
    std::string text;
    // In the order in which the reader parks them, since the lists are compared element by
    // element.
    std::vector<std::string> parked;
  };
  const std::string f1 = kField1, f2 = kField2, n2 = kNode2;
  // Some rows mark the edges. An unknown GUID is parked like a known one, a text that is no GUID
  // is parked as the empty GUID, "Sort:1" of a 9.11 battery parks no measure field, and the
  // asynchronous generator has no earthing node key.
  const Case cases[] = {
      {912, ReadSynchronousGeneratorSection,
       General(("ControlNode:" + n2 + " ControlMeasureField:" + f1 + " EarthingNode:" + kUnknown).c_str()),
       {"regelknooppunt=" + n2, "regelmeetveld=" + f1, std::string("aardingsknooppunt=") + kUnknown}},
      {911, ReadSynchronousMotorSection, General(("ControlMeasureField:" + f1 + " EarthingNode:" + n2).c_str()),
       {"regelmeetveld=" + f1, "aardingsknooppunt=" + n2}},
      {912, ReadLoadSection, General(("EarthingNode:" + n2).c_str()) + "#P(I)Control MeasureField2:" + f2 + "\n",
       {"aardingsknooppunt=" + n2, "PIregelingmeetveld[2]=" + f2}},
      {912, ReadShuntCapacitorSection,
       General(("EarthingNode:" + n2).c_str()) + "#ActiveFilter MeasureField:" + f1 + "\n",
       {"aardingsknooppunt=" + n2, "actieffiltermeetveld=" + f1}},
      {911, ReadShuntCoilSection, General(("EarthingNode:" + n2).c_str()), {"aardingsknooppunt=" + n2}},
      {912, ReadEarthingTransformerSection, General("EarthingNode:nonsense"),
       {"aardingsknooppunt=" + GuidText(EmptyGUID)}},
      {912, ReadWindTurbineSection,
       General("") + "#P(I)Control MeasureField1:" + f1 + " MeasureField3:" + f2 + "\n",
       {"PIregelingmeetveld[1]=" + f1, "PIregelingmeetveld[3]=" + f2}},
      {912, ReadPVSection, General("") + "#P(I)Control MeasureField2:" + f1 + "\n", {"PIregelingmeetveld[2]=" + f1}},
      {912, ReadBatterySection, General("") + "#P(I)Control MeasureField1:" + f1 + "\n",
       {"PIregelingmeetveld[1]=" + f1}},
      {911, ReadBatterySection, General("") + "#PControl Sort:3 MeasureField:" + f1 + " MeasureField2:" + f2 + "\n",
       {"PIregelingmeetveld[1]=" + f1, "PIregelingmeetveld[2]=" + f2}},
      {911, ReadBatterySection, General("") + "#PControl Sort:1 MeasureField:" + f1 + "\n", {}},
      // Up to 9.10 the P(I) control of a battery has one measure field.
      {99, ReadBatterySection, General("") + "#PControl Sort:3 MeasureField:" + f1 + " MeasureField2:" + f2 + "\n",
       {"Pregelingmeetveld=" + f1}},
      {910, ReadBatterySection, General("") + "#PControl Sort:3 MeasureField:" + f1 + "\n",
       {"Pregelingmeetveld=" + f1}},
      {910, ReadSynchronousGeneratorSection, General(("ControlMeasureField:" + f1).c_str()),
       {"regelmeetveld=" + f1}},
      {912, ReadAsynchronousGeneratorSection, General(("EarthingNode:" + n2).c_str()), {}},
  };
  for (const Case& c : cases) {
    TSectionRun s(c.version);
    s.Run(c.reader, c.text);
    // A reference whose target does not exist is no reason to reject the element at this point.
    EXPECT_EQ(s.Failed, 0) << c.text << (s.Errors.empty() ? "" : s.Errors.front());
    ASSERT_EQ(s.Node1->ElementLijst.size(), 1u) << c.text;
    EXPECT_EQ(Parked(*s.Node1->ElementLijst[0]), c.parked) << c.text;
  }
}

// The parked list hangs on the element itself and not on the reader. Dropping the element
// therefore drops its references, and nothing is left that could later write into it.
TEST(KwReadElementDeferred, ARejectedElementTakesItsParkedReferencesAlong) {
  TSectionRun s(912);
  s.Run(ReadSynchronousGeneratorSection, General((std::string("Pref:x EarthingNode:") + kNode2).c_str()));
  EXPECT_EQ(s.Failed, 1);
  EXPECT_TRUE(s.Node1->ElementLijst.empty());
}

// The message "ReadNodeSection" marks a reader in which that section is not available. Without
// nodes the file test below could say nothing about elements.
bool NodeSectionBuilt(const testing::TReadResult& r) {
  for (const std::string& e : r.Errors)
    if (e == "ReadNodeSection") return false;
  return true;
}

// Runs whole files through the complete reader, so unlike the section tests it also covers the
// change from one section to the next and the resolving of references after the last line.
TEST(KwReadElementFile, ElementsOfAFileJoinTheirNodes) {
  const std::pair<const char*, TReaderEntry> cases[] = {
      {"ketmar/kw/elements_911.knf", ReaderOf(K911)},
      {"ketmar/kw/elements_912.knf", ReaderOf(K912)}};
  for (auto [file, entry] : cases) {
    const TTextLines lines = FixtureLines(file);
    // A missing or empty fixture would otherwise show up as confusing failures further down.
    ASSERT_FALSE(lines.empty()) << file;
    auto r = ReadWith(entry, lines);
    // Skipping leaves the whole test, so the second file is not read either.
    if (!NodeSectionBuilt(r)) GTEST_SKIP() << "the node section reader is not built yet";
    // One element is rejected: the second source at the first node.
    ASSERT_EQ(r.Errors.size(), 1u) << file << ": " << r.Errors.front();
    EXPECT_NE(r.Errors[0].find("reeds spanningsregelende element(en) aan knooppunt;"), std::string::npos);
    EXPECT_EQ(r.Failed, 1);
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << file;
    const TKnooppunt* k1 = r.Netwerk->KnoopLijst[0].get();
    const TKnooppunt* k2 = r.Netwerk->KnoopLijst[1].get();
    // The source, the load and the turbine. The refused second source leaves no gap in the list,
    // so the indexes below follow the accepted elements.
    ASSERT_EQ(k1->ElementLijst.size(), 3u) << file;
    const auto* v = CheckedCast<TNetvoeding>(k1->ElementLijst[0].get());
    EXPECT_EQ(v->Naam, "Grid");
    EXPECT_EQ(v->Knooppunt, k1);
    const auto* b = CheckedCast<TBelasting>(k1->ElementLijst[1].get());
    EXPECT_EQ(b->Patroon, DefaultPatroon());
    ASSERT_EQ(b->Presentaties.size(), 1u);
    EXPECT_FALSE(b->Presentaties[0]->Deleted);
    // Parked references are resolved after the last line; their lists are gone.
    EXPECT_EQ(b->AardingsKnooppunt, k2);
    EXPECT_EQ(b->DevObject[1].Parked, nullptr);
    const auto* w = CheckedCast<TWindturbine>(k1->ElementLijst[2].get());
    // Ties the result to the version of the file: the inverter's "k" is read from 9.12 on.
    EXPECT_DOUBLE_EQ(w->Inverter.kaa, entry == ReaderOf(K912) ? 1.5 : 0) << file;
    ASSERT_EQ(k2->ElementLijst.size(), 1u);
    const auto* p = CheckedCast<TPV>(k2->ElementLijst[0].get());
    // The pairing of the PV test again, this time from a file: the value near 52 belongs in
    // Breedtegraad.
    EXPECT_DOUBLE_EQ(p->Breedtegraad, 52.1);
    EXPECT_DOUBLE_EQ(p->Lengtegraad, 4.3);
    EXPECT_TRUE(p->Inverter.PIregeling.Aanwezig);
    EXPECT_EQ(p->Inverter.PIregeling.Meetvelden[2], nullptr);  // names nothing
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
