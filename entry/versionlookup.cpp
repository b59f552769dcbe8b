// The lookups of version tags, readers and writers, run on the registry of
// the product being built (ProductVersionTables). The refusal order of a tag
// that is not read lives here once for both products.
#include <string>

#include "entry/versions.h"
#include "formats/common/kwreader.h"
#include "formats/common/kwwriter.h"
#include "formats/common/posreader.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

// The keyword record is tried first, so a row that holds both records is read as a keyword file. A
// row with neither ends in the range error before anything is read into Netwerk.
void TReaderEntry::operator()(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors,
                              TStringList& Warnings, uint8_t& Failed, void* Hook, uint8_t Option) const {
  const TVersionRow& row = RowOf(Version);
  const uint8_t option = ProductVersionTables().ReadersTakeOption ? Option : 0;
  if (row.Keyword != nullptr)
    ReadKeywordNetwerk(Lines, Netwerk, Errors, Warnings, Failed, Hook, option, *row.Keyword);
  else if (row.Positional != nullptr)
    ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, option, *row.Positional);
  else
    throw ERangeError();
}

// Looks the row up by pointer, so a version that has no row at all tests false here and callers
// can ask before they read.
TReaderEntry::operator bool() const {
  const TVersionRow* row = VersionRowOf(Version);
  return row != nullptr && (row->Keyword != nullptr || row->Positional != nullptr);
}

uint8_t VersionIndexOfTag(std::string_view Tag) {
  // An empty TagA means the row has no second form. Without the test for it, an empty Tag would
  // match the first such row.
  for (const TVersionRow& row : ProductVersionTables().Rows)
    if (row.Tag == Tag || (!row.TagA.empty() && row.TagA == Tag)) return row.Version;
  return 0;
}

// Each test returns, so a tag gets the message of the first cause that fits. A newer tag adds two
// lines, the other causes one.
void ClassifyUnknownTag(std::string_view Tag, TStringList& Errors) {
  const TVersionTables& t = ProductVersionTables();
  const std::string tag(Tag);
  const std::string shape = VersionTagShape(tag);
  if (!EqualsAnyOf3(shape, t.Shapes[0], t.Shapes[1], t.Shapes[2])) {
    // A text that fails the shape test can have any length, so the message quotes at most its
    // first 10 characters.
    Errors.push_back(Vertaal("Onjuiste netwerkversie") + ": " + tag.substr(0, 10));
    return;
  }
  if (t.IsTooOldHead(std::string_view(tag).substr(0, 3))) {
    Errors.push_back(Vertaal("Te oude netwerkversie") + ": " + tag);
    return;
  }
  for (std::string_view newer : t.Newer) {
    if (tag == newer) {
      Errors.push_back(Vertaal("Nieuwere netwerkversie") + ": " + tag + ".");
      Errors.push_back(Vertaal("Installeer een nieuwe versie van het programma") + ".");
      return;
    }
  }
  Errors.push_back(Vertaal("Onbekende netwerkversie") + ": " + tag);
}

bool VersionReadsUtf8(uint8_t Index) {
  // The row is tested first, so an index beyond the last row gives false although it is not below
  // Utf8From.
  return VersionRowOf(Index) != nullptr && Index >= ProductVersionTables().Utf8From;
}

TReaderEntry ReaderOfIndex(uint8_t Index) {
  const TVersionRow* row = VersionRowOf(Index);
  // The empty entry holds kVersionMin, the default of TReaderEntry, so it tests false only while
  // that version has no reader.
  return row != nullptr ? TReaderEntry{row->Version} : TReaderEntry{};
}

// The values of all save pairs are distinct, so the order in which the rows
// and aliases are tried decides nothing.
const TVersionRow* SaveRowOf(int32_t SelectorOrVersion) {
  const TVersionTables& t = ProductVersionTables();
  // A row without a target is passed over, which leaves its selector and number free to be matched
  // by an alias below.
  for (const TVersionRow& row : t.Rows)
    if (row.Target != nullptr && (row.Save.Selector == SelectorOrVersion || row.Save.Number == SelectorOrVersion))
      return &row;
  for (const TSaveAlias& alias : t.SaveAliases)
    if (alias.Save.Selector == SelectorOrVersion || alias.Save.Number == SelectorOrVersion)
      return VersionRowOf(alias.Writes);
  return nullptr;
}

bool SaveToVersion(TNetwerk& Netwerk, const std::string& FileName, int32_t SelectorOrVersion, bool Verify) {
  const TVersionRow* row = SaveRowOf(SelectorOrVersion);
  // Target is tested again because a row found through an alias comes back without that test.
  if (row == nullptr || row->Target == nullptr) return false;
  return SaveKeywordNetwerk(Netwerk, false, FileName, Verify, *row->Target);
}

int32_t SaveSelectorOfIndex(uint8_t Index) {
  const TVersionRow* row = VersionRowOf(Index);
  // Goes by the row's own target and ignores the aliases, so an index that is only reachable
  // through an alias gives NoSaveSelector.
  return row != nullptr && row->Target != nullptr ? row->Save.Selector : NoSaveSelector;
}

}  // namespace norvath::inline NORVATH_PRODUCT
