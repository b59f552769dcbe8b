// Elements and secondary objects of 9.6 files through the reader entry: the
// node by "Number", the sub-number test, references by number and role line,
// the motor group, the field test of the number tables, short references and
// the breaker references resolved after the last line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;

// Nodes 1 and 2 drawn on sheet 1 and cable 3 between them.
const std::string kNet96 =
    "[NODE]\n#General Number:1 Name:a Unom:10\n#Presentation SheetNumber:1 X:0 Y:0\n"
    "#General Number:2 Name:b Unom:10\n#Presentation SheetNumber:1 X:100 Y:0\n[]\n"
    "[CABLE]\n#General Number:3 NodeNumber1:1 NodeNumber2:2 Name:K\n#CablePart Length:1 CableType:c\n"
    "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n";

// Puts each body behind the same header and base network, so node numbers 1 and 2 and cable K3 are
// there to be named. The base ends with "[]", which means a body must open a section of its own.
testing::TReadResult Read96(const std::string& Body) {
  return ReadWith(ReaderOf(K96), TextLines("K9.6\nNETWORK\n" + kNet96 + Body));
}

// The errors of a read against "<name>: <text>": the description of the
// object named <name>, ending in ": <text>".
void ExpectErrors(const testing::TReadResult& R, const std::vector<std::string>& Expected) {
  // A size mismatch leaves only this helper, since a fatal assertion returns from the function it
  // stands in, and the calling test goes on. The check must come first because the loop indexes
  // R.Errors by the positions of Expected.
  ASSERT_EQ(R.Errors.size(), Expected.size()) << (R.Errors.empty() ? std::string() : R.Errors[0]);
  for (size_t i = 0; i < Expected.size(); ++i) {
    // Splits at the first ": ". For "g2: double number;" the message must contain "g2 {" somewhere
    // and end in ": double number;". An expected text without ": " would make the second substr
    // throw, so every entry needs a name and that separator.
    const size_t colon = Expected[i].find(": ");
    EXPECT_NE(R.Errors[i].find(Expected[i].substr(0, colon) + " {"), std::string::npos) << R.Errors[i];
    EXPECT_TRUE(R.Errors[i].ends_with(Expected[i].substr(colon))) << R.Errors[i];
  }
  // Failed is a flag and not a count: a case with two or three errors still expects 1.
  EXPECT_EQ(R.Failed, Expected.empty() ? 0 : 1);
}

const TKnooppunt& Node(const testing::TReadResult& R, size_t I) { return *R.Netwerk->KnoopLijst.at(I); }

// Fetches a secondary object by its position among the accepted ones of all kinds, in reading
// order; a refused object takes no position. The checked cast makes a test fail when another kind
// stands there, instead of reading it as a T.
template <class T>
const T& SecundairAt(const testing::TReadResult& R, size_t I) {
  return *CheckedCast<T>(R.Netwerk->SecundairLijst.at(I).get());
}

// ---- Elements ----

