// The positional section readers of texts, frames and legends, for every
// positional version; the differences are layout rows. With the option byte
// the three sections read no record.
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/posversions.h"
#include "model/netutils.h"
#include "model/nieuw.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

constexpr TPosField<TKader> kKaderHead[] = {
    {frText, &TKader::Naam},
    {frBool, &TKader::Container},
    {frText, &TKader::Afbeelding},
};

constexpr TPosField<TLegenda> kLegendaHead[] = {
    {frSmall, &TLegenda::Rijen},
    {frSmall, &TLegenda::Kolommen},
};

// A legend cell: row, column and text size are checked 16-bit stores.
constexpr TPosField<TLegendaCel> kLegendaCel[] = {
    {frInt16Checked, &TLegendaCel::Rij},
    {frInt16Checked, &TLegendaCel::Kolom},
    {frInt16Checked, &TLegendaCel::TekstGrootte},
};

constexpr TPosField<TTekstPresentatie> kTekstPresentatie[] = {
    {frInt, &TTekstPresentatie::TekstKleur},  {frSmall, &TTekstPresentatie::TekstGrootte},
    {frText, &TTekstPresentatie::Lettertype}, {frShort, &TTekstPresentatie::TekstStijl},
    {frBool, &TTekstPresentatie::TekstOpDeKop},
};

// Behind the sheet and the kind; up to 9.1 and in 9.4 the text style is a
// checked store, 9.2, 9.3 and 9.5 clamp it.
constexpr TPosField<TKaderPresentatie> kKaderPresentatie[] = {
    {frInt, &TKaderPresentatie::NaamX},
    {frInt, &TKaderPresentatie::NaamY},
    {frBool, &TKaderPresentatie::Opvulling},
    {frInt, &TKaderPresentatie::Opvulkleur},
    {frInt, &TKaderPresentatie::AfbeeldingGrootte},
    {frInt, &TKaderPresentatie::Kleur},
    {frShort, &TKaderPresentatie::Dikte},
    {frShort, &TKaderPresentatie::Stijl},
    {frInt, &TKaderPresentatie::TekstKleur},
    {frSmall, &TKaderPresentatie::TekstGrootte},
    {frText, &TKaderPresentatie::Lettertype},
    {frInt8Checked, &TKaderPresentatie::TekstStijl, 0, kPosK91},
    {frShort, &TKaderPresentatie::TekstStijl, kPosK92, kPosK93},
    {frInt8Checked, &TKaderPresentatie::TekstStijl, kPosK94, kPosK94},
    {frShort, &TKaderPresentatie::TekstStijl, kPosK95},
    {frBool, &TKaderPresentatie::GeenTekst},
    {frBool, &TKaderPresentatie::TekstOpDeKop},
    {frInt, &TKaderPresentatie::StringsX},
    {frInt, &TKaderPresentatie::StringsY},
};

constexpr TPosField<TLegendaPresentatie> kLegendaPresentatie[] = {
    {frInt, &TLegendaPresentatie::Kleur},        {frShort, &TLegendaPresentatie::Dikte},
    {frShort, &TLegendaPresentatie::Stijl},      {frInt, &TLegendaPresentatie::TekstKleur},
    {frSmall, &TLegendaPresentatie::TekstGrootte}, {frText, &TLegendaPresentatie::Lettertype},
    {frShort, &TLegendaPresentatie::TekstStijl}, {frBool, &TLegendaPresentatie::GeenTekst},
    {frBool, &TLegendaPresentatie::TekstOpDeKop},
};

// A presentation without a sheet stays with its object, deleted and unplaced.
void MarkUnplacedWithoutSheet(TKetmarObjectPresentatie& P) {
  if (P.Sheet == nullptr) MarkUnplaced(P);
}

// A text line of the record: the text behind the tag and one separator.
std::string RecordText(const TPosReader& R) { return TextAfterTag(CurrentRecordLine(R)); }

template <class T>
std::string DescribeDrawing(const T& Obj) {
  return DescribeKetmarObject(&Obj, 8);
}

// The section loop of a drawing kind: "#1" is the common fields and then
// the kind's own (Head); nothing is read with the option byte.
template <class T, class FStart, class FPart>
void ReadDrawingSection(TPosReader& R, FStart&& Start, std::span<const TPosField<T>> Head, FPart&& Part,
                        const TPosFinish<T>& Finish) {
  ReadPosObjects<T>(
      R, R.Option != 0,
      [&](TFieldCursor& C, bool&) {
        TOwned<T> obj = Start();
        ReadLayout<T>(C, *obj, kObjectHead<T>, R.Version.Index);
        ReadLayout<T>(C, *obj, Head, R.Version.Index);
        return obj;
      },
      std::forward<FPart>(Part), [&](TOwned<T> Obj, bool Bad) { FinishObject(R, std::move(Obj), Bad, Finish); });
}

}  // namespace

