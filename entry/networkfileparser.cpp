#include "entry/networkfileparser.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "entry/leesutil.h"
#include "platform/errors.h"
#include "platform/numtext.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

thread_local int32_t tGuidMissCount = 0;

// Position of the first `sep` outside quotes, or npos. A quote character
// toggles the quoted state; a `quote` of '\0' never does.
size_t FindUnquoted(std::string_view s, char sep, char quote) {
  bool inQuote = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (quote != '\0' && s[i] == quote)
      inQuote = !inQuote;
    else if (s[i] == sep && !inQuote)
      return i;
  }
  return std::string_view::npos;
}

std::optional<std::string_view> Find(const TFieldDict& dict, const TFieldKey& key) { return dict.get(key); }

// ASCII case-insensitive equality of two texts of the same length. The
// exact spelling, the usual case, is compared a word at a time (the last
// word overlapping the one before it); the letter case is looked at only
// when the spellings differ.
bool SameKey(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  const char* p = a.data();
  const char* q = b.data();
  bool same;
  if (n >= 8) {
    uint64_t x = 0;
    uint64_t y = 0;
    same = true;
    for (size_t i = 0; same && i + 8 < n; i += 8) {
      std::memcpy(&x, p + i, 8);
      std::memcpy(&y, q + i, 8);
      same = x == y;
    }
    std::memcpy(&x, p + n - 8, 8);
    std::memcpy(&y, q + n - 8, 8);
    same = same && x == y;
  } else if (n >= 4) {
    uint32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::memcpy(&x1, p, 4);
    std::memcpy(&y1, q, 4);
    std::memcpy(&x2, p + n - 4, 4);
    std::memcpy(&y2, q + n - 4, 4);
    same = x1 == y1 && x2 == y2;
  } else {
    same = n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
  }
  if (same) return true;
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i] && AsciiUpper(p[i]) != AsciiUpper(q[i])) return false;
  return true;
}

// ReadFloatAnySeparator for a text that is no plain decimal: kept out of
// line, so that the plain reading in front of it costs its callers no
// saved registers.
[[gnu::noinline]] bool ReadFloatOtherForm(std::string_view text, double& value) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A text the point form reads holds neither ',' nor '\'', so each attempt
  // below would read it the same: it is read once, with no copy. Without ','
  // or '\'' every attempt reads that same text, so a failed reading fails
  // them all.
  {
    double v = 0;
    if (ParsePointText(text, v)) {
      value = v;
      return true;
    }
  }
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '\''; })) return false;
  for (char sep : {',', '.', '\''}) {
    if (sep != '.' && text.find('.') != std::string_view::npos) continue;
    std::string candidate(text);
    for (char& c : candidate)
      if (c == sep) c = '.';
    double v = 0;
    if (ParsePointText(candidate, v)) {
      value = v;
      return true;
    }
  }
  return false;
}

// A float written with ',', '.' or the apostrophe as decimal separator, tried
// in that order. Each attempt admits its own separator only, so a text that
// mixes two of them (a thousands separator) fails every attempt. Most values
// are plain decimals, which every attempt reads as the point form does: they
// are read in one pass, before anything else looks at the text.
inline bool ReadFloatAnySeparator(std::string_view text, double& value) {
  return ReadPlainDecimal(text, value) || ReadFloatOtherForm(text, value);
}

// Decodes a text that is exactly one UTF-8 encoded code point.
bool SingleCodePoint(std::string_view text, char32_t& cp) {
  if (text.empty() || !IsValidUtf8(text) || Utf8Length(text) != 1) return false;
  auto lead = static_cast<unsigned char>(text[0]);
  if (text.size() == 1) {
    cp = lead;
    return true;
  }
  char32_t v = lead & (0x7F >> text.size());
  for (size_t k = 1; k < text.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
  cp = v;
  return true;
}

// Integer text within lo..hi; out of range or unreadable sets the error and
// leaves the value alone.
template <class T>
void TryGetRangedInt(const TFieldDict& dict, const TFieldKey& key, T& value, bool& error, int32_t lo, int32_t hi) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return;
  int32_t v = 0;
  if (!ReadIntegerText(*text, v) || v < lo || v > hi) {
    error = true;
    return;
  }
  value = static_cast<T>(v);
}

