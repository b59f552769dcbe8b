// The Dorv positional readers of customer connections, batteries and PV
// (8.3 to 8.5): the home head per version, the blocks a home and a cable
// connection share, the old charging point of 8.3, the 8.3 battery layout
// against the later one, the PV records, the element tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;

// A node "#1" of Unom kV.
std::string Node(const std::string& Nr, const std::string& Unom = "0.4") {
  return "#1 " + Nr + " 45000 0 0 K" + Nr + " S" + Nr + " ID" + Nr + " " + Unom +
         " F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n";
}

// A low-voltage node numbered 1, then Body.
TReadResult Read(TReaderEntry Entry, const char* Tag, const std::string& Body) {
  return ReadWith(Entry, TextLines(std::string(Tag) + "\nNETWORK\n[NODE]\n" + Node("1") + Body));
}

struct TVersion {
  TReaderEntry Entry;
  const char* Tag;
  bool Is85;
};
constexpr TVersion k83{ReaderOf(D83), "D8.3", false};
constexpr TVersion k84{ReaderOf(D84), "D8.4", false};
constexpr TVersion k85{ReaderOf(D85), "D8.5", true};

TReadResult Read(const TVersion& V, const std::string& Body) { return Read(V.Entry, V.Tag, Body); }

// A home "#1": 36 fields in 8.5, 34 before (without s_h1_h3 and s_h2_h4).
std::string Home(const TVersion& V, const std::string& Fasen = "4", const std::string& Naam = "Huis",
                 const std::string& Tail = " Straat 1234AB Plaats", const std::string& NodeSub = "1 1") {
  return "#1 " + NodeSub + " 45000 0 0 " + Naam + " 1 1 1 1 V 1 1 2 3 10 KT TN 0 1 0 2.5 1" +
         (V.Is85 ? " 1 0" : "") + " Prot " + Fasen + " 0 3x25 0.03 True 1.5 2.5" + Tail + "\n";
}

std::string Pairs(const std::string& In, const std::string& Out) {
  std::string s;
  for (int i = 1; i <= 5; ++i) s += " " + In + std::to_string(i) + " " + Out;
  return s;
}

template <class T>
const T& OnlyElement(const TReadResult& R) {
  EXPECT_EQ(R.Netwerk->KnoopLijst.size(), 1u);
  EXPECT_EQ(R.Netwerk->KnoopLijst[0]->ElementLijst.size(), 1u);
  return *CheckedCast<T>(R.Netwerk->KnoopLijst[0]->ElementLijst[0].get());
}

// ---- Homes ----

TEST(DorvPosReadHome, HeadOfEachVersion) {
  for (const TVersion& v : {k83, k84, k85}) {
    const TReadResult r = Read(v, "[HOME]\n" + Home(v, "4", "$414243", " $80E9 1234AB Plaats"));
    EXPECT_EQ(r.Errors, TStringList{}) << v.Tag;
    const TAansluiting& a = OnlyElement<TAansluiting>(r);
    EXPECT_EQ(a.SubNr, 1);
    // The name and the address are "$"-decoded through Windows-1252.
    EXPECT_EQ(a.Naam, "ABC");
    EXPECT_EQ(a.Adres, "\u20AC\u00E9");
    EXPECT_EQ(a.Postcode, "1234AB");
    EXPECT_EQ(a.Woonplaats, "Plaats");
    EXPECT_TRUE(a.s_PE);
    EXPECT_EQ(a.k[1], 1);
    EXPECT_EQ(a.k[3], 3);
    EXPECT_EQ(a.Lengte, 10.0);
    EXPECT_EQ(a.Kabeltype->Naam, "KT");
    EXPECT_EQ(a.Aardingsconfiguratie, "TN");
    EXPECT_TRUE(a.s_PEh_PEh);
    EXPECT_EQ(a.Ra, 2.5);
    EXPECT_TRUE(a.s_Hh);
    EXPECT_EQ(a.s_h1_h3, v.Is85);
    EXPECT_FALSE(a.s_h2_h4);
    EXPECT_EQ(a.Fasen, 4);
    EXPECT_EQ(a.Aansluitwaarde, "3x25");
    EXPECT_EQ(a.Iaardlek, 0.03);
    EXPECT_TRUE(a.Risico);
    EXPECT_EQ(a.GX, 1.5);
    EXPECT_EQ(a.GY, 2.5);
    ASSERT_NE(a.Beveiligingtype, nullptr);
    EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get())->Naam, "Prot");
  }
  // An 8.5 head without postal code and place, or without everything from
  // GX on, loads.
  const TReadResult noPlace = Read(k85, "[HOME]\n" + Home(k85, "4", "H", " Straat"));
  EXPECT_EQ(noPlace.Errors, TStringList{});
  EXPECT_EQ(OnlyElement<TAansluiting>(noPlace).Postcode, "");
  std::string cut = Home(k85, "4", "H", "");
  cut = cut.substr(0, cut.find(" 1.5 2.5")) + "\n";
  EXPECT_EQ(Read(k85, "[HOME]\n" + cut).Errors, TStringList{});
}

