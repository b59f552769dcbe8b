// The customer connections of the Dorv positional files (7.8 to 8.5), read in
// two places with the same blocks: as elements of their own in [HOME] and
// as the connection of a group along a cable (from 8.0 on). A block carries
// the same tag number in both, 40 higher along a cable ("#11" of a home is
// "#51" of a cable connection); what differs is data of the caller
// (TPosConnectionPlace): which blocks the version carries there, how the
// geographic record reads, and when an old charging point is converted. The
// library lookups take the connection's node, which along a cable is the
// group's dummy node.
//
// The 7.x homes are the same reader with version marks: texts without "$"
// decoding, a load record with an unused integer and the default profile
// standing for the afternoon or evening one, the old Strand-Axelsson,
// cooking and charging-point records, a heat pump of a power before 7.13,
// Q curves in powers before 7.15, and at the finish the old records turned
// into GM items; after the link 7.8 derives the phases and 7.15 moves the
// node's GUID.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "check/check_product.h"
#include "entry/dorvresolve.h"
#include "formats/dorv/read/oudconvert.h"
#include "formats/dorv/read/kwtypes.h"
#include "formats/dorv/read/possections.h"
#include "model/aansluiting.h"
#include "model/opties.h"
#include "platform/dorvutils.h"
#include "typelib/dorvtypen.h"
#include "typelib/kopie.h"
#include "typelib/product_alias.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// The connection's fields from the earthing configuration to s_h2_h4 (8.5
// only), behind its cable type.
constexpr TPosField<TAansluiting> kEarthing[] = {
    {frText, &TAansluiting::Aardingsconfiguratie},
    {frFlag, &TAansluiting::s_Nh_PEh},
    {frFlag, &TAansluiting::s_PEh_PEh},
    {frFlag, &TAansluiting::s_PEh_a},
    {frFloat, &TAansluiting::Ra},
    {frFlag, &TAansluiting::s_Hh},
    {frFlag, &TAansluiting::s_h1_h3, D85},
    {frFlag, &TAansluiting::s_h2_h4, D85},
};

// Behind the sort; the geographic point never flags. The connection value
// came with 7.10, the risk with 7.12.
constexpr TPosField<TAansluiting> kConnectionTail[] = {
    {frText, &TAansluiting::Aansluitwaarde, D710},
    {frFloat, &TAansluiting::Iaardlek},
    {frBool, &TAansluiting::Risico, D712},
    {frFloatOrZero, &TAansluiting::GX},
    {frFloatOrZero, &TAansluiting::GY},
};

// A 7.x file: the versions before 8.0.
bool OldFormat(const TPosReader& R) { return R.Before(D80); }

// A name or place text: "$"-hexadecimal from 8.0 on, plain before.
std::string ConnectionText(const TPosReader& R, const std::string& Text) {
  return OldFormat(R) ? Text : DollarHexToText(Text);
}

// The profile by number: the built-in numbers, then the profiles read so far.
TPatroon* Profile(TPosReader& R, TFieldCursor& C) { return PatroonByNumber(R.Tables(), C.Int()); }

// An efficiency type by its name alone.
void ReadRendementName(TFieldCursor& C, TRendementType& T) {
  T.Naam = C.Text();
  OfferLibraryType(T, FindRendementType, CopyRendementType);
}

// True when the single-phase and per-phase powers of a load or generation
// are all numbers.
template <class TPart>
bool FinitePowers(const TPart& P) {
  for (double v : {P.P1, P.Q1, P.Pa, P.Qa, P.Pb, P.Qb, P.Pc, P.Qc, P.Pab, P.Qab, P.Pac, P.Qac, P.Pbc, P.Qbc})
    if (!std::isfinite(v)) return false;
  return true;
}

// The default profile of a 7.x load or generation stands for the afternoon
// or the evening one, as the record's flag says: the afternoon one for a
// load's True and a generation's False (a record without flag: False).
void ReplaceDefaultProfile(TPosReader& R, TPatroon*& Patroon, bool Load, bool Flag) {
  if (Load == Flag)
    ReplaceDefaultPatroonByMiddag(R.Netwerk, Patroon);
  else
    ReplaceDefaultPatroonByAvond(R.Netwerk, Patroon);
}

