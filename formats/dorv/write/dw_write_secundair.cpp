// The secondary-object sections of the Dorv targets: measure fields, fuses,
// circuit breakers and load switches, in the order of the network's
// SecundairLijst. Every object is its "#General " record (the host by GUID
// and side, then the kind's keys), the kind's own records, then "#Extra ",
// "#Note " and the "#Presentation " records. Fault indicators are not part of
// a Dorv file. Keys are left out at their defaults unless noted.
#include <cstdint>
#include <string_view>

#include "formats/common/kwshared.h"
#include "formats/dorv/write/dwsections.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

std::string_view SectionHeader(TSecundairSoort Kind) {
  switch (Kind) {
    case Meetveld: return "[MEASURE FIELD]";
    case LastSchakelaar: return "[LOAD SWITCH]";
    case SmeltVeiligheid: return "[FUSE]";
    case VermogenSchakelaar: return "[CIRCUIT BREAKER]";
    default: return {};
  }
}

// ---- Per kind: the "#General " keys, then the kind's records ----

void WriteMeasureField(TKwWriter& W, const TMeetveld& M) {
  W.WriteBoolFieldIfChanged("VoltageMeasureTransformerPresent", M.SpanningMeetTrafo.Aanwezig, false);
  W.WriteStringFieldIfChanged("VoltageMeasureTransformerFunction", M.SpanningMeetTrafo.Functie, "");
  for (int32_t i = 1; i <= 3; ++i) {
    const TStroomMeetTrafo& S = M.StroomMeetTrafo[i];
    W.WriteBoolFieldIfChanged(KwKey("CurrentMeasureTransformer", i, "Present"), S.Aanwezig, false);
    W.WriteStringFieldIfChanged(KwKey("CurrentMeasureTransformer", i, "Function"), S.Functie, "");
  }
  W.EndRecord();
  WriteKwMeasurements(W, M);
}

// The record of a load switch's or circuit breaker's type, written always
// (the tag alone when it holds nothing).
template <class TType>
void WriteSwitchType(TKwWriter& W, std::string_view Tag, const TType& T) {
  W.Tag(Tag);
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteFloatFieldIfChanged("IkThermal", T.Ikthermisch, 0);
  W.WriteFloatFieldIfChanged("TThermal", T.Tthermisch, 0);
  W.EndRecord();
}

void WriteLoadSwitch(TKwWriter& W, const TLastSchakelaar& S) {
  const TLastSchakelaarType& T = KwTypeOrBlank(S.LastSchakelaarType);
  W.WriteStringFieldIfChanged("LoadSwitchType", T.Naam, "");
  W.EndRecord();
  WriteSwitchType(W, "#LoadSwitchType ", T);
}

void WriteFuse(TKwWriter& W, const TSmeltVeiligheid& S) {
  const TSmeltveiligheidType& T = KwTypeOrBlank(S.SmeltveiligheidType);
  W.WriteStringFieldIfChanged("FuseType", T.Naam, "");
  W.EndRecord();
  W.Tag("#FuseType ");
  WriteFuseTypePart(W, T);
}

// The voltage protection's type: the thresholds and times always.
void WriteVoltageProtectionType(TKwWriter& W, const TSpanningType& T) {
  W.Tag("#VoltageProtectionType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  WriteKwVoltageThresholds(W, T);
  W.EndRecord();
}

// The first current protection and the first earth-fault protection share
// the current-protection type's keys; the earth-fault type's name is not
// part of the file.
void WriteCircuitBreaker(TKwWriter& W, const TVermogenSchakelaar& S) {
  const TStroomType& Current = KwTypeOrBlank(S.Stroom1.Type_);
  const TSpanningType& Voltage = KwTypeOrBlank(S.Spanning.Type_);
  W.WriteStringFieldIfChanged("CircuitBreakerType", KwTypeOrBlank(S.VermogenSchakelaarType).Naam, "");
  W.WriteBoolFieldIfChanged("CurrentProtection1Present", S.Stroom1.Aanwezig, false);
  W.WriteStringFieldIfChanged("CurrentProtection1Type", Current.Naam, "");
  W.WriteBoolFieldIfChanged("VoltageProtectionPresent", S.Spanning.Aanwezig, false);
  W.WriteStringFieldIfChanged("VoltageProtectionType", Voltage.Naam, "");
  W.WriteBoolFieldIfChanged("EarthFaultProtection1Present", S.Aard1.Aanwezig, false);
  W.EndRecord();

  WriteSwitchType(W, "#CircuitBreakerType ", KwTypeOrBlank(S.VermogenSchakelaarType));
  if (S.Stroom1.Aanwezig) {
    W.Tag("#CurrentProtectionType ");
    WriteCurrentProtectionTypePart(W, Current);
  }
  if (S.Aard1.Aanwezig) {
    W.Tag("#EarthFaultProtectionType ");
    WriteCurrentProtectionTypePart(W, KwTypeOrBlank(S.Aard1.Type_));
  }
  if (S.Spanning.Aanwezig) WriteVoltageProtectionType(W, Voltage);
}

void WriteKindRecords(TKwWriter& W, const TSecundair& S, TSecundairSoort Kind) {
  switch (Kind) {
    case Meetveld: WriteMeasureField(W, *CheckedCast<TMeetveld>(&S)); break;
    case LastSchakelaar: WriteLoadSwitch(W, *CheckedCast<TLastSchakelaar>(&S)); break;
    case SmeltVeiligheid: WriteFuse(W, *CheckedCast<TSmeltVeiligheid>(&S)); break;
    case VermogenSchakelaar: WriteCircuitBreaker(W, *CheckedCast<TVermogenSchakelaar>(&S)); break;
    default: W.EndRecord(); break;
  }
}

void WriteSecondary(TKwWriter& W, const TSecundair& S, TSecundairSoort Kind) {
  WriteKwSecondaryHead(W, S);
  W.WriteBoolField("Standardizable", S.Standaardiseerbaar);
  WriteKindRecords(W, S, Kind);
  WriteKwExtraAndNote(W, S.Bijzonderheden, S.Notitie);
  WriteKwPresentations<TSecundairPresentatie>(W, S.Presentaties, IsSecundairPresentatieDeleted,
                                              [&](const TSecundairPresentatie& P) { WriteKwSecondaryPresentation(W, P); });
}

}  // namespace

void WriteSecondaries(TKwWriter& W, const TNetwerk& N, int32_t Kind) {
  if (Kind < Meetveld || Kind > VermogenSchakelaar) return;
  const TSecundairSoort Soort = static_cast<TSecundairSoort>(Kind);
  const std::string_view Header = SectionHeader(Soort);
  if (Header.empty()) return;
  WriteKwObjectSection(
      W, Header, AnySecundair(N, MakeSoortSet<TSecundairSoort>({Soort})), N.SecundairLijst,
      [&](const TSecundair* S) { return GetSecundairSoort(S) != Soort || IsSecundairDeleted(S); }, KwNever,
      [&](const TSecundair& S) { WriteSecondary(W, S, Soort); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
