/*
 * Builds the constant version records for Ketmar 9.4 and 9.5 out of two shared tables. The section
 * table pairs every header text with the function that reads its records and with a first and last
 * version, both inclusive. The step list names the work left for after the last line, in the order
 * it is to be done. Both records point at the same two tables, so a changed row or step affects
 * both versions unless the row's version range excludes one. The tables and records only describe
 * a read; the code that walks a file takes its instructions from them.
 */
#include "formats/ketmar/read/posversions.h"

#include <array>

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The Ketmar positional headers in the order they are tested, each with the
// versions whose reader reads it. The texts are those of the header routines
// of entry/loadutils_oud. A section whose reader is not built has no row, so
// its header and its records are unknown data and the read fails.
constexpr std::array kSections{
    TPosSection{"[OPTIONS]", pos::ReadOptionsSection, kPosK94, kPosK95},
    TPosSection{"[CASE]", pos::ReadCaseSection, kPosK94, kPosK95},
    TPosSection{"[PROPERTIES]", pos::ReadPropertiesSection, kPosK94, kPosK95},
    TPosSection{"[COMMENT]", pos::ReadCommentSection, kPosK94, kPosK95},
    TPosSection{"[HYPERLINKS]", pos::ReadHyperlinksSection, kPosK94, kPosK95},
    TPosSection{"[VARIABLES]", pos::ReadVariablesSection, kPosK94, kPosK95},
    TPosSection{"[LOADBEHAVIOUR]", pos::ReadLoadBehaviourSection, kPosK94, kPosK95},
    TPosSection{"[LOADGROWTH]", pos::ReadLoadGrowthSection, kPosK94, kPosK95},
    TPosSection{"[PROFILE]", pos::ReadProfileSection, kPosK94, kPosK95},
    TPosSection{"[SHEET]", pos::ReadSheetSection, kPosK94, kPosK95},
    TPosSection{"[NODE]", pos::ReadNodeSection, kPosK94, kPosK95},
    TPosSection{"[LINK]", pos::ReadLinkSection, kPosK94, kPosK95},
    TPosSection{"[LINE]", pos::ReadLineSection, kPosK94, kPosK95},
    TPosSection{"[SOURCE]", pos::ReadSourceSection, kPosK94, kPosK95},
    TPosSection{"[SYNCHRONOUS GENERATOR]", pos::ReadSynchronousGeneratorSection, kPosK94, kPosK95},
    TPosSection{"[SYNCHRONOUS MOTOR]", pos::ReadSynchronousMotorSection, kPosK94, kPosK95},
    TPosSection{"[ASYNCHRONOUS GENERATOR]", pos::ReadAsynchronousGeneratorSection, kPosK94, kPosK95},
    TPosSection{"[ASYNCHRONOUS MOTOR]", pos::ReadAsynchronousMotorSection, kPosK94, kPosK95},
    TPosSection{"[ASYNCHRONOUS MOTORGROUP]", pos::ReadAsynchronousMotorGroupSection, kPosK94, kPosK95},
    TPosSection{"[LOAD]", pos::ReadLoadSection, kPosK94, kPosK95},
    TPosSection{"[TRANSFORMERLOAD]", pos::ReadTransformerLoadSection, kPosK94, kPosK95},
    TPosSection{"[SHUNTCAPACITOR]", pos::ReadShuntCapacitorSection, kPosK94, kPosK95},
    TPosSection{"[SHUNTCOIL]", pos::ReadShuntCoilSection, kPosK94, kPosK95},
    TPosSection{"[ZIGZAGCOIL]", pos::ReadZigzagCoilSection, kPosK94, kPosK95},
    TPosSection{"[WINDTURBINE]", pos::ReadWindTurbineSection, kPosK94, kPosK95},
    TPosSection{"[ACCU]", pos::ReadAccuSection, kPosK94, kPosK95},
    TPosSection{"[PV]", pos::ReadPVSection, kPosK94, kPosK95},
    TPosSection{"[CABLE]", pos::ReadCableSection, kPosK94, kPosK95},
    TPosSection{"[COIL]", pos::ReadCoilSection, kPosK94, kPosK95},
    TPosSection{"[TRANSFORMER]", pos::ReadTransformerSection, kPosK94, kPosK95},
    TPosSection{"[SPECIAL TRANSFORMER]", pos::ReadSpecialTransformerSection, kPosK94, kPosK95},
    TPosSection{"[THREEWINDINGSTRANSFORMER]", pos::ReadThreeWindingsTransformerSection, kPosK94, kPosK95},
    TPosSection{"[MEASURE FIELD]", pos::ReadMeasureFieldSection, kPosK94, kPosK95},
    TPosSection{"[LOAD SWITCH]", pos::ReadLoadSwitchSection, kPosK94, kPosK95},
    TPosSection{"[FUSE]", pos::ReadFuseSection, kPosK94, kPosK95},
    TPosSection{"[CIRCUIT BREAKER]", pos::ReadCircuitBreakerSection, kPosK94, kPosK95},
    TPosSection{"[INDICATOR]", pos::ReadIndicatorSection, kPosK94, kPosK95},
    TPosSection{"[TEXT]", pos::ReadTextSection, kPosK94, kPosK95},
    TPosSection{"[FRAME]", pos::ReadFrameSection, kPosK94, kPosK95},
    TPosSection{"[LEGEND]", pos::ReadLegendSection, kPosK94, kPosK95},
    TPosSection{"[SELECTION]", pos::ReadSelectionSection, kPosK94, kPosK95},
    TPosSection{"[VARIANT]", pos::ReadVariantSection, kPosK94, kPosK95},
    TPosSection{"[SCENARIO]", pos::ReadScenarioSection, kPosK94, kPosK95},
    TPosSection{"[RAILSYSTEM]", pos::ReadRailSystemSection, kPosK94, kPosK95},
    TPosSection{"[MUTUAL]", pos::ReadMutualSection, kPosK94, kPosK95},
    TPosSection{"[DYNAMIC CASE]", pos::ReadDynamicCaseSection, kPosK94, kPosK95},
    TPosSection{"[OWN CHARACTERISTIC]", pos::ReadOwnCharacteristicSection, kPosK94, kPosK95},
};

// 9.4 and 9.5 keep forward references as role lines; after the last line
// they are resolved, the tables released, variants applied and the growth
// warning given.
constexpr TPosAfterStep kAfterReadRoleLines[] = {psResolveRoles, psFreeNumberTables, psApplyVariants,
                                                 psAfterRead,    psWarnGroei};

}  // namespace

// The reference mode and the step list have to match: prRoleLines leaves references as role lines,
// and psResolveRoles in kAfterReadRoleLines is the step that turns them into references. Pairing
// this mode with a list that resolves parked numbers would leave the role lines unresolved.
// Members after the step list are not given here and so keep their defaults. A const at namespace
// scope has internal linkage unless an extern declaration is already visible, so other source
// files can use this record only through such a declaration.
const TPosVersion kPosReadK94{kPosK94, "K9.4", "K9.4A", kSections, prRoleLines, false, kAfterReadRoleLines};
// Differs from the 9.4 record only in its version and its two tag texts. A section that exists in
// 9.5 alone would need a row running from kPosK95 to kPosK95; a row from kPosK94 to kPosK95 covers
// both.
const TPosVersion kPosReadK95{kPosK95, "K9.5", "K9.5A", kSections, prRoleLines, false, kAfterReadRoleLines};

}  // namespace norvath::inline NORVATH_PRODUCT
