/*
 * Checks how a node's rail type is replaced through the alias list and then filled from the
 * library by name and node voltage. The plain test searches the empty process-wide lists and must
 * change nothing, while the FilledLists tests search the entries they add.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/data.h"
#include "typelib/alias.h"
#include "typelib/comparetype.h"
#include "typelib/filledlists.h"
#include "typelib/zoektype.h"

using namespace norvath;
using namespace norvath::typelibtest;

// The rail-type steps of a node, which only the Ketmar model carries.

TEST(KetmarRailSteps, LeaveTheNodeAsReadInTheEmptyLists) {
  TKnooppunt knoop;
  knoop.Unom = 0.4;
  knoop.Railtype = std::make_unique<TRailType>();
  knoop.Railtype->Naam = "Rail";
  ApplyRailTypeAlias(knoop);
  CompleteRailType(knoop);
  EXPECT_EQ(knoop.Railtype->Naam, "Rail");
  EXPECT_TRUE(IsBlankRailType(*knoop.Railtype));
  EXPECT_TRUE(knoop.Bijzonderheden.empty());
}

TEST_F(FilledLists, RailAliasCopiesTheLibraryTypeWithoutANote) {
  TRailType* r = Add(lijsten.RailTypeLijst, "Rail", 10);
  r->Inom = 630;
  AddAlias(lijsten.AliasRailtypeLijst, "oude rail", "Rail");
  TKnooppunt knoop;
  knoop.Unom = 10;
  knoop.Railtype = std::make_unique<TRailType>();
  knoop.Railtype->Naam = "oude rail";
  ApplyRailTypeAlias(knoop);
  EXPECT_EQ(knoop.Railtype->Naam, "Rail");
  EXPECT_EQ(knoop.Railtype->Inom, 630);
  EXPECT_TRUE(knoop.Bijzonderheden.empty());
}

TEST_F(FilledLists, RailCompletionUsesTheNodesVoltage) {
  // The 50 entry stands first, so taking the first name match would give 8. For a node at 10 the
  // first pass covers 8 to 20, which holds only the second entry.
  Add(lijsten.RailTypeLijst, "R", 50)->Ikthermisch = 8;  // only in the second pass (7.5 .. 50)
  Add(lijsten.RailTypeLijst, "R", 10)->Ikthermisch = 16;
  TKnooppunt mv;
  mv.Unom = 10;
  mv.Railtype = std::make_unique<TRailType>();
  mv.Railtype->Naam = "R";
  CompleteRailType(mv);
  EXPECT_EQ(mv.Railtype->Ikthermisch, 16);
}
