// The positional sections of the secondary objects: measure fields, load
// switches, fuses, circuit breakers and indicators, for every positional
// version. A secondary object names its host by a short reference, found at
// once among the objects read before it; its presentation "#9" hangs from
// the host's presentation on the same sheet. Every kind finishes through
// the core's secondary finish (FinishSecundair): the number, the check and
// the field test of its families. A breaker's references to other breakers
// and measuring points are role lines, resolved after the last line.
// The one difference between 9.4 and 9.5: the last field of a breaker's
// differential protection "#55" is optional in 9.4. Before 9.2 the head has
// no times, the protection types no delays; 9.1, 9.0 and 8.15 differ in the
// flags of each protection function, the place of the selectivity flag, the
// transfer-trip entries and the third current transformer of a measure
// field. 8.14 to 8.12 differ only in the breaker's records: no output delay
// in the current-protection types, a shorter "#55"; 8.12 without the
// load-switch flag, with single blocked breakers, the earth pick-up current
// and the Id of the formula sorts, and with a side selector in place of the
// transfer-trip record "#13". 8.11 to 8.9 keep that selector; they differ in
// the optional or missing fields of the current-protection sorts, 8.10 in
// naming the differential's other measuring points by number, 8.9 in the
// breaker without differential protection (that comes from [PROTECTION])
// and a presentation with an integer dropped behind the distance; 8.9 to
// 8.11 test a measure field at every host terminal and record it on a node.
// 8.8 to 8.6 read 8.9's records less the breaker's unbalance and thermal
// protections, the voltage protection's direction and angle (optional at the
// end of 8.8's "#1", absent before), the measurement files of a measure field,
// the drop-off and reset time of the formula sorts; sort 41 stays as read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/possections.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

constexpr TPosField<TSpanningMeetTrafoType> kSpanningMeetTrafoType[] = {
    {frText, &TSpanningMeetTrafoType::Overzetverhouding},
    {frText, &TSpanningMeetTrafoType::Klasse},
    {frFloat, &TSpanningMeetTrafoType::Vermogen},
};
constexpr TPosField<TStroomMeetTrafoType> kStroomMeetTrafoType[] = {
    {frText, &TStroomMeetTrafoType::Overzetverhouding}, {frText, &TStroomMeetTrafoType::Klasse},
    {frFloat, &TStroomMeetTrafoType::Vermogen},         {frFloat, &TStroomMeetTrafoType::Inom},
    {frFloat, &TStroomMeetTrafoType::Ikdynamisch},      {frFloat, &TStroomMeetTrafoType::Ikthermisch},
    {frFloat, &TStroomMeetTrafoType::Tthermisch},
};

constexpr TPosField<TLastSchakelaar> kLastSchakelaar[] = {
    {frBool, &TLastSchakelaar::Scheiding},
    {frBool, &TLastSchakelaar::Afstandbediening},
    {frFloat, &TLastSchakelaar::Faalfrequentie},
    {frFloat, &TLastSchakelaar::Reparatieduur},
};
constexpr TPosField<TLastSchakelaarType> kLastSchakelaarType[] = {
    {frText, &TLastSchakelaarType::ShortNaam},   {frFloat, &TLastSchakelaarType::Unom},
    {frFloat, &TLastSchakelaarType::Inom},       {frFloat, &TLastSchakelaarType::Ikmaak},
    {frFloat, &TLastSchakelaarType::Ikdynamisch}, {frFloat, &TLastSchakelaarType::Ikthermisch},
    {frFloat, &TLastSchakelaarType::Tthermisch},
};

// The fuse type up to its sixteen points.
constexpr TPosField<TSmeltveiligheidType> kSmeltveiligheidType[] = {
    {frText, &TSmeltveiligheidType::ShortNaam},
    {frFloat, &TSmeltveiligheidType::Unom},
    {frFloat, &TSmeltveiligheidType::Inom},
    {frBool, &TSmeltveiligheidType::Driefasig},
};

// The earth pick-up voltage came with 9.0.
constexpr TPosField<TVerklikker> kVerklikker[] = {
    {frFloat, &TVerklikker::FaseStroom},      {frBool, &TVerklikker::FaseRichtingsgevoelig},
    {frFloat, &TVerklikker::FaseResponsTijd}, {frFloat, &TVerklikker::AardStroom},
    {frFloat, &TVerklikker::AardSpanning, K90}, {frFloat, &TVerklikker::AardResponsTijd},
    {frBool, &TVerklikker::AutoReset},        {frBool, &TVerklikker::VerreMelding},
};

