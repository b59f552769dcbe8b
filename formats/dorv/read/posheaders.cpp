#include "formats/dorv/read/possections.h"

#include <array>

#include "dorv/entry/dorvresolve.h"
#include "dorv/entry/oudconvert.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The fields every numbered drawing object's "#1" begins with.
template <class T>
constexpr TPosField<T> kDrawingHead[] = {
    {frInt, &T::Nr},
    {frFloat, &T::Creatietijd, kPosD82},
    {frWord, &T::Mutatiedatum, kPosD82},
    {frTruncatedWord, &T::Revisiedatum, 0, kPosD81},
    {frWord, &T::Revisiedatum, kPosD82},
};
// A frame's text style is clamped; a blank merge adds nothing; legends are
// checked without repair.
constexpr TPosField<TKaderPresentatie> kKaderTekstStijl[] = {{frShort, &TKaderPresentatie::TekstStijl}};
constexpr pos::TPosDrawingRows kDrawingRows{kDrawingHead<TTekst>, kDrawingHead<TKader>, kDrawingHead<TLegenda>,
                                            kKaderTekstStijl, false, false};

// The Dorv positional headers, each with the versions whose reader reads it.
// The files test them in this order: [OPTIONS], [CASE], [PROPERTIES],
// [COMMENT], [HYPERLINKS], [VARIABLES] (from 7.12 on), [LOADGROWTH] (7.x
// only), [PROFILE], [GM TYPE] (from 8.0 on), [SHEET], [NODE], the branches,
// the elements, [TEXT], [FRAME], [LEGEND], the secondary objects, the cable
// loads (7.x up to 7.13), [SELECTION]; headers are unique, so a row joins at
// its place. A section whose reader is not built has no row, so its header
// and its records are unknown data and the read fails. Each row's range says
// which versions read its section.
constexpr std::array kSections{
    TPosSection{"[OPTIONS]", pos::ReadOptionsSection, kPosD78, kPosD85},
    TPosSection{"[CASE]", pos::ReadCaseSection, kPosD78, kPosD85},
    // Before 8.3 the properties know no region and no history saving, and
    // every "INVISIBLE" and "USER" line is appended.
    TPosSection{"[PROPERTIES]",
                [](TPosReader& R) {
                  const bool since83 = R.AtLeast(kPosD83);
                  pos::ReadPropertiesRecords(R, {.RegionAndSaveHistory = since83, .ListsOnce = since83});
                },
                kPosD78, kPosD85},
    TPosSection{"[COMMENT]", pos::ReadCommentSection, kPosD78, kPosD85},
    TPosSection{"[HYPERLINKS]", pos::ReadHyperlinksSection, kPosD78, kPosD85},
    TPosSection{"[VARIABLES]", pos::ReadVariablesSection, kPosD712, kPosD85},
    TPosSection{"[LOADGROWTH]", dpos::ReadLoadGrowthSection, kPosD78, kPosD715},
    // The sort is clamped into 16 bits; 8.5 maps the sorts -289 and -865;
    // up to 7.13 no type is completed from the library.
    TPosSection{"[PROFILE]",
                [](TPosReader& R) {
                  pos::ReadProfileRecords(R, {.CheckedSort = false,
                                              .MapSorts = R.AtLeast(kPosD85),
                                              .Most = 3456,
                                              .Complete = R.AtLeast(kPosD714)});
                },
                kPosD78, kPosD85},
    TPosSection{"[GM TYPE]", dpos::ReadGMTypeSection, kPosD80, kPosD85},
    // A Dorv sheet is checked without repair: a quote in its name rejects it.
    // The 7.x sheet has no dropped fourth field.
    TPosSection{"[SHEET]", [](TPosReader& R) { pos::ReadSheetRecords(R, false, R.AtLeast(kPosD80)); }, kPosD78,
                kPosD85},
    TPosSection{"[NODE]", dpos::ReadNodeSection, kPosD78, kPosD85},
    TPosSection{"[LINK]", dpos::ReadLinkSection, kPosD78, kPosD85},
    TPosSection{"[CABLE]", dpos::ReadCableSection, kPosD78, kPosD85},
    TPosSection{"[TRANSFORMER]", dpos::ReadTransformerSection, kPosD78, kPosD85},
    TPosSection{"[SPECIAL TRANSFORMER]", dpos::ReadSpecialTransformerSection, kPosD78, kPosD85},
    TPosSection{"[COIL]", dpos::ReadCoilSection, kPosD78, kPosD85},
    TPosSection{"[SOURCE]", dpos::ReadSourceSection, kPosD78, kPosD85},
    TPosSection{"[SYNCHRONOUS GENERATOR]", dpos::ReadSynchronousGeneratorSection, kPosD78, kPosD85},
    TPosSection{"[ASYNCHRONOUS GENERATOR]", dpos::ReadAsynchronousGeneratorSection, kPosD78, kPosD85},
    TPosSection{"[ASYNCHRONOUS MOTOR]", dpos::ReadAsynchronousMotorSection, kPosD78, kPosD85},
    TPosSection{"[LOAD]", dpos::ReadLoadSection, kPosD78, kPosD85},
    TPosSection{"[SHUNTCAPACITOR]", dpos::ReadShuntCapacitorSection, kPosD78, kPosD85},
    TPosSection{"[ZIGZAGCOIL]", dpos::ReadZigzagCoilSection, kPosD78, kPosD85},
    TPosSection{"[SPECIAL GENERATOR]", dpos::ReadSpecialGeneratorSection, kPosD78, kPosD713},
    TPosSection{"[HOME]", dpos::ReadHomeSection, kPosD78, kPosD85},
    TPosSection{"[ACCU]", dpos::ReadAccuSection, kPosD78, kPosD85},
    TPosSection{"[PV]", dpos::ReadPVSection, kPosD78, kPosD85},
    TPosSection{"[TEXT]", [](TPosReader& R) { pos::ReadTextRecords(R, kDrawingRows); }, kPosD78, kPosD85},
    TPosSection{"[FRAME]", [](TPosReader& R) { pos::ReadFrameRecords(R, kDrawingRows); }, kPosD78, kPosD85},
    TPosSection{"[LEGEND]", [](TPosReader& R) { pos::ReadLegendRecords(R, kDrawingRows); }, kPosD78, kPosD85},
    TPosSection{"[MEASURE FIELD]", dpos::ReadMeasureFieldSection, kPosD78, kPosD85},
    TPosSection{"[FUSE]", dpos::ReadFuseSection, kPosD78, kPosD85},
    TPosSection{"[CIRCUIT BREAKER]", dpos::ReadCircuitBreakerSection, kPosD78, kPosD85},
    TPosSection{"[LOAD SWITCH]", dpos::ReadLoadSwitchSection, kPosD710, kPosD85},
    // The loads along cables in sections of their own, up to 7.13 (heat
    // pumps in 7.13 only); 7.14 and 7.15 hold them as records of the cable.
    TPosSection{"[CABLE LOAD]", dpos::ReadCableLoadSection, kPosD78, kPosD713},
    TPosSection{"[CABLE SA]", dpos::ReadCableSASection, kPosD78, kPosD713},
    TPosSection{"[CABLE PL]", dpos::ReadCablePLSection, kPosD78, kPosD713},
    TPosSection{"[CABLE PV]", dpos::ReadCablePVSection, kPosD78, kPosD713},
    TPosSection{"[CABLE HEATPUMP]", dpos::ReadCableHeatpumpSection, kPosD713, kPosD713},
    // Selections are never rejected.
    TPosSection{"[SELECTION]", [](TPosReader& R) { pos::ReadSelectionRecords(R, false); }, kPosD78, kPosD85},
};

