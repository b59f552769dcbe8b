// What the node and branch check tests of both products share: a small
// network under construction and the state of a branch's ends.
#pragma once

#include <string>

#include "model/data.h"
#include "model/nieuw.h"

namespace norvath::checktest {

// The note line of an end opened on unequal node voltages.
inline const std::string OpenLog =
    "Aanpassing van schakelstand wegens ongelijke knooppuntspanningen: True --> False";

// Nodes drawn on no sheet (so they count as not deleted) and branches that a
// reader has accepted (in their nodes' lists) or is still checking (in no
// list).
class TakNet {
 public:
  TKnooppunt* Knoop(double Unom, const std::string& Naam = "") {
    auto k = CreateKnooppunt(nullptr);
    k->Unom = Unom;
    k->Naam = Naam;
    AddKnooppuntPresentatie(k.get(), nullptr, 0, 0);
    knopen_.push_back(std::move(k));
    return knopen_.back().get();
  }

  template <class T>
  T* Hold(TOwned<T> Tak) {
    AddTakPresentatie(Tak.get(), nullptr);
    T* result = Tak.get();
    takken_.push_back(std::move(Tak));
    return result;
  }

  // A branch already accepted: linked into both nodes' lists.
  template <class T>
  T* Accept(TOwned<T> Tak) {
    T* result = Hold(std::move(Tak));
    result->FirstKnoop->FirstTakken.push_back(result);
    result->SecKnoop->SecTakken.push_back(result);
    return result;
  }

  TLink* AcceptLink(TKnooppunt* A, TKnooppunt* B) { return Accept(CreateLink(nullptr, A, B)); }

 private:
  TOwnedList<TKnooppunt> knopen_;
  TOwnedList<TTak> takken_;
};

// Whether the branch is closed at its first and at its second end: the
// whole end in Ketmar, the L1 conductor in Dorv.
inline bool FirstEndClosed(const TTak& Tak) {
#if defined(NORVATH_PRODUCT_DORV)
  return Tak.First_s_L1;
#else
  return Tak.FirstClosed;
#endif
}
inline bool SecEndClosed(const TTak& Tak) {
#if defined(NORVATH_PRODUCT_DORV)
  return Tak.Sec_s_L1;
#else
  return Tak.SecClosed;
#endif
}

}  // namespace norvath::checktest
