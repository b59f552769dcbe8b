#include <gtest/gtest.h>

#include "model/kernel.h"

using namespace norvath;

namespace {
struct TBase : TObject {
  int Field = 0;
};
struct TDerived : TBase {};
struct TOther : TObject {};
struct TExtra {
  double Value = 0;
};
struct TMixed : TExtra, TDerived {};  // the model part does not start the object
}  // namespace

TEST(Kernel, CheckedCastRaisesInvalidCastForTheWrongClass) {
  TDerived d;
  TObject* obj = &d;
  EXPECT_EQ(CheckedCast<TBase>(obj), &d);
  EXPECT_EQ(CheckedCast<TDerived>(obj), &d);
  EXPECT_THROW(CheckedCast<TOther>(obj), EInvalidCast);
  EXPECT_EQ(CheckedCast<TOther>(static_cast<TObject*>(nullptr)), nullptr);
  try {
    CheckedCast<TOther>(obj);
  } catch (const EInvalidCast& e) {
    EXPECT_STREQ(e.what(), "Invalid class typecast");
  }
  EXPECT_TRUE(IsExactly<TDerived>(obj));
  EXPECT_FALSE(IsExactly<TBase>(obj));
  EXPECT_TRUE(IsA<TBase>(obj));
}

TEST(Kernel, CastsDecidedByTheClassVerdictGiveTheFullTestsAnswer) {
  // The first cast of a class takes the full test and keeps its answer; the
  // later ones (the loop) are decided by it and must answer the same,
  // including the refusal.
  TDerived d1, d2;
  TOther o;
  TMixed m;
  for (int round = 0; round < 3; ++round) {
    for (TDerived* d : {&d1, &d2}) {
      const TObject* obj = d;
      EXPECT_EQ(CheckedCast<TBase>(obj), d);
      EXPECT_TRUE(IsA<TBase>(obj));
      EXPECT_FALSE(IsA<TOther>(obj));
      EXPECT_THROW(CheckedCast<TOther>(obj), EInvalidCast);
    }
    const TObject* other = &o;
    EXPECT_FALSE(IsA<TBase>(other));
    EXPECT_THROW(CheckedCast<TBase>(other), EInvalidCast);
    TObject* mixed = &m;  // not at the start of its object: always the full test
    EXPECT_EQ(CheckedCast<TDerived>(mixed), static_cast<TDerived*>(&m));
    EXPECT_EQ(CheckedCast<TBase>(mixed), static_cast<TBase*>(&m));
    EXPECT_THROW(CheckedCast<TOther>(mixed), EInvalidCast);
  }
}

TEST(Kernel, OffsetArrayChecksEveryIndex) {
  TOffsetArray<int, -1, 3> a;
  EXPECT_EQ(a.Count, 5u);
  a[-1] = 10;
  a[3] = 30;
  EXPECT_EQ(a.Items.front(), 10);
  EXPECT_EQ(a.Items.back(), 30);
  EXPECT_THROW(a[-2], ERangeError);
  EXPECT_THROW(a[4], ERangeError);
  TOffsetArray<double, 2, 100> b;
  EXPECT_EQ(b[2], 0.0);
  EXPECT_THROW(b[1], ERangeError);
}

TEST(Kernel, OwningListReleasesDerivedObjects) {
  // Run under the sanitizer build: a leak or a wrong destructor shows there.
  TOwnedList<TBase> list;
  list.push_back(std::make_unique<TDerived>());
  list.push_back(std::make_unique<TBase>());
  EXPECT_TRUE(IsExactly<TDerived>(list[0].get()));
}
