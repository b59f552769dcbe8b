// Ketmar file versions 8.6 to 9.12 (indexes 1 to 23) and targets 9.7 to 9.12.
#include "entry/versions.h"

#include <array>

#include "platform/Utils.h"
#include "formats/ketmar/read/readers.h"
#include "formats/ketmar/write/writers.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Both forms of a tag are rows of their own with the same index, so the lookup can compare whole
// tags and needs no rule for the suffix.
struct TTagEntry {
  std::string_view Tag;
  uint8_t Index;
};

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
  // All 24 places start empty and the version index is the position. Place 0 stays empty, so the
  // index 0 of an unknown tag finds no reader either.
  std::array<TReaderEntry, 24> r{};
  r[22] = loadK911::ReadNetwerk;
  r[23] = loadK912::ReadNetwerk;
  return r;
}();

struct TWriterPair {
  int32_t Selector;
  int32_t Version;
  TWriterEntry Writer;  // nullptr while that writer is not built
};

constexpr TWriterPair kWriters[] = {
    {0, 912, saveK912::SaveNetwerk}, {-1, 911, saveK911::SaveNetwerk}, {-2, 910, saveK910::SaveNetwerk},
    {-3, 99, nullptr}, {-4, 98, nullptr},  {-5, 97, nullptr},
};

}  // namespace

uint8_t VersionIndexOfTag(std::string_view Tag) {
  for (const auto& e : kTags)
    if (e.Tag == Tag) return e.Index;
  // No row uses index 0, so 0 can stand for an unknown tag.
  return 0;
}

// The tests run from shape to age to the list of newer tags, and the first that fits ends the
// search.
void ClassifyUnknownTag(std::string_view Tag, TStringList& Errors) {
  const std::string tag(Tag);
  const std::string shape = VersionTagShape(tag);
  if (!EqualsAnyOf3(shape, "K9.9", "K99.9", "K9.99")) {
    Errors.push_back(Vertaal("Onjuiste netwerkversie") + ": " + tag.substr(0, 10));
    return;
  }
  // Three characters keep the dot in the comparison: "K8.5" gives "K8." and is too old, while
  // "K10.0" gives "K10", matches no old head and goes on to the newer tags.
  const std::string head = tag.substr(0, 3);
  if (EqualsAnyOf5(head, "K8.", "K7.", "K6.", "K5.", "K4.")) {
    Errors.push_back(Vertaal("Te oude netwerkversie") + ": " + tag);
    return;
  }
  // Newer tags are matched whole, not by comparing numbers. A tag outside this list, such as
  // "K9.16", gets the message for an unknown version.
  static constexpr std::string_view kNewer[] = {"K9.13", "K9.14", "K9.15", "K10.0", "K10.1",
                                                "K10.2", "K10.3", "K10.4", "K10.5", "K10.6"};
  for (std::string_view newer : kNewer) {
    if (tag == newer) {
      Errors.push_back(Vertaal("Nieuwere netwerkversie") + ": " + tag + ".");
      Errors.push_back(Vertaal("Installeer een nieuwe versie van het programma") + ".");
      return;
    }
  }
  Errors.push_back(Vertaal("Onbekende netwerkversie") + ": " + tag);
}

// Index 11 is K9.0, so the K8 files are the ones not read as UTF-8.
bool VersionReadsUtf8(uint8_t Index) { return Index >= 11 && Index <= 23; }

// The size test keeps an index of 24 or more from reading past the table.
TReaderEntry ReaderOfIndex(uint8_t Index) { return Index < kReaders.size() ? kReaders[Index] : nullptr; }

TWriterEntry WriterOf(int32_t SelectorOrVersion) {
  // A row whose writer is nullptr gives the same answer as no row: -3 and 99 both find the 9.9 row
  // and return nullptr.
  for (const auto& p : kWriters)
    if (p.Selector == SelectorOrVersion || p.Version == SelectorOrVersion) return p.Writer;
  return nullptr;
}

bool SaveToVersion(TNetwerk& Netwerk, const std::string& FileName, int32_t SelectorOrVersion, bool Verify) {
  TWriterEntry writer = WriterOf(SelectorOrVersion);
  // Leaves before any writer runs, so a target without one touches no file.
  if (writer == nullptr) return false;
  return writer(Netwerk, false, FileName, Verify);
}

}  // namespace norvath::inline NORVATH_PRODUCT
