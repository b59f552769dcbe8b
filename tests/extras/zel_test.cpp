// The stand-in libzel.so through its entry points: every column type written
// and read back bit for bit, date-times, saving, argument checks, test hooks
// and the variant builds.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "zel_support.h"

namespace zel_test {
namespace {

// Exercises the library by a repeated path: a writer handle takes columns, SaveFile puts them in a
// file under the test's scratch directory, and a reader handle gives them back for comparison with
// the source data. The tests share constant tables of edge values, and TypeCases pairs those with
// the calls that write and check them. A second line of checking builds JSON text from the same
// source data; WriteExpected must put it beside the Parquet file before ExpectHyparquetReads runs.
// The remaining tests cover refused arguments and armed faults, where the exact message and the
// untouched buffers are the result.
template <class T>
bool SameBits(const std::vector<T>& A, const std::vector<T>& B) {
  // Comparing memory instead of values lets a NaN match itself and tells -0.0 from 0.0, which ==
  // would get wrong both ways. Equal sizes are settled first, and empty vectors skip memcmp
  // because their data() may be null.
  return A.size() == B.size() && (A.empty() || std::memcmp(A.data(), B.data(), A.size() * sizeof(T)) == 0);
}

double BitsToDouble(uint64_t Bits) {
  double d = 0;
  // Copying the bytes keeps the exact bit pattern, including a NaN's payload, without reading an
  // integer through a pointer to double.
  std::memcpy(&d, &Bits, 8);
  return d;
}

// Days since 30 December 1899 as the reader gives them back from milliseconds
// since 1970.
double DaysOfMillis(int64_t Ms) { return static_cast<double>(Ms + 2209161600000) / 86400000.0; }

// The strings of a STRING column through the two string entry points.
std::vector<std::string> ReadStrings(ZelReader* R, const char* Name, int64_t Rows) {
  // -1 can't be a real byte size, so a call that reports success without storing a result doesn't
  // pass for an empty column.
  int64_t size = -1;
  EXPECT_EQ(Text(Zel().GetStringColumnByteSize(R, Name, &size)), "");
  std::vector<char> bytes(static_cast<size_t>(size));
  // There is one more offset than there are rows: value i occupies the bytes from offsets[i] up to
  // offsets[i + 1]. The strings "x", "yy" and "" give 0, 1, 3, 3.
  std::vector<int64_t> offsets(static_cast<size_t>(Rows + 1), -1);
  // When the values have no bytes at all, a null buffer is passed on purpose, so this also checks
  // that null is accepted together with a byte count of 0.
  EXPECT_EQ(Text(Zel().ReadStringColumn(R, Name, size == 0 ? nullptr : bytes.data(), size, offsets.data(),
                                        Rows + 1)),
            "");
  std::vector<std::string> values;
  for (int64_t i = 0; i < Rows; ++i) {
    // Built from a pair of pointers rather than a C string, because the values lie end to end with
    // no terminator between them.
    values.emplace_back(bytes.data() + offsets[i], bytes.data() + offsets[i + 1]);
  }
  // The closing offset must equal the size reported by the first call. With zero rows it is the
  // sole offset and must be 0.
  EXPECT_EQ(offsets.back(), size);
  return values;
}

// ---- The expected JSON that check_parquet.mjs compares hyparquet's reading with.

std::string JsonText(const std::string& S) {
  std::string out = "\"";
  for (const char c : S) {
    // Quotes and backslashes would end or distort the JSON string, so each gets a backslash in
    // front.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char digits[] = "0123456789abcdef";
      out += "\\u00";
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += c;  // UTF-8 as it is
    }
  }
  return out + "\"";
}

// The shortest text that reads back as the same Double; a Single goes in as
// the exact Double of its value.
std::string JsonNumber(double V) {
  // JSON has no literal for NaN or the infinities, so they travel as strings. A NaN's sign and
  // payload are lost here; the bitwise comparison of the library's own read covers those.
  if (std::isnan(V)) return "\"NaN\"";
  if (std::isinf(V)) return V > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 is enough. std::to_chars writes no terminator, which is why the string ends at the returned
  // pointer.
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, V).ptr);
}

// Joins the texts that Each makes of the values into a JSON array. Each must return a std::string,
// because its result is added to a plain character literal.
template <class T, class F>
std::string JsonList(const std::vector<T>& Values, F Each) {
  std::string out = "[";
  // The list starts as "[" with length 1, so a greater length means a value is already there and a
  // comma is due. An empty vector gives "[]".
  for (const T& v : Values) out += (out.size() > 1 ? "," : "") + Each(v);
  return out + "]";
}

// Plain JSON numbers suffice here, since a JavaScript number holds any 32-bit integer exactly.
std::string JsonInt32s(const std::vector<int32_t>& V) { return JsonList(V, [](int32_t x) { return std::to_string(x); }); }
// INT64 values and TIMESTAMP milliseconds as decimal strings, read as BigInt.
std::string JsonInt64s(const std::vector<int64_t>& V) {
  // The quotes matter for large values: 9223372036854775807 parsed as a JavaScript number would be
  // rounded to 9223372036854775808.
  return JsonList(V, [](int64_t x) { return "\"" + std::to_string(x) + "\""; });
}
template <class T>
std::string JsonReals(const std::vector<T>& V) {
  // Widening a float to double is exact, so the text shows what the float really holds: 0.1f
  // becomes 0.10000000149011612, not 0.1.
  return JsonList(V, [](T x) { return JsonNumber(static_cast<double>(x)); });
}
std::string JsonTexts(const std::vector<std::string>& V) { return JsonList(V, JsonText); }
std::string JsonBools(const std::vector<uint8_t>& V) {
  // The explicit std::string is needed because JsonList adds this result to a character literal,
  // and two plain literals can't be added.
  return JsonList(V, [](uint8_t x) { return std::string(x != 0 ? "true" : "false"); });
}
// An unannotated BYTE_ARRAY value as hex.
std::string JsonHex(const std::vector<std::string>& V) {
  return JsonList(V, [](const std::string& x) {
    static const char digits[] = "0123456789abcdef";
    std::string hex = "\"";
    for (const char c : x) {
      // The cast keeps bytes from 0x80 up from being shifted as negative numbers, which would give
      // an index below the digit table. The low half needs no cast, as the mask leaves 0 to 15.
      // "raw" becomes "726177".
      hex += digits[static_cast<unsigned char>(c) >> 4];
      hex += digits[c & 15];
    }
    return hex + "\"";
  });
}

// How a column of each type code is declared: physical type, logical type as
// hyparquet gives it, converted type.
struct TDeclared {
  // A bare name; JsonColumn puts the quotes around it.
  const char* Physical;
  // This field and Converted hold finished JSON that is inserted as it stands, so a string value
  // has to bring its own quotes, as "UTF8" does below. The default is the JSON null of a column
  // without annotation, which lets {"INT32"} describe a whole declaration.
  const char* Logical = "null";
  const char* Converted = "null";
};
const TDeclared kStringDeclared = {"BYTE_ARRAY", R"({"type":"STRING"})", R"("UTF8")"};
const TDeclared kTimestampDeclared = {"INT64", R"({"type":"TIMESTAMP","isAdjustedToUTC":true,"unit":"MILLIS"})",
                                      R"("TIMESTAMP_MILLIS")"};

