// The Dorv keyword readers of the branches ([LINK], [CABLE], [TRANSFORMER],
// [SPECIAL TRANSFORMER], [REACTANCECOIL]), one reader per section for every
// Dorv group, the differences of 8.6 and 8.7 guarded where the key is read
// (the presentation's line style and font, a link without protections, the
// cable's numbered conductor keys, the transformer's control node number);
// the pieces both products share are in formats/common/kwbranch.h. Nodes are
// found at once through the GUID dictionary, in 8.6 through the node number
// table: a node of a later [NODE] section leaves the side empty and the
// branch's check rejects it.
#include <string>
#include <string_view>

#include "check/check_knoop_tak.h"
#include "check/check_trafo.h"
#include "formats/common/kwbranch.h"
#include "formats/dorv/read/kwaansluiting.h"
#include "formats/dorv/read/kwsections.h"
#include "formats/dorv/read/kwtypes.h"
#include "model/nieuw.h"
#include "platform/text.h"
#include "typelib/alias.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// ---- Records shared by the branch sections ----

// The "#General" keys of every branch: the object header, the number and the
// nodes (by number in 8.6), the name, the ten switches of L1 to PE of both
// sides and the field names; with Reliability the failure frequency too (not
// for a reactance coil).
void ReadDorvBranchKeys(TKwReader& R, TTak& Tak, bool Reliability, bool& Bad) {
  TRec r{R, Bad};
  DU::TryGetGUID(r.F(), "GUID", Tak.GUID);
  r.Time("CreationTime", Tak.Creatietijd);
  r.Word("MutationDate", Tak.Mutatiedatum);
  r.Word("RevisionDate", Tak.Revisiedatum);
  ReadBranchNumberAndNodes(R, Tak, Bad);
  r.Text("Name", Tak.Naam);
  r.Bool("SwitchState1_L1", Tak.First_s_L1);
  r.Bool("SwitchState1_L2", Tak.First_s_L2);
  r.Bool("SwitchState1_L3", Tak.First_s_L3);
  r.Bool("SwitchState1_N", Tak.First_s_N);
  r.Bool("SwitchState1_PE", Tak.First_s_PE);
  r.Bool("SwitchState2_L1", Tak.Sec_s_L1);
  r.Bool("SwitchState2_L2", Tak.Sec_s_L2);
  r.Bool("SwitchState2_L3", Tak.Sec_s_L3);
  r.Bool("SwitchState2_N", Tak.Sec_s_N);
  r.Bool("SwitchState2_PE", Tak.Sec_s_PE);
  r.Text("FieldName1", Tak.FirstVeld);
  r.Text("FieldName2", Tak.SecVeld);
  if (Reliability) r.Dbl("FailureFrequency", Tak.Faalfrequentie);
}

// The Dorv look of a branch presentation; only 8.6 and 8.7 store its line
// style, as a number, and 8.6 draws an empty font name in "Arial".
void ReadDorvLook(TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad) {
  TRec r{R, Bad};
  ReadPresentationLookKeys(r, P, "TextStyle");
  if (R.Before(D88)) r.Short("Style", P.Stijl);
  if (R.Before(D87) && P.Lettertype.empty()) P.Lettertype = "Arial";
}

// "#Extra", "#Note" and "#Presentation"; false for any other tag.
bool ReadCommonBranchRecord(TKwReader& R, std::string_view Tag, TTak& Tak, bool& Bad) {
  return ReadCommonBranchRecord(R, Tag, Tak, Bad, ReadDorvLook);
}

// ---- Further conductors H1 to H4 of links and cables ----

// The switch states of H1 to H4 of both sides.
void ReadHSwitches(TRec& r, TDorvHGeleiders& H) {
  r.Bool("SwitchState1_h1", H.First_s_h1);
  r.Bool("SwitchState1_h2", H.First_s_h2);
  r.Bool("SwitchState1_h3", H.First_s_h3);
  r.Bool("SwitchState1_h4", H.First_s_h4);
  r.Bool("SwitchState2_h1", H.Sec_s_h1);
  r.Bool("SwitchState2_h2", H.Sec_s_h2);
  r.Bool("SwitchState2_h3", H.Sec_s_h3);
  r.Bool("SwitchState2_h4", H.Sec_s_h4);
}

