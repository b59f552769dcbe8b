// The Dorv keyword element sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/loadutils.h"
#include "entry/versions.h"
#include "formats/dorv/read/kwheaders.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::Read86;
using testing::NodeNamed;
using testing::BranchNamed;
using testing::File86;
using testing::EndsWith;
using testing::ElementNamed;
using testing::Has;
using testing::Strings;
using TStrings = std::vector<std::string>;
using testing::Read87;
using testing::kFile87Sheet;
using testing::kFile87N2;
using testing::File87;
using testing::ElementAt;

// ---- 8.6 ----

// One file of every element kind by node and sub number, GM types by number
// and selections by short reference (tests/data/dorv/kw/d86_elements.dnf).
TEST(DorvKwRead86Elements, NodeAndSubNumber) {
  const auto r = Read86(FixtureLines("dorv/kw/d86_elements.dnf"));
  const TNetwerk& n = *r.Netwerk;
  // The second GM type numbered 3; a second source on a node; a source out of
  // range (checked without repair); a second load with node and sub number
  // of one kept before; a home whose "#GM" names GM type 0.
  ASSERT_EQ(r.Errors.size(), 5u) << ::testing::PrintToString(r.Errors);
  EXPECT_EQ(r.Errors[0], "GM-type Dubbel: double number;");
  EXPECT_TRUE(Has(r.Errors[1], "Bron2") && Has(r.Errors[1], "reeds spanningsregelende element(en) aan knooppunt;"))
      << r.Errors[1];
  EXPECT_TRUE(Has(r.Errors[2], "Bron3") && Has(r.Errors[2], "Umin te klein")) << r.Errors[2];
  EXPECT_TRUE(Has(r.Errors[3], "L2") && EndsWith(r.Errors[3], ": double number;")) << r.Errors[3];
  EXPECT_TRUE(Has(r.Errors[4], "H2") && Has(r.Errors[4], "GM-type niet toegekend")) << r.Errors[4];
  EXPECT_EQ(r.Failed, 1);

  const TKnooppunt& n1 = NodeNamed(n, "N1");
  const TKnooppunt& n2 = NodeNamed(n, "N2");
  const TPatroon* dag = n.PatroonLijst.at(0).get();
  // A source and a load with node and sub number 1 are both kept.
  const auto* bron = ElementNamed<TNetvoeding>(n1, "Bron");
  const auto* l3 = ElementNamed<TBelasting>(n1, "L3");
  ASSERT_TRUE(bron != nullptr && l3 != nullptr);
  EXPECT_EQ(bron->SubNr, 1);
  EXPECT_EQ(bron->Patroon, dag);
  EXPECT_EQ(bron->Presentaties.at(0)->Lettertype, "Arial");
  EXPECT_FALSE(bron->Presentaties.at(0)->Deleted);
  // On a sheet where its node is not drawn: kept, marked.
  EXPECT_TRUE(l3->Presentaties.at(0)->Deleted && l3->Presentaties.at(0)->Unplaced);
  EXPECT_EQ(l3->GedragSoort, bgI);
  const auto* l1 = ElementNamed<TBelasting>(n2, "L1");
  ASSERT_NE(l1, nullptr);
  EXPECT_EQ(l1->GedragSoort, bgY);
  EXPECT_EQ(l1->Patroon, dag);

  // The home: "$4142" decoded, no address, one phase, no heat pump in 8.6,
  // the GM item of type 3 with its cos phi (no "Cos" key in 8.6).
  const auto* home = ElementNamed<TAansluiting>(n2, "AB");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->Adres, "");
  EXPECT_EQ(home->Soort, asOV);
  EXPECT_EQ(home->HEMS.Regime, hrAverechts);
  EXPECT_DOUBLE_EQ(home->Belasting.P1, 2);
  EXPECT_DOUBLE_EQ(home->Belasting.Pa, 0);
  EXPECT_EQ(home->Patroon, dag);
  EXPECT_FALSE(home->Warmtepomp.Aanwezig);
  ASSERT_EQ(home->GMs.size(), 1u);
  const TGM& gm = *CheckedCast<TGM>(home->GMs[0].get());
  ASSERT_NE(gm.GMtype, nullptr);
  EXPECT_EQ(gm.GMtype->Naam, "Koelkast");
  EXPECT_DOUBLE_EQ(gm.CosPhi, 0.9);
  EXPECT_EQ(gm.KleinApparaatFasen, 4);
  EXPECT_DOUBLE_EQ(gm.P, 1.5);

  const auto* accu = ElementNamed<TAccu>(n2, "Accu");
  const auto* pv = ElementNamed<TPV>(n2, "Zon");
  ASSERT_TRUE(accu != nullptr && pv != nullptr);
  EXPECT_DOUBLE_EQ(accu->Inverter.Qregeling.Cosref, 0.95);
  EXPECT_EQ(accu->Patroon, dag);
  EXPECT_DOUBLE_EQ(pv->Breedtegraad, 5.1);
  EXPECT_TRUE(pv->Inverter.PUregeling.Aanwezig);

  // The connections along the cable: the first distance kept at 50, the
  // name as written, the address decoded, the fuse type without name.
  const TKabel& cable = BranchNamed<TKabel>(n, "Kabel");
  ASSERT_EQ(cable.Aansluitingen.size(), 1u);
  const TKabelAansluiting& g = *cable.Aansluitingen[0];
  EXPECT_EQ(g.EersteAfstand, 50);
  EXPECT_EQ(g.Aantal, 2);
  EXPECT_EQ(g.Aansluiting->Naam, "$4142");
  EXPECT_EQ(g.Aansluiting->Adres, "AB");
  EXPECT_DOUBLE_EQ(g.Aansluiting->Belasting.P1, 1);
  const auto* fuse = dynamic_cast<const TSmeltveiligheidType*>(g.Aansluiting->Beveiligingtype.get());
  ASSERT_NE(fuse, nullptr);
  EXPECT_EQ(fuse->Naam, "");
  ASSERT_EQ(g.Aansluiting->GMs.size(), 1u);
  EXPECT_EQ(CheckedCast<TGM>(g.Aansluiting->GMs[0].get())->GMtype, gm.GMtype);

  // GM types: f97 of a work-day record and f13 of a month record not read.
  ASSERT_EQ(n.GMTypeLijst.size(), 1u);
  const TGMType& t = *n.GMTypeLijst[0];
  EXPECT_EQ(t.Indicator, gmApparaat);
  EXPECT_DOUBLE_EQ(t.Distribution[1].Werkdagfactoren[96], 0.25);
  EXPECT_DOUBLE_EQ(t.Distribution[2].Maandfactoren[12], 0.7);

  // Selections: nameless ones counted per section; a node of a later section
  // is not found; an element by node and sub number, a cable by number, an
  // unknown number skipped.
  ASSERT_EQ(n.SelectieLijst.size(), 2u);
  EXPECT_EQ(n.SelectieLijst[0]->Naam, "Selectie 1");
  EXPECT_TRUE(n.SelectieLijst[0]->KetmarObjecten.empty());
  EXPECT_EQ(n.SelectieLijst[1]->Naam, "Selectie 1");
  EXPECT_EQ(n.SelectieLijst[1]->KetmarObjecten,
            (std::vector<TKetmarObject*>{const_cast<TKnooppunt*>(&n1), const_cast<TBelasting*>(l1),
                                         const_cast<TKabel*>(&cable)}));
}

