// The harness of the Dorv writer tests: GUIDs and targets, the text of one
// section or a whole file, fixtures and scratch directories, and the
// networks the tests write from (DorvWriter for the header sections, nodes,
// GM types, branches and the save; DorvConnectionWriter and DorvDrawingWriter
// for home connections and drawings; DorvElementWriter for elements and
// secondary objects).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/aansluiting.h"
#include "model/data.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::dwwrite {

inline TGUID Guid(uint32_t D1) { return TGUID{D1, 0, 0, {}}; }
inline std::string GuidText(uint32_t D1) { return GUIDToString(Guid(D1)); }
// A GUID as the writers quote it.
inline std::string Ref(uint32_t D1) { return "'" + GuidText(D1) + "'"; }
inline const std::string kEmpty = GUIDToString(EmptyGUID);
inline const std::string kEmptyRef = "'" + kEmpty + "'";

inline const TKwTarget* const kTargets[] = {&TargetOf(D87), &TargetOf(D88), &TargetOf(D89), &TargetOf(D811),
                                            &TargetOf(D812)};

inline bool Has(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

// The first record that starts with Tag, up to its line end.
inline std::string Record(const std::string& Text, const std::string& Tag) {
  const size_t At = Text.find(Tag);
  if (At == std::string::npos) return "(no " + Tag + ")";
  return Text.substr(At, Text.find("\r\n", At) - At);
}

using TSectionWriter = void (*)(TKwWriter&, const TNetwerk&);

inline std::string Section(const TKwTarget& Target, TSectionWriter Write, const TNetwerk& N) {
  TKwWriter W(Target, false);
  Write(W, N);
  return W.Out;
}

inline std::string Elements(const TKwTarget& Target, const TNetwerk& N, int32_t Kind) {
  TKwWriter W(Target, false);
  WriteElements(W, N, Kind);
  return W.Out;
}

inline std::string Secondaries(const TKwTarget& Target, const TNetwerk& N, int32_t Kind) {
  TKwWriter W(Target, false);
  WriteSecondaries(W, N, Kind);
  return W.Out;
}

inline std::string Compose(const TNetwerk& N, const TKwTarget& Target) {
  std::string Out;
  ComposeKeywordNetwerk(N, false, Target, 1, Out);
  return Out;
}

inline std::string Fixture(const std::string& Name) {
  std::string Bytes;
  EXPECT_TRUE(ReadWholeFile(FixturePath("dorv/write/" + Name), Bytes)) << Name;
  return Bytes;
}

// An empty directory of the test's own.
inline std::filesystem::path ScratchDir(const std::string& Name) {
  const std::filesystem::path Dir = std::filesystem::path(::testing::TempDir()) / Name;
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  return Dir;
}

// The number of entries in a directory.
inline size_t FileCount(const std::filesystem::path& Dir) {
  size_t Files = 0;
  for ([[maybe_unused]] const auto& E : std::filesystem::directory_iterator(Dir)) ++Files;
  return Files;
}

inline std::string FileText(const std::filesystem::path& P) {
  std::string Bytes;
  EXPECT_TRUE(ReadWholeFile(P.string(), Bytes)) << P;
  return Bytes;
}

class DorvWriter : public ::testing::Test {
 protected:
  testing::TFixedClockSeam Clock;
  TSeamOverride Use{Clock};
  testing::TNetwerkPtr Net = NewNetwerk();

  void SetUp() override {
    Net->GUID = Guid(1);
    Net->Staat = Guid(2);
  }

  TSheet* AddSheet(uint32_t Id) {
    Net->SheetLijst.push_back(std::make_unique<TSheet>());
    TSheet* S = Net->SheetLijst.back().get();
    S->GUID = Guid(Id);
    return S;
  }
  // A presentation with the default look of the factory.
  static TOwned<TKnooppuntPresentatie> NewPresentation(TSheet* Sheet) {
    return testing::NewDrawnPresentation<TKnooppuntPresentatie>(Sheet);
  }
  // A node drawn once on Sheet (none: no presentation).
  TKnooppunt* AddNode(uint32_t Id, TSheet* Sheet) {
    Net->KnoopLijst.push_back(std::make_unique<TKnooppunt>());
    TKnooppunt* K = Net->KnoopLijst.back().get();
    K->GUID = Guid(Id);
    K->Creatietijd = 45292.25;
    if (Sheet != nullptr) K->Presentaties.push_back(NewPresentation(Sheet));
    return K;
  }
  TKnooppuntPresentatie& Presentation(TKnooppunt* K) {
    return *CheckedCast<TKnooppuntPresentatie>(K->Presentaties.front().get());
  }
  TGMType* AddGMType(const std::string& Naam) {
    Net->GMTypeLijst.push_back(std::make_unique<TGMType>());
    TGMType* G = Net->GMTypeLijst.back().get();
    G->Naam = Naam;
    G->DefaultCosPhi = 0.95;
    return G;
  }
  // A home connection on a node that names the GM type.
  void UseGMType(TKnooppunt* K, TGMType* G) {
    auto A = std::make_unique<TAansluiting>();
    A->Knooppunt = K;
    auto Item = std::make_unique<TGM>();
    Item->GMtype = G;
    A->GMs.push_back(std::move(Item));
    K->ElementLijst.push_back(std::move(A));
  }
  TPatroon* AddPatroon(uint32_t Id, int16_t Soort) {
    Net->PatroonLijst.push_back(std::make_unique<TPatroon>());
    TPatroon* P = Net->PatroonLijst.back().get();
    P->GUID = Guid(Id);
    P->PatroonType = std::make_unique<TPatroonType>();
    P->PatroonType->Soort = Soort;
    for (double& F : P->PatroonType->f) F = 1;
    return P;
  }
  // A new cable (k numbers 1 to 9) between two new nodes, drawn once on Sheet.
  TKabel* AddCable(uint32_t Id, TSheet* Sheet) {
    TKabel* K = InPlaceOfNewLink<TKabel>(Id, Sheet);
    K->Faalfrequentie = 0.025;
    for (int32_t n = 0; n < 9; ++n) {
      K->First_k[static_cast<TDorvGeleider>(gL1 + n)] = static_cast<int8_t>(n + 1);
      K->Sec_k[static_cast<TDorvGeleider>(gL1 + n)] = static_cast<int8_t>(n + 1);
    }
    return K;
  }
  // A transformer with a type record of its own, as a new cable.
  TTrafo* AddTrafo(uint32_t Id, TSheet* Sheet) {
    TTrafo* T = InPlaceOfNewLink<TTrafo>(Id, Sheet);
    T->TrafoType = std::make_unique<TTrafotype>();
    return T;
  }
  // A branch of class TBranch taking the place, GUID, nodes and drawing of a
  // new link (AddLink).
  template <class TBranch>
  TBranch* InPlaceOfNewLink(uint32_t Id, TSheet* Sheet) {
    TLink* L = AddLink(Id, Sheet);
    auto B = std::make_unique<TBranch>();
    B->GUID = L->GUID;
    B->Creatietijd = L->Creatietijd;
    B->FirstKnoop = L->FirstKnoop;
    B->SecKnoop = L->SecKnoop;
    B->Presentaties = std::move(L->Presentaties);
    TBranch* Result = B.get();
    Net->TakLijst.back() = std::move(B);
    return Result;
  }
  // A link between two new nodes, drawn once on Sheet with the factory's look.
  TLink* AddLink(uint32_t Id, TSheet* Sheet) {
    TKnooppunt* K1 = AddNode(Id + 1, Sheet);
    TKnooppunt* K2 = AddNode(Id + 2, Sheet);
    auto L = std::make_unique<TLink>();
    L->GUID = Guid(Id);
    L->Creatietijd = 45292.25;
    L->FirstKnoop = K1;
    L->SecKnoop = K2;
    auto P = testing::NewDrawnPresentation<TTakPresentatie>(Sheet);
    P->FirstKnooppuntPresentatie = &Presentation(K1);
    P->SecKnooppuntPresentatie = &Presentation(K2);
    L->Presentaties.push_back(std::move(P));
    TLink* Result = L.get();
    Net->TakLijst.push_back(std::move(L));
    return Result;
  }
};

class DorvConnectionWriter : public ::testing::Test {
 protected:
  testing::TFixedClockSeam Clock;
  TSeamOverride Use{Clock};
  testing::TNetwerkPtr Net = NewNetwerk();
  TSheet* Sheet = nullptr;
  TKnooppunt* Node = nullptr;

  void SetUp() override {
    Net->GUID = Guid(1);
    Net->Staat = Guid(2);
    Net->SheetLijst.push_back(std::make_unique<TSheet>());
    Sheet = Net->SheetLijst.back().get();
    Sheet->GUID = Guid(5);
    Net->KnoopLijst.push_back(std::make_unique<TKnooppunt>());
    Node = Net->KnoopLijst.back().get();
    Node->GUID = Guid(10);
    Node->Creatietijd = 45292.25;
    Node->Presentaties.push_back(testing::NewDrawnPresentation<TKnooppuntPresentatie>(Sheet));
  }

  // A connection from the factory on Node, drawn once.
  TAansluiting* AddHome(uint32_t Id) {
    TOwned<TAansluiting> A = CreateAansluiting(Node);
    A->GUID = Guid(Id);
    A->Creatietijd = 45292.25;
    A->Presentaties.push_back(testing::NewDrawnPresentation<TElementPresentatie>(Sheet));
    TAansluiting* Result = A.get();
    Node->ElementLijst.push_back(std::move(A));
    return Result;
  }
  TPatroon* AddPatroon(uint32_t Id) {
    Net->PatroonLijst.push_back(std::make_unique<TPatroon>());
    TPatroon* P = Net->PatroonLijst.back().get();
    P->GUID = Guid(Id);
    return P;
  }
  TGMType* AddGMType() {
    Net->GMTypeLijst.push_back(std::make_unique<TGMType>());
    RenumberGMTypes(*Net);
    return Net->GMTypeLijst.back().get();
  }
  // What the connection writer appends to a line opened with "#X ".
  std::string Parts(const TKwTarget& Target, const TAansluiting& A) {
    TKwWriter W(Target, false);
    W.Tag("#X ");
    WriteAansluitingParts(W, *Net, A);
    return W.Out;
  }
  std::string Home(const TKwTarget& Target) {
    TKwWriter W(Target, false);
    WriteElements(W, *Net, Aansluiting);
    return W.Out;
  }
  std::string Cables(const TKwTarget& Target) {
    TKwWriter W(Target, false);
    WriteBranches(W, *Net, Kabel);
    return W.Out;
  }
};

class DorvDrawingWriter : public DorvConnectionWriter {
 protected:
  template <class T>
  T* Add(TOwnedList<T>& List, uint32_t Id) {
    List.push_back(std::make_unique<T>());
    T* O = List.back().get();
    O->GUID = Guid(Id);
    O->Creatietijd = 45292.25;
    return O;
  }
  template <class TPres, class T>
  TPres* Draw(T* O) {
    O->Presentaties.push_back(testing::NewDrawnPresentation<TPres>(Sheet));
    return CheckedCast<TPres>(O->Presentaties.back().get());
  }
  static std::string Text(const TKwTarget& Target, const TNetwerk& N,
                          void (*Write)(TKwWriter&, const TNetwerk&)) {
    TKwWriter W(Target, false);
    Write(W, N);
    return W.Out;
  }
};

class DorvElementWriter : public ::testing::Test {
 protected:
  testing::TFixedClockSeam Clock;
  TSeamOverride Use{Clock};
  testing::TNetwerkPtr Net = NewNetwerk();
  TSheet* Sheet = nullptr;

  void SetUp() override {
    Net->GUID = Guid(1);
    Net->SheetLijst.push_back(std::make_unique<TSheet>());
    Sheet = Net->SheetLijst.back().get();
    Sheet->GUID = Guid(5);
  }

  template <class TPres>
  static TOwned<TPres> NewPresentation(TSheet* S) {
    return testing::NewDrawnPresentation<TPres>(S);
  }
  // A new object of class T, created on day 45292.
  template <class T>
  static std::unique_ptr<T> NewObject(uint32_t Id) {
    auto O = std::make_unique<T>();
    O->GUID = Guid(Id);
    O->Creatietijd = 45292.25;
    return O;
  }
  TKnooppunt* AddNode(uint32_t Id, bool Drawn = true) {
    Net->KnoopLijst.push_back(NewObject<TKnooppunt>(Id));
    TKnooppunt* K = Net->KnoopLijst.back().get();
    if (Drawn) K->Presentaties.push_back(NewPresentation<TKnooppuntPresentatie>(Sheet));
    return K;
  }
  static TKnooppuntPresentatie* NodePresentation(TKnooppunt* K, size_t I = 0) {
    return CheckedCast<TKnooppuntPresentatie>(K->Presentaties[I].get());
  }
  // An element of class T on K, drawn once, hanging from K's first presentation.
  template <class T>
  T* AddElement(TKnooppunt* K, uint32_t Id) {
    auto E = NewObject<T>(Id);
    E->Knooppunt = K;
    auto P = NewPresentation<TElementPresentatie>(Sheet);
    if (!K->Presentaties.empty()) P->KnooppuntPresentatie = NodePresentation(K);
    E->Presentaties.push_back(std::move(P));
    T* Result = E.get();
    K->ElementLijst.push_back(std::move(E));
    return Result;
  }
  // A secondary object of class T in Host, drawn once, hanging from the
  // host's first presentation.
  template <class T>
  T* AddSecondary(TKnooppunt* Host, uint32_t Id) {
    auto S = NewObject<T>(Id);
    S->KetmarObject = Host;
    auto P = NewPresentation<TSecundairPresentatie>(Sheet);
    if (!Host->Presentaties.empty()) P->KetmarObjectPresentatie = Host->Presentaties.front().get();
    S->Presentaties.push_back(std::move(P));
    T* Result = S.get();
    Net->SecundairLijst.push_back(std::move(S));
    return Result;
  }
  // "#General Node:... GUID:... CreationTime:45292.25 " of an element.
  static std::string Head(uint32_t Node, uint32_t Id) {
    return "#General Node:'" + GuidText(Node) + "' GUID:'" + GuidText(Id) + "' CreationTime:45292.25 ";
  }
  std::string Presentation() const { return "#Presentation Sheet:'" + GuidText(5) + "' Font:'' \r\n"; }
};

}  // namespace norvath::inline NORVATH_PRODUCT::testing::dwwrite
