// The Dorv positional element sections of 7.8, 7.9, 7.10 and 7.11: the
// source's short-circuit current and its failure frequency (none, optional,
// required), the default profile kept before 7.10 and replaced from then
// on, the load's choice of 7.11 read without an error, spectra to the 50th
// order, the PV without P(U) control and its Q curve per unit, the special
// generator's sub-number, the kinds read as 7.12 reads them, and one file of
// every element per version.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Dump;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

using TVersion = testing::TD7Version;
constexpr const TVersion& k78 = testing::kD78;
constexpr const TVersion& k79 = testing::kD79;
constexpr const TVersion& k710 = testing::kD710;
constexpr const TVersion& k711 = testing::kD711;
constexpr const TVersion& k712 = testing::kD712;
constexpr const auto& kOld = testing::kD7Old;

const double kSqrt3 = std::sqrt(3.0);

// A sheet and node 1 of Unom kV drawn on it, then Body.
TReadResult Read(const TVersion& V, const std::string& Body, const std::string& Unom = "0.4") {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n[SHEET]\n#1 1 Net 15790320 100 100\n[NODE]\n" +
                                     "#1 1 39000.75 K1 S ID " + Unom + " 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" +
                                     V.NodeTail +
                                     "\n#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n" + Body));
}

// The one element of node 1, read without an error.
template <class T>
const T& Only(const TReadResult& R, const std::string& What) {
  EXPECT_EQ(R.Errors, TStrings{}) << What;
  const auto& list = R.Netwerk->KnoopLijst.at(0)->ElementLijst;
  EXPECT_EQ(list.size(), 1u) << What << "\n" << Messages(R);
  return *CheckedCast<T>(list.at(0).get());
}

// One message holding Text, and node 1 holding Kept elements.
void ExpectOneError(const TReadResult& R, const std::string& Text, const std::string& What, size_t Kept = 0) {
  ExpectOnlyError(R, Text, What);
  EXPECT_EQ(R.Netwerk->KnoopLijst.at(0)->ElementLijst.size(), Kept) << What;
}

// The first element of class T in the network, nil when there is none.
template <class T>
const T* First(const TNetwerk& N) {
  for (const auto& k : N.KnoopLijst)
    for (const auto& e : k->ElementLijst)
      if (IsA<T>(e.get())) return CheckedCast<T>(e.get());
  return nullptr;
}

// The "#1" records of the kinds, on node 1 with sub-number 1.
std::string Source(const std::string& Current, const std::string& Tail, const std::string& Node = "1") {
  return "[SOURCE]\n#1 " + Node + " 1 39000 Net 1 1 1 1 V 9.5 10.5 10 " + Current + " 0" + Tail + "\n";
}
const std::string kSynGen = "[SYNCHRONOUS GENERATOR]\n#1 1 1 39000 Gen 1 1 1 1 V 1 C 0.9 0.4 0 G\n";
const std::string kAsynGen =
    "[ASYNCHRONOUS GENERATOR]\n#1 1 1 39000 AGen 1 1 1 1 V 1 0 AG\n"
    "#2 0.4 0.01 0.1 5 4 1500 2 0.85 1.25 0.86 0.75 0.81 0.5 0.75 0.25 0.54\n";
// A motor on phase 1 (a single-phase one needs a phase and a phase voltage).
std::string Motor(const std::string& SinglePhase, const std::string& Unom = "0.4") {
  return "[ASYNCHRONOUS MOTOR]\n#1 1 1 39000 Motor 1 1 1 1 V 1 0.01 6 4 0 M H 3\n#2 " + SinglePhase + " " + Unom +
         " 0.01 0.1 5 4 1500 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90\n";
}
// A load of 26 fields, then Tail.
std::string Load(const std::string& Sub, const std::string& Profile, const std::string& Tail = "") {
  return "[LOAD]\n#1 1 " + Sub + " 39000 Last 1 1 1 1 V 10 1 0 0 0 0 0 0 0 0 0 0 1 0 " + Profile + " H 0" + Tail +
         "\n";
}
const std::string kAccu = "[ACCU]\n#1 1 1 39000 Bat 1 1 1 1 V False 0 5 9 60 0 0 10 7 3 H\n#2 20 Op On\n";
// A PV whose "#2" has the 16 fields of the versions before 7.12: no P(U)
// control, the Q outputs 5.
std::string PV(const std::string& Snom) {
  return "[PV]\n#1 1 1 39000 Zon 1 1 1 1 V False 0 800 0 51.5 4.5 3 170 35 2 190 20 0 180 30 H\n#2 " + Snom +
         " Rend 0.4 2 0.95 False 0.9 5 0.95 5 1 5 1.05 5 1.1 5\n";
}
std::string SpecialGenerator(const std::string& Sub) {
  return "[SPECIAL GENERATOR]\n#1 1 " + Sub + " 39000 SG 1 1 1 1 V 2 5 0 0 0 0 x\n#2 0 0 0 0 0.8 0 0\n";
}

