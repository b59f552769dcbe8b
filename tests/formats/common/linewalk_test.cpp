// The pieces every section reader of both products shares: the line walk with
// its pending header, the text of a record line behind its tag, and the
// boolean texts of the header sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/common/linewalk.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using TStrings = std::vector<std::string>;

TEST(LineWalk, SectionLinesEndAtAHeader) {
  const TTextLines lines = testing::TextLines("#1 a\n\n* c\n  *#2 b\n['x y'] z\n#3\n");
  TStringList errors;
  uint8_t failed = 0;
  TLineWalk r(lines, errors, failed, 0);
  std::string tag, rest;
  TStrings tags;
  while (ReadSectionLine(r, false, tag, rest)) tags.push_back(tag);
  // A line of blanks and then '*' holds a record; the '[' token ends it.
  EXPECT_EQ(tags, (TStrings{"#1", "*#2"}));
  EXPECT_EQ(r.PendingHeader, "['x y']");
  EXPECT_EQ(CurrentRecordLine(r), "['x y'] z");
  // Raw lines: every line whole, up to the next header.
  TLineWalk raw(lines, errors, failed, 0);
  TStrings all;
  ReadRawLines(raw, [&](const std::string& Line) { all.push_back(Line); });
  EXPECT_EQ(all, (TStrings{"#1 a", "", "* c", "  *#2 b"}));
  EXPECT_EQ(raw.PendingHeader, "['x y']");
  EXPECT_EQ(failed, 0);
}

// Passing over a section stops where a loop of ReadSectionLine stops, with
// the same pending header, whatever the lines hold.
TEST(LineWalk, SkippingASectionStopsWhereReadingItDoes) {
  const char* const texts[] = {
      "#1 a\n#2 b:'[x]'\n[NEXT]\n#3\n",
      "#1\n  [INDENTED] x\n#2\n",
      "#1\n\t[TABBED]\n",
      "#1\n* [COMMENT]\n*[C2]\n #2\n[]\n",
      "#1 Corners:'{(1 2) [3] }'\n\n\n'[QUOTED]' a\n#4\n",
      "#1\n\"[DQ]\" b\n#2\n",
      "#1 [not a tag\n#2\n",
      "[]\n#1\n",
      "#1\n#2\n",
      "",
      "\n  \n",
      "#1\r\n[X]\r\n",
      "#1\n   '[BLANKS QUOTED]' a\n#2\n",
      "#1\n'x[NOT]' a\n'' [NOT]\n#2\n",
      "#1\n'[UNCLOSED\n#2\n",
      "#1\n'\n[\n#2\n",
      "#1\n #2 [NOT]\n\t'[AFTER TAB]'\n[LAST]",
  };
  for (const char* text : texts) {
    const TTextLines lines = testing::TextLines(text);
    TStringList errors;
    uint8_t failed = 0;
    TLineWalk read(lines, errors, failed, 0);
    std::string_view tag, rest;
    while (ReadSectionLine(read, false, tag, rest)) {
    }
    TLineWalk skip(lines, errors, failed, 0);
    SkipSectionRecords(skip);
    EXPECT_EQ(skip.Cursor, read.Cursor) << text;
    EXPECT_EQ(skip.PendingHeader, read.PendingHeader) << text;
  }
}

TEST(LineWalk, TextAfterTag) {
  const std::pair<const char*, const char*> cases[] = {
      {"#2 Hallo wereld ", "Hallo wereld "}, {"  #2 x", "x"}, {"#2", ""}, {"#2\tTab", "Tab"}, {"#2  two", " two"},
  };
  for (const auto& [line, text] : cases) EXPECT_EQ(TextAfterTag(line), text) << line;
}

TEST(LineWalk, BooleanTexts) {
  const std::pair<const char*, bool> good[] = {{"1", true},   {"0", false},     {"-2", true},  {"0.0", false},
                                               {"true", true}, {"FALSE", false}, {"True", true}, {"2.5", true}};
  for (const auto& [text, value] : good) EXPECT_EQ(TextToBooleanOrRaise(text), value) << text;
  for (const char* bad : {"", "ja", "WAAR", "yes", " 1x", "nan", "inf"}) {
    try {
      TextToBooleanOrRaise(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid boolean value");
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
