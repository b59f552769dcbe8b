// Reading a network file's bytes into lines in a chosen encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

class TInputFile;

// How reading the lines of a file ended.
enum class TLoadLines : uint8_t { Loaded, Unreadable, Undecodable };

// The line walk's cursor (TLineWalk::Cursor) and the positions of the
// sections a keyword read cuts for its threads hold the index of a line, or
// the one behind the last line, in this type. A text of more lines than
// kMostTextLines is no text they can walk: the reads of a file's lines refuse
// it (ETooManyLines) before its line ends take room.
using TLineIndex = int32_t;
inline constexpr uint64_t kMostTextLines = uint64_t{std::numeric_limits<TLineIndex>::max()};

// Raised where a text holds more lines than Most, the most a read may hold
// (kMostTextLines, or fewer where a test's fault seam says so).
struct ETooManyLines : std::exception {
  explicit ETooManyLines(uint64_t Most) : Most(Most) {}
  const char* what() const noexcept override { return "more lines than a read can index"; }
  uint64_t Most;
};

// Blocks of text and line ends are mapped in whole units of 64 KB, as
// MapBlock maps whole pages; LineBlockBytes is the block that holds Bytes.
inline constexpr size_t kLineBlockUnit = size_t{64} << 10;
inline constexpr uint64_t LineBlockBytes(uint64_t Bytes) {
  return (Bytes + kLineBlockUnit - 1) & ~uint64_t{kLineBlockUnit - 1};
}

// An allocator whose elements start unset: a vector of it can be sized at
// once and filled from several threads without first writing zeros. An array
// of at least MappedFrom bytes lies in a block of its own (MapBlock), so that
// pages of it can go back to the system while it lives (DiscardBlockPages).
template <class T>
struct TUnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUnsetAllocator<U>;
  };
  TUnsetAllocator() = default;
  template <class U>
  TUnsetAllocator(const TUnsetAllocator<U>&) noexcept {}

  static constexpr size_t MappedFrom = size_t{1} << 20;
  // Whether an array of N elements lies in a block of its own, and that block's size.
  static constexpr bool Mapped(size_t N) { return N >= MappedFrom / sizeof(T); }
  static constexpr size_t BlockBytes(size_t N) { return static_cast<size_t>(LineBlockBytes(uint64_t{N} * sizeof(T))); }

  T* allocate(size_t N) {
    if (!Mapped(N)) return std::allocator<T>::allocate(N);
    if (N > (SIZE_MAX - kLineBlockUnit) / sizeof(T)) throw std::bad_array_new_length();
    char* block = MapBlock(BlockBytes(N), false, false);
    if (block == nullptr) throw std::bad_alloc();
    return reinterpret_cast<T*>(block);
  }
  void deallocate(T* P, size_t N) noexcept {
    if (Mapped(N))
      ReleaseBlock(reinterpret_cast<char*>(P), BlockBytes(N));
    else
      std::allocator<T>::deallocate(P, N);
  }

  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }
};

// Releases a block of MapBlock of Size bytes.
struct TMappedRelease {
  size_t Size = 0;
  void operator()(char* Base) const noexcept;
};

