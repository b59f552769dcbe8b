// The positional readers of cables, coils, transformers, special and
// three-winding transformers, rail systems and mutual couplings of Ketmar 9.4
// and 9.5, through the reader entries.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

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

// V95 picks both the reader entry and the version line, so the two cannot disagree. Body lands
// straight after the "NETWORK" line and must therefore begin with a section header; the tests get
// one by starting from kNodes.
TReadResult Read(bool V95, std::string_view Body) {
  return ReadWith(V95 ? ReaderOf(K95) : ReaderOf(K94),
                  TextLines(std::string(V95 ? "K9.5" : "K9.4") + "\nNETWORK\n" + std::string(Body)));
}

// The messages with the GUIDs the factories gave masked.
TStrings Masked(const TStringList& Errors) {
  // Keeps the order and the number of the messages, so comparing the result with a list also fails
  // on an extra, missing or reordered message.
  TStrings out;
  for (const std::string& e : Errors) out.push_back(testing::MaskGuids(e));
  return out;
}

// Gives a "#1" record and one "#9" drawing of it. Unom is text and goes into the line exactly as
// written, such as "0.4". The name is "N" plus the number, which is how the expected messages come
// to say "van N1 naar N2". X is the horizontal place on sheet 1.
std::string Node(int Nr, const std::string& Unom, int X) {
  std::string line = "#1 " + std::to_string(Nr) + " 45000 0 0 0 N" + std::to_string(Nr) + " '' '' " + Unom + " 1 '' ''";
  for (int i = 0; i < 19; ++i) line += " 0";
  return line + "\n#9 1 " + std::to_string(X) + " 0 1 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

// Nodes 1 and 2 at 10 kV, 3 and 4 at 0.4 kV, 5 at 3 kV, all drawn on sheet 1.
const std::string kNodes = "[NODE]\n" + Node(1, "10", 0) + Node(2, "10", 200) + Node(3, "0.4", 400) +
                           Node(4, "0.4", 600) + Node(5, "3", 800);

// The twenty fields of a branch head.
std::string Head(const std::string& Nr, int A, int B) {
  // Nr is text so that a test can pass a number outside the accepted range. The result has no line
  // end: each caller adds the fields of its own kind, starting with a space, and then the newline.
  // The name is fixed, so every branch shows up as "Tak" in messages.
  return "#1 " + Nr + " 45000 0 0 0 " + std::to_string(A) + " " + std::to_string(B) +
         " Tak 1 1 '' '' 0 '' '' 0 0 0 0 0";
}

// ---- Cables and coils ----

const std::string kKabeltype = " kB 10 0 0.2 0.09 0.3 0 0.6 0.3 0.2 150 1 140 1.5 130 2 120 8 20 50 160 50 150\n";

// Three cables go in and two come out. Cable 1 carries every record kind under test, 299999 has
// the highest number these tests expect to be accepted, and cable 3 has no "#2" line, so it is
// reported and left out of TakLijst.
TEST(PosReadKabel, PartsTypesJointsAndSeries) {
  const std::string body = kNodes + "[CABLE]\n" + Head("1", 1, 2) + " 0.01 Pi 3 1\n#3" + kKabeltype +
                           "#6 1 2\n#2 500 1 '\"\"' 0 1 2001\n#2 300 2 'Kabel B' 1 0.9 2010\n#3" + kKabeltype +
                           "#6 5.1 52.1 5.2 52.2\n#4 5.15 52.15 'Mof 1990' 1990 0.01\n#7\n#7 1 2\n" +
                           Head("299999", 1, 2) + " 0 \xC3\xA9 1 0\n#2 1 1 A 0 1 2000\n" + Head("3", 1, 2) +
                           " 0 P 1 0\n";
  for (const bool v95 : {false, true}) {
    TReadResult r = Read(v95, body);
    EXPECT_EQ(Masked(r.Errors), TStrings{"Kabel Tak {GUID} van N1 naar N2: geen kabeldelen; "}) << v95;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u);
    const TKabel& k = *CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(k.MofFaalfrequentie, 0.01);
    // The field holds "Pi", but only its first character is kept.
    EXPECT_EQ(k.DynModel, U'P');
    EXPECT_EQ(k.DynSecties, 3);
    EXPECT_TRUE(k.DynGeenC);
    ASSERT_EQ(k.Kabeldelen.size(), 2u);
    // "#3" and "#6" before the first part are ignored; the later "#3" fills
    // the second part only.
    const TKabeldeel& a = *k.Kabeldelen[0];
    const TKabeldeel& b = *k.Kabeldelen[1];
    // The single quotes delimit the field, so the two double quotes inside them are the name
    // itself and not an empty string.
    EXPECT_EQ(a.Kabeltype->Naam, "\"\"");
    EXPECT_EQ(a.Kabeltype->ShortNaam, "");
    EXPECT_TRUE(a.GeoSerie.empty());
    EXPECT_EQ(a.Jaar, "2001");
    EXPECT_EQ(b.Lengte, 300);
    EXPECT_EQ(b.Parallel, 2);
    EXPECT_EQ(b.Kabeltype->Naam, "Kabel B");
    EXPECT_EQ(b.Gselect, 1);
    EXPECT_EQ(b.Rf, 0.9);
    EXPECT_EQ(b.Kabeltype->ShortNaam, "kB");
    EXPECT_EQ(b.Kabeltype->X, 0.09);
    EXPECT_EQ(b.Kabeltype->Inom3, 120);
    EXPECT_EQ(b.Kabeltype->Loopsnelheid, 150);
    // After the short name the type record holds numbers only, so Info and Voorkeur are expected
    // to stay empty and zero.
    EXPECT_EQ(b.Kabeltype->Info, "");
    EXPECT_EQ(b.Kabeltype->Voorkeur, 0);
    // The numbers of "#6" are taken in pairs: 5.1 52.1 and 5.2 52.2 make two points.
    EXPECT_EQ(b.GeoSerie.size(), 2u);
    ASSERT_EQ(k.Moffen.size(), 1u);
    EXPECT_EQ(k.Moffen[0]->Jaar, "1990");
    EXPECT_EQ(k.Moffen[0]->Faalfrequentie, 0.01);
    // Each "#7" line opens a series of its own, even one without numbers. The bare "#7" gives the
    // empty entry 0 and "#7 1 2" gives entry 1.
    ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);
    EXPECT_TRUE(k.GeoSeriesLijst[0].empty());
    const TKabel& last = *CheckedCast<TKabel>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(last.Nr, 299999);
    // The two UTF-8 bytes C3 A9 must become the one character U+00E9; taking the first byte alone
    // would give U+00C3.
    EXPECT_EQ(last.DynModel, U'\u00E9');
  }
}

