/*
 * Works out values from the network model for code that reads, writes or checks it, and keeps no
 * state between calls. The location functions switch on the kind of the host object and then on
 * its side number. The cable and line totals turn a text key into an enum once, then walk the
 * parts, adding for most keys and taking the lowest value for current ratings. The code tables are
 * searched in both directions, so reading and writing share one list. Only a few functions change
 * what they are given: the dummy node's voltage, a load's harmonics record and the LLBool flags.
 */
#include "model/netutils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Utils.h"
#include "model/soort.h"
#include "platform/errors.h"
#include "platform/madeonce.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Division used by the totals: a zero divisor gives 0 rather than an
// infinity or NaN that would travel into the written file.
double DivideOrZero(double a, double b) { return b == 0 ? 0 : a / b; }

// The view returned still points into the caller's text, so that text must outlive it.
std::string_view TrimBlankAndControl(std::string_view s) {
  // The cast matters where char is signed: bytes from 0x80 up, as in accented UTF-8 letters, would
  // be negative, compare below the blank and be trimmed away.
  auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
  return s;
}

// Splits a particulars line into its comparable name and its value; False for
// a line without "=".
bool SplitBijzonderheid(std::string_view line, std::string& name, std::string& value) {
  if (!SplitNameValue(line, name, value)) return false;
  // The double markers stand before the single ones because the first match ends the search. With
  // "/" first, "//ID" would become "/ID" and no longer compare equal to "ID". Just one marker
  // goes, so "///ID" still ends as "/ID".
  for (std::string_view marker : {"//", "/", "!!", "!"}) {
    if (name.starts_with(marker)) {
      // Trimmed again because blanks may follow the marker: "// ID" has to compare equal to "ID".
      name = TrimBlankAndControl(std::string_view(name).substr(marker.size()));
      break;
    }
  }
  return true;
}

// One shared type for every cable part that has none of its own. It lets TypeOf return a reference
// in all cases, so the totals need no nil test on the type.
const TNeverDestroyed<TKabeltype> kBlankKabeltype;

const TKabeltype& TypeOf(const TKabeldeel& deel) { return deel.Kabeltype ? *deel.Kabeltype : *kBlankKabeltype; }

}  // namespace

// ---- Where objects sit ----

TKnooppunt* GetSecundairKnooppunt(const TSecundair* Secundair, TKnooppunt* DummyKnooppunt) {
  if (Secundair == nullptr) return nullptr;
  TKetmarObject* host = Secundair->KetmarObject;
  const int32_t zijde = Secundair->Zijde;
  switch (GetKetmarObjectSoort(host)) {
    // A node has no sides, so Zijde is ignored here.
    case Knooppunt:
      return CheckedCast<TKnooppunt>(host);
    case Element:
      // Side 2 of an element has no node of its own in the model, so it is handled before
      // GetKnooppuntAtZijde, which would give nil for it.
      if (zijde == 2) {
        if (GetElementSoort(host) == TrafoBel && DummyKnooppunt != nullptr) {
          const TTrafoBel* trafoBel = CheckedCast<TTrafoBel>(host);
          // With a side-2 rated voltage of 0.42 the dummy gets Unom 0.4. For other elements, or a
          // load without TrafoType, the dummy keeps the Unom it had. The node is shared, so a
          // later call for another load can overwrite this voltage: use it before asking again.
          if (trafoBel->TrafoType) DummyKnooppunt->Unom = RoundToStandardSpanning(trafoBel->TrafoType->Unom2);
        }
        return DummyKnooppunt;
      }
      return GetKnooppuntAtZijde(host, zijde);
    default:
      return GetKnooppuntAtZijde(host, zijde);
  }
}

