/*
 * Validates a two-node transformer or special transformer together with its type record, and in
 * repair mode adjusts many out-of-range values instead of rejecting them. Both public checks
 * refuse a null object and then run their tests inside a shared frame that puts a description of
 * the branch in front of a failure. The tests sit in blocks joined by short-circuit logic, so a
 * failing block normally stops the blocks after it. Their order matters, because limits are
 * computed from fields that earlier tests have checked or repaired: rated power before losses,
 * losses before short-circuit voltages, tap limits before tap positions. Repairs write through the
 * type pointer as well, so other holders of that type record see them.
 */
#include "check/check_trafo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "check/check.h"
#include "check/product_checks.h"
#include "platform/Utils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Noun, name, ID, GUID and both ends of the branch.
constexpr int32_t TrafoFlags = 31;

// A rated voltage of a winding may lie this far from its node's voltage.
constexpr double TrafoUnomLow = 0.8;
// The node window in check_tak.h uses the reciprocals of these two limits: 1 / 1.2 = 0.8333 and 1
// / 0.8 = 1.25. Change them together, or a node voltage admitted there can be refused here.
constexpr double TrafoUnomHigh = 1.2;
// Special transformers get a wider window: at a node voltage of 10 a rated voltage of 5 to 15
// passes, against 8 to 12 for an ordinary transformer.
constexpr double SpecialTrafoUnomLow = 0.5;
constexpr double SpecialTrafoUnomHigh = 1.5;

// Window of a voltage set-point around the voltage it regulates.
constexpr double UsetLow = 0.7;
// The window is not symmetric: for a regulated voltage of 10 the set-point may run from 7 to 15.
constexpr double UsetHigh = 1.5;

// Window of the load-dependent set-points around the set-point.
constexpr double UminFactor = 0.8;
// With a set-point of 10 the lower voltages stay within 8 to 10 and the upper ones within 10 to
// 12.
constexpr double UmaxFactor = 1.2;

// The tap step may be at most this fraction of the tap side's rated voltage.
constexpr double TapgrootteFactor = 0.1;

// The option line that skips the rated voltages against the node voltages.
constexpr std::string_view OptionCheckNominalVoltage = "CheckNominalVoltage";

// Runs the checks of a transformer, prefixed on failure. Its name shows in the
// prefix and is the one text a repair there can change.
template <class FChecks>
bool CheckTrafoWithPrefix(const TTak& Tak, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  // The description is asked for beforehand only when a repair could remove quotes from the name,
  // so that the prefix still shows the name as it was.
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(Tak.Naam),
      [&Tak] { return DescribeKetmarObjectByFlags(&Tak, TrafoFlags, true); }, Checks);
}

// Ends in a blank, like the texts from Fail, so more message text can follow directly.
std::string NietToegekend(TTakSoort Soort) {
  return CapitalizeFirst(TakSoortNoun(Soort)) + " " + Vertaal("niet toegekend;") + " ";
}

// Appends a text that ends in its own ";", then a blank; returns False.
bool Fail(std::string& Msg, std::string_view Text) {
  // The text is translated as a whole, so the literal passed in, including its semicolon, is the
  // key given to Vertaal.
  Msg += Vertaal(Text);
  Msg += " ";
  return false;
}

// The start both checks share: both ends assigned and different, a type record.
bool CheckEinden(const TTak& Tak, bool TypeAssigned, std::string& Msg) {
  // The null tests come before the comparison; otherwise two unassigned ends would be reported as
  // equal nodes. The blocks that follow dereference both nodes and the type without testing them
  // again, so this has to succeed first.
  if (Tak.FirstKnoop == nullptr) return Fail(Msg, "eerste knooppunt niet toegekend;");
  if (Tak.SecKnoop == nullptr) return Fail(Msg, "tweede knooppunt niet toegekend;");
  if (Tak.FirstKnoop == Tak.SecKnoop) return Fail(Msg, "van- en naar-knooppunt gelijk;");
  if (!TypeAssigned) return Fail(Msg, "type niet toegekend;");
  return true;
}

// One option line on the branch switches off the test for both windings. The node window described
// in check_tak.h honours the same option, so the two have to keep agreeing on its name and value.
bool SkipNominalVoltage(const TTak& Tak) {
  return HasBijzonderhedenValue(Tak.Bijzonderheden, OptionCheckNominalVoltage, "no");
}

