// The migration matrix of the Dorv keyword family: every readable Dorv
// fixture converted through the shared library to every Dorv target. Each
// conversion must succeed silently, its output must load through the reader
// of the target version without an error and with as many objects of each
// kind as the source, and the network read back must equal the source's but
// for the rows of tests/data/dorv/matrix/differences.txt -- the one list of
// what a Dorv target cannot hold (its writer does not write it) or its reader
// does not give back (the reader does not read or rewrites it).
//
// The networks are compared through their canonical text: each composed as
// a D8.12 file (every field the widest Dorv writer carries, under a fixed
// clock), GM types numbered by their order among the used ones. Objects are
// matched by GUID where the file has one and by position where it has none
// (cable connection groups within their cable, cases, the selections of
// D8.8), as the text holds them in list order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "entry/convert_support.h"
#include "formats/dorv/dorvcanonical.h"
#include "formats/dorv/dorvreadback.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "matrixsupport.h"
#include "model/data.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Canonical;
using testing::ConvertAndReadBack;
using testing::CountObjects;
using testing::FirstDifference;
using testing::FixtureLines;
using testing::FixturePath;
using testing::LoadDifferences;
using testing::Masked;
using testing::ReadClean;
using testing::TDifference;
using testing::TextLines;
using testing::TReadResult;

constexpr std::string_view kDifferences = "dorv/matrix/differences.txt";

struct TMatrixSource {
  const char* Version;  // the number of the fixture's version, as in differences.txt
  const char* Fixture;
  TReaderEntry Reader;
};

struct TMatrixTarget {
  const char* Tag;
  const char* Number;
  const TKwTarget* Writer;
  TReaderEntry Reader;
};

const TMatrixSource kSources[] = {
    {"812", "dorv/full/full_d812.dnf", ReaderOf(D89)},
    {"811", "dorv/full/small_d811.dnf", ReaderOf(D89)},
    {"89", "dorv/full/small_d89.dnf", ReaderOf(D89)},
    {"88", "dorv/full/small_d88.dnf", ReaderOf(D88)},
    {"87", "dorv/full/small_d87.dnf", ReaderOf(D87)},
    {"86", "dorv/full/small_d86.dnf", ReaderOf(D86)},
};

const TMatrixTarget kTargets[] = {
    {"D8.12", "812", &TargetOf(D812), ReaderOf(D89)},
    {"D8.11", "811", &TargetOf(D811), ReaderOf(D89)},
    {"D8.9", "89", &TargetOf(D89), ReaderOf(D89)},
    {"D8.8", "88", &TargetOf(D88), ReaderOf(D88)},
    {"D8.7", "87", &TargetOf(D87), ReaderOf(D87)},
};

// The rows of the table for one source version and one target.
std::vector<TDifference> Listed(const std::string& Source, const std::string& Target) {
  return testing::ListedDifferences(kDifferences, Source, testing::IntOf(Target));
}

// ---- The matrix ----

struct TMatrixPair {
  TMatrixSource Source;
  TMatrixTarget Target;
};

void PrintTo(const TMatrixPair& Pair, std::ostream* Out) { *Out << Pair.Source.Fixture << " to " << Pair.Target.Tag; }

std::string PairName(const ::testing::TestParamInfo<TMatrixPair>& Info) {
  return std::string("D") + Info.param.Source.Version + "_to_D" + Info.param.Target.Number;
}

std::vector<TMatrixPair> Pairs() {
  std::vector<TMatrixPair> Out;
  for (const TMatrixSource& S : kSources)
    for (const TMatrixTarget& T : kTargets) Out.push_back({S, T});
  return Out;
}

class DorvMigrationMatrix : public norvath_test::TScratchDirTest, public ::testing::WithParamInterface<TMatrixPair> {};

