// The Ketmar positional branch sections of every positional version: links,
// lines, cables, coils and transformers (two-winding, special and
// three-winding) with their type records and control.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "entry/loadutils.h"
#include "entry/loadutils_oud.h"
#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/Utils.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "pos812mask.h"
#include "pos_v9_4.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::Replaced;
using testing::TReadResult;
using testing::ReadCleanOverNodes89;
using testing::Transformers89;
using testing::PosFixture;
using testing::PosReadText;
using testing::ReadClean;
using testing::MaskSpecialControl;
using testing::PosRead;
using testing::OldHeadNode;
using testing::NodeTail;
using testing::TextLines;
using TStrings = std::vector<std::string>;
using testing::Read94;
using testing::Read95;
using testing::ReadBoth;
using testing::Masked;
using testing::TGroupRead;
using testing::kTwoNodes;
using testing::BranchHead;
using testing::BranchPresentation;
using testing::ReadWith;
using namespace testing::v9_4;

// ---- 8.6 to 8.8 ----

// The transformer band of the three versions: lower and upper voltage give
// the set point and dead band, the two-winding transformer keeps them as
// its first load-dependent limits.
TEST(PosRead88TakElement, ControlBand) {
  for (const TPosVersion* v : {&PositionalReadOf(K86), &PositionalReadOf(K87), &PositionalReadOf(K88)}) {
    TReadResult r = ReadCleanOverNodes89(*v, Replaced(Transformers89(), {{" 3 1 2 3 0.375 0.4375 0 0 2\n",
                                                                " 3 1 1 3 10.5 11.5 0 0 2\n"}}));
    const auto* t = Named<TTrafo>(r.Netwerk->TakLijst, "T1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->SpanningsRegeling.Uset, 11.0) << TagOf(v->Version);
    EXPECT_EQ(t->SpanningsRegeling.Uband, 1.0) << TagOf(v->Version);
    EXPECT_TRUE(t->SpanningsRegeling.EigenAanwezig);
    EXPECT_EQ(t->SpanningsRegeling.Belastingafhankelijk[1].Umin[1], 10.5);
    EXPECT_EQ(t->SpanningsRegeling.Belastingafhankelijk[1].Umax[1], 11.5);
  }
}

// ---- 8.9 to 8.11 ----

// The 8.12 branch fixture with what an older version cannot give set to what
// its reader leaves.
std::string Branches812As(const std::string& Version) {
  return testing::MaskBranches812(PosFixture("branches812.knf"), Version);
}

// The branch fixtures of 8.11, 8.10 and 8.9 read into the dump of the 8.12
// network, once it gives what the older versions cannot as they leave it.
TEST(PosRead811Branches, SameNetworkAsThe812Layout) {
  for (const std::string v : {"811", "810", "89"}) {
    TReadResult ref = ReadClean(Branches812As(v), "8.12 for " + v);
    TReadResult r = ReadClean(PosFixture("branches" + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
    EXPECT_EQ(dump, expected) << v << testing::FirstDifference(dump, expected);
    EXPECT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u) << v;
  }
}

// 8.9 gives the voltage control of the three transformer kinds as a band:
// the set point is its middle, the dead band its width; only the two-winding
// transformer keeps the limits, in its first load-dependent item, whose
// powers keep the factory's (8.9 has no control kind and no compounding).
TEST(PosRead811Branches, ControlBandOf89) {
  TReadResult r = ReadClean(Replaced(PosFixture("branches89.knf"),
                                     {{" 3 1 2 3 0.375 0.4375 0 0 2\n", " 3 1 1 3 10,0 11,0 0 0 2\n"},
                                      {"wahr 9.75 10.25 0", "wahr 9,5 10,5 0"},
                                      {" 1 1 10.25 10.75 0", " 1 1 10,5 11,5 0"}}),
                            "8.9 bands");
  const auto* t = Named<TTrafo>(r.Netwerk->TakLijst, "T1");
  ASSERT_NE(t, nullptr);
  const TTrafoSpanningsRegeling& s = t->SpanningsRegeling;
  EXPECT_EQ(s.Uset, 10.5);
  EXPECT_EQ(s.Uband, 1.0);
  EXPECT_EQ(s.Belastingafhankelijk[1].Umin[1], 10.0);
  EXPECT_EQ(s.Belastingafhankelijk[1].Umax[1], 11.0);
  EXPECT_EQ(s.Belastingafhankelijk[1].Pmin[1], -100);
  EXPECT_EQ(s.Belastingafhankelijk[1].Pmax[1], 100);
  EXPECT_TRUE(s.Terugc);
  EXPECT_EQ(s.InstellingSoort, 0);
  EXPECT_EQ(s.Rc, 0.0);
  EXPECT_EQ(s.MeesterTrafo, Named<TTrafo>(r.Netwerk->TakLijst, "T2"));
  const auto* st = Named<TSpecialTrafo>(r.Netwerk->TakLijst, "ST1");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->SpanningsRegeling.Uset, 10.0);
  EXPECT_EQ(st->SpanningsRegeling.Uband, 1.0);
  EXPECT_EQ(st->SpanningsRegeling.Umin[1], 0.0);
  ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.Uset, 11.0);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.Uband, 1.0);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.Belastingafhankelijk[1].Umin[1], 0.0);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead811Branches, RecordDifferences) {
  const struct {
    const char* File;
    std::string From;
    std::string To;
    const char* Error;  // empty: read without errors
  } cases[] = {
      // A series without points: 8.9 and 8.10 read a first pair all the
      // same, 8.11 keeps an empty series.
      {"branches810.knf", "#7 5.1 52.1 5.2 52.2\n", "#7\n", "invalid value;"},
      {"branches89.knf", "#6 5.1 52.1 5.2 52.2\n", "#6 \n", "invalid value;"},
      {"branches811.knf", "#7 5.1 52.1 5.2 52.2\n", "#7\n", ""},
      {"branches811.knf", "#6 5.1 52.1 5.2 52.2\n", "#6\n", ""},
      // No transformer dynamics before 8.12: the record is passed over.
      {"branches811.knf", "#8 Cprim_nF=2,5\n", "#3 x\n#8 Cprim_nF=2,5\n", ""},
      // The band of 8.9 is two numbers: an 8.9 record cut before the master
      // transformer fails, and so do the bands.
      {"branches89.knf", " 0.375 0.4375 0 0 2\n", " 0.375 0.4375 0 0\n", "invalid value;"},
      {"branches89.knf", "wahr 9.75 10.25 0 0 0 0 0\n", "wahr 9.75 x 0 0 0 0 0\n", "invalid value;"},
      {"branches89.knf", " 1 1 10.25 10.75 0 0 0\n", " 1 1 10.25 10.75 0 0\n", "invalid value;"},
      // A band whose mean is beyond the range of a number.
      {"branches89.knf", "wahr 9.75 10.25 0", "wahr 1e308 1e308 0", "invalid value;"},
  };
  for (const auto& c : cases) {
    const std::string text = PosFixture(c.File);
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
  // The 8.11 cable's empty series stays.
  TReadResult r = ReadClean(Replaced(PosFixture("branches811.knf"), {{"#7 5.1 52.1 5.2 52.2\n", "#7\n"}}), "8.11");
  const auto* k = Named<TKabel>(r.Netwerk->TakLijst, "K1");
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->GeoSeriesLijst.size(), 1u);
  EXPECT_TRUE(k->GeoSeriesLijst[0].empty());
}

