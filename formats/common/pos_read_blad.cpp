// The positional profile and sheet sections both products read alike.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/common/possections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

constexpr TPosField<TSheet> kSheetHead[] = {
    {frInt, &TSheet::Nr},
    {frText, &TSheet::Naam},
    {frInt, &TSheet::Kleur},
};
constexpr TPosField<TSheet> kSheetGrid[] = {
    {frInt, &TSheet::GrofRasterBreedte},
    {frInt, &TSheet::GrofRasterHoogte},
};

std::string DescribeSheetRef(const TSheet& S) { return DescribeSheet(S); }

constexpr TPosField<TPatroon> kPatroonLayout[] = {
    {frInt, &TPatroon::Nr},
    {frText, &TPatroon::Naam},
};

// "#2" of a profile: the sort and its factors; the rest of the record after
// the count is not read.
void ReadPatroonFactors(TFieldCursor& C, TPatroonType& Type, const TPosProfileRows& Rows) {
  Type.Soort = Rows.CheckedSort ? C.Int16Checked() : C.Small();
  int32_t soort = Type.Soort;
  if (Rows.MapSorts) {
    static constexpr int32_t kFrom[] = {-289, -865};
    static constexpr int32_t kTo[] = {-288, -864};
    soort = MapInteger(soort, kFrom, kTo);
  }
  const int32_t count = std::min(std::abs(soort), Rows.Most);
  for (int32_t i = 1; i <= count; ++i) Type.f[i] = C.Float();
}

std::string DescribePatroonRef(const TPatroon& P) { return DescribePatroon(P); }

}  // namespace

// ---- Sheets ----

// A sheet is judged on its "#1" line and stays current for the "#2" comment
// lines after it; a rejected sheet leaves none. The count of nameless sheets
// restarts with every [SHEET] header and counts a nameless sheet that is
// then rejected.
void ReadSheetRecords(TPosReader& R, bool Repair, bool DroppedFourth) {
  const TPosFinish<TSheet> finish{DescribeSheetRef, CheckSheet, [](const TSheet& S) { return S.Nr; },
                                  LinkInto<TSheet, &TNetwerk::SheetLijst>, false, Repair};
  int64_t nameless = 0;
  ReadOneLineObjects<TSheet>(
      R,
      [&](TFieldCursor& C, bool&) {
        TOwned<TSheet> sheet = CreateSheet(&R.Netwerk);
        ReadLayout<TSheet>(C, *sheet, kSheetHead, R.FileVersion());
        // Read and dropped; it must still be a valid integer.
        if (DroppedFourth) C.Int();
        ReadLayout<TSheet>(C, *sheet, kSheetGrid, R.FileVersion());
        if (IsBlankText(sheet->Naam)) sheet->Naam = DefaultName(SheetNoun(), nameless);
        return sheet;
      },
      finish,
      [&](std::string_view Tag, TFieldCursor&, TSheet& Sheet) {
        // The text behind the tag and one separator, untrimmed.
        if (Tag == "#2") Sheet.Commentaar.push_back(TextAfterTag(CurrentRecordLine(R)));
      });
}

// ---- Profiles ----

void ReadProfileRecords(TPosReader& R, const TPosProfileRows& Rows) {
  static constexpr TPosFinish<TPatroon> kFinish{DescribePatroonRef, CheckPatroon,
                                                [](const TPatroon& P) { return P.Nr; },
                                                LinkInto<TPatroon, &TNetwerk::PatroonLijst>};
  ReadPosObjects<TPatroon>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TPatroon> p = CreatePatroon(&R.Netwerk);
        ReadLayout<TPatroon>(C, *p, kPatroonLayout, R.FileVersion());
        p->PatroonType->Naam = C.Text();
        OfferLibraryType(*p->PatroonType, FindPatroonType, CopyPatroonType);
        return p;
      },
      [&](std::string_view Tag, TFieldCursor& C, TPatroon& P, bool&) {
        if (Tag == "#2") ReadPatroonFactors(C, *P.PatroonType, Rows);
      },
      [&](TOwned<TPatroon> P, bool Bad) {
        if (Rows.Complete) CompletePatroonType(*P);
        FinishObject(R, std::move(P), Bad, kFinish);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
