// The Dorv positional section readers of links, cables (with the connection
// groups along them, whose blocks are those of pos_read_aansluiting.cpp),
// transformers, special transformers and coils, and the type parts of cables, fuses and current
// protections that the sections of cables, homes and protections read. The
// head of "#1" is one layout for the four branch kinds; the presentation
// "#9" is the shared branch presentation behind the Dorv look.
#include <span>
#include <string>
#include <string_view>

#include "check/check_knoop_tak.h"
#include "check/check_trafo.h"
#include "formats/common/kwbranch.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/typekeys.h"
#include "model/netutils.h"
#include "platform/dodadedo.h"
#include "model/aansluiting.h"
#include "formats/dorv/read/oudconvert.h"
#include "model/nieuw.h"
#include "formats/dorv/read/kwtypes.h"
#include "typelib/alias.h"
#include "typelib/dorvtypen.h"
#include "typelib/kopie.h"
#include "typelib/product_alias.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// "#1" fields 1 to 19 of every branch; the nodes (fields 5 and 6) are read
// apart. The conductor switches are flags: only "1" closes one.
constexpr TPosField<TTak> kTakStart[] = {
    {frInt, &TTak::Nr},
    {frFloat, &TTak::Creatietijd, D82},
    {frWord, &TTak::Mutatiedatum, D82},
    {frTruncatedWord, &TTak::Revisiedatum, kVersionMin, D81},
    {frWord, &TTak::Revisiedatum, D82},
};
constexpr TPosField<TTak> kTakRest[] = {
    {frText, &TTak::Naam},      {frFlag, &TTak::First_s_L1}, {frFlag, &TTak::First_s_L2}, {frFlag, &TTak::First_s_L3},
    {frFlag, &TTak::First_s_N}, {frFlag, &TTak::First_s_PE}, {frFlag, &TTak::Sec_s_L1},   {frFlag, &TTak::Sec_s_L2},
    {frFlag, &TTak::Sec_s_L3},  {frFlag, &TTak::Sec_s_N},    {frFlag, &TTak::Sec_s_PE},   {frText, &TTak::FirstVeld},
    {frText, &TTak::SecVeld},
};

// The switches of the further conductors of a link or cable.
constexpr TPosField<TDorvHGeleiders> kHSwitches[] = {
    {frFlag, &TDorvHGeleiders::First_s_h1}, {frFlag, &TDorvHGeleiders::First_s_h2},
    {frFlag, &TDorvHGeleiders::First_s_h3}, {frFlag, &TDorvHGeleiders::First_s_h4},
    {frFlag, &TDorvHGeleiders::Sec_s_h1},   {frFlag, &TDorvHGeleiders::Sec_s_h2},
    {frFlag, &TDorvHGeleiders::Sec_s_h3},   {frFlag, &TDorvHGeleiders::Sec_s_h4},
};

// The earthing of both transformer kinds, behind the type name.
constexpr TPosField<TTrafoAarding> kAarding[] = {
    {frFlag, &TTrafoAarding::s_N_PE},
    {frFlag, &TTrafoAarding::s_PE_a},
    {frFloat, &TTrafoAarding::Ra},
};

constexpr TPosField<TTrafotype> kTrafotypeHead[] = {
    {frText, &TTrafotype::ShortNaam}, {frFloat, &TTrafotype::Snom}, {frFloat, &TTrafotype::Unom1},
    {frFloat, &TTrafotype::Unom2},    {frFloat, &TTrafotype::Uk},   {frFloat, &TTrafotype::Pk},
    {frFloat, &TTrafotype::Pnul},     {frFloat, &TTrafotype::Inul}, {frFloat, &TTrafotype::R0},
    {frFloat, &TTrafotype::Z0},       {frFloat, &TTrafotype::Ik2s},
};
// Behind the two windings; the controllable flag came with 7.12.
constexpr TPosField<TTrafotype> kTrafotypeTaps[] = {
    {frShort, &TTrafotype::Klok},   {frShort, &TTrafotype::Tapzijde}, {frFloat, &TTrafotype::Tapgrootte},
    {frSmall, &TTrafotype::Tapmin}, {frSmall, &TTrafotype::Tapnom},   {frSmall, &TTrafotype::Tapmax},
    {frFloat, &TTrafotype::Ki, D713}, {frFloat, &TTrafotype::Tau, D713},
    {frBool, &TTrafotype::Regelbaar, D712},
};

