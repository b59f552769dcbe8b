// Section readers of the secondary objects ([MEASURE FIELD], [LOAD SWITCH],
// [FUSE], [CIRCUIT BREAKER], [INDICATOR]) of the Ketmar keyword file
// versions, on the frame both products share (formats/common/kwsecundair.h)
// with the Ketmar rows. One reader per section serves every version; the keys
// a version adds are read behind an AtLeast guard: the loading limits of load
// switches and breakers, the fuse colour and the current-protection colours
// from 9.10 on, the earth-fault colours from 9.11 on, the third current and
// earth-fault protection of a circuit breaker from 9.12 on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check.h"
#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "formats/common/joinedkey.h"
#include "formats/common/kwsecundair.h"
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

// ---- Rows of the shared secondary readers ----

void ReadSecundairHead(TKwReader& R, TSecundair& Obj, bool& Bad) { ReadKetmarObjectHead(R, Obj, Obj.Nr, Bad); }

// Called through the Look row of kSecundairRows, so the shared readers need not know the key name
// "TextStyle".
void ReadSecundairLook(TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad) {
  ReadPresentationLook(R, P, "TextStyle", Bad);
}

// ---- Type records ----

// The keys of a current-protection type's setting sort, for every sort but 0.
void ReadCurrentSettings(TRec& r, TStroomType& T) {
  // InstellingSoort has to be filled in before this runs, as it alone selects the keys. A sort
  // outside the branches below, such as 5 or 16, reads nothing and is not marked bad here.
  const int8_t soort = T.InstellingSoort;
  if (soort == 1) {
    // Sort 1 has three stages, each a plain pair of current and time.
    r.Dbl("I>", T.Igroot);
    r.Dbl("T>", T.Tgroot);
    r.Dbl("I>>", T.Igroter);
    r.Dbl("T>>", T.Tgroter);
    r.Dbl("I>>>", T.Igrootst);
    r.Dbl("T>>>", T.Tgrootst);
    r.Dbl("DropOffPickupRatio", T.Afval);
    r.Dbl("Treset", T.Treset);
  } else if (soort >= 11 && soort <= 15) {
    // For sorts 11 to 15 the first stage has no fixed time: "T>" is not read, and "m" and "Id" are
    // read instead. The second and third stages remain pairs of current and time.
    r.Dbl("I>", T.Igroot);
    r.Dbl("I>>", T.Igroter);
    r.Dbl("T>>", T.Tgroter);
    r.Dbl("I>>>", T.Igrootst);
    r.Dbl("T>>>", T.Tgrootst);
    r.Dbl("m", T.m);
    r.Dbl("Id", T.Id);
    r.Bool("UProportional", T.Uproportioneel);
    r.Dbl("DropOffPickupRatio", T.Afval);
    r.Dbl("Treset", T.Treset);
    r.Short("ResetMethod", T.Resetmethode);
  } else if (soort == 21) {
    // Sort 21 reads the stages of sorts 11 to 15 and adds five curve values, "Alfa", "Beta", "c",
    // "d" and "e". It does not read "UProportional" or "ResetMethod".
    r.Dbl("I>", T.Igroot);
    r.Dbl("I>>", T.Igroter);
    r.Dbl("T>>", T.Tgroter);
    r.Dbl("I>>>", T.Igrootst);
    r.Dbl("T>>>", T.Tgrootst);
    r.Dbl("m", T.m);
    r.Dbl("Alfa", T.Alfa);
    r.Dbl("Beta", T.Beta);
    r.Dbl("c", T.c);
    r.Dbl("d", T.d);
    r.Dbl("e", T.e);
    r.Dbl("Id", T.Id);
    r.Dbl("DropOffPickupRatio", T.Afval);
    r.Dbl("Treset", T.Treset);
  } else if (soort == 31 || soort == 32) {
    // Two stages only, and neither a drop-off ratio nor a reset time.
    r.Dbl("I>", T.Igroot);
    r.Dbl("I>>", T.Igroter);
    r.Dbl("T>>", T.Tgroter);
    r.Dbl("m", T.m);
  } else if (soort == 41) {
    // The six stage keys of sort 1, extended with "Ilt", "Ist" and "Alfa". The drop-off ratio is
    // read, but "Treset" is not.
    r.Dbl("I>", T.Igroot);
    r.Dbl("T>", T.Tgroot);
    r.Dbl("I>>", T.Igroter);
    r.Dbl("T>>", T.Tgroter);
    r.Dbl("I>>>", T.Igrootst);
    r.Dbl("T>>>", T.Tgrootst);
    r.Dbl("Ilt", T.Ilt);
    r.Dbl("Ist", T.Ist);
    r.Dbl("Alfa", T.Alfa);
    r.Dbl("DropOffPickupRatio", T.Afval);
  }
}

// Given to both the fuse type reader and the current-protection type reader. The settings reader
// goes along as a function pointer, so the shared code can call back for the keys that depend on
// the sort.
constexpr TKwProtectionTypeRows kProtectionTypeRows{
    .FuseThreePhase = true, .CurrentTimes = true, .CurrentSettings = ReadCurrentSettings};

