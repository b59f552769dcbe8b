// The Dorv positional readers of 8.3 to 8.5: the type records of the
// secondary objects -- the circuit breaker's current protection ("#3"), earth
// fault protection ("#5"), voltage protection ("#6") and own type ("#2"), the
// load switch's and the fuse's type ("#2") -- read field by field, a short
// record dropping its object, and a repeated record overwriting the values
// of the earlier one.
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
using TStrings = std::vector<std::string>;

// Two 10 kV nodes and a link 7 between them, drawn on sheet 2; every
// secondary object below sits at the link's first end.
const std::string kLinkNet =
    "[SHEET]\n#1 2 Tekening 0 0 100 100\n[NODE]\n"
    "#1 11 45000 0 0 P SP IDP 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 2 0 100 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 12 45000 0 0 Q SQ IDQ 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 2 600 100 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "[LINK]\n#1 7 45000 0 0 11 12 Brug 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1\n"
    "#9 2 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False # 0 100 ## 600 100\n";

const std::string kDrawn = "#9 2 40 True 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\n";

// The curve of a fuse type or of a current protection of setting sort 0:
// 16 pairs of current and time.
std::string Curve(int First) {
  std::string out;
  for (int i = 0; i < 16; ++i) out += " " + std::to_string(First + 10 * i) + " " + std::to_string(16 - i);
  return out;
}

TReadResult Read(const std::string& Body) {
  return ReadWith(ReaderOf(D85), TextLines("D8.5\r\nNETWORK\r\n" + kLinkNet + Body));
}

template <class T>
const T& Only(const TReadResult& R) {
  return *CheckedCast<T>(R.Netwerk->SecundairLijst.at(0).get());
}

const std::string kBreaker = "[CIRCUIT BREAKER]\n#1 3 45000 0 0 VS I7 1 True VT True ST True UT False\n";

TEST(DorvPosReadSecundairParts, BreakerProtections) {
  // "#3" of setting sort 1 (three stages), "#5" of sort 31 (two stages and m).
  TReadResult r = Read(kBreaker + "#3 S1 100 1 200 0.5 400 0.2 800 0.1\n#5 A1 50 31 60 300 2 3\n" + kDrawn);
  ASSERT_EQ(r.Errors, TStrings{});
  const auto& v = Only<TVermogenSchakelaar>(r);
  const TStroomType& s = *v.Stroom1.Type_;
  EXPECT_EQ(s.Naam, "ST");
  EXPECT_EQ(s.ShortNaam, "S1");
  EXPECT_EQ(s.Inom, 100);
  EXPECT_EQ(s.InstellingSoort, 1);
  EXPECT_EQ(s.Igroot, 200);
  EXPECT_EQ(s.Tgroot, 0.5);
  EXPECT_EQ(s.Igroter, 400);
  EXPECT_EQ(s.Tgroter, 0.2);
  EXPECT_EQ(s.Igrootst, 800);
  EXPECT_EQ(s.Tgrootst, 0.1);
  const TStroomType& a = *v.Aard1.Type_;
  EXPECT_EQ(a.Naam, "");  // the earth-fault protection has no type name here
  EXPECT_EQ(a.ShortNaam, "A1");
  EXPECT_EQ(a.Inom, 50);
  EXPECT_EQ(a.InstellingSoort, 31);
  EXPECT_EQ(a.Igroot, 60);
  EXPECT_EQ(a.Igroter, 300);
  EXPECT_EQ(a.Tgroter, 2);
  EXPECT_EQ(a.m, 3);
  EXPECT_EQ(a.Tgroot, 0);
  EXPECT_FALSE(v.Aard1.Aanwezig);
  EXPECT_TRUE(v.Stroom1.Aanwezig);
  // The two records fill their own type: the current protection keeps none
  // of the earth fault's values.
  EXPECT_EQ(s.m, 0);
}

