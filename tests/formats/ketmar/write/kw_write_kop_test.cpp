// The writers of the header sections for the Ketmar targets: [PROPERTIES],
// the text lists, [PROFILEINFO], [NETWORKOPTIONS], the file lists, [CASE]
// and the line-style words; the header sections read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "formats/common/kwwriter.h"
#include "kwwriteheader.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwheader;
using testing::TextLines;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class KwWriteKop : public TKwWriteHeader {};

// ---- Network-level sections ----

TEST_F(KwWriteKop, PropertiesBareAndFull) {
  // Different numbers for the two GUIDs, so that an exchange of "GUID" and "State" would show.
  Net->GUID = Guid(1);
  Net->Staat = Guid(2);
  // Records without values are written as a bare tag, and "PreviousState" is absent as long as it
  // has not been set.
  EXPECT_EQ(Section(TargetOf(K912), WritePropertiesSection, *Net),
            std::string("[PROPERTIES]\r\n#System \r\n#Network GUID:'") + GuidText(1) + "' State:'" + GuidText(2) +
                "' SaveDateTime:46009.5 \r\n#General \r\n#Invisible \r\n#History \r\n#HistoryItems \r\n#Users \r\n"
                "[]\r\n\r\n");
  // "#Network " from 9.9 on: 9.7 and 9.8 write six records.
  EXPECT_EQ(Section(TargetOf(K99), WritePropertiesSection, *Net), Section(TargetOf(K912), WritePropertiesSection, *Net));
  for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98)})
    EXPECT_EQ(Section(*T, WritePropertiesSection, *Net),
              "[PROPERTIES]\r\n#System \r\n#General \r\n#Invisible \r\n#History \r\n#HistoryItems \r\n#Users \r\n"
              "[]\r\n\r\n")
        << TagOf(T->Version);

  Net->Valuta = "EUR";
  Net->VorigeStaat = Guid(3);
  TNetwerkEigenschappen& E = *Net->Eigenschappen;
  E.Klant = "K";
  E.Plaats = "P";
  E.Regio = "R";
  E.Land = "L";
  // Rounded, not cut off: 45292.123456 is written as 45292.1235.
  E.Datum = 45292.123456;  // a time of day keeps 4 decimals of the day number
  E.Project = "Pr";
  // The quote becomes an underscore, since the value itself stands between quotes: 'it_s'.
  E.Omschrijving = "it's";
  E.Versie = "1";
  E.Status = "draft";
  E.Door = "me";
  // The blank entry is skipped and the numbering closes up, so "b" is written as Property1, not
  // Property2. The history and the users below follow the same rule for empty entries.
  E.OnzichtbareKenmerken = {"a", "  ", "b"};
  E.HistorieAltijd = true;
  E.Historie = {"", "h1"};
  E.Gebruikers = {"u1", "", "u2"};
  EXPECT_EQ(Section(TargetOf(K910), WritePropertiesSection, *Net),
            std::string("[PROPERTIES]\r\n#System Currency:'EUR' \r\n#Network GUID:'") + GuidText(1) +
                "' PreviousState:'" + GuidText(3) + "' State:'" + GuidText(2) +
                "' SaveDateTime:46009.5 \r\n"
                "#General Customer:'K' Place:'P' Region:'R' Country:'L' Date:45292.1235 Project:'Pr' "
                "Description:'it_s' Version:'1' State:'draft' By:'me' \r\n"
                "#Invisible Property0:'a' Property1:'b' \r\n#History Always:True \r\n#HistoryItems Text0:'h1' \r\n"
                "#Users User0:'u1' User1:'u2' \r\n[]\r\n\r\n");
  // Repeats the skipping of a blank entry for the oldest target, with more spaces.
  E.OnzichtbareKenmerken = {"x", "   ", "y"};
  const std::string K97Text = Section(TargetOf(K97), WritePropertiesSection, *Net);
  EXPECT_NE(K97Text.find("#General Customer:'K' Place:'P' Region:'R' Country:'L' Date:45292.1235 "), std::string::npos);
  EXPECT_NE(K97Text.find("\r\n#Invisible Property0:'x' Property1:'y' \r\n"), std::string::npos);
  // Still no "#Network " record in 9.7, although a previous state has been set by now.
  EXPECT_EQ(K97Text.find("#Network"), std::string::npos);
}

