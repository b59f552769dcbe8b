// The Dorv positional readers of 7.8, 7.9, 7.10 and 7.11 on the positional
// core: the frame (tags, the sections these versions do not have), the node
// "#1" whose tail differs per version, the header sections, growths and
// profiles, the branches (the control band by its limits in 7.8 and 7.9, the
// geographic series that need a first pair), the current-protection sort 21
// whose e 7.8 to 7.10 give times m, and one reference file per version
// through D8.12 and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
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
constexpr const auto& kOld = testing::kD7Old;
constexpr const TVersion& k712 = testing::kD712;

// 7.8 and 7.9 give a control band by its two limits.
bool BandByLimits(const TVersion& V) { return V.Entry == k78.Entry || V.Entry == k79.Entry; }

// Text N times.
std::string Repeated(const std::string& Text, int N) {
  std::string s;
  for (int i = 0; i < N; ++i) s += Text;
  return s;
}

void ExpectOneInvalid(const TReadResult& R, const std::string& What) {
  ASSERT_EQ(R.Errors.size(), 1u) << What << "\n" << Messages(R);
  EXPECT_TRUE(R.Errors[0].ends_with(": invalid value;")) << What << ": " << R.Errors[0];
  EXPECT_EQ(R.Failed, 1) << What;
}

TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// A node "#1" of 21 fields, the last its GY; Tail follows it.
std::string Node(const std::string& Nr, const std::string& Tail) {
  return "#1 " + Nr + " 39000.75 K" + Nr + " S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + Tail + "\n";
}

TEST(DorvPosRead78, TagsAndSectionsTheseVersionsDoNotHave) {
  for (const TVersion& v : kOld) {
    // The tag in either form and "NETWORK" in any case are passed over.
    const TReadResult r = Read(v, std::string(v.Tag) + "a\nnetwork\n[]\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    EXPECT_EQ(r.Failed, 0) << v.Tag;
    for (const char* header : {"[VARIABLES]", "[GM TYPE]", "[LINE]", "[SYNCHRONOUS MOTOR]", "[CABLE HEATPUMP]"}) {
      const TReadResult u = Read(v, std::string(header) + "\n#1 1\n");
      EXPECT_EQ(u.Errors, (TStrings{"Onbekende gegevens: " + std::string(header), "Onbekende gegevens: #1"}))
          << v.Tag << " " << header;
      EXPECT_EQ(u.Failed, 1) << v.Tag << " " << header;
    }
  }
  EXPECT_EQ(Read(k79, "D7.8\n").Errors, TStrings{"Onbekende gegevens: D7.8"});
  // Load switches came with 7.10.
  for (const TVersion& v : {k78, k79})
    EXPECT_EQ(Read(v, "[LOAD SWITCH]\n#1 1\n").Errors,
              (TStrings{"Onbekende gegevens: [LOAD SWITCH]", "Onbekende gegevens: #1"}))
        << v.Tag;
}

TEST(DorvPosRead78, NodeTailPerVersion) {
  struct Case {
    const TVersion* V;
    const char* Tail;
    bool Accepted;
    double Faalfrequentie;
  };
  const Case cases[] = {
      // Without the final Boolean every version rejects the node.
      {&k78, "", false, 0}, {&k79, "", false, 0}, {&k710, "", false, 0}, {&k711, "", false, 0},
      // Any valid Boolean word, not kept; 7.8 and 7.9 have no failure
      // frequency, so a token behind the Boolean is passed over.
      {&k78, " ONWAAR", true, 0}, {&k79, " 1 0,5", true, 0}, {&k78, " ja", false, 0},
      // 7.10 reads it only when the line goes on; 7.11 requires it.
      {&k710, " True", true, 0}, {&k710, " True 0,5", true, 0.5}, {&k710, " True x", false, 0},
      {&k711, " True", false, 0}, {&k711, " True 0.25", true, 0.25},
  };
  for (const Case& c : cases) {
    const TReadResult r = Read(*c.V, "[NODE]\n" + Node("7", c.Tail));
    const std::string what = std::string(c.V->Tag) + " '" + c.Tail + "'";
    if (!c.Accepted) {
      ASSERT_EQ(r.Errors.size(), 1u) << what;
      EXPECT_TRUE(r.Errors[0].starts_with("Knooppunt K7 ") && r.Errors[0].ends_with(": invalid value;"))
          << what << ": " << r.Errors[0];
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty()) << what;
      EXPECT_EQ(r.Failed, 1) << what;
      continue;
    }
    EXPECT_EQ(r.Errors, TStrings{}) << what;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << what;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Nr, 7) << what;
    EXPECT_EQ(k.Revisiedatum, 39000) << what;
    EXPECT_EQ(k.Faalfrequentie, c.Faalfrequentie) << what;
    EXPECT_EQ(k.Creatietijd, 0.0) << what;
  }
}