// One column as the stand-in writes it: REQUIRED, PLAIN, uncompressed.
std::string JsonColumn(const std::string& Name, const TDeclared& Declared, const std::string& Values) {
  // Name goes through JsonText because it may need escaping, while Values must already be a JSON
  // array. The repetition, codec and encodings are fixed text, so a change in how the library
  // writes columns has to be followed here.
  return "{\"name\":" + JsonText(Name) + ",\"type\":\"" + Declared.Physical + "\",\"logical\":" + Declared.Logical +
         ",\"converted\":" + Declared.Converted +
         ",\"repetition\":\"REQUIRED\",\"codec\":\"UNCOMPRESSED\",\"encodings\":[\"PLAIN\",\"RLE\"],\"values\":" +
         Values + "}";
}

// Writes the expected JSON of a file of one row group beside it.
void WriteExpected(const std::string& Path, int64_t Rows, const std::vector<std::string>& Columns) {
  std::string columns;
  // A comma goes in front of a column once the text is no longer empty, so the list has neither a
  // leading nor a trailing one.
  for (const std::string& c : Columns) columns += (columns.empty() ? "" : ",") + c;
  // A single row group is expected even for a file of zero rows.
  WriteBytes(Path + ".json",
             "{\"rows\":" + std::to_string(Rows) + ",\"rowGroups\":1,\"columns\":[" + columns + "]}\n");
}

// One file per type code: written through the entry point (or the test hook)
// of that type, read back through the matching read, bit for bit, and by
// hyparquet as the expected column says.
struct TTypeCase {
  // Names the case in failure traces and also forms the name of its file, so labels must differ
  // and be usable as file names.
  const char* Label;
  // The type code that GetColumnType must report for the saved column.
  int32_t Code;
  // Adds the column "c" to the given writer and returns the library's message, null or empty on
  // success. The handle is borrowed.
  std::function<const char*(ZelWriter*)> Add;
  // Reads the column back through the given reader and reports mismatches itself. The reader is
  // borrowed too.
  std::function<void(ZelReader*)> Check;
  int64_t Rows;
  std::string Expected;  // the column "c" in the expected JSON
};

// The extremes show up any narrowing or sign error, and the values round zero show up swapped
// bytes.
const std::vector<int32_t> kInts = {std::numeric_limits<int32_t>::min(), -1, 0, 1,
                                    std::numeric_limits<int32_t>::max()};
const std::vector<int64_t> kInt64s = {std::numeric_limits<int64_t>::min(), -1, 0, 1,
                                      std::numeric_limits<int64_t>::max()};
// The order matters: the range read in the FLOAT case takes indexes 2 to 4, which are the NaN and
// both infinities. The calls there use a literal count of 7, so a value added here needs that
// count changed as well.
const std::vector<float> kFloats = {-0.0f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::max(),
                                    0.1f};
// Indexes 4 to 7 are what the DOUBLE case reads as a range, and its calls use a literal count of
// 8. The negative zero and the NaNs are why this list is compared by its bits.
const std::vector<double> kDoubles = {-0.0,
                                      std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      BitsToDouble(0xFFF0000000000123ull),  // a NaN with a payload
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::max(),
                                      0.1};
// Covers an empty value and UTF-8 characters of one, two, three and four bytes. The space after
// \x80 also ends the hex escape, which would otherwise swallow the digit 4.
const char* const kStrings[] = {"", "ASCII text", "h\xC3\xA9llo", "\xE2\x82\xAC", "\xF0\x9F\x98\x80 4 bytes"};
// 1899-12-30, 1970-01-01 and 2025-01-01T12:00:00.001.
const std::vector<double> kDateTimes = {0.0, 25569.0, 45658.5 + 1.0 / 86400000.0};
// Matches kDateTimes row by row. For the last row, 45658.5 - 25569 is 20089.5 days, or
// 1735732800000 ms, plus the extra millisecond.
const std::vector<int64_t> kDateTimeMillis = {-2209161600000, 0, 1735732800001};
// PLAIN booleans are packed eight to a byte, so nine values force a second, partly filled byte.
const std::vector<uint8_t> kBools = {1, 0, 1, 1, 0, 0, 1, 0, 1};
const char* const kBinary[] = {"raw", ""};

