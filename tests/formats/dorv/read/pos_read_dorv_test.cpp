// The Dorv positional readers of 8.3, 8.4 and 8.5 on the shared positional
// core: the frame (tags, unknown data, sections not built yet), the header
// sections, [CASE], sheets, nodes and selections, and the same records read
// alike by the three entries. Fixtures under tests/data/dorv/pos.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formats/common/kwwriter.h"
#include "formats/dorv/read/possections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/calc.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Dump;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

TReadResult Read83(std::string_view Body) {
  return ReadWith(ReaderOf(D83), TextLines("D8.3\r\nNETWORK\r\n" + std::string(Body)));
}
TReadResult Read84(std::string_view Body) {
  return ReadWith(ReaderOf(D84), TextLines("D8.4\r\nNETWORK\r\n" + std::string(Body)));
}
TReadResult Read85(std::string_view Body) {
  return ReadWith(ReaderOf(D85), TextLines("D8.5\r\nNETWORK\r\n" + std::string(Body)));
}

// The messages with every GUID masked: descriptions carry the new GUID the
// factory gave.
TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

// A node "#1" of 25 fields; Flags are the six flag fields s_N_PE, s_PE_a,
// s_H1 to s_H4.
std::string NodeLine(const std::string& Nr, const std::string& Naam, const std::string& Flags = "1 0 0 1 0 1",
                     const std::string& GX = "5.5") {
  std::istringstream f(Flags);
  std::string a, b, h1, h2, h3, h4;
  f >> a >> b >> h1 >> h2 >> h3 >> h4;
  return "#1 " + Nr + " 45000 1 2 " + Naam + " Kort ID 10 F TN " + a + " " + b + " 0.5 1 2 3 200 " + h1 + " " + h2 +
         " " + h3 + " " + h4 + " " + GX + " 7 0.1 True\n";
}

// A node "#9": sheet, x, y, symbol, colour, size, then the look.
std::string NodePresentation(const std::string& Sheet, const std::string& X, const std::string& Symbol,
                             const std::string& Size) {
  return "#9 " + Sheet + " " + X + " 0 " + Symbol + " 255 " + Size + " 2 9 16 10 Arial 1 False True 3 1 2 3 4 5 6\n";
}

// ---- Frame ----

TEST(DorvPosReadFrame, TagsOfEachVersion) {
  const std::pair<TReaderEntry, std::string> cases[] = {
      {ReaderOf(D85), "D8.5\nNETWORK\n"},
      {ReaderOf(D84), "D8.4a\nNETWORK\nd8.4a\nD8.4A\n[]\n"},
      {ReaderOf(D83), "D8.3\nnetwork\n"},
  };
  for (const auto& [entry, text] : cases) {
    TReadResult r = ReadWith(entry, TextLines(text));
    EXPECT_EQ(r.Failed, 0) << text;
    EXPECT_EQ(r.Errors, TStrings{}) << text;
    EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile) << text;
  }
}

TEST(DorvPosReadFrame, UnknownData) {
  const struct {
    TReaderEntry Entry;
    std::string Body;
    TStrings Errors;
  } cases[] = {
      // Another version's tag.
      {ReaderOf(D84), "D8.5\n", {"Onbekende gegevens: D8.5"}},
      // No such section in these versions: the header and each record under it.
      {ReaderOf(D85), "[LINE]\n#1 5\n", {"Onbekende gegevens: [LINE]", "Onbekende gegevens: #1"}},
      // Sections of other products are never read as empty.
      {ReaderOf(D83), "[indicator]\n#1 1\n", {"Onbekende gegevens: [INDICATOR]", "Onbekende gegevens: #1"}},
      // Dorv 8.3 to 8.5 know "[COMMENT]" only.
      {ReaderOf(D85), "[COMMENTS]\n", {"Onbekende gegevens: [COMMENTS]"}},
      {ReaderOf(D85), "[]\n", {}},
  };
  for (const auto& c : cases) {
    TReadResult r = ReadWith(c.Entry, TextLines("D8.4\nNETWORK\n" + c.Body));
    // The 8.4 tag is unknown data to the 8.3 and 8.5 entries.
    TStrings expected = c.Errors;
    if (c.Entry != ReaderOf(D84)) expected.insert(expected.begin(), "Onbekende gegevens: D8.4");
    EXPECT_EQ(r.Errors, expected) << c.Body;
    EXPECT_EQ(r.Failed, expected.empty() ? 0 : 1) << c.Body;
  }
  // A header in lower case opens its section.
  TReadResult lower = Read85("[node]\n" + NodeLine("1", "N"));
  EXPECT_EQ(lower.Errors, TStrings{});
  EXPECT_EQ(lower.Netwerk->KnoopLijst.size(), 1u);
}