// ---- Sources ----

// The file gives the short-circuit current: Sk2nom is it times the node's
// voltage times the square root of 3, always counted; 7.12 reads the power.
// The failure frequency: none in 7.8 and 7.9 (a token there is passed over),
// read in 7.10 only while the line goes on, required in 7.11.
TEST(DorvPosRead78Element, SourceShortCircuitCurrentAndFailureFrequency) {
  const struct {
    const TVersion* V;
    const char* Tail;
    bool Accepted;
    double Faalfrequentie;
  } cases[] = {
      {&k78, "", true, 0},    {&k78, " 0.1", true, 0},    {&k79, "", true, 0},
      {&k710, "", true, 0},   {&k710, "   ", true, 0},    {&k710, " 0,5", true, 0.5},
      {&k710, " x", false, 0}, {&k711, "", false, 0},     {&k711, " 0.1", true, 0.1},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.V->Tag) + " '" + c.Tail + "'";
    const TReadResult r = Read(*c.V, Source("2", c.Tail), "10");
    if (!c.Accepted) {
      ExpectOneError(r, ": invalid value;", what);
      continue;
    }
    const TNetvoeding& s = Only<TNetvoeding>(r, what);
    EXPECT_DOUBLE_EQ(s.Sk2nom, 2 * 10 * kSqrt3) << what;
    EXPECT_TRUE(s.Sk2Meenemen) << what;
    EXPECT_EQ(s.Faalfrequentie, c.Faalfrequentie) << what;
    EXPECT_EQ(s.Patroon, DefaultPatroon()) << what;
  }
  const TReadResult power = Read(k712, Source("2", " 0.1"), "10");
  EXPECT_EQ(Only<TNetvoeding>(power, "7.12").Sk2nom, 2.0);
  for (const TVersion& v : kOld) {
    const std::string tail = v.Entry == k711.Entry ? " 0.1" : "";
    // A product beyond the range of a number is a bad value.
    ExpectOneError(Read(v, Source("1e308", tail), "10"), ": invalid value;", std::string(v.Tag) + " overflow");
    // The check does not repair: a negative current rejects the source.
    ExpectOneError(Read(v, Source("-2", tail), "10"), "Sk\"nom", std::string(v.Tag) + " negative");
    // The node must stand earlier in the file: one read later is none, and
    // the source is refused for it.
    const std::string node2 = "#1 2 39000 K2 S ID 10 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + std::string(v.NodeTail);
    const TReadResult later = Read(v, Source("2", tail, "2") + "[NODE]\n" + node2 + "\n");
    ExpectOneError(later, "knooppunt niet toegekend;", std::string(v.Tag) + " node later");
    EXPECT_EQ(later.Netwerk->KnoopLijst.size(), 2u);
  }
}

// ---- The default profile ----

