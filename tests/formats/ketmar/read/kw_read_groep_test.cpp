// The Ketmar keyword network-wide records: selections, variants, scenarios,
// rail systems, mutual couplings, dynamic cases and own characteristics. In
// 9.6 objects by file number and the objects they name by short reference or
// number, through the reader and through the library; in 9.7 to 9.12 through
// the keyword versions, and the sections with references read on their own.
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
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/versions.h"
#include "kw_v9_6_drawing.h"
#include "kwreads.h"
#include "model/data.h"
#include "model/kernel.h"
#include "model/nieuw.h"
#include "norvath.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::v9_6_drawing;
using namespace testing::kwreads;
using testing::FixtureLines;
using testing::FixturePath;
using TStrings = std::vector<std::string>;

// Selections, variants, scenarios, rail systems, couplings, dynamic cases and
// own characteristics that load, with the objects they name.
TEST(Kw96NetworkWide, RecordsAndTheirReferences) {
  // Objects are named by a letter and a number in either case, so n2 finds node 2. References that
  // find nothing (K99, B1, V12), and the GUID line, which 9.6 does not use here, are passed over
  // without failing the load.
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
  // The expected objects are taken by their position in the lists of the base network, which makes
  // every check below a comparison of pointers.
  const TKnooppunt* n1 = n.KnoopLijst[0].get();
  const TKnooppunt* n2 = n.KnoopLijst[1].get();
  const TTak* v3 = n.TakLijst[0].get();
  const TTak* v4 = n.TakLijst[1].get();
  const TTak* k12 = n.TakLijst[2].get();

  // An empty selection named like one read before is dropped.
  ASSERT_EQ(n.SelectieLijst.size(), 2u);
  // The objects stand in the order of the file. The const_cast is needed only because the list
  // holds non-const pointers.
  EXPECT_EQ(n.SelectieLijst[0]->KetmarObjecten,
            (std::vector<TKetmarObject*>{const_cast<TTak*>(k12), const_cast<TKnooppunt*>(n2),
                                         n.TekstLijst[0].get()}));
  // The second #General has no name but does have an object, so it is kept and gets a default
  // name.
  EXPECT_EQ(n.SelectieLijst[1]->Naam, "Selectie 1");

  ASSERT_EQ(n.VariantLijst.size(), 1u);
  const TVariant& v = *n.VariantLijst[0];
  // Four items were written. The one on K99 finds nothing, and the one that uses the key
  // KetmarObject instead of Object names no object in 9.6, so two remain.
  ASSERT_EQ(v.Items.size(), 2u);
  EXPECT_EQ(v.Items[0]->Datum, 45000);  // the integer part
  EXPECT_EQ(v.Items[0]->KetmarObject, k12);
  EXPECT_EQ(v.Items[0]->Opmerking, "c");
  // An item without a date is kept with date 0.
  EXPECT_EQ(v.Items[1]->Datum, 0);
  EXPECT_EQ(v.Items[1]->KetmarObject, n1);

  ASSERT_EQ(n.ScenarioLijst.size(), 1u);
  ASSERT_EQ(n.ScenarioLijst[0]->Items.size(), 1u);
  const TScenarioItem& si = *n.ScenarioLijst[0]->Items[0];
  // The fraction is cut off towards zero: -3.5 becomes -3 and not -4.
  EXPECT_EQ(si.Datum, -3);
  EXPECT_EQ(si.KetmarObject, v3);
  EXPECT_EQ(si.Attribuut, 13);
  EXPECT_TRUE(CheckedCast<TVerbinding>(v3)->Notitie.empty());  // the note is for motors only

  ASSERT_EQ(n.RailsysteemLijst.size(), 2u);
  const TRailSysteem& rs = *n.RailsysteemLijst[0];
  EXPECT_EQ(rs.Nr, 1);
  // Numbers 99 and 0 match no node and are skipped, without rejecting the rail system.
  EXPECT_EQ(rs.Knooppunten, (std::vector<TKnooppunt*>{const_cast<TKnooppunt*>(n1), const_cast<TKnooppunt*>(n2)}));
  // The link runs both ways: the system lists its nodes, and each node points back to the system.
  EXPECT_EQ(n1->Railsysteem, &rs);
  EXPECT_EQ(n.RailsysteemLijst[1]->Nr, 2);

  ASSERT_EQ(n.MutueelLijst.size(), 1u);
  // A coupling in 9.6 gives plain line numbers, so 3 and 4 are the same branches that the short
  // references L3 and L4 name.
  EXPECT_EQ(n.MutueelLijst[0]->Verbinding1, v3);
  EXPECT_EQ(n.MutueelLijst[0]->Verbinding2, v4);
  EXPECT_DOUBLE_EQ(n.MutueelLijst[0]->X00, 0.2);

  ASSERT_EQ(n.DynamischenCasusLijst.size(), 1u);
  const auto& events = n.DynamischenCasusLijst[0]->Gebeurtenissen;
  // The third event is on K99, which does not exist, so only that event is dropped and the case
  // stays.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]->KetmarObject, k12);
  EXPECT_EQ(events[0]->Actie, daKortsluitingMaken);
  EXPECT_EQ(events[0]->RefSoort, drPref);
  EXPECT_EQ(events[0]->FaultSoort, TextToFaultSoort("a-b-c-0"));
  // The index into Parameters is the number in the key, so Parameter1 lands at position 1 and not
  // at 0.
  EXPECT_DOUBLE_EQ(events[0]->Parameters[1], 1.5);
  EXPECT_EQ(events[1]->KetmarObject, n1);
  // 300 is 256 + 44, so the action becomes 44, with no test that such an action exists.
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
  // Each body is read as a load of its own, so each must give exactly one message. 9999999999 is a
  // well-formed number but lies above 2147483647, the largest signed 32-bit value, and is refused
  // like the letter x. The line number 12 belongs to K12, which is no line, so the second side of
  // that coupling stays unassigned.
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
    // Only the end is compared, because the table leaves out the front of some messages, where the
    // record is named.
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
  // This test calls the section readers directly on one TKwReader, because the motor has to be put
  // on the node between reading the nodes and reading the scenarios.
  TKwReader R(lines, *net, errors, failed, 0, KeywordReadOf(K96));
  ReadNodeSection(R);
  TKnooppunt* k = net->KnoopLijst.at(0).get();
  TOwned<TAsynMot> owned = CreateAsynMot(k);
  // The plain pointer is taken before the ownership moves to the node's element list. It stays
  // valid because the node then owns the motor.
  TAsynMot* motor = owned.get();
  // An element is found through the number of its node and its own sub number, so node 1 with
  // SubNr 2 makes the references G1.2 and M1.2 work.
  motor->Knooppunt = k;
  motor->SubNr = 2;
  k->ElementLijst.push_back(std::move(owned));

  // G1.2, M1.2 and the lower-case g1.2 all find the same motor. Only the two items with attribute
  // 13 leave a note; attribute 12 is kept silently.
  lines = TextLines(
      "#General Name:s1\n#ScenarioItem Object:G1.2 Attribute:13 Value:2\n#ScenarioItem Object:M1.2 Attribute:12\n"
      "#General\n#ScenarioItem Object:g1.2 Attribute:13\n");
  // The reader works on the variable lines, which now holds new text, so its position must go back
  // to the start. Without this it would go on from where the node section ended.
  R.Cursor = 0;
  ReadScenarioSection(R);
  EXPECT_EQ(errors, TStringList{});
  ASSERT_EQ(net->ScenarioLijst.size(), 2u);
  EXPECT_EQ(net->ScenarioLijst[0]->Items.size(), 2u);
  EXPECT_EQ(net->ScenarioLijst[1]->Items.size(), 1u);
  // The second scenario has no name in the text. Its note already carries the default name, so the
  // name must be settled before the items are handled. Notes are added to what is there, with a
  // line break between them.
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
  // Objects that the target cannot hold would be reported here. An empty list shows that the
  // comparison below is not weakened by something left out on purpose.
  TStringList lost;
  ReportObjectsThatWouldBeLost(*r.Netwerk, lost);
  EXPECT_EQ(lost, (TStringList{}));
  std::string text;
  WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(K912), text);
  const TReadResult back = ReadWith(ReaderOf(K912), TextLines(text));
  ASSERT_EQ(back.Errors, (TStringList{})) << FirstError(back);
  // The first read and the read of the written text go through the same checks. A member lost in
  // reading fails in the first pass, one lost in writing or reading back in the second.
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
  // The process id in the name keeps test runs at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norvath-96-drawings-" + std::to_string(::getpid()));
  // A directory left by an earlier run with the same process id would let the exists checks see
  // old files.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string fixture = FixturePath("ketmar/kw/drawings_network_96.knf");
  // The return value is 0 for a written file and 1 for a failed load.
  EXPECT_EQ(ConvertNetworkFile(fixture.c_str(), dir.c_str(), "out.knf", "K9.12"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "out.knf"));

  const std::filesystem::path bad = dir / "bad.knf";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the conversion opens it.
  std::ofstream(bad) << kBase96 << "[DYNAMIC CASE]\n#General Name:d\n#DynamicEvent StartTime:x Shortcut:N1\n[]\n";
  EXPECT_EQ(ConvertNetworkFile(bad.c_str(), dir.c_str(), "bad_out.knf", "K9.12"), 1);
  // The failure is found before any output appears, so no partly written file is left behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "bad_out.knf"));
  std::filesystem::remove_all(dir);
}


