#include "typelib/kopie.h"

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A full copy is the record's member-wise assignment: it copies every field,
// texts and dynamic arrays by value, and leaves Dest the same object. Type
// records hold no references, so nothing is shared after the copy.

void CopyKabeltype(const TKabeltype& Source, TKabeltype& Dest) { Dest = Source; }

void CopyTrafotype(const TTrafotype& Source, TTrafotype& Dest) { Dest = Source; }

void CopySpecialTrafotype(const TSpecialTrafotype& Source, TSpecialTrafotype& Dest) { Dest = Source; }

void CopySmoorSpoelType(const TSmoorSpoelType& Source, TSmoorSpoelType& Dest) { Dest = Source; }

void CopyDwTrafoType(const TDwTrafoType& Source, TDwTrafoType& Dest) { Dest = Source; }

void CopyRailType(const TRailType& Source, TRailType& Dest) { Dest = Source; }

void CopySynGenType(const TSynGenType& Source, TSynGenType& Dest) { Dest = Source; }

void CopySynMotType(const TSynMotType& Source, TSynMotType& Dest) { Dest = Source; }

namespace {

// The asynchronous machine types copy a torque curve only when the source
// says it is given; otherwise Dest keeps its own curve (the flag is copied).
template <class T>
void CopyAsynType(const T& Source, T& Dest) {
  const auto ownMech = Dest.TmechChar;
  const auto ownEl = Dest.TelChar;
  Dest = Source;
  if (!Source.TmechCharEnable) Dest.TmechChar = ownMech;
  if (!Source.TelCharEnable) Dest.TelChar = ownEl;
}

}  // namespace

void CopyAsynGenType(const TAsynGenType& Source, TAsynGenType& Dest) { CopyAsynType(Source, Dest); }

void CopyAsynMotType(const TAsynMotType& Source, TAsynMotType& Dest) { CopyAsynType(Source, Dest); }

void CopyNulTrafoType(const TNulTrafoType& Source, TNulTrafoType& Dest) { Dest = Source; }

void CopyWindturbineType(const TWindturbineType& Source, TWindturbineType& Dest) { Dest = Source; }

void CopyLastSchakelaarType(const TLastSchakelaarType& Source, TLastSchakelaarType& Dest) { Dest = Source; }

void CopySmeltveiligheidType(const TSmeltveiligheidType& Source, TSmeltveiligheidType& Dest) {
  Dest = Source;
}

void CopyVermogenSchakelaarType(const TVermogenSchakelaarType& Source, TVermogenSchakelaarType& Dest) {
  Dest = Source;
}

void CopySpanningMeetTrafoType(const TSpanningMeetTrafoType& Source, TSpanningMeetTrafoType& Dest) {
  Dest = Source;
}

void CopyStroomMeetTrafoType(const TStroomMeetTrafoType& Source, TStroomMeetTrafoType& Dest) {
  Dest = Source;
}

void CopyStroomType(const TStroomType& Source, TStroomType& Dest) {
  // Every field but the names, Inom and Voorkeur is a setting.
  if (Source.InstellingSoort >= 0) {
    Dest = Source;
    return;
  }
  Dest.Naam = Source.Naam;
  Dest.ShortNaam = Source.ShortNaam;
  Dest.Inom = Source.Inom;
  Dest.Voorkeur = Source.Voorkeur;
}

void CopySpanningType(const TSpanningType& Source, TSpanningType& Dest) {
  // Every field but the names and Voorkeur belongs to the settings.
  if (Source.Unom >= 0) {
    Dest = Source;
    return;
  }
  Dest.Naam = Source.Naam;
  Dest.ShortNaam = Source.ShortNaam;
  Dest.Voorkeur = Source.Voorkeur;
}

void CopyDistantieType(const TDistantieType& Source, TDistantieType& Dest) { Dest = Source; }

void CopyPatroonType(const TPatroonType& Source, TPatroonType& Dest) { Dest = Source; }

void CopyHarmonischenType(const THarmonischenType& Source, THarmonischenType& Dest) { Dest = Source; }

void CopyRendementType(const TRendementType& Source, TRendementType& Dest) { Dest = Source; }

}  // namespace norvath::inline NORVATH_PRODUCT
