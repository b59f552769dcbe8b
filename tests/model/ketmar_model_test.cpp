// What only the Ketmar model holds: the node's customer record, and the
// structures both builds declare but only Ketmar networks fill.
#include <gtest/gtest.h>

#include <memory>

#include "model/data.h"
#include "model/klant.h"
#include "platform/errors.h"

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

// What only the Ketmar node, source, element and load own goes with them;
// what they only refer to stays. Run under the sanitizer build: a leak, a
// double release or a use of a released object shows there.
TEST(KetmarModel, KetmarPartsGoWithTheirOwner) {
  auto schakelaar = std::make_unique<TVermogenSchakelaar>();
  auto meetveld = std::make_unique<TMeetveld>();
  {
    auto knoop = std::make_unique<TKnooppunt>();
    knoop->Railtype = std::make_unique<TRailType>();
    knoop->VoedingsgebiedGeoSerie.push_back(std::make_unique<TGeoPunt>());
    knoop->DifferentiaalBeveiliging.Aanwezig = true;
    knoop->DifferentiaalBeveiliging.VermogenSchakelaars.push_back(schakelaar.get());
    knoop->DifferentiaalBeveiliging.MeeneemSchakelaars.push_back(schakelaar.get());

    auto voeding = std::make_unique<TNetvoeding>();
    voeding->HarmonischenType = std::make_unique<THarmonischenType>();
    voeding->Contract = std::make_unique<TContract>();
    voeding->Contract->Capaciteitsbeperkingen.push_back(std::make_unique<TCapaciteitsbeperking>());
    voeding->Contract->Capaciteitsbeperkingen.back()->Soort = cbVariabel;
    knoop->ElementLijst.push_back(std::move(voeding));

    auto belasting = std::make_unique<TBelasting>();
    belasting->PIregeling.Meetvelden[1] = meetveld.get();
    belasting->PIregeling.Meetvelden[3] = meetveld.get();
    knoop->ElementLijst.push_back(std::move(belasting));
  }
  schakelaar->Naam = "S";
  meetveld->Naam = "M";
  EXPECT_EQ(meetveld->Naam, "M");
  static_assert(sizeof(TCapaciteitsbeperkingSoort) == 1);
  EXPECT_EQ(cbVast, 0);
  EXPECT_EQ(cbVariabel, 1);
}

// The fixed bounds of the Ketmar arrays are those the files and checks index
// with.
TEST(KetmarModel, ArrayBoundsAsDeclared) {
  TNetvoeding feed;
  feed.R[2] = 1.5;
  feed.X[100] = 2.5;
  EXPECT_EQ(feed.R[2], 1.5);
  EXPECT_EQ(feed.X[100], 2.5);
  EXPECT_THROW(feed.R[1], ERangeError);
  EXPECT_THROW(feed.X[101], ERangeError);

  TBelasting load;
  load.fp[3] = 1.0;
  load.PUregeling.Curve.Input[5] = 1.2;
  load.Pfregeling.Curve.Input_Hz[1] = 49.8;
  EXPECT_THROW(load.fq[0], ERangeError);
  EXPECT_THROW(load.PUregeling.Curve.Output[6], ERangeError);
  EXPECT_EQ(load.PIregeling.Meetvelden[3], nullptr);
  EXPECT_THROW(load.PIregeling.Meetvelden[4], ERangeError);
}

}  // namespace
