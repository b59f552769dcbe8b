/*
 * Splits the network into groups of objects that stay joined when active fuses and counting
 * breakers are taken as cuts, and stores each object's group number in GroepInt. Cut sides are
 * first marked in the LLBool flags; the objects are then numbered, and sides that are closed and
 * uncut become graph edges. A flood fill from active objects hands out the numbers, after which
 * secondary objects take over the group of their host. Marking must precede the edge tests, and
 * numbering must precede the graph, because AdhocIndex is the vertex index.
 */
#include "model/groepen.h"

#include <cstdint>
#include <vector>

#include "model/deleted.h"
#include "model/eiland.h"
#include "model/netutils.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Which protection functions count: 1 none of the flags, 2 present only, 3
// active only, 4 both.
uint8_t GroepSysteemCode(bool OnlyPresent, bool OnlyActive) {
  // The combined case has to come first: with both flags set the single-flag tests below also
  // match, and the code would be 3 instead of 4.
  if (OnlyPresent && OnlyActive) return 4;
  if (OnlyActive) return 3;
  if (OnlyPresent) return 2;
  return 1;
}

// A circuit breaker cuts unless every protection function is excluded by the
// flags.
bool BreakerCounts(const TVermogenSchakelaar& Vs, bool OnlyPresent, bool OnlyActive) {
  // One and the same function must pass both flags. With both set, a present but inactive Stroom1
  // and an active but absent Aard1 do not make the breaker cut. With no flags every function
  // counts, so every breaker cuts.
  auto counts = [&](const auto& f) { return !(OnlyPresent && !f.Aanwezig) && !(OnlyActive && !f.Actief); };
  return counts(Vs.Stroom1) || counts(Vs.Stroom2) || counts(Vs.Stroom3) || counts(Vs.Aard1) ||
         counts(Vs.Aard2) || counts(Vs.Aard3) || counts(Vs.Onbalans) || counts(Vs.Spanning) ||
         counts(Vs.Distantie) || counts(Vs.Thermisch) || counts(Vs.Differentiaal) ||
         counts(Vs.AardDifferentiaal) || counts(Vs.Vectorsprong) || counts(Vs.Frequentie);
}

bool TakSideConnects(const TTak& Tak, int Side) {
  const bool closed = Side == 1 ? Tak._FirstClosed : Tak._SecClosed;
  return closed && !Tak.LLBool[static_cast<size_t>(Side - 1)] && IsTakActive(&Tak);
}

bool DwTrafoSideConnects(const TDwTrafo& Dw, int Side) {
  // Any side other than 1 or 2 is read as the third; LLBool is indexed from 0, so side 3 uses
  // entry 2.
  const bool closed = Side == 1 ? Dw._FirstClosed : Side == 2 ? Dw._SecClosed : Dw._ThirdClosed;
  return closed && !Dw.LLBool[static_cast<size_t>(Side - 1)] && IsDwTrafoActive(&Dw);
}

bool ElementConnects(const TElement& Element) {
  return Element._Closed && !Element.LLBool[0] && IsElementActive(&Element);
}

// The graph of one determination: one adjacency list per object index, as
// cells (neighbour, next) with new cells put at the head.
struct TGroepGraph {
  // Head holds the newest cell of a vertex, and -1 ends a chain. If a vertex gets cells 0 and then
  // 1, Head is 1, Next[1] is 0 and Next[0] is -1. Groep 0 means no group yet.
  std::vector<int32_t> Head;
  std::vector<int32_t> Neighbour;
  std::vector<int32_t> Next;
  std::vector<int32_t> Groep;

  explicit TGroepGraph(int32_t N) : Head(static_cast<size_t>(N), -1), Groep(static_cast<size_t>(N), 0) {}

  size_t Slot(const TKetmarObject& Obj) const {
    // Catches an object without a valid number before its index reaches the vectors.
    if (Obj.AdhocIndex < 0 || static_cast<size_t>(Obj.AdhocIndex) >= Head.size()) throw ERangeError();
    return static_cast<size_t>(Obj.AdhocIndex);
  }
  void AddCell(size_t From, size_t To) {
    Neighbour.push_back(static_cast<int32_t>(To));
    Next.push_back(Head[From]);
    Head[From] = static_cast<int32_t>(Neighbour.size() - 1);
  }
  void AddEdge(const TKetmarObject& A, const TKetmarObject& B) {
    const size_t a = Slot(A);
    const size_t b = Slot(B);
    AddCell(a, b);
    AddCell(b, a);
  }
};

// Gives Nr to the vertex and to every vertex reachable from it that has no
// group yet. Iterative: one group may hold every object of a large network.
void FloodFillGroep(TGroepGraph& G, size_t Start, int32_t Nr) {
  std::vector<size_t> stack{Start};
  G.Groep[Start] = Nr;
  while (!stack.empty()) {
    const size_t v = stack.back();
    stack.pop_back();
    for (int32_t c = G.Head[v]; c >= 0; c = G.Next[static_cast<size_t>(c)]) {
      const size_t w = static_cast<size_t>(G.Neighbour[static_cast<size_t>(c)]);
      if (G.Groep[w] != 0) continue;
      // Numbered when pushed, not when popped, so no vertex enters the stack twice, even in a
      // ring.
      G.Groep[w] = Nr;
      stack.push_back(w);
    }
  }
}

// Marks the host side of a cutting secondary object. A side outside 1..3
// raises ERangeError.
void MarkCut(const TSecundair& Sec) {
  // The side is checked before the host, so a bad side raises the error even without a host.
  if (Sec.Zijde < 1 || Sec.Zijde > 3) throw ERangeError();
  if (Sec.KetmarObject == nullptr) return;  // nothing to cut
  Sec.KetmarObject->LLBool[static_cast<size_t>(Sec.Zijde - 1)] = true;
}

