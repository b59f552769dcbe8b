// The 9.6 drawings (texts, frames, legends) and network-wide records
// (selections, variants, scenarios, rail systems, mutual couplings, dynamic
// cases, own characteristics) through the 9.6 reader entry: objects by file
// number, the objects they name by short reference or number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "entry/loadnetwerk.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/read/kwheaders.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "model/kernel.h"
#include "model/nieuw.h"
#include "norvath.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::FixturePath;
using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;

// Sheet 1 with the nodes 1 and 2 (10 kV) and 3 (0.4 kV) drawn, the lines 3
// and 4 and the cable 12 between 1 and 2.
const std::string kBase96 =
    "K9.6\nNETWORK\n[NODE]\n"
    "#General Number:1 Name:a Unom:10\n#Presentation SheetNumber:1 X:0 Y:0\n"
    "#General Number:2 Name:b Unom:10\n#Presentation SheetNumber:1 X:100 Y:0\n"
    "#General Number:3 Name:c Unom:0.4\n#Presentation SheetNumber:1 X:0 Y:100\n[]\n"
    "[LINE]\n"
    "#General Number:3 NodeNumber1:1 NodeNumber2:2 Name:V3\n#LinePart R:0.1 X:0.2 C:10 Inom1:200 Length:100\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n"
    "#General Number:4 NodeNumber1:1 NodeNumber2:2 Name:V4\n#LinePart R:0.1 X:0.2 C:10 Inom1:200 Length:100\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n"
    "[CABLE]\n#General Number:12 NodeNumber1:1 NodeNumber2:2 Name:K12\n#CablePart Length:1 CableType:c\n"
    "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n";

TReadResult Read96(std::string_view Body) {
  return ReadWith(ReaderOf(K96), TextLines(kBase96 + std::string(Body)));
}

std::string FirstError(const TReadResult& R) { return R.Errors.empty() ? std::string() : R.Errors[0]; }

// Read96 of a body that must load without a message.
TReadResult ReadClean96(std::string_view Body) {
  TReadResult r = Read96(Body);
  EXPECT_EQ(r.Errors, (TStringList{})) << FirstError(r);
  EXPECT_EQ(r.Failed, 0);
  return r;
}

