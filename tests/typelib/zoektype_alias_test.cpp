/*
 * Exercises the lookups in the type lists and the steps that apply them to network objects. A
 * lookup matches a name and, given a voltage, tries one or more ranges around it; useAlias adds a
 * retry under the name an alias entry gives. The alias steps use this to replace a type under an
 * old name, and the completion steps fill records that hold little more than a name. The first
 * tests use the empty process-wide lists, where nothing may be found or changed. The FilledLists
 * tests add their own entries, often with an unsuitable one first, because list order decides
 * between equal matches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/data.h"
#include "typelib/alias.h"
#include "typelib/comparetype.h"
#include "typelib/zoektype.h"
#include "productrows.h"
#include "typelib/filledlists.h"

using namespace norvath;
using namespace norvath::typelibtest;
using norvath::testrows::ByProduct;


// ---------------------------------------------------------------------------
// The lists as the library leaves them: empty

TEST(TypeLijsten, ProcessWideListsAreEmpty) {
  // A plain TEST on purpose: the FilledLists fixture would put its own lists in place of the
  // process-wide ones.
  const TTypeLijsten& l = TypeLijsten();
  // The conditions are joined, so a failure says that some list holds entries but not which one.
  EXPECT_TRUE(l.KabelTypeLijst.empty() && l.TrafoTypeLijst.empty() && l.SpecialTrafoTypeLijst.empty() &&
              l.SmoorSpoelTypeLijst.empty() && l.DwTrafoTypeLijst.empty() && l.RailTypeLijst.empty() &&
              l.SyngentypeLijst.empty() && l.SynMotTypeLijst.empty() && l.AsyngenTypeLijst.empty() &&
              l.AsynmotTypeLijst.empty() && l.NulTrafoTypeLijst.empty() && l.WindturbineTypeLijst.empty() &&
              l.LastSchakelaarTypeLijst.empty() && l.SmeltveiligheidTypeLijst.empty() &&
              l.VermogenSchakelaarTypeLijst.empty() && l.SpanningMeetTrafoTypeLijst.empty() &&
              l.StroomMeetTrafoTypeLijst.empty() && l.StroomTypeLijst.empty() && l.SpanningTypeLijst.empty() &&
              l.DistantieTypeLijst.empty() && l.GMTypeLijst.empty() && l.OVTypeLijst.empty() &&
              l.PatroonTypeLijst.empty() && l.HarmonischenTypeLijst.empty() && l.HarmonischenNormTypeLijst.empty() &&
              l.RendementTypeLijst.empty() && l.LijnGeleiderTypeLijst.empty());
  EXPECT_TRUE(l.AliasKabeltypeLijst.empty() && l.AliasTrafotypeLijst.empty() && l.AliasSmoorspoeltypeLijst.empty() &&
              l.AliasRailtypeLijst.empty() && l.AliasSmeltveiligheidtypeLijst.empty());
}

TEST(TypeLijsten, EveryLookupFindsNothingInTheEmptyLists) {
  // Built-in table names too: the lookups never consult the built-in tables.
  for (const char* naam : {"Vulto 4x6 Cu", "10250/400 V  400 kVA", "IEC 2 A gG", "", "x"}) {
    // The retry is tried as well: with the alias lists empty it has no second name to look up and
    // has to end in null too.
    for (bool useAlias : {false, true}) {
      EXPECT_EQ(FindKabeltype(naam, useAlias), nullptr);
      EXPECT_EQ(FindKabeltypeForUnom(naam, 0.4, useAlias), nullptr);
      EXPECT_EQ(FindTrafotype(naam, useAlias), nullptr);
      EXPECT_EQ(FindTrafotypeForUnom(naam, 10, useAlias), nullptr);
      EXPECT_EQ(FindTrafotypeForUnoms(naam, 10, 0.4, useAlias), nullptr);
      EXPECT_EQ(FindSmoorSpoelType(naam, useAlias), nullptr);
      EXPECT_EQ(FindSmoorSpoelTypeForUnom(naam, 10, useAlias), nullptr);
      EXPECT_EQ(FindRailTypeForUnom(naam, 10, useAlias), nullptr);
      EXPECT_EQ(FindSmeltveiligheidType(naam, useAlias), nullptr);
      EXPECT_EQ(FindSmeltveiligheidTypeForUnom(naam, 0.4, useAlias), nullptr);
    }
    EXPECT_EQ(FindSpecialTrafotypeForUnoms(naam, 0.4, 0.4), nullptr);
    EXPECT_EQ(FindSynGenTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindSynMotTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindAsynGenTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindAsynMotTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindWindturbineTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindDwTrafoTypeForUnoms(naam, 150, 10, 10), nullptr);
    EXPECT_EQ(FindNulTrafoType(naam), nullptr);
    EXPECT_EQ(FindLastSchakelaarType(naam), nullptr);
    EXPECT_EQ(FindLastSchakelaarTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindVermogenSchakelaarType(naam), nullptr);
    EXPECT_EQ(FindVermogenSchakelaarTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindStroomType(naam), nullptr);
    EXPECT_EQ(FindSpanningTypeForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindDistantieType(naam), nullptr);
    EXPECT_EQ(FindSpanningMeetTrafoType(naam), nullptr);
    EXPECT_EQ(FindStroomMeetTrafoType(naam), nullptr);
    EXPECT_EQ(FindPatroonType(naam), nullptr);
    EXPECT_EQ(FindHarmonischenType(naam), nullptr);
    EXPECT_EQ(FindRendementType(naam), nullptr);
    EXPECT_EQ(FindAliasType(naam, TypeLijsten().AliasKabeltypeLijst), nullptr);
    EXPECT_EQ(FindKabeltypeViaAlias(naam), nullptr);
    EXPECT_EQ(FindKabeltypeViaAliasForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindTrafotypeViaAlias(naam), nullptr);
    EXPECT_EQ(FindTrafotypeViaAliasForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindTrafotypeViaAliasForUnoms(naam, 10, 0.4), nullptr);
    EXPECT_EQ(FindSmoorSpoelTypeViaAlias(naam), nullptr);
    EXPECT_EQ(FindSmoorSpoelTypeViaAliasForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindRailTypeViaAliasForUnom(naam, 10), nullptr);
    EXPECT_EQ(FindSmeltveiligheidTypeViaAlias(naam), nullptr);
    EXPECT_EQ(FindSmeltveiligheidTypeViaAliasForUnom(naam, 0.4), nullptr);
  }
}

TEST(TypeLijsten, EveryStepLeavesObjectsAsReadInTheEmptyLists) {
  TKnooppunt knoop;
  knoop.Unom = 0.4;

  // A blank part named after a built-in cable type stays as the file gave it.
  auto kabel = KabelMetDelen({"Vulto 4x6 Cu", "oud"});
  kabel->FirstKnoop = &knoop;
  // A choice other than the default, so that a remapping of the resistivity would show. The tap
  // positions 1 and -1 below serve the same purpose.
  kabel->Kabeldelen[0]->Gselect = 2;

  TTrafo trafo;
  trafo.FirstKnoop = &knoop;
  trafo.TrafoType = std::make_unique<TTrafotype>();
  trafo.TrafoType->Naam = "10250/400 V  400 kVA";
  trafo.Trapstand = 1;

  TTrafoBel trafoBel;
  trafoBel.Knooppunt = &knoop;
  trafoBel.TrafoType = std::make_unique<TTrafotype>();
  trafoBel.TrafoType->Naam = "T";
  trafoBel.Trapstand = -1;

  TSmoorSpoel spoel;
  spoel.SmoorSpoelType = std::make_unique<TSmoorSpoelType>();
  spoel.SmoorSpoelType->Naam = "S";

  TSmeltVeiligheid zekering;
  zekering.KetmarObject = &knoop;
  zekering.SmeltveiligheidType = std::make_unique<TSmeltveiligheidType>();
  zekering.SmeltveiligheidType->Naam = "IEC 2 A gG";
  TVermogenSchakelaar schakelaar;
  schakelaar.KetmarObject = &knoop;
  schakelaar.VermogenSchakelaarType = std::make_unique<TVermogenSchakelaarType>();
  schakelaar.VermogenSchakelaarType->Naam = "V";
  TLastSchakelaar last;
  last.LastSchakelaarType = std::make_unique<TLastSchakelaarType>();
  last.LastSchakelaarType->Naam = "L";
  TPatroon patroon;
  patroon.PatroonType = std::make_unique<TPatroonType>();
  patroon.PatroonType->Naam = "P";
  // The library step fills a profile only if it is blank, which means flat and with a Soort other
  // than 0. Without these two lines the profile would not be blank and its check at the end would
  // fail.
  patroon.PatroonType->Soort = 250;
  for (double& f : patroon.PatroonType->f) f = 1;

  // For each object the alias step runs before the completion step. The other way round,
  // completion would search under the old name.
  ApplyKabelTypeAliases(*kabel);
  CompleteKabelTypes(*kabel);
  ApplyTrafoTypeAlias(trafo);
  CompleteTrafoType(trafo);
  ApplyTrafoBelTypeAlias(trafoBel);
  CompleteTrafoBelType(trafoBel);
  ApplySmoorSpoelTypeAlias(spoel);
  CompleteSmoorSpoelType(spoel);
  ApplySmeltveiligheidTypeAlias(zekering, nullptr);
  CompleteSmeltveiligheidType(zekering, nullptr);
  CompleteVermogenSchakelaarType(schakelaar, nullptr);
  CompleteLastSchakelaarType(last, nullptr);
  CompletePatroonType(patroon);

  EXPECT_TRUE(kabel->Bijzonderheden.empty());
  EXPECT_EQ(kabel->Kabeldelen[0]->Kabeltype->Naam, "Vulto 4x6 Cu");
  // Blank is judged without the name: this record still carries "Vulto 4x6 Cu" and counts as
  // blank, which is what lets completion recognise a record to fill.
  EXPECT_TRUE(IsBlankKabeltype(*kabel->Kabeldelen[0]->Kabeltype));
  EXPECT_EQ(kabel->Kabeldelen[0]->Gselect, 2);
  EXPECT_EQ(kabel->Kabeldelen[1]->Kabeltype->Naam, "oud");
  EXPECT_TRUE(trafo.Bijzonderheden.empty());
  EXPECT_TRUE(IsBlankTrafotype(*trafo.TrafoType));
  EXPECT_EQ(trafo.Trapstand, 1);
  EXPECT_TRUE(trafoBel.Bijzonderheden.empty());
  EXPECT_TRUE(IsBlankTrafotype(*trafoBel.TrafoType));
  EXPECT_EQ(trafoBel.Trapstand, -1);
  EXPECT_TRUE(spoel.Bijzonderheden.empty());
  EXPECT_TRUE(IsBlankSmoorSpoelType(*spoel.SmoorSpoelType));
  EXPECT_TRUE(IsBlankSmeltveiligheidType(*zekering.SmeltveiligheidType));
  EXPECT_TRUE(IsBlankVermogenSchakelaarType(*schakelaar.VermogenSchakelaarType));
  EXPECT_TRUE(IsBlankLastSchakelaarType(*last.LastSchakelaarType));
  EXPECT_TRUE(IsBlankPatroonType(*patroon.PatroonType));
}

// ---------------------------------------------------------------------------
// Lookups on filled lists

TEST_F(FilledLists, CableVoltagePassesRunInOrderFromTheFirstEntry) {
  // For a voltage U the cable passes are 0.9U..1.1U, 1.1U..2U and 0.75U..3.5U. The 12 is entered
  // before the 10 so that finding 10 shows that pass 1 goes through the whole list before pass 2,
  // 11..20 for U = 10, may accept the 12.
  TKabeltype* twaalf = Add(lijsten.KabelTypeLijst, "Kabel X", 12);
  TKabeltype* tien = Add(lijsten.KabelTypeLijst, "Kabel X", 10);
  EXPECT_EQ(FindKabeltypeForUnom("Kabel X", 10, false), tien);     // pass 1: 9..11
  EXPECT_EQ(FindKabeltypeForUnom("Kabel X", 6.5, false), twaalf);  // pass 1 5.85..7.15 empty, pass 2 7.15..13
  // Both entries lie in the third range, while the first two, 3.15..3.85 and 3.85..7, hold
  // neither. Within one pass the earlier entry wins, not the closer one.
  EXPECT_EQ(FindKabeltypeForUnom("Kabel X", 3.5, false), twaalf);  // pass 3: 2.625..12.25
  // Even the widest pass starts at 0.75 x 40 = 30, well above both entries.
  EXPECT_EQ(FindKabeltypeForUnom("Kabel X", 40, false), nullptr);
  EXPECT_EQ(FindKabeltypeForUnom("Kabel X", 0, false), nullptr);  // 0 accepts only an exact 0
  // A negative voltage turns the bounds round: -9 as the lower and -11 as the upper limit, a range
  // that holds no value.
  EXPECT_EQ(FindKabeltypeForUnom("Kabel X", -10, false), nullptr);
  TKabeltype* nul = Add(lijsten.KabelTypeLijst, "Kabel X", 0);
  EXPECT_EQ(FindKabeltypeForUnom("Kabel X", 0, false), nul);
  // Without a voltage there are no passes, and the first entry of the name is returned.
  EXPECT_EQ(FindKabeltype("Kabel X", false), twaalf);
}

TEST_F(FilledLists, NamesMatchWithoutRegardToCaseButWhole) {
  TKabeltype* k = Add(lijsten.KabelTypeLijst, "Kabel X", 10);
  EXPECT_EQ(FindKabeltype("KABEL x", false), k);
  EXPECT_EQ(FindKabeltypeForUnom("kabel X", 10, false), k);
  // Neither side is trimmed and a prefix is not enough, so one space too many in a file makes a
  // type unknown.
  EXPECT_EQ(FindKabeltype("Kabel X ", false), nullptr);
  EXPECT_EQ(FindKabeltype(" Kabel X", false), nullptr);
  EXPECT_EQ(FindKabeltype("Kabel", false), nullptr);
}

TEST_F(FilledLists, FuseSecondPassOnlyForLowVoltage) {
  // The fuse passes are 0.8U..1.5U and then 0.7U..0.799U, the second only for U up to 1. For 0.4
  // the first spans 0.32..0.6 and misses 0.3. The two ranges do not quite meet: a fuse between
  // 0.3196 and 0.32 would fit neither.
  TSmeltveiligheidType* f = Add(lijsten.SmeltveiligheidTypeLijst, "F", 0.3);
  EXPECT_EQ(FindSmeltveiligheidTypeForUnom("F", 0.4, false), f);         // second pass: 0.28 .. 0.3196
  EXPECT_EQ(FindSmeltveiligheidTypeForUnom("F", 0.44, false), nullptr);  // 0.308 .. 0.35156
  EXPECT_EQ(FindSmeltveiligheidTypeForUnom("F", 2, false), nullptr);     // no second pass above 1
  EXPECT_EQ(FindSmeltveiligheidTypeForUnom("F", 0.25, false), f);        // first pass: 0.2 .. 0.375
  TSmeltveiligheidType* g = Add(lijsten.SmeltveiligheidTypeLijst, "G", 1.5);
  EXPECT_EQ(FindSmeltveiligheidTypeForUnom("G", 2, false), nullptr);  // 1.4 .. 1.598 is never tried
  // The list holds this same pointer, so the next lookup sees the changed voltage without a new
  // entry.
  g->Unom = 0.75;
  EXPECT_EQ(FindSmeltveiligheidTypeForUnom("G", 1, false), g);  // 0.7 .. 0.799 at exactly 1
}

TEST_F(FilledLists, RailFirstPassReachesTwiceTheVoltage) {
  TRailType* ver = Add(lijsten.RailTypeLijst, "R", 45);
  // Stands second but is found first for 10: the first pass, 0.8U..2U, is completed over the whole
  // list before the second, 0.75U..5U, can accept the 45.
  TRailType* twintig = Add(lijsten.RailTypeLijst, "R", 20);
  EXPECT_EQ(FindRailTypeForUnom("R", 10, false), twintig);  // 8 .. 20, bounds included
  EXPECT_EQ(FindRailTypeForUnom("R", 25, false), ver);      // both in 20 .. 50: the first entry
  // Removes only the pointer from the list. The fixture's entries still own the record, so twintig
  // stays valid.
  lijsten.RailTypeLijst.pop_back();
  EXPECT_EQ(FindRailTypeForUnom("R", 10, false), ver);  // second pass: 7.5 .. 50
}

TEST_F(FilledLists, TransformerPassesNeedBothVoltagesInTheSamePass) {
  AddTrafo("T", 10, 0.5);                       // side 2 fits no pass for 0.4
  TTrafotype* ruim = AddTrafo("T", 11.5, 0.4);  // side 1 only in 0.8..1.2
  EXPECT_EQ(FindTrafotypeForUnoms("T", 10, 0.4, false), ruim);
  // Added last and still preferred: both voltages are within 5 percent of 10 and 0.4, so a
  // narrower pass accepts this entry before the 0.8..1.2 pass gets to the 11.5 one. List order
  // counts only within a pass.
  TTrafotype* nauw = AddTrafo("T", 10.25, 0.42);
  EXPECT_EQ(FindTrafotypeForUnoms("T", 10, 0.4, false), nauw);
  // With one voltage side 2 plays no part, so the first entry fits despite its 0.5.
  EXPECT_EQ(FindTrafotypeForUnom("T", 10, false), lijsten.TrafoTypeLijst[0]);
  // Of the three, only 11.5 reaches the lower bound of 10.4; the 10 and the 10.25 fall below it.
  EXPECT_EQ(FindTrafotypeForUnom("T", 13, false), ruim);  // 10.4 .. 15.6
}

TEST_F(FilledLists, AliasRetryLooksUpTheLibraryNameOnce) {
  Add(lijsten.KabelTypeLijst, "Kabel X", 12);
  TKabeltype* tien = Add(lijsten.KabelTypeLijst, "Kabel X", 10);
  AddAlias(lijsten.AliasKabeltypeLijst, "Oud", "Kabel X");
  EXPECT_EQ(FindKabeltype("oud", false), nullptr);
  EXPECT_EQ(FindKabeltype("oud", true), lijsten.KabelTypeLijst[0]);
  // The alias supplies only the name. The normal voltage passes then run on "Kabel X" and choose
  // the 10 over the earlier 12.
  EXPECT_EQ(FindKabeltypeForUnom("OUD", 10, true), tien);
  // An alias does not loosen the voltage check: the last cable pass for 100 is 75..350.
  EXPECT_EQ(FindKabeltypeForUnom("Oud", 100, true), nullptr);
  // The alias entry matches on Alias, not on Naam.
  EXPECT_EQ(FindAliasType("Kabel X", lijsten.AliasKabeltypeLijst), nullptr);
  EXPECT_EQ(FindAliasType("oud", lijsten.AliasKabeltypeLijst), lijsten.AliasKabeltypeLijst[0]);
}

TEST_F(FilledLists, AliasRetryTriesOnlyTheFirstMatchingAliasAndNoChain) {
  Add(lijsten.TrafoTypeLijst, "Echt");
  AddAlias(lijsten.AliasTrafotypeLijst, "A", "Ontbreekt");
  AddAlias(lijsten.AliasTrafotypeLijst, "A", "Echt");
  AddAlias(lijsten.AliasTrafotypeLijst, "B", "A");
  // The first "A" leads to "Ontbreekt", which is not in the list, and the retry ends there
  // although the second "A" would reach "Echt". The ViaAlias lookups further down do go on to the
  // next entry.
  EXPECT_EQ(FindTrafotype("A", true), nullptr);
  // "B" gives "A", which is itself only an alias. The name found is looked up in the library list
  // and not again in the alias list, so an alias pointing to an alias finds nothing and circular
  // entries cannot cause a loop.
  EXPECT_EQ(FindTrafotype("B", true), nullptr);
  AddAlias(lijsten.AliasSmeltveiligheidtypeLijst, "Z", "F");
  TSmeltveiligheidType* f = Add(lijsten.SmeltveiligheidTypeLijst, "F", 0.3);
  // The retry runs the full set of passes: 0.3 is reached only by the second fuse pass,
  // 0.28..0.3196.
  EXPECT_EQ(FindSmeltveiligheidTypeForUnom("z", 0.4, true), f);
  AddAlias(lijsten.AliasRailtypeLijst, "oude rail", "R");
  TRailType* rail = Add(lijsten.RailTypeLijst, "R", 10);
  // Alias names are compared whole, like library names, so the trailing space prevents the match.
  EXPECT_EQ(FindRailTypeForUnom("oude rail ", 10, true), nullptr);
  EXPECT_EQ(FindRailTypeForUnom("Oude Rail", 10, true), rail);
  EXPECT_EQ(FindRailTypeForUnom("oude rail", 100, true), nullptr);
}

TEST_F(FilledLists, LookupsWithoutVoltageReturnTheFirstOfTheirName) {
  TPatroonType* p1 = Add(lijsten.PatroonTypeLijst, "P");
  Add(lijsten.PatroonTypeLijst, "P");
  EXPECT_EQ(FindPatroonType("p"), p1);
  TDwTrafoType* dw = Add(lijsten.DwTrafoTypeLijst, "D");
  dw->Unom1 = 150;
  dw->Unom2 = 10;
  dw->Unom3 = 12.5;
  EXPECT_EQ(FindDwTrafoTypeForUnoms("D", 150, 10, 10), nullptr);  // 12.5 beyond 1.2 x 10
  // 1.2 x 11 = 13.2 takes in 12.5. The first two voltages are unchanged, so the third alone made
  // the difference.
  EXPECT_EQ(FindDwTrafoTypeForUnoms("D", 150, 10, 11), dw);
}

// ---------------------------------------------------------------------------
// Lookups through the alias lists

TEST_F(FilledLists, ViaAliasWithoutVoltageFollowsAliasEntriesInOrder) {
  TKabeltype* x = Add(lijsten.KabelTypeLijst, "Kabel X", 10);
  AddAlias(lijsten.AliasKabeltypeLijst, "oud", "   ");   // blank library name: skipped
  AddAlias(lijsten.AliasKabeltypeLijst, "oud", "Geen");  // leads nowhere: next entry
  AddAlias(lijsten.AliasKabeltypeLijst, "OUD", "kabel x");
  EXPECT_EQ(FindKabeltypeViaAlias("Oud"), x);
  // The ViaAlias lookups start from the alias list alone. A library name that is nobody's alias
  // gives null here, although FindKabeltype would find it.
  EXPECT_EQ(FindKabeltypeViaAlias("Kabel X"), nullptr);
}

TEST_F(FilledLists, ViaAliasWithVoltageTakesTheClosestCandidate) {
  // For 10 the range is 0.75 x 10 to 6 x 10, so 7.5..60. The differences are 2 for 12, 1 for 9 and
  // 1 for 11; only a strictly closer candidate replaces the one held, so 9 stays. K1 has the
  // earlier alias and still loses, because all matching aliases are weighed.
  Add(lijsten.KabelTypeLijst, "K1", 12);
  TKabeltype* negen = Add(lijsten.KabelTypeLijst, "K2", 9);
  Add(lijsten.KabelTypeLijst, "K2", 11);  // as close as 9, but later
  Add(lijsten.KabelTypeLijst, "K2", 61);  // beyond 6 x 10
  AddAlias(lijsten.AliasKabeltypeLijst, "oud", "K1");
  AddAlias(lijsten.AliasKabeltypeLijst, "oud", "K2");
  EXPECT_EQ(FindKabeltypeViaAliasForUnom("oud", 10), negen);
  EXPECT_EQ(FindKabeltypeViaAliasForUnom("oud", 30), lijsten.KabelTypeLijst[3]);  // only 61 lies in 22.5 .. 180
  // The range starts at 150, above each entry, so closeness alone is not enough to be chosen.
  EXPECT_EQ(FindKabeltypeViaAliasForUnom("oud", 200), nullptr);
}

TEST_F(FilledLists, ViaAliasForTwoVoltagesSumsTheRelativeDifferences) {
  TTrafotype* a = AddTrafo("A", 10.5, 0.42);  // 0.05 + 0.05
  TTrafotype* b = AddTrafo("B", 10, 0.45);    // 0 + 0.125 -> worse
  AddTrafo("C", 13, 0.4);                     // side 1 beyond 1.2
  // B's alias is entered first, so A can win below only through its smaller sum, 0.1 against
  // 0.125.
  for (const char* naam : {"B", "A", "C"}) AddAlias(lijsten.AliasTrafotypeLijst, "oud", naam);
  EXPECT_EQ(FindTrafotypeViaAliasForUnoms("oud", 10, 0.4), a);
  // On side 1 alone B differs by 0 and A by 0.05, so the order of the two turns round.
  EXPECT_EQ(FindTrafotypeViaAliasForUnom("oud", 10), b);
  // Without voltages nothing is weighed, and the first alias that leads to a type decides.
  EXPECT_EQ(FindTrafotypeViaAlias("oud"), b);
}

// ---------------------------------------------------------------------------
// Keeping the ground-resistivity choice

TEST(RemapGselect, FindsTheOldResistivityInTheNewType) {
  // Gselect tells which of G1, G2 and G3 applies, so it must be mapped when a new type holds the
  // same value in another place. An exact match is sought first, then the first value within 10
  // percent. In the fifth row the old value is 0.5, which allows 0.45..0.55: 0.8 falls out and
  // 0.55 in G2 is taken before 0.45 in G3, giving 2.
  const struct {
    int32_t gselect;
    double oudG1, oudG2, oudG3;
    double nieuwG1, nieuwG2, nieuwG3;
    int32_t expected;
  } cases[] = {
      {3, 0.5, 0.75, 1, 1, 0.75, 0.5, 1},                                    // exact match in G1
      {2, 0.5, 0.75, 1, 0.5, 0.8, 1, 2},                                     // 0.8 within 0.675..0.825
      {1, 0.5, 0.75, 1, 0.75, 1, 1.25, 1},                                   // nothing fits: unchanged
      {2, 0.5, 0.75, 1, 0.7, 0.76, 0.75, 3},                                 // an exact match beats an earlier near one
      {1, 0.5, 0.75, 1, 0.8, 0.55, 0.45, 2},                                 // the first within 10 %
      {0, 0.5, 0.75, 1, 0.75, 0.5, 1, 0},                                    // Gselect 0 never changes
      {4, 0.5, 0.75, 1, 0.75, 0.5, 1, 4},    {1, 0, 0.75, 1, 0, 0.5, 1, 1},  // no old resistivity
  };
  for (const auto& c : cases) {
    TKabeltype oud;
    oud.G1 = c.oudG1;
    oud.G2 = c.oudG2;
    oud.G3 = c.oudG3;
    TKabeltype nieuw;
    nieuw.G1 = c.nieuwG1;
    nieuw.G2 = c.nieuwG2;
    nieuw.G3 = c.nieuwG3;
    // A local copy, because RemapGselect changes its argument in place and the table row is const.
    int32_t gselect = c.gselect;
    // The new type comes before the old one. Both have the same class, so a swapped call would
    // compile and search the wrong record.
    RemapGselect(gselect, nieuw, oud);
    EXPECT_EQ(gselect, c.expected) << "Gselect " << c.gselect << " new G1 " << c.nieuwG1;
  }
}

// ---------------------------------------------------------------------------
// Alias steps on filled lists

TEST_F(FilledLists, CableAliasesReplaceEachPartAndNoteItsOldName) {
  TKabeltype* x = Add(lijsten.KabelTypeLijst, "Kabel X", 10);
  x->R = 0.2;
  x->G1 = 0.5;
  x->G2 = 0.8;
  x->G3 = 1.2;
  TKabeltype* y = Add(lijsten.KabelTypeLijst, "Kabel Y", 10);
  y->R = 0.3;
  AddAlias(lijsten.AliasKabeltypeLijst, "oud1", "Kabel X");
  AddAlias(lijsten.AliasKabeltypeLijst, "oud3", "Kabel Y");
  AddAlias(lijsten.AliasKabeltypeLijst, "Kabel X", "Kabel Y");  // never used: the direct lookup wins

  TKnooppunt knoop;
  knoop.Unom = 10;
  auto kabel = KabelMetDelen({"oud1", "kabel x", "oud3"});
  // Only the second node is set. The step has to cope with an unset first node and must not read a
  // voltage through it.
  kabel->SecKnoop = &knoop;
  // An existing remark, to show that the notes are appended after what the file gave.
  kabel->Bijzonderheden = {"ID=1"};
  TKabeldeel& deel1 = *kabel->Kabeldelen[0];
  deel1.Kabeltype->G2 = 0.5;
  // A value of the old record's own. It must be gone afterwards, since the alias step takes over
  // the whole library record and not just the name.
  deel1.Kabeltype->R = 9;
  deel1.Gselect = 2;

  ApplyKabelTypeAliases(*kabel);

  EXPECT_EQ(kabel->Bijzonderheden,
            (TStringList{"ID=1", "//Originele kabeltypenaam=oud1", "//Originele kabeltypenaam=oud3"}));
  EXPECT_EQ(deel1.Kabeltype->Naam, "Kabel X");
  EXPECT_EQ(deel1.Kabeltype->R, 0.2);
  // Ketmar keeps the chosen conductance 0.5 on the new record (its G1); Dorv
  // keeps the part's choice as read.
  EXPECT_EQ(deel1.Gselect, ByProduct(1, 2));
  // A name the library knows directly is left to the completion step: it keeps its lower case, its
  // R stays 0 and it gets no note.
  EXPECT_EQ(kabel->Kabeldelen[1]->Kabeltype->Naam, "kabel x");
  EXPECT_EQ(kabel->Kabeldelen[1]->Kabeltype->R, 0);
  EXPECT_EQ(kabel->Kabeldelen[2]->Kabeltype->Naam, "Kabel Y");
  EXPECT_EQ(kabel->Kabeldelen[2]->Kabeltype->R, 0.3);
  EXPECT_NE(kabel->Kabeldelen[2]->Kabeltype.get(), y);  // copied, never shared
}

TEST_F(FilledLists, CableAliasOutsideTheVoltageRangeIsNotApplied) {
  Add(lijsten.KabelTypeLijst, "Kabel X", 10);
  AddAlias(lijsten.AliasKabeltypeLijst, "oud", "Kabel X");
  TKnooppunt knoop;
  knoop.Unom = 0.4;  // 10 is beyond 6 x 0.4
  // The second part has a name of spaces only. It must not produce a note in either call.
  auto kabel = KabelMetDelen({"oud", "   "});
  kabel->FirstKnoop = &knoop;
  ApplyKabelTypeAliases(*kabel);
  EXPECT_TRUE(kabel->Bijzonderheden.empty());
  EXPECT_EQ(kabel->Kabeldelen[0]->Kabeltype->Naam, "oud");
  kabel->FirstKnoop = nullptr;  // no node: the lookup without voltage
  ApplyKabelTypeAliases(*kabel);
  // The same alias that failed at 0.4 now applies, because without a node there is no voltage to
  // reject it. A missing node therefore widens the search instead of stopping it.
  EXPECT_EQ(kabel->Bijzonderheden, TStringList{"//Originele kabeltypenaam=oud"});
}

TEST_F(FilledLists, TransformerAliasKeepsTheVoltageOfTheTapPosition) {
  TTrafotype* lib = AddTrafo("Nieuw", 10, 0.4);
  lib->Tapzijde = 1;
  lib->Tapgrootte = 0.2;
  lib->Tapmin = 1;
  lib->Tapnom = 4;
  lib->Tapmax = 9;
  lib->Uk = 4.5;
  AddAlias(lijsten.AliasTrafotypeLijst, "Oud", "Nieuw");

  TKnooppunt k1, k2;
  k1.Unom = 10;
  k2.Unom = 0.4;
  TTrafo trafo;
  trafo.FirstKnoop = &k1;
  trafo.SecKnoop = &k2;
  trafo.TrafoType = std::make_unique<TTrafotype>();
  // This reference is read again after the step. That works only while the step writes into the
  // existing record; if it put a new object in TrafoType, eigen would dangle.
  TTrafotype& eigen = *trafo.TrafoType;
  eigen.Naam = "Oud";
  eigen.Unom1 = 10;
  eigen.Unom2 = 0.4;
  eigen.Tapzijde = 1;
  eigen.Tapgrootte = 0.25;
  eigen.Tapmin = -2;
  eigen.Tapmax = 2;
  trafo.Trapstand = 2;  // 10.5 kV: 2.5 steps of 0.2 from tap 4 gives 6.5, even neighbour 6

  ApplyTrafoTypeAlias(trafo);

  EXPECT_EQ(trafo.Bijzonderheden, TStringList{"//Originele transformatortypenaam=Oud"});
  // The old position meant 10 + 2 x 0.25 = 10.5, and (10.5 - 10) / 0.2 = 2.5 steps above Tapnom 4
  // makes 6.5. Rounding halves upwards would give 7, so the test pins rounding to even. The result
  // lies within 1..9, so the limits play no part.
  EXPECT_EQ(trafo.Trapstand, 6);
  EXPECT_EQ(eigen.Naam, "Nieuw");
  EXPECT_EQ(eigen.Uk, 4.5);
  EXPECT_EQ(eigen.Tapgrootte, 0.2);
}

TEST_F(FilledLists, TransformerAliasOnAnotherTapSideKeepsTheTapPosition) {
  TTrafotype* lib = AddTrafo("Nieuw", 10, 0.4);
  // The old type has its taps on side 1. A tap voltage on one winding says nothing about a
  // position on the other, so the position is not converted and the number 3 is carried over; it
  // lies within -5..5.
  lib->Tapzijde = 2;
  lib->Tapgrootte = 0.01;
  lib->Tapmin = -5;
  lib->Tapmax = 5;
  lib->Pk = 3;
  AddAlias(lijsten.AliasTrafotypeLijst, "Oud", "Nieuw");
  TTrafo trafo;  // no nodes: the lookups without voltage
  trafo.TrafoType = std::make_unique<TTrafotype>();
  trafo.TrafoType->Naam = "Oud";
  trafo.TrafoType->Tapzijde = 1;
  trafo.Trapstand = 3;
  ApplyTrafoTypeAlias(trafo);
  EXPECT_EQ(trafo.Trapstand, 3);
  EXPECT_EQ(trafo.TrafoType->Pk, 3);
  EXPECT_EQ(trafo.TrafoType->Tapzijde, 2);
  EXPECT_EQ(trafo.Bijzonderheden, TStringList{"//Originele transformatortypenaam=Oud"});
}

TEST_F(FilledLists, TransformerLoadAliasUsesItsNodeAndItsOwnSecondVoltage) {
  TTrafotype* lib = AddTrafo("Nieuw", 10, 0.4);
  lib->Tapzijde = 1;
  lib->Tapgrootte = 0.25;
  lib->Tapmin = -2;
  lib->Tapmax = 2;
  lib->Tapnom = 0;
  AddAlias(lijsten.AliasTrafotypeLijst, "Oud", "Nieuw");
  TKnooppunt knoop;
  knoop.Unom = 10;
  TTrafoBel bel;
  bel.Knooppunt = &knoop;
  bel.TrafoType = std::make_unique<TTrafotype>();
  bel.TrafoType->Naam = "Oud";
  bel.TrafoType->Unom1 = 10.5;
  bel.TrafoType->Unom2 = 0.4;
  bel.TrafoType->Tapzijde = 1;  // Tapgrootte 0: every position gives 10.5 kV
  bel.Trapstand = 0;
  ApplyTrafoBelTypeAlias(bel);
  EXPECT_EQ(bel.Bijzonderheden, TStringList{"//Originele transformatortypenaam=Oud"});
  // 10.5 is (10.5 - 10) / 0.25 = 2 steps above the library voltage. With Tapnom 0 that is position
  // 2, exactly the highest allowed.
  EXPECT_EQ(bel.Trapstand, 2);
  EXPECT_EQ(bel.TrafoType->Unom1, 10);

  TTrafoBel anders;  // its own side-2 voltage does not fit the alias type
  anders.Knooppunt = &knoop;
  anders.TrafoType = std::make_unique<TTrafotype>();
  anders.TrafoType->Naam = "Oud";
  anders.TrafoType->Unom2 = 1;
  // The node fits the 10 of the library type, so only the record's own 1 against 0.4 stands in the
  // way. A load has one node, and its second voltage comes from the old record.
  ApplyTrafoBelTypeAlias(anders);
  EXPECT_TRUE(anders.Bijzonderheden.empty());
  EXPECT_EQ(anders.TrafoType->Naam, "Oud");
}

TEST_F(FilledLists, CoilAndFuseAliases) {
  TSmoorSpoelType* s = Add(lijsten.SmoorSpoelTypeLijst, "Spoel", 10);
  s->X = 2;
  AddAlias(lijsten.AliasSmoorspoeltypeLijst, "oude spoel", "Spoel");
  TSmeltveiligheidType* f = Add(lijsten.SmeltveiligheidTypeLijst, "Zekering", 0.5);
  f->Inom = 100;
  AddAlias(lijsten.AliasSmeltveiligheidtypeLijst, "oude zekering", "Zekering");

  TKnooppunt knoop;
  knoop.Unom = 10;
  TSmoorSpoel spoel;
  spoel.FirstKnoop = &knoop;
  spoel.SmoorSpoelType = std::make_unique<TSmoorSpoelType>();
  spoel.SmoorSpoelType->Naam = "oude spoel";
  TKnooppunt ls;
  ls.Unom = 0.4;
  TSmeltVeiligheid zekering;
  // A fuse has no voltage of its own here and takes it from the node it is attached to. 0.5 lies
  // within 0.32..0.6 for 0.4, so the alias applies.
  zekering.KetmarObject = &ls;
  zekering.SmeltveiligheidType = std::make_unique<TSmeltveiligheidType>();
  zekering.SmeltveiligheidType->Naam = "oude zekering";

  ApplySmoorSpoelTypeAlias(spoel);
  ApplySmeltveiligheidTypeAlias(zekering, nullptr);

  EXPECT_EQ(spoel.Bijzonderheden, TStringList{"//Originele smoorspoeltypenaam=oude spoel"});
  EXPECT_EQ(spoel.SmoorSpoelType->X, 2);
  EXPECT_EQ(zekering.SmeltveiligheidType->Naam, "Zekering");
  EXPECT_EQ(zekering.SmeltveiligheidType->Inom, 100);
  // Unlike the cable, transformer and coil steps, the fuse step leaves no note, so the old name
  // cannot be read back from the object.
  EXPECT_TRUE(zekering.Bijzonderheden.empty());
}

// ---------------------------------------------------------------------------
// Completion steps on filled lists

TEST_F(FilledLists, CompletionFillsOnlyBlankRecordsWithANonBlankName) {
  TKabeltype* x = Add(lijsten.KabelTypeLijst, "Kabel X", 10);
  x->R = 0.2;
  // A trap: if completion looked up names made of spaces, the second part would match this entry
  // and get R 0.7.
  TKabeltype* blanks = Add(lijsten.KabelTypeLijst, "   ", 10);
  blanks->R = 0.7;
  TKnooppunt knoop;
  knoop.Unom = 10;
  auto kabel = KabelMetDelen({"KABEL X", "   ", "Kabel X"});
  kabel->FirstKnoop = &knoop;
  // One filled field is enough to make a record count as the file's own data. Its R then stays 0
  // even though the library knows the name.
  kabel->Kabeldelen[2]->Kabeltype->Prijs = 5;  // not blank
  CompleteKabelTypes(*kabel);
  // Completion copies the name too, so "KABEL X" takes on the library's spelling.
  EXPECT_EQ(kabel->Kabeldelen[0]->Kabeltype->Naam, "Kabel X");
  EXPECT_EQ(kabel->Kabeldelen[0]->Kabeltype->R, 0.2);
  EXPECT_EQ(kabel->Kabeldelen[1]->Kabeltype->R, 0);
  EXPECT_EQ(kabel->Kabeldelen[2]->Kabeltype->R, 0);
  EXPECT_TRUE(kabel->Bijzonderheden.empty());
}

TEST_F(FilledLists, CompletionUsesTheVoltagesOfTheObjectsNodes) {
  // Three types of one name, told apart by Uk. The first fits neither 10 nor its range, and the
  // third fails on side 2 with 3 against 0.4, so only a lookup with both voltages gives 2.
  AddTrafo("T", 20, 0.4)->Uk = 1;
  AddTrafo("T", 10, 0.4)->Uk = 2;
  AddTrafo("T", 10, 3)->Uk = 3;
  TKnooppunt mv, ls, hs;
  mv.Unom = 10;
  ls.Unom = 0.4;
  hs.Unom = 20;

  TTrafo trafo;
  trafo.FirstKnoop = &mv;
  trafo.SecKnoop = &ls;
  trafo.TrafoType = std::make_unique<TTrafotype>();
  trafo.TrafoType->Naam = "T";
  CompleteTrafoType(trafo);
  EXPECT_EQ(trafo.TrafoType->Uk, 2);

  TTrafo zonderKnopen;
  zonderKnopen.TrafoType = std::make_unique<TTrafotype>();
  zonderKnopen.TrafoType->Naam = "T";
  CompleteTrafoType(zonderKnopen);
  // Without nodes the first entry of the name is taken, whatever its voltages.
  EXPECT_EQ(zonderKnopen.TrafoType->Uk, 1);

  TTrafoBel bel;
  bel.Knooppunt = &hs;
  bel.TrafoType = std::make_unique<TTrafotype>();
  bel.TrafoType->Naam = "t";
  // The blank record has 0 as its second voltage, which no entry would fit. The node's 20 alone
  // therefore has to lead to the first entry.
  CompleteTrafoBelType(bel);
  EXPECT_EQ(bel.TrafoType->Uk, 1);

  // The 20 stands first, so reading 630 below proves that the voltage of the host was used and not
  // just the name.
  Add(lijsten.VermogenSchakelaarTypeLijst, "V", 20)->Inom = 400;
  Add(lijsten.VermogenSchakelaarTypeLijst, "V", 10)->Inom = 630;
  TVermogenSchakelaar vs;
  vs.KetmarObject = &mv;
  vs.VermogenSchakelaarType = std::make_unique<TVermogenSchakelaarType>();
  vs.VermogenSchakelaarType->Naam = "V";
  CompleteVermogenSchakelaarType(vs, nullptr);
  EXPECT_EQ(vs.VermogenSchakelaarType->Inom, 630);

  Add(lijsten.LastSchakelaarTypeLijst, "L", 20)->Inom = 200;
  TLastSchakelaar last;  // no host: the lookup without voltage
  last.LastSchakelaarType = std::make_unique<TLastSchakelaarType>();
  last.LastSchakelaarType->Naam = "L";
  CompleteLastSchakelaarType(last, nullptr);
  EXPECT_EQ(last.LastSchakelaarType->Inom, 200);

  Add(lijsten.SmeltveiligheidTypeLijst, "F", 0.5)->Inom = 63;
  TSmeltVeiligheid zekering;
  zekering.KetmarObject = &ls;
  zekering.SmeltveiligheidType = std::make_unique<TSmeltveiligheidType>();
  zekering.SmeltveiligheidType->Naam = "F";
  CompleteSmeltveiligheidType(zekering, nullptr);
  EXPECT_EQ(zekering.SmeltveiligheidType->Inom, 63);

  TSmoorSpoelType* s = Add(lijsten.SmoorSpoelTypeLijst, "S", 10);
  s->X = 1.5;
  TSmoorSpoel spoel;
  // As with the cable above, only the second node is set, and the coil still has to be completed.
  spoel.SecKnoop = &mv;
  spoel.SmoorSpoelType = std::make_unique<TSmoorSpoelType>();
  spoel.SmoorSpoelType->Naam = "S";
  CompleteSmoorSpoelType(spoel);
  EXPECT_EQ(spoel.SmoorSpoelType->X, 1.5);
}

TEST_F(FilledLists, ProfileCompletionNeedsAFlatProfile) {
  TPatroonType* lib = Add(lijsten.PatroonTypeLijst, "P");
  lib->Soort = 96;
  lib->f[1] = 0.5;
  TPatroon vlak;
  vlak.PatroonType = std::make_unique<TPatroonType>();
  vlak.PatroonType->Naam = "P";
  vlak.PatroonType->Soort = 300;
  // A flat profile with a Soort other than 0 counts as blank, so the library values may replace
  // it: Soort goes from 300 to 96 and f[1] from 1 to 0.5. A profile with its own shape must not be
  // overwritten this way.
  for (double& f : vlak.PatroonType->f) f = 1;
  CompletePatroonType(vlak);
  EXPECT_EQ(vlak.PatroonType->Soort, 96);
  EXPECT_EQ(vlak.PatroonType->f[1], 0.5);

  TPatroon eigen;  // Soort 0: not blank
  eigen.PatroonType = std::make_unique<TPatroonType>();
  eigen.PatroonType->Naam = "P";
  CompletePatroonType(eigen);
  EXPECT_EQ(eigen.PatroonType->Soort, 0);
}
