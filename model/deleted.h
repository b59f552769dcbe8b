// Deletion and activity tests. Deleted objects stay in the network's lists;
// whether an object counts as deleted is derived on demand from its own flags,
// the Deleted flags of its presentations and the deletion of the objects it
// hangs on. Variant deletion (the variants in force remove the object) is a
// separate property. None of these tests changes the model.
//
// A missing node, line or node presentation where one is expected counts as
// not deleted (and not variant-deleted), like a missing owner of a secondary
// object.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Presentation deleted: its own Deleted flag, or the Deleted flag of a node
// presentation it hangs on (for a secondary presentation: the derived
// deletion of its owner presentation).
bool IsKnooppuntPresentatieDeleted(const TKnooppuntPresentatie* Presentatie);
bool IsTakPresentatieDeleted(const TTakPresentatie* Presentatie);
bool IsDwTrafoPresentatieDeleted(const TDwTrafoPresentatie* Presentatie);
bool IsElementPresentatieDeleted(const TElementPresentatie* Presentatie);
bool IsSecundairPresentatieDeleted(const TSecundairPresentatie* Presentatie);
bool IsTekstPresentatieDeleted(const TTekstPresentatie* Presentatie);
bool IsKaderPresentatieDeleted(const TKaderPresentatie* Presentatie);
bool IsLegendaPresentatieDeleted(const TLegendaPresentatie* Presentatie);
// By the presentation's class; False for nil and any other class.
bool IsPresentatieDeleted(const TObject* Presentatie);

// Object deleted.
bool IsKnooppuntDeleted(const TKnooppunt* Knooppunt);
bool IsTakDeleted(const TTak* Tak);
bool IsDwTrafoDeleted(const TDwTrafo* DwTrafo);
bool IsElementDeleted(const TElement* Element);
bool IsSecundairDeleted(const TSecundair* Secundair);
bool IsTekstDeleted(const TTekst* Tekst);
bool IsKaderDeleted(const TKader* Kader);
bool IsLegendaDeleted(const TLegenda* Legenda);
// By the object's kind; False for nil and objects of kind 0.
bool IsKetmarObjectDeleted(const TObject* Obj);

// Variant-deleted: the object's own VariantDeleted, or that of a node it hangs
// on (for a secondary object: the derived variant deletion of its owner).
bool IsKnooppuntVariantDeleted(const TKnooppunt* Knooppunt);
bool IsTakVariantDeleted(const TTak* Tak);
bool IsDwTrafoVariantDeleted(const TDwTrafo* DwTrafo);
bool IsElementVariantDeleted(const TElement* Element);
bool IsSecundairVariantDeleted(const TSecundair* Secundair);
bool IsTekstVariantDeleted(const TTekst* Tekst);
bool IsKaderVariantDeleted(const TKader* Kader);
bool IsLegendaVariantDeleted(const TLegenda* Legenda);
// By the object's kind; False for nil and objects of kind 0.
bool IsKetmarObjectVariantDeleted(const TObject* Obj);

// Active: neither deleted nor variant-deleted.
bool IsKnooppuntActive(const TKnooppunt* Knooppunt);
bool IsTakActive(const TTak* Tak);
bool IsDwTrafoActive(const TDwTrafo* DwTrafo);
bool IsElementActive(const TElement* Element);
bool IsSecundairActive(const TSecundair* Secundair);
bool IsTekstActive(const TTekst* Tekst);
bool IsKaderActive(const TKader* Kader);
bool IsLegendaActive(const TLegenda* Legenda);

// Passive: not deleted but variant-deleted.
bool IsKnooppuntPassive(const TKnooppunt* Knooppunt);
bool IsTakPassive(const TTak* Tak);
bool IsDwTrafoPassive(const TDwTrafo* DwTrafo);
bool IsElementPassive(const TElement* Element);
bool IsSecundairPassive(const TSecundair* Secundair);
bool IsTekstPassive(const TTekst* Tekst);
bool IsKaderPassive(const TKader* Kader);
bool IsLegendaPassive(const TLegenda* Legenda);

// A rail system is deleted by its flag or when none of its nodes lives (so an
// empty one is deleted); a mutual coupling by its flag or a deleted line.
bool IsRailSysteemDeleted(const TRailSysteem* RailSysteem);
bool IsMutueelDeleted(const TMutueel* Mutueel);

}  // namespace norvath::inline NORVATH_PRODUCT
