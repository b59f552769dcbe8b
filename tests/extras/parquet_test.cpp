// The columnar-file unit over the stand-in libzel.so: a round trip of every
// column type, every message of the unit with its exact text, ISO 8601 texts,
// buffers the library fills badly, and the loading paths (each in a process
// of its own, with LD_LIBRARY_PATH naming one build of the stand-in).
#include "extras/Parquet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "extras/parquet_support.h"

namespace norvath {
namespace {

using parquet_test::Hooks;
using parquet_test::ParquetFailure;
using parquet_test::TZelHooks;


// A date-time on whole milliseconds, as the stand-in gives it back.
double DaysOfMillis(int64_t Ms) { return static_cast<double>(Ms + 2209161600000) / 86400000.0; }


class ParquetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Hooks().Library, nullptr) << "libzel.so is not on the loader's search path: " << dlerror();
    Hooks().ZelTestReset();
    // The process id and the test name together keep apart tests that CTest runs at the same time,
    // and tests that run one after another in one process. In process 4711 the zero-row test gets
    // norvath-parquet-4711-ZeroRowColumnsOnly.
    dir_ = std::filesystem::temp_directory_path() /
           ("norvath-parquet-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so an earlier run that died may have left a directory of this
    // name. Removing a path that does not exist is no error here.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The test body has returned by now and its local writers and readers are destroyed, so a
    // count above 0 is a leak. This also covers the constructors that throw: a handle the library
    // gave before the failure must have been released.
    EXPECT_EQ(Hooks().ZelTestLiveWriters(), 0);
    EXPECT_EQ(Hooks().ZelTestLiveReaders(), 0);
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(const std::string& Name) const { return (dir_ / Name).string(); }

  // Binary mode and the explicit length write the bytes as given, NULs included. The stream closes
  // on return, so the file is complete before a reader opens it.
  void WriteBytes(const std::string& Name, const std::string& Bytes) const {
    std::ofstream out(PathOf(Name), std::ios::binary);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  }

  // A file of every column type, the ones the writer interface lacks made
  // through the stand-in's hooks: i INT32, n INT64, f FLOAT, d DOUBLE,
  // x STRING, t TIMESTAMP, b BOOL, bin (type 9), iso STRING of ISO texts.
  std::string StandardFile() const {
    const std::string path = PathOf("standard.parquet");
    TZelHooks& z = Hooks();
    ZelWriter* w = z.CreateParquetWriter();
    const int32_t ints[] = {1, -2, 3};
    // As milliseconds since 1970 these are day 25569, one full day later (25570) and one
    // millisecond before 1970, which is what the date-time reads of "n" expect.
    const int64_t longs[] = {0, 86400000, -1};
    const float singles[] = {1.5f, -0.25f, 3e30f};
    const double doubles[] = {0.5, -1e300, 3};
    // The texts take 1, 0 and 2 bytes, 3 in all. The test of bad string offsets expects that 3 in
    // its message, so a change here changes it too.
    const char* strings[] = {"a", "", "\xC3\xA9"};
    const double times[] = {DaysOfMillis(0), DaysOfMillis(1700000000123), DaysOfMillis(-5)};
    const uint8_t bools[] = {1, 0, 1};
    // The third text has a space in place of the "T" and is refused, which makes row 2 the one
    // named in the failure message. The first two are valid, so the read gets past them first.
    const char* isos[] = {"2024-03-01T12:00:00Z", "2024-03-01T12:00:00+02:00", "2024-03-01 12:00"};
    // The order of the adds fixes the column indexes that other tests use as plain numbers: "i" is
    // 0, "f" is 2, "x" is 4 and "bin" is 7. New columns belong at the end. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(z.AddIntColumn(w, ints, 3, "i"), nullptr);
    EXPECT_EQ(z.ZelTestAddInt64Column(w, longs, 3, "n"), nullptr);
    EXPECT_EQ(z.AddFloatColumn(w, singles, 3, "f"), nullptr);
    EXPECT_EQ(z.AddDoubleColumn(w, doubles, 3, "d"), nullptr);
    EXPECT_EQ(z.AddStringColumn(w, strings, 3, "x"), nullptr);
    EXPECT_EQ(z.AddDateTimeColumn(w, times, 3, "t"), nullptr);
    EXPECT_EQ(z.ZelTestAddBoolColumn(w, bools, 3, "b"), nullptr);
    EXPECT_EQ(z.ZelTestAddBinaryColumn(w, strings, 3, "bin"), nullptr);
    EXPECT_EQ(z.AddStringColumn(w, isos, 3, "iso"), nullptr);
    EXPECT_EQ(z.SaveFile(w, path.c_str()), nullptr);
    // This handle comes straight from the library with no TParquetWriter to release it. Without
    // the call TearDown would count a live writer. The calls made here also count as entry-point
    // calls, so a test that compares counts must reset or take its starting count afterwards.
    z.DestroyParquetWriter(w);
    return path;
  }

  std::filesystem::path dir_;
};

// Writes each type once through the chained adds, saves, and compares what a reader returns with
// the very vectors that went in. Equality is exact, so the values include ones that a detour
// through text or a narrower type would spoil.
TEST_F(ParquetTest, RoundTripOfEveryWritableType) {
  // The largest INT32 and, below, the smallest denormal double and a negative time of day before
  // 1970 sit at the edges of their types. The times are whole milliseconds, since a finer fraction
  // would not come back equal.
  const std::vector<int32_t> ints = {1, -2, std::numeric_limits<int32_t>::max()};
  const std::vector<double> doubles = {0.5, -1e300, std::numeric_limits<double>::denorm_min()};
  const std::vector<float> singles = {1.5f, -0.25f, 3e30f};
  const std::vector<TDateTime> times = {DaysOfMillis(0), DaysOfMillis(1700000000123), DaysOfMillis(-86399999)};
  const std::vector<std::string> strings = {"a", "", "caf\xC3\xA9 \xE2\x82\xAC"};

  TParquetWriter writer;
  writer.AddIntColumn(ints, "Int")
      .AddDoubleColumn(doubles, "Double")
      .AddSingleColumn(singles, "Single")
      .AddDateTimeColumn(times, "Time")
      .AddStringColumn(strings, "Text")
      .AddIntColumn(ints, "int");  // differs only in case: another column
  writer.SaveToFile(PathOf("one.parquet"));
  // After a save the same names start a new file.
  writer.AddIntColumn({7}, "Int").SaveToFile(PathOf("two.parquet"));

  TParquetReader reader(PathOf("one.parquet"));
  EXPECT_EQ(reader.rowCount(), 3);
  EXPECT_EQ(reader.ColumnCount(), 6);
  EXPECT_TRUE(reader.HasColumn("Time"));
  EXPECT_FALSE(reader.HasColumn("time"));
  const std::vector<TParquetColumnInfo> schema = reader.GetSchema();
  // The position in this list is the expected column index, so it must follow the order of the
  // adds above. "Int" and "int" stand as two entries, at 0 and 5.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"Int", kParquetInt32},     {"Double", kParquetDouble}, {"Single", kParquetFloat},
      {"Time", kParquetTimestamp}, {"Text", kParquetString},   {"int", kParquetInt32}};
  // ASSERT rather than EXPECT, because the loop below indexes the expected list by the schema's
  // size.
  ASSERT_EQ(schema.size(), expected.size());
  for (size_t i = 0; i < schema.size(); ++i) {
    EXPECT_EQ(schema[i].Index, static_cast<int32_t>(i));
    EXPECT_EQ(schema[i].Name, expected[i].first);
    EXPECT_EQ(schema[i].ColumnType, expected[i].second);
  }
  EXPECT_EQ(reader.ReadInt32Column("Int"), ints);
  EXPECT_EQ(reader.ReadDoubleColumn("Double"), doubles);
  EXPECT_EQ(reader.ReadSingleColumn("Single"), singles);
  EXPECT_EQ(reader.ReadDateTimeColumn("Time"), times);
  EXPECT_EQ(reader.ReadStringColumn("Text"), strings);
  // The arguments are the first row and the number of rows: 1 and 2 give rows 1 and 2 of the
  // three.
  EXPECT_EQ(reader.ReadDoubleColumnRange("Double", 1, 2), std::vector<double>(doubles.begin() + 1, doubles.end()));
  EXPECT_EQ(reader.ReadSingleColumnRange("Single", 0, 1), std::vector<float>{1.5f});
  // Starting at row 3 of 3 with a count of 0 is an allowed empty range, not an error.
  EXPECT_TRUE(reader.ReadDoubleColumnRange("Double", 3, 0).empty());
  // INT32 and FLOAT values fit in a double exactly, so the widened values can be compared without
  // a tolerance.
  EXPECT_EQ(reader.ReadAsDouble("Int"), std::vector<double>(ints.begin(), ints.end()));
  EXPECT_EQ(reader.ReadAsDouble("Single"), std::vector<double>(singles.begin(), singles.end()));
  EXPECT_EQ(reader.ReadAsDouble("Double"), doubles);

