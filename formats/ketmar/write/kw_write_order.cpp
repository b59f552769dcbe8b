// The section order of the Ketmar keyword targets (9.7 to 9.12), which every
// Ketmar target record of the registry (formats/ketmar/versions.cpp) names.
#include <cstdint>
#include <vector>

#include "formats/ketmar/write/kwsections.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

// The sections of a Ketmar target in file order, as steps that each compose
// their part of the file into a writer of their own.
std::vector<TKwStep> KetmarSections(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target,
                                    size_t SliceObjects) {
  const bool AtLeast910 = AtLeast(Target.Version, K910);
  const bool AtLeast911 = AtLeast(Target.Version, K911);
  const TKwKinds Branches = KwBranchesPerKind(Netwerk, SliceObjects);
  const TKwKinds Elements = KwElementsPerKind(Netwerk, SliceObjects);
  const TKwKinds Secondaries = KwSecondariesPerKind(Netwerk, SliceObjects);
  const size_t Nodes = Netwerk.KnoopLijst.size();

  std::vector<TKwStep> steps;
  auto add = [&steps](TKwStep step) { steps.push_back(std::move(step)); };
  add([&Netwerk, AtLeast910, AtLeast911](TKwWriter& W) {
    WriteKwFileHead(W, Netwerk);
    if (AtLeast911) {
      WriteNetworkOptionsSection(W, Netwerk);
      WriteProfileFilesSection(W, Netwerk);
      WriteMeasurementFilesSection(W, Netwerk);
    } else if (AtLeast910) {
      WriteProfileInfoSection(W, Netwerk);
      // The 9.10 reader reads the profile files too: leaving them out would
      // lose them on every conversion to 9.10.
      WriteProfileFilesSection(W, Netwerk);
    }
    WriteSheetSection(W, Netwerk);
  });
  AddKwSliced(steps, Nodes, Nodes, SliceObjects, [&Netwerk](TKwWriter& W) { WriteNodeSection(W, Netwerk); });
  add([&Netwerk](TKwWriter& W) { WriteRailSystemSection(W, Netwerk); });
  for (int32_t Kind : {6, 1, 2, 3, 5, 4})
    AddKwSliced(steps, Branches, Kind, SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteBranches(W, Netwerk, Kind); });
  add([&Netwerk, VariantFlag, AtLeast911](TKwWriter& W) {
    WriteThreeWindingsTransformerSection(W, Netwerk);
    // Targets up to 9.10 write their mutual couplings without the variant flag.
    WriteMutualSection(W, Netwerk, AtLeast911 ? VariantFlag : false);
    WriteProfileSection(W, Netwerk);
  });
  auto addElements = [&](int32_t Kind) {
    // Before 9.10 the generators form a second "[LOAD]" section.
    AddKwSliced(steps, Elements, Kind, SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteElements(W, Netwerk, Kind); });
  };
  for (int32_t Kind : {1, 2, 3, 4, 5}) addElements(Kind);
  add([&Netwerk](TKwWriter& W) {
    WriteLoadBehaviourSection(W, Netwerk);
    WriteGrowthSection(W, Netwerk);
  });
  for (int32_t Kind : {6, 7, 8, 9, 10, 11, 13, 14, 15}) addElements(Kind);
  // Connections: a second [LOAD] section from 9.11 on; no earlier target writes them.
  if (AtLeast911) addElements(12);
  for (int32_t Kind : {1, 2, 3, 4, 5})
    AddKwSliced(steps, Secondaries, Kind, SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteSecondaries(W, Netwerk, Kind); });
  add([&Netwerk, VariantFlag](TKwWriter& W) {
    WriteTextSection(W, Netwerk);
    WriteFrameSection(W, Netwerk);
    WriteLegendSection(W, Netwerk);
    WriteSelectionSection(W, Netwerk);
    if (!VariantFlag) {
      WriteVariantSection(W, Netwerk);
      WriteScenarioSection(W, Netwerk);
    }
    WriteDynamicCaseSection(W, Netwerk);
    WriteOwnCharacteristicSection(W, Netwerk);
    WriteCaseSection(W, Netwerk);
  });
  return steps;
}

}  // namespace norvath::inline NORVATH_PRODUCT