// Each row pairs a key with the member it fills, and ReadTypeRecord works through the table. A
// further plain number of the type therefore needs a row here and no new reading code.
constexpr TTypeRecordKey<TLastSchakelaarType> kLoadSwitchTypeKeys[] = {
    {"Unom", &TLastSchakelaarType::Unom},           {"Inom", &TLastSchakelaarType::Inom},
    {"IkMake", &TLastSchakelaarType::Ikmaak},       {"IkDynamic", &TLastSchakelaarType::Ikdynamisch},
    {"IkThermal", &TLastSchakelaarType::Ikthermisch}, {"TThermal", &TLastSchakelaarType::Tthermisch}};

// Differs from the load switch table by the switching time and the breaking current, "SwitchTime"
// and "IkBreak".
constexpr TTypeRecordKey<TVermogenSchakelaarType> kCircuitBreakerTypeKeys[] = {
    {"Unom", &TVermogenSchakelaarType::Unom},
    {"Inom", &TVermogenSchakelaarType::Inom},
    {"SwitchTime", &TVermogenSchakelaarType::Schakeltijd},
    {"IkMake", &TVermogenSchakelaarType::Ikmaak},
    {"IkBreak", &TVermogenSchakelaarType::Ikbreek},
    {"IkDynamic", &TVermogenSchakelaarType::Ikdynamisch},
    {"IkThermal", &TVermogenSchakelaarType::Ikthermisch},
    {"Tthermal", &TVermogenSchakelaarType::Tthermisch}};

// The setting keys are the literal texts of the file, comparison signs included: "U<" and "U<<"
// are two separate keys for two separate members.
constexpr TTypeRecordKey<TSpanningType> kVoltageProtectionTypeKeys[] = {
    {"Unom", &TSpanningType::Unom},     {"Tinput", &TSpanningType::Tinput}, {"Toutput", &TSpanningType::Toutput},
    {"U<", &TSpanningType::Uklein},     {"T<", &TSpanningType::Tklein},     {"U<<", &TSpanningType::Ukleiner},
    {"T<<", &TSpanningType::Tkleiner},  {"U>", &TSpanningType::Ugroot},     {"T>", &TSpanningType::Tgroot},
    {"U>>", &TSpanningType::Ugroter},   {"T>>", &TSpanningType::Tgroter},   {"Ue>", &TSpanningType::Uegroot},
    {"Te>", &TSpanningType::Tegroot}};

// A host that is itself a secondary object counts as not found (the check
// then rejects the object), so that no description ever follows a chain of
// secondary hosts; without a node the field key takes the empty GUID text.
constexpr TKwSecundairRows kSecundairRows{.Head = ReadSecundairHead,
                                          .Look = ReadSecundairLook,
                                          .LoadSwitchTypeKeys = kLoadSwitchTypeKeys,
                                          .CircuitBreakerTypeKeys = kCircuitBreakerTypeKeys,
                                          .VoltageProtectionTypeKeys = kVoltageProtectionTypeKeys};

// ---- Secondary objects: shared parts ----

// Offers the type name to the type library by the voltage of the node the
// object sits at (OfferTypeAtSecundair).
template <class TType, class FFind>
void OfferTypeAtNode(TKwReader& R, const TSecundair& Obj, TType& Type, FFind&& Find,
                     void (*Copy)(const TType&, TType&)) {
  // The voltage comes from the node the object sits at, so the object's place must be known before
  // this is called. Types that do not depend on voltage go through OfferLibraryType instead.
  OfferTypeAtSecundair(R.Netwerk, Obj, Type, std::forward<FFind>(Find), Copy);
}

// An overload that fills in the Ketmar rows. The call inside has one argument more and so reaches
// the shared function, not this one again. The result tells whether the tag was recognised.
bool ReadSecundairCommonRecord(TKwReader& R, std::string_view Tag, TSecundair& Obj, bool& Bad) {
  return ReadSecundairCommonRecord(R, kSecundairRows, Tag, Obj, Bad);
}

// Also an overload that only adds the rows. Ownership passes on with the move, so a caller must do
// all its work on the object before calling this.
template <class T>
void FinishSecundair(TKwReader& R, TOwned<T> Obj, bool Bad, bool (*Check)(T*, std::string&, bool, bool),
                     std::initializer_list<TFieldOccupancy> Fields, bool AtSideOnly = false) {
  FinishSecundair(R, kSecundairRows, std::move(Obj), Bad, Check, Fields, AtSideOnly);
}

// Names the index in the reader, the test whether a field already holds an indicator, and the
// function that adds one. FinishVerklikker passes it on for the field test.
constexpr TFieldOccupancy kVerklikkerField{&TKwReader::VerklikkerDict, HasVerklikkerInVeld, AddVerklikkerInVeld, ""};

// The loading limits of a load switch or a circuit breaker, keys of 9.10 and later.
template <class T>
void ReadLoadrateKeys(const TKwReader& R, T& Obj, bool& Bad) {
  // Works for any type with the members EigenBmax and EigenBmaxmax. Keeping the version guard here
  // means the load switch and the breaker cannot drift apart on it.
  if (R.Before(K910)) return;
  DU::TryGetDouble(R.Fields, "LoadrateMax", Obj.EigenBmax, Bad);
  DU::TryGetDouble(R.Fields, "LoadrateMaxmax", Obj.EigenBmaxmax, Bad);
}

