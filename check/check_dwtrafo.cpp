#include "check/check_dwtrafo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/Utils.h"
#include "model/kernel.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Description flags of the message prefix: noun, name, ID, GUID and nodes.
constexpr int32_t DwTrafoFlags = 31;

// A winding's rated voltage lies within these factors of its node voltage.
constexpr double UnomLowFactor = 0.8;
constexpr double UnomHighFactor = 1.2;

// The set point of the voltage control lies within these factors of the
// rated voltage of the measured winding.
constexpr double UsetLowFactor = 0.7;
constexpr double UsetHighFactor = 1.5;

// The load-dependent set points lie within these factors of Uset.
constexpr double BelastingLowFactor = 0.8;
constexpr double BelastingHighFactor = 1.2;

// Appends a structure text that ends in its own ";", then a blank; False.
bool Fail(std::string& Msg, std::string_view Text) {
  Msg += Vertaal(Text);
  Msg += " ";
  return false;
}

std::string L(std::string_view Label) { return Vertaal(Label); }

// The lowest uk (%) that the load losses allow: Pk / (S × 10). A winding
// pair without rated power (possible only when the chain is not repairing
// and has already failed on Snom) gives no lower bound.
double UkFromPk(double Pk, double S) { return S > 0 ? Pk / (S * 10) : 0; }

// The first letter of a winding connection: "D", "Y", "Z" or "?" for none.
char SchakelingLetter(TSchakeling Schakeling) {
  const std::string text = SchakelingToText(Schakeling);
  return text.empty() ? '?' : text[0];
}

// The clock rule of one winding pair. An even group (DD, DZ, ZD, YY, ZZ)
// needs an even clock number, an odd group (DY, YD, YZ, ZY) an odd one; in
// repair mode a wrong number is raised by 1. A pair with a winding without
// connection is not tested.
void CheckKlok(TSchakeling SchakA, TSchakeling SchakB, int8_t& Klok, std::string_view Label,
               std::string_view OnevenText, std::string_view EvenText, std::string& Msg, bool Repair,
               std::string& Note, bool& R) {
  const char a = SchakelingLetter(SchakA);
  const char b = SchakelingLetter(SchakB);
  if (a == '?' || b == '?') return;
  if (a != 'D' && a != 'Y' && a != 'Z') return;
  if (b != 'D' && b != 'Y' && b != 'Z') return;
  // DY, YD, YZ and ZY are odd; DZ and ZD are even like the equal pairs.
  const bool wantOdd = (a == 'Y') != (b == 'Y');
  auto isOdd = [](int8_t Value) { return Value % 2 != 0; };
  // The largest ShortInt cannot be raised: it stays and is reported.
  if (Repair && isOdd(Klok) != wantOdd && Klok < std::numeric_limits<int8_t>::max())
    AdjustShortInt(Klok, static_cast<int8_t>(Klok + 1), L(Label), Note);
  if (isOdd(Klok) != wantOdd)
    AppendCheckFailure(Msg, Vertaal(wantOdd ? EvenText : OnevenText) + " " + std::to_string(Klok), R);
}

bool HasNeutral(TSchakeling Schakeling) { return Schakeling == sYN || Schakeling == sZN; }

