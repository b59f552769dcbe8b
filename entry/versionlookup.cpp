// The lookups of version tags, readers and writers, run on the tables of the
// product being built (ProductVersionTables). The refusal order of a tag that
// is not read lives here once for both products.
#include <string>

#include "entry/versions.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

uint8_t VersionIndexOfTag(std::string_view Tag) {
  for (const auto& e : ProductVersionTables().Tags)
    if (e.Tag == Tag) return e.Index;
  return 0;
}

void ClassifyUnknownTag(std::string_view Tag, TStringList& Errors) {
  const TVersionTables& t = ProductVersionTables();
  const std::string tag(Tag);
  const std::string shape = VersionTagShape(tag);
  if (!EqualsAnyOf3(shape, t.Shapes[0], t.Shapes[1], t.Shapes[2])) {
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
  const TVersionTables& t = ProductVersionTables();
  return Index >= t.Utf8First && Index <= t.Utf8Last;
}

TReaderEntry ReaderOfIndex(uint8_t Index) {
  const auto readers = ProductVersionTables().Readers;
  return Index < readers.size() ? readers[Index] : nullptr;
}

TWriterEntry WriterOf(int32_t SelectorOrVersion) {
  for (const auto& p : ProductVersionTables().Writers)
    if (p.Selector == SelectorOrVersion || p.Version == SelectorOrVersion) return p.Writer;
  return nullptr;
}

bool SaveToVersion(TNetwerk& Netwerk, const std::string& FileName, int32_t SelectorOrVersion, bool Verify) {
  TWriterEntry writer = WriterOf(SelectorOrVersion);
  if (writer == nullptr) return false;
  return writer(Netwerk, false, FileName, Verify);
}

}  // namespace norvath::inline NORVATH_PRODUCT
