// The branch sections ([LINK], [LINE], [CABLE], [TRANSFORMER],
// [SPECIAL TRANSFORMER], [REACTANCECOIL]) and the [THREEWINDINGSTRANSFORMER]
// section of the keyword targets. Keys are left out at their defaults, except
// where a reader of the keyword files would not give that value back for a
// missing key (or a missing record): there the key or record is written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/ketmar/write/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/kernel.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// What a new object of the readers holds where a record or key is missing.
constexpr int32_t kReaderPmin1 = -100;
constexpr int32_t kReaderPmax1 = 100;

std::string_view InsulationConditionToText(TInsulationCondition Condition) {
  switch (Condition) {
    case icFreeAir_Moist1_5: return "Free1.5";
    case icFreeAir_Moist3_5: return "Free3.5";
    case icWithAir_Moist0_5: return "Air0.5";
    default: return "Free0.5";
  }
}

std::string_view EnclosureTypeToText(TEnclosureType Enclosure) {
  switch (Enclosure) {
    case etVaultNatural: return "VaultNat";
    case etBasementPoorVent: return "BasementPoor";
    case etVaultBasementForced: return "ForcedVent";
    case etKiosk: return "Kiosk";
    default: return "Outside";
  }
}

// The loading limits of a branch or three-winding transformer; the winter
// limits from 9.9 on.
template <class T>
void WriteLoadrateLimits(TKwWriter& W, const T& O) {
  const bool Winter = W.AtLeast(K99);
  W.WriteFloatFieldIfChanged("LoadrateMax", O.EigenBmax, 0);
  if (Winter) W.WriteFloatFieldIfChanged("LoadrateMaxWinter", O.EigenBmax_winter, 0);
  W.WriteFloatFieldIfChanged("LoadrateMaxmax", O.EigenBmaxmax, 0);
  if (Winter) W.WriteFloatFieldIfChanged("LoadrateMaxmaxWinter", O.EigenBmaxmax_winter, 0);
}

// A tap position: from 9.8 on the number as it is; 9.7 writes an integer,
// the value rounded to the nearest one with halves to the even one (2.5
// gives 2, 3.5 gives 4). The rounding uses floor and exact differences only,
// so no rounding mode of the floating-point unit changes it. A rounded value
// outside the 32-bit range (or no number at all) is a range error.
void WriteTapPosition(TKwWriter& W, std::string_view Key, double Value) {
  if (W.AtLeast(K98)) {
    W.WriteFloatField(Key, Value);
    return;
  }
  W.WriteIntField(Key, KwTapPositionAsInt(Value));
}

// The "#Joint " records of a line or cable; a cable's joints carry their year
// and failure frequency too.
void WriteJoints(TKwWriter& W, const TOwnedList<TMof>& Moffen, bool CableJoint) {
  for (const auto& Mof : Moffen) {
    if (!Mof) continue;
    W.Tag("#Joint ");
    W.WriteFloatFieldIfChanged("X", Mof->GeoPunt ? Mof->GeoPunt->X : 0, 0);
    W.WriteFloatFieldIfChanged("Y", Mof->GeoPunt ? Mof->GeoPunt->Y : 0, 0);
    W.WriteStringFieldIfChanged("Type", Mof->Type_, "");
    if (CableJoint) {
      W.WriteStringFieldIfChanged("Year", Mof->Jaar, "");
      W.WriteFloatFieldIfChanged("FailureFrequency", Mof->Faalfrequentie, 0);
    }
    W.EndRecord();
  }
}

// ---- Load-dependent settings of a voltage control ----

// One load-dependent setting: the limits P<, U<, P>, U> and P<<, U<<, P>>, U>>.
struct TSetting {
  int32_t Pmin1, Pmin2, Pmax1, Pmax2;
  double Umin1, Umin2, Umax1, Umax2;
};

TSetting SettingOf(const TTrafoBelastingafhankelijk& B) {
  return {B.Pmin[1], B.Pmin[2], B.Pmax[1], B.Pmax[2], B.Umin[1], B.Umin[2], B.Umax[1], B.Umax[2]};
}

TSetting SettingOf(const TSpecialTrafoSpanningsRegeling& S) {
  return {S.Pmin[1], S.Pmin[2], S.Pmax[1], S.Pmax[2], S.Umin[1], S.Umin[2], S.Umax[1], S.Umax[2]};
}

// The setting differs from the one a reader makes when it reads none.
bool SettingDiffers(const TSetting& S) {
  return S.Pmin1 != kReaderPmin1 || S.Pmax1 != kReaderPmax1 || S.Pmin2 != 0 || S.Pmax2 != 0 || S.Umin1 != 0 ||
         S.Umin2 != 0 || S.Umax1 != 0 || S.Umax2 != 0;
}

// Writes one setting under keys Prefix + "Pmin1" ..., in the order P<, U<,
// P>, U>, P<<, U<<, P>>, U>> or, with MinFirst, P<, U<, P<<, U<<, P>, U>,
// P>>, U>>. "Pmin1" and "Pmax1" are written at 0 too: a reader gives -100
// and 100 for them when they are missing.
void WriteSetting(TKwWriter& W, std::string_view Prefix, const TSetting& S, bool MinFirst = false) {
  const std::string P(Prefix);
  auto Pmin1 = [&] { W.WriteIntField(P + "Pmin1", S.Pmin1); };
  auto Umin1 = [&] { W.WriteFloatFieldIfChanged(P + "Umin1", S.Umin1, 0); };
  auto Pmax1 = [&] { W.WriteIntField(P + "Pmax1", S.Pmax1); };
  auto Umax1 = [&] { W.WriteFloatFieldIfChanged(P + "Umax1", S.Umax1, 0); };
  auto Pmin2 = [&] { W.WriteIntFieldIfChanged(P + "Pmin2", S.Pmin2, 0); };
  auto Umin2 = [&] { W.WriteFloatFieldIfChanged(P + "Umin2", S.Umin2, 0); };
  auto Pmax2 = [&] { W.WriteIntFieldIfChanged(P + "Pmax2", S.Pmax2, 0); };
  auto Umax2 = [&] { W.WriteFloatFieldIfChanged(P + "Umax2", S.Umax2, 0); };
  if (MinFirst) {
    Pmin1(), Umin1(), Pmin2(), Umin2(), Pmax1(), Umax1(), Pmax2(), Umax2();
  } else {
    Pmin1(), Umin1(), Pmax1(), Umax1(), Pmin2(), Umin2(), Pmax2(), Umax2();
  }
}

