#include "model/aansluiting.h"

#include <memory>

#include "model/nieuw.h"
#include "model/nieuw_hulp.h"

namespace norvath::inline NORVATH_PRODUCT {

using namespace nieuwhulp;

namespace {

// The Q control of a connection's inverter: cos phi 1, no Q without P.
void InitQregeling(TAansluitingQregeling& regeling) {
  regeling.Cosref = 1.0;
  regeling.Curve.Input[1] = 1.0;
  regeling.Curve.Output[1] = 0;
  regeling.GeenPgeenQ = true;
}

}  // namespace

TOwned<TAansluiting> CreateAansluiting(TKnooppunt* knoop) {
  auto a = std::make_unique<TAansluiting>();
  InitElement(a.get(), knoop);

  // The connection cable; no protection yet.
  a->Kabeltype = std::make_unique<TKabeltype>();
  a->Kabeltype->TR = 20.0;
  a->Kabeltype->Frequentie = 50.0;
  a->Kabeltype->Nul = 1.0;

  // L1, L2 and L3 on network conductors 1 to 3; the installation's own earth.
  a->k[1] = 1;
  a->k[2] = 2;
  a->k[3] = 3;
  a->s_PE = true;
  a->s_PEh_PEh = true;
  a->s_Hh = true;
  a->Fasen = 4;

  a->OV.OVtype = std::make_unique<TOVType>();

  a->Warmtepomp.Soort = wpsGrond;
  a->Warmtepomp.Woonoppervlakte = 125;
  a->Warmtepomp.Cosnom = 0.9;
  a->Warmtepomp.Patroon = DefaultPatroon();

  a->Opwekking.Patroon = DefaultPatroon();

  TAansluitingPV& pv = a->PV;
  pv.Patroon = DefaultPatroon();
  pv.Schaling = 1000;
  for (TPVPaneel& paneel : pv.Paneel) {
    paneel.Orientatie = 180;
    paneel.Helling = 30;
  }
  pv.Inverter.RendementType = NieuwPVRendementType();
  pv.Inverter.Pregeling.Curve.Input[1] = 0.9;
  pv.Inverter.Pregeling.Curve.Output[1] = 1.0;
  pv.Inverter.Pregeling.Curve.Input[2] = 1.1;
  pv.Inverter.Pregeling.Curve.Output[2] = 1.0;
  InitQregeling(pv.Inverter.Qregeling);
  pv.Kabel.Doorsnede = 1.5;
  pv.Kabel.Lengte = 0;

  static constexpr double kVol[2][2] = {{0, 100}, {1, 100}};
  TAansluitingWindmolen& wind = a->Windmolen;
  wind.Patroon = DefaultPatroon();
  wind.Windsnelheid = 11;
  wind.Inverter.RendementType = NieuwRendementType("100 %", kVol);
  InitQregeling(wind.Inverter.Qregeling);
  wind.Kabel.Doorsnede = 1.5;
  wind.Kabel.Lengte = 0;

  TAansluitingAccu& accu = a->Accu;
  accu.SoC = 50;
  accu.Patroon = DefaultPatroon();
  accu.Inverter.OplaadRendementType = NieuwAccuRendementType();
  accu.Inverter.OntlaadRendementType = NieuwAccuRendementType();
  accu.Inverter.Cosref = 1.0;

  a->HEMS.Parameter[1] = 60;
  return a;
}

TOwned<TKabelAansluiting> CreateKabelAansluiting(TKabel* kabel) {
  auto groep = std::make_unique<TKabelAansluiting>();
  groep->EersteAfstand = 50;
  groep->TussenAfstand = 0;
  groep->ResterendeAfstand = 0;
  groep->Aantal = 1;

  // The dummy node takes the cable's voltage before the connection is made
  // on it, so the connection's neutral switch follows that voltage.
  groep->DummyKnooppunt = CreateKnooppunt(nullptr);
  TKnooppunt& dummy = *groep->DummyKnooppunt;
  dummy.GUID = TGUID{};
  dummy.Creatietijd = 0;
  dummy.s_N_PE = true;
  if (kabel != nullptr) {
    if (kabel->FirstKnoop != nullptr) {
      dummy.Unom = kabel->FirstKnoop->Unom;
    } else if (kabel->SecKnoop != nullptr) {
      dummy.Unom = kabel->SecKnoop->Unom;
    }
    dummy.Naam = kabel->Naam;
  }

  groep->Aansluiting = CreateAansluiting(&dummy);
  groep->Aansluiting->GUID = TGUID{};
  groep->Aansluiting->Creatietijd = 0;
  return groep;
}

void FreeAansluiting(TAansluiting* aansluiting) { delete aansluiting; }

void FreeKabelAansluiting(TKabelAansluiting* kabelAansluiting) { delete kabelAansluiting; }

void FreeKabelAansluitingen(TOwnedList<TKabelAansluiting>& lijst) { lijst.clear(); }

}  // namespace norvath::inline NORVATH_PRODUCT