// ---- [SELECTION], [VARIANT], [SCENARIO] ----

TEST(KwReadGroups, DefaultNamesDroppedDuplicatesAndItems) {
  for (const TVersionCase& v : kEveryVersion) {
    const char* file = v.Tag;
    // One fixture serves every version: its first line is set to the version's tag, and the rest
    // of the text stays the same.
    auto r = ReadWith(v.Entry, testing::WithFirstLine(FixtureLines("ketmar/kw/groups_912.knf"), v.Tag));
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << file;
    TKnooppunt* a = r.Netwerk->KnoopLijst[0].get();
    TKnooppunt* b = r.Netwerk->KnoopLijst[1].get();

    const auto& sel = r.Netwerk->SelectieLijst;
    // A repeated name alone does not drop a selection. The third one shares \"Selectie 2\" with
    // the empty second one, but it holds an object and is kept. Only an empty one whose name has
    // been used before disappears.
    ASSERT_EQ(sel.size(), 3u) << file;
    EXPECT_EQ(sel[0]->Naam, "Selectie 1");
    // Selections carry their GUID from 9.11 on; before, the factory's stays.
    EXPECT_EQ(sel[0]->GUID == Guid("{5E000000-0000-0000-0000-000000000001}"), v.Number >= 911) << file;
    EXPECT_EQ(sel[0]->KetmarObjecten, (TRefList<TKetmarObject>{b, a}));
    EXPECT_EQ(sel[1]->Naam, "Selectie 2");
    EXPECT_TRUE(sel[1]->KetmarObjecten.empty());
    EXPECT_EQ(sel[2]->Naam, "Selectie 2");
    EXPECT_EQ(sel[2]->KetmarObjecten, (TRefList<TKetmarObject>{a}));

    const auto& var = r.Netwerk->VariantLijst;
    // Variants follow the same rule: the second \"Phase 1\" has an item and stays beside the
    // first, and the empty \"Variant 1\" stays because its name is new.
    ASSERT_EQ(var.size(), 3u) << file;
    EXPECT_EQ(var[0]->Naam, "Phase 1");
    EXPECT_EQ(var[0]->Omschrijving, "New cable");
    EXPECT_EQ(var[0]->Scenarios, "S1");
    ASSERT_EQ(var[0]->Items.size(), 1u);
    EXPECT_EQ(var[0]->Items[0]->Datum, 45000);
    EXPECT_EQ(var[0]->Items[0]->KetmarObject, a);
    EXPECT_TRUE(var[0]->Items[0]->Aanwezig);
    EXPECT_EQ(var[0]->Items[0]->Opmerking, "in");
    EXPECT_EQ(var[1]->Naam, "Variant 1");
    EXPECT_TRUE(var[1]->Items.empty());
    EXPECT_EQ(var[2]->Naam, "Phase 1");
    ASSERT_EQ(var[2]->Items.size(), 1u);
    EXPECT_EQ(var[2]->Items[0]->KetmarObject, b);

    const auto& sc = r.Netwerk->ScenarioLijst;
    ASSERT_EQ(sc.size(), 1u) << file;
    EXPECT_EQ(sc[0]->Naam, "Sc");
    EXPECT_EQ(sc[0]->Varianten, "V");
    ASSERT_EQ(sc[0]->Items.size(), 2u);
    EXPECT_EQ(sc[0]->Items[0]->Attribuut, 7);
    // 9.11 puts a value that is no number under "TextValue"; the others know
    // only "Value".
    EXPECT_EQ(sc[0]->Items[0]->Waarde, v.Number == 911 ? "word" : "1.5") << file;
    EXPECT_EQ(sc[0]->Items[0]->Opmerking, "c");
    EXPECT_EQ(sc[0]->Items[1]->Waarde, "");

    // A rejected scenario without a name is reported under its default name, and the rejected
    // records are absent from the lists checked above.
    EXPECT_EQ(r.Errors, (std::vector<std::string>{"Variant Bad: invalid value;",
                                                  "Scenario Scenario 1: invalid value;"}))
        << file;
    EXPECT_EQ(r.Failed, 1);
    // The nameless selections lack a GUID only where the version has one.
    EXPECT_EQ(r.Netwerk->Eigenschappen->GUIDInNetworkFile, v.Number < 911) << file;
  }
}

