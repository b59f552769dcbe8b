// Feeds arbitrary bytes as a network file through the load path of the
// Ketmar build and, when the load succeeds, through a writer into a
// temporary directory. An exception is a result the entry reports (result 2);
// a crash, a hang, a leak or undefined behaviour is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"

namespace {

namespace nv = norvath::ketmar;

// One directory per fuzzing process, removed at exit.
struct TWorkDir {
  std::filesystem::path Dir;
  TWorkDir() {
    Dir = std::filesystem::temp_directory_path() / ("norvath-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
  }
  ~TWorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
};

const TWorkDir& WorkDir() {
  static const TWorkDir dir;
  return dir;
}

struct TNetwerkGuard {
  nv::TNetwerk* Netwerk;
  ~TNetwerkGuard() { nv::FreeNetwerk(Netwerk); }
};

// The writable targets: 9.12, 9.11 and 9.10 by save selector.
constexpr int32_t kSelectors[] = {0, -1, -2};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::filesystem::path input = WorkDir().Dir / "in.knf";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  }
  try {
    TNetwerkGuard guard{nv::CreateNetwerk()};
    nv::TStringList errors, warnings;
    if (nv::LoadNetwerk(*guard.Netwerk, input.string(), errors, warnings, nullptr, 0) != 0) return 0;
    // The target follows the input's length, so every writer gets inputs
    // without giving any input byte a second meaning.
    const int32_t selector = kSelectors[Size % std::size(kSelectors)];
    const std::string output = (WorkDir().Dir / "out.knf").string();
    nv::SaveToVersion(*guard.Netwerk, output, selector, false);
  } catch (...) {
    // The entry turns any exception into result 2 with a message.
  }
  return 0;
}
