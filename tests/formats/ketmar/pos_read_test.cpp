// The positional readers of Ketmar 9.4 and 9.5: the frame (main loop, unknown
// data, sections not built yet), the header sections, behaviours, growths,
// profiles, sheets, selections, variants, scenarios, dynamic cases and own
// characteristics, each through both reader entries where they agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "entry/loadutils_oud.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "netdump.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

// The body goes straight after the NETWORK line, so it must start with a section header, or with
// stray lines where a test wants them reported. The prefix ends its lines with CRLF and the bodies
// use a bare LF, so one text mixes both line ends.
TReadResult Read94(std::string_view Body) {
  return ReadWith(ReaderOf(K94), TextLines("K9.4\r\nNETWORK\r\n" + std::string(Body)));
}
TReadResult Read95(std::string_view Body) {
  return ReadWith(ReaderOf(K95), TextLines("K9.5\r\nNETWORK\r\n" + std::string(Body)));
}

// Body read by both entries, where the two versions agree.
std::vector<TReadResult> ReadBoth(std::string_view Body) {
  // The order is fixed: element 0 is the 9.4 result and element 1 the 9.5 result. Callers loop
  // over the returned temporary directly, which works because a range-based for keeps the vector
  // alive until the loop ends.
  std::vector<TReadResult> r;
  r.push_back(Read94(Body));
  r.push_back(Read95(Body));
  return r;
}

// The messages with every GUID masked: descriptions carry the new GUID the
// factory gave.
TStrings Masked(const TStringList& Errors) {
  // The pattern takes 36 upper-case hex digits or hyphens between braces; a GUID in lower case
  // would stay in the text and break the comparison. It is static so that the regex is compiled
  // once.
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

// ---- Frame ----

TEST(PosReadFrame, TagAndNetworkOnly) {
  // The tag may carry a letter ("K9.4a") and may come back in lower case after NETWORK without
  // being reported. The 9.5 case shows that nothing needs to follow the NETWORK line.
  const std::pair<TReaderEntry, std::string> cases[] = {
      {ReaderOf(K95), "K9.5\nNETWORK\n"},
      {ReaderOf(K94), "K9.4a\nNETWORK\nk9.4a\n"},
  };
  for (const auto& [entry, text] : cases) {
    TReadResult r = ReadWith(entry, TextLines(text));
    EXPECT_EQ(r.Failed, 0) << text;
    EXPECT_TRUE(r.Errors.empty()) << text;
    // The positional files store no GUIDs.
    EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile) << text;
  }
}

TEST(PosReadFrame, UnknownData) {
  struct Case {
    const char* tag;
    std::string body;
    TStrings errors;
  };
  // The messages are compared in file order. A record line is reported by its first word, so "#1
  // 1" gives "#1".
  const Case cases[] = {
      // Not dispatched: the header and each record line under it.
      {"K9.5", "[HOME]\n#1 1\n#2 x\n",
       {"Onbekende gegevens: [HOME]", "Onbekende gegevens: #1", "Onbekende gegevens: #2"}},
      // Another version's tag is reported; "[]" and this version's tags are not.
      {"K9.5", "K9.4\n[]\nk9.5a\nnetwork\n", {"Onbekende gegevens: K9.4"}},
      // 9.4 knows "[COMMENT]", not "[COMMENTS]".
      {"K9.4", "[COMMENTS]\n[COMMENT]\nx\n", {"Onbekende gegevens: [COMMENTS]"}},
      // A line that starts with a TAB has an empty first word.
      {"K9.5", "\tx\n", {"Onbekende gegevens: "}},
      // Lower case is a header; a blank inside the brackets is none.
      {"K9.5", "[sheet]\n#1 1 a 0 0 100 100\n[ SHEET]\n#1 2 b 0 0 100 100\n",
       {"Onbekende gegevens: [ SHEET]", "Onbekende gegevens: #1"}},
  };
  for (const Case& c : cases) {
    // The tag in the case picks the reader entry as well as the first line of the text, so a case
    // cannot pair one version's text with the other version's reader.
    TReaderEntry entry = std::string_view(c.tag) == "K9.4" ? ReaderOf(K94) : ReaderOf(K95);
    TReadResult r = ReadWith(entry, TextLines(std::string(c.tag) + "\nNETWORK\n" + c.body));
    EXPECT_EQ(r.Errors, c.errors) << c.body;
    // Failed is a flag and not a count: the first case gives three messages and still expects 1.
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.body;
  }
}

// The header table is filled with the positional header texts.
TEST(PosReadFrame, HeaderTableUsesThePositionalHeaders) {
  // Both sides are sets, so order does not matter and the comparison fails on a missing header as
  // well as on an extra one. A new section must therefore be added here too, and one that exists
  // in a single version would need separate expectations.
  const std::set<std::string> known = {"[OPTIONS]",      "[CASE]",          "[PROPERTIES]",   "[COMMENT]",
                                       "[HYPERLINKS]",   "[VARIABLES]",     GedragHeader(),   GroeiHeader(),
                                       PatroonHeader(),  SheetHeader(), KnooppuntHeader(), TekstHeader(), KaderHeader(), LegendaHeader(), TakHeader(Link), TakHeader(Verbinding),     SelectieHeader(), VariantHeader(),
                                       ScenarioHeader(), DynamischenCasusHeader(), EigenKarakteristiekHeader(),
                                       ElementHeader(Netvoeding), ElementHeader(SynGen), ElementHeader(SynMot),
                                       ElementHeader(AsynGen), ElementHeader(AsynMot), "[ASYNCHRONOUS MOTORGROUP]",
                                       TakHeader(Kabel), TakHeader(SmoorSpoel), TakHeader(Trafo), TakHeader(SpecialTrafo), DwTrafoHeader(), RailSysteemHeader(), MutueelHeader(),
                                       ElementHeader(Belasting), ElementHeader(TrafoBel), ElementHeader(Condensator),
                                       ElementHeader(Spoel), ElementHeader(Nultrafo), ElementHeader(Windturbine),
                                       ElementHeader(Accu), ElementHeader(PV),
                                       SecundairHeader(Meetveld), SecundairHeader(LastSchakelaar),
                                       SecundairHeader(SmeltVeiligheid), SecundairHeader(VermogenSchakelaar),
                                       SecundairHeader(Verklikker)};
  // Every header of both versions is read: none is left as unknown data.
  for (const TPosVersion* v : {&PositionalReadOf(K94), &PositionalReadOf(K95)}) {
    std::set<std::string> read;
    // A table entry holds for the versions First up to and including Last. Entries outside that
    // range are left out, just as the version under test would not use them.
    for (const TPosSection& s : v->Sections)
      if (v->Version >= s.First && v->Version <= s.Last) read.insert(std::string(s.Header));
    EXPECT_EQ(read, known);
  }
}

// ---- Header sections ----

