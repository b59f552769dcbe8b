/*
 * Tests the splitting of record lines such as Name:'Node 12' Unom:10 into a dictionary with
 * case-insensitive keys, and the typed getters that read its values. Each test fills a TFieldDict
 * by parsing, by try_emplace or from a list, then looks keys up, often in another spelling. Two
 * parsers fill it: ParseRecordFields leaves the dictionary independent of the text,
 * ParseRecordFieldsOfLine lets it refer to the caller's line, which must then outlive it. The
 * getters are held to one contract: a value that is missing or unreadable leaves the caller's
 * variable alone. Expected results come from tables, or from slower reference code run on
 * reproducible pseudo-random texts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "entry/networkfileparser.h"
#include "platform/errors.h"
#include "platform/numtext.h"

using namespace norvath;
using namespace norvath::DictionaryUtils;

namespace {

// Goes through ParseRecordFields, not the borrowing parser, so the returned dictionary stays
// usable whatever becomes of the text.
TFieldDict Fields(const char* text) {
  TFieldDict dict;
  ParseRecordFields(text, dict);
  return dict;
}

// Written with braces and upper-case digits, because the tests compare it with the text
// GUIDToString gives back.
const char* const kGuid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
// Well formed, so it can be read, yet it counts as a miss just as an absent key does.
const char* const kEmptyGuid = "{00000000-0000-0000-0000-000000000000}";

}  // namespace

// Pins the splitting rules one by one: blanks part fields, the first ':' ends the key, and a quote
// pair shields both.
TEST(RecordFields, SplitIntoKeysAndValues) {
  using Fields_ = std::vector<std::pair<std::string, std::string>>;
  // The expected pairs are looked up by key, so their order in the table says nothing about the
  // order of the fields in the dictionary.
  struct Case {
    const char* text;
    Fields_ expected;
  };
  const Case cases[] = {
      {"Name:'Node 12' Unom:10", {{"Name", "Node 12"}, {"Unom", "10"}}},
      {"Unom:10 unom:20 UNOM:30", {{"uNoM", "10"}}},  // first key wins, any spelling finds it
      {"Date:12:30", {{"Date", "12"}}},               // a second ':' cuts the value
      {"Date:'12:30'", {{"Date", "12:30"}}},
      {"Flag", {{"Flag", ""}}},
      {":x", {}},
      {"A:1    B:2 ", {{"A", "1"}, {"B", "2"}}},
      {"Name:'' X:", {{"Name", ""}, {"X", ""}}},
      {"'Key':'v w'", {{"Key", "v w"}}},
      {"'K:v' X:1", {{"K", "v"}, {"X", "1"}}},  // a quote pair around a whole field goes first...
      {"'K:v'", {{"K:v", ""}}},                 // ...except on the last field, taken as it is
      {"Name:'a b", {{"Name", "'a b"}}},  // unclosed quote: the rest stays one value
      {"Text:'\xC3\xA9t\xC3\xA9 \xE2\x82\xAC'", {{"Text", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    TFieldDict dict = Fields(c.text);
    // The lookups below cannot notice a surplus entry; the size can. For ":x" it is the sole check
    // that a field without a key is dropped.
    EXPECT_EQ(dict.size(), c.expected.size()) << c.text;
    for (const auto& [key, value] : c.expected) {
      std::optional<std::string_view> found = dict.get(key);
      // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it
      // is empty.
      ASSERT_TRUE(found) << c.text << " key " << key;
      EXPECT_EQ(*found, value) << c.text << " key " << key;
    }
  }
}

// If entries of the first record survived, the first-wins rule would keep A at 1 and B would make
// the size 2.
TEST(RecordFields, ReusedDictionaryIsClearedPerRecord) {
  TFieldDict dict;
  ParseRecordFields("A:1 B:2", dict);
  ParseRecordFields("a:3", dict);
  ASSERT_EQ(dict.size(), 1u);
  EXPECT_EQ(dict.get("A"), "3");
}

// Spellings that compare equal must hash equal, or a lookup would search the wrong place in the
// index and miss a stored key.
TEST(RecordFields, HashAgreesWithCaseInsensitiveEquality) {
  TAsciiCaseHash hash;
  EXPECT_EQ(hash("CablePart"), hash("cablepart"));
  EXPECT_EQ(hash("CablePart"), hash("CABLEPART"));
  TFieldDict dict;
  // The key and value strings are temporaries that die with the statement, so the loop below works
  // only because try_emplace keeps its own copy of both.
  for (int i = 0; i < 200; ++i) dict.try_emplace("Key" + std::to_string(i), std::to_string(i));
  for (int i = 0; i < 200; ++i) EXPECT_EQ(dict.count("kEY" + std::to_string(i)), 1u) << i;
}

TEST(RecordFields, FirstWinsAndReuseAcrossLongAndShortRecords) {
  // 60 fields, each key repeated later in another spelling with another
  // value, so the index grows while duplicates keep arriving.
  std::string longRecord;
  // The values contain a blank, so they are quoted; the repeats below carry "second" and would
  // show up at once if a later spelling replaced an earlier one.
  for (int i = 0; i < 60; ++i) longRecord += "Key" + std::to_string(i) + ":'first " + std::to_string(i) + "' ";
  for (int i = 0; i < 60; ++i) longRecord += "kEY" + std::to_string(i) + ":second ";
  // Open has to come last, because its unclosed quote takes in the rest of the record. Time keeps
  // its colons thanks to the quotes, while Cut without them ends at the second ':' and gives 12.
  longRecord += "Time:'12:30:15' Cut:12:30 Q:'it''s' Open:'a:b";
  TFieldDict dict;
  // The second round fills a dictionary that has been grown, refilled with less and cleared, so
  // leftovers in the index would show there.
  for (int round = 0; round < 2; ++round) {
    ParseRecordFields(longRecord, dict);
    // 60 numbered keys plus Time, Cut, Q and Open make 64; the 60 repeated keys add nothing.
    ASSERT_EQ(dict.size(), 64u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(dict.get("KEY" + std::to_string(i)), "first " + std::to_string(i)) << i;
    EXPECT_EQ(dict.get("time"), "12:30:15");
    EXPECT_EQ(dict.get("CUT"), "12");
    EXPECT_EQ(dict.get("Q"), "it''s");
    EXPECT_EQ(dict.get("Open"), "'a:b");

    ParseRecordFields("key7:x B:'y z'", dict);  // shorter: nothing of the long record stays
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.get("Key7"), "x");
    EXPECT_EQ(dict.get("b"), "y z");
    EXPECT_FALSE(dict.contains("Key8"));
    EXPECT_FALSE(dict.contains("Time"));
    dict.clear();
    EXPECT_TRUE(dict.empty());
    EXPECT_FALSE(dict.contains("Key7"));
  }
}

TEST(RecordFields, AgreeWithSplittingFieldByField) {
  // Records made of blanks, apostrophes, colons and a few letters, parsed
  // directly and by taking fields off one by one with SplitQuotedField and
  // splitting each with SplitKeyValue; the first spelling of a key wins.
  // The second alphabet makes long records whose blanks, apostrophes and
  // colons lie far apart, at every offset within the words the parser scans;
  // the third long records dense with them, whose quoted stretches end in
  // other words than they start.
  const std::string alphabets[] = {"  ''::aAb", std::string(" ':") + std::string(20, 'x') + "Y", " ':xY"};
  // Goes with the alphabets by position, both being picked by n % 3. The value is an exclusive
  // bound on the length, so the first kind of record has 0 to 23 characters.
  const size_t longest[] = {24, 96, 300};
  uint32_t seed = 12345;
  TFieldDict dict;
  for (int n = 0; n < 10000; ++n) {
    const std::string& alphabet = alphabets[n % 3];
    std::string text;
    // A linear congruential generator: unsigned arithmetic wraps modulo 2^32, so each run builds
    // the same texts and a failure can be repeated. The low bits of such a generator are its
    // weakest, hence the shifts before each remainder.
    seed = seed * 1664525u + 1013904223u;
    const size_t length = (seed >> 20) % longest[n % 3];
    for (size_t k = 0; k < length; ++k) {
      seed = seed * 1664525u + 1013904223u;
      text += alphabet[(seed >> 16) % alphabet.size()];
    }
    std::vector<std::pair<std::string, std::string>> expected;
    std::string line = text;
    while (!line.empty()) {
      // Takes the first field off the front and shortens the line, which is what ends the loop. It
      // removes the quote pair around a field only when a separator follows, so the last field
      // keeps its quotes.
      std::string field = SplitQuotedField(line, ' ', '\'');
      std::string parts[2];
      SplitKeyValue(field, ':', parts, '\'');
      // Empty keys come from runs of blanks, which yield empty fields, and from fields such as
      // ":x". The parser stores neither, so the reference skips them too.
      if (parts[0].empty()) continue;
      bool known = false;
      // A plain linear search, so that the reference for the first-wins rule does not lean on the
      // hashing being tested.
      for (const auto& e : expected) known = known || SameTextAscii(e.first, parts[0]);
      if (!known) expected.emplace_back(parts[0], parts[1]);
    }
    ParseRecordFields(text, dict);
    // Stops at the first record that disagrees and prints it in brackets, which make leading and
    // trailing blanks visible.
    ASSERT_EQ(dict.size(), expected.size()) << "[" << text << "]";
    for (const auto& [key, value] : expected) ASSERT_EQ(dict.get(key), value) << "[" << text << "] key " << key;
  }
}

TEST(RecordFields, KeysWithTheSameFoldedHashStayApart) {
  // Bit 5 folds a..z onto A..Z but also '@' onto '`', '[' onto '{' and so on;
  // keys longer than 16 bytes may differ only in the middle.
  const char* const keys[] = {"A@", "a`", "X[1]", "X{1}", "Prefix_AAAA_middle_Suffix", "Prefix_AAAB_middle_Suffix",
                              "Prefix_aaaa_middle_Suffix", "k", "K0"};
  TFieldDict dict;
  // The value is the key's own spelling, so a lookup reveals which entry it reached, not merely
  // that it reached one.
  for (const char* key : keys) dict.try_emplace(key, key);
  EXPECT_EQ(dict.size(), 8u);  // only "Prefix_aaaa..." is a spelling of an earlier key
  for (const char* key : keys) {
    // Upper-casing changes letters alone: "a`" becomes "A`" and must still lead to "a`", not to
    // "A@", although '@' and '`' differ in bit 5 only.
    std::string upper = AsciiUpperCase(key);
    ASSERT_TRUE(dict.contains(upper)) << key;
    // Compared without case because "Prefix_aaaa_middle_Suffix" was never stored: its lookup
    // answers with the earlier spelling "Prefix_AAAA_middle_Suffix".
    EXPECT_TRUE(SameTextAscii(*dict.get(upper), key)) << key;
  }
  EXPECT_EQ(dict.get("prefix_aaaa_MIDDLE_suffix"), "Prefix_AAAA_middle_Suffix");
  // With bit 5 ignored this text would equal both X[1] and X{1}; its brackets are mixed, so it
  // matches neither.
  EXPECT_FALSE(dict.contains("x[1}"));
  EXPECT_FALSE(dict.contains(""));
}

TEST(RecordFields, KeysDifferingInOneByteAtAnyPlace) {
  // Keys of every length up to 20 are compared a word at a time, the last
  // word overlapping: a key that differs from the stored one in any one
  // byte is another key, one that differs only in the case of a letter is
  // the same.
  for (size_t length = 1; length <= 20; ++length) {
    std::string key;
    // Gives "a", "ab" and so on up to 't' as the twentieth letter. All bytes differ and are
    // lower-case letters, so each place can be tried with another case.
    for (size_t k = 0; k < length; ++k) key += static_cast<char>('a' + k);
    TFieldDict dict;
    ParseRecordFields(key + ":v", dict);
    for (size_t at = 0; at < length; ++at) {
      std::string other = key;
      // An underscore is no letter and does not occur in the key, so the changed text cannot be a
      // spelling of it.
      other[at] = '_';
      EXPECT_FALSE(dict.contains(other)) << other;
      // Overwrites the underscore, so the text now differs from the stored key in the case of this
      // one letter.
      other[at] = AsciiUpper(key[at]);
      EXPECT_EQ(dict.get(other), "v") << other;
    }
  }
}

TEST(RecordFields, HeadsFoldExactlyTheAsciiLetters) {
  // Every byte value at every place of a head word, between neighbours that
  // are letters or not: only a..z change, into A..Z.
  for (int place = 0; place < 8; ++place) {
    for (int b = 0; b < 256; ++b) {
      // '`' and '{' lie just outside a..z and '@' just below 'A', where a range check is easily
      // off by one. 0xE1 is 'a' with the top bit set and must not pass for a letter. Varying the
      // neighbours shows any carry that spills from one byte of the word into the next.
      for (const unsigned char neighbour : {'a', 'Z', '`', '{', '@', '\x80', '\xE1'}) {
        uint64_t word = 0;
        uint64_t expected = 0;
        for (int k = 0; k < 8; ++k) {
          const auto c = static_cast<unsigned char>(k == place ? b : neighbour);
          // Byte k occupies bits 8k to 8k+7. With 'b' at place 1 the word holds 0x62 in bits 8 to
          // 15, and the expected word holds 0x42 there.
          word |= uint64_t{c} << (8 * k);
          // The result goes through unsigned char first: where char is signed, a byte such as 0x80
          // is negative, and widening it directly would set all the bits above it.
          expected |= uint64_t{static_cast<unsigned char>(AsciiUpper(static_cast<char>(c)))} << (8 * k);
        }
        ASSERT_EQ(TFieldKey::UpperWord(word), expected) << "byte " << b << " at " << place;
      }
    }
  }
}

TEST(RecordFields, RecordsOfEveryLengthWhileTheIndexGrows) {
  // A fresh dictionary's index grows at every power of two, by parsing and
  // by try_emplace, and is reset slot by slot for the next record. Each key
  // comes twice, the second spelling upper-cased with another value.
  for (int n = 1; n <= 70; ++n) {
    std::string record;
    for (int i = 0; i < n; ++i) record += "key" + std::to_string(i) + ":" + std::to_string(i) + " ";
    for (int i = 0; i < n; ++i) record += "KEY" + std::to_string(i) + ":x ";
    TFieldDict dict;
    // Both parsers fill the same dictionary in turn, so the borrowing pass also runs on an index
    // that has just been used and reset.
    for (const bool borrow : {false, true}) {
      if (borrow)
        ParseRecordFieldsOfLine(record, dict);
      else
        ParseRecordFields(record, dict);
      ASSERT_EQ(dict.size(), static_cast<size_t>(n)) << n;
      for (int i = 0; i < n; ++i) ASSERT_EQ(dict.get("Key" + std::to_string(i)), std::to_string(i)) << n << " " << i;
      EXPECT_FALSE(dict.contains("key" + std::to_string(n))) << n;
    }
    // The last parse left the dictionary borrowing from record, so the first addition also has to
    // take over the borrowed text. The keys run on from n to 2n - 1, which makes the index grow
    // from a parsed state.
    for (int i = n; i < 2 * n; ++i) {
      EXPECT_TRUE(dict.try_emplace("Key" + std::to_string(i), "added")) << n << " " << i;
      EXPECT_FALSE(dict.try_emplace("kEy" + std::to_string(i), "again")) << n << " " << i;
    }
    ASSERT_EQ(dict.size(), static_cast<size_t>(2 * n)) << n;
    for (int i = 0; i < 2 * n; ++i)
      EXPECT_EQ(dict.get("KEY" + std::to_string(i)), i < n ? std::to_string(i) : "added") << n << " " << i;
    // Key1 was present for each n, even for n = 1, where the loop above added it. Finding it after
    // this short record would mean that a slot had not been reset.
    ParseRecordFields("Key0:short", dict);
    EXPECT_EQ(dict.size(), 1u);
    EXPECT_EQ(dict.get("key0"), "short");
    EXPECT_FALSE(dict.contains("Key1")) << n;
  }
}

TEST(RecordFields, LiteralKeysHashAsRuntimeKeysOfAnyCase) {
  // A literal's hash and presence bit are computed at compile time, a
  // runtime text's on construction, and the dictionary's own at run time:
  // all must agree, for every length the hash reads differently.
  constexpr TFieldKey kLiterals[] = {"A", "Nr", "Abc", "Unom", "Cable", "CableXY", "CablePar", "CablePart",
                                     "SixteenCharKeyAb", "SeventeenCharKeyX", "MaintenanceCancelDuration"};
  // The lengths are 1 to 5, 7, 8, 9, 16, 17 and 25, so keys just below, at and just above eight
  // bytes are covered, and likewise sixteen and seventeen.
  for (const TFieldKey& literal : kLiterals) {
    std::string lower(literal.Text);
    // Adding 32 turns 'A' (65) into 'a' (97), so the runtime key differs from the literal in the
    // case of its letters and nothing else.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    const TFieldKey runtime(lower);
    EXPECT_EQ(runtime.Hash, literal.Hash) << lower;
    EXPECT_EQ(runtime.Head, literal.Head) << lower;
    EXPECT_EQ(runtime.Bit, literal.Bit) << lower;
    TFieldDict dict;
    // A named string, because the dictionary refers to its characters; a temporary would be gone
    // before the lookup below.
    const std::string record = lower + ":1";
    ParseRecordFieldsOfLine(record, dict);
    EXPECT_EQ(dict.get(literal), "1") << lower;
  }
}

TEST(RecordFields, BorrowedLineIsReadWhereItLies) {
  const std::string line = "A:1 Bc:'2 3' D";
  TFieldDict dict;
  ParseRecordFieldsOfLine(line, dict);
  ASSERT_EQ(dict.size(), 3u);
  ASSERT_TRUE(dict.contains("bC"));
  const std::string_view b = *dict.get("bC");
  EXPECT_EQ(b, "2 3");
  // The value starts at offset 8 of the line, behind the opening quote. A view that points between
  // the ends of the line's buffer can only be the line's own text.
  EXPECT_TRUE(b.data() > line.data() && b.data() < line.data() + line.size());  // no copy
  // Adding a field copies the borrowed text first; the fields keep their values.
  EXPECT_TRUE(dict.try_emplace("E", *dict.get("A")));
  EXPECT_EQ(dict.get("a"), "1");
  EXPECT_EQ(dict.get("e"), "1");
  EXPECT_EQ(dict.get("D"), "");
  ASSERT_TRUE(dict.contains("BC"));
  // Fetched anew after the addition, since the dictionary now keeps the text itself; the earlier
  // view still points into the line.
  const std::string_view copied = *dict.get("BC");
  EXPECT_FALSE(copied.data() > line.data() && copied.data() < line.data() + line.size());
  // A copy of a borrowing dictionary refers to the same line; refilling the
  // dictionary from a copy leaves nothing borrowed.
  TFieldDict other;
  // The borrowed text is a string literal, so it outlives both this dictionary and the copy made
  // of it.
  ParseRecordFieldsOfLine("X:9", other);
  TFieldDict copy = other;
  EXPECT_EQ(copy.get("x"), "9");
  // The temporary string is destroyed at the end of this statement, so the next line finds "8"
  // only if the parser copied the text.
  ParseRecordFields(std::string("Y:8"), other);
  EXPECT_EQ(other.get("y"), "8");
  EXPECT_FALSE(other.contains("X"));
  ParseRecordFieldsOfLine("", other);
  EXPECT_TRUE(other.empty());
}

TEST(RecordFields, HandBuiltCopiedAndMovedDictionaries) {
  TFieldDict dict;
  ParseRecordFields("A:1", dict);
  EXPECT_TRUE(dict.try_emplace("B", "2"));
  EXPECT_FALSE(dict.try_emplace("b", "3"));  // the first entry holds
  EXPECT_FALSE(dict.try_emplace("", "4"));   // an empty key is never stored
  // A key and value taken from the dictionary itself.
  EXPECT_TRUE(dict.try_emplace(std::string(*dict.get("A")) + "x", *dict.get("B")));
  // Key and value are both views into the dictionary's own text, which the addition may move. They
  // must be read before that happens, or the new entry would hold garbage.
  EXPECT_TRUE(dict.try_emplace(*dict.get("B"), *dict.get("A")));
  // A, B, 1x and 2; the repeated b and the empty key were refused.
  EXPECT_EQ(dict.size(), 4u);
  EXPECT_EQ(dict.count("1X"), 1u);
  EXPECT_EQ(dict.get("1x"), "2");
  EXPECT_EQ(dict.get("2"), "1");

  // Short texts live inside the string object; copies and moves must still
  // find their own values.
  TFieldDict copy = dict;
  // Comes after the copy, because dict is not to be read once it has been moved from.
  TFieldDict moved = std::move(dict);
  for (const TFieldDict* d : {&copy, &moved}) {
    EXPECT_EQ(d->size(), 4u);
    EXPECT_EQ(d->get("a"), "1");
    EXPECT_EQ(d->get("B"), "2");
  }
  // Refilling the copy must leave the moved dictionary alone, which shows that the two share no
  // text.
  ParseRecordFields("C:5", copy);
  EXPECT_EQ(moved.get("A"), "1");
  EXPECT_FALSE(moved.contains("C"));

  // The list follows the rules of try_emplace: v repeats V and the empty key is refused, so one
  // entry remains.
  TFieldDict listed{{"V", "1"}, {"v", "2"}, {"", "3"}};
  EXPECT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed.get("V"), "1");
}

TEST(QuotedSplit, FieldsKeyValuePartsAndQuotePairs) {
  std::string line = "'a b' c";
  EXPECT_EQ(SplitQuotedField(line, ' ', '\''), "a b");
  EXPECT_EQ(line, "c");
  EXPECT_EQ(SplitQuotedField(line, ' ', '\''), "c");
  EXPECT_EQ(line, "");

  line = "'x'";  // no separator: the whole line as it is, quotes kept
  EXPECT_EQ(SplitQuotedField(line, ' ', '\''), "'x'");
  // Passing '\0' as the quote switches quoting off; with '\'' the apostrophe would open a quoted
  // stretch.
  line = "a'b c";  // without quoting the apostrophe is ordinary
  EXPECT_EQ(SplitQuotedField(line, ' ', '\0'), "a'b");
  EXPECT_EQ(line, "c");

  // Filled beforehand to show that SplitKeyValue writes each part, emptying those for which the
  // text has nothing.
  std::string parts[3] = {"stale", "stale", "stale"};
  SplitKeyValue("a:'b:c':d:e", ':', parts, '\'');
  EXPECT_EQ(parts[0], "a");
  EXPECT_EQ(parts[1], "b:c");
  EXPECT_EQ(parts[2], "d");  // e has no place and is dropped
  SplitKeyValue("a", ':', parts, '\'');
  EXPECT_EQ(parts[0], "a");
  EXPECT_EQ(parts[1], "");
  EXPECT_EQ(parts[2], "");

  // A pair needs two characters: a lone apostrophe is both first and last but stays as it is,
  // while "''" becomes empty.
  const std::pair<const char*, const char*> dequote[] = {
      {"'x'", "x"}, {"''", ""}, {"'", "'"}, {"'x", "'x"}, {"x'", "x'"}, {"", ""}};
  for (const auto& [in, out] : dequote) {
    EXPECT_EQ(Dequote(in, '\''), out) << in;
    EXPECT_EQ(StripQuotePair(in, '\''), out) << in;
  }
}

TEST(DictionaryGetters, MissingKeyChangesNothing) {
  // Holds some other key, so the misses below are real lookups that fail, not lookups in an empty
  // dictionary.
  TFieldDict dict = Fields("Other:1");
  bool error = false;
  // The starting values differ from what a getter would leave by clearing its target. Several
  // getters share i8, i and d, so a single check at the end covers them together.
  std::string s = "s";
  int32_t i = 5;
  int8_t i8 = 5;
  int16_t i16 = 5;
  uint16_t u16 = 5;
  double d = 5;
  bool b = true;
  char32_t ch = U'c';
  EXPECT_FALSE(TryGetString(dict, "Name", s));
  TryGetChar(dict, "Name", ch, error);
  TryGetBool(dict, "Name", b, error);
  TryGetBoolAsShortInt(dict, "Name", i8, error);
  TryGetInt(dict, "Name", i, error);
  TryGetShortInt(dict, "Name", i8, error);
  TryGetSmallInt(dict, "Name", i16, error);
  TryGetWord(dict, "Name", u16, error);
  TryGetDouble(dict, "Name", d, error);
  TryGetFracDouble(dict, "Name", d, error);
  TryGetDateTime(dict, "Name", d, error);
  TryGetColor(dict, "Name", i);
  EXPECT_FALSE(error);
  EXPECT_EQ(s, "s");
  EXPECT_EQ(ch, U'c');
  EXPECT_TRUE(b);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(i8, 5);
  EXPECT_EQ(i16, 5);
  EXPECT_EQ(u16, 5);
  EXPECT_EQ(d, 5);
  // The Return forms have no caller's variable to leave alone, so a missing key gives an empty
  // text or zero, and still no error.
  EXPECT_EQ(ReturnString(dict, "Name"), "");
  EXPECT_EQ(ReturnInt(dict, "Name", error), 0);
  EXPECT_EQ(ReturnDouble(dict, "Name", error), 0);
  EXPECT_FALSE(error);
}

TEST(DictionaryGetters, IntegersCheckTheirRangeAndKeepTheValueOnError) {
  struct Case {
    const char* text;
    bool okInt, okShort, okSmall, okWord;
  };
  // The rows sit on the edges of the ranges: -128 to 127, -32768 to 32767 and 0 to 65535. So 128
  // is too big for the 8-bit getter but fine for the others, and -128 fails only as an unsigned
  // word.
  const Case cases[] = {
      {"127", true, true, true, true},       {"128", true, false, true, true},
      {"-128", true, true, true, false},     {"-129", true, false, true, false},
      {"32768", true, false, false, true},   {"-32768", true, false, true, false},
      {"65535", true, false, false, true},   {"65536", true, false, false, false},
      {"$1F", true, true, true, true},       {"3000000000", false, false, false, false},
      {"12a", false, false, false, false},   {"", false, false, false, false},
  };
  for (const auto& c : cases) {
    TFieldDict dict{{"V", c.text}};
    bool eInt = false, eShort = false, eSmall = false, eWord = false;
    // No row has the value 7, so finding 7 after an error proves that nothing was written.
    int32_t vInt = 7;
    int8_t vShort = 7;
    int16_t vSmall = 7;
    uint16_t vWord = 7;
    TryGetInt(dict, "v", vInt, eInt);
    TryGetShortInt(dict, "v", vShort, eShort);
    TryGetSmallInt(dict, "v", vSmall, eSmall);
    TryGetWord(dict, "v", vWord, eWord);
    EXPECT_EQ(eInt, !c.okInt) << c.text;
    EXPECT_EQ(eShort, !c.okShort) << c.text;
    EXPECT_EQ(eSmall, !c.okSmall) << c.text;
    EXPECT_EQ(eWord, !c.okWord) << c.text;
    if (!c.okShort) {
      EXPECT_EQ(vShort, 7) << c.text;
    }
    if (!c.okSmall) {
      EXPECT_EQ(vSmall, 7) << c.text;
    }
    if (!c.okWord) {
      EXPECT_EQ(vWord, 7) << c.text;
    }
    if (c.okInt) {
      bool e = false;
      EXPECT_EQ(ReturnInt(dict, "V", e), vInt) << c.text;
      EXPECT_FALSE(e);
    }
  }
  TFieldDict dict{{"V", "-129"}};
  bool error = false;
  int32_t v = 0;
  TryGetInt(dict, "V", v, error);
  EXPECT_EQ(v, -129);
  // The old entry has to go first, since try_emplace would refuse a second V and leave -129 in
  // place.
  dict.clear();
  dict.try_emplace("V", "x");
  EXPECT_EQ(ReturnInt(dict, "V", error), 0);
  EXPECT_TRUE(error);
}

TEST(DictionaryGetters, IntegerTextsKeepTheirValuesAndAcceptance) {
  // As the integer getters have always read them: short plain decimals
  // take a shorter way than blanks, hexadecimal forms, long digit runs and
  // garbage, and every one must come out the same.
  struct Case {
    const char* text;
    bool okInt;
    int32_t valueInt;
    bool okSmall;
    int16_t valueSmall;
  };
  // Leading blanks are accepted, trailing ones and tabs are not. Hexadecimal text is read as a
  // 32-bit pattern before the range check, so $FFFFFFFF is -1 and fits the 16-bit getter too,
  // while $100000000 needs a 33rd bit and fails. Where ok is false the value column is not used.
  const Case cases[] = {
      {"0", true, 0, true, 0},
      {"-0", true, 0, true, 0},
      {"+0", true, 0, true, 0},
      {"7", true, 7, true, 7},
      {"-7", true, -7, true, -7},
      {"+7", true, 7, true, 7},
      {"007", true, 7, true, 7},
      {"-007", true, -7, true, -7},
      {"1284", true, 1284, true, 1284},
      {"999999999", true, 999999999, false, 0},
      {"-999999999", true, -999999999, false, 0},
      {"1000000000", true, 1000000000, false, 0},
      {"2147483647", true, 2147483647, false, 0},
      {"2147483648", false, 0, false, 0},
      {"-2147483648", true, INT32_MIN, false, 0},
      {"-2147483649", false, 0, false, 0},
      {"4294967296", false, 0, false, 0},
      {"99999999999999999999", false, 0, false, 0},
      {"", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"+", false, 0, false, 0},
      {" 1", true, 1, true, 1},
      {"1 ", false, 0, false, 0},
      {"  -12", true, -12, true, -12},
      {"\t1", false, 0, false, 0},
      {"1\t", false, 0, false, 0},
      {"1.0", false, 0, false, 0},
      {"1,0", false, 0, false, 0},
      {"1e3", false, 0, false, 0},
      {"0x10", true, 16, true, 16},
      {"0X1f", true, 31, true, 31},
      {"$1F", true, 31, true, 31},
      {"x10", true, 16, true, 16},
      {"-$10", true, -16, true, -16},
      {"$", false, 0, false, 0},
      {"0x", false, 0, false, 0},
      {"$FFFFFFFF", true, -1, true, -1},
      {"$100000000", false, 0, false, 0},
      {"$000000000001", true, 1, true, 1},
      {"--1", false, 0, false, 0},
      {"+-1", false, 0, false, 0},
      {"1-", false, 0, false, 0},
      {"12a", false, 0, false, 0},
      {"a12", false, 0, false, 0},
      {"\xD9\xA3", false, 0, false, 0},
      {"\xC2\xB9", false, 0, false, 0},
      {"0000000000000000000001", true, 1, true, 1},
      {"-0000000002147483648", true, INT32_MIN, false, 0},
      {"1_000", false, 0, false, 0},
      {"- 1", false, 0, false, 0},
  };
  for (const auto& c : cases) {
    TFieldDict dict{{"V", c.text}};
    bool eInt = false, eSmall = false, eReturn = false;
    // Neither 12345 nor 123 occurs as a result in the table, so an untouched variable can be told
    // from a written one.
    int32_t vInt = 12345;
    int16_t vSmall = 123;
    TryGetInt(dict, "V", vInt, eInt);
    TryGetSmallInt(dict, "V", vSmall, eSmall);
    EXPECT_EQ(eInt, !c.okInt) << c.text;
    EXPECT_EQ(vInt, c.okInt ? c.valueInt : 12345) << c.text;
    EXPECT_EQ(eSmall, !c.okSmall) << c.text;
    EXPECT_EQ(vSmall, c.okSmall ? c.valueSmall : 123) << c.text;
    // On an error ReturnInt gives 0, the same as for the text "0"; only the flag tells the two
    // apart.
    EXPECT_EQ(ReturnInt(dict, "V", eReturn), c.okInt ? c.valueInt : 0) << c.text;
    EXPECT_EQ(eReturn, !c.okInt) << c.text;
  }
  // Random signed digit runs of up to twelve digits: the number when it
  // fits 32 bits, an error otherwise.
  uint64_t seed = 4242;
  // Returns a number from 0 to n - 1, so n must not be zero. It uses the upper 31 bits of the
  // state, because the low bits of this kind of generator repeat soonest.
  auto next = [&seed](uint32_t n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(seed >> 33) % n;
  };
  for (int n = 0; n < 4000; ++n) {
    std::string text;
    const uint32_t sign = next(3);
    if (sign < 2) text += sign == 0 ? '-' : '+';
    const uint32_t count = 1 + next(12);
    int64_t magnitude = 0;
    for (uint32_t k = 0; k < count; ++k) {
      // Half the time the first digit is forced to 2. Ten-digit numbers then run from 2000000000
      // to 2999999999, on both sides of the limit 2147483647, which evenly drawn digits would
      // seldom approach.
      const uint32_t d = k == 0 && next(2) == 0 ? 2 : next(10);
      text += static_cast<char>('0' + d);
      magnitude = magnitude * 10 + d;
    }
    // Twelve digits fit easily in 64 bits, so the sign and the range test are exact here. That
    // matters for 2147483648, which fits 32 bits only when it is negative.
    const int64_t number = sign == 0 ? -magnitude : magnitude;
    const bool fits = number >= INT32_MIN && number <= INT32_MAX;
    TFieldDict dict{{"V", text}};
    bool error = false;
    int32_t v = 12345;
    TryGetInt(dict, "V", v, error);
    EXPECT_EQ(error, !fits) << text;
    EXPECT_EQ(v, fits ? static_cast<int32_t>(number) : 12345) << text;
  }
}

TEST(DictionaryGetters, FloatsTryCommaThenPointThenApostrophe) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Each attempt allows a single kind of separator. "1.234,5" fails as the comma form because of
  // the point, as the point form because of the comma, and as the apostrophe form because of both.
  const Case cases[] = {
      {"1,5", true, 1.5},   {"1.5", true, 1.5},      {"1'5", true, 1.5},      {"1.5E3", true, 1500},
      {"-2,5e-1", true, -0.25}, {" 2,5 ", true, 2.5}, {"7", true, 7},          {"1.234,5", false, 0},
      {"1,234'5", false, 0},  {"1,2,3", false, 0},    {"1.2.3", false, 0},     {"abc", false, 0},
      {"nan", false, 0},      {"inf", false, 0},      {"1e999", false, 0},     {"", false, 0},
      {" ", false, 0},
  };
  for (const auto& c : cases) {
    TFieldDict dict{{"F", c.text}};
    bool error = false;
    double v = 99;
    TryGetDouble(dict, "F", v, error);
    EXPECT_EQ(error, !c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 99) << c.text;
    bool e = false;
    EXPECT_EQ(ReturnDouble(dict, "F", e), c.ok ? c.value : 0) << c.text;
    EXPECT_EQ(e, !c.ok) << c.text;
  }

  // The fraction keeps the sign of the number: -2,75 gives -0.75, not 0.25.
  TFieldDict dict = Fields("Frac:-2,75 When:45292,5 Bad:x");
  bool error = false;
  double frac = 0;
  TDateTime when = 0;
  TryGetFracDouble(dict, "Frac", frac, error);
  TryGetDateTime(dict, "When", when, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(frac, -0.75);
  EXPECT_EQ(when, 45292.5);
  TryGetFracDouble(dict, "Bad", frac, error);
  EXPECT_TRUE(error);
}

TEST(DictionaryGetters, FloatTextsKeepTheirValueBitsAndAcceptance) {
  // Value bits as the float getters have always read them: short plain
  // decimals take a shorter way than exponents, separators, blanks, long
  // digit runs and garbage, and every one must come out the same.
  struct Case {
    // A std::string and not a pointer, because some rows are put together at run time and a
    // pointer into such a temporary would dangle.
    std::string text;
    bool ok;
    // Compared as bits because == takes -0.0 and 0.0 for equal, while here "-0" must give
    // 0x8000000000000000 and "0" must give zero bits.
    uint64_t bits;
  };
  // 9007199254740993 is 2^53 + 1, halfway between two doubles; it goes to the even one and so has
  // the bits of 9007199254740992. 2e-324 is less than half the smallest double and reads as 0
  // without an error, whereas 1e309 is too large and is refused.
  const Case cases[] = {
      {"0", true, 0x0000000000000000ull},
      {"-0", true, 0x8000000000000000ull},
      {"+0", true, 0x0000000000000000ull},
      {"-0.0", true, 0x8000000000000000ull},
      {"0.1", true, 0x3FB999999999999Aull},
      {"1e3", true, 0x408F400000000000ull},
      {"1E-3", true, 0x3F50624DD2F1A9FCull},
      {".5", true, 0x3FE0000000000000ull},
      {"5.", true, 0x4014000000000000ull},
      {"+.5", true, 0x3FE0000000000000ull},
      {"-.5", true, 0xBFE0000000000000ull},
      {".", false, 0},
      {"-.", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"", false, 0},
      {"1,5", true, 0x3FF8000000000000ull},
      {"1'5", true, 0x3FF8000000000000ull},
      {"-1,5e3", true, 0xC097700000000000ull},
      {"1,", true, 0x3FF0000000000000ull},
      {",5", true, 0x3FE0000000000000ull},
      {"'5", true, 0x3FE0000000000000ull},
      {"1.5e308", true, 0x7FEAB36D48E1ACF0ull},
      {"1e309", false, 0},
      {"1.7976931348623157e308", true, 0x7FEFFFFFFFFFFFFFull},
      {"1.7976931348623159e308", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
      {"-inf", false, 0},
      {"0x10", false, 0},
      {" 1", true, 0x3FF0000000000000ull},
      {"1 ", true, 0x3FF0000000000000ull},
      {"  -3.5  ", true, 0xC00C000000000000ull},
      {"1\t", false, 0},
      {"\t1", false, 0},
      {"00012.500", true, 0x4029000000000000ull},
      {"123456789012345678901", true, 0x441AC53A7E04BCDAull},
      {"9007199254740993", true, 0x4340000000000000ull},
      {"9007199254740992", true, 0x4340000000000000ull},
      {"9007199254740991", true, 0x433FFFFFFFFFFFFFull},
      {"-9007199254740993", true, 0xC340000000000000ull},
      {"18446744073709551616", true, 0x43F0000000000000ull},
      {"9999999999999999999", true, 0x43E158E460913D00ull},
      {"99999999999999999999", true, 0x4415AF1D78B58C40ull},
      {"0.0000000000000000001", true, 0x3BFD83C94FB6D2ACull},
      {"0.00000000000000000000001", true, 0x3B282DB34012B251ull},
      {"1.0000000000000000000001", true, 0x3FF0000000000000ull},
      {"000000000000000000000001", true, 0x3FF0000000000000ull},
      {"0000000000000000000.5", true, 0x3FE0000000000000ull},
      {"2.2250738585072011e-308", true, 0x000FFFFFFFFFFFFFull},
      {"4.9e-324", true, 0x0000000000000001ull},
      {"2e-324", true, 0x0000000000000000ull},
      {"1e-400", true, 0x0000000000000000ull},
      {"45292.5", true, 0x40E61D9000000000ull},
      {"1284", true, 0x4094100000000000ull},
      {"0.32", true, 0x3FD47AE147AE147Bull},
      {"-3.5", true, 0xC00C000000000000ull},
      {"1", true, 0x3FF0000000000000ull},
      {"1.", true, 0x3FF0000000000000ull},
      {"1..", false, 0},
      {"1.5.", false, 0},
      {"1..5", false, 0},
      {"1.2.3", false, 0},
      {"1,2,3", false, 0},
      {"1.234,5", false, 0},
      {"1,234'5", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1e-5", true, 0x3EE4F8B588E368F1ull},
      {"1.5E+3", true, 0x4097700000000000ull},
      {"15e-1", true, 0x3FF8000000000000ull},
      {"1e0", true, 0x3FF0000000000000ull},
      {"-0e0", true, 0x8000000000000000ull},
      {"+-1", false, 0},
      {"--1", false, 0},
      {"1-", false, 0},
      {"1+", false, 0},
      {"1_000", false, 0},
      {"12345678901234567.5", true, 0x4345EE2A2EB5A5C4ull},
      {"0.1234567890123456789", true, 0x3FBF9ADD3746F65Full},
      {"0.30000000000000004", true, 0x3FD3333333333334ull},
      {"123456789012345.6", true, 0x42DC12218377DE66ull},
      {"12345678901234.56", true, 0x42A674E79C5FE51Full},
      {"0.000001", true, 0x3EB0C6F7A0B5ED8Dull},
      {"1000000000000000000000", true, 0x444B1AE4D6E2EF50ull},
      {"10000000000000000000000", true, 0x4480F0CF064DD592ull},
      {"1e22", true, 0x4480F0CF064DD592ull},
      {"1e23", true, 0x44B52D02C7E14AF6ull},
      {"3.14159265358979323846", true, 0x400921FB54442D18ull},
      {"   ", false, 0},
      {" ,5", true, 0x3FE0000000000000ull},
      {"5 ,", false, 0},
      {"1 5", false, 0},
      {"5,5 ", true, 0x4016000000000000ull},
      {"e5", false, 0},
      {"E", false, 0},
      {"0.", true, 0x0000000000000000ull},
      {"-0.", true, 0x8000000000000000ull},
      {"00", true, 0x0000000000000000ull},
      {"-00.000", true, 0x8000000000000000ull},
      {"8.589973e9", true, 0x42000004B0400000ull},
      {"4503599627370497.5", true, 0x4330000000000002ull},
      {"0.1e1", true, 0x3FF0000000000000ull},
      {"1.e1", true, 0x4024000000000000ull},
      {".e1", false, 0},
      {"1d3", false, 0},
      {"0b1", false, 0},
      {"$10", false, 0},
      {"\xC2\xB9", false, 0},
      {std::string(30, '9'), true, 0x46293E5939A08CEAull},
      {"0." + std::string(30, '0') + "1", true, 0x398039D665896880ull},
      {"1" + std::string(400, '0'), false, 0},
      {std::string(25, '0') + ".5", true, 0x3FE0000000000000ull},
      {"-" + std::string(18, '9') + "." + std::string(18, '9'), true, 0xC3ABC16D674EC800ull},
      {"0." + std::string(400, '0') + "1", false, 0},
  };
  for (const auto& c : cases) {
    TFieldDict dict{{"F", c.text}};
    bool error = false;
    double v = 99;
    TryGetDouble(dict, "F", v, error);
    EXPECT_EQ(error, !c.ok) << c.text;
    EXPECT_EQ(std::bit_cast<uint64_t>(v), c.ok ? c.bits : std::bit_cast<uint64_t>(99.0)) << c.text;
    bool e = false;
    const double r = ReturnDouble(dict, "F", e);
    EXPECT_EQ(e, !c.ok) << c.text;
    // The zero returned on an error must be the positive one, with no bit set.
    EXPECT_EQ(std::bit_cast<uint64_t>(r), c.ok ? c.bits : 0) << c.text;
  }
}

TEST(DictionaryGetters, RandomFloatTextsReadAsThePointFormAndTheNearestDouble) {
  uint64_t seed = 20261219;
  auto next = [&seed](uint32_t n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(seed >> 33) % n;
  };
  // Returns true when the text was read; otherwise v keeps what the caller put in it.
  auto readFloat = [](const std::string& text, double& v) {
    TFieldDict dict{{"F", text}};
    bool error = false;
    TryGetDouble(dict, "F", v, error);
    return !error;
  };
  // Plain decimals around the shorter way's limits (19 digits, 2^53, the
  // point at either end): the double nearest to the text, sign applied.
  for (int n = 0; n < 4000; ++n) {
    std::string digits;
    const uint32_t count = 1 + next(22);
    // A leading 9 half the time puts sixteen-digit numbers close to 2^53, which is
    // 9007199254740992, where integers stop being exact in a double.
    for (uint32_t k = 0; k < count; ++k) digits += static_cast<char>('0' + (k == 0 && next(2) == 0 ? 9 : next(10)));
    // Two of the count + 3 outcomes leave the point out. With three digits, 0 gives ".ddd", 3
    // gives "ddd.", and 4 or 5 leave a whole number.
    const uint32_t point = next(count + 3);
    if (point <= count) digits.insert(point, ".");
    double nearest = 0;
    // std::from_chars rounds to the nearest double and accepts no leading '+', so it gets the bare
    // digits and the sign is applied to its result afterwards.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), nearest);
    // Both conditions matter: from_chars reports success even if it stops early, so the end
    // pointer has to show that the whole text was used.
    ASSERT_TRUE(ec == std::errc() && end == digits.data() + digits.size()) << digits;
    const uint32_t sign = next(3);
    const std::string text = (sign == 0 ? "-" : sign == 1 ? "+" : "") + digits;
    double v = 99;
    ASSERT_TRUE(readFloat(text, v)) << text;
    EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(sign == 0 ? -nearest : nearest)) << text;
  }
  // Short texts of number characters, mostly not numbers: without a ',',
  // an apostrophe or a trailing blank the getter reads exactly as the point
  // form does, acceptance and bits.
  const std::string alphabet = "0123456789.-+eE 0.";
  for (int n = 0; n < 4000; ++n) {
    std::string text;
    const uint32_t length = next(9);
    for (uint32_t k = 0; k < length; ++k) text += alphabet[next(static_cast<uint32_t>(alphabet.size()))];
    if (!text.empty() && text.back() == ' ') continue;
    double expected = 99;
    const bool ok = ParsePointText(text, expected);
    double v = 99;
    EXPECT_EQ(readFloat(text, v), ok) << text;
    if (ok) {
      EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(expected)) << text;
    }
  }
}

TEST(DictionaryGetters, BooleansAndCharacters) {
  TFieldDict dict = Fields("A:waar B:ONWAAR C:True D:0 E:yes F:x G:\xC3\xA9 H:\xE2\x82\xAC I:ab J:'' K:\xC3");
  bool error = false;
  bool b = false;
  TryGetBool(dict, "A", b, error);
  EXPECT_TRUE(b);
  // b is true from the line before, so the false seen next was really written.
  TryGetBool(dict, "B", b, error);
  EXPECT_FALSE(b);
  int8_t i8 = 0;
  TryGetBoolAsShortInt(dict, "C", i8, error);
  EXPECT_EQ(i8, 1);
  TryGetBoolAsShortInt(dict, "D", i8, error);
  EXPECT_EQ(i8, 0);
  EXPECT_FALSE(error);
  TryGetBool(dict, "E", b, error);
  EXPECT_TRUE(error);

  // The failed read of E set the flag; it is cleared so that the check after F, G and H speaks for
  // those alone.
  error = false;
  char32_t ch = 0;
  TryGetChar(dict, "F", ch, error);
  EXPECT_EQ(ch, U'x');
  TryGetChar(dict, "G", ch, error);
  EXPECT_EQ(ch, U'\u00E9');
  TryGetChar(dict, "H", ch, error);
  EXPECT_EQ(ch, U'\u20AC');
  EXPECT_FALSE(error);
  for (const char* key : {"I", "J", "K"}) {
    bool e = false;
    TryGetChar(dict, key, ch, e);
    EXPECT_TRUE(e) << key;
  }
}

TEST(DictionaryGetters, ColorReadsIntegerTextAndRaisesOnOtherText) {
  TFieldDict dict = Fields("A:$000000FF B:0 C:$FFFFFFFF D:-1 E:red");
  int32_t color = 77;
  TryGetColor(dict, "A", color);
  EXPECT_EQ(color, 255);
  // Back to a value that "0" would visibly change if it were stored.
  color = 77;
  TryGetColor(dict, "B", color);
  EXPECT_EQ(color, 77) << "\"0\" leaves the colour alone";
  TryGetColor(dict, "C", color);
  EXPECT_EQ(color, -1);
  // The colour is already -1 from C, so without this reset D could pass without writing anything.
  color = 0;
  TryGetColor(dict, "D", color);
  EXPECT_EQ(color, -1);
  try {
    TryGetColor(dict, "E", color);
    // Reached only if the getter returns normally. This getter takes no error flag, so bad text is
    // reported by the exception alone.
    FAIL() << "no error raised";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'red' is not a valid integer value");
  }
}

TEST(DictionaryGetters, GuidMissesAreCountedPerThread) {
  TFieldDict dict{{"Good", kGuid}, {"Empty", kEmptyGuid}, {"Bad", "abc"}};
  // The count runs on from whatever used this thread before, so it has to start from zero for the
  // numbers below to hold.
  ResetGuidMissCount();
  TGUID g{};
  // A mark to recognise the old value by: it must survive the missing, the empty and the
  // unreadable GUID.
  g.D1 = 9;
  TryGetGUID(dict, "Missing", g);
  EXPECT_EQ(GuidMissCount(), 1);
  TryGetGUID(dict, "Empty", g);
  EXPECT_EQ(GuidMissCount(), 2);
  TryGetGUID(dict, "Bad", g);
  EXPECT_EQ(GuidMissCount(), 2) << "an unreadable GUID is not counted";
  EXPECT_EQ(g.D1, 9u) << "value unchanged";
  TryGetGUID(dict, "good", g);
  EXPECT_EQ(GUIDToString(g), kGuid);
  EXPECT_EQ(GuidMissCount(), 2);

  EXPECT_EQ(GUIDToString(ReturnGUID(dict, "Good")), kGuid);
  // ReturnGUID answers with an empty GUID for bad and for missing text alike, but only the missing
  // one raises the count, from 2 to 3.
  EXPECT_TRUE(ReturnGUID(dict, "Bad").IsEmpty());
  EXPECT_TRUE(ReturnGUID(dict, "Missing").IsEmpty());
  EXPECT_EQ(GuidMissCount(), 3);

  // Starts at -1, so the 0 checked later can only have come from the worker.
  int32_t otherThread = -1;
  std::thread worker([&] {
    otherThread = GuidMissCount();
    TGUID h;
    TryGetGUID(dict, "Missing", h);
  });
  // The worker writes otherThread, so it may be read only after the join.
  worker.join();
  EXPECT_EQ(otherThread, 0);
  EXPECT_EQ(GuidMissCount(), 3);
  ResetGuidMissCount();
  EXPECT_EQ(GuidMissCount(), 0);
}

TEST(DictionaryGetters, NumberedKeysStopAtTheFirstGap) {
  TFieldDict dict = Fields("Text0:a Text1:'b c' Text3:d f1:1,5 f2:x");
  std::vector<std::string> texts;
  std::string value;
  int32_t index = 0;
  while (TryGetIndexString(dict, "Text", value, index)) texts.push_back(value);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b c"}));
  // The index moves past each key found and stays at the first one missing. Text2 is absent, so it
  // stops at 2 and Text3 is never reached.
  EXPECT_EQ(index, 2);

  double d = 9;
  // The index is also where the search starts: 1 looks for F1 first, found here under the spelling
  // f1.
  index = 1;
  EXPECT_TRUE(TryGetIndexDouble(dict, "F", d, index));
  EXPECT_EQ(d, 1.5);
  EXPECT_TRUE(TryGetIndexDouble(dict, "F", d, index)) << "an unreadable value still counts";
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(TryGetIndexDouble(dict, "F", d, index));
  EXPECT_EQ(index, 3);

  const std::string longKey(70, 'L');  // too long for the key buffer on the stack
  TFieldDict longKeys{{longKey + "0", "a"}, {longKey + "1", "b"}};
  // The index still stands at 3 from the search before; without the reset the long keys 0 and 1
  // would be skipped.
  index = 0;
  texts.clear();
  while (TryGetIndexString(longKeys, longKey, value, index)) texts.push_back(value);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));

  TFieldDict last{{"T2147483647", "x"}};
  // The key exists, but the index cannot be moved past it within 32 bits. An error is expected in
  // place of a wrap to a negative number.
  index = std::numeric_limits<int32_t>::max();
  EXPECT_THROW(TryGetIndexString(last, "T", value, index), EIntOverflow);
}

// The text up to the first ':' is dropped and later colons stay; without a ':' the whole text is
// the value. The flag decides whether blanks and tabs at the ends go. In notes the byte 0x14
// stands for a line end and becomes a carriage return and line feed, also at the very end.
TEST(ParserUtils, UnquotedValuesAndNotes) {
  EXPECT_EQ(ParserUtils::ParseUnquotedString("Extra:  a: b \t", true), "a: b");
  EXPECT_EQ(ParserUtils::ParseUnquotedString("Comment:  a: b ", false), "  a: b ");
  EXPECT_EQ(ParserUtils::ParseUnquotedString(" no colon ", false), " no colon ");
  EXPECT_EQ(ParserUtils::ParseUnquotedString(" no colon ", true), "no colon");
  EXPECT_EQ(ParserUtils::ParseNotitie("Note: line 1\x14line 2\x14"), " line 1\r\nline 2\r\n");
}
