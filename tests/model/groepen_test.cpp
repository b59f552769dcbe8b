/*
 * Exercises DetermineGroepen, which numbers the connected parts of a network from 1 upwards. The
 * helpers build objects directly in the network's lists and return raw pointers that the network
 * owns. Most tests start from two nodes and one cable, then add a fuse or breaker, open a side or
 * change the flags, and read back GroepInt together with the network's count and GroepSysteem. The
 * last argument forces a new determination even when groups already stand.
 */
#include "model/groepen.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::NewNetwerk;
using testing::TNetwerkPtr;

// Objects without presentations count as deleted; ForceUndeleted keeps them
// alive so the tests need no sheets.
TKnooppunt* AddKnoop(TNetwerk& N) {
  auto k = std::make_unique<TKnooppunt>();
  k->ForceUndeleted = true;
  N.KnoopLijst.push_back(std::move(k));
  // The pointer stays valid while the list grows, because growth moves the owning pointers and not
  // the nodes.
  return N.KnoopLijst.back().get();
}

TKabel* AddKabel(TNetwerk& N, TKnooppunt* A, TKnooppunt* B) {
  auto c = std::make_unique<TKabel>();
  c->ForceUndeleted = true;
  c->FirstKnoop = A;
  c->SecKnoop = B;
  c->_FirstClosed = c->_SecClosed = true;
  // Taken before the move, which leaves c empty.
  TKabel* result = c.get();
  N.TakLijst.push_back(std::move(c));
  return result;
}

// Zijde is stored unchecked; the range test relies on that to get sides 0 and 4 into
// DetermineGroepen.
template <class T>
T* AddSecundair(TNetwerk& N, TKetmarObject* Host, int8_t Zijde) {
  auto s = std::make_unique<T>();
  s->ForceUndeleted = true;
  s->KetmarObject = Host;
  s->Zijde = Zijde;
  T* result = s.get();
  N.SecundairLijst.push_back(std::move(s));
  return result;
}

// Two nodes joined by one cable, both sides closed.
struct GroepenTwoNodes : ::testing::Test {
  // Members are initialised in this order: the network must exist before nodes are added, and both
  // nodes before the cable that joins them.
  TNetwerkPtr N = NewNetwerk();
  TKnooppunt* K1 = AddKnoop(*N);
  TKnooppunt* K2 = AddKnoop(*N);
  TKabel* C = AddKabel(*N, K1, K2);
};

TEST_F(GroepenTwoNodes, OneGroupWithoutCuts) {
  DetermineGroepen(*N, true, true, true);
  EXPECT_EQ(K1->GroepInt, 1);
  EXPECT_EQ(K2->GroepInt, 1);
  EXPECT_EQ(C->GroepInt, 1);
  EXPECT_EQ(N->GroepStatusGezetAlsDitAantal, 1);
  // Records which flags the groups were made with: 4 for both, 1 for neither and 2 for present
  // without active, as the tests here expect.
  EXPECT_EQ(N->GroepSysteem, 4);
}

TEST_F(GroepenTwoNodes, FuseCutsItsSideAndMarksAreClearedAfterwards) {
  TSmeltVeiligheid* fuse = AddSecundair<TSmeltVeiligheid>(*N, C, 2);
  // A stale number that must be gone afterwards. The fuse cuts side 2, so the cable stays with K1
  // in group 1, K2 starts group 2 and the fuse itself ends at 0.
  fuse->GroepInt = 9;
  DetermineGroepen(*N, false, false, true);
  EXPECT_EQ(K1->GroepInt, 1);
  EXPECT_EQ(C->GroepInt, 1);
  EXPECT_EQ(K2->GroepInt, 2);
  EXPECT_EQ(fuse->GroepInt, 0);
  EXPECT_EQ(N->GroepStatusGezetAlsDitAantal, 2);
  EXPECT_EQ(N->GroepSysteem, 1);
  EXPECT_FALSE(C->LLBool[1]);
}