TDorvHBeveiligingen& ProtectionsOfSide(TDorvHGeleiders& H, int32_t Side) {
  return Side == 1 ? H.First_h_Beveiligingtype : H.Sec_h_Beveiligingtype;
}

// The place of the protection name of a side (1, 2) and conductor (1 to 4)
// in R.GeneralTexts.
size_t ProtectionNameIndex(int32_t Side, int32_t Index) { return static_cast<size_t>((Side - 1) * 4 + Index - 1); }

// The protection keys "ProtectionType1_h1" to "ProtectionType2_h4": each name
// is remembered as read (two double quotes included) for the type records of
// the object. A name that stands for a type is looked up in the library (a
// fuse type by the voltage of the side's node, then a current-protection
// type); one the library does not hold becomes a fuse type of that name only.
void ReadProtectionNames(TKwReader& R, TTak& Tak, TDorvHGeleiders& H) {
  // Every one of the eight names is set below; a text kept after them (the
  // connection protection name of a cable section) stays.
  if (R.GeneralTexts.size() < 8) R.GeneralTexts.resize(8);
  for (int32_t side = 1; side <= 2; ++side) {
    const TKnooppunt* knoop = side == 1 ? Tak.FirstKnoop : Tak.SecKnoop;
    const std::string_view key = side == 1 ? "ProtectionType1_h" : "ProtectionType2_h";
    for (int32_t i = 1; i <= 4; ++i) {
      std::string& naam = R.GeneralTexts[ProtectionNameIndex(side, i)];
      naam = DU::ReturnString(R.Fields, NumberedKey(key, i));
      OfferProtectionType(naam, knoop, ProtectionsOfSide(H, side)[i]);
    }
  }
}

// Side and conductor of a protection-type tag: Prefix, the side digit 1 or
// 2, "_h" and the conductor digit 1 to 4 ("#FuseType2_h3"). False for any
// other tag.
bool ProtectionTagSlot(std::string_view Tag, std::string_view Prefix, int32_t& Side, int32_t& Index) {
  if (Tag.size() != Prefix.size() + 4 || !SameTextAscii(Tag.substr(0, Prefix.size()), Prefix)) return false;
  const std::string_view rest = Tag.substr(Prefix.size());
  if (rest[0] < '1' || rest[0] > '2' || !SameTextAscii(rest.substr(1, 2), "_h") || rest[3] < '1' || rest[3] > '4')
    return false;
  Side = rest[0] - '0';
  Index = rest[3] - '0';
  return true;
}

// "#FuseType<s>_h<i>" and "#CurrentType<s>_h<i>": the slot's type of that
// class named with the remembered name and filled from the record. False for
// any other tag.
bool ReadProtectionRecord(TKwReader& R, std::string_view Tag, TDorvHGeleiders& H, bool& Bad) {
  TRec r{R, Bad};
  int32_t side = 0, i = 0;
  if (ProtectionTagSlot(Tag, "#FuseType", side, i)) {
    ReadFuseTypeIntoSlot(r, ProtectionsOfSide(H, side)[i], R.GeneralTexts[ProtectionNameIndex(side, i)]);
    return true;
  }
  if (ProtectionTagSlot(Tag, "#CurrentType", side, i)) {
    ReadCurrentTypeIntoSlot(r, ProtectionsOfSide(H, side)[i], R.GeneralTexts[ProtectionNameIndex(side, i)]);
    return true;
  }
  return false;
}

// ---- [LINK] ----

// A link of 8.7 has its H switches but no protections: neither the names
// nor the type records are read.
TOwned<TLink> StartLink(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TLink> link = CreateLink(nullptr, nullptr, nullptr);
  ReadDorvBranchKeys(R, *link, true, Bad);
  ReadHSwitches(r, *link);
  if (R.AtLeast(D88)) ReadProtectionNames(R, *link, *link);
  return link;
}

