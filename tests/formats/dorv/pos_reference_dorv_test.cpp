// The reference files of the Dorv positional versions 8.3, 8.4 and 8.5
// (tests/data/dorv/pos/d8N_reference.dnf): each holds one object of every
// kind these versions hold -- the header sections, a case, a profile, a GM
// type, a sheet, nodes, the five branch kinds, every element kind, a home, a
// battery and a PV, a text, a frame, a legend, the four secondary kinds and
// a selection -- every object drawn. Each converts through the shared library
// to D8.12 silently, and the output read back gives the same network
// (compared as canonical text with each GUID numbered by its first
// appearance and creation times masked: no positional file stores them, so
// each read makes them anew). The same files with
// one defect each fail the load with exactly the expected messages and write
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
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
};

const TReference kReferences[] = {
    {"dorv/pos/d83_reference.dnf", loadD83::ReadNetwerk},
    {"dorv/pos/d84_reference.dnf", loadD84::ReadNetwerk},
    {"dorv/pos/d85_reference.dnf", loadD85::ReadNetwerk},
};

TReadResult ReadClean(TKwReaderEntryFn* Entry, const TTextLines& Lines, std::string_view What) {
  TReadResult R = ReadWith(Entry, Lines);
  EXPECT_EQ(R.Failed, 0) << What;
  EXPECT_EQ(R.Errors, TStrings{}) << What;
  return R;
}

class DorvPositionalReference : public norvath_test::TScratchDirTest {};

TEST_F(DorvPositionalReference, EveryKindConvertsToD812AndReadsBackTheSame) {
  for (const TReference& Ref : kReferences) {
    SCOPED_TRACE(Ref.Fixture);
    TReadResult Original = ReadClean(Ref.Reader, FixtureLines(Ref.Fixture), "reference");
    ASSERT_TRUE(Original.Netwerk);
    const TNetwerk& N = *Original.Netwerk;
    const TCounts C = CountObjects(N);
    const TCounts Expected = {{"sheets", 1}, {"nodes", 6},   {"branches", 5}, {"secondaries", 4},
                              {"texts", 1},  {"frames", 1},  {"legends", 1},  {"selections", 1},
                              {"cases", 1},  {"profiles", 1}};
    for (const auto& [Key, Count] : Expected) EXPECT_EQ(C.at(Key), Count) << Key;
    for (int K : {Link, Kabel, Trafo, SpecialTrafo, SmoorSpoel})
      EXPECT_EQ(C.count("branch kind " + std::to_string(K)), 1u) << "branch " << K;
    for (TElementSoort K : {Netvoeding, SynGen, AsynGen, AsynMot, Belasting, Condensator, Nultrafo, Aansluiting, Accu, PV})
      EXPECT_EQ(C.count("element kind " + std::to_string(static_cast<int>(K))), 1u) << "element " << static_cast<int>(K);
    for (int K : {Meetveld, LastSchakelaar, SmeltVeiligheid, VermogenSchakelaar})
      EXPECT_EQ(C.count("secondary kind " + std::to_string(K)), 1u) << "secondary " << K;
    // 8.3 adds the built-in charging type its old charging point becomes.
    EXPECT_EQ(N.GMTypeLijst.size(), std::string_view(Ref.Fixture).find("d83") == std::string_view::npos ? 1u : 2u);
    // Every object drawn: no presentation is left deleted.
    for (const auto& S : N.SecundairLijst) EXPECT_FALSE(S->Presentaties.at(0)->Deleted) << S->Naam;
    for (const auto& T : N.TakLijst) EXPECT_FALSE(T->Presentaties.at(0)->Deleted) << T->Naam;

    const norvath_test::TRun Run = norvath_test::Convert(FixturePath(Ref.Fixture), dir_.string(), "out.dnf", "D8.12");
    ASSERT_EQ(Run.Result, 0) << Run.Output;
    EXPECT_EQ(Run.Output, "");
    const std::string W1 = norvath_test::ReadFile(dir_ / "out.dnf");
    ASSERT_EQ(W1.rfind("D8.12\r\nNETWORK\r\n", 0), 0u);

    TReadResult Back = ReadClean(loadD8X::ReadNetwerk, TextLines(W1), "output");
    ASSERT_TRUE(Back.Netwerk);
    EXPECT_EQ(CountObjects(*Back.Netwerk), C);
    const std::string Want = CanonicalMasked(*Original.Netwerk);
    const std::string Got = CanonicalMasked(*Back.Netwerk);
    EXPECT_TRUE(Want == Got) << FirstDifference(Want, Got);
  }
}

