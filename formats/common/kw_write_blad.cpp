// The profile and sheet sections both products write alike.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "formats/common/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "platform/Utils.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Profiles ----

void WriteProfileSection(TKwWriter& W, const TNetwerk& N) {
  int32_t Aantal = 0;
  CountPatronen(N, Aantal);
  static const std::array<int32_t, 2> MapFrom{-289, -865};
  static const std::array<int32_t, 2> MapTo{-288, -864};
  WriteKwObjectSection(W, "[PROFILE]", Aantal >= 1, N.PatroonLijst, KwDeletedFlag, KwNever, [&](const TPatroon& P) {
    const TPatroonType& T = KwTypeOrBlank(P.PatroonType);
    WriteKwGuidAndName(W, P);
    W.WriteStringFieldIfChanged("ProfileType", T.Naam, "");
    W.EndRecord();

    W.Tag("#ProfileType ");
    W.WriteIntField("Sort", T.Soort);
    // As many values as the kind names. A kind naming more than a profile
    // holds raises the range error for the targets before 9.10; the later
    // targets write the values it holds (their readers read no more either).
    const int32_t Mapped = MapInteger(T.Soort, MapFrom, MapTo);
    constexpr int32_t Held = static_cast<int32_t>(decltype(T.f)::High);
    if (std::abs(Mapped) > Held && W.Target.ProfileCountRaises) throw ERangeError();
    const int32_t Count = std::min(std::abs(Mapped), Held);
    for (int32_t I = 1; I <= Count; ++I) W.WriteFloatField("f" + std::to_string(I), T.f[I]);
    W.EndRecord();
  });
}

// ---- Sheets ----

void WriteSheetSection(TKwWriter& W, const TNetwerk& N) {
  // The section is written also when it holds no sheet.
  WriteKwObjectSection(W, "[SHEET]", true, N.SheetLijst, KwDeletedFlag, KwNever, [&](const TSheet& S) {
    WriteKwGuidAndName(W, S);
    W.WriteColorFieldIfChanged("Color", S.Kleur, 0);
    W.WriteIntFieldIfChanged("CoarseGridWidth", S.GrofRasterBreedte, 0);
    W.WriteIntFieldIfChanged("CoarseGridHeight", S.GrofRasterHoogte, 0);
    W.EndRecord();
    if (W.Target.SheetCommentAsLine) {
      // The 9.7 reader keeps only what follows the first ':' of the line: a
      // line that holds a ':' goes behind "Text:" so that it comes back whole.
      for (const std::string& Line : S.Commentaar)
        WriteKwTaggedLine(W, Line.find(':') == std::string::npos ? "#Comment " : "#Comment Text:", Line);
    } else {
      WriteKwRawRecords(W, S.Commentaar, "#Comment ");
    }
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
