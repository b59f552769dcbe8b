#include "entry/networkfile.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/guidtable.h"
#include "platform/os.h"
#include "platform/text.h"
#include "platform/threads.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Strict UTF-16 to UTF-8; an unpaired surrogate or an odd byte count fails.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& text) {
  if (bytes.size() % 2 != 0) return false;
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) -> char32_t {
    auto a = static_cast<unsigned char>(bytes[i]);
    auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    } else {
      AppendUtf8(out, u);
    }
  }
  text = std::move(out);
  return true;
}

// Whether every byte is ASCII, eight at a time: such bytes are the same text
// in UTF-8 and in the system code page.
bool IsAscii(std::string_view bytes) {
  size_t i = 0;
  for (; bytes.size() - i >= 8; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) return false;
  }
  for (; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

// The most lines a read may hold: what the line walk can index, or fewer
// where a test's fault seam says so.
uint64_t MostTextLines() { return MostFileLines(kMostTextLines); }

}  // namespace

TTextLines::TTextLines(std::initializer_list<std::string_view> Lines) {
  Ends_.reserve(Lines.size());
  for (std::string_view line : Lines) push_back(line);
}

TTextLines& TTextLines::operator=(TTextLines&& Other) noexcept {
  if (this == &Other) return *this;
  Text_ = std::move(Other.Text_);
  Bytes_ = std::move(Other.Bytes_);
  BytesSize_ = Other.BytesSize_;
  First_ = Other.First_;
  Ends_ = std::move(Other.Ends_);
  MayDiscard_ = Other.MayDiscard_;
  DiscardedTo_ = Other.DiscardedTo_;
  DiscardedBytes_ = Other.DiscardedBytes_;
  LinesDone_ = Other.LinesDone_;
  DiscardedEndBytes_ = Other.DiscardedEndBytes_;
  NulKnown_ = Other.NulKnown_;
  NulAt_ = Other.NulAt_;
  Point();
  Other.Text_.clear();
  Other.BytesSize_ = 0;
  Other.First_ = 0;
  Other.Ends_.clear();
  Other.MayDiscard_ = false;
  Other.DiscardedTo_ = 0;
  Other.DiscardedBytes_ = 0;
  Other.LinesDone_ = 0;
  Other.DiscardedEndBytes_ = 0;
  Other.NulKnown_ = false;
  Other.Point();
  return *this;
}

TTextLines& TTextLines::operator=(const TTextLines& Other) {
  if (this == &Other) return *this;
  Other.ExpectWhole();
  // A copy holds its text in a string, wherever the original holds it.
  Text_ = Other.Bytes_ ? std::string(Other.Bytes_.get(), Other.BytesSize_) : Other.Text_;
  Bytes_.reset();
  BytesSize_ = 0;
  First_ = Other.First_;
  Ends_ = Other.Ends_;
  MayDiscard_ = false;
  DiscardedTo_ = 0;
  DiscardedBytes_ = 0;
  LinesDone_ = 0;
  DiscardedEndBytes_ = 0;
  NulKnown_ = Other.NulKnown_;
  NulAt_ = Other.NulAt_;
  Point();
  return *this;
}

void TMappedRelease::operator()(char* Base) const noexcept { ReleaseBlock(Base, Size); }

void TTextLines::ExpectWhole() const {
  if (DiscardedBytes_ != 0 || DiscardedEndBytes_ != 0) throw std::logic_error("lines of the text were given back");
}

size_t TTextLines::DiscardLinesBefore(size_t Line) const {
  // The lines before LinesDone_ went already: their end entries may be gone.
  if (!MayDiscard_ || !Bytes_ || Ends_.empty() || Line <= LinesDone_) return 0;
  const size_t upTo = Line >= Ends_.size() ? BytesSize_ : NextStart(Ends_[Line - 1]);
  LinesDone_ = Line;
  // The line at Line starts where the entry of the line before it says: the
  // entries before that one are done. The entries of a large text lie in a
  // block of their own, whose whole pages go as the text's do.
  if (TEnds::allocator_type::Mapped(Ends_.capacity())) {
    char* const ends = reinterpret_cast<char*>(const_cast<uint64_t*>(Ends_.data()));
    char* const from = ends + DiscardedEndBytes_;
    char* const to = ends + (std::min(Line, Ends_.size()) - 1) * sizeof(uint64_t);
    if (to > from) DiscardedEndBytes_ += static_cast<size_t>(DiscardBlockPages(from, to) - from);
  }
  if (upTo <= DiscardedTo_) return 0;
  // Only whole pages go, so a page is given back once the last line on it is
  // done: DiscardedTo_ is where the pages given back end (the block starts
  // on a page, so every call starts on one).
  char* const from = Bytes_.get() + DiscardedTo_;
  const size_t given = static_cast<size_t>(DiscardBlockPages(from, Bytes_.get() + upTo) - from);
  DiscardedTo_ += given;
  DiscardedBytes_ += given;
  return given;
}