// These failures throw and so end the whole read, unlike a cable without parts, which only adds a
// message. Each line is followed by a valid part, so that the missing part cannot be what goes
// wrong.
TEST(PosReadKabel, RangeFailures) {
  const std::string part = "#2 1 1 A 0 1 2000\n";
  // In order: a number one above the accepted 299999, a line that stops before the model
  // character, an empty model character, and a section count of 40000, which is more than the
  // 32767 a signed 16-bit integer holds.
  for (const std::string& line : {Head("300000", 1, 2) + " 0 P 1 0\n" + part, Head("1", 1, 2) + " 0\n" + part,
                                  Head("1", 1, 2) + " 0 '' 1 0\n" + part, Head("1", 1, 2) + " 0 P 40000 0\n" + part})
    for (const bool v95 : {false, true}) EXPECT_THROW(Read(v95, kNodes + "[CABLE]\n" + line), ERangeError) << line;
}

// With the option byte parts, types and extra lines are read; joints, part
// series, series and notes not.
TEST(PosReadKabel, OptionByte) {
  // The reader entry is called directly here because the Read helper has no parameter for the
  // option byte. The network has to be created first, since the entry fills one that is passed to
  // it.
  TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  ReaderOf(K94)(TextLines("K9.4\nNETWORK\n" + kNodes + "[CABLE]\n" + Head("1", 1, 2) +
                                 " 0 P 1 0\n#2 1 1 A 0 1 2000\n#3" + kKabeltype +
                                 "#6 1 2\n#4 0 0 m 1990 0\n#7 1 2\n#8 extra\n#10 note\n"),
                       *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 1);
  // The first message is shown only if there is one; indexing an empty list would be undefined.
  ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
  const TKabel& k = *CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get());
  ASSERT_EQ(k.Kabeldelen.size(), 1u);
  EXPECT_EQ(k.Kabeldelen[0]->Kabeltype->ShortNaam, "kB");
  EXPECT_TRUE(k.Kabeldelen[0]->GeoSerie.empty());
  EXPECT_TRUE(k.Moffen.empty());
  EXPECT_TRUE(k.GeoSeriesLijst.empty());
  // "#8" is kept as an extra line while the "#10" note below it is dropped, although both are
  // plain text.
  EXPECT_EQ(k.Bijzonderheden, TStringList{"extra"});
  EXPECT_TRUE(k.Notitie.empty());
}