  // The second save holds one row although the first had three, so the row count was cleared along
  // with the names.
  TParquetReader second(PathOf("two.parquet"));
  EXPECT_EQ(second.rowCount(), 1);
  EXPECT_EQ(second.ReadInt32Column("Int"), std::vector<int32_t>{7});
}

TEST_F(ParquetTest, ColumnsTheWriterCannotMake) {
  TParquetReader reader(StandardFile());
  EXPECT_EQ(reader.ReadInt64Column("n"), (std::vector<int64_t>{0, 86400000, -1}));
  EXPECT_EQ(reader.ReadAsDouble("n"), (std::vector<double>{0, 86400000, -1}));
  // The third value is the float nearest to 3e30, widened. The double literal 3e30 is a different
  // number and would not compare equal.
  EXPECT_EQ(reader.ReadAsDouble("f"), (std::vector<double>{1.5, -0.25, static_cast<double>(3e30f)}));
  EXPECT_EQ(reader.ReadBoolColumn("b"), (std::vector<bool>{true, false, true}));
  // INT64 holds milliseconds since 1970 for the date-time reads.
  EXPECT_EQ(reader.ReadDateTimeColumn("n"), (std::vector<double>{25569, 25570, DaysOfMillis(-1)}));
  // Row 1 and a count of 1 give only the middle value, 86400000 ms, which is 25569 + 1 days.
  EXPECT_EQ(reader.ReadDateTimeColumnRange("n", 1, 1), std::vector<double>{25570});
  // TIMESTAMP is read by the whole-column read only.
  EXPECT_EQ(reader.ReadDateTimeColumn("t").size(), 3u);
  // Index 7 is "bin". A type code without a name is passed on as the number the library gave, and
  // the failure messages show it as UNKNOWN(9).
  EXPECT_EQ(reader.ColumnType(7), 9);
}

