// The Ketmar keyword network-wide records (selections, variants, scenarios,
// rail systems, mutual couplings, dynamic cases, own characteristics) of 9.6:
// objects by file number and the objects they name by short reference or
// number, through the reader and through the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/ketmar/read/kwheaders.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/versions.h"
#include "kw_v9_6_drawing.h"
#include "model/data.h"
#include "model/kernel.h"
#include "model/nieuw.h"
#include "norvath.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::v9_6_drawing;
using testing::FixtureLines;
using testing::FixturePath;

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
