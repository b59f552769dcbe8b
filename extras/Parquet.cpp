/*
 * Writes and reads Parquet files column by column through a C library that is loaded at run time.
 * The constructors of the writer and the reader load it and fill one table of entry points for the
 * whole process; the other methods call through that table with the handle their object owns. A
 * message text returned by the library becomes an EParquetError. The writer checks names and row
 * counts before it hands a column over, and starts a new set of columns after a save. The reader
 * tests the file before the library opens it, and a column's type before it reads the values.
 */
#include "extras/Parquet.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/Utils.h"
#include "platform/files.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The name has no slash, so dlopen looks for it along the loader's search path and not in the
// current directory.
constexpr const char* kLibraryName = "libzel.so";

// A slot's type is the signature its entry point is called with. dlsym gives a bare address, so
// nothing checks that the library's function really has that signature.
struct TParquetFunctions {
  ZelCreateParquetWriterFn CreateWriter = nullptr;
  ZelDestroyParquetWriterFn DestroyWriter = nullptr;
  ZelAddIntColumnFn AddIntColumn = nullptr;
  ZelAddDoubleColumnFn AddDoubleColumn = nullptr;
  ZelAddFloatColumnFn AddSingleColumn = nullptr;
  ZelAddDateTimeColumnFn AddDateTimeColumn = nullptr;
  ZelAddStringColumnFn AddStringColumn = nullptr;
  ZelSaveFileFn SaveFile = nullptr;
  ZelOpenParquetReaderFn OpenParquetReader = nullptr;
  ZelDestroyParquetReaderFn DestroyParquetReader = nullptr;
  ZelGetRowCountFn GetRowCount = nullptr;
  ZelGetColumnCountFn GetColumnCount = nullptr;
  ZelGetColumnNameFn GetColumnName = nullptr;
  ZelGetColumnTypeFn GetColumnType = nullptr;
  ZelHasColumnFn HasColumn = nullptr;
  ZelReadIntColumnFn ReadIntColumn = nullptr;
  ZelReadInt64ColumnFn ReadInt64Column = nullptr;
  ZelReadDoubleColumnFn ReadDoubleColumn = nullptr;
  ZelReadSingleColumnFn ReadSingleColumn = nullptr;
  ZelReadDateTimeColumnFn ReadDateTimeColumn = nullptr;
  ZelReadBoolColumnFn ReadBoolColumn = nullptr;
  ZelReadDoubleColumnRangeFn ReadDoubleColumnRange = nullptr;
  ZelReadSingleColumnRangeFn ReadSingleColumnRange = nullptr;
  ZelReadDateTimeColumnRangeFn ReadDateTimeColumnRange = nullptr;
  ZelGetStringColumnByteSizeFn GetStringColumnByteSize = nullptr;
  ZelReadStringColumnFn ReadStringColumn = nullptr;
};

// The library of the process: loaded by the first writer or reader, closed
// when the product library unloads. The lock guards the load; once a
// constructor has returned, the table it saw stays as it is.
struct TZelLibrary {
  std::mutex Lock;
  void* Handle = nullptr;
  TParquetFunctions Functions;

  // After dlclose the addresses in the table are dead. Writers and readers release their handles
  // through that table, so they must be gone before this runs.
  ~TZelLibrary() {
    if (Handle != nullptr) dlclose(Handle);
  }
};

TZelLibrary gLibrary;

// Reads the table without the lock. That holds because callers have been through
// LoadParquetLibrary in a constructor, and after a successful load the table is not written again.
const TParquetFunctions& Functions() { return gLibrary.Functions; }

// Looks a whole group up, then tests it in the same order: the message names
// the first entry point of the group that is missing.
template <size_t N>
std::array<void*, N> LookUpGroup(void* library, const std::array<const char*, N>& names) {
  std::array<void*, N> found{};
  for (size_t i = 0; i < N; ++i) found[i] = dlsym(library, names[i]);
  for (size_t i = 0; i < N; ++i) {
    if (found[i] == nullptr) {
      throw ENorvathError("Failed to load function " + std::string(names[i]) + " from " + kLibraryName);
    }
  }
  return found;
}

