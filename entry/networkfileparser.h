// Keyword record fields. A keyword record is a line that starts with a tag
// such as "#General" followed by fields Key:value separated by blanks, text
// values between apostrophes. A reader cuts the tag with CutToken, turns the
// rest of the line into a field dictionary with ParseRecordFields and then
// asks the dictionary for each key it knows with the typed getters below.
//
// Getters of DictionaryUtils: a missing key does nothing unless stated
// otherwise (value left alone, no error, result false). An unreadable value
// sets the error flag, which is never reset, so one flag collects the errors
// of a whole record; a getter that sets it may or may not have changed the
// value (the reader drops the record anyway).
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/guid.h"
#include "platform/text.h"
#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// A key to look up in a field dictionary with what the lookup computes from
// it (its folded head, its hash and its presence bit) computed once: at
// compile time for a literal, on construction for any other text. Readers
// ask for their keys by literal millions of times, so these lookups skip the
// hashing.
class TFieldKey {
 public:
  template <size_t N>
  consteval TFieldKey(const char (&key)[N]) : TFieldKey(std::string_view(key, N - 1)) {}
  constexpr TFieldKey(std::string_view key)
      : Text(key),
        Head(FoldedHead(key)),
        Hash(key.empty() ? 0 : HashOf(Head, key.size(), Byte(key, key.size() - 1))),
        Bit(key.empty() ? 0 : PresenceBit(Hash)) {}
  TFieldKey(const std::string& key) : TFieldKey(std::string_view(key)) {}
  // A pointer (a choice between literals, say); a literal itself takes the
  // form above, which is the more specialized.
  template <class T>
    requires std::is_same_v<T, const char*> || std::is_same_v<T, char*>
  TFieldKey(T key) : TFieldKey(std::string_view(key)) {}

  std::string_view Text;
  // The first eight bytes (all of a shorter key, the rest zero) as a
  // little-endian number with a..z turned into A..Z: two keys of the same
  // length up to eight bytes are the same key exactly when their heads are
  // equal.
  uint64_t Head;
  uint64_t Hash;
  uint64_t Bit;  // 0 for the empty key, which is never stored

  // Eight bytes with every a..z turned into A..Z and every other byte kept.
  static constexpr uint64_t UpperWord(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t low7 = w & ~kHigh;                        // each byte below 0x80: no carries
    const uint64_t fromA = low7 + (0x80 - 'a') * kOnes;      // high bit: the byte is 'a' or above
    const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kOnes;  // high bit: above 'z'
    const uint64_t letters = fromA & ~pastZ & ~w & kHigh;    // a..z, the byte itself below 0x80
    return w - (letters >> 2);                               // 0x20 off each of them
  }
  // The head of `key` (see Head).
  static constexpr uint64_t FoldedHead(std::string_view key) {
    return UpperWord(Load(key, 0, key.size() < 8 ? key.size() : 8));
  }
  // The hash of a non-empty key of `size` bytes from its head and its last
  // byte, so that every spelling of a key has the same: keys up to eight
  // bytes are hashed whole, longer ones that differ only between their
  // eighth and last byte merely share a hash and cost a comparison. The
  // multiplications leave their best bits at the top, where the index of a
  // dictionary takes its slot from.
  static constexpr uint64_t HashOf(uint64_t head, size_t size, uint64_t lastByte) {
    return ((head ^ size) * 0x9E3779B97F4A7C15ull) ^ ((lastByte & 0xDF) * 0xC2B2AE3D27D4EB4Full);
  }
  // The bit of a key in a dictionary's presence mask: the top six bits of
  // its hash.
  static constexpr uint64_t PresenceBit(uint64_t hash) { return uint64_t{1} << (hash >> 58); }
  static constexpr uint64_t Byte(std::string_view key, size_t at) { return static_cast<unsigned char>(key[at]); }

 private:
  // `count` bytes (at most eight) from `at` as a little-endian number (one
  // load at run time on a little-endian machine).
  static constexpr uint64_t Load(std::string_view key, size_t at, size_t count) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
      uint64_t v = 0;
      std::memcpy(&v, key.data() + at, count);
      return v;
    }
    uint64_t v = 0;
    for (size_t i = count; i-- > 0;) v = (v << 8) | Byte(key, at + i);
    return v;
  }
};

// The field dictionary of one record. Keys compare with ASCII case folding, so
// that every spelling of a key finds the same entry; the first entry of a key
// wins and an empty key is never stored.
//
// A reader parses millions of records into one dictionary, so it is built to
// be refilled without allocating: its entries hold offsets of key and value
// into the record text (offsets rather than views, so moving or copying the
// dictionary keeps them valid). That text is either a copy in the
// dictionary's own buffer, whose capacity is reused, or, filled by
// ParseRecordFieldsOfLine, the caller's text itself, borrowed without a copy.
// A small open-addressing index over the key hashes finds a key; its slots
// are reset one by one on clear, so a table once grown for a long record
// costs nothing on the short ones after it. A key's hash comes from its
// folded head, which the entry keeps, so that a key of up to eight bytes is
// told apart by comparing two numbers. Readers ask for many more keys than a
// record holds: a 64-bit mask with one bit per stored key (six bits of its
// hash) turns most missing keys away before the index is probed.
// Views returned by get() stay valid until the dictionary is next changed
// (and, for a borrowed text, while that text lives).
class TFieldDict {
 public:
  TFieldDict() = default;
  // The fields in order, each added as by try_emplace.
  TFieldDict(std::initializer_list<std::pair<std::string_view, std::string_view>> fields);

