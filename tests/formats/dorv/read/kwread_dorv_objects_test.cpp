// The Dorv keyword readers of nodes and GM types, through the 8.8 and the
// 8.9-8.12 entries and their fixtures under tests/data/dorv/kw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/data.h"
#include "model/netutils.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"
#include "typelib/sometypes.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using TStrings = std::vector<std::string>;
using TEntry = TReaderEntry;

TStrings Strings(const TStringList &List) { return TStrings(List.begin(), List.end()); }

const struct {
  TEntry Entry;
  const char *Tag;
  const char *Prefix;
  bool Dorv88;
} kEntries[] = {{ReaderOf(D88), "D8.8", "dorv/kw/d88", true},
                {ReaderOf(D89), "D8.12", "dorv/kw/d812", false}};

// ---- Nodes ----

TEST(DorvKwReadNode, KeysFieldsAndPresentations) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, FixtureLines(std::string(e.Prefix) + "_nodes.dnf"));
    const TNetwerk &n = *r.Netwerk;
    // N3 holds a Unom that is no number, N4 a bar size whose even size does
    // not fit 16 bits, N5 no Unom (its check's message).
    ASSERT_EQ(r.Errors.size(), 3u) << ::testing::PrintToString(Strings(r.Errors));
    EXPECT_EQ(r.Errors[0],
              "Knooppunt N3 () {0A000000-0000-4000-8000-000000000003}: invalid "
              "value;");
    EXPECT_EQ(r.Errors[1],
              "Knooppunt N4 () {0A000000-0000-4000-8000-000000000004}: invalid "
              "value;");
    EXPECT_EQ(r.Errors[2],
              "Knooppunt N5 {0A000000-0000-4000-8000-000000000005}: Unom te "
              "klein: 0, minimaal 0.001; ");
    EXPECT_EQ(r.Failed, 1);
    ASSERT_EQ(n.KnoopLijst.size(), 2u);

    const TKnooppunt &k1 = *n.KnoopLijst[0];
    EXPECT_EQ(k1.Naam, "N1");
    EXPECT_TRUE(k1.s_PE_a);
    EXPECT_DOUBLE_EQ(k1.Ra, 2.5);
    EXPECT_EQ(k1.k_H1, 3);
    EXPECT_EQ(k1.k_H4, -4);
    EXPECT_TRUE(k1.Risico);
    // Two "#Fields" records, each from Name0 up to the first missing index.
    TStrings velden;
    for (const auto &v : k1.Velden) velden.push_back(v.Naam);
    EXPECT_EQ(velden, (TStrings{"a", "b", "c", "d"}));
    EXPECT_EQ(Strings(k1.Bijzonderheden), TStrings{"x=1"});

    // X and Y snapped to the grid of 20 (other positions as written); bars
    // (symbols 1 and 2, and the factory's vertical bar when no "Symbol" is
    // given) rounded up to an even size toward zero.
    const struct {
      int32_t X, Y;
      TKnooppuntSymbool Symbool;
      int16_t Grootte;
    } want[] = {{40, -40, ksVerticaal, 4},
                {20, 0, ksHorizontaal, -2},
                {0, 0, FileCodeToKnooppuntSymbool(11), 3},
                {0, 0, ksVerticaal, 4}};
    ASSERT_EQ(k1.Presentaties.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
      SCOPED_TRACE(i);
      const auto *p = CheckedCast<TKnooppuntPresentatie>(k1.Presentaties[i].get());
      EXPECT_EQ(p->X, want[i].X);
      EXPECT_EQ(p->Y, want[i].Y);
      EXPECT_EQ(p->Symbool, want[i].Symbool);
      EXPECT_EQ(p->Grootte, want[i].Grootte);
      ASSERT_NE(p->Sheet, nullptr);
      EXPECT_EQ(p->Sheet->Naam, "Blad 1");
    }
    EXPECT_EQ(CheckedCast<TKnooppuntPresentatie>(k1.Presentaties[0].get())->NotitieX, 30);

    // A presentation without "Sheet" lands on the sheet of the empty GUID
    // and counts a missing GUID. The records before the first "#General"
    // made no sheet.
    const auto *p2 = CheckedCast<TKnooppuntPresentatie>(n.KnoopLijst[1]->Presentaties.at(0).get());
    ASSERT_NE(p2->Sheet, nullptr);
    EXPECT_EQ(p2->Sheet->GUID, TGUID{});
    EXPECT_EQ(n.SheetLijst.size(), 2u);
    EXPECT_FALSE(n.Eigenschappen->GUIDInNetworkFile);
  }
}