// `key` followed by the decimal `index`, built on the stack when it fits.
class TIndexedKey {
 public:
  TIndexedKey(std::string_view key, int32_t index) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
    (void)ec;  // an int32_t always fits
    const auto ndigits = static_cast<size_t>(end - digits);
    if (key.size() + ndigits <= sizeof Short) {
      std::memcpy(Short, key.data(), key.size());
      std::memcpy(Short + key.size(), digits, ndigits);
      Text = std::string_view(Short, key.size() + ndigits);
    } else {
      Long.reserve(key.size() + ndigits);
      Long.append(key).append(digits, ndigits);
      Text = Long;
    }
  }
  TIndexedKey(const TIndexedKey&) = delete;
  TIndexedKey& operator=(const TIndexedKey&) = delete;
  std::string_view View() const { return Text; }

 private:
  char Short[64];
  std::string Long;
  std::string_view Text;
};

int32_t NextIndex(int32_t index) {
  if (index == std::numeric_limits<int32_t>::max()) throw EIntOverflow();
  return index + 1;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string Dequote(std::string_view text, char quote) {
  if (quote != '\0' && text.size() >= 2 && text.front() == quote && text.back() == quote)
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

std::string StripQuotePair(std::string_view text, char quote) { return Dequote(text, quote); }

std::string SplitQuotedField(std::string& line, char sep, char quote) {
  size_t i = FindUnquoted(line, sep, quote);
  if (i == std::string::npos) {
    std::string all;
    all.swap(line);
    return all;
  }
  std::string field = Dequote(std::string_view(line).substr(0, i), quote);
  line.erase(0, i + 1);
  return field;
}

void SplitKeyValue(std::string_view text, char sep, std::span<std::string> parts, char quote) {
  size_t number = 0;
  size_t start = 0;
  bool inQuote = false;
  for (size_t i = 0; i < text.size() && number < parts.size(); ++i) {
    if (quote != '\0' && text[i] == quote) {
      inQuote = !inQuote;
    } else if (text[i] == sep && !inQuote) {
      parts[number++] = StripQuotePair(text.substr(start, i - start), quote);
      start = i + 1;
    }
  }
  if (number >= parts.size()) return;  // the rest of the text has no place
  parts[number] = StripQuotePair(text.substr(start), quote);
  for (size_t k = number + 1; k < parts.size(); ++k) parts[k].clear();
}

TFieldDict::TFieldDict(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
  for (const auto& [key, value] : fields) try_emplace(key, value);
}

void TFieldDict::clear() {
  for (size_t i = 0; i < Count; ++i) Index[Entries[i].Slot] = 0;
  Count = 0;
  Text.clear();
  Borrowed = nullptr;
  BorrowedSize = 0;
  Present = 0;
}

void TFieldDict::reserve(size_t n) {
  if (n > Entries.size()) Entries.resize(n);
  if (n > Index.size() / 2) GrowIndex(2 * n);
}

size_t TFieldDict::FindHashed(const TFieldKey& key) const {
  const uint64_t hash = key.Hash;
  const size_t mask = Index.size() - 1;
  const size_t n = key.Text.size();
  // The index is at most half full, so the probe meets a free slot. The
  // head holds the whole of a key of up to eight bytes; a longer key whose
  // remaining bytes are spelt as in the record (the usual case) is found
  // here too. Only a longer key spelt otherwise, or the rare other key
  // with the same head and length, is left to the case-folding search:
  // keys are stored once in any spelling, so both find the same entry.
  for (size_t slot = hash >> Shift;; slot = (slot + 1) & mask) {
    const size_t i = Index[slot];
    if (i == 0) return kNone;
    const TEntry& e = Entries[i - 1];
    if (e.Head == key.Head && e.KeyLen == n) {
      if (n <= 8) return i - 1;
      const char* stored = Base() + e.KeyPos;
      const char* wanted = key.Text.data();
      size_t k = 8;
      while (k + 8 < n && std::memcmp(stored + k, wanted + k, 8) == 0) k += 8;
      if (k + 8 >= n && std::memcmp(stored + n - 8, wanted + n - 8, 8) == 0) return i - 1;
      return FindFolded(key);
    }
  }
}

size_t TFieldDict::FindFolded(const TFieldKey& key) const {
  const size_t mask = Index.size() - 1;
  const size_t n = key.Text.size();
  for (size_t slot = key.Hash >> Shift;; slot = (slot + 1) & mask) {
    const size_t i = Index[slot];
    if (i == 0) return kNone;
    const TEntry& e = Entries[i - 1];
    if (e.Head == key.Head && e.KeyLen == n && SameKey(Key(e), key.Text)) return i - 1;
  }
}

std::optional<std::string_view> TFieldDict::get(const TFieldKey& key) const {
  const size_t n = FindEntry(key);
  if (n == kNone) return std::nullopt;
  const TEntry& e = Entries[n];
  return std::string_view(Base() + e.ValuePos, e.ValueLen);
}

void TFieldDict::GrowIndex(size_t minSlots) {
  size_t slots = Index.empty() ? 16 : Index.size();
  while (slots < minSlots) slots *= 2;
  Index.assign(slots, 0);
  Shift = 64;
  for (size_t k = slots; k > 1; k /= 2) --Shift;
  const size_t mask = slots - 1;
  for (size_t i = 0; i < Count; ++i) {
    TEntry& e = Entries[i];
    size_t slot = TFieldKey::HashOf(e.Head, e.KeyLen, static_cast<unsigned char>(Base()[e.KeyPos + e.KeyLen - 1])) >>
                  Shift;
    while (Index[slot] != 0) slot = (slot + 1) & mask;
    Index[slot] = i + 1;
    e.Slot = slot;
  }
}

void TFieldDict::Grow() {
  if (Count == Entries.size()) Entries.resize(Count < 8 ? 16 : 2 * Count);
  if (2 * (Count + 1) > Index.size()) GrowIndex(2 * (Count + 1));
}

TFieldDict::TFill TFieldDict::BeginFill() {
  return TFill{Entries.data(), Entries.size(), Index.data(), Index.size() - 1, Shift, Count, Present};
}

inline __attribute__((always_inline)) bool TFieldDict::Add(TFill& f, size_t keyPos, size_t keyLen, size_t valuePos,
                                                           size_t valueLen, uint64_t head) {
  if (f.Count == f.Room || 2 * (f.Count + 1) > f.Mask + 1) {
    EndFill(f);
    Grow();
    f = BeginFill();
  }
  const char* const key = Base() + keyPos;
  const uint64_t hash = TFieldKey::HashOf(head, keyLen, static_cast<unsigned char>(key[keyLen - 1]));
  size_t slot = hash >> f.Shift;
  for (; f.Index[slot] != 0; slot = (slot + 1) & f.Mask) {
    const TEntry& e = f.Entries[f.Index[slot] - 1];
    if (e.Head == head && e.KeyLen == keyLen && (keyLen <= 8 || SameKey(Key(e), std::string_view(key, keyLen))))
      return false;  // the first one holds
  }
  f.Entries[f.Count] = TEntry{keyPos, keyLen, valuePos, valueLen, head, slot};
  f.Index[slot] = ++f.Count;
  f.Present |= TFieldKey::PresenceBit(hash);
  return true;
}

bool TFieldDict::try_emplace(std::string_view key, std::string_view value) {
  if (key.empty() || contains(TFieldKey(key))) return false;
  if (Borrowed != nullptr) {
    // The offsets keep their meaning in a copy of the borrowed text; key and
    // value may lie in that text, which stays where it is.
    Text.assign(Borrowed, BorrowedSize);
    Borrowed = nullptr;
    BorrowedSize = 0;
  }
  // The key or value may be a view into Text, which the appends can move.
  const std::less<const char*> before;
  const char* begin = Text.data();
  const char* end = begin + Text.size();
  auto inText = [&](std::string_view v) { return !v.empty() && !before(v.data(), begin) && before(v.data(), end); };
  if (inText(key) || inText(value)) {
    const std::string copy = std::string(key) + std::string(value);
    return try_emplace(std::string_view(copy).substr(0, key.size()), std::string_view(copy).substr(key.size()));
  }
  const size_t keyPos = Text.size();
  Text.append(key);
  const size_t valuePos = Text.size();
  Text.append(value);
  TFill f = BeginFill();
  const bool added = Add(f, keyPos, key.size(), valuePos, value.size(), TFieldKey::FoldedHead(key));
  EndFill(f);
  return added;
}

namespace {

// The marks of 64 bytes of a record: bit k stands for byte k.
struct TMarkWord {
  uint64_t Blanks, Apostrophes, Colons;
};

// The marks of the bytes [base, base + 64) of text[0, size); bytes past the
// end have none. Every load lies within the text: a last stretch of fewer
// than 16 bytes is loaded as the 16 bytes that end the text and its bits
// shifted into place; only a text shorter than 16 bytes is copied.
TMarkWord MarksAt(const char* text, size_t size, size_t base) {
  TMarkWord m{0, 0, 0};
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i apostrophe = _mm_set1_epi8('\'');
  const __m128i colon = _mm_set1_epi8(':');
  // The marks of 16 loaded bytes, less the first `drop`, at bit `shift`.
  auto add = [&](__m128i w, unsigned drop, unsigned shift) {
    auto bitsOf = [&](__m128i equal) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(equal)) >> drop) << shift;
    };
    m.Blanks |= bitsOf(_mm_cmpeq_epi8(w, blank));
    m.Apostrophes |= bitsOf(_mm_cmpeq_epi8(w, apostrophe));
    m.Colons |= bitsOf(_mm_cmpeq_epi8(w, colon));
  };
  auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  if (base + 64 <= size) {
    for (unsigned k = 0; k < 4; ++k) add(load(text + base + 16 * k), 0, 16 * k);
    return m;
  }
  for (unsigned k = 0; k < 4; ++k) {
    const size_t at = base + 16 * k;
    if (at >= size) break;
    if (at + 16 <= size) {
      add(load(text + at), 0, 16 * k);
    } else if (size >= 16) {
      add(load(text + size - 16), static_cast<unsigned>(at + 16 - size), 16 * k);
    } else {
      char tail[16] = {};  // zero bytes are no marks
      std::memcpy(tail, text + at, size - at);
      add(load(tail), 0, 16 * k);
    }
  }
#else
  const size_t count = size - base < 64 ? size - base : 64;
  for (size_t k = 0; k < count; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    const char c = text[base + k];
    if (c == ' ') m.Blanks |= bit;
    if (c == '\'') m.Apostrophes |= bit;
    if (c == ':') m.Colons |= bit;
  }
#endif
  return m;
}