// ---- Header sections, growths and profiles ----

// The four versions read the header sections alike: before 8.3 there is no
// region and no history saving, and every repeated list line is kept.
TEST(DorvPosRead78, HeaderSectionsGrowthsAndProfiles) {
  const std::string body =
      "[OPTIONS]\ncurrency=EUR\n[PROPERTIES]\ncustomer=Jan\nDESCRIPTION=a=b\nREGION=Noord\nSAVEHISTORY=True\n"
      "ASKHISTORY=1\nDATE=45000,5\nINVISIBLE=x\nINVISIBLE=x\nUSER=Piet\nUSER=piet\nHISTORY=h\n"
      "[COMMENT]\neen\n\n* ster\n[HYPERLINKS]\nh\n"
      "[CASE]\nNAME=Weg\ncalculation=LF\nName = Case 1\nDATE=45000\nRESULT=ok\nCALCULATION=XX\nNAME=Niet\n"
      "[LOADGROWTH]\n#1 5 Groei5 2 E\n#1 6 Lin 2 l\n#1 7 Geen\n"
      "[PROFILE]\n#1 1 P1 \"\"\n#2 -24" + Repeated(" 0.5", 24) + "\n#1 2 P2 Typ\n";
  for (const TVersion& v : kOld) {
    const TReadResult r = Read(v, body);
    // Only the growth without a rate is rejected.
    ASSERT_EQ(r.Errors.size(), 1u) << v.Tag << "\n" << Messages(r);
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
    const TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.Valuta, "EUR") << v.Tag;
    const TNetwerkEigenschappen& e = *n.Eigenschappen;
    EXPECT_EQ(e.Klant, "Jan");
    EXPECT_EQ(e.Omschrijving, "a=b");
    EXPECT_EQ(e.Regio, "") << v.Tag;
    EXPECT_FALSE(e.HistorieAltijd) << v.Tag;
    EXPECT_TRUE(e.HistorieVragen);
    EXPECT_EQ(e.Datum, 45000.5);
    EXPECT_EQ(e.OnzichtbareKenmerken, (TStrings{"x", "x"})) << v.Tag;
    EXPECT_EQ(e.Gebruikers, (TStrings{"Piet", "piet"})) << v.Tag;
    EXPECT_EQ(e.Historie, TStrings{"h"});
    EXPECT_EQ(n.Commentaar, (TStrings{"een", "", "* ster"}));
    EXPECT_EQ(n.Hyperlinks, TStrings{"h"});
    ASSERT_EQ(n.Cases.size(), 1u) << v.Tag;
    EXPECT_EQ(n.Cases[0]->Naam, "Case 1");
    EXPECT_EQ(n.Cases[0]->Datum, 45000);
    EXPECT_EQ(n.Cases[0]->Strings, TStrings{"RESULT=ok"});
    ASSERT_EQ(n.GroeiLijst.size(), 2u) << v.Tag;
    EXPECT_EQ(n.GroeiLijst[0]->Schaling.at(3), 1.061);
    EXPECT_EQ(n.GroeiLijst[1]->Schaling.at(3), 1.06);
    // A profile keeps the values of its file: no type is completed.
    ASSERT_EQ(n.PatroonLijst.size(), 2u) << v.Tag;
    const TPatroonType& t1 = *n.PatroonLijst[0]->PatroonType;
    EXPECT_EQ(t1.Naam, "\"\"");
    EXPECT_EQ(t1.Soort, -24);
    EXPECT_EQ(t1.f[24], 0.5);
    EXPECT_EQ(t1.f[25], 1.0);
    EXPECT_EQ(n.PatroonLijst[1]->PatroonType->Soort, 300);
  }
  // A history question that is no Boolean ends the read.
  for (const TVersion& v : kOld) EXPECT_THROW(Read(v, "[PROPERTIES]\nASKHISTORY=ja\n"), EConvertError) << v.Tag;
}