TEST(DorvKwRead86Elements, NumbersOutsideTheTables) {
  // A GM type without "Number" that passes its check ends the load with the
  // range error; an element without node is rejected by its check.
  EXPECT_THROW(Read86("D8.6\r\n[GM TYPE]\r\n#General GMtype:G\r\n"), ERangeError);
  const auto r = Read86(File86("[LOAD]\r\n#General Number:9 SubNumber:1 Name:L Pa:1\r\n"));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(Has(r.Errors[0], "knooppunt niet toegekend;")) << r.Errors[0];
  // A home's "#GM" names only a GM type accepted before it.
  const auto later = Read86(File86("[HOME]\r\n#General Number:2 SubNumber:1 Name:H\r\n#GM GMTypeNumber:3\r\n"
                                   "[GM TYPE]\r\n#General Number:3 GMtype:G CosPhi:0.9\r\n"));
  ASSERT_EQ(later.Errors.size(), 1u);
  EXPECT_TRUE(Has(later.Errors[0], "GM-type niet toegekend")) << later.Errors[0];
}

// ---- 8.7 ----

TEST(DorvKwRead87Elements, LoadBehaviourNumberAndGMTypeIndicator) {
  const struct {
    const char* Keys;
    TBelastingGedragSoort Kind;
    bool Bad;
  } loads[] = {{"LoadBehaviourNumber:2", bgY, false},
               {"", bgI, false},
               {"LoadBehaviourNumber:x", bgI, true},
               {"BehaviourSort:S", bgI, false}};  // the word key of 8.8 is not read
  for (const auto& l : loads) {
    SCOPED_TRACE(l.Keys);
    const auto r = Read87(File87("[LOAD]\r\n#General Node:" + std::string(kFile87N2) +
                                 " GUID:{D0000000-0000-4000-8000-000000000055} Name:Last Pa:0.01 " + l.Keys +
                                 "\r\n#Presentation " + std::string(kFile87Sheet) + " X:320 Y:140\r\n"));
    if (l.Bad) {
      ASSERT_EQ(r.Errors.size(), 1u);
      EXPECT_TRUE(r.Errors[0].ends_with("{D0000000-0000-4000-8000-000000000055}: invalid value;")) << r.Errors[0];
      continue;
    }
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    EXPECT_EQ(ElementAt<TBelasting>(*r.Netwerk, "N2").GedragSoort, l.Kind);
  }
  const auto g = Read87("D8.7\r\n[GM TYPE]\r\n#General Number:1 GMtype:A Indicator:9\r\n"
                        "#General Number:2 GMtype:B Indicator:wp DefaultP:3\r\n#General Number:3 GMtype:C\r\n");
  EXPECT_EQ(Strings(g.Errors), TStrings{"GM-type B: invalid value;"});
  ASSERT_EQ(g.Netwerk->GMTypeLijst.size(), 2u);
  EXPECT_EQ(static_cast<int>(g.Netwerk->GMTypeLijst[0]->Indicator), 9);
  EXPECT_EQ(g.Netwerk->GMTypeLijst[1]->Indicator, gmBelasting);
}

