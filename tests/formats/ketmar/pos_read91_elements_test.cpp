// The element, secondary and breaker sections of the positional readers of
// 8.15, 9.0 and 9.1: the version differences of their records, and the
// fixtures of the three layouts read into the network of the 9.2 layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postest.h"
#include "model/data.h"
#include "model/netutils.h"
#include "netdump.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosRead;
using testing::PosReadText;
using testing::Repeat;
using testing::Replaced;
using testing::TReadResult;

// A sheet and node 1, drawn, in the layout of Tag, then Sections.
std::string Body(const std::string& Tag, const std::string& Sections) {
  const std::string node = Repeat("0", Tag == "K8.15" ? 16 : Tag == "K9.0" ? 18 : 19);
  std::string sheet = Tag == "K8.15" ? "[SHEET]\r\n#1 1 Net 0 100 100\r\n" : "[SHEET]\r\n#1 1 Net 0 0 100 100\r\n";
  return sheet + "[NODE]\r\n#1 1 0 0 N1 '' '' 10 1 '' ''" + node +
         "\r\n#9 1 0 0 1 0 1 1 0 0 10 Arial" + Repeat("0", 12) + "\r\n" + Sections;
}

// The lead run of an element "#1" on node 1: 12 fields, the non-preferent
// flag as NietPreferent gives it (empty: none).
std::string Lead(const std::string& Sub, const std::string& Naam, const std::string& NietPreferent) {
  return "#1 1 " + Sub + " 0 0 " + Naam + " 1 ''" + Repeat("0", 5) + (NietPreferent.empty() ? "" : " " + NietPreferent);
}
const std::string kDrawn = "\r\n#9 1 0 40 1 1 1 1 0 10 Arial" + Repeat("0", 10) + "\r\n";

template <class T>
T* FirstElement(TReadResult& R) {
  return CheckedCast<T>(R.Netwerk->KnoopLijst.at(0)->ElementLijst.at(0).get());
}
TNetvoeding* Source(TReadResult& R) { return FirstElement<TNetvoeding>(R); }

// 9.0 reads the non-preferent flag unless the file's tag is "K9.0A": the same
// record is one field out of step under the other tag.
TEST(PosRead91Elements, NonPreferentFollowsTheTag) {
  const std::string withoutFlag = "[SOURCE]\r\n" + Lead("1", "B", "") + " 1 0 100 90 110 0.1 3 0 0 0 0 0" + kDrawn;
  for (const char* tag : {"K9.0", "K9.0A"}) {
    TReadResult r = testing::ReadWith(ReaderOf(K90),
                                      testing::TextLines(std::string(tag) + "\r\nNETWORK\r\n" + Body("K9.0", withoutFlag)));
    if (std::string(tag) == "K9.0A") {
      ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
      EXPECT_FALSE(Source(r)->NietPreferent);
      EXPECT_EQ(Source(r)->Uref, 1);
      EXPECT_EQ(Source(r)->Sk2nom, 100);
    } else {
      // Uref taken as the flag, the profile number missing: a bad value.
      ASSERT_EQ(r.Errors.size(), 1u);
      EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos);
    }
  }
  TReadResult r = PosRead("K9.1", Body("K9.1", "[SOURCE]\r\n" + Lead("1", "B", "1") +
                                                  " 1 0 100 90 110 0.1 3 0.5 2 0 0 0" + kDrawn));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_TRUE(Source(r)->NietPreferent);
  EXPECT_EQ(Source(r)->Smin, 0.5);
  EXPECT_EQ(Source(r)->Smax, 2);
}

// An 8.15 source has no Pmin and Pmax, and its harmonics are the odd orders.
TEST(PosRead91Elements, Source815OddHarmonics) {
  std::string harm = "#3 10 5" + Repeat("0", 47) + " 7" + Repeat("0", 48);
  TReadResult r = PosRead("K8.15", Body("K8.15", "[SOURCE]\r\n" + Lead("1", "B", "") +
                                                     " 1 0 100 90 110 0.1 3 0 0 0" + kDrawn + harm + "\r\n"));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const THarmonischenType& h = *Source(r)->HarmonischenType;
  EXPECT_EQ(h.Percentages[3], 10);
  EXPECT_EQ(h.Percentages[5], 5);
  EXPECT_EQ(h.Percentages[2], 0);
  EXPECT_EQ(h.Percentages[4], 0);
  EXPECT_EQ(h.Hoeken[3], 7);
}