// 7.8 and 7.9 keep the default profile; from 7.10 on the generators take
// the midday one, the motor the evening one, and a 7.10 load the evening
// one. A profile that is no default stays; one that names none ends with the
// default by the check.
TEST(DorvPosRead78Element, DefaultProfileKeptThenReplaced) {
  const struct {
    const TVersion* V;
    TPatroon* Generator;
    TPatroon* Motor;
    TPatroon* Load;
  } cases[] = {
      {&k78, DefaultPatroon(), DefaultPatroon(), DefaultPatroon()},
      {&k79, DefaultPatroon(), DefaultPatroon(), DefaultPatroon()},
      {&k710, MiddagPatroon(), AvondPatroon(), AvondPatroon()},
      // A 7.11 load without its last Boolean: evening, no error.
      {&k711, MiddagPatroon(), AvondPatroon(), AvondPatroon()},
  };
  for (const auto& c : cases) {
    const std::string v = c.V->Tag;
    EXPECT_EQ(Only<TSynGen>(Read(*c.V, kSynGen), v).Patroon, c.Generator) << v;
    EXPECT_EQ(Only<TAsynGen>(Read(*c.V, kAsynGen), v).Patroon, c.Generator) << v;
    EXPECT_EQ(Only<TAsynMot>(Read(*c.V, Motor("False")), v).Patroon, c.Motor) << v;
    EXPECT_EQ(Only<TBelasting>(Read(*c.V, Load("1", "0")), v).Patroon, c.Load) << v;
    EXPECT_EQ(Only<TBelasting>(Read(*c.V, Load("1", "-1")), v).Patroon, MiddagPatroon()) << v;
    EXPECT_EQ(Only<TBelasting>(Read(*c.V, Load("1", "7")), v).Patroon, DefaultPatroon()) << v;
    // 26 fields are the whole load; one fewer rejects it.
    ExpectOneError(Read(*c.V, "[LOAD]\n#1 1 1 39000 Last 1 1 1 1 V 10 1 0 0 0 0 0 0 0 0 0 0 1 0 0 H\n"),
                   ": invalid value;", v + " 25 fields");
  }
  // Tokens behind the 26th are passed over before 7.11.
  for (const TVersion* v : {&k78, &k710})
    EXPECT_EQ(Only<TBelasting>(Read(*v, Load("1", "0", " 1")), v->Tag).Patroon,
              v == &k78 ? DefaultPatroon() : AvondPatroon());
  // 7.11: a true word picks midday; anything else evening, without an error.
  const struct {
    const char* Last;
    TPatroon* Patroon;
  } choices[] = {{" 1", MiddagPatroon()},  {" waar", MiddagPatroon()}, {" TRUE", MiddagPatroon()},
                 {" 0", AvondPatroon()},   {" nee", AvondPatroon()},   {" yes", AvondPatroon()}};
  for (const auto& c : choices)
    EXPECT_EQ(Only<TBelasting>(Read(k711, Load("1", "0", c.Last)), c.Last).Patroon, c.Patroon) << c.Last;
}

// ---- Machines ----

// The single-phase flag of a motor type is a Boolean word.
TEST(DorvPosRead78Element, MotorSinglePhaseFlag) {
  for (const TVersion& v : kOld) {
    EXPECT_TRUE(Only<TAsynMot>(Read(v, Motor("waar", "0.23")), v.Tag).AsynMotType->Eenfasig) << v.Tag;
    EXPECT_FALSE(Only<TAsynMot>(Read(v, Motor("ONWAAR")), v.Tag).AsynMotType->Eenfasig) << v.Tag;
    ExpectOneError(Read(v, Motor("yes")), ": invalid value;", std::string(v.Tag) + " yes");
  }
}

// ---- Special generators ----

// A load of negative power on its phase, in the loads' sub-numbers: the
// file's plus 100, and above 16 bits the range error.
TEST(DorvPosRead78Element, SpecialGeneratorSubNumber) {
  for (const TVersion& v : kOld) {
    const TReadResult r = Read(v, SpecialGenerator("3"));
    const TBelasting& g = Only<TBelasting>(r, v.Tag);
    EXPECT_EQ(g.SubNr, 103) << v.Tag;
    EXPECT_EQ(g.Pb, -5.0) << v.Tag;
    EXPECT_DOUBLE_EQ(g.Qb, -3.75) << v.Tag;
    EXPECT_EQ(Only<TBelasting>(Read(v, SpecialGenerator("32667")), v.Tag).SubNr, 32767) << v.Tag;
    EXPECT_THROW(Read(v, SpecialGenerator("32668")), ERangeError) << v.Tag;
    ExpectOneError(Read(v, Load("103", "0") + SpecialGenerator("3")), ": double number;", v.Tag, 1);
  }
}

// ---- Accus and PV ----

