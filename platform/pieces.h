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

// Runs Piece(i) for every i below Count: 0 on the calling thread, the others
// each on a thread of its own (platform/threads.h); those whose thread cannot
// be had (or, short of memory, the list of threads) run on the calling thread
// after it. An error raised by a piece is raised again once every piece ran,
// the first by piece number.
template <class F>
void RunPiecesOnThreads(size_t Count, F&& Piece) {
  if (Count == 0) return;
  std::vector<TThread> threads;
  try {
    threads = std::vector<TThread>(Count - 1);
  } catch (const std::bad_alloc&) {
  }
  for (size_t i = 1; i <= threads.size() && threads[i - 1].Start([&Piece, i] { Piece(i); }); ++i) {
  }
  std::exception_ptr first;
  size_t firstAt = Count;
  const auto keep = [&first, &firstAt](size_t i, std::exception_ptr e) {
    if (e && i < firstAt) {
      first = std::move(e);
      firstAt = i;
    }
  };
  const auto runHere = [&Piece, &keep](size_t i) {
    try {
      Piece(i);
    } catch (...) {
      keep(i, std::current_exception());
    }
  };
  runHere(0);
  for (size_t i = 1; i < Count; ++i)
    if (i > threads.size() || !threads[i - 1].Started()) runHere(i);
  for (size_t i = 1; i <= threads.size(); ++i) keep(i, threads[i - 1].Join());
  if (first) std::rethrow_exception(first);
}

}  // namespace norvath::inline NORVATH_PRODUCT