// Builds the table of cases. The functions capture nothing and refer to the constant tables above,
// and the counts in them are literals that must match the sizes of those tables.
std::vector<TTypeCase> TypeCases() {
  return {
      {"INT32", ZEL_TYPE_INT32,
       [](ZelWriter* w) { return Zel().AddIntColumn(w, kInts.data(), 5, "c"); },
       [](ZelReader* r) {
         std::vector<int32_t> v(5);
         EXPECT_EQ(Text(Zel().ReadIntColumn(r, "c", v.data(), 5)), "");
         EXPECT_EQ(v, kInts);
       },
       5, JsonColumn("c", {"INT32"}, JsonInt32s(kInts))},
      {"INT64", ZEL_TYPE_INT64,
       [](ZelWriter* w) { return Zel().ZelTestAddInt64Column(w, kInt64s.data(), 5, "c"); },
       [](ZelReader* r) {
         std::vector<int64_t> v(5);
         EXPECT_EQ(Text(Zel().ReadInt64Column(r, "c", v.data(), 5)), "");
         EXPECT_EQ(v, kInt64s);
       },
       5, JsonColumn("c", {"INT64"}, JsonInt64s(kInt64s))},
      {"FLOAT", ZEL_TYPE_FLOAT,
       [](ZelWriter* w) { return Zel().AddFloatColumn(w, kFloats.data(), 7, "c"); },
       [](ZelReader* r) {
         std::vector<float> v(7);
         EXPECT_EQ(Text(Zel().ReadSingleColumn(r, "c", v.data(), 7)), "");
         // Bitwise, because the NaN in the list would make an ordinary vector comparison fail even
         // on a perfect read.
         EXPECT_TRUE(SameBits(v, kFloats));
         std::vector<float> part(3);
         EXPECT_EQ(Text(Zel().ReadSingleColumnRange(r, "c", 2, 3, part.data(), 3)), "");
         // First row 2 with count 3 means elements 2, 3 and 4, so the end iterator is begin() + 5.
         EXPECT_TRUE(SameBits(part, std::vector<float>(kFloats.begin() + 2, kFloats.begin() + 5)));
       },
       7, JsonColumn("c", {"FLOAT"}, JsonReals(kFloats))},
      {"DOUBLE", ZEL_TYPE_DOUBLE,
       [](ZelWriter* w) { return Zel().AddDoubleColumn(w, kDoubles.data(), 8, "c"); },
       [](ZelReader* r) {
         std::vector<double> v(8);
         EXPECT_EQ(Text(Zel().ReadDoubleColumn(r, "c", v.data(), 8)), "");
         EXPECT_TRUE(SameBits(v, kDoubles));
         std::vector<double> part(4);
         EXPECT_EQ(Text(Zel().ReadDoubleColumnRange(r, "c", 4, 4, part.data(), 4)), "");
         // First row 4 with count 4 ends exactly at the last of the 8 rows, the largest range
         // still allowed from there.
         EXPECT_TRUE(SameBits(part, std::vector<double>(kDoubles.begin() + 4, kDoubles.end())));
       },
       8, JsonColumn("c", {"DOUBLE"}, JsonReals(kDoubles))},
      {"STRING", ZEL_TYPE_STRING,
       [](ZelWriter* w) { return Zel().AddStringColumn(w, kStrings, 5, "c"); },
       [](ZelReader* r) {
         EXPECT_EQ(ReadStrings(r, "c", 5), std::vector<std::string>(std::begin(kStrings), std::end(kStrings)));
       },
       5, JsonColumn("c", kStringDeclared, JsonTexts({std::begin(kStrings), std::end(kStrings)}))},
      {"TIMESTAMP", ZEL_TYPE_TIMESTAMP,
       [](ZelWriter* w) { return Zel().AddDateTimeColumn(w, kDateTimes.data(), 3, "c"); },
       [](ZelReader* r) {
         std::vector<double> v(3);
         EXPECT_EQ(Text(Zel().ReadDateTimeColumn(r, "c", v.data(), 3)), "");
         // Exact equality is asked for, so the library's result has to be the same double that
         // DaysOfMillis computes from the stored milliseconds.
         for (size_t i = 0; i < 3; ++i) EXPECT_EQ(v[i], DaysOfMillis(kDateTimeMillis[i])) << i;
         EXPECT_EQ(v[0], 0.0);
         EXPECT_EQ(v[1], 25569.0);
         // The input was made by adding a fraction to 45658.5 and the result by one division, so
         // the last bits may differ. The tolerance of 1e-9 days is about 0.09 ms, still fine
         // enough to tell neighbouring milliseconds apart.
         EXPECT_NEAR(v[2], kDateTimes[2], 1e-9);
         std::vector<double> part(2);
         EXPECT_EQ(Text(Zel().ReadDateTimeColumnRange(r, "c", 1, 2, part.data(), 2)), "");
         // Compared with the rows of the full read just above, so both ways of reading must agree
         // exactly.
         EXPECT_EQ(part, std::vector<double>(v.begin() + 1, v.end()));
       },
       3, JsonColumn("c", kTimestampDeclared, JsonInt64s(kDateTimeMillis))},
      {"BOOL", ZEL_TYPE_BOOL,
       [](ZelWriter* w) { return Zel().ZelTestAddBoolColumn(w, kBools.data(), 9, "c"); },
       [](ZelReader* r) {
         // Filled with 7, which is neither 0 nor 1, so a row the library leaves unwritten can't
         // pass for a value.
         std::vector<uint8_t> v(9, 7);
         EXPECT_EQ(Text(Zel().ReadBoolColumn(r, "c", v.data(), 9)), "");
         EXPECT_EQ(v, kBools);
       },
       9, JsonColumn("c", {"BOOLEAN"}, JsonBools(kBools))},
      {"BYTE_ARRAY without annotation", ZEL_TYPE_UNKNOWN,
       [](ZelWriter* w) { return Zel().ZelTestAddBinaryColumn(w, kBinary, 2, "c"); },
       [](ZelReader* r) {
         // A column without annotation is not taken for text: the string entry point refuses it
         // and names the type it found. Its bytes are therefore checked through hyparquet alone.
         int64_t size = 0;
         EXPECT_EQ(Text(Zel().GetStringColumnByteSize(r, "c", &size)),
                   "the column is UNKNOWN, this read needs STRING");
       },
       2, JsonColumn("c", {"BYTE_ARRAY"}, JsonHex({std::begin(kBinary), std::end(kBinary)}))},
  };
}

class ZelTypes : public TZelTest {};

TEST_F(ZelTypes, EveryTypeCodeRoundTripsBitForBitAndReadsTheSameInHyparquet) {
  std::vector<std::string> files;
  for (const TTypeCase& c : TypeCases()) {
    SCOPED_TRACE(c.Label);
    const std::string path = PathOf(std::string(c.Label) + ".parquet");
    {
      // The inner block destroys the writer before the file is opened, so what is read back can't
      // depend on a live writer.
      TWriter w = NewWriter();
      ASSERT_NE(w, nullptr);
      ASSERT_EQ(Text(c.Add(w.get())), "");
      ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
    }
    // The expected JSON has to exist before the checker runs at the end. Paths are collected so
    // that a single node process checks all the files.
    WriteExpected(path, c.Rows, {c.Expected});
    files.push_back(path);
    const std::string bytes = ReadBytes(path);
    // 12 bytes are the least the next lines need: the 4-byte magic at the front, the 4-byte footer
    // length and the magic at the end. Stopping here keeps the arithmetic on the size from going
    // below zero.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 4), "PAR1");
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "PAR1");
    uint32_t footer = 0;
    // The footer length lies in the 4 bytes before the closing magic, hence size - 8. It is
    // little-endian in the file and copied straight into an integer, so the test expects a
    // little-endian machine.
    std::memcpy(&footer, bytes.data() + bytes.size() - 8, 4);
    // The footer, both magics and the length field must fit into the file together.
    EXPECT_LE(footer + 12u, bytes.size());

    TReader r = Open(path);
    ASSERT_NE(r, nullptr);
    // The results start at values no valid answer has, so a call that stores nothing is noticed.
    int64_t rows = -1;
    int32_t columns = -1, code = -1;
    EXPECT_EQ(Text(Zel().GetRowCount(r.get(), &rows)), "");
    EXPECT_EQ(rows, c.Rows);
    EXPECT_EQ(Text(Zel().GetColumnCount(r.get(), &columns)), "");
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(Text(Zel().GetColumnType(r.get(), 0, &code)), "");
    EXPECT_EQ(code, c.Code);
    c.Check(r.get());
  }
  ExpectHyparquetReads(files);
}

TEST_F(ZelTypes, TimestampsOfEveryUnitAndPlainInt64ReadAsDateTimes) {
  const std::string path = PathOf("units.parquet");
  const std::vector<int64_t> ms = {1735732800001, -1};
  // The same two instants as above, times 1000 here and times 1000000 for ns. The second one, 1 ms
  // before 1970, checks that the conversion also works on negative values.
  const std::vector<int64_t> us = {1735732800001000, -1000};
  const std::vector<int64_t> ns = {1735732800001000000, -1000000};
  {
    TWriter w = NewWriter();
    ASSERT_EQ(Text(Zel().ZelTestAddTimestampColumn(w.get(), ms.data(), 2, "ms", ZEL_TEST_MILLIS)), "");
    ASSERT_EQ(Text(Zel().ZelTestAddTimestampColumn(w.get(), us.data(), 2, "us", ZEL_TEST_MICROS)), "");
    ASSERT_EQ(Text(Zel().ZelTestAddTimestampColumn(w.get(), ns.data(), 2, "ns", ZEL_TEST_NANOS)), "");
    // Holds the millisecond numbers with no timestamp annotation. The date-time read must still
    // accept it and take the numbers as milliseconds.
    ASSERT_EQ(Text(Zel().ZelTestAddInt64Column(w.get(), ms.data(), 2, "plain")), "");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
  }
  TReader r = Open(path);
  const std::vector<double> expected = {DaysOfMillis(ms[0]), DaysOfMillis(ms[1])};
  for (const char* name : {"ms", "us", "ns", "plain"}) {
    std::vector<double> v(2);
    EXPECT_EQ(Text(Zel().ReadDateTimeColumn(r.get(), name, v.data(), 2)), "") << name;
    // All four columns must give exactly equal doubles, whatever unit they were stored in.
    EXPECT_EQ(v, expected) << name;
  }
  int32_t code = 0;
  // Columns are numbered in the order they were added: 2 is "ns" and 3 is "plain". Being readable
  // as a date-time doesn't change the type reported for the plain column.
  EXPECT_EQ(Text(Zel().GetColumnType(r.get(), 2, &code)), "");
  EXPECT_EQ(code, ZEL_TYPE_TIMESTAMP);
  EXPECT_EQ(Text(Zel().GetColumnType(r.get(), 3, &code)), "");
  EXPECT_EQ(code, ZEL_TYPE_INT64);
}