// Looks the group up and stores each entry point in its slot.
template <class... Fn>
void BindGroup(void* library, const std::array<const char*, sizeof...(Fn)>& names, Fn&... slots) {
  // LookUpGroup raises before the first slot is written, so a group is stored whole or not at all.
  const auto found = LookUpGroup(library, names);
  // The fold over the comma runs from left to right, so i takes the names and the slots in step.
  size_t i = 0;
  ((slots = reinterpret_cast<Fn>(found[i++])), ...);
}

// Names and slots are paired by position alone. The compiler checks that their counts agree, but
// two swapped names would compile and call the wrong function. Note that "AddFloatColumn" fills
// AddSingleColumn, and that the string entry comes before the date-time one here, unlike in the
// struct.
void BindAll(void* library, TParquetFunctions& f) {
  BindGroup(library,
            {"CreateParquetWriter", "DestroyParquetWriter", "AddIntColumn", "AddDoubleColumn", "AddFloatColumn",
             "AddStringColumn", "AddDateTimeColumn", "SaveFile"},
            f.CreateWriter, f.DestroyWriter, f.AddIntColumn, f.AddDoubleColumn, f.AddSingleColumn,
            f.AddStringColumn, f.AddDateTimeColumn, f.SaveFile);
  BindGroup(library, {"OpenParquetReader", "DestroyParquetReader"}, f.OpenParquetReader, f.DestroyParquetReader);
  BindGroup(library, {"GetRowCount", "GetColumnCount", "GetColumnName", "GetColumnType", "HasColumn"},
            f.GetRowCount, f.GetColumnCount, f.GetColumnName, f.GetColumnType, f.HasColumn);
  BindGroup(library,
            {"ReadIntColumn", "ReadInt64Column", "ReadDoubleColumn", "ReadSingleColumn", "ReadDateTimeColumn",
             "ReadBoolColumn"},
            f.ReadIntColumn, f.ReadInt64Column, f.ReadDoubleColumn, f.ReadSingleColumn, f.ReadDateTimeColumn,
            f.ReadBoolColumn);
  BindGroup(library, {"ReadDoubleColumnRange", "ReadSingleColumnRange", "ReadDateTimeColumnRange"},
            f.ReadDoubleColumnRange, f.ReadSingleColumnRange, f.ReadDateTimeColumnRange);
  BindGroup(library, {"GetStringColumnByteSize", "ReadStringColumn"}, f.GetStringColumnByteSize,
            f.ReadStringColumn);
}

// Loads the library on first use. A failed load closes it again and leaves
// no handle and no entry point behind, so the next constructor tries the
// whole load afresh and none can call an entry point that was never bound.
void LoadParquetLibrary() {
  std::lock_guard<std::mutex> lock(gLibrary.Lock);
  // A handle means an earlier constructor finished the load. The test stands under the lock, so
  // two threads that start together cannot both load.
  if (gLibrary.Handle != nullptr) return;
  void* library = dlopen(kLibraryName, RTLD_LAZY);
  if (library == nullptr) throw ENorvathError(std::string("Failed to load ") + kLibraryName);
  // Binding goes into a local table, so a missing entry point halfway leaves the shared one as it
  // was.
  TParquetFunctions bound;
  try {
    BindAll(library, bound);
  } catch (...) {
    dlclose(library);
    throw;
  }
  gLibrary.Functions = bound;
  gLibrary.Handle = library;
}

// The library's messages are 8-bit texts in the system code page.
void CheckResult(const char* message, std::string_view context) {
  // Both a null pointer and an empty text mean that the call succeeded.
  if (message != nullptr && *message != '\0') {
    throw EParquetError(std::string(context) + ": " + Cp1252ToUtf8(message));
  }
}

// The context "<operation>(<argument>)".
void CheckResult(const char* message, std::string_view operation, std::string_view argument) {
  // The message is tested here as well, so a call that succeeds does not build the context string.
  if (message != nullptr && *message != '\0') {
    CheckResult(message, std::string(operation) + "(" + std::string(argument) + ")");
  }
}

// For an empty vector data() may or may not be null. This makes it null in each case, so the
// library gets one fixed form for "no values".
template <class T>
const T* DataOrNull(const std::vector<T>& data) {
  return data.empty() ? nullptr : data.data();
}
template <class T>
T* DataOrNull(std::vector<T>& data) {
  return data.empty() ? nullptr : data.data();
}