TEST(KwReadGroups, OptionByteLeavesOutSelectionsOnly) {
  for (const TVersionCase& v : kEveryVersion) {
    auto n = testing::NewNetwerk();
    TStringList errors, warnings;
    uint8_t failed = 0;
    // The last argument is the option byte, 1 here and 0 in the other direct calls. The reader is
    // called directly so that it can be set.
    v.Entry(testing::WithFirstLine(FixtureLines("ketmar/kw/groups_912.knf"), v.Tag), *n, errors, warnings, failed,
            nullptr, 1);
    EXPECT_TRUE(n->SelectieLijst.empty()) << v.Tag;
    EXPECT_EQ(n->VariantLijst.size(), 3u) << v.Tag;
    EXPECT_EQ(n->ScenarioLijst.size(), 1u) << v.Tag;
    EXPECT_EQ(errors.size(), 2u) << v.Tag;  // the section after the skipped one is still read
  }
}

// An item whose object cannot be found is dropped without a message and does not fail the load.
// The first #ScenarioItem comes before any #General, so there is no scenario it could belong to.
TEST(KwReadGroups, AMissingOrEmptyReferenceFindsNothing) {
  auto r = Read912(
      "[VARIANT]\n#General Name:V\n"
      "#VariantItem Present:True\n"
      "#VariantItem KetmarObject:{00000000-0000-0000-0000-000000000000} Present:True\n"
      "#VariantItem KetmarObject:nonsense Present:False\n"
      "[SCENARIO]\n#ScenarioItem Attribute:1\n#General Name:S\n#ScenarioItem Attribute:1\n");
  ASSERT_EQ(r.Netwerk->VariantLijst.size(), 1u);
  EXPECT_TRUE(r.Netwerk->VariantLijst[0]->Items.empty());
  ASSERT_EQ(r.Netwerk->ScenarioLijst.size(), 1u);
  EXPECT_TRUE(r.Netwerk->ScenarioLijst[0]->Items.empty());
  EXPECT_TRUE(r.Errors.empty());
  // A record without a GUID clears this flag, and neither of the #General lines here has one.
  EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
}