  void clear();
  // Room for `n` entries without growing.
  void reserve(size_t n);
  size_t size() const { return Count; }
  bool empty() const { return Count == 0; }

  // The value of `key`, or nothing when it is missing.
  std::optional<std::string_view> get(const TFieldKey& key) const;
  bool contains(const TFieldKey& key) const { return FindEntry(key) != kNone; }
  size_t count(const TFieldKey& key) const { return contains(key) ? 1 : 0; }

  // Adds the field unless its key is empty or already present (the first
  // occurrence wins); true when added. A borrowed text is copied into the
  // dictionary's buffer first.
  bool try_emplace(std::string_view key, std::string_view value);

 private:
  friend void ParseRecordFields(std::string_view text, TFieldDict& dict);
  friend void ParseRecordFieldsOfLine(std::string_view text, TFieldDict& dict);
  // Both: the text copied into Text or, with `borrow`, referred to.
  void Parse(std::string_view text, bool borrow);

  struct TEntry {
    size_t KeyPos, KeyLen, ValuePos, ValueLen;
    uint64_t Head;  // TFieldKey::Head of the key
    size_t Slot;    // the index slot that points at this entry
  };
  static constexpr size_t kNone = SIZE_MAX;

  // The text the offsets count from: the borrowed text or the buffer.
  const char* Base() const { return Borrowed != nullptr ? Borrowed : Text.data(); }
  std::string_view Key(const TEntry& e) const { return std::string_view(Base() + e.KeyPos, e.KeyLen); }
  // The number of the entry of `key`, or kNone. The presence mask is tested
  // here, where the caller's code takes it in, so that a missing key costs
  // no call.
  size_t FindEntry(const TFieldKey& key) const {
    if ((Present & key.Bit) == 0) return kNone;
    return FindHashed(key);
  }
  // FindEntry behind the presence mask.
  size_t FindHashed(const TFieldKey& key) const;
  // FindHashed comparing every byte with case folding.
  [[gnu::noinline]] size_t FindFolded(const TFieldKey& key) const;

  // What adding an entry reads and writes, taken into locals while a record
  // is filled (stores into the entries could otherwise alias the members,
  // which would be read again after each one).
  struct TFill {
    TEntry* Entries;
    size_t Room;  // entries there is room for
    size_t* Index;
    size_t Mask;  // index slots - 1
    int Shift;
    size_t Count;
    uint64_t Present;
  };
  TFill BeginFill();
  void EndFill(const TFill& f) {
    Count = f.Count;
    Present = f.Present;
  }
  // Adds an entry for the text at Base() unless the key is present; true
  // when added. `keyLen` > 0; `head` is the key's TFieldKey::Head. Called
  // once per field of every record, so kept inline.
  bool Add(TFill& f, size_t keyPos, size_t keyLen, size_t valuePos, size_t valueLen, uint64_t head);
  // Room for one more entry, in the entries and in the index (the index at
  // most half full).
  void Grow();
  void GrowIndex(size_t minSlots);

  std::string Text;             // the record text and the fields added by try_emplace
  // The borrowed record text (ParseRecordFieldsOfLine), or nil: the text is
  // in Text.
  const char* Borrowed = nullptr;
  size_t BorrowedSize = 0;
  // The entries in order of arrival: the first Count of them; the vector's
  // size is the room.
  std::vector<TEntry> Entries;
  size_t Count = 0;
  std::vector<size_t> Index;    // entry number + 1 per slot, 0 when free; size a power of two or 0
  int Shift = 64;               // a hash's slot is its top bits: hash >> Shift
  uint64_t Present = 0;         // the PresenceBit of every stored key
};

// Clears `dict` and fills it with the fields of `text` (a record line behind
// its tag). Fields are separated by blanks outside apostrophes; each field is
// split at its first ':' outside apostrophes into key and value, a quote pair
// around either removed. A field without ':' gives its key with an empty value;
// one with an empty key adds nothing; whatever follows a second ':' outside
// apostrophes is dropped. The first occurrence of a key wins.
void ParseRecordFields(std::string_view text, TFieldDict& dict);
// The same without copying `text`: the dictionary refers to it, so `text`
// must outlive every use of the dictionary until it is next cleared or
// filled. For the lines of a file being read, which outlive the read.
void ParseRecordFieldsOfLine(std::string_view text, TFieldDict& dict);