std::string Quoted(const std::string& name) { return "Column \"" + name + "\""; }

[[noreturn]] void RaiseCannotOpen(const std::string& filename, const std::string& reason) {
  throw EParquetError("Cannot open " + filename + ": " + reason);
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Tests that the file is a readable regular file with the "PAR1" magic at both
// ends, before the library sees it.
void CheckParquetFile(const std::string& filename) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file passes the tests below.
  if (::stat(filename.c_str(), &st) != 0) throw EParquetError("File not found: " + filename);
  // Linux opens a directory for reading too, and a FIFO would block the open.
  if (S_ISDIR(st.st_mode)) RaiseCannotOpen(filename, ErrorText(EISDIR));
  if (!S_ISREG(st.st_mode)) RaiseCannotOpen(filename, "not a regular file");
  // The path may have been replaced by a FIFO since the test above; O_NONBLOCK keeps the open from
  // waiting for a writer in that case.
  const int fd = OpenDescriptor(filename, O_RDONLY | O_NONBLOCK);
  if (fd < 0) RaiseCannotOpen(filename, ErrorText(errno));
  std::array<char, 4> head{};
  std::array<char, 4> tail{};
  // Failures are collected as text instead of thrown on the spot, so the descriptor is closed on
  // each path before the exception leaves.
  std::string failure;
  off_t size = 0;
  // A read that returns fewer than 4 bytes sets no errno. Clearing it first lets the code below
  // tell such a short read, reported as EIO, from a real error.
  errno = 0;
  // Tests the opened file itself, not the path, so the size and the magic below belong to the same
  // file.
  if (::fstat(fd, &st) != 0) {
    failure = ErrorText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    failure = "not a regular file";  // replaced since the test above
  } else {
    size = st.st_size;
    // From 8 bytes on the two magics do not overlap. In a file of 100 bytes the tail is read from
    // offset 96. A shorter file is not read at all and gets the size message below.
    if (size >= 8 && (::pread(fd, head.data(), 4, 0) != 4 || ::pread(fd, tail.data(), 4, size - 4) != 4)) {
      failure = ErrorText(errno != 0 ? errno : EIO);
    }
  }
  ::close(fd);
  if (!failure.empty()) RaiseCannotOpen(filename, failure);
  if (size < 8) {
    throw EParquetError("Not a Parquet file (size " + std::to_string(size) + " < 8 bytes, missing PAR1 magic): " +
                        filename);
  }
  // The start is tested before the end, so a file of another kind is called that, and only one
  // that begins well is called likely truncated.
  if (std::memcmp(head.data(), "PAR1", 4) != 0) {
    throw EParquetError("Not a Parquet file (missing PAR1 magic at start): " + filename);
  }
  if (std::memcmp(tail.data(), "PAR1", 4) != 0) {
    throw EParquetError("Not a Parquet file (missing PAR1 magic at end, likely truncated): " + filename);
  }
}

// A text handed to the library as a NUL-terminated string must hold no NUL:
// it would arrive cut short.
bool HoldsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// Reads exactly count digits and moves at past them only when all are digits. After a failure
// value may hold a part of the number, so callers must not use it. at must not lie beyond the
// text, as the unsigned subtraction would wrap.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value) {
  if (text.size() - at < count) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

// Leaves at where it is when the character differs, so callers can use it to test for an optional
// part.
bool ReadChar(std::string_view text, size_t& at, char c) {
  if (at < text.size() && text[at] == c) {
    ++at;
    return true;
  }
  return false;
}

}  // namespace

std::string ParquetTypeName(int32_t code) {
  switch (code) {
    case kParquetInt32: return "INT32";
    case kParquetInt64: return "INT64";
    case kParquetFloat: return "FLOAT";
    case kParquetDouble: return "DOUBLE";
    case kParquetString: return "STRING";
    case kParquetTimestamp: return "TIMESTAMP";
    case kParquetBool: return "BOOL";
    // A code outside the list keeps its number in the text, so an error message still tells which
    // type was met.
    default: return "UNKNOWN(" + std::to_string(code) + ")";
  }
}

