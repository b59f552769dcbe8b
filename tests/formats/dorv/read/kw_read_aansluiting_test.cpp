// The Dorv keyword homes and their connections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/aansluiting.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Strings;
using TStrings = std::vector<std::string>;
using testing::Read87;
using testing::Home87;
using testing::ElementAt;
using testing::NodeNamed;

// ---- 8.7 ----

TEST(DorvKwRead87Homes, PhasesGMAndEnumerationNumbers) {
  const auto home = [](std::string_view Keys, std::string_view Records) { return Read87(Home87(Keys, Records)); };
  {
    // "Phases" 2: "P1" only; 4: the phase values only.
    const auto two = home("Phases:2", "#Load P1:3 Pa:7\r\n#GM GMTypeNumber:1 P:1\r\n");
    ASSERT_EQ(Strings(two.Errors), TStrings{});
    const TAansluiting& a2 = ElementAt<TAansluiting>(*two.Netwerk, "N2");
    EXPECT_EQ(a2.Belasting.P1, 3);
    EXPECT_EQ(a2.Belasting.Pa, 0);
    EXPECT_EQ(a2.Belasting.GedragSoort, bgI);
    const auto four = home("Phases:4", "#Load P1:3 Pa:7 BehaviourSort:2\r\n#GM GMTypeNumber:1 P:1\r\n");
    const TAansluiting& a4 = ElementAt<TAansluiting>(*four.Netwerk, "N2");
    EXPECT_EQ(a4.Belasting.P1, 0);
    EXPECT_EQ(a4.Belasting.Pa, 7);
    EXPECT_EQ(a4.Belasting.GedragSoort, bgY);
  }
  {
    // The cos phi of the type unless "Cos" gives one; four phases whatever
    // the record says; the low bytes as they come.
    const auto r = home("Sort:257",
                        "#GM GMTypeNumber:1 P:1 Phases:2\r\n#GM GMTypeNumber:2 P:1 Cos:0.8\r\n"
                        "#Heatpump HouseType:4\r\n#HEMS Regime:9\r\n#Generation BehaviourSort:257\r\n");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TAansluiting& a = ElementAt<TAansluiting>(*r.Netwerk, "N2");
    ASSERT_EQ(a.GMs.size(), 2u);
    const double cos[] = {0.95, 0.8};
    for (size_t i = 0; i < 2; ++i) {
      const TGM& gm = *CheckedCast<TGM>(a.GMs[i].get());
      EXPECT_DOUBLE_EQ(gm.CosPhi, cos[i]) << i;
      EXPECT_EQ(gm.KleinApparaatFasen, 4) << i;
    }
    EXPECT_EQ(a.Soort, asKV);
    EXPECT_EQ(a.Warmtepomp.Soort, 0);  // missing: 0, not the factory's kind
    EXPECT_EQ(a.Warmtepomp.Woningtype, 4);
    EXPECT_EQ(static_cast<int>(a.HEMS.Regime), 9);
    EXPECT_EQ(a.Opwekking.GedragSoort, bgS);
  }
  {
    // A GM item of an unknown number has no type, cos phi 1, four phases,
    // and the home's check rejects it.
    const auto r = home("", "#GM GMTypeNumber:7 P:1\r\n");
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_NE(r.Errors[0].find("GM-type niet toegekend"), std::string::npos) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1);
  }
  for (const char* bad : {"Sort:x", "#Heatpump Sort:x", "#HEMS Regime:1.5", "#Load BehaviourSort:I"}) {
    SCOPED_TRACE(bad);
    const bool record = bad[0] == '#';
    const auto r = home(record ? "" : bad, record ? std::string(bad) + "\r\n#GM GMTypeNumber:1\r\n" : "#GM GMTypeNumber:1\r\n");
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_NE(r.Errors[0].find(": invalid value;"), std::string::npos) << r.Errors[0];
  }
}

// ---- 8.8 to 8.12 ----

// The 8.8 entry and the entry of 8.9 to 8.12 (with the tag of 8.12).
const struct {
  TReaderEntry Entry;
  const char *Tag;
  bool Dorv88;
} kEntries[] = {{ReaderOf(D88), "D8.8", true}, {ReaderOf(D89), "D8.12", false}};