// Breaker "#1" behind the side, up to the breaker type name. The flag to
// ignore the breaker in selectivity studies stands here from 9.2 on, last
// and optional in 9.1, and not before; the load-switch flag came with 8.13.
constexpr TPosField<TVermogenSchakelaar> kVermogenSchakelaarHead[] = {
    {frBool, &TVermogenSchakelaar::EigenlijkLastschakelaar, K813},
    {frFloat, &TVermogenSchakelaar::SpontaanFrequentie},
    {frBool, &TVermogenSchakelaar::VerreMelding},
    {frBool, &TVermogenSchakelaar::Afstandbediening},
    {frFloat, &TVermogenSchakelaar::Weigerkans},
    {frFloat, &TVermogenSchakelaar::Faalfrequentie},
    {frFloat, &TVermogenSchakelaar::Reparatieduur},
    {frBool, &TVermogenSchakelaar::NegerenBijSelectiviteit, K92},
};
// Breaker "#1" behind the transfer-trip flag (and the 8.12 side selector).
constexpr TPosField<TVermogenSchakelaar> kVermogenSchakelaarTail[] = {
    {frFloat, &TVermogenSchakelaar::MeeneemTijd},
    {frBool, &TVermogenSchakelaar::Blokkeer},
    {frBool, &TVermogenSchakelaar::Reserve},
    {frFloat, &TVermogenSchakelaar::ReserveTijd},
    {frBoolOrFalse, &TVermogenSchakelaar::NegerenBijSelectiviteit, K91, K91},
};

constexpr TPosField<TVermogenSchakelaarType> kVermogenSchakelaarType[] = {
    {frText, &TVermogenSchakelaarType::ShortNaam},   {frFloat, &TVermogenSchakelaarType::Unom},
    {frFloat, &TVermogenSchakelaarType::Inom},       {frFloat, &TVermogenSchakelaarType::Schakeltijd},
    {frFloat, &TVermogenSchakelaarType::Ikmaak},     {frFloat, &TVermogenSchakelaarType::Ikbreek},
    {frFloat, &TVermogenSchakelaarType::Ikdynamisch}, {frFloat, &TVermogenSchakelaarType::Ikthermisch},
    {frFloat, &TVermogenSchakelaarType::Tthermisch},
};

// The current-protection type up to its setting sort (the output delay came
// with 8.15, the input delay with 9.2), and the fields of each sort that has
// any (Id in sorts 11 to 15 and 21 came with 8.13).
constexpr TPosField<TStroomType> kStroomTypeHead[] = {
    {frText, &TStroomType::ShortNaam}, {frFloat, &TStroomType::Inom},  {frFloat, &TStroomType::Tinput, K92},
    {frFloat, &TStroomType::Toutput, K815},  {frShort, &TStroomType::InstellingSoort},
};
// Sort 1: the reset time came with 8.11, optional there.
constexpr TPosField<TStroomType> kStroomSort1[] = {
    {frFloat, &TStroomType::Igroot},   {frFloat, &TStroomType::Tgroot},   {frFloat, &TStroomType::Igroter},
    {frFloat, &TStroomType::Tgroter},  {frFloat, &TStroomType::Igrootst}, {frFloat, &TStroomType::Tgrootst},
    {frFloat, &TStroomType::Afval},    {frFloat, &TStroomType::Treset, K811, K811, true},
    {frFloat, &TStroomType::Treset, K812},
};
// Sorts 11 to 15: the drop-off and the reset time came with 8.9; the
// voltage-proportional flag stands behind the reset time and optional in
// 8.10, in front of the drop-off from 8.11 on; the reset method came with
// 8.11, optional there.
constexpr TPosField<TStroomType> kStroomSort11[] = {
    {frFloat, &TStroomType::Igroot},
    {frFloat, &TStroomType::Igroter},
    {frFloat, &TStroomType::Tgroter},
    {frFloat, &TStroomType::Igrootst},
    {frFloat, &TStroomType::Tgrootst},
    {frFloat, &TStroomType::m},
    {frFloat, &TStroomType::Id, K813},
    {frBool, &TStroomType::Uproportioneel, K811},
    {frFloat, &TStroomType::Afval, K89},
    {frFloat, &TStroomType::Treset, K89},
    {frBool, &TStroomType::Uproportioneel, K810, K810, true},
    {frInt8Checked, &TStroomType::Resetmethode, K811, K811, true},
    {frInt8Checked, &TStroomType::Resetmethode, K812},
};
constexpr TPosField<TStroomType> kStroomSort21[] = {
    {frFloat, &TStroomType::Igroot},   {frFloat, &TStroomType::Igroter}, {frFloat, &TStroomType::Tgroter},
    {frFloat, &TStroomType::Igrootst}, {frFloat, &TStroomType::Tgrootst}, {frFloat, &TStroomType::m},
    {frFloat, &TStroomType::Alfa},     {frFloat, &TStroomType::Beta},    {frFloat, &TStroomType::c},
    {frFloat, &TStroomType::d},        {frFloat, &TStroomType::e},       {frFloat, &TStroomType::Id, K813},
    {frFloat, &TStroomType::Afval, K89}, {frFloat, &TStroomType::Treset, K89},
};
constexpr TPosField<TStroomType> kStroomSort31[] = {
    {frFloat, &TStroomType::Igroot},
    {frFloat, &TStroomType::Igroter},
    {frFloat, &TStroomType::Tgroter},
    {frFloat, &TStroomType::m},
};
constexpr TPosField<TStroomType> kStroomSort41[] = {
    {frFloat, &TStroomType::Igroot},   {frFloat, &TStroomType::Tgroot},   {frFloat, &TStroomType::Igroter},
    {frFloat, &TStroomType::Tgroter},  {frFloat, &TStroomType::Igrootst}, {frFloat, &TStroomType::Tgrootst},
    {frFloat, &TStroomType::Ilt},      {frFloat, &TStroomType::Ist},      {frFloat, &TStroomType::Alfa},
    {frFloat, &TStroomType::Afval},
};

