// Section readers of the branches ([LINK], [LINE], [CABLE], [TRANSFORMER],
// [SPECIAL TRANSFORMER], [REACTANCECOIL]) and of the three-winding
// transformers ([THREEWINDINGSTRANSFORMER]) of the keyword file versions.
// One reader per section serves every keyword version; where versions differ
// (the rated currents of a line part up to 9.9, the cooling number of 9.7
// and cooling word of 9.8 and 9.9, load rates, thermal records and type
// ranges, voltage-control keys,
// numbered load-dependent limits, zero-sequence values of special
// transformers) the difference is a key table or an AtLeast guard.
#include <cmath>
#include <string>
#include <string_view>

#include "check/check_dwtrafo.h"
#include "check/check_knoop_tak.h"
#include "check/check_trafo.h"
#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "formats/common/kwbranch.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// ---- Small helpers ----

TInsulationCondition TextToInsulationCondition(std::string_view Text) {
  if (SameTextAscii(Text, "Free1.5")) return icFreeAir_Moist1_5;
  if (SameTextAscii(Text, "Free3.5")) return icFreeAir_Moist3_5;
  if (SameTextAscii(Text, "Air0.5")) return icWithAir_Moist0_5;
  return icFreeAir_Moist0_5;
}

// The cooling word of a transformer as its cooling code: 0 for "sonan" (the
// distribution-transformer row, a word from 9.9 on) to 7 for "od", in any
// ASCII case. The empty word is "onan"; any other word is a bad value and
// gives no code.
int32_t TextToCoolingType(std::string_view Text, bool WithSonan, bool& Bad) {
  static constexpr std::string_view kWords[] = {"sonan", "onan", "onanr", "onaf", "onafr", "of", "ofr", "od"};
  if (Text.empty()) return 1;
  for (int32_t i = WithSonan ? 0 : 1; i < 8; ++i)
    if (SameTextAscii(Text, kWords[i])) return i;
  Bad = true;
  return GeenCoolingType;
}

TEnclosureType TextToEnclosureType(std::string_view Text) {
  if (SameTextAscii(Text, "VaultNat")) return etVaultNatural;
  if (SameTextAscii(Text, "BasementPoor")) return etBasementPoorVent;
  if (SameTextAscii(Text, "ForcedVent")) return etVaultBasementForced;
  if (SameTextAscii(Text, "Kiosk")) return etKiosk;
  return etOutside;
}

// ---- Records shared by the branch sections ----

// The keys shared by the "#General" records of all branch sections.
void ReadCommonBranchKeys(TKwReader& R, TTak& Tak, bool& Bad) {
  const TFieldDict& f = R.Fields;
  ReadObjectHeader(f, Tak, Bad);
  ReadBranchNumberAndNodes(R, Tak, Bad);
  DU::TryGetString(f, "Name", Tak.Naam);
  DU::TryGetBool(f, "SwitchState1", Tak.FirstClosed, Bad);
  DU::TryGetBool(f, "SwitchState2", Tak.SecClosed, Bad);
  DU::TryGetString(f, "FieldName1", Tak.FirstVeld);
  DU::TryGetString(f, "FieldName2", Tak.SecVeld);
  DU::TryGetBool(f, "SubnetBorder", Tak.Grens, Bad);
  DU::TryGetString(f, "Source1", Tak.FirstVoeding);
  DU::TryGetString(f, "Source2", Tak.SecVoeding);
  ReadReliabilityKeys(f, Tak, Bad);
}

// The four loading limits (not for links and reactance coils); the winter
// limits from 9.9 on.
template <class T>
void ReadLoadingLimits(const TKwReader& R, T& Obj, bool& Bad) {
  const TFieldDict& f = R.Fields;
  const bool winter = R.AtLeast(K99);
  DU::TryGetDouble(f, "LoadrateMax", Obj.EigenBmax, Bad);
  if (winter) DU::TryGetDouble(f, "LoadrateMaxWinter", Obj.EigenBmax_winter, Bad);
  DU::TryGetDouble(f, "LoadrateMaxmax", Obj.EigenBmaxmax, Bad);
  if (winter) DU::TryGetDouble(f, "LoadrateMaxmaxWinter", Obj.EigenBmaxmax_winter, Bad);
}

// The two load rates of links and reactance coils, which only 9.7 and 9.8
// read.
template <class T>
void ReadOldLoadRates(const TKwReader& R, T& Obj, bool& Bad) {
  if (R.AtLeast(K99)) return;
  DU::TryGetDouble(R.Fields, "LoadrateMax", Obj.EigenBmax, Bad);
  DU::TryGetDouble(R.Fields, "LoadrateMaxmax", Obj.EigenBmaxmax, Bad);
}

// The Ketmar look of a branch presentation: the line style, and the text
// style under "TextStyle".
void ReadBranchLook(const TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad) {
  ReadPresentationLook(R, P, "TextStyle", Bad);
}

// The records every branch section knows besides its own: "#Extra",
// "#Presentation" and "#Note". False for any other tag.
bool ReadCommonBranchRecord(TKwReader& R, std::string_view Tag, TTak& Tak, bool& Bad) {
  return ReadCommonBranchRecord(R, Tag, Tak, Bad, ReadBranchLook);
}

// A joint: its own geographic point, the type text and, for cables, the year
// and failure frequency of its own keys.
TMof* ReadJoint(const TFieldDict& f, TOwnedList<TMof>& Moffen, bool& Bad) {
  auto mof = std::make_unique<TMof>();
  mof->GeoPunt = std::make_unique<TGeoPunt>();
  DU::TryGetDouble(f, "X", mof->GeoPunt->X, Bad);
  DU::TryGetDouble(f, "Y", mof->GeoPunt->Y, Bad);
  DU::TryGetString(f, "Type", mof->Type_);
  Moffen.push_back(std::move(mof));
  return Moffen.back().get();
}

