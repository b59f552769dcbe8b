// The keyword readers of the header sections and the network-wide records:
// properties, comments, hyperlinks, variables, network options, file lists,
// calculation cases, rail systems, mutual couplings, dynamic cases and own
// characteristics, in the keyword versions that have them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/read/kwheaders.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using TStrings = std::vector<std::string>;

const TKwReadVersion& kV912 = KeywordReadOf(K912);

TGUID Guid(const char* Text) {
  TGUID g;
  EXPECT_TRUE(TryParseGUID(Text, g)) << Text;
  return g;
}

testing::TReadResult Read912(std::string_view Text) { return ReadWith(ReaderOf(K912), TextLines(Text)); }

// The sections read alike in both versions: Body read behind the tag of each.
std::vector<testing::TReadResult> ReadBoth(std::string_view Body) {
  std::vector<testing::TReadResult> results;
  results.push_back(ReadWith(ReaderOf(K911), TextLines("K9.11\nNETWORK\n" + std::string(Body))));
  results.push_back(ReadWith(ReaderOf(K912), TextLines("K9.12\nNETWORK\n" + std::string(Body))));
  return results;
}

// The network-wide records read alike in every version: Body read behind the
// tag of each.
std::vector<testing::TReadResult> ReadEveryVersion(std::string_view Body) {
  std::vector<testing::TReadResult> results;
  results.push_back(ReadWith(ReaderOf(K98), TextLines("K9.8\nNETWORK\n" + std::string(Body))));
  results.push_back(ReadWith(ReaderOf(K99), TextLines("K9.9\nNETWORK\n" + std::string(Body))));
  results.push_back(ReadWith(ReaderOf(K910), TextLines("K9.10\nNETWORK\n" + std::string(Body))));
  for (auto& r : ReadBoth(Body)) results.push_back(std::move(r));
  return results;
}

const TKwReadVersion* const kEveryVersion[] = {&KeywordReadOf(K97),  &KeywordReadOf(K98),  &KeywordReadOf(K99),
                                                   &KeywordReadOf(K910), &KeywordReadOf(K911), &KeywordReadOf(K912)};

// ---- The frame through these sections ----

TEST(KwReadKopFrame, TagAndNetworkOnly) {
  auto r = Read912("K9.12\r\nNETWORK\r\n");
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  EXPECT_TRUE(r.Netwerk->Cases.empty());
  EXPECT_TRUE(r.Netwerk->Commentaar.empty());
  EXPECT_TRUE(r.Netwerk->RailsysteemLijst.empty());
}

TEST(KwReadKopFrame, HeadersAndStrayRecords) {
  struct Case {
    const char* text;
    TStrings errors;
    TStrings comments;
  };
  const Case cases[] = {
      // Lower-case header.
      {"K9.12\nNETWORK\n[comments]\n#comment Text:a\n[]\n", {}, {"a"}},
      // Blanks inside the brackets: no header; it ends the section before it
      // and is reported as CutToken gives it, and so is each line after it.
      {"K9.12\nNETWORK\n[COMMENTS]\n#Comment Text:a\n[ NODE ]\n#Comment Text:b\n",
       {"Onbekende gegevens: [ NODE ]", "Onbekende gegevens: #Comment"},
       {"a"}},
      // A record after "[]" belongs to no section.
      {"K9.12\nNETWORK\n[COMMENTS]\n#Comment Text:a\n[]\n#General Calculation:LF\n",
       {"Onbekende gegevens: #General"},
       {"a"}},
  };
  for (const Case& c : cases) {
    auto r = Read912(c.text);
    EXPECT_EQ(r.Errors, c.errors) << c.text;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.text;
    EXPECT_EQ(r.Netwerk->Commentaar, c.comments) << c.text;
    EXPECT_TRUE(r.Netwerk->Cases.empty()) << c.text;
  }
}

// ---- Header sections ----