// Coil 1 has a full type record. The record of coil 2 stops after four numbers, so that coil is
// reported and not kept. Coil 3 has no type record at all, which is no error. The result is one
// message and two coils.
TEST(PosReadSmoorSpoel, TypeRecordAndCheck) {
  const std::string body = kNodes + "[COIL]\n" + Head("1", 1, 2) + " SK\n#2 SK1 10 400 0.01 0.5 0.02 1 0.01 0.5 10\n" +
                           Head("2", 1, 2) + " SK\n#2 SK1 10 400 0.01 0.5\n" + Head("3", 1, 2) + " ''\n";
  for (const bool v95 : {false, true}) {
    TReadResult r = Read(v95, body);
    EXPECT_EQ(Masked(r.Errors), TStrings{"Smoorspoel Tak {GUID}: N1 - N2: invalid value;"});
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u);
    const TSmoorSpoelType& t = *CheckedCast<TSmoorSpoel>(r.Netwerk->TakLijst[0].get())->SmoorSpoelType;
    // The type name comes from the "#1" line and the short name from "#2", here SK and SK1.
    EXPECT_EQ(t.Naam, "SK");
    EXPECT_EQ(t.ShortNaam, "SK1");
    EXPECT_EQ(t.Unom, 10);
    EXPECT_EQ(t.Inom, 400);
    EXPECT_EQ(t.R, 0.01);
    EXPECT_EQ(t.X2, 0.5);
    EXPECT_EQ(t.Ik2s, 10);
    // Without "#2" the check repairs the values and notes it.
    const TSmoorSpoel& bare = *CheckedCast<TSmoorSpoel>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(bare.Nr, 3);
    EXPECT_FALSE(bare.Notitie.empty());
  }
}

// ---- Transformers ----

struct TTrafoRefs {
  // All are text, so a test can put in a value that does not fit its field. By default side 1 has
  // no earthing node (0), side 2 is earthed at node 4, the voltage is controlled at node 3, and
  // there is no master transformer.
  std::string Aard1 = "0", Aard2 = "4", Regel = "3", Master = "0", Status = "1", Soort = "0";
};

// A transformer "#1" of 56 fields (9.5) or 51 (9.4): the curve points count
// up from 10, the capacitances are 1.1, 1.2 and 1.3.
std::string TrafoLine(bool V95, const std::string& Nr, int A, int B, const TTrafoRefs& Refs) {
  // The five extra fields of 9.5 are the clock number 5 after the step-up flag and the two outer
  // curve points, 10 0.39 and 90 0.42, of two numbers each. The master comes last in both layouts,
  // so it moves along with them.
  return Head(Nr, A, B) + " TT 0.4 1" + (V95 ? " 5" : "") + " 150 0 0 0 " + Refs.Aard1 + " 1 0.5 0.6 " + Refs.Aard2 +
         " 1.1 1.2 1.3 3 1 " + Refs.Status + " 2 " + Refs.Regel + " 0.41 0.01 " + Refs.Soort + " 0.1 0.2 1" +
         (V95 ? " 10 0.39 20 0.4 80 0.41 90 0.42" : " 20 0.4 80 0.41") + " " + Refs.Master + "\n";
}
// The 9.5 record has one field more, the side of Z0, right after the value 0.2 of Z0. Reading it
// with the 9.4 layout would shift every later field by one, so that Ik2s would become 2 instead of
// 20.
std::string TrafoType(bool V95) {
  return std::string("#2 kort 0.4 10 0.4 4 5 1 0.5 0.1 0.2") + (V95 ? " 2" : "") + " 20 D yn 5 1 2.5 -5 0 5 0.7 0.8\n";
}