// ---- Branches ----

// A node of the version with Unom kV.
std::string VNode(const TVersion& V, const std::string& Nr, const std::string& Unom) {
  return "#1 " + Nr + " 39000.75 K" + Nr + " S ID " + Unom + " 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.NodeTail + "\n";
}
// Nodes 1 (10 kV), 2 (0.4 kV) and 3 (10 kV).
std::string Nodes(const TVersion& V) {
  return "[NODE]\n" + VNode(V, "1", "10") + VNode(V, "2", "0.4") + VNode(V, "3", "10");
}

const TTak& OnlyBranch(const TReadResult& R, const std::string& What) {
  EXPECT_EQ(R.Errors, TStrings{}) << What;
  EXPECT_EQ(R.Netwerk->TakLijst.size(), 1u) << What << "\n" << Messages(R);
  return *R.Netwerk->TakLijst.at(0);
}

// A transformer "#1" from node 1 to node 2, its own control measured at side
// 1 and its control node 3, then Control.
std::string Trafo(const std::string& Control) {
  return "[TRANSFORMER]\n#1 1 39000 1 2 T 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 Tr 1 0 5 1 1 1 3 " + Control + "\n";
}

// 7.8 and 7.9 give the band by its limits L and H: the set point is their
// mean, the band H - L (negative for limits in the wrong order); 7.10 and
// 7.11 give set point and band, the control sort, the compounding and the
// first load-dependent set point.
TEST(DorvPosRead78, TransformerControlBandPerVersion) {
  const std::string layout710 = "10.5 10.75 0 0.1 0.2 False -100 10.2 100 10.8";
  struct Case {
    const TVersion* V;
    std::string Control;
    bool Accepted;
    double Uset = 0, Uband = 0, Xc = 0;
  };
  const Case cases[] = {
      {&k78, "10.25 10.75 0.1 0.2", true, 10.5, 0.5, 0.2},
      {&k79, "10.75 10.25 0.1 0.2", true, 10.5, -0.5, 0.2},
      // The 7.10 layout in a 7.9 file: its first four are read as 7.9's.
      {&k79, layout710, true, 10.625, 0.25, 0.1},
      {&k78, "10.25 10.75 0.1", false},
      // A mean beyond the range of a number is a bad value.
      {&k78, "1e308 1.7e308 0 0", false},
      {&k78, "-1.7e308 1.7e308 0 0", false},
      {&k710, layout710, true, 10.5, 10.75, 0.2},
      {&k711, layout710, true, 10.5, 10.75, 0.2},
      // The 7.8 layout of 30 fields in a 7.10 or 7.11 file.
      {&k710, "10.25 10.75 0.1 0.2", false},
      {&k711, "10.25 10.75 0.1 0.2", false},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.V->Tag) + " " + c.Control;
    const TReadResult r = Read(*c.V, Nodes(*c.V) + Trafo(c.Control));
    if (!c.Accepted) {
      ExpectOneInvalid(r, what);
      EXPECT_TRUE(r.Netwerk->TakLijst.empty()) << what;
      continue;
    }
    const TTrafo& t = *CheckedCast<TTrafo>(&OnlyBranch(r, what));
    const TTrafoSpanningsRegeling& s = t.SpanningsRegeling;
    EXPECT_TRUE(s.EigenAanwezig) << what;
    EXPECT_EQ(s.Uset, c.Uset) << what;
    EXPECT_EQ(s.Uband, c.Uband) << what;
    EXPECT_EQ(s.Xc, c.Xc) << what;
    // 7.8 and 7.9 keep the factory's compounding at generation.
    EXPECT_EQ(s.Terugc, BandByLimits(*c.V)) << what;
    if (!BandByLimits(*c.V)) {
      EXPECT_EQ(s.Belastingafhankelijk[1].Umax[1], 10.8) << what;
    }
    // The control node, named after the transformer, is found after the read.
    ASSERT_NE(s.RegelKnooppunt, nullptr) << what;
    EXPECT_EQ(s.RegelKnooppunt->Nr, 3) << what;
    EXPECT_EQ(t.DevInt[1], 0) << what;
  }
}