// Texts, frames and legends read by number, with the 9.6 records and keys.
TEST(Kw96Drawings, TextsFramesAndLegends) {
  const TReadResult r = ReadClean96(
      "[TEXT]\n#General Number:1\n#Line Text:two words\n# two more  words\n"
      "#Presentation SheetNumber:1 X:105 Y:60 Font:\n#Presentation SheetNumber:0 Font:Courier\n[]\n"
      "[FRAME]\n#General Number:1 Name:f\n#Line Text:kader\n"
      "#Presentation SheetNumber:1 Sort:1 Style:2 Font:\n#Presentation SheetNumber:1\n"
      "#Presentation SheetNumber:0 Sort:9\n#Presentation SheetNumber:1 Sort:x\n[]\n"
      "[LEGEND]\n#General Number:1 Rows:12 Columns:2\n#Cell Row:1 Column:1\n#Text hello world\n"
      "#Presentation SheetNumber:1 X1:0 Y1:0 X2:100 Y2:100 Style:3 Font:\n#Presentation SheetNumber:10000\n[]\n");
  const TNetwerk& n = *r.Netwerk;

  ASSERT_EQ(n.TekstLijst.size(), 1u);
  const TTekst& t = *n.TekstLijst[0];
  EXPECT_EQ(t.Nr, 1);
  EXPECT_EQ(t.Tekst, (TStringList{"two words", "two more  words"}));  // "#" keeps the rest as it stands
  ASSERT_EQ(t.Presentaties.size(), 2u);
  const auto* tp = CheckedCast<TTekstPresentatie>(t.Presentaties[0].get());
  EXPECT_EQ(tp->Sheet, n.SheetLijst[0].get());
  EXPECT_EQ(tp->X, 100);
  EXPECT_EQ(tp->Y, 60);
  EXPECT_EQ(tp->Lettertype, "Arial");  // an empty font is Arial
  EXPECT_FALSE(tp->Deleted);
  const auto* unsheeted = CheckedCast<TTekstPresentatie>(t.Presentaties[1].get());
  EXPECT_EQ(unsheeted->Sheet, nullptr);
  EXPECT_TRUE(unsheeted->Deleted);
  EXPECT_TRUE(unsheeted->Unplaced);
  EXPECT_EQ(unsheeted->Lettertype, "Courier");

  ASSERT_EQ(n.KaderLijst.size(), 1u);
  const TKader& k = *n.KaderLijst[0];
  EXPECT_EQ(k.Tekst, TStringList{"kader"});
  ASSERT_EQ(k.Presentaties.size(), 4u);
  auto frame = [&](size_t i) { return CheckedCast<TKaderPresentatie>(k.Presentaties[i].get()); };
  EXPECT_EQ(frame(0)->Soort, ksEllips);
  EXPECT_EQ(frame(0)->Stijl, 2);  // a number before 9.8
  EXPECT_EQ(frame(0)->Lettertype, "Arial");
  EXPECT_EQ(frame(1)->Soort, ksRechtHoek);  // missing: the factory's rectangle
  EXPECT_EQ(static_cast<int>(frame(2)->Soort), 9);  // kept as read
  EXPECT_EQ(frame(2)->Sheet, nullptr);  // a frame without sheet stays unmarked
  EXPECT_FALSE(frame(2)->Deleted);
  EXPECT_FALSE(frame(2)->Unplaced);
  EXPECT_EQ(frame(3)->Soort, ksRechtHoek);  // no integer: the rectangle, no bad value

  ASSERT_EQ(n.LegendaLijst.size(), 1u);
  const TLegenda& l = *n.LegendaLijst[0];
  EXPECT_EQ(l.Rijen, 9);  // clamped by the check
  ASSERT_EQ(l.Cellen.size(), 1u);
  EXPECT_EQ(l.Cellen[0]->Tekst, TStringList{"hello world"});
  ASSERT_EQ(l.Presentaties.size(), 2u);
  const auto* lp = CheckedCast<TLegendaPresentatie>(l.Presentaties[0].get());
  EXPECT_EQ(lp->Stijl, 3);
  EXPECT_EQ(lp->Lettertype, "Arial");
  EXPECT_TRUE(l.Presentaties[1]->Deleted);  // no sheet for a number out of range
  EXPECT_TRUE(l.Presentaties[1]->Unplaced);
}

// The finish of a drawing: a bad value, then a number taken, then the check;
// a sheet number that is no integer is a bad value.
TEST(Kw96Drawings, RejectedDrawings) {
  struct Case {
    std::string body;
    std::vector<std::string> errors;  // message suffixes in order
    size_t texts, frames, legends;
  };
  const Case cases[] = {
      {"[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:1\n"
       "#General Number:1\n#Line Text:b\n#Presentation SheetNumber:1\n",
       {": double number;"}, 1, 0, 0},
      // Bad and numbered like an earlier one: only the bad value.
      {"[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:1\n"
       "#General Number:1 Variant:x\n#Line Text:b\n#Presentation SheetNumber:1\n",
       {": invalid value;"}, 1, 0, 0},
      {"[TEXT]\n#General Number:2\n#Presentation SheetNumber:1\n", {": Tekst leeg; "}, 0, 0, 0},
      {"[TEXT]\n#General Number:2\n#Line Text:a\n#Presentation SheetNumber:x\n", {": invalid value;"}, 0, 0, 0},
      {"[FRAME]\n#General Number:1 Name:a\n#Presentation SheetNumber:1\n#General Number:1 Name:b\n"
       "#Presentation SheetNumber:1\n",
       {": double number;"}, 0, 1, 0},
      {"[LEGEND]\n#General Number:7\n#Presentation SheetNumber:1\n#General Number:7\n#Presentation SheetNumber:1\n",
       {": double number;"}, 0, 0, 1},
      // The three kinds have tables of their own.
      {"[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:1\n[]\n"
       "[FRAME]\n#General Number:1\n#Presentation SheetNumber:1\n[]\n[LEGEND]\n#General Number:1\n"
       "#Presentation SheetNumber:1\n",
       {}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const TReadResult r = Read96(c.body);
    ASSERT_EQ(r.Errors.size(), c.errors.size()) << FirstError(r);
    for (size_t i = 0; i < c.errors.size(); ++i) EXPECT_TRUE(r.Errors[i].ends_with(c.errors[i])) << r.Errors[i];
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1);
    EXPECT_EQ(r.Netwerk->TekstLijst.size(), c.texts);
    EXPECT_EQ(r.Netwerk->KaderLijst.size(), c.frames);
    EXPECT_EQ(r.Netwerk->LegendaLijst.size(), c.legends);
  }
}