TEST(DorvPosReadHome, Blocks) {
  const std::string twelve = " 1 2 3 4 5 6 7 8 9 10 11 12";
  // Three phases read two powers, four twelve, as Fasen stands.
  const TReadResult two = Read(k84, "[HOME]\n" + Home(k84, "3") + "#11 1.5 0.5 2 0 7\n");
  EXPECT_EQ(two.Errors, TStringList{});
  const TAansluiting& a2 = OnlyElement<TAansluiting>(two);
  EXPECT_TRUE(a2.Belasting.Aanwezig);
  EXPECT_EQ(a2.Belasting.P1, 1.5);
  EXPECT_EQ(a2.Belasting.Q1, 0.5);
  EXPECT_EQ(a2.Belasting.InschakelFrequentie, 7.0);
  const TReadResult all = Read(k85, "[HOME]\n" + Home(k85, "4") + "#17" + twelve + " 2 0 7\n#25 1 0.5\n");
  EXPECT_EQ(all.Errors, TStringList{});
  const TAansluiting& a4 = OnlyElement<TAansluiting>(all);
  EXPECT_TRUE(a4.Opwekking.Aanwezig);
  EXPECT_EQ(a4.Opwekking.Qbc, 12.0);
  EXPECT_EQ(a4.Opwekking.InschakelFrequentie, 7.0);
  // The energy management with two values: parameters 2 and 3 stay 0.
  EXPECT_TRUE(a4.HEMS.Aanwezig);
  EXPECT_EQ(static_cast<int>(a4.HEMS.Regime), 1);
  EXPECT_EQ(a4.HEMS.Parameter[1], 0.5);
  EXPECT_EQ(a4.HEMS.Parameter[2], 0.0);
  EXPECT_EQ(a4.HEMS.Parameter[3], 0.0);
  // Two powers where twelve are due is a bad value.
  EXPECT_EQ(Read(k85, "[HOME]\n" + Home(k85, "4") + "#11 1.5 0.5 2 0 7\n").Failed, 1);
}

TEST(DorvPosReadHome, Rejections) {
  const struct {
    TVersion V;
    std::string Body;
    std::string Message;
  } cases[] = {
      {k85, Home(k85) + "#7 1 2 3\n", ": invalid value;"},
      {k85, Home(k85) + Home(k85), ": double number;"},
      {k84, Home(k84) + "#12 0 1.5\n", "GM-type niet toegekend"},
      {k83, Home(k83, "4", "Huis", " S P W", "2 1"), "niet aan LS-knooppunt;"},
  };
  for (const auto& c : cases) {
    const TReadResult r = Read(c.V, "[NODE]\n" + Node("2", "10") + "[HOME]\n" + c.Body);
    ASSERT_EQ(r.Errors.size(), 1u) << c.Body;
    EXPECT_NE(r.Errors[0].find(c.Message), std::string::npos) << r.Errors[0];
  }
  // An empty "#7" adds nothing and is no error.
  EXPECT_EQ(Read(k85, "[HOME]\n" + Home(k85) + "#7\n").Errors, TStringList{});
}

