// The Dorv positional element sections of 7.12, 7.13, 7.14 and 7.15: the
// source without Sk2Meenemen (always counted in 7.12 and 7.13), the default
// profile replaced for the machines and by the load's last field, the load's
// growth, spectra up to the 50th or the 100th order, the PV's Q curve per
// unit of its inverter power before 7.15, the special generators of 7.12 and
// 7.13 in the loads' sub-number space, the node's simultaneity factor in the
// loads, and the finish tests of one node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "model/data_gedrag.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

using TVersion = testing::TD7Version;
constexpr const TVersion& k712 = testing::kD712;
constexpr const TVersion& k713 = testing::kD713;
constexpr const TVersion& k714 = testing::kD714;
constexpr const TVersion& k715 = testing::kD715;
constexpr const auto& kAll = testing::kD7All;

// A sheet and node 1 of Unom kV and simultaneity factor G drawn on it, then
// Body.
TReadResult Read(const TVersion& V, const std::string& Body, const std::string& Unom = "0.4",
                 const std::string& G = "1") {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n[SHEET]\n#1 1 Net 15790320 100 100\n[NODE]\n" +
                                     "#1 1 39000.75 K1 S ID " + Unom + " " + G +
                                     " TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.NodeTail +
                                     "\n#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n" + Body));
}

// An element presentation on sheet 1.
const std::string kDrawn = "#9 1 0 -40 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 False\n";

const std::vector<TOwned<TElement>>& Elements(const TReadResult& R) {
  return R.Netwerk->KnoopLijst.at(0)->ElementLijst;
}

template <class T>
const T& Only(const TReadResult& R) {
  EXPECT_EQ(R.Errors, TStrings{});
  EXPECT_EQ(Elements(R).size(), 1u) << Messages(R);
  return *CheckedCast<T>(Elements(R).at(0).get());
}

void ExpectOneError(const TReadResult& R, const std::string& Text, const std::string& What) {
  ExpectOnlyError(R, Text, What);
}

// The "#1" records of the element kinds, on node 1 with sub-number 1.
const std::string kSource = "[SOURCE]\n#1 1 1 39000 Net 1 1 1 1 V 0.38 0.42 0.4 100 0 0.1\n";
const std::string kSynGen = "[SYNCHRONOUS GENERATOR]\n#1 1 1 39000 Gen 1 1 1 1 V 1 C 0.9 0.4 0 G\n";
const std::string kAsynGen =
    "[ASYNCHRONOUS GENERATOR]\n#1 1 1 39000 AGen 1 1 1 1 V 1 0 AG\n"
    "#2 0.4 0.01 0.1 5 4 1500 2 0.85 1.25 0.86 0.75 0.81 0.5 0.75 0.25 0.54\n";
const std::string kMotor =
    "[ASYNCHRONOUS MOTOR]\n#1 1 1 39000 Motor 1 1 1 1 V 0 0.01 6 4 0 M H 3\n"
    "#2 False 0.4 0.01 0.1 5 4 1500 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90\n";
std::string Load(const std::string& Sub, const std::string& Profile, const std::string& Last,
                 const std::string& Growth = "0") {
  return "[LOAD]\n#1 1 " + Sub + " 39000 Last 1 1 1 1 V 10 1 0 0 0 0 0 0 0 0 0 0 1 " + Growth + " " + Profile +
         " H 0 " + Last + "\n";
}
const std::string kAccu = "[ACCU]\n#1 1 1 39000 Bat 1 1 1 1 V False 0 5 9 60 0 0 10 7 3 H\n#2 20 Op On\n";
std::string PV(const std::string& Snom, const std::string& Present = "1") {
  return "[PV]\n#1 1 1 39000 Zon 1 1 1 1 V False 0 800 0 51.5 4.5 3 170 35 2 190 20 0 180 30 H\n#2 " + Snom +
         " Rend 0.4 " + Present + " 0.9 1 0.95 1 1 1 1.05 0.5 1.1 0 0 0.95 False 0.9 5 0.95 5 1 5 1.05 5 1.1 5\n";
}
std::string SpecialGenerator(const std::string& Sub, const std::string& Phase, const std::string& Cos) {
  return "[SPECIAL GENERATOR]\n#1 1 " + Sub + " 39000 SG 1 1 1 1 V " + Phase + " 5 0 0 0 0 x\n#2 0 0 0 0 " + Cos +
         " 0 0\n";
}

// ---- Sources and machines ----