// The load (Load) and the generation: a connection of 0 to 3 phases (as its
// Fasen stands when the block is read; a 7.8 home still has the factory's 4)
// reads P1 and Q1, any other the powers per phase and phase pair; then the
// behaviour's low byte, in 7.x a load's unused integer, the profile and the
// switching frequency. Up to 8.2 a Boolean follows (from 7.12 on; 7.11 an
// optional one behind a load), which in 7.x says what the default profile
// stands for; 7.10, and 7.11 for a generation, replace it as read.
template <class TPart>
void ReadPowerBlock(TPosReader& R, TFieldCursor& C, const TAansluiting& A, TPart& P, TPatroon*& Patroon, bool Load) {
  P.Aanwezig = true;
  if (A.Fasen >= 0 && A.Fasen <= 3) {
    P.P1 = C.Float();
    P.Q1 = C.Float();
  } else {
    ReadLayout<TFaseVermogens>(C, P, kFaseVermogens, R.FileVersion());
  }
  P.GedragSoort = static_cast<TBelastingGedragSoort>(C.LowByte());
  if (OldFormat(R) && Load) C.Int();  // must be a number, not kept
  Patroon = Profile(R, C);
  const bool asRead = R.AtLeast(D710) && R.Before(D712) && !(Load && R.AtLeast(D711));
  if (asRead) ReplaceDefaultProfile(R, Patroon, Load, false);
  P.InschakelFrequentie = C.Float();
  if (R.FileVersion() == D711 && Load) {
    ReplaceDefaultProfile(R, Patroon, Load, C.BoolOrFalse());
  } else if (R.AtLeast(D712) && R.Before(D83)) {
    const bool flag = C.Bool();
    if (OldFormat(R)) ReplaceDefaultProfile(R, Patroon, Load, flag);
  }
}

// A GM item of the type of that number read so far (none for 0 or a number
// no type has, which the connection's check rejects), its cos phi the
// type's, small appliances on four phases.
void ReadGMBlock(TPosReader& R, TFieldCursor& C, TAansluiting& A) {
  auto gm = std::make_unique<TGM>();
  gm->GMtype = GMTypeByNumber(R.Tables(), C.Int());
  gm->P = C.Float();
  gm->CosPhi = gm->GMtype != nullptr ? gm->GMtype->DefaultCosPhi : 1.0;
  gm->KleinApparaatFasen = 4;
  A.GMs.push_back(std::move(gm));
}

// The Q control; before 7.15 its outputs are powers, kept per unit of the
// inverter's (0 for an inverter without power; a quotient beyond the range
// of a number is a bad value).
template <class TQ>
void ReadQControl(const TPosReader& R, TFieldCursor& C, TQ& Q, double Snom) {
  Q.Soort = C.Short();
  Q.Cosref = C.Float();
  Q.GeenPgeenQ = C.Bool();
  pos::ReadPosCurve(C, Q.Curve.Input, Q.Curve.Output);
  if (R.Before(D715)) pos::QOutputsPerUnit(C, Q, Snom);
}

template <class TInverter>
void ReadInverterHead(TFieldCursor& C, TInverter& I) {
  I.Snom = C.Float();
  ReadRendementName(C, *I.RendementType);
  I.Fasen = C.Short();
  I.Uuit = C.Float();
}

void ReadInverterCable(TFieldCursor& C, TAansluitingKabel& K) {
  K.Doorsnede = C.Float();
  K.Lengte = C.Float();
}

void ReadPVBlock(TPosReader& R, TFieldCursor& C, TAansluitingPV& PV) {
  PV.Aanwezig = true;
  PV.Schaling = C.Float();
  PV.Patroon = Profile(R, C);
  for (TPVPaneel& p : PV.Paneel) {
    p.Pnom = C.Float();
    p.Orientatie = C.Float();
    p.Helling = C.Float();
  }
  ReadInverterHead(C, PV.Inverter);
  // The P control came with 7.14.
  if (R.AtLeast(D714)) {
    PV.Inverter.Pregeling.Soort = C.Short();
    pos::ReadPosCurve(C, PV.Inverter.Pregeling.Curve.Input, PV.Inverter.Pregeling.Curve.Output);
  }
  ReadQControl(R, C, PV.Inverter.Qregeling, PV.Inverter.Snom);
  ReadInverterCable(C, PV.Kabel);
}