template <class FAdd>
void TTextLines::WalkRange(const char* Data, size_t From, size_t To, FAdd&& Add) {
  const char* const data = Data;
  const size_t n = To;
  // Most bytes are neither CR nor LF: memchr finds the next of each, and a
  // position found stays good until the walk has passed it, so every byte is
  // searched once for each of the two.
  auto find = [&](size_t from, char c) {
    const void* at = std::memchr(data + from, c, n - from);
    return at != nullptr ? static_cast<size_t>(static_cast<const char*>(at) - data) : n;
  };
  size_t i = From;
  size_t nextLf = i < n ? find(i, '\n') : n;
  size_t nextCr = i < n ? find(i, '\r') : n;
  while (i < n) {
    if (nextLf < i) nextLf = find(i, '\n');
    if (nextCr < i) nextCr = find(i, '\r');
    if (nextCr < nextLf) {
      const size_t endLength = nextCr + 1 < n && data[nextCr + 1] == '\n' ? 2 : 1;
      Add(EndEntry(nextCr, endLength));
      i = nextCr + endLength;
    } else if (nextLf < n) {
      Add(EndEntry(nextLf, 1));
      i = nextLf + 1;
    } else {
      Add(EndEntry(n, 0));  // a last line without a line end
      i = n;
    }
  }
}

size_t TTextLines::CountLineEnds(const char* Data, size_t N) {
  size_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each compared with the byte after it: a lane
  // counts 1 for a line end, up to 255 times before the lanes are added up.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  auto load = [Data](size_t At) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + At)); };
  while (N - i > 16) {
    const size_t stretch = std::min<size_t>((N - i - 1) / 16, 255);
    __m128i lanes = _mm_setzero_si128();
    for (size_t k = 0; k < stretch; ++k, i += 16) {
      const __m128i here = load(i);
      const __m128i isLf = _mm_cmpeq_epi8(here, lf);
      const __m128i isCr = _mm_andnot_si128(_mm_cmpeq_epi8(load(i + 1), lf), _mm_cmpeq_epi8(here, cr));
      lanes = _mm_sub_epi8(lanes, _mm_or_si128(isLf, isCr));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < N; ++i) count += Data[i] == '\n' || (Data[i] == '\r' && (i + 1 == N || Data[i + 1] != '\n'));
  return count;
}

size_t TTextLines::LinesIn(const char* Data, size_t From, size_t To) {
  if (From >= To) return 0;
  return CountLineEnds(Data + From, To - From) - (IsLineEndByte(Data[To - 1]) ? 1 : 0) + 1;
}

void TTextLines::SplitRange(const char* Data, size_t From, size_t To, uint64_t* Ends) {
  WalkRange(Data, From, To, [&Ends](uint64_t End) { *Ends++ = End; });
}

TTextLines TTextLines::Split(std::string Text, size_t First) {
  TTextLines lines;
  lines.Text_ = std::move(Text);
  lines.Point();
  lines.First_ = First < lines.Text_.size() ? First : lines.Text_.size();
  // The lines are counted first: their ends take room for them alone, in
  // one allocation, and are filled where they lie.
  const char* const data = lines.Text_.data();
  const size_t count = LinesIn(data, lines.First_, lines.Text_.size());
  if (const uint64_t most = MostTextLines(); count > most) throw ETooManyLines(most);
  lines.Ends_.resize(count);
  SplitRange(data, lines.First_, lines.Text_.size(), lines.Ends_.data());
  return lines;
}

void TTextLines::push_back(std::string_view Line) {
  // Each pushed line is followed by a line end of its own, so that the stored
  // text reads as the lines it holds.
  ExpectWhole();
  NulKnown_ = false;
  if (Bytes_) {
    Text_.assign(Bytes_.get(), BytesSize_);
    Bytes_.reset();
    BytesSize_ = 0;
  }
  if (Ends_.empty()) {
    Text_.erase(0, First_);
    First_ = 0;
  }
  Text_.append(Line);
  AddLine(Text_.size(), 1);
  Text_ += '\n';
  Point();
}

bool TTextLines::operator==(const TTextLines& Other) const {
  if (size() != Other.size()) return false;
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i] != Other[i]) return false;
  return true;
}

