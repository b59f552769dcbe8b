#include "formats/dorv/read/posversions.h"

#include <array>

#include "dorv/entry/dorvresolve.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The fields every numbered drawing object's "#1" begins with.
template <class T>
constexpr TPosField<T> kDrawingHead[] = {
    {frInt, &T::Nr},
    {frFloat, &T::Creatietijd},
    {frWord, &T::Mutatiedatum},
    {frWord, &T::Revisiedatum},
};
// A frame's text style is clamped; a blank merge adds nothing; legends are
// checked without repair.
constexpr TPosField<TKaderPresentatie> kKaderTekstStijl[] = {{frShort, &TKaderPresentatie::TekstStijl}};
constexpr pos::TPosDrawingRows kDrawingRows{kDrawingHead<TTekst>, kDrawingHead<TKader>, kDrawingHead<TLegenda>,
                                            kKaderTekstStijl, false, false};

// The Dorv positional headers, each with the versions whose reader reads it.
// The files test them in this order: [OPTIONS], [CASE], [PROPERTIES],
// [COMMENT], [HYPERLINKS], [VARIABLES], [PROFILE], [GM TYPE], [SHEET],
// [NODE], the branches, the elements, [TEXT], [FRAME], [LEGEND], the
// secondary objects, [SELECTION]; headers are unique, so a row joins at its
// place. A section whose reader is not built has no row, so its header and
// its records are unknown data and the read fails.
constexpr std::array kSections{
    TPosSection{"[OPTIONS]", pos::ReadOptionsSection, kPosD83, kPosD85},
    TPosSection{"[CASE]", pos::ReadCaseSection, kPosD83, kPosD85},
    TPosSection{"[PROPERTIES]", pos::ReadPropertiesSection, kPosD83, kPosD85},
    TPosSection{"[COMMENT]", pos::ReadCommentSection, kPosD83, kPosD85},
    TPosSection{"[HYPERLINKS]", pos::ReadHyperlinksSection, kPosD83, kPosD85},
    TPosSection{"[VARIABLES]", pos::ReadVariablesSection, kPosD83, kPosD85},
    // The sort is clamped into 16 bits; 8.5 maps the sorts -289 and -865.
    TPosSection{"[PROFILE]",
                [](TPosReader& R) {
                  pos::ReadProfileRecords(
                      R, {.CheckedSort = false, .MapSorts = R.AtLeast(kPosD85), .Most = 3456, .Complete = true});
                },
                kPosD83, kPosD85},
    TPosSection{"[GM TYPE]", dpos::ReadGMTypeSection, kPosD83, kPosD85},
    // A Dorv sheet is checked without repair: a quote in its name rejects it.
    TPosSection{"[SHEET]", [](TPosReader& R) { pos::ReadSheetRecords(R, false, true); }, kPosD83, kPosD85},
    TPosSection{"[NODE]", dpos::ReadNodeSection, kPosD83, kPosD85},
    TPosSection{"[LINK]", dpos::ReadLinkSection, kPosD83, kPosD85},
    TPosSection{"[CABLE]", dpos::ReadCableSection, kPosD83, kPosD85},
    TPosSection{"[TRANSFORMER]", dpos::ReadTransformerSection, kPosD83, kPosD85},
    TPosSection{"[SPECIAL TRANSFORMER]", dpos::ReadSpecialTransformerSection, kPosD83, kPosD85},
    TPosSection{"[COIL]", dpos::ReadCoilSection, kPosD83, kPosD85},
    TPosSection{"[SOURCE]", dpos::ReadSourceSection, kPosD83, kPosD85},
    TPosSection{"[SYNCHRONOUS GENERATOR]", dpos::ReadSynchronousGeneratorSection, kPosD83, kPosD85},
    TPosSection{"[ASYNCHRONOUS GENERATOR]", dpos::ReadAsynchronousGeneratorSection, kPosD83, kPosD85},
    TPosSection{"[ASYNCHRONOUS MOTOR]", dpos::ReadAsynchronousMotorSection, kPosD83, kPosD85},
    TPosSection{"[LOAD]", dpos::ReadLoadSection, kPosD83, kPosD85},
    TPosSection{"[SHUNTCAPACITOR]", dpos::ReadShuntCapacitorSection, kPosD83, kPosD85},
    TPosSection{"[ZIGZAGCOIL]", dpos::ReadZigzagCoilSection, kPosD83, kPosD85},
    TPosSection{"[HOME]", dpos::ReadHomeSection, kPosD83, kPosD85},
    TPosSection{"[ACCU]", dpos::ReadAccuSection, kPosD83, kPosD85},
    TPosSection{"[PV]", dpos::ReadPVSection, kPosD83, kPosD85},
    TPosSection{"[TEXT]", [](TPosReader& R) { pos::ReadTextRecords(R, kDrawingRows); }, kPosD83, kPosD85},
    TPosSection{"[FRAME]", [](TPosReader& R) { pos::ReadFrameRecords(R, kDrawingRows); }, kPosD83, kPosD85},
    TPosSection{"[LEGEND]", [](TPosReader& R) { pos::ReadLegendRecords(R, kDrawingRows); }, kPosD83, kPosD85},
    TPosSection{"[MEASURE FIELD]", dpos::ReadMeasureFieldSection, kPosD83, kPosD85},
    TPosSection{"[FUSE]", dpos::ReadFuseSection, kPosD83, kPosD85},
    TPosSection{"[CIRCUIT BREAKER]", dpos::ReadCircuitBreakerSection, kPosD83, kPosD85},
    TPosSection{"[LOAD SWITCH]", dpos::ReadLoadSwitchSection, kPosD83, kPosD85},
    // Selections are never rejected.
    TPosSection{"[SELECTION]", [](TPosReader& R) { pos::ReadSelectionRecords(R, false); }, kPosD83, kPosD85},
};

// Only a transformer's control node is kept by number until the last line;
// then the tables are released and variants applied.
constexpr TPosAfterStep kAfterRead[] = {psResolveOwn, psFreeNumberTables, psApplyVariants, psAfterRead};

}  // namespace

const TPosVersion kPosReadD83{kPosD83,         "D8.3", "D8.3A",   kSections, prParkedNumbers, false,
                              kAfterRead, ResolveTrafoControlNodeNumbers};
const TPosVersion kPosReadD84{kPosD84,         "D8.4", "D8.4A",   kSections, prParkedNumbers, false,
                              kAfterRead, ResolveTrafoControlNodeNumbers};
const TPosVersion kPosReadD85{kPosD85,         "D8.5", "D8.5A",   kSections, prParkedNumbers, false,
                              kAfterRead, ResolveTrafoControlNodeNumbers};

}  // namespace norvath::inline NORVATH_PRODUCT