// "#2" of a special transformer behind the kind code.
constexpr TPosField<TSpecialTrafotype> kSpecialTrafotype[] = {
    {frText, &TSpecialTrafotype::ShortNaam}, {frFloat, &TSpecialTrafotype::Snom},
    {frFloat, &TSpecialTrafotype::Unom1},    {frFloat, &TSpecialTrafotype::Unom2},
    {frFloat, &TSpecialTrafotype::Ukmin},    {frFloat, &TSpecialTrafotype::Uknom},
    {frFloat, &TSpecialTrafotype::Ukmax},    {frFloat, &TSpecialTrafotype::Pkmin},
    {frFloat, &TSpecialTrafotype::Pknom},    {frFloat, &TSpecialTrafotype::Pkmax},
    {frFloat, &TSpecialTrafotype::Pnul},     {frFloat, &TSpecialTrafotype::Inul},
    {frFloat, &TSpecialTrafotype::R0},       {frFloat, &TSpecialTrafotype::Z0},
    {frFloat, &TSpecialTrafotype::R0URomin}, {frFloat, &TSpecialTrafotype::R0URonom},
    {frFloat, &TSpecialTrafotype::R0URomax}, {frFloat, &TSpecialTrafotype::Z0URomin},
    {frFloat, &TSpecialTrafotype::Z0URonom}, {frFloat, &TSpecialTrafotype::Z0URomax},
    {frFloat, &TSpecialTrafotype::R0URkmin}, {frFloat, &TSpecialTrafotype::R0URknom},
    {frFloat, &TSpecialTrafotype::R0URkmax}, {frFloat, &TSpecialTrafotype::Z0URkmin},
    {frFloat, &TSpecialTrafotype::Z0URknom}, {frFloat, &TSpecialTrafotype::Z0URkmax},
    {frFloat, &TSpecialTrafotype::R0RUkmin}, {frFloat, &TSpecialTrafotype::R0RUknom},
    {frFloat, &TSpecialTrafotype::R0RUkmax}, {frFloat, &TSpecialTrafotype::Z0RUkmin},
    {frFloat, &TSpecialTrafotype::Z0RUknom}, {frFloat, &TSpecialTrafotype::Z0RUkmax},
    {frFloat, &TSpecialTrafotype::Ik2s},     {frShort, &TSpecialTrafotype::Tapzijde},
    {frFloat, &TSpecialTrafotype::Tapgrootte}, {frSmall, &TSpecialTrafotype::Tapmin},
    {frSmall, &TSpecialTrafotype::Tapnom},   {frSmall, &TSpecialTrafotype::Tapmax},
};

// Fields 1 to 19 of "#1": nodes are found at once, so a node later in the
// file is none (and the check rejects the branch).
void ReadBranchHead(TPosReader& R, TFieldCursor& C, TTak& Tak) {
  ReadLayout<TTak>(C, Tak, kTakStart, R.FileVersion());
  Tak.FirstKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  Tak.SecKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  ReadLayout<TTak>(C, Tak, kTakRest, R.FileVersion());
}

bool ReadBranchShared(TPosReader& R, std::string_view Tag, TFieldCursor& C, TTak& Tak) {
  // These versions keep no line style: the integer in its place is dropped.
  return pos::ReadPosBranchRecord(R, Tag, C, Tak, false);
}

// The control settings both transformer kinds read after the measuring
// side, with the first point of the load-dependent set point.
template <class TRegeling>
void ReadControlSettings(TFieldCursor& C, TRegeling& S, int32_t& Pmin, double& Umin, int32_t& Pmax, double& Umax) {
  S.Uset = C.Float();
  S.Uband = C.Float();
  S.InstellingSoort = C.Short();
  S.Rc = C.Float();
  S.Xc = C.Float();
  S.Terugc = C.Bool();
  Pmin = C.Int();
  Umin = C.Float();
  Pmax = C.Int();
  Umax = C.Float();
}