constexpr TPosField<TBeveiligingThermisch> kThermisch[] = {
    {frFloat, &TBeveiligingThermisch::Ipre},     {frFloat, &TBeveiligingThermisch::Fa},
    {frFloat, &TBeveiligingThermisch::q},        {frFloat, &TBeveiligingThermisch::Igroot},
    {frFloat, &TBeveiligingThermisch::Taugroot}, {frFloat, &TBeveiligingThermisch::Istart},
    {frFloat, &TBeveiligingThermisch::Taustart}, {frFloat, &TBeveiligingThermisch::Igroter},
    {frFloat, &TBeveiligingThermisch::Tgroter},  {frFloat, &TBeveiligingThermisch::Afval},
};

// The settings behind the type; the last flag came with 9.3, optional up to
// 9.4. k2 to k4 came with 8.14, behind the release and each optional there.
constexpr TPosField<TBeveiligingDifferentiaal> kDifferentiaal[] = {
    {frFloat, &TBeveiligingDifferentiaal::k1},
    {frFloat, &TBeveiligingDifferentiaal::k2, K815},
    {frFloat, &TBeveiligingDifferentiaal::k3, K815},
    {frFloat, &TBeveiligingDifferentiaal::k4, K815},
    {frBool, &TBeveiligingDifferentiaal::Vrijgave},
    {frFloat, &TBeveiligingDifferentiaal::k2, K814, K814, true},
    {frFloat, &TBeveiligingDifferentiaal::k3, K814, K814, true},
    {frFloat, &TBeveiligingDifferentiaal::k4, K814, K814, true},
    {frBoolOrFalse, &TBeveiligingDifferentiaal::GeenEigenMeting, K93, K94},
    {frBool, &TBeveiligingDifferentiaal::GeenEigenMeting, K95},
};

// The voltage-protection type up to Tgroter (the delays came with 9.2);
// Uegroot and Tegroot follow while the line holds more.
constexpr TPosField<TSpanningType> kSpanningType[] = {
    {frText, &TSpanningType::ShortNaam}, {frFloat, &TSpanningType::Unom}, {frFloat, &TSpanningType::Tinput, K92},
    {frFloat, &TSpanningType::Toutput, K92},  {frFloat, &TSpanningType::Uklein},   {frFloat, &TSpanningType::Tklein},
    {frFloat, &TSpanningType::Ukleiner}, {frFloat, &TSpanningType::Tkleiner}, {frFloat, &TSpanningType::Ugroot},
    {frFloat, &TSpanningType::Tgroot},   {frFloat, &TSpanningType::Ugroter},  {frFloat, &TSpanningType::Tgroter},
};

