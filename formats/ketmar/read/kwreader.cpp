// The Ketmar side of the keyword-reader core: the record helpers whose keys or
// version guards are Ketmar's.
#include "formats/ketmar/read/kwreader.h"

#include "formats/common/kwbranch.h"

#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

// Turns keyword record fields into model values and ties three-winding transformers into the
// network. The field readers fill an object the caller owns and share the caller's Bad flag, so
// one flag gathers the outcome of a whole record. ReadPresentationLook builds on ReadLineStyle.
// AppendDwTrafo links the nodes to the transformer, while PlaceDwTrafoPresentation links its
// drawing to theirs. Outside a read by number Nr keeps the caller's value.
void ReadKetmarObjectHead(TKwReader& R, TKetmarObject& Obj, int32_t& Nr, bool& Bad) {
  if (R.Indexen) DictionaryUtils::TryGetInt(R.Fields, "Number", Nr, Bad);
  ReadObjectHeader(R.Fields, Obj, Bad);
}

void ReadLineStyle(const TKwReader& R, int8_t& Stijl, bool& Bad) {
  // The word branch does not touch Bad, so from 9.8 on an unknown style word goes unreported; 9.7
  // still parses a number and can set it.
  if (R.AtLeast(K98))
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

void ReadPresentationLook(TKwReader& R, TKetmarObjectPresentatie& P, std::string_view TextStyleKey, bool& Bad) {
  TRec r{R, Bad};
  ReadPresentationLookKeys(r, P, TextStyleKey);
  // Read apart from the shared look keys because its form depends on the version.
  ReadLineStyle(R, P.Stijl, Bad);
  // 9.6 draws an empty font name in the standard font.
  if (R.Before(K97) && P.Lettertype.empty()) P.Lettertype = "Arial";
}

TDwTrafo* AppendDwTrafo(TNetwerk& Netwerk, TOwned<TDwTrafo> Obj) {
  // Taken before the move, because Obj gives up the object to DwTrafoLijst; the node lists then
  // hold plain pointers that do not own it.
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
  // The sheet test comes first so that EndPlaced is not called with a null sheet. P needs its
  // sheet and corners filled in before this call: two arms with corners and one without still
  // count as unplaced.
  const bool placed = P.Sheet != nullptr && EndPlaced(P.FirstKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.SecKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.ThirdKnooppuntPresentatie, P.Sheet) && !P.FirstHoeken.empty() &&
                      !P.SecHoeken.empty() && !P.ThirdHoeken.empty();
  if (!placed) MarkUnplaced(P);
}

}  // namespace norvath::inline NORVATH_PRODUCT
