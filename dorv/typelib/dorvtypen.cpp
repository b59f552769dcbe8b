/*
 * Copies and blank-tests type records, and picks a built-in GM type for an old load. The blank
 * tests decide whether the completion steps overwrite a record from the library. FindSjvGMType
 * chooses a family by comparing a load figure with two curves; GrofLid or FijnLid then turns the
 * consumption into a member number, and SjvLid looks up the name made of both.
 */
#include "typelib/dorvtypen.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "typelib/kopie.h"
#include "typelib/sometypes.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Dest as a record of class T: kept when it is one, else replaced by a new
// one (what it held is released).
template <class T>
T& SlotOfClass(TOwned<TObject>& Dest) {
  if (!IsA<T>(Dest.get())) Dest = std::make_unique<T>();
  return *CheckedCast<T>(Dest.get());
}

// The members of the standard family, ascending; the elevated family holds
// the same and more.
constexpr std::array<int32_t, 28> kSjvLeden = {500,   1000,  1500,  2000,  2500,  3000,  3500,  4000,  4500,  5000,
                                               6000,  7000,  8000,  9000,  10000, 15000, 20000, 25000, 30000, 35000,
                                               40000, 45000, 50000, 60000, 70000, 80000, 90000, 100000};

// The member nearest to E, a tie going to the larger.
int32_t GrofLid(double E) {
  // Each step compares E with the midpoint of two neighbours: 1250 is not below (1000 + 1500) / 2,
  // so it goes to 1500. From 95000 up the loop runs out and the last member is taken.
  for (size_t i = 0; i + 1 < kSjvLeden.size(); ++i)
    if (E < (kSjvLeden[i] + kSjvLeden[i + 1]) / 2.0) return kSjvLeden[i];
  return kSjvLeden.back();
}

// The fine grading of the elevated family (E from 50 up to 110000).
int32_t FijnLid(double E) {
  // 5125 is the midpoint between 5000 and 5250, where the steps change from 100 to 250.
  if (E < 5125) {
    const double k = std::nearbyint(E / 100);
    // The clamps keep the ends inside the family: 50 rounds to 0 and becomes 100, 5124 rounds to
    // 51 and becomes 5000.
    return k < 1 ? 100 : k > 50 ? 5000 : static_cast<int32_t>(k) * 100;
  }
  // 12500 is the midpoint between 10000 and 15000; from there the coarse members apply.
  if (E < 12500) {
    const double n = std::nearbyint(E / 250) * 250;
    return n <= 5000 ? 5250 : n >= 10000 ? 10000 : static_cast<int32_t>(n);
  }
  return GrofLid(E);
}

const TGMType* SjvLid(const char* familie, int32_t n) { return FindBuiltinGMType(familie + std::to_string(n)); }

}  // namespace

void CopyBeveiligingtype(const TObject* Source, TOwned<TObject>& Dest) {
  if (Source == nullptr) {
    Dest.reset();
  } else if (IsA<TSmeltveiligheidType>(Source)) {
    CopySmeltveiligheidType(*CheckedCast<TSmeltveiligheidType>(Source), SlotOfClass<TSmeltveiligheidType>(Dest));
  } else if (IsA<TStroomType>(Source)) {
    CopyStroomType(*CheckedCast<TStroomType>(Source), SlotOfClass<TStroomType>(Dest));
  }
}

void CopyGMType(const TGMType& Source, TGMType& Dest) {
  // CompleteGMType saves and restores its own number around this call, because Nr is overwritten
  // too.
  Dest.Nr = Source.Nr;
  Dest.Naam = Source.Naam;
  Dest.Indicator = Source.Indicator;
  Dest.DefaultP = Source.DefaultP;
  Dest.DefaultCosPhi = Source.DefaultCosPhi;
  Dest.Runtime_Sampler = Source.Runtime_Sampler;
  Dest.Correlatie = Source.Correlatie;
  Dest.Distribution = Source.Distribution;
  Dest.TrendWerkdagfactoren = Source.TrendWerkdagfactoren;
  Dest.TrendWeekenddagfactoren = Source.TrendWeekenddagfactoren;
  Dest.TrendMaandfactoren = Source.TrendMaandfactoren;
}

void CopyOVType(const TOVType& Source, TOVType& Dest) {
  Dest.Naam = Source.Naam;
  Dest.Unom = Source.Unom;
  Dest.Inom = Source.Inom;
  Dest.Cosnom = Source.Cosnom;
  Dest.Voorkeur = Source.Voorkeur;
}

bool IsBlankStroomType(const TStroomType& Typ) {
  if (Typ.Tinput != 0 || Typ.Toutput != 0) return false;
  // Tested before the curve, so a record of sort -1 is blank even with curve values filled in.
  if (Typ.InstellingSoort == -1) return true;
  if (Typ.InstellingSoort != 0) return false;
  for (int k = 1; k <= 16; ++k)
    if (Typ.I[k] != 0 || Typ.t[k] != 0) return false;
  for (double v : {Typ.Igroot, Typ.Tgroot, Typ.Igroter, Typ.Tgroter, Typ.Igrootst, Typ.Tgrootst, Typ.m, Typ.Alfa,
                   Typ.Beta, Typ.c, Typ.d, Typ.e})
    if (v != 0) return false;
  return true;
}

bool IsBlankGMType(const TGMType& Typ) {
  // DefaultP and DefaultCosPhi do not count, so a record holding just those is blank and
  // CompleteGMType may overwrite them.
  if (Typ.Correlatie != 0) return false;
  for (const TGMDistribution& d : Typ.Distribution)
    if (d.Gemiddelde != 0 || d.StandaardDeviatie != 0) return false;
  return true;
}

std::string DescribeGMType(const TGMType& Typ) { return "GM-type " + Typ.Naam; }

const TGMType* FindSjvGMType(double E, double Alfa, double Beta, bool Fijn) {
  const double a = std::fabs(E);
  const double s = std::sqrt(a * 100);
  // For E = 10000, s is 1000, l1 is 274.01 and l2 is 344.04. Alfa 0.2 with Beta 0.05 gives p =
  // 250, hence "sjv10000"; Alfa 0.25 gives 300, hence "Verhoogd sjv10000".
  const double p = ((Alfa * 0.001) * a) * 100 + Beta * s;
  const double l1 = (a * 0.02332 + s * 0.0159) * 1.1;
  const double l2 = (a * 0.02532 + s * 0.0335) * 1.2;
  const bool binnenGrof = E >= 400 && E <= 110000;
  if (p < l1) return binnenGrof ? SjvLid("sjv", GrofLid(E)) : nullptr;
  // The negated form also sends a NaN load figure to nil.
  if (!(p < l2)) return nullptr;
  if (!Fijn) return binnenGrof ? SjvLid("Verhoogd sjv", GrofLid(E)) : nullptr;
  if (!(E >= 50 && E <= 110000)) return nullptr;
  return SjvLid("Verhoogd sjv", FijnLid(E));
}

}  // namespace norvath::inline NORVATH_PRODUCT