// A version without an "A" form of its tag (8.0 to 8.2) skips only its tag:
// an empty first word (a line that starts with a TAB) stays unknown data.
TEST(DorvPosReadFrame, AVersionWithoutATagAForm) {
  ASSERT_TRUE(RowOf(D82).TagA.empty());
  const TTextLines lines = TextLines("D8.2\nNETWORK\n\tx\nD8.2A\n");
  TStringList errors, warnings;
  uint8_t failed = 0;
  auto netwerk = testing::NewNetwerk();
  ReadPositionalNetwerk(lines, *netwerk, errors, warnings, failed, nullptr, 0, PositionalReadOf(D82));
  EXPECT_EQ(errors, (TStrings{"Onbekende gegevens: ", "Onbekende gegevens: D8.2A"}));
  EXPECT_EQ(Read85("\tx\n").Errors, TStrings{"Onbekende gegevens: "});
}

// ---- Header sections ----

TEST(DorvPosReadHeader, OptionsAndProperties) {
  TReadResult r = Read85(
      "[OPTIONS]\ncurrency=EUR\n[PROPERTIES]\nUSER=Piet\nUSER=PIET\nHISTORY=h\nHISTORY=h\nDATE=abc\n"
      "ASKHISTORY=TRUE\nSAVEHISTORY=0\nINVISIBLE=a\nINVISIBLE=A\nBY=ik \n");
  EXPECT_EQ(r.Failed, 0);
  const TNetwerkEigenschappen& e = *r.Netwerk->Eigenschappen;
  EXPECT_EQ(r.Netwerk->Valuta, "EUR");
  EXPECT_EQ(e.Gebruikers, TStrings{"Piet"});
  EXPECT_EQ(e.Historie, (TStrings{"h", "h"}));
  EXPECT_EQ(e.Datum, 0);
  EXPECT_TRUE(e.HistorieVragen);
  EXPECT_FALSE(e.HistorieAltijd);
  EXPECT_EQ(e.OnzichtbareKenmerken, TStrings{"a"});
  EXPECT_EQ(e.Door, "ik ");
  // The key keeps a blank before the "=": no key.
  EXPECT_EQ(Read84("[OPTIONS]\nCURRENCY =EUR\n").Netwerk->Valuta, "");
}

// A Boolean of the history keys is "True"/"False" in any case or a number
// in the platform's number grammar (leading blanks allowed, nothing after
// it); anything else ends the read.
TEST(DorvPosReadHeader, ABooleanThatIsNoneEndsTheRead) {
  EXPECT_TRUE(Read83("[PROPERTIES]\nASKHISTORY= 1\n").Netwerk->Eigenschappen->HistorieVragen);
  for (const char* value : {"ja", "WAAR", "", " true", "true ", "1 "}) {
    for (const char* key : {"ASKHISTORY", "SAVEHISTORY"}) {
      const std::string body = std::string("[PROPERTIES]\n") + key + "=" + value + "\n";
      try {
        Read83(body);
        ADD_FAILURE() << body;
      } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(value) + "' is not a valid boolean value");
      }
    }
  }
}

