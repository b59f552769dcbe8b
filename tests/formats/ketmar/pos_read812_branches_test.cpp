// The branch sections of the positional readers of Ketmar 8.12, 8.13 and
// 8.14 (cables, coils, transformers, special and three-winding
// transformers): the same network in the four layouts, the records a version
// takes or rejects, and the own voltage control and power control that 8.13
// and 8.12 derive from a measuring side and a code.
#include <gtest/gtest.h>

#include <string>

#include "model/data.h"
#include "netdump.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::MaskSpecialControl;
using testing::Named;
using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;

// The same cables, coils and transformers in the 8.12, 8.13, 8.14 and 8.15
// layouts give equal dumps: the presence of own control derived from the
// measuring side, the power control from its code, Ki and Tau optional (8.13)
// or absent (8.12).
TEST(PosRead812Branches, SameNetworkAsThe815Layout) {
  TReadResult r815 = PosReadText(testing::PosFixture("branches815.knf"));
  ASSERT_TRUE(r815.Errors.empty()) << r815.Errors[0];
  const std::string dump815 = testing::DumpNetwerk(*r815.Netwerk);
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r = PosReadText(testing::PosFixture(std::string("branches") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    if (std::string(v) != "814") MaskSpecialControl(*r815.Netwerk, *r.Netwerk);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    EXPECT_EQ(dump, dump815) << v << testing::FirstDifference(dump, dump815);
  }
  const auto* st = Named<TSpecialTrafo>(r815.Netwerk->TakLijst, "ST1");
  ASSERT_NE(st, nullptr);
  EXPECT_TRUE(st->SpanningsRegeling.EigenAanwezig);
  EXPECT_EQ(st->SpanningsRegeling.Pmax[1], 80);
  EXPECT_EQ(r815.Netwerk->DwTrafoLijst.size(), 1u);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead812Branches, RecordDifferences) {
  const std::string type = "#2 kort 0.4 10 0.4 4 5 1 0.5 0.1 0.2 20 D YN 5 1 2.5 -5 0 5";
  const struct {
    const char* File;
    std::string From;
    std::string To;
    const char* Error;  // empty: read without errors
  } cases[] = {
      // A transformer "#2" ending after Tapmax: 8.14 needs Ki and Tau.
      {"branches814.knf", type + " 0 0\n", type + "\n", "invalid value;"},
      {"branches813.knf", type + " 0 0\n", type + "\n", ""},
      {"branches812.knf", type + "\n", type + " 0.5 2\n", ""},
      // The 45-field "#1" of 8.13 in 8.14: the master transformer is missing.
      {"branches814.knf", " 4 3 1 1 2 3 0.41", " 4 3 1 2 3 0.41", "invalid value;"},
      // The 33-field special transformer of 8.13 in 8.14, and the 42-field
      // three-winding transformer.
      {"branches814.knf", "SB 1 0 0 0 0 1 wahr 1 10 0.1 0 0 0 0 20 10 80 10.1 0 0 0 0",
       "SB 1 0 0 0 0 1 wahr 10 0.1 0 0 0 0 0", "invalid value;"},
      {"branches814.knf", " 2 0 1 1 1 10.5", " 2 0 1 1 10.5", "invalid value;"},
      // 8.13 and 8.12 records cut before their last number.
      {"branches813.knf", "wahr 10 0.1 0 0 0 0 0", "wahr 10 0.1 0 0 0 0", "invalid value;"},
      {"branches812.knf", " 2 0 1 1 10.5 0.1 0 0 0", " 2 0 1 1 10.5 0.1 0 0", "invalid value;"},
      // A cable "#1" reads as in 8.15: it may not end before its last flag.
      {"branches812.knf", "0.01 P 1 0", "0.01 P 1", "invalid value;"},
  };
  for (const auto& c : cases) {
    const std::string text = testing::PosFixture(c.File);
    ASSERT_NE(text.find(c.From), std::string::npos) << c.File << c.From;
    TReadResult r = PosReadText(Replaced(text, {{c.From, c.To}}));
    if (*c.Error == 0) {
      EXPECT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
      EXPECT_EQ(r.Failed, 0) << c.File << c.To;
    } else {
      ASSERT_FALSE(r.Errors.empty()) << c.File << c.To;
      EXPECT_NE(r.Errors[0].find(c.Error), std::string::npos) << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << c.File << c.To;
    }
  }
}

// Ki and Tau of an 8.13 "#2" are read when given and 0 when the record ends
// after Tapmax; 8.12 ignores them.
TEST(PosRead812Branches, KiAndTau) {
  const std::string type = "#2 kort 0.4 10 0.4 4 5 1 0.5 0.1 0.2 20 D YN 5 1 2.5 -5 0 5";
  const struct {
    const char* File;
    std::string Line;
    double Ki;
    double Tau;
  } cases[] = {
      {"branches814.knf", type + " 0.5 2\n", 0.5, 2},
      {"branches813.knf", type + " 0.5 2\n", 0.5, 2},
      {"branches813.knf", type + " 0.5 x\n", 0.5, 0},
      {"branches813.knf", type + "\n", 0, 0},
      {"branches812.knf", type + " 0.5 2\n", 0, 0},
  };
  for (const auto& c : cases) {
    std::string text = testing::PosFixture(c.File);
    const std::string first = text.find(type + " 0 0\n") != std::string::npos ? type + " 0 0\n" : type + "\n";
    TReadResult r = PosReadText(Replaced(text, {{first, c.Line}}));
    ASSERT_TRUE(r.Errors.empty()) << c.File << c.Line << r.Errors[0];
    const auto* t = Named<TTrafo>(r.Netwerk->TakLijst, "T1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TrafoType->Ki, c.Ki) << c.File << c.Line;
    EXPECT_EQ(t->TrafoType->Tau, c.Tau) << c.File << c.Line;
  }
}

// 8.13 and 8.12 derive own voltage control from the measuring side: any side
// but 0 for a transformer, a side above 0 for a special and a three-winding
// transformer. A special transformer's power control comes from one code.
TEST(PosRead812Branches, ControlFromSideAndCode) {
  const struct {
    const char* File;
    const char* Object;  // T1, ST1 or D1
    std::string From;
    std::string To;
    bool Own;
    bool PowerPresent = false;
    bool PowerOn = false;
  } cases[] = {
      {"branches813.knf", "T1", " 4 3 1 2 3 0.41", " 4 3 1 -1 3 0.41", true},
      {"branches813.knf", "T1", " 4 3 1 2 3 0.41", " 4 3 1 0 3 0.41", false},
      {"branches812.knf", "T1", " 4 3 1 2 3 0.41", " 4 3 1 -1 3 0.41", true},
      {"branches813.knf", "ST1", "SB 1 0 0 0 0 1 wahr 10 0.1 0 0 0 0 0", "SB 1 0 0 0 0 -1 wahr 10 0.1 0 0 -1 0 0",
       false, true, false},
      {"branches813.knf", "ST1", "SB 1 0 0 0 0 1 wahr 10 0.1 0 0 0 0 0", "SB 1 0 0 0 0 2 wahr 10 0.1 0 0 2 0 0", true,
       false, false},
      {"branches813.knf", "ST1", "SB 1 0 0 0 0 1 wahr 10 0.1 0 0 0 0 0", "SB 1 0 0 0 0 1 wahr 10 0.1 0 0 1 5 9", true,
       true, true},
      {"branches812.knf", "ST1", "SB 1 0 0 0 0 1 wahr 10 0.1 0 0 0 0 0", "SB 1 0 0 0 0 0 wahr 10 0.1 0 0 -1 0 0", false,
       true, false},
      {"branches813.knf", "D1", " 2 0 1 1 10.5", " 2 0 1 -1 10.5", false},
      {"branches812.knf", "D1", " 2 0 1 1 10.5", " 2 0 1 2 10.5", true},
      // 8.14 reads the flag itself, whatever the side.
      {"branches814.knf", "T1", " 4 3 1 1 2 3 0.41", " 4 3 0 1 2 3 0.41", false},
      {"branches814.knf", "ST1", "SB 1 0 0 0 0 1 wahr 1 ", "SB 1 0 0 0 0 1 wahr -1 ", true},
  };
  for (const auto& c : cases) {
    TReadResult r = PosReadText(Replaced(testing::PosFixture(c.File), {{c.From, c.To}}));
    ASSERT_TRUE(r.Errors.empty()) << c.File << c.To << r.Errors[0];
    const std::string what = std::string(c.File) + " " + c.To;
    if (std::string(c.Object) == "D1") {
      ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u);
      EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.EigenAanwezig, c.Own) << what;
    } else if (std::string(c.Object) == "T1") {
      const auto* t = Named<TTrafo>(r.Netwerk->TakLijst, "T1");
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->SpanningsRegeling.EigenAanwezig, c.Own) << what;
    } else {
      const auto* st = Named<TSpecialTrafo>(r.Netwerk->TakLijst, "ST1");
      ASSERT_NE(st, nullptr);
      EXPECT_EQ(st->SpanningsRegeling.EigenAanwezig, c.Own) << what;
      EXPECT_EQ(st->VermogensRegeling.Aanwezig, c.PowerPresent) << what;
      EXPECT_EQ(st->VermogensRegeling.Aan, c.PowerOn) << what;
    }
  }
  // The side and the code are stored as read; the power limits follow the code.
  TReadResult r = PosReadText(Replaced(testing::PosFixture("branches813.knf"),
                                       {{"wahr 10 0.1 0 0 0 0 0", "wahr 10 0.1 0 0 1 5 9"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const auto* st = Named<TSpecialTrafo>(r.Netwerk->TakLijst, "ST1");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->SpanningsRegeling.Meetzijde, 1);
  EXPECT_EQ(st->SpanningsRegeling.Status, 1);
  EXPECT_EQ(st->VermogensRegeling.Pmin, 5.0);
  EXPECT_EQ(st->VermogensRegeling.Pmax, 9.0);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