void ReadWindBlock(TPosReader& R, TFieldCursor& C, TAansluitingWindmolen& W) {
  W.Aanwezig = true;
  W.Windsnelheid = C.Float();
  W.Patroon = Profile(R, C);
  W.Pnom = C.Float();
  W.Soort = C.Short();
  ReadInverterHead(C, W.Inverter);
  ReadQControl(R, C, W.Inverter.Qregeling, W.Inverter.Snom);
  ReadInverterCable(C, W.Kabel);
}

// The battery; the float after the capacity must be a number and is not
// kept.
void ReadBatteryBlock(TPosReader& R, TFieldCursor& C, TAansluitingAccu& B) {
  B.Aanwezig = true;
  B.Pref = C.Float();
  B.SoC = C.Float();
  B.Patroon = Profile(R, C);
  B.Capaciteit = C.Float();
  C.Float();
  B.Soort = C.Short();
  B.Inverter.Snom = C.Float();
  ReadRendementName(C, *B.Inverter.OplaadRendementType);
  ReadRendementName(C, *B.Inverter.OntlaadRendementType);
  B.Inverter.Cosref = C.Float();
}

// The regime's low byte as it stands (its users test the range); the second
// and third parameters are 0 when missing.
void ReadHEMSBlock(TFieldCursor& C, TAansluitingHEMS& H) {
  H.Aanwezig = true;
  H.Regime = static_cast<THemsRegime>(C.LowByte());
  H.Parameter[1] = C.Float();
  H.Parameter[2] = C.FloatOrZero();
  H.Parameter[3] = C.FloatOrZero();
}

// The old charging point of 7.10 to 8.3: a later one replaces an earlier
// one. A home of 7.15 and 8.0 also gives its connection value V, 0 when
// unreadable; before 7.15 the default profile stands for the evening one.
void ReadOldChargingPoint(TPosReader& R, TFieldCursor& C, TAansluiting& A, bool WithV) {
  auto laadpunt = std::make_unique<TLaadpunt>();
  laadpunt->Aanwezig = true;
  laadpunt->P = C.Float();
  laadpunt->Patroon = Profile(R, C);
  if (R.Before(D715)) ReplaceDefaultPatroonByAvond(R.Netwerk, laadpunt->Patroon);
  if (WithV) laadpunt->V = C.IntOrZero();
  A.OudeLaadpunt = std::move(laadpunt);
}

// ---- The old records of the 7.x homes ----

// "#12": a Strand-Axelsson load, replacing an earlier one: the number of
// customers, the growth and the two value sets' profiles by number (from
// 7.10 the default profile standing for the evening and the afternoon one)
// and the load type's name; "#13" gives the load type's values.
void ReadOldSA(TPosReader& R, TFieldCursor& C, TAansluiting& A) {
  auto sa = std::make_unique<TSA>();
  sa->Aanwezig = true;
  sa->Belastingtype = std::make_unique<TBelastingType>();
  sa->Aantal = C.Small();
  sa->Groei = GroeiByNumber(R.Tables(), C.Int());
  sa->Patroon[1] = Profile(R, C);
  if (R.AtLeast(D710)) ReplaceDefaultPatroonByAvond(R.Netwerk, sa->Patroon[1]);
  sa->Patroon[2] = Profile(R, C);
  if (R.AtLeast(D710)) ReplaceDefaultPatroonByMiddag(R.Netwerk, sa->Patroon[2]);
  sa->Belastingtype->Naam = C.Text();
  A.OudeSA = std::move(sa);
}

void ReadOldSALoadType(TFieldCursor& C, TBelastingType& T) {
  for (int32_t i = 1; i <= 2; ++i) {
    T.Cosinus[i] = C.Float();
    T.JaarVerbruik[i] = C.Float();
    T.Alfa[i] = C.Float();
    T.Beta[i] = C.Float();
  }
}

