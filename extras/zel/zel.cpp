// The stand-in libzel.so: the 26 entry points over Parquet files of flat
// columns. It writes one row group of REQUIRED columns, PLAIN encoded and
// uncompressed, in data pages of version 1; it reads what other writers
// produce as well: several row groups, OPTIONAL columns, dictionary pages,
// data pages of both versions, the common encodings and codecs. Every entry
// point runs under one process-wide lock, checks its handle and arguments,
// and turns every failure into a message; nothing escapes the C boundary.
// Unloading the library gives back everything it holds.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "extras/zel.h"
#include "extras/zel/meta.h"
#include "extras/zel/pages.h"
#include "extras/zel/zeltest.h"

static_assert(std::endian::native == std::endian::little, "values are copied as little-endian bytes");

namespace zel {
namespace {

// Data pages are cut at about this size; a single value larger than this
// still gets a page of its own as long as its size fits 32 bits.
constexpr int64_t kPageBytes = 1 << 20;
constexpr size_t kMaxNameBytes = 255;
// Days from 30 December 1899 to 1 January 1970, in milliseconds.
constexpr int64_t kEpochOffsetMillis = 2209161600000;
constexpr int64_t kMillisPerDay = 86400000;
// What a reader may allocate for the decoded values of a file.
constexpr int64_t kReaderBudget = int64_t{1} << 30;
__extension__ typedef __int128 TWide;

enum TEntry : int {
  eCreateParquetWriter,
  eDestroyParquetWriter,
  eAddIntColumn,
  eAddDoubleColumn,
  eAddFloatColumn,
  eAddDateTimeColumn,
  eAddStringColumn,
  eSaveFile,
  eOpenParquetReader,
  eDestroyParquetReader,
  eGetRowCount,
  eGetColumnCount,
  eGetColumnName,
  eGetColumnType,
  eHasColumn,
  eReadIntColumn,
  eReadInt64Column,
  eReadDoubleColumn,
  eReadSingleColumn,
  eReadDateTimeColumn,
  eReadBoolColumn,
  eReadDoubleColumnRange,
  eReadSingleColumnRange,
  eReadDateTimeColumnRange,
  eGetStringColumnByteSize,
  eReadStringColumn,
  eEntryCount
};

constexpr const char* kEntryNames[eEntryCount] = {
    "CreateParquetWriter", "DestroyParquetWriter", "AddIntColumn",          "AddDoubleColumn",
    "AddFloatColumn",      "AddDateTimeColumn",    "AddStringColumn",       "SaveFile",
    "OpenParquetReader",   "DestroyParquetReader", "GetRowCount",           "GetColumnCount",
    "GetColumnName",       "GetColumnType",        "HasColumn",             "ReadIntColumn",
    "ReadInt64Column",     "ReadDoubleColumn",     "ReadSingleColumn",      "ReadDateTimeColumn",
    "ReadBoolColumn",      "ReadDoubleColumnRange", "ReadSingleColumnRange", "ReadDateTimeColumnRange",
    "GetStringColumnByteSize", "ReadStringColumn"};

int FindEntry(const char* Name) {
  if (Name == nullptr) return -1;
  for (int i = 0; i < eEntryCount; ++i) {
    if (std::strcmp(kEntryNames[i], Name) == 0) return i;
  }
  return -1;
}

}  // namespace
}  // namespace zel

// The handles. The types are declared opaque in the interface header.
struct ZelWriter {
  struct TColumn {
    std::string Name;
    zel::TSchemaElement Schema;
    int64_t Count = 0;
    // PLAIN bytes of the values; a BOOLEAN column keeps one byte per value
    // and is bit-packed page by page when saved.
    std::string Data;
  };
  std::vector<TColumn> Columns;
};

struct ZelReader {
  struct TColumn {
    std::string Name;
    int32_t Code = ZEL_TYPE_UNKNOWN;
    int64_t UnitsPerDay = 0;  // of an INT64 or TIMESTAMP column
    // Decoded when the file is opened; a column of type code 9 never is.
    zel::TDecodedColumn Values;
  };
  std::vector<uint8_t> Bytes;
  int64_t Rows = 0;
  std::vector<TColumn> Columns;
  std::unordered_map<std::string, size_t> ByName;  // the first column of each name
};

namespace zel {
namespace {

struct TState {
  std::mutex Lock;
  int64_t Calls[eEntryCount] = {};
  std::optional<std::string> FailNext[eEntryCount];
  bool OpenNullHandle = false;
  std::optional<std::string> OpenFailAfterStore;
  int32_t BadOffsets = 0;
  bool NameWithoutNul = false;
  int64_t NullValueAdds = 0;  // column adds handed a null value pointer
  std::unordered_set<ZelWriter*> Writers;
  std::unordered_set<ZelReader*> Readers;
  uint64_t TempCounter = 0;