TEST(PosReadTrafo, FieldsOfBothLayouts) {
  for (const bool v95 : {false, true}) {
    const std::string body =
        kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, {}) + TrafoType(v95) + "#3 1 1.2 0.5 1 0.1 0.2 0.3\n";
    TReadResult r = Read(v95, body);
    ASSERT_EQ(r.Errors, TStringList{}) << v95;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u);
    const TTrafo& t = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    // A fresh transformer supplies the expected value of each field that 9.4 does not hold, so the
    // test does not repeat the factory's defaults as numbers.
    TOwned<TTrafo> factory = CreateTrafo(nullptr, nullptr, nullptr);
    EXPECT_EQ(t.TrafoType->Naam, "TT");
    EXPECT_TRUE(t.Stepup);
    // This is the clock number on the transformer itself, which only 9.5 stores. The one of the
    // type, checked below, comes from "#2" and is 5 in both layouts.
    EXPECT_EQ(t.Klok_, v95 ? 5 : 0);
    EXPECT_EQ(t.N2, 1);
    EXPECT_EQ(t.Xe2, 0.6);
    EXPECT_EQ(t.TrafoType->C1, 1.1);
    EXPECT_EQ(t.TrafoType->C2, 1.2);
    EXPECT_EQ(t.TrafoType->C12, 1.3);
    EXPECT_EQ(t.Trapstand, 3);
    const TTrafoSpanningsRegeling& s = t.SpanningsRegeling;
    EXPECT_TRUE(s.EigenAanwezig);
    EXPECT_EQ(s.Status, 1);
    EXPECT_EQ(s.Meetzijde, 2);
    EXPECT_EQ(s.Uset, 0.41);
    EXPECT_EQ(s.InstellingSoort, 0);
    EXPECT_EQ(s.Xc, 0.2);
    EXPECT_TRUE(s.Terugc);
    // The points in ascending power; 9.4 gives the inner two only.
    const TTrafoBelastingafhankelijk& c = s.Belastingafhankelijk[1];
    const TTrafoBelastingafhankelijk& f = factory->SpanningsRegeling.Belastingafhankelijk[1];
    EXPECT_EQ(c.Pmin[2], v95 ? 10 : f.Pmin[2]);
    EXPECT_EQ(c.Umin[2], v95 ? 0.39 : f.Umin[2]);
    EXPECT_EQ(c.Pmin[1], 20);
    EXPECT_EQ(c.Umin[1], 0.4);
    EXPECT_EQ(c.Pmax[1], 80);
    EXPECT_EQ(c.Umax[1], 0.41);
    EXPECT_EQ(c.Pmax[2], v95 ? 90 : f.Pmax[2]);
    EXPECT_EQ(c.Umax[2], v95 ? 0.42 : f.Umax[2]);
    // Only entry 1 takes the curve from the file; entry 2 must still hold what the factory put
    // there.
    EXPECT_EQ(s.Belastingafhankelijk[2].Umax[2], factory->SpanningsRegeling.Belastingafhankelijk[2].Umax[2]);
    const TTrafotype& type = *t.TrafoType;
    EXPECT_EQ(type.ShortNaam, "kort");
    EXPECT_EQ(type.Z0, 0.2);
    EXPECT_EQ(type.Zijde_Z0, v95 ? 2 : factory->TrafoType->Zijde_Z0);
    EXPECT_EQ(type.Ik2s, 20);
    EXPECT_EQ(type.Schak1, sD);
    EXPECT_EQ(type.Schak2, sYN);
    EXPECT_EQ(type.Klok, 5);
    EXPECT_EQ(type.Tapmin, -5);
    EXPECT_EQ(type.Tau, 0.8);
    // One knee flux and one ratio for the three legs, the remanence per leg.
    const TTrafoDynamischen& d = t.Dynamischen;
    EXPECT_TRUE(d.NietLineairModel);
    for (int leg = 1; leg <= 3; ++leg) {
      EXPECT_EQ(d.KnikFlux[leg], 1.2);
      EXPECT_EQ(d.LmVerhouding[leg], 0.5);
      // The legs count from 1 and the array from 0, hence leg - 1. The outer parentheses keep the
      // commas of the braces from splitting the macro's arguments.
      EXPECT_EQ(d.RemanenteFluxPoot[leg], (std::array{0.1, 0.2, 0.3}[leg - 1]));
    }
  }
}

// The value 200 does not fit a signed byte, yet its effect depends on the field: for the status or
// the type's clock number it ends the read, while for the setting kind it is capped at 127. A
// change to one shared conversion for all these fields would break one of the two.
TEST(PosReadTrafo, NarrowingPerField) {
  for (const bool v95 : {false, true}) {
    // With an empty Type the transformer has no "#2" record at all; it is still kept, as the case
    // of the setting kind shows.
    const auto read = [&](const TTrafoRefs& Refs, const std::string& Type) {
      return Read(v95, kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, Refs) + Type);
    };
    TTrafoRefs status;
    status.Status = "200";
    EXPECT_THROW(read(status, ""), ERangeError);
    TTrafoRefs soort;
    soort.Soort = "200";
    TReadResult r = read(soort, "");
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u);
    // Read as 127, then brought into range by the check, which notes it.
    const TTrafo& t = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(t.SpanningsRegeling.InstellingSoort, 4);
    EXPECT_NE(t.Notitie.find(": 127 --> 4"), std::string::npos) << t.Notitie;
    // The first text puts 200 in the clock number; the second has a valid clock number 5 and puts
    // -40000, below the 16-bit minimum of -32768, in the lowest tap.
    for (const char* taps : {" 200 1 2.5 -5 0 5", " 5 1 2.5 -40000 0 5"}) {
      const std::string type = std::string("#2 kort 0.4 10 0.4 4 5 1 0.5 0.1 0.2") + (v95 ? " 2" : "") + " 20 D yn" +
                               taps + " 0 0\n";
      EXPECT_THROW(read({}, type), ERangeError) << taps;
    }
  }
}