// The delays came with 9.2, the earth pick-up current with 8.13.
constexpr TPosField<TDistantieType> kDistantieTypeHead[] = {
    {frText, &TDistantieType::ShortNaam},
    {frFloat, &TDistantieType::Tinput, K92},
    {frFloat, &TDistantieType::Toutput, K92},
    {frFloat, &TDistantieType::Iegroot, K813},
    {frFloat, &TDistantieType::Igroot}, {frFloat, &TDistantieType::Uklein},
    {frFloat, &TDistantieType::Zklein},   {frFloat, &TDistantieType::Kn},     {frFloat, &TDistantieType::Knhoek},
};

constexpr TVeldFamilie kMeetveldFamilies[] = {kMeetveldVeld};
constexpr TVeldFamilie kSchakelaarFamilies[] = {kSchakelaarVeld};
constexpr TVeldFamilie kBeveiligingFamilies[] = {kBeveiligingVeld};
constexpr TVeldFamilie kVerklikkerFamilies[] = {kVerklikkerVeld};
// A breaker takes the switch place, then the protection place.
constexpr TVeldFamilie kVermogenSchakelaarFamilies[] = {kSchakelaarVeld, kBeveiligingVeld};

// 8.9 and older write one more integer behind a presentation's distance,
// read and dropped.
constexpr TPosField<TSecundairPresentatie> kSecundairAfterAfstand[] = {{frSkipInt, {}, kVersionMin, K89}};

// The object head of the version; a presentation keeps its line style.
constexpr TPosSecundairRows kSecundairRows{kObjectHead<TSecundair>, true, kSecundairAfterAfstand};

template <class T, class FCreate, class FOwn, class FPart, class FBefore>
void ReadSecundairSection(TPosReader& R, const TPosSecundairFinish<T>& Finish, FCreate&& Create, FOwn&& Own,
                          FPart&& Part, FBefore&& Before) {
  ReadPosSecundairSection<T>(R, kSecundairRows, Finish, std::forward<FCreate>(Create), std::forward<FOwn>(Own),
                             std::forward<FPart>(Part), std::forward<FBefore>(Before));
}

constexpr auto kNoPart = kPosNoSecundairPart;
constexpr auto kNothingBefore = kPosNothingBefore;

// ---- Measure field ----

// A host with terminals: a branch, a three-winding transformer or an element.
bool OnHostTerminal(const TKetmarObject* Host) {
  const auto soort = GetKetmarObjectSoort(Host);
  return soort == Tak || soort == DwTrafo || soort == Element;
}

void ReadMeetveldStart(TPosReader& R, TFieldCursor& C, TMeetveld& M) {
  M.SpanningMeetTrafo.Aanwezig = C.Bool();
  M.SpanningMeetTrafo.Functie = C.Text();
  ReadSecundairTypeName(R, C, M, *M.SpanningMeetTrafo.SpanningMeetTrafoType, FindSpanningMeetTrafoType,
                        CopySpanningMeetTrafoType);
  // The third current transformer came with 9.1, its flag optional there.
  const int count = R.AtLeast(K91) ? 3 : 2;
  for (int i = 1; i <= count; ++i) {
    TStroomMeetTrafo& trafo = M.StroomMeetTrafo[i];
    trafo.Aanwezig = i == 3 && R.FileVersion() == K91 ? C.BoolOrFalse() : C.Bool();
    trafo.Functie = C.Text();
    ReadSecundairTypeName(R, C, M, *trafo.StroomMeetTrafoType, FindStroomMeetTrafoType, CopyStroomMeetTrafoType);
  }
}

// "#5": the rest of the record without a leading "Meting op" (exact case),
// trimmed; a blank rest adds nothing, the bare prefix an empty line.
void ReadMeting(TFieldCursor& C, TMeetveld& M) {
  std::string_view rest = C.Rest();
  if (TrimmedText(rest).empty()) return;
  constexpr std::string_view kPrefix = "Meting op";
  if (rest.starts_with(kPrefix)) rest.remove_prefix(kPrefix.size());
  M.Metingen.emplace_back(TrimmedText(rest));
}

