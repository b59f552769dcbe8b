// The lookups of the exported entry and the load dispatcher on the product's
// version registry (formats/<product>/versions.cpp): version tags, the
// messages for tags the build does not read, the reader of a version and the
// writer of a target. They are one shared unit (entry/versionlookup.cpp) for
// both products.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/common/versions.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TNetwerk;
class TTextLines;

// The reader of one file version: fills Netwerk from every line of the file
// (version and "NETWORK" lines included) with the keyword or positional
// record of the version's registry row. A positional reader hands no hook on;
// a product whose readers take no option reads with 0.
struct TReaderEntry {
  TFileVersion Version = kVersionMin;

  // Raises the range error for a version without a reader.
  void operator()(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                  uint8_t& Failed, void* Hook, uint8_t Option) const;
  // Whether a reader is built for the version.
  explicit operator bool() const;
  // The same version's reader; nullptr stands for a version without one.
  bool operator==(const TReaderEntry&) const = default;
  bool operator==(std::nullptr_t) const { return !*this; }
};

// The version index of a tag (exact, case-sensitive); 0 for an unknown tag.
uint8_t VersionIndexOfTag(std::string_view Tag);

// Adds the messages for a tag that the tag table does not know.
void ClassifyUnknownTag(std::string_view Tag, TStringList& Errors);

// Whether the lines of a file of this version are read as UTF-8 (without a
// byte-order mark deciding it).
bool VersionReadsUtf8(uint8_t Index);

// The reader of a version index or a version; false while none is built.
TReaderEntry ReaderOfIndex(uint8_t Index);
constexpr TReaderEntry ReaderOf(TFileVersion V) { return {V}; }

// The row whose target a save selector or version number names (a save alias
// names the row of the version it writes); nil when none.
const TVersionRow* SaveRowOf(int32_t SelectorOrVersion);

// Writes Netwerk with the keyword-writer core and the target record of the
// row SelectorOrVersion names, the variant flag off; False and nothing
// written when there is none.
bool SaveToVersion(TNetwerk& Netwerk, const std::string& FileName, int32_t SelectorOrVersion, bool Verify);

// The save selector of a version index: 0 for the newest writable version,
// -1 to -5 for older ones, NoSaveSelector for no writable target.
int32_t SaveSelectorOfIndex(uint8_t Index);

}  // namespace norvath::inline NORVATH_PRODUCT