// Transformer 1 names a master that follows it and nodes 6 and 7, which appear only in a second
// "[NODE]" section. Looking up the numbers while reading its line would find none of them, so they
// have to be kept until the input ends.
TEST(PosReadTrafo, RolesResolvedAfterTheLastLine) {
  for (const bool v95 : {false, true}) {
    TTrafoRefs later;
    later.Aard1 = "7";
    later.Aard2 = "6";
    later.Regel = "6";
    later.Master = "2";
    TTrafoRefs none;
    none.Aard2 = "0";
    // No node has number 99. The read still gives no message, as the check on Errors below shows,
    // and the reference stays null.
    none.Regel = "99";
    const std::string body = kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, later) +
                             TrafoLine(v95, "2", 1, 4, none) + "[NODE]\n" + Node(6, "0.4", 1000) +
                             Node(7, "10", 1200);
    TReadResult r = Read(v95, body);
    ASSERT_EQ(r.Errors, TStringList{}) << v95;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u);
    const TTrafo& t1 = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    const TTrafo& t2 = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(t1.SpanningsRegeling.MeesterTrafo, &t2);
    // The list is in reading order and counts from 0, so node 7 is entry 6 and node 6 is entry 5.
    EXPECT_EQ(t1.AardingsKnooppunt1, r.Netwerk->KnoopLijst[6].get());
    EXPECT_EQ(t1.AardingsKnooppunt2, r.Netwerk->KnoopLijst[5].get());
    EXPECT_EQ(t1.SpanningsRegeling.RegelKnooppunt, r.Netwerk->KnoopLijst[5].get());
    // Number 0 keeps nothing; a number that names nothing gives none.
    EXPECT_EQ(t2.SpanningsRegeling.MeesterTrafo, nullptr);
    EXPECT_EQ(t2.AardingsKnooppunt1, nullptr);
    EXPECT_EQ(t2.AardingsKnooppunt2, nullptr);
    EXPECT_EQ(t2.SpanningsRegeling.RegelKnooppunt, nullptr);
  }
}

// ---- Special transformers ----

std::string SpecialLine(bool V95, const std::string& Nr, const std::string& Status) {
  // Status is text because this record takes Boolean words, as well as 0 and 1. As with the
  // ordinary transformer, 9.5 adds the outer points 10 9.9 and 90 10.2 around the inner two.
  return Head(Nr, 1, 2) + " SB 1 0 0 0 0 0 -2 1 2 1 " + Status + " 1 10 0.1 0 0 0 0" +
         (V95 ? " 10 9.9 20 10 80 10.1 90 10.2" : " 20 10 80 10.1") + " 1 1 0.5 2\n";
}
// The leading 11 is the kind code, which gives stBooster; the short name after it plays no part in
// that. The last three numbers are the lowest, middle and highest tap.
const std::string kSpecialType = "#2 11 booster 1 10 10 1 2 3 4 5 6 1 0.5 0.1 0.2 20 1 1.25 -5 0 5\n";

