// Copying type records. An object never shares a type record: library data is
// copied into the object's own record. Each routine copies Source into Dest
// (both existing, of the same class); Dest keeps its identity and owns copies
// of everything, so later changes of either record leave the other unchanged.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

void CopyKabeltype(const TKabeltype& Source, TKabeltype& Dest);
void CopyTrafotype(const TTrafotype& Source, TTrafotype& Dest);
void CopySpecialTrafotype(const TSpecialTrafotype& Source, TSpecialTrafotype& Dest);
void CopySmoorSpoelType(const TSmoorSpoelType& Source, TSmoorSpoelType& Dest);
void CopyDwTrafoType(const TDwTrafoType& Source, TDwTrafoType& Dest);
void CopyRailType(const TRailType& Source, TRailType& Dest);
void CopySynGenType(const TSynGenType& Source, TSynGenType& Dest);
void CopySynMotType(const TSynMotType& Source, TSynMotType& Dest);
// Every field, but TmechChar only when Source.TmechCharEnable and TelChar only
// when Source.TelCharEnable; otherwise Dest keeps its own curve.
void CopyAsynGenType(const TAsynGenType& Source, TAsynGenType& Dest);
void CopyAsynMotType(const TAsynMotType& Source, TAsynMotType& Dest);
void CopyNulTrafoType(const TNulTrafoType& Source, TNulTrafoType& Dest);
void CopyWindturbineType(const TWindturbineType& Source, TWindturbineType& Dest);
void CopyLastSchakelaarType(const TLastSchakelaarType& Source, TLastSchakelaarType& Dest);
void CopySmeltveiligheidType(const TSmeltveiligheidType& Source, TSmeltveiligheidType& Dest);
void CopyVermogenSchakelaarType(const TVermogenSchakelaarType& Source, TVermogenSchakelaarType& Dest);
void CopySpanningMeetTrafoType(const TSpanningMeetTrafoType& Source, TSpanningMeetTrafoType& Dest);
void CopyStroomMeetTrafoType(const TStroomMeetTrafoType& Source, TStroomMeetTrafoType& Dest);
// Naam, ShortNaam, Inom and Voorkeur always; the settings only when
// Source.InstellingSoort >= 0.
void CopyStroomType(const TStroomType& Source, TStroomType& Dest);
// Naam, ShortNaam and Voorkeur always; Unom and the settings only when
// Source.Unom >= 0.
void CopySpanningType(const TSpanningType& Source, TSpanningType& Dest);
// Every field; Dest gets zone point arrays of its own.
void CopyDistantieType(const TDistantieType& Source, TDistantieType& Dest);
void CopyPatroonType(const TPatroonType& Source, TPatroonType& Dest);
void CopyHarmonischenType(const THarmonischenType& Source, THarmonischenType& Dest);
void CopyRendementType(const TRendementType& Source, TRendementType& Dest);

}  // namespace norvath::inline NORVATH_PRODUCT
