// The branch pieces both products' keyword readers share (kwbranch.h).
#include "formats/common/kwbranch.h"

#include "model/netutils.h"
#include "model/nieuw.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace DU = DictionaryUtils;

void ReadBranchNumberAndNodes(TKwReader& R, TTak& Tak, bool& Bad) {
  const TFieldDict& f = R.Fields;
  if (R.Indexen) {
    DU::TryGetInt(f, "Number", Tak.Nr, Bad);
    Tak.FirstKnoop = NumberRef<TKnooppunt>(*R.Indexen, f, "NodeNumber1");
    Tak.SecKnoop = NumberRef<TKnooppunt>(*R.Indexen, f, "NodeNumber2");
  } else {
    // Both GUIDs first and both table slots asked for before either is looked
    // at: in a large table each slot is a cache miss, and so they overlap.
    TGUID first = EmptyGUID;
    TGUID second = EmptyGUID;
    DU::TryGetGUID(f, "Node1", first);
    DU::TryGetGUID(f, "Node2", second);
    R.Guids.Prefetch(first);
    R.Guids.Prefetch(second);
    if (TKnooppunt* found = FindGuidObject<TKnooppunt>(R.Guids, first)) Tak.FirstKnoop = found;
    if (TKnooppunt* found = FindGuidObject<TKnooppunt>(R.Guids, second)) Tak.SecKnoop = found;
  }
}

void ReadPresentationLookKeys(const TFieldDict& Fields, TKetmarObjectPresentatie& P, std::string_view TextStyleKey,
                              bool& Bad) {
  DU::TryGetColor(Fields, "Color", P.Kleur);
  DU::TryGetSmallInt(Fields, "Size", P.Grootte, Bad);
  DU::TryGetShortInt(Fields, "Width", P.Dikte, Bad);
  DU::TryGetColor(Fields, "TextColor", P.TekstKleur);
  DU::TryGetSmallInt(Fields, "TextSize", P.TekstGrootte, Bad);
  DU::TryGetString(Fields, "Font", P.Lettertype);
  DU::TryGetShortInt(Fields, TextStyleKey, P.TekstStijl, Bad);
  DU::TryGetBool(Fields, "NoText", P.GeenTekst, Bad);
  DU::TryGetBool(Fields, "UpsideDownText", P.TekstOpDeKop, Bad);
}

void ReadBranchPresentation(TKwReader& R, TTak& Tak, bool& Bad, TPresentationLook Look) {
  TTakPresentatie* p = AddTakPresentatie(&Tak, nullptr);
  const TFieldDict& f = R.Fields;
  TRec r{R, Bad};
  p->Sheet = r.Sheet();
  Look(R, *p, Bad);
  DU::TryGetInt(f, "Strings1X", p->FirstStringsX, Bad);
  DU::TryGetInt(f, "Strings1Y", p->FirstStringsY, Bad);
  DU::TryGetInt(f, "Strings2X", p->SecStringsX, Bad);
  DU::TryGetInt(f, "Strings2Y", p->SecStringsY, Bad);
  DU::TryGetInt(f, "MidStringsX", p->MidStringsX, Bad);
  DU::TryGetInt(f, "MidStringsY", p->MidStringsY, Bad);
  DU::TryGetInt(f, "FaultStringsX", p->StoringStringsX, Bad);
  DU::TryGetInt(f, "FaultStringsY", p->StoringStringsY, Bad);
  DU::TryGetInt(f, "NoteX", p->NotitieX, Bad);
  DU::TryGetInt(f, "NoteY", p->NotitieY, Bad);
  DU::TryGetBool(f, "FlagFlipped1", p->FirstVlagOmgekeerd, Bad);
  DU::TryGetBool(f, "FlagFlipped2", p->SecVlagOmgekeerd, Bad);
  const bool untilEmpty = R.Version.PointsUntilEmpty;
  ReadCorners(f, "FirstCorners", p->FirstHoeken, Bad, untilEmpty);
  ReadCorners(f, "SecondCorners", p->SecHoeken, Bad, untilEmpty);
  PlaceBranchPresentation(*p, Tak);
}

bool ReadCommonBranchRecord(TKwReader& R, std::string_view Tag, TTak& Tak, bool& Bad, TPresentationLook Look) {
  return ReadExtraNotePresentation(R, Tag, Tak, [&] { ReadBranchPresentation(R, Tak, Bad, Look); });
}

