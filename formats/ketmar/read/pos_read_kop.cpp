// The positional section readers of load behaviours, growths, profiles and
// sheets (the header sections and the profile reader are the shared ones of
// possections.h). One
// reader per section serves every positional version; the differences are
// layout rows and guards on the version index.
#include <cmath>
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/posversions.h"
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
// exponential), converted into 31 dated scalings from 2025 on.
TOwned<TGroei> StartGroei(TFieldCursor& C, bool& Bad) {
  TOwned<TOudeGroei> oud = CreateOudeGroei();
  oud->Nr = C.Int();
  oud->Naam = C.Text();
  for (int32_t j = 0; j <= 30; ++j) oud->Schaling[j] = C.Float();
  for (int32_t j = 1; j <= 30; ++j) oud->Groei[j] = C.Float();
  if (AsciiUpperCase(C.Text()) == "L") oud->GroeiSoort = bgLineair;
  TOwned<TGroei> g = CreateGroeiWithoutNetwerk();
  CopyToGroei(*oud, *g);
  // Percentages that compound beyond the range of a number give no factor.
  for (const double s : g->Schaling)
    if (!std::isfinite(s)) Bad = true;
  return g;
}

std::string DescribeGroeiRef(const TGroei& G) { return DescribeGroei(G); }

}  // namespace

// ---- Behaviours, growths and profiles ----

// A behaviour is its "#1" record; other records are ignored.
void ReadLoadBehaviourSection(TPosReader& R) {
  static constexpr TPosFinish<TGedrag> kFinish{DescribeGedragRef, CheckGedrag,
                                               [](const TGedrag& G) { return G.Nr; },
                                               LinkInto<TGedrag, &TNetwerk::GedragLijst>};
  ReadOneLineObjects<TGedrag>(
      R,
      [&](TFieldCursor& C, bool&) {
        TOwned<TGedrag> g = CreateGedrag(&R.Netwerk);
        ReadLayout<TGedrag>(C, *g, kGedragLayout, R.Version.Index);
        return g;
      },
      kFinish, [](std::string_view, TFieldCursor&, TGedrag&) {});
}

// A growth is its "#1" record; other records are ignored.
void ReadLoadGrowthSection(TPosReader& R) {
  static constexpr TPosFinish<TGroei> kFinish{DescribeGroeiRef, CheckGroei, [](const TGroei& G) { return G.Nr; },
                                              LinkInto<TGroei, &TNetwerk::GroeiLijst>};
  ReadOneLineObjects<TGroei>(R, StartGroei, kFinish, [](std::string_view, TFieldCursor&, TGroei&) {});
}

// The shared profile reader: the sort a checked 16-bit store; 9.5 maps the
// sorts -289 and -865 and completes the type; 8.15 reads at most 1000
// factors.
void ReadProfileSection(TPosReader& R) {
  ReadProfileRecords(R, {.CheckedSort = true,
                         .MapSorts = R.AtLeast(kPosK95),
                         .Most = R.AtLeast(kPosK90) ? 3456 : 1000,
                         .Complete = R.AtLeast(kPosK95)});
}

// ---- Sheets ----

// [SHEET] as the shared reader reads it, the check in repair mode; 8.15
// has no dropped fourth field.
void ReadSheetSection(TPosReader& R) { ReadSheetRecords(R, true, R.AtLeast(kPosK90)); }

}  // namespace norvath::inline NORVATH_PRODUCT::pos
