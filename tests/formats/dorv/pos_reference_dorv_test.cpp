// The reference files of the Dorv positional versions 7.8 to 8.5
// (tests/data/dorv/pos/d7N_net.dnf, d8N_net.dnf, d8N_reference.dnf): each
// holds one object of every kind its version holds -- the header sections, a
// case, growths (7.x), a profile, GM types (8.x), sheets, nodes, the five
// branch kinds, every element kind with a home, the special generator (up to
// 7.13), a text, a frame, a legend, the secondary kinds of the version,
// selections, and loads along a cable: sections of their own up to 7.13,
// records of the cable in 7.14 and 7.15, a connection group in 8.x -- each
// object drawn (the connections along a cable are not drawn objects). Each
// converts through the shared library to every Dorv target silently, every
// output reads back through its target's reader with no error and every
// object still placed, and gives the same network but for what the target
// cannot carry (compared as canonical text with each GUID numbered by its
// first appearance and creation times masked: no positional file stores
// GUIDs, so each read makes them anew). The 8.3 to 8.5 files with one defect
// each fail the load with exactly the expected messages and write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "entry/convert_support.h"
#include "entry/loadnetwerk.h"
#include "formats/dorv/dorvcanonical.h"
#include "formats/dorv/dorvreadback.h"
#include "formats/dorv/read/possections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "matrixsupport.h"
#include "model/data.h"
#include "model/soort.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::CanonicalMasked;
using testing::ConvertAndReadBack;
using testing::CountObjects;
using testing::FirstDifference;
using testing::FixtureLines;
using testing::FixturePath;
using testing::ListedDifferences;
using testing::Masked;
using testing::ReadClean;
using testing::TCounts;
using testing::TDifference;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

constexpr std::string_view kDifferences = "dorv/matrix/differences.txt";

struct TReference {
  const char* Fixture;
  TReaderEntry Reader;
  uint8_t Index;  // the version's index of the tag table
  // What differs between the files beyond what the version decides.
  int32_t Sheets;
  int32_t Nodes;
  int32_t Links;
  int32_t Selections;
  int32_t GMTypes;  // the file's and the built-in ones its conversions copy in
  int32_t Groups;   // connection groups along the cable
};

const TReference kReferences[] = {
    {"dorv/pos/d78_net.dnf", ReaderOf(D78), D78, 2, 6, 1, 2, 2, 4},
    {"dorv/pos/d79_net.dnf", ReaderOf(D79), D79, 2, 6, 1, 2, 2, 4},
    {"dorv/pos/d710_net.dnf", ReaderOf(D710), D710, 2, 6, 1, 2, 3, 4},
    {"dorv/pos/d711_net.dnf", ReaderOf(D711), D711, 2, 6, 1, 2, 3, 4},
    {"dorv/pos/d712_net.dnf", ReaderOf(D712), D712, 2, 6, 1, 2, 4, 4},
    {"dorv/pos/d713_net.dnf", ReaderOf(D713), D713, 2, 6, 1, 2, 4, 5},
    {"dorv/pos/d714_net.dnf", ReaderOf(D714), D714, 2, 6, 1, 2, 4, 7},
    {"dorv/pos/d715_net.dnf", ReaderOf(D715), D715, 2, 6, 1, 2, 4, 7},
    {"dorv/pos/d80_net.dnf", ReaderOf(D80), D80, 3, 8, 2, 1, 3, 1},
    {"dorv/pos/d81_net.dnf", ReaderOf(D81), D81, 3, 8, 2, 1, 2, 1},
    {"dorv/pos/d82_net.dnf", ReaderOf(D82), D82, 3, 8, 2, 1, 2, 1},
    {"dorv/pos/d83_reference.dnf", ReaderOf(D83), D83, 1, 6, 1, 1, 2, 1},
    {"dorv/pos/d84_reference.dnf", ReaderOf(D84), D84, 1, 6, 1, 1, 1, 1},
    {"dorv/pos/d85_reference.dnf", ReaderOf(D85), D85, 1, 6, 1, 1, 1, 1},
};

struct TTarget {
  const char* Tag;
  int32_t Number;  // as in the table of differences
  TReaderEntry Reader;
};

const TTarget kTargets[] = {
    {"D8.7", 87, ReaderOf(D87)},   {"D8.8", 88, ReaderOf(D88)},   {"D8.9", 89, ReaderOf(D89)},
    {"D8.11", 811, ReaderOf(D89)}, {"D8.12", 812, ReaderOf(D89)},
};

