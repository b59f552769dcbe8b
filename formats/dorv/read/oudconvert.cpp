// The conversions of the old-format loads and connections of the oldest Dorv
// files, and the Dorv form of the old growth record.
#include "formats/dorv/read/oudconvert.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/dorvresolve.h"
#include "model/aansluiting.h"
#include "model/data.h"
#include "model/dorvzoek.h"
#include "model/opties.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"
#include "platform/dorvutils.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "platform/seam.h"
#include "typelib/alias.h"
#include "typelib/dorvtypen.h"
#include "typelib/kopie.h"
#include "typelib/sometypes.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Turns old-format loads and connection parts into the current model: GM items, load and
// generation powers, profiles and groups of connections along a cable. Each converter reads an old
// part and then resets, clears or flags it off, so a second run finds nothing to convert. GM items
// point at types the network owns, copied in by name on first use. A connection's phase code has
// to be set before its powers are converted, because it decides where they are stored. The resolve
// functions at the end run the network-wide steps in order.
bool Pressimor() { return ProgramOptions().PressimorDorv7; }

// The network's copy of the built-in GM type of that name.
TGMType* NetworkGMType(TNetwerk& netwerk, std::string_view naam) {
  // The network's own type wins, so repeated conversions share one copy and edits to that copy are
  // kept.
  if (TGMType* eigen = FindGMTypeByName(netwerk, naam)) return eigen;
  const TGMType* bron = FindGMType(naam);
  if (bron == nullptr) bron = FindBuiltinGMType(naam);
  // A missing type stops the conversion with an exception, as a GM item without its type could not
  // be filled by the callers, which read DefaultCosPhi from it.
  if (bron == nullptr) throw ENorvathError("GM type not found: " + std::string(naam));
  auto kopie = std::make_unique<TGMType>();
  CopyGMType(*bron, *kopie);
  // Taken before the move, which leaves kopie empty; the pointer stays valid as long as the
  // network keeps the type in its list.
  TGMType* raw = kopie.get();
  netwerk.GMTypeLijst.push_back(std::move(kopie));
  return raw;
}

// The same for a built-in record in hand (a consumption type).
TGMType* NetworkGMType(TNetwerk& netwerk, const TGMType& builtin) { return NetworkGMType(netwerk, builtin.Naam); }

// Appends a GM item of the type with power P and power factor CosPhi.
TGM& AddGM(TAansluiting& aansluiting, TGMType* type, double p, double cosPhi) {
  // The connection owns the item. The reference returned lets a caller set further fields, as
  // AddKokenGM does with the phases.
  auto gm = std::make_unique<TGM>();
  gm->GMtype = type;
  gm->P = p;
  gm->CosPhi = cosPhi;
  TGM& raw = *gm;
  aansluiting.GMs.push_back(std::move(gm));
  return raw;
}

// Adds P and Q with the given sign to a load or generation part: into P1/Q1
// below phase code 4, a third into each phase at 4.
template <class Deel>
void AddPQ(Deel& deel, int8_t fasen, double p, double q) {
  // Values are added, not assigned, so the two value sets of one load sum up. With P = 9, code 4
  // puts 3 into each of Pa, Pb and Pc, while codes 0 to 3 put 9 into P1.
  if (fasen < 4) {
    deel.P1 += p;
    deel.Q1 += q;
    return;
  }
  deel.Pa += p / 3;
  deel.Qa += q / 3;
  deel.Pb += p / 3;
  deel.Qb += q / 3;
  deel.Pc += p / 3;
  deel.Qc += q / 3;
}

