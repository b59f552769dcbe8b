// The section readers of the Ketmar positional versions (8.6 to 9.5), the
// layout rows several of them share and the header table that names them
// (posheaders.h). The version records are rows of the registry
// (formats/ketmar/versions.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/common/posreader.h"
#include "formats/common/possections.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/versions.h"

namespace norvath::inline NORVATH_PRODUCT {


namespace pos {

// The differential-protection type of a node's and a breaker's "#55"; the
// delays came with 9.2, the setting kind, m and dId with 8.13 (before, they
// keep their defaults).
inline constexpr TPosField<RDifferentiaalType> kDifferentiaalType[] = {
    {frText, &RDifferentiaalType::Naam},    {frFloat, &RDifferentiaalType::Tinput, K92},
    {frFloat, &RDifferentiaalType::Toutput, K92}, {frShort, &RDifferentiaalType::InstellingSoort, K813},
    {frFloat, &RDifferentiaalType::dIgroot}, {frFloat, &RDifferentiaalType::Tgroot},
    {frFloat, &RDifferentiaalType::dIgroter}, {frFloat, &RDifferentiaalType::Tgroter},
    {frFloat, &RDifferentiaalType::m, K813}, {frFloat, &RDifferentiaalType::dId, K813},
};

// The fields every numbered object's "#1" begins with (nodes, branches,
// three-winding transformers, texts, frames, legends). Before 9.2 there is
// no creation time and no mutation date, and the revision date is a float
// truncated into 0..65535 (outside: the range error); from 9.2 on a clamped
// word.
template <class T>
inline constexpr TPosField<T> kObjectHead[] = {
    {frInt, &T::Nr},
    {frFloat, &T::Creatietijd, K92},
    {frWord, &T::Mutatiedatum, K92},
    {frTruncatedWord, &T::Revisiedatum, kVersionMin, K91},
    {frWord, &T::Revisiedatum, K92},
    {frBool, &T::Variant},
};

// The header sections are the shared readers of formats/common/possections.h.

// Behaviours and growths (pos_read_gedrag.cpp).
void ReadLoadBehaviourSection(TPosReader& R);
void ReadLoadGrowthSection(TPosReader& R);

// Profiles and sheets (pos_read_blad.cpp).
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
// their own type records (pos_read_tak.cpp).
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
// formats/common/possections.h with the Ketmar drawing rows (posheaders.h).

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
