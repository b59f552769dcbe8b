// End-to-end round trip of the keyword readers and writers: a hand-written
// network holding every section and object kind is read, written, read back
// and written again. Nothing may be dropped, no check may repair what the
// writers wrote, and the second output must equal the first byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "model/soort.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/guid.h"
#include "platform/seam.h"
#include "testsupport.h"
#include "write/kwwriteolder.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::TextLines;
using testing::FirstDifference;
using testing::TFixedSeam;
using testing::ReadClean;
using testing::ReadWith;
using testing::TReadResult;
using testing::TCounts;
using testing::kwolder::ReadAndWriteTwice;
using testing::kwolder::TReadWrittenTwice;
using testing::CountObjects;
using testing::CollectNotes;
using testing::TNotes;

constexpr std::string_view FullFixture = "ketmar/full/full_912.knf";

std::string Compose(const TNetwerk& N, const TKwTarget& Target) {
  std::string Out;
  WriteKeywordNetwerk(N, false, Target, Out);
  return Out;
}

std::string FileText(const std::string& Name) {
  std::string Bytes;
  return ReadWholeFile(Name, Bytes) ? Bytes : std::string("<unreadable>");
}

class KwRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    const TTextLines Lines = FixtureLines(FullFixture);
    ASSERT_FALSE(Lines.empty());
    First = ReadClean(ReaderOf(K912), Lines, "fixture");
  }

  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  TReadResult First;
};

TEST_F(KwRoundTrip, FixtureHoldsEveryKindWithoutRepair) {
  ASSERT_TRUE(First.Netwerk);
  const TCounts C = CountObjects(*First.Netwerk);
  const TCounts Expected = {
      {"sheets", 2}, {"nodes", 5}, {"branches", 7}, {"three-winding transformers", 1}, {"secondaries", 6},
      {"texts", 1}, {"frames", 1}, {"legends", 1}, {"selections", 1}, {"variants", 1}, {"scenarios", 1},
      {"mutuals", 1}, {"rail systems", 1}, {"dynamic cases", 1}, {"own characteristics", 1}, {"behaviours", 1},
      {"growths", 1}, {"profiles", 1}, {"cases", 1}, {"elements at N1", 3}, {"elements at N2", 4},
      {"elements at N3", 3}, {"elements at N4", 1}, {"elements at N5", 4},
  };
  for (const auto& [Key, Count] : Expected) EXPECT_EQ(C.at(Key), Count) << Key;
  // Every branch kind, every element kind but the connection, every secondary kind.
  for (int K : {1, 2, 3, 4, 5, 6}) EXPECT_GE(C.count("branch kind " + std::to_string(K)), 1u) << "branch " << K;
  for (int K = 1; K <= 15; ++K) {
    if (K == Aansluiting) continue;
    EXPECT_GE(C.count("element kind " + std::to_string(K)), 1u) << "element " << K;
  }
  for (int K = 1; K <= 5; ++K) EXPECT_GE(C.count("secondary kind " + std::to_string(K)), 1u) << "secondary " << K;

  // Only the notes of the file: no check wrote a repair into any note.
  const TNotes ExpectedNotes = {
      {"{00000001-0000-4000-8000-000000000000}", "first\r\nsecond"},
      {"{00000011-0000-4000-8000-000000000000}", "ab\r\ncd"},
      {"{6A1E0000-0000-4000-8000-0000000000E1}", "two\r\nlines"},
      {"{000000C1-0000-4000-8000-000000000000}", "line1\r\nline2"},
  };
  for (const auto& [Guid, Note] : CollectNotes(*First.Netwerk)) {
    const auto It = ExpectedNotes.find(Guid);
    EXPECT_EQ(Note, It == ExpectedNotes.end() ? std::string() : It->second) << Guid;
  }
}

TEST_F(KwRoundTrip, Target912ReadsBackAndWritesTheSameBytes) {
  ASSERT_TRUE(First.Netwerk);
  const std::string W1 = Compose(*First.Netwerk, TargetOf(K912));
  TReadResult Second = ReadClean(ReaderOf(K912), TextLines(W1), "first output");
  ASSERT_TRUE(Second.Netwerk);
  EXPECT_EQ(CountObjects(*Second.Netwerk), CountObjects(*First.Netwerk));
  EXPECT_EQ(CollectNotes(*Second.Netwerk), CollectNotes(*First.Netwerk));
  // Every section of the fixture is written again.
  for (std::string_view Line : FixtureLines(FullFixture)) {
    if (Line.size() <= 2 || Line.front() != '[' || Line.back() != ']') continue;
    EXPECT_NE(W1.find(std::string(Line) + "\r\n"), std::string::npos) << Line;
  }
  const std::string W2 = Compose(*Second.Netwerk, TargetOf(K912));
  EXPECT_TRUE(W1 == W2) << FirstDifference(W1, W2);
}