  // Gives back all the state owns: the handles still alive, which nothing
  // can reach once the library is gone, the registries' tables and the armed
  // messages. What is left is an empty state that works as before.
  void Release() {
    for (ZelWriter* w : Writers) delete w;
    for (ZelReader* r : Readers) delete r;
    std::unordered_set<ZelWriter*>().swap(Writers);
    std::unordered_set<ZelReader*>().swap(Readers);
    for (std::optional<std::string>& message : FailNext) message.reset();
    OpenFailAfterStore.reset();
  }
};

// The state lies in the library's own storage, made on first use and never
// destroyed, so its lock is valid for as long as the library's code is
// mapped: a host thread that calls in while the process exits, after
// ReleaseState, finds an empty state rather than a destroyed one.
alignas(TState) unsigned char gStateStorage[sizeof(TState)];

TState& State() {
  static TState* const s = new (gStateStorage) TState;
  return *s;
}

// A fork takes the lock, so that a child forked while a parent's thread is
// inside an entry point gets the state whole and the lock free.
void LockForFork() { State().Lock.lock(); }
void UnlockAfterFork() { State().Lock.unlock(); }

// The state is made when the library is loaded, before a host thread can
// call in or fork: a child forked while a parent's thread was making it
// would find its first-use guard in progress and wait for ever.
__attribute__((constructor)) void MakeStateAtLoad() {
  (void)State();
  ::pthread_atfork(&LockForFork, &UnlockAfterFork, &UnlockAfterFork);
}

// Runs when the library is unloaded (its last dlclose) and when the process
// ends with it loaded. Under the lock, so no call is halfway through; a
// thread's last message is that thread's and goes when the thread ends (the
// loader keeps the library loaded until then).
__attribute__((destructor)) void ReleaseState() {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  s.Release();
}

const char* Reply(std::string Text) {
  // Static TLS (a few bytes of the surplus glibc keeps for libraries opened
  // later): LeakSanitizer of g++ 12 crashes scanning the dynamic TLS blocks
  // of a library opened at run time under glibc 2.36.
  thread_local std::string tText __attribute__((tls_model("initial-exec")));
  tText = std::move(Text);
  return tText.c_str();
}

// Runs the body of a message-returning entry point under the lock.
template <class F>
const char* Run(TEntry Entry, F&& Body) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  ++s.Calls[Entry];
  if (s.FailNext[Entry]) {
    std::string text = std::move(*s.FailNext[Entry]);
    s.FailNext[Entry].reset();
    return Reply(std::move(text));
  }
  try {
    Body(s);
    return nullptr;
  } catch (const TZelError& e) {
    return Reply(e.Message);
  } catch (const std::bad_alloc&) {
    return Reply("out of memory");
  } catch (...) {
    return Reply("internal error");
  }
}

std::string SystemError(const char* What, int Error) {
  const char* desc = strerrordesc_np(Error);
  return std::string(What) + " (" + (desc != nullptr ? desc : "unknown error") + ")";
}

bool IsValidUtf8(const char* S, size_t N) {
  const auto* p = reinterpret_cast<const unsigned char*>(S);
  size_t i = 0;
  while (i < N) {
    const unsigned c = p[i];
    size_t len = 0;
    unsigned min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, min = 0x10000;
    } else {
      return false;
    }
    if (N - i < len) return false;
    unsigned cp = c & (0x7Fu >> len);
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// ---- writing

ZelWriter& LiveWriter(TState& S, ZelWriter* W) {
  if (W == nullptr) Fail("the writer handle is null");
  if (S.Writers.count(W) == 0) Fail("the writer handle is unknown");
  return *W;
}

TSchemaElement LeafSchema(TPhysicalType Type, TLogical Logical, std::optional<int32_t> Converted) {
  TSchemaElement e;
  e.Type = Type;
  e.Repetition = repRequired;
  e.Converted = Converted;
  e.Logical = Logical;
  return e;
}

// The checks every added column passes; gives the byte count of Count values
// of Width bytes each.
size_t CheckNewColumn(ZelWriter& W, const void* Values, int64_t Count, const char* Name, size_t Width) {
  if (Values == nullptr) ++State().NullValueAdds;  // the caller holds the lock
  if (Name == nullptr) Fail("the column name is null");
  const size_t len = std::strlen(Name);
  if (len == 0) Fail("the column name is empty");
  if (len > kMaxNameBytes) Fail("the column name is longer than 255 bytes");
  if (!IsValidUtf8(Name, len)) Fail("the column name is not valid UTF-8");
  if (Count < 0) Fail("the value count is negative");
  if (Values == nullptr && Count > 0) Fail("the value buffer is null");
  for (const ZelWriter::TColumn& c : W.Columns) {
    if (c.Name == Name) Fail("a column of that name was already added");
  }
  if (!W.Columns.empty() && W.Columns.front().Count != Count) {
    Fail("the value count differs from the columns added before");
  }
  if (static_cast<uint64_t>(Count) > SIZE_MAX / Width) Fail("the column is too large");
  return static_cast<size_t>(Count) * Width;
}

void AppendColumn(ZelWriter& W, const char* Name, TSchemaElement Schema, int64_t Count, std::string Data) {
  Schema.Name = Name;
  W.Columns.push_back({Name, std::move(Schema), Count, std::move(Data)});
}

// A column whose values are stored as they are in memory.
template <class T>
void AddRawColumn(ZelWriter& W, const T* Values, int64_t Count, const char* Name, TSchemaElement Schema) {
  const size_t bytes = CheckNewColumn(W, Values, Count, Name, sizeof(T));
  std::string data(bytes, '\0');
  if (bytes > 0) std::memcpy(data.data(), Values, bytes);
  AppendColumn(W, Name, std::move(Schema), Count, std::move(data));
}

// A date-time to milliseconds since 1970, rounded to the nearest
// millisecond. The whole part counts days from 30 December 1899 and the
// magnitude of the fraction is the time since that day's midnight, also
// before day 0: -1.25 is 29 December 1899 06:00.
int64_t DateTimeToMillis(double Days) {
  if (!std::isfinite(Days)) Fail("a date-time is not a finite number");
  const double whole = std::trunc(Days);
  // Days - whole is exact in a Double.
  const double sinceMidnight = std::fabs(Days - whole) * static_cast<double>(kMillisPerDay);
  const double wholeMs = whole * static_cast<double>(kMillisPerDay);
  // 2^63 is exact as a Double; everything below it converts without overflow.
  if (wholeMs >= 9223372036854775808.0 || wholeMs < -9223372036854775808.0) Fail("a date-time is out of range");
  int64_t ms = 0;
  if (Days >= 0) {
    // One rounding of the whole value, as near as a Double gets.
    const double all = Days * static_cast<double>(kMillisPerDay);
    if (all >= 9223372036854775808.0) Fail("a date-time is out of range");
    ms = std::llround(all);
  } else if (__builtin_add_overflow(static_cast<int64_t>(wholeMs), std::llround(sinceMidnight), &ms)) {
    Fail("a date-time is out of range");
  }
  int64_t result = 0;
  if (__builtin_sub_overflow(ms, kEpochOffsetMillis, &result)) Fail("a date-time is out of range");
  return result;
}

void AddByteArrayColumn(ZelWriter& W, const char* const* Values, int64_t Count, const char* Name,
                        TSchemaElement Schema) {
  CheckNewColumn(W, Values, Count, Name, sizeof(char*));
  std::string data;
  for (int64_t i = 0; i < Count; ++i) {
    if (Values[i] == nullptr) Fail("a string value is null");
    const size_t len = std::strlen(Values[i]);
    if (!IsValidUtf8(Values[i], len)) Fail("a string value is not valid UTF-8");
    // A value and its length prefix must fit a page, whose size is 32 bits.
    if (len > static_cast<size_t>(INT32_MAX) - 4) Fail("a string value is too long for a data page");
    const uint32_t len32 = static_cast<uint32_t>(len);
    data.append(reinterpret_cast<const char*>(&len32), 4);
    data.append(Values[i], len);
  }
  AppendColumn(W, Name, std::move(Schema), Count, std::move(data));
}

// One data page of version 1: its header, then its values.
void AppendPage(std::string& Out, int64_t Count, const char* Data, int64_t Size) {
  if (Count > INT32_MAX || Size > INT32_MAX) Fail("a data page would exceed 32-bit sizes");
  TPageHeader h;
  h.Type = pageData;
  h.UncompressedSize = static_cast<int32_t>(Size);
  h.CompressedSize = static_cast<int32_t>(Size);
  h.HasDataHeader = true;
  h.NumValues = static_cast<int32_t>(Count);
  Out += EncodePageHeader(h);
  Out.append(Data, static_cast<size_t>(Size));
}

// Cuts a column into data pages; a column of 0 rows gets one empty page.
void AppendPages(std::string& Out, const ZelWriter::TColumn& C) {
  const std::string& d = C.Data;
  if (C.Count == 0) {
    AppendPage(Out, 0, d.data(), 0);
    return;
  }
  switch (*C.Schema.Type) {
    case ptBoolean: {
      const int64_t perPage = kPageBytes * 8;
      for (int64_t first = 0; first < C.Count; first += perPage) {
        const int64_t n = std::min(perPage, C.Count - first);
        // Least significant bit first; the last byte is padded with zeros.
        std::string bits(static_cast<size_t>((n + 7) / 8), '\0');
        for (int64_t i = 0; i < n; ++i) {
          if (d[static_cast<size_t>(first + i)] != 0) bits[static_cast<size_t>(i / 8)] |= static_cast<char>(1 << (i % 8));
        }
        AppendPage(Out, n, bits.data(), static_cast<int64_t>(bits.size()));
      }
      return;
    }
    case ptByteArray: {
      size_t pos = 0;
      while (pos < d.size()) {
        size_t end = pos;
        int64_t n = 0;
        while (end < d.size()) {
          uint32_t len = 0;
          std::memcpy(&len, d.data() + end, 4);
          const size_t next = end + 4 + len;
          if (n > 0 && static_cast<int64_t>(next - pos) > kPageBytes) break;
          end = next;
          ++n;
        }
        AppendPage(Out, n, d.data() + pos, static_cast<int64_t>(end - pos));
        pos = end;
      }
      return;
    }
    default: {
      const int64_t width = static_cast<int64_t>(d.size()) / C.Count;
      const int64_t perPage = kPageBytes / width;
      for (int64_t first = 0; first < C.Count; first += perPage) {
        const int64_t n = std::min(perPage, C.Count - first);
        AppendPage(Out, n, d.data() + first * width, n * width);
      }
    }
  }
}

// The whole file: magic, one chunk per column, footer, its length, magic.
std::string BuildFile(const std::vector<ZelWriter::TColumn>& Columns) {
  std::string out = "PAR1";
  TFileMeta meta;
  meta.CreatedBy = "zel stand-in";
  meta.NumRows = Columns.front().Count;
  TSchemaElement root;
  root.Name = "schema";
  root.NumChildren = static_cast<int32_t>(Columns.size());
  meta.Schema.push_back(root);
  TRowGroup group;
  group.NumRows = meta.NumRows;
  for (const ZelWriter::TColumn& c : Columns) {
    meta.Schema.push_back(c.Schema);
    const int64_t start = static_cast<int64_t>(out.size());
    AppendPages(out, c);
    const int64_t size = static_cast<int64_t>(out.size()) - start;
    TColumnMeta m;
    m.Type = *c.Schema.Type;
    m.Encodings = {encPlain, encRle};
    m.Path = {c.Name};
    m.Codec = codecUncompressed;
    m.NumValues = c.Count;
    m.TotalUncompressed = size;
    m.TotalCompressed = size;
    m.DataPageOffset = start;
    TColumnChunk chunk;
    chunk.FileOffset = start;
    chunk.Meta = std::move(m);
    group.Columns.push_back(std::move(chunk));
    group.TotalByteSize += size;
  }
  group.TotalCompressed = group.TotalByteSize;
  meta.RowGroups.push_back(std::move(group));
  const std::string footer = EncodeFileMeta(meta);
  if (footer.size() > static_cast<size_t>(INT32_MAX)) Fail("the file metadata would exceed 32-bit sizes");
  const uint32_t len = static_cast<uint32_t>(footer.size());
  out += footer;
  out.append(reinterpret_cast<const char*>(&len), 4);
  out += "PAR1";
  return out;
}

bool WriteAll(int Fd, const std::string& Bytes) {
  size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::write(Fd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes under a new name in the target's directory and renames it over the
// target, so a failed save leaves no partial file under the target's name.
void WriteReplacing(TState& S, const std::string& Target, const std::string& Bytes) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = Target + ".zel-" + std::to_string(::getpid()) + "-" + std::to_string(++S.TempCounter) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) Fail(SystemError("the file cannot be created", errno));
  }
  const auto failed = [&](const char* What) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    Fail(SystemError(What, error));
  };
  if (!WriteAll(fd, Bytes)) failed("the file cannot be written");
  if (::fsync(fd) != 0) failed("the file cannot be written");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) failed("the file cannot be written");
  if (::rename(temp.c_str(), Target.c_str()) != 0) failed("the file cannot be put in place");
}

