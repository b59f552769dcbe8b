// The conversions of the old-format loads and connections of the oldest Dorv
// files into the current model: the Strand-Axelsson, cooking and
// charging-point parts and the PV part of a connection become GM items and
// load or generation, the loads spread along a cable become connection groups
// along it, the simultaneity factor of a node goes into its loads, a growth
// rate becomes 31 yearly scalings, and the default profile stands for the
// afternoon or evening profile. Only the readers of those files call them.
// No conversion writes a message.
//
// Every GM item refers to the network's copy of a built-in GM type: the GM
// type of that name in the network's GMTypeLijst, else a new copy of the
// library type of that name (none in these builds) or of the built-in one,
// appended to the list; two conversions of one type share one copy.
#pragma once

#include <cstdint>
#include <string>

#include "entry/loadutils_oud.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Strand-Axelsson load ----

// P and Q of value set Component (1 or 2) of the load type for Count
// customers: P = Alfa x 0.001 x |W| x Count + Beta x sqrt(|W| x Count),
// negated for a negative yearly consumption W; Q = P x sqrt(1 - c^2) / c for
// a power factor c with -1 < c < 1 other than 0, else 0. Both 0 for a nil
// type or a Count of 0 or less.
void StrandAxelssonPQ(const TBelastingType* Belastingtype, int32_t Component, int32_t Count, double& P, double& Q);
double StrandAxelssonP(const TBelastingType* Belastingtype, int32_t Component, int32_t Count);
double StrandAxelssonQ(const TBelastingType* Belastingtype, int32_t Component, int32_t Count);

// ---- Parts of a connection ----

// The connection's old Strand-Axelsson part (OudeSA), per value set: a
// negative consumption adds generation; a positive one gives a GM item per
// customer when a built-in consumption type fits, else load (above 0.5 W) with
// the set's profile. OudeSA ends nil in every case.
void ConvertOudeSA(TAansluiting& Aansluiting, TNetwerk& Netwerk);
// The old cooking part becomes a "Koken" GM item, the old charging point a GM
// item of a charging type chosen by its power; both slots end nil.
void ConvertOudeKokenAndLaadpunt(TAansluiting& Aansluiting, TNetwerk& Netwerk);
// A present PV part becomes a "PV" GM item of the smaller of the inverter's
// and the panels' power; the PV part is then no longer present.
void ConvertAansluitingPVToGM(TAansluiting& Aansluiting, TNetwerk& Netwerk);

// The phase code of a connection read from the oldest files: 4 when its parts
// need three phases, else the first code its parts carry (GM items: the old
// code OudeFasen; PV, wind, battery: their own; lamps: theirs when 0 to 3),
// else 0. A PV or wind inverter without a code gets 4. When the result is not
// 4, the load's and generation's values of their one phase move into P1/Q1
// and every per-phase value becomes 0. AccuFasen is the battery's code as
// read.
int8_t DetermineAansluitingFasen(TAansluiting& Aansluiting, int8_t OudeFasen, int8_t AccuFasen);

// 2 gives asOV, 3 asLP, every other code asCombi.
TAansluitingSoort OldCodeToAansluitingSoort(int32_t Code);

// Makes (GUIDSum of the node's GUID + the connection's position in the node's
// ElementLijst) mod 3 + 1 equal to (node Nr + SubNr) mod 3 + 1 by moving the
// node's GUID.D3; remainders truncate toward zero. A D3 that would leave
// 0..65535 raises the range error and leaves the GUID as it was. A connection
// without a node, or not in its node's list, changes nothing.
void AdjustGUIDForAansluitingFase(TAansluiting& Aansluiting);

// ---- Loads spread along a cable ----

// New objects with their defaults: Afstand 50 and, by class, simultaneity 1,
// no growth and the default profile (load); an own load type, no growth and
// default profiles (Strand-Axelsson); an own lamp type (lighting); south at
// 30 degrees with cos phi 1 (PV); ground source, 125 m2, cos phi 0.9 and the
// default profile (heat pump); the default profile (charging point).
TOwned<TKabelBelasting> CreateKabelBelasting();
TOwned<TKabelSA> CreateKabelSA();
TOwned<TKabelOV> CreateKabelOV();
TOwned<TKabelPV> CreateKabelPV();
TOwned<TKabelWarmtepomp> CreateKabelWarmtepomp();
TOwned<TKabelLaadpunt> CreateKabelLaadpunt();
TOwned<TKabelKoken> CreateKabelKoken();

// The noun of a cable-load object in messages (translated); empty for the
// charging point, the cooking load and any other object.
std::string KabelOudeBelastingNoun(const TObject* Object);

// Turns every object of the cable's OudeVerdeeldeBelastingen, in list order,
// into a connection group appended to the cable's Aansluitingen, and empties
// the list. An object without profile gives its load, heat pump or
// Strand-Axelsson load the default profile.
void ConvertOudeVerdeeldeBelastingen(TKabel& Kabel, TNetwerk& Netwerk);
// The same for every cable of the network's TakLijst.
void ConvertAllOudeVerdeeldeBelastingen(TNetwerk& Netwerk);

// ---- Network-wide ----

// Multiplies the powers of every load and of every connection's load and
// generation by its node's simultaneity factor G, then sets every node's G to
// 1, so a second run changes nothing.
void ApplySimultaneityFactors(TNetwerk& Netwerk);

// The own resolutions of the 7.x files after the last line: a transformer's
// control node by number, then the simultaneity factors
// (ResolveWithSimultaneity, 7.14 and 7.15); 7.8 to 7.13 turn the loads their
// cable-load sections hung on the cables into connection groups in between
// (ResolveWithCableLoadSections).
void ResolveWithSimultaneity(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk);
void ResolveWithCableLoadSections(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk);

// A Patroon that is DefaultPatroon becomes MiddagPatroon (AvondPatroon); with
// the option PressimorDorv7 it becomes the network's own afternoon (evening)
// profile of its fixed GUID, made and appended to PatroonLijst the first time.
// Any other profile is left alone.
void ReplaceDefaultPatroonByMiddag(TNetwerk& Netwerk, TPatroon*& Patroon);
void ReplaceDefaultPatroonByAvond(TNetwerk& Netwerk, TPatroon*& Patroon);

}  // namespace norvath::inline NORVATH_PRODUCT
