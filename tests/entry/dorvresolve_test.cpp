// The Dorv number-based resolution: a transformer's control node by node
// number and GM types by number.
#include <gtest/gtest.h>

#include <memory>

#include "dorv/entry/dorvresolve.h"
#include "model/data.h"

using namespace norvath;

namespace {

TEST(DorvResolve, TrafoControlNodeNumbers) {
  TNetwerk net;
  TNetwerkLeesIndexen indexen;
  TKnooppunt knoop;
  TKnooppunt eerder;
  indexen.KnoopIndex.Set(12, &knoop);

  struct Row {
    int32_t nr;
    TKnooppunt* before;
    TKnooppunt* after;
    int32_t slotAfter;
  };
  const Row rows[] = {
      {12, nullptr, &knoop, 0},       // a known number
      {13, &eerder, nullptr, 0},      // a number the tables do not hold
      {300000, &eerder, nullptr, 0},  // out of range
      {0, &eerder, &eerder, 0},       // 0 keeps the control node
      {-4, &eerder, &eerder, -4},     // so does a negative number
  };
  for (const auto& row : rows) {
    net.TakLijst.push_back(std::make_unique<TTrafo>());
    auto& trafo = static_cast<TTrafo&>(*net.TakLijst.back());
    trafo.DevInt[1] = row.nr;
    trafo.SpanningsRegeling.RegelKnooppunt = row.before;
  }
  // A branch of another kind keeps its slot.
  net.TakLijst.push_back(std::make_unique<TKabel>());
  net.TakLijst.back()->DevInt[1] = 12;

  ResolveTrafoControlNodeNumbers(net, indexen);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& trafo = static_cast<const TTrafo&>(*net.TakLijst[i]);
    EXPECT_EQ(trafo.SpanningsRegeling.RegelKnooppunt, rows[i].after) << rows[i].nr;
    EXPECT_EQ(trafo.DevInt[1], rows[i].slotAfter) << rows[i].nr;
  }
  EXPECT_EQ(net.TakLijst.back()->DevInt[1], 12);
}

TEST(DorvResolve, GMTypeByNumber) {
  TNetwerkLeesIndexen indexen;
  TGMType een;
  TGMType laatste;
  indexen.GMTypeIndex.Set(1, &een);
  indexen.GMTypeIndex.Set(999, &laatste);
  EXPECT_EQ(GMTypeByNumber(indexen, 1), &een);
  EXPECT_EQ(GMTypeByNumber(indexen, 999), &laatste);
  for (int32_t nr : {0, -1, 1000, 2}) EXPECT_EQ(GMTypeByNumber(indexen, nr), nullptr) << nr;
}

}  // namespace