// ---- Voltage control of transformers ----

// The load-dependent limits of one entry, keys formed by Prefix ("" or "2.").
void ReadBelastingafhankelijk(const TFieldDict& f, const std::string& Prefix, TTrafoBelastingafhankelijk& B,
                              bool& Bad) {
  for (int32_t j = 1; j <= 2; ++j) {
    const std::string n = std::to_string(j);
    DU::TryGetInt(f, Prefix + "Pmin" + n, B.Pmin[j], Bad);
    DU::TryGetDouble(f, Prefix + "Umin" + n, B.Umin[j], Bad);
    DU::TryGetInt(f, Prefix + "Pmax" + n, B.Pmax[j], Bad);
    DU::TryGetDouble(f, Prefix + "Umax" + n, B.Umax[j], Bad);
  }
}

// 9.12 numbers the four entries ("1.Pmin1" ... "4.Umax2"); 9.11 has one
// unnumbered set, which goes into entry 1.
void ReadLoadDependentSets(const TKwReader& R, TOffsetArray<TTrafoBelastingafhankelijk, 1, 4>& Sets, bool& Bad) {
  if (R.AtLeast(K912)) {
    for (int32_t i = 1; i <= 4; ++i) ReadBelastingafhankelijk(R.Fields, std::to_string(i) + ".", Sets[i], Bad);
  } else {
    ReadBelastingafhankelijk(R.Fields, "", Sets[1], Bad);
  }
}

// ---- [LINK] ----

TOwned<TLink> StartLink(TKwReader& R, bool& Bad) {
  TOwned<TLink> link = CreateForRecord(CreateLink, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *link, Bad);
  ReadOldLoadRates(R, *link, Bad);
  DU::TryGetInt(R.Fields, "RailConnectivity", link->RailVastheid, Bad);
  DU::TryGetBool(R.Fields, "Limited", link->Beperkt, Bad);
  DU::TryGetDouble(R.Fields, "Inom", link->Inom, Bad);
  DU::TryGetDouble(R.Fields, "Ik1s", link->Ik1s, Bad);
  return link;
}

bool PartLink(TKwReader& R, std::string_view Tag, TLink& Link, bool& Bad) {
  return ReadCommonBranchRecord(R, Tag, Link, Bad);
}

// ---- [LINE] ----

TOwned<TVerbinding> StartVerbinding(TKwReader& R, bool& Bad) {
  TOwned<TVerbinding> v = CreateForRecord(CreateVerbinding, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *v, Bad);
  DU::TryGetBool(R.Fields, "ResistanceSymbol", v->Weerstandsymbool, Bad);
  ReadLoadingLimits(R, *v, Bad);
  return v;
}

bool PartVerbinding(TKwReader& R, std::string_view Tag, TVerbinding& V, bool& Bad) {
  const TFieldDict& f = R.Fields;
  if (SameTextAscii(Tag, "#LinePart")) {
    TVerbindingdeel* d = AddVerbindingdeel(&V);
    DU::TryGetDouble(f, "R", d->R, Bad);
    DU::TryGetDouble(f, "X", d->X, Bad);
    DU::TryGetDouble(f, "C", d->C, Bad);
    DU::TryGetDouble(f, "R0", d->R0, Bad);
    DU::TryGetDouble(f, "X0", d->X0, Bad);
    DU::TryGetDouble(f, "C0", d->C0, Bad);
    if (R.AtLeast(K910)) {
      DU::TryGetDouble(f, "Inom", d->Inom, Bad);
    } else {
      // Up to 9.9 a part is rated up to three times; the part keeps one and the line's
      // note names the others.
      const double inom1 = DU::ReturnDouble(f, "Inom1", Bad);
      const double inom2 = DU::ReturnDouble(f, "Inom2", Bad);
      const double inom3 = DU::ReturnDouble(f, "Inom3", Bad);
      d->Inom = MergeInom(V, inom1, inom2, inom3);
    }
    DU::TryGetDouble(f, "Ik1s", d->Ik1s, Bad);
    DU::TryGetDouble(f, "TR", d->TR, Bad);
    DU::TryGetDouble(f, "TInom", d->TInom, Bad);
    DU::TryGetDouble(f, "TIk1s", d->TIk1s, Bad);
    DU::TryGetDouble(f, "Length", d->Lengte, Bad);
    DU::TryGetString(f, "Description", d->Omschrijving);
    return true;
  }
  if (SameTextAscii(Tag, "#Joint")) {
    if (R.Option == 0) {
      TMof* mof = ReadJoint(f, V.Moffen, Bad);
      mof->Jaar = ExtractJaar(mof->Type_);  // a line joint takes its year from the type text
    }
    return true;
  }
  if (SameTextAscii(Tag, "#Geo")) {
    if (R.Option == 0) {
      V.GeoSeriesLijst.emplace_back();
      ReadCoordinates(f, V.GeoSeriesLijst.back());
    }
    return true;
  }
  return ReadCommonBranchRecord(R, Tag, V, Bad);
}

// ---- [CABLE] ----

TOwned<TKabel> StartKabel(TKwReader& R, bool& Bad) {
  TOwned<TKabel> k = CreateForRecord(CreateKabel, nullptr, nullptr, nullptr);
  const TFieldDict& f = R.Fields;
  ReadCommonBranchKeys(R, *k, Bad);
  DU::TryGetDouble(f, "JointFailureFrequency", k->MofFaalfrequentie, Bad);
  ReadLoadingLimits(R, *k, Bad);
  DU::TryGetInt(f, "RailConnectivity", k->RailVastheid, Bad);
  DU::TryGetChar(f, "DynModel", k->DynModel, Bad);
  DU::TryGetSmallInt(f, "DynSection", k->DynSecties, Bad);
  DU::TryGetBool(f, "DynNoC", k->DynGeenC, Bad);
  return k;
}