// Side 2 of an element gives an empty text here, although GetSecundairKnooppunt does return a node
// for it.
std::string GetSecundairVeld(const TSecundair* Secundair) {
  if (Secundair == nullptr) return {};
  const TKetmarObject* host = Secundair->KetmarObject;
  const int32_t zijde = Secundair->Zijde;
  switch (GetKetmarObjectSoort(host)) {
    case Tak: {
      const TTak* tak = CheckedCast<TTak>(host);
      if (zijde == 1) return tak->FirstVeld;
      if (zijde == 2) return tak->SecVeld;
      return {};
    }
    case DwTrafo: {
      const TDwTrafo* dw = CheckedCast<TDwTrafo>(host);
      if (zijde == 1) return dw->FirstVeld;
      if (zijde == 2) return dw->SecVeld;
      if (zijde == 3) return dw->ThirdVeld;
      return {};
    }
    case Element:
      if (zijde == 1) return CheckedCast<TElement>(host)->Veld;
      return {};
    default:
      return {};
  }
}

// Tests the number only, not whether a node is connected at that side. Side 2 of an element counts
// as invalid, even though GetSecundairKnooppunt answers it with the dummy node.
bool IsSecundairZijdeValid(const TSecundair* Secundair) {
  if (Secundair == nullptr) return false;
  const int32_t zijde = Secundair->Zijde;
  switch (GetKetmarObjectSoort(Secundair->KetmarObject)) {
    case Tak:
      return zijde == 1 || zijde == 2;
    case DwTrafo:
      return zijde >= 1 && zijde <= 3;
    case Element:
      return zijde == 1;
    default:
      return false;
  }
}

// Returns the stored pointer as it is, so nil can mean an invalid side as well as a valid side
// with nothing connected. Use IsSecundairZijdeValid to tell these apart for a secondary object.
TKnooppunt* GetKnooppuntAtZijde(const TKetmarObject* Obj, int32_t Zijde) {
  switch (GetKetmarObjectSoort(Obj)) {
    case Tak: {
      const TTak* tak = CheckedCast<TTak>(Obj);
      if (Zijde == 1) return tak->FirstKnoop;
      if (Zijde == 2) return tak->SecKnoop;
      return nullptr;
    }
    case DwTrafo: {
      const TDwTrafo* dw = CheckedCast<TDwTrafo>(Obj);
      if (Zijde == 1) return dw->FirstKnoop;
      if (Zijde == 2) return dw->SecKnoop;
      if (Zijde == 3) return dw->ThirdKnoop;
      return nullptr;
    }
    case Element:
      if (Zijde == 1) return CheckedCast<TElement>(Obj)->Knooppunt;
      return nullptr;
    default:
      return nullptr;
  }
}

// Reads the underscored working flags. The result has three values, so don't use it as a bool: -1
// would count as closed.
int32_t GetWorkingSwitchStateAtZijde(const TKetmarObject* Obj, int32_t Zijde) {
  auto state = [](bool closed) -> int32_t { return closed ? 1 : 0; };
  switch (GetKetmarObjectSoort(Obj)) {
    case Tak: {
      const TTak* tak = CheckedCast<TTak>(Obj);
      if (Zijde == 1) return state(tak->_FirstClosed);
      if (Zijde == 2) return state(tak->_SecClosed);
      return -1;
    }
    case DwTrafo: {
      const TDwTrafo* dw = CheckedCast<TDwTrafo>(Obj);
      if (Zijde == 1) return state(dw->_FirstClosed);
      if (Zijde == 2) return state(dw->_SecClosed);
      if (Zijde == 3) return state(dw->_ThirdClosed);
      return -1;
    }
    case Element:
      if (Zijde == 1) return state(CheckedCast<TElement>(Obj)->_Closed);
      return -1;
    default:
      return -1;
  }
}

int32_t GetSwitchStateOfSecundair(const TSecundair* Secundair) {
  const TSecundairSoort soort = GetSecundairSoort(Secundair);
  // The kind is tested before the host and side are read; other kinds can sit at a switched side
  // too, but its state isn't theirs.
  if (soort != LastSchakelaar && soort != VermogenSchakelaar) return -1;
  return GetWorkingSwitchStateAtZijde(Secundair->KetmarObject, Secundair->Zijde);
}

