#include "formats/common/kwwriter.h"
#include "formats/ketmar/versions.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "kwwriteolder.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwolder;
using testing::FixturePath;
using testing::NewNetwerk;

// ---- Number and date-time texts ----

struct TNumberCase {
  double Value;
  const char* Text;
};

TEST(KwFieldWriters, FloatFieldNumberTexts) {
  const TNumberCase Cases[] = {
      {0.5, "0.5"},
      {0, "0"},
      {-0.0, "0"},
      {1234567.891, "1234567.89"},
      {1234567.125, "1234567.13"},  // two decimals, the half rounded away from zero
      {123456789.4, "123456789"},
      {0.000001, "0.000001"},
      {0.0000001, "1E-7"},
      {12345678901, "1.2346E+10"},
      {12.3456789123, "12.3456789"},
      {100, "100"},
      {-0.25, "-0.25"},
      {-1234567.891, "-1234567.9"},
      {-0.0000025, "-2.5E-6"},
  };
  for (const auto& C : Cases) {
    TKwWriter W(TargetOf(K912), false);
    W.WriteFloatField("X", C.Value);
    EXPECT_EQ(W.Out, std::string("X:") + C.Text + " ") << C.Value;
  }
}

TEST(KwFieldWriters, DateTimeTexts) {
  const TNumberCase Cases[] = {
      {0, "0"},         {45292.5, "45292.5"}, {45292.123456789012, "45292.123456789"},
      {45292, "45292"}, {0.00012, "0.00012"}, {0.00001, "1E-5"},
      {-1.5, "-1.5"},   {1e16, "1E16"},       {1.25e20, "1.25E20"},
      // Exponent form below 0.0001 for all six targets (only a time within
      // nine seconds after the base midnight lies below it).
      {0.00005, "5E-5"},
  };
  for (const auto& C : Cases) EXPECT_EQ(KwDateTimeText(C.Value), C.Text) << C.Value;
  TKwWriter W(TargetOf(K911), false);
  W.WriteDateTimeField("SaveDateTime", 45292.5);
  EXPECT_EQ(W.Out, "SaveDateTime:45292.5 ");
}

TEST(KwFieldWriters, NonFiniteNumbersAreRefused) {
  const double Bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double V : Bad) {
    TKwWriter W(TargetOf(K912), false);
    EXPECT_THROW(W.WriteFloatField("R", V), EConvertError);
    // A NaN differs from every default, so the "if changed" form refuses it too.
    EXPECT_THROW(W.WriteFloatFieldIfChanged("R", V, 0), EConvertError);
    EXPECT_THROW(W.WriteDateTimeField("D", V), EConvertError);
    TGeoSerie Points;
    Points.push_back(std::make_unique<TGeoPunt>());
    Points[0]->Y = V;
    EXPECT_THROW(W.WriteCoordinates(Points), EConvertError);
    EXPECT_EQ(W.Out, "");
  }
}

// ---- Colours ----

TEST(KwFieldWriters, ColoursPerTarget) {
  struct TCase {
    const TKwTarget* Target;
    int32_t Value;
    const char* Text;
  } Cases[] = {
      {&TargetOf(K912), 255, "$000000FF"},        {&TargetOf(K912), -1, "$00000000"},        {&TargetOf(K911), -1, "$FFFFFFFF"},
      {&TargetOf(K910), -1, "$FFFFFFFF"},         {&TargetOf(K910), -2, "$FFFFFFFE"},        {&TargetOf(K912), -2, "$FFFFFFFE"},
      {&TargetOf(K911), 0x00ABCDEF, "$00ABCDEF"}, {&TargetOf(K912), INT32_MIN, "$80000000"},
  };
  for (const auto& C : Cases) {
    TKwWriter W(*C.Target, false);
    W.WriteColorField("Color", C.Value);
    EXPECT_EQ(W.Out, std::string("Color:") + C.Text + " ") << TagOf(C.Target->Version) << " " << C.Value;
  }
  // The stored value is compared with the default before -1 is mapped.
  TKwWriter W12(TargetOf(K912), false);
  W12.WriteColorFieldIfChanged("Color", -1, 0);
  W12.WriteColorFieldIfChanged("Fill", 0, 0);
  EXPECT_EQ(W12.Out, "Color:$00000000 ");
  TKwWriter W10(TargetOf(K910), false);
  W10.WriteColorFieldIfChanged("Color", -1, -1);
  EXPECT_EQ(W10.Out, "");
}