// ---- 8.8 to 8.12 ----

// The two entries, each with its version record.
const struct {
  TReaderEntry Entry;
  const char *Tag;
  bool Dorv88;
  const TKwReadVersion *Version;
} kEntries[] = {{ReaderOf(D88), "D8.8", true, &KeywordReadOf(D88)}, {ReaderOf(D89), "D8.12", false, &KeywordReadOf(D89)}};

// A read with the version's record but no steps after the last line, so the
// references parked on the objects stay to be seen.
testing::TReadResult ReadWithoutAfterRead(const TKwReadVersion &Version, const TTextLines &Lines) {
  TKwReadVersion v = Version;
  v.AfterRead = {};
  testing::TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  ReadKeywordNetwerk(Lines, *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 0, v);
  return r;
}

TTextLines ElementFixture(const char *Tag) {
  return testing::WithFirstLine(testing::FixtureLines("dorv/kw/d812_elements.dnf"), Tag);
}

// A file of the version Tag: node N1 (10 kV) drawn on sheet S1 (its
// presentation without "Sheet" when NodeSheet is false), then Section.
std::string SmallFile(std::string_view Tag, std::string_view Section, bool NodeSheet = true) {
  return std::string(Tag) +
         "\r\nNETWORK\r\n[NODE]\r\n#General GUID:{0A000000-0000-4000-8000-000000000001} Name:N1 Unom:10\r\n"
         "#Presentation " +
         (NodeSheet ? "Sheet:{5A000000-0000-4000-8000-000000000001} " : "") + "X:0 Y:0\r\n[]\r\n" +
         std::string(Section) + "[]\r\n";
}

constexpr std::string_view kOnN1 = "Node:{0A000000-0000-4000-8000-000000000001} ";
constexpr std::string_view kEmptyGuid = "{00000000-0000-0000-0000-000000000000}";

// The (GUID, role) pairs parked on an object.
std::vector<std::string> ParkedRoles(const TKetmarObject &O) {
  std::vector<std::string> out;
  if (const auto *list = CheckedCast<TGuidReferenceList>(O.DevObject[1].Parked.get()))
    for (const auto &p : list->Items) out.push_back(GUIDToString(p.Guid) + " " + p.Role);
  return out;
}

// A second source on a node, a source without "Umin" (checked without
// repair), an element without node and a bad value in a presentation are
// rejected, one message each; a generator whose "Cosref" its check repairs is
// kept with the repair noted.
TEST(DorvKwReadElement, RejectionsAndChecks) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = testing::ReadWith(e.Entry, ElementFixture(e.Tag));
    EXPECT_EQ(r.Failed, 1);
    EXPECT_EQ(Strings(r.Errors),
              (TStrings{"Netvoeding Src2 {0E000000-0000-4000-8000-000000000002} aan N1: reeds spanningsregelende "
                        "element(en) aan knooppunt; ",
                        "Netvoeding Src3 {0E000000-0000-4000-8000-000000000003} aan N3: Umin te klein: 0, minimaal 5; ",
                        "Synchrone generator G2 {0E000000-0000-4000-8000-000000000005} aan ?: knooppunt niet "
                        "toegekend; ",
                        "Belasting N2.L2 {0E000000-0000-4000-8000-000000000009}: invalid value;"}));
    const TKnooppunt &n1 = NodeNamed(*r.Netwerk, "N1");
    const auto *g1 = ElementNamed<TSynGen>(n1, "G1");
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(g1->Regeling, sgrCos);
    EXPECT_DOUBLE_EQ(g1->Cosref, 1);
    EXPECT_NE(g1->Notitie.find("Cosref"), std::string::npos) << g1->Notitie;
    EXPECT_TRUE(NodeNamed(*r.Netwerk, "N3").ElementLijst.empty());
    // The elements kept, in their nodes' lists and in no network-wide list.
    EXPECT_EQ(n1.ElementLijst.size(), 5u);
    EXPECT_EQ(NodeNamed(*r.Netwerk, "N2").ElementLijst.size(), 7u);
  }
}

