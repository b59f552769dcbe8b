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
#include "formats/ketmar/read/readers.h"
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

struct TMatrixSource {
  const char* Version;  // the keyword version of the fixture, as in a test name
  const char* Fixture;
  TKwReaderEntryFn* Reader;
};

struct TMatrixTarget {
  const char* Tag;
  int32_t Number;  // 97 .. 912
  TKwReaderEntryFn* Reader;
};

// Every keyword version whose reader reads each section of its format.
const TMatrixSource MatrixSources[] = {
    {"K97", "ketmar/matrix/matrix_97.knf", loadK97::ReadNetwerk},
    {"K98", "ketmar/matrix/matrix_98.knf", loadK98::ReadNetwerk},
    {"K99", "ketmar/matrix/matrix_99.knf", loadK99::ReadNetwerk},
    {"K910", "ketmar/matrix/matrix_910.knf", loadK910::ReadNetwerk},
    {"K911", "ketmar/matrix/matrix_911.knf", loadK911::ReadNetwerk},
    {"K912", "ketmar/matrix/matrix_912.knf", loadK912::ReadNetwerk},
};

// Keyword versions whose reader does not read every section yet: their rows
// are instantiated disabled (DISABLED_AwaitingReaders). Once the reader reads
// the whole fixture, move the row into MatrixSources.
const TMatrixSource MatrixSourcesAwaitingReaders[] = {
    {"K96", "ketmar/matrix/matrix_96.knf", loadK96::ReadNetwerk},
};

const TMatrixTarget MatrixTargets[] = {
    {"K9.7", 97, loadK97::ReadNetwerk},    {"K9.8", 98, loadK98::ReadNetwerk},    {"K9.9", 99, loadK99::ReadNetwerk},
    {"K9.10", 910, loadK910::ReadNetwerk}, {"K9.11", 911, loadK911::ReadNetwerk}, {"K9.12", 912, loadK912::ReadNetwerk},
};

// ---- The expected differences between the first and the second output ----

// One line of differences.txt: in outputs of these targets converted from
// these source versions, the key of records with this tag in this section is
// left out of the comparison. The key "*" takes the whole record, a key
// ending in '*' every key it begins. A record given as a GUID ({...}) is the
// whole object of that GUID: its "#General " line and the lines up to the
// next one; given as a GUID and a tag ({...}#Tag), it is the record of that
// tag in that object.
struct TDifference {
  std::set<std::string> Sources;  // "97" .. "912"
  std::set<int32_t> Targets;
  std::string Section;
  std::string Record;
  std::string Key;
};

std::set<std::string> SplitCommas(const std::string& Field) {
  std::set<std::string> Out;
  size_t Start = 0;
  while (Start <= Field.size()) {
    const size_t End = std::min(Field.find(',', Start), Field.size());
    if (End > Start) Out.insert(Field.substr(Start, End - Start));
    Start = End + 1;
  }
  return Out;
}

std::vector<TDifference> LoadDifferences() {
  std::vector<TDifference> Out;
  std::ifstream In(FixturePath("ketmar/matrix/differences.txt"));
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    std::vector<std::string> Fields;
    size_t At = 0;
    while (Fields.size() < 5) {
      while (At < Line.size() && Line[At] == ' ') ++At;
      const size_t End = std::min(Line.find(' ', At), Line.size());
      Fields.push_back(Line.substr(At, End - At));
      At = End;
    }
    TDifference D;
    D.Sources = SplitCommas(Fields[0]);
    for (const std::string& T : SplitCommas(Fields[1])) D.Targets.insert(std::stoi(T));
    D.Section = Fields[2];
    D.Record = Fields[3];
    D.Key = Fields[4];
    Out.push_back(D);
  }
  return Out;
}

