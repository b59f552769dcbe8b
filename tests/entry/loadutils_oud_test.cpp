/*
 * Pins down, by example, how old-format network text is turned into linked objects. Single-field
 * parsers come first, then the paged tables that map file numbers to objects, then the resolve
 * step that replaces stored numbers and parked text lines with pointers, and last the conversion
 * of old growth data. In the resolve tests the order matters: objects are created and registered
 * under their numbers, numbers or lines are placed in their slots, and only then is the resolver
 * run. The network owns the objects there, while the tables merely point at them. A few
 * expectations, and the tests of the last section, depend on which product is being built.
 */
#include "entry/loadutils_oud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "entry/loadutils.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::NewNetwerk;
using testing::TNetwerkPtr;

// ---- Headers and field routines ----

TEST(LoadutilsOudHeaders, KindHeaders) {
  // A kind that has no section of its own yields an empty string rather than an error, so a caller
  // can test for empty. The cast to 6 covers a value that names no known kind.
  EXPECT_EQ(TakHeader(SpecialTrafo), "[SPECIAL TRANSFORMER]");
  EXPECT_EQ(TakHeader(GeenTakSoort), "");
  EXPECT_EQ(ElementHeader(TrafoBel), "[TRANSFORMERLOAD]");
  EXPECT_EQ(ElementHeader(Opwekker), "");
  EXPECT_EQ(ElementHeader(GeenElementSoort), "");
  EXPECT_EQ(SecundairHeader(VermogenSchakelaar), "[CIRCUIT BREAKER]");
  EXPECT_EQ(SecundairHeader(static_cast<TSecundairSoort>(6)), "");
  EXPECT_EQ(DynamischenCasusHeader(), "[DYNAMIC CASE]");
}

// One input text with the points expected in the three lists and the expected state of the flag,
// which starts out false.
struct THoekCase {
  const char* Text;
  std::vector<TPoint> L1, L2, L3;
  bool Error;
};

TEST(LoadutilsOudHoekPunten, ReadsMarkedListsSnappedToGrid) {
  const THoekCase cases[] = {
      {"# 105 210 ## 40 60 80 100", {{100, 220}}, {{40, 60}, {80, 100}}, {}, false},
      {"skip 7 # 10", {{20, 0}}, {}, {}, true},            // lone X: Y 0 and the flag
      {"### 20 40 # x 20", {{0, 20}}, {}, {{20, 40}}, true},  // not an integer: 0
      {"#", {}, {}, {}, false},
      {"", {}, {}, {}, false},
  };
  for (const THoekCase& c : cases) {
    TOwnedList<THoekPunt> l1, l2, l3;
    bool error = false;
    ReadHoekPunten(c.Text, &l1, &l2, &l3, error);
    // The lists own their points through pointers, so the coordinates are copied out to compare
    // values instead of addresses.
    auto points = [](const TOwnedList<THoekPunt>& l) {
      std::vector<TPoint> r;
      for (const auto& p : l) r.push_back({p->X, p->Y});
      return r;
    };
    EXPECT_EQ(points(l1), c.L1) << c.Text;
    EXPECT_EQ(points(l2), c.L2) << c.Text;
    EXPECT_EQ(points(l3), c.L3) << c.Text;
    EXPECT_EQ(error, c.Error) << c.Text;
  }
}

// The pair under ## belongs to the second list, which is null here, so it is read past and the
// pair under # still lands in the first list. The flag goes in as true and stays true after a good
// text, so one flag can collect errors over several calls.
TEST(LoadutilsOudHoekPunten, NilListDropsItsPointsAndFlagIsNeverCleared) {
  TOwnedList<THoekPunt> l1;
  bool error = true;
  ReadHoekPunten("## 20 20 # 40 40", &l1, nullptr, nullptr, error);
  ASSERT_EQ(l1.size(), 1u);
  EXPECT_EQ(l1[0]->X, 40);
  EXPECT_TRUE(error);
}

// Only the exact text 1 counts as one: a leading blank or a word is false. A year is found only as
// a separate four-digit number at the very end, so 1975a and 19755 give nothing, and 1968/2003
// gives 2003. Four digits alone are not enough, as 1850 is refused.
TEST(LoadutilsOudFields, TextIsOneAndExtractJaar) {
  EXPECT_TRUE(TextIsOne("1"));
  EXPECT_FALSE(TextIsOne("WAAR"));
  EXPECT_FALSE(TextIsOne(" 1"));
  EXPECT_FALSE(TextIsOne(""));
  // The literal before 1999 is split because a hex escape takes in all the hex digits that follow
  // it, so the year would otherwise become part of the escape. The case shows that a non-ASCII
  // letter may stand directly before the year.
  const std::pair<const char*, const char*> jaren[] = {
      {"NKBA 3x95 Al 1975", "1975"}, {"GPLK 1975a", ""}, {"mof 1968/2003", "2003"},
      {"1850", ""},                  {"2011", "2011"},  {"x 19755", ""},
      {"\xC3\xA9" "1999", "1999"},   {"", ""},
  };
  for (const auto& [text, jaar] : jaren) EXPECT_EQ(ExtractJaar(text), jaar) << text;
}

