// The Ketmar positional selections, variants, scenarios, dynamic cases, own
// characteristics, rail systems and mutual couplings, and the extra lines and
// notes of an object.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "entry/loadutils_oud.h"
#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/errors.h"
#include "pos_v9_4.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using TStrings = std::vector<std::string>;
using testing::TGroupRead;
using testing::TReadResult;
using namespace testing::v9_4;

// The section reader is called directly on a prepared network, so the body has no section header.
// Its last two records share a name, which is what separates the versions: 9.5 drops one of them
// and keeps three selections, 9.4 keeps all four.
TEST(PosReadGroep, Selections) {
  const std::string body = "#1 Sel\n#2 N1 N9 Q1\n#2 N1\n#1 ''\n#1 Leeg\n#1 Leeg\n";
  TGroupRead r95(PositionalReadOf(K95), body);
  pos::ReadSelectionSection(r95.R);
  ASSERT_EQ(r95.Netwerk->SelectieLijst.size(), 3u);
  // The two "#2" lines list four names in all, yet the selection ends with two objects, so listing
  // a name does not guarantee an entry.
  EXPECT_EQ(r95.Netwerk->SelectieLijst[0]->KetmarObjecten.size(), 2u);
  // An empty name is filled in from the kind and a number. This is the second selection and still
  // gets 1, so the number is not its place in the list.
  EXPECT_EQ(r95.Netwerk->SelectieLijst[1]->Naam, "Selectie 1");
  // Dropping the repeated name is not a failed read.
  EXPECT_EQ(r95.Failed, 0);
  // 9.4 keeps every selection; the option byte reads none.
  TGroupRead r94(PositionalReadOf(K94), body);
  pos::ReadSelectionSection(r94.R);
  EXPECT_EQ(r94.Netwerk->SelectieLijst.size(), 4u);
  TGroupRead skipped(PositionalReadOf(K95), body, 1);
  pos::ReadSelectionSection(skipped.R);
  EXPECT_TRUE(skipped.Netwerk->SelectieLijst.empty());
}

TEST(PosReadGroep, Variants) {
  std::string message;
  for (int i = 0; i < 300; ++i) message += "\xC3\xA9";  // 300 characters of two bytes
  // In 9.4 a "#2" line holds groups of four fields: date, object, presence and text. The line of W
  // breaks off after the object of its second group, which refuses the whole variant, including
  // the complete first group.
  TGroupRead r94(PositionalReadOf(K94), "#1 V 'Omschrijving message: " + message + "'\n#2 45000.9 N1 1 a 45001 N9 0 b\n#1 W x\n"
                              "#2 45000 N1 1 a 45001 N1\n");
  pos::ReadVariantSection(r94.R);
  ASSERT_EQ(r94.Netwerk->VariantLijst.size(), 1u);
  const TVariant& v = *r94.Netwerk->VariantLijst[0];
  // Melding is the part of the description after "message: ", cut at 255 characters and not at 255
  // bytes. With two bytes a character that is 510 bytes, so no character is split; the description
  // itself stays whole.
  EXPECT_EQ(v.Melding, message.substr(0, 510));
  EXPECT_EQ(v.Omschrijving, "Omschrijving message: " + message);
  // The network has no N9, so its item is left out without an error, and the variant stays.
  ASSERT_EQ(v.Items.size(), 1u);
  // The day fraction is cut off, not rounded: 45000.9 becomes 45000.
  EXPECT_EQ(v.Items[0]->Datum, 45000);
  EXPECT_TRUE(v.Items[0]->Aanwezig);
  EXPECT_EQ(r94.Errors, TStrings{"Variant W: invalid value;"});
  EXPECT_EQ(r94.Failed, 1);

  // 9.5: four "#1" fields and the check, which replaces quotes.
  TGroupRead r95(PositionalReadOf(K95), "#1 \"V'1\" d m s\n#1 '' d m s\n");
  pos::ReadVariantSection(r95.R);
  ASSERT_EQ(r95.Netwerk->VariantLijst.size(), 2u);
  // The double quotes do not delimit the field but stay in the name as ordinary characters; the
  // apostrophe is the one replaced, by an underscore.
  EXPECT_EQ(r95.Netwerk->VariantLijst[0]->Naam, "\"V_1\"");
  EXPECT_EQ(r95.Netwerk->VariantLijst[0]->Melding, "m");
  EXPECT_EQ(r95.Netwerk->VariantLijst[0]->Scenarios, "s");
  EXPECT_EQ(r95.Netwerk->VariantLijst[1]->Naam, "Variant 1");
  EXPECT_EQ(r95.Failed, 0);

  // 3e9 is a well-formed number, so it is no invalid value, but it exceeds 2147483647, the largest
  // signed 32-bit integer. The error leaves the reader as an exception instead of landing in the
  // error list.
  TGroupRead far(PositionalReadOf(K95), "#1 V\n#2 3e9 N1 1 a\n");
  EXPECT_THROW(pos::ReadVariantSection(far.R), ERangeError);
}