TEST(PosReadHeader, OptionsAndProperties) {
  // The body mixes the edge cases of KEY=value lines: a key in lower case, a second "=" that
  // belongs to the value, a comma as decimal sign, repeated keys, a starred line, and an empty
  // line in the middle of the section.
  const std::string body =
      "[OPTIONS]\nCURRENCY=EUR\n[PROPERTIES]\ncustomer=Klant=A\nPLACE =X\nDESCRIPTION=a=b\nDATE=45000,5\n"
      "INVISIBLE=Naam\nINVISIBLE=NAAM\nHISTORY=h\nHISTORY=h\nUSER=Piet\nUSER=piet\nASKHISTORY=true\n"
      "SAVEHISTORY=1\n*PROJECT=p\n\nSTATE= s\n";
  for (TReadResult& r : ReadBoth(body)) {
    EXPECT_EQ(r.Failed, 0);
    const TNetwerkEigenschappen& e = *r.Netwerk->Eigenschappen;
    EXPECT_EQ(r.Netwerk->Valuta, "EUR");
    EXPECT_EQ(e.Klant, "Klant=A");
    EXPECT_EQ(e.Plaats, "");  // the key "PLACE " is no key
    EXPECT_EQ(e.Omschrijving, "a=b");
    EXPECT_DOUBLE_EQ(e.Datum, 45000.5);
    // Repeats are treated by key. INVISIBLE and USER drop a value that differs from an earlier one
    // just in case and keep the first spelling, so "Naam" and "NAAM" leave "Naam". HISTORY keeps
    // both equal lines.
    EXPECT_EQ(e.OnzichtbareKenmerken, TStrings{"Naam"});
    EXPECT_EQ(e.Historie, (TStrings{"h", "h"}));
    EXPECT_EQ(e.Gebruikers, TStrings{"Piet"});
    EXPECT_TRUE(e.HistorieVragen);
    EXPECT_TRUE(e.HistorieAltijd);
    EXPECT_EQ(e.Project, "");
    // STATE comes after the empty line, so this also shows that an empty line does not end the
    // section. The blank after the "=" is part of the value and is not trimmed.
    EXPECT_EQ(e.Status, " s");
  }
  // A currency with a blank before the "=" sets nothing; a bad date is 0.
  TReadResult r = Read95("[OPTIONS]\nCURRENCY =EUR\n[PROPERTIES]\nDATE=x\nASKHISTORY=FALSE\nSAVEHISTORY=0\n");
  EXPECT_EQ(r.Netwerk->Valuta, "");
  EXPECT_EQ(r.Netwerk->Eigenschappen->Datum, 0);
  EXPECT_FALSE(r.Netwerk->Eigenschappen->HistorieVragen);
}

TEST(PosReadHeader, ABooleanThatIsNoneEndsTheRead) {
  for (const char* line : {"ASKHISTORY=ja", "SAVEHISTORY=", "ASKHISTORY=WAAR"}) {
    // What follows the first "=" is what the message must quote. For "SAVEHISTORY=" that is the
    // empty string, so the expected text starts with two quotes side by side.
    const std::string value = std::string(line).substr(std::string(line).find('=') + 1);
    for (const TReaderEntry entry : {ReaderOf(K94), ReaderOf(K95)}) {
      try {
        // This text has no version tag and starts at NETWORK. The section is still reached, since
        // the expected error comes from a line inside it. The error leaves the reader as an
        // exception instead of being added to the list of messages.
        ReadWith(entry, TextLines(std::string("NETWORK\n[PROPERTIES]\n") + line + "\n"));
        ADD_FAILURE() << line;
      } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + value + "' is not a valid boolean value");
      }
    }
  }
}

TEST(PosReadHeader, LineSectionsAndCases) {
  const std::string body =
      "[COMMENT]\nline 1\n\n* starred\n[HYPERLINKS]\nhttp://a\n[VARIABLES]\nA=1\n"
      "[CASE]\nNAME=ignored\nCALCULATION=lf\nNAME= Case 1 \nDATE=45000,5 x\nEXTRA = y\nCALCULATION=??\nNAME=lost\n";
  for (TReadResult& r : ReadBoth(body)) {
    EXPECT_EQ(r.Failed, 0);
    // Inside [COMMENT] an empty line and a line with a star are content and are kept, unlike
    // "*PROJECT=p" in [PROPERTIES], which sets nothing.
    EXPECT_EQ(r.Netwerk->Commentaar, (TStrings{"line 1", "", "* starred"}));
    EXPECT_EQ(r.Netwerk->Hyperlinks, TStrings{"http://a"});
    EXPECT_EQ(r.Netwerk->Variabelen, TStrings{"A=1"});
    ASSERT_EQ(r.Netwerk->Cases.size(), 1u);
    EXPECT_EQ(r.Netwerk->Cases[0]->Naam, "Case 1");
    EXPECT_DOUBLE_EQ(r.Netwerk->Cases[0]->Datum, 45000.5);
    // A line whose key is not recognised is kept whole, blanks around the "=" included, while the
    // known NAME is trimmed and the date stops at the blank in "45000,5 x".
    EXPECT_EQ(r.Netwerk->Cases[0]->Strings, TStrings{"EXTRA = y"});
  }
  // A comment line that starts with "[" ends the section and is reported.
  TReadResult r = Read94("[COMMENT]\na\n[b] c\n");
  EXPECT_EQ(r.Netwerk->Commentaar, TStrings{"a"});
  // The message holds the first word of the line in upper case: "[b] c" is reported as "[B]".
  EXPECT_EQ(r.Errors, TStrings{"Onbekende gegevens: [B]"});
}

// ---- Behaviours, growths, profiles ----

TEST(PosReadGedrag, RecordsAndTests) {
  for (TReadResult& r :
       ReadBoth("[LOADBEHAVIOUR]\n#1 5 Huis 100 0\n#2 ignored\n#1 0 Nul 0 0\n#1 -3 Min 0 0\n#1 6 Kort 1\n"
                "#1 7 Hoog 120 -5\n")) {
    // Of the five "#1" records two remain: number 5, and number 7 with its values 120 and -5
    // brought back to 100 and 0. The "#2" line is skipped without a message.
    ASSERT_EQ(r.Netwerk->GedragLijst.size(), 2u);
    const TGedrag& g = *r.Netwerk->GedragLijst[0];
    EXPECT_EQ(g.Nr, 5);
    EXPECT_EQ(g.Naam, "Huis");
    EXPECT_EQ(g.ConstP, 100);
    // The check clamps in repair mode.
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstP, 100);
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstQ, 0);
    // Numbers 0 and -3 get the same "double number" message as a real duplicate, although neither
    // was used before. "Kort" lacks its last field and so gets "invalid value".
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Belastingsgedrag Nul {G}: double number;", "Belastingsgedrag Min {G}: double number;",
                                  "Belastingsgedrag Kort {G}: invalid value;"}));
    EXPECT_EQ(r.Failed, 1);
  }
}

std::string GrowthRecord(int Nr, double Percent, const char* Kind, int Numbers = 61) {
  std::string line = "#1 " + std::to_string(Nr) + " G" + std::to_string(Nr);
  // The default 61 numbers are 31 times 1 followed by 30 times Percent. With 60 numbers the kind
  // letter lands where the 61st number is expected, which makes the record a bad value.
  for (int i = 0; i < Numbers; ++i) line += i < 31 ? " 1" : " " + std::to_string(Percent);
  return line + " " + Kind + "\n";
}

