// The group sections of every target: [SELECTION], [VARIANT], [SCENARIO],
// [RAILSYSTEM], [MUTUAL], [DYNAMIC CASE] and [OWN CHARACTERISTIC].
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "kwwritenetwork.h"
#include "kwwriteolder.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "testsupport.h"

using namespace norvath;
using namespace norvath::testing;
using namespace norvath::testing::kwwrite;
using norvath::testing::kwolder::KwOlder;

namespace {

// The base fixture supplies the network N, its first node Node, which is written as GuidText(1),
// and the helpers AddNode and Write. A number given to AddNode comes back in the output, so
// AddNode(3) is matched by GuidText(3).
class KwWriteGroep : public TKwWriteNetwork {};

// ---- Selections, variants, scenarios ----

TEST_F(KwWriteGroep, SelectionsAndVariants) {
  // The two deletion marks behave differently. A ForceDeleted node is left out of every write
  // below, while a VariantDeleted one drops out when Write gets true as its third argument.
  TKnooppunt* gone = AddNode(2);
  gone->ForceDeleted = true;
  TKnooppunt* passive = AddNode(3);
  passive->VariantDeleted = true;
  auto s = CreateSelectie();
  s->GUID = Guid(0x40);
  s->Naam = "S";
  // One entry for each situation the member loop meets: live, deleted, variant-deleted and null.
  // The null entry has to be skipped without output or a crash.
  s->KetmarObjecten = {Node, gone, passive, nullptr};
  N->SelectieLijst.push_back(std::move(s));
  // This selection leaves no second "#General" line in the expected texts, because a selection
  // with Deleted set is passed over as a whole.
  auto flagged = CreateSelectie();
  flagged->Deleted = true;
  N->SelectieLijst.push_back(std::move(flagged));

  const std::string Objects = "#Object GUID:" + GuidText(1) + " \r\n";
  const std::string Passive = "#Object GUID:" + GuidText(3) + " \r\n";
  // The selection's GUID is written for 9.12 but not for 9.10. The object lines are the same in
  // both, so a reader of the 9.10 text has only the name to identify the selection.
  EXPECT_EQ(Write(TargetOf(K912), WriteSelectionSection),
            "[SELECTION]\r\n#General GUID:" + GuidText(0x40) + " Name:'S' \r\n" + Objects + Passive + "[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K910), WriteSelectionSection),
            "[SELECTION]\r\n#General Name:'S' \r\n" + Objects + Passive + "[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K912), WriteSelectionSection, true),
            "[SELECTION]\r\n#General GUID:" + GuidText(0x40) + " Name:'S' \r\n" + Objects + "[]\r\n\r\n");

  auto v = CreateVariant();
  v->Naam = "V";
  // The variant-deleted node comes after the deleted and the null one, so the expected text also
  // shows that skipping an item does not end the loop.
  for (TKetmarObject* O : std::initializer_list<TKetmarObject*>{Node, gone, nullptr, passive}) {
    auto item = std::make_unique<TVariantItem>();
    item->KetmarObject = O;
    // A zero date drops the Date key altogether. The item on Node is written with "Date:45000",
    // while the item on the variant-deleted node starts directly with its KetmarObject key.
    item->Datum = O == Node ? 45000 : 0;
    v->Items.push_back(std::move(item));
  }
  N->VariantLijst.push_back(std::move(v));
  // The second variant has no name and no items. It still gets a bare "#General" line, since an
  // empty name drops the Name key and not the record.
  N->VariantLijst.push_back(CreateVariant());
  for (const TKwTarget* T : AllTargets)
    EXPECT_EQ(Write(*T, WriteVariantSection),
              "[VARIANT]\r\n#General Name:'V' \r\n"
              "#VariantItem Date:45000 KetmarObject:" + GuidText(1) + " Present:False \r\n"
              "#VariantItem KetmarObject:" + GuidText(3) + " Present:False \r\n"
              "#General \r\n[]\r\n\r\n");
}

// The same stored text takes three forms: quoted text in 9.12, a number with the text beside it
// where the number does not reproduce it in 9.11, and the number alone in 9.10 and before.
TEST_F(KwWriteGroep, ScenarioValueFormsPerTarget) {
  struct Case {
    std::string Waarde;
    std::string V912, V911, V910;
  };
  // For " 2,5 " the blanks are ignored and the comma counts as the decimal sign, giving 2.5; 9.11
  // adds TextValue because "2.5" differs from the stored text. "1,234.5" does not parse as a
  // number, so it becomes 0 and survives in 9.11 and 9.12 only as text. Empty text gives 0 without
  // a TextValue.
  const Case Cases[] = {
      {"", "Value:'' ", "Value:0 ", "Value:0 "},
      {"open", "Value:'open' ", "Value:0 TextValue:'open' ", "Value:0 "},
      {"1.5", "Value:'1.5' ", "Value:1.5 ", "Value:1.5 "},
      {" 2,5 ", "Value:' 2,5 ' ", "Value:2.5 TextValue:' 2,5 ' ", "Value:2.5 "},
      {"1,234.5", "Value:'1,234.5' ", "Value:0 TextValue:'1,234.5' ", "Value:0 "},
  };
  auto sc = CreateScenario();
  sc->Naam = "S";
  sc->Varianten = "V";
  auto item = std::make_unique<TScenarioItem>();
  item->KetmarObject = Node;
  item->Attribuut = 7;
  item->Opmerking = "c";
  // The pointer is taken before the item is moved into the scenario. The move passes on ownership
  // but leaves the object where it is, so the loop below can change Waarde in place.
  TScenarioItem* I = item.get();
  sc->Items.push_back(std::move(item));
  N->ScenarioLijst.push_back(std::move(sc));
  for (const Case& C : Cases) {
    I->Waarde = C.Waarde;
    // The targets before 9.10 write the 9.10 form.
    for (auto [T, V] : {std::pair{&TargetOf(K912), C.V912}, std::pair{&TargetOf(K911), C.V911},
                        std::pair{&TargetOf(K910), C.V910}, std::pair{&TargetOf(K99), C.V910},
                        std::pair{&TargetOf(K98), C.V910}, std::pair{&TargetOf(K97), C.V910}})
      EXPECT_EQ(Write(*T, WriteScenarioSection),
                "[SCENARIO]\r\n#General Name:'S' RelatedVariants:'V' \r\n"
                "#ScenarioItem KetmarObject:" + GuidText(1) + " Attribute:7 " + V + "Comment:'c' \r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << C.Waarde;
  }
}

// ---- Rail systems, mutual couplings, dynamic cases, own characteristics ----

TEST_F(KwWriteGroep, RailSystemsAndMutualCouplings) {
  TKnooppunt* gone = AddNode(2);
  gone->ForceDeleted = true;
  TKnooppunt* passive = AddNode(3);
  passive->VariantDeleted = true;
  auto r = CreateRailSysteem(nullptr);
  r->GUID = Guid(0x50);
  r->Knooppunten = {Node, gone, passive};
  N->RailsysteemLijst.push_back(std::move(r));
  // A rail system whose nodes are all deleted is not written at all, not even its "#General" line.
  auto dead = CreateRailSysteem(nullptr);
  dead->Knooppunten = {gone};
  N->RailsysteemLijst.push_back(std::move(dead));
  // Head stops after the first node, so the expectations can add the variant-deleted node's line
  // or leave it out.
  const std::string Head = "[RAILSYSTEM]\r\n#General GUID:" + GuidText(0x50) + " \r\n#Node GUID:" + GuidText(1) +
                           " \r\n";
  EXPECT_EQ(Write(TargetOf(K912), WriteRailSystemSection),
            Head + "#Node GUID:" + GuidText(3) + " \r\n[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K912), WriteRailSystemSection, true), Head + "[]\r\n\r\n");

  // Adds a drawn line from Node to A with a fixed GUID. The raw pointer is read before the move,
  // after which TakLijst owns the line.
  auto line = [&](uint32_t G, TKnooppunt* A) {
    auto v = CreateVerbinding(nullptr, Node, A);
    v->GUID = Guid(G);
    AddTakPresentatie(v.get(), Sheet);
    TVerbinding* result = v.get();
    N->TakLijst.push_back(std::move(v));
    return result;
  };
  TVerbinding* l1 = line(0x61, AddNode(4));
  // The line itself carries no mark; its end node is variant-deleted. The expectations below show
  // that the writer derives the line's state from that node.
  TVerbinding* l2 = line(0x62, passive);
  TVerbinding* l3 = line(0x63, AddNode(5));
  l3->ForceDeleted = true;
  auto m = CreateMutueel();
  m->Verbinding1 = l1;
  m->Verbinding2 = l2;
  m->R00 = 0.5;
  N->MutueelLijst.push_back(std::move(m));
  auto m2 = CreateMutueel();
  m2->Verbinding1 = l1;
  m2->Verbinding2 = l3;  // a deleted line: the coupling is not written
  N->MutueelLijst.push_back(std::move(m2));
  // WriteMutualSection takes the variant flag as an argument of its own, so this helper builds the
  // writer itself and hands the same flag to both.
  auto mutual = [&](bool Flag) {
    TKwWriter W(TargetOf(K912), Flag);
    WriteMutualSection(W, *N, Flag);
    return W.Out;
  };
  EXPECT_EQ(mutual(false), "[MUTUAL]\r\n#General Line1:" + GuidText(0x61) + " Line2:" + GuidText(0x62) +
                               " R00:0.5 X00:0 \r\n[]\r\n\r\n");
  // Under the variant flag the coupling stays but loses its Line2 key. A coupling with a deleted
  // line, such as l1 with l3, is dropped whole under either flag.
  EXPECT_EQ(mutual(true), "[MUTUAL]\r\n#General Line1:" + GuidText(0x61) + " R00:0.5 X00:0 \r\n[]\r\n\r\n");
}

TEST_F(KwWriteGroep, DynamicCases) {
  TKnooppunt* passive = AddNode(3);
  passive->VariantDeleted = true;
  auto c = CreateDynamischenCasus();
  c->Naam = "D";
  // The helper appends to c through a reference, so the events must be added before c is moved
  // into the network. Parameters[3] comes out as Parameter3, and the untouched parameters 1 and 2
  // are still written as 0.
  auto event = [&](TKetmarObject* O, TDynamischenActie A, TFaultSoort F, TDynRefSoort R) {
    auto g = std::make_unique<TDynamischenGebeurtenis>();
    g->KetmarObject = O;
    g->Actie = A;
    g->FaultSoort = F;
    g->RefSoort = R;
    g->StartTijd = 0.1;
    g->Parameters[3] = -2;
    c->Gebeurtenissen.push_back(std::move(g));
  };
  event(Node, daKortsluitingMaken, abc0, drGeen);
  // With fGeen the FaultSort key is left out, whereas drGeen in the first event is written as
  // RefSort:'None'.
  event(passive, daReferentieAanpassen, fGeen, drPFref);
  event(nullptr, daSchakelaarOpenen, fGeen, drGeen);
  N->DynamischenCasusLijst.push_back(std::move(c));
  auto deleted = CreateDynamischenCasus();
  deleted->Deleted = true;
  N->DynamischenCasusLijst.push_back(std::move(deleted));
  const std::string First = "#DynamicEvent StartTime:0.1 Action:'Apply short circuit' KetmarObject:" + GuidText(1) +
                            " FaultSort:'a-b-c-0' RefSort:'None' Parameter1:0 Parameter2:0 Parameter3:-2 \r\n";
  const std::string Second = "#DynamicEvent StartTime:0.1 Action:'Adjust reference' KetmarObject:" + GuidText(3) +
                             " RefSort:'PFref' Parameter1:0 Parameter2:0 Parameter3:-2 \r\n";
  EXPECT_EQ(Write(TargetOf(K912), WriteDynamicCaseSection),
            "[DYNAMIC CASE]\r\n#General Name:'D' \r\n" + First + Second + "[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K912), WriteDynamicCaseSection, true),
            "[DYNAMIC CASE]\r\n#General Name:'D' \r\n" + First + "[]\r\n\r\n");
}

// Before 9.10: the action and reference kind as numbers in 9.7 (a stored
// byte without a word as it is), as words in 9.8 and 9.9 (no key for a
// byte without a word); an event without an object is written without
// "KetmarObject"; one on a deleted object is left out.
TEST_F(KwWriteGroep, DynamicCasesOlderTargets) {
  const auto [gone, passive] = AddDeletedAndVariantDeletedNodes();
  auto c = CreateDynamischenCasus();
  // Action and reference kind are passed as bytes and cast, so that a value such as 9, which has
  // no word, can be stored as well.
  auto event = [&](TKetmarObject* O, uint8_t A, uint8_t R) {
    auto g = std::make_unique<TDynamischenGebeurtenis>();
    g->KetmarObject = O;
    g->Actie = static_cast<TDynamischenActie>(A);
    g->RefSoort = static_cast<TDynRefSoort>(R);
    g->FaultSoort = fGeen;
    c->Gebeurtenissen.push_back(std::move(g));
  };
  event(Node, daGeen, drGeen);
  event(nullptr, daSchakelaarSluiten, drQref);
  event(gone, daSchakelaarOpenen, drGeen);
  event(passive, 9, 9);
  N->DynamischenCasusLijst.push_back(std::move(c));
  const std::string P = "Parameter1:0 Parameter2:0 Parameter3:0 \r\n";
  const std::string Node1 = "KetmarObject:" + GuidText(1) + " ";
  const std::string Node3 = "KetmarObject:" + GuidText(3) + " ";
  // Three of the four events appear, as the one on the deleted node is left out. The closing "[]"
  // is added by the expectations, which lets the variant check cut this text short.
  const std::string Numbers = "[DYNAMIC CASE]\r\n#General \r\n"
                              "#DynamicEvent StartTime:0 Action:0 " + Node1 + "RefSort:0 " + P +
                              "#DynamicEvent StartTime:0 Action:7 RefSort:4 " + P +
                              "#DynamicEvent StartTime:0 Action:9 " + Node3 + "RefSort:9 " + P;
  // The last event has byte 9 for both kinds, so it loses its Action and RefSort keys but keeps
  // its object and parameters.
  const std::string Words = "[DYNAMIC CASE]\r\n#General \r\n"
                            "#DynamicEvent StartTime:0 Action:'None' " + Node1 + "RefSort:'None' " + P +
                            "#DynamicEvent StartTime:0 Action:'Close switch' RefSort:'Qref' " + P +
                            "#DynamicEvent StartTime:0 " + Node3 + P;
  EXPECT_EQ(Write(TargetOf(K97), WriteDynamicCaseSection), Numbers + "[]\r\n\r\n");
  for (const TKwTarget* T : {&TargetOf(K98), &TargetOf(K99)})
    EXPECT_EQ(Write(*T, WriteDynamicCaseSection), Words + "[]\r\n\r\n") << TagOf(T->Version);
  // Under the variant flag the event on the variant-deleted node goes; the
  // one without an object stays.
  const std::string Flagged = Write(TargetOf(K97), WriteDynamicCaseSection, true);
  // Cuts the expected text just before the event with Action:9, the last one, leaving the events
  // with actions 0 and 7.
  EXPECT_EQ(Flagged, Numbers.substr(0, Numbers.find("#DynamicEvent StartTime:0 Action:9")) + "[]\r\n\r\n");
  // From 9.10 on the event without an object is left out.
  for (const TKwTarget* T : AllTargets)
    EXPECT_EQ(Write(*T, WriteDynamicCaseSection).find("Close switch"), std::string::npos) << TagOf(T->Version);
}

// From 9.10 on the current and time runs are written whole, interleaved,
// whatever their lengths; before 9.10 a point per current value, with its
// time value while there is one.
TEST_F(KwWriteGroep, OwnCharacteristicRuns) {
  struct Case {
    std::vector<double> I, T;
    std::string Fields, Older;
  };
  // The runs differ in length to show where the forms part. With currents {1} and times {4, 5},
  // 9.10 and later write "I0:1 T0:4 T1:5", while the older form stops after the single current and
  // loses T1. With times alone the older form writes no points.
  const Case Cases[] = {
      {{}, {}, "", ""},
      {{1, 2, 3}, {4, 5, 6}, "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 ", "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 "},
      {{1, 2, 3}, {4}, "I0:1 T0:4 I1:2 I2:3 ", "I0:1 T0:4 I1:2 I2:3 "},
      {{1, 2, 3}, {4, 5}, "I0:1 T0:4 I1:2 T1:5 I2:3 ", "I0:1 T0:4 I1:2 T1:5 I2:3 "},
      {{1}, {4, 5}, "I0:1 T0:4 T1:5 ", "I0:1 T0:4 "},
      {{1, 2, 3}, {4, 5, 6, 7}, "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 T3:7 ", "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 "},
      {{}, {4}, "T0:4 ", ""},
  };
  auto e = std::make_unique<TEigenKarakteristiek>();
  TEigenKarakteristiek* E = e.get();
  N->EigenKarakteristiekLijst.push_back(std::move(e));
  E->Naam = "E";
  E->Unom = 0.4;
  for (const Case& C : Cases) {
    E->I = C.I;
    E->T = C.T;
    for (const TKwTarget* T : SixTargets)
      EXPECT_EQ(Write(*T, WriteOwnCharacteristicSection),
                "[OWN CHARACTERISTIC]\r\n#General Name:'E' Unom:0.4 SetTime:False " +
                    (Before(T->Version, K910) ? C.Older : C.Fields) + "\r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << C.Fields;
  }
  // With no characteristics left the section vanishes, header included. A characteristic with
  // empty runs, the first case above, still gets its "#General" line.
  N->EigenKarakteristiekLijst.clear();
  EXPECT_EQ(Write(TargetOf(K912), WriteOwnCharacteristicSection), "");
}

// ---- The targets before 9.10, through whole files ----

// Rail systems and mutual couplings of the older targets: a deleted member is
// left out (under the variant flag a variant-deleted one too); a coupling
// with a deleted line is neither written nor counted; the couplings are
// written without the variant flag, so a variant-deleted line is named.
TEST_F(KwOlder, RailSystemsAndMutualCouplings) {
  auto node = [&](bool Drawn) {
    auto k = CreateKnooppunt(nullptr);
    if (Drawn) AddKnooppuntPresentatie(k.get(), Sheet, 0, 0);
    TKnooppunt* K = k.get();
    Net->KnoopLijst.push_back(std::move(k));
    return K;
  };
  TKnooppunt* Gone = node(false);  // no presentation: deleted
  TKnooppunt* Passive = node(true);
  Passive->VariantDeleted = true;
  Net->RailsysteemLijst.back()->Knooppunten = {Node, Gone, Passive};
  auto line = [&](TKnooppunt* A, TKnooppunt* B) {
    auto v = CreateVerbinding(nullptr, A, B);
    AddTakPresentatie(v.get(), Sheet);
    TVerbinding* V = v.get();
    Net->TakLijst.push_back(std::move(v));
    return V;
  };
  TVerbinding* Live = line(Node, node(true));
  TVerbinding* Flagged = line(Node, Passive);
  // This line is drawn and unmarked, yet it counts as deleted because its end node Gone is.
  TVerbinding* Dead = line(Node, Gone);
  Net->MutueelLijst.push_back(CreateMutueel());
  Net->MutueelLijst.back()->Verbinding1 = Live;
  Net->MutueelLijst.back()->Verbinding2 = Dead;
  // Composes a whole file and cuts out one section, from its header up to but not including the
  // closing "[]". The search for the end starts at the header, so the end of an earlier section
  // cannot match. A missing section gives an empty string.
  auto Section = [&](const TKwTarget& T, bool VariantFlag, const std::string& Header) {
    std::string Text;
    ComposeKeywordNetwerk(*Net, VariantFlag, T, 1, Text);
    const size_t Begin = Text.find(Header + "\r\n");
    return Begin == std::string::npos ? std::string() : Text.substr(Begin, Text.find("[]\r\n", Begin) - Begin);
  };
  const std::string Rail = "[RAILSYSTEM]\r\n#General GUID:'" + GUIDToString(Net->RailsysteemLijst.back()->GUID) +
                           "' \r\n#Node GUID:'" + GUIDToString(Node->GUID) + "' \r\n";
  for (const TKwTarget* T : OlderTargets) {
    // The sole coupling names a deleted line, so no [MUTUAL] header may appear either.
    EXPECT_EQ(Section(*T, false, "[MUTUAL]"), "") << TagOf(T->Version);
    EXPECT_EQ(Section(*T, false, "[RAILSYSTEM]"), Rail + "#Node GUID:'" + GUIDToString(Passive->GUID) + "' \r\n")
        << TagOf(T->Version);
    EXPECT_EQ(Section(*T, true, "[RAILSYSTEM]"), Rail) << TagOf(T->Version);
  }
  // The same coupling now points to a line that ends at the variant-deleted node, so it becomes
  // writable.
  Net->MutueelLijst.back()->Verbinding2 = Flagged;
  const std::string Mutual = "[MUTUAL]\r\n#General Line1:'" + GUIDToString(Live->GUID) + "' Line2:'" +
                             GUIDToString(Flagged->GUID) + "' R00:0 X00:0 \r\n";
  for (const TKwTarget* T : OlderTargets) {
    EXPECT_EQ(Section(*T, false, "[MUTUAL]"), Mutual) << TagOf(T->Version);
    // The text is the same with the flag set: Line2 stays, unlike in 9.12, where the key is
    // dropped.
    EXPECT_EQ(Section(*T, true, "[MUTUAL]"), Mutual) << TagOf(T->Version);
  }
}

}  // namespace