// ---- 8.12 to 8.14 ----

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

// ---- 8.15 to 9.1 ----

// Rated currents merged on a line part, with the note of the dropped ones;
// the resistance symbol only in 9.1 (optional there).
TEST(PosRead91Records, Lines) {
  for (const char* tag : {"K8.15", "K9.1"}) {
    std::string body = "[NODE]\r\n" + OldHeadNode("1", "0", NodeTail(tag)) + OldHeadNode("2", "0", NodeTail(tag)) +
                       "[LINE]\r\n#1 1 0 0 1 2 V1 1 1 '' '' 0 '' '' 0 0 0 0 0" +
                       (std::string(tag) == "K9.1" ? " 1" : "") +
                       "\r\n#2 0.1 0.1 0 0 0 0 200 250 150 10 40 80 160 1 deel\r\n#4 5 52 'mof 1975' 2001 0.5\r\n";
    TReadResult r = PosRead(tag, body);
    ASSERT_TRUE(r.Errors.empty()) << tag << r.Errors[0];
    const TVerbinding* v = Named<TVerbinding>(r.Netwerk->TakLijst, "V1");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Verbindingdelen[0]->Inom, 150);
    EXPECT_NE(v->Notitie.find("Inom1 (200 A) & Inom2 (250 A) zijn vervallen."), std::string::npos) << v->Notitie;
    EXPECT_EQ(v->Weerstandsymbool, std::string(tag) == "K9.1");
    ASSERT_EQ(v->Moffen.size(), 1u);
    EXPECT_EQ(v->Moffen[0]->Jaar, "1975");
  }
}

// The narrowing of the transformer fields: 8.15 stores its earthing checked
// and its tap unclamped, 9.0 and 9.1 clamp both.
TEST(PosRead91Records, TransformerNarrowing) {
  const std::string t91 = testing::PosFixture("branches91.knf");
  const std::string from = "TT 0.4 0 150 0 0 0 0 1 0 0 4 3 ";
  for (const char* tag : {"K8.15", "K9.0", "K9.1"}) {
    const std::string text =
        std::string(tag) == "K9.1" ? t91 : testing::PosFixture(std::string(tag) == "K9.0" ? "branches90.knf" : "branches815.knf");
    const bool old = std::string(tag) == "K8.15";
    // The check resets a tap beyond the type's range and notes the value read.
    TReadResult tap = PosReadText(Replaced(text, {{from, "TT 0.4 0 150 0 0 0 0 1 0 0 4 40000 "}}));
    ASSERT_TRUE(tap.Errors.empty()) << tag << tap.Errors[0];
    const std::string tapNote = Named<TTrafo>(tap.Netwerk->TakLijst, "T1")->Notitie;
    EXPECT_NE(tapNote.find(old ? "Trapstand: 40000 -->" : "Trapstand: 32767 -->"), std::string::npos) << tapNote;
    const std::string earthing = Replaced(text, {{from, "TT 0.4 0 150 200 0 0 0 1 0 0 4 3 "}});
    if (old) {
      EXPECT_THROW(PosReadText(earthing), ERangeError);
    } else {
      // The delta winding cannot be earthed: the check notes the value read.
      TReadResult r = PosReadText(earthing);
      const std::string note = Named<TTrafo>(r.Netwerk->TakLijst, "T1")->Notitie;
      EXPECT_NE(note.find("Sterpuntaarding1: 127 -->"), std::string::npos) << note;
    }
    // "Cprim_nF=2,5": taken in 9.0 and 9.1, not in 8.15.
    TReadResult r = PosReadText(text);
    const TTrafo* t1 = Named<TTrafo>(r.Netwerk->TakLijst, "T1");
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->TrafoType->C1, old ? 0 : 2.5) << tag;
    // A master transformer named later resolves.
    EXPECT_EQ(t1->SpanningsRegeling.MeesterTrafo, Named<TTrafo>(r.Netwerk->TakLijst, "T2")) << tag;
    ASSERT_NE(t1->SpanningsRegeling.MeesterTrafo, nullptr);
    // The three-winding transformer: earthing and fixed tap checked in 8.15.
    const std::string dw = "DT 1 0.5 0.5 150 150 0 ";
    const std::string dwEarthing = Replaced(text, {{dw, "DT 1 0.5 0.5 150 150 200 "}});
    if (old) {
      EXPECT_THROW(PosReadText(dwEarthing), ERangeError);
    } else {
      EXPECT_EQ(PosReadText(dwEarthing).Netwerk->DwTrafoLijst[0]->N1, 127) << tag;
    }
  }
}

