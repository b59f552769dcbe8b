// The file versions of the product being built as one ordered scale, and the
// shape of its version registry: one row per file version with its tags, its
// reader record, its target record and its save pair. Each product names its
// versions in formats/<product>/versions.h and fills the rows in
// formats/<product>/versions.cpp; the reader cores, the writer core and the
// lookups of the exported entry read them through what is declared here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// A file version of the product. Its value is the version index of the tag
// table, so the versions are ordered as the product released them: Ketmar
// K86 ... K912 (1 to 23), Dorv D78 ... D812 (24 to 43).
enum TFileVersion : uint8_t;

// Bounds below and above every version, for a range open at one end.
inline constexpr TFileVersion kVersionMin{0};
inline constexpr TFileVersion kVersionMax{255};

// The three tests of the scale: from Since on; before Until; from First up
// to and including Last.
constexpr bool AtLeast(TFileVersion V, TFileVersion Since) { return V >= Since; }
constexpr bool Before(TFileVersion V, TFileVersion Until) { return V < Until; }
constexpr bool Between(TFileVersion V, TFileVersion First, TFileVersion Last) { return First <= V && V <= Last; }

// A key whose name changed: Before in the versions before Since, Name from
// Since on.
struct TVersionKey {
  std::string_view Name;
  std::string_view Before;
  TFileVersion Since;
};
constexpr std::string_view KeyIn(const TVersionKey& K, TFileVersion V) { return V < K.Since ? K.Before : K.Name; }

struct TKwReadVersion;
struct TPosVersion;
struct TKwTarget;

// The save selector of a version that is no writable target.
inline constexpr int32_t NoSaveSelector = -999;

// How SaveToVersion names a target: by its selector (0 the newest, -1 to -5
// older ones) or by its version number (912, 89 ...).
struct TSavePair {
  int32_t Selector = NoSaveSelector;
  int32_t Number = 0;
};

// One file version of the product.
struct TVersionRow {
  TFileVersion Version;
  std::string_view Tag;   // "K9.12": the first word of a file, and the tag a host asks for
  std::string_view TagA;  // "K9.12a", the same version; empty when the tag has no such form
  // The reader: a keyword record or a positional one (neither: no reader is
  // built). Several rows may share one record.
  const TKwReadVersion* Keyword = nullptr;
  const TPosVersion* Positional = nullptr;
  // The target record of a writable version (nil: none) and its save pair.
  const TKwTarget* Target = nullptr;
  TSavePair Save = {};
};

// A save pair no version row carries, and the version it writes.
struct TSaveAlias {
  TSavePair Save;
  TFileVersion Writes;
};

// What a product knows of its file versions; constant data.
struct TVersionTables {
  // The rows, oldest first, one for every version index from the first on.
  std::span<const TVersionRow> Rows;
  // Files of this version and later are read as UTF-8 without a byte-order
  // mark deciding it.
  TFileVersion Utf8From;
  // A tag whose shape (digits as '9') is none of these is malformed.
  std::string_view Shapes[3];
  // Whether the first three characters of a tag name a version too old to read.
  bool (*IsTooOldHead)(std::string_view Head);
  // Tags of versions newer than this build reads.
  std::span<const std::string_view> Newer;
  // Whether the readers take the caller's option byte (otherwise they read
  // with 0: every record).
  bool ReadersTakeOption;
  // Save pairs beside those of the rows.
  std::span<const TSaveAlias> SaveAliases = {};
};

// Whether rows follow the scale: one for every version from the first on,
// oldest first.
constexpr bool RowsFollowTheScale(std::span<const TVersionRow> Rows) {
  for (size_t i = 1; i < Rows.size(); ++i)
    if (Rows[i].Version != Rows[i - 1].Version + 1) return false;
  return !Rows.empty();
}

// The tables of the product being built (formats/<product>/versions.cpp).
const TVersionTables& ProductVersionTables();

// The row of a version index; nil for an index the product has no version of.
const TVersionRow* VersionRowOf(uint8_t Index);

// The records of one version, for the tools and tests that name a version;
// the version has the record asked for.
const TVersionRow& RowOf(TFileVersion V);
// The tag of a version ("K9.12"): the first word of its files.
inline std::string_view TagOf(TFileVersion V) { return RowOf(V).Tag; }
const TKwReadVersion& KeywordReadOf(TFileVersion V);
const TPosVersion& PositionalReadOf(TFileVersion V);
const TKwTarget& TargetOf(TFileVersion V);

}  // namespace norvath::inline NORVATH_PRODUCT