// Only a transformer's control node is kept by number until the last line;
// then the tables are released and variants applied.
constexpr TPosAfterStep kAfterRead[] = {psResolveOwn, psFreeNumberTables, psApplyVariants, psAfterRead};
// 8.0 and 8.1 store no creation time: every one is cleared first.
constexpr TPosAfterStep kAfterReadWithoutCreatietijd[] = {psClearCreatietijden, psResolveOwn, psFreeNumberTables,
                                                          psApplyVariants, psAfterRead};

// The 7.x files keep the simultaneity factor of a node, which goes into the
// loads and connections of that node once the control nodes are resolved;
// 7.8 to 7.13 first turn the loads their cable-load sections hung on the
// cables into connection groups.
void ResolveD714(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  ResolveTrafoControlNodeNumbers(Indexen, Netwerk);
  ApplySimultaneityFactors(Netwerk);
}
void ResolveD712(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  ResolveTrafoControlNodeNumbers(Indexen, Netwerk);
  ConvertAllOudeVerdeeldeBelastingen(Netwerk);
  ApplySimultaneityFactors(Netwerk);
}

}  // namespace

// 7.8 to 7.11 read a first pair of every geographic series before they test
// for a blank rest, so a series record without points is a bad value.
const TPosVersion kPosReadD78{kPosD78, "D7.8", "D7.8A", kSections, prParkedNumbers, false,
                              kAfterReadWithoutCreatietijd, ResolveD712, wiNone, true};
