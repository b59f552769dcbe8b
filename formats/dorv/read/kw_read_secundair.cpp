// The Dorv secondary-object sections ([MEASURE FIELD], [LOAD SWITCH], [FUSE],
// [CIRCUIT BREAKER]) of the keyword groups, on the frame both products share
// (formats/common/kwsecundair.h) with the Dorv rows: the object header
// without "Variant" and with "Standardizable"; a secondary object's host may
// be any network object read before it (the check judges its kind), and an
// object without node at its side takes no field. 8.7 to 8.12 read them alike;
// 8.6 reads them by number: the file number, "InObject" as a short reference
// (a kind letter and a number; an element's node number, "." and its sub
// number), the sheet by number and an empty font in Arial, the fields in the
// field lists of the number tables.
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/common/kwbranch.h"
#include "formats/common/kwdrawing.h"
#include "formats/common/joinedkey.h"
#include "formats/common/kwsecundair.h"
#include "formats/dorv/read/kwsections.h"
#include "formats/dorv/read/kwtypes.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// ---- Rows ----

void ReadSecundairHead(TKwReader& R, TSecundair& Obj, bool& Bad) { ReadDorvObjectHead(R, Obj, Obj.Nr, Bad); }

void ReadStandardizable(TKwReader& R, TSecundair& Obj, bool& Bad) {
  DU::TryGetBool(R.Fields, "Standardizable", Obj.Standaardiseerbaar, Bad);
}

void ReadSecundairLook(TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad) {
  TRec r{R, Bad};
  ReadPresentationLookKeys(r, P, "TextStyle");
  ArialBefore<D87>(R, P);
}

// The load switch spells its thermal keys "IkTherm" and "Ttherm"; a record
// without them is read under the keys the circuit-breaker type and the
// writers use ("IkThermal", "TThermal").
constexpr TTypeRecordKey<TLastSchakelaarType> kLoadSwitchTypeKeys[] = {
    {"Unom", &TLastSchakelaarType::Unom},
    {"Inom", &TLastSchakelaarType::Inom},
    {"IkTherm", &TLastSchakelaarType::Ikthermisch, "IkThermal"},
    {"Ttherm", &TLastSchakelaarType::Tthermisch, "TThermal"}};

constexpr TTypeRecordKey<TVermogenSchakelaarType> kCircuitBreakerTypeKeys[] = {
    {"Unom", &TVermogenSchakelaarType::Unom},
    {"Inom", &TVermogenSchakelaarType::Inom},
    {"IkThermal", &TVermogenSchakelaarType::Ikthermisch},
    {"Tthermal", &TVermogenSchakelaarType::Tthermisch}};

constexpr TTypeRecordKey<TSpanningType> kVoltageProtectionTypeKeys[] = {
    {"Unom", &TSpanningType::Unom},    {"U<", &TSpanningType::Uklein},   {"T<", &TSpanningType::Tklein},
    {"U<<", &TSpanningType::Ukleiner}, {"T<<", &TSpanningType::Tkleiner}, {"U>", &TSpanningType::Ugroot},
    {"T>", &TSpanningType::Tgroot},    {"U>>", &TSpanningType::Ugroter},  {"T>>", &TSpanningType::Tgroter}};

constexpr TKwSecundairRows kSecundairRows{.Head = ReadSecundairHead,
                                          .AfterSide = ReadStandardizable,
                                          .Look = ReadSecundairLook,
                                          .HostMayBeSecundair = true,
                                          .KeyNeedsNode = true,
                                          .LoadSwitchTypeKeys = kLoadSwitchTypeKeys,
                                          .CircuitBreakerTypeKeys = kCircuitBreakerTypeKeys,
                                          .VoltageProtectionTypeKeys = kVoltageProtectionTypeKeys,
                                          .BlankMeasurementKept = true};

bool CommonRecord(TKwReader& R, std::string_view Tag, TSecundair& Obj, bool& Bad) {
  return ReadSecundairCommonRecord(R, kSecundairRows, Tag, Obj, Bad);
}