// One value set of a Strand-Axelsson load on a connection, for `count`
// customers: generation for a negative consumption; for a positive one
// `items` GM items when a consumption type fits, else load above 0.5 W with
// the set's profile (the default profile when the set has none).
void ConvertSAComponent(TAansluiting& aansluiting, TNetwerk& netwerk, const TBelastingType& type, int32_t i,
                        int32_t count, int32_t items, TPatroon* patroon) {
  // P and Q are for all customers together and serve only the generation and plain load branches;
  // GM items get power 0 and rely on their type.
  double p = 0;
  double q = 0;
  StrandAxelssonPQ(&type, i, count, p, q);
  p /= 1000;
  q /= 1000;
  const double verbruik = type.JaarVerbruik[i];
  // StrandAxelssonPQ gives a negative P for a negative consumption, so the signs are turned here
  // and generation is stored as a positive power.
  if (verbruik < 0) {
    aansluiting.Opwekking.Aanwezig = true;
    AddPQ(aansluiting.Opwekking, aansluiting.Fasen, -p, -q);
  }
  if (!(verbruik > 0)) return;
  // The number of items is separate from the number of customers: a connection passes its full
  // count for both, a cable group passes 1 because the group itself holds the count.
  if (const TGMType* sjv = FindSjvGMType(verbruik, type.Alfa[i], type.Beta[i], Pressimor())) {
    TGMType* kopie = NetworkGMType(netwerk, *sjv);
    for (int32_t k = 0; k < items; ++k) AddGM(aansluiting, kopie, 0, type.Cosinus[i]);
  } else if (p > 0.0005) {
    aansluiting.Belasting.Aanwezig = true;
    AddPQ(aansluiting.Belasting, aansluiting.Fasen, p, q);
    // A connection has a single profile, so when both value sets end up as load the second set's
    // profile replaces the first's.
    aansluiting.Patroon = patroon != nullptr ? patroon : DefaultPatroon();
  }
}

// A cooking GM item of power P.
void AddKokenGM(TAansluiting& aansluiting, TNetwerk& netwerk, double p, int8_t fasen) {
  TGMType* koken = NetworkGMType(netwerk, "Koken");
  AddGM(aansluiting, koken, p, koken->DefaultCosPhi).KleinApparaatFasen = fasen;
}

// The power of a charging point: its own P, or for a yearly consumption V
// above 0 the figure of that consumption.
double LaadpuntP(double p, int32_t v) {
  // A yearly consumption overrides the stored power. For V = 2500 the sum is 1.02075 + 16.285 =
  // 17.30575, which gives 0.0173 after the division and rounding.
  if (v <= 0) return p;
  const double x = v;
  return RoundToDecimals((x * 0.0004083 + std::sqrt(x) * 0.3257) / 1000, 4);
}

// Compares with a small tolerance, since a computed power need not equal the decimal literal bit
// for bit.
bool SameP(double p, double waarde) { return std::fabs(p - waarde) <= 1e-12; }

// The charging-point GM type: with `opties` the option's forms and the EV
// types by power; the cable form passes false.
const char* LaadpuntGMTypeNaam(double p, int32_t v, TAansluitingSoort soort, bool opties) {
  const bool pressimor = opties && Pressimor();
  // Tested first, so a point without a yearly consumption gets this type whatever its power or
  // connection sort.
  if (v < 1) return pressimor ? "Laadpunt met vermogen (Pressimor)" : "Laadpunt met vermogen";
  // The limit is exclusive: 0.0173 gives the public type, exactly 0.015 goes on to the home types.
  if (soort == asLP || p > 0.015) return pressimor ? "Openbaar laadpunt (Pressimor)" : "Openbaar laadpunt";
  if (!pressimor) return "Huislaadpunt";
  // These powers match only to four decimals, the precision LaadpuntP rounds to; any other power
  // falls through to the general home type.
  if (SameP(p, 0.0056)) return "EV appartement";
  if (SameP(p, 0.0094)) return "EV tussenwoning";
  if (SameP(p, 0.0099)) return "EV hoekwoning";
  if (SameP(p, 0.012)) return "EV 2-onder-1kap";
  if (SameP(p, 0.0121)) return "EV vrijstaande";
  return "Huislaadpunt";
}

// The power is worked out first because the type name depends on it, and the item stores that
// derived power, not eigenP.
void AddLaadpuntGM(TAansluiting& aansluiting, TNetwerk& netwerk, double eigenP, int32_t v, bool opties) {
  const double p = LaadpuntP(eigenP, v);
  TGMType* type = NetworkGMType(netwerk, LaadpuntGMTypeNaam(p, v, aansluiting.Soort, opties));
  AddGM(aansluiting, type, p, type->DefaultCosPhi);
}

