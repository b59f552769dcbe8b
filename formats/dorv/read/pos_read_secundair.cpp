// The Dorv positional sections of the secondary objects: measure fields,
// fuses, circuit breakers and load switches of every Dorv positional
// version. They run on the shared secondary section and finish
// (formats/common/possections.h, FinishSecundair) with the Dorv rows: the
// head without variant flag, the dropped line style of the presentation, a
// measure field tested in its field only on a branch or an element (and
// recorded on every host), and no type completion before the tests of a
// circuit breaker or a load switch. The oldest files (7.8 to 7.11) differ in
// a few fields, each a guard where it is read.
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/dorv/read/possections.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

constexpr TPosField<TSecundair> kHead[] = {
    {frInt, &TSecundair::Nr},
    {frFloat, &TSecundair::Creatietijd, D82},
    {frWord, &TSecundair::Mutatiedatum, D82},
    {frTruncatedWord, &TSecundair::Revisiedatum, kVersionMin, D81},
    {frWord, &TSecundair::Revisiedatum, D82},
};
// 7.8 and 7.9 read one more integer behind the distance of a presentation
// and drop it.
constexpr TPosField<TSecundairPresentatie> kAfterAfstand[] = {{frSkipInt, {}, kVersionMin, D79}};
constexpr pos::TPosSecundairRows kRows{kHead, false, kAfterAfstand};

constexpr TPosField<TLastSchakelaarType> kLastSchakelaarType[] = {
    {frText, &TLastSchakelaarType::ShortNaam},
    {frFloat, &TLastSchakelaarType::Unom},
    {frFloat, &TLastSchakelaarType::Inom},
    {frFloat, &TLastSchakelaarType::Ikthermisch},
    {frFloat, &TLastSchakelaarType::Tthermisch},
};
constexpr TPosField<TVermogenSchakelaarType> kVermogenSchakelaarType[] = {
    {frText, &TVermogenSchakelaarType::ShortNaam},
    {frFloat, &TVermogenSchakelaarType::Unom},
    {frFloat, &TVermogenSchakelaarType::Inom},
    {frFloat, &TVermogenSchakelaarType::Ikthermisch},
    {frFloat, &TVermogenSchakelaarType::Tthermisch},
};
constexpr TPosField<TSpanningType> kSpanningType[] = {
    {frText, &TSpanningType::ShortNaam}, {frFloat, &TSpanningType::Unom},     {frFloat, &TSpanningType::Uklein},
    {frFloat, &TSpanningType::Tklein},   {frFloat, &TSpanningType::Ukleiner}, {frFloat, &TSpanningType::Tkleiner},
    {frFloat, &TSpanningType::Ugroot},   {frFloat, &TSpanningType::Tgroot},   {frFloat, &TSpanningType::Ugroter},
    {frFloat, &TSpanningType::Tgroter},
};

// The measure-field message is one translated text.
constexpr TVeldFamilie kMeetveldFamilies[] = {{HasMeetveldInVeld, AddMeetveldInVeld, "reeds meetveld in veld;"}};
constexpr TVeldFamilie kSchakelaarFamilies[] = {kSchakelaarVeld};
constexpr TVeldFamilie kBeveiligingFamilies[] = {kBeveiligingVeld};
// A breaker takes the switch place, then the protection place.
constexpr TVeldFamilie kVermogenSchakelaarFamilies[] = {kSchakelaarVeld, kBeveiligingVeld};

// A measure field is tested in its field only on a branch or an element.
bool OnBranchOrElement(const TKetmarObject* Host) {
  const auto soort = GetKetmarObjectSoort(Host);
  return soort == Tak || soort == Element;
}

// "#1" behind the side: the flag every kind reads first.
void ReadStandaardiseerbaar(TFieldCursor& C, TSecundair& S) { S.Standaardiseerbaar = C.Bool(); }

}  // namespace

void ReadMeasureFieldSection(TPosReader& R) {
  TPosSecundairFinish<TMeetveld> finish{CheckMeetveld, kMeetveldFamilies};
  finish.TestsHost = OnBranchOrElement;
  pos::ReadPosSecundairSection<TMeetveld>(
      R, kRows, finish, CreateMeetveld,
      [&](TFieldCursor& C, TMeetveld& M) {
        ReadStandaardiseerbaar(C, M);
        M.SpanningMeetTrafo.Aanwezig = C.Bool();
        M.SpanningMeetTrafo.Functie = C.Text();
        for (int i = 1; i <= 2; ++i) {
          M.StroomMeetTrafo[i].Aanwezig = C.Bool();
          M.StroomMeetTrafo[i].Functie = C.Text();
        }
      },
      [&](std::string_view Tag, TFieldCursor& C, TMeetveld& M) {
        if (Tag == "#5") {
          // The rest unchanged, trailing blanks kept; a blank rest adds nothing.
          const std::string_view rest = C.Rest();
          if (!TrimmedText(rest).empty()) M.Metingen.emplace_back(rest);
        } else if (Tag == "#6" && R.AtLeast(D710)) {
          // Measurement files came with 7.10.
          std::string file = C.Text();
          M.Metingenbestanden.push_back(TMetingenbestand{std::move(file), C.Text()});
        } else {
          return false;
        }
        return true;
      },
      pos::kPosNothingBefore);
}