// Bit k set when an odd number of the bits 0..k of `bits` are set.
uint64_t PrefixParity(uint64_t bits) {
  bits ^= bits << 1;
  bits ^= bits << 2;
  bits ^= bits << 4;
  bits ^= bits << 8;
  bits ^= bits << 16;
  bits ^= bits << 32;
  return bits;
}

// Narrows [from, to) of `text` by one surrounding pair of apostrophes.
// text[from] must be readable even for an empty range (it is tested first:
// most keys and values are not quoted).
void DequoteRange(const char* text, size_t& from, size_t& to) {
  if (text[from] == '\'' && to - from >= 2 && text[to - 1] == '\'') {
    ++from;
    --to;
  }
}

// TFieldKey::Head of the `n` bytes at text[at] (n > 0) of a text of `size`
// bytes: one load where eight bytes are left in the text.
uint64_t HeadAt(const char* text, size_t size, size_t at, size_t n) {
  if (std::endian::native == std::endian::little && at + 8 <= size) {
    uint64_t w = 0;
    std::memcpy(&w, text + at, 8);
    if (n < 8) w &= (uint64_t{1} << (8 * n)) - 1;
    return TFieldKey::UpperWord(w);
  }
  return TFieldKey::FoldedHead(std::string_view(text + at, n));
}

}  // namespace