TEST(DorvKwReadElement, CommonKeysPresentationsAndSources) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = testing::ReadWith(e.Entry, ElementFixture(e.Tag));
    const TKnooppunt &n1 = NodeNamed(*r.Netwerk, "N1");
    const auto *s = ElementNamed<TNetvoeding>(n1, "Src1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(GUIDToString(s->GUID), "{0E000000-0000-4000-8000-000000000001}");
    EXPECT_DOUBLE_EQ(s->Umin, 9.5);
    EXPECT_DOUBLE_EQ(s->Umax, 10.5);
    EXPECT_DOUBLE_EQ(s->Uref, 10.2);
    EXPECT_DOUBLE_EQ(s->Sk2nom, 300);
    EXPECT_TRUE(s->Sk2Meenemen);
    EXPECT_DOUBLE_EQ(s->Faalfrequentie, 0.25);
    // An unregistered profile leaves the factory's default profile.
    EXPECT_EQ(s->Patroon, DefaultPatroon());
    // The factory ran without node: L1 to L3 on, N off, unless read.
    EXPECT_TRUE(s->s_L1);
    EXPECT_FALSE(s->s_L2);
    EXPECT_TRUE(s->s_L3);
    EXPECT_TRUE(s->s_N);
    EXPECT_EQ(s->Veld, "V1");
    EXPECT_EQ(Strings(s->Bijzonderheden), TStrings{"a=1"});
    EXPECT_EQ(s->Notitie, "line1\r\nline2");

    ASSERT_EQ(s->Presentaties.size(), 2u);
    const auto *p = CheckedCast<TElementPresentatie>(s->Presentaties[0].get());
    EXPECT_EQ(p->X, 40);  // X and Y snapped, the other positions as written
    EXPECT_EQ(p->Y, -20);
    EXPECT_EQ(p->Kleur, 255);
    EXPECT_EQ(p->Grootte, 3);
    EXPECT_EQ(p->Dikte, 2);
    EXPECT_EQ(p->TekstKleur, 255);
    EXPECT_EQ(p->TekstGrootte, 8);
    EXPECT_EQ(p->Lettertype, "Courier");
    EXPECT_EQ(p->TekstStijl, 1);
    EXPECT_TRUE(p->GeenTekst);
    EXPECT_TRUE(p->TekstOpDeKop);
    EXPECT_EQ(p->FirstStringsX, 7);
    EXPECT_EQ(p->FirstStringsY, -7);
    EXPECT_EQ(p->SymStringsX, 5);
    EXPECT_EQ(p->SymStringsY, 6);
    EXPECT_EQ(p->NotitieX, 11);
    EXPECT_EQ(p->NotitieY, 12);
    EXPECT_TRUE(p->VlagOmgekeerd);
    EXPECT_EQ(p->KnooppuntPresentatie, n1.Presentaties[0].get());
    EXPECT_FALSE(p->Deleted);
    EXPECT_FALSE(p->Unplaced);
    // On a sheet where the node is not drawn: marked, and the element kept.
    const auto *p2 = CheckedCast<TElementPresentatie>(s->Presentaties[1].get());
    EXPECT_EQ(p2->KnooppuntPresentatie, nullptr);
    EXPECT_TRUE(p2->Deleted);
    EXPECT_TRUE(p2->Unplaced);
    ASSERT_NE(p2->Sheet, nullptr);
    EXPECT_EQ(GUIDToString(p2->Sheet->GUID), "{5A000000-0000-4000-8000-000000000002}");
    // The sheets of the presentations, that of the rejected load included.
    EXPECT_EQ(r.Netwerk->SheetLijst.size(), 2u);
  }
}