// The special transformer's earthing and motor-start flag: behind the phase
// shift in 9.1, optional trailing fields in 9.0, absent in 8.15 (taps
// unclamped there); the booster loses its earthing after the check.
TEST(PosRead91Records, SpecialTransformer) {
  const std::string from = "SB 1 0 0 0 0 1 wahr";
  struct Case {
    const char* file;
    std::string to;
    double tap;
    int8_t n;  // read N before the booster rule
  };
  // A non-booster (kind 1) shows the earthing as read.
  const std::string kind1 = "#2 1 booster";
  const Case cases[] = {
      {"branches815.knf", "SB 1 0 40000 -40000 7 1 wahr", 40000, 0},
      {"branches90.knf", "SB 1 0 40000 -40000 7 1 wahr", 32767, 0},
  };
  for (const Case& c : cases) {
    TReadResult r = PosReadText(Replaced(testing::PosFixture(c.file), {{from, c.to}, {"#2 11 booster", kind1}}));
    ASSERT_TRUE(r.Errors.empty()) << c.file << r.Errors[0];
    const TSpecialTrafo* st = Named<TSpecialTrafo>(r.Netwerk->TakLijst, "ST1");
    ASSERT_NE(st, nullptr);
    // The check resets taps beyond the type's range and notes the values read.
    const bool wide = c.tap == 40000;
    EXPECT_NE(st->Notitie.find(wide ? "Trapstand: 40000 -->" : "Trapstand: 32767 -->"), std::string::npos)
        << st->Notitie;
    EXPECT_EQ(st->Trapstand_b, wide ? -40000 : -32768) << c.file;
    EXPECT_EQ(st->Trapstand_c, 7) << c.file;
  }
  // 9.0: the trailing fields are read when they are there, an earthing of
  // 200 is the range error.
  const std::string text90 = Replaced(testing::PosFixture("branches90.knf"), {{"#2 11 booster", kind1}});
  const std::string tail = "80 10.1 0 0 0 0 0 0 0 0";
  TReadResult full = PosReadText(Replaced(text90, {{tail, "80 10.1 0 0 0 0 3 0.5 0.25 1"}}));
  ASSERT_TRUE(full.Errors.empty()) << full.Errors[0];
  const TSpecialTrafo* st = Named<TSpecialTrafo>(full.Netwerk->TakLijst, "ST1");
  EXPECT_EQ(st->N, 3);
  EXPECT_EQ(st->Xe, 0.25);
  EXPECT_TRUE(st->VoorMotorstart);
  TReadResult cut = PosReadText(Replaced(text90, {{tail, "80 10.1 0 0 0 0 3"}}));
  ASSERT_TRUE(cut.Errors.empty());
  EXPECT_EQ(Named<TSpecialTrafo>(cut.Netwerk->TakLijst, "ST1")->N, 3);
  EXPECT_THROW(PosReadText(Replaced(text90, {{tail, "80 10.1 0 0 0 0 200"}})), ERangeError);
  // 9.1: the earthing behind the phase shift; the booster rule after the
  // check; no tap table.
  TReadResult r91 = PosReadText(Replaced(testing::PosFixture("branches91.knf"), {{"SB 1 0 0 0 0 0", "SB 1 0 5 1 2 1"}}));
  ASSERT_TRUE(r91.Errors.empty()) << r91.Errors[0];
  st = Named<TSpecialTrafo>(r91.Netwerk->TakLijst, "ST1");
  EXPECT_EQ(st->N, 1);
  EXPECT_EQ(st->Re, 0);
  EXPECT_TRUE(st->VoorMotorstart);
  TReadResult tapTable = PosReadText(Replaced(testing::PosFixture("branches91.knf"), {{"[THREEWINDINGSTRANSFORMER]",
                                                                         "#3 -1 1.9 4.9\n[THREEWINDINGSTRANSFORMER]"}}));
  ASSERT_TRUE(tapTable.Errors.empty());
  EXPECT_TRUE(Named<TSpecialTrafo>(tapTable.Netwerk->TakLijst, "ST1")->Trapstand_Uk_Pk_Z0.empty());
}

// ---- 9.2 and 9.3 ----

// Branches: 9.2 and 9.3 read these sections alike; the capacitances come from
// the extra lines, the booster loses its earthing, tap tables have three
// fields.
TEST(PosRead92Fixtures, Branches) {
  TReadResult r92 = PosReadText(testing::PosFixture("branches92.knf"));
  TReadResult r93 = PosReadText(testing::PosFixture("branches93.knf"));
  ASSERT_TRUE(r93.Errors.empty()) << r93.Errors[0];
  EXPECT_TRUE(r92.Errors.empty());
  EXPECT_EQ(testing::DumpNetwerk(*r92.Netwerk), testing::DumpNetwerk(*r93.Netwerk));
  const TTrafo* t1 = Named<TTrafo>(r93.Netwerk->TakLijst, "T1");
  const TTrafo* t2 = Named<TTrafo>(r93.Netwerk->TakLijst, "T2");
  ASSERT_NE(t1, nullptr);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t1->TrafoType->C1, 2.5);
  EXPECT_EQ(t1->TrafoType->C2, 0);  // two different values
  EXPECT_EQ(t1->TrafoType->C12, 0);
  EXPECT_EQ(t2->TrafoType->C1, 0);
  EXPECT_EQ(t1->SpanningsRegeling.MeesterTrafo, t2);
  const TSpecialTrafo* st = Named<TSpecialTrafo>(r93.Netwerk->TakLijst, "ST1");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->N, 1);
  ASSERT_EQ(st->Trapstand_Uk_Pk_Z0.size(), 2u);
  EXPECT_EQ(st->Trapstand_Uk_Pk_Z0[1].Uk, 2);
  EXPECT_EQ(st->Trapstand_Uk_Pk_Z0[1].Pk, 5);
  EXPECT_EQ(st->Trapstand_Uk_Pk_Z0[1].Z0, 0);
}

// ---- 9.4 and 9.5 ----

TEST(PosReadTak, Links) {
  const std::string body = kTwoNodes + "[LINK]\n" + BranchHead(1, "1 2") + " 2 0 5 6\n" + BranchHead(2, "1 2") +
                           " 1 1 400 16\n" + BranchHead(3, "1 2", "True 0") + " 1 0\n" + BranchHead(4, "1 2", "1") +
                           "\n";
  for (TReadResult& r : ReadBoth(body)) {
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 3u) << (r.Errors.empty() ? "" : r.Errors[0]);
    const TLink& free = *CheckedCast<TLink>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(free.RailVastheid, 2);
    EXPECT_FALSE(free.Beperkt);
    EXPECT_EQ(free.Inom, 10000);
    EXPECT_EQ(free.Ik1s, 1000);
    EXPECT_EQ(free.FirstKnoop->Naam, "A");
    EXPECT_EQ(free.SecVoeding, "s2");
    EXPECT_EQ(free.Reparatieduur, 2);
    EXPECT_TRUE(free.FirstClosed);
    const TLink& limited = *CheckedCast<TLink>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(limited.Inom, 400);
    EXPECT_EQ(limited.Ik1s, 16);
    const TLink& open = *CheckedCast<TLink>(r.Netwerk->TakLijst[2].get());
    EXPECT_FALSE(open.FirstClosed);
    EXPECT_FALSE(open.SecClosed);
    ASSERT_EQ(r.Netwerk->KnoopLijst[0]->FirstTakken.size(), 3u);
    // The link that stops before its position 21 is a bad value.
    EXPECT_EQ(Masked(r.Errors).size(), 1u);
  }
  // A node later in the file is none: the check rejects the branch.
  TReadResult later = Read95("[LINK]\n" + BranchHead(1, "1 2") + " 1 0\n" + kTwoNodes);
  EXPECT_TRUE(later.Netwerk->TakLijst.empty());
  EXPECT_EQ(later.Failed, 1);
  EXPECT_THROW(Read95(kTwoNodes + "[LINK]\n" + BranchHead(100000, "1 2") + " 1 0\n"), ERangeError);
}