// The sample network of examples/ reads without error or repair and gives
// the same output when its own output is read and written again.
TEST(KwSampleNetwork, ReadsCleanAndRoundTrips) {
  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  const TTextLines Lines = FixtureLines("../../examples/sample-k912.knf");
  ASSERT_FALSE(Lines.empty());
  TReadResult First = ReadClean(ReaderOf(K912), Lines, "sample");
  ASSERT_TRUE(First.Netwerk);
  for (const auto& [Guid, Note] : CollectNotes(*First.Netwerk)) EXPECT_EQ(Note, "") << Guid;
  const std::string W1 = Compose(*First.Netwerk, TargetOf(K912));
  TReadResult Second = ReadClean(ReaderOf(K912), TextLines(W1), "sample output");
  ASSERT_TRUE(Second.Netwerk);
  EXPECT_EQ(CountObjects(*Second.Netwerk), CountObjects(*First.Netwerk));
  const std::string W2 = Compose(*Second.Netwerk, TargetOf(K912));
  EXPECT_TRUE(W1 == W2) << FirstDifference(W1, W2);
}

// The K9.9 sample of examples/ is the K9.12 one as far as K9.9 holds it
// (the battery inverter's "k" is a K9.12 key): it reads without error or
// repair, with every object, and composes to the same K9.9 text.
TEST(KwSampleNetwork, TheK99SampleHoldsTheSameNetwork) {
  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  TReadResult Read912 = ReadClean(ReaderOf(K912), FixtureLines("../../examples/sample-k912.knf"), "sample");
  TReadResult Read99 = ReadClean(ReaderOf(K99), FixtureLines("../../examples/sample-k99.knf"), "9.9 sample");
  ASSERT_TRUE(Read912.Netwerk && Read99.Netwerk);
  for (const auto& [Guid, Note] : CollectNotes(*Read99.Netwerk)) EXPECT_EQ(Note, "") << Guid;
  EXPECT_EQ(CountObjects(*Read99.Netwerk), CountObjects(*Read912.Netwerk));
  const std::string Expected = Compose(*Read912.Netwerk, TargetOf(K99));
  const std::string Got = Compose(*Read99.Netwerk, TargetOf(K99));
  EXPECT_TRUE(Expected == Got) << FirstDifference(Expected, Got);
}

TEST_F(KwRoundTrip, Target911ReadsBackWithEveryObject) {
  ASSERT_TRUE(First.Netwerk);
  const std::string Out = Compose(*First.Netwerk, TargetOf(K911));
  ASSERT_EQ(Out.rfind("K9.11\r\nNETWORK\r\n", 0), 0u);
  TReadResult Back = ReadClean(ReaderOf(K911), TextLines(Out), "9.11 output");
  ASSERT_TRUE(Back.Netwerk);
  EXPECT_EQ(CountObjects(*Back.Netwerk), CountObjects(*First.Netwerk));
  EXPECT_EQ(CollectNotes(*Back.Netwerk), CollectNotes(*First.Netwerk));
  // What 9.11 can hold survives its own round trip unchanged.
  const std::string Again = Compose(*Back.Netwerk, TargetOf(K911));
  EXPECT_TRUE(Again == Out) << FirstDifference(Out, Again);
}

TEST_F(KwRoundTrip, Target910Composes) {
  ASSERT_TRUE(First.Netwerk);
  std::string Out;
  ASSERT_NO_THROW(Out = Compose(*First.Netwerk, TargetOf(K910)));
  EXPECT_EQ(Out.rfind("K9.10\r\nNETWORK\r\n", 0), 0u);
  // The 9.10 layout: the winter profile items under [PROFILEINFO], then the
  // profile files; no options, no measurement files, no connections section.
  EXPECT_NE(Out.find("[PROFILEINFO]\r\n#General Winter:w1 w2\r\n[]\r\n\r\n[PROFILEFILES]\r\n"), std::string::npos);
  EXPECT_EQ(Out.find("[NETWORKOPTIONS]"), std::string::npos);
  EXPECT_EQ(Out.find("[MEASUREMENTFILES]"), std::string::npos);
  // Every object section is still there.
  for (std::string_view Header :
       {"[NODE]", "[LINK]", "[LINE]", "[CABLE]", "[TRANSFORMER]", "[SPECIAL TRANSFORMER]", "[REACTANCECOIL]",
        "[THREEWINDINGSTRANSFORMER]", "[MUTUAL]", "[SOURCE]", "[LOAD]", "[PV]", "[CIRCUIT BREAKER]", "[TEXT]",
        "[LEGEND]", "[VARIANT]", "[CASE]"})
    EXPECT_NE(Out.find(std::string(Header) + "\r\n"), std::string::npos) << Header;
}