bool GetElementWorkingClosed(const TElement* Element) { return Element != nullptr && Element->_Closed; }

// ---- Drawing grid ----

int32_t SnapToGrid(int32_t Coordinate) {
  // The half-grid sum is a 32-bit quantity; leaving that range is an overflow.
  const int64_t half = GridSize / 2;
  // Half a grid step is added away from zero because the integer division below truncates towards
  // zero. With a grid of 20, 29 gives 39 and then 20, 30 gives 40, and -30 gives -40. The 64-bit
  // sum lets the range test see an overflow instead of causing one.
  const int64_t sum = Coordinate < 0 ? int64_t{Coordinate} - half : int64_t{Coordinate} + half;
  const int64_t result = sum / GridSize * GridSize;
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (sum < lo || sum > hi || result < lo || result > hi) throw EIntOverflow();
  return static_cast<int32_t>(result);
}

// ---- Temperature correction ----

double TempCorrectionFactor(double T, double Tref) {
  // For T 70 and Tref 20 this is 1.2 / 1 = 1.2. A reference of -230 makes the divisor 0, and the
  // corrected resistance then becomes 0 as well.
  return DivideOrZero((T - 20) * 0.004 + 1, (Tref - 20) * 0.004 + 1);
}

double TempCorrectedR(double T, double Tref, double R) { return R * TempCorrectionFactor(T, Tref); }

// Only the R share of R0 follows the temperature; the difference R0 - R stays fixed. With R 0.5,
// R0 2 and a factor of 1.2, R becomes 0.6 and R0 becomes 2.1, not 2.4.
double TempCorrectedR0(double T, double Tref, double R, double R0) { return R0 - R + TempCorrectedR(T, Tref, R); }

// ---- Cable and line totals ----

bool IsPaperCable(const TKabeltype& Kabeltype) {
  // The name is put in upper case first so that one search per mark covers every spelling. A mark
  // counts anywhere in the name.
  const std::string naam = AsciiUpperCase(Kabeltype.Naam);
  return naam.find("PLK") != std::string::npos || naam.find("PILC") != std::string::npos;
}

