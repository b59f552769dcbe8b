/*
 * Tests the factories, presentation helpers and release routines of the network model, from the
 * defaults a new object gets to what is gone once it is freed. Most tests run on a fixture that
 * swaps the platform for a hand-set clock and counting GUIDs, so creation times and identities can
 * be predicted. Tables of named factory functions let one loop cover the element, branch and
 * secondary kinds, and a helper turns a voltage into a node that the test keeps alive. The release
 * tests build graphs that mix owning and plain pointers, free them, and then check counters,
 * emptied fields and the objects that must survive. Differences between the two product builds are
 * chosen by preprocessor blocks or by ByProduct.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/data.h"
#include "model/free.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/soort.h"
#if defined(NORVATH_PRODUCT_DORV)
#include "entry/loadutils_oud.h"
#include "model/aansluiting.h"
#endif
#include "platform/seam.h"
#include "productrows.h"

using namespace norvath;
using norvath::testrows::ByProduct;

namespace {

// A clock the test sets; GUIDs numbered from 1. Safe to use from threads.
class TTestSeam : public TPlatformSeam {
 public:
  // Atomic because the thread test has several threads creating objects at once, and each creation
  // may read the clock through Now while another does the same.
  std::atomic<TDateTime> Nu{0};
  TDateTime Now() override { return Nu.load(); }
  // The atomic increment returns a different value to each caller, so two threads cannot get the
  // same GUID. Only D1 is filled, and counting from 1 keeps it nonzero, so tests may compare
  // identities by D1 alone.
  TGUID NewGUID() override {
    TGUID g;
    g.D1 = ++count_;
    return g;
  }
  // Ignores its bound and answers 0, which lies in range for a positive bound and keeps results
  // the same on each run.
  int32_t Random(int32_t) override { return 0; }

 private:
  // Belongs to the seam object, so numbering starts again at 1 with each new fixture. GUIDs are
  // distinct within one test, not across tests.
  std::atomic<uint32_t> count_{0};
};

// GoogleTest makes a fresh fixture for each test. The last creation time is not kept here, so a
// test that needs it first creates an object and reads its Creatietijd.
class Factories : public ::testing::Test {
 protected:
  TTestSeam seam_;
  // Declared after seam_, so it is built later and destroyed earlier: the override never refers to
  // a seam that is already gone. Objects local to a test body are released before either of them.
  TSeamOverride use_{seam_};
};

// Compared with ==, which is exact because the tables hold this very constant. No voltage in the
// tables is negative, so it cannot be taken for a real one.
constexpr double kNoNode = -1;  // in the tables: no node at that side

// A node of the given voltage, or nil for kNoNode (kept alive by holder).
TKnooppunt* NodeOf(double unom, std::vector<TOwned<TKnooppunt>>& holder) {
  // Nothing is added to holder on this path, and the factories under test receive a real nil
  // instead of a node with voltage -1.
  if (unom == kNoNode) return nullptr;
  holder.push_back(CreateKnooppunt(nullptr));
  holder.back()->Unom = unom;
  // The pointer stays valid when holder grows, since the vector moves the owners and not the
  // nodes. The holder must outlive whatever refers to the node, so tests declare it before the
  // objects they create.
  return holder.back().get();
}

// Counts its own release: proves that what holds it was released, once.
struct TTeller : TObject {
  explicit TTeller(int& teller) : Teller(teller) {}
  // A leak leaves the count too low and a second release makes it too high, so one comparison
  // finds both. The destructor overrides the one of TObject, so it also runs when the object is
  // deleted through a base pointer.
  ~TTeller() override { ++Teller; }
  // A reference, so the int must live longer than the object in which the counter is parked.
  int& Teller;
};

using TElementFactory = TOwned<TElement> (*)(TKnooppunt*);

// Table of element kinds, each with a lambda that converts the kind's own owner type to
// TOwned<TElement>. The order matters: the large FreeNetwerk test fills a node's ElementLijst in
// table order and takes entry 5 as the load. New kinds should therefore go at the end.
const std::vector<std::pair<const char*, TElementFactory>>& ElementFactories() {
  // Built once, on the first call, and handed out by reference. The lambdas capture nothing, which
  // is what lets them convert to plain function pointers.
  static const std::vector<std::pair<const char*, TElementFactory>> factories = {
      {"Netvoeding", [](TKnooppunt* k) -> TOwned<TElement> { return CreateNetvoeding(k); }},
      {"SynGen", [](TKnooppunt* k) -> TOwned<TElement> { return CreateSynGen(k); }},
      {"SynMot", [](TKnooppunt* k) -> TOwned<TElement> { return CreateSynMot(k); }},
      {"AsynGen", [](TKnooppunt* k) -> TOwned<TElement> { return CreateAsynGen(k); }},
      {"AsynMot", [](TKnooppunt* k) -> TOwned<TElement> { return CreateAsynMot(k); }},
      {"Belasting", [](TKnooppunt* k) -> TOwned<TElement> { return CreateBelasting(k); }},
      {"TrafoBel", [](TKnooppunt* k) -> TOwned<TElement> { return CreateTrafoBel(k); }},
      {"Condensator", [](TKnooppunt* k) -> TOwned<TElement> { return CreateCondensator(k); }},
      {"Spoel", [](TKnooppunt* k) -> TOwned<TElement> { return CreateSpoel(k); }},
      {"Nultrafo", [](TKnooppunt* k) -> TOwned<TElement> { return CreateNultrafo(k); }},
      {"Windturbine", [](TKnooppunt* k) -> TOwned<TElement> { return CreateWindturbine(k); }},
      {"Accu", [](TKnooppunt* k) -> TOwned<TElement> { return CreateAccu(k); }},
      {"PV", [](TKnooppunt* k) -> TOwned<TElement> { return CreatePV(k); }},
      {"Opwekker", [](TKnooppunt* k) -> TOwned<TElement> { return CreateOpwekker(k); }},
  };
  // Returning a reference is valid because the static table lives until the program ends.
  return factories;
}

using TTakFactory = TOwned<TTak> (*)(TKnooppunt*, TKnooppunt*);

// Table of branch kinds, each called with the first and the second node. The network argument is
// nil throughout, so these entries show what a branch gets from its nodes alone. Tests that need
// one particular kind find it with IsExactly and not by position.
const std::vector<std::pair<const char*, TTakFactory>>& TakFactories() {
  static const std::vector<std::pair<const char*, TTakFactory>> factories = {
      {"Kabel", [](TKnooppunt* a, TKnooppunt* b) -> TOwned<TTak> { return CreateKabel(nullptr, a, b); }},
      {"Verbinding",
       [](TKnooppunt* a, TKnooppunt* b) -> TOwned<TTak> { return CreateVerbinding(nullptr, a, b); }},
      {"Trafo", [](TKnooppunt* a, TKnooppunt* b) -> TOwned<TTak> { return CreateTrafo(nullptr, a, b); }},
      {"SmoorSpoel",
       [](TKnooppunt* a, TKnooppunt* b) -> TOwned<TTak> { return CreateSmoorSpoel(nullptr, a, b); }},
      {"SpecialTrafo",
       [](TKnooppunt* a, TKnooppunt* b) -> TOwned<TTak> { return CreateSpecialTrafo(nullptr, a, b); }},
      {"Link", [](TKnooppunt* a, TKnooppunt* b) -> TOwned<TTak> { return CreateLink(nullptr, a, b); }},
  };
  return factories;
}

using TSecundairFactory = TOwned<TSecundair> (*)(TKetmarObject*, int32_t);

// Table of secondary kinds, called with the owner object and a side. The side is passed as a full
// int32_t so that a test can also hand in values that do not fit in eight bits.
const std::vector<std::pair<const char*, TSecundairFactory>>& SecundairFactories() {
  static const std::vector<std::pair<const char*, TSecundairFactory>> factories = {
      {"Meetveld",
       [](TKetmarObject* o, int32_t z) -> TOwned<TSecundair> { return CreateMeetveld(nullptr, o, z); }},
      {"LastSchakelaar",
       [](TKetmarObject* o, int32_t z) -> TOwned<TSecundair> { return CreateLastSchakelaar(nullptr, o, z); }},
      {"SmeltVeiligheid",
       [](TKetmarObject* o, int32_t z) -> TOwned<TSecundair> { return CreateSmeltVeiligheid(nullptr, o, z); }},
      {"VermogenSchakelaar",
       [](TKetmarObject* o, int32_t z) -> TOwned<TSecundair> {
         return CreateVermogenSchakelaar(nullptr, o, z);
       }},
      {"Verklikker",
       [](TKetmarObject* o, int32_t z) -> TOwned<TSecundair> { return CreateVerklikker(nullptr, o, z); }},
  };
  return factories;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation time

TEST_F(Factories, CreationTimeStepsAcrossAllStampingKindsWhileTheClockStands) {
  // Every factory that stamps a creation time, in one sequence.
  std::vector<std::pair<const char*, std::function<TDateTime()>>> stampers = {
      {"Knooppunt", [] { return CreateKnooppunt(nullptr)->Creatietijd; }},
      {"DwTrafo", [] { return CreateDwTrafo(nullptr, nullptr, nullptr, nullptr)->Creatietijd; }},
      {"Tekst", [] { return CreateTekst(nullptr)->Creatietijd; }},
      {"Kader", [] { return CreateKader(nullptr)->Creatietijd; }},
      {"Legenda", [] { return CreateLegenda(nullptr)->Creatietijd; }},
  };
  // The init-capture copies the function pointer, because before C++20 a structured binding cannot
  // be captured by its plain name. The lambda also reads the time out of a temporary object, which
  // is released as soon as the statement ends.
  for (const auto& [naam, f] : TakFactories()) {
    stampers.emplace_back(naam, [f = f] { return f(nullptr, nullptr)->Creatietijd; });
  }
  // Elements take a single node, and nil will do here, since only the time stamp is read.
  for (const auto& [naam, f] : ElementFactories()) {
    stampers.emplace_back(naam, [f = f] { return f(nullptr)->Creatietijd; });
  }
  // Nil owner and side 0 are valid input for the secondary kinds, so no host object is needed that
  // would itself step the clock.
  for (const auto& [naam, f] : SecundairFactories()) {
    stampers.emplace_back(naam, [f = f] { return f(nullptr, 0)->Creatietijd; });
  }

  // Kinds without a creation time must not advance the last one.
  auto kabel = CreateKabel(nullptr, nullptr, nullptr);
  // The cable, the text and the legend are made once and before the starting time is read, because
  // creating them steps the clock. Adding parts to them inside the lambda below must not.
  auto tekst = CreateTekst(nullptr);
  auto legenda = CreateLegenda(nullptr);
  // Runs between each two stamps. Most results are dropped and so released at once, which means
  // that neither making nor releasing such an object may touch the last time.
  auto zonderStempel = [&] {
    CreateSheet(nullptr);
    CreateSheetWithoutNetwerk();
    CreateGedrag(nullptr);
    CreateGroei(nullptr);
    CreatePatroon(nullptr);
    CreateSelectie();
    CreateRailSysteem(nullptr);
    CreateMutueel();
    CreateVariant();
    CreateScenario();
    CreateDynamischenCasus();
    AddKabeldeel(kabel.get(), false);
    AddTekstPresentatie(tekst.get(), nullptr, 0, 0);
    AddLegendaCel(legenda.get());
    // CreateNetwerk returns a plain pointer, unlike the factories above, so it has to be handed to
    // FreeNetwerk or it would leak.
    FreeNetwerk(CreateNetwerk());
  };

  seam_.Nu = 0;  // never past the last creation time
  // Fixes the starting point: the value itself is unknown, but from here on each stamp is compared
  // with the one before it.
  TDateTime vorige = CreateKnooppunt(nullptr)->Creatietijd;
  for (const auto& [naam, stamp] : stampers) {
    zonderStempel();
    const TDateTime t = stamp();
    // The step is 1e-10 of a day, about 8.6 microseconds. Exact equality works because the
    // expected value is formed by the same addition in double. Near 46000 neighbouring doubles lie
    // about 7e-12 apart, so a step of this size is not lost in rounding.
    EXPECT_EQ(t, vorige + 1e-10) << naam;
    // Continue from the measured time, so one wrong kind fails on its own and does not make the
    // kinds after it fail as well.
    vorige = t;
  }
}

TEST_F(Factories, CreationTimeIsTheClockOnceItHasMovedPastTheLast) {
  seam_.Nu = 0;
  // With the clock at 0 this time comes from stepping, which gives a known last value to place the
  // clock around.
  const TDateTime laatste = CreateKnooppunt(nullptr)->Creatietijd;

  // 1e-6 is ten thousand steps past the last time, so the clock is ahead and its value must be
  // taken unchanged, without an extra step.
  seam_.Nu = laatste + 1e-6;
  EXPECT_EQ(CreateTekst(nullptr)->Creatietijd, laatste + 1e-6);

  // The clock set back an hour: steps on from the last time handed out.
  seam_.Nu = laatste - 1.0 / 24;
  const TDateTime a = CreateKnooppunt(nullptr)->Creatietijd;
  const TDateTime b = CreateKnooppunt(nullptr)->Creatietijd;
  // The last time handed out was the text's, laatste + 1e-6. The clock now stands lower, so the
  // next one is that time plus one step, and b below follows one step later.
  EXPECT_EQ(a, laatste + 1e-6 + 1e-10);
  EXPECT_EQ(b, a + 1e-10);

  // The clock equal to the last time still steps.
  seam_.Nu = b;
  EXPECT_EQ(CreateKnooppunt(nullptr)->Creatietijd, b + 1e-10);

  // The last time is now laatste + 1e-6 plus three steps, 3e-10 in all. The clock at laatste +
  // 2e-6 is past that and takes over again.
  seam_.Nu = laatste + 2e-6;
  EXPECT_EQ(CreateKnooppunt(nullptr)->Creatietijd, laatste + 2e-6);
}

TEST_F(Factories, CreationTimesStayDistinctAndIncreasingAcrossThreads) {
  seam_.Nu = 0;  // every thread steps from the shared last time at once
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  // Sized before the threads start. Each thread appends only to its own inner vector and the outer
  // one does not change, so the test needs no lock.
  std::vector<std::vector<TDateTime>> tijden(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&tijden, i] {
      // Each text is released right after its time is read, so creating and releasing overlap
      // between the threads.
      for (int n = 0; n < kPerThread; ++n) tijden[i].push_back(CreateTekst(nullptr)->Creatietijd);
    });
  }
  // The results may be read only after all threads have been joined.
  for (std::thread& t : threads) t.join();

  std::set<TDateTime> alle;
  for (const std::vector<TDateTime>& reeks : tijden) {
    // Sorted also allows equal neighbours; duplicates, within a thread or between threads, are
    // caught by the size of the set below.
    EXPECT_TRUE(std::is_sorted(reeks.begin(), reeks.end()));
    alle.insert(reeks.begin(), reeks.end());
  }
  // 4 threads times 2000 texts must give 8000 different times. A stamp that read and stored the
  // last time without protection could hand out the same one twice, and the set would be smaller.
  EXPECT_EQ(alle.size(), static_cast<size_t>(kThreads * kPerThread));
}

// ---------------------------------------------------------------------------
// Defaults

TEST_F(Factories, NetworkObjectsGetNewGuidsAndStartUnforcedUnselectedAndUndrawn) {
  // Held through the common base so that one loop can check them all. The first two places matter:
  // further down, entry 0 is cast to a node and entry 1 to a three-winding transformer.
  std::vector<TOwned<TKetmarObject>> objecten;
  objecten.push_back(CreateKnooppunt(nullptr));
  objecten.push_back(CreateDwTrafo(nullptr, nullptr, nullptr, nullptr));
  objecten.push_back(CreateTekst(nullptr));
  objecten.push_back(CreateKader(nullptr));
  objecten.push_back(CreateLegenda(nullptr));
  for (const auto& [naam, f] : TakFactories()) objecten.push_back(f(nullptr, nullptr));
  for (const auto& [naam, f] : ElementFactories()) objecten.push_back(f(nullptr));
  for (const auto& [naam, f] : SecundairFactories()) objecten.push_back(f(nullptr, 0));

  std::set<uint32_t> guids;
  for (const TOwned<TKetmarObject>& obj : objecten) {
    EXPECT_FALSE(obj->GUID.IsEmpty());
    // D1 is enough to tell these apart, since the test seam fills no other part of the GUID.
    guids.insert(obj->GUID.D1);
    EXPECT_FALSE(obj->ForceDeleted);
    EXPECT_FALSE(obj->ForceUndeleted);
    EXPECT_FALSE(obj->Selected);
    EXPECT_TRUE(obj->Presentaties.empty());
    EXPECT_EQ(obj->WerkBlok, nullptr);  // the work block comes on first use
  }
  // So does the result block of each kind that has one.
  EXPECT_EQ(CheckedCast<TKnooppunt>(objecten[0].get())->ResultBlok, nullptr);
  EXPECT_EQ(CheckedCast<TDwTrafo>(objecten[1].get())->ResultBlok, nullptr);
  // ResultBlok is declared by each family and not by the common base, so the family has to be
  // found first. Texts, frames and legends match none of the casts and pass through unchecked.
  for (const TOwned<TKetmarObject>& obj : objecten) {
    if (auto* tak = dynamic_cast<TTak*>(obj.get())) {
      EXPECT_EQ(tak->ResultBlok, nullptr);
    } else if (auto* element = dynamic_cast<TElement*>(obj.get())) {
      EXPECT_EQ(element->ResultBlok, nullptr);
    } else if (auto* secundair = dynamic_cast<TSecundair*>(obj.get())) {
      EXPECT_EQ(secundair->ResultBlok, nullptr);
    }
  }
  // 5 single kinds, 6 branches, 14 elements and 5 secondary kinds make 30 objects, so 30 different
  // numbers are expected.
  EXPECT_EQ(guids.size(), objecten.size());

  // The other kinds with an identity get one too; a sheet its own each time.
  EXPECT_NE(CreateSheet(nullptr)->GUID, CreateSheetWithoutNetwerk()->GUID);
  // Each object is a temporary that lives until the end of its statement, long enough to read its
  // GUID.
  EXPECT_FALSE(CreateGroei(nullptr)->GUID.IsEmpty());
  EXPECT_FALSE(CreateGroeiWithoutNetwerk()->GUID.IsEmpty());
  EXPECT_FALSE(CreateSelectie()->GUID.IsEmpty());
  EXPECT_FALSE(CreateRailSysteem(nullptr)->GUID.IsEmpty());
}

// Each side is judged by its own node. In the table a voltage from 1 up to and including 30 gives
// sD, and a lower, higher or missing one gives sYN.
TEST_F(Factories, TwoWindingTransformerFollowsTheWindingRule) {
  struct Case {
    double u1, u2;
    TSchakeling schak1, schak2;
    int klok, n1, n2;
  };
  // The clock number is 5 where the two sides differ and 0 where they are equal. For 0.4 / 10 the
  // sides are sYN and sD, which gives 5, with N1 = 1 and N2 = 0. The pairs 0.99 / 1 and 30 / 30.5
  // sit on the edges of the rule.
  const Case cases[] = {
      {0.4, 10, sYN, sD, 5, 1, 0},       {1, 30, sD, sD, 0, 0, 0},
      {10, 30.5, sD, sYN, 5, 0, 1},      {kNoNode, kNoNode, sYN, sYN, 0, 1, 1},
      {0.99, 1, sYN, sD, 5, 1, 0},       {kNoNode, 10, sYN, sD, 5, 1, 0},
      {110, 150, sYN, sYN, 0, 1, 1},
  };
  for (const Case& c : cases) {
    // One holder per case, declared before the transformer, so the nodes are released after the
    // transformer that points to them.
    std::vector<TOwned<TKnooppunt>> nodes;
    auto trafo = CreateTrafo(nullptr, NodeOf(c.u1, nodes), NodeOf(c.u2, nodes));
    // Adds the voltages of the case to each failure message; a missing node shows as -1.
    SCOPED_TRACE(testing::Message() << c.u1 << " / " << c.u2);
    const TTrafotype& type = *trafo->TrafoType;
    // A missing node is recorded as voltage 0, so the marker -1 from the table must not show up
    // here.
    EXPECT_EQ(type.Unom1, c.u1 == kNoNode ? 0 : c.u1);
    EXPECT_EQ(type.Unom2, c.u2 == kNoNode ? 0 : c.u2);
    EXPECT_EQ(type.Schak1, c.schak1);
    EXPECT_EQ(type.Schak2, c.schak2);
    EXPECT_EQ(type.Klok, c.klok);
    EXPECT_EQ(type.Tapzijde, 1);
    // N1 and N2 are 1 exactly on the sides with sYN, in step with the winding chosen above.
    EXPECT_EQ(trafo->N1, c.n1);
    EXPECT_EQ(trafo->N2, c.n2);
  }
}

// The rule of the two-winding transformer, applied to three sides. Both clock numbers compare with
// side 1: Klok12 with side 2 and Klok13 with side 3.
TEST_F(Factories, ThreeWindingTransformerFollowsTheWindingRule) {
  struct Case {
    double u1, u2, u3;
    TSchakeling s1, s2, s3;
    int klok12, klok13;
  };
  // For 150 / 110 / 10 the first two sides are both sYN, so Klok12 is 0, while side 3 is sD and
  // makes Klok13 5. Without nodes the sides are all sYN and both numbers are 0.
  const Case cases[] = {
      {110, 10, 0.4, sYN, sD, sYN, 5, 0},
      {10, 0.4, 20, sD, sYN, sD, 5, 0},
      {150, 110, 10, sYN, sYN, sD, 0, 5},
      {kNoNode, kNoNode, kNoNode, sYN, sYN, sYN, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<TOwned<TKnooppunt>> nodes;
    // The nodes are made in separate statements because their pointers are compared with the
    // transformer's sides below.
    TKnooppunt* k1 = NodeOf(c.u1, nodes);
    TKnooppunt* k2 = NodeOf(c.u2, nodes);
    TKnooppunt* k3 = NodeOf(c.u3, nodes);
    auto trafo = CreateDwTrafo(nullptr, k1, k2, k3);
    SCOPED_TRACE(testing::Message() << c.u1 << " / " << c.u2 << " / " << c.u3);
    const TDwTrafoType& type = *trafo->DwTrafotype;
    EXPECT_EQ(trafo->FirstKnoop, k1);
    EXPECT_EQ(trafo->SecKnoop, k2);
    EXPECT_EQ(trafo->ThirdKnoop, k3);
    EXPECT_EQ(type.Unom3, c.u3 == kNoNode ? 0 : c.u3);
    EXPECT_EQ(type.Schak1, c.s1);
    EXPECT_EQ(type.Schak2, c.s2);
    EXPECT_EQ(type.Schak3, c.s3);
    EXPECT_EQ(type.Klok12, c.klok12);
    EXPECT_EQ(type.Klok13, c.klok13);
    // Derived from the expected winding instead of a column of its own: a side has 1 exactly where
    // it is sYN.
    EXPECT_EQ(trafo->N1, c.s1 == sYN ? 1 : 0);
    EXPECT_EQ(trafo->N2, c.s2 == sYN ? 1 : 0);
    EXPECT_EQ(trafo->N3, c.s3 == sYN ? 1 : 0);
    // The two tap sides are fixed defaults, the same for each row whatever the voltages are.
    EXPECT_EQ(type.Tapzijde_u, 1);
    EXPECT_EQ(type.Tapzijde_i, 2);
  }
}

// Here only side 1 follows the node. It is sD strictly between 1 and 35 and sYN elsewhere, while
// side 2 stays sYN, so the clock number is 5 just when side 1 is sD.
TEST_F(Factories, TransformerLoadHasItsOwnWindingRule) {
  struct Case {
    double unom;
    TSchakeling schak1;
    int klok;
  };
  // The rows sit on both edges: 1 still gives sYN and 1.01 gives sD; 34.9 gives sD and 35 gives
  // sYN. The general transformer rule differs at both ends, as it gives sD at 1 and sYN at 30.5,
  // so the two must not be merged.
  const Case cases[] = {{kNoNode, sYN, 0}, {0.4, sYN, 0}, {1, sYN, 0},  {1.01, sD, 5},
                        {10, sD, 5},       {34.9, sD, 5}, {35, sYN, 0}, {50, sYN, 0}};
  for (const Case& c : cases) {
    std::vector<TOwned<TKnooppunt>> nodes;
    auto bel = CreateTrafoBel(NodeOf(c.unom, nodes));
    SCOPED_TRACE(c.unom);
    EXPECT_EQ(bel->TrafoType->Unom1, c.unom == kNoNode ? 0 : c.unom);
    EXPECT_EQ(bel->TrafoType->Schak1, c.schak1);
    EXPECT_EQ(bel->TrafoType->Schak2, sYN);
    EXPECT_EQ(bel->TrafoType->Klok, c.klok);
    EXPECT_EQ(bel->TrafoType->Tapzijde, 1);
  }
}

// One table for the defaults that depend on voltage. Low voltage here means up to 1 and the next
// row is 10, so the table does not fix where between those the values change.
TEST_F(Factories, ElementValuesTakenFromTheNodeVoltage) {
  struct Case {
    double unom;
    double sk2nom, sk2min, rxNetvoeding;
    double rgFactor;  // Rg of both synchronous machines over Xd2sat
    double rXa, rXAsyn;
  };
  // Sk2nom is 100 times the voltage, so 0.4 gives 40 and 10 gives 1000, and without a node it is
  // 100. Sk2min is 90 percent of it. The source's R_X is 0.1 for 0.4 up to 35, but 0 at 50 and
  // without a node.
  const Case cases[] = {
      {kNoNode, 100, 90, 0, 0.15, 0.42, 0},  {0.4, 40, 36, 0.1, 0.15, 0.42, 0.42},
      {1, 100, 90, 0.1, 0.15, 0.42, 0.42},   {10, 1000, 900, 0.1, 0.07, 0.15, 0.1},
      {35, 3500, 3150, 0.1, 0.07, 0.15, 0.1}, {50, 5000, 4500, 0, 0.07, 0.15, 0.1},
  };
  for (const Case& c : cases) {
    std::vector<TOwned<TKnooppunt>> nodes;
    TKnooppunt* k = NodeOf(c.unom, nodes);
    // Turns the table's marker into the 0 that the factories store for a missing node.
    const double unom = c.unom == kNoNode ? 0 : c.unom;
    SCOPED_TRACE(c.unom);

    auto nv = CreateNetvoeding(k);
    // Compared with a few units of rounding allowed, because the value is the product of a factor
    // and a voltage that binary cannot always hold exactly.
    EXPECT_DOUBLE_EQ(nv->Sk2nom, c.sk2nom);
#if defined(NORVATH_PRODUCT_KETMAR)
    // The maximum starts equal to the nominal value; only the minimum is scaled down.
    EXPECT_DOUBLE_EQ(nv->Sk2max, c.sk2nom);
    EXPECT_DOUBLE_EQ(nv->Sk2min, c.sk2min);
    EXPECT_EQ(nv->R_X, c.rxNetvoeding);
#endif

    auto sg = CreateSynGen(k);
    EXPECT_EQ(sg->SynGenType->Unom, unom);
    // 0.2 is the default Xd2sat, so Rg is 0.15 * 0.2 = 0.03 on the low-voltage rows and 0.07 * 0.2
    // = 0.014 from 10 up. Changing the default Xd2sat therefore also changes what is expected
    // here.
    EXPECT_DOUBLE_EQ(sg->SynGenType->Rg, c.rgFactor * 0.2);
    auto sm = CreateSynMot(k);
    EXPECT_EQ(sm->SynMotType->Unom, unom);
    EXPECT_DOUBLE_EQ(sm->SynMotType->Rg, c.rgFactor * 0.2);
    EXPECT_EQ(sm->SynMotType->R_Xa, c.rXa);

    auto ag = CreateAsynGen(k);
    EXPECT_EQ(ag->AsynGenType->Unom, unom);
    // Unlike the synchronous motor's R_Xa, which is 0.42 without a node, this ratio is 0 when
    // there is no node.
    EXPECT_EQ(ag->AsynGenType->R_X, c.rXAsyn);
    auto am = CreateAsynMot(k);
    EXPECT_EQ(am->AsynMotType->Unom, unom);
    EXPECT_EQ(am->AsynMotType->R_X, c.rXAsyn);

    // The remaining kinds only copy the voltage. Each object is a temporary that is released at
    // the end of its line.
    EXPECT_EQ(CreateCondensator(k)->Unom, unom);
    EXPECT_EQ(CreateSpoel(k)->Unom, unom);
    EXPECT_EQ(CreateWindturbine(k)->WindturbineType->Unom, unom);
    EXPECT_EQ(CreateAccu(k)->Inverter.Unom, unom);
    EXPECT_EQ(CreatePV(k)->Inverter.Unom, unom);
    EXPECT_EQ(CreateSmoorSpoel(nullptr, k, nullptr)->SmoorSpoelType->Unom, unom);
    // Only the second node is given, which shows that each side takes the voltage of its own node:
    // side 1 stays 0 while side 2 gets the node's value.
    auto st = CreateSpecialTrafo(nullptr, nullptr, k);
    EXPECT_EQ(st->SpecialTrafoType->Unom1, 0);
    EXPECT_EQ(st->SpecialTrafoType->Unom2, unom);
  }
}

TEST_F(Factories, NodeDefaults) {
  auto k = CreateKnooppunt(nullptr);
  EXPECT_EQ(k->G, 1.0);
  EXPECT_EQ(k->_G, 1.0);
#if defined(NORVATH_PRODUCT_KETMAR)
  // Asserts instead of expecting, because the next line reads through the pointer.
  ASSERT_NE(k->Railtype, nullptr);
  EXPECT_TRUE(k->Railtype->Naam.empty());
  EXPECT_EQ(k->Installatie.Kb, 0.5);
  EXPECT_EQ(k->Installatie.Kt, 1.0);
  EXPECT_TRUE(k->Installatie.Kpmax);
  EXPECT_TRUE(k->Installatie.KbKpauto);
  EXPECT_EQ(k->DifferentiaalBeveiliging.Type_.InstellingSoort, 1);
  EXPECT_EQ(k->DifferentiaalBeveiliging.Type_.m, 1.0);
  EXPECT_EQ(k->DifferentiaalBeveiliging.Type_.dId, 20.0);
  EXPECT_EQ(k->Icoon.Grootte, 1);
  EXPECT_EQ(k->Icoon.TekstKleur, 0xFFFFFF);
#endif
  // A new node has voltage 0, the same number a transformer records for a missing node. That is
  // why NodeOf sets Unom only after creating the node.
  EXPECT_EQ(k->Unom, 0);
  EXPECT_EQ(k->Nr, 0);
  EXPECT_TRUE(k->Naam.empty());
}

// The branch kinds are first checked for what they share, then the cable, link and transformers
// for their own values. The nodes are 10 and 0.4 so that a mix-up of the two sides would show.
TEST_F(Factories, BranchDefaults) {
  std::vector<TOwned<TKnooppunt>> nodes;
  TKnooppunt* a = NodeOf(10, nodes);
  TKnooppunt* b = NodeOf(0.4, nodes);
  for (const auto& [naam, f] : TakFactories()) {
    auto tak = f(a, b);
    SCOPED_TRACE(naam);
    EXPECT_EQ(tak->FirstKnoop, a);
    EXPECT_EQ(tak->SecKnoop, b);
    // Both ends start closed, in the plain fields as well as in their underscored counterparts;
    // the two must start out equal.
    EXPECT_TRUE(tak->FirstClosed && tak->_FirstClosed && tak->SecClosed && tak->_SecClosed);
#if defined(NORVATH_PRODUCT_DORV)
    EXPECT_TRUE(tak->First_s_L1 && tak->First_s_L2 && tak->First_s_L3 && tak->First_s_N && tak->First_s_PE);
    EXPECT_TRUE(tak->Sec_s_L1 && tak->Sec_s_L2 && tak->Sec_s_L3 && tak->Sec_s_N && tak->Sec_s_PE);
    // The conductors are numbered by consecutive enumerators, so an int loop covers them from gL1
    // up to and including gH4.
    for (int g = gL1; g <= gH4; ++g) EXPECT_TRUE(tak->DorvFasen[g].Empty()) << g;
#endif
  }

  auto kabel = CreateKabel(nullptr, a, b);
  EXPECT_EQ(kabel->DynModel, U'P');
  EXPECT_EQ(kabel->DynSecties, 1);
  EXPECT_FALSE(kabel->DynGeenC);
  EXPECT_EQ(kabel->RailVastheid, 0);

  auto link = CreateLink(nullptr, a, b);
  // A link starts at 1 where a cable starts at 0, although both are branches.
  EXPECT_EQ(link->RailVastheid, 1);
  EXPECT_FALSE(link->Beperkt);
  EXPECT_EQ(link->Inom, 10000.0);
  EXPECT_EQ(link->Ik1s, 1000.0);

  auto st = CreateSpecialTrafo(nullptr, a, b);
  EXPECT_EQ(st->SpecialTrafoType->Unom1, 10);
  EXPECT_EQ(st->SpecialTrafoType->Tapzijde, 1);
  EXPECT_TRUE(st->SpanningsRegeling.Terugc);
  // The lists count from 1. Only the first entry gets the range -100 to 100; the second stays at
  // 0.
  EXPECT_EQ(st->SpanningsRegeling.Pmin[1], -100);
  EXPECT_EQ(st->SpanningsRegeling.Pmax[1], 100);
  EXPECT_EQ(st->SpanningsRegeling.Pmin[2], 0);
  EXPECT_EQ(st->SpanningsRegeling.Pmax[2], 0);

  auto trafo = CreateTrafo(nullptr, a, b);
  EXPECT_TRUE(trafo->SpanningsRegeling.Terugc);
  // Each of the four blocks gets the same power range in its first entry, but only block 1 can
  // also get voltage limits, and only in Dorv.
  for (int i = 1; i <= 4; ++i) {
    const TTrafoBelastingafhankelijk& k = trafo->SpanningsRegeling.Belastingafhankelijk[i];
    EXPECT_EQ(k.Pmin[1], -100);
    EXPECT_EQ(k.Pmax[1], 100);
    EXPECT_EQ(k.Pmin[2], 0);
    EXPECT_EQ(k.Pmax[2], 0);
    // Dorv: the second node's voltage is the first characteristic's limits.
    EXPECT_EQ(k.Umin[1], i == 1 ? ByProduct(0.0, 0.4) : 0.0);
    // Node b is 0.4, so in Dorv both limits of block 1 start there and leave no band between them.
    // In Ketmar, and in the other blocks, they are 0.
    EXPECT_EQ(k.Umax[1], i == 1 ? ByProduct(0.0, 0.4) : 0.0);
  }
#if defined(NORVATH_PRODUCT_KETMAR)
  // These values differ by product: Ketmar fills in all three legs, Dorv leaves them at 0.
  for (int poot = 1; poot <= 3; ++poot) {
    EXPECT_EQ(trafo->Dynamischen.KnikFlux[poot], 1.04);
    EXPECT_EQ(trafo->Dynamischen.LmVerhouding[poot], 1000.0);
    EXPECT_EQ(trafo->Dynamischen.RemanenteFluxPoot[poot], 0.7);
  }
#else
  for (int poot = 1; poot <= 3; ++poot) {
    EXPECT_EQ(trafo->Dynamischen.KnikFlux[poot], 0);
    EXPECT_EQ(trafo->Dynamischen.LmVerhouding[poot], 0);
    EXPECT_EQ(trafo->Dynamischen.RemanenteFluxPoot[poot], 0);
  }
#endif
  // The values from here to the ambient settings are the same in both products and do not depend
  // on the nodes.
  const TTrafoThermisch& th = trafo->Thermisch;
  EXPECT_EQ(th.x, 0.8);
  EXPECT_EQ(th.y, 1.3);
  EXPECT_EQ(th.k11, 0.5);
  EXPECT_EQ(th.k21, 2.0);
  EXPECT_EQ(th.k22, 2.0);
  EXPECT_EQ(th.tto, 210);
  EXPECT_EQ(th.ttw, 10);
  EXPECT_EQ(th.HotspotFactor, 1.3);
  EXPECT_EQ(th.RatedWindingOilGradient, 14.5);
  EXPECT_EQ(th.RatedTopOilRise, 60.0);
  EXPECT_EQ(th.InitialTopOilRise, 0);
  EXPECT_TRUE(th.Paper.IsThermallyUpgraded);
  EXPECT_EQ(th.Paper.Condition, icFreeAir_Moist0_5);
  EXPECT_EQ(th.Ambient.EnclosureType, etOutside);

  // The third side has no node and yet starts closed: the switch state does not depend on a node
  // being there.
  auto dw = CreateDwTrafo(nullptr, a, b, nullptr);
  EXPECT_TRUE(dw->FirstClosed && dw->_FirstClosed && dw->SecClosed && dw->_SecClosed && dw->ThirdClosed &&
              dw->_ThirdClosed);
  EXPECT_TRUE(dw->SpanningsRegeling.Terugc);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(dw->SpanningsRegeling.Belastingafhankelijk[i].Pmin[1], -100);
    EXPECT_EQ(dw->SpanningsRegeling.Belastingafhankelijk[i].Pmax[1], 100);
  }
}

TEST_F(Factories, EveryElementStartsClosedWithTheDefaultProfileAndItsProductParts) {
  std::vector<TOwned<TKnooppunt>> nodes;
  TKnooppunt* k = NodeOf(10, nodes);
  for (const auto& [naam, f] : ElementFactories()) {
    auto e = f(k);
    SCOPED_TRACE(naam);
    EXPECT_TRUE(e->Closed);
    EXPECT_TRUE(e->_Closed);
    // The element knows its node, but the factory does not enter it in the node's own list; that
    // is left to the caller.
    EXPECT_EQ(e->Knooppunt, k);
    // Compares addresses: elements share the one built-in profile and do not get a copy, so it
    // must not be changed or released through an element.
    EXPECT_EQ(e->Patroon, DefaultPatroon());
    EXPECT_EQ(e->_Patroon, DefaultPatroon());
#if defined(NORVATH_PRODUCT_KETMAR)
    // Each element has a contract object from the start in this product, with an empty list of
    // limits.
    ASSERT_NE(e->Contract, nullptr);
    EXPECT_TRUE(e->Contract->Capaciteitsbeperkingen.empty());
    EXPECT_EQ(e->Icoon.Grootte, 1);
    EXPECT_EQ(e->Icoon.TekstKleur, 0xFFFFFF);
#else
    // On a 10 kV node the neutral stays open, except for an earthing
    // transformer.
    EXPECT_TRUE(e->s_L1 && e->s_L2 && e->s_L3);
    EXPECT_EQ(e->s_N, IsExactly<TNultrafo>(e.get()));
#endif
  }
}

TEST_F(Factories, SourceAndMachineDefaults) {
  auto nv = CreateNetvoeding(nullptr);
  // ByProduct takes the Ketmar value first and the Dorv value second. Ketmar starts at 1.0, while
  // Dorv takes the node's voltage, which is 0 here for lack of a node.
  EXPECT_EQ(nv->Uref, ByProduct(1.0, 0.0));
#if defined(NORVATH_PRODUCT_KETMAR)
  EXPECT_EQ(nv->Z0_Z1, 3.0);
  EXPECT_NE(nv->HarmonischenType, nullptr);
#endif

  auto sg = CreateSynGen(nullptr);
  EXPECT_EQ(sg->Uref, ByProduct(1.0, 0.0));
  // The reference and its underscored counterpart start equal, and both match the Cosnom of the
  // machine type below.
  EXPECT_EQ(sg->Cosref, 0.95);
  EXPECT_EQ(sg->_Cosref, 0.95);
  EXPECT_EQ(sg->UQstatiek, 1.0);
  EXPECT_EQ(sg->QgrensTaktiek, 1);
  EXPECT_EQ(sg->SynGenType->Cosnom, 0.95);
  EXPECT_EQ(sg->SynGenType->Xd2sat, 0.2);
  EXPECT_EQ(sg->SynGenType->Ufmax, 1.3);
  EXPECT_EQ(sg->SynGenType->Xdsat, 1.6);
  EXPECT_EQ(sg->SynGenType->nnom, 3000.0);
  EXPECT_NE(sg->HarmonischenType, nullptr);

  auto sm = CreateSynMot(nullptr);
  EXPECT_EQ(sm->Cosref, 0.85);
  EXPECT_EQ(sm->_Cosref, 0.85);
  const TSynMotType& smt = *sm->SynMotType;
  EXPECT_EQ(smt.Cosnom, 0.85);
  EXPECT_EQ(smt.Rendement, 96.0);
  EXPECT_EQ(smt.p2, 1.25);
  EXPECT_EQ(smt.n2, 95.0);
  EXPECT_EQ(smt.p3, 0.75);
  EXPECT_EQ(smt.n3, 97.0);
  EXPECT_EQ(smt.p4, 0.5);
  EXPECT_EQ(smt.n4, 96.0);
  EXPECT_EQ(smt.p5, 0.25);
  EXPECT_EQ(smt.n5, 92.0);
  EXPECT_EQ(smt.IaInom, 5.0);

  auto ag = CreateAsynGen(nullptr);
  const TAsynGenType& agt = *ag->AsynGenType;
  EXPECT_EQ(agt.IaInom, 5.0);
  EXPECT_EQ(agt.Polen, 2);
  EXPECT_EQ(agt.Cosnom, 0.85);
  EXPECT_EQ(agt.cos2, 0.86);
  EXPECT_EQ(agt.cos3, 0.81);
  EXPECT_EQ(agt.cos4, 0.72);
  EXPECT_EQ(agt.p5, 0.25);
  EXPECT_EQ(agt.cos5, 0.5);
  // Ketmar leaves these two at 0 and Dorv fills them in. The motor further down has a different
  // speed, 2940 against 3060 for the generator.
  EXPECT_EQ(agt.Toerental, ByProduct(0.0, 3060.0));
  EXPECT_EQ(agt.KippKoppel, ByProduct(0.0, 300.0));

  auto am = CreateAsynMot(nullptr);
#if defined(NORVATH_PRODUCT_KETMAR)
  EXPECT_EQ(am->Aantal, 1);
#endif
  EXPECT_EQ(am->CosOmvormer, 1.0);
  EXPECT_EQ(am->IaInom, 5.0);
  const TAsynMotType& amt = *am->AsynMotType;
  EXPECT_EQ(amt.Rendement, 95.0);
  EXPECT_EQ(amt.cos4, 0.75);
  EXPECT_EQ(amt.n4, 94.0);
  EXPECT_EQ(amt.cos5, 0.54);
  EXPECT_EQ(amt.n5, 90.0);
  EXPECT_EQ(amt.Polen, 2);
  EXPECT_EQ(amt.Toerental, ByProduct(0.0, 2940.0));
  EXPECT_EQ(amt.KippKoppel, ByProduct(0.0, 300.0));
  EXPECT_NE(am->HarmonischenType, nullptr);

  auto nt = CreateNultrafo(nullptr);
  EXPECT_EQ(nt->N, 1);
  EXPECT_NE(nt->NulTrafoType, nullptr);

  auto op = CreateOpwekker(nullptr);
  EXPECT_EQ(op->Soort, SynGen);
  EXPECT_EQ(op->IkInom, 1.0);
}

TEST_F(Factories, LoadDefaultsReferToTheBuiltIns) {
  auto b = CreateBelasting(nullptr);
  // The load points to the shared built-in behaviour and growth. The tests compare the addresses,
  // so a copy with the same content would fail.
  EXPECT_EQ(b->Gedrag, DefaultGedrag());
  EXPECT_EQ(b->Groei, GeenGroei());
  EXPECT_EQ(b->QPatroon, nullptr);
  EXPECT_EQ(b->HarmonischenType, nullptr);  // made on first use
  // The first call makes the object and stores it in the load, and the second call must return
  // that same one. The nil check above has to come before it, since asking is what creates it.
  THarmonischenType& h = BelastingHarmonischen(*b);
  EXPECT_EQ(b->HarmonischenType.get(), &h);
  EXPECT_EQ(&BelastingHarmonischen(*b), &h);
  EXPECT_TRUE(b->HarmonischeImpedantie);
#if defined(NORVATH_PRODUCT_KETMAR)
  // The phases count from 1 to 3.
  for (int fase = 1; fase <= 3; ++fase) {
    EXPECT_EQ(b->fp[fase], 1.0);
    EXPECT_EQ(b->fq[fase], 1.0);
  }
  EXPECT_EQ(b->PUregeling.Curve.Input[1], 1.0);
  EXPECT_EQ(b->PUregeling.Curve.Output[1], 1.0);
  EXPECT_EQ(b->PIregeling.Curve.Input[1], 1.0);
  EXPECT_EQ(b->PIregeling.Curve.Output[1], 1.0);
  EXPECT_EQ(b->Pfregeling.Curve.Input_Hz[1], 50.0);
  EXPECT_EQ(b->Pfregeling.Curve.Output[1], 1.0);
  // Only the first point of the curve is filled; the points after it stay 0.
  EXPECT_EQ(b->PUregeling.Curve.Input[2], 0);
#endif

  auto tb = CreateTrafoBel(nullptr);
  // The parts inside the transformer load each carry their own references to the built-ins, so
  // each of them has to be set.
  EXPECT_EQ(tb->Belasting.Gedrag, DefaultGedrag());
  EXPECT_EQ(tb->Belasting.Groei, GeenGroei());
  EXPECT_EQ(tb->Opwekking.Groei, GeenGroei());
  EXPECT_EQ(tb->PV.Groei, GeenGroei());
  EXPECT_EQ(tb->Opwekking.Patroon, DefaultPatroon());
  EXPECT_EQ(tb->PV.Patroon, DefaultPatroon());
  EXPECT_EQ(tb->PV.IkInom, 1.0);
  EXPECT_EQ(tb->Thermisch.HotspotFactor, 1.3);
  EXPECT_TRUE(tb->Thermisch.GeupgradePapier);
  EXPECT_NE(tb->HarmonischenType, nullptr);

  auto c = CreateCondensator(nullptr);
  // Orders count from 2 to 100. Odd ones get 100 and even ones 0, so order 3 gives 100.0 and order
  // 4 gives 0.0.
  for (int orde = 2; orde <= 100; ++orde) {
    EXPECT_EQ(c->ActiefFilter.Percentages[orde], orde % 2 == 1 ? 100.0 : 0.0) << orde;
  }
}

TEST_F(Factories, InverterElementDefaults) {
  // Wind turbine and PV share their inverter curves.
  auto checkCurves = [](const auto& inv) {
    // Each row is an input with its output. Rows of zeros are unused points: a curve shorter than
    // five points must leave the rest at 0.
    const double pu[5][2] = {{0.95, 1}, {1, 1}, {1, 1}, {1.047, 1}, {1.057, 0}};
    const double pf[5][2] = {{50, 1}, {50.2, 1}, {51.5, 0.48}, {0, 0}, {0, 0}};
    const double pi[5][2] = {{0, 1}, {0.95, 1}, {1.05, 0}, {0, 0}, {0, 0}};
    // Falls from 0.5 at 0.95 through 0 at 1 to -0.5 at 1.03. The sign turns around at nominal
    // voltage, so swapping two rows would reverse the control.
    const double q[5][2] = {{0.95, 0.5}, {1, 0}, {1, 0}, {1.03, -0.5}, {1.05, -0.5}};
    // The model's curves count from 1 and the tables here from 0, hence i - 1.
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(inv.PUregeling.Curve.Input[i], pu[i - 1][0]) << i;
      EXPECT_EQ(inv.PUregeling.Curve.Output[i], pu[i - 1][1]) << i;
      EXPECT_EQ(inv.Pfregeling.Curve.Input_Hz[i], pf[i - 1][0]) << i;
      EXPECT_EQ(inv.Pfregeling.Curve.Output[i], pf[i - 1][1]) << i;
      EXPECT_EQ(inv.PIregeling.Curve.Input[i], pi[i - 1][0]) << i;
      EXPECT_EQ(inv.PIregeling.Curve.Output[i], pi[i - 1][1]) << i;
      EXPECT_EQ(inv.Qregeling.Curve.Input[i], q[i - 1][0]) << i;
      EXPECT_EQ(inv.Qregeling.Curve.Output[i], q[i - 1][1]) << i;
    }
    EXPECT_EQ(inv.Qregeling.Cosref, 1.0);
    EXPECT_TRUE(inv.Qregeling.GeenPgeenQ);
  };

  auto wt = CreateWindturbine(nullptr);
  EXPECT_EQ(wt->Aantal, 1);
  EXPECT_EQ(wt->Opgave, wtoV);
  EXPECT_EQ(wt->Ashoogte, 30.0);
  const TWindturbineType& wtt = *wt->WindturbineType;
  EXPECT_EQ(wtt.R_X, 0.1);
  EXPECT_EQ(wtt.IkInom, 1.0);
  EXPECT_EQ(wtt.WindCutIn, 3.0);
  EXPECT_EQ(wtt.WindNom, 14.0);
  EXPECT_EQ(wtt.WindCuttingOut, 25.0);
  EXPECT_EQ(wtt.WindCuttedOut, 30.0);
  // The starting wind speed, in both fields, equals the nominal one of the turbine type above,
  // 14.0.
  EXPECT_EQ(wt->Windsnelheid, 14.0);
  EXPECT_EQ(wt->_Windsnelheid, 14.0);
  checkCurves(wt->Inverter);

  auto pv = CreatePV(nullptr);
  EXPECT_EQ(pv->Schaling, 1000.0);
  EXPECT_EQ(pv->_Schaling, 1000.0);
  EXPECT_EQ(pv->Breedtegraad, 52.0);
  EXPECT_EQ(pv->Lengtegraad, 5.0);
  // The three panels get the same direction and slope, but no power, so a new PV element has no
  // installed capacity yet.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(pv->Paneel[i].Orientatie, 180.0);
    EXPECT_EQ(pv->Paneel[i].Helling, 30.0);
    EXPECT_EQ(pv->Paneel[i].Pnom, 0);
  }
  EXPECT_EQ(pv->Inverter.IkInom, 1.0);
  EXPECT_EQ(pv->Inverter.Cosk, 0.01);
  const TRendementType& r = *pv->Inverter.RendementType;
  // The name is fixed text with decimal commas. It agrees with the points below, 93 at 0.1 and 97
  // at 1, so the two should be changed together.
  EXPECT_EQ(r.Naam, "0,1 pu: 93 %; 1 pu: 97 %");
  const double pvPunten[5][2] = {{0.05, 0}, {0.1, 93}, {0.2, 95}, {0.3, 96}, {1, 97}};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.Input[i], pvPunten[i - 1][0]);
    EXPECT_EQ(r.Output[i], pvPunten[i - 1][1]);
  }
  checkCurves(pv->Inverter);
  EXPECT_NE(pv->HarmonischenType, nullptr);

  auto accu = CreateAccu(nullptr);
  EXPECT_EQ(accu->SoC, 50.0);
  EXPECT_EQ(accu->Inverter.IkInom, 1.0);
  ASSERT_NE(accu->Inverter.OplaadRendementType, nullptr);
  ASSERT_NE(accu->Inverter.OntlaadRendementType, nullptr);
  // Charging and discharging need separate objects even though their values are equal: each field
  // owns its own, and a change to one must not reach the other.
  EXPECT_NE(accu->Inverter.OplaadRendementType.get(), accu->Inverter.OntlaadRendementType.get());
  for (const TRendementType* t :
       {accu->Inverter.OplaadRendementType.get(), accu->Inverter.OntlaadRendementType.get()}) {
    EXPECT_EQ(t->Naam, "0,1..1 pu: 95 %");
    EXPECT_EQ(t->Input[1], 0);
    EXPECT_EQ(t->Output[1], 10);
    EXPECT_EQ(t->Input[2], 0.1);
    EXPECT_EQ(t->Output[2], 95);
    EXPECT_EQ(t->Input[3], 1);
    EXPECT_EQ(t->Output[3], 95);
    // The curve ends after the third point, and the following output is still 0.
    EXPECT_EQ(t->Output[4], 0);
  }
  EXPECT_EQ(accu->Inverter.PUregeling.Curve.Input[1], 1.0);
  // Unlike the wind turbine and PV curves, the battery's first point has output 0.
  EXPECT_EQ(accu->Inverter.PUregeling.Curve.Output[1], 0);
  EXPECT_EQ(accu->Inverter.PIregeling.Curve.Input[1], 1.0);
  EXPECT_EQ(accu->Inverter.Qregeling.Curve.Input[1], 1.0);
  EXPECT_EQ(accu->Inverter.Qregeling.Cosref, 1.0);
  EXPECT_TRUE(accu->Inverter.Qregeling.GeenPgeenQ);
  EXPECT_NE(accu->HarmonischenType, nullptr);
}

TEST_F(Factories, SecondaryObjectsSitOnTheirOwnerWithAnEightBitSide) {
  // Declared before the objects that refer to it, so it is still there when they are released.
  auto host = CreateKabel(nullptr, nullptr, nullptr);
  for (const auto& [naam, f] : SecundairFactories()) {
    SCOPED_TRACE(naam);
    auto s = f(host.get(), 2);
    EXPECT_EQ(s->KetmarObject, host.get());
    EXPECT_EQ(s->Zijde, 2);
    // The side is stored in eight signed bits, so -128 and 127 are the last values that fit.
    EXPECT_EQ(f(nullptr, -128)->Zijde, -128);
    EXPECT_EQ(f(nullptr, 127)->Zijde, 127);
    // One past the limit has to raise an error. Without the check, 128 cut down to eight bits
    // would be stored as -128 and point to a wrong side unnoticed.
    EXPECT_THROW(f(nullptr, 128), ERangeError);
    EXPECT_THROW(f(nullptr, -129), ERangeError);
  }

  auto mv = CreateMeetveld(nullptr, nullptr, 0);
  EXPECT_NE(mv->SpanningMeetTrafo.SpanningMeetTrafoType, nullptr);
  // A set of pointers keeps each address once, so its size shows whether the three types are
  // separate objects. The check for nil is needed because a single nil would also count as a
  // member.
  std::set<TStroomMeetTrafoType*> stroomTypes;
  for (int i = 1; i <= 3; ++i) stroomTypes.insert(mv->StroomMeetTrafo[i].StroomMeetTrafoType.get());
  EXPECT_EQ(stroomTypes.size(), 3u);
  EXPECT_EQ(stroomTypes.count(nullptr), 0u);

  EXPECT_NE(CreateLastSchakelaar(nullptr, nullptr, 0)->LastSchakelaarType, nullptr);
  EXPECT_NE(CreateSmeltVeiligheid(nullptr, nullptr, 0)->SmeltveiligheidType, nullptr);

  auto vs = CreateVermogenSchakelaar(nullptr, nullptr, 0);
  // Collects the type objects of the seven current stages. Seven different addresses at the end
  // prove that no two stages share one, so setting up one stage cannot change another.
  std::set<TStroomType*> types;
  for (TStroomType* t : {vs->Stroom1.Type_.get(), vs->Stroom2.Type_.get(), vs->Stroom3.Type_.get(),
                         vs->Aard1.Type_.get(), vs->Aard2.Type_.get(), vs->Aard3.Type_.get(),
                         vs->Onbalans.Type_.get()}) {
    // Has to stop the test, since the lines after it read through the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Afval, 0.95);
    EXPECT_EQ(t->Id, 20.0);
    types.insert(t);
  }
  EXPECT_EQ(types.size(), 7u);
  EXPECT_EQ(vs->Stroom1.RCA, 45.0);
  EXPECT_EQ(vs->Stroom2.RCA, 45.0);
  // The earth stages start with angle 0, where the current stages and the voltage stage start at
  // 45.
  EXPECT_EQ(vs->Aard1.RCA, 0);
  EXPECT_EQ(vs->Aard2.RCA, 0);
  EXPECT_EQ(vs->Thermisch.Fa, 1.0);
  EXPECT_EQ(vs->Thermisch.q, 3.0);
  EXPECT_EQ(vs->Thermisch.Afval, 0.95);
  EXPECT_NE(vs->Spanning.Type_, nullptr);
  EXPECT_EQ(vs->Spanning.RCA, 45.0);
  EXPECT_NE(vs->Distantie.Type_, nullptr);
  EXPECT_EQ(vs->Differentiaal.Type_.InstellingSoort, 1);
  EXPECT_EQ(vs->Differentiaal.Type_.m, 1.0);
  EXPECT_EQ(vs->Differentiaal.Type_.dId, 20.0);
  EXPECT_NE(vs->VermogenSchakelaarType, nullptr);
}

TEST_F(Factories, OtherObjectDefaults) {
  auto g = CreateGedrag(nullptr);
  EXPECT_EQ(g->ConstP, 100);
  EXPECT_EQ(g->ConstQ, 100);
  EXPECT_FALSE(g->GUID.IsEmpty());

  auto groei = CreateGroei(nullptr);
  // Dates and scalings both start empty, so a new growth holds no steps at all.
  EXPECT_TRUE(groei->Datum.empty());
  EXPECT_TRUE(groei->Schaling.empty());

  auto p = CreatePatroon(nullptr);
  EXPECT_FALSE(p->GUID.IsEmpty());
  // The profile owns a type object of its own from the start, and the lines after this read
  // through it.
  ASSERT_NE(p->PatroonType, nullptr);
  EXPECT_EQ(p->PatroonType->Soort, 300);
  // Each entry starts at 1.0, so a new profile leaves a value it multiplies unchanged.
  EXPECT_TRUE(std::all_of(p->PatroonType->f.begin(), p->PatroonType->f.end(), [](double f) { return f == 1.0; }));
  EXPECT_EQ(p->PatroonType->f[3456], 1.0);

  auto kader = CreateKader(nullptr);
  EXPECT_TRUE(kader->Container);
  EXPECT_EQ(kader->Picture, nullptr);

  auto legenda = CreateLegenda(nullptr);
  EXPECT_EQ(legenda->Rijen, 5);
  EXPECT_EQ(legenda->Kolommen, 5);
  EXPECT_TRUE(legenda->Cellen.empty());

  EXPECT_TRUE(CreateSelectie()->Naam.empty());
  EXPECT_TRUE(CreateVariant()->Items.empty());
  EXPECT_TRUE(CreateScenario()->Items.empty());
  EXPECT_TRUE(CreateDynamischenCasus()->Gebeurtenissen.empty());
  EXPECT_EQ(CreateMutueel()->Verbinding1, nullptr);
}

TEST_F(Factories, PresentationsAreAppendedToTheirOwnerWithTheirDefaults) {
  // Declared first, because the presentations keep a plain pointer to it and the lambdas capture
  // it by reference.
  TSheet sheet;
  // A row holds how to make the owner and how to add a presentation to it, because each kind has
  // its own function and parameter list. The last two fields are the thickness and size expected
  // for that kind.
  struct Case {
    const char* naam;
    std::function<TKetmarObjectPresentatie*(TKetmarObject&)> add;
    std::function<TOwned<TKetmarObject>()> owner;
    int dikte, grootte;
  };
  // Texts expect 0 for both thickness and size, frames and legends 1 and 0, and the other kinds 1
  // and 1.
  const Case cases[] = {
      {"Knooppunt", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddKnooppuntPresentatie(CheckedCast<TKnooppunt>(&o), &sheet, 3, 4);
       }, [] { return TOwned<TKetmarObject>(CreateKnooppunt(nullptr)); }, 1, 1},
      {"Tak", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddTakPresentatie(CheckedCast<TTak>(&o), &sheet);
       }, [] { return TOwned<TKetmarObject>(CreateLink(nullptr, nullptr, nullptr)); }, 1, 1},
      {"DwTrafo", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddDwTrafoPresentatie(CheckedCast<TDwTrafo>(&o), &sheet);
       }, [] { return TOwned<TKetmarObject>(CreateDwTrafo(nullptr, nullptr, nullptr, nullptr)); }, 1, 1},
      {"Element", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddElementPresentatie(CheckedCast<TElement>(&o), &sheet);
       }, [] { return TOwned<TKetmarObject>(CreateSpoel(nullptr)); }, 1, 1},
      {"Tekst", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddTekstPresentatie(CheckedCast<TTekst>(&o), &sheet, 3, 4);
       }, [] { return TOwned<TKetmarObject>(CreateTekst(nullptr)); }, 0, 0},
      {"Kader", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddKaderPresentatie(CheckedCast<TKader>(&o), &sheet);
       }, [] { return TOwned<TKetmarObject>(CreateKader(nullptr)); }, 1, 0},
      {"Legenda", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddLegendaPresentatie(CheckedCast<TLegenda>(&o), &sheet, 1, 2, 3, 4);
       }, [] { return TOwned<TKetmarObject>(CreateLegenda(nullptr)); }, 1, 0},
      {"Secundair", [&](TKetmarObject& o) -> TKetmarObjectPresentatie* {
         return AddSecundairPresentatie(CheckedCast<TSecundair>(&o), &sheet);
       }, [] { return TOwned<TKetmarObject>(CreateVerklikker(nullptr, nullptr, 0)); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.naam);
    auto owner = c.owner();
    // Adding returns a plain pointer, while the owner's list holds the object. It is done twice to
    // show that the second comes after the first and does not replace it.
    TKetmarObjectPresentatie* eerste = c.add(*owner);
    TKetmarObjectPresentatie* tweede = c.add(*owner);
    // Has to hold before the two entries can be indexed.
    ASSERT_EQ(owner->Presentaties.size(), 2u);
    EXPECT_EQ(owner->Presentaties[0].get(), eerste);
    EXPECT_EQ(owner->Presentaties[1].get(), tweede);
    EXPECT_FALSE(eerste->Deleted);
    EXPECT_TRUE(eerste->Visible);
    EXPECT_EQ(eerste->Sheet, &sheet);
    EXPECT_EQ(eerste->TekstGrootte, 10);
    EXPECT_EQ(eerste->Lettertype, "Arial");
    EXPECT_EQ(eerste->Dikte, c.dikte);
    EXPECT_EQ(eerste->Grootte, c.grootte);
  }

  auto knoop = CreateKnooppunt(nullptr);
  // A nil sheet is accepted. The values special to one kind are checked from here on, outside the
  // table.
  auto* kp = AddKnooppuntPresentatie(knoop.get(), nullptr, 3, 4);
  EXPECT_EQ(kp->X, 3);
  EXPECT_EQ(kp->Y, 4);
  EXPECT_EQ(kp->Symbool, ksVerticaal);
  auto dw = CreateDwTrafo(nullptr, nullptr, nullptr, nullptr);
  auto* dp = AddDwTrafoPresentatie(dw.get(), nullptr);
  // The position is a separate object that must exist at once, because the next line reads through
  // it.
  ASSERT_NE(dp->Positie, nullptr);
  EXPECT_EQ(dp->Positie->X, 0);
  auto kader = CreateKader(nullptr);
  auto* kdp = AddKaderPresentatie(kader.get(), nullptr);
  EXPECT_EQ(kdp->Soort, ksRechtHoek);
  EXPECT_EQ(kdp->AfbeeldingGrootte, 100);
  auto legenda = CreateLegenda(nullptr);
  auto* lp = AddLegendaPresentatie(legenda.get(), nullptr, 1, 2, 3, 4);
  EXPECT_EQ(lp->X1, 1);
  EXPECT_EQ(lp->Y1, 2);
  EXPECT_EQ(lp->X2, 3);
  EXPECT_EQ(lp->Y2, 4);
  auto tekst = CreateTekst(nullptr);
  auto* tp = AddTekstPresentatie(tekst.get(), nullptr, -5, 6);
  EXPECT_EQ(tp->X, -5);
  EXPECT_EQ(tp->Y, 6);
}

TEST_F(Factories, PartsAreLinkedIntoTheirOwnerOnly) {
  auto kabel = CreateKabel(nullptr, nullptr, nullptr);
  // The flag chooses the end of the list: false appends and true puts the part in front. After
  // false, false, true the order is third, first, second, which is what the checks below expect.
  TKabeldeel* midden = AddKabeldeel(kabel.get(), false);
  TKabeldeel* achter = AddKabeldeel(kabel.get(), false);
  TKabeldeel* voor = AddKabeldeel(kabel.get(), true);
  ASSERT_EQ(kabel->Kabeldelen.size(), 3u);
  EXPECT_EQ(kabel->Kabeldelen[0].get(), voor);
  EXPECT_EQ(kabel->Kabeldelen[1].get(), midden);
  EXPECT_EQ(kabel->Kabeldelen[2].get(), achter);
  ASSERT_NE(voor->Kabeltype, nullptr);
  // Each part has a cable type of its own, so editing one part leaves its neighbours alone.
  EXPECT_NE(voor->Kabeltype.get(), midden->Kabeltype.get());
  EXPECT_EQ(voor->Kabeltype->TR, 20.0);
  EXPECT_EQ(voor->Kabeltype->Frequentie, 50.0);
  EXPECT_EQ(voor->Rf, 1.0);
  EXPECT_EQ(voor->Parallel, 1);
  EXPECT_TRUE(voor->GeoSerie.empty());

  auto verbinding = CreateVerbinding(nullptr, nullptr, nullptr);
  TVerbindingdeel* d1 = AddVerbindingdeel(verbinding.get());
  TVerbindingdeel* d2 = AddVerbindingdeel(verbinding.get());
  ASSERT_EQ(verbinding->Verbindingdelen.size(), 2u);
  EXPECT_EQ(verbinding->Verbindingdelen[1].get(), d2);
  EXPECT_EQ(d1->TR, 30.0);

  auto legenda = CreateLegenda(nullptr);
  TLegendaCel* cel = AddLegendaCel(legenda.get());
  ASSERT_EQ(legenda->Cellen.size(), 1u);
  EXPECT_EQ(legenda->Cellen[0].get(), cel);
  EXPECT_EQ(cel->Picture, nullptr);

  // No factory links into the network or into the nodes it is given.
  TNetwerk* net = CreateNetwerk();
  std::vector<TOwned<TKnooppunt>> nodes;
  TKnooppunt* a = NodeOf(10, nodes);
  TKnooppunt* b = NodeOf(0.4, nodes);
  // The results are dropped, so each object is already released when the lists are checked. A
  // factory that entered its object in a node would leave an entry behind and fail below.
  for (const auto& [naam, f] : TakFactories()) f(a, b);
  for (const auto& [naam, f] : ElementFactories()) f(a);
  for (const auto& [naam, f] : SecundairFactories()) f(a, 0);
  // These three receive the real network, unlike the calls through the tables, and still may not
  // enter themselves in its lists.
  CreateDwTrafo(net, a, b, a);
  CreateSheet(net);
  CreateKnooppunt(net);
  for (TKnooppunt* k : {a, b}) {
    EXPECT_TRUE(k->FirstTakken.empty());
    EXPECT_TRUE(k->SecTakken.empty());
    EXPECT_TRUE(k->ElementLijst.empty());
    EXPECT_TRUE(k->FirstDwTrafos.empty());
    EXPECT_TRUE(k->SecDwTrafos.empty());
    EXPECT_TRUE(k->ThirdDwTrafos.empty());
    EXPECT_TRUE(k->Presentaties.empty());
  }
  EXPECT_TRUE(net->KnoopLijst.empty());
  EXPECT_TRUE(net->TakLijst.empty());
  EXPECT_TRUE(net->SheetLijst.empty());
  EXPECT_TRUE(net->DwTrafoLijst.empty());
  EXPECT_TRUE(net->SecundairLijst.empty());
  // The network came as a plain pointer and has to be released by hand.
  FreeNetwerk(net);
}

// ---------------------------------------------------------------------------
// Release

TEST(AlleBerekeningen, HoldsEveryKindButGeen) {
  // The kind for none must stay outside, so that passing the full set asks only for real
  // calculations.
  EXPECT_FALSE(AlleBerekeningen.Contains(bGeen));
  for (int b = bLF; b <= bQSV; ++b) EXPECT_TRUE(AlleBerekeningen.Contains(static_cast<TBerekening>(b))) << b;
  // The loop only proves that the kinds from bLF to bQSV are in the set. The count would also show
  // a bit set anywhere else.
  EXPECT_EQ(AlleBerekeningen.Bits.count(), 48u);
}

TEST_F(Factories, FreeNetwerkReleasesEveryOwnedObjectOnceAndNoBuiltIn) {
  // Counted up by the destructors of the parked counters, so it must stay in scope until the
  // network has been released.
  int vrijgegeven = 0;
  // Raised by hand wherever a counter is put in, so the expected total follows the tables when a
  // kind is added.
  int verwacht = 0;
  // Parks a counter in a network object: it goes exactly when the object goes.
  auto tel = [&](TKetmarObject& obj) {
    // The network object owns the parked counter, so the counter is destroyed together with it.
    obj.DevObject[1].Parked = std::make_unique<TTeller>(vrijgegeven);
    ++verwacht;
  };
  // Builds a list that owns its points and hands it over as a whole to the field it is assigned
  // to.
  auto serie = [](int punten) {
    TGeoSerie s;
    for (int i = 0; i < punten; ++i) s.push_back(std::make_unique<TGeoPunt>());
    return s;
  };
  auto picture = [] {
    auto p = std::make_unique<TPicture>();
    p->Graphic = std::make_unique<TGraphic>();
    return p;
  };

  TNetwerk* net = CreateNetwerk();
  auto sheet = CreateSheet(net);
  // Taken before the move below, which leaves the local owner empty. Presentations use this plain
  // pointer from then on.
  TSheet* blad = sheet.get();
  sheet->Commentaar = {"blad"};
  net->SheetLijst.push_back(std::move(sheet));

  auto k1 = CreateKnooppunt(net);
  auto k2 = CreateKnooppunt(net);
  k1->Unom = 10;
  k2->Unom = 0.4;
  // The nodes stay with their local owners while the graph is built and move into the network at
  // the very end, so k1 and k2 can be used all along.
  for (TKnooppunt* k : {k1.get(), k2.get()}) {
    tel(*k);
    AddKnooppuntPresentatie(k, blad, 1, 2);
#if defined(NORVATH_PRODUCT_KETMAR)
    k->VoedingsgebiedGeoSerie = serie(3);
#endif
  }

  // Every element kind, owned by its node.
  for (const auto& [naam, f] : ElementFactories()) {
    auto e = f(k1.get());
    tel(*e);
    AddElementPresentatie(e.get(), blad);
#if defined(NORVATH_PRODUCT_KETMAR)
    e->Contract->Capaciteitsbeperkingen.push_back(std::make_unique<TCapaciteitsbeperking>());
#endif
    e->ProfielTypeKoppelingLijst.push_back(std::make_unique<TTeller>(vrijgegeven));
    ++verwacht;
    // The move hands the element to the node. Anything that needs e itself has to come before this
    // line.
    k1->ElementLijst.push_back(std::move(e));
  }
  // Results with parts of their own.
  Results(*k1).BetrouwbaarheidResult = std::make_unique<TBetrouwbaarheidResult>();
  Results(*k1).BetrouwbaarheidResult->BItems.push_back(std::make_unique<TTeller>(vrijgegeven));
  ++verwacht;
  Results(*k1->ElementLijst[0]).LF9Result = std::make_unique<TLF9ElementResult>();
  // A result that owns a further result: releasing the element has to reach this second level as
  // well.
  Results(*k1->ElementLijst[0]).LF9Result->U = std::make_unique<TLF9KnoopResult>();

  // Every branch kind, with parts, joints, routes and drawn corners.
  TVerbinding* verbinding = nullptr;
  TKabel* kabel = nullptr;
  for (const auto& [naam, f] : TakFactories()) {
    auto tak = f(k1.get(), k2.get());
    tel(*tak);
    TTakPresentatie* p = AddTakPresentatie(tak.get(), blad);
    p->FirstHoeken.push_back(std::make_unique<THoekPunt>());
    p->SecHoeken.push_back(std::make_unique<THoekPunt>());
    tak->GeoSeriesLijst.push_back(serie(2));
    tak->ProfielTypeKoppelingLijst.push_back(std::make_unique<TTeller>(vrijgegeven));
    ++verwacht;
    // Only the cable and the connection have joints and parts, so they are picked out by exact
    // type. Their plain pointers are kept for the references made later on.
    if (IsExactly<TKabel>(tak.get())) {
      auto* kb = CheckedCast<TKabel>(tak.get());
      kabel = kb;
      AddKabeldeel(kb, false)->GeoSerie = serie(2);
      AddKabeldeel(kb, true);
      kb->Moffen.push_back(std::make_unique<TMof>());
      kb->Moffen.back()->GeoPunt = std::make_unique<TGeoPunt>();
    }
    if (IsExactly<TVerbinding>(tak.get())) {
      auto* vb = CheckedCast<TVerbinding>(tak.get());
      verbinding = vb;
      AddVerbindingdeel(vb);
      vb->Moffen.push_back(std::make_unique<TMof>());
    }
    // The nodes list the branch by plain pointer and the network becomes its owner. Both entries
    // must be made before the move, as tak is empty afterwards.
    k1->FirstTakken.push_back(tak.get());
    k2->SecTakken.push_back(tak.get());
    net->TakLijst.push_back(std::move(tak));
  }
  // The plain pointer is still valid: moving the owner into the network's list did not move the
  // cable itself.
  Results(*kabel).LSResult = std::make_unique<TLSTakResult>();
  Results(*kabel).LSResult->U1 = std::make_unique<TLSKnoopResult>();

  // The second and third side share a node, so the release may not assume that the three sides
  // differ.
  auto dw = CreateDwTrafo(net, k1.get(), k2.get(), k2.get());
  tel(*dw);
  TDwTrafoPresentatie* dwp = AddDwTrafoPresentatie(dw.get(), blad);
  dwp->ThirdHoeken.push_back(std::make_unique<THoekPunt>());
  k1->FirstDwTrafos.push_back(dw.get());
  net->DwTrafoLijst.push_back(std::move(dw));

  // Secondary objects of every kind on the cable; breakers refer to each other.
  std::vector<TVermogenSchakelaar*> schakelaars;
  for (const auto& [naam, f] : SecundairFactories()) {
    auto s = f(kabel, 1);
    tel(*s);
    AddSecundairPresentatie(s.get(), blad);
    if (IsExactly<TVermogenSchakelaar>(s.get())) schakelaars.push_back(CheckedCast<TVermogenSchakelaar>(s.get()));
    // The network owns the secondary objects, while each of them refers to the cable that it sits
    // on.
    net->SecundairLijst.push_back(std::move(s));
  }
  // The breaker lists itself as its own reserve. Deleting what this list holds would release it
  // twice.
  schakelaars[0]->ReserveSchakelaars.push_back(schakelaars[0]);
  schakelaars[0]->Differentiaal.AndereMeetpunten.push_back(net->SecundairLijst[0].get());
#if defined(NORVATH_PRODUCT_KETMAR)
  // The same breaker is named by both nodes, while only the network's list owns it.
  k1->DifferentiaalBeveiliging.VermogenSchakelaars.push_back(schakelaars[0]);
  k2->DifferentiaalBeveiliging.MeeneemSchakelaars.push_back(schakelaars[0]);
#endif

  auto tekst = CreateTekst(net);
  tel(*tekst);
  AddTekstPresentatie(tekst.get(), blad, 0, 0);
  tekst->Tekst = {"regel"};
  net->TekstLijst.push_back(std::move(tekst));

  auto kader = CreateKader(net);
  tel(*kader);
  kader->Picture = picture();
  kader->GeoSeriesLijst.push_back(serie(4));
  AddKaderPresentatie(kader.get(), blad)->Hoeken.push_back(std::make_unique<THoekPunt>());
  net->KaderLijst.push_back(std::move(kader));

  auto legenda = CreateLegenda(net);
  tel(*legenda);
  AddLegendaCel(legenda.get())->Picture = picture();
  AddLegendaPresentatie(legenda.get(), blad, 0, 0, 10, 10);
  net->LegendaLijst.push_back(std::move(legenda));

  // Grouping objects refer to objects owned elsewhere.
  auto selectie = CreateSelectie();
  // The selection names a node and a cable by plain pointer, so releasing it must leave both to
  // their own lists.
  selectie->KetmarObjecten = {k1.get(), kabel};
  net->SelectieLijst.push_back(std::move(selectie));
  auto rail = CreateRailSysteem(net);
  rail->Knooppunten = {k1.get(), k2.get()};
  // The rail system and the node point to each other. Neither owns the other, so the order in
  // which they are released must not matter.
  k1->Railsysteem = rail.get();
  net->RailsysteemLijst.push_back(std::move(rail));
  auto mutueel = CreateMutueel();
  // Both ends name the same connection, which would be released twice if this object owned what it
  // refers to.
  mutueel->Verbinding1 = verbinding;
  mutueel->Verbinding2 = verbinding;
  net->MutueelLijst.push_back(std::move(mutueel));
  auto casus = CreateDynamischenCasus();
  casus->Gebeurtenissen.push_back(std::make_unique<TDynamischenGebeurtenis>());
  // The event belongs to the case, but the object that it points to does not.
  casus->Gebeurtenissen.back()->KetmarObject = kabel;
  net->DynamischenCasusLijst.push_back(std::move(casus));
  auto variant = CreateVariant();
  variant->Items.push_back(std::make_unique<TVariantItem>());
  variant->Items.back()->KetmarObject = k2.get();
  net->VariantLijst.push_back(std::move(variant));
  auto scenario = CreateScenario();
  scenario->Items.push_back(std::make_unique<TScenarioItem>());
  scenario->Items.back()->KetmarObject = k1->ElementLijst[0].get();
  net->ScenarioLijst.push_back(std::move(scenario));

  // Behaviours, growths and profiles of the network next to the built-ins
  // that its loads refer to.
  net->GedragLijst.push_back(CreateGedrag(net));
  net->GroeiLijst.push_back(CreateGroei(net));
  net->PatroonLijst.push_back(CreatePatroon(net));
  // Entry 5 is the load because the list was filled in the order of ElementFactories. CheckedCast
  // guards the type in case that order changes.
  auto* belasting = CheckedCast<TBelasting>(k1->ElementLijst[5].get());
  ASSERT_EQ(belasting->Gedrag, DefaultGedrag());
  // This profile is owned by the network and the growth below is a built-in. The load only refers
  // to both, so the release must treat the two pointers alike and delete neither through the load.
  belasting->QPatroon = net->PatroonLijst[0].get();
  belasting->Groei = TeVerlatenEenProcentGroei();

  // The rest the network owns.
  net->GMTypeLijst.push_back(std::make_unique<TGMType>());
  net->EigenKarakteristiekLijst.push_back(std::make_unique<TEigenKarakteristiek>());
  net->ProfielTypeLijst.push_back(std::make_unique<TPatroonType>());
  net->Cases.push_back(std::make_unique<TCalcCase>());
  net->KwirlInputLijst = std::make_unique<TOwnedList<TObject>>();
  // The last counter, placed in a list that is itself created on demand.
  net->KwirlInputLijst->push_back(std::make_unique<TTeller>(vrijgegeven));
  ++verwacht;
  net->LFResult = std::make_unique<TLFNetwerkResult>();
  net->Eigenschappen->Historie = {"aangemaakt"};

  // From here the network owns the nodes, and through them the elements. The plain pointers held
  // elsewhere in the graph still lead to the same objects.
  net->KnoopLijst.push_back(std::move(k1));
  net->KnoopLijst.push_back(std::move(k2));

  FreeNetwerk(net);
  // With the present tables this is 53: 2 nodes, 14 elements and 6 branches with two counters
  // each, 1 three-winding transformer, 5 secondary objects, a text, a frame and a legend, 1
  // counter in a result and 1 in the input list.
  EXPECT_EQ(vrijgegeven, verwacht);

  // The built-ins the model referred to are untouched.
  EXPECT_EQ(DefaultGedrag()->Naam, "Default");
  EXPECT_EQ(DefaultGedrag()->ConstP, 100);
  EXPECT_EQ(GeenGroei()->Naam, "Geen");
  // Still readable after the release and still with its 31 entries, although the load pointed to
  // this growth.
  EXPECT_EQ(TeVerlatenEenProcentGroei()->Schaling.size(), 31u);
  ASSERT_NE(DefaultPatroon()->PatroonType, nullptr);
  EXPECT_EQ(DefaultPatroon()->PatroonType->Soort, 300);
}

TEST_F(Factories, FreeNetwerkNeverDeletesABuiltInPutIntoItsLists) {
  TNetwerk* net = CreateNetwerk();
  // Wraps a shared built-in in an owner, which would normally delete it. FreeNetwerk has to
  // recognise the built-ins in these lists and let go of them without deleting.
  net->GedragLijst.push_back(TOwned<TGedrag>(ConstIGedrag()));
  net->GroeiLijst.push_back(TOwned<TGroei>(GeenGroei()));
  net->PatroonLijst.push_back(TOwned<TPatroon>(AvondPatroon()));
  // An ordinary profile next to the built-in in the same list: that one does have to be released,
  // so skipping the whole list would leak it.
  net->PatroonLijst.push_back(CreatePatroon(net));
  FreeNetwerk(net);
  EXPECT_EQ(ConstIGedrag()->ConstP, 50);
  EXPECT_EQ(GeenGroei()->Naam, "Geen");
  EXPECT_EQ(AvondPatroon()->PatroonType->Soort, -24);
}

TEST_F(Factories, ReleasingARejectedObjectLeavesWhatItOnlyRefersTo) {
  // These objects and the two after them stay with the test. The objects released below refer to
  // them, and each must still be usable at the end.
  auto k1 = CreateKnooppunt(nullptr);
  auto k2 = CreateKnooppunt(nullptr);
  auto verbinding = CreateVerbinding(nullptr, k1.get(), k2.get());
  auto reserve = CreateVermogenSchakelaar(nullptr, verbinding.get(), 1);

  // A node that lists a branch and breakers it does not own.
  auto knoop = CreateKnooppunt(nullptr);
  AddKnooppuntPresentatie(knoop.get(), nullptr, 0, 0);
  knoop->FirstTakken.push_back(verbinding.get());
#if defined(NORVATH_PRODUCT_KETMAR)
  knoop->VoedingsgebiedGeoSerie.push_back(std::make_unique<TGeoPunt>());
  knoop->DifferentiaalBeveiliging.VermogenSchakelaars.push_back(reserve.get());
  knoop->DifferentiaalBeveiliging.MeeneemSchakelaars.push_back(reserve.get());
  knoop->Railtype->Naam = "rail";
#endif
  // The local owner gives up the node first, because the free routine takes over a plain pointer.
  // With get() in its place the node would be released a second time at the end of the test.
  FreeKnooppunt(knoop.release());

  // A cable with two parts and a joint.
  auto kabel = CreateKabel(nullptr, k1.get(), k2.get());
  AddKabeldeel(kabel.get(), false)->GeoSerie.push_back(std::make_unique<TGeoPunt>());
  AddKabeldeel(kabel.get(), false);
  kabel->Moffen.push_back(std::make_unique<TMof>());
  kabel->Moffen.back()->GeoPunt = std::make_unique<TGeoPunt>();
  AddTakPresentatie(kabel.get(), nullptr)->FirstHoeken.push_back(std::make_unique<THoekPunt>());
  // Has to release the parts, the joint with its point and the drawn corner, but not the two nodes
  // at its ends.
  FreeKabel(kabel.release());

  auto vs = CreateVermogenSchakelaar(nullptr, verbinding.get(), 2);
  // The reserve breaker is named here twice, in two different lists, and is owned by neither.
  vs->ReserveSchakelaars.push_back(reserve.get());
  vs->Differentiaal.AndereMeetpunten.push_back(reserve.get());
  FreeVermogenSchakelaar(vs.release());

  auto selectie = CreateSelectie();
  selectie->KetmarObjecten = {k1.get(), verbinding.get()};
  FreeSelectie(selectie.release());
  auto rail = CreateRailSysteem(nullptr);
  rail->Knooppunten = {k1.get(), k2.get()};
  FreeRailSysteem(rail.release());
  auto mutueel = CreateMutueel();
  mutueel->Verbinding1 = verbinding.get();
  FreeMutueel(mutueel.release());

  // An element released on its own leaves its node and the built-ins.
  auto belasting = CreateBelasting(k1.get());
  FreeBelasting(belasting.release());

  // Everything referred to is still whole (the sanitizer build checks).
  k1->Naam = "K1";
  // Reads through the connection and the breaker, and so fails if one of the releases above took a
  // referenced object along.
  EXPECT_EQ(verbinding->FirstKnoop, k1.get());
  EXPECT_EQ(reserve->KetmarObject, verbinding.get());
  reserve->Naam = "reserve";
  EXPECT_EQ(DefaultGedrag()->Naam, "Default");
  // Nil is accepted as input, so a caller need not check first.
  FreeVermogenSchakelaar(nullptr);
}

// The contents routines empty an object without deleting it. What the shared base holds goes,
// while the name, the references to other objects and the parts special to the kind stay.
TEST_F(Factories, ContentsRoutinesReleaseWhatTheBaseOwnsAndKeepTheRest) {
  auto k1 = CreateKnooppunt(nullptr);
  auto kabel = CreateKabel(nullptr, k1.get(), nullptr);
  kabel->Naam = "kabel";
  kabel->Bijzonderheden = {"a=b"};
  kabel->ProfielTypeKoppelingLijst.push_back(std::make_unique<TObject>());
  kabel->GeoSeriesLijst.emplace_back();
  // The edit and result texts live in the result block, which is created when first asked for.
  Results(*kabel).EditFirstStrings = {"x"};
  Results(*kabel).ResultMidStrings = {"y"};
  Results(*kabel).StoringStrings = {"z"};
  AddTakPresentatie(kabel.get(), nullptr);
  AddKabeldeel(kabel.get(), false);
  Results(*kabel).LFResult = std::make_unique<TLFTakResult>();
  Results(*kabel).SaveLFResult = std::make_unique<TLFTakResult>();
  // The same kind is entered in both sets, so that the checks below can show that only the saved
  // set is cleared.
  Werk(*kabel).SaveResultaten.Include(bLF);
  Werk(*kabel).Resultaten.Include(bLF);
  // Takes the object by plain pointer and leaves it alive; the local owner still releases the
  // cable itself at the end of the test.
  FreeTakContents(kabel.get());
  EXPECT_TRUE(kabel->Bijzonderheden.empty());
  EXPECT_TRUE(kabel->ProfielTypeKoppelingLijst.empty());
  EXPECT_TRUE(kabel->GeoSeriesLijst.empty());
  EXPECT_TRUE(Results(*kabel).EditFirstStrings.empty());
  EXPECT_TRUE(Results(*kabel).ResultMidStrings.empty());
  EXPECT_TRUE(Results(*kabel).StoringStrings.empty());
  EXPECT_TRUE(kabel->Presentaties.empty());
  EXPECT_EQ(Results(*kabel).LFResult, nullptr);
  EXPECT_EQ(Results(*kabel).SaveLFResult, nullptr);
  EXPECT_TRUE(Werk(*kabel).SaveResultaten.Empty());
  EXPECT_TRUE(Werk(*kabel).Resultaten.Contains(bLF));  // only the saved kinds are bookkept
  EXPECT_EQ(kabel->Naam, "kabel");
  EXPECT_EQ(kabel->FirstKnoop, k1.get());
  EXPECT_EQ(kabel->Kabeldelen.size(), 1u);  // the cable's own parts are not base contents

  auto tb = CreateTrafoBel(k1.get());
  AddElementPresentatie(tb.get(), nullptr);
  tb->Bijzonderheden = {"a=b"};
  Results(*tb).EditSymStrings = {"s"};
  tb->ProfielTypeKoppelingLijst.push_back(std::make_unique<TObject>());
  // These two results are fields of the transformer load itself and not of its result block, yet
  // the element routine has to reach them through a base pointer.
  tb->LFTrafoBelResult = std::make_unique<TLFTrafoBelResult>();
  tb->SaveMLFTrafoBelResult = std::make_unique<TLFTrafoBelResult>();
  FreeElementContents(tb.get());
#if defined(NORVATH_PRODUCT_KETMAR)
  EXPECT_EQ(tb->Contract, nullptr);
#endif
  EXPECT_TRUE(tb->Presentaties.empty());
  EXPECT_TRUE(tb->Bijzonderheden.empty());
  EXPECT_TRUE(Results(*tb).EditSymStrings.empty());
  EXPECT_TRUE(tb->ProfielTypeKoppelingLijst.empty());
  EXPECT_EQ(tb->LFTrafoBelResult, nullptr);
  EXPECT_EQ(tb->SaveMLFTrafoBelResult, nullptr);
  // The transformer type and the harmonics belong to this kind and not to the element base, so
  // they survive and are released along with the object.
  EXPECT_NE(tb->TrafoType, nullptr);
  EXPECT_NE(tb->HarmonischenType, nullptr);
  EXPECT_EQ(tb->Knooppunt, k1.get());

  auto vs = CreateVermogenSchakelaar(nullptr, kabel.get(), 1);
  AddSecundairPresentatie(vs.get(), nullptr);
  Results(*vs).EditStrings = {"e"};
  Results(*vs).ResultStrings = {"r"};
  vs->Bijzonderheden = {"b"};
  Results(*vs).KortsluitResult = std::make_unique<TKortsluitSecundairResult>();
  // The same division for secondary objects: the texts, results and presentations go, while the
  // breaker's own type and its reference to the cable remain.
  FreeSecundairContents(vs.get());
  EXPECT_TRUE(vs->Presentaties.empty());
  EXPECT_TRUE(Results(*vs).EditStrings.empty());
  EXPECT_TRUE(Results(*vs).ResultStrings.empty());
  EXPECT_TRUE(vs->Bijzonderheden.empty());
  EXPECT_EQ(Results(*vs).KortsluitResult, nullptr);
  EXPECT_NE(vs->VermogenSchakelaarType, nullptr);
  EXPECT_EQ(vs->KetmarObject, kabel.get());

  auto knoop = CreateKnooppunt(nullptr);
  AddKnooppuntPresentatie(knoop.get(), nullptr, 0, 0);
  AddKnooppuntPresentatie(knoop.get(), nullptr, 1, 1);
  // Clears the whole list in one call, here two presentations, and leaves the node in use.
  FreeKnooppuntPresentaties(knoop.get());
  EXPECT_TRUE(knoop->Presentaties.empty());
}

TEST(ResultRelease, EachKindReleasesTheFieldOfItsNameOnTheOwner) {
  // Branch: kinds whose field is not simply named after the kind.
  TLink tak;
  // The objects in this test are built directly and not by a factory, so they need no clock or
  // GUIDs and no fixture.
  Results(tak).KostenResult = std::make_unique<TKostenResult>();
  Results(tak).HlfResult = std::make_unique<THlfTakResult>();
  Results(tak).KortsluitResult = std::make_unique<TKortsluitTakResult>();
  Results(tak).KortsluitFaultsResult = std::make_unique<TKortsluitFaultsResult>();
  Results(tak).StoringsAnalyseResult = std::make_unique<TStoringsAnalyseResult>();
  Results(tak).BetrouwbaarheidResult = std::make_unique<TBetrouwbaarheidResult>();
  Results(tak).BetrouwbaarheidResult->BItems.push_back(std::make_unique<TObject>());
  Results(tak).QuickLF9Result = std::make_unique<TLF9TakResult>();
  Results(tak).LFResult = std::make_unique<TLFTakResult>();
  Results(tak).SaveKostenResult = std::make_unique<TKostenResult>();
  // One kind can cover several fields: bKRT has to clear both KortsluitResult and
  // KortsluitFaultsResult. The result for bLF is filled as well but its kind is left out of the
  // set, to show that only the named kinds go.
  FreeTakResults(&tak, MakeSoortSet({bKST, bHlf, bKRT, bSA, bB, bQ9LF}));
  EXPECT_EQ(Results(tak).KostenResult, nullptr);
  EXPECT_EQ(Results(tak).HlfResult, nullptr);
  EXPECT_EQ(Results(tak).KortsluitResult, nullptr);
  EXPECT_EQ(Results(tak).KortsluitFaultsResult, nullptr);
  EXPECT_EQ(Results(tak).StoringsAnalyseResult, nullptr);
  EXPECT_EQ(Results(tak).BetrouwbaarheidResult, nullptr);
  EXPECT_EQ(Results(tak).QuickLF9Result, nullptr);
  EXPECT_NE(Results(tak).LFResult, nullptr);          // kind not in the set
  EXPECT_NE(Results(tak).SaveKostenResult, nullptr);  // saved holders only by the save variant

  // The network names several holders differently.
  TNetwerk net;
  net.KSTResult = std::make_unique<TBasicNetwerkResult>();
  net.HarmLFResult = std::make_unique<THarmLFNetwerkResult>();
  net.SDResult = std::make_unique<TBasicNetwerkResult>();
  net.SAResult = std::make_unique<TSANetwerkResult>();
  net.KRTResult = std::make_unique<TKRTNetwerkResult>();
  net.SVResult = std::make_unique<TSVNetwerkResult>();
  net.LFResult = std::make_unique<TLFNetwerkResult>();
  // The same six kinds map to other field names on the network, which is why each is filled and
  // checked by itself.
  FreeNetwerkResults(&net, MakeSoortSet({bKST, bHlf, bSD, bSA, bKRT, bSV}));
  EXPECT_EQ(net.KSTResult, nullptr);
  EXPECT_EQ(net.HarmLFResult, nullptr);
  EXPECT_EQ(net.SDResult, nullptr);
  EXPECT_EQ(net.SAResult, nullptr);
  EXPECT_EQ(net.KRTResult, nullptr);
  EXPECT_EQ(net.SVResult, nullptr);
  EXPECT_NE(net.LFResult, nullptr);
  // The full set now also takes the one result that the smaller set left in place.
  FreeNetwerkResults(&net, AlleBerekeningen);
  EXPECT_EQ(net.LFResult, nullptr);

  // Holders only some element kinds have, told apart by kind.
  TAansluiting aansluiting;
  Results(aansluiting).KortsluitResult = std::make_unique<TKortsluitElementResult>();
  aansluiting.KortsluitFaultsResult = std::make_unique<TKortsluitFaultsResult>();
  aansluiting.KortsluitTakResult = std::make_unique<TKortsluitTakResult>();
  aansluiting.DorvResult = std::make_unique<TDorvFaultsResult>();
  // For this kind of element bKRT clears three results, one in the result block and two on the
  // object itself. DorvResult belongs to another kind and must stay.
  FreeElementResults(&aansluiting, MakeSoortSet({bKRT}));
  EXPECT_EQ(Results(aansluiting).KortsluitResult, nullptr);
  EXPECT_EQ(aansluiting.KortsluitFaultsResult, nullptr);
  EXPECT_EQ(aansluiting.KortsluitTakResult, nullptr);
  EXPECT_NE(aansluiting.DorvResult, nullptr);

  TAccu accu;
  accu.LFAccuResult = std::make_unique<TLFAccuResult>();
  // The routine gets the battery as an element and still has to clear the field that only a
  // battery has.
  FreeElementResults(&accu, MakeSoortSet({bLF}));
  EXPECT_EQ(accu.LFAccuResult, nullptr);

  TTrafoBel tb;
  tb.KostenResult = std::make_unique<TKostenResult>();
  tb.MLFTrafoBelResult = std::make_unique<TLFTrafoBelResult>();
  tb.SaveLFTrafoBelResult = std::make_unique<TLFTrafoBelResult>();
  FreeElementResults(&tb, MakeSoortSet({bKST, bMLF}));
  EXPECT_EQ(tb.KostenResult, nullptr);
  EXPECT_EQ(tb.MLFTrafoBelResult, nullptr);
  // The saved result was filled before the plain release above and is cleared only here, by the
  // save variant with its own kind.
  FreeElementSaveResults(&tb, MakeSoortSet({bLF}));
  EXPECT_EQ(tb.SaveLFTrafoBelResult, nullptr);
}

// Ketmar and Dorv both release the holders, but only Dorv also strikes the released kinds from the
// object's set.
TEST(ResultRelease, NodeAndElementResultsRemoveTheirKindsInDorvOnly) {
  TKnooppunt knoop;
  Werk(knoop).Resultaten = MakeSoortSet({bLF, bIEC, bSV});
  Results(knoop).LFResult = std::make_unique<TLFKnoopResult>();
  // An empty set releases nothing. The return value is the set of kinds the node still has, so
  // this call simply reads it.
  EXPECT_EQ(FreeKnooppuntResults(&knoop, TBerekeningSet{}), MakeSoortSet({bLF, bIEC, bSV}));
  EXPECT_NE(Results(knoop).LFResult, nullptr);
  // bQSV was never on the node; asking for a kind that is not there has no effect.
  const TBerekeningSet rest = FreeKnooppuntResults(&knoop, MakeSoortSet({bLF, bSV, bQSV}));
  EXPECT_EQ(Results(knoop).LFResult, nullptr);
  // From bLF, bIEC and bSV the call names bLF and bSV, which leaves bIEC in Dorv. Ketmar returns
  // all three, even though the bLF holder is gone.
  EXPECT_EQ(rest, ByProduct(MakeSoortSet({bLF, bIEC, bSV}), MakeSoortSet({bIEC})));
  EXPECT_EQ(Werk(knoop).Resultaten, rest);

  TAccu accu;
  Werk(accu).Resultaten = MakeSoortSet({bLF, bFA});
  FreeElementResults(&accu, TBerekeningSet{});
  EXPECT_EQ(Werk(accu).Resultaten, MakeSoortSet({bLF, bFA}));
  FreeElementResults(&accu, MakeSoortSet({bFA}));
  // Dorv is left with bLF once bFA is taken out; Ketmar keeps both. No holder was filled here, so
  // this is only about the set.
  EXPECT_EQ(Werk(accu).Resultaten, ByProduct(MakeSoortSet({bLF, bFA}), MakeSoortSet({bLF})));

  // An object that never had kinds has none and is given no work or result block.
  TKnooppunt leeg;
  EXPECT_EQ(FreeKnooppuntResults(&leeg, AlleBerekeningen), TBerekeningSet{});
  FreeKnooppuntSaveResults(&leeg, AlleBerekeningen);
  // Looks at the field itself and not through Werk, because asking through that function would
  // create the block whose absence is being checked.
  EXPECT_EQ(leeg.WerkBlok, nullptr);
  EXPECT_EQ(leeg.ResultBlok, nullptr);
  TAccu leegAccu;
  FreeElementResults(&leegAccu, AlleBerekeningen);
  FreeElementSaveResults(&leegAccu, AlleBerekeningen);
  FreeElementContents(&leegAccu);
  EXPECT_EQ(leegAccu.WerkBlok, nullptr);
  EXPECT_EQ(leegAccu.ResultBlok, nullptr);
  TKabel leegKabel;
  // Emptying an untouched cable must not go through a function that creates the result block only
  // to find it empty.
  FreeTakContents(&leegKabel);
  EXPECT_EQ(leegKabel.ResultBlok, nullptr);
  TVermogenSchakelaar leegVs;
  FreeSecundairContents(&leegVs);
  EXPECT_EQ(leegVs.ResultBlok, nullptr);
  TDwTrafo leegDw;
  FreeDwTrafoResults(&leegDw, AlleBerekeningen);
  FreeDwTrafoSaveResults(&leegDw, AlleBerekeningen);
  EXPECT_EQ(leegDw.ResultBlok, nullptr);
}

TEST(ResultRelease, SaveVariantsRemoveTheKindsEvenWithoutHolders) {
  TKnooppunt knoop;
  Werk(knoop).SaveResultaten = MakeSoortSet({bLF, bIEC, bB, bSD});
  Results(knoop).SaveLFResult = std::make_unique<TLFKnoopResult>();
  Results(knoop).SaveIECResult = std::make_unique<TIECKnoopResult>();
  Results(knoop).LFResult = std::make_unique<TLFKnoopResult>();
  // Of bLF, bIEC, bB and bSD the call takes out bLF and bB, which leaves bIEC and bSD. bB
  // disappears although no holder was filled for it, and this holds in both products.
  FreeKnooppuntSaveResults(&knoop, MakeSoortSet({bLF, bB, bQSV}));
  EXPECT_EQ(Results(knoop).SaveLFResult, nullptr);
  EXPECT_NE(Results(knoop).SaveIECResult, nullptr);
  // The current result of the same kind is a separate field, and the save variant leaves it alone.
  EXPECT_NE(Results(knoop).LFResult, nullptr);
  EXPECT_EQ(Werk(knoop).SaveResultaten, MakeSoortSet({bIEC, bSD}));

  // All holders nil: only the kinds change.
  TVerklikker verklikker;
  Werk(verklikker).SaveResultaten = MakeSoortSet({bLF, bFA});
  FreeSecundairSaveResults(&verklikker, MakeSoortSet({bFA}));
  EXPECT_EQ(Werk(verklikker).SaveResultaten, MakeSoortSet({bLF}));
  // The plain variant with the full set may not touch the saved kinds, so bLF is still there
  // afterwards.
  FreeSecundairResults(&verklikker, AlleBerekeningen);
  EXPECT_EQ(Werk(verklikker).SaveResultaten, MakeSoortSet({bLF}));

  TDwTrafo dw;
  Werk(dw).SaveResultaten = MakeSoortSet({bKST});
  Results(dw).SaveKostenResult = std::make_unique<TKostenResult>();
  FreeDwTrafoSaveResults(&dw, AlleBerekeningen);
  EXPECT_EQ(Results(dw).SaveKostenResult, nullptr);
  EXPECT_TRUE(Werk(dw).SaveResultaten.Empty());

  TNetwerk net;
  net.SaveResultaten = MakeSoortSet({bLF, bLS});
  // Works on the set of kinds only: bLS is taken out of bLF and bLS.
  ClearNetwerkSaveResultaten(&net, MakeSoortSet({bLS}));
  EXPECT_EQ(net.SaveResultaten, MakeSoortSet({bLF}));
}

#if defined(NORVATH_PRODUCT_DORV)
// ---------------------------------------------------------------------------
// Dorv: the conductor defaults of the shared factories, the connections and
// their release

TEST_F(Factories, DorvTransformerMeasuresAtSideTwoAndTakesItsSetPointFromIt) {
  std::vector<TOwned<TKnooppunt>> nodes;
  // The 10 side falls in the sD range and the 0.4 side in the sYN range, so the clock number is 5.
  // The two nodes may be made in either order, because each pointer goes straight to its own
  // parameter.
  auto trafo = CreateTrafo(nullptr, NodeOf(10, nodes), NodeOf(0.4, nodes));
  const TTrafotype& type = *trafo->TrafoType;
  EXPECT_EQ(type.Schak1, sD);
  EXPECT_EQ(type.Schak2, sYN);
  EXPECT_EQ(type.Klok, 5);
  EXPECT_EQ(trafo->N1, 0);
  EXPECT_EQ(trafo->N2, 1);
  const TTrafoSpanningsRegeling& r = trafo->SpanningsRegeling;
  EXPECT_EQ(r.Meetzijde, 2);
  // The set point is the voltage of the second node, the side that is measured. Both limits of the
  // first characteristic start at the same 0.4.
  EXPECT_EQ(r.Uset, 0.4);
  EXPECT_EQ(r.Belastingafhankelijk[1].Umin[1], 0.4);
  EXPECT_EQ(r.Belastingafhankelijk[1].Umax[1], 0.4);
  EXPECT_EQ(r.Belastingafhankelijk[1].Umin[2], 0);
  EXPECT_EQ(r.Belastingafhankelijk[2].Umax[1], 0);
  EXPECT_EQ(trafo->Dynamischen.KnikFlux[1], 0);

  auto bare = CreateTrafo(nullptr, nullptr, nullptr);
  EXPECT_EQ(bare->TrafoType->Schak1, sYN);
  EXPECT_EQ(bare->TrafoType->Schak2, sYN);
  EXPECT_EQ(bare->N1, 1);
  EXPECT_EQ(bare->N2, 1);
  EXPECT_EQ(bare->TrafoType->Klok, 0);
  EXPECT_EQ(bare->SpanningsRegeling.Meetzijde, 2);
  // Without nodes the measuring side is still 2, but there is no voltage to take, so the set point
  // and the limits are 0.
  EXPECT_EQ(bare->SpanningsRegeling.Uset, 0);
  EXPECT_EQ(bare->SpanningsRegeling.Belastingafhankelijk[1].Umin[1], 0);

  auto st = CreateSpecialTrafo(nullptr, NodeOf(10, nodes), NodeOf(10.5, nodes));
  EXPECT_TRUE(st->SpanningsRegeling.EigenAanwezig);
  EXPECT_EQ(st->SpanningsRegeling.Status, 1);
  EXPECT_EQ(st->SpanningsRegeling.Meetzijde, 2);
  // The second node's 10.5 and not the first node's 10, so the two voltages are chosen to differ.
  EXPECT_EQ(st->SpanningsRegeling.Uset, 10.5);
  EXPECT_EQ(st->SpanningsRegeling.Uband, 0);
  auto stBare = CreateSpecialTrafo(nullptr, nullptr, nullptr);
  EXPECT_EQ(stBare->SpanningsRegeling.Uset, 0);
  EXPECT_EQ(stBare->SpanningsRegeling.Status, 1);
}

TEST_F(Factories, DorvElementNeutralFollowsTheNodeVoltage) {
  struct Case {
    double unom;
    bool sN;
  };
  // The neutral is closed up to and including 1.0, and 1.0001 already opens it. Without a node it
  // is open, which is not the same as a node at voltage 0: that one closes it, as the test of the
  // cable connection group shows.
  const Case cases[] = {{kNoNode, false}, {0.23, true}, {1.0, true}, {1.0001, false}, {10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unom);
    std::vector<TOwned<TKnooppunt>> nodes;
    TKnooppunt* k = NodeOf(c.unom, nodes);
    for (const auto& [naam, f] : ElementFactories()) {
      auto e = f(k);
      SCOPED_TRACE(naam);
      EXPECT_TRUE(e->s_L1 && e->s_L2 && e->s_L3);
      // An earthing transformer has its neutral closed whatever the node.
      EXPECT_EQ(e->s_N, c.sN || IsExactly<TNultrafo>(e.get()));
    }
    // Connections are not in the element table, so they are checked on their own.
    EXPECT_EQ(CreateAansluiting(k)->s_N, c.sN);
  }
}

TEST_F(Factories, DorvSourceAndGeneratorTakeTheNodeVoltage) {
  auto bare = CreateNetvoeding(nullptr);
  // Without a node the short-circuit power falls back to 100, while the voltages stay 0. With the
  // node of 10 below it becomes 1000.
  EXPECT_EQ(bare->Sk2nom, 100);
  EXPECT_EQ(bare->Uref, 0);
  EXPECT_EQ(bare->Umin, 0);
  EXPECT_EQ(bare->Umax, 0);
  EXPECT_FALSE(bare->Sk2Meenemen);

  std::vector<TOwned<TKnooppunt>> nodes;
  TKnooppunt* k = NodeOf(10, nodes);
  auto nv = CreateNetvoeding(k);
  EXPECT_EQ(nv->Sk2nom, 1000);
  EXPECT_EQ(nv->Uref, 10);
  // Both limits start at the reference voltage, so there is no band between them until one is
  // entered.
  EXPECT_EQ(nv->Umin, 10);
  EXPECT_EQ(nv->Umax, 10);
  EXPECT_EQ(CreateSynGen(k)->Uref, 10);
  EXPECT_EQ(CreateSynGen(k)->SynGenType->Unom, 10);
}

TEST_F(Factories, DorvBranchesCloseEveryConductorAndNumberTheCableConductors) {
  // The conductor switches of every branch: BranchDefaults.
  std::vector<TOwned<TKnooppunt>> nodes;
  TKnooppunt* a = NodeOf(0.4, nodes);
  TKnooppunt* b = NodeOf(0.4, nodes);
  // Takes the part that cable and link have in common, so one lambda can check both.
  auto checkH = [](const TDorvHGeleiders& h) {
    EXPECT_TRUE(h.First_s_h1 && h.First_s_h2 && h.First_s_h3 && h.First_s_h4);
    EXPECT_TRUE(h.Sec_s_h1 && h.Sec_s_h2 && h.Sec_s_h3 && h.Sec_s_h4);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(h.First_h_Beveiligingtype[i], nullptr);
      EXPECT_EQ(h.Sec_h_Beveiligingtype[i], nullptr);
    }
  };

  auto kabel = CreateKabel(nullptr, a, b);
  checkH(*kabel);
  EXPECT_EQ(kabel->Faalfrequentie, 0.025);
  EXPECT_EQ(kabel->OudePVSchaling, 1000);
  EXPECT_EQ(kabel->OudePVPatroon, DefaultPatroon());
  for (int g = gL1; g <= gH4; ++g) {
    // The position is the enumerator and the number stored there is one higher. Both ends get the
    // same numbering, so conductors run straight through.
    EXPECT_EQ(kabel->First_k[g], g + 1);
    EXPECT_EQ(kabel->Sec_k[g], g + 1);
  }
  EXPECT_TRUE(kabel->Kabeldelen.empty());
  EXPECT_TRUE(kabel->Aansluitingen.empty());
  EXPECT_TRUE(kabel->OudeVerdeeldeBelastingen.empty());
  EXPECT_FALSE(kabel->Nieuw);
  EXPECT_FALSE(kabel->OudeWoningAarding);
  EXPECT_EQ(kabel->OudeWoningRa, 0);
  EXPECT_EQ(kabel->VerdeelInfo, nullptr);

  TKabeldeel* achter = AddKabeldeel(kabel.get(), false);
  TKabeldeel* voor = AddKabeldeel(kabel.get(), true);
  ASSERT_EQ(kabel->Kabeldelen.size(), 2u);
  // The part added with true stands in front even though it was added last.
  EXPECT_EQ(kabel->Kabeldelen[0].get(), voor);
  EXPECT_EQ(kabel->Kabeldelen[1].get(), achter);
  EXPECT_EQ(voor->Kabeltype->Nul, 1.0);
  EXPECT_EQ(voor->Kabeltype->TR, 20.0);
  EXPECT_EQ(voor->Kabeltype->Frequentie, 50.0);
  EXPECT_EQ(voor->Kabeltype->r_g, 0);
  EXPECT_EQ(voor->Rf, 1.0);
  EXPECT_EQ(voor->Parallel, 1);

  auto link = CreateLink(nullptr, a, b);
  checkH(*link);
  // Only the cable starts with a failure frequency, 0.025; the link and the transformer start at
  // 0.
  EXPECT_EQ(link->Faalfrequentie, 0);

  auto trafo = CreateTrafo(nullptr, a, b);
  EXPECT_FALSE(trafo->s_N_PE);
  EXPECT_FALSE(trafo->s_PE_a);
  EXPECT_EQ(trafo->Ra, 0);
  EXPECT_EQ(trafo->Faalfrequentie, 0);

  auto knoop = CreateKnooppunt(nullptr);
  EXPECT_FALSE(knoop->s_N_PE);
  EXPECT_FALSE(knoop->s_PE_a);
  EXPECT_EQ(knoop->Ra, 0);
  EXPECT_EQ(knoop->k_H1, 0);
  EXPECT_FALSE(knoop->s_H4);
  EXPECT_TRUE(knoop->Aardingsconfiguratie.empty());
}

TEST_F(Factories, DorvMachinesSecondaryObjectsAndLoads) {
  auto am = CreateAsynMot(nullptr);
  EXPECT_EQ(am->Fase, 0);
  EXPECT_EQ(am->InschakelFrequentie, 0);
  EXPECT_FALSE(am->AsynMotType->Eenfasig);
  auto b = CreateBelasting(nullptr);
  EXPECT_EQ(b->GedragSoort, bgI);
  EXPECT_TRUE(b->MAVRO.empty());

  auto zekering = CreateSmeltVeiligheid(nullptr, nullptr, 1);
  EXPECT_TRUE(zekering->Standaardiseerbaar);
  auto vs = CreateVermogenSchakelaar(nullptr, nullptr, 1);
  EXPECT_TRUE(vs->Standaardiseerbaar);
  // The first current stage, the first earth stage and the voltage stage start switched on; the
  // second stages and the thermal one start off.
  EXPECT_TRUE(vs->Stroom1.Actief);
  EXPECT_TRUE(vs->Aard1.Actief);
  EXPECT_TRUE(vs->Spanning.Actief);
  EXPECT_FALSE(vs->Stroom2.Actief);
  EXPECT_FALSE(vs->Aard2.Actief);
  EXPECT_FALSE(vs->Thermisch.Actief);
  EXPECT_TRUE(vs->Differentiaal.AndereMeetpunten.empty());
  EXPECT_FALSE(CreateMeetveld(nullptr, nullptr, 1)->Standaardiseerbaar);
  EXPECT_FALSE(CreateLastSchakelaar(nullptr, nullptr, 1)->Standaardiseerbaar);
}

TEST_F(Factories, DorvConnectionDefaults) {
  std::vector<TOwned<TKnooppunt>> nodes;
  TKnooppunt* k = NodeOf(0.4, nodes);
  auto a = CreateAansluiting(k);
  // A connection reports element kind 12.
  EXPECT_EQ(GetElementSoort(a.get()), 12);
  EXPECT_FALSE(a->GUID.IsEmpty());
  EXPECT_EQ(a->Knooppunt, k);
  EXPECT_TRUE(a->Closed && a->_Closed);
  EXPECT_EQ(a->Patroon, DefaultPatroon());
  // Has to hold before the values of the cable type can be read.
  ASSERT_NE(a->Kabeltype, nullptr);
  EXPECT_EQ(a->Kabeltype->TR, 20);
  EXPECT_EQ(a->Kabeltype->Frequentie, 50);
  EXPECT_EQ(a->Kabeltype->Nul, 1.0);
  EXPECT_EQ(a->Beveiligingtype, nullptr);
  EXPECT_EQ(a->k[1], 1);
  EXPECT_EQ(a->k[2], 2);
  // Phase conductors one to three are numbered in order; the protective conductor is closed, while
  // the links from it to neutral and to earth below start open.
  EXPECT_EQ(a->k[3], 3);
  EXPECT_TRUE(a->s_PE && a->s_PEh_PEh && a->s_Hh);
  EXPECT_FALSE(a->s_Nh_PEh || a->s_PEh_a || a->s_h1_h3 || a->s_h2_h4);
  EXPECT_EQ(a->Fasen, 4);
  EXPECT_EQ(a->Soort, asCombi);
  ASSERT_NE(a->OV.OVtype, nullptr);
  EXPECT_TRUE(a->GMs.empty());
  EXPECT_TRUE(a->GeoSerie.empty());
  EXPECT_EQ(a->OudeSA, nullptr);
  EXPECT_EQ(a->OudeKoken, nullptr);
  EXPECT_EQ(a->OudeLaadpunt, nullptr);

  // Each part behind the connection gets its own defaults and its own reference to the built-in
  // profile, even though none of them is marked present yet.
  EXPECT_EQ(a->Warmtepomp.Soort, wpsGrond);
  EXPECT_EQ(a->Warmtepomp.Woonoppervlakte, 125);
  EXPECT_EQ(a->Warmtepomp.Cosnom, 0.9);
  EXPECT_EQ(a->Warmtepomp.Patroon, DefaultPatroon());
  EXPECT_EQ(a->Opwekking.Patroon, DefaultPatroon());

  const TAansluitingPV& pv = a->PV;
  EXPECT_EQ(pv.Patroon, DefaultPatroon());
  EXPECT_EQ(pv.Schaling, 1000);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(pv.Paneel[i].Orientatie, 180);
    EXPECT_EQ(pv.Paneel[i].Helling, 30);
    EXPECT_EQ(pv.Paneel[i].Pnom, 0);
  }
  ASSERT_NE(pv.Inverter.RendementType, nullptr);
  EXPECT_EQ(pv.Inverter.RendementType->Naam, "0,1 pu: 93 %; 1 pu: 97 %");
  // The same five points as for the separate PV element, so the two should be kept alike.
  const double pvPunten[5][2] = {{0.05, 0}, {0.1, 93}, {0.2, 95}, {0.3, 96}, {1, 97}};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(pv.Inverter.RendementType->Input[i], pvPunten[i - 1][0]) << i;
    EXPECT_EQ(pv.Inverter.RendementType->Output[i], pvPunten[i - 1][1]) << i;
  }
  // Two points with the same output, 1.0 at 0.9 and at 1.1, so the curve starts flat; the third
  // point is unused.
  EXPECT_EQ(pv.Inverter.Pregeling.Curve.Input[1], 0.9);
  EXPECT_EQ(pv.Inverter.Pregeling.Curve.Output[1], 1.0);
  EXPECT_EQ(pv.Inverter.Pregeling.Curve.Input[2], 1.1);
  EXPECT_EQ(pv.Inverter.Pregeling.Curve.Output[2], 1.0);
  EXPECT_EQ(pv.Inverter.Pregeling.Curve.Input[3], 0);
  EXPECT_EQ(pv.Kabel.Doorsnede, 1.5);
  EXPECT_EQ(pv.Kabel.Lengte, 0);

  const TAansluitingWindmolen& wind = a->Windmolen;
  EXPECT_EQ(wind.Patroon, DefaultPatroon());
  EXPECT_EQ(wind.Windsnelheid, 11);
  ASSERT_NE(wind.Inverter.RendementType, nullptr);
  // The name and both points say the same: 100 at input 0 and at input 1, so nothing is lost in
  // this inverter by default.
  EXPECT_EQ(wind.Inverter.RendementType->Naam, "100 %");
  EXPECT_EQ(wind.Inverter.RendementType->Input[1], 0);
  EXPECT_EQ(wind.Inverter.RendementType->Output[1], 100);
  EXPECT_EQ(wind.Inverter.RendementType->Input[2], 1.0);
  EXPECT_EQ(wind.Inverter.RendementType->Output[2], 100);
  EXPECT_EQ(wind.Inverter.RendementType->Output[3], 0);
  EXPECT_EQ(wind.Kabel.Doorsnede, 1.5);
  // The PV and the wind inverter share these defaults, but each has its own copy, so both are
  // checked.
  for (const TAansluitingQregeling* q : {&pv.Inverter.Qregeling, &wind.Inverter.Qregeling}) {
    EXPECT_EQ(q->Cosref, 1.0);
    EXPECT_EQ(q->Curve.Input[1], 1.0);
    EXPECT_EQ(q->Curve.Output[1], 0);
    EXPECT_EQ(q->Curve.Input[2], 0);
    EXPECT_TRUE(q->GeenPgeenQ);
  }

  const TAansluitingAccu& accu = a->Accu;
  EXPECT_EQ(accu.SoC, 50);
  EXPECT_EQ(accu.Patroon, DefaultPatroon());
  EXPECT_EQ(accu.Inverter.Cosref, 1.0);
  ASSERT_NE(accu.Inverter.OplaadRendementType, nullptr);
  ASSERT_NE(accu.Inverter.OntlaadRendementType, nullptr);
  // As with the battery element, two separate objects with the same values, one for each
  // direction.
  EXPECT_NE(accu.Inverter.OplaadRendementType.get(), accu.Inverter.OntlaadRendementType.get());
  for (const TRendementType* t : {accu.Inverter.OplaadRendementType.get(), accu.Inverter.OntlaadRendementType.get()}) {
    EXPECT_EQ(t->Naam, "0,1..1 pu: 95 %");
    EXPECT_EQ(t->Output[1], 10);
    EXPECT_EQ(t->Input[2], 0.1);
    EXPECT_EQ(t->Output[3], 95);
  }
  EXPECT_EQ(a->HEMS.Parameter[1], 60);
  EXPECT_EQ(a->HEMS.Parameter[2], 0);

  // Nothing behind the meter is present yet.
  EXPECT_FALSE(a->Belasting.Aanwezig || a->OV.Aanwezig || a->Warmtepomp.Aanwezig || a->Opwekking.Aanwezig ||
               a->PV.Aanwezig || a->Windmolen.Aanwezig || a->Accu.Aanwezig || a->HEMS.Aanwezig);
}

TEST_F(Factories, DorvCableConnectionGroupHasAnAnonymousDummyNode) {
  std::vector<TOwned<TKnooppunt>> nodes;
  auto kabel = CreateKabel(nullptr, nullptr, NodeOf(0.4, nodes));
  kabel->Naam = "K12";
  // A clock well above 0 makes a real stamp differ from 0, so the zero times found below must have
  // been set on purpose.
  seam_.Nu = 45000;
  auto groep = CreateKabelAansluiting(kabel.get());
  EXPECT_EQ(groep->EersteAfstand, 50);
  EXPECT_EQ(groep->TussenAfstand, 0);
  EXPECT_EQ(groep->ResterendeAfstand, 0);
  EXPECT_EQ(groep->Aantal, 1);
  ASSERT_NE(groep->DummyKnooppunt, nullptr);
  ASSERT_NE(groep->Aansluiting, nullptr);
  const TKnooppunt& dummy = *groep->DummyKnooppunt;
  // The node is made for the group alone. It has no identity and no creation time, although making
  // it did step the clock.
  EXPECT_TRUE(dummy.GUID.IsEmpty());
  EXPECT_EQ(dummy.Creatietijd, 0);
  EXPECT_TRUE(dummy.s_N_PE);
  EXPECT_EQ(dummy.Unom, 0.4);  // the second node's, as the cable has no first
  EXPECT_EQ(dummy.Naam, "K12");
  EXPECT_TRUE(dummy.ElementLijst.empty());
  const TAansluiting& a = *groep->Aansluiting;
  EXPECT_TRUE(a.GUID.IsEmpty());
  EXPECT_EQ(a.Creatietijd, 0);
  // The connection refers to the dummy node in the same group, so the two must be released
  // together. The node itself does not list the connection.
  EXPECT_EQ(a.Knooppunt, &dummy);
  EXPECT_TRUE(a.s_N);
  // Making the group does not enter it in the cable; the caller adds it to Aansluitingen.
  EXPECT_TRUE(kabel->Aansluitingen.empty());

  // Without a cable: voltage 0 and no name, so the neutral is closed too. The
  // node and the connection both advanced the creation clock.
  auto eerder = CreateTekst(nullptr);
  auto los = CreateKabelAansluiting(nullptr);
  auto later = CreateTekst(nullptr);
  EXPECT_EQ(los->DummyKnooppunt->Unom, 0);
  EXPECT_TRUE(los->DummyKnooppunt->Naam.empty());
  EXPECT_TRUE(los->DummyKnooppunt->GUID.IsEmpty());
  EXPECT_EQ(los->DummyKnooppunt->Creatietijd, 0);
  EXPECT_TRUE(los->DummyKnooppunt->s_N_PE);
  EXPECT_TRUE(los->Aansluiting->s_N);
  // Three steps after the earlier text: the dummy node, the connection and then this text. The
  // steps are added one at a time because that repeats the rounding of the real clock, which
  // adding 3e-10 at once might not.
  EXPECT_EQ(later->Creatietijd, eerder->Creatietijd + 1e-10 + 1e-10 + 1e-10);

  // A cable of 10 kV at its first end: the connection's neutral stays open.
  auto ms = CreateKabel(nullptr, NodeOf(10, nodes), NodeOf(0.4, nodes));
  auto msGroep = CreateKabelAansluiting(ms.get());
  // The first node goes before the second: 10 is used and not 0.4. That is above 1, so the neutral
  // stays open.
  EXPECT_EQ(msGroep->DummyKnooppunt->Unom, 10);
  EXPECT_FALSE(msGroep->Aansluiting->s_N);
}

TEST_F(Factories, DorvFactoriesStepTheClockInCallOrder) {
  seam_.Nu = 46000;
  auto a = CreateAansluiting(nullptr);
  auto k = CreateKabel(nullptr, nullptr, nullptr);
  auto n = CreateNultrafo(nullptr);
  // Only a lower bound, because the last creation time may already lie past 46000. The two checks
  // after this are exact, since the clock stands still and each object steps once.
  EXPECT_GE(a->Creatietijd, 46000);
  EXPECT_EQ(k->Creatietijd, a->Creatietijd + 1e-10);
  EXPECT_EQ(n->Creatietijd, k->Creatietijd + 1e-10);
}

// Run under the sanitizer build: a leak or a double release shows there.
TEST_F(Factories, DorvEveryKindIsReleasedByItsFreeRoutine) {
  // The nodes outlive all that is released below, and the check at the end reads one of them
  // again.
  std::vector<TOwned<TKnooppunt>> nodes;
  TKnooppunt* a = NodeOf(0.4, nodes);
  TKnooppunt* b = NodeOf(0.4, nodes);

  // A cable with parts, groups, both protection classes and old-format loads.
  auto kabel = CreateKabel(nullptr, a, b);
  AddKabeldeel(kabel.get(), false)->GeoSerie.push_back(std::make_unique<TGeoPunt>());
  kabel->Aansluitingen.push_back(CreateKabelAansluiting(kabel.get()));
  kabel->Aansluitingen.push_back(CreateKabelAansluiting(kabel.get()));
  // The presentation hangs on the connection inside the group, so releasing the cable has to go
  // down through the group to reach it.
  AddElementPresentatie(kabel->Aansluitingen[0]->Aansluiting.get(), nullptr);
  // A protection slot can hold either of two classes. Both are used, at different ends and
  // positions, because the release has to work without knowing which one is there.
  kabel->First_h_Beveiligingtype[1] = std::make_unique<TSmeltveiligheidType>();
  kabel->Sec_h_Beveiligingtype[4] = std::make_unique<TStroomType>();
  auto sa = std::make_unique<TKabelSA>();
  sa->Belastingtype = std::make_unique<TBelastingType>();
  // Two different classes share this list, and the first one also owns a load type, so each has to
  // be released as what it really is.
  kabel->OudeVerdeeldeBelastingen.push_back(std::move(sa));
  kabel->OudeVerdeeldeBelastingen.push_back(std::make_unique<TKabelPV>());
  AddTakPresentatie(kabel.get(), nullptr);
  FreeKabel(kabel.release());

  auto link = CreateLink(nullptr, a, b);
  link->First_h_Beveiligingtype[2] = std::make_unique<TStroomType>();
  link->Sec_h_Beveiligingtype[3] = std::make_unique<TSmeltveiligheidType>();
  FreeLink(link.release());

  // A connection with everything it may own.
  TGMType gmType;
  auto aansluiting = CreateAansluiting(a);
  aansluiting->Beveiligingtype = std::make_unique<TSmeltveiligheidType>();
  aansluiting->GMs.push_back(std::make_unique<TGM>());
  // A plain pointer to an object on the stack: the connection may not delete it. Writing to gmType
  // after the release shows that it is still there.
  CheckedCast<TGM>(aansluiting->GMs[0].get())->GMtype = &gmType;
  aansluiting->GeoSerie.push_back(std::make_unique<TGeoPunt>());
  aansluiting->OudeSA = std::make_unique<TSA>();
  aansluiting->OudeKoken = std::make_unique<TKoken>();
  aansluiting->OudeLaadpunt = std::make_unique<TLaadpunt>();
  AddElementPresentatie(aansluiting.get(), nullptr);
  FreeAansluiting(aansluiting.release());
  gmType.Naam = "still here";

  FreeKabelAansluiting(CreateKabelAansluiting(nullptr).release());
  TOwnedList<TKabelAansluiting> groepen;
  groepen.push_back(CreateKabelAansluiting(nullptr));
  groepen.push_back(CreateKabelAansluiting(nullptr));
  // Releases the groups and also empties the list, so no entries to released groups are left
  // behind.
  FreeKabelAansluitingen(groepen);
  EXPECT_TRUE(groepen.empty());

  FreeKnooppunt(CreateKnooppunt(nullptr).release());
  // Each line makes an object and gives up its ownership in one statement, so the free routine is
  // the only thing left to release it.
  FreeTrafo(CreateTrafo(nullptr, a, b).release());
  FreeSpecialTrafo(CreateSpecialTrafo(nullptr, a, b).release());
  FreeSmoorSpoel(CreateSmoorSpoel(nullptr, a, b).release());
  FreeNetvoeding(CreateNetvoeding(a).release());
  FreeSynGen(CreateSynGen(a).release());
  FreeAsynGen(CreateAsynGen(a).release());
  FreeAsynMot(CreateAsynMot(a).release());
  FreeBelasting(CreateBelasting(a).release());
  FreeNultrafo(CreateNultrafo(a).release());
  FreeCondensator(CreateCondensator(a).release());
  FreeAccu(CreateAccu(a).release());
  FreePV(CreatePV(a).release());
  FreeSmeltVeiligheid(CreateSmeltVeiligheid(nullptr, a, 1).release());
  FreeVermogenSchakelaar(CreateVermogenSchakelaar(nullptr, a, 1).release());
  FreeMeetveld(CreateMeetveld(nullptr, a, 1).release());
  // Both routines accept nil and do nothing.
  FreeAansluiting(nullptr);
  FreeKabelAansluiting(nullptr);
  // The nodes were passed to many of the objects released above and still hold their values.
  EXPECT_EQ(a->Unom, 0.4);
}
#endif