TEST(Kw96Elements, NodeSubNumberAndTheFinishTests) {
  // The count covers the elements that remain at node number 1, so a row shows both which element
  // is told as an error and that the earlier one survives.
  struct Case {
    std::string body;
    std::vector<std::string> errors;
    size_t elementsAtNode1;
  };
  // Two elements collide when they have the same kind and sub-number at one node. In the first row
  // g2 repeats sub-number 1 of g1 and is refused, while g3 with sub-number 2 is accepted, which
  // leaves 2 elements. An element refused for a missing node or a bad value leaves none.
  const Case cases[] = {
      {"[SYNCHRONOUS GENERATOR]\n#General Number:1 SubNumber:1 Name:g1\n#General Number:1 SubNumber:1 Name:g2\n"
       "#General Number:1 SubNumber:2 Name:g3\n",
       {"g2: double number;"},
       2},
      // A motor and a motor group share their kind; the later one is refused.
      {"[ASYNCHRONOUS MOTOR]\n#General Number:1 SubNumber:4 Name:m\n[]\n"
       "[ASYNCHRONOUS MOTORGROUP]\n#General Number:1 SubNumber:4 Name:grp\n",
       {"grp: double number;"},
       1},
      {"[ASYNCHRONOUS MOTORGROUP]\n#General Number:1 SubNumber:4 Name:grp\n[]\n"
       "[ASYNCHRONOUS MOTOR]\n#General Number:1 SubNumber:4 Name:m\n",
       {"m: double number;"},
       1},
      // A load and a transformer load do not.
      {"[LOAD]\n#General Number:1 SubNumber:1 Name:l\n[]\n[TRANSFORMERLOAD]\n#General Number:1 SubNumber:1 Name:t\n",
       {},
       2},
      // A second source is refused by the voltage-controller check first.
      {"[SOURCE]\n#General Number:1 Name:s1\n#Presentation SheetNumber:1 X:0 Y:20\n#General Number:1 Name:s2\n",
       {"s2: reeds spanningsregelende element(en) aan knooppunt; "},
       1},
      {"[SHUNTCOIL]\n#General Number:9 Name:c\n", {"c: knooppunt niet toegekend; "}, 0},
      {"[LOAD]\n#General Number:1 Name:l EarthingNodeNumber:x\n", {"l: invalid value;"}, 0},
      {"[SHUNTCAPACITOR]\n#General Number:1 Name:c\n#Presentation SheetNumber:x\n", {"c: invalid value;"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto r = Read96(c.body);
    ExpectErrors(r, c.errors);
    EXPECT_EQ(Node(r, 0).ElementLijst.size(), c.elementsAtNode1);
  }
}

// A motor group is read into a TAsynMot whose count is NumberInOperation. A count of 0 becomes one
// motor that is switched off. The mechanical power is the type's Pmnom times the load rate: 200 *
// 50 / 100 = 100 for the first group, and the full 200 for the second, which gives no rate.
TEST(Kw96Elements, MotorGroupCountAndPower) {
  auto r = Read96(
      "[ASYNCHRONOUS MOTORGROUP]\n"
      "#General Number:1 SubNumber:1 Name:idle NumberInOperation:0 LoadrateRef:50\n"
      "#AsynchronousMotorType Pmnom:200 Pnom:999\n"
      "#General Number:1 SubNumber:2 Name:full NumberInOperation:3\n#AsynchronousMotorType Pmnom:200\n"
      "#HarmonicsType h2:5\n");
  ExpectErrors(r, {});
  const auto& idle = *CheckedCast<TAsynMot>(Node(r, 0).ElementLijst.at(0).get());
  EXPECT_EQ(idle.Aantal, 1);
  EXPECT_FALSE(idle.Closed);
  // The record also carries Pnom:999, which must not end up here.
  EXPECT_DOUBLE_EQ(idle.AsynMotType->Pmnom, 200);
  EXPECT_DOUBLE_EQ(idle.Pmech, 100);
  const auto& full = *CheckedCast<TAsynMot>(Node(r, 0).ElementLijst.at(1).get());
  EXPECT_EQ(full.Aantal, 3);
  EXPECT_TRUE(full.Closed);
  EXPECT_DOUBLE_EQ(full.Pmech, 200);  // the rate resets to 100 for each group
  EXPECT_DOUBLE_EQ(full.HarmonischenType->Percentages[2], 0);  // no harmonics record in a group
}

// References by number read at once and role lines resolved after the last
// line; the 9.6 forms of the keys.
TEST(Kw96Elements, ReferencesByNumber) {
  // The growth section stands before the load because a reference by number is looked up while its
  // line is read. The measure fields stand last on purpose: the control lines name number 7 before
  // it exists, so they can only be filled in afterwards. Field 8 exists as well, so that a load
  // taking MeasureField1 instead of MeasureFieldNumber would show a different object.
  auto r = Read96(
      "[LOADGROWTH]\n#General Number:3 Name:G Growth1:10\n[]\n"
      "[LOAD]\n#General Number:1 SubNumber:1 Name:l LoadGrowthNumber:3 EarthingNodeNumber:2\n"
      "#P(I)Control MeasureField2:7\n"
      "#General Number:1 SubNumber:2 Name:l2\n#P(I)Control MeasureFieldNumber:7 MeasureField1:8\n[]\n"
      "[WINDTURBINE]\n#General Number:1 Name:w1 WindSpeedOrPref:2 NumberOf:5\n"
      "#General Number:1 SubNumber:1 Name:w2 WindSpeedOrPref:w\n#P(I)Control MeasureField1:7\n[]\n"
      "[BATTERY]\n#General Number:1 Name:b\n#Inverter Snom:1 Unom:5\n#PControl Sort:3 MeasureFieldNumber:7\n[]\n"
      "[SYNCHRONOUS GENERATOR]\n#General Number:1 Name:g ControlNodeNumber:2 EarthingNodeNumber:0\n[]\n"
      "[TRANSFORMERLOAD]\n#General Number:2 Name:t LoadBehaviourNumber:-3 GenerationGrowth:3 "
      "GenerationProfileNumber:-1 PVProfileNumber:-2\n[]\n"
      "[MEASURE FIELD]\n#General Number:7 InObject:N1 Side:0 VoltageMeasureTransformerPresent:True\n"
      "#General Number:8 InObject:N2 Side:0 VoltageMeasureTransformerPresent:True\n");
  ExpectErrors(r, {});
  const auto& elements = Node(r, 0).ElementLijst;
  // The elements of all kinds share one list in file order: two loads, two wind turbines, the
  // battery and the generator. The transformer load is at node 2, so it is not among them.
  ASSERT_EQ(elements.size(), 6u);
  const TMeetveld* m7 = &SecundairAt<TMeetveld>(r, 0);
  const auto& load = *CheckedCast<TBelasting>(elements[0].get());
  EXPECT_EQ(load.Groei, r.Netwerk->GroeiLijst.back().get());
  EXPECT_EQ(load.AardingsKnooppunt, &Node(r, 1));
  // Only the second slot is named in the record. The slots around it must stay null and not move
  // up.
  EXPECT_EQ(load.PIregeling.Meetvelden[1], nullptr);
  EXPECT_EQ(load.PIregeling.Meetvelden[2], m7);
  EXPECT_EQ(load.PIregeling.Meetvelden[3], nullptr);
  // A load names its first measure field "MeasureFieldNumber".
  EXPECT_EQ(CheckedCast<TBelasting>(elements[1].get())->PIregeling.Meetvelden[1], m7);
  const auto& w1 = *CheckedCast<TWindturbine>(elements[2].get());
  EXPECT_EQ(static_cast<int>(w1.Opgave), 2);  // kept as read
  EXPECT_EQ(w1.Aantal, 1);                    // 9.6 has no count
  const auto& w2 = *CheckedCast<TWindturbine>(elements[3].get());
  // The text "w" gives wtoV without an error, whereas the number 2 above is stored unchanged.
  EXPECT_EQ(w2.Opgave, wtoV);
  EXPECT_EQ(w2.Inverter.PIregeling.Meetvelden[1], m7);
  const auto& battery = *CheckedCast<TAccu>(elements[4].get());
  EXPECT_EQ(battery.Inverter.PIregeling.Meetvelden[1], m7);
  EXPECT_DOUBLE_EQ(battery.Inverter.Unom, 10);  // no voltage key: the node's
  const auto& gen = *CheckedCast<TSynGen>(elements[5].get());
  EXPECT_EQ(gen.RegelKnooppunt, &Node(r, 1));
  // Number 0 means no earthing node: the pointer stays null and no error is told.
  EXPECT_EQ(gen.AardingsKnooppunt, nullptr);
  // The built-ins by number; 9.6 gives generation no growth of its own.
  const auto& t = *CheckedCast<TTrafoBel>(Node(r, 1).ElementLijst.at(0).get());
  // Negative numbers select built-in objects, and each kind of reference has its own: -3 is a load
  // behaviour here, while -1 and -2 are profiles.
  EXPECT_EQ(t.Belasting.Gedrag, ConstYGedrag());
  EXPECT_EQ(t.Opwekking.Groei, GeenGroei());
  EXPECT_EQ(t.Opwekking.Patroon, MiddagPatroon());
  EXPECT_EQ(t.PV.Patroon, AvondPatroon());
}

// An element can only be drawn beside its node, so a presentation needs a sheet on which the node
// has a presentation too. Node 1 is drawn on sheet 1 alone. Presentations that fail this are kept
// and marked, and the load still succeeds.
TEST(Kw96Elements, Presentation) {
  auto r = Read96(
      "[PV]\n#General Number:1 Name:p Longitude:52\n"
      "#Presentation SheetNumber:1 X:20 Y:20 Font:'' Style:2\n#Presentation X:20 Y:20\n"
      "#Presentation SheetNumber:2 X:20 Y:20\n");
  ExpectErrors(r, {});
  const auto& pv = *CheckedCast<TPV>(Node(r, 0).ElementLijst.at(0).get());
  // The value of the 9.6 key Longitude is stored in Breedtegraad.
  EXPECT_DOUBLE_EQ(pv.Breedtegraad, 52);
  ASSERT_EQ(pv.Presentaties.size(), 3u);
  const auto& placed = *CheckedCast<TElementPresentatie>(pv.Presentaties[0].get());
  EXPECT_EQ(placed.Lettertype, "Arial");
  EXPECT_EQ(placed.Stijl, 2);
  EXPECT_FALSE(placed.Deleted);
  // The link goes to the node's presentation on the same sheet and not just to the node.
  EXPECT_EQ(placed.KnooppuntPresentatie, Node(r, 0).Presentaties[0].get());
  for (size_t i : {1u, 2u}) {  // no sheet; a sheet without the node
    EXPECT_TRUE(pv.Presentaties[i]->Deleted) << i;
    EXPECT_TRUE(pv.Presentaties[i]->Unplaced) << i;
  }
}

// ---- Secondary objects ----

TEST(Kw96Secondaries, FieldTestAndNumbers) {
  // A field is one side of a host, and InObject names the host by a letter and number: K3 is the
  // cable, N1 a node, B1.2 the load with sub-number 2 at node 1.
  const std::string sw = "[LOAD SWITCH]\n";
  struct Case {
    std::string body;
    std::vector<std::string> errors;
    size_t accepted;
  };
  // Each kind has its own number table and its own place in a field, so a switch, fuse, measure
  // field and indicator may all be number 1 on side 1 of K3. At a node the field test does not
  // apply to measure fields. In the breaker row the fuse on side 1 turns away breaker v, then
  // breaker 2 on side 2 turns away switch s, which leaves the fuse and one breaker. Expected
  // errors are listed in reading order.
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto r = Read96(c.body);
    ExpectErrors(r, c.errors);
    // One list holds all secondary kinds, so the row with four different sections expects 4.
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), c.accepted);
  }
}