// "#16": the heat pump. From 7.13 its count, kind, dwelling, floor area,
// power factor and profile; before, a power in MW that gives the count of
// 1 kW units (rounded, halves to even): in 7.8 behind a phase count that
// must be a number and is not kept, in 7.10 followed by two unused numbers
// and an optional profile, in 7.11 and 7.12 by a profile. The default
// profile stands for the evening one from 7.11 on.
void ReadHeatPump(TPosReader& R, TFieldCursor& C, TAansluitingWarmtepomp& W) {
  W.Aanwezig = true;
  if (R.AtLeast(D713)) {
    W.Aantal = C.Float();
    W.Soort = static_cast<TWarmtepompsoort>(C.LowByte());
    W.Woningtype = static_cast<TWoningtype>(C.LowByte());
    W.Woonoppervlakte = C.Float();
    W.Cosnom = C.Float();
  } else {
    if (R.Before(D79)) C.Short();
    StoreFinite(std::nearbyint(C.Float() * 1000), W.Aantal, C.Bad);
    W.Soort = wps1kW;
    if (R.FileVersion() == D710) {
      C.Float();
      C.Float();
      if (!C.AtEnd()) W.Patroon = Profile(R, C);
      return;
    }
    if (R.Before(D711)) return;
  }
  W.Patroon = Profile(R, C);
  ReplaceDefaultPatroonByAvond(R.Netwerk, W.Patroon);
}

// The block number of a tag "#n" in the numbering of a home (n - Offset);
// 0 for another tag.
int32_t BlockNumber(std::string_view Tag, int32_t Offset) {
  if (Tag.size() < 2 || Tag[0] != '#') return 0;
  int32_t n = 0;
  const char* last = Tag.data() + Tag.size();
  const auto [end, ec] = std::from_chars(Tag.data() + 1, last, n);
  if (ec != std::errc() || end != last || n <= Offset) return 0;
  return n - Offset;
}

}  // namespace

void ReadConnectionFields(TPosReader& R, TFieldCursor& C, TAansluiting& A, std::string& KeptProtection) {
  A.Lengte = C.Float();
  A.Kabeltype->Naam = C.Text();
  OfferLibraryTypeAt(
      *A.Kabeltype, A.Knooppunt,
      [](std::string_view Naam, double Unom) { return FindKabeltypeForUnom(Naam, Unom, false); }, CopyKabeltype);
  // 7.8: a second flag for each conductor switch, closed only when both are.
  if (R.Before(D79))
    for (bool* s : {&A.s_L1, &A.s_L2, &A.s_L3, &A.s_N, &A.s_PE}) {
      const bool second = C.Flag();
      *s = *s && second;
    }
  ReadLayout<TAansluiting>(C, A, kEarthing, R.FileVersion());
  if (R.AtLeast(D83)) {
    KeptProtection = C.Text();
    OfferProtectionType(KeptProtection, A.Knooppunt, A.Beveiligingtype);
  } else {
    ReadProtectionNames(C, A.Knooppunt, A.Beveiligingtype);
  }
  // The phases came with 7.9 (a 7.8 home derives them at its finish), the
  // sort with 7.10 as an old code.
  if (R.AtLeast(D79)) A.Fasen = C.Short();
  if (!OldFormat(R))
    A.Soort = static_cast<TAansluitingSoort>(static_cast<uint8_t>(C.Short()));
  else if (R.AtLeast(D710))
    A.Soort = OldCodeToAansluitingSoort(C.Short());
  ReadLayout<TAansluiting>(C, A, kConnectionTail, R.FileVersion());
  A.Adres = ConnectionText(R, C.Text());
  A.Postcode = ConnectionText(R, C.Text());
  A.Woonplaats = ConnectionText(R, C.Text());
}