// Through the load: the reader keeps a node without a placed presentation,
// and the load then fails on it, since the writers would leave it out; a bar
// size that does not fit 16 bits drops the node with "invalid value;" and is
// never wrapped.
TEST(DorvKwReadNode, LoadFailsOnUnplacedNodeAndOnBarSizeOutOfRange) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norvath-dorv-node-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string node = "#General GUID:{0A000000-0000-4000-8000-000000000001} Name:N1 Unom:10\r\n";
  const struct {
    std::string Records;
    size_t ReadNodes;
    std::string Error;
  } cases[] = {
      {node, 1, "Knooppunt N1 () {0A000000-0000-4000-8000-000000000001}: geen geplaatste presentatie; "},
      {node + "#Presentation Sheet:{5A000000-0000-4000-8000-000000000001} Symbol:1 Size:32767\r\n", 0,
       "Knooppunt N1 () {0A000000-0000-4000-8000-000000000001}: invalid value;"},
  };
  for (const auto &e : kEntries) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(e.Tag) + " " + c.Records);
      const std::string text = std::string(e.Tag) + "\r\nNETWORK\r\n[NODE]\r\n" + c.Records + "[]\r\n";
      const auto r = ReadWith(e.Entry, TextLines(text));
      EXPECT_EQ(r.Netwerk->KnoopLijst.size(), c.ReadNodes);

      const std::string path = (dir / "node.dnf").string();
      std::ofstream(path, std::ios::binary) << text;
      TNetwerk *n = CreateNetwerk();
      TStringList errors, warnings;
      EXPECT_EQ(LoadNetwerk(*n, path, errors, warnings, nullptr, 0), 2);
      FreeNetwerk(n);
      EXPECT_EQ(Strings(errors), TStrings{c.Error});
    }
  }
  std::filesystem::remove_all(dir);
}

// ---- Sheets ----

TEST(DorvKwReadSheet, NamesCommentsAndSheetsMadeForPresentations) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, FixtureLines(std::string(e.Prefix) + "_sheets.dnf"));
    const TNetwerk &n = *r.Netwerk;
    EXPECT_EQ(Strings(r.Errors), TStrings{"Blad Bad {5A000000-0000-4000-8000-000000000003}: invalid value;"});
    EXPECT_EQ(r.Failed, 1);
    // Nameless sheets count per section; "#general" in another case starts
    // no sheet. The node's presentation made a sheet for a GUID not read yet
    // (named by its position), and the later record of that GUID adds a
    // second sheet, which the presentation does not take.
    TStrings names;
    for (const auto &s : n.SheetLijst) names.push_back(s->Naam);
    EXPECT_EQ(names, (TStrings{"Blad 1", "Blad 2", "Blad 3", "Blad 1", "Blad 5", "Late"}));
    EXPECT_EQ(n.SheetLijst[0]->Kleur, 0xFF0000);
    EXPECT_EQ(n.SheetLijst[2]->GrofRasterBreedte, 10);
    // The comment after an accepted sheet, as written; none before the first
    // sheet or after a rejected one.
    EXPECT_EQ(Strings(n.SheetLijst[0]->Commentaar), TStrings{"  kept  as written "});
    size_t comments = 0;
    for (const auto &s : n.SheetLijst) comments += s->Commentaar.size();
    EXPECT_EQ(comments, 1u);
    const TSheet *made = n.SheetLijst[4].get();
    EXPECT_EQ(n.KnoopLijst.at(0)->Presentaties.at(0)->Sheet, made);
    EXPECT_EQ(made->GUID, n.SheetLijst[5]->GUID);

    // A colour that is no integer ends the conversion: no "invalid value;".
    EXPECT_THROW(ReadWith(e.Entry, TextLines(std::string(e.Tag) + "\r\nNETWORK\r\n[SHEET]\r\n#General Color:x\r\n")),
                 EConvertError);
  }
}

// ---- Profiles ----

