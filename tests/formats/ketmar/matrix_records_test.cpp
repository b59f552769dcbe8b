// The older Ketmar targets end to end, through the shared library: the
// network-wide and secondary sections of a 9.12 file written as K9.7, K9.8
// and K9.9 against hand-checked records, and enumeration bytes of a 9.7 file
// that lie outside their tables, carried to every Ketmar target.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "entry/convert_support.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/soort.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixturePath;
using testing::ReadWith;
using testing::TextLines;

class KwOlderTargetsEndToEnd : public norvath_test::TScratchDirTest {};

// A 9.12 file of every secondary kind (a breaker with every protection,
// zones 'C', 'M', 'P' and -1), texts, frames, legends, selections, variants,
// scenarios, dynamic cases and own characteristics converted to K9.7, K9.8
// and K9.9: every section of the hand-checked file of the target is in the
// output as it stands there.
TEST_F(KwOlderTargetsEndToEnd, SecondaryAndNetworkWideSectionsAsChecked) {
  const std::string Input = FixturePath("ketmar/write/overig_912.knf");
  for (const auto& [Tag, Number] : {std::pair{"K9.7", 97}, {"K9.8", 98}, {"K9.9", 99}}) {
    SCOPED_TRACE(Tag);
    const norvath_test::TRun Run = norvath_test::Convert(Input, dir_.string(), "out.knf", Tag);
    ASSERT_EQ(Run.Result, 0) << Run.Output;
    EXPECT_EQ(Run.Output, "");
    const std::string Out = norvath_test::ReadFile(dir_ / "out.knf");
    const std::string Checked =
        norvath_test::ReadFile(FixturePath("ketmar/write/overig_" + std::to_string(Number) + ".knf"));
    ASSERT_FALSE(Checked.empty());
    size_t Sections = 0;
    for (size_t Start = 0; Start < Checked.size();) {
      size_t End = Checked.find("[]\r\n", Start);
      ASSERT_NE(End, std::string::npos);
      End += 4;
      const std::string Section = Checked.substr(Start, End - Start);
      EXPECT_NE(Out.find("\r\n" + Section), std::string::npos) << Section;
      ++Sections;
      Start = End;
      while (Start < Checked.size() && (Checked[Start] == '\r' || Checked[Start] == '\n')) ++Start;
    }
    EXPECT_EQ(Sections, 13u);
  }
}

// A 9.7 file with a wind turbine of "WindSpeedOrPref" 2, a frame of "Sort" 9
// and a dynamic event of "Action" 9 and "RefSort" 9: K9.7 writes the three
// bytes as they were read, and they read back unchanged; every target that
// writes words has no word for them, leaves the keys out, and reads back the
// defaults.
TEST_F(KwOlderTargetsEndToEnd, EnumerationBytesOutsideTheirTables) {
  const std::string Input = FixturePath("ketmar/matrix/enum_bytes_97.knf");
  struct Case {
    const char* Tag;
    TReaderEntry Reader;
  };
  const Case Cases[] = {{"K9.7", ReaderOf(K97)},   {"K9.8", ReaderOf(K98)},
                        {"K9.9", ReaderOf(K99)},   {"K9.10", ReaderOf(K910)},
                        {"K9.11", ReaderOf(K911)}, {"K9.12", ReaderOf(K912)}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Tag);
    const bool Numbers = std::string_view(C.Tag) == "K9.7";
    const norvath_test::TRun Run = norvath_test::Convert(Input, dir_.string(), "out.knf", C.Tag);
    ASSERT_EQ(Run.Result, 0) << Run.Output;
    EXPECT_EQ(Run.Output, "");
    const std::string Out = norvath_test::ReadFile(dir_ / "out.knf");
    for (const char* Key : {" WindSpeedOrPref:", " Sort:", " Action:", " RefSort:"}) {
      const size_t At = Out.find(Key);
      if (Numbers) {
        ASSERT_NE(At, std::string::npos) << Key;
        EXPECT_EQ(Out.substr(At + std::string_view(Key).size(), 2),
                  std::string_view(Key) == " WindSpeedOrPref:" ? "2 " : "9 ")
            << Key;
      } else {
        EXPECT_EQ(At, std::string::npos) << Key;
      }
    }
    const testing::TReadResult Back = ReadWith(C.Reader, TextLines(Out));
    ASSERT_EQ(Back.Failed, 0) << (Back.Errors.empty() ? "" : Back.Errors.front());
    EXPECT_TRUE(Back.Errors.empty()) << Back.Errors.front();
    const TNetwerk& N = *Back.Netwerk;
    ASSERT_EQ(N.KnoopLijst.size(), 1u);
    ASSERT_EQ(N.KnoopLijst[0]->ElementLijst.size(), 1u);
    const auto* Wind = CheckedCast<TWindturbine>(N.KnoopLijst[0]->ElementLijst[0].get());
    ASSERT_EQ(N.KaderLijst.size(), 1u);
    ASSERT_EQ(N.KaderLijst[0]->Presentaties.size(), 1u);
    const auto* Frame = CheckedCast<TKaderPresentatie>(N.KaderLijst[0]->Presentaties[0].get());
    ASSERT_EQ(N.DynamischenCasusLijst.size(), 1u);
    ASSERT_EQ(N.DynamischenCasusLijst[0]->Gebeurtenissen.size(), 1u);
    const TDynamischenGebeurtenis& Event = *N.DynamischenCasusLijst[0]->Gebeurtenissen[0];
    EXPECT_EQ(static_cast<int>(Wind->Opgave), Numbers ? 2 : static_cast<int>(wtoV));
    EXPECT_EQ(static_cast<int>(Frame->Soort), Numbers ? 9 : static_cast<int>(ksPolygoon));
    EXPECT_EQ(static_cast<int>(Event.Actie), Numbers ? 9 : static_cast<int>(daGeen));
    EXPECT_EQ(static_cast<int>(Event.RefSoort), Numbers ? 9 : static_cast<int>(drGeen));
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
