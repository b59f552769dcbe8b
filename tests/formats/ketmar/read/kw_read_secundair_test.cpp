// The secondary-object sections of the keyword readers, every version,
// against the fixtures under tests/data/ketmar/kw; for 9.6 the field test of
// the number tables, short references and the breaker references resolved
// after the last line.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "kw_v9_7.h"
#include "kw_v9_6.h"
#include "model/data.h"
#include "model/kernel.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::TReadResult;
using TEntry = TReaderEntry;

// ---- 9.6 ----

namespace v9_6 {

using namespace testing::v9_6;

// Every case is read on its own, and a refused object must leave one message and no entry in
// SecundairLijst. No case defines K3 or N1 itself, so Read96 has to supply them in the network it
// puts around the body. A case that needs another host, such as the load at B1.2, brings it along.
TEST(Kw96Secondaries, FieldTestAndNumbers) {
  const std::string sw = "[LOAD SWITCH]\n";
  struct Case {
    std::string body;
    std::vector<std::string> errors;
    // Counts the secondary objects of all kinds together; a load or cable in the body does not add
    // to it.
    size_t accepted;
  };
  // Occupancy is kept per kind and per field, the field being host plus side. One switch, fuse,
  // measure field and indicator, all numbered 1, fit at K3 side 1 and give 4; a second switch
  // there is refused, while one at side 2 passes. In the breaker case fuse 1 blocks breaker v at
  // side 1, breaker 2 takes side 2 and so blocks switch s: fuse 1 and breaker 2 remain, which
  // gives 2.
  const Case cases[] = {
      {sw + "#General Number:1 InObject:K3 Side:1\n#General Number:2 InObject:K3 Side:1 Name:second\n",
       {"second: reeds schakelaar in veld; "},
       1},
      {sw + "#General Number:1 InObject:K3 Side:1\n#General Number:2 InObject:K3 Side:2\n", {}, 2},
      {sw + "#General Number:1 InObject:K3 Side:1\n[]\n[FUSE]\n#General Number:1 InObject:K3 Side:1\n[]\n"
            "[MEASURE FIELD]\n#General Number:1 InObject:K3 Side:1 VoltageMeasureTransformerPresent:True\n[]\n"
            "[INDICATOR]\n#General Number:1 InObject:K3 Side:1\n",
       {},
       4},
      {"[MEASURE FIELD]\n#General Number:1 InObject:N1 Side:0 VoltageMeasureTransformerPresent:True\n"
       "#General Number:2 InObject:N1 Side:0 VoltageMeasureTransformerPresent:True\n",
       {},
       2},
      {"[MEASURE FIELD]\n#General Number:1 InObject:K3 Side:1 VoltageMeasureTransformerPresent:True\n"
       "#General Number:2 InObject:K3 Side:1 VoltageMeasureTransformerPresent:True Name:m\n",
       {"m: reeds meetveld in veld; "},
       1},
      {"[INDICATOR]\n#General Number:1 InObject:K3 Side:2\n#General Number:2 InObject:K3 Side:2 Name:i\n",
       {"i: reeds kortsluitverklikker in veld; "},
       1},
      // Two with one number collide in different fields; a bad value is told alone.
      {sw + "#General Number:1 InObject:K3 Side:1\n#General Number:1 InObject:K3 Side:2 Name:d\n"
            "#General Number:1 InObject:K3 Side:2 Name:b Seperation:x\n",
       {"d: double number;", "b: invalid value;"},
       1},
      // A breaker takes the switch and the protection place of its field.
      {"[FUSE]\n#General Number:1 InObject:K3 Side:1\n[]\n[CIRCUIT BREAKER]\n"
       "#General Number:1 InObject:K3 Side:1 Name:v\n#General Number:2 InObject:K3 Side:2\n[]\n"
       "[LOAD SWITCH]\n#General Number:1 InObject:K3 Side:2 Name:s\n",
       {"v: reeds beveiliging in veld; ", "s: reeds schakelaar in veld; "},
       2},
      // Elements by node, "." and sub-number; a host later in the file, an
      // element letter without "." and a secondary host name nothing.
      {"[LOAD]\n#General Number:1 SubNumber:2 Name:l\n[]\n" + sw + "#General Number:1 InObject:B1.2 Side:1\n"
           "#General Number:2 InObject:B1 Side:1 Name:nodot\n#General Number:3 InObject:#1 Side:1 Name:onswitch\n"
           "#General Number:4 InObject:K4 Side:1 Name:later\n[]\n"
           "[CABLE]\n#General Number:4 NodeNumber1:1 NodeNumber2:2 Name:K4\n#CablePart Length:1 CableType:c\n"
           "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\n",
       {"nodot: in-object niet toegekend; ", "onswitch: in-object niet toegekend; ",
        "later: in-object niet toegekend; "},
       1},
  };
  // The body is the trace, since the cases have no names of their own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto r = Read96(c.body);
    // The full list is compared, so a case with an empty list also proves that nothing else in the
    // body is reported.
    ExpectErrors(r, c.errors);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), c.accepted);
  }
}

