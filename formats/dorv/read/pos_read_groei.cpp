// The Dorv positional section reader of load growths, known to the 7.x files
// only: each "#1" holds one growth rate, which becomes the 31 dated scalings
// of the model as the record is read (CopyToGroei of the Dorv old growth).
#include <cmath>
#include <string>
#include <string_view>

#include "check/check_algemeen.h"
#include "formats/dorv/read/posversions.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// Number, name, the growth in percent per year and the kind letter ("L", in
// any case, is linear; anything else, a missing letter included, is
// exponential); the first scaling is 1.
TOwned<TGroei> StartGroei(TFieldCursor& C, bool& Bad) {
  TOwned<TOudeGroei> oud = CreateOudeGroei();
  oud->Nr = C.Int();
  oud->Naam = C.Text();
  oud->Groei = C.Float();
  if (AsciiUpperCase(C.Text()) == "L") oud->GroeiSoort = bgLineair;
  TOwned<TGroei> g = CreateGroeiWithoutNetwerk();
  CopyToGroei(*oud, *g);
  // A rate that compounds beyond the range of a number gives no scaling.
  for (const double s : g->Schaling)
    if (!std::isfinite(s)) Bad = true;
  return g;
}

std::string DescribeGroeiRef(const TGroei& G) { return DescribeGroei(G); }

}  // namespace

// Each growth is judged at its own record: the built-in numbers are taken,
// the check clamps the scalings into 0..10.
void ReadLoadGrowthSection(TPosReader& R) {
  static constexpr TPosFinish<TGroei> kFinish{DescribeGroeiRef, CheckGroei, [](const TGroei& G) { return G.Nr; },
                                              LinkInto<TGroei, &TNetwerk::GroeiLijst>};
  ReadOneLineObjects<TGroei>(R, StartGroei, kFinish, [](std::string_view, TFieldCursor&, TGroei&) {});
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
