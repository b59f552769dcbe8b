// Dorv file versions 7.8 to 8.12 (indexes 24 to 43) and targets 8.7 to 8.12:
// the Dorv tables of the lookups in entry/versionlookup.cpp. The keyword
// readers of 8.6 to 8.12, the positional readers of 7.8 to 8.5 and the
// writers of the five Dorv targets are built.
#include "entry/versions.h"

#include <array>

#include "formats/dorv/read/readers.h"
#include "formats/dorv/write/writers.h"
#include "platform/Utils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Only the tags listed here have a form with a lower-case "a" appended; there
// is no D8.10.
constexpr TTagEntry kTags[] = {
    {"D7.8", 24},  {"D7.8a", 24},  {"D7.9", 25},  {"D7.9a", 25},  {"D7.10", 26}, {"D7.10a", 26}, {"D7.11", 27},
    {"D7.11a", 27}, {"D7.12", 28}, {"D7.12a", 28}, {"D7.13", 29}, {"D7.14", 30}, {"D7.14a", 30}, {"D7.15", 31},
    {"D7.15a", 31}, {"D8.0", 32},  {"D8.1", 33},   {"D8.2", 34},  {"D8.3", 35},  {"D8.3a", 35},  {"D8.4", 36},
    {"D8.4a", 36}, {"D8.5", 37},   {"D8.5a", 37},  {"D8.6", 38},  {"D8.6a", 38}, {"D8.7", 39},   {"D8.7a", 39},
    {"D8.8", 40},  {"D8.9", 41},   {"D8.9a", 41},  {"D8.11", 42}, {"D8.12", 43},
};

// Reader entries by version index (24..43); nullptr where the reader of that
// version is not built. The entries of 38 to 43 take the caller's hook.
constexpr std::array<TReaderEntry, 44> kReaders = [] {
  std::array<TReaderEntry, 44> r{};
  r[24] = loadD78::ReadNetwerk;
  r[25] = loadD79::ReadNetwerk;
  r[26] = loadD710::ReadNetwerk;
  r[27] = loadD711::ReadNetwerk;
  r[28] = loadD712::ReadNetwerk;
  r[29] = loadD713::ReadNetwerk;
  r[30] = loadD714::ReadNetwerk;
  r[31] = loadD715::ReadNetwerk;
  r[32] = loadD80::ReadNetwerk;
  r[33] = loadD81::ReadNetwerk;
  r[34] = loadD82::ReadNetwerk;
  r[35] = loadD83::ReadNetwerk;
  r[36] = loadD84::ReadNetwerk;
  r[37] = loadD85::ReadNetwerk;
  r[38] = loadD86::ReadNetwerk;
  r[39] = loadD87::ReadNetwerk;
  r[40] = loadD88::ReadNetwerk;
  r[41] = loadD8X::ReadNetwerk;
  r[42] = loadD8X::ReadNetwerk;
  r[43] = loadD8X::ReadNetwerk;
  return r;
}();

// The Dorv writers have no variant flag; the writer of 8.9 to 8.12 is called
// with the tag it writes: -2/810 and -3/89 both write "D8.9".
template <const char* Tag>
bool SaveD8X(TNetwerk& Netwerk, bool, const std::string& FileName, bool Verify) {
  return saveD8X::SaveNetwerk(Netwerk, FileName, Tag, Verify);
}
bool SaveD88(TNetwerk& Netwerk, bool, const std::string& FileName, bool Verify) {
  return saveD88::SaveNetwerk(Netwerk, FileName, Verify);
}
bool SaveD87(TNetwerk& Netwerk, bool, const std::string& FileName, bool Verify) {
  return saveD87::SaveNetwerk(Netwerk, FileName, Verify);
}
constexpr char kD812[] = "D8.12";
constexpr char kD811[] = "D8.11";
constexpr char kD89[] = "D8.9";

constexpr TWriterPair kWriters[] = {
    {0, 812, SaveD8X<kD812>},  // D8.12
    {-1, 811, SaveD8X<kD811>},  // D8.11
    {-2, 810, SaveD8X<kD89>},  // D8.9
    {-3, 89, SaveD8X<kD89>},  // D8.9
    {-4, 88, SaveD88},  // D8.8
    {-5, 87, SaveD87},  // D8.7
};

bool IsTooOldHead(std::string_view Head) { return EqualsAnyOf4(Head, "D7.", "D6.", "D5.", "D4."); }

constexpr std::string_view kNewer[] = {"D8.13", "D8.14", "D8.15", "D9.0", "D9.1",
                                       "D9.2",  "D9.3",  "D9.4",  "D9.5", "D9.6"};

// Files of 8.0 and later store UTF-8.
constexpr TVersionTables kTables{kTags, 32, 43, {"D9.9", "D99.9", "D9.99"}, IsTooOldHead, kNewer, kReaders, kWriters};

}  // namespace

const TVersionTables& ProductVersionTables() { return kTables; }

}  // namespace norvath::inline NORVATH_PRODUCT