// ParseRecordFields and ParseRecordFieldsOfLine: the fields are stored as
// offsets into the text, which is copied into the dictionary's own buffer
// (assign copes with a text that lies in that buffer) or, with `borrow`,
// referred to where it lies.
void TFieldDict::Parse(std::string_view text, bool borrow) {
  TFieldDict& dict = *this;
  for (size_t i = 0; i < dict.Count; ++i) dict.Index[dict.Entries[i].Slot] = 0;
  dict.Count = 0;
  dict.Present = 0;
  if (borrow) {
    // A non-null base even for an empty text, so the dictionary reads as borrowed.
    static constexpr char kEmpty = '\0';
    dict.Text.clear();
    dict.Borrowed = text.empty() ? &kEmpty : text.data();
    dict.BorrowedSize = text.size();
  } else {
    dict.Text.assign(text);
    dict.Borrowed = nullptr;
    dict.BorrowedSize = 0;
  }
  const char* const all = dict.Base();
  const size_t size = text.size();
  constexpr size_t kNone = SIZE_MAX;
  TFill fill = dict.BeginFill();

  // A field [start, end): key up to its first ':' (colon1), value up to the
  // second (colon2); no ':' gives the key alone. A quote pair around the
  // field goes, except around the last field (end == size); the split then
  // uses the colons inside apostrophes of the field, which the pair turns
  // into colons outside. A quote pair around key or value goes too. The
  // first occurrence of a key holds; an empty key adds nothing. (Called
  // once per field, so kept inline.)
  // Every field starts within the text (all[start] is readable).
  auto addField = [&](size_t start, size_t end, size_t colon1, size_t colon2) __attribute__((always_inline)) {
    if (all[start] == '\'' && end < size && end - start >= 2 && all[end - 1] == '\'') {
      ++start;
      --end;
      colon1 = colon2 = kNone;
      bool inQuote = true;  // the apostrophe just passed over
      for (size_t k = start; k < end && colon2 == kNone; ++k) {
        if (all[k] == '\'') {
          inQuote = !inQuote;
        } else if (all[k] == ':' && inQuote) {
          (colon1 == kNone ? colon1 : colon2) = k;
        }
      }
    }
    size_t keyFrom = start;
    size_t keyTo = colon1 == kNone ? end : colon1;
    DequoteRange(all, keyFrom, keyTo);
    if (keyTo == keyFrom) return;
    size_t valueFrom = 0;
    size_t valueTo = 0;
    if (colon1 != kNone) {
      valueFrom = colon1 + 1;
      valueTo = colon2 == kNone ? end : colon2;
      // A value that ends the text may be empty with nothing after it.
      if (valueTo > valueFrom) DequoteRange(all, valueFrom, valueTo);
      if (valueTo == valueFrom) valueFrom = valueTo = 0;
    }
    const size_t keyLen = keyTo - keyFrom;
    dict.Add(fill, keyFrom, keyLen, valueFrom, valueTo - valueFrom, HeadAt(all, size, keyFrom, keyLen));
  };

  // One pass over the text, 64 bytes at a time, finds the blanks and colons
  // outside apostrophes. Whether a byte lies inside apostrophes is the
  // parity of the apostrophes up to it, which a prefix xor of the apostrophe
  // bits gives for a whole word at once. A field ends at a blank outside
  // apostrophes, so every field starts outside them.
  size_t start = 0;
  size_t colon1 = kNone;
  size_t colon2 = kNone;
  uint64_t carry = 0;  // all ones while the previous word ended inside apostrophes
  for (size_t base = 0; base < size; base += 64) {
    const TMarkWord m = MarksAt(all, size, base);
    const uint64_t inside = PrefixParity(m.Apostrophes) ^ carry;
    carry = static_cast<uint64_t>(-static_cast<int64_t>(inside >> 63));
    const uint64_t blanks = m.Blanks & ~inside;
    for (uint64_t marks = (m.Blanks | m.Colons) & ~inside; marks != 0; marks &= marks - 1) {
      const auto bit = static_cast<unsigned>(std::countr_zero(marks));
      const size_t at = base + bit;
      if ((blanks >> bit) & 1) {
        addField(start, at, colon1, colon2);
        start = at + 1;
        colon1 = colon2 = kNone;
      } else if (colon1 == kNone) {
        colon1 = at;
      } else if (colon2 == kNone) {
        colon2 = at;
      }
    }
  }
  if (start < size) addField(start, size, colon1, colon2);
  dict.EndFill(fill);
}