TEST(KwReadGroups, ASheetAsItemObjectEndsTheRead) {
  auto n = testing::NewNetwerk();
  TStringList errors, warnings;
  uint8_t failed = 0;
  const std::string text = std::string(kHead911) +
                           "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:S\n"
                           "[VARIANT]\n#General Name:V\n"
                           "#VariantItem KetmarObject:{5A000000-0000-0000-0000-000000000001} Present:True\n";
  // The GUID is found, but a sheet is not an object that an item may name. That raises an
  // exception and ends the whole read, where an unknown GUID would only drop the item.
  EXPECT_THROW(ReaderOf(K911)(TextLines(text), *n, errors, warnings, failed, nullptr, 0), EInvalidCast);
}

// ---- [OWN CHARACTERISTIC] and [DYNAMIC CASE] through a whole load ----

TEST(KwReadOwnCharacteristic, PointsAndRejection) {
  // A bad value anywhere drops its own record only: C fails on a point, D on the voltage and E on
  // the yes-or-no value. A record with nothing but a name, such as F, is valid. The #Other line
  // does not touch the points of A.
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

// The event before the first #General belongs to no case and is ignored. The action open-switch is
// refused although the object of that event is unknown too, so the words are judged even when the
// event would be dropped anyway.
TEST(KwReadDynamicCase, BadCaseFailsTheLoadAndIsDropped) {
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
    // An empty name and a name of blanks both count as no name and get a default one.
    EXPECT_EQ(r.Errors,
              (TStrings{"Dynamische casus Dynamische casus 1: invalid value;",
                        "Dynamische casus Dynamische casus 2: invalid value;", "Dynamische casus t: invalid value;"}));
    EXPECT_EQ(r.Failed, 1);
    const auto& list = r.Netwerk->DynamischenCasusLijst;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Naam, "ok");
    EXPECT_TRUE(list[0]->Gebeurtenissen.empty());  // its object is not found
    // The number counts the nameless cases, including the rejected ones: this is the fifth case in
    // the text but the third without a name, hence 3.
    EXPECT_EQ(list[1]->Naam, "Dynamische casus 3");
  }
}