bool NextTextLine(std::string_view Text, size_t& Pos, std::string_view& Line) {
  if (Pos >= Text.size()) return false;
  size_t i = Pos;
  while (i < Text.size() && Text[i] != '\r' && Text[i] != '\n') ++i;
  Line = Text.substr(Pos, i - Pos);
  if (i < Text.size()) {
    if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    ++i;
  }
  Pos = i;
  return true;
}

size_t TTextLines::FirstLineWithNul() const {
  if (Ends_.empty()) return 0;
  // Line ends (CR, LF) lie between the lines: a NUL found is inside one.
  size_t nul = NulAt_;
  if (!NulKnown_) {
    const size_t end = Ends_.back() >> kEndShift;
    const void* at = std::memchr(Data_ + First_, '\0', end - First_);
    nul = at != nullptr ? static_cast<size_t>(static_cast<const char*>(at) - Data_) : std::string::npos;
  }
  if (nul == std::string::npos) return 0;
  // The first line whose text ends behind it.
  size_t lo = 0, hi = Ends_.size() - 1;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if ((Ends_[mid] >> kEndShift) > nul)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo + 1;
}

size_t TTextLines::NextLineHolding(size_t From, size_t To, char C) const {
  To = std::min(To, Ends_.size());
  if (From >= To) return To;
  const size_t begin = From == 0 ? First_ : NextStart(Ends_[From - 1]);
  const size_t end = Ends_[To - 1] >> kEndShift;
  const void* at = std::memchr(Data_ + begin, C, end - begin);
  if (at == nullptr) return To;
  // C is no line end: the byte lies in the first line whose text ends behind it.
  const size_t pos = static_cast<size_t>(static_cast<const char*>(at) - Data_);
  const auto line = std::upper_bound(Ends_.begin() + static_cast<std::ptrdiff_t>(From),
                                     Ends_.begin() + static_cast<std::ptrdiff_t>(To), pos,
                                     [](size_t p, uint64_t e) { return p < (e >> kEndShift); });
  return static_cast<size_t>(line - Ends_.begin());
}

TTextLines SplitLines(std::string_view text) { return TTextLines::Split(std::string(text)); }

bool DecodeFileBytes(std::string_view bytes, bool Utf8, std::string& text) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
    if (!IsValidUtf8(bytes)) return false;
    text.assign(bytes);
    return true;
  }
  if (bytes.substr(0, 2) == "\xFF\xFE") return DecodeUtf16(bytes.substr(2), false, text);
  if (bytes.substr(0, 2) == "\xFE\xFF") return DecodeUtf16(bytes.substr(2), true, text);
  if (Utf8) {
    if (!IsValidUtf8(bytes)) return false;
    text.assign(bytes);
    return true;
  }
  text = SystemCodePageToUtf8(bytes);
  return true;
}

bool DecodeFileLines(std::string& Bytes, bool Utf8, TTextLines& Lines) {
  // UTF-8 text (behind a UTF-8 byte-order mark, or by default) is split where
  // it stands; the byte-order mark is left out by starting after it. So is
  // ASCII text in the system code page, which decodes to itself.
  const std::string_view bytes = Bytes;
  size_t first = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    first = 3;
  else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" || (!Utf8 && !IsAscii(bytes)))
    first = std::string::npos;
  if (first != std::string::npos) {
    if (!IsValidUtf8(bytes.substr(first))) return false;
    Lines = TTextLines::Split(std::move(Bytes), first);
    Bytes.clear();
    return true;
  }
  std::string text;
  if (!DecodeFileBytes(bytes, Utf8, text)) return false;
  Lines = TTextLines::Split(std::move(text));
  return true;
}