// The type name of Key into the object's own type; a library type of that
// name that fits the voltage of the object's node is copied over it.
template <class TType, class FFind>
void ReadTypeNameAtNode(TKwReader& R, const TSecundair& Obj, std::string_view Key, TType& Type, FFind&& Find,
                        void (*Copy)(const TType&, TType&)) {
  DU::TryGetString(R.Fields, Key, Type.Naam);
  OfferTypeAtSecundair(R.Netwerk, Obj, Type, std::forward<FFind>(Find), Copy);
}

// ---- Measure field ----

void MeetveldGeneral(TKwReader& R, TMeetveld& M, bool& Bad) {
  TRec r{R, Bad};
  r.Bool("VoltageMeasureTransformerPresent", M.SpanningMeetTrafo.Aanwezig);
  r.Text("VoltageMeasureTransformerFunction", M.SpanningMeetTrafo.Functie);
  for (int32_t i = 1; i <= 3; ++i) {
    r.Bool(TJoinedKey{"CurrentMeasureTransformer", DigitKeyPart(i), "Present"}, M.StroomMeetTrafo[i].Aanwezig);
    r.Text(TJoinedKey{"CurrentMeasureTransformer", DigitKeyPart(i), "Function"}, M.StroomMeetTrafo[i].Functie);
  }
}

bool MeetveldPart(TKwReader& R, std::string_view Tag, TMeetveld& M, bool& Bad) {
  return ReadMeasurementRecord(R, kSecundairRows, Tag, M) || CommonRecord(R, Tag, M, Bad);
}

// Only a measure field at a terminal of its host takes a field. 8.6 tests the
// field when the host is a branch or an element; the check has demanded a
// valid side by then and Dorv files hold no three-winding transformers, so
// that is the same test.
void FinishMeetveld(TKwReader& R, TOwned<TMeetveld> Obj, bool Bad) {
  FinishSecundair(R, kSecundairRows, std::move(Obj), Bad, CheckMeetveld, {kMeetveldField}, true);
}

// ---- Load switch ----

void LastSchakelaarGeneral(TKwReader& R, TLastSchakelaar& S, bool& /*Bad*/) {
  ReadTypeNameAtNode(R, S, "LoadSwitchType", *S.LastSchakelaarType, FindLastSchakelaarTypeForUnom,
                     CopyLastSchakelaarType);
}

bool LastSchakelaarPart(TKwReader& R, std::string_view Tag, TLastSchakelaar& S, bool& Bad) {
  if (!SameTextAscii(Tag, "#LoadSwitchType")) return CommonRecord(R, Tag, S, Bad);
  TRec r{R, Bad};
  ReadTypeRecord(r, kSecundairRows.LoadSwitchTypeKeys, *S.LastSchakelaarType);
  return true;
}

