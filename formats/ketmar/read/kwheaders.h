// The version records of the Ketmar keyword readers: what each file version
// does differently at the level of the whole read, and the Ketmar header
// table. Each reader entry (loadK96.cpp ... loadK912.cpp) hands its record to
// ReadKeywordNetwerk.
#pragma once

#include "formats/ketmar/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

// The steps after the last line. Up to 9.10 the growth warning comes last.
inline constexpr TKwAfterReadStep kKwAfterReadWithGrowthWarning[] = {kaGuidFlag, kaResolveGuids, kaApplyVariants,
                                                                     kaAfterRead, kaWarnGroei};
inline constexpr TKwAfterReadStep kKwAfterRead[] = {kaGuidFlag, kaResolveGuids, kaApplyVariants, kaAfterRead};

// A read by number: the GUID flag only when no GUID was missing, the role
// lines resolved and the number tables released before the common steps.
inline constexpr TKwAfterReadStep kKwAfterReadByNumber[] = {kaGuidFlagIfComplete, kaResolveRoles, kaFreeNumberTables,
                                                            kaApplyVariants,      kaAfterRead,    kaWarnGroei};

// The Ketmar headers in the order they are tested, each with the versions
// that know it. A header outside the range of the version read is unknown
// data, and so is every record line of its section: the load fails with one
// message per line and never drops what it cannot read.
inline constexpr TKwSectionEntry kSections[] = {
    {"[CASE]", ReadCaseSection, 96, 912},
    {"[PROPERTIES]", ReadPropertiesSection, 96, 912},
    {"[COMMENTS]", ReadCommentsSection, 96, 912},
    {"[HYPERLINKS]", ReadHyperlinksSection, 96, 912},
    {"[VARIABLES]", ReadVariablesSection, 96, 912},
    {"[PROFILEINFO]", ReadProfileInfoSection, 910, 910},
    {"[NETWORKOPTIONS]", ReadNetworkOptionsSection, 911, 912},
    {"[PROFILEFILES]", ReadProfileFilesSection, 910, 912},
    {"[MEASUREMENTFILES]", ReadMeasurementFilesSection, 911, 912},
    {"[LOADBEHAVIOUR]", ReadLoadBehaviourSection, 96, 912},
    {"[LOADGROWTH]", ReadGrowthSection, 96, 96},
    {"[GROWTH]", ReadGrowthSection, 97, 912},
    {"[PROFILE]", ReadProfileSection, 96, 912},
    {"[SHEET]", ReadSheetSection, 96, 912},
    {"[NODE]", ReadNodeSection, 96, 912, true, true},
    {"[LINK]", ReadLinkSection, 96, 912},
    {"[LINE]", ReadLineSection, 96, 912, true},
    {"[CABLE]", ReadCableSection, 96, 912, true},
    {"[TRANSFORMER]", ReadTransformerSection, 96, 912, true},
    {"[SPECIAL TRANSFORMER]", ReadSpecialTransformerSection, 96, 912},
    {"[REACTANCECOIL]", ReadReactanceCoilSection, 96, 912},
    {"[THREEWINDINGSTRANSFORMER]", ReadThreeWindingsTransformerSection, 96, 912},
    {"[SOURCE]", ReadSourceSection, 96, 912},
    {"[SYNCHRONOUS GENERATOR]", ReadSynchronousGeneratorSection, 96, 912},
    {"[SYNCHRONOUS MOTOR]", ReadSynchronousMotorSection, 96, 912},
    {"[ASYNCHRONOUS GENERATOR]", ReadAsynchronousGeneratorSection, 96, 912},
    {"[ASYNCHRONOUS MOTOR]", ReadAsynchronousMotorSection, 96, 912},
    {"[ASYNCHRONOUS MOTORGROUP]", ReadAsynchronousMotorGroupSection, 96, 96},
    {"[LOAD]", ReadLoadSection, 96, 912, true},
    {"[TRANSFORMERLOAD]", ReadTransformerLoadSection, 96, 912},
    {"[SHUNTCAPACITOR]", ReadShuntCapacitorSection, 96, 912},
    {"[SHUNTCOIL]", ReadShuntCoilSection, 96, 912},
    {"[EARTHINGTRANSFORMER]", ReadEarthingTransformerSection, 96, 912},
    {"[WINDTURBINE]", ReadWindTurbineSection, 96, 912},
    {"[BATTERY]", ReadBatterySection, 96, 912},
    {"[PV]", ReadPVSection, 96, 912},
    {"[GENERATOR]", ReadGeneratorSection, 910, 912},
    {"[TEXT]", ReadTextSection, 96, 912},
    {"[FRAME]", ReadFrameSection, 96, 912},
    {"[LEGEND]", ReadLegendSection, 96, 912},
    {"[MEASURE FIELD]", ReadMeasureFieldSection, 96, 912},
    {"[LOAD SWITCH]", ReadLoadSwitchSection, 96, 912},
    {"[FUSE]", ReadFuseSection, 96, 912},
    {"[CIRCUIT BREAKER]", ReadCircuitBreakerSection, 96, 912},
    {"[INDICATOR]", ReadIndicatorSection, 96, 912},
    {"[SELECTION]", ReadSelectionSection, 96, 912},
    {"[VARIANT]", ReadVariantSection, 96, 912},
    {"[SCENARIO]", ReadScenarioSection, 96, 912},
    {"[RAILSYSTEM]", ReadRailSystemSection, 96, 912},
    {"[MUTUAL]", ReadMutualSection, 96, 912},
    {"[DYNAMIC CASE]", ReadDynamicCaseSection, 96, 912},
    {"[OWN CHARACTERISTIC]", ReadOwnCharacteristicSection, 96, 912},
};

