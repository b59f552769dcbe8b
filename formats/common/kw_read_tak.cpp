// The branch pieces both products' keyword readers share (kwbranch.h).
#include "formats/common/kwbranch.h"

#include "model/netutils.h"
#include "model/nieuw.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace DU = DictionaryUtils;

// Attaches the branch to its two end nodes, by number or by GUID. The nodes must already have been
// read, since both ways look them up among known objects.
void ReadBranchNumberAndNodes(TKwReader& R, TTak& Tak, bool& Bad) {
  TRec r{R, Bad};
  if (R.Indexen) {
    r.Int("Number", Tak.Nr);
    Tak.FirstKnoop = r.Ref<TKnooppunt>("NodeNumber1");
    Tak.SecKnoop = r.Ref<TKnooppunt>("NodeNumber2");
  } else {
    // Both GUIDs first and both table slots asked for before either is looked
    // at: in a large table each slot is a cache miss, and so they overlap.
    TGUID first = EmptyGUID;
    // Both start as the empty GUID, so the prefetch and lookup below have a defined value even if
    // a key gives none.
    TGUID second = EmptyGUID;
    DU::TryGetGUID(r.F(), "Node1", first);
    DU::TryGetGUID(r.F(), "Node2", second);
    R.Guids.Prefetch(first);
    R.Guids.Prefetch(second);
    // The end is assigned only when the lookup succeeds; an unknown GUID leaves the pointer as it
    // was and does not set Bad here.
    if (TKnooppunt* found = FindGuidObject<TKnooppunt>(R.Guids, first)) Tak.FirstKnoop = found;
    if (TKnooppunt* found = FindGuidObject<TKnooppunt>(R.Guids, second)) Tak.SecKnoop = found;
  }
}

// Reads the look keys under fixed names, except for the text style, whose key the caller supplies.
void ReadPresentationLookKeys(TRec& r, TKetmarObjectPresentatie& P, std::string_view TextStyleKey) {
  r.Color("Color", P.Kleur);
  r.Small("Size", P.Grootte);
  r.Short("Width", P.Dikte);
  r.Color("TextColor", P.TekstKleur);
  r.Small("TextSize", P.TekstGrootte);
  r.Text("Font", P.Lettertype);
  r.Short(TextStyleKey, P.TekstStijl);
  r.Bool("NoText", P.GeenTekst);
  r.Bool("UpsideDownText", P.TekstOpDeKop);
}

// The presentation is added to the branch first and then filled in place, so a record with bad
// values still leaves a presentation behind. Look reads the caller's choice of look keys once the
// sheet is set.
void ReadBranchPresentation(TKwReader& R, TTak& Tak, bool& Bad, TPresentationLook Look) {
  TTakPresentatie* p = AddTakPresentatie(&Tak, nullptr);
  TRec r{R, Bad};
  p->Sheet = r.Sheet();
  Look(R, *p, Bad);
  r.Int("Strings1X", p->FirstStringsX);
  r.Int("Strings1Y", p->FirstStringsY);
  r.Int("Strings2X", p->SecStringsX);
  r.Int("Strings2Y", p->SecStringsY);
  r.Int("MidStringsX", p->MidStringsX);
  r.Int("MidStringsY", p->MidStringsY);
  r.Int("FaultStringsX", p->StoringStringsX);
  r.Int("FaultStringsY", p->StoringStringsY);
  r.Int("NoteX", p->NotitieX);
  r.Int("NoteY", p->NotitieY);
  r.Bool("FlagFlipped1", p->FirstVlagOmgekeerd);
  r.Bool("FlagFlipped2", p->SecVlagOmgekeerd);
  // The version decides how both corner lists end, so the same flag goes to the first and the
  // second side.
  const bool untilEmpty = R.Version.PointsUntilEmpty;
  ReadCorners(r.F(), "FirstCorners", p->FirstHoeken, Bad, untilEmpty);
  ReadCorners(r.F(), "SecondCorners", p->SecHoeken, Bad, untilEmpty);
  // Comes last because it works on the filled presentation, with its sheet and both corner lists
  // read.
  PlaceBranchPresentation(*p, Tak);
}