TEST(PosReadTak, BranchPresentations) {
  struct Case {
    std::string line;
    bool placed;
    size_t first, second;
  };
  const Case cases[] = {
      {BranchPresentation("1", "x # 31 -9 30 -30 ## 9 10"), true, 2, 1},
      {BranchPresentation("1", "# 100 200 120 200 ## 300 400 ### 1 1"), true, 2, 1},
      // No sheet; a sheet without the second node; corners on one side only;
      // no corners at all.
      {BranchPresentation("0", "# 0 0 ## 100 0"), false, 1, 1},
      {BranchPresentation("2", "# 0 0 ## 100 0"), false, 1, 1},
      {BranchPresentation("1", "# 0 0"), false, 1, 0},
      {BranchPresentation("1", ""), false, 0, 0},
  };
  for (const Case& c : cases) {
    for (TReadResult& r : ReadBoth(kTwoNodes + "[LINK]\n" + BranchHead(1, "1 2") + " 1 0\n" + c.line)) {
      ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << c.line;
      const TTak& t = *r.Netwerk->TakLijst[0];
      const auto& p = *CheckedCast<TTakPresentatie>(t.Presentaties.at(0).get());
      EXPECT_EQ(!p.Unplaced, c.placed) << c.line;
      EXPECT_EQ(p.Deleted, !c.placed) << c.line;
      ASSERT_EQ(p.FirstHoeken.size(), c.first) << c.line;
      ASSERT_EQ(p.SecHoeken.size(), c.second) << c.line;
      EXPECT_EQ(p.MidStringsY, 6);
      EXPECT_TRUE(p.FirstVlagOmgekeerd);
      if (c.placed) {
        EXPECT_EQ(p.FirstKnooppuntPresentatie, r.Netwerk->KnoopLijst[0]->Presentaties[0].get());
      }
    }
  }
  // The corners of the examples, snapped to the grid.
  TReadResult r = Read95(kTwoNodes + "[LINK]\n" + BranchHead(1, "1 2") + " 1 0\n" + cases[0].line);
  const auto& p = *CheckedCast<TTakPresentatie>(r.Netwerk->TakLijst[0]->Presentaties[0].get());
  EXPECT_EQ(std::make_pair(p.FirstHoeken[0]->X, p.FirstHoeken[0]->Y), std::make_pair(40, 0));
  EXPECT_EQ(std::make_pair(p.FirstHoeken[1]->X, p.FirstHoeken[1]->Y), std::make_pair(40, -40));
  EXPECT_EQ(std::make_pair(p.SecHoeken[0]->X, p.SecHoeken[0]->Y), std::make_pair(0, 20));
  // A lone X is a bad value.
  EXPECT_EQ(Read94(kTwoNodes + "[LINK]\n" + BranchHead(1, "1 2") + " 1 0\n" + BranchPresentation("1", "# 0 0 ## 5"))
                .Netwerk->TakLijst.size(),
            0u);
}

TEST(PosReadTak, Lines) {
  const std::string body = kTwoNodes + "[LINE]\n" + BranchHead(1, "1 2") + " 1\n#10 eerst\n" +
                           "#2 0.1 0.2 0.3 0.01 0.02 0.03 200 0 150 10 40 80 160 1000 deel1\n" +
                           "#2 0.1 0.2 0.3 0.01 0.02 0.03 200 300 150 10 40 80 160 500\n" +
                           "#4 1.5 2.5 'Mof 1985 GPLK' 1990 0.01\n#7\n#7 1 2 3 4\n" + BranchHead(99999, "1 2") + " 0\n" +
                           "#2 0 0 0 0 0 0 100 0 0 10 40 80 160 1\n#10 later\n" + BranchHead(3, "1 2") + " 0\n#7 1 2 3\n";
  TReadResult r94 = Read94(body);
  TReadResult r95 = Read95(body);
  for (TReadResult* r : {&r94, &r95}) {
    ASSERT_EQ(r->Netwerk->TakLijst.size(), 2u) << (r->Errors.empty() ? "" : r->Errors[0]);
    const TVerbinding& v = *CheckedCast<TVerbinding>(r->Netwerk->TakLijst[0].get());
    EXPECT_TRUE(v.Weerstandsymbool);
    ASSERT_EQ(v.Verbindingdelen.size(), 2u);
    EXPECT_EQ(v.Verbindingdelen[0]->Inom, 150);
    EXPECT_EQ(v.Verbindingdelen[0]->TR, 40);
    EXPECT_EQ(v.Verbindingdelen[0]->Omschrijving, "deel1");
    EXPECT_EQ(v.Verbindingdelen[1]->Inom, 150);
    EXPECT_EQ(v.Notitie, "eerst\r\nInom1 (200 A) is vervallen.\r\nInom1 (200 A) & Inom2 (300 A) zijn vervallen.");
    ASSERT_EQ(v.GeoSeriesLijst.size(), 2u);
    EXPECT_TRUE(v.GeoSeriesLijst[0].empty());
    EXPECT_EQ(v.GeoSeriesLijst[1].size(), 2u);
    ASSERT_EQ(v.Moffen.size(), 1u);
    EXPECT_EQ(v.Moffen[0]->GeoPunt->Y, 2.5);
    EXPECT_EQ(v.Moffen[0]->Type_, "Mof 1985 GPLK");
    // A "#10" after a merge note replaces the whole note.
    EXPECT_EQ(r->Netwerk->TakLijst[1]->Notitie, "later");
    EXPECT_EQ(r->Netwerk->TakLijst[1]->Nr, 99999);
    EXPECT_EQ(Masked(r->Errors).size(), 1u);  // the odd series of line 3
  }
  // 9.5 joints carry year and failure frequency; 9.4 takes the year from the type.
  const TMof& m95 = *CheckedCast<TVerbinding>(r95.Netwerk->TakLijst[0].get())->Moffen[0];
  EXPECT_EQ(m95.Jaar, "1990");
  EXPECT_EQ(m95.Faalfrequentie, 0.01);
  const TMof& m94 = *CheckedCast<TVerbinding>(r94.Netwerk->TakLijst[0].get())->Moffen[0];
  EXPECT_EQ(m94.Jaar, "1985");
  EXPECT_EQ(m94.Faalfrequentie, 0);
}

TEST(PosReadTak, JointYears) {
  const std::pair<const char*, const char*> cases[] = {
      {"'Mof 1985'", "1985"}, {"'A 1990 B 2001'", "2001"}, {"'Mof 2105'", ""}, {"'Mof 19851'", ""}, {"X1985", ""},
  };
  for (const auto& [type, year] : cases) {
    TReadResult r = Read94(kTwoNodes + "[LINE]\n" + BranchHead(1, "1 2") + " 0\n#2 0 0 0 0 0 0 100 0 0 10 40 80 160 1\n"
                           "#4 0 0 " + type + "\n");
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << type;
    EXPECT_EQ(CheckedCast<TVerbinding>(r.Netwerk->TakLijst[0].get())->Moffen.at(0)->Jaar, year) << type;
  }
}

