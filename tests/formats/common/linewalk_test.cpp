// The pieces every section reader of both products shares: the line walk with
// its pending header, the text of a record line behind its tag, and the
// boolean texts of the header sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
// the same pending header, whatever the lines hold, from every line on and
// up to every end of the walk.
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
      "#1 [a] [b]\r#2 'x [y]'\r\r[CR ALONE]\r#3 [\r",
      "[A]\n[B]\n [C]\n'[D]'\n",
      "#1 a\n#2 b\n#3 c [\n#4 d\n[END]\n#5 [\n",
  };
  for (const char* text : texts) {
    const TTextLines lines = testing::TextLines(text);
    const int32_t n = static_cast<int32_t>(lines.size());
    for (int32_t from = -1; from <= n + 1; ++from) {
      for (size_t end = 0; end <= lines.size() + 1; ++end) {
        const size_t walkEnd = end > lines.size() ? SIZE_MAX : end;
        TStringList errors;
        uint8_t failed = 0;
        TLineWalk read(lines, errors, failed, 0);
        read.Cursor = from;
        read.End = walkEnd;
        std::string_view tag, rest;
        while (ReadSectionLine(read, false, tag, rest)) {
        }
        TLineWalk skip(lines, errors, failed, 0);
        skip.Cursor = from;
        skip.End = walkEnd;
        SkipSectionRecords(skip);
        EXPECT_EQ(skip.Cursor, read.Cursor) << text << " from " << from << " to " << end;
        EXPECT_EQ(skip.PendingHeader, read.PendingHeader) << text << " from " << from << " to " << end;
      }
    }
  }
}

// The line holding a byte is the one a search line by line finds, from any
// line up to any line, in a text of any line ends, behind a byte-order mark
// left out of the lines.
TEST(LineWalk, TheLineHoldingAByteIsFoundInTheText) {
  const char* const texts[] = {"", "[", "a\n[b\r\nc[\rd", "\n\n[\n\n", "x\r\r[[\n\r\n[", "no bracket\nat all"};
  for (const char* text : texts) {
    for (const size_t first : {size_t{0}, size_t{3}}) {
      const TTextLines lines = TTextLines::Split(std::string(first, 'z') + text, first);
      for (size_t from = 0; from <= lines.size() + 1; ++from) {
        for (size_t to = 0; to <= lines.size() + 1; ++to) {
          const size_t last = std::min(to, lines.size());
          size_t want = from;
          while (want < last && lines[want].find('[') == std::string_view::npos) ++want;
          if (want > last) want = last;
          EXPECT_EQ(lines.NextLineHolding(from, to, '['), want) << text << " from " << from << " to " << to;
        }
      }
    }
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