// Accepts YYYY-MM-DD, then optionally Thh:mm, :ss and a fraction, then optionally Z or an offset.
// Each step moves at forward over what it took. value is written only at the end, so a refused
// text leaves it unchanged.
bool IsoTextToDateTime(const std::string& text, TDateTime& value) {
  const std::string_view s = text;
  size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int64_t millis = 0;
  if (!ReadDigits(s, at, 4, year) || !ReadChar(s, at, '-') || !ReadDigits(s, at, 2, month) ||
      !ReadChar(s, at, '-') || !ReadDigits(s, at, 2, day)) {
    return false;
  }
  // The month must be tested before the next test, which uses it as an index into the table of
  // month lengths.
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day > kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0)) return false;
  // Only a capital T opens the time. After a space or a lower-case t the rest stays unread and the
  // test for the end of the text refuses it.
  if (ReadChar(s, at, 'T')) {
    if (!ReadDigits(s, at, 2, hour) || !ReadChar(s, at, ':') || !ReadDigits(s, at, 2, minute)) return false;
    if (ReadChar(s, at, ':')) {
      if (!ReadDigits(s, at, 2, second)) return false;
      if (ReadChar(s, at, '.') || ReadChar(s, at, ',')) {
        // At least one digit; the first three give the milliseconds.
        size_t digits = 0;
        // The weight falls from 100 to 10 to 1 and then to 0, so further digits are read but add
        // nothing: ".25" gives 250 and ".1239" gives 123, cut off and not rounded.
        int64_t scale = 100;
        for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at, ++digits) {
          millis += (s[at] - '0') * scale;
          scale /= 10;
        }
        if (digits == 0) return false;
      }
    }
    // The time 24:00 and a leap second, 60, are refused.
    if (hour > 23 || minute > 59 || second > 59) return false;
  }
  // Minutes ahead of UTC, taken off the local time below. A text without a zone keeps 0 and so
  // gives the same value as one with Z.
  int64_t offsetMinutes = 0;
  if (ReadChar(s, at, 'Z')) {
    // UTC as it is.
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    // The sign covers hours and minutes together: "-05:30" gives -330.
    const int sign = s[at] == '-' ? -1 : 1;
    ++at;
    int oh = 0, om = 0;
    if (!ReadDigits(s, at, 2, oh)) return false;
    // The forms +02, +02:00 and +0200 all pass. After a colon the minutes are required, so "+02:"
    // fails.
    if (ReadChar(s, at, ':')) {
      if (!ReadDigits(s, at, 2, om)) return false;
    } else if (at < s.size() && !ReadDigits(s, at, 2, om)) {
      return false;
    }
    if (oh > 23 || om > 59) return false;
    offsetMinutes = sign * (oh * 60 + om);
  }
  // Anything left over makes the whole text invalid.
  if (at != s.size()) return false;
  constexpr int64_t kMsPerDay = 86400000;
  constexpr int64_t kDayNumberOfDateTimeZero = 693594;
  // Counts in whole milliseconds from 30 December 1899, so an offset may carry into another day:
  // 2024-01-01T00:30+01:00 is 30 minutes before midnight and lands on 31 December 2023 at 23:30.
  const int64_t total = (DayNumberOfDate(year, month, day) - kDayNumberOfDateTimeZero) * kMsPerDay +
                        ((hour * 60 + minute - offsetMinutes) * 60 + second) * 1000 + millis;
  // Before 30 December 1899 a date-time holds the day as a negative whole
  // number and the time of day as the magnitude of its fraction.
  int64_t whole = total / kMsPerDay;
  int64_t rest = total % kMsPerDay;
  // Division in C++ cuts towards zero, so a time before day zero leaves a negative rest. Six hours
  // before it, whole is 0 and rest is -21600000; the step makes that day -1 and 64800000 ms, which
  // is 18:00.
  if (rest < 0) {
    --whole;
    rest += kMsPerDay;
  }
  const double fraction = static_cast<double>(rest) / static_cast<double>(kMsPerDay);
  // For a negative day the fraction is subtracted: day -1 at 18:00 becomes -1.75 and not -0.25.
  value = whole >= 0 ? static_cast<double>(whole) + fraction : static_cast<double>(whole) - fraction;
  return true;
}

// A handle exists only after a constructor has bound the table, so the entry point is there
// whenever there is a handle to release.
void TZelWriterRelease::operator()(ZelWriter* handle) const noexcept { Functions().DestroyWriter(handle); }
void TZelReaderRelease::operator()(ZelReader* handle) const noexcept { Functions().DestroyParquetReader(handle); }