void ParseRecordFields(std::string_view text, TFieldDict& dict) { dict.Parse(text, false); }

void ParseRecordFieldsOfLine(std::string_view text, TFieldDict& dict) { dict.Parse(text, true); }

void ResetGuidMissCount() { tGuidMissCount = 0; }

int32_t GuidMissCount() { return tGuidMissCount; }

void AddGuidMissCount(int32_t Count) {
  tGuidMissCount = Count > std::numeric_limits<int32_t>::max() - tGuidMissCount ? std::numeric_limits<int32_t>::max()
                                                                               : tGuidMissCount + Count;
}

namespace DictionaryUtils {

namespace {

void CountGuidMiss() {
  if (tGuidMissCount < std::numeric_limits<int32_t>::max()) ++tGuidMissCount;
}

}  // namespace

bool TryGetString(const TFieldDict& dict, const TFieldKey& key, std::string& value) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return false;
  value = *text;
  return true;
}

void TryGetChar(const TFieldDict& dict, const TFieldKey& key, char32_t& value, bool& error) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return;
  if (!SingleCodePoint(*text, value)) error = true;
}

void TryGetBool(const TFieldDict& dict, const TFieldKey& key, bool& value, bool& error) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return;
  if (!ReadBooleanWord(*text, value)) error = true;
}