// Seven special transformers are read and 1, 2 and 7 remain; 3, 4, 5 and 6 give one message each,
// in that order. The ordinary transformer numbered 1 is the fourth in the list, since its number
// does not clash with that of a special one.
TEST(PosReadSpecialTrafo, StatusKindAndTapTable) {
  for (const bool v95 : {false, true}) {
    const std::string body = kNodes + "[SPECIAL TRANSFORMER]\n" + SpecialLine(v95, "1", "wahr") + kSpecialType +
                             "#3 -1 1.9 4.9 0.1 0 2 5 0.2\n#3 1 2.1 5.1 0.3\n" + SpecialLine(v95, "2", "ONWAAR") +
                             kSpecialType + SpecialLine(v95, "3", "2") + SpecialLine(v95, "4", "x") + SpecialLine(v95, "5", "1") +
                             "#3 -1 1.9 4.9 0.1 0 2 5\n" + SpecialLine(v95, "6", "1") +
                             "#2 5 x 1 10 10 1 2 3 4 5 6 1 0.5 0.1 0.2 20 1 1.25 -5 0 5\n" +
                             SpecialLine(v95, "7", "1") +
                             "#2 3 spaar 1 10 10 1 2 3 4 5 6 1 0.5 0.1 0.2 20 1 1.25 -5 0 5\n" +
                             // Each kind has its own numbers.
                             "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, {});
    TReadResult r = Read(v95, body);
    // "2" and "x" are no Boolean words; a tap group cut short flags a bad
    // value; kind code 5 names no kind, which the check rejects.
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Speciale transformator Tak {GUID}: N1 - N2: invalid value;",
                                          "Speciale transformator Tak {GUID}: N1 - N2: invalid value;",
                                          "Speciale transformator Tak {GUID}: N1 - N2: invalid value;",
                                          "Speciale transformator Tak {GUID} van N1 naar N2: geen soort; "}));
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 4u);
    const TSpecialTrafo& a = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get());
    // The word "wahr" reads as 1, and "ONWAAR" on the second transformer as 0, so the words are
    // not limited to one language or to lower case.
    EXPECT_EQ(a.SpanningsRegeling.Status, 1);
    EXPECT_EQ(a.SpecialTrafoType->Soort, stBooster);
    EXPECT_EQ(a.SpecialTrafoType->Tapmax, 5);
    EXPECT_EQ(a.N, 0);
    EXPECT_EQ(a.Trapstand, -2);
    EXPECT_EQ(a.Trapstand_c, 2);
    EXPECT_EQ(a.SpanningsRegeling.Pmin[1], 20);
    EXPECT_EQ(a.SpanningsRegeling.Umax[1], 10.1);
    EXPECT_EQ(a.VermogensRegeling.Pmax, 2);
    // Entries come in groups of four numbers, and several "#3" lines add up. The first line holds
    // the groups for taps -1 and 0 and the second the one for tap 1, which makes three.
    // Transformer 5 has seven numbers, one group and three left over, and is therefore rejected.
    ASSERT_EQ(a.Trapstand_Uk_Pk_Z0.size(), 3u);
    EXPECT_EQ(a.Trapstand_Uk_Pk_Z0[1].Pk, 5);
    EXPECT_EQ(a.Trapstand_Uk_Pk_Z0[2].Trapstand, 1);
    const TSpecialTrafo& b = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(b.SpanningsRegeling.Status, 0);
    // Kind code 3 derives no zero-sequence voltages in these versions.
    const TSpecialTrafo& c = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[2].get());
    EXPECT_EQ(c.SpecialTrafoType->Soort, stSpaarYNa0);
    EXPECT_EQ(c.SpecialTrafoType->Uk0_12, 0);
    EXPECT_EQ(c.SpecialTrafoType->Uk0_23, 0);
    EXPECT_EQ(r.Netwerk->TakLijst[3]->Nr, 1);
  }
  // SpecialLine has no parameter for this field, so the third number after the type name is
  // replaced in the finished line. The value 200 here ends the read instead of adding a message.
  EXPECT_THROW(Read(true, kNodes + "[SPECIAL TRANSFORMER]\n" +
                              std::regex_replace(SpecialLine(true, "1", "1"), std::regex(" SB 1 0 0 "), " SB 1 0 200 ")),
               ERangeError);
}

// ---- Three-winding transformers ----

// Between nodes 1 (10 kV), 3 (0.4 kV) and 5 (3 kV).
std::string DwTrafoLine(bool V95, const std::string& Nr, const std::string& Master) {
  // The flags 1 0 1 after the name tell which sides are closed, so the second is open. The six
  // capacitances exist only in 9.5 and stand directly after the type name; in 9.4 the rated powers
  // follow it at once. The master is the last field in both.
  return "#1 " + Nr + " 45000 0 0 0 1 3 5 D 1 0 1 v1 v2 v3 0 0 0 0 0 DT" + (V95 ? " 0.1 0.2 0.3 0.4 0.5 0.6" : "") +
         " 1 0.5 0.5 150 150 1 0 0 0 0 0 0 0 0 2 -1 1 1 1 10.5 0.1 0 0 " + Master + "\n";
}
// The record ends with two tap changers of five numbers each: 1 1.25 -5 0 5 and 2 2.5 -2 0 2. The
// space closing the first literal is needed, since the two are joined without one.
const std::string kDwTrafoType =
    "#2 1 0.5 0.5 10 0.4 3 4 5 6 10 11 12 1 0.5 0.5 1 0.5 0.1 0.2 0.1 0.2 0.1 0.2 20 20 20 YN D D 5 5 1 1.25 -5 0 5 "
    "2 2.5 -2 0 2\n";
// The marks "#", "##" and "###" in Corners start the corners of the first, second and third arm.
// The numbers 1 to 10 before them are label offsets, all different so that a shifted field shows;
// the sixth is ThirdStringsY.
std::string DwDrawn(const std::string& Corners) {
  return "#9 1 400 200 255 1 1 0 0 10 Arial 0 0 0 1 2 3 4 5 6 7 8 9 10 " + Corners + "\n";
}

