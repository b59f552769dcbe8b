// The lookups of the product's version registry by version index and by
// version, for the cores, the lookups of the exported entry and the tools.
#include "formats/common/versions.h"

#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

const TVersionRow* VersionRowOf(uint8_t Index) {
  const auto rows = ProductVersionTables().Rows;
  if (Index < rows.front().Version) return nullptr;
  const size_t i = static_cast<size_t>(Index - rows.front().Version);
  return i < rows.size() ? &rows[i] : nullptr;
}

const TVersionRow& RowOf(TFileVersion V) {
  const TVersionRow* row = VersionRowOf(V);
  if (row == nullptr) throw ERangeError();
  return *row;
}

const TKwReadVersion& KeywordReadOf(TFileVersion V) {
  const TVersionRow& row = RowOf(V);
  if (row.Keyword == nullptr) throw ERangeError();
  return *row.Keyword;
}

const TPosVersion& PositionalReadOf(TFileVersion V) {
  const TVersionRow& row = RowOf(V);
  if (row.Positional == nullptr) throw ERangeError();
  return *row.Positional;
}

const TKwTarget& TargetOf(TFileVersion V) {
  const TVersionRow& row = RowOf(V);
  if (row.Target == nullptr) throw ERangeError();
  return *row.Target;
}

}  // namespace norvath::inline NORVATH_PRODUCT
