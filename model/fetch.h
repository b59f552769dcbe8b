// Fetch modes: which objects a walk over the network takes, by deletion,
// activity or their presentations on a sheet, and the tests of a presentation
// or an object against a sheet.
#pragma once

#include <cstdint>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

enum TFetchMode : uint8_t {
  fmAll = 0,          // always
  fmNotDeleted = 1,   // not deleted
  fmActive = 2,       // neither deleted nor variant-deleted
  fmPassive = 3,      // not deleted but variant-deleted
  fmsSheeted = 4,     // a presentation on the sheet
  fmAnySheeted = 5,   // a presentation on a sheet
  fmLive = 6,         // a Present presentation on the sheet
  fmsPresent = 7,     // as fmLive
  fmAnyLive = 8,      // a Present presentation on a sheet
  fmAnyPresent = 9,   // as fmAnyLive
  fmAlive = 10,       // a Visible presentation on the sheet
  fmsVisible = 11,    // as fmAlive
  fmAnyAlive = 12,    // a Visible presentation on a sheet
  fmAnyVisible = 13,  // as fmAnyAlive
};

// The sheet is set and the presentation lies on it.
bool IsPresentatieOnSheet(const TKetmarObjectPresentatie* Presentatie, const TSheet* Sheet);
// ... and the presentation is Present.
bool IsPresentatiePresentOnSheet(const TKetmarObjectPresentatie* Presentatie, const TSheet* Sheet);
// ... and the presentation is Visible.
bool IsPresentatieVisibleOnSheet(const TKetmarObjectPresentatie* Presentatie, const TSheet* Sheet);

// One of the object's presentations passes the test above with the sheet, or
// (OnAnySheet) with its own sheet, that is: its sheet is set.
bool HasPresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet);
bool HasPresentatieOnAnySheet(const TKetmarObject* Obj);
bool HasPresentPresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet);
bool HasPresentPresentatieOnAnySheet(const TKetmarObject* Obj);
bool HasVisiblePresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet);
bool HasVisiblePresentatieOnAnySheet(const TKetmarObject* Obj);

// The object passes the fetch mode on the sheet. Modes 1 to 3 use the kind's
// deletion, active and passive tests, modes 4 to 13 only the presentations;
// an ordinal above 13 passes nothing. The forms without a sheet pass no sheet,
// so the modes that need the sheet pass nothing in them.
bool FetchKnooppunt(const TKnooppunt* Knooppunt, const TSheet* Sheet, TFetchMode FetchMode);
bool FetchTak(const TTak* Tak, const TSheet* Sheet, TFetchMode FetchMode);
bool FetchDwTrafo(const TDwTrafo* DwTrafo, const TSheet* Sheet, TFetchMode FetchMode);
bool FetchElement(const TElement* Element, const TSheet* Sheet, TFetchMode FetchMode);
bool FetchSecundair(const TSecundair* Secundair, const TSheet* Sheet, TFetchMode FetchMode);
bool FetchTekst(const TTekst* Tekst, const TSheet* Sheet, TFetchMode FetchMode);
bool FetchKader(const TKader* Kader, const TSheet* Sheet, TFetchMode FetchMode);
bool FetchLegenda(const TLegenda* Legenda, const TSheet* Sheet, TFetchMode FetchMode);

bool FetchKnooppunt(const TKnooppunt* Knooppunt, TFetchMode FetchMode);
bool FetchTak(const TTak* Tak, TFetchMode FetchMode);
bool FetchDwTrafo(const TDwTrafo* DwTrafo, TFetchMode FetchMode);
bool FetchElement(const TElement* Element, TFetchMode FetchMode);
bool FetchSecundair(const TSecundair* Secundair, TFetchMode FetchMode);

}  // namespace norvath::inline NORVATH_PRODUCT