// Hands the tag to the shared extra, note and presentation reader and supplies only the branch's
// own way of reading a presentation. The result is that reader's answer.
bool ReadCommonBranchRecord(TKwReader& R, std::string_view Tag, TTak& Tak, bool& Bad, TPresentationLook Look) {
  return ReadExtraNotePresentation(R, Tag, Tak, [&] { ReadBranchPresentation(R, Tak, Bad, Look); });
}

// Keys tells which fields the caller's format has; a field switched off is not looked up and keeps
// its value. With UkPkRange and Full both off, "Uk", "Pk" and "Po" are still read, but not
// "Ukmin", "Pkmax" or "Io".
void ReadTrafotype(TRec& r, TTrafotype& t, const TTrafotypeKeys& Keys) {
  r.Text("ShortName", t.ShortNaam);
  r.Dbl("Snom", t.Snom);
  r.Dbl("Unom1", t.Unom1);
  r.Dbl("Unom2", t.Unom2);
  if (Keys.UkPkRange) r.Dbl("Ukmin", t.Ukmin);
  r.Dbl("Uk", t.Uk);
  if (Keys.UkPkRange) {
    r.Dbl("Ukmax", t.Ukmax);
    r.Dbl("Pkmin", t.Pkmin);
  }
  r.Dbl("Pk", t.Pk);
  if (Keys.UkPkRange) r.Dbl("Pkmax", t.Pkmax);
  r.Dbl("Po", t.Pnul);
  if (Keys.Full) {
    r.Dbl("Io", t.Inul);
    r.Dbl("R0", t.R0);
    r.Dbl("Z0", t.Z0);
    // ZeroSequence counts only inside Full: with Full off, neither this side nor C1, C2 and C12 is
    // read, whatever ZeroSequence says.
    if (Keys.ZeroSequence) r.Short("Side_Z0", t.Zijde_Z0);
    r.Dbl("Ik2s", t.Ik2s);
    if (Keys.ZeroSequence) {
      r.Dbl("C1", t.C1);
      r.Dbl("C2", t.C2);
      r.Dbl("C12", t.C12);
    }
  }
  // A winding word outside the table gives no connection, without a message.
  DU::TryGetSchakeling(r.F(), "WindingConnection1", t.Schak1);
  DU::TryGetSchakeling(r.F(), "WindingConnection2", t.Schak2);
  r.Short("ClockNumber", t.Klok);
  r.Short("TapSide", t.Tapzijde);
  r.Dbl("TapSize", t.Tapgrootte);
  r.Small("TapMin", t.Tapmin);
  r.Small("TapNom", t.Tapnom);
  r.Small("TapMax", t.Tapmax);
  if (Keys.Full) {
    r.Dbl("Ki", t.Ki);
    r.Dbl("Tau", t.Tau);
  }
  if (Keys.Controllable) r.Bool("Controllable", t.Regelbaar);
}

void ReadSmoorSpoelType(TRec& r, TSmoorSpoelType& t) {
  r.Text("ShortName", t.ShortNaam);
  r.Dbl("Unom", t.Unom);
  r.Dbl("Inom", t.Inom);
  r.Dbl("R", t.R);
  r.Dbl("X", t.X);
  r.Dbl("R0", t.R0);
  r.Dbl("X0", t.X0);
  r.Dbl("R2", t.R2);
  r.Dbl("X2", t.X2);
  r.Dbl("Ik2s", t.Ik2s);
}