TEST(DorvPosRead7Element, SourceOfFifteenFields) {
  for (const TVersion& v : kAll) {
    const TReadResult sRead = Read(v, kSource);
    const TNetvoeding& s = Only<TNetvoeding>(sRead);
    EXPECT_EQ(s.Sk2Meenemen, v.Entry == k712.Entry || v.Entry == k713.Entry) << v.Tag;
    EXPECT_EQ(s.Sk2nom, 100.0);
    EXPECT_EQ(s.Faalfrequentie, 0.1);
    EXPECT_EQ(s.Patroon, DefaultPatroon()) << v.Tag;
  }
  ExpectOneError(Read(k715, "[SOURCE]\n#1 1 1 39000 Net 1 1 1 1 V 0.38 0.42 0.4 100 0\n"), ": invalid value;",
                 "14 fields");
  // Checked without repair: a profile number that names none rejects it.
  ExpectOneError(Read(k714, "[SOURCE]\n#1 1 1 39000 Net 1 1 1 1 V 0.38 0.42 0.4 100 7 0.1\n"), "profiel",
                 "no profile");
}

// A second source on a node whose first is drawn is refused by the single
// controller test, whatever its sub-number; an undrawn first only by its
// sub-number.
TEST(DorvPosRead7Element, SecondSourceOnANode) {
  const std::string second = "#1 1 2 39000 Net2 1 1 1 1 V 0.38 0.42 0.4 100 0 0.1\n" + kDrawn;
  const TReadResult r = Read(k713, kSource + kDrawn + second);
  ExpectOneError(r, "reeds spanningsregelende element(en) aan knooppunt; ", "drawn first");
  EXPECT_EQ(Elements(r).size(), 1u);
  EXPECT_EQ(Read(k715, kSource + second).Errors, TStrings{});
  ExpectOneError(Read(k715, kSource + kSource.substr(9)), ": double number;", "same sub-number");
}

// The machines of 7.x take the midday (generators) or evening (motor)
// profile in place of the default one; a source keeps it; a number that
// names no profile ends with the default profile by the check. 8.x files
// replace nothing.
TEST(DorvPosRead7Element, DefaultProfileReplaced) {
  for (const TVersion& v : kAll) {
    EXPECT_EQ(Only<TSynGen>(Read(v, kSynGen)).Patroon, MiddagPatroon()) << v.Tag;
    EXPECT_EQ(Only<TAsynGen>(Read(v, kAsynGen)).Patroon, MiddagPatroon()) << v.Tag;
    EXPECT_EQ(Only<TAsynMot>(Read(v, kMotor)).Patroon, AvondPatroon()) << v.Tag;
    EXPECT_EQ(Only<TBelasting>(Read(v, Load("1", "0", "1"))).Patroon, MiddagPatroon()) << v.Tag;
    EXPECT_EQ(Only<TBelasting>(Read(v, Load("1", "0", "WAAR"))).Patroon, MiddagPatroon()) << v.Tag;
    EXPECT_EQ(Only<TBelasting>(Read(v, Load("1", "0", "0"))).Patroon, AvondPatroon()) << v.Tag;
  }
  const TReadResult kept = Read(k714, Load("1", "-2", "1"));
  EXPECT_NE(Only<TBelasting>(kept).Patroon, MiddagPatroon());
  EXPECT_NE(Only<TBelasting>(kept).Patroon, nullptr);
  EXPECT_EQ(Only<TBelasting>(Read(k714, Load("1", "-2", "1"))).Patroon,
            Only<TBelasting>(Read(k714, Load("1", "-2", "0"))).Patroon);
  EXPECT_EQ(Only<TBelasting>(Read(k712, Load("1", "7", "1"))).Patroon, DefaultPatroon());
  EXPECT_EQ(Only<TSynGen>(Read(k712, "[SYNCHRONOUS GENERATOR]\n#1 1 1 39000 Gen 1 1 1 1 V 1 C 0.9 0.4 7 G\n")).Patroon,
            DefaultPatroon());
  // The choice is a field of its own: without it the record is short.
  ExpectOneError(Read(k715, Load("1", "0", "")), ": invalid value;", "26 fields");
}

// A 7.x load reads its growth by number before its profile.
TEST(DorvPosRead7Element, LoadGrowth) {
  const TReadResult r = Read(k713, "[LOADGROWTH]\n#1 1 Groei2 2 E\n" + Load("1", "0", "1", "1"));
  // The growth section comes before the nodes in a file; here it follows
  // the node, which changes nothing for the load.
  ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u);
  EXPECT_EQ(Only<TBelasting>(r).Groei, r.Netwerk->GroeiLijst[0].get());
  EXPECT_EQ(Only<TBelasting>(r).Pa, 10.0);
  EXPECT_EQ(Only<TBelasting>(r).Qa, 1.0);
  EXPECT_EQ(Only<TBelasting>(r).GedragSoort, bgS);
  // A number that names no growth gets the built-in none by the check.
  EXPECT_NE(Only<TBelasting>(Read(k715, Load("1", "0", "1", "77"))).Groei, nullptr);
}