bool PartLink(TKwReader& R, std::string_view Tag, TLink& Link, bool& Bad) {
  return (R.AtLeast(D88) && ReadProtectionRecord(R, Tag, Link, Bad)) || ReadCommonBranchRecord(R, Tag, Link, Bad);
}

void BeforeCheckLink(TKwReader&, TLink& Link) {
  ApplyLinkSmeltveiligheidTypeAliases(Link);
  CompleteLinkSmeltveiligheidTypes(Link);
}

// ---- [CABLE] ----

// The conductor numbers of a side: from 8.8 on L1 to L3 and H1 to H4 by
// name (N and PE keep the factory's numbers); 8.7 numbers the keys by
// conductor, 1 to 9, N (4) and PE (5) included.
void ReadCableK(TKwReader& R, std::string_view Prefix, TDorvGeleiderShortIntArray& k, bool& Bad) {
  TRec r{R, Bad};
  static constexpr struct {
    std::string_view Suffix;
    TDorvGeleider Geleider;
  } kKeys[] = {{"L1", gL1}, {"L2", gL2}, {"L3", gL3}, {"h1", gH1}, {"h2", gH2}, {"h3", gH3}, {"h4", gH4}};
  if (R.Before(D88)) {
    for (int32_t n = 1; n <= 9; ++n)
      r.Short(NumberedKey(Prefix, n), k[static_cast<TDorvGeleider>(gL1 + n - 1)]);
    return;
  }
  for (const auto& key : kKeys)
    r.Short(std::string(Prefix) + std::string(key.Suffix), k[key.Geleider]);
}

TOwned<TKabel> StartKabel(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TKabel> k = CreateKabel(nullptr, nullptr, nullptr);
  ReadDorvBranchKeys(R, *k, true, Bad);
  r.Bool("New", k->Nieuw);
  if (R.AtLeast(D88)) r.Dbl("LoadrateMax", k->EigenBmax);
  ReadCableK(R, "k1_", k->First_k, Bad);
  ReadCableK(R, "k2_", k->Sec_k, Bad);
  ReadHSwitches(r, *k);
  ReadProtectionNames(R, *k, *k);
  return k;
}

// Cable records, the connections along the cable included.
bool PartKabel(TKwReader& R, std::string_view Tag, TKabel& K, bool& Bad) {
  TRec r{R, Bad};
  if (ReadCableConnectionRecord(R, Tag, K, Bad)) return true;
  if (SameTextAscii(Tag, "#CablePart")) {
    TKabeldeel* d = AddKabeldeel(&K, false);
    r.Dbl("Length", d->Lengte);
    r.Text("CableType", d->Kabeltype->Naam);
    OfferKabeldeelType(*d, K);
  } else if (SameTextAscii(Tag, "#CableType")) {
    if (TKabeldeel* d = CurrentKabeldeel(K)) ReadCableTypePart(r, *d->Kabeltype);
  } else if (SameTextAscii(Tag, "#GeoCablePart")) {
    if (TKabeldeel* d = CurrentKabeldeel(K)) ReadCoordinates(r.F(), d->GeoSerie, R.Version.PointsUntilEmpty);
  } else if (SameTextAscii(Tag, "#Geo")) {
    K.GeoSeriesLijst.emplace_back();
    ReadCoordinates(r.F(), K.GeoSeriesLijst.back(), R.Version.PointsUntilEmpty);
  } else {
    return ReadProtectionRecord(R, Tag, K, Bad) || ReadCommonBranchRecord(R, Tag, K, Bad);
  }
  return true;
}

void BeforeCheckKabel(TKwReader&, TKabel& K) {
  ApplyKabelTypeAliases(K);
  CompleteKabelTypes(K);
  ApplyKabelSmeltveiligheidTypeAliases(K);
  CompleteKabelSmeltveiligheidTypes(K);
}

// ---- [TRANSFORMER] and [SPECIAL TRANSFORMER] ----

