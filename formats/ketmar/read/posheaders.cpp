#include "formats/ketmar/read/possections.h"

#include <array>

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The Ketmar drawing rows: the object head of the version; 8.6 to 8.8 store
// a frame's text style checked, 8.9 to 8.11 clamp it, 8.12 to 9.1 and 9.4
// store it checked, 9.2, 9.3 and 9.5 clamp it; blank merges are kept;
// legends are checked in repair mode.
constexpr TPosField<TKaderPresentatie> kKaderTekstStijl[] = {
    {frInt8Checked, &TKaderPresentatie::TekstStijl, 0, kPosK88},
    {frShort, &TKaderPresentatie::TekstStijl, kPosK89, kPosK811},
    {frInt8Checked, &TKaderPresentatie::TekstStijl, kPosK812, kPosK91},
    {frShort, &TKaderPresentatie::TekstStijl, kPosK92, kPosK93},
    {frInt8Checked, &TKaderPresentatie::TekstStijl, kPosK94, kPosK94},
    {frShort, &TKaderPresentatie::TekstStijl, kPosK95},
};
constexpr pos::TPosDrawingRows kDrawingRows{pos::kObjectHead<TTekst>, pos::kObjectHead<TKader>,
                                            pos::kObjectHead<TLegenda>, kKaderTekstStijl, true, true};