void ReadKabeltype(const TFieldDict& f, TKabeltype& T, bool& Bad) {
  DU::TryGetString(f, "ShortName", T.ShortNaam);
  DU::TryGetString(f, "Info", T.Info);
  DU::TryGetDouble(f, "Unom", T.Unom, Bad);
  DU::TryGetDouble(f, "Price", T.Prijs, Bad);
  DU::TryGetDouble(f, "R", T.R, Bad);
  DU::TryGetDouble(f, "X", T.X, Bad);
  DU::TryGetDouble(f, "C", T.C, Bad);
  DU::TryGetDouble(f, "TanDelta", T.TanDelta, Bad);
  DU::TryGetDouble(f, "R0", T.R0, Bad);
  DU::TryGetDouble(f, "X0", T.X0, Bad);
  DU::TryGetDouble(f, "C0", T.C0, Bad);
  DU::TryGetDouble(f, "Inom0", T.Inom0, Bad);
  DU::TryGetDouble(f, "G1", T.G1, Bad);
  DU::TryGetDouble(f, "Inom1", T.Inom1, Bad);
  DU::TryGetDouble(f, "G2", T.G2, Bad);
  DU::TryGetDouble(f, "Inom2", T.Inom2, Bad);
  DU::TryGetDouble(f, "G3", T.G3, Bad);
  DU::TryGetDouble(f, "Inom3", T.Inom3, Bad);
  DU::TryGetDouble(f, "Ik1s", T.Ik1s, Bad);
  DU::TryGetDouble(f, "TR", T.TR, Bad);
  DU::TryGetDouble(f, "TInom", T.TInom, Bad);
  DU::TryGetDouble(f, "TIk1s", T.TIk1s, Bad);
  DU::TryGetDouble(f, "Frequency", T.Frequentie, Bad);
  DU::TryGetDouble(f, "PulseVelocity", T.Loopsnelheid, Bad);
}

bool PartKabel(TKwReader& R, std::string_view Tag, TKabel& K, bool& Bad) {
  const TFieldDict& f = R.Fields;
  if (SameTextAscii(Tag, "#CablePart")) {
    TKabeldeel* d = AddKabeldeel(&K, false);
    DU::TryGetDouble(f, "Length", d->Lengte, Bad);
    DU::TryGetInt(f, "ParallelCableCount", d->Parallel, Bad);
    DU::TryGetString(f, "CableType", d->Kabeltype->Naam);
    OfferKabeldeelType(*d, K);
    DU::TryGetInt(f, "GroundResistivityIndex", d->Gselect, Bad);
    DU::TryGetDouble(f, "AmpacityFactor", d->Rf, Bad);
    DU::TryGetString(f, "Year", d->Jaar);
    return true;
  }
  if (SameTextAscii(Tag, "#CableType")) {
    if (TKabeldeel* d = CurrentKabeldeel(K)) ReadKabeltype(f, *d->Kabeltype, Bad);
    return true;
  }
  if (SameTextAscii(Tag, "#GeoCablePart")) {
    TKabeldeel* d = CurrentKabeldeel(K);
    if (d && R.Option == 0) ReadCoordinates(f, d->GeoSerie);
    return true;
  }
  if (SameTextAscii(Tag, "#Joint")) {
    if (R.Option == 0) {
      TMof* mof = ReadJoint(f, K.Moffen, Bad);
      DU::TryGetString(f, "Year", mof->Jaar);
      DU::TryGetDouble(f, "FailureFrequency", mof->Faalfrequentie, Bad);
    }
    return true;
  }
  if (SameTextAscii(Tag, "#Geo")) {
    if (R.Option == 0) {
      K.GeoSeriesLijst.emplace_back();
      ReadCoordinates(f, K.GeoSeriesLijst.back());
    }
    return true;
  }
  return ReadCommonBranchRecord(R, Tag, K, Bad);
}

void BeforeCheckKabel(TKwReader&, TKabel& K) {
  ApplyKabelTypeAliases(K);
  CompleteKabelTypes(K);
}

// ---- [REACTANCECOIL] ----

TOwned<TSmoorSpoel> StartSmoorSpoel(TKwReader& R, bool& Bad) {
  TOwned<TSmoorSpoel> s = CreateForRecord(CreateSmoorSpoel, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *s, Bad);
  ReadOldLoadRates(R, *s, Bad);
  DU::TryGetString(R.Fields, "ReactanceCoilType", s->SmoorSpoelType->Naam);
  OfferSmoorSpoelType(*s);
  return s;
}

// ---- [TRANSFORMER] ----