// The object counts with the lists only Dorv networks hold.
TCounts Counts(const TNetwerk& N) {
  TCounts C = CountObjects(N);
  C["GM types"] = static_cast<int32_t>(N.GMTypeLijst.size());
  for (const auto& T : N.TakLijst)
    if (IsExactly<TKabel>(T.get()))
      C["groups of " + T->Naam] += static_cast<int32_t>(CheckedCast<TKabel>(T.get())->Aansluitingen.size());
  return C;
}

// Every object the load would report as unplaced: none may be.
TStrings Unplaced(const TNetwerk& N) {
  TStringList Errors;
  ReportObjectsThatWouldBeLost(N, Errors);
  return testing::Strings(Errors);
}

class DorvPositionalReference : public norvath_test::TScratchDirTest {};

TEST_F(DorvPositionalReference, EveryVersionConvertsToEveryDorvTargetAndReadsBack) {
  for (const TReference& Ref : kReferences) {
    SCOPED_TRACE(Ref.Fixture);
    const bool loadSwitch = Ref.Index >= D710;        // load switches came with 7.10
    const bool specialGenerator = Ref.Index <= D713;  // a load of its own, up to 7.13
    TReadResult Original = ReadClean(Ref.Reader, FixtureLines(Ref.Fixture), "reference");
    ASSERT_TRUE(Original.Netwerk);
    const TNetwerk& N = *Original.Netwerk;
    const TCounts C = Counts(N);
    const auto Of = [&C](const std::string& Key) { return C.contains(Key) ? C.at(Key) : 0; };
    for (const auto& [Key, Count] :
         TCounts{{"sheets", Ref.Sheets}, {"nodes", Ref.Nodes}, {"branches", Ref.Links + 4},
                 {"secondaries", loadSwitch ? 4 : 3}, {"texts", 1}, {"frames", 1}, {"legends", 1},
                 {"selections", Ref.Selections}, {"cases", 1}, {"profiles", 1},
                 {"growths", Ref.Index <= D715 ? 2 : 0}, {"GM types", Ref.GMTypes},
                 {"groups of Kabel", Ref.Groups}})
      EXPECT_EQ(Of(Key), Count) << Key;
    for (int K : {Link, Kabel, Trafo, SpecialTrafo, SmoorSpoel})
      EXPECT_EQ(Of("branch kind " + std::to_string(K)), K == Link ? Ref.Links : 1) << "branch " << K;
    // The special generator is a load beside the load.
    for (TElementSoort K :
         {Netvoeding, SynGen, AsynGen, AsynMot, Belasting, Condensator, Nultrafo, Aansluiting, Accu, PV})
      EXPECT_EQ(Of("element kind " + std::to_string(static_cast<int>(K))), K == Belasting && specialGenerator ? 2 : 1)
          << "element " << static_cast<int>(K);
    for (int K : {Meetveld, LastSchakelaar, SmeltVeiligheid, VermogenSchakelaar})
      EXPECT_EQ(Of("secondary kind " + std::to_string(K)), K == LastSchakelaar && !loadSwitch ? 0 : 1)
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
    EXPECT_EQ(Unplaced(N), TStrings{});

    // The growths of the 7.x files have no place in any Dorv keyword file;
    // every other list comes back whole from every target.
    TCounts Expected = C;
    Expected["growths"] = 0;
    const std::string Want = CanonicalMasked(*Original.Netwerk);
    for (const TTarget& Target : kTargets) {
      SCOPED_TRACE(Target.Tag);
      // What a target cannot carry are the rows the migration matrix lists
      // for a D8.12 source (a positional network holds nothing a D8.12 file
      // does not): D8.7 no link protections, cable "LoadrateMax", remaining
      // distance of a group, nor keys of a GM item beyond its type, power
      // and cos phi; D8.7 and D8.8 no network and selection GUIDs, battery
      // controls, building year of a heat pump or default power of a GM
      // type; up to D8.9 no profile and measurement file lists. D8.12 carries
      // all of it.
      const std::vector<TDifference> Rows = ListedDifferences(kDifferences, "812", Target.Number);
      TReadResult Back = ConvertAndReadBack(dir_, Ref.Fixture, Target.Tag, Target.Reader);
      ASSERT_TRUE(Back.Netwerk);
      EXPECT_EQ(Unplaced(*Back.Netwerk), TStrings{});
      EXPECT_EQ(Counts(*Back.Netwerk), Expected);
      const std::string MaskedWant = Masked(Want, Rows);
      const std::string MaskedGot = Masked(CanonicalMasked(*Back.Netwerk), Rows);
      EXPECT_TRUE(MaskedWant == MaskedGot) << FirstDifference(MaskedWant, MaskedGot);
    }
  }
}

// One defect per row, put into each 8.3 to 8.5 reference file by replacing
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
    if (Ref.Index < D83) continue;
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