// ---- Spectra ----

template <class T>
const THarmonischenType* SpectrumOf(const TElement& E) {
  return CheckedCast<T>(&E)->HarmonischenType.get();
}

// "#3" holds the orders 2 to 50 before 7.15 and 2 to 100 in 7.15, for every
// kind with a spectrum; the orders above keep their values.
TEST(DorvPosRead7Element, HarmonicOrdersPerVersion) {
  const auto floats = [](int Count) {
    std::string s = "#3";
    for (int n = 1; n <= Count; ++n) s += " " + std::to_string(n);
    return s + "\n";
  };
  const struct {
    const char* Kind;
    std::string Records;
    const THarmonischenType* (*Spectrum)(const TElement&);
  } kinds[] = {
      {"motor", kMotor, SpectrumOf<TAsynMot>},
      {"load", Load("1", "0", "1"), SpectrumOf<TBelasting>},
      {"accu", kAccu, SpectrumOf<TAccu>},
      {"pv", PV("10"), SpectrumOf<TPV>},
  };
  for (const auto& k : kinds) {
    for (const TVersion& v : {k712, k714}) {
      const TReadResult r = Read(v, k.Records + floats(98));
      const THarmonischenType* h = k.Spectrum(Only<TElement>(r));
      ASSERT_NE(h, nullptr) << k.Kind;
      EXPECT_EQ(h->Percentages[2], 1.0) << k.Kind << v.Tag;
      EXPECT_EQ(h->Percentages[50], 49.0) << k.Kind << v.Tag;
      EXPECT_EQ(h->Hoeken[2], 50.0) << k.Kind << v.Tag;
      EXPECT_EQ(h->Hoeken[50], 98.0) << k.Kind << v.Tag;
      EXPECT_EQ(h->Percentages[51], 0.0) << k.Kind << v.Tag;
      // A longer line: its rest is not read.
      EXPECT_EQ(k.Spectrum(*Elements(Read(v, k.Records + floats(198))).at(0))->Hoeken[2], 50.0) << k.Kind;
    }
    ExpectOneError(Read(k715, k.Records + floats(98)), ": invalid value;", k.Kind);
    const TReadResult r = Read(k715, k.Records + floats(198));
    const THarmonischenType* h = k.Spectrum(Only<TElement>(r));
    EXPECT_EQ(h->Percentages[100], 99.0) << k.Kind;
    EXPECT_EQ(h->Hoeken[2], 100.0) << k.Kind;
    EXPECT_EQ(h->Hoeken[100], 198.0) << k.Kind;
  }
}

// ---- Accus and PV ----

TEST(DorvPosRead7Element, PVQCurvePerUnitBefore715) {
  const struct {
    TVersion V;
    std::string Snom;
    double Q;
  } cases[] = {{k712, "10", 0.5}, {k714, "10", 0.5}, {k714, "0", 0.0}, {k715, "10", 5.0}};
  for (const auto& c : cases) {
    const TReadResult pvRead = Read(c.V, PV(c.Snom));
    const TPV& pv = Only<TPV>(pvRead);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(pv.Inverter.Qregeling.Curve.Output[n], c.Q) << c.V.Tag << c.Snom << n;
    EXPECT_EQ(pv.Inverter.Qregeling.Curve.Input[5], 1.1);
    EXPECT_TRUE(pv.Inverter.PUregeling.Aanwezig);
  }
  // The P(U) switch is an integer: 2 is off without an error, a word is bad.
  EXPECT_FALSE(Only<TPV>(Read(k713, PV("10", "2"))).Inverter.PUregeling.Aanwezig);
  ExpectOneError(Read(k713, PV("10", "True")), ": invalid value;", "P(U) True");
  // A quotient beyond the range of a number is a bad value, never stored.
  ExpectOneError(Read(k714, PV("1e-308")), ": invalid value;", "Q over a tiny Snom");
}