TOwned<TTrafo> StartTrafo(TKwReader& R, bool& Bad) {
  TOwned<TTrafo> tr = CreateForRecord(CreateTrafo, nullptr, nullptr, nullptr);
  const TFieldDict& f = R.Fields;
  ReadCommonBranchKeys(R, *tr, Bad);
  ReadLoadingLimits(R, *tr, Bad);
  DU::TryGetString(f, "TransformerType", tr->TrafoType->Naam);
  OfferTrafoType(*tr);
  DU::TryGetDouble(f, "Snom", tr->Snom_, Bad);
  DU::TryGetBool(f, "StepUp", tr->Stepup, Bad);
  if (R.Before(K910)) {
    // Up to 9.9 the cooling is named instead of a thermal record; it only
    // selects the thermal constants and is not kept. 9.7 gives it as a
    // number (missing is 0, the distribution row; the low byte counts), 9.8
    // and 9.9 as a word.
    TTrafoThermisch& t = tr->Thermisch;
    const int32_t cooling = R.AtLeast(K98)
                                ? TextToCoolingType(DU::ReturnString(f, "CoolingType"), R.AtLeast(K99), Bad)
                                : ReturnLowByte(f, "CoolingType", Bad);
    CoolingTypeToThermisch(cooling, t.x, t.y, t.k11, t.k21, t.k22, t.tto, t.ttw);
  }
  DU::TryGetShortInt(f, "ClockNumber", tr->Klok_, Bad);
  DU::TryGetDouble(f, "PhaseShift", tr->FaseDraaiing, Bad);
  DU::TryGetShortInt(f, "Earthing1", tr->N1, Bad);
  DU::TryGetDouble(f, "Re1", tr->Re1, Bad);
  DU::TryGetDouble(f, "Xe1", tr->Xe1, Bad);
  TRec r{R, Bad};
  r.Deferred(*tr, "EarthingNode1", "aardingsknooppunt1");
  DU::TryGetShortInt(f, "Earthing2", tr->N2, Bad);
  DU::TryGetDouble(f, "Re2", tr->Re2, Bad);
  DU::TryGetDouble(f, "Xe2", tr->Xe2, Bad);
  r.Deferred(*tr, "EarthingNode2", "aardingsknooppunt2");
  DU::TryGetDouble(f, "TapPosition", tr->Trapstand, Bad);
  return tr;
}

// The keys of the voltage-control records that differ between the versions.
struct TControlKeys {
  std::string_view Present;
  std::string_view Status;
  std::string_view MeasureSide;
  std::string_view Master;
};
constexpr TControlKeys kTrafoControl912{"OwnPresent", "Status", "MeasureSide", "MasterTransformer"};
constexpr TControlKeys kTrafoControl911{"OwnControl", "ControlStatus", "MeasureSide", "MasterTransformer"};
constexpr TControlKeys kDwTrafoControl912{"OwnPresent", "Status", "MeasureSide", "MasterTransformer"};
constexpr TControlKeys kDwTrafoControl911{"Present", "Status", "MeasuringSide", "MasterThreewindingsTransformer"};

// The control node of a voltage control: by number in 9.6.
constexpr TVersionKey kControlNode{"ControlNode", "ControlNodeNumber", K97};

void ReadTrafoVoltageControl(TKwReader& R, TTrafo& Tr, bool& Bad) {
  const TControlKeys& k = R.AtLeast(K912) ? kTrafoControl912 : kTrafoControl911;
  const TFieldDict& f = R.Fields;
  TTrafoSpanningsRegeling& s = Tr.SpanningsRegeling;
  DU::TryGetBool(f, k.Present, s.EigenAanwezig, Bad);
  DU::TryGetShortInt(f, k.Status, s.Status, Bad);
  DU::TryGetShortInt(f, k.MeasureSide, s.Meetzijde, Bad);
  TRec r{R, Bad};
  r.Deferred(Tr, R.Key(kControlNode), "spanningsregelknooppunt");
  DU::TryGetDouble(f, "SetPoint", s.Uset, Bad);
  DU::TryGetDouble(f, "DeadBand", s.Uband, Bad);
  DU::TryGetShortInt(f, "ControlSort", s.InstellingSoort, Bad);
  DU::TryGetDouble(f, "Rc", s.Rc, Bad);
  DU::TryGetDouble(f, "Xc", s.Xc, Bad);
  DU::TryGetBool(f, "CompoundingAtGeneration", s.Terugc, Bad);
  ReadLoadDependentSets(R, s.Belastingafhankelijk, Bad);
  r.Deferred(Tr, R.AtLeast(K97) ? k.Master : "MasterTransformerNumber", "meestertrafo");
}

// "#Thermal" from 9.10 on; the rated gradients and rises from 9.11 on.
void ReadThermal(const TKwReader& R, TTrafoThermisch& t, bool& Bad) {
  const TFieldDict& f = R.Fields;
  DU::TryGetDouble(f, "x", t.x, Bad);
  DU::TryGetDouble(f, "y", t.y, Bad);
  DU::TryGetDouble(f, "k11", t.k11, Bad);
  DU::TryGetDouble(f, "k21", t.k21, Bad);
  DU::TryGetDouble(f, "k22", t.k22, Bad);
  DU::TryGetInt(f, "to", t.tto, Bad);
  DU::TryGetInt(f, "tw", t.ttw, Bad);
  DU::TryGetDouble(f, "Hotspotfactor", t.HotspotFactor, Bad);
  if (R.AtLeast(K911)) {
    DU::TryGetDouble(f, "RatedWindingOilGradient", t.RatedWindingOilGradient, Bad);
    DU::TryGetDouble(f, "RatedTopOilRise", t.RatedTopOilRise, Bad);
    DU::TryGetDouble(f, "InitialTopOilRise", t.InitialTopOilRise, Bad);
  }
  DU::TryGetBool(f, "PaperThermallyUpgraded", t.Paper.IsThermallyUpgraded, Bad);
  t.Paper.Condition = TextToInsulationCondition(DU::ReturnString(f, "PaperCondition"));
  t.Ambient.EnclosureType = TextToEnclosureType(DU::ReturnString(f, "EnclosureType"));
  DU::TryGetDouble(f, "TemperatureCorrection", t.Ambient.Correctie, Bad);
}

