// The Dorv positional element sections of every positional version: sources,
// machines, loads, capacitors, zigzag coils, special generators and PV.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "model/data_gedrag.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "pos_v8_3_tak.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.8 to 7.11 ----

namespace v7_8_element {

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

// The single-phase flag of a motor type is a Boolean word.
TEST(DorvPosRead78Element, MotorSinglePhaseFlag) {
  for (const TVersion& v : kOld) {
    EXPECT_TRUE(Only<TAsynMot>(Read(v, Motor("waar", "0.23")), v.Tag).AsynMotType->Eenfasig) << v.Tag;
    EXPECT_FALSE(Only<TAsynMot>(Read(v, Motor("ONWAAR")), v.Tag).AsynMotType->Eenfasig) << v.Tag;
    ExpectOneError(Read(v, Motor("yes")), ": invalid value;", std::string(v.Tag) + " yes");
  }
}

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

}  // namespace v7_8_element

// ---- 7.12 to 7.15 ----

namespace v7_12_element {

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

}  // namespace v7_12_element

// ---- 8.3 to 8.5 ----

namespace v8_3_tak {

using namespace testing::v8_3_tak;

TReadResult Read84(std::string_view Body) {
  return ReadWith(ReaderOf(D84), TextLines("D8.4\r\nNETWORK\r\n" + std::string(Body)));
}

// Fields 1 to 11 of an element "#1".
std::string Start(const std::string& Node, const std::string& Sub, const std::string& Naam = "E") {
  return "#1 " + Node + " " + Sub + " 45000 3 4 " + Naam + " 1 True 1 0 V";
}
// A source on node 1 (10 kV), or on node 2 (0.4 kV).
std::string Source(const std::string& Node, const std::string& Sub = "1", const std::string& Own = "True 0 0.1") {
  const std::string u = Node == "2" ? " 0.38 0.42 0.4" : " 9.5 10.5 10";
  return "[SOURCE]\n" + Start(Node, Sub) + u + " 100 " + Own + "\n";
}
// An element presentation on sheet 1 (an element without a placed
// presentation counts as deleted).
const std::string kElementPres = "#9 1 0 40 255 2 3 7 16 10 Arial 1 False True 1 2 3 4 5 6 True\n";
std::string Load(const std::string& Node, const std::string& Sub, const std::string& Gedrag = "1",
                 const std::string& Profile = "0") {
  return "[LOAD]\n" + Start(Node, Sub) + " 1 0.1 2 0.2 3 0.3 4 0.4 5 0.5 6 0.6 " + Gedrag + " " + Profile +
         " H 2.5\n";
}
// 198 values: percentages 1..99, angles 101..199.
std::string Harmonics(int Count) {
  std::string s = "#3";
  for (int i = 1; i <= Count; ++i) s += " " + std::to_string(i <= 99 ? i : i + 1);
  return s + "\n";
}

template <class T>
const T& ElementAt(const TReadResult& R, size_t Node, size_t I = 0) {
  return *CheckedCast<T>(R.Netwerk->KnoopLijst.at(Node)->ElementLijst.at(I).get());
}

TEST(DorvPosReadElement, SourceFieldsAndPresentation) {
  TReadResult r = Read84(kNet + Source("1", "40000") + "#8 x\n#9 1 29 -30 255 2 3 7 16 10 Arial 1 False True 1 2 3 4 5 6 True\n"
                         "#9 2 0 0 255 2 3 7 16 10 Arial 1 False True 1 2 3 4 5 6 True\n");
  ASSERT_EQ(r.Errors, TStrings{});
  const TNetvoeding& e = ElementAt<TNetvoeding>(r, 0);
  EXPECT_EQ(e.SubNr, 32767);  // clamped
  EXPECT_EQ(e.Creatietijd, 45000);
  EXPECT_EQ(e.Mutatiedatum, 3);
  EXPECT_EQ(e.Naam, "E");
  // Phase switches are flags: "True" is no connection, and no error.
  EXPECT_TRUE(e.s_L1);
  EXPECT_FALSE(e.s_L2);
  EXPECT_TRUE(e.s_L3);
  EXPECT_FALSE(e.s_N);
  EXPECT_EQ(e.Veld, "V");
  EXPECT_EQ(e.Umin, 9.5);
  EXPECT_EQ(e.Umax, 10.5);
  EXPECT_EQ(e.Sk2nom, 100);
  EXPECT_TRUE(e.Sk2Meenemen);
  EXPECT_EQ(e.Patroon, DefaultPatroon());
  EXPECT_EQ(e.Faalfrequentie, 0.1);
  EXPECT_EQ(e.Bijzonderheden, TStrings{"x"});
  ASSERT_EQ(e.Presentaties.size(), 2u);
  const auto& p = *CheckedCast<TElementPresentatie>(e.Presentaties[0].get());
  EXPECT_EQ(p.X, 20);
  EXPECT_EQ(p.Y, -40);
  EXPECT_EQ(p.Kleur, 255);
  EXPECT_EQ(p.Dikte, 3);
  EXPECT_EQ(p.TekstKleur, 16);
  EXPECT_EQ(p.SymStringsY, 4);
  EXPECT_TRUE(p.VlagOmgekeerd);
  EXPECT_FALSE(p.Deleted);
  EXPECT_NE(p.KnooppuntPresentatie, nullptr);
  // Sheet 2 holds no presentation of the node: kept, deleted and unplaced.
  const auto& q = *CheckedCast<TElementPresentatie>(e.Presentaties[1].get());
  EXPECT_TRUE(q.Deleted && q.Unplaced);
  // The Boolean of field 16 takes the Boolean words in any case.
  for (const char* own : {"wahr 0 0", "OnWaar 0 0", "1 0 0"}) {
    TReadResult w = Read84(kNet + Source("1", "1", own));
    ASSERT_EQ(w.Errors, TStrings{}) << own;
    EXPECT_EQ(ElementAt<TNetvoeding>(w, 0).Sk2Meenemen, own[0] != 'O') << own;
  }
}

TEST(DorvPosReadElement, RejectedElements) {
  const struct {
    std::string Body;
    TStrings Errors;
  } cases[] = {
      // Ends after its name.
      {"[SOURCE]\n#1 1 1 45000 3 4 E\n", {"Netvoeding A.E {G}: invalid value;"}},
      {Source("1", "1", "x 0 0"), {"Netvoeding A.E {G}: invalid value;"}},
      // A second source on a node.
      {Source("1", "1") + kElementPres + Source("1", "2"),
       {"Netvoeding E {G} aan A: reeds spanningsregelende element(en) aan knooppunt; "}},
      // The node comes later in the file.
      {Source("9") + "[NODE]\n#1 9 45000 0 0 D S9 ID9 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n",
       {"Netvoeding E {G} aan ?: knooppunt niet toegekend; "}},
      // Two loads with sub-number 1; a source with that number stays.
      {Source("2") + Load("2", "1") + Load("2", "1"), {"Belasting B.E {G}: double number;"}},
      {Load("2", "1") + "#3 1 2\n", {"Belasting B.E {G}: invalid value;"}},
  };
  for (const auto& c : cases) {
    TReadResult r = Read84(kNet + c.Body);
    EXPECT_EQ(Masked(r.Errors), c.Errors) << c.Body;
    EXPECT_EQ(r.Failed, 1) << c.Body;
  }
  TReadResult two = Read84(kNet + Source("2") + Load("2", "1") + Load("2", "1"));
  EXPECT_EQ(two.Netwerk->KnoopLijst[1]->ElementLijst.size(), 2u);
  // An unknown profile: a source is refused (its check does not repair).
  TReadResult profile = Read84(kNet + Source("1", "1", "True 77 0"));
  ASSERT_EQ(profile.Errors.size(), 1u);
  EXPECT_NE(profile.Errors[0].find("profiel niet toegekend"), std::string::npos) << profile.Errors[0];
}

TEST(DorvPosReadElement, Machines) {
  TReadResult r = Read84(kNet +
                         "[SYNCHRONOUS GENERATOR]\n" + Start("2", "1") + " 0.1 u 0.9 0.4 -1 G\n#2 0.4 0.2 0.8 -0.1 0.1 0.01 0.2\n" +
                         Start("2", "2") + " 0.1 Q 0.9 0.4 77 G\n#2 0.4 0.2 0.8 -0.1 0.1 0.01 0.2\n" +
                         "[ASYNCHRONOUS GENERATOR]\n" + Start("2", "1") +
                         " 0.05 0 AG\n#2 0.4 0.1 0.1 5 4 1500 2 0.85 1.25 0.86 0.75 0.81 0.5 0.75 0.25 0.54\n" +
                         "[ASYNCHRONOUS MOTOR]\n" + Start("2", "1") +
                         " 2 0.05 6 4 0 AM H 3\n#2 False 0.4 0.05 0.1 5 4 1500 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 "
                         "0.75 94 0.25 0.54 80\n" +
                         Harmonics(198));
  ASSERT_EQ(r.Errors, TStrings{});
  const auto& k = *r.Netwerk->KnoopLijst[1];
  ASSERT_EQ(k.ElementLijst.size(), 4u);
  const TSynGen& g = ElementAt<TSynGen>(r, 1, 0);
  EXPECT_EQ(g.Regeling, sgrU);
  EXPECT_EQ(g.Patroon, MiddagPatroon());
  EXPECT_EQ(g.SynGenType->Naam, "G");
  EXPECT_EQ(g.SynGenType->Xd2sat, 0.2);
  // "Q" is unknown in these versions; an unknown profile is repaired.
  const TSynGen& g2 = ElementAt<TSynGen>(r, 1, 1);
  EXPECT_EQ(g2.Regeling, CreateSynGen(nullptr)->Regeling);
  EXPECT_EQ(g2.Patroon, DefaultPatroon());
  const TAsynGen& a = ElementAt<TAsynGen>(r, 1, 2);
  EXPECT_EQ(a.AsynGenType->Polen, 4);
  EXPECT_EQ(a.AsynGenType->cos5, 0.54);
  const TAsynMot& m = ElementAt<TAsynMot>(r, 1, 3);
  EXPECT_EQ(m.Fase, 2);
  EXPECT_EQ(m.ta, 4);
  EXPECT_EQ(m.HarmonischenType->Naam, "H");
  EXPECT_EQ(m.InschakelFrequentie, 3);
  EXPECT_FALSE(m.AsynMotType->Eenfasig);
  EXPECT_EQ(m.AsynMotType->n5, 80);
  EXPECT_EQ(m.HarmonischenType->Percentages[2], 1);
  EXPECT_EQ(m.HarmonischenType->Percentages[100], 99);
  EXPECT_EQ(m.HarmonischenType->Hoeken[2], 101);
  EXPECT_EQ(m.HarmonischenType->Hoeken[100], 199);
}

TEST(DorvPosReadElement, LoadsCapacitorsAndZigzagCoils) {
  TReadResult r = Read84(kNet + Load("2", "1", "257") + Harmonics(198) + Load("2", "2", "3") +
                         "[SHUNTCAPACITOR]\n" + Start("2", "1") + " 0.1 250 30\n" + "[ZIGZAGCOIL]\n" +
                         Start("2", "1") + " Z\n#2 1.5 2.5\n");
  ASSERT_EQ(Masked(r.Errors), TStrings{});
  const TBelasting& b = ElementAt<TBelasting>(r, 1, 0);
  EXPECT_EQ(b.Pa, 1);
  EXPECT_EQ(b.Qbc, 0.6);
  EXPECT_EQ(b.GedragSoort, 1);  // the low byte
  EXPECT_EQ(b.InschakelFrequentie, 2.5);
  ASSERT_NE(b.HarmonischenType, nullptr);
  EXPECT_EQ(b.HarmonischenType->Naam, "H");
  EXPECT_EQ(b.HarmonischenType->Hoeken[100], 199);
  EXPECT_EQ(static_cast<int>(ElementAt<TBelasting>(r, 1, 1).GedragSoort), 3);
  const TCondensator& c = ElementAt<TCondensator>(r, 1, 2);
  EXPECT_EQ(c.Q, 0.1);
  EXPECT_EQ(c.PassiefFilter.Frequentie, 250);
  EXPECT_EQ(c.PassiefFilter.Kwaliteit, 30);
  const TNultrafo& z = ElementAt<TNultrafo>(r, 1, 3);
  EXPECT_EQ(z.NulTrafoType->Naam, "Z");
  EXPECT_EQ(z.NulTrafoType->X0, 2.5);
}

}  // namespace v8_3_tak

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