// Motor powers: the electrical power times 0.96; the type's apparent power
// times its power factor and 0.96. 9.0 gives four numbers behind the motor's
// own fields, the autotransformer start in every version.
TEST(PosRead91Elements, MotorsAndAutotransformerStart) {
  TReadResult r = PosRead("K9.1", Body("K9.1", "[SYNCHRONOUS MOTOR]\r\n" + Lead("1", "M", "0") +
                                                  " 100 0.9 0 0 0 0 0 0 0 ''" + kDrawn +
                                                  "#2 10 100 0.9" + Repeat("0", 22) + "\r\n"));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  TSynMot* m = FirstElement<TSynMot>(r);
  EXPECT_DOUBLE_EQ(m->Pmech, 96);
  EXPECT_DOUBLE_EQ(m->SynMotType->Pmnom, 86.4);
  for (const char* tag : {"K9.0", "K8.15"}) {
    const std::string np = std::string(tag) == "K9.0" ? "0" : "";
    const std::string type =
        "#2 10 0.2 0.1 6 2 0.85 95 1.25 0.86 95 0.75 0.81 95 0.5 0.75 94 0.25 0.54 90" + Repeat("0", 20);
    TReadResult a = PosRead(tag, Body(tag, "[ASYNCHRONOUS MOTOR]\r\n" + Lead("1", "A", np) +
                                               " 0.1 3 1 5 0 0 10 6 0 0 0 '' ''" + kDrawn + type + "\r\n"));
    ASSERT_TRUE(a.Errors.empty()) << tag << a.Errors[0];
    TAsynMot* am = FirstElement<TAsynMot>(a);
    EXPECT_DOUBLE_EQ(am->IaInom, 2.2) << tag;
    EXPECT_EQ(am->Aansluitwijze, 1) << tag;
  }
}

// The generation mix of 8.15 and 9.0 loads: only values not 0, as MAVRO
// lines. 9.0 reads the impedance flag leniently; 9.1 requires it.
TEST(PosRead91Elements, LoadGenerationMixAndImpedance) {
  const std::string load = " 10 5 0 0 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0";
  TReadResult r = PosRead("K9.0", Body("K9.0", "[LOAD]\r\n" + Lead("1", "L", "0") + load + " 0 0 3 0 0 H" + kDrawn));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  TBelasting* l = FirstElement<TBelasting>(r);
  EXPECT_EQ(l->MAVRO, (TStringList{"Wind=3"}));
  EXPECT_FALSE(l->HarmonischeImpedantie);
  TReadResult mix = PosRead("K8.15", Body("K8.15", "[LOAD]\r\n" + Lead("1", "L", "") + load +
                                                       " 12.5 0 0 0 0.25 H ''" + kDrawn));
  ASSERT_TRUE(mix.Errors.empty()) << mix.Errors[0];
  EXPECT_EQ(FirstElement<TBelasting>(mix)->MAVRO, (TStringList{"Zonnepanelen=12.5", "WKK=0.25"}));
  EXPECT_TRUE(FirstElement<TBelasting>(mix)->HarmonischeImpedantie);
  TReadResult k91 = PosRead("K9.1", Body("K9.1", "[LOAD]\r\n" + Lead("1", "L", "0") + load + " H" + kDrawn));
  ASSERT_EQ(k91.Errors.size(), 1u);
  EXPECT_NE(k91.Errors[0].find("invalid value;"), std::string::npos);
}

// The second harmonics set of an 8.15 load counts only when its own set is
// all zero.
TEST(PosRead91Elements, Load815SecondHarmonics) {
  const std::string head = "[LOAD]\r\n" + Lead("1", "L", "") + " 10 5 0 0 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0" +
                           Repeat("0", 5) + " H Tweede" + kDrawn;
  const std::string second = "#4 4" + Repeat("0", 97) + "\r\n";
  for (const bool ownValues : {false, true}) {
    const std::string own = "#3 " + std::string(ownValues ? "9" : "0") + Repeat("0", 97) + "\r\n";
    TReadResult r = PosRead("K8.15", Body("K8.15", head + own + second));
    ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
    const THarmonischenType& h = *FirstElement<TBelasting>(r)->HarmonischenType;
    EXPECT_EQ(h.Percentages[3], ownValues ? 9 : 4);
    EXPECT_EQ(h.Naam, ownValues ? "H" : "Tweede");
  }
}

// The Q control's negative factor is inductive; a battery's control kind 2
// leaves the note and is no error.
TEST(PosRead91Elements, InvertersAndBatteries) {
  const std::string inv = " 0" + Repeat("1", 10) + " 0" + Repeat("0", 10) + " 0 0 0 1 -0.9 1" + Repeat("0", 10);
  TReadResult w = PosRead("K9.1", Body("K9.1", "[WINDTURBINE]\r\n" + Lead("1", "W", "0") + " 1 10 1 0 80 ''" +
                                                  kDrawn + "#3" + inv + "\r\n"));
  ASSERT_TRUE(w.Errors.empty()) << w.Errors[0];
  EXPECT_DOUBLE_EQ(FirstElement<TWindturbine>(w)->Inverter.Qregeling.Cosref, 0.9);
  EXPECT_TRUE(FirstElement<TWindturbine>(w)->Inverter.Qregeling.Inductief);
  TReadResult old = PosRead("K8.15", Body("K8.15", "[WINDTURBINE]\r\n" + Lead("1", "W", "") + " 1 10 1 0 80 ''" +
                                                       kDrawn + "#12 2" + Repeat("1", 10) + " 1 -0.95 1" +
                                                       Repeat("0", 10) + "\r\n"));
  ASSERT_TRUE(old.Errors.empty()) << old.Errors[0];
  EXPECT_FALSE(FirstElement<TWindturbine>(old)->Inverter.PUregeling.Aanwezig);
  EXPECT_EQ(FirstElement<TWindturbine>(old)->Inverter.Qregeling.Soort, 1);
  EXPECT_TRUE(FirstElement<TWindturbine>(old)->Inverter.Qregeling.Inductief);
  TReadResult a = PosRead("K9.1", Body("K9.1", "[ACCU]\r\n" + Lead("1", "A", "0") + " 0.5 50 0 10 0 ''" + kDrawn +
                                                  "#2 1 1.1 '' '' 2" + Repeat("1", 20) + "\r\n"));
  ASSERT_TRUE(a.Errors.empty()) << a.Errors[0];
  EXPECT_EQ(a.Failed, 0);
  EXPECT_EQ(FirstElement<TAccu>(a)->Notitie, "P(t)-regeling is vervallen. Gebruik een profiel hiervoor.");
  EXPECT_FALSE(FirstElement<TAccu>(a)->Inverter.PUregeling.Aanwezig);
}

