// The positional growth records both products read alike: the old growth
// records, turned into dated scalings as they are read.
#include <cmath>
#include <string_view>

#include "check/check.h"
#include "formats/common/possections.h"
#include "model/naming.h"
#include "model/nieuw.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

void ReadOldGrowthRecords(TPosReader& R, void (*ReadOud)(TFieldCursor&, TOudeGroei&)) {
  static constexpr TPosFinish<TGroei> kFinish{[](const TGroei& G) { return DescribeGroei(G); }, CheckGroei,
                                              [](const TGroei& G) { return G.Nr; },
                                              LinkInto<TGroei, &TNetwerk::GroeiLijst>};
  ReadOneLineObjects<TGroei>(
      R,
      [ReadOud](TFieldCursor& C, bool& Bad) {
        TOwned<TOudeGroei> oud = CreateOudeGroei();
        ReadOud(C, *oud);
        TOwned<TGroei> g = CreateGroeiWithoutNetwerk();
        CopyToGroei(*oud, *g);
        for (const double s : g->Schaling)
          if (!std::isfinite(s)) Bad = true;
        return g;
      },
      kFinish, [](std::string_view, TFieldCursor&, TGroei&) {});
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
