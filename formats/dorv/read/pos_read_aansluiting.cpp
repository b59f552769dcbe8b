// The customer connections of the Dorv positional files (8.0 to 8.5), read in
// two places with the same blocks: as elements of their own in [HOME] and
// as the connection of a group along a cable. A block carries the same tag
// number in both, 40 higher along a cable ("#11" of a home is "#51" of a
// cable connection); what differs is data of the caller (TPosConnectionPlace):
// which blocks the version carries there, how the geographic record reads,
// and when an old charging point is converted. The library lookups take the
// connection's node, which along a cable is the group's dummy node.
#include <charconv>
#include <string>
#include <string_view>

#include "check/check_product.h"
#include "entry/dorvresolve.h"
#include "entry/oudconvert.h"
#include "formats/dorv/read/kwtypes.h"
#include "formats/dorv/read/posversions.h"
#include "model/aansluiting.h"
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
    {frFlag, &TAansluiting::s_h1_h3, kPosD85},
    {frFlag, &TAansluiting::s_h2_h4, kPosD85},
};

// Behind the sort; the geographic point never flags.
constexpr TPosField<TAansluiting> kConnectionTail[] = {
    {frText, &TAansluiting::Aansluitwaarde}, {frFloat, &TAansluiting::Iaardlek},   {frBool, &TAansluiting::Risico},
    {frFloatOrZero, &TAansluiting::GX},      {frFloatOrZero, &TAansluiting::GY},
};

// The profile by number: the built-in numbers, then the profiles read so far.
TPatroon* Profile(TPosReader& R, TFieldCursor& C) { return PatroonByNumber(R.Tables(), C.Int()); }

// An efficiency type by its name alone.
void ReadRendementName(TFieldCursor& C, TRendementType& T) {
  T.Naam = C.Text();
  OfferLibraryType(T, FindRendementType, CopyRendementType);
}