// With the option byte a branch keeps its extra lines but reads no note and
// no presentation ("#9" only marks it undeleted).
TEST(PosReadTak, OptionByte) {
  TGroupRead o(PositionalReadOf(K95), "", 1);
  TOwned<TVerbinding> v = CreateVerbinding(o.Netwerk.get(), nullptr, nullptr);
  bool bad = false;
  const std::pair<const char*, const char*> records[] = {
      {"#8", " x "}, {"#10", "note"}, {"#9", "1 255 1 1 0 0 10 Arial 0 0 0 1 2 3 4 5 6 7 8 9 10 1 0 # 0 0 ## 0 0"}};
  for (const auto& [tag, rest] : records) {
    TFieldCursor c(rest, bad);
    EXPECT_TRUE(pos::ReadBranchShared(o.R, tag, c, *v));
  }
  EXPECT_EQ(v->Bijzonderheden, TStrings{"x"});
  EXPECT_TRUE(v->Notitie.empty());
  EXPECT_TRUE(v->Presentaties.empty());
  EXPECT_TRUE(v->ForceUndeleted);
  // Through the reader entry: the line part is read, joint and series not.
  TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  ReaderOf(K95)(TextLines("K9.5\nNETWORK\n" + kTwoNodes + "[LINE]\n" + BranchHead(1, "1 2") +
                                 " 0\n#2 0 0 0 0 0 0 100 0 0 10 40 80 160 1\n#4 0 0 m 1990 0\n#7 1 2\n"),
                       *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 1);
  ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
  const TVerbinding& line = *CheckedCast<TVerbinding>(r.Netwerk->TakLijst[0].get());
  EXPECT_EQ(line.Verbindingdelen.size(), 1u);
  EXPECT_TRUE(line.Moffen.empty());
  EXPECT_TRUE(line.GeoSeriesLijst.empty());
}

const std::string kKabeltype = " kB 10 0 0.2 0.09 0.3 0 0.6 0.3 0.2 150 1 140 1.5 130 2 120 8 20 50 160 50 150\n";

TEST(PosReadKabel, PartsTypesJointsAndSeries) {
  const std::string body = kNodes + "[CABLE]\n" + Head("1", 1, 2) + " 0.01 Pi 3 1\n#3" + kKabeltype +
                           "#6 1 2\n#2 500 1 '\"\"' 0 1 2001\n#2 300 2 'Kabel B' 1 0.9 2010\n#3" + kKabeltype +
                           "#6 5.1 52.1 5.2 52.2\n#4 5.15 52.15 'Mof 1990' 1990 0.01\n#7\n#7 1 2\n" +
                           Head("299999", 1, 2) + " 0 \xC3\xA9 1 0\n#2 1 1 A 0 1 2000\n" + Head("3", 1, 2) +
                           " 0 P 1 0\n";
  for (const bool v95 : {false, true}) {
    TReadResult r = Read(v95, body);
    EXPECT_EQ(MaskedGuids(r.Errors), TStrings{"Kabel Tak {GUID} van N1 naar N2: geen kabeldelen; "}) << v95;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u);
    const TKabel& k = *CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(k.MofFaalfrequentie, 0.01);
    EXPECT_EQ(k.DynModel, U'P');
    EXPECT_EQ(k.DynSecties, 3);
    EXPECT_TRUE(k.DynGeenC);
    ASSERT_EQ(k.Kabeldelen.size(), 2u);
    // "#3" and "#6" before the first part are ignored; the later "#3" fills
    // the second part only.
    const TKabeldeel& a = *k.Kabeldelen[0];
    const TKabeldeel& b = *k.Kabeldelen[1];
    EXPECT_EQ(a.Kabeltype->Naam, "\"\"");
    EXPECT_EQ(a.Kabeltype->ShortNaam, "");
    EXPECT_TRUE(a.GeoSerie.empty());
    EXPECT_EQ(a.Jaar, "2001");
    EXPECT_EQ(b.Lengte, 300);
    EXPECT_EQ(b.Parallel, 2);
    EXPECT_EQ(b.Kabeltype->Naam, "Kabel B");
    EXPECT_EQ(b.Gselect, 1);
    EXPECT_EQ(b.Rf, 0.9);
    EXPECT_EQ(b.Kabeltype->ShortNaam, "kB");
    EXPECT_EQ(b.Kabeltype->X, 0.09);
    EXPECT_EQ(b.Kabeltype->Inom3, 120);
    EXPECT_EQ(b.Kabeltype->Loopsnelheid, 150);
    EXPECT_EQ(b.Kabeltype->Info, "");
    EXPECT_EQ(b.Kabeltype->Voorkeur, 0);
    EXPECT_EQ(b.GeoSerie.size(), 2u);
    ASSERT_EQ(k.Moffen.size(), 1u);
    EXPECT_EQ(k.Moffen[0]->Jaar, "1990");
    EXPECT_EQ(k.Moffen[0]->Faalfrequentie, 0.01);
    ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);
    EXPECT_TRUE(k.GeoSeriesLijst[0].empty());
    const TKabel& last = *CheckedCast<TKabel>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(last.Nr, 299999);
    EXPECT_EQ(last.DynModel, U'\u00E9');
  }
}

TEST(PosReadKabel, RangeFailures) {
  const std::string part = "#2 1 1 A 0 1 2000\n";
  for (const std::string& line : {Head("300000", 1, 2) + " 0 P 1 0\n" + part, Head("1", 1, 2) + " 0\n" + part,
                                  Head("1", 1, 2) + " 0 '' 1 0\n" + part, Head("1", 1, 2) + " 0 P 40000 0\n" + part})
    for (const bool v95 : {false, true}) EXPECT_THROW(Read(v95, kNodes + "[CABLE]\n" + line), ERangeError) << line;
}

// With the option byte parts, types and extra lines are read; joints, part
// series, series and notes not.
TEST(PosReadKabel, OptionByte) {
  TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  ReaderOf(K94)(TextLines("K9.4\nNETWORK\n" + kNodes + "[CABLE]\n" + Head("1", 1, 2) +
                                 " 0 P 1 0\n#2 1 1 A 0 1 2000\n#3" + kKabeltype +
                                 "#6 1 2\n#4 0 0 m 1990 0\n#7 1 2\n#8 extra\n#10 note\n"),
                       *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 1);
  ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
  const TKabel& k = *CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get());
  ASSERT_EQ(k.Kabeldelen.size(), 1u);
  EXPECT_EQ(k.Kabeldelen[0]->Kabeltype->ShortNaam, "kB");
  EXPECT_TRUE(k.Kabeldelen[0]->GeoSerie.empty());
  EXPECT_TRUE(k.Moffen.empty());
  EXPECT_TRUE(k.GeoSeriesLijst.empty());
  EXPECT_EQ(k.Bijzonderheden, TStringList{"extra"});
  EXPECT_TRUE(k.Notitie.empty());
}

