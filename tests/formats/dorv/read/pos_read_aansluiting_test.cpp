// The Dorv positional homes, connection cables, batteries and PV of every
// positional version.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/dorvcanonical.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/aansluiting.h"
#include "model/data_gedrag.h"
#include "model/opties.h"
#include "platform/dorvutils.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v8_0.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.8 to 7.15 ----

namespace v7_8_home {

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
constexpr const TVersion& k713 = testing::kD713;
constexpr const TVersion& k714 = testing::kD714;
constexpr const TVersion& k715 = testing::kD715;
constexpr const TVersion* kEight[] = {&k78, &k79, &k710, &k711, &k712, &k713, &k714, &k715};

// The minor version number: 8 for 7.8 ... 15 for 7.15.
int Minor(const TVersion& V) {
  for (int i = 0; i < 8; ++i)
    if (kEight[i]->Entry == V.Entry) return 8 + i;
  return 0;
}

// A node "#1" numbered Nr of Unom kV and simultaneity factor G, drawn on
// sheet 1.
std::string Node(const TVersion& V, const std::string& Nr, const std::string& Unom = "0.4",
                 const std::string& G = "1") {
  return "#1 " + Nr + " 39000.75 K" + Nr + " S ID " + Unom + " " + G + " TN 1 0 0 0 0 0 0 1 1 1 1 0 0" +
         V.NodeTail + "\n#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n";
}

// A sheet, node 1 (and Nodes), then the [HOME] section Body.
TReadResult Read(const TVersion& V, const std::string& Body, const std::string& Nodes = "",
                 const std::string& G = "1") {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n[SHEET]\n#1 1 Net 15790320 100 100\n[NODE]\n" +
                                     Node(V, "1", "0.4", G) + Nodes + "[HOME]\n" + Body));
}

// A home "#1" in the layout of its version: 34 fields in 7.8 (the second
// switch flags behind the cable type, no phases), 30 in 7.9 (phases), 32 in
// 7.10 and 7.11 (kind code and connection value), 33 from 7.12 (risk).
struct THome {
  std::string NodeSub = "1 1";
  std::string Naam = "Huis";
  std::string Flags = "1 1 1 1";  // s_L1, s_L2, s_L3, s_N
  std::string PE = "1";
  std::string Second = "1 1 1 1 1";  // 7.8 only
  std::string Lengte = "10";
  std::string Protection = "F \"\"";
  std::string Fasen = "4";  // from 7.9
  std::string Soort = "1";  // from 7.10
  std::string Tail = " 1.5 2.5 Straat 1234AB Plaats";
};
std::string Home(const TVersion& V, const THome& H = {}) {
  const int minor = Minor(V);
  std::string s = "#1 " + H.NodeSub + " 39000.75 " + H.Naam + " " + H.Flags + " V " + H.PE + " 1 2 3 " + H.Lengte +
                  " KT";
  if (minor == 8) s += " " + H.Second;
  s += " TN 0 1 0 2.5 1 " + H.Protection;
  if (minor >= 9) s += " " + H.Fasen;
  if (minor >= 10) s += " " + H.Soort + " 3x25";
  s += " 0.03";
  if (minor >= 12) s += " True";
  return s + H.Tail + "\n";
}
// A home of one phase (from 7.9; a 7.8 home has no phases to give).
std::string OnePhase(const TVersion& V) { return Home(V, {.Fasen = "1"}); }

const std::vector<TOwned<TElement>>& Elements(const TReadResult& R) {
  return R.Netwerk->KnoopLijst.at(0)->ElementLijst;
}

const TAansluiting& Only(const TReadResult& R, const std::string& What = "") {
  EXPECT_EQ(R.Errors, TStrings{}) << What;
  EXPECT_EQ(R.Failed, 0) << What;
  EXPECT_EQ(Elements(R).size(), 1u) << What << "\n" << Messages(R);
  return *CheckedCast<TAansluiting>(Elements(R).at(0).get());
}

void ExpectOneError(const TReadResult& R, const std::string& Text, const std::string& What) {
  ExpectOnlyError(R, Text, What);
  EXPECT_TRUE(Elements(R).empty()) << What;
}

const TGM& Item(const TAansluiting& A, size_t I) { return *CheckedCast<TGM>(A.GMs.at(I).get()); }

std::vector<std::string> GMTypeNames(const TAansluiting& A) {
  std::vector<std::string> names;
  for (const auto& gm : A.GMs) names.push_back(CheckedCast<TGM>(gm.get())->GMtype->Naam);
  return names;
}

TEST(DorvPosRead7Home, HeadOfEachVersion) {
  for (const TVersion* v : kEight) {
    const int minor = Minor(*v);
    const TReadResult r = Read(*v, Home(*v, {.Naam = "$414243", .Fasen = "2", .Soort = "3"}));
    const TAansluiting& a = Only(r, v->Tag);
    EXPECT_EQ(a.SubNr, 1) << v->Tag;
    EXPECT_EQ(a.Revisiedatum, 39000) << v->Tag;
    // Texts are plain: no "$" decoding before 8.0.
    EXPECT_EQ(a.Naam, "$414243") << v->Tag;
    EXPECT_EQ(a.Veld, "V");
    EXPECT_TRUE(a.s_L1 && a.s_L2 && a.s_L3 && a.s_N && a.s_PE) << v->Tag;
    EXPECT_EQ(a.k[1], 1);
    EXPECT_EQ(a.k[3], 3);
    EXPECT_EQ(a.Lengte, 10.0) << v->Tag;
    EXPECT_EQ(a.Kabeltype->Naam, "KT") << v->Tag;
    EXPECT_EQ(a.Aardingsconfiguratie, "TN") << v->Tag;
    EXPECT_FALSE(a.s_Nh_PEh);
    EXPECT_TRUE(a.s_PEh_PEh) << v->Tag;
    EXPECT_FALSE(a.s_PEh_a);
    EXPECT_EQ(a.Ra, 2.5) << v->Tag;
    EXPECT_TRUE(a.s_Hh) << v->Tag;
    ASSERT_TRUE(IsA<TSmeltveiligheidType>(a.Beveiligingtype.get())) << v->Tag;
    EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get())->Naam, "F");
    // A 7.8 home without parts derives no phases; later ones keep the file's.
    EXPECT_EQ(a.Fasen, minor == 8 ? 0 : 2) << v->Tag;
    EXPECT_EQ(a.Soort, minor >= 10 ? asLP : asCombi) << v->Tag;
    EXPECT_EQ(a.Aansluitwaarde, minor >= 10 ? "3x25" : "") << v->Tag;
    EXPECT_EQ(a.Iaardlek, 0.03) << v->Tag;
    EXPECT_EQ(a.Risico, minor >= 12) << v->Tag;
    EXPECT_EQ(a.GX, 1.5) << v->Tag;
    EXPECT_EQ(a.GY, 2.5) << v->Tag;
    EXPECT_EQ(a.Adres, "Straat") << v->Tag;
    EXPECT_EQ(a.Postcode, "1234AB");
    EXPECT_EQ(a.Woonplaats, "Plaats") << v->Tag;
    EXPECT_EQ(a.OudeSA, nullptr);
    EXPECT_EQ(a.OudeKoken, nullptr);
    EXPECT_EQ(a.OudeLaadpunt, nullptr);
  }
}

