#include <gtest/gtest.h>

#include "platform/text.h"

using namespace norvath;

TEST(Utf8Validation, AcceptsWellFormedAndRejectsEveryMalformedClass) {
  struct Case {
    const char* bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {"\xC3\xA9", true},                // é
      {"\xE2\x82\xAC", true},            // €
      {"\xF0\x9F\x98\x80", true},        // U+1F600
      {"\xF4\x8F\xBF\xBF", true},        // U+10FFFF
      {"\xC0\xAF", false},               // overlong '/'
      {"\xE0\x80\xAF", false},           // overlong three-byte
      {"\xF0\x80\x80\xAF", false},       // overlong four-byte
      {"\xED\xA0\x80", false},           // surrogate D800
      {"\xF4\x90\x80\x80", false},       // above U+10FFFF
      {"\xC3", false},                   // truncated
      {"abc\xE2\x82", false},            // truncated at end
      {"\x80", false},                   // lone continuation
      {"\xE9t\xE9", false},              // Windows-1252 "été"
      // Around the eight-byte steps over ASCII text.
      {"abcdefg\xC3\xA9", true},                              // é across the first step
      {"abcdefgh\xF0\x9F\x98\x80", true},                      // four bytes right after a step
      {"\xC3\xA9" "abcdefghijklmnopqrstuvw\xE2\x82\xAC", true},  // steps between two letters
      {"abcdefghijklmno\x80", false},                          // lone continuation at the 16th byte
      {"abcdefghijklmnop\xC0\xAF", false},                     // overlong after two steps
      {"abcdefghijklmnop\xED\xA0\x80", false},                 // surrogate after two steps
      {"abcdefghijklmnop\xF4\x90\x80\x80", false},             // above U+10FFFF after two steps
      {"abcdefghijklmnopqrstuvwxyz\xE2\x82", false},           // truncated at the end after steps
      {"abcdefghijklmnopqrstuvwxyz12345\xFF", false},          // invalid last byte of a full step
      {"abcdefgh\xC3" "abcdefgh", false},                      // lead byte followed by ASCII
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Cp1252, DecodesEveryByteAndNeverFails) {
  EXPECT_EQ(Cp1252ToUtf8("abc"), "abc");
  EXPECT_EQ(Cp1252ToUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");  // été
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");            // euro sign
  EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\xC5\xB8");                // Ÿ
  EXPECT_EQ(Cp1252ToUtf8("\xFF"), "\xC3\xBF");                // ÿ
  // The five undefined bytes become the C1 code points of the same number.
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    std::string in(1, static_cast<char>(b));
    std::string expected = {static_cast<char>(0xC2), static_cast<char>(b)};
    EXPECT_EQ(Cp1252ToUtf8(in), expected) << int(b);
  }
  // Every single byte decodes into valid UTF-8.
  for (int b = 0; b < 256; ++b) EXPECT_TRUE(IsValidUtf8(Cp1252ToUtf8(std::string(1, static_cast<char>(b)))));
}

TEST(Cp1252, HighBytesAreFoundAtEveryPlaceOfALongAsciiRun) {
  // ASCII runs are scanned a word at a time: a high byte at any offset of a
  // word, in the tail after the last whole word, or two in one word, must
  // still be decoded, and the ASCII around them taken over unchanged.
  for (size_t len = 1; len <= 25; ++len) {
    for (size_t at = 0; at < len; ++at) {
      std::string in(len, 'k');
      in[at] = '\xE9';
      std::string expected = in.substr(0, at) + "\xC3\xA9" + in.substr(at + 1);
      EXPECT_EQ(Cp1252ToUtf8(in), expected) << len << " " << at;
      if (at + 1 < len) {
        in[at + 1] = '\x80';
        expected = in.substr(0, at) + "\xC3\xA9\xE2\x82\xAC" + in.substr(at + 2);
        EXPECT_EQ(Cp1252ToUtf8(in), expected) << len << " " << at << " pair";
      }
    }
  }
}

TEST(Cp1252, EncodesThroughTheSameTableAndRefusesWhatItCannotHold) {
  std::string bytes;
  // Every byte decoded and encoded again is that byte, the undefined five included.
  for (int b = 0; b < 256; ++b) {
    const std::string in(1, static_cast<char>(b));
    ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(in), bytes)) << b;
    EXPECT_EQ(bytes, in) << b;
  }
  ASSERT_TRUE(Utf8ToCp1252("\xE2\x82\xAC \xC5\xA0 \xE2\x80\x9C" "a\xE2\x80\x9D", bytes));  // € Š “a”
  EXPECT_EQ(bytes, "\x80 \x8A \x93" "a\x94");
  ASSERT_TRUE(Utf8ToCp1252(std::string("a\0b", 3), bytes));
  EXPECT_EQ(bytes, std::string("a\0b", 3));
  // Ł has no byte in the code page; broken UTF-8 is refused too.
  EXPECT_FALSE(Utf8ToCp1252("x\xC5\x81", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(Utf8ToCp1252("\xE9", bytes));
}

TEST(AsciiFolding, ComparesAndHashesAlike) {
  EXPECT_TRUE(SameTextAscii("Unom", "UNOM"));
  EXPECT_FALSE(SameTextAscii("Unom", "Unom "));
  // Only ASCII letters fold: é and É stay different.
  EXPECT_FALSE(SameTextAscii("\xC3\xA9", "\xC3\x89"));
  EXPECT_LT(CompareTextAscii("abc", "ABD"), 0);
  EXPECT_GT(CompareTextAscii("abd", "ABC"), 0);
  EXPECT_LT(CompareTextAscii("ab", "ABC"), 0);
  EXPECT_EQ(HashTextAscii("GeneralName"), HashTextAscii("generalname"));
  EXPECT_EQ(AsciiUpperCase("waar \xC3\xA9"), "WAAR \xC3\xA9");
  EXPECT_EQ(Utf8Length("\xC3\xA9t\xC3\xA9"), 3u);
}

TEST(EchoText, BoundsInputAndShowsControlBytesAsQuestionMarks) {
  EXPECT_EQ(EchoText("plain\ttab"), "plain\ttab");
  EXPECT_EQ(EchoText(std::string("a\0b\x1F\x7F\r\n", 7)), "a?b????");
  EXPECT_EQ(EchoText(std::string(1000, 'x')), std::string(1000, 'x'));
  EXPECT_EQ(EchoText(std::string(1001, 'x')), std::string(1000, 'x') + "...");
  // A cut never splits a character: "\xE2\x82\xAC" (the euro sign) at bytes 999..1001.
  const std::string euro = std::string(999, 'x') + "\xE2\x82\xAC" + "tail";
  EXPECT_EQ(EchoText(euro), std::string(999, 'x') + "...");
  EXPECT_EQ(EchoText(std::string(998, 'x') + "\xE2\x82\xAC" + "t"), std::string(998, 'x') + "...");
  EXPECT_EQ(EchoText(std::string(997, 'x') + "\xE2\x82\xAC" + "t"), std::string(997, 'x') + "\xE2\x82\xAC...");
}