// The lines of a text: the text in one buffer and, per line, where it ends and
// how long its line end is. Lines are handed out as views into the buffer, so
// they stay valid while the store lives and is not changed; the store itself
// may be moved (it keeps offsets, not pointers). A file read by LoadFileLines
// lies in a block of its own, whose pages of lines read for the last time
// can go back to the system while the rest is read, and so do the pages of
// the line ends of a large file (DiscardLinesBefore).
class TTextLines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return (*Lines_)[Index_]; }
    const_iterator& operator++() {
      ++Index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++Index_;
      return old;
    }
    bool operator==(const const_iterator& Other) const { return Index_ == Other.Index_; }

   private:
    friend class TTextLines;
    const_iterator(const TTextLines* Lines, size_t Index) : Lines_(Lines), Index_(Index) {}
    const TTextLines* Lines_ = nullptr;
    size_t Index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = size_t;

  TTextLines() = default;
  TTextLines(TTextLines&& Other) noexcept { *this = std::move(Other); }
  TTextLines& operator=(TTextLines&& Other) noexcept;
  TTextLines(const TTextLines& Other) { *this = Other; }
  TTextLines& operator=(const TTextLines& Other);
  // One line per item, each taken whole (test fixtures and built line lists).
  TTextLines(std::initializer_list<std::string_view> Lines);

  // Splits Text into lines at CR LF, CR or LF, starting at byte First (the
  // bytes before it, such as a byte-order mark, belong to no line). A final
  // line end adds no empty line. A text of more lines than a read may hold
  // raises ETooManyLines once they are counted.
  static TTextLines Split(std::string Text, size_t First = 0);

  // The number (from 1) of the first line that holds a NUL byte; 0 when none
  // does. NUL is no part of a network file's text: it is what a file system
  // leaves of a file it lost in a crash.
  size_t FirstLineWithNul() const;

  // The first line from line From on, before line To (at most size()), whose
  // text holds the byte C (neither CR nor LF); To when none does. The text is
  // searched, not each line apart.
  size_t NextLineHolding(size_t From, size_t To, char C) const;

  size_t size() const { return Ends_.size(); }
  bool empty() const { return Ends_.empty(); }
  // Line I; precondition: I < size().
  std::string_view operator[](size_t I) const {
    const size_t begin = I == 0 ? First_ : NextStart(Ends_[I - 1]);
    return std::string_view(Data_ + begin, (Ends_[I] >> kEndShift) - begin);
  }
  // Bytes of the text of all lines, their line ends with them.
  size_t TextBytes() const { return Ends_.empty() ? 0 : NextStart(Ends_.back()) - First_; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  // Appends Line as one more line, whatever it holds.
  void push_back(std::string_view Line);

  // Lets DiscardLinesBefore give pages back; the one who owns the store and
  // knows that nothing keeps a view past the line it is read at allows it.
  void AllowDiscarding() { MayDiscard_ = true; }
  // Lines before Line (at most size()) are read no more, by anyone: where
  // the owner allowed it and the text lies in a block of its own, the whole
  // pages holding only such lines go back to the system, and a view of them
  // must not be read again; so do the whole pages of their line ends where
  // those lie in a block of their own (TUnsetAllocator), so nothing may ask
  // for such a line again, nor search or compare lines from before it.
  // Returns the bytes of text given back by this call. The store is not
  // copied, nor are lines pushed, once lines are discarded.
  size_t DiscardLinesBefore(size_t Line) const;
  // Bytes of text given back so far.
  size_t DiscardedBytes() const { return DiscardedBytes_; }
  // Bytes of line ends given back so far.
  size_t DiscardedEndBytes() const { return DiscardedEndBytes_; }

  bool operator==(const TTextLines& Other) const;

 private:
  friend TLoadLines LoadFileLines(const TInputFile& File, bool Utf8, TTextLines& Lines);

  // An entry of Ends_: the offset where the line's text ends, shifted left,
  // with the length of its line end (0, 1 or 2 bytes) in the low bits.
  static constexpr unsigned kEndShift = 2;
  static size_t NextStart(uint64_t End) { return (End >> kEndShift) + (End & ((1u << kEndShift) - 1)); }
  static uint64_t EndEntry(size_t End, size_t LineEndLength) {
    return static_cast<uint64_t>(End) << kEndShift | LineEndLength;
  }
  void AddLine(size_t End, size_t LineEndLength) { Ends_.push_back(EndEntry(End, LineEndLength)); }
  using TEnds = std::vector<uint64_t, TUnsetAllocator<uint64_t>>;
  // Walks the lines of Data from From (where a line starts) to To, handing
  // each line's end entry to Add; their entries into Ends.
  template <class FAdd>
  static void WalkRange(const char* Data, size_t From, size_t To, FAdd&& Add);
  static void SplitRange(const char* Data, size_t From, size_t To, uint64_t* Ends);
  // The line ends among the N bytes at Data: each LF, and each CR that no
  // LF among them follows (a CR at the last byte included). LinesIn: the
  // lines WalkRange walks from From to To (the end of the text, or where a
  // line starts), one more than the line ends before the last byte.
  static size_t CountLineEnds(const char* Data, size_t N);
  static size_t LinesIn(const char* Data, size_t From, size_t To);
  static bool IsLineEndByte(char C) { return C == '\n' || C == '\r'; }
  // Data_ points into Text_ or Bytes_, whichever holds the text.
  void Point() { Data_ = Bytes_ ? Bytes_.get() : Text_.data(); }
  // Raises std::logic_error when lines were discarded: the store is no more whole.
  void ExpectWhole() const;

  std::string Text_;
  std::unique_ptr<char[], TMappedRelease> Bytes_;  // a file read into a block of its own
  size_t BytesSize_ = 0;
  bool MayDiscard_ = false;
  mutable size_t DiscardedTo_ = 0;  // where the pages given back end
  mutable size_t DiscardedBytes_ = 0;
  mutable size_t LinesDone_ = 0;          // the lines before it were discarded
  mutable size_t DiscardedEndBytes_ = 0;  // where the pages of Ends_ given back end
  const char* Data_ = Text_.data();
  size_t First_ = 0;  // where the first line starts
  TEnds Ends_;
  // Where the first NUL of the lines' text lies (npos: none), when the read
  // that split the text looked for it; FirstLineWithNul searches otherwise.
  bool NulKnown_ = false;
  size_t NulAt_ = std::string::npos;
};