// The first transformer is drawn with corners for all three arms. The second is drawn twice, once
// without the third arm and once without corners. Neither drawing adds a message, so the loss
// shows only in the flags of the presentation.
TEST(PosReadDwTrafo, RecordsPresentationsAndMaster) {
  for (const bool v95 : {false, true}) {
    const std::string body = kNodes + "[TRANSFORMER]\n" + TrafoLine(v95, "1", 2, 3, {}) +
                             "[THREEWINDINGSTRANSFORMER]\n" + DwTrafoLine(v95, "1", "2") + kDwTrafoType +
                             DwDrawn("# 0 0 ## 400 0 ### 800 0") + DwTrafoLine(v95, "2", "0") + kDwTrafoType +
                             DwDrawn("# 0 0 ## 400 0") + DwDrawn("");
    TReadResult r = Read(v95, body);
    ASSERT_EQ(r.Errors, TStringList{}) << v95;
    ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 2u);
    const TDwTrafo& d = *r.Netwerk->DwTrafoLijst[0];
    const TDwTrafo& e = *r.Netwerk->DwTrafoLijst[1];
    // The number of a two-winding transformer is free for a three-winding one.
    EXPECT_EQ(d.Nr, 1);
    EXPECT_FALSE(d.SecClosed);
    EXPECT_EQ(d.ThirdVeld, "v3");
    EXPECT_EQ(d.DwTrafotype->C23, v95 ? 0.6 : 0);
    EXPECT_EQ(d.Snom1_, 1);
    EXPECT_EQ(d.N1, 1);
    EXPECT_EQ(d.Trapstand_u, 2);
    EXPECT_EQ(d.Trapstand_i, -1);
    EXPECT_EQ(d.SpanningsRegeling.Meetzijde, 1);
    EXPECT_EQ(d.SpanningsRegeling.Uset, 10.5);
    EXPECT_EQ(d.DwTrafotype->Inul, 0.5);
    EXPECT_EQ(d.DwTrafotype->Z023, 0.2);
    EXPECT_EQ(d.DwTrafotype->Schak1, sYN);
    EXPECT_EQ(d.DwTrafotype->Tapmax_i, 2);
    // Master number 2 is looked up among the three-winding transformers, and the one it names
    // comes later in the input.
    EXPECT_EQ(d.SpanningsRegeling.MeesterTrafo, &e);
    EXPECT_EQ(e.SpanningsRegeling.MeesterTrafo, nullptr);
    const auto& p = *CheckedCast<TDwTrafoPresentatie>(d.Presentaties.at(0).get());
    EXPECT_FALSE(p.Unplaced);
    EXPECT_EQ(p.Positie->X, 400);
    EXPECT_EQ(p.ThirdStringsY, 6);
    EXPECT_EQ(p.ThirdHoeken.size(), 1u);
    // The third arm ends on node 5, entry 4 of the node list, and links to that node's own drawing
    // on the sheet.
    EXPECT_EQ(p.ThirdKnooppuntPresentatie, r.Netwerk->KnoopLijst[4]->Presentaties[0].get());
    // An arm without corners, or no corners at all: deleted and unplaced; the
    // object stays.
    ASSERT_EQ(e.Presentaties.size(), 2u);
    for (const auto& q : e.Presentaties) {
      EXPECT_TRUE(q->Unplaced);
      EXPECT_TRUE(q->Deleted);
    }
  }
  // The number 10000 is refused by an exception, although cables take numbers up to 299999: the
  // limit depends on the kind of object.
  EXPECT_THROW(Read(true, kNodes + "[THREEWINDINGSTRANSFORMER]\n" + DwTrafoLine(true, "10000", "0") + kDwTrafoType),
               ERangeError);
}

// ---- Rail systems and mutual couplings ----

TEST(PosReadRailSysteem, NumbersNodesAndVoltages) {
  // The second "[NODE]" section falls between two rail system sections, so "Leeg" ends there
  // without nodes and is kept. "Dubbel" repeats number 1, and "Ongelijk" joins node 1 at 10 kV
  // with node 3 at 0.4 kV; both are reported and left out.
  const std::string body = kNodes + "[RAILSYSTEM]\n#1 1 R1\n#2 1 2 2 99\n#1 2 R2\n#2 1\n#1 3 Leeg\n" +
                           "[NODE]\n" + Node(6, "10", 1000) + "[RAILSYSTEM]\n#1 1 Dubbel\n#1 4 Ongelijk\n#2 1 3\n";
  for (const bool v95 : {false, true}) {
    TReadResult r = Read(v95, body);
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Railsysteem Dubbel {GUID}: double number;",
                                          "Railsysteem Ongelijk {GUID}: knooppunten hebben ongelijke spanning; "}));
    ASSERT_EQ(r.Netwerk->RailsysteemLijst.size(), 3u);
    const TRailSysteem& r1 = *r.Netwerk->RailsysteemLijst[0];
    // A node listed twice is held twice; a number that names no node adds
    // nothing; a node in two rail systems points to the one finished last.
    EXPECT_EQ(r1.Knooppunten.size(), 3u);
    // Node 1 is in R1, R2 and the rejected "Ongelijk". It must point to R2, so a rail system that
    // fails its check may not leave its mark on the nodes.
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
    EXPECT_EQ(Masked(r.Errors), (TStrings{"Mutuele koppeling tussen Tak en ?: tweede verbinding niet toegekend; ",
                                          "Mutuele koppeling tussen ? en Tak: eerste verbinding niet toegekend; ",
                                          "Mutuele koppeling tussen Tak en ?: invalid value;",
                                          "Mutuele koppeling tussen ? en Tak: invalid value;"}))
        << v95;
    // The same coupling given twice is kept twice, without a message.
    ASSERT_EQ(r.Netwerk->MutueelLijst.size(), 2u);
    const TMutueel& m = *r.Netwerk->MutueelLijst[1];
    EXPECT_EQ(m.Verbinding2, r.Netwerk->TakLijst[1].get());
    EXPECT_EQ(m.X00, 0.2);
  }
}

