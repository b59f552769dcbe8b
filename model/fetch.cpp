/*
 * Decides whether an object passes a fetch mode. The Fetch function of each kind hands its
 * deletion, active and passive tests to the shared FetchObject, which uses them for the first
 * modes and turns to the presentation tests for the rest. Those go through the object's
 * presentations until one passes, comparing with either the given sheet or the presentation's own.
 */
#include "model/fetch.h"

#include "model/deleted.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// One of the object's presentations passes the test (with the given sheet).
template <class TestFn>
bool AnyPresentatie(const TKetmarObject* Obj, TestFn Test) {
  if (Obj == nullptr) return false;
  for (const auto& p : Obj->Presentaties) {
    if (Test(p.get())) return true;
  }
  return false;
}

// The fetch test of one kind: its deletion, active and passive tests for the
// modes 1 to 3, its presentations for the modes 4 to 13.
template <class T>
bool FetchObject(const T* Obj, const TSheet* Sheet, TFetchMode FetchMode, bool (*IsDeleted)(const T*),
                 bool (*IsActive)(const T*), bool (*IsPassive)(const T*)) {
  switch (FetchMode) {
    case fmAll:
      return true;
    case fmNotDeleted:
      // The kind's tests give False for null, so a null object passes fmNotDeleted and fmActive,
      // as it does fmAll, and fails fmPassive. In the presentation modes it fails through
      // AnyPresentatie.
      return !IsDeleted(Obj);
    case fmActive:
      return IsActive(Obj);
    case fmPassive:
      return IsPassive(Obj);
    case fmsSheeted:
      // From here on deletion is not asked: a deleted object with a presentation on the sheet
      // still passes.
      return HasPresentatieOnSheet(Obj, Sheet);
    case fmAnySheeted:
      return HasPresentatieOnAnySheet(Obj);
    case fmLive:
    case fmsPresent:
      return HasPresentPresentatieOnSheet(Obj, Sheet);
    case fmAnyLive:
    case fmAnyPresent:
      return HasPresentPresentatieOnAnySheet(Obj);
    case fmAlive:
    case fmsVisible:
      return HasVisiblePresentatieOnSheet(Obj, Sheet);
    case fmAnyAlive:
    case fmAnyVisible:
      return HasVisiblePresentatieOnAnySheet(Obj);
  }
  // TFetchMode is stored as uint8_t, so it can hold a value such as 14, which matches no case and
  // ends here.
  return false;  // an ordinal above 13
}

}  // namespace

bool IsPresentatieOnSheet(const TKetmarObjectPresentatie* Presentatie, const TSheet* Sheet) {
  // Without the null test of Sheet, a presentation with no sheet would match a missing sheet, null
  // being equal to null, and the forms without a sheet would pass such objects.
  return Presentatie != nullptr && Sheet != nullptr && Presentatie->Sheet == Sheet;
}

bool IsPresentatiePresentOnSheet(const TKetmarObjectPresentatie* Presentatie, const TSheet* Sheet) {
  // Presentatie is tested here as well, because Present is read before IsPresentatieOnSheet makes
  // its own null test.
  return Presentatie != nullptr && Presentatie->Present && IsPresentatieOnSheet(Presentatie, Sheet);
}

bool IsPresentatieVisibleOnSheet(const TKetmarObjectPresentatie* Presentatie, const TSheet* Sheet) {
  return Presentatie != nullptr && Presentatie->Visible && IsPresentatieOnSheet(Presentatie, Sheet);
}

bool HasPresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet) {
  return AnyPresentatie(Obj, [Sheet](const TKetmarObjectPresentatie* p) { return IsPresentatieOnSheet(p, Sheet); });
}

bool HasPresentatieOnAnySheet(const TKetmarObject* Obj) {
  // Compared with its own sheet a presentation matches by itself, so only the test for a set sheet
  // remains. p is read here before that test, so the list must hold no null entry.
  return AnyPresentatie(Obj, [](const TKetmarObjectPresentatie* p) { return IsPresentatieOnSheet(p, p->Sheet); });
}