// The line of Text that starts at Pos, up to CR LF, CR or LF or the end of the
// text; Pos moves past its line end. False when Pos is at the end. Walking a
// text with it gives the lines SplitLines gives.
bool NextTextLine(std::string_view Text, size_t& Pos, std::string_view& Line);

// Splits text into lines at CR LF, CR or LF; a final line end adds no empty line.
TTextLines SplitLines(std::string_view text);

// Decodes the bytes of a whole file into UTF-8 text. A byte-order mark
// (UTF-8, UTF-16 LE or BE) overrides the default and is dropped; otherwise
// the default applies: strict UTF-8 when Utf8 is set, else the system code
// page (Windows-1252). False when the bytes are not valid in the encoding.
bool DecodeFileBytes(std::string_view bytes, bool Utf8, std::string& text);

// Decodes Bytes as DecodeFileBytes does and splits the text into Lines. Bytes
// that are already UTF-8 text (UTF-8 by choice or mark, or ASCII in the
// system code page) are moved into Lines (Bytes is left empty);
// when decoding fails, False and Bytes and Lines are left as they were.
// A text of more lines than a read may hold raises ETooManyLines, as Split.
bool DecodeFileLines(std::string& Bytes, bool Utf8, TTextLines& Lines);

// Reads the whole file into Lines; False when opening, reading or decoding fails.
bool LoadLinesWithEncoding(TTextLines& Lines, const std::string& FileName, bool Utf8);

// How LoadFileLines cuts a file to read it on threads: parts of at least
// PartBytes, at most MaxParts of them (0: as many as the machine runs
// threads at once, up to 16) and, under a limit of the address space, no
// more than the limit allows (platform/threads.h); a file of less than two
// parts is read on the calling thread. Tests make the parts small. Each
// part is read in pieces of kLineCountPiece bytes, whose line ends are
// counted as each is read.
struct TFileReadParts {
  uint64_t PartBytes = uint64_t{4} << 20;
  unsigned MaxParts = 0;
};
TFileReadParts& FileReadParts();
inline constexpr size_t kLineCountPiece = size_t{256} << 10;

// The objects a keyword read of a text of TextBytes bytes makes room for in
// its GUID dictionary before its first line: about one in every 384 bytes
// (the networks of norvath-gen hold one in 300 to 350), so that the table
// takes memory as the file's bytes do, whatever its lines; it grows when a
// file holds more.
inline size_t ObjectsExpectedInText(size_t TextBytes) { return TextBytes / 384 + 64; }

// What the read of a file of FileBytes bytes holds at once with LineEnds of
// its line ends counted: the text's block, the line ends' block (8 bytes for
// each line, a last one without a line end included), each in whole units of
// kLineBlockUnit, and the GUID dictionary of ObjectsExpectedInText, an eighth
// to a quarter of the text's bytes.
uint64_t ReadHoldsBytes(uint64_t FileBytes, uint64_t LineEnds);

// Reads the whole of an open file, at the size it was opened with, into
// Lines decoded as DecodeFileLines does with the choice Utf8, and decoded
// again in the system code page when that fails. A large file of UTF-8 text
// is read and split on several threads. What the read holds
// (ReadHoldsBytes) is to fit in the machine's memory (MachineMemory): a file
// whose text and GUID dictionary alone take more than that raises
// std::bad_alloc before anything is read, one whose lines take more than
// that as soon as the pieces read so far hold too many. A file whose bytes
// hold more line ends than a read may hold lines raises ETooManyLines as
// soon as the pieces read so far show it, one of more lines once they are
// all counted, before their ends take room. Whether the file changed while
// it was read is the caller's to ask (TInputFile::Unchanged).
TLoadLines LoadFileLines(const TInputFile& File, bool Utf8, TTextLines& Lines);

}  // namespace norvath::inline NORVATH_PRODUCT
