// Test hooks of the stand-in libzel.so. The columnar-file unit never looks
// these up; tests reach them by opening libzel.so themselves. Every armed
// fault acts on the next matching call only; ZelTestReset disarms them all and
// sets the call counts to 0.
#pragma once

#include "extras/zel.h"

#ifdef __cplusplus
extern "C" {
#endif

// Disarms every fault and sets every call count to 0.
typedef void (*ZelTestResetFn)(void);
// The next call of the named entry point fails with the message, without
// doing anything else ("CreateParquetWriter" then returns null). Returns 0, or
// -1 for a name that is no entry point or whose calls cannot fail.
typedef int32_t (*ZelTestFailNextFn)(const char* entryPoint, const char* message);
// The next "OpenParquetReader" succeeds but stores a null handle.
typedef void (*ZelTestOpenNullHandleFn)(void);
// The next "OpenParquetReader" stores a live handle and then fails.
typedef void (*ZelTestOpenFailAfterStoreFn)(const char* message);
// The next "ReadStringColumn" hands back bad offsets:
// 1 decreasing, 2 beyond the byte buffer.
enum { ZEL_TEST_OFFSETS_DECREASING = 1, ZEL_TEST_OFFSETS_BEYOND_BUFFER = 2 };
typedef void (*ZelTestBadStringOffsetsFn)(int32_t mode);
// The next "GetColumnName" fills the whole buffer and writes no NUL.
typedef void (*ZelTestColumnNameWithoutNulFn)(void);
// Calls of an entry point since the last reset (-1 for an unknown name).
typedef int64_t (*ZelTestCallCountFn)(const char* entryPoint);
// Column adds since the last reset that were handed a null value pointer.
typedef int64_t (*ZelTestNullValueAddsFn)(void);
// Writer and reader handles alive now.
typedef int64_t (*ZelTestLiveWritersFn)(void);
typedef int64_t (*ZelTestLiveReadersFn)(void);

// Columns the writer interface cannot produce.
// BOOLEAN, one byte per value (non-zero is true).
typedef const char* (*ZelTestAddBoolColumnFn)(ZelWriter* writer, const uint8_t* values, int64_t count,
                                              const char* name);
// Plain INT64.
typedef const char* (*ZelTestAddInt64ColumnFn)(ZelWriter* writer, const int64_t* values, int64_t count,
                                               const char* name);
// INT64 TIMESTAMP in the given unit (ZEL_TEST_MILLIS, _MICROS, _NANOS).
enum { ZEL_TEST_MILLIS = 1, ZEL_TEST_MICROS = 2, ZEL_TEST_NANOS = 3 };
typedef const char* (*ZelTestAddTimestampColumnFn)(ZelWriter* writer, const int64_t* values, int64_t count,
                                                   const char* name, int32_t unit);
// BYTE_ARRAY without a string annotation (type code 9).
typedef const char* (*ZelTestAddBinaryColumnFn)(ZelWriter* writer, const char* const* values, int64_t count,
                                                const char* name);

#ifdef __cplusplus
}
#endif