// The smallest positive current is kept: of 250, 160 and 0 that is 160, and the zero counts as not
// filled in. The note names only positive values that differ from the kept one, so three times 200
// leaves it empty. With no positive value the largest is returned, here -1, without a note.
TEST(LoadutilsOudFields, MergeInomKeepsOneAndNotesTheDropped) {
  struct Case {
    double I1, I2, I3, Kept;
    const char* Note;
  };
  const Case cases[] = {
      {250, 160, 0, 160, "Inom1 (250 A) is vervallen."},
      {200, 200, 200, 200, ""},
      {0, 0, 0, 0, ""},
      {100, 200, 300, 100, "Inom2 (200 A) & Inom3 (300 A) zijn vervallen."},
      {-5, -1, -3, -1, ""},
  };
  for (const Case& c : cases) {
    TVerbinding v;
    EXPECT_EQ(MergeInom(v, c.I1, c.I2, c.I3), c.Kept);
    EXPECT_EQ(v.Notitie, c.Note);
  }
  // An existing note is kept and the new sentence goes on its own line after a CR LF. The kept 1.5
  // is not mentioned.
  TVerbinding v;
  v.Notitie = "eerder";
  MergeInom(v, 1.5, 2, 0);
  EXPECT_EQ(v.Notitie, "eerder\r\nInom2 (2 A) is vervallen.");
}

// Without a note, Uk0_12 is Z0 as a percentage of the base impedance Unom1² / Snom: 10² / 100 = 1,
// so a Z0 of 2 gives 200. A readable uk012 note replaces that value but leaves the other two at
// 100. The Yd11 kind gets no derived values, so its unreadable uk023 stays 0.
TEST(LoadutilsOudFields, ReadSpecialTrafoUk0) {
  struct Case {
    TSpecialTrafoSoort Soort;
    double Unom1, Snom, Z0;
    TStringList Notes;
    double U12, U13, U23;
  };
  const Case cases[] = {
      {stSpaarYd11, 10, 100, 2, {"uk012=3", "uk023=x"}, 3, 0, 0},
      {stSpaarYNa0, 10, 100, 2, {"uk012=5"}, 5, 100, 100},
      {stSpaarYNa0asym, 10, 100, 2, {}, 200, 100, 100},
      {stSpaarYNa0, 0, 100, 2, {}, 0, 0, 0},      // no base impedance
      {stSpaarYNa0, 10, 0, 2, {}, 0, 0, 0},
      {stSpaarYNa0, 1e-200, 1, 1, {}, 0, 0, 0},   // quotient not finite
  };
  // In the last case 1e-200 squared is too small for a double and becomes 0, so dividing by that
  // base gives infinity. All three results must then stay 0 instead of carrying it into the
  // network.
  for (const Case& c : cases) {
    TSpecialTrafo st;
    st.SpecialTrafoType = std::make_unique<TSpecialTrafotype>();
    TSpecialTrafotype& t = *st.SpecialTrafoType;
    t.Soort = c.Soort;
    t.Unom1 = c.Unom1;
    t.Snom = c.Snom;
    t.Z0 = c.Z0;
    st.Bijzonderheden = c.Notes;
    ReadSpecialTrafoUk0(st);
    EXPECT_DOUBLE_EQ(t.Uk0_12, c.U12);
    EXPECT_DOUBLE_EQ(t.Uk0_13, c.U13);
    EXPECT_DOUBLE_EQ(t.Uk0_23, c.U23);
  }
}

// ---- Read-number tables ----