bool ReadMeetveldPart(TPosReader& R, std::string_view Tag, TFieldCursor& C, TMeetveld& M) {
  // The third current transformer came with 9.1.
  const int current = Tag == "#3" ? 1 : Tag == "#4" ? 2 : Tag == "#7" && R.AtLeast(K91) ? 3 : 0;
  if (current != 0) {
    ReadLayout<TStroomMeetTrafoType>(C, *M.StroomMeetTrafo[current].StroomMeetTrafoType, kStroomMeetTrafoType,
                                     R.FileVersion());
  } else if (Tag == "#2") {
    ReadLayout<TSpanningMeetTrafoType>(C, *M.SpanningMeetTrafo.SpanningMeetTrafoType, kSpanningMeetTrafoType,
                                       R.FileVersion());
  } else if (Tag == "#5") {
    ReadMeting(C, M);
  } else if (Tag == "#6" && R.AtLeast(K89)) {
    // The measurement files came with 8.9.
    std::string file = C.Text();
    M.Metingenbestanden.push_back(TMetingenbestand{std::move(file), C.Text()});
  } else {
    return false;
  }
  return true;
}

// ---- Circuit breaker ----

// Present, active and the info text (to the next TAB, blanks included) of a
// protection function. 9.0 has no info text; 8.15 one flag for both present
// and active.
template <class B>
void ReadFunctionFlags(TPosReader& R, TFieldCursor& C, B& Bev) {
  Bev.Aanwezig = C.Bool();
  Bev.Actief = R.AtLeast(K90) ? C.Bool() : Bev.Aanwezig;
  if (R.AtLeast(K91)) Bev.Info = C.Tokens.NextTab();
}

// A current or earth-fault protection of "#1": flags, direction, angle and
// type name.
void ReadStroomFunction(TPosReader& R, TFieldCursor& C, const TVermogenSchakelaar& V, TBeveiligingStroom& Bev) {
  ReadFunctionFlags(R, C, Bev);
  Bev.Richting = C.Int();
  Bev.RCA = C.Float();
  ReadSecundairTypeName(R, C, V, *Bev.Type_, FindStroomType, CopyStroomType);
}

void ReadVermogenSchakelaarStart(TPosReader& R, TFieldCursor& C, TVermogenSchakelaar& V) {
  ReadLayout<TVermogenSchakelaar>(C, V, kVermogenSchakelaarHead, R.FileVersion());
  ReadSecundairTypeName(R, C, V, *V.VermogenSchakelaarType, FindVermogenSchakelaarTypeForUnom,
                        CopyVermogenSchakelaarType);
  for (TBeveiligingStroom* bev : {&V.Stroom1, &V.Stroom2, &V.Aard1, &V.Aard2}) ReadStroomFunction(R, C, V, *bev);
  ReadFunctionFlags(R, C, V.Spanning);
  // Before 8.9 the direction and angle stand at the end of the record.
  if (R.AtLeast(K89)) {
    V.Spanning.Richting = C.Int8Checked();
    V.Spanning.RCA = C.Float();
  }
  ReadSecundairTypeName(R, C, V, *V.Spanning.Type_, FindSpanningTypeForUnom, CopySpanningType);
  // 8.9 has no differential flags here: its differential protection comes
  // from the section [PROTECTION].
  if (R.AtLeast(K810)) ReadFunctionFlags(R, C, V.Differentiaal);
  ReadFunctionFlags(R, C, V.Distantie);
  ReadSecundairTypeName(R, C, V, *V.Distantie.Type_, FindDistantieType, CopyDistantieType);
  // The unbalance and thermal protections came with 8.9.
  if (R.AtLeast(K89)) {
    ReadFunctionFlags(R, C, V.Onbalans);
    ReadSecundairTypeName(R, C, V, *V.Onbalans.Type_, FindStroomType, CopyStroomType);
    ReadFunctionFlags(R, C, V.Thermisch);
  }
  if (R.AtLeast(K810)) ReadFunctionFlags(R, C, V.AardDifferentiaal);
  // The vector surge came with 9.3.
  if (R.AtLeast(K93)) ReadFunctionFlags(R, C, V.Vectorsprong);
  V.Meeneem = C.Bool();
  // Up to 8.12 the side whose protection group the breaker takes along (0
  // both, 1 the host's, -1 the node's), parked for DeriveMeeneemSchakelaars.
  if (R.Before(K813)) V.DevInt[1] = C.Int();
  ReadLayout<TVermogenSchakelaar>(C, V, kVermogenSchakelaarTail, R.FileVersion());
  // 8.8 closes with the voltage protection's direction (clamped) and angle,
  // each while the line holds more; 8.7 and 8.6 keep the factory's.
  if (R.FileVersion() == K88) {
    if (!C.AtEnd()) V.Spanning.Richting = C.Short();
    if (!C.AtEnd()) V.Spanning.RCA = C.Float();
  }
}