TEST(DorvPosReadHome, OldChargingPointOf83) {
  const TReadResult r = Read(k83, "[HOME]\n" + Home(k83) + "#27 0.5 0\n#27 0.011 0\n");
  EXPECT_EQ(r.Errors, TStringList{});
  const TAansluiting& a = OnlyElement<TAansluiting>(r);
  EXPECT_EQ(a.OudeLaadpunt, nullptr);
  ASSERT_EQ(a.GMs.size(), 1u);
  const TGM& gm = *CheckedCast<TGM>(a.GMs[0].get());
  ASSERT_NE(gm.GMtype, nullptr);
  EXPECT_EQ(r.Netwerk->GMTypeLijst.size(), 1u);
  EXPECT_EQ(gm.GMtype, r.Netwerk->GMTypeLijst[0].get());
  // 8.4 has no such record.
  EXPECT_TRUE(OnlyElement<TAansluiting>(Read(k84, "[HOME]\n" + Home(k84) + "#27 0.5 0\n")).GMs.empty());
}

// ---- Cables with their connection groups ----

// Two low-voltage nodes and a cable "#1" of 55 fields between them (the
// last eight the protection names), a part and its type.
std::string CableFile(const std::string& Names = " P1 P2 P3 P4 Q1 Q2 Q3 Q4") {
  std::string type = "#3 K";
  for (int i = 1; i <= 43; ++i) type += " 0." + std::to_string(i);
  return Node("2") + "[CABLE]\n#1 1 45000 0 0 1 2 Kab 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False 1 2 3 4 5 6 7 8 9 " +
         "1 2 3 4 5 6 7 8 9 0 0 0 0 0 0 0 0" + Names + "\n#2 100 KT\n" + type + "\n";
}

// A connection "#41": 27 fields in 8.5, 25 before.
std::string Connection(const TVersion& V, const std::string& Fasen = "1") {
  return "#41 Aans 1 1 1 1 1 10 KT TN 0 1 0 2.5 1" + std::string(V.Is85 ? " 0 0" : "") + " Prot " + Fasen +
         " 0 3x25 0.03 True 1.5 2.5 $41 PC Pl\n";
}

const TKabel& OnlyCable(const TReadResult& R) {
  EXPECT_EQ(R.Netwerk->TakLijst.size(), 1u);
  return *CheckedCast<TKabel>(R.Netwerk->TakLijst.at(0).get());
}

TEST(DorvPosReadCable, HeadPartsAndProtections) {
  std::string fuse = "F 0.4 63";
  for (int i = 1; i <= 16; ++i) fuse += " " + std::to_string(i * 10) + " " + std::to_string(i);
  const TReadResult r =
      Read(k85, CableFile(" P1 P2 P3 P4 Q1 Q2 Q3") + "#11.2 " + fuse + "\n#12.2 S 100 41 1 2 3 4 5 6 7 8 9\n#14.1 " +
                    "S 100 41 1 2 3 4 5 6 7 8 9\n#13.1 " + fuse + "\n#7 1 2 3 4\n#6 5 6\n");
  EXPECT_EQ(r.Errors, TStringList{});
  const TKabel& k = OnlyCable(r);
  EXPECT_EQ(k.Nr, 1);
  EXPECT_EQ(k.Faalfrequentie, 0.1);
  EXPECT_EQ(k.First_k[gH4], 9);
  ASSERT_EQ(k.Kabeldelen.size(), 1u);
  EXPECT_EQ(k.Kabeldelen[0]->Lengte, 100.0);
  EXPECT_EQ(k.Kabeldelen[0]->Kabeltype->Naam, "KT");
  EXPECT_EQ(k.Kabeldelen[0]->Kabeltype->Nul, 0.43);
  EXPECT_EQ(k.Kabeldelen[0]->GeoSerie.size(), 1u);
  ASSERT_EQ(k.GeoSeriesLijst.size(), 1u);
  EXPECT_EQ(k.GeoSeriesLijst[0].size(), 2u);
  // The current-protection record replaces the fuse type in slot 2 and
  // takes the kept name of field 49.
  ASSERT_TRUE(IsA<TStroomType>(k.First_h_Beveiligingtype[2].get()));
  EXPECT_EQ(CheckedCast<TStroomType>(k.First_h_Beveiligingtype[2].get())->Naam, "P2");
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(k.First_h_Beveiligingtype[1].get())->Naam, "P1");
  // The fuse record after the current-protection one swaps back.
  ASSERT_TRUE(IsA<TSmeltveiligheidType>(k.Sec_h_Beveiligingtype[1].get()));
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(k.Sec_h_Beveiligingtype[1].get())->Inom, 63.0);
  // 54 fields: the eighth name is empty and names no type.
  EXPECT_EQ(k.Sec_h_Beveiligingtype[4], nullptr);

  const std::string noPart = CableFile().substr(0, CableFile().find("#2 ")) + "\n";
  const struct {
    std::string Body;
    std::string Message;
  } rejected[] = {
      {CableFile() + "#2 50 KT\n", "meerdere kabeldelen;"},
      {noPart, "geen kabeldelen;"},
      {CableFile() + "#1 1 45000 0 0 1 2 Kab2 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False\n", ": invalid value;"},
  };
  for (const auto& c : rejected) {
    const TReadResult x = Read(k84, c.Body);
    ASSERT_FALSE(x.Errors.empty()) << c.Body;
    EXPECT_NE(x.Errors[0].find(c.Message), std::string::npos) << x.Errors[0];
  }
}

