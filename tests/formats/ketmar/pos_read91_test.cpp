// The positional readers of Ketmar 8.15, 9.0 and 9.1 (frame, header and
// network-level sections, sheets, drawings, nodes and branches): the frame
// with its tags and post-read steps, the old object head, the record
// differences between the three versions, and the fixtures of the three
// layouts read into the same network as the 9.2 layout of the same records.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "entry/loadutils.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "netdump.h"
#include "postest.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::PosRead;
using testing::PosReadText;
using testing::Repeat;
using testing::Replaced;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

// A node "#1" of the old head: number, revision date, variant, then the
// fields behind it; Tail zeros after the rail type, then Extra.
std::string Node(const std::string& Nr, const std::string& Revisie, int Tail, const std::string& Extra = "") {
  return "#1 " + Nr + " " + Revisie + " 0 N" + Nr + " '' '' 10 1 '' ''" + Repeat("0", Tail) + Extra + "\r\n";
}
// The node tail of each version: 16 in 8.15, 18 in 9.0, 19 in 9.1.
int NodeTail(std::string_view Tag) { return Tag == "K8.15" ? 16 : Tag == "K9.0" ? 18 : 19; }

// ---- Frame ----

TEST(PosRead91Frame, TagsAndTheRememberedTag) {
  struct Case {
    const char* tag;
    std::string body;
    TStrings errors;
  };
  const Case cases[] = {
      {"K9.1", "K9.1A\r\n", {"Onbekende gegevens: K9.1A"}},
      {"K9.1", "K9.0\r\n", {"Onbekende gegevens: K9.0"}},
      {"K9.0", "k9.0a\r\nK9.0\r\n", {}},
      {"K9.0", "K9.1\r\n", {"Onbekende gegevens: K9.1"}},
      {"K8.15", "K8.15a\r\n", {}},
      {"K8.15", "K9.0\r\n[HOME]\r\n#1 1\r\n", {"Onbekende gegevens: K9.0", "Onbekende gegevens: [HOME]",
                                              "Onbekende gegevens: #1"}},
  };
  for (const Case& c : cases) {
    TReadResult r = PosRead(c.tag, c.body);
    EXPECT_EQ(r.Errors, c.errors) << c.tag << c.body;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.tag << c.body;
  }
  // The tag a file gives is remembered upper-cased, for the element sections
  // of 9.0; another version's tag is not skipped.
  TTextLines lines = TextLines("");
  testing::TNetwerkPtr n = testing::NewNetwerk();
  TStringList errors;
  uint8_t failed = 0;
  TPosReader r(lines, *n, errors, failed, 0, PositionalReadOf(K90));
  EXPECT_TRUE(SkipTopWord(r, AsciiUpperCase("K9.0a")));
  EXPECT_EQ(r.FileTag, "K9.0A");
  EXPECT_TRUE(SkipTopWord(r, "K9.0"));
  EXPECT_EQ(r.FileTag, "K9.0");
  EXPECT_FALSE(SkipTopWord(r, "K9.1"));
  EXPECT_EQ(r.FileTag, "K9.0");
}

// Every element, secondary and breaker section of these versions is read: a
// record cut short is an invalid object, never unknown data.
TEST(PosRead91Frame, ElementAndSecondarySectionsRead) {
  for (const char* tag : {"K8.15", "K9.0", "K9.1"}) {
    for (const char* header : {"[LOAD]", "[SOURCE]", "[FUSE]", "[CIRCUIT BREAKER]", "[PV]", "[INDICATOR]"}) {
      TReadResult r = PosRead(tag, std::string(header) + "\r\n#1 1\r\n");
      ASSERT_EQ(r.Errors.size(), 1u) << tag << header;
      EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos) << tag << header << r.Errors[0];
      EXPECT_EQ(r.Failed, 1);
    }
  }
}

