// The frame of a keyword read: the line walk, unknown top-level words and the
// GUID bookkeeping, independent of any section.
#include "formats/ketmar/read/kwreader.h"

#include <gtest/gtest.h>

#include "formats/ketmar/read/readers.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;

TEST(KwReaderFrame, TagAndNetworkOnlyGiveAnEmptyNetwork) {
  using TEntry = decltype(&loadK912::ReadNetwerk);
  const std::pair<TEntry, const char*> cases[] = {{loadK911::ReadNetwerk, "K9.11a"},
                                                   {loadK912::ReadNetwerk, "K9.12a"}};
  for (auto [entry, tag] : cases) {
    auto r = ReadWith(entry, TextLines(std::string(tag) + "\r\nNETWORK\r\n\r\n* a comment line\r\n"));
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_TRUE(r.Netwerk->KnoopLijst.empty());
    EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  }
}

TEST(KwReaderFrame, UnknownTopLevelWordsAreReportedOnePerLine) {
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"K9.12\nNETWORK\n[PROTECTION]\n#General A:1\n#Other\n",
       {"Onbekende gegevens: [PROTECTION]", "Onbekende gegevens: #General", "Onbekende gegevens: #Other"}},
      {"K9.12\nNETWORK\n[]\n  *indented\n", {"Onbekende gegevens: *indented"}},
      {"K9.12\nNETWORK\n\tword\n", {"Onbekende gegevens: "}},
      {"K9.12\nnetwork\nk9.12A\n", {}},
  };
  for (const Case& c : cases) {
    auto r = ReadWith(loadK912::ReadNetwerk, TextLines(c.text));
    EXPECT_EQ(r.Errors, c.errors) << c.text;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.text;
  }
}

TEST(KwReaderFrame, TheOtherVersionsTagIsUnknown) {
  auto r = ReadWith(loadK911::ReadNetwerk, TextLines("K9.12\nNETWORK\n"));
  EXPECT_EQ(r.Errors, std::vector<std::string>{"Onbekende gegevens: K9.12"});
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