// The Ketmar positional headers in the order they are tested, each with the
// versions whose reader reads it. The texts are those of the header routines
// of entry/loadutils_oud. A section whose reader is not built has no row, so
// its header and its records are unknown data and the read fails. There is
// no [VARIABLES] before 8.9 and no [OWN CHARACTERISTIC] before 8.12;
// [PROTECTION] is read up to 8.9.
constexpr std::array kSections{
    TPosSection{"[OPTIONS]", pos::ReadOptionsSection, kPosK86, kPosK95},
    TPosSection{"[CASE]", pos::ReadCaseSection, kPosK86, kPosK95},
    TPosSection{"[PROPERTIES]", pos::ReadPropertiesSection, kPosK86, kPosK95},
    TPosSection{"[COMMENT]", pos::ReadCommentSection, kPosK86, kPosK95},
    TPosSection{"[HYPERLINKS]", pos::ReadHyperlinksSection, kPosK86, kPosK95},
    TPosSection{"[VARIABLES]", pos::ReadVariablesSection, kPosK89, kPosK95},
    TPosSection{"[LOADBEHAVIOUR]", pos::ReadLoadBehaviourSection, kPosK86, kPosK95},
    TPosSection{"[LOADGROWTH]", pos::ReadLoadGrowthSection, kPosK86, kPosK95},
    TPosSection{"[PROFILE]", pos::ReadProfileSection, kPosK86, kPosK95},
    TPosSection{"[SHEET]", pos::ReadSheetSection, kPosK86, kPosK95},
    TPosSection{"[NODE]", pos::ReadNodeSection, kPosK86, kPosK95},
    TPosSection{"[LINK]", pos::ReadLinkSection, kPosK86, kPosK95},
    TPosSection{"[LINE]", pos::ReadLineSection, kPosK86, kPosK95},
    TPosSection{"[SOURCE]", pos::ReadSourceSection, kPosK86, kPosK95},
    TPosSection{"[SYNCHRONOUS GENERATOR]", pos::ReadSynchronousGeneratorSection, kPosK86, kPosK95},
    TPosSection{"[SYNCHRONOUS MOTOR]", pos::ReadSynchronousMotorSection, kPosK86, kPosK95},
    TPosSection{"[ASYNCHRONOUS GENERATOR]", pos::ReadAsynchronousGeneratorSection, kPosK86, kPosK95},
    TPosSection{"[ASYNCHRONOUS MOTOR]", pos::ReadAsynchronousMotorSection, kPosK86, kPosK95},
    TPosSection{"[ASYNCHRONOUS MOTORGROUP]", pos::ReadAsynchronousMotorGroupSection, kPosK86, kPosK95},
    TPosSection{"[LOAD]", pos::ReadLoadSection, kPosK86, kPosK95},
    TPosSection{"[TRANSFORMERLOAD]", pos::ReadTransformerLoadSection, kPosK86, kPosK95},
    TPosSection{"[SHUNTCAPACITOR]", pos::ReadShuntCapacitorSection, kPosK86, kPosK95},
    TPosSection{"[SHUNTCOIL]", pos::ReadShuntCoilSection, kPosK86, kPosK95},
    TPosSection{"[ZIGZAGCOIL]", pos::ReadZigzagCoilSection, kPosK86, kPosK95},
    TPosSection{"[WINDTURBINE]", pos::ReadWindTurbineSection, kPosK86, kPosK95},
    TPosSection{"[ACCU]", pos::ReadAccuSection, kPosK86, kPosK95},
    TPosSection{"[PV]", pos::ReadPVSection, kPosK86, kPosK95},
    TPosSection{"[CABLE]", pos::ReadCableSection, kPosK86, kPosK95},
    TPosSection{"[COIL]", pos::ReadCoilSection, kPosK86, kPosK95},
    TPosSection{"[TRANSFORMER]", pos::ReadTransformerSection, kPosK86, kPosK95},
    TPosSection{"[SPECIAL TRANSFORMER]", pos::ReadSpecialTransformerSection, kPosK86, kPosK95},
    TPosSection{"[THREEWINDINGSTRANSFORMER]", pos::ReadThreeWindingsTransformerSection, kPosK86, kPosK95},
    TPosSection{"[MEASURE FIELD]", pos::ReadMeasureFieldSection, kPosK86, kPosK95},
    TPosSection{"[LOAD SWITCH]", pos::ReadLoadSwitchSection, kPosK86, kPosK95},
    TPosSection{"[FUSE]", pos::ReadFuseSection, kPosK86, kPosK95},
    TPosSection{"[CIRCUIT BREAKER]", pos::ReadCircuitBreakerSection, kPosK86, kPosK95},
    TPosSection{"[INDICATOR]", pos::ReadIndicatorSection, kPosK86, kPosK95},
    TPosSection{"[PROTECTION]", pos::ReadProtectionSection, kPosK86, kPosK89},
    TPosSection{"[TEXT]", [](TPosReader& R) { pos::ReadTextRecords(R, kDrawingRows); }, kPosK86, kPosK95},
    TPosSection{"[FRAME]", [](TPosReader& R) { pos::ReadFrameRecords(R, kDrawingRows); }, kPosK86, kPosK95},
    TPosSection{"[LEGEND]", [](TPosReader& R) { pos::ReadLegendRecords(R, kDrawingRows); }, kPosK86, kPosK95},
    TPosSection{"[SELECTION]", pos::ReadSelectionSection, kPosK86, kPosK95},
    TPosSection{"[VARIANT]", pos::ReadVariantSection, kPosK86, kPosK95},
    TPosSection{"[SCENARIO]", pos::ReadScenarioSection, kPosK86, kPosK95},
    TPosSection{"[RAILSYSTEM]", pos::ReadRailSystemSection, kPosK86, kPosK95},
    TPosSection{"[MUTUAL]", pos::ReadMutualSection, kPosK86, kPosK95},
    TPosSection{"[DYNAMIC CASE]", pos::ReadDynamicCaseSection, kPosK86, kPosK95},
    TPosSection{"[OWN CHARACTERISTIC]", pos::ReadOwnCharacteristicSection, kPosK812, kPosK95},
};

// 9.4 and 9.5 keep forward references as role lines; after the last line
// they are resolved, the tables released, variants applied and the growth
// warning given.
constexpr TPosAfterStep kAfterReadRoleLines[] = {psResolveRoles, psFreeNumberTables, psApplyVariants,
                                                 psAfterRead,    psWarnGroei};

// 9.2 and 9.3 park bare numbers in the work slots, a repeated list record
// replacing the list of the earlier one; no growth warning.
constexpr TPosAfterStep kAfterReadParkedNumbers[] = {psResolveNumbers, psFreeNumberTables, psApplyVariants,
                                                     psAfterRead};

// 8.15 to 9.1 store no creation time: every object kind that has one loses
// it first; then the parked numbers as in 9.2, without growth warning.
constexpr TPosAfterStep kAfterReadWithoutCreatietijd[] = {psClearCreatietijden, psResolveNumbers,
                                                          psFreeNumberTables,   psApplyVariants,
                                                          psAfterRead};

