// The secondary sections of the Ketmar positional readers 8.12, 8.13 and
// 8.14: the same network in their layouts and in 8.15's, the breaker
// records each version reads otherwise, and the 8.12 companion breakers
// derived from the protection groups after the last line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data.h"
#include "model/netutils.h"
#include "netdump.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::PosFixture;
using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;

TVermogenSchakelaar* Breaker(const TReadResult& R, const std::string& Naam) {
  return Named<TVermogenSchakelaar>(R.Netwerk->SecundairLijst, Naam);
}

// The names of the breakers a list of entries names, in order.
template <class TEntries, class TMember>
std::vector<std::string> Names(const TEntries& Entries, TMember Member) {
  std::vector<std::string> names;
  for (const auto& e : Entries) names.push_back((e.*Member)->Naam);
  return names;
}

// The 8.15 fixture without its transformer load (and the measure fields at
// it), with the fields the older layout lacks at what that layout leaves.
std::string Masked815(const std::string& Version) {
  const std::vector<std::pair<std::string, std::string>> masks = {
      {"[TRANSFORMERLOAD]\n#1 2 1 0 0 T 1 '' 0 0 0 0 0 0.1 0.05 0 0 0 0.2 0.1 0 0.3 1 2 3 0 0 0 0 0 T1 0 ''\n"
       "#2 TT 0.4 10 0.4 4 3 1 d yn 5 1 2.5 -2 0 2\n#9 1 240 50 1 1 1 1 0 10 Arial 0 0 0 0 0 0 0 0 0 0\n",
       ""},
      {"#1 3 0 0 MV3 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n", ""},
      {"#1 4 0 0 MV4 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n", ""},
  };
  std::string text = PosFixture("secundair815.knf");
  std::erase(text, '\r');
  return testing::MaskSecundair815(Replaced(text, masks), Version);
}

// The same network in the 8.12, 8.13, 8.14 and 8.15 layouts gives equal
// dumps; the load switch at node 250000 is kept in each.
TEST(PosRead812Secundair, SameNetworkAsThe815Layout) {
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r815 = PosReadText(Masked815(v));
    ASSERT_TRUE(r815.Errors.empty()) << v << r815.Errors[0];
    TReadResult r = PosReadText(PosFixture(std::string("secundair") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 12u) << v;
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r815.Netwerk)) << v;
    const TLastSchakelaar* ls = Named<TLastSchakelaar>(r.Netwerk->SecundairLijst, "LS3");
    ASSERT_NE(ls, nullptr) << v;
    EXPECT_EQ(GetSecundairKnooppunt(ls, nullptr)->Nr, 250000) << v;
    const TVermogenSchakelaar* vs = Breaker(r, "VS3");
    EXPECT_EQ(vs->Differentiaal.Type_.dId, 20.0) << v;
    EXPECT_EQ(vs->Aard1.Type_->Id, 20.0) << v;
    EXPECT_EQ(vs->SpontaanFrequentie, 0.01) << v;
  }
}

