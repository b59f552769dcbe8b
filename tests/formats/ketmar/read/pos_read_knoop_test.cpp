// The Ketmar positional nodes and node presentations of every positional
// version.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <thread>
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
#include "platform/errors.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosRead;
using testing::TReadResult;
using testing::OldHeadNode;
using testing::NodeTail;
using testing::Named;
using testing::Repeat;
using TStrings = std::vector<std::string>;
using testing::Read94;
using testing::Read95;
using testing::ReadBoth;
using testing::Masked;
using testing::TGroupRead;
using testing::NodeLine;
using testing::NodePresentation;

// ---- 8.15 to 9.1 ----

// The own voltage limits: none in 8.15, optional in 9.0, all three required
// in 9.1.
TEST(PosRead91Records, NodeOwnLimits) {
  // The tail holds two limits, which is one too few for 9.1, enough for 9.0 and two surplus fields
  // for 8.15.
  const std::string n28 = "[NODE]\r\n" + OldHeadNode("1", "0", 16, " 0.9 1.1");
  TReadResult r91 = PosRead("K9.1", n28);
  ASSERT_EQ(r91.Errors.size(), 1u);
  EXPECT_TRUE(r91.Errors[0].ends_with(": invalid value;")) << r91.Errors[0];
  EXPECT_TRUE(r91.Netwerk->KnoopLijst.empty());
  TReadResult r90 = PosRead("K9.0", n28);
  // The message after the assertion is evaluated only when it fails, so indexing the empty list
  // does no harm on the passing path.
  ASSERT_TRUE(r90.Errors.empty()) << r90.Errors[0];
  EXPECT_EQ(r90.Netwerk->KnoopLijst[0]->EigenUmin, 0.9);
  EXPECT_EQ(r90.Netwerk->KnoopLijst[0]->EigenUmax, 1.1);
  TReadResult r815 = PosRead("K8.15", n28);
  ASSERT_TRUE(r815.Errors.empty());
  // Fields past the end of the 8.15 layout are ignored, not rejected, and the limit stays 0.
  EXPECT_EQ(r815.Netwerk->KnoopLijst[0]->EigenUmin, 0);
  // 9.0: a missing or malformed limit is no error.
  TReadResult cut = PosRead("K9.0", "[NODE]\r\n" + OldHeadNode("1", "0", 16) + OldHeadNode("2", "0", 16, " x"));
  EXPECT_TRUE(cut.Errors.empty());
  EXPECT_EQ(cut.Netwerk->KnoopLijst.size(), 2u);
  TReadResult r91full = PosRead("K9.1", "[NODE]\r\n" + OldHeadNode("1", "0", 16, " 0.9 1.1 0.05"));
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
  // The flag sits in different places, so the same text means different things. A missing flag is
  // true in 8.15 but false in 9.0. In the last case 9.1 takes the ninth field, 1, as the flag;
  // everything after it shifts by one, the line runs one field short and the node is refused. A
  // third customer value of 3 is ignored before 9.1.
  const Case cases[] = {
      {"K8.15", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0", 0, true, false},
      {"K9.0", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0 0", 0, false, false},
      {"K9.0", "1 2", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0", 0, false, false},
      {"K9.1", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 0 1 2 0.1 0.2 0.3 0", 3, false, false},
      {"K9.1", "1 2", "0 1 0.5 1 0 0.5 0.4 1 0 1 2 0.1 0.2 0.3 0", 0, false, false},
      {"K9.1", "1 2 3", "0 1 0.5 1 0 0.5 0.4 1 1 2 0.1 0.2 0.3 0", 3, true, true},
  };
  for (const Case& c : cases) {
    TReadResult r = PosRead(c.tag, "[NODE]\r\n" + OldHeadNode("1", "0", NodeTail(c.tag)) + "#4 e n a p w f " + c.klant +
                                    "\r\n#5 " + c.installatie + "\r\n");
    // This check can fail in both directions, so the list may be empty when the message is built
    // and the first error is taken only if there is one.
    EXPECT_EQ(r.Errors.empty(), !c.bad) << c.tag << c.installatie << (r.Errors.empty() ? "" : r.Errors[0]);
    if (c.bad) continue;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << c.tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Klant.GecontracteerdVermogen, 2) << c.tag;
    EXPECT_EQ(k.Klant.GecontracteerdVermogenTeruglevering, c.teruglevering) << c.tag << c.klant;
    EXPECT_EQ(k.Installatie.KbKpauto, c.kbkpauto) << c.tag << c.installatie;
    EXPECT_EQ(k.Installatie.Kt, 1) << c.tag;
    // The last of the three dimensions shows that the fields after the flag are still lined up in
    // each layout.
    EXPECT_EQ(k.Installatie.GeslotenAfmetingen[2], 0.3) << c.tag;
  }
}

// ---- 9.2 and 9.3 ----

const std::string kNode = "[NODE]\r\n#1 1 45000 0 0 0 N1 '' '' 10 1 '' ''" + Repeat("0", 19) + "\r\n";

TEST(PosRead92Nodes, IconAndPresentation) {
  const std::string body = "[SHEET]\r\n#1 1 Net 0 0 100 100\r\n" + kNode + "#6 icoon 255 0 1 2\r\n" +
                           "#9 1 0 0 1 0 1 1 0 0 10 Arial" + Repeat("0", 10) + " 7 8\r\n";
  // Both versions get the same text. 9.2 must skip the "#6" line and the two trailing icon offsets
  // without an error, leaving the defaults; 9.3 reads them.
  TReadResult r92 = PosRead("K9.2", body);
  TReadResult r93 = PosRead("K9.3", body);
  ASSERT_EQ(r92.Netwerk->KnoopLijst.size(), 1u);
  ASSERT_EQ(r93.Netwerk->KnoopLijst.size(), 1u);
  const TKnooppunt& k92 = *r92.Netwerk->KnoopLijst[0];
  const TKnooppunt& k93 = *r93.Netwerk->KnoopLijst[0];
  EXPECT_EQ(k92.Icoon.Tekst, "");
  EXPECT_EQ(k92.Icoon.Grootte, 1);
  EXPECT_EQ(k93.Icoon.Tekst, "icoon");
  EXPECT_EQ(k93.Icoon.Grootte, 2);
  EXPECT_EQ(CheckedCast<TKnooppuntPresentatie>(k92.Presentaties[0].get())->IcoonX, 0);
  EXPECT_EQ(CheckedCast<TKnooppuntPresentatie>(k93.Presentaties[0].get())->IcoonX, 7);
}

// The year comes out of the type text: four digits standing by themselves, and of two years the
// later one in the text. Five digits, a letter stuck to the year, or 2101 give no year, while a
// hyphen in front is no obstacle.
TEST(PosRead92Nodes, JointYearFromType) {
  const std::pair<const char*, const char*> cases[] = {
      {"'joint 1975'", "1975"}, {"'joint (1968) 2003'", "2003"}, {"joint-1968", "1968"},
      {"2101", ""},             {"19755", ""},                   {"1975b", ""},
  };
  std::string nodes = "[NODE]\r\n";
  // The line joins nodes 1 and 2, so both must exist before its section is read.
  for (const char* nr : {"1", "2"})
    nodes += std::string("#1 ") + nr + " 45000 0 0 0 N" + nr + " '' '' 10 1 '' ''" + Repeat("0", 19) + "\r\n";
  for (const auto& [type, jaar] : cases) {
    // A fourth and fifth token (the 9.5 year and failure rate) are not read.
    TReadResult r = PosRead("K9.3", nodes + "[LINE]\r\n#1 1 45000 0 0 0 1 2 V1 1 1 '' '' 0 '' '' 0 0 0 0 0 0\r\n" +
                                     "#2 0.1 0.1 0 0 0 0 200 0 0 10 40 80 160 1 deel\r\n#4 5 52 " + type +
                                     " 1990 0.5\r\n");
    const TVerbinding* v = Named<TVerbinding>(r.Netwerk->TakLijst, "V1");
    ASSERT_NE(v, nullptr) << type << (r.Errors.empty() ? "" : r.Errors[0]);
    ASSERT_EQ(v->Moffen.size(), 1u) << type;
    // Where the type holds no year the result is empty; the 1990 that follows it does not serve as
    // a substitute.
    EXPECT_EQ(v->Moffen[0]->Jaar, jaar) << type;
    EXPECT_EQ(v->Moffen[0]->Faalfrequentie, 0) << type;
  }
}

// ---- 9.4 and 9.5 ----

TEST(PosReadKnoop, RecordsOfANode) {
  // One node with nearly every record kind it can own, so a field read one place too far shows up
  // in the values below. Most checks look at a late field of their line for that reason.
  const std::string body = "[NODE]\n" + NodeLine(3, "Noord") + "#2 10 630 40 16 1\n#3 V1 S 259 0.5 0 1 2 3 Naar Info\n"
                           "#3 V2 S 0 0 0 0 0 0 a b\n#4 ean naam adres pc plaats vlak 1 2 3 regel1\x14regel2\n"
                           "#5 2 1 0.5 1 1 0.8 0.9 1 0 1.1 0 1 2 3 1\n#6 Ico 1 2 3 4\n"
                           "#55 Diff 1 2 3 4 5 6 7 8 9 0.2 0.3\n#8  extra \n#10 een\x14twee\n" +
                           NodePresentation("1", "29", "-30", "1", "5");
  for (TReadResult& r : ReadBoth(body)) {
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Nr, 3);
    EXPECT_EQ(k.Creatietijd, 45000);
    EXPECT_EQ(k.Revisiedatum, 2);
    EXPECT_EQ(k.Naam, "Noord");
    EXPECT_EQ(k.ID, "ID");
    EXPECT_EQ(k.Unom, 10);
    EXPECT_EQ(k.Functie, "F");
    EXPECT_EQ(k.Railtype->Inom, 630);
    ASSERT_EQ(k.Velden.size(), 2u);
    EXPECT_EQ(k.Velden[0].InstallatieType, 3);  // the low byte of 259
    EXPECT_EQ(k.Velden[0].GeslotenAfmetingen[2], 3);
    EXPECT_EQ(k.Velden[0].Info, "Info");
    EXPECT_EQ(k.Klant.GecontracteerdVermogenTeruglevering, 3);
    EXPECT_EQ(k.Installatie.Kt, 1.1);
    EXPECT_TRUE(k.Installatie.Lichtboogbeveiliging);
    EXPECT_EQ(k.Icoon.Grootte, 4);
    EXPECT_TRUE(k.DifferentiaalBeveiliging.Aanwezig);
    EXPECT_TRUE(k.DifferentiaalBeveiliging.Actief);
    // The nine integers after the name end with this one, and the two factors follow it.
    EXPECT_EQ(k.DifferentiaalBeveiliging.Type_.dId, 9);
    EXPECT_EQ(k.DifferentiaalBeveiliging.k2, 0.3);
    EXPECT_EQ(k.Bijzonderheden, TStrings{"extra"});
    // Only the start is compared, so text appended after the note would not fail the test.
    EXPECT_TRUE(k.Notitie.starts_with("een\r\ntwee"));
    ASSERT_EQ(k.Presentaties.size(), 1u);
    const auto& p = *CheckedCast<TKnooppuntPresentatie>(k.Presentaties[0].get());
    // Coordinates are put on multiples of 20: 29 goes to 20, and -30, halfway between two
    // multiples, goes to -40.
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Y, -40);
    EXPECT_EQ(p.Symbool, ksVerticaal);
    // The line says 5; a vertical or horizontal bar is stored one larger, a closed circle is not.
    EXPECT_EQ(p.Grootte, 6);
    EXPECT_EQ(p.NotitieY, 6);
    EXPECT_EQ(p.IcoonY, 8);
    // The body has no sheet section, so the sheet was made for the number 1 and named after it.
    EXPECT_EQ(p.Sheet->Naam, "Blad 1");
  }
  // The contract came with 9.5: 9.4 reads nine fields.
  EXPECT_EQ(Read95(body).Netwerk->KnoopLijst[0]->Klant.Contract, "regel1\r\nregel2");
  EXPECT_EQ(Read94(body).Netwerk->KnoopLijst[0]->Klant.Contract, "");
}

TEST(PosReadKnoop, Presentations) {
  struct Case {
    std::string line;
    TKnooppuntSymbool symbol;
    int16_t size;
    bool accepted;
  };
  // Symbol codes 1 and 2 become the two bars and gain one in size, so 5 becomes 6 and -3 becomes
  // -2. The codes 11, 99 and 0 all end as the closed circle and keep their size, so an unknown
  // code is no error.
  const Case cases[] = {
      {NodePresentation("1", "0", "0", "1", "5"), ksVerticaal, 6, true},
      {NodePresentation("1", "0", "0", "2", "-3"), ksHorizontaal, -2, true},
      {NodePresentation("1", "0", "0", "11", "5"), ksDichteCirkel, 5, true},
      {NodePresentation("1", "0", "0", "99", "5"), ksDichteCirkel, 5, true},
      {NodePresentation("1", "0", "0", "0", "5"), ksDichteCirkel, 5, true},
      // The icon offsets may be missing; NotitieY may not.
      {NodePresentation("1", "0", "0", "0", "5", ""), ksDichteCirkel, 5, true},
      {"#9 1 0 0 0 255 5 1 0 0 10 Arial 0 0 0 0 1 2 3 4 5\n", ksDichteCirkel, 5, false},
  };
  for (const Case& c : cases) {
    for (TReadResult& r : ReadBoth("[NODE]\n" + NodeLine(1, "N") + c.line)) {
      ASSERT_EQ(r.Netwerk->KnoopLijst.size(), c.accepted ? 1u : 0u) << c.line;
      // An unreadable presentation takes its whole node along, so no node is left to inspect.
      if (!c.accepted) {
        EXPECT_EQ(Masked(r.Errors), TStrings{"Knooppunt N (ID) {G}: invalid value;"});
        continue;
      }
      const auto& p = *CheckedCast<TKnooppuntPresentatie>(r.Netwerk->KnoopLijst[0]->Presentaties[0].get());
      EXPECT_EQ(p.Symbool, c.symbol) << c.line;
      EXPECT_EQ(p.Grootte, c.size) << c.line;
    }
  }
  // 32767 fits in 16 bits by itself; the one added for a bar makes it 32768 and causes the range
  // error. With a circle the size would not grow.
  EXPECT_THROW(Read95("[NODE]\n" + NodeLine(1, "N") + NodePresentation("1", "0", "0", "1", "32767")), ERangeError);
  // The X is already a multiple of 20 and fits in 32 bits, but it lies only 7 below 2147483647, so
  // the arithmetic that puts it on the grid overflows.
  EXPECT_THROW(Read94("[NODE]\n" + NodeLine(1, "N") + NodePresentation("1", "2147483640", "0", "1", "1")),
               EIntOverflow);
}

TEST(PosReadKnoop, SheetsOfPresentations) {
  // The sheet section comes after the node that refers to it, which is the order under test.
  TReadResult r = Read95("[NODE]\n" + NodeLine(1, "N") + NodePresentation("12", "0", "0", "0", "1") +
                         NodePresentation("0", "0", "0", "0", "1") + "[SHEET]\n#1 12 Later 0 0 100 100\n");
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u);
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
  ASSERT_EQ(k.Presentaties.size(), 2u);
  // The presentation needed sheet 12 before its own record came, so a sheet was made and took the
  // number. The real record is then refused as a double, and its name Later is lost; sheets must
  // precede nodes to keep their names.
  EXPECT_EQ(k.Presentaties[0]->Sheet->Naam, "Blad 12");
  // No sheet for 0: the presentation stays with its node, deleted and unplaced.
  EXPECT_EQ(k.Presentaties[1]->Sheet, nullptr);
  EXPECT_TRUE(k.Presentaties[1]->Deleted);
  EXPECT_TRUE(k.Presentaties[1]->Unplaced);
  EXPECT_EQ(Masked(r.Errors), TStrings{"Blad Later {G}: double number;"});
}

