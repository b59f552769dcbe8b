// The keyword readers of load behaviours and growths. One reader per section
// serves every keyword version; the differences are guards (R.AtLeast) where
// the key is read, and the yearly growth form up to 9.10 beside the dated one.
#include <cmath>
#include <cstdint>

#include "check/check.h"
#include "entry/leesutil.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::ReturnDouble;
using DictionaryUtils::ReturnInt;
using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetInt;
using DictionaryUtils::TryGetShortInt;
using DictionaryUtils::TryGetString;

TOwned<TGedrag> StartGedrag(TKwReader& R, bool& Bad) {
  TOwned<TGedrag> g = CreateGedrag(&R.Netwerk);
  if (R.Indexen) TryGetInt(R.Fields, "Number", g->Nr, Bad);
  TryGetGUID(R.Fields, "GUID", g->GUID);
  TryGetString(R.Fields, "Name", g->Naam);
  TryGetShortInt(R.Fields, "ConstantP", g->ConstP, Bad);
  TryGetShortInt(R.Fields, "ConstantQ", g->ConstQ, Bad);
  return g;
}

constexpr int32_t kGroeiEntries = 31;

// Up to 9.10 a growth is stored in its yearly form: a scaling per year and a
// growth percentage per year, converted into 31 dated scalings from 2025 on.
TOwned<TGroei> StartYearlyGroei(TKwReader& R, bool& Bad) {
  TOwned<TOudeGroei> oud = CreateOudeGroei();
  TryGetGUID(R.Fields, "GUID", oud->GUID);
  TryGetString(R.Fields, "Name", oud->Naam);
  for (int32_t j = 0; j <= 30; ++j) TryGetDouble(R.Fields, NumberedKey("Scale", j), oud->Schaling[j], Bad);
  for (int32_t j = 1; j <= 30; ++j) TryGetDouble(R.Fields, NumberedKey("Growth", j), oud->Groei[j], Bad);
  // Any word but "L" (any letter case) is exponential, without an error.
  if (AsciiUpperCase(ReturnString(R.Fields, "GrowthSort")) == "L") oud->GroeiSoort = bgLineair;
  TOwned<TGroei> g = CreateGroeiWithoutNetwerk();
  CopyToGroei(*oud, *g);
  if (R.Indexen) TryGetInt(R.Fields, "Number", g->Nr, Bad);
  // Percentages that compound beyond the range of a number give no factor.
  for (const double s : g->Schaling)
    if (!std::isfinite(s)) Bad = true;
  return g;
}

TOwned<TGroei> StartGroei(TKwReader& R, bool& Bad) {
  if (R.Before(K911)) return StartYearlyGroei(R, Bad);
  TOwned<TGroei> g = CreateGroeiWithoutNetwerk();
  TryGetGUID(R.Fields, "GUID", g->GUID);
  TryGetString(R.Fields, "Name", g->Naam);
  g->Datum.assign(kGroeiEntries, 0);
  g->Schaling.assign(kGroeiEntries, 0.0);
  size_t kept = 0;
  for (int32_t k = 0; k < kGroeiEntries; ++k) {
    // A pair that is missing, dated 0 or before, or read after a bad value is
    // overwritten by the next one, so the kept entries have no gaps.
    g->Datum[kept] = ReturnInt(R.Fields, NumberedKey("Date", k), Bad);
    g->Schaling[kept] = ReturnDouble(R.Fields, NumberedKey("Scale", k), Bad);
    if (!Bad && g->Datum[kept] > 0) ++kept;
  }
  g->Datum.resize(kept);
  g->Schaling.resize(kept);
  return g;
}

}  // namespace

void ReadLoadBehaviourSection(TKwReader& R) {
  ReadObjectSection<TGedrag>(R, {.Start = StartGedrag,
                                 .Describe = DescribeGedrag,
                                 .Check = CheckGedrag,
                                 .Link = LinkIntoList<TGedrag, &TNetwerk::GedragLijst, true>,
                                 .FinishAtOnce = true,
                                 .Number = [](const TGedrag& G) { return G.Nr; }});
}

void ReadGrowthSection(TKwReader& R) {
  ReadObjectSection<TGroei>(R, {.Start = StartGroei,
                                .Describe = DescribeGroei,
                                .Check = CheckGroei,
                                .Link = LinkIntoList<TGroei, &TNetwerk::GroeiLijst, true>,
                                .FinishAtOnce = true,
                                .Number = [](const TGroei& G) { return G.Nr; }});
}

}  // namespace norvath::inline NORVATH_PRODUCT
