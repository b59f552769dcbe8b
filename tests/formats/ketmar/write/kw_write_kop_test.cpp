#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::NewNetwerk;
using testing::TextLines;

using TClockSeam = testing::TFixedClockSeam;

TGUID Guid(uint32_t D1) { return TGUID{D1, 0, 0, {}}; }

std::string GuidText(uint32_t D1) { return GUIDToString(Guid(D1)); }

using TSectionWriter = void (*)(TKwWriter&, const TNetwerk&);

std::string Section(const TKwTarget& Target, TSectionWriter Write, const TNetwerk& N) {
  TKwWriter W(Target, false);
  Write(W, N);
  return W.Out;
}

class KwWriteKop : public ::testing::Test {
 protected:
  TClockSeam Clock;
  TSeamOverride Use{Clock};
  testing::TNetwerkPtr Net = NewNetwerk();

  TGroei* AddGroei(std::vector<int32_t> Datum, std::vector<double> Schaling) {
    Net->GroeiLijst.push_back(std::make_unique<TGroei>());
    TGroei* G = Net->GroeiLijst.back().get();
    G->GUID = Guid(0x70);
    G->Naam = "g";
    G->Datum = std::move(Datum);
    G->Schaling = std::move(Schaling);
    return G;
  }
  TPatroon* AddPatroon(int16_t Soort) {
    Net->PatroonLijst.push_back(std::make_unique<TPatroon>());
    TPatroon* P = Net->PatroonLijst.back().get();
    P->GUID = Guid(0x80);
    P->PatroonType = std::make_unique<TPatroonType>();
    P->PatroonType->Soort = Soort;
    for (double& F : P->PatroonType->f) F = 1;
    return P;
  }
};

// ---- Network-level sections ----

TEST_F(KwWriteKop, PropertiesBareAndFull) {
  Net->GUID = Guid(1);
  Net->Staat = Guid(2);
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
  E.Datum = 45292.123456;  // a time of day keeps 4 decimals of the day number
  E.Project = "Pr";
  E.Omschrijving = "it's";
  E.Versie = "1";
  E.Status = "draft";
  E.Door = "me";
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
  E.OnzichtbareKenmerken = {"x", "   ", "y"};
  const std::string K97Text = Section(TargetOf(K97), WritePropertiesSection, *Net);
  EXPECT_NE(K97Text.find("#General Customer:'K' Place:'P' Region:'R' Country:'L' Date:45292.1235 "), std::string::npos);
  EXPECT_NE(K97Text.find("\r\n#Invisible Property0:'x' Property1:'y' \r\n"), std::string::npos);
  EXPECT_EQ(K97Text.find("#Network"), std::string::npos);
}

