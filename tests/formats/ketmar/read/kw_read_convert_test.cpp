// Files of 9.9 and 9.10 through the whole conversion, in this process so that
// the clock can be fixed: round trips through K9.12 and K9.10 back to the
// 9.10 reader, the encoding retry, and a file that only loads because a
// missing or empty GUID never finds the shared sheet of presentations
// without "Sheet".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "entry/loadnetwerk.h"
#include "formats/ketmar/read/readers.h"
#include "formats/ketmar/write/kwwriter.h"
#include "model/data.h"
#include "norvath.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FirstDifference;
using testing::FixturePath;
using testing::TFixedSeam;
using testing::ReadWith;
using testing::TextLines;

std::string FileText(const std::string& Name) {
  std::string Bytes;
  return ReadWholeFile(Name, Bytes) ? Bytes : std::string("<unreadable>");
}

std::string Compose912(const TNetwerk& N) {
  std::string Out;
  WriteKeywordNetwerk(N, false, KwTarget912, Out);
  return Out;
}

class KwOldVersionConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() /
          ("norvath-old-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  int Convert(const std::string& Input, const std::string& Name, const char* Tag) {
    return ConvertNetworkFile(Input.c_str(), Dir.c_str(), Name.c_str(), Tag);
  }
  std::string Out(const std::string& Name) const { return (Dir / Name).string(); }

  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  std::filesystem::path Dir;
};

// Every section of the 9.9 and 9.10 readers, every node record, every node
// drawn, a growth with a factor of 0; every element kind of each version,
// every element drawn: K9.x -> K9.12 -> K9.10 -> read back. What the targets
// cannot hold is left out of the comparison: the sub-numbers of the 9.9
// elements (K9.10 and K9.12 have no "SubNumber").
TEST_F(KwOldVersionConvert, RoundTripThroughK912AndK910) {
  struct Case {
    const char* fixture;
    TKwReaderEntryFn* reader;
  };
  const Case cases[] = {{"ketmar/oud/sections_99.knf", loadK99::ReadNetwerk},
                        {"ketmar/oud/sections_910.knf", loadK910::ReadNetwerk},
                        {"ketmar/oud/elements_99.knf", loadK99::ReadNetwerk},
                        {"ketmar/oud/elements_910.knf", loadK910::ReadNetwerk}};
  for (const Case& c : cases) {
    const std::string input = FixturePath(c.fixture);
    ASSERT_EQ(Convert(input, "to912.knf", "K9.12"), 0) << c.fixture;
    ASSERT_EQ(Convert(Out("to912.knf"), "to910.knf", "K9.10"), 0) << c.fixture;

    const testing::TReadResult first = ReadWith(c.reader, testing::FixtureLines(c.fixture));
    const testing::TReadResult back = ReadWith(loadK910::ReadNetwerk, TextLines(FileText(Out("to910.knf"))));
    EXPECT_TRUE(first.Errors.empty()) << c.fixture;
    EXPECT_TRUE(back.Errors.empty()) << c.fixture << ": " << (back.Errors.empty() ? "" : back.Errors[0]);
    EXPECT_EQ(back.Failed, 0);
    ASSERT_EQ(back.Netwerk->KnoopLijst.size(), 2u);
    ASSERT_EQ(back.Netwerk->GroeiLijst.size(), 1u);
    EXPECT_EQ(back.Netwerk->GroeiLijst[0]->Schaling[3], 0);  // a factor of 0 stays 0

    // Whatever K9.10 holds comes back: both networks compose to the same
    // K9.12 text. The K9.10 writer leaves the profile-file list out.
    first.Netwerk->Profielbestanden.clear();
    const std::string expected = Compose912(*first.Netwerk);
    const std::string got = Compose912(*back.Netwerk);
    EXPECT_TRUE(expected == got) << c.fixture << ": " << FirstDifference(expected, got);
  }
}

// The K9.12 outputs of the 9.10 sections fixture and the 9.9 elements
// fixture, checked by hand.
TEST_F(KwOldVersionConvert, FixturesGiveTheCheckedK912Files) {
  const char* const fixtures[][2] = {{"ketmar/oud/sections_910.knf", "ketmar/oud/sections_910_as_912.knf"},
                                     {"ketmar/oud/elements_99.knf", "ketmar/oud/elements_99_as_912.knf"}};
  for (const auto& [input, checked] : fixtures) {
    ASSERT_EQ(Convert(FixturePath(input), "out.knf", "K9.12"), 0) << input;
    const std::string expected = FileText(FixturePath(checked));
    const std::string got = FileText(Out("out.knf"));
    EXPECT_TRUE(expected == got) << input << ": " << FirstDifference(expected, got);
  }
}

