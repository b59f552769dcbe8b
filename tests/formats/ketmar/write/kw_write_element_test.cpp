/*
 * Builds a small network in memory, writes the section of one element kind for a chosen target
 * version and compares the text with records spelled out key by key. The fixture supplies one
 * sheet and one node, and its helpers hang elements from that node with fixed GUIDs and creation
 * times, so that the helper for the common keys can predict how a record starts. Every write uses
 * a new writer, so a test can change a field and write again, or set the outputs of two targets
 * side by side. Other tests send a whole network through the writer and back through the readers,
 * or compare it with stored files, under a platform seam that fixes the time and new GUIDs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

using namespace norvath;
using namespace norvath::testing;

namespace {

// Puts N in the first GUID field and zeros in the rest, so Guid(0xAA) is written as
// '{000000AA-0000-0000-0000-000000000000}'. The expected texts spell out GUIDs on this basis.
TGUID Guid(uint32_t N) { return TGUID{N, 0, 0, {}}; }

// Holds 9.10 to 9.12; the targets before 9.10 differ in too many records to share these loops and
// have their own list, OlderTargets.
const TKwTarget* const AllTargets[] = {&TargetOf(K910), &TargetOf(K911), &TargetOf(K912)};

// Must agree with the GUID that SetUp gives the node. The blank at the end belongs to the format:
// a key is followed by one blank, also the last key before the line end.
const std::string NodeKey = "Node:'{00000001-0000-0000-0000-000000000000}' ";
// The profile an element refers to when a test sets none. Expected records include it because the
// writer writes the reference for such elements too.
const std::string ProfileKey = "Profile:'{A4D813DF-1EE1-4153-806C-DC228D251A79}' ";
// What the presentation made by Add gives, so its sheet GUID must match the one in SetUp. Position
// 0 has no key; SourcePerTarget shows "X:20" appearing once X is set.
const std::string PresentationRecord =
    "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Font:'Arial' \r\n";

// The "#General " start of element N with its common keys at their defaults.
std::string General(uint32_t N) {
  // The local array hides the function Guid here. "%08X" gives eight digits, so General(2) holds
  // '{00000002-0000-0000-0000-000000000000}'. The creation time must stay equal to the one in Add,
  // and SwitchState:1 presumes a closed element.
  char Guid[40];
  std::snprintf(Guid, sizeof Guid, "%08X", N);
  return "#General " + NodeKey + "GUID:'{" + Guid +
         "-0000-0000-0000-000000000000}' CreationTime:45292.5 SwitchState:1 ";
}

// The text of one record of Out: from the tag to the end of its line.
std::string RecordOf(const std::string& Out, const std::string& Tag, size_t From = 0) {
  // From lets a caller reach a later record with the same tag: passing the position of the first
  // hit plus 1 skips that hit.
  const size_t at = Out.find(Tag, From);
  // An absent record gives an empty text, which differs from any expected record, so the
  // comparison in the caller fails and shows it.
  if (at == std::string::npos) return "";
  // The 2 takes the line end along: a tag at 10 whose line end stands at 30 gives 22 characters
  // from position 10. It relies on records ending in "\r\n".
  return Out.substr(at, Out.find("\r\n", at) + 2 - at);
}

// The element of class T in a node's list (a blank one when there is none).
template <class T>
const T& Find(const TOwnedList<TElement>& Elements) {
  // Static, so that the reference returned after a failed search stays valid. There is one such
  // object for each class T the template is used with.
  static const T Blank{};
  // The first match wins, so a test that uses this adds one element of each class it looks for.
  for (const auto& e : Elements)
    if (IsExactly<T>(e.get())) return *CheckedCast<T>(e.get());
  // Records the failure and goes on. A fatal ASSERT cannot be used here, since GoogleTest allows
  // it only in functions that return void.
  ADD_FAILURE() << "no element of the class";
  return Blank;
}

// A network with one sheet and one node drawn on it. Elements are made
// without a node, as the readers make them, so they start from the readers'
// defaults, and then hang from the node with one presentation.
class KwWriteElement : public ::testing::Test {
 protected:
  // Owns the sheet, the node and, through the node, the elements. The raw pointers below only look
  // into it and must not be used after their object is removed from its list.
  TNetwerkPtr N = NewNetwerk();
  TSheet* Sheet = nullptr;
  TKnooppunt* Node = nullptr;
  TKnooppuntPresentatie* NodePresentation = nullptr;

  // The sheet comes first because the node's presentation is made on it. Moving an owning pointer
  // into a list leaves the object where it is, so the raw pointers taken beforehand stay good.
  void SetUp() override {
    auto sheet = CreateSheet(nullptr);
    sheet->GUID = Guid(0xAA);
    Sheet = sheet.get();
    N->SheetLijst.push_back(std::move(sheet));
    auto knoop = CreateKnooppunt(nullptr);
    knoop->GUID = Guid(1);
    knoop->Unom = 10;
    knoop->Creatietijd = 45292.5;
    NodePresentation = AddKnooppuntPresentatie(knoop.get(), Sheet, 0, 0);
    // Taken before the move below, which leaves knoop empty.
    Node = knoop.get();
    N->KnoopLijst.push_back(std::move(knoop));
  }

  // Gives the element the GUID and creation time that General(GuidNumber) expects and hands it
  // over to the node. The returned pointer lets a test go on changing fields between writes; it is
  // good until the node's element list is cleared.
  template <class T>
  T* Add(TOwned<T> Element, uint32_t GuidNumber) {
    Element->GUID = Guid(GuidNumber);
    Element->Creatietijd = 45292.5;
    Element->Knooppunt = Node;
    // An element without a presentation counts as deleted and would not be written. The link to
    // the node's presentation matters as well: a presentation hanging from a deleted one is left
    // out.
    AddElementPresentatie(Element.get(), Sheet)->KnooppuntPresentatie = NodePresentation;
    T* result = Element.get();
    Node->ElementLijst.push_back(std::move(Element));
    return result;
  }

  // Measure fields go into the network's own list and not into the node's element list, so they do
  // not show up among the elements a test writes or counts. Tests refer to them from control
  // settings through the returned pointer.
  TMeetveld* AddMeasureField(uint32_t GuidNumber) {
    auto m = CreateMeetveld(nullptr, Node, 0);
    m->GUID = Guid(GuidNumber);
    m->ForceUndeleted = true;  // no presentations: kept alive by the flag
    TMeetveld* result = m.get();
    N->SecundairLijst.push_back(std::move(m));
    return result;
  }

  // Kind is the number that picks the section, for example 1 for [SOURCE] and 13 for [BATTERY].
  // With VariantFlag the writer takes the working copies, the fields that start with an
  // underscore, in place of the plain ones.
  std::string Write(const TKwTarget& Target, int32_t Kind, bool VariantFlag = false) {
    TKwWriter W(Target, VariantFlag);
    WriteElements(W, *N, Kind);
    return W.Out;
  }
};

TEST_F(KwWriteElement, SectionIsLeftOutWithoutLiveElements) {
  // The node exists but has no elements yet, so an empty text shows that the section header too
  // depends on there being something to write.
  for (int32_t kind = 1; kind <= 15; ++kind) EXPECT_EQ(Write(TargetOf(K912), kind), "") << kind;
  // Two ways of being deleted are tried: the explicit flag on a source and the lack of
  // presentations on a load. Either must drop the whole section, header included.
  Add(CreateNetvoeding(nullptr), 2)->ForceDeleted = true;
  Add(CreateBelasting(nullptr), 3)->Presentaties.clear();  // no presentation: deleted
  for (const TKwTarget* T : AllTargets) {
    EXPECT_EQ(Write(*T, 1), "") << TagOf(T->Version);
    EXPECT_EQ(Write(*T, 6), "") << TagOf(T->Version);
  }
}

// Connections: a second [LOAD] section with the common keys only, which
// carry "NotPreferred"; target 9.10 writes none.
TEST_F(KwWriteElement, ConnectionsHaveOnlyTheCommonRecordAndNo910Section) {
  // Made without a Create function, so the test sets Closed, which gives the SwitchState:1 in
  // General, and supplies the contract itself.
  auto a = std::make_unique<TAansluiting>();
  a->Closed = true;
  a->Contract = std::make_unique<TContract>();
  a->NietPreferent = true;
  a->Naam = "C1";
  Add(std::move(a), 2);
  // Built without the name, which General does not know; the lambda below puts it in at its place.
  // The header is the same [LOAD] that kind 6 uses.
  const std::string expected =
      "[LOAD]\r\n" + General(2) + "NotPreferred:True \r\n" + PresentationRecord + "[]\r\n\r\n";
  // The name stands between "Variant" and "SwitchState".
  const std::string named = [&] {
    std::string s = expected;
    // The insertion goes in front of the first "SwitchState", so it follows the creation time
    // directly. This record has no "Variant" key that could stand between them.
    s.insert(s.find("SwitchState"), "Name:'C1' ");
    return s;
  }();
  EXPECT_EQ(Write(TargetOf(K912), 12), named);
  EXPECT_EQ(Write(TargetOf(K911), 12), named);
  EXPECT_EQ(Write(TargetOf(K910), 12), "");
}

TEST_F(KwWriteElement, VariantFlagWritesShadowsAndLeavesOutVariantDeleted) {
  // Plain and working values differ on purpose. P is 5 against 0 and Q is 0 against 2, and a 0 has
  // no key, so the plain record holds "P:5" alone and the variant record "Q:2" alone.
  TOpwekker* g = Add(CreateOpwekker(nullptr), 2);
  g->Variant = true;
  g->P = 5;
  g->_P = 0;
  g->Q = 0;
  g->_Q = 2;
  g->Closed = true;
  g->_Closed = false;
  const std::string plain = General(2) + "Sort:'G' P:5 Ik/Inom:1 " + ProfileKey + "\r\n";
  std::string plainVariant = plain;
  // The "Variant" key belongs to the plain record; under the variant flag it is not written, which
  // is why shadow below gets no such insertion.
  plainVariant.insert(plainVariant.find("SwitchState"), "Variant:True ");
  EXPECT_EQ(RecordOf(Write(TargetOf(K912), 15), "#General "), plainVariant);
  std::string shadow = General(2) + "Sort:'G' Q:2 Ik/Inom:1 " + ProfileKey + "\r\n";
  // 13 is the length of "SwitchState:1". The 0 comes from _Closed, while the plain Closed is still
  // true.
  shadow.replace(shadow.find("SwitchState:1"), 13, "SwitchState:0");
  EXPECT_EQ(RecordOf(Write(TargetOf(K912), 15, true), "#General "), shadow);

  // Under the variant flag the record disappears but the header and the closing "[]" remain:
  // unlike the deletions in the first test, this one does not drop the section. Without the flag
  // the element is written as before.
  g->VariantDeleted = true;
  EXPECT_EQ(Write(TargetOf(K912), 15, true), "[GENERATOR]\r\n[]\r\n\r\n");
  EXPECT_NE(Write(TargetOf(K912), 15, false).find("#General "), std::string::npos);
}

// A source with every field set, per target: 9.10 has no "U2", no "#Icon "
// and no icon position.
TEST_F(KwWriteElement, SourcePerTarget) {
  // Values are chosen to differ from the defaults, so that each key has to come from its own
  // field. The Sk2 and Z0/Z1 values are left alone and are expected with what a new source holds.
  TNetvoeding* s = Add(CreateNetvoeding(nullptr), 2);
  s->Naam = "Grid";
  s->Mutatiedatum = 45292;  // the day of creation: written all the same
  s->NietPreferent = true;  // a source never writes it
  s->Uref = 1.02;
  s->Hoek = -30;
  // A zero that must be written: the expected text has "R/X:0", unlike the positions and powers
  // that lose their key at 0.
  s->R_X = 0;
  s->U2 = 0.5;
  s->Pmax = 12.5;
  // One angle and one reactance out of a whole array are set, and the expected records name just
  // "Angle7" and "X5": entries left at their default have no key, and the array index is the
  // number in the key.
  s->HarmonischenType->Hoeken[7] = 45;
  s->X[5] = 0.25;
  // With a text set, the "#Icon" record is written along with its colours, shape and size, even
  // though those are still at their defaults. Elements without an icon text in the other tests
  // have no such record.
  s->Icoon.Tekst = "I";
  // The presentation that Add made. IcoonX is set so that 9.10 can be shown to drop "IconX" while
  // it keeps "X:20".
  auto* p = CheckedCast<TElementPresentatie>(s->Presentaties[0].get());
  p->X = 20;
  p->IcoonX = 4;
  const std::string general = "#General " + NodeKey +
                              "GUID:'{00000002-0000-0000-0000-000000000000}' CreationTime:45292.5 MutationDate:45292 "
                              "Name:'Grid' SwitchState:1 Uref:1.02 Angle:-30 Sk2nom:100 Sk2min:90 Sk2max:100 R/X:0 "
                              "Z0/Z1:3 ";
  const std::string parts = "#Harmonics Angle7:45 \r\n#HarmonicImpedances X5:0.25 \r\n";
  const std::string icon = "#Icon Text:'I' TextColor:$00FFFFFF BackgroundColor:$00000000 Shape:0 Size:1 \r\n";
  const std::string pres910 = "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' X:20 Font:'Arial' \r\n";
  const std::string pres =
      "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' X:20 Font:'Arial' IconX:4 \r\n";
  EXPECT_EQ(Write(TargetOf(K912), 1), "[SOURCE]\r\n" + general + "U2:0.5 Pmax:12.5 " + ProfileKey + "\r\n" + parts +
                                       icon + pres + "[]\r\n\r\n");
  // 9.12 has been checked against literal text just above, so comparing 9.11 with it is enough.
  EXPECT_EQ(Write(TargetOf(K911), 1), Write(TargetOf(K912), 1));
  EXPECT_EQ(Write(TargetOf(K910), 1),
            "[SOURCE]\r\n" + general + "Pmax:12.5 " + ProfileKey + "\r\n" + parts + pres910 + "[]\r\n\r\n");
}

// The common tail in its order; deleted presentations left out; the kinds
// that carry "NotPreferred".
TEST_F(KwWriteElement, CommonTailAndNotPreferredByKind) {
  TSpoel* e = Add(CreateSpoel(nullptr), 2);
  e->NietPreferent = true;
  // The two restrictions cover both sides of the zero rules. The fixed one has begin date 0, which
  // is left out, and Pmax 0, which is written as "Pmax:0"; the variable one has end time 0, which
  // is left out, and keeps "BeginDate:45000".
  for (int i = 0; i < 2; ++i) {
    auto b = std::make_unique<TCapaciteitsbeperking>();
    b->Soort = i == 0 ? cbVast : cbVariabel;
    b->BeginDatum = i == 0 ? 0 : 45000;
    b->EindTijd = i == 0 ? 0.5 : 0;
    b->Pmax = i == 0 ? 0 : 3;
    e->Contract->Capaciteitsbeperkingen.push_back(std::move(b));
  }
  // Extra lines are raw text: quotes, a colon and a leading blank must come out as they went in,
  // with no quoting around the line.
  e->Bijzonderheden = {"a: 'b' c", " x", "voorheen={00000009-0000-0000-0000-000000000000}"};
  // The line break would end the record, so the writer puts the single character \x14 in its
  // place. In the expected literal the escape ends before "line" because "l" is not a hex digit; a
  // word starting with a to f would be swallowed by it.
  e->Notitie = "line 1\r\nline 2";
  e->Icoon.Tekst = "T";
  // 9.11 writes -1 as $FFFFFFFF, while 9.12 writes $00000000 for it. The check on 9.11 further
  // down depends on this value.
  e->Icoon.AchtergrondKleur = -1;
  // Together with the one from Add this makes two live presentations. The next two must vanish,
  // one for its own flag and one for the flag of the node presentation it hangs from, so exactly
  // two records are expected.
  AddElementPresentatie(e, Sheet)->KnooppuntPresentatie = NodePresentation;
  AddElementPresentatie(e, Sheet)->Deleted = true;
  auto* hangsFromDeleted = AddElementPresentatie(e, Sheet);
  // Owned by the test and not by the node. The element only points to it, so it has to stay alive
  // for as long as e is written.
  auto deletedNodePresentation = std::make_unique<TKnooppuntPresentatie>();
  deletedNodePresentation->Deleted = true;
  hangsFromDeleted->KnooppuntPresentatie = deletedNodePresentation.get();

  const std::string tail =
      "#Restriction Sort:'Fixed' EndTime:0.5 Pmax:0 \r\n"
      "#Restriction Sort:'Variable' BeginDate:45000 Pmax:3 \r\n"
      "#Extra Text:a: 'b' c\r\n"
      "#Extra Text: x\r\n"
      "#Extra Text:voorheen={00000009-0000-0000-0000-000000000000}\r\n"
      "#Note Text:line 1\x14line 2\r\n";
  const std::string out = Write(TargetOf(K912), 9);
  EXPECT_EQ(out, "[SHUNTCOIL]\r\n" + General(2) + ProfileKey + "Earthing:0 \r\n" + tail +
                     "#Icon Text:'T' TextColor:$00FFFFFF BackgroundColor:$00000000 Shape:0 Size:1 \r\n" +
                     PresentationRecord + PresentationRecord + "[]\r\n\r\n");
  EXPECT_NE(Write(TargetOf(K911), 9).find("BackgroundColor:$FFFFFFFF"), std::string::npos);
  EXPECT_EQ(Write(TargetOf(K910), 9).find("#Icon"), std::string::npos);

  // Frees the coil, so e is no longer usable from here on, and leaves one element for each kind in
  // the table below.
  Node->ElementLijst.clear();
  // Kind 12, the connection, is left out because its own test checks the key. A plain array is
  // used since owning pointers can be moved but not copied, which a std::vector filled from a
  // braced list would require.
  struct {
    int32_t Kind;
    TOwned<TElement> Element;
    bool NotPreferred;
  } cases[] = {{1, CreateNetvoeding(nullptr), false}, {2, CreateSynGen(nullptr), true},
               {3, CreateSynMot(nullptr), true},      {4, CreateAsynGen(nullptr), true},
               {5, CreateAsynMot(nullptr), true},     {6, CreateBelasting(nullptr), true},
               {7, CreateTrafoBel(nullptr), true},    {8, CreateCondensator(nullptr), false},
               {9, CreateSpoel(nullptr), false},      {10, CreateNultrafo(nullptr), false},
               {11, CreateWindturbine(nullptr), true}, {13, CreateAccu(nullptr), true},
               {14, CreatePV(nullptr), true},         {15, CreateOpwekker(nullptr), true}};
  uint32_t number = 10;
  for (auto& c : cases) {
    c.Element->NietPreferent = true;
    // The element moves out of the table here, so the second loop may use only Kind and
    // NotPreferred. Counting up from 10 gives each element a GUID of its own.
    Add(std::move(c.Element), number++);
  }
  for (const auto& c : cases) {
    const std::string record = RecordOf(Write(TargetOf(K912), c.Kind), "#General ");
    ASSERT_NE(record, "") << c.Kind;
    // The flag is set on every element, so a kind without the key leaves it out by its own rule:
    // sources, capacitors, coils and earthing transformers. The search text also fixes the place
    // of the key, right after SwitchState.
    EXPECT_EQ(record.find("SwitchState:1 NotPreferred:True ") != std::string::npos, c.NotPreferred) << c.Kind;
  }
}

// Target 9.10 writes the electrical power of a synchronous motor and the
// apparent power of its type, and the older keys of the Q flags.
TEST_F(KwWriteElement, SynchronousMachinesIn910) {
  // The numbers can be traced by hand. 450 mechanical at an efficiency of 90 % is 450 / 0.9 = 500
  // for "Pref", and the type's Snom is 450 / (0.9 * 0.9) = 555.555556. 9.12 writes the 450 itself
  // for both, with the efficiency and its curve beside it.
  TSynMot* m = Add(CreateSynMot(nullptr), 2);
  m->Pmech = 450;
  m->Capacitief = true;
  m->SynMotType->Pmnom = 450;
  m->SynMotType->Cosnom = 0.9;
  m->SynMotType->Rendement = 90;
  TSynGen* g = Add(CreateSynGen(nullptr), 3);
  g->Inductief = true;

  const std::string motor910 = Write(TargetOf(K910), 3);
  EXPECT_EQ(RecordOf(motor910, "#General "),
            General(2) + "Pref:500 ControlSort:'C' CosRef:0.85 SuppliesQ:True Earthing:0 " + ProfileKey + "\r\n");
  EXPECT_EQ(RecordOf(motor910, "#SynchronousMotorType "),
            "#SynchronousMotorType Snom:555.555556 CosNom:0.9 Rg:0.03 Xd2sat:0.2 R/X:0.42 Istart/Inom:5 \r\n");
  const std::string motor912 = Write(TargetOf(K912), 3);
  EXPECT_EQ(RecordOf(motor912, "#General "),
            General(2) + "Pmechanic:450 ControlSort:'C' CosRef:0.85 Capacitive:True Earthing:0 " + ProfileKey + "\r\n");
  EXPECT_EQ(RecordOf(motor912, "#SynchronousMotorType "),
            "#SynchronousMotorType Pnom:450 CosNom:0.9 Efficiency:90 p2:1.25 n2:95 p3:0.75 n3:97 p4:0.5 n4:96 "
            "p5:0.25 n5:92 Rg:0.03 Xd2sat:0.2 R/X:0.42 Istart/Inom:5 \r\n");
  EXPECT_EQ(Write(TargetOf(K911), 3), motor912);

  // An efficiency of 0 gives no power to write: the save fails loudly.
  m->SynMotType->Rendement = 0;
  EXPECT_THROW(Write(TargetOf(K910), 3), EConvertError);
  EXPECT_NO_THROW(Write(TargetOf(K912), 3));

  // The blanks around the key make sure that a whole key is matched. The last check of the group
  // confirms that 9.10 does not write the newer name beside the older one.
  EXPECT_NE(Write(TargetOf(K910), 2).find(" AbsorbsQ:True "), std::string::npos);
  EXPECT_NE(Write(TargetOf(K911), 2).find(" Inductive:True "), std::string::npos);
  EXPECT_EQ(Write(TargetOf(K910), 2).find("Inductive"), std::string::npos);
}

// Target 9.10 carries the battery's Q direction as the sign of "CosRef".
TEST_F(KwWriteElement, BatteryDirectionIn910) {
  // With Cosref 0.9 the table reads: direction 0 is positive and 1 negative whatever the setpoint,
  // 2 follows the sign of Pref, 3 is its opposite, and 5 gives no key. A setpoint of 0 counts as
  // positive for direction 2.
  TAccu* a = Add(CreateAccu(nullptr), 2);
  a->Inverter.Qregeling.Cosref = 0.9;
  const struct {
    int32_t Richting;
    double Pref;
    std::string CosRef;  // "" for no key
  } cases[] = {
      {0, -100, "CosRef:0.9 "}, {1, 100, "CosRef:-0.9 "}, {2, -100, "CosRef:-0.9 "}, {2, 100, "CosRef:0.9 "},
      {2, 0, "CosRef:0.9 "},    {3, 100, "CosRef:-0.9 "}, {3, -100, "CosRef:0.9 "},  {5, 100, ""},
  };
  for (const auto& c : cases) {
    a->Inverter.Qregeling.Richting = c.Richting;
    a->Pref = c.Pref;
    // The working setpoint gets the opposite sign, so a write under the variant flag has to flip
    // the result for directions 2 and 3. For direction 2 and Pref -100 the plain record has -0.9
    // and the variant record 0.9. A setpoint of 0 has no sign to flip and is skipped.
    a->_Pref = -c.Pref;
    const std::string q = "#QControl " + c.CosRef +
                          "NoPNoQ:True Input1:1 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 "
                          "Input5:0 Output5:0 \r\n";
    EXPECT_EQ(RecordOf(Write(TargetOf(K910), 13), "#QControl "), q) << c.Richting << " " << c.Pref;
    // Under the variant flag the working setpoint decides.
    if (c.Richting >= 2 && c.Richting <= 3 && c.Pref != 0) {
      const std::string flipped = RecordOf(Write(TargetOf(K910), 13, true), "#QControl ");
      EXPECT_NE(flipped, q) << c.Richting;
    }
  }
  // 9.12 has a "Direction" key, so "CosRef" stays unsigned there.
  a->Inverter.Qregeling.Richting = 2;
  EXPECT_EQ(RecordOf(Write(TargetOf(K912), 13), "#QControl "),
            "#QControl CosRef:0.9 Direction:2 NoPNoQ:True Input1:1 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 "
            "Input4:0 Output4:0 Input5:0 Output5:0 \r\n");
}

// The battery's P controls: their own records in 9.12, "#PControl " with the
// selector 1 or 3 in 9.11 and 9.10 (9.10 names only the first measure field).
TEST_F(KwWriteElement, BatteryPControlRecordsPerTarget) {
  // The stored sorts, 2 and 0, are written as they are in 9.12. In 9.11 and 9.10 the "Sort" key
  // holds the selector 1 or 3 instead, so the stored values do not appear there.
  TAccu* a = Add(CreateAccu(nullptr), 2);
  a->Inverter.PUregeling.Aanwezig = true;
  a->Inverter.PUregeling.Soort = 2;
  // Makes the P(U) curve differ from the P(I) curve in its last point, so a mix-up of the two
  // would show.
  a->Inverter.PUregeling.Curve.Output[5] = -1;
  a->Inverter.PIregeling.Aanwezig = true;
  a->Inverter.PIregeling.Soort = 0;
  a->Inverter.PIregeling.Meetvelden[1] = AddMeasureField(0x51);
  a->Inverter.PIregeling.Meetvelden[3] = AddMeasureField(0x53);
  // A deleted field in slot 2 is left out, and the field in slot 3 keeps its number: the expected
  // text goes from the first field straight to "MeasureField3", without renumbering.
  TMeetveld* deleted = AddMeasureField(0x52);
  deleted->ForceDeleted = true;
  a->Inverter.PIregeling.Meetvelden[2] = deleted;

  const std::string pu =
      "Input1:1 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 Output5:-1 ";
  const std::string pi =
      "Input1:1 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 Output5:0 ";
  const std::string mf1 = "'{00000051-0000-0000-0000-000000000000}' ";
  const std::string mf3 = "MeasureField3:'{00000053-0000-0000-0000-000000000000}' ";

  const std::string out912 = Write(TargetOf(K912), 13);
  EXPECT_EQ(RecordOf(out912, "#P(U)Control "), "#P(U)Control Sort:2 " + pu + "\r\n");
  EXPECT_EQ(RecordOf(out912, "#P(I)Control "), "#P(I)Control Sort:0 " + pi + "MeasureField1:" + mf1 + mf3 + "\r\n");
  EXPECT_EQ(out912.find("#PControl"), std::string::npos);

  const std::string out911 = Write(TargetOf(K911), 13);
  // Both records carry the same tag in 9.11, so the second is found by searching on from just
  // behind the start of the first. P(U) comes before P(I).
  const size_t first = out911.find("#PControl ");
  EXPECT_EQ(RecordOf(out911, "#PControl "), "#PControl Sort:1 " + pu + "\r\n");
  EXPECT_EQ(RecordOf(out911, "#PControl ", first + 1), "#PControl Sort:3 " + pi + "MeasureField:" + mf1 + mf3 + "\r\n");
  EXPECT_EQ(out911.find("#P(U)Control"), std::string::npos);
  EXPECT_EQ(out911.find("#P(I)Control"), std::string::npos);

  const std::string out910 = Write(TargetOf(K910), 13);
  EXPECT_EQ(RecordOf(out910, "#PControl ", out910.find("#PControl ") + 1),
            "#PControl Sort:3 " + pi + "MeasureField:" + mf1 + "\r\n");
}

// "Crate" is Snom over the capacity in 9.11 and 9.10, left out without a
// capacity; 9.12 has no such key. The inverter's "k" is 9.12 only.
TEST_F(KwWriteElement, BatteryCrateAndInverterPerTarget) {
  // Traced through the table: 0.5 / 2 gives "Crate:0.25"; a capacity of 0 drops both keys, so
  // nothing is divided by 0; an Snom of 0 keeps the capacity and drops the rate; 0.5 / -0.25 gives
  // "Crate:-2", so negative capacities are not filtered out.
  TAccu* a = Add(CreateAccu(nullptr), 2);
  a->Inverter.kaa = 1.1;
  const struct {
    double Snom;
    double Capaciteit;
    std::string Tail911;  // the "#General " record after "Profile"
  } cases[] = {
      {0.5, 2, "Capacity:2 Crate:0.25 \r\n"},
      {0.5, 0, "\r\n"},
      {0, 2, "Capacity:2 \r\n"},
      {0.5, -0.25, "Capacity:-0.25 Crate:-2 \r\n"},
  };
  for (const auto& c : cases) {
    a->Inverter.Snom = c.Snom;
    a->Capaciteit = c.Capaciteit;
    const std::string head = General(2) + "StateOfCharge:50 " + ProfileKey;
    EXPECT_EQ(RecordOf(Write(TargetOf(K911), 13), "#General "), head + c.Tail911) << c.Snom << "/" << c.Capaciteit;
    EXPECT_EQ(RecordOf(Write(TargetOf(K910), 13), "#General "), head + c.Tail911) << c.Snom << "/" << c.Capaciteit;
    EXPECT_EQ(Write(TargetOf(K912), 13).find("Crate"), std::string::npos);
  }
  // The inverter checks below use the state the loop leaves behind: the last case has Snom 0.5,
  // hence "Snom:0.5". Reordering the cases could break them.
  const std::string names = "ChargeEfficiencyType:'0,1..1 pu: 95 %' DischargeEfficiencyType:'0,1..1 pu: 95 %' \r\n";
  EXPECT_EQ(RecordOf(Write(TargetOf(K912), 13), "#Inverter "), "#Inverter Snom:0.5 Ik/Inom:1 k:1.1 " + names);
  EXPECT_EQ(RecordOf(Write(TargetOf(K911), 13), "#Inverter "), "#Inverter Snom:0.5 Ik/Inom:1 " + names);
  EXPECT_EQ(RecordOf(Write(TargetOf(K912), 13), "#ChargeEfficiencyType "),
            "#ChargeEfficiencyType Input1:0 Output1:10 Input2:0.1 Output2:95 Input3:1 Output3:95 Input4:0 Output4:0 "
            "Input5:0 Output5:0 \r\n");
}

// A load repeats the plain key in every "#MAVRO "; a transformer load numbers
// its keys from 0. Customers are not written in 9.10.
TEST_F(KwWriteElement, MavroOfLoadsAndTransformerLoads) {
  TBelasting* l = Add(CreateBelasting(nullptr), 2);
  l->MAVRO = {"M-1", "M-2"};
  // The middle field is empty and has no key in the expected record; only the two filled fields
  // do.
  l->Klanten.push_back({"871", "", "5"});
  TTrafoBel* t = Add(CreateTrafoBel(nullptr), 3);
  t->MAVRO = {"M-1", "M-2"};
  // A customer with nothing filled in still gets a record, a bare "#Customer " line, so the number
  // of customers survives.
  t->Klanten.push_back({});

  const struct {
    int32_t Kind;
    std::string Mavro;
    std::string Customer;
  } cases[] = {
      {6, "#MAVRO MAVRO:'M-1' \r\n#MAVRO MAVRO:'M-2' \r\n",
       "#Customer EAN:'871' ContractedFeedInCapacity:'5' \r\n"},
      {7, "#MAVRO MAVRO0:'M-1' \r\n#MAVRO MAVRO1:'M-2' \r\n", "#Customer \r\n"},
  };
  for (const auto& c : cases) {
    for (const TKwTarget* T : AllTargets) {
      const std::string out = Write(*T, c.Kind);
      // The comparison starts at the first "#MAVRO " and runs for the length of the expected text,
      // which also fixes that customers follow the MAVRO records directly. The last check then
      // rules out customers anywhere in the 9.10 section.
      const size_t at = out.find("#MAVRO ");
      ASSERT_NE(at, std::string::npos) << c.Kind;
      const std::string expected = c.Mavro + (AtLeast(T->Version, K911) ? c.Customer : "");
      EXPECT_EQ(out.substr(at, expected.size()), expected) << c.Kind << " " << TagOf(T->Version);
      EXPECT_EQ(out.find("#Customer") != std::string::npos, AtLeast(T->Version, K911)) << c.Kind << " " << TagOf(T->Version);
    }
  }
}

// A default transformer load per target: "PVIk/Inom", customers and
// "#Thermal " are not in 9.10.
TEST_F(KwWriteElement, TransformerLoadPerTarget) {
  TTrafoBel* t = Add(CreateTrafoBel(nullptr), 2);
  // The first winding is set because the type record is compared in full; the second stays at its
  // default and comes out as 'yn'.
  t->TrafoType->Schak1 = sD;
  t->Trapstand = 3;
  // The working tap position differs from the plain one, so the last check of the test can tell
  // "TapPosition:-1" from "TapPosition:3".
  t->_Trapstand = -1;
  // The references a new transformer load holds. The three growth keys share one GUID and the
  // three profile keys another, so this text cannot show a swap between keys of the same sort.
  const std::string refs =
      "LoadBehaviour:'{0993B8C8-033F-4345-AF80-FDB160F0427D}' LoadGrowth:'{EC874317-80BD-4714-AC1C-F611E2BDAF50}' " +
      ProfileKey +
      "GenerationGrowth:'{EC874317-80BD-4714-AC1C-F611E2BDAF50}' "
      "GenerationProfile:'{A4D813DF-1EE1-4153-806C-DC228D251A79}' "
      "PVGrowth:'{EC874317-80BD-4714-AC1C-F611E2BDAF50}' PVProfile:'{A4D813DF-1EE1-4153-806C-DC228D251A79}' ";
  const std::string type =
      "#TransformerType WindingConnection1:'D' WindingConnection2:'yn' ClockNumber:0 TapSide:1 TapMin:0 TapNom:0 "
      "TapMax:0 \r\n";
  const std::string thermal = "#Thermal Hotspotfactor:1.3 PaperThermallyUpgraded:True \r\n";
  EXPECT_EQ(Write(TargetOf(K912), 7), "[TRANSFORMERLOAD]\r\n" + General(2) + refs +
                                       "PVIk/Inom:1 TapPosition:3 \r\n" + type + thermal + PresentationRecord +
                                       "[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K911), 7), Write(TargetOf(K912), 7));
  EXPECT_EQ(Write(TargetOf(K910), 7), "[TRANSFORMERLOAD]\r\n" + General(2) + refs +
                                       "TapPosition:3 \r\n" + type + PresentationRecord + "[]\r\n\r\n");
  EXPECT_NE(Write(TargetOf(K912), 7, true).find(" TapPosition:-1 "), std::string::npos);
}

// The PV file pairs "Longitude" with Breedtegraad; 9.10 writes no "k",
// "Cosk" or "Capacitivek" and carries the inductive flag as the sign of
// "CosRef", as a wind turbine does.
TEST_F(KwWriteElement, PVAndWindTurbinePerTarget) {
  // The two coordinates get different values so that the crossing shows: 52 goes in as
  // Breedtegraad and must come out as "Longitude:52".
  TPV* p = Add(CreatePV(nullptr), 2);
  p->Breedtegraad = 52;
  p->Lengtegraad = 5.5;
  // Only panel 2 gets a power, so only "Panel2Pnom" appears, while orientation and slope are
  // written for all three panels.
  p->Paneel[2].Pnom = 0.004;
  p->Inverter.kaa = 2;
  p->Inverter.Capacitiefk = true;
  p->Inverter.Qregeling.Cosref = 0.95;
  p->Inverter.Qregeling.Inductief = true;
  const std::string general =
      General(2) + "Scaling:1000 " + ProfileKey +
      "Longitude:52 Latitude:5.5 Panel1Orientation:180 Panel1Slope:30 Panel2Pnom:0.004 Panel2Orientation:180 "
      "Panel2Slope:30 Panel3Orientation:180 Panel3Slope:30 \r\n";
  const std::string curve =
      "Input1:0.95 Output1:0.5 Input2:1 Output2:0 Input3:1 Output3:0 Input4:1.03 Output4:-0.5 Input5:1.05 "
      "Output5:-0.5 \r\n";
  // The three targets differ step by step: 9.12 writes "k", "Cosk" and "Capacitivek", 9.11 drops
  // "k" and keeps the other two, and 9.10 drops all three. The "Cosk:0.01" is the value a new
  // inverter holds.
  const struct {
    const TKwTarget* Target;
    std::string Inverter;
    std::string QControl;
  } cases[] = {
      {&TargetOf(K912),
       "#Inverter Ik/Inom:1 k:2 Cosk:0.01 Capacitivek:True EfficiencyType:'0,1 pu: 93 %; 1 pu: 97 %' \r\n",
       "#QControl CosRef:0.95 Inductive:True NoPNoQ:True " + curve},
      {&TargetOf(K911), "#Inverter Ik/Inom:1 Cosk:0.01 Capacitivek:True EfficiencyType:'0,1 pu: 93 %; 1 pu: 97 %' \r\n",
       "#QControl CosRef:0.95 Inductive:True NoPNoQ:True " + curve},
      {&TargetOf(K910), "#Inverter Ik/Inom:1 EfficiencyType:'0,1 pu: 93 %; 1 pu: 97 %' \r\n",
       "#QControl CosRef:-0.95 NoPNoQ:True " + curve},
  };
  for (const auto& c : cases) {
    const std::string out = Write(*c.Target, 14);
    EXPECT_EQ(RecordOf(out, "#General "), general) << TagOf(c.Target->Version);
    EXPECT_EQ(RecordOf(out, "#Inverter "), c.Inverter) << TagOf(c.Target->Version);
    EXPECT_EQ(RecordOf(out, "#QControl "), c.QControl) << TagOf(c.Target->Version);
  }

  TWindturbine* w = Add(CreateWindturbine(nullptr), 3);
  w->Inverter.Qregeling.Cosref = 0.95;
  w->Inverter.Qregeling.Inductief = true;
  w->Inverter.PIregeling.Aanwezig = true;
  // Slot 2 is filled and slot 1 left empty, so the key must be "MeasureField2": the number is that
  // of the slot, not a count of the fields written.
  w->Inverter.PIregeling.Meetvelden[2] = AddMeasureField(0x52);
  const std::string wind912 = Write(TargetOf(K912), 11);
  EXPECT_EQ(RecordOf(wind912, "#General "),
            General(3) + "NumberOf:1 WindSpeedOrPref:'v' WindSpeed:14 " + ProfileKey + "AxisHeight:30 \r\n");
  EXPECT_EQ(RecordOf(wind912, "#WindTurbineType "),
            "#WindTurbineType Ik/Inom:1 R/X:0.1 WindSpeedCutIn:3 WindSpeedNom:14 WindSpeedCuttingOut:25 "
            "WindSpeedCuttedOut:30 \r\n");
  // All inverter values are at their defaults, yet 9.12 writes the bare record. 9.11 has no
  // inverter record for a wind turbine at all.
  EXPECT_EQ(RecordOf(wind912, "#Inverter "), "#Inverter \r\n");
  EXPECT_EQ(RecordOf(wind912, "#P(I)Control "),
            "#P(I)Control Input1:0 Output1:1 Input2:0.95 Output2:1 Input3:1.05 Output3:0 Input4:0 Output4:0 Input5:0 "
            "Output5:0 MeasureField2:'{00000052-0000-0000-0000-000000000000}' \r\n");
  EXPECT_EQ(Write(TargetOf(K911), 11).find("#Inverter"), std::string::npos);
  EXPECT_EQ(RecordOf(Write(TargetOf(K910), 11), "#QControl "), "#QControl CosRef:-0.95 NoPNoQ:True " + curve);
}

// Keys whose value 0 differs from what a new element of the readers holds are
// written also at 0, so 0 reads back as 0.
TEST_F(KwWriteElement, ZerosReadBackThroughTheReaders) {
  // Each change below sets one value to zero, false or empty where a new element holds something
  // else. If the writer left such a key out, the reader would keep its default and the matching
  // check would fail. Each class occurs once, as Find needs.
  TNetvoeding* s = Add(CreateNetvoeding(nullptr), 2);
  s->Sk2min = 0;
  TBelasting* l = Add(CreateBelasting(nullptr), 3);
  l->HarmonischeImpedantie = false;
  TCondensator* c = Add(CreateCondensator(nullptr), 4);
  c->ActiefFilter.Percentages[5] = 0;
  TWindturbine* w = Add(CreateWindturbine(nullptr), 5);
  w->Ashoogte = 0;
  TAccu* a = Add(CreateAccu(nullptr), 6);
  a->SoC = 0;
  // The same rule for a text: an empty name must be written, or the name of the default efficiency
  // curve would come back.
  a->Inverter.OplaadRendementType->Naam.clear();
  TPV* p = Add(CreatePV(nullptr), 7);
  p->Breedtegraad = 0;
  p->Lengtegraad = 0;
  TOpwekker* g = Add(CreateOpwekker(nullptr), 8);
  g->IkInom = 0;
  TTrafoBel* t = Add(CreateTrafoBel(nullptr), 9);
  t->Thermisch.HotspotFactor = 0;
  t->PV.IkInom = 0;

  const struct {
    const TKwTarget* Target;
    TReaderEntry Reader;
  } cases[] = {{&TargetOf(K912), ReaderOf(K912)}, {&TargetOf(K911), ReaderOf(K911)}};
  for (const auto& rc : cases) {
    std::string text;
    WriteKeywordNetwerk(*N, false, *rc.Target, text);
    TReadResult r = ReadWith(rc.Reader, TextLines(text));
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u);
    const auto& back = r.Netwerk->KnoopLijst[0]->ElementLijst;
    // Checked before Find is used: a lost element would otherwise show up as a puzzling set of
    // blank values.
    ASSERT_EQ(back.size(), 8u) << TagOf(rc.Target->Version) << (r.Errors.empty() ? "" : r.Errors.front());
    EXPECT_EQ(Find<TNetvoeding>(back).Sk2min, 0);
    EXPECT_FALSE(Find<TBelasting>(back).HarmonischeImpedantie);
    EXPECT_EQ(Find<TCondensator>(back).ActiefFilter.Percentages[5], 0);
    // An untouched neighbour of the entry that was set to 0 must keep its default of 100, so the 0
    // applies to that one index.
    EXPECT_EQ(Find<TCondensator>(back).ActiefFilter.Percentages[7], 100);
    EXPECT_EQ(Find<TWindturbine>(back).Ashoogte, 0);
    EXPECT_EQ(Find<TAccu>(back).SoC, 0);
    EXPECT_EQ(Find<TAccu>(back).Inverter.OplaadRendementType->Naam, "");
    EXPECT_EQ(Find<TPV>(back).Breedtegraad, 0);
    EXPECT_EQ(Find<TPV>(back).Lengtegraad, 0);
    EXPECT_EQ(Find<TOpwekker>(back).IkInom, 0);
    EXPECT_EQ(Find<TTrafoBel>(back).Thermisch.HotspotFactor, 0);
    EXPECT_EQ(Find<TTrafoBel>(back).PV.IkInom, 0);
  }
}

// A fixed clock, so that the save time of both writes is the same.
class TFixedClock : public TPlatformSeam {
 public:
  // Any fixed value will do for the round trip, as long as it does not change between writes. It
  // replaces the system clock only while a TSeamOverride is in place.
  TDateTime Now() override { return 46009.5; }
  // Counts up before use, so the first GUID starts with E0000001 and no two calls give the same
  // one. The counter runs on through a whole test and is not reset between writes.
  TGUID NewGUID() override { return TGUID{0xE0000000u + ++Count, 0, 0, {}}; }
  int32_t Random(int32_t) override { return 0; }
  uint32_t Count = 0;
};

// A file with every element kind the readers know, read, written, read and
// written again: the two writes are equal byte for byte.
TEST(KwWriteElementFile, ReadWriteReadWriteIsStable) {
  // Declared before the override, and locals are destroyed in reverse order, so the clock outlives
  // the override that refers to it.
  TFixedClock Clock;
  TSeamOverride Use{Clock};
  const TTextLines lines = FixtureLines("ketmar/write/elements_912.knf");
  ASSERT_FALSE(lines.empty());
  TReadResult first = ReadWith(ReaderOf(K912), lines);
  ASSERT_EQ(first.Failed, 0) << (first.Errors.empty() ? "" : first.Errors.front());
  ASSERT_EQ(first.Netwerk->KnoopLijst.size(), 2u);
  // Counted over both nodes: one element for each of the 14 section headers checked at the end.
  size_t elements = 0;
  for (const auto& k : first.Netwerk->KnoopLijst) elements += k->ElementLijst.size();
  EXPECT_EQ(elements, 14u);

  std::string once;
  WriteKeywordNetwerk(*first.Netwerk, false, TargetOf(K912), once);
  TReadResult second = ReadWith(ReaderOf(K912), TextLines(once));
  ASSERT_EQ(second.Failed, 0) << (second.Errors.empty() ? "" : second.Errors.front());
  // The second write is compared with the first and not with the fixture, so the fixture need not
  // follow the writer's own layout or key order.
  std::string twice;
  WriteKeywordNetwerk(*second.Netwerk, false, TargetOf(K912), twice);
  EXPECT_EQ(twice, once);
  // Equal writes alone would also pass if both had lost the same section. Requiring a "#General "
  // right behind each header shows that every kind still has an element.
  for (const char* header : {"[SOURCE]", "[SYNCHRONOUS GENERATOR]", "[SYNCHRONOUS MOTOR]", "[ASYNCHRONOUS GENERATOR]",
                             "[ASYNCHRONOUS MOTOR]", "[LOAD]", "[TRANSFORMERLOAD]", "[SHUNTCAPACITOR]", "[SHUNTCOIL]",
                             "[EARTHINGTRANSFORMER]", "[WINDTURBINE]", "[BATTERY]", "[PV]", "[GENERATOR]"})
    EXPECT_NE(once.find(std::string(header) + "\r\n#General "), std::string::npos) << header;
}

// ---- Targets 9.7 to 9.9 ----

const TKwTarget* const OlderTargets[] = {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)};

// Records per target that differ between 9.7, 9.8 and 9.9: restrictions and
// the control measure field from 9.9 on, the type keys of these targets, the
// wind turbine's input as a number in 9.7 and as a word after it, the second
// winding of a transformer load in lower case from 9.8 on.
TEST_F(KwWriteElement, OlderTargetDifferences) {
  // One field serves both the generator and the motor, so the same expected key can be looked for
  // in both sections.
  TMeetveld* field = AddMeasureField(0x50);
  TSynGen* g = Add(CreateSynGen(nullptr), 2);
  g->RegelMeetveld = field;
  auto b = std::make_unique<TCapaciteitsbeperking>();
  b->Soort = cbVast;
  b->Pmax = 2;
  g->Contract->Capaciteitsbeperkingen.push_back(std::move(b));
  // The generator gets 0.5 and the motor 0.25, so the two damping keys cannot be confused. Before
  // 9.10 they also differ in spelling: "KD" for the generator type and "Kd" for the motor type.
  g->SynGenType->KD = 0.5;
  TSynMot* m = Add(CreateSynMot(nullptr), 3);
  m->RegelMeetveld = field;
  m->SynMotType->KD = 0.25;
  TWindturbine* w = Add(CreateWindturbine(nullptr), 4);
  // The wind speed stays at its default of 14 and is written even though the input is now P.
  w->Opgave = wtoP;
  TTrafoBel* t = Add(CreateTrafoBel(nullptr), 5);
  t->TrafoType->Schak1 = sYN;
  t->TrafoType->Schak2 = sD;
  TBelasting* l = Add(CreateBelasting(nullptr), 6);
  // The load only points to this profile, so q must stay alive until the last write of the test,
  // which is the 9.10 one that looks for "Qprofile".
  auto q = CreatePatroon(nullptr);
  l->QPatroon = q.get();
  // Set to show that the older targets leave customers out, as 9.10 does.
  l->Klanten.push_back({"871", "", ""});

  const std::string measure = "ControlMeasureField:'{00000050-0000-0000-0000-000000000000}' ";
  // From99 is compared with whether the key was found, so a single table checks that it is present
  // in 9.9 and absent in 9.7 and 9.8.
  const struct {
    const TKwTarget* Target;
    bool From99;
    std::string Wind;
    std::string Winding2;
  } cases[] = {
      {&TargetOf(K97), false, "NumberOf:1 WindSpeedOrPref:1 WindSpeed:14 ", "WindingConnection2:'D' "},
      {&TargetOf(K98), false, "NumberOf:1 WindSpeedOrPref:'P' WindSpeed:14 ", "WindingConnection2:'d' "},
      {&TargetOf(K99), true, "NumberOf:1 WindSpeedOrPref:'P' WindSpeed:14 ", "WindingConnection2:'d' "},
  };
  for (const auto& c : cases) {
    const std::string_view n = TagOf(c.Target->Version);
    const std::string gen = Write(*c.Target, 2);
    EXPECT_EQ(gen.find("#Restriction Sort:'Fixed' Pmax:2 \r\n") != std::string::npos, c.From99) << n;
    EXPECT_EQ(gen.find(measure) != std::string::npos, c.From99) << n;
    const std::string genType = RecordOf(gen, "#SynchronousGeneratorType ");
    // The generator type has "rg" in small letters here, against "Rg" from 9.10 on, but "Xd2sat"
    // in both. The motor type is the other way round: "Rg" throughout, and "Xd2" before "Xd2sat".
    EXPECT_NE(genType.find(" CosNom:0.95 rg:"), std::string::npos) << n << genType;
    EXPECT_NE(genType.find(" Xd2sat:0.2 "), std::string::npos) << n << genType;
    EXPECT_NE(gen.find(" KD:0.5 "), std::string::npos) << n;
    const std::string motor = Write(*c.Target, 3);
    EXPECT_EQ(motor.find(measure) != std::string::npos, c.From99) << n;
    EXPECT_NE(RecordOf(motor, "#SynchronousMotorType ").find(" Rg:0.03 Xd2:0.2 R/X:0.42 "), std::string::npos) << n;
    EXPECT_NE(motor.find(" Kd:0.25 "), std::string::npos) << n;
    EXPECT_NE(Write(*c.Target, 11).find(c.Wind), std::string::npos) << n;
    const std::string trafo = RecordOf(Write(*c.Target, 7), "#TransformerType ");
    // The first winding is in capitals for all three targets; only the second changes case, from
    // 'D' in 9.7 to 'd' in 9.8 and 9.9.
    EXPECT_NE(trafo.find("WindingConnection1:'YN' " + c.Winding2), std::string::npos) << n << trafo;
    const std::string load = Write(*c.Target, 6);
    EXPECT_EQ(load.find("Qprofile"), std::string::npos) << n;
    EXPECT_EQ(load.find("#Customer"), std::string::npos) << n;
  }
  // The keys of 9.10 and later.
  EXPECT_NE(Write(TargetOf(K910), 2).find(" CosNom:0.95 Rg:"), std::string::npos);
  EXPECT_NE(Write(TargetOf(K910), 3).find(" Xd2sat:0.2 "), std::string::npos);
  EXPECT_NE(Write(TargetOf(K910), 3).find(" KD:0.25 "), std::string::npos);
  EXPECT_NE(Write(TargetOf(K910), 6).find("Qprofile"), std::string::npos);
  EXPECT_NE(Write(TargetOf(K910), 2).find(measure), std::string::npos);
}

// The wind turbine's input as stored, also a byte outside the enumeration
// (as a 9.6 or 9.7 file can give it): 9.7 writes the number, 9.8 and 9.9
// have no word for it and leave the key out, so their reader takes v.
TEST_F(KwWriteElement, OlderTargetsWriteAnyWindInputByteSafely) {
  TWindturbine* w = Add(CreateWindturbine(nullptr), 2);
  // Value 0 is written in 9.7 as well, as "WindSpeedOrPref:0". In 9.8 and 9.9 the values 0 and 1
  // have the words 'v' and 'P', and 2 and 255 stand for the bytes without one.
  const struct {
    uint8_t Opgave;
    std::string K97;
    std::string K98;  // also 9.9
  } cases[] = {
      {0, "WindSpeedOrPref:0 ", "WindSpeedOrPref:'v' "},
      {1, "WindSpeedOrPref:1 ", "WindSpeedOrPref:'P' "},
      {2, "WindSpeedOrPref:2 ", ""},
      {255, "WindSpeedOrPref:255 ", ""},
  };
  for (const auto& c : cases) {
    w->Opgave = static_cast<TWindturbineOpgave>(c.Opgave);
    const std::string head = General(2) + "NumberOf:1 ";
    const std::string rest = "WindSpeed:14 " + ProfileKey + "AxisHeight:30 \r\n";
    // The cast to int matters for the failure message: a uint8_t would be streamed as a character
    // and not as a number.
    EXPECT_EQ(RecordOf(Write(TargetOf(K97), 11), "#General "), head + c.K97 + rest) << int(c.Opgave);
    EXPECT_EQ(RecordOf(Write(TargetOf(K98), 11), "#General "), head + c.K98 + rest) << int(c.Opgave);
    EXPECT_EQ(RecordOf(Write(TargetOf(K99), 11), "#General "), head + c.K98 + rest) << int(c.Opgave);
  }
}

// A generic generator is a load of minus its power before 9.10: "P" and "Q"
// (their working copies under the variant flag) and "Profile" only.
TEST_F(KwWriteElement, OlderTargetsWriteGeneratorsAsLoads) {
  TOpwekker* g = Add(CreateOpwekker(nullptr), 2);
  // Sort, Snom and Ik/Inom are set so that the full comparison below proves they are left out of
  // the load.
  g->Soort = Windturbine;
  g->Snom = 3;
  g->IkInom = 1.2;
  // Lets the variant record start with SwitchState:1 as well, which General expects.
  g->_Closed = true;
  // The sign is turned for both values: P 2 and Q -0.5 give "P:-2 Q:0.5 ". The first case has
  // working values of 0 and the second plain values of 0, which give no keys, so each write must
  // read its own set.
  const struct {
    double P, Q, ShadowP, ShadowQ;
    std::string Plain, Shadow;
  } cases[] = {
      {2, -0.5, 0, 0, "P:-2 Q:0.5 ", ""},
      {0, 0, -1, 0.25, "", "P:1 Q:-0.25 "},
  };
  for (const auto& c : cases) {
    g->P = c.P;
    g->Q = c.Q;
    g->_P = c.ShadowP;
    g->_Q = c.ShadowQ;
    for (const TKwTarget* T : OlderTargets) {
      EXPECT_EQ(Write(*T, 15), "[LOAD]\r\n" + General(2) + c.Plain + ProfileKey + "\r\n" +
                                   PresentationRecord + "[]\r\n\r\n")
          << TagOf(T->Version);
      EXPECT_EQ(RecordOf(Write(*T, 15, true), "#General "),
                General(2) + c.Shadow + ProfileKey + "\r\n")
          << TagOf(T->Version);
    }
  }
}

// The battery before 9.10: one "#PControl " (P(U) before P(I), which names
// only its first measure field), "CosRef" signed by the direction and the
// sign of the setpoint, "Crate" left out without a capacity.
TEST_F(KwWriteElement, OlderTargetsBattery) {
  // Snom and kaa are used further down: 0.5 gives the rate and the inverter record, and 1.1 must
  // not appear, since these targets have no "k".
  TAccu* a = Add(CreateAccu(nullptr), 2);
  a->Inverter.kaa = 1.1;
  a->Inverter.Snom = 0.5;
  a->Inverter.PIregeling.Meetvelden[1] = AddMeasureField(0x51);
  // The second field is there to be left out; the expected P(I) record names only the first.
  a->Inverter.PIregeling.Meetvelden[2] = AddMeasureField(0x52);
  a->Inverter.PUregeling.Curve.Output[5] = -1;
  const std::string pu =
      "#PControl Sort:1 Input1:1 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 "
      "Output5:-1 \r\n";
  const std::string pi =
      "#PControl Sort:3 Input1:1 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 "
      "Output5:0 MeasureField:'{00000051-0000-0000-0000-000000000000}' \r\n";
  // With both controls present only P(U) is written, so P(I) is lost in these targets unless it
  // stands alone. With neither there is no record at all.
  const struct {
    bool PU, PI;
    std::string Records;
  } controls[] = {{true, true, pu}, {false, true, pi}, {true, false, pu}, {false, false, ""}};
  for (const auto& c : controls) {
    a->Inverter.PUregeling.Aanwezig = c.PU;
    a->Inverter.PIregeling.Aanwezig = c.PI;
    for (const TKwTarget* T : OlderTargets) {
      const std::string out = Write(*T, 13);
      // The text between the end of "#QControl" and the start of "#ChargeEfficiencyType" is cut
      // out and compared whole. That catches a second "#PControl" record, which a search for the
      // first one would miss.
      const size_t from = out.find("#QControl ");
      const size_t to = out.find("#ChargeEfficiencyType ");
      ASSERT_NE(from, std::string::npos);
      ASSERT_NE(to, std::string::npos);
      const std::string q = RecordOf(out, "#QControl ");
      EXPECT_EQ(out.substr(from + q.size(), to - from - q.size()), c.Records) << TagOf(T->Version) << c.PU << c.PI;
    }
  }

  a->Inverter.Qregeling.Cosref = 0.9;
  // The columns are setpoints of -10, 10 and 0. Direction 2 gives -0.9, 0.9 and 0.9, and direction
  // 3 gives 0.9, -0.9 and 0.9, the same rule as in 9.10.
  const struct {
    int32_t Richting;
    std::string Minus10, Plus10, Zero;  // "" for no key
  } directions[] = {
      {0, "CosRef:0.9 ", "CosRef:0.9 ", "CosRef:0.9 "},   {1, "CosRef:-0.9 ", "CosRef:-0.9 ", "CosRef:-0.9 "},
      {2, "CosRef:-0.9 ", "CosRef:0.9 ", "CosRef:0.9 "},  {3, "CosRef:0.9 ", "CosRef:-0.9 ", "CosRef:0.9 "},
      {5, "", "", ""},
  };
  const std::string rest =
      "NoPNoQ:True Input1:1 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 "
      "Output5:0 \r\n";
  for (const auto& d : directions) {
    a->Inverter.Qregeling.Richting = d.Richting;
    // The first pair states its type and the other two take it over from there.
    for (const auto& [pref, cosref] : {std::pair{-10.0, d.Minus10}, {10.0, d.Plus10}, {0.0, d.Zero}}) {
      a->Pref = pref;
      for (const TKwTarget* T : OlderTargets)
        EXPECT_EQ(RecordOf(Write(*T, 13), "#QControl "), "#QControl " + cosref + rest)
            << TagOf(T->Version) << " " << d.Richting << " " << pref;
    }
  }
  // A CosRef of 0 is written: the readers keep 1 for a missing key.
  a->Inverter.Qregeling.Richting = 0;
  // Any sort other than the default makes the "Sort" key appear, in front of "CosRef".
  a->Inverter.Qregeling.Soort = 2;
  a->Inverter.Qregeling.Cosref = 0;
  for (const TKwTarget* T : OlderTargets)
    EXPECT_EQ(RecordOf(Write(*T, 13), "#QControl "), "#QControl Sort:2 CosRef:0 " + rest) << TagOf(T->Version);

  const std::string names = "ChargeEfficiencyType:'0,1..1 pu: 95 %' DischargeEfficiencyType:'0,1..1 pu: 95 %' \r\n";
  // A capacity of 2 gives 0.5 / 2 = 0.25 for "Crate"; a capacity of 0 removes both keys, and the
  // rest of the record stays the same.
  for (double capacity : {2.0, 0.0}) {
    a->Capaciteit = capacity;
    const std::string general = General(2) + "StateOfCharge:50 " + ProfileKey +
                                (capacity != 0 ? "Capacity:2 Crate:0.25 " : "") + "\r\n";
    for (const TKwTarget* T : OlderTargets) {
      EXPECT_EQ(RecordOf(Write(*T, 13), "#General "), general) << TagOf(T->Version) << " " << capacity;
      EXPECT_EQ(RecordOf(Write(*T, 13), "#Inverter "), "#Inverter Snom:0.5 Ik/Inom:1 " + names) << TagOf(T->Version);
    }
  }
}

// PV before 9.10 is written as in 9.10: no "k", "Cosk" nor "Capacitivek",
// the inductive flag as the sign of "CosRef", the crossed coordinates.
TEST_F(KwWriteElement, OlderTargetsPV) {
  TPV* p = Add(CreatePV(nullptr), 2);
  p->Inverter.kaa = 2;
  p->Inverter.Capacitiefk = true;
  p->Inverter.Qregeling.Cosref = 0.95;
  p->Inverter.Qregeling.Inductief = true;
  // Compared with the 9.10 output, which PVAndWindTurbinePerTarget checks against literal text. A
  // change to the 9.10 section therefore has to hold for the older targets too.
  for (const TKwTarget* T : OlderTargets) EXPECT_EQ(Write(*T, 14), Write(TargetOf(K910), 14)) << TagOf(T->Version);
  // The default coordinates come out crossed as well: 52 stands behind "Longitude".
  EXPECT_NE(Write(TargetOf(K97), 14).find("Longitude:52 Latitude:5 "), std::string::npos);
}

// A 9.12 file with every element kind the older targets write on two nodes, read and written as each of
// them; the expected files are checked by hand.
TEST(KwWriteElementFile, ReadFrom912AndWrittenAsTheOlderTargets) {
  TFixedClock Clock;
  TSeamOverride Use{Clock};
  // Read once and written three times from the same network, so a write that changed the network
  // would show up in the targets after it.
  TReadResult in = ReadWith(ReaderOf(K912), FixtureLines("ketmar/write/elements_older_912.knf"));
  ASSERT_EQ(in.Failed, 0) << (in.Errors.empty() ? "" : in.Errors.front());
  for (const char* name : {"97", "98", "99"}) {
    // The second character of the name picks the target, so another entry in the list needs
    // another branch here; anything but '7' and '8' falls through to 9.9.
    const TKwTarget& target = name[1] == '7' ? TargetOf(K97) : name[1] == '8' ? TargetOf(K98) : TargetOf(K99);
    std::string text;
    ComposeKeywordNetwerk(*in.Netwerk, false, target, 1, text);
    std::string expected;
    // A file that cannot be read stops the test here, before an empty text is compared. The
    // comparison covers the whole text, so the line ends in the stored files count too.
    ASSERT_TRUE(ReadWholeFile(FixturePath(std::string("ketmar/write/elements_") + name + ".knf"), expected));
    EXPECT_EQ(text, expected) << TagOf(target.Version);
  }
}

}  // namespace