// ---- Measure field ----

void ReadMeetTrafoGeneral(TKwReader& R, TMeetveld& M, bool& Bad) {
  const TFieldDict& F = R.Fields;
  // The general record holds presence, function and type name of the transformers; the details of
  // the types follow in records of their own, which ReadMeetveldPart handles.
  DU::TryGetBool(F, "VoltageMeasureTransformerPresent", M.SpanningMeetTrafo.Aanwezig, Bad);
  DU::TryGetString(F, "VoltageMeasureTransformerFunction", M.SpanningMeetTrafo.Functie);
  TSpanningMeetTrafoType& sType = *M.SpanningMeetTrafo.SpanningMeetTrafoType;
  DU::TryGetString(F, "VoltageMeasureTransformerType", sType.Naam);
  // Instrument transformer types are found by name alone; no node voltage takes part, unlike the
  // switch and fuse types.
  OfferLibraryType(sType, FindSpanningMeetTrafoType, CopySpanningMeetTrafoType);
  // The loop counter is both the array index and the digit in the key, so element 0 is not touched
  // here. For i = 2 the keys are "CurrentMeasureTransformer2Present",
  // "CurrentMeasureTransformer2Function" and "CurrentMeasureTransformer2Type".
  for (int i = 1; i <= 3; ++i) {
    const std::string_view prefix = "CurrentMeasureTransformer";
    const std::string_view n = DigitKeyPart(i);
    TStroomMeetTrafo& trafo = M.StroomMeetTrafo[i];
    DU::TryGetBool(F, TJoinedKey{prefix, n, "Present"}, trafo.Aanwezig, Bad);
    DU::TryGetString(F, TJoinedKey{prefix, n, "Function"}, trafo.Functie);
    TStroomMeetTrafoType& cType = *trafo.StroomMeetTrafoType;
    DU::TryGetString(F, TJoinedKey{prefix, n, "Type"}, cType.Naam);
    OfferLibraryType(cType, FindStroomMeetTrafoType, CopyStroomMeetTrafoType);
  }
}

// Returns true as soon as a reader has taken the record. The tags special to a measure field are
// tried first, then the measurement records, and last the records shared by the secondary objects,
// whose answer is passed on.
bool ReadMeetveldPart(TKwReader& R, std::string_view Tag, TMeetveld& M, bool& Bad) {
  const TFieldDict& F = R.Fields;
  if (SameTextAscii(Tag, "#VoltageMeasureTransformerType")) {
    // Writes into the type object that may already have been filled from the library by the
    // general record, so values given in the file come last.
    TSpanningMeetTrafoType& T = *M.SpanningMeetTrafo.SpanningMeetTrafoType;
    DU::TryGetString(F, "TransferRatio", T.Overzetverhouding);
    DU::TryGetString(F, "Class", T.Klasse);
    DU::TryGetDouble(F, "Power", T.Vermogen, Bad);
    return true;
  }
  for (int i = 1; i <= 3; ++i) {
    // The digit sits in the middle of the tag: "#CurrentMeasureTransformer3Type" matches at i = 3
    // and fills the third transformer's type.
    if (!SameTextAscii(Tag, TJoinedKey{"#CurrentMeasureTransformer", DigitKeyPart(i), "Type"}.Text())) continue;
    TStroomMeetTrafoType& T = *M.StroomMeetTrafo[i].StroomMeetTrafoType;
    DU::TryGetString(F, "TransferRatio", T.Overzetverhouding);
    DU::TryGetString(F, "Class", T.Klasse);
    DU::TryGetDouble(F, "Power", T.Vermogen, Bad);
    // From here on the keys exist for current transformers only; the voltage transformer type
    // above stops at the power.
    DU::TryGetDouble(F, "Inom", T.Inom, Bad);
    DU::TryGetDouble(F, "IkDynamic", T.Ikdynamisch, Bad);
    DU::TryGetDouble(F, "IkThermal", T.Ikthermisch, Bad);
    DU::TryGetDouble(F, "TThermal", T.Tthermisch, Bad);
    return true;
  }
  if (ReadMeasurementRecord(R, kSecundairRows, Tag, M)) return true;
  return ReadSecundairCommonRecord(R, Tag, M, Bad);
}

// A measure field goes straight to the shared finish: it has no type of its own to complete first,
// as switches, fuses and breakers do.
void FinishMeetveld(TKwReader& R, TOwned<TMeetveld> Obj, bool Bad) {
  // Only a measure field at a terminal of its host takes part in the field test.
  FinishSecundair(R, std::move(Obj), Bad, CheckMeetveld, {kMeetveldField}, true);
}

// ---- Load switch ----

