#include "formats/ketmar/write/kwwriter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "formats/ketmar/write/writers.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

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
    TKwWriter W(KwTarget912, false);
    W.WriteFloatField("X", C.Value);
    EXPECT_EQ(W.Out, std::string("X:") + C.Text + " ") << C.Value;
  }
}

TEST(KwFieldWriters, DateTimeTexts) {
  const TNumberCase Cases[] = {
      {0, "0"},         {45292.5, "45292.5"}, {45292.123456789012, "45292.123456789"},
      {45292, "45292"}, {0.00012, "0.00012"}, {0.00001, "1E-5"},
      {-1.5, "-1.5"},   {1e16, "1E16"},       {1.25e20, "1.25E20"},
  };
  for (const auto& C : Cases) EXPECT_EQ(KwDateTimeText(C.Value), C.Text) << C.Value;
  TKwWriter W(KwTarget911, false);
  W.WriteDateTimeField("SaveDateTime", 45292.5);
  EXPECT_EQ(W.Out, "SaveDateTime:45292.5 ");
}

TEST(KwFieldWriters, NonFiniteNumbersAreRefused) {
  const double Bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double V : Bad) {
    TKwWriter W(KwTarget912, false);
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
      {&KwTarget912, 255, "$000000FF"},        {&KwTarget912, -1, "$00000000"},        {&KwTarget911, -1, "$FFFFFFFF"},
      {&KwTarget910, -1, "$FFFFFFFF"},         {&KwTarget910, -2, "$FFFFFFFE"},        {&KwTarget912, -2, "$FFFFFFFE"},
      {&KwTarget911, 0x00ABCDEF, "$00ABCDEF"}, {&KwTarget912, INT32_MIN, "$80000000"},
  };
  for (const auto& C : Cases) {
    TKwWriter W(*C.Target, false);
    W.WriteColorField("Color", C.Value);
    EXPECT_EQ(W.Out, std::string("Color:") + C.Text + " ") << C.Target->Number << " " << C.Value;
  }
  // The stored value is compared with the default before -1 is mapped.
  TKwWriter W12(KwTarget912, false);
  W12.WriteColorFieldIfChanged("Color", -1, 0);
  W12.WriteColorFieldIfChanged("Fill", 0, 0);
  EXPECT_EQ(W12.Out, "Color:$00000000 ");
  TKwWriter W10(KwTarget910, false);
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
    TKwWriter W(KwTarget912, false);
    W.WriteStringField("Name", C.Value);
    EXPECT_EQ(W.Out, C.Field);
  }
  TKwWriter W(KwTarget912, false);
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
    TKwWriter W(KwTarget912, false);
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
  TKwWriter W(KwTarget912, false);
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
  TKwWriter W(KwTarget912, false);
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
  TKwWriter W(KwTarget912, false);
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

// A fixed clock and GUIDs counting up from {F0000001-...}.
class TFixedSeam : public TPlatformSeam {
 public:
  TDateTime Now() override { return 46009.123456789012; }
  TGUID NewGUID() override { return TGUID{0xF0000000u + ++Count, 0, 0, {}}; }
  int32_t Random(int32_t) override { return 0; }

 private:
  uint32_t Count = 0;
};

std::string FileText(const std::string& Name) {
  std::string Bytes;
  return ReadWholeFile(Name, Bytes) ? Bytes : std::string("<unreadable>");
}

class KwSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Template = (std::filesystem::temp_directory_path() / "kwsaveXXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Dir = Template;
    Out = Dir + "/net.knf";
    Backup = Dir + "/net.~knf";
    Net->GUID = TGUID{0x11111111u, 0x2222, 0x3333, {0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB}};
    Net->Staat = TGUID{0xA0A0A0A0u, 0xB1B1, 0xC2C2, {0xD3, 0xD3, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4}};
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  testing::TNetwerkPtr Net = NewNetwerk();
  std::string Dir, Out, Backup;
};

TEST_F(KwSave, EmptyNetworkPerTargetEqualsFixture) {
  struct TCase {
    bool (*Save)(TNetwerk&, bool, const std::string&, bool);
    const char* Fixture;
  } Cases[] = {
      {saveK910::SaveNetwerk, "ketmar/write/empty_910.knf"},
      {saveK911::SaveNetwerk, "ketmar/write/empty_911.knf"},
      {saveK912::SaveNetwerk, "ketmar/write/empty_912.knf"},
  };
  for (const auto& C : Cases) {
    ASSERT_TRUE(C.Save(*Net, false, Out, true)) << C.Fixture;
    EXPECT_EQ(FileText(Out), FileText(FixturePath(C.Fixture))) << C.Fixture;
  }
}

TEST_F(KwSave, SavingTwiceKeepsTheFirstResultAsBackup) {
  ASSERT_TRUE(WriteWholeFile(Backup, "stale backup"));
  ASSERT_TRUE(saveK912::SaveNetwerk(*Net, false, Out, false));
  // No earlier output: the stale backup is gone and none takes its place.
  EXPECT_FALSE(FileExists(Backup));
  const std::string First = FileText(Out);
  Net->Valuta = "EUR";
  ASSERT_TRUE(saveK912::SaveNetwerk(*Net, false, Out, false));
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
  EXPECT_FALSE(saveK911::SaveNetwerk(*Net, false, Out, false));
  EXPECT_EQ(FileText(Out), "earlier output");
  EXPECT_EQ(FileText(Backup), "older backup");
}

TEST_F(KwSave, ErrorWhileComposingLeavesTheFilesUntouched) {
  ASSERT_TRUE(WriteWholeFile(Out, "earlier output"));
  ASSERT_TRUE(WriteWholeFile(Backup, "older backup"));
  Net->Eigenschappen->Datum = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(saveK912::SaveNetwerk(*Net, false, Out, true), EConvertError);
  EXPECT_EQ(FileText(Out), "earlier output");
  EXPECT_EQ(FileText(Backup), "older backup");
  EXPECT_FALSE(std::filesystem::exists(Out + ".~tmp"));
}

TEST_F(KwSave, RepeatedSheetGuidIsRepairedBeforeComposing) {
  for (int I = 0; I < 2; ++I) {
    Net->SheetLijst.push_back(std::make_unique<TSheet>());
    Net->SheetLijst.back()->GUID = TGUID{0x5u, 0, 0, {}};
  }
  ASSERT_TRUE(saveK912::SaveNetwerk(*Net, false, Out, true));
  const std::string Text = FileText(Out);
  const size_t First = Text.find("[SHEET]\r\n#General GUID:'{00000005-0000-0000-0000-000000000000}' \r\n");
  ASSERT_NE(First, std::string::npos);
  // The second sheet is written under a new GUID of the seam.
  EXPECT_EQ(Text.find("{00000005-", First + 30), std::string::npos);
  EXPECT_NE(Text.find("#General GUID:'{F0000", First), std::string::npos);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