// 7.8 gives each conductor switch a second flag: closed only when both are
// "1"; 7.9 has none.
TEST(DorvPosRead7Home, SecondSwitchFlagsOf78) {
  const struct {
    const char* Flags;
    const char* PE;
    const char* Second;
    bool L1, L2, L3, N, PE_;
  } cases[] = {
      {"1 1 1 1", "1", "1 1 0 1 0", true, true, false, true, false},
      {"0 1 1 x", "1", "1 1 1 1 1", false, true, true, false, true},
      {"1 1 1 1", "0", "1 1 1 1 1", true, true, true, true, false},
  };
  for (const auto& c : cases) {
    const TReadResult r = Read(k78, Home(k78, {.Flags = c.Flags, .PE = c.PE, .Second = c.Second}));
    const TAansluiting& a = Only(r, c.Second);
    EXPECT_EQ(a.s_L1, c.L1) << c.Second;
    EXPECT_EQ(a.s_L2, c.L2) << c.Second;
    EXPECT_EQ(a.s_L3, c.L3) << c.Second;
    EXPECT_EQ(a.s_N, c.N) << c.Second;
    EXPECT_EQ(a.s_PE, c.PE_) << c.Second;
  }
}

// The kind code of 7.10 and later: 2 public lighting, 3 charging point,
// every other code the combined kind; the two protection names as in 8.0.
TEST(DorvPosRead7Home, KindCodeAndProtectionNames) {
  const struct {
    const char* Code;
    TAansluitingSoort Soort;
  } kinds[] = {{"2", asOV}, {"3", asLP}, {"0", asCombi}, {"4", asCombi}, {"1", asCombi}, {"-3", asCombi}};
  for (const TVersion* v : {&k710, &k715})
    for (const auto& k : kinds) {
      const TReadResult r = Read(*v, Home(*v, {.Soort = k.Code}));
      EXPECT_EQ(Only(r, k.Code).Soort, k.Soort) << v->Tag << " " << k.Code;
    }
  // Both names: the current protection's type; a "#3" then puts a new fuse
  // type (without name) in its place.
  const TReadResult both = Read(k79, Home(k79, {.Protection = "F C"}));
  ASSERT_TRUE(IsA<TStroomType>(Only(both).Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TStroomType>(Only(both).Beveiligingtype.get())->Naam, "C");
  const TReadResult fuse = Read(k712, Home(k712, {.Protection = "F C"}) +
                                          "#3 F 0.4 63 100 10.0 200 5.0 300 3.333 400 2.5 500 2.0 600 1.667 700 "
                                          "1.429 800 1.25 900 1.111 1000 1.0 1100 0.909 1200 0.833 1300 0.769 1400 "
                                          "0.714 1500 0.667 1600 0.625\n");
  ASSERT_TRUE(IsA<TSmeltveiligheidType>(Only(fuse).Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(Only(fuse).Beveiligingtype.get())->Inom, 63.0);
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(Only(fuse).Beveiligingtype.get())->Naam, "");
  // Two empty names make no protection type.
  EXPECT_EQ(Only(Read(k715, Home(k715, {.Protection = "\"\" \"\""}))).Beveiligingtype, nullptr);
}

// A head that ends after the earth-leakage current reads its point as 0 and
// an empty address; one that ends before it is a bad value, and so is a bad
// length; a bad coordinate is not.
TEST(DorvPosRead7Home, HeadThatEndsEarly) {
  for (const TVersion* v : kEight) {
    const TReadResult shortHead = Read(*v, Home(*v, {.Tail = ""}));
    const TAansluiting& a = Only(shortHead, v->Tag);
    EXPECT_EQ(a.GX, 0.0);
    EXPECT_EQ(a.Adres, "");
    EXPECT_EQ(Only(Read(*v, Home(*v, {.Tail = " x y Straat"})), v->Tag).Adres, "Straat");
    std::string cut = Home(*v, {.Tail = ""});
    cut = cut.substr(0, cut.rfind(Minor(*v) >= 12 ? " 0.03 True" : " 0.03")) + "\n";
    ExpectOneError(Read(*v, cut), ": invalid value;", std::string(v->Tag) + " cut");
    ExpectOneError(Read(*v, Home(*v, {.Lengte = "x"})), ": invalid value;", std::string(v->Tag) + " length");
  }
  // From 7.12 the risk must be a Boolean word.
  std::string risk = Home(k713);
  risk.replace(risk.find(" True "), 6, " ja ");
  ExpectOneError(Read(k713, risk), ": invalid value;", "risk");
}

TEST(DorvPosRead7Home, LoadAndGenerationValues) {
  // 7.8: twelve powers (its Fasen is still the factory's 4), the behaviour,
  // an unused integer, the profile and the switching frequency.
  const TReadResult r78 = Read(k78, Home(k78) + "#11 1 0.1 2 0.2 0 0 0 0 0 0 0 0 1 7 -1 0.3\n");
  const TAansluiting& a78 = Only(r78);
  EXPECT_TRUE(a78.Belasting.Aanwezig);
  EXPECT_EQ(a78.Belasting.Pa, 1.0);
  EXPECT_EQ(a78.Belasting.Qb, 0.2);
  EXPECT_EQ(a78.Belasting.GedragSoort, bgS);
  EXPECT_EQ(a78.Patroon, MiddagPatroon());
  EXPECT_EQ(a78.Belasting.InschakelFrequentie, 0.3);
  // Without the unused integer the record is short.
  ExpectOneError(Read(k78, Home(k78) + "#11 1 0.1 2 0.2 0 0 0 0 0 0 0 0 1 -1 0.3\n"), ": invalid value;", "78 short");

  // 7.9 and later: two powers for a home of 0 to 3 phases, twelve else.
  const TReadResult r79 = Read(k79, OnePhase(k79) + "#11 0.5 0.1 0 0 -2 0.2\n#17 0.3 0.05 2 -1 0.4\n");
  const TAansluiting& a79 = Only(r79);
  EXPECT_EQ(a79.Belasting.P1, 0.5);
  EXPECT_EQ(a79.Belasting.Q1, 0.1);
  EXPECT_EQ(a79.Belasting.GedragSoort, bgI);
  EXPECT_EQ(a79.Patroon, AvondPatroon());
  EXPECT_EQ(a79.Belasting.InschakelFrequentie, 0.2);
  // The generation has no unused integer.
  EXPECT_TRUE(a79.Opwekking.Aanwezig);
  EXPECT_EQ(a79.Opwekking.P1, 0.3);
  EXPECT_EQ(a79.Opwekking.GedragSoort, bgY);
  EXPECT_EQ(a79.Opwekking.Patroon, MiddagPatroon());
  EXPECT_EQ(a79.Opwekking.InschakelFrequentie, 0.4);
  ExpectOneError(Read(k79, Home(k79) + "#11 0.5 0.1 0 0 -2 0.2\n"), ": invalid value;", "79 four phases");
  // A negative Fasen reads the twelve.
  const TReadResult negative =
      Read(k712, Home(k712, {.Fasen = "-1"}) + "#17 0 0 3 0.5 0 0 0 0 0 0 0 0 0 -1 0 False\n");
  EXPECT_EQ(Only(negative).Opwekking.Pb, 3.0);
}

// The default profile (number 0) of a load or generation stands for the
// evening or the afternoon one from 7.10 on: replaced as read in 7.10 (and
// for a generation in 7.11), by the load's optional flag in 7.11, by a
// required flag from 7.12 (a load's True the afternoon, a generation's True
// the evening). Another profile stays.
TEST(DorvPosRead7Home, DefaultProfileOfLoadAndGeneration) {
  enum TProfile { Default, Middag, Avond, Rejected };
  const struct {
    const TVersion* V;
    bool Load;
    const char* Profile;
    const char* Last;
    TProfile Expected;
  } cases[] = {
      {&k79, true, "0", "", Default},       {&k79, false, "0", "", Default},
      {&k710, true, "0", "", Avond},        {&k710, false, "0", "", Middag},
      {&k710, true, "-1", "", Middag},      {&k711, true, "0", "", Avond},
      {&k711, true, "0", " True", Middag},  {&k711, true, "0", " 1", Middag},
      {&k711, true, "0", " x", Avond},      {&k711, false, "0", "", Middag},
      {&k712, true, "0", " True", Middag},  {&k712, true, "0", " False", Avond},
      {&k712, false, "0", " True", Avond},  {&k715, false, "0", " False", Middag},
      {&k713, true, "-2", " True", Avond},  {&k714, false, "-1", " True", Middag},
      {&k712, true, "0", "", Rejected},     {&k714, false, "0", " x", Rejected},
  };
  for (const auto& c : cases) {
    const std::string record = std::string(c.Load ? "#11 0.5 0.1 0 0 " : "#17 0.5 0.1 0 ") + c.Profile + " 0.2" +
                               c.Last + "\n";
    const std::string what = std::string(c.V->Tag) + " " + record;
    const TReadResult r = Read(*c.V, OnePhase(*c.V) + record);
    if (c.Expected == Rejected) {
      ExpectOneError(r, ": invalid value;", what);
      continue;
    }
    const TAansluiting& a = Only(r, what);
    const TPatroon* p = c.Load ? a.Patroon : a.Opwekking.Patroon;
    const TPatroon* expected = c.Expected == Default ? DefaultPatroon()
                               : c.Expected == Middag ? MiddagPatroon()
                                                      : AvondPatroon();
    EXPECT_EQ(p, expected) << what;
  }
}

// A profile of the file keeps its number: a 7.9 one-phase home's load with
// profile 3 and a 7.12 one's.
TEST(DorvPosRead7Home, ProfileOfTheFile) {
  for (const auto& [V, Last] : {std::pair{&k79, ""}, std::pair{&k712, " True"}}) {
    const TReadResult r = ReadWith(
        V->Entry, TextLines(std::string(V->Tag) +
                            "\nNETWORK\n[PROFILE]\n#1 3 Huishouden Typ\n#2 -24 0.5 0.5 0.5 0.5 0.5 0.5 "
                            "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n[NODE]\n" +
                            Node(*V, "1") + "[HOME]\n" + OnePhase(*V) + "#11 0.5 0.1 0 0 3 0.2" + Last + "\n"));
    const TAansluiting& a = Only(r, V->Tag);
    ASSERT_NE(a.Patroon, nullptr) << V->Tag;
    EXPECT_EQ(a.Patroon->Naam, "Huishouden") << V->Tag;
    EXPECT_EQ(a.Belasting.P1, 0.5) << V->Tag;
    EXPECT_EQ(a.Belasting.Q1, 0.1) << V->Tag;
    EXPECT_EQ(a.Belasting.InschakelFrequentie, 0.2) << V->Tag;
  }
}

// The records as a home of each version reads them, before the finish turns
// them into GM items: the Strand-Axelsson load with its growth and two
// profiles (from 7.10 the default one standing for the evening and the
// afternoon), its load type only behind it, and the charging point's profile
// (the evening one for the default profile before 7.15).
TEST(DorvPosRead7Home, OldRecordsAsRead) {
  const struct {
    const TPosVersion* Version;
    bool Replaced;
    bool EveningCharging;
  } versions[] = {{&PositionalReadOf(D79), false, false},
                  {&PositionalReadOf(D710), true, true},
                  {&PositionalReadOf(D714), true, true},
                  {&PositionalReadOf(D715), true, false}};
  const dpos::TPosConnectionPlace home{.TagOffset = 0, .Battery = true, .GeoPairBeforeTest = true,
                                       .ConvertAtOnce = false};
  for (const auto& v : versions) {
    const TTextLines lines = TextLines("");
    testing::TNetwerkPtr n = testing::NewNetwerk();
    TStringList errors;
    uint8_t failed = 0;
    TPosReader R(lines, *n, errors, failed, 0, *v.Version);
    TOwned<TAansluiting> a = CreateAansluiting(nullptr);
    const std::string kept;
    bool bad = false;
    const auto block = [&](std::string_view Tag, std::string_view Rest) {
      TFieldCursor C(Rest, bad);
      return dpos::ReadConnectionBlock(R, Tag, C, *a, kept, home);
    };
    // "#13" before any "#12" is passed over.
    EXPECT_TRUE(block("#13", "1 2 3 4 5 6 7 8"));
    EXPECT_EQ(a->OudeSA, nullptr);
    EXPECT_TRUE(block("#12", "5 0 -1 -2 Eerste"));
    EXPECT_TRUE(block("#12", "2 -1 0 0 Tweede"));
    EXPECT_TRUE(block("#13", "0.9 3000 0.1 0.2 0.8 -500 0.3 0.4"));
    ASSERT_TRUE(IsA<TSA>(a->OudeSA.get())) << TagOf(v.Version->Version);
    const TSA& sa = *CheckedCast<TSA>(a->OudeSA.get());
    EXPECT_TRUE(sa.Aanwezig);
    EXPECT_EQ(sa.Aantal, 2) << TagOf(v.Version->Version);
    EXPECT_EQ(sa.Groei, TeVerlatenEenProcentGroei());
    EXPECT_EQ(sa.Patroon[1], v.Replaced ? AvondPatroon() : DefaultPatroon()) << TagOf(v.Version->Version);
    EXPECT_EQ(sa.Patroon[2], v.Replaced ? MiddagPatroon() : DefaultPatroon()) << TagOf(v.Version->Version);
    EXPECT_EQ(sa.Belastingtype->Naam, "Tweede");
    EXPECT_EQ(sa.Belastingtype->Cosinus[1], 0.9);
    EXPECT_EQ(sa.Belastingtype->JaarVerbruik[1], 3000.0);
    EXPECT_EQ(sa.Belastingtype->Beta[1], 0.2);
    EXPECT_EQ(sa.Belastingtype->Cosinus[2], 0.8);
    EXPECT_EQ(sa.Belastingtype->JaarVerbruik[2], -500.0);
    EXPECT_EQ(sa.Belastingtype->Beta[2], 0.4);
    // The charging point came with 7.10.
    EXPECT_EQ(block("#27", "0.011 0"), v.Replaced) << TagOf(v.Version->Version);
    if (v.Replaced) {
      ASSERT_TRUE(IsA<TLaadpunt>(a->OudeLaadpunt.get()));
      const TLaadpunt& l = *CheckedCast<TLaadpunt>(a->OudeLaadpunt.get());
      EXPECT_EQ(l.P, 0.011);
      EXPECT_EQ(l.Patroon, v.EveningCharging ? AvondPatroon() : DefaultPatroon()) << TagOf(v.Version->Version);
    }
    EXPECT_FALSE(bad) << TagOf(v.Version->Version);
  }
}

// Every accepted home has its old Strand-Axelsson load in GM items of the
// fitting built-in type (one network copy for all), or for a negative yearly
// use in generation, or for a use no type fits in load with the value set's
// profile.
TEST(DorvPosRead7Home, StrandAxelssonAtTheFinish) {
  const std::string gm = "#12 2 0 0 0 T\n#13 0.9 3000 0 0 1 0 0 0\n";
  for (const TVersion* v : kEight) {
    const TReadResult r = Read(*v, Home(*v) + gm + Home(*v, {.NodeSub = "1 2"}) + gm);
    EXPECT_EQ(r.Errors, TStrings{}) << v->Tag;
    ASSERT_EQ(Elements(r).size(), 2u) << v->Tag << "\n" << Messages(r);
    ASSERT_EQ(r.Netwerk->GMTypeLijst.size(), 1u) << v->Tag;
    for (const auto& e : Elements(r)) {
      const TAansluiting& a = *CheckedCast<TAansluiting>(e.get());
      EXPECT_EQ(a.OudeSA, nullptr);
      ASSERT_EQ(a.GMs.size(), 2u) << v->Tag;
      EXPECT_EQ(Item(a, 1).GMtype, r.Netwerk->GMTypeLijst[0].get()) << v->Tag;
      EXPECT_EQ(Item(a, 0).GMtype->Naam, "sjv3000");
      EXPECT_EQ(Item(a, 0).CosPhi, 0.9);
      // 7.8: GM items make a home of three phases.
      EXPECT_EQ(a.Fasen, 4) << v->Tag;
    }
  }
  // Generation from a negative use, on one phase; a negative Fasen keeps
  // the power there too.
  const double p = 0.1 * std::sqrt(2000.0 * 3) / 1000;
  for (const char* fasen : {"1", "-1"}) {
    const TReadResult r = Read(k712, Home(k712, {.Fasen = fasen}) + "#12 3 0 0 0 T\n#13 1 -2000 0 0.1 1 0 0 0\n");
    const TAansluiting& a = Only(r, fasen);
    EXPECT_TRUE(a.Opwekking.Aanwezig) << fasen;
    EXPECT_DOUBLE_EQ(a.Opwekking.P1, p) << fasen;
    EXPECT_FALSE(a.Belasting.Aanwezig);
    EXPECT_TRUE(a.GMs.empty());
  }
  // A use beyond every type: load with the set's profile, the default one
  // standing for the evening (set 1) or the afternoon one (set 2) from 7.10.
  const struct {
    const TVersion* V;
    const char* Sets;
    const TPatroon* Profile;
  } loads[] = {
      {&k79, "1 200000 0.3 0 0 0 0 0", DefaultPatroon()},
      {&k710, "1 200000 0.3 0 0 0 0 0", AvondPatroon()},
      {&k715, "0 0 0 0 1 200000 0.3 0", MiddagPatroon()},
  };
  for (const auto& l : loads) {
    const TReadResult r = Read(*l.V, OnePhase(*l.V) + "#12 1 0 0 0 T\n#13 " + l.Sets + "\n");
    const TAansluiting& a = Only(r, l.V->Tag);
    EXPECT_TRUE(a.Belasting.Aanwezig) << l.V->Tag;
    EXPECT_DOUBLE_EQ(a.Belasting.P1, 0.3 * 0.001 * 200000 / 1000) << l.V->Tag;
    EXPECT_EQ(a.Patroon, l.Profile) << l.V->Tag;
  }
}

// A use whose power is beyond the range of a number is a bad value.
TEST(DorvPosRead7Home, StrandAxelssonBeyondTheRangeOfANumber) {
  for (const char* sets : {"1 -1e300 1e300 0 1 0 0 0", "0.9 200000 1e306 0 0 0 0 0"}) {
    const TReadResult r = Read(k711, OnePhase(k711) + "#12 2 0 0 0 T\n#13 " + sets + "\n");
    ExpectOneError(r, ": invalid value;", sets);
  }
}

// "#16": the heat pump of each version.
TEST(DorvPosRead7Home, HeatPump) {
  enum TProfile { Default, Middag, Avond };
  const struct {
    const TVersion* V;
    const char* Record;
    bool Accepted;
    double Aantal = 0;
    TWarmtepompsoort Soort = wps1kW;
    TWoningtype Woning = wtOnbekend;
    double Oppervlakte = 125;
    double Cosnom = 0.9;
    TProfile Profile = Default;
  } cases[] = {
      // A power in MW: 1 kW units, halves to even; 7.8 reads a phase count
      // before it.
      {&k78, "1 0.0025", true, 2},
      {&k78, "1 0.0035", true, 4},
      {&k78, "0.0025", false},
      {&k79, "0.0035", true, 4},
      {&k79, "1e306", false},
      // 7.10: two unused numbers, then an optional profile as read.
      {&k710, "0.0025 1 2", true, 2},
      {&k710, "0.0025 1 2 -1", true, 2, wps1kW, wtOnbekend, 125, 0.9, Middag},
      {&k710, "0.0025 1 2 0", true, 2},
      {&k710, "0.0025 1", false},
      // 7.11 and 7.12: a required profile, the default one the evening's.
      {&k711, "0.0025", false},
      {&k711, "0.0025 0", true, 2, wps1kW, wtOnbekend, 125, 0.9, Avond},
      {&k712, "0.0035 0", true, 4, wps1kW, wtOnbekend, 125, 0.9, Avond},
      // 7.13 on: the whole record, the kinds by their low byte.
      {&k713, "3 2 4 150 0.95 -1", true, 3, wpsLucht, static_cast<TWoningtype>(4), 150, 0.95, Middag},
      {&k715, "3 258 4 150 0.95 0", true, 3, wpsLucht, static_cast<TWoningtype>(4), 150, 0.95, Avond},
      {&k714, "3 2 4 150 0.95", false},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.V->Tag) + " #16 " + c.Record;
    const TReadResult r = Read(*c.V, Home(*c.V) + "#16 " + c.Record + "\n");
    if (!c.Accepted) {
      ExpectOneError(r, ": invalid value;", what);
      continue;
    }
    const TAansluiting& a = Only(r, what);
    const TAansluitingWarmtepomp& w = a.Warmtepomp;
    EXPECT_TRUE(w.Aanwezig) << what;
    EXPECT_EQ(w.Aantal, c.Aantal) << what;
    EXPECT_EQ(w.Soort, c.Soort) << what;
    EXPECT_EQ(w.Woningtype, c.Woning) << what;
    EXPECT_EQ(w.Woonoppervlakte, c.Oppervlakte) << what;
    EXPECT_EQ(w.Cosnom, c.Cosnom) << what;
    const TPatroon* expected = c.Profile == Default ? DefaultPatroon()
                               : c.Profile == Middag ? MiddagPatroon()
                                                     : AvondPatroon();
    EXPECT_EQ(w.Patroon, expected) << what;
    // No version gives the building year; the check takes 0 for none and
    // leaves it.
    EXPECT_EQ(w.Bouwjaar, 0) << what;
    EXPECT_EQ(a.Notitie.find("Woningbouwjaar"), std::string::npos) << what << ": " << a.Notitie;
  }
}

