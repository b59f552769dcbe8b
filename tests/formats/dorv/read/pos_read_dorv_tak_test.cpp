// The Dorv positional readers of 8.3 to 8.5: links, transformers, special
// transformers and coils with their presentations, the type parts of cables,
// fuses and current protections, and the one-terminal elements.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "formats/dorv/read/possections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

TReadResult Read85(std::string_view Body) {
  return ReadWith(ReaderOf(D85), TextLines("D8.5\r\nNETWORK\r\n" + std::string(Body)));
}
TReadResult Read84(std::string_view Body) {
  return ReadWith(ReaderOf(D84), TextLines("D8.4\r\nNETWORK\r\n" + std::string(Body)));
}

TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

// A sheet and nodes 1 (10 kV), 2 (0.4 kV) and 3 (10 kV), drawn on sheet 1.
const std::string kNet =
    "[SHEET]\n#1 1 Blad 0 0 100 100\n[NODE]\n"
    "#1 1 45000 0 0 A S1 ID1 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 2 45000 0 0 B S2 ID2 0.4 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 200 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 3 45000 0 0 C S3 ID3 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 400 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n";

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

// ---- Branches ----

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

// ---- Secondary presentation ----

// The secondary sections read their "#9" through the shared presentation
// without line style: the integer in its place is dropped. A host without a
// presentation on that sheet leaves it deleted and unplaced.
TEST(DorvPosReadSecundair, PresentationWithoutLineStyle) {
  auto netwerk = testing::NewNetwerk();
  TStringList errors;
  uint8_t failed = 0;
  const TTextLines lines;
  TPosReader r(lines, *netwerk, errors, failed, 0, PositionalReadOf(D85));
  TOwned<TKnooppunt> host = CreateKnooppunt(netwerk.get());
  TOwned<TMeetveld> m = CreateMeetveld(nullptr, host.get(), 1);
  bool bad = false;
  TFieldCursor c("3 40 True 255 2 3 99 16 12 Courier 1 False True 1 2 3 4 rest", bad);
  pos::ReadPosSecundairPresentation(r, c, *m, false);
  EXPECT_FALSE(bad);
  ASSERT_EQ(m->Presentaties.size(), 1u);
  const auto& p = *CheckedCast<TSecundairPresentatie>(m->Presentaties[0].get());
  EXPECT_EQ(p.Sheet->Naam, "Blad 3");
  EXPECT_EQ(p.Afstand, 40);
  EXPECT_TRUE(p.Overzijde);
  EXPECT_EQ(p.Dikte, 3);
  EXPECT_EQ(p.TekstKleur, 16);
  EXPECT_EQ(p.Lettertype, "Courier");
  EXPECT_EQ(p.NotitieY, 4);
  EXPECT_EQ(std::string(c.Rest()), "rest");
  EXPECT_TRUE(p.Deleted && p.Unplaced);
}

// ---- Type parts ----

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

// ---- Elements ----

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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
