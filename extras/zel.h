// The entry points of libzel.so, the columnar-data library that the Linux
// builds load by name at run time, declared once as function-pointer types.
// The columnar-file unit binds to these types; the stand-in library checks its
// own definitions against them, so the two sides cannot drift apart.
//
// Conventions of every entry point:
// - C linkage; file and column names are NUL-terminated UTF-8.
// - Handles are opaque pointers; a null or unknown handle is refused.
// - An entry point that returns a message returns null on success. On failure
//   it returns a NUL-terminated ASCII text that stays valid until the next call
//   from the same thread; the caller never frees it. The texts name no file,
//   and no column but in the text of a codec without support, which names the
//   chunk's column in double quotes (its bytes outside printable ASCII, '"'
//   and '\' written as \xHH).
// - Entry points whose result the caller does not use return nothing.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZelWriter ZelWriter;
typedef struct ZelReader ZelReader;

// Column type codes that "GetColumnType" reports. Any other code stands for a
// column this library cannot read (9 for those it recognises as such).
enum {
  ZEL_TYPE_INT32 = 1,
  ZEL_TYPE_INT64 = 2,
  ZEL_TYPE_FLOAT = 3,
  ZEL_TYPE_DOUBLE = 4,
  ZEL_TYPE_STRING = 5,
  ZEL_TYPE_TIMESTAMP = 6,
  ZEL_TYPE_BOOL = 7,
  ZEL_TYPE_UNKNOWN = 9
};

// The size of the name buffer the caller hands to "GetColumnName".
enum { ZEL_NAME_BUFFER_SIZE = 256 };

// Writing. A date-time is a Double: whole days since 30 December 1899, the
// magnitude of the fraction the time since that day's midnight (also before
// day 0: -1.25 is 29 December 1899 06:00).
typedef ZelWriter* (*ZelCreateParquetWriterFn)(void);
typedef void (*ZelDestroyParquetWriterFn)(ZelWriter* writer);
typedef const char* (*ZelAddIntColumnFn)(ZelWriter* writer, const int32_t* values, int64_t count,
                                         const char* name);
typedef const char* (*ZelAddDoubleColumnFn)(ZelWriter* writer, const double* values, int64_t count,
                                            const char* name);
typedef const char* (*ZelAddFloatColumnFn)(ZelWriter* writer, const float* values, int64_t count,
                                           const char* name);
typedef const char* (*ZelAddDateTimeColumnFn)(ZelWriter* writer, const double* values, int64_t count,
                                              const char* name);
typedef const char* (*ZelAddStringColumnFn)(ZelWriter* writer, const char* const* values, int64_t count,
                                            const char* name);
typedef const char* (*ZelSaveFileFn)(ZelWriter* writer, const char* fileName);

// Opening and querying.
typedef const char* (*ZelOpenParquetReaderFn)(const char* fileName, ZelReader** reader);
typedef void (*ZelDestroyParquetReaderFn)(ZelReader* reader);
typedef const char* (*ZelGetRowCountFn)(ZelReader* reader, int64_t* rowCount);
typedef const char* (*ZelGetColumnCountFn)(ZelReader* reader, int32_t* columnCount);
typedef const char* (*ZelGetColumnNameFn)(ZelReader* reader, int32_t index, char* buffer, int32_t bufferSize);
typedef const char* (*ZelGetColumnTypeFn)(ZelReader* reader, int32_t index, int32_t* typeCode);
typedef const char* (*ZelHasColumnFn)(ZelReader* reader, const char* name, int32_t* found);

// Whole-column reads: the buffer holds rowCount elements, the file's row count.
typedef const char* (*ZelReadIntColumnFn)(ZelReader* reader, const char* name, int32_t* buffer, int64_t rowCount);
typedef const char* (*ZelReadInt64ColumnFn)(ZelReader* reader, const char* name, int64_t* buffer, int64_t rowCount);
typedef const char* (*ZelReadDoubleColumnFn)(ZelReader* reader, const char* name, double* buffer, int64_t rowCount);
typedef const char* (*ZelReadSingleColumnFn)(ZelReader* reader, const char* name, float* buffer, int64_t rowCount);
typedef const char* (*ZelReadDateTimeColumnFn)(ZelReader* reader, const char* name, double* buffer,
                                               int64_t rowCount);
typedef const char* (*ZelReadBoolColumnFn)(ZelReader* reader, const char* name, uint8_t* buffer, int64_t rowCount);

// Range reads: count values from firstRow on; bufferLength equals count.
typedef const char* (*ZelReadDoubleColumnRangeFn)(ZelReader* reader, const char* name, int64_t firstRow,
                                                  int64_t count, double* buffer, int64_t bufferLength);
typedef const char* (*ZelReadSingleColumnRangeFn)(ZelReader* reader, const char* name, int64_t firstRow,
                                                  int64_t count, float* buffer, int64_t bufferLength);
typedef const char* (*ZelReadDateTimeColumnRangeFn)(ZelReader* reader, const char* name, int64_t firstRow,
                                                    int64_t count, double* buffer, int64_t bufferLength);

// Strings: all values' bytes one after the other, and rowCount + 1 offsets.
typedef const char* (*ZelGetStringColumnByteSizeFn)(ZelReader* reader, const char* name, int64_t* byteCount);
typedef const char* (*ZelReadStringColumnFn)(ZelReader* reader, const char* name, char* bytes, int64_t byteCount,
                                             int64_t* offsets, int64_t offsetCount);

#ifdef __cplusplus
}
#endif