// The transformer voltage controls (two- and three-winding) share this shape.
// 9.12 writes the four settings under "1." ... "4."; the older targets one
// setting without number (the one the setting sort selects, setting 1 for
// sort 0) and the sort limited to 1.
template <class TRegeling>
int32_t WrittenSort(const TKwWriter& W, const TRegeling& S) {
  return W.AtLeast(K912) ? S.InstellingSoort : std::min<int32_t>(S.InstellingSoort, 1);
}

template <class TRegeling>
const TTrafoBelastingafhankelijk& SelectedSetting(const TKwWriter& W, const TRegeling& S) {
  // The checks keep the sort in 0..4. A sort below 1 takes setting 1; one
  // above 4 selects no setting: a range error for the targets that say so,
  // setting 1 for the others.
  if (S.InstellingSoort > 4 && W.Target.ControlSortRaises) throw ERangeError();
  const int32_t Index = S.InstellingSoort >= 1 && S.InstellingSoort <= 4 ? S.InstellingSoort : 1;
  return S.Belastingafhankelijk[Index];
}

template <class TRegeling>
bool SettingsDiffer(const TKwWriter& W, const TRegeling& S) {
  if (W.Before(K912)) return SettingDiffers(SettingOf(SelectedSetting(W, S)));
  for (const TTrafoBelastingafhankelijk& B : S.Belastingafhankelijk)
    if (SettingDiffers(SettingOf(B))) return true;
  return false;
}

template <class TRegeling>
void WriteSettings(TKwWriter& W, const TRegeling& S) {
  if (W.Before(K912)) {
    WriteSetting(W, "", SettingOf(SelectedSetting(W, S)));
    return;
  }
  for (int32_t i = 1; i <= 4; ++i) WriteSetting(W, std::to_string(i) + ".", SettingOf(S.Belastingafhankelijk[i]));
}

// The record is written when the control is present, its status is above 0
// or it has a master transformer; and also when it holds a value that a
// reader, missing the record, would not give back. Only the values the
// record carries count: without CarriesSettings (the 9.7 three-winding
// record) the sort, the compounding and the settings are not among them.
template <class TRegeling>
bool ControlRecordWritten(const TKwWriter& W, const TRegeling& S, int32_t Status, bool HasControlNode,
                          bool CarriesSettings = true) {
  if (S.EigenAanwezig || Status > 0 || S.MeesterTrafo != nullptr) return true;
  return Status != 0 || S.Meetzijde != 0 || HasControlNode || S.Uset != 0 || S.Uband != 0 || S.Rc != 0 ||
         S.Xc != 0 || (CarriesSettings && (WrittenSort(W, S) != 0 || !S.Terugc || SettingsDiffer(W, S)));
}

// The master transformer is named when there is one; before 9.10 only when
// it is of the class the record names (a transformer for a transformer, a
// three-winding transformer for a three-winding one).
bool MasterNamed(const TKwWriter& W, const TKetmarObject* Master, bool Named) {
  return Master != nullptr && (W.AtLeast(K910) || Named);
}

// ---- Cooling type (9.7 to 9.9) ----

// The word of a cooling type, as the 9.8 and 9.9 readers know it. The
// distribution preset (0) has the word "sonan" in 9.9, which its reader
// gives back as 0, and none in 9.8, whose reader knows no word for it; no
// preset (8) has none. A type outside the table has none either.
std::string_view CoolingTypeWord(int32_t Code, bool DistributionWord) {
  switch (Code) {
    case 0: return DistributionWord ? "sonan" : "";
    case 1: return "ONAN";
    case 2: return "ONANr";
    case 3: return "ONAF";
    case 4: return "ONAFr";
    case 5: return "OF";
    case 6: return "OFr";
    case 7: return "OD";
    default: return "";
  }
}

// Before 9.10 a transformer carries its thermal constants as the cooling
// type whose preset they match (8: none): 9.7 as the number, 9.8 and 9.9
// as the word. A missing key reads back as preset 0 in 9.7 and as ONAN in
// 9.8 and 9.9, so those are the defaults left out.
void WriteCoolingType(TKwWriter& W, const TTrafoThermisch& T) {
  const int32_t Code = ThermischToCoolingType(T.x, T.y, T.k11, T.k21, T.k22, T.tto, T.ttw);
  if (W.Target.EnumsAsNumbers)
    W.WriteIntFieldIfChanged("CoolingType", Code, 0);
  else
    W.WriteStringFieldIfChanged("CoolingType", CoolingTypeWord(Code, W.AtLeast(K99)), "ONAN");
}

// ---- Branches ----

std::string_view SectionHeader(TTakSoort Soort) {
  switch (Soort) {
    case Verbinding: return "[LINE]";
    case Kabel: return "[CABLE]";
    case Trafo: return "[TRANSFORMER]";
    case SmoorSpoel: return "[REACTANCECOIL]";
    case SpecialTrafo: return "[SPECIAL TRANSFORMER]";
    case Link: return "[LINK]";
    default: return {};
  }
}