TEST(PosReadGroep, ScenariosNoteTheMotor) {
  // A "#2" line of a scenario holds groups of five fields. S has three complete groups, of which
  // the one for the unknown N7 is left out. T has one complete group and then a lone 2 that starts
  // another, so T is refused.
  TGroupRead r(PositionalReadOf(K95), "#1 S d m v\n#2 45000 M1.1 13 5 c 45000 N1 13 5 c 45000 N7 1 1 c\n#1 T\n#2 1 M1.1 13 v c 2\n");
  pos::ReadScenarioSection(r.R);
  ASSERT_EQ(r.Netwerk->ScenarioLijst.size(), 1u);
  EXPECT_EQ(r.Netwerk->ScenarioLijst[0]->Items.size(), 2u);
  // The rejected scenario T still noted the motor.
  EXPECT_EQ(r.Motor->Notitie,
            "'Aantal in' wordt niet meer ondersteund in scenario S\r\n'Aantal in' wordt niet meer ondersteund in "
            "scenario T");
  // N1 has the same 13 in its group as the motor but gets no note, so the note depends on the kind
  // of object as well as on the code.
  EXPECT_TRUE(r.Knoop->Notitie.empty());
  EXPECT_EQ(r.Errors, TStrings{"Scenario T: invalid value;"});
}