void ReadDynamics(const TFieldDict& f, TTrafoDynamischen& d, bool& Bad) {
  DU::TryGetBool(f, "NonlinearModel", d.NietLineairModel, Bad);
  for (int32_t i = 1; i <= 3; ++i) DU::TryGetDouble(f, "KneeFluxLeg" + std::to_string(i), d.KnikFlux[i], Bad);
  for (int32_t i = 1; i <= 3; ++i)
    DU::TryGetDouble(f, "MagnetizingInductanceRatioLeg" + std::to_string(i), d.LmVerhouding[i], Bad);
  DU::TryGetBool(f, "RemanentFlux", d.RemanenteFlux, Bad);
  for (int32_t i = 1; i <= 3; ++i)
    DU::TryGetDouble(f, "RemanentFluxLeg" + std::to_string(i), d.RemanenteFluxPoot[i], Bad);
}

bool PartTrafo(TKwReader& R, std::string_view Tag, TTrafo& Tr, bool& Bad) {
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadTrafoVoltageControl(R, Tr, Bad);
  } else if (SameTextAscii(Tag, "#TransformerType")) {
    ReadTrafotype(R.Fields, *Tr.TrafoType, true, Bad, R.AtLeast(K910));
  } else if (SameTextAscii(Tag, "#Thermal") && R.AtLeast(K910)) {
    ReadThermal(R, Tr.Thermisch, Bad);
  } else if (SameTextAscii(Tag, "#Dynamics")) {
    ReadDynamics(R.Fields, Tr.Dynamischen, Bad);
  } else {
    return ReadCommonBranchRecord(R, Tag, Tr, Bad);
  }
  return true;
}

// ---- [SPECIAL TRANSFORMER] ----

TOwned<TSpecialTrafo> StartSpecialTrafo(TKwReader& R, bool& Bad) {
  TOwned<TSpecialTrafo> st = CreateForRecord(CreateSpecialTrafo, nullptr, nullptr, nullptr);
  const TFieldDict& f = R.Fields;
  ReadCommonBranchKeys(R, *st, Bad);
  ReadLoadingLimits(R, *st, Bad);
  DU::TryGetString(f, "SpecialTransformerType", st->SpecialTrafoType->Naam);
  OfferSpecialTrafoType(*st);
  DU::TryGetDouble(f, "Snom", st->Snom_, Bad);
  DU::TryGetDouble(f, "PhaseShift", st->FaseDraaiing, Bad);
  DU::TryGetShortInt(f, "Earthing", st->N, Bad);
  DU::TryGetDouble(f, "Re", st->Re, Bad);
  DU::TryGetDouble(f, "Xe", st->Xe, Bad);
  DU::TryGetBool(f, "AtMotorstart", st->VoorMotorstart, Bad);
  DU::TryGetDouble(f, "TapPosition", st->Trapstand, Bad);
  DU::TryGetDouble(f, "TapPosition_b", st->Trapstand_b, Bad);
  DU::TryGetDouble(f, "TapPosition_c", st->Trapstand_c, Bad);
  return st;
}

void ReadSpecialTrafotype(const TKwReader& R, TSpecialTrafotype& t, bool& Bad) {
  const TFieldDict& f = R.Fields;
  DU::TryGetSpecialTrafoSoort(f, "Sort", t.Soort, Bad);
  DU::TryGetString(f, "ShortName", t.ShortNaam);
  DU::TryGetDouble(f, "Snom", t.Snom, Bad);
  DU::TryGetDouble(f, "Unom1", t.Unom1, Bad);
  DU::TryGetDouble(f, "Unom2", t.Unom2, Bad);
  DU::TryGetDouble(f, "Ukmin", t.Ukmin, Bad);
  DU::TryGetDouble(f, "Uknom", t.Uknom, Bad);
  DU::TryGetDouble(f, "Ukmax", t.Ukmax, Bad);
  DU::TryGetDouble(f, "Pkmin", t.Pkmin, Bad);
  DU::TryGetDouble(f, "Pknom", t.Pknom, Bad);
  DU::TryGetDouble(f, "Pkmax", t.Pkmax, Bad);
  DU::TryGetDouble(f, "Po", t.Pnul, Bad);
  DU::TryGetDouble(f, "Io", t.Inul, Bad);
  DU::TryGetDouble(f, "R0", t.R0, Bad);
  DU::TryGetDouble(f, "Z0", t.Z0, Bad);
  if (R.AtLeast(K912)) {  // 9.11 derives these in the finish step
    DU::TryGetDouble(f, "Uk0_12", t.Uk0_12, Bad);
    DU::TryGetDouble(f, "Uk0_13", t.Uk0_13, Bad);
    DU::TryGetDouble(f, "Uk0_23", t.Uk0_23, Bad);
  }
  DU::TryGetDouble(f, "Ik2s", t.Ik2s, Bad);
  DU::TryGetShortInt(f, "TapSide", t.Tapzijde, Bad);
  DU::TryGetDouble(f, "TapSize", t.Tapgrootte, Bad);
  DU::TryGetSmallInt(f, "TapMin", t.Tapmin, Bad);
  DU::TryGetSmallInt(f, "TapNom", t.Tapnom, Bad);
  DU::TryGetSmallInt(f, "TapMax", t.Tapmax, Bad);
  DU::TryGetDouble(f, "Ki", t.Ki, Bad);
  DU::TryGetDouble(f, "Tau", t.Tau, Bad);
}