// The control node by number may be a node further down the file; a number
// no node has leaves the transformer without one, and no message.
TEST(DorvPosRead78, TransformerControlNodeAfterTheRead) {
  for (const TVersion& v : kOld) {
    const std::string control = BandByLimits(v) ? "10.25 10.75 0 0" : "10.5 0.5 0 0 0 False -100 10.2 100 10.8";
    const std::string nodes = "[NODE]\n" + VNode(v, "1", "10") + VNode(v, "2", "0.4");
    const TReadResult later = Read(v, nodes + Trafo(control) + "[NODE]\n" + VNode(v, "3", "10"));
    const TTrafo& t = *CheckedCast<TTrafo>(&OnlyBranch(later, v.Tag));
    ASSERT_NE(t.SpanningsRegeling.RegelKnooppunt, nullptr) << v.Tag;
    EXPECT_EQ(t.SpanningsRegeling.RegelKnooppunt, later.Netwerk->KnoopLijst.at(2).get()) << v.Tag;
    const TReadResult none = Read(v, nodes + Trafo(control));
    EXPECT_EQ(CheckedCast<TTrafo>(&OnlyBranch(none, v.Tag))->SpanningsRegeling.RegelKnooppunt, nullptr) << v.Tag;
  }
}

// The type record of 7.8 to 7.11 ends with the highest tap: no controllable
// flag, no Ki and Tau.
TEST(DorvPosRead78, TransformerTypeOf19Fields) {
  const std::string type = "#2 Tr 0.4 10 0.4 4 5 1 1.5 2 3 10 d yn 5 1 2.5 -2 0 2";
  for (const TVersion& v : kOld) {
    const std::string control = BandByLimits(v) ? "10.25 10.75 0 0" : "10.5 0.5 0 0 0 False -100 10.2 100 10.8";
    const TReadResult r = Read(v, Nodes(v) + Trafo(control) + type + " True 9\n");
    const TTrafotype& t = *CheckedCast<TTrafo>(&OnlyBranch(r, v.Tag))->TrafoType;
    EXPECT_EQ(t.Naam, "Tr") << v.Tag;
    EXPECT_EQ(t.Inul, 1.5);
    EXPECT_EQ(t.Schak1, sD);
    EXPECT_EQ(t.Schak2, sYN);
    EXPECT_EQ(t.Tapmax, 2) << v.Tag;
    EXPECT_FALSE(t.Regelbaar) << v.Tag;
    EXPECT_EQ(t.Ki, 0.0);
    // Without the highest tap.
    ExpectOneInvalid(Read(v, Nodes(v) + Trafo(control) + type.substr(0, type.size() - 2) + "\n"), v.Tag);
  }
}