TEST(PosReadGroei, ConvertedToDatedScalings) {
  for (TReadResult& r : ReadBoth("[LOADGROWTH]\n" + GrowthRecord(1, 2, "E") + GrowthRecord(2, -1, "l") +
                                 GrowthRecord(3, 2, "L", 60) + GrowthRecord(0, 2, "E"))) {
    // Four records go in and two stay. The second has its kind as a lower-case "l" and is still
    // read as linear, so the case of the letter does not matter.
    ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 2u);
    const TGroei& e = *r.Netwerk->GroeiLijst[0];
    // One starting scaling plus one for each of the 30 percentages makes 31.
    ASSERT_EQ(e.Schaling.size(), 31u);
    EXPECT_EQ(e.Schaling[0], 1.0);
    EXPECT_EQ(e.Schaling[1], 1.02);
    // Kind "E" compounds and rounds to three decimals: 1.02 * 1.02 = 1.0404 becomes 1.04, and 1.02
    // to the third power = 1.061208 becomes 1.061. The comparisons are exact, so an unrounded
    // product would fail.
    EXPECT_EQ(e.Schaling[2], 1.04);
    EXPECT_EQ(e.Schaling[3], 1.061);
    EXPECT_EQ(e.Datum.front(), 45658);
    // 56615 - 45658 = 10957 days, which is 30 times 365 plus 7 leap days. That fits 31 entries one
    // year apart.
    EXPECT_EQ(e.Datum.back(), 56615);
    const TGroei& l = *r.Netwerk->GroeiLijst[1];
    EXPECT_EQ(l.Schaling[1], 0.99);
    // Kind "L" adds up instead of compounding: 1 - 0.01 - 0.01 = 0.98, where compounding would
    // give 0.9801.
    EXPECT_EQ(l.Schaling[2], 0.98);
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Groei G3 {G}: invalid value;", "Groei G0 {G}: double number;"}));
  }
}

// A behaviour constant outside 8 bits, a number outside 1..999 on an object
// that passes its tests, a profile sort outside 16 bits: the range error.
TEST(PosReadGedrag, RangeFailures) {
  // The number 1000 is one above the limit. The record needs its full 61 numbers, because a
  // shorter one would be rejected as a bad value before the number is stored, and no exception
  // would follow.
  std::string growth = "[LOADGROWTH]\n#1 1000 G";
  for (int i = 0; i < 61; ++i) growth += " 1";
  for (const std::string& body : {std::string("[LOADBEHAVIOUR]\n#1 1000 Ver 0 0\n"),
                                  std::string("[LOADBEHAVIOUR]\n#1 1 Groot 200 0\n"), growth + "\n",
                                  std::string("[PROFILE]\n#1 1 P\n#2 40000\n")}) {
    // These errors end the read as exceptions, unlike the failed tests of an object, which are
    // collected as messages and let the read go on.
    for (auto* read : {Read94, Read95}) EXPECT_THROW(read(body), ERangeError) << body;
  }
}

std::string ProfileLine(int Soort, int Factors) {
  std::string line = "#2 " + std::to_string(Soort);
  // The factor is 2 because an unread factor keeps its default of 1. The tests can then tell the
  // last factor that was read from the first that was not.
  for (int i = 0; i < Factors; ++i) line += " 2";
  return line + "\n";
}

TEST(PosReadPatroon, FactorsPerVersion) {
  // 9.5 reads 288 factors for -289, 9.4 all 289.
  const std::string body = "[PROFILE]\n#1 1 P ''\n" + ProfileLine(-289, 289) + "#1 2 Q\n" + ProfileLine(3, 3) +
                           "#1 3 R\n" + ProfileLine(3, 2);
  TReadResult r94 = Read94(body);
  TReadResult r95 = Read95(body);
  for (TReadResult* r : {&r94, &r95}) {
    ASSERT_EQ(r->Netwerk->PatroonLijst.size(), 2u);
    const TPatroonType& q = *r->Netwerk->PatroonLijst[1]->PatroonType;
    EXPECT_EQ(q.Soort, 3);
    // The factors count from 1: kind 3 fills f[1] to f[3], and f[4] still has the default. Profile
    // R has kind 3 with two factors and is therefore rejected.
    EXPECT_EQ(q.f[3], 2.0);
    EXPECT_EQ(q.f[4], 1.0);
    EXPECT_EQ(Masked(r->Errors), TStrings{"Profiel R {G}: invalid value;"});
  }
  EXPECT_EQ(r95.Netwerk->PatroonLijst[0]->PatroonType->f[288], 2.0);
  // The line has 289 factors in both reads. In 9.5 the last one is left over without a message and
  // f[289] stays 1, so a surplus factor is no error while a missing one is.
  EXPECT_EQ(r95.Netwerk->PatroonLijst[0]->PatroonType->f[289], 1.0);
  EXPECT_EQ(r94.Netwerk->PatroonLijst[0]->PatroonType->f[289], 2.0);
  // "#2" before any "#1" is ignored; a reused number is taken.
  TReadResult again = Read95("[PROFILE]\n#2 3 5 5 5\n#1 1 P\n[PROFILE]\n#1 1 P\n");
  EXPECT_EQ(Masked(again.Errors), TStrings{"Profiel P {G}: double number;"});
  // 300 is the kind of a profile without a "#2" line. It shows that the early "#2 3 5 5 5" was not
  // saved up for the profile that followed it.
  EXPECT_EQ(again.Netwerk->PatroonLijst[0]->PatroonType->Soort, 300);
}

// ---- Sheets ----

TEST(PosReadSheet, NamesCommentsAndTests) {
  const std::string body =
      "[SHEET]\n#1 5 Een 15790320 0 100 100\n#2 first line\n  #2 x\n#2\n#1 6 '' 0 0 100 100\n#1 7 '' 0 0\n"
      "#2 lost\n#1 5 Dubbel 0 0 100 100\n[SHEET]\n#1 8 '' 0 0 100 100\n";
  for (TReadResult& r : ReadBoth(body)) {
    ASSERT_EQ(r.Netwerk->SheetLijst.size(), 3u);
    const TSheet& s = *r.Netwerk->SheetLijst[0];
    EXPECT_EQ(s.Nr, 5);
    EXPECT_EQ(s.Kleur, 15790320);
    EXPECT_EQ(s.GrofRasterBreedte, 100);
    // Indentation before "#2" does not matter, and a bare "#2" adds an empty comment line. "#2
    // lost" follows the rejected sheet 7 and must not end up with sheet 5 or 6.
    EXPECT_EQ(s.Commentaar, (TStrings{"first line", "x", ""}));
    // The count for made-up names runs over the sheets without a name, so "Een" does not use up a
    // number. The name is given before the tests: the short record 7 takes "Blad 2" and is
    // reported under it.
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->Naam, "Blad 1");
    // The count restarts with the section.
    EXPECT_EQ(r.Netwerk->SheetLijst[2]->Naam, "Blad 1");
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Blad Blad 2 {G}: invalid value;", "Blad Dubbel {G}: double number;"}));
  }
  EXPECT_THROW(Read95("[SHEET]\n#1 10000 a 0 0 1 1\n"), ERangeError);
}

// ---- Selections, variants, scenarios, dynamic cases, own characteristics ----

