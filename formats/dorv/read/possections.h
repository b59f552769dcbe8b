// The section readers only the Dorv positional versions (7.8 to 8.5) read and
// the header table that names them (posheaders.h); the readers both
// products read alike are those of formats/common/possections.h. The version
// records are rows of the registry (formats/dorv/versions.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/common/posreader.h"
#include "formats/common/possections.h"
#include "formats/dorv/versions.h"

namespace norvath::inline NORVATH_PRODUCT {


namespace dpos {

// Growths of the 7.x files, one growth rate each, turned into 31 dated
// scalings as they are read (pos_read_gedrag.cpp).
void ReadLoadGrowthSection(TPosReader& R);

// GM types with their distributions and trends (pos_read_gmtype.cpp).
void ReadGMTypeSection(TPosReader& R);

// Nodes with their field names and presentations (pos_read_knoop.cpp).
void ReadNodeSection(TPosReader& R);

// Links, cables, transformers, special transformers and coils
// (pos_read_tak.cpp).
void ReadLinkSection(TPosReader& R);
void ReadCableSection(TPosReader& R);
void ReadTransformerSection(TPosReader& R);
void ReadSpecialTransformerSection(TPosReader& R);
void ReadCoilSection(TPosReader& R);

// The type parts of cables, fuses and current protections (pos_read_tak.cpp):
// the short name, then the fields in file order; a current-protection type
// reads the fields of its setting sort, none for a sort in no row (versions
// before 8.3, by V: the sorts 31 and 32 read Igroot and m only; up to
// 7.12: the formula sorts 11 to 15 and 21 without Id, nothing for the sort
// 41; up to 7.10 the sort 21's e divided by a positive m).
void ReadCableTypePart(TFieldCursor& C, TKabeltype& Type);
void ReadFuseTypePart(TFieldCursor& C, TSmeltveiligheidType& Type);
void ReadCurrentProtectionTypePart(TFieldCursor& C, TStroomType& Type, TFileVersion V = D85);

// "#1" fields 1 to 11 of every element: the node by number, found at once
// (a node later in the file is none, and the check rejects the element),
// then the sub-number clamped, the times, the name, the phase switches as
// flags and the field name (pos_read_element.cpp).
void ReadElementStart(TPosReader& R, TFieldCursor& C, TElement& E);

// The powers per phase and per phase pair of a load or a connection's load
// and generation.
inline constexpr TPosField<TFaseVermogens> kFaseVermogens[] = {
    {frFloat, &TFaseVermogens::Pa},  {frFloat, &TFaseVermogens::Qa},  {frFloat, &TFaseVermogens::Pb},
    {frFloat, &TFaseVermogens::Qb},  {frFloat, &TFaseVermogens::Pc},  {frFloat, &TFaseVermogens::Qc},
    {frFloat, &TFaseVermogens::Pab}, {frFloat, &TFaseVermogens::Qab}, {frFloat, &TFaseVermogens::Pac},
    {frFloat, &TFaseVermogens::Qac}, {frFloat, &TFaseVermogens::Pbc}, {frFloat, &TFaseVermogens::Qbc},
};

// ---- Customer connections (pos_read_aansluiting.cpp) ----

// Where a connection is read: a home (tags as numbered) or a group along a
// cable (tags 40 higher, from 8.0 on). Battery: the version carries the battery, its
// efficiency curves and the energy management there; GeoPairBeforeTest:
// the geographic record reads a first pair before it tests for a blank
// rest; ConvertAtOnce: an old charging point (8.0 to 8.3) becomes a GM item as
// soon as it is read, not at the finish; ChargingPointV: the old charging
// point ends with its connection value V (a home of 7.15 and 8.0).
struct TPosConnectionPlace {
  int32_t TagOffset;
  bool Battery;
  bool GeoPairBeforeTest;
  bool ConvertAtOnce;
  bool ChargingPointV = false;
};

// The connection's fields from its cable length to its place: the cable
// type (offered by the voltage of the connection's node), in 7.8 the second
// conductor switch flags, the earthing, the protection name (kept in
// KeptProtection for the type records, offered to the library; two names
// before 8.3), phases (from 7.9), sort (from 7.10, an old code before 8.0),
// connection value (from 7.10), earth leakage, risk (from 7.12), the point
// that never flags and the address, postal code and place ("$"-decoded from
// 8.0 on).
void ReadConnectionFields(TPosReader& R, TFieldCursor& C, TAansluiting& A, std::string& KeptProtection);

// A block of a connection, by the tag's number less the place's offset:
// cable type, fuse and current-protection types (named KeptProtection, a
// slot of the other class released), geographic points, load, GM item,
// public lighting and its type, generation, PV, wind turbine and battery
// with their efficiency curves, energy management, the old charging point
// (7.10 to 8.3) and the 7.x old records (Strand-Axelsson load and its load
// type, heat pump, cooking from 7.12). False for a tag that is no block at
// this place.
bool ReadConnectionBlock(TPosReader& R, std::string_view Tag, TFieldCursor& C, TAansluiting& A,
                         const std::string& KeptProtection, const TPosConnectionPlace& Place);

// The two protection names of the versions before 8.3 (a cable side, a
// cable connection, a home) into Slot: a fuse-type name, only with a node,
// gives a new fuse type of that name (a library type that fits the node's
// voltage copied in); a current-protection-type name then gives a new
// current-protection type of that name in its place (a library type copied
// in). A name that stands for no type changes nothing.
void ReadProtectionNames(TFieldCursor& C, const TKnooppunt* Knoop, TOwned<TObject>& Slot);

// [HOME]: connections as elements of their nodes.
void ReadHomeSection(TPosReader& R);

// Sources, synchronous and asynchronous generators, asynchronous motors,
// loads, shunt capacitors, zigzag coils, special generators (7.8 to 7.13),
// batteries and PV (pos_read_element.cpp).
void ReadSourceSection(TPosReader& R);
void ReadSynchronousGeneratorSection(TPosReader& R);
void ReadAsynchronousGeneratorSection(TPosReader& R);
void ReadAsynchronousMotorSection(TPosReader& R);
void ReadLoadSection(TPosReader& R);
void ReadShuntCapacitorSection(TPosReader& R);
void ReadZigzagCoilSection(TPosReader& R);
void ReadSpecialGeneratorSection(TPosReader& R);
void ReadAccuSection(TPosReader& R);
void ReadPVSection(TPosReader& R);

// ---- Loads spread along a cable (pos_read_kabelbelasting.cpp) ----

// The sections of 7.8 to 7.13 (the heat pumps 7.13 only) whose records name
// their cable by number: an accepted load joins its cable's
// OudeVerdeeldeBelastingen; a bad value or a number that names no cable read
// so far rejects it with the kind's noun and fails the read.
void ReadCableLoadSection(TPosReader& R);
void ReadCableSASection(TPosReader& R);
void ReadCablePLSection(TPosReader& R);
void ReadCablePVSection(TPosReader& R);
void ReadCableHeatpumpSection(TPosReader& R);

// The groups the records "#23" and "#25" of a cable fill: the
// Strand-Axelsson group of the cable's last "#22" and the lighting group of
// its last "#24". The cable reader clears them with each cable.
struct TCableLoadGroups {
  TKabelSA* SA = nullptr;
  TKabelOV* OV = nullptr;
};

// The loads as records of the cable in 7.14 and 7.15, "#21" to "#29", with
// the layouts of the sections: each new load is appended to the cable's
// OudeVerdeeldeBelastingen at once; a bad value flags the cable. False for
// another tag and in other versions.
bool ReadCableLoadRecord(TPosReader& R, std::string_view Tag, TFieldCursor& C, TKabel& K, TCableLoadGroups& Groups);

// Measure fields, fuses, circuit breakers and load switches
// (pos_read_secundair.cpp).
void ReadMeasureFieldSection(TPosReader& R);
void ReadFuseSection(TPosReader& R);
void ReadCircuitBreakerSection(TPosReader& R);
void ReadLoadSwitchSection(TPosReader& R);

}  // namespace dpos

}  // namespace norvath::inline NORVATH_PRODUCT
