// The columnar-file unit against independent Parquet tools run with node
// (parquet_tools.mjs): files that DuckDB and the Arrow writer of parquet-wasm
// write in this run, in their default layouts and with explicit codecs, page
// versions, encodings and row groups, read through the unit value for value;
// and the unit's own files read back by DuckDB value for value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "extras/Parquet.h"
#include "extras/node_support.h"
#include "extras/parquet_support.h"

namespace norvath {
namespace {

using parquet_test::Hooks;
using parquet_test::ParquetFailure;


// ---- JSON for the tools

std::string Json(const std::string& Text) {
  std::string out = "\"";
  for (const char c : Text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A Double as JSON: the shortest exact text, or the tools' names of the
// values JSON has no number for.
std::string Json(double Value) {
  if (std::isnan(Value)) return "\"NaN\"";
  if (std::isinf(Value)) return Value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  if (Value == 0 && std::signbit(Value)) return "\"-0\"";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", Value);
  return text;
}

template <class T, class F>
std::string JsonList(const std::vector<T>& Items, F&& Each) {
  std::string out = "[";
  for (size_t i = 0; i < Items.size(); ++i) out += (i > 0 ? ", " : "") + Each(Items[i]);
  return out + "]";
}

// A new, empty directory for the test process's files.
std::filesystem::path ScratchDir(const std::string& Prefix) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (Prefix + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Always a new file: a file overwritten in place is written out by the file
// system before it is replaced again, which makes a loop of changes crawl.
void WriteText(const std::filesystem::path& Path, const std::string& Text) {
  std::filesystem::remove(Path);
  std::ofstream out(Path, std::ios::binary);
  out << Text;
}

// Runs parquet_tools.mjs; an empty result is success, anything else says
// what went wrong.
std::string RunTools(const std::string& Mode, const std::filesystem::path& Spec) {
  const node_test::TNodeRun run = node_test::RunNode(ZEL_NODE, {ZEL_TOOLS, Mode, Spec.string()});
  if (!run.Started) return "the Parquet tools cannot run: " + run.Output;
  if (run.Status != 0) return "parquet_tools.mjs " + Mode + " failed:\n" + run.Output;
  return "";
}


bool SameBits(double A, double B) {
  return (std::isnan(A) && std::isnan(B)) || std::memcmp(&A, &B, sizeof A) == 0;
}

// ---- the tools' files

// Rows of every file: three row groups where a writer cuts them at 2048
// rows, DuckDB's smallest.
constexpr int64_t kRows = 4100;

// A column of the tools' files. Row r holds entry r % 8 of Cycle (a text
// DuckDB casts to the column's type, or a null), or Expr over the row number
// i. What the unit reads back: Ints, Reals (within Tolerance) or Texts, by
// the type code.
struct TToolColumn {
  std::string Name;
  std::string SqlType;
  int32_t Code = 0;
  std::vector<const char*> Cycle;
  std::string Expr;
  std::vector<int64_t> Ints;
  std::vector<double> Reals;
  std::vector<std::string> Texts;
  double Tolerance = 0;
  int NullAt = -1;  // the entry of Cycle that is null
};

// Date-times on both sides of day 0, with fractions, and what they are as
// date-times: the whole part counts the days and the fraction the time since
// that day's midnight (29 December 1899 06:00 is -1.25, not -0.75).
const std::vector<const char*> kTimeTexts = {
    "1899-12-29 06:00:00", "1899-12-30 00:00:00", "1899-12-30 18:00:00", "1899-12-28 18:00:00",
    "1899-12-29 00:00:00", "1900-01-01 03:00:00", "1800-06-15 22:30:00", "2024-02-29 12:34:56.789"};
const std::vector<double> kTimeValues = {-1.25, 0, 0.75, -2.75, -1, 2.125, -36357.9375,
                                         45351 + 45296.789 / 86400};

std::vector<TToolColumn> ToolColumns() {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<TToolColumn> c;
  const auto add = [&](std::string Name, std::string Sql, int32_t Code, std::vector<const char*> Cycle) -> TToolColumn& {
    TToolColumn& column = c.emplace_back();
    column.Name = std::move(Name);
    column.SqlType = std::move(Sql);
    column.Code = Code;
    column.Cycle = std::move(Cycle);
    return column;
  };
  add("i32", "INTEGER", kParquetInt32, {"0", "1", "-1", "2147483647", "-2147483648", "7", "-100000", "42"}).Ints =
      {0, 1, -1, 2147483647, -2147483648LL, 7, -100000, 42};
  add("i64", "BIGINT", kParquetInt64,
      {"0", "9223372036854775807", "-9223372036854775808", "1", "-1", "1099511627776", "-7", "123456789012"})
      .Ints = {0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), 1, -1,
               1099511627776LL, -7, 123456789012LL};
  add("i16", "SMALLINT", kParquetInt32, {"0", "32767", "-32768", "1", "-1", "300", "-300", "5"}).Ints =
      {0, 32767, -32768, 1, -1, 300, -300, 5};
  add("i8", "TINYINT", kParquetInt32, {"0", "127", "-128", "1", "-1", "2", "-2", "3"}).Ints =
      {0, 127, -128, 1, -1, 2, -2, 3};
  add("u8", "UTINYINT", kParquetInt32, {"0", "255", "1", "128", "2", "3", "4", "5"}).Ints =
      {0, 255, 1, 128, 2, 3, 4, 5};
  add("u16", "USMALLINT", kParquetInt32, {"0", "65535", "1", "32768", "2", "3", "4", "5"}).Ints =
      {0, 65535, 1, 32768, 2, 3, 4, 5};
  // Unsigned integers whose values need more than their width signed.
  add("u32", "UINTEGER", 9, {"0", "4294967295", "1", "2", "3", "4", "5", "6"});
  add("u64", "UBIGINT", 9, {"0", "18446744073709551615", "1", "2", "3", "4", "5", "6"});
  add("f", "FLOAT", kParquetFloat, {"-0.0", "1.5", "-0.25", "3e30", "inf", "-inf", "nan", "1e-40"}).Reals =
      {-0.0, 1.5, -0.25, static_cast<double>(3e30f), inf, -inf, nan, static_cast<double>(1e-40f)};
  add("d", "DOUBLE", kParquetDouble, {"-0.0", "0.5", "-1e300", "inf", "-inf", "nan", "4.9e-324", "0.1"}).Reals =
      {-0.0, 0.5, -1e300, inf, -inf, nan, std::numeric_limits<double>::denorm_min(), 0.1};
  add("b", "BOOLEAN", kParquetBool, {"true", "false", "false", "true", "true", "true", "false", "true"}).Ints =
      {1, 0, 0, 1, 1, 1, 0, 1};
  const std::vector<const char*> texts = {"",         "a",           "caf\xC3\xA9 \xE2\x82\xAC", "O'Brien",
                                          "tab\there", "line\nbreak", "\"quoted\"",
                                          "a longer text that repeats row after row"};
  add("s", "VARCHAR", kParquetString, texts).Texts = {texts.begin(), texts.end()};
  for (const char* type : {"TIMESTAMP", "TIMESTAMP_MS", "TIMESTAMP_NS", "TIMESTAMPTZ"}) {
    TToolColumn& t = add(std::string("t_") + type, type, kParquetTimestamp, kTimeTexts);
    t.Reals = kTimeValues;
    t.Tolerance = 1e-9;  // the milliseconds of the last entry are no exact fraction
  }
  add("date", "DATE", 9, {"2024-01-01", "1899-12-30", "1800-06-15", "2000-02-29", "1970-01-01", "1999-12-31",
                          "2100-01-01", "1066-10-14"});
  add("gap", "INTEGER", kParquetInt32, {"1", "2", "3", "4", "5", nullptr, "7", "8"}).NullAt = 5;
  add("sgap", "VARCHAR", kParquetString, {"a", "b", nullptr, "d", "e", "f", "g", "h"}).NullAt = 2;
  add("dgap", "DOUBLE", kParquetDouble, {"1", "2", "3", "4", "5", "6", "7", nullptr}).NullAt = 7;
  // Pages of nulls only, whose values take no bytes.
  add("none", "INTEGER", kParquetInt32, std::vector<const char*>(8, nullptr)).NullAt = 0;
  TToolColumn& id = c.emplace_back();
  id.Name = "id";
  id.SqlType = "BIGINT";
  id.Code = kParquetInt64;
  id.Expr = "i";
  TToolColumn& label = c.emplace_back();
  label.Name = "label";
  label.SqlType = "VARCHAR";
  label.Code = kParquetString;
  label.Expr = "'row ' || i";
  // Too many distinct values for a dictionary.
  TToolColumn& quarter = c.emplace_back();
  quarter.Name = "quarter";
  quarter.SqlType = "DOUBLE";
  quarter.Code = kParquetDouble;
  quarter.Expr = "CAST(i AS DOUBLE) / 4";
  return c;
}

// One file a tool writes: by DuckDB with COPY options, or by the Arrow writer
// of parquet-wasm from DuckDB's uncompressed file with writer properties
// (JSON); Expect is the layout the file must have (see parquet_tools.mjs).
struct TToolFile {
  std::string Name;
  std::string Writer;
  std::string Options;
  std::string Expect;
};

const std::vector<TToolFile>& ToolFiles() {
  static const std::vector<TToolFile> files = {
      // DuckDB's defaults: Snappy, dictionary-encoded strings, OPTIONAL
      // columns, data pages of version 1, one row group.
      {"duckdb-default", "duckdb", "", R"({"codec": "SNAPPY", "encoding": "PLAIN_DICTIONARY"})"},
      {"duckdb-snappy", "duckdb", "COMPRESSION snappy", R"({"codec": "SNAPPY"})"},
      {"duckdb-gzip", "duckdb", "COMPRESSION gzip", R"({"codec": "GZIP"})"},
      {"duckdb-zstd", "duckdb", "COMPRESSION zstd", R"({"codec": "ZSTD"})"},
      {"duckdb-uncompressed", "duckdb", "COMPRESSION uncompressed", R"({"codec": "UNCOMPRESSED"})"},
      // Version 2: data pages of version 2, the delta encodings, the
      // byte-stream split.
      {"duckdb-v2", "duckdb", "PARQUET_VERSION V2", R"({"codec": "SNAPPY", "encoding": "DELTA_BINARY_PACKED"})"},
      {"duckdb-v2-gzip", "duckdb", "PARQUET_VERSION V2, COMPRESSION gzip",
       R"({"codec": "GZIP", "encoding": "BYTE_STREAM_SPLIT"})"},
      {"duckdb-v2-uncompressed", "duckdb", "PARQUET_VERSION V2, COMPRESSION uncompressed",
       R"({"codec": "UNCOMPRESSED", "encoding": "DELTA_LENGTH_BYTE_ARRAY"})"},
      {"duckdb-row-groups", "duckdb", "ROW_GROUP_SIZE 2048, COMPRESSION zstd",
       R"({"minRowGroups": 3, "codec": "ZSTD"})"},
      // The Arrow writer's defaults: every column but the Booleans
      // dictionary-encoded, uncompressed, version 1.
      {"arrow-default", "parquet-wasm", "{}", R"({"codec": "UNCOMPRESSED", "encoding": "RLE_DICTIONARY"})"},
      {"arrow-snappy-row-groups", "parquet-wasm", R"({"compression": "SNAPPY", "maxRowGroupSize": 1500})",
       R"({"minRowGroups": 3, "codec": "SNAPPY"})"},
      {"arrow-v2-delta", "parquet-wasm",
       R"({"compression": "ZSTD", "writerVersion": "V2", "dictionary": false, "encodings": {)"
       R"("s": "DELTA_BYTE_ARRAY", "label": "DELTA_LENGTH_BYTE_ARRAY", "i32": "DELTA_BINARY_PACKED",)"
       R"("id": "DELTA_BINARY_PACKED", "quarter": "BYTE_STREAM_SPLIT", "f": "BYTE_STREAM_SPLIT", "b": "RLE"}})",
       R"({"codec": "ZSTD", "encoding": "DELTA_BYTE_ARRAY"})"},
      {"arrow-v2-gzip", "parquet-wasm", R"({"compression": "GZIP", "writerVersion": "V2"})",
       R"({"codec": "GZIP", "encoding": "RLE_DICTIONARY"})"},
  };
  return files;
}

std::string WriteSpec(const std::filesystem::path& Dir) {
  std::string columns;
  for (const TToolColumn& c : ToolColumns()) {
    columns += std::string(columns.empty() ? "" : ",\n    ") + "{\"name\": " + Json(c.Name) +
               ", \"type\": " + Json(c.SqlType) + ", ";
    if (!c.Expr.empty()) {
      columns += "\"expr\": " + Json(c.Expr) + "}";
    } else {
      columns += "\"cycle\": " +
                 JsonList(c.Cycle, [](const char* t) { return t == nullptr ? std::string("null") : Json(t); }) + "}";
    }
  }
  std::string files;
  const std::string source = (Dir / "duckdb-uncompressed.parquet").string();
  for (const TToolFile& f : ToolFiles()) {
    files += std::string(files.empty() ? "" : ",\n    ") + "{\"path\": " + Json((Dir / (f.Name + ".parquet")).string()) +
             ", \"writer\": " + Json(f.Writer) + ", \"expect\": " + f.Expect + ", ";
    files += f.Writer == "duckdb" ? "\"options\": " + Json(f.Options)
                                  : "\"source\": " + Json(source) + ", \"properties\": " + f.Options;
    files += "}";
  }
  return "{\"rows\": " + std::to_string(kRows) + ",\n  \"columns\": [\n    " + columns + "],\n  \"files\": [\n    " +
         files + "]}\n";
}

// Every column of a file through the unit, each value against the column's
// table; the null-holding columns are left to their own test.
void ExpectColumnsRead(const std::string& Path) {
  TParquetReader r(Path);
  ASSERT_EQ(r.rowCount(), kRows);
  const std::vector<TToolColumn> columns = ToolColumns();
  const std::vector<TParquetColumnInfo> schema = r.GetSchema();
  ASSERT_EQ(schema.size(), columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    const TToolColumn& c = columns[i];
    EXPECT_EQ(schema[i].Name, c.Name);
    EXPECT_EQ(schema[i].ColumnType, c.Code) << c.Name;
    if (c.NullAt >= 0) continue;
    // The first wrong row of a column, if any.
    int64_t wrong = -1;
    const auto entry = [&](int64_t Row) { return static_cast<size_t>(Row % 8); };
    const auto check = [&](bool Equal, int64_t Row) {
      if (!Equal && wrong < 0) wrong = Row;
    };
    switch (c.Code) {
      case kParquetInt32: {
        const std::vector<int32_t> v = r.ReadInt32Column(c.Name);
        for (int64_t row = 0; row < kRows; ++row) check(v[row] == c.Ints[entry(row)], row);
        // Widened, as any numeric column.
        const std::vector<double> d = r.ReadAsDouble(c.Name);
        for (int64_t row = 0; row < kRows; ++row) check(d[row] == static_cast<double>(c.Ints[entry(row)]), row);
        break;
      }
      case kParquetInt64: {
        const std::vector<int64_t> v = r.ReadInt64Column(c.Name);
        for (int64_t row = 0; row < kRows; ++row) check(v[row] == (c.Expr.empty() ? c.Ints[entry(row)] : row), row);
        break;
      }
      case kParquetFloat: {
        const std::vector<float> v = r.ReadSingleColumn(c.Name);
        for (int64_t row = 0; row < kRows; ++row) check(SameBits(v[row], c.Reals[entry(row)]), row);
        const std::vector<float> range = r.ReadSingleColumnRange(c.Name, 2045, 10);
        for (int64_t k = 0; k < 10; ++k) check(SameBits(range[k], c.Reals[entry(2045 + k)]), 2045 + k);
        break;
      }
      case kParquetDouble: {
        const auto want = [&](int64_t Row) {
          return c.Expr.empty() ? c.Reals[entry(Row)] : static_cast<double>(Row) / 4;
        };
        const std::vector<double> v = r.ReadDoubleColumn(c.Name);
        for (int64_t row = 0; row < kRows; ++row) check(SameBits(v[row], want(row)), row);
        const std::vector<double> range = r.ReadDoubleColumnRange(c.Name, 2045, 10);
        for (int64_t k = 0; k < 10; ++k) check(SameBits(range[k], want(2045 + k)), 2045 + k);
        break;
      }
      case kParquetBool: {
        const std::vector<bool> v = r.ReadBoolColumn(c.Name);
        for (int64_t row = 0; row < kRows; ++row) check(v[row] == (c.Ints[entry(row)] != 0), row);
        break;
      }
      case kParquetString: {
        const std::vector<std::string> v = r.ReadStringColumn(c.Name);
        for (int64_t row = 0; row < kRows; ++row) {
          check(v[row] == (c.Expr.empty() ? c.Texts[entry(row)] : "row " + std::to_string(row)), row);
        }
        break;
      }
      case kParquetTimestamp: {
        const std::vector<TDateTime> v = r.ReadDateTimeColumn(c.Name);
        for (int64_t row = 0; row < kRows; ++row) {
          check(std::fabs(v[row] - c.Reals[entry(row)]) <= c.Tolerance, row);
        }
        break;
      }
      default:
        EXPECT_EQ(ParquetFailure([&] { r.ReadAsDouble(c.Name); }),
                  "Column \"" + c.Name + "\" has type UNKNOWN(9); cannot widen to Double.");
        break;
    }
    EXPECT_EQ(wrong, -1) << "column " << c.Name << " first differs at row " << wrong;
  }
}

void ExpectFileReads(const std::string& Path) {
  SCOPED_TRACE(Path);
  try {
    ExpectColumnsRead(Path);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

// The tools write their files once per test process, into a directory the
// suite removes at its end.
class ParquetToolsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dir() = ScratchDir("norvath-parquet-tools-");
    WriteText(Dir() / "write.json", WriteSpec(Dir()));
    Problem() = RunTools("write", Dir() / "write.json");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Dir()); }

  void SetUp() override {
    ASSERT_NE(Hooks().Library, nullptr) << "libzel.so is not on the loader's search path: " << dlerror();
    ASSERT_EQ(Problem(), "");
  }
  void TearDown() override {
    EXPECT_EQ(Hooks().ZelTestLiveWriters(), 0);
    EXPECT_EQ(Hooks().ZelTestLiveReaders(), 0);
  }

  static std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
  }
  static std::string& Problem() {
    static std::string problem;
    return problem;
  }
  static std::string PathOf(const std::string& Name) { return (Dir() / (Name + ".parquet")).string(); }
};

TEST_F(ParquetToolsTest, DuckDbFilesOfEveryLayoutReadValueForValue) {
  for (const TToolFile& f : ToolFiles()) {
    if (f.Writer == "duckdb") ExpectFileReads(PathOf(f.Name));
  }
}

TEST_F(ParquetToolsTest, ArrowWriterFilesReadValueForValue) {
  for (const TToolFile& f : ToolFiles()) {
    if (f.Writer == "parquet-wasm") ExpectFileReads(PathOf(f.Name));
  }
}

// A null is never read as 0 or as an empty text: the read is refused, naming
// the column and the row (counted from 0 in the file), while the other rows
// of the column and its other columns read.
TEST_F(ParquetToolsTest, NullsAreRefusedNamingTheColumnAndTheRow) {
  for (const TToolFile& f : ToolFiles()) {
    SCOPED_TRACE(f.Name);
    TParquetReader r(PathOf(f.Name));
    EXPECT_EQ(ParquetFailure([&] { r.ReadInt32Column("gap"); }),
              "TParquetReader.ReadInt32Column(gap): the value of row 5 is null");
    EXPECT_EQ(ParquetFailure([&] { r.ReadAsDouble("gap"); }),
              "TParquetReader.ReadInt32Column(gap): the value of row 5 is null");
    EXPECT_EQ(ParquetFailure([&] { r.ReadStringColumn("sgap"); }),
              "TParquetReader.ReadStringColumn(sgap): the value of row 2 is null");
    EXPECT_EQ(ParquetFailure([&] { r.ReadDoubleColumn("dgap"); }),
              "TParquetReader.ReadDoubleColumn(dgap): the value of row 7 is null");
    EXPECT_EQ(ParquetFailure([&] { r.ReadInt32Column("none"); }),
              "TParquetReader.ReadInt32Column(none): the value of row 0 is null");
    // Ranges: refused only where they take a null, also past a row group's end.
    EXPECT_EQ(ParquetFailure([&] { r.ReadDoubleColumnRange("dgap", 2040, 20); }),
              "TParquetReader.ReadDoubleColumnRange(dgap): the value of row 2047 is null");
    EXPECT_EQ(r.ReadDoubleColumnRange("dgap", 2048, 7), std::vector<double>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(r.ReadDoubleColumnRange("dgap", 0, 7), std::vector<double>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(r.ReadInt64Column("id").back(), kRows - 1);
  }
}

// Small files of the tools with every byte changed in turn are refused with a
// message or read without harm; under the sanitizers this finds any read
// outside the file, a page or a buffer in the decoding of pages, levels,
// dictionaries, delta encodings and codecs.
TEST(ParquetToolsBytes, EverySingleByteChangeOfAToolsFileIsHandled) {
  ASSERT_NE(Hooks().Library, nullptr) << "libzel.so is not on the loader's search path: " << dlerror();
  const std::filesystem::path dir = ScratchDir("norvath-parquet-bytes-");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"duckdb-snappy", R"("writer": "duckdb", "options": "")"},
      {"duckdb-v2-gzip", R"("writer": "duckdb", "options": "PARQUET_VERSION V2, COMPRESSION gzip")"},
      {"arrow-v2-zstd", R"("writer": "parquet-wasm", "source": ")" + (dir / "duckdb-snappy.parquet").string() +
                            R"(", "properties": {"compression": "ZSTD", "writerVersion": "V2", "dictionary": false,)"
                            R"( "encodings": {"t": "DELTA_BYTE_ARRAY", "b": "RLE", "q": "BYTE_STREAM_SPLIT"}})"},
      {"arrow-default", R"("writer": "parquet-wasm", "source": ")" + (dir / "duckdb-snappy.parquet").string() + "\""}};
  std::string list;
  for (const auto& [name, writer] : files) {
    list += std::string(list.empty() ? "" : ", ") + "{\"path\": " + Json((dir / (name + ".parquet")).string()) + ", " +
            writer + "}";
  }
  WriteText(dir / "write.json",
            "{\"rows\": 20, \"columns\": ["
            "{\"name\": \"n\", \"type\": \"INTEGER\", \"cycle\": [\"1\", null, \"-3\"]},"
            "{\"name\": \"s\", \"type\": \"VARCHAR\", \"cycle\": [\"ab\", \"\", \"c\"]},"
            "{\"name\": \"t\", \"type\": \"VARCHAR\", \"expr\": \"'row ' || i\"},"
            "{\"name\": \"q\", \"type\": \"DOUBLE\", \"expr\": \"i / 4\"},"
            "{\"name\": \"k\", \"type\": \"BIGINT\", \"expr\": \"i * 1000\"},"
            "{\"name\": \"b\", \"type\": \"BOOLEAN\", \"expr\": \"i % 3 = 0\"},"
            "{\"name\": \"w\", \"type\": \"TIMESTAMP\", \"cycle\": [\"1899-12-29 06:00:00\"]}],"
            "\"files\": [" + list + "]}");
  ASSERT_EQ(RunTools("write", dir / "write.json"), "");