// The parts are treated as lying in series. Resistances and reactances are divided by the number
// of parallel cables, capacitances and prices are multiplied by it, and the ratings follow the
// weakest part. Correct and the two temperatures affect only "R" and "R0"; Frequentie affects only
// "X".
double GetKabelTotaal(const TKabel* Kabel, double Frequentie, bool Correct, double PapierTemperatuur,
                      double OverigeTemperatuur, std::string_view Key) {
  if (Kabel == nullptr) return 0;
  const std::string key = AsciiUpperCase(Key);
  enum class K { Lengte, Prijs, R, X, C, D, R0, X0, C0, D0, Inom, Ik1s };
  K k;
  if (key == "LENGTE") k = K::Lengte;
  else if (key == "PRIJS") k = K::Prijs;
  else if (key == "R") k = K::R;
  else if (key == "X") k = K::X;
  else if (key == "C") k = K::C;
  else if (key == "D") k = K::D;
  else if (key == "R0") k = K::R0;
  else if (key == "X0") k = K::X0;
  else if (key == "C0") k = K::C0;
  else if (key == "D0") k = K::D0;
  else if (key == "INOM_") k = K::Inom;
  else if (key == "IK1S") k = K::Ik1s;
  else return 0;

  double total = 0;
  // A minimum needs a high start. These values are also the ceiling of the result, and they come
  // back unchanged when no part takes part, as for a cable without parts.
  if (k == K::Inom) total = 1000000;
  if (k == K::Ik1s) total = 1000;
  for (const auto& deelPtr : Kabel->Kabeldelen) {
    if (!deelPtr) continue;
    const TKabeldeel& deel = *deelPtr;
    const TKabeltype& type = TypeOf(deel);
    const double parallel = deel.Parallel;
    double t = IsPaperCable(type) ? PapierTemperatuur : OverigeTemperatuur;
    // 999 asks for the short-circuit temperature, taken here for each part from its own type and
    // never below 150: a TIk1s of 120 gives 150, one of 250 gives 250. GetVerbindingTotaal uses
    // one temperature for all parts instead.
    if (t == 999) t = std::max(type.TIk1s, 150.0);
    switch (k) {
      case K::Lengte:
        total += deel.Lengte;
        break;
      case K::Prijs:
        // Price goes with the length directly, without the division by 1000 that the electrical
        // values have.
        total += type.Prijs * parallel * deel.Lengte;
        break;
      case K::R: {
        const double r = Correct ? TempCorrectedR(t, type.TR, type.R) : type.R;
        // Length 500, r 0.2 and two parallel cables add 500 * 0.1 / 1000 = 0.05.
        total += deel.Lengte * DivideOrZero(r, parallel) / 1000;
        break;
      }
      case K::X: {
        // Reactance is proportional to frequency, so an X of 0.1 given at 50 counts as 0.12 at 60.
        // A type without a positive frequency can't be scaled and keeps its X.
        const double x = type.Frequentie > 0 ? type.X * Frequentie / type.Frequentie : type.X;
        total += deel.Lengte * DivideOrZero(x, parallel) / 1000;
        break;
      }
      case K::C:
        total += type.C * parallel * deel.Lengte / 1000;
        break;
      case K::D:
        total += type.C * type.TanDelta * parallel * deel.Lengte / 1000;
        break;
      case K::R0: {
        const double r0 = Correct ? TempCorrectedR0(t, type.TR, type.R, type.R0) : type.R0;
        total += deel.Lengte * DivideOrZero(r0, parallel) / 1000;
        break;
      }
      case K::X0:
        total += DivideOrZero(type.X0, parallel) * deel.Lengte / 1000;
        break;
      case K::C0:
        total += type.C0 * parallel * deel.Lengte / 1000;
        break;
      case K::D0:
        total += type.C0 * type.TanDelta * parallel * deel.Lengte / 1000;
        break;
      case K::Inom: {
        double inom;
        // Gselect picks which of the four ratings of the type applies to this part.
        switch (deel.Gselect) {
          case 0: inom = type.Inom0; break;
          case 1: inom = type.Inom1; break;
          case 2: inom = type.Inom2; break;
          case 3: inom = type.Inom3; break;
          // This continues the loop over the parts, not the switch. A break would reach the
          // minimum below with inom never set.
          default: continue;  // no rating chosen: takes no part
        }
        // Rf reduces the rating of this part alone: 300 with two parallel cables and Rf 0.9 gives
        // 540. A Parallel of 0 brings the whole cable to 0.
        total = std::min(total, inom * parallel * deel.Rf);
        break;
      }
      case K::Ik1s:
        // The short-circuit rating takes no Rf, unlike the rated current above.
        total = std::min(total, type.Ik1s * parallel);
        break;
    }
  }
  return total;
}