// Before 30 December 1899 the whole part of a date-time counts the days back
// and its fraction the time since that day's midnight: -1.25 is 29 December
// 1899 06:00, not 28 December 18:00. Written, each date-time is stored as its
// instant; each instant, stored in every unit, reads as that date-time.
TEST_F(ZelTypes, DateTimesBeforeDayZeroCountTheFractionFromMidnight) {
  struct TCase {
    double Days;
    int64_t Millis;  // since 1970
    // Differs from Days where several inputs mean one instant. -0.5 is 12:00 on day 0, the same as
    // 0.5, and 0.5 is the form that is read back.
    double ReadsAs;
  };
  // For -1.25 the day is -1 and the time 0.25, so the instant lies 0.75 days before day 0:
  // -2209161600000 - 64800000 = -2209226400000. DaysOfMillis would turn that into -0.75, so the
  // expected values are written out here instead of being computed with it.
  const std::vector<TCase> cases = {
      {-1.25, -2209226400000, -1.25},
      {-2.75, -2209269600000, -2.75},
      {-1.0, -2209248000000, -1.0},
      {-36357.9375, -5350325400000, -36357.9375},  // 15 June 1800 22:30
      {0.75, -2209096800000, 0.75},
      // Between -1 and 0 the whole part is day 0 itself.
      {-0.5, -2209118400000, 0.5},
      // Rounded to the millisecond, the last instant of 29 December is the
      // midnight after it.
      {-1.9999999999, -2209161600000, 0.0},
  };
  const std::string path = PathOf("ole.parquet");
  std::vector<double> days;
  std::vector<int64_t> ms, us, ns;
  for (const TCase& c : cases) {
    days.push_back(c.Days);
    ms.push_back(c.Millis);
    us.push_back(c.Millis * 1000);
    // The earliest case, in the year 1800, becomes -5350325400000000000 nanoseconds, which still
    // fits into 64 bits. A date much further back would overflow here.
    ns.push_back(c.Millis * 1000000);
  }
  const auto n = static_cast<int64_t>(cases.size());
  {
    TWriter w = NewWriter();
    ASSERT_EQ(Text(Zel().AddDateTimeColumn(w.get(), days.data(), n, "written")), "");
    ASSERT_EQ(Text(Zel().ZelTestAddTimestampColumn(w.get(), ms.data(), n, "ms", ZEL_TEST_MILLIS)), "");
    ASSERT_EQ(Text(Zel().ZelTestAddTimestampColumn(w.get(), us.data(), n, "us", ZEL_TEST_MICROS)), "");
    ASSERT_EQ(Text(Zel().ZelTestAddTimestampColumn(w.get(), ns.data(), n, "ns", ZEL_TEST_NANOS)), "");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
  }
  // The written column's values are the instants, in the row order.
  const std::string bytes = ReadBytes(path);
  const std::string stored(reinterpret_cast<const char*>(ms.data()), ms.size() * 8);
  EXPECT_NE(bytes.find(stored), std::string::npos);
  TReader r = Open(path);
  for (const char* name : {"written", "ms", "us", "ns"}) {
    std::vector<double> v(cases.size());
    ASSERT_EQ(Text(Zel().ReadDateTimeColumn(r.get(), name, v.data(), n)), "") << name;
    // The expected numbers must come back exactly, and the row's own date-time is named on failure
    // because one column holds several cases.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(v[i], cases[i].ReadsAs) << name << " " << cases[i].Days;
  }
}

// The milliseconds as stored: the 8 little-endian bytes of each value occur in
// the file.
TEST_F(ZelTypes, DateTimesAreStoredAsRoundedMillisecondsAndOutOfRangeOnesRefused) {
  const std::string path = PathOf("dt.parquet");
  // 1.4 ms after and before 1970 must become 1 and -1. Rounding down would give -2 for the second,
  // and rounding up would give 2 for the first.
  const std::vector<double> days = {25569.0 + 1.4 / 86400000.0, 25569.0 - 1.4 / 86400000.0,
                                    45658.5 + 1.0 / 86400000.0, 0.0};
  TWriter w = NewWriter();
  // NaN and infinity are no instants, and the finite ones don't fit: -1e14 days is -8.64e21 ms,
  // far beyond the range of a 64-bit integer.
  for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e14}) {
    EXPECT_NE(Text(Zel().AddDateTimeColumn(w.get(), &bad, 1, "bad")), "") << bad;
  }
  // Succeeds with 4 rows although the refused columns had 1, so a refused column leaves no row
  // count behind in the writer.
  ASSERT_EQ(Text(Zel().AddDateTimeColumn(w.get(), days.data(), 4, "t")), "");
  ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
  const std::string bytes = ReadBytes(path);
  for (const int64_t ms : {int64_t{1}, int64_t{-1}, int64_t{1735732800001}, int64_t{-2209161600000}}) {
    // The bytes are taken straight from memory, so they match the file's little-endian order on a
    // little-endian machine.
    const std::string le(reinterpret_cast<const char*>(&ms), 8);
    EXPECT_NE(bytes.find(le), std::string::npos) << ms;
  }
}

