/*
 * Turns the footer and page headers of a Parquet file into Thrift compact bytes and back. Encoding
 * walks the structures in ascending field order through one TCompactWriter, whose Begin and End
 * calls must balance. Decoding rests on ReadFields, which walks one structure and hands its fields
 * to a callback; nested structures are decoded by calling it again from inside that callback on
 * the same reader, so the read position is the state they share. Decoders with mandatory fields
 * check them once their structure has been read to its end, and mismatches leave through Fail.
 */
#include "extras/zel/meta.h"

#include <initializer_list>

namespace zel {

namespace {

// ---- encoding

void EncodeLogical(TCompactWriter& W, TLogical Logical) {
  // Both cases leave field 10 out, so an element decoded as Other comes back as None after a round
  // trip.
  if (Logical == TLogical::None || Logical == TLogical::Other) return;
  W.BeginStruct(10);
  if (Logical == TLogical::String) {
    // The union member is an empty structure: its field id alone says String, so it is opened and
    // closed with nothing inside.
    W.BeginStruct(1);
    W.EndStruct();
  } else {
    W.BeginStruct(8);  // timestamp
    W.Bool(1, true);   // adjusted to UTC
    W.BeginStruct(2);  // unit
    W.BeginStruct(Logical == TLogical::TimestampMillis ? 1 : Logical == TLogical::TimestampMicros ? 2 : 3);
    // These close the unit's marker, the unit and the timestamp, innermost first; the call after
    // the branches closes field 10 itself.
    W.EndStruct();
    W.EndStruct();
    W.EndStruct();
  }
  W.EndStruct();
}

// Optional members are written only when set, so a reader can tell an absent field from a zero.
// The name is written unconditionally, because DecodeSchemaElement demands it.
void EncodeSchemaElement(TCompactWriter& W, const TSchemaElement& E) {
  W.BeginElementStruct();
  if (E.Type) W.I32(1, *E.Type);
  if (E.TypeLength) W.I32(2, *E.TypeLength);
  if (E.Repetition) W.I32(3, *E.Repetition);
  W.Binary(4, E.Name);
  if (E.NumChildren) W.I32(5, *E.NumChildren);
  if (E.Converted) W.I32(6, *E.Converted);
  EncodeLogical(W, E.Logical);
  W.EndStruct();
}

// C.Meta must be set: it is dereferenced here, and DecodeColumnChunk can return a chunk that has
// none.
void EncodeColumnChunk(TCompactWriter& W, const TColumnChunk& C) {
  W.BeginElementStruct();
  // Required even though nothing reads it: the start of the chunk.
  W.I64(2, C.FileOffset);
  const TColumnMeta& M = *C.Meta;
  W.BeginStruct(3);
  W.I32(1, M.Type);
  // The count goes out ahead of the elements, so exactly that many ElementI32 calls must follow,
  // or a reader would take the next field for an element.
  W.BeginList(2, wtI32, M.Encodings.size());
  for (const int32_t e : M.Encodings) W.ElementI32(e);
  W.BeginList(3, wtBinary, M.Path.size());
  for (const std::string& p : M.Path) W.ElementBinary(p);
  W.I32(4, M.Codec);
  W.I64(5, M.NumValues);
  W.I64(6, M.TotalUncompressed);
  W.I64(7, M.TotalCompressed);
  W.I64(9, M.DataPageOffset);
  W.EndStruct();
  W.EndStruct();
}

// ---- decoding

// The fields of one structure seen so far, for the test of required fields.
class TSeen {
 public:
  // Only ids 0 to 31 fit the mask; others are ignored, as a shift by 32 or more would be
  // undefined. Marking 1 and 4 gives binary 10010, so Require({1, 2}) then fails on 2.
  void Mark(int16_t Id) {
    if (Id >= 0 && Id < 32) FBits |= 1u << Id;
  }
  // Id must lie in 0 to 31, as the ids required by the decoders below do.
  bool Has(int Id) const { return (FBits >> Id) & 1u; }
  void Require(std::initializer_list<int> Ids) const {
    for (const int id : Ids) {
      if (!Has(id)) Fail("the file metadata lacks a required field");
    }
  }