// A read of Body by one section reader over number tables that already hold
// node 1 with an asynchronous motor (sub-number 1): the references "N1" and
// "M1.1" resolve, others do not.
struct TGroupRead {
  explicit TGroupRead(const TPosVersion& Version, std::string_view Body, uint8_t Option = 0)
      : Lines(TextLines(Body)), Netwerk(testing::NewNetwerk()), R(Lines, *Netwerk, Errors, Failed, Option, Version) {
    // The raw pointers are taken before the owners are moved into the lists. The move transfers
    // ownership and leaves the objects where they are, so Knoop and Motor stay valid as long as
    // Netwerk does.
    TOwned<TKnooppunt> k = CreateKnooppunt(Netwerk.get());
    k->Nr = 1;
    Knoop = k.get();
    TOwned<TAsynMot> m = CreateAsynMot(Knoop);
    m->SubNr = 1;
    Motor = m.get();
    Knoop->ElementLijst.push_back(std::move(m));
    Netwerk->KnoopLijst.push_back(std::move(k));
    R.Tables().KnoopIndex.Set(1, Knoop);
  }
  // The lines hold records without a section header, because the tests call a section reader
  // directly, at the point where the frame would already have consumed the header.
  TTextLines Lines;
  testing::TNetwerkPtr Netwerk;
  TStringList Errors;
  uint8_t Failed = 0;
  // R is built from Lines, Netwerk, Errors and Failed. Members are initialised in the order of
  // their declaration, so R has to stay below those four; moved up, it would be built from members
  // that do not exist yet.
  TPosReader R;
  TKnooppunt* Knoop = nullptr;
  TAsynMot* Motor = nullptr;
};

TEST(PosReadGroep, Selections) {
  const std::string body = "#1 Sel\n#2 N1 N9 Q1\n#2 N1\n#1 ''\n#1 Leeg\n#1 Leeg\n";
  TGroupRead r95(PositionalReadOf(K95), body);
  pos::ReadSelectionSection(r95.R);
  ASSERT_EQ(r95.Netwerk->SelectieLijst.size(), 3u);
  // N1 is named on two "#2" lines and counts twice, so repeats are kept. N9 and Q1 do not resolve
  // and are left out without a message, which is why Failed stays 0 below.
  EXPECT_EQ(r95.Netwerk->SelectieLijst[0]->KetmarObjecten.size(), 2u);
  EXPECT_EQ(r95.Netwerk->SelectieLijst[1]->Naam, "Selectie 1");
  EXPECT_EQ(r95.Failed, 0);
  // 9.4 keeps every selection; the option byte reads none.
  TGroupRead r94(PositionalReadOf(K94), body);
  pos::ReadSelectionSection(r94.R);
  // The body has four "#1" records. 9.5 drops one of the two named "Leeg", 9.4 keeps both.
  EXPECT_EQ(r94.Netwerk->SelectieLijst.size(), 4u);
  TGroupRead skipped(PositionalReadOf(K95), body, 1);
  pos::ReadSelectionSection(skipped.R);
  EXPECT_TRUE(skipped.Netwerk->SelectieLijst.empty());
}

TEST(PosReadGroep, Variants) {
  std::string message;
  for (int i = 0; i < 300; ++i) message += "\xC3\xA9";  // 300 characters of two bytes
  TGroupRead r94(PositionalReadOf(K94), "#1 V 'Omschrijving message: " + message + "'\n#2 45000.9 N1 1 a 45001 N9 0 b\n#1 W x\n"
                              "#2 45000 N1 1 a 45001 N1\n");
  pos::ReadVariantSection(r94.R);
  ASSERT_EQ(r94.Netwerk->VariantLijst.size(), 1u);
  const TVariant& v = *r94.Netwerk->VariantLijst[0];
  // 510 bytes are 255 characters of two bytes. The limit counts characters: cutting at 255 bytes
  // would keep half as much text and split the last character. The description itself keeps its
  // full length.
  EXPECT_EQ(v.Melding, message.substr(0, 510));
  EXPECT_EQ(v.Omschrijving, "Omschrijving message: " + message);
  // A "#2" line holds groups of four: date, reference, present or not, and a text. The second
  // group points at N9, which does not exist, and is left out. In variant W the second group
  // breaks off after its reference, which rejects the whole variant.
  ASSERT_EQ(v.Items.size(), 1u);
  // The date loses its fraction and is not rounded: 45000.9 gives 45000.
  EXPECT_EQ(v.Items[0]->Datum, 45000);
  EXPECT_TRUE(v.Items[0]->Aanwezig);
  EXPECT_EQ(r94.Errors, TStrings{"Variant W: invalid value;"});
  EXPECT_EQ(r94.Failed, 1);

  // 9.5: four "#1" fields and the check, which replaces quotes.
  TGroupRead r95(PositionalReadOf(K95), "#1 \"V'1\" d m s\n#1 '' d m s\n");
  pos::ReadVariantSection(r95.R);
  ASSERT_EQ(r95.Netwerk->VariantLijst.size(), 2u);
  // The double quotes do not delimit the field here; they are part of the name and stay. The
  // apostrophe becomes an underscore.
  EXPECT_EQ(r95.Netwerk->VariantLijst[0]->Naam, "\"V_1\"");
  EXPECT_EQ(r95.Netwerk->VariantLijst[0]->Melding, "m");
  EXPECT_EQ(r95.Netwerk->VariantLijst[0]->Scenarios, "s");
  EXPECT_EQ(r95.Netwerk->VariantLijst[1]->Naam, "Variant 1");
  EXPECT_EQ(r95.Failed, 0);

  // 3e9 is larger than 2147483647, the highest signed 32-bit number, so storing the date as a
  // whole number fails with the range error.
  TGroupRead far(PositionalReadOf(K95), "#1 V\n#2 3e9 N1 1 a\n");
  EXPECT_THROW(pos::ReadVariantSection(far.R), ERangeError);
}

TEST(PosReadGroep, ScenariosNoteTheMotor) {
  TGroupRead r(PositionalReadOf(K95), "#1 S d m v\n#2 45000 M1.1 13 5 c 45000 N1 13 5 c 45000 N7 1 1 c\n#1 T\n#2 1 M1.1 13 v c 2\n");
  pos::ReadScenarioSection(r.R);
  ASSERT_EQ(r.Netwerk->ScenarioLijst.size(), 1u);
  // The groups have five fields here. Those for M1.1 and N1 are kept and the one for N7 is dropped
  // as unresolved.
  EXPECT_EQ(r.Netwerk->ScenarioLijst[0]->Items.size(), 2u);
  // The rejected scenario T still noted the motor.
  EXPECT_EQ(r.Motor->Notitie,
            "'Aantal in' wordt niet meer ondersteund in scenario S\r\n'Aantal in' wordt niet meer ondersteund in "
            "scenario T");
  // The node has an item with the same 13 as the motor but gets no note, so the note depends on
  // the kind of object as well as on the number. In scenario T the lone 2 at the end starts a
  // group that is not finished, hence the rejection.
  EXPECT_TRUE(r.Knoop->Notitie.empty());
  EXPECT_EQ(r.Errors, TStrings{"Scenario T: invalid value;"});
}