// 8.6 to 8.12 derive the companion breakers once the parked numbers are
// references.
constexpr TPosAfterStep kAfterReadK812[] = {psClearCreatietijden, psResolveNumbers, psDeriveMeeneem,
                                            psFreeNumberTables,   psApplyVariants,  psAfterRead};

}  // namespace

// 8.6, 8.7 and 8.8 have the post-read steps of 8.9 (applying the variants
// before or after the number tables are released is the same). A wind
// turbine's "#11" without rated power stores the bound of the ratio.
const TPosVersion kPosReadK86{kPosK86, "K8.6", "K8.6A", kSections, prParkedNumbers, true, kAfterReadK812, nullptr,
                              wiBoundWithoutPnom, true};
const TPosVersion kPosReadK87{kPosK87, "K8.7", "K8.7A", kSections, prParkedNumbers, true, kAfterReadK812, nullptr,
                              wiBoundWithoutPnom, true};
const TPosVersion kPosReadK88{kPosK88, "K8.8", "K8.8A", kSections, prParkedNumbers, true, kAfterReadK812, nullptr,
                              wiBoundWithoutPnom, true};

// 8.9 has no "A" form of its tag; up to 8.10 a geographic series reads a
// first pair before it tests for a blank rest. 8.9 to 8.11 derive a wind
// turbine's current ratio from the short-circuit current of its "#11".
const TPosVersion kPosReadK89{kPosK89, "K8.9", "", kSections, prParkedNumbers, true, kAfterReadK812, nullptr,
                              wiKeepWithoutPnom, true};
const TPosVersion kPosReadK810{kPosK810, "K8.10", "K8.10A", kSections, prParkedNumbers, true, kAfterReadK812, nullptr,
                               wiKeepWithoutPnom, true};
const TPosVersion kPosReadK811{kPosK811, "K8.11", "K8.11A", kSections, prParkedNumbers, true, kAfterReadK812,
                               nullptr, wiKeepWithoutPnom};

// 8.13 has no "A" form of its tag. 8.13 and 8.12 derive a wind turbine's
// current ratio from the short-circuit current of its "#11".
const TPosVersion kPosReadK812{kPosK812, "K8.12", "K8.12A", kSections, prParkedNumbers, true, kAfterReadK812,
                               nullptr,  wiKeepWithoutPnom};
const TPosVersion kPosReadK813{kPosK813, "K8.13", "", kSections, prParkedNumbers, true, kAfterReadWithoutCreatietijd,
                               nullptr,  wiKeepWithoutPnom};
const TPosVersion kPosReadK814{kPosK814, "K8.14", "K8.14A", kSections, prParkedNumbers, true,
                               kAfterReadWithoutCreatietijd};

// 9.1 has no "A" form of its tag; the tag a file gives is remembered (the
// element sections of 9.0 read it).
const TPosVersion kPosReadK815{kPosK815, "K8.15", "K8.15A", kSections, prParkedNumbers, true,
                               kAfterReadWithoutCreatietijd};
const TPosVersion kPosReadK90{kPosK90, "K9.0", "K9.0A", kSections, prParkedNumbers, true,
                              kAfterReadWithoutCreatietijd};
const TPosVersion kPosReadK91{kPosK91, "K9.1", "", kSections, prParkedNumbers, true, kAfterReadWithoutCreatietijd};

// 9.2 has no "A" form of its tag.
const TPosVersion kPosReadK92{kPosK92, "K9.2", "", kSections, prParkedNumbers, true, kAfterReadParkedNumbers};
const TPosVersion kPosReadK93{kPosK93, "K9.3", "K9.3A", kSections, prParkedNumbers, true, kAfterReadParkedNumbers};
const TPosVersion kPosReadK94{kPosK94, "K9.4", "K9.4A", kSections, prRoleLines, false, kAfterReadRoleLines};
const TPosVersion kPosReadK95{kPosK95, "K9.5", "K9.5A", kSections, prRoleLines, false, kAfterReadRoleLines};

}  // namespace norvath::inline NORVATH_PRODUCT