void ReadSpecialTrafoVoltageControl(const TKwReader& R, TSpecialTrafoSpanningsRegeling& s, bool& Bad) {
  const TFieldDict& f = R.Fields;
  if (R.AtLeast(K912)) {
    DU::TryGetBool(f, "OwnPresent", s.EigenAanwezig, Bad);
    DU::TryGetShortInt(f, "Status", s.Status, Bad);
  } else {
    DU::TryGetBool(f, "Present", s.EigenAanwezig, Bad);
    DU::TryGetBoolAsShortInt(f, "Status", s.Status, Bad);
  }
  DU::TryGetShortInt(f, "MeasureSide", s.Meetzijde, Bad);
  DU::TryGetDouble(f, "Setpoint", s.Uset, Bad);
  DU::TryGetDouble(f, "Deadband", s.Uband, Bad);
  DU::TryGetShortInt(f, "ControlSort", s.InstellingSoort, Bad);
  DU::TryGetDouble(f, "Rc", s.Rc, Bad);
  DU::TryGetDouble(f, "Xc", s.Xc, Bad);
  DU::TryGetBool(f, "CompoundingAtGeneration", s.Terugc, Bad);
  for (int32_t j = 1; j <= 2; ++j) {
    const std::string n = std::to_string(j);
    DU::TryGetInt(f, "Pmin" + n, s.Pmin[j], Bad);
    DU::TryGetDouble(f, "Umin" + n, s.Umin[j], Bad);
    DU::TryGetInt(f, "Pmax" + n, s.Pmax[j], Bad);
    DU::TryGetDouble(f, "Umax" + n, s.Umax[j], Bad);
  }
}

bool PartSpecialTrafo(TKwReader& R, std::string_view Tag, TSpecialTrafo& St, bool& Bad) {
  const TFieldDict& f = R.Fields;
  if (SameTextAscii(Tag, "#SpecialTransformerType")) {
    ReadSpecialTrafotype(R, *St.SpecialTrafoType, Bad);
  } else if (SameTextAscii(Tag, "#TapSpecial")) {
    TSpecialTrafoTrapstandData& d = St.Trapstand_Uk_Pk_Z0.emplace_back();
    DU::TryGetSmallInt(f, "TapPosition", d.Trapstand, Bad);
    DU::TryGetDouble(f, "Uk", d.Uk, Bad);
    DU::TryGetDouble(f, "Pk", d.Pk, Bad);
    DU::TryGetDouble(f, "Z0", d.Z0, Bad);
  } else if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadSpecialTrafoVoltageControl(R, St.SpanningsRegeling, Bad);
  } else if (SameTextAscii(Tag, "#PControl")) {
    TSpecialTrafoVermogensRegeling& p = St.VermogensRegeling;
    DU::TryGetBool(f, "Present", p.Aanwezig, Bad);
    DU::TryGetBool(f, "On", p.Aan, Bad);
    DU::TryGetDouble(f, "Pmin", p.Pmin, Bad);
    DU::TryGetDouble(f, "Pmax", p.Pmax, Bad);
  } else {
    return ReadCommonBranchRecord(R, Tag, St, Bad);
  }
  return true;
}

void BeforeCheckSpecialTrafo(TKwReader& R, TSpecialTrafo& St) {
  if (R.Before(K912)) ReadSpecialTrafoUk0(St);
}

// ---- [THREEWINDINGSTRANSFORMER] ----

TOwned<TDwTrafo> StartDwTrafo(TKwReader& R, bool& Bad) {
  TOwned<TDwTrafo> d = CreateForRecord(CreateDwTrafo, nullptr, nullptr, nullptr, nullptr);
  const TFieldDict& f = R.Fields;
  ReadObjectHeader(f, *d, Bad);
  if (R.Indexen) {
    DU::TryGetInt(f, "Number", d->Nr, Bad);
    d->FirstKnoop = NumberRef<TKnooppunt>(*R.Indexen, f, "NodeNumber1");
    d->SecKnoop = NumberRef<TKnooppunt>(*R.Indexen, f, "NodeNumber2");
    d->ThirdKnoop = NumberRef<TKnooppunt>(*R.Indexen, f, "NodeNumber3");
  } else {
    DU::TryGetKnooppunt(f, "Node1", d->FirstKnoop, R.Guids);
    DU::TryGetKnooppunt(f, "Node2", d->SecKnoop, R.Guids);
    DU::TryGetKnooppunt(f, "Node3", d->ThirdKnoop, R.Guids);
  }
  DU::TryGetString(f, "Name", d->Naam);
  DU::TryGetBool(f, "SwitchState1", d->FirstClosed, Bad);
  DU::TryGetBool(f, "SwitchState2", d->SecClosed, Bad);
  DU::TryGetBool(f, "SwitchState3", d->ThirdClosed, Bad);
  DU::TryGetString(f, "FieldName1", d->FirstVeld);
  DU::TryGetString(f, "FieldName2", d->SecVeld);
  DU::TryGetString(f, "FieldName3", d->ThirdVeld);
  ReadReliabilityKeys(f, *d, Bad);
  TDwTrafoType& type = *d->DwTrafotype;
  DU::TryGetString(f, "ThreewindingsTransformerType", type.Naam);
  if (IsLibraryTypeName(type.Naam) && d->FirstKnoop && d->SecKnoop && d->ThirdKnoop) {
    if (const TDwTrafoType* t =
            FindDwTrafoTypeForUnoms(type.Naam, d->FirstKnoop->Unom, d->SecKnoop->Unom, d->ThirdKnoop->Unom))
      CopyDwTrafoType(*t, type);
  }
  ReadLoadingLimits(R, *d, Bad);
  DU::TryGetDouble(f, "Snom1", d->Snom1_, Bad);
  DU::TryGetDouble(f, "Snom2", d->Snom2_, Bad);
  DU::TryGetDouble(f, "Snom3", d->Snom3_, Bad);
  DU::TryGetDouble(f, "PhaseShift12", d->FaseDraaiing12, Bad);
  DU::TryGetDouble(f, "PhaseShift13", d->FaseDraaiing13, Bad);
  DU::TryGetShortInt(f, "Earthing1", d->N1, Bad);
  DU::TryGetDouble(f, "Re1", d->Re1, Bad);
  DU::TryGetDouble(f, "Xe1", d->Xe1, Bad);
  DU::TryGetShortInt(f, "Earthing2", d->N2, Bad);
  DU::TryGetDouble(f, "Re2", d->Re2, Bad);
  DU::TryGetDouble(f, "Xe2", d->Xe2, Bad);
  DU::TryGetShortInt(f, "Earthing3", d->N3, Bad);
  DU::TryGetDouble(f, "Re3", d->Re3, Bad);
  DU::TryGetDouble(f, "Xe3", d->Xe3, Bad);
  DU::TryGetDouble(f, "TapControlled", d->Trapstand_u, Bad);
  DU::TryGetSmallInt(f, "TapFixed", d->Trapstand_i, Bad);
  return d;
}