// The values of a part are added as they stand, without multiplying by its length or dividing by a
// parallel count, so each part must hold the values for its full length.
double GetVerbindingTotaal(const TVerbinding* Verbinding, bool Correct, double Temperatuur, std::string_view Key) {
  if (Verbinding == nullptr) return 0;
  const std::string key = AsciiUpperCase(Key);
  enum class K { Lengte, R, X, C, R0, X0, C0, Inom };
  K k;
  if (key == "LENGTE") k = K::Lengte;
  else if (key == "R") k = K::R;
  else if (key == "X") k = K::X;
  else if (key == "C") k = K::C;
  else if (key == "R0") k = K::R0;
  else if (key == "X0") k = K::X0;
  else if (key == "C0") k = K::C0;
  else if (key == "INOM" || key == "INOM_") k = K::Inom;
  else return 0;

  // 999 stands for the short-circuit temperature: the lowest of the parts,
  // each at least 150, and never above 999. One temperature serves all parts.
  double t = Temperatuur;
  // Parts with TIk1s 200 and 120 give 200 and then max(120, 150) = 150, so 150 serves both. The
  // temperature has to be settled in a pass of its own, before the first part is added. Without
  // parts it stays 999, which nothing then uses.
  if (t == 999) {
    for (const auto& deel : Verbinding->Verbindingdelen)
      if (deel) t = std::min(t, std::max(deel->TIk1s, 150.0));
  }

  // As with cables, the rated current starts at its ceiling and comes back as 1000000 when there
  // are no parts.
  double total = k == K::Inom ? 1000000 : 0;
  for (const auto& deelPtr : Verbinding->Verbindingdelen) {
    if (!deelPtr) continue;
    const TVerbindingdeel& deel = *deelPtr;
    switch (k) {
      case K::Lengte: total += deel.Lengte; break;
      case K::R: total += Correct ? TempCorrectedR(t, deel.TR, deel.R) : deel.R; break;
      case K::X: total += deel.X; break;
      case K::C: total += deel.C; break;
      case K::R0: total += Correct ? TempCorrectedR0(t, deel.TR, deel.R, deel.R0) : deel.R0; break;
      case K::X0: total += deel.X0; break;
      case K::C0: total += deel.C0; break;
      case K::Inom: total = std::min(total, deel.Inom); break;
    }
  }
  return total;
}

// ---- Tap position and voltage ----

namespace {

// The rated voltage of the side that carries the taps, which is the voltage at position Tapnom.
double TapBase(const TTrafotype& type) {
  if (type.Tapzijde == 1) return type.Unom1;
  if (type.Tapzijde == 2) return type.Unom2;
  return 0;
}

}  // namespace

double TapPositionToSpanning(const TTrafotype& Trafotype, double Trapstand) {
  if (Trafotype.Tapzijde != 1 && Trafotype.Tapzijde != 2) return 0;
  // A Tapmax below Tapmin means the positions count the other way, so the sign of the step turns
  // round. With base 10, Tapnom 3 and Tapgrootte 0.25, position 5 gives 10.5 for a range of 1 to
  // 5, and 9.5 for a range of 5 to 1.
  const double steps = Trafotype.Tapmax < Trafotype.Tapmin ? Trafotype.Tapnom - Trapstand : Trapstand - Trafotype.Tapnom;
  return TapBase(Trafotype) + steps * Trafotype.Tapgrootte;
}

bool SpanningToTapPosition(const TTrafotype& Trafotype, double Spanning, double& Trapstand) {
  const double base = TapBase(Trafotype);
  // Without a step size the division below is impossible. Only the rated voltage itself can then
  // be reached, at Tapnom, and the tap range isn't tested.
  if (Trafotype.Tapgrootte == 0) {
    if (Spanning != base) return false;
    Trapstand = Trafotype.Tapnom;
    return true;
  }
  const double steps = (Spanning - base) / Trafotype.Tapgrootte;
  Trapstand = Trafotype.Tapmax < Trafotype.Tapmin ? Trafotype.Tapnom - steps : Trafotype.Tapnom + steps;
  // The limits are put in order first, since a reversed range has its higher number in Tapmin.
  // Trapstand has been written by now, so after False it may hold a position outside the range.
  const double lo = std::min(Trafotype.Tapmin, Trafotype.Tapmax);
  const double hi = std::max(Trafotype.Tapmin, Trafotype.Tapmax);
  return Trapstand >= lo && Trapstand <= hi;
}

// ---- File forms ----

std::string SchakelingToText(TSchakeling Schakeling) {
  switch (Schakeling) {
    case sD: return "D";
    case sY: return "Y";
    case sYN: return "YN";
    case sZ: return "Z";
    case sZN: return "ZN";
    // "?" matches no text in TextToSchakeling, so it reads back as sGeen.
    default: return "?";
  }
}

