// norvath-phases: the phases of one K9.12 -> K9.12 conversion, timed apart
// (for scripts/bench.sh). It runs the steps of the Ketmar library's own
// conversion in the same order, on the same arena, in one process:
//
//   norvath-phases <input file> <output file>
//
// and prints one line per phase: read (without the lost-object report),
// report, GUID repair, compose, write, release, total (seconds).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "entry/loadnetwerk.h"
#include "formats/common/save.h"
#include "formats/common/kwwriter.h"
#include "formats/ketmar/versions.h"
#include "model/GUIDutils.h"
#include "model/arena.h"
#include "model/data.h"
#include "model/netwerk.h"

using namespace norvath::ketmar;

namespace {

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point& t) {
  const TClock::time_point now = TClock::now();
  const double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <input file> <output file>\n", argc > 0 ? argv[0] : "norvath-phases");
    return 64;
  }
  const TClock::time_point start = TClock::now();
  TClock::time_point t = start;
  double load = 0, report = 0, repair = 0, compose = 0, write = 0, release = 0;
  bool ok = false;
  {
    TModelArena arena;
    TArenaScope scope(&arena);
    TNetwerk* netwerk = CreateNetwerk();
    TStringList errors, warnings;
    const int32_t loaded = LoadNetwerk(*netwerk, argv[1], errors, warnings, nullptr, 0);
    load = Since(t);
    if (loaded == 0) {
      // The load ends with this report; run again alone, it gives its share.
      TStringList again;
      ReportObjectsThatWouldBeLost(*netwerk, again);
      report = Since(t);
      MakeGUIDsUnique(netwerk);
      repair = Since(t);
      // The newest target, as the registry gives it.
      const TKwTarget& target = TargetOf(K912);
      std::vector<std::string> parts;
      ComposeKeywordParts(*netwerk, false, target, ComposeThreads(*netwerk), parts);
      compose = Since(t);
      ok = SaveComposedFile(argv[2], target.BackupExtension, parts, false);
      write = Since(t);
    } else {
      for (const auto& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
    }
    FreeNetwerk(netwerk);
  }
  release = Since(t);
  if (!ok) return 1;
  const double total = std::chrono::duration<double>(t - start).count();
  std::printf("read %.3f\nreport %.3f\nGUID repair %.3f\ncompose %.3f\nwrite %.3f\nrelease %.3f\ntotal %.3f\n",
              load - report, report, repair, compose, write, release, total);
  return 0;
}