// A table makes its slots a page of 1024 numbers at a time as numbers are
// stored, so a small file pays for a few slots however high its numbers go.
TEST(LoadutilsOudIndex, TablesMakePagesForTheNumbersStoredAndClearReleases) {
  auto I = std::make_unique<TNetwerkLeesIndexen>();
  EXPECT_EQ(I->KnoopIndex.Items.PagesMade(), 0u);
  EXPECT_EQ(KnooppuntByNumber(*I, 5), nullptr);
  TKnooppunt k, l;
  I->KnoopIndex.Set(5, &k);
  EXPECT_EQ(I->KnoopIndex.Items.PagesMade(), 1u);
  EXPECT_EQ(I->KabelIndex.Items.PagesMade(), 0u);
  EXPECT_EQ(KnooppuntByNumber(*I, 5), &k);
  EXPECT_EQ(KnooppuntByNumber(*I, 1024), nullptr);
  EXPECT_EQ(KnooppuntByNumber(*I, 1025), nullptr);  // on a page not made
  EXPECT_EQ(KnooppuntByNumber(*I, 299999), nullptr);
  // Numbers start at 1, so the first page holds 1 to 1024 and this store needs no new one, while
  // 1025 would open the second page.
  I->KnoopIndex.Set(1024, &l);
  EXPECT_EQ(I->KnoopIndex.Items.PagesMade(), 1u);
  I->KnoopIndex.Set(299999, &l);
  EXPECT_EQ(I->KnoopIndex.Items.PagesMade(), 2u);
  EXPECT_EQ(KnooppuntByNumber(*I, 5), &k);
  EXPECT_EQ(KnooppuntByNumber(*I, 1024), &l);
  EXPECT_EQ(KnooppuntByNumber(*I, 299999), &l);
  // The page exists by now, because 299999 lies on it, but this slot was not filled. An empty slot
  // and an absent page both read as null.
  EXPECT_EQ(KnooppuntByNumber(*I, 299998), nullptr);
  // Filling the full range makes 299999 / 1024 = 292.97, rounded up to 293 pages. It also
  // overwrites the entries of 1024 and 299999, as a later Set on the same number replaces the
  // earlier one.
  for (int32_t nr = 1; nr <= 299999; ++nr) I->KnoopIndex.Set(nr, &k);
  EXPECT_EQ(I->KnoopIndex.Items.PagesMade(), 293u);  // the whole range
  EXPECT_EQ(KnooppuntByNumber(*I, 150000), &k);
  ClearLeesIndexen(*I);
  EXPECT_EQ(KnooppuntByNumber(*I, 5), nullptr);
  EXPECT_EQ(I->KnoopIndex.Items.PagesMade(), 0u);
  // Storing beyond the range raises an error, whereas looking up such a number just gives null.
  EXPECT_THROW(I->KnoopIndex.Set(300000, &k), ERangeError);
}