// A drawing without number, or with one outside 1..9999, ends the load.
TEST(Kw96Drawings, NumberOutsideTheTableEndsTheLoad) {
  for (const char* body : {"[TEXT]\n#General Number:10000\n#Line Text:a\n#Presentation SheetNumber:1\n",
                           "[FRAME]\n#General Name:f\n#Presentation SheetNumber:1\n",
                           "[LEGEND]\n#General Number:-1\n#Presentation SheetNumber:1\n"})
    EXPECT_THROW(Read96(body), ERangeError) << body;
}

// A text or legend whose presentations all lack a sheet has nothing placed:
// the load reports it rather than let a conversion drop it.
TEST(Kw96Drawings, TextOrLegendWithoutPlacedPresentationFailsTheLoad) {
  const TReadResult r = Read96(
      "[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:0\n[]\n"
      "[FRAME]\n#General Number:1\n#Presentation SheetNumber:0\n[]\n"
      "[LEGEND]\n#General Number:1\n#Presentation\n[]\n");
  ASSERT_EQ(r.Errors, (TStringList{})) << FirstError(r);
  TStringList lost;
  ReportObjectsThatWouldBeLost(*r.Netwerk, lost);
  ASSERT_EQ(lost.size(), 2u);
  for (const std::string& m : lost) EXPECT_TRUE(m.ends_with(": geen geplaatste presentatie; ")) << m;
}