// The charging point (from 7.10; its V only in 7.15) and the cooking load
// (from 7.12) become GM items at the finish.
TEST(DorvPosRead7Home, ChargingPointAndCooking) {
  const struct {
    const TVersion* V;
    const char* Records;
    TStrings Types;
    double P = 0;
  } cases[] = {
      {&k78, "#27 0.011 0\n", {}},
      {&k79, "#27 0.011 0\n", {}},
      {&k710, "#27 0.011 0\n", {"Laadpunt met vermogen"}, 0.011},
      {&k714, "#27 0 0 1000\n", {"Laadpunt met vermogen"}, 0},
      {&k715, "#27 0 0 1000\n", {"Huislaadpunt"}, 0.0107},
      {&k715, "#27 0.011 0 x\n", {"Laadpunt met vermogen"}, 0.011},
      {&k711, "#27 0.5 0\n#27 0.011 0\n", {"Laadpunt met vermogen"}, 0.011},
      {&k711, "#28 0.003\n", {}},
      {&k712, "#28 0.003\n", {"Koken"}, 0.003},
      {&k713, "#28 0.003\n#28 0.004\n", {"Koken"}, 0.004},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.V->Tag) + " " + c.Records;
    const TReadResult r = Read(*c.V, Home(*c.V) + c.Records);
    const TAansluiting& a = Only(r, what);
    EXPECT_EQ(GMTypeNames(a), c.Types) << what;
    EXPECT_EQ(a.OudeLaadpunt, nullptr);
    EXPECT_EQ(a.OudeKoken, nullptr);
    if (a.GMs.empty()) continue;
    EXPECT_DOUBLE_EQ(Item(a, 0).P, c.P) << what;
    EXPECT_EQ(Item(a, 0).GMtype, r.Netwerk->GMTypeLijst.at(0).get()) << what;
    if (c.Types[0] == "Koken") {
      EXPECT_EQ(Item(a, 0).KleinApparaatFasen, 4);
    }
  }
  ExpectOneError(Read(k712, Home(k712) + "#28 x\n"), ": invalid value;", "cooking");
}

