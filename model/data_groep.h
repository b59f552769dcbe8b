// Objects that group or qualify network objects without being drawn:
// selections, variants, scenarios, dynamic cases and own current-time
// characteristics. None of them is a network object. Include "model/data.h", not this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

enum TFaultSoort : uint8_t;

// A named set of network objects; owns the list, not the objects.
struct TSelectie : TObject {
  bool Deleted = false;
  TGUID GUID;
  std::string Naam;
  TRefList<TKetmarObject> KetmarObjecten;
  std::array<int32_t, 4> DevInt{};
  std::array<double, 3> DevReal{};
};

// A dated presence change of one object.
struct TVariantItem : TObject {
  int32_t Datum = 0;  // day number from which the item applies
  TKetmarObject* KetmarObject = nullptr;
  bool Aanwezig = false;  // present from Datum on; absent when False
  std::string Opmerking;
};

struct TVariant : TObject {
  bool Deleted = false;
  std::string Naam;
  std::string Omschrijving;
  std::string Melding;
  std::string Scenarios;  // names of the related scenarios as one text
  TOwnedList<TVariantItem> Items;
  bool Actief = false;
};

// A dated change of one attribute of one object.
struct TScenarioItem : TObject {
  int32_t Datum = 0;  // day number from which the change applies
  TKetmarObject* KetmarObject = nullptr;
  int32_t Attribuut = 0;  // code of the changed attribute
  std::string Waarde;     // the new value as text
  std::string Opmerking;
};

struct TScenario : TObject {
  bool Deleted = false;
  std::string Naam;
  std::string Omschrijving;
  std::string Melding;
  std::string Varianten;  // names of the related variants as one text
  TOwnedList<TScenarioItem> Items;
  bool Actief = false;
};

// Action of a dynamic event.
enum TDynamischenActie : uint8_t {
  daGeen = 0,
  daKortsluitingMaken = 1,
  daKortsluitingOpheffen = 2,
  daSchakelaarOpenen = 3,
  daSpanningsdip = 4,
  daMotorStarten = 5,
  daReferentieAanpassen = 6,
  daSchakelaarSluiten = 7,
};

// The reference that an "Adjust reference" event changes.
enum TDynRefSoort : uint8_t {
  drGeen = 0,
  drUref = 1,
  drPref = 2,
  drPFref = 3,
  drQref = 4,
};

// One timed event of a dynamic case.
struct TDynamischenGebeurtenis : TObject {
  double StartTijd = 0;  // from the start of the simulation
  TDynamischenActie Actie = daGeen;
  TKetmarObject* KetmarObject = nullptr;
  TFaultSoort FaultSoort = static_cast<TFaultSoort>(0);
  TDynRefSoort RefSoort = drGeen;
  TOffsetArray<double, 1, 3> Parameters;
};

struct TDynamischenCasus : TObject {
  bool Deleted = false;
  std::string Naam;
  std::string Omschrijving;
  TOwnedList<TDynamischenGebeurtenis> Gebeurtenissen;
};

// A user-defined current-time characteristic: T[i] is the time at current I[i].
struct TEigenKarakteristiek : TObject {
  std::string Naam;
  double Unom = 0;
  bool VasteTijd = false;  // definite-time kind
  std::vector<double> I;
  std::vector<double> T;
  bool Plotten = false;
};

}  // namespace norvath::inline NORVATH_PRODUCT
