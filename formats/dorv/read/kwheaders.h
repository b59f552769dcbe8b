// The version records of the Dorv keyword readers and the Dorv header table.
// The Dorv file versions with keyword records form four groups, each one row
// of the core's version record: 8.6 (references by number), 8.7, 8.8, and
// 8.9/8.11/8.12 (one row for the three). Their numbers are the groups' own
// (86, 87, 88, 89) and are compared only with the version ranges of the Dorv
// header table. Each reader entry (loadD86.cpp, loadD87.cpp, loadD88.cpp,
// loadD8X.cpp) hands its row to ReadKeywordNetwerk.
#pragma once

#include <string_view>

#include "dorv/entry/dorvresolve.h"
#include "formats/dorv/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

// The Dorv headers in the order they are tested, each with the groups that
// know it. A header outside the range of the group read is unknown data, and
// so is every record line of its section. A section joins a group's range
// when its reader reads that group: 8.6 reads the header sections, [CASE],
// selections, profiles, GM types, sheets, nodes, branches, elements, homes,
// drawings and secondary objects.
inline constexpr TKwSectionEntry kDorvSections[] = {
    {"[CASE]", ReadCaseSection, 86, 89},
    {"[PROPERTIES]", ReadPropertiesSection, 86, 89},
    {"[COMMENTS]", ReadCommentsSection, 86, 89},
    {"[HYPERLINKS]", ReadHyperlinksSection, 86, 89},
    {"[VARIABLES]", ReadVariablesSection, 86, 89},
    {"[PROFILEFILES]", ReadProfileFilesSection, 89, 89},
    {"[MEASUREMENTFILES]", ReadMeasurementFilesSection, 89, 89},
    {"[SELECTION]", ReadSelectionSection, 86, 89},
    {"[PROFILE]", ReadProfileSection, 86, 89},
    {"[GM TYPE]", ReadGMTypeSection, 86, 89},
    {"[SHEET]", ReadSheetSection, 86, 89},
    {"[NODE]", ReadNodeSection, 86, 89},
    {"[LINK]", ReadLinkSection, 86, 89},
    {"[CABLE]", ReadCableSection, 86, 89},
    {"[TRANSFORMER]", ReadTransformerSection, 86, 89},
    {"[SPECIAL TRANSFORMER]", ReadSpecialTransformerSection, 86, 89},
    {"[REACTANCECOIL]", ReadReactanceCoilSection, 86, 89},
    {"[SOURCE]", ReadSourceSection, 86, 89},
    {"[SYNCHRONOUS GENERATOR]", ReadSynchronousGeneratorSection, 86, 89},
    {"[ASYNCHRONOUS GENERATOR]", ReadAsynchronousGeneratorSection, 86, 89},
    {"[ASYNCHRONOUS MOTOR]", ReadAsynchronousMotorSection, 86, 89},
    {"[LOAD]", ReadLoadSection, 86, 89},
    {"[SHUNTCAPACITOR]", ReadShuntCapacitorSection, 86, 89},
    {"[EARTHINGTRANSFORMER]", ReadEarthingTransformerSection, 86, 89},
    {"[HOME]", ReadHomeSection, 86, 89},
    {"[BATTERY]", ReadBatterySection, 86, 89},
    {"[PV]", ReadPVSection, 86, 89},
    {"[TEXT]", ReadTextSection, 86, 89},
    {"[FRAME]", ReadFrameSection, 86, 89},
    {"[LEGEND]", ReadLegendSection, 86, 89},
    {"[MEASURE FIELD]", ReadMeasureFieldSection, 86, 89},
    {"[LOAD SWITCH]", ReadLoadSwitchSection, 86, 89},
    {"[FUSE]", ReadFuseSection, 86, 89},
    {"[CIRCUIT BREAKER]", ReadCircuitBreakerSection, 86, 89},
};

// After the last line: GUIDInNetworkFile becomes True when no GUID was
// missing or empty (otherwise it keeps the False of the new network), the
// parked references are resolved, variants and scenarios applied.
inline constexpr TKwAfterReadStep kDorvAfterRead[] = {kaGuidFlagIfComplete, kaResolveGuids, kaApplyVariants,
                                                      kaAfterRead};

// 8.6 refers by number: the number tables are made for the read, and after
// the last line the control nodes parked on the transformers are resolved
// (ResolveTrafoRoleReferences) before the tables are released; there is no
// growth warning.
inline constexpr TKwAfterReadStep kDorvAfterReadByNumber[] = {kaGuidFlagIfComplete, kaResolveOwn, kaFreeNumberTables,
                                                              kaApplyVariants, kaAfterRead};

// Up to 8.8 a top-level word is upper-cased before it is compared and
// reported; "#Network" of [PROPERTIES] and the selection's own GUID are not
// read. Every Dorv selection is kept, and a point list of blanks gives one
// point (0, 0) in every group but 8.7. 8.7 keeps its calculation cases as
// KEY=value lines and trims the comments of its sheets. 8.6 does the same,
// reads point lists as 8.8 does, and its profiles carry no GUID.
inline constexpr TKwReadVersion kKwReadD86{.Index = 38,
                                           .Number = 86,
                                           .Tag = "D8.6",
                                           .TagA = "D8.6A",
                                           .UpperCaseTopWords = true,
                                           .AfterRead = kDorvAfterReadByNumber,
                                           .RefMode = krNumber,
                                           .CaseKeyValue = true,
                                           .Sections = kDorvSections,
                                           .NetworkGuids = false,
                                           .SelectionGuid = false,
                                           .KeepEmptySelections = true,
                                           .PointsUntilEmpty = true,
                                           .SheetCommentsTrimmed = true,
                                           .ProfileGuid = false,
                                           .ResolveOwn = ResolveTrafoRoleReferences};
inline constexpr TKwReadVersion kKwReadD87{.Index = 39,
                                           .Number = 87,
                                           .Tag = "D8.7",
                                           .TagA = "D8.7A",
                                           .UpperCaseTopWords = true,
                                           .AfterRead = kDorvAfterRead,
                                           .CaseKeyValue = true,
                                           .Sections = kDorvSections,
                                           .NetworkGuids = false,
                                           .SelectionGuid = false,
                                           .KeepEmptySelections = true,
                                           .SheetCommentsTrimmed = true};
inline constexpr TKwReadVersion kKwReadD88{.Index = 40,
                                           .Number = 88,
                                           .Tag = "D8.8",
                                           .TagA = "",
                                           .UpperCaseTopWords = true,
                                           .AfterRead = kDorvAfterRead,
                                           .Sections = kDorvSections,
                                           .NetworkGuids = false,
                                           .SelectionGuid = false,
                                           .KeepEmptySelections = true,
                                           .PointsUntilEmpty = true};

// The one reader of 8.9, 8.11 and 8.12 skips the tags of all three.
inline constexpr std::string_view kD8XMoreTags[] = {"D8.11", "D8.12"};
inline constexpr TKwReadVersion kKwReadD8X{.Index = 41,
                                           .Number = 89,
                                           .Tag = "D8.9",
                                           .TagA = "D8.9A",
                                           .UpperCaseTopWords = false,
                                           .AfterRead = kDorvAfterRead,
                                           .Sections = kDorvSections,
                                           .MoreTags = kD8XMoreTags,
                                           .KeepEmptySelections = true,
                                           .PointsUntilEmpty = true};

}  // namespace norvath::inline NORVATH_PRODUCT