template <class T>
constexpr TPosFinish<T> BranchFinish(bool (*Check)(T*, std::string&, bool, bool)) {
  TPosFinish<T> f;
  f.Describe = [](const T& Tak) { return DescribeKetmarObject(&Tak, 8); };
  f.Check = Check;
  f.Number = [](const T& Tak) { return Tak.Nr; };
  f.Link = pos::LinkBranch<T>;
  return f;
}

TOwned<TTrafo> StartTrafo(TPosReader& R, TFieldCursor& C) {
  TOwned<TTrafo> tr = CreateTrafo(&R.Netwerk, nullptr, nullptr);
  ReadBranchHead(R, C, *tr);
  tr->Faalfrequentie = C.Float();
  tr->TrafoType->Naam = C.Text();
  OfferTrafoType(*tr);
  ReadLayout<TTrafoAarding>(C, *tr, kAarding, R.FileVersion());
  tr->Trapstand = C.Small();
  TTrafoSpanningsRegeling& s = tr->SpanningsRegeling;
  if (R.AtLeast(D714)) s.EigenAanwezig = C.Bool();
  s.Status = C.Short();
  s.Meetzijde = C.Short();
  // 7.12 and 7.13 have no own-control field: the status decides it.
  if (R.Before(D714)) s.EigenAanwezig = s.Status == 1;
  // The control node by number, resolved after the last line.
  tr->DevInt[1] = C.Int();
  if (R.Before(D710)) {
    // 7.8 and 7.9: the band by its two limits, then the compounding
    // impedance.
    ReadControlBand(C, s);
    s.Rc = C.Float();
    s.Xc = C.Float();
    return tr;
  }
  TTrafoBelastingafhankelijk& b = s.Belastingafhankelijk[1];
  ReadControlSettings(C, s, b.Pmin[1], b.Umin[1], b.Pmax[1], b.Umax[1]);
  return tr;
}

TOwned<TSpecialTrafo> StartSpecialTrafo(TPosReader& R, TFieldCursor& C) {
  TOwned<TSpecialTrafo> st = CreateSpecialTrafo(&R.Netwerk, nullptr, nullptr);
  ReadBranchHead(R, C, *st);
  st->Faalfrequentie = C.Float();
  st->SpecialTrafoType->Naam = C.Text();
  OfferSpecialTrafoType(*st);
  ReadLayout<TTrafoAarding>(C, *st, kAarding, R.FileVersion());
  // The three phases take one tap position.
  st->Trapstand = C.Small();
  st->Trapstand_b = st->Trapstand;
  st->Trapstand_c = st->Trapstand;
  TSpecialTrafoSpanningsRegeling& s = st->SpanningsRegeling;
  if (R.Before(D714)) {
    // Up to 7.13 the control is always on; the record holds only the set
    // point and the dead band (7.8 and 7.9: the band by its two limits) and
    // from 7.10 on the compounding impedance.
    s.EigenAanwezig = true;
    s.Status = 1;
    if (R.Before(D710)) {
      ReadControlBand(C, s);
      return st;
    }
    s.Uset = C.Float();
    s.Uband = C.Float();
    s.Rc = C.Float();
    s.Xc = C.Float();
    return st;
  }
  s.EigenAanwezig = C.Bool();
  // The status is a Boolean stored as 1 or 0.
  s.Status = C.Bool() ? 1 : 0;
  s.Meetzijde = C.Short();
  ReadControlSettings(C, s, s.Pmin[1], s.Umin[1], s.Pmax[1], s.Umax[1]);
  return st;
}

// The 16 points of a characteristic, each current before its time.
void ReadCurvePoints(TFieldCursor& C, TOffsetArray<double, 1, 16>& I, TOffsetArray<double, 1, 16>& t) {
  for (int n = 1; n <= 16; ++n) {
    I[n] = C.Float();
    t[n] = C.Float();
  }
}