// Unlike the ordinary transformer type, the minimum and maximum of Uk and Pk are read
// unconditionally. Only the zero-sequence keys and the Ki and Tau pair depend on Keys.
void ReadSpecialTrafotype(TRec& r, TSpecialTrafotype& t, const TSpecialTrafotypeKeys& Keys) {
  // "Sort" is the file code of the kind; a code outside the table is no kind.
  DU::TryGetSpecialTrafoSoort(r.F(), "Sort", t.Soort, r.Bad);
  r.Text("ShortName", t.ShortNaam);
  r.Dbl("Snom", t.Snom);
  r.Dbl("Unom1", t.Unom1);
  r.Dbl("Unom2", t.Unom2);
  r.Dbl("Ukmin", t.Ukmin);
  r.Dbl("Uknom", t.Uknom);
  r.Dbl("Ukmax", t.Ukmax);
  r.Dbl("Pkmin", t.Pkmin);
  r.Dbl("Pknom", t.Pknom);
  r.Dbl("Pkmax", t.Pkmax);
  r.Dbl("Po", t.Pnul);
  r.Dbl("Io", t.Inul);
  r.Dbl("R0", t.R0);
  r.Dbl("Z0", t.Z0);
  // The zero-sequence fields come from a key list passed in by the caller, so a difference there
  // needs another list and no new branch here.
  ReadNumberKeys(r, Keys.ZeroSequence, t);
  r.Dbl("Ik2s", t.Ik2s);
  r.Short("TapSide", t.Tapzijde);
  r.Dbl("TapSize", t.Tapgrootte);
  r.Small("TapMin", t.Tapmin);
  r.Small("TapNom", t.Tapnom);
  r.Small("TapMax", t.Tapmax);
  if (Keys.KiTau) {
    r.Dbl("Ki", t.Ki);
    r.Dbl("Tau", t.Tau);
  }
}

// Replaces the type read from the file by the library's type of that name for the voltages at both
// ends. Call it after the nodes are attached: without both of them, or without a match, the values
// read stay.
void OfferTrafoType(TTrafo& Tr) {
  TTrafotype& type = *Tr.TrafoType;
  if (!IsLibraryTypeName(type.Naam) || !Tr.FirstKnoop || !Tr.SecKnoop) return;
  if (const TTrafotype* t = FindTrafotypeForUnoms(type.Naam, Tr.FirstKnoop->Unom, Tr.SecKnoop->Unom, false))
    CopyTrafotype(*t, type);
}

// Same conditions as for the ordinary transformer: a library name, both end nodes and a match on
// both node voltages, or the type is left alone.
void OfferSpecialTrafoType(TSpecialTrafo& St) {
  TSpecialTrafotype& type = *St.SpecialTrafoType;
  if (!IsLibraryTypeName(type.Naam) || !St.FirstKnoop || !St.SecKnoop) return;
  if (const TSpecialTrafotype* t = FindSpecialTrafotypeForUnoms(type.Naam, St.FirstKnoop->Unom, St.SecKnoop->Unom))
    CopySpecialTrafotype(*t, type);
}

// A coil has one nominal voltage to match, so the first node alone decides which library type is
// offered.
void OfferSmoorSpoelType(TSmoorSpoel& S) {
  OfferLibraryTypeAt(
      *S.SmoorSpoelType, S.FirstKnoop,
      [](std::string_view Naam, double Unom) { return FindSmoorSpoelTypeForUnom(Naam, Unom, false); },
      CopySmoorSpoelType);
}

// The voltage for the lookup is taken from the first node of the whole cable, which is why the
// cable is passed along with the part.
void OfferKabeldeelType(TKabeldeel& Deel, const TKabel& Kabel) {
  OfferLibraryTypeAt(
      *Deel.Kabeltype, Kabel.FirstKnoop,
      [](std::string_view Naam, double Unom) { return FindKabeltypeForUnom(Naam, Unom, false); }, CopyKabeltype);
}

// The alias goes first, so that completion works on the type as the alias leaves it.
void BeforeCheckTrafo(TKwReader&, TTrafo& Tr) {
  ApplyTrafoTypeAlias(Tr);
  CompleteTrafoType(Tr);
}

// Keeps the same order as for the transformer, alias before completion.
void BeforeCheckSmoorSpoel(TKwReader&, TSmoorSpoel& S) {
  ApplySmoorSpoelTypeAlias(S);
  CompleteSmoorSpoelType(S);
}

}  // namespace norvath::inline NORVATH_PRODUCT