TEST(DorvKwReadProfile, FactorCountsByKind) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, FixtureLines(std::string(e.Prefix) + "_profiles.dnf"));
    const TNetwerk &n = *r.Netwerk;
    // -5000 reads up to f3456 (P3's bad factor is read) and leaves the kind
    // to the check (P4).
    ASSERT_EQ(r.Errors.size(), 2u) << ::testing::PrintToString(Strings(r.Errors));
    EXPECT_EQ(r.Errors[0], "Profiel P3 {6A000000-0000-4000-8000-000000000003}: invalid value;");
    EXPECT_TRUE(r.Errors[1].starts_with("Profiel P4 {6A000000-0000-4000-8000-000000000004}: ")) << r.Errors[1];
    EXPECT_NE(r.Errors[1].find("Onbekend soort"), std::string::npos) << r.Errors[1];
    ASSERT_EQ(n.PatroonLijst.size(), 3u);

    // -96 fills 96 factors and leaves the rest at 1; a type name of two
    // double quotes stays the name.
    const TPatroonType &t1 = *n.PatroonLijst[0]->PatroonType;
    EXPECT_EQ(t1.Naam, "\"\"");
    EXPECT_EQ(t1.Soort, -96);
    EXPECT_DOUBLE_EQ(t1.f[96], 0.5);
    EXPECT_DOUBLE_EQ(t1.f[97], 1);
    // -289 reads 288 factors and keeps its kind.
    const TPatroonType &t2 = *n.PatroonLijst[1]->PatroonType;
    EXPECT_EQ(t2.Soort, -289);
    EXPECT_DOUBLE_EQ(t2.f[288], 0.5);
    // Without "Sort" the kind of a new profile (300) gives the count.
    const TPatroonType &t5 = *n.PatroonLijst[2]->PatroonType;
    EXPECT_EQ(t5.Soort, 300);
    EXPECT_DOUBLE_EQ(t5.f[300], 0.5);
  }
}

// ---- GM types ----

TEST(DorvKwReadGMType, RecordsIndicatorsAndDefaultPower) {
  for (const auto &e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, FixtureLines(std::string(e.Prefix) + "_gmtypes.dnf"));
    const TNetwerk &n = *r.Netwerk;
    EXPECT_EQ(Strings(r.Errors), TStrings{"GM-type D: invalid value;"});
    EXPECT_EQ(r.Failed, 1);
    ASSERT_EQ(n.GMTypeLijst.size(), 4u);

    const TGMType &a = *n.GMTypeLijst[0];
    EXPECT_EQ(a.Nr, 1);
    EXPECT_EQ(a.Naam, "A");
    // "wp" is a word of 8.8 only; "HP" is read in every group.
    EXPECT_EQ(a.Indicator, e.Dorv88 ? gmWP : gmBelasting);
    EXPECT_EQ(n.GMTypeLijst[1]->Indicator, gmWP);
    EXPECT_EQ(n.GMTypeLijst[3]->Indicator, e.Dorv88 ? gmKoken : gmBelasting);
    EXPECT_DOUBLE_EQ(a.DefaultP, e.Dorv88 ? 0 : 2.5);
    EXPECT_DOUBLE_EQ(a.DefaultCosPhi, 0.9);
    EXPECT_DOUBLE_EQ(a.Correlatie, 0.1);
    EXPECT_DOUBLE_EQ(a.Distribution[1].Gemiddelde, 1);
    EXPECT_DOUBLE_EQ(a.Distribution[1].StandaardDeviatie, 0.5);
    // "#GM2" before the first "#General" was ignored; "f97" is not read.
    EXPECT_DOUBLE_EQ(a.Distribution[2].Gemiddelde, 0);
    EXPECT_DOUBLE_EQ(a.Distribution[2].Werkdagfactoren[1], 0.1);
    EXPECT_DOUBLE_EQ(a.Distribution[2].Werkdagfactoren[96], 0.2);
    EXPECT_DOUBLE_EQ(a.Distribution[1].Werkdagfactoren[1], 0);
    EXPECT_DOUBLE_EQ(a.Distribution[4].Maandfactoren[12], 3);
    EXPECT_DOUBLE_EQ(a.TrendMaandfactoren[1], 1.5);

    // A built-in name with no values stays all zero: the library list these
    // builds complete from is empty.
    ASSERT_NE(FindBuiltinGMType("Koken"), nullptr);
    const TGMType &s = *n.GMTypeLijst[2];
    EXPECT_EQ(s.Naam, "Koken");
    EXPECT_EQ(s.Nr, 3);
    EXPECT_DOUBLE_EQ(s.DefaultCosPhi, 0);
    EXPECT_DOUBLE_EQ(s.Distribution[1].Gemiddelde, 0);
    EXPECT_DOUBLE_EQ(s.Distribution[1].Werkdagfactoren[1], 0);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