TPatroon* OfDefault(TPatroon* patroon) { return patroon != nullptr ? patroon : DefaultPatroon(); }

// ---- Phase code ----

bool Fase(double p, double q) { return p != 0 || q != 0; }

// Three-phase by its values: a phase pair, or two different phases.
bool DriefasigePatroon(const TFaseVermogens& v) {
  // A value between two phases can't be expressed as one single-phase power, so one pair is
  // enough.
  if (Fase(v.Pab, v.Qab) || Fase(v.Pac, v.Qac) || Fase(v.Pbc, v.Qbc)) return true;
  // Counts phases with a P or Q other than zero: Pa and Pc set give 2 and thus three-phase, Pb
  // alone gives 1 and does not.
  const int fasen = int{Fase(v.Pa, v.Qa)} + int{Fase(v.Pb, v.Qb)} + int{Fase(v.Pc, v.Qc)};
  return fasen >= 2;
}

// Moves the one phase that is set into P1/Q1 and clears every per-phase value.
template <class Deel>
void NaarEenFase(Deel& deel) {
  // Expects at most one phase to be set, which DriefasigePatroon has established for the caller;
  // with none set, P1 and Q1 stay as they are.
  if (Fase(deel.Pa, deel.Qa)) {
    deel.P1 = deel.Pa;
    deel.Q1 = deel.Qa;
  } else if (Fase(deel.Pb, deel.Qb)) {
    deel.P1 = deel.Pb;
    deel.Q1 = deel.Qb;
  } else if (Fase(deel.Pc, deel.Qc)) {
    deel.P1 = deel.Pc;
    deel.Q1 = deel.Qc;
  }
  // Assigning through the base resets just the TFaseVermogens members and leaves the rest of the
  // part alone.
  static_cast<TFaseVermogens&>(deel) = TFaseVermogens{};
}

// ---- Default profiles of the option ----

struct TOptieProfiel {
  // The key by which OptieProfiel recognises a profile already in the network, so it must stay the
  // same and differ between profiles.
  const char* Guid;
  int32_t Nr;
  const char* Naam;
  // Hours 1 to 24 (factor index) that carry 0.1 instead of 1.
  int32_t LaagTot;   // 1 .. LaagTot
  // Both bounds are inclusive, and the hours strictly between LaagTot and LaagVan keep factor 1.
  int32_t LaagVan;   // LaagVan .. 24
};

// Hours 1 to 7 and 18 to 24 are low, 8 to 17 are full.
constexpr TOptieProfiel kMiddag = {"{62B6C80D-AA22-41F4-B3B9-87B12144C420}", -1, "Middag (Pressimor)", 7, 18};
// Hours 1 to 17 and hour 24 are low, 18 to 23 are full.
constexpr TOptieProfiel kAvond = {"{840B4B0E-DBB6-482C-8A06-4BFBE27B4EAE}", -2, "Avond (Pressimor)", 17, 24};

// Creates the profile on first use only; later replacements in the same network find it by GUID
// and share it.
TPatroon* OptieProfiel(TNetwerk& netwerk, const TOptieProfiel& def) {
  TGUID guid;
  if (!TryParseGUID(def.Guid, guid)) throw ENorvathError("Invalid GUID");
  if (TPatroon* bestaand = FindPatroonByGuid(netwerk, guid)) return bestaand;
  auto patroon = std::make_unique<TPatroon>();
  patroon->GUID = guid;
  patroon->Deleted = false;
  patroon->Nr = def.Nr;
  patroon->Naam = def.Naam;
  patroon->PatroonType = std::make_unique<TPatroonType>();
  TPatroonType& type = *patroon->PatroonType;
  type.Soort = -24;
  // Every factor starts at 1 before the two loops lower their hours, so the order of these steps
  // matters.
  for (double& f : type.f) f = 1.0;
  for (int32_t k = 1; k <= def.LaagTot; ++k) type.f[k] = 0.1;
  for (int32_t k = def.LaagVan; k <= 24; ++k) type.f[k] = 0.1;
  TPatroon* raw = patroon.get();
  netwerk.PatroonLijst.push_back(std::move(patroon));
  return raw;
}