bool HasPresentPresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet) {
  return AnyPresentatie(Obj,
                        [Sheet](const TKetmarObjectPresentatie* p) { return IsPresentatiePresentOnSheet(p, Sheet); });
}

bool HasPresentPresentatieOnAnySheet(const TKetmarObject* Obj) {
  return AnyPresentatie(Obj,
                        [](const TKetmarObjectPresentatie* p) { return IsPresentatiePresentOnSheet(p, p->Sheet); });
}

bool HasVisiblePresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet) {
  return AnyPresentatie(Obj,
                        [Sheet](const TKetmarObjectPresentatie* p) { return IsPresentatieVisibleOnSheet(p, Sheet); });
}

bool HasVisiblePresentatieOnAnySheet(const TKetmarObject* Obj) {
  return AnyPresentatie(Obj,
                        [](const TKetmarObjectPresentatie* p) { return IsPresentatieVisibleOnSheet(p, p->Sheet); });
}

bool FetchKnooppunt(const TKnooppunt* Knooppunt, const TSheet* Sheet, TFetchMode FetchMode) {
  // T is deduced from the object and from each of the three tests, so passing a test of another
  // kind does not compile.
  return FetchObject(Knooppunt, Sheet, FetchMode, IsKnooppuntDeleted, IsKnooppuntActive, IsKnooppuntPassive);
}
bool FetchTak(const TTak* Tak, const TSheet* Sheet, TFetchMode FetchMode) {
  return FetchObject(Tak, Sheet, FetchMode, IsTakDeleted, IsTakActive, IsTakPassive);
}
bool FetchDwTrafo(const TDwTrafo* DwTrafo, const TSheet* Sheet, TFetchMode FetchMode) {
  return FetchObject(DwTrafo, Sheet, FetchMode, IsDwTrafoDeleted, IsDwTrafoActive, IsDwTrafoPassive);
}
bool FetchElement(const TElement* Element, const TSheet* Sheet, TFetchMode FetchMode) {
  return FetchObject(Element, Sheet, FetchMode, IsElementDeleted, IsElementActive, IsElementPassive);
}
bool FetchSecundair(const TSecundair* Secundair, const TSheet* Sheet, TFetchMode FetchMode) {
  return FetchObject(Secundair, Sheet, FetchMode, IsSecundairDeleted, IsSecundairActive, IsSecundairPassive);
}
bool FetchTekst(const TTekst* Tekst, const TSheet* Sheet, TFetchMode FetchMode) {
  return FetchObject(Tekst, Sheet, FetchMode, IsTekstDeleted, IsTekstActive, IsTekstPassive);
}
bool FetchKader(const TKader* Kader, const TSheet* Sheet, TFetchMode FetchMode) {
  return FetchObject(Kader, Sheet, FetchMode, IsKaderDeleted, IsKaderActive, IsKaderPassive);
}
bool FetchLegenda(const TLegenda* Legenda, const TSheet* Sheet, TFetchMode FetchMode) {
  return FetchObject(Legenda, Sheet, FetchMode, IsLegendaDeleted, IsLegendaActive, IsLegendaPassive);
}

bool FetchKnooppunt(const TKnooppunt* Knooppunt, TFetchMode FetchMode) {
  // Take an object whose one presentation is Present and lies on sheet S: fmsPresent gives False,
  // since the null sheet matches nothing, while fmAnyPresent gives True, since it compares S with
  // S.
  return FetchKnooppunt(Knooppunt, nullptr, FetchMode);
}
bool FetchTak(const TTak* Tak, TFetchMode FetchMode) { return FetchTak(Tak, nullptr, FetchMode); }
bool FetchDwTrafo(const TDwTrafo* DwTrafo, TFetchMode FetchMode) { return FetchDwTrafo(DwTrafo, nullptr, FetchMode); }
bool FetchElement(const TElement* Element, TFetchMode FetchMode) { return FetchElement(Element, nullptr, FetchMode); }
bool FetchSecundair(const TSecundair* Secundair, TFetchMode FetchMode) {
  return FetchSecundair(Secundair, nullptr, FetchMode);
}

}  // namespace norvath::inline NORVATH_PRODUCT