const TKabel *CableNamed(const TNetwerk &N, std::string_view Naam) {
  for (const auto &t : N.TakLijst)
    if (t->Naam == Naam) return CheckedCast<TKabel>(t.get());
  return nullptr;
}

// The two places of a connection.
enum TWhere { kHome, kCable };
constexpr TWhere kPlaces[] = {kHome, kCable};
const char *PlaceName(TWhere W) { return W == kHome ? "[HOME]" : "cable"; }

constexpr std::string_view kN1 = "{0A000000-0000-4000-8000-000000000001}";
constexpr std::string_view kN2 = "{0A000000-0000-4000-8000-000000000002}";
constexpr std::string_view kProfile = "{6A000000-0000-4000-8000-000000000001}";
constexpr std::string_view kEmptyGuid = "{00000000-0000-0000-0000-000000000000}";

// A file of Tag with profile P, GM types 1 (A) and 2 (B), and nodes N1 and N2
// of 0.4 kV drawn on sheet S1 (without "Sheet" when NodeSheet is false), then
// one connection in the place Where: its start record carries Keys, Records
// follow, then (when Placed) a presentation of the connection or cable on the
// nodes' sheet. Along a cable the connection is the first group of cable C1.
std::string ConnectionFile(std::string_view Tag, TWhere Where, std::string_view Keys, std::string_view Records,
                           bool NodeSheet = true, bool Placed = true) {
  const std::string sheet = NodeSheet ? "Sheet:{5A000000-0000-4000-8000-000000000001} " : "";
  std::string s = std::string(Tag) + "\r\nNETWORK\r\n[PROFILE]\r\n#General GUID:" + std::string(kProfile) +
                  " Name:P\r\n[]\r\n[GM TYPE]\r\n#General Number:1 GMtype:A\r\n#General Number:2 GMtype:B\r\n[]\r\n"
                  "[NODE]\r\n#General GUID:" + std::string(kN1) + " Name:N1 Unom:0.4\r\n#Presentation " + sheet +
                  "X:0 Y:0\r\n#General GUID:" + std::string(kN2) + " Name:N2 Unom:0.4\r\n#Presentation " + sheet +
                  "X:100 Y:0\r\n[]\r\n";
  if (Where == kHome) {
    s += "[HOME]\r\n#General Node:" + std::string(kN1) + " GUID:{0C000000-0000-4000-8000-000000000001} Name:H " +
         std::string(Keys) + "\r\n" + std::string(Records) + (Placed ? "#Presentation " + sheet + "X:20 Y:40\r\n" : "") +
         "[]\r\n";
  } else {
    s += "[CABLE]\r\n#General GUID:{2A000000-0000-4000-8000-000000000001} Node1:" + std::string(kN1) +
         " Node2:" + std::string(kN2) + " Name:C1\r\n#CablePart Length:100 CableType:K1\r\n#CableConnections\r\n"
         "#CableConnection Name:H " + std::string(Keys) + "\r\n" + std::string(Records) +
         (Placed ? "#Presentation " + sheet + "FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\r\n" : "") +
         "[]\r\n";
  }
  return s;
}

// The connection a read kept in the place Where: the first element of N1, or
// the connection of cable C1's first group; nil when there is none.
const TAansluiting *ConnectionAt(const TNetwerk &N, TWhere Where, size_t Group = 0) {
  if (Where == kHome) {
    const TKnooppunt &n1 = NodeNamed(N, "N1");
    return n1.ElementLijst.empty() ? nullptr : CheckedCast<TAansluiting>(n1.ElementLijst[0].get());
  }
  const TKabel *c = CableNamed(N, "C1");
  if (c == nullptr || c->Aansluitingen.size() <= Group) return nullptr;
  return c->Aansluitingen[Group]->Aansluiting.get();
}

TTextLines ConnectionFixture(const char *Tag) {
  return testing::WithFirstLine(testing::FixtureLines("dorv/kw/d812_connections.dnf"), Tag);
}