// Compares the pointer, not the contents: a profile of the network that merely equals the default
// is kept.
void ReplaceDefault(TNetwerk& netwerk, TPatroon*& patroon, TPatroon* zonderOptie, const TOptieProfiel& def) {
  if (patroon != DefaultPatroon()) return;
  patroon = Pressimor() ? OptieProfiel(netwerk, def) : zonderOptie;
}

// ---- Powers under a simultaneity factor ----

void Vermenigvuldig(TFaseVermogens& v, double g) {
  for (double* x : {&v.Pa, &v.Qa, &v.Pb, &v.Qb, &v.Pc, &v.Qc, &v.Pab, &v.Qab, &v.Pac, &v.Qac, &v.Pbc, &v.Qbc}) *x *= g;
}

template <class Deel>
void VermenigvuldigDeel(Deel& deel, double g) {
  // P1 and Q1 are not among the values Vermenigvuldig scales, so they are done here.
  deel.P1 *= g;
  deel.Q1 *= g;
  Vermenigvuldig(deel, g);
}

}  // namespace

// ---- Strand-Axelsson load ----

void StrandAxelssonPQ(const TBelastingType* Belastingtype, int32_t Component, int32_t Count, double& P, double& Q) {
  // Cleared before the checks, so a missing type or a count of 0 or less gives zero powers instead
  // of leaving the caller's values.
  P = 0;
  Q = 0;
  if (Belastingtype == nullptr || Count <= 0) return;
  const TBelastingType& t = *Belastingtype;
  const double w = t.JaarVerbruik[Component];
  const double n = Count;
  // The first term grows with the count, the second with its root. With Alfa 0.2, Beta 0.05 and a
  // consumption of 2500, one customer gives 0.5 + 2.5 = 3 and four give 2 + 5 = 7, not 12.
  P = t.Alfa[Component] * 0.001 * std::fabs(w) * n + t.Beta[Component] * std::sqrt(std::fabs(w) * n);
  if (w < 0) P = -P;
  const double c = t.Cosinus[Component];
  // Q follows from P and the power factor: 0.8 gives Q = 0.75 P. A factor of 0 would divide by
  // zero, and one of 1 or beyond leaves Q at 0.
  if (c > -1 && c < 1 && c != 0) Q = P * std::sqrt(1 - c * c) / c;
}

double StrandAxelssonP(const TBelastingType* Belastingtype, int32_t Component, int32_t Count) {
  double p = 0;
  double q = 0;
  StrandAxelssonPQ(Belastingtype, Component, Count, p, q);
  return p;
}

double StrandAxelssonQ(const TBelastingType* Belastingtype, int32_t Component, int32_t Count) {
  double p = 0;
  double q = 0;
  StrandAxelssonPQ(Belastingtype, Component, Count, p, q);
  return q;
}

// ---- Parts of a connection ----

void ConvertOudeSA(TAansluiting& Aansluiting, TNetwerk& Netwerk) {
  // Aansluiting.Fasen must already hold the final code, since AddPQ picks the fields by it.
  if (IsA<TSA>(Aansluiting.OudeSA.get())) {
    const TSA& sa = *CheckedCast<TSA>(Aansluiting.OudeSA.get());
    if (sa.Aanwezig && sa.Aantal > 0 && sa.Belastingtype != nullptr)
      for (int32_t i = 1; i <= 2; ++i)
        ConvertSAComponent(Aansluiting, Netwerk, *sa.Belastingtype, i, sa.Aantal, sa.Aantal, sa.Patroon[i]);
  }
  // Released only after the block, because sa refers into this object; an absent or empty load is
  // dropped as well.
  Aansluiting.OudeSA.reset();
}