TEST_F(GroepenTwoNodes, BreakerCountsByTheFlags) {
  TVermogenSchakelaar* vs = AddSecundair<TVermogenSchakelaar>(*N, C, 2);
  vs->Stroom1.Aanwezig = true;  // present but not active
  struct Case {
    bool OnlyPresent, OnlyActive, SecClosed;
    int32_t Groups, BreakerGroep;
  };
  const Case cases[] = {
      {false, true, true, 1, 1},   // no function active: no cut, group of the cable
      {false, true, false, 2, 0},  // side open: breaker gets no group
      {true, false, true, 2, 0},   // present counts: cut
      {false, false, true, 2, 0},  // neither flag: every breaker counts
  };
  for (const Case& c : cases) {
    C->_SecClosed = c.SecClosed;
    // Forced, so no case inherits the numbers of the one before. In the second case the open side
    // alone makes two groups; there the breaker's 0 is the telling result.
    DetermineGroepen(*N, c.OnlyPresent, c.OnlyActive, true);
    EXPECT_EQ(N->GroepStatusGezetAlsDitAantal, c.Groups) << c.OnlyPresent << c.OnlyActive << c.SecClosed;
    EXPECT_EQ(vs->GroepInt, c.BreakerGroep) << c.OnlyPresent << c.OnlyActive << c.SecClosed;
  }
}

TEST_F(GroepenTwoNodes, OpenSideAndOpenElement) {
  C->_FirstClosed = false;
  auto el = std::make_unique<TBelasting>();
  el->ForceUndeleted = true;
  el->Knooppunt = K2;
  el->_Closed = false;
  TBelasting* load = el.get();
  K2->ElementLijst.push_back(std::move(el));
  TMeetveld* mv = AddSecundair<TMeetveld>(*N, load, 1);
  DetermineGroepen(*N, true, true, true);
  EXPECT_EQ(K1->GroepInt, 1);
  EXPECT_EQ(K2->GroepInt, 2);
  EXPECT_EQ(C->GroepInt, 2);
  EXPECT_EQ(load->GroepInt, 3);  // seeded right after its node, on its own
  // A secondary on an open load follows its host, not the node: K1 gets 1, K2 and the cable 2, the
  // load and its field 3.
  EXPECT_EQ(mv->GroepInt, 3);
}

TEST_F(GroepenTwoNodes, DeletedNodeReachedByNobodyKeepsZero) {
  TKnooppunt* k3 = AddKnoop(*N);
  // With no presentations and no ForceUndeleted this node counts as deleted, so it starts no group
  // and the count stays 1.
  k3->ForceUndeleted = false;
  k3->GroepInt = 0;
  DetermineGroepen(*N, true, true, true);
  EXPECT_EQ(k3->GroepInt, 0);
  EXPECT_EQ(N->GroepStatusGezetAlsDitAantal, 1);
}

TEST_F(GroepenTwoNodes, StandingGroupsKeptWithoutForce) {
  DetermineGroepen(*N, true, true, false);
  C->_SecClosed = false;
  // Opening a side does not by itself invalidate standing groups. With the same flags and no
  // force, K2 keeps its outdated 1 until the flags change.
  DetermineGroepen(*N, true, true, false);
  EXPECT_EQ(K2->GroepInt, 1);
  DetermineGroepen(*N, true, false, false);  // other flags: determined anew
  EXPECT_EQ(K2->GroepInt, 2);
  EXPECT_EQ(N->GroepSysteem, 2);
}

TEST_F(GroepenTwoNodes, CuttingSideOutsideOneToThreeRaisesRangeError) {
  // The side is refused although no flag or function was set for the fuse: a fuse cuts whatever
  // the flags say.
  AddSecundair<TSmeltVeiligheid>(*N, C, 4);
  EXPECT_THROW(DetermineGroepen(*N, true, true, true), ERangeError);
  // Removes the fuse, so that the second error can come from the breaker alone.
  N->SecundairLijst.clear();
  AddSecundair<TVermogenSchakelaar>(*N, K1, 0);  // counts: no flags
  EXPECT_THROW(DetermineGroepen(*N, false, false, true), ERangeError);
}

TEST(Groepen, LongChainDoesNotExhaustTheStack) {
  TNetwerkPtr N = NewNetwerk();
  constexpr int kNodes = 300000;
  N->KnoopLijst.reserve(kNodes);
  N->TakLijst.reserve(kNodes);
  TKnooppunt* prev = AddKnoop(*N);
  for (int i = 1; i < kNodes; ++i) {
    TKnooppunt* next = AddKnoop(*N);
    AddKabel(*N, prev, next);
    prev = next;
  }
  DetermineGroepen(*N, true, true, true);
  EXPECT_EQ(N->GroepStatusGezetAlsDitAantal, 1);
  // Numbering starts at the front of the list, so the last node has group 1 only if the walk
  // passed through all 299,999 cables. One recursive call per node could exhaust the stack.
  EXPECT_EQ(N->KnoopLijst.back()->GroepInt, 1);
  EXPECT_EQ(N->TakLijst.back()->GroepInt, 1);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