// The revision date is a float truncated toward zero, range-tested before the
// conversion; an empty token is 0 and a bad value.
TEST(PosRead91Frame, RevisionDate) {
  struct Case {
    const char* revisie;
    int expected;  // -1: the range error; -2: rejected as a bad value
  };
  const Case cases[] = {{"12.7", 12},  {"-0.5", 0},     {"65535.9", 65535}, {"-1", -1},
                        {"65536", -1}, {"1e300", -1},  {"''", -2},         {"x", -2}};
  for (const char* tag : {"K8.15", "K9.0", "K9.1"}) {
    for (const Case& c : cases) {
      const std::string body = "[NODE]\r\n" + Node("1", c.revisie, NodeTail(tag));
      if (c.expected == -1) {
        EXPECT_THROW(PosRead(tag, body), ERangeError) << tag << c.revisie;
        continue;
      }
      TReadResult r = PosRead(tag, body);
      if (c.expected == -2) {
        ASSERT_EQ(r.Errors.size(), 1u) << tag << c.revisie;
        EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
        continue;
      }
      ASSERT_TRUE(r.Errors.empty()) << tag << c.revisie << r.Errors[0];
      EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Revisiedatum, c.expected) << tag << c.revisie;
    }
  }
  // 9.2 reads a clamped word after its creation time and mutation date.
  TReadResult r92 = PosRead("K9.2", "[NODE]\r\n#1 1 45000 0 70000 0 N1 '' '' 10 1 '' ''" + Repeat("0", 19) + "\r\n");
  ASSERT_TRUE(r92.Errors.empty());
  EXPECT_EQ(r92.Netwerk->KnoopLijst[0]->Revisiedatum, 65535);
}

// Every creation time of the listed kinds is 0 after the read; sheets and
// behaviours keep theirs.
TEST(PosRead91Frame, CreationTimesCleared) {
  TReadResult r = PosReadText(testing::PosFixture("branches91.knf"));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  TReadResult net = PosReadText(testing::PosFixture("net91.knf"));
  ASSERT_TRUE(net.Errors.empty()) << net.Errors[0];
  for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->Creatietijd, 0);
  for (const auto& t : r.Netwerk->TakLijst) EXPECT_EQ(t->Creatietijd, 0) << t->Naam;
  ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->Creatietijd, 0);
  ASSERT_EQ(net.Netwerk->TekstLijst.size(), 1u);
  EXPECT_EQ(net.Netwerk->TekstLijst[0]->Creatietijd, 0);
  EXPECT_EQ(net.Netwerk->KaderLijst[0]->Creatietijd, 0);
  EXPECT_EQ(net.Netwerk->LegendaLijst[0]->Creatietijd, 0);
}

// ---- Records ----

TEST(PosRead91Records, Sheets) {
  const std::string five = "[SHEET]\r\n#1 1 '' 255 20 20\r\n#2 een\r\n";
  TReadResult r815 = PosRead("K8.15", five);
  ASSERT_TRUE(r815.Errors.empty());
  ASSERT_EQ(r815.Netwerk->SheetLijst.size(), 1u);
  const TSheet& s = *r815.Netwerk->SheetLijst[0];
  EXPECT_EQ(s.Naam, "Blad 1");
  EXPECT_EQ(s.Kleur, 255);
  EXPECT_EQ(s.GrofRasterBreedte, 20);
  EXPECT_EQ(s.GrofRasterHoogte, 20);
  EXPECT_EQ(s.Commentaar, TStringList{"een"});
  for (const char* tag : {"K9.0", "K9.1"}) {
    TReadResult r = PosRead(tag, five);
    ASSERT_EQ(r.Errors.size(), 1u) << tag;
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
    EXPECT_TRUE(r.Netwerk->SheetLijst.empty());
    // The fourth field is read and dropped.
    TReadResult six = PosRead(tag, "[SHEET]\r\n#1 1 '' 255 7 20 30\r\n");
    ASSERT_TRUE(six.Errors.empty()) << tag;
    EXPECT_EQ(six.Netwerk->SheetLijst[0]->GrofRasterBreedte, 20);
    EXPECT_EQ(six.Netwerk->SheetLijst[0]->GrofRasterHoogte, 30);
  }
}

