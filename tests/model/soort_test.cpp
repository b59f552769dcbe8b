/*
 * Pins the numbers that classify network objects, reached by two routes: from the class of an
 * object and from a reference letter. Each route first gives an object kind, and branches,
 * elements and secondary objects then have their own lookup within the family. A lookup outside
 * its family answers with the Geen value, so callers can ask without checking the object kind
 * first.
 */
#include <gtest/gtest.h>

#include "model/data.h"
#include "model/soort.h"

using namespace norvath;

TEST(KindNumbers, ComeFromTheExactClass) {
  TKabel kabel;
  EXPECT_EQ(GetKetmarObjectSoort(&kabel), Tak);
  EXPECT_EQ(GetTakSoort(&kabel), Kabel);
  EXPECT_EQ(GetElementSoort(&kabel), GeenElementSoort);
  EXPECT_EQ(GetSecundairSoort(&kabel), GeenSecundairSoort);

  TElement bare;  // the base class itself has an object kind but no element kind
  EXPECT_EQ(GetKetmarObjectSoort(&bare), Element);
  EXPECT_EQ(GetElementSoort(&bare), GeenElementSoort);

  TAccu accu;
  EXPECT_EQ(GetElementSoort(&accu), Accu);
  TVerklikker verklikker;
  EXPECT_EQ(GetKetmarObjectSoort(&verklikker), Secundair);
  EXPECT_EQ(GetSecundairSoort(&verklikker), Verklikker);
  TLegenda legenda;
  EXPECT_EQ(GetKetmarObjectSoort(&legenda), Legenda);

  // Null is valid input for these lookups and gives the same Geen value as a class without an
  // object kind.
  EXPECT_EQ(GetKetmarObjectSoort(nullptr), GeenKetmarObjectSoort);
  EXPECT_EQ(GetTakSoort(nullptr), GeenTakSoort);
  TRailSysteem rail;
  TMutueel mutueel;
  TSheet sheet;
  for (const TObject* o : {static_cast<const TObject*>(&rail), static_cast<const TObject*>(&mutueel),
                           static_cast<const TObject*>(&sheet)})
    EXPECT_EQ(GetKetmarObjectSoort(o), GeenKetmarObjectSoort);
}

TEST(KindNumbers, ReferenceLetters) {
  struct Case {
    TChar letter;
    TKetmarObjectSoort object;
    int family;  // kind within the family, 0 when none
  };
  const Case cases[] = {
      {U'N', Knooppunt, 0},  {U'k', Tak, Kabel},          {U'K', Tak, Kabel},      {U'I', Tak, Link},
      {U'D', DwTrafo, 0},    {U'c', Element, SynGen},     {U'u', Element, SynGen}, {U'g', Element, AsynMot},
      {U'm', Element, AsynMot}, {U'&', Element, Accu},    {U'*', Element, PV},     {U'!', Element, Opwekker},
      {U'Q', Element, 0},    {U'q', Element, 0},          {U'%', Secundair, Meetveld},
      {U'>', Secundair, Verklikker}, {U'X', Tekst, 0},    {U'J', Kader, 0},        {U'O', Legenda, 0},
      {U'1', GeenKetmarObjectSoort, 0}, {U' ', GeenKetmarObjectSoort, 0}, {U'\u00E9', GeenKetmarObjectSoort, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LetterToKetmarObjectSoort(c.letter), c.object) << static_cast<uint32_t>(c.letter);
    // Stays 0 for letters outside the three families. An element row with 0, such as U'Q', does
    // call the element lookup and so requires it to report no element kind.
    int family = 0;
    if (c.object == Tak) family = LetterToTakSoort(c.letter);
    if (c.object == Element) family = LetterToElementSoort(c.letter);
    if (c.object == Secundair) family = LetterToSecundairSoort(c.letter);
    EXPECT_EQ(family, c.family) << static_cast<uint32_t>(c.letter);
  }
  // The families are independent of each other.
  EXPECT_EQ(LetterToElementSoort(U'K'), GeenElementSoort);
  // U'B' appears in no row above; an unmatched letter must give the Geen value.
  EXPECT_EQ(LetterToTakSoort(U'B'), GeenTakSoort);
}
