/*
 * Decodes one column chunk of a Parquet file into a TDecodedColumn. DecodeChunk walks the pages:
 * it reads a header, decompresses the body, takes off the definition levels, decodes the stored
 * values by the page's encoding and appends one entry per row. A dictionary page is kept aside for
 * the data pages after it. String values are spans into the file's bytes or into Column.Pool, so
 * both must outlive the use of the column. Budget is shared by the steps that fill the pool and
 * shrinks with each.
 */
#include "extras/zel/pages.h"

#include <snappy-c.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

#include "extras/zel/compact.h"
#include "extras/zel/meta.h"

namespace zel {

namespace {

// The largest page the stand-in decompresses; real writers cut pages at
// about a megabyte.
constexpr int32_t kMaxDecompressedPage = 256 << 20;

// Bytes [Data, Data + Size).
struct TView {
  const uint8_t* Data = nullptr;
  size_t Size = 0;

  // N must not exceed Size, or the subtraction would wrap to a huge size and defeat the later
  // bounds checks; callers compare first.
  TView Skip(size_t N) const { return {Data + N, Size - N}; }
};

// ---- codecs

// Out holds one byte more than the page needs, so that a stream of no bytes
// can end and a longer one shows.
void Inflate(TView In, std::string& Out) {
  z_stream z{};
  // 16 + the largest window: a gzip stream, as the format prescribes.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) Fail("zlib cannot be initialised");
  z.next_in = const_cast<Bytef*>(In.Data);
  z.avail_in = static_cast<uInt>(In.Size);
  z.next_out = reinterpret_cast<Bytef*>(Out.data());
  z.avail_out = static_cast<uInt>(Out.size());
  int result = Z_OK;
  for (;;) {
    // Z_OK means progress with more to do. When input or output runs out, inflate gives
    // Z_BUF_ERROR, which ends the loop. Resetting for a further member keeps the output position,
    // so its bytes follow the earlier ones.
    result = inflate(&z, Z_NO_FLUSH);
    // A page may hold several gzip members one after the other.
    if (result == Z_STREAM_END && z.avail_in > 0 && inflateReset(&z) == Z_OK) continue;
    if (result != Z_OK) break;
  }
  // Exactly the spare byte must be left: for a page of 100 bytes Out has 101, and avail_out 1
  // means that 100 were written. Zero left means too long a stream, more than one too short a
  // stream.
  const bool whole = result == Z_STREAM_END && z.avail_out == 1;
  // Runs before the test because Fail does not return and the zlib state would leak.
  inflateEnd(&z);
  if (!whole) Fail("a gzip page is corrupt or does not match its size");
  Out.pop_back();
}

// A codec by its name in the format, with its number; a number the format
// does not name alone.
std::string CodecText(int32_t Codec) {
  const char* name = nullptr;
  switch (Codec) {
    case codecUncompressed: name = "UNCOMPRESSED"; break;
    case codecSnappy: name = "SNAPPY"; break;
    case codecGzip: name = "GZIP"; break;
    case codecLzo: name = "LZO"; break;
    case codecBrotli: name = "BROTLI"; break;
    case codecLz4: name = "LZ4"; break;
    case codecZstd: name = "ZSTD"; break;
    case codecLz4Raw: name = "LZ4_RAW"; break;
    default: break;
  }
  // Codec 4 reads "BROTLI (codec 4)", an unnamed 99 just "codec 99".
  const std::string number = "codec " + std::to_string(Codec);
  return name != nullptr ? std::string(name) + " (" + number + ")" : number;
}

// A column's name in double quotes, kept ASCII as every message is: a byte
// outside printable ASCII, a quote and a backslash are written as \xHH.
std::string QuotedName(std::string_view Name) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : Name) {
    // Where char is signed, bytes from 0x80 up would be negative and index kDigits out of range.
    // Byte 0xC3 is written as \xC3: its upper half is 12, digit C, its lower half 3.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E || c == '"' || c == '\\') {
      out += "\\x";
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The page's bytes as they are when uncompressed; otherwise decompressed into
// Out, which must then outlive the result. Column is the chunk's column name,
// for the message of a codec without support.
TView Decompress(int32_t Codec, TView In, int32_t Size, std::string& Out, std::string_view Column) {
  // Tested before the cast, which would turn -1 into a huge count.
  if (Size < 0) Fail("a page's sizes are inconsistent");
  const auto size = static_cast<size_t>(Size);
  if (Codec == codecUncompressed) {
    // Out stays untouched on this path, and the limit below does not apply, since nothing is
    // allocated.
    if (In.Size != size) Fail("a page's sizes are inconsistent");
    return In;
  }
  if (Size > kMaxDecompressedPage) Fail("a page is larger than the stand-in decompresses");
  Out.assign(size, '\0');
  switch (Codec) {
    case codecSnappy: {
      // The length the stream declares is compared with the header's before any output is written.
      // The variable then goes in as the room in Out and comes back as the bytes produced.
      size_t length = 0;
      if (snappy_uncompressed_length(reinterpret_cast<const char*>(In.Data), In.Size, &length) != SNAPPY_OK ||
          length != size) {
        Fail("a Snappy page is corrupt or does not match its size");
      }
      if (snappy_uncompress(reinterpret_cast<const char*>(In.Data), In.Size, Out.data(), &length) != SNAPPY_OK ||
          length != size) {
        Fail("a Snappy page is corrupt or does not match its size");
      }
      break;
    }
    case codecGzip:
      // The spare byte that Inflate counts on and takes off again.
      Out.push_back('\0');
      Inflate(In, Out);
      break;
    case codecZstd: {
      const size_t done = ZSTD_decompress(Out.data(), size, In.Data, In.Size);
      // The result is an error code or a byte count, so both are tested; a short result would
      // leave zeros at the end of the page.
      if (ZSTD_isError(done) || done != size) Fail("a zstd page is corrupt or does not match its size");
      break;
    }
    default:
      Fail("the codec of a column chunk is not supported: " + CodecText(Codec) + " in column " +
           QuotedName(Column));
  }
  return {reinterpret_cast<const uint8_t*>(Out.data()), size};
}

// ---- bit-level reading

// Width bits (at most 64) from bit Offset on, least significant bit first;
// the caller has checked that the bytes are there.
uint64_t Bits(const uint8_t* Data, uint64_t Offset, unsigned Width) {
  uint64_t value = 0;
  // Takes the bits piecewise up to each byte border. Width 3 at Offset 6 takes two bits of the
  // first byte, then one of the second, placed at position 2: bytes C0 01 give 3 | 1 << 2 = 7.
  // Width 0 reads no byte and gives 0.
  for (unsigned done = 0; done < Width;) {
    const uint64_t bit = Offset + done;
    const unsigned shift = static_cast<unsigned>(bit % 8);
    const unsigned take = std::min(8 - shift, Width - done);
    const uint64_t part = (static_cast<uint64_t>(Data[bit / 8]) >> shift) & ((1u << take) - 1);
    value |= part << done;
    done += take;
  }
  return value;
}

// Seven bits per byte, lowest group first; the top bit says that more follow. Bytes AC 02 give
// 0x2C | 2 << 7 = 300. In advances past what was read.
uint64_t Uvarint(TView& In) {
  uint64_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    if (In.Size == 0) Fail("an encoded stream ends early");
    // The tenth byte shifts by 63; an eleventh would shift by 70, which is undefined for 64 bits.
    if (shift >= 64) Fail("an encoded stream holds an over-long integer");
    const uint8_t b = In.Data[0];
    In = In.Skip(1);
    value |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return value;
  }
}

// Maps 0, 1, 2, 3 back to 0, -1, 1, -2. For 3 the half is 1 and the mask all ones, which gives -2
// in two's complement. The arithmetic is unsigned, so it wraps without undefined behaviour.
uint64_t ZigZag(TView& In) {
  const uint64_t u = Uvarint(In);
  return (u >> 1) ^ (~(u & 1) + 1);
}

// Copied with memcpy because the four bytes may lie at any alignment.
uint32_t LittleEndian32(TView& In) {
  if (In.Size < 4) Fail("an encoded stream ends early");
  uint32_t v = 0;
  std::memcpy(&v, In.Data, 4);
  In = In.Skip(4);
  return v;
}

// The RLE / bit-packed hybrid of levels, dictionary indices and Booleans.
class THybrid {
 public:
  // Next returns 32 bits, hence the limit. Width 0 is allowed: its runs take no value bytes and
  // give 0.
  THybrid(TView In, unsigned Width) : FIn(In), FWidth(Width) {
    if (Width > 32) Fail("an RLE stream has a bit width beyond 32");
  }

