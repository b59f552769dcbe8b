#include "typelib/dorvtypen.h"

#include <memory>

#include "typelib/kopie.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Dest as a record of class T: kept when it is one, else replaced by a new
// one (what it held is released).
template <class T>
T& SlotOfClass(TOwned<TObject>& Dest) {
  if (!IsA<T>(Dest.get())) Dest = std::make_unique<T>();
  return *CheckedCast<T>(Dest.get());
}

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
  if (Typ.Correlatie != 0) return false;
  for (const TGMDistribution& d : Typ.Distribution)
    if (d.Gemiddelde != 0 || d.StandaardDeviatie != 0) return false;
  return true;
}

std::string DescribeGMType(const TGMType& Typ) { return "GM-type " + Typ.Naam; }

}  // namespace norvath::inline NORVATH_PRODUCT