void ReadLastSchakelaarGeneral(TKwReader& R, TLastSchakelaar& S, bool& Bad) {
  const TFieldDict& F = R.Fields;
  // The key is looked up exactly as spelled here; changing the spelling changes which key of the
  // file is read.
  DU::TryGetBool(F, "Seperation", S.Scheiding, Bad);
  DU::TryGetBool(F, "RemoteControl", S.Afstandbediening, Bad);
  DU::TryGetDouble(F, "FailureFrequency", S.Faalfrequentie, Bad);
  DU::TryGetDouble(F, "RepairDuration", S.Reparatieduur, Bad);
  ReadLoadrateKeys(R, S, Bad);
  TLastSchakelaarType& T = *S.LastSchakelaarType;
  // The name must be in the type before the library is asked, since the search is by that name
  // together with the node's voltage.
  DU::TryGetString(F, "LoadSwitchType", T.Naam);
  OfferTypeAtNode(R, S, T, FindLastSchakelaarTypeForUnom, CopyLastSchakelaarType);
}

// Only the type record is special to a load switch; any other tag is left to the shared records,
// and their result is returned.
bool ReadLastSchakelaarPart(TKwReader& R, std::string_view Tag, TLastSchakelaar& S, bool& Bad) {
  if (SameTextAscii(Tag, "#LoadSwitchType")) {
    TRec r{R, Bad};
    ReadTypeRecord(r, kSecundairRows.LoadSwitchTypeKeys, *S.LastSchakelaarType);
    return true;
  }
  return ReadSecundairCommonRecord(R, Tag, S, Bad);
}

void FinishLastSchakelaar(TKwReader& R, TOwned<TLastSchakelaar> Obj, bool Bad) {
  // Has to run before the move, after which Obj is empty, and before the check, which should see
  // the completed type. The dummy low-voltage node is only lent; the network keeps owning it.
  CompleteLastSchakelaarType(*Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
  FinishSecundair(R, std::move(Obj), Bad, CheckLastSchakelaar, {kSchakelaarField});
}

// ---- Fuse ----

void ReadSmeltVeiligheidGeneral(TKwReader& R, TSmeltVeiligheid& S) {
  // There is no Bad flag among the parameters because the keys read here are texts and a colour,
  // whose readers do not report bad values.
  const TFieldDict& F = R.Fields;
  TSmeltveiligheidType& T = *S.SmeltveiligheidType;
  DU::TryGetString(F, "FuseType", T.Naam);
  // The lambda fixes the third argument of the search, so that it fits the name and voltage
  // signature OfferTypeAtNode expects.
  OfferTypeAtNode(
      R, S, T, [](std::string_view Naam, double Unom) { return FindSmeltveiligheidTypeForUnom(Naam, Unom, false); },
      CopySmeltveiligheidType);
  // Files before 9.10 have no fuse colour, so S.Kleur is left as it was created.
  if (R.AtLeast(K910)) DU::TryGetColor(F, "Color", S.Kleur);
}

bool ReadSmeltVeiligheidPart(TKwReader& R, std::string_view Tag, TSmeltVeiligheid& S, bool& Bad) {
  if (SameTextAscii(Tag, "#FuseType")) {
    TRec r{R, Bad};
    // A fuse type is read by its own shared reader with the protection rows, not through a plain
    // key table as the load switch type is.
    ReadFuseTypeRecord(r, kProtectionTypeRows, *S.SmeltveiligheidType);
    return true;
  }
  return ReadSecundairCommonRecord(R, Tag, S, Bad);
}

void FinishSmeltVeiligheid(TKwReader& R, TOwned<TSmeltVeiligheid> Obj, bool Bad) {
  TKnooppunt* dummy = R.Netwerk.DummyLaagspanningsknooppunt.get();
  // The alias is applied first and the completion follows, both while Obj still owns the fuse; the
  // check inside FinishSecundair then sees the result of both.
  ApplySmeltveiligheidTypeAlias(*Obj, dummy);
  CompleteSmeltveiligheidType(*Obj, dummy);
  FinishSecundair(R, std::move(Obj), Bad, CheckSmeltVeiligheid, {kBeveiligingField});
}

// ---- Circuit breaker ----

// The breaker a reserve switch record names: by GUID, in 9.6 by number.
constexpr TVersionKey kReserveKey{"CircuitBreaker", "CircuitBreakerNumber", K97};

// The numbers of a breaker reference of a read by number, in decimal and
// joined by single blanks.
std::string JoinNumbers(std::initializer_list<int32_t> Numbers) {
  // For example {3, 17, 1} gives "3 17 1", and an empty list gives an empty text. The separator is
  // added only once something has been written, so there is no leading blank.
  std::string text;
  for (const int32_t n : Numbers) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  }
  return text;
}

// A protection index of a reference record: a 16-bit number; one outside that
// range is a bad value of the record.
int32_t ReadProtectionIndex(const TFieldDict& F, std::string_view Key, bool& Bad) {
  // 32767 passes, 32768 sets Bad. The value is returned unchanged either way, so the caller
  // carries on with it and the object is turned down at the end through the flag.
  const int32_t v = DU::ReturnInt(F, Key, Bad);
  if (v < INT16_MIN || v > INT16_MAX) Bad = true;
  return v;
}

// Shared by the current, earth-fault and unbalance protections, which all use TStroomType. The
// search goes by name alone, so T.Naam must be filled in first.
void LookUpStroomType(TStroomType& T) {
  OfferLibraryType(T, FindStroomType, CopyStroomType);
}

