// What the keyword section writers of both products share: the head of every
// "#General " record, the look of a presentation, the records of remarks and
// notes, the walk over an object list that frames a section, and small key
// helpers. Header-only: every section writer file includes it.
#pragma once

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/common/kwwritesections.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/kernel.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/errors.h"
#include "platform/madeonce.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Small helpers ----

// The blank type record of each kind, made when the library is loaded.
template <class T>
inline const TNeverDestroyed<T> kBlankTypeRecord;

// A type record an object does not own is written as a blank one.
template <class T>
const T& KwTypeOrBlank(const TOwned<T>& Owned) {
  return Owned ? *Owned : *kBlankTypeRecord<T>;
}

// Numbered keys: KwKey("Input", 1) is "Input1", KwKey("Panel", 1, "Pnom") "Panel1Pnom".
inline std::string KwKey(std::string_view Word, int32_t Number) {
  std::string Key(Word);
  Key += std::to_string(Number);
  return Key;
}

inline std::string KwKey(std::string_view Word, int32_t Number, std::string_view Tail) {
  std::string Key = KwKey(Word, Number);
  Key += Tail;
  return Key;
}

// A referenced node or secondary object is named when it is not deleted,
// under the variant flag when it is active. A missing one has nothing to name.
inline bool KwNamed(const TKwWriter& W, const TKnooppunt* K) {
  if (K == nullptr) return false;
  return W.VariantFlag ? IsKnooppuntActive(K) : !IsKnooppuntDeleted(K);
}

inline bool KwNamed(const TKwWriter& W, const TSecundair* S) {
  if (S == nullptr) return false;
  return W.VariantFlag ? IsSecundairActive(S) : !IsSecundairDeleted(S);
}

// A tap position as a 32-bit integer: rounded to the nearest one with halves
// to the even one (2.5 gives 2, 3.5 gives 4), through floor and exact
// differences only, so no rounding mode changes it. A rounded value outside
// the 32-bit range (or no number at all) is a range error, tested before the
// conversion.
inline int32_t KwTapPositionAsInt(double Value) {
  double Rounded = std::floor(Value);
  const double Fraction = Value - Rounded;  // exact
  if (Fraction > 0.5 || (Fraction == 0.5 && std::fmod(Rounded, 2.0) != 0)) Rounded += 1;
  if (!(Rounded >= -2147483648.0 && Rounded <= 2147483647.0)) throw ERangeError();
  return static_cast<int32_t>(Rounded);
}

// ---- Record helpers ----

// A reference that is written always: a missing object is named by the empty
// GUID, which no reader finds.
template <class T>
void WriteKwGuidOrEmpty(TKwWriter& W, std::string_view Key, const T* Obj) {
  W.WriteGuidField(Key, Obj != nullptr ? Obj->GUID : EmptyGUID);
}

// A record that is its tag (or prefix) followed directly by a line of text.
// A CR or LF in the text becomes a blank, so the text can never break the line.
inline void WriteKwTaggedLine(TKwWriter& W, std::string_view RecordTag, std::string_view Text) {
  std::string Line(RecordTag);
  for (char C : Text) Line += (C == '\r' || C == '\n') ? ' ' : C;
  W.WriteLine(Line);
}

// One record per line, each with the line as one raw-text field.
inline void WriteKwRawRecords(TKwWriter& W, const TStringList& Lines, std::string_view RecordTag,
                              std::string_view Key = "Text") {
  for (const std::string& Line : Lines) {
    W.Tag(RecordTag);
    W.WriteRawField(Key, Line);
    W.EndRecord();
  }
}

// The "#Extra " record of every remark line, then the "#Note " record when
// there is a note.
inline void WriteKwExtraAndNote(TKwWriter& W, const TStringList& Bijzonderheden, const std::string& Notitie) {
  WriteKwRawRecords(W, Bijzonderheden, "#Extra ");
  if (!Notitie.empty()) {
    W.Tag("#Note ");
    W.WriteNoteField("Text", Notitie);
    W.EndRecord();
  }
}