TEST(DorvKwReadElement, MachinesAndTheirTypes) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = testing::ReadWith(e.Entry, ElementFixture(e.Tag));
    const TKnooppunt &n1 = NodeNamed(*r.Netwerk, "N1");
    const auto *g = ElementNamed<TSynGen>(n1, "G1");
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->Pref, 1);
    EXPECT_DOUBLE_EQ(g->Uref, 10);
    EXPECT_EQ(g->SynGenType->Naam, "\"\"");
    EXPECT_DOUBLE_EQ(g->SynGenType->Snom, 5);
    EXPECT_DOUBLE_EQ(g->SynGenType->Cosnom, 0.8);
    EXPECT_DOUBLE_EQ(g->SynGenType->Qmin, -3);
    EXPECT_DOUBLE_EQ(g->SynGenType->Xd2sat, 0.2);

    const auto *ag = ElementNamed<TAsynGen>(n1, "AG1");
    ASSERT_NE(ag, nullptr);
    EXPECT_DOUBLE_EQ(ag->Pref, 0.5);
    EXPECT_EQ(ag->AsynGenType->Naam, "AGT");
    EXPECT_EQ(ag->AsynGenType->Polen, 4);
    EXPECT_DOUBLE_EQ(ag->AsynGenType->Toerental, 1510);
    EXPECT_DOUBLE_EQ(ag->AsynGenType->KippKoppel, 220);
    EXPECT_DOUBLE_EQ(ag->AsynGenType->cos5, 0.5);

    const auto *m = ElementNamed<TAsynMot>(NodeNamed(*r.Netwerk, "N2"), "M1");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Fase, 2);
    EXPECT_DOUBLE_EQ(m->Pmech, 0.01);
    // "Istart/Inom" twice: the motor's in "#General", its type's in the type record.
    EXPECT_DOUBLE_EQ(m->IaInom, 6);
    EXPECT_DOUBLE_EQ(m->AsynMotType->IaInom, 5);
    EXPECT_DOUBLE_EQ(m->ta, 2);
    EXPECT_DOUBLE_EQ(m->InschakelFrequentie, 3);
    EXPECT_TRUE(m->AsynMotType->Eenfasig);
    EXPECT_DOUBLE_EQ(m->AsynMotType->Toerental, 1450);
    EXPECT_DOUBLE_EQ(m->AsynMotType->n2, 90);
    EXPECT_DOUBLE_EQ(m->AsynMotType->n5, 92);
    EXPECT_EQ(m->HarmonischenType->Naam, "HT");
    // Orders 2 to 100 only.
    const THarmonischenType &h = *m->HarmonischenType;
    EXPECT_DOUBLE_EQ(h.Percentages[2], 1.5);
    EXPECT_DOUBLE_EQ(h.Percentages[100], 5);
    EXPECT_DOUBLE_EQ(h.Hoeken[2], 30);
    EXPECT_DOUBLE_EQ(h.Hoeken[100], -10);
    for (int n = 3; n < 100; ++n) EXPECT_EQ(h.Percentages[n], 0) << n;
  }
}

TEST(DorvKwReadElement, LoadsCapacitorsAndEarthingTransformers) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = testing::ReadWith(e.Entry, ElementFixture(e.Tag));
    const auto *l = ElementNamed<TBelasting>(NodeNamed(*r.Netwerk, "N2"), "L1");
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->Pa, 0.01);
    EXPECT_DOUBLE_EQ(l->Qbc, 0.007);
    EXPECT_DOUBLE_EQ(l->Pac, 0.05);
    EXPECT_EQ(l->GedragSoort, bgS);
    EXPECT_DOUBLE_EQ(l->InschakelFrequentie, 4);
    EXPECT_EQ(l->Patroon, DefaultPatroon());
    ASSERT_NE(l->HarmonischenType, nullptr);
    EXPECT_EQ(l->HarmonischenType->Naam, "\"\"");
    EXPECT_DOUBLE_EQ(l->HarmonischenType->Percentages[3], 2.5);

    const TKnooppunt &n1 = NodeNamed(*r.Netwerk, "N1");
    const auto *c = ElementNamed<TCondensator>(n1, "C1");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->Q, 1.5);
    EXPECT_DOUBLE_EQ(c->PassiefFilter.Frequentie, 250);
    EXPECT_DOUBLE_EQ(c->PassiefFilter.Kwaliteit, 30);
    EXPECT_NE(c->Unom, 99);  // no "Unom" and no "Profile" for a capacitor
    EXPECT_EQ(c->Patroon, DefaultPatroon());

    const auto *t = ElementNamed<TNultrafo>(n1, "ET1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->NulTrafoType->Naam, "\"\"");
    EXPECT_DOUBLE_EQ(t->NulTrafoType->R0, 1.5);
    EXPECT_DOUBLE_EQ(t->NulTrafoType->X0, 2.5);
    EXPECT_TRUE(t->s_N);  // its factory's, without node
  }
}