// A missing number is treated like one beyond the table: the exception leaves the reader and ends
// the load, where other refusals add a message and let reading go on.
TEST(Kw96Secondaries, NumberOutsideItsTableEndsTheLoad) {
  EXPECT_THROW(Read96("[FUSE]\n#General InObject:K3 Side:1\n"), ERangeError);
  EXPECT_THROW(Read96("[LOAD SWITCH]\n#General Number:200000 InObject:K3 Side:1\n"), ERangeError);
}

// A presentation without a sheet is kept and marked deleted, just as for elements; the one on
// sheet 1 keeps its distance of 3.
TEST(Kw96Secondaries, PresentationBesideTheHost) {
  auto r = Read96(
      "[INDICATOR]\n#General Number:1 InObject:K3 Side:1\n#Presentation SheetNumber:1 Font:'' Distance:3\n"
      "#Presentation SheetNumber:0\n");
  ExpectErrors(r, {});
  const auto& v = SecundairAt<TVerklikker>(r, 0);
  ASSERT_EQ(v.Presentaties.size(), 2u);
  const auto& p = *CheckedCast<TSecundairPresentatie>(v.Presentaties[0].get());
  EXPECT_EQ(p.Lettertype, "Arial");
  EXPECT_EQ(p.Afstand, 3);
  EXPECT_FALSE(p.Deleted);
  EXPECT_TRUE(v.Presentaties[1]->Deleted);
}

