// The keyword sections of the secondary objects of every target: measure
// fields, load switches, fuses, circuit breakers with their protections and
// types, indicators; and the raw lines of secondary objects and drawings,
// which never break a line of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "kwwritenetwork.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "testsupport.h"

using namespace norvath;
using namespace norvath::testing;
using namespace norvath::testing::kwwrite;

namespace {

// The keys of a record line in their order: the text before each ':' of the
// fields after the tag (values hold no blank outside apostrophes).
std::vector<std::string> KeysOf(const std::string& Record) {
  std::vector<std::string> Keys;
  size_t I = Record.find(' ');
  bool Quoted = false;
  std::string Field;
  for (++I; I < Record.size(); ++I) {
    const char C = Record[I];
    // The toggle needs apostrophes to come in pairs. Names keep to that, since the writer turns an
    // inner apostrophe into an underscore.
    if (C == '\'') Quoted = !Quoted;
    if (C == ' ' && !Quoted) {
      // The cut is at the first ':', so a value may hold further colons. A field without a colon
      // counts as a key in full.
      Keys.push_back(Field.substr(0, Field.find(':')));
      Field.clear();
    } else {
      Field += C;
    }
  }
  // Text after the last blank, such as a line end, is dropped: a field counts only once its
  // closing blank is read.
  return Keys;
}

// Splits on blanks and skips empty pieces, so the doubled or leading blanks that come from joining
// key lists do no harm. For the last word End becomes the size, which puts Begin past the end and
// stops the loop.
std::vector<std::string> Split(const std::string& Words) {
  std::vector<std::string> Out;
  size_t Begin = 0;
  while (Begin < Words.size()) {
    size_t End = Words.find(' ', Begin);
    if (End == std::string::npos) End = Words.size();
    if (End > Begin) Out.push_back(Words.substr(Begin, End - Begin));
    Begin = End + 1;
  }
  return Out;
}

// Gives " I1 T1 I2 T2" up to " I16 T16". The leading blank lets it be appended straight to another
// key list.
std::string CurveKeys() {
  std::string Keys;
  for (int n = 1; n <= 16; ++n) Keys += " I" + std::to_string(n) + " T" + std::to_string(n);
  return Keys;
}

// Adds nothing to the base fixture; the derived name gives these tests a suite of their own.
class KwWriteSecundair : public TKwWriteNetwork {};

// The record of a presentation with its other values at their defaults: just the sheet and the
// font are written, and the blank before the line end belongs to the record.
const std::string Presentation = "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Font:'Arial' \r\n";

// Ends in a blank without a line end, because a kind may put fields of its own behind the common
// ones, as the circuit breaker does with its RCA keys.
std::string SecondaryGeneral(uint32_t GuidNumber) {
  return "#General GUID:" + GuidText(GuidNumber) + " CreationTime:45292.5 InObject:" + GuidText(1) + " Side:0 ";
}

// ---- Secondary objects ----

TEST_F(KwWriteSecundair, SecondarySectionsLeftOutWithoutLiveObjects) {
  // A fuse whose presentations are all deleted counts as deleted.
  auto* f = AddSecondary<TSmeltVeiligheid>(CreateSmeltVeiligheid, 0x10);
  // The deletion is set on the presentation and not on the fuse, so the writer has to derive the
  // state of the object. The whole section then goes, header included, unlike the variant-deleted
  // case further down.
  f->Presentaties[0]->Deleted = true;
  for (const TKwTarget* T : SixTargets)
    for (int32_t Kind = 1; Kind <= 5; ++Kind) EXPECT_EQ(WriteSecondaries(*T, Kind), "") << Kind;
  // Kinds run from 1 to 5. The numbers just outside must raise, so that a wrong kind can't pass
  // for an empty section.
  EXPECT_THROW(WriteSecondaries(TargetOf(K912), 6), ERangeError);
  EXPECT_THROW(WriteSecondaries(TargetOf(K912), 0), ERangeError);
}

// Each kind with its values at the factory defaults: the common keys, the
// records every object of its kind carries and the presentation.
TEST_F(KwWriteSecundair, DefaultSecondaryOfEachKind) {
  // One object per kind, each with its own GUID, so a section that picks up an object of another
  // kind fails the comparison.
  AddSecondary<TMeetveld>(CreateMeetveld, 0x11);
  AddSecondary<TLastSchakelaar>(CreateLastSchakelaar, 0x12);
  AddSecondary<TSmeltVeiligheid>(CreateSmeltVeiligheid, 0x13);
  AddBreaker(0x14);
  AddSecondary<TVerklikker>(CreateVerklikker, 0x15);
  // A fuse writes all sixteen points of its curve even when they are 0, in contrast to the
  // optional keys, which vanish at their defaults.
  std::string Curve;
  for (int n = 1; n <= 16; ++n) Curve += "I" + std::to_string(n) + ":0 T" + std::to_string(n) + ":0 ";
  // Indexed by Kind - 1, so the order here must follow the kind numbers. The type records of load
  // switch and breaker appear even without a single field.
  const std::string Expected[] = {
      "[MEASURE FIELD]\r\n" + SecondaryGeneral(0x11) + "\r\n" + Presentation + "[]\r\n\r\n",
      "[LOAD SWITCH]\r\n" + SecondaryGeneral(0x12) + "\r\n#LoadSwitchType \r\n" + Presentation + "[]\r\n\r\n",
      "[FUSE]\r\n" + SecondaryGeneral(0x13) + "\r\n#FuseType " + Curve + "\r\n" + Presentation + "[]\r\n\r\n",
      // The readers start both current protections and the voltage
      // protection with an RCA of 45, so those keys are always there.
      "[CIRCUIT BREAKER]\r\n" + SecondaryGeneral(0x14) +
          "CurrentProtection1RCA:45 CurrentProtection2RCA:45 VoltageProtectionRCA:45 \r\n#CircuitBreakerType \r\n" +
          Presentation + "[]\r\n\r\n",
      "[INDICATOR]\r\n" + SecondaryGeneral(0x15) + "\r\n" + Presentation + "[]\r\n\r\n",
  };
  for (const TKwTarget* T : SixTargets)
    for (int32_t Kind = 1; Kind <= 5; ++Kind)
      EXPECT_EQ(WriteSecondaries(*T, Kind), Expected[Kind - 1]) << TagOf(T->Version) << " " << Kind;
}

TEST_F(KwWriteSecundair, SecondaryCommonAndClosingRecords) {
  auto* m = AddSecondary<TMeetveld>(CreateMeetveld, 0x11);
  m->Mutatiedatum = 45292;  // the day of creation: still written, the readers give 0 without it
  m->Variant = true;
  // An apostrophe would end the quoted value early, so the expected text has 'M_1'.
  m->Naam = "M'1";
  m->Zijde = 2;
  m->SpanningMeetTrafo.Aanwezig = true;
  // The type is spread over two places: its name goes into #General as
  // VoltageMeasureTransformerType, its other values into a record of their own.
  m->SpanningMeetTrafo.SpanningMeetTrafoType->Naam = "VT";
  m->SpanningMeetTrafo.SpanningMeetTrafoType->Vermogen = 15;
  // The array index becomes the number in the key, so element 2 gives
  // CurrentMeasureTransformer2Present and #CurrentMeasureTransformer2Type. The transformers that
  // are not present leave no trace.
  m->StroomMeetTrafo[2].Aanwezig = true;
  m->StroomMeetTrafo[2].StroomMeetTrafoType->Inom = 400;
  // Raw text keeps its leading blanks. CR and LF are replaced one by one, so "x\r\ny" comes out
  // with two blanks.
  m->Metingen = {"  a b", "x\r\ny"};
  m->Metingenbestanden.push_back({"f.csv", "C"});
  // An entry with nothing filled in still gives a bare #MeasurementsFile record, which keeps the
  // number of entries intact.
  m->Metingenbestanden.push_back({});
  m->Bijzonderheden = {"r1", "r2"};
  m->Notitie = "n1\r\nn2";
  auto* p = CheckedCast<TSecundairPresentatie>(m->Presentaties[0].get());
  p->Afstand = 3;
  p->Overzijde = true;
  p->Kleur = -1;
  p->Stijl = 2;
  p->Lettertype = "";
  p->NotitieY = -4;
  // A deleted presentation is left out.
  AddSecundairPresentatie(m, Sheet)->Deleted = true;
  // In the note a CR LF pair becomes a single U+0014. The escape \x14 takes in every hex digit
  // that follows it, so the letter after it must not be one of 0-9 or a-f; here it is 'n'.
  const std::string Expected =
      "[MEASURE FIELD]\r\n"
      "#General GUID:" + GuidText(0x11) + " CreationTime:45292.5 MutationDate:45292 Variant:True Name:'M_1' "
      "InObject:" + GuidText(1) + " Side:2 VoltageMeasureTransformerPresent:True VoltageMeasureTransformerType:'VT' "
      "CurrentMeasureTransformer2Present:True \r\n"
      "#VoltageMeasureTransformerType Power:15 \r\n"
      "#CurrentMeasureTransformer2Type Inom:400 \r\n"
      "#Measurement Text:  a b\r\n"
      "#Measurement Text:x  y\r\n"
      "#MeasurementsFile FileName:'f.csv' Column:'C' \r\n"
      "#MeasurementsFile \r\n"
      "#Extra Text:r1\r\n"
      "#Extra Text:r2\r\n"
      "#Note Text:n1\x14n2\r\n"
      "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Distance:3 Otherside:True Color:$00000000 "
      "Style:'Dot' Font:'' NoteY:-4 \r\n"
      "[]\r\n\r\n";
  EXPECT_EQ(WriteSecondaries(TargetOf(K912), 1), Expected);
  // Under the variant flag "Variant" is left out, and a variant-deleted
  // object leaves its section with the header and "[]" only.
  EXPECT_EQ(RecordOf(WriteSecondaries(TargetOf(K912), 1, true), "#General").find("Variant"), std::string::npos);
  // This stays set for the 9.11 check below, which still finds the object because that call
  // doesn't pass the variant flag.
  m->VariantDeleted = true;
  EXPECT_EQ(WriteSecondaries(TargetOf(K912), 1, true), "[MEASURE FIELD]\r\n[]\r\n\r\n");
  // A colour -1 keeps its value for the older targets.
  EXPECT_NE(WriteSecondaries(TargetOf(K911), 1).find("Color:$FFFFFFFF "), std::string::npos);
}

TEST_F(KwWriteSecundair, CurrentProtectionTypePerSettingSort) {
  const std::string Common = "ShortName Inom Tinput Toutput SettingSort";
  struct Case {
    int8_t Sort;
    std::string Keys;
  };
  // Sorts 11 and 15 share one key list, as do 31 and 32. A sort without a list of its own, here 5
  // and -1, writes the common keys and no settings, and doesn't raise.
  const Case Cases[] = {
      {0, Common + CurveKeys()},
      {1, Common + " I> T> I>> T>> I>>> T>>> DropOffPickupRatio Treset"},
      {11, Common + " I> I>> T>> I>>> T>>> m Id UProportional DropOffPickupRatio Treset ResetMethod"},
      {15, Common + " I> I>> T>> I>>> T>>> m Id UProportional DropOffPickupRatio Treset ResetMethod"},
      {21, Common + " I> I>> T>> I>>> T>>> m Alfa Beta c d e Id DropOffPickupRatio Treset"},
      {31, Common + " I> I>> T>> m"},
      {32, Common + " I> I>> T>> m"},
      {41, Common + " I> T> I>> T>> I>>> T>>> Ilt Ist Alfa DropOffPickupRatio"},
      {5, Common},
      {-1, Common},
  };
  TVermogenSchakelaar* s = AddBreaker(0x14);
  // Without this flag there is no #CurrentProtection1Type record to read.
  s->Stroom1.Aanwezig = true;
  // A reference into the breaker: each change to T, including the later assignment of a fresh
  // TStroomType, is what the next write sees.
  TStroomType& T = *s->Stroom1.Type_;
  // Every value away from its default, so that each key of the sort shows.
  T.ShortNaam = "S";
  T.Inom = T.Tinput = T.Toutput = 1;
  T.Uproportioneel = true;
  T.Treset = 1;
  T.Resetmethode = 2;
  for (const Case& C : Cases) {
    T.InstellingSoort = C.Sort;
    // The vectors are compared element by element, so a key in the wrong place fails as much as a
    // missing one.
    EXPECT_EQ(KeysOf(RecordOf(WriteSecondaries(TargetOf(K912), 4), "#CurrentProtection1Type ")), Split(C.Keys))
        << int(C.Sort);
  }
  // At their defaults the optional keys go; the drop-off ratio and Id stay,
  // since the readers start a type with 0.95 and 20.
  T = TStroomType{};  // every value 0, the setting sort too
  // Of the 16 keys that sort 11 shows above, 9 remain. ShortName, Inom, Tinput, Toutput,
  // UProportional, Treset and ResetMethod drop out, while the settings themselves are written even
  // at 0.
  T.InstellingSoort = 11;
  EXPECT_EQ(RecordOf(WriteSecondaries(TargetOf(K912), 4), "#CurrentProtection1Type "),
            "#CurrentProtection1Type SettingSort:11 I>:0 I>>:0 T>>:0 I>>>:0 T>>>:0 m:0 Id:0 DropOffPickupRatio:0 ");
}

// The third current and earth-fault protection exist only in 9.12; the
// earth-fault colours not in 9.10; before 9.10 no protection colour and no
// load rate of a breaker or load switch, and no fuse colour.
TEST_F(KwWriteSecundair, CircuitBreakerTargetDifferences) {
  TVermogenSchakelaar* s = AddBreaker(0x14);
  s->Stroom3.Aanwezig = true;
  // Each colour has a value of its own, so that swapped protections show up. The fields are eight
  // hex digits: 5 gives $00000005 and 10 gives $0000000A.
  s->Stroom3.Kleur = 5;
  s->Aard3.Aanwezig = true;
  // The first two protections of each sort are not marked present, yet their colours are expected:
  // a colour is written independently of the presence flag.
  s->Aard1.Kleur = 7;
  s->Aard2.Kleur = 8;
  s->Stroom1.Kleur = 9;
  s->Stroom2.Kleur = 10;
  s->EigenBmax = 70;
  s->EigenBmaxmax = 75;
  auto* l = AddSecondary<TLastSchakelaar>(CreateLastSchakelaar, 0x12);
  l->EigenBmax = 80;
  l->EigenBmaxmax = 90;
  AddSecondary<TSmeltVeiligheid>(CreateSmeltVeiligheid, 0x13)->Kleur = 255;
  struct Case {
    const TKwTarget* Target;
    bool Third;
    bool EarthColor;
    bool Since910;
  };
  for (const Case& C : {Case{&TargetOf(K912), true, true, true}, Case{&TargetOf(K911), false, true, true},
                        Case{&TargetOf(K910), false, false, true}, Case{&TargetOf(K99), false, false, false},
                        Case{&TargetOf(K98), false, false, false}, Case{&TargetOf(K97), false, false, false}}) {
    const std::string Text = WriteSecondaries(*C.Target, 4);
    const std::string_view n = TagOf(C.Target->Version);
    // Comparing the search result with the flag tests both directions: the keys must be there for
    // the targets that know them and absent for the others.
    EXPECT_EQ(Text.find("LoadrateMax:70 LoadrateMaxmax:75 ") != std::string::npos, C.Since910) << n;
    EXPECT_EQ(Text.find("CurrentProtection2Color:$0000000A ") != std::string::npos, C.Since910) << n;
    EXPECT_EQ(WriteSecondaries(*C.Target, 2).find("LoadrateMax:80 LoadrateMaxmax:90 ") != std::string::npos,
              C.Since910) << n;
    // The fuse is the sole object of this section and its presentation colour is at its default,
    // so a match can only be the colour of the fuse.
    EXPECT_EQ(WriteSecondaries(*C.Target, 3).find("Color:$000000FF ") != std::string::npos, C.Since910) << n;
    EXPECT_EQ(Text.find("CurrentProtection3Present:True CurrentProtection3Color:$00000005 ") != std::string::npos,
              C.Third) << n;
    EXPECT_EQ(Text.find("EarthFaultProtection3Present:True ") != std::string::npos, C.Third) << n;
    EXPECT_EQ(Text.find("#CurrentProtection3Type ") != std::string::npos, C.Third) << n;
    EXPECT_EQ(Text.find("#EarthFaultProtection3Type ") != std::string::npos, C.Third) << n;
    EXPECT_EQ(Text.find("EarthFaultProtection1Color:$00000007 ") != std::string::npos, C.EarthColor) << n;
    EXPECT_EQ(Text.find("EarthFaultProtection2Color:$00000008 ") != std::string::npos, C.EarthColor) << n;
    EXPECT_EQ(Text.find("CurrentProtection1Color:$00000009 ") != std::string::npos, C.Since910) << n;
  }
  // The rest of the breaker is the same for every target before 9.12.
  s->Stroom3.Aanwezig = s->Aard3.Aanwezig = false;
  // At 0 these keys are left out, so what differs between the older targets is gone and the
  // sections can be compared as whole texts.
  s->Stroom1.Kleur = s->Stroom2.Kleur = s->Aard1.Kleur = s->Aard2.Kleur = 0;
  s->EigenBmax = s->EigenBmaxmax = 0;
  for (const TKwTarget* T : OlderTargets) EXPECT_EQ(WriteSecondaries(*T, 4), WriteSecondaries(TargetOf(K911), 4));
}

TEST_F(KwWriteSecundair, DistanceProtectionZonesAndTimes) {
  TVermogenSchakelaar* s = AddBreaker(0x14);
  s->Distantie.Aanwezig = true;
  TDistantieType& T = *s->Distantie.Type_;
  // Times and zones are indexed from -1. The value 10 + z ties each time to its zone, so T-1 must
  // read 9 and T4 must read 14.
  for (int z = -1; z <= 4; ++z) T.t[z] = 10 + z;  // t[-1] 9, t[0] 10 ... t[4] 14
  TDistantieZone& Z1 = T.Zone[1];
  Z1.Aanwezig = true;
  Z1.Karakteristiek = U'C';
  // A point holds R, X and Z in that order. Characteristic 'C' writes just the Z of its first
  // point, hence Z1:3, while 'M' writes all three, hence Re1:4 to Ze1:6.
  Z1.Punten = {{1, 2, 3}};
  Z1.AardfoutAanwezig = true;
  Z1.AardfoutKarakteristiek = U'M';
  Z1.AardfoutPunten = {{4, 5, 6}};
  TDistantieZone& Z3 = T.Zone[3];
  Z3.Aanwezig = true;
  // A blank characteristic is written as '?' and brings no point keys.
  Z3.Karakteristiek = U' ';
  TDistantieZone& Zm = T.Zone[-1];
  Zm.Aanwezig = true;
  Zm.Karakteristiek = U'P';
  // Characteristic 'P' takes five points. Point 4 is {4, 4.5, 4.25}, which gives X44:4.5 and
  // Z44:4.25.
  for (int k = 0; k < 5; ++k) Zm.Punten.push_back({double(k), double(k) + 0.5, double(k) + 0.25});
  T.Zone[0].Aanwezig = true;  // zone 0 is never written

  // The polygon keys of zone -1 carry the digit 4 in place of the zone number, followed by the
  // point index: R40 X40 Z40 up to R44 X44 Z44.
  std::string PolygonKeys;
  for (int k = 0; k < 5; ++k)
    for (const char* L : {"R", "X", "Z"}) PolygonKeys += std::string(" ") + L + "4" + std::to_string(k);
  const std::string Record = RecordOf(WriteSecondaries(TargetOf(K912), 4), "#DistanceProtectionType ");
  // Zone 2 is not present but still writes Present2 and its time. Zone -1 comes after zone 3, and
  // the times of 4 and 0 close the record without zone keys.
  EXPECT_EQ(KeysOf(Record),
            Split("Ie> I> U< Z< Kn KnAngle "
                  "Present1 Characteristic1 Z1 EarthFault1Present EarthFault1Characteristic Re1 Xe1 Ze1 T1 "
                  "Present2 T2 "
                  "Present3 Characteristic3 EarthFault3Present T3 "
                  "Present-1 Characteristic-1" + PolygonKeys + " EarthFault-1Present T-1 T4 T0"));
  for (const char* Field : {"Present1:True ", "Characteristic1:'C' ", "Z1:3 ", "EarthFault1Characteristic:'M' ",
                            "Re1:4 ", "Ze1:6 ", "T1:11 ", "Present2:False T2:12 ", "Characteristic3:'?' ",
                            "EarthFault3Present:False T3:13 ", "Characteristic-1:'P' ", "R40:0 ", "X44:4.5 ",
                            "Z44:4.25 ", "T-1:9 T4:14 T0:10 "})
    EXPECT_NE(Record.find(Field), std::string::npos) << Field;
}

// A zone characteristic with fewer points than it needs cannot be written.
TEST_F(KwWriteSecundair, DistanceZoneWithTooFewPointsRaises) {
  TVermogenSchakelaar* s = AddBreaker(0x14);
  s->Distantie.Aanwezig = true;
  TDistantieZone& Z = s->Distantie.Type_->Zone[2];
  Z.Aanwezig = true;
  struct Case {
    char32_t Phase;
    size_t PhasePoints;
    char32_t Earth;
    size_t EarthPoints;
    bool Raises;
  };
  // 'C' and 'M' need one point, 'P' needs five and '?' none. The last two rows have a valid phase
  // part, so there the earth-fault points alone decide. Earth 0 stands for no earth-fault
  // characteristic.
  const Case Cases[] = {{U'C', 0, 0, 0, true},  {U'M', 0, 0, 0, true},  {U'P', 4, 0, 0, true},
                        {U'P', 5, 0, 0, false}, {U'?', 0, 0, 0, false}, {U'C', 1, U'P', 1, true},
                        {U'C', 1, U'C', 1, false}};
  for (const Case& C : Cases) {
    // The same zone serves every case, so each field is set anew; otherwise points of an earlier
    // case could satisfy a later one.
    Z.Karakteristiek = C.Phase;
    Z.Punten.assign(C.PhasePoints, {});
    Z.AardfoutAanwezig = C.Earth != 0;
    Z.AardfoutKarakteristiek = C.Earth;
    Z.AardfoutPunten.assign(C.EarthPoints, {});
    if (C.Raises)
      EXPECT_THROW(WriteSecondaries(TargetOf(K912), 4), ERangeError) << int(C.Phase) << " " << C.PhasePoints;
    else
      EXPECT_NO_THROW(WriteSecondaries(TargetOf(K912), 4)) << int(C.Phase) << " " << C.PhasePoints;
  }
}

TEST_F(KwWriteSecundair, CircuitBreakerProtectionRecordsAndReferences) {
  TVermogenSchakelaar* s = AddBreaker(0x14);
  TVermogenSchakelaar* live = AddBreaker(0x21);
  TVermogenSchakelaar* deleted = AddBreaker(0x22);
  deleted->ForceDeleted = true;
  TVermogenSchakelaar* variant = AddBreaker(0x23);
  variant->VariantDeleted = true;
  s->Thermisch.Aanwezig = true;
  s->Thermisch.Afval = 0;
  s->Differentiaal.Aanwezig = true;
  // The deleted breaker stands between the other two here and first in the reserve list, so the
  // writer has to skip an entry and go on rather than stop.
  s->Differentiaal.AndereMeetpunten = {live, deleted, variant};
  s->AardDifferentiaal.Aanwezig = true;
  s->AardDifferentiaal.AnderMeetpunt = Node;
  s->Spanning.Aanwezig = true;
  s->Vectorsprong.Aanwezig = true;
  s->Frequentie.Aanwezig = true;
  s->Reserve = true;
  s->ReserveSchakelaars = {deleted, live, variant};
  s->Blokkeer = true;
  // Each entry holds the own protection index, the other breaker and its protection index. {1,
  // live, 2} becomes ProtectionIndex:1 and BlockProtectionIndex:2; the entry with 3 and 4 goes
  // completely, because its breaker is deleted.
  s->BlokkeerBeveiligingen = {{1, live, 2}, {3, deleted, 4}, {5, variant, 6}};
  s->Meeneem = false;  // entries without the flag are not written
  s->MeeneemSchakelaars = {{1, live}};

  const std::string Plain = WriteSecondaries(TargetOf(K912), 4);
  // The section holds several breakers. The cut before the second #General keeps the records of
  // the first one, which is s, the first added.
  const std::string Breaker = Plain.substr(0, Plain.find("#General", Plain.find("#General") + 1));
  const std::string Measure = "#DifferentialProtectionMeasurePoint Object:";
  // The record order is fixed too: protections first, then blocks, then reserve switches, then the
  // presentation. Without the variant flag a variant-deleted breaker is still named, so 0x23
  // appears in all three lists.
  const std::string Expected =
      "#ThermalProtection Ipre:0 Fa:1 Q:3 I>:0 Tau>:0 IStart:0 TauStart:0 I>>:0 T>>:0 DropOffPickupRatio:0 \r\n"
      "#DifferentialProtectionType SettingSort:1 dI>:0 T>:0 dI>>:0 T>>:0 m:1 dId:20 k1:0 k2:0 k3:0 k4:0 \r\n" +
      Measure + GuidText(0x21) + " \r\n" + Measure + GuidText(0x23) + " \r\n"
      "#EarthFaultDifferentialProtection dI>:0 T>:0 OtherMeasurePoint:" + GuidText(1) + " \r\n"
      "#VoltageProtectionType U<:0 T<:0 U<<:0 T<<:0 U>:0 T>:0 U>>:0 T>>:0 Ue>:0 Te>:0 \r\n"
      "#VectorJumpProtection Phi>:0 T>:0 \r\n"
      "#FrequencyProtection F<:0 F>:0 \r\n"
      "#BlockProtection ProtectionIndex:1 BlockCircuitBreaker:" + GuidText(0x21) + " BlockProtectionIndex:2 \r\n"
      "#BlockProtection ProtectionIndex:5 BlockCircuitBreaker:" + GuidText(0x23) + " BlockProtectionIndex:6 \r\n"
      "#ReserveSwitch CircuitBreaker:" + GuidText(0x21) + " \r\n"
      "#ReserveSwitch CircuitBreaker:" + GuidText(0x23) + " \r\n" + Presentation;
  EXPECT_EQ(Breaker.substr(Breaker.find("#ThermalProtection")), Expected);
  // Under the variant flag the variant-deleted breaker is not named.
  const std::string Variant = WriteSecondaries(TargetOf(K912), 4, true);
  // Searches the whole section, so it also shows that breaker 0x23 has no object of its own there.
  EXPECT_EQ(Variant.find(GuidText(0x23)), std::string::npos);
  EXPECT_NE(Variant.find("#ReserveSwitch CircuitBreaker:" + GuidText(0x21)), std::string::npos);
}

// ---- Raw lines ----

// No raw line of a secondary object, text, frame or legend can add a line
// to the file, in any target: a CR or LF becomes a blank, in a note U+0014.
TEST_F(KwWriteSecundair, RawLinesNeverBreakInAnyTarget) {
  auto* m = AddSecondary<TMeetveld>(CreateMeetveld, 0x11);
  // The texts below mix a lone CR, a lone LF and a CR LF pair, so handling just the pair would not
  // be enough.
  m->Metingen = {"a\rb"};
  m->Bijzonderheden = {"x\ny"};
  m->Notitie = "n\rm";
  auto t = CreateTekst(nullptr);
  t->Tekst = {"t\nu"};
  AddTekstPresentatie(t.get(), Sheet, 0, 0);
  // The list takes ownership and t is empty afterwards, so text and presentation have to be set
  // before the move.
  N->TekstLijst.push_back(std::move(t));
  auto k = CreateKader(nullptr);
  k->Tekst = {"f\rg"};
  k->Bijzonderheden = {"e\n"};
  AddKaderPresentatie(k.get(), Sheet);
  N->KaderLijst.push_back(std::move(k));
  auto l = CreateLegenda(nullptr);
  l->Samenvoegingen = {"m\r\nn"};
  AddLegendaCel(l.get())->Tekst = {"c\nd"};
  AddLegendaPresentatie(l.get(), Sheet, 0, 0, 0, 0);
  N->LegendaLijst.push_back(std::move(l));
  for (const TKwTarget* T : SixTargets) {
    std::string Text = WriteSecondaries(*T, 1) + Write(*T, WriteTextSection) + Write(*T, WriteFrameSection) +
                       Write(*T, WriteLegendSection);
    // Each proper line end becomes a '|'. Any CR or LF left after that came from inside a raw text
    // and would have broken a line.
    for (size_t At = Text.find("\r\n"); At != std::string::npos; At = Text.find("\r\n", At + 1))
      Text.replace(At, 2, "|");
    EXPECT_EQ(Text.find_first_of("\r\n"), std::string::npos) << TagOf(T->Version);
    // The bars on both sides pin down whole lines. The blank in "e |" is the replaced LF at the
    // end of the text, and the two blanks in "m  n" come from a CR LF pair.
    for (const char* Line : {"|#Measurement Text:a b|", "|#Extra Text:x y|", "|#Note Text:n\x14m|", "|#Line Text:t u|",
                             "|#Line Text:f g|", "|#Extra Text:e |", "|#Merge m  n|", "|#Text c d|"})
      EXPECT_NE(Text.find(Line), std::string::npos) << TagOf(T->Version) << " " << Line;
  }
}

}  // namespace