// Present, active and info of a protection function.
template <class B>
void ReadBeveiligingFlags(const TFieldDict& F, std::string_view Prefix, B& Bev, bool& Bad) {
  // The keys are built from the prefix: "DistanceProtection" gives "DistanceProtectionPresent",
  // "DistanceProtectionActive" and "DistanceProtectionInfo". Any type with the members Aanwezig,
  // Actief and Info can be passed.
  DU::TryGetBool(F, TJoinedKey{Prefix, "Present"}, Bev.Aanwezig, Bad);
  DU::TryGetBool(F, TJoinedKey{Prefix, "Active"}, Bev.Actief, Bad);
  DU::TryGetString(F, TJoinedKey{Prefix, "Info"}, Bev.Info);
}

// The "#General" keys of a current or earth-fault protection; the third
// stages have no direction and angle. The colour is read only where the
// version has it (WithColor).
template <class B>
void ReadStroomGeneral(const TFieldDict& F, std::string_view Prefix, B& Bev, bool WithColor, bool& Bad) {
  ReadBeveiligingFlags(F, Prefix, Bev, Bad);
  // Decided at compile time: for a type without a member Richting this block is not compiled, so
  // such a type needs no RCA either. Adding Richting to a third-stage type would switch both keys
  // on for it.
  if constexpr (requires { Bev.Richting; }) {
    DU::TryGetInt(F, TJoinedKey{Prefix, "Direction"}, Bev.Richting, Bad);
    DU::TryGetDouble(F, TJoinedKey{Prefix, "RCA"}, Bev.RCA, Bad);
  }
  if (WithColor) DU::TryGetColor(F, TJoinedKey{Prefix, "Color"}, Bev.Kleur);
  DU::TryGetString(F, TJoinedKey{Prefix, "Type"}, Bev.Type_->Naam);
  // Must follow the reading of the type name, which is what the lookup works with.
  LookUpStroomType(*Bev.Type_);
}

// Reads the breaker's own data, then its type, then the flags and type names of its protection
// functions. The detailed settings come in later records, which ReadVermogenSchakelaarPart writes
// into the same objects.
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
  ReadLoadrateKeys(R, V, Bad);
  TVermogenSchakelaarType& vsType = *V.VermogenSchakelaarType;
  DU::TryGetString(F, "CircuitBreakerType", vsType.Naam);
  OfferTypeAtNode(R, V, vsType, FindVermogenSchakelaarTypeForUnom, CopyVermogenSchakelaarType);

  // The two colour groups start at different versions: a 9.10 file has colours for the current
  // protections but not for the earth-fault ones, a 9.11 file has both.
  const bool currentColors = R.AtLeast(K910);
  const bool earthFaultColors = R.AtLeast(K911);
  ReadStroomGeneral(F, "CurrentProtection1", V.Stroom1, currentColors, Bad);
  ReadStroomGeneral(F, "CurrentProtection2", V.Stroom2, currentColors, Bad);
  // The colour flag is simply true here, because a file that has the third stage is at least 9.12
  // and so past both colour limits.
  if (R.AtLeast(K912)) ReadStroomGeneral(F, "CurrentProtection3", V.Stroom3, true, Bad);
  ReadStroomGeneral(F, "EarthFaultProtection1", V.Aard1, earthFaultColors, Bad);
  ReadStroomGeneral(F, "EarthFaultProtection2", V.Aard2, earthFaultColors, Bad);
  if (R.AtLeast(K912)) ReadStroomGeneral(F, "EarthFaultProtection3", V.Aard3, true, Bad);

  ReadBeveiligingFlags(F, "VoltageProtection", V.Spanning, Bad);
  // Direction and angle are read separately because this direction is a short integer, while
  // ReadStroomGeneral reads its direction as an int.
  DU::TryGetShortInt(F, "VoltageProtectionDirection", V.Spanning.Richting, Bad);
  DU::TryGetDouble(F, "VoltageProtectionRCA", V.Spanning.RCA, Bad);
  TSpanningType& spType = *V.Spanning.Type_;
  DU::TryGetString(F, "VoltageProtectionType", spType.Naam);
  // Voltage protection types are searched with the node's voltage as well as the name, in contrast
  // to the current and distance types.
  OfferTypeAtNode(R, V, spType, FindSpanningTypeForUnom, CopySpanningType);

  // No type name is read for the differential protection here; its type comes from the
  // "#DifferentialProtectionType" record.
  ReadBeveiligingFlags(F, "DifferentialProtection", V.Differentiaal, Bad);
  ReadBeveiligingFlags(F, "DistanceProtection", V.Distantie, Bad);
  TDistantieType& dType = *V.Distantie.Type_;
  DU::TryGetString(F, "DistanceProtectionType", dType.Naam);
  OfferLibraryType(dType, FindDistantieType, CopyDistantieType);
  ReadBeveiligingFlags(F, "UnbalanceProtection", V.Onbalans, Bad);
  DU::TryGetString(F, "UnbalanceProtectionType", V.Onbalans.Type_->Naam);
  LookUpStroomType(*V.Onbalans.Type_);
  // For this function and the next three only the flags are in the general record. Their settings
  // follow in records named after the function, such as "#ThermalProtection".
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