// The earthing and tap keys both transformer kinds read after their type name.
template <class T>
void ReadEarthingAndTap(TRec& r, T& Tr) {
  r.Bool("SwitchState_N_PE", Tr.s_N_PE);
  r.Bool("SwitchState_PE_e", Tr.s_PE_a);
  r.Dbl("Re", Tr.Ra);
  r.Dbl("TapPosition", Tr.Trapstand);
}

// The control keys from "Setpoint" to "CompoundingAtGeneration", and the first
// load-dependent limits ("Pmin1", "Umin1", "Pmax1", "Umax1").
template <class TRegeling>
void ReadControlSettings(TRec& r, TRegeling& s, int32_t& Pmin, double& Umin, int32_t& Pmax, double& Umax) {
  ReadControlSetpoint(r, s);
  r.Int("Pmin1", Pmin);
  r.Dbl("Umin1", Umin);
  r.Int("Pmax1", Pmax);
  r.Dbl("Umax1", Umax);
}

TOwned<TTrafo> StartTrafo(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TTrafo> tr = CreateTrafo(nullptr, nullptr, nullptr);
  ReadDorvBranchKeys(R, *tr, true, Bad);
  r.Text("TransformerType", tr->TrafoType->Naam);
  OfferTrafoType(*tr);
  ReadEarthingAndTap(r, *tr);
  r.Short("ClockNumber", tr->Klok_);
  if (R.AtLeast(D87)) r.Dbl("LoadrateMax", tr->EigenBmax);
  return tr;
}

// The control node: "ControlNodeNumber" in 8.6, "ControlNode" after.
constexpr TVersionKey kControlNodeKey{"ControlNode", "ControlNodeNumber", D87};

// The control node is parked as (GUID, role), in 8.6 as the role line
// "spanningsregelknooppunt=<number>" (nothing for 0; a number that is no
// integer is a bad value), and resolved after the last line, so a node of any
// [NODE] section of the file is found. A rejected transformer takes what it
// parked with it.
void ReadTrafoVoltageControl(TKwReader& R, TTrafo& Tr, bool& Bad) {
  TRec r{R, Bad};
  TTrafoSpanningsRegeling& s = Tr.SpanningsRegeling;
  r.Bool("OwnControl", s.EigenAanwezig);
  r.Short("ControlStatus", s.Status);
  r.Short("MeasureSide", s.Meetzijde);
  r.Deferred(Tr, R.Key(kControlNodeKey), "spanningsregelknooppunt");
  TTrafoBelastingafhankelijk& b = s.Belastingafhankelijk[1];
  ReadControlSettings(r, s, b.Pmin[1], b.Umin[1], b.Pmax[1], b.Umax[1]);
}

constexpr TTrafotypeKeys kDorvTrafotypeKeys{
    .Full = true, .UkPkRange = false, .ZeroSequence = false, .Controllable = true};

bool PartTrafo(TKwReader& R, std::string_view Tag, TTrafo& Tr, bool& Bad) {
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadTrafoVoltageControl(R, Tr, Bad);
  } else if (SameTextAscii(Tag, "#TransformerType")) {
    ReadTrafotype(r, *Tr.TrafoType, kDorvTrafotypeKeys);
  } else {
    return ReadCommonBranchRecord(R, Tag, Tr, Bad);
  }
  return true;
}

TOwned<TSpecialTrafo> StartSpecialTrafo(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TSpecialTrafo> st = CreateSpecialTrafo(nullptr, nullptr, nullptr);
  ReadDorvBranchKeys(R, *st, true, Bad);
  r.Text("SpecialTransformerType", st->SpecialTrafoType->Naam);
  OfferSpecialTrafoType(*st);
  ReadEarthingAndTap(r, *st);
  // The three phases take one tap position, read or not.
  st->Trapstand_b = st->Trapstand;
  st->Trapstand_c = st->Trapstand;
  return st;
}

// A special transformer's control has no control node; its status is a
// Boolean stored as 1 or 0.
void ReadSpecialTrafoVoltageControl(TRec& r, TSpecialTrafoSpanningsRegeling& s) {
  r.Bool("Present", s.EigenAanwezig);
  DU::TryGetBoolAsShortInt(r.F(), "Status", s.Status, r.Bad);
  r.Short("MeasureSide", s.Meetzijde);
  ReadControlSettings(r, s, s.Pmin[1], s.Umin[1], s.Pmax[1], s.Umax[1]);
}