TEST(PosReadSmoorSpoel, TypeRecordAndCheck) {
  const std::string body = kNodes + "[COIL]\n" + Head("1", 1, 2) + " SK\n#2 SK1 10 400 0.01 0.5 0.02 1 0.01 0.5 10\n" +
                           Head("2", 1, 2) + " SK\n#2 SK1 10 400 0.01 0.5\n" + Head("3", 1, 2) + " ''\n";
  for (const bool v95 : {false, true}) {
    TReadResult r = Read(v95, body);
    EXPECT_EQ(MaskedGuids(r.Errors), TStrings{"Smoorspoel Tak {GUID}: N1 - N2: invalid value;"});
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u);
    const TSmoorSpoelType& t = *CheckedCast<TSmoorSpoel>(r.Netwerk->TakLijst[0].get())->SmoorSpoelType;
    EXPECT_EQ(t.Naam, "SK");
    EXPECT_EQ(t.ShortNaam, "SK1");
    EXPECT_EQ(t.Unom, 10);
    EXPECT_EQ(t.Inom, 400);
    EXPECT_EQ(t.R, 0.01);
    EXPECT_EQ(t.X2, 0.5);
    EXPECT_EQ(t.Ik2s, 10);
    // Without "#2" the check repairs the values and notes it.
    const TSmoorSpoel& bare = *CheckedCast<TSmoorSpoel>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(bare.Nr, 3);
    EXPECT_FALSE(bare.Notitie.empty());
  }
}

struct TTrafoRefs {
  std::string Aard1 = "0", Aard2 = "4", Regel = "3", Master = "0", Status = "1", Soort = "0";
};

// A transformer "#1" of 56 fields (9.5) or 51 (9.4): the curve points count
// up from 10, the capacitances are 1.1, 1.2 and 1.3.
std::string TrafoLine(bool V95, const std::string& Nr, int A, int B, const TTrafoRefs& Refs) {
  return Head(Nr, A, B) + " TT 0.4 1" + (V95 ? " 5" : "") + " 150 0 0 0 " + Refs.Aard1 + " 1 0.5 0.6 " + Refs.Aard2 +
         " 1.1 1.2 1.3 3 1 " + Refs.Status + " 2 " + Refs.Regel + " 0.41 0.01 " + Refs.Soort + " 0.1 0.2 1" +
         (V95 ? " 10 0.39 20 0.4 80 0.41 90 0.42" : " 20 0.4 80 0.41") + " " + Refs.Master + "\n";
}
std::string TrafoType(bool V95) {
  return std::string("#2 kort 0.4 10 0.4 4 5 1 0.5 0.1 0.2") + (V95 ? " 2" : "") + " 20 D yn 5 1 2.5 -5 0 5 0.7 0.8\n";
}

TEST(PosReadTrafo, FieldsOfBothLayouts) {
  for (const bool v95 : {false, true}) {
    const std::string body =
        kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, {}) + TrafoType(v95) + "#3 1 1.2 0.5 1 0.1 0.2 0.3\n";
    TReadResult r = Read(v95, body);
    ASSERT_EQ(r.Errors, TStringList{}) << v95;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u);
    const TTrafo& t = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    TOwned<TTrafo> factory = CreateTrafo(nullptr, nullptr, nullptr);
    EXPECT_EQ(t.TrafoType->Naam, "TT");
    EXPECT_TRUE(t.Stepup);
    EXPECT_EQ(t.Klok_, v95 ? 5 : 0);
    EXPECT_EQ(t.N2, 1);
    EXPECT_EQ(t.Xe2, 0.6);
    EXPECT_EQ(t.TrafoType->C1, 1.1);
    EXPECT_EQ(t.TrafoType->C2, 1.2);
    EXPECT_EQ(t.TrafoType->C12, 1.3);
    EXPECT_EQ(t.Trapstand, 3);
    const TTrafoSpanningsRegeling& s = t.SpanningsRegeling;
    EXPECT_TRUE(s.EigenAanwezig);
    EXPECT_EQ(s.Status, 1);
    EXPECT_EQ(s.Meetzijde, 2);
    EXPECT_EQ(s.Uset, 0.41);
    EXPECT_EQ(s.InstellingSoort, 0);
    EXPECT_EQ(s.Xc, 0.2);
    EXPECT_TRUE(s.Terugc);
    // The points in ascending power; 9.4 gives the inner two only.
    const TTrafoBelastingafhankelijk& c = s.Belastingafhankelijk[1];
    const TTrafoBelastingafhankelijk& f = factory->SpanningsRegeling.Belastingafhankelijk[1];
    EXPECT_EQ(c.Pmin[2], v95 ? 10 : f.Pmin[2]);
    EXPECT_EQ(c.Umin[2], v95 ? 0.39 : f.Umin[2]);
    EXPECT_EQ(c.Pmin[1], 20);
    EXPECT_EQ(c.Umin[1], 0.4);
    EXPECT_EQ(c.Pmax[1], 80);
    EXPECT_EQ(c.Umax[1], 0.41);
    EXPECT_EQ(c.Pmax[2], v95 ? 90 : f.Pmax[2]);
    EXPECT_EQ(c.Umax[2], v95 ? 0.42 : f.Umax[2]);
    EXPECT_EQ(s.Belastingafhankelijk[2].Umax[2], factory->SpanningsRegeling.Belastingafhankelijk[2].Umax[2]);
    const TTrafotype& type = *t.TrafoType;
    EXPECT_EQ(type.ShortNaam, "kort");
    EXPECT_EQ(type.Z0, 0.2);
    EXPECT_EQ(type.Zijde_Z0, v95 ? 2 : factory->TrafoType->Zijde_Z0);
    EXPECT_EQ(type.Ik2s, 20);
    EXPECT_EQ(type.Schak1, sD);
    EXPECT_EQ(type.Schak2, sYN);
    EXPECT_EQ(type.Klok, 5);
    EXPECT_EQ(type.Tapmin, -5);
    EXPECT_EQ(type.Tau, 0.8);
    // One knee flux and one ratio for the three legs, the remanence per leg.
    const TTrafoDynamischen& d = t.Dynamischen;
    EXPECT_TRUE(d.NietLineairModel);
    for (int leg = 1; leg <= 3; ++leg) {
      EXPECT_EQ(d.KnikFlux[leg], 1.2);
      EXPECT_EQ(d.LmVerhouding[leg], 0.5);
      EXPECT_EQ(d.RemanenteFluxPoot[leg], (std::array{0.1, 0.2, 0.3}[leg - 1]));
    }
  }
}

TEST(PosReadTrafo, NarrowingPerField) {
  for (const bool v95 : {false, true}) {
    const auto read = [&](const TTrafoRefs& Refs, const std::string& Type) {
      return Read(v95, kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, Refs) + Type);
    };
    TTrafoRefs status;
    status.Status = "200";
    EXPECT_THROW(read(status, ""), ERangeError);
    TTrafoRefs soort;
    soort.Soort = "200";
    TReadResult r = read(soort, "");
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u);
    // Read as 127, then brought into range by the check, which notes it.
    const TTrafo& t = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(t.SpanningsRegeling.InstellingSoort, 4);
    EXPECT_NE(t.Notitie.find(": 127 --> 4"), std::string::npos) << t.Notitie;
    for (const char* taps : {" 200 1 2.5 -5 0 5", " 5 1 2.5 -40000 0 5"}) {
      const std::string type = std::string("#2 kort 0.4 10 0.4 4 5 1 0.5 0.1 0.2") + (v95 ? " 2" : "") + " 20 D yn" +
                               taps + " 0 0\n";
      EXPECT_THROW(read({}, type), ERangeError) << taps;
    }
  }
}