void ReadDwTrafoVoltageControl(TKwReader& R, TDwTrafo& D, bool& Bad) {
  const TControlKeys& k = R.AtLeast(K912) ? kDwTrafoControl912 : kDwTrafoControl911;
  const TFieldDict& f = R.Fields;
  TDwTrafoSpanningsRegeling& s = D.SpanningsRegeling;
  DU::TryGetBool(f, k.Present, s.EigenAanwezig, Bad);
  DU::TryGetShortInt(f, k.Status, s.Status, Bad);
  DU::TryGetInt(f, k.MeasureSide, s.Meetzijde, Bad);
  DU::TryGetDouble(f, "Setpoint", s.Uset, Bad);
  DU::TryGetDouble(f, "Deadband", s.Uband, Bad);
  // 9.7 has no control sort, compounding or load-dependent set points.
  const bool settings = R.AtLeast(K98);
  if (settings) DU::TryGetShortInt(f, "ControlSort", s.InstellingSoort, Bad);
  DU::TryGetDouble(f, "Rc", s.Rc, Bad);
  DU::TryGetDouble(f, "Xc", s.Xc, Bad);
  if (settings) {
    DU::TryGetBool(f, "CompoundingAtGeneration", s.Terugc, Bad);
    ReadLoadDependentSets(R, s.Belastingafhankelijk, Bad);
  }
  TRec r{R, Bad};
  r.Deferred(D, R.AtLeast(K97) ? k.Master : "MasterThreewindingsTransformerNumber", "meestertrafo");
}

void ReadDwTrafotype(const TKwReader& R, TDwTrafoType& t, bool& Bad) {
  struct TKey {
    std::string_view Key;
    double TDwTrafoType::*Field;
  };
  static constexpr TKey kDoubles[] = {
      {"Snom1", &TDwTrafoType::Snom1},  {"Snom2", &TDwTrafoType::Snom2},   {"Snom3", &TDwTrafoType::Snom3},
      {"Unom1", &TDwTrafoType::Unom1},  {"Unom2", &TDwTrafoType::Unom2},   {"Unom3", &TDwTrafoType::Unom3},
      {"Uk12", &TDwTrafoType::Uk12},    {"Uk13", &TDwTrafoType::Uk13},     {"Uk23", &TDwTrafoType::Uk23},
      {"Pk12", &TDwTrafoType::Pk12},    {"Pk13", &TDwTrafoType::Pk13},     {"Pk23", &TDwTrafoType::Pk23},
      {"SAt12", &TDwTrafoType::Sbij12}, {"SAt13", &TDwTrafoType::Sbij13},  {"SAt23", &TDwTrafoType::Sbij23},
      {"Po", &TDwTrafoType::Pnul},      {"Io", &TDwTrafoType::Inul},       {"R012", &TDwTrafoType::R012},
      {"Z012", &TDwTrafoType::Z012},    {"R013", &TDwTrafoType::R013},     {"Z013", &TDwTrafoType::Z013},
      {"R023", &TDwTrafoType::R023},    {"Z023", &TDwTrafoType::Z023},     {"Ik2s1", &TDwTrafoType::Ik2s1},
      {"Ik2s2", &TDwTrafoType::Ik2s2},  {"Ik2s3", &TDwTrafoType::Ik2s3},   {"C1", &TDwTrafoType::C1},
      {"C2", &TDwTrafoType::C2},        {"C3", &TDwTrafoType::C3},         {"C12", &TDwTrafoType::C12},
      {"C13", &TDwTrafoType::C13},      {"C23", &TDwTrafoType::C23},
  };
  // The minimum and maximum short-circuit voltages, from 9.11 on.
  static constexpr TKey kUkRange[] = {
      {"Uk12min", &TDwTrafoType::Uk12min}, {"Uk12max", &TDwTrafoType::Uk12max},
      {"Uk13min", &TDwTrafoType::Uk13min}, {"Uk13max", &TDwTrafoType::Uk13max},
      {"Uk23min", &TDwTrafoType::Uk23min}, {"Uk23max", &TDwTrafoType::Uk23max},
  };
  const TFieldDict& f = R.Fields;
  for (const TKey& k : kDoubles) DU::TryGetDouble(f, k.Key, t.*k.Field, Bad);
  if (R.AtLeast(K911))
    for (const TKey& k : kUkRange) DU::TryGetDouble(f, k.Key, t.*k.Field, Bad);
  DU::TryGetSchakeling(f, "Connection1", t.Schak1);
  DU::TryGetSchakeling(f, "Connection2", t.Schak2);
  DU::TryGetSchakeling(f, "Connection3", t.Schak3);
  DU::TryGetShortInt(f, "ClockNumber12", t.Klok12, Bad);
  DU::TryGetShortInt(f, "ClockNumber13", t.Klok13, Bad);
  DU::TryGetShortInt(f, "TapSideControlled", t.Tapzijde_u, Bad);
  DU::TryGetDouble(f, "TapSizeControlled", t.Tapgrootte_u, Bad);
  DU::TryGetSmallInt(f, "TapminControlled", t.Tapmin_u, Bad);
  DU::TryGetSmallInt(f, "TapnomControlled", t.Tapnom_u, Bad);
  DU::TryGetSmallInt(f, "TapmaxControlled", t.Tapmax_u, Bad);
  DU::TryGetShortInt(f, "TapSideFixed", t.Tapzijde_i, Bad);
  DU::TryGetDouble(f, "TapSizeFixed", t.Tapgrootte_i, Bad);
  DU::TryGetSmallInt(f, "TapminFixed", t.Tapmin_i, Bad);
  DU::TryGetSmallInt(f, "TapnomFixed", t.Tapnom_i, Bad);
  DU::TryGetSmallInt(f, "TapmaxFixed", t.Tapmax_i, Bad);
}

