// The element sections of the positional readers of Ketmar 8.12, 8.13 and
// 8.14: the same elements in the four layouts 8.12 to 8.15 against each
// other, and the records where a version reads its own way (the generator's
// isochronous control, the motor's inverter power factor, the motor group's
// short type, harmonics of 24 orders, the capacitor's active filter, the old
// wind turbine records, the Q curves per unit of their reference power, the
// inverters' current ratio).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/data.h"
#include "netdump.h"
#include "platform/errors.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ElementAt;
using testing::PosFixture;
using testing::PosReadText;
using testing::ReadClean;
using testing::Replaced;
using testing::TReadResult;

using TPairs = std::vector<std::pair<std::string, std::string>>;

std::string Masked815(const char* Version) { return testing::MaskElements815(PosFixture("elements815.knf"), Version); }

// The same elements in the 8.12, 8.13, 8.14 and 8.15 layouts give equal
// dumps, once the 8.15 file gives what an older version cannot as the
// reader leaves it.
TEST(PosRead812Elements, SameElementsAsThe815Layout) {
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r815 = ReadClean(Masked815(v), std::string("8.15 masked for ") + v);
    TReadResult r = ReadClean(PosFixture(std::string("elements") + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r815.Netwerk)) << v;
  }
}

// What the fixtures hold: the values each version derives its own way.
TEST(PosRead812Elements, DerivedValues) {
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r = ReadClean(PosFixture(std::string("elements") + v + ".knf"), v);
    const TNetwerk& n = *r.Netwerk;
    const TWindturbine* w = ElementAt<TWindturbine>(n, 4, "W");
    ASSERT_NE(w, nullptr) << v;
    // Q outputs 1 0 0 -0.5 -1 of a type of Pnom 2.
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[1], 0.5) << v;
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[4], -0.25) << v;
    EXPECT_TRUE(w->Inverter.Qregeling.Inductief) << v;
    EXPECT_EQ(w->Inverter.Qregeling.Soort, 1) << v;
    EXPECT_EQ(w->WindturbineType->IkInom, 1.7) << v;
    EXPECT_EQ(w->WindturbineType->WindCuttingOut, 25.0) << v;
    const TPV* pv = ElementAt<TPV>(n, 4, "P");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->Inverter.Qregeling.Curve.Output[5], -0.5) << v;
    const TAsynMot* m = ElementAt<TAsynMot>(n, 2, "AMot");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CosOmvormer, 0.9) << v;
    EXPECT_EQ(m->HarmonischenType->Percentages[49], 5.0) << v;
    EXPECT_EQ(m->HarmonischenType->Hoeken[49], 98.0) << v;
    EXPECT_EQ(m->HarmonischenType->Percentages[51], 0.0) << v;
    const TAsynMot* g = ElementAt<TAsynMot>(n, 2, "Groep");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Pmech, 100.0) << v;
    EXPECT_EQ(g->Aantal, 3) << v;
    const TSynGen* gen = ElementAt<TSynGen>(n, 2, "Gen");
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->IsochroneRegeling, std::string(v) != "812") << v;
    EXPECT_EQ(gen->Pnom_, std::string(v) == "812" ? 0.0 : 2.0) << v;
    const TCondensator* c = ElementAt<TCondensator>(n, 3, "C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ActiefFilter.Percentages[51], 100.0) << v;
    EXPECT_EQ(c->ActiefFilter.Percentages[49], std::string(v) == "812" ? 100.0 : 20.0) << v;
  }
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead812Elements, RecordDifferences) {
  const std::string gen813 = "1 0 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 '' 1";
  const std::string grp = "#2 10 200 0.1 5 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90";
  const struct {
    const char* File;
    std::string From;
    std::string To;
    std::string Error;  // empty: read without errors
  } cases[] = {
      // 8.13: a word where the isochronous control stands is no error.
      {"elements813.knf", gen813, "1 0 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 '' x", ""},
      // 8.12 has two generator fields fewer than 8.14: the 8.14 line is
      // read shifted and fails.
      {"elements812.knf", "1 0 u 0 0.95 0 1 0 2 4 0 0 0 4 0 ''", "1 0 1 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 ''",
       "invalid value;"},
      // The source ends at its profile; the 8.15 powers are not read and its
      // harmonics record is no tag of the section.
      {"elements814.knf", "1 0 1000 900 1100 0.1 3 0\n", "1 0 1000 900 1100 0.1 3 0\n#3 x\n", ""},
      {"elements814.knf", "1 0 1000 900 1100 0.1 3 0\n", "1 0 1000 900 1100 0.1 3\n", "invalid value;"},
      // A 8.14 group type stopping inside its tail fails; 8.13 does not read
      // behind the part-load points.
      {"elements814.knf", grp + "\n", grp + " 0 0\n", "invalid value;"},
      {"elements813.knf", grp + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", grp + " x\n", ""},
      // 8.12: the motor's trailing power factor may be missing.
      {"elements812.knf", "0 '' '' 0.9\n", "0 '' ''\n", ""},
      // Harmonics of 48 values: 47 fail.
      {"elements814.knf", "#3 1 1 1", "#3 1 1", "invalid value;"},
      // The active filter: 26 values in 8.13, none in 8.12 (the record is
      // passed over).
      {"elements813.knf", "#3 0 1 50", "#3 0 50", "invalid value;"},
      {"elements812.knf", "[SHUNTCOIL]", "#3 x\n[SHUNTCOIL]", ""},
      // 8.13 "#11" needs its R/X, 8.12 not.
      {"elements813.knf", "#11 0.2 0.2", "#11 0.2", "invalid value;"},
      {"elements812.knf", "#11 0.2 0.2", "#11 0.2", ""},
      // 8.14 wind turbines have no "#5", "#7" and "#11".
      {"elements814.knf", "W1\n", "W1\n#5 x\n#7 x\n#11 x\n", ""},
      // 8.13 batteries and PV without the current ratio: an 8.14 "#2" is
      // read shifted.
      {"elements813.knf", "#2 1 '' ''", "#2 1 x ''", ""},
      {"elements813.knf", "#2 2 R 0.8", "#2 2 1.1 R 0.8", "invalid value;"},
  };
  for (const auto& c : cases) {
    const std::string text = PosFixture(c.File);
    ASSERT_NE(text.find(c.From), std::string::npos) << c.File << c.From;
    TReadResult r = PosReadText(Replaced(text, {{c.From, c.To}}));
    if (c.Error.empty()) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_FALSE(r.Errors.empty()) << c.File << c.To;
      EXPECT_NE(r.Errors[0].find(c.Error), std::string::npos) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
}

// The 8.13 wind turbine's current ratio: 0.5 x 0.4 x sqrt(3) / 0.2 = 1.73
// gives 1.7; without a rated power the ratio stays as it was (the factory's
// 1) and the Q outputs are 0. A "#12" before any "#2" divides by the
// factory's Pnom 0 and so stores 0 as well.
TEST(PosRead812Elements, WindTurbineRatios) {
  const std::string type = "#2 0 2 10 0 0 0 0 0 0 0 0 0 3 12 25\n";
  const struct {
    TPairs Pairs;
    double IkInom;
    double Output1;  // of a Q curve output 1
  } cases[] = {
      {{{"#2 0 2 10 0", "#2 0 0.2 0.4 0"}, {"#11 0.2 0.2", "#11 0.5 0.2"}}, 1.7, 0.75},
      {{{"#2 0 2 10 0", "#2 0 0 0.4 0"}, {"#11 0.2 0.2", "#11 0.5 0.2"}}, 1.0, 0.0},
      {{{type, ""}, {"#9 1 1200 40", type + "#9 1 1200 40"}}, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    TReadResult r = ReadClean(Replaced(PosFixture("elements813.knf"), c.Pairs), "8.13 wind turbine");
    const TWindturbine* w = ElementAt<TWindturbine>(*r.Netwerk, 4, "W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WindturbineType->IkInom, c.IkInom);
    // 1 / 0.2 is 5, which the check brings back to its bound 0.75.
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[1], c.Output1);
    EXPECT_EQ(w->Inverter.Qregeling.Curve.Output[2], 0.0);
  }
}

// A quotient beyond the range of a number is never stored: the Q output of
// -1e308 over a Pnom of 0.5, the current ratio of 1e308 x 10 x sqrt(3) / 2
// reject the wind turbine as an invalid value.
TEST(PosRead812Elements, QuotientsBeyondRange) {
  const struct {
    const char* File;
    TPairs Pairs;
  } cases[] = {
      {"elements814.knf", {{"W1\n#2 2 10", "W1\n#2 0.5 10"}, {"1.05 -1\n", "1.05 -1e308\n"}}},
      {"elements813.knf", {{"#11 0.2 0.2", "#11 1e308 0.2"}}},
  };
  for (const auto& c : cases) {
    TReadResult r = PosReadText(Replaced(PosFixture(c.File), c.Pairs));
    ASSERT_EQ(r.Errors.size(), 1u) << c.File;
    EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1);
  }
}

// An 8.13 generator without its trailing Boolean is not isochronous; a
// transformer load's tap position beyond 16 bits ends the read with the
// range error, as in 8.15.
TEST(PosRead812Elements, GeneratorAndTapPosition) {
  TReadResult r = ReadClean(Replaced(PosFixture("elements813.knf"),
                                     {{"4 2 0 '' 1\n", "4 2 0\n"}}),
                            "8.13 generator");
  const TSynGen* gen = ElementAt<TSynGen>(*r.Netwerk, 2, "Gen");
  ASSERT_NE(gen, nullptr);
  EXPECT_FALSE(gen->IsochroneRegeling);
  for (const char* v : {"812", "813", "814"})
    EXPECT_THROW(PosReadText(Replaced(PosFixture(std::string("elements") + v + ".knf"), {{"T1 2 ''", "T1 40000 ''"}})),
                 ERangeError)
        << v;
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
