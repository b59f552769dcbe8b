/*
 * Checks the readers that take a text line apart field by field and turn each field into a number
 * or a truth value. The cutters shorten the line they are given, so successive calls walk through
 * its fields, while the cursor makes the same walk and shows what is left through Rest(). Where
 * both exist, the line form serves as the reference and the cursor must match it token by token
 * and rest by rest. The number and boolean readers cut one token per call and raise a caller-owned
 * error flag, which has to start as false. The last test covers the step before this: choosing
 * which lines of a stream hold data.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "entry/leesutil.h"
#include "platform/numtext.h"
#include "testsupport.h"

using namespace norvath;

namespace {

struct TokenCase {
  const char* line;
  std::vector<std::string> tokens;  // after these the line must be empty
};

// The cutter changes its argument, so the loop works on a copy and the expected tokens must stand
// in cutting order. The check for an empty line catches text left over after the listed tokens,
// and the extra cut shows that reading past the end is harmless and gives an empty token.
void ExpectTokens(const TokenCase& c, std::string (*cut)(std::string&)) {
  std::string line = c.line;
  for (const std::string& expected : c.tokens) EXPECT_EQ(cut(line), expected) << '[' << c.line << ']';
  EXPECT_EQ(line, "") << '[' << c.line << ']';
  EXPECT_EQ(cut(line), "") << "an emptied line keeps giving empty tokens";
}

// The cursor gives the tokens the line variable gives, and its rest is what
// the line variable holds after each one.
void ExpectCursorAgrees(const std::string& text, bool tab) {
  TTokenCursor cursor(text);
  std::string line = text;
  // The bound ends the loop even if a cutter stops consuming text. The break stands after both
  // comparisons, so the empty rest is compared too, and an empty text still gets one round.
  for (size_t k = 0; k < text.size() + 2; ++k) {
    const std::string expected = tab ? CutTabToken(line) : CutToken(line);
    ASSERT_EQ(tab ? cursor.NextTab() : cursor.Next(), expected) << '[' << text << "] token " << k;
    ASSERT_EQ(cursor.Rest(), line) << '[' << text << "] token " << k;
    if (line.empty()) break;
  }
}

}  // namespace

// Apostrophes are stripped from a quoted token, while brackets and double quotes stay part of it.
// A closing quote ends the token even without a separator behind it, so 'a''b' gives a and then b.
// An opening quote that is never closed is cut off alone, and the text behind it becomes the next
// token.
TEST(CutToken, SplitsAtBlankRunsAndSingleTabs) {
  const TokenCase cases[] = {
      {"  abc   def", {"abc", "def"}},
      {"   ", {""}},
      {"", {""}},
      {"a\t\tb", {"a", "", "b"}},  // two TABs enclose an empty field
      {"\tx", {"", "x"}},
      {"a \t b", {"a", "b"}},        // blanks around one TAB are one separator
      {"a\t", {"a", ""}},            // a trailing TAB still yields its empty field
      {"a\t\t", {"a", "", ""}},
      {"'two words' x", {"two words", "x"}},
      {"'a''b'", {"a", "b"}},
      {"'abc", {"", "abc"}},         // unclosed apostrophe: empty token, only the quote consumed
      {"'' x", {"", "x"}},
      {"[SPECIAL TRANSFORMER] 5", {"[SPECIAL TRANSFORMER]", "5"}},
      {"[abc", {"[", "abc"}},
      {"\"a b\" c", {"\"a b\"", "c"}},
      {"\"abc", {"\"", "abc"}},
      {"ab'c d", {"ab'c", "d"}},     // quotes count only at the start of a token
      {"x[1] y", {"x[1]", "y"}},
  };
  for (const auto& c : cases) {
    ExpectTokens(c, CutToken);
    ExpectCursorAgrees(c.line, false);
  }
}

// These lines have no expected tokens of their own: the line form decides what is right. Each line
// runs in both modes, because TABs inside brackets or apostrophes could be taken for separators in
// either.
TEST(TokenCursor, AgreesWithTheLineFormOnQuotesClosedLaterOrNever) {
  const char* lines[] = {
      "[a] [b] [ c] [",  "[ [ [x",       "'a' 'b ' ' c",    "\"x\" \"y \"",  "[a\t] b\t[",
      "' ' '\t'\t'",      "[]] ]] [",      "a\t\t[b c]\t'd'", "\t\t\t",        "'x\t",
  };
  for (const char* l : lines) {
    ExpectCursorAgrees(l, false);
    ExpectCursorAgrees(l, true);
  }
}

// A token ends at the first blank or TAB whatever its length and place, also
// among bytes that differ from a separator in one bit only (0x89, 0xA0, 0x08,
// 0x28) or that are control or non-ASCII bytes.
TEST(TokenCursor, TokensEndAtTheFirstSeparatorOfAnyLength) {
  // None of the fillers opens a quoted token, so just the separator or the end of the text can end
  // one. The NUL is an ordinary byte here, since the text is a std::string with its own length.
  static const char kFillers[] = {'a', '\x89', '\xA0', '\x08', '\x28', '\x0A', '\x1F', '\x21', '\0', '\xFF', '0', '!'};
  for (size_t n = 1; n <= 26; ++n) {
    // Position 0 is left out because the token would then be empty. With at equal to n no
    // separator is written, and the token runs to the end of the text.
    for (size_t at = 1; at <= n; ++at) {
      for (const char separator : {' ', '\t'}) {
        std::string text;
        // The step of 7 shares no factor with the 12 fillers, so 12 consecutive places show each
        // filler once, and n + at shifts where the sequence starts.
        for (size_t k = 0; k < n; ++k) text += kFillers[(k * 7 + n + at) % sizeof kFillers];
        if (at < n) text[at] = separator;
        TTokenCursor cursor(text);
        EXPECT_EQ(cursor.NextView(), text.substr(0, at)) << n << ' ' << at;
        // A TAB in the last place leaves one blank, which stands for the empty field behind it; a
        // blank in the last place leaves nothing. For n = 3 and at = 2 the rest is " " after a TAB
        // and "" after a blank.
        const std::string rest = at == n ? "" : separator == '\t' && at + 1 == n ? " " : text.substr(at + 1);
        EXPECT_EQ(cursor.Rest(), rest) << n << ' ' << at;
      }
    }
  }
}

TEST(TokenCursor, LongLinesAreReadInOnePass) {
  // 200,000 unclosed quotes would rescan the line for each one; so would
  // cutting 10^6 tokens off the front of a string.
  std::string unclosed;
  for (int i = 0; i < 200000; ++i) unclosed += "[ ";
  TTokenCursor cursor(unclosed);
  for (int i = 0; i < 200000; ++i) ASSERT_EQ(cursor.Next(), "[");
  EXPECT_EQ(cursor.Rest(), "");

  std::string corners;
  for (int i = 0; i < 1000000; ++i) corners += "12 -3 ";
  TTokenCursor numbers(corners);
  int64_t sum = 0;
  for (int i = 0; i < 2000000; ++i) sum += TokenAsIntegerOrZero(numbers);
  // Each repetition adds 12 - 3 = 9, and a million of them give 9,000,000. A token lost, repeated
  // or read as 0 would change the sum.
  EXPECT_EQ(sum, 9000000);
  EXPECT_EQ(numbers.Rest(), "");
}

// The blank left behind keeps the line from being empty, so a caller that cuts until nothing is
// left still gets the empty last field. The next cut skips the blank and returns an empty token.
TEST(CutToken, TrailingTabLeavesOneBlank) {
  std::string line = "a\t";
  EXPECT_EQ(CutToken(line), "a");
  EXPECT_EQ(line, " ");
  line = "\t";
  EXPECT_EQ(CutToken(line), "");
  EXPECT_EQ(line, " ");
}

// A quoted token ends at its closing quote here as well, not at the next TAB: 'quoted' rest of
// gives two tokens although no TAB stands between them.
TEST(CutTabToken, KeepsBlanksUpToTheNextTab) {
  const TokenCase cases[] = {
      {"free text  here\t5", {"free text  here", "5"}},
      {"  a b  \tc", {"a b  ", "c"}},  // leading blanks skipped, trailing kept
      {"a b\t", {"a b", ""}},
      {"a\t\tb c", {"a", "", "b c"}},
      {"'quoted' rest of\tx", {"quoted", "rest of", "x"}},
      {"[a b] c d", {"[a b]", "c d"}},
  };
  for (const auto& c : cases) {
    ExpectTokens(c, CutTabToken);
    ExpectCursorAgrees(c.line, true);
  }
}

TEST(TokenAsFloat, ReadsCommaOrPointAndFlagsTheRest) {
  struct Case {
    const char* token;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1,5", true, 1.5},      {"1.5", true, 1.5},      {"15E-1", true, 1.5},   {"-2,25e1", true, -22.5},
      {"'0,5'", true, 0.5},    {"1.234,5", false, 0},   {"1,2,3", false, 0},    {"abc", false, 0},
      {"nan", false, 0},       {"inf", false, 0},       {"1e999", false, 0},    {"1'5", false, 0},
      {"''", false, 0},
  };
  for (const auto& c : cases) {
    // The second word shows that a refused token is consumed like a good one, so the fields behind
    // it stay in step.
    std::string line = std::string(c.token) + " next";
    bool error = false;
    // Exact comparison works because the accepted values, such as -2.25 * 10 = -22.5, have exact
    // binary forms.
    EXPECT_EQ(TokenAsFloat(line, error), c.value) << c.token;
    EXPECT_EQ(error, !c.ok) << c.token;
    EXPECT_EQ(line, "next") << c.token;
  }
  std::string empty;
  bool error = false;
  EXPECT_EQ(TokenAsFloat(empty, error), 0);
  EXPECT_TRUE(error);
  std::string bad = "x";
  EXPECT_EQ(TokenAsFloatOrZero(bad), 0);
}

TEST(TokenAsInteger, ReadsIntegerTextAndFlagsTheRest) {
  std::string line = "$1F 0x1f -7 7a  3000000000 1.0";
  bool error = false;
  EXPECT_EQ(TokenAsInteger(line, error), 31);
  EXPECT_EQ(TokenAsInteger(line, error), 31);
  EXPECT_EQ(TokenAsInteger(line, error), -7);
  EXPECT_FALSE(error);
  // The three refused tokens are 7a, 3000000000, which is above 2147483647, and 1.0. Each round
  // has a fresh flag, since one raised earlier would hide a missing error.
  for (int k = 0; k < 3; ++k) {
    bool e = false;
    EXPECT_EQ(TokenAsInteger(line, e), 0) << k;
    EXPECT_TRUE(e) << k;
  }
  bool e = false;
  EXPECT_EQ(TokenAsInteger(line, e), 0) << "empty token";
  EXPECT_TRUE(e);
  std::string last = "x 4";
  EXPECT_EQ(TokenAsIntegerOrZero(last), 0);
  EXPECT_EQ(TokenAsIntegerOrZero(last), 4);
}

// A cut token read as integer text, value and error flag, in every form: short
// signed digit runs, blanks, hexadecimal, signs alone or doubled, ten digits
// and more, the 32-bit limits; a few thousand random short tokens give what
// the integer text reading gives them.
TEST(TokenAsInteger, TokenTextAgreesWithTheIntegerReading) {
  // Nine digits always fit in 32 bits and ten may not, so the rows lie on both sides of that
  // length and of each limit. Leading zeros add length but no value: 23 digits ending in 1 still
  // give 1. Twenty nines exceed 64 bits too, which would expose a sum that wraps. The characters /
  // and : are the direct neighbours of the digits in ASCII.
  const struct {
    const char* Token;
    int32_t Value;
    bool Error;
  } cases[] = {
      {"0", 0, false},
      {"-0", 0, false},
      {"+5", 5, false},
      {"400", 400, false},
      {"-51200", -51200, false},
      {"999999999", 999999999, false},
      {"-999999999", -999999999, false},
      {"+999999999", 999999999, false},
      {"1000000000", 1000000000, false},
      {"2147483647", 2147483647, false},
      {"-2147483648", INT32_MIN, false},
      {"2147483648", 0, true},
      {"-2147483649", 0, true},
      {"3000000000", 0, true},
      {"99999999999999999999", 0, true},
      {"00000000000000000000001", 1, false},
      {"0000000001", 1, false},
      {"", 0, true},
      {"-", 0, true},
      {"+", 0, true},
      {"+-5", 0, true},
      {"--1", 0, true},
      {"1-2", 0, true},
      {"1.5", 0, true},
      {"1e3", 0, true},
      {"1,5", 0, true},
      {"12a", 0, true},
      {" 12", 12, false},
      {"12 ", 0, true},
      {"\t12", 0, true},
      {"$1F", 31, false},
      {"0x10", 16, false},
      {"x10", 16, false},
      {"-$10", -16, false},
      {"0x", 0, true},
      {"1\xC3\xA9", 0, true},
      {"1/", 0, true},
      {"1:", 0, true},
  };
  for (const auto& c : cases) {
    bool error = false;
    EXPECT_EQ(TokenTextAsInteger(c.Token, error), c.Value) << '[' << c.Token << ']';
    EXPECT_EQ(error, c.Error) << '[' << c.Token << ']';
  }
  uint32_t seed = 2718;
  for (int n = 0; n < 5000; ++n) {
    const std::string token = norvath::testing::RandomText(seed, "0123456789+- $x./:", 13);
    int32_t expected = 0;
    const bool ok = ParseIntegerText(token, expected);
    bool error = false;
    // On refused text the expected value is 0 whatever ParseIntegerText left in its result.
    EXPECT_EQ(TokenTextAsInteger(token, error), ok ? expected : 0) << '[' << token << ']';
    EXPECT_EQ(error, !ok) << '[' << token << ']';
  }
}

// Values are clamped to the nearest limit, not wrapped: 40000 becomes 32767, where keeping the low
// 16 bits would give -25536. A caller cannot learn from the flag that a value was clamped.
TEST(TokenAsInteger, NarrowFormsClampWithoutFlagging) {
  std::string line = "40000 -40000 200 -200 -1 70000 65535";
  bool error = false;
  EXPECT_EQ(TokenAsSmallInt(line, error), 32767);
  EXPECT_EQ(TokenAsSmallInt(line, error), -32768);
  EXPECT_EQ(TokenAsShortInt(line, error), 127);
  EXPECT_EQ(TokenAsShortInt(line, error), -128);
  EXPECT_EQ(TokenAsWord(line, error), 0);
  EXPECT_EQ(TokenAsWord(line, error), 65535);
  EXPECT_EQ(TokenAsWord(line, error), 65535);
  EXPECT_FALSE(error);

  std::string bad = "x y z";
  bool e1 = false, e2 = false, e3 = false;
  EXPECT_EQ(TokenAsSmallInt(bad, e1), 0);
  EXPECT_EQ(TokenAsShortInt(bad, e2), 0);
  EXPECT_EQ(TokenAsWord(bad, e3), 0);
  EXPECT_TRUE(e1 && e2 && e3);
}

// Words are compared as text, not as numbers, so 01 is refused although 1 is accepted. A refused
// word also gives false, and the flag alone tells it from a real false.
TEST(TokenAsBoolean, KnowsTheFourWordsOfEachValueInAnyCase) {
  std::string line = "waar True 1 WAHR onwaar FALSE 0 UnWahr";
  bool error = false;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(TokenAsBoolean(line, error)) << k;
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(TokenAsBoolean(line, error)) << k;
  EXPECT_FALSE(error);

  std::string bad = "yes 01";
  EXPECT_FALSE(TokenAsBoolean(bad, error));
  EXPECT_TRUE(error);
  bool e = false;
  EXPECT_FALSE(TokenAsBoolean(bad, e));
  EXPECT_TRUE(e);
  std::string other = "yes 1";
  EXPECT_FALSE(TokenAsBooleanOrFalse(other));
  EXPECT_TRUE(TokenAsBooleanOrFalse(other));
}

// One flag can therefore serve a whole record and be tested once after its last field.
TEST(ErrorFlag, IsNeverResetByALaterGoodField) {
  std::string line = "x 5 1.5 1";
  bool error = false;
  TokenAsInteger(line, error);
  EXPECT_EQ(TokenAsInteger(line, error), 5);
  EXPECT_EQ(TokenAsFloat(line, error), 1.5);
  EXPECT_TRUE(TokenAsBoolean(line, error));
  EXPECT_TRUE(error);
}

// A star marks a comment in the first column alone; behind blanks it is data. Returned lines have
// lost their carriage return, and a last line without a line feed still counts.
TEST(DataLines, SkipBlankAndStarredLines) {
  EXPECT_FALSE(IsDataLine(""));
  EXPECT_FALSE(IsDataLine(" \t\r\x01"));
  EXPECT_FALSE(IsDataLine("* comment"));
  EXPECT_TRUE(IsDataLine("  * not a comment"));
  EXPECT_TRUE(IsDataLine("\xC3\xA9"));  // a non-ASCII character is not blank

  std::istringstream file("* header\n\n \t\r\n  *starred\r\n#1 a b\nlast");
  std::string line = "before";
  ASSERT_TRUE(ReadDataLine(file, line));
  EXPECT_EQ(line, "  *starred");
  ASSERT_TRUE(ReadDataLine(file, line));
  EXPECT_EQ(line, "#1 a b");
  ASSERT_TRUE(ReadDataLine(file, line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(ReadDataLine(file, line));
  EXPECT_EQ(line, "last");

  // Skipped lines pass through the caller's variable, so after a false result it may hold a
  // comment. Callers must go by the result, not by the text.
  std::istringstream comments("x\n* one\n* two\n");
  ASSERT_TRUE(ReadDataLine(comments, line));
  EXPECT_FALSE(ReadDataLine(comments, line));
  EXPECT_EQ(line, "* two") << "the last line read stays";

  // std::getline empties its target before it finds that a stream has no characters, so the kept
  // text shows that a failed read does not reach the caller's line.
  std::istringstream none("");
  line = "kept";
  EXPECT_FALSE(ReadDataLine(none, line));
  EXPECT_EQ(line, "kept");
}