// The impedance points of a zone characteristic. "C" one point with Z, "M" one
// point with R, X, Z, "P" five points; another letter leaves the list alone.
// The point keys carry the zone position N (not the zone index) and, for a
// polygon, the point number.
void ReadZonePoints(const TFieldDict& F, TChar Letter, const std::string& RKey, const std::string& XKey,
                    const std::string& ZKey, int N, std::vector<TDistantiePunt>& Punten, bool& Bad) {
  // With N = 2 the keys for "C" are "Z2", for "M" "R2", "X2" and "Z2", and for "P" "R20" to "R24"
  // with the matching X and Z keys. The earth-fault characteristic uses the same scheme with other
  // key stems.
  const std::string n = std::to_string(N);
  if (Letter == U'C') {
    // Assigning replaces the whole list, so points from an earlier record or from the library do
    // not linger behind the new ones.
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
      // The point number 0 to 4 is put directly behind the position: point 3 of position 4 has the
      // suffix "43".
      const std::string nk = n + std::to_string(k);
      TDistantiePunt& p = Punten[static_cast<size_t>(k)];
      DU::TryGetDouble(F, RKey + nk, p.R, Bad);
      DU::TryGetDouble(F, XKey + nk, p.X, Bad);
      DU::TryGetDouble(F, ZKey + nk, p.Z, Bad);
    }
  }
}

void ReadDistanceProtectionType(TRec& r, TDistantieType& T) {
  // Values for the protection as a whole come first; the settings per zone follow in the loop.
  r.Text("ShortName", T.ShortNaam);
  r.Dbl("TInput", T.Tinput);
  r.Dbl("TOutput", T.Toutput);
  r.Dbl("Ie>", T.Iegroot);
  r.Dbl("I>", T.Igroot);
  r.Dbl("U<", T.Uklein);
  r.Dbl("Z<", T.Zklein);
  r.Dbl("Kn", T.Kn);
  r.Dbl("KnAngle", T.Knhoek);
  // Positions 1 to 4 stand for the zones 1, 2, 3 and -1.
  for (int n = 1; n <= 4; ++n) {
    // Two numberings run side by side: the fourth pass uses "-1" in the zone keys, such as
    // "Present-1" and "Characteristic-1", but hands n = 4 to ReadZonePoints, so its points are
    // under "Z4" or "R40".
    const int z = n == 4 ? -1 : n;
    const std::string zs = std::to_string(z);
    TDistantieZone& zone = T.Zone[z];
    r.Bool("Present" + zs, zone.Aanwezig);
    // The presence flag must be read before this test. For an absent zone the characteristic and
    // the points are skipped, whereas the time below is read regardless.
    if (zone.Aanwezig) {
      DU::TryGetChar(r.F(), "Characteristic" + zs, zone.Karakteristiek, r.Bad);
      ReadZonePoints(r.F(), zone.Karakteristiek, "R", "X", "Z", n, zone.Punten, r.Bad);
      // Here the zone number stands inside the key, as in "EarthFault2Present" and
      // "EarthFault2Characteristic". The earth-fault points are only read within a zone that is
      // itself present.
      r.Bool("EarthFault" + zs + "Present", zone.AardfoutAanwezig);
      if (zone.AardfoutAanwezig) {
        DU::TryGetChar(r.F(), "EarthFault" + zs + "Characteristic", zone.AardfoutKarakteristiek, r.Bad);
        ReadZonePoints(r.F(), zone.AardfoutKarakteristiek, "Re", "Xe", "Ze", n, zone.AardfoutPunten, r.Bad);
      }
    }
    // Gives "T1", "T2", "T3" and "T-1", stored at the index of the same number.
    r.Dbl("T" + zs, T.t[z]);
  }
  // "T4" is not the time of the fourth pass above, which is "T-1". This and "T0" are times without
  // a zone of their own.
  r.Dbl("T4", T.t[4]);
  r.Dbl("T0", T.t[0]);
}

// The current-protection type record of a tag, or nullptr. The third stages
// are records of 9.12 files only.
TStroomType* StroomTypeOfTag(TKwReader& R, std::string_view Tag, TVermogenSchakelaar& V) {
  // The pointers are borrowed from the breaker, which keeps the types. Before 9.12 a third-stage
  // tag gives nullptr, and the caller then goes on trying its other branches.
  if (SameTextAscii(Tag, "#CurrentProtection1Type")) return V.Stroom1.Type_.get();
  if (SameTextAscii(Tag, "#CurrentProtection2Type")) return V.Stroom2.Type_.get();
  if (R.AtLeast(K912) && SameTextAscii(Tag, "#CurrentProtection3Type")) return V.Stroom3.Type_.get();
  if (SameTextAscii(Tag, "#EarthFaultProtection1Type")) return V.Aard1.Type_.get();
  if (SameTextAscii(Tag, "#EarthFaultProtection2Type")) return V.Aard2.Type_.get();
  if (R.AtLeast(K912) && SameTextAscii(Tag, "#EarthFaultProtection3Type")) return V.Aard3.Type_.get();
  if (SameTextAscii(Tag, "#UnbalanceProtectionType")) return V.Onbalans.Type_.get();
  return nullptr;
}