void ReadProtectionNames(TFieldCursor& C, const TKnooppunt* Knoop, TOwned<TObject>& Slot) {
  const std::string fuse = C.Text();
  const std::string current = C.Text();
  if (Knoop != nullptr && IsLibraryTypeName(fuse)) {
    auto type = std::make_unique<TSmeltveiligheidType>();
    type->Naam = fuse;
    if (const TSmeltveiligheidType* found = FindSmeltveiligheidTypeForUnom(fuse, Knoop->Unom, false))
      CopySmeltveiligheidType(*found, *type);
    Slot = std::move(type);
  }
  if (IsLibraryTypeName(current)) {
    auto type = std::make_unique<TStroomType>();
    type->Naam = current;
    if (const TStroomType* found = FindStroomType(current)) CopyStroomType(*found, *type);
    Slot = std::move(type);
  }
}

bool ReadConnectionBlock(TPosReader& R, std::string_view Tag, TFieldCursor& C, TAansluiting& A,
                         const std::string& KeptProtection, const TPosConnectionPlace& Place) {
  const int32_t block = BlockNumber(Tag, Place.TagOffset);
  if (block >= 22 && block <= 25 && !Place.Battery) return false;
  switch (block) {
    case 2: ReadCableTypePart(C, *A.Kabeltype); break;
    // Before 8.3 a type kept in the slot keeps its name, a new one has none.
    case 3:
      ReadFuseTypePart(C, R.AtLeast(D83) ? FuseTypeInSlot(A.Beveiligingtype, KeptProtection)
                                             : FuseTypeOfSlot(A.Beveiligingtype));
      break;
    case 4:
      ReadCurrentProtectionTypePart(C,
                                    R.AtLeast(D83) ? CurrentTypeInSlot(A.Beveiligingtype, KeptProtection)
                                                       : CurrentTypeOfSlot(A.Beveiligingtype),
                                    R.FileVersion());
      break;
    case 7: ReadCoordinates(C, A.GeoSerie, Place.GeoPairBeforeTest); break;
    // The household load has no profile of its own: it is the connection's.
    case 11: ReadPowerBlock(R, C, A, A.Belasting, A.Patroon, true); break;
    // 7.x: the old Strand-Axelsson load and its load type (passed over
    // while the home holds none); 8.x: a GM item.
    case 12:
      if (OldFormat(R))
        ReadOldSA(R, C, A);
      else
        ReadGMBlock(R, C, A);
      break;
    case 13:
      if (!OldFormat(R)) return false;
      if (IsA<TSA>(A.OudeSA.get())) ReadOldSALoadType(C, *CheckedCast<TSA>(A.OudeSA.get())->Belastingtype);
      break;
    case 14:
      A.OV.Aanwezig = true;
      A.OV.Aantal = C.Small();
      A.OV.Fasen = C.Short();
      A.OV.OVtype->Naam = C.Text();
      OfferLibraryType(*A.OV.OVtype, FindOVType, CopyOVType);
      break;
    // 7.x: a number between the current and the power factor, not kept.
    case 15:
      A.OV.OVtype->Unom = C.Float();
      A.OV.OVtype->Inom = C.Float();
      if (OldFormat(R)) C.Float();
      A.OV.OVtype->Cosnom = C.Float();
      break;
    case 16:
      if (!OldFormat(R)) return false;
      ReadHeatPump(R, C, A.Warmtepomp);
      break;
    case 17: ReadPowerBlock(R, C, A, A.Opwekking, A.Opwekking.Patroon, false); break;
    case 18: ReadPVBlock(R, C, A.PV); break;
    case 19: pos::ReadPosCurve(C, A.PV.Inverter.RendementType->Input, A.PV.Inverter.RendementType->Output); break;
    case 20: ReadWindBlock(R, C, A.Windmolen); break;
    case 21:
      pos::ReadPosCurve(C, A.Windmolen.Inverter.RendementType->Input, A.Windmolen.Inverter.RendementType->Output);
      break;
    case 22: ReadBatteryBlock(R, C, A.Accu); break;
    case 23:
      pos::ReadPosCurve(C, A.Accu.Inverter.OplaadRendementType->Input, A.Accu.Inverter.OplaadRendementType->Output);
      break;
    case 24:
      pos::ReadPosCurve(C, A.Accu.Inverter.OntlaadRendementType->Input,
                        A.Accu.Inverter.OntlaadRendementType->Output);
      break;
    case 25: ReadHEMSBlock(C, A.HEMS); break;
    case 27:
      // From 7.10 up to 8.3 only.
      if (R.Before(D710) || R.AtLeast(D84)) return false;
      ReadOldChargingPoint(R, C, A, Place.ChargingPointV);
      if (Place.ConvertAtOnce) ConvertOudeKokenAndLaadpunt(A, R.Netwerk);
      break;
    case 28: {
      // The old cooking load, 7.12 to 7.15; a later one replaces an earlier.
      if (R.Before(D712) || !OldFormat(R)) return false;
      auto koken = std::make_unique<TKoken>();
      koken->Aanwezig = true;
      koken->P = C.Float();
      A.OudeKoken = std::move(koken);
      break;
    }
    default: return false;
  }
  return true;
}