// The end of the value that starts at From: a quoted value runs to its
// closing quote (a doubled quote stays inside), any value to the next blank.
size_t ValueEnd(const std::string& Line, size_t From) {
  size_t I = From;
  if (I < Line.size() && Line[I] == '\'') {
    for (++I; I < Line.size(); ++I) {
      if (Line[I] != '\'') continue;
      if (I + 1 < Line.size() && Line[I + 1] == '\'') {
        ++I;
        continue;
      }
      ++I;
      break;
    }
  }
  while (I < Line.size() && Line[I] != ' ') ++I;
  return I;
}

bool KeyMatches(std::string_view Listed, std::string_view Key) {
  if (!Listed.empty() && Listed.back() == '*')
    return Key.substr(0, Listed.size() - 1) == Listed.substr(0, Listed.size() - 1);
  return Key == Listed;
}

// Line with the values of the listed key cut out (each with the blank after it).
std::string WithoutKey(std::string Line, std::string_view Listed) {
  for (size_t At = Line.find(' '); At != std::string::npos && At + 1 < Line.size();) {
    const size_t Colon = Line.find(':', At + 1);
    if (Colon == std::string::npos) break;
    const size_t End = ValueEnd(Line, Colon + 1);
    if (KeyMatches(Listed, std::string_view(Line).substr(At + 1, Colon - At - 1))) {
      Line.erase(At + 1, std::min(End + 1, Line.size()) - (At + 1));
    } else {
      At = End;
    }
  }
  return Line;
}

// Text with the listed values of one pair taken out: records and objects
// dropped, keys cut from their records, and sections left empty dropped.
std::string Masked(const std::string& Text, const std::vector<TDifference>& Differences) {
  std::vector<std::string> Lines;
  std::string Section;
  std::string Object;  // the GUID of the object whose records these are
  bool InDroppedObject = false;
  for (std::string_view View : TextLines(Text)) {
    std::string Line(View);
    if (!Line.empty() && Line[0] == '[') Section = Line;
    if (Line == "[]" || Line.rfind("#General", 0) == 0) {
      InDroppedObject = false;
      const size_t At = Line.find(" GUID:'{");
      Object = At == std::string::npos ? std::string() : Line.substr(At + 7, 38);
    }
    bool Drop = false;
    for (const TDifference& D : Differences) {
      if (D.Section != Section) continue;
      std::string_view Record = D.Record;
      if (Record[0] == '{') {
        if (Record.substr(0, 38) != Object) continue;
        Record.remove_prefix(38);
        if (Record.empty()) {
          InDroppedObject = true;
          continue;
        }
      }
      if (Line.compare(0, Record.size(), Record) != 0) continue;
      if (Line.size() > Record.size() && Line[Record.size()] != ' ') continue;
      if (D.Key == "*")
        Drop = true;
      else
        Line = WithoutKey(Line, D.Key);
    }
    if (!Drop && !InDroppedObject) Lines.push_back(Line);
  }
  std::string Out;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (I + 1 < Lines.size() && Lines[I][0] == '[' && Lines[I] != "[]" && Lines[I + 1] == "[]") {
      I += (I + 2 < Lines.size() && Lines[I + 2].empty()) ? 2 : 1;  // a section left empty
      continue;
    }
    Out += Lines[I] + "\n";
  }
  return Out;
}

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

  std::vector<TDifference> Listed;
  std::string SourceNumber = Source.Version + 1;
  for (const TDifference& D : LoadDifferences())
    if (D.Sources.count(SourceNumber) != 0 && D.Targets.count(Target.Number) != 0) Listed.push_back(D);
  const std::string M1 = Masked(W1, Listed);
  const std::string M2 = Masked(W2, Listed);
  EXPECT_TRUE(M1 == M2) << FirstDifference(M1, M2);
}

INSTANTIATE_TEST_SUITE_P(KeywordVersions, KwMigrationMatrix,
                         ::testing::ValuesIn(Pairs(MatrixSources, std::size(MatrixSources))), PairName);
INSTANTIATE_TEST_SUITE_P(DISABLED_AwaitingReaders, KwMigrationMatrix,
                         ::testing::ValuesIn(Pairs(MatrixSourcesAwaitingReaders,
                                                   std::size(MatrixSourcesAwaitingReaders))),
                         PairName);

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