// A rated winding voltage against its node's voltage, reset to the node's.
bool CheckWindingUnom(const TTak& Tak, double& Unom, double UKnoop, double Low, double High, std::string_view Label,
                      std::string& Msg, bool Repair, std::string& Note) {
  // Returning here also keeps repair mode from overwriting a rated voltage that deliberately
  // differs from the node. Without the option, a node at 10 with factors 0.8 and 1.2 admits 8 to
  // 12, and a repair turns 7 into 10, not into the nearest limit 8.
  if (SkipNominalVoltage(Tak)) return true;
  return CheckFloatRangeOrReset(Unom, UKnoop * Low, UKnoop * High, UKnoop, Vertaal(Label), Msg, Repair, Note);
}

// The short-circuit voltage (%) that the load losses Pk (kW) alone give at
// the rated power Snom (MVA), rounded up to 0.001. A rated power of 0 gives
// no such bound: 0.
double UkVanPk(double Pk, double Snom) {
  // Snom in MVA is Snom * 1000 kW, and the factor 100 for percent leaves Pk / (Snom * 10). For
  // Snom = 0.4 and Pk = 4.605 this is 4.605 / 4 = 1.15125, rounded up to 1.152.
  const double noemer = Snom * 10;
  if (noemer == 0) return 0;
  return CeilToMultiple(Pk / noemer, 0.001);
}

// The lower bound of Ukmin: Pkmin / (Snom * 10); 0 when Snom is 0.
double UkminVanPkmin(double Pkmin, double Snom) {
  // The same ratio as in UkVanPk but without rounding up: Pkmin = 4.605 at Snom = 0.4 gives
  // 1.15125 here, not 1.152.
  const double noemer = Snom * 10;
  if (noemer == 0) return 0;
  return Pkmin / noemer;
}

// The tap range: taps exist only on a tap side 1 or 2.
int16_t TapGrens(int8_t Tapzijde) { return (Tapzijde == 1 || Tapzijde == 2) ? 99 : 0; }

// Checks the tap fields from the outside in: the side sets the limits for Tapmin and Tapmax, and
// those two set the limits for Tapnom. Without a tap side all three have to be 0.
bool CheckTaps(int8_t& Tapzijde, int16_t& Tapmin, int16_t& Tapmax, int16_t& Tapnom, std::string& Msg, bool Repair,
               std::string& Note) {
  // Has to come first, because a repair may change the side and TapGrens must see the repaired
  // value. A side of 3 is clamped to 2, which still allows taps from -99 to 99.
  if (!CheckShortIntRangeOrClamp(Tapzijde, 0, 2, Vertaal("Trapzijde"), Msg, Repair, Note)) return false;
  const int16_t grens = TapGrens(Tapzijde);
  const auto laag = static_cast<int16_t>(-grens);
  if (!CheckSmallIntRangeOrClamp(Tapmin, laag, grens, Vertaal("Trapmin"), Msg, Repair, Note)) return false;
  if (!CheckSmallIntRangeOrClamp(Tapmax, laag, grens, Vertaal("Trapmax"), Msg, Repair, Note)) return false;
  // Tapmin may be larger than Tapmax, so the bounds are sorted first: Tapmin = 3 and Tapmax = -1
  // admit a nominal tap from -1 to 3.
  return CheckSmallIntRangeOrClamp(Tapnom, std::min(Tapmin, Tapmax), std::max(Tapmin, Tapmax), Vertaal("Trapnom"),
                                   Msg, Repair, Note);
}

// Expects tap limits that CheckTaps has already passed. An invalid position goes back to the
// nominal tap rather than to the nearest limit, and that tap lies inside the sorted range, so the
// repaired value is itself valid.
bool CheckTrapstand(double& Trapstand, int16_t Tapmin, int16_t Tapmax, int16_t Tapnom, std::string_view Label,
                    std::string& Msg, bool Repair, std::string& Note) {
  return CheckFloatRangeIntBoundsOrReset(Trapstand, std::min(Tapmin, Tapmax), std::max(Tapmin, Tapmax), Tapnom,
                                         Vertaal(Label), Msg, Repair, Note);
}

bool CheckTapgrootte(double& Tapgrootte, int8_t Tapzijde, double Unom1, double Unom2, std::string& Msg, bool Repair,
                     std::string& Note) {
  // The limit follows the rated voltage of the winding that carries the taps, so the rated
  // voltages must be repaired before this runs. A tap side rated at 10 admits a step of 0 to 1.
  return CheckFloatRangeOrClamp(Tapgrootte, 0, TapgrootteFactor * PickOfTwo(Tapzijde, Unom1, Unom2, 0),
                                Vertaal("Trapgrootte"), Msg, Repair, Note);
}

// The set-point against the voltage it regulates, reset to that voltage.
bool CheckUset(double& Uset, double U, std::string& Msg, bool Repair, std::string& Note) {
  // For a regulated voltage of 10.5 the set-point may lie between 7.35 and 15.75; anything outside
  // is reset to 10.5 in repair mode.
  return CheckFloatRangeOrReset(Uset, U * UsetLow, U * UsetHigh, U, Vertaal("Uset"), Msg, Repair, Note);
}