void ReadTrafotype(const TFieldDict& f, TTrafotype& t, const TTrafotypeKeys& Keys, bool& Bad) {
  DU::TryGetString(f, "ShortName", t.ShortNaam);
  DU::TryGetDouble(f, "Snom", t.Snom, Bad);
  DU::TryGetDouble(f, "Unom1", t.Unom1, Bad);
  DU::TryGetDouble(f, "Unom2", t.Unom2, Bad);
  if (Keys.UkPkRange) DU::TryGetDouble(f, "Ukmin", t.Ukmin, Bad);
  DU::TryGetDouble(f, "Uk", t.Uk, Bad);
  if (Keys.UkPkRange) {
    DU::TryGetDouble(f, "Ukmax", t.Ukmax, Bad);
    DU::TryGetDouble(f, "Pkmin", t.Pkmin, Bad);
  }
  DU::TryGetDouble(f, "Pk", t.Pk, Bad);
  if (Keys.UkPkRange) DU::TryGetDouble(f, "Pkmax", t.Pkmax, Bad);
  DU::TryGetDouble(f, "Po", t.Pnul, Bad);
  if (Keys.Full) {
    DU::TryGetDouble(f, "Io", t.Inul, Bad);
    DU::TryGetDouble(f, "R0", t.R0, Bad);
    DU::TryGetDouble(f, "Z0", t.Z0, Bad);
    if (Keys.ZeroSequence) DU::TryGetShortInt(f, "Side_Z0", t.Zijde_Z0, Bad);
    DU::TryGetDouble(f, "Ik2s", t.Ik2s, Bad);
    if (Keys.ZeroSequence) {
      DU::TryGetDouble(f, "C1", t.C1, Bad);
      DU::TryGetDouble(f, "C2", t.C2, Bad);
      DU::TryGetDouble(f, "C12", t.C12, Bad);
    }
  }
  // A winding word outside the table gives no connection, without a message.
  DU::TryGetSchakeling(f, "WindingConnection1", t.Schak1);
  DU::TryGetSchakeling(f, "WindingConnection2", t.Schak2);
  DU::TryGetShortInt(f, "ClockNumber", t.Klok, Bad);
  DU::TryGetShortInt(f, "TapSide", t.Tapzijde, Bad);
  DU::TryGetDouble(f, "TapSize", t.Tapgrootte, Bad);
  DU::TryGetSmallInt(f, "TapMin", t.Tapmin, Bad);
  DU::TryGetSmallInt(f, "TapNom", t.Tapnom, Bad);
  DU::TryGetSmallInt(f, "TapMax", t.Tapmax, Bad);
  if (Keys.Full) {
    DU::TryGetDouble(f, "Ki", t.Ki, Bad);
    DU::TryGetDouble(f, "Tau", t.Tau, Bad);
  }
  if (Keys.Controllable) DU::TryGetBool(f, "Controllable", t.Regelbaar, Bad);
}

void ReadSmoorSpoelType(const TFieldDict& f, TSmoorSpoelType& t, bool& Bad) {
  DU::TryGetString(f, "ShortName", t.ShortNaam);
  DU::TryGetDouble(f, "Unom", t.Unom, Bad);
  DU::TryGetDouble(f, "Inom", t.Inom, Bad);
  DU::TryGetDouble(f, "R", t.R, Bad);
  DU::TryGetDouble(f, "X", t.X, Bad);
  DU::TryGetDouble(f, "R0", t.R0, Bad);
  DU::TryGetDouble(f, "X0", t.X0, Bad);
  DU::TryGetDouble(f, "R2", t.R2, Bad);
  DU::TryGetDouble(f, "X2", t.X2, Bad);
  DU::TryGetDouble(f, "Ik2s", t.Ik2s, Bad);
}

void OfferTrafoType(TTrafo& Tr) {
  TTrafotype& type = *Tr.TrafoType;
  if (!IsLibraryTypeName(type.Naam) || !Tr.FirstKnoop || !Tr.SecKnoop) return;
  if (const TTrafotype* t = FindTrafotypeForUnoms(type.Naam, Tr.FirstKnoop->Unom, Tr.SecKnoop->Unom, false))
    CopyTrafotype(*t, type);
}

void OfferSpecialTrafoType(TSpecialTrafo& St) {
  TSpecialTrafotype& type = *St.SpecialTrafoType;
  if (!IsLibraryTypeName(type.Naam) || !St.FirstKnoop || !St.SecKnoop) return;
  if (const TSpecialTrafotype* t = FindSpecialTrafotypeForUnoms(type.Naam, St.FirstKnoop->Unom, St.SecKnoop->Unom))
    CopySpecialTrafotype(*t, type);
}

void OfferSmoorSpoelType(TSmoorSpoel& S) {
  OfferLibraryTypeAt(
      *S.SmoorSpoelType, S.FirstKnoop,
      [](std::string_view Naam, double Unom) { return FindSmoorSpoelTypeForUnom(Naam, Unom, false); },
      CopySmoorSpoelType);
}

void OfferKabeldeelType(TKabeldeel& Deel, const TKabel& Kabel) {
  OfferLibraryTypeAt(
      *Deel.Kabeltype, Kabel.FirstKnoop,
      [](std::string_view Naam, double Unom) { return FindKabeltypeForUnom(Naam, Unom, false); }, CopyKabeltype);
}

void BeforeCheckTrafo(TKwReader&, TTrafo& Tr) {
  ApplyTrafoTypeAlias(Tr);
  CompleteTrafoType(Tr);
}

void BeforeCheckSmoorSpoel(TKwReader&, TSmoorSpoel& S) {
  ApplySmoorSpoelTypeAlias(S);
  CompleteSmoorSpoelType(S);
}

}  // namespace norvath::inline NORVATH_PRODUCT