  uint32_t Next() {
    while (FLeft == 0) Header();
    // The loop above also steps over runs of length zero. Past the last run Uvarint fails, so a
    // short stream is noticed at the first missing value.
    --FLeft;
    if (!FPacked) return FValue;
    return static_cast<uint32_t>(Bits(FPackedData, FPackedIndex++ * FWidth, FWidth));
  }

 private:
  // The low bit picks the kind of run. Header 3 is one bit-packed group of 8 values, which at
  // width 2 take 2 bytes. Header 10 is 5 copies of one value, stored in as many whole bytes as the
  // width needs.
  void Header() {
    const uint64_t header = Uvarint(FIn);
    // Keeps groups below 2^31, so neither groups * FWidth nor groups * 8 can overflow 64 bits.
    if (header > UINT32_MAX) Fail("an RLE stream holds an over-long run");
    if ((header & 1) != 0) {
      const uint64_t groups = header >> 1;
      const uint64_t bytes = groups * FWidth;
      // Checks the whole run at once, which is what lets Next call Bits without a test per value.
      if (bytes > FIn.Size) Fail("an RLE stream ends early");
      FPacked = true;
      FPackedData = FIn.Data;
      FPackedIndex = 0;
      FLeft = groups * 8;
      FIn = FIn.Skip(static_cast<size_t>(bytes));
    } else {
      const size_t bytes = (FWidth + 7) / 8;
      if (bytes > FIn.Size) Fail("an RLE stream ends early");
      uint32_t value = 0;
      for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(FIn.Data[i]) << (8 * i);
      // Whole bytes can hold more than FWidth bits. Width 32 is left out because shifting a 32-bit
      // value by 32 is undefined.
      if (FWidth < 32 && (value >> FWidth) != 0) Fail("an RLE run's value exceeds its bit width");
      FPacked = false;
      FValue = value;
      FLeft = header >> 1;
      FIn = FIn.Skip(bytes);
    }
  }