// The load-dependent set-points: P< and P> in %, U< and U> around Uset; the
// second pair only when given.
bool CheckBelastingafhankelijk(TOffsetArray<int32_t, 1, 2>& Pmin, TOffsetArray<double, 1, 2>& Umin,
                               TOffsetArray<int32_t, 1, 2>& Pmax, TOffsetArray<double, 1, 2>& Umax, double Uset,
                               std::string& Msg, bool Repair, std::string& Note) {
  // The first pair is checked before the second because its values, possibly just clamped, become
  // limits for the second. Uset must already be final, since the voltage windows are derived from
  // it.
  if (!CheckIntRangeOrClamp(Pmin[1], -100, 0, Vertaal("P<"), Msg, Repair, Note)) return false;
  if (!CheckIntRangeOrClamp(Pmax[1], 0, 100, Vertaal("P>"), Msg, Repair, Note)) return false;
  if (!CheckFloatRangeOrClamp(Umin[1], Uset * UminFactor, Uset, Vertaal("U<"), Msg, Repair, Note)) return false;
  if (!CheckFloatRangeOrClamp(Umax[1], Uset, Uset * UmaxFactor, Vertaal("U>"), Msg, Repair, Note)) return false;
  // A power of 0 means that the second lower step is not given, and its voltage is then left
  // untested. Otherwise the step must lie beyond the first: with P< = -50, U< = 9.5 and Uset = 10,
  // P<< may be -100 to -50 and U<< 8 to 9.5.
  if (Pmin[2] != 0) {
    if (!CheckIntRangeOrClamp(Pmin[2], -100, Pmin[1], Vertaal("P<<"), Msg, Repair, Note)) return false;
    if (!CheckFloatRangeOrClamp(Umin[2], Uset * UminFactor, Umin[1], Vertaal("U<<"), Msg, Repair, Note))
      return false;
  }
  // The mirror image on the high side: with P> = 50, U> = 10.5 and Uset = 10, P>> may be 50 to 100
  // and U>> 10.5 to 12.
  if (Pmax[2] != 0) {
    if (!CheckIntRangeOrClamp(Pmax[2], Pmax[1], 100, Vertaal("P>>"), Msg, Repair, Note)) return false;
    if (!CheckFloatRangeOrClamp(Umax[2], Umax[1], Uset * UmaxFactor, Vertaal("U>>"), Msg, Repair, Note))
      return false;
  }
  return true;
}

// ---- CheckTrafo ----

bool Geaard(TSchakeling Schakeling) { return Schakeling == sYN || Schakeling == sZN; }