void ExpectHeaderFixture(const testing::TReadResult& r) {
  const TNetwerk& n = *r.Netwerk;
  const TNetwerkEigenschappen& e = *n.Eigenschappen;
  EXPECT_EQ(r.Failed, 0);
  EXPECT_TRUE(r.Errors.empty());
  EXPECT_TRUE(e.GUIDInNetworkFile);
  EXPECT_EQ(n.Valuta, "EUR");
  EXPECT_EQ(n.GUID, Guid("{11111111-1111-1111-1111-111111111111}"));
  EXPECT_EQ(n.VorigeStaat, Guid("{22222222-2222-2222-2222-222222222222}"));
  EXPECT_EQ(n.Staat, Guid("{33333333-3333-3333-3333-333333333333}"));
  EXPECT_EQ(e.Klant, "Net Co");
  EXPECT_EQ(e.Plaats, "Arnhem");
  EXPECT_EQ(e.Regio, "");
  EXPECT_DOUBLE_EQ(e.Datum, 45000.25);
  EXPECT_EQ(e.Project, "P1");
  EXPECT_EQ(e.Omschrijving, "d e");
  EXPECT_EQ(e.Versie, "7");
  EXPECT_EQ(e.Status, "draft");
  EXPECT_EQ(e.Door, "me");
  EXPECT_EQ(e.OnzichtbareKenmerken, TStrings{"a"});  // the run stops at the missing Property1
  EXPECT_TRUE(e.HistorieVragen);
  EXPECT_FALSE(e.HistorieAltijd);                // "maybe" is skipped
  EXPECT_EQ(e.Historie, TStrings{"x"});          // the empty Text0 is passed over
  EXPECT_EQ(e.Gebruikers, (TStrings{"", "u"}));  // users keep empty values
  EXPECT_EQ(n.Commentaar, (TStrings{" a b ", "", "no colon here"}));
  EXPECT_EQ(n.Hyperlinks, (TStrings{"http://x.org/a b", ""}));
  EXPECT_EQ(n.Variabelen, TStrings{"v = 1:2"});
  EXPECT_EQ(n.Opties->WinterPatroonInfo, "w 'q' 1");
  EXPECT_EQ(n.Opties->HogeTaktiekPatroonInfo, "h LowTacticsProfileItems:l");
  EXPECT_EQ(n.Opties->LageTaktiekPatroonInfo, "low 2");
  EXPECT_EQ(n.Profielbestanden, TStrings{"C:\\p\\a b.csv"});
  EXPECT_EQ(n.Metingbestanden, TStrings{"m.csv"});
}

TEST(KwReadKopHeader, FixtureInBothVersions) {
  const TTextLines lines = FixtureLines("ketmar/kw/header_912.knf");
  ASSERT_FALSE(lines.empty());
  ExpectHeaderFixture(ReadWith(ReaderOf(K912), lines));
  ExpectHeaderFixture(ReadWith(ReaderOf(K911), testing::WithFirstLine(lines, "K9.11")));
}

// 9.10 keeps the winter profile items under [PROFILEINFO] and knows the
// profile files; 9.9 knows neither, so both sections are unknown data there.
TEST(KwReadKopHeader, ProfileSectionsOf910) {
  const TTextLines lines = FixtureLines("ketmar/kw/header_910.knf");
  ASSERT_FALSE(lines.empty());
  for (const char* tag : {"K9.10", "K9.9"}) {
    const bool v910 = std::string(tag) == "K9.10";
    auto r = ReadWith(v910 ? ReaderOf(K910) : ReaderOf(K99), testing::WithFirstLine(lines, tag));
    const TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.GUID, Guid("{11111111-1111-1111-1111-111111111111}")) << tag;
    EXPECT_EQ(n.Eigenschappen->Gebruikers, (TStrings{"", "u"}));
    EXPECT_EQ(n.Commentaar, (TStrings{" a b ", "", "no colon here"}));
    EXPECT_EQ(n.Variabelen, TStrings{"v = 1:2"});
    EXPECT_EQ(n.Opties->HogeTaktiekPatroonInfo, "");
    if (v910) {
      EXPECT_TRUE(r.Errors.empty());
      EXPECT_TRUE(n.Eigenschappen->GUIDInNetworkFile);
      // The value is taken raw behind the exact prefix, quotes and all.
      EXPECT_EQ(n.Opties->WinterPatroonInfo, "'a b' c");
      EXPECT_EQ(n.Profielbestanden, TStrings{"C:\\p\\a b.csv"});
    } else {
      EXPECT_EQ(r.Errors, (TStrings{"Onbekende gegevens: [PROFILEINFO]", "Onbekende gegevens: #GENERAL",
                                    "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #GENERAL",
                                    "Onbekende gegevens: [PROFILEFILES]", "Onbekende gegevens: #FILE",
                                    "Onbekende gegevens: #FILE"}));
      EXPECT_EQ(r.Failed, 1);
      EXPECT_EQ(n.Opties->WinterPatroonInfo, "");
      EXPECT_TRUE(n.Profielbestanden.empty());
    }
  }
}