TEST(DorvPosReadCable, ConnectionGroups) {
  // The 8.4 "#41" of 25 fields gives the connection of the 8.5 one of 27.
  std::vector<const TAansluiting*> seen;
  std::vector<TReadResult> keep;
  for (const TVersion& v : {k84, k85}) {
    keep.push_back(Read(v, CableFile() + "#31 20 30 3\n" + Connection(v) + "#51 1.5 0.5 2 0 7\n#47 1 2 3 4\n"));
    EXPECT_EQ(keep.back().Errors, TStringList{}) << v.Tag;
  }
  for (const TReadResult& r : keep) {
    const TKabel& k = OnlyCable(r);
    ASSERT_EQ(k.Aansluitingen.size(), 1u);
    const TKabelAansluiting& g = *k.Aansluitingen[0];
    EXPECT_EQ(g.EersteAfstand, 20);
    EXPECT_EQ(g.TussenAfstand, 30);
    EXPECT_EQ(g.Aantal, 3);
    const TAansluiting& a = *g.Aansluiting;
    EXPECT_EQ(a.Naam, "Aans");
    EXPECT_TRUE(a.s_PE);
    EXPECT_FALSE(a.s_h1_h3);
    EXPECT_EQ(a.Fasen, 1);
    EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get())->Naam, "Prot");
    EXPECT_EQ(a.Adres, "A");
    EXPECT_EQ(a.Woonplaats, "Pl");
    EXPECT_EQ(a.Belasting.P1, 1.5);
    EXPECT_EQ(a.Belasting.InschakelFrequentie, 7.0);
    EXPECT_EQ(a.GeoSerie.size(), 2u);
  }
  // Without "#41" the factory's four phases read twelve powers.
  EXPECT_EQ(Read(k85, CableFile() + "#31 20 30 3\n#51 1.5 0.5 2 0 7\n").Failed, 1);
  EXPECT_EQ(Read(k85, CableFile() + "#31 20 30 3\n#51 1 2 3 4 5 6 7 8 9 10 11 12 2 0 7\n").Errors, TStringList{});
  // "#47" with an odd count or with no numbers rejects the cable.
  for (const char* geo : {"#47 1 2 3\n", "#47\n"}) {
    const TReadResult r = Read(k85, CableFile() + "#31 20 30 3\n" + Connection(k85) + geo);
    ASSERT_EQ(r.Errors.size(), 1u) << geo;
    EXPECT_NE(r.Errors[0].find(": invalid value;"), std::string::npos) << r.Errors[0];
  }
}

