// The Dorv positional cable loads of every positional version.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v7_12.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.12 to 7.15 ----

namespace v7_12 {

using namespace testing::v7_12;

// The loads along a cable of 7.14 and 7.15 are not read: the read fails
// rather than lose them. In 7.12 and 7.13 such tags are no records.
TEST(DorvPosRead7, CableLoadRecordsAreNotLost) {
  for (const TVersion& v : kAll) {
    const std::string cable = "[NODE]\n" + Node(v, "1") + Node(v, "2") +
                              "[CABLE]\n#1 1 39000 1 2 Kab 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False False 0 0 0 " +
                              "1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 0 0 0 0 0 0 0 0 \"\" \"\" \"\" \"\"\n#2 100 KT\n";
    EXPECT_EQ(Read(v, cable).Errors, TStrings{}) << v.Tag;
    // 7.14 and 7.15 turn a load record of the cable into a connection group
    // along it; 7.12 and 7.13 know no such record. "#31" (a connection group
    // of 8.x) is no record of these versions.
    const TReadResult r = Read(v, cable + "#21 50 1 0.01 0.001 0 0 0 0 0 0 0 0 0 0 0 0 0\n#31 20 30 3\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << v.Tag;
    const TKabel& k = *CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get());
    ASSERT_EQ(k.Aansluitingen.size(), Older(v) ? 0u : 1u) << v.Tag;
    if (!Older(v)) {
      EXPECT_EQ(k.Aansluitingen[0]->EersteAfstand, 50) << v.Tag;
    }
    // A load record that lacks a field rejects the cable with its loads.
    const TReadResult bad = Read(v, cable + "#21 50 1 0.01 0.001\n");
    EXPECT_EQ(bad.Netwerk->TakLijst.size(), Older(v) ? 1u : 0u) << v.Tag;
    EXPECT_EQ(bad.Failed, Older(v) ? 0 : 1) << v.Tag;
  }
}

}  // namespace v7_12

// ---- 7.8 to 7.15 ----

