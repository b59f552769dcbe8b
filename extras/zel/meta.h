// The Parquet file metadata of the subset the stand-in writes and reads: the
// footer (schema, one row group of column chunks) and the data page header.
// Fields the subset does not use are skipped when read and never written.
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
enum : int32_t { encPlain = 0, encRle = 3 };
enum : int32_t { codecUncompressed = 0 };
enum : int32_t { pageData = 0, pageIndex = 1, pageDictionary = 2, pageDataV2 = 3 };
enum : int32_t { convUtf8 = 0, convTimestampMillis = 9, convTimestampMicros = 10 };

// The logical annotation, as far as the subset tells them apart.
enum class TLogical : uint8_t { None, String, TimestampMillis, TimestampMicros, TimestampNanos, Other };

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
  bool HasDictionaryPage = false;
};

struct TColumnChunk {
  bool HasFilePath = false;
  int64_t FileOffset = 0;
  std::optional<TColumnMeta> Meta;
  bool Encrypted = false;
};

struct TRowGroup {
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
  // The data page header (version 1), present on data pages.
  bool HasDataHeader = false;
  int32_t NumValues = 0;
  int32_t Encoding = encPlain;
  int32_t DefinitionEncoding = encRle;
  int32_t RepetitionEncoding = encRle;
};

std::string EncodeFileMeta(const TFileMeta& Meta);
std::string EncodePageHeader(const TPageHeader& Header);

// Decode from a bounded buffer; a missing required field, a wrong wire type or
// a length beyond the buffer fails. DecodePageHeader gives the header's size.
TFileMeta DecodeFileMeta(const uint8_t* Data, size_t Size);
TPageHeader DecodePageHeader(const uint8_t* Data, size_t Size, size_t& HeaderSize);

}  // namespace zel