TEST_F(ZelTypes, ZeroRowsAndThreeColumnsOfAHundredThousandRowsAlsoInHyparquet) {
  const std::string empty = PathOf("empty.parquet");
  {
    const std::string& path = empty;
    TWriter w = NewWriter();
    // With a count of 0 there is nothing to read, so null value pointers are accepted.
    ASSERT_EQ(Text(Zel().AddIntColumn(w.get(), nullptr, 0, "i")), "");
    ASSERT_EQ(Text(Zel().AddStringColumn(w.get(), nullptr, 0, "s")), "");
    const double one = 1;
    // A column of zero rows already fixes the row count at 0, so one value is too many. The
    // refusal doesn't spoil the writer, and the save that follows succeeds with the two good
    // columns.
    ASSERT_EQ(Text(Zel().AddDoubleColumn(w.get(), &one, 1, "d")), "the value count differs from the columns added before");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
    TReader r = Open(path);
    int64_t rows = -1;
    EXPECT_EQ(Text(Zel().GetRowCount(r.get(), &rows)), "");
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(Text(Zel().ReadIntColumn(r.get(), "i", nullptr, 0)), "");
    // Zero rows still need one offset, and ReadStrings passes a null byte buffer here because the
    // size is 0.
    EXPECT_EQ(ReadStrings(r.get(), "s", 0), std::vector<std::string>{});
    WriteExpected(path, 0, {JsonColumn("i", {"INT32"}, "[]"), JsonColumn("s", kStringDeclared, "[]")});
  }
  const int64_t n = 100000;
  std::vector<int32_t> ints(n);
  std::vector<double> doubles(n);
  std::vector<std::string> texts(n);
  std::vector<const char*> pointers(n);
  for (int64_t i = 0; i < n; ++i) {
    // The largest product is 99999 * 7919 = 791892081, which fits into 32 bits.
    ints[i] = static_cast<int32_t>(i * 7919);
    // Most thirds have no exact binary form, so they need the full precision of both the stored
    // bytes and the JSON text.
    doubles[i] = static_cast<double>(i) / 3.0;
    // A two-byte character in every third row makes string lengths in bytes differ from lengths in
    // characters.
    texts[i] = "row " + std::to_string(i) + (i % 3 == 0 ? " \xC3\xA9" : "");
    // These pointers stay good because texts got its final size beforehand and isn't resized
    // afterwards. Growing it in this loop could move the strings and leave earlier pointers
    // dangling.
    pointers[i] = texts[i].c_str();
  }
  const std::string path = PathOf("big.parquet");
  {
    TWriter w = NewWriter();
    ASSERT_EQ(Text(Zel().AddIntColumn(w.get(), ints.data(), n, "i")), "");
    ASSERT_EQ(Text(Zel().AddDoubleColumn(w.get(), doubles.data(), n, "d")), "");
    ASSERT_EQ(Text(Zel().AddStringColumn(w.get(), pointers.data(), n, "s")), "");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
  }
  TReader r = Open(path);
  std::vector<int32_t> i2(n);
  std::vector<double> d2(n);
  EXPECT_EQ(Text(Zel().ReadIntColumn(r.get(), "i", i2.data(), n)), "");
  EXPECT_EQ(Text(Zel().ReadDoubleColumn(r.get(), "d", d2.data(), n)), "");
  EXPECT_EQ(i2, ints);
  EXPECT_TRUE(SameBits(d2, doubles));
  EXPECT_EQ(ReadStrings(r.get(), "s", n), texts);  // more than one page
  WriteExpected(path, n,
                {JsonColumn("i", {"INT32"}, JsonInt32s(ints)), JsonColumn("d", {"DOUBLE"}, JsonReals(doubles)),
                 JsonColumn("s", kStringDeclared, JsonTexts(texts))});
  ExpectHyparquetReads({empty, path});
}

// Columns larger than a page are cut into several; a range read that crosses
// page boundaries gives the same values as the whole column.
TEST_F(ZelTypes, RangesAcrossPageBoundaries) {
  const int64_t n = 300000;
  std::vector<double> doubles(n);
  std::vector<float> floats(n);
  std::vector<int64_t> ms(n);
  std::vector<uint8_t> bools(n);
  for (int64_t i = 0; i < n; ++i) {
    doubles[i] = static_cast<double>(i) * 1.25;
    // Halves of whole numbers this small are exact in a float, so the comparison further down can
    // use plain equality.
    floats[i] = static_cast<float>(i) * 0.5f;
    ms[i] = i * 1000;
    bools[i] = static_cast<uint8_t>((i * 7) % 3 == 0);
  }
  const std::string path = PathOf("pages.parquet");
  {
    TWriter w = NewWriter();
    ASSERT_EQ(Text(Zel().AddDoubleColumn(w.get(), doubles.data(), n, "d")), "");
    ASSERT_EQ(Text(Zel().AddFloatColumn(w.get(), floats.data(), n, "f")), "");
    ASSERT_EQ(Text(Zel().ZelTestAddInt64Column(w.get(), ms.data(), n, "t")), "");
    ASSERT_EQ(Text(Zel().ZelTestAddBoolColumn(w.get(), bools.data(), n, "b")), "");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
  }
  TReader r = Open(path);
  for (const int64_t first : {int64_t{0}, int64_t{131000}, int64_t{262100}, n - 5}) {
    // Caps the range at the end of the column: the last start, n - 5, leaves 5 rows, while the
    // others take 1000. Reads are tested this way at the beginning, in the middle and up to the
    // very last row.
    const int64_t count = std::min<int64_t>(1000, n - first);
    std::vector<double> d(count), t(count);
    std::vector<float> f(count);
    EXPECT_EQ(Text(Zel().ReadDoubleColumnRange(r.get(), "d", first, count, d.data(), count)), "");
    EXPECT_EQ(Text(Zel().ReadSingleColumnRange(r.get(), "f", first, count, f.data(), count)), "");
    EXPECT_EQ(Text(Zel().ReadDateTimeColumnRange(r.get(), "t", first, count, t.data(), count)), "");
    for (int64_t i = 0; i < count; ++i) {
      // ASSERT stops the test at the first wrong row instead of reporting up to a thousand of
      // them. The number printed is the row in the whole column, not in the range.
      ASSERT_EQ(d[i], doubles[first + i]) << first + i;
      ASSERT_EQ(f[i], floats[first + i]) << first + i;
      // Column "t" is plain INT64 and its range is read as date-times, so the expected days are
      // computed from the milliseconds.
      ASSERT_EQ(t[i], DaysOfMillis(ms[first + i])) << first + i;
    }
  }
  std::vector<uint8_t> b(n);
  EXPECT_EQ(Text(Zel().ReadBoolColumn(r.get(), "b", b.data(), n)), "");
  EXPECT_EQ(b, bools);
}

class ZelSave : public TZelTest {};

TEST_F(ZelSave, FailedSaveLeavesNoFileAndKeepsTheColumns) {
  const int32_t v[] = {1, 2};
  TWriter w = NewWriter();
  // A writer without columns has nothing to save, and the call is refused before a file appears.
  EXPECT_EQ(Text(Zel().SaveFile(w.get(), PathOf("none.parquet").c_str())), "no columns were added since the last save");
  ASSERT_EQ(Text(Zel().AddIntColumn(w.get(), v, 2, "a")), "");

  // A directory in the way: the rename fails and the temporary file goes.
  std::filesystem::create_directory(dir_ / "taken");
  // rfind with position 0 tests whether the message starts with this text, so whatever follows it
  // is left open.
  EXPECT_EQ(Text(Zel().SaveFile(w.get(), PathOf("taken").c_str())).rfind("the file cannot be put in place", 0), 0u);
  EXPECT_EQ(Text(Zel().SaveFile(w.get(), PathOf("missing/x.parquet").c_str())).rfind("the file cannot be created", 0),
            0u);
  // One entry, the directory "taken", may exist after two failed saves, which shows that no
  // temporary file was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);

  // The kept columns are saved by the next save, which replaces an old file.
  WriteBytes(dir_ / "out.parquet", "old contents");
  ASSERT_EQ(Text(Zel().SaveFile(w.get(), PathOf("out.parquet").c_str())), "");
  TReader r = Open(PathOf("out.parquet"));
  std::vector<int32_t> back(2);
  EXPECT_EQ(Text(Zel().ReadIntColumn(r.get(), "a", back.data(), 2)), "");
  EXPECT_EQ(back, std::vector<int32_t>({1, 2}));
  // Now "taken" and "out.parquet" are there and nothing else, so the successful save tidied up as
  // well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 2);

  // A successful save forgets its columns: the same name can be added again.
  EXPECT_EQ(Text(Zel().SaveFile(w.get(), PathOf("again.parquet").c_str())), "no columns were added since the last save");
  // One value is enough here although the saved column had two: the row count is forgotten
  // together with the names.
  EXPECT_EQ(Text(Zel().AddIntColumn(w.get(), v, 1, "a")), "");
}