// ---- Cables ----

// The state of one cable section: the eight protection names of the last
// "#1" (side 1 conductors 1 to 4, then side 2) and the protection name of
// the last "#41", which the type records name their types with, and the
// load groups of the current cable (7.14 and 7.15).
struct TCableState {
  std::string Names[8];
  std::string ConnectionProtection;
  TCableLoadGroups Loads;
};

// The connection blocks along a cable: tags 40 higher than a home's, the
// battery and energy management from 8.4 on, a geographic record that reads
// a first pair before it tests the rest, and the old charging point (up to
// 8.3) converted as soon as it is read.
TPosConnectionPlace CablePlace(const TPosReader& R) {
  return {.TagOffset = 40, .Battery = R.AtLeast(D84), .GeoPairBeforeTest = true, .ConvertAtOnce = true};
}

// Behind the failure frequency: the new flag, and before 8.3 the old house
// earthing and PV scaling (the old PV profile follows).
constexpr TPosField<TKabel> kKabelOud[] = {
    {frBool, &TKabel::Nieuw},
    {frBool, &TKabel::OudeWoningAarding, kVersionMin, D82},
    {frFloat, &TKabel::OudeWoningRa, kVersionMin, D82},
    {frFloat, &TKabel::OudePVSchaling, kVersionMin, D82},
};

// Entries 2 to 4 of a side become copies of entry 1.
void CopyFirstProtection(TDorvHBeveiligingen& Slots) {
  for (int32_t i = 2; i <= 4; ++i) CopyBeveiligingtype(Slots[1].get(), Slots[i]);
}

TOwned<TKabel> StartKabel(TPosReader& R, TFieldCursor& C, TCableState& S) {
  TOwned<TKabel> k = CreateKabel(&R.Netwerk, nullptr, nullptr);
  ReadBranchHead(R, C, *k);
  k->Faalfrequentie = C.Float();
  ReadLayout<TKabel>(C, *k, kKabelOud, R.FileVersion());
  if (R.Before(D83)) k->OudePVPatroon = PatroonByNumber(R.Tables(), C.Int());
  for (int8_t& v : k->First_k) v = C.Short();
  for (int8_t& v : k->Sec_k) v = C.Short();
  ReadLayout<TDorvHGeleiders>(C, *k, kHSwitches, R.FileVersion());
  if (R.Before(D83)) {
    // Per side a fuse name and a current-protection name for entry 1, which
    // entries 2 to 4 copy.
    ReadProtectionNames(C, k->FirstKnoop, k->First_h_Beveiligingtype[1]);
    ReadProtectionNames(C, k->SecKnoop, k->Sec_h_Beveiligingtype[1]);
    CopyFirstProtection(k->First_h_Beveiligingtype);
    CopyFirstProtection(k->Sec_h_Beveiligingtype);
    return k;
  }
  // The names are kept as read; each is offered by the voltage of its side's
  // node (texts never flag, so a short record leaves the last ones empty).
  for (int32_t side = 0; side < 2; ++side) {
    TDorvHBeveiligingen& slots = side == 0 ? k->First_h_Beveiligingtype : k->Sec_h_Beveiligingtype;
    const TKnooppunt* knoop = side == 0 ? k->FirstKnoop : k->SecKnoop;
    for (int32_t i = 1; i <= 4; ++i) {
      std::string& naam = S.Names[side * 4 + i - 1];
      naam = C.Text();
      OfferProtectionType(naam, knoop, slots[i]);
    }
  }
  return k;
}