 private:
  uint32_t FBits = 0;
};

// Enters a list of structures and gives its length.
size_t BeginStructList(TCompactReader& R, uint8_t Type) {
  uint8_t element = 0;
  const size_t n = R.BeginList(Type, element);
  // The callers run ReadFields on each element, which would misread anything but a structure. The
  // caller still owes the EndList after the last one.
  if (element != wtStruct) Fail("a metadata field has an unexpected type");
  return n;
}

// Reads the fields of a structure in turn; Field(id, type) reads the ones
// it knows and returns false for the others, which are skipped.
template <class F>
TSeen ReadFields(TCompactReader& R, F&& Field) {
  // A callback that returns true must have consumed the whole value; one that returns false must
  // not have read any of it, because Skip then starts at the value's first byte.
  TSeen seen;
  R.BeginStruct();
  int16_t id = 0;
  uint8_t type = 0;
  while (R.NextField(id, type)) {
    // Marked before the value is read: Require asks only whether the field occurred.
    seen.Mark(id);
    if (!Field(id, type)) R.Skip(type);
  }
  return seen;
}

// An empty marker structure of a union; its content, if any, is skipped.
void SkipStruct(TCompactReader& R, uint8_t Type) {
  if (Type != wtStruct) Fail("a metadata field has an unexpected type");
  R.Skip(Type);
}

// The unit is told by which member is present, not by a value inside it. An unknown member leaves
// Other.
TLogical DecodeTimeUnit(TCompactReader& R) {
  TLogical unit = TLogical::Other;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    // A member with the wrong wire type is passed over like an unknown id instead of failing.
    if (Type != wtStruct || Id < 1 || Id > 3) return false;
    unit = Id == 1 ? TLogical::TimestampMillis : Id == 2 ? TLogical::TimestampMicros : TLogical::TimestampNanos;
    return false;  // the unit's own structure is empty
  });
  return unit;
}

// Field 1 must be present although its value is dropped, and R.Bool still has to run to consume
// it. A unit that DecodeTimeUnit does not know gives Other, not a failure.
TLogical DecodeTimestamp(TCompactReader& R) {
  TLogical unit = TLogical::Other;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    if (Id == 1) {
      R.Bool(Type);  // adjusted to UTC: no time zone is ever consulted
    } else if (Id == 2) {
      if (Type != wtStruct) Fail("a metadata field has an unexpected type");
      unit = DecodeTimeUnit(R);
    } else {
      return false;
    }
    return true;
  }).Require({1, 2});
  return unit;
}

// The integer annotation: its bit width and sign.
TLogical DecodeInteger(TCompactReader& R) {
  int8_t bits = 0;
  bool isSigned = false;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    if (Id == 1) {
      bits = R.I8(Type);
    } else if (Id == 2) {
      isSigned = R.Bool(Type);
    } else {
      return false;
    }
    return true;
  }).Require({1, 2});
  // Width 16 with the sign false gives UInt16. A width outside these four, negative ones included,
  // gives Other.
  switch (bits) {
    case 8: return isSigned ? TLogical::Int8 : TLogical::UInt8;
    case 16: return isSigned ? TLogical::Int16 : TLogical::UInt16;
    case 32: return isSigned ? TLogical::Int32 : TLogical::UInt32;
    case 64: return isSigned ? TLogical::Int64 : TLogical::UInt64;
    default: return TLogical::Other;
  }
}

// Starts from Other because the annotation is known to be present: a kind not handled here must
// stay distinct from None, which a schema element keeps when field 10 is absent.
TLogical DecodeLogical(TCompactReader& R) {
  TLogical logical = TLogical::Other;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    if (Id == 1) {
      SkipStruct(R, Type);
      logical = TLogical::String;
    } else if (Id == 8) {
      if (Type != wtStruct) Fail("a metadata field has an unexpected type");
      logical = DecodeTimestamp(R);
    } else if (Id == 10) {
      if (Type != wtStruct) Fail("a metadata field has an unexpected type");
      logical = DecodeInteger(R);
    } else {
      return false;
    }
    return true;
  });
  return logical;
}

// Members other than the name stay empty when absent, so they must be tested before use. A scalar
// that occurs twice keeps its last value.
TSchemaElement DecodeSchemaElement(TCompactReader& R) {
  TSchemaElement e;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    switch (Id) {
      case 1: e.Type = R.I32(Type); return true;
      case 2: e.TypeLength = R.I32(Type); return true;
      case 3: e.Repetition = R.I32(Type); return true;
      case 4: e.Name = R.Binary(Type); return true;
      case 5: e.NumChildren = R.I32(Type); return true;
      case 6: e.Converted = R.I32(Type); return true;
      case 10:
        if (Type != wtStruct) Fail("a metadata field has an unexpected type");
        e.Logical = DecodeLogical(R);
        return true;
      default: return false;
    }
  }).Require({4});
  return e;
}

