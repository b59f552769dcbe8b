// The alias and completion steps only the Dorv build has: connections, the
// protection slots of cables and links, and GM types.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/data.h"
#include "typelib/alias.h"
#include "typelib/comparetype.h"
#include "typelib/dorvtypen.h"
#include "typelib/filledlists.h"
#include "typelib/zoektype.h"

using namespace norvath;
using namespace norvath::typelibtest;

namespace {

// The slot takes over the new record and releases what it held before. The pointer handed back
// owns nothing; it is for checks and stays valid only while the slot keeps this same record.
template <class T>
T* Slot(TOwned<TObject>& slot, const std::string& naam) {
  auto typ = std::make_unique<T>();
  typ->Naam = naam;
  // Taken before the move, which leaves typ null.
  T* raw = typ.get();
  slot = std::move(typ);
  return raw;
}

// The cable type gets only a name, so it still counts as blank and a completion step may fill it.
// The node is a plain pointer to a local of the test, or null.
std::unique_ptr<TAansluiting> NieuweAansluiting(TKnooppunt* knoop, const std::string& kabeltype) {
  auto a = std::make_unique<TAansluiting>();
  a->Knooppunt = knoop;
  a->Kabeltype = std::make_unique<TKabeltype>();
  a->Kabeltype->Naam = kabeltype;
  return a;
}

// Every Dorv step on a connection, a cable, a link and a GM type.
void RunEveryStep(TAansluiting& a, TKabel& kabel, TLink& link, TGMType& gm) {
  ApplyAansluitingKabelTypeAlias(a);
  CompleteAansluitingKabeltype(a);
  ApplyAansluitingSmeltveiligheidTypeAlias(a);
  CompleteAansluitingSmeltveiligheidType(a);
  CompleteAansluitingStroomType(a);
  ApplyKabelSmeltveiligheidTypeAliases(kabel);
  CompleteKabelSmeltveiligheidTypes(kabel);
  ApplyLinkSmeltveiligheidTypeAliases(link);
  CompleteLinkSmeltveiligheidTypes(link);
  CompleteGMType(gm);
}

}  // namespace

// A plain TEST without the FilledLists fixture, so no library or alias entry can match and the
// names must survive unchanged.
TEST(DorvAliasSteps, LeaveEveryRecordAndNoteAsReadInTheEmptyLists) {
  TKnooppunt knoop;
  knoop.Unom = 0.4;
  auto a = NieuweAansluiting(&knoop, "Vulto 4x6 Cu");
  TSmeltveiligheidType* zekering = Slot<TSmeltveiligheidType>(a->Beveiligingtype, "IEC 2 A gG");
  TKabel kabel;
  kabel.FirstKnoop = &knoop;
  TSmeltveiligheidType* h1 = Slot<TSmeltveiligheidType>(kabel.First_h_Beveiligingtype[1], "IEC 2 A gG");
  TLink link;
  TSmeltveiligheidType* h4 = Slot<TSmeltveiligheidType>(link.Sec_h_Beveiligingtype[4], "F");
  TGMType gm;
  gm.Nr = 7;
  gm.Naam = "Koken";  // a built-in GM type: not in the library list

  RunEveryStep(*a, kabel, link, gm);

  EXPECT_EQ(a->Kabeltype->Naam, "Vulto 4x6 Cu");
  EXPECT_TRUE(IsBlankKabeltype(*a->Kabeltype));
  EXPECT_TRUE(a->Bijzonderheden.empty());
  // Same address and still blank: the step neither swapped the record nor filled it in.
  EXPECT_EQ(a->Beveiligingtype.get(), zekering);
  EXPECT_TRUE(IsBlankSmeltveiligheidType(*zekering));
  EXPECT_TRUE(IsBlankSmeltveiligheidType(*h1) && IsBlankSmeltveiligheidType(*h4));
  EXPECT_TRUE(kabel.Bijzonderheden.empty() && link.Bijzonderheden.empty());
  EXPECT_EQ(gm.Nr, 7);
  EXPECT_TRUE(IsBlankGMType(gm));
  // A missing entry gives null; the lookup does not fall back on the built-in types.
  EXPECT_EQ(FindGMType("Koken"), nullptr);
  EXPECT_EQ(FindOVType("onbkend"), nullptr);
}

