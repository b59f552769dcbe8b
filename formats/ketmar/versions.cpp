// Ketmar file versions 8.6 to 9.12 (indexes 1 to 23) and targets 9.7 to 9.12:
// the Ketmar tables of the lookups in entry/versionlookup.cpp.
#include "entry/versions.h"

#include <array>

#include "platform/Utils.h"
#include "formats/ketmar/read/readers.h"
#include "formats/ketmar/write/writers.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Most tags also have a form with a lower-case "a" appended; K8.9, K8.13,
// K9.1 and K9.2 have none.
constexpr TTagEntry kTags[] = {
    {"K8.6", 1},   {"K8.6a", 1},   {"K8.7", 2},   {"K8.7a", 2},   {"K8.8", 3},   {"K8.8a", 3},
    {"K8.9", 4},   {"K8.10", 5},   {"K8.10a", 5}, {"K8.11", 6},   {"K8.11a", 6}, {"K8.12", 7},
    {"K8.12a", 7}, {"K8.13", 8},   {"K8.14", 9},  {"K8.14a", 9},  {"K8.15", 10}, {"K8.15a", 10},
    {"K9.0", 11},  {"K9.0a", 11},  {"K9.1", 12},  {"K9.2", 13},   {"K9.3", 14},  {"K9.3a", 14},
    {"K9.4", 15},  {"K9.4a", 15},  {"K9.5", 16},  {"K9.5a", 16},  {"K9.6", 17},  {"K9.6a", 17},
    {"K9.7", 18},  {"K9.7a", 18},  {"K9.8", 19},  {"K9.8a", 19},  {"K9.9", 20},  {"K9.9a", 20},
    {"K9.10", 21}, {"K9.10a", 21}, {"K9.11", 22}, {"K9.11a", 22}, {"K9.12", 23}, {"K9.12a", 23},
};

// Reader entries by version index (1..23); nullptr where the reader of that
// version is not built.
constexpr std::array<TReaderEntry, 24> kReaders = [] {
  std::array<TReaderEntry, 24> r{};
  r[1] = loadK86::ReadNetwerk;
  r[2] = loadK87::ReadNetwerk;
  r[3] = loadK88::ReadNetwerk;
  r[4] = loadK89::ReadNetwerk;
  r[5] = loadK810::ReadNetwerk;
  r[6] = loadK811::ReadNetwerk;
  r[7] = loadK812::ReadNetwerk;
  r[8] = loadK813::ReadNetwerk;
  r[9] = loadK814::ReadNetwerk;
  r[10] = loadK815::ReadNetwerk;
  r[11] = loadK90::ReadNetwerk;
  r[12] = loadK91::ReadNetwerk;
  r[13] = loadK92::ReadNetwerk;
  r[14] = loadK93::ReadNetwerk;
  r[15] = loadK94::ReadNetwerk;
  r[16] = loadK95::ReadNetwerk;
  r[17] = loadK96::ReadNetwerk;
  r[18] = loadK97::ReadNetwerk;
  r[19] = loadK98::ReadNetwerk;
  r[20] = loadK99::ReadNetwerk;
  r[21] = loadK910::ReadNetwerk;
  r[22] = loadK911::ReadNetwerk;
  r[23] = loadK912::ReadNetwerk;
  return r;
}();

constexpr TWriterPair kWriters[] = {
    {0, 912, saveK912::SaveNetwerk}, {-1, 911, saveK911::SaveNetwerk}, {-2, 910, saveK910::SaveNetwerk},
    {-3, 99, saveK99::SaveNetwerk},  {-4, 98, saveK98::SaveNetwerk},  {-5, 97, saveK97::SaveNetwerk},
};

}  // namespace

namespace {

bool IsTooOldHead(std::string_view Head) { return EqualsAnyOf5(Head, "K8.", "K7.", "K6.", "K5.", "K4."); }

constexpr std::string_view kNewer[] = {"K9.13", "K9.14", "K9.15", "K10.0", "K10.1",
                                       "K10.2", "K10.3", "K10.4", "K10.5", "K10.6"};

// Files of 9.0 and later store UTF-8.
constexpr TVersionTables kTables{kTags, 11, 23, {"K9.9", "K99.9", "K9.99"}, IsTooOldHead, kNewer, kReaders, kWriters};

}  // namespace

const TVersionTables& ProductVersionTables() { return kTables; }

}  // namespace norvath::inline NORVATH_PRODUCT