TEST_F(ParquetTest, ZeroRowColumnsOnly) {
  TParquetWriter writer;
  writer.AddIntColumn({}, "a").AddStringColumn({}, "s");
  // A column of no rows still fixes the row count, here at 0, so a later column of one row is
  // refused. "No columns yet" and "columns of 0 rows" must therefore stay different states in the
  // writer.
  EXPECT_EQ(ParquetFailure([&] { writer.AddDoubleColumn({1.0}, "b"); }),
            "TParquetWriter: row count mismatch for column \"b\": 1 rows, previous columns had 0 rows.");
  writer.AddDoubleColumn({}, "b").SaveToFile(PathOf("empty.parquet"));
  // Three adds reached the library, each with a null value pointer.
  EXPECT_EQ(Hooks().ZelTestCallCount("AddIntColumn"), 1);
  // One call and not two: the refused add of "b" above never reached the library. That it left the
  // name "b" free is shown by the second add being accepted.
  EXPECT_EQ(Hooks().ZelTestCallCount("AddDoubleColumn"), 1);
  EXPECT_EQ(Hooks().ZelTestNullValueAdds(), 3);

  TParquetReader reader(PathOf("empty.parquet"));
  EXPECT_EQ(reader.rowCount(), 0);
  EXPECT_TRUE(reader.ReadInt32Column("a").empty());
  EXPECT_TRUE(reader.ReadStringColumn("s").empty());
  EXPECT_TRUE(reader.ReadDoubleColumn("b").empty());
}