void ReadDwTrafoPresentation(TKwReader& R, TDwTrafo& D, bool& Bad) {
  TDwTrafoPresentatie* p = AddDwTrafoPresentatie(&D, nullptr);
  const TFieldDict& f = R.Fields;
  TRec r{R, Bad};
  p->Sheet = r.Sheet();
  DU::TryGetGridInt(f, "X", p->Positie->X, Bad);
  DU::TryGetGridInt(f, "Y", p->Positie->Y, Bad);
  // The writers put the text style under "TextStyle"; "LetterStyle" wins when
  // both are there.
  ReadPresentationLook(R, *p, f.contains("LetterStyle") ? "LetterStyle" : "TextStyle", Bad);
  DU::TryGetInt(f, "Strings1X", p->FirstStringsX, Bad);
  DU::TryGetInt(f, "Strings1Y", p->FirstStringsY, Bad);
  DU::TryGetInt(f, "Strings2X", p->SecStringsX, Bad);
  DU::TryGetInt(f, "Strings2Y", p->SecStringsY, Bad);
  DU::TryGetInt(f, "Strings3X", p->ThirdStringsX, Bad);
  DU::TryGetInt(f, "Strings3Y", p->ThirdStringsY, Bad);
  DU::TryGetInt(f, "MidStringsX", p->MidStringsX, Bad);
  DU::TryGetInt(f, "MidStringsY", p->MidStringsY, Bad);
  DU::TryGetInt(f, "NoteX", p->NotitieX, Bad);
  DU::TryGetInt(f, "NoteY", p->NotitieY, Bad);
  ReadCorners(f, "FirstCorners", p->FirstHoeken, Bad);
  ReadCorners(f, "SecondCorners", p->SecHoeken, Bad);
  ReadCorners(f, "ThirdCorners", p->ThirdHoeken, Bad);
  PlaceDwTrafoPresentation(*p, D);
}

bool PartDwTrafo(TKwReader& R, std::string_view Tag, TDwTrafo& D, bool& Bad) {
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadDwTrafoVoltageControl(R, D, Bad);
  } else if (SameTextAscii(Tag, "#ThreewindingsTransformerType")) {
    ReadDwTrafotype(R, *D.DwTrafotype, Bad);
  } else {
    return ReadExtraNotePresentation(R, Tag, D, [&] { ReadDwTrafoPresentation(R, D, Bad); });
  }
  return true;
}

TDwTrafo* LinkDwTrafo(TKwReader& R, TOwned<TDwTrafo> Obj) {
  TDwTrafo* d = AppendDwTrafo(R.Netwerk, std::move(Obj));
  EnterGuidObject(R.Guids, d->GUID, d);
  return d;
}

}  // namespace

void ReadLinkSection(TKwReader& R) {
  ReadBranchSection<TLink>(R, {.Start = StartLink, .Part = PartLink, .Check = CheckLink});
}

void ReadLineSection(TKwReader& R) {
  ReadBranchSection<TVerbinding>(R, {.Start = StartVerbinding, .Part = PartVerbinding, .Check = CheckVerbinding});
}

void ReadCableSection(TKwReader& R) {
  ReadBranchSection<TKabel>(
      R, {.Start = StartKabel, .Part = PartKabel, .BeforeCheck = BeforeCheckKabel, .Check = CheckKabel});
}

void ReadTransformerSection(TKwReader& R) {
  ReadBranchSection<TTrafo>(
      R, {.Start = StartTrafo, .Part = PartTrafo, .BeforeCheck = BeforeCheckTrafo, .Check = CheckTrafo});
}

void ReadSpecialTransformerSection(TKwReader& R) {
  ReadBranchSection<TSpecialTrafo>(R, {.Start = StartSpecialTrafo,
                                       .Part = PartSpecialTrafo,
                                       .BeforeCheck = BeforeCheckSpecialTrafo,
                                       .Check = CheckSpecialTrafo});
}

void ReadReactanceCoilSection(TKwReader& R) {
  ReadBranchSection<TSmoorSpoel>(R, {.Start = StartSmoorSpoel,
                                     .Part = PartSmoorSpoel<ReadBranchLook>,
                                     .BeforeCheck = BeforeCheckSmoorSpoel,
                                     .Check = CheckSmoorSpoel});
}

void ReadThreeWindingsTransformerSection(TKwReader& R) {
  ReadObjectSection<TDwTrafo>(R, {.Start = StartDwTrafo,
                                  .Part = PartDwTrafo,
                                  .Describe = DescribeBranch<TDwTrafo>,
                                  .Check = CheckDwTrafo,
                                  .Link = LinkDwTrafo,
                                  .Number = [](const TDwTrafo& D) { return D.Nr; }});
}

}  // namespace norvath::inline NORVATH_PRODUCT