// Two entries differ only in case, so KOKEN matches both and the first in the list wins. A
// trailing space is not trimmed, so "Koken " finds nothing.
TEST_F(FilledLists, GMAndLampTypeLookupsIgnoreCaseButMatchWholeNames) {
  TGMType* koken = Add(lijsten.GMTypeLijst, "Koken");
  Add(lijsten.GMTypeLijst, "koken");
  TOVType* lamp = Add(lijsten.OVTypeLijst, "Lamp");
  EXPECT_EQ(FindGMType("KOKEN"), koken);
  EXPECT_EQ(FindGMType("Koken "), nullptr);
  EXPECT_EQ(FindOVType("lamp"), lamp);
  EXPECT_EQ(FindOVType("Lamp 2"), nullptr);
}

// Two library types share the name Kabel, so the node's voltage must choose: at 10 the type with R
// 0.2 wins over the one at 0.4 with R 1.5.
TEST_F(FilledLists, ConnectionCableAliasOverwritesTheRecordAndNotesTheOldName) {
  TKabeltype* ls = Add(lijsten.KabelTypeLijst, "Kabel", 0.4);
  ls->R = 1.5;
  ls->G1 = 0.5;
  TKabeltype* mv = Add(lijsten.KabelTypeLijst, "Kabel", 10);
  mv->R = 0.2;
  AddAlias(lijsten.AliasKabeltypeLijst, "oud", "Kabel");
  TKnooppunt knoop;
  knoop.Unom = 10;
  auto a = NieuweAansluiting(&knoop, "oud");
  a->Bijzonderheden = {"ID=1"};
  // Kept to show that the step copies values into the existing record, so pointers to it stay
  // valid.
  const TKabeltype* record = a->Kabeltype.get();

  ApplyAansluitingKabelTypeAlias(*a);

  EXPECT_EQ(a->Kabeltype.get(), record);
  EXPECT_EQ(a->Kabeltype->Naam, "Kabel");
  EXPECT_EQ(a->Kabeltype->R, 0.2);  // the library type closest to the node's voltage
  EXPECT_EQ(a->Bijzonderheden, (TStringList{"ID=1", "//Originele kabeltypenaam=oud"}));

  // The library knows the name itself: nothing changes.
  ApplyAansluitingKabelTypeAlias(*a);
  EXPECT_EQ(a->Bijzonderheden.size(), 2u);

  // OUD finds the alias oud regardless of case, while the note keeps the spelling as read. With no
  // node there is no voltage to compare, so list order decides and the 0.4 type, added first,
  // supplies R 1.5.
  auto zonderKnoop = NieuweAansluiting(nullptr, "OUD");
  ApplyAansluitingKabelTypeAlias(*zonderKnoop);
  EXPECT_EQ(zonderKnoop->Kabeltype->R, 1.5);  // the first hit without voltage
  EXPECT_EQ(zonderKnoop->Bijzonderheden, TStringList{"//Originele kabeltypenaam=OUD"});

  auto blank = NieuweAansluiting(&knoop, "   ");
  // This alias would match exactly, so the unchanged name shows that blank names are skipped and
  // not just unknown.
  AddAlias(lijsten.AliasKabeltypeLijst, "   ", "Kabel");
  ApplyAansluitingKabelTypeAlias(*blank);
  EXPECT_EQ(blank->Kabeltype->Naam, "   ");
  EXPECT_TRUE(blank->Bijzonderheden.empty());
}