TEST(DorvPosReadHeader, LineSectionsAndCases) {
  TReadResult r = Read84(
      "[COMMENT]\neen\n\n* ster\n  twee\n[HYPERLINKS]\nh\n[VARIABLES]\nv\n"
      "[CASE]\nCALCULATION=XX\nNAME=Weg\nDATE=45000\nCALCULATION = lf\nNAME = Loadflow\nDATE=45000.5 rest\n"
      "Extra = 1 \nCALCULATION=SC\nDATE=nee\n");
  EXPECT_EQ(r.Failed, 0);
  EXPECT_EQ(r.Netwerk->Commentaar, (TStrings{"een", "", "* ster", "  twee"}));
  EXPECT_EQ(r.Netwerk->Hyperlinks, TStrings{"h"});
  EXPECT_EQ(r.Netwerk->Variabelen, TStrings{"v"});
  const auto& cases = r.Netwerk->Cases;
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(cases[0]->Berekening, CodeToBerekening("LF"));
  EXPECT_EQ(cases[0]->Naam, "Loadflow");
  EXPECT_EQ(cases[0]->Datum, 45000.5);
  EXPECT_EQ(cases[0]->Strings, TStrings{"Extra = 1 "});
  EXPECT_EQ(cases[1]->Berekening, CodeToBerekening("SC"));
  EXPECT_EQ(cases[1]->Datum, 0);
}

// ---- Sheets ----

TEST(DorvPosReadSheet, NamesCommentsAndTests) {
  TReadResult r = Read85(
      "[SHEET]\n#1 1 '' 0 0 100 100\n#2 eerste  \n  #2 x\n#2\n#1 2 A 15790320 0 200 300\n#1 3 ' ' 0 0 100 100\n"
      "#1 2 Dubbel 0 0 100 100\n#2 weg\n#1 4 Pi'et 0 0 100 100\n#1 5 Kort 0 0\n");
  const auto& sheets = r.Netwerk->SheetLijst;
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0]->Naam, "Blad 1");
  EXPECT_EQ(sheets[1]->Naam, "A");
  EXPECT_EQ(sheets[2]->Naam, "Blad 2");
  EXPECT_EQ(sheets[0]->Commentaar, (TStrings{"eerste  ", "x", ""}));
  EXPECT_EQ(sheets[1]->Kleur, 15790320);
  EXPECT_EQ(sheets[1]->GrofRasterHoogte, 300);
  EXPECT_TRUE(sheets[1]->Commentaar.empty());
  // Checked without repair: a quote rejects the sheet.
  EXPECT_EQ(Masked(r.Errors), (TStrings{"Blad Dubbel {G}: double number;", "Blad Pi'et {G}: Naam bevat quote(s); ",
                                        "Blad Kort {G}: invalid value;"}));
  EXPECT_EQ(r.Failed, 1);
  EXPECT_THROW(Read83("[SHEET]\n#1 10000 a 0 0 1 1\n"), ERangeError);
  EXPECT_THROW(Read83("[SHEET]\n#1 0 a 0 0 1 1\n"), ERangeError);
}

// ---- Nodes ----

