// The Dorv positional branch sections of every positional version: links,
// cables, coils, transformers and special transformers with their types and
// control, and the type parts they share.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v7_12.h"
#include "pos_v7_8.h"
#include "pos_v8_0.h"
#include "pos_v8_3_tak.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.8 to 7.11 ----

namespace v7_8 {

using namespace testing::v7_8;

constexpr const TVersion& k712 = testing::kD712;

// 7.8 and 7.9 give a control band by its two limits.
bool BandByLimits(const TVersion& V) { return V.Entry == k78.Entry || V.Entry == k79.Entry; }

void ExpectOneInvalid(const TReadResult& R, const std::string& What) {
  ASSERT_EQ(R.Errors.size(), 1u) << What << "\n" << Messages(R);
  EXPECT_TRUE(R.Errors[0].ends_with(": invalid value;")) << What << ": " << R.Errors[0];
  EXPECT_EQ(R.Failed, 1) << What;
}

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

}  // namespace v7_8

// ---- 7.12 to 7.15 ----

namespace v7_12 {

using namespace testing::v7_12;

// Nodes 1 (10 kV) and 2 (0.4 kV) for the transformer heads.
std::string TwoNodes(const TVersion& V) { return "[NODE]\n" + Node(V, "1", "1", "10") + Node(V, "2"); }

const TTrafo& OnlyTrafo(const TReadResult& R) {
  EXPECT_EQ(R.Netwerk->TakLijst.size(), 1u) << Messages(R);
  return *CheckedCast<TTrafo>(R.Netwerk->TakLijst.at(0).get());
}

// A transformer "#1" up to its tap position, the own-control field where the
// version has one, then status, measuring side and the rest.
std::string Trafo(const std::string& Own, const std::string& Status, const std::string& End = " 0 10.8") {
  return "[TRANSFORMER]\n#1 1 39000 1 2 T 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 Tr 1 0 5 1" + Own + " " + Status +
         " 2 2 10.5 1.5 0 0 0 False 0 10.2" + End + "\n";
}

TEST(DorvPosRead7, TransformerOwnControlPerVersion) {
  for (const TVersion& v : {k712, k713}) {
    for (const auto& [status, own] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"2", false}}) {
      const TReadResult r = Read(v, TwoNodes(v) + Trafo("", status));
      const TTrafo& t = OnlyTrafo(r);
      EXPECT_EQ(t.SpanningsRegeling.EigenAanwezig, own) << v.Tag << " " << status;
      EXPECT_EQ(t.SpanningsRegeling.Belastingafhankelijk[1].Umax[1], 10.8);
    }
  }
  for (const TVersion& v : {k714, k715}) {
    const TReadResult tRead = Read(v, TwoNodes(v) + Trafo(" False", "1"));
    const TTrafo& t = OnlyTrafo(tRead);
    EXPECT_FALSE(t.SpanningsRegeling.EigenAanwezig) << v.Tag;
    EXPECT_EQ(t.SpanningsRegeling.Status, 1);
    EXPECT_EQ(t.SpanningsRegeling.Belastingafhankelijk[1].Umax[1], 10.8);
    // 36 fields: the last voltage missing.
    const TReadResult cut = Read(v, TwoNodes(v) + Trafo(" False", "1", " 0"));
    ExpectOneInvalid(cut, v.Tag);
  }
  // The control node is resolved after the read.
  const TReadResult tRead = Read(k712, TwoNodes(k712) + Trafo("", "1"));
  const TTrafo& t = OnlyTrafo(tRead);
  ASSERT_NE(t.SpanningsRegeling.RegelKnooppunt, nullptr);
  EXPECT_EQ(t.SpanningsRegeling.RegelKnooppunt->Nr, 2);
}