// ---- Texts ----

TEST(KwFieldWriters, QuotedTexts) {
  struct TCase {
    std::string Value;
    const char* Field;
  } Cases[] = {
      {"Station A", "Name:'Station A' "}, {"O'Neil", "Name:'O_Neil' "}, {"a\r\nb", "Name:'a__b' "}, {"", "Name:'' "},
      {"  x\ty ", "Name:'  x\ty ' "},
  };
  for (const auto& C : Cases) {
    TKwWriter W(TargetOf(K912), false);
    W.WriteStringField("Name", C.Value);
    EXPECT_EQ(W.Out, C.Field);
  }
  TKwWriter W(TargetOf(K912), false);
  W.WriteStringFieldIfChanged("Name", "", "");
  W.WriteStringFieldIfChanged("Kind", "abc", "ABC");  // case-sensitive comparison
  W.WriteStringFieldIfChanged("Same", "abc", "abc");
  EXPECT_EQ(W.Out, "Kind:'abc' ");
}

TEST(KwFieldWriters, RawAndNoteTextsNeverBreakTheLine) {
  struct TCase {
    bool Note;
    std::string Value;
    std::string Field;
  } Cases[] = {
      {false, "  keep 'this' as is ", "Text:  keep 'this' as is "},
      {false, "", "Text:"},
      {false, "a\r\nb\rc\nd", "Text:a  b c d"},
      {true, "line 1\r\nline 2", "Text:line 1\x14line 2"},
      {true, "a\rb\nc\r\n\r\nd\n\r", std::string("Text:a\x14") + "b\x14" + "c\x14\x14" + "d\x14\x14"},
      {true, "", "Text:"},
  };
  for (const auto& C : Cases) {
    TKwWriter W(TargetOf(K912), false);
    if (C.Note)
      W.WriteNoteField("Text", C.Value);
    else
      W.WriteRawField("Text", C.Value);
    EXPECT_EQ(W.Out, C.Field);
    EXPECT_EQ(W.Out.find_first_of("\r\n"), std::string::npos);
  }
}

// ---- Other kinds ----

TEST(KwFieldWriters, GuidBoolIntAndBitFields) {
  TGUID G{0x0123ABCDu, 0x4567u, 0x89EFu, {0xAB, 0xCD, 0x01, 0x23, 0x45, 0x67, 0x89, 0xEF}};
  TKwWriter W(TargetOf(K912), false);
  W.WriteGuidField("GUID", G);
  W.WriteGuidField("Empty", TGUID{});
  W.WriteBoolField("Variant", true);
  W.WriteBoolField("Off", false);
  W.WriteBoolFieldIfChanged("Same", true, true);
  W.WriteBoolFieldIfChanged("Ask", true, false);
  W.WriteBitField("Closed", true);
  W.WriteBitField("Open", false);
  W.WriteIntField("N", -2147483647 - 1);
  W.WriteIntFieldIfChanged("Zero", 0, 0);
  W.WriteIntFieldIfChanged("M", 42, 0);
  W.WriteFloatFieldIfChanged("F0", 0, 0);
  W.WriteFloatField("F1", 0);
  EXPECT_EQ(W.Out,
            "GUID:'{0123ABCD-4567-89EF-ABCD-0123456789EF}' Empty:'{00000000-0000-0000-0000-000000000000}' "
            "Variant:True Off:False Ask:True Closed:1 Open:0 N:-2147483648 M:42 F1:0 ");
}

TEST(KwFieldWriters, CoordinatesAndCorners) {
  TGeoSerie Points;
  TOwnedList<THoekPunt> Corners;
  TKwWriter W(TargetOf(K912), false);
  W.WriteCoordinates(Points);
  W.WriteCorners(Corners, "First");
  EXPECT_EQ(W.Out, "");  // an empty list writes nothing, not even the key
  for (auto [X, Y] : {std::pair{1.5, 2.0}, std::pair{3.0, 4.25}}) {
    Points.push_back(std::make_unique<TGeoPunt>());
    Points.back()->X = X;
    Points.back()->Y = Y;
  }
  for (auto [X, Y] : {std::pair{10, -20}, std::pair{0, 7}}) {
    Corners.push_back(std::make_unique<THoekPunt>());
    Corners.back()->X = X;
    Corners.back()->Y = Y;
  }
  W.WriteCoordinates(Points);
  W.WriteCorners(Corners, "Second");
  EXPECT_EQ(W.Out, "Coordinates:'{(1.5 2) (3 4.25) }' SecondCorners:'{(10 -20) (0 7) }' ");
}