  TView FIn;
  unsigned FWidth;
  // Values still to come from the current run; zero, as at the start, makes Next read a header.
  uint64_t FLeft = 0;
  bool FPacked = false;
  uint32_t FValue = 0;
  // Start of the current bit-packed run; FPackedIndex counts the values already taken from it.
  const uint8_t* FPackedData = nullptr;
  uint64_t FPackedIndex = 0;
};

// N values of a DELTA_BINARY_PACKED stream, as 64-bit two's complement (an
// INT32 column keeps the low half); gives the bytes the stream took.
size_t DecodeDeltas(TView In, uint64_t N, std::vector<uint64_t>& Out) {
  const TView start = In;
  const uint64_t blockSize = Uvarint(In);
  const uint64_t miniblocks = Uvarint(In);
  const uint64_t total = Uvarint(In);
  // The first value stands in the header; each later one adds a delta to its predecessor.
  uint64_t last = ZigZag(In);
  // A block of 128 values in 4 miniblocks gives 32 each. The multiple of 32 makes a packed
  // miniblock end on a byte border at any width, and the zero test stands before the divisions.
  if (blockSize == 0 || blockSize % 128 != 0 || blockSize > (1u << 20) || miniblocks == 0 ||
      blockSize % miniblocks != 0 || (blockSize / miniblocks) % 32 != 0) {
    Fail("a delta-encoded stream has a malformed header");
  }
  if (total != N) Fail("a delta-encoded stream holds another number of values than its page");
  Out.clear();
  // An empty stream still has its full header, first value included, and the caller must step over
  // it.
  if (N == 0) return static_cast<size_t>(In.Data - start.Data);
  Out.reserve(static_cast<size_t>(N));
  Out.push_back(last);
  const uint64_t perMiniblock = blockSize / miniblocks;
  while (Out.size() < N) {
    const uint64_t minDelta = ZigZag(In);
    if (miniblocks > In.Size) Fail("a delta-encoded stream ends early");
    // One width byte per miniblock stands ahead of the packed data, even for miniblocks the last
    // block leaves unused. The loop stops before those, so their widths are not examined and no
    // bytes are expected for them.
    const uint8_t* widths = In.Data;
    In = In.Skip(static_cast<size_t>(miniblocks));
    for (uint64_t m = 0; m < miniblocks && Out.size() < N; ++m) {
      const unsigned width = widths[m];
      if (width > 64) Fail("a delta-encoded stream has a bit width beyond 64");
      // 32 values of width 3 take 32 * 3 / 8 = 12 bytes. The whole miniblock must be there even
      // when fewer values are wanted, as the skip below passes over its padding.
      const uint64_t bytes = perMiniblock * width / 8;
      if (bytes > In.Size) Fail("a delta-encoded stream ends early");
      for (uint64_t i = 0; i < perMiniblock && Out.size() < N; ++i) {
        last += minDelta + Bits(In.Data, i * width, width);  // wraps, as the encoder's arithmetic
        Out.push_back(last);
      }
      In = In.Skip(static_cast<size_t>(bytes));
    }
  }
  return static_cast<size_t>(In.Data - start.Data);
}

// ---- values

// Decoded values of a page or a dictionary: fixed-width bytes or spans.
struct TValues {
  // Used for every type but byte arrays, in elements of DecodedWidth bytes.
  std::string Fixed;
  // The spans do not own their bytes, which lie in the file, in a kept page or in a pool buffer.
  std::vector<TSpan> Strings;
  // Set by the caller, not by the value decoders; DictionaryValues checks its indices against it.
  uint64_t Count = 0;
};

// N comes from a page header, so it is held against In.Size before anything of that size is
// allocated. The values must fill the view exactly.
void PlainValues(int32_t Physical, TView In, uint64_t N, TValues& V) {
  if (Physical == ptByteArray) {
    // Each value takes at least its 4-byte length.
    if (N > In.Size / 4) Fail("a page's size does not match its values");
    V.Strings.reserve(static_cast<size_t>(N));
    for (uint64_t i = 0; i < N; ++i) {
      const uint32_t length = LittleEndian32(In);
      if (length > In.Size) Fail("a string value lies beyond its page");
      V.Strings.push_back({reinterpret_cast<const char*>(In.Data), static_cast<int64_t>(length)});
      In = In.Skip(length);
    }
    if (In.Size != 0) Fail("a page holds more bytes than its values");
    return;
  }
  if (Physical == ptBoolean) {
    // Ten Booleans take (10 + 7) / 8 = 2 bytes; in Fixed each bit becomes a byte of its own.
    if (In.Size != (N + 7) / 8) Fail("a page's size does not match its values");
    V.Fixed.resize(static_cast<size_t>(N));
    for (uint64_t i = 0; i < N; ++i) V.Fixed[i] = static_cast<char>(Bits(In.Data, i, 1));
    return;
  }
  const size_t width = DecodedWidth(Physical);
  // The division comes first because N * width could wrap for a large N.
  if (In.Size / width < N || In.Size != N * width) Fail("a page's size does not match its values");
  V.Fixed.assign(reinterpret_cast<const char*>(In.Data), In.Size);
}

// Booleans in the RLE encoding: a 4-byte length, then the hybrid of width 1.
void RleBooleans(TView In, uint64_t N, TValues& V) {
  const uint32_t length = LittleEndian32(In);
  if (length > In.Size) Fail("an RLE stream ends early");
  THybrid bits({In.Data, length}, 1);
  V.Fixed.resize(static_cast<size_t>(N));
  for (uint64_t i = 0; i < N; ++i) V.Fixed[i] = static_cast<char>(bits.Next());
}

// Width 4 keeps the low half of sums formed in 64 bits. Wrapping addition agrees modulo 2^32, so
// the result is what 32-bit arithmetic would give.
void DeltaIntegers(int32_t Physical, TView In, uint64_t N, TValues& V) {
  std::vector<uint64_t> values;
  DecodeDeltas(In, N, values);
  const size_t width = DecodedWidth(Physical);
  V.Fixed.resize(static_cast<size_t>(N) * width);
  for (uint64_t i = 0; i < N; ++i) {
    if (width == 4) {
      const auto low = static_cast<uint32_t>(values[i]);
      std::memcpy(V.Fixed.data() + i * 4, &low, 4);
    } else {
      std::memcpy(V.Fixed.data() + i * 8, &values[i], 8);
    }
  }
}

// Lengths, then the values' bytes one after the other.
void DeltaLengthStrings(TView In, uint64_t N, TValues& V) {
  std::vector<uint64_t> lengths;
  // DecodeDeltas works on a copy of the view, so its byte count is needed to reach the characters
  // behind the lengths.
  In = In.Skip(DecodeDeltas(In, N, lengths));
  V.Strings.reserve(static_cast<size_t>(N));
  for (const uint64_t length : lengths) {
    // A negative length arrives as a huge unsigned number and fails here too.
    if (length > In.Size) Fail("a string value lies beyond its page");
    V.Strings.push_back({reinterpret_cast<const char*>(In.Data), static_cast<int64_t>(length)});
    In = In.Skip(static_cast<size_t>(length));
  }
  if (In.Size != 0) Fail("a page holds more bytes than its values");
}

// Each value is a prefix of the one before it and a suffix of its own; the
// values are put together in a buffer of the pool.
void DeltaStrings(TView In, uint64_t N, TValues& V, TDecodedColumn& Column, int64_t& Budget) {
  std::vector<uint64_t> prefixes;
  In = In.Skip(DecodeDeltas(In, N, prefixes));
  TValues suffixes;
  DeltaLengthStrings(In, N, suffixes);
  uint64_t total = 0;
  uint64_t previous = 0;
  // This pass only measures, so that the buffer is allocated once and spans into it stay valid.
  // After "abc", prefix 2 with suffix "d" gives "abd", a total of 3 + 3 = 6. As previous starts at
  // 0, the first value can have no prefix.
  for (uint64_t i = 0; i < N; ++i) {
    if (prefixes[i] > previous) Fail("a string's prefix is longer than the value before it");
    previous = prefixes[i] + static_cast<uint64_t>(suffixes.Strings[i].Size);
    total += previous;
    // Repeated prefixes let a small page stand for a large output, so the sum is tested at every
    // value, long before it could wrap.
    if (total > static_cast<uint64_t>(INT32_MAX)) Fail("a page's values are too large");
  }
  Charge(Budget, total);
  std::string& buffer = Column.Pool.emplace_back(static_cast<size_t>(total), '\0');
  V.Strings.reserve(static_cast<size_t>(N));
  size_t at = 0;
  const char* before = buffer.data();
  for (uint64_t i = 0; i < N; ++i) {
    char* value = buffer.data() + at;
    // The previous value ends where this one begins, so the two ranges do not overlap.
    std::memcpy(value, before, static_cast<size_t>(prefixes[i]));
    const TSpan& suffix = suffixes.Strings[i];
    if (suffix.Size > 0) std::memcpy(value + prefixes[i], suffix.Data, static_cast<size_t>(suffix.Size));
    const int64_t size = static_cast<int64_t>(prefixes[i]) + suffix.Size;
    V.Strings.push_back({value, size});
    before = value;
    at += static_cast<size_t>(size);
  }
}

// Byte k of value i lies at k * N + i.
void SplitStreams(int32_t Physical, TView In, uint64_t N, TValues& V) {
  const size_t width = DecodedWidth(Physical);
  if (In.Size / width < N || In.Size != N * width) Fail("a page's size does not match its values");
  V.Fixed.resize(In.Size);
  for (uint64_t i = 0; i < N; ++i) {
    // With 3 values of width 4, byte 2 of value 1 is read at 2 * 3 + 1 = 7 and written at 1 * 4 +
    // 2 = 6.
    for (size_t k = 0; k < width; ++k) V.Fixed[i * width + k] = static_cast<char>(In.Data[k * N + i]);
  }
}

void DictionaryValues(TView In, uint64_t N, const TValues& Dictionary, int32_t Physical, TValues& V) {
  if (In.Size == 0) Fail("an RLE stream ends early");
  // The first byte is the bit width of the indices; THybrid refuses one above 32.
  THybrid indices(In.Skip(1), In.Data[0]);
  const size_t width = DecodedWidth(Physical);
  if (Physical == ptByteArray) {
    V.Strings.reserve(static_cast<size_t>(N));
  } else {
    V.Fixed.reserve(static_cast<size_t>(N) * width);
  }
  for (uint64_t i = 0; i < N; ++i) {
    const uint32_t index = indices.Next();
    if (index >= Dictionary.Count) Fail("a dictionary index lies beyond its dictionary");
    if (Physical == ptByteArray) {
      // Copies only the span, so equal values share the dictionary's bytes.
      V.Strings.push_back(Dictionary.Strings[index]);
    } else {
      V.Fixed.append(Dictionary.Fixed, index * width, width);
    }
  }
}

// N counts stored values, without the nulls. A break means that the encoding does not fit the
// column's type and leads to the common failure at the end.
void DecodeValues(int32_t Encoding, TView In, uint64_t N, const std::optional<TValues>& Dictionary,
                  TDecodedColumn& Column, int64_t& Budget, TValues& V) {
  const int32_t physical = Column.Physical;
  const bool integer = physical == ptInt32 || physical == ptInt64;
  const bool real = physical == ptFloat || physical == ptDouble;
  V.Count = N;
  switch (Encoding) {
    case encPlain: PlainValues(physical, In, N, V); return;
    // In a data page both numbers mean the same layout: a width byte, then the indices.
    case encPlainDictionary:
    case encRleDictionary:
      if (!Dictionary) Fail("a page refers to a dictionary its column chunk lacks");
      DictionaryValues(In, N, *Dictionary, physical, V);
      return;
    case encRle:
      if (physical != ptBoolean) break;
      RleBooleans(In, N, V);
      return;
    case encDeltaBinaryPacked:
      if (!integer) break;
      DeltaIntegers(physical, In, N, V);
      return;
    case encDeltaLengthByteArray:
      if (physical != ptByteArray) break;
      DeltaLengthStrings(In, N, V);
      return;
    case encDeltaByteArray:
      if (physical != ptByteArray) break;
      DeltaStrings(In, N, V, Column, Budget);
      return;
    case encByteStreamSplit:
      if (!integer && !real) break;
      SplitStreams(physical, In, N, V);
      return;
    default: break;
  }
  Fail("a page's encoding is not supported for its column");
}

// ---- pages

// The definition levels of a page's NumValues entries: 1 where a value is
// stored. Without levels (a REQUIRED column) every entry holds one.
std::vector<uint8_t> Levels(TView In, uint64_t Count) {
  // Width 1 allows only the levels 0 and 1, as an optional column without nesting has them.
  THybrid levels(In, 1);
  std::vector<uint8_t> defined(static_cast<size_t>(Count));
  for (uint64_t i = 0; i < Count; ++i) defined[i] = static_cast<uint8_t>(levels.Next());
  return defined;
}

// Appends a page's entries: the values where the levels say so, nulls elsewhere.
void AppendRows(const std::vector<uint8_t>* Defined, uint64_t Count, const TValues& V, TDecodedColumn& Column) {
  const size_t width = DecodedWidth(Column.Physical);
  // Runs over the stored values while i runs over the entries: levels 1, 0, 1 take value 0, a null
  // and value 1.
  uint64_t next = 0;
  for (uint64_t i = 0; i < Count; ++i) {
    const bool present = Defined == nullptr || (*Defined)[i] != 0;
    if (Column.Optional) Column.Nulls.push_back(present ? 0 : 1);
    if (Column.Physical == ptByteArray) {
      Column.Strings.push_back(present ? V.Strings[next] : TSpan{});
    } else if (present) {
      Column.Fixed.append(V.Fixed, next * width, width);
    } else {
      // A null still takes a slot of zeros, so that row i stays at i * width.
      Column.Fixed.append(width, '\0');
    }
    if (present) ++next;
  }
}


}  // namespace