// The PV "#2" of these versions has no P(U) control, which keeps the
// factory's; its Q outputs are per unit of the inverter power (0 without
// one). 7.12 reads the control, so the short record is bad there.
TEST(DorvPosRead78Element, PVWithoutPUControl) {
  const TOwned<TPV> factory = CreatePV(nullptr);
  for (const TVersion& v : kOld) {
    for (const auto& [snom, q] : {std::pair{"10", 0.5}, std::pair{"0", 0.0}}) {
      const TReadResult r = Read(v, PV(snom));
      const TPV& pv = Only<TPV>(r, v.Tag);
      const TPVInverter& inv = pv.Inverter;
      for (int n = 1; n <= 5; ++n) EXPECT_EQ(inv.Qregeling.Curve.Output[n], q) << v.Tag << " " << snom << n;
      EXPECT_EQ(inv.Qregeling.Curve.Input[5], 1.1) << v.Tag;
      EXPECT_EQ(inv.Qregeling.Soort, 2) << v.Tag;
      EXPECT_EQ(inv.Qregeling.Cosref, 0.95) << v.Tag;
      EXPECT_EQ(inv.Uuit, 0.4) << v.Tag;
      EXPECT_EQ(inv.PUregeling.Aanwezig, factory->Inverter.PUregeling.Aanwezig) << v.Tag;
      for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(inv.PUregeling.Curve.Input[n], factory->Inverter.PUregeling.Curve.Input[n]) << v.Tag;
        EXPECT_EQ(inv.PUregeling.Curve.Output[n], factory->Inverter.PUregeling.Curve.Output[n]) << v.Tag;
      }
    }
  }
  ExpectOneError(Read(k712, PV("10")), ": invalid value;", "7.12");
}

// "#3" holds the orders 2 to 50 for every kind with a spectrum; the orders
// above keep their values, and one value fewer is a bad record.
TEST(DorvPosRead78Element, SpectraToTheFiftiethOrder) {
  const auto floats = [](int Count) {
    std::string s = "#3";
    for (int n = 1; n <= Count; ++n) s += " " + std::to_string(n);
    return s + "\n";
  };
  const auto spectrum = [](const TElement& E) -> const THarmonischenType* {
    if (IsA<TAsynMot>(&E)) return CheckedCast<TAsynMot>(&E)->HarmonischenType.get();
    if (IsA<TBelasting>(&E)) return CheckedCast<TBelasting>(&E)->HarmonischenType.get();
    if (IsA<TAccu>(&E)) return CheckedCast<TAccu>(&E)->HarmonischenType.get();
    return CheckedCast<TPV>(&E)->HarmonischenType.get();
  };
  for (const std::string& records : {Motor("False"), Load("1", "0"), kAccu, PV("10")}) {
    const std::string kind = records.substr(0, records.find(']') + 1);
    for (const TVersion& v : kOld) {
      const TReadResult r = Read(v, records + floats(100));
      const THarmonischenType* h = spectrum(Only<TElement>(r, kind + v.Tag));
      ASSERT_NE(h, nullptr) << kind << v.Tag;
      EXPECT_EQ(h->Percentages[2], 1.0) << kind << v.Tag;
      EXPECT_EQ(h->Percentages[50], 49.0) << kind << v.Tag;
      EXPECT_EQ(h->Hoeken[2], 50.0) << kind << v.Tag;
      EXPECT_EQ(h->Hoeken[50], 98.0) << kind << v.Tag;
      EXPECT_EQ(h->Percentages[51], 0.0) << kind << v.Tag;
      EXPECT_EQ(h->Hoeken[51], 0.0) << kind << v.Tag;
      ExpectOneError(Read(v, records + floats(97)), ": invalid value;", kind + v.Tag);
    }
  }
}

// ---- As 7.12 ----