// The records of a node, read alike by the three entries.
TEST(DorvPosReadKnoop, RecordsOfANode) {
  for (auto* read : {Read83, Read84, Read85}) {
    TReadResult r = read("[SHEET]\n#1 1 Een 0 0 100 100\n[NODE]\n" + NodeLine("7", "Noo'rd") +
                         "#2 ignored\n#3 A B C\n#3 D\n#8  extra \n#10 een\x14twee\n" +
                         NodePresentation("1", "29", "1", "3") + NodePresentation("5", "-31", "11", "3") +
                         NodePresentation("0", "0", "2", "4"));
    ASSERT_EQ(r.Errors, TStrings{});
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u);
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Nr, 7);
    EXPECT_EQ(k.Creatietijd, 45000);
    EXPECT_EQ(k.Mutatiedatum, 1);
    EXPECT_EQ(k.Revisiedatum, 2);
    EXPECT_EQ(k.Naam, "Noo_rd");  // the node check repairs
    EXPECT_EQ(k.ShortNaam, "Kort");
    EXPECT_EQ(k.Unom, 10);
    EXPECT_EQ(k.Functie, "F");
    EXPECT_EQ(k.Aardingsconfiguratie, "TN");
    EXPECT_TRUE(k.s_N_PE);
    EXPECT_FALSE(k.s_PE_a);
    EXPECT_EQ(k.Ra, 0.5);
    EXPECT_EQ(k.k_H1, 1);
    EXPECT_EQ(k.k_H3, 3);
    EXPECT_EQ(k.k_H4, 127);  // clamped
    EXPECT_FALSE(k.s_H1);
    EXPECT_TRUE(k.s_H2);
    EXPECT_TRUE(k.s_H4);
    EXPECT_EQ(k.GX, 5.5);
    EXPECT_EQ(k.GY, 7);
    EXPECT_EQ(k.Faalfrequentie, 0.1);
    EXPECT_TRUE(k.Risico);
    TStrings velden;
    for (const auto& v : k.Velden) velden.push_back(v.Naam);
    EXPECT_EQ(velden, (TStrings{"A", "B", "C", "D"}));
    EXPECT_EQ(k.Bijzonderheden, TStrings{"extra"});
    EXPECT_EQ(k.Notitie, "een\r\ntwee");
    ASSERT_EQ(k.Presentaties.size(), 3u);
    const auto& p = *CheckedCast<TKnooppuntPresentatie>(k.Presentaties[0].get());
    EXPECT_EQ(p.Sheet->Naam, "Een");
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Symbool, ksVerticaal);
    EXPECT_EQ(p.Grootte, 4);  // a bar's size is even
    EXPECT_EQ(p.Kleur, 255);
    EXPECT_EQ(p.Dikte, 2);
    EXPECT_EQ(p.TekstKleur, 16);
    EXPECT_EQ(p.TekstGrootte, 10);
    EXPECT_EQ(p.Lettertype, "Arial");
    EXPECT_EQ(p.TekstStijl, 1);
    EXPECT_FALSE(p.GeenTekst);
    EXPECT_TRUE(p.TekstOpDeKop);
    EXPECT_EQ(p.SchuineTekst, 3);
    EXPECT_EQ(p.UpStringsX, 1);
    EXPECT_EQ(p.StoringStringsY, 4);
    EXPECT_EQ(p.NotitieY, 6);
    const auto& circle = *CheckedCast<TKnooppuntPresentatie>(k.Presentaties[1].get());
    EXPECT_EQ(circle.Sheet->Naam, "Blad 5");  // made on the spot
    EXPECT_EQ(circle.X, -40);
    EXPECT_EQ(circle.Grootte, 3);
    // No sheet for 0: kept, deleted and unplaced.
    EXPECT_EQ(k.Presentaties[2]->Sheet, nullptr);
    EXPECT_TRUE(k.Presentaties[2]->Deleted);
    EXPECT_TRUE(k.Presentaties[2]->Unplaced);
  }
}

TEST(DorvPosReadKnoop, FieldsThatNeverFlag) {
  // Flags read "True" as False; an unreadable GX is 0; both accept the node.
  TReadResult r = Read85("[NODE]\n" + NodeLine("1", "N", "True True 1 x 0 1", "nee"));
  ASSERT_EQ(r.Errors, TStrings{});
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
  EXPECT_FALSE(k.s_N_PE);
  EXPECT_FALSE(k.s_PE_a);
  EXPECT_TRUE(k.s_H1);
  EXPECT_FALSE(k.s_H2);
  EXPECT_EQ(k.GX, 0);
}

TEST(DorvPosReadKnoop, TestsAndFinish) {
  TReadResult r = Read83("[NODE]\n" + NodeLine("1", "A") + NodeLine("1", "B") + "#1 2 45000 1 2 Kort\n#3 x\n" +
                         NodeLine("3", "Slecht") + "#9 1 0 0 1 255 x\n" + NodeLine("4", "C"));
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
  EXPECT_EQ(r.Netwerk->KnoopLijst[1]->Naam, "C");
  EXPECT_EQ(Masked(r.Errors), (TStrings{"Knooppunt B (ID) {G}: double number;", "Knooppunt Kort () {G}: invalid value;",
                                        "Knooppunt Slecht (ID) {G}: invalid value;"}));
  EXPECT_EQ(r.Failed, 1);
}