TEST(KwFieldWriters, Framing) {
  TKwWriter W(TargetOf(K912), false);
  W.BeginSection("[SHEET]");
  W.Tag("#General ");
  W.WriteIntField("A", 1);
  W.EndRecord();
  W.Tag("#Comment");
  W.EndRecord();
  W.EndSection();
  W.BeginSection("NODE");
  W.WriteText("");
  W.WriteLine("");
  EXPECT_EQ(W.Out, "[SHEET]\r\n#General A:1 \r\n#Comment \r\n[]\r\n\r\n[NODE]\r\n\r\n");
}

TEST(KwFieldWriters, BackupNames) {
  EXPECT_EQ(KwBackupName("net.knf"), "net.~knf");
  EXPECT_EQ(KwBackupName("/d/net.v2.knf"), "/d/net.v2.~knf");
  EXPECT_EQ(KwBackupName("/d.x/net"), "/d.x/net.~knf");
  EXPECT_EQ(KwBackupName("net"), "net.~knf");
}

// ---- Composing and saving ----

TEST_F(KwSave, EmptyNetworkPerTargetEqualsFixture) {
  struct TCase {
    int32_t Version;  // the version number of the save pair
    const char* Fixture;
  } Cases[] = {
      {97, "ketmar/write/empty_97.knf"},   {98, "ketmar/write/empty_98.knf"},
      {99, "ketmar/write/empty_99.knf"},   {910, "ketmar/write/empty_910.knf"},
      {911, "ketmar/write/empty_911.knf"}, {912, "ketmar/write/empty_912.knf"},
  };
  for (const auto& C : Cases) {
    ASSERT_TRUE(SaveToVersion(*Net, Out, C.Version, true)) << C.Fixture;
    EXPECT_EQ(FileText(Out), FileText(FixturePath(C.Fixture))) << C.Fixture;
  }
}

