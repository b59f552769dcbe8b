/*
 * Writes and reads Parquet metadata in Thrift's compact encoding. Integers become varints, signed
 * ones after a zigzag step, and a field header normally stores its id as the distance from the
 * previous field of the same struct. Both sides therefore keep the last id and a stack of the
 * outer structs' ids, so struct begins and ends must pair up. The reader reports malformed input
 * by throwing through Fail.
 */
#include "extras/zel/compact.h"

#include <cstring>
#include <utility>

namespace zel {

namespace {

// Parquet metadata nests a handful of levels; anything far deeper is not a
// file of this format and must not exhaust the stack.
constexpr int kMaxDepth = 32;

}  // namespace

// Never returns, which the decoder's checks rely on: Byte would otherwise read at FEnd.
void Fail(std::string Message) { throw TZelError{std::move(Message)}; }

// ---- encoder

void TCompactWriter::Varint(uint64_t Value) {
  // Seven bits per byte, lowest first; the high bit says more follow, so 300 becomes 0xAC 0x02.
  while (Value >= 0x80) {
    FOut.push_back(static_cast<char>((Value & 0x7F) | 0x80));
    Value >>= 7;
  }
  FOut.push_back(static_cast<char>(Value));
}

// Zigzag in unsigned arithmetic: the shifts of a signed value would overflow.
void TCompactWriter::ZigZag(int64_t Value) {
  // The sign moves to bit 0 so that small negatives stay short: -3 gives 5, 3 gives 6.
  const uint64_t u = static_cast<uint64_t>(Value);
  Varint((u << 1) ^ (Value < 0 ? ~uint64_t{0} : uint64_t{0}));
}

// A step of 1 to 15 shares one byte with the type. Any other step writes the type alone, then the
// whole id: going from 1 to 20 appends 0x28, the zigzag of 20.
void TCompactWriter::FieldHeader(int16_t Id, uint8_t Type) {
  const int delta = Id - FLastId;
  if (delta > 0 && delta <= 15) {
    FOut.push_back(static_cast<char>((delta << 4) | Type));
  } else {
    FOut.push_back(static_cast<char>(Type));
    ZigZag(Id);
  }
  FLastId = Id;
}

void TCompactWriter::I32(int16_t Id, int32_t Value) {
  FieldHeader(Id, wtI32);
  ZigZag(Value);
}

void TCompactWriter::I64(int16_t Id, int64_t Value) {
  FieldHeader(Id, wtI64);
  ZigZag(Value);
}

// The type in the header is the value; no further byte follows.
void TCompactWriter::Bool(int16_t Id, bool Value) { FieldHeader(Id, Value ? wtTrue : wtFalse); }

void TCompactWriter::Binary(int16_t Id, std::string_view Value) {
  FieldHeader(Id, wtBinary);
  ElementBinary(Value);
}

void TCompactWriter::BeginStruct(int16_t Id) {
  FieldHeader(Id, wtStruct);
  BeginElementStruct();
}

void TCompactWriter::BeginElementStruct() {
  // Ids inside start again from 0; the saved one keeps the outer struct's next step right.
  FOuterIds.push_back(FLastId);
  FLastId = 0;
}

void TCompactWriter::EndStruct() {
  FOut.push_back(static_cast<char>(wtStop));
  FLastId = FOuterIds.back();
  FOuterIds.pop_back();
}

// The caller must follow with exactly Count elements. Counts up to 14 fit the high nibble; 20 puts
// 15 there and appends the varint 0x14.
void TCompactWriter::BeginList(int16_t Id, TWireType Element, size_t Count) {
  FieldHeader(Id, wtList);
  if (Count < 15) {
    FOut.push_back(static_cast<char>((Count << 4) | Element));
  } else {
    FOut.push_back(static_cast<char>(0xF0 | Element));
    Varint(Count);
  }
}

void TCompactWriter::ElementI32(int32_t Value) { ZigZag(Value); }

void TCompactWriter::ElementBinary(std::string_view Value) {
  Varint(Value.size());
  FOut.append(Value);
}

// Closes the outermost struct, which has no saved id for EndStruct to pop.
void TCompactWriter::Finish() { FOut.push_back(static_cast<char>(wtStop)); }

// ---- decoder

uint8_t TCompactReader::Byte() {
  if (FPos == FEnd) Fail("metadata ends before its last field");
  return *FPos++;
}

// A varint of at most Bits significant bits: at most ceil(Bits / 7) bytes, and
// the last byte carries no bits beyond the width.
uint64_t TCompactReader::Varint(unsigned Bits) {
  uint64_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    // For 32 bits the fifth byte has shift 28 and may hold at most 0x0F; a sixth would have shift
    // 35 and fails here.
    if (shift >= Bits) Fail("metadata holds an over-long integer");
    const uint8_t b = Byte();
    const uint64_t part = b & 0x7Fu;
    if (Bits - shift < 7 && (part >> (Bits - shift)) != 0) Fail("metadata holds an integer beyond its width");
    value |= part << shift;
    if ((b & 0x80) == 0) return value;
  }
}

int64_t TCompactReader::ZigZag(unsigned Bits) {
  const uint64_t u = Varint(Bits);
  // The low bit becomes a mask of all ones or zeros: 5 gives 2 xor all ones, which is -3.
  return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
}

