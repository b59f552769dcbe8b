// The drawing sections both products read (kwdrawing.h).
#include <string>
#include <string_view>
#include <utility>

#include "check/check.h"
#include "formats/common/kwdrawing.h"
#include "model/nieuw.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// The text without blanks and control characters at both ends.
std::string TrimBlanks(std::string_view Text) {
  // b and e bound the kept part as a half-open range. The casts to unsigned char matter: where
  // char is signed, a byte from 128 up would be negative, compare below the blank and be cut off.
  // The text " A1 " ends with b = 1 and e = 3 and gives "A1"; a text of blanks alone ends with b
  // equal to e and gives an empty string.
  size_t b = 0;
  size_t e = Text.size();
  while (b < e && static_cast<unsigned char>(Text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(Text[e - 1]) <= ' ') --e;
  return std::string(Text.substr(b, e - b));
}

// The end of a drawing object: "invalid value;" for a bad value, then in a
// read by number "double number;" for a number taken, else the check; an
// accepted object goes into List and the GUID dictionary, and in a read by
// number under its number into its table (outside 1..9999: the range error).
template <class T, class FCheck>
void FinishDrawing(TKwReader& R, TOwned<T> Obj, bool Bad, FCheck&& Check, TOwnedList<T>& List) {
  const bool numbered = R.Indexen != nullptr;
  // Obj still owns the object here, so a refusal returns before List, the GUID dictionary or the
  // number table has seen it.
  if (!AcceptNumberedObject(
          R, Obj.get(), Bad, numbered, Obj->Nr, [](const T* O) { return DescribeKetmarObject(O, 8); }, Check))
    return;
  // The plain pointer is taken before the move, because Obj no longer holds the object after it.
  // List becomes the owner; the dictionary and the number table are given only this pointer.
  T* obj = Obj.get();
  List.push_back(std::move(Obj));
  EnterGuidObject(R.Guids, obj->GUID, obj);
  if (numbered) StoreNumber(R, obj->Nr, obj);
}

// The sheet of a drawing presentation. A text or legend presentation without
// a sheet (by number: 0 or a number out of range) stays with its object,
// deleted and unplaced; a frame presentation stays as it is. A read by GUID
// always finds or makes a sheet.
void ReadDrawingSheet(TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad, bool MarkWithoutSheet) {
  TRec r{R, Bad};
  P.Sheet = r.Sheet();
  if (P.Sheet == nullptr && MarkWithoutSheet) MarkUnplaced(P);
}

// The text fields the drawing presentations share, in the order they are read.
void ReadDrawingTextFields(const TKwReader& R, const TKwDrawingRows& Rows, TKetmarObjectPresentatie& P,
                           bool& Bad) {
  const TFieldDict& F = R.Fields;
  DU::TryGetColor(F, "TextColor", P.TekstKleur);
  DU::TryGetSmallInt(F, "TextSize", P.TekstGrootte, Bad);
  DU::TryGetString(F, "Font", P.Lettertype);
  // The fallback runs straight after "Font", so it sees the font this record gave. It is optional:
  // with a null entry the font stays as read.
  if (Rows.FontFallback != nullptr) Rows.FontFallback(R, P);
  DU::TryGetShortInt(F, "TextStyle", P.TekstStijl, Bad);
}

// Shared by frames and legends; a text presentation has no line fields. LineStyle is called
// without a null test, so the rows must supply it, unlike FontFallback.
void ReadDrawingLineFields(const TKwReader& R, const TKwDrawingRows& Rows, TKetmarObjectPresentatie& P, bool& Bad) {
  const TFieldDict& F = R.Fields;
  DU::TryGetColor(F, "Color", P.Kleur);
  DU::TryGetShortInt(F, "Width", P.Dikte, Bad);
  Rows.LineStyle(R, P.Stijl, Bad);
}

}  // namespace

// The letter case of the word does not matter. "Ellipse" gives ksEllips, an empty text gives
// ksPolygoon without an error, and an unknown word such as "circle" gives ksPolygoon with Error
// set. Error is never cleared here, so an error found earlier in the same object survives the
// call.
TKaderSoort TextToKaderSoort(std::string_view Text, bool& Error) {
  if (SameTextAscii(Text, "polygon")) return ksPolygoon;
  if (SameTextAscii(Text, "ellipse")) return ksEllips;
  if (SameTextAscii(Text, "picture")) return ksAfbeelding;
  if (SameTextAscii(Text, "rectangle")) return ksRechtHoek;
  if (!Text.empty()) Error = true;
  return ksPolygoon;
}