// The special transformer's control is always on; 7.8 and 7.9 give its band
// by the limits (25 fields), 7.10 and 7.11 set point, band and the
// compounding impedance (27 fields).
TEST(DorvPosRead78, SpecialTransformerControlBand) {
  const std::string head = "[SPECIAL TRANSFORMER]\n#1 1 39000 3 1 B 1 1 1 1 1 1 1 1 1 1 V1 V2 0.2 Axa 0 1 3 -3 ";
  const std::string typeLine = "#2 21 Axa 10 10 10 4 5 6 7 8 9 1 2 3 4" + Repeated(" 0", 18) + " 10 1 1.5 -5 0 5\n";
  for (const TVersion& v : kOld) {
    const TReadResult r = Read(v, Nodes(v) + head + "9 9.5 0.1 0.2\n" + typeLine);
    const TSpecialTrafo& s = *CheckedCast<TSpecialTrafo>(&OnlyBranch(r, v.Tag));
    const TSpecialTrafoSpanningsRegeling& c = s.SpanningsRegeling;
    EXPECT_TRUE(c.EigenAanwezig) << v.Tag;
    EXPECT_EQ(c.Status, 1) << v.Tag;
    EXPECT_EQ(c.Meetzijde, 2) << v.Tag;
    EXPECT_EQ(s.Trapstand_c, -3.0) << v.Tag;
    EXPECT_EQ(c.Uset, BandByLimits(v) ? 9.25 : 9.0) << v.Tag;
    EXPECT_EQ(c.Uband, BandByLimits(v) ? 0.5 : 9.5) << v.Tag;
    EXPECT_EQ(c.Rc, BandByLimits(v) ? 0.0 : 0.1) << v.Tag;
    // Two fields short of the 7.10 record: complete in 7.8 and 7.9.
    const TReadResult cut = Read(v, Nodes(v) + head + "9 9.5\n" + typeLine);
    if (BandByLimits(v)) {
      EXPECT_EQ(cut.Errors, TStrings{}) << v.Tag;
    } else {
      ExpectOneInvalid(cut, v.Tag);
    }
    ExpectOneInvalid(Read(v, Nodes(v) + head + "9\n" + typeLine), v.Tag);
  }
}

// The head of every branch "#1" up to the field names, from node 1 to Second.
std::string Head(const std::string& Nr, const std::string& Date, const std::string& Second) {
  return "#1 " + Nr + " " + Date + " 1 " + Second + " B 1 1 1 1 1 1 1 1 1 1 V1 V2";
}
// A cable "#1" of 53 fields with a fuse name for side 1 and a
// current-protection name for side 2, and its part.
std::string Cable(const std::string& Part = "#2 100 KT") {
  return "[CABLE]\n" + Head("1", "39000", "3") +
         " 0.1 False False 0 1000 1 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 1 1 0 0 1 1 0 0 Zek1 \"\" \"\" Str2\n" + Part +
         "\n";
}
// A coil with its type record of 10 fields, or Type.
std::string Coil(const std::string& Type = "#2 Sp 10 100 0.01 0.02 0.03 0.04 0.05 0.06 1") {
  return "[COIL]\n" + Head("1", "39000", "3") + " 0 Sp\n" + Type + "\n";
}