// The own voltage limits: none in 8.15, optional in 9.0, all three required
// in 9.1.
TEST(PosRead91Records, NodeOwnLimits) {
  const std::string n28 = "[NODE]\r\n" + Node("1", "0", 16, " 0.9 1.1");
  TReadResult r91 = PosRead("K9.1", n28);
  ASSERT_EQ(r91.Errors.size(), 1u);
  EXPECT_TRUE(r91.Errors[0].ends_with(": invalid value;")) << r91.Errors[0];
  EXPECT_TRUE(r91.Netwerk->KnoopLijst.empty());
  TReadResult r90 = PosRead("K9.0", n28);
  ASSERT_TRUE(r90.Errors.empty()) << r90.Errors[0];
  EXPECT_EQ(r90.Netwerk->KnoopLijst[0]->EigenUmin, 0.9);
  EXPECT_EQ(r90.Netwerk->KnoopLijst[0]->EigenUmax, 1.1);
  TReadResult r815 = PosRead("K8.15", n28);
  ASSERT_TRUE(r815.Errors.empty());
  EXPECT_EQ(r815.Netwerk->KnoopLijst[0]->EigenUmin, 0);
  // 9.0: a missing or malformed limit is no error.
  TReadResult cut = PosRead("K9.0", "[NODE]\r\n" + Node("1", "0", 16) + Node("2", "0", 16, " x"));
  EXPECT_TRUE(cut.Errors.empty());
  EXPECT_EQ(cut.Netwerk->KnoopLijst.size(), 2u);
  TReadResult r91full = PosRead("K9.1", "[NODE]\r\n" + Node("1", "0", 16, " 0.9 1.1 0.05"));
  ASSERT_TRUE(r91full.Errors.empty());
  EXPECT_EQ(r91full.Netwerk->KnoopLijst[0]->EigendUmax, 0.05);
}

