/*
 * Builds small networks in memory and compares the text that the section writers of the Ketmar
 * targets 9.7 to 9.12 give for them with literal expected text. The fixture sets up one sheet and
 * one node; a test adds objects, sets their fields and calls Write or WriteSecondaries, which run
 * one section writer on a fresh TKwWriter and return its buffer. Where only some keys matter,
 * RecordOf cuts one record out of that text and KeysOf reduces it to its key names. The network's
 * lists own the objects and the tests keep raw pointers into them to change fields between two
 * writes. The last two tests start from fixture files: one writes a 9.12 network for the older
 * targets, the other checks that reading and writing twice is stable.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "testsupport.h"

using namespace norvath;
using namespace norvath::testing;

namespace {

// Only the first field carries N, the rest stays zero, so two objects with the same number share a
// GUID. GuidText must follow the same layout for the expected texts to match.
TGUID Guid(uint32_t N) { return TGUID{N, 0, 0, {}}; }

// Gives the GUID as the writer puts it in a field, apostrophes and braces included, with N as
// eight upper-case hex digits: 0x1A becomes '{0000001A-0000-0000-0000-000000000000}'. That is 40
// characters and the terminator, which fits Buf.
std::string GuidText(uint32_t N) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "'{%08X-0000-0000-0000-000000000000}'", N);
  return Buf;
}

// Holds the three targets from 9.10 on, not the older ones. A check that must cover 9.7 to 9.9 as
// well loops over SixTargets. The arrays store addresses, so TargetOf has to return a reference to
// an object that lives as long as the tests.
const TKwTarget* const AllTargets[] = {&TargetOf(K910), &TargetOf(K911), &TargetOf(K912)};
const TKwTarget* const OlderTargets[] = {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)};
const TKwTarget* const SixTargets[] = {&TargetOf(K97),  &TargetOf(K98),  &TargetOf(K99),
                                       &TargetOf(K910), &TargetOf(K911), &TargetOf(K912)};

// The record of Text that starts with Tag (up to its line end); empty when none.
std::string RecordOf(const std::string& Text, const std::string& Tag) {
  // The line break in front of Tag ties the match to the start of a line, so a tag quoted inside a
  // value is not found. The very first line of Text cannot be found for the same reason; in a
  // section that is the header. A blank at the end of Tag keeps a longer tag with the same
  // beginning from matching.
  size_t At = Text.find("\r\n" + Tag);
  if (At == std::string::npos) return "";
  At += 2;
  // Without a further line end find gives npos, the count stays huge and substr takes the rest of
  // the text. The blank that closes the last field is kept, and KeysOf depends on it.
  return Text.substr(At, Text.find("\r\n", At) - At);
}

// The keys of a record line in their order: the text before each ':' of the
// fields after the tag (values hold no blank outside apostrophes).
std::vector<std::string> KeysOf(const std::string& Record) {
  std::vector<std::string> Keys;
  size_t I = Record.find(' ');
  bool Quoted = false;
  std::string Field;
  for (++I; I < Record.size(); ++I) {
    const char C = Record[I];
    // The apostrophe only flips the state and still goes into Field, so a blank inside 'a b' does
    // not end the field there.
    if (C == '\'') Quoted = !Quoted;
    if (C == ' ' && !Quoted) {
      // A key ends at the first ':', so later colons in the value do no harm. A field without a
      // colon is kept whole, because find then gives npos.
      Keys.push_back(Field.substr(0, Field.find(':')));
      Field.clear();
    } else {
      Field += C;
    }
  }
  // A field is pushed only when the blank after it is met. Text left in Field at the end is
  // dropped, so a record must close with a blank or its last key is missing.
  return Keys;
}

// Splits at blanks and skips empty words. The lists of expected keys can therefore be joined from
// parts that begin with a blank, such as CurveKeys, without giving an empty entry.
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

// Gives the 32 names I1 T1 to I16 T16 in pairs, with a blank in front so that the result can be
// added straight to another list of keys.
std::string CurveKeys() {
  std::string Keys;
  for (int n = 1; n <= 16; ++n) Keys += " I" + std::to_string(n) + " T" + std::to_string(n);
  return Keys;
}

// A network with one sheet and one node drawn on it; secondary objects sit at
// that node with one presentation drawn against the node's.
class KwWriteOverig : public ::testing::Test {
 protected:
  // Google Test makes a new fixture object for each test, so every test starts with its own
  // network and nothing set in one reaches the next.
  TNetwerkPtr N = NewNetwerk();
  TSheet* Sheet = nullptr;
  TKnooppunt* Node = nullptr;

  // The sheet comes first because AddNode draws its node on Sheet. The raw pointer is taken before
  // the move, since the local owner is empty afterwards.
  void SetUp() override {
    auto sheet = CreateSheet(nullptr);
    sheet->GUID = Guid(0xAA);
    Sheet = sheet.get();
    N->SheetLijst.push_back(std::move(sheet));
    Node = AddNode(1);
  }

  // Returns a raw pointer to a node that KnoopLijst owns. The fixed creation time keeps the
  // written text the same on each run, where 45292.5 appears as CreationTime:45292.5.
  TKnooppunt* AddNode(uint32_t GuidNumber) {
    auto knoop = CreateKnooppunt(nullptr);
    knoop->GUID = Guid(GuidNumber);
    knoop->Creatietijd = 45292.5;
    AddKnooppuntPresentatie(knoop.get(), Sheet, 0, 0);
    TKnooppunt* k = knoop.get();
    N->KnoopLijst.push_back(std::move(knoop));
    return k;
  }

  // A deleted node (GUID 2) and a variant-deleted one (GUID 3).
  std::pair<TKnooppunt*, TKnooppunt*> AddDeletedAndVariantDeletedNodes() {
    // The two flags differ in the expected texts: a ForceDeleted node is dropped from references
    // with and without the variant flag, a VariantDeleted one only with it. The GUID numbers 2 and
    // 3 are taken here, so a test using this helper needs other numbers for its own nodes.
    TKnooppunt* Deleted = AddNode(2);
    Deleted->ForceDeleted = true;
    TKnooppunt* VariantDeleted = AddNode(3);
    VariantDeleted->VariantDeleted = true;
    return {Deleted, VariantDeleted};
  }

  // T has to be named by the caller, F is deduced from the factory. The object is created on Node
  // at side 0, which is where InObject and Side:0 in SecondaryGeneral come from. Node must already
  // have its presentation, because the new one is tied to the first of the node's list.
  template <class T, class F>
  T* AddSecondary(F Create, uint32_t GuidNumber) {
    TOwned<T> s = Create(nullptr, Node, 0);
    s->GUID = Guid(GuidNumber);
    s->Creatietijd = 45292.5;
    AddSecundairPresentatie(s.get(), Sheet)->KetmarObjectPresentatie = Node->Presentaties[0].get();
    T* result = s.get();
    N->SecundairLijst.push_back(std::move(s));
    return result;
  }

  TVermogenSchakelaar* AddBreaker(uint32_t GuidNumber) {
    return AddSecondary<TVermogenSchakelaar>(CreateVermogenSchakelaar, GuidNumber);
  }

  // Writer is anything that can be called with a TKwWriter and the network: a section function or
  // a lambda. Each call makes a new TKwWriter, so two calls in one test cannot see each other's
  // output and the result holds just the one section.
  template <class F>
  std::string Write(const TKwTarget& Target, F Writer, bool VariantFlag = false) {
    TKwWriter W(Target, VariantFlag);
    Writer(W, *N);
    return W.Out;
  }

  // The lambda binds Kind, so that the three-argument function fits Write. The namespace in front
  // of the inner call is needed: inside the class the plain name finds this member instead of the
  // free function. Kinds 1 to 5 are measure field, load switch, fuse, circuit breaker and
  // indicator.
  std::string WriteSecondaries(const TKwTarget& Target, int32_t Kind, bool VariantFlag = false) {
    return Write(
        Target, [Kind](TKwWriter& W, const TNetwerk& Net) { norvath::WriteSecondaries(W, Net, Kind); }, VariantFlag);
  }
};

// The presentation record of a secondary object at factory values. Only the sheet and the font
// appear; distance, colour, style and the like get a key once they are set, as the common records
// test shows.
const std::string Presentation = "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Font:'Arial' \r\n";

// The start of the general record for an object made by AddSecondary, with its time, node and
// side. It stops after a blank without a line end, so a test can add the keys of its own kind
// before closing the line.
std::string SecondaryGeneral(uint32_t GuidNumber) {
  return "#General GUID:" + GuidText(GuidNumber) + " CreationTime:45292.5 InObject:" + GuidText(1) + " Side:0 ";
}

// ---- Secondary objects ----

TEST_F(KwWriteOverig, SecondarySectionsLeftOutWithoutLiveObjects) {
  // A fuse whose presentations are all deleted counts as deleted.
  auto* f = AddSecondary<TSmeltVeiligheid>(CreateSmeltVeiligheid, 0x10);
  // The factory path gives the fuse one presentation, so flagging that one leaves none alive. The
  // section is then an empty string, without header or closing "[]".
  f->Presentaties[0]->Deleted = true;
  for (const TKwTarget* T : SixTargets)
    for (int32_t Kind = 1; Kind <= 5; ++Kind) EXPECT_EQ(WriteSecondaries(*T, Kind), "") << Kind;
  // The numbers just outside 1 to 5 raise an error and do not pass for a section without objects,
  // so a wrong kind cannot silently lose data.
  EXPECT_THROW(WriteSecondaries(TargetOf(K912), 6), ERangeError);
  EXPECT_THROW(WriteSecondaries(TargetOf(K912), 0), ERangeError);
}

// Each kind with its values at the factory defaults: the common keys, the
// records every object of its kind carries and the presentation.
TEST_F(KwWriteOverig, DefaultSecondaryOfEachKind) {
  // Each object gets 0x10 plus its kind as GUID number, and there is one per kind. A writer that
  // picked up an object of another kind would show the wrong GUID or a second record.
  AddSecondary<TMeetveld>(CreateMeetveld, 0x11);
  AddSecondary<TLastSchakelaar>(CreateLastSchakelaar, 0x12);
  AddSecondary<TSmeltVeiligheid>(CreateSmeltVeiligheid, 0x13);
  AddBreaker(0x14);
  AddSecondary<TVerklikker>(CreateVerklikker, 0x15);
  // A fuse writes all 16 points of its curve even at zero, unlike the load switch and the breaker,
  // whose type records stay empty at the defaults.
  std::string Curve;
  for (int n = 1; n <= 16; ++n) Curve += "I" + std::to_string(n) + ":0 T" + std::to_string(n) + ":0 ";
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
  // Kinds count from 1 and the array from 0, hence Kind - 1. The same five texts hold for the six
  // targets, so at factory values no difference between versions shows.
  for (const TKwTarget* T : SixTargets)
    for (int32_t Kind = 1; Kind <= 5; ++Kind)
      EXPECT_EQ(WriteSecondaries(*T, Kind), Expected[Kind - 1]) << TagOf(T->Version) << " " << Kind;
}

// Fixes the order of the records in one object: general, transformer types, measurements,
// measurement files, extra lines, note, presentations. The values are chosen so that each needs
// some treatment on the way out.
TEST_F(KwWriteOverig, SecondaryCommonAndClosingRecords) {
  auto* m = AddSecondary<TMeetveld>(CreateMeetveld, 0x11);
  m->Mutatiedatum = 45292;  // the day of creation: still written, the readers give 0 without it
  m->Variant = true;
  // The apostrophe marks the ends of a value in the file, so inside a name it is written as an
  // underscore: M'1 gives Name:'M_1'.
  m->Naam = "M'1";
  m->Zijde = 2;
  m->SpanningMeetTrafo.Aanwezig = true;
  m->SpanningMeetTrafo.SpanningMeetTrafoType->Naam = "VT";
  m->SpanningMeetTrafo.SpanningMeetTrafoType->Vermogen = 15;
  // The index is the number in the key, so entry 2 becomes CurrentMeasureTransformer2Present. Its
  // type has no name here, and so the general record has no type key for it, while the Inom of 400
  // still gives a type record.
  m->StroomMeetTrafo[2].Aanwezig = true;
  m->StroomMeetTrafo[2].StroomMeetTrafoType->Inom = 400;
  // Raw text is written without apostrophes up to the line end. The leading blanks stay, and CR
  // and LF each become one blank, so x and y end up two blanks apart.
  m->Metingen = {"  a b", "x\r\ny"};
  m->Metingenbestanden.push_back({"f.csv", "C"});
  // An entry with neither a name nor a column still gives a record, with no fields, so the number
  // of entries is kept.
  m->Metingenbestanden.push_back({});
  m->Bijzonderheden = {"r1", "r2"};
  // In a note the pair CR LF becomes one U+0014, not two blanks as in the other raw lines, so the
  // place of the line break is still known.
  m->Notitie = "n1\r\nn2";
  auto* p = CheckedCast<TSecundairPresentatie>(m->Presentaties[0].get());
  p->Afstand = 3;
  p->Overzijde = true;
  // The value -1 depends on the target: 9.12 writes $00000000, while 9.11 keeps all bits and
  // writes $FFFFFFFF, which the last check of this test looks for.
  p->Kleur = -1;
  p->Stijl = 2;
  // The factory font is Arial, so an empty one is a change and is written as Font:'' instead of
  // being left out.
  p->Lettertype = "";
  p->NotitieY = -4;
  // A deleted presentation is left out.
  AddSecundairPresentatie(m, Sheet)->Deleted = true;
  // In "\x14n2" the hex escape ends at the n, because n is no hex digit. A note whose next letter
  // lies between a and f would be drawn into the escape and needs a split literal.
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
  // The object is now dead under the flag, yet the header and "[]" remain. That differs from a
  // section whose objects are dead without the flag, which gives no text at all.
  m->VariantDeleted = true;
  EXPECT_EQ(WriteSecondaries(TargetOf(K912), 1, true), "[MEASURE FIELD]\r\n[]\r\n\r\n");
  // A colour -1 keeps its value for the older targets.
  EXPECT_NE(WriteSecondaries(TargetOf(K911), 1).find("Color:$FFFFFFFF "), std::string::npos);
}

// The setting sort decides which keys a current protection type writes. Each row lists the keys in
// file order, so the test fails on a missing key, an extra one and a changed order alike.
TEST_F(KwWriteOverig, CurrentProtectionTypePerSettingSort) {
  // These five keys come first for each sort in the table, including sorts 5 and -1, which add
  // nothing of their own.
  const std::string Common = "ShortName Inom Tinput Toutput SettingSort";
  struct Case {
    int8_t Sort;
    std::string Keys;
  };
  // Sorts 11 and 15 share one list of keys, as do 31 and 32. Sort 0 writes the 16 curve points,
  // and here SettingSort itself is present although its value is 0.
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
  s->Stroom1.Aanwezig = true;
  // T refers to the type inside the breaker. The later assignment of a fresh TStroomType replaces
  // the values in place, and the next write sees them without a new pointer being set.
  TStroomType& T = *s->Stroom1.Type_;
  // Every value away from its default, so that each key of the sort shows.
  T.ShortNaam = "S";
  T.Inom = T.Tinput = T.Toutput = 1;
  T.Uproportioneel = true;
  T.Treset = 1;
  T.Resetmethode = 2;
  for (const Case& C : Cases) {
    T.InstellingSoort = C.Sort;
    // The blank after the tag belongs to the search text. RecordOf returns an empty string when
    // the record is missing, so the comparison then fails against a list of keys that is never
    // empty.
    EXPECT_EQ(KeysOf(RecordOf(WriteSecondaries(TargetOf(K912), 4), "#CurrentProtection1Type ")), Split(C.Keys))
        << int(C.Sort);
  }
  // At their defaults the optional keys go; the drop-off ratio and Id stay,
  // since the readers start a type with 0.95 and 20.
  T = TStroomType{};  // every value 0, the setting sort too
  // With the other values at zero, ShortName, Inom, Tinput, Toutput, UProportional, Treset and
  // ResetMethod vanish, while the thresholds, m, Id and the ratio are written as 0.
  T.InstellingSoort = 11;
  EXPECT_EQ(RecordOf(WriteSecondaries(TargetOf(K912), 4), "#CurrentProtection1Type "),
            "#CurrentProtection1Type SettingSort:11 I>:0 I>>:0 T>>:0 I>>>:0 T>>>:0 m:0 Id:0 DropOffPickupRatio:0 ");
}

// The third current and earth-fault protection exist only in 9.12; the
// earth-fault colours not in 9.10; before 9.10 no protection colour and no
// load rate of a breaker or load switch, and no fuse colour.
TEST_F(KwWriteOverig, CircuitBreakerTargetDifferences) {
  // Each field that differs between targets gets its own value, so a find for a number such as
  // $00000009 can only hit the key it belongs to.
  TVermogenSchakelaar* s = AddBreaker(0x14);
  s->Stroom3.Aanwezig = true;
  s->Stroom3.Kleur = 5;
  s->Aard3.Aanwezig = true;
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
  // Each flag says whether a group of keys must be present for that target. One comparison per key
  // covers both directions, since a key that appears where its flag is false fails too.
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
    EXPECT_EQ(Text.find("LoadrateMax:70 LoadrateMaxmax:75 ") != std::string::npos, C.Since910) << n;
    EXPECT_EQ(Text.find("CurrentProtection2Color:$0000000A ") != std::string::npos, C.Since910) << n;
    EXPECT_EQ(WriteSecondaries(*C.Target, 2).find("LoadrateMax:80 LoadrateMaxmax:90 ") != std::string::npos,
              C.Since910) << n;
    EXPECT_EQ(WriteSecondaries(*C.Target, 3).find("Color:$000000FF ") != std::string::npos, C.Since910) << n;
    // The two fields are searched as one string, so the colour has to follow directly after the
    // Present key. With Third false, neither this pair nor the two type records below may appear.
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
  // 9.11 writes these colours and load rates and the older targets do not. They go back to 0 so
  // that no key is due for them, and the breaker texts can then be compared as whole strings.
  s->Stroom1.Kleur = s->Stroom2.Kleur = s->Aard1.Kleur = s->Aard2.Kleur = 0;
  s->EigenBmax = s->EigenBmaxmax = 0;
  for (const TKwTarget* T : OlderTargets) EXPECT_EQ(WriteSecondaries(*T, 4), WriteSecondaries(TargetOf(K911), 4));
}

// Sets up one zone of each form: zone 1 with a circle-like 'C' and an earth-fault 'M', zone 2
// absent, zone 3 without a characteristic, zone -1 with a polygon. The single record must then
// show how the keys of each zone vary.
TEST_F(KwWriteOverig, DistanceProtectionZonesAndTimes) {
  TVermogenSchakelaar* s = AddBreaker(0x14);
  s->Distantie.Aanwezig = true;
  TDistantieType& T = *s->Distantie.Type_;
  // The time array takes indexes from -1 to 4. Each value is 10 plus its index, so T1:11 or T-1:9
  // shows at once which entry a key was filled from.
  for (int z = -1; z <= 4; ++z) T.t[z] = 10 + z;  // t[-1] 9, t[0] 10 ... t[4] 14
  TDistantieZone& Z1 = T.Zone[1];
  Z1.Aanwezig = true;
  Z1.Karakteristiek = U'C';
  // The three numbers of a point are R, X and Z. 'C' writes only the last one, giving Z1:3, while
  // 'M' in the earth-fault part writes all three as Re1:4, Xe1:5 and Ze1:6.
  Z1.Punten = {{1, 2, 3}};
  Z1.AardfoutAanwezig = true;
  Z1.AardfoutKarakteristiek = U'M';
  Z1.AardfoutPunten = {{4, 5, 6}};
  TDistantieZone& Z3 = T.Zone[3];
  Z3.Aanwezig = true;
  // A blank stands for no characteristic and is written as '?'. Such a zone needs no points, so
  // its list can stay empty.
  Z3.Karakteristiek = U' ';
  TDistantieZone& Zm = T.Zone[-1];
  Zm.Aanwezig = true;
  Zm.Karakteristiek = U'P';
  // A polygon has five points. Zone -1 uses the digit 4 in its point keys, followed by the point
  // number, so the last point (4, 4.5, 4.25) is written as R44:4, X44:4.5 and Z44:4.25.
  for (int k = 0; k < 5; ++k) Zm.Punten.push_back({double(k), double(k) + 0.5, double(k) + 0.25});
  T.Zone[0].Aanwezig = true;  // zone 0 is never written

  // Builds R40 X40 Z40 up to R44 X44 Z44 with a blank in front of each, because the list is put
  // directly after "Characteristic-1".
  std::string PolygonKeys;
  for (int k = 0; k < 5; ++k)
    for (const char* L : {"R", "X", "Z"}) PolygonKeys += std::string(" ") + L + "4" + std::to_string(k);
  const std::string Record = RecordOf(WriteSecondaries(TargetOf(K912), 4), "#DistanceProtectionType ");
  // The zones come in the order 1, 2, 3, -1, and the times without a zone of their own follow as
  // T4 and T0. The absent zone 2 is reduced to Present2 and T2, so its time is kept.
  EXPECT_EQ(KeysOf(Record),
            Split("Ie> I> U< Z< Kn KnAngle "
                  "Present1 Characteristic1 Z1 EarthFault1Present EarthFault1Characteristic Re1 Xe1 Ze1 T1 "
                  "Present2 T2 "
                  "Present3 Characteristic3 EarthFault3Present T3 "
                  "Present-1 Characteristic-1" + PolygonKeys + " EarthFault-1Present T-1 T4 T0"));
  // The key check above ignores values, so these fields cover them. Strings that span two fields,
  // such as "Present2:False T2:12 ", also show that nothing stands in between.
  for (const char* Field : {"Present1:True ", "Characteristic1:'C' ", "Z1:3 ", "EarthFault1Characteristic:'M' ",
                            "Re1:4 ", "Ze1:6 ", "T1:11 ", "Present2:False T2:12 ", "Characteristic3:'?' ",
                            "EarthFault3Present:False T3:13 ", "Characteristic-1:'P' ", "R40:0 ", "X44:4.5 ",
                            "Z44:4.25 ", "T-1:9 T4:14 T0:10 "})
    EXPECT_NE(Record.find(Field), std::string::npos) << Field;
}

// A zone characteristic with fewer points than it needs cannot be written.
TEST_F(KwWriteOverig, DistanceZoneWithTooFewPointsRaises) {
  TVermogenSchakelaar* s = AddBreaker(0x14);
  s->Distantie.Aanwezig = true;
  TDistantieZone& Z = s->Distantie.Type_->Zone[2];
  Z.Aanwezig = true;
  // Phase and Earth are the characteristics of the two parts, with the number of points given to
  // each. Earth 0 means that the zone has no earth-fault part at all.
  struct Case {
    char32_t Phase;
    size_t PhasePoints;
    char32_t Earth;
    size_t EarthPoints;
    bool Raises;
  };
  // 'C' and 'M' need one point and 'P' needs five, so 'P' raises with 4 and passes with 5. '?'
  // needs none. The sixth row has a valid phase part, so its error can only come from the
  // earth-fault part.
  const Case Cases[] = {{U'C', 0, 0, 0, true},  {U'M', 0, 0, 0, true},  {U'P', 4, 0, 0, true},
                        {U'P', 5, 0, 0, false}, {U'?', 0, 0, 0, false}, {U'C', 1, U'P', 1, true},
                        {U'C', 1, U'C', 1, false}};
  for (const Case& C : Cases) {
    Z.Karakteristiek = C.Phase;
    // Only the count matters here, so the points are value-initialised. assign replaces the list
    // of the row before, as the same zone is used throughout.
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

TEST_F(KwWriteOverig, CircuitBreakerProtectionRecordsAndReferences) {
  // The breaker under test is added first, and the cut further down relies on that: its records
  // come before those of the three breakers it refers to.
  TVermogenSchakelaar* s = AddBreaker(0x14);
  TVermogenSchakelaar* live = AddBreaker(0x21);
  TVermogenSchakelaar* deleted = AddBreaker(0x22);
  deleted->ForceDeleted = true;
  TVermogenSchakelaar* variant = AddBreaker(0x23);
  variant->VariantDeleted = true;
  s->Thermisch.Aanwezig = true;
  s->Thermisch.Afval = 0;
  s->Differentiaal.Aanwezig = true;
  // The lists below name a live, a deleted and a variant-deleted breaker. Without the flag the
  // deleted one is dropped from each list and the other two keep their order.
  s->Differentiaal.AndereMeetpunten = {live, deleted, variant};
  s->AardDifferentiaal.Aanwezig = true;
  // This measure point is a single object and may be a node. It is a field of the record,
  // OtherMeasurePoint, where the differential protection gives each point a record of its own.
  s->AardDifferentiaal.AnderMeetpunt = Node;
  s->Spanning.Aanwezig = true;
  s->Vectorsprong.Aanwezig = true;
  s->Frequentie.Aanwezig = true;
  s->Reserve = true;
  s->ReserveSchakelaars = {deleted, live, variant};
  s->Blokkeer = true;
  // An entry holds the index of the own protection, the breaker and the index of the protection
  // there. If the breaker is deleted the whole entry goes, so no record with indexes 3 and 4
  // appears.
  s->BlokkeerBeveiligingen = {{1, live, 2}, {3, deleted, 4}, {5, variant, 6}};
  s->Meeneem = false;  // entries without the flag are not written
  s->MeeneemSchakelaars = {{1, live}};

  const std::string Plain = WriteSecondaries(TargetOf(K912), 4);
  // The inner find gives the first "#General"; starting one character later, the outer one finds
  // the second. The text before it holds the records of the first breaker only.
  const std::string Breaker = Plain.substr(0, Plain.find("#General", Plain.find("#General") + 1));
  const std::string Measure = "#DifferentialProtectionMeasurePoint Object:";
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
  // Compares from the thermal record to the end of the first breaker, so the order of the
  // protection records is fixed as well. Meeneem is false, and a record for its entry would break
  // the match.
  EXPECT_EQ(Breaker.substr(Breaker.find("#ThermalProtection")), Expected);
  // Under the variant flag the variant-deleted breaker is not named.
  const std::string Variant = WriteSecondaries(TargetOf(K912), 4, true);
  // Searches the whole section, so the breaker with GUID 0x23 may appear neither as an object of
  // its own nor in any reference of another breaker.
  EXPECT_EQ(Variant.find(GuidText(0x23)), std::string::npos);
  EXPECT_NE(Variant.find("#ReserveSwitch CircuitBreaker:" + GuidText(0x21)), std::string::npos);
}

// ---- Texts, frames, legends ----

TEST_F(KwWriteOverig, DrawingSections) {
  // Builds one text, one frame and one legend, each moved into its list, and then writes the three
  // sections for the six targets. Apart from the shape and style words of the frame, the expected
  // text is the same for each target.
  auto t = CreateTekst(nullptr);
  t->GUID = Guid(0x30);
  t->Creatietijd = 45292.5;
  t->Revisiedatum = 45000;
  // Each entry gives one "#Line" record, the empty one too, so blank lines in a text survive.
  // Apostrophes stay as they are, because the raw text is not enclosed in any.
  t->Tekst = {"a: 'b'", ""};
  auto* tp = AddTekstPresentatie(t.get(), Sheet, 20, -40);
  tp->Lettertype = "";
  AddTekstPresentatie(t.get(), Sheet, 0, 0)->Deleted = true;
  N->TekstLijst.push_back(std::move(t));

  auto k = CreateKader(nullptr);
  k->GUID = Guid(0x31);
  k->Creatietijd = 45292.5;
  k->Naam = "F";
  k->Container = false;  // written also when False
  k->Bijzonderheden = {"x"};
  // A series without content still gives a "#Geo" record with no fields.
  k->GeoSeriesLijst.emplace_back();
  auto* kp = AddKaderPresentatie(k.get(), Sheet);
  kp->AfbeeldingGrootte = 0;
  kp->Stijl = 1;
  // The corner is written in FirstCorners as a group between braces, with a blank after it: (20,
  // 40) gives '{(20 40) }'.
  kp->Hoeken.push_back(std::make_unique<THoekPunt>());
  kp->Hoeken.back()->X = 20;
  kp->Hoeken.back()->Y = 40;
  N->KaderLijst.push_back(std::move(k));

  auto l = CreateLegenda(nullptr);
  l->GUID = Guid(0x32);
  l->Creatietijd = 45292.5;
  // A merge is raw text, copied after the tag without a key or apostrophes.
  l->Samenvoegingen = {"1,1-1,2"};
  TLegendaCel* c = AddLegendaCel(l.get());
  c->Rij = 1;
  c->Kolom = 2;
  c->TekstGrootte = 8;
  c->Tekst = {"cell 'x'", "two\r\nlines"};
  // A cell with nothing set is written with Row, Column and TextSize at 0, so these three keys do
  // not drop out at zero. The text lines of a cell follow its own record, before the next cell.
  AddLegendaCel(l.get());
  AddLegendaPresentatie(l.get(), Sheet, 0, 0, 0, 0);
  N->LegendaLijst.push_back(std::move(l));

  const std::string SheetField = "Sheet:'{000000AA-0000-0000-0000-000000000000}' ";
  for (const TKwTarget* T : SixTargets) {
    // 9.7 writes the shape and the line style as their numbers.
    const std::string Look = T->Version == K97 ? "Sort:3 ImageSize:0 Style:1 " : "Sort:'Rectangle' ImageSize:0 Style:'Dash' ";
    EXPECT_EQ(Write(*T, WriteTextSection),
              "[TEXT]\r\n"
              "#General GUID:" + GuidText(0x30) + " CreationTime:45292.5 RevisionDate:45000 \r\n"
              "#Line Text:a: 'b'\r\n"
              "#Line Text:\r\n"
              "#Presentation " + SheetField + "X:20 Y:-40 Font:'' \r\n"
              "[]\r\n\r\n");
    EXPECT_EQ(Write(*T, WriteFrameSection),
              "[FRAME]\r\n"
              "#General GUID:" + GuidText(0x31) + " CreationTime:45292.5 Name:'F' Container:False \r\n"
              "#Geo \r\n"
              "#Extra Text:x\r\n"
              "#Presentation " + SheetField + Look + "Font:'Arial' FirstCorners:'{(20 40) }' \r\n"
              "[]\r\n\r\n")
        << TagOf(T->Version);
    EXPECT_EQ(Write(*T, WriteLegendSection),
              "[LEGEND]\r\n"
              "#General GUID:" + GuidText(0x32) + " CreationTime:45292.5 Rows:5 Columns:5 \r\n"
              "#Merge 1,1-1,2\r\n"
              "#Cell Row:1 Column:2 TextSize:8 \r\n"
              "#Text cell 'x'\r\n"
              "#Text two  lines\r\n"
              "#Cell Row:0 Column:0 TextSize:0 \r\n"
              "#Presentation " + SheetField + "X1:0 Y1:0 X2:0 Y2:0 Font:'Arial' \r\n"
              "[]\r\n\r\n");
  }
  // Variant-deleted objects go under the variant flag; deleted ones always.
  N->TekstLijst[0]->VariantDeleted = true;
  // The dead text leaves the header and "[]" under the flag, as with the secondary objects.
  EXPECT_EQ(Write(TargetOf(K912), WriteTextSection, true), "[TEXT]\r\n[]\r\n\r\n");
  // A frame without any presentation counts as dead also without the flag, and then the section
  // gives no text at all.
  N->KaderLijst[0]->Presentaties.clear();
  EXPECT_EQ(Write(TargetOf(K912), WriteFrameSection), "");
}

// The frame shape: the number in 9.7, the stored byte as it is; the word
// from 9.8 on, a polygon too, and no key for a byte without a word.
TEST_F(KwWriteOverig, FrameShapePerTarget) {
  // The frame keeps its factory values apart from the shape, so the rest of the presentation
  // record is constant: ImageSize:100 and Font:'Arial'.
  auto k = CreateKader(nullptr);
  TKaderPresentatie* P = AddKaderPresentatie(k.get(), Sheet);
  N->KaderLijst.push_back(std::move(k));
  struct Case {
    uint8_t Soort;
    std::string Number, Word;
  };
  const Case Cases[] = {{0, "Sort:0 ", "Sort:'Polygon' "},  {1, "Sort:1 ", "Sort:'Ellipse' "},
                        {2, "Sort:2 ", "Sort:'Picture' "},  {3, "Sort:3 ", "Sort:'Rectangle' "},
                        {9, "Sort:9 ", ""},                 {255, "Sort:255 ", ""}};
  for (const Case& C : Cases) {
    // The cast stores bytes such as 9 and 255 that have no word. 9.7 writes them as numbers; for
    // the later targets the expected word is empty, and so the key is missing.
    P->Soort = static_cast<TKaderSoort>(C.Soort);
    for (const TKwTarget* T : SixTargets) {
      const std::string Record = RecordOf(Write(*T, WriteFrameSection), "#Presentation ");
      const std::string Sort = T->Version == K97 ? C.Number : C.Word;
      // The whole record is compared, so a dropped Sort key may not leave a stray blank or an
      // empty value behind.
      EXPECT_EQ(Record, "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' " + Sort +
                            "ImageSize:100 Font:'Arial' ")
          << TagOf(T->Version) << " " << int(C.Soort);
    }
  }
}

// No raw line of a secondary object, text, frame or legend can add a line
// to the file, in any target: a CR or LF becomes a blank, in a note U+0014.
TEST_F(KwWriteOverig, RawLinesNeverBreakInAnyTarget) {
  // The inputs cover a lone CR, a lone LF, the pair and a break at the very end of a text, spread
  // over the kinds of raw line in the four sections.
  auto* m = AddSecondary<TMeetveld>(CreateMeetveld, 0x11);
  m->Metingen = {"a\rb"};
  m->Bijzonderheden = {"x\ny"};
  m->Notitie = "n\rm";
  auto t = CreateTekst(nullptr);
  t->Tekst = {"t\nu"};
  AddTekstPresentatie(t.get(), Sheet, 0, 0);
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
    // Each line end of the file becomes "|", so a CR or LF still found afterwards came from a
    // value. A whole CR LF out of a value would turn into "|" as well; the checks of complete
    // lines below catch that.
    for (size_t At = Text.find("\r\n"); At != std::string::npos; At = Text.find("\r\n", At + 1))
      Text.replace(At, 2, "|");
    EXPECT_EQ(Text.find_first_of("\r\n"), std::string::npos) << TagOf(T->Version);
    // The bars on both sides require the line to be complete. "e\n" therefore has to come out with
    // its closing blank, and the merge with CR LF with two blanks in the middle.
    for (const char* Line : {"|#Measurement Text:a b|", "|#Extra Text:x y|", "|#Note Text:n\x14m|", "|#Line Text:t u|",
                             "|#Line Text:f g|", "|#Extra Text:e |", "|#Merge m  n|", "|#Text c d|"})
      EXPECT_NE(Text.find(Line), std::string::npos) << TagOf(T->Version) << " " << Line;
  }
}

// ---- Selections, variants, scenarios ----

TEST_F(KwWriteOverig, SelectionsAndVariants) {
  TKnooppunt* gone = AddNode(2);
  gone->ForceDeleted = true;
  TKnooppunt* passive = AddNode(3);
  passive->VariantDeleted = true;
  auto s = CreateSelectie();
  s->GUID = Guid(0x40);
  s->Naam = "S";
  // The list mixes a live node, a deleted one, a variant-deleted one and a null pointer. The null
  // entry and the deleted node must be skipped without ending the list, since the node after them
  // is still expected.
  s->KetmarObjecten = {Node, gone, passive, nullptr};
  N->SelectieLijst.push_back(std::move(s));
  auto flagged = CreateSelectie();
  // A selection that is itself deleted gives no "#General" record, although the section is written
  // for the other one.
  flagged->Deleted = true;
  N->SelectieLijst.push_back(std::move(flagged));

  const std::string Objects = "#Object GUID:" + GuidText(1) + " \r\n";
  const std::string Passive = "#Object GUID:" + GuidText(3) + " \r\n";
  EXPECT_EQ(Write(TargetOf(K912), WriteSelectionSection),
            "[SELECTION]\r\n#General GUID:" + GuidText(0x40) + " Name:'S' \r\n" + Objects + Passive + "[]\r\n\r\n");
  // 9.10 leaves the GUID of the selection out, while the objects in it are still named by theirs.
  EXPECT_EQ(Write(TargetOf(K910), WriteSelectionSection),
            "[SELECTION]\r\n#General Name:'S' \r\n" + Objects + Passive + "[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K912), WriteSelectionSection, true),
            "[SELECTION]\r\n#General GUID:" + GuidText(0x40) + " Name:'S' \r\n" + Objects + "[]\r\n\r\n");

  auto v = CreateVariant();
  v->Naam = "V";
  // The element type is spelled out because the list mixes node pointers with nullptr. Items
  // without an object or on a deleted one are dropped, and the item on the variant-deleted node
  // stays when the flag is off.
  for (TKetmarObject* O : std::initializer_list<TKetmarObject*>{Node, gone, nullptr, passive}) {
    auto item = std::make_unique<TVariantItem>();
    item->KetmarObject = O;
    // A date of 0 gives no Date key, so just the item on Node shows one.
    item->Datum = O == Node ? 45000 : 0;
    v->Items.push_back(std::move(item));
  }
  N->VariantLijst.push_back(std::move(v));
  // A variant with no name and no items is still written, as a "#General" record without fields.
  N->VariantLijst.push_back(CreateVariant());
  for (const TKwTarget* T : AllTargets)
    EXPECT_EQ(Write(*T, WriteVariantSection),
              "[VARIANT]\r\n#General Name:'V' \r\n"
              "#VariantItem Date:45000 KetmarObject:" + GuidText(1) + " Present:False \r\n"
              "#VariantItem KetmarObject:" + GuidText(3) + " Present:False \r\n"
              "#General \r\n[]\r\n\r\n");
}

TEST_F(KwWriteOverig, ScenarioValueFormsPerTarget) {
  struct Case {
    std::string Waarde;
    std::string V912, V911, V910;
  };
  // 9.12 writes the text as it is. 9.11 writes a number, with TextValue beside it where the number
  // does not give the text back, but not for an empty text; 9.10 writes the number alone. In " 2,5
  // " the blanks are ignored and the comma is a decimal sign, giving 2.5, while "1,234.5" is no
  // number and gives 0.
  const Case Cases[] = {
      {"", "Value:'' ", "Value:0 ", "Value:0 "},
      {"open", "Value:'open' ", "Value:0 TextValue:'open' ", "Value:0 "},
      {"1.5", "Value:'1.5' ", "Value:1.5 ", "Value:1.5 "},
      {" 2,5 ", "Value:' 2,5 ' ", "Value:2.5 TextValue:' 2,5 ' ", "Value:2.5 "},
      {"1,234.5", "Value:'1,234.5' ", "Value:0 TextValue:'1,234.5' ", "Value:0 "},
  };
  auto sc = CreateScenario();
  sc->Naam = "S";
  sc->Varianten = "V";
  auto item = std::make_unique<TScenarioItem>();
  item->KetmarObject = Node;
  item->Attribuut = 7;
  item->Opmerking = "c";
  // Kept before the move so that the loop can change the value inside the network between two
  // writes.
  TScenarioItem* I = item.get();
  sc->Items.push_back(std::move(item));
  N->ScenarioLijst.push_back(std::move(sc));
  for (const Case& C : Cases) {
    I->Waarde = C.Waarde;
    // The targets before 9.10 write the 9.10 form.
    for (auto [T, V] : {std::pair{&TargetOf(K912), C.V912}, std::pair{&TargetOf(K911), C.V911},
                        std::pair{&TargetOf(K910), C.V910}, std::pair{&TargetOf(K99), C.V910},
                        std::pair{&TargetOf(K98), C.V910}, std::pair{&TargetOf(K97), C.V910}})
      EXPECT_EQ(Write(*T, WriteScenarioSection),
                "[SCENARIO]\r\n#General Name:'S' RelatedVariants:'V' \r\n"
                "#ScenarioItem KetmarObject:" + GuidText(1) + " Attribute:7 " + V + "Comment:'c' \r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << C.Waarde;
  }
}

// ---- Rail systems, mutual couplings, dynamic cases, own characteristics, cases ----

TEST_F(KwWriteOverig, RailSystemsAndMutualCouplings) {
  TKnooppunt* gone = AddNode(2);
  gone->ForceDeleted = true;
  TKnooppunt* passive = AddNode(3);
  passive->VariantDeleted = true;
  auto r = CreateRailSysteem(nullptr);
  r->GUID = Guid(0x50);
  // The deleted node is dropped from the list and the variant-deleted one only under the flag, so
  // the two expected texts differ by a single "#Node" record.
  r->Knooppunten = {Node, gone, passive};
  N->RailsysteemLijst.push_back(std::move(r));
  auto dead = CreateRailSysteem(nullptr);
  // A rail system whose only node is deleted is dropped as a whole, without a "#General" record of
  // its own.
  dead->Knooppunten = {gone};
  N->RailsysteemLijst.push_back(std::move(dead));
  const std::string Head = "[RAILSYSTEM]\r\n#General GUID:" + GuidText(0x50) + " \r\n#Node GUID:" + GuidText(1) +
                           " \r\n";
  EXPECT_EQ(Write(TargetOf(K912), WriteRailSystemSection),
            Head + "#Node GUID:" + GuidText(3) + " \r\n[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K912), WriteRailSystemSection, true), Head + "[]\r\n\r\n");

  // Makes a line from Node to A with one presentation on the sheet. The list owns it and the
  // returned pointer is what the couplings refer to.
  auto line = [&](uint32_t G, TKnooppunt* A) {
    auto v = CreateVerbinding(nullptr, Node, A);
    v->GUID = Guid(G);
    AddTakPresentatie(v.get(), Sheet);
    TVerbinding* result = v.get();
    N->TakLijst.push_back(std::move(v));
    return result;
  };
  TVerbinding* l1 = line(0x61, AddNode(4));
  // The line itself carries no flag; its end node is the variant-deleted one. That is enough for
  // it to count as dead under the variant flag.
  TVerbinding* l2 = line(0x62, passive);
  TVerbinding* l3 = line(0x63, AddNode(5));
  l3->ForceDeleted = true;
  auto m = CreateMutueel();
  m->Verbinding1 = l1;
  m->Verbinding2 = l2;
  m->R00 = 0.5;
  N->MutueelLijst.push_back(std::move(m));
  auto m2 = CreateMutueel();
  m2->Verbinding1 = l1;
  m2->Verbinding2 = l3;  // a deleted line: the coupling is not written
  N->MutueelLijst.push_back(std::move(m2));
  // This writer takes the flag as a third argument, so it does not fit Write. The same flag goes
  // to the TKwWriter and to the call.
  auto mutual = [&](bool Flag) {
    TKwWriter W(TargetOf(K912), Flag);
    WriteMutualSection(W, *N, Flag);
    return W.Out;
  };
  EXPECT_EQ(mutual(false), "[MUTUAL]\r\n#General Line1:" + GuidText(0x61) + " Line2:" + GuidText(0x62) +
                               " R00:0.5 X00:0 \r\n[]\r\n\r\n");
  // Under the flag the coupling is kept and only the Line2 key goes. That differs from a line
  // which is deleted outright, where the coupling is not written at all.
  EXPECT_EQ(mutual(true), "[MUTUAL]\r\n#General Line1:" + GuidText(0x61) + " R00:0.5 X00:0 \r\n[]\r\n\r\n");
}

TEST_F(KwWriteOverig, DynamicCases) {
  TKnooppunt* passive = AddNode(3);
  passive->VariantDeleted = true;
  auto c = CreateDynamischenCasus();
  c->Naam = "D";
  // The index in Parameters is the number in the key, so entry 3 is written as Parameter3:-2 and
  // the two others as 0.
  auto event = [&](TKetmarObject* O, TDynamischenActie A, TFaultSoort F, TDynRefSoort R) {
    auto g = std::make_unique<TDynamischenGebeurtenis>();
    g->KetmarObject = O;
    g->Actie = A;
    g->FaultSoort = F;
    g->RefSoort = R;
    g->StartTijd = 0.1;
    g->Parameters[3] = -2;
    c->Gebeurtenissen.push_back(std::move(g));
  };
  event(Node, daKortsluitingMaken, abc0, drGeen);
  // The fault sort fGeen gives no FaultSort key, whereas the reference kind drGeen in the first
  // event is written as 'None'.
  event(passive, daReferentieAanpassen, fGeen, drPFref);
  event(nullptr, daSchakelaarOpenen, fGeen, drGeen);
  N->DynamischenCasusLijst.push_back(std::move(c));
  // The deleted case adds nothing to the section; a second "#General" record would break the exact
  // comparison.
  auto deleted = CreateDynamischenCasus();
  deleted->Deleted = true;
  N->DynamischenCasusLijst.push_back(std::move(deleted));
  const std::string First = "#DynamicEvent StartTime:0.1 Action:'Apply short circuit' KetmarObject:" + GuidText(1) +
                            " FaultSort:'a-b-c-0' RefSort:'None' Parameter1:0 Parameter2:0 Parameter3:-2 \r\n";
  const std::string Second = "#DynamicEvent StartTime:0.1 Action:'Adjust reference' KetmarObject:" + GuidText(3) +
                             " RefSort:'PFref' Parameter1:0 Parameter2:0 Parameter3:-2 \r\n";
  EXPECT_EQ(Write(TargetOf(K912), WriteDynamicCaseSection),
            "[DYNAMIC CASE]\r\n#General Name:'D' \r\n" + First + Second + "[]\r\n\r\n");
  // The case itself stays under the flag and only its event on the variant-deleted node is
  // dropped.
  EXPECT_EQ(Write(TargetOf(K912), WriteDynamicCaseSection, true),
            "[DYNAMIC CASE]\r\n#General Name:'D' \r\n" + First + "[]\r\n\r\n");
}

// Before 9.10: the action and reference kind as numbers in 9.7 (a stored
// byte without a word as it is), as words in 9.8 and 9.9 (no key for a
// byte without a word); an event without an object is written without
// "KetmarObject"; one on a deleted object is left out.
TEST_F(KwWriteOverig, DynamicCasesOlderTargets) {
  const auto [gone, passive] = AddDeletedAndVariantDeletedNodes();
  auto c = CreateDynamischenCasus();
  // Takes the action and the reference kind as bytes, because the test also needs the value 9,
  // which has no word.
  auto event = [&](TKetmarObject* O, uint8_t A, uint8_t R) {
    auto g = std::make_unique<TDynamischenGebeurtenis>();
    g->KetmarObject = O;
    g->Actie = static_cast<TDynamischenActie>(A);
    g->RefSoort = static_cast<TDynRefSoort>(R);
    g->FaultSoort = fGeen;
    c->Gebeurtenissen.push_back(std::move(g));
  };
  event(Node, daGeen, drGeen);
  event(nullptr, daSchakelaarSluiten, drQref);
  event(gone, daSchakelaarOpenen, drGeen);
  event(passive, 9, 9);
  N->DynamischenCasusLijst.push_back(std::move(c));
  const std::string P = "Parameter1:0 Parameter2:0 Parameter3:0 \r\n";
  const std::string Node1 = "KetmarObject:" + GuidText(1) + " ";
  const std::string Node3 = "KetmarObject:" + GuidText(3) + " ";
  // In 9.7 each event has its numbers, including Action:9 and RefSort:9. The event on the deleted
  // node is missing, so three of the four appear.
  const std::string Numbers = "[DYNAMIC CASE]\r\n#General \r\n"
                              "#DynamicEvent StartTime:0 Action:0 " + Node1 + "RefSort:0 " + P +
                              "#DynamicEvent StartTime:0 Action:7 RefSort:4 " + P +
                              "#DynamicEvent StartTime:0 Action:9 " + Node3 + "RefSort:9 " + P;
  // The same three events in words. The last one loses both Action and RefSort, as byte 9 has no
  // word, but keeps its object and parameters.
  const std::string Words = "[DYNAMIC CASE]\r\n#General \r\n"
                            "#DynamicEvent StartTime:0 Action:'None' " + Node1 + "RefSort:'None' " + P +
                            "#DynamicEvent StartTime:0 Action:'Close switch' RefSort:'Qref' " + P +
                            "#DynamicEvent StartTime:0 " + Node3 + P;
  EXPECT_EQ(Write(TargetOf(K97), WriteDynamicCaseSection), Numbers + "[]\r\n\r\n");
  for (const TKwTarget* T : {&TargetOf(K98), &TargetOf(K99)})
    EXPECT_EQ(Write(*T, WriteDynamicCaseSection), Words + "[]\r\n\r\n") << TagOf(T->Version);
  // Under the variant flag the event on the variant-deleted node goes; the
  // one without an object stays.
  const std::string Flagged = Write(TargetOf(K97), WriteDynamicCaseSection, true);
  // The event on the variant-deleted node is the last one, so the expected text is the unflagged
  // one cut off where that event starts.
  EXPECT_EQ(Flagged, Numbers.substr(0, Numbers.find("#DynamicEvent StartTime:0 Action:9")) + "[]\r\n\r\n");
  // From 9.10 on the event without an object is left out.
  for (const TKwTarget* T : AllTargets)
    EXPECT_EQ(Write(*T, WriteDynamicCaseSection).find("Close switch"), std::string::npos) << TagOf(T->Version);
}

// From 9.10 on the current and time runs are written whole, interleaved,
// whatever their lengths; before 9.10 a point per current value, with its
// time value while there is one.
TEST_F(KwWriteOverig, OwnCharacteristicRuns) {
  struct Case {
    std::vector<double> I, T;
    std::string Fields, Older;
  };
  // Rows with more times than currents show the difference: {1} with {4, 5} gives "I0:1 T0:4 T1:5
  // " from 9.10 on, but the older form stops after the last current. With no current at all the
  // older form has no points, even though a time is present.
  const Case Cases[] = {
      {{}, {}, "", ""},
      {{1, 2, 3}, {4, 5, 6}, "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 ", "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 "},
      {{1, 2, 3}, {4}, "I0:1 T0:4 I1:2 I2:3 ", "I0:1 T0:4 I1:2 I2:3 "},
      {{1, 2, 3}, {4, 5}, "I0:1 T0:4 I1:2 T1:5 I2:3 ", "I0:1 T0:4 I1:2 T1:5 I2:3 "},
      {{1}, {4, 5}, "I0:1 T0:4 T1:5 ", "I0:1 T0:4 "},
      {{1, 2, 3}, {4, 5, 6, 7}, "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 T3:7 ", "I0:1 T0:4 I1:2 T1:5 I2:3 T2:6 "},
      {{}, {4}, "T0:4 ", ""},
  };
  auto e = std::make_unique<TEigenKarakteristiek>();
  // The pointer is taken from the local owner, but the object does not move in memory when the
  // owner is moved into the list, so E stays valid until the list is cleared.
  TEigenKarakteristiek* E = e.get();
  N->EigenKarakteristiekLijst.push_back(std::move(e));
  E->Naam = "E";
  E->Unom = 0.4;
  for (const Case& C : Cases) {
    E->I = C.I;
    E->T = C.T;
    for (const TKwTarget* T : SixTargets)
      EXPECT_EQ(Write(*T, WriteOwnCharacteristicSection),
                "[OWN CHARACTERISTIC]\r\n#General Name:'E' Unom:0.4 SetTime:False " +
                    (Before(T->Version, K910) ? C.Older : C.Fields) + "\r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << C.Fields;
  }
  // With the list empty the section disappears, header included.
  N->EigenKarakteristiekLijst.clear();
  EXPECT_EQ(Write(TargetOf(K912), WriteOwnCharacteristicSection), "");
}

TEST_F(KwWriteOverig, CalculationCases) {
  // Checked before any case is added, because the tests below it leave the list filled.
  EXPECT_EQ(Write(TargetOf(K912), WriteCaseSection), "");
  auto c = std::make_unique<TCalcCase>();
  c->Berekening = bLF;
  c->Naam = "C";
  c->Datum = 45292.25;
  // Content is written as a quoted field, so an empty string gives a "#Content" record without its
  // Text key. The line itself stays, and with it the number of lines.
  c->Strings = {"a", ""};
  N->Cases.push_back(std::move(c));
  auto none = std::make_unique<TCalcCase>();
  // Without a code the Calculation key is left out, but the case still gets its record with
  // Date:0. Both cases stand in one section, each opened by its own "#General".
  none->Berekening = bOm;  // a kind without a code
  N->Cases.push_back(std::move(none));
  for (const TKwTarget* T : AllTargets)
    EXPECT_EQ(Write(*T, WriteCaseSection),
              "[CASE]\r\n#General Calculation:'LF' Name:'C' Date:45292.25 \r\n"
              "#Content Text:'a' \r\n#Content \r\n"
              "#General Date:0 \r\n[]\r\n\r\n");
}

// ---- The targets before 9.10 through a file ----

// A 9.12 file of every secondary kind (a breaker with every protection,
// zones 'C', 'M', 'P' and -1), texts, frames, legends, selections,
// variants, scenarios, dynamic cases and own characteristics, read and its
// sections of these kinds written as K9.7, K9.8 and K9.9 against
// hand-checked files.
TEST(KwWriteOverigOlderFile, ReadFrom912AndWrittenPerTarget) {
  TReadResult In = ReadWith(ReaderOf(K912), FixtureLines("ketmar/write/overig_912.knf"));
  ASSERT_TRUE(In.Netwerk);
  ASSERT_EQ(In.Failed, 0) << (In.Errors.empty() ? "" : In.Errors[0]);
  // The message is only built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(In.Errors.empty()) << In.Errors.front();
  const TNetwerk& Net = *In.Netwerk;
  for (const TKwTarget* T : OlderTargets) {
    // One writer takes all sections of a target, and each call adds to the same Out. The order of
    // the calls below is therefore the order the expected file must have.
    TKwWriter W(*T, false);
    for (int32_t Kind = 1; Kind <= 5; ++Kind) WriteSecondaries(W, Net, Kind);
    WriteTextSection(W, Net);
    WriteFrameSection(W, Net);
    WriteLegendSection(W, Net);
    WriteSelectionSection(W, Net);
    WriteVariantSection(W, Net);
    WriteScenarioSection(W, Net);
    WriteDynamicCaseSection(W, Net);
    WriteOwnCharacteristicSection(W, Net);
    // The name of the expected file ends in the save number of the version, taken from its row, so
    // each older target has its own file.
    const std::string Name = "ketmar/write/overig_" + std::to_string(RowOf(T->Version).Save.Number) + ".knf";
    std::string Expected;
    ASSERT_TRUE(ReadWholeFile(FixturePath(Name), Expected)) << Name;
    EXPECT_EQ(W.Out, Expected) << TagOf(T->Version);
  }
}

// ---- Read-back ----

// A file with every section of this writer: read, written, read and written
// again gives the same text, and the values that the readers would not give
// back for a missing key survive.
TEST(KwWriteOverigReadBack, WrittenFileReadsBackTheSame) {
  const TTextLines Lines = FixtureLines("ketmar/write/roundtrip_912.knf");
  // Stops on an empty list of lines, so that a fixture without content cannot pass the comparison
  // of two equally empty results.
  ASSERT_FALSE(Lines.empty());
  TReadResult First = ReadWith(ReaderOf(K912), Lines);
  ASSERT_EQ(First.Failed, 0) << (First.Errors.empty() ? "" : First.Errors.front());
  EXPECT_TRUE(First.Errors.empty()) << First.Errors.front();
  std::string Text1;
  WriteKeywordNetwerk(*First.Netwerk, false, TargetOf(K912), Text1);

  // The second network is read from the text just written, not from the fixture, so the values
  // checked at the end have been through the writer once.
  TReadResult Second = ReadWith(ReaderOf(K912), TextLines(Text1));
  ASSERT_EQ(Second.Failed, 0) << (Second.Errors.empty() ? "" : Second.Errors.front());
  std::string Text2;
  WriteKeywordNetwerk(*Second.Netwerk, false, TargetOf(K912), Text2);
  // [PROPERTIES] carries the moment of saving; everything after it is equal.
  const auto AfterProperties = [](const std::string& Text) { return Text.substr(Text.find("[SHEET]")); };
  // The comparison starts at "[SHEET]". A text without that header would make substr throw, so
  // losing it cannot go unnoticed.
  EXPECT_EQ(AfterProperties(Text1), AfterProperties(Text2));

  // Two equal texts would also result if a section was lost on the first pass, so each header is
  // looked for as a line of its own.
  for (const char* Header : {"[RAILSYSTEM]", "[MUTUAL]", "[MEASURE FIELD]", "[LOAD SWITCH]", "[FUSE]",
                             "[CIRCUIT BREAKER]", "[INDICATOR]", "[TEXT]", "[FRAME]", "[LEGEND]", "[SELECTION]",
                             "[VARIANT]", "[SCENARIO]", "[DYNAMIC CASE]", "[OWN CHARACTERISTIC]", "[CASE]"})
    EXPECT_NE(Text1.find(std::string("\r\n") + Header + "\r\n"), std::string::npos) << Header;

  const TNetwerk& B = *Second.Netwerk;
  // The size is checked before indexing. The breakers are expected at positions 3 and 4, so a
  // change in the order of the kinds or in the fixture shifts them.
  ASSERT_EQ(B.SecundairLijst.size(), 6u);
  const auto* V1 = CheckedCast<TVermogenSchakelaar>(B.SecundairLijst[3].get());
  const auto* V2 = CheckedCast<TVermogenSchakelaar>(B.SecundairLijst[4].get());
  ASSERT_NE(V1, nullptr);
  ASSERT_NE(V2, nullptr);
  // The readers start this value at 45, so a 0 can only come back if its key was written. The
  // second protection keeps 45 and shows the other case.
  EXPECT_EQ(V1->Stroom1.RCA, 0);
  EXPECT_EQ(V1->Stroom2.RCA, 45);
  EXPECT_EQ(V2->Spanning.RCA, 0);
  // The values from here on differ from what a reader or factory starts with, such as 20 for Id,
  // 0.95 for the drop-off ratio and 20 for dId. A key wrongly left out would bring the starting
  // value back.
  EXPECT_EQ(V1->Stroom1.Type_->Id, 7);
  EXPECT_EQ(V1->Stroom2.Type_->Afval, 0.9);
  EXPECT_EQ(V1->Thermisch.Afval, 0.7);
  EXPECT_EQ(V1->Differentiaal.Type_.dId, 30);
  EXPECT_EQ(V1->Distantie.Type_->t[-1], 0.4);
  EXPECT_EQ(V1->Distantie.Type_->Zone[-1].Punten.size(), 5u);
  EXPECT_EQ(V1->ReserveSchakelaars.size(), 1u);
  ASSERT_EQ(B.KaderLijst.size(), 1u);
  const auto* Frame = CheckedCast<TKaderPresentatie>(B.KaderLijst[0]->Presentaties[0].get());
  // A new frame starts with an image size of 100 and the font Arial, so both the 0 and the empty
  // font must have been written out to survive.
  EXPECT_EQ(Frame->AfbeeldingGrootte, 0);
  EXPECT_EQ(Frame->Lettertype, "");
  ASSERT_EQ(B.EigenKarakteristiekLijst.size(), 1u);
  EXPECT_EQ(B.EigenKarakteristiekLijst[0]->I, (std::vector<double>{1, 2, 3}));
  // The times are one short of the currents, and the missing value is not filled in on reading.
  EXPECT_EQ(B.EigenKarakteristiekLijst[0]->T, (std::vector<double>{10, 5}));
  ASSERT_EQ(B.KnoopLijst.size(), 3u);
  EXPECT_EQ(B.KnoopLijst[0]->Mutatiedatum, 45292);
}

}  // namespace
