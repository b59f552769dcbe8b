// The Dorv keyword selections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/loadutils.h"
#include "entry/versions.h"
#include "formats/common/kwsections.h"
#include "formats/dorv/read/kwheaders.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using TStrings = std::vector<std::string>;
using TEntry = TReaderEntry;
using testing::kG1;
using testing::kG2;
using testing::Guid;

// The GUID of a built-in load behaviour, which every read registers.
constexpr const char* kBuiltinGedrag = "{0993B8C8-033F-4345-AF80-FDB160F0427D}";

TStrings SelectionNames(const TNetwerk& N) {
  TStrings names;
  for (const auto& s : N.SelectieLijst) names.push_back(s->Naam);
  return names;
}

// Nameless selections count from 1 in each section, and a Dorv selection is
// never dropped: an empty one whose name is taken is kept.
TEST(DorvKwReadSelection, NamelessCountPerSectionAndNoneDropped) {
  auto r = ReadWith(ReaderOf(D89), FixtureLines("dorv/kw/d812_selection.dnf"));
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  EXPECT_EQ(SelectionNames(*r.Netwerk),
            (TStrings{"Selectie 1", "Selectie 2", "Eigen", "Selectie 3", "Selectie 1"}));
  for (const auto& s : r.Netwerk->SelectieLijst) EXPECT_TRUE(s->KetmarObjecten.empty());
  // 8.12 reads the selection's own GUID: the nameless ones have none.
  EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);

  auto r88 = ReadWith(ReaderOf(D88), testing::WithFirstLine(FixtureLines("dorv/kw/d812_selection.dnf"), "D8.8"));
  EXPECT_EQ(SelectionNames(*r88.Netwerk), SelectionNames(*r.Netwerk));
  EXPECT_TRUE(r88.Netwerk->Eigenschappen->GUIDInNetworkFile);
}

// An object of the GUID dictionary that is no network object ends the read
// with the invalid-cast error.
TEST(DorvKwReadSelection, ObjectThatIsNoNetworkObjectRaises) {
  for (const TEntry entry : {ReaderOf(D88), ReaderOf(D89)}) {
    const std::string text = std::string(entry == ReaderOf(D88) ? "D8.8" : "D8.12") +
                             "\r\nNETWORK\r\n[SELECTION]\r\n#General Name:S\r\n#Object GUID:" + kBuiltinGedrag +
                             "\r\n";
    EXPECT_THROW(ReadWith(entry, TextLines(text)), EInvalidCast);
  }
}

// The section on the core, with a dictionary the test fills: a sheet under
// the empty GUID (what a presentation without "Sheet" registers) is never
// looked up, a sheet under its own GUID raises, an unregistered GUID is
// skipped and the same object twice is held twice.
class DorvKwSelectionSection : public ::testing::Test {
 protected:
  testing::TNetwerkPtr Net = testing::NewNetwerk();
  TTextLines Lines;
  TStringList Errors;
  uint8_t Failed = 0;

  void Run(std::string_view Text, void (*Register)(TKwReader&, TNetwerk&)) {
    Lines = TextLines(Text);
    TKwReader R(Lines, *Net, Errors, Failed, 0, KeywordReadOf(D89));
    Register(R, *Net);
    ReadSelectionSection(R);
  }
};

TEST_F(DorvKwSelectionSection, EmptyGuidIsNeverALookUp) {
  Run("#General Name:S\r\n#Object\r\n#Object GUID:\r\n#Object GUID:no-guid\r\n[]\r\n",
      [](TKwReader& R, TNetwerk& N) { SheetByGuid(R.Guids, N, EmptyGUID); });
  ASSERT_EQ(Net->SelectieLijst.size(), 1u);
  EXPECT_TRUE(Net->SelectieLijst[0]->KetmarObjecten.empty());
  EXPECT_EQ(Failed, 0);
}

TEST_F(DorvKwSelectionSection, SheetGuidRaises) {
  EXPECT_THROW(Run(std::string("#General Name:S\r\n#Object GUID:") + kG1 + "\r\n",
                   [](TKwReader& R, TNetwerk& N) { SheetByGuid(R.Guids, N, Guid(kG1)); }),
               EInvalidCast);
}

TEST_F(DorvKwSelectionSection, UnregisteredSkippedAndRepeatsKept) {
  Run(std::string("#General Name:S\r\n#Object GUID:") + kG1 + "\r\n#Object GUID:" + kG2 + "\r\n#Object GUID:" + kG1 +
          "\r\n",
      [](TKwReader& R, TNetwerk& N) {
        TOwned<TKnooppunt> k = CreateKnooppunt(&N);
        k->GUID = Guid(kG1);
        EnterGuidObject(R.Guids, k->GUID, k.get());
        N.KnoopLijst.push_back(std::move(k));
      });
  ASSERT_EQ(Net->SelectieLijst.size(), 1u);
  const auto& objects = Net->SelectieLijst[0]->KetmarObjecten;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], Net->KnoopLijst[0].get());
  EXPECT_EQ(objects[1], Net->KnoopLijst[0].get());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