TEST(KwReadKopHeader, UnreadableAndMissingValuesAreSkipped) {
  for (const char* tag : {"K9.12", "K9.11", "K9.10", "K9.9"}) {
    const auto entry = std::string(tag) == "K9.12"   ? ReaderOf(K912)
                       : std::string(tag) == "K9.11" ? ReaderOf(K911)
                       : std::string(tag) == "K9.10" ? ReaderOf(K910)
                                                     : ReaderOf(K99);
    auto r = ReadWith(entry, TextLines(std::string(tag) +
        "\nNETWORK\n[PROPERTIES]\n#General Date:soon Customer:c\n#Network "
        "GUID:{11111111-1111-1111-1111-111111111111} State:{33333333-3333-3333-3333-333333333333}\n"
        "#History Ask:1 Always:x\n#History Ask:nope\n"));
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_DOUBLE_EQ(r.Netwerk->Eigenschappen->Datum, 0);
    EXPECT_EQ(r.Netwerk->Eigenschappen->Klant, "c");
    EXPECT_TRUE(r.Netwerk->Eigenschappen->HistorieVragen);
    // A missing PreviousState counts as a missing GUID.
    EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile) << tag;
  }
}

// ---- [CASE] ----

TEST(KwReadKopCase, UnknownCalculationSwallowsItsContent) {
  for (const auto& r : ReadBoth("[CASE]\n"
                                "#Content Text:orphan\n"
                                "#General Calculation:lf Name:'c 1' Date:45000.5\n#Content Text:'line 1'\n#Content\n"
                                "#General Calculation:ZZZ Name:gone\n#Content Text:lost\n"
                                "#General Name:nocode\n#Content Text:lost too\n"
                                "#General Calculation:SC Name:'c 1' Date:later\n#Content Text:kept\n[]\n")) {
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.Errors.empty());
    const auto& cases = r.Netwerk->Cases;
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0]->Berekening, bLF);
    EXPECT_EQ(cases[0]->Naam, "c 1");
    EXPECT_DOUBLE_EQ(cases[0]->Datum, 45000.5);
    EXPECT_EQ(cases[0]->Strings, (TStrings{"line 1", ""}));
    EXPECT_EQ(cases[1]->Berekening, bKRT);
    EXPECT_EQ(cases[1]->Naam, "c 1");
    EXPECT_DOUBLE_EQ(cases[1]->Datum, 0);
    EXPECT_EQ(cases[1]->Strings, TStrings{"kept"});
  }
}

// ---- [OWN CHARACTERISTIC] and [DYNAMIC CASE] through a whole load ----

TEST(KwReadKopOwnCharacteristic, PointsAndRejection) {
  for (const auto& r : ReadEveryVersion("[OWN CHARACTERISTIC]\n"
                                "#General Name:A Unom:10,5 SetTime:True I0:1 T0:10 I1:2 T1:5 I2:3\n"
                                "#Other I0:9\n"
                                "#General Name:B Unom:1 SetTime:False I0:1 I1:2 I3:4 T0:1\n"
                                "#General Name:C Unom:1 SetTime:False I0:1 I1:x T0:1 T1:2\n"
                                "#General Name:D Unom:? SetTime:False\n"
                                "#General Name:E SetTime:perhaps\n"
                                "#General Name:F\n")) {
    EXPECT_EQ(r.Errors, (TStrings{"Eigen karakteristiek C: invalid value;", "Eigen karakteristiek D: invalid value;",
                                  "Eigen karakteristiek E: invalid value;"}));
    EXPECT_EQ(r.Failed, 1);
    const auto& list = r.Netwerk->EigenKarakteristiekLijst;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Naam, "A");
    EXPECT_DOUBLE_EQ(list[0]->Unom, 10.5);
    EXPECT_TRUE(list[0]->VasteTijd);
    EXPECT_EQ(list[0]->I, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(list[0]->T, (std::vector<double>{10, 5}));
    EXPECT_EQ(list[1]->I, (std::vector<double>{1, 2}));  // stops at the missing I2
    EXPECT_EQ(list[1]->T, (std::vector<double>{1}));
    EXPECT_EQ(list[2]->Naam, "F");
    EXPECT_TRUE(list[2]->I.empty());
  }
}