// "#11.i" to "#14.i": side 1 fuse, side 1 current protection, side 2 fuse,
// side 2 current protection of conductor i; before 8.3 "#11" to "#14" of
// entry 1. False for another tag.
bool ReadCableProtection(const TPosReader& R, std::string_view Tag, TFieldCursor& C, TKabel& K,
                         const TCableState& S) {
  if (R.Before(D83)) {
    // "#11" to "#14" of entry 1, which entries 2 to 4 then copy; a type of
    // the class already there keeps its name.
    if (Tag.size() != 3 || Tag.substr(0, 2) != "#1" || Tag[2] < '1' || Tag[2] > '4') return false;
    const int32_t kind = Tag[2] - '0';
    TDorvHBeveiligingen& slots = kind >= 3 ? K.Sec_h_Beveiligingtype : K.First_h_Beveiligingtype;
    if (kind % 2 == 1)
      ReadFuseTypePart(C, FuseTypeOfSlot(slots[1]));
    else
      ReadCurrentProtectionTypePart(C, CurrentTypeOfSlot(slots[1]), R.FileVersion());
    CopyFirstProtection(slots);
    return true;
  }
  if (Tag.size() != 5 || Tag.substr(0, 2) != "#1" || Tag[3] != '.' || Tag[2] < '1' || Tag[2] > '4' ||
      Tag[4] < '1' || Tag[4] > '4')
    return false;
  const int32_t kind = Tag[2] - '0';
  const int32_t i = Tag[4] - '0';
  const bool sec = kind >= 3;
  TOwned<TObject>& slot = (sec ? K.Sec_h_Beveiligingtype : K.First_h_Beveiligingtype)[i];
  const std::string& naam = S.Names[(sec ? 4 : 0) + i - 1];
  if (kind % 2 == 1)
    ReadFuseTypePart(C, FuseTypeInSlot(slot, naam));
  else
    ReadCurrentProtectionTypePart(C, CurrentTypeInSlot(slot, naam), R.FileVersion());
  return true;
}

// "#41": the connection of the last group: its name as written (not
// "$"-decoded), its phase switches, then the fields it shares with a home.
constexpr TPosField<TAansluiting> kCableConnectionHead[] = {
    {frText, &TAansluiting::Naam}, {frFlag, &TAansluiting::s_L1}, {frFlag, &TAansluiting::s_L2},
    {frFlag, &TAansluiting::s_L3}, {frFlag, &TAansluiting::s_N},  {frFlag, &TAansluiting::s_PE},
};

void ReadCableConnectionHead(TPosReader& R, TFieldCursor& C, TAansluiting& A, TCableState& S) {
  ReadLayout<TAansluiting>(C, A, kCableConnectionHead, R.FileVersion());
  ReadConnectionFields(R, C, A, S.ConnectionProtection);
}

void ReadCablePart(TPosReader& R, std::string_view Tag, TFieldCursor& C, TKabel& K, TCableState& S) {
  if (ReadBranchShared(R, Tag, C, K) || ReadCableProtection(R, Tag, C, K, S) ||
      ReadCableLoadRecord(R, Tag, C, K, S.Loads))
    return;
  TKabeldeel* deel = K.Kabeldelen.empty() ? nullptr : K.Kabeldelen.back().get();
  if (Tag == "#2") {
    deel = AddKabeldeel(&K, false);
    deel->Lengte = C.Float();
    deel->Kabeltype->Naam = C.Text();
    OfferLibraryTypeAt(
        *deel->Kabeltype, K.FirstKnoop,
        [](std::string_view Naam, double Unom) { return FindKabeltypeForUnom(Naam, Unom, false); }, CopyKabeltype);
  } else if (Tag == "#3" || Tag == "#6") {
    if (deel == nullptr) return;
    if (Tag == "#3")
      ReadCableTypePart(C, *deel->Kabeltype);
    else
      ReadCoordinates(C, deel->GeoSerie, R.Version.GeoPairBeforeTest);
  } else if (Tag == "#7") {
    ReadCoordinates(C, K.GeoSeriesLijst.emplace_back(), R.Version.GeoPairBeforeTest);
  } else if (Tag == "#31" && R.AtLeast(D80)) {
    TOwned<TKabelAansluiting> groep = CreateKabelAansluiting(&K);
    groep->EersteAfstand = C.Small();
    groep->TussenAfstand = C.Small();
    groep->Aantal = C.Small();
    K.Aansluitingen.push_back(std::move(groep));
  } else if (Tag == "#32" && R.Before(D81)) {
    // 8.0: the earthing switch of the last group's dummy node.
    if (!K.Aansluitingen.empty()) K.Aansluitingen.back()->DummyKnooppunt->s_N_PE = C.Flag();
  } else if (!K.Aansluitingen.empty()) {
    // The connection records fill the last group's connection; before the
    // first group they pass unread.
    TAansluiting& A = *K.Aansluitingen.back()->Aansluiting;
    if (Tag == "#41")
      ReadCableConnectionHead(R, C, A, S);
    else
      ReadConnectionBlock(R, Tag, C, A, S.ConnectionProtection, CablePlace(R));
  }
}

}  // namespace