// The zero-sequence impedances of a special transformer's type, by tap range.
using TSt = TSpecialTrafotype;
constexpr TTypeRecordKey<TSt> kSpecialTrafotypeZero[] = {
    {"R0URomin", &TSt::R0URomin}, {"R0URonom", &TSt::R0URonom}, {"R0URomax", &TSt::R0URomax},
    {"Z0URomin", &TSt::Z0URomin}, {"Z0URonom", &TSt::Z0URonom}, {"Z0URomax", &TSt::Z0URomax},
    {"R0URkmin", &TSt::R0URkmin}, {"R0URknom", &TSt::R0URknom}, {"R0URkmax", &TSt::R0URkmax},
    {"Z0URkmin", &TSt::Z0URkmin}, {"Z0URknom", &TSt::Z0URknom}, {"Z0URkmax", &TSt::Z0URkmax},
    {"R0RUkmin", &TSt::R0RUkmin}, {"R0RUknom", &TSt::R0RUknom}, {"R0RUkmax", &TSt::R0RUkmax},
    {"Z0RUkmin", &TSt::Z0RUkmin}, {"Z0RUknom", &TSt::Z0RUknom}, {"Z0RUkmax", &TSt::Z0RUkmax}};
constexpr TSpecialTrafotypeKeys kSpecialTrafotypeKeys{.ZeroSequence = kSpecialTrafotypeZero, .KiTau = false};

bool PartSpecialTrafo(TKwReader& R, std::string_view Tag, TSpecialTrafo& St, bool& Bad) {
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadSpecialTrafoVoltageControl(r, St.SpanningsRegeling);
  } else if (SameTextAscii(Tag, "#SpecialTransformerType")) {
    ReadSpecialTrafotype(r, *St.SpecialTrafoType, kSpecialTrafotypeKeys);
  } else {
    return ReadCommonBranchRecord(R, Tag, St, Bad);
  }
  return true;
}

// ---- [REACTANCECOIL] ----

TOwned<TSmoorSpoel> StartSmoorSpoel(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TSmoorSpoel> s = CreateSmoorSpoel(nullptr, nullptr, nullptr);
  ReadDorvBranchKeys(R, *s, false, Bad);
  r.Text("ReactanceCoilType", s->SmoorSpoelType->Naam);
  OfferSmoorSpoelType(*s);
  return s;
}

}  // namespace

void ReadLinkSection(TKwReader& R) {
  ReadBranchSection<TLink>(
      R, {.Start = StartLink, .Part = PartLink, .BeforeCheck = BeforeCheckLink, .Check = CheckLink});
}

void ReadCableSection(TKwReader& R) {
  R.GeneralTexts.clear();  // no connection protection name kept yet
  ReadBranchSection<TKabel>(
      R, {.Start = StartKabel, .Part = PartKabel, .BeforeCheck = BeforeCheckKabel, .Check = CheckKabel});
}

void ReadTransformerSection(TKwReader& R) {
  ReadBranchSection<TTrafo>(
      R, {.Start = StartTrafo, .Part = PartTrafo, .BeforeCheck = BeforeCheckTrafo, .Check = CheckTrafo});
}

void ReadSpecialTransformerSection(TKwReader& R) {
  ReadBranchSection<TSpecialTrafo>(
      R, {.Start = StartSpecialTrafo, .Part = PartSpecialTrafo, .Check = CheckSpecialTrafo});
}

void ReadReactanceCoilSection(TKwReader& R) {
  ReadBranchSection<TSmoorSpoel>(R, {.Start = StartSmoorSpoel,
                                     .Part = PartSmoorSpoel<ReadDorvLook>,
                                     .BeforeCheck = BeforeCheckSmoorSpoel,
                                     .Check = CheckSmoorSpoel});
}

}  // namespace norvath::inline NORVATH_PRODUCT