TEST_F(ZelSave, NamesUpTo255BytesAreKeptWholeAndLongerOnesRefused) {
  // 255 bytes: 127 two-byte characters and one ASCII letter.
  std::string longest;
  for (int i = 0; i < 127; ++i) longest += "\xC3\xA9";
  longest += "x";
  ASSERT_EQ(longest.size(), 255u);
  const int32_t v[] = {5};
  TWriter w = NewWriter();
  // One byte more, 256, is the first length refused.
  EXPECT_EQ(Text(Zel().AddIntColumn(w.get(), v, 1, (longest + "y").c_str())), "the column name is longer than 255 bytes");
  // 0xC3 starts a two-byte character whose second byte is missing.
  EXPECT_EQ(Text(Zel().AddIntColumn(w.get(), v, 1, "\xC3")), "the column name is not valid UTF-8");
  EXPECT_EQ(Text(Zel().AddIntColumn(w.get(), v, 1, "")), "the column name is empty");
  ASSERT_EQ(Text(Zel().AddIntColumn(w.get(), v, 1, longest.c_str())), "");
  // The longest name is compared in full and found to be taken already.
  EXPECT_EQ(Text(Zel().AddIntColumn(w.get(), v, 1, longest.c_str())), "a column of that name was already added");
  ASSERT_EQ(Text(Zel().AddIntColumn(w.get(), v, 1, "A")), "");
  ASSERT_EQ(Text(Zel().SaveFile(w.get(), PathOf("long.parquet").c_str())), "");

  TReader r = Open(PathOf("long.parquet"));
  char buffer[ZEL_NAME_BUFFER_SIZE + 1] = {};
  // A guard byte just past the size passed to the library; it must still be there after the call.
  buffer[ZEL_NAME_BUFFER_SIZE] = '#';
  EXPECT_EQ(Text(Zel().GetColumnName(r.get(), 0, buffer, ZEL_NAME_BUFFER_SIZE)), "");
  EXPECT_EQ(std::string(buffer), longest);
  EXPECT_EQ(buffer[ZEL_NAME_BUFFER_SIZE], '#');
  // 255 bytes would hold the name but not its closing NUL, so the name is refused rather than cut.
  EXPECT_EQ(Text(Zel().GetColumnName(r.get(), 0, buffer, 255)), "the column name does not fit the buffer");
  int32_t found = -1;
  // An absent column is a normal answer: the call succeeds and stores 0. Only "A" was added, so
  // this also shows that case counts.
  EXPECT_EQ(Text(Zel().HasColumn(r.get(), "a", &found)), "");
  EXPECT_EQ(found, 0);  // exact comparison
  EXPECT_EQ(Text(Zel().HasColumn(r.get(), "A", &found)), "");
  EXPECT_EQ(found, 1);
}

