// Variants and scenarios: the working values and variant flags at the setting
// date.
//
// The pass runs once on every network after its references are resolved. It
// sets VariantDeleted of every object from the active variants and rebuilds
// every working value (a field `_X` next to its base value `X`) from the base
// value, then applies the active scenarios and the load growths that hold at
// the network's InstelDatum. Base values are never changed. Nothing is
// reported: a value that does not parse, or a code the object does not take,
// changes nothing. Running the pass twice gives the same result.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// The pass: ApplyVariants, then ApplyScenarios.
void ApplyVariantsAndScenarios(TNetwerk& Netwerk);
// What ResetObjects resets on every object of the network.
struct TResetWhat {
  bool VariantFlags = false;   // VariantDeleted := Variant
  bool WorkingValues = false;  // the Reset...WorkingValues of the kind
};
// The resets of every node, element, branch, three-winding transformer,
// secondary object, text, frame and legend (working values: of the kinds
// that have them); a large network in pieces on threads.
void ResetObjects(TNetwerk& Netwerk, TResetWhat What);

// VariantDeleted := Variant on every node, element, branch, three-winding
// transformer, secondary object, text, frame and legend; then the valid
// variant items in date order set their object's VariantDeleted := not
// Aanwezig.
void ApplyVariants(TNetwerk& Netwerk);

// The items of every live, active variant dated at most InstelDatum, in list
// order, then sorted by Datum with a stable sort (equal dates keep list
// order). Items without an object are left out.
TRefList<TVariantItem> CollectValidVariantItems(const TNetwerk& Netwerk);

// Resets every working value, adds the growth steps to a temporary scenario,
// and applies the valid scenario items in date order.
void ApplyScenarios(TNetwerk& Netwerk);

// Each working value of the object := its base value.
void ResetKnooppuntWorkingValues(TKnooppunt& Knooppunt);
void ResetElementWorkingValues(TElement& Element);
void ResetTakWorkingValues(TTak& Tak);
void ResetDwTrafoWorkingValues(TDwTrafo& DwTrafo);

// Adds to Scenario one item per growth step dated at most InstelDatum of every
// load (code 16) and transformer load (16 load, 18 generation, 23 PV). The
// value is the step factor as number text; a step without a factor, or with a
// factor that is no finite number, is left out.
void AddGrowthScenarioItems(TNetwerk& Netwerk, TScenario& Scenario);

// The items of every live, active scenario, then those of GrowthScenario (may
// be nil), each dated at most InstelDatum, sorted by Datum with a stable sort.
TRefList<TScenarioItem> CollectValidScenarioItems(const TNetwerk& Netwerk, const TScenario* GrowthScenario);

// Applies one scenario item to the working values of its object.
void ApplyKnooppuntScenarioItem(TKnooppunt& Knooppunt, const TScenarioItem& Item);
void ApplyTakScenarioItem(TTak& Tak, const TScenarioItem& Item);
void ApplyDwTrafoScenarioItem(TDwTrafo& DwTrafo, const TScenarioItem& Item);
// The network gives the profiles that code 3 looks up by name.
void ApplyElementScenarioItem(const TNetwerk& Netwerk, TElement& Element, const TScenarioItem& Item);

// -1, 0 or 1 as A's Datum is before, equal to or after B's.
int CompareVariantItemDatum(const TVariantItem& A, const TVariantItem& B);
int CompareScenarioItemDatum(const TScenarioItem& A, const TScenarioItem& B);

}  // namespace norvath::inline NORVATH_PRODUCT