// ---- reading

ZelReader& LiveReader(TState& S, ZelReader* R) {
  if (R == nullptr) Fail("the reader handle is null");
  if (S.Readers.count(R) == 0) Fail("the reader handle is unknown");
  return *R;
}

const char* TypeName(int32_t Code) {
  switch (Code) {
    case ZEL_TYPE_INT32: return "INT32";
    case ZEL_TYPE_INT64: return "INT64";
    case ZEL_TYPE_FLOAT: return "FLOAT";
    case ZEL_TYPE_DOUBLE: return "DOUBLE";
    case ZEL_TYPE_STRING: return "STRING";
    case ZEL_TYPE_TIMESTAMP: return "TIMESTAMP";
    case ZEL_TYPE_BOOL: return "BOOL";
    default: return "UNKNOWN";
  }
}

// The annotation of a leaf: the logical type where there is one, else the
// converted type.
TLogical Annotation(const TSchemaElement& E) {
  if (E.Logical != TLogical::None || !E.Converted) return E.Logical;
  switch (*E.Converted) {
    case convUtf8: return TLogical::String;
    case convTimestampMillis: return TLogical::TimestampMillis;
    case convTimestampMicros: return TLogical::TimestampMicros;
    case convInt8: return TLogical::Int8;
    case convInt16: return TLogical::Int16;
    case convInt32: return TLogical::Int32;
    case convInt64: return TLogical::Int64;
    case convUint8: return TLogical::UInt8;
    case convUint16: return TLogical::UInt16;
    case convUint32: return TLogical::UInt32;
    case convUint64: return TLogical::UInt64;
    default: return TLogical::Other;
  }
}

