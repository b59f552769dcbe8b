// The Ketmar header table of the positional readers: every section header
// with its reader and the versions whose reader reads it, and the drawing rows
// of the shared drawing readers. The version records that name it are rows of
// the registry (formats/ketmar/versions.cpp).
#pragma once

#include <array>

#include "formats/ketmar/read/possections.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace posrows {

// The Ketmar drawing rows: the object head of the version; 8.6 to 8.8 store
// a frame's text style checked, 8.9 to 8.11 clamp it, 8.12 to 9.1 and 9.4
// store it checked, 9.2, 9.3 and 9.5 clamp it; blank merges are kept;
// legends are checked in repair mode.
inline constexpr TPosField<TKaderPresentatie> kKaderTekstStijl[] = {
    {frInt8Checked, &TKaderPresentatie::TekstStijl, kVersionMin, K88},
    {frShort, &TKaderPresentatie::TekstStijl, K89, K811},
    {frInt8Checked, &TKaderPresentatie::TekstStijl, K812, K91},
    {frShort, &TKaderPresentatie::TekstStijl, K92, K93},
    {frInt8Checked, &TKaderPresentatie::TekstStijl, K94, K94},
    {frShort, &TKaderPresentatie::TekstStijl, K95},
};
inline constexpr pos::TPosDrawingRows kDrawingRows{pos::kObjectHead<TTekst>, pos::kObjectHead<TKader>,
                                                   pos::kObjectHead<TLegenda>, kKaderTekstStijl, true, true};

}  // namespace posrows

// The Ketmar positional headers in the order they are tested, each with the
// versions whose reader reads it. The texts are those of the header routines
// of entry/loadutils_oud. A section whose reader is not built has no row, so
// its header and its records are unknown data and the read fails. There is
// no [VARIABLES] before 8.9 and no [OWN CHARACTERISTIC] before 8.12;
// [PROTECTION] is read up to 8.9.
inline constexpr std::array kPosSections{
    TPosSection{"[OPTIONS]", pos::ReadOptionsSection, K86, K95},
    TPosSection{"[CASE]", pos::ReadCaseSection, K86, K95},
    TPosSection{"[PROPERTIES]", pos::ReadPropertiesSection, K86, K95},
    TPosSection{"[COMMENT]", pos::ReadCommentSection, K86, K95},
    TPosSection{"[HYPERLINKS]", pos::ReadHyperlinksSection, K86, K95},
    TPosSection{"[VARIABLES]", pos::ReadVariablesSection, K89, K95},
    TPosSection{"[LOADBEHAVIOUR]", pos::ReadLoadBehaviourSection, K86, K95},
    TPosSection{"[LOADGROWTH]", pos::ReadLoadGrowthSection, K86, K95},
    TPosSection{"[PROFILE]", pos::ReadProfileSection, K86, K95},
    TPosSection{"[SHEET]", pos::ReadSheetSection, K86, K95},
    TPosSection{"[NODE]", pos::ReadNodeSection, K86, K95},
    TPosSection{"[LINK]", pos::ReadLinkSection, K86, K95},
    TPosSection{"[LINE]", pos::ReadLineSection, K86, K95},
    TPosSection{"[SOURCE]", pos::ReadSourceSection, K86, K95},
    TPosSection{"[SYNCHRONOUS GENERATOR]", pos::ReadSynchronousGeneratorSection, K86, K95},
    TPosSection{"[SYNCHRONOUS MOTOR]", pos::ReadSynchronousMotorSection, K86, K95},
    TPosSection{"[ASYNCHRONOUS GENERATOR]", pos::ReadAsynchronousGeneratorSection, K86, K95},
    TPosSection{"[ASYNCHRONOUS MOTOR]", pos::ReadAsynchronousMotorSection, K86, K95},
    TPosSection{"[ASYNCHRONOUS MOTORGROUP]", pos::ReadAsynchronousMotorGroupSection, K86, K95},
    TPosSection{"[LOAD]", pos::ReadLoadSection, K86, K95},
    TPosSection{"[TRANSFORMERLOAD]", pos::ReadTransformerLoadSection, K86, K95},
    TPosSection{"[SHUNTCAPACITOR]", pos::ReadShuntCapacitorSection, K86, K95},
    TPosSection{"[SHUNTCOIL]", pos::ReadShuntCoilSection, K86, K95},
    TPosSection{"[ZIGZAGCOIL]", pos::ReadZigzagCoilSection, K86, K95},
    TPosSection{"[WINDTURBINE]", pos::ReadWindTurbineSection, K86, K95},
    TPosSection{"[ACCU]", pos::ReadAccuSection, K86, K95},
    TPosSection{"[PV]", pos::ReadPVSection, K86, K95},
    TPosSection{"[CABLE]", pos::ReadCableSection, K86, K95},
    TPosSection{"[COIL]", pos::ReadCoilSection, K86, K95},
    TPosSection{"[TRANSFORMER]", pos::ReadTransformerSection, K86, K95},
    TPosSection{"[SPECIAL TRANSFORMER]", pos::ReadSpecialTransformerSection, K86, K95},
    TPosSection{"[THREEWINDINGSTRANSFORMER]", pos::ReadThreeWindingsTransformerSection, K86, K95},
    TPosSection{"[MEASURE FIELD]", pos::ReadMeasureFieldSection, K86, K95},
    TPosSection{"[LOAD SWITCH]", pos::ReadLoadSwitchSection, K86, K95},
    TPosSection{"[FUSE]", pos::ReadFuseSection, K86, K95},
    TPosSection{"[CIRCUIT BREAKER]", pos::ReadCircuitBreakerSection, K86, K95},
    TPosSection{"[INDICATOR]", pos::ReadIndicatorSection, K86, K95},
    TPosSection{"[PROTECTION]", pos::ReadProtectionSection, K86, K89},
    TPosSection{"[TEXT]", [](TPosReader& R) { pos::ReadTextRecords(R, posrows::kDrawingRows); }, K86, K95},
    TPosSection{"[FRAME]", [](TPosReader& R) { pos::ReadFrameRecords(R, posrows::kDrawingRows); }, K86, K95},
    TPosSection{"[LEGEND]", [](TPosReader& R) { pos::ReadLegendRecords(R, posrows::kDrawingRows); }, K86, K95},
    TPosSection{"[SELECTION]", pos::ReadSelectionSection, K86, K95},
    TPosSection{"[VARIANT]", pos::ReadVariantSection, K86, K95},
    TPosSection{"[SCENARIO]", pos::ReadScenarioSection, K86, K95},
    TPosSection{"[RAILSYSTEM]", pos::ReadRailSystemSection, K86, K95},
    TPosSection{"[MUTUAL]", pos::ReadMutualSection, K86, K95},
    TPosSection{"[DYNAMIC CASE]", pos::ReadDynamicCaseSection, K86, K95},
    TPosSection{"[OWN CHARACTERISTIC]", pos::ReadOwnCharacteristicSection, K812, K95},
};

}  // namespace norvath::inline NORVATH_PRODUCT
