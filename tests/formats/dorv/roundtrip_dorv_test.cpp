// End-to-end round trip of the Dorv keyword readers and writers: a
// hand-written D8.12 network holding every section and object kind the
// readers read is read, written to each Dorv target (W1), read back with that
// version's reader and written again (W2). Nothing may be dropped, no check
// may repair what the writers wrote, and W2 must equal W1 byte for byte --
// but for the inverter voltage of a battery, which no Dorv file holds: every
// read finds 0 and the battery check resets it to the node's, noted, so each
// read adds that line to the battery's note.
//
// The fixture holds the drawings (a text, a frame of picture size 0, a
// legend, each with lines of several rows) and the secondary objects: two
// measure fields (one on the cable, named by the battery B2's current
// control; one on a node), a fuse with an extra line and a note, a circuit
// breaker on the transformer with its three protections, and a load switch
// with thermal values, which the writers put under "IkThermal" and "TThermal"
// and the readers take back where "IkTherm" and "Ttherm" are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "matrixsupport.h"
#include "model/data.h"
#include "model/soort.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::CollectNotes;
using testing::CollectNotesWithoutInverterUnom;
using testing::CountObjects;
using testing::FirstDifference;
using testing::FixtureLines;
using testing::TCounts;
using testing::TextLines;
using testing::TFixedSeam;
using testing::TNotes;
using testing::ReadClean;
using testing::TReadResult;
using testing::WithoutInverterUnomNotes;

constexpr std::string_view FullFixture = "dorv/full/full_d812.dnf";

// The file a save of the target composes: the GM types numbered first.
std::string Compose(TNetwerk& N, const TKwTarget& Target) {
  RenumberGMTypes(N);
  std::string Out;
  ComposeKeywordNetwerk(N, false, Target, 1, Out);
  return Out;
}

// One row per fixture and target. W2AgainstW3 names why a row compares the
// second output with the third rather than the first with the second.
struct TRoundTrip {
  std::string_view Fixture;
  const TKwTarget* Target;
  TReaderEntry Reader;
  const char* W2AgainstW3 = nullptr;
};

// A source whose GM types are not all used: the first write numbers them by
// list position, used or not (A 1, C 3), the reader of W1 holds only the used
// ones and the second write numbers C 2.
constexpr const char* kGMGap = "the first write closes the gap the unused GM type B leaves in the numbers";

// The case content lines of the fixture have no "=": D8.7 writes them as
// lines of the case, its reader keeps only KEY=value lines, so W1 holds them
// and W2 does not (the reader-side row of D8.7 [CASE] #Content).
constexpr const char* kD87Contents = "the 8.7 reader drops the case content lines without \"=\" that W1 holds";

const TRoundTrip kRoundTrips[] = {
    {FullFixture, &TargetOf(D87), ReaderOf(D87), kD87Contents},
    {FullFixture, &TargetOf(D88), ReaderOf(D88)},
    {FullFixture, &TargetOf(D89), ReaderOf(D89)},
    {FullFixture, &TargetOf(D811), ReaderOf(D89)},
    {FullFixture, &TargetOf(D812), ReaderOf(D89)},
    {"dorv/full/gm_gap_d812.dnf", &TargetOf(D88), ReaderOf(D88), kGMGap},
    {"dorv/full/gm_gap_d812.dnf", &TargetOf(D812), ReaderOf(D89), kGMGap},
    // The sample network of examples/ that scripts/demo.sh converts.
    {"../../examples/sample-d812.dnf", &TargetOf(D812), ReaderOf(D89)},
    {"../../examples/sample-d812.dnf", &TargetOf(D88), ReaderOf(D88)},
};

class DorvRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    const TTextLines Lines = FixtureLines(FullFixture);
    ASSERT_FALSE(Lines.empty());
    First = ReadClean(ReaderOf(D89), Lines, "fixture");
    ASSERT_TRUE(First.Netwerk);
  }

  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  TReadResult First;
};