TEST(DorvPosRead7, TransformerTypeWithoutKiTauIn712) {
  const std::string head = "#2 Tr 0.4 10 0.4 4 5 1 1.5 2 3 10 yn X 5 1 2.5 -2 0 2";
  const TReadResult t712Read = Read(k712, TwoNodes(k712) + Trafo("", "0") + head + " True\n");
  const TTrafo& t712 = OnlyTrafo(t712Read);
  EXPECT_TRUE(t712.TrafoType->Regelbaar);
  EXPECT_EQ(t712.TrafoType->Ki, 0.0);
  EXPECT_EQ(t712.TrafoType->Tapmax, 2);
  EXPECT_EQ(t712.TrafoType->Schak1, sYN);
  EXPECT_EQ(t712.TrafoType->Schak2, sGeen);
  for (const TVersion& v : {k713, k714, k715}) {
    const TReadResult tRead = Read(v, TwoNodes(v) + Trafo(Older(v) ? "" : " False", "0") + head + " 0.5 20 True\n");
    const TTrafo& t = OnlyTrafo(tRead);
    EXPECT_EQ(t.TrafoType->Ki, 0.5) << v.Tag;
    EXPECT_EQ(t.TrafoType->Tau, 20.0) << v.Tag;
    EXPECT_TRUE(t.TrafoType->Regelbaar) << v.Tag;
    // Without Ki and Tau the flag is missing.
    ExpectOneInvalid(Read(v, TwoNodes(v) + Trafo(Older(v) ? "" : " False", "0") + head + " True\n"), v.Tag);
  }
}

TEST(DorvPosRead7, SpecialTransformerControl) {
  const std::string head = "[SPECIAL TRANSFORMER]\n#1 1 39000 1 2 B 1 1 1 1 1 1 1 1 1 1 V1 V2 0.2 Axa 0 1 3 4";
  // The type of a kind; the check refuses one without.
  const std::string type =
      "#2 11 B 0.1 0.4 0.4 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 -5 0 5\n";
  for (const TVersion& v : {k712, k713}) {
    // The four values behind the tap position: set point, dead band and the
    // compounding impedance.
    const TReadResult r = Read(v, TwoNodes(v) + head + " 0.41 1 0.1 0.2\n" + type);
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << Messages(r);
    const TSpecialTrafo& s = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_TRUE(s.SpanningsRegeling.EigenAanwezig);
    EXPECT_EQ(s.SpanningsRegeling.Status, 1);
    EXPECT_EQ(s.SpanningsRegeling.Uset, 0.41);
    EXPECT_EQ(s.SpanningsRegeling.Xc, 0.2);
    EXPECT_EQ(s.SpanningsRegeling.Meetzijde, 2);
    EXPECT_EQ(s.Trapstand_c, 4.0);
    ExpectOneInvalid(Read(v, TwoNodes(v) + head + " 0.41 1 0.1\n"), v.Tag);
  }
  for (const TVersion& v : {k714, k715}) {
    const TReadResult r =
        Read(v, TwoNodes(v) + head + " True 0 1 10.4 1 2 0.1 0.2 False 0 10.1 0 10.9\n" + type);
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << Messages(r);
    const TSpecialTrafo& s = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(s.SpanningsRegeling.Status, 0) << v.Tag;
    EXPECT_EQ(s.SpanningsRegeling.Umax[1], 10.9) << v.Tag;
    ExpectOneInvalid(Read(v, TwoNodes(v) + head + " 0.41 1 0.1 0.2\n"), v.Tag);
  }
}

TEST(DorvPosRead7, LinkOf25And17Fields) {
  const std::string nodes = "[NODE]\n" + Node(k715, "1") + Node(k715, "2");
  const std::string link = "[LINK]\n#1 1 39000 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2";
  const TReadResult ok = Read(k715, nodes + link + " 0 1 1 1 1 1 1 1\n");
  EXPECT_EQ(ok.Errors, TStrings{});
  EXPECT_EQ(ok.Netwerk->TakLijst.size(), 1u);
  ExpectOneInvalid(Read(k715, nodes + link + "\n"), "17 fields");
}

TEST(DorvPosRead7, CurrentProtectionSortsOf712) {
  const struct {
    const char* Sort;
    TFileVersion Index;
    int Read;  // values read behind the sort
  } cases[] = {
      {"41", D713, 9}, {"41", D712, 0}, {"13", D713, 7}, {"13", D712, 6},
      {"21", D715, 12}, {"21", D712, 11}, {"1", D712, 6},  {"31", D712, 2},
  };
  for (const auto& c : cases) {
    std::string line = std::string("S 100 ") + c.Sort;
    for (int i = 1; i <= 12; ++i) line += " " + std::to_string(i);
    bool bad = false;
    TFieldCursor cursor(line, bad);
    TStroomType t;
    dpos::ReadCurrentProtectionTypePart(cursor, t, c.Index);
    EXPECT_FALSE(bad);
    // The first value left on the line tells how many were read.
    EXPECT_EQ(cursor.Text(), c.Read == 12 ? "" : std::to_string(c.Read + 1)) << c.Sort << " " << int(c.Index);
  }
}

}  // namespace v7_12

