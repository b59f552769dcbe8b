/*
 * Checks the small calculations and lookups that work on the network model: grid snapping, cable
 * and line totals, tap positions, file codes, particulars, the place of secondary objects and
 * standard voltages. Expected totals are mostly written as formulas, so the way a value is built
 * up can be read from the test. Conversions with a reverse are run both ways, and unknown input is
 * tried to pin the fallback value. Some functions also write into objects or variables passed by
 * the caller, and the tests check what is changed and what is left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model/data.h"
#include "model/netutils.h"
#include "model/soort.h"

using namespace norvath;

// ---- Drawing grid ----

TEST(NetutilsSnapToGrid, RoundsToTheNearestGridLineHalvesAwayFromZero) {
  // The grid step is 20. The values fit adding 10 away from zero and cutting back to a multiple of
  // 20: 29 becomes 39 and then 20, 30 becomes 40 and stays, -10 becomes -20.
  const struct {
    int32_t in, out;
  } cases[] = {
      {0, 0},     {9, 0},       {10, 20},     {29, 20},   {30, 40},   {-9, 0},
      {-10, -20}, {-29, -20},   {-30, -40},   {40, 40},   {-40, -40},
      {2147483637, 2147483640}, {-2147483637, -2147483640},  // the last values whose half-grid sum fits
  };
  for (const auto& c : cases) EXPECT_EQ(SnapToGrid(c.in), c.out) << c.in;
}

// The first values that no longer fit: 2147483638 + 10 is one above the largest 32-bit integer,
// and -2147483639 - 10 is one below the smallest. An error is raised instead of wrapping to the
// other end of the drawing.
TEST(NetutilsSnapToGrid, OverflowAtTheLimitsRaises) {
  constexpr int32_t hi = std::numeric_limits<int32_t>::max();
  constexpr int32_t lo = std::numeric_limits<int32_t>::min();
  for (int32_t c : {hi, hi - 9, lo, lo + 9}) EXPECT_THROW(SnapToGrid(c), EIntOverflow) << c;
}

// ---- Temperature correction ----

TEST(NetutilsTemperatureCorrection, LinearAroundTwentyDegrees) {
  // Each temperature counts as (T - 20) x 0.004 + 1, so 70 gives 1.2 and 20 gives 1. The factor is
  // the first divided by the second, and swapping the arguments inverts it.
  EXPECT_DOUBLE_EQ(TempCorrectionFactor(70, 20), 1.2);
  EXPECT_DOUBLE_EQ(TempCorrectionFactor(20, 70), 1 / 1.2);
  EXPECT_DOUBLE_EQ(TempCorrectedR(70, 20, 0.5), 0.6);
  // R0 moves by the same amount as R.
  EXPECT_DOUBLE_EQ(TempCorrectedR0(70, 20, 0.5, 2.0), 2.1);
  // A reference temperature whose denominator is 0 gives 0, never infinity.
  EXPECT_EQ(TempCorrectionFactor(70, -230), 0);
  // At a reference of -230 the denominator is -250 x 0.004 + 1 = 0 and the factor becomes 0. R
  // then drops from 0.5 to 0, and R0 drops by the same 0.5, from 2.0 to 1.5.
  EXPECT_EQ(TempCorrectedR0(70, -230, 0.5, 2.0), 1.5);
}

// ---- Cable totals ----

namespace {

// Adds one part with its own type record to the cable. The arguments are the values the totals
// treat differently; the rest is the same for every part.
void AddDeel(TKabel& kabel, const char* naam, double lengte, int32_t parallel, double rf, int32_t gselect,
             double r, double x, double r0, double x0, double tik1s, double ik1s) {
  auto deel = std::make_unique<TKabeldeel>();
  deel->Kabeltype = std::make_unique<TKabeltype>();
  TKabeltype& t = *deel->Kabeltype;
  t.Naam = naam;
  t.R = r;
  t.X = x;
  t.R0 = r0;
  t.X0 = x0;
  t.C = 0.5;
  t.C0 = 0.3;
  t.TanDelta = 0.01;
  t.Prijs = 10;
  // Four different ratings, so that a total shows which one Gselect picked: 1 selects the 200.
  t.Inom0 = 100;
  t.Inom1 = 200;
  t.Inom2 = 300;
  t.Inom3 = 400;
  t.Ik1s = ik1s;
  // With a reference temperature of 20 the denominator of the correction is 1, which keeps the
  // expected values simple.
  t.TR = 20;
  t.TIk1s = tik1s;
  t.Frequentie = 50;
  deel->Lengte = lengte;
  deel->Parallel = parallel;
  deel->Rf = rf;
  deel->Gselect = gselect;
  kabel.Kabeldelen.push_back(std::move(deel));
}

// A paper-insulated part of 1000 m, two in parallel, and a plastic part of
// 500 m without a chosen rating.
std::unique_ptr<TKabel> TweeDelen() {
  // The parts differ in length, parallel count and insulation, so a total that skipped one of
  // these would come out wrong.
  auto kabel = std::make_unique<TKabel>();
  AddDeel(*kabel, "GPLK 3x150", 1000, 2, 0.9, 1, 0.2, 0.1, 0.8, 0.4, 160, 14);
  // The 7 is the Gselect value and matches none of the four ratings, so this part has no rated
  // current.
  AddDeel(*kabel, "XLPE 3x240", 500, 1, 1.0, 7, 0.125, 0.08, 0.5, 0.3, 90, 20);
  return kabel;
}

}  // namespace

// Impedances are per km and divided by the parallel count, while capacitance, losses and price are
// multiplied by it. R is 0.2 x 1 / 2 + 0.125 x 0.5 = 0.1625, and the price is 20000 + 5000.
TEST(NetutilsCableTotals, SumsAndSmallestValuesByKey) {
  const auto kabel = TweeDelen();
  auto total = [&](const char* key) { return GetKabelTotaal(kabel.get(), 50, false, 20, 20, key); };
  EXPECT_DOUBLE_EQ(total("LENGTE"), 1500);
  EXPECT_DOUBLE_EQ(total("PRIJS"), 10 * 2 * 1000 + 10 * 1 * 500);
  EXPECT_DOUBLE_EQ(total("R"), 0.1 + 0.0625);
  EXPECT_DOUBLE_EQ(total("C"), 0.5 * 2 * 1000 / 1000 + 0.5 * 1 * 500 / 1000);
  EXPECT_DOUBLE_EQ(total("D0"), 0.3 * 0.01 * 2 + 0.3 * 0.01 * 0.5);
  EXPECT_DOUBLE_EQ(total("X0"), 0.4 / 2 + 0.3 / 2);
  // Only the first part has a rating: 200 A x 2 x 0.9.
  EXPECT_DOUBLE_EQ(total("INOM_"), 360);
  // The weakest part decides: two in parallel carry 14 x 2 = 28, the second part 20.
  EXPECT_DOUBLE_EQ(total("IK1S"), 20);
  // Keys ignore case; "INOM" without the underscore is no cable key.
  EXPECT_DOUBLE_EQ(total("x"), total("X"));
  // An unknown key gives 0 and no error, so a mistyped key looks like a cable without that value.
  EXPECT_EQ(total("INOM"), 0);
  EXPECT_EQ(total("Q"), 0);
}

TEST(NetutilsCableTotals, FrequencyAndTemperatureCorrection) {
  const auto kabel = TweeDelen();
  // X scales with the frequency, X0 never does.
  EXPECT_DOUBLE_EQ(GetKabelTotaal(kabel.get(), 60, false, 20, 20, "X"), 0.1 * 60 / 50 / 2 + 0.5 * 0.08 * 60 / 50);
  EXPECT_DOUBLE_EQ(GetKabelTotaal(kabel.get(), 60, false, 20, 20, "X0"),
                   GetKabelTotaal(kabel.get(), 50, false, 20, 20, "X0"));
  // The paper part takes 70 degC, the other 999: its TIk1s of 90 raised to 150.
  const double r = GetKabelTotaal(kabel.get(), 50, true, 70, 999, "R");
  // The paper part is corrected by 1.2 and the plastic one by 130 x 0.004 + 1 = 1.52, which gives
  // 0.12 + 0.095 = 0.215.
  EXPECT_DOUBLE_EQ(r, 0.2 * 1.2 / 2 + 0.5 * 0.125 * 1.52);
  const double r0 = GetKabelTotaal(kabel.get(), 50, true, 70, 999, "R0");
  // R0 takes over the change of R per km before length and parallel count are applied: the first
  // part goes from 0.8 to 0.84, the second from 0.5 to 0.565.
  EXPECT_DOUBLE_EQ(r0, (0.8 - 0.2 + 0.2 * 1.2) / 2 + 0.5 * (0.5 - 0.125 + 0.125 * 1.52));
  // The correction applies only when asked for.
  EXPECT_DOUBLE_EQ(GetKabelTotaal(kabel.get(), 50, false, 70, 999, "R"), 0.1 + 0.0625);
}

TEST(NetutilsCableTotals, ParallelZeroGivesZeroInsteadOfInfinity) {
  TKabel kabel;
  // The 0 after the length is the parallel count. The impedance keys would divide by it, so they
  // need the special treatment checked here; the multiplied keys become 0 by themselves.
  AddDeel(kabel, "XLPE", 100, 0, 1.0, 0, 0.2, 0.1, 0.8, 0.4, 250, 14);
  for (const char* key : {"R", "X", "R0", "X0", "C", "D", "C0", "D0", "PRIJS", "INOM_", "IK1S"}) {
    const double v = GetKabelTotaal(&kabel, 50, true, 20, 20, key);
    EXPECT_TRUE(std::isfinite(v)) << key;
    EXPECT_EQ(v, 0) << key;
  }
  // Length does not depend on the parallel count, so it is still reported.
  EXPECT_EQ(GetKabelTotaal(&kabel, 50, true, 20, 20, "LENGTE"), 100);
}

// The accepted names contain PLK or PILC, at the start or further on, in capitals or not. A
// shortened or interrupted form such as "PIL" or "P LK" does not count.
TEST(NetutilsCableTotals, PaperCableByTypeName) {
  TKabeltype t;
  for (const char* naam : {"GPLK 3x95", "pilc 150", "xPlKx"}) {
    t.Naam = naam;
    EXPECT_TRUE(IsPaperCable(t)) << naam;
  }
  for (const char* naam : {"XLPE 3x240", "PIL", "P LK", ""}) {
    t.Naam = naam;
    EXPECT_FALSE(IsPaperCable(t)) << naam;
  }
}

// ---- Line totals ----

TEST(NetutilsLineTotals, WholePartValuesOneTemperatureForAllParts) {
  TVerbinding v;
  // Both parts are 1000 m long, so per-km values and part totals are equal and the sums can be
  // read off directly.
  auto add = [&](double r, double r0, double tr, double inom, double tik1s) {
    auto d = std::make_unique<TVerbindingdeel>();
    d->Lengte = 1000;
    d->R = r;
    d->X = 0.4;
    d->C = 0.01;
    d->R0 = r0;
    d->X0 = 1.2;
    d->C0 = 0.005;
    d->TR = tr;
    d->Inom = inom;
    d->TIk1s = tik1s;
    v.Verbindingdelen.push_back(std::move(d));
  };
  add(1.0, 3.0, 30, 400, 100);
  add(2.0, 5.0, 20, 300, 200);
  EXPECT_DOUBLE_EQ(GetVerbindingTotaal(&v, false, 20, "lengte"), 2000);
  EXPECT_DOUBLE_EQ(GetVerbindingTotaal(&v, false, 20, "R"), 3.0);
  EXPECT_DOUBLE_EQ(GetVerbindingTotaal(&v, false, 20, "X0"), 2.4);
  // The current is that of the weakest part, not a sum. Lines accept the key with and without the
  // underscore, unlike cables.
  EXPECT_DOUBLE_EQ(GetVerbindingTotaal(&v, false, 20, "INOM"), 300);
  EXPECT_DOUBLE_EQ(GetVerbindingTotaal(&v, false, 20, "INOM_"), 300);
  EXPECT_EQ(GetVerbindingTotaal(&v, false, 20, "IK1S"), 0);
  // 999: the lowest of the parts' TIk1s, each at least 150, serves both parts.
  const double t = 150;
  // The parts have TIk1s 100 and 200, which become 150 and 200, so 150 is used for both. The first
  // part has its reference at 30 and is divided by 1.04; the second has it at 20 and is divided by
  // 1.
  const double r1 = 1.0 * ((t - 20) * 0.004 + 1) / ((30 - 20) * 0.004 + 1);
  const double r2 = 2.0 * ((t - 20) * 0.004 + 1);
  EXPECT_DOUBLE_EQ(GetVerbindingTotaal(&v, true, 999, "R"), r1 + r2);
  EXPECT_DOUBLE_EQ(GetVerbindingTotaal(&v, true, 999, "R0"), (3.0 - 1.0 + r1) + (5.0 - 2.0 + r2));
}

// ---- Tap position ----

TEST(NetutilsTapPosition, VoltageAndPositionBothWays) {
  TTrafotype t;
  t.Tapzijde = 1;
  t.Unom1 = 10;
  t.Unom2 = 0.4;
  t.Tapmin = 1;
  t.Tapnom = 3;
  t.Tapmax = 5;
  t.Tapgrootte = 0.25;
  double tap = -1;
  // (10.5 - 10) / 0.25 is 2 steps, and 2 above the nominal position 3 is 5, the last one in the
  // range. At 10.75 the result is 6, so the function returns false.
  EXPECT_TRUE(SpanningToTapPosition(t, 10.5, tap));
  EXPECT_EQ(tap, 5);
  EXPECT_FALSE(SpanningToTapPosition(t, 10.75, tap));
  EXPECT_EQ(tap, 6);  // set even when outside the range
  EXPECT_DOUBLE_EQ(TapPositionToSpanning(t, 5), 10.5);

  // A reversed range counts the steps the other way.
  t.Tapmin = 5;
  t.Tapmax = 1;
  // With Tapmin above Tapmax the 2 steps are subtracted from 3, so the same voltage now belongs to
  // position 1.
  EXPECT_TRUE(SpanningToTapPosition(t, 10.5, tap));
  EXPECT_EQ(tap, 1);
  EXPECT_DOUBLE_EQ(TapPositionToSpanning(t, 1), 10.5);

  // Side 2 uses Unom2; another side gives no voltage.
  t.Tapzijde = 2;
  // At the nominal position no steps are added, so the result is exactly the rated voltage of the
  // chosen side.
  EXPECT_DOUBLE_EQ(TapPositionToSpanning(t, 3), 0.4);
  t.Tapzijde = 0;
  EXPECT_EQ(TapPositionToSpanning(t, 4), 0);

  // Without a step size only the rated voltage succeeds.
  t.Tapzijde = 1;
  t.Tapgrootte = 0;
  // Set to a value no position has, so the next check can show that a failed conversion without a
  // step size leaves the variable alone.
  tap = -1;
  EXPECT_FALSE(SpanningToTapPosition(t, 10.5, tap));
  EXPECT_EQ(tap, -1);
  // At the rated voltage no step is needed, so the nominal position is returned without dividing
  // by the step size.
  EXPECT_TRUE(SpanningToTapPosition(t, 10, tap));
  EXPECT_EQ(tap, 3);
}

// ---- File forms ----

TEST(NetutilsFileCodes, NodeSymbolsBothWays) {
  const struct {
    TKnooppuntSymbool s;
    int32_t code;
  } table[] = {
      {ksVerticaal, 1},        {ksHorizontaal, 2},      {ksDichteCirkel, 11},   {ksOpenCirkel, 12},
      {ksHalfOpenCirkel, 13},  {ksDichtVierkant, 21},   {ksOpenVierkant, 22},   {ksHalfOpenVierkant, 23},
      {ksDichteDriehoek, 31},  {ksOpenDriehoek, 32},    {ksDichteRuit, 41},     {ksOpenRuit, 42},
      {ksDichteRechtHoek, 51}, {ksOpenRechthoek, 52},   {ksHalfOpenRechthoek, 53},
  };
  // Each pair is checked in both directions, because a file must give back the symbol that was
  // written to it.
  for (const auto& e : table) {
    EXPECT_EQ(KnooppuntSymboolToFileCode(e.s), e.code);
    EXPECT_EQ(FileCodeToKnooppuntSymbool(e.code), e.s);
  }
  // An unknown code falls back to the filled circle. It is therefore not preserved: writing that
  // symbol again gives 11.
  for (int32_t unknown : {0, 3, 99, -1}) EXPECT_EQ(FileCodeToKnooppuntSymbool(unknown), ksDichteCirkel) << unknown;
  // A symbol outside the enumeration is written as 0, which is read back as the filled circle as
  // well.
  EXPECT_EQ(KnooppuntSymboolToFileCode(static_cast<TKnooppuntSymbool>(15)), 0);
}

TEST(NetutilsFileCodes, SpecialTransformerKindsBothWays) {
  const struct {
    TSpecialTrafoSoort s;
    int32_t code;
  } table[] = {
      {stSpaarYd11, 1}, {stSpaarYa0, 2},  {stSpaarYNa0, 3}, {stSpaarYNa0asym, 4}, {stBooster, 11},
      {stDwars, 12},    {stScheefRS, 13}, {stScheefRT, 14}, {stAxa, 21},          {stRelo, 31},
  };
  for (const auto& e : table) {
    EXPECT_EQ(SpecialTrafoSoortToFileCode(e.s), e.code);
    EXPECT_EQ(FileCodeToSpecialTrafoSoort(e.code), e.s);
  }
  // Here 0 stands for no kind, and unknown codes are read as no kind too, so stGeen survives being
  // written and read.
  EXPECT_EQ(SpecialTrafoSoortToFileCode(stGeen), 0);
  EXPECT_EQ(SpecialTrafoSoortToFileCode(static_cast<TSpecialTrafoSoort>(11)), 0);
  for (int32_t unknown : {0, 5, 8, 99, -1}) EXPECT_EQ(FileCodeToSpecialTrafoSoort(unknown), stGeen) << unknown;
}

TEST(NetutilsFileCodes, WindingConnections) {
  const struct {
    TSchakeling s;
    const char* text;
  } table[] = {{sD, "D"}, {sY, "Y"}, {sYN, "YN"}, {sZ, "Z"}, {sZN, "ZN"}};
  for (const auto& e : table) {
    EXPECT_EQ(SchakelingToText(e.s), e.text);
    EXPECT_EQ(TextToSchakeling(e.text), e.s);
  }
  // The text for no connection is a question mark, which the reverse conversion also reads as
  // sGeen.
  EXPECT_EQ(SchakelingToText(sGeen), "?");
  // Reading ignores case but is otherwise strict: a leading blank or a combination such as "DY"
  // gives no connection.
  EXPECT_EQ(TextToSchakeling("yn"), sYN);
  EXPECT_EQ(TextToSchakeling("zn"), sZN);
  for (const char* t : {"?", "", " D", "DY", "N"}) EXPECT_EQ(TextToSchakeling(t), sGeen) << t;
}

// ---- Particulars ----

TEST(NetutilsParticulars, ValuesByNameWithMarkersAndRepeats) {
  const TStringList lines = {"//id = A", "ID=b", "!ID=a", "id=", "naam=x", "ID zonder is", " !! Id = c ", "/ID=B"};
  // The lines yield A, b, a, an empty value, nothing for the line without an equals sign, then c
  // and B. Empty values are skipped and repeats are dropped ignoring case, with the first spelling
  // kept, so A;b;c remains.
  EXPECT_EQ(GetBijzonderhedenValues(lines, "ID"), "A;b;c");
  EXPECT_EQ(GetBijzonderhedenValues(lines, "naam"), "x");
  EXPECT_EQ(GetBijzonderhedenValues(lines, "onbekend"), "");
  EXPECT_EQ(GetBijzonderhedenValues({"/ /ID=a"}, "ID"), "");  // one marker only, then trimmed

  EXPECT_TRUE(HasBijzonderhedenValue(lines, "id", "B"));
  EXPECT_TRUE(HasBijzonderhedenValue(lines, "Id", "C"));
  // The list does hold an "id=" line, but an empty value never counts as present.
  EXPECT_FALSE(HasBijzonderhedenValue(lines, "ID", ""));
  EXPECT_FALSE(HasBijzonderhedenValue(lines, "ID", "d"));
}

TEST(NetutilsParticulars, IdentifierOfAnObject) {
  TKnooppunt k;
  k.Bijzonderheden = {"ID=uit lijst"};
  // The node's own ID field goes before its particulars. Only when the field is blank, as in the
  // next step, is the list used.
  k.ID = "K-7";
  EXPECT_EQ(GetKetmarObjectID(&k), "K-7");
  k.ID = "  ";
  EXPECT_EQ(GetKetmarObjectID(&k), "uit lijst");

  TKabel kabel;
  kabel.Bijzonderheden = {"ID=K1", "id=K2"};
  // Several ID lines are all returned, in their order and joined by semicolons.
  EXPECT_EQ(GetKetmarObjectID(&kabel), "K1;K2");
  TKader kader;
  kader.Bijzonderheden = {"ID=F"};
  EXPECT_EQ(GetKetmarObjectID(&kader), "F");
  TMeetveld meetveld;
  meetveld.Bijzonderheden = {"ID=M"};
  EXPECT_EQ(GetKetmarObjectID(&meetveld), "M");

  TTekst tekst;
  TLegenda legenda;
  TRailSysteem rail;
  // These kinds have no identifier at all, and neither has a null pointer; the answer is an empty
  // text and not an error.
  EXPECT_EQ(GetKetmarObjectID(&tekst), "");
  EXPECT_EQ(GetKetmarObjectID(&legenda), "");
  EXPECT_EQ(GetKetmarObjectID(&rail), "");
  EXPECT_EQ(GetKetmarObjectID(nullptr), "");
}

// ---- Where secondary objects sit ----

TEST(NetutilsSecundairPlace, NodeFieldAndSwitchStateAtTheSide) {
  TKnooppunt n1, n2, n3;
  TKabel kabel;
  kabel.FirstKnoop = &n1;
  kabel.SecKnoop = &n2;
  kabel.FirstVeld = "V1";
  kabel.SecVeld = "V2";
  // The two ends get opposite switch states, so a mix-up of the sides would show.
  kabel._FirstClosed = true;
  kabel._SecClosed = false;
  TDwTrafo dw;
  dw.FirstKnoop = &n1;
  dw.SecKnoop = &n2;
  dw.ThirdKnoop = &n3;
  dw.ThirdVeld = "V3";
  dw._ThirdClosed = true;
  // The functions want a node to hand out for the low-voltage side of an element. No case in this
  // test has an element as host, so it must never be returned here.
  auto dummy = CreateDummyLaagspanningsknooppunt();

  TLastSchakelaar s;
  s.KetmarObject = &kabel;
  // A state of 1 is closed, 0 is open and -1 means there is no switch to report. A side the host
  // does not have gives no node, no field and -1. A node as host is returned for side 0 and 1
  // alike, yet its side never counts as valid.
  const struct {
    TKetmarObject* host;
    int8_t zijde;
    TKnooppunt* knoop;
    const char* veld;
    bool valid;
    int32_t state;
  } cases[] = {
      {&kabel, 1, &n1, "V1", true, 1},  {&kabel, 2, &n2, "V2", true, 0},   {&kabel, 3, nullptr, "", false, -1},
      {&kabel, 0, nullptr, "", false, -1}, {&dw, 3, &n3, "V3", true, 1},   {&dw, 4, nullptr, "", false, -1},
      {&n1, 0, &n1, "", false, -1},     {&n1, 1, &n1, "", false, -1},      {nullptr, 1, nullptr, "", false, -1},
  };
  for (const auto& c : cases) {
    s.KetmarObject = c.host;
    s.Zijde = c.zijde;
    EXPECT_EQ(GetSecundairKnooppunt(&s, dummy.get()), c.knoop) << int(c.zijde);
    EXPECT_EQ(GetSecundairVeld(&s), c.veld) << int(c.zijde);
    EXPECT_EQ(IsSecundairZijdeValid(&s), c.valid) << int(c.zijde);
    EXPECT_EQ(GetSwitchStateOfSecundair(&s), c.state) << int(c.zijde);
  }

  // Only load switches and circuit breakers report a switch state.
  TMeetveld meetveld;
  meetveld.KetmarObject = &kabel;
  meetveld.Zijde = 1;
  EXPECT_EQ(GetSwitchStateOfSecundair(&meetveld), -1);
  TVermogenSchakelaar vs;
  vs.KetmarObject = &kabel;
  vs.Zijde = 1;
  EXPECT_EQ(GetSwitchStateOfSecundair(&vs), 1);
  EXPECT_EQ(GetKnooppuntAtZijde(&dw, 2), &n2);
  EXPECT_EQ(GetKnooppuntAtZijde(nullptr, 1), nullptr);
  // Asked directly, a node has no sides and gives null, although the lookup for a secondary object
  // hosted on a node returns that node.
  EXPECT_EQ(GetKnooppuntAtZijde(&n1, 1), nullptr);
}

TEST(NetutilsSecundairPlace, ElementSideTwoIsTheCallersDummyNode) {
  TKnooppunt n1;
  TTrafoBel trafoBel;
  trafoBel.Knooppunt = &n1;
  trafoBel.Veld = "V9";
  trafoBel._Closed = true;
  trafoBel.TrafoType = std::make_unique<TTrafotype>();
  trafoBel.TrafoType->Unom2 = 10.7;
  auto dummy = CreateDummyLaagspanningsknooppunt();
  // A second dummy shows that the voltage is written only into the node that was passed in.
  auto other = CreateDummyLaagspanningsknooppunt();

  TMeetveld s;
  s.KetmarObject = &trafoBel;
  s.Zijde = 1;
  EXPECT_EQ(GetSecundairKnooppunt(&s, dummy.get()), &n1);
  EXPECT_EQ(GetSecundairVeld(&s), "V9");
  EXPECT_EQ(GetWorkingSwitchStateAtZijde(&trafoBel, 1), 1);
  // The element has a switch at side 1 only, so side 2 reports no state.
  EXPECT_EQ(GetWorkingSwitchStateAtZijde(&trafoBel, 2), -1);
  s.Zijde = 2;
  // This call has a side effect: before returning the dummy it sets its voltage from the
  // transformer type, rounded to a standard value.
  EXPECT_EQ(GetSecundairKnooppunt(&s, dummy.get()), dummy.get());
  EXPECT_DOUBLE_EQ(dummy->Unom, 10);  // the standard voltage of 10.7 kV
  EXPECT_DOUBLE_EQ(other->Unom, 0.4);  // another network's dummy is untouched
  EXPECT_EQ(GetSecundairVeld(&s), "");
  // A node is found at side 2, but the side itself does not count as valid, so the two answers
  // must not be taken for each other.
  EXPECT_FALSE(IsSecundairZijdeValid(&s));

  // Another element kind leaves the dummy's voltage as it is.
  TBelasting belasting;
  belasting.Knooppunt = &n1;
  s.KetmarObject = &belasting;
  // This load has no transformer type to take a voltage from, so the dummy keeps the 0.4 it was
  // created with.
  EXPECT_EQ(GetSecundairKnooppunt(&s, other.get()), other.get());
  EXPECT_DOUBLE_EQ(other->Unom, 0.4);

  EXPECT_TRUE(GetElementWorkingClosed(&trafoBel));
  EXPECT_FALSE(GetElementWorkingClosed(&belasting));
}

// ---- Other tests ----

TEST(NetutilsOtherTests, HarmonicsAndNonZero) {
  // Negative zero compares equal to zero and does not count. NaN differs from every number
  // including zero, so it does count.
  const double zeros[] = {0, 0, -0.0};
  const double withNaN[] = {0, std::nan(""), 0};
  EXPECT_FALSE(AnyNonZero(zeros));
  EXPECT_TRUE(AnyNonZero(withNaN));
  EXPECT_FALSE(AnyNonZero({}));

  THarmonischenType h;
  EXPECT_FALSE(HasHarmonischenValues(h));
  // One filled angle is enough for the record to count as having values, with everything else at
  // its default.
  h.Hoeken[100] = 30;
  EXPECT_TRUE(HasHarmonischenValues(h));
}

// A line break goes in front of the new line only if there is text already and that text does not
// end in CR LF. A lone LF is not taken as such an ending, so in the last case a full break follows
// it.
TEST(NetutilsOtherTests, AppendTextLine) {
  std::string t;
  AppendTextLine(t, "een");
  EXPECT_EQ(t, "een");
  AppendTextLine(t, "twee");
  EXPECT_EQ(t, "een\r\ntwee");
  t += "\r\n";
  AppendTextLine(t, "drie");
  EXPECT_EQ(t, "een\r\ntwee\r\ndrie");
  t = "x\n";
  AppendTextLine(t, "y");
  EXPECT_EQ(t, "x\n\r\ny");
}

TEST(NetutilsStandardVoltage, BandsIncludeTheirEnds) {
  // For example, 9.5 and 11 both become 10, while 11.5 lies between two bands and stays as it is.
  // Zero and negative values also pass through unchanged.
  const struct {
    double in, out;
  } cases[] = {
      {0.35, 0.4}, {0.45, 0.4}, {0.46, 0.46}, {3.5, 3},    {9.5, 10},    {11, 10},    {11.5, 11.5},
      {13.8, 13},  {21.7, 21.7}, {23.5, 23},  {24, 25},    {48, 50},     {110, 110},  {170, 150},
      {230, 220},  {375, 380},  {400, 380},   {401, 401},  {0, 0},       {-10, -10},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundToStandardSpanning(c.in), c.out) << c.in;
}

TEST(NetutilsCoolingTypes, PresetsBothWays) {
  // Each preset is written out and recognised again. This also requires the eight presets to
  // differ, since two equal ones could not both return their own code.
  for (int32_t code = 0; code <= 7; ++code) {
    double x = 0, y = 0, k11 = 0, k21 = 0, k22 = 0;
    int32_t tto = 0, ttw = 0;
    CoolingTypeToThermisch(code, x, y, k11, k21, k22, tto, ttw);
    EXPECT_EQ(ThermischToCoolingType(x, y, k11, k21, k22, tto, ttw), code);
  }
  double x = 0, y = 0, k11 = 0, k21 = 0, k22 = 0;
  int32_t tto = 0, ttw = 0;
  CoolingTypeToThermisch(3, x, y, k11, k21, k22, tto, ttw);
  EXPECT_EQ(tto, 150);
  EXPECT_EQ(ttw, 7);
  // Changing a single value, here the winding constant from 7 to 8, is enough to match no preset;
  // 8 is the answer for such values.
  EXPECT_EQ(ThermischToCoolingType(x, y, k11, k21, k22, tto, 8), 8);
  CoolingTypeToThermisch(8, x, y, k11, k21, k22, tto, ttw);  // unknown code: unchanged
  CoolingTypeToThermisch(-1, x, y, k11, k21, k22, tto, ttw);
  // Still recognised as preset 3, which proves that the two calls with unknown codes wrote
  // nothing.
  EXPECT_EQ(ThermischToCoolingType(x, y, k11, k21, k22, tto, ttw), 3);
  EXPECT_EQ(ThermischToCoolingType(1.0, 1.3, 1.0, 1.45, 1.0, 90, 7), 6);
}

TEST(NetutilsWorkingFlags, ClearLLBoolFlagsByMask) {
  TNetwerk net;
  net.KnoopLijst.push_back(std::make_unique<TKnooppunt>());
  // The element is held by its node and not by a list of the network, so clearing has to go
  // through the nodes to reach it.
  net.KnoopLijst[0]->ElementLijst.push_back(std::make_unique<TBelasting>());
  net.TakLijst.push_back(std::make_unique<TKabel>());
  net.DwTrafoLijst.push_back(std::make_unique<TDwTrafo>());
  net.SecundairLijst.push_back(std::make_unique<TMeetveld>());
  net.TekstLijst.push_back(std::make_unique<TTekst>());
  net.KaderLijst.push_back(std::make_unique<TKader>());
  net.LegendaLijst.push_back(std::make_unique<TLegenda>());
  // One object of each kind that carries the flags, so a list left out of the clearing shows up.
  // The network keeps owning them.
  TKetmarObject* all[] = {net.KnoopLijst[0].get(), net.KnoopLijst[0]->ElementLijst[0].get(),
                                net.TakLijst[0].get(),   net.DwTrafoLijst[0].get(),
                                net.SecundairLijst[0].get(), net.TekstLijst[0].get(),
                                net.KaderLijst[0].get(), net.LegendaLijst[0].get()};
  for (TKetmarObject* o : all) o->LLBool = {true, true, true};
  // 5 is 1 + 4, which selects the entries 0 and 2 and leaves entry 1 set.
  ClearLLBoolFlags(&net, 5 | 8 | 256);  // bits above 4 are ignored
  for (const TKetmarObject* o : all) {
    EXPECT_FALSE(o->LLBool[0]);
    EXPECT_TRUE(o->LLBool[1]);
    EXPECT_FALSE(o->LLBool[2]);
  }
  // 2 selects the entry 1 that the first call spared.
  ClearLLBoolFlags(&net, 2);
  for (const TKetmarObject* o : all) EXPECT_FALSE(o->LLBool[1]);
}