// ---- TParquetWriter ----

TParquetWriter::TParquetWriter() {
  // Must come first: until the load has succeeded the entry points in the table are null.
  LoadParquetLibrary();
  FHandle.reset(Functions().CreateWriter());
  if (!FHandle) throw EParquetError("TParquetWriter.Create: CreateParquetWriter returned null.");
}

// Tests a new column before the library sees it and changes nothing, so a refused column leaves
// the writer usable. Returns the row count in the 32-bit form that the library's entry points
// take.
int32_t TParquetWriter::ValidateColumn(size_t rows, const std::string& columnName) const {
  // A larger size would change its value in the cast below.
  if (rows > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw ERangeError();
  const auto count = static_cast<int32_t>(rows);
  if (columnName.empty()) throw EParquetError("TParquetWriter: column name must be non-empty.");
  if (HoldsNul(columnName)) throw EParquetError("TParquetWriter: column name must not contain a NUL character.");
  // Names are compared exactly, so two that differ only in case count as different columns.
  for (const std::string& name : FColumnNames) {
    if (name == columnName) throw EParquetError("TParquetWriter: duplicate column name: " + columnName);
  }
  // -1 stands for no column yet, so the first column sets the count. After one of 3 rows, a column
  // of 4 is refused; a first column of 0 rows binds the others to 0 as well.
  if (FRowCount != -1 && FRowCount != count) {
    throw EParquetError("TParquetWriter: row count mismatch for column \"" + columnName + "\": " +
                        std::to_string(count) + " rows, previous columns had " + std::to_string(FRowCount) +
                        " rows.");
  }
  return count;
}

// The shared path of the Add methods. rows must come from ValidateColumn for the same data and
// name, as nothing is tested again here.
template <class T, class Fn>
TParquetWriter& TParquetWriter::AddColumn(Fn entry, int32_t rows, const std::vector<T>& data,
                                          const std::string& columnName, std::string_view operation) {
  CheckResult(entry(FHandle.get(), DataOrNull(data), rows, columnName.c_str()), operation, columnName);
  // Recorded only after the library took the column, so a name that failed can be tried again.
  FColumnNames.push_back(columnName);
  FRowCount = rows;
  return *this;
}

TParquetWriter& TParquetWriter::AddIntColumn(const std::vector<int32_t>& data, const std::string& columnName) {
  return AddColumn(Functions().AddIntColumn, ValidateColumn(data.size(), columnName), data, columnName,
                    "TParquetWriter.AddIntColumn");
}

TParquetWriter& TParquetWriter::AddDoubleColumn(const std::vector<double>& data, const std::string& columnName) {
  return AddColumn(Functions().AddDoubleColumn, ValidateColumn(data.size(), columnName), data, columnName,
                    "TParquetWriter.AddDoubleColumn");
}

TParquetWriter& TParquetWriter::AddSingleColumn(const std::vector<float>& data, const std::string& columnName) {
  return AddColumn(Functions().AddSingleColumn, ValidateColumn(data.size(), columnName), data, columnName,
                    "TParquetWriter.AddSingleColumn");
}

TParquetWriter& TParquetWriter::AddDateTimeColumn(const std::vector<TDateTime>& data,
                                                  const std::string& columnName) {
  return AddColumn(Functions().AddDateTimeColumn, ValidateColumn(data.size(), columnName), data, columnName,
                    "TParquetWriter.AddDateTimeColumn");
}

TParquetWriter& TParquetWriter::AddStringColumn(const std::vector<std::string>& data,
                                                const std::string& columnName) {
  // Runs before the loop, so a bad name or row count is reported before any value is looked at.
  const int32_t rows = ValidateColumn(data.size(), columnName);
  // The pointers borrow the texts of data, which the caller keeps alive during the call; no text
  // is copied here.
  std::vector<const char*> values;
  values.reserve(data.size());
  for (const std::string& value : data) {
    // One pointer has been pushed for each value before this one, so values.size() is the
    // zero-based row number in the message.
    if (HoldsNul(value)) {
      throw EParquetError("TParquetWriter.AddStringColumn(" + columnName + "): value " +
                          std::to_string(values.size()) + " contains a NUL character.");
    }
    values.push_back(value.c_str());
  }
  return AddColumn(Functions().AddStringColumn, rows, values, columnName, "TParquetWriter.AddStringColumn");
}

// A failed save raises before the names and the row count are cleared, so the writer still counts
// its columns as present. After a successful one new columns may reuse the names and have another
// row count.
void TParquetWriter::SaveToFile(const std::string& filename) {
  if (FColumnNames.empty()) throw EParquetError("TParquetWriter.SaveToFile: cannot save, no columns added.");
  CheckResult(Functions().SaveFile(FHandle.get(), filename.c_str()), "TParquetWriter.SaveToFile", filename);
  FColumnNames.clear();
  FRowCount = -1;
}

// ---- TParquetReader ----

TParquetReader::TParquetReader(const std::string& filename) {
  // Loading comes before the file test, so a missing library is reported even when the file is bad
  // too.
  LoadParquetLibrary();
  CheckParquetFile(filename);
  ZelReader* handle = nullptr;
  const char* message = Functions().OpenParquetReader(filename.c_str(), &handle);
  // Owned before the message is checked, so a handle stored by a failed open
  // is released too.
  FHandle.reset(handle);
  // A message is raised first, as it tells more than the general text for a null handle below.
  CheckResult(message, "TParquetReader.Create", filename);
  if (!FHandle) {
    throw EParquetError("TParquetReader.Create(" + filename + "): OpenParquetReader returned null handle.");
  }
}

int64_t TParquetReader::rowCount() const {
  int64_t count = 0;
  CheckResult(Functions().GetRowCount(FHandle.get(), &count), "TParquetReader.RowCount");
  return count;
}

int32_t TParquetReader::ColumnCount() const {
  int32_t count = 0;
  CheckResult(Functions().GetColumnCount(FHandle.get(), &count), "TParquetReader.ColumnCount");
  return count;
}

std::string TParquetReader::columnName(int32_t Index) const {
  char buffer[ZEL_NAME_BUFFER_SIZE] = {};
  CheckResult(Functions().GetColumnName(FHandle.get(), Index, buffer, ZEL_NAME_BUFFER_SIZE),
              "TParquetReader.ColumnName", std::to_string(Index));
  // Up to the first NUL, and never past the buffer when the library left none.
  return std::string(buffer, strnlen(buffer, ZEL_NAME_BUFFER_SIZE));
}

int32_t TParquetReader::ColumnType(int32_t Index) const {
  int32_t code = 0;
  CheckResult(Functions().GetColumnType(FHandle.get(), Index, &code), "TParquetReader.ColumnType",
              std::to_string(Index));
  return code;
}

bool TParquetReader::HasColumn(const std::string& Name) const {
  int32_t found = 0;
  CheckResult(Functions().HasColumn(FHandle.get(), Name.c_str(), &found), "TParquetReader.HasColumn", Name);
  return found != 0;
}

// Asks the library for the names one by one and stops at the first exact match, so a search costs
// up to one call per column. -1 means that no column has the name.
int32_t TParquetReader::FindColumnIndex(const std::string& Name) const {
  const int32_t count = ColumnCount();
  for (int32_t i = 0; i < count; ++i) {
    if (columnName(i) == Name) return i;
  }
  return -1;
}

// The library gives a type by index and the read methods work by name, so the name is turned into
// an index first.
int32_t TParquetReader::TypeOfColumn(const std::string& Name) const {
  const int32_t index = FindColumnIndex(Name);
  if (index < 0) throw EParquetError(Quoted(Name) + " not found.");
  return ColumnType(index);
}

// The read methods pass a buffer whose elements have the size of one type. This test keeps such a
// buffer from being filled from a column of another type.
void TParquetReader::RequireColumnType(const std::string& Name, int32_t code) const {
  const int32_t actual = TypeOfColumn(Name);
  if (actual != code) {
    throw EParquetError(Quoted(Name) + " is " + ParquetTypeName(actual) + ", cannot read as " +
                        ParquetTypeName(code) + ".");
  }
}

size_t TParquetReader::Rows() const {
  const int64_t rows = rowCount();
  // A negative count would turn into a huge size in the cast.
  if (rows < 0) throw ERangeError();
  return static_cast<size_t>(rows);
}

// T must be the element type that entry writes, since the buffer holds one T per row and its
// length is passed along in rows, not bytes. A code of 0 skips the type test, for a caller that
// has done its own.
template <class T, class Fn>
std::vector<T> TParquetReader::ReadColumn(int32_t code, Fn entry, const std::string& Name,
                                          std::string_view operation) const {
  if (code != 0) RequireColumnType(Name, code);
  std::vector<T> values(Rows());
  CheckResult(entry(FHandle.get(), Name.c_str(), DataOrNull(values), static_cast<int64_t>(values.size())),
              operation, Name);
  return values;
}

// Count is handed over twice, as the number of rows wanted and as the room in the buffer. rowStart
// is passed on untested, while a negative Count is refused here because it sizes the buffer.
template <class T, class Fn>
std::vector<T> TParquetReader::ReadColumnRange(int32_t code, Fn entry, const std::string& Name, int64_t rowStart,
                                               int64_t Count, std::string_view operation) const {
  RequireColumnType(Name, code);
  if (Count < 0) throw ERangeError();
  std::vector<T> values(static_cast<size_t>(Count));
  CheckResult(entry(FHandle.get(), Name.c_str(), rowStart, Count, DataOrNull(values), Count), operation, Name);
  return values;
}

std::vector<int32_t> TParquetReader::ReadInt32Column(const std::string& Name) const {
  return ReadColumn<int32_t>(kParquetInt32, Functions().ReadIntColumn, Name, "TParquetReader.ReadInt32Column");
}

std::vector<int64_t> TParquetReader::ReadInt64Column(const std::string& Name) const {
  return ReadColumn<int64_t>(kParquetInt64, Functions().ReadInt64Column, Name, "TParquetReader.ReadInt64Column");
}

std::vector<double> TParquetReader::ReadDoubleColumn(const std::string& Name) const {
  return ReadColumn<double>(kParquetDouble, Functions().ReadDoubleColumn, Name, "TParquetReader.ReadDoubleColumn");
}

std::vector<float> TParquetReader::ReadSingleColumn(const std::string& Name) const {
  return ReadColumn<float>(kParquetFloat, Functions().ReadSingleColumn, Name, "TParquetReader.ReadSingleColumn");
}

std::vector<bool> TParquetReader::ReadBoolColumn(const std::string& Name) const {
  // The library writes one byte per row.
  const std::vector<uint8_t> bytes =
      ReadColumn<uint8_t>(kParquetBool, Functions().ReadBoolColumn, Name, "TParquetReader.ReadBoolColumn");
  // std::vector<bool> packs its values as bits and has no byte buffer to hand to the library,
  // hence the copy. A byte other than 0 becomes true.
  return std::vector<bool>(bytes.begin(), bytes.end());
}

// Asks for the total size first, then gets all the texts in one buffer with their offsets. Value i
// runs from offsets[i] up to offsets[i + 1]: "ab", "" and "cde" give 5 bytes and the offsets 0, 2,
// 2, 5.
std::vector<std::string> TParquetReader::ReadStringColumn(const std::string& Name) const {
  RequireColumnType(Name, kParquetString);
  const size_t rows = Rows();
  int64_t byteCount = 0;
  CheckResult(Functions().GetStringColumnByteSize(FHandle.get(), Name.c_str(), &byteCount),
              "TParquetReader.GetStringColumnByteSize", Name);
  if (byteCount < 0) throw ERangeError();
  std::vector<char> bytes(static_cast<size_t>(byteCount));
  // One more than the rows, for the end of the last value. This also keeps offsets[0] valid when
  // the column has no rows.
  std::vector<int64_t> offsets(rows + 1);
  CheckResult(Functions().ReadStringColumn(FHandle.get(), Name.c_str(), DataOrNull(bytes), byteCount,
                                           offsets.data(), static_cast<int64_t>(offsets.size())),
              "TParquetReader.ReadStringColumn", Name);
  // Every offset lies in the buffer and none is below the one before it, so
  // no value reaches outside the bytes.
  if (offsets[0] < 0 || offsets[rows] > byteCount) {
    throw EParquetError(Quoted(Name) + ": string offsets lie outside the " + std::to_string(byteCount) +
                        " bytes the library reported.");
  }
  // With both ends inside the buffer, offsets that never fall keep the ones between inside too,
  // and the lengths below cannot be negative.
  for (size_t i = 0; i < rows; ++i) {
    if (offsets[i + 1] < offsets[i]) {
      throw EParquetError(Quoted(Name) + ": string offsets decrease at row " + std::to_string(i) + ".");
    }
  }
  std::vector<std::string> values(rows);
  for (size_t i = 0; i < rows; ++i) {
    const auto length = static_cast<size_t>(offsets[i + 1] - offsets[i]);
    // An empty value is already there from the vector's construction. Skipping it also avoids
    // pointer work on a buffer that may be empty.
    if (length != 0) values[i].assign(bytes.data() + offsets[i], length);
  }
  return values;
}

// The library converts INT64 and TIMESTAMP columns itself; texts are parsed here. One text that
// does not parse, an empty one included, raises for the whole column, so no partly filled result
// is returned.
std::vector<TDateTime> TParquetReader::ReadDateTimeColumn(const std::string& Name) const {
  const int32_t type = TypeOfColumn(Name);
  if (type == kParquetInt64 || type == kParquetTimestamp) {
    // The type was tested above against two codes, which ReadColumn cannot do with its single one,
    // so 0 switches its test off.
    return ReadColumn<TDateTime>(0, Functions().ReadDateTimeColumn, Name, "TParquetReader.ReadDateTimeColumn");
  }
  if (type != kParquetString) {
    throw EParquetError(Quoted(Name) + " must be TIMESTAMP (INT64) or ISO 8601 string, got " +
                        ParquetTypeName(type) + ".");
  }
  const std::vector<std::string> texts = ReadStringColumn(Name);
  std::vector<TDateTime> values(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!IsoTextToDateTime(texts[i], values[i])) {
      throw EParquetError(Quoted(Name) + " row " + std::to_string(i) + ": \"" + texts[i] +
                          "\" is not a valid ISO 8601 datetime.");
    }
  }
  return values;
}