TEST_P(DorvMigrationMatrix, ConvertsAndReadsBackTheSameNetworkButForTheTable) {
  const TMatrixSource& Source = GetParam().Source;
  const TMatrixTarget& Target = GetParam().Target;

  TReadResult Original = ReadClean(Source.Reader, FixtureLines(Source.Fixture), "fixture");
  ASSERT_TRUE(Original.Netwerk);
  // No check repairs the fixture, but for the inverter voltage of a battery,
  // which no Dorv file holds.
  for (const auto& [Guid, Note] : testing::CollectNotesWithoutInverterUnom(*Original.Netwerk))
    EXPECT_EQ(Note.find("Aanpassing"), std::string::npos) << Guid << ": " << Note;

  TReadResult Back = ConvertAndReadBack(dir_, Source.Fixture, Target.Tag, Target.Reader);
  ASSERT_TRUE(Back.Netwerk);
  EXPECT_EQ(CountObjects(*Back.Netwerk), CountObjects(*Original.Netwerk));

  const std::vector<TDifference> Rows = Listed(Source.Version, Target.Number);
  const std::string Expected = Masked(Canonical(*Original.Netwerk), Rows);
  const std::string Got = Masked(Canonical(*Back.Netwerk), Rows);
  EXPECT_TRUE(Expected == Got) << FirstDifference(Expected, Got);
}

INSTANTIATE_TEST_SUITE_P(KeywordVersions, DorvMigrationMatrix, ::testing::ValuesIn(Pairs()), PairName);

// Every row names its sources (a fixture version, or "model" for the network
// built in the test below) and Dorv targets only.
TEST(DorvDifferenceTable, EveryRowNamesSourcesAndDorvTargets) {
  const std::vector<TDifference> Rows = LoadDifferences(kDifferences);
  ASSERT_FALSE(Rows.empty());
  for (const TDifference& D : Rows) {
    EXPECT_FALSE(D.Sources.empty()) << D.Section << " " << D.Record << " " << D.Key;
    for (int32_t T : D.Targets) EXPECT_TRUE(T == 87 || T == 88 || T == 89 || T == 811 || T == 812) << T;
  }
}

// A reactance coil built in code with a failure frequency: every target's
// writer writes it in the branch frame, no Dorv reader reads it for a coil --
// the reader-side row of the table at work.
TEST(DorvDifferenceTable, ACoilsFailureFrequencyIsWrittenButNotReadBack) {
  TReadResult Source = ReadClean(ReaderOf(D89), FixtureLines("dorv/full/full_d812.dnf"), "fixture");
  ASSERT_TRUE(Source.Netwerk);
  TTak* Coil = nullptr;
  for (const auto& T : Source.Netwerk->TakLijst)
    if (GetTakSoort(T.get()) == SmoorSpoel) Coil = T.get();
  ASSERT_NE(Coil, nullptr);
  Coil->Faalfrequentie = 0.125;
  for (const TMatrixTarget& Target : kTargets) {
    SCOPED_TRACE(Target.Tag);
    std::string W1;
    ComposeKeywordNetwerk(*Source.Netwerk, false, *Target.Writer, 1, W1);
    EXPECT_NE(W1.find("FailureFrequency:0.125 ", W1.find("[REACTANCECOIL]")), std::string::npos);
    TReadResult Back = ReadClean(Target.Reader, TextLines(W1), "output");
    ASSERT_TRUE(Back.Netwerk);
    const std::string Expected = Canonical(*Source.Netwerk);
    const std::string Got = Canonical(*Back.Netwerk);
    EXPECT_FALSE(Expected == Got);
    // The network is the full fixture's with the coil's value: its rows and the model's.
    std::vector<TDifference> Rows = Listed("812", Target.Number);
    for (const TDifference& D : Listed("model", Target.Number)) Rows.push_back(D);
    const std::string MaskedExpected = Masked(Expected, Rows);
    const std::string MaskedGot = Masked(Got, Rows);
    EXPECT_TRUE(MaskedExpected == MaskedGot) << FirstDifference(MaskedExpected, MaskedGot);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