// A number that does not fit the table ends the whole read with an exception, unlike a double
// number or an unreadable value, which costs only the object and leaves a message.
TEST(Kw96Secondaries, NumberOutsideItsTableEndsTheLoad) {
  // Leaving Number out has the same effect as giving one outside the table.
  EXPECT_THROW(Read96("[FUSE]\n#General InObject:K3 Side:1\n"), ERangeError);
  EXPECT_THROW(Read96("[LOAD SWITCH]\n#General Number:200000 InObject:K3 Side:1\n"), ERangeError);
}

// Both presentation records follow the one "#General", so they belong to the same indicator and
// keep their file order.
TEST(Kw96Secondaries, PresentationBesideTheHost) {
  auto r = Read96(
      "[INDICATOR]\n#General Number:1 InObject:K3 Side:1\n#Presentation SheetNumber:1 Font:'' Distance:3\n"
      "#Presentation SheetNumber:0\n");
  ExpectErrors(r, {});
  // Presentaties holds base pointers, hence the checked cast below to reach Afstand and
  // Lettertype; Deleted is already there on the base.
  const auto& v = SecundairAt<TVerklikker>(r, 0);
  ASSERT_EQ(v.Presentaties.size(), 2u);
  const auto& p = *CheckedCast<TSecundairPresentatie>(v.Presentaties[0].get());
  // An empty font in the file does not stay empty but becomes the default font name.
  EXPECT_EQ(p.Lettertype, "Arial");
  EXPECT_EQ(p.Afstand, 3);
  EXPECT_FALSE(p.Deleted);
  // Sheet number 0 does not drop the presentation: it stays in the list, marked as deleted, so the
  // size above is 2 and not 1.
  EXPECT_TRUE(v.Presentaties[1]->Deleted);
}

// Breaker 1 on side 2 of the cable carries the record under test; breaker 7,
// read after it, sits on side 1, fuse 5 in a load at node 1.
testing::TReadResult ReadBreaker(const std::string& Record, bool WithBreaker7 = true) {
  // The order of the sections fixes the indexes the tests use: fuse 5 is 0, breaker 1 is 1 and
  // breaker 7 is 2. Record stands right after the "#General" of breaker 1 and so belongs to it,
  // and any mention of 7 points forward to an object not yet read. The load has no SubNumber and
  // is found as B1.0, so a missing sub-number counts as 0.
  return Read96("[LOAD]\n#General Number:1 Name:l\n[]\n[FUSE]\n#General Number:5 InObject:B1.0 Side:1\n[]\n"
                "[CIRCUIT BREAKER]\n#General Number:1 InObject:K3 Side:2 Name:v\n" + Record + "\n" +
                (WithBreaker7 ? "#General Number:7 InObject:K3 Side:1 Name:v7\n" : ""));
}