void WriteTakHead(TKwWriter& W, const TTak& T, TTakSoort Soort) {
  W.Tag("#General ");
  WriteKwObjectHead(W, T);
  WriteKwGuidOrEmpty(W, "Node1", T.FirstKnoop);
  WriteKwGuidOrEmpty(W, "Node2", T.SecKnoop);
  W.WriteStringFieldIfChanged("Name", T.Naam, "");
  W.WriteBitField("SwitchState1", W.VariantFlag ? T._FirstClosed : T.FirstClosed);
  W.WriteBitField("SwitchState2", W.VariantFlag ? T._SecClosed : T.SecClosed);
  W.WriteStringFieldIfChanged("FieldName1", T.FirstVeld, "");
  W.WriteStringFieldIfChanged("FieldName2", T.SecVeld, "");
  W.WriteBoolFieldIfChanged("SubnetBorder", T.Grens, false);
  W.WriteStringFieldIfChanged("Source1", T.FirstVoeding, "");
  W.WriteStringFieldIfChanged("Source2", T.SecVoeding, "");
  WriteKwReliability(W, T);
  // Links and reactance coils have no loading limits from 9.11 on.
  if (W.Before(K911) || (Soort != Link && Soort != SmoorSpoel)) WriteLoadrateLimits(W, T);
}

void WriteLinkPart(TKwWriter& W, const TLink& L) {
  W.WriteIntField("RailConnectivity", L.RailVastheid);
  W.WriteBoolFieldIfChanged("Limited", L.Beperkt, false);
  // Inom and Ik1s belong to a limited link; a reader gives 10000 and 1000
  // for them when they are missing, so any other value is written as well.
  if ((L.Beperkt && L.Inom != 0) || L.Inom != 10000) W.WriteFloatField("Inom", L.Inom);
  if ((L.Beperkt && L.Ik1s != 0) || L.Ik1s != 1000) W.WriteFloatField("Ik1s", L.Ik1s);
  W.EndRecord();
}

void WriteLinePart(TKwWriter& W, const TVerbinding& V) {
  W.WriteBoolFieldIfChanged("ResistanceSymbol", V.Weerstandsymbool, false);
  W.EndRecord();
  for (const auto& Deel : V.Verbindingdelen) {
    if (!Deel) continue;
    const TVerbindingdeel& D = *Deel;
    W.Tag("#LinePart ");
    W.WriteFloatFieldIfChanged("R", D.R, 0);
    W.WriteFloatFieldIfChanged("X", D.X, 0);
    W.WriteFloatFieldIfChanged("C", D.C, 0);
    W.WriteFloatFieldIfChanged("R0", D.R0, 0);
    W.WriteFloatFieldIfChanged("X0", D.X0, 0);
    W.WriteFloatFieldIfChanged("C0", D.C0, 0);
    if (W.AtLeast(K910)) {
      W.WriteFloatFieldIfChanged("Inom", D.Inom, 0);
    } else {
      // The one rating under three keys; the readers keep the smallest.
      for (const char* Key : {"Inom1", "Inom2", "Inom3"}) W.WriteFloatFieldIfChanged(Key, D.Inom, 0);
    }
    W.WriteFloatFieldIfChanged("Ik1s", D.Ik1s, 0);
    // A reader starts a new part at TR 30, so 0 is written too.
    W.WriteFloatField("TR", D.TR);
    W.WriteFloatFieldIfChanged("TInom", D.TInom, 0);
    W.WriteFloatFieldIfChanged("TIk1s", D.TIk1s, 0);
    W.WriteFloatFieldIfChanged("Length", D.Lengte, 0);
    W.WriteStringFieldIfChanged("Description", D.Omschrijving, "");
    W.EndRecord();
  }
  WriteJoints(W, V.Moffen, false);
}

void WriteCableType(TKwWriter& W, const TKabeltype& T) {
  W.Tag("#CableType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteStringFieldIfChanged("Info", T.Info, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Price", T.Prijs, 0);
  W.WriteFloatFieldIfChanged("R", T.R, 0);
  W.WriteFloatFieldIfChanged("X", T.X, 0);
  W.WriteFloatFieldIfChanged("C", T.C, 0);
  W.WriteFloatFieldIfChanged("TanDelta", T.TanDelta, 0);
  W.WriteFloatFieldIfChanged("R0", T.R0, 0);
  W.WriteFloatFieldIfChanged("X0", T.X0, 0);
  W.WriteFloatFieldIfChanged("C0", T.C0, 0);
  W.WriteFloatField("Inom0", T.Inom0);
  W.WriteFloatField("G1", T.G1);
  W.WriteFloatField("Inom1", T.Inom1);
  W.WriteFloatField("G2", T.G2);
  W.WriteFloatField("Inom2", T.Inom2);
  W.WriteFloatField("G3", T.G3);
  W.WriteFloatField("Inom3", T.Inom3);
  W.WriteFloatFieldIfChanged("Ik1s", T.Ik1s, 0);
  // A reader starts a new part's type at TR 20 and frequency 50, so 0 is
  // written too.
  W.WriteFloatField("TR", T.TR);
  W.WriteFloatFieldIfChanged("TInom", T.TInom, 0);
  W.WriteFloatFieldIfChanged("TIk1s", T.TIk1s, 0);
  W.WriteFloatField("Frequency", T.Frequentie);
  W.WriteFloatFieldIfChanged("PulseVelocity", T.Loopsnelheid, 0);
  W.EndRecord();
}