TEST(KwReadKopDynamicCase, BadCaseFailsTheLoadAndIsDropped) {
  for (const auto& r :
       ReadEveryVersion("[DYNAMIC CASE]\n"
                "#DynamicEvent Action:'Open switch'\n"
                "#General Name:'' Description:first\n"
                "#DynamicEvent StartTime:1 Action:open-switch KetmarObject:{11111111-1111-1111-1111-111111111111}\n"
                "#General Name:'  '\n"
                "#DynamicEvent StartTime:1 Action:None RefSort:Sideways\n"
                "#General Name:ok\n#DynamicEvent StartTime:1 Action:None RefSort:None\n"
                "#General Name:t\n#DynamicEvent StartTime:late\n"
                "#General\n")) {
    EXPECT_EQ(r.Errors,
              (TStrings{"Dynamische casus Dynamische casus 1: invalid value;",
                        "Dynamische casus Dynamische casus 2: invalid value;", "Dynamische casus t: invalid value;"}));
    EXPECT_EQ(r.Failed, 1);
    const auto& list = r.Netwerk->DynamischenCasusLijst;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Naam, "ok");
    EXPECT_TRUE(list[0]->Gebeurtenissen.empty());  // its object is not found
    EXPECT_EQ(list[1]->Naam, "Dynamische casus 3");
  }
}

// ---- Sections with references, read on their own ----

// Runs one section reader over its record lines (the header already taken)
// with a GUID dictionary that the test fills.
class KwReadKopSection : public ::testing::Test {
 protected:
  testing::TNetwerkPtr Net = testing::NewNetwerk();
  TGuidDict Guids;
  TTextLines Lines;
  TStringList Errors;
  uint8_t Failed = 0;
  std::string Pending;

  TKnooppunt* AddNode(const char* GuidText, double Unom) {
    TOwned<TKnooppunt> k = CreateKnooppunt(nullptr);
    k->GUID = Guid(GuidText);
    k->Unom = Unom;
    TKnooppunt* result = k.get();
    Net->KnoopLijst.push_back(std::move(k));
    EnterGuidObject(Guids, result->GUID, result);
    return result;
  }

  template <class T>
  T* AddBranch(TOwned<T> Tak, const char* GuidText, const char* Naam) {
    Tak->GUID = Guid(GuidText);
    Tak->Naam = Naam;
    T* result = Tak.get();
    Net->TakLijst.push_back(std::move(Tak));
    EnterGuidObject(Guids, result->GUID, result);
    return result;
  }

  void Run(void (*Reader)(TKwReader&), std::string_view Text, const TKwReadVersion& Version = kV912) {
    Lines = TextLines(Text);
    TKwReader R(Lines, *Net, Errors, Failed, 0, Version);
    R.Guids = Guids;
    Reader(R);
    Pending = R.PendingHeader;
  }
};

constexpr const char* kN1 = "{00000000-0000-0000-0000-0000000000A1}";
constexpr const char* kN2 = "{00000000-0000-0000-0000-0000000000A2}";
constexpr const char* kN3 = "{00000000-0000-0000-0000-0000000000A3}";
constexpr const char* kL1 = "{00000000-0000-0000-0000-0000000000B1}";
constexpr const char* kL2 = "{00000000-0000-0000-0000-0000000000B2}";
constexpr const char* kC1 = "{00000000-0000-0000-0000-0000000000C1}";
constexpr const char* kR1 = "{00000000-0000-0000-0000-0000000000D1}";
constexpr const char* kUnknown = "{00000000-0000-0000-0000-0000000000FF}";