void ReadCableTypePart(TFieldCursor& C, TKabeltype& Type) {
  Type.ShortNaam = C.Text();
  // The keyword records name the same fields in the same order.
  for (const auto& k : kCableTypeKeys) Type.*k.Field = C.Float();
  Type.Nul = C.Float();
}

void ReadFuseTypePart(TFieldCursor& C, TSmeltveiligheidType& Type) {
  Type.ShortNaam = C.Text();
  Type.Unom = C.Float();
  Type.Inom = C.Float();
  ReadCurvePoints(C, Type.I, Type.t);
}

void ReadCurrentProtectionTypePart(TFieldCursor& C, TStroomType& Type, TFileVersion V) {
  Type.ShortNaam = C.Text();
  Type.Inom = C.Float();
  // A sort in no row of the table reads nothing further.
  Type.InstellingSoort = C.Short();
  if (Type.InstellingSoort == 0) {
    ReadCurvePoints(C, Type.I, Type.t);
    return;
  }
  static constexpr TStroomKey kTwoStagesBefore83[] = {kIgroot, kM};
  const bool twoStages = Type.InstellingSoort == 31 || Type.InstellingSoort == 32;
  std::span<const TStroomKey> keys = SettingKeys(Type.InstellingSoort);
  if (twoStages && Before(V, D83)) keys = kTwoStagesBefore83;
  if (Before(V, D713)) {
    // Up to 7.12 there is no Id behind the formula sorts (Id is their last
    // key) and nothing behind the sort 41.
    const int8_t sort = Type.InstellingSoort;
    if (sort == 41)
      keys = {};
    else if ((sort >= 11 && sort <= 15) || sort == 21)
      keys = keys.first(keys.size() - 1);
  }
  for (const TStroomKey& k : keys) Type.*k.Field = C.Float();
  // Up to 7.10 the file gives e times m: divided back while m is positive.
  if (Type.InstellingSoort == 21 && Before(V, D711) && Type.m > 0) StoreFinite(Type.e / Type.m, Type.e, C.Bad);
}

void ReadLinkSection(TPosReader& R) {
  static constexpr TPosFinish<TLink> kFinish = BranchFinish<TLink>(CheckLink);
  ReadPosObjects<TLink>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TLink> l = CreateLink(&R.Netwerk, nullptr, nullptr);
        ReadBranchHead(R, C, *l);
        C.Float();  // not kept, but it must be a number
        ReadLayout<TDorvHGeleiders>(C, *l, kHSwitches, R.FileVersion());
        return l;
      },
      [&](std::string_view Tag, TFieldCursor& C, TLink& L, bool&) { ReadBranchShared(R, Tag, C, L); },
      [&](TOwned<TLink> L, bool Bad) { FinishObject(R, std::move(L), Bad, kFinish); });
}