TEST_F(DorvRoundTrip, FixtureHoldsEveryReadableKindWithoutRepair) {
  const TCounts C = CountObjects(*First.Netwerk);
  const TCounts Expected = {
      {"sheets", 2},   {"nodes", 4},    {"branches", 5},      {"selections", 1},   {"profiles", 2},
      {"cases", 2},    {"texts", 1},    {"frames", 1},        {"legends", 1},      {"secondaries", 5},
      {"elements at Station", 5},       {"elements at Kast", 5}, {"elements at Huis", 2}, {"elements at Veld", 0},
  };
  for (const auto& [Key, Count] : Expected) EXPECT_EQ(C.at(Key), Count) << Key;
  for (int K : {Link, Kabel, Trafo, SpecialTrafo, SmoorSpoel})
    EXPECT_EQ(C.count("branch kind " + std::to_string(K)), 1u) << "branch " << K;
  for (int K : {1, 2, 4, 5, 6, 8, 10, 12, 13, 14, static_cast<int>(Aansluiting)})
    EXPECT_GE(C.count("element kind " + std::to_string(K)), 1u) << "element " << K;
  for (int K : {Meetveld, LastSchakelaar, SmeltVeiligheid, VermogenSchakelaar})
    EXPECT_EQ(C.count("secondary kind " + std::to_string(K)), 1u) << "secondary " << K;
  EXPECT_EQ(First.Netwerk->GMTypeLijst.size(), 3u);

  // The secondary mend cases hold their values, so that the matrix shows
  // them surviving rather than two networks that both lost them.
  const TLastSchakelaar* Switch = nullptr;
  const TMeetveld* Field = nullptr;
  for (const auto& S : First.Netwerk->SecundairLijst) {
    if (S->Naam == "LS1") Switch = CheckedCast<TLastSchakelaar>(S.get());
    if (S->Naam == "MV1") Field = CheckedCast<TMeetveld>(S.get());
  }
  ASSERT_NE(Switch, nullptr);
  EXPECT_EQ(Switch->LastSchakelaarType->Ikthermisch, 16);
  EXPECT_EQ(Switch->LastSchakelaarType->Tthermisch, 1);
  const TAccu* B2 = nullptr;
  for (const auto& E : First.Netwerk->KnoopLijst.at(1)->ElementLijst)
    if (E->Naam == "B2") B2 = CheckedCast<TAccu>(E.get());
  ASSERT_NE(B2, nullptr);
  EXPECT_NE(Field, nullptr);
  EXPECT_EQ(B2->Inverter.PIregeling.Meetvelden[1], Field);

  // Only the notes of the file and, on the batteries B1 and B2, the reset of
  // the inverter voltage that no Dorv file holds.
  const TNotes ExpectedNotes = {
      {"{0A000000-0000-4000-8000-000000000001}", "eerste regel\r\ntweede regel"},
      {"{0E000000-0000-4000-8000-000000000001}", "eerste regel\r\ntweede regel"},
      {"{0E000000-0000-4000-8000-000000000008}", "Aanpassing van Inverter.Unom: 0 --> 0.4"},
      {"{0E000000-0000-4000-8000-000000000009}", "Aanpassing van Inverter.Unom: 0 --> 0.4"},
      {"{0C000000-0000-4000-8000-000000000001}", "aansluiting\r\nmet twee regels"},
      {"{9B000000-0000-4000-8000-000000000001}", "notitie"},
  };
  for (const auto& [Guid, Note] : CollectNotes(*First.Netwerk)) {
    const auto It = ExpectedNotes.find(Guid);
    EXPECT_EQ(Note, It == ExpectedNotes.end() ? std::string() : It->second) << Guid;
  }
}

// Each row: W1 read back by the target's reader gives every object and W2
// equal to W1 (or W3 equal to W2, for the reason the row names), but for
// the line each read adds to a battery's note.
TEST(DorvRoundTripTable, EveryTargetReadsBackAndWritesTheSameBytes) {
  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  for (const TRoundTrip& T : kRoundTrips) {
    SCOPED_TRACE(std::string(T.Fixture) + " to " + std::string(TagOf(T.Target->Version)));
    TReadResult Source = ReadClean(ReaderOf(D89), FixtureLines(T.Fixture), "fixture");
    ASSERT_TRUE(Source.Netwerk);
    const std::string W1 = Compose(*Source.Netwerk, *T.Target);
    ASSERT_EQ(W1.rfind(std::string(TagOf(T.Target->Version)) + "\r\nNETWORK\r\n", 0), 0u);
    TReadResult Second = ReadClean(T.Reader, TextLines(W1), "first output");
    ASSERT_TRUE(Second.Netwerk);
    EXPECT_EQ(CountObjects(*Second.Netwerk), CountObjects(*Source.Netwerk));
    EXPECT_EQ(CollectNotesWithoutInverterUnom(*Second.Netwerk), CollectNotesWithoutInverterUnom(*Source.Netwerk));
    const std::string W2 = Compose(*Second.Netwerk, *T.Target);
    const std::string V1 = WithoutInverterUnomNotes(W1);
    const std::string V2 = WithoutInverterUnomNotes(W2);
    if (T.W2AgainstW3 == nullptr) {
      EXPECT_TRUE(V1 == V2) << FirstDifference(V1, V2);
      continue;
    }
    EXPECT_FALSE(V1 == V2) << "no longer needed: " << T.W2AgainstW3;
    TReadResult Third = ReadClean(T.Reader, TextLines(W2), "second output");
    ASSERT_TRUE(Third.Netwerk);
    const std::string V3 = WithoutInverterUnomNotes(Compose(*Third.Netwerk, *T.Target));
    EXPECT_TRUE(V2 == V3) << T.W2AgainstW3 << ": " << FirstDifference(V2, V3);
  }
}

// Every section of the fixture is written again by D8.12.
TEST_F(DorvRoundTrip, D812WritesEverySectionOfTheFixture) {
  const std::string W1 = Compose(*First.Netwerk, TargetOf(D812));
  for (std::string_view Line : FixtureLines(FullFixture)) {
    if (Line.size() <= 2 || Line.front() != '[' || Line.back() != ']') continue;
    EXPECT_NE(W1.find(std::string(Line) + "\r\n"), std::string::npos) << Line;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