// Every key and record of a connection, read alike in [HOME] and along a
// cable but for "Name"; the records of the 8.8 group differ in the GM
// phases and "HouseYear" only.
TEST(DorvKwReadAansluiting, FixtureReadsEveryRecordInBothPlaces) {
  for (const auto &e : kEntries) {
    const auto r = testing::ReadWith(e.Entry, ConnectionFixture(e.Tag));
    ASSERT_EQ(Strings(r.Errors), TStrings{}) << e.Tag;
    const TNetwerk &n = *r.Netwerk;
    for (TWhere where : kPlaces) {
      SCOPED_TRACE(std::string(e.Tag) + " " + PlaceName(where));
      const TAansluiting *a = ConnectionAt(n, where);
      ASSERT_NE(a, nullptr);
      // "Name" is decoded in [HOME] only.
      EXPECT_EQ(a->Naam, where == kHome ? "AB" : "$4142");
      EXPECT_FALSE(a->s_L2);
      EXPECT_TRUE(a->s_N);
      EXPECT_EQ(a->Veld, "V1");
      EXPECT_TRUE(a->s_PE && a->s_Nh_PEh && a->s_PEh_PEh && a->s_PEh_a && a->s_Hh && a->s_h1_h3 && a->s_h2_h4);
      EXPECT_EQ(a->k[1], 2);
      EXPECT_EQ(a->k[2], 3);
      EXPECT_EQ(a->k[3], 1);
      EXPECT_DOUBLE_EQ(a->Lengte, 12.5);
      EXPECT_EQ(a->Kabeltype->Naam, "KT");
      EXPECT_EQ(a->Kabeltype->ShortNaam, "kk");
      EXPECT_EQ(a->Aardingsconfiguratie, "TN-S");
      EXPECT_DOUBLE_EQ(a->Ra, 0.5);
      EXPECT_EQ(a->Soort, asKV);
      EXPECT_EQ(a->Aansluitwaarde, "3x25");
      EXPECT_DOUBLE_EQ(a->Iaardlek, 0.03);
      EXPECT_TRUE(a->Risico);
      EXPECT_DOUBLE_EQ(a->GX, 155000);
      EXPECT_DOUBLE_EQ(a->GY, 463000);
      EXPECT_EQ(a->Adres, "Ker");
      EXPECT_EQ(a->Postcode, "1234AB");
      EXPECT_EQ(a->Woonplaats, "\xE2\x82\xAC");  // "$80" through Windows-1252
      // "#FuseType" then "#CurrentType": the protection of the last, named
      // by "ProtectionType".
      const auto *stroom = CheckedCast<TStroomType>(a->Beveiligingtype.get());
      ASSERT_NE(stroom, nullptr);
      EXPECT_EQ(stroom->Naam, "F1");
      EXPECT_DOUBLE_EQ(stroom->Inom, 40);
      // Two geo records give one route.
      ASSERT_EQ(a->GeoSerie.size(), 3u);
      EXPECT_DOUBLE_EQ(a->GeoSerie[2]->X, 5);
      // Three-phase (no "Phases"): the load reads "Pa" to "Qbc", not "P1".
      const TAansluitingBelasting &b = a->Belasting;
      EXPECT_TRUE(b.Aanwezig);
      EXPECT_DOUBLE_EQ(b.P1, 0);
      EXPECT_DOUBLE_EQ(b.Pa, 1);
      EXPECT_DOUBLE_EQ(b.Qbc, 0.2);
      EXPECT_EQ(b.GedragSoort, bgS);
      EXPECT_DOUBLE_EQ(b.InschakelFrequentie, 3);
      ASSERT_NE(a->Patroon, nullptr);
      EXPECT_EQ(a->Patroon->Naam, "PL");
      // GM items in file order, with their types.
      ASSERT_EQ(a->GMs.size(), 3u);
      const auto *gm = CheckedCast<TGM>(a->GMs[0].get());
      EXPECT_EQ(gm->GMtype, n.GMTypeLijst[1].get());
      EXPECT_DOUBLE_EQ(gm->P, 0.5);
      EXPECT_DOUBLE_EQ(gm->CosPhi, 0.9);
      EXPECT_EQ(gm->KleinApparaatFasen, e.Dorv88 ? 3 : 2);
      EXPECT_TRUE(gm->NetbewustLaden && gm->Afregelen);
      EXPECT_EQ(CheckedCast<TGM>(a->GMs[1].get())->GMtype, n.GMTypeLijst[0].get());
      EXPECT_DOUBLE_EQ(CheckedCast<TGM>(a->GMs[1].get())->CosPhi, 1);
      EXPECT_DOUBLE_EQ(CheckedCast<TGM>(a->GMs[2].get())->P, 2);
      // Lighting, its type before it.
      EXPECT_TRUE(a->OV.Aanwezig);
      EXPECT_EQ(a->OV.Aantal, 4);
      EXPECT_EQ(a->OV.Fasen, 1);
      EXPECT_EQ(a->OV.OVtype->Naam, "Lamp");
      EXPECT_DOUBLE_EQ(a->OV.OVtype->Unom, 230);
      EXPECT_DOUBLE_EQ(a->OV.OVtype->Cosnom, 0.9);
      const TAansluitingWarmtepomp &w = a->Warmtepomp;
      EXPECT_TRUE(w.Aanwezig);
      EXPECT_DOUBLE_EQ(w.Aantal, 2);
      EXPECT_EQ(w.Soort, wps1kW);
      EXPECT_EQ(w.Woningtype, wtHoekWoning);
      EXPECT_DOUBLE_EQ(w.Woonoppervlakte, 120);  // the second record overwrites the first
      EXPECT_EQ(w.Bouwjaar, e.Dorv88 ? 0 : 1990);
      EXPECT_EQ(w.Patroon->Naam, "PG");
      const TAansluitingOpwekking &o = a->Opwekking;
      EXPECT_TRUE(o.Aanwezig);
      EXPECT_DOUBLE_EQ(o.Pa, 3);
      EXPECT_EQ(o.GedragSoort, bgY);
      EXPECT_EQ(o.Patroon->Naam, "PG");
      EXPECT_DOUBLE_EQ(o.InschakelFrequentie, 1);
      const TAansluitingPV &pv = a->PV;
      EXPECT_TRUE(pv.Aanwezig);
      EXPECT_DOUBLE_EQ(pv.Schaling, 100);
      EXPECT_DOUBLE_EQ(pv.Paneel[1].Orientatie, 180);
      EXPECT_DOUBLE_EQ(pv.Paneel[3].Pnom, 1);
      EXPECT_DOUBLE_EQ(pv.Inverter.Snom, 4);
      EXPECT_EQ(pv.Inverter.RendementType->Naam, "ET");
      EXPECT_EQ(pv.Inverter.Fasen, 1);
      EXPECT_DOUBLE_EQ(pv.Inverter.Uuit, 230);  // "Uout"; "Uoff" is the [PV] element's
      EXPECT_EQ(pv.Inverter.Pregeling.Soort, 2);
      EXPECT_DOUBLE_EQ(pv.Inverter.Pregeling.Curve.Input[1], 0.9);
      EXPECT_DOUBLE_EQ(pv.Inverter.Pregeling.Curve.Input[5], 1.1);
      EXPECT_DOUBLE_EQ(pv.Inverter.Pregeling.Curve.Output[5], 0);
      EXPECT_EQ(pv.Inverter.Qregeling.Soort, 1);
      EXPECT_DOUBLE_EQ(pv.Inverter.Qregeling.Cosref, 0.95);
      EXPECT_TRUE(pv.Inverter.Qregeling.GeenPgeenQ);
      EXPECT_DOUBLE_EQ(pv.Inverter.Qregeling.Curve.Output[2], 0.3);
      EXPECT_DOUBLE_EQ(pv.Kabel.Doorsnede, 6);
      EXPECT_DOUBLE_EQ(pv.Kabel.Lengte, 15);
      EXPECT_DOUBLE_EQ(pv.Inverter.RendementType->Output[1], 90);
      const TAansluitingWindmolen &wm = a->Windmolen;
      EXPECT_TRUE(wm.Aanwezig);
      EXPECT_DOUBLE_EQ(wm.Windsnelheid, 5);
      EXPECT_EQ(wm.Soort, 1);
      EXPECT_EQ(wm.Inverter.RendementType->Naam, "WT");
      EXPECT_DOUBLE_EQ(wm.Inverter.Uuit, 400);
      EXPECT_DOUBLE_EQ(wm.Inverter.Qregeling.Curve.Input[1], 0.2);
      EXPECT_DOUBLE_EQ(wm.Kabel.Lengte, 20);
      EXPECT_DOUBLE_EQ(wm.Inverter.RendementType->Output[2], 95);
      const TAansluitingAccu &acc = a->Accu;
      EXPECT_TRUE(acc.Aanwezig);
      EXPECT_DOUBLE_EQ(acc.SoC, 50);
      EXPECT_DOUBLE_EQ(acc.Capaciteit, 10);
      EXPECT_EQ(acc.Inverter.OplaadRendementType->Naam, "CE");
      EXPECT_EQ(acc.Inverter.OntlaadRendementType->Naam, "DE");
      EXPECT_DOUBLE_EQ(acc.Inverter.Cosref, 0.98);
      EXPECT_DOUBLE_EQ(acc.Inverter.OplaadRendementType->Output[1], 92);
      EXPECT_DOUBLE_EQ(acc.Inverter.OntlaadRendementType->Output[1], 93);
      EXPECT_TRUE(a->HEMS.Aanwezig);
      EXPECT_EQ(a->HEMS.Regime, hrDesNachtsOpladen);
      EXPECT_DOUBLE_EQ(a->HEMS.Parameter[3], 3);
    }
    // [HOME]: elements of their nodes, in the GUID dictionary's care; along
    // the cable: in no list, with empty GUIDs.
    EXPECT_EQ(NodeNamed(n, "N2").ElementLijst.size(), 1u);
    const TKabel *c1 = CableNamed(n, "C1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(GUIDToString(ConnectionAt(n, kCable)->GUID), kEmptyGuid);
    // The records before the first group are passed over, also in C2 after
    // C1's groups; the second group kept the factory's values.
    ASSERT_EQ(c1->Aansluitingen.size(), 2u);
    const TKabelAansluiting &g1 = *c1->Aansluitingen[0];
    EXPECT_EQ(g1.EersteAfstand, 10);
    EXPECT_EQ(g1.TussenAfstand, 20);
    EXPECT_EQ(g1.ResterendeAfstand, 5);
    EXPECT_EQ(g1.Aantal, 3);
    const TKabelAansluiting &g2 = *c1->Aansluitingen[1];
    EXPECT_EQ(g2.EersteAfstand, 50);
    EXPECT_EQ(g2.TussenAfstand, 0);
    EXPECT_EQ(g2.ResterendeAfstand, 0);
    EXPECT_EQ(g2.Aantal, 1);
    EXPECT_FALSE(g2.Aansluiting->Belasting.Aanwezig);
    EXPECT_EQ(g2.Aansluiting->Fasen, 4);
    ASSERT_NE(CableNamed(n, "C2"), nullptr);
    EXPECT_TRUE(CableNamed(n, "C2")->Aansluitingen.empty());
  }
}

struct TConnectionCase {
  std::string Keys;
  std::string Records;
  std::function<void(const TAansluiting &)> Expect;
};

TEST(DorvKwReadAansluiting, RulesOfBothPlaces) {
  const std::string profile = "Profile:" + std::string(kProfile);
  const TConnectionCase cases[] = {
      // "Phases" 2: "P1" and "Q1" only; "Phases" 0 counts as single.
      {"Phases:2", "#Load P1:1 Q1:0.5 Pa:7\r\n",
       [](const TAansluiting &a) {
         EXPECT_DOUBLE_EQ(a.Belasting.P1, 1);
         EXPECT_DOUBLE_EQ(a.Belasting.Q1, 0.5);
         EXPECT_DOUBLE_EQ(a.Belasting.Pa, 0);
       }},
      {"Phases:0", "#Generation P1:2 Pa:7\r\n",
       [](const TAansluiting &a) {
         EXPECT_DOUBLE_EQ(a.Opwekking.P1, 2);
         EXPECT_DOUBLE_EQ(a.Opwekking.Pa, 0);
       }},
      // Without "Phases" (4) only "Pa" to "Qbc"; a load without keys is present.
      {"", "#Load P1:1 Pa:7 Qbc:3\r\n#Heatpump\r\n",
       [](const TAansluiting &a) {
         EXPECT_DOUBLE_EQ(a.Belasting.P1, 0);
         EXPECT_DOUBLE_EQ(a.Belasting.Pa, 7);
         EXPECT_DOUBLE_EQ(a.Belasting.Qbc, 3);
         EXPECT_TRUE(a.Warmtepomp.Aanwezig);
       }},
      // The load's profile is the connection's; the generation's its own.
      {"", "#Load " + profile + "\r\n",
       [](const TAansluiting &a) {
         EXPECT_EQ(a.Patroon->Naam, "P");
         EXPECT_EQ(a.Opwekking.Patroon, DefaultPatroon());
       }},
      {"", "#Generation " + profile + "\r\n",
       [](const TAansluiting &a) {
         EXPECT_EQ(a.Patroon, DefaultPatroon());
         EXPECT_EQ(a.Opwekking.Patroon->Naam, "P");
       }},
      // A name no library holds: a fuse type of that name with zero values;
      // "#CurrentType" then swaps it for a current-protection type.
      {"ProtectionType:F1", "",
       [](const TAansluiting &a) {
         const auto *f = CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get());
         ASSERT_NE(f, nullptr);
         EXPECT_EQ(f->Naam, "F1");
         EXPECT_DOUBLE_EQ(f->Inom, 0);
         EXPECT_DOUBLE_EQ(f->I[1], 0);
       }},
      {"ProtectionType:F1", "#CurrentType Inom:16 SettingSort:0 I1:2\r\n",
       [](const TAansluiting &a) {
         const auto *s = CheckedCast<TStroomType>(a.Beveiligingtype.get());
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->Naam, "F1");
         EXPECT_DOUBLE_EQ(s->Inom, 16);
         EXPECT_DOUBLE_EQ(s->I[1], 2);
       }},
      {"", "#FuseType Inom:10\r\n",
       [](const TAansluiting &a) {
         const auto *f = CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get());
         ASSERT_NE(f, nullptr);
         EXPECT_EQ(f->Naam, "");
         EXPECT_DOUBLE_EQ(f->Inom, 10);
       }},
      {"ProtectionType:\"\"", "", [](const TAansluiting &a) { EXPECT_EQ(a.Beveiligingtype, nullptr); }},
      // Words ignoring case; an unknown one keeps the factory's value.
      {"Sort:smallCUSTOMER", "#Heatpump Sort:Air HouseType:APARTMENT\r\n#HEMS Regime:ChargeOverNight\r\n",
       [](const TAansluiting &a) {
         EXPECT_EQ(a.Soort, asKV);
         EXPECT_EQ(a.Warmtepomp.Soort, wpsLucht);
         EXPECT_EQ(a.Warmtepomp.Woningtype, wtAppartement);
         EXPECT_EQ(a.HEMS.Regime, hrDesNachtsOpladen);
       }},
      {"Sort:tiny", "#Heatpump Sort:ground\r\n#Heatpump Sort:1kw\r\n#HEMS\r\n#Load BehaviourSort:s\r\n",
       [](const TAansluiting &a) {
         EXPECT_EQ(a.Soort, asCombi);
         EXPECT_EQ(a.Warmtepomp.Soort, wpsGrond);
         EXPECT_TRUE(a.HEMS.Aanwezig);
         EXPECT_EQ(a.HEMS.Regime, hrEigenStroomEerst);
         EXPECT_EQ(a.Belasting.GedragSoort, bgS);
       }},
      {"Sort:wind", "#Heatpump Sort:ground\r\n#Heatpump Sort:'1 kw'\r\n",
       [](const TAansluiting &a) {
         EXPECT_EQ(a.Soort, asWind);
         EXPECT_EQ(a.Warmtepomp.Soort, wps1kW);
       }},
      // Addresses: "$" and an even number of digits is decoded, anything else
      // stays; a missing key gives the empty text.
      {"Address:$414243 PostalCode:$41424 City:Delft", "",
       [](const TAansluiting &a) {
         EXPECT_EQ(a.Adres, "ABC");
         EXPECT_EQ(a.Postcode, "$41424");
         EXPECT_EQ(a.Woonplaats, "Delft");
       }},
      {"Address:$410042", "",
       [](const TAansluiting &a) {
         EXPECT_EQ(a.Adres, std::string("A\0B", 3));
         EXPECT_EQ(a.Postcode, "");
       }},
      // "#PLType" before "#PL" fills the type and leaves lighting absent.
      {"", "#PLType Unom:230\r\n",
       [](const TAansluiting &a) {
         EXPECT_FALSE(a.OV.Aanwezig);
         EXPECT_DOUBLE_EQ(a.OV.OVtype->Unom, 230);
       }},
      // Five curve points, none past them.
      {"", "#PVInverterEfficiencyType Input5:1 Output5:99 Input6:7\r\n",
       [](const TAansluiting &a) {
         EXPECT_DOUBLE_EQ(a.PV.Inverter.RendementType->Output[5], 99);
         EXPECT_FALSE(a.PV.Aanwezig);
       }},
  };
  for (const auto &e : kEntries) {
    for (TWhere where : kPlaces) {
      for (const auto &c : cases) {
        SCOPED_TRACE(std::string(e.Tag) + " " + PlaceName(where) + " " + c.Keys + " " + c.Records);
        const auto r = testing::ReadWith(e.Entry, testing::TextLines(ConnectionFile(e.Tag, where, c.Keys, c.Records)));
        ASSERT_EQ(Strings(r.Errors), TStrings{});
        const TAansluiting *a = ConnectionAt(*r.Netwerk, where);
        ASSERT_NE(a, nullptr);
        c.Expect(*a);
      }
    }
  }
}