// Soort is overwritten on every call, also when the text is empty. An unknown word sets Bad, which
// counts against the whole frame and not just this presentation.
void ReadFrameSortWord(const TKwReader& R, TKaderPresentatie& P, bool& Bad) {
  P.Soort = TextToKaderSoort(DU::ReturnString(R.Fields, "Sort"), Bad);
}

// Takes only the tag that is exactly "#" and adds Rest unparsed, where "#Line" goes through
// ParseUnquotedString. An empty Rest still adds an empty line; false means that T was left alone.
bool ReadBareTextLine(std::string_view Tag, std::string_view Rest, TTekst& T) {
  if (Tag != "#") return false;
  T.Tekst.emplace_back(Rest);
  return true;
}

// Bad is never set here, so a style word cannot get an object refused, in contrast to an unknown
// shape word.
void ReadLineStyleWord(const TKwReader& R, int8_t& Stijl, bool& /*Bad*/) {
  Stijl = TextToLineStyle(DU::ReturnString(R.Fields, "Style"));
}

// The three functions handed over follow the life of one text: the first makes it and reads its
// head, the second takes its content records, the third passes it to FinishDrawing. Bad is handed
// to each stage, so one bad value in any record decides about the whole text.
void ReadTextObjects(TKwReader& R, const TKwDrawingRows& Rows) {
  ReadObjectRecords<TTekst>(
      R, R.Option != 0,
      [&](bool& Bad) {
        TOwned<TTekst> t = CreateTekst(nullptr);
        Rows.Head(R, *t, t->Nr, Bad);
        return t;
      },
      [&](std::string_view Tag, std::string_view Rest, TTekst& T, bool& Bad) {
        const TFieldDict& F = R.Fields;
        if (SameTextAscii(Tag, "#Line")) {
          T.Tekst.push_back(ParserUtils::ParseUnquotedString(Rest, false));
        } else if (SameTextAscii(Tag, "#Presentation")) {
          // The presentation belongs to T before its fields are read, without a sheet and at 0, 0;
          // the calls below fill it in place.
          TTekstPresentatie* p = AddTekstPresentatie(&T, nullptr, 0, 0);
          ReadDrawingSheet(R, *p, Bad, true);
          DU::TryGetGridInt(F, "X", p->X, Bad);
          DU::TryGetGridInt(F, "Y", p->Y, Bad);
          ReadDrawingTextFields(R, Rows, *p, Bad);
          DU::TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
        } else if (Rows.TextRecord != nullptr) {
          // Gets only the tags not matched above. Its result is not used, so a tag it does not
          // take is passed over without setting Bad.
          Rows.TextRecord(R, Tag, Rest, T);
        }
      },
      [&](TOwned<TTekst> T, bool Bad) {
        FinishDrawing(
            R, std::move(T), Bad, [](const TTekst* O, std::string& M) { return CheckTekst(O, M, false); },
            R.Netwerk.TekstLijst);
      });
}

void ReadFrameObjects(TKwReader& R, const TKwDrawingRows& Rows) {
  ReadObjectRecords<TKader>(
      R, R.Option != 0,
      [&](bool& Bad) {
        TOwned<TKader> k = CreateKader(nullptr);
        Rows.Head(R, *k, k->Nr, Bad);
        DU::TryGetString(R.Fields, "Name", k->Naam);
        DU::TryGetBool(R.Fields, "Container", k->Container, Bad);
        DU::TryGetString(R.Fields, "Image", k->Afbeelding);
        return k;
      },
      [&](std::string_view Tag, std::string_view Rest, TKader& K, bool& Bad) {
        const TFieldDict& F = R.Fields;
        // One flag of the version rules both point lists of a frame, the "#Geo" coordinates and
        // "FirstCorners", so they end by the same rule.
        const bool untilEmpty = R.Version.PointsUntilEmpty;
        if (SameTextAscii(Tag, "#Line")) {
          K.Tekst.push_back(ParserUtils::ParseUnquotedString(Rest, false));
        } else if (SameTextAscii(Tag, "#Extra")) {
          K.Bijzonderheden.push_back(ParserUtils::ParseUnquotedString(Rest, true));
        } else if (SameTextAscii(Tag, "#Geo")) {
          // The series is added first and filled in place, so a "#Geo" record without coordinates
          // still leaves an entry.
          K.GeoSeriesLijst.emplace_back();
          ReadCoordinates(F, K.GeoSeriesLijst.back(), untilEmpty);
        } else if (SameTextAscii(Tag, "#Presentation")) {
          TKaderPresentatie* p = AddKaderPresentatie(&K, nullptr);
          ReadDrawingSheet(R, *p, Bad, false);
          Rows.FrameSort(R, *p, Bad);
          DU::TryGetInt(F, "NameX", p->NaamX, Bad);
          DU::TryGetInt(F, "NameY", p->NaamY, Bad);
          DU::TryGetBool(F, "Filled", p->Opvulling, Bad);
          DU::TryGetColor(F, "FillColor", p->Opvulkleur);
          DU::TryGetInt(F, "ImageSize", p->AfbeeldingGrootte, Bad);
          ReadDrawingLineFields(R, Rows, *p, Bad);
          ReadDrawingTextFields(R, Rows, *p, Bad);
          DU::TryGetBool(F, "NoText", p->GeenTekst, Bad);
          DU::TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
          DU::TryGetInt(F, "StringsX", p->StringsX, Bad);
          DU::TryGetInt(F, "StringsY", p->StringsY, Bad);
          ReadCorners(F, "FirstCorners", p->Hoeken, Bad, untilEmpty);
        }
      },
      [&](TOwned<TKader> K, bool Bad) {
        FinishDrawing(
            R, std::move(K), Bad, [](const TKader* O, std::string& M) { return CheckKader(O, M, false); },
            R.Netwerk.KaderLijst);
      });
}