TEST(DorvPosReadCable, BlocksPerVersion) {
  const std::string battery = "#62 1 50 0 10 0 1 3 Op On 0.9\n";
  // 8.3 has no battery along a cable; 8.4 has it.
  EXPECT_FALSE(OnlyCable(Read(k83, CableFile() + "#31 20 30 3\n" + Connection(k83) + battery))
                   .Aansluitingen[0]
                   ->Aansluiting->Accu.Aanwezig);
  EXPECT_TRUE(OnlyCable(Read(k84, CableFile() + "#31 20 30 3\n" + Connection(k84) + battery))
                  .Aansluitingen[0]
                  ->Aansluiting->Accu.Aanwezig);
  // The old charging point: converted at once in 8.3, no record in 8.4.
  const TReadResult r83 = Read(k83, CableFile() + "#31 20 30 3\n" + Connection(k83) + "#67 0.011 0\n");
  EXPECT_EQ(r83.Errors, TStringList{});
  const TAansluiting& a = *OnlyCable(r83).Aansluitingen[0]->Aansluiting;
  ASSERT_EQ(a.GMs.size(), 1u);
  EXPECT_EQ(a.OudeLaadpunt, nullptr);
  EXPECT_EQ(r83.Netwerk->GMTypeLijst.size(), 1u);
  EXPECT_EQ(CheckedCast<TGM>(a.GMs[0].get())->GMtype, r83.Netwerk->GMTypeLijst[0].get());
  EXPECT_EQ(r83.Netwerk->GMTypeLijst[0]->Naam, "Laadpunt met vermogen");
  const TReadResult r84 = Read(k84, CableFile() + "#31 20 30 3\n" + Connection(k84) + "#67 0.011 0\n");
  EXPECT_TRUE(OnlyCable(r84).Aansluitingen[0]->Aansluiting->GMs.empty());
}

// ---- Batteries ----

TEST(DorvPosReadAccu, OldLayoutGivesTheSameBattery) {
  const std::string curves = "#4" + Pairs("0.", "90") + "\n#5" + Pairs("0.", "80") + "\n";
  const TReadResult r84 = Read(ReaderOf(D84), "D8.4",
                               "[ACCU]\n#1 1 2 45000 0 0 Bat 1 1 0 1 V True 2 5 60 0 10 7 Harm\n"
                               "#2 20 Op On 0.9\n" + curves);
  const TReadResult r83 = Read(ReaderOf(D83), "D8.3",
                               "[ACCU]\n#1 1 2 45000 0 0 Bat 1 1 0 1 V True 2 5 9 60 0 0 10 7 3 Harm\n"
                               "#2 20 Op On\n" + curves);
  for (const TReadResult* r : {&r84, &r83}) {
    EXPECT_EQ(r->Errors, TStringList{});
    const TAccu& a = OnlyElement<TAccu>(*r);
    EXPECT_EQ(a.SubNr, 2);
    EXPECT_EQ(a.Naam, "Bat");
    EXPECT_TRUE(a.s_L1 && a.s_L2 && !a.s_L3 && a.s_N);
    EXPECT_EQ(a.Veld, "V");
    EXPECT_TRUE(a.Eenfasig);
    EXPECT_EQ(a.Fase, 2);
    EXPECT_EQ(a.Pref, 5.0);
    EXPECT_EQ(a.SoC, 60.0);
    EXPECT_EQ(a.Capaciteit, 10.0);
    EXPECT_EQ(a.HarmonischenType->Naam, "Harm");
    EXPECT_EQ(a.Inverter.Snom, 20.0);
    EXPECT_EQ(a.Inverter.OplaadRendementType->Naam, "Op");
    EXPECT_EQ(a.Inverter.OntlaadRendementType->Naam, "On");
    EXPECT_EQ(a.Inverter.OplaadRendementType->Input[5], 0.5);
    EXPECT_EQ(a.Inverter.OplaadRendementType->Output[5], 90.0);
    EXPECT_EQ(a.Inverter.OntlaadRendementType->Output[1], 80.0);
  }
  // 8.3 has no power factor: the factory's stays.
  EXPECT_EQ(OnlyElement<TAccu>(r84).Inverter.Qregeling.Cosref, 0.9);
  EXPECT_EQ(OnlyElement<TAccu>(r83).Inverter.Qregeling.Cosref, 1.0);
}

