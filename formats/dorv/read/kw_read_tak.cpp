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
  const TFieldDict& f = R.Fields;
  DU::TryGetGUID(f, "GUID", Tak.GUID);
  DU::TryGetDateTime(f, "CreationTime", Tak.Creatietijd, Bad);
  DU::TryGetWord(f, "MutationDate", Tak.Mutatiedatum, Bad);
  DU::TryGetWord(f, "RevisionDate", Tak.Revisiedatum, Bad);
  ReadBranchNumberAndNodes(R, Tak, Bad);
  DU::TryGetString(f, "Name", Tak.Naam);
  DU::TryGetBool(f, "SwitchState1_L1", Tak.First_s_L1, Bad);
  DU::TryGetBool(f, "SwitchState1_L2", Tak.First_s_L2, Bad);
  DU::TryGetBool(f, "SwitchState1_L3", Tak.First_s_L3, Bad);
  DU::TryGetBool(f, "SwitchState1_N", Tak.First_s_N, Bad);
  DU::TryGetBool(f, "SwitchState1_PE", Tak.First_s_PE, Bad);
  DU::TryGetBool(f, "SwitchState2_L1", Tak.Sec_s_L1, Bad);
  DU::TryGetBool(f, "SwitchState2_L2", Tak.Sec_s_L2, Bad);
  DU::TryGetBool(f, "SwitchState2_L3", Tak.Sec_s_L3, Bad);
  DU::TryGetBool(f, "SwitchState2_N", Tak.Sec_s_N, Bad);
  DU::TryGetBool(f, "SwitchState2_PE", Tak.Sec_s_PE, Bad);
  DU::TryGetString(f, "FieldName1", Tak.FirstVeld);
  DU::TryGetString(f, "FieldName2", Tak.SecVeld);
  if (Reliability) DU::TryGetDouble(f, "FailureFrequency", Tak.Faalfrequentie, Bad);
}

// The Dorv look of a branch presentation; only 8.6 and 8.7 store its line
// style, as a number, and 8.6 draws an empty font name in "Arial".
void ReadDorvLook(const TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad) {
  ReadPresentationLookKeys(R.Fields, P, "TextStyle", Bad);
  if (R.Before(D88)) DU::TryGetShortInt(R.Fields, "Style", P.Stijl, Bad);
  if (R.Before(D87) && P.Lettertype.empty()) P.Lettertype = "Arial";
}

// "#Extra", "#Note" and "#Presentation"; false for any other tag.
bool ReadCommonBranchRecord(TKwReader& R, std::string_view Tag, TTak& Tak, bool& Bad) {
  return ReadCommonBranchRecord(R, Tag, Tak, Bad, ReadDorvLook);
}

// ---- Further conductors H1 to H4 of links and cables ----

// The switch states of H1 to H4 of both sides.
void ReadHSwitches(const TFieldDict& f, TDorvHGeleiders& H, bool& Bad) {
  DU::TryGetBool(f, "SwitchState1_h1", H.First_s_h1, Bad);
  DU::TryGetBool(f, "SwitchState1_h2", H.First_s_h2, Bad);
  DU::TryGetBool(f, "SwitchState1_h3", H.First_s_h3, Bad);
  DU::TryGetBool(f, "SwitchState1_h4", H.First_s_h4, Bad);
  DU::TryGetBool(f, "SwitchState2_h1", H.Sec_s_h1, Bad);
  DU::TryGetBool(f, "SwitchState2_h2", H.Sec_s_h2, Bad);
  DU::TryGetBool(f, "SwitchState2_h3", H.Sec_s_h3, Bad);
  DU::TryGetBool(f, "SwitchState2_h4", H.Sec_s_h4, Bad);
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
  int32_t side = 0, i = 0;
  if (ProtectionTagSlot(Tag, "#FuseType", side, i)) {
    ReadFuseTypeIntoSlot(R.Fields, ProtectionsOfSide(H, side)[i], R.GeneralTexts[ProtectionNameIndex(side, i)], Bad);
    return true;
  }
  if (ProtectionTagSlot(Tag, "#CurrentType", side, i)) {
    ReadCurrentTypeIntoSlot(R.Fields, ProtectionsOfSide(H, side)[i], R.GeneralTexts[ProtectionNameIndex(side, i)],
                            Bad);
    return true;
  }
  return false;
}