// ---- Sections with references, read on their own ----

const TKwReadVersion& kV912 = KeywordReadOf(K912);

// 9.6 is left out because its records name objects by number or short reference, where the texts
// below use GUIDs. The array holds pointers because C++ has no arrays of references.
const TKwReadVersion* const kEveryKeywordRead[] = {&KeywordReadOf(K97),  &KeywordReadOf(K98),  &KeywordReadOf(K99),
                                                   &KeywordReadOf(K910), &KeywordReadOf(K911), &KeywordReadOf(K912)};

// Runs one section reader over its record lines (the header already taken)
// with a GUID dictionary that the test fills.
class KwReadGroepSection : public ::testing::Test {
 protected:
  // Net owns the objects, and Guids only points at them. A GUID put in Guids must therefore belong
  // to an object that stays in Net.
  testing::TNetwerkPtr Net = testing::NewNetwerk();
  TGuidDict Guids;
  TTextLines Lines;
  // Errors and Failed carry over from one Run to the next, so a test that runs several versions
  // and expects errors must reset them itself.
  TStringList Errors;
  uint8_t Failed = 0;
  std::string Pending;

  // The node goes into both the network and the dictionary, because the section readers find
  // objects through the dictionary only when it has been filled. The pointer is taken before the
  // move and stays good, since moving the owner does not move the node.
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
    // The GUID must be set before the branch is entered below, as it is the key. The name matters
    // too: the messages about couplings show it.
    Tak->GUID = Guid(GuidText);
    Tak->Naam = Naam;
    T* result = Tak.get();
    Net->TakLijst.push_back(std::move(Tak));
    EnterGuidObject(Guids, result->GUID, result);
    return result;
  }

  // Every call makes a new reader over the member Lines, so no position is left over from the
  // previous text. If the section reader throws, Pending keeps its old value.
  void Run(void (*Reader)(TKwReader&), std::string_view Text, const TKwReadVersion& Version = kV912) {
    Lines = TextLines(Text);
    TKwReader R(Lines, *Net, Errors, Failed, 0, Version);
    // The dictionary must be in place before the section reader starts, because references are
    // looked up while the section is being read.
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
// No test enters this GUID in the dictionary, so it is well formed but finds nothing.
constexpr const char* kUnknown = "{00000000-0000-0000-0000-0000000000FF}";

TEST_F(KwReadGroepSection, RailSystemLinksItsNodes) {
  TKnooppunt* n1 = AddNode(kN1, 10);
  TKnooppunt* n2 = AddNode(kN2, 10);
  for (const TKwReadVersion* v : kEveryKeywordRead) {
    // Each pass reads the same two systems again, so the list has to start empty for the count of
    // 2 to hold.
    Net->RailsysteemLijst.clear();
    Run(ReadRailSystemSection,
        std::string("#Node GUID:") + kN2 + "\n#General GUID:" + kR1 + " Name:R1\n#Node GUID:" + kN1 +
            "\n#Node GUID:" + kUnknown + "\n#Node GUID:''\n#Node GUID:" + kN2 + "\n#General Name:R2\n[MUTUAL]\n",
        *v);
    EXPECT_EQ(Failed, 0);
    EXPECT_TRUE(Errors.empty());
    // The section reader stops at the next header and hands it over instead of swallowing it.
    // Otherwise the caller would miss the section that follows.
    EXPECT_EQ(Pending, "[MUTUAL]");
    ASSERT_EQ(Net->RailsysteemLijst.size(), 2u);
    const TRailSysteem& rs = *Net->RailsysteemLijst[0];
    EXPECT_EQ(rs.GUID, Guid(kR1));
    EXPECT_EQ(rs.Naam, "R1");
    // N2 appears once, after N1: the #Node line before the first #General is not counted, and the
    // unknown and empty GUIDs are skipped.
    EXPECT_EQ(rs.Knooppunten, (TRefList<TKnooppunt>{n1, n2}));
    EXPECT_EQ(n1->Railsysteem, &rs);
    EXPECT_TRUE(Net->RailsysteemLijst[1]->Knooppunten.empty());  // linked without nodes
  }
}

// The nodes are at 10 and 0.4, and one rail system cannot join different voltages.
TEST_F(KwReadGroepSection, RailSystemVoltageMismatchFailsTheLoad) {
  TKnooppunt* n1 = AddNode(kN1, 10);
  TKnooppunt* n3 = AddNode(kN3, 0.4);
  for (const TKwReadVersion* v : kEveryKeywordRead) {
    Errors.clear();
    Failed = 0;
    Run(ReadRailSystemSection,
        std::string("#General GUID:") + kR1 + " Name:R1\n#Node GUID:" + kN1 + "\n#Node GUID:" + kN3 + "\n", *v);
    EXPECT_EQ(Failed, 1);
    EXPECT_EQ(Errors,
              TStrings{"Railsysteem R1 " + GUIDToString(Guid(kR1)) + ": knooppunten hebben ongelijke spanning; "});
    EXPECT_TRUE(Net->RailsysteemLijst.empty());
    // A rejected system must not stay linked to its nodes, or they would point to an object that
    // is not in the network.
    EXPECT_EQ(n1->Railsysteem, nullptr);
    EXPECT_EQ(n3->Railsysteem, nullptr);
  }
}

// A GUID that finds nothing is skipped, but one that finds a branch where a node is needed raises
// an exception instead of giving a message.
TEST_F(KwReadGroepSection, RailSystemNodeOfAnotherClassRaises) {
  AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  EXPECT_THROW(Run(ReadRailSystemSection, std::string("#General Name:R\n#Node GUID:") + kL1 + "\n"), EInvalidCast);
}

TEST_F(KwReadGroepSection, MutualCouplings) {
  TVerbinding* l1 = AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  TVerbinding* l2 = AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL2, "L2");
  const std::string g1 = std::string(" Line1:") + kL1, g2 = std::string(" Line2:") + kL2;
  for (const TKwReadVersion* v : kEveryKeywordRead) {
    Errors.clear();
    Failed = 0;
    Net->MutueelLijst.clear();
    // Only the first record is complete. The next three lack a usable second line, then comes one
    // with an unreadable X00, and the last one finds neither line.
    Run(ReadMutualSection,
        "#General" + g1 + g2 + " R00:0,25 X00:1.5\n#Other" + g1 + "\n" +  //
            "#General" + g1 + " R00:1 X00:1\n" +                          // second line missing
            "#General" + g1 + " Line2:'' R00:1 X00:1\n" +                 // empty GUID: not found
            "#General" + g1 + " Line2:" + kUnknown + " R00:1 X00:1\n" +   //
            "#General" + g1 + g2 + " R00:1 X00:big\n" +                   //
            "#General Line1:" + kUnknown + " Line2:" + kUnknown + "\n",     // the first line reported only
        *v);
    EXPECT_EQ(Failed, 1);
    // The message names each line it has found and puts a question mark for the other.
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

// The cable is in the dictionary but is not a TVerbinding, so the cast raises. In 9.6, where a
// coupling looks for a line by number, the same mistake only gives the message about an unassigned
// second line.
TEST_F(KwReadGroepSection, MutualLineOfAnotherClassRaises) {
  AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  AddBranch(CreateKabel(nullptr, nullptr, nullptr), kC1, "C1");
  EXPECT_THROW(Run(ReadMutualSection, std::string("#General Line1:") + kL1 + " Line2:" + kC1 + " R00:1 X00:1\n"),
               EInvalidCast);
}

TEST_F(KwReadGroepSection, DynamicEvents) {
  TKnooppunt* n1 = AddNode(kN1, 10);
  TVerbinding* l1 = AddBranch(CreateVerbinding(nullptr, nullptr, nullptr), kL1, "L1");
  // Values with a space need quotes. Action, FaultSort and RefSort are matched without regard to
  // case, and the start time accepts a comma.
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
  // An unknown FaultSort falls back to none without an error, unlike an unknown Action or RefSort,
  // which rejects the case.
  EXPECT_EQ(f.FaultSoort, fGeen);
  EXPECT_EQ(f.RefSoort, drGeen);
}

// 9.7 writes "Action" and "RefSort" as numbers: the low byte is kept without
// a range test, a missing key is 0, and a word is 0 and a bad value that drops
// the case and fails the load.
TEST_F(KwReadGroepSection, DynamicEventNumbersIn97) {
  AddNode(kN1, 10);
  // Action 265 is 256 + 9, so it is kept as 9. The quoted words that later versions use are no
  // number in 9.7, so case W is dropped while D stays.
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
  // The second event has no RefSort key, and the 0 that stands for a missing key is drGeen.
  EXPECT_EQ(c.Gebeurtenissen[1]->RefSoort, drGeen);
}

TEST_F(KwReadGroepSection, DynamicEventOnASheetRaises) {
  TOwned<TSheet> sheet = CreateSheet(nullptr);
  sheet->GUID = Guid(kC1);
  // The sheet must be entered before the move below, because sheet is empty afterwards.
  EnterGuidObject(Guids, sheet->GUID, sheet.get());
  Net->SheetLijst.push_back(std::move(sheet));
  // As with variant items, an event on a sheet is a found object of the wrong class, so the read
  // ends with an exception and not with a rejected case.
  EXPECT_THROW(Run(ReadDynamicCaseSection, std::string("#General Name:D\n#DynamicEvent KetmarObject:") + kC1 + "\n"),
               EInvalidCast);
}


}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