// ---- Circuit breakers ----

// Breaker 1 on side 2 of the cable carries the record under test; breaker 7,
// read after it, sits on side 1, fuse 5 in a load at node 1.
testing::TReadResult ReadBreaker(const std::string& Record, bool WithBreaker7 = true) {
  // The load comes first because a fuse can only be placed in a host already read, and its omitted
  // sub-number makes it B1.0. Record follows the header line of breaker 1 and so belongs to it.
  // The accepted objects are therefore fuse 5 at index 0, breaker 1 at index 1 and breaker 7 at
  // index 2, which the tests below rely on. The breakers sit on different sides, as they would
  // otherwise collide in one field.
  return Read96("[LOAD]\n#General Number:1 Name:l\n[]\n[FUSE]\n#General Number:5 InObject:B1.0 Side:1\n[]\n"
                "[CIRCUIT BREAKER]\n#General Number:1 InObject:K3 Side:2 Name:v\n" + Record + "\n" +
                (WithBreaker7 ? "#General Number:7 InObject:K3 Side:1 Name:v7\n" : ""));
}

// A plain number or one after "<" names a breaker, and "$" names a fuse, so '$5' finds fuse 5 at
// index 0. The points are filled in after the last line, because breaker 7 is read later than the
// record that names it.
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
    // The index 99 marks the row that expects no point at all; index 0 is a real position, that of
    // fuse 5. Shortcut 0 adds nothing to the list, not even a null entry.
    if (c.breakerIndex == 99) {
      EXPECT_TRUE(points.empty());
      continue;
    }
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], r.Netwerk->SecundairLijst[c.breakerIndex].get());
  }
  // K3 does name an object, but a cable is no secondary object. The failed cast ends the load with
  // an exception instead of adding an error message.
  EXPECT_THROW(ReadBreaker("#DifferentialProtectionMeasurePoints Shortcut0:K3"), EInvalidCast);
}