void ConvertOudeKokenAndLaadpunt(TAansluiting& Aansluiting, TNetwerk& Netwerk) {
  if (IsA<TKoken>(Aansluiting.OudeKoken.get())) {
    const TKoken& koken = *CheckedCast<TKoken>(Aansluiting.OudeKoken.get());
    // Cooking needs a power above 0, whereas a charging point below is converted on its presence
    // alone, as its power may come from the yearly consumption.
    if (koken.Aanwezig && koken.P > 0) AddKokenGM(Aansluiting, Netwerk, koken.P, Aansluiting.Fasen);
  }
  Aansluiting.OudeKoken.reset();
  if (IsA<TLaadpunt>(Aansluiting.OudeLaadpunt.get())) {
    const TLaadpunt& laadpunt = *CheckedCast<TLaadpunt>(Aansluiting.OudeLaadpunt.get());
    if (laadpunt.Aanwezig) AddLaadpuntGM(Aansluiting, Netwerk, laadpunt.P, laadpunt.V, true);
  }
  Aansluiting.OudeLaadpunt.reset();
}

void ConvertAansluitingPVToGM(TAansluiting& Aansluiting, TNetwerk& Netwerk) {
  TAansluitingPV& pv = Aansluiting.PV;
  if (!pv.Aanwezig) return;
  double panelen = 0;
  for (const TPVPaneel& paneel : pv.Paneel) panelen += paneel.Pnom;
  TGMType* type = NetworkGMType(Netwerk, "PV");
  // The lower of panel total and inverter rating counts: panels of 6 behind an inverter of 5 give
  // 5.
  AddGM(Aansluiting, type, std::fmin(pv.Inverter.Snom, panelen), type->DefaultCosPhi);
  // From here on DetermineAansluitingFasen no longer sees a PV installation, but it does see the
  // new GM item, so the order of the two calls affects its result.
  pv.Aanwezig = false;
}

// Returns 4 when any part present proves three-phase, else the code of one leading part. It also
// changes the connection: inverter codes of 0 become 4, and single-phase powers move to P1 and Q1.
int8_t DetermineAansluitingFasen(TAansluiting& Aansluiting, int8_t OudeFasen, int8_t AccuFasen) {
  TAansluiting& a = Aansluiting;
  const bool gms = !a.GMs.empty();
  bool drie = false;
  if (a.Belasting.Aanwezig && DriefasigePatroon(a.Belasting)) drie = true;
  if (gms && OudeFasen == 4) drie = true;
  // The lamp type counts as three-phase when its voltage is near the node's: at a node of 0.4 the
  // limit is 0.32, so 0.4 passes and 0.23 does not.
  if (a.OV.Aanwezig && a.OV.OVtype != nullptr && a.Knooppunt != nullptr &&
      a.OV.OVtype->Unom >= 0.8 * a.Knooppunt->Unom)
    drie = true;
  if (a.Opwekking.Aanwezig && DriefasigePatroon(a.Opwekking)) drie = true;
  if (a.PV.Aanwezig && a.PV.Inverter.Fasen == 0) {
    a.PV.Inverter.Fasen = 4;
    drie = true;
  }
  if (a.Windmolen.Aanwezig && a.Windmolen.Inverter.Fasen == 0) {
    a.Windmolen.Inverter.Fasen = 4;
    drie = true;
  }
  if (a.Accu.Aanwezig && AccuFasen == 0) drie = true;
  // Leaves before the powers are moved, so a three-phase connection keeps its values per phase.
  if (drie) return 4;

  int8_t fasen = 0;
  // The first part present in this order decides: GM items, PV, wind turbine, battery, public
  // lighting. With none of them the code stays 0.
  if (gms) {
    fasen = OudeFasen;
  } else if (a.PV.Aanwezig) {
    fasen = a.PV.Inverter.Fasen;
  } else if (a.Windmolen.Aanwezig) {
    fasen = a.Windmolen.Inverter.Fasen;
  } else if (a.Accu.Aanwezig) {
    fasen = AccuFasen;
  } else if (a.OV.Aanwezig && a.OV.Fasen >= 0 && a.OV.Fasen <= 3) {
    fasen = a.OV.Fasen;
  }
  if (a.Belasting.Aanwezig) NaarEenFase(a.Belasting);
  if (a.Opwekking.Aanwezig) NaarEenFase(a.Opwekking);
  return fasen;
}

