// What the element check tests of both products share: a node the elements
// hang at, profiles with given extremes and machines that pass untouched.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "check/check.h"
#include "model/nieuw.h"

namespace norvath::checktest {

// A node of the given voltage that the elements under test hang at.
class ElementAtNode : public ::testing::Test {
 protected:
  explicit ElementAtNode(double Unom) { Knoop->Unom = Unom; }

  TOwned<TKnooppunt> Knoop = CreateKnooppunt(nullptr);
  std::string Msg;
};

// A profile whose 24 factors run from Low to High.
inline TOwned<TPatroon> ProfileFromTo(double Low, double High) {
  auto patroon = CreatePatroon(nullptr);
  patroon->PatroonType->Soort = 24;
  for (int i = 1; i <= 24; ++i) patroon->PatroonType->f[i] = 1;
  patroon->PatroonType->f[3] = Low;
  patroon->PatroonType->f[17] = High;
  return patroon;
}

// A synchronous generator that passes both modes untouched.
inline TOwned<TSynGen> GoodSynGen(TKnooppunt* knoop) {
  auto e = CreateSynGen(knoop);
  e->SynGenType->Unom = knoop->Unom;
  e->SynGenType->Snom = 5;
  e->SynGenType->Qmin = -2;
  e->SynGenType->Qmax = 3;
  e->Pref = 4;
  return e;
}

// An asynchronous motor with a well-fitting curve.
inline TOwned<TAsynMot> GoodAsynMot(TKnooppunt* knoop) {
  auto e = CreateAsynMot(knoop);
  e->AsynMotType->Unom = knoop->Unom;
  e->AsynMotType->Pmnom = 0.2;
  e->Pmech = 0.15;
  return e;
}

}  // namespace norvath::checktest