// Removes the first field from `line`: the text up to the first `sep` outside
// quotes, returned without a surrounding quote pair, the separator consumed.
// With no separator the whole line is returned as it is and the line emptied.
// A `quote` of '\0' disables quoting.
std::string SplitQuotedField(std::string& line, char sep, char quote);

// The text between the first and last character when the text has at least
// two characters and both are `quote`; otherwise the text itself.
std::string Dequote(std::string_view text, char quote);
std::string StripQuotePair(std::string_view text, char quote);

// Splits `text` at each `sep` outside quotes into parts[0], parts[1], ... (each
// without a surrounding quote pair). Parts beyond the end of `parts` are
// dropped; entries of `parts` that receive no part are set empty.
void SplitKeyValue(std::string_view text, char sep, std::span<std::string> parts, char quote);

// Count of GUID keys that were missing or held the empty GUID, per thread. A
// keyword reader resets it when it starts and reads it when it ends.
void ResetGuidMissCount();
int32_t GuidMissCount();
// Adds the misses another thread counted for the same read (saturating).
void AddGuidMissCount(int32_t Count);

namespace DictionaryUtils {

// The text as it is; true when the key is present.
bool TryGetString(const TFieldDict& dict, const TFieldKey& key, std::string& value);

// A text of exactly one character (code point); any other text sets the error.
void TryGetChar(const TFieldDict& dict, const TFieldKey& key, char32_t& value, bool& error);

// "1", "TRUE", "WAAR", "WAHR" give true; "0", "FALSE", "ONWAAR", "UNWAHR" give
// false, in any ASCII case. The ShortInt form stores 1 or 0.
void TryGetBool(const TFieldDict& dict, const TFieldKey& key, bool& value, bool& error);
void TryGetBoolAsShortInt(const TFieldDict& dict, const TFieldKey& key, int8_t& value, bool& error);

// Integer text; the narrower forms set the error and leave the value unchanged
// when the number is outside the type's range.
void TryGetInt(const TFieldDict& dict, const TFieldKey& key, int32_t& value, bool& error);
void TryGetShortInt(const TFieldDict& dict, const TFieldKey& key, int8_t& value, bool& error);
void TryGetSmallInt(const TFieldDict& dict, const TFieldKey& key, int16_t& value, bool& error);
void TryGetWord(const TFieldDict& dict, const TFieldKey& key, uint16_t& value, bool& error);

// Floats: the decimal separators ',', '.' and the apostrophe are tried in turn;
// each attempt accepts blanks around the number, a sign, digits with that one
// separator and an exponent, and no thousands separator (so "1.234,5" fails).
void TryGetDouble(const TFieldDict& dict, const TFieldKey& key, double& value, bool& error);
// The fractional part of the float, sign kept.
void TryGetFracDouble(const TFieldDict& dict, const TFieldKey& key, double& value, bool& error);
// The float taken as a date-time (days since 30 December 1899).
void TryGetDateTime(const TFieldDict& dict, const TFieldKey& key, TDateTime& value, bool& error);

// A colour as integer text ("$" hexadecimal as written). "0" leaves the value
// unchanged; any other text that is not integer text raises EConvertError.
void TryGetColor(const TFieldDict& dict, const TFieldKey& key, int32_t& value);

// A GUID in the braced registry form. A missing key or the empty GUID counts
// one miss (GuidMissCount); a text that is no GUID is ignored and not counted.
void TryGetGUID(const TFieldDict& dict, const TFieldKey& key, TGUID& value);

// Numbered keys: looks up `key` followed by the decimal `index`. When present:
// index + 1 and true, and the value (for the float form: only when it reads as
// a float; otherwise the value stays as it is).
bool TryGetIndexString(const TFieldDict& dict, std::string_view key, std::string& value, int32_t& index);
bool TryGetIndexDouble(const TFieldDict& dict, std::string_view key, double& value, int32_t& index);

// Results with a default: the empty text, 0 or the empty GUID when missing;
// an unreadable number gives 0 and sets valueError.
std::string ReturnString(const TFieldDict& dict, const TFieldKey& key);
int32_t ReturnInt(const TFieldDict& dict, const TFieldKey& key, bool& valueError);
double ReturnDouble(const TFieldDict& dict, const TFieldKey& key, bool& valueError);
TGUID ReturnGUID(const TFieldDict& dict, const TFieldKey& key);

}  // namespace DictionaryUtils

namespace ParserUtils {

// `s` without everything up to and including its first ':' (unchanged when it
// holds none); with doTrim also without leading and trailing blanks and control
// characters. For values written without quotes that may hold blanks and ':'.
std::string ParseUnquotedString(std::string_view s, bool doTrim);

// A multi-line note: every U+0014 becomes CR LF, then ParseUnquotedString
// without trimming.
std::string ParseNotitie(std::string_view s);

}  // namespace ParserUtils

}  // namespace norvath::inline NORVATH_PRODUCT