void TCompactReader::Enter() {
  if (++FDepth > kMaxDepth) Fail("metadata is nested too deeply");
}

void TCompactReader::BeginStruct() {
  Enter();
  FOuterIds.push_back(FLastId);
  FLastId = 0;
}

// Call until it returns false, since the stop byte restores the outer struct's id and depth. Read
// or skip each value before the next call, or its bytes would be taken for a header.
bool TCompactReader::NextField(int16_t& Id, uint8_t& Type) {
  const uint8_t b = Byte();
  if (b == wtStop) {
    FLastId = FOuterIds.back();
    FOuterIds.pop_back();
    --FDepth;
    return false;
  }
  Type = b & 0x0F;
  const int delta = b >> 4;
  if (delta == 0) {
    Id = static_cast<int16_t>(ZigZag(16));
  } else {
    // Summed as int so that an id past INT16_MAX is caught before narrowing.
    const int id = FLastId + delta;
    if (id > INT16_MAX) Fail("metadata holds a field id beyond its width");
    Id = static_cast<int16_t>(id);
  }
  FLastId = Id;
  return true;
}

namespace {

void Expect(uint8_t Type, uint8_t Wanted) {
  if (Type != Wanted) Fail("a metadata field has an unexpected type");
}

}  // namespace

int8_t TCompactReader::I8(uint8_t Type) {
  Expect(Type, wtByte);
  return static_cast<int8_t>(Byte());
}

int32_t TCompactReader::I32(uint8_t Type) {
  Expect(Type, wtI32);
  return static_cast<int32_t>(ZigZag(32));
}

int64_t TCompactReader::I64(uint8_t Type) {
  Expect(Type, wtI64);
  return ZigZag(64);
}

bool TCompactReader::Bool(uint8_t Type) {
  if (Type != wtTrue && Type != wtFalse) Fail("a metadata field has an unexpected type");
  return Type == wtTrue;
}

std::string TCompactReader::Binary(uint8_t Type) {
  Expect(Type, wtBinary);
  return ElementBinary(wtBinary);
}

// Enters a nesting level, so the caller must finish with EndList, as Skip does.
size_t TCompactReader::BeginList(uint8_t Type, uint8_t& Element) {
  if (Type != wtList && Type != wtSet) Fail("a metadata field has an unexpected type");
  const uint8_t b = Byte();
  Element = b & 0x0F;
  uint64_t count = b >> 4;
  if (count == 15) count = Varint(32);
  // Every element takes at least one byte.
  if (count > static_cast<uint64_t>(FEnd - FPos)) Fail("a metadata list is longer than the metadata");
  Enter();
  return static_cast<size_t>(count);
}

int32_t TCompactReader::ElementI32(uint8_t Element) {
  Expect(Element, wtI32);
  return static_cast<int32_t>(ZigZag(32));
}

std::string TCompactReader::ElementBinary(uint8_t Element) {
  Expect(Element, wtBinary);
  const uint64_t size = Varint(32);
  // Checked before the string is built, so a false length cannot cause a huge allocation.
  if (size > static_cast<uint64_t>(FEnd - FPos)) Fail("a metadata text is longer than the metadata");
  std::string s(reinterpret_cast<const char*>(FPos), static_cast<size_t>(size));
  FPos += size;
  return s;
}

void TCompactReader::Skip(uint8_t Type) {
  switch (Type) {
    case wtTrue:
    case wtFalse:
      return;  // the value lives in the field header
    case wtByte:
      Byte();
      return;
    case wtI16:
      ZigZag(16);
      return;
    case wtI32:
      ZigZag(32);
      return;
    case wtI64:
      ZigZag(64);
      return;
    case wtDouble:
      if (FEnd - FPos < 8) Fail("metadata ends before its last field");
      FPos += 8;
      return;
    case wtBinary:
      ElementBinary(wtBinary);
      return;
    case wtList:
    case wtSet: {
      uint8_t element = 0;
      const size_t count = BeginList(Type, element);
      for (size_t i = 0; i < count; ++i) {
        // A Boolean element is one byte of its own.
        if (element == wtTrue || element == wtFalse) {
          Byte();
        } else {
          Skip(element);
        }
      }
      EndList();
      return;
    }
    case wtMap: {
      const uint64_t count = Varint(32);
      // An empty map is its count alone, with no byte of key and value types.
      if (count == 0) return;
      const uint8_t types = Byte();
      // A key and a value take at least one byte each, hence half the bytes left.
      if (count > static_cast<uint64_t>(FEnd - FPos) / 2) Fail("a metadata map is longer than the metadata");
      Enter();
      for (uint64_t i = 0; i < count; ++i) {
        for (const uint8_t t : {static_cast<uint8_t>(types >> 4), static_cast<uint8_t>(types & 0x0F)}) {
          if (t == wtTrue || t == wtFalse) {
            Byte();
          } else {
            Skip(t);
          }
        }
      }
      --FDepth;
      return;
    }
    case wtStruct: {
      BeginStruct();
      int16_t id = 0;
      uint8_t type = 0;
      while (NextField(id, type)) Skip(type);
      return;
    }
    default:
      Fail("metadata holds an unknown field type");
  }
}

}  // namespace zel
