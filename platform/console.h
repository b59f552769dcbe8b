// Standard output, the library's only message channel. Only the exported
// entry writes here.
#pragma once

#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// The messages of one call. Lines are collected and written to standard
// output as one block, in one write under the stream's lock, when the call
// ends (Flush or the end of the object), so that the lines of a call stay
// whole, together and in order while a host converts on several threads.
class TMessageBlock {
 public:
  TMessageBlock() = default;
  ~TMessageBlock() { Flush(); }
  TMessageBlock(const TMessageBlock&) = delete;
  TMessageBlock& operator=(const TMessageBlock&) = delete;

  // Adds the text and a line end, bytes as given.
  void Add(std::string_view line);
  void Flush() noexcept;

 private:
  std::string text_;
};

}  // namespace norvath::inline NORVATH_PRODUCT