// Large networks are composed on several threads: the text, and the error
// raised for a value that cannot be written, are those of one thread.
TEST_F(KwRoundTrip, ComposedOnSeveralThreadsAsOnOne) {
  ASSERT_TRUE(First.Netwerk);
  TNetwerk& N = *First.Netwerk;
  for (const TKwTarget* Target : {&TargetOf(K912), &TargetOf(K911), &TargetOf(K910)}) {
    std::string One;
    std::string Many;
    ComposeKeywordNetwerk(N, false, *Target, 1, One);
    ComposeKeywordNetwerk(N, false, *Target, 6, Many);
    EXPECT_TRUE(One == Many) << TagOf(Target->Version) << ": " << FirstDifference(One, Many);
    EXPECT_TRUE(One == Compose(N, *Target)) << TagOf(Target->Version);
    // Every object section in slices, down to empty ones.
    for (size_t SliceObjects : {1u, 2u, 3u}) {
      std::string Sliced;
      ComposeKeywordNetwerk(N, false, *Target, 4, Sliced, SliceObjects);
      EXPECT_TRUE(One == Sliced) << TagOf(Target->Version) << " slices of " << SliceObjects << ": "
                                 << FirstDifference(One, Sliced);
      // Handed out part by part while later parts are composed: in file
      // order, each part once.
      std::vector<std::string> Parts;
      std::string Written;
      ComposeKeywordParts(N, false, *Target, 4, Parts, [&Written](const std::string& P) { Written += P; },
                          SliceObjects);
      EXPECT_TRUE(One == Written) << TagOf(Target->Version) << " written in slices of " << SliceObjects << ": "
                                  << FirstDifference(One, Written);
    }
  }

  auto ErrorOf = [&N](unsigned Threads) {
    std::string Out;
    try {
      ComposeKeywordNetwerk(N, false, TargetOf(K912), Threads, Out);
    } catch (const EConvertError& E) {
      return std::string(E.what());
    }
    return std::string("no error");
  };
  // The same handing the parts out as they are done: the parts before the
  // failing one, and the same error.
  auto WrittenUntilError = [&N](std::string& Error) {
    std::vector<std::string> Parts;
    std::string Written;
    Error = "no error";
    try {
      ComposeKeywordParts(N, false, TargetOf(K912), 6, Parts, [&Written](const std::string& P) { Written += P; }, 1);
    } catch (const EConvertError& E) {
      Error = E.what();
    }
    return Written;
  };
  std::string One;
  ComposeKeywordNetwerk(N, false, TargetOf(K912), 1, One);
  TBelasting* Load = nullptr;
  for (const auto& K : N.KnoopLijst)
    for (const auto& E : K->ElementLijst)
      if (Load == nullptr && GetElementSoort(E.get()) == Belasting) Load = CheckedCast<TBelasting>(E.get());
  ASSERT_NE(Load, nullptr);
  Load->P = std::nan("");
  const std::string LoadError = ErrorOf(1);
  EXPECT_NE(LoadError, "no error");
  EXPECT_EQ(ErrorOf(6), LoadError);
  std::string Error;
  const std::string Written = WrittenUntilError(Error);
  EXPECT_EQ(Error, LoadError);
  EXPECT_TRUE(One.starts_with(Written));
  EXPECT_NE(Written.find("[NODE]"), std::string::npos);
  EXPECT_LT(Written.size(), One.size());
  // A second bad value in an earlier section is the one reported.
  N.KnoopLijst.front()->Unom = std::nan("");
  const std::string NodeError = ErrorOf(1);
  EXPECT_NE(NodeError, LoadError);
  EXPECT_EQ(ErrorOf(6), NodeError);
}

