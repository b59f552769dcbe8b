// The Ketmar header table of the keyword readers: every section header with
// its reader and the versions that know it. The version records that name
// it are rows of the registry (formats/ketmar/versions.cpp).
#pragma once

#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/versions.h"

namespace norvath::inline NORVATH_PRODUCT {

// The Ketmar headers in the order they are tested, each with the versions
// that know it. A header outside the range of the version read is unknown
// data, and so is every record line of its section: the load fails with one
// message per line and never drops what it cannot read.
inline constexpr TKwSectionEntry kSections[] = {
    {"[CASE]", ReadCaseSection, K96, K912},
    {"[PROPERTIES]", ReadPropertiesSection, K96, K912},
    {"[COMMENTS]", ReadCommentsSection, K96, K912},
    {"[HYPERLINKS]", ReadHyperlinksSection, K96, K912},
    {"[VARIABLES]", ReadVariablesSection, K96, K912},
    {"[PROFILEINFO]", ReadProfileInfoSection, K910, K910},
    {"[NETWORKOPTIONS]", ReadNetworkOptionsSection, K911, K912},
    {"[PROFILEFILES]", ReadProfileFilesSection, K910, K912},
    {"[MEASUREMENTFILES]", ReadMeasurementFilesSection, K911, K912},
    {"[LOADBEHAVIOUR]", ReadLoadBehaviourSection, K96, K912},
    {"[LOADGROWTH]", ReadGrowthSection, K96, K96},
    {"[GROWTH]", ReadGrowthSection, K97, K912},
    {"[PROFILE]", ReadProfileSection, K96, K912},
    {"[SHEET]", ReadSheetSection, K96, K912},
    {"[NODE]", ReadNodeSection, K96, K912, true, true},
    {"[LINK]", ReadLinkSection, K96, K912},
    {"[LINE]", ReadLineSection, K96, K912, true},
    {"[CABLE]", ReadCableSection, K96, K912, true},
    {"[TRANSFORMER]", ReadTransformerSection, K96, K912, true},
    {"[SPECIAL TRANSFORMER]", ReadSpecialTransformerSection, K96, K912},
    {"[REACTANCECOIL]", ReadReactanceCoilSection, K96, K912},
    {"[THREEWINDINGSTRANSFORMER]", ReadThreeWindingsTransformerSection, K96, K912},
    {"[SOURCE]", ReadSourceSection, K96, K912},
    {"[SYNCHRONOUS GENERATOR]", ReadSynchronousGeneratorSection, K96, K912},
    {"[SYNCHRONOUS MOTOR]", ReadSynchronousMotorSection, K96, K912},
    {"[ASYNCHRONOUS GENERATOR]", ReadAsynchronousGeneratorSection, K96, K912},
    {"[ASYNCHRONOUS MOTOR]", ReadAsynchronousMotorSection, K96, K912},
    {"[ASYNCHRONOUS MOTORGROUP]", ReadAsynchronousMotorGroupSection, K96, K96},
    {"[LOAD]", ReadLoadSection, K96, K912, true},
    {"[TRANSFORMERLOAD]", ReadTransformerLoadSection, K96, K912},
    {"[SHUNTCAPACITOR]", ReadShuntCapacitorSection, K96, K912},
    {"[SHUNTCOIL]", ReadShuntCoilSection, K96, K912},
    {"[EARTHINGTRANSFORMER]", ReadEarthingTransformerSection, K96, K912},
    {"[WINDTURBINE]", ReadWindTurbineSection, K96, K912},
    {"[BATTERY]", ReadBatterySection, K96, K912},
    {"[PV]", ReadPVSection, K96, K912},
    {"[GENERATOR]", ReadGeneratorSection, K910, K912},
    {"[TEXT]", ReadTextSection, K96, K912},
    {"[FRAME]", ReadFrameSection, K96, K912},
    {"[LEGEND]", ReadLegendSection, K96, K912},
    {"[MEASURE FIELD]", ReadMeasureFieldSection, K96, K912},
    {"[LOAD SWITCH]", ReadLoadSwitchSection, K96, K912, true, false, true},
    {"[FUSE]", ReadFuseSection, K96, K912, true, false, true},
    {"[CIRCUIT BREAKER]", ReadCircuitBreakerSection, K96, K912},
    {"[INDICATOR]", ReadIndicatorSection, K96, K912},
    {"[SELECTION]", ReadSelectionSection, K96, K912},
    {"[VARIANT]", ReadVariantSection, K96, K912},
    {"[SCENARIO]", ReadScenarioSection, K96, K912},
    {"[RAILSYSTEM]", ReadRailSystemSection, K96, K912},
    {"[MUTUAL]", ReadMutualSection, K96, K912},
    {"[DYNAMIC CASE]", ReadDynamicCaseSection, K96, K912},
    {"[OWN CHARACTERISTIC]", ReadOwnCharacteristicSection, K96, K912},
};

}  // namespace norvath::inline NORVATH_PRODUCT
