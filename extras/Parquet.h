// Columnar data files (Apache Parquet) of the Linux builds: a writer and a
// reader that forward every operation to libzel.so, loaded by name at run
// time by the first writer or reader of the process. The unit checks the
// arguments, tests the "PAR1" magic of a file before the library sees it,
// checks column types, widens numbers to Double, turns ISO 8601 texts into
// date-times and reports every failure as an exception.
//
// Nothing in the library calls this unit; the Windows builds do not carry it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extras/zel.h"
#include "platform/errors.h"
#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Every failure of the unit except the two loading failures, which raise
// ENorvathError itself.
class EParquetError : public ENorvathError {
 public:
  explicit EParquetError(const std::string& message) : ENorvathError(message) {}
};

// Column type codes as the library reports them.
enum : int32_t {
  kParquetInt32 = ZEL_TYPE_INT32,
  kParquetInt64 = ZEL_TYPE_INT64,
  kParquetFloat = ZEL_TYPE_FLOAT,
  kParquetDouble = ZEL_TYPE_DOUBLE,
  kParquetString = ZEL_TYPE_STRING,
  kParquetTimestamp = ZEL_TYPE_TIMESTAMP,
  kParquetBool = ZEL_TYPE_BOOL
};

// "INT32" .. "BOOL", or "UNKNOWN(<code>)".
std::string ParquetTypeName(int32_t code);

struct TParquetColumnInfo {
  int32_t Index = 0;
  std::string Name;
  int32_t ColumnType = 0;
};

// The library's writer and reader handles, released through its destroy
// entry points (errors ignored, never throws).
struct TZelWriterRelease {
  void operator()(ZelWriter* handle) const noexcept;
};
struct TZelReaderRelease {
  void operator()(ZelReader* handle) const noexcept;
};

class TParquetWriter {
 public:
  // Loads the library when needed and creates its writer.
  TParquetWriter();
  TParquetWriter(const TParquetWriter&) = delete;
  TParquetWriter& operator=(const TParquetWriter&) = delete;

  // Each adds one column whose rows are the elements; names are compared
  // case-sensitively. A failed add leaves the writer as it was.
  TParquetWriter& AddIntColumn(const std::vector<int32_t>& data, const std::string& columnName);
  TParquetWriter& AddDoubleColumn(const std::vector<double>& data, const std::string& columnName);
  TParquetWriter& AddSingleColumn(const std::vector<float>& data, const std::string& columnName);
  TParquetWriter& AddDateTimeColumn(const std::vector<TDateTime>& data, const std::string& columnName);
  TParquetWriter& AddStringColumn(const std::vector<std::string>& data, const std::string& columnName);

  // Writes the columns added so far as one file and starts a new set.
  void SaveToFile(const std::string& filename);

 private:
  int32_t ValidateColumn(size_t rows, const std::string& columnName) const;
  // Calls the entry point for a validated column and records it after success.
  template <class T, class Fn>
  TParquetWriter& AddColumn(Fn entry, int32_t rows, const std::vector<T>& data, const std::string& columnName,
                            std::string_view operation);

  std::unique_ptr<ZelWriter, TZelWriterRelease> FHandle;
  std::vector<std::string> FColumnNames;
  int32_t FRowCount = -1;
};

class TParquetReader {
 public:
  // Loads the library when needed, tests the file and opens it.
  explicit TParquetReader(const std::string& filename);
  TParquetReader(const TParquetReader&) = delete;
  TParquetReader& operator=(const TParquetReader&) = delete;

  int64_t rowCount() const;
  int32_t ColumnCount() const;
  std::string columnName(int32_t Index) const;
  int32_t ColumnType(int32_t Index) const;
  bool HasColumn(const std::string& Name) const;

  std::vector<int32_t> ReadInt32Column(const std::string& Name) const;
  std::vector<int64_t> ReadInt64Column(const std::string& Name) const;
  std::vector<double> ReadDoubleColumn(const std::string& Name) const;
  std::vector<float> ReadSingleColumn(const std::string& Name) const;
  std::vector<TDateTime> ReadDateTimeColumn(const std::string& Name) const;
  std::vector<bool> ReadBoolColumn(const std::string& Name) const;
  std::vector<std::string> ReadStringColumn(const std::string& Name) const;

  std::vector<double> ReadDoubleColumnRange(const std::string& Name, int64_t rowStart, int64_t Count) const;
  std::vector<float> ReadSingleColumnRange(const std::string& Name, int64_t rowStart, int64_t Count) const;
  std::vector<TDateTime> ReadDateTimeColumnRange(const std::string& Name, int64_t rowStart, int64_t Count) const;

  std::vector<TParquetColumnInfo> GetSchema() const;
  // Any numeric column (INT32, INT64, FLOAT, DOUBLE) as Doubles.
  std::vector<double> ReadAsDouble(const std::string& Name) const;

 private:
  int32_t FindColumnIndex(const std::string& Name) const;
  void RequireColumnType(const std::string& Name, int32_t code) const;
  // The column's type code; "Column \"%s\" not found." when it is missing.
  int32_t TypeOfColumn(const std::string& Name) const;
  // rowCount as an element count of a buffer.
  size_t Rows() const;
  // A whole column into a buffer of rowCount elements, its type required
  // first unless code is 0; a range of Count elements from rowStart on.
  template <class T, class Fn>
  std::vector<T> ReadColumn(int32_t code, Fn entry, const std::string& Name, std::string_view operation) const;
  template <class T, class Fn>
  std::vector<T> ReadColumnRange(int32_t code, Fn entry, const std::string& Name, int64_t rowStart, int64_t Count,
                                 std::string_view operation) const;

  std::unique_ptr<ZelReader, TZelReaderRelease> FHandle;
};

// An ISO 8601 date-time text as a date-time in UTC; false when the text is
// not one ("YYYY-MM-DD", optionally "T" and "hh:mm", "hh:mm:ss" or
// "hh:mm:ss" with a fraction, then optionally "Z" or an offset "+hh:mm",
// "+hhmm" or "+hh" with either sign). Fractions below the millisecond are cut.
bool IsoTextToDateTime(const std::string& text, TDateTime& value);

}  // namespace norvath::inline NORVATH_PRODUCT