TEST(DorvPosReadSecundairParts, CurrentProtectionSorts) {
  // Sort 0 reads the curve, 41 nine values, 21 twelve (values the check
  // accepts as they are); a sort in no row reads nothing more, so its extra
  // tokens are no error.
  TReadResult curve = Read(kBreaker + "#3 S 100 0" + Curve(100) + "\n" + kDrawn);
  ASSERT_EQ(curve.Errors, TStrings{});
  const TStroomType& c = *Only<TVermogenSchakelaar>(curve).Stroom1.Type_;
  EXPECT_EQ(c.I[1], 100);
  EXPECT_EQ(c.t[1], 16);
  EXPECT_EQ(c.I[16], 250);
  EXPECT_EQ(c.t[16], 1);

  TReadResult sort41 = Read(kBreaker + "#5 A 50 41 1 2 3 4 5 6 7 8 9\n" + kDrawn);
  ASSERT_EQ(sort41.Errors, TStrings{});
  const TStroomType& f = *Only<TVermogenSchakelaar>(sort41).Aard1.Type_;
  EXPECT_EQ(f.Igroot, 1);
  EXPECT_EQ(f.Tgrootst, 6);
  EXPECT_EQ(f.Ilt, 7);
  EXPECT_EQ(f.Ist, 8);
  EXPECT_EQ(f.Alfa, 9);

  TReadResult sort21 = Read(kBreaker + "#3 S 100 21 200 400 0.2 800 0.1 0.5 3 0.5 2 1 4 20\n" + kDrawn);
  ASSERT_EQ(sort21.Errors, TStrings{});
  const TStroomType& g = *Only<TVermogenSchakelaar>(sort21).Stroom1.Type_;
  EXPECT_EQ(g.Igroot, 200);
  EXPECT_EQ(g.m, 0.5);
  EXPECT_EQ(g.Alfa, 3);
  EXPECT_EQ(g.Beta, 0.5);
  EXPECT_EQ(g.c, 2);
  EXPECT_EQ(g.d, 1);
  EXPECT_EQ(g.e, 4);
  EXPECT_EQ(g.Id, 20);

  // On the earth fault, which is not present and so not checked.
  TReadResult other = Read(kBreaker + "#5 A 50 2 x y\n" + kDrawn);
  ASSERT_EQ(other.Errors, TStrings{});
  EXPECT_EQ(Only<TVermogenSchakelaar>(other).Aard1.Type_->InstellingSoort, 2);
}

TEST(DorvPosReadSecundairParts, SwitchAndFuseTypes) {
  TReadResult sw = Read("[LOAD SWITCH]\n#1 4 45000 0 0 LS I7 1 True LT\n#2 L 10.5 400 16 1.5\n" + kDrawn);
  ASSERT_EQ(sw.Errors, TStrings{});
  const TLastSchakelaarType& l = *Only<TLastSchakelaar>(sw).LastSchakelaarType;
  EXPECT_EQ(l.Naam, "LT");
  EXPECT_EQ(l.ShortNaam, "L");
  EXPECT_EQ(l.Unom, 10.5);
  EXPECT_EQ(l.Inom, 400);
  EXPECT_EQ(l.Ikthermisch, 16);
  EXPECT_EQ(l.Tthermisch, 1.5);

  TReadResult fuse = Read("[FUSE]\n#1 5 45000 0 0 ZV I7 1 False FT\n#2 F 10 63" + Curve(200) + "\n" + kDrawn);
  ASSERT_EQ(fuse.Errors, TStrings{});
  const TSmeltVeiligheid& z = Only<TSmeltVeiligheid>(fuse);
  EXPECT_FALSE(z.Standaardiseerbaar);
  const TSmeltveiligheidType& t = *z.SmeltveiligheidType;
  EXPECT_EQ(t.Naam, "FT");
  EXPECT_EQ(t.ShortNaam, "F");
  EXPECT_EQ(t.Unom, 10);
  EXPECT_EQ(t.Inom, 63);
  EXPECT_EQ(t.I[1], 200);
  EXPECT_EQ(t.t[1], 16);
  EXPECT_EQ(t.I[16], 350);
  EXPECT_EQ(t.t[16], 1);
}

