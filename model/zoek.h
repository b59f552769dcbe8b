// Lookups of network objects by number, name or kind. Each walks one list in
// its order and returns the first match, or nil; none changes the model.
// Names are compared exactly (case-sensitive, untrimmed) and a blank name
// finds nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// The first rail system with that number, deleted ones included.
TRailSysteem* FindRailSysteemByNr(const TNetwerk& Netwerk, int32_t Nr);
// The first element of the node of that kind with that sub-number; nil for a
// nil node.
TElement* FindElementBySoortAndSubNr(const TKnooppunt* Knooppunt, TElementSoort ElementSoort, int32_t SubNr);

// The numbers of the built-ins (0, and -1 to -6 for behaviours, -1 to -5 and
// -15 for growths, -1 and -2 for profiles) give the built-in without looking
// at the list; every other number gives the first object of the list with
// that number, deleted ones included.
TGedrag* FindGedragByNr(const TNetwerk& Netwerk, int32_t Nr);
TGroei* FindGroeiByNr(const TNetwerk& Netwerk, int32_t Nr);
TPatroon* FindPatroonByNr(const TNetwerk& Netwerk, int32_t Nr);
// The names of the built-in profiles give the built-in; else the first profile
// of the list that is not deleted and has that name.
TPatroon* FindPatroonByName(const TNetwerk& Netwerk, std::string_view Naam);

// The first of the list that is not deleted and has that name.
TSelectie* FindSelectieByName(const TNetwerk& Netwerk, std::string_view Naam);
TVariant* FindVariantByName(const TNetwerk& Netwerk, std::string_view Naam);
TScenario* FindScenarioByName(const TNetwerk& Netwerk, std::string_view Naam);

}  // namespace norvath::inline NORVATH_PRODUCT