// A PV "#18" with inverter power Snom and Q outputs Q; the P control (fields
// 16 to 26) when WithP.
std::string PVRecord(bool WithP, const std::string& Snom, const std::string& Q) {
  std::string s = "#18 1000 -1 3 170 35 2 190 20 0 180 30 " + Snom + " PVR 1 0.8";
  if (WithP) s += " 1 0.9 1 0.95 1 1 1 1.05 0.5 1.1 0";
  s += " 2 0.95 True";
  for (const char* in : {"0.9", "0.95", "1", "1.05", "1.1"}) s += std::string(" ") + in + " " + Q;
  return s + " 6 10\n";
}

TEST(DorvPosRead7Home, PVWithItsQCurve) {
  for (const TVersion* v : kEight) {
    const int minor = Minor(*v);
    const bool withP = minor >= 14;
    const TReadResult r = Read(*v, Home(*v) + PVRecord(withP, "10", "5"));
    const TAansluiting& a = Only(r, v->Tag);
    const TAansluitingPV& pv = a.PV;
    // Converted at the finish: one GM item of the smaller of inverter and
    // panels.
    EXPECT_FALSE(pv.Aanwezig) << v->Tag;
    EXPECT_EQ(GMTypeNames(a), TStrings{"PV"}) << v->Tag;
    EXPECT_EQ(Item(a, 0).P, 5.0) << v->Tag;
    EXPECT_EQ(pv.Schaling, 1000.0);
    EXPECT_EQ(pv.Patroon, MiddagPatroon());
    EXPECT_EQ(pv.Paneel[2].Orientatie, 190.0);
    EXPECT_EQ(pv.Inverter.Snom, 10.0);
    EXPECT_EQ(pv.Inverter.RendementType->Naam, "PVR");
    EXPECT_EQ(pv.Inverter.Fasen, 1);
    EXPECT_EQ(pv.Inverter.Pregeling.Soort, withP ? 1 : 0) << v->Tag;
    EXPECT_EQ(pv.Inverter.Qregeling.Soort, 2) << v->Tag;
    EXPECT_EQ(pv.Inverter.Qregeling.Curve.Input[2], 0.95) << v->Tag;
    // Before 7.15 the outputs are powers, kept per unit of the inverter's.
    EXPECT_EQ(pv.Inverter.Qregeling.Curve.Output[5], minor == 15 ? 5.0 : 0.5) << v->Tag;
    EXPECT_EQ(pv.Kabel.Lengte, 10.0) << v->Tag;
    // The other layout is a bad value.
    ExpectOneError(Read(*v, Home(*v) + PVRecord(!withP, "10", "5")), ": invalid value;", v->Tag);
  }
  // An inverter without power gives outputs 0; a quotient beyond the range
  // of a number is a bad value.
  EXPECT_EQ(Only(Read(k714, Home(k714) + PVRecord(true, "0", "5"))).PV.Inverter.Qregeling.Curve.Output[1], 0.0);
  ExpectOneError(Read(k712, Home(k712) + PVRecord(false, "1e-300", "1e300")), ": invalid value;", "beyond");
}

