// The Dorv keyword reader of GM types, one reader for every Dorv group; the
// differences between the groups are guards (R.AtLeast) where the key is
// read: the indicator as a number in 8.6 and 8.7, the Dutch indicator words
// of 8.8, "DefaultP" from 8.9 on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "check/check_product.h"
#include "formats/dorv/read/kwsections.h"
#include "model/naming.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/dorvtypen.h"
#include "typelib/product_alias.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetInt;
using DictionaryUtils::TryGetString;

// The indicator words (compared after ASCII lower-casing). 8.8 also knows
// the Dutch words; from 8.9 on only the English ones are read. 8.7 writes the
// indicator's number instead.
struct TIndicatorWord {
  std::string_view Word;
  TGMIndicator Indicator;
  bool Dutch;
};
constexpr TIndicatorWord kIndicatorWords[] = {
    {"load", gmBelasting, false},
    {"belasting", gmBelasting, true},
    {"hp", gmWP, false},
    {"wp", gmWP, true},
    {"ev", gmEV, false},
    {"pv", gmPV, false},
    {"device", gmApparaat, false},
    {"apparaat", gmApparaat, true},
    {"cooking", gmKoken, false},
    {"koken", gmKoken, true},
    {"loadpercent", gmBelastingProcent, false},
};

TOwned<TGMType> StartGMType(TKwReader &R, bool &Bad) {
  const TFieldDict &F = R.Fields;
  // A plain GM type with every value zero: no factory defaults.
  auto g = std::make_unique<TGMType>();
  TryGetInt(F, "Number", g->Nr, Bad);
  TryGetString(F, "GMtype", g->Naam);
  if (R.Before(D88)) {
    // 8.6 and 8.7: the number's low byte, stored without a range test (a missing key gives 0).
    g->Indicator = static_cast<TGMIndicator>(ReturnLowByte(F, "Indicator", Bad));
  } else {
    // An unknown word leaves the load indicator, without a message.
    const std::string word = AsciiLowerCase(ReturnString(F, "Indicator"));
    for (const TIndicatorWord &w : kIndicatorWords)
      if (w.Word == word && (!w.Dutch || R.Before(D89))) g->Indicator = w.Indicator;
  }
  if (R.AtLeast(D89)) TryGetDouble(F, "DefaultP", g->DefaultP, Bad);
  TryGetDouble(F, "CosPhi", g->DefaultCosPhi, Bad);
  TryGetDouble(F, "Correlation", g->Correlatie, Bad);
  return g;
}

// Reads the factors "f1" to "fN" of a record into V[1..N].
template <class TArray>
void ReadFactors(TKwReader &R, TArray &V, int32_t Count, bool &Bad) {
  for (int32_t i = 1; i <= Count; ++i) TryGetDouble(R.Fields, NumberedKey("f", i), V[i], Bad);
}

// The distribution number (1 to 4) of a tag Word followed by one digit;
// 0 for any other tag.
int32_t DistributionOf(std::string_view Tag, std::string_view Word) {
  if (Tag.size() != Word.size() + 1 || !SameTextAscii(Tag.substr(0, Word.size()), Word)) return 0;
  const char digit = Tag.back();
  return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

bool GMTypePart(TKwReader &R, std::string_view Tag, TGMType &G, bool &Bad) {
  constexpr int32_t kQuarters = 96;
  constexpr int32_t kMonths = 12;
  if (const int32_t n = DistributionOf(Tag, "#GM")) {
    TryGetDouble(R.Fields, "Average", G.Distribution[n].Gemiddelde, Bad);
    TryGetDouble(R.Fields, "StandardDeviation", G.Distribution[n].StandaardDeviatie, Bad);
  } else if (const int32_t w = DistributionOf(Tag, "#WorkDays")) {
    ReadFactors(R, G.Distribution[w].Werkdagfactoren, kQuarters, Bad);
  } else if (const int32_t e = DistributionOf(Tag, "#WeekendDays")) {
    ReadFactors(R, G.Distribution[e].Weekenddagfactoren, kQuarters, Bad);
  } else if (const int32_t m = DistributionOf(Tag, "#Months")) {
    ReadFactors(R, G.Distribution[m].Maandfactoren, kMonths, Bad);
  } else if (SameTextAscii(Tag, "#TrendWorkDays")) {
    ReadFactors(R, G.TrendWerkdagfactoren, kQuarters, Bad);
  } else if (SameTextAscii(Tag, "#TrendWeekendDays")) {
    ReadFactors(R, G.TrendWeekenddagfactoren, kQuarters, Bad);
  } else if (SameTextAscii(Tag, "#TrendMonths")) {
    ReadFactors(R, G.TrendMaandfactoren, kMonths, Bad);
  } else {
    return false;
  }
  return true;
}

// The library list of GM types is empty in these builds, so a blank GM type
// with a built-in name stays blank.
void CompleteGMTypeStep(TKwReader & /*R*/, TGMType &G) { CompleteGMType(G); }

// GM types go into the network's list; they have no GUID in the file and are
// never entered in the GUID dictionary. In 8.6 the number is their key: a
// number taken is "double number;", and an accepted type is stored under it
// (1 to 999) for the connections' "#GM" records.
TGMType *LinkGMType(TKwReader &R, TOwned<TGMType> G) {
  TGMType *g = G.get();
  R.Netwerk.GMTypeLijst.push_back(std::move(G));
  return g;
}

}  // namespace

void ReadGMTypeSection(TKwReader &R) {
  ReadObjectSection<TGMType>(R, {.Start = StartGMType,
                                 .Part = GMTypePart,
                                 .BeforeCheck = CompleteGMTypeStep,
                                 .Describe = DescribeGMType,
                                 .Check = CheckGMType,
                                 .Link = LinkGMType,
                                 .Number = [](const TGMType &G) { return G.Nr; }});
}

}  // namespace norvath::inline NORVATH_PRODUCT
