// The Dorv header table of the keyword readers: every section header with
// its reader and the versions that know it. The version records that name it
// are rows of the registry (formats/dorv/versions.cpp): 8.6, 8.7, 8.8, and
// one record for 8.9, 8.11 and 8.12.
#pragma once

#include "formats/dorv/read/kwsections.h"
#include "formats/dorv/versions.h"

namespace norvath::inline NORVATH_PRODUCT {

// The Dorv headers in the order they are tested, each with the versions that
// know it. A header outside the range of the version read is unknown data,
// and so is every record line of its section. A section joins a group's range
// when its reader reads that group: 8.6 reads the header sections, [CASE],
// selections, profiles, GM types, sheets, nodes, branches, elements, homes,
// drawings and secondary objects.
inline constexpr TKwSectionEntry kDorvSections[] = {
    {"[CASE]", ReadCaseSection, D86, D812},
    {"[PROPERTIES]", ReadPropertiesSection, D86, D812},
    {"[COMMENTS]", ReadCommentsSection, D86, D812},
    {"[HYPERLINKS]", ReadHyperlinksSection, D86, D812},
    {"[VARIABLES]", ReadVariablesSection, D86, D812},
    {"[PROFILEFILES]", ReadProfileFilesSection, D89, D812},
    {"[MEASUREMENTFILES]", ReadMeasurementFilesSection, D89, D812},
    {"[SELECTION]", ReadSelectionSection, D86, D812},
    {"[PROFILE]", ReadProfileSection, D86, D812},
    {"[GM TYPE]", ReadGMTypeSection, D86, D812},
    {"[SHEET]", ReadSheetSection, D86, D812},
    {"[NODE]", ReadNodeSection, D86, D812},
    {"[LINK]", ReadLinkSection, D86, D812},
    {"[CABLE]", ReadCableSection, D86, D812},
    {"[TRANSFORMER]", ReadTransformerSection, D86, D812},
    {"[SPECIAL TRANSFORMER]", ReadSpecialTransformerSection, D86, D812},
    {"[REACTANCECOIL]", ReadReactanceCoilSection, D86, D812},
    {"[SOURCE]", ReadSourceSection, D86, D812},
    {"[SYNCHRONOUS GENERATOR]", ReadSynchronousGeneratorSection, D86, D812},
    {"[ASYNCHRONOUS GENERATOR]", ReadAsynchronousGeneratorSection, D86, D812},
    {"[ASYNCHRONOUS MOTOR]", ReadAsynchronousMotorSection, D86, D812},
    {"[LOAD]", ReadLoadSection, D86, D812},
    {"[SHUNTCAPACITOR]", ReadShuntCapacitorSection, D86, D812},
    {"[EARTHINGTRANSFORMER]", ReadEarthingTransformerSection, D86, D812},
    {"[HOME]", ReadHomeSection, D86, D812},
    {"[BATTERY]", ReadBatterySection, D86, D812},
    {"[PV]", ReadPVSection, D86, D812},
    {"[TEXT]", ReadTextSection, D86, D812},
    {"[FRAME]", ReadFrameSection, D86, D812},
    {"[LEGEND]", ReadLegendSection, D86, D812},
    {"[MEASURE FIELD]", ReadMeasureFieldSection, D86, D812},
    {"[LOAD SWITCH]", ReadLoadSwitchSection, D86, D812},
    {"[FUSE]", ReadFuseSection, D86, D812},
    {"[CIRCUIT BREAKER]", ReadCircuitBreakerSection, D86, D812},
};

}  // namespace norvath::inline NORVATH_PRODUCT