TEST(PosReadTrafo, RolesResolvedAfterTheLastLine) {
  for (const bool v95 : {false, true}) {
    TTrafoRefs later;
    later.Aard1 = "7";
    later.Aard2 = "6";
    later.Regel = "6";
    later.Master = "2";
    TTrafoRefs none;
    none.Aard2 = "0";
    none.Regel = "99";
    const std::string body = kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, later) +
                             TrafoLine(v95, "2", 1, 4, none) + "[NODE]\n" + Node(6, "0.4", 1000) +
                             Node(7, "10", 1200);
    TReadResult r = Read(v95, body);
    ASSERT_EQ(r.Errors, TStringList{}) << v95;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u);
    const TTrafo& t1 = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    const TTrafo& t2 = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(t1.SpanningsRegeling.MeesterTrafo, &t2);
    EXPECT_EQ(t1.AardingsKnooppunt1, r.Netwerk->KnoopLijst[6].get());
    EXPECT_EQ(t1.AardingsKnooppunt2, r.Netwerk->KnoopLijst[5].get());
    EXPECT_EQ(t1.SpanningsRegeling.RegelKnooppunt, r.Netwerk->KnoopLijst[5].get());
    // Number 0 keeps nothing; a number that names nothing gives none.
    EXPECT_EQ(t2.SpanningsRegeling.MeesterTrafo, nullptr);
    EXPECT_EQ(t2.AardingsKnooppunt1, nullptr);
    EXPECT_EQ(t2.AardingsKnooppunt2, nullptr);
    EXPECT_EQ(t2.SpanningsRegeling.RegelKnooppunt, nullptr);
  }
}

std::string SpecialLine(bool V95, const std::string& Nr, const std::string& Status) {
  return Head(Nr, 1, 2) + " SB 1 0 0 0 0 0 -2 1 2 1 " + Status + " 1 10 0.1 0 0 0 0" +
         (V95 ? " 10 9.9 20 10 80 10.1 90 10.2" : " 20 10 80 10.1") + " 1 1 0.5 2\n";
}
const std::string kSpecialType = "#2 11 booster 1 10 10 1 2 3 4 5 6 1 0.5 0.1 0.2 20 1 1.25 -5 0 5\n";

TEST(PosReadSpecialTrafo, StatusKindAndTapTable) {
  for (const bool v95 : {false, true}) {
    const std::string body = kNodes + "[SPECIAL TRANSFORMER]\n" + SpecialLine(v95, "1", "wahr") + kSpecialType +
                             "#3 -1 1.9 4.9 0.1 0 2 5 0.2\n#3 1 2.1 5.1 0.3\n" + SpecialLine(v95, "2", "ONWAAR") +
                             kSpecialType + SpecialLine(v95, "3", "2") + SpecialLine(v95, "4", "x") + SpecialLine(v95, "5", "1") +
                             "#3 -1 1.9 4.9 0.1 0 2 5\n" + SpecialLine(v95, "6", "1") +
                             "#2 5 x 1 10 10 1 2 3 4 5 6 1 0.5 0.1 0.2 20 1 1.25 -5 0 5\n" +
                             SpecialLine(v95, "7", "1") +
                             "#2 3 spaar 1 10 10 1 2 3 4 5 6 1 0.5 0.1 0.2 20 1 1.25 -5 0 5\n" +
                             // Each kind has its own numbers.
                             "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, {});
    TReadResult r = Read(v95, body);
    // "2" and "x" are no Boolean words; a tap group cut short flags a bad
    // value; kind code 5 names no kind, which the check rejects.
    EXPECT_EQ(MaskedGuids(r.Errors), (TStrings{"Speciale transformator Tak {GUID}: N1 - N2: invalid value;",
                                          "Speciale transformator Tak {GUID}: N1 - N2: invalid value;",
                                          "Speciale transformator Tak {GUID}: N1 - N2: invalid value;",
                                          "Speciale transformator Tak {GUID} van N1 naar N2: geen soort; "}));
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 4u);
    const TSpecialTrafo& a = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(a.SpanningsRegeling.Status, 1);
    EXPECT_EQ(a.SpecialTrafoType->Soort, stBooster);
    EXPECT_EQ(a.SpecialTrafoType->Tapmax, 5);
    EXPECT_EQ(a.N, 0);
    EXPECT_EQ(a.Trapstand, -2);
    EXPECT_EQ(a.Trapstand_c, 2);
    EXPECT_EQ(a.SpanningsRegeling.Pmin[1], 20);
    EXPECT_EQ(a.SpanningsRegeling.Umax[1], 10.1);
    EXPECT_EQ(a.VermogensRegeling.Pmax, 2);
    ASSERT_EQ(a.Trapstand_Uk_Pk_Z0.size(), 3u);
    EXPECT_EQ(a.Trapstand_Uk_Pk_Z0[1].Pk, 5);
    EXPECT_EQ(a.Trapstand_Uk_Pk_Z0[2].Trapstand, 1);
    const TSpecialTrafo& b = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(b.SpanningsRegeling.Status, 0);
    // Kind code 3 derives no zero-sequence voltages in these versions.
    const TSpecialTrafo& c = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[2].get());
    EXPECT_EQ(c.SpecialTrafoType->Soort, stSpaarYNa0);
    EXPECT_EQ(c.SpecialTrafoType->Uk0_12, 0);
    EXPECT_EQ(c.SpecialTrafoType->Uk0_23, 0);
    EXPECT_EQ(r.Netwerk->TakLijst[3]->Nr, 1);
  }
  EXPECT_THROW(Read(true, kNodes + "[SPECIAL TRANSFORMER]\n" +
                              std::regex_replace(SpecialLine(true, "1", "1"), std::regex(" SB 1 0 0 "), " SB 1 0 200 ")),
               ERangeError);
}

// Between nodes 1 (10 kV), 3 (0.4 kV) and 5 (3 kV).
std::string DwTrafoLine(bool V95, const std::string& Nr, const std::string& Master) {
  return "#1 " + Nr + " 45000 0 0 0 1 3 5 D 1 0 1 v1 v2 v3 0 0 0 0 0 DT" + (V95 ? " 0.1 0.2 0.3 0.4 0.5 0.6" : "") +
         " 1 0.5 0.5 150 150 1 0 0 0 0 0 0 0 0 2 -1 1 1 1 10.5 0.1 0 0 " + Master + "\n";
}
const std::string kDwTrafoType =
    "#2 1 0.5 0.5 10 0.4 3 4 5 6 10 11 12 1 0.5 0.5 1 0.5 0.1 0.2 0.1 0.2 0.1 0.2 20 20 20 YN D D 5 5 1 1.25 -5 0 5 "
    "2 2.5 -2 0 2\n";