TEST(DorvPosRead7Element, AccuOfTheOldLayout) {
  for (const TVersion& v : kAll) {
    const TReadResult aRead = Read(v, kAccu);
    const TAccu& a = Only<TAccu>(aRead);
    EXPECT_EQ(a.Pref, 5.0) << v.Tag;
    EXPECT_EQ(a.SoC, 60.0);
    EXPECT_EQ(a.Capaciteit, 10.0);
    EXPECT_EQ(a.Inverter.Snom, 20.0);
    EXPECT_EQ(a.Inverter.OntlaadRendementType->Naam, "On");
  }
  ExpectOneError(Read(k715, "[ACCU]\n#1 1 1 39000 Bat 1 1 1 1 V False 0 5 9 60 0 0 10 7\n"), ": invalid value;",
                 "18 fields");
}

// ---- Special generators ----

TEST(DorvPosRead7Element, SpecialGeneratorOnOnePhase) {
  for (const TVersion& v : {k712, k713}) {
    const TReadResult gRead = Read(v, SpecialGenerator("3", "2", "0.8") + kDrawn);
    const TBelasting& g = Only<TBelasting>(gRead);
    EXPECT_EQ(g.SubNr, 103);
    EXPECT_EQ(g.Pb, -5.0) << v.Tag;
    EXPECT_DOUBLE_EQ(g.Qb, -3.75) << v.Tag;
    for (double x : {g.Pa, g.Qa, g.Pc, g.Qc, g.Pab, g.Qab, g.Pbc}) EXPECT_EQ(x, 0.0) << v.Tag;
    EXPECT_EQ(g.Patroon, DefaultPatroon());
    EXPECT_EQ(g.Naam, "SG");
  }
  EXPECT_DOUBLE_EQ(Only<TBelasting>(Read(k712, SpecialGenerator("3", "2", "0"))).Qb, -500.0);
  EXPECT_DOUBLE_EQ(Only<TBelasting>(Read(k712, SpecialGenerator("3", "1", "1.5"))).Qa, 0.0);
  EXPECT_EQ(Only<TBelasting>(Read(k712, SpecialGenerator("3", "3", "0.8"))).Pc, -5.0);
  // Another phase stores no power and is no error.
  const TReadResult noneRead = Read(k713, SpecialGenerator("3", "4", "0.8"));
  const TBelasting& none = Only<TBelasting>(noneRead);
  EXPECT_EQ(none.Pa + none.Pb + none.Pc + none.Qa + none.Qb + none.Qc, 0.0);
  // The highest sub-number that fits, and the first that does not.
  EXPECT_EQ(Only<TBelasting>(Read(k712, SpecialGenerator("32667", "1", "1"))).SubNr, 32767);
  EXPECT_THROW(Read(k712, SpecialGenerator("32668", "1", "1")), ERangeError);
  EXPECT_THROW(Read(k713, SpecialGenerator("99999", "1", "1")), ERangeError);
  // 7.14 and 7.15 know no such section.
  for (const TVersion& v : {k714, k715}) {
    const TReadResult r = Read(v, SpecialGenerator("3", "2", "0.8"));
    EXPECT_EQ(r.Errors.at(0), "Onbekende gegevens: [SPECIAL GENERATOR]") << v.Tag;
    EXPECT_EQ(r.Failed, 1);
  }
}

// Special generator s and load s + 100 share one number on a node, in either
// order; two loads of one number collide the same way.
TEST(DorvPosRead7Element, SubNumbersOfLoadsAndSpecialGenerators) {
  const TReadResult first = Read(k712, Load("103", "0", "1") + SpecialGenerator("3", "2", "0.8"));
  ExpectOneError(first, ": double number;", "load first");
  EXPECT_EQ(Elements(first).size(), 1u);
  ExpectOneError(Read(k713, SpecialGenerator("3", "2", "0.8") + Load("103", "0", "1")), ": double number;",
                 "generator first");
  EXPECT_EQ(Elements(Read(k713, SpecialGenerator("3", "2", "0.8") + Load("3", "0", "1"))).size(), 2u);
  for (const TVersion& v : kAll)
    ExpectOneError(Read(v, Load("2", "0", "1") + Load("2", "0", "0").substr(7)), ": double number;", v.Tag);
}

// The node's factor goes into its loads and special generators once read.
TEST(DorvPosRead7Element, SimultaneityFactorInTheLoads) {
  const TReadResult r = Read(k712, Load("1", "0", "1") + SpecialGenerator("3", "2", "0.8"), "0.4", "0.5");
  EXPECT_EQ(r.Errors, TStrings{});
  ASSERT_EQ(Elements(r).size(), 2u);
  EXPECT_EQ(CheckedCast<TBelasting>(Elements(r)[0].get())->Pa, 5.0);
  EXPECT_EQ(CheckedCast<TBelasting>(Elements(r)[1].get())->Pb, -2.5);
  EXPECT_EQ(r.Netwerk->KnoopLijst[0]->G, 1.0);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