TEST_F(KwSave, SavingTwiceKeepsTheFirstResultAsBackup) {
  ASSERT_TRUE(WriteWholeFile(Backup, "stale backup"));
  ASSERT_TRUE(SaveToVersion(*Net, Out, 912, false));
  // No earlier output: the stale backup is gone and none takes its place.
  EXPECT_FALSE(FileExists(Backup));
  const std::string First = FileText(Out);
  Net->Valuta = "EUR";
  ASSERT_TRUE(SaveToVersion(*Net, Out, 912, false));
  EXPECT_EQ(FileText(Backup), First);
  EXPECT_NE(FileText(Out).find("#System Currency:'EUR' \r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Out + ".~tmp"));
}

TEST_F(KwSave, WriteFailureKeepsTheEarlierOutputAndBackup) {
  ASSERT_TRUE(WriteWholeFile(Out, "earlier output"));
  ASSERT_TRUE(WriteWholeFile(Backup, "older backup"));
  // A full disk while writing the new file.
  struct : TFileFaults {
    int Fault(TFileStep Step, const std::string&) override { return Step == TFileStep::Write ? ENOSPC : 0; }
  } DiskFull;
  TFileFaultsOverride Use(DiskFull);
  EXPECT_FALSE(SaveToVersion(*Net, Out, 911, false));
  EXPECT_EQ(FileText(Out), "earlier output");
  EXPECT_EQ(FileText(Backup), "older backup");
}

TEST_F(KwSave, ErrorWhileComposingLeavesTheFilesUntouched) {
  ASSERT_TRUE(WriteWholeFile(Out, "earlier output"));
  ASSERT_TRUE(WriteWholeFile(Backup, "older backup"));
  Net->Eigenschappen->Datum = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(SaveToVersion(*Net, Out, 912, true), EConvertError);
  EXPECT_EQ(FileText(Out), "earlier output");
  EXPECT_EQ(FileText(Backup), "older backup");
  EXPECT_FALSE(std::filesystem::exists(Out + ".~tmp"));
}

TEST_F(KwSave, RepeatedSheetGuidIsRepairedBeforeComposing) {
  for (int I = 0; I < 2; ++I) {
    Net->SheetLijst.push_back(std::make_unique<TSheet>());
    Net->SheetLijst.back()->GUID = TGUID{0x5u, 0, 0, {}};
  }
  ASSERT_TRUE(SaveToVersion(*Net, Out, 912, true));
  const std::string Text = FileText(Out);
  const size_t First = Text.find("[SHEET]\r\n#General GUID:'{00000005-0000-0000-0000-000000000000}' \r\n");
  ASSERT_NE(First, std::string::npos);
  // The second sheet is written under a new GUID of the seam.
  EXPECT_EQ(Text.find("{00000005-", First + 30), std::string::npos);
  EXPECT_NE(Text.find("#General GUID:'{F0000", First), std::string::npos);
}

// ---- The targets before 9.10 ----

// Every kind is written by the older targets: elements (the generators
// under "[LOAD]") and a text compose without error, as for 9.10.
TEST_F(KwOlder, EveryKindIsWrittenByTheOlderTargets) {
  AddElement(CreateOpwekker(Node));
  AddElement(CreateNetvoeding(Node));
  auto Text = CreateTekst(nullptr);
  AddTekstPresentatie(Text.get(), Sheet, 0, 0);
  Net->TekstLijst.push_back(std::move(Text));
  for (const TKwTarget* T : OlderTargets) {
    EXPECT_EQ(ErrorOf(*T), "no error") << TagOf(T->Version);
    EXPECT_EQ(ErrorOf(*T, 4), "no error") << TagOf(T->Version);
  }
  // The kind of the generators is written under "[LOAD]" before 9.10.
  TKwWriter W(TargetOf(K97), false);
  WriteElements(W, *Net, 15);
  EXPECT_EQ(W.Out.rfind("[LOAD]\r\n#General ", 0), 0u);
  EXPECT_EQ(ErrorOf(TargetOf(K910)), "no error");
}

TEST_F(KwOlder, SaveKeepsTheBackupAndARangeErrorTouchesNoFile) {
  ASSERT_TRUE(SaveToVersion(*Net, Out, 97, false));
  const std::string First = FileText(Out);
  EXPECT_EQ(First.rfind("K9.7\r\nNETWORK\r\n\r\n[PROPERTIES]\r\n", 0), 0u);
  Net->Valuta = "EUR";
  ASSERT_TRUE(SaveToVersion(*Net, Out, 97, true));
  const std::string Second = FileText(Out);
  EXPECT_EQ(FileText(Backup), First);
  // A growth dated in 2030 without its scale value.
  Net->GroeiLijst.back()->Datum = {47500};
  EXPECT_THROW(SaveToVersion(*Net, Out, 97, false), ERangeError);
  EXPECT_EQ(FileText(Out), Second);
  EXPECT_EQ(FileText(Backup), First);
  EXPECT_FALSE(std::filesystem::exists(Out + ".~tmp"));
}

// No text can add a line to the file: a lone LF in a note, a lone CR in an
// "#Extra " line, a line break in a sheet comment, a comment or a variable.
TEST_F(KwOlder, NoValueBreaksALineInAnyTarget) {
  Node->Notitie = "a\nb";
  Node->Bijzonderheden = {"x\ry", "z\r\n"};
  Sheet->Commentaar = {"c\nd", "e\r"};
  Net->Commentaar = {"c\rc"};
  Net->Variabelen = {"v\nv"};
  for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910), &TargetOf(K911), &TargetOf(K912)}) {
    std::string Text;
    ComposeKeywordNetwerk(*Net, false, *T, 1, Text);
    size_t Lines = 0;
    for (size_t At = Text.find("\r\n"); At != std::string::npos; At = Text.find("\r\n", At + 1)) {
      Text.replace(At, 2, "|");
      ++Lines;
    }
    EXPECT_EQ(Text.find_first_of("\r\n"), std::string::npos) << TagOf(T->Version);
    EXPECT_NE(Text.find("|#Note Text:a\x14" "b|"), std::string::npos) << TagOf(T->Version);
    EXPECT_NE(Text.find("|#Extra Text:x y|#Extra Text:z  |"), std::string::npos) << TagOf(T->Version);
    EXPECT_NE(Text.find(T->Version == K97 ? "|#Comment c d|#Comment e |" : "|#Comment Text:c d|#Comment Text:e |"),
              std::string::npos)
        << TagOf(T->Version);
    EXPECT_GT(Lines, 20u);
  }
}