void ReadFuseSection(TPosReader& R) {
  pos::ReadPosSecundairSection<TSmeltVeiligheid>(
      R, kRows, {CheckSmeltVeiligheid, kBeveiligingFamilies}, CreateSmeltVeiligheid,
      [&](TFieldCursor& C, TSmeltVeiligheid& S) {
        ReadStandaardiseerbaar(C, S);
        pos::ReadSecundairTypeName(
            R, C, S, *S.SmeltveiligheidType,
            [](std::string_view Naam, double Unom) { return FindSmeltveiligheidTypeForUnom(Naam, Unom, false); },
            CopySmeltveiligheidType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TSmeltVeiligheid& S) {
        if (Tag != "#2") return false;
        ReadFuseTypePart(C, *S.SmeltveiligheidType);
        return true;
      },
      [&](TSmeltVeiligheid& S) {
        TKnooppunt* dummy = R.Netwerk.DummyLaagspanningsknooppunt.get();
        ApplySmeltveiligheidTypeAlias(S, dummy);
        CompleteSmeltveiligheidType(S, dummy);
      });
}

void ReadCircuitBreakerSection(TPosReader& R) {
  pos::ReadPosSecundairSection<TVermogenSchakelaar>(
      R, kRows, {CheckVermogenSchakelaar, kVermogenSchakelaarFamilies}, CreateVermogenSchakelaar,
      [&](TFieldCursor& C, TVermogenSchakelaar& V) {
        ReadStandaardiseerbaar(C, V);
        // The breaker's own type is named from 7.11 on, its data in "#2".
        if (R.AtLeast(D711))
          pos::ReadSecundairTypeName(R, C, V, *V.VermogenSchakelaarType, FindVermogenSchakelaarTypeForUnom,
                                     CopyVermogenSchakelaarType);
        V.Stroom1.Aanwezig = C.Bool();
        pos::ReadSecundairTypeName(R, C, V, *V.Stroom1.Type_, FindStroomType, CopyStroomType);
        V.Spanning.Aanwezig = C.Bool();
        pos::ReadSecundairTypeName(R, C, V, *V.Spanning.Type_, FindSpanningTypeForUnom, CopySpanningType);
        // The earth-fault protection, without a type name here, came with
        // 7.10, whose line may end before it.
        if (R.AtLeast(D711) || (R.AtLeast(D710) && !C.AtEnd())) V.Aard1.Aanwezig = C.Bool();
      },
      [&](std::string_view Tag, TFieldCursor& C, TVermogenSchakelaar& V) {
        if (Tag == "#2" && R.AtLeast(D711))
          ReadLayout<TVermogenSchakelaarType>(C, *V.VermogenSchakelaarType, kVermogenSchakelaarType, R.FileVersion());
        else if (Tag == "#3")
          ReadCurrentProtectionTypePart(C, *V.Stroom1.Type_, R.FileVersion());
        else if (Tag == "#5" && R.AtLeast(D710))
          ReadCurrentProtectionTypePart(C, *V.Aard1.Type_, R.FileVersion());
        else if (Tag == "#6")
          ReadLayout<TSpanningType>(C, *V.Spanning.Type_, kSpanningType, R.FileVersion());
        else
          return false;
        return true;
      },
      pos::kPosNothingBefore);
}

void ReadLoadSwitchSection(TPosReader& R) {
  pos::ReadPosSecundairSection<TLastSchakelaar>(
      R, kRows, {CheckLastSchakelaar, kSchakelaarFamilies}, CreateLastSchakelaar,
      [&](TFieldCursor& C, TLastSchakelaar& S) {
        ReadStandaardiseerbaar(C, S);
        // The switch's type (named here, its data in "#2") came with 7.11.
        if (R.AtLeast(D711))
          pos::ReadSecundairTypeName(R, C, S, *S.LastSchakelaarType, FindLastSchakelaarTypeForUnom,
                                     CopyLastSchakelaarType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TLastSchakelaar& S) {
        if (Tag != "#2" || R.Before(D711)) return false;
        ReadLayout<TLastSchakelaarType>(C, *S.LastSchakelaarType, kLastSchakelaarType, R.FileVersion());
        return true;
      },
      pos::kPosNothingBefore);
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
