// The Ketmar side of the keyword-reader core: the record helpers whose keys or
// version guards are Ketmar's.
#include "formats/ketmar/read/kwreader.h"

#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadLineStyle(const TKwReader& R, int8_t& Stijl, bool& Bad) {
  if (R.AtLeast(98))
    Stijl = TextToLineStyle(DictionaryUtils::ReturnString(R.Fields, "Style"));
  else
    DictionaryUtils::TryGetShortInt(R.Fields, "Style", Stijl, Bad);
}

void ReadDifferentiaalType(const TFieldDict& Fields, RDifferentiaalType& Type, std::string_view NameKey, bool& Bad) {
  namespace DU = DictionaryUtils;
  DU::TryGetString(Fields, NameKey, Type.Naam);
  DU::TryGetDouble(Fields, "Tinput", Type.Tinput, Bad);
  DU::TryGetDouble(Fields, "Toutput", Type.Toutput, Bad);
  DU::TryGetShortInt(Fields, "SettingSort", Type.InstellingSoort, Bad);
  DU::TryGetDouble(Fields, "dI>", Type.dIgroot, Bad);
  DU::TryGetDouble(Fields, "T>", Type.Tgroot, Bad);
  DU::TryGetDouble(Fields, "dI>>", Type.dIgroter, Bad);
  DU::TryGetDouble(Fields, "T>>", Type.Tgroter, Bad);
  DU::TryGetDouble(Fields, "m", Type.m, Bad);
  DU::TryGetDouble(Fields, "dId", Type.dId, Bad);
}

void ReadTrafotype(const TFieldDict& Fields, TTrafotype& Type, bool Full, bool& Bad, bool UkPkRange) {
  namespace DU = DictionaryUtils;
  const TFieldDict& f = Fields;
  TTrafotype& t = Type;
  DU::TryGetString(f, "ShortName", t.ShortNaam);
  DU::TryGetDouble(f, "Snom", t.Snom, Bad);
  DU::TryGetDouble(f, "Unom1", t.Unom1, Bad);
  DU::TryGetDouble(f, "Unom2", t.Unom2, Bad);
  const bool range = Full && UkPkRange;
  if (range) DU::TryGetDouble(f, "Ukmin", t.Ukmin, Bad);
  DU::TryGetDouble(f, "Uk", t.Uk, Bad);
  if (range) {
    DU::TryGetDouble(f, "Ukmax", t.Ukmax, Bad);
    DU::TryGetDouble(f, "Pkmin", t.Pkmin, Bad);
  }
  DU::TryGetDouble(f, "Pk", t.Pk, Bad);
  if (range) DU::TryGetDouble(f, "Pkmax", t.Pkmax, Bad);
  DU::TryGetDouble(f, "Po", t.Pnul, Bad);
  if (Full) {
    DU::TryGetDouble(f, "Io", t.Inul, Bad);
    DU::TryGetDouble(f, "R0", t.R0, Bad);
    DU::TryGetDouble(f, "Z0", t.Z0, Bad);
    DU::TryGetShortInt(f, "Side_Z0", t.Zijde_Z0, Bad);
    DU::TryGetDouble(f, "Ik2s", t.Ik2s, Bad);
    DU::TryGetDouble(f, "C1", t.C1, Bad);
    DU::TryGetDouble(f, "C2", t.C2, Bad);
    DU::TryGetDouble(f, "C12", t.C12, Bad);
  }
  DU::TryGetSchakeling(f, "WindingConnection1", t.Schak1);
  DU::TryGetSchakeling(f, "WindingConnection2", t.Schak2);
  DU::TryGetShortInt(f, "ClockNumber", t.Klok, Bad);
  DU::TryGetShortInt(f, "TapSide", t.Tapzijde, Bad);
  DU::TryGetDouble(f, "TapSize", t.Tapgrootte, Bad);
  DU::TryGetSmallInt(f, "TapMin", t.Tapmin, Bad);
  DU::TryGetSmallInt(f, "TapNom", t.Tapnom, Bad);
  DU::TryGetSmallInt(f, "TapMax", t.Tapmax, Bad);
  if (Full) {
    DU::TryGetDouble(f, "Ki", t.Ki, Bad);
    DU::TryGetDouble(f, "Tau", t.Tau, Bad);
  }
}

void ReadPresentationLook(const TKwReader& R, TKetmarObjectPresentatie& P, std::string_view TextStyleKey, bool& Bad) {
  namespace DU = DictionaryUtils;
  const TFieldDict& Fields = R.Fields;
  DU::TryGetColor(Fields, "Color", P.Kleur);
  DU::TryGetSmallInt(Fields, "Size", P.Grootte, Bad);
  DU::TryGetShortInt(Fields, "Width", P.Dikte, Bad);
  ReadLineStyle(R, P.Stijl, Bad);
  DU::TryGetColor(Fields, "TextColor", P.TekstKleur);
  DU::TryGetSmallInt(Fields, "TextSize", P.TekstGrootte, Bad);
  DU::TryGetString(Fields, "Font", P.Lettertype);
  // 9.6 draws an empty font name in the standard font.
  if (!R.AtLeast(97) && P.Lettertype.empty()) P.Lettertype = "Arial";
  DU::TryGetShortInt(Fields, TextStyleKey, P.TekstStijl, Bad);
  DU::TryGetBool(Fields, "NoText", P.GeenTekst, Bad);
  DU::TryGetBool(Fields, "UpsideDownText", P.TekstOpDeKop, Bad);
}

TDwTrafo* AppendDwTrafo(TNetwerk& Netwerk, TOwned<TDwTrafo> Obj) {
  TDwTrafo* d = Obj.get();
  Netwerk.DwTrafoLijst.push_back(std::move(Obj));
  if (d->FirstKnoop) d->FirstKnoop->FirstDwTrafos.push_back(d);
  if (d->SecKnoop) d->SecKnoop->SecDwTrafos.push_back(d);
  if (d->ThirdKnoop) d->ThirdKnoop->ThirdDwTrafos.push_back(d);
  return d;
}

void PlaceDwTrafoPresentation(TDwTrafoPresentatie& P, const TDwTrafo& D) {
  P.FirstKnooppuntPresentatie = NodePresentationOn(D.FirstKnoop, P.Sheet);
  P.SecKnooppuntPresentatie = NodePresentationOn(D.SecKnoop, P.Sheet);
  P.ThirdKnooppuntPresentatie = NodePresentationOn(D.ThirdKnoop, P.Sheet);
  const bool placed = P.Sheet != nullptr && EndPlaced(P.FirstKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.SecKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.ThirdKnooppuntPresentatie, P.Sheet) && !P.FirstHoeken.empty() &&
                      !P.SecHoeken.empty() && !P.ThirdHoeken.empty();
  if (!placed) MarkUnplaced(P);
}

}  // namespace norvath::inline NORVATH_PRODUCT