void WriteCablePart(TKwWriter& W, const TKabel& K) {
  W.WriteIntFieldIfChanged("RailConnectivity", K.RailVastheid, 0);
  W.WriteFloatFieldIfChanged("JointFailureFrequency", K.MofFaalfrequentie, 0);
  std::string DynModel;
  AppendUtf8(DynModel, K.DynModel);
  W.WriteStringFieldIfChanged("DynModel", DynModel, "");
  // A reader starts a new cable at 1 section, so 0 is written too.
  W.WriteIntField("DynSection", K.DynSecties);
  W.WriteBoolFieldIfChanged("DynNoC", K.DynGeenC, false);
  W.EndRecord();
  for (const auto& Deel : K.Kabeldelen) {
    if (!Deel) continue;
    const TKabeldeel& D = *Deel;
    W.Tag("#CablePart ");
    W.WriteFloatField("Length", D.Lengte);
    W.WriteIntField("ParallelCableCount", D.Parallel);
    W.WriteStringFieldIfChanged("CableType", D.Kabeltype ? std::string_view(D.Kabeltype->Naam) : std::string_view(),
                                "");
    W.WriteIntField("GroundResistivityIndex", D.Gselect);
    W.WriteFloatField("AmpacityFactor", D.Rf);
    W.WriteStringFieldIfChanged("Year", D.Jaar, "");
    W.EndRecord();
    if (D.Kabeltype) WriteCableType(W, *D.Kabeltype);
    if (!D.GeoSerie.empty()) {
      W.Tag("#GeoCablePart ");
      W.WriteCoordinates(D.GeoSerie);
      W.EndRecord();
    }
  }
  WriteJoints(W, K.Moffen, true);
}

void WriteTrafoVoltageControl(TKwWriter& W, const TTrafo& T) {
  const TTrafoSpanningsRegeling& S = T.SpanningsRegeling;
  const int32_t Status = W.VariantFlag ? S._Status : S.Status;
  if (!ControlRecordWritten(W, S, Status, S.RegelKnooppunt != nullptr)) return;
  const bool New = W.AtLeast(K912);
  W.Tag("#VoltageControl ");
  W.WriteBoolFieldIfChanged(New ? "OwnPresent" : "OwnControl", S.EigenAanwezig, false);
  W.WriteIntFieldIfChanged(New ? "Status" : "ControlStatus", Status, 0);
  W.WriteIntFieldIfChanged("MeasureSide", S.Meetzijde, 0);
  if (S.RegelKnooppunt != nullptr) W.WriteGuidField("ControlNode", S.RegelKnooppunt->GUID);
  W.WriteFloatFieldIfChanged("SetPoint", S.Uset, 0);
  W.WriteFloatFieldIfChanged("DeadBand", S.Uband, 0);
  W.WriteIntFieldIfChanged("ControlSort", WrittenSort(W, S), 0);
  W.WriteFloatFieldIfChanged("Rc", S.Rc, 0);
  W.WriteFloatFieldIfChanged("Xc", S.Xc, 0);
  W.WriteBoolField("CompoundingAtGeneration", S.Terugc);
  WriteSettings(W, S);
  if (MasterNamed(W, S.MeesterTrafo, GetTakSoort(S.MeesterTrafo) == Trafo))
    W.WriteGuidField("MasterTransformer", S.MeesterTrafo->GUID);
  W.EndRecord();
}

// The thermal and dynamic values that a new transformer of the readers holds
// other than 0 are written at 0 too, so that they come back.
void WriteThermal(TKwWriter& W, const TTrafoThermisch& T) {
  W.Tag("#Thermal ");
  W.WriteFloatField("x", T.x);
  W.WriteFloatField("y", T.y);
  W.WriteFloatField("k11", T.k11);
  W.WriteFloatField("k21", T.k21);
  W.WriteFloatField("k22", T.k22);
  W.WriteIntField("to", T.tto);
  W.WriteIntField("tw", T.ttw);
  W.WriteFloatField("Hotspotfactor", T.HotspotFactor);
  if (W.AtLeast(K911)) {
    W.WriteFloatField("RatedWindingOilGradient", T.RatedWindingOilGradient);
    W.WriteFloatField("RatedTopOilRise", T.RatedTopOilRise);
    W.WriteFloatFieldIfChanged("InitialTopOilRise", T.InitialTopOilRise, 0);
  }
  W.WriteBoolField("PaperThermallyUpgraded", T.Paper.IsThermallyUpgraded);
  W.WriteStringFieldIfChanged("PaperCondition", InsulationConditionToText(T.Paper.Condition), "");
  W.WriteStringFieldIfChanged("EnclosureType", EnclosureTypeToText(T.Ambient.EnclosureType), "");
  W.WriteFloatFieldIfChanged("TemperatureCorrection", T.Ambient.Correctie, 0);
  W.EndRecord();
}

void WriteDynamics(TKwWriter& W, const TTrafoDynamischen& D) {
  W.Tag("#Dynamics ");
  W.WriteBoolFieldIfChanged("NonlinearModel", D.NietLineairModel, false);
  for (int32_t i = 1; i <= 3; ++i) W.WriteFloatField("KneeFluxLeg" + std::to_string(i), D.KnikFlux[i]);
  for (int32_t i = 1; i <= 3; ++i)
    W.WriteFloatField("MagnetizingInductanceRatioLeg" + std::to_string(i), D.LmVerhouding[i]);
  W.WriteBoolFieldIfChanged("RemanentFlux", D.RemanenteFlux, false);
  for (int32_t i = 1; i <= 3; ++i) W.WriteFloatField("RemanentFluxLeg" + std::to_string(i), D.RemanenteFluxPoot[i]);
  W.EndRecord();
}

