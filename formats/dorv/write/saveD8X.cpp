// The save of the Dorv targets 8.9, 8.11 and 8.12 by a tag: the keyword-writer
// core with the registry's record of the target the tag or the network's
// content chooses.
#include <cmath>

#include "formats/dorv/write/dwsections.h"
#include "model/deleted.h"
#include "model/kernel.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT::saveD8X {

namespace {

// The target of a tag: "D8.9" and "D8.10" give D8.9, "D8.11" and "D8.12"
// their own, compared exactly; any other text leaves the choice to the
// content: profile or measurement files need D8.11, content only D8.12
// carries needs D8.12.
const TKwTarget& TargetOfTag(const TNetwerk& Netwerk, const std::string& VersionTag) {
  if (VersionTag == "D8.9" || VersionTag == "D8.10") return TargetOf(D89);
  if (VersionTag == "D8.11") return TargetOf(D811);
  if (VersionTag == "D8.12") return TargetOf(D812);
  if (NeedsVersion812(Netwerk)) return TargetOf(D812);
  if (!Netwerk.Profielbestanden.empty() || !Netwerk.Metingbestanden.empty()) return TargetOf(D811);
  return TargetOf(D89);
}

}  // namespace

bool SaveNetwerk(TNetwerk& Netwerk, const std::string& FileName, const std::string& VersionTag, bool Verify) {
  return SaveKeywordNetwerk(Netwerk, false, FileName, Verify, TargetOfTag(Netwerk, VersionTag));
}

bool NeedsVersion812(const TNetwerk& Netwerk) {
  for (const auto& G : Netwerk.GMTypeLijst)
    if (G && !(G->DefaultP == 0)) return true;  // a NaN is not 0
  for (const auto& K : Netwerk.KnoopLijst) {
    if (!K) continue;
    for (const auto& E : K->ElementLijst) {
      if (!E || IsElementDeleted(E.get())) continue;
      const int32_t Kind = GetElementSoort(E.get());
      if (Kind == 12) {
        if (CheckedCast<TAansluiting>(E.get())->Warmtepomp.Bouwjaar > 0) return true;
      } else if (Kind == 13) {
        const TAccuInverter& I = CheckedCast<TAccu>(E.get())->Inverter;
        if (I.PUregeling.Aanwezig && I.PIregeling.Aanwezig) return true;
      }
    }
  }
  return false;
}

}  // namespace norvath::inline NORVATH_PRODUCT::saveD8X
