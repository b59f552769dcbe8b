// The Dorv keyword nodes and their presentations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"
#include "typelib/sometypes.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Strings;
using TStrings = std::vector<std::string>;
using testing::Read86;
using testing::NodeNamed;
using testing::NodePresentation;
using testing::File86;
using testing::EndsWith;
using testing::Read87;
using testing::kFile87Sheet;
using testing::kFile87N1;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using testing::kFixtureEntries;

// ---- 8.6 ----

TEST(DorvKwRead86Nodes, PresentationKeysAndNumbers) {
  const auto node = [](std::string_view General, std::string_view Presentation) {
    return Read86("D8.6\r\n[SHEET]\r\n#General Number:1\r\n[NODE]\r\n#General Name:N Unom:10 " + std::string(General) +
                  "\r\n#Presentation " + std::string(Presentation) + "\r\n");
  };
  {
    const auto r = node("Number:1", "SheetNumber:1 Symbol:1 Size:5 Style:3 Font:''");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TKnooppuntPresentatie& p = NodePresentation(*r.Netwerk, "N");
    EXPECT_EQ(p.Grootte, 6);
    EXPECT_EQ(p.Stijl, 3);
    EXPECT_EQ(p.Lettertype, "Arial");
    EXPECT_FALSE(p.Deleted || p.Unplaced);
    EXPECT_EQ(NodeNamed(*r.Netwerk, "N").Nr, 1);
  }
  {
    // Without a sheet the presentation is kept, marked; the node too.
    const auto r = node("Number:1", "X:0 Y:0");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TKnooppuntPresentatie& p = NodePresentation(*r.Netwerk, "N");
    EXPECT_TRUE(p.Deleted && p.Unplaced);
    EXPECT_EQ(p.Sheet, nullptr);
  }
  for (const auto& [General, Presentation] :
       {std::pair{"Number:x", "SheetNumber:1"}, std::pair{"Number:1", "SheetNumber:x"}}) {
    const auto r = node(General, Presentation);
    ASSERT_EQ(r.Errors.size(), 1u) << General << Presentation;
    EXPECT_TRUE(EndsWith(r.Errors[0], ": invalid value;")) << r.Errors[0];
    EXPECT_TRUE(r.Netwerk->KnoopLijst.empty());
  }
  // A bar size past 16 bits, and a number 0 or outside the table once the
  // node passes its check, end the load with the range error.
  EXPECT_THROW(node("Number:1", "SheetNumber:1 Symbol:1 Size:32767"), ERangeError);
  EXPECT_THROW(node("", "SheetNumber:1"), ERangeError);
  EXPECT_THROW(node("Number:300000", "SheetNumber:1"), ERangeError);
}

TEST(DorvKwRead86Nodes, TwoSectionsShareOneTable) {
  const auto r = Read86(File86("[NODE]\r\n#General Number:2 GUID:{D0000000-0000-4000-8000-000000000039} Name:N3\r\n"));
  ASSERT_EQ(Strings(r.Errors),
            TStrings{"Knooppunt N3 () {D0000000-0000-4000-8000-000000000039}: double number;"});
  EXPECT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
}

// ---- 8.7 ----

TEST(DorvKwRead87Nodes, StyleKeptAndBarSizeBeyond16BitsRaises) {
  const std::string s(kFile87Sheet);
  const auto node = [&](std::string_view Presentation) {
    return "D8.7\r\n[NODE]\r\n#General GUID:" + std::string(kFile87N1) + " Name:N1 Unom:10\r\n#Presentation " + s + " " +
           std::string(Presentation) + "\r\n";
  };
  const auto r = Read87(node("X:0 Y:0 Style:3 Symbol:1 Size:3"));
  EXPECT_EQ(r.Failed, 0);
  const TKnooppuntPresentatie& p = *CheckedCast<TKnooppuntPresentatie>(NodeNamed(*r.Netwerk, "N1").Presentaties[0].get());
  EXPECT_EQ(p.Stijl, 3);
  EXPECT_EQ(p.Grootte, 4);
  // 8.8 takes the same size as a bad value; 8.7 ends the load.
  EXPECT_THROW(Read87(node("Symbol:1 Size:32767")), ERangeError);
  const auto bad = Read87(node("Style:300"));
  EXPECT_EQ(Strings(bad.Errors), TStrings{"Knooppunt N1 () " + std::string(kFile87N1) + ": invalid value;"});
}

// ---- 8.8 to 8.12 ----

TEST(DorvKwReadNode, KeysFieldsAndPresentations) {
  for (const auto &e : kFixtureEntries) {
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
  for (const auto &e : kFixtureEntries) {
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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
