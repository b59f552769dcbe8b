// The Dorv positional section reader of load growths, known to the 7.x files
// only: each "#1" holds one growth rate, which becomes the 31 dated scalings
// of the model as the record is read (CopyToGroei of the Dorv old growth).
#include "formats/common/possections.h"
#include "formats/dorv/read/possections.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// Number, name, the growth in percent per year and the kind letter ("L", in
// any case, is linear; anything else, a missing letter included, is
// exponential).
void ReadOudeGroei(TFieldCursor& C, TOudeGroei& Oud) {
  Oud.Nr = C.Int();
  Oud.Naam = C.Text();
  Oud.Groei = C.Float();
  if (AsciiUpperCase(C.Text()) == "L") Oud.GroeiSoort = bgLineair;
}

}  // namespace

// Each growth is judged at its own record: the built-in numbers are taken,
// the check clamps the scalings into 0..10.
void ReadLoadGrowthSection(TPosReader& R) { pos::ReadOldGrowthRecords(R, ReadOudeGroei); }

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