// One defect per row, put into each version's reference file by replacing
// one text: the load fails with exactly these "Load Error: " lines (GUIDs
// masked as {G}) and nothing is written.
struct TDefect {
  const char* Name;
  std::string From;
  std::string To;
  TStrings Errors;
};

const TDefect kDefects[] = {
    // Outside any known section every line is unknown data, its first token
    // upper-cased.
    {"UnknownSection", "[VARIABLES]\n", "[VARIABLE]\n", {"Onbekende gegevens: [VARIABLE]", "Onbekende gegevens: V=1"}},
    {"CoilBadValue", "#2 Sp 0.4 ", "#2 Sp x ", {"Smoorspoel Spoel {G}: Kast - Hoek: invalid value;"}},
    {"ZigzagCoilBadValue", "#2 1 2\n", "#2 1 x\n", {"Nulpuntstransformator Hoek.Zig {G}: invalid value;"}},
    {"HomeBadValue", "#15 0.23 0.5 0.9\n", "#15 0.23 x 0.9\n", {"Aansluiting Kast1.Hoeve {G}: invalid value;"}},
    {"TextWithoutText", "#2 Onderstation Noord\n#2  tweede regel\n", "#2   \n", {"Tekst {G}: Tekst leeg; "}},
    // Kept by the reader, unplaced: the load refuses it.
    {"TextOnSheetZero", "#9 1 100 200 255 12", "#9 0 100 200 255 12",
     {"Tekst Onderstation Noord {G}: geen geplaatste presentatie; "}},
    {"FrameNameWithAQuote", "Kaderwijk", "Kader'wijk", {"Kader Kader'wijk {G}: Naam bevat quote(s); "}},
    {"LegendOfTenRows", "#1 1 45000 0 0 2 2\n", "#1 1 45000 0 0 10 2\n",
     {"Legenda {G}: Aantal rijen te groot: 10, maximaal 9; "}},
    {"MeasureFieldBadBoolean", "False True U", "False Neen U",
     {"Meetveld Meetveld {G} in knooppunt Station (ID1) {G}: invalid value;"}},
    {"LoadSwitchBesideTheBreaker", "Lastschakelaar I1 1", "Lastschakelaar T1 1",
     {"Lastschakelaar Lastschakelaar {G} in transformator Trafo {G}: Station - Kast aan zijde 1: reeds schakelaar in veld; "}},
    {"LoadSwitchHostLaterInTheFile", "Lastschakelaar I1 1", "Lastschakelaar I9 1",
     {"Lastschakelaar Lastschakelaar {G} in : in-object niet toegekend; "}},
    // Clamped to 127, then refused by the check.
    {"LoadSwitchSide300", "Lastschakelaar I1 1", "Lastschakelaar I1 300",
     {"Lastschakelaar Lastschakelaar {G} in link Koppeling: Zijde te groot: 127, maximaal 2; "}},
};

TEST_F(DorvPositionalReference, OneDefectEachGivesItsLoadErrorsAndWritesNothing) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  for (const TReference& Ref : kReferences) {
    const std::string Text = norvath_test::ReadFile(FixturePath(Ref.Fixture));
    for (const TDefect& D : kDefects) {
      SCOPED_TRACE(std::string(Ref.Fixture) + ": " + D.Name);
      const size_t At = Text.find(D.From);
      ASSERT_NE(At, std::string::npos);
      ASSERT_EQ(Text.find(D.From, At + 1), std::string::npos) << "the text to replace is not unique";
      std::string Broken = Text;
      Broken.replace(At, D.From.size(), D.To);
      const std::filesystem::path In = dir_ / "in.dnf";
      std::filesystem::remove(dir_ / "out.dnf");
      norvath_test::WriteFile(In, Broken);
      const norvath_test::TRun Run = norvath_test::Convert(In.string(), dir_.string(), "out.dnf", "D8.12");
      EXPECT_EQ(Run.Result, 1);
      std::string Expected = "Failed to load network file: " + In.string() + "\n";
      for (const std::string& E : D.Errors) Expected += "Load Error: " + E + "\n";
      EXPECT_EQ(std::regex_replace(Run.Output, kGuid, "{G}"), Expected);
      EXPECT_FALSE(std::filesystem::exists(dir_ / "out.dnf"));
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