const TPosVersion kPosReadD79{kPosD79, "D7.9", "D7.9A", kSections, prParkedNumbers, false,
                              kAfterReadWithoutCreatietijd, ResolveD712, wiNone, true};
const TPosVersion kPosReadD710{kPosD710, "D7.10", "D7.10A", kSections, prParkedNumbers, false,
                               kAfterReadWithoutCreatietijd, ResolveD712, wiNone, true};
const TPosVersion kPosReadD711{kPosD711, "D7.11", "D7.11A", kSections, prParkedNumbers, false,
                               kAfterReadWithoutCreatietijd, ResolveD712, wiNone, true};

// 7.13 has no tag with "A".
const TPosVersion kPosReadD712{kPosD712, "D7.12", "D7.12A", kSections, prParkedNumbers, false,
                               kAfterReadWithoutCreatietijd, ResolveD712};
const TPosVersion kPosReadD713{kPosD713, "D7.13", "", kSections, prParkedNumbers, false,
                               kAfterReadWithoutCreatietijd, ResolveD712};
const TPosVersion kPosReadD714{kPosD714, "D7.14", "D7.14A", kSections, prParkedNumbers, false,
                               kAfterReadWithoutCreatietijd, ResolveD714};
const TPosVersion kPosReadD715{kPosD715, "D7.15", "D7.15A", kSections, prParkedNumbers, false,
                               kAfterReadWithoutCreatietijd, ResolveD714};

// 8.0 to 8.2 have no tag with "A".
const TPosVersion kPosReadD80{kPosD80, "D8.0", "", kSections, prParkedNumbers, false,
                              kAfterReadWithoutCreatietijd, ResolveTrafoControlNodeNumbers};
const TPosVersion kPosReadD81{kPosD81, "D8.1", "", kSections, prParkedNumbers, false,
                              kAfterReadWithoutCreatietijd, ResolveTrafoControlNodeNumbers};
const TPosVersion kPosReadD82{kPosD82, "D8.2", "", kSections, prParkedNumbers, false,
                              kAfterRead, ResolveTrafoControlNodeNumbers};
const TPosVersion kPosReadD83{kPosD83,         "D8.3", "D8.3A",   kSections, prParkedNumbers, false,
                              kAfterRead, ResolveTrafoControlNodeNumbers};
const TPosVersion kPosReadD84{kPosD84,         "D8.4", "D8.4A",   kSections, prParkedNumbers, false,
                              kAfterRead, ResolveTrafoControlNodeNumbers};
const TPosVersion kPosReadD85{kPosD85,         "D8.5", "D8.5A",   kSections, prParkedNumbers, false,
                              kAfterRead, ResolveTrafoControlNodeNumbers};

}  // namespace norvath::inline NORVATH_PRODUCT