// "#4" and "#5": the feed-in power from 9.1 on (optional there), the
// automatic Kb and Kp last and optional in 9.0, ninth in 9.1, absent in 8.15.
TEST(PosRead91Records, NodeCustomerAndInstallation) {
  struct Case {
    const char* tag;
    std::string klant;
    std::string installatie;
    double teruglevering;
    bool kbkpauto;
    bool bad;
  };
  const Case cases[] = {
      {"K8.15", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0", 0, true, false},
      {"K9.0", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0 0", 0, false, false},
      {"K9.0", "1 2", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0", 0, false, false},
      {"K9.1", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 0 1 2 0.1 0.2 0.3 0", 3, false, false},
      {"K9.1", "1 2", "0 1 0.5 1 0 0.5 0.4 1 0 1 2 0.1 0.2 0.3 0", 0, false, false},
      {"K9.1", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0", 3, true, true},
  };
  for (const Case& c : cases) {
    TReadResult r = PosRead(c.tag, "[NODE]\r\n" + Node("1", "0", NodeTail(c.tag)) + "#4 e n a p w f " + c.klant +
                                    "\r\n#5 " + c.installatie + "\r\n");
    EXPECT_EQ(r.Errors.empty(), !c.bad) << c.tag << c.installatie << (r.Errors.empty() ? "" : r.Errors[0]);
    if (c.bad) continue;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << c.tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Klant.GecontracteerdVermogen, 2) << c.tag;
    EXPECT_EQ(k.Klant.GecontracteerdVermogenTeruglevering, c.teruglevering) << c.tag << c.klant;
    EXPECT_EQ(k.Installatie.KbKpauto, c.kbkpauto) << c.tag << c.installatie;
    EXPECT_EQ(k.Installatie.Kt, 1) << c.tag;
    EXPECT_EQ(k.Installatie.GeslotenAfmetingen[2], 0.3) << c.tag;
  }
}

// Rated currents merged on a line part, with the note of the dropped ones;
// the resistance symbol only in 9.1 (optional there).
TEST(PosRead91Records, Lines) {
  for (const char* tag : {"K8.15", "K9.1"}) {
    std::string body = "[NODE]\r\n" + Node("1", "0", NodeTail(tag)) + Node("2", "0", NodeTail(tag)) +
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

// Profiles: 8.15 reads at most 1000 factors, the later ones keep 1.0.
TEST(PosRead91Records, ProfileFactors) {
  for (const auto& [tag, read] : {std::pair{"K8.15", 1000}, {"K9.0", 1728}, {"K9.1", 1728}}) {
    TReadResult r = PosRead(tag, "[PROFILE]\r\n#1 1 P ''\r\n#2 -1728" + Repeat("0.5", 1728) + "\r\n");
    ASSERT_TRUE(r.Errors.empty()) << tag;
    const TPatroonType& t = *r.Netwerk->PatroonLijst[0]->PatroonType;
    EXPECT_EQ(t.f[1000], 0.5) << tag;
    EXPECT_EQ(t.f[1001], read > 1000 ? 0.5 : 1.0) << tag;
    EXPECT_EQ(t.f[1728], read > 1000 ? 0.5 : 1.0) << tag;
  }
  TReadResult most = PosRead("K8.15", "[PROFILE]\r\n#1 1 P ''\r\n#2 -3456" + Repeat("0.5", 1000) + "\r\n");
  EXPECT_TRUE(most.Errors.empty());
  EXPECT_EQ(most.Netwerk->PatroonLijst[0]->PatroonType->f[3456], 1.0);
}

// A frame's text style is a checked 8-bit store up to 9.1.
TEST(PosRead91Records, FrameTextStyle) {
  const std::string text = testing::PosFixture("net91.knf");
  const std::string from = "10 Arial 0 0 0 0 0 # 0 0 0 200";
  EXPECT_THROW(PosReadText(Replaced(text, {{from, "10 Arial 200 0 0 0 0 # 0 0 0 200"}})), ERangeError);
  TReadResult r = PosReadText(Replaced(text, {{from, "10 Arial -128 0 0 0 0 # 0 0 0 200"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_EQ(CheckedCast<TKaderPresentatie>(r.Netwerk->KaderLijst[0]->Presentaties[0].get())->TekstStijl, -128);
}

// ---- Fixtures: the three layouts against the 9.2 one ----

// The same network in the 8.15, 9.0, 9.1 and 9.2 layouts: equal dumps, with
// the fields a version lacks masked (the feed-in power, the special tap
// table, and the 8.15 capacitances from the extra lines).
TEST(PosRead91Fixtures, SameNetworkAsTheNewerLayout) {
  for (const char* base : {"net", "branches"}) {
    const std::string text92 = testing::PosFixture(std::string(base) + "92.knf");
    for (const char* v : {"91", "90", "815"}) {
      std::string masked = text92;
      if (std::string(base) == "net" && std::string(v) != "91")
        masked = Replaced(masked, {{"vlak 1 2 3", "vlak 1 2 0"}});
      if (std::string(base) == "branches") masked = Replaced(masked, {{"#3 -1 1.9 4.9 0 2 5", ""}});
      TReadResult r92 = PosReadText(masked);
      ASSERT_TRUE(r92.Errors.empty()) << r92.Errors[0];
      if (std::string(base) == "branches" && std::string(v) == "815")
        Named<TTrafo>(r92.Netwerk->TakLijst, "T1")->TrafoType->C1 = 0;
      TReadResult r = PosReadText(testing::PosFixture(std::string(base) + v + ".knf"));
      ASSERT_TRUE(r.Errors.empty()) << base << v << r.Errors[0];
      EXPECT_EQ(r.Failed, 0);
      EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r92.Netwerk)) << base << v;
    }
  }
}

// Two reads of 8.15 files on two threads at once give what they give one
// after the other: the read keeps no state beyond its call.
TEST(PosRead91Fixtures, TwoThreads) {
  const std::string a = testing::PosFixture("net815.knf");
  const std::string b = testing::PosFixture("branches815.knf");
  const std::string dumpA = testing::DumpNetwerk(*PosReadText(a).Netwerk);
  const std::string dumpB = testing::DumpNetwerk(*PosReadText(b).Netwerk);
  for (int round = 0; round < 5; ++round) {
    // The reads run side by side; the dumps (which install the test clock
    // for the process) are made after both have ended.
    TReadResult gotA, gotB;
    std::thread ta([&] { gotA = PosReadText(a); });
    std::thread tb([&] { gotB = PosReadText(b); });
    ta.join();
    tb.join();
    EXPECT_EQ(testing::DumpNetwerk(*gotA.Netwerk), dumpA);
    EXPECT_EQ(testing::DumpNetwerk(*gotB.Netwerk), dumpB);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