// The power controls of a battery are records from 8.9 on; 8.8 passes them
// over. Read without the steps after the last line, which resolve the queued
// measure fields.
TEST(DorvKwReadElement, Batteries) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWithoutAfterRead(*e.Version, ElementFixture(e.Tag));
    const TKnooppunt &n2 = NodeNamed(*r.Netwerk, "N2");
    const auto *b1 = ElementNamed<TAccu>(n2, "B1");
    const auto *b2 = ElementNamed<TAccu>(n2, "B2");
    const auto *b3 = ElementNamed<TAccu>(n2, "B3");
    ASSERT_TRUE(b1 && b2 && b3);
    // "Crate" is never read, so its value that is no number does no harm.
    EXPECT_TRUE(b1->Eenfasig);
    EXPECT_EQ(b1->Fase, 1);
    EXPECT_DOUBLE_EQ(b1->Pref, 0.003);
    EXPECT_DOUBLE_EQ(b1->SoC, 50);
    EXPECT_DOUBLE_EQ(b1->Capaciteit, 0.01);
    const TAccuInverter &inv = b1->Inverter;
    EXPECT_DOUBLE_EQ(inv.Snom, 0.005);
    EXPECT_EQ(inv.OplaadRendementType->Naam, "CE");
    EXPECT_EQ(inv.OntlaadRendementType->Naam, "\"\"");
    EXPECT_DOUBLE_EQ(inv.Qregeling.Cosref, 0.9);
    EXPECT_DOUBLE_EQ(inv.OplaadRendementType->Input[1], 0.1);
    EXPECT_DOUBLE_EQ(inv.OplaadRendementType->Output[5], 0.95);
    EXPECT_DOUBLE_EQ(inv.OplaadRendementType->Input[5], 1);  // no sixth point
    // No Dorv file holds the inverter's voltage: the check resets the 0 of
    // every battery to its node's and notes it after the note of the file.
    const std::string reset = "\r\nAanpassing van Inverter.Unom: 0 --> 0.4";
    EXPECT_DOUBLE_EQ(inv.Unom, 0.4);

    if (e.Dorv88) {
      EXPECT_EQ(b1->Notitie, "first" + reset);
      EXPECT_FALSE(inv.PIregeling.Aanwezig);
      EXPECT_FALSE(inv.PUregeling.Aanwezig);
      EXPECT_TRUE(ParkedRoles(*b1).empty());
      EXPECT_FALSE(b3->Inverter.PIregeling.Aanwezig);
      EXPECT_EQ(b2->Notitie, "replaced" + reset);
      continue;
    }
    // Sort 2: the P(t) line on a line of its own, nothing in the errors.
    EXPECT_EQ(b1->Notitie, "first\r\nP(t)-regeling is vervallen. Gebruik een profiel hiervoor." + reset);
    EXPECT_EQ(b2->Notitie, "replaced" + reset);
    // Sort 3 and "#P(I)Control" fill one P(I) control; both queue the first
    // measure field, the later pair last.
    EXPECT_TRUE(inv.PIregeling.Aanwezig);
    EXPECT_DOUBLE_EQ(inv.PIregeling.Curve.Input[1], 0.2);
    EXPECT_DOUBLE_EQ(inv.PIregeling.Curve.Output[2], 0.6);
    EXPECT_EQ(ParkedRoles(*b1), (TStrings{"{6A000000-0000-4000-8000-000000000001} Pregelingmeetveld",
                                          "{6A000000-0000-4000-8000-000000000002} PIregelingmeetveld[1]"}));
    EXPECT_TRUE(inv.PUregeling.Aanwezig);
    EXPECT_DOUBLE_EQ(inv.PUregeling.Curve.Input[1], 1.05);
    // Sort 3 without "MeasureField": the control and no queued pair.
    EXPECT_TRUE(b3->Inverter.PIregeling.Aanwezig);
    EXPECT_TRUE(ParkedRoles(*b3).empty());
  }
}

TEST(DorvKwReadElement, PV) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = testing::ReadWith(e.Entry, ElementFixture(e.Tag));
    const TKnooppunt &n2 = NodeNamed(*r.Netwerk, "N2");
    const auto *pv = ElementNamed<TPV>(n2, "PV1");
    ASSERT_NE(pv, nullptr);
    EXPECT_TRUE(pv->Eenfasig);
    EXPECT_EQ(pv->Fase, 3);
    EXPECT_DOUBLE_EQ(pv->Schaling, 0.5);
    // "Longitude" fills Breedtegraad, "Latitude" Lengtegraad, as the writers pair them.
    EXPECT_DOUBLE_EQ(pv->Breedtegraad, 52);
    EXPECT_DOUBLE_EQ(pv->Lengtegraad, 5);
    EXPECT_DOUBLE_EQ(pv->Paneel[1].Orientatie, 180);
    EXPECT_DOUBLE_EQ(pv->Paneel[1].Helling, 35);
    EXPECT_DOUBLE_EQ(pv->Paneel[3].Pnom, 0.001);
    EXPECT_EQ(pv->HarmonischenType->Naam, "HP");
    EXPECT_DOUBLE_EQ(pv->HarmonischenType->Percentages[5], 4);
    const TPVInverter &inv = pv->Inverter;
    EXPECT_DOUBLE_EQ(inv.Snom, 0.004);
    EXPECT_EQ(inv.RendementType->Naam, "EF");
    EXPECT_DOUBLE_EQ(inv.RendementType->Output[1], 0.9);
    EXPECT_EQ(inv.Qregeling.Soort, 1);
    EXPECT_DOUBLE_EQ(inv.Qregeling.Cosref, 0.95);
    EXPECT_TRUE(inv.Qregeling.GeenPgeenQ);
    EXPECT_DOUBLE_EQ(inv.Qregeling.Curve.Input[1], 0.2);
    // "#P(U)Control" with point 1 only: present, and only point 1 changed.
    const TPV fresh = [] {
      TOwned<TPV> p = CreatePV(nullptr);
      TPV copy;
      copy.Inverter.PUregeling = p->Inverter.PUregeling;
      copy.Inverter.Uuit = p->Inverter.Uuit;
      FreePV(p.release());
      return copy;
    }();
    EXPECT_TRUE(inv.PUregeling.Aanwezig);
    EXPECT_DOUBLE_EQ(inv.PUregeling.Curve.Input[1], 1.05);
    EXPECT_DOUBLE_EQ(inv.PUregeling.Curve.Output[1], 0.5);
    for (int i = 2; i <= 5; ++i) {
      EXPECT_EQ(inv.PUregeling.Curve.Input[i], fresh.Inverter.PUregeling.Curve.Input[i]) << i;
      EXPECT_EQ(inv.PUregeling.Curve.Output[i], fresh.Inverter.PUregeling.Curve.Output[i]) << i;
    }
    // "Uout" is not the key of the output voltage; "Uoff" is.
    EXPECT_EQ(inv.Uuit, fresh.Inverter.Uuit);
    EXPECT_DOUBLE_EQ(ElementNamed<TPV>(n2, "PV2")->Inverter.Uuit, 260);
  }
}

