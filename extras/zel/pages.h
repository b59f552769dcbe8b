// The pages of a column chunk as Parquet writers lay them out, decoded into
// one value or null per row: the codecs (Snappy, gzip, zstd, through the
// system's libraries), dictionary pages, data pages of both versions with
// the definition levels of optional columns, and the value encodings (PLAIN,
// dictionary indices, RLE and bit-packed Booleans, the three delta encodings
// and the byte-stream split).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// A value of a BYTE_ARRAY column: bytes in the file or in the column's pool.
struct TSpan {
  const char* Data = nullptr;
  int64_t Size = 0;
};

// The decoded rows of one column, row groups one after the other.
struct TDecodedColumn {
  int32_t Physical = 0;
  bool Optional = false;
  // One per row of an optional column: 1 for a null.
  std::vector<uint8_t> Nulls;
  // Fixed-width types: DecodedWidth bytes per row as they are in memory
  // (a Boolean as one byte 0 or 1), zeros for a null.
  std::string Fixed;
  // BYTE_ARRAY: one per row, empty for a null.
  std::vector<TSpan> Strings;
  // The buffers spans point into besides the file; a deque never moves its
  // elements, so the spans stay valid.
  std::deque<std::string> Pool;
};

// The bytes one row of a column of the physical type takes once decoded, or
// 0 for a type the stand-in does not decode.
size_t DecodedWidth(int32_t Physical);

// Takes Bytes from what a reader may still allocate for decoded values, or
// fails when that is exhausted: a small file can describe far more values
// than it holds.
void Charge(int64_t& Budget, uint64_t Bytes);

// Decodes the pages of one column chunk, File[Begin, End), which hold Rows
// rows in the chunk's Codec, and appends the rows to Column (whose Physical
// and Optional are set). Name is the column's name in the schema, which the
// message of a codec without support gives. Buffers kept for the values are
// charged to Budget.
void DecodeChunk(const uint8_t* File, int64_t Begin, int64_t End, int32_t Codec, int64_t Rows,
                 std::string_view Name, TDecodedColumn& Column, int64_t& Budget);

}  // namespace zel