// Every message of the unit, each from the smallest setup that shows it.
// Cases marked "no call" must fail before the library is called at all.
TEST_F(ParquetTest, EveryFailureWithItsMessage) {
  // Written before any case runs, because each case resets the hooks and counts calls from its own
  // starting point.
  const std::string standard = StandardFile();
  const std::string dir = dir_.string();
  // Seven bytes fall under the smallest size of 8, the two magics side by side. The next file has
  // just those 8 bytes, so it passes the unit's own checks and is turned down by the library
  // instead. The last two break one end each at a length that is long enough.
  WriteBytes("seven", "PAR1PAR");
  WriteBytes("eight", "PAR1PAR1");
  WriteBytes("nostart", "PAR0PAR1");
  WriteBytes("noend", "PAR1xxxx");
  // The standard file with the codec of the chunk of "i" patched to LZO (3),
  // which the stand-in does not decompress.
  {
    std::ifstream in(standard, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line declares a
    // function instead of a string.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length 6 is given because the last byte is a NUL, at which the plain literal would end.
    // The codec is that last byte, at offset 5 from the match.
    const std::string codecOfI("\x19\x18\x01i\x15\x00", 6);  // path "i", then codec 0
    const size_t at = bytes.find(codecOfI);
    ASSERT_NE(at, std::string::npos);
    // Thrift's compact form stores signed integers zigzag coded, where n ≥ 0 becomes 2n, so codec
    // 3 is written as 6. One byte replaces one byte, so the file's length and offsets still hold.
    bytes[at + 5] = 0x06;
    WriteBytes("lzo.parquet", bytes);
  }
  std::string eightMessage;
  {
    // Asks the library directly for its own words about this file, so the case below checks only
    // the context the unit puts in front of them. The text is copied at once and does not depend
    // on how long the library keeps it.
    ZelReader* r = nullptr;
    const char* m = Hooks().OpenParquetReader(PathOf("eight").c_str(), &r);
    ASSERT_NE(m, nullptr);
    eightMessage = m;
  }

  // One row of the table: Arrange brings about the state, Act is the single step that must fail,
  // and Expected is the whole message. With NoCall set, Act must also leave the count of
  // entry-point calls unchanged.
  struct TCase {
    const char* What;
    std::function<void()> Arrange;  // the setup, outside the counted calls
    std::function<void()> Act;
    std::string Expected;
    bool NoCall;
  };
  // The cases share these two. Arrange fills them and Act uses them through references, so both
  // must be declared before the table and outlive it.
  std::unique_ptr<TParquetWriter> w;
  std::unique_ptr<TParquetReader> r;
  const auto newWriter = [&] { w = std::make_unique<TParquetWriter>(); };
  const auto openStandard = [&] { r = std::make_unique<TParquetReader>(standard); };
  const std::vector<TCase> cases = {
      {"empty name", newWriter, [&] { w->AddIntColumn({1}, ""); },
       "TParquetWriter: column name must be non-empty.", true},
      {"duplicate name", [&] { newWriter(); w->AddIntColumn({1}, "a"); }, [&] { w->AddDoubleColumn({1}, "a"); },
       "TParquetWriter: duplicate column name: a", true},
      {"row count", [&] { newWriter(); w->AddIntColumn({1, 2}, "a"); }, [&] { w->AddIntColumn({1}, "b"); },
       "TParquetWriter: row count mismatch for column \"b\": 1 rows, previous columns had 2 rows.", true},
      {"save without columns", newWriter, [&] { w->SaveToFile(PathOf("x.parquet")); },
       "TParquetWriter.SaveToFile: cannot save, no columns added.", true},
      {"NUL in a name", newWriter, [&] { w->AddIntColumn({1}, std::string("a\0b", 3)); },
       "TParquetWriter: column name must not contain a NUL character.", true},
      {"NUL in a value", newWriter, [&] { w->AddStringColumn({"x", std::string("y\0", 2)}, "s"); },
       "TParquetWriter.AddStringColumn(s): value 1 contains a NUL character.", true},
      {"missing file", [] {}, [&] { TParquetReader(PathOf("missing")); }, "File not found: " + PathOf("missing"),
       true},
      {"directory", [] {}, [&] { TParquetReader{dir}; }, "Cannot open " + dir + ": Is a directory", true},
      {"seven bytes", [] {}, [&] { TParquetReader(PathOf("seven")); },
       "Not a Parquet file (size 7 < 8 bytes, missing PAR1 magic): " + PathOf("seven"), true},
      {"magic twice", [] {}, [&] { TParquetReader(PathOf("eight")); },
       "TParquetReader.Create(" + PathOf("eight") + "): " + eightMessage, false},
      {"codec without support", [] {}, [&] { TParquetReader(PathOf("lzo.parquet")); },
       "TParquetReader.Create(" + PathOf("lzo.parquet") +
           "): the codec of a column chunk is not supported: LZO (codec 3) in column \"i\"",
       false},
      {"no magic at the start", [] {}, [&] { TParquetReader(PathOf("nostart")); },
       "Not a Parquet file (missing PAR1 magic at start): " + PathOf("nostart"), true},
      {"no magic at the end", [] {}, [&] { TParquetReader(PathOf("noend")); },
       "Not a Parquet file (missing PAR1 magic at end, likely truncated): " + PathOf("noend"), true},
      {"missing column", openStandard, [&] { r->ReadInt32Column("I"); }, "Column \"I\" not found.", false},
      {"wrong type", openStandard, [&] { r->ReadInt32Column("d"); }, "Column \"d\" is DOUBLE, cannot read as INT32.",
       false},
      {"unknown type", openStandard, [&] { r->ReadStringColumn("bin"); },
       "Column \"bin\" is UNKNOWN(9), cannot read as STRING.", false},
      {"no date-time of BOOL", openStandard, [&] { r->ReadDateTimeColumn("b"); },
       "Column \"b\" must be TIMESTAMP (INT64) or ISO 8601 string, got BOOL.", false},
      {"no widening of BOOL", openStandard, [&] { r->ReadAsDouble("b"); },
       "Column \"b\" has type BOOL; cannot widen to Double.", false},
      {"no widening of STRING", openStandard, [&] { r->ReadAsDouble("x"); },
       "Column \"x\" has type STRING; cannot widen to Double.", false},
      {"range of TIMESTAMP", openStandard, [&] { r->ReadDateTimeColumnRange("t", 0, 1); },
       "Column \"t\" is TIMESTAMP, cannot read as INT64.", false},
      {"bad ISO text", openStandard, [&] { r->ReadDateTimeColumn("iso"); },
       "Column \"iso\" row 2: \"2024-03-01 12:00\" is not a valid ISO 8601 datetime.", false},
      {"null writer", [] { Hooks().ZelTestFailNext("CreateParquetWriter", "none"); }, [] { TParquetWriter(); },
       "TParquetWriter.Create: CreateParquetWriter returned null.", false},
      {"null reader", [] { Hooks().ZelTestOpenNullHandle(); }, [&] { TParquetReader{standard}; },
       "TParquetReader.Create(" + standard + "): OpenParquetReader returned null handle.", false},
      {"open fails after storing a handle", [] { Hooks().ZelTestOpenFailAfterStore("late"); },
       [&] { TParquetReader{standard}; }, "TParquetReader.Create(" + standard + "): late", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The objects of the case before go first, so that their destroy calls do not fall into this
    // case's count and no handle is carried over the reset.
    w.reset();
    r.reset();
    Hooks().ZelTestReset();
    c.Arrange();
    // Taken after Arrange, whose constructors and adds call the library themselves. For "duplicate
    // name" the first add of "a" is thus outside the comparison and only the refused one is
    // measured.
    const int64_t before = Hooks().EntryPointCalls();
    // ParquetFailure returns "<no error>" when nothing is raised and puts a mark before the text
    // of another exception type, so this one comparison checks the type as well as the words.
    EXPECT_EQ(ParquetFailure(c.Act), c.Expected);
    if (c.NoCall) {
      EXPECT_EQ(Hooks().EntryPointCalls(), before);
    }
  }
}

// A failure of each entry point arrives wrapped in its operation's context,
// the library's text decoded in the system code page.
TEST_F(ParquetTest, LibraryFailuresCarryTheirContext) {
  const std::string standard = StandardFile();
  const std::string saved = PathOf("saved.parquet");
  // Act gets both a writer and a reader and uses the one it needs. EntryPoint is the library's
  // name and Context the unit's, and they can differ: a failing AddFloatColumn is reported as
  // AddSingleColumn.
  struct TCase {
    const char* EntryPoint;
    std::function<void(TParquetWriter&, const TParquetReader&)> Act;
    std::string Context;
  };
  const std::vector<TCase> cases = {
      {"AddIntColumn", [](TParquetWriter& w, auto&) { w.AddIntColumn({1}, "a"); }, "TParquetWriter.AddIntColumn(a)"},
      {"AddDoubleColumn", [](TParquetWriter& w, auto&) { w.AddDoubleColumn({1}, "a"); },
       "TParquetWriter.AddDoubleColumn(a)"},
      {"AddFloatColumn", [](TParquetWriter& w, auto&) { w.AddSingleColumn({1}, "a"); },
       "TParquetWriter.AddSingleColumn(a)"},
      {"AddDateTimeColumn", [](TParquetWriter& w, auto&) { w.AddDateTimeColumn({1}, "a"); },
       "TParquetWriter.AddDateTimeColumn(a)"},
      {"AddStringColumn", [](TParquetWriter& w, auto&) { w.AddStringColumn({"v"}, "a"); },
       "TParquetWriter.AddStringColumn(a)"},
      {"SaveFile", [&](TParquetWriter& w, auto&) { w.AddIntColumn({1}, "a").SaveToFile(saved); },
       "TParquetWriter.SaveToFile(" + saved + ")"},
      {"OpenParquetReader", [&](auto&, auto&) { TParquetReader{standard}; }, "TParquetReader.Create(" + standard + ")"},
      {"GetRowCount", [](auto&, const TParquetReader& r) { r.rowCount(); }, "TParquetReader.RowCount"},
      {"GetColumnCount", [](auto&, const TParquetReader& r) { r.ColumnCount(); }, "TParquetReader.ColumnCount"},
      {"GetColumnName", [](auto&, const TParquetReader& r) { r.columnName(4); }, "TParquetReader.ColumnName(4)"},
      {"GetColumnType", [](auto&, const TParquetReader& r) { r.ColumnType(2); }, "TParquetReader.ColumnType(2)"},
      {"HasColumn", [](auto&, const TParquetReader& r) { r.HasColumn("i"); }, "TParquetReader.HasColumn(i)"},
      {"ReadIntColumn", [](auto&, const TParquetReader& r) { r.ReadInt32Column("i"); },
       "TParquetReader.ReadInt32Column(i)"},
      {"ReadInt64Column", [](auto&, const TParquetReader& r) { r.ReadInt64Column("n"); },
       "TParquetReader.ReadInt64Column(n)"},
      {"ReadDoubleColumn", [](auto&, const TParquetReader& r) { r.ReadDoubleColumn("d"); },
       "TParquetReader.ReadDoubleColumn(d)"},
      {"ReadSingleColumn", [](auto&, const TParquetReader& r) { r.ReadSingleColumn("f"); },
       "TParquetReader.ReadSingleColumn(f)"},
      {"ReadBoolColumn", [](auto&, const TParquetReader& r) { r.ReadBoolColumn("b"); },
       "TParquetReader.ReadBoolColumn(b)"},
      {"ReadDateTimeColumn", [](auto&, const TParquetReader& r) { r.ReadDateTimeColumn("t"); },
       "TParquetReader.ReadDateTimeColumn(t)"},
      {"ReadDoubleColumnRange", [](auto&, const TParquetReader& r) { r.ReadDoubleColumnRange("d", 0, 1); },
       "TParquetReader.ReadDoubleColumnRange(d)"},
      {"ReadSingleColumnRange", [](auto&, const TParquetReader& r) { r.ReadSingleColumnRange("f", 0, 1); },
       "TParquetReader.ReadSingleColumnRange(f)"},
      {"ReadDateTimeColumnRange", [](auto&, const TParquetReader& r) { r.ReadDateTimeColumnRange("n", 0, 1); },
       "TParquetReader.ReadDateTimeColumnRange(n)"},
      {"GetStringColumnByteSize", [](auto&, const TParquetReader& r) { r.ReadStringColumn("x"); },
       "TParquetReader.GetStringColumnByteSize(x)"},
      {"ReadStringColumn", [](auto&, const TParquetReader& r) { r.ReadStringColumn("x"); },
       "TParquetReader.ReadStringColumn(x)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.EntryPoint);
    // Both are constructed before the failure is armed, so it strikes in Act and not here. Only
    // the OpenParquetReader case opens a further reader, inside Act.
    TParquetWriter writer;
    TParquetReader reader(standard);
    Hooks().ZelTestReset();
    // A result other than 0 ends the test, so a misspelt entry point cannot pass for a case that
    // was tried.
    ASSERT_EQ(Hooks().ZelTestFailNext(c.EntryPoint, "went wrong"), 0);
    // The armed failure waits for its own entry point: for "SaveFile" the add before it succeeds.
    // Reading strings asks for the byte size and then for the values, so the same ReadStringColumn
    // call serves two cases with different contexts.
    EXPECT_EQ(ParquetFailure([&] { c.Act(writer, reader); }), c.Context + ": went wrong");
  }

  // The library's 8-bit text is decoded as Windows-1252: byte E9 is "é".
  TParquetReader reader(standard);
  // The single byte E9 must arrive as the two UTF-8 bytes C3 A9.
  Hooks().ZelTestFailNext("GetRowCount", "caf\xE9");
  EXPECT_EQ(ParquetFailure([&] { reader.rowCount(); }), "TParquetReader.RowCount: caf\xC3\xA9");

  // A failed add leaves the writer as it was.
  TParquetWriter writer;
  // The failed add had two rows under the name "a". The next one has a single row under the same
  // name, so it would be refused as a duplicate or as a row count mismatch if either had been
  // recorded before the library accepted the column.
  Hooks().ZelTestFailNext("AddIntColumn", "no");
  EXPECT_NE(ParquetFailure([&] { writer.AddIntColumn({1, 2}, "a"); }), "<no error>");
  writer.AddIntColumn({1}, "a").SaveToFile(saved);
  EXPECT_EQ(TParquetReader(saved).rowCount(), 1);
}

TEST_F(ParquetTest, IsoTextsThroughTheReader) {
  const std::string path = PathOf("iso.parquet");
  TParquetWriter writer;
  writer.AddStringColumn({"2024-03-01T12:00:00Z", "2024-03-01T12:00:00+02:00", "2024-03-01T12:00"}, "iso")
      .AddStringColumn({"", "", ""}, "empty");
  writer.SaveToFile(path);
  TParquetReader reader(path);
  // In the second text 12:00 at +02:00 is 10:00 UTC, or 36000000 ms into day 45352. The third has
  // neither seconds nor a zone and is taken as it stands, with the same result as the one marked
  // Z.
  EXPECT_EQ(reader.ReadDateTimeColumn("iso"), (std::vector<double>{45352.5, 45352 + 36000000 / 86400000.0, 45352.5}));
  // All values empty: a byte size of 0, a null byte buffer and still n + 1 offsets.
  EXPECT_EQ(reader.ReadStringColumn("empty"), (std::vector<std::string>{"", "", ""}));
}

TEST(ParquetIsoText, AcceptedFormsAndRefusals) {
  constexpr double kDay = 86400000.0;
  // An offset is subtracted to reach UTC: 01:00-01:30 becomes 02:30 (9000000 ms), and 00:30+01
  // becomes 23:30 of the day before. Digits past the millisecond are cut, not rounded, so ",1239"
  // gives 123. Before day 0 the time of day counts away from zero: noon on 1899-12-29 is day -1
  // and half a day, written -1.5 and not -0.5.
  const struct {
    const char* Text;
    double Expected;
  } good[] = {
      {"2024-03-01", 45352},
      {"2024-03-01T12:30", 45352 + 45000000 / kDay},
      {"2024-03-01T12:30:15", 45352 + 45015000 / kDay},
      {"2024-03-01T00:00:00.5", 45352 + 500 / kDay},
      {"2024-03-01T00:00:00,1239", 45352 + 123 / kDay},
      {"2024-03-01T12:00:00Z", 45352.5},
      {"2024-03-01T01:00-01:30", 45352 + 9000000 / kDay},
      {"2024-03-01T01:00-0130", 45352 + 9000000 / kDay},
      {"2024-03-01T00:30+01", 45351 + 84600000 / kDay},
      {"2024-02-29T00:00Z", 45351},
      {"1899-12-30T00:00", 0},
      {"1899-12-29T12:00", -1.5},
  };
  for (const auto& c : good) {
    // A starting value that no row expects, so a call that returns true without setting the result
    // is noticed.
    TDateTime value = -99;
    EXPECT_TRUE(IsoTextToDateTime(c.Text, value)) << c.Text;
    EXPECT_EQ(value, c.Expected) << c.Text;
  }
  // The whole text must match, so a blank at either end or a letter after "Z" refuses it. Fields
  // have fixed widths ("2024-3-1", "+2"), an hour needs its minutes, and a decimal point needs a
  // digit. Ranges are strict too: there is no year 0, no hour 24, no second 60, and February 29
  // only in leap years.
  const char* bad[] = {"",
                       "2024-03-01 12:00",
                       "2024-03-01t12:00",
                       "2023-02-29",
                       "2024-13-01",
                       "2024-00-10",
                       "0000-01-01",
                       "2024-3-1",
                       "2024-03-01T24:00",
                       "2024-03-01T12:60",
                       "2024-03-01T12:00:60",
                       "2024-03-01T12",
                       "2024-03-01T12:00:00.",
                       "2024-03-01T12:00Zx",
                       "2024-03-01T12:00+2",
                       "2024-03-01T12:00+02:0",
                       "2024-03-01T12:00+24:00",
                       "2024-03-01T12:00 ",
                       " 2024-03-01"};
  for (const char* text : bad) {
    TDateTime value = 0;
    EXPECT_FALSE(IsoTextToDateTime(text, value)) << text;
  }
}

// Buffers the library fills badly never lead to a read outside them.
TEST_F(ParquetTest, NoReadOutsideTheBuffers) {
  TParquetReader reader(StandardFile());
  // Each bad answer is armed anew and serves one read. The same reader is used throughout, which
  // shows that a refused answer does not spoil it.
  Hooks().ZelTestBadStringOffsets(ZEL_TEST_OFFSETS_DECREASING);
  EXPECT_EQ(ParquetFailure([&] { reader.ReadStringColumn("x"); }),
            "Column \"x\": string offsets decrease at row 0.");
  Hooks().ZelTestBadStringOffsets(ZEL_TEST_OFFSETS_BEYOND_BUFFER);
  EXPECT_EQ(ParquetFailure([&] { reader.ReadStringColumn("x"); }),
            "Column \"x\": string offsets lie outside the 3 bytes the library reported.");
  Hooks().ZelTestColumnNameWithoutNul();
  // With no NUL to end the name, the result stops at 256 characters instead of running on into the
  // memory behind it.
  EXPECT_EQ(reader.columnName(0).size(), 256u);
  EXPECT_EQ(reader.ReadStringColumn("x"), (std::vector<std::string>{"a", "", "\xC3\xA9"}));
}

// ---- Loading: each case runs alone in a process whose LD_LIBRARY_PATH
// names one build of the stand-in or none (see tests/CMakeLists.txt).

// The loading failures are of the base class, not EParquetError.
std::string LoadFailure(const std::function<void()>& Call) {
  // The derived type is caught first, since the handler for the base class would take it too. Its
  // mark then makes the comparison fail if a loading failure is raised as EParquetError.
  try {
    Call();
  } catch (const EParquetError& e) {
    return std::string("<EParquetError> ") + e.what();
  } catch (const ENorvathError& e) {
    return e.what();
  }
  return "<no error>";
}

TEST(ParquetLoadingInOwnProcess, NoLibrary) {
  EXPECT_EQ(LoadFailure([] { TParquetWriter(); }), "Failed to load libzel.so");
  // The file does not exist either, yet the message is about the library: the reader loads it
  // before it looks at the path.
  EXPECT_EQ(LoadFailure([] { TParquetReader("/no/such/file.parquet"); }), "Failed to load libzel.so");
}

TEST(ParquetLoadingInOwnProcess, NoReadStringColumn) {
  // The test holds the variant open itself, so its call counts outlive the
  // unit's failed load.
  TZelHooks& z = Hooks();
  ASSERT_NE(z.Library, nullptr);
  // Makes sure the process really got the build without this function. dlsym gives null for a name
  // it cannot find, and the hooks keep that null.
  ASSERT_EQ(z.ReadStringColumn, nullptr);
  z.ZelTestReset();
  // The second attempt must fail with the same message. A failed load must not leave a state
  // behind that a later constructor takes for a loaded library.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(LoadFailure([] { TParquetWriter(); }), "Failed to load function ReadStringColumn from libzel.so");
  }
  EXPECT_EQ(LoadFailure([] { TParquetReader("/no/such/file.parquet"); }),
            "Failed to load function ReadStringColumn from libzel.so");
  // The missing function is noticed before the library is used at all, not at the first read of a
  // string column.
  EXPECT_EQ(z.EntryPointCalls(), 0);
  EXPECT_EQ(z.ZelTestLiveWriters(), 0);
}

TEST(ParquetLoadingInOwnProcess, NoDateTimeNorStringColumn) {
  // The message names a single function, so when a build lacks several, the order in which the
  // unit looks them up decides the text expected here.
  EXPECT_EQ(LoadFailure([] { TParquetWriter(); }), "Failed to load function AddStringColumn from libzel.so");
}

}  // namespace
}  // namespace norvath