bool SideClosed(const TSecundair& Sec) { return GetWorkingSwitchStateAtZijde(Sec.KetmarObject, Sec.Zijde) == 1; }

}  // namespace

void DetermineGroepen(TNetwerk& Netwerk, bool OnlyPresent, bool OnlyActive, bool Force) {
  const uint8_t code = GroepSysteemCode(OnlyPresent, OnlyActive);
  // Only the code and the stored count are compared, so changed switches or topology go unnoticed
  // here; the caller must then pass Force or reset the count to 0.
  if (!Force && Netwerk.GroepStatusGezetAlsDitAantal != 0 && Netwerk.GroepSysteem == code) return;

  // Flags left from earlier use would count as cuts.
  ClearLLBoolFlags(&Netwerk, 7);

  // Cuts: fuses and counting breakers.
  for (const auto& sec : Netwerk.SecundairLijst) {
    if (!IsSecundairActive(sec.get())) continue;
    switch (GetSecundairSoort(sec.get())) {
      case SmeltVeiligheid: MarkCut(*sec); break;
      case VermogenSchakelaar:
        if (BreakerCounts(*CheckedCast<TVermogenSchakelaar>(sec.get()), OnlyPresent, OnlyActive)) MarkCut(*sec);
        break;
      default: break;
    }
  }

  int32_t n = 0;
  NumberAllObjects(Netwerk, n);
  TGroepGraph graph(n);

  for (const auto& tak : Netwerk.TakLijst) {
    // The branch is a vertex itself, so one cut on side 1 leaves it grouped with its second node,
    // while cuts on both sides make it a group of its own.
    if (tak->FirstKnoop != nullptr && TakSideConnects(*tak, 1)) graph.AddEdge(*tak, *tak->FirstKnoop);
    if (tak->SecKnoop != nullptr && TakSideConnects(*tak, 2)) graph.AddEdge(*tak, *tak->SecKnoop);
  }
  for (const auto& dw : Netwerk.DwTrafoLijst) {
    if (dw->FirstKnoop != nullptr && DwTrafoSideConnects(*dw, 1)) graph.AddEdge(*dw, *dw->FirstKnoop);
    if (dw->SecKnoop != nullptr && DwTrafoSideConnects(*dw, 2)) graph.AddEdge(*dw, *dw->SecKnoop);
    if (dw->ThirdKnoop != nullptr && DwTrafoSideConnects(*dw, 3)) graph.AddEdge(*dw, *dw->ThirdKnoop);
  }
  for (const auto& knoop : Netwerk.KnoopLijst)
    for (const auto& element : knoop->ElementLijst)
      if (ElementConnects(*element)) graph.AddEdge(*element, *knoop);

  int32_t counter = 0;
  // Starts a group only at an active object that has none yet, so counter rises once per connected
  // part.
  auto seed = [&](const TKetmarObject& Obj, bool Active) {
    const size_t v = graph.Slot(Obj);
    if (graph.Groep[v] != 0 || !Active) return;
    ++counter;
    FloodFillGroep(graph, v, counter);
  };
  for (const auto& knoop : Netwerk.KnoopLijst) {
    seed(*knoop, IsKnooppuntActive(knoop.get()));
    for (const auto& element : knoop->ElementLijst) seed(*element, IsElementActive(element.get()));
  }
  for (const auto& tak : Netwerk.TakLijst) seed(*tak, IsTakActive(tak.get()));
  for (const auto& dw : Netwerk.DwTrafoLijst) seed(*dw, IsDwTrafoActive(dw.get()));

  for (const auto& knoop : Netwerk.KnoopLijst) {
    knoop->GroepInt = graph.Groep[graph.Slot(*knoop)];
    for (const auto& element : knoop->ElementLijst) element->GroepInt = graph.Groep[graph.Slot(*element)];
  }
  for (const auto& tak : Netwerk.TakLijst) tak->GroepInt = graph.Groep[graph.Slot(*tak)];
  for (const auto& dw : Netwerk.DwTrafoLijst) dw->GroepInt = graph.Groep[graph.Slot(*dw)];

  for (const auto& sec : Netwerk.SecundairLijst) {
    sec->GroepInt = 0;
    if (!IsSecundairActive(sec.get()) || sec->KetmarObject == nullptr) continue;
    // Already filled in by the loops above, which is why secondary objects come last.
    const int32_t hostGroep = sec->KetmarObject->GroepInt;
    switch (GetSecundairSoort(sec.get())) {
      case Meetveld:
      case Verklikker: sec->GroepInt = hostGroep; break;
      case LastSchakelaar:
        if (SideClosed(*sec)) sec->GroepInt = hostGroep;
        break;
      case VermogenSchakelaar:
        // A breaker that counts is itself a cut between groups and keeps 0; one that does not
        // count joins its host if closed.
        if (SideClosed(*sec) &&
            !BreakerCounts(*CheckedCast<TVermogenSchakelaar>(sec.get()), OnlyPresent, OnlyActive))
          sec->GroepInt = hostGroep;
        break;
      default: break;  // a fuse belongs to no group
    }
  }

  ClearLLBoolFlags(&Netwerk, 7);
  Netwerk.GroepSysteem = code;
  // A count of 0 never satisfies the early return, so a network without groups is worked out again
  // on each call.
  Netwerk.GroepStatusGezetAlsDitAantal = counter;
}

}  // namespace norvath::inline NORVATH_PRODUCT