TEST_F(KwRoundTrip, SavedTwiceKeepsTheFirstAsBackup) {
  ASSERT_TRUE(First.Netwerk);
  std::string Template = (std::filesystem::temp_directory_path() / "kwroundtripXXXXXX").string();
  ASSERT_NE(mkdtemp(Template.data()), nullptr);
  const std::string Dir = Template;
  const std::string Out = Dir + "/full.knf";
  const std::string Backup = Dir + "/full.~knf";

  EXPECT_TRUE(SaveKeywordNetwerk(*First.Netwerk, false, Out, true, TargetOf(K912)));
  const std::string Saved = FileText(Out);
  EXPECT_FALSE(FileExists(Backup));
  EXPECT_TRUE(SaveKeywordNetwerk(*First.Netwerk, false, Out, true, TargetOf(K912)));
  EXPECT_TRUE(FileExists(Backup));
  EXPECT_EQ(FileText(Backup), Saved);
  EXPECT_EQ(FileText(Out), Saved);
  // The saved file is what the composer gives: the GUID repair found nothing to change.
  EXPECT_TRUE(Saved == Compose(*First.Netwerk, TargetOf(K912)));

  TReadResult Back = ReadClean(ReaderOf(K912), TextLines(FileText(Out)), "saved file");
  ASSERT_TRUE(Back.Netwerk);
  EXPECT_EQ(CountObjects(*Back.Netwerk), CountObjects(*First.Netwerk));
  std::filesystem::remove_all(Dir);
}


// A file with every section of the secondary objects, drawings and groups:
// read, written, read and written again gives the same text, and the values
// that the readers would not give back for a missing key survive.
TEST(KwRoundTripOtherSections, WrittenFileReadsBackTheSame) {
  const TTextLines Lines = FixtureLines("ketmar/write/roundtrip_912.knf");
  ASSERT_FALSE(Lines.empty());
  TReadWrittenTwice R;
  ASSERT_NO_FATAL_FAILURE(ReadAndWriteTwice(Lines, R));
  const TReadResult& Second = R.Second;
  const std::string& Text1 = R.Text1;
  const std::string& Text2 = R.Text2;
  // [PROPERTIES] carries the moment of saving; everything after it is equal.
  const auto AfterProperties = [](const std::string& Text) { return Text.substr(Text.find("[SHEET]")); };
  EXPECT_EQ(AfterProperties(Text1), AfterProperties(Text2));

  for (const char* Header : {"[RAILSYSTEM]", "[MUTUAL]", "[MEASURE FIELD]", "[LOAD SWITCH]", "[FUSE]",
                             "[CIRCUIT BREAKER]", "[INDICATOR]", "[TEXT]", "[FRAME]", "[LEGEND]", "[SELECTION]",
                             "[VARIANT]", "[SCENARIO]", "[DYNAMIC CASE]", "[OWN CHARACTERISTIC]", "[CASE]"})
    EXPECT_NE(Text1.find(std::string("\r\n") + Header + "\r\n"), std::string::npos) << Header;

  const TNetwerk& B = *Second.Netwerk;
  ASSERT_EQ(B.SecundairLijst.size(), 6u);
  const auto* V1 = CheckedCast<TVermogenSchakelaar>(B.SecundairLijst[3].get());
  const auto* V2 = CheckedCast<TVermogenSchakelaar>(B.SecundairLijst[4].get());
  ASSERT_NE(V1, nullptr);
  ASSERT_NE(V2, nullptr);
  EXPECT_EQ(V1->Stroom1.RCA, 0);
  EXPECT_EQ(V1->Stroom2.RCA, 45);
  EXPECT_EQ(V2->Spanning.RCA, 0);
  EXPECT_EQ(V1->Stroom1.Type_->Id, 7);
  EXPECT_EQ(V1->Stroom2.Type_->Afval, 0.9);
  EXPECT_EQ(V1->Thermisch.Afval, 0.7);
  EXPECT_EQ(V1->Differentiaal.Type_.dId, 30);
  EXPECT_EQ(V1->Distantie.Type_->t[-1], 0.4);
  EXPECT_EQ(V1->Distantie.Type_->Zone[-1].Punten.size(), 5u);
  EXPECT_EQ(V1->ReserveSchakelaars.size(), 1u);
  ASSERT_EQ(B.KaderLijst.size(), 1u);
  const auto* Frame = CheckedCast<TKaderPresentatie>(B.KaderLijst[0]->Presentaties[0].get());
  EXPECT_EQ(Frame->AfbeeldingGrootte, 0);
  EXPECT_EQ(Frame->Lettertype, "");
  ASSERT_EQ(B.EigenKarakteristiekLijst.size(), 1u);
  EXPECT_EQ(B.EigenKarakteristiekLijst[0]->I, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(B.EigenKarakteristiekLijst[0]->T, (std::vector<double>{10, 5}));
  ASSERT_EQ(B.KnoopLijst.size(), 3u);
  EXPECT_EQ(B.KnoopLijst[0]->Mutatiedatum, 45292);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