// Selections, variants, scenarios, rail systems, couplings, dynamic cases and
// own characteristics that load, with the objects they name.
TEST(Kw96NetworkWide, RecordsAndTheirReferences) {
  const TReadResult r = ReadClean96(
      "[TEXT]\n#General Number:5\n#Line Text:a\n#Presentation SheetNumber:1\n[]\n"
      "[SELECTION]\n#General Name:s\n#Object Shortcut:K12\n#Object Shortcut:n2\n#Object Shortcut:X5\n"
      "#Object Shortcut:K99\n#Object Shortcut:B1\n#Object Shortcut:V12\n"
      "#Object GUID:{00000000-0000-0000-0000-000000000001}\n"
      "#General\n#Object Shortcut:N1\n#General Name:s\n[]\n"
      "[VARIANT]\n#General Name:v\n#VariantItem Date:45000.75 Object:K12 Present:False Comment:c\n"
      "#VariantItem Object:N1 Present:True\n#VariantItem Date:1 Object:K99\n#VariantItem Date:2 KetmarObject:x\n[]\n"
      "[SCENARIO]\n#General Name:sc\n#ScenarioItem Date:-3.5 Object:L3 Attribute:13 Value:1\n[]\n"
      "[RAILSYSTEM]\n#General Number:1 Name:r1\n#Nodes 1 2 99 0\n#General Number:2 Name:r2\n[]\n"
      "[MUTUAL]\n#General LineNumber1:3 LineNumber2:4 R00:0.1 X00:0.2\n[]\n"
      "[DYNAMIC CASE]\n#General Name:d\n"
      "#DynamicEvent StartTime:0.1 Action:1 Shortcut:K12 FaultSort:A-B-C-0 RefSort:2 Parameter1:1.5\n"
      "#DynamicEvent StartTime:0.2 Action:300 Shortcut:N1 RefSort:9\n#DynamicEvent StartTime:0.3 Shortcut:K99\n[]\n"
      "[OWN CHARACTERISTIC]\n#General Name:o Unom:10 SetTime:True I0:1 I1:2 I3:4 T0:0.5\n[]\n");
  const TNetwerk& n = *r.Netwerk;
  const TKnooppunt* n1 = n.KnoopLijst[0].get();
  const TKnooppunt* n2 = n.KnoopLijst[1].get();
  const TTak* v3 = n.TakLijst[0].get();
  const TTak* v4 = n.TakLijst[1].get();
  const TTak* k12 = n.TakLijst[2].get();

  // An empty selection named like one read before is dropped.
  ASSERT_EQ(n.SelectieLijst.size(), 2u);
  EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten,
            (std::vector<TKetmarObject*>{const_cast<TTak*>(k12), const_cast<TKnooppunt*>(n2),
                                         n.TekstLijst[0].get()}));
  EXPECT_EQ(n.SelectieLijst[1]->Naam, "Selectie 1");

  ASSERT_EQ(n.VariantLijst.size(), 1u);
  const TVariant& v = *n.VariantLijst[0];
  ASSERT_EQ(v.Items.size(), 2u);
  EXPECT_EQ(v.Items[0]->Datum, 45000);  // the integer part
  EXPECT_EQ(v.Items[0]->KetmarObject, k12);
  EXPECT_EQ(v.Items[0]->Opmerking, "c");
  EXPECT_EQ(v.Items[1]->Datum, 0);
  EXPECT_EQ(v.Items[1]->KetmarObject, n1);

  ASSERT_EQ(n.ScenarioLijst.size(), 1u);
  ASSERT_EQ(n.ScenarioLijst[0]->Items.size(), 1u);
  const TScenarioItem& si = *n.ScenarioLijst[0]->Items[0];
  EXPECT_EQ(si.Datum, -3);
  EXPECT_EQ(si.KetmarObject, v3);
  EXPECT_EQ(si.Attribuut, 13);
  EXPECT_TRUE(CheckedCast<TVerbinding>(v3)->Notitie.empty());  // the note is for motors only

  ASSERT_EQ(n.RailsysteemLijst.size(), 2u);
  const TRailSysteem& rs = *n.RailsysteemLijst[0];
  EXPECT_EQ(rs.Nr, 1);
  EXPECT_EQ(rs.Knooppunten, (std::vector<TKnooppunt*>{const_cast<TKnooppunt*>(n1), const_cast<TKnooppunt*>(n2)}));
  EXPECT_EQ(n1->Railsysteem, &rs);
  EXPECT_EQ(n.RailsysteemLijst[1]->Nr, 2);

  ASSERT_EQ(n.MutueelLijst.size(), 1u);
  EXPECT_EQ(n.MutueelLijst[0]->Verbinding1, v3);
  EXPECT_EQ(n.MutueelLijst[0]->Verbinding2, v4);
  EXPECT_DOUBLE_EQ(n.MutueelLijst[0]->X00, 0.2);

  ASSERT_EQ(n.DynamischenCasusLijst.size(), 1u);
  const auto& events = n.DynamischenCasusLijst[0]->Gebeurtenissen;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]->KetmarObject, k12);
  EXPECT_EQ(events[0]->Actie, daKortsluitingMaken);
  EXPECT_EQ(events[0]->RefSoort, drPref);
  EXPECT_EQ(events[0]->FaultSoort, TextToFaultSoort("a-b-c-0"));
  EXPECT_DOUBLE_EQ(events[0]->Parameters[1], 1.5);
  EXPECT_EQ(events[1]->KetmarObject, n1);
  EXPECT_EQ(static_cast<int>(events[1]->Actie), 300 & 0xFF);  // the low byte, kept as read
  EXPECT_EQ(static_cast<int>(events[1]->RefSoort), 9);

  ASSERT_EQ(n.EigenKarakteristiekLijst.size(), 1u);
  const TEigenKarakteristiek& o = *n.EigenKarakteristiekLijst[0];
  EXPECT_EQ(o.I, (std::vector<double>{1, 2}));
  EXPECT_EQ(o.T, (std::vector<double>{0.5}));
  EXPECT_TRUE(o.VasteTijd);
}