// An empty list leaves out its section entirely, header included. With entries, each list gets one
// record per entry.
TEST_F(KwWriteKop, ListSections) {
  EXPECT_EQ(Section(TargetOf(K912), WriteCommentsSection, *Net), "");
  EXPECT_EQ(Section(TargetOf(K912), WriteHyperlinksSection, *Net), "");
  // Comments are written raw: the leading space and the quotes stay, and an empty line keeps its
  // record.
  Net->Commentaar = {" a 'b' c", ""};
  // In contrast to the comments this value is quoted, so its quote turns into an underscore.
  Net->Hyperlinks = {"http://x/O'N"};
  // The space at the end belongs to the text and must come out again before the line break.
  Net->Variabelen = {"v = 1 "};
  Net->Profielbestanden = {"p 1.txt"};
  Net->Metingbestanden = {"m.txt"};
  EXPECT_EQ(Section(TargetOf(K912), WriteCommentsSection, *Net),
            "[COMMENTS]\r\n#Comment Text: a 'b' c\r\n#Comment Text:\r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(K912), WriteHyperlinksSection, *Net),
            "[HYPERLINKS]\r\n#Hyperlink URL:'http://x/O_N' \r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(K912), WriteVariablesSection, *Net), "[VARIABLES]\r\n#Variable Text:v = 1 \r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(K912), WriteProfileFilesSection, *Net),
            "[PROFILEFILES]\r\n#File FileName:p 1.txt\r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(K912), WriteMeasurementFilesSection, *Net),
            "[MEASUREMENTFILES]\r\n#File FileName:m.txt\r\n[]\r\n\r\n");
}

// Follows the profile texts, which 9.11 and 9.12 store in [NETWORKOPTIONS] and 9.10 in
// [PROFILEINFO], first section by section and then in a whole file.
TEST_F(KwWriteKop, ProfileInformationPerTarget) {
  Net->Opties->HogeTaktiekPatroonInfo = "h 'x'";
  Net->Profielbestanden = {"p"};
  EXPECT_EQ(Section(TargetOf(K912), WriteNetworkOptionsSection, *Net),
            "[NETWORKOPTIONS]\r\n#General HighTacticsProfileItems:h 'x'\r\n[]\r\n\r\n");
  // 9.10 has a place for the winter text alone. With just the high tactics text set there is
  // nothing to write, so the section is left out.
  EXPECT_EQ(Section(TargetOf(K910), WriteProfileInfoSection, *Net), "");

  // The carriage return and the line feed each become a space, which explains the two spaces in
  // "w1  w2".
  Net->Opties->WinterPatroonInfo = "w1\r\nw2";  // kept on one line
  Net->Opties->LageTaktiekPatroonInfo = "l";
  // The order is fixed as winter, high, low, whatever the order in which the texts were set.
  EXPECT_EQ(Section(TargetOf(K911), WriteNetworkOptionsSection, *Net),
            "[NETWORKOPTIONS]\r\n#General WinterProfileItems:w1  w2\r\n#General HighTacticsProfileItems:h 'x'\r\n"
            "#General LowTacticsProfileItems:l\r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(K910), WriteProfileInfoSection, *Net),
            "[PROFILEINFO]\r\n#General Winter:w1  w2\r\n[]\r\n\r\n");

  // The whole file: target 9.10 writes the winter text only, in its own
  // section, and the profile files its reader reads back.
  std::string Text10, Text12;
  WriteKeywordNetwerk(*Net, false, TargetOf(K910), Text10);
  WriteKeywordNetwerk(*Net, false, TargetOf(K912), Text12);
  EXPECT_EQ(Text10.find("[NETWORKOPTIONS]"), std::string::npos);
  // Searching for the three sections as one string also proves that nothing stands between them.
  EXPECT_NE(Text10.find("[PROFILEINFO]\r\n#General Winter:w1  w2\r\n[]\r\n\r\n"
                        "[PROFILEFILES]\r\n#File FileName:p\r\n[]\r\n\r\n[SHEET]\r\n"),
            std::string::npos);
  const testing::TReadResult Back = testing::ReadWith(ReaderOf(K910), testing::TextLines(Text10));
  // Stops the test here when no network came back, because the lines below dereference it.
  ASSERT_TRUE(Back.Netwerk);
  EXPECT_EQ(Back.Failed, 0);
  EXPECT_EQ(Back.Netwerk->Profielbestanden, std::vector<std::string>{"p"});
  EXPECT_EQ(Text12.find("[PROFILEINFO]"), std::string::npos);
  EXPECT_NE(Text12.find("[NETWORKOPTIONS]"), std::string::npos);
  // The options must come before the profile files, and those before the sheets.
  EXPECT_LT(Text12.find("[NETWORKOPTIONS]"), Text12.find("[PROFILEFILES]"));
  EXPECT_LT(Text12.find("[PROFILEFILES]"), Text12.find("[SHEET]"));
}

TEST_F(KwWriteKop, CalculationCases) {
  EXPECT_EQ(Section(TargetOf(K912), WriteCaseSection, *Net), "");
  auto c = std::make_unique<TCalcCase>();
  c->Berekening = bLF;
  c->Naam = "C";
  c->Datum = 45292.25;
  // The empty string still gets a "#Content " record, without a key, so the number of strings is
  // preserved.
  c->Strings = {"a", ""};
  Net->Cases.push_back(std::move(c));
  auto none = std::make_unique<TCalcCase>();
  // The case is not dropped: its record lacks "Calculation" and "Name" but does carry "Date:0", as
  // the date is written even when it is zero.
  none->Berekening = bOm;  // a kind without a code
  Net->Cases.push_back(std::move(none));
  for (const TKwTarget* T : {&TargetOf(K910), &TargetOf(K911), &TargetOf(K912)})
    EXPECT_EQ(Section(*T, WriteCaseSection, *Net),
              "[CASE]\r\n#General Calculation:'LF' Name:'C' Date:45292.25 \r\n"
              "#Content Text:'a' \r\n#Content \r\n"
              "#General Date:0 \r\n[]\r\n\r\n");
}