// The option that keeps the PV of 7.12 to 7.15 as it is (never set by the
// library).
TEST(DorvPosRead7Home, OptionKeepsThePVOf712On) {
  auto& options = const_cast<TOptions&>(ProgramOptions());
  const bool before = options.GeenDorv7AansluitingPVnaarGM;
  options.GeenDorv7AansluitingPVnaarGM = true;
  const TReadResult kept = Read(k712, Home(k712) + PVRecord(false, "10", "5"));
  const TReadResult converted = Read(k711, Home(k711) + PVRecord(false, "10", "5"));
  options.GeenDorv7AansluitingPVnaarGM = before;
  EXPECT_TRUE(Only(kept).PV.Aanwezig);
  EXPECT_TRUE(Only(kept).GMs.empty());
  EXPECT_FALSE(Only(converted).PV.Aanwezig);
  EXPECT_EQ(Only(converted).GMs.size(), 1u);
}

TEST(DorvPosRead7Home, WindBatteryLightingAndEnergyManagement) {
  const std::string wind = "#20 11 -1 5 1 4 WR 3 0.8 2 0.9 False 0.9 2 0.95 2 1 2 1.05 2 1.1 2 4 5\n";
  for (const TVersion* v : {&k78, &k714, &k715}) {
    const TReadResult r = Read(*v, Home(*v) + wind);
    const TAansluiting& a = Only(r, v->Tag);
    EXPECT_TRUE(a.Windmolen.Aanwezig);
    EXPECT_EQ(a.Windmolen.Pnom, 5.0);
    EXPECT_EQ(a.Windmolen.Inverter.Fasen, 3);
    EXPECT_EQ(a.Windmolen.Inverter.Qregeling.Curve.Output[3], v == &k715 ? 2.0 : 0.5) << v->Tag;
    EXPECT_EQ(a.Windmolen.Kabel.Lengte, 5.0);
  }
  // 7.8: the battery record ends with its phase count.
  const std::string battery = "#22 1 50 -1 10 0 1 3 Op On 0.9";
  EXPECT_TRUE(Only(Read(k78, Home(k78) + battery + " 2\n")).Accu.Aanwezig);
  ExpectOneError(Read(k78, Home(k78) + battery + "\n"), ": invalid value;", "78 battery");
  const TReadResult accuRead = Read(k79, Home(k79) + battery + "\n#23 0 10 0.1 95 0.2 95 0.3 95 1 96\n");
  const TAansluiting& accu = Only(accuRead);
  EXPECT_EQ(accu.Accu.Capaciteit, 10.0);
  EXPECT_EQ(accu.Accu.Inverter.Cosref, 0.9);
  EXPECT_EQ(accu.Accu.Inverter.OplaadRendementType->Output[5], 96.0);
  // Public lighting: "#15" has an unused number between the current and the
  // power factor, and applies without "#14".
  const TReadResult ovRead = Read(k713, Home(k713) + "#15 0.23 0.5 9 0.8\n#25 2 0.5\n");
  const TAansluiting& ov = Only(ovRead);
  EXPECT_FALSE(ov.OV.Aanwezig);
  EXPECT_EQ(ov.OV.OVtype->Inom, 0.5);
  EXPECT_EQ(ov.OV.OVtype->Cosnom, 0.8);
  EXPECT_TRUE(ov.HEMS.Aanwezig);
  EXPECT_EQ(ov.HEMS.Parameter[1], 0.5);
  EXPECT_EQ(ov.HEMS.Parameter[2], 0.0);
  ExpectOneError(Read(k710, Home(k710) + "#15 0.23 0.5 0.8\n"), ": invalid value;", "15 of three");
}