// One "#Geo " record per series of a route or outline.
inline void WriteKwGeoSeries(TKwWriter& W, const std::vector<TGeoSerie>& Series) {
  for (const TGeoSerie& Serie : Series) {
    W.Tag("#Geo ");
    W.WriteCoordinates(Serie);
    W.EndRecord();
  }
}

// ---- "#General " heads ----

// The "#General " head of a behaviour, growth, profile or sheet: GUID and name.
template <class T>
void WriteKwGuidAndName(TKwWriter& W, const T& O) {
  W.Tag("#General ");
  W.WriteGuidField("GUID", O.GUID);
  W.WriteStringFieldIfChanged("Name", O.Naam, "");
}

// "GUID" to "Variant", the head of the "#General " record of every drawn
// network object. A mutation or revision date on the day of creation is
// written too: the readers give 0 for a missing key, which would lose the date.
inline void WriteKwObjectHead(TKwWriter& W, const TKetmarObject& O) {
  W.WriteGuidField("GUID", O.GUID);
  W.WriteDateTimeField("CreationTime", O.Creatietijd);
  W.WriteIntFieldIfChanged("MutationDate", O.Mutatiedatum, 0);
  W.WriteIntFieldIfChanged("RevisionDate", O.Revisiedatum, 0);
  if (W.Target.VariantKey) W.WriteBoolFieldIfChanged("Variant", W.VariantFlag ? false : O.Variant, false);
}

// The start of a node's "#General " record: the tag, the object head and
// "Name" to "Unom".
inline void WriteKwNodeGeneralHead(TKwWriter& W, const TKnooppunt& K) {
  W.Tag("#General ");
  WriteKwObjectHead(W, K);
  W.WriteStringFieldIfChanged("Name", K.Naam, "");
  W.WriteStringFieldIfChanged("ShortName", K.ShortNaam, "");
  W.WriteStringFieldIfChanged("ID", K.ID, "");
  W.WriteFloatFieldIfChanged("Unom", K.Unom, 0);
}

// The reliability keys of a node, branch, three-winding transformer or element.
template <class T>
void WriteKwReliability(TKwWriter& W, const T& O) {
  W.WriteFloatFieldIfChanged("FailureFrequency", O.Faalfrequentie, 0);
  W.WriteFloatFieldIfChanged("RepairDuration", O.Reparatieduur, 0);
  W.WriteFloatFieldIfChanged("MaintenanceFrequency", O.Onderhoudsfrequentie, 0);
  W.WriteFloatFieldIfChanged("MaintenanceDuration", O.Onderhoudsduur, 0);
  W.WriteFloatFieldIfChanged("MaintenanceCancelDuration", O.Onderhoudsafbreekduur, 0);
}

// ---- Presentations ----

// The presentation's sheet; a presentation without one is named by the empty
// GUID, which the readers turn into their shared sheet of that GUID.
inline const TGUID& KwSheetGuid(const TKetmarObjectPresentatie& P) {
  return P.Sheet != nullptr ? P.Sheet->GUID : EmptyGUID;
}

// Which groups of the common look a presentation carries: the line keys
// ("Color", "Size", "Width", "Style"; texts have none, frames and legends no
// "Size") and "NoText" (texts have none). "Style" is written where the
// target's presentations carry it, and by frames and legends in every target.
struct TKwLook {
  bool Line = true;
  bool Size = true;
  bool NoText = true;
  bool StyleAlways = false;
};

