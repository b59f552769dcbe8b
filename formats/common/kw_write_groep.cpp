// The group section both products write alike: the selections, each with
// the objects it holds that the target keeps.
#include <cstdint>

#include "formats/common/kwshared.h"
#include "model/count.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

void WriteSelectionSection(TKwWriter& W, const TNetwerk& N) {
  int32_t aantal = 0;
  CountSelecties(N, aantal);
  WriteKwObjectSection(W, "[SELECTION]", aantal >= 1, N.SelectieLijst, KwDeletedFlag, KwNever, [&](const TSelectie& S) {
    W.Tag("#General ");
    if (W.Target.SelectionGuid) W.WriteGuidField("GUID", S.GUID);
    W.WriteStringFieldIfChanged("Name", S.Naam, "");
    W.EndRecord();
    for (const TKetmarObject* O : S.KetmarObjecten) {
      // A missing member has no GUID to name.
      if (O == nullptr || IsKetmarObjectDeleted(O)) continue;
      if (W.VariantFlag && IsKetmarObjectVariantDeleted(O)) continue;
      W.Tag("#Object ");
      W.WriteGuidField("GUID", O->GUID);
      W.EndRecord();
    }
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