// Links, coils and cables read as in 7.12; every typed field is required.
TEST(DorvPosRead78, LinksCoilsAndCables) {
  for (const TVersion& v : kOld) {
    const std::string nodes = Nodes(v);
    // A link of 18 fields: the further switches open, no error.
    const TReadResult link18 = Read(v, nodes + "[LINK]\n" + Head("1", "39000", "3") + " 0\n");
    const TLink& l = *CheckedCast<TLink>(&OnlyBranch(link18, v.Tag));
    EXPECT_TRUE(l.Sec_s_PE) << v.Tag;
    EXPECT_FALSE(l.First_s_h1) << v.Tag;
    EXPECT_EQ(l.Faalfrequentie, 0.0);
    const TReadResult link26 = Read(v, nodes + "[LINK]\n" + Head("1", "39000", "3") + " 0 1 1 1 1 1 1 1 1\n");
    EXPECT_TRUE(CheckedCast<TLink>(&OnlyBranch(link26, v.Tag))->Sec_s_h4) << v.Tag;
    const TReadResult coilRead = Read(v, nodes + Coil());
    const TSmoorSpoel& c = *CheckedCast<TSmoorSpoel>(&OnlyBranch(coilRead, v.Tag));
    EXPECT_EQ(c.SmoorSpoelType->Naam, "Sp");
    EXPECT_EQ(c.SmoorSpoelType->Ik2s, 1.0) << v.Tag;
    EXPECT_EQ(c.Faalfrequentie, 0.0);
    const TReadResult cableRead = Read(v, nodes + Cable() + "#12 S 100 1 1 2 3 4 5 6\n");
    const TKabel& k = *CheckedCast<TKabel>(&OnlyBranch(cableRead, v.Tag));
    EXPECT_EQ(k.Faalfrequentie, 0.1);
    EXPECT_EQ(k.OudePVSchaling, 1000);
    EXPECT_EQ(k.First_k[gH4], 9);
    EXPECT_TRUE(k.First_s_h1);
    EXPECT_FALSE(k.First_s_h3);
    // "#12" makes side 1's fuse a current-protection type without a name,
    // copied to the four conductors; side 2 holds the type of its name.
    for (int i = 1; i <= 4; ++i) {
      const TStroomType* t = CheckedCast<TStroomType>(k.First_h_Beveiligingtype[i].get());
      EXPECT_EQ(t->Naam, "") << v.Tag << " " << i;
      EXPECT_EQ(t->Tgrootst, 6.0) << v.Tag << " " << i;
      EXPECT_EQ(CheckedCast<TStroomType>(k.Sec_h_Beveiligingtype[i].get())->Naam, "Str2");
    }
    // Bad fields: the 18th of a link or a coil, and the integer of a branch
    // presentation between its line width and text colour, are numbers
    // although they are not kept; a coil type one short; a cable "#1" of 40
    // fields; a cable part without its length.
    for (const std::string& bad :
         {"[LINK]\n" + Head("1", "39000", "3") + "\n", "[LINK]\n" + Head("1", "39000", "3") + " abc 1 1 1 1 1 1 1 1\n",
          "[LINK]\n" + Head("1", "39000", "3") +
              " 0\n#9 1 255 1 1 x 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False # 0 0 ## 400 0\n",
          "[COIL]\n" + Head("1", "39000", "3") + " abc Sp\n",
          Coil("#2 Sp 10 100 0.01 0.02 0.03 0.04 0.05 0.06"),
          "[CABLE]\n" + Head("1", "39000", "3") + " 0.1 False False 0 1 1 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8\n#2 1 KT\n",
          Cable("#2")})
      ExpectOneInvalid(Read(v, nodes + bad), v.Tag + std::string(" ") + bad);
  }
}

// 7.8 to 7.11 read a first pair of every geographic series before they test
// for the end of the line, so a series record without points is a bad value;
// 7.12 appends an empty series.
TEST(DorvPosRead78, GeographicSeriesNeedAFirstPair) {
  struct Case {
    const char* Record;
    bool Accepted;
    size_t Series = 0, PartPoints = 0;
  };
  const Case cases[] = {
      {"#7", false}, {"#6", false},  {"#7   ", false}, {"#6 1,5 2 3 4", true, 0, 2},
      {"#7 1 2 3", false}, {"#7 1 2\n#7 3 4", true, 2, 0},
  };
  for (const TVersion& v : kOld) {
    for (const Case& c : cases) {
      const std::string what = std::string(v.Tag) + " " + c.Record;
      const TReadResult r = Read(v, Nodes(v) + Cable() + c.Record + "\n");
      if (!c.Accepted) {
        ExpectOneInvalid(r, what);
        continue;
      }
      const TKabel& k = *CheckedCast<TKabel>(&OnlyBranch(r, what));
      EXPECT_EQ(k.GeoSeriesLijst.size(), c.Series) << what;
      ASSERT_EQ(k.Kabeldelen.size(), 1u) << what;
      EXPECT_EQ(k.Kabeldelen[0]->GeoSerie.size(), c.PartPoints) << what;
    }
  }
  const TReadResult r712 = Read(k712, "[NODE]\n" + VNode(k712, "1", "10") + VNode(k712, "3", "10") + Cable() + "#7\n#6\n");
  const TKabel& k = *CheckedCast<TKabel>(&OnlyBranch(r712, "7.12"));
  ASSERT_EQ(k.GeoSeriesLijst.size(), 1u);
  EXPECT_TRUE(k.GeoSeriesLijst[0].empty());
  EXPECT_TRUE(k.Kabeldelen.at(0)->GeoSerie.empty());
}