void FinishLastSchakelaar(TKwReader& R, TOwned<TLastSchakelaar> Obj, bool Bad) {
  CompleteLastSchakelaarType(*Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
  FinishSecundair(R, kSecundairRows, std::move(Obj), Bad, CheckLastSchakelaar, {kSchakelaarField});
}

// ---- Fuse ----

void SmeltVeiligheidGeneral(TKwReader& R, TSmeltVeiligheid& S, bool& /*Bad*/) {
  ReadTypeNameAtNode(
      R, S, "FuseType", *S.SmeltveiligheidType,
      [](std::string_view Naam, double Unom) { return FindSmeltveiligheidTypeForUnom(Naam, Unom, false); },
      CopySmeltveiligheidType);
}

bool SmeltVeiligheidPart(TKwReader& R, std::string_view Tag, TSmeltVeiligheid& S, bool& Bad) {
  if (!SameTextAscii(Tag, "#FuseType")) return CommonRecord(R, Tag, S, Bad);
  TRec r{R, Bad};
  ReadFuseTypeRecord(r, kProtectionTypeRows, *S.SmeltveiligheidType);
  return true;
}

void FinishSmeltVeiligheid(TKwReader& R, TOwned<TSmeltVeiligheid> Obj, bool Bad) {
  TKnooppunt* dummy = R.Netwerk.DummyLaagspanningsknooppunt.get();
  ApplySmeltveiligheidTypeAlias(*Obj, dummy);
  CompleteSmeltveiligheidType(*Obj, dummy);
  FinishSecundair(R, kSecundairRows, std::move(Obj), Bad, CheckSmeltVeiligheid, {kBeveiligingField});
}

// ---- Circuit breaker ----

// The first current protection, the voltage protection and the first
// earth-fault protection; the earth-fault type's name is not part of the file.
void VermogenSchakelaarGeneral(TKwReader& R, TVermogenSchakelaar& V, bool& Bad) {
  TRec r{R, Bad};
  ReadTypeNameAtNode(R, V, "CircuitBreakerType", *V.VermogenSchakelaarType, FindVermogenSchakelaarTypeForUnom,
                     CopyVermogenSchakelaarType);
  r.Bool("CurrentProtection1Present", V.Stroom1.Aanwezig);
  r.Text("CurrentProtection1Type", V.Stroom1.Type_->Naam);
  OfferLibraryType(*V.Stroom1.Type_, FindStroomType, CopyStroomType);
  r.Bool("VoltageProtectionPresent", V.Spanning.Aanwezig);
  ReadTypeNameAtNode(R, V, "VoltageProtectionType", *V.Spanning.Type_, FindSpanningTypeForUnom, CopySpanningType);
  r.Bool("EarthFaultProtection1Present", V.Aard1.Aanwezig);
}

bool VermogenSchakelaarPart(TKwReader& R, std::string_view Tag, TVermogenSchakelaar& V, bool& Bad) {
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#CircuitBreakerType")) {
    ReadTypeRecord(r, kSecundairRows.CircuitBreakerTypeKeys, *V.VermogenSchakelaarType);
  } else if (SameTextAscii(Tag, "#CurrentProtectionType")) {
    ReadCurrentProtectionTypeRecord(r, kProtectionTypeRows, *V.Stroom1.Type_);
  } else if (SameTextAscii(Tag, "#EarthFaultProtectionType")) {
    ReadCurrentProtectionTypeRecord(r, kProtectionTypeRows, *V.Aard1.Type_);
  } else if (SameTextAscii(Tag, "#VoltageProtectionType")) {
    ReadTypeRecord(r, kSecundairRows.VoltageProtectionTypeKeys, *V.Spanning.Type_);
  } else {
    return CommonRecord(R, Tag, V, Bad);
  }
  return true;
}

void FinishVermogenSchakelaar(TKwReader& R, TOwned<TVermogenSchakelaar> Obj, bool Bad) {
  CompleteVermogenSchakelaarType(*Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
  FinishSecundair(R, kSecundairRows, std::move(Obj), Bad, CheckVermogenSchakelaar,
                  {kSchakelaarField, kBeveiligingField});
}

template <class T, class FCreate, class FGeneral, class FPart, class FFinish>
void RunSection(TKwReader& R, FCreate&& Create, FGeneral&& General, FPart&& Part, FFinish&& Finish) {
  RunSecundairSection<T>(
      R, kSecundairRows, Create, [&](T& Obj, bool& Bad) { General(R, Obj, Bad); }, Part, Finish);
}

}  // namespace

void ReadMeasureFieldSection(TKwReader& R) {
  RunSection<TMeetveld>(R, CreateMeetveld, MeetveldGeneral, MeetveldPart, FinishMeetveld);
}

void ReadLoadSwitchSection(TKwReader& R) {
  RunSection<TLastSchakelaar>(R, CreateLastSchakelaar, LastSchakelaarGeneral, LastSchakelaarPart,
                              FinishLastSchakelaar);
}

void ReadFuseSection(TKwReader& R) {
  RunSection<TSmeltVeiligheid>(R, CreateSmeltVeiligheid, SmeltVeiligheidGeneral, SmeltVeiligheidPart,
                               FinishSmeltVeiligheid);
}

void ReadCircuitBreakerSection(TKwReader& R) {
  RunSection<TVermogenSchakelaar>(R, CreateVermogenSchakelaar, VermogenSchakelaarGeneral, VermogenSchakelaarPart,
                                  FinishVermogenSchakelaar);
}

}  // namespace norvath::inline NORVATH_PRODUCT