TEST(DorvPosRead7Home, PhasesOf78) {
  const std::string zeros10 = " 0 0 0 0 0 0 0 0 0 0";
  const struct {
    const char* What;
    std::string Records;
    int Fasen;
    double P1 = 0, Q1 = 0, Pa = 0, Pb = 0;
  } cases[] = {
      {"load on a", "#11 1 0.2" + zeros10 + " 0 0 0 0\n", 0, 1, 0.2},
      {"load on b", "#11 0 0 0.5 0.1 0 0 0 0 0 0 0 0 0 0 0 0\n", 0, 0.5, 0.1},
      {"load on a and b", "#11 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n", 4, 0, 0, 1, 1},
      {"load on a pair", "#11 0 0 0 0 0 0 0.3 0 0 0 0 0 0 0 0 0\n", 4},
      {"generation on a and c", "#17 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0\n", 4},
      {"battery of no phase count", "#22 1 50 -1 10 0 1 3 Op On 0.9 0\n", 4},
      {"battery on phase 2", "#22 1 50 -1 10 0 1 3 Op On 0.9 2\n", 2},
      {"wind on phase 3", "#20 11 -1 5 1 4 WR 3 0.8 2 0.9 False" + zeros10 + " 4 5\n", 3},
      {"lighting of the node's voltage", "#14 1 2 OV\n#15 0.4 1 0 0.9\n", 4},
      {"lighting on two phases", "#14 1 2 OV\n#15 0.23 1 0 0.9\n", 2},
      {"lighting of a phase code beyond 3", "#14 1 5 OV\n#15 0.23 1 0 0.9\n", 0},
      // The PV is a GM item by then, of three phases.
      {"PV", PVRecord(false, "10", "0"), 4},
  };
  for (const auto& c : cases) {
    const TReadResult r = Read(k78, Home(k78) + c.Records);
    const TAansluiting& a = Only(r, c.What);
    EXPECT_EQ(a.Fasen, c.Fasen) << c.What;
    EXPECT_EQ(a.Belasting.P1, c.P1) << c.What;
    EXPECT_EQ(a.Belasting.Q1, c.Q1) << c.What;
    EXPECT_EQ(a.Belasting.Pa, c.Pa) << c.What;
    EXPECT_EQ(a.Belasting.Qa, 0.0) << c.What;
    EXPECT_EQ(a.Belasting.Pb, c.Pb) << c.What;
  }
  // A wind turbine without a phase count makes three phases and gets 4.
  const TReadResult windRead = Read(k78, Home(k78) + "#20 11 -1 5 1 4 WR 0 0.8 2 0.9 False" + zeros10 + " 4 5\n");
  const TAansluiting& wind = Only(windRead);
  EXPECT_EQ(wind.Fasen, 4);
  EXPECT_EQ(wind.Windmolen.Inverter.Fasen, 4);
  // 7.9 keeps the phases of "#1" whatever the load holds.
  const TReadResult r79 = Read(k79, Home(k79) + "#11 1 0.2" + zeros10 + " 0 0 0 0\n");
  const TAansluiting& a79 = Only(r79);
  EXPECT_EQ(a79.Fasen, 4);
  EXPECT_EQ(a79.Belasting.Pa, 1.0);
  EXPECT_EQ(a79.Belasting.P1, 0.0);
}

TEST(DorvPosRead7Home, Rejections) {
  const std::string station = "#1 2 39000.75 Station S ID 10 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0";
  for (const TVersion* v : {&k78, &k711, &k715}) {
    const std::string nodes = station + v->NodeTail + "\n";
    const struct {
      std::string Body;
      std::string Message;
    } cases[] = {
        {Home(*v, {.NodeSub = "2 1"}), "niet aan LS-knooppunt;"},
        {Home(*v, {.NodeSub = "9 1"}), "knooppunt niet toegekend; "},
        {Home(*v, {.NodeSub = "x 1"}), ": invalid value;"},
        {Home(*v) + "#7\n", ": invalid value;"},
        {Home(*v) + "#7 1 2 3\n", ": invalid value;"},
        {Home(*v) + Home(*v), ": double number;"},
    };
    for (const auto& c : cases) {
      const TReadResult r = Read(*v, c.Body, nodes);
      ASSERT_EQ(r.Errors.size(), 1u) << v->Tag << " " << c.Body << Messages(r);
      EXPECT_NE(r.Errors[0].find(c.Message), std::string::npos) << v->Tag << ": " << r.Errors[0];
      EXPECT_EQ(r.Failed, 1);
    }
    // Records the homes do not know change nothing.
    const TReadResult fine = Read(*v, Home(*v) + "#7 1 2 3 4\n#5 1\n#26 x\n#29 y\n#6\n");
    const TAansluiting& a = Only(fine, v->Tag);
    ASSERT_EQ(a.GeoSerie.size(), 2u);
    EXPECT_EQ(a.GeoSerie[1]->X, 3.0);
  }
  // A home and a load of one sub-number on one node are both accepted.
  const TReadResult withLoad =
      Read(k712, Home(k712) + "[LOAD]\n#1 1 1 39000 Last 1 1 1 1 V 10 1 0 0 0 0 0 0 0 0 0 0 1 0 0 H 0 True\n");
  EXPECT_EQ(withLoad.Errors, TStrings{});
  EXPECT_EQ(Elements(withLoad).size(), 2u);
  // A rejected home keeps the GM type its PV was converted into.
  const TReadResult rejected = Read(k713, Home(k713, {.Lengte = "x"}) + PVRecord(false, "10", "5"));
  ExpectOneError(rejected, ": invalid value;", "rejected PV");
  ASSERT_EQ(rejected.Netwerk->GMTypeLijst.size(), 1u);
  EXPECT_EQ(rejected.Netwerk->GMTypeLijst[0]->Naam, "PV");
  // A revision date beyond 16 bits ends the read.
  std::string late = Home(k79);
  late.replace(late.find("39000.75"), 8, "65536");
  EXPECT_THROW(Read(k79, late), ERangeError);
}