// The GM items: a missing type is rejected by the connection's check, a
// number that is no integer is a bad value; either drops the connection, or
// along a cable the whole cable, with one line.
TEST(DorvKwReadAansluiting, RejectionsDropTheConnectionOrTheCable) {
  const struct {
    const char *Keys;
    const char *Records;
    const char *Message;
  } cases[] = {
      {"", "#GM P:1\r\n", "GM-type niet toegekend"},
      {"", "#GM GMTypeNumber:7\r\n", "GM-type niet toegekend"},
      {"", "#GM GMTypeNumber:x\r\n", "invalid value;"},
      {"", "#Heatpump HouseArea:big\r\n", "invalid value;"},
      {"k_L1:300", "", "invalid value;"},
      // Everything a connection owns goes with it: protection swaps, GM
      // items, the route.
      {"ProtectionType:F1",
       "#FuseType Inom:1\r\n#CurrentType Inom:2\r\n#FuseType Inom:3\r\n#ConnectionGeo Coordinates:'{(1 2) (3 4) }'\r\n"
       "#GM GMTypeNumber:1\r\n#GM GMTypeNumber:2 P:x\r\n",
       "invalid value;"},
  };
  for (const auto &e : kEntries) {
    for (TWhere where : kPlaces) {
      for (const auto &c : cases) {
        SCOPED_TRACE(std::string(e.Tag) + " " + PlaceName(where) + " " + c.Keys + " " + c.Records);
        const auto r = testing::ReadWith(e.Entry, testing::TextLines(ConnectionFile(e.Tag, where, c.Keys, c.Records)));
        ASSERT_EQ(r.Errors.size(), 1u) << ::testing::PrintToString(Strings(r.Errors));
        EXPECT_NE(r.Errors[0].find(c.Message), std::string::npos) << r.Errors[0];
        EXPECT_EQ(r.Failed, 1);
        EXPECT_EQ(ConnectionAt(*r.Netwerk, where), nullptr);
        if (where == kCable) {
          EXPECT_TRUE(r.Errors[0].starts_with("Kabel C1 ")) << r.Errors[0];
          EXPECT_EQ(CableNamed(*r.Netwerk, "C1"), nullptr);
        } else {
          EXPECT_TRUE(r.Errors[0].starts_with("Aansluiting ")) << r.Errors[0];
          EXPECT_NE(r.Errors[0].find("{0C000000-0000-4000-8000-000000000001}"), std::string::npos) << r.Errors[0];
        }
      }
    }
  }
}