// "ControlSort" and "BehaviourSort" are upper-cased and compared whole; any
// other text, an empty one included, keeps the factory's value.
TEST(DorvKwReadElement, ControlAndBehaviourSorts) {
  const TSynGenRegeling synGenDefault = CreateSynGen(nullptr)->Regeling;
  const TBelastingGedragSoort loadDefault = CreateBelasting(nullptr)->GedragSoort;
  const struct {
    std::string_view Word;
    TSynGenRegeling Regeling;
  } controls[] = {{"u", sgrU}, {"Q", sgrQ}, {"c", sgrCos}, {"W", synGenDefault}, {"", synGenDefault},
                  {"cos", synGenDefault}};
  const struct {
    std::string_view Word;
    TBelastingGedragSoort Soort;
  } behaviours[] = {{"s", bgS}, {"y", bgY}, {"I", bgI}, {"Z", loadDefault}, {"", loadDefault}};
  for (const auto &e : kEntries) {
    for (const auto &c : controls) {
      SCOPED_TRACE(std::string(e.Tag) + " ControlSort:" + std::string(c.Word));
      const auto r = testing::ReadWith(
          e.Entry, testing::TextLines(SmallFile(
                       e.Tag, "[SYNCHRONOUS GENERATOR]\r\n#General " + std::string(kOnN1) +
                                  "Name:G Uref:10 Cosref:0.9 ControlSort:" + std::string(c.Word) +
                                  "\r\n#SynchronousGeneratorType Unom:10 Snom:5 Cosnom:0.8 Qmin:-3 Qmax:3\r\n")));
      ASSERT_EQ(Strings(r.Errors), TStrings{});
      EXPECT_EQ(CheckedCast<TSynGen>(r.Netwerk->KnoopLijst[0]->ElementLijst.at(0).get())->Regeling, c.Regeling);
    }
    for (const auto &b : behaviours) {
      SCOPED_TRACE(std::string(e.Tag) + " BehaviourSort:" + std::string(b.Word));
      const auto r = testing::ReadWith(
          e.Entry, testing::TextLines(SmallFile(e.Tag, "[LOAD]\r\n#General " + std::string(kOnN1) +
                                                           "Name:L Pa:1 BehaviourSort:" + std::string(b.Word) +
                                                           "\r\n")));
      ASSERT_EQ(Strings(r.Errors), TStrings{});
      EXPECT_EQ(CheckedCast<TBelasting>(r.Netwerk->KnoopLijst[0]->ElementLijst.at(0).get())->GedragSoort, b.Soort);
    }
  }
}