// A date whose whole part does not fit 16 bits, and a number outside its
// table on an accepted branch, end the read with the range error.
TEST(DorvPosRead78, BranchDatesAndNumbersBeyondTheirRanges) {
  const std::string control78 = " 0.1 Tr 1 0 5 1 0 1 0 10.25 10.75 0 0";
  for (const TVersion& v : {k78, k711}) {
    const std::string control = BandByLimits(v) ? control78 : " 0.1 Tr 1 0 5 1 0 1 0 10.5 0.5 0 0 0 False -100 10 100 11";
    for (const char* date : {"65536", "-1", "1e10"})
      for (const std::string& section : {std::string("[LINK]\n") + Head("1", date, "3") + " 0\n",
                                         std::string("[COIL]\n") + Head("1", date, "3") + " 0 Sp\n",
                                         std::string("[TRANSFORMER]\n") + Head("1", date, "2") + control + "\n"})
        EXPECT_THROW(Read(v, Nodes(v) + section), ERangeError) << v.Tag << " " << section;
    const TReadResult last = Read(v, Nodes(v) + "[LINK]\n" + Head("1", "65535.9", "3") + " 0\n");
    EXPECT_EQ(CheckedCast<TLink>(&OnlyBranch(last, v.Tag))->Revisiedatum, 65535) << v.Tag;
    for (const std::string& section : {std::string("[LINK]\n") + Head("100000", "0", "3") + " 0\n",
                                       std::string("[COIL]\n") + Head("0", "0", "3") + " 0 Sp\n",
                                       std::string("[TRANSFORMER]\n") + Head("100000", "0", "2") + control + "\n"})
      EXPECT_THROW(Read(v, Nodes(v) + section), ERangeError) << v.Tag << " " << section;
  }
}

// ---- Type parts ----

// The sort 21: up to 7.10 the last value is e times m, divided back while m
// is positive; 7.11 reads e as it stands. Both read no Id behind it and
// nothing behind the sort 41, as 7.12.
TEST(DorvPosRead78, CurrentProtectionSort21) {
  struct Case {
    const char* M;
    const char* E;
    double Old, D711;  // e up to 7.10 and in 7.11
  };
  const Case cases[] = {{"2", "0.5", 0.25, 0.5}, {"0", "0.5", 0.5, 0.5}, {"-1", "0.5", 0.5, 0.5}};
  for (const TFileVersion index : {D78, D79, D710, D711}) {
    for (const Case& c : cases) {
      const std::string line = std::string("S 100 21 1 2 3 4 5 ") + c.M + " 7 8 9 10 " + c.E + " 12";
      bool bad = false;
      TFieldCursor cursor(line, bad);
      TStroomType t;
      dpos::ReadCurrentProtectionTypePart(cursor, t, index);
      EXPECT_FALSE(bad) << line;
      EXPECT_EQ(t.e, index == D711 ? c.D711 : c.Old) << int(index) << " " << line;
      EXPECT_EQ(t.d, 10.0);
      // No Id: the token behind e is left on the line.
      EXPECT_EQ(cursor.Text(), "12") << int(index);
    }
    // A quotient beyond the range of a number is a bad value.
    bool bad = false;
    TFieldCursor cursor("S 100 21 1 2 3 4 5 1e-300 7 8 9 10 1e300", bad);
    TStroomType t;
    dpos::ReadCurrentProtectionTypePart(cursor, t, index);
    EXPECT_EQ(bad, index != D711) << int(index);
    bool bad41 = false;
    TFieldCursor cursor41("S 100 41 1 2 3", bad41);
    dpos::ReadCurrentProtectionTypePart(cursor41, t, index);
    EXPECT_EQ(cursor41.Text(), "1") << int(index);
  }
  // Through a cable's protection record, by the version of the file.
  for (const TVersion& v : kOld) {
    const TReadResult r = Read(v, Nodes(v) + Cable() + "#14 S 100 21 1 2 3 4 5 2 7 8 9 10 0.5\n");
    const TKabel& k = *CheckedCast<TKabel>(&OnlyBranch(r, v.Tag));
    EXPECT_EQ(CheckedCast<TStroomType>(k.Sec_h_Beveiligingtype[3].get())->e, v.Entry == k711.Entry ? 0.5 : 0.25)
        << v.Tag;
  }
}

