// The type records embedded in the Dorv keyword records (kwtypes.h).
#include "formats/common/kwreader.h"
#include "formats/dorv/read/kwtypes.h"
#include "formats/dorv/typekeys.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// The 16 points of a characteristic: "I1" and "T1" to "I16" and "T16".
void ReadCurvePoints(const TFieldDict& f, TOffsetArray<double, 1, 16>& I, TOffsetArray<double, 1, 16>& t, bool& Bad) {
  for (int32_t n = 1; n <= 16; ++n) {
    DU::TryGetDouble(f, NumberedKey("I", n), I[n], Bad);
    DU::TryGetDouble(f, NumberedKey("T", n), t[n], Bad);
  }
}

}  // namespace

void ReadCableTypePart(const TFieldDict& Fields, TKabeltype& Type, bool& Bad) {
  DU::TryGetString(Fields, "ShortName", Type.ShortNaam);
  for (const auto& k : kCableTypeKeys) DU::TryGetDouble(Fields, k.Key, Type.*k.Field, Bad);
  DU::TryGetDouble(Fields, "R_c/R_n", Type.Nul, Bad);
}

void ReadFuseTypePart(const TFieldDict& Fields, TSmeltveiligheidType& Type, bool& Bad) {
  DU::TryGetString(Fields, "ShortName", Type.ShortNaam);
  DU::TryGetDouble(Fields, "Unom", Type.Unom, Bad);
  DU::TryGetDouble(Fields, "Inom", Type.Inom, Bad);
  ReadCurvePoints(Fields, Type.I, Type.t, Bad);
}

void ReadCurrentProtectionTypePart(const TFieldDict& Fields, TStroomType& Type, bool& Bad) {
  DU::TryGetString(Fields, "ShortName", Type.ShortNaam);
  DU::TryGetDouble(Fields, "Inom", Type.Inom, Bad);
  DU::TryGetShortInt(Fields, "SettingSort", Type.InstellingSoort, Bad);
  if (Type.InstellingSoort == 0) {
    ReadCurvePoints(Fields, Type.I, Type.t, Bad);
    return;
  }
  for (const TStroomKey& k : SettingKeys(Type.InstellingSoort)) DU::TryGetDouble(Fields, k.Key, Type.*k.Field, Bad);
}

}  // namespace norvath::inline NORVATH_PRODUCT
