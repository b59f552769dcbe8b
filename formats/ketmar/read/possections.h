// The positional file versions of Ketmar as data of the positional-reader
// core: the version indexes, the version profiles (posversions.cpp) and the
// section readers of the Ketmar header table. Each reader entry (loadK86to88.cpp
// to loadK95.cpp) hands its profile to ReadPositionalNetwerk.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/common/posreader.h"
#include "formats/common/possections.h"
#include "formats/ketmar/read/kwreader.h"

namespace norvath::inline NORVATH_PRODUCT {

// Version indexes of the tag table (entry/versions.cpp).
inline constexpr uint8_t kPosK86 = 1;
inline constexpr uint8_t kPosK87 = 2;
inline constexpr uint8_t kPosK88 = 3;
inline constexpr uint8_t kPosK89 = 4;
inline constexpr uint8_t kPosK810 = 5;
inline constexpr uint8_t kPosK811 = 6;
inline constexpr uint8_t kPosK812 = 7;
inline constexpr uint8_t kPosK813 = 8;
inline constexpr uint8_t kPosK814 = 9;
inline constexpr uint8_t kPosK815 = 10;
inline constexpr uint8_t kPosK90 = 11;
inline constexpr uint8_t kPosK91 = 12;
inline constexpr uint8_t kPosK92 = 13;
inline constexpr uint8_t kPosK93 = 14;
inline constexpr uint8_t kPosK94 = 15;
inline constexpr uint8_t kPosK95 = 16;

extern const TPosVersion kPosReadK86;
extern const TPosVersion kPosReadK87;
extern const TPosVersion kPosReadK88;
extern const TPosVersion kPosReadK89;
extern const TPosVersion kPosReadK810;
extern const TPosVersion kPosReadK811;
extern const TPosVersion kPosReadK812;
extern const TPosVersion kPosReadK813;
extern const TPosVersion kPosReadK814;
extern const TPosVersion kPosReadK815;
extern const TPosVersion kPosReadK90;
extern const TPosVersion kPosReadK91;
extern const TPosVersion kPosReadK92;
extern const TPosVersion kPosReadK93;
extern const TPosVersion kPosReadK94;
extern const TPosVersion kPosReadK95;

namespace pos {

// The differential-protection type of a node's and a breaker's "#55"; the
// delays came with 9.2, the setting kind, m and dId with 8.13 (before, they
// keep their defaults).
inline constexpr TPosField<RDifferentiaalType> kDifferentiaalType[] = {
    {frText, &RDifferentiaalType::Naam},    {frFloat, &RDifferentiaalType::Tinput, kPosK92},
    {frFloat, &RDifferentiaalType::Toutput, kPosK92}, {frShort, &RDifferentiaalType::InstellingSoort, kPosK813},
    {frFloat, &RDifferentiaalType::dIgroot}, {frFloat, &RDifferentiaalType::Tgroot},
    {frFloat, &RDifferentiaalType::dIgroter}, {frFloat, &RDifferentiaalType::Tgroter},
    {frFloat, &RDifferentiaalType::m, kPosK813}, {frFloat, &RDifferentiaalType::dId, kPosK813},
};

// The fields every numbered object's "#1" begins with (nodes, branches,
// three-winding transformers, texts, frames, legends). Before 9.2 there is
// no creation time and no mutation date, and the revision date is a float
// truncated into 0..65535 (outside: the range error); from 9.2 on a clamped
// word.
template <class T>
inline constexpr TPosField<T> kObjectHead[] = {
    {frInt, &T::Nr},
    {frFloat, &T::Creatietijd, kPosK92},
    {frWord, &T::Mutatiedatum, kPosK92},
    {frTruncatedWord, &T::Revisiedatum, 0, kPosK91},
    {frWord, &T::Revisiedatum, kPosK92},
    {frBool, &T::Variant},
};

// The header sections are the shared readers of formats/common/possections.h.

// Behaviours, growths, profiles and sheets (pos_read_kop.cpp).
void ReadLoadBehaviourSection(TPosReader& R);
void ReadLoadGrowthSection(TPosReader& R);
void ReadProfileSection(TPosReader& R);
void ReadSheetSection(TPosReader& R);

// Nodes (pos_read_knoop.cpp).
void ReadNodeSection(TPosReader& R);

// What every branch section shares (pos_read_tak.cpp): the head of "#1"
// (twenty fields; the nodes by number, found at once), the presentation
// "#9" with its corner lists, and "#8", "#9", "#10" together.
void ReadBranchHead(TPosReader& R, TFieldCursor& C, TTak& Tak);
void ReadBranchPresentation(TPosReader& R, TFieldCursor& C, TTak& Tak);
bool ReadBranchShared(TPosReader& R, std::string_view Tag, TFieldCursor& C, TTak& Tak);

// The first character (code point) of a token; an empty token is the range
// error, never a silent zero character (pos_read_tak.cpp).
TChar FirstCharacter(std::string_view Token);

// Links and lines (pos_read_tak.cpp).
void ReadLinkSection(TPosReader& R);
void ReadLineSection(TPosReader& R);

// Sources, synchronous and asynchronous machines and motor groups
// (pos_read_element.cpp).
void ReadSourceSection(TPosReader& R);
void ReadSynchronousGeneratorSection(TPosReader& R);
void ReadSynchronousMotorSection(TPosReader& R);
void ReadAsynchronousGeneratorSection(TPosReader& R);
void ReadAsynchronousMotorSection(TPosReader& R);
void ReadAsynchronousMotorGroupSection(TPosReader& R);
void ReadLoadSection(TPosReader& R);
void ReadTransformerLoadSection(TPosReader& R);
void ReadShuntCapacitorSection(TPosReader& R);
void ReadShuntCoilSection(TPosReader& R);
void ReadZigzagCoilSection(TPosReader& R);
void ReadWindTurbineSection(TPosReader& R);
void ReadAccuSection(TPosReader& R);
void ReadPVSection(TPosReader& R);

// Cables (parts with their own types, joints, series) and coils
// (pos_read_tak.cpp).
void ReadCableSection(TPosReader& R);
void ReadCoilSection(TPosReader& R);

// Transformers, special transformers and three-winding transformers with
// their own type records (pos_read_trafo.cpp).
void ReadTransformerSection(TPosReader& R);
void ReadSpecialTransformerSection(TPosReader& R);
void ReadThreeWindingsTransformerSection(TPosReader& R);

// Measure fields, load switches, fuses, circuit breakers and indicators
// (pos_read_secundair.cpp).
void ReadMeasureFieldSection(TPosReader& R);
void ReadLoadSwitchSection(TPosReader& R);
void ReadFuseSection(TPosReader& R);
void ReadCircuitBreakerSection(TPosReader& R);
void ReadIndicatorSection(TPosReader& R);

// The differential protections of [PROTECTION] (8.9), spread onto a busbar
// node or the breakers of their group (pos_read_beveiliging.cpp).
void ReadProtectionSection(TPosReader& R);

// Texts, frames and legends are the shared readers of
// formats/common/possections.h with the Ketmar drawing rows (posversions.cpp).

// Selections, variants, scenarios, dynamic cases, own characteristics
// (pos_read_groep.cpp).
void ReadSelectionSection(TPosReader& R);
void ReadVariantSection(TPosReader& R);
void ReadScenarioSection(TPosReader& R);
void ReadDynamicCaseSection(TPosReader& R);
void ReadOwnCharacteristicSection(TPosReader& R);

// Rail systems and mutual couplings (pos_read_groep.cpp).
void ReadRailSystemSection(TPosReader& R);
void ReadMutualSection(TPosReader& R);

}  // namespace pos

}  // namespace norvath::inline NORVATH_PRODUCT