void WriteTrafoPart(TKwWriter& W, const TTrafo& T) {
  W.WriteStringFieldIfChanged("TransformerType", T.TrafoType ? std::string_view(T.TrafoType->Naam) : std::string_view(),
                              "");
  W.WriteFloatFieldIfChanged("Snom", T.Snom_, 0);
  W.WriteBoolFieldIfChanged("StepUp", T.Stepup, false);
  if (W.Before(K910)) WriteCoolingType(W, T.Thermisch);
  // 9.7 leaves a clock number of 0 out; its reader gives 0 for it.
  if (W.AtLeast(K98))
    W.WriteIntField("ClockNumber", T.Klok_);
  else
    W.WriteIntFieldIfChanged("ClockNumber", T.Klok_, 0);
  W.WriteFloatFieldIfChanged("PhaseShift", W.VariantFlag ? T._Fasedraaiing : T.FaseDraaiing, 0);
  W.WriteIntField("Earthing1", T.N1);
  W.WriteFloatFieldIfChanged("Re1", T.Re1, 0);
  W.WriteFloatFieldIfChanged("Xe1", T.Xe1, 0);
  if (KwNamed(W, T.AardingsKnooppunt1)) W.WriteGuidField("EarthingNode1", T.AardingsKnooppunt1->GUID);
  W.WriteIntField("Earthing2", T.N2);
  W.WriteFloatFieldIfChanged("Re2", T.Re2, 0);
  W.WriteFloatFieldIfChanged("Xe2", T.Xe2, 0);
  if (KwNamed(W, T.AardingsKnooppunt2)) W.WriteGuidField("EarthingNode2", T.AardingsKnooppunt2->GUID);
  WriteTapPosition(W, "TapPosition", W.VariantFlag ? T._Trapstand : T.Trapstand);
  W.EndRecord();
  WriteTrafoVoltageControl(W, T);
  if (T.TrafoType) WriteKwTrafoType(W, *T.TrafoType, true);
  if (W.AtLeast(K910)) WriteThermal(W, T.Thermisch);
  WriteDynamics(W, T.Dynamischen);
}

void WriteSpecialVoltageControl(TKwWriter& W, const TSpecialTrafo& T) {
  const TSpecialTrafoSpanningsRegeling& S = T.SpanningsRegeling;
  const int32_t Status = W.VariantFlag ? S._Status : S.Status;
  const bool New = W.AtLeast(K912);
  // 9.11 and 9.10 carry the status as a Boolean: only 1 is True.
  const int32_t CarriedStatus = New ? Status : (Status == 1 ? 1 : 0);
  const TSetting Setting = SettingOf(S);
  const bool Written = S.EigenAanwezig || Status > 0 || CarriedStatus != 0 || S.Meetzijde != 0 || S.Uset != 0 ||
                       S.Uband != 0 || S.InstellingSoort != 0 || S.Rc != 0 || S.Xc != 0 || !S.Terugc ||
                       SettingDiffers(Setting);
  if (!Written) return;
  W.Tag("#VoltageControl ");
  W.WriteBoolFieldIfChanged(New ? "OwnPresent" : "Present", S.EigenAanwezig, false);
  if (New) {
    W.WriteIntFieldIfChanged("Status", Status, 0);
  } else {
    W.WriteBoolFieldIfChanged("Status", Status == 1, false);
  }
  W.WriteIntFieldIfChanged("MeasureSide", S.Meetzijde, 0);
  W.WriteFloatFieldIfChanged("Setpoint", S.Uset, 0);
  W.WriteFloatFieldIfChanged("Deadband", S.Uband, 0);
  W.WriteIntFieldIfChanged("ControlSort", S.InstellingSoort, 0);
  W.WriteFloatFieldIfChanged("Rc", S.Rc, 0);
  W.WriteFloatFieldIfChanged("Xc", S.Xc, 0);
  W.WriteBoolField("CompoundingAtGeneration", S.Terugc);
  WriteSetting(W, "", Setting, W.Before(K911));
  W.EndRecord();
}

void WriteSpecialTrafoType(TKwWriter& W, const TSpecialTrafotype& T) {
  W.Tag("#SpecialTransformerType ");
  W.WriteIntField("Sort", SpecialTrafoSoortToFileCode(T.Soort));
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Snom", T.Snom, 0);
  W.WriteFloatFieldIfChanged("Unom1", T.Unom1, 0);
  W.WriteFloatFieldIfChanged("Unom2", T.Unom2, 0);
  W.WriteFloatFieldIfChanged("Ukmin", T.Ukmin, 0);
  W.WriteFloatFieldIfChanged("Uknom", T.Uknom, 0);
  W.WriteFloatFieldIfChanged("Ukmax", T.Ukmax, 0);
  W.WriteFloatFieldIfChanged("Pkmin", T.Pkmin, 0);
  W.WriteFloatFieldIfChanged("Pknom", T.Pknom, 0);
  W.WriteFloatFieldIfChanged("Pkmax", T.Pkmax, 0);
  W.WriteFloatFieldIfChanged("Po", T.Pnul, 0);
  W.WriteFloatFieldIfChanged("Io", T.Inul, 0);
  W.WriteFloatFieldIfChanged("R0", T.R0, 0);
  W.WriteFloatFieldIfChanged("Z0", T.Z0, 0);
  if (W.AtLeast(K912)) {
    W.WriteFloatFieldIfChanged("Uk0_12", T.Uk0_12, 0);
    W.WriteFloatFieldIfChanged("Uk0_13", T.Uk0_13, 0);
    W.WriteFloatFieldIfChanged("Uk0_23", T.Uk0_23, 0);
  }
  W.WriteFloatFieldIfChanged("Ik2s", T.Ik2s, 0);
  W.WriteIntField("TapSide", T.Tapzijde);
  W.WriteFloatFieldIfChanged("TapSize", T.Tapgrootte, 0);
  W.WriteIntField("TapMin", T.Tapmin);
  W.WriteIntField("TapNom", T.Tapnom);
  W.WriteIntField("TapMax", T.Tapmax);
  W.WriteFloatFieldIfChanged("Ki", T.Ki, 0);
  W.WriteFloatFieldIfChanged("Tau", T.Tau, 0);
  W.EndRecord();
}