// Checks the names, the rated values and the losses. Snom is tested ahead of everything derived
// from it, and its minimum of 0.001 keeps the divisor in UkVanPk away from 0.
bool TrafoBlokA(TTrafo& t, TTrafotype& T, std::string& Msg, bool Repair) {
  std::string& Note = t.Notitie;
  const double U1 = t.FirstKnoop->Unom;
  const double U2 = t.SecKnoop->Unom;
  // The loss limit Snom * 100, in kW, is 10 % of the rated power: 0.4 MVA admits 40 kW. Pk is
  // settled before Uk because the lower bound of Uk is computed from it, with 1 % as the floor.
  return CheckNoQuotes(t.Naam, Vertaal("Naam"), Msg, Repair) &&
         CheckNoQuotes(t.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
         CheckNoQuotes(t.SecVeld, Vertaal("Veld2"), Msg, Repair) &&
         CheckNoQuotes(T.Naam, Vertaal("Transformatortype"), Msg, Repair) &&
         CheckNoQuotes(T.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
         CheckFloatRangeOrClamp(T.Snom, 0.001, CheckUnbounded, Vertaal("Snom"), Msg, Repair, Note) &&
         CheckWindingUnom(t, T.Unom1, U1, TrafoUnomLow, TrafoUnomHigh, "Unom1", Msg, Repair, Note) &&
         CheckWindingUnom(t, T.Unom2, U2, TrafoUnomLow, TrafoUnomHigh, "Unom2", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pnul, 0, T.Snom * 100, Vertaal("Pnul"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pk, 0, T.Snom * 100, Vertaal("Pk"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Uk, std::max(1.0, UkVanPk(T.Pk, T.Snom)), 100, Vertaal("uk"), Msg, Repair, Note);
}

// Checks the values at the extreme taps against the nominal ones, which therefore have to be
// settled by TrafoBlokA first.
bool TrafoBlokB(TTrafo& t, TTrafotype& T, std::string& Msg, bool Repair) {
  std::string& Note = t.Notitie;
  // The bounds put Pkmin at or below Pk and Pkmax at or above it, and likewise for the
  // short-circuit voltages. R0 precedes Z0 because an impedance cannot be smaller than its own
  // resistance.
  return CheckNonZeroFloatRangeOrClamp(T.Pkmin, 0, T.Pk, Vertaal("Pkmin"), Msg, Repair, Note) &&
         CheckNonZeroFloatRangeOrClamp(T.Ukmin, UkminVanPkmin(T.Pkmin, T.Snom), T.Uk, Vertaal("ukmin"), Msg, Repair,
                                       Note) &&
         CheckNonZeroFloatRangeOrClamp(T.Pkmax, T.Pk, T.Snom * 100, Vertaal("Pkmax"), Msg, Repair, Note) &&
         CheckNonZeroFloatRangeOrClamp(T.Ukmax, T.Uk, 100, Vertaal("ukmax"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.R0, 0, CheckUnbounded, Vertaal("R0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Z0, T.R0, CheckUnbounded, Vertaal("Z0"), Msg, Repair, Note) &&
         CheckShortIntRangeOrClamp(T.Zijde_Z0, 0, 2, Vertaal("Zijde Z0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Inul, 0, CheckUnbounded, Vertaal("Inul"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Ik2s, 0, CheckUnbounded, Vertaal("Ik(2s)"), Msg, Repair, Note) &&
         CheckTaps(T.Tapzijde, T.Tapmin, T.Tapmax, T.Tapnom, Msg, Repair, Note);
}

// Only the absolute limits of the control settings are tested here; TrafoBlokI later compares Uset
// with the voltage it regulates. InstellingSoort values 1 to 4 select an entry in TrafoBlokJ, and
// 0 selects none.
bool TrafoBlokE(TTrafo& t, std::string& Msg, bool Repair) {
  std::string& Note = t.Notitie;
  TTrafoSpanningsRegeling& r = t.SpanningsRegeling;
  return CheckFloatRangeOrClamp(r.Uset, 0, 999, Vertaal("Uset"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(r.Uband, 0, 10, Vertaal("Uband"), Msg, Repair, Note) &&
         CheckShortIntRangeOrClamp(r.InstellingSoort, 0, 4, Vertaal("Spanningsregelingsoort"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(t.FaseDraaiing, -15, 15, Vertaal("Fasedraaiing"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(t.EigenBmaxmax, 0, 200, Vertaal("Bmax"), Msg, Repair, Note);
}

// The repairs of the windings and star points that run in repair mode
// whatever the range tests gave.
void TrafoSchakelingHerstel(TTrafo& t, TTrafotype& T) {
  std::string& Note = t.Notitie;
  // The missing connections are filled in before the star points are looked at, since a winding
  // that becomes sD here can no longer keep an earthing. With Schak1 = sGeen and N1 = 1, the
  // winding becomes sD and N1 then goes to 0.
  if (T.Schak1 == sGeen) {
    T.Schak1 = sD;
    LogAdjustment(SchakelingToText(sGeen), "D", Vertaal("Schakeling1"), Note);
  }
  if (T.Schak2 == sGeen) {
    T.Schak2 = sD;
    LogAdjustment(SchakelingToText(sGeen), "d", Vertaal("Schakeling2"), Note);
  }
  if (t.N1 > 0 && !Geaard(T.Schak1)) AdjustShortInt(t.N1, 0, Vertaal("Sterpuntaarding1"), Note);
  if (t.N2 > 0 && !Geaard(T.Schak2)) AdjustShortInt(t.N2, 0, Vertaal("Sterpuntaarding2"), Note);
  // A delta winding offers no star point from which Z0 can be measured, so the measuring side is
  // cleared. TrafoBlokH reports the same combination when no repair is made.
  if (T.Zijde_Z0 == 1 && T.Schak1 == sD) AdjustShortInt(T.Zijde_Z0, 0, Vertaal("Zijde Z0"), Note);
  if (T.Zijde_Z0 == 2 && T.Schak2 == sD) AdjustShortInt(T.Zijde_Z0, 0, Vertaal("Zijde Z0"), Note);
}

// Geen means that the pair of windings has no parity rule, and its clock numbers are then left
// untested.
enum class TKlokPariteit { Geen, Even, Oneven };

// The parity the clock number of a vector group must have.
TKlokPariteit KlokPariteit(TSchakeling Schak1, TSchakeling Schak2) {
  // Only the first letter of each connection counts, so a star or zigzag winding is treated alike
  // with or without its neutral brought out.
  std::string groep;
  groep += SchakelingToText(Schak1).substr(0, 1);
  groep += SchakelingToText(Schak2).substr(0, 1);
  // Pairs of the same kind, and delta with zigzag, shift the phase by an even number of clock
  // hours; the pairs in the next test, star with delta or zigzag, shift it by an odd number.
  if (groep == "DD" || groep == "DZ" || groep == "ZD" || groep == "YY" || groep == "ZZ") return TKlokPariteit::Even;
  if (groep == "DY" || groep == "YD" || groep == "YZ" || groep == "ZY") return TKlokPariteit::Oneven;
  return TKlokPariteit::Geen;
}

// Compares with 0 and not with 1 because the remainder of a negative odd number is negative in
// C++: -5 % 2 is -1.
bool IsOneven(int8_t Klok) { return Klok % 2 != 0; }

// One clock number against the parity of its vector group: in repair mode a
// wrong number is raised by 1 (never wrapped; the largest ShortInt cannot be
// raised and stays wrong), then tested.
void TestKlok(int8_t& Klok, TKlokPariteit Pariteit, std::string_view Label, std::string_view OnevenText,
              std::string_view EvenText, std::string& Msg, bool Repair, std::string& Note, bool& Ok) {
  // Callers must leave out Geen, which would be handled as Even here.
  const bool moetOneven = Pariteit == TKlokPariteit::Oneven;
  if (Repair && IsOneven(Klok) != moetOneven && Klok < std::numeric_limits<int8_t>::max())
    AdjustShortInt(Klok, static_cast<int8_t>(Klok + 1), Vertaal(Label), Note);
  // The message names the parity that was found, not the one required, so a group that needs an
  // odd number gets the even text. In a star-star group 5 is reported as odd, while a repair would
  // have raised it to 6 and passed.
  if (IsOneven(Klok) != moetOneven)
    AppendCheckFailure(Msg, Vertaal(moetOneven ? EvenText : OnevenText) + " " + std::to_string(Klok), Ok);
}

bool TrafoBlokH(TTrafo& t, TTrafotype& T, std::string& Msg, bool Repair) {
  // Unlike the chained blocks, this one goes on after a failure, so a single run can report both
  // clock numbers and the Z0 side.
  bool ok = true;
  const TKlokPariteit pariteit = KlokPariteit(T.Schak1, T.Schak2);
  if (pariteit != TKlokPariteit::Geen) {
    // The clock number of the type is tested even when it is 0, so a star-delta type with 0 is
    // raised to 1 in repair mode. The transformer's own Klok_ is skipped at 0.
    TestKlok(T.Klok, pariteit, "Klokgetal", "oneven klokgetal:", "even klokgetal:", Msg, Repair, t.Notitie, ok);
    if (t.Klok_ != 0)
      TestKlok(t.Klok_, pariteit, "Aansluitklokgetal", "oneven aansluitklokgetal:", "even aansluitklokgetal:", Msg,
               Repair, t.Notitie, ok);
  }
  // In repair mode TrafoSchakelingHerstel has already cleared this combination, so these two
  // messages arise only in a plain check.
  if (T.Zijde_Z0 == 1 && T.Schak1 == sD) AppendCheckFailure(Msg, Vertaal("Z0 kan niet aan w1 gemeten zijn"), ok);
  if (T.Zijde_Z0 == 2 && T.Schak2 == sD) AppendCheckFailure(Msg, Vertaal("Z0 kan niet aan w2 gemeten zijn"), ok);
  return ok;
}

bool TrafoBlokI(TTrafo& t, TTrafotype& T, std::string& Msg, bool Repair) {
  TTrafoSpanningsRegeling& r = t.SpanningsRegeling;
  // Settings of an absent control are neither tested nor repaired.
  if (!r.EigenAanwezig) return true;
  // Meetzijde picks the reference for Uset: -1 the voltage of the regulated node, 1 or 2 the rated
  // voltage of that winding. A value of 0 fails in repair mode too, because no side can be derived
  // for it.
  switch (r.Meetzijde) {
    case -1:
      if (r.RegelKnooppunt == nullptr) return true;
      return CheckUset(r.Uset, r.RegelKnooppunt->Unom, Msg, Repair, t.Notitie);
    case 0: return CheckRange(r.Meetzijde, 1, 2, Vertaal("Meetzijde"), Msg);
    case 1: return CheckUset(r.Uset, T.Unom1, Msg, Repair, t.Notitie);
    case 2: return CheckUset(r.Uset, T.Unom2, Msg, Repair, t.Notitie);
    default: return true;
  }
}

bool TrafoBlokJ(TTrafo& t, std::string& Msg, bool Repair) {
  TTrafoSpanningsRegeling& r = t.SpanningsRegeling;
  // InstellingSoort 0 passes the earlier range test but has no entry in the 1-based array, so the
  // bounds test has to precede the indexing.
  if (!r.EigenAanwezig || !TOffsetArray<TTrafoBelastingafhankelijk, 1, 4>::InBounds(r.InstellingSoort)) return true;
  TTrafoBelastingafhankelijk& e = r.Belastingafhankelijk[r.InstellingSoort];
  // Uses Uset as TrafoBlokI left it; run the other way round, the load-dependent voltages would be
  // fitted to a set-point that may still change.
  return CheckBelastingafhankelijk(e.Pmin, e.Umin, e.Pmax, e.Umax, r.Uset, Msg, Repair, t.Notitie);
}

// The star point of a winding earthed through an external node: that node
// must have the winding's voltage.
bool TrafoAardingsKnooppunt(int8_t& N, const TKnooppunt* AardingsKnooppunt, double U, std::string_view Label,
                            std::string& Msg, bool Repair, std::string& Note) {
  // Only N = 2 with an assigned node is compared; other earthing values do not involve the
  // external node.
  if (N != 2 || AardingsKnooppunt == nullptr) return true;
  // A repair disconnects the star point instead of changing the voltage of a node that other
  // objects may use, so this branch cannot fail.
  if (Repair) {
    if (AardingsKnooppunt->Unom != U) AdjustShortInt(N, 0, Vertaal(Label), Note);
    return true;
  }
  // Equal lower and upper bounds turn the range test into a test for equality.
  return CheckFloatRange(AardingsKnooppunt->Unom, U, U, Vertaal("Unom van het externe aardingsknooppunt"), Msg);
}

// ---- CheckSpecialTrafo ----

bool SpecialTrafoBlokA(TSpecialTrafo& t, TSpecialTrafotype& T, std::string& Msg, bool Repair) {
  std::string& Note = t.Notitie;
  const double U1 = t.FirstKnoop->Unom;
  const double U2 = t.SecKnoop->Unom;
  // Each short-circuit voltage is bounded by its own loss, so every loss is settled just before
  // it. Unlike TrafoBlokA there is no floor of 1 %, and here the minimum and maximum values are
  // not tied to the nominal ones; SpecialTrafoChecks does that for taps at the end of the range.
  return CheckNoQuotes(t.Naam, Vertaal("Naam"), Msg, Repair) &&
         CheckNoQuotes(t.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
         CheckNoQuotes(t.SecVeld, Vertaal("Veld2"), Msg, Repair) &&
         CheckNoQuotes(T.Naam, Vertaal("Transformatortype"), Msg, Repair) &&
         CheckNoQuotes(T.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
         CheckFloatRangeOrClamp(T.Snom, 0.001, CheckUnbounded, Vertaal("Snom"), Msg, Repair, Note) &&
         CheckWindingUnom(t, T.Unom1, U1, SpecialTrafoUnomLow, SpecialTrafoUnomHigh, "Unom1", Msg, Repair, Note) &&
         CheckWindingUnom(t, T.Unom2, U2, SpecialTrafoUnomLow, SpecialTrafoUnomHigh, "Unom2", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pknom, 0, T.Snom * 100, Vertaal("Pknom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Uknom, UkVanPk(T.Pknom, T.Snom), 100, Vertaal("uknom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pkmin, 0, T.Snom * 100, Vertaal("Pkmin"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Ukmin, UkVanPk(T.Pkmin, T.Snom), 100, Vertaal("ukmin"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pkmax, 0, T.Snom * 100, Vertaal("Pkmax"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Ukmax, UkVanPk(T.Pkmax, T.Snom), 100, Vertaal("ukmax"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pnul, 0, T.Snom * 100, Vertaal("Pnul"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Inul, 0, CheckUnbounded, Vertaal("Inul"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.R0, 0, CheckUnbounded, Vertaal("R0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Z0, T.R0, CheckUnbounded, Vertaal("Z0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Ik2s, 0, CheckUnbounded, Vertaal("Ik(2s)"), Msg, Repair, Note) &&
         CheckTaps(T.Tapzijde, T.Tapmin, T.Tapmax, T.Tapnom, Msg, Repair, Note);
}

bool SpecialTrafoBlokB(TSpecialTrafo& t, TSpecialTrafotype& T, std::string& Msg, bool Repair) {
  std::string& Note = t.Notitie;
  // Relies on the tap limits that CheckTaps settled at the end of SpecialTrafoBlokA.
  if (!CheckTrapstand(t.Trapstand, T.Tapmin, T.Tapmax, T.Tapnom, "Trapstand", Msg, Repair, Note)) return false;
  // Only this asymmetric kind has its b and c positions tested; for other kinds they stay as they
  // are.
  if (T.Soort == stSpaarYNa0asym) {
    if (!CheckTrapstand(t.Trapstand_b, T.Tapmin, T.Tapmax, T.Tapnom, "Trapstand b", Msg, Repair, Note)) return false;
    if (!CheckTrapstand(t.Trapstand_c, T.Tapmin, T.Tapmax, T.Tapnom, "Trapstand c", Msg, Repair, Note)) return false;
  }
  return CheckTapgrootte(T.Tapgrootte, T.Tapzijde, T.Unom1, T.Unom2, Msg, Repair, Note);
}

bool SpecialTrafoBlokF(TSpecialTrafo& t, std::string& Msg, bool Repair) {
  std::string& Note = t.Notitie;
  TSpecialTrafoSpanningsRegeling& r = t.SpanningsRegeling;
  // Pmin is taken as given and Pmax has to reach it: with Pmin = 5 and Pmax = 3, a repair changes
  // Pmax and leaves Pmin alone.
  return CheckFloatRangeOrClamp(r.Uset, 0, 999, Vertaal("Uset"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(r.Uband, 0, 10, Vertaal("Uband"), Msg, Repair, Note) &&
         CheckShortIntRangeOrClamp(r.InstellingSoort, 0, 1, Vertaal("Spanningsregelingsoort"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(t.FaseDraaiing, -15, 15, Vertaal("Fasedraaiing"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(t.EigenBmax, 0, 150, Vertaal("Bmax"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(t.EigenBmaxmax, 0, 200, Vertaal("Bmax"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(t.VermogensRegeling.Pmax, t.VermogensRegeling.Pmin, CheckUnbounded, Vertaal("Pmax"),
                                Msg, Repair, Note);
}

bool SpecialTrafoBlokG(TSpecialTrafo& t, TSpecialTrafotype& T, std::string& Msg, bool Repair) {
  TSpecialTrafoSpanningsRegeling& r = t.SpanningsRegeling;
  if (!r.EigenAanwezig) return true;
  // Works as TrafoBlokI does, but without a case that regulates a separate node.
  switch (r.Meetzijde) {
    case 0: return CheckRange(r.Meetzijde, 1, 2, Vertaal("Meetzijde"), Msg);
    case 1: return CheckUset(r.Uset, T.Unom1, Msg, Repair, t.Notitie);
    case 2: return CheckUset(r.Uset, T.Unom2, Msg, Repair, t.Notitie);
    default: return true;
  }
}

// ---- The checks themselves, appending to an emptied message ----

bool TrafoChecks(TTrafo& t, std::string& Msg, bool Repair) {
  // Must succeed before the next statement dereferences the type and before TrafoBlokA reads the
  // node voltages.
  if (!CheckEinden(t, t.TrafoType != nullptr, Msg)) return false;
  TTrafotype& T = *t.TrafoType;
  std::string& Note = t.Notitie;

  // The windings, star points, clock numbers and earthing nodes, and the
  // control settings outside the voltage control, are tested where the
  // product has them (productcheck::kTrafoWikkelingen).
  constexpr bool wikkelingen = productcheck::kTrafoWikkelingen;
  // The chain stops at the first failure and leaves later fields unrepaired, even in repair mode.
  // The tap position and step follow the two blocks that settle the tap limits and the rated
  // voltages.
  bool ok = TrafoBlokA(t, T, Msg, Repair) && TrafoBlokB(t, T, Msg, Repair) &&
            CheckTrapstand(t.Trapstand, T.Tapmin, T.Tapmax, T.Tapnom, "Trapstand", Msg, Repair, Note) &&
            CheckTapgrootte(T.Tapgrootte, T.Tapzijde, T.Unom1, T.Unom2, Msg, Repair, Note) &&
            CheckFloatRangeOrClamp(t.EigenBmax, 0, 150, Vertaal("Bmax"), Msg, Repair, Note) &&
            (!wikkelingen || TrafoBlokE(t, Msg, Repair));

  if (wikkelingen) {
    // Runs even when an earlier block has failed, and before the tests below, so that in repair
    // mode those tests see connections and star points that already agree.
    if (Repair) TrafoSchakelingHerstel(t, T);
    if (ok && (T.Schak1 == sGeen || T.Schak2 == sGeen)) AppendCheckFailure(Msg, Vertaal("ongeldige schakeling"), ok);
    if (ok && ((t.N1 > 0 && !Geaard(T.Schak1)) || (t.N2 > 0 && !Geaard(T.Schak2))))
      AppendCheckFailure(Msg, Vertaal("sterpuntsaarding onterecht aangesloten"), ok);
    ok = ok && TrafoBlokH(t, T, Msg, Repair);
  }
  ok = ok && TrafoBlokI(t, T, Msg, Repair) && TrafoBlokJ(t, Msg, Repair);
  if (ok) {
    // A missing master is accepted. An object of another kind is reported in both modes, since
    // there is nothing to replace it with.
    const TKetmarObject* meester = t.SpanningsRegeling.MeesterTrafo;
    if (meester != nullptr && !IsA<TTrafo>(meester) && !IsA<TDwTrafo>(meester))
      AppendCheckFailure(Msg, Vertaal("Meestertransformator is geen transformator"), ok);
  }
  // The earthing node is compared with the voltage of the winding's own node, not with the rated
  // voltage in the type.
  if (wikkelingen)
    ok = ok &&
         TrafoAardingsKnooppunt(t.N1, t.AardingsKnooppunt1, t.FirstKnoop->Unom, "Sterpuntaarding1", Msg, Repair,
                                Note) &&
         TrafoAardingsKnooppunt(t.N2, t.AardingsKnooppunt2, t.SecKnoop->Unom, "Sterpuntaarding2", Msg, Repair, Note);
  return ok;
}

bool SpecialTrafoChecks(TSpecialTrafo& t, std::string& Msg, bool Repair) {
  if (!CheckEinden(t, t.SpecialTrafoType != nullptr, Msg)) return false;
  TSpecialTrafotype& T = *t.SpecialTrafoType;
  std::string& Note = t.Notitie;

  // Block A settles the nominal values and the tap limits on which the two comparisons below
  // depend.
  bool ok = SpecialTrafoBlokA(t, T, Msg, Repair) && SpecialTrafoBlokB(t, T, Msg, Repair);
  // A nominal tap at an end of the range carries the nominal impedance there.
  if (ok && T.Tapmin == T.Tapnom)
    ok = CheckFloatRangeOrClamp(T.Ukmin, T.Uknom, T.Uknom, Vertaal("ukmin"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pkmin, T.Pknom, T.Pknom, Vertaal("Pkmin"), Msg, Repair, Note);
  // Equal bounds make a repair copy the nominal value: Uknom = 10 and Ukmax = 9.8 become 10 and
  // 10. When the range is a single tap, both this test and the one before it apply.
  if (ok && T.Tapmax == T.Tapnom)
    ok = CheckFloatRangeOrClamp(T.Ukmax, T.Uknom, T.Uknom, Vertaal("ukmax"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Pkmax, T.Pknom, T.Pknom, Vertaal("Pkmax"), Msg, Repair, Note);
  // A missing kind cannot be derived from the other fields, so it fails in repair mode too.
  if (ok && T.Soort == stGeen) AppendCheckFailure(Msg, Vertaal("geen soort"), ok);
  ok = ok && SpecialTrafoBlokF(t, Msg, Repair) && SpecialTrafoBlokG(t, T, Msg, Repair);
  // Setting 1 is the only load-dependent one here, and its values sit in the control record itself
  // instead of in an array. It comes after SpecialTrafoBlokG, which may still reset Uset.
  if (ok && t.SpanningsRegeling.EigenAanwezig && t.SpanningsRegeling.InstellingSoort == 1) {
    TSpecialTrafoSpanningsRegeling& r = t.SpanningsRegeling;
    ok = CheckBelastingafhankelijk(r.Pmin, r.Umin, r.Pmax, r.Umax, r.Uset, Msg, Repair, Note);
  }
  return ok;
}

}  // namespace

// Returns whether the transformer passes, with the reason in Msg. For a null pointer Msg is
// overwritten and gets no prefix, as there is no object to describe.
bool CheckTrafo(TTrafo* Trafo, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Trafo == nullptr) {
    Msg = NietToegekend(TTakSoort::Trafo);
    return false;
  }
  return CheckTrafoWithPrefix(*Trafo, Msg, Repair, NoPrefix, [&] { return TrafoChecks(*Trafo, Msg, Repair); });
}

bool CheckSpecialTrafo(TSpecialTrafo* SpecialTrafo, std::string& Msg, bool Repair, bool NoPrefix) {
  if (SpecialTrafo == nullptr) {
    Msg = NietToegekend(TTakSoort::SpecialTrafo);
    return false;
  }
  // The same frame serves both kinds because it needs only the common branch part for the
  // description; the type-specific tests come in through the lambda.
  return CheckTrafoWithPrefix(*SpecialTrafo, Msg, Repair, NoPrefix,
                              [&] { return SpecialTrafoChecks(*SpecialTrafo, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