TEST_F(FilledLists, ConnectionCableCompletionWithAndWithoutANode) {
  // The 10 type comes first here, the reverse of the alias test. A connection without a node
  // therefore gets 0.2, and the node at 0.4 has to pass over that first hit to reach 1.5.
  Add(lijsten.KabelTypeLijst, "Kabel", 10)->R = 0.2;
  Add(lijsten.KabelTypeLijst, "Kabel", 0.4)->R = 1.5;
  AddAlias(lijsten.AliasKabeltypeLijst, "oud", "Kabel");
  TKnooppunt ls;
  ls.Unom = 0.4;

  auto metKnoop = NieuweAansluiting(&ls, "kabel");
  CompleteAansluitingKabeltype(*metKnoop);
  EXPECT_EQ(metKnoop->Kabeltype->R, 1.5);
  EXPECT_EQ(metKnoop->Kabeltype->Naam, "Kabel");

  auto zonderKnoop = NieuweAansluiting(nullptr, "kabel");
  CompleteAansluitingKabeltype(*zonderKnoop);
  EXPECT_EQ(zonderKnoop->Kabeltype->R, 0.2);

  // No alias, no note; a record with values of its own stays.
  auto alias = NieuweAansluiting(&ls, "oud");
  // Completion does not resolve aliases, so an old name has to go through the alias step first.
  CompleteAansluitingKabeltype(*alias);
  EXPECT_EQ(alias->Kabeltype->R, 0);
  auto eigen = NieuweAansluiting(&ls, "Kabel");
  // One price is enough to make the record count as filled, so R stays 0 although the name
  // matches.
  eigen->Kabeltype->Prijs = 3;
  CompleteAansluitingKabeltype(*eigen);
  EXPECT_EQ(eigen->Kabeltype->R, 0);
  EXPECT_TRUE(metKnoop->Bijzonderheden.empty() && alias->Bijzonderheden.empty());
}

TEST_F(FilledLists, ProtectionSlotsTakeTheirSideAndSkipTheOtherClass) {
  Add(lijsten.SmeltveiligheidTypeLijst, "F", 0.4)->Inom = 63;
  Add(lijsten.SmeltveiligheidTypeLijst, "F", 10)->Inom = 40;
  AddAlias(lijsten.AliasSmeltveiligheidtypeLijst, "oud", "F");
  // A decoy: a current-protection type that bears the alias name. An Inom of 999 in a slot would
  // mean that a fuse step had looked in the wrong list.
  Add(lijsten.StroomTypeLijst, "oud")->Inom = 999;
  TKnooppunt ls, mv;
  ls.Unom = 0.4;
  mv.Unom = 10;

  for (bool isLink : {false, true}) {
    TKabel kabel;
    TLink link;
    // The casts give both branches one common type, which the conditional needs to yield a
    // reference to the object itself.
    TTak& tak = isLink ? static_cast<TTak&>(link) : static_cast<TTak&>(kabel);
    TDorvHGeleiders& h = isLink ? static_cast<TDorvHGeleiders&>(link) : static_cast<TDorvHGeleiders&>(kabel);
    tak.FirstKnoop = &ls;
    tak.SecKnoop = &mv;
    TSmeltveiligheidType* first1 = Slot<TSmeltveiligheidType>(h.First_h_Beveiligingtype[1], "oud");
    TStroomType* first2 = Slot<TStroomType>(h.First_h_Beveiligingtype[2], "oud");
    // Lowercase f already names the library type F, so the alias step must pass it by and leave it
    // blank for the completion step below.
    TSmeltveiligheidType* first4 = Slot<TSmeltveiligheidType>(h.First_h_Beveiligingtype[4], "f");
    TSmeltveiligheidType* sec3 = Slot<TSmeltveiligheidType>(h.Sec_h_Beveiligingtype[3], "oud");
    TSmeltveiligheidType* sec4 = Slot<TSmeltveiligheidType>(h.Sec_h_Beveiligingtype[4], "f");

    if (isLink) {
      ApplyLinkSmeltveiligheidTypeAliases(link);
    } else {
      ApplyKabelSmeltveiligheidTypeAliases(kabel);
    }
    // The alias leads to F, which has Inom 63 at 0.4 and 40 at 10; each side looks with the
    // voltage of its own node.
    EXPECT_EQ(first1->Inom, 63) << isLink;  // first side: FirstKnoop
    EXPECT_EQ(first1->Naam, "F") << isLink;
    EXPECT_EQ(sec3->Inom, 40) << isLink;  // second side: SecKnoop
    EXPECT_EQ(first2->Inom, 0) << isLink;  // a current-protection type is no fuse
    EXPECT_EQ(first4->Inom, 0) << isLink;  // known name: no alias
    EXPECT_TRUE(h.First_h_Beveiligingtype[3] == nullptr) << isLink;
    // Unlike the cable alias of a connection, a fuse alias leaves no note of the old name.
    EXPECT_TRUE(tak.Bijzonderheden.empty()) << isLink;

    if (isLink) {
      CompleteLinkSmeltveiligheidTypes(link);
    } else {
      CompleteKabelSmeltveiligheidTypes(kabel);
    }
    EXPECT_EQ(first4->Inom, 63) << isLink;
    EXPECT_EQ(sec4->Inom, 40) << isLink;
    EXPECT_EQ(first2->Inom, 0) << isLink;
    EXPECT_EQ(h.First_h_Beveiligingtype[1].get(), first1) << isLink;
  }
}