// The type code of a leaf from its physical type and its annotation. Integers
// of every width read as INT32 or INT64 where each value fits; unsigned
// 32-bit and 64-bit ones do not.
int32_t TypeCode(const TSchemaElement& E, int64_t& UnitsPerDay) {
  const TLogical logical = Annotation(E);
  const bool plain = logical == TLogical::None;
  switch (*E.Type) {
    case ptBoolean: return plain ? ZEL_TYPE_BOOL : ZEL_TYPE_UNKNOWN;
    case ptInt32:
      switch (logical) {
        case TLogical::None:
        case TLogical::Int8:
        case TLogical::Int16:
        case TLogical::Int32:
        case TLogical::UInt8:
        case TLogical::UInt16: return ZEL_TYPE_INT32;
        default: return ZEL_TYPE_UNKNOWN;
      }
    case ptFloat: return plain ? ZEL_TYPE_FLOAT : ZEL_TYPE_UNKNOWN;
    case ptDouble: return plain ? ZEL_TYPE_DOUBLE : ZEL_TYPE_UNKNOWN;
    case ptByteArray: return logical == TLogical::String ? ZEL_TYPE_STRING : ZEL_TYPE_UNKNOWN;
    case ptInt64:
      switch (logical) {
        case TLogical::None:
        case TLogical::Int64: UnitsPerDay = kMillisPerDay; return ZEL_TYPE_INT64;
        case TLogical::TimestampMillis: UnitsPerDay = kMillisPerDay; return ZEL_TYPE_TIMESTAMP;
        case TLogical::TimestampMicros: UnitsPerDay = kMillisPerDay * 1000; return ZEL_TYPE_TIMESTAMP;
        case TLogical::TimestampNanos: UnitsPerDay = kMillisPerDay * 1000000; return ZEL_TYPE_TIMESTAMP;
        default: return ZEL_TYPE_UNKNOWN;
      }
    default: return ZEL_TYPE_UNKNOWN;
  }
}

// Parses and checks the footer and the schema, and decodes every column this
// library can read, so that later calls never meet a malformed file.
void ParseFile(ZelReader& R) {
  const std::vector<uint8_t>& b = R.Bytes;
  const size_t size = b.size();
  if (size < 12) Fail("the file is too short for a Parquet file");
  if (std::memcmp(b.data(), "PAR1", 4) != 0 || std::memcmp(b.data() + size - 4, "PAR1", 4) != 0) {
    Fail("the file lacks the Parquet magic");
  }
  uint32_t footerLen = 0;
  std::memcpy(&footerLen, b.data() + size - 8, 4);
  if (footerLen > size - 12) Fail("the footer length is beyond the file");
  const size_t footerStart = size - 8 - footerLen;
  const TFileMeta meta = DecodeFileMeta(b.data() + footerStart, footerLen);
  if (meta.Encrypted) Fail("encrypted files are not supported");

  if (meta.Schema.empty()) Fail("the schema is empty");
  const TSchemaElement& root = meta.Schema.front();
  const size_t leaves = meta.Schema.size() - 1;
  for (size_t i = 1; i <= leaves; ++i) {
    const TSchemaElement& e = meta.Schema[i];
    if (!e.Type || (e.NumChildren && *e.NumChildren != 0)) Fail("nested columns are not supported");
    if (!e.Repetition) Fail("a column lacks its repetition type");
    if (*e.Repetition != repRequired && *e.Repetition != repOptional) Fail("repeated columns are not supported");
  }
  if (!root.NumChildren || static_cast<size_t>(*root.NumChildren) != leaves || root.Type) {
    Fail("the schema is not a flat list of columns");
  }
  if (leaves > INT32_MAX) Fail("the file has too many columns");
  if (meta.NumRows < 0) Fail("the row count is negative");
  R.Rows = meta.NumRows;
  int64_t groupRows = 0;
  for (const TRowGroup& g : meta.RowGroups) {
    if (g.NumRows < 0 || g.NumRows > meta.NumRows - groupRows) Fail("the row groups hold more rows than the file");
    groupRows += g.NumRows;
    if (g.Columns.size() != leaves) Fail("the row group's columns differ from the schema");
  }
  if (groupRows != meta.NumRows) Fail("the row groups hold fewer rows than the file");

  int64_t budget = kReaderBudget;
  for (size_t i = 0; i < leaves; ++i) {
    const TSchemaElement& e = meta.Schema[i + 1];
    ZelReader::TColumn& c = R.Columns.emplace_back();
    c.Name = e.Name;
    c.Code = TypeCode(e, c.UnitsPerDay);
    TDecodedColumn& v = c.Values;
    v.Physical = *e.Type;
    v.Optional = *e.Repetition == repOptional;
    if (c.Code == ZEL_TYPE_UNKNOWN) continue;
    const size_t width = DecodedWidth(v.Physical);
    Charge(budget, static_cast<uint64_t>(R.Rows) * (width + (v.Optional ? 1 : 0)));
    const auto rows = static_cast<size_t>(R.Rows);
    if (v.Physical == ptByteArray) {
      v.Strings.reserve(rows);
    } else {
      v.Fixed.reserve(rows * width);
    }
    if (v.Optional) v.Nulls.reserve(rows);
  }
  for (const TRowGroup& g : meta.RowGroups) {
    for (size_t i = 0; i < leaves; ++i) {
      const TSchemaElement& e = meta.Schema[i + 1];
      const TColumnChunk& chunk = g.Columns[i];
      if (chunk.HasFilePath) Fail("column chunks in other files are not supported");
      if (chunk.Encrypted) Fail("encrypted columns are not supported");
      if (!chunk.Meta) Fail("a column chunk lacks its metadata");
      const TColumnMeta& m = *chunk.Meta;
      if (m.Type != *e.Type) Fail("a column chunk's type differs from the schema");
      if (m.Path.size() != 1 || m.Path.front() != e.Name) Fail("a column chunk's path differs from the schema");
      if (m.NumValues != g.NumRows) Fail("a column chunk's value count differs from the row count");
      // The dictionary page, where there is one, comes first.
      int64_t start = m.DataPageOffset;
      if (m.DictionaryPageOffset && *m.DictionaryPageOffset > 0) start = std::min(start, *m.DictionaryPageOffset);
      const auto dataEnd = static_cast<int64_t>(footerStart);
      if (start < 4 || m.TotalCompressed < 0 || start > dataEnd || m.TotalCompressed > dataEnd - start) {
        Fail("a column chunk lies outside the file's data");
      }
      ZelReader::TColumn& c = R.Columns[i];
      if (c.Code == ZEL_TYPE_UNKNOWN) continue;
      DecodeChunk(b.data(), start, start + m.TotalCompressed, m.Codec, g.NumRows, e.Name, c.Values, budget);
    }
  }
  for (size_t i = 0; i < leaves; ++i) R.ByName.emplace(R.Columns[i].Name, i);
}

