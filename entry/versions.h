// The product's file versions: its tag table, the messages for tags it does
// not read, the reader of each version and the writer of each target.
//
// The lookups below are one shared unit (entry/versionlookup.cpp) that runs on
// the tables of the product being built: entry/versions.cpp holds the Ketmar
// tables, dorv/entry/versions.cpp (compiled in its place) the Dorv tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TNetwerk;
class TTextLines;

// A reader entry: fills Netwerk from every line of the file (version and
// "NETWORK" lines included). Readers that write no warnings and take no hook
// ignore those arguments.
using TReaderEntry = void (*)(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors,
                              TStringList& Warnings, uint8_t& Failed, void* Hook, uint8_t Option);

// A writer entry: writes Netwerk to FileName in its target version.
using TWriterEntry = bool (*)(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify);

// One tag of the tag table and its version index.
struct TTagEntry {
  std::string_view Tag;
  uint8_t Index;
};

// A save target, named by its selector or by its version number.
struct TWriterPair {
  int32_t Selector;
  int32_t Version;
  TWriterEntry Writer;  // nullptr while that writer is not built
};

// What a product knows of its file versions; constant data.
struct TVersionTables {
  std::span<const TTagEntry> Tags;
  // The version indexes whose files are read as UTF-8 without a byte-order mark.
  uint8_t Utf8First;
  uint8_t Utf8Last;
  // A tag whose shape (digits as '9') is none of these is malformed.
  std::string_view Shapes[3];
  // Whether the first three characters of a tag name a version too old to read.
  bool (*IsTooOldHead)(std::string_view Head);
  // Tags of versions newer than this build reads.
  std::span<const std::string_view> Newer;
  // Reader entries by version index; nullptr where none is built.
  std::span<const TReaderEntry> Readers;
  // Save pairs in the order they are tested.
  std::span<const TWriterPair> Writers;
};

// The tables of the product being built.
const TVersionTables& ProductVersionTables();

// The version index of a tag (exact, case-sensitive); 0 for an unknown tag.
uint8_t VersionIndexOfTag(std::string_view Tag);

// Adds the messages for a tag that the tag table does not know.
void ClassifyUnknownTag(std::string_view Tag, TStringList& Errors);

// Whether the lines of a file of this version are read as UTF-8 (without a
// byte-order mark deciding it).
bool VersionReadsUtf8(uint8_t Index);

// The reader of a version index; nullptr while that reader is not built.
TReaderEntry ReaderOfIndex(uint8_t Index);

// The writer of a save selector or version number; nullptr when none.
TWriterEntry WriterOf(int32_t SelectorOrVersion);

// Calls the writer of SelectorOrVersion with the variant flag off; False and
// nothing written when there is none.
bool SaveToVersion(TNetwerk& Netwerk, const std::string& FileName, int32_t SelectorOrVersion, bool Verify);

// The save selector of a version index (both products): 0 for the newest
// writable version, -1 to -5 for older ones, -999 for no writable target.
int32_t SaveSelectorOfIndex(uint8_t Index);
inline constexpr int32_t NoSaveSelector = -999;

}  // namespace norvath::inline NORVATH_PRODUCT