// Enumerations stored without a range test (what a 9.6 or 9.7 file can
// give) find no word: no key is written for them, and no lookup reads past
// its table.
TEST_F(KwOlder, WordLookupsStayInTheirTables) {
  Net->PatroonLijst.clear();  // its "#ProfileType " has a "Sort" of its own
  TWindturbine* Wind = AddElement(CreateWindturbine(Node));
  Wind->Opgave = static_cast<TWindturbineOpgave>(2);
  auto Frame = CreateKader(nullptr);
  AddKaderPresentatie(Frame.get(), Sheet)->Soort = static_cast<TKaderSoort>(9);
  Net->KaderLijst.push_back(std::move(Frame));
  auto Case = CreateDynamischenCasus();
  Case->Gebeurtenissen.push_back(std::make_unique<TDynamischenGebeurtenis>());
  Case->Gebeurtenissen.back()->KetmarObject = Node;
  Case->Gebeurtenissen.back()->Actie = static_cast<TDynamischenActie>(9);
  Case->Gebeurtenissen.back()->RefSoort = static_cast<TDynRefSoort>(9);
  Net->DynamischenCasusLijst.push_back(std::move(Case));
  for (const TKwTarget* T : {&TargetOf(K910), &TargetOf(K911), &TargetOf(K912)}) {
    std::string Text;
    ComposeKeywordNetwerk(*Net, false, *T, 1, Text);
    for (const char* Key : {"WindSpeedOrPref:", " Sort:", "Action:", "RefSort:"})
      EXPECT_EQ(Text.find(Key), std::string::npos) << TagOf(T->Version) << " " << Key;
    EXPECT_NE(Text.find("[WINDTURBINE]\r\n"), std::string::npos);
    EXPECT_NE(Text.find("[FRAME]\r\n"), std::string::npos);
    EXPECT_NE(Text.find("[DYNAMIC CASE]\r\n#General \r\n#DynamicEvent "), std::string::npos);
  }
}

// A 9.12 file of every section these targets write, read and written again
// as each of them; the expected files are checked by hand. That file and one
// of branches compose the same text on one thread, on several and in slices.
TEST(KwOlderFile, ReadFrom912AndWrittenPerTarget) {
  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  for (const std::string File : {"sections", "branches"}) {
    testing::TReadResult In =
        testing::ReadWith(ReaderOf(K912), testing::FixtureLines("ketmar/write/" + File + "_912.knf"));
    ASSERT_TRUE(In.Netwerk);
    ASSERT_EQ(In.Failed, 0) << (In.Errors.empty() ? "" : In.Errors[0]);
    for (const char* Name : {"97", "98", "99"}) {
      const TKwTarget& T = Name[1] == '7' ? TargetOf(K97) : Name[1] == '8' ? TargetOf(K98) : TargetOf(K99);
      std::string Text;
      std::string Many;
      std::string Sliced;
      ComposeKeywordNetwerk(*In.Netwerk, false, T, 1, Text);
      ComposeKeywordNetwerk(*In.Netwerk, false, T, 6, Many);
      ComposeKeywordNetwerk(*In.Netwerk, false, T, 4, Sliced, 1);
      EXPECT_EQ(Text, Many) << File << " " << TagOf(T.Version);
      EXPECT_EQ(Text, Sliced) << File << " " << TagOf(T.Version);
      if (File == "sections") {
        EXPECT_EQ(Text, FileText(FixturePath("ketmar/write/sections_" + std::string(Name) + ".knf"))) << TagOf(T.Version);
      }
    }
  }
}