namespace v7_8_cableload {

using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using testing::WithFirstLine;
using TStrings = std::vector<std::string>;
using TVersion = testing::TD7Version;
using TExpect = void (*)(const TKabelAansluiting&, uint8_t, const std::string&);

struct TIndexed {
  const TVersion& V;
  uint8_t Index;
};
const TIndexed kVersions[] = {
    {testing::kD78, D78},   {testing::kD79, D79},   {testing::kD710, D710}, {testing::kD711, D711},
    {testing::kD712, D712}, {testing::kD713, D713}, {testing::kD714, D714}, {testing::kD715, D715},
};
const TIndexed& k78 = kVersions[0];
const TIndexed& k712 = kVersions[4];
const TIndexed& k713 = kVersions[5];
const TIndexed& k714 = kVersions[6];
const TIndexed& k715 = kVersions[7];

bool SectionForm(const TIndexed& V) { return V.Index <= D713; }

TReadResult Read(const TIndexed& V, const std::string& Body) {
  return ReadWith(V.V.Entry, TextLines(std::string(V.V.Tag) + "\nNETWORK\n" + Body));
}

// Nodes 1 (simultaneity factor 0.5) and 2, then the head of cable Nr between
// them: homes earthed with Ra 2.5, PV scaled by 0.8 with the default profile.
std::string Nodes(const TIndexed& V) {
  std::string s = "[NODE]\n";
  for (const char* nr : {"1", "2"})
    s += std::string("#1 ") + nr + " 39000 K" + nr + " S ID 0.4 " + (nr[0] == '1' ? "0.5" : "1") +
         " TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.V.NodeTail + "\n";
  return s;
}
std::string CableHead(const std::string& Nr) {
  return "#1 " + Nr +
         " 39000 1 2 Kabel 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False True 2.5 0.8 0 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 "
         "0 0 0 0 0 0 0 0 \"\" \"\" \"\" \"\"\n";
}
// Nodes and cable 7 with its one part.
std::string WithCable(const TIndexed& V) { return Nodes(V) + "[CABLE]\n" + CableHead("7") + "#2 100 KT\n"; }

const TKabel* FindCable(const TReadResult& R) {
  for (const auto& t : R.Netwerk->TakLijst)
    if (IsExactly<TKabel>(t.get())) return CheckedCast<TKabel>(t.get());
  return nullptr;
}

// The connection groups of the read's cable; none without a cable.
std::vector<const TKabelAansluiting*> Groups(const TReadResult& R) {
  std::vector<const TKabelAansluiting*> g;
  if (const TKabel* k = FindCable(R))
    for (const auto& a : k->Aansluitingen) g.push_back(a.get());
  return g;
}

const TGM& GM(const TAansluiting& A) { return *CheckedCast<TGM>(A.GMs.at(0).get()); }

bool Near(double A, double B) { return std::fabs(A - B) <= 1e-7; }

// The profile the default one stands for from 7.10 on.
const TPatroon* Replaced(uint8_t Index, const TPatroon* Then) { return Index >= D710 ? Then : DefaultPatroon(); }

struct TKindCase {
  const char* Header;     // the section up to 7.13; nil: the kind has none
  uint8_t First;          // the first version of that section
  const char* Tag;        // the record of the cable in 7.14 and 7.15
  const char* Fields;     // behind the cable number or the tag
  const char* SecondTag;  // the record of the cable after it; its section's "#2"
  const char* Second;     // nil: none
  TExpect Expect;
};

const TKindCase kKinds[] = {
    {"[CABLE LOAD]", D78, "#21", "30 2 1 0.5 2 1 3 1.5 0.1 0 0 0 0.2 0 258 -3 0", nullptr, nullptr,
     [](const TKabelAansluiting& G, uint8_t Index, const std::string& W) {
       const TAansluiting& a = *G.Aansluiting;
       EXPECT_EQ(G.EersteAfstand, 30) << W;
       EXPECT_EQ(G.Aantal, 1) << W;
       EXPECT_EQ(a.Fasen, 4) << W;
       ASSERT_TRUE(a.Belasting.Aanwezig) << W;
       // Every power times the record's G; the node's factor is not applied.
       const double want[] = {2, 1, 4, 2, 6, 3, 0.2, 0, 0, 0, 0.4, 0};
       const double got[] = {a.Belasting.Pa,  a.Belasting.Qa,  a.Belasting.Pb,  a.Belasting.Qb,
                             a.Belasting.Pc,  a.Belasting.Qc,  a.Belasting.Pab, a.Belasting.Qab,
                             a.Belasting.Pac, a.Belasting.Qac, a.Belasting.Pbc, a.Belasting.Qbc};
       for (int i = 0; i < 12; ++i) EXPECT_TRUE(Near(got[i], want[i])) << W << " power " << i << ": " << got[i];
       EXPECT_EQ(a.Belasting.GedragSoort, bgY) << W;  // the low byte of 258
       EXPECT_EQ(a.Patroon, Replaced(Index, AvondPatroon())) << W;
     }},
    // Value set 1 generates, value set 2 is load with the second profile.
    {"[CABLE SA]", D78, "#22", "40 3 2 0 0 0 Huis", "#23", "0.9 -2000 0.2 0.1 0.95 1000 0.3 0.2",
     [](const TKabelAansluiting& G, uint8_t Index, const std::string& W) {
       const TAansluiting& a = *G.Aansluiting;
       EXPECT_EQ(G.EersteAfstand, 40) << W;
       EXPECT_EQ(G.Aantal, 3) << W;
       EXPECT_EQ(a.Fasen, 2) << W;
       EXPECT_TRUE(a.Opwekking.Aanwezig) << W;
       EXPECT_TRUE(Near(a.Opwekking.P1, (0.4 + 0.1 * std::sqrt(2000.0)) / 1000)) << W << a.Opwekking.P1;
       EXPECT_TRUE(a.Belasting.Aanwezig) << W;
       EXPECT_TRUE(Near(a.Belasting.P1, (0.3 + 0.2 * std::sqrt(1000.0)) / 1000)) << W << a.Belasting.P1;
       EXPECT_TRUE(a.GMs.empty()) << W;
       EXPECT_EQ(a.Patroon, Replaced(Index, MiddagPatroon())) << W;
     }},
    // A type name of two double quotes stands for no type and is kept; the
    // third value of the type record is passed over.
    {"[CABLE PL]", D78, "#24", "20 5 1 \"\"", "#25", "0.23 0.5 99 0.95",
     [](const TKabelAansluiting& G, uint8_t, const std::string& W) {
       const TAansluiting& a = *G.Aansluiting;
       EXPECT_EQ(G.EersteAfstand, 20) << W;
       EXPECT_EQ(G.Aantal, 5) << W;
       EXPECT_EQ(a.Fasen, 1) << W;
       ASSERT_TRUE(a.OV.Aanwezig) << W;
       EXPECT_EQ(a.OV.Aantal, 1) << W;
       EXPECT_EQ(a.OV.Fasen, 1) << W;
       ASSERT_NE(a.OV.OVtype, nullptr) << W;
       EXPECT_EQ(a.OV.OVtype->Naam, "\"\"") << W;
       EXPECT_EQ(a.OV.OVtype->Unom, 0.23) << W;
       EXPECT_EQ(a.OV.OVtype->Inom, 0.5) << W;
       EXPECT_EQ(a.OV.OVtype->Cosnom, 0.95) << W;
     }},
    // The scaling and profile of the PV are the cable's.
    {"[CABLE PV]", D78, "#26", "60 2 3.5 170 35 0.9 3", nullptr, nullptr,
     [](const TKabelAansluiting& G, uint8_t, const std::string& W) {
       const TAansluiting& a = *G.Aansluiting;
       EXPECT_EQ(G.EersteAfstand, 60) << W;
       EXPECT_EQ(G.Aantal, 2) << W;
       EXPECT_EQ(a.Fasen, 3) << W;
       ASSERT_TRUE(a.PV.Aanwezig) << W;
       EXPECT_EQ(a.PV.Schaling, 0.8) << W;
       EXPECT_EQ(a.PV.Patroon, DefaultPatroon()) << W;
       EXPECT_EQ(a.PV.Paneel[1].Pnom, 3.5) << W;
       EXPECT_EQ(a.PV.Paneel[1].Orientatie, 170) << W;
       EXPECT_EQ(a.PV.Paneel[1].Helling, 35) << W;
       EXPECT_EQ(a.PV.Inverter.Snom, 3.5) << W;
       EXPECT_EQ(a.PV.Inverter.Qregeling.Cosref, 0.9) << W;
     }},
    // The kind keeps the low byte of 258, a count of 2 heat pumps.
    {"[CABLE HEATPUMP]", D713, "#27", "70 2 258 3 150 0.95 0", nullptr, nullptr,
     [](const TKabelAansluiting& G, uint8_t, const std::string& W) {
       const TAansluiting& a = *G.Aansluiting;
       EXPECT_EQ(G.EersteAfstand, 70) << W;
       EXPECT_EQ(G.Aantal, 1) << W;
       EXPECT_EQ(a.Fasen, 4) << W;
       ASSERT_TRUE(a.Warmtepomp.Aanwezig) << W;
       EXPECT_EQ(a.Warmtepomp.Aantal, 2) << W;
       EXPECT_EQ(a.Warmtepomp.Soort, wpsLucht) << W;
       EXPECT_EQ(a.Warmtepomp.Woningtype, wtTweeOnderEenKapWoning) << W;
       EXPECT_EQ(a.Warmtepomp.Woonoppervlakte, 150) << W;
       EXPECT_EQ(a.Warmtepomp.Cosnom, 0.95) << W;
       EXPECT_EQ(a.Warmtepomp.Patroon, AvondPatroon()) << W;
     }},
    {nullptr, 0, "#28", "80 1 0.011 0", nullptr, nullptr,
     [](const TKabelAansluiting& G, uint8_t, const std::string& W) {
       const TAansluiting& a = *G.Aansluiting;
       EXPECT_EQ(G.EersteAfstand, 80) << W;
       EXPECT_EQ(a.Fasen, 4) << W;
       ASSERT_EQ(a.GMs.size(), 1u) << W;
       EXPECT_EQ(GM(a).GMtype->Naam, "Laadpunt met vermogen") << W;
       EXPECT_EQ(GM(a).P, 0.011) << W;
     }},
    {nullptr, 0, "#29", "90 2 0.004", nullptr, nullptr,
     [](const TKabelAansluiting& G, uint8_t, const std::string& W) {
       const TAansluiting& a = *G.Aansluiting;
       EXPECT_EQ(G.EersteAfstand, 90) << W;
       EXPECT_EQ(G.Aantal, 2) << W;
       ASSERT_EQ(a.GMs.size(), 1u) << W;
       EXPECT_EQ(GM(a).GMtype->Naam, "Koken") << W;
       EXPECT_EQ(GM(a).P, 0.004) << W;
       EXPECT_EQ(GM(a).KleinApparaatFasen, 4) << W;
     }},
};

TEST(DorvPosReadCableLoad, OneLayoutInBothForms) {
  for (const TKindCase& k : kKinds) {
    for (const TIndexed& v : kVersions) {
      std::string body = WithCable(v);
      if (SectionForm(v)) {
        if (k.Header == nullptr || v.Index < k.First) continue;
        body += std::string(k.Header) + "\n#1 7 " + k.Fields + "\n";
        if (k.Second != nullptr) body += std::string("#2 ") + k.Second + "\n";
      } else {
        body += std::string(k.Tag) + " " + k.Fields + "\n";
        if (k.Second != nullptr) body += std::string(k.SecondTag) + " " + k.Second + "\n";
      }
      const std::string what = std::string(v.V.Tag) + " " + (SectionForm(v) ? k.Header : k.Tag);
      const TReadResult r = Read(v, body);
      EXPECT_EQ(r.Errors, TStrings{}) << what;
      const std::vector<const TKabelAansluiting*> g = Groups(r);
      ASSERT_EQ(g.size(), 1u) << what;
      // Every converted connection: ten metres of the built-in connection
      // cable, the cable's earthing of its homes.
      const TAansluiting& a = *g[0]->Aansluiting;
      EXPECT_EQ(a.Lengte, 10) << what;
      ASSERT_NE(a.Kabeltype, nullptr) << what;
      EXPECT_EQ(a.Kabeltype->Naam, "Vulto 4x6 Cu") << what;
      EXPECT_TRUE(a.s_PEh_a) << what;
      EXPECT_EQ(a.Ra, 2.5) << what;
      EXPECT_TRUE(FindCable(r)->OudeVerdeeldeBelastingen.empty()) << what;
      k.Expect(*g[0], v.Index, what);
    }
  }
}

// The sections of the other versions, header and records, are unknown data;
// the cable records of 7.14 are no records of a 7.12 or 7.13 cable.
TEST(DorvPosReadCableLoad, FormsOfOtherVersions) {
  const auto unknown = [](const std::string& Header) {
    return TStrings{"Onbekende gegevens: " + Header, "Onbekende gegevens: #1", "Onbekende gegevens: #2"};
  };
  for (const TIndexed* v : {&k712, &k714, &k715}) {
    const TReadResult r = Read(*v, WithCable(*v) + "[CABLE HEATPUMP]\n#1 7 70 2 1 3 150 0.95 0\n#2 1\n");
    EXPECT_EQ(r.Errors, unknown("[CABLE HEATPUMP]")) << v->V.Tag;
    EXPECT_EQ(r.Failed, 1) << v->V.Tag;
  }
  for (const TIndexed* v : {&k714, &k715})
    for (const char* header : {"[CABLE LOAD]", "[CABLE SA]", "[CABLE PL]", "[CABLE PV]"})
      EXPECT_EQ(Read(*v, WithCable(*v) + header + "\n#1 7 1\n#2 1\n").Errors, unknown(header))
          << v->V.Tag << " " << header;
  for (const TIndexed* v : {&k712, &k713}) {
    const TReadResult r = Read(*v, WithCable(*v) + "#21 30 1 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n#29 90 1 0.004\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v->V.Tag;
    EXPECT_TRUE(Groups(r).empty()) << v->V.Tag;
  }
}

TEST(DorvPosReadCableLoad, SectionRecordMessages) {
  const std::string load = "[CABLE LOAD]\n#1 7 30 1 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0";
  const struct {
    const char* What;
    std::string Body;  // behind nodes and cable 7
    TStrings Errors;
    size_t Groups;
  } cases[] = {
      {"eighteen fields", load + " 0\n", {}, 1},
      {"seventeen fields", load + "\n", {"kabelbelasting: invalid value;"}, 0},
      {"a field no number", "[CABLE LOAD]\n#1 7 30 x 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
       {"kabelbelasting: invalid value;"}, 0},
      {"cable never read", "[CABLE PV]\n#1 9 60 2 3.5 170 35 0.9 3\n", {"kabel-PV: kabel onbekend"}, 0},
      {"cable number 0", "[CABLE PV]\n#1 0 60 2 3.5 170 35 0.9 3\n", {"kabel-PV: kabel onbekend"}, 0},
      {"cable number 300000", "[CABLE PV]\n#1 300000 60 2 3.5 170 35 0.9 3\n", {"kabel-PV: kabel onbekend"}, 0},
      {"lighting on no cable", "[CABLE PL]\n#1 9 20 5 1 OV\n", {"kabel-OV: kabel onbekend"}, 0},
      // The bad value is tested first.
      {"both faults", "[CABLE SA]\n#1 9 40 3 2 0 0\n", {"Strand-Axelsson-kabelbelasting: invalid value;"}, 0},
      {"a type record of seven numbers", "[CABLE SA]\n#1 7 40 3 2 0 0 0 Huis\n#2 0.9 2000 0.2 0.1 0.95 1000 0.3\n",
       {"Strand-Axelsson-kabelbelasting: invalid value;"}, 0},
      {"a type record of eight numbers", "[CABLE SA]\n#1 7 40 3 2 0 0 0 Huis\n#2 0.9 2000 0.2 0.1 0.95 1000 0.3 0.2\n",
       {}, 1},
      // A missing name is no error; the lighting type record is optional.
      {"no name", "[CABLE SA]\n#1 7 40 3 2 0 0 0\n[CABLE PL]\n#1 7 20 5 1\n", {}, 2},
      {"a bad lighting type record", "[CABLE PL]\n#1 7 20 5 1 OV\n#2 0.23 0.5 x 0.95\n", {"kabel-OV: invalid value;"}, 0},
      {"a PV without its phases", "[CABLE PV]\n#1 7 60 2 3.5 170 35 0.9\n", {"kabel-PV: invalid value;"}, 0},
      // "#2" before any "#1" and in sections that know none is passed over.
      {"stray records", "[CABLE SA]\n#2 x\n#1 7 40 3 2 0 0 0 Huis\n#3 x\n[CABLE LOAD]\n#2 x\n" + load +
                            " 0\n#2 x\n[CABLE PV]\n#1 7 60 2 3.5 170 35 0.9 3\n#2 x\n",
       {}, 3},
      // Each record is judged alone; the good ones stay.
      {"one bad among good", load + " 0\n" + load + "\n" + load + " 0\n", {"kabelbelasting: invalid value;"}, 2},
  };
  for (const TIndexed& v : kVersions) {
    if (!SectionForm(v)) continue;
    for (const auto& c : cases) {
      const std::string what = std::string(v.V.Tag) + " " + c.What;
      const TReadResult r = Read(v, WithCable(v) + c.Body);
      EXPECT_EQ(r.Errors, c.Errors) << what;
      EXPECT_EQ(r.Failed, c.Errors.empty() ? 0 : 1) << what;
      EXPECT_EQ(Groups(r).size(), c.Groups) << what;
    }
  }
  // 7.13's heat pumps.
  EXPECT_EQ(Read(k713, WithCable(k713) + "[CABLE HEATPUMP]\n#1 8 70 2 1 3 150 0.95 0\n").Errors,
            TStrings{"kabel-warmtepomp: kabel onbekend"});
  EXPECT_EQ(Read(k713, WithCable(k713) + "[CABLE HEATPUMP]\n#1 7 70 2 1 3 150 0.95\n").Errors,
            TStrings{"kabel-warmtepomp: invalid value;"});
}

// The cable is looked up once, at "#1": one read later and one rejected give
// no cable.
TEST(DorvPosReadCableLoad, CableLookedUpAtTheRecord) {
  const std::string pv = "[CABLE PV]\n#1 7 60 2 3.5 170 35 0.9 3\n";
  for (const TIndexed* v : {&k78, &k712}) {
    const TReadResult later = Read(*v, Nodes(*v) + pv + "[CABLE]\n" + CableHead("7") + "#2 100 KT\n");
    EXPECT_EQ(later.Errors, TStrings{"kabel-PV: kabel onbekend"}) << v->V.Tag;
    EXPECT_TRUE(Groups(later).empty()) << v->V.Tag;
    // A cable without its part is rejected by its check.
    const TReadResult rejected = Read(*v, Nodes(*v) + "[CABLE]\n" + CableHead("7") + pv);
    ASSERT_EQ(rejected.Errors.size(), 2u) << v->V.Tag << Messages(rejected);
    EXPECT_NE(rejected.Errors[0].find(": geen kabeldelen;"), std::string::npos) << rejected.Errors[0];
    EXPECT_EQ(rejected.Errors[1], "kabel-PV: kabel onbekend") << v->V.Tag;
  }
}

// Loads of every section hang on their cable in file order, two at one place
// included, and become groups in that order.
TEST(DorvPosReadCableLoad, GroupsInFileOrder) {
  const std::string body = "[CABLE LOAD]\n#1 7 30 1 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                           "#1 7 30 1 0.2 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                           "[CABLE PV]\n#1 7 60 2 3.5 170 35 0.9 3\n"
                           "[CABLE LOAD]\n#1 7 10 1 0.3 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  const TReadResult r = Read(k712, WithCable(k712) + body);
  EXPECT_EQ(r.Errors, TStrings{});
  const std::vector<const TKabelAansluiting*> g = Groups(r);
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0]->Aansluiting->Belasting.Pa, 0.1);
  EXPECT_EQ(g[1]->Aansluiting->Belasting.Pa, 0.2);
  EXPECT_TRUE(g[2]->Aansluiting->PV.Aanwezig);
  EXPECT_EQ(g[3]->Aansluiting->Belasting.Pa, 0.3);
  EXPECT_EQ(g[3]->EersteAfstand, 10);
}