// A current-protection type record: the head, then the fields of the
// setting sort just read; a sort without fields of its own reads nothing
// more.
void ReadCurrentProtectionTypePart(TPosReader& R, TFieldCursor& C, TStroomType& T) {
  ReadLayout<TStroomType>(C, T, kStroomTypeHead, R.FileVersion());
  std::span<const TPosField<TStroomType>> rows;
  switch (T.InstellingSoort) {
    case 0:
      for (int k = 1; k <= 16; ++k) {
        T.I[k] = C.Float();
        T.t[k] = C.Float();
      }
      return;
    case 1: rows = kStroomSort1; break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: rows = kStroomSort11; break;
    case 21:
      ReadLayout<TStroomType>(C, T, kStroomSort21, R.FileVersion());
      // Up to 8.10 the file gives e times m: divided back while m is
      // positive. A quotient beyond the range of a number is a bad value.
      if (R.Before(K811) && T.m > 0) StoreFinite(T.e / T.m, T.e, C.Bad);
      return;
    case 31:
    case 32:
      if (R.Before(K93)) {
        // 9.2: Igroot and m, then Igroter and Tgroter while the line holds
        // more; before 9.2 Igroot and m alone.
        T.Igroot = C.Float();
        T.m = C.Float();
        if (R.Before(K92)) return;
        if (!C.AtEnd()) T.Igroter = C.Float();
        if (!C.AtEnd()) T.Tgroter = C.Float();
        return;
      }
      rows = kStroomSort31;
      break;
    case 41:
      // 8.12 and older read nothing behind this sort; 8.9 takes it as sort 0
      // without points, the older versions keep it.
      if (R.FileVersion() == K89) T.InstellingSoort = 0;
      if (R.Before(K813)) return;
      rows = kStroomSort41;
      break;
    default: return;
  }
  ReadLayout<TStroomType>(C, T, rows, R.FileVersion());
}

// The points of a characteristic by its letter (exact case): "C" one point
// with Z, "M" one with R, X, Z, "P" five with R, X, Z each; another letter
// reads nothing. Setting the length keeps the points already there.
void ReadZonePoints(TFieldCursor& C, TChar Letter, std::vector<TDistantiePunt>& Punten) {
  size_t count = 0;
  if (Letter == U'C' || Letter == U'M') count = 1;
  else if (Letter == U'P') count = 5;
  else return;
  Punten.resize(count);
  if (Letter == U'C') {
    Punten[0].Z = C.Float();
    return;
  }
  for (TDistantiePunt& p : Punten) {
    p.R = C.Float();
    p.X = C.Float();
    p.Z = C.Float();
  }
}

// "#7": the head, the zones 1, 2, 3 and -1 each with its time, then the
// times 4 and 0. A letter is the first character of its token (an empty
// token the range error).
void ReadDistantieType(TPosReader& R, TFieldCursor& C, TDistantieType& T) {
  ReadLayout<TDistantieType>(C, T, kDistantieTypeHead, R.FileVersion());
  for (const int z : {1, 2, 3, -1}) {
    TDistantieZone& zone = T.Zone[z];
    zone.Aanwezig = C.Bool();
    if (zone.Aanwezig) {
      zone.Karakteristiek = FirstCharacter(C.Text());
      ReadZonePoints(C, zone.Karakteristiek, zone.Punten);
      zone.AardfoutAanwezig = C.Bool();
      if (zone.AardfoutAanwezig) {
        zone.AardfoutKarakteristiek = FirstCharacter(C.Text());
        ReadZonePoints(C, zone.AardfoutKarakteristiek, zone.AardfoutPunten);
      }
    }
    T.t[z] = C.Float();
  }
  T.t[4] = C.Float();
  T.t[0] = C.Float();
}

// "#6": twelve fields, then from 9.4 on Uegroot and Tegroot while the line
// holds more.
void ReadSpanningType(TPosReader& R, TFieldCursor& C, TSpanningType& T) {
  ReadLayout<TSpanningType>(C, T, kSpanningType, R.FileVersion());
  if (R.Before(K94) || C.AtEnd()) return;
  T.Uegroot = C.Float();
  if (C.AtEnd()) return;
  T.Tegroot = C.Float();
}