// A bare number and "<7" both lead to breaker 7, and "$5" leads to fuse 5. In the first case
// Shortcut2 adds no point: there is no Shortcut1 before it, and 5 is not the number of a breaker
// either.
TEST(Kw96Breakers, DifferentialMeasurePoints) {
  struct Case {
    std::string record;
    size_t breakerIndex;  // of the point in SecundairLijst; 0: none
  };
  // SecundairLijst: fuse 5, breaker 1, breaker 7.
  const Case cases[] = {
      {"Shortcut0:7 Shortcut2:5", 2},
      {"Shortcut0:'$5'", 0},
      {"Shortcut0:'<7'", 2},
      {"Shortcut0:0", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    auto r = ReadBreaker("#DifferentialProtectionMeasurePoints " + c.record);
    ExpectErrors(r, {});
    const auto& v = SecundairAt<TVermogenSchakelaar>(r, 1);
    const auto& points = v.Differentiaal.AndereMeetpunten;
    // 99 marks a record that must give no point. Index 0 cannot serve for that, because it is the
    // place of fuse 5, which the "$5" case expects.
    if (c.breakerIndex == 99) {
      EXPECT_TRUE(points.empty());
      // Going on to the lookup with 99 would read past the end of SecundairLijst.
      continue;
    }
    // A failed ASSERT leaves the whole test, so points[0] is not touched on an empty list, but the
    // cases after it are not run either.
    ASSERT_EQ(points.size(), 1u);
    // Compares addresses: the point has to be the very object in the list, not an equal copy.
    EXPECT_EQ(points[0], r.Netwerk->SecundairLijst[c.breakerIndex].get());
  }
  // K3 does exist but is a cable. A reference to an object of the wrong class throws, where 0 is
  // merely passed over.
  EXPECT_THROW(ReadBreaker("#DifferentialProtectionMeasurePoints Shortcut0:K3"), EInvalidCast);
}

// One record of each kind that refers to another secondary object, all on breaker 1 and, apart
// from the fuse, all naming a breaker that comes later in the file.
TEST(Kw96Breakers, BreakerReferences) {
  auto r = ReadBreaker(
      "#BlockProtection ProtectionIndex:2 BlockCircuitBreakerNumber:7 BlockProtectionIndex:1\n"
      "#ReserveSwitch CircuitBreakerNumber:7\n#ReserveSwitch CircuitBreakerNumber:0\n"
      "#TransferTripSwitch ProtectionIndex:3 TransferCircuitBreakerNumber:7\n"
      "#EarthFaultDifferentialProtection OtherMeasurePoint:'$5'");
  ExpectErrors(r, {});
  const auto& v = SecundairAt<TVermogenSchakelaar>(r, 1);
  // Breaker 7 at index 2, taken through the base class since only its address is compared.
  const TSecundair* v7 = &SecundairAt<TSecundair>(r, 2);
  ASSERT_EQ(v.BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(v.BlokkeerBeveiligingen[0].BeveiligingIndex, 2);
  EXPECT_EQ(v.BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v7);
  EXPECT_EQ(v.BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 1);
  // There are two "#ReserveSwitch" records, but number 0 names no breaker and leaves no null entry
  // behind.
  ASSERT_EQ(v.ReserveSchakelaars.size(), 1u);
  EXPECT_EQ(v.ReserveSchakelaars[0], v7);
  ASSERT_EQ(v.MeeneemSchakelaars.size(), 1u);
  EXPECT_EQ(v.MeeneemSchakelaars[0].BeveiligingIndex, 3);
  EXPECT_EQ(v.MeeneemSchakelaars[0].MeeneemSchakelaar, v7);
  // This reference may name a fuse as well as a breaker; "$5" gives the fuse at index 0.
  EXPECT_EQ(v.AardDifferentiaal.AnderMeetpunt, r.Netwerk->SecundairLijst[0].get());

  // The same block record without breaker 7 in the file. v and v7 belong to the network of the
  // first read and must not be used from here on, which is why the check looks breaker 1 up again.
  r = ReadBreaker("#BlockProtection ProtectionIndex:2 BlockCircuitBreakerNumber:7 BlockProtectionIndex:1", false);
  // A block whose breaker cannot be found is dropped as a whole; it does not stay behind with a
  // null switch.
  EXPECT_TRUE(SecundairAt<TVermogenSchakelaar>(r, 1).BlokkeerBeveiligingen.empty());

  // 40000 is above 32767, the largest signed 16-bit value. The others are no whole number at all,
  // and 7.5 is not rounded to 7.
  for (const char* bad : {"#BlockProtection ProtectionIndex:2 BlockCircuitBreakerNumber:7 BlockProtectionIndex:40000",
                          "#BlockProtection BlockCircuitBreakerNumber:x", "#ReserveSwitch CircuitBreakerNumber:7.5",
                          "#TransferTripSwitch TransferCircuitBreakerNumber:x"}) {
    SCOPED_TRACE(bad);
    // The message carries the name of the breaker the record belongs to, and it is the only one:
    // breaker 7 after it is read without complaint.
    ExpectErrors(ReadBreaker(bad), {"v: invalid value;"});
  }
}

// Zone -1 takes its points from the keys that start with 4: R40 and X40 fill point 0 and Z44 fills
// point 4. With characteristic P there are five points, of which the file sets only the first and
// the last.
TEST(Kw96Breakers, DistanceZoneMinusOne) {
  auto r = ReadBreaker(
      "#DistanceProtectionType Present-1:True Characteristic-1:P R40:1 X40:2 Z44:5 R10:9 T-1:0.5 Present0:True "
      "Present1:False T4:4");
  ExpectErrors(r, {});
  const TDistantieType& d = *SecundairAt<TVermogenSchakelaar>(r, 1).Distantie.Type_;
  // Zone and t are indexed by the zone number itself, so -1 is a valid index here.
  const auto& zone = d.Zone[-1];
  EXPECT_TRUE(zone.Aanwezig);
  ASSERT_EQ(zone.Punten.size(), 5u);
  EXPECT_DOUBLE_EQ(zone.Punten[0].R, 1);
  EXPECT_DOUBLE_EQ(zone.Punten[0].X, 2);
  EXPECT_DOUBLE_EQ(zone.Punten[4].Z, 5);
  // The time of zone -1 comes from "T-1", although its points come from the keys with 4. "T4" is a
  // separate time and lands in t[4].
  EXPECT_DOUBLE_EQ(d.t[-1], 0.5);
  EXPECT_DOUBLE_EQ(d.t[4], 4);
  // "Present0:True" is in the record, yet zone 0 stays absent.
  EXPECT_FALSE(d.Zone[0].Aanwezig);
  // R10 is a point key of zone 1, but with "Present1:False" it is passed over.
  EXPECT_TRUE(d.Zone[1].Punten.empty());
}

}  // namespace v9_6

// ---- 9.7 to 9.12 ----

using namespace testing::v9_7;

// The secondary object of the list with the given name.
template <class T>
T* FindSecundair(TNetwerk& N, std::string_view Naam) {
  // The first object with the name wins, so for a name used twice, such as M2, the second is not
  // reachable this way. The cast checks that the object found has the class the caller asks for.
  for (auto& s : N.SecundairLijst)
    if (s->Naam == Naam) return CheckedCast<T>(s.get());
  // Nothing found gives null, which the callers have to test before they use the result.
  return nullptr;
}

// The test suite takes its name from this class, so each parameterised test below has its own,
// empty as it is.
class KwReadSecundairObjects : public ::testing::TestWithParam<TVersionCase> {};

// All versions read the same 9.12 fixture, which VersionLines prepares for the version under test.
// The expectations are therefore shared, except where v912 makes a difference.
TEST_P(KwReadSecundairObjects, FieldsOccupancyAndReferences) {
  const bool v912 = GetParam().Entry == ReaderOf(K912);
  TReadResult r = ReadLines(GetParam(), VersionLines("ketmar/kw/secundair_912.knf", GetParam()));
  TNetwerk& N = *r.Netwerk;
  ASSERT_EQ(N.TakLijst.size(), 1u);
  // Kept for comparing addresses: the host of S1 and the presentation its own presentation hangs
  // on must be parts of this very branch.
  TTak* link = N.TakLijst[0].get();

  std::vector<std::string> names;
  for (auto& s : N.SecundairLijst) names.push_back(s->Naam);
  // The list follows the file order and holds only what was accepted; the names of the refused
  // objects appear in the messages at the end of the test.
  EXPECT_EQ(names, (std::vector<std::string>{"M1", "M2", "M2", "S1", "S2", "F1", "V1", "V2", "I2"}));
  // A measure field at a node takes no part in the field test, even when repeated.
  EXPECT_TRUE(FindSecundair<TMeetveld>(N, "M2")->StroomMeetTrafo[2].Aanwezig);

  // Measure field.
  auto* m = FindSecundair<TMeetveld>(N, "M1");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->SpanningMeetTrafo.Aanwezig);
  // The expected name is two double quote characters, not an empty string: double quotes are plain
  // text to the reader.
  EXPECT_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Naam, "\"\"");
  EXPECT_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Overzetverhouding, "10/0.1");
  EXPECT_DOUBLE_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Vermogen, 15);
  EXPECT_EQ(m->Metingen, (TStringList{"P1"}));
  // A file entry with an empty name is still an entry, so the size is 1.
  ASSERT_EQ(m->Metingenbestanden.size(), 1u);
  EXPECT_EQ(m->Metingenbestanden[0].FileNaam, "");

  // Load switch: note, remark, one placed and one unplaced presentation.
  auto* s1 = FindSecundair<TLastSchakelaar>(N, "S1");
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->KetmarObject, link);
  EXPECT_EQ(s1->Zijde, 1);
  EXPECT_DOUBLE_EQ(s1->LastSchakelaarType->Inom, 400);
  EXPECT_EQ(s1->Bijzonderheden, (TStringList{"remark"}));
  // Note lines are joined with CR LF, with none after the last line.
  EXPECT_EQ(s1->Notitie, "line1\r\nline2");
  ASSERT_EQ(s1->Presentaties.size(), 2u);
  const auto& sp1 = *CheckedCast<TSecundairPresentatie>(s1->Presentaties[0].get());
  EXPECT_EQ(sp1.Afstand, 20);
  // The presentation is tied to the one of the host branch, which must already be there to be
  // pointed at.
  EXPECT_EQ(sp1.KetmarObjectPresentatie, link->Presentaties[0].get());
  EXPECT_FALSE(sp1.Deleted);
  const auto& sp2 = *CheckedCast<TSecundairPresentatie>(s1->Presentaties[1].get());
  EXPECT_TRUE(sp2.Deleted);
  EXPECT_TRUE(sp2.Unplaced);

  // Fuse in the same field as the switches.
  auto* f1 = FindSecundair<TSmeltVeiligheid>(N, "F1");
  ASSERT_NE(f1, nullptr);
  EXPECT_TRUE(f1->SmeltveiligheidType->Driefasig);
  // Point 3 keeps its own index while point 2 stays at 0; the points are not moved up to fill a
  // gap.
  EXPECT_DOUBLE_EQ(f1->SmeltveiligheidType->I[3], 100);
  EXPECT_DOUBLE_EQ(f1->SmeltveiligheidType->t[3], 0.5);
  EXPECT_DOUBLE_EQ(f1->SmeltveiligheidType->I[2], 0);

  // Circuit breaker: setting sorts, zones, references.
  auto* v1 = FindSecundair<TVermogenSchakelaar>(N, "V1");
  auto* v2 = FindSecundair<TVermogenSchakelaar>(N, "V2");
  ASSERT_NE(v1, nullptr);
  ASSERT_NE(v2, nullptr);
  // The setting sort decides which keys are taken from the record. The three stages below cover
  // sort 13, sort 2 and no sort at all, and the zeros show what each of them leaves at its
  // starting value.
  const TStroomType& s1t = *v1->Stroom1.Type_;  // sort 13: no "T>"
  EXPECT_DOUBLE_EQ(s1t.Igroot, 100);
  EXPECT_DOUBLE_EQ(s1t.Tgroot, 0);
  EXPECT_DOUBLE_EQ(s1t.m, 0.2);
  EXPECT_DOUBLE_EQ(s1t.Id, 7);
  EXPECT_EQ(s1t.Resetmethode, 2);
  const TStroomType& s2t = *v1->Stroom2.Type_;  // sort 2: the common keys only
  EXPECT_EQ(s2t.ShortNaam, "S2");
  EXPECT_EQ(s2t.InstellingSoort, 2);
  EXPECT_DOUBLE_EQ(s2t.Igroot, 0);
  EXPECT_DOUBLE_EQ(s2t.m, 0);
  const TStroomType& a1t = *v1->Aard1.Type_;  // no "SettingSort": the factory's sort 0
  EXPECT_DOUBLE_EQ(a1t.I[1], 11);
  EXPECT_DOUBLE_EQ(a1t.Igroot, 0);
  // The third stage is a 9.12 record.
  EXPECT_EQ(v1->Stroom3.Aanwezig, v912);
  EXPECT_EQ(v1->Stroom3.Info, v912 ? "third" : "");
  // Type_ is dereferenced in every version, so the stage must have its type object even where the
  // record is not read.
  EXPECT_DOUBLE_EQ(v1->Stroom3.Type_->t[16], v912 ? 0.05 : 0);

  const TDistantieType& d = *v1->Distantie.Type_;
  EXPECT_EQ(d.ShortNaam, "D");
  ASSERT_EQ(d.Zone[1].Punten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[0].Z, 1.5);
  ASSERT_EQ(d.Zone[1].AardfoutPunten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[1].AardfoutPunten[0].X, 0.2);
  EXPECT_FALSE(d.Zone[2].Aanwezig);
  // An absent zone keeps no characteristic and no points, but its time is still read: t[2] is 0.4
  // below. Presence governs the zone, not the times.
  EXPECT_EQ(d.Zone[2].Karakteristiek, 0u);
  EXPECT_TRUE(d.Zone[2].Punten.empty());
  EXPECT_DOUBLE_EQ(d.t[2], 0.4);
  // The number of points follows from the zone: five here, a single one in zones 1 and -1.
  ASSERT_EQ(d.Zone[3].Punten.size(), 5u);
  EXPECT_DOUBLE_EQ(d.Zone[3].Punten[0].X, 2);
  EXPECT_DOUBLE_EQ(d.Zone[3].Punten[4].Z, 6);
  EXPECT_EQ(d.Zone[-1].Karakteristiek, U'M');
  ASSERT_EQ(d.Zone[-1].Punten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].R, 7);
  EXPECT_DOUBLE_EQ(d.t[-1], 1.5);
  EXPECT_DOUBLE_EQ(d.t[4], 2);
  EXPECT_DOUBLE_EQ(d.t[0], 3);

  // References: a later breaker, blocking without indices, an unknown GUID dropped.
  ASSERT_EQ(v1->ReserveSchakelaars.size(), 1u);
  // V2 stands after V1 in the file, so this pointer can only be filled in once V2 has been read.
  EXPECT_EQ(v1->ReserveSchakelaars[0], v2);
  ASSERT_EQ(v1->BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v2);
  // Without the index keys both indexes are 0 and the block still counts.
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BeveiligingIndex, 0);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 0);
  ASSERT_EQ(v1->MeeneemSchakelaars.size(), 1u);
  EXPECT_EQ(v1->MeeneemSchakelaars[0].BeveiligingIndex, 1);
  EXPECT_EQ(v1->MeeneemSchakelaars[0].MeeneemSchakelaar, v2);
  ASSERT_EQ(v1->Differentiaal.AndereMeetpunten.size(), 1u);
  // A measure field can be a measuring point too, not only a breaker or a fuse.
  EXPECT_EQ(v1->Differentiaal.AndereMeetpunten[0], m);
  EXPECT_EQ(v1->AardDifferentiaal.AnderMeetpunt, m);

  auto* i2 = FindSecundair<TVerklikker>(N, "I2");
  ASSERT_NE(i2, nullptr);
  EXPECT_TRUE(i2->AutoReset);

  // Refused, in file order.
  ASSERT_EQ(r.Errors.size(), 8u);
  struct TExpected {
    const char* Naam;
    const char* Tail;
  };
  // Only the name and the end of each message are compared, so the text around the name is free to
  // differ.
  const TExpected expected[] = {
      {"S1again", ": reeds schakelaar in veld; "}, {"OnSwitch", ": in-object niet toegekend; "},
      {"F1again", ": reeds beveiliging in veld; "},
      {"V2again", ": reeds schakelaar in veld; "},  // in both dictionaries: one message
      {"VasSwitch", ": reeds schakelaar in veld; "},
      {"VasFuse", ": reeds beveiliging in veld; "},  {"VBadIndex", ": invalid value;"},
      {"I1", "; "},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(r.Errors[i]);
    EXPECT_NE(r.Errors[i].find(expected[i].Naam), std::string::npos);
    EXPECT_TRUE(EndsWith(r.Errors[i], expected[i].Tail));
  }
  // The tail of the last message says little, so this checks that it is about the side.
  EXPECT_NE(r.Errors[7].find("Zijde"), std::string::npos);
  // Failed stays 1 with eight messages: it tells that something was refused, not how much.
  EXPECT_EQ(r.Failed, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, KwReadSecundairObjects, ::testing::ValuesIn(kVersions),
                         VersionName);