// ---- Both layouts ----

// The fields 9.4 does not hold set to what the factory gives, so that the two
// reads of one network compare.
void MaskFieldsOf94(TNetwerk& N) {
  // Runs on the reads of both versions, so that a field differing only because 9.4 lacks it cannot
  // show up in the comparison. A field that a later change adds to the 9.5 layout alone has to be
  // reset here as well. The network is changed in place.
  TOwned<TTrafo> trafo = CreateTrafo(nullptr, nullptr, nullptr);
  TOwned<TSpecialTrafo> special = CreateSpecialTrafo(nullptr, nullptr, nullptr);
  for (const auto& tak : N.TakLijst) {
    if (auto* t = dynamic_cast<TTrafo*>(tak.get())) {
      t->Klok_ = 0;
      t->TrafoType->Zijde_Z0 = trafo->TrafoType->Zijde_Z0;
      TTrafoBelastingafhankelijk& c = t->SpanningsRegeling.Belastingafhankelijk[1];
      const TTrafoBelastingafhankelijk& f = trafo->SpanningsRegeling.Belastingafhankelijk[1];
      c.Pmin[2] = f.Pmin[2];
      c.Umin[2] = f.Umin[2];
      c.Pmax[2] = f.Pmax[2];
      c.Umax[2] = f.Umax[2];
    } else if (auto* s = dynamic_cast<TSpecialTrafo*>(tak.get())) {
      TSpecialTrafoSpanningsRegeling& c = s->SpanningsRegeling;
      const TSpecialTrafoSpanningsRegeling& f = special->SpanningsRegeling;
      c.Pmin[2] = f.Pmin[2];
      c.Umin[2] = f.Umin[2];
      c.Pmax[2] = f.Pmax[2];
      c.Umax[2] = f.Umax[2];
    }
  }
  for (const auto& d : N.DwTrafoLijst) {
    TDwTrafoType& t = *d->DwTrafotype;
    // Zero is what a 9.4 read leaves in the six capacitances, as the test of the three-winding
    // records expects for C23.
    t.C1 = t.C2 = t.C3 = t.C12 = t.C13 = t.C23 = 0;
  }
}

// The two files describe the same network in the two layouts. Each must read without messages and
// with the same object counts; then the text dumps of both are compared, which covers fields that
// no test above names.
TEST(PosReadFixturesIII, BothLayoutsReadCleanAndAlike) {
  std::string dumps[2];
  for (const bool v95 : {false, true}) {
    const std::string name = v95 ? "ketmar/pos/branches95.knf" : "ketmar/pos/branches94.knf";
    const TTextLines lines = testing::FixtureLines(name);
    ASSERT_FALSE(lines.empty()) << name;
    TReadResult r = ReadWith(v95 ? ReaderOf(K95) : ReaderOf(K94), lines);
    EXPECT_EQ(Masked(r.Errors), TStrings{}) << name;
    ASSERT_EQ(r.Failed, 0) << name;
    const testing::TCounts c = testing::CountObjects(*r.Netwerk);
    EXPECT_EQ(c.at("branches"), 7) << name;
    EXPECT_EQ(c.at("three-winding transformers"), 1) << name;
    EXPECT_EQ(c.at("rail systems"), 1) << name;
    EXPECT_EQ(c.at("mutuals"), 1) << name;
    for (const auto& t : r.Netwerk->TakLijst) EXPECT_FALSE(t->Presentaties.at(0)->Unplaced) << name << " " << t->Naam;
    EXPECT_FALSE(r.Netwerk->DwTrafoLijst[0]->Presentaties.at(0)->Unplaced) << name;
    const TTrafo& t1 = *CheckedCast<TTrafo>(r.Netwerk->TakLijst[4].get());
    EXPECT_EQ(t1.SpanningsRegeling.MeesterTrafo, r.Netwerk->TakLijst[5].get()) << name;
    // Masking has to come before the dump, because the dump is what is compared.
    MaskFieldsOf94(*r.Netwerk);
    // The Boolean serves as index: 0 holds the 9.4 dump and 1 the 9.5 dump.
    dumps[v95] = testing::DumpNetwerk(*r.Netwerk);
  }
  EXPECT_EQ(dumps[0], dumps[1]) << testing::FirstDifference(dumps[0], dumps[1]);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