  // Reads every column the way its type allows; any refusal is fine.
  const auto readAll = [](const std::string& Path) {
    try {
      TParquetReader r(Path);
      for (const TParquetColumnInfo& c : r.GetSchema()) {
        try {
          switch (c.ColumnType) {
            case kParquetString: r.ReadStringColumn(c.Name); break;
            case kParquetBool: r.ReadBoolColumn(c.Name); break;
            case kParquetTimestamp: r.ReadDateTimeColumn(c.Name); break;
            default: r.ReadAsDouble(c.Name); break;
          }
        } catch (const EParquetError&) {
        }
      }
    } catch (const EParquetError&) {
    }
  };
  const std::string path = (dir / "changed.parquet").string();
  for (const auto& file : files) {
    const std::string good = [&] {
      std::ifstream in(dir / (file.first + ".parquet"), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    ASSERT_GT(good.size(), 100u) << file.first;
    readAll((dir / (file.first + ".parquet")).string());
    for (size_t at = 4; at + 4 < good.size(); ++at) {
      for (const int value : {0x00, 0xFF, good[at] ^ 0x01}) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value);
        WriteText(path, bytes);
        readAll(path);
      }
    }
  }
  EXPECT_EQ(Hooks().ZelTestLiveReaders(), 0);
  std::filesystem::remove_all(dir);
}