// What differs between the places: the name, and the order of the records
// along a cable, where a record before its "#CableConnection" meets the
// values and the protection name read before it.
TEST(DorvKwReadAansluiting, WhatDiffersAlongACable) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    // A missing "Name" keeps the factory's name in [HOME].
    const std::string factoryName = CreateAansluiting(nullptr)->Naam;
    std::string home = ConnectionFile(e.Tag, kHome, "", "");
    home.replace(home.find("Name:H "), 7, "");
    auto r = testing::ReadWith(e.Entry, testing::TextLines(home));
    ASSERT_NE(ConnectionAt(*r.Netwerk, kHome), nullptr);
    EXPECT_EQ(ConnectionAt(*r.Netwerk, kHome)->Naam, factoryName);

    // Along a cable: "#Load" before the "#CableConnection" that sets "Phases"
    // reads with the factory's 4; "#FuseType" before it takes the name of
    // the connection read before, here of the cable before (F0); a cable's
    // own protection names do not replace it.
    const std::string nodes = " Node1:" + std::string(kN1) + " Node2:" + std::string(kN2);
    const std::string cable = std::string(e.Tag) +
                              "\r\nNETWORK\r\n[NODE]\r\n#General GUID:" + std::string(kN1) +
                              " Name:N1 Unom:0.4\r\n#General GUID:" + std::string(kN2) +
                              " Name:N2 Unom:0.4\r\n[]\r\n[CABLE]\r\n"
                              "#General GUID:{2A000000-0000-4000-8000-000000000000}" + nodes +
                              " Name:C0 ProtectionType1_h1:P\r\n#CablePart Length:1\r\n#CableConnections\r\n"
                              "#CableConnection Name:K0 ProtectionType:F0\r\n"
                              "#General GUID:{2A000000-0000-4000-8000-000000000001}" + nodes +
                              " Name:C1\r\n#CablePart Length:1\r\n#CableConnections\r\n#CableConnections\r\n"
                              "#Load P1:1 Pa:2\r\n#FuseType Inom:6\r\n#CableConnection Name:K1 Phases:1\r\n[]\r\n";
    r = testing::ReadWith(e.Entry, testing::TextLines(cable));
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TAansluiting *k1 = ConnectionAt(*r.Netwerk, kCable, 1);
    ASSERT_NE(k1, nullptr);
    EXPECT_EQ(k1->Fasen, 1);
    EXPECT_DOUBLE_EQ(k1->Belasting.P1, 0);
    EXPECT_DOUBLE_EQ(k1->Belasting.Pa, 2);
    const auto *f = CheckedCast<TSmeltveiligheidType>(k1->Beveiligingtype.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Naam, "F0");
    EXPECT_DOUBLE_EQ(f->Inom, 6);
    // The dummy node: the cable's name and its first node's voltage.
    EXPECT_EQ(k1->Knooppunt, CableNamed(*r.Netwerk, "C1")->Aansluitingen[1]->DummyKnooppunt.get());
    EXPECT_EQ(k1->Knooppunt->Naam, "C1");
    EXPECT_DOUBLE_EQ(k1->Knooppunt->Unom, 0.4);
  }
}

