// What only the Ketmar model holds: the node's customer record, and the
// structures both builds declare but only Ketmar networks fill.
#include <gtest/gtest.h>

#include <memory>

#include "model/data.h"
#include "model/klant.h"

using namespace norvath;

namespace {

TEST(KetmarModel, CustomerRecordOfANode) {
  TKnooppunt k;
  EXPECT_FALSE(HasKlant(nullptr));
  EXPECT_FALSE(HasKlant(&k));
  k.Klant.Woonplaats = "Arnhem";
  EXPECT_TRUE(HasKlant(&k));
  k.Klant.Woonplaats.clear();
  k.Klant.GecontracteerdVermogenTeruglevering = 0.5;
  EXPECT_TRUE(HasKlant(&k));
}

// Counts the destructions of the objects a structure owns.
struct TCounted : TObject {
  int* Count;
  explicit TCounted(int* count) : Count(count) {}
  ~TCounted() override { ++*Count; }
};

TEST(KetmarModel, OwnedItemsGoWithTheirOwner) {
  int released = 0;
  {
    // A connection holds its GM items as root-class objects: the Ketmar
    // build never needs the Dorv item class.
    auto aansluiting = std::make_unique<TAansluiting>();
    aansluiting->GMs.push_back(std::make_unique<TCounted>(&released));
    aansluiting->GMs.push_back(std::make_unique<TCounted>(&released));
    aansluiting->OudeSA = std::make_unique<TCounted>(&released);
  }
  EXPECT_EQ(released, 3);

  auto verbinding = std::make_unique<TVerbinding>();
  verbinding->Verbindingdelen.push_back(std::make_unique<TVerbindingdeel>());
  verbinding->Verbindingdelen.back()->Lengte = 1.5;
  verbinding.reset();  // under the sanitizer build: no leak, no double release
}

}  // namespace