void ReadTextSection(TPosReader& R) {
  static constexpr TPosFinish<TTekst> kFinish{
      DescribeDrawing<TTekst>, [](TTekst* T, std::string& Msg, bool, bool NoPrefix) { return CheckTekst(T, Msg, NoPrefix); },
      [](const TTekst& T) { return T.Nr; }, LinkInto<TTekst, &TNetwerk::TekstLijst>};
  ReadDrawingSection<TTekst>(
      R, [&] { return CreateTekst(&R.Netwerk); }, {},
      [&](std::string_view Tag, TFieldCursor& C, TTekst& T, bool&) {
        if (Tag == "#2") {
          T.Tekst.push_back(RecordText(R));
        } else if (Tag == "#9") {
          TTekstPresentatie* p = AddTekstPresentatie(&T, nullptr, 0, 0);
          p->Sheet = PresentationSheet(R, C);
          p->X = SnapToGrid(C.Int());
          p->Y = SnapToGrid(C.Int());
          ReadLayout<TTekstPresentatie>(C, *p, kTekstPresentatie, R.Version.Index);
          MarkUnplacedWithoutSheet(*p);
        }
      },
      kFinish);
}

void ReadFrameSection(TPosReader& R) {
  static constexpr TPosFinish<TKader> kFinish{
      DescribeDrawing<TKader>, [](TKader* K, std::string& Msg, bool, bool NoPrefix) { return CheckKader(K, Msg, NoPrefix); },
      [](const TKader& K) { return K.Nr; }, LinkInto<TKader, &TNetwerk::KaderLijst>};
  ReadDrawingSection<TKader>(
      R,
      [&] { return CreateKader(&R.Netwerk); }, kKaderHead,
      [&](std::string_view Tag, TFieldCursor& C, TKader& K, bool&) {
        if (Tag == "#2") {
          K.Tekst.push_back(RecordText(R));
        } else if (Tag == "#7") {
          // An empty series is kept.
          ReadCoordinates(C, K.GeoSeriesLijst.emplace_back(), false);
        } else if (Tag == "#9") {
          TKaderPresentatie* p = AddKaderPresentatie(&K, nullptr);
          p->Sheet = PresentationSheet(R, C);
          p->Soort = static_cast<TKaderSoort>(C.LowByte());
          ReadLayout<TKaderPresentatie>(C, *p, kKaderPresentatie, R.Version.Index);
          // The corner points: the first list is the frame's, the others are
          // read and dropped.
          ReadHoekPunten(C.Rest(), &p->Hoeken, nullptr, nullptr, C.Bad);
          MarkUnplacedWithoutSheet(*p);
        } else if (Tag == "#8") {
          ReadExtraLine(C, K.Bijzonderheden);
        }
      },
      kFinish);
}

// The "#1" of a legend reads its size after the common fields; "#3" starts a
// cell, which "#4" lines fill.
void ReadLegendSection(TPosReader& R) {
  static constexpr TPosFinish<TLegenda> kFinish{DescribeDrawing<TLegenda>, CheckLegenda,
                                                [](const TLegenda& L) { return L.Nr; },
                                                LinkInto<TLegenda, &TNetwerk::LegendaLijst>};
  TLegendaCel* cel = nullptr;
  ReadDrawingSection<TLegenda>(
      R,
      [&] {
        cel = nullptr;
        return CreateLegenda(&R.Netwerk);
      },
      kLegendaHead,
      [&](std::string_view Tag, TFieldCursor& C, TLegenda& L, bool&) {
        if (Tag == "#2") {
          L.Samenvoegingen.emplace_back(TrimmedText(C.Rest()));
        } else if (Tag == "#3") {
          cel = AddLegendaCel(&L);
          ReadLayout<TLegendaCel>(C, *cel, kLegendaCel, R.Version.Index);
        } else if (Tag == "#4") {
          if (cel != nullptr) cel->Tekst.push_back(RecordText(R));
        } else if (Tag == "#9") {
          TLegendaPresentatie* p = AddLegendaPresentatie(&L, nullptr, 0, 0, 0, 0);
          p->Sheet = PresentationSheet(R, C);
          p->X1 = SnapToGrid(C.Int());
          p->Y1 = SnapToGrid(C.Int());
          p->X2 = SnapToGrid(C.Int());
          p->Y2 = SnapToGrid(C.Int());
          ReadLayout<TLegendaPresentatie>(C, *p, kLegendaPresentatie, R.Version.Index);
          MarkUnplacedWithoutSheet(*p);
        }
      },
      kFinish);
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