// Every kind rejects an element with a bad value anywhere in its records
// with one "invalid value;", and releases it with what it owns (its type
// records, presentations and queued references).
TEST(DorvKwReadElement, EveryKindRejectsABadValueOnce) {
  const struct {
    std::string_view Header;
    std::string_view Records;  // after the "#General" of node N1 with "Name:E"
    std::string_view Described;
  } cases[] = {
      {"[SOURCE]", "Umin:x\r\n", "Netvoeding N1.E"},
      {"[SYNCHRONOUS GENERATOR]", "\r\n#SynchronousGeneratorType Snom:x Qmin:y\r\n", "Synchrone generator N1.E"},
      {"[ASYNCHRONOUS GENERATOR]", "\r\n#AsynchronousGeneratorType Poles:300\r\n", "Asynchrone generator N1.E"},
      {"[ASYNCHRONOUS MOTOR]", "HarmonicsType:H\r\n#HarmonicsType h2:x\r\n", "Asynchrone motor N1.E"},
      {"[LOAD]", "HarmonicsType:H\r\n#Presentation Sheet:{5A000000-0000-4000-8000-000000000009} X:0 Y:z\r\n",
       "Belasting N1.E"},
      {"[SHUNTCAPACITOR]", "s_N:maybe\r\n", "Condensator N1.E"},
      {"[EARTHINGTRANSFORMER]", "\r\n#EarthingTransformerType R0:x\r\n", "Nulpuntstransformator N1.E"},
      {"[BATTERY]",
       "\r\n#PControl Sort:3 MeasureField:{6A000000-0000-4000-8000-000000000001}\r\n#ChargeEfficiencyType Input1:x\r\n",
       "Accu N1.E"},
      {"[PV]", "\r\n#Inverter Snom:x\r\n#Extra a\r\n", "PV N1.E"},
  };
  for (const auto &e : kEntries) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(e.Tag) + " " + std::string(c.Header));
      const std::string section = std::string(c.Header) + "\r\n#General " + std::string(kOnN1) + "Name:E " +
                                  std::string(c.Records);
      const auto r = testing::ReadWith(e.Entry, testing::TextLines(SmallFile(e.Tag, section)));
      ASSERT_EQ(r.Errors.size(), 1u) << ::testing::PrintToString(Strings(r.Errors));
      EXPECT_TRUE(r.Errors[0].starts_with(c.Described)) << r.Errors[0];
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      EXPECT_TRUE(r.Netwerk->KnoopLijst[0]->ElementLijst.empty());
      EXPECT_EQ(r.Failed, 1);
      // The sheet made for the rejected load's presentation stays.
      EXPECT_EQ(r.Netwerk->SheetLijst.size(), c.Header == "[LOAD]" ? 2u : 1u);
    }
  }
}

// GUIDInNetworkFile is set only when no GUID key of the file was missing or
// empty: an element without "GUID" leaves it False, as does a "Profile"
// without a GUID.
TEST(DorvKwReadElement, GuidFlag) {
  const struct {
    std::string Records;
    bool Flag;
  } cases[] = {
      {"#General " + std::string(kOnN1) +
           "GUID:{0E000000-0000-4000-8000-000000000001} Name:L Profile:{7A000000-0000-4000-8000-000000000001}\r\n",
       true},
      {"#General " + std::string(kOnN1) + "Name:L Profile:{7A000000-0000-4000-8000-000000000001}\r\n", false},
      {"#General " + std::string(kOnN1) + "GUID:{0E000000-0000-4000-8000-000000000001} Name:L\r\n", false},
      {"#General " + std::string(kOnN1) + "GUID:{0E000000-0000-4000-8000-000000000001} Name:L Profile:" +
           std::string(kEmptyGuid) + "\r\n",
       false},
  };
  for (const auto &e : kEntries) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(e.Tag) + " " + c.Records);
      const auto r = testing::ReadWith(e.Entry, testing::TextLines(SmallFile(e.Tag, "[LOAD]\r\n" + c.Records)));
      ASSERT_EQ(Strings(r.Errors), TStrings{});
      EXPECT_EQ(r.Netwerk->Eigenschappen->GUIDInNetworkFile, c.Flag);
    }
  }
}

// Through the load: an element whose only presentation lies on a sheet where
// its node is not drawn is kept by the reader and then fails the load; in a
// file whose node presentations lack "Sheet", a load with an empty "Profile"
// keeps the default profile and loads (the empty GUID is not looked up, so
// the sheet made for it is never taken for a profile).
TEST(DorvKwReadElement, ThroughTheLoad) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norvath-dorv-element-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string load = "[LOAD]\r\n#General " + std::string(kOnN1) +
                           "GUID:{0E000000-0000-4000-8000-000000000001} Name:L Pa:0.1 Profile:" +
                           std::string(kEmptyGuid) + "\r\n";
  const struct {
    std::string Section;
    bool NodeSheet;
    int Result;
    TStrings Errors;
  } cases[] = {
      {load + "#Presentation Sheet:{5A000000-0000-4000-8000-000000000002} X:0 Y:0\r\n", true, 2,
       {"Belasting N1.L {0E000000-0000-4000-8000-000000000001}: geen geplaatste presentatie; "}},
      {load + "#Presentation X:0 Y:0\r\n", false, 0, {}},
  };
  for (const auto &e : kEntries) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(e.Tag) + " " + c.Section);
      const std::string path = (dir / "elements.dnf").string();
      std::ofstream(path, std::ios::binary) << SmallFile(e.Tag, c.Section, c.NodeSheet);
      TNetwerk *n = CreateNetwerk();
      TStringList errors, warnings;
      EXPECT_EQ(LoadNetwerk(*n, path, errors, warnings, nullptr, 0), c.Result);
      EXPECT_EQ(Strings(errors), c.Errors);
      if (c.Result == 0) {
        const auto *l = CheckedCast<TBelasting>(n->KnoopLijst.at(0)->ElementLijst.at(0).get());
        EXPECT_EQ(l->Patroon, DefaultPatroon());
      }
      FreeNetwerk(n);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