// A type record that ends early drops its object with "invalid value;".
TEST(DorvPosReadSecundairParts, ShortTypeRecordsDropTheirObject) {
  const std::string shortCurve = Curve(200).substr(0, Curve(200).rfind(' '));  // the last time missing
  const struct {
    const char* Name;
    std::string Body;
  } rows[] = {
      {"FuseCurveOneShort", "[FUSE]\n#1 5 45000 0 0 ZV I7 1 False FT\n#2 F 10 63" + shortCurve + "\n"},
      {"SwitchWithoutTthermisch", "[LOAD SWITCH]\n#1 4 45000 0 0 LS I7 1 True LT\n#2 L 10 400 16\n"},
      {"BreakerTypeWithoutTthermisch", kBreaker + "#2 K 10 630 20\n"},
      {"CurrentProtectionStagesShort", kBreaker + "#3 S 100 1 200 0.5 400 0.2 800\n"},
      {"EarthFaultSortMissing", kBreaker + "#5 A 50\n"},
      {"VoltageProtectionShort", kBreaker + "#6 UK 10 8 1 7 2 11 3 12\n"},
  };
  for (const auto& row : rows) {
    TReadResult r = Read(row.Body + kDrawn);
    EXPECT_TRUE(r.Netwerk->SecundairLijst.empty()) << row.Name;
    ASSERT_EQ(r.Errors.size(), 1u) << row.Name;
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << row.Name << ": " << r.Errors[0];
    EXPECT_EQ(r.Failed, 1) << row.Name;
  }
}

// A type record read twice fills its type again: the later values stand,
// every field of the record overwritten.
TEST(DorvPosReadSecundairParts, ARepeatedTypeRecordOverwrites) {
  TReadResult r = Read(kBreaker +
                       "#6 UK 10 8 1 7 2 11 3 12 4\n#2 K 10 630 20 1\n#3 S 100 1 200 0.5 400 0.2 800 0.1\n" +
                       "#6 UL 20 9 1.5 8 2.5 13 3.5 14 4.5\n#2 M 20 1250 25 2\n#3 T 50 31 60 300 2 3\n" + kDrawn);
  ASSERT_EQ(r.Errors, TStrings{});
  const auto& v = Only<TVermogenSchakelaar>(r);
  const TSpanningType& u = *v.Spanning.Type_;
  EXPECT_EQ(u.Naam, "UT");
  EXPECT_EQ(u.ShortNaam, "UL");
  EXPECT_EQ(u.Unom, 20);
  EXPECT_EQ(u.Uklein, 9);
  EXPECT_EQ(u.Tklein, 1.5);
  EXPECT_EQ(u.Ukleiner, 8);
  EXPECT_EQ(u.Tkleiner, 2.5);
  EXPECT_EQ(u.Ugroot, 13);
  EXPECT_EQ(u.Tgroot, 3.5);
  EXPECT_EQ(u.Ugroter, 14);
  EXPECT_EQ(u.Tgroter, 4.5);
  const TVermogenSchakelaarType& t = *v.VermogenSchakelaarType;
  EXPECT_EQ(t.ShortNaam, "M");
  EXPECT_EQ(t.Unom, 20);
  EXPECT_EQ(t.Inom, 1250);
  EXPECT_EQ(t.Ikthermisch, 25);
  EXPECT_EQ(t.Tthermisch, 2);
  // The second current protection is of another sort: its own fields are
  // read, those of the first sort stay as the first record left them.
  const TStroomType& s = *v.Stroom1.Type_;
  EXPECT_EQ(s.ShortNaam, "T");
  EXPECT_EQ(s.InstellingSoort, 31);
  EXPECT_EQ(s.Igroot, 60);
  EXPECT_EQ(s.m, 3);
  EXPECT_EQ(s.Tgroot, 0.5);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