class KwReadSecundairBreakers : public ::testing::TestWithParam<TVersionCase> {};

// The keys a version adds, the breaker that collides in both field
// dictionaries (one message), distance zones, parked links and a blocking
// index outside 16 bits.
TEST_P(KwReadSecundairBreakers, VersionKeysFieldsZonesAndLinks) {
  // The version as a number, 910 for 9.10, so that "from this version on" can be written as a
  // comparison.
  const int32_t v = GetParam().Number;
  TReadResult r = ReadLines(GetParam(), VersionLines("ketmar/kw/fields_912.knf", GetParam()));
  TNetwerk& N = *r.Netwerk;
  std::vector<std::string> names;
  for (auto& s : N.SecundairLijst) names.push_back(s->Naam);
  // A measure field repeated at one branch end is refused; the same GUID at
  // the other end and two load switches with different GUIDs at one end are
  // accepted.
  EXPECT_EQ(names, (std::vector<std::string>{"M1", "M2", "M2other", "S1", "S2", "F1", "V1", "V2"}));

  // Loading limits, the fuse colour and the current-protection colours from
  // 9.10 on, the earth-fault colours from 9.11 on; 9.9 keeps the factory's 0.
  auto* s1 = FindSecundair<TLastSchakelaar>(N, "S1");
  auto* f1 = FindSecundair<TSmeltVeiligheid>(N, "F1");
  auto* v1 = FindSecundair<TVermogenSchakelaar>(N, "V1");
  auto* v2 = FindSecundair<TVermogenSchakelaar>(N, "V2");
  // All four are dereferenced below, so the test stops here if one is missing.
  ASSERT_TRUE(s1 != nullptr && f1 != nullptr && v1 != nullptr && v2 != nullptr);
  EXPECT_DOUBLE_EQ(s1->EigenBmax, v >= 910 ? 80 : 0);
  EXPECT_DOUBLE_EQ(s1->EigenBmaxmax, v >= 910 ? 90 : 0);
  EXPECT_DOUBLE_EQ(v1->EigenBmax, v >= 910 ? 70 : 0);
  EXPECT_DOUBLE_EQ(v1->EigenBmaxmax, v >= 910 ? 75 : 0);
  // Comparing two booleans checks both directions: the colour must be set from 9.10 on and must
  // stay 0 before it. For 910 this gives colours on both current stages and, by the next pair of
  // checks, none on the earth-fault stages.
  EXPECT_EQ(f1->Kleur != 0, v >= 910);
  EXPECT_EQ(v1->Stroom1.Kleur != 0, v >= 910);
  EXPECT_EQ(v1->Stroom2.Kleur != 0, v >= 910);
  EXPECT_EQ(v1->Aard1.Kleur != 0, v >= 911);
  EXPECT_EQ(v1->Aard2.Kleur != 0, v >= 911);

  // Zone 1 'P' reads the points of pass 1 (R10 to R14), zone -1 'M' those of pass 4.
  const TDistantieType& d = *v1->Distantie.Type_;
  ASSERT_EQ(d.Zone[1].Punten.size(), 5u);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[0].R, 1);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[0].Z, 3);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[4].X, 5);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[4].Z, 6);
  // Characteristic 'M' gives a single point, where 'P' in zone 1 gives five.
  ASSERT_EQ(d.Zone[-1].Punten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].R, 7);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].X, 8);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].Z, 9);
  EXPECT_DOUBLE_EQ(d.t[-1], 1.5);

  // A block naming a later breaker is resolved after the load; a reserve
  // switch naming nothing adds nothing.
  ASSERT_EQ(v1->BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BeveiligingIndex, 2);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v2);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 1);
  EXPECT_TRUE(v1->ReserveSchakelaars.empty());

  // The breaker whose GUID the load switch and the fuse hold: one message.
  ASSERT_EQ(r.Errors.size(), 3u);
  EXPECT_NE(r.Errors[0].find("M1again"), std::string::npos);
  EXPECT_TRUE(EndsWith(r.Errors[0], ": reeds meetveld in veld; ")) << r.Errors[0];
  EXPECT_NE(r.Errors[1].find("VTaken"), std::string::npos);
  EXPECT_TRUE(EndsWith(r.Errors[1], ": reeds schakelaar in veld; ")) << r.Errors[1];
  EXPECT_NE(r.Errors[2].find("VBlock"), std::string::npos);
  EXPECT_TRUE(EndsWith(r.Errors[2], ": invalid value;")) << r.Errors[2];
  EXPECT_EQ(r.Failed, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, KwReadSecundairBreakers, ::testing::ValuesIn(kVersions), VersionName);