// ---- Line styles ----

TEST(KwWriteLineStyle, Words) {
  // The position in this list is the style number, so the order matters.
  const char* Words[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
  for (int8_t S = 0; S < 5; ++S) EXPECT_EQ(LineStyleToText(S), Words[S]);
  // No word outside 0 to 4: the lookup never reads past its table.
  for (int8_t S : {5, 7, -1, -3, 127, -128}) EXPECT_EQ(LineStyleToText(S), "") << int(S);
}

// ---- Round trip through the readers ----

TEST_F(KwWriteKop, HeaderSectionsReadBack) {
  // Sets a value in each kind of header section, writes the whole network and compares what the
  // readers return with the source network.
  Net->Valuta = "EUR";
  Net->VorigeStaat = Guid(3);
  Net->Eigenschappen->Klant = "K";
  // Half a day fits within the four decimals that are written, so the exact comparison below
  // holds.
  Net->Eigenschappen->Datum = 45292.5;
  Net->Eigenschappen->Gebruikers = {"u1", "u2"};
  // A leading space and an empty last line are the parts a reader could easily lose.
  Net->Commentaar = {" a b", ""};
  Net->Opties->LageTaktiekPatroonInfo = "low 'x'";
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  Net->SheetLijst.back()->GUID = Guid(0x90);
  Net->SheetLijst.back()->Naam = "S";
  Net->SheetLijst.back()->Kleur = 0x123456;
  Net->GedragLijst.push_back(std::make_unique<TGedrag>());
  Net->GedragLijst.back()->GUID = Guid(0x60);
  Net->GedragLijst.back()->Naam = "b";
  Net->GedragLijst.back()->ConstP = 30;
  // The second scaling is 0, so the comparison of the whole list also shows whether a zero at the
  // end survives.
  AddGroei({47543, 54940}, {1.1, 0});
  TPatroon* P = AddPatroon(24);
  P->Naam = "p";
  // One value is set apart from the others. Comparing the complete array afterwards reveals a
  // value that shifted or went missing.
  P->PatroonType->f[3] = 0.5;

  for (const TKwTarget* Target : {&TargetOf(K911), &TargetOf(K912)}) {
    std::string Text;
    WriteKeywordNetwerk(*Net, false, *Target, Text);
    // The text must go to the reader of the same version it was written for.
    auto R = testing::ReadWith(Target->Version == K911 ? ReaderOf(K911) : ReaderOf(K912), TextLines(Text));
    // The first error is added to the message, but only if there is one, as indexing an empty list
    // is not allowed.
    ASSERT_EQ(R.Failed, 0) << TagOf(Target->Version) << (R.Errors.empty() ? "" : R.Errors[0]);
    const TNetwerk& B = *R.Netwerk;
    EXPECT_EQ(B.Valuta, "EUR");
    EXPECT_EQ(B.GUID, Net->GUID);
    EXPECT_EQ(B.Staat, Net->Staat);
    EXPECT_EQ(B.VorigeStaat, Guid(3));
    EXPECT_EQ(B.Eigenschappen->Klant, "K");
    EXPECT_EQ(B.Eigenschappen->Datum, 45292.5);
    EXPECT_EQ(B.Eigenschappen->Gebruikers, Net->Eigenschappen->Gebruikers);
    EXPECT_EQ(B.Commentaar, Net->Commentaar);
    EXPECT_EQ(B.Opties->LageTaktiekPatroonInfo, "low 'x'");
    // The size checks are assertions, so that a missing element ends the test before it is
    // indexed.
    ASSERT_EQ(B.SheetLijst.size(), 1u);
    EXPECT_EQ(B.SheetLijst[0]->Naam, "S");
    EXPECT_EQ(B.SheetLijst[0]->Kleur, 0x123456);
    ASSERT_EQ(B.GedragLijst.size(), 1u);
    EXPECT_EQ(B.GedragLijst[0]->ConstP, 30);
    // Never set in this test; it has to come back as 0 next to the 30 of ConstP.
    EXPECT_EQ(B.GedragLijst[0]->ConstQ, 0);
    ASSERT_EQ(B.GroeiLijst.size(), 1u);
    EXPECT_EQ(B.GroeiLijst[0]->Datum, Net->GroeiLijst[0]->Datum);
    EXPECT_EQ(B.GroeiLijst[0]->Schaling, Net->GroeiLijst[0]->Schaling);
    ASSERT_EQ(B.PatroonLijst.size(), 1u);
    EXPECT_EQ(B.PatroonLijst[0]->PatroonType->Soort, 24);
    EXPECT_EQ(B.PatroonLijst[0]->PatroonType->f, P->PatroonType->f);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
