// The Parquet file metadata as far as the stand-in writes and reads it: the
// footer (schema, row groups of column chunks) and the page headers (data
// pages of both versions, dictionary pages). Fields it does not use are
// skipped when read and never written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extras/zel/compact.h"

namespace zel {

// Physical types, repetitions, encodings, codecs and page types by their
// numbers in the format.
enum TPhysicalType : int32_t {
  ptBoolean = 0,
  ptInt32 = 1,
  ptInt64 = 2,
  ptInt96 = 3,
  ptFloat = 4,
  ptDouble = 5,
  ptByteArray = 6,
  ptFixedLenByteArray = 7,
};
enum : int32_t { repRequired = 0, repOptional = 1, repRepeated = 2 };
enum : int32_t {
  encPlain = 0,
  encPlainDictionary = 2,
  encRle = 3,
  encBitPacked = 4,
  encDeltaBinaryPacked = 5,
  encDeltaLengthByteArray = 6,
  encDeltaByteArray = 7,
  encRleDictionary = 8,
  encByteStreamSplit = 9,
};
enum : int32_t {
  codecUncompressed = 0,
  codecSnappy = 1,
  codecGzip = 2,
  codecLzo = 3,
  codecBrotli = 4,
  codecLz4 = 5,
  codecZstd = 6,
  codecLz4Raw = 7,
};
enum : int32_t { pageData = 0, pageIndex = 1, pageDictionary = 2, pageDataV2 = 3 };
enum : int32_t {
  convUtf8 = 0,
  convTimestampMillis = 9,
  convTimestampMicros = 10,
  convUint8 = 11,
  convUint16 = 12,
  convUint32 = 13,
  convUint64 = 14,
  convInt8 = 15,
  convInt16 = 16,
  convInt32 = 17,
  convInt64 = 18,
};

// The logical annotation, as far as the stand-in tells them apart.
enum class TLogical : uint8_t {
  None,
  String,
  TimestampMillis,
  TimestampMicros,
  TimestampNanos,
  // Integers by width and sign.
  Int8,
  Int16,
  Int32,
  Int64,
  UInt8,
  UInt16,
  UInt32,
  UInt64,
  Other
};

struct TSchemaElement {
  std::optional<int32_t> Type;
  std::optional<int32_t> TypeLength;
  std::optional<int32_t> Repetition;
  std::string Name;
  std::optional<int32_t> NumChildren;
  std::optional<int32_t> Converted;
  TLogical Logical = TLogical::None;
};

struct TColumnMeta {
  int32_t Type = 0;
  std::vector<int32_t> Encodings;
  std::vector<std::string> Path;
  int32_t Codec = 0;
  int64_t NumValues = 0;
  int64_t TotalUncompressed = 0;
  int64_t TotalCompressed = 0;
  int64_t DataPageOffset = 0;
  std::optional<int64_t> DictionaryPageOffset;
};

struct TColumnChunk {
  bool HasFilePath = false;
  int64_t FileOffset = 0;
  std::optional<TColumnMeta> Meta;
  bool Encrypted = false;
};

struct TRowGroup {
  // Column chunks in schema order.
  std::vector<TColumnChunk> Columns;
  int64_t TotalByteSize = 0;
  int64_t NumRows = 0;
  std::optional<int64_t> TotalCompressed;
};

struct TFileMeta {
  int32_t Version = 1;
  std::vector<TSchemaElement> Schema;
  int64_t NumRows = 0;
  std::vector<TRowGroup> RowGroups;
  std::string CreatedBy;
  bool Encrypted = false;
};

struct TPageHeader {
  int32_t Type = pageData;
  int32_t UncompressedSize = 0;
  int32_t CompressedSize = 0;
  // The header of the page's kind: the data page header (version 1), the
  // dictionary page header or the data page header of version 2. NumValues
  // and Encoding belong to whichever is present.
  bool HasDataHeader = false;
  bool HasDictionaryHeader = false;
  bool HasDataHeaderV2 = false;
  int32_t NumValues = 0;
  int32_t Encoding = encPlain;
  int32_t DefinitionEncoding = encRle;
  int32_t RepetitionEncoding = encRle;
  // Version 2 only: the levels lie uncompressed before the values.
  int32_t NumNulls = 0;
  int32_t NumRows = 0;
  int32_t DefinitionLevelsBytes = 0;
  int32_t RepetitionLevelsBytes = 0;
  bool IsCompressed = true;
};

std::string EncodeFileMeta(const TFileMeta& Meta);
std::string EncodePageHeader(const TPageHeader& Header);

// Decode from a bounded buffer; a missing required field, a wrong wire type or
// a length beyond the buffer fails. DecodePageHeader gives the header's size.
TFileMeta DecodeFileMeta(const uint8_t* Data, size_t Size);
TPageHeader DecodePageHeader(const uint8_t* Data, size_t Size, size_t& HeaderSize);

}  // namespace zel
