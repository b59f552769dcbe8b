// The positional readers of Ketmar 8.12, 8.13 and 8.14 so far (frame,
// header and network-level sections, sheets, nodes, links, lines, texts,
// frames and legends): the node layouts of the three versions against the 8.15 one, the frame tags,
// and the sections not read yet failing the read instead of being dropped.
#include <gtest/gtest.h>

#include <string>

#include "model/data.h"
#include "netdump.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;

// The same network in the 8.12, 8.13, 8.14 and 8.15 layouts gives equal
// dumps: installation inline in "#1" or as "#5", short field records, the
// short differential protection with its defaults.
TEST(PosRead814Fixtures, SameNetworkAsThe815Layout) {
  TReadResult r815 = PosReadText(testing::PosFixture("nodes815.knf"));
  ASSERT_TRUE(r815.Errors.empty()) << r815.Errors[0];
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r = PosReadText(testing::PosFixture(std::string("nodes") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r815.Netwerk)) << v;
  }
  const TKnooppunt& n2 = *r815.Netwerk->KnoopLijst[1];
  EXPECT_EQ(n2.Installatie.Kp, 0.8);
  EXPECT_EQ(n2.Velden.at(0).Naar, "naar");
  EXPECT_EQ(n2.DifferentiaalBeveiliging.Type_.dId, 20.0);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead814Fixtures, RecordDifferences) {
  const std::string n814 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  const testing::TFixtureChange cases[] = {
      // The 26-field 8.14 "#1" in an 8.13 file: the installation is missing.
      {"nodes813.knf", "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 1.5 1 0.5 0.8 1 1 0\n", n814,
       "invalid value;"},
      // 8.14 with 25 fields: the no-voltage-check field is missing.
      {"nodes814.knf", n814, "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "invalid value;"},
      // 8.13 has no "A" form of its tag.
      {"nodes813.knf", "NETWORK\n", "NETWORK\nK8.13A\n", "Onbekende gegevens: K8.13A"},
      {"nodes814.knf", "NETWORK\n", "NETWORK\nK8.14A\n", ""},
      // The sections not read yet in these versions are unknown data: the
      // read fails, nothing is dropped silently.
      {"nodes814.knf", "[SELECTION]\n", "[HOME]\n#1 1 0 0 1 2 K1 1 1 '' '' 0 '' '' 0 0 0 0 0 0 A 1 0\n[SELECTION]\n",
       "Onbekende gegevens: [HOME]"},
      {"nodes812.knf", "[SELECTION]\n", "[HOME]\n[SELECTION]\n", "Onbekende gegevens: [HOME]"},
  };
  for (const auto& c : cases) testing::ExpectChangedFixture(c);
}

// 8.14's "#5" may end before the arc protection, which is then False; 8.13
// and 8.12 ignore the tag; an 8.14 "#55" may end after k1.
TEST(PosRead814Fixtures, OptionalTails) {
  TReadResult r = PosReadText(
      Replaced(testing::PosFixture("nodes814.knf"), {{"#55 dtype 1 1 0.1 2 0.2 1 20 0.5", "#55 dtype 1 1 0.1 2 0.2 1 20 0.5 3"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_EQ(r.Netwerk->KnoopLijst[1]->DifferentiaalBeveiliging.k2, 3.0);
  EXPECT_FALSE(r.Netwerk->KnoopLijst[1]->Installatie.Lichtboogbeveiliging);
  TReadResult r13 = PosReadText(Replaced(testing::PosFixture("nodes813.knf"),
                                         {{"#3 veld", "#5 9 9 9 9 9 9 9 9 9 9 9 9 9 9\n#3 veld"}}));
  ASSERT_TRUE(r13.Errors.empty()) << r13.Errors[0];
  EXPECT_EQ(r13.Netwerk->KnoopLijst[1]->Installatie.Kp, 0.8);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
