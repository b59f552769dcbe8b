/*
 * Runs the value, text and reference checks on local variables and compares the result, the value
 * afterwards, the message and, for repairs, the note with exact expected strings. A check takes
 * its value by reference, so a repair shows up in the caller's variable. Messages and notes are
 * appended to what the strings already hold, which is why the tests either clear them between
 * calls or expect the joined text. Table tests start each row with new strings and a new value, so
 * their rows do not depend on one another.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "check/checkutils.h"
#include "platform/seam.h"

using namespace norvath;

TEST(CheckRanges, MessagesNameValueAndBound) {
  std::string msg;
  // A complaint is built from the label, the offending value and the violated bound. It ends in ";
  // " so that further complaints can follow it directly, and the trailing space is part of the
  // exact text compared here.
  EXPECT_FALSE(CheckRange(7, 0, 4, "Spanningsregelingsoort", msg));
  EXPECT_EQ(msg, "Spanningsregelingsoort te groot: 7, maximaal 4; ");
  msg.clear();
  // Both pieces when the bounds cross.
  EXPECT_FALSE(CheckRange(5, 10, 0, "X", msg));
  // The lower and upper tests are independent. With minimum 10 and maximum 0 the value 5 violates
  // both, and the lower complaint comes first.
  EXPECT_EQ(msg, "X te klein: 5, minimaal 10; X te groot: 5, maximaal 0; ");
  msg.clear();
  EXPECT_FALSE(CheckFloatRangeIntBounds(0.5, 1, 2, "Y", msg));
  EXPECT_EQ(msg, "Y te klein: 0.5, minimaal 1; ");
  msg.clear();
  // Dates are passed as day numbers but printed as day-month-year: 45292 is 01-01-2024 and the
  // minimum 45293 is the day after.
  EXPECT_FALSE(CheckDateRange(45292, 45293, 50000, "Datum", msg));
  EXPECT_EQ(msg, "Datum te klein: 01-01-2024, minimaal 02-01-2024; ");
}

TEST(CheckRanges, FloatToleranceAndNaN) {
  std::string msg;
  // The bound has a little slack: 0.999999995 lies 5e-9 below 1 and passes, while 0.99999998 on
  // the next line lies 2e-8 below and fails.
  EXPECT_TRUE(CheckFloatRange(0.999999995, 1, 2, "A", msg));
  EXPECT_FALSE(CheckFloatRange(0.99999998, 1, 2, "A", msg));
  EXPECT_EQ(msg, "A te klein: 0.99999998, minimaal 1; ");
  msg.clear();
  // The upper bound has slack too: 1e-8 above 2 passes and 1e-7 above fails.
  EXPECT_TRUE(CheckFloatRange(2.00000001, 1, 2, "A", msg));
  EXPECT_FALSE(CheckFloatRange(2.0000001, 1, 2, "A", msg));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  msg.clear();
  // Ordered comparisons with NaN are false, so neither bound test can reject it. NaN passes here,
  // and a caller that must exclude it needs a test of its own.
  EXPECT_TRUE(CheckFloatRange(nan, 1, 2, "A", msg));
  std::string note;
  double v = nan;
  // Repair is on, yet NaN stays NaN and no note is written, because a value that passes is not
  // touched.
  EXPECT_TRUE(CheckFloatRangeOrClamp(v, 1, 2, "A", msg, true, note));
  EXPECT_TRUE(std::isnan(v));
  EXPECT_TRUE(note.empty());
}

TEST(CheckRanges, RepairClampsResetsAndLogs) {
  std::string msg, note;
  int8_t s = 7;
  EXPECT_TRUE(CheckShortIntRangeOrClamp(s, 0, 4, "Spanningsregelingsoort", msg, true, note));
  // Clamping goes to the violated bound, so 7 in 0 to 4 becomes 4.
  EXPECT_EQ(s, 4);
  EXPECT_EQ(note, "Aanpassing van Spanningsregelingsoort: 7 --> 4");
  // Without repair nothing changes and the test fails.
  int16_t w = -3;
  EXPECT_FALSE(CheckSmallIntRangeOrClamp(w, 0, 10, "W", msg, false, note));
  // The next repair starts from this unchanged -3, and its expected note names -3 as the old
  // value.
  EXPECT_EQ(w, -3);
  // A second logged change goes on a new line.
  EXPECT_TRUE(CheckSmallIntRangeOrReset(w, 0, 10, 5, "W", msg, true, note));
  // The reset form writes its own default. A clamp would have turned -3 into the bound 0, the
  // reset gives 5.
  EXPECT_EQ(w, 5);
  EXPECT_EQ(note, "Aanpassing van Spanningsregelingsoort: 7 --> 4\r\nAanpassing van W: -3 --> 5");
  // Within the tolerance of a negative bound the value is set without a log line.
  note.clear();
  double d = -9.99999995;
  EXPECT_TRUE(CheckFloatRangeOrClamp(d, -10, 10, "D", msg, true, note));
  EXPECT_EQ(d, -10);
  EXPECT_TRUE(note.empty());
  // Silent forms assign without a log line.
  double q = 50;
  // This form has no note parameter, so the caller gets no trace of the change from 50 to 10 other
  // than the value.
  EXPECT_TRUE(CheckFloatRangeOrClampSilently(q, 0, 10, "Q", msg, true));
  EXPECT_EQ(q, 10);
  EXPECT_TRUE(note.empty());
  // The magnitude keeps its sign; 0 passes the non-zero form untouched.
  double m = -0.5;
  EXPECT_TRUE(CheckAbsFloatRangeOrClamp(m, 1, 5, "M", msg, true, note));
  // The size 0.5 is below the minimum 1, so the size is raised to 1 and the minus sign is put
  // back.
  EXPECT_EQ(m, -1);
  double z = 0;
  // Repair is off here, so the true result shows that 0 really passes, although it lies outside 1
  // to 5.
  EXPECT_TRUE(CheckNonZeroFloatRangeOrClamp(z, 1, 5, "Z", msg, false, note));
  // The failed test of W left its complaint in the message, and the exact comparison below needs
  // an empty string.
  msg.clear();
  double r = 12;
  // With repair off the default 3 plays no part, and the result is an ordinary complaint about the
  // maximum.
  EXPECT_FALSE(CheckFloatRangeIntBoundsOrReset(r, 0, 10, 3, "R", msg, false, note));
  EXPECT_EQ(msg, "R te groot: 12, maximaal 10; ");
}

// Labels made of parts name the field in messages and notes exactly as the
// joined text would.
TEST(CheckRanges, LabelsOfPartsInMessagesAndNotes) {
  const std::string prefix = "Kabeldeel 2: ";
  std::string msg, note;
  double c = -1;
  EXPECT_FALSE(CheckFloatRangeOrClamp(c, 0, 5, TCheckLabel::Prefixed(prefix, "C0"), msg, false, note));
  EXPECT_EQ(msg, "Kabeldeel 2: C0 te klein: -1, minimaal 0; ");
  // The first call ran without repair, so c is still -1 and the same label can be used for the
  // note.
  EXPECT_TRUE(CheckFloatRangeOrClamp(c, 0, 5, TCheckLabel::Prefixed(prefix, "C0"), msg, true, note));
  // The label brings its own colon and the note adds another after it, so both appear in the text.
  EXPECT_EQ(note, "Aanpassing van Kabeldeel 2: C0: -1 --> 0");
  msg.clear();
  std::string naam = "a'b";
  // An indexed label prints its number in square brackets, so "t" with 12 reads t[12].
  EXPECT_FALSE(CheckNoQuotes(naam, TCheckLabel::Indexed("t", 12), msg, false));
  EXPECT_EQ(msg, "t[12] bevat quote(s); ");
  EXPECT_EQ(TCheckLabel(std::string("Unom")).Text(), "Unom");
}

// The passing values take a shorter way through both tests than the ones
// that fail or are repaired: every case gives the result, value bits,
// message and note it always has, in both modes.
TEST(CheckRanges, ClampAndQuoteTestsAtTheirBoundariesInBothModes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One call of the clamp check with everything it should leave behind. The same input appears
  // twice in the table, first without and then with repair.
  struct ClampCase {
    double value, min, max;
    bool repair, ok;
    // The value is compared by bit pattern because == cannot do the job: -0.0 equals 0, and NaN
    // does not equal itself.
    uint64_t bits;
    const char* msg;
    const char* note;
  };
  // The pairs fix some surprising edges. At bound 1 a gap of 5e-9 of its size passes, but at -10
  // the same relative gap (-10.00000005) fails. Crossed bounds are applied in turn: 3 with minimum
  // 4 and maximum 2 goes to 4 and then to 2, with a note for each step. The size of a change alone
  // does not decide whether it is logged: -1E-300 to 0 is, 2.0000001 to 2 is not.
  const ClampCase clampCases[] = {
      {1.5, 1, 2, false, true, 0x3FF8000000000000ull, "", ""},
      {1.5, 1, 2, true, true, 0x3FF8000000000000ull, "", ""},
      {1, 1, 2, false, true, 0x3FF0000000000000ull, "", ""},
      {1, 1, 2, true, true, 0x3FF0000000000000ull, "", ""},
      {2, 1, 2, false, true, 0x4000000000000000ull, "", ""},
      {2, 1, 2, true, true, 0x4000000000000000ull, "", ""},
      {0.999999995, 1, 2, false, true, 0x3FEFFFFFFD50CE24ull, "", ""},
      {0.999999995, 1, 2, true, true, 0x3FEFFFFFFD50CE24ull, "", ""},
      {0.99999998, 1, 2, false, false, 0x3FEFFFFFF543388Full, "P X te klein: 0.99999998, minimaal 1; ", ""},
      {0.99999998, 1, 2, true, true, 0x3FF0000000000000ull, "", ""},
      {2.000000015, 1, 2, false, true, 0x4000000002036565ull, "", ""},
      {2.000000015, 1, 2, true, true, 0x4000000002036565ull, "", ""},
      {2.0000001, 1, 2, false, false, 0x400000000D6BF94Dull, "P X te groot: 2.0000001, maximaal 2; ", ""},
      {2.0000001, 1, 2, true, true, 0x4000000000000000ull, "", ""},
      {-10.00000005, -10, 10, false, false, 0xC024000001AD7F2Aull, "P X te klein: -10, minimaal -10; ", ""},
      {-10.00000005, -10, 10, true, true, 0xC024000000000000ull, "", ""},
      {-10.0000002, -10, 10, false, false, 0xC024000006B5FCA7ull, "P X te klein: -10, minimaal -10; ", ""},
      {-10.0000002, -10, 10, true, true, 0xC024000000000000ull, "", ""},
      {-9.99999995, -10, -5, false, true, 0xC023FFFFFE5280D6ull, "", ""},
      {-9.99999995, -10, -5, true, true, 0xC024000000000000ull, "", ""},
      {-4.99999999, -10, -5, false, false, 0xC013FFFFFF543389ull, "P X te groot: -5, maximaal -5; ", ""},
      {-4.99999999, -10, -5, true, true, 0xC014000000000000ull, "", ""},
      {-4.9999999, -10, -5, false, false, 0xC013FFFFF94A0359ull, "P X te groot: -4.9999999, maximaal -5; ", ""},
      {-4.9999999, -10, -5, true, true, 0xC014000000000000ull, "", ""},
      {0, 0, 0, false, true, 0x0000000000000000ull, "", ""},
      {0, 0, 0, true, true, 0x0000000000000000ull, "", ""},
      {-0.0, 0, 5, false, true, 0x8000000000000000ull, "", ""},
      {-0.0, 0, 5, true, true, 0x8000000000000000ull, "", ""},
      {1e-300, 0, 5, false, true, 0x01A56E1FC2F8F359ull, "", ""},
      {1e-300, 0, 5, true, true, 0x01A56E1FC2F8F359ull, "", ""},
      {-1e-300, 0, 5, false, false, 0x81A56E1FC2F8F359ull, "P X te klein: -1E-300, minimaal 0; ", ""},
      {-1e-300, 0, 5, true, true, 0x0000000000000000ull, "", "Aanpassing van P X: -1E-300 --> 0"},
      {nan, 1, 2, false, true, 0x7FF8000000000000ull, "", ""},
      {nan, 1, 2, true, true, 0x7FF8000000000000ull, "", ""},
      {inf, 1, 2, false, false, 0x7FF0000000000000ull, "P X te groot: INF, maximaal 2; ", ""},
      {inf, 1, 2, true, true, 0x4000000000000000ull, "", "Aanpassing van P X: INF --> 2"},
      {-inf, 1, 2, false, false, 0xFFF0000000000000ull, "P X te klein: -INF, minimaal 1; ", ""},
      {-inf, 1, 2, true, true, 0x3FF0000000000000ull, "", "Aanpassing van P X: -INF --> 1"},
      {5, -inf, inf, false, true, 0x4014000000000000ull, "", ""},
      {5, -inf, inf, true, true, 0x4014000000000000ull, "", ""},
      {3, 4, 2, false, false, 0x4008000000000000ull, "P X te klein: 3, minimaal 4; P X te groot: 3, maximaal 2; ", ""},
      {3, 4, 2, true, true, 0x4000000000000000ull, "", "Aanpassing van P X: 3 --> 4\r\nAanpassing van P X: 4 --> 2"},
      {1e308, 0, 1e308, false, true, 0x7FE1CCF385EBC8A0ull, "", ""},
      {1e308, 0, 1e308, true, true, 0x7FE1CCF385EBC8A0ull, "", ""},
      {1.7976931348623157e308, 0, 1.7976931348623157e308, false, true, 0x7FEFFFFFFFFFFFFFull, "", ""},
      {1.7976931348623157e308, 0, 1.7976931348623157e308, true, true, 0x7FEFFFFFFFFFFFFFull, "", ""},
  };
  // The row is constant and the check may write to its argument, so the value is copied first.
  for (const auto& c : clampCases) {
    double v = c.value;
    std::string msg, note;
    EXPECT_EQ(CheckFloatRangeOrClamp(v, c.min, c.max, TCheckLabel::Prefixed("P ", "X"), msg, c.repair, note), c.ok)
        << c.value << " " << c.repair;
    // This keeps a passing -0.0 from being turned into plain 0 unnoticed: the expected bits still
    // have the sign bit set.
    EXPECT_EQ(std::bit_cast<uint64_t>(v), c.bits) << c.value << " " << c.repair;
    EXPECT_EQ(msg, c.msg) << c.value << " " << c.repair;
    EXPECT_EQ(note, c.note) << c.value << " " << c.repair;
  }
  // One call of the quote check. The after field holds the text expected once the call returns,
  // which equals the input when repair is off.
  struct QuoteCase {
    const char* text;
    bool repair, ok;
    const char* after;
    const char* msg;
  };
  // Every single quote is replaced by one underscore, so the length stays the same: 'a'b' becomes
  // _a_b_. However many quotes there are, the complaint appears once.
  const QuoteCase quoteCases[] = {
      {"", false, true, "", ""},
      {"", true, true, "", ""},
      {"a", false, true, "a", ""},
      {"a", true, true, "a", ""},
      {"'", false, false, "'", "t[3] bevat quote(s); "},
      {"'", true, true, "_", ""},
      {"''", false, false, "''", "t[3] bevat quote(s); "},
      {"''", true, true, "__", ""},
      {"a'b", false, false, "a'b", "t[3] bevat quote(s); "},
      {"a'b", true, true, "a_b", ""},
      {"'a'b'", false, false, "'a'b'", "t[3] bevat quote(s); "},
      {"'a'b'", true, true, "_a_b_", ""},
      {"abc'", false, false, "abc'", "t[3] bevat quote(s); "},
      {"abc'", true, true, "abc_", ""},
      {"O'Neil's", false, false, "O'Neil's", "t[3] bevat quote(s); "},
      {"O'Neil's", true, true, "O_Neil_s", ""},
      {"no quotes here at all, long enough", false, true, "no quotes here at all, long enough", ""},
      {"no quotes here at all, long enough", true, true, "no quotes here at all, long enough", ""},
  };
  for (const auto& c : quoteCases) {
    // A literal cannot be repaired in place, so each row works on its own string.
    std::string text = c.text;
    std::string msg;
    EXPECT_EQ(CheckNoQuotes(text, TCheckLabel::Indexed("t", 3), msg, c.repair), c.ok) << c.text << " " << c.repair;
    EXPECT_EQ(text, c.after) << c.text << " " << c.repair;
    EXPECT_EQ(msg, c.msg) << c.text << " " << c.repair;
  }
}

TEST(CheckAdjust, DoublesLogOnlyAboveTheThreshold) {
  std::string note;
  double v = 100;
  // The value is always assigned and only the log line depends on the size of the change: 100 to
  // 100.005 is silent, 100 to 101 is logged.
  AdjustDouble(v, 100.005, "Uset", note);
  EXPECT_EQ(v, 100.005);
  EXPECT_TRUE(note.empty());
  v = 100;
  AdjustDouble(v, 101, "Uset", note);
  EXPECT_EQ(note, "Aanpassing van Uset: 100 --> 101");
  bool b = false;
  AdjustBoolean(b, true, "Actief", note);
  // Booleans are written as False and True. The new entry follows the earlier one after a carriage
  // return and line feed.
  EXPECT_EQ(note, "Aanpassing van Uset: 100 --> 101\r\nAanpassing van Actief: False --> True");
}

TEST(CheckTexts, TimeOfDayQuotesAndEmptyNames) {
  std::string msg;
  double t = -0.5;
  // Times are fractions of a day. A negative time is set to 0 and not wrapped, so -0.5 does not
  // become noon.
  EXPECT_TRUE(CheckTimeOfDay(t, "Begintijd", msg, true));
  EXPECT_EQ(t, 0);
  t = 1.25;
  EXPECT_TRUE(CheckTimeOfDay(t, "Eindtijd", msg, true));
  // Above one day the whole days are dropped and the time of day is kept: 1.25 becomes 0.25, which
  // is 06:00.
  EXPECT_EQ(t, 0.25);
  t = 1.25;
  EXPECT_FALSE(CheckTimeOfDay(t, "Eindtijd", msg, false));
  EXPECT_EQ(msg, "Eindtijd te groot, maximaal 24:00; ");
  t = 1;
  // Exactly 1 stands for 24:00 and is still allowed, even without repair.
  EXPECT_TRUE(CheckTimeOfDay(t, "Eindtijd", msg, false));

  msg.clear();
  std::string name = "O'Neil";
  EXPECT_FALSE(CheckNoQuotes(name, "Naam", msg, false));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  // The failed call left the name unchanged, so the same string can now be repaired.
  EXPECT_TRUE(CheckNoQuotes(name, "Naam", msg, true));
  EXPECT_EQ(name, "O_Neil");

  msg.clear();
  std::string blank = "   ";
  // A name of spaces alone counts as empty.
  EXPECT_FALSE(CheckNotEmpty(blank, "Naam", msg, false));
  EXPECT_EQ(msg, "Naam is leeg; ");
  std::string a, b;
  EXPECT_TRUE(CheckNotEmpty(a, "Naam", msg, true));
  EXPECT_TRUE(CheckNotEmpty(b, "Naam", msg, true));
  // The made-up names depend on a random number, so only their form is tested. Nothing here
  // requires the two to differ.
  for (const std::string& n : {a, b}) {
    ASSERT_EQ(n.size(), 6u);
    // Strings compare character by character, which orders numbers correctly only when they have
    // equal length. The size test above must therefore come first.
    EXPECT_GE(n, "100000");
    EXPECT_LE(n, "999999");
  }
  std::string tab = "\t";
  EXPECT_TRUE(CheckNotEmpty(tab, "Naam", msg, false));  // a TAB is not blank
}

TEST(CheckReferences, MissingReferencesAreReportedAndRepaired) {
  std::string msg;
  TGedrag* gedrag = nullptr;
  EXPECT_TRUE(CheckGedragAssigned(gedrag, msg, true));
  EXPECT_EQ(gedrag, DefaultGedrag());
  // Unlike a repaired range, a repaired reference still leaves its complaint in the message
  // although the result is true. A caller cannot take a non-empty message as failure here.
  EXPECT_EQ(msg, "gedrag niet toegekend; ");
  TGroei* groei = nullptr;
  EXPECT_FALSE(CheckGroeiAssigned(groei, msg, false));
  EXPECT_EQ(groei, nullptr);
  TPatroon* patroon = AvondPatroon();
  // An assigned reference passes without adding text, so the message below holds just the two
  // earlier complaints.
  EXPECT_TRUE(CheckPatroonAssigned(patroon, msg, false));
  EXPECT_EQ(msg, "gedrag niet toegekend; groei niet toegekend; ");
}

TEST(CheckReferences, SideOfASecondaryObjectDependsOnItsHost) {
  TKnooppunt node;
  TKabel kabel;
  TDwTrafo dw;
  TTrafoBel trafoBel;
  TBelasting belasting;
  // One secondary object at one side of one host. The meetveld flag chooses which of the two
  // classes is created.
  struct Case {
    TKetmarObject* host;
    bool meetveld;
    int8_t zijde;
    bool ok;
  };
  // The valid sides depend on the host and sometimes on the object too. A node takes side 0 but
  // not 1, a cable takes 2 but not 3, and the TDwTrafo takes 3. Side 2 of the TTrafoBel is open to
  // a TMeetveld but not to a TLastSchakelaar. Without a host even side 0 fails.
  const Case cases[] = {
      {&node, false, 0, true},      {&node, false, 1, false},     {&kabel, false, 2, true},
      {&kabel, false, 3, false},    {&dw, false, 3, true},        {&trafoBel, true, 2, true},
      {&trafoBel, false, 2, false}, {&belasting, true, 2, false}, {nullptr, false, 0, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TSecundair> s;
    if (c.meetveld)
      s = std::make_unique<TMeetveld>();
    else
      s = std::make_unique<TLastSchakelaar>();
    // The hosts are locals of the test, declared before the loop, so they outlive each object that
    // points to them.
    s->KetmarObject = c.host;
    s->Zijde = c.zijde;
    std::string msg;
    // An int8_t would be printed as a character, so the side is converted to int for the failure
    // text.
    EXPECT_EQ(CheckSecundairZijde(*s, msg), c.ok) << int(c.zijde);
  }
}