TSchakeling TextToSchakeling(std::string_view Text) {
  // Case is ignored, but blanks aren't removed: "YN " gives sGeen.
  const std::string t = AsciiUpperCase(Text);
  if (t == "D") return sD;
  if (t == "Y") return sY;
  if (t == "YN") return sYN;
  if (t == "Z") return sZ;
  if (t == "ZN") return sZN;
  return sGeen;
}

namespace {

struct TSymboolCode {
  TKnooppuntSymbool Symbool;
  int32_t Code;
};

// These codes are what is stored in files: changing one alters how existing files are read. Keep
// symbols and codes unique, as both searches stop at the first match.
constexpr TSymboolCode SymboolCodes[] = {
    {ksVerticaal, 1},         {ksHorizontaal, 2},       {ksDichteCirkel, 11},     {ksOpenCirkel, 12},
    {ksHalfOpenCirkel, 13},   {ksDichtVierkant, 21},    {ksOpenVierkant, 22},     {ksHalfOpenVierkant, 23},
    {ksDichteDriehoek, 31},   {ksOpenDriehoek, 32},     {ksDichteRuit, 41},       {ksOpenRuit, 42},
    {ksDichteRechtHoek, 51},  {ksOpenRechthoek, 52},    {ksHalfOpenRechthoek, 53},
};

struct TSpecialTrafoCode {
  TSpecialTrafoSoort Soort;
  int32_t Code;
};

// The same rules hold as for SymboolCodes. stGeen has no row because 0 serves for it in both
// directions.
constexpr TSpecialTrafoCode SpecialTrafoCodes[] = {
    {stSpaarYd11, 1}, {stSpaarYa0, 2},  {stSpaarYNa0, 3},  {stSpaarYNa0asym, 4}, {stBooster, 11},
    {stDwars, 12},    {stScheefRS, 13}, {stScheefRT, 14},  {stAxa, 21},          {stRelo, 31},
};

}  // namespace

int32_t KnooppuntSymboolToFileCode(TKnooppuntSymbool Symbool) {
  for (const auto& e : SymboolCodes)
    if (e.Symbool == Symbool) return e.Code;
  // A symbol outside the table doesn't survive writing and reading, as code 0 reads back as
  // ksDichteCirkel.
  return 0;
}

TKnooppuntSymbool FileCodeToKnooppuntSymbool(int32_t Code) {
  for (const auto& e : SymboolCodes)
    if (e.Code == Code) return e.Symbool;
  return ksDichteCirkel;
}

int32_t SpecialTrafoSoortToFileCode(TSpecialTrafoSoort Soort) {
  for (const auto& e : SpecialTrafoCodes)
    if (e.Soort == Soort) return e.Code;
  return 0;
}

TSpecialTrafoSoort FileCodeToSpecialTrafoSoort(int32_t Code) {
  for (const auto& e : SpecialTrafoCodes)
    if (e.Code == Code) return e.Soort;
  // Code 0 and unknown codes both end here, so an unknown kind becomes 0 when it is written again.
  return stGeen;
}

// ---- Particulars ----

std::string GetBijzonderhedenValues(const TStringList& Bijzonderheden, std::string_view Key) {
  // Holds the values in order of first appearance, each in its first spelling. The lines "ID=a",
  // "//id=A" and "ID=b" give "a;b" for the key "ID".
  std::vector<std::string> values;
  std::string name;
  std::string value;
  for (const std::string& line : Bijzonderheden) {
    if (!SplitBijzonderheid(line, name, value)) continue;
    if (value.empty() || !SameTextAscii(name, Key)) continue;
    const bool seen = std::any_of(values.begin(), values.end(),
                                  [&](const std::string& v) { return SameTextAscii(v, value); });
    if (!seen) values.push_back(value);
  }
  std::string result;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) result += ';';
    result += values[i];
  }
  return result;
}