// The rejections of the network-wide records: each fails the load with its
// one message, a rejected dynamic case or own characteristic too.
TEST(Kw96NetworkWide, RejectedRecords) {
  struct Case {
    std::string body;
    std::string error;  // the message's suffix
  };
  const Case cases[] = {
      {"[VARIANT]\n#General Name:v\n#VariantItem Date:x Object:N1\n", "Variant v: invalid value;"},
      {"[VARIANT]\n#General Name:v\n#VariantItem Date:9999999999 Object:N1\n", "Variant v: invalid value;"},
      {"[SCENARIO]\n#General Name:s\n#ScenarioItem Object:N1 Attribute:x\n", "Scenario s: invalid value;"},
      {"[RAILSYSTEM]\n#General Number:1 Name:r\n#Nodes 1 12x\n", ": invalid value;"},
      {"[RAILSYSTEM]\n#General Number:1 Name:r\n#Nodes 1\n#General Number:1 Name:q\n", ": double number;"},
      {"[RAILSYSTEM]\n#General Number:1 Name:r\n#Nodes 1 3\n", "knooppunten hebben ongelijke spanning; "},
      {"[MUTUAL]\n#General LineNumber1:3 LineNumber2:12\n", "tweede verbinding niet toegekend; "},
      {"[MUTUAL]\n#General LineNumber1:3 LineNumber2:4 R00:x\n", ": invalid value;"},
      {"[DYNAMIC CASE]\n#General Name:d\n#DynamicEvent StartTime:x Shortcut:N1\n",
       "Dynamische casus d: invalid value;"},
      {"[DYNAMIC CASE]\n#General Name:d\n#DynamicEvent Action:x Shortcut:N1\n", "Dynamische casus d: invalid value;"},
      {"[OWN CHARACTERISTIC]\n#General Name:o I0:1 I1:x\n", "Eigen karakteristiek o: invalid value;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const TReadResult r = Read96(c.body);
    ASSERT_EQ(r.Errors.size(), 1u) << FirstError(r);
    EXPECT_TRUE(r.Errors[0].ends_with(c.error)) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1);
  }
}

// A scenario item with attribute 13 on an asynchronous motor stays and
// notes on the motor that the scenario's setting is no longer supported.
TEST(Kw96NetworkWide, MotorCountScenarioItemNotesTheMotor) {
  auto net = testing::NewNetwerk();
  TStringList errors;
  uint8_t failed = 0;
  TTextLines lines = TextLines("#General Number:1 Name:a Unom:0.4\n#Presentation SheetNumber:1\n");
  TKwReader R(lines, *net, errors, failed, 0, KeywordReadOf(K96));
  ReadNodeSection(R);
  TKnooppunt* k = net->KnoopLijst.at(0).get();
  TOwned<TAsynMot> owned = CreateAsynMot(k);
  TAsynMot* motor = owned.get();
  motor->Knooppunt = k;
  motor->SubNr = 2;
  k->ElementLijst.push_back(std::move(owned));

  lines = TextLines(
      "#General Name:s1\n#ScenarioItem Object:G1.2 Attribute:13 Value:2\n#ScenarioItem Object:M1.2 Attribute:12\n"
      "#General\n#ScenarioItem Object:g1.2 Attribute:13\n");
  R.Cursor = 0;
  ReadScenarioSection(R);
  EXPECT_EQ(errors, TStringList{});
  ASSERT_EQ(net->ScenarioLijst.size(), 2u);
  EXPECT_EQ(net->ScenarioLijst[0]->Items.size(), 2u);
  EXPECT_EQ(net->ScenarioLijst[1]->Items.size(), 1u);
  EXPECT_EQ(motor->Notitie,
            "'Aantal in' wordt niet meer ondersteund in scenario s1\r\n"
            "'Aantal in' wordt niet meer ondersteund in scenario Scenario 1");
}