TEST(PosReadGroep, DynamicCasesAndOwnCharacteristics) {
  for (const TPosVersion* v : {&PositionalReadOf(K94), &PositionalReadOf(K95)}) {
    TGroupRead c(*v, "#1 '' d\n#2 0.5 259 N1 l1e 2 1 2 3\n#2 1 3 N9 x 0 0 0 0\n#1 Slecht\n#2 x 1 N1 x 0 0 0 0\n");
    pos::ReadDynamicCaseSection(c.R);
    ASSERT_EQ(c.Netwerk->DynamischenCasusLijst.size(), 1u);
    const TDynamischenCasus& casus = *c.Netwerk->DynamischenCasusLijst[0];
    EXPECT_EQ(casus.Naam, "Dynamische casus 1");
    // The event on N9 is left out because the reference does not resolve, and its case stays. The
    // "x" where the time belongs in "Slecht" is a bad value and rejects that whole case.
    ASSERT_EQ(casus.Gebeurtenissen.size(), 1u);
    EXPECT_EQ(casus.Gebeurtenissen[0]->Actie, 3);  // the low byte of 259
    EXPECT_EQ(casus.Gebeurtenissen[0]->RefSoort, drPref);
    EXPECT_EQ(casus.Gebeurtenissen[0]->Parameters[3], 3.0);
    // A rejected case fails the read.
    EXPECT_EQ(c.Errors, TStrings{"Dynamische casus Slecht: invalid value;"});
    EXPECT_EQ(c.Failed, 1);

    TGroupRead k(*v, "#1 K 10 1 1 2 3 4\n#1 L 10 0 1 2 3 4 5\n");
    pos::ReadOwnCharacteristicSection(k.R);
    ASSERT_EQ(k.Netwerk->EigenKarakteristiekLijst.size(), 1u);
    EXPECT_EQ(k.Netwerk->EigenKarakteristiekLijst[0]->I, (std::vector<double>{1, 3}));
    EXPECT_EQ(k.Netwerk->EigenKarakteristiekLijst[0]->T, (std::vector<double>{2, 4}));
    EXPECT_TRUE(k.Netwerk->EigenKarakteristiekLijst[0]->VasteTijd);
    EXPECT_EQ(k.Errors.size(), 1u);
    EXPECT_EQ(k.Failed, 1);
  }
}

// ---- Shared records and the option byte ----

TEST(PosReadShared, ExtraLinesAndNotes) {
  for (uint8_t option : {uint8_t{0}, uint8_t{1}}) {
    TGroupRead r(PositionalReadOf(K95), "", option);
    TKnooppunt& k = *r.Knoop;
    struct Rec {
      std::string_view tag;
      std::string_view rest;
    };
    // A C++ hex escape runs on for as long as hex digits follow. The text after \x14 must
    // therefore not start with a digit or a letter from a to f, or the character would change.
    for (const Rec& rec : {Rec{"#8", "  a remark \t"}, Rec{"#8", "  "}, Rec{"#10", "one\x14two"},
                           Rec{"#10", "last\x14note"}}) {
      bool bad = false;
      TFieldCursor c(rec.rest, bad);
      // The callback is meant for "#9" alone, so here it reports a failure if it is called.
      EXPECT_TRUE(ReadSharedPart(r.R, rec.tag, c, k, [] { ADD_FAILURE(); }));
    }
    bool bad = false;
    TFieldCursor c("", bad);
    int presentations = 0;
    // With the option byte set, "#9" still counts as handled and returns true, but the callback is
    // not called. A false result, as for "#11" below, tells the caller that the tag is its own
    // business.
    EXPECT_TRUE(ReadSharedPart(r.R, "#9", c, k, [&] { ++presentations; }));
    EXPECT_FALSE(ReadSharedPart(r.R, "#11", c, k, [] {}));
    // The remark is trimmed at both ends, and the "#8" of blanks adds no line.
    EXPECT_EQ(k.Bijzonderheden, TStrings{"a remark"});
    // A second "#10" replaces the first instead of adding to it, and the character 0x14 in the
    // file becomes a CRLF in the note.
    EXPECT_EQ(k.Notitie, option == 0 ? "last\r\nnote" : "");
    EXPECT_EQ(presentations, option == 0 ? 1 : 0);
    EXPECT_EQ(k.ForceUndeleted, option != 0);
  }
}

// ---- The two versions against each other ----

TEST(PosReadVersions, TheSameRecordsGiveTheSameNetwork) {
  const std::string body =
      "[PROPERTIES]\nCUSTOMER=K\n[LOADBEHAVIOUR]\n#1 5 Huis 50 40\n[LOADGROWTH]\n" + GrowthRecord(2, 1.5, "E") +
      "[PROFILE]\n#1 4 P\n" + ProfileLine(24, 24) + "[SHEET]\n#1 1 Een 0 0 100 100\n#2 c\n"
      "[DYNAMIC CASE]\n#1 D o\n[OWN CHARACTERISTIC]\n#1 K 10 0 1 2\n";
  TReadResult r94 = Read94(body);
  TReadResult r95 = Read95(body);
  // Two reads that rejected the same record would also dump alike, so both are first checked to
  // have read everything.
  EXPECT_EQ(r94.Failed, 0);
  EXPECT_EQ(r95.Failed, 0);
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r95.Netwerk));
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- Nodes ----

// A node "#1" of 31 fields.
std::string NodeLine(int Nr, const std::string& Naam, const std::string& Unom = "10") {
  std::string line = "#1 " + std::to_string(Nr) + " 45000 1 2 0 " + Naam + " '' ID " + Unom + " 1 F ''";
  // Twelve fields are written above, so 19 zeros bring the record to 31. Naam goes in without
  // quotes; a name with a blank in it would shift the fields after it.
  for (int i = 0; i < 19; ++i) line += " 0";
  return line + "\n";
}

// A node "#9": sheet, x, y, symbol, size, then the look; Tail is what follows
// NotitieY (the icon offsets, which may be missing).
std::string NodePresentation(const std::string& Sheet, const std::string& X, const std::string& Y,
                             const std::string& Symbol, const std::string& Size, const std::string& Tail = " 7 8") {
  // The numbers are passed as text so that a test can hand over values that do not fit their type.
  // The offsets count up from 1, and with the default Tail run to 8, so that two swapped fields
  // show up in a comparison.
  return "#9 " + Sheet + " " + X + " " + Y + " " + Symbol + " 255 " + Size + " 1 0 0 10 Arial 0 0 0 0 1 2 3 4 5 6" +
         Tail + "\n";
}

TEST(PosReadKnoop, RecordsOfANode) {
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
    EXPECT_EQ(k.DifferentiaalBeveiliging.Type_.dId, 9);
    EXPECT_EQ(k.DifferentiaalBeveiliging.k2, 0.3);
    EXPECT_EQ(k.Bijzonderheden, TStrings{"extra"});
    EXPECT_TRUE(k.Notitie.starts_with("een\r\ntwee"));
    ASSERT_EQ(k.Presentaties.size(), 1u);
    const auto& p = *CheckedCast<TKnooppuntPresentatie>(k.Presentaties[0].get());
    // Coordinates snap to a grid of 20: 29 / 20 = 1.45 goes to 20, and -30 / 20 = -1.5 goes to
    // -40, so a half rounds away from zero.
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Y, -40);
    EXPECT_EQ(p.Symbool, ksVerticaal);
    // The file has size 5. A node drawn with the vertical or the horizontal symbol gets one more;
    // the Presentations test below shows that the other symbols keep the size as stored.
    EXPECT_EQ(p.Grootte, 6);
    EXPECT_EQ(p.NotitieY, 6);
    EXPECT_EQ(p.IcoonY, 8);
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
  // The first two cases show the extra 1 on the size for symbols 1 and 2, for a negative size too:
  // -3 becomes -2. Symbols 0 and 11, and the unknown 99, end as a filled circle with the size
  // unchanged.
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
      // A bad presentation line rejects the whole node and not just its presentation, so the list
      // is empty here and there is nothing more to compare.
      if (!c.accepted) {
        EXPECT_EQ(Masked(r.Errors), TStrings{"Knooppunt N (ID) {G}: invalid value;"});
        continue;
      }
      const auto& p = *CheckedCast<TKnooppuntPresentatie>(r.Netwerk->KnoopLijst[0]->Presentaties[0].get());
      EXPECT_EQ(p.Symbool, c.symbol) << c.line;
      EXPECT_EQ(p.Grootte, c.size) << c.line;
    }
  }
  // The extra 1 for symbol 1 takes 32767 to 32768, which no longer fits in 16 bits.
  EXPECT_THROW(Read95("[NODE]\n" + NodeLine(1, "N") + NodePresentation("1", "0", "0", "1", "32767")), ERangeError);
  // 2147483640 is already a multiple of 20, yet an overflow is expected: it lies 7 below the
  // highest signed 32-bit number, which is less than half a grid step.
  EXPECT_THROW(Read94("[NODE]\n" + NodeLine(1, "N") + NodePresentation("1", "2147483640", "0", "1", "1")),
               EIntOverflow);
}