// 7.8 and 7.9 keep the default profile; from 7.10 it stands for the evening
// profile (the load, the first value set) or the midday profile (the second
// value set). A number that names no profile leaves none, and the converted
// group gets the default profile. A profile of the file stays.
TEST(DorvPosReadCableLoad, ProfilesPerVersion) {
  const auto load = [](const char* Profile) {
    return std::string("#1 7 30 1 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0 ") + Profile + "\n";
  };
  // Value set 1 alone, then value set 2 alone, is load.
  const std::string sa = "[CABLE SA]\n#1 7 40 1 1 0 0 0 A\n#2 0.9 1000 0.3 0.2 0.9 0 0 0\n"
                         "#1 7 40 1 1 0 0 0 B\n#2 0.9 0 0 0 0.9 1000 0.3 0.2\n"
                         "#1 7 40 1 1 0 5 5 C\n#2 0.9 1000 0.3 0.2 0.9 0 0 0\n";
  for (const TIndexed& v : kVersions) {
    if (!SectionForm(v)) continue;
    const std::string what = v.V.Tag;
    const TReadResult r = Read(v, WithCable(v) + "[CABLE LOAD]\n" + load("0") + load("5") + load("-1") + sa);
    EXPECT_EQ(r.Errors, TStrings{}) << what;
    const std::vector<const TKabelAansluiting*> g = Groups(r);
    ASSERT_EQ(g.size(), 6u) << what;
    EXPECT_EQ(g[0]->Aansluiting->Patroon, Replaced(v.Index, AvondPatroon())) << what;
    EXPECT_EQ(g[1]->Aansluiting->Patroon, DefaultPatroon()) << what;
    EXPECT_EQ(g[2]->Aansluiting->Patroon, MiddagPatroon()) << what;
    EXPECT_EQ(g[3]->Aansluiting->Patroon, Replaced(v.Index, AvondPatroon())) << what;
    EXPECT_EQ(g[4]->Aansluiting->Patroon, Replaced(v.Index, MiddagPatroon())) << what;
    EXPECT_EQ(g[5]->Aansluiting->Patroon, DefaultPatroon()) << what;
  }
  // A heat pump of 7.13 whose profile names none.
  const TReadResult wp = Read(k713, WithCable(k713) + "[CABLE HEATPUMP]\n#1 7 70 2 1 3 150 0.95 5\n");
  ASSERT_EQ(Groups(wp).size(), 1u) << Messages(wp);
  EXPECT_EQ(Groups(wp)[0]->Aansluiting->Warmtepomp.Patroon, DefaultPatroon());
}

