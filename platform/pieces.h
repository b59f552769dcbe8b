// Work over long lists cut into pieces that run at once. The lists of a
// network are walked in one order; cut into pieces of about one size, each
// piece changes the objects of its own stretch alone, so the pieces may run
// on threads, and an error raised is raised again after all ran, the first
// in walk order: the caller fails as the one walk would have it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>
#include <span>
#include <vector>

#include "platform/threads.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// A stretch From to To (not included) of list number List.
struct TListPiece {
  size_t List;
  size_t From, To;
};

// The lists of Sizes, in order, cut into stretches of at most about
// Total / Pieces entries; an empty list gives none.
inline std::vector<TListPiece> CutListsIntoPieces(std::span<const size_t> Sizes, size_t Pieces) {
  size_t total = 0;
  for (const size_t n : Sizes) total += n;
  const size_t size = std::max<size_t>(Pieces > 0 ? (total + Pieces - 1) / Pieces : total, 1);
  std::vector<TListPiece> pieces;
  for (size_t l = 0; l < Sizes.size(); ++l)
    for (size_t from = 0; from < Sizes[l]; from += size) pieces.push_back({l, from, std::min(Sizes[l], from + size)});
  return pieces;
}

// Runs Piece(i) for every i below Count, on as many threads as there are
// pieces or, under a limit of the address space, as the limit allows
// (platform/threads.h): thread W takes the pieces from W on in steps of the
// threads' count, thread 0 being the calling one; the pieces of a thread that
// cannot be had (or, short of memory, of the list of threads) run on the
// calling thread after its own. An error raised by a piece is raised again
// once every piece ran, the first by piece number.
template <class F>
void RunPiecesOnThreads(size_t Count, F&& Piece) {
  if (Count == 0) return;
  struct TWorker {
    TThread Thread;
    std::exception_ptr First;
    size_t FirstAt = 0;
  };
  std::vector<TWorker> workers;
  try {
    workers = std::vector<TWorker>(std::min(Count, ThreadsTheLimitAllows()) - 1);
  } catch (const std::bad_alloc&) {
  }
  const size_t step = workers.size() + 1;
  // The pieces of thread W in order, the first error kept.
  const auto runPieces = [&Piece, Count, step](size_t W, std::exception_ptr& First, size_t& FirstAt) {
    for (size_t i = W; i < Count; i += step) {
      try {
        Piece(i);
      } catch (...) {
        if (!First) {
          First = std::current_exception();
          FirstAt = i;
        }
      }
    }
  };
  size_t started = 0;
  while (started < workers.size() && workers[started].Thread.Start([&runPieces, &workers, started] {
    TWorker& w = workers[started];
    runPieces(started + 1, w.First, w.FirstAt);
  }))
    ++started;
  std::exception_ptr first;
  size_t firstAt = 0;
  runPieces(0, first, firstAt);
  for (size_t w = started; w < workers.size(); ++w) runPieces(w + 1, workers[w].First, workers[w].FirstAt);
  for (size_t w = 0; w < workers.size(); ++w) {
    (void)workers[w].Thread.Join();
    if (workers[w].First && (!first || workers[w].FirstAt < firstAt)) {
      first = std::move(workers[w].First);
      firstAt = workers[w].FirstAt;
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace norvath::inline NORVATH_PRODUCT
