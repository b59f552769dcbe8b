// The Dorv number-based resolution: the role lines of transformers, a
// transformer's control node by node number and GM types by number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dorv/entry/dorvresolve.h"
#include "model/data.h"
#include "platform/errors.h"

using namespace norvath;

namespace {

TStringList* ParkLines(TKetmarObject& Obj) {
  auto lines = std::make_unique<TParkedLines>();
  TStringList* result = &lines->Lines;
  Obj.DevObject[1].Parked = std::move(lines);
  return result;
}

// Node 12 is known; eerder stands for a control node set before.
struct DorvResolve : ::testing::Test {
  TNetwerk net;
  TNetwerkLeesIndexen indexen;
  TKnooppunt knoop;
  TKnooppunt eerder;

  void SetUp() override { indexen.KnoopIndex.Set(12, &knoop); }
  TTrafo& AddTrafo() {
    net.TakLijst.push_back(std::make_unique<TTrafo>());
    return static_cast<TTrafo&>(*net.TakLijst.back());
  }
};

TEST_F(DorvResolve, TrafoControlNodeNumbers) {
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
    TTrafo& trafo = AddTrafo();
    trafo.DevInt[1] = row.nr;
    trafo.SpanningsRegeling.RegelKnooppunt = row.before;
  }
  // A branch of another kind keeps its slot.
  net.TakLijst.push_back(std::make_unique<TKabel>());
  net.TakLijst.back()->DevInt[1] = 12;

  ResolveTrafoControlNodeNumbers(indexen, net);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& trafo = static_cast<const TTrafo&>(*net.TakLijst[i]);
    EXPECT_EQ(trafo.SpanningsRegeling.RegelKnooppunt, rows[i].after) << rows[i].nr;
    EXPECT_EQ(trafo.DevInt[1], rows[i].slotAfter) << rows[i].nr;
  }
  EXPECT_EQ(net.TakLijst.back()->DevInt[1], 12);
}

TEST_F(DorvResolve, GMTypeByNumber) {
  TGMType een;
  TGMType laatste;
  indexen.GMTypeIndex.Set(1, &een);
  indexen.GMTypeIndex.Set(999, &laatste);
  EXPECT_EQ(GMTypeByNumber(indexen, 1), &een);
  EXPECT_EQ(GMTypeByNumber(indexen, 999), &laatste);
  for (int32_t nr : {0, -1, 1000, 2}) EXPECT_EQ(GMTypeByNumber(indexen, nr), nullptr) << nr;
}

TEST_F(DorvResolve, TrafoRoleLines) {
  struct Row {
    std::string line;
    TKnooppunt* after;
  };
  const Row rows[] = {
      {"spanningsregelknooppunt=12", &knoop},       // a known number
      {" spanningsregelknooppunt = 12 ", &knoop},   // role and number are trimmed
      {"spanningsregelknooppunt=13", nullptr},      // a number the tables do not hold
      {"spanningsregelknooppunt=0", nullptr},       // 0 names nothing either
      {"spanningsregelknooppunt 12", &eerder},      // no '=': passed by
      {"Spanningsregelknooppunt=12", &eerder},      // roles compare exactly
  };
  for (const auto& row : rows) {
    TTrafo& trafo = AddTrafo();
    trafo.SpanningsRegeling.RegelKnooppunt = &eerder;
    *ParkLines(trafo) = {row.line};
  }
  // The other roles of a transformer, the later line winning.
  TTrafo& meester = AddTrafo();
  indexen.TrafoIndex.Set(3, &meester);
  TTrafo& slaaf = AddTrafo();
  *ParkLines(slaaf) = {"meestertrafo=3", "aardingsknooppunt1=12", "aardingsknooppunt2=12", "aardingsknooppunt2=99"};
  // A branch of another kind: its lines change nothing and are freed too.
  net.TakLijst.push_back(std::make_unique<TKabel>());
  TTak& kabel = *net.TakLijst.back();
  *ParkLines(kabel) = {"spanningsregelknooppunt=12", "meestertrafo=3"};

  ResolveTrafoRoleReferences(indexen, net);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& trafo = static_cast<const TTrafo&>(*net.TakLijst[i]);
    EXPECT_EQ(trafo.SpanningsRegeling.RegelKnooppunt, rows[i].after) << rows[i].line;
  }
  EXPECT_EQ(slaaf.SpanningsRegeling.MeesterTrafo, &meester);
  EXPECT_EQ(slaaf.AardingsKnooppunt1, &knoop);
  EXPECT_EQ(slaaf.AardingsKnooppunt2, nullptr);
  for (const auto& tak : net.TakLijst) EXPECT_FALSE(tak->DevObject[1].Parked);

  // A number that is no integer ends the conversion.
  *ParkLines(slaaf) = {"spanningsregelknooppunt=x"};
  EXPECT_THROW(ResolveTrafoRoleReferences(indexen, net), EConvertError);
}

}  // namespace