// A 9.12 file of every secondary kind (a breaker with every protection,
// zones 'C', 'M', 'P' and -1), texts, frames, legends, selections,
// variants, scenarios, dynamic cases and own characteristics, read and its
// sections of these kinds written as K9.7, K9.8 and K9.9 against
// hand-checked files.
TEST(KwWriteOverigOlderFile, ReadFrom912AndWrittenPerTarget) {
  testing::TReadResult In = testing::ReadWith(ReaderOf(K912), testing::FixtureLines("ketmar/write/overig_912.knf"));
  ASSERT_TRUE(In.Netwerk);
  ASSERT_EQ(In.Failed, 0) << (In.Errors.empty() ? "" : In.Errors[0]);
  EXPECT_TRUE(In.Errors.empty()) << In.Errors.front();
  const TNetwerk& Net = *In.Netwerk;
  for (const TKwTarget* T : OlderTargets) {
    TKwWriter W(*T, false);
    for (int32_t Kind = 1; Kind <= 5; ++Kind) WriteSecondaries(W, Net, Kind);
    WriteTextSection(W, Net);
    WriteFrameSection(W, Net);
    WriteLegendSection(W, Net);
    WriteSelectionSection(W, Net);
    WriteVariantSection(W, Net);
    WriteScenarioSection(W, Net);
    WriteDynamicCaseSection(W, Net);
    WriteOwnCharacteristicSection(W, Net);
    const std::string Name = "ketmar/write/overig_" + std::to_string(RowOf(T->Version).Save.Number) + ".knf";
    std::string Expected;
    ASSERT_TRUE(ReadWholeFile(FixturePath(Name), Expected)) << Name;
    EXPECT_EQ(W.Out, Expected) << TagOf(T->Version);
  }
}

// ---- Slices of large sections ----

// Where the objects of one kind lie in a list of several kinds, and how the
// slices of their section cut it: each slice holds about as many objects of
// the kind (exactly as many when every object is marked), the first starts at
// the list's start, the last runs to its end, and they follow each other.
struct TSliceCase {
  const char* Name;
  std::vector<std::pair<size_t, size_t>> Runs;  // (kind, objects) in list order
  size_t SliceObjects;
  size_t ObjectsPerPosition;  // elements: several share their node's position
};

TEST(KwSlices, EachSliceHoldsAboutAsManyObjectsOfItsKind) {
  const TSliceCase Cases[] = {
      {"kind in one stretch at the start", {{6, 40}, {1, 200}}, 10, 1},
      {"kind in one stretch at the end", {{1, 200}, {6, 40}}, 10, 1},
      {"kind in the middle", {{1, 100}, {6, 43}, {1, 100}}, 10, 1},
      {"kinds interleaved", {{6, 7}, {1, 3}, {6, 7}, {1, 3}, {6, 7}, {1, 3}, {6, 7}}, 4, 1},
      {"marks every few objects", {{1, 500}, {6, 1000}, {1, 500}}, 64, 1},
      {"several objects at one position", {{1, 90}, {6, 120}}, 10, 3},
      {"fewer objects than one slice", {{1, 50}, {6, 5}}, 10, 1},
  };
  for (const TSliceCase& C : Cases) {
    std::vector<size_t> KindAt;
    for (const auto& [Kind, Objects] : C.Runs) KindAt.insert(KindAt.end(), Objects, Kind);
    const TKwKinds Kinds = KwCountPerKind(C.SliceObjects, [&](auto&& Add) {
      for (size_t I = 0; I < KindAt.size(); ++I) Add(KindAt[I], I / C.ObjectsPerPosition);
    });
    const size_t Positions = (KindAt.size() + C.ObjectsPerPosition - 1) / C.ObjectsPerPosition;
    struct TSlice {
      size_t First, Last;
      bool Opens, Closes;
    };
    std::vector<TSlice> Slices;
    std::vector<TKwStep> Steps;
    AddKwSliced(Steps, Kinds, 6, C.SliceObjects, [&Slices](TKwWriter& W) {
      Slices.push_back({W.SliceFirst, W.SliceLast, W.SliceOpens, W.SliceCloses});
    });
    for (const TKwStep& Step : Steps) {
      TKwWriter W(TargetOf(K912), false);
      Step(W);
    }
    const size_t Objects = Kinds.Count[6];
    ASSERT_FALSE(Slices.empty()) << C.Name;
    EXPECT_EQ(Slices.size(), std::clamp<size_t>(Objects / C.SliceObjects, 1, 64)) << C.Name;
    EXPECT_EQ(Slices.front().First, 0u) << C.Name;
    EXPECT_EQ(Slices.back().Last, SIZE_MAX) << C.Name;
    const size_t Share = Objects / Slices.size();
    size_t Seen = 0;
    for (size_t K = 0; K < Slices.size(); ++K) {
      const TSlice& S = Slices[K];
      EXPECT_EQ(S.Opens, K == 0) << C.Name;
      EXPECT_EQ(S.Closes, K + 1 == Slices.size()) << C.Name;
      if (K > 0) {
        EXPECT_EQ(S.First, Slices[K - 1].Last) << C.Name << ", slice " << K;
      }
      size_t Held = 0;
      for (size_t I = 0; I < KindAt.size(); ++I) {
        const size_t At = I / C.ObjectsPerPosition;
        if (KindAt[I] == 6 && At >= S.First && At < std::min(S.Last, Positions)) ++Held;
      }
      Seen += Held;
      // Off by at most a mark's distance, and by the objects that share
      // the position a slice starts at.
      const size_t Slack = Kinds.MarkEvery + C.ObjectsPerPosition;
      if (K + 1 < Slices.size()) {
        EXPECT_LE(Held, Share + Slack) << C.Name << ", slice " << K;
        EXPECT_GE(Held + Slack, Share) << C.Name << ", slice " << K;
      }
    }
    EXPECT_EQ(Seen, Objects) << C.Name;
  }
  // A kind no object has, and a kind number outside the counted ones, add no step.
  const TKwKinds Kinds = KwCountPerKind(10, [](auto&& Add) { Add(size_t{1}, size_t{0}); });
  std::vector<TKwStep> Steps;
  AddKwSliced(Steps, Kinds, 6, 10, [](TKwWriter&) {});
  AddKwSliced(Steps, Kinds, 40, 10, [](TKwWriter&) {});
  AddKwSliced(Steps, Kinds, -1, 10, [](TKwWriter&) {});
  EXPECT_TRUE(Steps.empty());
}