// Every new GUID is the one given.
class TOneGuidSeam : public TPlatformSeam {
 public:
  explicit TOneGuidSeam(const TGUID& G) : Guid(G) {}
  TDateTime Now() override { return 46000.75; }
  TGUID NewGUID() override { return Guid; }
  int32_t Random(int32_t) override { return 0; }
  TGUID Guid;
};

// Node 10 with Body.
TReadResult ReadNode10(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n[NODE]\n" + Node(V, "10") + "[HOME]\n" + Body));
}

TEST(DorvPosRead7Home, NodeGuidFollowsItsHomesIn715) {
  const TGUID made{0x12345678, 0x9ABC, 0x4DEF, {1, 2, 3, 4, 5, 6, 7, 8}};
  TOneGuidSeam seam(made);
  TSeamOverride override(seam);
  {
    const TReadResult r = ReadNode10(k715, Home(k715, {.NodeSub = "10 1"}));
    ASSERT_EQ(r.Errors, TStrings{});
    const TGUID& guid = r.Netwerk->KnoopLijst.at(0)->GUID;
    EXPECT_EQ((int64_t{GUIDSum(guid)} + 0) % 3, 2);
    EXPECT_EQ(guid.D1, made.D1);
    EXPECT_EQ(guid.D2, made.D2);
    EXPECT_EQ(guid.D4, made.D4);
    EXPECT_NE(guid.D3, made.D3);
    EXPECT_LE(std::abs(int{guid.D3} - int{made.D3}), 4);
    // The text form shows the moved word as its third group.
    char third[8];
    std::snprintf(third, sizeof third, "-%04X-", static_cast<unsigned>(guid.D3));
    EXPECT_EQ(GUIDToString(guid).substr(14, 6), third);
  }
  {
    // Each accepted home moves it again, by its sub-number and position; a
    // rejected one does not.
    const TReadResult r = ReadNode10(k715, Home(k715, {.NodeSub = "10 1"}) + Home(k715, {.NodeSub = "10 2"}) +
                                               Home(k715, {.NodeSub = "10 2", .Lengte = "x"}));
    ASSERT_EQ(r.Errors.size(), 1u);
    const TKnooppunt& k = *r.Netwerk->KnoopLijst.at(0);
    ASSERT_EQ(k.ElementLijst.size(), 2u);
    EXPECT_EQ((int64_t{GUIDSum(k.GUID)} + 1) % 3, (10 + 2) % 3);
  }
  // The same file as 7.14 leaves the GUID as made.
  const TReadResult r14 = ReadNode10(k714, Home(k714, {.NodeSub = "10 1"}));
  ASSERT_EQ(r14.Errors, TStrings{});
  EXPECT_EQ(r14.Netwerk->KnoopLijst.at(0)->GUID, made);
}

// A word that would leave 0..65535 ends the read with the range error, the
// home already in its node's list.
TEST(DorvPosRead7Home, NodeGuidBeyond16BitsIn715) {
  for (const TGUID& made : {TGUID{1, 0, 0, {}}, TGUID{0, 0, 0xFFFF, {}}}) {
    TOneGuidSeam seam(made);
    TSeamOverride override(seam);
    // 10 + 2: no remainder, GUIDSum 1: D3 - 1; 10 + 1: remainder 2, GUIDSum
    // 65535 (remainder 0): D3 + 2.
    const std::string sub = made.D3 == 0 ? "10 2" : "10 1";
    EXPECT_THROW(ReadNode10(k715, Home(k715, {.NodeSub = sub})), ERangeError) << sub;
  }
}

TEST(DorvPosRead7Home, SimultaneityFactorOfTheNode) {
  const std::string twelve = " 1 0.2 1 0.2 1 0.2 0 0 0 0 0 0";
  {
    const TReadResult r = Read(k712, Home(k712) + "#11" + twelve + " 0 0 0 0 True\n#17" + twelve + " 0 0 0 True\n",
                               "", "0.5");
    const TAansluiting& a = Only(r);
    EXPECT_EQ(a.Belasting.Pa, 0.5);
    EXPECT_EQ(a.Belasting.Qc, 0.1);
    EXPECT_EQ(a.Opwekking.Pb, 0.5);
    EXPECT_EQ(r.Netwerk->KnoopLijst[0]->G, 1.0);
  }
  // 7.8: after the phases, so the single-phase power is halved.
  const TReadResult r = Read(k78, Home(k78) + "#11 1 0.2 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "", "0.5");
  EXPECT_EQ(Only(r).Belasting.P1, 0.5);
  EXPECT_EQ(Only(r).Fasen, 0);
}

// The home files of 7.8 and 7.15 (every home drawn beside its drawn node)
// read without a message; written as D8.12 and read back they give the same
// network.
TEST(DorvPosRead7Home, FilesReadBackFromD812TheSame) {
  const struct {
    const char* Fixture;
    TReaderEntry Entry;
    size_t Homes;
  } files[] = {{"dorv/pos/d78_homes.dnf", ReaderOf(D78), 3}, {"dorv/pos/d715_homes.dnf", ReaderOf(D715), 2}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.Fixture);
    TReadResult original = ReadWith(f.Entry, testing::FixtureLines(f.Fixture));
    ASSERT_EQ(original.Errors, TStrings{});
    size_t homes = 0;
    for (const auto& k : original.Netwerk->KnoopLijst)
      for (const auto& e : k->ElementLijst) {
        ASSERT_TRUE(IsA<TAansluiting>(e.get()));
        ++homes;
        ASSERT_EQ(e->Presentaties.size(), 1u);
        EXPECT_FALSE(e->Presentaties[0]->Deleted) << e->Naam;
      }
    EXPECT_EQ(homes, f.Homes);
    std::string written;
    RenumberGMTypes(*original.Netwerk);
    ComposeKeywordNetwerk(*original.Netwerk, false, TargetOf(D812), 1, written);
    TReadResult back = ReadWith(ReaderOf(D89), TextLines(written));
    ASSERT_EQ(back.Errors, TStrings{});
    const std::string want = testing::CanonicalMasked(*original.Netwerk);
    const std::string got = testing::CanonicalMasked(*back.Netwerk);
    EXPECT_TRUE(want == got) << testing::FirstDifference(want, got);
  }
}

}  // namespace v7_8_home

// ---- 8.0 to 8.2 ----