// The record names breaker 7 before it is read, so these references too are completed at the end.
// Protection indices are stored as given, next to the pointer they belong to.
TEST(Kw96Breakers, BreakerReferences) {
  auto r = ReadBreaker(
      "#BlockProtection ProtectionIndex:2 BlockCircuitBreakerNumber:7 BlockProtectionIndex:1\n"
      "#ReserveSwitch CircuitBreakerNumber:7\n#ReserveSwitch CircuitBreakerNumber:0\n"
      "#TransferTripSwitch ProtectionIndex:3 TransferCircuitBreakerNumber:7\n"
      "#EarthFaultDifferentialProtection OtherMeasurePoint:'$5'");
  ExpectErrors(r, {});
  const auto& v = SecundairAt<TVermogenSchakelaar>(r, 1);
  const TSecundair* v7 = &SecundairAt<TSecundair>(r, 2);
  ASSERT_EQ(v.BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(v.BlokkeerBeveiligingen[0].BeveiligingIndex, 2);
  EXPECT_EQ(v.BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v7);
  EXPECT_EQ(v.BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 1);
  // Two reserve lines were read, but number 0 names no breaker and leaves no entry.
  ASSERT_EQ(v.ReserveSchakelaars.size(), 1u);
  EXPECT_EQ(v.ReserveSchakelaars[0], v7);
  ASSERT_EQ(v.MeeneemSchakelaars.size(), 1u);
  EXPECT_EQ(v.MeeneemSchakelaars[0].BeveiligingIndex, 3);
  EXPECT_EQ(v.MeeneemSchakelaars[0].MeeneemSchakelaar, v7);
  EXPECT_EQ(v.AardDifferentiaal.AnderMeetpunt, r.Netwerk->SecundairLijst[0].get());

  // Without breaker 7 the whole block entry disappears and does not stay behind with a null
  // breaker. The new read replaces r, so v and v7, which belong to the first network, must not be
  // used from here on.
  r = ReadBreaker("#BlockProtection ProtectionIndex:2 BlockCircuitBreakerNumber:7 BlockProtectionIndex:1", false);
  EXPECT_TRUE(SecundairAt<TVermogenSchakelaar>(r, 1).BlokkeerBeveiligingen.empty());

  // Each record holds one value that is refused, and the breaker is named in the message. The
  // index 40000 is an integer but too large for its member, and 7.5 is a number but no integer.
  for (const char* bad : {"#BlockProtection ProtectionIndex:2 BlockCircuitBreakerNumber:7 BlockProtectionIndex:40000",
                          "#BlockProtection BlockCircuitBreakerNumber:x", "#ReserveSwitch CircuitBreakerNumber:7.5",
                          "#TransferTripSwitch TransferCircuitBreakerNumber:x"}) {
    SCOPED_TRACE(bad);
    ExpectErrors(ReadBreaker(bad), {"v: invalid value;"});
  }
}

// Zone -1 is spelled in two ways: with "-1" in the Present, Characteristic and T keys, but with
// the digit 4 in the point keys. There the first digit is the zone and the second the point, so
// R40 and X40 fill point 0 and Z44 fills point 4 of zone -1.
TEST(Kw96Breakers, DistanceZoneMinusOne) {
  auto r = ReadBreaker(
      "#DistanceProtectionType Present-1:True Characteristic-1:P R40:1 X40:2 Z44:5 R10:9 T-1:0.5 Present0:True "
      "Present1:False T4:4");
  ExpectErrors(r, {});
  const TDistantieType& d = *SecundairAt<TVermogenSchakelaar>(r, 1).Distantie.Type_;
  const auto& zone = d.Zone[-1];
  EXPECT_TRUE(zone.Aanwezig);
  // Z44 alone makes the list five long, although points 1 to 3 have no values in the record.
  ASSERT_EQ(zone.Punten.size(), 5u);
  EXPECT_DOUBLE_EQ(zone.Punten[0].R, 1);
  EXPECT_DOUBLE_EQ(zone.Punten[0].X, 2);
  EXPECT_DOUBLE_EQ(zone.Punten[4].Z, 5);
  EXPECT_DOUBLE_EQ(d.t[-1], 0.5);
  // In the T keys 4 is an index of its own: T4 goes to t[4] and leaves t[-1] at 0.5.
  EXPECT_DOUBLE_EQ(d.t[4], 4);
  // Present0:True with nothing else given for the zone does not make it present.
  EXPECT_FALSE(d.Zone[0].Aanwezig);
  // The value R10:9 belongs to zone 1, which the record marks as not present, so no point is kept
  // for it.
  EXPECT_TRUE(d.Zone[1].Punten.empty());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