// 9.6 refers by number and role name and keeps the KEY=value case section.
inline constexpr TKwReadVersion kKwReadK96{.Index = 17,
                                           .Number = 96,
                                           .Tag = "K9.6",
                                           .TagA = "K9.6A",
                                           .UpperCaseTopWords = true,
                                           .AfterRead = kKwAfterReadByNumber,
                                           .RefMode = krNumber,
                                           .CaseKeyValue = true,
                                           .Sections = kSections,
                                           .NetworkGuids = false,
                                           .CaseRawLines = true,
                                           .SelectionGuid = false,
                                           .SheetTag = true,
                                           .SheetCommentsTrimmed = true};
// Before 9.9 "#Network" of [PROPERTIES] is passed over; 9.7 takes every line
// of [CASE] as it comes; selections carry a GUID from 9.11 on.
inline constexpr TKwReadVersion kKwReadK97{.Index = 18,
                                           .Number = 97,
                                           .Tag = "K9.7",
                                           .TagA = "K9.7A",
                                           .UpperCaseTopWords = true,
                                           .AfterRead = kKwAfterReadWithGrowthWarning,
                                           .Sections = kSections,
                                           .NetworkGuids = false,
                                           .CaseRawLines = true,
                                           .SelectionGuid = false,
                                           .SheetGeneralAnyCase = true,
                                           .SheetCommentsTrimmed = true};
inline constexpr TKwReadVersion kKwReadK98{.Index = 19,
                                           .Number = 98,
                                           .Tag = "K9.8",
                                           .TagA = "K9.8A",
                                           .UpperCaseTopWords = true,
                                           .AfterRead = kKwAfterReadWithGrowthWarning,
                                           .Sections = kSections,
                                           .NetworkGuids = false,
                                           .SelectionGuid = false};
inline constexpr TKwReadVersion kKwReadK99{.Index = 20,
                                           .Number = 99,
                                           .Tag = "K9.9",
                                           .TagA = "K9.9A",
                                           .UpperCaseTopWords = true,
                                           .AfterRead = kKwAfterReadWithGrowthWarning,
                                           .Sections = kSections,
                                           .SelectionGuid = false};
inline constexpr TKwReadVersion kKwReadK910{.Index = 21,
                                            .Number = 910,
                                            .Tag = "K9.10",
                                            .TagA = "K9.10A",
                                            .UpperCaseTopWords = false,
                                            .AfterRead = kKwAfterReadWithGrowthWarning,
                                            .Sections = kSections,
                                            .SelectionGuid = false};
inline constexpr TKwReadVersion kKwReadK911{.Index = 22,
                                            .Number = 911,
                                            .Tag = "K9.11",
                                            .TagA = "K9.11A",
                                            .UpperCaseTopWords = false,
                                            .AfterRead = kKwAfterRead,
                                            .Sections = kSections};
inline constexpr TKwReadVersion kKwReadK912{.Index = 23,
                                            .Number = 912,
                                            .Tag = "K9.12",
                                            .TagA = "K9.12A",
                                            .UpperCaseTopWords = false,
                                            .AfterRead = kKwAfterRead,
                                            .Sections = kSections};

}  // namespace norvath::inline NORVATH_PRODUCT