// Numbers outside the node table, a bar size whose even value does not fit
// and a coordinate that snaps beyond 32 bits end the read.
TEST(DorvPosReadKnoop, RangeFailuresEndTheRead) {
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("0", "Nul") + NodeLine("1", "x") + "#1 bad\n"), ERangeError);
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("300000", "Ver")), ERangeError);
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("1", "N") + NodePresentation("1", "0", "1", "32767")), ERangeError);
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("1", "N") + NodePresentation("1", "2147483640", "11", "1")), EIntOverflow);
  // Not a bar: the size stays.
  TReadResult r = Read85("[NODE]\n" + NodeLine("1", "N") + NodePresentation("1", "0", "11", "32767"));
  EXPECT_EQ(r.Errors, TStrings{});
}

// ---- Selections ----

TEST(DorvPosReadSelectie, FoundWhenReadAndNeverRejected) {
  TReadResult r = Read85("[SELECTION]\n#1 Vooraf\n#2 N7\n[NODE]\n" + NodeLine("7", "A") + NodeLine("8", "B") +
                         "[SELECTION]\n#1\n#2 N7 n8 N99\n#1 ''\n#2\n#1 Vooraf\n");
  EXPECT_EQ(r.Errors, TStrings{});
  const auto& s = r.Netwerk->SelectieLijst;
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0]->Naam, "Vooraf");
  EXPECT_TRUE(s[0]->KetmarObjecten.empty());
  EXPECT_EQ(s[1]->Naam, "Selectie 1");
  ASSERT_EQ(s[1]->KetmarObjecten.size(), 2u);
  EXPECT_EQ(s[1]->KetmarObjecten[0], r.Netwerk->KnoopLijst[0].get());
  EXPECT_EQ(s[1]->KetmarObjecten[1], r.Netwerk->KnoopLijst[1].get());
  EXPECT_EQ(s[2]->Naam, "Selectie 2");
  // An empty selection whose name is taken is kept.
  EXPECT_EQ(s[3]->Naam, "Vooraf");
}

// ---- Versions ----

TEST(DorvPosReadVersions, TheSameRecordsGiveTheSameNetwork) {
  const TTextLines lines = FixtureLines("dorv/pos/d84_net.dnf");
  ASSERT_GT(lines.size(), 2u);
  TReadResult r84 = ReadWith(ReaderOf(D84), lines);
  EXPECT_EQ(r84.Errors, TStrings{});
  EXPECT_EQ(r84.Netwerk->KnoopLijst.size(), 2u);
  EXPECT_EQ(r84.Netwerk->SelectieLijst.size(), 1u);
  const std::string dump = Dump(*r84.Netwerk);
  TReadResult r83 = ReadWith(ReaderOf(D83), testing::WithFirstLine(lines, "D8.3"));
  TReadResult r85 = ReadWith(ReaderOf(D85), testing::WithFirstLine(lines, "D8.5a"));
  EXPECT_EQ(r83.Errors, TStrings{});
  EXPECT_EQ(r85.Errors, TStrings{});
  EXPECT_EQ(Dump(*r83.Netwerk), dump);
  EXPECT_EQ(Dump(*r85.Netwerk), dump);
}

// Profiles, GM types, a cable with a connection group and a home with every
// block, a battery and a PV, in the layout of each version: 8.4 and 8.5 give
// the same network, 8.3 its own (no battery along the cable, the old
// charging points as GM items); each reads back from D8.12 as it was.
TEST(DorvPosReadVersions, ConnectionsThroughD812) {
  std::string dumps[3];
  int n = 0;
  for (const auto& [entry, file] : {std::pair{ReaderOf(D83), "dorv/pos/d83_connections.dnf"},
                                    std::pair{ReaderOf(D84), "dorv/pos/d84_connections.dnf"},
                                    std::pair{ReaderOf(D85), "dorv/pos/d85_connections.dnf"}}) {
    const TReadResult r = ReadWith(entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Netwerk->TakLijst.size(), 1u) << file;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst[0]->ElementLijst.size(), 1u) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst[1]->ElementLijst.size(), 2u) << file;
    // The save numbers the GM types in list order, the network copy of a
    // built-in type included.
    RenumberGMTypes(*r.Netwerk);
    const std::string dump = Dump(*r.Netwerk);
    std::string text;
    WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
    dumps[n++] = dump;
  }
  EXPECT_EQ(dumps[1], dumps[2]);
  EXPECT_NE(dumps[0], dumps[1]);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