std::string DwDrawn(const std::string& Corners) {
  return "#9 1 400 200 255 1 1 0 0 10 Arial 0 0 0 1 2 3 4 5 6 7 8 9 10 " + Corners + "\n";
}

TEST(PosReadDwTrafo, RecordsPresentationsAndMaster) {
  for (const bool v95 : {false, true}) {
    const std::string body = kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, {}) +
                             "[THREEWINDINGSTRANSFORMER]\n" + DwTrafoLine(v95, "1", "2") + kDwTrafoType +
                             DwDrawn("# 0 0 ## 400 0 ### 800 0") + DwTrafoLine(v95, "2", "0") + kDwTrafoType +
                             DwDrawn("# 0 0 ## 400 0") + DwDrawn("");
    TReadResult r = Read(v95, body);
    ASSERT_EQ(r.Errors, TStringList{}) << v95;
    ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 2u);
    const TDwTrafo& d = *r.Netwerk->DwTrafoLijst[0];
    const TDwTrafo& e = *r.Netwerk->DwTrafoLijst[1];
    // The number of a two-winding transformer is free for a three-winding one.
    EXPECT_EQ(d.Nr, 1);
    EXPECT_FALSE(d.SecClosed);
    EXPECT_EQ(d.ThirdVeld, "v3");
    EXPECT_EQ(d.DwTrafotype->C23, v95 ? 0.6 : 0);
    EXPECT_EQ(d.Snom1_, 1);
    EXPECT_EQ(d.N1, 1);
    EXPECT_EQ(d.Trapstand_u, 2);
    EXPECT_EQ(d.Trapstand_i, -1);
    EXPECT_EQ(d.SpanningsRegeling.Meetzijde, 1);
    EXPECT_EQ(d.SpanningsRegeling.Uset, 10.5);
    EXPECT_EQ(d.DwTrafotype->Inul, 0.5);
    EXPECT_EQ(d.DwTrafotype->Z023, 0.2);
    EXPECT_EQ(d.DwTrafotype->Schak1, sYN);
    EXPECT_EQ(d.DwTrafotype->Tapmax_i, 2);
    EXPECT_EQ(d.SpanningsRegeling.MeesterTrafo, &e);
    EXPECT_EQ(e.SpanningsRegeling.MeesterTrafo, nullptr);
    const auto& p = *CheckedCast<TDwTrafoPresentatie>(d.Presentaties.at(0).get());
    EXPECT_FALSE(p.Unplaced);
    EXPECT_EQ(p.Positie->X, 400);
    EXPECT_EQ(p.ThirdStringsY, 6);
    EXPECT_EQ(p.ThirdHoeken.size(), 1u);
    EXPECT_EQ(p.ThirdKnooppuntPresentatie, r.Netwerk->KnoopLijst[4]->Presentaties[0].get());
    // An arm without corners, or no corners at all: deleted and unplaced; the
    // object stays.
    ASSERT_EQ(e.Presentaties.size(), 2u);
    for (const auto& q : e.Presentaties) {
      EXPECT_TRUE(q->Unplaced);
      EXPECT_TRUE(q->Deleted);
    }
  }
  EXPECT_THROW(Read(true, kNodes + "[THREEWINDINGSTRANSFORMER]\n" + DwTrafoLine(true, "10000", "0") + kDwTrafoType),
               ERangeError);
}

// The fields 9.4 does not hold set to what the factory gives, so that the two
// reads of one network compare.
void MaskFieldsOf94(TNetwerk& N) {
  TOwned<TTrafo> trafo = CreateTrafo(nullptr, nullptr, nullptr);
  TOwned<TSpecialTrafo> special = CreateSpecialTrafo(nullptr, nullptr, nullptr);
  for (const auto& tak : N.TakLijst) {
    if (auto* t = dynamic_cast<TTrafo*>(tak.get())) {
      t->Klok_ = 0;
      t->TrafoType->Zijde_Z0 = trafo->TrafoType->Zijde_Z0;
      TTrafoBelastingafhankelijk& c = t->SpanningsRegeling.Belastingafhankelijk[1];
      const TTrafoBelastingafhankelijk& f = trafo->SpanningsRegeling.Belastingafhankelijk[1];
      c.Pmin[2] = f.Pmin[2];
      c.Umin[2] = f.Umin[2];
      c.Pmax[2] = f.Pmax[2];
      c.Umax[2] = f.Umax[2];
    } else if (auto* s = dynamic_cast<TSpecialTrafo*>(tak.get())) {
      TSpecialTrafoSpanningsRegeling& c = s->SpanningsRegeling;
      const TSpecialTrafoSpanningsRegeling& f = special->SpanningsRegeling;
      c.Pmin[2] = f.Pmin[2];
      c.Umin[2] = f.Umin[2];
      c.Pmax[2] = f.Pmax[2];
      c.Umax[2] = f.Umax[2];
    }
  }
  for (const auto& d : N.DwTrafoLijst) {
    TDwTrafoType& t = *d->DwTrafotype;
    t.C1 = t.C2 = t.C3 = t.C12 = t.C13 = t.C23 = 0;
  }
}

TEST(PosReadFixturesIII, BothLayoutsReadCleanAndAlike) {
  std::string dumps[2];
  for (const bool v95 : {false, true}) {
    const std::string name = v95 ? "ketmar/pos/branches95.knf" : "ketmar/pos/branches94.knf";
    const TTextLines lines = testing::FixtureLines(name);
    ASSERT_FALSE(lines.empty()) << name;
    TReadResult r = ReadWith(v95 ? ReaderOf(K95) : ReaderOf(K94), lines);
    EXPECT_EQ(MaskedGuids(r.Errors), TStrings{}) << name;
    ASSERT_EQ(r.Failed, 0) << name;
    const testing::TCounts c = testing::CountObjects(*r.Netwerk);
    EXPECT_EQ(c.at("branches"), 7) << name;
    EXPECT_EQ(c.at("three-winding transformers"), 1) << name;
    EXPECT_EQ(c.at("rail systems"), 1) << name;
    EXPECT_EQ(c.at("mutuals"), 1) << name;
    for (const auto& t : r.Netwerk->TakLijst) EXPECT_FALSE(t->Presentaties.at(0)->Unplaced) << name << " " << t->Naam;
    EXPECT_FALSE(r.Netwerk->DwTrafoLijst[0]->Presentaties.at(0)->Unplaced) << name;
    const TTrafo& t1 = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[4].get());
    EXPECT_EQ(t1.SpanningsRegeling.MeesterTrafo, r.Netwerk->TakLijst[5].get()) << name;
    MaskFieldsOf94(*r.Netwerk);
    dumps[v95] = testing::DumpNetwerk(*r.Netwerk);
  }
  EXPECT_EQ(dumps[0], dumps[1]) << testing::FirstDifference(dumps[0], dumps[1]);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