TEST(PosReadGroep, DynamicCasesAndOwnCharacteristics) {
  for (const TPosVersion* v : {&PositionalReadOf(K94), &PositionalReadOf(K95)}) {
    // The first case has an event on N1 and one on the unknown N9, which is dropped silently. The
    // second case has a text where its first number belongs and is refused as a whole.
    TGroupRead c(*v, "#1 '' d\n#2 0.5 259 N1 l1e 2 1 2 3\n#2 1 3 N9 x 0 0 0 0\n#1 Slecht\n#2 x 1 N1 x 0 0 0 0\n");
    pos::ReadDynamicCaseSection(c.R);
    ASSERT_EQ(c.Netwerk->DynamischenCasusLijst.size(), 1u);
    const TDynamischenCasus& casus = *c.Netwerk->DynamischenCasusLijst[0];
    EXPECT_EQ(casus.Naam, "Dynamische casus 1");
    ASSERT_EQ(casus.Gebeurtenissen.size(), 1u);
    EXPECT_EQ(casus.Gebeurtenissen[0]->Actie, 3);  // the low byte of 259
    EXPECT_EQ(casus.Gebeurtenissen[0]->RefSoort, drPref);
    EXPECT_EQ(casus.Gebeurtenissen[0]->Parameters[3], 3.0);
    // A rejected case fails the read.
    EXPECT_EQ(c.Errors, TStrings{"Dynamische casus Slecht: invalid value;"});
    EXPECT_EQ(c.Failed, 1);

    // After the name, a number and the fixed-time flag come pairs of current and time: 1 2 3 4
    // gives the currents 1 and 3 and the times 2 and 4. L has five values, so its last current
    // lacks a time and the record is refused.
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

// The function returns whether it knew the tag, so a section reader can go on to handle the others
// itself. Each option value gets a fresh object, since the lines add to its state.
TEST(PosReadShared, ExtraLinesAndNotes) {
  for (uint8_t option : {uint8_t{0}, uint8_t{1}}) {
    TGroupRead r(PositionalReadOf(K95), "", option);
    TKnooppunt& k = *r.Knoop;
    struct Rec {
      std::string_view tag;
      std::string_view rest;
    };
    for (const Rec& rec : {Rec{"#8", "  a remark \t"}, Rec{"#8", "  "}, Rec{"#10", "one\x14two"},
                           Rec{"#10", "last\x14note"}}) {
      bool bad = false;
      TFieldCursor c(rec.rest, bad);
      // The callback belongs to "#9" alone, so calling it for a remark or a note is a test
      // failure.
      EXPECT_TRUE(ReadSharedPart(r.R, rec.tag, c, k, [] { ADD_FAILURE(); }));
    }
    bool bad = false;
    TFieldCursor c("", bad);
    int presentations = 0;
    // With the option set the line still counts as handled, although the callback is not run;
    // otherwise a caller would take "#9" for an unknown tag.
    EXPECT_TRUE(ReadSharedPart(r.R, "#9", c, k, [&] { ++presentations; }));
    EXPECT_FALSE(ReadSharedPart(r.R, "#11", c, k, [] {}));
    // Remarks are trimmed and a blank one is dropped. The option byte does not affect them, unlike
    // the note.
    EXPECT_EQ(k.Bijzonderheden, TStrings{"a remark"});
    // A later note replaces the earlier one, and the character 0x14 stands for a line break.
    EXPECT_EQ(k.Notitie, option == 0 ? "last\r\nnote" : "");
    EXPECT_EQ(presentations, option == 0 ? 1 : 0);
    EXPECT_EQ(k.ForceUndeleted, option != 0);
  }
}


// ---- Rail systems and mutual couplings of 9.4 and 9.5 ----

TEST(PosReadRailSysteem, NumbersNodesAndVoltages) {
  // The section appears twice on purpose: numbers stay taken across sections, so Dubbel collides
  // with R1 although it opens the second one. Ongelijk can only be tested after the extra node has
  // been read.
  const std::string body = kNodes + "[RAILSYSTEM]\n#1 1 R1\n#2 1 2 2 99\n#1 2 R2\n#2 1\n#1 3 Leeg\n" +
                           "[NODE]\n" + Node(6, "10", 1000) + "[RAILSYSTEM]\n#1 1 Dubbel\n#1 4 Ongelijk\n#2 1 3\n";
  for (const bool v95 : {false, true}) {
    TReadResult r = Read(v95, body);
    EXPECT_EQ(MaskedGuids(r.Errors), (TStrings{"Railsysteem Dubbel {GUID}: double number;",
                                          "Railsysteem Ongelijk {GUID}: knooppunten hebben ongelijke spanning; "}));
    ASSERT_EQ(r.Netwerk->RailsysteemLijst.size(), 3u);
    const TRailSysteem& r1 = *r.Netwerk->RailsysteemLijst[0];
    // A node listed twice is held twice; a number that names no node adds
    // nothing; a node in two rail systems points to the one finished last.
    EXPECT_EQ(r1.Knooppunten.size(), 3u);
    // Ongelijk names node 1 as well and comes later, but it was refused, so the node must still
    // point to R2.
    EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Railsysteem, r.Netwerk->RailsysteemLijst[1].get());
    EXPECT_EQ(r.Netwerk->KnoopLijst[1]->Railsysteem, &r1);
    EXPECT_TRUE(r.Netwerk->RailsysteemLijst[2]->Knooppunten.empty());
  }
}

TEST(PosReadMutueel, LinesByNumber) {
  const std::string line = " 0\n#2 0.1 0.1 0 0.3 0.3 0 200 0 0 10 40 80 160 1000\n";
  const std::string body = kNodes + "[LINE]\n" + Head("1", 1, 2) + line + Head("2", 1, 2) + line +
                           "[MUTUAL]\n#1 1 2 0.1 0.2\n#1 1 2 0.1 0.2\n#1 1 9 0 0\n#1 8 2 0 0\n#1 1\n#1 x 2 0 0\n";
  for (const bool v95 : {false, true}) {
    TReadResult r = Read(v95, body);
    // The message names the lines found before the record failed, with "?" for one not found.
    // Hence "#1 1" still shows its first line, and "x" still shows the second.
    EXPECT_EQ(MaskedGuids(r.Errors), (TStrings{"Mutuele koppeling tussen Tak en ?: tweede verbinding niet toegekend; ",
                                          "Mutuele koppeling tussen ? en Tak: eerste verbinding niet toegekend; ",
                                          "Mutuele koppeling tussen Tak en ?: invalid value;",
                                          "Mutuele koppeling tussen ? en Tak: invalid value;"}))
        << v95;
    ASSERT_EQ(r.Netwerk->MutueelLijst.size(), 2u);
    const TMutueel& m = *r.Netwerk->MutueelLijst[1];
    EXPECT_EQ(m.Verbinding2, r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(m.X00, 0.2);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