TEST_F(KwWriteKop, ListSections) {
  EXPECT_EQ(Section(TargetOf(K912), WriteCommentsSection, *Net), "");
  EXPECT_EQ(Section(TargetOf(K912), WriteHyperlinksSection, *Net), "");
  Net->Commentaar = {" a 'b' c", ""};
  Net->Hyperlinks = {"http://x/O'N"};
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

TEST_F(KwWriteKop, ProfileInformationPerTarget) {
  Net->Opties->HogeTaktiekPatroonInfo = "h 'x'";
  Net->Profielbestanden = {"p"};
  EXPECT_EQ(Section(TargetOf(K912), WriteNetworkOptionsSection, *Net),
            "[NETWORKOPTIONS]\r\n#General HighTacticsProfileItems:h 'x'\r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(K910), WriteProfileInfoSection, *Net), "");

  Net->Opties->WinterPatroonInfo = "w1\r\nw2";  // kept on one line
  Net->Opties->LageTaktiekPatroonInfo = "l";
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
  EXPECT_NE(Text10.find("[PROFILEINFO]\r\n#General Winter:w1  w2\r\n[]\r\n\r\n"
                        "[PROFILEFILES]\r\n#File FileName:p\r\n[]\r\n\r\n[SHEET]\r\n"),
            std::string::npos);
  const testing::TReadResult Back = testing::ReadWith(ReaderOf(K910), testing::TextLines(Text10));
  ASSERT_TRUE(Back.Netwerk);
  EXPECT_EQ(Back.Failed, 0);
  EXPECT_EQ(Back.Netwerk->Profielbestanden, std::vector<std::string>{"p"});
  EXPECT_EQ(Text12.find("[PROFILEINFO]"), std::string::npos);
  EXPECT_NE(Text12.find("[NETWORKOPTIONS]"), std::string::npos);
  EXPECT_LT(Text12.find("[NETWORKOPTIONS]"), Text12.find("[PROFILEFILES]"));
  EXPECT_LT(Text12.find("[PROFILEFILES]"), Text12.find("[SHEET]"));
}

// ---- Load behaviours, growths, profiles ----

TEST_F(KwWriteKop, LoadBehaviours) {
  Net->GedragLijst.push_back(std::make_unique<TGedrag>());
  Net->GedragLijst.back()->Deleted = true;
  EXPECT_EQ(Section(TargetOf(K912), WriteLoadBehaviourSection, *Net), "");
  Net->GedragLijst.push_back(std::make_unique<TGedrag>());
  TGedrag& G = *Net->GedragLijst.back();
  G.GUID = Guid(0x60);
  G.ConstP = 100;
  G.ConstQ = -5;
  EXPECT_EQ(Section(TargetOf(K910), WriteLoadBehaviourSection, *Net), std::string("[LOADBEHAVIOUR]\r\n#General GUID:'") +
                                                                       GuidText(0x60) +
                                                                       "' ConstantP:100 ConstantQ:-5 \r\n[]\r\n\r\n");
}

TEST_F(KwWriteKop, GrowthPairsIn911And912) {
  AddGroei({47543, 54940}, {1.1, 0});
  AddGroei({}, {});
  const std::string Expected = std::string("[GROWTH]\r\n#General GUID:'") + GuidText(0x70) +
                               "' Name:'g' Date0:47543 Date1:54940 Scale0:1.1 Scale1:0 \r\n#General GUID:'" +
                               GuidText(0x70) + "' Name:'g' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(K912), WriteGrowthSection, *Net), Expected);
  EXPECT_EQ(Section(TargetOf(K911), WriteGrowthSection, *Net), Expected);
}

std::string YearTable(const std::vector<std::string>& Factors) {
  std::string Text;
  for (size_t K = 0; K < Factors.size(); ++K) Text += "Scale" + std::to_string(K) + ":" + Factors[K] + " ";
  return Text;
}

TEST_F(KwWriteKop, GrowthYearTableBefore911) {
  struct TCase {
    std::vector<int32_t> Datum;
    std::vector<double> Schaling;
    std::vector<std::string> Factors;  // 2025 .. 2055
  };
  auto Years = [](int32_t FirstYears, const char* A, const char* B) {
    std::vector<std::string> F(31, B);
    for (int32_t K = 0; K < FirstYears; ++K) F[static_cast<size_t>(K)] = A;
    return F;
  };
  const TCase Cases[] = {
      // 2040 at 1.5
      {{51136}, {1.5}, Years(15, "1", "1.5")},
      // 2030 at 1.1, then 2027 at 1.2: the later entry wins from 2027 on
      {{47543, 46569}, {1.1, 1.2}, Years(2, "1", "1.2")},
      // 31 December 2024 and 1 January 2056 lie outside the table
      {{45657, 56980}, {2, 3}, Years(0, "", "1")},
      // 0 from 2050 on is written as 0: the reader starts every factor at 1
      {{54940}, {0}, Years(25, "1", "0")},
      // 2030 at 1.5 and 2040 at 2, and the same pairs the other way round:
      // pairs are applied in list order, not sorted by date
      {{47500, 51200}, {1.5, 2}, [] {
         std::vector<std::string> F(31, "2");
         for (size_t K = 0; K < 15; ++K) F[K] = K < 5 ? "1" : "1.5";
         return F;
       }()},
      {{51200, 47500}, {2, 1.5}, Years(5, "1", "1.5")},
      // 2030 at 0: Scale5 to Scale30 are written as 0
      {{47500}, {0}, Years(5, "1", "0")},
      // no pairs: every factor 1
      {{}, {}, Years(0, "", "1")},
      // first and last day of the table
      {{45658, 56979},
       {2, 3},
       [] {
         std::vector<std::string> F(31, "2");
         F[30] = "3";
         return F;
       }()},
  };
  for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910)}) {
    for (const auto& C : Cases) {
      Net->GroeiLijst.clear();
      AddGroei(C.Datum, C.Schaling);
      EXPECT_EQ(Section(*T, WriteGrowthSection, *Net), std::string("[GROWTH]\r\n#General GUID:'") + GuidText(0x70) +
                                                           "' Name:'g' " + YearTable(C.Factors) + "\r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << (C.Datum.empty() ? 0 : C.Datum[0]);
    }
    // A date in the table without its scale value is a range error.
    Net->GroeiLijst.clear();
    AddGroei({47500}, {});
    EXPECT_THROW(Section(*T, WriteGrowthSection, *Net), ERangeError) << TagOf(T->Version);
  }
}

