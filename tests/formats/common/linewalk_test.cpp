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