void TryGetBoolAsShortInt(const TFieldDict& dict, const TFieldKey& key, int8_t& value, bool& error) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return;
  bool b = false;
  if (!ReadBooleanWord(*text, b)) {
    error = true;
    return;
  }
  value = b ? 1 : 0;
}

void TryGetInt(const TFieldDict& dict, const TFieldKey& key, int32_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

void TryGetShortInt(const TFieldDict& dict, const TFieldKey& key, int8_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, INT8_MIN, INT8_MAX);
}

void TryGetSmallInt(const TFieldDict& dict, const TFieldKey& key, int16_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, INT16_MIN, INT16_MAX);
}

void TryGetWord(const TFieldDict& dict, const TFieldKey& key, uint16_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, 0, UINT16_MAX);
}

void TryGetDouble(const TFieldDict& dict, const TFieldKey& key, double& value, bool& error) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return;
  if (!ReadFloatAnySeparator(*text, value)) error = true;
}

void TryGetFracDouble(const TFieldDict& dict, const TFieldKey& key, double& value, bool& error) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return;
  double v = 0;
  if (!ReadFloatAnySeparator(*text, v)) {
    error = true;
    return;
  }
  double whole = 0;
  value = std::modf(v, &whole);
}

void TryGetDateTime(const TFieldDict& dict, const TFieldKey& key, TDateTime& value, bool& error) {
  TryGetDouble(dict, key, value, error);
}

void TryGetColor(const TFieldDict& dict, const TFieldKey& key, int32_t& value) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text || *text == "0") return;
  if (!ParseIntegerText(*text, value)) RaiseInvalidInteger(std::string(*text));
}

void TryGetGUID(const TFieldDict& dict, const TFieldKey& key, TGUID& value) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) {
    CountGuidMiss();
    return;
  }
  TGUID g;
  if (!TryParseGUID(*text, g)) return;
  if (g.IsEmpty()) {
    CountGuidMiss();
    return;
  }
  value = g;
}

bool TryGetIndexString(const TFieldDict& dict, std::string_view key, std::string& value, int32_t& index) {
  TIndexedKey indexed(key, index);
  std::optional<std::string_view> text = Find(dict, indexed.View());
  if (!text) return false;
  index = NextIndex(index);
  value = *text;
  return true;
}

bool TryGetIndexDouble(const TFieldDict& dict, std::string_view key, double& value, int32_t& index) {
  TIndexedKey indexed(key, index);
  std::optional<std::string_view> text = Find(dict, indexed.View());
  if (!text) return false;
  index = NextIndex(index);
  ReadFloatAnySeparator(*text, value);
  return true;
}

std::string ReturnString(const TFieldDict& dict, const TFieldKey& key) {
  std::optional<std::string_view> text = Find(dict, key);
  return text ? std::string(*text) : std::string();
}

int32_t ReturnInt(const TFieldDict& dict, const TFieldKey& key, bool& valueError) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return 0;
  int32_t v = 0;
  if (!ReadIntegerText(*text, v)) {
    valueError = true;
    return 0;
  }
  return v;
}

double ReturnDouble(const TFieldDict& dict, const TFieldKey& key, bool& valueError) {
  std::optional<std::string_view> text = Find(dict, key);
  if (!text) return 0;
  double v = 0;
  if (!ReadFloatAnySeparator(*text, v)) {
    valueError = true;
    return 0;
  }
  return v;
}

TGUID ReturnGUID(const TFieldDict& dict, const TFieldKey& key) {
  TGUID g = EmptyGUID;
  TryGetGUID(dict, key, g);
  return g;
}

}  // namespace DictionaryUtils

namespace ParserUtils {

std::string ParseUnquotedString(std::string_view s, bool doTrim) {
  size_t colon = s.find(':');
  if (colon != std::string_view::npos) s.remove_prefix(colon + 1);
  if (doTrim) {
    while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  }
  return std::string(s);
}

std::string ParseNotitie(std::string_view s) {
  std::string lines;
  lines.reserve(s.size());
  for (char c : s) {
    if (c == '\x14')
      lines += "\r\n";
    else
      lines += c;
  }
  return ParseUnquotedString(lines, false);
}

}  // namespace ParserUtils

}  // namespace norvath::inline NORVATH_PRODUCT