// 8.12 takes along by protection group after the references are resolved:
// the side selector 0 both groups of the breaker, 1 its host's, -1 its
// node's, any other value nothing; every selector slot is 0 afterwards. The
// groups are numbered only when some breaker takes along. 8.13 derives
// nothing: without "#13" its breaker takes none along.
TEST(PosRead812Secundair, TransferTripFromProtectionGroups) {
  // VS5 moved beside VS3 on line 2 (the host's group), the load switch there
  // to line 4; VS4 and VS7 sit in the group of VS3's node.
  const std::string text =
      Replaced(PosFixture("secundair812.knf"), {{"LS3 L2 2", "LS3 L4 2"}, {"VS5 L4 1", "VS5 L2 2"}});
  const std::string selector = "1 1 1 0 0.1 1 1 0.2";
  const struct {
    const char* Selector;
    std::vector<std::string> Taken;
  } cases[] = {{"0", {"VS4", "VS7", "VS5"}}, {"1", {"VS5"}}, {"-1", {"VS4", "VS7"}}, {"2", {}}};
  for (const auto& c : cases) {
    TReadResult r = PosReadText(Replaced(text, {{selector, std::string("1 1 1 ") + c.Selector + " 0.1 1 1 0.2"}}));
    ASSERT_TRUE(r.Errors.empty()) << c.Selector << r.Errors[0];
    const TVermogenSchakelaar* vs = Breaker(r, "VS3");
    EXPECT_EQ(Names(vs->MeeneemSchakelaars, &TMeeneemSchakelaar::MeeneemSchakelaar), c.Taken) << c.Selector;
    for (const auto& s : r.Netwerk->SecundairLijst) EXPECT_EQ(s->DevInt[1], 0) << c.Selector << s->Naam;
    EXPECT_GT(r.Netwerk->KnoopLijst[0]->GroepInt, 0) << c.Selector;
  }
  // Without a breaker that takes along, no group is numbered.
  TReadResult r = PosReadText(Replaced(text, {{selector, "1 1 0 0 0.1 1 1 0.2"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_TRUE(Breaker(r, "VS3")->MeeneemSchakelaars.empty());
  for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->GroepInt, 0) << k->Naam;

  r = PosReadText(Replaced(PosFixture("secundair813.knf"), {{"#13 7\n", ""}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_TRUE(Breaker(r, "VS3")->Meeneem);
  EXPECT_TRUE(Breaker(r, "VS3")->MeeneemSchakelaars.empty());
}

// "#11": groups of three numbers from 8.13 on, single numbers in 8.12 (both
// indexes 0); an entry whose breaker is not in the file is dropped.
TEST(PosRead812Secundair, BlockingEntries) {
  const std::vector<std::pair<std::string, std::string>> renumbered = {{"#1 7 0 0 VS7", "#1 17 0 0 VS7"},
                                                                       {"#1 5 0 0 VS5", "#1 18 0 0 VS5"}};
  struct Entry {
    int16_t Index;
    std::string Naam;
    int16_t Other;
  };
  const struct {
    const char* File;
    const char* From;
    std::vector<Entry> Entries;
  } cases[] = {
      {"secundair814.knf", "#11 3 4 1\n#11 1 7 2", {{3, "VS7", 1}, {4, "VS5", 2}}},
      {"secundair813.knf", "#11 3 4 1\n#11 1 7 2", {{3, "VS7", 1}, {4, "VS5", 2}}},
      {"secundair812.knf", "#11 3\n#11 7", {{0, "VS3", 0}, {0, "VS7", 0}, {0, "VS4", 0}, {0, "VS5", 0}}},
  };
  for (const auto& c : cases) {
    auto pairs = renumbered;
    pairs.push_back({c.From, "#11 3 17 1 4 18 2"});
    TReadResult r = PosReadText(Replaced(PosFixture(c.File), pairs));
    ASSERT_TRUE(r.Errors.empty()) << c.File << r.Errors[0];
    const auto& got = Breaker(r, "VS3")->BlokkeerBeveiligingen;
    ASSERT_EQ(got.size(), c.Entries.size()) << c.File;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].BeveiligingIndex, c.Entries[i].Index) << c.File << i;
      EXPECT_EQ(got[i].BlokkeerSchakelaar->Naam, c.Entries[i].Naam) << c.File << i;
      EXPECT_EQ(got[i].BlokkeerBeveiligingIndex, c.Entries[i].Other) << c.File << i;
    }
  }
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead812Secundair, RecordDifferences) {
  const std::string d814 = "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1 0.5 0.5 0.5";
  const std::string d813 = "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1";
  const std::string d812 = "#55 DTk 0.2 0.1 2 0.05 0.5 1";
  const std::string sort1 = "#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.95 0.1";
  const std::string indicator = "KV1 L1 1 100 1 0.1 20 0.2 1 0";
  const struct {
    const char* File;
    std::string From;
    std::string To;
    bool Accepted;
  } cases[] = {
      // "#55" of 13 fields in 8.14, whose k2 to k4 may each be missing; 10
      // in 8.13; 7 in 8.12.
      {"secundair814.knf", d814, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1 0.5", true},
      {"secundair814.knf", d814, d813, true},
      {"secundair814.knf", d814, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5", false},
      {"secundair813.knf", d813, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5", false},
      {"secundair812.knf", d812, "#55 DTk 0.2 0.1 2 0.05 0.5", false},
      // Sort 41 reads nothing more in 8.12, ten values from 8.13 on.
      {"secundair812.knf", sort1, "#4 ST2k 400 41", true},
      {"secundair813.knf", sort1, "#4 ST2k 400 41", false},
      // An indicator "#1" of 13 fields.
      {"secundair812.knf", indicator, "KV1 L1 1 100 1 0.1 20 0.2 1", false},
      {"secundair814.knf", indicator, "KV1 L1 1 100 1 0.1 20 0.2 1", false},
      // The 8.12 side selector is a number; 8.12 knows no "#13".
      {"secundair812.knf", "1 1 1 0 0.1 1 1 0.2", "1 1 1 x 0.1 1 1 0.2", false},
      {"secundair812.knf", "#12 4 5", "#13 x\n#12 4 5", true},
  };
  for (const auto& c : cases) {
    TReadResult r = PosReadText(Replaced(PosFixture(c.File), {{c.From, c.To}}));
    if (c.Accepted) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_EQ(r.Errors.size(), 1u) << c.File << c.To;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
  // What the accepted short records leave: 8.14 k3 and k4 keep their
  // defaults, 8.13 reads no k past the release.
  TReadResult r =
      PosReadText(Replaced(PosFixture("secundair814.knf"), {{d814, "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 1 3"}}));
  EXPECT_EQ(Breaker(r, "VS3")->Differentiaal.k2, 3.0);
  EXPECT_EQ(Breaker(r, "VS3")->Differentiaal.k3, 0.0);
  r = PosReadText(Replaced(PosFixture("secundair813.knf"), {{d813, d813 + " 3 3 3"}}));
  EXPECT_EQ(Breaker(r, "VS3")->Differentiaal.k2, 0.0);
  EXPECT_TRUE(Breaker(r, "VS3")->Differentiaal.Vrijgave);
}

// A current-protection type of a formula sort: 8.12 reads ten values behind
// the sort, 8.13 and 8.14 eleven, the seventh being Id.
TEST(PosRead812Secundair, FormulaSortId) {
  const std::string from = "#53 OTk 100 31 1.2 0.5";
  const std::string to = "#53 OTk 100 12 1 2 3 4 5 6 1 1 0.9 2 1";
  TReadResult r = PosReadText(Replaced(PosFixture("secundair812.knf"), {{from, to}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TStroomType& t12 = *Breaker(r, "VS3")->Onbalans.Type_;
  EXPECT_EQ(t12.m, 6.0);
  EXPECT_EQ(t12.Id, 20.0);
  EXPECT_EQ(t12.Treset, 0.9);
  EXPECT_EQ(t12.Resetmethode, 2);
  r = PosReadText(Replaced(PosFixture("secundair814.knf"), {{from, to}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TStroomType& t14 = *Breaker(r, "VS3")->Onbalans.Type_;
  EXPECT_NE(t14.Id, 20.0);
  EXPECT_EQ(t14.Afval, 0.9);
  EXPECT_EQ(t14.Treset, 2.0);
  EXPECT_EQ(t14.Resetmethode, 1);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
