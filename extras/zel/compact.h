// The Thrift compact protocol, as far as the Parquet file metadata needs it:
// an encoder that writes structures field by field, and a decoder that reads
// them from a bounded buffer and skips whatever a caller does not know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// Raised inside the library; the entry points turn it into their message.
struct TZelError {
  std::string Message;
};

[[noreturn]] void Fail(std::string Message);

// Wire types of the compact protocol.
enum TWireType : uint8_t {
  wtStop = 0,
  wtTrue = 1,
  wtFalse = 2,
  wtByte = 3,
  wtI16 = 4,
  wtI32 = 5,
  wtI64 = 6,
  wtDouble = 7,
  wtBinary = 8,
  wtList = 9,
  wtSet = 10,
  wtMap = 11,
  wtStruct = 12,
};

class TCompactWriter {
 public:
  void I32(int16_t Id, int32_t Value);
  void I64(int16_t Id, int64_t Value);
  void Bool(int16_t Id, bool Value);
  void Binary(int16_t Id, std::string_view Value);
  // A structure-valued field; EndStruct closes it.
  void BeginStruct(int16_t Id);
  void EndStruct();
  // A list field of Count elements, then the elements one by one.
  void BeginList(int16_t Id, TWireType Element, size_t Count);
  void ElementI32(int32_t Value);
  void ElementBinary(std::string_view Value);
  void BeginElementStruct();
  // Ends the outermost structure.
  void Finish();
  const std::string& Bytes() const { return FOut; }

 private:
  void FieldHeader(int16_t Id, uint8_t Type);
  void Varint(uint64_t Value);
  void ZigZag(int64_t Value);
  std::string FOut;
  int16_t FLastId = 0;
  std::vector<int16_t> FOuterIds;
};

// Reads from [Data, Data + Size) and never past it. Every length and count is
// checked against the bytes left, every varint against its width, and the
// nesting of structures and containers is bounded.
class TCompactReader {
 public:
  TCompactReader(const uint8_t* Data, size_t Size) : FPos(Data), FEnd(Data + Size), FBegin(Data) {}

  // Enters a structure (the outermost one, or a field or element of type
  // wtStruct); NextField then gives its fields until it returns false at the
  // structure's end.
  void BeginStruct();
  bool NextField(int16_t& Id, uint8_t& Type);

  // Field values; Expect the wire type first.
  int8_t I8(uint8_t Type);
  int32_t I32(uint8_t Type);
  int64_t I64(uint8_t Type);
  bool Bool(uint8_t Type);
  std::string Binary(uint8_t Type);
  // A list or set header: checks the wire type and gives the element count.
  size_t BeginList(uint8_t Type, uint8_t& Element);
  void EndList() { --FDepth; }
  // An element of a list.
  int32_t ElementI32(uint8_t Element);
  std::string ElementBinary(uint8_t Element);
  void Skip(uint8_t Type);

  size_t Consumed() const { return static_cast<size_t>(FPos - FBegin); }

 private:
  uint8_t Byte();
  uint64_t Varint(unsigned Bits);
  int64_t ZigZag(unsigned Bits);
  void Enter();
  const uint8_t* FPos;
  const uint8_t* FEnd;
  const uint8_t* FBegin;
  int FDepth = 0;
  int16_t FLastId = 0;
  std::vector<int16_t> FOuterIds;
};

}  // namespace zel