// [HOME]: "#1" the element head, the name, address, postal code and place
// ("$"-decoded from 8.0 on), then the connection fields; the blocks as
// numbered. The type steps run before the tests (up to 8.3: without the
// current-protection completion, then the old charging point converted; 7.x:
// all old records and the PV become GM items), also for a home then
// rejected. Once linked, a 7.8 home gets its phases and a 7.15 home moves
// its node's GUID.
void ReadHomeSection(TPosReader& R) {
  static constexpr TPosFinish<TAansluiting> kFinish = pos::PosElementFinish<TAansluiting>(CheckAansluiting);
  // Before 8.3 the geographic record reads a first pair before it tests.
  // The old charging point gives its V in 7.15 and 8.0.
  const bool chargingPointV = R.FileVersion() == D715 || R.FileVersion() == D80;
  const TPosConnectionPlace home{.TagOffset = 0, .Battery = true, .GeoPairBeforeTest = R.Before(D83),
                                 .ConvertAtOnce = false, .ChargingPointV = chargingPointV};
  // The phase count the 7.8 derivation takes for GM items: three phases, the
  // Fasen under which the Strand-Axelsson conversion placed its values.
  constexpr int8_t kGMFasen78 = 4;
  std::string kept;
  int8_t accuFasen = 0;  // 7.8: the battery's phase count, read with its record
  pos::ReadPosElementSection<TAansluiting>(
      R, kFinish, CreateAansluiting,
      [&](TFieldCursor& C, TAansluiting& A) {
        accuFasen = 0;
        ReadElementStart(R, C, A);
        A.Naam = ConnectionText(R, A.Naam);
        A.s_PE = C.Flag();
        for (int8_t& k : A.k) k = C.Short();
        ReadConnectionFields(R, C, A, kept);
      },
      [&](std::string_view Tag, TFieldCursor& C, TAansluiting& A, bool&) {
        if (!ReadConnectionBlock(R, Tag, C, A, kept, home)) return false;
        // 7.8: the battery record ends with the battery's phase count.
        if (Tag == "#22" && R.Before(D79)) accuFasen = C.Short();
        return true;
      },
      false,  // no line style in these versions: the integer in its place is dropped
      [&](TAansluiting& A, bool& Bad) {
        ApplyAansluitingKabelTypeAlias(A);
        CompleteAansluitingKabeltype(A);
        ApplyAansluitingSmeltveiligheidTypeAlias(A);
        CompleteAansluitingSmeltveiligheidType(A);
        if (OldFormat(R)) {
          ConvertOudeSA(A, R.Netwerk);
          ConvertOudeKokenAndLaadpunt(A, R.Netwerk);
          if (R.Before(D712) || !ProgramOptions().GeenDorv7AansluitingPVnaarGM)
            ConvertAansluitingPVToGM(A, R.Netwerk);
          // A Strand-Axelsson power beyond the range of a number is a bad
          // value.
          if (!FinitePowers(A.Belasting) || !FinitePowers(A.Opwekking)) Bad = true;
        } else if (R.AtLeast(D84)) {
          CompleteAansluitingStroomType(A);
        } else {
          ConvertOudeKokenAndLaadpunt(A, R.Netwerk);
        }
      },
      [&](TAansluiting* A) {
        if (A == nullptr) return;
        if (R.Before(D79)) A->Fasen = DetermineAansluitingFasen(*A, kGMFasen78, accuFasen);
        if (R.FileVersion() == D715) AdjustGUIDForAansluitingFase(*A);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