// The look of a presentation, "Color" to "UpsideDownText", in that order.
inline void WriteKwPresentationLook(TKwWriter& W, const TKetmarObjectPresentatie& P, TKwLook Look = {}) {
  if (Look.Line) {
    W.WriteColorFieldIfChanged("Color", P.Kleur, 0);
    if (Look.Size) W.WriteIntFieldIfChanged("Size", P.Grootte, 1);
    W.WriteIntFieldIfChanged("Width", P.Dikte, 1);
    if (W.Target.StyleKey || Look.StyleAlways) {
      if (W.Target.EnumsAsNumbers)
        W.WriteIntFieldIfChanged("Style", P.Stijl, 0);
      else
        W.WriteStringFieldIfChanged("Style", LineStyleToText(P.Stijl), "Solid");
    }
  }
  W.WriteColorFieldIfChanged("TextColor", P.TekstKleur, 0);
  W.WriteIntFieldIfChanged("TextSize", P.TekstGrootte, 10);
  // The readers give a presentation without this key the font "Arial", so
  // the empty font is written too.
  W.WriteStringField("Font", P.Lettertype);
  W.WriteIntFieldIfChanged("TextStyle", P.TekstStijl, 0);
  if (Look.NoText) W.WriteBoolFieldIfChanged("NoText", P.GeenTekst, false);
  W.WriteBoolFieldIfChanged("UpsideDownText", P.TekstOpDeKop, false);
}

// The keys of a node presentation both products write, "X" to "NoteY".
inline void WriteKwNodePresentation(TKwWriter& W, const TKnooppuntPresentatie& P) {
  W.WriteIntFieldIfChanged("X", P.X, 0);
  W.WriteIntFieldIfChanged("Y", P.Y, 0);
  W.WriteIntField("Symbol", KnooppuntSymboolToFileCode(P.Symbool));
  WriteKwPresentationLook(W, P);
  W.WriteIntFieldIfChanged("TextRotation", P.SchuineTekst, 0);
  W.WriteIntFieldIfChanged("UpstringsX", P.UpStringsX, 0);
  W.WriteIntFieldIfChanged("UpstringsY", P.UpStringsY, 0);
  W.WriteIntFieldIfChanged("FaultStringsX", P.StoringStringsX, 0);
  W.WriteIntFieldIfChanged("FaultStringsY", P.StoringStringsY, 0);
  W.WriteIntFieldIfChanged("NoteX", P.NotitieX, 0);
  W.WriteIntFieldIfChanged("NoteY", P.NotitieY, 0);
}

// The keys of a branch presentation both products write, "Color" to
// "SecondCorners".
inline void WriteKwBranchPresentation(TKwWriter& W, const TTakPresentatie& P) {
  WriteKwPresentationLook(W, P);
  W.WriteIntFieldIfChanged("Strings1X", P.FirstStringsX, 0);
  W.WriteIntFieldIfChanged("Strings1Y", P.FirstStringsY, 0);
  W.WriteIntFieldIfChanged("Strings2X", P.SecStringsX, 0);
  W.WriteIntFieldIfChanged("Strings2Y", P.SecStringsY, 0);
  W.WriteIntFieldIfChanged("MidStringsX", P.MidStringsX, 0);
  W.WriteIntFieldIfChanged("MidStringsY", P.MidStringsY, 0);
  W.WriteIntFieldIfChanged("FaultStringsX", P.StoringStringsX, 0);
  W.WriteIntFieldIfChanged("FaultStringsY", P.StoringStringsY, 0);
  W.WriteIntFieldIfChanged("NoteX", P.NotitieX, 0);
  W.WriteIntFieldIfChanged("NoteY", P.NotitieY, 0);
  W.WriteBoolFieldIfChanged("FlagFlipped1", P.FirstVlagOmgekeerd, false);
  W.WriteBoolFieldIfChanged("FlagFlipped2", P.SecVlagOmgekeerd, false);
  W.WriteCorners(P.FirstHoeken, "First");
  W.WriteCorners(P.SecHoeken, "Second");
}

// One "#Presentation " record per presentation of class TPres that is not
// Deleted: the tag, the sheet, the keys Body writes, the line end.
template <class TPres, class FDeleted, class FBody>
void WriteKwPresentations(TKwWriter& W, const TOwnedList<TKetmarObjectPresentatie>& Presentaties, FDeleted&& Deleted,
                          FBody&& Body) {
  for (const auto& Presentatie : Presentaties) {
    const TPres* P = CheckedCast<TPres>(Presentatie.get());
    if (P == nullptr || Deleted(P)) continue;
    W.Tag("#Presentation ");
    W.WriteGuidField("Sheet", KwSheetGuid(*P));
    Body(*P);
    W.EndRecord();
  }
}