// ---- 8.0 to 8.2 ----

namespace v8_0 {

using namespace testing::v8_0;

TEST(DorvPosReadOld, CurrentProtectionSorts31And32ReadTwoValues) {
  for (const char* sort : {"31", "32"}) {
    TStroomType t;
    t.Tgroter = 9;
    bool bad = false;
    const std::string line = std::string("S 100 ") + sort + " 100 0,5 7 8";
    TFieldCursor c(line, bad);
    dpos::ReadCurrentProtectionTypePart(c, t, D82);
    EXPECT_FALSE(bad);
    EXPECT_EQ(t.Igroot, 100.0);
    EXPECT_EQ(t.m, 0.5);
    EXPECT_EQ(t.Igroter, 0.0);
    EXPECT_EQ(t.Tgroter, 9.0);
    // From 8.3 on the same sort reads four values.
    TStroomType t83;
    const std::string line83 = std::string("S 100 ") + sort + " 100 7 8 0,5";
    TFieldCursor c83(line83, bad);
    dpos::ReadCurrentProtectionTypePart(c83, t83, D83);
    EXPECT_EQ(t83.Igroter, 7.0);
    EXPECT_EQ(t83.m, 0.5);
  }
}

template <class T>
void ExpectSide(const TDorvHBeveiligingen& Slots, const std::string& Naam) {
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(IsA<T>(Slots[i].get())) << i;
    EXPECT_EQ(CheckedCast<T>(Slots[i].get())->Naam, Naam) << i;
  }
}

TEST(DorvPosReadOld, CableHeadAndProtectionNames) {
  const TReadResult r = Read(k82, Cable(k82, "Zek Str Zek2 \"\""));
  const TKabel& k = OnlyCable(r);
  EXPECT_TRUE(k.OudeWoningAarding);
  EXPECT_EQ(k.OudeWoningRa, 2.5);
  EXPECT_EQ(k.OudePVSchaling, 900.0);
  EXPECT_EQ(k.First_k[gH4], 9);
  // Both names on side 1: the current-protection type, in all four entries.
  ExpectSide<TStroomType>(k.First_h_Beveiligingtype, "Str");
  ExpectSide<TSmeltveiligheidType>(k.Sec_h_Beveiligingtype, "Zek2");
  // "#11" after "#12" gives fuse types (of no name) in all four entries;
  // "#14" on a current-protection type keeps its name.
  const TReadResult swapped = Read(k80, Cable(k80, "Zek Str \"\" Str2") + "#12 S 100 31 1 2\n#11 " + Fuse() +
                                            "\n#14 S 100 31 1 2\n");
  const TKabel& s = OnlyCable(swapped);
  ExpectSide<TSmeltveiligheidType>(s.First_h_Beveiligingtype, "");
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(s.First_h_Beveiligingtype[4].get())->Inom, 63.0);
  ExpectSide<TStroomType>(s.Sec_h_Beveiligingtype, "Str2");
  EXPECT_EQ(CheckedCast<TStroomType>(s.Sec_h_Beveiligingtype[3].get())->m, 2.0);
  // The 8.3 tags with a conductor are no records here.
  // The read result owns the network: it is kept while its objects are looked at.
  const TReadResult taggedRead = Read(k82, Cable(k82, "Zek \"\" \"\" \"\"") + "#11.1 " + Fuse() + "\n");
  const TKabel& tagged = OnlyCable(taggedRead);
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(tagged.First_h_Beveiligingtype[1].get())->Inom, 0.0);
}

}  // namespace v8_0

// ---- 8.3 to 8.5 ----