bool LoadLinesWithEncoding(TTextLines& Lines, const std::string& FileName, bool Utf8) {
  std::string bytes;
  if (!ReadWholeFile(FileName, bytes)) return false;
  return DecodeFileLines(bytes, Utf8, Lines);
}

TFileReadParts& FileReadParts() {
  static TFileReadParts parts;
  return parts;
}

namespace {

unsigned ReadPartsFor(uint64_t Size) {
  const TFileReadParts& cut = FileReadParts();
  const uint64_t parts = Size / std::max<uint64_t>(cut.PartBytes, 1);
  if (parts < 2) return 1;
  // Each part has a thread of its own: as many as the machine runs (up to
  // 16), or the limit allows (platform/threads.h).
  const size_t most = cut.MaxParts != 0 ? std::min<size_t>(cut.MaxParts, ThreadsTheLimitAllows()) : ThreadsAtMost(16);
  return static_cast<unsigned>(std::min<uint64_t>(parts, most));
}

// The first line start at or after Pos (Pos > 0): the byte after an LF, or
// after a CR that no LF follows; N when no line starts there. Cut there, no
// part begins inside a line or inside a character, since CR and LF never
// belong to a longer UTF-8 sequence.
size_t LineStartFrom(const char* Data, size_t N, size_t Pos) {
  for (size_t i = Pos - 1; i < N; ++i) {
    if (Data[i] == '\n' || (Data[i] == '\r' && (i + 1 == N || Data[i + 1] != '\n'))) return i + 1;
  }
  return N;
}

// Where the text of the bytes starts for an in-place UTF-8 split: after a
// UTF-8 byte-order mark, at 0 when UTF-8 is the choice and no other mark
// stands there; npos when the bytes need another decoding.
size_t InPlaceUtf8Start(std::string_view Head, bool Utf8) {
  if (Head.substr(0, 3) == "\xEF\xBB\xBF") return 3;
  if (!Utf8 || Head.substr(0, 2) == "\xFF\xFE" || Head.substr(0, 2) == "\xFE\xFF") return std::string::npos;
  return 0;
}

// The threads of the parts meet between their rounds: the last to arrive
// runs the step between the rounds, then all go on.
class TRounds {
 public:
  TRounds(size_t Count, const std::function<void(int)>& Between) : Count(Count), Between(Between) {}
  void ArriveAndWait() {
    std::unique_lock<std::mutex> lock(Mutex);
    const int round = Round;
    if (++Arrived == Count) {
      Pass();
      return;
    }
    Changed.wait(lock, [&] { return Round != round; });
  }
  // Fewer threads take part (fewer could be started).
  void Shrink(size_t NewCount) {
    std::lock_guard<std::mutex> lock(Mutex);
    Count = NewCount;
    if (Count > 0 && Arrived >= Count) Pass();
  }

 private:
  void Pass() {
    Between(Round);
    Arrived = 0;
    ++Round;
    Changed.notify_all();
  }
  std::mutex Mutex;
  std::condition_variable Changed;
  size_t Count;
  size_t Arrived = 0;
  int Round = 0;
  const std::function<void(int)>& Between;
};

}  // namespace

uint64_t ReadHoldsBytes(uint64_t FileBytes, uint64_t LineEnds) {
  const size_t text = static_cast<size_t>(std::min<uint64_t>(FileBytes, SIZE_MAX / 2));
  return LineBlockBytes(std::max<uint64_t>(FileBytes, 1)) + LineBlockBytes(sizeof(uint64_t) * (LineEnds + 1)) +
         TGuidTable<const void*>::ReservedBytes(ObjectsExpectedInText(text));  // the dictionary's slots
}