// A reference record: groups of Count integers while the line holds more,
// each parked as Lead and its numbers in decimal joined by blanks in the
// list of Slot (a repeated record replaces the list where the version says
// so). A group cut short reads its missing numbers as 0 and is a bad value.
void ParkNumberGroups(TPosReader& R, TFieldCursor& C, TVermogenSchakelaar& V, std::string_view Role, int Count,
                      uint8_t Slot, std::string_view Lead = {}) {
  TPosRefList list(R, V, Role, Slot);
  while (!C.AtEnd()) {
    std::string text(Lead);
    for (int i = 0; i < Count; ++i) {
      if (i > 0) text += ' ';
      text += C.NumberText();
    }
    list.Add(std::move(text));
  }
}

TStroomType* StroomTypeOfTag(const TPosReader& R, std::string_view Tag, TVermogenSchakelaar& V) {
  if (Tag == "#3") return V.Stroom1.Type_.get();
  if (Tag == "#4") return V.Stroom2.Type_.get();
  if (Tag == "#5") return V.Aard1.Type_.get();
  if (Tag == "#52") return V.Aard2.Type_.get();
  // The unbalance protection came with 8.9.
  if (Tag == "#53" && R.AtLeast(K89)) return V.Onbalans.Type_.get();
  return nullptr;
}