namespace v8_0 {

using namespace testing::v8_0;

// A connection "#41" of 26 fields with its two protection names.
std::string Connection(const std::string& Names = "Zek Str") {
  return "#41 Aans 1 1 1 1 1 10 KT TN 0 1 0 2.5 1 " + Names + " 1 4 3x25 0.03 True 1.5 2.5 $41 PC Pl\n";
}

TEST(DorvPosReadOld, CableConnections) {
  const std::string group = "#31 20 30 3\n" + Connection();
  // "#51" and "#57" end with a Boolean read and dropped.
  const TReadResult ok = Read(k82, Cable(k82, "Zek Str \"\" \"\"") + group + "#51 1.5 0.5 2 0 7 True\n" +
                                       "#57 0.5 0.1 1 0 3 False\n#44 S 100 31 1 2\n#43 " + Fuse() + "\n");
  const TAansluiting& a = *OnlyCable(ok).Aansluitingen.at(0)->Aansluiting;
  EXPECT_EQ(a.Fasen, 1);
  EXPECT_EQ(static_cast<int>(a.Soort), 4);
  EXPECT_EQ(a.Belasting.P1, 1.5);
  EXPECT_EQ(a.Belasting.InschakelFrequentie, 7.0);
  EXPECT_EQ(a.Opwekking.InschakelFrequentie, 3.0);
  // "#44" kept the current-protection type of "#41"; "#43" swapped it for a
  // fuse type of no name.
  ASSERT_TRUE(IsA<TSmeltveiligheidType>(a.Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get())->Naam, "");
  const TReadResult noBool = Read(k82, Cable(k82, "\"\" \"\" \"\" \"\"") + group + "#51 1.5 0.5 2 0 7\n");
  ASSERT_EQ(noBool.Errors.size(), 1u);
  EXPECT_NE(noBool.Errors[0].find(": invalid value;"), std::string::npos) << noBool.Errors[0];
  // Three old charging points: three GM items, one network copy of the type.
  const TReadResult gm =
      Read(k81, Cable(k81, "\"\" \"\" \"\" \"\"") + group + "#67 0.011 0\n#67 0.012 0\n#67 0.013 0\n");
  const TAansluiting& g = *OnlyCable(gm).Aansluitingen.at(0)->Aansluiting;
  ASSERT_EQ(g.GMs.size(), 3u);
  ASSERT_EQ(gm.Netwerk->GMTypeLijst.size(), 1u);
  EXPECT_EQ(gm.Netwerk->GMTypeLijst[0]->Naam, "Laadpunt met vermogen");
  for (const auto& item : g.GMs) EXPECT_EQ(CheckedCast<TGM>(item.get())->GMtype, gm.Netwerk->GMTypeLijst[0].get());
  EXPECT_EQ(CheckedCast<TGM>(g.GMs[2].get())->P, 0.013);
  // "#32" is the dummy node's earthing switch in 8.0 only.
  for (const TVersion& v : {k80, k81}) {
    const TReadResult r = Read(v, Cable(v, "\"\" \"\" \"\" \"\"") + group + "#32 0\n");
    EXPECT_EQ(OnlyCable(r).Aansluitingen.at(0)->DummyKnooppunt->s_N_PE, v.Entry != k80.Entry) << v.Tag;
  }
}

// Node 1 and a home "#1" of 35 fields (33 in 8.0 and 8.1) with the two
// protection names.
std::string Home(const TVersion& V, const std::string& Names = "Zek Str") {
  return "[NODE]\n" + Node(V, "1") + "[HOME]\n#1 1 1 " + V.Date + " Huis 1 1 1 1 V 1 1 2 3 10 KT TN 0 1 0 2.5 1 " +
         Names + " 1 4 3x25 0.03 True 1.5 2.5 Straat 1234AB Plaats\n";
}

const TAansluiting& OnlyHome(const TReadResult& R) {
  EXPECT_EQ(R.Errors, TStrings{});
  return *CheckedCast<TAansluiting>(R.Netwerk->KnoopLijst.at(0)->ElementLijst.at(0).get());
}

TEST(DorvPosReadOld, HomeProtectionGeoAndBlocks) {
  const TReadResult blocks = Read(k82, Home(k82) + "#11 1.5 0.5 2 0 7 True\n#17 0.5 0.1 1 0 3 False\n");
  const TAansluiting& a = OnlyHome(blocks);
  ASSERT_TRUE(IsA<TStroomType>(a.Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TStroomType>(a.Beveiligingtype.get())->Naam, "Str");
  EXPECT_EQ(a.Belasting.InschakelFrequentie, 7.0);
  EXPECT_EQ(a.Opwekking.InschakelFrequentie, 3.0);
  const TReadResult fuse = Read(k81, Home(k81) + "#3 " + Fuse() + "\n");
  const TAansluiting& f = OnlyHome(fuse);
  ASSERT_TRUE(IsA<TSmeltveiligheidType>(f.Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(f.Beveiligingtype.get())->Naam, "");
  // "#7" reads a first pair before it tests the rest: an empty one rejects
  // the home; "#11" without its trailing Boolean does too.
  for (const char* record : {"#7\n", "#7 1 2 3\n", "#11 1.5 0.5 2 0 7\n"}) {
    const TReadResult r = Read(k80, Home(k80) + record);
    ASSERT_EQ(r.Errors.size(), 1u) << record;
    EXPECT_NE(r.Errors[0].find(": invalid value;"), std::string::npos) << r.Errors[0];
  }
  EXPECT_EQ(OnlyHome(Read(k80, Home(k80) + "#7 1 2 3 4\n")).GeoSerie.size(), 2u);
}

TEST(DorvPosReadOld, HomeOldChargingPoint) {
  const struct {
    TVersion V;
    std::string Record;
    double P;
    std::string Type;
  } cases[] = {
      // 8.0: V 2500 gives (2500 x 0.0004083 + 50 x 0.3257) / 1000 = 0.0173.
      {k80, "#27 0.5 0 2500", 0.0173, "Openbaar laadpunt"},
      // A missing V is 0 without an error: the power as read.
      {k80, "#27 0.011 0", 0.011, "Laadpunt met vermogen"},
      // 8.1 and 8.2 have no V: a third field is ignored.
      {k81, "#27 0.011 0 2500", 0.011, "Laadpunt met vermogen"},
      {k82, "#27 0.011 0", 0.011, "Laadpunt met vermogen"},
  };
  for (const auto& c : cases) {
    const TReadResult r = Read(c.V, Home(c.V) + c.Record + "\n");
    const TAansluiting& a = OnlyHome(r);
    EXPECT_EQ(a.OudeLaadpunt, nullptr);
    ASSERT_EQ(a.GMs.size(), 1u) << c.Record;
    const TGM& gm = *CheckedCast<TGM>(a.GMs[0].get());
    EXPECT_DOUBLE_EQ(gm.P, c.P) << c.Record;
    ASSERT_NE(gm.GMtype, nullptr);
    EXPECT_EQ(gm.GMtype->Naam, c.Type) << c.Record;
  }
}

}  // namespace v8_0

// ---- 8.3 to 8.5 ----

namespace v8_3_aansluiting {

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

}  // namespace v8_3_aansluiting

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
