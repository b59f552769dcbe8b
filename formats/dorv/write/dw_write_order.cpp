// The Dorv keyword targets: the five target records, their section order and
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

// The sections of a Dorv target in file order, as steps that each compose
// their part of the file into a writer of their own.
std::vector<TKwStep> DorvSections(const TNetwerk& Netwerk, bool /*VariantFlag*/, const TKwTarget& Target,
                                  size_t SliceObjects) {
  // The two file lists only from D8.11 on (version state 1 and 2).
  const bool FileLists = Target.VersionState >= 1;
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
  const auto Branches = KwCountPerKind([&Netwerk](auto&& Add) {
    for (const auto& T : Netwerk.TakLijst)
      if (T) Add(static_cast<size_t>(GetTakSoort(T.get())));
  });
  for (int32_t Kind : kBranchKinds)
    AddKwSliced(steps, Branches[static_cast<size_t>(Kind)], Netwerk.TakLijst.size(), SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteBranches(W, Netwerk, Kind); });
  const auto Elements = KwElementsPerKind(Netwerk);
  const auto Secondaries = KwSecondariesPerKind(Netwerk);
  for (int32_t Kind : kElementKinds)
    AddKwSliced(steps, Elements[static_cast<size_t>(Kind)], Nodes, SliceObjects,
                [&Netwerk, Kind](TKwWriter& W) { WriteElements(W, Netwerk, Kind); });
  for (int32_t Kind : kSecondaryKinds)
    AddKwSliced(steps, Secondaries[static_cast<size_t>(Kind)], Netwerk.SecundairLijst.size(), SliceObjects,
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

}  // namespace

void RenumberGMTypes(TNetwerk& Netwerk) {
  int32_t Nr = 0;
  for (const auto& G : Netwerk.GMTypeLijst) {
    ++Nr;
    if (G) G->Nr = Nr;
  }
}

// The five targets side by side. D8.7 and D8.8 keep a colour -1 as it is and
// have no "#Network " record and no selection "GUID"; D8.7 writes
// enumerations as numbers, the presentation "Style" and its cases as lines.
// A profile sort naming more values than a profile holds raises in every
// Dorv target.
const TKwTarget KwTargetD87{.Number = 87, .Bit = KwD87, .Tag = "D8.7", .BackupExtension = ".~dnf",
                            .Sections = DorvSections, .Prepare = RenumberGMTypes, .ColorMinusOneAsZero = false,
                            .EnumsAsNumbers = true, .StyleKey = true, .VariantKey = false, .NetworkRecord = false,
                            .SelectionGuid = false, .CaseAsLines = true, .SheetCommentAsLine = false,
                            .ProfileCountRaises = true, .ControlSortRaises = false, .VersionState = -1};
const TKwTarget KwTargetD88{.Number = 88, .Bit = KwD88, .Tag = "D8.8", .BackupExtension = ".~dnf",
                            .Sections = DorvSections, .Prepare = RenumberGMTypes, .ColorMinusOneAsZero = false,
                            .EnumsAsNumbers = false, .StyleKey = false, .VariantKey = false, .NetworkRecord = false,
                            .SelectionGuid = false, .CaseAsLines = false, .SheetCommentAsLine = false,
                            .ProfileCountRaises = true, .ControlSortRaises = false, .VersionState = -1};
const TKwTarget KwTargetD89{.Number = 89, .Bit = KwD89, .Tag = "D8.9", .BackupExtension = ".~dnf",
                            .Sections = DorvSections, .Prepare = RenumberGMTypes, .ColorMinusOneAsZero = true,
                            .EnumsAsNumbers = false, .StyleKey = false, .VariantKey = false, .NetworkRecord = true,
                            .SelectionGuid = true, .CaseAsLines = false, .SheetCommentAsLine = false,
                            .ProfileCountRaises = true, .ControlSortRaises = false, .VersionState = 0};
const TKwTarget KwTargetD811{.Number = 811, .Bit = KwD811, .Tag = "D8.11", .BackupExtension = ".~dnf",
                             .Sections = DorvSections, .Prepare = RenumberGMTypes, .ColorMinusOneAsZero = true,
                             .EnumsAsNumbers = false, .StyleKey = false, .VariantKey = false, .NetworkRecord = true,
                             .SelectionGuid = true, .CaseAsLines = false, .SheetCommentAsLine = false,
                             .ProfileCountRaises = true, .ControlSortRaises = false, .VersionState = 1};
const TKwTarget KwTargetD812{.Number = 812, .Bit = KwD812, .Tag = "D8.12", .BackupExtension = ".~dnf",
                             .Sections = DorvSections, .Prepare = RenumberGMTypes, .ColorMinusOneAsZero = true,
                             .EnumsAsNumbers = false, .StyleKey = false, .VariantKey = false, .NetworkRecord = true,
                             .SelectionGuid = true, .CaseAsLines = false, .SheetCommentAsLine = false,
                             .ProfileCountRaises = true, .ControlSortRaises = false, .VersionState = 2};

}  // namespace norvath::inline NORVATH_PRODUCT