// The keys of an element presentation, "X" to "FlagFlipped"; IconKeys
// writes the keys a product has before "FlagFlipped".
template <class FIconKeys>
void WriteKwElementPresentation(TKwWriter& W, const TElementPresentatie& P, FIconKeys&& IconKeys) {
  W.WriteIntFieldIfChanged("X", P.X, 0);
  W.WriteIntFieldIfChanged("Y", P.Y, 0);
  WriteKwPresentationLook(W, P);
  W.WriteIntFieldIfChanged("Strings1X", P.FirstStringsX, 0);
  W.WriteIntFieldIfChanged("Strings1Y", P.FirstStringsY, 0);
  W.WriteIntFieldIfChanged("SymbolStringsX", P.SymStringsX, 0);
  W.WriteIntFieldIfChanged("SymbolStringsY", P.SymStringsY, 0);
  W.WriteIntFieldIfChanged("NoteX", P.NotitieX, 0);
  W.WriteIntFieldIfChanged("NoteY", P.NotitieY, 0);
  IconKeys();
  W.WriteBoolFieldIfChanged("FlagFlipped", P.VlagOmgekeerd, false);
}

inline void WriteKwElementPresentation(TKwWriter& W, const TElementPresentatie& P) {
  WriteKwElementPresentation(W, P, [] {});
}

// The keys of a secondary object's presentation, "Distance" to "NoteY".
inline void WriteKwSecondaryPresentation(TKwWriter& W, const TSecundairPresentatie& P) {
  W.WriteIntFieldIfChanged("Distance", P.Afstand, 0);
  W.WriteBoolFieldIfChanged("Otherside", P.Overzijde, false);
  WriteKwPresentationLook(W, P);
  W.WriteIntFieldIfChanged("StringsX", P.StringsX, 0);
  W.WriteIntFieldIfChanged("StringsY", P.StringsY, 0);
  W.WriteIntFieldIfChanged("NoteX", P.NotitieX, 0);
  W.WriteIntFieldIfChanged("NoteY", P.NotitieY, 0);
}

// ---- Element and secondary records ----

// The ten keys of a curve of five points: Input1, Output1 ... Input5, Output5.
inline void WriteKwCurvePoints(TKwWriter& W, const TOffsetArray<double, 1, 5>& Input,
                               const TOffsetArray<double, 1, 5>& Output) {
  for (int32_t i = 1; i <= 5; ++i) {
    W.WriteFloatField(KwKey("Input", i), Input[i]);
    W.WriteFloatField(KwKey("Output", i), Output[i]);
  }
}

// An efficiency curve as a record of its own under Tag.
inline void WriteKwEfficiencyCurve(TKwWriter& W, std::string_view Tag, const TRendementType& R) {
  W.Tag(Tag);
  WriteKwCurvePoints(W, R.Input, R.Output);
  W.EndRecord();
}

// A harmonics record under Tag, only when the type holds a value that is not
// 0: the percentages "h2" to "h100", then the angles "Angle2" to "Angle100",
// each unless 0.
inline void WriteKwHarmonics(TKwWriter& W, std::string_view Tag, const THarmonischenType& H) {
  if (!HasHarmonischenValues(H)) return;
  W.Tag(Tag);
  for (int32_t n = 2; n <= 100; ++n) W.WriteFloatFieldIfChanged(KwKey("h", n), H.Percentages[n], 0);
  for (int32_t n = 2; n <= 100; ++n) W.WriteFloatFieldIfChanged(KwKey("Angle", n), H.Hoeken[n], 0);
  W.EndRecord();
}