TEST(DorvPosReadAccu, Rejections) {
  // The 8.5 layout read as 8.3 lacks its last numbers.
  const TReadResult shortOld =
      Read(ReaderOf(D83), "D8.3", "[ACCU]\n#1 1 2 45000 0 0 Bat 1 1 0 1 V True 2 5 60 0 10 7 Harm\n");
  EXPECT_EQ(shortOld.Errors.size(), 1u);
  ASSERT_FALSE(shortOld.Errors.empty());
  EXPECT_NE(shortOld.Errors[0].find(": invalid value;"), std::string::npos) << shortOld.Errors[0];
  // Two batteries with one sub-number on one node.
  const std::string bat = "#1 1 2 45000 0 0 Bat 1 1 1 1 V False 0 5 60 0 10 7 H\n";
  const TReadResult twice = Read(ReaderOf(D85), "D8.5", "[ACCU]\n" + bat + bat);
  ASSERT_EQ(twice.Errors.size(), 1u);
  EXPECT_NE(twice.Errors[0].find(": double number;"), std::string::npos) << twice.Errors[0];
  EXPECT_EQ(twice.Netwerk->KnoopLijst[0]->ElementLijst.size(), 1u);
}

// ---- PV ----

TEST(DorvPosReadPV, Records) {
  std::string harm = "#3";
  for (int i = 2; i <= 100; ++i) harm += " 0.5";
  for (int i = 2; i <= 100; ++i) harm += " 10";
  const std::pair<TReaderEntry, const char*> versions[] = {{ReaderOf(D83), "D8.3"},
                                                                {ReaderOf(D85), "D8.5"}};
  for (const auto& [entry, tag] : versions) {
    const TReadResult r = Read(entry, tag,
                               "[PV]\n#1 1 1 45000 0 0 Zon 1 1 1 1 V False 0 800 0 51.5 4.5 3 170 35 2 190 20 0 0 0 H\n"
                               "#2 4 Rend 0.8 True" + Pairs("0.", "1") + " 1 0.95 False" + Pairs("0.", "0.5") +
                                   "\n#4" + Pairs("0.", "95") + "\n" + harm + "\n#7 ignored\n");
    EXPECT_EQ(r.Errors, TStringList{}) << tag;
    const TPV& p = OnlyElement<TPV>(r);
    EXPECT_EQ(p.Schaling, 800.0);
    EXPECT_EQ(p.Breedtegraad, 51.5);
    EXPECT_EQ(p.Lengtegraad, 4.5);
    EXPECT_EQ(p.Paneel[1].Pnom, 3.0);
    EXPECT_EQ(p.Paneel[2].Orientatie, 190.0);
    EXPECT_EQ(p.Paneel[3].Helling, 0.0);
    EXPECT_EQ(p.HarmonischenType->Naam, "H");
    EXPECT_EQ(p.HarmonischenType->Hoeken[100], 10.0);
    EXPECT_EQ(p.Inverter.Snom, 4.0);
    EXPECT_EQ(p.Inverter.RendementType->Naam, "Rend");
    EXPECT_EQ(p.Inverter.Uuit, 0.8);
    EXPECT_TRUE(p.Inverter.PUregeling.Aanwezig);
    EXPECT_EQ(p.Inverter.PUregeling.Curve.Input[3], 0.3);
    EXPECT_EQ(p.Inverter.Qregeling.Soort, 1);
    EXPECT_EQ(p.Inverter.Qregeling.Cosref, 0.95);
    EXPECT_FALSE(p.Inverter.Qregeling.GeenPgeenQ);
    EXPECT_EQ(p.Inverter.Qregeling.Curve.Input[2], 0.2);
    EXPECT_EQ(p.Inverter.Qregeling.Curve.Output[2], 0.5);
    EXPECT_EQ(p.Inverter.RendementType->Output[4], 95.0);
  }
  // A PV whose node is not read yet has none: its check rejects it.
  const TReadResult noNode = Read(ReaderOf(D84), "D8.4",
                                  "[PV]\n#1 2 1 45000 0 0 Zon 1 1 1 1 V False 0 800 0 51.5 4.5 3 170 35 2 190 20 0 0 0 H\n");
  EXPECT_EQ(noNode.Failed, 1);
  EXPECT_EQ(noNode.Errors.size(), 1u);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