// Both lists hold a type P, so the class of the record in the slot picks the list: a fuse gets 63,
// a current-protection type 200. The step for the other class runs first and must leave Inom at 0.
TEST_F(FilledLists, ConnectionProtectionByClass) {
  Add(lijsten.SmeltveiligheidTypeLijst, "P", 0.4)->Inom = 63;
  Add(lijsten.StroomTypeLijst, "P")->Inom = 200;
  TKnooppunt ls;
  ls.Unom = 0.4;

  auto metZekering = NieuweAansluiting(&ls, "");
  TSmeltveiligheidType* zekering = Slot<TSmeltveiligheidType>(metZekering->Beveiligingtype, "p");
  CompleteAansluitingStroomType(*metZekering);
  EXPECT_EQ(zekering->Inom, 0);
  CompleteAansluitingSmeltveiligheidType(*metZekering);
  EXPECT_EQ(zekering->Inom, 63);

  auto metStroom = NieuweAansluiting(&ls, "");
  TStroomType* stroom = Slot<TStroomType>(metStroom->Beveiligingtype, "p");
  CompleteAansluitingSmeltveiligheidType(*metStroom);
  ApplyAansluitingSmeltveiligheidTypeAlias(*metStroom);
  EXPECT_EQ(stroom->Inom, 0);
  CompleteAansluitingStroomType(*metStroom);
  EXPECT_EQ(stroom->Inom, 200);
  EXPECT_EQ(metStroom->Beveiligingtype.get(), stroom);

  // By name only: the node's voltage plays no part.
  ls.Unom = 10;
  auto anders = NieuweAansluiting(&ls, "");
  TStroomType* stroom2 = Slot<TStroomType>(anders->Beveiligingtype, "P");
  CompleteAansluitingStroomType(*anders);
  EXPECT_EQ(stroom2->Inom, 200);

  auto zonder = NieuweAansluiting(&ls, "");  // an empty slot is skipped by every step
  CompleteAansluitingStroomType(*zonder);
  CompleteAansluitingSmeltveiligheidType(*zonder);
  ApplyAansluitingSmeltveiligheidTypeAlias(*zonder);
  EXPECT_EQ(zonder->Beveiligingtype, nullptr);
}

// Name and values come from the library, but Nr stays 3 and does not become 42: the number belongs
// to the record being completed.
TEST_F(FilledLists, CompletedGMTypeKeepsItsOwnNumber) {
  TGMType* lib = Add(lijsten.GMTypeLijst, "Koken");
  lib->Nr = 42;
  lib->Correlatie = 0.3;
  lib->Distribution[1].Gemiddelde = 0.5;
  lib->DefaultCosPhi = 0.95;

  TGMType gm;
  gm.Nr = 3;
  gm.Naam = "koken";
  CompleteGMType(gm);
  EXPECT_EQ(gm.Nr, 3);
  EXPECT_EQ(gm.Naam, "Koken");
  EXPECT_EQ(gm.Distribution[1].Gemiddelde, 0.5);
  EXPECT_EQ(gm.DefaultCosPhi, 0.95);

  TGMType eigen;  // values of its own: not blank
  eigen.Naam = "Koken";
  eigen.Distribution[2].StandaardDeviatie = 0.1;
  CompleteGMType(eigen);
  EXPECT_EQ(eigen.Distribution[1].Gemiddelde, 0);

  // The library holds a type with this same blank name, so a Correlatie of 0 shows that blank
  // names are not completed.
  Add(lijsten.GMTypeLijst, "  ")->Correlatie = 1;
  TGMType blank;
  blank.Naam = "  ";
  CompleteGMType(blank);
  EXPECT_EQ(blank.Correlatie, 0);
}