// Stops at the first match. A blank Value never matches, since blank values in the lines are
// skipped.
bool HasBijzonderhedenValue(const TStringList& Bijzonderheden, std::string_view Key, std::string_view Value) {
  std::string name;
  std::string value;
  for (const std::string& line : Bijzonderheden) {
    if (!SplitBijzonderheid(line, name, value)) continue;
    if (!IsBlankText(value) && SameTextAscii(name, Key) && SameTextAscii(value, Value)) return true;
  }
  return false;
}

std::string GetKetmarObjectID(const TObject* Obj) {
  switch (GetKetmarObjectSoort(Obj)) {
    case Knooppunt: {
      const TKnooppunt* knooppunt = CheckedCast<TKnooppunt>(Obj);
      // The node's own field goes first and hides any "ID" particulars. The particulars can hold
      // several identifiers, so the result may be a list such as "a;b" and not a single one.
      if (!IsBlankText(knooppunt->ID)) return knooppunt->ID;
      return GetBijzonderhedenValues(knooppunt->Bijzonderheden, "ID");
    }
    case Tak:
      return GetBijzonderhedenValues(CheckedCast<TTak>(Obj)->Bijzonderheden, "ID");
    case DwTrafo:
      return GetBijzonderhedenValues(CheckedCast<TDwTrafo>(Obj)->Bijzonderheden, "ID");
    case Element:
      return GetBijzonderhedenValues(CheckedCast<TElement>(Obj)->Bijzonderheden, "ID");
    case Secundair:
      return GetBijzonderhedenValues(CheckedCast<TSecundair>(Obj)->Bijzonderheden, "ID");
    case Kader:
      return GetBijzonderhedenValues(CheckedCast<TKader>(Obj)->Bijzonderheden, "ID");
    default:
      return {};
  }
}

// ---- Other tests ----

bool AnyNonZero(std::span<const double> Values) {
  return std::any_of(Values.begin(), Values.end(), [](double v) { return v != 0; });
}

bool HasHarmonischenValues(const THarmonischenType& HarmonischenType) {
  // Angles alone are enough, even when all percentages are 0.
  return AnyNonZero(HarmonischenType.Percentages.Items) || AnyNonZero(HarmonischenType.Hoeken.Items);
}

// Even a call that only wants to read adds a record to a load without one. Test HarmonischenType
// itself where the load must stay as it is. The reference holds until the load's record is
// replaced or released.
THarmonischenType& BelastingHarmonischen(TBelasting& Belasting) {
  if (!Belasting.HarmonischenType) Belasting.HarmonischenType = std::make_unique<THarmonischenType>();
  return *Belasting.HarmonischenType;
}

void AppendTextLine(std::string& Text, std::string_view Line) {
  if (Text.empty()) {
    Text = Line;
    return;
  }
  // A break is added only where the text doesn't end with one, so "a" and "a" with a closing CR LF
  // both give the same two lines. None is added after Line.
  if (!Text.ends_with("\r\n")) Text += "\r\n";
  Text += Line;
}

// ---- Standard voltages ----

double RoundToStandardSpanning(double U) {
  struct TBand {
    double Lo, Hi, Standard;
  };
  static constexpr TBand bands[] = {
      {0.35, 0.45, 0.4}, {2.5, 3.5, 3},    {5.5, 6.5, 6},    {9.5, 11, 10},    {12, 14, 13},
      {19.5, 21.5, 20},  {22, 23.5, 23},   {24, 27, 25},     {48, 56, 50},     {105, 115, 110},
      {140, 170, 150},   {210, 230, 220},  {375, 400, 380},
  };
  // The bands don't overlap, so their order doesn't affect the result. Voltages in a gap stay as
  // they are: 10.5 becomes 10, while 11.5 remains 11.5.
  for (const TBand& b : bands)
    if (U >= b.Lo && U <= b.Hi) return b.Standard;
  return U;
}

