// The Dorv header table of the positional readers: every section header with
// its reader and the versions whose reader reads it, and the drawing rows of
// the shared drawing readers. The version records that name it are rows of
// the registry (formats/dorv/versions.cpp).
#pragma once

#include <array>

#include "formats/dorv/read/possections.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace posrows {

// The fields every numbered drawing object's "#1" begins with.
template <class T>
inline constexpr TPosField<T> kDrawingHead[] = {
    {frInt, &T::Nr},
    {frFloat, &T::Creatietijd, D82},
    {frWord, &T::Mutatiedatum, D82},
    {frTruncatedWord, &T::Revisiedatum, kVersionMin, D81},
    {frWord, &T::Revisiedatum, D82},
};
// A frame's text style is clamped; a blank merge adds nothing; legends are
// checked without repair.
inline constexpr TPosField<TKaderPresentatie> kKaderTekstStijl[] = {{frShort, &TKaderPresentatie::TekstStijl}};
inline constexpr pos::TPosDrawingRows kDrawingRows{kDrawingHead<TTekst>, kDrawingHead<TKader>, kDrawingHead<TLegenda>,
                                                   kKaderTekstStijl, false, false};

}  // namespace posrows

// The Dorv positional headers, each with the versions whose reader reads it.
// The files test them in this order: [OPTIONS], [CASE], [PROPERTIES],
// [COMMENT], [HYPERLINKS], [VARIABLES] (from 7.12 on), [LOADGROWTH] (7.x
// only), [PROFILE], [GM TYPE] (from 8.0 on), [SHEET], [NODE], the branches,
// the elements, [TEXT], [FRAME], [LEGEND], the secondary objects, the cable
// loads (7.x up to 7.13), [SELECTION]; headers are unique, so a row joins at
// its place. A section whose reader is not built has no row, so its header
// and its records are unknown data and the read fails. Each row's range says
// which versions read its section.
inline constexpr std::array kPosSections{
    TPosSection{"[OPTIONS]", pos::ReadOptionsSection, D78, D85},
    TPosSection{"[CASE]", pos::ReadCaseSection, D78, D85},
    // Before 8.3 the properties know no region and no history saving, and
    // every "INVISIBLE" and "USER" line is appended.
    TPosSection{"[PROPERTIES]",
                [](TPosReader& R) {
                  const bool since83 = R.AtLeast(D83);
                  pos::ReadPropertiesRecords(R, {.RegionAndSaveHistory = since83, .ListsOnce = since83});
                },
                D78, D85},
    TPosSection{"[COMMENT]", pos::ReadCommentSection, D78, D85},
    TPosSection{"[HYPERLINKS]", pos::ReadHyperlinksSection, D78, D85},
    TPosSection{"[VARIABLES]", pos::ReadVariablesSection, D712, D85},
    TPosSection{"[LOADGROWTH]", dpos::ReadLoadGrowthSection, D78, D715},
    // The sort is clamped into 16 bits; 8.5 maps the sorts -289 and -865;
    // up to 7.13 no type is completed from the library.
    TPosSection{"[PROFILE]",
                [](TPosReader& R) {
                  pos::ReadProfileRecords(R, {.CheckedSort = false,
                                              .MapSorts = R.AtLeast(D85),
                                              .Most = 3456,
                                              .Complete = R.AtLeast(D714)});
                },
                D78, D85},
    TPosSection{"[GM TYPE]", dpos::ReadGMTypeSection, D80, D85},
    // A Dorv sheet is checked without repair: a quote in its name rejects it.
    // The 7.x sheet has no dropped fourth field.
    TPosSection{"[SHEET]", [](TPosReader& R) { pos::ReadSheetRecords(R, false, R.AtLeast(D80)); }, D78,
                D85},
    TPosSection{"[NODE]", dpos::ReadNodeSection, D78, D85},
    TPosSection{"[LINK]", dpos::ReadLinkSection, D78, D85},
    TPosSection{"[CABLE]", dpos::ReadCableSection, D78, D85},
    TPosSection{"[TRANSFORMER]", dpos::ReadTransformerSection, D78, D85},
    TPosSection{"[SPECIAL TRANSFORMER]", dpos::ReadSpecialTransformerSection, D78, D85},
    TPosSection{"[COIL]", dpos::ReadCoilSection, D78, D85},
    TPosSection{"[SOURCE]", dpos::ReadSourceSection, D78, D85},
    TPosSection{"[SYNCHRONOUS GENERATOR]", dpos::ReadSynchronousGeneratorSection, D78, D85},
    TPosSection{"[ASYNCHRONOUS GENERATOR]", dpos::ReadAsynchronousGeneratorSection, D78, D85},
    TPosSection{"[ASYNCHRONOUS MOTOR]", dpos::ReadAsynchronousMotorSection, D78, D85},
    TPosSection{"[LOAD]", dpos::ReadLoadSection, D78, D85},
    TPosSection{"[SHUNTCAPACITOR]", dpos::ReadShuntCapacitorSection, D78, D85},
    TPosSection{"[ZIGZAGCOIL]", dpos::ReadZigzagCoilSection, D78, D85},
    TPosSection{"[SPECIAL GENERATOR]", dpos::ReadSpecialGeneratorSection, D78, D713},
    TPosSection{"[HOME]", dpos::ReadHomeSection, D78, D85},
    TPosSection{"[ACCU]", dpos::ReadAccuSection, D78, D85},
    TPosSection{"[PV]", dpos::ReadPVSection, D78, D85},
    TPosSection{"[TEXT]", [](TPosReader& R) { pos::ReadTextRecords(R, posrows::kDrawingRows); }, D78, D85},
    TPosSection{"[FRAME]", [](TPosReader& R) { pos::ReadFrameRecords(R, posrows::kDrawingRows); }, D78, D85},
    TPosSection{"[LEGEND]", [](TPosReader& R) { pos::ReadLegendRecords(R, posrows::kDrawingRows); }, D78, D85},
    TPosSection{"[MEASURE FIELD]", dpos::ReadMeasureFieldSection, D78, D85},
    TPosSection{"[FUSE]", dpos::ReadFuseSection, D78, D85},
    TPosSection{"[CIRCUIT BREAKER]", dpos::ReadCircuitBreakerSection, D78, D85},
    TPosSection{"[LOAD SWITCH]", dpos::ReadLoadSwitchSection, D710, D85},
    // The loads along cables in sections of their own, up to 7.13 (heat
    // pumps in 7.13 only); 7.14 and 7.15 hold them as records of the cable.
    TPosSection{"[CABLE LOAD]", dpos::ReadCableLoadSection, D78, D713},
    TPosSection{"[CABLE SA]", dpos::ReadCableSASection, D78, D713},
    TPosSection{"[CABLE PL]", dpos::ReadCablePLSection, D78, D713},
    TPosSection{"[CABLE PV]", dpos::ReadCablePVSection, D78, D713},
    TPosSection{"[CABLE HEATPUMP]", dpos::ReadCableHeatpumpSection, D713, D713},
    // Selections are never rejected.
    TPosSection{"[SELECTION]", [](TPosReader& R) { pos::ReadSelectionRecords(R, false); }, D78, D85},
};

}  // namespace norvath::inline NORVATH_PRODUCT