void ReadWholeFile(const char* Name, std::vector<uint8_t>& Bytes) {
  const int fd = ::open(Name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(SystemError("the file cannot be opened", errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Fail("the file is not a regular file");
  }
  Bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::read(fd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      Fail(SystemError("the file cannot be read", error));
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

const ZelReader::TColumn& FindColumn(const ZelReader& R, const char* Name) {
  if (Name == nullptr) Fail("the column name is null");
  const auto it = R.ByName.find(Name);
  if (it == R.ByName.end()) Fail("the file has no column of that name");
  return R.Columns[it->second];
}

// The column for a read of one of the accepted type codes.
const ZelReader::TColumn& ColumnFor(const ZelReader& R, const char* Name, std::initializer_list<int32_t> Codes) {
  const ZelReader::TColumn& c = FindColumn(R, Name);
  std::string wanted;
  for (const int32_t code : Codes) {
    if (c.Code == code) return c;
    wanted += (wanted.empty() ? "" : " or ") + std::string(TypeName(code));
  }
  Fail(std::string("the column is ") + TypeName(c.Code) + ", this read needs " + wanted);
}

void CheckBuffer(const void* Buffer, int64_t Count) {
  if (Buffer == nullptr && Count > 0) Fail("the buffer is null");
}

void CheckWholeRead(const ZelReader& R, const void* Buffer, int64_t RowCount) {
  if (RowCount != R.Rows) Fail("the row count differs from the file's");
  CheckBuffer(Buffer, RowCount);
}

void CheckRange(const ZelReader& R, int64_t First, int64_t Count, const void* Buffer, int64_t Length) {
  if (First < 0 || Count < 0 || First > R.Rows || Count > R.Rows - First) Fail("the range lies outside the rows");
  if (Length != Count) Fail("the buffer length differs from the count");
  CheckBuffer(Buffer, Count);
}

// A read returns values only: the first null among the rows is refused.
void RequireValues(const ZelReader::TColumn& C, int64_t First, int64_t Count) {
  const std::vector<uint8_t>& nulls = C.Values.Nulls;
  if (nulls.empty() || Count == 0) return;
  const auto begin = nulls.begin() + First;
  const auto found = std::find(begin, begin + Count, uint8_t{1});
  if (found != begin + Count) Fail("the value of row " + std::to_string(found - nulls.begin()) + " is null");
}

// Values stored as they are in memory (INT32, INT64, FLOAT, DOUBLE).
template <class T>
void ReadRaw(const ZelReader&, const ZelReader::TColumn& C, int64_t First, int64_t Count, T* Out) {
  RequireValues(C, First, Count);
  if (Count > 0) {
    std::memcpy(Out, C.Values.Fixed.data() + First * static_cast<int64_t>(sizeof(T)),
                static_cast<size_t>(Count) * sizeof(T));
  }
}

// Units since 1970 to a date-time: whole days since 30 December 1899, and the
// time since that day's midnight as the magnitude of the fraction, also
// before day 0 (29 December 1899 06:00 is -1.25).
double UnitsToDateTime(int64_t Value, int64_t UnitsPerDay) {
  const TWide sinceDayZero = Value + static_cast<TWide>(kEpochOffsetMillis) * (UnitsPerDay / kMillisPerDay);
  TWide days = sinceDayZero / UnitsPerDay;
  TWide rest = sinceDayZero % UnitsPerDay;
  if (rest < 0) {
    --days;
    rest += UnitsPerDay;
  }
  // From day 0 on, the exact sum and one division.
  if (days >= 0) return static_cast<double>(sinceDayZero) / static_cast<double>(UnitsPerDay);
  return static_cast<double>(days) - static_cast<double>(rest) / static_cast<double>(UnitsPerDay);
}

void ReadDateTimes(const ZelReader&, const ZelReader::TColumn& C, int64_t First, int64_t Count, double* Out) {
  RequireValues(C, First, Count);
  const char* src = C.Values.Fixed.data() + First * 8;
  for (int64_t i = 0; i < Count; ++i) {
    int64_t v = 0;
    std::memcpy(&v, src + i * 8, 8);
    Out[i] = UnitsToDateTime(v, C.UnitsPerDay);
  }
}

void ReadBools(const ZelReader&, const ZelReader::TColumn& C, int64_t First, int64_t Count, uint8_t* Out) {
  RequireValues(C, First, Count);
  if (Count > 0) std::memcpy(Out, C.Values.Fixed.data() + First, static_cast<size_t>(Count));
}

// A typed read: the whole column (Count is the caller's row count) or a range
// of it, checked, then decoded into the caller's buffer.
template <class T>
const char* ReadColumn(TEntry Entry, ZelReader* Reader, const char* Name, std::initializer_list<int32_t> Codes,
                       bool Whole, int64_t First, int64_t Count, T* Buffer, int64_t Length,
                       void (*Decode)(const ZelReader&, const ZelReader::TColumn&, int64_t, int64_t, T*)) {
  return Run(Entry, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    const ZelReader::TColumn& c = ColumnFor(r, Name, Codes);
    if (Whole) {
      CheckWholeRead(r, Buffer, Count);
    } else {
      CheckRange(r, First, Count, Buffer, Length);
    }
    Decode(r, c, First, Count, Buffer);
  });
}

// The bytes of all values of a STRING column; a null takes none.
int64_t StringByteSize(const ZelReader::TColumn& C) {
  int64_t total = 0;
  for (const TSpan& v : C.Values.Strings) total += v.Size;
  return total;
}

}  // namespace
}  // namespace zel

using namespace zel;

#define ZEL_EXPORT extern "C" __attribute__((visibility("default")))

// ---- the entry points

ZEL_EXPORT ZelWriter* CreateParquetWriter(void) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  ++s.Calls[eCreateParquetWriter];
  if (s.FailNext[eCreateParquetWriter]) {
    s.FailNext[eCreateParquetWriter].reset();
    return nullptr;
  }
  try {
    auto w = std::make_unique<ZelWriter>();
    s.Writers.insert(w.get());
    return w.release();
  } catch (...) {
    return nullptr;
  }
}

ZEL_EXPORT void DestroyParquetWriter(ZelWriter* Writer) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  ++s.Calls[eDestroyParquetWriter];
  if (s.Writers.erase(Writer) != 0) delete Writer;
}

ZEL_EXPORT const char* AddIntColumn(ZelWriter* Writer, const int32_t* Values, int64_t Count, const char* Name) {
  return Run(eAddIntColumn, [&](TState& s) {
    AddRawColumn(LiveWriter(s, Writer), Values, Count, Name, LeafSchema(ptInt32, TLogical::None, std::nullopt));
  });
}

