/*
 * Checks who owns what in the model's base objects, how casts treat a wrong class, and what a
 * newly created network holds. Objects are built directly or through CreateNetwerk, which draws
 * its GUIDs from the platform seam, so a fixed seam is put in place first. Several ownership
 * checks rest on scope: an object is destroyed at the end of a block and what it referred to is
 * inspected afterwards.
 */
#include <gtest/gtest.h>

#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "platform/seam.h"

using namespace norvath;

namespace {

// Parked reader data: a list of file numbers waiting for resolution.
struct TParkedNumbers : TObject {
  TStringList Lines;
};

class TFixedSeam : public TPlatformSeam {
 public:
  TDateTime Now() override { return 45000; }
  TGUID NewGUID() override {
    TGUID g;
    // Counts before use, so the first GUID has D1 = 1 and the next 2: none is empty and no two
    // from one seam are equal.
    g.D1 = ++count_;
    return g;
  }
  int32_t Random(int32_t) override { return 0; }

 private:
  uint32_t count_ = 0;
};

}  // namespace

TEST(NetworkObjectBase, WorkSlotsOwnWhatAReaderParksAndOnlyReferToTheRest) {
  // Released under the sanitizer build: parked data must go with a rejected
  // object, referred objects must stay.
  auto other = std::make_unique<TKnooppunt>();
  {
    auto obj = std::make_unique<TKabel>();
    auto parked = std::make_unique<TParkedNumbers>();
    parked->Lines = {"12", "13"};
    obj->DevObject[1].Parked = std::move(parked);
    obj->DevObject[2].Ref = other.get();
    obj->DevString[3] = "Eerste=4";
    obj->DevInt[4] = 7;
    obj->Presentaties.push_back(std::make_unique<TTakPresentatie>());
    // Slot numbers start at 1; index 0 raises instead of reaching memory outside the slots, and so
    // does 5 for DevInt, whose slot 4 was just filled.
    EXPECT_THROW(obj->DevObject[0], ERangeError);
    EXPECT_THROW(obj->DevInt[5], ERangeError);
    EXPECT_EQ(CheckedCast<TParkedNumbers>(obj->DevObject[1].Parked.get())->Lines.size(), 2u);
    EXPECT_THROW(CheckedCast<TKnooppunt>(obj->DevObject[1].Parked.get()), EInvalidCast);
  }
  EXPECT_TRUE(IsExactly<TKnooppunt>(other.get()));
}

TEST(NetworkObjectBase, PresentationsAreTakenOnlyAsTheirOwnClass) {
  TKnooppunt node;
  node.Presentaties.push_back(std::make_unique<TKnooppuntPresentatie>());
  TKetmarObjectPresentatie* p = node.Presentaties[0].get();
  EXPECT_NE(CheckedCast<TKnooppuntPresentatie>(p), nullptr);
  EXPECT_THROW(CheckedCast<TTakPresentatie>(p), EInvalidCast);
  TObject* asObject = &node;
  EXPECT_THROW(CheckedCast<TTak>(asObject), EInvalidCast);
  // A base class of the actual object is accepted, even when starting from a plain TObject
  // pointer.
  EXPECT_NE(CheckedCast<TKetmarObject>(asObject), nullptr);
}

TEST(CreateNetwerk, GivesAnEmptyNetworkWithTwoNewGuidsAndItsOwnDummyNode) {
  TFixedSeam seam;
  // Declared after the seam, so it is destroyed first and never outlives the object it refers to.
  TSeamOverride use(seam);
  TNetwerk* a = CreateNetwerk();
  TNetwerk* b = CreateNetwerk();
  EXPECT_FALSE(a->GUID.IsEmpty());
  EXPECT_FALSE(a->Staat.IsEmpty());
  EXPECT_NE(a->GUID, a->Staat);
  EXPECT_TRUE(a->VorigeStaat.IsEmpty());
  ASSERT_NE(a->Eigenschappen, nullptr);
  ASSERT_NE(a->Opties, nullptr);
  EXPECT_EQ(a->KwirlInputLijst, nullptr);
  ASSERT_NE(a->DummyLaagspanningsknooppunt, nullptr);
  EXPECT_NE(a->DummyLaagspanningsknooppunt.get(), b->DummyLaagspanningsknooppunt.get());
  EXPECT_DOUBLE_EQ(a->DummyLaagspanningsknooppunt->Unom, 0.4);
  EXPECT_TRUE(a->DummyLaagspanningsknooppunt->GUID.IsEmpty());
  // Releasing one network leaves the other's dummy node untouched.
  a->DummyLaagspanningsknooppunt->Unom = 10;
  FreeNetwerk(a);
  EXPECT_DOUBLE_EQ(b->DummyLaagspanningsknooppunt->Unom, 0.4);
  FreeNetwerk(b);
  // Null must be accepted without a failure.
  FreeNetwerk(nullptr);
}