TColumnMeta DecodeColumnMeta(TCompactReader& R) {
  TColumnMeta m;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    uint8_t element = 0;
    switch (Id) {
      case 1: m.Type = R.I32(Type); return true;
      case 2: {
        const size_t n = R.BeginList(Type, element);
        for (size_t i = 0; i < n; ++i) m.Encodings.push_back(R.ElementI32(element));
        // EndList takes back one level of the reader's nesting count, so it must follow the last
        // element; otherwise lists that stand side by side would add up towards the depth limit.
        R.EndList();
        return true;
      }
      case 3: {
        const size_t n = R.BeginList(Type, element);
        for (size_t i = 0; i < n; ++i) m.Path.push_back(R.ElementBinary(element));
        R.EndList();
        return true;
      }
      case 4: m.Codec = R.I32(Type); return true;
      case 5: m.NumValues = R.I64(Type); return true;
      case 6: m.TotalUncompressed = R.I64(Type); return true;
      case 7: m.TotalCompressed = R.I64(Type); return true;
      case 9: m.DataPageOffset = R.I64(Type); return true;
      // Not among the required ids: a chunk without this field leaves the offset empty, which
      // differs from a stored zero.
      case 11: m.DictionaryPageOffset = R.I64(Type); return true;
      default: return false;
    }
  }).Require({1, 2, 3, 4, 5, 6, 7, 9});
  return m;
}

TColumnChunk DecodeColumnChunk(TCompactReader& R) {
  TColumnChunk c;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    switch (Id) {
      case 1:
        // The path is dropped; reading it moves the reader past the value, and the flag records
        // that one was given.
        R.Binary(Type);
        c.HasFilePath = true;
        return true;
      case 2: c.FileOffset = R.I64(Type); return true;
      case 3:
        if (Type != wtStruct) Fail("a metadata field has an unexpected type");
        c.Meta = DecodeColumnMeta(R);
        return true;
      // Either field marks the chunk as encrypted; the contents are skipped and only the flag
      // survives. As field 3 is not required, such a chunk may arrive without Meta.
      case 8:
      case 9:
        R.Skip(Type);
        c.Encrypted = true;
        return true;
      default: return false;
    }
  }).Require({2});
  return c;
}

// Columns keeps the order of the list in the file. Field 6 may be absent, and TotalCompressed is
// then empty.
TRowGroup DecodeRowGroup(TCompactReader& R) {
  TRowGroup g;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    switch (Id) {
      case 1: {
        const size_t n = BeginStructList(R, Type);
        for (size_t i = 0; i < n; ++i) g.Columns.push_back(DecodeColumnChunk(R));
        R.EndList();
        return true;
      }
      case 2: g.TotalByteSize = R.I64(Type); return true;
      case 3: g.NumRows = R.I64(Type); return true;
      case 6: g.TotalCompressed = R.I64(Type); return true;
      default: return false;
    }
  }).Require({1, 2, 3});
  return g;
}

// Schema elements and row groups are appended in file order. Nothing here compares the row groups
// with the schema, or their row counts with NumRows.
TFileMeta DecodeFileMetaFields(TCompactReader& R) {
  TFileMeta m;
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    switch (Id) {
      case 1: m.Version = R.I32(Type); return true;
      case 2: {
        const size_t n = BeginStructList(R, Type);
        for (size_t i = 0; i < n; ++i) m.Schema.push_back(DecodeSchemaElement(R));
        R.EndList();
        return true;
      }
      case 3: m.NumRows = R.I64(Type); return true;
      case 4: {
        const size_t n = BeginStructList(R, Type);
        for (size_t i = 0; i < n; ++i) m.RowGroups.push_back(DecodeRowGroup(R));
        R.EndList();
        return true;
      }
      case 6: m.CreatedBy = R.Binary(Type); return true;
      case 8:
        R.Skip(Type);
        m.Encrypted = true;
        return true;
      default: return false;
    }
  }).Require({1, 2, 3, 4});
  return m;
}