TAansluitingSoort OldCodeToAansluitingSoort(int32_t Code) {
  switch (Code) {
    case 2:
      return asOV;
    case 3:
      return asLP;
    // Unknown codes are accepted and become the combined sort.
    default:
      return asCombi;
  }
}

void AdjustGUIDForAansluitingFase(TAansluiting& Aansluiting) {
  TKnooppunt* knoop = Aansluiting.Knooppunt;
  if (knoop == nullptr) return;
  int64_t positie = -1;
  for (size_t i = 0; i < knoop->ElementLijst.size(); ++i)
    if (knoop->ElementLijst[i].get() == &Aansluiting) positie = static_cast<int64_t>(i);
  // A connection not in its node's element list has no position to compute with, and the GUID
  // stays unchanged.
  if (positie < 0) return;
  const int64_t s = (int64_t{knoop->Nr} + Aansluiting.SubNr) % 3 + 1;
  const int64_t t = (int64_t{GUIDSum(knoop->GUID)} + positie) % 3 + 1;
  // Changes the node's GUID, not the connection's. With Nr + SubNr = 8, s is 3; with sum plus
  // position = 12, t is 1; D3 then rises by 2. A later call for the same node starts from the
  // changed GUID.
  const int64_t d3 = int64_t{knoop->GUID.D3} + s - t;
  // Checked in 64 bits before narrowing, so D3 raises an error instead of wrapping around.
  if (d3 < 0 || d3 > 0xFFFF) throw ERangeError();
  knoop->GUID.D3 = static_cast<uint16_t>(d3);
}

// ---- Loads spread along a cable ----

TOwned<TKabelBelasting> CreateKabelBelasting() {
  auto b = std::make_unique<TKabelBelasting>();
  b->Afstand = 50;
  // Neutral, because the conversion multiplies the powers by G.
  b->G = 1.0;
  b->Groei = GeenGroei();
  b->Patroon = DefaultPatroon();
  return b;
}

TOwned<TKabelSA> CreateKabelSA() {
  auto b = std::make_unique<TKabelSA>();
  b->Afstand = 50;
  b->Belastingtype = std::make_unique<TBelastingType>();
  b->Groei = GeenGroei();
  // One profile for each of the two value sets, indexed from 1 like the sets.
  b->Patroon[1] = DefaultPatroon();
  b->Patroon[2] = DefaultPatroon();
  return b;
}

TOwned<TKabelOV> CreateKabelOV() {
  auto b = std::make_unique<TKabelOV>();
  b->Afstand = 50;
  b->OVType = std::make_unique<TOVType>();
  return b;
}

TOwned<TKabelPV> CreateKabelPV() {
  auto b = std::make_unique<TKabelPV>();
  b->Afstand = 50;
  b->Orientatie = 180;
  b->Helling = 30;
  b->Cosref = 1.0;
  return b;
}

TOwned<TKabelWarmtepomp> CreateKabelWarmtepomp() {
  auto b = std::make_unique<TKabelWarmtepomp>();
  b->Afstand = 50;
  b->Soort = wpsGrond;
  b->Woonoppervlakte = 125;
  b->Cosnom = 0.9;
  b->Patroon = DefaultPatroon();
  return b;
}

TOwned<TKabelLaadpunt> CreateKabelLaadpunt() {
  auto b = std::make_unique<TKabelLaadpunt>();
  b->Afstand = 50;
  b->Patroon = DefaultPatroon();
  return b;
}

TOwned<TKabelKoken> CreateKabelKoken() {
  auto b = std::make_unique<TKabelKoken>();
  b->Afstand = 50;
  return b;
}