bool ReadVermogenSchakelaarPart(TKwReader& R, std::string_view Tag, TVermogenSchakelaar& V, bool& Bad) {
  const TFieldDict& F = R.Fields;
  // The record helper reports into the same Bad flag, so reads through r and direct reads from F
  // can be mixed freely in the branches.
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#CircuitBreakerType")) {
    ReadTypeRecord(r, kSecundairRows.CircuitBreakerTypeKeys, *V.VermogenSchakelaarType);
  } else if (TStroomType* st = StroomTypeOfTag(R, Tag, V)) {
    // One branch serves the current, earth-fault and unbalance types alike; the tag only
    // determines which type object is filled.
    ReadCurrentProtectionTypeRecord(r, kProtectionTypeRows, *st);
  } else if (SameTextAscii(Tag, "#ThermalProtection")) {
    TBeveiligingThermisch& T = V.Thermisch;
    r.Dbl("Ipre", T.Ipre);
    r.Dbl("Fa", T.Fa);
    r.Dbl("Q", T.q);
    r.Dbl("I>", T.Igroot);
    r.Dbl("Tau>", T.Taugroot);
    r.Dbl("IStart", T.Istart);
    r.Dbl("TauStart", T.Taustart);
    r.Dbl("I>>", T.Igroter);
    r.Dbl("T>>", T.Tgroter);
    r.Dbl("DropOffPickupRatio", T.Afval);
  } else if (SameTextAscii(Tag, "#DifferentialProtectionType")) {
    TBeveiligingDifferentiaal& D = V.Differentiaal;
    // The type itself is read under the key "Name" here, while the node's differential protection
    // has it under "TypeName".
    ReadDifferentiaalType(F, D.Type_, "Name", Bad);
    r.Dbl("k1", D.k1);
    r.Dbl("k2", D.k2);
    r.Dbl("k3", D.k3);
    r.Dbl("k4", D.k4);
    r.Bool("ReleaseByCurrentProtection", D.Vrijgave);
    r.Bool("NoOwnMeasurement", D.GeenEigenMeting);
  } else if (!R.Indexen && SameTextAscii(Tag, "#DifferentialProtectionMeasurePoint")) {
    // Files that refer by GUID have one record per measure point; files that refer by number have
    // one record with a numbered list, handled next.
    AddDeferredReference(V, F, "Object", "differentiaalbeveiligingandermeetpunt");
  } else if (R.Indexen && SameTextAscii(Tag, "#DifferentialProtectionMeasurePoints")) {
    // "Shortcut0", "Shortcut1", ... up to the first one missing: a breaker
    // number or a short reference each, resolved after the last line.
    for (int32_t i = 0;; ++i) {
      // The search stops at the first gap: with "Shortcut0", "Shortcut1" and "Shortcut3" present,
      // two references are parked. The numbers in the file must therefore run on from 0.
      const std::string key = NumberedKey("Shortcut", i);
      if (!F.contains(key)) break;
      const std::string value = DU::ReturnString(F, key);
      ParkRoleLine(V, "differentiaalbeveiligingandermeetpunt", value);
    }
  } else if (SameTextAscii(Tag, "#EarthFaultDifferentialProtection")) {
    r.Dbl("dI>", V.AardDifferentiaal.dIgroot);
    r.Dbl("T>", V.AardDifferentiaal.Tgroot);
    // The other measure point is assigned only when the reference yields an object; otherwise the
    // pointer is left as it was.
    if (TKetmarObject* other = r.Object("OtherMeasurePoint")) V.AardDifferentiaal.AnderMeetpunt = other;
  } else if (SameTextAscii(Tag, "#VectorJumpProtection")) {
    r.Dbl("Phi>", V.Vectorsprong.dPhigroot);
    r.Dbl("T>", V.Vectorsprong.Tgroot);
  } else if (SameTextAscii(Tag, "#FrequencyProtection")) {
    r.Dbl("F<", V.Frequentie.Fklein);
    r.Dbl("F>", V.Frequentie.Fgroot);
  } else if (SameTextAscii(Tag, "#VoltageProtectionType")) {
    ReadTypeRecord(r, kSecundairRows.VoltageProtectionTypeKeys, *V.Spanning.Type_);
  } else if (SameTextAscii(Tag, "#DistanceProtectionType")) {
    ReadDistanceProtectionType(r, *V.Distantie.Type_);
  } else if (SameTextAscii(Tag, "#BlockProtection")) {
    // The breaker's own protection index is read the same way in both kinds of file; only the way
    // the blocked breaker is named differs.
    const int32_t p = ReadProtectionIndex(F, "ProtectionIndex", Bad);
    if (R.Indexen) {
      const int32_t n = DU::ReturnInt(F, "BlockCircuitBreakerNumber", Bad);
      const int32_t b = ReadProtectionIndex(F, "BlockProtectionIndex", Bad);
      // The order is fixed: own index, breaker number, index at the other breaker. Own protection
      // 1 blocking protection 2 of breaker 25 is parked as "1 25 2".
      ParkRoleLine(V, "blokkeerbeveiliging", JoinNumbers({p, n, b}));
    } else {
      const int32_t b = ReadProtectionIndex(F, "BlockProtectionIndex", Bad);
      // A deferred reference takes its target from one key, so both indices travel in the role
      // name; 1 and 2 give "blokkeerbeveiliging:1:2".
      AddDeferredReference(V, F, "BlockCircuitBreaker",
                           "blokkeerbeveiliging:" + std::to_string(p) + ":" + std::to_string(b));
    }
  } else if (SameTextAscii(Tag, "#ReserveSwitch")) {
    // The key depends on the version, "CircuitBreakerNumber" before 9.7 and "CircuitBreaker" from
    // then on, and the reference is resolved later.
    r.Deferred(V, R.Key(kReserveKey), "reservevermogenschakelaar");
  } else if (SameTextAscii(Tag, "#TransferTripSwitch")) {
    // Same pattern as the block record with one index less: by number the text is own index and
    // breaker number, by GUID the index is appended to the role.
    const int32_t p = ReadProtectionIndex(F, "ProtectionIndex", Bad);
    if (R.Indexen)
      ParkRoleLine(V, "meeneemvermogenschakelaar",
                   JoinNumbers({p, DU::ReturnInt(F, "TransferCircuitBreakerNumber", Bad)}));
    else
      AddDeferredReference(V, F, "TransferCircuitBreaker", "meeneemvermogenschakelaar:" + std::to_string(p));
  } else {
    // The only path that can return false; every branch above has consumed the record and ends in
    // the true below.
    return ReadSecundairCommonRecord(R, Tag, V, Bad);
  }
  return true;
}