// The secondary objects of the three layouts: the breaker's protection
// flags (8.15 one flag for present and active, no info text before 9.1),
// the transfer-trip entries (one number with own index 0 before 9.1), the
// third current transformer of 9.1 and the 8.15 indicator without the earth
// pick-up voltage.
TEST(PosRead91Secondaries, ThreeLayouts) {
  for (const char* v : {"91", "90", "815"}) {
    TReadResult r = PosReadText(testing::PosFixture(std::string("secundair") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    const std::string version = v;
    auto* vs3 = testing::Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS3");
    auto* vs7 = testing::Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, "VS7");
    ASSERT_NE(vs3, nullptr);
    EXPECT_EQ(vs3->Stroom1.Info, version == "91" ? "stroom een" : "") << v;
    EXPECT_TRUE(vs3->Stroom2.Aanwezig);
    EXPECT_EQ(vs3->Stroom2.Actief, version == "815") << v;
    EXPECT_EQ(vs3->Spanning.Richting, -1);
    ASSERT_EQ(vs3->MeeneemSchakelaars.size(), 1u) << v;
    EXPECT_EQ(vs3->MeeneemSchakelaars[0].BeveiligingIndex, version == "91" ? 1 : 0) << v;
    EXPECT_EQ(vs3->MeeneemSchakelaars[0].MeeneemSchakelaar, vs7);
    EXPECT_EQ(vs3->Stroom2.Type_->Igroot, 1.2);
    auto* mv1 = testing::Named<TMeetveld>(r.Netwerk->SecundairLijst, "MV1");
    EXPECT_EQ(mv1->StroomMeetTrafo[3].Aanwezig, version == "91") << v;
    auto* kv1 = testing::Named<TVerklikker>(r.Netwerk->SecundairLijst, "KV1");
    EXPECT_EQ(kv1->AardSpanning, version == "815" ? 0 : 0.3) << v;
    EXPECT_EQ(kv1->AardResponsTijd, 0.2) << v;
  }
}

// The same elements in the 8.15, 9.0, 9.1 and 9.2 layouts: equal dumps, with
// what a layout lacks masked in the 9.2 network.
TEST(PosRead91Elements, SameNetworkAsTheNewerLayout) {
  for (const char* base : {"machines", "loads"}) {
    for (const char* v : {"91", "90", "815"}) {
      std::string text92 = testing::PosFixture(std::string(base) + "92.knf");
      const bool old = std::string(v) != "91";
      if (std::string(base) == "loads") {
        text92 = Replaced(text92, {{"#13 0.5 1 0.75 1 1 1 1.25 0.5 1.5 0\r\n", ""}});
        if (old) text92 = Replaced(text92, {{"#4 M1\r\n#4 M2", "#4 Zonnepanelen=1.5\r\n#4 Wind=3"}});
        if (std::string(v) == "815")
          text92 = Replaced(text92, {{"#12 0.9 1 0.95 1 1 1 1.05 0.5 1.1 0\r\n", ""},
                                     {"1 2 3 H 0", "1 2 3 H 1"},
                                     {"#2 1 1.1 '' '' 1", "#2 1 1.1 '' '' 0"}});
      }
      TReadResult r92 = PosReadText(text92);
      ASSERT_TRUE(r92.Errors.empty()) << r92.Errors[0];
      for (auto& k : r92.Netwerk->KnoopLijst) {
        for (auto& e : k->ElementLijst) {
          if (auto* s = dynamic_cast<TNetvoeding*>(e.get()); s != nullptr && std::string(v) == "815")
            for (int n = 2; n <= 100; n += 2) s->HarmonischenType->Percentages[n] = 0;
          if (auto* m = dynamic_cast<TAsynMot*>(e.get()); m != nullptr && std::string(v) == "815")
            for (int n = 2; n <= 100; n += 2) m->HarmonischenType->Percentages[n] = 0;
        }
      }
      TReadResult r = PosReadText(testing::PosFixture(std::string(base) + v + ".knf"));
      ASSERT_TRUE(r.Errors.empty()) << base << v << r.Errors[0];
      EXPECT_EQ(r.Failed, 0);
      EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r92.Netwerk)) << base << v;
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
