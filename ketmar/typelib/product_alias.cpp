// The rail-type steps of a Ketmar node.
#include "typelib/product_alias.h"

#include "model/data.h"
#include "platform/Utils.h"
#include "typelib/alias.h"
#include "typelib/comparetype.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

void ApplyRailTypeAlias(TKnooppunt& Knooppunt) {
  if (Knooppunt.Railtype == nullptr) return;
  TRailType& type = *Knooppunt.Railtype;
  // A direct match for the name at this Unom wins, so the alias search runs only after that lookup
  // fails; a blank name gives neither search a key.
  if (IsBlankText(type.Naam) || FindRailTypeForUnom(type.Naam, Knooppunt.Unom, false) != nullptr) return;
  const TRailType* library = FindRailTypeViaAliasForUnom(type.Naam, Knooppunt.Unom);
  // The target is the record the node owns, so the node changes in place.
  if (library != nullptr) CopyRailType(*library, type);
}

void CompleteRailType(TKnooppunt& Knooppunt) {
  if (Knooppunt.Railtype == nullptr) return;
  TRailType& type = *Knooppunt.Railtype;
  // Values already present take precedence over the library's, which is why a type that is not
  // blank is left alone.
  if (!IsBlankRailType(type) || IsBlankText(type.Naam)) return;
  if (const TRailType* library = FindRailTypeForUnom(type.Naam, Knooppunt.Unom, false)) CopyRailType(*library, type);
}

}  // namespace norvath::inline NORVATH_PRODUCT