// The load-dependent set points of one characteristic, as one chain.
bool CheckBelastingafhankelijk(TTrafoBelastingafhankelijk& E, double Uset, std::string& Msg, bool Repair,
                               std::string& Note) {
  return CheckIntRangeOrClamp(E.Pmin[1], -100, 0, L("P<"), Msg, Repair, Note) &&
         CheckIntRangeOrClamp(E.Pmax[1], 0, 100, L("P>"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(E.Umin[1], BelastingLowFactor * Uset, Uset, L("U<"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(E.Umax[1], Uset, BelastingHighFactor * Uset, L("U>"), Msg, Repair, Note) &&
         (E.Pmin[2] == 0 || CheckIntRangeOrClamp(E.Pmin[2], -100, E.Pmin[1], L("P<<"), Msg, Repair, Note)) &&
         (E.Pmin[2] == 0 ||
          CheckFloatRangeOrClamp(E.Umin[2], BelastingLowFactor * Uset, E.Umin[1], L("U<<"), Msg, Repair, Note)) &&
         (E.Pmax[2] == 0 || CheckIntRangeOrClamp(E.Pmax[2], E.Pmax[1], 100, L("P>>"), Msg, Repair, Note)) &&
         (E.Pmax[2] == 0 ||
          CheckFloatRangeOrClamp(E.Umax[2], E.Umax[1], BelastingHighFactor * Uset, L("U>>"), Msg, Repair, Note));
}

// The main chain of range and text tests; later tests see the values that
// earlier ones repaired.
bool CheckDwTrafoChain(TDwTrafo& T, std::string& Msg, bool Repair) {
  TDwTrafoType& type = *T.DwTrafotype;
  std::string& note = T.Notitie;
  const double u1 = T.FirstKnoop->Unom;
  const double u2 = T.SecKnoop->Unom;
  const double u3 = T.ThirdKnoop->Unom;
  const bool checkUnom = !HasBijzonderhedenValue(T.Bijzonderheden, "CheckNominalVoltage", "no");

  if (!CheckNoQuotes(T.Naam, L("Naam"), Msg, Repair)) return false;
  if (!CheckNoQuotes(T.FirstVeld, L("Veld1"), Msg, Repair)) return false;
  if (!CheckNoQuotes(T.SecVeld, L("Veld2"), Msg, Repair)) return false;
  if (!CheckNoQuotes(T.ThirdVeld, L("Veld3"), Msg, Repair)) return false;
  if (!CheckNoQuotes(type.Naam, L("Transformatortype"), Msg, Repair)) return false;

  if (!CheckFloatRangeOrClamp(type.Snom1, 0.001, CheckUnbounded, L("Snom1"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Snom2, 0.001, CheckUnbounded, L("Snom2"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Snom3, 0.001, CheckUnbounded, L("Snom3"), Msg, Repair, note)) return false;

  if (checkUnom) {
    if (!CheckFloatRangeOrReset(type.Unom1, UnomLowFactor * u1, UnomHighFactor * u1, u1, L("Unom1"), Msg, Repair,
                                note))
      return false;
    if (!CheckFloatRangeOrReset(type.Unom2, UnomLowFactor * u2, UnomHighFactor * u2, u2, L("Unom2"), Msg, Repair,
                                note))
      return false;
    if (!CheckFloatRangeOrReset(type.Unom3, UnomLowFactor * u3, UnomHighFactor * u3, u3, L("Unom3"), Msg, Repair,
                                note))
      return false;
  }

  if (!CheckFloatRangeOrClamp(type.Pnul, 0, 100 * Max3(type.Snom1, type.Snom2, type.Snom3), L("Pnul"), Msg, Repair,
                              note))
    return false;
  const double s12 = std::min(type.Snom1, type.Snom2);
  const double s13 = std::min(type.Snom1, type.Snom3);
  const double s23 = std::min(type.Snom2, type.Snom3);
  if (!CheckFloatRangeOrClamp(type.Pk12, 0, 100 * s12, L("Pk12"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Pk13, 0, 100 * s13, L("Pk13"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Pk23, 0, 100 * s23, L("Pk23"), Msg, Repair, note)) return false;

  if (!CheckFloatRangeOrClamp(type.Uk12, CeilToMultiple(UkFromPk(type.Pk12, s12), 0.001), 100, L("uk12"), Msg,
                              Repair, note))
    return false;
  if (!CheckFloatRangeOrClamp(type.Uk13, CeilToMultiple(UkFromPk(type.Pk13, s13), 0.001), 100, L("uk13"), Msg,
                              Repair, note))
    return false;
  if (!CheckFloatRangeOrClamp(type.Uk23, CeilToMultiple(UkFromPk(type.Pk23, s23), 0.001), 100, L("uk23"), Msg,
                              Repair, note))
    return false;
  if (!CheckNonZeroFloatRangeOrClamp(type.Uk12min, UkFromPk(type.Pk12, s12), type.Uk12, L("uk12min"), Msg, Repair,
                                     note))
    return false;
  if (!CheckNonZeroFloatRangeOrClamp(type.Uk12max, type.Uk12, 100, L("uk12max"), Msg, Repair, note)) return false;
  if (!CheckNonZeroFloatRangeOrClamp(type.Uk13min, UkFromPk(type.Pk13, s13), type.Uk13, L("uk13min"), Msg, Repair,
                                     note))
    return false;
  if (!CheckNonZeroFloatRangeOrClamp(type.Uk13max, type.Uk13, 100, L("uk13max"), Msg, Repair, note)) return false;
  if (!CheckNonZeroFloatRangeOrClamp(type.Uk23min, UkFromPk(type.Pk23, s23), type.Uk23, L("uk23min"), Msg, Repair,
                                     note))
    return false;
  if (!CheckNonZeroFloatRangeOrClamp(type.Uk23max, type.Uk23, 100, L("uk23max"), Msg, Repair, note)) return false;

  if (!CheckFloatRangeOrClamp(type.R012, 0, CheckUnbounded, L("R0,12"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Z012, type.R012, CheckUnbounded, L("Z0,12"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.R013, 0, CheckUnbounded, L("R0,13"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Z013, type.R013, CheckUnbounded, L("Z0,13"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.R023, 0, CheckUnbounded, L("R0,23"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Z023, type.R023, CheckUnbounded, L("Z0,23"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Inul, 0, CheckUnbounded, L("Inul"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Ik2s1, 0, CheckUnbounded, L("Ik(2s)1"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Ik2s2, 0, CheckUnbounded, L("Ik(2s)2"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(type.Ik2s3, 0, CheckUnbounded, L("Ik(2s)3"), Msg, Repair, note)) return false;

  // Controllable tap changer: positions only on a tap winding, the position
  // itself is reset to the nominal one rather than clamped.
  if (!CheckShortIntRangeOrClamp(type.Tapzijde_u, 0, 3, L("Regelbare trapzijde"), Msg, Repair, note)) return false;
  {
    const int16_t bound = type.Tapzijde_u >= 1 && type.Tapzijde_u <= 3 ? 99 : 0;
    const auto low = static_cast<int16_t>(-bound);
    if (!CheckSmallIntRangeOrClamp(type.Tapmin_u, low, bound, L("Regelbare trapmin"), Msg, Repair, note))
      return false;
    if (!CheckSmallIntRangeOrClamp(type.Tapmax_u, low, bound, L("Regelbare trapmax"), Msg, Repair, note))
      return false;
    const int16_t lo = std::min(type.Tapmin_u, type.Tapmax_u);
    const int16_t hi = std::max(type.Tapmin_u, type.Tapmax_u);
    if (!CheckSmallIntRangeOrClamp(type.Tapnom_u, lo, hi, L("Regelbare trapnom"), Msg, Repair, note)) return false;
    if (!CheckFloatRangeIntBoundsOrReset(T.Trapstand_u, lo, hi, type.Tapnom_u, L("Regelbare trapstand"), Msg,
                                         Repair, note))
      return false;
    const double unom = PickOfThree(type.Tapzijde_u, type.Unom1, type.Unom2, type.Unom3, 0);
    if (!CheckFloatRangeOrClamp(type.Tapgrootte_u, 0, 0.1 * unom, L("Regelbare trapgrootte"), Msg, Repair, note))
      return false;
  }

  // Settable tap changer, the same rules.
  if (!CheckShortIntRangeOrClamp(type.Tapzijde_i, 0, 3, L("Instelbare trapzijde"), Msg, Repair, note)) return false;
  {
    const int16_t bound = type.Tapzijde_i >= 1 && type.Tapzijde_i <= 3 ? 99 : 0;
    const auto low = static_cast<int16_t>(-bound);
    if (!CheckSmallIntRangeOrClamp(type.Tapmin_i, low, bound, L("Instelbare trapmin"), Msg, Repair, note))
      return false;
    if (!CheckSmallIntRangeOrClamp(type.Tapmax_i, low, bound, L("Instelbare trapmax"), Msg, Repair, note))
      return false;
    const int16_t lo = std::min(type.Tapmin_i, type.Tapmax_i);
    const int16_t hi = std::max(type.Tapmin_i, type.Tapmax_i);
    if (!CheckSmallIntRangeOrClamp(type.Tapnom_i, lo, hi, L("Instelbare trapnom"), Msg, Repair, note)) return false;
    if (!CheckSmallIntRangeOrReset(T.Trapstand_i, lo, hi, type.Tapnom_i, L("Instelbare trapstand"), Msg, Repair,
                                   note))
      return false;
    const double unom = PickOfThree(type.Tapzijde_i, type.Unom1, type.Unom2, type.Unom3, 0);
    if (!CheckFloatRangeOrClamp(type.Tapgrootte_i, 0, 0.1 * unom, L("Instelbare trapgrootte"), Msg, Repair, note))
      return false;
  }

  TDwTrafoSpanningsRegeling& regeling = T.SpanningsRegeling;
  if (!CheckFloatRangeOrClamp(regeling.Uset, 0, 999, L("Uset"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(regeling.Uband, 0, 10, L("Uband"), Msg, Repair, note)) return false;
  if (!CheckShortIntRangeOrClamp(regeling.InstellingSoort, 0, 4, L("Spanningsregelingsoort"), Msg, Repair, note))
    return false;
  if (!CheckFloatRangeOrClamp(T.FaseDraaiing12, -15, 15, L("Fasedraaiing,w1-w2"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(T.FaseDraaiing13, -15, 15, L("Fasedraaiing,w1-w3"), Msg, Repair, note)) return false;
  if (!CheckFloatRangeOrClamp(T.EigenBmax, 0, 150, L("Bmax"), Msg, Repair, note)) return false;
  // The overload limit is reported under the same label as the load limit.
  if (!CheckFloatRangeOrClamp(T.EigenBmaxmax, 0, 200, L("Bmax"), Msg, Repair, note)) return false;
  return true;
}

// The checks, appending to an emptied message.
bool DwTrafoChecks(TDwTrafo& t, std::string& Msg, bool Repair) {
  if (t.FirstKnoop == nullptr) return Fail(Msg, "eerste knooppunt niet toegekend;");
  if (t.SecKnoop == nullptr) return Fail(Msg, "tweede knooppunt niet toegekend;");
  if (t.ThirdKnoop == nullptr) return Fail(Msg, "derde knooppunt niet toegekend;");
  if (t.FirstKnoop == t.SecKnoop || t.FirstKnoop == t.ThirdKnoop || t.SecKnoop == t.ThirdKnoop)
    return Fail(Msg, "knooppunten gelijk;");
  if (!t.DwTrafotype) return Fail(Msg, "type niet toegekend;");

  bool r = CheckDwTrafoChain(t, Msg, Repair);
  TDwTrafoType& type = *t.DwTrafotype;
  std::string& note = t.Notitie;
  TDwTrafoSpanningsRegeling& regeling = t.SpanningsRegeling;

  // Both tap changers on one winding.
  if (r && type.Tapzijde_u > 0 && type.Tapzijde_i > 0 && type.Tapzijde_u == type.Tapzijde_i)
    AppendCheckFailure(Msg, Vertaal("Regelbare trapzijde = Instelbare trapzijde"), r);

  if (r)
    CheckKlok(type.Schak1, type.Schak2, type.Klok12, "klokgetal w1-w2", "oneven klokgetal w1-w2:",
              "even klokgetal w1-w2:", Msg, Repair, note, r);
  if (r)
    CheckKlok(type.Schak1, type.Schak3, type.Klok13, "klokgetal w1-w3", "oneven klokgetal w1-w3:",
              "even klokgetal w1-w3:", Msg, Repair, note, r);

  // Star-point earthing needs a connection with neutral; repair removes it
  // whatever the outcome so far.
  if (Repair) {
    if (t.N1 > 0 && !HasNeutral(type.Schak1)) AdjustShortInt(t.N1, 0, L("Sterpuntaarding,w1"), note);
    if (t.N2 > 0 && !HasNeutral(type.Schak2)) AdjustShortInt(t.N2, 0, L("Sterpuntaarding,w2"), note);
    if (t.N3 > 0 && !HasNeutral(type.Schak3)) AdjustShortInt(t.N3, 0, L("Sterpuntaarding,w3"), note);
  }
  if (r && ((t.N1 > 0 && !HasNeutral(type.Schak1)) || (t.N2 > 0 && !HasNeutral(type.Schak2)) ||
            (t.N3 > 0 && !HasNeutral(type.Schak3))))
    AppendCheckFailure(Msg, Vertaal("sterpuntsaarding onterecht aangesloten"), r);

  // The set point against the rated voltage of the measured winding.
  if (r && regeling.EigenAanwezig) {
    switch (regeling.Meetzijde) {
      case 0:
        r = CheckRange(regeling.Meetzijde, 1, 3, L("Meetzijde"), Msg);
        break;
      case 1:
      case 2:
      case 3: {
        const double unom = PickOfThree(regeling.Meetzijde, type.Unom1, type.Unom2, type.Unom3, 0);
        r = CheckFloatRangeOrReset(regeling.Uset, UsetLowFactor * unom, UsetHighFactor * unom, unom, L("Uset"), Msg,
                                   Repair, note);
        break;
      }
      default:
        break;
    }
  }

  if (r && regeling.EigenAanwezig && regeling.InstellingSoort >= 1 && regeling.InstellingSoort <= 4)
    r = CheckBelastingafhankelijk(regeling.Belastingafhankelijk[regeling.InstellingSoort], regeling.Uset, Msg,
                                  Repair, note);

  if (r && regeling.MeesterTrafo != nullptr && !IsA<TDwTrafo>(regeling.MeesterTrafo) &&
      !IsA<TTrafo>(regeling.MeesterTrafo))
    AppendCheckFailure(Msg, Vertaal("Meestertransformator is geen transformator"), r);

  return r;
}

}  // namespace

bool CheckDwTrafo(TDwTrafo* DwTrafo, std::string& Msg, bool Repair, bool NoPrefix) {
  if (DwTrafo == nullptr) {
    Msg = CapitalizeFirst(DwTrafoNoun()) + " " + Vertaal("niet toegekend;") + " ";
    return false;
  }
  // The name shows in the prefix and is the one text shown there that a
  // repair can change.
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(DwTrafo->Naam),
      [DwTrafo] { return DescribeKetmarObjectByFlags(DwTrafo, DwTrafoFlags, true); },
      [&] { return DwTrafoChecks(*DwTrafo, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