void WriteSpecialTrafoPart(TKwWriter& W, const TSpecialTrafo& T) {
  W.WriteStringFieldIfChanged(
      "SpecialTransformerType",
      T.SpecialTrafoType ? std::string_view(T.SpecialTrafoType->Naam) : std::string_view(), "");
  W.WriteFloatFieldIfChanged("Snom", T.Snom_, 0);
  W.WriteFloatFieldIfChanged("PhaseShift", W.VariantFlag ? T._Fasedraaiing : T.FaseDraaiing, 0);
  W.WriteIntField("Earthing", T.N);
  W.WriteFloatFieldIfChanged("Re", T.Re, 0);
  W.WriteFloatFieldIfChanged("Xe", T.Xe, 0);
  W.WriteBoolFieldIfChanged("AtMotorstart", T.VoorMotorstart, false);
  WriteTapPosition(W, "TapPosition", W.VariantFlag ? T._Trapstand : T.Trapstand);
  WriteTapPosition(W, "TapPosition_b", W.VariantFlag ? T._Trapstand_b : T.Trapstand_b);
  WriteTapPosition(W, "TapPosition_c", W.VariantFlag ? T._Trapstand_c : T.Trapstand_c);
  W.EndRecord();
  WriteSpecialVoltageControl(W, T);
  const TSpecialTrafoVermogensRegeling& P = T.VermogensRegeling;
  // Written when present or on; and also when its limits hold what a reader,
  // missing the record, would not give back.
  if (P.Aanwezig || P.Aan || P.Pmin != 0 || P.Pmax != 0) {
    W.Tag("#PControl ");
    W.WriteBoolFieldIfChanged("Present", P.Aanwezig, false);
    W.WriteBoolFieldIfChanged("On", P.Aan, false);
    W.WriteFloatField("Pmin", P.Pmin);
    W.WriteFloatField("Pmax", P.Pmax);
    W.EndRecord();
  }
  if (T.SpecialTrafoType) WriteSpecialTrafoType(W, *T.SpecialTrafoType);
  for (const TSpecialTrafoTrapstandData& D : T.Trapstand_Uk_Pk_Z0) {
    W.Tag("#TapSpecial ");
    W.WriteIntField("TapPosition", D.Trapstand);
    W.WriteFloatFieldIfChanged("Uk", D.Uk, 0);
    W.WriteFloatFieldIfChanged("Pk", D.Pk, 0);
    W.WriteFloatFieldIfChanged("Z0", D.Z0, 0);
    W.EndRecord();
  }
}

void WriteReactanceCoilPart(TKwWriter& W, const TSmoorSpoel& S) {
  W.WriteStringFieldIfChanged(
      "ReactanceCoilType", S.SmoorSpoelType ? std::string_view(S.SmoorSpoelType->Naam) : std::string_view(), "");
  W.EndRecord();
  if (!S.SmoorSpoelType) return;
  WriteKwReactanceCoilType(W, *S.SmoorSpoelType);
}

void WriteTak(TKwWriter& W, const TTak& T, TTakSoort Soort) {
  WriteTakHead(W, T, Soort);
  switch (Soort) {
    case Link: WriteLinkPart(W, *CheckedCast<TLink>(&T)); break;
    case Verbinding: WriteLinePart(W, *CheckedCast<TVerbinding>(&T)); break;
    case Kabel: WriteCablePart(W, *CheckedCast<TKabel>(&T)); break;
    case Trafo: WriteTrafoPart(W, *CheckedCast<TTrafo>(&T)); break;
    case SpecialTrafo: WriteSpecialTrafoPart(W, *CheckedCast<TSpecialTrafo>(&T)); break;
    case SmoorSpoel: WriteReactanceCoilPart(W, *CheckedCast<TSmoorSpoel>(&T)); break;
    default: W.EndRecord(); break;
  }
  WriteKwBranchTrailer(W, T);
}

// ---- Three-winding transformers ----