// ---- Cooling types ----

namespace {

struct TCoolingPreset {
  double x, y, k11, k21, k22;
  int32_t tto, ttw;
};

// The index of a row is its cooling code, so rows can't be moved or inserted without changing the
// meaning of existing codes.
constexpr TCoolingPreset CoolingPresets[8] = {
    {0.8, 1.6, 1.0, 1.0, 2.0, 180, 4},   // ONAN, distribution transformer
    {0.8, 1.3, 0.5, 2.0, 2.0, 210, 10},  // ONAN
    {0.8, 1.3, 0.5, 3.0, 2.0, 210, 10},  // ONAN, restricted
    {0.8, 1.3, 0.5, 2.0, 2.0, 150, 7},   // ONAF
    {0.8, 1.3, 0.5, 3.0, 2.0, 150, 7},   // ONAF, restricted
    {1.0, 1.3, 1.0, 1.3, 1.0, 90, 7},    // OF
    {1.0, 1.3, 1.0, 1.45, 1.0, 90, 7},   // OF, restricted
    {1.0, 2.0, 1.0, 1.0, 1.0, 90, 7},    // OD
};

}  // namespace

void CoolingTypeToThermisch(int32_t Code, double& x, double& y, double& k11, double& k21, double& k22,
                            int32_t& tto, int32_t& ttw) {
  // This also guards the table index. GeenCoolingType falls outside the range, so constants that
  // match no preset stay as they were.
  if (Code < 0 || Code > 7) return;
  const TCoolingPreset& p = CoolingPresets[Code];
  x = p.x;
  y = p.y;
  k11 = p.k11;
  k21 = p.k21;
  k22 = p.k22;
  tto = p.tto;
  ttw = p.ttw;
}

int32_t ThermischToCoolingType(double x, double y, double k11, double k21, double k22, int32_t tto, int32_t ttw) {
  for (int32_t code = 7; code >= 0; --code) {
    const TCoolingPreset& p = CoolingPresets[code];
    // The comparison is exact, without a tolerance: a constant that differs from its preset in the
    // last digit gives GeenCoolingType. The rows all differ now; if two became equal, the higher
    // code would win.
    if (p.x == x && p.y == y && p.k11 == k11 && p.k21 == k21 && p.k22 == k22 && p.tto == tto && p.ttw == ttw)
      return code;
  }
  return GeenCoolingType;
}

// ---- Working flags ----

void ClearLLBoolFlags(TNetwerk* Netwerk, int32_t Mask) {
  if (Netwerk == nullptr) return;
  auto clear = [Mask](TKetmarObject* obj) {
    if (obj == nullptr) return;
    // Bit i of the mask belongs to entry i: a mask of 5 clears the first and third entries and
    // leaves the second alone.
    for (size_t i = 0; i < obj->LLBool.size(); ++i)
      if (Mask & (1 << i)) obj->LLBool[i] = false;
  };
  // Elements are reached through the node that holds them, while the other kinds have lists of the
  // network itself. A new kind of network object needs its own loop here, or its flags stay set.
  for (const auto& knooppunt : Netwerk->KnoopLijst) {
    clear(knooppunt.get());
    if (knooppunt)
      for (const auto& element : knooppunt->ElementLijst) clear(element.get());
  }
  for (const auto& o : Netwerk->TakLijst) clear(o.get());
  for (const auto& o : Netwerk->DwTrafoLijst) clear(o.get());
  for (const auto& o : Netwerk->SecundairLijst) clear(o.get());
  for (const auto& o : Netwerk->TekstLijst) clear(o.get());
  for (const auto& o : Netwerk->KaderLijst) clear(o.get());
  for (const auto& o : Netwerk->LegendaLijst) clear(o.get());
}

}  // namespace norvath::inline NORVATH_PRODUCT