class KwReadSecundairOption : public ::testing::TestWithParam<TVersionCase> {};

// The added lines go behind the base network: a switch with a note and a presentation, a text
// section that must be skipped up to its "[]", and an indicator that shows reading resumes after
// it.
TEST_P(KwReadSecundairOption, NoPresentationsNotesOrDrawings) {
  const TVersionCase& v = GetParam();
  TTextLines lines = VersionLines("ketmar/kw/base_912.knf", v);
  for (const char* l : {
           "[LOAD SWITCH]",
           "#General GUID:{00000000-0000-0000-0000-0000000000c1} Name:S1 "
           "InObject:{00000000-0000-0000-0000-0000000000b1} Side:1",
           "#Note Text:dropped",
           "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1}",
           "[]",
           "[TEXT]",
           "#General GUID:{00000000-0000-0000-0000-0000000000e1}",
           "#Line Text:skipped",
           "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:0 Y:0",
           "[]",
           "[INDICATOR]",
           "#General GUID:{00000000-0000-0000-0000-0000000000d7} Name:I2 "
           "InObject:{00000000-0000-0000-0000-0000000000b1} Side:2",
           "[]",
       })
    lines.push_back(l);
  // The last argument switches the option on. What it leaves out is passed over silently, so no
  // message may appear.
  TReadResult r = ReadLines(v, lines, 1);
  EXPECT_TRUE(r.Errors.empty()) << (r.Errors.empty() ? "" : r.Errors[0]);
  TNetwerk& N = *r.Netwerk;
  EXPECT_TRUE(N.TekstLijst.empty());
  ASSERT_EQ(N.SecundairLijst.size(), 2u);  // the section after [TEXT] is read as usual
  const TSecundair& s = *N.SecundairLijst[0];
  EXPECT_TRUE(s.Presentaties.empty());
  // Set although the switch had a presentation record in the file, since that record is not read.
  EXPECT_TRUE(s.ForceUndeleted);
  EXPECT_EQ(s.Notitie, "");
}

INSTANTIATE_TEST_SUITE_P(Versions, KwReadSecundairOption, ::testing::ValuesIn(kVersions), VersionName);

// A host that cannot be found gives a message and the read goes on; a host that is found but has
// the wrong class throws and there is no result.
TEST(KwReadSecundairHost, HostOfAnotherClassEndsTheRead) {
  TTextLines lines = FixtureLines("ketmar/kw/base_912.knf");
  lines.push_back("[FUSE]");
  // The host GUID names a sheet, which is no network object.
  lines.push_back(
      "#General GUID:{00000000-0000-0000-0000-0000000000c3} InObject:{00000000-0000-0000-0000-0000000000f1} Side:1");
  lines.push_back("[]");
  // The fixture lines are used as they stand, without VersionLines, so the entry chosen here has
  // to be the one for the version in their first line.
  EXPECT_THROW(ReadLines(kVersions[3], lines), EInvalidCast);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