ZEL_EXPORT const char* AddDoubleColumn(ZelWriter* Writer, const double* Values, int64_t Count, const char* Name) {
  return Run(eAddDoubleColumn, [&](TState& s) {
    AddRawColumn(LiveWriter(s, Writer), Values, Count, Name, LeafSchema(ptDouble, TLogical::None, std::nullopt));
  });
}

ZEL_EXPORT const char* AddFloatColumn(ZelWriter* Writer, const float* Values, int64_t Count, const char* Name) {
  return Run(eAddFloatColumn, [&](TState& s) {
    AddRawColumn(LiveWriter(s, Writer), Values, Count, Name, LeafSchema(ptFloat, TLogical::None, std::nullopt));
  });
}

ZEL_EXPORT const char* AddDateTimeColumn(ZelWriter* Writer, const double* Values, int64_t Count,
                                         const char* Name) {
  return Run(eAddDateTimeColumn, [&](TState& s) {
    ZelWriter& w = LiveWriter(s, Writer);
    CheckNewColumn(w, Values, Count, Name, sizeof(int64_t));
    std::vector<int64_t> ms(static_cast<size_t>(Count));
    for (int64_t i = 0; i < Count; ++i) ms[static_cast<size_t>(i)] = DateTimeToMillis(Values[i]);
    AddRawColumn(w, ms.data(), Count, Name,
                 LeafSchema(ptInt64, TLogical::TimestampMillis, convTimestampMillis));
  });
}

ZEL_EXPORT const char* AddStringColumn(ZelWriter* Writer, const char* const* Values, int64_t Count,
                                       const char* Name) {
  return Run(eAddStringColumn, [&](TState& s) {
    AddByteArrayColumn(LiveWriter(s, Writer), Values, Count, Name,
                       LeafSchema(ptByteArray, TLogical::String, convUtf8));
  });
}

ZEL_EXPORT const char* SaveFile(ZelWriter* Writer, const char* FileName) {
  return Run(eSaveFile, [&](TState& s) {
    ZelWriter& w = LiveWriter(s, Writer);
    if (FileName == nullptr) Fail("the file name is null");
    if (*FileName == '\0') Fail("the file name is empty");
    if (w.Columns.empty()) Fail("no columns were added since the last save");
    WriteReplacing(s, FileName, BuildFile(w.Columns));
    // Only a saved set of columns is forgotten; a failed save keeps them.
    w.Columns.clear();
  });
}

ZEL_EXPORT const char* OpenParquetReader(const char* FileName, ZelReader** Reader) {
  return Run(eOpenParquetReader, [&](TState& s) {
    if (FileName == nullptr) Fail("the file name is null");
    if (Reader == nullptr) Fail("the handle pointer is null");
    if (s.OpenNullHandle) {
      s.OpenNullHandle = false;
      *Reader = nullptr;
      return;
    }
    auto r = std::make_unique<ZelReader>();
    ReadWholeFile(FileName, r->Bytes);
    ParseFile(*r);
    s.Readers.insert(r.get());
    *Reader = r.release();
    if (s.OpenFailAfterStore) {
      std::string text = std::move(*s.OpenFailAfterStore);
      s.OpenFailAfterStore.reset();
      Fail(std::move(text));
    }
  });
}

ZEL_EXPORT void DestroyParquetReader(ZelReader* Reader) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  ++s.Calls[eDestroyParquetReader];
  if (s.Readers.erase(Reader) != 0) delete Reader;
}

ZEL_EXPORT const char* GetRowCount(ZelReader* Reader, int64_t* RowCount) {
  return Run(eGetRowCount, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    if (RowCount == nullptr) Fail("the result pointer is null");
    *RowCount = r.Rows;
  });
}

ZEL_EXPORT const char* GetColumnCount(ZelReader* Reader, int32_t* ColumnCount) {
  return Run(eGetColumnCount, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    if (ColumnCount == nullptr) Fail("the result pointer is null");
    *ColumnCount = static_cast<int32_t>(r.Columns.size());
  });
}

namespace {

const ZelReader::TColumn& ColumnAt(const ZelReader& R, int32_t Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= R.Columns.size()) Fail("the column index is out of range");
  return R.Columns[static_cast<size_t>(Index)];
}

}  // namespace

ZEL_EXPORT const char* GetColumnName(ZelReader* Reader, int32_t Index, char* Buffer, int32_t BufferSize) {
  return Run(eGetColumnName, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    const std::string& name = ColumnAt(r, Index).Name;
    if (Buffer == nullptr) Fail("the buffer is null");
    if (BufferSize <= 0) Fail("the buffer size is not positive");
    const size_t size = static_cast<size_t>(BufferSize);
    if (s.NameWithoutNul) {
      s.NameWithoutNul = false;
      for (size_t i = 0; i < size; ++i) Buffer[i] = name.empty() ? 'x' : name[i % name.size()];
      return;
    }
    // Never shortened: the caller finds columns by the names it reads back.
    if (name.size() >= size) Fail("the column name does not fit the buffer");
    if (name.find('\0') != std::string::npos) Fail("the column name holds a NUL byte");
    std::memcpy(Buffer, name.c_str(), name.size() + 1);
  });
}

ZEL_EXPORT const char* GetColumnType(ZelReader* Reader, int32_t Index, int32_t* TypeCode) {
  return Run(eGetColumnType, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    const ZelReader::TColumn& c = ColumnAt(r, Index);
    if (TypeCode == nullptr) Fail("the result pointer is null");
    *TypeCode = c.Code;
  });
}

ZEL_EXPORT const char* HasColumn(ZelReader* Reader, const char* Name, int32_t* Found) {
  return Run(eHasColumn, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    if (Name == nullptr) Fail("the column name is null");
    if (Found == nullptr) Fail("the result pointer is null");
    *Found = r.ByName.count(Name) != 0 ? 1 : 0;
  });
}

ZEL_EXPORT const char* ReadIntColumn(ZelReader* Reader, const char* Name, int32_t* Buffer, int64_t RowCount) {
  return ReadColumn(eReadIntColumn, Reader, Name, {ZEL_TYPE_INT32}, true, 0, RowCount, Buffer, RowCount,
                    ReadRaw<int32_t>);
}

ZEL_EXPORT const char* ReadInt64Column(ZelReader* Reader, const char* Name, int64_t* Buffer, int64_t RowCount) {
  return ReadColumn(eReadInt64Column, Reader, Name, {ZEL_TYPE_INT64}, true, 0, RowCount, Buffer, RowCount,
                    ReadRaw<int64_t>);
}