TEST(PosReadKnoop, TestsAndFinish) {
  // Kort has two bad lines, "#2 1" and "#9 x", but gives a single error: after the first the
  // record is already lost. C follows to show that reading resumes cleanly at the next "#1".
  for (TReadResult& r : ReadBoth("[NODE]\n" + NodeLine(1, "A") + NodeLine(1, "B") + NodeLine(2, "Nul", "0") +
                                 NodeLine(3, "Kort") + "#2 1\n#9 x\n" + NodeLine(4, "C"))) {
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
    // The refused nodes leave no gaps, so C directly follows A.
    EXPECT_EQ(r.Netwerk->KnoopLijst[1]->Naam, "C");
    const TStrings errors = Masked(r.Errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Knooppunt B (ID) {G}: double number;");
    EXPECT_TRUE(errors[1].starts_with("Knooppunt Nul (ID) {G}: Unom te klein")) << errors[1];
    EXPECT_EQ(errors[2], "Knooppunt Kort (ID) {G}: invalid value;");
  }
  // A number this large is no entry in the error list but ends the whole read.
  EXPECT_THROW(Read95("[NODE]\n" + NodeLine(300000, "Ver")), ERangeError);
}

TEST(PosReadKnoop, DifferentialBreakersKeptUntilTheLastLine) {
  TGroupRead r(PositionalReadOf(K95), "#1 9 0 0 0 0 D '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n#56 0 7 0\n#56 3\n"
                            "#56 4\n");
  pos::ReadNodeSection(r.R);
  // The prepared network already holds a node, so the one from the text is at index 1.
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[1];
  const auto* parked = CheckedCast<TParkedLines>(k.DevObject[1].Parked.get());
  ASSERT_NE(parked, nullptr);
  // Zeros are skipped and the remaining numbers keep their order across the three "#56" lines,
  // each as a line of its own: 0 7 0 yields just 7, then 3 and 4 follow.
  EXPECT_EQ(parked->Lines, (TStrings{"differentiaalbeveiligingvermogenschakelaar=7",
                                     "differentiaalbeveiligingvermogenschakelaar=3",
                                     "differentiaalbeveiligingvermogenschakelaar=4"}));
  // With the option byte no presentation is read and no note kept.
  TGroupRead o(PositionalReadOf(K94), NodeLine(9, "O") + NodePresentation("1", "0", "0", "0", "1") + "#10 note\n", 1);
  pos::ReadNodeSection(o.R);
  // The option drops parts of the node, not the node itself, which is still added beside the
  // prepared one.
  ASSERT_EQ(o.Netwerk->KnoopLijst.size(), 2u);
  EXPECT_TRUE(o.Netwerk->KnoopLijst[1]->Presentaties.empty());
  EXPECT_TRUE(o.Netwerk->KnoopLijst[1]->ForceUndeleted);
  EXPECT_TRUE(o.Netwerk->KnoopLijst[1]->Notitie.empty());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