TEST_F(KwReadKopSection, RailSystemLinksItsNodes) {
  TKnooppunt* n1 = AddNode(kN1, 10);
  TKnooppunt* n2 = AddNode(kN2, 10);
  for (const TKwReadVersion* v : kEveryVersion) {
    Net->RailsysteemLijst.clear();
    Run(ReadRailSystemSection,
        std::string("#Node GUID:") + kN2 + "\n#General GUID:" + kR1 + " Name:R1\n#Node GUID:" + kN1 +
            "\n#Node GUID:" + kUnknown + "\n#Node GUID:''\n#Node GUID:" + kN2 + "\n#General Name:R2\n[MUTUAL]\n",
        *v);
    EXPECT_EQ(Failed, 0);
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Pending, "[MUTUAL]");
    ASSERT_EQ(Net->RailsysteemLijst.size(), 2u);
    const TRailSysteem& rs = *Net->RailsysteemLijst[0];
    EXPECT_EQ(rs.GUID, Guid(kR1));
    EXPECT_EQ(rs.Naam, "R1");
    EXPECT_EQ(rs.Knooppunten, (TRefList<TKnooppunt>{n1, n2}));
    EXPECT_EQ(n1->Railsysteem, &rs);
    EXPECT_TRUE(Net->RailsysteemLijst[1]->Knooppunten.empty());  // linked without nodes
  }
}

TEST_F(KwReadKopSection, RailSystemVoltageMismatchFailsTheLoad) {
  TKnooppunt* n1 = AddNode(kN1, 10);
  TKnooppunt* n3 = AddNode(kN3, 0.4);
  for (const TKwReadVersion* v : kEveryVersion) {
    Errors.clear();
    Failed = 0;
    Run(ReadRailSystemSection,
        std::string("#General GUID:") + kR1 + " Name:R1\n#Node GUID:" + kN1 + "\n#Node GUID:" + kN3 + "\n", *v);
    EXPECT_EQ(Failed, 1);
    EXPECT_EQ(Errors,
              TStrings{"Railsysteem R1 " + GUIDToString(Guid(kR1)) + ": knooppunten hebben ongelijke spanning; "});
    EXPECT_TRUE(Net->RailsysteemLijst.empty());
    EXPECT_EQ(n1->Railsysteem, nullptr);
    EXPECT_EQ(n3->Railsysteem, nullptr);
  }
}

TEST_F(KwReadKopSection, RailSystemNodeOfAnotherClassRaises) {
  AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  EXPECT_THROW(Run(ReadRailSystemSection, std::string("#General Name:R\n#Node GUID:") + kL1 + "\n"), EInvalidCast);
}

TEST_F(KwReadKopSection, MutualCouplings) {
  TVerbinding* l1 = AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  TVerbinding* l2 = AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL2, "L2");
  const std::string g1 = std::string(" Line1:") + kL1, g2 = std::string(" Line2:") + kL2;
  for (const TKwReadVersion* v : kEveryVersion) {
    Errors.clear();
    Failed = 0;
    Net->MutueelLijst.clear();
    Run(ReadMutualSection,
        "#General" + g1 + g2 + " R00:0,25 X00:1.5\n#Other" + g1 + "\n" +  //
            "#General" + g1 + " R00:1 X00:1\n" +                          // second line missing
            "#General" + g1 + " Line2:'' R00:1 X00:1\n" +                 // empty GUID: not found
            "#General" + g1 + " Line2:" + kUnknown + " R00:1 X00:1\n" +   //
            "#General" + g1 + g2 + " R00:1 X00:big\n" +                   //
            "#General Line1:" + kUnknown + " Line2:" + kUnknown + "\n",     // the first line reported only
        *v);
    EXPECT_EQ(Failed, 1);
    const std::string second = "Mutuele koppeling tussen L1 en ?: tweede verbinding niet toegekend; ";
    EXPECT_EQ(Errors, (TStrings{second, second, second, "Mutuele koppeling tussen L1 en L2: invalid value;",
                                "Mutuele koppeling tussen ? en ?: eerste verbinding niet toegekend; "}));
    ASSERT_EQ(Net->MutueelLijst.size(), 1u);
    const TMutueel& m = *Net->MutueelLijst[0];
    EXPECT_EQ(m.Verbinding1, l1);
    EXPECT_EQ(m.Verbinding2, l2);
    EXPECT_DOUBLE_EQ(m.R00, 0.25);
    EXPECT_DOUBLE_EQ(m.X00, 1.5);
  }
}

TEST_F(KwReadKopSection, MutualLineOfAnotherClassRaises) {
  AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  AddBranch(CreateKabel(nullptr, nullptr, nullptr), kC1, "C1");
  EXPECT_THROW(Run(ReadMutualSection, std::string("#General Line1:") + kL1 + " Line2:" + kC1 + " R00:1 X00:1\n"),
               EInvalidCast);
}