void WriteDwTrafoGeneral(TKwWriter& W, const TDwTrafo& D) {
  W.Tag("#General ");
  WriteKwObjectHead(W, D);
  WriteKwGuidOrEmpty(W, "Node1", D.FirstKnoop);
  WriteKwGuidOrEmpty(W, "Node2", D.SecKnoop);
  WriteKwGuidOrEmpty(W, "Node3", D.ThirdKnoop);
  W.WriteStringFieldIfChanged("Name", D.Naam, "");
  W.WriteBitField("SwitchState1", W.VariantFlag ? D._FirstClosed : D.FirstClosed);
  W.WriteBitField("SwitchState2", W.VariantFlag ? D._SecClosed : D.SecClosed);
  W.WriteBitField("SwitchState3", W.VariantFlag ? D._ThirdClosed : D.ThirdClosed);
  W.WriteStringFieldIfChanged("FieldName1", D.FirstVeld, "");
  W.WriteStringFieldIfChanged("FieldName2", D.SecVeld, "");
  W.WriteStringFieldIfChanged("FieldName3", D.ThirdVeld, "");
  WriteKwReliability(W, D);
  W.WriteStringFieldIfChanged("ThreewindingsTransformerType",
                              D.DwTrafotype ? std::string_view(D.DwTrafotype->Naam) : std::string_view(), "");
  WriteLoadrateLimits(W, D);
  W.WriteFloatFieldIfChanged("Snom1", D.Snom1_, 0);
  W.WriteFloatFieldIfChanged("Snom2", D.Snom2_, 0);
  W.WriteFloatFieldIfChanged("Snom3", D.Snom3_, 0);
  W.WriteFloatFieldIfChanged("PhaseShift12", W.VariantFlag ? D._Fasedraaiing12 : D.FaseDraaiing12, 0);
  W.WriteFloatFieldIfChanged("PhaseShift13", W.VariantFlag ? D._Fasedraaiing13 : D.FaseDraaiing13, 0);
  W.WriteIntField("Earthing1", D.N1);
  W.WriteFloatFieldIfChanged("Re1", D.Re1, 0);
  W.WriteFloatFieldIfChanged("Xe1", D.Xe1, 0);
  W.WriteIntField("Earthing2", D.N2);
  W.WriteFloatFieldIfChanged("Re2", D.Re2, 0);
  W.WriteFloatFieldIfChanged("Xe2", D.Xe2, 0);
  W.WriteIntField("Earthing3", D.N3);
  W.WriteFloatFieldIfChanged("Re3", D.Re3, 0);
  W.WriteFloatFieldIfChanged("Xe3", D.Xe3, 0);
  WriteTapPosition(W, "TapControlled", W.VariantFlag ? D._Trapstand_u : D.Trapstand_u);
  W.WriteIntField("TapFixed", W.VariantFlag ? D._Trapstand_i : D.Trapstand_i);
  W.EndRecord();
}

void WriteDwTrafoVoltageControl(TKwWriter& W, const TDwTrafo& D) {
  const TDwTrafoSpanningsRegeling& S = D.SpanningsRegeling;
  const int32_t Status = W.VariantFlag ? S._Status : S.Status;
  // 9.7 carries no sort, compounding or settings.
  const bool Settings = W.AtLeast(K98);
  if (!ControlRecordWritten(W, S, Status, false, Settings)) return;
  const bool New = W.AtLeast(K912);
  W.Tag("#VoltageControl ");
  W.WriteBoolFieldIfChanged(New ? "OwnPresent" : "Present", S.EigenAanwezig, false);
  W.WriteIntFieldIfChanged("Status", Status, 0);
  W.WriteIntFieldIfChanged(New ? "MeasureSide" : "MeasuringSide", S.Meetzijde, 0);
  W.WriteFloatFieldIfChanged("Setpoint", S.Uset, 0);
  W.WriteFloatFieldIfChanged("Deadband", S.Uband, 0);
  if (Settings) W.WriteIntFieldIfChanged("ControlSort", WrittenSort(W, S), 0);
  W.WriteFloatFieldIfChanged("Rc", S.Rc, 0);
  W.WriteFloatFieldIfChanged("Xc", S.Xc, 0);
  if (Settings) {
    W.WriteBoolField("CompoundingAtGeneration", S.Terugc);
    WriteSettings(W, S);
  }
  if (MasterNamed(W, S.MeesterTrafo, GetKetmarObjectSoort(S.MeesterTrafo) == DwTrafo))
    W.WriteGuidField(New ? "MasterTransformer" : "MasterThreewindingsTransformer", S.MeesterTrafo->GUID);
  W.EndRecord();
}

void WriteDwTrafoType(TKwWriter& W, const TDwTrafoType& T) {
  const bool UkRange = W.AtLeast(K911);  // 9.10 has no minimum and maximum Uk
  W.Tag("#ThreewindingsTransformerType ");
  W.WriteFloatFieldIfChanged("Snom1", T.Snom1, 0);
  W.WriteFloatFieldIfChanged("Snom2", T.Snom2, 0);
  W.WriteFloatFieldIfChanged("Snom3", T.Snom3, 0);
  W.WriteFloatFieldIfChanged("Unom1", T.Unom1, 0);
  W.WriteFloatFieldIfChanged("Unom2", T.Unom2, 0);
  W.WriteFloatFieldIfChanged("Unom3", T.Unom3, 0);
  if (UkRange) W.WriteFloatFieldIfChanged("Uk12min", T.Uk12min, 0);
  W.WriteFloatFieldIfChanged("Uk12", T.Uk12, 0);
  if (UkRange) W.WriteFloatFieldIfChanged("Uk12max", T.Uk12max, 0);
  if (UkRange) W.WriteFloatFieldIfChanged("Uk13min", T.Uk13min, 0);
  W.WriteFloatFieldIfChanged("Uk13", T.Uk13, 0);
  if (UkRange) W.WriteFloatFieldIfChanged("Uk13max", T.Uk13max, 0);
  if (UkRange) W.WriteFloatFieldIfChanged("Uk23min", T.Uk23min, 0);
  W.WriteFloatFieldIfChanged("Uk23", T.Uk23, 0);
  if (UkRange) W.WriteFloatFieldIfChanged("Uk23max", T.Uk23max, 0);
  W.WriteFloatFieldIfChanged("Pk12", T.Pk12, 0);
  W.WriteFloatFieldIfChanged("Pk13", T.Pk13, 0);
  W.WriteFloatFieldIfChanged("Pk23", T.Pk23, 0);
  W.WriteFloatFieldIfChanged("SAt12", T.Sbij12, 0);
  W.WriteFloatFieldIfChanged("SAt13", T.Sbij13, 0);
  W.WriteFloatFieldIfChanged("SAt23", T.Sbij23, 0);
  W.WriteFloatFieldIfChanged("Po", T.Pnul, 0);
  W.WriteFloatFieldIfChanged("Io", T.Inul, 0);
  W.WriteFloatFieldIfChanged("R012", T.R012, 0);
  W.WriteFloatFieldIfChanged("Z012", T.Z012, 0);
  W.WriteFloatFieldIfChanged("R013", T.R013, 0);
  W.WriteFloatFieldIfChanged("Z013", T.Z013, 0);
  W.WriteFloatFieldIfChanged("R023", T.R023, 0);
  W.WriteFloatFieldIfChanged("Z023", T.Z023, 0);
  W.WriteFloatFieldIfChanged("Ik2s1", T.Ik2s1, 0);
  W.WriteFloatFieldIfChanged("Ik2s2", T.Ik2s2, 0);
  W.WriteFloatFieldIfChanged("Ik2s3", T.Ik2s3, 0);
  W.WriteFloatFieldIfChanged("C1", T.C1, 0);
  W.WriteFloatFieldIfChanged("C2", T.C2, 0);
  W.WriteFloatFieldIfChanged("C3", T.C3, 0);
  W.WriteFloatFieldIfChanged("C12", T.C12, 0);
  W.WriteFloatFieldIfChanged("C13", T.C13, 0);
  W.WriteFloatFieldIfChanged("C23", T.C23, 0);
  W.WriteStringFieldIfChanged("Connection1", KwWindingWord(W, T.Schak1, false), "");
  W.WriteStringFieldIfChanged("Connection2", KwWindingWord(W, T.Schak2, true), "");
  W.WriteStringFieldIfChanged("Connection3", KwWindingWord(W, T.Schak3, true), "");
  W.WriteIntField("ClockNumber12", T.Klok12);
  W.WriteIntField("ClockNumber13", T.Klok13);
  W.WriteIntField("TapSideControlled", T.Tapzijde_u);
  W.WriteFloatFieldIfChanged("TapSizeControlled", T.Tapgrootte_u, 0);
  W.WriteIntField("TapminControlled", T.Tapmin_u);
  W.WriteIntField("TapnomControlled", T.Tapnom_u);
  W.WriteIntField("TapmaxControlled", T.Tapmax_u);
  W.WriteIntField("TapSideFixed", T.Tapzijde_i);
  W.WriteFloatFieldIfChanged("TapSizeFixed", T.Tapgrootte_i, 0);
  W.WriteIntField("TapminFixed", T.Tapmin_i);
  W.WriteIntField("TapnomFixed", T.Tapnom_i);
  W.WriteIntField("TapmaxFixed", T.Tapmax_i);
  W.EndRecord();
}