void FinishVermogenSchakelaar(TKwReader& R, TOwned<TVermogenSchakelaar> Obj, bool Bad) {
  // As with the load switch, the type has to be completed while Obj still owns the breaker and
  // before it is checked.
  CompleteVermogenSchakelaarType(*Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
  // A breaker is both a switch and a protection, so it takes part in both field tests, where the
  // load switch is tested as a switch only and the fuse as a protection only.
  FinishSecundair(R, std::move(Obj), Bad, CheckVermogenSchakelaar, {kSchakelaarField, kBeveiligingField});
}

// ---- Indicator ----

void ReadVerklikkerGeneral(TKwReader& R, TVerklikker& V, bool& Bad) {
  // An indicator has no library type, so all its values are plain keys of the general record and
  // nothing needs completing afterwards.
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
  FinishSecundair(R, std::move(Obj), Bad, CheckVerklikker, {kVerklikkerField});
}

template <class T, class FCreate, class FGeneral, class FPart, class FFinish>
void RunSecundairSection(TKwReader& R, FCreate&& Create, FGeneral&& General, FPart&& Part, FFinish&& Finish) {
  // Adds the Ketmar rows and forwards the rest. T is given explicitly by the caller because it
  // cannot be deduced from the callbacks.
  RunSecundairSection<T>(R, kSecundairRows, std::forward<FCreate>(Create), std::forward<FGeneral>(General),
                         std::forward<FPart>(Part), std::forward<FFinish>(Finish));
}

}  // namespace

// ---- Texts, frames, legends ----


// ---- Secondary objects ----

void ReadMeasureFieldSection(TKwReader& R) {
  // The general step is called without the reader, hence the lambda that captures R; the part and
  // finish functions receive the reader as an argument and are passed directly.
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
  // The Bad flag of the general step is left unnamed, because no general fuse key can report a bad
  // value; its type record still can, through ReadSmeltVeiligheidPart.
  RunSecundairSection<TSmeltVeiligheid>(
      R, CreateSmeltVeiligheid, [&](TSmeltVeiligheid& S, bool&) { ReadSmeltVeiligheidGeneral(R, S); },
      ReadSmeltVeiligheidPart, FinishSmeltVeiligheid);
}

void ReadCircuitBreakerSection(TKwReader& R) {
  // The breaker's parts park or defer their references to other breakers, so breakers may name
  // ones that come later in the section.
  RunSecundairSection<TVermogenSchakelaar>(
      R, CreateVermogenSchakelaar,
      [&](TVermogenSchakelaar& V, bool& Bad) { ReadVermogenSchakelaarGeneral(R, V, Bad); },
      ReadVermogenSchakelaarPart, FinishVermogenSchakelaar);
}

void ReadIndicatorSection(TKwReader& R) {
  // The part step needs a lambda here: ReadSecundairCommonRecord is overloaded, so its bare name
  // would not let the compiler deduce the callback type.
  RunSecundairSection<TVerklikker>(
      R, CreateVerklikker, [&](TVerklikker& V, bool& Bad) { ReadVerklikkerGeneral(R, V, Bad); },
      [](TKwReader& RR, std::string_view Tag, TVerklikker& V, bool& Bad) {
        return ReadSecundairCommonRecord(RR, Tag, V, Bad);
      },
      FinishVerklikker);
}

}  // namespace norvath::inline NORVATH_PRODUCT