// Nodes and cables run up to 299999, links only to 99999. The smallest int32_t is among the bad
// numbers because subtracting 1 from it before the range check would overflow.
TEST(LoadutilsOudIndex, NumberRanges) {
  auto I = std::make_unique<TNetwerkLeesIndexen>();
  TKnooppunt k;
  TKabel c;
  TLink l;
  I->KnoopIndex.Set(299999, &k);
  I->KabelIndex.Set(299999, &c);
  I->LinkIndex.Set(99999, &l);
  EXPECT_EQ(KnooppuntByNumber(*I, 299999), &k);
  EXPECT_EQ(KabelByNumber(*I, 299999), &c);
  EXPECT_EQ(LinkByNumber(*I, 99999), &l);
  for (int32_t nr : {0, -1, 300000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
    EXPECT_EQ(KnooppuntByNumber(*I, nr), nullptr) << nr;
  EXPECT_EQ(LinkByNumber(*I, 100000), nullptr);
}

// Positive numbers are looked up in the table, while the built-in objects have numbers of zero and
// below and need no registration. The built-in numbers have gaps: growth -15 exists but -6 gives
// null.
TEST(LoadutilsOudIndex, BuiltinNumbersComeFirst) {
  auto I = std::make_unique<TNetwerkLeesIndexen>();
  TGedrag g;
  I->GedragIndex.Set(5, &g);
  EXPECT_EQ(GedragByNumber(*I, 5), &g);
  EXPECT_EQ(GedragByNumber(*I, -3), ConstYGedrag());
  EXPECT_EQ(GedragByNumber(*I, 0), DefaultGedrag());
  EXPECT_EQ(GedragByNumber(*I, -7), nullptr);
  EXPECT_EQ(PatroonByNumber(*I, -2), AvondPatroon());
  EXPECT_EQ(PatroonByNumber(*I, -3), nullptr);
  EXPECT_EQ(GroeiByNumber(*I, -15), TeVerlatenAnderhalfProcentGroei());
  EXPECT_EQ(GroeiByNumber(*I, -6), nullptr);
  EXPECT_EQ(GroeiByNumber(*I, 1000), nullptr);
}

// The first request for a number in range makes the sheet, adds it to the network and registers
// it, so a repeat returns the same object and the list stays at one. Numbers 0 and 10000 give null
// and add nothing. FindSheetByNumber only looks and does not create.
TEST(LoadutilsOudIndex, SheetByNumberCreatesOnceWithinRange) {
  TNetwerkPtr N = NewNetwerk();
  auto I = std::make_unique<TNetwerkLeesIndexen>();
  EXPECT_EQ(SheetByNumber(*I, *N, 10000), nullptr);
  EXPECT_EQ(SheetByNumber(*I, *N, 0), nullptr);
  EXPECT_TRUE(N->SheetLijst.empty());
  EXPECT_EQ(FindSheetByNumber(*I, 5), nullptr);
  TSheet* s = SheetByNumber(*I, *N, 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Naam, "Blad 5");
  EXPECT_EQ(s->Nr, 5);
  EXPECT_EQ(s->Kleur, 15790320);
  EXPECT_EQ(SheetByNumber(*I, *N, 5), s);
  EXPECT_EQ(FindSheetByNumber(*I, 5), s);
  ASSERT_EQ(N->SheetLijst.size(), 1u);
  EXPECT_EQ(N->SheetLijst[0].get(), s);
}

// The leading sign or letter picks the table and the rest is the number; lower case and a blank in
// between are accepted. A load is reached through its node, so B17.2 is the load with SubNr 2 on
// node 17, and B17 without a sub number finds nothing. Malformed or unknown references give null,
// not an exception.
TEST(LoadutilsOudIndex, ObjectByReferenceLetters) {
  auto I = std::make_unique<TNetwerkLeesIndexen>();
  TKnooppunt k17;
  auto b1 = std::make_unique<TBelasting>();
  b1->SubNr = 1;
  auto b2 = std::make_unique<TBelasting>();
  b2->SubNr = 2;
  TBelasting* load2 = b2.get();
  k17.ElementLijst.push_back(std::move(b1));
  k17.ElementLijst.push_back(std::move(b2));
  TKabel c12;
  TVermogenSchakelaar vs3;
  TMeetveld mv4;
  TTekst t2;
  I->KnoopIndex.Set(17, &k17);
  I->KnoopIndex.Set(4711, &k17);
  I->KabelIndex.Set(12, &c12);
  I->VermogenSchakelaarIndex.Set(3, &vs3);
  I->MeetveldIndex.Set(4, &mv4);
  I->TekstIndex.Set(2, &t2);
  const std::pair<const char*, TKetmarObject*> cases[] = {
      {"K12", &c12}, {"k 12", &c12}, {"N4711", &k17}, {"B17.2", load2}, {"<3", &vs3},
      {"%4", &mv4},  {"X2", &t2},    {"B17", nullptr}, {"Q1.1", nullptr}, {"", nullptr},
      {"L12", nullptr}, {"?5", nullptr}, {"Kx", nullptr}, {"\xC3\xA9", nullptr},
  };
  for (const auto& [ref, expected] : cases) EXPECT_EQ(ObjectByReference(*I, ref), expected) << ref;
  // Null covers both failures: node 17 has no load with sub number 3, and there is no node 18 at
  // all.
  EXPECT_EQ(ElementByNumber(*I, Belasting, 17, 3), nullptr);
  EXPECT_EQ(ElementByNumber(*I, Belasting, 18, 1), nullptr);
}

// These tables keep a list per node number and compare by address, so b is not found where a was
// added. The valid range is 0 to 299999: outside it adding throws, while asking simply answers
// false.
TEST(LoadutilsOudIndex, FieldTablesCoverEveryNodeNumber) {
  auto I = std::make_unique<TNetwerkLeesIndexen>();
  TMeetveld a;
  TMeetveld b;
  AddMeetveldInVeld(*I, 250000, &a);
  AddMeetveldInVeld(*I, 250000, &a);
  EXPECT_TRUE(HasMeetveldInVeld(*I, 250000, &a));
  EXPECT_FALSE(HasMeetveldInVeld(*I, 250000, &b));
  EXPECT_FALSE(HasMeetveldInVeld(*I, 249999, &a));
  EXPECT_EQ(I->MeetveldInVeld.Lists.PagesMade(), 1u);
  // Adding the same object twice keeps both entries; duplicates are not filtered out.
  EXPECT_EQ((*I->MeetveldInVeld.Lists.Find(250000))->size(), 2u);
  AddSchakelaarInVeld(*I, 299999, &a);
  AddBeveiligingInVeld(*I, 299999, &a);
  AddVerklikkerInVeld(*I, 299999, &a);
  EXPECT_TRUE(HasSchakelaarInVeld(*I, 299999, &a));
  EXPECT_TRUE(HasBeveiligingInVeld(*I, 299999, &a));
  EXPECT_TRUE(HasVerklikkerInVeld(*I, 299999, &a));
  EXPECT_FALSE(HasVerklikkerInVeld(*I, 300000, &a));
  EXPECT_THROW(AddVerklikkerInVeld(*I, 300000, &a), ERangeError);
  EXPECT_THROW(AddVerklikkerInVeld(*I, -1, &a), ERangeError);
  EXPECT_FALSE(HasVerklikkerInVeld(*I, -1, &a));
  // Node number 0: the stand-in low-voltage node of a transformer load.
  EXPECT_FALSE(HasVerklikkerInVeld(*I, 0, &a));
  AddVerklikkerInVeld(*I, 0, &a);
  EXPECT_TRUE(HasVerklikkerInVeld(*I, 0, &a));
  FreeVeldLists(*I);
  EXPECT_FALSE(HasMeetveldInVeld(*I, 250000, &a));
}

TEST(LoadutilsOudIndex, GettersByNumber) {
  auto I = std::make_unique<TNetwerkLeesIndexen>();
  TKnooppunt k12;
  TVerbinding v3;
  I->KnoopIndex.Set(12, &k12);
  I->VerbindingIndex.Set(3, &v3);
  TFieldDict f;
  ParseRecordFields("Node:12 Bad:x Unknown:77 Line:3 Growth:-15 Profile:-1 Behaviour:-4", f);
  // A non-null start value tells two outcomes apart: an absent or non-numeric field leaves the
  // variable untouched, while a valid number without an object sets it to null. Callers therefore
  // keep their default only in the first situation. Field names match regardless of case, as node
  // finds Node.
  TKnooppunt sentinel;
  TKnooppunt* k = &sentinel;
  DictionaryUtils::TryGetKnooppunt(f, "node", k, *I);
  EXPECT_EQ(k, &k12);
  k = &sentinel;
  DictionaryUtils::TryGetKnooppunt(f, "Bad", k, *I);
  EXPECT_EQ(k, &sentinel);
  DictionaryUtils::TryGetKnooppunt(f, "Missing", k, *I);
  EXPECT_EQ(k, &sentinel);
  DictionaryUtils::TryGetKnooppunt(f, "Unknown", k, *I);
  EXPECT_EQ(k, nullptr);
  TVerbinding* v = nullptr;
  DictionaryUtils::TryGetVerbinding(f, "Line", v, *I);
  EXPECT_EQ(v, &v3);
  // Negative numbers pass through the getters to the built-in objects, so nothing has to be
  // registered for the three lookups below.
  TGroei* g = nullptr;
  DictionaryUtils::TryGetGroei(f, "Growth", g, *I);
  EXPECT_EQ(g, TeVerlatenAnderhalfProcentGroei());
  TPatroon* p = nullptr;
  DictionaryUtils::TryGetPatroon(f, "Profile", p, *I);
  EXPECT_EQ(p, MiddagPatroon());
  TGedrag* b = nullptr;
  DictionaryUtils::TryGetGedrag(f, "Behaviour", b, *I);
  EXPECT_EQ(b, WonenGedrag());
}

// ---- Resolution ----

TStringList* Park(TKetmarObject& Obj, int Slot) {
  auto lines = std::make_unique<TParkedLines>();
  // The pointer is taken before the move and stays valid, since moving a unique_ptr does not move
  // what it points to. It dangles once the slot is reset, by the resolver or by parking again in
  // the same slot.
  TStringList* result = &lines->Lines;
  Obj.DevObject[Slot].Parked = std::move(lines);
  return result;
}

// Supplies a network with one node, registered as number 8. Objects are held by unique_ptr, so the
// raw pointers in the tables stay good when the owning lists grow.
struct LoadutilsOudResolve : ::testing::Test {
  TNetwerkPtr N = NewNetwerk();
  std::unique_ptr<TNetwerkLeesIndexen> I = std::make_unique<TNetwerkLeesIndexen>();
  TKnooppunt* K8 = nullptr;

  void SetUp() override {
    N->KnoopLijst.push_back(std::make_unique<TKnooppunt>());
    K8 = N->KnoopLijst.back().get();
    I->KnoopIndex.Set(8, K8);
  }
  template <class T>
  T* AddVs(int32_t Nr) {
    N->SecundairLijst.push_back(std::make_unique<T>());
    T* vs = CheckedCast<T>(N->SecundairLijst.back().get());
    // Only breakers are registered here. For another class the number is ignored, so the tests
    // pass 0 and enter a measure field in its own table themselves.
    if constexpr (std::is_same_v<T, TVermogenSchakelaar>) I->VermogenSchakelaarIndex.Set(Nr, vs);
    return vs;
  }
  template <class T>
  T* AddElement() {
    K8->ElementLijst.push_back(std::make_unique<T>());
    return CheckedCast<T>(K8->ElementLijst.back().get());
  }
};

// A nonzero slot is looked up, its result overwrites the pointer and the slot goes back to 0.
// Number 12 has no node, so the load loses the pointer it had; the coil's slot is 0, so its
// pointer stays.
TEST_F(LoadutilsOudResolve, NumberSlots) {
  TBelasting* load = AddElement<TBelasting>();
  load->DevInt[2] = 12;  // no node 12
  load->AardingsKnooppunt = K8;
  TSpoel* spoel = AddElement<TSpoel>();
  spoel->AardingsKnooppunt = K8;  // slot 0 keeps it
  TSynGen* gen = AddElement<TSynGen>();
  gen->DevInt[1] = 8;
  N->TakLijst.push_back(std::make_unique<TTrafo>());
  TTrafo* t5 = CheckedCast<TTrafo>(N->TakLijst.back().get());
  N->TakLijst.push_back(std::make_unique<TTrafo>());
  TTrafo* t = CheckedCast<TTrafo>(N->TakLijst.back().get());
  I->TrafoIndex.Set(5, t5);
  // The meaning of a slot depends on the class: DevInt[1] is the master transformer here but the
  // control node on the generator above. The control node of a transformer comes as a
  // floating-point number in DevReal[1].
  t->DevInt[1] = 5;
  t->DevReal[1] = 8.0;
  t->DevReal[2] = 1e300;  // not a slot of a transformer: left alone
  ResolveNumberReferences(*I, *N);
  EXPECT_EQ(load->AardingsKnooppunt, nullptr);
  EXPECT_EQ(load->DevInt[2], 0);
  EXPECT_EQ(spoel->AardingsKnooppunt, K8);
  EXPECT_EQ(gen->RegelKnooppunt, K8);
  EXPECT_EQ(t->SpanningsRegeling.MeesterTrafo, t5);
  EXPECT_EQ(t->SpanningsRegeling.RegelKnooppunt, K8);
  EXPECT_EQ(t->DevReal[1], 0);
  EXPECT_EQ(t->DevReal[2], 1e300);
}

TEST_F(LoadutilsOudResolve, BreakerEntries) {
  TVermogenSchakelaar* vs3 = AddVs<TVermogenSchakelaar>(3);
  TVermogenSchakelaar* vs4 = AddVs<TVermogenSchakelaar>(4);
  TVermogenSchakelaar* vs5 = AddVs<TVermogenSchakelaar>(5);
  TVermogenSchakelaar* vs7 = AddVs<TVermogenSchakelaar>(7);
  TMeetveld* mv4 = AddVs<TMeetveld>(0);
  I->MeetveldIndex.Set(4, mv4);
  // The unreadable x is skipped without losing the 5 after it. A breaker may also name itself, as
  // 3 does here.
  vs3->DevString[2] = "3 4 x 5";
  *Park(*vs3, 1) = {"7", "2 7 1", "9", "1 7 -32768"};
  *Park(*vs3, 2) = {"1 5", "1 9"};
  *Park(*vs3, 3) = {"%4", "4", "K1"};
#if defined(NORVATH_PRODUCT_KETMAR)
  *Park(*K8, 1) = {"7", "99"};  // a node's differential-protection breakers
#endif
  ResolveNumberReferences(*I, *N);
  EXPECT_EQ(vs3->ReserveSchakelaars, (TRefList<TVermogenSchakelaar>{vs3, vs4, vs5}));
  EXPECT_EQ(vs3->DevString[2], "");
  ASSERT_EQ(vs3->BlokkeerBeveiligingen.size(), 3u);
  EXPECT_EQ(vs3->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, vs7);
  EXPECT_EQ(vs3->BlokkeerBeveiligingen[0].BeveiligingIndex, 0);
  EXPECT_EQ(vs3->BlokkeerBeveiligingen[1].BeveiligingIndex, 2);
  EXPECT_EQ(vs3->BlokkeerBeveiligingen[1].BlokkeerBeveiligingIndex, 1);
  EXPECT_EQ(vs3->BlokkeerBeveiligingen[2].BlokkeerBeveiligingIndex, -32768);
  // These lines hold a protection index and then the breaker, so 1 5 points at breaker 5, and 1 9
  // is dropped because 9 is unknown.
  ASSERT_EQ(vs3->MeeneemSchakelaars.size(), 1u);
  EXPECT_EQ(vs3->MeeneemSchakelaars[0].MeeneemSchakelaar, vs5);
  // A measuring point may carry a sign, as in %4, or be a bare number, which means a breaker. K1
  // finds no cable and is left out.
  EXPECT_EQ(vs3->Differentiaal.AndereMeetpunten, (TRefList<TSecundair>{mv4, vs4}));
#if defined(NORVATH_PRODUCT_KETMAR)
  EXPECT_EQ(K8->DifferentiaalBeveiliging.VermogenSchakelaars, (TRefList<TVermogenSchakelaar>{vs7}));
#endif
  for (int s = 1; s <= 3; ++s) EXPECT_FALSE(vs3->DevObject[s].Parked);
  EXPECT_FALSE(K8->DevObject[1].Parked);
}

TEST_F(LoadutilsOudResolve, BadReferencesRaise) {
  // Registered as number 1 so that the breaker named in the first three lines exists and the index
  // is the only bad value.
  TVermogenSchakelaar* vs = AddVs<TVermogenSchakelaar>(1);
  // A protection index beyond 16 bits is the range error, in either entry.
  for (const auto& [slot, line] : {std::pair{1, "1 1 70000"}, std::pair{1, "-40000 1 1"}, std::pair{2, "40000 1"}}) {
    *Park(*vs, slot) = {line};
    EXPECT_THROW(ResolveNumberReferences(*I, *N), ERangeError) << line;
    // The exception cuts the resolve short, so the line is removed here; if it were still parked,
    // it would raise again in the next case.
    vs->DevObject[slot].Parked.reset();
  }
  *Park(*vs, 3) = {"N8"};  // a node is no measuring point
  // Node 8 is found but has the wrong class, which is an error, unlike a reference that finds
  // nothing and is dropped.
  EXPECT_THROW(ResolveNumberReferences(*I, *N), EInvalidCast);
  *Park(*vs, 3) = {};
#if defined(NORVATH_PRODUCT_KETMAR)
  *Park(*K8, 1) = {"x"};
  // In a node's breaker lines a non-number raises, although the same x is skipped in a breaker's
  // reserve list.
  EXPECT_THROW(ResolveNumberReferences(*I, *N), EConvertError);
#endif
}

TEST_F(LoadutilsOudResolve, RoleLines) {
  TSpoel* spoel = AddElement<TSpoel>();
  *Park(*spoel, 1) = {"aardingsknooppunt=8", "geen regel"};
  TSpoel* other = AddElement<TSpoel>();
  *Park(*other, 1) = {"Aardingsknooppunt=8"};
  TAsynMot* mot = AddElement<TAsynMot>();
  *Park(*mot, 1) = {"aardingsknooppunt=8"};
  TAccu* accu = AddElement<TAccu>();
  TMeetveld* mv2 = AddVs<TMeetveld>(0);
  I->MeetveldIndex.Set(2, mv2);
  *Park(*accu, 1) = {" Pregelingmeetveld = 2 "};
  TVermogenSchakelaar* vs1 = AddVs<TVermogenSchakelaar>(1);
  *Park(*vs1, 1) = {"reservevermogenschakelaar=1", "reservevermogenschakelaar=1", "blokkeerbeveiliging=3 1 2",
                    "differentiaalbeveiligingandermeetpunt=%2"};
  // A load's measure fields and a node's breakers are Ketmar roles: a Dorv
  // load and node pass their lines by.
  TBelasting* load = AddElement<TBelasting>();
  *Park(*load, 1) = {"PIregelingmeetveld[2]=2", "aardingsknooppunt=8"};
  *Park(*K8, 1) = {"differentiaalbeveiligingvermogenschakelaar=1", "differentiaalbeveiligingvermogenschakelaar=5"};
  // Role names are case-sensitive, so the capital A on the second coil is ignored, while blanks
  // around name and value are trimmed. Text without an equals sign, and a role the class does not
  // have, as on the motor, are passed over quietly. Repeating the reserve line adds the breaker
  // twice.
  ResolveRoleReferences(*I, *N);
  EXPECT_EQ(load->AardingsKnooppunt, K8);
#if defined(NORVATH_PRODUCT_KETMAR)
  EXPECT_EQ(load->PIregeling.Meetvelden[2], mv2);
  EXPECT_EQ(K8->DifferentiaalBeveiliging.VermogenSchakelaars, (TRefList<TVermogenSchakelaar>{vs1}));
#endif
  EXPECT_EQ(spoel->AardingsKnooppunt, K8);
  EXPECT_EQ(other->AardingsKnooppunt, nullptr);
  EXPECT_EQ(accu->Inverter.PIregeling.Meetvelden[1], mv2);
  EXPECT_EQ(vs1->ReserveSchakelaars.size(), 2u);
  ASSERT_EQ(vs1->BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(vs1->BlokkeerBeveiligingen[0].BeveiligingIndex, 3);
  EXPECT_EQ(vs1->Differentiaal.AndereMeetpunten, (TRefList<TSecundair>{mv2}));
  // Lines are released even on objects where none of them applied, so no parked text outlives the
  // resolve step.
  for (TKetmarObject* o : std::initializer_list<TKetmarObject*>{spoel, other, mot, accu, vs1, load, K8})
    EXPECT_FALSE(o->DevObject[1].Parked);
}

// ---- Old-format holders ----

#if defined(NORVATH_PRODUCT_KETMAR)
// The Ketmar old growth: a scaling and a growth per year.
TEST(LoadutilsOudHolders, CopyToGroei) {
  // Alternate makes the yearly growth switch between 1 and -1 percent; otherwise it is 2 percent
  // in each year. First holds the leading results only.
  struct Case {
    TOudeGroeiSoort Soort;
    double Schaling0;
    bool Alternate;
    std::vector<double> First;
  };
  const Case cases[] = {
      {bgExponentieel, 1, false, {1, 1.02, 1.04, 1.061, 1.082}},
      {bgLineair, 1, false, {1, 1.02, 1.04, 1.06, 1.08}},
      {bgLineair, 0.9, true, {0.9, 1.01, 1, 1.01, 1}},
  };
  for (const Case& c : cases) {
    TOwned<TOudeGroei> oud = CreateOudeGroei();
    EXPECT_EQ(oud->GroeiSoort, bgExponentieel);
    oud->GroeiSoort = c.Soort;
    oud->Nr = 4;
    oud->Naam = "g";
    oud->Schaling[0] = c.Schaling0;
    for (int j = 1; j <= 30; ++j) oud->Groei[j] = c.Alternate ? (j % 2 ? 1 : -1) : 2;
    TGroei g;
    CopyToGroei(*oud, g);
    ASSERT_EQ(g.Schaling.size(), 31u);
    ASSERT_EQ(g.Datum.size(), 31u);
    // Exponential results are rounded to three decimals: 1.02³ = 1.061208 gives 1.061. In the
    // third case the 0.9 of year 0 does not carry over: year 1 is 1 + 0.01 = 1.01, and the next -1
    // percent brings it back to 1.
    for (size_t i = 0; i < c.First.size(); ++i) EXPECT_DOUBLE_EQ(g.Schaling[i], c.First[i]) << i;
    // Entries lie a year apart: 46023 - 45658 = 365 days, and the last is 10957 days on, which is
    // 30 × 365 plus 7 leap days.
    EXPECT_EQ(g.Datum[0], 45658);
    EXPECT_EQ(g.Datum[1], 46023);
    EXPECT_EQ(g.Datum[30], 56615);
    EXPECT_EQ(g.Nr, 4);
    EXPECT_EQ(g.Naam, "g");
    EXPECT_EQ(g.GUID, oud->GUID);
  }
}

// The out node is the first one without differential protection: node 1 in the second case, null
// in the last, where all have it. The result is judged separately: 0.4 against 10 makes it false
// although a node was found, while a voltage of 0 does not count as different. Two breakers alone
// give false and null.
TEST(LoadutilsOudHolders, TryFindKnooppunt) {
  struct Case {
    std::vector<double> Unoms;
    std::vector<bool> HasDiff;
    bool Result;
    int Node;  // index of the out node, -1 for nil
  };
  const Case cases[] = {
      {{10, 10}, {false, false}, false, -1},
      {{10, 10, 0.4}, {true, false, false}, false, 1},
      {{0, 10, 10}, {false, false, false}, true, 0},
      {{10, 10, 10}, {true, true, true}, true, -1},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<TKnooppunt>> nodes;
    std::vector<std::unique_ptr<TVermogenSchakelaar>> breakers;
    TDifferentiaalBeveiliging db;
    for (size_t i = 0; i < c.Unoms.size(); ++i) {
      nodes.push_back(std::make_unique<TKnooppunt>());
      nodes.back()->Unom = c.Unoms[i];
      nodes.back()->DifferentiaalBeveiliging.Aanwezig = c.HasDiff[i];
      breakers.push_back(std::make_unique<TVermogenSchakelaar>());
      breakers.back()->KetmarObject = nodes.back().get();
      db.VermogenSchakelaars.push_back(breakers.back().get());
    }
    // Starting from a real node proves that the call itself sets the variable to null.
    TKnooppunt* out = nodes.empty() ? nullptr : nodes[0].get();
    EXPECT_EQ(TryFindKnooppunt(db, out), c.Result);
    EXPECT_EQ(out, c.Node < 0 ? nullptr : nodes[static_cast<size_t>(c.Node)].get());
  }
}

TEST(LoadutilsOudHolders, TryFindKnooppuntPassesBreakersWithoutNode) {
  TKnooppunt a, b;
  a.Unom = b.Unom = 10;
  TVermogenSchakelaar loose, va, vb;  // loose has no host
  va.KetmarObject = &a;
  vb.KetmarObject = &b;
  TDifferentiaalBeveiliging db;
  // The hostless breaker and the null entry are passed over when picking the node, yet they count
  // toward the number of breakers: two hosted nodes alone gave false in the test above, and here
  // the result is true.
  db.VermogenSchakelaars = {&loose, &va, &vb, nullptr};
  TKnooppunt* out = nullptr;
  EXPECT_TRUE(TryFindKnooppunt(db, out));
  EXPECT_EQ(out, &a);
}

#else
// The Dorv old growth: one scaling and one growth serve every year.
TEST(LoadutilsOudHolders, CopyToGroei) {
  struct Row {
    TOudeGroeiSoort soort;
    double schaling;
    double groei;
    std::vector<double> first;
    double last;
  };
  // Linear growth is taken from the starting scaling, not from the year before: 0.9 × (1 - 0.01) =
  // 0.891, and after 30 years 0.9 × (1 - 0.30) = 0.63. Exponential growth compounds, so 1.02³⁰ is
  // rounded to 1.811.
  const Row rows[] = {
      {bgExponentieel, 1, 2, {1, 1.02, 1.04, 1.061, 1.082}, 1.811},
      {bgLineair, 1, 2, {1, 1.02, 1.04, 1.06, 1.08}, 1.6},
      {bgLineair, 0.9, -1, {0.9, 0.891, 0.882, 0.873, 0.864}, 0.63},
  };
  for (const auto& row : rows) {
    TOwned<TOudeGroei> oud = CreateOudeGroei();
    // A new holder must be neutral, with scaling 1 and growth 0, and already have its own GUID,
    // because the conversion copies that GUID to the new growth.
    EXPECT_EQ(oud->Schaling, 1.0);
    EXPECT_EQ(oud->Groei, 0.0);
    EXPECT_EQ(oud->GroeiSoort, bgExponentieel);
    EXPECT_NE(oud->GUID, EmptyGUID);
    oud->GroeiSoort = row.soort;
    oud->Schaling = row.schaling;
    oud->Groei = row.groei;
    oud->Nr = 7;
    TGroei g;
    CopyToGroei(*oud, g);
    ASSERT_EQ(g.Schaling.size(), 31u);
    for (size_t i = 0; i < row.first.size(); ++i) EXPECT_DOUBLE_EQ(g.Schaling[i], row.first[i]) << i;
    EXPECT_DOUBLE_EQ(g.Schaling[30], row.last);
    EXPECT_EQ(g.Datum.size(), 31u);
    EXPECT_EQ(g.Nr, 7);
    EXPECT_EQ(g.GUID, oud->GUID);
  }
}
#endif

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
