// The Dorv positional section reader of nodes: the "#1" fields with earthing
// and the further conductors, the field names of "#3" and the presentation
// "#9" (read by the shared node-presentation reader behind the Dorv look
// fields). One reader serves every Dorv positional version; the differences
// are layout rows and guards on the version index.
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/dorv/read/possections.h"
#include "model/naming.h"
#include "model/nieuw.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// "#1". The coordinates GX and GY never flag the record: an unreadable one
// is 0. The switch states are flags ("1" is closed). The 7.x files hold the
// simultaneity factor G where 8.x holds the function, and up to 7.13 a
// Boolean (7.13 also an integer) that must be valid but is not kept. The
// failure frequency came with 7.10, where a line may end before it (0).
constexpr TPosField<TKnooppunt> kKnoop[] = {
    {frInt, &TKnooppunt::Nr},
    {frFloat, &TKnooppunt::Creatietijd, D82},
    {frWord, &TKnooppunt::Mutatiedatum, D82},
    {frTruncatedWord, &TKnooppunt::Revisiedatum, kVersionMin, D81},
    {frWord, &TKnooppunt::Revisiedatum, D82},
    {frText, &TKnooppunt::Naam},
    {frText, &TKnooppunt::ShortNaam},
    {frText, &TKnooppunt::ID},
    {frFloat, &TKnooppunt::Unom},
    {frFloat, &TKnooppunt::G, kVersionMin, D715},
    {frText, &TKnooppunt::Functie, D80},
    {frText, &TKnooppunt::Aardingsconfiguratie},
    {frFlag, &TKnooppunt::s_N_PE},
    {frFlag, &TKnooppunt::s_PE_a},
    {frFloat, &TKnooppunt::Ra},
    {frShort, &TKnooppunt::k_H1},
    {frShort, &TKnooppunt::k_H2},
    {frShort, &TKnooppunt::k_H3},
    {frShort, &TKnooppunt::k_H4},
    {frFlag, &TKnooppunt::s_H1},
    {frFlag, &TKnooppunt::s_H2},
    {frFlag, &TKnooppunt::s_H3},
    {frFlag, &TKnooppunt::s_H4},
    {frFloatOrZero, &TKnooppunt::GX},
    {frFloatOrZero, &TKnooppunt::GY},
    {frSkipBool, {}, kVersionMin, D713},
    {frFloat, &TKnooppunt::Faalfrequentie, D710, D710, true},
    {frFloat, &TKnooppunt::Faalfrequentie, D711},
    {frSkipInt, {}, D713, D713},
    {frBool, &TKnooppunt::Risico, D81},
};

// The presentation behind sheet, position and symbol; the line style is read
// and dropped, the offsets of texts and note are not snapped.
constexpr TPosField<TKnooppuntPresentatie> kPresentatieLook[] = {
    {frInt, &TKnooppuntPresentatie::Kleur},
    {frSmall, &TKnooppuntPresentatie::Grootte},
    {frShort, &TKnooppuntPresentatie::Dikte},
    {frSkipInt, {}},
    {frInt, &TKnooppuntPresentatie::TekstKleur},
    {frSmall, &TKnooppuntPresentatie::TekstGrootte},
    {frText, &TKnooppuntPresentatie::Lettertype},
    {frShort, &TKnooppuntPresentatie::TekstStijl},
    {frBool, &TKnooppuntPresentatie::GeenTekst},
    {frBool, &TKnooppuntPresentatie::TekstOpDeKop},
    {frShort, &TKnooppuntPresentatie::SchuineTekst},
    {frInt, &TKnooppuntPresentatie::UpStringsX},
    {frInt, &TKnooppuntPresentatie::UpStringsY},
    {frInt, &TKnooppuntPresentatie::StoringStringsX},
    {frInt, &TKnooppuntPresentatie::StoringStringsY},
    {frInt, &TKnooppuntPresentatie::NotitieX},
    {frInt, &TKnooppuntPresentatie::NotitieY},
};

void KnooppuntPart(TPosReader& R, std::string_view Tag, TFieldCursor& C, TKnooppunt& K) {
  if (Tag == "#3") {
    // Field names: every token of the record, in order.
    while (!C.AtEnd()) K.Velden.emplace_back().Naam = C.Text();
  } else if (Tag != "#2") {  // "#2" is known and not read
    ReadSharedPart(R, Tag, C, K, [&] { pos::ReadNodePresentation(R, C, K, kPresentatieLook); });
  }
}

}  // namespace

void ReadNodeSection(TPosReader& R) {
  ReadPosObjects<TKnooppunt>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TKnooppunt> k = CreateKnooppunt(&R.Netwerk);
        ReadLayout<TKnooppunt>(C, *k, kKnoop, R.FileVersion());
        return k;
      },
      [&](std::string_view Tag, TFieldCursor& C, TKnooppunt& K, bool&) { KnooppuntPart(R, Tag, C, K); },
      [&](TOwned<TKnooppunt> K, bool Bad) { FinishObject(R, std::move(K), Bad, pos::kNodeFinish); });
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