TLoadLines LoadFileLines(const TInputFile& File, bool Utf8, TTextLines& Lines) {
  const uint64_t size = File.Size();
  const uint64_t memory = MachineMemory();
  const uint64_t mostLines = MostTextLines();
  if (size > SIZE_MAX / 2 || ReadHoldsBytes(size, 0) > memory) throw std::bad_alloc();
  const size_t n = static_cast<size_t>(size);
  TTextLines lines;
  {
    // Whole units of kLineBlockUnit; in huge pages
    // where the system has them: the block is filled with far fewer faults,
    // and the pages of finished sections go back at a fraction of the cost
    // (the block is touched whole, so no page of it is taken in vain).
    const size_t mapped = static_cast<size_t>(LineBlockBytes(n > 0 ? n : 1));
    char* block = MapBlock(mapped, false, true);
    if (block == nullptr) throw std::bad_alloc();
    lines.Bytes_ = std::unique_ptr<char[], TMappedRelease>(block, TMappedRelease{mapped});
  }
  lines.BytesSize_ = n;
  lines.Point();
  char* const data = lines.Bytes_.get();

  // The file in parts, each in three rounds on a thread of its own: it reads
  // its share of the bytes, counting the line ends of each piece as it is
  // read; once all are read, it tests the text from the first line start in
  // its share to the first one in the next share; once the line ends have
  // their room, it puts its lines' ends into their place.
  struct TPart {
    size_t From = 0, To = 0;      // the share read
    size_t Ends = 0;              // the line ends in it (CountLineEnds)
    size_t First = 0, Last = 0;   // the text tested and split
    size_t Lines = 0, At = 0;     // its lines and where their ends go
    size_t Nul = std::string::npos;  // its first NUL byte
    bool Read = false, Valid = false;
    std::exception_ptr Raised;
  };
  const unsigned count = ReadPartsFor(size);
  std::vector<TPart> parts(count);
  for (unsigned k = 0; k < count; ++k) {
    parts[k].From = n / count * k;
    parts[k].To = k + 1 == count ? n : n / count * (k + 1);
  }
  size_t start = std::string::npos;  // where the text starts; npos: no split in place
  bool valid = false;                // every part tested valid and the room made
  std::exception_ptr roomRaised;
  // The line ends the parts have counted so far; whether what the read is
  // to hold with them (ReadHoldsBytes) is more than the machine's memory,
  // and whether the file holds more lines than a read may.
  std::atomic<size_t> endsCounted{0};
  std::atomic<bool> tooLarge{false};
  std::atomic<bool> tooMany{false};

  // Reads the part's share piece by piece, counting the line ends of each
  // while its bytes are at hand; stops where the lines counted so far by
  // all parts do not fit or are too many, or another part found so. In
  // UTF-8 and in the system code page each line end of the bytes ends a
  // line of the text, so the lines are at least the line ends counted.
  auto readPart = [&](TPart& part) {
    size_t ends = 0;
    for (size_t at = part.From; at < part.To;) {
      if (tooLarge.load(std::memory_order_relaxed) || tooMany.load(std::memory_order_relaxed)) return;
      const size_t bytes = std::min(kLineCountPiece, part.To - at);
      if (!File.ReadAt(data + at, bytes, at)) return;
      size_t piece = TTextLines::CountLineEnds(data + at, bytes);
      // A CR that ended the piece before is no line end when an LF follows.
      if (at > part.From && data[at - 1] == '\r' && data[at] == '\n') --piece;
      ends += piece;
      const size_t counted = endsCounted.fetch_add(piece, std::memory_order_relaxed) + piece;
      if (counted > mostLines) {
        tooMany.store(true, std::memory_order_relaxed);
        return;
      }
      if (ReadHoldsBytes(n, counted) > memory) {
        tooLarge.store(true, std::memory_order_relaxed);
        return;
      }
      at += bytes;
    }
    part.Ends = ends;
    part.Read = true;
  };

  auto round = [&](int Round, size_t K) {
    TPart& part = parts[K];
    try {
      if (Round == 0) {
        readPart(part);
      } else if (Round == 1) {
        if (start == std::string::npos) return;
        part.First = K == 0 ? start : std::max(start, LineStartFrom(data, n, part.From));
        part.Last = K + 1 == parts.size() ? n : std::max(start, LineStartFrom(data, n, parts[K + 1].From));
        if (part.First > part.Last) part.First = part.Last;
        part.Valid = IsValidUtf8(std::string_view(data + part.First, part.Last - part.First));
        if (part.Valid) {
          // Line ends are neither NUL nor part of a longer character, so the
          // first NUL of the tested text is the first of the lines' text.
          const void* nul = std::memchr(data + part.First, '\0', part.Last - part.First);
          if (nul != nullptr) part.Nul = static_cast<size_t>(static_cast<const char*>(nul) - data);
        }
      } else if (valid) {
        TTextLines::SplitRange(data, part.First, part.Last, lines.Ends_.data() + part.At);
      }
    } catch (...) {
      part.Raised = std::current_exception();
    }
  };
  // What is done once between the rounds.
  const std::function<void(int)> afterRound = [&](int Round) noexcept {
    if (Round == 0) {
      bool read = true;
      for (const TPart& part : parts) read = read && part.Read && !part.Raised;
      if (read) start = InPlaceUtf8Start(std::string_view(data, std::min<size_t>(n, 3)), Utf8);
      if (start == std::string::npos) return;
      // The lines of a part are those that start from the first line start
      // in its share to the first in the next: one after each line end from
      // the byte before its share to the byte before the next share (a CR
      // at the end of a share ends a line only where no LF follows it), and
      // in the first part the line the text starts with, before which the
      // byte-order mark holds no line end.
      for (size_t k = 0; k < parts.size(); ++k) {
        TPart& part = parts[k];
        part.Lines = part.Ends;
        if (part.To > part.From && TTextLines::IsLineEndByte(data[part.To - 1])) --part.Lines;
        if (k == 0) {
          part.Lines += start < n ? 1 : 0;
        } else {
          const size_t before = part.From - 1;
          if (data[before] == '\n' || (data[before] == '\r' && data[part.From] != '\n')) ++part.Lines;
        }
      }
    } else if (Round == 1 && start != std::string::npos) {
      size_t total = 0;
      for (TPart& part : parts) {
        if (!part.Valid || part.Raised) return;
        part.At = total;
        total += part.Lines;
      }
      // The line ends counted were at most the limit; with a last line
      // without one, the lines may still pass it.
      if (total > mostLines) {
        tooMany.store(true, std::memory_order_relaxed);
        return;
      }
      try {
        // Sized to the lines before they are filled, as Split sizes them.
        lines.Ends_.resize(total);
        valid = true;
      } catch (...) {
        roomRaised = std::current_exception();
      }
    }
  };

  size_t started = 1;
  if (count > 1) {
    TRounds rounds(count, afterRound);
    auto work = [&](size_t k) {
      for (int r = 0; r < 3; ++r) {
        round(r, k);
        if (r < 2) rounds.ArriveAndWait();
      }
    };
    std::vector<TThread> threads(count - 1);
    while (started < count && threads[started - 1].Start([&work, started] { work(started); })) ++started;
    // Where a thread could not be had, the started threads go through their
    // rounds, which find nothing to do (not every share is read), and all of
    // it is done here afterwards, one part after the other.
    if (started < count) rounds.Shrink(started - 1);
    if (started == count) work(0);
    for (TThread& t : threads) (void)t.Join();
  }
  if (started < count || count == 1) {
    start = std::string::npos;
    valid = false;
    endsCounted.store(0);
    tooLarge.store(false);
    tooMany.store(false);
    for (TPart& part : parts) {
      TPart fresh;
      fresh.From = part.From;
      fresh.To = part.To;
      part = std::move(fresh);
    }
    for (int r = 0; r < 3; ++r) {
      for (size_t k = 0; k < parts.size(); ++k) round(r, k);
      if (r < 2) afterRound(r);
    }
  }
  if (tooLarge.load()) throw std::bad_alloc();
  if (tooMany.load()) throw ETooManyLines(mostLines);
  for (const TPart& part : parts)
    if (part.Raised) std::rethrow_exception(part.Raised);
  if (roomRaised) std::rethrow_exception(roomRaised);
  for (const TPart& part : parts)
    if (!part.Read) return TLoadLines::Unreadable;

  if (valid) {
    lines.First_ = std::min(start, n);
    lines.NulKnown_ = true;
    for (const TPart& part : parts) lines.NulAt_ = std::min(lines.NulAt_, part.Nul);
    Lines = std::move(lines);
    return TLoadLines::Loaded;
  }
  // Another decoding (another byte-order mark, the system code page, or
  // UTF-8 that is not valid), on this thread.
  std::string bytes(data, n);
  lines = TTextLines();
  if (DecodeFileLines(bytes, Utf8, Lines) || DecodeFileLines(bytes, false, Lines)) return TLoadLines::Loaded;
  return TLoadLines::Undecodable;
}

}  // namespace norvath::inline NORVATH_PRODUCT
