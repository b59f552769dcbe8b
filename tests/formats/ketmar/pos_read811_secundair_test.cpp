// The secondary sections of the Ketmar positional readers 8.9, 8.10 and
// 8.11: the same network in their layouts and in 8.12's, the presentation
// with the dropped integer of 8.9, the breaker records each version reads
// otherwise, the current-protection sorts of the older layouts and the
// measure fields of a transformer load's low-voltage side.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/ketmar/read/possections.h"
#include "model/data.h"
#include "model/nieuw.h"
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
using testing::TextLines;
using testing::TReadResult;

TVermogenSchakelaar* Breaker(const TReadResult& R, const std::string& Naam) {
  return Named<TVermogenSchakelaar>(R.Netwerk->SecundairLijst, Naam);
}

std::string Fixture(const std::string& Version) { return PosFixture("secundair" + Version + ".knf"); }

// The 8.12 fixture with the fields the older layout lacks at what that
// layout leaves.
std::string Masked812(const std::string& Version) { return testing::MaskSecundair812(Fixture("812"), Version); }

// The same network in the 8.9, 8.10, 8.11 and 8.12 layouts gives equal
// dumps; the side selector of the transfer trip is parked and derived in
// each, every slot 0 afterwards.
TEST(PosRead811Secundair, SameNetworkAsThe812Layout) {
  for (const char* v : {"811", "810", "89"}) {
    TReadResult r812 = PosReadText(Masked812(v));
    ASSERT_TRUE(r812.Errors.empty()) << v << r812.Errors[0];
    TReadResult r = PosReadText(Fixture(v));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 12u) << v;
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r812.Netwerk)) << v;
    const TVermogenSchakelaar* vs = Breaker(r, "VS3");
    ASSERT_NE(vs, nullptr) << v;
    EXPECT_FALSE(vs->MeeneemSchakelaars.empty()) << v;
    for (const auto& s : r.Netwerk->SecundairLijst) EXPECT_EQ(s->DevInt[1], 0) << v << s->Naam;
  }
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead811Secundair, RecordDifferences) {
  const std::string vs3 = "SPT 1 1 DT 1 OT 1 1 1 0";
  const std::string vs3At89 = "SPT 1 DT 1 OT 1 1 0";
  const std::string sort1 = "#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.95";
  const std::string sort11At811 = "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 1 0.95 0.1 2";
  const std::string sort11At810 = "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1 1";
  const struct {
    const char* Version;
    std::string From;
    std::string To;
    bool Accepted;
  } cases[] = {
      // A secondary presentation of 17 fields in 8.9, of 18 in 8.10.
      {"89", "#9 1 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", "#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", false},
      {"89", "#9 1 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", "#9 1 10 x 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", false},
      {"810", "#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", "#9 1 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0", false},
      // Breaker "#1": 44 fields in 8.9 (no differential flags), 46 later.
      {"89", vs3At89, vs3, false},
      {"810", vs3, vs3At89, false},
      {"811", vs3, vs3At89, false},
      // "#55" to "#57" are no records of 8.9.
      {"89", "#6 SPTk", "#55 x\r\n#56 x\r\n#57 x\r\n#6 SPTk", true},
      // "#56": breaker numbers in 8.10, references in 8.11.
      {"810", "#56 0 7 4", "#56 0 7 4 %5", false},
      {"811", "#56 0 7 4 %5", "#56 %5 7", true},
      // Sort 1: no reset time before 8.11, optional there.
      {"89", sort1, sort1 + " x", true},
      {"810", sort1, sort1 + " x", true},
      {"811", sort1 + " 0.1", sort1, true},
      {"811", sort1 + " 0.1", sort1 + " x", false},
      // Sorts 11 to 15: in 8.11 the reset method optional, in 8.10 the
      // proportional flag, in 8.9 nothing behind the reset time.
      {"811", sort11At811, "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 1 0.95 0.1", true},
      {"811", sort11At811, "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 1 0.95", false},
      {"810", sort11At810, "#5 AT1k 100 12 1.2 2 0.3 3 0.1 0.5 0.95 0.1", true},
      {"810", sort11At810, "#5 AT1k 100 12 1.2 2 0.3 3 0.1 0.5 0.95 0.1 x", false},
      {"89", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1 x", true},
      {"89", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95 0.1", "#5 AT1k 100 11 1.2 2 0.3 3 0.1 0.5 0.95", false},
  };
  for (const auto& c : cases) {
    std::string from = c.From, to = c.To;
    std::string text = Fixture(c.Version);
    if (text.find("\r\n") == std::string::npos) {
      std::erase(from, '\r');
      std::erase(to, '\r');
    }
    TReadResult r = PosReadText(Replaced(text, {{from, to}}));
    if (c.Accepted) {
      EXPECT_TRUE(r.Errors.empty()) << c.Version << " " << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.Version << " " << c.To;
    } else {
      ASSERT_EQ(r.Errors.size(), 1u) << c.Version << " " << c.To;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.Version << " " << c.To;
    }
  }
}

// What the optional fields leave: the 8.11 reset time and method as read or
// as they were, the 8.10 proportional flag as read or False.
TEST(PosRead811Secundair, OptionalTrailingFields) {
  const std::string sort1 = "#4 ST2k 400 1 1.2 0.5 2 0.2 5 0.05 0.95";
  TReadResult r = PosReadText(Replaced(Fixture("811"), {{sort1 + " 0.1", sort1}}));
  EXPECT_EQ(Breaker(r, "VS3")->Stroom2.Type_->Treset, 0.0);
  r = PosReadText(Fixture("811"));
  EXPECT_EQ(Breaker(r, "VS3")->Stroom2.Type_->Treset, 0.1);
  EXPECT_EQ(Breaker(r, "VS3")->Aard1.Type_->Resetmethode, 2);
  EXPECT_TRUE(Breaker(r, "VS3")->Aard1.Type_->Uproportioneel);

  r = PosReadText(Fixture("810"));
  const TStroomType& t810 = *Breaker(r, "VS3")->Aard1.Type_;
  EXPECT_TRUE(t810.Uproportioneel);
  EXPECT_EQ(t810.Afval, 0.95);
  EXPECT_EQ(t810.Treset, 0.1);
  EXPECT_EQ(t810.Resetmethode, 0);
  r = PosReadText(Replaced(Fixture("810"), {{"0.5 0.95 0.1 1", "0.5 0.95 0.1"}}));
  EXPECT_FALSE(Breaker(r, "VS3")->Aard1.Type_->Uproportioneel);
  // 8.10 names the other measuring points by number: breakers 7 and 4.
  std::vector<std::string> names;
  for (const auto* s : Breaker(r, "VS3")->Differentiaal.AndereMeetpunten) names.push_back(s->Naam);
  EXPECT_EQ(names, (std::vector<std::string>{"VS7", "VS4"}));
}

// Sort 21: up to 8.10 e is divided by a positive m; sort 41: 8.9 takes it
// as sort 0, the later versions keep it; neither reads more.
TEST(PosRead811Secundair, FormulaSortsOfTheOldLayouts) {
  const std::string from = "#53 OTk 100 31 1.2 0.5";
  const struct {
    const char* Version;
    const char* M;
    const char* E;
    double Expected;
  } sort21[] = {
      {"89", "0.5", "0.2", 0.4},  {"810", "0.5", "0.2", 0.4}, {"811", "0.5", "0.2", 0.2},
      {"89", "0", "0.2", 0.2},    {"810", "0", "0.2", 0.2},   {"811", "0", "0.2", 0.2},
      {"810", "-0.5", "0.2", 0.2},
  };
  for (const auto& c : sort21) {
    const std::string to = std::string("#53 OTk 100 21 1 2 0.3 3 0.1 ") + c.M + " 0.02 0.14 0 1 " + c.E + " 0.95 0.1";
    TReadResult r = PosReadText(Replaced(Fixture(c.Version), {{from, to}}));
    ASSERT_TRUE(r.Errors.empty()) << c.Version << r.Errors[0];
    const TStroomType& t = *Breaker(r, "VS3")->Onbalans.Type_;
    EXPECT_DOUBLE_EQ(t.e, c.Expected) << c.Version << " m " << c.M;
    EXPECT_EQ(t.Treset, 0.1) << c.Version;
  }
  // A quotient beyond the range of a number is a bad value, never stored.
  TReadResult r =
      PosReadText(Replaced(Fixture("810"), {{from, "#53 OTk 100 21 1 2 0.3 3 0.1 1e-300 0 0 0 1 1e300 0.95 0.1"}}));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];

  for (const auto& [version, soort] : {std::pair{"89", 0}, {"810", 41}, {"811", 41}}) {
    r = PosReadText(Replaced(Fixture(version), {{from, "#53 OTk 100 41 x y"}}));
    ASSERT_TRUE(r.Errors.empty()) << version << r.Errors[0];
    const TStroomType& t = *Breaker(r, "VS3")->Onbalans.Type_;
    EXPECT_EQ(t.InstellingSoort, soort) << version;
    EXPECT_EQ(t.Igroot, 0.0) << version;
  }
}

// The 8.9 breakers carry no differential flags, so a [PROTECTION] group
// behind them reaches them: two 10 kV breakers, each the other's measuring
// point, with the settings unscaled.
TEST(PosRead811Secundair, ProtectionReachesThe89Breakers) {
  std::string text = Fixture("89");
  const std::string eol = text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
  text += "[PROTECTION]" + eol + "#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D" + eol + "#2 3 5" + eol;
  TReadResult r = PosReadText(text);
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TVermogenSchakelaar* vs3 = Breaker(r, "VS3");
  const TVermogenSchakelaar* vs5 = Breaker(r, "VS5");
  ASSERT_TRUE(vs3 != nullptr && vs5 != nullptr);
  EXPECT_TRUE(vs3->Differentiaal.Aanwezig);
  EXPECT_FALSE(vs3->Differentiaal.Actief);
  EXPECT_EQ(vs3->Differentiaal.Type_.Naam, "D");
  EXPECT_EQ(vs3->Differentiaal.Type_.dIgroot, 100.0);
  EXPECT_EQ(vs5->Differentiaal.k1, 0.5);
  ASSERT_EQ(vs3->Differentiaal.AndereMeetpunten.size(), 1u);
  EXPECT_EQ(vs3->Differentiaal.AndereMeetpunten[0], vs5);
}

// The measure-field section read over number tables that already hold node
// 2 with a transformer load (sub-number 1, reference "F2.1").
struct TMeetveldRead {
  TMeetveldRead(const TPosVersion& Version, std::string_view Body)
      : Lines(TextLines(Body)), Netwerk(testing::NewNetwerk()), R(Lines, *Netwerk, Errors, Failed, 0, Version) {
    TOwned<TKnooppunt> k = CreateKnooppunt(Netwerk.get());
    k->Nr = 2;
    k->Unom = 10;
    TOwned<TTrafoBel> t = CreateTrafoBel(k.get());
    t->SubNr = 1;
    k->ElementLijst.push_back(std::move(t));
    R.Tables().KnoopIndex.Set(2, k.get());
    Netwerk->KnoopLijst.push_back(std::move(k));
    pos::ReadMeasureFieldSection(R);
  }
  TTextLines Lines;
  testing::TNetwerkPtr Netwerk;
  TStringList Errors;
  uint8_t Failed = 0;
  TPosReader R;
};

// Up to 8.11 a measure field at side 2 of a transformer load takes its
// place at the stand-in node 0: a second one there is refused, one at side 1
// is not. From 8.12 on only a terminal's place is taken, so both stay.
TEST(PosRead811Secundair, MeasureFieldsAtTheLowVoltageSide) {
  const std::string body =
      "#1 3 0 0 MV3 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 4 0 0 MV4 F2.1 2 0 '' '' 1 '' '' 0 '' ''\n"
      "#1 5 0 0 MV5 F2.1 1 0 '' '' 1 '' '' 0 '' ''\n";
  for (const TPosVersion* v : {&PositionalReadOf(K89), &PositionalReadOf(K810), &PositionalReadOf(K811)}) {
    TMeetveldRead r(*v, body);
    ASSERT_EQ(r.Errors.size(), 1u) << TagOf(v->Version);
    EXPECT_TRUE(r.Errors[0].starts_with("Meetveld MV4")) << r.Errors[0];
    EXPECT_TRUE(r.Errors[0].ends_with(": reeds meetveld in veld; ")) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1) << TagOf(v->Version);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 2u) << TagOf(v->Version);
  }
  TMeetveldRead r812(PositionalReadOf(K812), body);
  EXPECT_TRUE(r812.Errors.empty()) << r812.Errors[0];
  EXPECT_EQ(r812.Netwerk->SecundairLijst.size(), 3u);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