// A 9.9 file in Windows-1252 is no valid UTF-8; it loads through the second
// decoding, and the K9.12 output holds the name in UTF-8. The same file in
// UTF-8 with a byte-order mark loads at once.
TEST_F(KwOldVersionConvert, WindowsFileLoadsThroughTheSecondDecoding) {
  const std::string cp1252 = FileText(FixturePath("ketmar/oud/cafe_99_cp1252.knf"));
  ASSERT_NE(cp1252.find("Caf\xE9'"), std::string::npos);
  std::string utf8 = cp1252;
  utf8.replace(utf8.find("Caf\xE9'"), 5, "Caf\xC3\xA9'");
  WriteWholeFile(Out("bom.knf"), "\xEF\xBB\xBF" + utf8);

  ASSERT_EQ(Convert(FixturePath("ketmar/oud/cafe_99_cp1252.knf"), "a.knf", "K9.12"), 0);
  ASSERT_EQ(Convert(Out("bom.knf"), "b.knf", "K9.12"), 0);
  const std::string a = FileText(Out("a.knf"));
  EXPECT_NE(a.find("Name:'Caf\xC3\xA9'"), std::string::npos) << a;
  const std::string b = FileText(Out("b.knf"));
  EXPECT_TRUE(a == b) << FirstDifference(a, b);
}

// The first node is drawn without "Sheet", which registers a sheet under the
// empty GUID; the empty "Switch" of the second node must not find it, nor
// the missing and empty references of the load drawn beside the first node.
TEST_F(KwOldVersionConvert, AnEmptyGuidFindsNoSheet) {
  const std::string input = FixturePath("ketmar/oud/empty_guid_910.knf");
  TNetwerk* n = CreateNetwerk();
  TStringList errors, warnings;
  EXPECT_EQ(LoadNetwerk(*n, input, errors, warnings, nullptr, 0), 0);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(n->KnoopLijst.size(), 2u);
  ASSERT_EQ(n->SheetLijst.size(), 2u);
  EXPECT_EQ(n->SheetLijst[1]->GUID, EmptyGUID);  // made for the first node
  EXPECT_TRUE(n->KnoopLijst[1]->DifferentiaalBeveiliging.Aanwezig);
  EXPECT_TRUE(n->KnoopLijst[1]->DifferentiaalBeveiliging.VermogenSchakelaars.empty());
  ASSERT_EQ(n->KnoopLijst[0]->ElementLijst.size(), 1u);
  const auto* load = CheckedCast<TBelasting>(n->KnoopLijst[0]->ElementLijst[0].get());
  EXPECT_EQ(load->Gedrag, DefaultGedrag());
  EXPECT_EQ(load->Groei, GeenGroei());
  EXPECT_EQ(load->Patroon, DefaultPatroon());
  EXPECT_EQ(load->Presentaties[0]->Sheet, n->SheetLijst[1].get());
  FreeNetwerk(n);
  EXPECT_EQ(Convert(input, "out.knf", "K9.12"), 0);
}

// An undrawn first source at a node lets a second one in; the load then
// fails on the undrawn source, which writing would leave out.
TEST_F(KwOldVersionConvert, AnUndrawnFirstSourceFailsTheLoad) {
  for (const char* tag : {"K9.9", "K9.10"}) {
    const std::string node = "{00000000-0000-0000-0000-000000000001}";
    const std::string sheet = "{00000000-0000-0000-0000-0000000000AA}";
    WriteWholeFile(Out("in.knf"), std::string(tag) + "\r\nNETWORK\r\n[SHEET]\r\n#General GUID:" + sheet +
                                      " Name:Main\r\n[]\r\n[NODE]\r\n#General GUID:" + node +
                                      " Name:N1 Unom:10\r\n#Presentation Sheet:" + sheet +
                                      " X:0 Y:0\r\n[]\r\n[SOURCE]\r\n#General Node:" + node +
                                      " GUID:{00000000-0000-0000-0000-000000000011} Name:S1\r\n#General Node:" + node +
                                      " GUID:{00000000-0000-0000-0000-000000000012} Name:S2\r\n#Presentation Sheet:" +
                                      sheet + " X:0 Y:-100\r\n[]\r\n");
    TNetwerk* n = CreateNetwerk();
    TStringList errors, warnings;
    EXPECT_NE(LoadNetwerk(*n, Out("in.knf"), errors, warnings, nullptr, 0), 0) << tag;
    ASSERT_EQ(n->KnoopLijst.size(), 1u);
    EXPECT_EQ(n->KnoopLijst[0]->ElementLijst.size(), 2u) << tag;
    ASSERT_EQ(errors.size(), 1u) << tag;
    EXPECT_EQ(errors[0], "Netvoeding N1.S1 {00000000-0000-0000-0000-000000000011}: geen geplaatste presentatie; ");
    FreeNetwerk(n);
    EXPECT_EQ(Convert(Out("in.knf"), "out.knf", "K9.12"), 1) << tag;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
