// Feeds arbitrary bytes as a network file through the load path of the
// Ketmar build and, when the load succeeds, through the GUID repair and a
// writer that composes the file in memory. One input in 64 (by its length)
// goes through the whole save to disk instead; the save's failure paths have
// tests of their own. An exception is a result the entry reports (result 2);
// a crash, a hang, a leak or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/ketmar/write/kwtargets.h"
#include "fuzz_support.h"
#include "model/GUIDutils.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"

namespace {

namespace nv = norvath::ketmar;

struct TNetwerkGuard {
  nv::TNetwerk* Netwerk;
  ~TNetwerkGuard() { nv::FreeNetwerk(Netwerk); }
};

// The writable targets: 9.12, 9.11 and 9.10, by save selector and as data.
constexpr int32_t kSelectors[] = {0, -1, -2};
const nv::TKwTarget* const kTargets[] = {&nv::KwTarget912, &nv::KwTarget911, &nv::KwTarget910};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string input = norvath_fuzz::WriteInput(Data, Size);
  try {
    TNetwerkGuard guard{nv::CreateNetwerk()};
    nv::TStringList errors, warnings;
    if (nv::LoadNetwerk(*guard.Netwerk, input, errors, warnings, nullptr, 0) != 0) return 0;
    // The target follows the input's length, so every writer gets inputs
    // without giving any input byte a second meaning.
    const size_t target = Size % std::size(kSelectors);
    if (Size % 64 == 0) {
      const std::string output = (norvath_fuzz::WorkDir().Dir / "out.knf").string();
      nv::SaveToVersion(*guard.Netwerk, output, kSelectors[target], false);
    } else {
      nv::MakeGUIDsUnique(guard.Netwerk);
      std::string text;
      nv::ComposeKeywordNetwerk(*guard.Netwerk, false, *kTargets[target], 1, text);
    }
  } catch (...) {
    // The entry turns any exception into result 2 with a message.
  }
  return 0;
}
