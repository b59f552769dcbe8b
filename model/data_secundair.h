// Secondary objects: equipment mounted in a host object (measure field, load
// switch, fuse, circuit breaker with its protection functions, fault
// indicator). The host does not own them; the network's secondary list does.
// Include "model/data.h", not this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/data_knoop.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TSpanningMeetTrafoType;
struct TStroomMeetTrafoType;
struct TLastSchakelaarType;
struct TSmeltveiligheidType;
struct TVermogenSchakelaarType;
struct TStroomType;
struct TSpanningType;
struct TDistantieType;
struct TVermogenSchakelaar;

struct TQuickLFSecundairResult;
struct TQuickFASecundairResult;
struct TLFSecundairResult;
struct TIECSecundairResult;
struct TBeveiligingSingleFaultSecundairResult;
struct TBeveiligingsAnalyseSecundairResult;
struct TBeveiligingOmbrelSecundairResult;
struct TKortsluitSecundairResult;
struct TNettoetsSecundairResult;
struct TOmschakelbaarheidSecundairResult;
struct TMacroResult;

// The concrete secondary class; the ordinals are the secondary kind numbers.
enum TSecundairSoort : uint8_t {
  GeenSecundairSoort = 0,
  Meetveld = 1,
  LastSchakelaar = 2,
  SmeltVeiligheid = 3,
  VermogenSchakelaar = 4,
  Verklikker = 5,
};

// Base of the five secondary classes; never created by itself.
}  // namespace norvath::inline NORVATH_PRODUCT

// The fields only one product's secondary objects have (TSecundairDelta):
// ketmar/ or dorv/ model/delta_secundair.h.
#include "model/delta_secundair.h"