// Every argument error answers with a message in our own ASCII wording that
// names no file and no column, and no buffer is written past its end.
TEST_F(ZelSave, ArgumentErrorsAnswerWithAMessage) {
  const std::string path = PathOf("args.parquet");
  const int32_t ints[] = {1, 2, 3};
  const double doubles[] = {1, 2, 3};
  const char* strings[] = {"x", "yy", ""};
  {
    TWriter w = NewWriter();
    ASSERT_EQ(Text(Zel().AddIntColumn(w.get(), ints, 3, "i")), "");
    ASSERT_EQ(Text(Zel().AddDoubleColumn(w.get(), doubles, 3, "d")), "");
    ASSERT_EQ(Text(Zel().AddStringColumn(w.get(), strings, 3, "s")), "");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
  }
  TReader reader = Open(path);
  TWriter writer = NewWriter();
  ZelReader* r = reader.get();
  ZelWriter* w = writer.get();
  // This reader and the writer "gone" are made after the live handles, so neither live handle can
  // sit at an address they give up. Their dead handles are used in the cases below.
  ZelReader* stale = nullptr;
  ASSERT_EQ(Text(Zel().OpenParquetReader(path.c_str(), &stale)), "");
  Zel().DestroyParquetReader(stale);
  ZelWriter* gone = Zel().CreateParquetWriter();
  Zel().DestroyParquetWriter(gone);
  Zel().DestroyParquetWriter(gone);  // a second release is ignored
  Zel().DestroyParquetReader(stale);
  ZelReader* none = nullptr;
  int dummy = 0;
  // Non-null, but never handed out by the library, so it must be rejected as unknown instead of
  // being used.
  ZelReader* bogus = reinterpret_cast<ZelReader*>(&dummy);

  // The buffers hold one element more than asked for; it must stay untouched.
  std::vector<int32_t> ib(4, 99);
  std::vector<double> db(4, 99);
  std::vector<char> sb(4, '#');
  std::vector<int64_t> ob(5, 99);
  int64_t n64 = 0;
  int32_t n32 = 0;
  char name[8] = {};
  const char* nullStrings[] = {"a", nullptr, "c"};

  struct TCase {
    const char* Label;
    // Kept as a function so that the call happens in the loop below, under its label. The
    // functions capture the surrounding variables by reference and must not outlive this test.
    std::function<const char*()> Call;
    std::string Expected;
  };
  // Some cases also pin down which check comes first. The negative count comes with a null value
  // buffer, yet the count is what is reported.
  const std::vector<TCase> cases = {
      {"null writer", [&] { return Zel().AddIntColumn(nullptr, ints, 3, "n"); }, "the writer handle is null"},
      {"unknown writer", [&] { return Zel().SaveFile(reinterpret_cast<ZelWriter*>(&dummy), "x"); },
       "the writer handle is unknown"},
      {"destroyed writer", [&] { return Zel().AddIntColumn(gone, ints, 3, "n"); }, "the writer handle is unknown"},
      {"null values", [&] { return Zel().AddIntColumn(w, nullptr, 3, "n"); }, "the value buffer is null"},
      {"null column name", [&] { return Zel().AddDoubleColumn(w, doubles, 3, nullptr); }, "the column name is null"},
      {"negative count", [&] { return Zel().AddFloatColumn(w, nullptr, -1, "n"); }, "the value count is negative"},
      {"null string value", [&] { return Zel().AddStringColumn(w, nullStrings, 3, "n"); }, "a string value is null"},
      {"null file name", [&] { return Zel().SaveFile(w, nullptr); }, "the file name is null"},
      {"null reader", [&] { return Zel().GetRowCount(nullptr, &n64); }, "the reader handle is null"},
      {"unknown reader", [&] { return Zel().GetColumnCount(bogus, &n32); }, "the reader handle is unknown"},
      {"destroyed reader", [&] { return Zel().GetRowCount(stale, &n64); }, "the reader handle is unknown"},
      {"null row count pointer", [&] { return Zel().GetRowCount(r, nullptr); }, "the result pointer is null"},
      {"null open name", [&] { return Zel().OpenParquetReader(nullptr, &none); }, "the file name is null"},
      {"null handle pointer", [&] { return Zel().OpenParquetReader(path.c_str(), nullptr); },
       "the handle pointer is null"},
      {"missing file", [&] { return Zel().OpenParquetReader(PathOf("missing").c_str(), &none); },
       "the file cannot be opened (No such file or directory)"},
      {"directory", [&] { return Zel().OpenParquetReader(dir_.c_str(), &none); }, "the file is not a regular file"},
      {"name index negative", [&] { return Zel().GetColumnName(r, -1, name, 8); }, "the column index is out of range"},
      {"name index past end", [&] { return Zel().GetColumnName(r, 3, name, 8); }, "the column index is out of range"},
      {"name buffer null", [&] { return Zel().GetColumnName(r, 0, nullptr, 8); }, "the buffer is null"},
      {"name buffer size 0", [&] { return Zel().GetColumnName(r, 0, name, 0); }, "the buffer size is not positive"},
      {"name does not fit", [&] { return Zel().GetColumnName(r, 0, name, 1); }, "the column name does not fit the buffer"},
      {"type index", [&] { return Zel().GetColumnType(r, 3, &n32); }, "the column index is out of range"},
      {"has null name", [&] { return Zel().HasColumn(r, nullptr, &n32); }, "the column name is null"},
      {"unknown column", [&] { return Zel().ReadIntColumn(r, "nope", ib.data(), 3); },
       "the file has no column of that name"},
      {"wrong type", [&] { return Zel().ReadIntColumn(r, "d", ib.data(), 3); },
       "the column is DOUBLE, this read needs INT32"},
      {"wrong type for date-times", [&] { return Zel().ReadDateTimeColumn(r, "d", db.data(), 3); },
       "the column is DOUBLE, this read needs INT64 or TIMESTAMP"},
      {"row count too small", [&] { return Zel().ReadIntColumn(r, "i", ib.data(), 2); },
       "the row count differs from the file's"},
      {"row count too large", [&] { return Zel().ReadDoubleColumn(r, "d", db.data(), 4); },
       "the row count differs from the file's"},
      {"null read buffer", [&] { return Zel().ReadIntColumn(r, "i", nullptr, 3); }, "the buffer is null"},
      {"range past the end", [&] { return Zel().ReadDoubleColumnRange(r, "d", 2, 2, db.data(), 2); },
       "the range lies outside the rows"},
      {"range start negative", [&] { return Zel().ReadDoubleColumnRange(r, "d", -1, 1, db.data(), 1); },
       "the range lies outside the rows"},
      {"range overflowing", [&] {
         // First row plus count would overflow a signed 64-bit integer, so a check that simply
         // added them could let this range through. The buffer length of 1 is wrong too, but the
         // range is what must be reported.
         return Zel().ReadDoubleColumnRange(r, "d", 1, std::numeric_limits<int64_t>::max(), db.data(), 1);
       },
       "the range lies outside the rows"},
      {"range buffer length", [&] { return Zel().ReadDoubleColumnRange(r, "d", 0, 2, db.data(), 3); },
       "the buffer length differs from the count"},
      {"range null buffer", [&] { return Zel().ReadDoubleColumnRange(r, "d", 0, 2, nullptr, 2); }, "the buffer is null"},
      {"byte size null pointer", [&] { return Zel().GetStringColumnByteSize(r, "s", nullptr); },
       "the result pointer is null"},
      {"byte count too large", [&] { return Zel().ReadStringColumn(r, "s", sb.data(), 4, ob.data(), 4); },
       "the byte count differs from the column's"},
      {"offset count", [&] { return Zel().ReadStringColumn(r, "s", sb.data(), 3, ob.data(), 5); },
       "the offset count differs from the row count plus one"},
      {"null bytes", [&] { return Zel().ReadStringColumn(r, "s", nullptr, 3, ob.data(), 4); }, "the buffer is null"},
      {"null offsets", [&] { return Zel().ReadStringColumn(r, "s", sb.data(), 3, nullptr, 4); },
       "the offset buffer is null"},
  };
  for (const TCase& c : cases) {
    // Text copies the message at once, because the next call from this thread may replace it.
    const std::string message = Text(c.Call());
    EXPECT_EQ(message, c.Expected) << c.Label;
    // The scratch directory is part of the paths passed in, so finding it would mean the message
    // repeats a file name.
    EXPECT_EQ(message.find(dir_.string()), std::string::npos) << c.Label;
    EXPECT_TRUE(std::all_of(message.begin(), message.end(), [](char ch) { return ch > 0 && ch < 127; })) << c.Label;
  }
  // Compared in full, not just in the spare last element: a refused read must not have written any
  // part of a buffer.
  EXPECT_EQ(ib, std::vector<int32_t>(4, 99));
  EXPECT_EQ(db, std::vector<double>(4, 99));
  EXPECT_EQ(sb, std::vector<char>(4, '#'));
  EXPECT_EQ(ob, std::vector<int64_t>(5, 99));
  EXPECT_EQ(none, nullptr);

  // An empty range at the end and exact buffers are fine and stay in bounds.
  EXPECT_EQ(Text(Zel().ReadDoubleColumnRange(r, "d", 3, 0, nullptr, 0)), "");
  EXPECT_EQ(Text(Zel().ReadIntColumn(r, "i", ib.data(), 3)), "");
  // The spare fourth element still holds 99, so exactly three values were written.
  EXPECT_EQ(ib, std::vector<int32_t>({1, 2, 3, 99}));
  EXPECT_EQ(Text(Zel().ReadStringColumn(r, "s", sb.data(), 3, ob.data(), 4)), "");
  EXPECT_EQ(std::string(sb.data(), 4), "xyy#");
  // "x", "yy" and "" start at 0, 1 and 3, and the end is 3 again because the last string is empty.
  // The spare fifth offset stays 99.
  EXPECT_EQ(ob, std::vector<int64_t>({0, 1, 3, 3, 99}));
}

// A message stays valid until the next call from the same thread; another
// thread's calls leave it alone.
TEST_F(ZelSave, MessagesBelongToTheirThread) {
  // The raw pointer is kept on purpose, without a copy, since the test is about how long it stays
  // good. Both arguments are null, and the handle is the one reported.
  const char* mine = Zel().GetRowCount(nullptr, nullptr);
  ASSERT_NE(mine, nullptr);
  std::string theirs;
  // Joining at once makes sure the other thread's call is finished before the first message is
  // looked at again. This thread must make no library call in between.
  std::thread([&] { theirs = Text(Zel().SaveFile(nullptr, "x")); }).join();
  EXPECT_EQ(theirs, "the writer handle is null");
  EXPECT_STREQ(mine, "the reader handle is null");
}