// Gives an empty string for a charging point, a cooking load or any other object.
std::string KabelOudeBelastingNoun(const TObject* Object) {
  if (IsA<TKabelBelasting>(Object)) return Vertaal("kabelbelasting");
  if (IsA<TKabelSA>(Object)) return Vertaal("Strand-Axelsson-kabelbelasting");
  if (IsA<TKabelOV>(Object)) return Vertaal("kabel-OV");
  if (IsA<TKabelPV>(Object)) return Vertaal("kabel-PV");
  if (IsA<TKabelWarmtepomp>(Object)) return Vertaal("kabel-warmtepomp");
  return {};
}

// Makes one connection group of each old load, on a standard service cable and at the load's old
// distance. The cable's old earthing and PV settings are copied along, so they must have been read
// before this runs.
void ConvertOudeVerdeeldeBelastingen(TKabel& Kabel, TNetwerk& Netwerk) {
  for (const TOwned<TObject>& object : Kabel.OudeVerdeeldeBelastingen) {
    // Other objects get no group, yet they go too when the list is cleared.
    if (!IsA<TKabelOudeBelasting>(object.get())) continue;
    TOwned<TKabelAansluiting> groep = CreateKabelAansluiting(&Kabel);
    TAansluiting& a = *groep->Aansluiting;
    a.Lengte = 10;
    a.s_PEh_a = Kabel.OudeWoningAarding;
    a.Ra = Kabel.OudeWoningRa;
    if (a.Kabeltype == nullptr) a.Kabeltype = std::make_unique<TKabeltype>();
    CopyKabeltype(ktVulto4x6Cu(), *a.Kabeltype);
    groep->EersteAfstand = CheckedCast<TKabelOudeBelasting>(object.get())->Afstand;

    if (IsA<TKabelBelasting>(object.get())) {
      const TKabelBelasting& b = *CheckedCast<TKabelBelasting>(object.get());
      groep->Aantal = 1;
      a.Fasen = 4;
      a.Belasting.Aanwezig = true;
      // Copies just the phase powers out of the old load; G is then worked into them and not kept.
      static_cast<TFaseVermogens&>(a.Belasting) = b;
      Vermenigvuldig(a.Belasting, b.G);
      a.Belasting.GedragSoort = b.GedragSoort;
      a.Patroon = OfDefault(b.Patroon);
    } else if (IsA<TKabelSA>(object.get())) {
      const TKabelSA& b = *CheckedCast<TKabelSA>(object.get());
      groep->Aantal = b.Aantal;
      // Set before the components are converted, as AddPQ reads it.
      a.Fasen = b.Fasen;
      if (b.Belastingtype != nullptr)
        for (int32_t i = 1; i <= 2; ++i) ConvertSAComponent(a, Netwerk, *b.Belastingtype, i, 1, 1, b.Patroon[i]);
    } else if (IsA<TKabelOV>(object.get())) {
      const TKabelOV& b = *CheckedCast<TKabelOV>(object.get());
      groep->Aantal = b.Aantal;
      a.Fasen = b.Fasen;
      a.OV.Aanwezig = true;
      // The number of lamps is in groep->Aantal, so each connection holds one.
      a.OV.Aantal = 1;
      a.OV.Fasen = b.Fasen;
      if (a.OV.OVtype == nullptr) a.OV.OVtype = std::make_unique<TOVType>();
      if (b.OVType != nullptr) CopyOVType(*b.OVType, *a.OV.OVtype);
    } else if (IsA<TKabelPV>(object.get())) {
      const TKabelPV& b = *CheckedCast<TKabelPV>(object.get());
      groep->Aantal = b.Aantal;
      a.Fasen = b.Fasen;
      a.PV.Aanwezig = true;
      a.PV.Schaling = Kabel.OudePVSchaling;
      if (Kabel.OudePVPatroon != nullptr) a.PV.Patroon = Kabel.OudePVPatroon;
      a.PV.Paneel[1] = TPVPaneel{b.Pnom, b.Orientatie, b.Helling};
      a.PV.Inverter.Qregeling.Cosref = b.Cosref;
      // Rated equal to the panels, so the inverter does not limit them.
      a.PV.Inverter.Snom = b.Pnom;
    } else if (IsA<TKabelWarmtepomp>(object.get())) {
      const TKabelWarmtepomp& b = *CheckedCast<TKabelWarmtepomp>(object.get());
      // Unlike the other sorts, the number of heat pumps goes into the connection and the group
      // stays at 1.
      groep->Aantal = 1;
      a.Fasen = 4;
      if (b.Aantal > 0) {
        TAansluitingWarmtepomp& wp = a.Warmtepomp;
        wp.Aanwezig = true;
        wp.Aantal = b.Aantal;
        wp.Soort = b.Soort;
        wp.Woningtype = b.Woningtype;
        wp.Woonoppervlakte = b.Woonoppervlakte;
        wp.Cosnom = b.Cosnom;
        wp.Patroon = OfDefault(b.Patroon);
      }
    } else if (IsA<TKabelLaadpunt>(object.get())) {
      const TKabelLaadpunt& b = *CheckedCast<TKabelLaadpunt>(object.get());
      groep->Aantal = b.Aantal;
      a.Fasen = 4;
      if (b.Aantal > 0) AddLaadpuntGM(a, Netwerk, b.P, b.V, false);
    } else if (IsA<TKabelKoken>(object.get())) {
      const TKabelKoken& b = *CheckedCast<TKabelKoken>(object.get());
      groep->Aantal = b.Aantal;
      a.Fasen = 4;
      if (b.Aantal > 0) AddKokenGM(a, Netwerk, b.P, 4);
    }
    Kabel.Aansluitingen.push_back(std::move(groep));
  }
  // Done after the loop, since the branches read from these objects.
  Kabel.OudeVerdeeldeBelastingen.clear();
}