namespace norvath::inline NORVATH_PRODUCT {

// The calculation results of a secondary object and the label strings drawn beside it
// (edit values, results, faults): no step of a conversion reads or writes
// them, so a secondary object read from a file holds one null pointer for them.
struct TSecundairResults : TObject {
  TStringList EditStrings;
  TStringList ResultStrings;
  TOwned<TQuickLFSecundairResult> QuickLFResult;
  TOwned<TQuickFASecundairResult> QuickFAResult;
  TOwned<TLFSecundairResult> LFResult;
  TOwned<TLFSecundairResult> MLFResult;
  TOwned<TQuickFASecundairResult> FAResult;
  TOwned<TIECSecundairResult> IECResult;
  TOwned<TBeveiligingSingleFaultSecundairResult> BeveiligingSingleFaultResult;
  TOwned<TBeveiligingsAnalyseSecundairResult> BeveiligingsAnalyseResult;
  TOwned<TBeveiligingOmbrelSecundairResult> BeveiligingOmbrelResult;
  TOwned<TKortsluitSecundairResult> KortsluitResult;
  TOwned<TNettoetsSecundairResult> NettoetsResult;
  TOwned<TOmschakelbaarheidSecundairResult> OmschakelbaarheidResult;
  TOwned<TMacroResult> MacroResult;
  TOwned<TLFSecundairResult> SaveLFResult;
  TOwned<TLFSecundairResult> SaveMLFResult;
  TOwned<TQuickFASecundairResult> SaveFAResult;
};

struct TSecundair : TKetmarObject, TSecundairDelta {
  int32_t Nr = 0;  // number in the older positional files, 0 when none
  std::string Naam;
  TStringList Bijzonderheden;
  std::string Notitie;
  TKetmarObject* KetmarObject = nullptr;  // the host
  // Side of the host: 0 node; 1, 2 branch; 1..3 three-winding transformer; 1 element.
  int8_t Zijde = 0;
  TOwned<TSecundairResults> ResultBlok;  // nil until first used (Results)
  int32_t Index = 0;
};

// The secondary object's result block, created on first use.
inline TSecundairResults& Results(TSecundair& Obj) {
  if (!Obj.ResultBlok) Obj.ResultBlok = std::make_unique<TSecundairResults>();
  return *Obj.ResultBlok;
}

struct TSecundairPresentatie : TKetmarObjectPresentatie {
  // The host's presentation on the same sheet; the symbol is drawn relative to it.
  TKetmarObjectPresentatie* KetmarObjectPresentatie = nullptr;
  int32_t StringsX = 0;
  int32_t StringsY = 0;
  int32_t NotitieX = 0;
  int32_t NotitieY = 0;
  bool Overzijde = false;  // drawn on the other side of the host's line
  int32_t Afstand = 0;     // distance of the symbol from the host's end
};

// Measure field.

struct TSpanningMeetTrafo {
  bool Aanwezig = false;
  std::string Functie;
  TOwned<TSpanningMeetTrafoType> SpanningMeetTrafoType;
};

struct TStroomMeetTrafo {
  bool Aanwezig = false;
  std::string Functie;
  TOwned<TStroomMeetTrafoType> StroomMeetTrafoType;
};

struct TMetingenbestand {
  std::string FileNaam;
  std::string Kolom;  // the column used in that file
};

struct TMeetveld : TSecundair {
  TSpanningMeetTrafo SpanningMeetTrafo;
  TOffsetArray<TStroomMeetTrafo, 1, 3> StroomMeetTrafo;
  TStringList Metingen;
  std::vector<TMetingenbestand> Metingenbestanden;
  TOwnedList<TObject> ProfielTypeKoppelingLijst;
};

// Load switch.
struct TLastSchakelaar : TSecundair {
  TOwned<TLastSchakelaarType> LastSchakelaarType;
  bool Scheiding = false;  // also an isolating point
  bool Afstandbediening = false;
  double Faalfrequentie = 0;
  double Reparatieduur = 0;
  double EigenBmax = 0;
  double EigenBmaxmax = 0;
};

// Fuse.
struct TSmeltVeiligheid : TSecundair {
  TOwned<TSmeltveiligheidType> SmeltveiligheidType;
  int32_t Kleur = 0;  // colour of its drawn characteristic
};

// Protection functions of a circuit breaker. Each starts with the same four
// fields; Weigerend (refuses to operate) is a calculation flag no file carries.

// First and second overcurrent and earth-fault protection.
struct TBeveiligingStroom {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  TOwned<TStroomType> Type_;
  int32_t Richting = 0;
  double RCA = 0;  // relay characteristic angle
  int32_t Kleur = 0;
};

// Third overcurrent and earth-fault protection.
struct TBeveiligingStroom3 {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  TOwned<TStroomType> Type_;
  int32_t Kleur = 0;
};

struct TBeveiligingOnbalans {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  TOwned<TStroomType> Type_;
};

struct TBeveiligingSpanning {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  TOwned<TSpanningType> Type_;
  int8_t Richting = 0;
  double RCA = 0;
};

struct TBeveiligingDistantie {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  TOwned<TDistantieType> Type_;
};

struct TBeveiligingThermisch {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  double Ipre = 0;  // pre-load current
  double Fa = 0;
  double q = 0;
  double Igroot = 0;    // I>
  double Taugroot = 0;  // time constant at I>
  double Istart = 0;
  double Taustart = 0;  // time constant at start
  double Igroter = 0;   // I>>
  double Tgroter = 0;   // T>>
  double Afval = 0;     // drop-off to pick-up ratio
};

struct TBeveiligingDifferentiaal {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  TRefList<TSecundair> AndereMeetpunten;  // other measuring points of the zone
  RDifferentiaalType Type_;
  double k1 = 0;
  double k2 = 0;
  double k3 = 0;
  double k4 = 0;
  bool Vrijgave = false;  // released by the overcurrent protection
  bool GeenEigenMeting = false;
};

struct TBeveiligingAardDifferentiaal {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  TKetmarObject* AnderMeetpunt = nullptr;
  double dIgroot = 0;  // dI>
  double Tgroot = 0;   // T>
};

struct TBeveiligingVectorsprong {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  double dPhigroot = 0;  // dPhi>
  double Tgroot = 0;     // T>
};

struct TBeveiligingFrequentie {
  bool Aanwezig = false;
  bool Actief = false;
  bool Weigerend = false;
  std::string Info;
  double Fklein = 0;  // f<
  double Fgroot = 0;  // f>
};

// A breaker tripped along by a protection function of this breaker.
struct TMeeneemSchakelaar {
  int16_t BeveiligingIndex = 0;
  TVermogenSchakelaar* MeeneemSchakelaar = nullptr;
};

// A blocking relation between a protection function of this breaker and one
// of another breaker.
struct TBlokkeerBeveiliging {
  int16_t BeveiligingIndex = 0;
  TVermogenSchakelaar* BlokkeerSchakelaar = nullptr;
  int16_t BlokkeerBeveiligingIndex = 0;
};

// Circuit breaker.
struct TVermogenSchakelaar : TSecundair {
  TOwned<TVermogenSchakelaarType> VermogenSchakelaarType;
  bool EigenlijkLastschakelaar = false;  // in fact a load switch
  TBeveiligingStroom Stroom1;
  TBeveiligingStroom Stroom2;
  TBeveiligingStroom3 Stroom3;
  TBeveiligingStroom Aard1;
  TBeveiligingStroom Aard2;
  TBeveiligingStroom3 Aard3;
  TBeveiligingOnbalans Onbalans;
  TBeveiligingSpanning Spanning;
  TBeveiligingDistantie Distantie;
  TBeveiligingThermisch Thermisch;
  TBeveiligingDifferentiaal Differentiaal;
  TBeveiligingAardDifferentiaal AardDifferentiaal;
  TBeveiligingVectorsprong Vectorsprong;
  TBeveiligingFrequentie Frequentie;
  bool Meeneem = false;  // transfer trip
  std::vector<TMeeneemSchakelaar> MeeneemSchakelaars;
  double MeeneemTijd = 0;
  bool Blokkeer = false;
  std::vector<TBlokkeerBeveiliging> BlokkeerBeveiligingen;
  bool Reserve = false;  // back-up protection
  TRefList<TVermogenSchakelaar> ReserveSchakelaars;
  double ReserveTijd = 0;
  bool VerreMelding = false;
  bool Afstandbediening = false;
  double Weigerkans = 0;
  double Faalfrequentie = 0;
  double Reparatieduur = 0;
  double SpontaanFrequentie = 0;
  double EigenBmax = 0;
  double EigenBmaxmax = 0;
  bool Weigerend = false;
  bool NegerenBijSelectiviteit = false;
};

// Fault indicator.
struct TVerklikker : TSecundair {
  double FaseStroom = 0;
  bool FaseRichtingsgevoelig = false;
  double FaseResponsTijd = 0;
  double AardStroom = 0;
  double AardSpanning = 0;
  double AardResponsTijd = 0;
  bool AutoReset = false;
  bool VerreMelding = false;
};

}  // namespace norvath::inline NORVATH_PRODUCT