// Through the load: [HOME] connections are drawn elements of their nodes (a
// connection whose presentation cannot be placed fails the load); in a file
// whose node presentations lack "Sheet", a cable connection's "#Load" with an
// empty "Profile" keeps the default profile and the cable loads.
TEST(DorvKwReadAansluiting, ThroughTheLoad) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norvath-dorv-aansluiting-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string emptyProfile = "#Load Profile:" + std::string(kEmptyGuid) + "\r\n";
  const struct {
    TWhere Where;
    std::string Records;
    bool NodeSheet;
    int Result;
    TStrings Errors;
  } cases[] = {
      {kHome, "", true, 0, {}},
      {kHome, "#Presentation Sheet:{5A000000-0000-4000-8000-000000000002} X:0 Y:0\r\n", true, 2,
       {"Aansluiting N1.H {0C000000-0000-4000-8000-000000000001}: geen geplaatste presentatie; "}},
      {kHome, emptyProfile, false, 0, {}},
      {kCable, emptyProfile, false, 0, {}},
  };
  for (const auto &e : kEntries) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(e.Tag) + " " + PlaceName(c.Where) + " " + c.Records);
      // A case with its own presentation has no other.
      const std::string text = ConnectionFile(e.Tag, c.Where, "", c.Records, c.NodeSheet, c.Result == 0);
      const std::string path = (dir / "connections.dnf").string();
      std::ofstream(path, std::ios::binary) << text;
      TNetwerk *n = CreateNetwerk();
      TStringList errors, warnings;
      EXPECT_EQ(LoadNetwerk(*n, path, errors, warnings, nullptr, 0), c.Result);
      EXPECT_EQ(Strings(errors), c.Errors);
      if (c.Result == 0) {
        const TAansluiting *a = ConnectionAt(*n, c.Where);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Patroon, DefaultPatroon());
      }
      FreeNetwerk(n);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
