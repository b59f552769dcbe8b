#include "platform/console.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Each line ends with the platform's own line end.
#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

// Room for the fixed texts of a short-of-memory block, each line's apart
// from its name.
constexpr size_t kFixedLineRoom = 256;

}  // namespace

void TMessageBlock::Add(std::string_view line) noexcept {
  if (short_) return;
  try {
    text_.append(line);
    text_.append(kLineEnd);
  } catch (...) {
    short_ = true;
  }
}

void TMessageBlock::Flush() noexcept {
  if (!short_ && (text_.empty() || WriteMessageText(text_))) {
    text_.clear();
    return;
  }
  WriteShortOfMemory();
  text_.clear();
  short_ = false;
}

// The name's pieces are joined as far as the echo reads them (one byte past
// its limit tells it to cut), then both lines are composed on the stack.
void TMessageBlock::WriteShortOfMemory() const noexcept {
  if (shortText_.Head.empty()) return;
  char name[EchoLimit + 1];
  size_t nameSize = 0;
  for (const std::string_view piece : shortText_.Name) {
    const size_t n = std::min(piece.size(), sizeof name - nameSize);
    if (n > 0) std::memcpy(name + nameSize, piece.data(), n);
    nameSize += n;
  }
  char out[2 * (kFixedLineRoom + kLineEnd.size()) + EchoRoom];
  size_t size = 0;
  size_t room = 0;
  const auto put = [&out, &size, &room](std::string_view text) {
    const size_t n = std::min(text.size(), room);
    if (n > 0) std::memcpy(out + size, text.data(), n);
    size += n;
    room -= n;
  };
  room = kFixedLineRoom;
  put(shortText_.Head);
  size += EchoInto(std::string_view(name, nameSize), out + size);
  room = kLineEnd.size() + kFixedLineRoom;
  put(kLineEnd);
  for (const std::string_view piece : shortText_.Cause) put(piece);
  room = kLineEnd.size();
  put(kLineEnd);
  WriteMessageBytes(std::string_view(out, size));
}

}  // namespace norvath::inline NORVATH_PRODUCT