// The start of a synchronous generator type's record, "Unom" to "Xd2sat";
// RgKey spells the resistance. CosNom, Rg and Xd2sat of a new type are not
// 0, so they are written always.
inline void WriteKwSynGenTypeHead(TKwWriter& W, const TSynGenType& T, std::string_view RgKey) {
  W.Tag("#SynchronousGeneratorType ");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Snom", T.Snom, 0);
  W.WriteFloatField("CosNom", T.Cosnom);
  W.WriteFloatFieldIfChanged("Qmin", T.Qmin, 0);
  W.WriteFloatFieldIfChanged("Qmax", T.Qmax, 0);
  W.WriteFloatField(RgKey, T.Rg);
  W.WriteFloatField("Xd2sat", T.Xd2sat);
}

// The operating points of an asynchronous machine type, written always:
// "p2", "cos2" (and "n2" for a type that has an efficiency per point) up to
// the point 5.
template <class TType>
void WriteKwOperatingPoints(TKwWriter& W, const TType& T) {
  const double TType::*const P[] = {&TType::p2, &TType::p3, &TType::p4, &TType::p5};
  const double TType::*const Cos[] = {&TType::cos2, &TType::cos3, &TType::cos4, &TType::cos5};
  for (int32_t i = 0; i < 4; ++i) {
    W.WriteFloatField(KwKey("p", i + 2), T.*P[i]);
    W.WriteFloatField(KwKey("cos", i + 2), T.*Cos[i]);
    if constexpr (requires { &TType::n2; }) {
      const double TType::*const N[] = {&TType::n2, &TType::n3, &TType::n4, &TType::n5};
      W.WriteFloatField(KwKey("n", i + 2), T.*N[i]);
    }
  }
}

// The thresholds and times of a voltage protection's type, "U<" to "T>>",
// written always.
inline void WriteKwVoltageThresholds(TKwWriter& W, const TSpanningType& T) {
  W.WriteFloatField("U<", T.Uklein);
  W.WriteFloatField("T<", T.Tklein);
  W.WriteFloatField("U<<", T.Ukleiner);
  W.WriteFloatField("T<<", T.Tkleiner);
  W.WriteFloatField("U>", T.Ugroot);
  W.WriteFloatField("T>", T.Tgroot);
  W.WriteFloatField("U>>", T.Ugroter);
  W.WriteFloatField("T>>", T.Tgroter);
}

// The "#Measurement " record of every line of a measure field's
// measurements, then a "#MeasurementsFile " record per file (the tag alone
// when both its texts are empty).
inline void WriteKwMeasurements(TKwWriter& W, const TMeetveld& M) {
  WriteKwRawRecords(W, M.Metingen, "#Measurement ");
  for (const TMetingenbestand& B : M.Metingenbestanden) {
    W.Tag("#MeasurementsFile ");
    W.WriteStringFieldIfChanged("FileName", B.FileNaam, "");
    W.WriteStringFieldIfChanged("Column", B.Kolom, "");
    W.EndRecord();
  }
}

// The start of a secondary object's "#General " record: the tag, the object
// head, "Name", the host and the side. A secondary object without host is
// named by the empty GUID, which no reader finds, so the object is refused
// when it is read back.
inline void WriteKwSecondaryHead(TKwWriter& W, const TSecundair& S) {
  W.Tag("#General ");
  WriteKwObjectHead(W, S);
  W.WriteStringFieldIfChanged("Name", S.Naam, "");
  WriteKwGuidOrEmpty(W, "InObject", S.KetmarObject);
  W.WriteIntField("Side", S.Zijde);
}

// ---- Sections ----

// The tests of objects that carry their deletion and variant deletion as
// flags, and of sections whose objects have no deletion or no variant test.
inline constexpr auto KwDeletedFlag = [](const auto* O) { return O->Deleted; };
inline constexpr auto KwVariantDeletedFlag = [](const auto* O) { return O->VariantDeleted; };
inline constexpr auto KwNever = [](const auto*) { return false; };

