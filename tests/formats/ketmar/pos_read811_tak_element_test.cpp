// The branch and element sections of the positional readers of Ketmar 8.9,
// 8.10 and 8.11: the networks of the 8.12 fixtures in the three older
// layouts, and the records where these versions read their own way (the
// control band of 8.9, geographic series without points, the source's
// short-circuit powers per unit of the node voltage, the old wind turbine
// "#11", the PV inverter without or with an unkept control selector and Q
// kind, records that came later and are ignored).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/data.h"
#include "netdump.h"
#include "pos812mask.h"
#include "platform/errors.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ElementAt;
using testing::Named;
using testing::PosFixture;
using testing::PosReadText;
using testing::ReadClean;
using testing::Replaced;
using testing::TReadResult;

using TPairs = std::vector<std::pair<std::string, std::string>>;

// The 8.12 branch fixture with what an older version cannot give set to what
// its reader leaves.
std::string Branches812As(const std::string& Version) {
  return testing::MaskBranches812(PosFixture("branches812.knf"), Version);
}

// The branch fixtures of 8.11, 8.10 and 8.9 read into the dump of the 8.12
// network, once it gives what the older versions cannot as they leave it.
TEST(PosRead811Branches, SameNetworkAsThe812Layout) {
  for (const std::string v : {"811", "810", "89"}) {
    TReadResult ref = ReadClean(Branches812As(v), "8.12 for " + v);
    TReadResult r = ReadClean(PosFixture("branches" + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
    EXPECT_EQ(dump, expected) << v << testing::FirstDifference(dump, expected);
    EXPECT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u) << v;
  }
}

// 8.9 gives the voltage control of the three transformer kinds as a band:
// the set point is its middle, the dead band its width; only the two-winding
// transformer keeps the limits, in its first load-dependent item, whose
// powers keep the factory's (8.9 has no control kind and no compounding).
TEST(PosRead811Branches, ControlBandOf89) {
  TReadResult r = ReadClean(Replaced(PosFixture("branches89.knf"),
                                     {{" 3 1 2 3 0.375 0.4375 0 0 2\n", " 3 1 1 3 10,0 11,0 0 0 2\n"},
                                      {"wahr 9.75 10.25 0", "wahr 9,5 10,5 0"},
                                      {" 1 1 10.25 10.75 0", " 1 1 10,5 11,5 0"}}),
                            "8.9 bands");
  const auto* t = Named<TTrafo>(r.Netwerk->TakLijst, "T1");
  ASSERT_NE(t, nullptr);
  const TTrafoSpanningsRegeling& s = t->SpanningsRegeling;
  EXPECT_EQ(s.Uset, 10.5);
  EXPECT_EQ(s.Uband, 1.0);
  EXPECT_EQ(s.Belastingafhankelijk[1].Umin[1], 10.0);
  EXPECT_EQ(s.Belastingafhankelijk[1].Umax[1], 11.0);
  EXPECT_EQ(s.Belastingafhankelijk[1].Pmin[1], -100);
  EXPECT_EQ(s.Belastingafhankelijk[1].Pmax[1], 100);
  EXPECT_TRUE(s.Terugc);
  EXPECT_EQ(s.InstellingSoort, 0);
  EXPECT_EQ(s.Rc, 0.0);
  EXPECT_EQ(s.MeesterTrafo, Named<TTrafo>(r.Netwerk->TakLijst, "T2"));
  const auto* st = Named<TSpecialTrafo>(r.Netwerk->TakLijst, "ST1");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->SpanningsRegeling.Uset, 10.0);
  EXPECT_EQ(st->SpanningsRegeling.Uband, 1.0);
  EXPECT_EQ(st->SpanningsRegeling.Umin[1], 0.0);
  ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.Uset, 11.0);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.Uband, 1.0);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.Belastingafhankelijk[1].Umin[1], 0.0);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead811Branches, RecordDifferences) {
  const struct {
    const char* File;
    std::string From;
    std::string To;
    const char* Error;  // empty: read without errors
  } cases[] = {
      // A series without points: 8.9 and 8.10 read a first pair all the
      // same, 8.11 keeps an empty series.
      {"branches810.knf", "#7 5.1 52.1 5.2 52.2\n", "#7\n", "invalid value;"},
      {"branches89.knf", "#6 5.1 52.1 5.2 52.2\n", "#6 \n", "invalid value;"},
      {"branches811.knf", "#7 5.1 52.1 5.2 52.2\n", "#7\n", ""},
      {"branches811.knf", "#6 5.1 52.1 5.2 52.2\n", "#6\n", ""},
      // No transformer dynamics before 8.12: the record is passed over.
      {"branches811.knf", "#8 Cprim_nF=2,5\n", "#3 x\n#8 Cprim_nF=2,5\n", ""},
      // The band of 8.9 is two numbers: an 8.9 record cut before the master
      // transformer fails, and so do the bands.
      {"branches89.knf", " 0.375 0.4375 0 0 2\n", " 0.375 0.4375 0 0\n", "invalid value;"},
      {"branches89.knf", "wahr 9.75 10.25 0 0 0 0 0\n", "wahr 9.75 x 0 0 0 0 0\n", "invalid value;"},
      {"branches89.knf", " 1 1 10.25 10.75 0 0 0\n", " 1 1 10.25 10.75 0 0\n", "invalid value;"},
      // A band whose mean is beyond the range of a number.
      {"branches89.knf", "wahr 9.75 10.25 0", "wahr 1e308 1e308 0", "invalid value;"},
  };
  for (const auto& c : cases) {
    const std::string text = PosFixture(c.File);
    ASSERT_NE(text.find(c.From), std::string::npos) << c.File << c.From;
    TReadResult r = PosReadText(Replaced(text, {{c.From, c.To}}));
    if (*c.Error == 0) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_FALSE(r.Errors.empty()) << c.File << c.To;
      EXPECT_NE(r.Errors[0].find(c.Error), std::string::npos) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
  // The 8.11 cable's empty series stays.
  TReadResult r = ReadClean(Replaced(PosFixture("branches811.knf"), {{"#7 5.1 52.1 5.2 52.2\n", "#7\n"}}), "8.11");
  const auto* k = Named<TKabel>(r.Netwerk->TakLijst, "K1");
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->GeoSeriesLijst.size(), 1u);
  EXPECT_TRUE(k->GeoSeriesLijst[0].empty());
}