// Only the three common fields are required for every page. Which kind of header came along is
// told by the Has flags, each set after that header's own required fields have passed; DecodeChunk
// compares them with the page type.
TPageHeader DecodePageHeaderFields(TCompactReader& R) {
  TPageHeader h;
  const auto expectStruct = [](uint8_t Type) {
    if (Type != wtStruct) Fail("a metadata field has an unexpected type");
  };
  ReadFields(R, [&](int16_t Id, uint8_t Type) {
    switch (Id) {
      case 1: h.Type = R.I32(Type); return true;
      case 2: h.UncompressedSize = R.I32(Type); return true;
      case 3: h.CompressedSize = R.I32(Type); return true;
      case 5:
        expectStruct(Type);
        // Both level encodings are required even where no level is stored.
        ReadFields(R, [&](int16_t DataId, uint8_t DataType) {
          switch (DataId) {
            case 1: h.NumValues = R.I32(DataType); return true;
            case 2: h.Encoding = R.I32(DataType); return true;
            case 3: h.DefinitionEncoding = R.I32(DataType); return true;
            case 4: h.RepetitionEncoding = R.I32(DataType); return true;
            default: return false;
          }
        }).Require({1, 2, 3, 4});
        h.HasDataHeader = true;
        return true;
      case 7:
        expectStruct(Type);
        ReadFields(R, [&](int16_t DictId, uint8_t DictType) {
          switch (DictId) {
            case 1: h.NumValues = R.I32(DictType); return true;
            case 2: h.Encoding = R.I32(DictType); return true;
            default: return false;
          }
        }).Require({1, 2});
        h.HasDictionaryHeader = true;
        return true;
      case 8:
        expectStruct(Type);
        ReadFields(R, [&](int16_t DataId, uint8_t DataType) {
          switch (DataId) {
            case 1: h.NumValues = R.I32(DataType); return true;
            case 2: h.NumNulls = R.I32(DataType); return true;
            case 3: h.NumRows = R.I32(DataType); return true;
            case 4: h.Encoding = R.I32(DataType); return true;
            case 5: h.DefinitionLevelsBytes = R.I32(DataType); return true;
            case 6: h.RepetitionLevelsBytes = R.I32(DataType); return true;
            // Field 7 is missing from the required ids: without it IsCompressed keeps its default
            // of true, and the page goes through the chunk's codec.
            case 7: h.IsCompressed = R.Bool(DataType); return true;
            default: return false;
          }
        }).Require({1, 2, 3, 4, 5, 6});
        h.HasDataHeaderV2 = true;
        return true;
      default: return false;
    }
  }).Require({1, 2, 3});
  return h;
}

}  // namespace

std::string EncodeFileMeta(const TFileMeta& Meta) {
  TCompactWriter w;
  w.I32(1, Meta.Version);
  w.BeginList(2, wtStruct, Meta.Schema.size());
  for (const TSchemaElement& e : Meta.Schema) EncodeSchemaElement(w, e);
  w.I64(3, Meta.NumRows);
  w.BeginList(4, wtStruct, Meta.RowGroups.size());
  for (const TRowGroup& g : Meta.RowGroups) {
    w.BeginElementStruct();
    w.BeginList(1, wtStruct, g.Columns.size());
    for (const TColumnChunk& c : g.Columns) EncodeColumnChunk(w, c);
    w.I64(2, g.TotalByteSize);
    w.I64(3, g.NumRows);
    if (g.TotalCompressed) w.I64(6, *g.TotalCompressed);
    w.EndStruct();
  }
  // The decoder gives an empty string for an absent field, so leaving an empty one out reads back
  // the same.
  if (!Meta.CreatedBy.empty()) w.Binary(6, Meta.CreatedBy);
  // Must come before Bytes, which would otherwise lack the end of the outermost structure.
  w.Finish();
  return w.Bytes();
}

// Writes field 5 as the page's kind, so Header has to describe a data page of version 1; members
// for the other kinds are not written.
std::string EncodePageHeader(const TPageHeader& Header) {
  TCompactWriter w;
  w.I32(1, Header.Type);
  w.I32(2, Header.UncompressedSize);
  w.I32(3, Header.CompressedSize);
  w.BeginStruct(5);
  w.I32(1, Header.NumValues);
  w.I32(2, Header.Encoding);
  // Required even though a column without levels never uses them.
  w.I32(3, Header.DefinitionEncoding);
  w.I32(4, Header.RepetitionEncoding);
  w.EndStruct();
  w.Finish();
  return w.Bytes();
}

// Bytes after the end of the outermost structure are not looked at.
TFileMeta DecodeFileMeta(const uint8_t* Data, size_t Size) {
  TCompactReader r(Data, Size);
  return DecodeFileMetaFields(r);
}

// Size may reach far beyond the header, as when DecodeChunk passes the rest of a chunk. HeaderSize
// is the distance from Data to the byte after the header, where the page body begins, and is set
// only when decoding succeeds.
TPageHeader DecodePageHeader(const uint8_t* Data, size_t Size, size_t& HeaderSize) {
  TCompactReader r(Data, Size);
  TPageHeader h = DecodePageHeaderFields(r);
  HeaderSize = r.Consumed();
  return h;
}

}  // namespace zel