// ---- Reference files ----

constexpr std::pair<TVersion, const char*> kFiles[] = {{k78, "dorv/pos/d78_net.dnf"},
                                                        {k79, "dorv/pos/d79_net.dnf"},
                                                        {k710, "dorv/pos/d710_net.dnf"},
                                                        {k711, "dorv/pos/d711_net.dnf"}};

// The reference network of each version (the header sections, growths,
// profiles, sheets, nodes, one object of every branch kind, the elements,
// drawings and secondary objects, each drawn): read without an error, and
// read back from D8.12 as it was.
TEST(DorvPosRead78, ReferenceFilesThroughD812) {
  for (const auto& [v, file] : kFiles) {
    const TReadResult r = ReadWith(v.Entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Failed, 0) << file;
    TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.Valuta, "EUR") << file;
    EXPECT_EQ(n.Eigenschappen->Datum, 45000.5) << file;
    EXPECT_EQ(n.Cases.size(), 1u) << file;
    EXPECT_EQ(n.Hyperlinks.size(), 1u) << file;
    EXPECT_EQ(n.GroeiLijst.size(), 2u) << file;
    EXPECT_EQ(n.PatroonLijst.size(), 1u) << file;
    EXPECT_EQ(n.SheetLijst.size(), 2u) << file;
    EXPECT_EQ(n.KnoopLijst.size(), 6u) << file;
    ASSERT_EQ(n.TakLijst.size(), 5u) << file;
    for (const auto& t : n.TakLijst) {
      ASSERT_EQ(t->Presentaties.size(), 1u) << file;
      EXPECT_FALSE(t->Presentaties[0]->Unplaced) << file << " " << t->Naam;
    }
    ASSERT_EQ(n.SelectieLijst.size(), 2u) << file;
    // Two nodes and one of each branch kind ("L1" names no object here),
    // then two elements, the drawings and three secondary objects.
    EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten.size(), 15u) << file;
    // Up to 7.10 the file gives the sort 21's e times m.
    const TKabel& k = *CheckedCast<TKabel>(n.TakLijst.at(1).get());
    EXPECT_NEAR(CheckedCast<TStroomType>(k.Sec_h_Beveiligingtype[4].get())->e, 0.2, 1e-12) << file;
    EXPECT_EQ(k.GeoSeriesLijst.size(), 1u) << file;
    const TTrafo& t = *CheckedCast<TTrafo>(n.TakLijst.at(2).get());
    EXPECT_NEAR(t.SpanningsRegeling.Uset, 0.4, 1e-12) << file;
    EXPECT_NEAR(t.SpanningsRegeling.Uband, 0.02, 1e-12) << file;
    EXPECT_EQ(t.SpanningsRegeling.RegelKnooppunt, n.KnoopLijst.at(1).get()) << file;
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
