/*
 * Tells whether a node carries customer data: one non-empty text or one nonzero number is enough,
 * and a null node has none.
 */
#include "model/klant.h"

namespace norvath::inline NORVATH_PRODUCT {

bool HasKlant(const TKnooppunt* Knooppunt) {
  if (Knooppunt == nullptr) return false;
  const TKnooppuntKlant& k = Knooppunt->Klant;
  // A text of only spaces counts as filled, and so does a negative number.
  return !k.EAN.empty() || !k.Naam.empty() || !k.Adres.empty() || !k.Postcode.empty() || !k.Woonplaats.empty() ||
         !k.FysiekNetvlak.empty() || !k.Contract.empty() || k.Aansluitcapaciteit != 0 ||
         k.GecontracteerdVermogen != 0 || k.GecontracteerdVermogenTeruglevering != 0;
}

}  // namespace norvath::inline NORVATH_PRODUCT
