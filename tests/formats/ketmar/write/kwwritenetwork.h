// The network the Ketmar writer tests of secondary objects, drawings and
// groups write from: one sheet and one node drawn on it, secondary objects
// at that node with a presentation drawn against the node's; and the GUIDs,
// targets and record lookups those tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "formats/common/kwwriter.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::kwwrite {

inline TGUID Guid(uint32_t N) { return TGUID{N, 0, 0, {}}; }

// The GUID of Guid(N) as the writers quote it.
inline std::string GuidText(uint32_t N) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "'{%08X-0000-0000-0000-000000000000}'", N);
  return Buf;
}

inline const TKwTarget* const AllTargets[] = {&TargetOf(K910), &TargetOf(K911), &TargetOf(K912)};
inline const TKwTarget* const OlderTargets[] = {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)};
inline const TKwTarget* const SixTargets[] = {&TargetOf(K97),  &TargetOf(K98),  &TargetOf(K99),
                                              &TargetOf(K910), &TargetOf(K911), &TargetOf(K912)};

// The record of Text that starts with Tag (up to its line end); empty when none.
inline std::string RecordOf(const std::string& Text, const std::string& Tag) {
  size_t At = Text.find("\r\n" + Tag);
  if (At == std::string::npos) return "";
  At += 2;
  return Text.substr(At, Text.find("\r\n", At) - At);
}

class TKwWriteNetwork : public ::testing::Test {
 protected:
  TNetwerkPtr N = NewNetwerk();
  TSheet* Sheet = nullptr;
  TKnooppunt* Node = nullptr;

  void SetUp() override {
    auto sheet = CreateSheet(nullptr);
    sheet->GUID = Guid(0xAA);
    Sheet = sheet.get();
    N->SheetLijst.push_back(std::move(sheet));
    Node = AddNode(1);
  }

  TKnooppunt* AddNode(uint32_t GuidNumber) {
    auto knoop = CreateKnooppunt(nullptr);
    knoop->GUID = Guid(GuidNumber);
    knoop->Creatietijd = 45292.5;
    AddKnooppuntPresentatie(knoop.get(), Sheet, 0, 0);
    TKnooppunt* k = knoop.get();
    N->KnoopLijst.push_back(std::move(knoop));
    return k;
  }

  // A deleted node (GUID 2) and a variant-deleted one (GUID 3).
  std::pair<TKnooppunt*, TKnooppunt*> AddDeletedAndVariantDeletedNodes() {
    TKnooppunt* Deleted = AddNode(2);
    Deleted->ForceDeleted = true;
    TKnooppunt* VariantDeleted = AddNode(3);
    VariantDeleted->VariantDeleted = true;
    return {Deleted, VariantDeleted};
  }

  template <class T, class F>
  T* AddSecondary(F Create, uint32_t GuidNumber) {
    TOwned<T> s = Create(nullptr, Node, 0);
    s->GUID = Guid(GuidNumber);
    s->Creatietijd = 45292.5;
    AddSecundairPresentatie(s.get(), Sheet)->KetmarObjectPresentatie = Node->Presentaties[0].get();
    T* result = s.get();
    N->SecundairLijst.push_back(std::move(s));
    return result;
  }

  TVermogenSchakelaar* AddBreaker(uint32_t GuidNumber) {
    return AddSecondary<TVermogenSchakelaar>(CreateVermogenSchakelaar, GuidNumber);
  }

  template <class F>
  std::string Write(const TKwTarget& Target, F Writer, bool VariantFlag = false) {
    TKwWriter W(Target, VariantFlag);
    Writer(W, *N);
    return W.Out;
  }

  std::string WriteSecondaries(const TKwTarget& Target, int32_t Kind, bool VariantFlag = false) {
    return Write(
        Target, [Kind](TKwWriter& W, const TNetwerk& Net) { norvath::WriteSecondaries(W, Net, Kind); }, VariantFlag);
  }
};

}  // namespace norvath::inline NORVATH_PRODUCT::testing::kwwrite