namespace v8_3_tak {

using namespace testing::v8_3_tak;

TReadResult Read85(std::string_view Body) {
  return ReadWith(ReaderOf(D85), TextLines("D8.5\r\nNETWORK\r\n" + std::string(Body)));
}

// Fields 1 to 19 of a branch "#1" between nodes 1 and Sec (a transformer's
// 0.4 kV node 2 by default).
std::string Head(const std::string& Nr, const std::string& Switches = "1 1 1 1 1 1 1 1 1 1",
                 const std::string& Sec = "2") {
  return "#1 " + Nr + " 45000 3 4 1 " + Sec + " T " + Switches + " V1 V2";
}
// Links and coils join nodes 1 and 3 of one voltage.
std::string Head13(const std::string& Nr, const std::string& Switches = "1 1 1 1 1 1 1 1 1 1") {
  return Head(Nr, Switches, "3");
}
// A branch presentation on sheet 1 with Corners behind its look.
std::string BranchPres(const std::string& Corners) {
  return "#9 1 255 2 3 7 16 10 Arial 1 False True 1 2 3 4 5 6 7 8 9 10 True False " + Corners + "\n";
}
const std::string kCorners = "# 0 0 ## 200 0";

std::string Link(const std::string& Nr, const std::string& Field20 = "0.5") {
  return "[LINK]\n" + Head13(Nr) + " " + Field20 + " 1 0 1 0 True 1 1 1\n" + BranchPres(kCorners);
}
// A transformer with field 25 Tap, 26 to 29 Control (own, status, side,
// control node).
std::string Trafo(const std::string& Nr, const std::string& Tap = "2", const std::string& Control = "False 1 1 0") {
  return "[TRANSFORMER]\n" + Head(Nr) + " 0.1 Tr 1 0 5 " + Tap + " " + Control +
         " 10.5 1.5 3 0.1 0.2 True 100 10.2 200 10.8\n"
         "#2 Kort 0.4 10 0.4 4 5 1 1.5 2 3 4 d yn 5 2 2.5 -2 0 2 0.6 0.7 True\n" +
         BranchPres(kCorners);
}

const TTakPresentatie& FirstPres(const TTak& T) { return *CheckedCast<TTakPresentatie>(T.Presentaties[0].get()); }

template <class T>
const T& OnlyBranch(const TReadResult& R) {
  EXPECT_EQ(R.Netwerk->TakLijst.size(), 1u);
  return *CheckedCast<T>(R.Netwerk->TakLijst.at(0).get());
}

TEST(DorvPosReadTak, LinkFieldsAndPresentation) {
  TReadResult r = Read85(kNet + Link("5") + "#8 extra\n#10 a\x14" "b\n" +
                         BranchPres("x # 30 29 -30 0 ## 40 0 ### 60 0") + BranchPres("") +
                         "#9 0 255 2 3 7 16 10 Arial 1 False True 1 2 3 4 5 6 7 8 9 10 True False " + kCorners + "\n");
  ASSERT_EQ(r.Errors, TStrings{});
  const TLink& l = OnlyBranch<TLink>(r);
  EXPECT_EQ(l.Nr, 5);
  EXPECT_EQ(l.Creatietijd, 45000);
  EXPECT_EQ(l.Mutatiedatum, 3);
  EXPECT_EQ(l.Revisiedatum, 4);
  EXPECT_EQ(l.Naam, "T");
  EXPECT_TRUE(l.First_s_L1 && l.First_s_PE && l.Sec_s_L1 && l.Sec_s_PE);
  EXPECT_EQ(l.FirstVeld, "V1");
  EXPECT_EQ(l.SecVeld, "V2");
  // Switches are flags: "True" opens, no error.
  EXPECT_TRUE(l.First_s_h1);
  EXPECT_FALSE(l.First_s_h2);
  EXPECT_FALSE(l.Sec_s_h1);
  EXPECT_TRUE(l.Sec_s_h4);
  EXPECT_EQ(l.Bijzonderheden, TStrings{"extra"});
  EXPECT_EQ(l.Notitie, "a\r\nb");
  EXPECT_EQ(r.Netwerk->KnoopLijst[0]->FirstTakken.size(), 1u);
  ASSERT_EQ(l.Presentaties.size(), 4u);
  const TTakPresentatie& p = FirstPres(l);
  EXPECT_FALSE(p.Deleted);
  EXPECT_EQ(p.Kleur, 255);
  EXPECT_EQ(p.Grootte, 2);
  EXPECT_EQ(p.Dikte, 3);
  EXPECT_EQ(p.TekstKleur, 16);
  EXPECT_EQ(p.TekstStijl, 1);
  EXPECT_TRUE(p.TekstOpDeKop);
  EXPECT_EQ(p.FirstStringsX, 1);
  EXPECT_EQ(p.NotitieY, 10);
  EXPECT_TRUE(p.FirstVlagOmgekeerd);
  EXPECT_FALSE(p.SecVlagOmgekeerd);
  EXPECT_NE(p.FirstKnooppuntPresentatie, nullptr);
  EXPECT_NE(p.SecKnooppuntPresentatie, nullptr);
  // Tokens before the first "#" are skipped, corners snap halves away from
  // zero, the third list is dropped.
  const auto& q = *CheckedCast<TTakPresentatie>(l.Presentaties[1].get());
  ASSERT_EQ(q.FirstHoeken.size(), 2u);
  EXPECT_EQ(q.FirstHoeken[0]->X, 40);
  EXPECT_EQ(q.FirstHoeken[0]->Y, 20);
  EXPECT_EQ(q.FirstHoeken[1]->X, -40);
  EXPECT_EQ(q.SecHoeken.size(), 1u);
  EXPECT_FALSE(q.Deleted);
  // Without corners, or without a sheet: kept, deleted and unplaced.
  for (size_t i : {2u, 3u}) {
    const auto& u = *CheckedCast<TTakPresentatie>(l.Presentaties[i].get());
    EXPECT_TRUE(u.Deleted && u.Unplaced) << i;
  }
}

TEST(DorvPosReadTak, CornerBlocks) {
  TReadResult r = Read85(kNet + "[LINK]\n" + Head13("5") + " 0 1 1 1 1 1 1 1 1\n" + BranchPres("# 0 0 20 0 ## 40 0"));
  ASSERT_EQ(r.Errors, TStrings{});
  const TTakPresentatie& p = FirstPres(OnlyBranch<TLink>(r));
  EXPECT_EQ(p.FirstHoeken.size(), 2u);
  EXPECT_EQ(p.SecHoeken.size(), 1u);
  // An odd value after "#" is a bad value of the whole branch.
  TReadResult odd = Read85(kNet + "[LINK]\n" + Head13("5") + " 0 1 1 1 1 1 1 1 1\n" + BranchPres("# 0 0 20"));
  EXPECT_EQ(Masked(odd.Errors), TStrings{"Link T {G}: A - C: invalid value;"});
  EXPECT_TRUE(odd.Netwerk->TakLijst.empty());
  // A corner beyond 32 bits is the integer overflow, not a bad value.
  EXPECT_THROW(Read85(kNet + "[LINK]\n" + Head13("5") + " 0 1 1 1 1 1 1 1 1\n" + BranchPres("# -2147483640 0")),
               EIntOverflow);
}

TEST(DorvPosReadTak, TransformerFields) {
  // The control node 3 comes later in the file.
  TReadResult r = Read85(kNet + Trafo("7", "70000", "False 300 2 4") +
                         "[NODE]\n#1 4 45000 0 0 D S4 ID4 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n");
  ASSERT_EQ(r.Errors, TStrings{});
  const TTrafo& t = OnlyBranch<TTrafo>(r);
  EXPECT_EQ(t.Faalfrequentie, 0.1);
  EXPECT_EQ(t.TrafoType->Naam, "Tr");
  EXPECT_TRUE(t.s_N_PE);
  EXPECT_FALSE(t.s_PE_a);
  EXPECT_EQ(t.Ra, 5);
  // Read clamped to 32767 without an error; the check then puts the tap
  // outside -2..2 back to its nominal position.
  EXPECT_NE(t.Notitie.find("Trapstand: 32767 --> 0"), std::string::npos) << t.Notitie;
  EXPECT_EQ(t.Trapstand, 0);
  const TTrafoSpanningsRegeling& s = t.SpanningsRegeling;
  EXPECT_FALSE(s.EigenAanwezig);
  EXPECT_EQ(s.Status, 127);
  EXPECT_EQ(s.Meetzijde, 2);
  ASSERT_NE(s.RegelKnooppunt, nullptr);
  EXPECT_EQ(s.RegelKnooppunt->Nr, 4);
  EXPECT_EQ(t.DevInt[1], 0);
  EXPECT_EQ(s.Uset, 10.5);
  EXPECT_EQ(s.Uband, 1.5);
  EXPECT_EQ(s.InstellingSoort, 3);
  EXPECT_EQ(s.Xc, 0.2);
  EXPECT_TRUE(s.Terugc);
  EXPECT_EQ(s.Belastingafhankelijk[1].Pmin[1], 100);
  EXPECT_EQ(s.Belastingafhankelijk[1].Umax[1], 10.8);
  const TTrafotype& y = *t.TrafoType;
  EXPECT_EQ(y.ShortNaam, "Kort");
  EXPECT_EQ(y.Snom, 0.4);
  EXPECT_EQ(y.Ik2s, 4);
  EXPECT_EQ(y.Schak1, TextToSchakeling("D"));
  EXPECT_EQ(y.Schak2, TextToSchakeling("YN"));
  EXPECT_EQ(y.Klok, 5);
  EXPECT_EQ(y.Tapmin, -2);
  EXPECT_EQ(y.Tau, 0.7);
  EXPECT_TRUE(y.Regelbaar);
  // Control node 0 keeps none.
  TReadResult none = Read85(kNet + Trafo("7"));
  ASSERT_EQ(none.Errors, TStrings{});
  EXPECT_EQ(OnlyBranch<TTrafo>(none).SpanningsRegeling.RegelKnooppunt, nullptr);
}

// Bad values reject the whole branch; switch texts never do.
TEST(DorvPosReadTak, RejectedBranches) {
  const struct {
    std::string Body;
    TStrings Errors;
  } cases[] = {
      {Link("5", "x"), {"Link T {G}: A - C: invalid value;"}},
      {Trafo("5", "2", "x 1 1 0"), {"Transformator T {G}: A - B: invalid value;"}},
      {"[COIL]\n" + Head13("5") + " x Sp\n" + BranchPres(kCorners), {"Smoorspoel T {G}: A - C: invalid value;"}},
      // Nodes are found at once: a node of a later section is none.
      {"[LINK]\n#1 5 45000 3 4 1 9 T 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1\n[NODE]\n"
       "#1 9 45000 0 0 D S9 ID9 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n",
       {"Link T {G} van A naar ?: tweede knooppunt niet toegekend; "}},
      // Numbers are unique per kind: the link keeps number 5.
      {Trafo("5") + Trafo("5") + Link("5"), {"Transformator T {G}: A - B: double number;"}},
  };
  for (const auto& c : cases) {
    TReadResult r = Read85(kNet + c.Body);
    EXPECT_EQ(Masked(r.Errors), c.Errors) << c.Body;
    EXPECT_EQ(r.Failed, 1) << c.Body;
  }
  EXPECT_EQ(Read85(kNet + Trafo("5") + Trafo("5") + Link("5")).Netwerk->TakLijst.size(), 2u);
  EXPECT_EQ(Read85(kNet + "[LINK]\n" + Head13("5", "True 1 x 1 1 1 1 1 1 1") + " 0 1 1 1 1 1 1 1 1\n").Errors,
            TStrings{});
  EXPECT_THROW(Read85(kNet + Trafo("100000")), ERangeError);
}

TEST(DorvPosReadTak, SpecialTransformer) {
  const auto special = [](const std::string& Kind, const std::string& Control) {
    return "[SPECIAL TRANSFORMER]\n" + Head("4") + " 0.2 Sp 0 1 3 3 " + Control +
           " 10.4 1 2 0.1 0.2 False 10 10.1 20 10.9\n#2 " + Kind +
           " K 1 10 10 4 5 6 7 8 9 1 2 3 4 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 0.5 1 1.5 -5 0 5\n" +
           BranchPres(kCorners);
  };
  TReadResult r = Read85(kNet + special("21", "True True 1"));
  ASSERT_EQ(r.Errors, TStrings{});
  const TSpecialTrafo& t = OnlyBranch<TSpecialTrafo>(r);
  EXPECT_EQ(t.Trapstand, 3);
  EXPECT_EQ(t.Trapstand_b, 3);
  EXPECT_EQ(t.Trapstand_c, 3);
  EXPECT_FALSE(t.s_N_PE);
  EXPECT_TRUE(t.s_PE_a);
  EXPECT_EQ(t.SpanningsRegeling.Status, 1);
  EXPECT_EQ(t.SpanningsRegeling.Umax[1], 10.9);
  const TSpecialTrafotype& y = *t.SpecialTrafoType;
  EXPECT_EQ(y.Soort, stAxa);
  EXPECT_EQ(y.Z0, 4);
  EXPECT_EQ(y.R0URomin, 1);
  EXPECT_EQ(y.Z0RUkmax, 18);
  EXPECT_EQ(y.Ik2s, 0.5);
  EXPECT_EQ(y.Tapmax, 5);
  // An unknown kind is no kind, which the check refuses.
  TReadResult geen = Read85(kNet + special("5", "False False 1"));
  ASSERT_EQ(geen.Errors.size(), 1u);
  EXPECT_NE(geen.Errors[0].find("geen soort"), std::string::npos) << geen.Errors[0];
  // Own control with measuring side 0: the check's range message.
  TReadResult side = Read85(kNet + special("21", "True False 0"));
  ASSERT_EQ(side.Errors.size(), 1u);
  EXPECT_NE(side.Errors[0].find("Meetzijde"), std::string::npos) << side.Errors[0];
}

TEST(DorvPosReadTak, Coil) {
  TReadResult r = Read85(kNet + "[COIL]\n" + Head13("3") + " 0.5 Sp\n#2 K 10 100 1 2 3 4 5 6 7\n" + BranchPres(kCorners));
  ASSERT_EQ(r.Errors, TStrings{});
  const TSmoorSpoel& s = OnlyBranch<TSmoorSpoel>(r);
  EXPECT_EQ(s.SmoorSpoelType->Naam, "Sp");
  EXPECT_EQ(s.SmoorSpoelType->Inom, 100);
  EXPECT_EQ(s.SmoorSpoelType->Ik2s, 7);
}

TEST(DorvPosReadTypeParts, CurrentProtectionSorts) {
  const struct {
    std::string Line;
    int Sort;
    bool Bad;
    std::string Rest;
  } cases[] = {
      {"K 100 41 1 2 3 4 5 6 7 8 9 rest", 41, false, "rest"},
      {"K 100 2 1 2", 2, false, "1 2"},
      {"K 100 200 1 2", 127, false, "1 2"},
      {"K 100 31 1 2 3 4", 31, false, ""},
      // A missing sort reads 0, and the 32 numbers of sort 0 are attempted.
      {"K 100", 0, true, ""},
  };
  for (const auto& c : cases) {
    bool bad = false;
    TFieldCursor cur(c.Line, bad);
    TStroomType t;
    dpos::ReadCurrentProtectionTypePart(cur, t);
    EXPECT_EQ(t.InstellingSoort, c.Sort) << c.Line;
    EXPECT_EQ(bad, c.Bad) << c.Line;
    EXPECT_EQ(std::string(cur.Rest()), c.Rest) << c.Line;
  }
  bool bad = false;
  TFieldCursor cur("K 100 41 1 2 3 4 5 6 7 8 9", bad);
  TStroomType t;
  dpos::ReadCurrentProtectionTypePart(cur, t);
  EXPECT_EQ(t.Igroot, 1);
  EXPECT_EQ(t.Tgrootst, 6);
  EXPECT_EQ(t.Ilt, 7);
  EXPECT_EQ(t.Ist, 8);
  EXPECT_EQ(t.Alfa, 9);
}

TEST(DorvPosReadTypeParts, FuseAndCable) {
  std::string fuse = "F 0.4 63";
  for (int i = 1; i <= 16; ++i) fuse += " " + std::to_string(i * 10) + " " + std::to_string(i);
  bool bad = false;
  TFieldCursor c(fuse, bad);
  TSmeltveiligheidType f;
  dpos::ReadFuseTypePart(c, f);
  EXPECT_FALSE(bad);
  EXPECT_EQ(f.Inom, 63);
  EXPECT_EQ(f.I[16], 160);
  EXPECT_EQ(f.t[16], 16);
  // Fewer than 34 numbers: a bad value.
  bool short_ = false;
  const std::string cut = fuse.substr(0, fuse.rfind(' '));
  TFieldCursor s(cut, short_);
  dpos::ReadFuseTypePart(s, f);
  EXPECT_TRUE(short_);

  std::string cable = "K";
  for (int i = 1; i <= 43; ++i) cable += " " + std::to_string(i);
  bool cbad = false;
  TFieldCursor k(cable, cbad);
  TKabeltype t;
  dpos::ReadCableTypePart(k, t);
  EXPECT_FALSE(cbad);
  EXPECT_EQ(t.ShortNaam, "K");
  EXPECT_EQ(t.Unom, 1);
  EXPECT_EQ(t.C, 3);
  EXPECT_EQ(t.Frequentie, 16);
  EXPECT_EQ(t.r_g, 17);
  EXPECT_EQ(t.Ik1s_h, 42);
  EXPECT_EQ(t.Nul, 43);
}

}  // namespace v8_3_tak

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