std::vector<double> TParquetReader::ReadDoubleColumnRange(const std::string& Name, int64_t rowStart,
                                                          int64_t Count) const {
  return ReadColumnRange<double>(kParquetDouble, Functions().ReadDoubleColumnRange, Name, rowStart, Count,
                                 "TParquetReader.ReadDoubleColumnRange");
}

std::vector<float> TParquetReader::ReadSingleColumnRange(const std::string& Name, int64_t rowStart,
                                                         int64_t Count) const {
  return ReadColumnRange<float>(kParquetFloat, Functions().ReadSingleColumnRange, Name, rowStart, Count,
                                "TParquetReader.ReadSingleColumnRange");
}

std::vector<TDateTime> TParquetReader::ReadDateTimeColumnRange(const std::string& Name, int64_t rowStart,
                                                               int64_t Count) const {
  return ReadColumnRange<TDateTime>(kParquetInt64, Functions().ReadDateTimeColumnRange, Name, rowStart, Count,
                                    "TParquetReader.ReadDateTimeColumnRange");
}

std::vector<TParquetColumnInfo> TParquetReader::GetSchema() const {
  const int32_t count = ColumnCount();
  std::vector<TParquetColumnInfo> schema;
  // A negative count would become a huge size in the cast, so it reserves nothing, and the loop
  // then adds no rows.
  schema.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  for (int32_t i = 0; i < count; ++i) schema.push_back({i, columnName(i), ColumnType(i)});
  return schema;
}

namespace {

// 32-bit integers and floats keep their exact value as a double. A 64-bit integer beyond 2^53 may
// be rounded.
template <class T>
std::vector<double> Widened(const std::vector<T>& values) {
  return std::vector<double>(values.begin(), values.end());
}

}  // namespace

// Picks the read method that matches the stored type, so the type test in that method passes.
// Text, timestamp and bool columns are refused and not converted.
std::vector<double> TParquetReader::ReadAsDouble(const std::string& Name) const {
  const int32_t type = TypeOfColumn(Name);
  switch (type) {
    case kParquetInt32: return Widened(ReadInt32Column(Name));
    case kParquetInt64: return Widened(ReadInt64Column(Name));
    case kParquetFloat: return Widened(ReadSingleColumn(Name));
    case kParquetDouble: return ReadDoubleColumn(Name);
    default:
      throw EParquetError(Quoted(Name) + " has type " + ParquetTypeName(type) + "; cannot widen to Double.");
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
