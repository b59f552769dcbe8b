// Section readers of the drawing objects ([TEXT], [FRAME], [LEGEND]) and of
// the secondary objects ([MEASURE FIELD], [LOAD SWITCH], [FUSE],
// [CIRCUIT BREAKER], [INDICATOR]) of the keyword file versions. One reader per
// section serves both versions; the third current and earth-fault protection
// of a circuit breaker exist from 9.12 on and are read behind an AtLeast guard.
//
// These sections need the raw text of some records (text lines, legend cell
// lines, notes), which the field dictionary does not keep, so they run their
// own record loop rather than the generic object-section helper.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "entry/Utils.h"
#include "entry/leesutil.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/dodadedo.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// ---- Small helpers ----

// The text without blanks and control characters at both ends.
std::string TrimBlanks(std::string_view Text) {
  size_t b = 0;
  size_t e = Text.size();
  while (b < e && static_cast<unsigned char>(Text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(Text[e - 1]) <= ' ') --e;
  return std::string(Text.substr(b, e - b));
}

// A type name that may be offered to the type library: not empty and not
// just two double quotes (which stands for "no type").
bool IsLibraryTypeName(const std::string& Naam) { return !Naam.empty() && Naam != "\"\""; }

// The frame shape of a shape word, in any letter case. The empty word is a
// polygon; any other unknown word is a polygon and a bad value.
TKaderSoort TextToKaderSoort(std::string_view Text, bool& Error) {
  if (SameTextAscii(Text, "polygon")) return ksPolygoon;
  if (SameTextAscii(Text, "ellipse")) return ksEllips;
  if (SameTextAscii(Text, "picture")) return ksAfbeelding;
  if (SameTextAscii(Text, "rectangle")) return ksRechtHoek;
  if (!Text.empty()) Error = true;
  return ksPolygoon;
}

// The text of a raw record line behind its tag and the one blank or TAB that
// follows the tag; empty when nothing follows. Blanks before the tag are
// skipped, so an indented line gives the same text as one that is not.
std::string TextAfterTag(std::string_view Line) {
  size_t i = 0;
  while (i < Line.size() && Line[i] == ' ') ++i;
  size_t j = Line.find_first_of(" \t", i);
  if (j == std::string_view::npos) return {};
  return std::string(Line.substr(j + 1));
}

// The header fields that every network object's "#General" record carries.
void ReadObjectHeader(const TFieldDict& F, TKetmarObject& Obj, bool& Bad) {
  DU::TryGetGUID(F, "GUID", Obj.GUID);
  DU::TryGetDateTime(F, "CreationTime", Obj.Creatietijd, Bad);
  DU::TryGetWord(F, "MutationDate", Obj.Mutatiedatum, Bad);
  DU::TryGetWord(F, "RevisionDate", Obj.Revisiedatum, Bad);
  DU::TryGetBool(F, "Variant", Obj.Variant, Bad);
}

// One record of a section: its tag, the text behind the tag and the whole line.
struct TRecord {
  std::string_view Tag;
  std::string_view Rest;
  std::string_view Line;
};

// The record loop of one section. "#General" finishes the current object and
// starts the next through Start (nullptr: nothing current); every other record
// goes to Part while an object is current. A header ends the section and is
// handed back as pending; the end of the lines finishes the last object.
// With SkipRecords every record is passed over unread.
template <class T, class FStart, class FPart, class FFinish>
void RunSection(TKwReader& R, bool SkipRecords, FStart&& Start, FPart&& Part, FFinish&& Finish) {
  TOwned<T> current;
  bool bad = false;
  std::string line;
  while (R.NextRecordLine(line)) {
    std::string rest = line;
    const std::string tag = CutToken(rest);
    if (!tag.empty() && tag[0] == '[') {
      R.PendingHeader = tag;
      break;
    }
    if (SkipRecords) continue;
    ParseRecordFields(rest, R.Fields);
    if (SameTextAscii(tag, "#General")) {
      if (current) Finish(std::move(current), bad);
      bad = false;
      current = Start(bad);
    } else if (current) {
      Part(TRecord{tag, rest, line}, *current, bad);
    }
  }
  if (current) Finish(std::move(current), bad);
}

// The end of a drawing object: "invalid value;" for a bad value, else the
// check; an accepted object goes into List and the GUID dictionary.
template <class T, class FCheck>
void FinishDrawing(TKwReader& R, TOwned<T> Obj, bool Bad, FCheck&& Check, TOwnedList<T>& List) {
  if (Bad) {
    R.Fail(InvalidValueMessage(DescribeKetmarObject(Obj.get(), 8)));
    return;
  }
  std::string msg;
  if (!Check(Obj.get(), msg)) {
    R.Fail(msg);
    return;
  }
  T* obj = Obj.get();
  List.push_back(std::move(Obj));
  EnterGuidObject(R.Guids, obj->GUID, obj);
}

// The presentation fields the drawing objects share, in the order they are read.
void ReadDrawingTextFields(const TFieldDict& F, TKetmarObjectPresentatie& P, bool& Bad) {
  DU::TryGetColor(F, "TextColor", P.TekstKleur);
  DU::TryGetSmallInt(F, "TextSize", P.TekstGrootte, Bad);
  DU::TryGetString(F, "Font", P.Lettertype);
  DU::TryGetShortInt(F, "TextStyle", P.TekstStijl, Bad);
}

void ReadDrawingLineFields(const TFieldDict& F, TKetmarObjectPresentatie& P, bool& Bad) {
  DU::TryGetColor(F, "Color", P.Kleur);
  DU::TryGetShortInt(F, "Width", P.Dikte, Bad);
  P.Stijl = TextToLineStyle(DU::ReturnString(F, "Style"));
}

// ---- Secondary objects: shared parts ----

// The node at which a secondary object sits, for type look-ups and the field key.
TKnooppunt* SecundairKnooppunt(TKwReader& R, const TSecundair& Obj) {
  return GetSecundairKnooppunt(&Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
}

// The occupancy key: the GUID text of the object's node followed by the GUID
// text of the object itself.
std::string OccupancyKey(TKwReader& R, const TSecundair& Obj) {
  const TKnooppunt* knoop = SecundairKnooppunt(R, Obj);
  return GUIDToString(knoop != nullptr ? knoop->GUID : EmptyGUID) + GUIDToString(Obj.GUID);
}

// True (and the object reported) when Key is in Dict.
bool IsOccupied(TKwReader& R, const TOccupancyDict& Dict, const std::string& Key, const TSecundair& Obj,
                const std::string& Text) {
  if (!Dict.contains(Key)) return false;
  R.Fail(DescribeKetmarObject(&Obj, 8) + ": " + Text + " ");
  return true;
}

// "reeds <noun> in veld;" of measure fields and indicators.
std::string OccupiedNounText(const TSecundair& Obj) {
  return Vertaal("reeds") + " " + SecundairNoun(&Obj) + " " + Vertaal("in veld;");
}

// The "#General" keys every secondary object shares. The host must have been
// read before; a host that is itself a secondary object counts as not found
// (the check then rejects the object), so that no description ever follows a
// chain of secondary hosts.
void ReadSecundairGeneral(TKwReader& R, TSecundair& Obj, bool& Bad) {
  const TFieldDict& F = R.Fields;
  ReadObjectHeader(F, Obj, Bad);
  DU::TryGetString(F, "Name", Obj.Naam);
  TKetmarObject* host = FindGuidObject<TKetmarObject>(R.Guids, DU::ReturnGUID(F, "InObject"));
  if (host != nullptr && IsA<TSecundair>(host)) host = nullptr;
  Obj.KetmarObject = host;
  DU::TryGetShortInt(F, "Side", Obj.Zijde, Bad);
}

// A presentation that cannot be placed beside its host's presentation is
// marked deleted and unplaced; it stays with its object.
void CheckSecondaryPresentation(TSecundairPresentatie& P) {
  const TKetmarObjectPresentatie* host = P.KetmarObjectPresentatie;
  if (P.Sheet == nullptr || host == nullptr || host->Unplaced || host->Sheet != P.Sheet) {
    P.Deleted = true;
    P.Unplaced = true;
  }
}

void ReadSecondaryPresentation(TKwReader& R, TSecundairPresentatie& P, bool& Bad) {
  const TFieldDict& F = R.Fields;
  P.Sheet = SheetByGuid(R.Guids, R.Netwerk, DU::ReturnGUID(F, "Sheet"));
  DU::TryGetInt(F, "Distance", P.Afstand, Bad);
  DU::TryGetBool(F, "Otherside", P.Overzijde, Bad);
  DU::TryGetColor(F, "Color", P.Kleur);
  DU::TryGetSmallInt(F, "Size", P.Grootte, Bad);
  DU::TryGetShortInt(F, "Width", P.Dikte, Bad);
  P.Stijl = TextToLineStyle(DU::ReturnString(F, "Style"));
  DU::TryGetColor(F, "TextColor", P.TekstKleur);
  DU::TryGetSmallInt(F, "TextSize", P.TekstGrootte, Bad);
  DU::TryGetString(F, "Font", P.Lettertype);
  DU::TryGetShortInt(F, "TextStyle", P.TekstStijl, Bad);
  DU::TryGetBool(F, "NoText", P.GeenTekst, Bad);
  DU::TryGetBool(F, "UpsideDownText", P.TekstOpDeKop, Bad);
  DU::TryGetInt(F, "StringsX", P.StringsX, Bad);
  DU::TryGetInt(F, "StringsY", P.StringsY, Bad);
  DU::TryGetInt(F, "NoteX", P.NotitieX, Bad);
  DU::TryGetInt(F, "NoteY", P.NotitieY, Bad);
}

// "#Extra", "#Note" and "#Presentation" of every secondary object; false for
// another tag. With a non-zero option byte notes are left out and a
// presentation only marks the object as undeleted.
bool ReadSecundairCommonRecord(TKwReader& R, const TRecord& Rec, TSecundair& Obj, bool& Bad) {
  if (SameTextAscii(Rec.Tag, "#Extra")) {
    Obj.Bijzonderheden.push_back(ParserUtils::ParseUnquotedString(Rec.Rest, true));
  } else if (SameTextAscii(Rec.Tag, "#Note")) {
    if (R.Option == 0) Obj.Notitie = ParserUtils::ParseNotitie(Rec.Rest);
  } else if (SameTextAscii(Rec.Tag, "#Presentation")) {
    if (R.Option != 0) {
      Obj.ForceUndeleted = true;
      return true;
    }
    TSecundairPresentatie* p = AddSecundairPresentatie(&Obj, nullptr);
    ReadSecondaryPresentation(R, *p, Bad);
    if (Obj.KetmarObject != nullptr) p->KetmarObjectPresentatie = FindPresentatieOnSheet(Obj.KetmarObject, p->Sheet);
    CheckSecondaryPresentation(*p);
  } else {
    return false;
  }
  return true;
}

// Links an accepted secondary object into the network and the GUID dictionary.
void LinkSecundair(TKwReader& R, TOwned<TSecundair> Obj) {
  TSecundair* obj = Obj.get();
  R.Netwerk.SecundairLijst.push_back(std::move(Obj));
  EnterGuidObject(R.Guids, obj->GUID, obj);
}

// ---- Measure field ----

void ReadMeetTrafoGeneral(TKwReader& R, TMeetveld& M, bool& Bad) {
  const TFieldDict& F = R.Fields;
  DU::TryGetBool(F, "VoltageMeasureTransformerPresent", M.SpanningMeetTrafo.Aanwezig, Bad);
  DU::TryGetString(F, "VoltageMeasureTransformerFunction", M.SpanningMeetTrafo.Functie);
  TSpanningMeetTrafoType& sType = *M.SpanningMeetTrafo.SpanningMeetTrafoType;
  DU::TryGetString(F, "VoltageMeasureTransformerType", sType.Naam);
  if (IsLibraryTypeName(sType.Naam))
    if (const TSpanningMeetTrafoType* found = FindSpanningMeetTrafoType(sType.Naam))
      CopySpanningMeetTrafoType(*found, sType);
  for (int i = 1; i <= 3; ++i) {
    const std::string prefix = "CurrentMeasureTransformer" + std::to_string(i);
    TStroomMeetTrafo& trafo = M.StroomMeetTrafo[i];
    DU::TryGetBool(F, prefix + "Present", trafo.Aanwezig, Bad);
    DU::TryGetString(F, prefix + "Function", trafo.Functie);
    TStroomMeetTrafoType& cType = *trafo.StroomMeetTrafoType;
    DU::TryGetString(F, prefix + "Type", cType.Naam);
    if (IsLibraryTypeName(cType.Naam))
      if (const TStroomMeetTrafoType* found = FindStroomMeetTrafoType(cType.Naam))
        CopyStroomMeetTrafoType(*found, cType);
  }
}

bool ReadMeetveldPart(TKwReader& R, const TRecord& Rec, TMeetveld& M, bool& Bad) {
  const TFieldDict& F = R.Fields;
  if (SameTextAscii(Rec.Tag, "#VoltageMeasureTransformerType")) {
    TSpanningMeetTrafoType& T = *M.SpanningMeetTrafo.SpanningMeetTrafoType;
    DU::TryGetString(F, "TransferRatio", T.Overzetverhouding);
    DU::TryGetString(F, "Class", T.Klasse);
    DU::TryGetDouble(F, "Power", T.Vermogen, Bad);
    return true;
  }
  for (int i = 1; i <= 3; ++i) {
    if (!SameTextAscii(Rec.Tag, "#CurrentMeasureTransformer" + std::to_string(i) + "Type")) continue;
    TStroomMeetTrafoType& T = *M.StroomMeetTrafo[i].StroomMeetTrafoType;
    DU::TryGetString(F, "TransferRatio", T.Overzetverhouding);
    DU::TryGetString(F, "Class", T.Klasse);
    DU::TryGetDouble(F, "Power", T.Vermogen, Bad);
    DU::TryGetDouble(F, "Inom", T.Inom, Bad);
    DU::TryGetDouble(F, "IkDynamic", T.Ikdynamisch, Bad);
    DU::TryGetDouble(F, "IkThermal", T.Ikthermisch, Bad);
    DU::TryGetDouble(F, "TThermal", T.Tthermisch, Bad);
    return true;
  }
  if (SameTextAscii(Rec.Tag, "#Measurement")) {
    if (!IsBlankText(Rec.Rest)) M.Metingen.push_back(ParserUtils::ParseUnquotedString(Rec.Rest, true));
    return true;
  }
  if (SameTextAscii(Rec.Tag, "#MeasurementsFile")) {
    M.Metingenbestanden.push_back(TMetingenbestand{DU::ReturnString(F, "FileName"), DU::ReturnString(F, "Column")});
    return true;
  }
  return ReadSecundairCommonRecord(R, Rec, M, Bad);
}

void FinishMeetveld(TKwReader& R, TOwned<TMeetveld> Obj, bool Bad) {
  if (Bad) {
    R.Fail(InvalidValueMessage(DescribeKetmarObject(Obj.get(), 8)));
    return;
  }
  std::string msg;
  if (!CheckMeetveld(Obj.get(), msg, true, false)) {
    R.Fail(msg);
    return;
  }
  // Only a measure field at a terminal of its host takes part in the field test.
  const bool inVeld = IsSecundairZijdeValid(Obj.get());
  std::string key;
  if (inVeld) {
    key = OccupancyKey(R, *Obj);
    if (IsOccupied(R, R.MeetveldDict, key, *Obj, OccupiedNounText(*Obj))) return;
  }
  TMeetveld* obj = Obj.get();
  LinkSecundair(R, std::move(Obj));
  if (inVeld) R.MeetveldDict.emplace(key, obj);
}

// ---- Load switch ----

void ReadLastSchakelaarGeneral(TKwReader& R, TLastSchakelaar& S, bool& Bad) {
  const TFieldDict& F = R.Fields;
  DU::TryGetBool(F, "Seperation", S.Scheiding, Bad);
  DU::TryGetBool(F, "RemoteControl", S.Afstandbediening, Bad);
  DU::TryGetDouble(F, "FailureFrequency", S.Faalfrequentie, Bad);
  DU::TryGetDouble(F, "RepairDuration", S.Reparatieduur, Bad);
  DU::TryGetDouble(F, "LoadrateMax", S.EigenBmax, Bad);
  DU::TryGetDouble(F, "LoadrateMaxmax", S.EigenBmaxmax, Bad);
  TLastSchakelaarType& T = *S.LastSchakelaarType;
  DU::TryGetString(F, "LoadSwitchType", T.Naam);
  if (IsLibraryTypeName(T.Naam))
    if (const TKnooppunt* knoop = SecundairKnooppunt(R, S))
      if (const TLastSchakelaarType* found = FindLastSchakelaarTypeForUnom(T.Naam, knoop->Unom))
        CopyLastSchakelaarType(*found, T);
}

bool ReadLastSchakelaarPart(TKwReader& R, const TRecord& Rec, TLastSchakelaar& S, bool& Bad) {
  if (SameTextAscii(Rec.Tag, "#LoadSwitchType")) {
    const TFieldDict& F = R.Fields;
    TLastSchakelaarType& T = *S.LastSchakelaarType;
    DU::TryGetString(F, "ShortName", T.ShortNaam);
    DU::TryGetDouble(F, "Unom", T.Unom, Bad);
    DU::TryGetDouble(F, "Inom", T.Inom, Bad);
    DU::TryGetDouble(F, "IkMake", T.Ikmaak, Bad);
    DU::TryGetDouble(F, "IkDynamic", T.Ikdynamisch, Bad);
    DU::TryGetDouble(F, "IkThermal", T.Ikthermisch, Bad);
    DU::TryGetDouble(F, "TThermal", T.Tthermisch, Bad);
    return true;
  }
  return ReadSecundairCommonRecord(R, Rec, S, Bad);
}

void FinishLastSchakelaar(TKwReader& R, TOwned<TLastSchakelaar> Obj, bool Bad) {
  CompleteLastSchakelaarType(*Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
  if (Bad) {
    R.Fail(InvalidValueMessage(DescribeKetmarObject(Obj.get(), 8)));
    return;
  }
  std::string msg;
  if (!CheckLastSchakelaar(Obj.get(), msg, true, false)) {
    R.Fail(msg);
    return;
  }
  const std::string key = OccupancyKey(R, *Obj);
  if (IsOccupied(R, R.SchakelaarDict, key, *Obj, Vertaal("reeds schakelaar in veld;"))) return;
  TLastSchakelaar* obj = Obj.get();
  LinkSecundair(R, std::move(Obj));
  R.SchakelaarDict.emplace(key, obj);
}

// ---- Fuse ----

void ReadSmeltVeiligheidGeneral(TKwReader& R, TSmeltVeiligheid& S) {
  const TFieldDict& F = R.Fields;
  TSmeltveiligheidType& T = *S.SmeltveiligheidType;
  DU::TryGetString(F, "FuseType", T.Naam);
  if (IsLibraryTypeName(T.Naam))
    if (const TKnooppunt* knoop = SecundairKnooppunt(R, S))
      if (const TSmeltveiligheidType* found = FindSmeltveiligheidTypeForUnom(T.Naam, knoop->Unom, false))
        CopySmeltveiligheidType(*found, T);
  DU::TryGetColor(F, "Color", S.Kleur);
}

bool ReadSmeltVeiligheidPart(TKwReader& R, const TRecord& Rec, TSmeltVeiligheid& S, bool& Bad) {
  if (SameTextAscii(Rec.Tag, "#FuseType")) {
    const TFieldDict& F = R.Fields;
    TSmeltveiligheidType& T = *S.SmeltveiligheidType;
    DU::TryGetString(F, "ShortName", T.ShortNaam);
    DU::TryGetDouble(F, "Unom", T.Unom, Bad);
    DU::TryGetDouble(F, "Inom", T.Inom, Bad);
    DU::TryGetBool(F, "ThreePhase", T.Driefasig, Bad);
    for (int i = 1; i <= 16; ++i) {
      DU::TryGetDouble(F, "I" + std::to_string(i), T.I[i], Bad);
      DU::TryGetDouble(F, "T" + std::to_string(i), T.t[i], Bad);
    }
    return true;
  }
  return ReadSecundairCommonRecord(R, Rec, S, Bad);
}

void FinishSmeltVeiligheid(TKwReader& R, TOwned<TSmeltVeiligheid> Obj, bool Bad) {
  TKnooppunt* dummy = R.Netwerk.DummyLaagspanningsknooppunt.get();
  ApplySmeltveiligheidTypeAlias(*Obj, dummy);
  CompleteSmeltveiligheidType(*Obj, dummy);
  if (Bad) {
    R.Fail(InvalidValueMessage(DescribeKetmarObject(Obj.get(), 8)));
    return;
  }
  std::string msg;
  if (!CheckSmeltVeiligheid(Obj.get(), msg, true, false)) {
    R.Fail(msg);
    return;
  }
  const std::string key = OccupancyKey(R, *Obj);
  if (IsOccupied(R, R.BeveiligingDict, key, *Obj, Vertaal("reeds beveiliging in veld;"))) return;
  TSmeltVeiligheid* obj = Obj.get();
  LinkSecundair(R, std::move(Obj));
  R.BeveiligingDict.emplace(key, obj);
}

// ---- Circuit breaker ----

// A protection index of a reference record: a 16-bit number; one outside that
// range is a bad value of the record.
int32_t ReadProtectionIndex(const TFieldDict& F, std::string_view Key, bool& Bad) {
  const int32_t v = DU::ReturnInt(F, Key, Bad);
  if (v < INT16_MIN || v > INT16_MAX) Bad = true;
  return v;
}

void LookUpStroomType(TStroomType& T) {
  if (IsLibraryTypeName(T.Naam))
    if (const TStroomType* found = FindStroomType(T.Naam)) CopyStroomType(*found, T);
}

// The "#General" keys of a current or earth-fault protection with direction
// and angle (protections 1 and 2).
void ReadStroomGeneral(const TFieldDict& F, const std::string& Prefix, TBeveiligingStroom& B, bool& Bad) {
  DU::TryGetBool(F, Prefix + "Present", B.Aanwezig, Bad);
  DU::TryGetBool(F, Prefix + "Active", B.Actief, Bad);
  DU::TryGetString(F, Prefix + "Info", B.Info);
  DU::TryGetInt(F, Prefix + "Direction", B.Richting, Bad);
  DU::TryGetDouble(F, Prefix + "RCA", B.RCA, Bad);
  DU::TryGetColor(F, Prefix + "Color", B.Kleur);
  DU::TryGetString(F, Prefix + "Type", B.Type_->Naam);
  LookUpStroomType(*B.Type_);
}

// The same for the third stages, which have no direction and angle.
void ReadStroom3General(const TFieldDict& F, const std::string& Prefix, TBeveiligingStroom3& B, bool& Bad) {
  DU::TryGetBool(F, Prefix + "Present", B.Aanwezig, Bad);
  DU::TryGetBool(F, Prefix + "Active", B.Actief, Bad);
  DU::TryGetString(F, Prefix + "Info", B.Info);
  DU::TryGetColor(F, Prefix + "Color", B.Kleur);
  DU::TryGetString(F, Prefix + "Type", B.Type_->Naam);
  LookUpStroomType(*B.Type_);
}

// Present, active and info of a protection function.
template <class B>
void ReadBeveiligingFlags(const TFieldDict& F, const std::string& Prefix, B& Bev, bool& Bad) {
  DU::TryGetBool(F, Prefix + "Present", Bev.Aanwezig, Bad);
  DU::TryGetBool(F, Prefix + "Active", Bev.Actief, Bad);
  DU::TryGetString(F, Prefix + "Info", Bev.Info);
}

void ReadVermogenSchakelaarGeneral(TKwReader& R, TVermogenSchakelaar& V, bool& Bad) {
  const TFieldDict& F = R.Fields;
  DU::TryGetBool(F, "IsLoadswitch", V.EigenlijkLastschakelaar, Bad);
  DU::TryGetDouble(F, "SpontaneousFrequency", V.SpontaanFrequentie, Bad);
  DU::TryGetBool(F, "RemoteStatusIndication", V.VerreMelding, Bad);
  DU::TryGetBool(F, "RemoteControl", V.Afstandbediening, Bad);
  DU::TryGetDouble(F, "RefusalChance", V.Weigerkans, Bad);
  DU::TryGetDouble(F, "FailureFrequency", V.Faalfrequentie, Bad);
  DU::TryGetDouble(F, "RepairDuration", V.Reparatieduur, Bad);
  DU::TryGetBool(F, "IgnoreForSelectivity", V.NegerenBijSelectiviteit, Bad);
  DU::TryGetDouble(F, "LoadrateMax", V.EigenBmax, Bad);
  DU::TryGetDouble(F, "LoadrateMaxmax", V.EigenBmaxmax, Bad);
  TVermogenSchakelaarType& vsType = *V.VermogenSchakelaarType;
  DU::TryGetString(F, "CircuitBreakerType", vsType.Naam);
  if (IsLibraryTypeName(vsType.Naam))
    if (const TKnooppunt* knoop = SecundairKnooppunt(R, V))
      if (const TVermogenSchakelaarType* found = FindVermogenSchakelaarTypeForUnom(vsType.Naam, knoop->Unom))
        CopyVermogenSchakelaarType(*found, vsType);

  ReadStroomGeneral(F, "CurrentProtection1", V.Stroom1, Bad);
  ReadStroomGeneral(F, "CurrentProtection2", V.Stroom2, Bad);
  if (R.AtLeast(912)) ReadStroom3General(F, "CurrentProtection3", V.Stroom3, Bad);
  ReadStroomGeneral(F, "EarthFaultProtection1", V.Aard1, Bad);
  ReadStroomGeneral(F, "EarthFaultProtection2", V.Aard2, Bad);
  if (R.AtLeast(912)) ReadStroom3General(F, "EarthFaultProtection3", V.Aard3, Bad);

  ReadBeveiligingFlags(F, "VoltageProtection", V.Spanning, Bad);
  DU::TryGetShortInt(F, "VoltageProtectionDirection", V.Spanning.Richting, Bad);
  DU::TryGetDouble(F, "VoltageProtectionRCA", V.Spanning.RCA, Bad);
  TSpanningType& spType = *V.Spanning.Type_;
  DU::TryGetString(F, "VoltageProtectionType", spType.Naam);
  if (IsLibraryTypeName(spType.Naam))
    if (const TKnooppunt* knoop = SecundairKnooppunt(R, V))
      if (const TSpanningType* found = FindSpanningTypeForUnom(spType.Naam, knoop->Unom))
        CopySpanningType(*found, spType);

  ReadBeveiligingFlags(F, "DifferentialProtection", V.Differentiaal, Bad);
  ReadBeveiligingFlags(F, "DistanceProtection", V.Distantie, Bad);
  TDistantieType& dType = *V.Distantie.Type_;
  DU::TryGetString(F, "DistanceProtectionType", dType.Naam);
  if (IsLibraryTypeName(dType.Naam))
    if (const TDistantieType* found = FindDistantieType(dType.Naam)) CopyDistantieType(*found, dType);
  ReadBeveiligingFlags(F, "UnbalanceProtection", V.Onbalans, Bad);
  DU::TryGetString(F, "UnbalanceProtectionType", V.Onbalans.Type_->Naam);
  LookUpStroomType(*V.Onbalans.Type_);
  ReadBeveiligingFlags(F, "ThermalProtection", V.Thermisch, Bad);
  ReadBeveiligingFlags(F, "EarthFaultDifferentialProtection", V.AardDifferentiaal, Bad);
  ReadBeveiligingFlags(F, "VectorJumpProtection", V.Vectorsprong, Bad);
  ReadBeveiligingFlags(F, "FrequencyProtection", V.Frequentie, Bad);
  DU::TryGetBool(F, "TransferTripAbility", V.Meeneem, Bad);
  DU::TryGetDouble(F, "TransferTripRuntime", V.MeeneemTijd, Bad);
  DU::TryGetBool(F, "BlockAbility", V.Blokkeer, Bad);
  DU::TryGetBool(F, "ReserveAbility", V.Reserve, Bad);
  DU::TryGetDouble(F, "ReserveExtraTime", V.ReserveTijd, Bad);
}

// A current-protection type record: the common keys, then the keys of the
// setting sort the type holds once "SettingSort" has been read.
void ReadCurrentProtectionTypePart(const TFieldDict& F, TStroomType& T, bool& Bad) {
  DU::TryGetString(F, "ShortName", T.ShortNaam);
  DU::TryGetDouble(F, "Inom", T.Inom, Bad);
  DU::TryGetDouble(F, "Tinput", T.Tinput, Bad);
  DU::TryGetDouble(F, "Toutput", T.Toutput, Bad);
  DU::TryGetShortInt(F, "SettingSort", T.InstellingSoort, Bad);
  auto d = [&](std::string_view Key, double& V) { DU::TryGetDouble(F, Key, V, Bad); };
  const int8_t soort = T.InstellingSoort;
  if (soort == 0) {
    for (int i = 1; i <= 16; ++i) {
      d("I" + std::to_string(i), T.I[i]);
      d("T" + std::to_string(i), T.t[i]);
    }
  } else if (soort == 1) {
    d("I>", T.Igroot);
    d("T>", T.Tgroot);
    d("I>>", T.Igroter);
    d("T>>", T.Tgroter);
    d("I>>>", T.Igrootst);
    d("T>>>", T.Tgrootst);
    d("DropOffPickupRatio", T.Afval);
    d("Treset", T.Treset);
  } else if (soort >= 11 && soort <= 15) {
    d("I>", T.Igroot);
    d("I>>", T.Igroter);
    d("T>>", T.Tgroter);
    d("I>>>", T.Igrootst);
    d("T>>>", T.Tgrootst);
    d("m", T.m);
    d("Id", T.Id);
    DU::TryGetBool(F, "UProportional", T.Uproportioneel, Bad);
    d("DropOffPickupRatio", T.Afval);
    d("Treset", T.Treset);
    DU::TryGetShortInt(F, "ResetMethod", T.Resetmethode, Bad);
  } else if (soort == 21) {
    d("I>", T.Igroot);
    d("I>>", T.Igroter);
    d("T>>", T.Tgroter);
    d("I>>>", T.Igrootst);
    d("T>>>", T.Tgrootst);
    d("m", T.m);
    d("Alfa", T.Alfa);
    d("Beta", T.Beta);
    d("c", T.c);
    d("d", T.d);
    d("e", T.e);
    d("Id", T.Id);
    d("DropOffPickupRatio", T.Afval);
    d("Treset", T.Treset);
  } else if (soort == 31 || soort == 32) {
    d("I>", T.Igroot);
    d("I>>", T.Igroter);
    d("T>>", T.Tgroter);
    d("m", T.m);
  } else if (soort == 41) {
    d("I>", T.Igroot);
    d("T>", T.Tgroot);
    d("I>>", T.Igroter);
    d("T>>", T.Tgroter);
    d("I>>>", T.Igrootst);
    d("T>>>", T.Tgrootst);
    d("Ilt", T.Ilt);
    d("Ist", T.Ist);
    d("Alfa", T.Alfa);
    d("DropOffPickupRatio", T.Afval);
  }
}

// The impedance points of a zone characteristic. "C" one point with Z, "M" one
// point with R, X, Z, "P" five points; another letter leaves the list alone.
// The point keys carry the zone position N (not the zone index) and, for a
// polygon, the point number.
void ReadZonePoints(const TFieldDict& F, TChar Letter, const std::string& RKey, const std::string& XKey,
                    const std::string& ZKey, int N, std::vector<TDistantiePunt>& Punten, bool& Bad) {
  const std::string n = std::to_string(N);
  if (Letter == U'C') {
    Punten.assign(1, TDistantiePunt{});
    DU::TryGetDouble(F, ZKey + n, Punten[0].Z, Bad);
  } else if (Letter == U'M') {
    Punten.assign(1, TDistantiePunt{});
    DU::TryGetDouble(F, RKey + n, Punten[0].R, Bad);
    DU::TryGetDouble(F, XKey + n, Punten[0].X, Bad);
    DU::TryGetDouble(F, ZKey + n, Punten[0].Z, Bad);
  } else if (Letter == U'P') {
    Punten.assign(5, TDistantiePunt{});
    for (int k = 0; k <= 4; ++k) {
      const std::string nk = n + std::to_string(k);
      TDistantiePunt& p = Punten[static_cast<size_t>(k)];
      DU::TryGetDouble(F, RKey + nk, p.R, Bad);
      DU::TryGetDouble(F, XKey + nk, p.X, Bad);
      DU::TryGetDouble(F, ZKey + nk, p.Z, Bad);
    }
  }
}

void ReadDistanceProtectionType(const TFieldDict& F, TDistantieType& T, bool& Bad) {
  DU::TryGetString(F, "ShortName", T.ShortNaam);
  auto d = [&](std::string_view Key, double& V) { DU::TryGetDouble(F, Key, V, Bad); };
  d("TInput", T.Tinput);
  d("TOutput", T.Toutput);
  d("Ie>", T.Iegroot);
  d("I>", T.Igroot);
  d("U<", T.Uklein);
  d("Z<", T.Zklein);
  d("Kn", T.Kn);
  d("KnAngle", T.Knhoek);
  // Positions 1 to 4 stand for the zones 1, 2, 3 and -1.
  for (int n = 1; n <= 4; ++n) {
    const int z = n == 4 ? -1 : n;
    const std::string zs = std::to_string(z);
    TDistantieZone& zone = T.Zone[z];
    DU::TryGetBool(F, "Present" + zs, zone.Aanwezig, Bad);
    if (zone.Aanwezig) {
      DU::TryGetChar(F, "Characteristic" + zs, zone.Karakteristiek, Bad);
      ReadZonePoints(F, zone.Karakteristiek, "R", "X", "Z", n, zone.Punten, Bad);
      DU::TryGetBool(F, "EarthFault" + zs + "Present", zone.AardfoutAanwezig, Bad);
      if (zone.AardfoutAanwezig) {
        DU::TryGetChar(F, "EarthFault" + zs + "Characteristic", zone.AardfoutKarakteristiek, Bad);
        ReadZonePoints(F, zone.AardfoutKarakteristiek, "Re", "Xe", "Ze", n, zone.AardfoutPunten, Bad);
      }
    }
    d("T" + zs, T.t[z]);
  }
  d("T4", T.t[4]);
  d("T0", T.t[0]);
}

// The current-protection type record of a tag, or nullptr. The third stages
// are records of 9.12 files only.
TStroomType* StroomTypeOfTag(TKwReader& R, std::string_view Tag, TVermogenSchakelaar& V) {
  if (SameTextAscii(Tag, "#CurrentProtection1Type")) return V.Stroom1.Type_.get();
  if (SameTextAscii(Tag, "#CurrentProtection2Type")) return V.Stroom2.Type_.get();
  if (R.AtLeast(912) && SameTextAscii(Tag, "#CurrentProtection3Type")) return V.Stroom3.Type_.get();
  if (SameTextAscii(Tag, "#EarthFaultProtection1Type")) return V.Aard1.Type_.get();
  if (SameTextAscii(Tag, "#EarthFaultProtection2Type")) return V.Aard2.Type_.get();
  if (R.AtLeast(912) && SameTextAscii(Tag, "#EarthFaultProtection3Type")) return V.Aard3.Type_.get();
  if (SameTextAscii(Tag, "#UnbalanceProtectionType")) return V.Onbalans.Type_.get();
  return nullptr;
}

bool ReadVermogenSchakelaarPart(TKwReader& R, const TRecord& Rec, TVermogenSchakelaar& V, bool& Bad) {
  const TFieldDict& F = R.Fields;
  auto d = [&](std::string_view Key, double& Val) { DU::TryGetDouble(F, Key, Val, Bad); };
  const std::string_view tag = Rec.Tag;
  if (SameTextAscii(tag, "#CircuitBreakerType")) {
    TVermogenSchakelaarType& T = *V.VermogenSchakelaarType;
    DU::TryGetString(F, "ShortName", T.ShortNaam);
    d("Unom", T.Unom);
    d("Inom", T.Inom);
    d("SwitchTime", T.Schakeltijd);
    d("IkMake", T.Ikmaak);
    d("IkBreak", T.Ikbreek);
    d("IkDynamic", T.Ikdynamisch);
    d("IkThermal", T.Ikthermisch);
    d("Tthermal", T.Tthermisch);
  } else if (TStroomType* st = StroomTypeOfTag(R, tag, V)) {
    ReadCurrentProtectionTypePart(F, *st, Bad);
  } else if (SameTextAscii(tag, "#ThermalProtection")) {
    TBeveiligingThermisch& T = V.Thermisch;
    d("Ipre", T.Ipre);
    d("Fa", T.Fa);
    d("Q", T.q);
    d("I>", T.Igroot);
    d("Tau>", T.Taugroot);
    d("IStart", T.Istart);
    d("TauStart", T.Taustart);
    d("I>>", T.Igroter);
    d("T>>", T.Tgroter);
    d("DropOffPickupRatio", T.Afval);
  } else if (SameTextAscii(tag, "#DifferentialProtectionType")) {
    TBeveiligingDifferentiaal& D = V.Differentiaal;
    DU::TryGetString(F, "Name", D.Type_.Naam);
    d("Tinput", D.Type_.Tinput);
    d("Toutput", D.Type_.Toutput);
    DU::TryGetShortInt(F, "SettingSort", D.Type_.InstellingSoort, Bad);
    d("dI>", D.Type_.dIgroot);
    d("T>", D.Type_.Tgroot);
    d("dI>>", D.Type_.dIgroter);
    d("T>>", D.Type_.Tgroter);
    d("m", D.Type_.m);
    d("dId", D.Type_.dId);
    d("k1", D.k1);
    d("k2", D.k2);
    d("k3", D.k3);
    d("k4", D.k4);
    DU::TryGetBool(F, "ReleaseByCurrentProtection", D.Vrijgave, Bad);
    DU::TryGetBool(F, "NoOwnMeasurement", D.GeenEigenMeting, Bad);
  } else if (SameTextAscii(tag, "#DifferentialProtectionMeasurePoint")) {
    AddDeferredReference(V, F, "Object", "differentiaalbeveiligingandermeetpunt");
  } else if (SameTextAscii(tag, "#EarthFaultDifferentialProtection")) {
    d("dI>", V.AardDifferentiaal.dIgroot);
    d("T>", V.AardDifferentiaal.Tgroot);
    if (TKetmarObject* other = FindGuidObject<TKetmarObject>(R.Guids, DU::ReturnGUID(F, "OtherMeasurePoint")))
      V.AardDifferentiaal.AnderMeetpunt = other;
  } else if (SameTextAscii(tag, "#VectorJumpProtection")) {
    d("Phi>", V.Vectorsprong.dPhigroot);
    d("T>", V.Vectorsprong.Tgroot);
  } else if (SameTextAscii(tag, "#FrequencyProtection")) {
    d("F<", V.Frequentie.Fklein);
    d("F>", V.Frequentie.Fgroot);
  } else if (SameTextAscii(tag, "#VoltageProtectionType")) {
    TSpanningType& T = *V.Spanning.Type_;
    DU::TryGetString(F, "ShortName", T.ShortNaam);
    d("Unom", T.Unom);
    d("Tinput", T.Tinput);
    d("Toutput", T.Toutput);
    d("U<", T.Uklein);
    d("T<", T.Tklein);
    d("U<<", T.Ukleiner);
    d("T<<", T.Tkleiner);
    d("U>", T.Ugroot);
    d("T>", T.Tgroot);
    d("U>>", T.Ugroter);
    d("T>>", T.Tgroter);
    d("Ue>", T.Uegroot);
    d("Te>", T.Tegroot);
  } else if (SameTextAscii(tag, "#DistanceProtectionType")) {
    ReadDistanceProtectionType(F, *V.Distantie.Type_, Bad);
  } else if (SameTextAscii(tag, "#BlockProtection")) {
    const int32_t p = ReadProtectionIndex(F, "ProtectionIndex", Bad);
    const int32_t b = ReadProtectionIndex(F, "BlockProtectionIndex", Bad);
    AddDeferredReference(V, F, "BlockCircuitBreaker",
                         "blokkeerbeveiliging:" + std::to_string(p) + ":" + std::to_string(b));
  } else if (SameTextAscii(tag, "#ReserveSwitch")) {
    AddDeferredReference(V, F, "CircuitBreaker", "reservevermogenschakelaar");
  } else if (SameTextAscii(tag, "#TransferTripSwitch")) {
    const int32_t p = ReadProtectionIndex(F, "ProtectionIndex", Bad);
    AddDeferredReference(V, F, "TransferCircuitBreaker", "meeneemvermogenschakelaar:" + std::to_string(p));
  } else {
    return ReadSecundairCommonRecord(R, Rec, V, Bad);
  }
  return true;
}

void FinishVermogenSchakelaar(TKwReader& R, TOwned<TVermogenSchakelaar> Obj, bool Bad) {
  CompleteVermogenSchakelaarType(*Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
  if (Bad) {
    R.Fail(InvalidValueMessage(DescribeKetmarObject(Obj.get(), 8)));
    return;
  }
  std::string msg;
  if (!CheckVermogenSchakelaar(Obj.get(), msg, true, false)) {
    R.Fail(msg);
    return;
  }
  const std::string key = OccupancyKey(R, *Obj);
  if (IsOccupied(R, R.SchakelaarDict, key, *Obj, Vertaal("reeds schakelaar in veld;"))) return;
  if (IsOccupied(R, R.BeveiligingDict, key, *Obj, Vertaal("reeds beveiliging in veld;"))) return;
  TVermogenSchakelaar* obj = Obj.get();
  LinkSecundair(R, std::move(Obj));
  R.SchakelaarDict.emplace(key, obj);
  R.BeveiligingDict.emplace(key, obj);
}

// ---- Indicator ----

void ReadVerklikkerGeneral(TKwReader& R, TVerklikker& V, bool& Bad) {
  const TFieldDict& F = R.Fields;
  DU::TryGetDouble(F, "PhaseCurrent", V.FaseStroom, Bad);
  DU::TryGetBool(F, "PhaseDirectionSensitive", V.FaseRichtingsgevoelig, Bad);
  DU::TryGetDouble(F, "PhaseResponseTime", V.FaseResponsTijd, Bad);
  DU::TryGetDouble(F, "EarthCurrent", V.AardStroom, Bad);
  DU::TryGetDouble(F, "EarthVoltage", V.AardSpanning, Bad);
  DU::TryGetDouble(F, "EarthResponseTime", V.AardResponsTijd, Bad);
  DU::TryGetBool(F, "AutoReset", V.AutoReset, Bad);
  DU::TryGetBool(F, "RemoteSignaling", V.VerreMelding, Bad);
}

void FinishVerklikker(TKwReader& R, TOwned<TVerklikker> Obj, bool Bad) {
  if (Bad) {
    R.Fail(InvalidValueMessage(DescribeKetmarObject(Obj.get(), 8)));
    return;
  }
  std::string msg;
  if (!CheckVerklikker(Obj.get(), msg, true, false)) {
    R.Fail(msg);
    return;
  }
  const std::string key = OccupancyKey(R, *Obj);
  if (IsOccupied(R, R.VerklikkerDict, key, *Obj, OccupiedNounText(*Obj))) return;
  TVerklikker* obj = Obj.get();
  LinkSecundair(R, std::move(Obj));
  R.VerklikkerDict.emplace(key, obj);
}

// Runs a secondary section: Create makes the object without host at side 0,
// General reads the kind's own "#General" keys after the common ones.
template <class T, class FCreate, class FGeneral, class FPart, class FFinish>
void RunSecundairSection(TKwReader& R, FCreate&& Create, FGeneral&& General, FPart&& Part, FFinish&& Finish) {
  RunSection<T>(
      R, false,
      [&](bool& Bad) {
        TOwned<T> obj = Create(nullptr, nullptr, 0);
        ReadSecundairGeneral(R, *obj, Bad);
        General(*obj, Bad);
        return obj;
      },
      [&](const TRecord& Rec, T& Obj, bool& Bad) { Part(R, Rec, Obj, Bad); },
      [&](TOwned<T> Obj, bool Bad) { Finish(R, std::move(Obj), Bad); });
}

}  // namespace

// ---- Texts, frames, legends ----

void ReadTextSection(TKwReader& R) {
  RunSection<TTekst>(
      R, R.Option != 0,
      [&](bool& Bad) {
        TOwned<TTekst> t = CreateTekst(nullptr);
        ReadObjectHeader(R.Fields, *t, Bad);
        return t;
      },
      [&](const TRecord& Rec, TTekst& T, bool& Bad) {
        const TFieldDict& F = R.Fields;
        if (SameTextAscii(Rec.Tag, "#Line")) {
          T.Tekst.push_back(ParserUtils::ParseUnquotedString(Rec.Rest, false));
        } else if (SameTextAscii(Rec.Tag, "#Presentation")) {
          TTekstPresentatie* p = AddTekstPresentatie(&T, nullptr, 0, 0);
          p->Sheet = SheetByGuid(R.Guids, R.Netwerk, DU::ReturnGUID(F, "Sheet"));
          DU::TryGetGridInt(F, "X", p->X, Bad);
          DU::TryGetGridInt(F, "Y", p->Y, Bad);
          DU::TryGetColor(F, "TextColor", p->TekstKleur);
          DU::TryGetSmallInt(F, "TextSize", p->TekstGrootte, Bad);
          DU::TryGetString(F, "Font", p->Lettertype);
          DU::TryGetShortInt(F, "TextStyle", p->TekstStijl, Bad);
          DU::TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
        }
      },
      [&](TOwned<TTekst> T, bool Bad) {
        FinishDrawing(
            R, std::move(T), Bad, [](const TTekst* O, std::string& M) { return CheckTekst(O, M, false); },
            R.Netwerk.TekstLijst);
      });
}

void ReadFrameSection(TKwReader& R) {
  RunSection<TKader>(
      R, R.Option != 0,
      [&](bool& Bad) {
        TOwned<TKader> k = CreateKader(nullptr);
        ReadObjectHeader(R.Fields, *k, Bad);
        DU::TryGetString(R.Fields, "Name", k->Naam);
        DU::TryGetBool(R.Fields, "Container", k->Container, Bad);
        DU::TryGetString(R.Fields, "Image", k->Afbeelding);
        return k;
      },
      [&](const TRecord& Rec, TKader& K, bool& Bad) {
        const TFieldDict& F = R.Fields;
        if (SameTextAscii(Rec.Tag, "#Line")) {
          K.Tekst.push_back(ParserUtils::ParseUnquotedString(Rec.Rest, false));
        } else if (SameTextAscii(Rec.Tag, "#Extra")) {
          K.Bijzonderheden.push_back(ParserUtils::ParseUnquotedString(Rec.Rest, true));
        } else if (SameTextAscii(Rec.Tag, "#Geo")) {
          K.GeoSeriesLijst.emplace_back();
          ReadCoordinates(F, K.GeoSeriesLijst.back());
        } else if (SameTextAscii(Rec.Tag, "#Presentation")) {
          TKaderPresentatie* p = AddKaderPresentatie(&K, nullptr);
          p->Sheet = SheetByGuid(R.Guids, R.Netwerk, DU::ReturnGUID(F, "Sheet"));
          p->Soort = TextToKaderSoort(DU::ReturnString(F, "Sort"), Bad);
          DU::TryGetInt(F, "NameX", p->NaamX, Bad);
          DU::TryGetInt(F, "NameY", p->NaamY, Bad);
          DU::TryGetBool(F, "Filled", p->Opvulling, Bad);
          DU::TryGetColor(F, "FillColor", p->Opvulkleur);
          DU::TryGetInt(F, "ImageSize", p->AfbeeldingGrootte, Bad);
          ReadDrawingLineFields(F, *p, Bad);
          ReadDrawingTextFields(F, *p, Bad);
          DU::TryGetBool(F, "NoText", p->GeenTekst, Bad);
          DU::TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
          DU::TryGetInt(F, "StringsX", p->StringsX, Bad);
          DU::TryGetInt(F, "StringsY", p->StringsY, Bad);
          ReadCorners(F, "FirstCorners", p->Hoeken);
        }
      },
      [&](TOwned<TKader> K, bool Bad) {
        FinishDrawing(
            R, std::move(K), Bad, [](const TKader* O, std::string& M) { return CheckKader(O, M, false); },
            R.Netwerk.KaderLijst);
      });
}

void ReadLegendSection(TKwReader& R) {
  TLegendaCel* cel = nullptr;  // the latest "#Cell" of the current legend
  RunSection<TLegenda>(
      R, R.Option != 0,
      [&](bool& Bad) {
        cel = nullptr;
        TOwned<TLegenda> l = CreateLegenda(nullptr);
        ReadObjectHeader(R.Fields, *l, Bad);
        DU::TryGetSmallInt(R.Fields, "Rows", l->Rijen, Bad);
        DU::TryGetSmallInt(R.Fields, "Columns", l->Kolommen, Bad);
        return l;
      },
      [&](const TRecord& Rec, TLegenda& L, bool& Bad) {
        const TFieldDict& F = R.Fields;
        if (SameTextAscii(Rec.Tag, "#Merge")) {
          L.Samenvoegingen.push_back(TrimBlanks(Rec.Rest));
        } else if (SameTextAscii(Rec.Tag, "#Cell")) {
          cel = AddLegendaCel(&L);
          DU::TryGetSmallInt(F, "Row", cel->Rij, Bad);
          DU::TryGetSmallInt(F, "Column", cel->Kolom, Bad);
          DU::TryGetSmallInt(F, "TextSize", cel->TekstGrootte, Bad);
        } else if (SameTextAscii(Rec.Tag, "#Text")) {
          if (cel != nullptr) cel->Tekst.push_back(TextAfterTag(Rec.Line));
        } else if (SameTextAscii(Rec.Tag, "#Presentation")) {
          TLegendaPresentatie* p = AddLegendaPresentatie(&L, nullptr, 0, 0, 0, 0);
          p->Sheet = SheetByGuid(R.Guids, R.Netwerk, DU::ReturnGUID(F, "Sheet"));
          DU::TryGetGridInt(F, "X1", p->X1, Bad);
          DU::TryGetGridInt(F, "Y1", p->Y1, Bad);
          DU::TryGetGridInt(F, "X2", p->X2, Bad);
          DU::TryGetGridInt(F, "Y2", p->Y2, Bad);
          ReadDrawingLineFields(F, *p, Bad);
          ReadDrawingTextFields(F, *p, Bad);
          DU::TryGetBool(F, "NoText", p->GeenTekst, Bad);
          DU::TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
        }
      },
      [&](TOwned<TLegenda> L, bool Bad) {
        cel = nullptr;
        FinishDrawing(
            R, std::move(L), Bad, [](TLegenda* O, std::string& M) { return CheckLegenda(O, M, true, false); },
            R.Netwerk.LegendaLijst);
      });
}

// ---- Secondary objects ----

void ReadMeasureFieldSection(TKwReader& R) {
  RunSecundairSection<TMeetveld>(
      R, CreateMeetveld, [&](TMeetveld& M, bool& Bad) { ReadMeetTrafoGeneral(R, M, Bad); }, ReadMeetveldPart,
      FinishMeetveld);
}

void ReadLoadSwitchSection(TKwReader& R) {
  RunSecundairSection<TLastSchakelaar>(
      R, CreateLastSchakelaar, [&](TLastSchakelaar& S, bool& Bad) { ReadLastSchakelaarGeneral(R, S, Bad); },
      ReadLastSchakelaarPart, FinishLastSchakelaar);
}

void ReadFuseSection(TKwReader& R) {
  RunSecundairSection<TSmeltVeiligheid>(
      R, CreateSmeltVeiligheid, [&](TSmeltVeiligheid& S, bool&) { ReadSmeltVeiligheidGeneral(R, S); },
      ReadSmeltVeiligheidPart, FinishSmeltVeiligheid);
}

void ReadCircuitBreakerSection(TKwReader& R) {
  RunSecundairSection<TVermogenSchakelaar>(
      R, CreateVermogenSchakelaar,
      [&](TVermogenSchakelaar& V, bool& Bad) { ReadVermogenSchakelaarGeneral(R, V, Bad); },
      ReadVermogenSchakelaarPart, FinishVermogenSchakelaar);
}

void ReadIndicatorSection(TKwReader& R) {
  RunSecundairSection<TVerklikker>(
      R, CreateVerklikker, [&](TVerklikker& V, bool& Bad) { ReadVerklikkerGeneral(R, V, Bad); },
      [](TKwReader& RR, const TRecord& Rec, TVerklikker& V, bool& Bad) {
        return ReadSecundairCommonRecord(RR, Rec, V, Bad);
      },
      FinishVerklikker);
}

}  // namespace norvath::inline NORVATH_PRODUCT
