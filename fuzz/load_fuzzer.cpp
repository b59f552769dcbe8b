// Feeds arbitrary bytes as a network file through the load path of the
// product it is built for (Ketmar or Dorv) and, when the load succeeds,
// through the GUID repair and a writer that composes the file in memory.
// One input in 64 (by its length) goes through the whole save to disk
// instead; the save's failure paths have tests of their own.
// The network's objects come from an arena, as in the exported function:
// from the heap, each object costs a sanitizer allocation (a stack trace,
// the quarantine), where the arena bumps a pointer. One input in 8 (by its
// length) takes its objects from the heap instead, so that AddressSanitizer
// still watches each model object on its own (an arena object read after it
// was freed, or past its end, goes unseen).
// An exception is a result the entry reports (result 2); a crash, a hang, a
// leak or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "fuzz_support.h"
#include "model/GUIDutils.h"
#include "model/arena.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"

namespace {

namespace nv = norvath_fuzz::nv;

struct TNetwerkGuard {
  nv::TNetwerk* Netwerk;
  ~TNetwerkGuard() { nv::FreeNetwerk(Netwerk); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string& input = norvath_fuzz::WriteInput(Data, Size);
  try {
    // The arena outlives the network; the network is made before the
    // arena's scope, as the exported function does.
    nv::TModelArena arena;
    TNetwerkGuard guard{nv::CreateNetwerk()};
    std::optional<nv::TArenaScope> scope;
    if (Size % 8 != 7) scope.emplace(&arena);
    nv::TStringList errors, warnings;
    if (nv::LoadNetwerk(*guard.Netwerk, input, errors, warnings, nullptr, 0) != 0) return 0;
    // The target follows the input's length, so every writer gets inputs
    // without giving any input byte a second meaning.
    const auto& targets = norvath_fuzz::Targets();
    const norvath_fuzz::TTarget& target = targets[Size % targets.size()];
    if (Size % 64 == 0) {
      const std::string output =
          (norvath_fuzz::WorkDir().Dir / (std::string("out") + norvath_fuzz::kExtension)).string();
      nv::SaveToVersion(*guard.Netwerk, output, target.Selector, false);
    } else {
      nv::MakeGUIDsUnique(guard.Netwerk);
      std::string text;
      nv::ComposeKeywordNetwerk(*guard.Netwerk, false, *target.Kw, 1, text);
    }
  } catch (...) {
    // The entry turns any exception into result 2 with a message.
  }
  return 0;
}
