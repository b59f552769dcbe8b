// The migration matrix of the Ketmar keyword family: one full network file
// per keyword version, converted through the shared library to every Ketmar
// target. Each conversion must succeed silently, its output must load through
// the reader of the target version without an error and with as many objects
// of each kind as the source, and converting the output again to the same
// target must give the same bytes, except for the values listed in
// tests/data/ketmar/matrix/differences.txt, which the target cannot carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "entry/convert_support.h"
#include "matrixsupport.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "platform/text.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::CountObjects;
using testing::FirstDifference;
using testing::FixturePath;
using testing::ReadWith;
using testing::TCounts;
using testing::TextLines;
using testing::TDifference;
using testing::Masked;

struct TMatrixSource {
  const char* Version;  // the keyword version of the fixture, as in a test name
  const char* Fixture;
  TReaderEntry Reader;
};

struct TMatrixTarget {
  const char* Tag;
  int32_t Number;  // 97 .. 912
  TReaderEntry Reader;
};

// Every keyword version whose reader reads each section of its format.
const TMatrixSource MatrixSources[] = {
    {"K96", "ketmar/matrix/matrix_96.knf", ReaderOf(K96)},
    {"K97", "ketmar/matrix/matrix_97.knf", ReaderOf(K97)},
    {"K98", "ketmar/matrix/matrix_98.knf", ReaderOf(K98)},
    {"K99", "ketmar/matrix/matrix_99.knf", ReaderOf(K99)},
    {"K910", "ketmar/matrix/matrix_910.knf", ReaderOf(K910)},
    {"K911", "ketmar/matrix/matrix_911.knf", ReaderOf(K911)},
    {"K912", "ketmar/matrix/matrix_912.knf", ReaderOf(K912)},
};

const TMatrixTarget MatrixTargets[] = {
    {"K9.7", 97, ReaderOf(K97)},    {"K9.8", 98, ReaderOf(K98)},    {"K9.9", 99, ReaderOf(K99)},
    {"K9.10", 910, ReaderOf(K910)}, {"K9.11", 911, ReaderOf(K911)}, {"K9.12", 912, ReaderOf(K912)},
};

// ---- The matrix ----

struct TMatrixPair {
  TMatrixSource Source;
  TMatrixTarget Target;
};

void PrintTo(const TMatrixPair& Pair, std::ostream* Out) { *Out << Pair.Source.Fixture << " to " << Pair.Target.Tag; }

std::string PairName(const ::testing::TestParamInfo<TMatrixPair>& Info) {
  std::string Tag = Info.param.Target.Tag;
  Tag.erase(Tag.find('.'), 1);
  return std::string(Info.param.Source.Version) + "_to_" + Tag;
}

std::vector<TMatrixPair> Pairs(const TMatrixSource* Sources, size_t Count) {
  std::vector<TMatrixPair> Out;
  for (size_t I = 0; I < Count; ++I)
    for (const TMatrixTarget& T : MatrixTargets) Out.push_back({Sources[I], T});
  return Out;
}

class KwMigrationMatrix : public norvath_test::TScratchDirTest, public ::testing::WithParamInterface<TMatrixPair> {};

// The object counts a target gives back: generic generators come back as
// loads from targets before 9.10, which have no generic generator.
TCounts CountsInTarget(TCounts C, int32_t Target) {
  if (Target < 910) {
    const std::string Generic = "element kind " + std::to_string(static_cast<int>(Opwekker));
    const auto It = C.find(Generic);
    if (It != C.end()) {
      C["element kind " + std::to_string(static_cast<int>(Belasting))] += It->second;
      C.erase(It);
    }
  }
  return C;
}

TEST_P(KwMigrationMatrix, ConvertsReadsBackAndConvertsAgainToTheSameBytes) {
  const TMatrixSource& Source = GetParam().Source;
  const TMatrixTarget& Target = GetParam().Target;
  const std::string Input = FixturePath(Source.Fixture);

  const testing::TReadResult Original = ReadWith(Source.Reader, testing::FixtureLines(Source.Fixture));
  ASSERT_EQ(Original.Failed, 0) << (Original.Errors.empty() ? "" : Original.Errors.front());
  ASSERT_TRUE(Original.Errors.empty()) << Original.Errors.front();
  // The fixture needs no repair: no check wrote into a note.
  for (const auto& [Guid, Note] : testing::CollectNotes(*Original.Netwerk))
    EXPECT_EQ(Note.find("Aanpassing"), std::string::npos) << Guid << ": " << Note;

  const norvath_test::TRun First = norvath_test::Convert(Input, dir_.string(), "first.knf", Target.Tag);
  ASSERT_EQ(First.Result, 0) << First.Output;
  EXPECT_EQ(First.Output, "");
  const std::string W1 = norvath_test::ReadFile(dir_ / "first.knf");
  ASSERT_EQ(W1.rfind(std::string(Target.Tag) + "\r\nNETWORK\r\n", 0), 0u);

  const testing::TReadResult Back = ReadWith(Target.Reader, TextLines(W1));
  ASSERT_EQ(Back.Failed, 0) << (Back.Errors.empty() ? "" : Back.Errors.front());
  EXPECT_TRUE(Back.Errors.empty()) << Back.Errors.front();
  EXPECT_EQ(CountObjects(*Back.Netwerk), CountsInTarget(CountObjects(*Original.Netwerk), Target.Number));

  const norvath_test::TRun Second =
      norvath_test::Convert((dir_ / "first.knf").string(), dir_.string(), "second.knf", Target.Tag);
  ASSERT_EQ(Second.Result, 0) << Second.Output;
  EXPECT_EQ(Second.Output, "");
  const std::string W2 = norvath_test::ReadFile(dir_ / "second.knf");

  const std::vector<TDifference> Listed =
      testing::ListedDifferences("ketmar/matrix/differences.txt", Source.Version + 1, Target.Number);
  const std::string M1 = Masked(W1, Listed);
  const std::string M2 = Masked(W2, Listed);
  EXPECT_TRUE(M1 == M2) << FirstDifference(M1, M2);
}

INSTANTIATE_TEST_SUITE_P(KeywordVersions, KwMigrationMatrix,
                         ::testing::ValuesIn(Pairs(MatrixSources, std::size(MatrixSources))), PairName);

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