void ConvertAllOudeVerdeeldeBelastingen(TNetwerk& Netwerk) {
  // Takes branches of exactly class TKabel; derived classes are passed over.
  for (const TOwned<TTak>& tak : Netwerk.TakLijst)
    if (IsExactly<TKabel>(tak.get())) ConvertOudeVerdeeldeBelastingen(*CheckedCast<TKabel>(tak.get()), Netwerk);
}

// ---- Network-wide ----

void ApplySimultaneityFactors(TNetwerk& Netwerk) {
  for (const TOwned<TKnooppunt>& knoop : Netwerk.KnoopLijst) {
    const double g = knoop->G;
    for (const TOwned<TElement>& element : knoop->ElementLijst) {
      if (IsA<TBelasting>(element.get())) {
        TBelasting& b = *CheckedCast<TBelasting>(element.get());
        b.P *= g;
        b.Q *= g;
        Vermenigvuldig(b, g);
      } else if (IsA<TAansluiting>(element.get())) {
        TAansluiting& a = *CheckedCast<TAansluiting>(element.get());
        // Only the load and generation parts are scaled; GM items and the other parts keep their
        // powers.
        VermenigvuldigDeel(a.Belasting, g);
        VermenigvuldigDeel(a.Opwekking, g);
      }
    }
    // With the factor now in the powers, 1 keeps it from counting twice: 10 at G = 0.8 becomes 8
    // and stays 8 on a second run.
    knoop->G = 1.0;
  }
}

void ReplaceDefaultPatroonByMiddag(TNetwerk& Netwerk, TPatroon*& Patroon) {
  ReplaceDefault(Netwerk, Patroon, MiddagPatroon(), kMiddag);
}

void ReplaceDefaultPatroonByAvond(TNetwerk& Netwerk, TPatroon*& Patroon) {
  ReplaceDefault(Netwerk, Patroon, AvondPatroon(), kAvond);
}

void ResolveWithSimultaneity(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  ResolveTrafoControlNodeNumbers(Indexen, Netwerk);
  ApplySimultaneityFactors(Netwerk);
}

// Does the same as ResolveWithSimultaneity, with the old cable loads converted before the node
// factors are applied and reset.
void ResolveWithCableLoadSections(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  ResolveTrafoControlNodeNumbers(Indexen, Netwerk);
  ConvertAllOudeVerdeeldeBelastingen(Netwerk);
  ApplySimultaneityFactors(Netwerk);
}

}  // namespace norvath::inline NORVATH_PRODUCT