// The width in memory, which for Booleans and byte arrays differs from that in the file. Other
// types give 0; PlainValues and SplitStreams divide by the result, so a column of such a type must
// not reach them.
size_t DecodedWidth(int32_t Physical) {
  switch (Physical) {
    case ptBoolean: return 1;
    case ptInt32:
    case ptFloat: return 4;
    case ptInt64:
    case ptDouble: return 8;
    case ptByteArray: return sizeof(TSpan);
    default: return 0;
  }
}

// Budget must not be negative, since the cast would make it huge. The test keeps it so, as no more
// than what is left is taken.
void Charge(int64_t& Budget, uint64_t Bytes) {
  if (Bytes > static_cast<uint64_t>(Budget)) Fail("the file's values need more memory than the stand-in allows");
  Budget -= static_cast<int64_t>(Bytes);
}

// Begin to End must lie within File; pages are checked against End alone. Zero Rows read no page,
// and pages behind the last needed row stay unread. Entries are appended page by page, so a
// failure can leave Column partly filled.
void DecodeChunk(const uint8_t* File, int64_t Begin, int64_t End, int32_t Codec, int64_t Rows,
                 std::string_view Name, TDecodedColumn& Column, int64_t& Budget) {
  std::optional<TValues> dictionary;
  // A decompressed page stays in the pool where spans may point into it;
  // otherwise one scratch buffer serves page after page.
  std::string scratch;
  const auto decompress = [&](int32_t PageCodec, TView Stored, int32_t Size) {
    // Fixed-width values are copied out before the next page is read, so they can share scratch;
    // uncompressed bytes stay where they are in the file.
    if (PageCodec == codecUncompressed || Column.Physical != ptByteArray) {
      return Decompress(PageCodec, Stored, Size, scratch, Name);
    }
    std::string buffer;
    Decompress(PageCodec, Stored, Size, buffer, Name);
    Charge(Budget, buffer.size());
    const std::string& kept = Column.Pool.emplace_back(std::move(buffer));
    return TView{reinterpret_cast<const uint8_t*>(kept.data()), kept.size()};
  };
  int64_t pos = Begin;
  int64_t rows = 0;
  bool dataSeen = false;
  while (rows < Rows) {
    if (pos >= End) Fail("a column chunk ends before all its values");
    size_t headerSize = 0;
    const TPageHeader h = DecodePageHeader(File + pos, static_cast<size_t>(End - pos), headerSize);
    pos += static_cast<int64_t>(headerSize);
    // The sign is tested before the size is cast to size_t for the view.
    if (h.CompressedSize < 0 || h.CompressedSize > End - pos) Fail("a page extends beyond its column chunk");
    const TView body{File + pos, static_cast<size_t>(h.CompressedSize)};
    pos += h.CompressedSize;

    if (h.Type == pageIndex) continue;
    if (h.Type == pageDictionary) {
      if (!h.HasDictionaryHeader) Fail("a dictionary page lacks its dictionary page header");
      // At most one dictionary, ahead of the data pages, so that their indices refer to a single
      // known set of values.
      if (dictionary || dataSeen) Fail("a dictionary page follows another page of its column chunk");
      if (h.Encoding != encPlain && h.Encoding != encPlainDictionary) Fail("a dictionary page is not PLAIN encoded");
      if (h.NumValues < 0) Fail("a page's value count is negative");
      const TView values = decompress(Codec, body, h.UncompressedSize);
      dictionary.emplace();
      dictionary->Count = static_cast<uint64_t>(h.NumValues);
      PlainValues(Column.Physical, values, dictionary->Count, *dictionary);
      continue;
    }
    if (h.Type != pageData && h.Type != pageDataV2) Fail("a page of an unknown type");
    dataSeen = true;
    // Compared with the rows still missing, which also bounds what Levels allocates.
    if (h.NumValues < 0 || h.NumValues > Rows - rows) Fail("a page holds more values than the column");
    const auto count = static_cast<uint64_t>(h.NumValues);

    std::vector<uint8_t> defined;
    TView values;
    if (h.Type == pageData) {
      if (!h.HasDataHeader) Fail("a data page lacks its data page header");
      values = decompress(Codec, body, h.UncompressedSize);
      if (Column.Optional) {
        if (h.DefinitionEncoding != encRle) Fail("definition levels of a deprecated encoding are not supported");
        // In version 1 the levels are compressed together with the values and stand in front of
        // them behind a 4-byte length; this call moves values past that length.
        const uint32_t length = LittleEndian32(values);
        if (length > values.Size) Fail("the definition levels lie beyond their page");
        defined = Levels({values.Data, length}, count);
        values = values.Skip(length);
      }
    } else {
      if (!h.HasDataHeaderV2) Fail("a data page of version 2 lacks its header");
      if (h.RepetitionLevelsBytes != 0) Fail("repeated columns are not supported");
      if (h.NumRows != h.NumValues) Fail("a page's row count differs from its value count");
      const int32_t levels = h.DefinitionLevelsBytes;
      if (levels < 0 || levels > h.CompressedSize || levels > h.UncompressedSize) {
        Fail("the definition levels lie beyond their page");
      }
      if (!Column.Optional && levels != 0) Fail("a REQUIRED column's page holds definition levels");
      // In version 2 both sizes in the header include the uncompressed levels. With 60 bytes
      // stored, 100 uncompressed and 10 of levels, 50 bytes must decompress to 90.
      const TView stored = body.Skip(static_cast<size_t>(levels));
      const int32_t size = h.UncompressedSize - levels;
      values = decompress(h.IsCompressed ? Codec : codecUncompressed, stored, size);
      if (Column.Optional) defined = Levels({body.Data, static_cast<size_t>(levels)}, count);
    }

    const uint64_t present =
        Column.Optional ? static_cast<uint64_t>(std::count(defined.begin(), defined.end(), 1)) : count;
    // A negative NumNulls becomes a huge number in the cast and fails as well.
    if (h.Type == pageDataV2 && static_cast<uint64_t>(h.NumNulls) != count - present) {
      Fail("a page's null count differs from its definition levels");
    }
    TValues decoded;
    DecodeValues(h.Encoding, values, present, dictionary, Column, Budget, decoded);
    // Must run before the next page, which may overwrite scratch and needs its own levels; the
    // spans handed over do not depend on decoded itself.
    AppendRows(Column.Optional ? &defined : nullptr, count, decoded, Column);
    rows += h.NumValues;
  }
}

}  // namespace zel