// Cables at the start of the branch list and lines at its end: each kind's
// section is written in parts of equal numbers of its records, on threads as
// on one, and part by part with the texts reused as in one piece.
TEST(KwSlices, BranchKindsInStretchesAreWrittenInEvenParts) {
  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  testing::TNetwerkPtr Net = NewNetwerk();
  auto Sheet = CreateSheet(nullptr);
  TSheet* S = Sheet.get();
  Net->SheetLijst.push_back(std::move(Sheet));
  TKnooppunt* Nodes[2] = {};
  for (TKnooppunt*& Node : Nodes) {
    auto K = CreateKnooppunt(nullptr);
    AddKnooppuntPresentatie(K.get(), S, 0, 0);
    Node = K.get();
    Net->KnoopLijst.push_back(std::move(K));
  }
  for (int I = 0; I < 40; ++I) {
    TOwned<TTak> T;
    if (I < 20)
      T = CreateKabel(nullptr, Nodes[0], Nodes[1]);
    else
      T = CreateVerbinding(nullptr, Nodes[0], Nodes[1]);
    AddTakPresentatie(T.get(), S);
    Net->TakLijst.push_back(std::move(T));
  }
  std::string One;
  ComposeKeywordNetwerk(*Net, false, TargetOf(K912), 1, One);
  std::vector<std::string> Parts;
  ComposeKeywordParts(*Net, false, TargetOf(K912), 4, Parts, 5);
  auto Records = [](const std::string& Part) {
    size_t Count = 0;
    for (size_t At = Part.find("#General "); At != std::string::npos; At = Part.find("#General ", At + 1)) ++Count;
    return Count;
  };
  // The parts of each sliced branch section: from its header to its end.
  std::vector<std::vector<size_t>> Sections;
  for (size_t I = 0; I < Parts.size(); ++I) {
    if (Parts[I].rfind("[CABLE]\r\n", 0) == 0 || Parts[I].rfind("[LINE]\r\n", 0) == 0) Sections.emplace_back();
    if (Sections.empty() || Sections.back().size() == 4) continue;
    Sections.back().push_back(Records(Parts[I]));
  }
  ASSERT_EQ(Sections.size(), 2u);
  for (const std::vector<size_t>& Section : Sections) {
    ASSERT_EQ(Section.size(), 4u);
    for (size_t Held : Section) EXPECT_EQ(Held, Section.front());
    EXPECT_GT(Section.front(), 0u);
  }
  std::string Joined;
  for (const std::string& P : Parts) Joined += P;
  EXPECT_TRUE(One == Joined) << testing::FirstDifference(One, Joined);
  std::string Written;
  ComposeKeywordParts(*Net, false, TargetOf(K912), 4, Parts, [&Written](const std::string& P) { Written += P; }, 5);
  EXPECT_TRUE(One == Written) << testing::FirstDifference(One, Written);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