ZEL_EXPORT const char* ReadDoubleColumn(ZelReader* Reader, const char* Name, double* Buffer, int64_t RowCount) {
  return ReadColumn(eReadDoubleColumn, Reader, Name, {ZEL_TYPE_DOUBLE}, true, 0, RowCount, Buffer, RowCount,
                    ReadRaw<double>);
}

ZEL_EXPORT const char* ReadSingleColumn(ZelReader* Reader, const char* Name, float* Buffer, int64_t RowCount) {
  return ReadColumn(eReadSingleColumn, Reader, Name, {ZEL_TYPE_FLOAT}, true, 0, RowCount, Buffer, RowCount,
                    ReadRaw<float>);
}

ZEL_EXPORT const char* ReadDateTimeColumn(ZelReader* Reader, const char* Name, double* Buffer, int64_t RowCount) {
  return ReadColumn(eReadDateTimeColumn, Reader, Name, {ZEL_TYPE_INT64, ZEL_TYPE_TIMESTAMP}, true, 0, RowCount,
                    Buffer, RowCount, ReadDateTimes);
}

ZEL_EXPORT const char* ReadBoolColumn(ZelReader* Reader, const char* Name, uint8_t* Buffer, int64_t RowCount) {
  return ReadColumn(eReadBoolColumn, Reader, Name, {ZEL_TYPE_BOOL}, true, 0, RowCount, Buffer, RowCount,
                    ReadBools);
}

ZEL_EXPORT const char* ReadDoubleColumnRange(ZelReader* Reader, const char* Name, int64_t FirstRow, int64_t Count,
                                             double* Buffer, int64_t BufferLength) {
  return ReadColumn(eReadDoubleColumnRange, Reader, Name, {ZEL_TYPE_DOUBLE}, false, FirstRow, Count, Buffer,
                    BufferLength, ReadRaw<double>);
}

ZEL_EXPORT const char* ReadSingleColumnRange(ZelReader* Reader, const char* Name, int64_t FirstRow, int64_t Count,
                                             float* Buffer, int64_t BufferLength) {
  return ReadColumn(eReadSingleColumnRange, Reader, Name, {ZEL_TYPE_FLOAT}, false, FirstRow, Count, Buffer,
                    BufferLength, ReadRaw<float>);
}

ZEL_EXPORT const char* ReadDateTimeColumnRange(ZelReader* Reader, const char* Name, int64_t FirstRow,
                                               int64_t Count, double* Buffer, int64_t BufferLength) {
  return ReadColumn(eReadDateTimeColumnRange, Reader, Name, {ZEL_TYPE_INT64, ZEL_TYPE_TIMESTAMP}, false, FirstRow,
                    Count, Buffer, BufferLength, ReadDateTimes);
}

ZEL_EXPORT const char* GetStringColumnByteSize(ZelReader* Reader, const char* Name, int64_t* ByteCount) {
  return Run(eGetStringColumnByteSize, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    const ZelReader::TColumn& c = ColumnFor(r, Name, {ZEL_TYPE_STRING});
    if (ByteCount == nullptr) Fail("the result pointer is null");
    *ByteCount = StringByteSize(c);
  });
}

ZEL_EXPORT const char* ReadStringColumn(ZelReader* Reader, const char* Name, char* Bytes, int64_t ByteCount,
                                        int64_t* Offsets, int64_t OffsetCount) {
  return Run(eReadStringColumn, [&](TState& s) {
    const ZelReader& r = LiveReader(s, Reader);
    const ZelReader::TColumn& c = ColumnFor(r, Name, {ZEL_TYPE_STRING});
    if (ByteCount != StringByteSize(c)) Fail("the byte count differs from the column's");
    if (OffsetCount != r.Rows + 1) Fail("the offset count differs from the row count plus one");
    CheckBuffer(Bytes, ByteCount);
    if (Offsets == nullptr) Fail("the offset buffer is null");
    RequireValues(c, 0, r.Rows);
    int64_t at = 0;
    int64_t row = 0;
    for (const TSpan& v : c.Values.Strings) {
      Offsets[row++] = at;
      if (v.Size > 0) std::memcpy(Bytes + at, v.Data, static_cast<size_t>(v.Size));
      at += v.Size;
    }
    Offsets[row] = at;
    if (s.BadOffsets == ZEL_TEST_OFFSETS_DECREASING && OffsetCount >= 2) {
      Offsets[0] = Offsets[1] + 1;
    } else if (s.BadOffsets == ZEL_TEST_OFFSETS_BEYOND_BUFFER) {
      Offsets[OffsetCount - 1] = ByteCount + 1;
    }
    s.BadOffsets = 0;
  });
}

// ---- test hooks

ZEL_EXPORT void ZelTestReset(void) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  for (int i = 0; i < eEntryCount; ++i) {
    s.Calls[i] = 0;
    s.FailNext[i].reset();
  }
  s.OpenNullHandle = false;
  s.OpenFailAfterStore.reset();
  s.BadOffsets = 0;
  s.NameWithoutNul = false;
  s.NullValueAdds = 0;
}

ZEL_EXPORT int32_t ZelTestFailNext(const char* EntryPoint, const char* Message) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  const int e = FindEntry(EntryPoint);
  if (e < 0 || e == eDestroyParquetWriter || e == eDestroyParquetReader || Message == nullptr) return -1;
  s.FailNext[e] = Message;
  return 0;
}

ZEL_EXPORT void ZelTestOpenNullHandle(void) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  s.OpenNullHandle = true;
}

ZEL_EXPORT void ZelTestOpenFailAfterStore(const char* Message) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  s.OpenFailAfterStore = Message != nullptr ? Message : "";
}

ZEL_EXPORT void ZelTestBadStringOffsets(int32_t Mode) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  s.BadOffsets = Mode;
}

ZEL_EXPORT void ZelTestColumnNameWithoutNul(void) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  s.NameWithoutNul = true;
}

ZEL_EXPORT int64_t ZelTestCallCount(const char* EntryPoint) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  const int e = FindEntry(EntryPoint);
  return e < 0 ? -1 : s.Calls[e];
}

ZEL_EXPORT int64_t ZelTestNullValueAdds(void) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  return s.NullValueAdds;
}

ZEL_EXPORT int64_t ZelTestLiveWriters(void) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  return static_cast<int64_t>(s.Writers.size());
}

ZEL_EXPORT int64_t ZelTestLiveReaders(void) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  return static_cast<int64_t>(s.Readers.size());
}

