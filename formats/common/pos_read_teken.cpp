// The positional section readers of texts, frames and legends both products
// share; what differs between products and versions are the rows of
// TPosDrawingRows. With the option byte the three sections read no record.
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "check/check.h"
#include "formats/common/possections.h"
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

// Behind the sheet and the kind, up to the text style (a product row).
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
};
// Behind the text style up to the corner points.
constexpr TPosField<TKaderPresentatie> kKaderPresentatieTail[] = {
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

// The section loop of a drawing kind: "#1" is the product's object head
// (ObjectHead) and then the kind's own fields (Head); nothing is read with
// the option byte.
template <class T, class FStart, class FPart>
void ReadDrawingSection(TPosReader& R, FStart&& Start, std::span<const TPosField<T>> ObjectHead,
                        std::span<const TPosField<T>> Head, FPart&& Part, const TPosFinish<T>& Finish) {
  ReadPosObjects<T>(
      R, R.Option != 0,
      [&](TFieldCursor& C, bool&) {
        TOwned<T> obj = Start();
        ReadLayout<T>(C, *obj, ObjectHead, R.FileVersion());
        ReadLayout<T>(C, *obj, Head, R.FileVersion());
        return obj;
      },
      std::forward<FPart>(Part), [&](TOwned<T> Obj, bool Bad) { FinishObject(R, std::move(Obj), Bad, Finish); });
}

}  // namespace

void ReadTextRecords(TPosReader& R, const TPosDrawingRows& Rows) {
  static constexpr TPosFinish<TTekst> kFinish{
      DescribeDrawing<TTekst>, [](TTekst* T, std::string& Msg, bool, bool NoPrefix) { return CheckTekst(T, Msg, NoPrefix); },
      [](const TTekst& T) { return T.Nr; }, LinkInto<TTekst, &TNetwerk::TekstLijst>};
  ReadDrawingSection<TTekst>(
      R, [&] { return CreateTekst(&R.Netwerk); }, Rows.TekstHead, {},
      [&](std::string_view Tag, TFieldCursor& C, TTekst& T, bool&) {
        if (Tag == "#2") {
          T.Tekst.push_back(RecordText(R));
        } else if (Tag == "#9") {
          TTekstPresentatie* p = AddTekstPresentatie(&T, nullptr, 0, 0);
          p->Sheet = PresentationSheet(R, C);
          p->X = SnapToGrid(C.Int());
          p->Y = SnapToGrid(C.Int());
          ReadLayout<TTekstPresentatie>(C, *p, kTekstPresentatie, R.FileVersion());
          MarkUnplacedWithoutSheet(*p);
        }
      },
      kFinish);
}

void ReadFrameRecords(TPosReader& R, const TPosDrawingRows& Rows) {
  static constexpr TPosFinish<TKader> kFinish{
      DescribeDrawing<TKader>, [](TKader* K, std::string& Msg, bool, bool NoPrefix) { return CheckKader(K, Msg, NoPrefix); },
      [](const TKader& K) { return K.Nr; }, LinkInto<TKader, &TNetwerk::KaderLijst>};
  ReadDrawingSection<TKader>(
      R,
      [&] { return CreateKader(&R.Netwerk); }, Rows.KaderHead, kKaderHead,
      [&](std::string_view Tag, TFieldCursor& C, TKader& K, bool&) {
        if (Tag == "#2") {
          K.Tekst.push_back(RecordText(R));
        } else if (Tag == "#7") {
          // An empty series is kept where the version reads no first pair.
          ReadCoordinates(C, K.GeoSeriesLijst.emplace_back(), R.Version.GeoPairBeforeTest);
        } else if (Tag == "#9") {
          TKaderPresentatie* p = AddKaderPresentatie(&K, nullptr);
          p->Sheet = PresentationSheet(R, C);
          p->Soort = static_cast<TKaderSoort>(C.LowByte());
          ReadLayout<TKaderPresentatie>(C, *p, kKaderPresentatie, R.FileVersion());
          ReadLayout<TKaderPresentatie>(C, *p, Rows.KaderTekstStijl, R.FileVersion());
          ReadLayout<TKaderPresentatie>(C, *p, kKaderPresentatieTail, R.FileVersion());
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
void ReadLegendRecords(TPosReader& R, const TPosDrawingRows& Rows) {
  static constexpr TPosFinish<TLegenda> kRepairing{DescribeDrawing<TLegenda>, CheckLegenda,
                                                   [](const TLegenda& L) { return L.Nr; },
                                                   LinkInto<TLegenda, &TNetwerk::LegendaLijst>};
  static constexpr TPosFinish<TLegenda> kStrict = [] {
    TPosFinish<TLegenda> f = kRepairing;
    f.Repair = false;
    return f;
  }();
  TLegendaCel* cel = nullptr;
  ReadDrawingSection<TLegenda>(
      R,
      [&] {
        cel = nullptr;
        return CreateLegenda(&R.Netwerk);
      },
      Rows.LegendaHead, kLegendaHead,
      [&](std::string_view Tag, TFieldCursor& C, TLegenda& L, bool&) {
        if (Tag == "#2") {
          const std::string_view merge = TrimmedText(C.Rest());
          if (Rows.EmptyMerges || !merge.empty()) L.Samenvoegingen.emplace_back(merge);
        } else if (Tag == "#3") {
          cel = AddLegendaCel(&L);
          ReadLayout<TLegendaCel>(C, *cel, kLegendaCel, R.FileVersion());
        } else if (Tag == "#4") {
          if (cel != nullptr) cel->Tekst.push_back(RecordText(R));
        } else if (Tag == "#9") {
          TLegendaPresentatie* p = AddLegendaPresentatie(&L, nullptr, 0, 0, 0, 0);
          p->Sheet = PresentationSheet(R, C);
          p->X1 = SnapToGrid(C.Int());
          p->Y1 = SnapToGrid(C.Int());
          p->X2 = SnapToGrid(C.Int());
          p->Y2 = SnapToGrid(C.Int());
          ReadLayout<TLegendaPresentatie>(C, *p, kLegendaPresentatie, R.FileVersion());
          MarkUnplacedWithoutSheet(*p);
        }
      },
      Rows.RepairLegenda ? kRepairing : kStrict);
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
