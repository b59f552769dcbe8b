// The positional section readers of load behaviours, growths, profiles and
// sheets (the header sections are the shared ones of possections.h). One
// reader per section serves every positional version; the differences are
// layout rows and guards on the version index.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/posversions.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

// ---- Behaviours, growths and profiles ----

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
std::string DescribePatroonRef(const TPatroon& P) { return DescribePatroon(P); }

constexpr TPosField<TPatroon> kPatroonLayout[] = {
    {frInt, &TPatroon::Nr},
    {frText, &TPatroon::Naam},
};

// "#2" of a profile: the sort (a checked 16-bit store) and its factors. 9.5
// reads 288 factors for the sort -289 and 864 for -865; at most 3456 (8.15
// at most 1000: the later factors keep 1.0 and the rest of the record is
// not read).
void ReadPatroonFactors(TPosReader& R, TFieldCursor& C, TPatroonType& Type) {
  Type.Soort = C.Int16Checked();
  int32_t soort = Type.Soort;
  if (R.AtLeast(kPosK95)) {
    static constexpr int32_t kFrom[] = {-289, -865};
    static constexpr int32_t kTo[] = {-288, -864};
    soort = MapInteger(soort, kFrom, kTo);
  }
  const int32_t most = R.AtLeast(kPosK90) ? 3456 : 1000;
  const int32_t count = std::min(std::abs(soort), most);
  for (int32_t i = 1; i <= count; ++i) Type.f[i] = C.Float();
}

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

void ReadProfileSection(TPosReader& R) {
  static constexpr TPosFinish<TPatroon> kFinish{DescribePatroonRef, CheckPatroon,
                                                [](const TPatroon& P) { return P.Nr; },
                                                LinkInto<TPatroon, &TNetwerk::PatroonLijst>};
  ReadPosObjects<TPatroon>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TPatroon> p = CreatePatroon(&R.Netwerk);
        ReadLayout<TPatroon>(C, *p, kPatroonLayout, R.Version.Index);
        p->PatroonType->Naam = C.Text();
        OfferLibraryType(*p->PatroonType, FindPatroonType, CopyPatroonType);
        return p;
      },
      [&](std::string_view Tag, TFieldCursor& C, TPatroon& P, bool&) {
        if (Tag == "#2") ReadPatroonFactors(R, C, *P.PatroonType);
      },
      [&](TOwned<TPatroon> P, bool Bad) {
        if (R.AtLeast(kPosK95)) CompletePatroonType(*P);
        FinishObject(R, std::move(P), Bad, kFinish);
      });
}

// ---- Sheets ----

// [SHEET] as the shared reader reads it, the check in repair mode; 8.15
// has no dropped fourth field.
void ReadSheetSection(TPosReader& R) { ReadSheetRecords(R, true, R.AtLeast(kPosK90)); }

}  // namespace norvath::inline NORVATH_PRODUCT::pos