TEST(DorvPosReadCableLoad, CableRecords) {
  const struct {
    const char* What;
    std::string Records;  // behind the cable's "#1"
    bool Accepted;
    size_t Groups;
  } cases[] = {
      // The loads need the cable, not its part.
      {"a load before the part", "#21 30 1 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n#2 100 KT\n", true, 1},
      {"a PV without its phases", "#2 100 KT\n#21 30 1 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n#26 60 2 3.5 170 35 0.9\n",
       false, 0},
      {"a bad type record", "#2 100 KT\n#22 40 3 2 0 0 0 Huis\n#23 0.9 x\n", false, 0},
      {"a charging point of four fields", "#2 100 KT\n#28 80 1 0.011 0\n", true, 1},
      {"a charging point of three fields", "#2 100 KT\n#28 80 1 0.011\n", false, 0},
      {"type records without their group", "#2 100 KT\n#23 0.9 x\n#25 x\n", true, 0},
  };
  for (const TIndexed* v : {&k714, &k715}) {
    for (const auto& c : cases) {
      const std::string what = std::string(v->V.Tag) + " " + c.What;
      const TReadResult r = Read(*v, Nodes(*v) + "[CABLE]\n" + CableHead("7") + c.Records);
      if (c.Accepted) {
        EXPECT_EQ(r.Errors, TStrings{}) << what;
      } else {
        // The whole cable goes, with every load read for it.
        ASSERT_EQ(r.Errors.size(), 1u) << what << Messages(r);
        EXPECT_TRUE(r.Errors[0].starts_with("Kabel ") && r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
        EXPECT_EQ(FindCable(r), nullptr) << what;
      }
      EXPECT_EQ(Groups(r).size(), c.Groups) << what;
    }
  }
}

// "#23" and "#25" fill the group of the cable's last "#22" and "#24"; a
// group of an earlier cable is never reached.
TEST(DorvPosReadCableLoad, TypeRecordsFillTheLastGroupOfTheCable) {
  const std::string type = "0.9 0 0 0 0.9 1000 0.3 0.2";
  for (const TIndexed* v : {&k714, &k715}) {
    const TReadResult r =
        Read(*v, Nodes(*v) + "[CABLE]\n" + CableHead("7") + "#2 100 KT\n#22 40 1 1 0 0 0 A\n#22 50 1 1 0 0 0 B\n#23 " +
                     type + "\n#24 20 5 1 OV\n#24 30 5 1 OV\n#25 0.23 0.5 0 0.95\n" + CableHead("8") +
                     "#2 100 KT\n#23 " + type + "\n#25 0.4 1 0 0.9\n#22 60 1 1 0 0 0 C\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v->V.Tag;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u) << v->V.Tag;
    const TKabel& first = *CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get());
    const TKabel& second = *CheckedCast<TKabel>(r.Netwerk->TakLijst[1].get());
    ASSERT_EQ(first.Aansluitingen.size(), 4u) << v->V.Tag;
    EXPECT_FALSE(first.Aansluitingen[0]->Aansluiting->Belasting.Aanwezig) << v->V.Tag;
    EXPECT_TRUE(first.Aansluitingen[1]->Aansluiting->Belasting.Aanwezig) << v->V.Tag;
    EXPECT_EQ(first.Aansluitingen[2]->Aansluiting->OV.OVtype->Unom, 0) << v->V.Tag;
    EXPECT_EQ(first.Aansluitingen[3]->Aansluiting->OV.OVtype->Unom, 0.23) << v->V.Tag;
    // The second cable's type records come before its own group.
    ASSERT_EQ(second.Aansluitingen.size(), 1u) << v->V.Tag;
    EXPECT_FALSE(second.Aansluitingen[0]->Aansluiting->Belasting.Aanwezig) << v->V.Tag;
  }
}

// 7.15 ends a charging point with its connection value, 0 when it is no
// number; 7.14 passes a fifth token over. A value of 5000 gives a public
// charging point of the power it stands for.
TEST(DorvPosReadCableLoad, ChargingPointValue) {
  const struct {
    const TIndexed* V;
    const char* Fifth;
    const char* Type;
  } cases[] = {
      {&k715, " x", "Laadpunt met vermogen"},
      {&k715, " 5000", "Openbaar laadpunt"},
      {&k714, " 5000", "Laadpunt met vermogen"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.V->V.Tag) + c.Fifth;
    const TReadResult r = Read(*c.V, WithCable(*c.V) + "#28 80 1 0.011 0" + c.Fifth + "\n");
    EXPECT_EQ(r.Errors, TStrings{}) << what;
    ASSERT_EQ(Groups(r).size(), 1u) << what;
    const TAansluiting& a = *Groups(r)[0]->Aansluiting;
    ASSERT_EQ(a.GMs.size(), 1u) << what;
    EXPECT_EQ(GM(a).GMtype->Naam, c.Type) << what;
  }
}

// The groups of a 7.14 cable are made before its check, which clamps a first
// distance beyond 100 in repair; the groups of a 7.12 cable are made after
// every check and keep it.
TEST(DorvPosReadCableLoad, CheckOfTheGroupsPerForm) {
  const char* fields = "150 1 0.1 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
  const TReadResult later = Read(k714, WithCable(k714) + "#21 " + fields + "\n");
  EXPECT_EQ(later.Errors, TStrings{});
  ASSERT_EQ(Groups(later).size(), 1u);
  EXPECT_EQ(Groups(later)[0]->EersteAfstand, 100);
  EXPECT_NE(FindCable(later)->Notitie.find("Eerste afstand"), std::string::npos) << FindCable(later)->Notitie;
  const TReadResult older = Read(k712, WithCable(k712) + "[CABLE LOAD]\n#1 7 " + fields + "\n");
  EXPECT_EQ(older.Errors, TStrings{});
  ASSERT_EQ(Groups(older).size(), 1u);
  EXPECT_EQ(Groups(older)[0]->EersteAfstand, 150);
}

// A power the conversion would compute beyond the range of a number is a bad
// value of its record, in either form: no non-finite number is stored.
TEST(DorvPosReadCableLoad, ComputedPowersBeyondRange) {
  const struct {
    const char* What;
    const char* Section;  // up to 7.13, behind the cable number
    const char* Records;  // 7.14 and 7.15
    const char* Noun;
  } cases[] = {
      {"G times a power", "[CABLE LOAD]\n#1 7 30 1e200 0 0 0 0 0 0 0 0 0 0 0 1e200 0 0 0\n",
       "#21 30 1e200 0 0 0 0 0 0 0 0 0 0 0 1e200 0 0 0\n", "kabelbelasting"},
      {"a Strand-Axelsson power", "[CABLE SA]\n#1 7 40 1 1 0 0 0 A\n#2 0.9 1e300 1e300 0 0.9 0 0 0\n",
       "#22 40 1 1 0 0 0 A\n#23 0.9 1e300 1e300 0 0.9 0 0 0\n", "Strand-Axelsson-kabelbelasting"},
      {"a Strand-Axelsson reactive power", "[CABLE SA]\n#1 7 40 1 1 0 0 0 A\n#2 0.9 0 0 0 1e-300 1e300 1e10 0\n",
       "#22 40 1 1 0 0 0 A\n#23 0.9 0 0 0 1e-300 1e300 1e10 0\n", "Strand-Axelsson-kabelbelasting"},
  };
  for (const auto& c : cases) {
    for (const TIndexed* v : {&k78, &k713}) {
      const TReadResult r = Read(*v, WithCable(*v) + c.Section);
      EXPECT_EQ(r.Errors, TStrings{std::string(c.Noun) + ": invalid value;"}) << v->V.Tag << " " << c.What;
      EXPECT_TRUE(Groups(r).empty()) << v->V.Tag << " " << c.What;
    }
    const TReadResult r = Read(k714, WithCable(k714) + c.Records);
    EXPECT_EQ(r.Errors.size(), 1u) << c.What << Messages(r);
    EXPECT_NE(Messages(r).find(": invalid value;"), std::string::npos) << c.What << ": " << Messages(r);
    EXPECT_EQ(FindCable(r), nullptr) << c.What;
  }
}

// One drawn cable with a load of every section (7.8 to 7.13) or of every
// record (7.14, 7.15). The section files of 7.10 to 7.13 read into one
// network (7.8 and 7.9 keep the default profile the later versions replace);
// 7.15 reads the charging point's connection value that 7.14 passes over.
TEST(DorvPosReadCableLoad, WholeFiles) {
  const struct {
    const char* Fixture;
    std::vector<const TIndexed*> Versions;
    size_t Groups;
  } files[] = {
      {"dorv/pos/d78_cableloads.dnf", {&kVersions[0], &kVersions[1], &kVersions[2], &kVersions[3], &k712, &k713}, 5},
      {"dorv/pos/d714_cableloads.dnf", {&k714, &k715}, 8},
  };
  for (const auto& f : files) {
    const TTextLines lines = FixtureLines(f.Fixture);
    ASSERT_FALSE(lines.empty()) << f.Fixture;
    std::string first;
    for (const TIndexed* v : f.Versions) {
      const std::string what = std::string(f.Fixture) + " " + v->V.Tag;
      const TReadResult r = ReadWith(v->V.Entry, WithFirstLine(lines, v->V.Tag));
      EXPECT_EQ(r.Errors, TStrings{}) << what;
      const std::vector<const TKabelAansluiting*> g = Groups(r);
      ASSERT_EQ(g.size(), f.Groups) << what;
      // The second load's profile 5 names none: the default profile.
      EXPECT_EQ(g[1]->Aansluiting->Patroon, DefaultPatroon()) << what;
      if (v->Index >= D714) {
        EXPECT_EQ(GM(*g[6]->Aansluiting).GMtype->Naam,
                  v->Index == D715 ? "Openbaar laadpunt" : "Laadpunt met vermogen")
            << what;
        continue;
      }
      if (v->Index < D710) continue;
      const std::string dump = testing::Dump(*r.Netwerk);
      if (first.empty())
        first = dump;
      else
        EXPECT_TRUE(dump == first) << what << "\n" << testing::FirstDifference(dump, first);
    }
  }
}

}  // namespace v7_8_cableload

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