// The unit's own files, every type it writes, read by DuckDB value for
// value; the date-times on both sides of day 0 with fractions, compared with
// DuckDB's reading of the same instant as text. Read back through the unit,
// every value is what was written.
TEST(ParquetToolsRoundTrip, TheUnitsFilesReadBackInDuckDbValueForValue) {
  ASSERT_NE(Hooks().Library, nullptr) << "libzel.so is not on the loader's search path: " << dlerror();
  const std::filesystem::path dir = ScratchDir("norvath-parquet-duckdb-");
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<int32_t> ints = {0, 1, -1, 2147483647, std::numeric_limits<int32_t>::min(), 42, -7};
  const std::vector<double> doubles = {-0.0, 0.5, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::denorm_min()};
  const std::vector<float> singles = {1.5f, -0.25f, 3e30f, std::numeric_limits<float>::infinity(), 1e-40f, -0.0f,
                                      0.1f};
  const std::vector<TDateTime> times = {-1.25, 0, 0.75, -2.75, -36357.9375, -0.5, 45351.5};
  const std::vector<std::string> timeTexts = {"1899-12-29 06:00:00", "1899-12-30 00:00:00", "1899-12-30 18:00:00",
                                              "1899-12-28 18:00:00", "1800-06-15 22:30:00", "1899-12-30 12:00:00",
                                              "2024-02-29 12:00:00"};
  const std::vector<std::string> strings = {"", "a", "caf\xC3\xA9 \xE2\x82\xAC", "O'Brien", "line\nbreak",
                                            "\"quoted\"", "x"};
  const std::string path = (dir / "unit.parquet").string();
  {
    TParquetWriter w;
    w.AddIntColumn(ints, "Int")
        .AddDoubleColumn(doubles, "Double")
        .AddSingleColumn(singles, "Single")
        .AddDateTimeColumn(times, "When")
        .AddStringColumn(strings, "Text");
    w.SaveToFile(path);
  }
  const auto number = [](double v) { return Json(v); };
  const std::string spec =
      "{\"files\": [{\"path\": " + Json(path) + ", \"columns\": [\n" +
      "  {\"name\": \"Int\", \"type\": \"INTEGER\", \"values\": " +
      JsonList(ints, [](int32_t v) { return std::to_string(v); }) + "},\n" +
      "  {\"name\": \"Double\", \"type\": \"DOUBLE\", \"values\": " + JsonList(doubles, number) + "},\n" +
      "  {\"name\": \"Single\", \"type\": \"FLOAT\", \"values\": " +
      JsonList(singles, [](float v) { return Json(static_cast<double>(v)); }) + "},\n" +
      "  {\"name\": \"When\", \"type\": \"TIMESTAMP WITH TIME ZONE\", \"values\": " +
      JsonList(timeTexts, [](const std::string& t) { return Json(t); }) + "},\n" +
      "  {\"name\": \"Text\", \"type\": \"VARCHAR\", \"values\": " +
      JsonList(strings, [](const std::string& t) { return Json(t); }) + "}]}]}\n";
  WriteText(dir / "check.json", spec);
  EXPECT_EQ(RunTools("check", dir / "check.json"), "");

  TParquetReader r(path);
  // -0.5 is noon of day 0, which reads as 0.5.
  std::vector<TDateTime> readBack = times;
  readBack[5] = 0.5;
  EXPECT_EQ(r.ReadDateTimeColumn("When"), readBack);
  EXPECT_EQ(r.ReadStringColumn("Text"), strings);
  EXPECT_EQ(r.ReadInt32Column("Int"), ints);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace norvath