TEST_F(KwReadKopSection, DynamicEvents) {
  TKnooppunt* n1 = AddNode(kN1, 10);
  TVerbinding* l1 = AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  Run(ReadDynamicCaseSection, std::string("#General Name:D Description:'a b'\n") +
                                  "#DynamicEvent StartTime:0,5 Action:'OPEN SWITCH' KetmarObject:" + kL1 +
                                  " FaultSort:A-B-0 RefSort:PFREF Parameter1:1 Parameter2:2 Parameter3:3\n" +
                                  "#DynamicEvent StartTime:1 Action:'Apply short circuit' KetmarObject:" + kUnknown +
                                  "\n" + "#DynamicEvent StartTime:2 KetmarObject:" + kN1 + " FaultSort:nonsense\n");
  EXPECT_EQ(Failed, 0);
  EXPECT_TRUE(Errors.empty());
  ASSERT_EQ(Net->DynamischenCasusLijst.size(), 1u);
  const TDynamischenCasus& c = *Net->DynamischenCasusLijst[0];
  EXPECT_EQ(c.Naam, "D");
  EXPECT_EQ(c.Omschrijving, "a b");
  ASSERT_EQ(c.Gebeurtenissen.size(), 2u);  // the event on the unknown object is dropped
  const TDynamischenGebeurtenis& e = *c.Gebeurtenissen[0];
  EXPECT_DOUBLE_EQ(e.StartTijd, 0.5);
  EXPECT_EQ(e.Actie, daSchakelaarOpenen);
  EXPECT_EQ(e.KetmarObject, l1);
  EXPECT_EQ(e.FaultSoort, ab0);
  EXPECT_EQ(e.RefSoort, drPFref);
  EXPECT_DOUBLE_EQ(e.Parameters[3], 3);
  const TDynamischenGebeurtenis& f = *c.Gebeurtenissen[1];
  EXPECT_EQ(f.KetmarObject, n1);
  EXPECT_EQ(f.Actie, daGeen);
  EXPECT_EQ(f.FaultSoort, fGeen);
  EXPECT_EQ(f.RefSoort, drGeen);
}

// 9.7 writes "Action" and "RefSort" as numbers: the low byte is kept without
// a range test, a missing key is 0, and a word is 0 and a bad value that drops
// the case and fails the load.
TEST_F(KwReadKopSection, DynamicEventNumbersIn97) {
  AddNode(kN1, 10);
  Run(ReadDynamicCaseSection,
      std::string("#General Name:D\n") + "#DynamicEvent StartTime:1 Action:3 RefSort:4 KetmarObject:" + kN1 + "\n" +
          "#DynamicEvent StartTime:2 Action:265 KetmarObject:" + kN1 + "\n" +
          "#General Name:W\n#DynamicEvent StartTime:1 Action:'open switch' KetmarObject:" + kN1 + "\n",
      KeywordReadOf(K97));
  EXPECT_EQ(Failed, 1);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_TRUE(Errors[0].ends_with(": invalid value;")) << Errors[0];
  ASSERT_EQ(Net->DynamischenCasusLijst.size(), 1u);
  const TDynamischenCasus& c = *Net->DynamischenCasusLijst[0];
  ASSERT_EQ(c.Gebeurtenissen.size(), 2u);
  EXPECT_EQ(c.Gebeurtenissen[0]->Actie, daSchakelaarOpenen);
  EXPECT_EQ(c.Gebeurtenissen[0]->RefSoort, drQref);
  EXPECT_EQ(static_cast<int>(c.Gebeurtenissen[1]->Actie), 9);
  EXPECT_EQ(c.Gebeurtenissen[1]->RefSoort, drGeen);
}

TEST_F(KwReadKopSection, DynamicEventOnASheetRaises) {
  TOwned<TSheet> sheet = CreateSheet(nullptr);
  sheet->GUID = Guid(kC1);
  EnterGuidObject(Guids, sheet->GUID, sheet.get());
  Net->SheetLijst.push_back(std::move(sheet));
  EXPECT_THROW(Run(ReadDynamicCaseSection, std::string("#General Name:D\n#DynamicEvent KetmarObject:") + kC1 + "\n"),
               EInvalidCast);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