void ReadLegendObjects(TKwReader& R, const TKwDrawingRows& Rows) {
  TLegendaCel* cel = nullptr;  // the latest "#Cell" of the current legend
  ReadObjectRecords<TLegenda>(
      R, R.Option != 0,
      [&](bool& Bad) {
        // Without this reset a "#Text" ahead of the new legend's first "#Cell" would go to a cell
        // of the legend before it.
        cel = nullptr;
        TOwned<TLegenda> l = CreateLegenda(nullptr);
        Rows.Head(R, *l, l->Nr, Bad);
        DU::TryGetSmallInt(R.Fields, "Rows", l->Rijen, Bad);
        DU::TryGetSmallInt(R.Fields, "Columns", l->Kolommen, Bad);
        return l;
      },
      [&](std::string_view Tag, std::string_view Rest, TLegenda& L, bool& Bad) {
        const TFieldDict& F = R.Fields;
        if (SameTextAscii(Tag, "#Merge")) {
          std::string merge = TrimBlanks(Rest);
          // Rest is trimmed first, so a record of blanks alone counts as empty and is kept only
          // under KeepEmptyMerges.
          if (!merge.empty() || Rows.KeepEmptyMerges) L.Samenvoegingen.push_back(std::move(merge));
        } else if (SameTextAscii(Tag, "#Cell")) {
          cel = AddLegendaCel(&L);
          DU::TryGetSmallInt(F, "Row", cel->Rij, Bad);
          DU::TryGetSmallInt(F, "Column", cel->Kolom, Bad);
          DU::TryGetSmallInt(F, "TextSize", cel->TekstGrootte, Bad);
        } else if (SameTextAscii(Tag, "#Text")) {
          // The text comes from the whole current line, not from Rest. A "#Text" before any
          // "#Cell" has no cell to go to and is skipped.
          if (cel != nullptr) cel->Tekst.push_back(TextAfterTag(CurrentRecordLine(R)));
        } else if (SameTextAscii(Tag, "#Presentation")) {
          TLegendaPresentatie* p = AddLegendaPresentatie(&L, nullptr, 0, 0, 0, 0);
          ReadDrawingSheet(R, *p, Bad, true);
          DU::TryGetGridInt(F, "X1", p->X1, Bad);
          DU::TryGetGridInt(F, "Y1", p->Y1, Bad);
          DU::TryGetGridInt(F, "X2", p->X2, Bad);
          DU::TryGetGridInt(F, "Y2", p->Y2, Bad);
          ReadDrawingLineFields(R, Rows, *p, Bad);
          ReadDrawingTextFields(R, Rows, *p, Bad);
          DU::TryGetBool(F, "NoText", p->GeenTekst, Bad);
          DU::TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
        }
      },
      [&](TOwned<TLegenda> L, bool Bad) {
        // The legend is given away below and may be refused, so the pointer into its cells is
        // dropped first.
        cel = nullptr;
        const bool repair = Rows.LegendRepair;
        // The check takes a legend that is not const, unlike those of texts and frames, so it can
        // change the legend before the legend goes into its list.
        FinishDrawing(
            R, std::move(L), Bad,
            [repair](TLegenda* O, std::string& M) { return CheckLegenda(O, M, repair, false); },
            R.Netwerk.LegendaLijst);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT
