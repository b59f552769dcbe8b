// Small computations that readers, writers, checks and the other services
// share: where a secondary object sits, snapping to the drawing grid, the
// corrected totals of cables and lines, tap position and voltage of a
// transformer type, the file codes of winding connections, node symbols and
// special-transformer kinds, the particulars of objects, standard voltages,
// the cooling presets of the thermal transformer model and the clearing of
// working flags.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Where objects sit ----

// The node at the side of a secondary object's host: the host node itself, a
// branch's FirstKnoop/SecKnoop for side 1/2, a three-winding transformer's
// node at side 1..3, an element's node at side 1 and DummyKnooppunt at side 2;
// nil otherwise. For side 2 of a transformer load the dummy's Unom is first
// set to the standard voltage of the load's side-2 rated voltage. Callers
// pass their network's own dummy node.
TKnooppunt* GetSecundairKnooppunt(const TSecundair* Secundair, TKnooppunt* DummyKnooppunt);
// The field (bay) name at the side of a secondary object's host; empty when
// the host has no field there.
std::string GetSecundairVeld(const TSecundair* Secundair);
// Zijde names a side of the host: 1..2 branch, 1..3 three-winding
// transformer, 1 element; False for every other host, a node included.
bool IsSecundairZijdeValid(const TSecundair* Secundair);
// The node at a side of a branch (1, 2), three-winding transformer (1..3) or
// element (1); nil for anything else.
TKnooppunt* GetKnooppuntAtZijde(const TKetmarObject* Obj, int32_t Zijde);
// The working switch state at a side: 1 closed, 0 open, -1 no such side.
int32_t GetWorkingSwitchStateAtZijde(const TKetmarObject* Obj, int32_t Zijde);
// For a load switch or circuit breaker the working switch state of its host at
// its side; -1 for every other secondary kind.
int32_t GetSwitchStateOfSecundair(const TSecundair* Secundair);
// The element's working _Closed (False for nil).
bool GetElementWorkingClosed(const TElement* Element);

// ---- Drawing grid ----

// The drawing grid size; nothing changes it.
inline constexpr int32_t GridSize = 20;

// The nearest multiple of GridSize, halves away from zero. A coordinate
// within GridSize div 2 of the 32-bit limits raises EIntOverflow.
int32_t SnapToGrid(int32_t Coordinate);

// ---- Temperature correction (0.004 per degC around 20 degC) ----

// ((T - 20) * 0.004 + 1) / ((Tref - 20) * 0.004 + 1); 0 when the
// denominator is 0.
double TempCorrectionFactor(double T, double Tref);
double TempCorrectedR(double T, double Tref, double R);
// R0 changes by the same amount as R.
double TempCorrectedR0(double T, double Tref, double R, double R0);

// ---- Cable and line totals ----

// The type name holds "PLK" or "PILC", ASCII case ignored.
bool IsPaperCable(const TKabeltype& Kabeltype);
// One total of the cable over its parts by key (ASCII case ignored):
// "LENGTE", "PRIJS", "R", "X", "C", "D", "R0", "X0", "C0", "D0", "INOM_",
// "IK1S"; any other key gives 0. A division by a Parallel of 0 gives 0.
double GetKabelTotaal(const TKabel* Kabel, double Frequentie, bool Correct, double PapierTemperatuur,
                      double OverigeTemperatuur, std::string_view Key);
// One total of the line over its parts by key (ASCII case ignored):
// "LENGTE", "R", "X", "C", "R0", "X0", "C0", "INOM", "INOM_"; any other key
// gives 0.
double GetVerbindingTotaal(const TVerbinding* Verbinding, bool Correct, double Temperatuur, std::string_view Key);

// ---- Tap position and voltage of a transformer type ----

// The voltage of the tapped side at a tap position; 0 when Tapzijde is
// neither 1 nor 2.
double TapPositionToSpanning(const TTrafotype& Trafotype, double Trapstand);
// The tap position that gives a voltage of the tapped side. True when it lies
// within the tap range; Trapstand is set unless Tapgrootte is 0 and the
// voltage differs from the side's rated voltage.
bool SpanningToTapPosition(const TTrafotype& Trafotype, double Spanning, double& Trapstand);

// ---- File forms ----

std::string SchakelingToText(TSchakeling Schakeling);
TSchakeling TextToSchakeling(std::string_view Text);
int32_t KnooppuntSymboolToFileCode(TKnooppuntSymbool Symbool);
TKnooppuntSymbool FileCodeToKnooppuntSymbool(int32_t Code);
int32_t SpecialTrafoSoortToFileCode(TSpecialTrafoSoort Soort);
TSpecialTrafoSoort FileCodeToSpecialTrafoSoort(int32_t Code);

// ---- Particulars ("name=value" lines) ----

// The distinct non-empty values of the lines whose name is Key (ASCII case
// ignored, one leading "//", "/", "!!" or "!" dropped), joined by ";".
std::string GetBijzonderhedenValues(const TStringList& Bijzonderheden, std::string_view Key);
// Some line has the name Key and the non-blank value Value (ASCII case ignored).
bool HasBijzonderhedenValue(const TStringList& Bijzonderheden, std::string_view Key, std::string_view Value);
// The identifier of an object: a node's ID when not blank, otherwise the
// "ID" particulars of a node, branch, three-winding transformer, element,
// secondary object or frame; empty for every other object.
std::string GetKetmarObjectID(const TObject* Obj);

// ---- Other tests ----

// Some entry is not 0 (a NaN counts as not 0).
bool AnyNonZero(std::span<const double> Values);
bool HasHarmonischenValues(const THarmonischenType& HarmonischenType);

// A load's harmonics record, created on first use: most loads have none, and
// a load without one has the blank record (the writers take a missing record
// as the blank one).
THarmonischenType& BelastingHarmonischen(TBelasting& Belasting);

// Appends a line to a CR LF separated text.
void AppendTextLine(std::string& Text, std::string_view Line);

// ---- Standard voltages ----

// The standard voltage (kV) of the band U lies in, ends included; any other
// U unchanged.
double RoundToStandardSpanning(double U);

// ---- Cooling types of the thermal transformer model (IEC 60076-7) ----

// Code 8: the constants match no preset.
inline constexpr int32_t GeenCoolingType = 8;

// Sets the preset of a cooling code 0..7; another code leaves the outputs.
void CoolingTypeToThermisch(int32_t Code, double& x, double& y, double& k11, double& k21, double& k22,
                            int32_t& tto, int32_t& ttw);
// The (highest) code whose preset equals all seven values; 8 when none does.
int32_t ThermischToCoolingType(double x, double y, double k11, double k21, double k22, int32_t tto, int32_t ttw);

// ---- Working flags ----

// Clears the LLBool entries the mask selects (1 first, 2 second, 4 third) on
// every network object of the network, the elements of every node included.
void ClearLLBoolFlags(TNetwerk* Netwerk, int32_t Mask);

}  // namespace norvath::inline NORVATH_PRODUCT
