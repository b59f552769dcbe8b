// Shared helpers of the reader and writer tests: fixture files, reading a
// network from text, and a network that frees itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "entry/networkfile.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// The path of a file under tests/data.
inline std::string FixturePath(std::string_view Relative) {
  return std::string(NORVATH_TEST_DATA_DIR) + "/" + std::string(Relative);
}

// The lines of a UTF-8 text (CR LF, LF or CR line ends).
inline TTextLines TextLines(std::string_view Text) { return SplitLines(Text); }

// The lines of a UTF-8 fixture file; empty when it cannot be read.
inline TTextLines FixtureLines(std::string_view Relative) {
  std::string bytes;
  if (!ReadWholeFile(FixturePath(Relative), bytes)) return {};
  return TTextLines::Split(std::move(bytes));
}

// Lines with the first one (the version tag of a fixture) replaced by First.
inline TTextLines WithFirstLine(const TTextLines& Lines, std::string_view First) {
  TTextLines out;
  for (size_t i = 0; i < Lines.size(); ++i) out.push_back(i == 0 ? First : Lines[i]);
  return out;
}

struct TNetwerkDeleter {
  void operator()(TNetwerk* N) const { FreeNetwerk(N); }
};
using TNetwerkPtr = std::unique_ptr<TNetwerk, TNetwerkDeleter>;

inline TNetwerkPtr NewNetwerk() { return TNetwerkPtr(CreateNetwerk()); }

// The outcome of one read.
struct TReadResult {
  TNetwerkPtr Netwerk;
  TStringList Errors;
  TStringList Warnings;
  uint8_t Failed = 0;
};

// Reads Lines with a reader entry (such as loadK912::ReadNetwerk).
template <class Entry>
TReadResult ReadWith(Entry ReadNetwerk, const TTextLines& Lines) {
  TReadResult r;
  r.Netwerk = NewNetwerk();
  ReadNetwerk(Lines, *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 0);
  return r;
}

// The first line that differs between two texts, for a failure message.
inline std::string FirstDifference(const std::string& A, const std::string& B) {
  const TTextLines LA = TextLines(A);
  const TTextLines LB = TextLines(B);
  for (size_t I = 0; I < LA.size() || I < LB.size(); ++I) {
    const std::string a(I < LA.size() ? LA[I] : "<end>");
    const std::string b(I < LB.size() ? LB[I] : "<end>");
    if (a != b) return "line " + std::to_string(I + 1) + ":\n first:  " + a + "\n second: " + b;
  }
  return "same lines, different line ends";
}

// A fixed clock, so that the save date of [PROPERTIES] is the same in every
// output, and numbered GUIDs should anything ask for a new one.
class TFixedSeam : public TPlatformSeam {
 public:
  TDateTime Now() override { return 46000.75; }
  TGUID NewGUID() override { return TGUID{0xFEED0000u + ++Count, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0}}; }
  int32_t Random(int32_t) override { return 0; }
  uint32_t Count = 0;
};

}  // namespace norvath::inline NORVATH_PRODUCT::testing