TEST_F(KwWriteKop, ProfileFactorCount) {
  struct TCase {
    int16_t Soort;
    int32_t Count;
  } Cases[] = {{24, 24}, {-289, 288}, {-865, 864}, {-864, 864}, {0, 0}, {300, 300}, {3456, 3456}};
  for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910), &TargetOf(K911), &TargetOf(K912)}) {
    for (const auto& C : Cases) {
      Net->PatroonLijst.clear();
      TPatroon* P = AddPatroon(C.Soort);
      P->PatroonType->Naam = "T";
      P->PatroonType->f[1] = 0.25;
      std::string Values;
      for (int32_t I = 1; I <= C.Count; ++I) Values += "f" + std::to_string(I) + ":" + (I == 1 ? "0.25" : "1") + " ";
      EXPECT_EQ(Section(*T, WriteProfileSection, *Net),
                std::string("[PROFILE]\r\n#General GUID:'") + GuidText(0x80) +
                    "' ProfileType:'T' \r\n#ProfileType Sort:" + std::to_string(C.Soort) + " " + Values +
                    "\r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << C.Soort;
    }
  }
  // A sort naming more values than a profile holds: a range error before
  // 9.10, the values it holds from 9.10 on.
  for (int16_t Soort : {3457, -3457}) {
    Net->PatroonLijst.clear();
    AddPatroon(Soort);
    for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)})
      EXPECT_THROW(Section(*T, WriteProfileSection, *Net), ERangeError) << TagOf(T->Version) << " " << Soort;
    EXPECT_NE(Section(TargetOf(K910), WriteProfileSection, *Net).find(" f3456:1 \r\n"), std::string::npos);
  }
  Net->PatroonLijst.back()->Deleted = true;
  EXPECT_EQ(Section(TargetOf(K912), WriteProfileSection, *Net), "");
}

// ---- Sheets and line styles ----

