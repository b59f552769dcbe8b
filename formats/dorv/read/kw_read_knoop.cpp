// The Dorv keyword reader of nodes, one reader for every Dorv group; the
// differences between the groups are guards (R.AtLeast) where the key is
// read. In 8.6 a node carries its number and
// its presentations name their sheet by number.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/check_knoop_tak.h"
#include "check/check_product.h"
#include "entry/loadutils.h"
#include "formats/common/kwnode.h"
#include "formats/dorv/read/kwsections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/dorvtypen.h"
#include "typelib/product_alias.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetBool;
using DictionaryUtils::TryGetColor;
using DictionaryUtils::TryGetDateTime;
using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetGridInt;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetIndexString;
using DictionaryUtils::TryGetInt;
using DictionaryUtils::TryGetKnooppuntSymbool;
using DictionaryUtils::TryGetShortInt;
using DictionaryUtils::TryGetSmallInt;
using DictionaryUtils::TryGetString;
using DictionaryUtils::TryGetWord;

// ---------------------------------------------------------------------------
// Nodes

TOwned<TKnooppunt> StartKnooppunt(TKwReader &R, bool &Bad) {
  const TFieldDict &F = R.Fields;
  TOwned<TKnooppunt> k = CreateKnooppunt(&R.Netwerk);
  if (R.Indexen) TryGetInt(F, "Number", k->Nr, Bad);  // 8.6: the key of the node table
  TryGetGUID(F, "GUID", k->GUID);
  TryGetDateTime(F, "CreationTime", k->Creatietijd, Bad);
  TryGetWord(F, "MutationDate", k->Mutatiedatum, Bad);
  TryGetWord(F, "RevisionDate", k->Revisiedatum, Bad);
  TryGetString(F, "Name", k->Naam);
  TryGetString(F, "ShortName", k->ShortNaam);
  TryGetString(F, "ID", k->ID);
  TryGetDouble(F, "Unom", k->Unom, Bad);
  TryGetString(F, "Function", k->Functie);
  TryGetString(F, "EarthingConfiguration", k->Aardingsconfiguratie);
  TryGetBool(F, "s_N_PE", k->s_N_PE, Bad);
  TryGetBool(F, "s_PE_e", k->s_PE_a, Bad);
  TryGetDouble(F, "Re", k->Ra, Bad);
  TryGetShortInt(F, "k_h1", k->k_H1, Bad);
  TryGetShortInt(F, "k_h2", k->k_H2, Bad);
  TryGetShortInt(F, "k_h3", k->k_H3, Bad);
  TryGetShortInt(F, "k_h4", k->k_H4, Bad);
  TryGetBool(F, "s_h1", k->s_H1, Bad);
  TryGetBool(F, "s_h2", k->s_H2, Bad);
  TryGetBool(F, "s_h3", k->s_H3, Bad);
  TryGetBool(F, "s_h4", k->s_H4, Bad);
  TryGetDouble(F, "GX", k->GX, Bad);
  TryGetDouble(F, "GY", k->GY, Bad);
  TryGetDouble(F, "FailureFrequency", k->Faalfrequentie, Bad);
  TryGetBool(F, "Risk", k->Risico, Bad);
  return k;
}

void ReadKnooppuntPresentatie(TKwReader &R, TKnooppunt &K, bool &Bad) {
  const TFieldDict &F = R.Fields;
  TKnooppuntPresentatie *p = AddKnooppuntPresentatie(&K, nullptr, 0, 0);
  TRec r{R, Bad};
  p->Sheet = r.Sheet();
  TryGetGridInt(F, "X", p->X, Bad);
  TryGetGridInt(F, "Y", p->Y, Bad);
  TryGetKnooppuntSymbool(F, "Symbol", p->Symbool, Bad);
  TryGetColor(F, "Color", p->Kleur);
  TryGetSmallInt(F, "Size", p->Grootte, Bad);
  // 8.6 and 8.7 end the load with the range error where later versions
  // reject the node.
  RoundBarSize(*p, R.Before(D88), Bad);
  TryGetShortInt(F, "Width", p->Dikte, Bad);
  if (R.Before(D88)) TryGetShortInt(F, "Style", p->Stijl, Bad);  // the line style, up to 8.7
  TryGetColor(F, "TextColor", p->TekstKleur);
  TryGetSmallInt(F, "TextSize", p->TekstGrootte, Bad);
  TryGetString(F, "Font", p->Lettertype);
  // 8.6 draws an empty font name in "Arial".
  if (R.Before(D87) && p->Lettertype.empty()) p->Lettertype = "Arial";
  TryGetShortInt(F, "TextStyle", p->TekstStijl, Bad);
  TryGetBool(F, "NoText", p->GeenTekst, Bad);
  TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
  TryGetShortInt(F, "TextRotation", p->SchuineTekst, Bad);
  ReadNodeStringPositions(F, *p, Bad);
  // In 8.6 a presentation without a sheet stays with its node, marked.
  if (R.Before(D87) && p->Sheet == nullptr) MarkUnplaced(*p);
}

// "#Fields", "#Extra", "#Note" and "#Presentation"; other records are ignored.
bool KnooppuntPart(TKwReader &R, std::string_view Tag, TKnooppunt &K, bool &Bad) {
  if (SameTextAscii(Tag, "#Fields")) {
    // "Name0", "Name1", ... up to the first missing index, appended.
    int32_t index = 0;
    std::string naam;
    while (TryGetIndexString(R.Fields, "Name", naam, index)) K.Velden.emplace_back().Naam = naam;
    return true;
  }
  return ReadExtraNotePresentation(R, Tag, K, [&] { ReadKnooppuntPresentatie(R, K, Bad); });
}

}  // namespace

void ReadNodeSection(TKwReader &R) {
  ReadObjectSection<TKnooppunt>(R, {.Start = StartKnooppunt,
                                    .Part = KnooppuntPart,
                                    .Describe = [](const TKnooppunt &K) { return DescribeKetmarObject(&K, 8); },
                                    .Check = CheckKnooppunt,
                                    .Link = LinkIntoList<TKnooppunt, &TNetwerk::KnoopLijst, true>,
                                    .Number = [](const TKnooppunt &K) { return K.Nr; }});
}

}  // namespace norvath::inline NORVATH_PRODUCT