namespace {

// The hooks' columns run like entry points but are not counted as one.
template <class F>
const char* RunHook(F&& Body) {
  TState& s = State();
  std::lock_guard<std::mutex> lock(s.Lock);
  try {
    Body(s);
    return nullptr;
  } catch (const TZelError& e) {
    return Reply(e.Message);
  } catch (...) {
    return Reply("internal error");
  }
}

}  // namespace

ZEL_EXPORT const char* ZelTestAddBoolColumn(ZelWriter* Writer, const uint8_t* Values, int64_t Count,
                                            const char* Name) {
  return RunHook([&](TState& s) {
    ZelWriter& w = LiveWriter(s, Writer);
    CheckNewColumn(w, Values, Count, Name, 1);
    std::vector<uint8_t> bits(static_cast<size_t>(Count));
    for (int64_t i = 0; i < Count; ++i) bits[static_cast<size_t>(i)] = Values[i] != 0 ? 1 : 0;
    AddRawColumn(w, bits.data(), Count, Name, LeafSchema(ptBoolean, TLogical::None, std::nullopt));
  });
}

ZEL_EXPORT const char* ZelTestAddInt64Column(ZelWriter* Writer, const int64_t* Values, int64_t Count,
                                             const char* Name) {
  return RunHook([&](TState& s) {
    AddRawColumn(LiveWriter(s, Writer), Values, Count, Name, LeafSchema(ptInt64, TLogical::None, std::nullopt));
  });
}

ZEL_EXPORT const char* ZelTestAddTimestampColumn(ZelWriter* Writer, const int64_t* Values, int64_t Count,
                                                 const char* Name, int32_t Unit) {
  return RunHook([&](TState& s) {
    ZelWriter& w = LiveWriter(s, Writer);
    if (Unit < ZEL_TEST_MILLIS || Unit > ZEL_TEST_NANOS) Fail("the time unit is unknown");
    const TLogical logical = Unit == ZEL_TEST_MILLIS   ? TLogical::TimestampMillis
                             : Unit == ZEL_TEST_MICROS ? TLogical::TimestampMicros
                                                       : TLogical::TimestampNanos;
    // Nanoseconds have no converted type.
    const std::optional<int32_t> converted = Unit == ZEL_TEST_MILLIS   ? std::optional<int32_t>(convTimestampMillis)
                                             : Unit == ZEL_TEST_MICROS ? std::optional<int32_t>(convTimestampMicros)
                                                                       : std::nullopt;
    AddRawColumn(w, Values, Count, Name, LeafSchema(ptInt64, logical, converted));
  });
}

ZEL_EXPORT const char* ZelTestAddBinaryColumn(ZelWriter* Writer, const char* const* Values, int64_t Count,
                                              const char* Name) {
  return RunHook([&](TState& s) {
    AddByteArrayColumn(LiveWriter(s, Writer), Values, Count, Name,
                       LeafSchema(ptByteArray, TLogical::None, std::nullopt));
  });
}

// The definitions above are the interface's types, exactly.
#define ZEL_CHECK(name, type) static_assert(std::is_same_v<decltype(&name), type>, #name)
ZEL_CHECK(CreateParquetWriter, ZelCreateParquetWriterFn);
ZEL_CHECK(DestroyParquetWriter, ZelDestroyParquetWriterFn);
ZEL_CHECK(AddIntColumn, ZelAddIntColumnFn);
ZEL_CHECK(AddDoubleColumn, ZelAddDoubleColumnFn);
ZEL_CHECK(AddFloatColumn, ZelAddFloatColumnFn);
ZEL_CHECK(AddDateTimeColumn, ZelAddDateTimeColumnFn);
ZEL_CHECK(AddStringColumn, ZelAddStringColumnFn);
ZEL_CHECK(SaveFile, ZelSaveFileFn);
ZEL_CHECK(OpenParquetReader, ZelOpenParquetReaderFn);
ZEL_CHECK(DestroyParquetReader, ZelDestroyParquetReaderFn);
ZEL_CHECK(GetRowCount, ZelGetRowCountFn);
ZEL_CHECK(GetColumnCount, ZelGetColumnCountFn);
ZEL_CHECK(GetColumnName, ZelGetColumnNameFn);
ZEL_CHECK(GetColumnType, ZelGetColumnTypeFn);
ZEL_CHECK(HasColumn, ZelHasColumnFn);
ZEL_CHECK(ReadIntColumn, ZelReadIntColumnFn);
ZEL_CHECK(ReadInt64Column, ZelReadInt64ColumnFn);
ZEL_CHECK(ReadDoubleColumn, ZelReadDoubleColumnFn);
ZEL_CHECK(ReadSingleColumn, ZelReadSingleColumnFn);
ZEL_CHECK(ReadDateTimeColumn, ZelReadDateTimeColumnFn);
ZEL_CHECK(ReadBoolColumn, ZelReadBoolColumnFn);
ZEL_CHECK(ReadDoubleColumnRange, ZelReadDoubleColumnRangeFn);
ZEL_CHECK(ReadSingleColumnRange, ZelReadSingleColumnRangeFn);
ZEL_CHECK(ReadDateTimeColumnRange, ZelReadDateTimeColumnRangeFn);
ZEL_CHECK(GetStringColumnByteSize, ZelGetStringColumnByteSizeFn);
ZEL_CHECK(ReadStringColumn, ZelReadStringColumnFn);
ZEL_CHECK(ZelTestReset, ZelTestResetFn);
ZEL_CHECK(ZelTestFailNext, ZelTestFailNextFn);
ZEL_CHECK(ZelTestOpenNullHandle, ZelTestOpenNullHandleFn);
ZEL_CHECK(ZelTestOpenFailAfterStore, ZelTestOpenFailAfterStoreFn);
ZEL_CHECK(ZelTestBadStringOffsets, ZelTestBadStringOffsetsFn);
ZEL_CHECK(ZelTestColumnNameWithoutNul, ZelTestColumnNameWithoutNulFn);
ZEL_CHECK(ZelTestCallCount, ZelTestCallCountFn);
ZEL_CHECK(ZelTestNullValueAdds, ZelTestNullValueAddsFn);
ZEL_CHECK(ZelTestLiveWriters, ZelTestLiveWritersFn);
ZEL_CHECK(ZelTestLiveReaders, ZelTestLiveReadersFn);
ZEL_CHECK(ZelTestAddBoolColumn, ZelTestAddBoolColumnFn);
ZEL_CHECK(ZelTestAddInt64Column, ZelTestAddInt64ColumnFn);
ZEL_CHECK(ZelTestAddTimestampColumn, ZelTestAddTimestampColumnFn);
ZEL_CHECK(ZelTestAddBinaryColumn, ZelTestAddBinaryColumnFn);
