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
// drawn, a growth with a factor of 0: K9.x -> K9.12 -> K9.10 -> read back.
TEST_F(KwOldVersionConvert, RoundTripThroughK912AndK910) {
  struct Case {
    const char* fixture;
    TKwReaderEntryFn* reader;
  };
  const Case cases[] = {{"ketmar/oud/sections_99.knf", loadK99::ReadNetwerk},
                        {"ketmar/oud/sections_910.knf", loadK910::ReadNetwerk}};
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
    // K9.12 text.
    const std::string expected = Compose912(*first.Netwerk);
    const std::string got = Compose912(*back.Netwerk);
    EXPECT_TRUE(expected == got) << c.fixture << ": " << FirstDifference(expected, got);
  }
}

// The K9.12 output of the 9.10 fixture, checked by hand.
TEST_F(KwOldVersionConvert, K910FixtureGivesTheCheckedK912File) {
  ASSERT_EQ(Convert(FixturePath("ketmar/oud/sections_910.knf"), "out.knf", "K9.12"), 0);
  const std::string expected = FileText(FixturePath("ketmar/oud/sections_910_as_912.knf"));
  const std::string got = FileText(Out("out.knf"));
  EXPECT_TRUE(expected == got) << FirstDifference(expected, got);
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
// empty GUID; the empty "Switch" of the second node must not find it.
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
  FreeNetwerk(n);
  EXPECT_EQ(Convert(input, "out.knf", "K9.12"), 0);
}

// A blocking index outside 16 bits is a bad value of its breaker in every
// keyword version: the load fails with the breaker's "invalid value;" and
// nothing is written.
TEST_F(KwOldVersionConvert, ABlockingIndexOutside16BitsFailsTheLoad) {
  for (const char* fixture : {"ketmar/oud/block_index_912.knf"}) {
    const std::string input = FixturePath(fixture);
    TNetwerk* n = CreateNetwerk();
    TStringList errors, warnings;
    EXPECT_NE(LoadNetwerk(*n, input, errors, warnings, nullptr, 0), 0) << fixture;
    ASSERT_EQ(errors.size(), 1u) << fixture;
    EXPECT_NE(errors[0].find("V2"), std::string::npos) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(": invalid value;")) << errors[0];
    FreeNetwerk(n);
    EXPECT_EQ(Convert(input, "out.knf", "K9.12"), 1) << fixture;
    EXPECT_FALSE(std::filesystem::exists(Out("out.knf"))) << fixture;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