TEST(PosReadKnoop, SheetsOfPresentations) {
  TReadResult r = Read95("[NODE]\n" + NodeLine(1, "N") + NodePresentation("12", "0", "0", "0", "1") +
                         NodePresentation("0", "0", "0", "0", "1") + "[SHEET]\n#1 12 Later 0 0 100 100\n");
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u);
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
  ASSERT_EQ(k.Presentaties.size(), 2u);
  // Sheet 12 is not known yet when the node is read, so it is made on the spot with a name built
  // from its number. The later [SHEET] record for 12 then finds its number taken and is reported
  // as a double.
  EXPECT_EQ(k.Presentaties[0]->Sheet->Naam, "Blad 12");
  // No sheet for 0: the presentation stays with its node, deleted and unplaced.
  EXPECT_EQ(k.Presentaties[1]->Sheet, nullptr);
  EXPECT_TRUE(k.Presentaties[1]->Deleted);
  EXPECT_TRUE(k.Presentaties[1]->Unplaced);
  EXPECT_EQ(Masked(r.Errors), TStrings{"Blad Later {G}: double number;"});
}

TEST(PosReadKnoop, TestsAndFinish) {
  for (TReadResult& r : ReadBoth("[NODE]\n" + NodeLine(1, "A") + NodeLine(1, "B") + NodeLine(2, "Nul", "0") +
                                 NodeLine(3, "Kort") + "#2 1\n#9 x\n" + NodeLine(4, "C"))) {
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
    EXPECT_EQ(r.Netwerk->KnoopLijst[1]->Naam, "C");
    const TStrings errors = Masked(r.Errors);
    // Node 3 has two bad lines, "#2 1" and "#9 x", but gives one message. The errors of a node are
    // gathered and reported when it is finished, and reading goes on with the next "#1".
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Knooppunt B (ID) {G}: double number;");
    EXPECT_TRUE(errors[1].starts_with("Knooppunt Nul (ID) {G}: Unom te klein")) << errors[1];
    EXPECT_EQ(errors[2], "Knooppunt Kort (ID) {G}: invalid value;");
  }
  EXPECT_THROW(Read95("[NODE]\n" + NodeLine(300000, "Ver")), ERangeError);
}

TEST(PosReadKnoop, DifferentialBreakersKeptUntilTheLastLine) {
  TGroupRead r(PositionalReadOf(K95), "#1 9 0 0 0 0 D '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n#56 0 7 0\n#56 3\n"
                            "#56 4\n");
  pos::ReadNodeSection(r.R);
  // Element 0 is node 1, which TGroupRead put there; the node from the text comes after it.
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[1];
  const auto* parked = CheckedCast<TParkedLines>(k.DevObject[1].Parked.get());
  ASSERT_NE(parked, nullptr);
  // The zeros in "#56 0 7 0" are skipped, and the numbers of the three lines are collected in file
  // order. They are kept as text and not resolved to objects at this point.
  EXPECT_EQ(parked->Lines, (TStrings{"differentiaalbeveiligingvermogenschakelaar=7",
                                     "differentiaalbeveiligingvermogenschakelaar=3",
                                     "differentiaalbeveiligingvermogenschakelaar=4"}));
  // With the option byte no presentation is read and no note kept.
  TGroupRead o(PositionalReadOf(K94), NodeLine(9, "O") + NodePresentation("1", "0", "0", "0", "1") + "#10 note\n", 1);
  pos::ReadNodeSection(o.R);
  ASSERT_EQ(o.Netwerk->KnoopLijst.size(), 2u);
  EXPECT_TRUE(o.Netwerk->KnoopLijst[1]->Presentaties.empty());
  EXPECT_TRUE(o.Netwerk->KnoopLijst[1]->ForceUndeleted);
  EXPECT_TRUE(o.Netwerk->KnoopLijst[1]->Notitie.empty());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- Texts, frames, legends ----

// A frame "#9" of 18 fields with text style Style, then Corners.
std::string FramePresentation(const std::string& Style, const std::string& Corners) {
  // The second field is 259 = 256 + 3, to show that the low byte decides the kind. 5 6 and 7 8 are
  // the offsets of the name and the strings. Style is passed as text so that a value beyond 127
  // can be tried.
  return "#9 1 259 5 6 1 255 100 0 1 0 0 10 Arial " + Style + " 0 0 7 8 " + Corners + "\n";
}

TEST(PosReadTeken, Texts) {
  for (TReadResult& r : ReadBoth("[TEXT]\n#1 3 45000 0 0 0\n  #2 twee woorden\n#2\n#9 0 29 -30 255 12 Arial 0 0\n"
                                 "#1 4 45000 0 0 0\n#1 5 45000 0 0 0\n#2    \n#1 6 45000\n#2 x\n")) {
    ASSERT_EQ(r.Netwerk->TekstLijst.size(), 1u);
    const TTekst& t = *r.Netwerk->TekstLijst[0];
    EXPECT_EQ(t.Nr, 3);
    EXPECT_EQ(t.Tekst, (TStrings{"twee woorden", ""}));
    ASSERT_EQ(t.Presentaties.size(), 1u);
    const auto& p = *CheckedCast<TTekstPresentatie>(t.Presentaties[0].get());
    // Sheet 0: the presentation stays, deleted and unplaced.
    EXPECT_TRUE(p.Unplaced);
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Y, -40);
    EXPECT_EQ(p.TekstGrootte, 12);
    const TStrings errors = Masked(r.Errors);
    // Text 4 has no "#2" line and text 5 has one with blanks; both count as empty. Text 3 shows
    // that an empty line is allowed as long as another line has content. Text 6 fails on its short
    // "#1" before emptiness comes up.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[0].ends_with("Tekst leeg; ")) << errors[0];
    EXPECT_TRUE(errors[1].ends_with("Tekst leeg; ")) << errors[1];
    EXPECT_TRUE(errors[2].ends_with(": invalid value;")) << errors[2];
  }
}