// The kinds whose records equal those of 7.12 read into the same network
// (profiles that no version replaces), the prefix with them: the day
// number truncated, the phases as flags.
TEST(DorvPosRead78Element, KindsReadAs712) {
  const std::string drawn = "#9 1 0 -40 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 False\n";
  const std::string records[] = {
      "[SHUNTCAPACITOR]\n#1 1 1 39000.75 Cap 1 0 1 x V 0.01 50 2\n" + drawn + "#8  extra \n#10 a\x14" "b\n",
      "[ZIGZAGCOIL]\n#1 1 1 39000 Zig 1 1 1 1 V Z\n#2 1 2\n" + drawn,
      kAccu + "#4 0.1 90 0.25 94 0.5 96 0.75 96 1 95\n#5 0 10 0.1 95 0.5 96 0.8 97 1 96\n" + drawn,
      "[SYNCHRONOUS GENERATOR]\n#1 1 1 39000 Gen 1 1 1 1 V 1 u 0.9 0.4 -1 G\n#2 0.4 0.2 0.8 -1 1 0.01 0.2\n" + drawn,
      "[ASYNCHRONOUS GENERATOR]\n#1 1 1 39000 AGen 1 1 1 1 V 1 -2 AG\n"
      "#2 0.4 0.01 0.1 5 4 1500 2 0.85 1.25 0.86 0.75 0.81 0.5 0.75 0.25 0.54\n" + drawn,
      SpecialGenerator("4") + drawn,
  };
  for (const std::string& body : records) {
    const TReadResult newer = Read(k712, body);
    EXPECT_EQ(newer.Errors, TStrings{}) << body;
    const std::string expected = Dump(*newer.Netwerk);
    for (const TVersion& v : kOld) {
      const TReadResult r = Read(v, body);
      EXPECT_EQ(r.Errors, TStrings{}) << v.Tag << "\n" << body;
      EXPECT_EQ(Dump(*r.Netwerk), expected) << v.Tag << "\n" << body;
    }
  }
  const TReadResult cap = Read(k79, records[0]);
  const TCondensator& c = Only<TCondensator>(cap, "capacitor");
  EXPECT_EQ(c.Revisiedatum, 39000);
  EXPECT_TRUE(c.s_L1);
  EXPECT_FALSE(c.s_L2);
  EXPECT_TRUE(c.s_L3);
  EXPECT_FALSE(c.s_N);
  EXPECT_FALSE(c.Presentaties.at(0)->Unplaced);
  // A day number beyond 16 bits ends the read.
  for (const char* day : {"65536", "-1"})
    EXPECT_THROW(Read(k78, std::string("[SHUNTCAPACITOR]\n#1 1 1 ") + day + " Cap 1 1 1 1 V 0.01 0 0\n"), ERangeError)
        << day;
}

// ---- Files of every element ----

constexpr std::pair<TVersion, const char*> kFiles[] = {{testing::kD78, "dorv/pos/d78_elements.dnf"},
                                                        {testing::kD79, "dorv/pos/d79_elements.dnf"},
                                                        {testing::kD710, "dorv/pos/d710_elements.dnf"},
                                                        {testing::kD711, "dorv/pos/d711_elements.dnf"}};

// One element of every kind, each drawn: read without an error, and read
// back from D8.12 as it was.
TEST(DorvPosRead78Element, ElementFilesThroughD812) {
  for (const auto& [v, file] : kFiles) {
    const TReadResult r = ReadWith(v.Entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Failed, 0) << file;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << file;
    size_t elements = 0;
    for (const auto& k : r.Netwerk->KnoopLijst)
      for (const auto& e : k->ElementLijst) {
        ++elements;
        ASSERT_EQ(e->Presentaties.size(), 1u) << file << " " << e->Naam;
        EXPECT_FALSE(e->Presentaties[0]->Unplaced) << file << " " << e->Naam;
      }
    EXPECT_EQ(elements, 10u) << file;
    TNetwerk& n = *r.Netwerk;
    const bool since710 = v.Entry == k710.Entry || v.Entry == k711.Entry;
    ASSERT_NE(First<TNetvoeding>(n), nullptr) << file;
    EXPECT_DOUBLE_EQ(First<TNetvoeding>(n)->Sk2nom, 5 * 10 * kSqrt3) << file;
    EXPECT_EQ(First<TNetvoeding>(n)->Faalfrequentie, since710 ? 0.1 : 0.0) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Faalfrequentie, since710 ? 0.02 : 0.0) << file;
    ASSERT_NE(First<TSynGen>(n), nullptr) << file;
    EXPECT_EQ(First<TSynGen>(n)->Patroon, since710 ? MiddagPatroon() : DefaultPatroon()) << file;
    ASSERT_NE(First<TAsynMot>(n), nullptr) << file;
    EXPECT_TRUE(First<TAsynMot>(n)->AsynMotType->Eenfasig) << file;
    // The load and the special generator are both loads; the load comes
    // first on its node.
    const TBelasting* load = First<TBelasting>(n);
    ASSERT_NE(load, nullptr) << file;
    EXPECT_EQ(load->Naam, "Last") << file;
    EXPECT_EQ(load->Patroon, v.Entry == k711.Entry ? MiddagPatroon()
                             : v.Entry == k710.Entry ? AvondPatroon()
                                                     : DefaultPatroon())
        << file;
    ASSERT_NE(First<TPV>(n), nullptr) << file;
    EXPECT_DOUBLE_EQ(First<TPV>(n)->Inverter.Qregeling.Curve.Output[1], 0.1) << file;
    const std::string dump = Dump(n);
    std::string text;
    WriteKeywordNetwerk(n, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