// The section of one object list: nothing when Any is false; otherwise the
// header, every object that is neither missing nor Deleted (and, under the
// variant flag, not VariantDeleted) through Write, and the section end.
template <class T, class FDeleted, class FVariantDeleted, class FWrite>
void WriteKwObjectSection(TKwWriter& W, std::string_view Header, bool Any, const TOwnedList<T>& List,
                          FDeleted&& Deleted, FVariantDeleted&& VariantDeleted, FWrite&& Write) {
  if (!Any) return;
  if (W.SliceOpens) W.BeginSection(Header);
  const size_t Last = std::min(W.SliceLast, List.size());
  for (size_t I = W.SliceFirst; I < Last; ++I) {
    const T* O = List[I].get();
    if (O == nullptr || Deleted(O)) continue;
    if (W.VariantFlag && VariantDeleted(O)) continue;
    Write(*O);
  }
  if (W.SliceCloses) W.EndSection();
}

// The [NODE] section: nothing when every node is deleted; otherwise every
// node that is not deleted (under the variant flag, not variant-deleted)
// through Write.
template <class FWrite>
void WriteKwNodeSection(TKwWriter& W, const TNetwerk& N, FWrite&& Write) {
  WriteKwObjectSection(W, "[NODE]", AnyKnooppunt(N), N.KnoopLijst, IsKnooppuntDeleted, KwVariantDeletedFlag, Write);
}

// The section of one element kind: nothing when no element of the kind is
// left; otherwise the header, then node by node (through each node's
// ElementLijst, so the element order is the node order) every element of
// the kind that is not deleted (under the variant flag, not variant-deleted)
// through Write with the node whose list holds it, and the section end.
template <class FWrite>
void WriteKwElementSection(TKwWriter& W, const TNetwerk& N, std::string_view Header, TElementSoort Soort,
                           FWrite&& Write) {
  if (!AnyElement(N, MakeSoortSet({Soort}))) return;
  if (W.SliceOpens) W.BeginSection(Header);
  const size_t Last = std::min(W.SliceLast, N.KnoopLijst.size());
  for (size_t I = W.SliceFirst; I < Last; ++I) {
    const TKnooppunt* Knooppunt = N.KnoopLijst[I].get();
    if (Knooppunt == nullptr) continue;
    for (const auto& Element : Knooppunt->ElementLijst) {
      const TElement* E = Element.get();
      if (E == nullptr || GetElementSoort(E) != Soort || IsElementDeleted(E)) continue;
      if (W.VariantFlag && IsElementVariantDeleted(E)) continue;
      Write(*E, *Knooppunt);
    }
  }
  if (W.SliceCloses) W.EndSection();
}

// The "#Presentation " records of a node that are not deleted, Body writing
// the keys after "Sheet".
template <class FBody>
void WriteKwNodePresentations(TKwWriter& W, const TKnooppunt& K, FBody&& Body) {
  WriteKwPresentations<TKnooppuntPresentatie>(W, K.Presentaties, IsKnooppuntPresentatieDeleted, Body);
}

// The "#ReactanceCoilType " record of a reactance coil's type.
inline void WriteKwReactanceCoilType(TKwWriter& W, const TSmoorSpoelType& T) {
  W.Tag("#ReactanceCoilType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteFloatFieldIfChanged("R", T.R, 0);
  W.WriteFloatFieldIfChanged("X", T.X, 0);
  W.WriteFloatFieldIfChanged("R0", T.R0, 0);
  W.WriteFloatFieldIfChanged("X0", T.X0, 0);
  W.WriteFloatFieldIfChanged("R2", T.R2, 0);
  W.WriteFloatFieldIfChanged("X2", T.X2, 0);
  W.WriteFloatFieldIfChanged("Ik2s", T.Ik2s, 0);
  W.EndRecord();
}

// The records after a branch's "#General " and its kind's records: "#Geo ",
// "#Extra ", "#Note " and the "#Presentation " records that are not deleted.
inline void WriteKwBranchTrailer(TKwWriter& W, const TTak& T) {
  WriteKwGeoSeries(W, T.GeoSeriesLijst);
  WriteKwExtraAndNote(W, T.Bijzonderheden, T.Notitie);
  WriteKwPresentations<TTakPresentatie>(W, T.Presentaties, IsTakPresentatieDeleted,
                                        [&](const TTakPresentatie& P) { WriteKwBranchPresentation(W, P); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