// The fixture with every drawing and network-wide section of 9.6 loads, and
// its K9.12 text reads back with the same objects and members.
TEST(Kw96NetworkWide, FixtureWithEverySectionThroughK912) {
  const TTextLines lines = FixtureLines("ketmar/kw/drawings_network_96.knf");
  ASSERT_FALSE(lines.empty());
  const TReadResult r = ReadWith(ReaderOf(K96), lines);
  ASSERT_EQ(r.Errors, (TStringList{})) << FirstError(r);
  TStringList lost;
  ReportObjectsThatWouldBeLost(*r.Netwerk, lost);
  EXPECT_EQ(lost, (TStringList{}));
  std::string text;
  WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(K912), text);
  const TReadResult back = ReadWith(ReaderOf(K912), TextLines(text));
  ASSERT_EQ(back.Errors, (TStringList{})) << FirstError(back);
  for (const TReadResult* read : {&r, &back}) {
    const TNetwerk& n = *read->Netwerk;
    EXPECT_EQ(n.TekstLijst.size(), 1u);
    ASSERT_EQ(n.TekstLijst.size(), 1u);
    EXPECT_EQ(n.TekstLijst[0]->Tekst, (TStringList{"first line", "second line"}));
    ASSERT_EQ(n.KaderLijst.size(), 1u);
    EXPECT_EQ(CheckedCast<TKaderPresentatie>(n.KaderLijst[0]->Presentaties.at(0).get())->Hoeken.size(), 3u);
    ASSERT_EQ(n.LegendaLijst.size(), 1u);
    EXPECT_EQ(n.LegendaLijst[0]->Cellen.at(0)->Tekst, TStringList{"legend cell"});
    ASSERT_EQ(n.SelectieLijst.size(), 1u);
    EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten.size(), 3u);
    ASSERT_EQ(n.VariantLijst.size(), 1u);
    EXPECT_EQ(n.VariantLijst[0]->Items.at(0)->Datum, 45000);
    ASSERT_EQ(n.ScenarioLijst.size(), 1u);
    EXPECT_EQ(n.ScenarioLijst[0]->Items.size(), 1u);
    ASSERT_EQ(n.RailsysteemLijst.size(), 1u);
    EXPECT_EQ(n.RailsysteemLijst[0]->Knooppunten.size(), 2u);
    EXPECT_EQ(n.MutueelLijst.size(), 1u);
    ASSERT_EQ(n.DynamischenCasusLijst.size(), 1u);
    EXPECT_EQ(n.DynamischenCasusLijst[0]->Gebeurtenissen.size(), 2u);
    EXPECT_EQ(n.EigenKarakteristiekLijst.size(), 1u);
  }
}

// Through the library: the fixture converts to K9.12; a dynamic case with a
// bad start time fails the load and nothing is written.
TEST(Kw96NetworkWide, ThroughTheLibrary) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norvath-96-drawings-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string fixture = FixturePath("ketmar/kw/drawings_network_96.knf");
  EXPECT_EQ(ConvertNetworkFile(fixture.c_str(), dir.c_str(), "out.knf", "K9.12"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "out.knf"));

  const std::filesystem::path bad = dir / "bad.knf";
  std::ofstream(bad) << kBase96 << "[DYNAMIC CASE]\n#General Name:d\n#DynamicEvent StartTime:x Shortcut:N1\n[]\n";
  EXPECT_EQ(ConvertNetworkFile(bad.c_str(), dir.c_str(), "bad_out.knf", "K9.12"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "bad_out.knf"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
