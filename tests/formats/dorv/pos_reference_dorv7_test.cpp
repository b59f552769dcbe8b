// The reference files of the Dorv positional versions 7.8 to 7.15
// (tests/data/dorv/pos/d7NN_net.dnf), without homes and loads along cables:
// the header sections, growths, a profile, sheets, nodes, the five branch
// kinds, one element of every kind the version holds, a text, a frame, a
// legend, the secondary kinds of the version and selections, every object
// drawn. Each converts through the shared library to D8.12 silently, and the
// output read back gives the same network (canonical text, GUIDs numbered by
// first appearance, creation times masked).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/convert_support.h"
#include "formats/dorv/dorvcanonical.h"
#include "formats/dorv/read/readers.h"
#include "model/data.h"
#include "model/soort.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::CanonicalMasked;
using testing::CountObjects;
using testing::FirstDifference;
using testing::FixtureLines;
using testing::FixturePath;
using testing::ReadWith;
using testing::TCounts;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

struct TReference {
  const char* Fixture;
  TKwReaderEntryFn* Reader;
  bool LoadSwitch;        // load switches came with 7.10
  bool SpecialGenerator;  // a load of its own, up to 7.13
};

const TReference kReferences[] = {
    {"dorv/pos/d78_net.dnf", loadD78::ReadNetwerk, false, true},
    {"dorv/pos/d79_net.dnf", loadD79::ReadNetwerk, false, true},
    {"dorv/pos/d710_net.dnf", loadD710::ReadNetwerk, true, true},
    {"dorv/pos/d711_net.dnf", loadD711::ReadNetwerk, true, true},
    {"dorv/pos/d712_net.dnf", loadD712::ReadNetwerk, true, true},
    {"dorv/pos/d713_net.dnf", loadD713::ReadNetwerk, true, true},
    {"dorv/pos/d714_net.dnf", loadD714::ReadNetwerk, true, false},
    {"dorv/pos/d715_net.dnf", loadD715::ReadNetwerk, true, false},
};

class DorvPositional7Reference : public norvath_test::TScratchDirTest {};

TEST_F(DorvPositional7Reference, ConvertsToD812AndReadsBackTheSame) {
  for (const TReference& Ref : kReferences) {
    SCOPED_TRACE(Ref.Fixture);
    TReadResult Original = ReadWith(Ref.Reader, FixtureLines(Ref.Fixture));
    ASSERT_EQ(Original.Errors, TStrings{});
    const TNetwerk& N = *Original.Netwerk;
    const TCounts C = CountObjects(N);
    const auto Of = [&C](const std::string& Key) { return C.contains(Key) ? C.at(Key) : 0; };
    for (const auto& [Key, Count] :
         TCounts{{"sheets", 2}, {"nodes", 6}, {"branches", 5}, {"secondaries", Ref.LoadSwitch ? 4 : 3},
                 {"texts", 1}, {"frames", 1}, {"legends", 1}, {"selections", 2}})
      EXPECT_EQ(C.at(Key), Count) << Key;
    for (int K : {Link, Kabel, Trafo, SpecialTrafo, SmoorSpoel})
      EXPECT_EQ(Of("branch kind " + std::to_string(K)), 1) << "branch " << K;
    // The special generator is a load beside the load.
    for (int K : {Netvoeding, SynGen, AsynGen, AsynMot, Belasting, Condensator, Nultrafo, Accu, PV})
      EXPECT_EQ(Of("element kind " + std::to_string(K)), K == Belasting && Ref.SpecialGenerator ? 2 : 1)
          << "element " << K;
    for (int K : {Meetveld, LastSchakelaar, SmeltVeiligheid, VermogenSchakelaar})
      EXPECT_EQ(Of("secondary kind " + std::to_string(K)), K == LastSchakelaar && !Ref.LoadSwitch ? 0 : 1)
          << "secondary " << K;
    // Every object drawn: no presentation is left deleted.
    for (const auto& K : N.KnoopLijst) {
      EXPECT_FALSE(K->Presentaties.at(0)->Deleted) << K->Naam;
      for (const auto& E : K->ElementLijst) EXPECT_FALSE(E->Presentaties.at(0)->Deleted) << E->Naam;
    }
    for (const auto& T : N.TakLijst) EXPECT_FALSE(T->Presentaties.at(0)->Deleted) << T->Naam;
    for (const auto& S : N.SecundairLijst) EXPECT_FALSE(S->Presentaties.at(0)->Deleted) << S->Naam;
    EXPECT_FALSE(N.TekstLijst.at(0)->Presentaties.at(0)->Deleted);
    EXPECT_FALSE(N.KaderLijst.at(0)->Presentaties.at(0)->Deleted);
    EXPECT_FALSE(N.LegendaLijst.at(0)->Presentaties.at(0)->Deleted);

    const norvath_test::TRun Run = norvath_test::Convert(FixturePath(Ref.Fixture), dir_.string(), "out.dnf", "D8.12");
    ASSERT_EQ(Run.Result, 0) << Run.Output;
    EXPECT_EQ(Run.Output, "");
    const std::string W1 = norvath_test::ReadFile(dir_ / "out.dnf");
    ASSERT_EQ(W1.rfind("D8.12\r\nNETWORK\r\n", 0), 0u);

    TReadResult Back = ReadWith(loadD8X::ReadNetwerk, TextLines(W1));
    ASSERT_EQ(Back.Errors, TStrings{});
    // The growths of the 7.x files have no place in a D8.12 file; every
    // other list comes back whole.
    TCounts Expected = C;
    Expected["growths"] = 0;
    EXPECT_EQ(CountObjects(*Back.Netwerk), Expected);
    const std::string Want = CanonicalMasked(*Original.Netwerk);
    const std::string Got = CanonicalMasked(*Back.Netwerk);
    EXPECT_TRUE(Want == Got) << FirstDifference(Want, Got);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