TEST(PosReadTeken, Frames) {
  const std::string body = "[FRAME]\n#1 1 45000 0 0 0 Kader 1 pic.bmp\n#2 regel\n#7\n#7 1.5 2 3 4\n#8  x \n" +
                           FramePresentation("0", "1 2 # 10 15 31 49 ## 1 1") + "#1 2 45000 0 0 0 K2 1 ''\n" +
                           FramePresentation("0", "# 10") + "#1 3 45000 0 0 0 K3 1 ''\n#7 1 2 3\n";
  for (TReadResult& r : ReadBoth(body)) {
    ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
    const TKader& k = *r.Netwerk->KaderLijst[0];
    EXPECT_EQ(k.Naam, "Kader");
    EXPECT_EQ(k.Afbeelding, "pic.bmp");
    EXPECT_EQ(k.Tekst, TStrings{"regel"});
    EXPECT_EQ(k.Bijzonderheden, TStrings{"x"});
    // A bare "#7" adds an empty series instead of being skipped, so the series with the two points
    // comes second.
    ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);
    EXPECT_TRUE(k.GeoSeriesLijst[0].empty());
    ASSERT_EQ(k.GeoSeriesLijst[1].size(), 2u);
    EXPECT_EQ(k.GeoSeriesLijst[1][0]->X, 1.5);
    const auto& p = *CheckedCast<TKaderPresentatie>(k.Presentaties[0].get());
    EXPECT_EQ(p.Soort, ksRechtHoek);  // the low byte of 259
    EXPECT_EQ(p.NaamY, 6);
    EXPECT_EQ(p.StringsY, 8);
    // The corners are the pairs between "#" and "##": the 1 2 before and the 1 1 after them are
    // ignored. The values snap to 20: 10 is exactly half a step and goes up to 20, 15 also gives
    // 20, and both 31 and 49 give 40.
    ASSERT_EQ(p.Hoeken.size(), 2u);
    EXPECT_EQ(p.Hoeken[0]->X, 20);
    EXPECT_EQ(p.Hoeken[0]->Y, 20);
    EXPECT_EQ(p.Hoeken[1]->X, 40);
    EXPECT_EQ(p.Hoeken[1]->Y, 40);
    // A lone X and an odd count of coordinates are bad values.
    EXPECT_EQ(r.Errors.size(), 2u);
  }
  // The text style: 9.4 stores it checked, 9.5 clamps it.
  const std::string style = "[FRAME]\n#1 1 45000 0 0 0 K 1 ''\n" + FramePresentation("200", "");
  EXPECT_THROW(Read94(style), ERangeError);
  TReadResult r95 = Read95(style);
  EXPECT_EQ(r95.Netwerk->KaderLijst.at(0)->Presentaties.at(0)->TekstStijl, 127);
}

TEST(PosReadTeken, Legends) {
  for (TReadResult& r : ReadBoth("[LEGEND]\n#1 1 45000 0 0 0 12 0\n#4 lost\n#2  a-b \n#2\n#3 1 2 12\n#4 cel tekst\n"
                                 "#9 1 0 0 210 95 0 1 0 0 10 Arial 0 0 0\n")) {
    ASSERT_EQ(r.Netwerk->LegendaLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
    const TLegenda& l = *r.Netwerk->LegendaLijst[0];
    // The record asks for 12 rows and 0 columns. Both are brought within bounds, to 9 and 1,
    // without a message.
    EXPECT_EQ(l.Rijen, 9);
    EXPECT_EQ(l.Kolommen, 1);
    EXPECT_EQ(l.Samenvoegingen, (TStrings{"a-b", ""}));
    // "#4 lost" comes before the first "#3", so there is no cell to hold it and it disappears
    // without an error.
    ASSERT_EQ(l.Cellen.size(), 1u);
    EXPECT_EQ(l.Cellen[0]->Kolom, 2);
    EXPECT_EQ(l.Cellen[0]->Tekst, TStrings{"cel tekst"});
    const auto& p = *CheckedCast<TLegendaPresentatie>(l.Presentaties[0].get());
    // The far corner snaps like other coordinates: 210 / 20 = 10.5 goes up to 220, and 95 goes to
    // 100.
    EXPECT_EQ(p.X2, 220);
    EXPECT_EQ(p.Y2, 100);
    EXPECT_EQ(r.Failed, 0);
  }
  for (auto* read : {Read94, Read95}) EXPECT_THROW(read("[LEGEND]\n#1 1 45000 0 0 0 1 1\n#3 40000 1 10\n"), ERangeError);
}

TEST(PosReadTeken, OptionByteReadsNone) {
  const std::string text = "#1 3 45000 0 0 0\n#2 tekst\n";
  for (const TPosSection& section : PositionalReadOf(K95).Sections) {
    // The same text goes to three section readers, though its "#1" is that of a text and too short
    // for a frame or a legend. With the option byte the records are not tested, so the list of
    // errors must stay empty for these two as well.
    if (section.Header != "[TEXT]" && section.Header != "[FRAME]" && section.Header != "[LEGEND]") continue;
    TGroupRead r(PositionalReadOf(K95), text, 1);
    section.Reader(r.R);
    EXPECT_TRUE(r.Netwerk->TekstLijst.empty());
    EXPECT_TRUE(r.Netwerk->KaderLijst.empty());
    EXPECT_TRUE(r.Netwerk->LegendaLijst.empty());
    EXPECT_TRUE(r.Errors.empty());
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- Branches: links and lines ----

// Two nodes drawn on sheet 1, and on sheet 2 only the first.
const std::string kTwoNodes = "[NODE]\n" + NodeLine(1, "A") + NodePresentation("1", "0", "0", "0", "1") +
                              NodePresentation("2", "0", "0", "0", "1") + NodeLine(2, "B") +
                              NodePresentation("1", "100", "0", "0", "1");

std::string BranchHead(int Nr, const std::string& Nodes, const std::string& Switches = "1 1") {
  // The head has 20 fields and no line end, because the caller adds the fields of its own kind of
  // branch from position 21 on. Passing a single switch moves what follows one place forward.
  return "#1 " + std::to_string(Nr) + " 45000 0 0 0 " + Nodes + " Tak " + Switches + " v1 v2 0 s1 s2 0.1 2 0 0 0";
}

std::string BranchPresentation(const std::string& Sheet, const std::string& Corners) {
  // The offsets are numbered 1 to 10 so that a test can see which field landed where. The 1 and 0
  // after them are the two flags for a reversed flag symbol, given different values for the same
  // reason.
  return "#9 " + Sheet + " 255 1 1 0 0 10 Arial 0 0 0 1 2 3 4 5 6 7 8 9 10 1 0 " + Corners + "\n";
}

TEST(PosReadTak, Links) {
  const std::string body = kTwoNodes + "[LINK]\n" + BranchHead(1, "1 2") + " 2 0 5 6\n" + BranchHead(2, "1 2") +
                           " 1 1 400 16\n" + BranchHead(3, "1 2", "True 0") + " 1 0\n" + BranchHead(4, "1 2", "1") +
                           "\n";
  for (TReadResult& r : ReadBoth(body)) {
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 3u) << (r.Errors.empty() ? "" : r.Errors[0]);
    const TLink& free = *CheckedCast<TLink>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(free.RailVastheid, 2);
    EXPECT_FALSE(free.Beperkt);
    // The record says 5 and 6, but the second field after the head is 0, which makes the link
    // unlimited. Its currents are then set to 10000 and 1000 and the stored ones are not used.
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
    // A switch is closed on "1"; the word "True" counts as open.
    EXPECT_FALSE(open.FirstClosed);
    EXPECT_FALSE(open.SecClosed);
    // The rejected fourth link must not remain in the node's own list of branches, or that list
    // would refer to an object that the network does not keep.
    ASSERT_EQ(r.Netwerk->KnoopLijst[0]->FirstTakken.size(), 3u);
    // The link that stops before its position 21 is a bad value.
    EXPECT_EQ(Masked(r.Errors).size(), 1u);
  }
  // A node later in the file is none: the check rejects the branch.
  TReadResult later = Read95("[LINK]\n" + BranchHead(1, "1 2") + " 1 0\n" + kTwoNodes);
  EXPECT_TRUE(later.Netwerk->TakLijst.empty());
  EXPECT_EQ(later.Failed, 1);
  // 100000 is just past the limit. The Lines test below has a branch with number 99999, which is
  // accepted.
  EXPECT_THROW(Read95(kTwoNodes + "[LINK]\n" + BranchHead(100000, "1 2") + " 1 0\n"), ERangeError);
}

TEST(PosReadTak, BranchPresentations) {
  struct Case {
    std::string line;
    bool placed;
    size_t first, second;
  };
  // The first list of corners stands between "#" and "##", the second runs from "##" to the end or
  // to "###". Text before the "#" is skipped, like the x in the first case.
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
        // A placed presentation is tied to the presentation of its node on the same sheet. Node A
        // has its one for sheet 1 at index 0.
        EXPECT_EQ(p.FirstKnooppuntPresentatie, r.Netwerk->KnoopLijst[0]->Presentaties[0].get());
      }
    }
  }
  // The corners of the examples, snapped to the grid.
  TReadResult r = Read95(kTwoNodes + "[LINK]\n" + BranchHead(1, "1 2") + " 1 0\n" + cases[0].line);
  const auto& p = *CheckedCast<TTakPresentatie>(r.Netwerk->TakLijst[0]->Presentaties[0].get());
  // 31 snaps to 40 and -9 to 0. In the next two checks 30 and -30 are half steps and go to 40 and
  // -40, 9 goes to 0 and 10 to 20.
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
    // The third of the three currents, 150, is the one that is kept. Part 1 has 200 and 0, so one
    // current is noted as dropped; part 2 has 200 and 300, so both are. The notes are added behind
    // "eerst" because that "#10" line came before the parts.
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
  // The record is the same in both reads. 9.4 does not use the fields 1990 and 0.01 after the type
  // and finds 1985 in the type's own text.
  EXPECT_EQ(m94.Jaar, "1985");
  EXPECT_EQ(m94.Faalfrequentie, 0);
}