// The 8.12 element fixture with what an older version cannot give set to
// what its reader leaves.
std::string Elements812As(const std::string& Version) {
  return testing::MaskElements812(PosFixture("elements812.knf"), Version);
}

TEST(PosRead811Elements, SameElementsAsThe812Layout) {
  for (const std::string v : {"811", "810", "89"}) {
    TReadResult ref = ReadClean(Elements812As(v), "8.12 for " + v);
    TReadResult r = ReadClean(PosFixture("elements" + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    if (v != "811") testing::MaskSourcePowers(*ref.Netwerk, *r.Netwerk, 1);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
    EXPECT_EQ(dump, expected) << v << testing::FirstDifference(dump, expected);
    // "#11" alone gives the current ratio: 0.2 x 10 x sqrt(3) / 2 = 1.73.
    const TWindturbine* w = ElementAt<TWindturbine>(*r.Netwerk, 4, "W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WindturbineType->IkInom, 1.7) << v;
    EXPECT_EQ(w->WindturbineType->R_X, 0.5) << v;
    const TPV* pv = ElementAt<TPV>(*r.Netwerk, 4, "P");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->Inverter.PUregeling.Aanwezig, v == "811") << v;
    EXPECT_EQ(pv->Inverter.Qregeling.Curve.Output[5], -0.5) << v;
  }
}

// 8.9 and 8.10 multiply the short-circuit powers by the node voltage and the
// square root of 3, 8.11 stores them as read; a product beyond the range of
// a number is a bad value.
TEST(PosRead811Elements, SourcePowers) {
  const std::string from = "1 0 1000 900 1100 0.1";
  for (const std::string v : {"89", "810", "811"}) {
    TReadResult r = ReadClean(Replaced(PosFixture("elements" + v + ".knf"), {{from, "1 0 300 200 400 0.1"}}), v);
    const TNetvoeding* s = ElementAt<TNetvoeding>(*r.Netwerk, 1, "Bron");
    ASSERT_NE(s, nullptr);
    const double f = v == "811" ? 1.0 : 10 * std::sqrt(3.0);
    EXPECT_NEAR(s->Sk2nom, 300 * f, 1e-9) << v;
    EXPECT_NEAR(s->Sk2min, 200 * f, 1e-9) << v;
    EXPECT_NEAR(s->Sk2max, 400 * f, 1e-9) << v;
    if (v == "89") {
      EXPECT_NEAR(s->Sk2nom, 5196.15, 0.005);
    }
  }
  TReadResult r = PosReadText(Replaced(PosFixture("elements810.knf"), {{from, "1 0 1e308 900 1e308 0.1"}}));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos) << r.Errors[0];
  EXPECT_EQ(r.Failed, 1);
}

// The PV inverter's Q kind: a checked 8-bit store in 8.9 and 8.10, read and
// not kept in 8.11 (behind the control selector and its curve).
TEST(PosRead811Elements, PVQKind) {
  const struct {
    const char* File;
    std::string From;
    std::string To;
    int Soort;
    bool PU;
    bool PI;
  } cases[] = {
      {"elements810.knf", "R 0.8 0 -0.95", "R 0.8 2 -0.95", 2, false, false},
      {"elements89.knf", "R 0.8 0 -0.95", "R 0.8 1 -0.95", 1, false, false},
      {"elements811.knf", "1.15 0 0 -0.95", "1.15 0 2 -0.95", 0, true, false},
      {"elements811.knf", "R 0.8 1 0.95", "R 0.8 2 0.95", 0, false, true},
      // Another selector passes over ten tokens of any kind.
      {"elements811.knf", "R 0.8 1 0.95 1 1 1", "R 0.8 0 x 1 1 1", 0, false, false},
  };
  for (const auto& c : cases) {
    TReadResult r = ReadClean(Replaced(PosFixture(c.File), {{c.From, c.To}}), c.File + std::string(" ") + c.To);
    const TPV* pv = ElementAt<TPV>(*r.Netwerk, 4, "P");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->Inverter.Qregeling.Soort, c.Soort) << c.File << c.To;
    EXPECT_EQ(pv->Inverter.PUregeling.Aanwezig, c.PU) << c.File << c.To;
    EXPECT_EQ(pv->Inverter.PIregeling.Aanwezig, c.PI) << c.File << c.To;
    EXPECT_TRUE(pv->Inverter.Qregeling.Inductief);
  }
  EXPECT_THROW(PosReadText(Replaced(PosFixture("elements810.knf"), {{"R 0.8 0 -0.95", "R 0.8 200 -0.95"}})),
               ERangeError);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead811Elements, RecordDifferences) {
  const struct {
    const char* File;
    std::string From;
    std::string To;
    const char* Error;  // empty: read without errors
  } cases[] = {
      // The transformer load of 28 fields: the 8.12 line is read shifted.
      {"elements811.knf", " 0 1 2 3 0 0 0 0 0 T1", " 0 0.2 0.1 0 0.3 1 2 3 0 0 0 0 0 T1", "invalid value;"},
      // The motor's field 18 is a number, even though it is not kept.
      {"elements810.knf", "0.1 3 5 0 0 10 6", "0.1 3 5 0 0 x 6", "invalid value;"},
      // The wind turbine's "#11" is one number: more is ignored, no "#12".
      {"elements811.knf", "#11 0.2\n", "#11 0.2 x\n#12 x\n", ""},
      {"elements89.knf", "#11 0.2\n", "#11 x\n", "invalid value;"},
      // No active filter before 8.13: "#3" of a capacitor is passed over.
      {"elements89.knf", "[SHUNTCOIL]", "#3 x\n[SHUNTCOIL]", ""},
      // The 8.9 and 8.10 PV inverter has no control selector: its line in
      // 8.11 is read shifted and its last Q point taken for the Q kind.
      {"elements811.knf", "R 0.8 1 0.95 1 1 1 1.05 0.5 1.1 0 1.15 0 0 -0.95 1", "R 0.8 0 -0.95 1", "invalid value;"},
  };
  for (const auto& c : cases) {
    const std::string text = PosFixture(c.File);
    ASSERT_NE(text.find(c.From), std::string::npos) << c.File << c.From;
    TReadResult r = PosReadText(Replaced(text, {{c.From, c.To}}));
    if (*c.Error == 0) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_FALSE(r.Errors.empty()) << c.File << c.To;
      EXPECT_NE(r.Errors[0].find(c.Error), std::string::npos) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
  // Without a rated power the wind turbine's current ratio keeps the
  // factory's.
  TReadResult r = ReadClean(Replaced(PosFixture("elements811.knf"), {{"#2 0 2 10 0", "#2 0 0 10 0"}}), "Pnom 0");
  const TWindturbine* w = ElementAt<TWindturbine>(*r.Netwerk, 4, "W");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->WindturbineType->IkInom, 1.0);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