TEST_F(KwWriteKop, Sheets) {
  EXPECT_EQ(Section(TargetOf(K912), WriteSheetSection, *Net), "[SHEET]\r\n[]\r\n\r\n");
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  Net->SheetLijst.back()->Deleted = true;
  EXPECT_EQ(Section(TargetOf(K912), WriteSheetSection, *Net), "[SHEET]\r\n[]\r\n\r\n");
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  TSheet& S = *Net->SheetLijst.back();
  S.GUID = Guid(0x90);
  S.Naam = "Blad A";
  S.Kleur = -1;
  S.GrofRasterHoogte = 20;
  S.Commentaar = {" c 'd' ", ""};
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  Net->SheetLijst.back()->GUID = Guid(0x91);
  const std::string Head = std::string("[SHEET]\r\n#General GUID:'") + GuidText(0x90) + "' Name:'Blad A' Color:";
  const std::string Tail = std::string(" CoarseGridHeight:20 \r\n#Comment Text: c 'd' \r\n#Comment Text:\r\n") +
                           "#General GUID:'" + GuidText(0x91) + "' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(K912), WriteSheetSection, *Net), Head + "$00000000" + Tail);
  EXPECT_EQ(Section(TargetOf(K911), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  EXPECT_EQ(Section(TargetOf(K910), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  EXPECT_EQ(Section(TargetOf(K99), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  EXPECT_EQ(Section(TargetOf(K98), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  // 9.7: the tag directly followed by the line, no key, no blank after it;
  // a line break in it becomes a blank, as in every raw text. A line that
  // holds a ':' is written behind the key, since the 9.7 reader keeps what
  // follows the first ':'.
  S.Commentaar.push_back("e\nf");
  S.Commentaar.push_back("note: g");
  EXPECT_EQ(Section(TargetOf(K97), WriteSheetSection, *Net),
            Head + "$FFFFFFFF CoarseGridHeight:20 \r\n#Comment  c 'd' \r\n#Comment \r\n#Comment e f\r\n" +
                "#Comment Text:note: g\r\n#General GUID:'" + GuidText(0x91) + "' \r\n[]\r\n\r\n");
}

// Sheet comments written as K9.7 read back through the 9.7 reader: a ':' in
// a line keeps what stands before it; only the blanks around a line, which
// the 9.7 reader trims, are lost.
TEST_F(KwWriteKop, SheetCommentsReadBackFrom97) {
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  Net->SheetLijst.back()->GUID = Guid(0x90);
  Net->SheetLijst.back()->Commentaar = {"note: keep this", "a:b:c", "plain", " padded "};
  std::string Text;
  WriteKeywordNetwerk(*Net, false, TargetOf(K97), Text);
  auto R = testing::ReadWith(ReaderOf(K97), TextLines(Text));
  ASSERT_EQ(R.Failed, 0) << (R.Errors.empty() ? "" : R.Errors[0]);
  ASSERT_EQ(R.Netwerk->SheetLijst.size(), 1u);
  EXPECT_EQ(R.Netwerk->SheetLijst[0]->Commentaar,
            (std::vector<std::string>{"note: keep this", "a:b:c", "plain", "padded"}));
}

TEST(KwWriteLineStyle, Words) {
  const char* Words[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
  for (int8_t S = 0; S < 5; ++S) EXPECT_EQ(LineStyleToText(S), Words[S]);
  // No word outside 0 to 4: the lookup never reads past its table.
  for (int8_t S : {5, 7, -1, -3, 127, -128}) EXPECT_EQ(LineStyleToText(S), "") << int(S);
}

// ---- Round trip through the readers ----

TEST_F(KwWriteKop, HeaderSectionsReadBack) {
  Net->Valuta = "EUR";
  Net->VorigeStaat = Guid(3);
  Net->Eigenschappen->Klant = "K";
  Net->Eigenschappen->Datum = 45292.5;
  Net->Eigenschappen->Gebruikers = {"u1", "u2"};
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
  AddGroei({47543, 54940}, {1.1, 0});
  TPatroon* P = AddPatroon(24);
  P->Naam = "p";
  P->PatroonType->f[3] = 0.5;

  for (const TKwTarget* Target : {&TargetOf(K911), &TargetOf(K912)}) {
    std::string Text;
    WriteKeywordNetwerk(*Net, false, *Target, Text);
    auto R = testing::ReadWith(Target->Version == K911 ? ReaderOf(K911) : ReaderOf(K912), TextLines(Text));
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
    ASSERT_EQ(B.SheetLijst.size(), 1u);
    EXPECT_EQ(B.SheetLijst[0]->Naam, "S");
    EXPECT_EQ(B.SheetLijst[0]->Kleur, 0x123456);
    ASSERT_EQ(B.GedragLijst.size(), 1u);
    EXPECT_EQ(B.GedragLijst[0]->ConstP, 30);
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