// The type aliases and completions and, in 7.14 and 7.15, the conversion of
// the cable's loads into connection groups run before the tests, also on a
// cable then rejected, which is freed with its groups.
void ReadCableSection(TPosReader& R) {
  static constexpr TPosFinish<TKabel> kFinish = BranchFinish<TKabel>(CheckKabel);
  TCableState state;
  ReadPosObjects<TKabel>(
      R, false, [&](TFieldCursor& C, bool&) { return StartKabel(R, C, state); },
      [&](std::string_view Tag, TFieldCursor& C, TKabel& K, bool&) { ReadCablePart(R, Tag, C, K, state); },
      [&](TOwned<TKabel> K, bool Bad) {
        ApplyKabelTypeAliases(*K);
        CompleteKabelTypes(*K);
        // The fuse types of the sides from 7.15 on.
        if (R.AtLeast(D715)) {
          ApplyKabelSmeltveiligheidTypeAliases(*K);
          CompleteKabelSmeltveiligheidTypes(*K);
        }
        if (R.Between(D714, D715)) ConvertOudeVerdeeldeBelastingen(*K, R.Netwerk);
        state.Loads = {};
        FinishObject(R, std::move(K), Bad, kFinish);
      });
}

void ReadTransformerSection(TPosReader& R) {
  static constexpr TPosFinish<TTrafo> kFinish = BranchFinish<TTrafo>(CheckTrafo);
  ReadPosObjects<TTrafo>(
      R, false, [&](TFieldCursor& C, bool&) { return StartTrafo(R, C); },
      [&](std::string_view Tag, TFieldCursor& C, TTrafo& T, bool&) {
        if (Tag == "#2") {
          TTrafotype& t = *T.TrafoType;
          ReadLayout<TTrafotype>(C, t, kTrafotypeHead, R.FileVersion());
          t.Schak1 = TextToSchakeling(C.Text());
          t.Schak2 = TextToSchakeling(C.Text());
          ReadLayout<TTrafotype>(C, t, kTrafotypeTaps, R.FileVersion());
        } else {
          ReadBranchShared(R, Tag, C, T);
        }
      },
      [&](TOwned<TTrafo> T, bool Bad) {
        // The alias runs before any test, also on a transformer about to be
        // rejected; these versions complete no type.
        ApplyTrafoTypeAlias(*T);
        FinishObject(R, std::move(T), Bad, kFinish);
      });
}

void ReadSpecialTransformerSection(TPosReader& R) {
  static constexpr TPosFinish<TSpecialTrafo> kFinish = BranchFinish<TSpecialTrafo>(CheckSpecialTrafo);
  ReadPosObjects<TSpecialTrafo>(
      R, false, [&](TFieldCursor& C, bool&) { return StartSpecialTrafo(R, C); },
      [&](std::string_view Tag, TFieldCursor& C, TSpecialTrafo& T, bool&) {
        if (Tag == "#2") {
          // An unknown kind code gives no kind, without an error.
          T.SpecialTrafoType->Soort = FileCodeToSpecialTrafoSoort(C.Int());
          ReadLayout<TSpecialTrafotype>(C, *T.SpecialTrafoType, kSpecialTrafotype, R.FileVersion());
        } else {
          ReadBranchShared(R, Tag, C, T);
        }
      },
      [&](TOwned<TSpecialTrafo> T, bool Bad) { FinishObject(R, std::move(T), Bad, kFinish); });
}

void ReadCoilSection(TPosReader& R) {
  static constexpr TPosFinish<TSmoorSpoel> kFinish = BranchFinish<TSmoorSpoel>(CheckSmoorSpoel);
  ReadPosObjects<TSmoorSpoel>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TSmoorSpoel> s = CreateSmoorSpoel(&R.Netwerk, nullptr, nullptr);
        ReadBranchHead(R, C, *s);
        C.Float();  // not kept, but it must be a number
        s->SmoorSpoelType->Naam = C.Text();
        OfferSmoorSpoelType(*s);
        return s;
      },
      [&](std::string_view Tag, TFieldCursor& C, TSmoorSpoel& S, bool&) {
        if (Tag == "#2")
          ReadLayout<TSmoorSpoelType>(C, *S.SmoorSpoelType, pos::kSmoorSpoelTypeRecord, R.FileVersion());
        else
          ReadBranchShared(R, Tag, C, S);
      },
      [&](TOwned<TSmoorSpoel> S, bool Bad) {
        ApplySmoorSpoelTypeAlias(*S);
        FinishObject(R, std::move(S), Bad, kFinish);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
