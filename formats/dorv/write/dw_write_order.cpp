// The section order of the Dorv keyword targets (8.7 to 8.12), which every
// Dorv target record of the registry (formats/dorv/versions.cpp) names, and
// the GM-type numbering that runs before a file is composed.
#include <cstdint>
#include <vector>

#include "formats/dorv/write/dwsections.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The branch kinds whose sections are built, in file order after [NODE].
constexpr int32_t kBranchKinds[] = {Link, Kabel, Trafo, SpecialTrafo, SmoorSpoel};

// In file order, after the branch sections: the element kinds, then the
// secondary kinds; the drawings follow, before [SELECTION] and [CASE].
constexpr int32_t kElementKinds[] = {1, 2, 4, 5, 6, 8, 10, 12, 13, 14};
constexpr int32_t kSecondaryKinds[] = {1, 3, 4, 2};

}  // namespace

// The sections of a Dorv target in file order, as steps that each compose
// their part of the file into a writer of their own.
std::vector<TKwStep> DorvSections(const TNetwerk& Netwerk, bool /*VariantFlag*/, const TKwTarget& Target,
                                  size_t SliceObjects) {
  // The two file lists only from D8.11 on.
  const bool FileLists = AtLeast(Target.Version, D811);
  std::vector<TKwStep> steps;
  steps.push_back([&Netwerk, FileLists](TKwWriter& W) {
    WriteKwFileHead(W, Netwerk);
    if (FileLists) {
      WriteProfileFilesSection(W, Netwerk);
      WriteMeasurementFilesSection(W, Netwerk);
    }
    WriteProfileSection(W, Netwerk);
    WriteGMTypeSection(W, Netwerk);
    WriteSheetSection(W, Netwerk);
  });
  const size_t Nodes = Netwerk.KnoopLijst.size();
  AddKwSliced(steps, Nodes, Nodes, SliceObjects, [&Netwerk](TKwWriter& W) { WriteNodeSection(W, Netwerk); });
  const TKwKinds Branches = KwBranchesPerKind(Netwerk, SliceObjects);
  for (int32_t Kind : kBranchKinds)
    AddKwSliced(steps, Branches, Kind, SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteBranches(W, Netwerk, Kind); });
  const TKwKinds Elements = KwElementsPerKind(Netwerk, SliceObjects);
  const TKwKinds Secondaries = KwSecondariesPerKind(Netwerk, SliceObjects);
  for (int32_t Kind : kElementKinds)
    AddKwSliced(steps, Elements, Kind, SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteElements(W, Netwerk, Kind); });
  for (int32_t Kind : kSecondaryKinds)
    AddKwSliced(steps, Secondaries, Kind, SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteSecondaries(W, Netwerk, Kind); });
  steps.push_back([&Netwerk](TKwWriter& W) {
    WriteTextSection(W, Netwerk);
    WriteFrameSection(W, Netwerk);
    WriteLegendSection(W, Netwerk);
    WriteSelectionSection(W, Netwerk);
    WriteCaseSection(W, Netwerk);
  });
  return steps;
}

void RenumberGMTypes(TNetwerk& Netwerk) {
  int32_t Nr = 0;
  for (const auto& G : Netwerk.GMTypeLijst) {
    ++Nr;
    if (G) G->Nr = Nr;
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
