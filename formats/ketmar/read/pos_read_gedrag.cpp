// The positional section readers of load behaviours and growths (the old
// growth records are the shared ones of possections.h). One reader per
// section serves every positional version; the differences are layout rows
// and guards on the version scale.
#include <cmath>
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/possections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

// ---- Behaviours and growths ----

constexpr TPosField<TGedrag> kGedragLayout[] = {
    {frInt, &TGedrag::Nr},
    {frText, &TGedrag::Naam},
    {frInt8Checked, &TGedrag::ConstP},
    {frInt8Checked, &TGedrag::ConstQ},
};

std::string DescribeGedragRef(const TGedrag& G) { return DescribeGedrag(G); }

// The old growth of a "#1" record: number, name, 31 scalings, 30 yearly
// percentages and the kind letter (anything but "L", any case, is
// exponential).
void ReadOudeGroei(TFieldCursor& C, TOudeGroei& Oud) {
  Oud.Nr = C.Int();
  Oud.Naam = C.Text();
  for (int32_t j = 0; j <= 30; ++j) Oud.Schaling[j] = C.Float();
  for (int32_t j = 1; j <= 30; ++j) Oud.Groei[j] = C.Float();
  if (AsciiUpperCase(C.Text()) == "L") Oud.GroeiSoort = bgLineair;
}

}  // namespace

// ---- Behaviours and growths ----

// A behaviour is its "#1" record; other records are ignored.
void ReadLoadBehaviourSection(TPosReader& R) {
  static constexpr TPosFinish<TGedrag> kFinish{DescribeGedragRef, CheckGedrag,
                                               [](const TGedrag& G) { return G.Nr; },
                                               LinkInto<TGedrag, &TNetwerk::GedragLijst>};
  ReadOneLineObjects<TGedrag>(
      R,
      [&](TFieldCursor& C, bool&) {
        TOwned<TGedrag> g = CreateGedrag(&R.Netwerk);
        ReadLayout<TGedrag>(C, *g, kGedragLayout, R.FileVersion());
        return g;
      },
      kFinish, [](std::string_view, TFieldCursor&, TGedrag&) {});
}

// A growth is its "#1" record, converted into 31 dated scalings from 2025
// on; other records are ignored.
void ReadLoadGrowthSection(TPosReader& R) { ReadOldGrowthRecords(R, ReadOudeGroei); }

}  // namespace norvath::inline NORVATH_PRODUCT::pos