// ---- [LINK] ----

// A link of 8.7 has its H switches but no protections: neither the names
// nor the type records are read.
TOwned<TLink> StartLink(TKwReader& R, bool& Bad) {
  TOwned<TLink> link = CreateLink(nullptr, nullptr, nullptr);
  ReadDorvBranchKeys(R, *link, true, Bad);
  ReadHSwitches(R.Fields, *link, Bad);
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
void ReadCableK(const TKwReader& R, std::string_view Prefix, TDorvGeleiderShortIntArray& k, bool& Bad) {
  static constexpr struct {
    std::string_view Suffix;
    TDorvGeleider Geleider;
  } kKeys[] = {{"L1", gL1}, {"L2", gL2}, {"L3", gL3}, {"h1", gH1}, {"h2", gH2}, {"h3", gH3}, {"h4", gH4}};
  if (R.Before(D88)) {
    for (int32_t n = 1; n <= 9; ++n)
      DU::TryGetShortInt(R.Fields, NumberedKey(Prefix, n), k[static_cast<TDorvGeleider>(gL1 + n - 1)], Bad);
    return;
  }
  for (const auto& key : kKeys)
    DU::TryGetShortInt(R.Fields, std::string(Prefix) + std::string(key.Suffix), k[key.Geleider], Bad);
}

TOwned<TKabel> StartKabel(TKwReader& R, bool& Bad) {
  TOwned<TKabel> k = CreateKabel(nullptr, nullptr, nullptr);
  const TFieldDict& f = R.Fields;
  ReadDorvBranchKeys(R, *k, true, Bad);
  DU::TryGetBool(f, "New", k->Nieuw, Bad);
  if (R.AtLeast(D88)) DU::TryGetDouble(f, "LoadrateMax", k->EigenBmax, Bad);
  ReadCableK(R, "k1_", k->First_k, Bad);
  ReadCableK(R, "k2_", k->Sec_k, Bad);
  ReadHSwitches(f, *k, Bad);
  ReadProtectionNames(R, *k, *k);
  return k;
}

// Cable records, the connections along the cable included.
bool PartKabel(TKwReader& R, std::string_view Tag, TKabel& K, bool& Bad) {
  const TFieldDict& f = R.Fields;
  if (ReadCableConnectionRecord(R, Tag, K, Bad)) return true;
  if (SameTextAscii(Tag, "#CablePart")) {
    TKabeldeel* d = AddKabeldeel(&K, false);
    DU::TryGetDouble(f, "Length", d->Lengte, Bad);
    DU::TryGetString(f, "CableType", d->Kabeltype->Naam);
    OfferKabeldeelType(*d, K);
  } else if (SameTextAscii(Tag, "#CableType")) {
    if (TKabeldeel* d = CurrentKabeldeel(K)) ReadCableTypePart(f, *d->Kabeltype, Bad);
  } else if (SameTextAscii(Tag, "#GeoCablePart")) {
    if (TKabeldeel* d = CurrentKabeldeel(K)) ReadCoordinates(f, d->GeoSerie, R.Version.PointsUntilEmpty);
  } else if (SameTextAscii(Tag, "#Geo")) {
    K.GeoSeriesLijst.emplace_back();
    ReadCoordinates(f, K.GeoSeriesLijst.back(), R.Version.PointsUntilEmpty);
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
void ReadEarthingAndTap(const TFieldDict& f, T& Tr, bool& Bad) {
  DU::TryGetBool(f, "SwitchState_N_PE", Tr.s_N_PE, Bad);
  DU::TryGetBool(f, "SwitchState_PE_e", Tr.s_PE_a, Bad);
  DU::TryGetDouble(f, "Re", Tr.Ra, Bad);
  DU::TryGetDouble(f, "TapPosition", Tr.Trapstand, Bad);
}

// The control keys from "Setpoint" to "CompoundingAtGeneration", and the first
// load-dependent limits ("Pmin1", "Umin1", "Pmax1", "Umax1").
template <class TRegeling>
void ReadControlSettings(const TFieldDict& f, TRegeling& s, int32_t& Pmin, double& Umin, int32_t& Pmax, double& Umax,
                         bool& Bad) {
  DU::TryGetDouble(f, "Setpoint", s.Uset, Bad);
  DU::TryGetDouble(f, "Deadband", s.Uband, Bad);
  DU::TryGetShortInt(f, "ControlSort", s.InstellingSoort, Bad);
  DU::TryGetDouble(f, "Rc", s.Rc, Bad);
  DU::TryGetDouble(f, "Xc", s.Xc, Bad);
  DU::TryGetBool(f, "CompoundingAtGeneration", s.Terugc, Bad);
  DU::TryGetInt(f, "Pmin1", Pmin, Bad);
  DU::TryGetDouble(f, "Umin1", Umin, Bad);
  DU::TryGetInt(f, "Pmax1", Pmax, Bad);
  DU::TryGetDouble(f, "Umax1", Umax, Bad);
}

TOwned<TTrafo> StartTrafo(TKwReader& R, bool& Bad) {
  TOwned<TTrafo> tr = CreateTrafo(nullptr, nullptr, nullptr);
  const TFieldDict& f = R.Fields;
  ReadDorvBranchKeys(R, *tr, true, Bad);
  DU::TryGetString(f, "TransformerType", tr->TrafoType->Naam);
  OfferTrafoType(*tr);
  ReadEarthingAndTap(f, *tr, Bad);
  DU::TryGetShortInt(f, "ClockNumber", tr->Klok_, Bad);
  if (R.AtLeast(D87)) DU::TryGetDouble(f, "LoadrateMax", tr->EigenBmax, Bad);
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
  const TFieldDict& f = R.Fields;
  TTrafoSpanningsRegeling& s = Tr.SpanningsRegeling;
  DU::TryGetBool(f, "OwnControl", s.EigenAanwezig, Bad);
  DU::TryGetShortInt(f, "ControlStatus", s.Status, Bad);
  DU::TryGetShortInt(f, "MeasureSide", s.Meetzijde, Bad);
  TRec r{R, Bad};
  r.Deferred(Tr, R.Key(kControlNodeKey), "spanningsregelknooppunt");
  TTrafoBelastingafhankelijk& b = s.Belastingafhankelijk[1];
  ReadControlSettings(f, s, b.Pmin[1], b.Umin[1], b.Pmax[1], b.Umax[1], Bad);
}

constexpr TTrafotypeKeys kDorvTrafotypeKeys{
    .Full = true, .UkPkRange = false, .ZeroSequence = false, .Controllable = true};

bool PartTrafo(TKwReader& R, std::string_view Tag, TTrafo& Tr, bool& Bad) {
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadTrafoVoltageControl(R, Tr, Bad);
  } else if (SameTextAscii(Tag, "#TransformerType")) {
    ReadTrafotype(R.Fields, *Tr.TrafoType, kDorvTrafotypeKeys, Bad);
  } else {
    return ReadCommonBranchRecord(R, Tag, Tr, Bad);
  }
  return true;
}

TOwned<TSpecialTrafo> StartSpecialTrafo(TKwReader& R, bool& Bad) {
  TOwned<TSpecialTrafo> st = CreateSpecialTrafo(nullptr, nullptr, nullptr);
  const TFieldDict& f = R.Fields;
  ReadDorvBranchKeys(R, *st, true, Bad);
  DU::TryGetString(f, "SpecialTransformerType", st->SpecialTrafoType->Naam);
  OfferSpecialTrafoType(*st);
  ReadEarthingAndTap(f, *st, Bad);
  // The three phases take one tap position, read or not.
  st->Trapstand_b = st->Trapstand;
  st->Trapstand_c = st->Trapstand;
  return st;
}

// A special transformer's control has no control node; its status is a
// Boolean stored as 1 or 0.
void ReadSpecialTrafoVoltageControl(const TFieldDict& f, TSpecialTrafoSpanningsRegeling& s, bool& Bad) {
  DU::TryGetBool(f, "Present", s.EigenAanwezig, Bad);
  DU::TryGetBoolAsShortInt(f, "Status", s.Status, Bad);
  DU::TryGetShortInt(f, "MeasureSide", s.Meetzijde, Bad);
  ReadControlSettings(f, s, s.Pmin[1], s.Umin[1], s.Pmax[1], s.Umax[1], Bad);
}

void ReadSpecialTrafotype(const TFieldDict& f, TSpecialTrafotype& t, bool& Bad) {
  using T = TSpecialTrafotype;
  static constexpr struct {
    std::string_view Key;
    double T::*Field;
  } kDoubles[] = {
      {"Snom", &T::Snom},         {"Unom1", &T::Unom1},       {"Unom2", &T::Unom2},       {"Ukmin", &T::Ukmin},
      {"Uknom", &T::Uknom},       {"Ukmax", &T::Ukmax},       {"Pkmin", &T::Pkmin},       {"Pknom", &T::Pknom},
      {"Pkmax", &T::Pkmax},       {"Po", &T::Pnul},           {"Io", &T::Inul},           {"R0", &T::R0},
      {"Z0", &T::Z0},             {"R0URomin", &T::R0URomin}, {"R0URonom", &T::R0URonom}, {"R0URomax", &T::R0URomax},
      {"Z0URomin", &T::Z0URomin}, {"Z0URonom", &T::Z0URonom}, {"Z0URomax", &T::Z0URomax}, {"R0URkmin", &T::R0URkmin},
      {"R0URknom", &T::R0URknom}, {"R0URkmax", &T::R0URkmax}, {"Z0URkmin", &T::Z0URkmin}, {"Z0URknom", &T::Z0URknom},
      {"Z0URkmax", &T::Z0URkmax}, {"R0RUkmin", &T::R0RUkmin}, {"R0RUknom", &T::R0RUknom}, {"R0RUkmax", &T::R0RUkmax},
      {"Z0RUkmin", &T::Z0RUkmin}, {"Z0RUknom", &T::Z0RUknom}, {"Z0RUkmax", &T::Z0RUkmax}, {"Ik2s", &T::Ik2s},
  };
  // "Sort" is the file code of the kind; a code outside the table is no kind.
  DU::TryGetSpecialTrafoSoort(f, "Sort", t.Soort, Bad);
  DU::TryGetString(f, "ShortName", t.ShortNaam);
  for (const auto& k : kDoubles) DU::TryGetDouble(f, k.Key, t.*k.Field, Bad);
  DU::TryGetShortInt(f, "TapSide", t.Tapzijde, Bad);
  DU::TryGetDouble(f, "TapSize", t.Tapgrootte, Bad);
  DU::TryGetSmallInt(f, "TapMin", t.Tapmin, Bad);
  DU::TryGetSmallInt(f, "TapNom", t.Tapnom, Bad);
  DU::TryGetSmallInt(f, "TapMax", t.Tapmax, Bad);
}

bool PartSpecialTrafo(TKwReader& R, std::string_view Tag, TSpecialTrafo& St, bool& Bad) {
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadSpecialTrafoVoltageControl(R.Fields, St.SpanningsRegeling, Bad);
  } else if (SameTextAscii(Tag, "#SpecialTransformerType")) {
    ReadSpecialTrafotype(R.Fields, *St.SpecialTrafoType, Bad);
  } else {
    return ReadCommonBranchRecord(R, Tag, St, Bad);
  }
  return true;
}

// ---- [REACTANCECOIL] ----

TOwned<TSmoorSpoel> StartSmoorSpoel(TKwReader& R, bool& Bad) {
  TOwned<TSmoorSpoel> s = CreateSmoorSpoel(nullptr, nullptr, nullptr);
  ReadDorvBranchKeys(R, *s, false, Bad);
  DU::TryGetString(R.Fields, "ReactanceCoilType", s->SmoorSpoelType->Naam);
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