bool ReadVermogenSchakelaarPart(TPosReader& R, std::string_view Tag, TFieldCursor& C, TVermogenSchakelaar& V) {
  const TFileVersion index = R.FileVersion();
  if (TStroomType* st = StroomTypeOfTag(R, Tag, V)) {
    ReadCurrentProtectionTypePart(R, C, *st);
  } else if (Tag == "#2") {
    ReadLayout<TVermogenSchakelaarType>(C, *V.VermogenSchakelaarType, kVermogenSchakelaarType, index);
  } else if (Tag == "#54" && R.AtLeast(K89)) {
    ReadLayout<TBeveiligingThermisch>(C, V.Thermisch, kThermisch, index);
  } else if (Tag == "#55" && R.AtLeast(K810)) {
    ReadLayout<RDifferentiaalType>(C, V.Differentiaal.Type_, kDifferentiaalType, index);
    ReadLayout<TBeveiligingDifferentiaal>(C, V.Differentiaal, kDifferentiaal, index);
  } else if (Tag == "#56" && R.AtLeast(K810)) {
    // 8.10 names the other measuring points by breaker number alone.
    TPosRefList list(R, V, "differentiaalbeveiligingandermeetpunt", 3);
    while (!C.AtEnd()) list.Add(R.AtLeast(K811) ? C.Text() : C.NumberText());
  } else if (Tag == "#57" && R.AtLeast(K810)) {
    V.AardDifferentiaal.dIgroot = C.Float();
    V.AardDifferentiaal.Tgroot = C.Float();
    // Found at once: only an object read before this line.
    if (TKetmarObject* other = ObjectByReference(R.Tables(), C.Text())) V.AardDifferentiaal.AnderMeetpunt = other;
  } else if (Tag == "#58" && R.AtLeast(K93)) {
    V.Vectorsprong.dPhigroot = C.Float();
    V.Vectorsprong.Tgroot = C.Float();
  } else if (Tag == "#6") {
    ReadSpanningType(R, C, *V.Spanning.Type_);
  } else if (Tag == "#7") {
    ReadDistantieType(R, C, *V.Distantie.Type_);
  } else if (Tag == "#11") {
    // 8.12 names the blocked breakers alone: both indexes 0.
    ParkNumberGroups(R, C, V, "blokkeerbeveiliging", R.AtLeast(K813) ? 3 : 1, 1);
  } else if (Tag == "#12") {
    // The reserve breakers of every "#12" add up.
    while (!C.AtEnd()) ParkAccumulated(R, V, "reservevermogenschakelaar", 2, C.NumberText());
  } else if (Tag == "#13" && R.AtLeast(K813)) {
    // Before 9.1 an entry is the breaker alone: own index 0. 8.12 has no
    // such record: its breakers take along by protection group.
    if (R.AtLeast(K91))
      ParkNumberGroups(R, C, V, "meeneemvermogenschakelaar", 2, 2);
    else
      ParkNumberGroups(R, C, V, "meeneemvermogenschakelaar", 1, 2, "0 ");
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadMeasureFieldSection(TPosReader& R) {
  // A measure field takes its place only at a terminal of its host, except
  // in 8.9 to 8.11: there it is tested at a branch, three-winding transformer
  // or element end (side 2 of a transformer load at the stand-in node 0
  // included) and takes its place on a node too.
  TPosSecundairFinish<TMeetveld> finish{CheckMeetveld, kMeetveldFamilies, true};
  if (R.Between(K89, K811)) {
    finish.AtSideOnly = false;
    finish.TestsHost = OnHostTerminal;
  }
  ReadSecundairSection<TMeetveld>(
      R, finish, CreateMeetveld,
      [&](TFieldCursor& C, TMeetveld& M) { ReadMeetveldStart(R, C, M); },
      [&](std::string_view Tag, TFieldCursor& C, TMeetveld& M) { return ReadMeetveldPart(R, Tag, C, M); },
      kNothingBefore);
}

void ReadLoadSwitchSection(TPosReader& R) {
  ReadSecundairSection<TLastSchakelaar>(
      R, {CheckLastSchakelaar, kSchakelaarFamilies}, CreateLastSchakelaar,
      [&](TFieldCursor& C, TLastSchakelaar& S) {
        ReadLayout<TLastSchakelaar>(C, S, kLastSchakelaar, R.FileVersion());
        ReadSecundairTypeName(R, C, S, *S.LastSchakelaarType, FindLastSchakelaarTypeForUnom, CopyLastSchakelaarType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TLastSchakelaar& S) {
        if (Tag != "#2") return false;
        ReadLayout<TLastSchakelaarType>(C, *S.LastSchakelaarType, kLastSchakelaarType, R.FileVersion());
        return true;
      },
      [&](TLastSchakelaar& S) { CompleteLastSchakelaarType(S, R.Netwerk.DummyLaagspanningsknooppunt.get()); });
}

void ReadFuseSection(TPosReader& R) {
  ReadSecundairSection<TSmeltVeiligheid>(
      R, {CheckSmeltVeiligheid, kBeveiligingFamilies}, CreateSmeltVeiligheid,
      [&](TFieldCursor& C, TSmeltVeiligheid& S) {
        ReadSecundairTypeName(
            R, C, S, *S.SmeltveiligheidType,
            [](std::string_view Naam, double Unom) { return FindSmeltveiligheidTypeForUnom(Naam, Unom, false); },
            CopySmeltveiligheidType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TSmeltVeiligheid& S) {
        if (Tag != "#2") return false;
        TSmeltveiligheidType& T = *S.SmeltveiligheidType;
        ReadLayout<TSmeltveiligheidType>(C, T, kSmeltveiligheidType, R.FileVersion());
        for (int k = 1; k <= 16; ++k) {
          T.I[k] = C.Float();
          T.t[k] = C.Float();
        }
        return true;
      },
      [&](TSmeltVeiligheid& S) {
        TKnooppunt* dummy = R.Netwerk.DummyLaagspanningsknooppunt.get();
        ApplySmeltveiligheidTypeAlias(S, dummy);
        CompleteSmeltveiligheidType(S, dummy);
      });
}

void ReadCircuitBreakerSection(TPosReader& R) {
  ReadSecundairSection<TVermogenSchakelaar>(
      R, {CheckVermogenSchakelaar, kVermogenSchakelaarFamilies}, CreateVermogenSchakelaar,
      [&](TFieldCursor& C, TVermogenSchakelaar& V) { ReadVermogenSchakelaarStart(R, C, V); },
      [&](std::string_view Tag, TFieldCursor& C, TVermogenSchakelaar& V) {
        return ReadVermogenSchakelaarPart(R, Tag, C, V);
      },
      [&](TVermogenSchakelaar& V) {
        CompleteVermogenSchakelaarType(V, R.Netwerk.DummyLaagspanningsknooppunt.get());
      });
}

void ReadIndicatorSection(TPosReader& R) {
  ReadSecundairSection<TVerklikker>(
      R, {CheckVerklikker, kVerklikkerFamilies}, CreateVerklikker,
      [&](TFieldCursor& C, TVerklikker& V) { ReadLayout<TVerklikker>(C, V, kVerklikker, R.FileVersion()); }, kNoPart,
      kNothingBefore);
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
