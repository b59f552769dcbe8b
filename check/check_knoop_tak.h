// Checks of nodes, rail systems and mutual couplings, and of the branches
// that join two nodes of one voltage: lines, cables, reactance coils and
// links. Those four share one opening: both nodes set and different, and the
// two node voltages equal. In repair mode the opening first aligns the voltage
// of a group of nodes joined by links, and when the voltages still differ it
// opens the branch at both ends instead of rejecting it.
#pragma once

#include <string>

#include "check/checkutils.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A node: its texts, own limits, nominal voltage against the objects
// connected to it, simultaneity, electrode configuration and differential
// protection. The nominal voltage is never repaired.
bool CheckKnooppunt(TKnooppunt* Knooppunt, std::string& Msg, bool Repair, bool NoPrefix);

// A rail system: its name, and all its nodes at exactly one nominal voltage.
bool CheckRailSysteem(TRailSysteem* RailSysteem, std::string& Msg, bool Repair, bool NoPrefix);

// A mutual coupling: both lines assigned. Nothing to repair.
bool CheckMutueel(TMutueel* Mutueel, std::string& Msg, bool NoPrefix);

// ---- Voltage alignment of nodes joined by links ----
// Only branches already in the nodes' FirstTakken and SecTakken lists count.

// Adds the link group of Knooppunt (the node and every node reachable over
// links, in either direction) to List; a node already in List is not
// collected again, so rings of links end.
void CollectLinkedKnooppunten(TRefList<TKnooppunt>& List, TKnooppunt* Knooppunt);

// True when no node of List has a line, cable or reactance coil among its
// branches.
bool HasNoVerbindingKabelOrSmoorSpoel(const TRefList<TKnooppunt>& List);

// Gives every node of List the voltage Unom, logging in each node's note.
void SetKnooppuntenUnom(const TRefList<TKnooppunt>& List, double Unom);

// Makes the nominal voltages of A and B equal when they differ by at most 5%:
// B's link group takes A's voltage when it has no line, cable or reactance
// coil, else A's group takes B's voltage when A's has none, else nothing
// changes. Both nodes must be assigned.
void EqualizeLinkedKnooppuntUnom(TKnooppunt* A, TKnooppunt* B);

// ---- Branches between two nodes of one voltage ----
bool CheckVerbinding(TVerbinding* Verbinding, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckKabel(TKabel* Kabel, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckLink(TLink* Link, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckSmoorSpoel(TSmoorSpoel* SmoorSpoel, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