void WriteDwTrafoPresentation(TKwWriter& W, const TDwTrafoPresentatie& P) {
  W.WriteIntFieldIfChanged("X", P.Positie ? P.Positie->X : 0, 0);
  W.WriteIntFieldIfChanged("Y", P.Positie ? P.Positie->Y : 0, 0);
  WriteKwPresentationLook(W, P);
  W.WriteIntFieldIfChanged("Strings1X", P.FirstStringsX, 0);
  W.WriteIntFieldIfChanged("Strings1Y", P.FirstStringsY, 0);
  W.WriteIntFieldIfChanged("Strings2X", P.SecStringsX, 0);
  W.WriteIntFieldIfChanged("Strings2Y", P.SecStringsY, 0);
  W.WriteIntFieldIfChanged("Strings3X", P.ThirdStringsX, 0);
  W.WriteIntFieldIfChanged("Strings3Y", P.ThirdStringsY, 0);
  W.WriteIntFieldIfChanged("MidStringsX", P.MidStringsX, 0);
  W.WriteIntFieldIfChanged("MidStringsY", P.MidStringsY, 0);
  W.WriteIntFieldIfChanged("NoteX", P.NotitieX, 0);
  W.WriteIntFieldIfChanged("NoteY", P.NotitieY, 0);
  W.WriteCorners(P.FirstHoeken, "First");
  W.WriteCorners(P.SecHoeken, "Second");
  W.WriteCorners(P.ThirdHoeken, "Third");
}

void WriteDwTrafo(TKwWriter& W, const TDwTrafo& D) {
  WriteDwTrafoGeneral(W, D);
  WriteDwTrafoVoltageControl(W, D);
  if (D.DwTrafotype) {
    WriteDwTrafoType(W, *D.DwTrafotype);
  } else {
    W.Tag("#ThreewindingsTransformerType ");
    W.EndRecord();
  }
  WriteKwExtraAndNote(W, D.Bijzonderheden, D.Notitie);
  WriteKwPresentations<TDwTrafoPresentatie>(W, D.Presentaties, IsDwTrafoPresentatieDeleted,
                                            [&](const TDwTrafoPresentatie& P) { WriteDwTrafoPresentation(W, P); });
}

}  // namespace

void WriteBranches(TKwWriter& W, const TNetwerk& N, int32_t Kind) {
  // Kinds outside 1..6 have no section.
  if (Kind < Verbinding || Kind > Link) return;
  const TTakSoort Soort = static_cast<TTakSoort>(Kind);
  const std::string_view Header = SectionHeader(Soort);
  WriteKwObjectSection(
      W, Header, AnyTak(N, MakeSoortSet({Soort})), N.TakLijst,
      [&](const TTak* T) { return GetTakSoort(T) != Soort || IsTakDeleted(T); }, IsTakVariantDeleted,
      [&](const TTak& T) { WriteTak(W, T, Soort); });
}

void WriteThreeWindingsTransformerSection(TKwWriter& W, const TNetwerk& N) {
  int32_t Aantal = 0;
  int32_t AantalSelected = 0;
  CountDwTrafos(N, Aantal, AantalSelected);
  WriteKwObjectSection(W, "[THREEWINDINGSTRANSFORMER]", Aantal != 0, N.DwTrafoLijst, IsDwTrafoDeleted,
                       IsDwTrafoVariantDeleted, [&](const TDwTrafo& D) { WriteDwTrafo(W, D); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