// The load and the generation: a connection of 0 to 3 phases (as its Fasen
// stands when the block is read) reads P1 and Q1, any other the powers per
// phase and phase pair; then the behaviour's low byte, the profile and the
// switching frequency.
template <class TPart>
void ReadPowerBlock(TPosReader& R, TFieldCursor& C, const TAansluiting& A, TPart& P, TPatroon*& Patroon) {
  P.Aanwezig = true;
  if (A.Fasen >= 0 && A.Fasen <= 3) {
    P.P1 = C.Float();
    P.Q1 = C.Float();
  } else {
    ReadLayout<TFaseVermogens>(C, P, kFaseVermogens, R.Version.Index);
  }
  P.GedragSoort = static_cast<TBelastingGedragSoort>(C.LowByte());
  Patroon = Profile(R, C);
  P.InschakelFrequentie = C.Float();
  if (!R.AtLeast(kPosD83)) C.Bool();  // read and dropped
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

template <class TQ>
void ReadQControl(TFieldCursor& C, TQ& Q) {
  Q.Soort = C.Short();
  Q.Cosref = C.Float();
  Q.GeenPgeenQ = C.Bool();
  pos::ReadPosCurve(C, Q.Curve.Input, Q.Curve.Output);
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
  PV.Inverter.Pregeling.Soort = C.Short();
  pos::ReadPosCurve(C, PV.Inverter.Pregeling.Curve.Input, PV.Inverter.Pregeling.Curve.Output);
  ReadQControl(C, PV.Inverter.Qregeling);
  ReadInverterCable(C, PV.Kabel);
}

void ReadWindBlock(TPosReader& R, TFieldCursor& C, TAansluitingWindmolen& W) {
  W.Aanwezig = true;
  W.Windsnelheid = C.Float();
  W.Patroon = Profile(R, C);
  W.Pnom = C.Float();
  W.Soort = C.Short();
  ReadInverterHead(C, W.Inverter);
  ReadQControl(C, W.Inverter.Qregeling);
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

// The old charging point of 8.0 to 8.3: a later one replaces an earlier one.
// A home of 8.0 also gives its connection value V, 0 when unreadable.
void ReadOldChargingPoint(TPosReader& R, TFieldCursor& C, TAansluiting& A, bool WithV) {
  auto laadpunt = std::make_unique<TLaadpunt>();
  laadpunt->Aanwezig = true;
  laadpunt->P = C.Float();
  laadpunt->Patroon = Profile(R, C);
  if (WithV) laadpunt->V = C.IntOrZero();
  A.OudeLaadpunt = std::move(laadpunt);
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
  ReadLayout<TAansluiting>(C, A, kEarthing, R.Version.Index);
  if (R.AtLeast(kPosD83)) {
    KeptProtection = C.Text();
    OfferProtectionType(KeptProtection, A.Knooppunt, A.Beveiligingtype);
  } else {
    ReadProtectionNames(C, A.Knooppunt, A.Beveiligingtype);
  }
  A.Fasen = C.Short();
  A.Soort = static_cast<TAansluitingSoort>(static_cast<uint8_t>(C.Short()));
  ReadLayout<TAansluiting>(C, A, kConnectionTail, R.Version.Index);
  A.Adres = DollarHexToText(C.Text());
  A.Postcode = DollarHexToText(C.Text());
  A.Woonplaats = DollarHexToText(C.Text());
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
      ReadFuseTypePart(C, R.AtLeast(kPosD83) ? FuseTypeInSlot(A.Beveiligingtype, KeptProtection)
                                             : FuseTypeOfSlot(A.Beveiligingtype));
      break;
    case 4:
      ReadCurrentProtectionTypePart(C,
                                    R.AtLeast(kPosD83) ? CurrentTypeInSlot(A.Beveiligingtype, KeptProtection)
                                                       : CurrentTypeOfSlot(A.Beveiligingtype),
                                    R.Version.Index);
      break;
    case 7: ReadCoordinates(C, A.GeoSerie, Place.GeoPairBeforeTest); break;
    // The household load has no profile of its own: it is the connection's.
    case 11: ReadPowerBlock(R, C, A, A.Belasting, A.Patroon); break;
    case 12: ReadGMBlock(R, C, A); break;
    case 14:
      A.OV.Aanwezig = true;
      A.OV.Aantal = C.Small();
      A.OV.Fasen = C.Short();
      A.OV.OVtype->Naam = C.Text();
      OfferLibraryType(*A.OV.OVtype, FindOVType, CopyOVType);
      break;
    case 15:
      A.OV.OVtype->Unom = C.Float();
      A.OV.OVtype->Inom = C.Float();
      A.OV.OVtype->Cosnom = C.Float();
      break;
    case 17: ReadPowerBlock(R, C, A, A.Opwekking, A.Opwekking.Patroon); break;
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
      // Up to 8.3 only.
      if (R.AtLeast(kPosD84)) return false;
      ReadOldChargingPoint(R, C, A, Place.ChargingPointV);
      if (Place.ConvertAtOnce) ConvertOudeKokenAndLaadpunt(A, R.Netwerk);
      break;
    default: return false;
  }
  return true;
}

// [HOME]: "#1" the element head, the name, address, postal code and place
// "$"-decoded, then the connection fields; the blocks as numbered. The type
// steps run before the tests (up to 8.3: without the current-protection
// completion, then the old charging point converted), also for a home then
// rejected.
void ReadHomeSection(TPosReader& R) {
  static constexpr TPosFinish<TAansluiting> kFinish = pos::PosElementFinish<TAansluiting>(CheckAansluiting);
  // Before 8.3 the geographic record reads a first pair before it tests.
  const TPosConnectionPlace home{.TagOffset = 0, .Battery = true, .GeoPairBeforeTest = !R.AtLeast(kPosD83),
                                 .ConvertAtOnce = false, .ChargingPointV = !R.AtLeast(kPosD81)};
  std::string kept;
  pos::ReadPosElementSection<TAansluiting>(
      R, kFinish, CreateAansluiting,
      [&](TFieldCursor& C, TAansluiting& A) {
        ReadElementStart(R, C, A);
        A.Naam = DollarHexToText(A.Naam);
        A.s_PE = C.Flag();
        for (int8_t& k : A.k) k = C.Short();
        ReadConnectionFields(R, C, A, kept);
      },
      [&](std::string_view Tag, TFieldCursor& C, TAansluiting& A, bool&) {
        return ReadConnectionBlock(R, Tag, C, A, kept, home);
      },
      false,  // no line style in these versions: the integer in its place is dropped
      [&](TAansluiting& A, bool&) {
        ApplyAansluitingKabelTypeAlias(A);
        CompleteAansluitingKabeltype(A);
        ApplyAansluitingSmeltveiligheidTypeAlias(A);
        CompleteAansluitingSmeltveiligheidType(A);
        if (R.AtLeast(kPosD84))
          CompleteAansluitingStroomType(A);
        else
          ConvertOudeKokenAndLaadpunt(A, R.Netwerk);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