class ZelHooks : public TZelTest {};

TEST_F(ZelHooks, ArmedFaultsActOnceAndCallsAreCounted) {
  const std::string path = PathOf("hooks.parquet");
  const char* strings[] = {"ab", "c"};
  {
    TWriter w = NewWriter();
    // Arming returns 0 when the entry point can be made to fail, and the text given is the message
    // of its next call.
    ASSERT_EQ(Zel().ZelTestFailNext("AddStringColumn", "armed failure"), 0);
    EXPECT_EQ(Text(Zel().AddStringColumn(w.get(), strings, 2, "s")), "armed failure");
    // The same name is accepted now, so the failed call added no column; otherwise this would be
    // refused as a duplicate.
    ASSERT_EQ(Text(Zel().AddStringColumn(w.get(), strings, 2, "s")), "");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), path.c_str())), "");
  }
  EXPECT_EQ(Zel().ZelTestFailNext("NoSuchEntry", "x"), -1);
  // Refused although the entry point exists, so -1 doesn't always mean an unknown name.
  EXPECT_EQ(Zel().ZelTestFailNext("DestroyParquetReader", "x"), -1);
  // The call that was made to fail is counted too. These exact numbers need counters that start
  // from zero in this test.
  EXPECT_EQ(Zel().ZelTestCallCount("AddStringColumn"), 2);
  EXPECT_EQ(Zel().ZelTestCallCount("SaveFile"), 1);
  EXPECT_EQ(Zel().ZelTestCallCount("NoSuchEntry"), -1);

  ASSERT_EQ(Zel().ZelTestFailNext("CreateParquetWriter", ""), 0);
  // This entry point returns a handle rather than a message, so its armed failure shows as null.
  // The live count then confirms that no writer was made behind it.
  EXPECT_EQ(Zel().CreateParquetWriter(), nullptr);
  EXPECT_EQ(Zel().ZelTestLiveWriters(), 0);

  ZelReader* handle = nullptr;
  // The next open reports success yet stores no handle, a case that callers checking the message
  // alone would miss.
  Zel().ZelTestOpenNullHandle();
  EXPECT_EQ(Text(Zel().OpenParquetReader(path.c_str(), &handle)), "");
  EXPECT_EQ(handle, nullptr);
  // The opposite case: the open fails but has already stored a live handle, which the caller must
  // still release.
  Zel().ZelTestOpenFailAfterStore("stored, then failed");
  EXPECT_EQ(Text(Zel().OpenParquetReader(path.c_str(), &handle)), "stored, then failed");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Zel().ZelTestLiveReaders(), 1);
  // Takes ownership of the handle from the failed open. Without this, the count of live readers
  // checked in TearDown would not be 0. The reader works normally and serves the rest of the test.
  TReader r(handle);

  int64_t offsets[3] = {};
  char bytes[3] = {};
  Zel().ZelTestBadStringOffsets(ZEL_TEST_OFFSETS_DECREASING);
  EXPECT_EQ(Text(Zel().ReadStringColumn(r.get(), "s", bytes, 3, offsets, 3)), "");
  // The read reports success although the offsets run backwards, so the bytes must not be cut into
  // strings with them here.
  EXPECT_GT(offsets[0], offsets[1]);
  Zel().ZelTestBadStringOffsets(ZEL_TEST_OFFSETS_BEYOND_BUFFER);
  EXPECT_EQ(Text(Zel().ReadStringColumn(r.get(), "s", bytes, 3, offsets, 3)), "");
  // The two strings have 3 bytes in all, so an end of 4 points past the buffer.
  EXPECT_EQ(offsets[2], 4);
  EXPECT_EQ(Text(Zel().ReadStringColumn(r.get(), "s", bytes, 3, offsets, 3)), "");
  // The third read is right again, with "ab" from 0 to 2 and "c" from 2 to 3, so the bad offsets
  // applied to a single call.
  EXPECT_EQ(std::vector<int64_t>(offsets, offsets + 3), std::vector<int64_t>({0, 2, 3}));

  char name[ZEL_NAME_BUFFER_SIZE + 1];
  // Zeroed first, so that finding no NUL afterwards proves the library filled the whole buffer
  // with other bytes. Such a name must not be treated as a C string.
  std::memset(name, 0, sizeof name);
  name[ZEL_NAME_BUFFER_SIZE] = '#';
  Zel().ZelTestColumnNameWithoutNul();
  EXPECT_EQ(Text(Zel().GetColumnName(r.get(), 0, name, ZEL_NAME_BUFFER_SIZE)), "");
  EXPECT_EQ(std::count(name, name + ZEL_NAME_BUFFER_SIZE, '\0'), 0);
  EXPECT_EQ(name[ZEL_NAME_BUFFER_SIZE], '#');

  ASSERT_EQ(Zel().ZelTestFailNext("GetRowCount", "once"), 0);
  int64_t rows = 0;
  EXPECT_EQ(Text(Zel().GetRowCount(r.get(), &rows)), "once");
  EXPECT_EQ(Text(Zel().GetRowCount(r.get(), &rows)), "");
  EXPECT_EQ(rows, 2);
  // Both calls count, the failed one and the good one.
  EXPECT_EQ(Zel().ZelTestCallCount("GetRowCount"), 2);
}

// The variants lack exactly their named entry points; the hooks stay.
TEST(ZelVariants, EachVariantLacksItsEntryPoints) {
  // The list comes from the same names that TZel binds, so a new entry point is checked in all
  // variants without a change here.
  const std::vector<std::string> all = {
#define ZEL_ENTRY(name, type) #name,
#include "zel_names.inc"
#undef ZEL_ENTRY
  };
  const struct {
    const char* Path;
    // Names that must be absent from this build; all others in the list must be found. The main
    // build comes first with none missing.
    std::vector<std::string> Missing;
  } variants[] = {{ZEL_LIBRARY, {}},
                  {ZEL_LIBRARY_NO_READSTRING, {"ReadStringColumn"}},
                  {ZEL_LIBRARY_NO_DATETIME_STRING, {"AddDateTimeColumn", "AddStringColumn"}}};
  for (const auto& v : variants) {
    // The builds share one file name and differ by directory, so the path alone decides which one
    // is loaded.
    EXPECT_EQ(std::filesystem::path(v.Path).filename(), "libzel.so");
    void* lib = dlopen(v.Path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const std::string& name : all) {
      const bool missing = std::find(v.Missing.begin(), v.Missing.end(), name) != v.Missing.end();
      // Comparing the two truth values checks both directions: a listed name that is present
      // fails, and so does an unlisted name that is absent.
      EXPECT_EQ(dlsym(lib, name.c_str()) == nullptr, missing) << v.Path << " " << name;
    }
    // Gives back just the reference taken in this round. If Zel() has the main build open, that
    // one stays loaded.
    dlclose(lib);
  }
}

}  // namespace
}  // namespace zel_test