TEST(PosReadTak, JointYears) {
  // The year is a separate word of four digits in the type, and the last one wins when there are
  // two. 2105 is not accepted as a year, and neither are the digits in "19851" or "X1985", where
  // more characters are attached.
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
  // The branch is made without end nodes and is not added to the network, which is enough to test
  // the shared records. It is declared after o and so is destroyed before the network it was made
  // for.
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
  // The entry is called directly because its last argument is the option byte, which the calls
  // through ReadWith do not pass.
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

// The same small drawn network in both layouts gives the same model.
TEST(PosReadVersions, NodesTextsLinksAndLines) {
  const std::string body = kTwoNodes + "[TEXT]\n#1 1 45000 0 0 0\n#2 Hallo\n#9 1 40 40 0 10 Arial 0 0\n[LINK]\n" +
                           BranchHead(1, "1 2") + " 1 1 400 16\n" + BranchPresentation("1", "# 0 0 ## 100 0") +
                           "[LINE]\n" + BranchHead(1, "1 2") + " 0\n#2 0.1 0.2 0.3 0 0 0 200 0 150 10 40 80 160 1\n#7 1 2\n" +
                           BranchPresentation("1", "# 0 0 ## 100 0");
  TReadResult r94 = Read94(body);
  TReadResult r95 = Read95(body);
  EXPECT_EQ(r94.Failed, 0);
  EXPECT_EQ(r95.Errors, TStrings{});
  // The link and the line both have number 1 and are both kept, so branch numbers need to be
  // unique within one kind of branch and not across kinds.
  EXPECT_EQ(r95.Netwerk->TakLijst.size(), 2u);
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r95.Netwerk));
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- Fixtures ----

// A small network of every kind read so far, in the layout of each version.
TEST(PosReadFixtures, ReadCleanThroughTheEntries) {
  const std::pair<TReaderEntry, const char*> fixtures[] = {{ReaderOf(K94), "ketmar/pos/net94.knf"},
                                                               {ReaderOf(K95), "ketmar/pos/net95.knf"}};
  for (const auto& [entry, name] : fixtures) {
    const TTextLines lines = testing::FixtureLines(name);
    // An empty text would make the comparisons below fail in a confusing way, so the test stops
    // here first.
    ASSERT_FALSE(lines.empty()) << name;
    TReadResult r = ReadWith(entry, lines);
    EXPECT_EQ(r.Errors, TStrings{}) << name;
    EXPECT_EQ(r.Failed, 0) << name;
    const testing::TCounts c = testing::CountObjects(*r.Netwerk);
    const testing::TCounts expected = {{"sheets", 1}, {"nodes", 3}, {"branches", 2}, {"texts", 1}, {"frames", 1},
                                       {"legends", 1}, {"selections", 1}, {"variants", 1}, {"scenarios", 1},
                                       {"dynamic cases", 1}, {"own characteristics", 1}, {"behaviours", 1},
                                       {"growths", 1}, {"profiles", 1}, {"cases", 1}};
    // The kinds listed here are the ones compared. Another kind of object that turns up in the
    // counts would not be noticed.
    for (const auto& [kind, count] : expected) EXPECT_EQ(c.at(kind), count) << name << " " << kind;
    EXPECT_EQ(r.Netwerk->SelectieLijst[0]->KetmarObjecten.size(), 5u) << name;
    EXPECT_EQ(r.Netwerk->VariantLijst[0]->Melding, "m") << name;
    EXPECT_EQ(r.Netwerk->DynamischenCasusLijst[0]->Gebeurtenissen.size(), 1u) << name;
    // at(0) also requires that the node has a presentation: without one it throws and the test
    // fails.
    for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_FALSE(k->Presentaties.at(0)->Unplaced) << name;
    for (const auto& t : r.Netwerk->TakLijst) EXPECT_FALSE(t->Presentaties.at(0)->Unplaced) << name;
  }
}

// ReadCoordinates in both forms: a blank rest is nothing, or a bad value
// when a first pair is read before the test.
TEST(PosReadCore, CoordinatesInBothForms) {
  struct Case {
    const char* rest;
    bool pairFirst;
    size_t points;
    bool bad;
  };
  // A point is added once both its numbers have been read. "1 2 3" therefore keeps one point and
  // sets the bad flag, while "1 x 3 4" keeps none and does not go on to the pair 3 4. The comma in
  // "3,5" is a decimal sign and not a separator.
  const Case cases[] = {
      {"", false, 0, false},       {"  ", false, 0, false},    {"", true, 0, true},
      {"1 2 3,5 4", false, 2, false}, {"1 2 3,5 4", true, 2, false}, {"1 2 3", false, 1, true},
      {"1 x 3 4", true, 0, true},
  };
  for (const Case& c : cases) {
    bool bad = false;
    TFieldCursor cursor(c.rest, bad);
    TGeoSerie serie;
    ReadCoordinates(cursor, serie, c.pairFirst);
    EXPECT_EQ(serie.size(), c.points) << c.rest << " " << c.pairFirst;
    EXPECT_EQ(bad, c.bad) << c.rest << " " << c.pairFirst;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
