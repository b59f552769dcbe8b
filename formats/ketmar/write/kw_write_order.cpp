// The Ketmar keyword targets: the six target records and their section order.
#include "formats/ketmar/write/kwtargets.h"

#include <cstdint>
#include <vector>

#include "formats/ketmar/write/kwsections.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The sections of a Ketmar target in file order, as steps that each compose
// their part of the file into a writer of their own.
std::vector<TKwStep> KetmarSections(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target,
                                size_t SliceObjects) {
  const bool AtLeast910 = Target.Number >= 910;
  const bool AtLeast911 = Target.Number >= 911;
  const auto Branches = KwCountPerKind([&Netwerk](auto&& Add) {
    for (const auto& T : Netwerk.TakLijst)
      if (T) Add(static_cast<size_t>(GetTakSoort(T.get())));
  });
  const auto Elements = KwElementsPerKind(Netwerk);
  const auto Secondaries = KwSecondariesPerKind(Netwerk);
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
    AddKwSliced(steps, Branches[static_cast<size_t>(Kind)], Netwerk.TakLijst.size(), SliceObjects,
              [&Netwerk, Kind](TKwWriter& W) { WriteBranches(W, Netwerk, Kind); });
  add([&Netwerk, VariantFlag, AtLeast911](TKwWriter& W) {
    WriteThreeWindingsTransformerSection(W, Netwerk);
    // Targets up to 9.10 write their mutual couplings without the variant flag.
    WriteMutualSection(W, Netwerk, AtLeast911 ? VariantFlag : false);
    WriteProfileSection(W, Netwerk);
  });
  auto addElements = [&](int32_t Kind) {
    // Before 9.10 the generators form a second "[LOAD]" section.
    AddKwSliced(steps, Elements[static_cast<size_t>(Kind)], Nodes, SliceObjects,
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
    AddKwSliced(steps, Secondaries[static_cast<size_t>(Kind)], Netwerk.SecundairLijst.size(), SliceObjects,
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

}  // namespace

// The six targets side by side: number, bit, tag, backup extension, section
// order, preparation, colour -1 as 0, enumerations as numbers, "Style", the
// head's "Variant", "#Network ", selection "GUID", [CASE] as lines, sheet
// comment as a whole line, profile count raises, control sort above 4
// raises, version state.
const TKwTarget KwTarget97{97,    KwK97, "K9.7", ".~knf", KetmarSections, nullptr, false, true, true, true,
                           false, false, false, true,  true,  true,  -1};
const TKwTarget KwTarget98{98,    KwK98, "K9.8", ".~knf", KetmarSections, nullptr, false, false, true, true,
                           false, false, false, false, true,  true,  -1};
const TKwTarget KwTarget99{99,   KwK99, "K9.9", ".~knf", KetmarSections, nullptr, false, false, true, true,
                           true, false, false, false, true,  true,  -1};
const TKwTarget KwTarget910{910,  KwK910, "K9.10", ".~knf", KetmarSections, nullptr, false, false, true, true,
                            true, false,  false,   false,   false,          false,   -1};
const TKwTarget KwTarget911{911, KwK911, "K9.11", ".~knf", KetmarSections, nullptr, false, false, true, true,
                            true, true,  false,   false,   false,          false,   -1};
const TKwTarget KwTarget912{912, KwK912, "K9.12", ".~knf", KetmarSections, nullptr, true, false, true, true,
                            true, true,  false,   false,   false,          false,   -1};

}  // namespace norvath::inline NORVATH_PRODUCT
