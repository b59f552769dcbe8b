// Counters over the network: how many objects of a kind pass a fetch mode,
// how many of them are selected, and the one selected object. The writers use
// the short forms to leave out sections with no object that is not deleted.
//
// Every output argument is set to 0 (or nil) first.
#pragma once

#include <cstdint>

#include "model/data.h"
#include "model/fetch.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

// General form: counts the objects of one list that pass the fetch mode on the
// sheet (and whose kind is in the set, where there is one). SelectedX names
// the selected object when exactly one is selected, else it is nil.
void CountFetchedKnooppunten(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                             int32_t& AantalSelected, TKnooppunt*& SelectedKnooppunt);
void CountFetchedTakken(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode,
                        const TTakSoortSet& TakSoorten, int32_t& Aantal, int32_t& AantalSelected,
                        TTak*& SelectedTak);
void CountFetchedDwTrafos(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                          int32_t& AantalSelected, TDwTrafo*& SelectedDwTrafo);
// Walks the elements node by node in the order of KnoopLijst.
void CountFetchedElementen(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode,
                           const TElementSoortSet& ElementSoorten, int32_t& Aantal, int32_t& AantalSelected,
                           TElement*& SelectedElement);
void CountFetchedSecundairen(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode,
                             const TSecundairSoortSet& SecundairSoorten, int32_t& Aantal, int32_t& AantalSelected,
                             TSecundair*& SelectedSecundair);
void CountFetchedTeksten(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                         int32_t& AantalSelected);
void CountFetchedKaders(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                        int32_t& AantalSelected, TKader*& SelectedKader);
void CountFetchedLegendas(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                          int32_t& AantalSelected);

// Short forms for the writers: no sheet, fmNotDeleted.
void CountKnooppunten(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected);
void CountTakken(const TNetwerk& Netwerk, const TTakSoortSet& TakSoorten, int32_t& Aantal, int32_t& AantalSelected);
void CountDwTrafos(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected);
void CountElementen(const TNetwerk& Netwerk, const TElementSoortSet& ElementSoorten, int32_t& Aantal,
                    int32_t& AantalSelected);
void CountSecundairen(const TNetwerk& Netwerk, const TSecundairSoortSet& SecundairSoorten, int32_t& Aantal,
                      int32_t& AantalSelected);
void CountTeksten(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected);
void CountKaders(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected);
void CountLegendas(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected);

// Whether the short form would count any object (it stops at the first):
// all a writer needs to know to write a section or leave it out.
bool AnyKnooppunt(const TNetwerk& Netwerk);
bool AnyTak(const TNetwerk& Netwerk, const TTakSoortSet& TakSoorten);
bool AnyElement(const TNetwerk& Netwerk, const TElementSoortSet& ElementSoorten);
bool AnySecundair(const TNetwerk& Netwerk, const TSecundairSoortSet& SecundairSoorten);

// Other model objects: those whose Deleted flag is clear (variants and
// scenarios also count the active ones apart).
void CountSelecties(const TNetwerk& Netwerk, int32_t& Aantal);
void CountVarianten(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalActief);
void CountScenarios(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalActief);
void CountGedragingen(const TNetwerk& Netwerk, int32_t& Aantal);
void CountGroeien(const TNetwerk& Netwerk, int32_t& Aantal);
void CountPatronen(const TNetwerk& Netwerk, int32_t& Aantal);
void CountDynamischenCasussen(const TNetwerk& Netwerk, int32_t& Aantal);
// Mutual couplings and rail systems by their derived deletion.
void CountMutuelen(const TNetwerk& Netwerk, int32_t& Aantal);
void CountRailSystemen(const TNetwerk& Netwerk, int32_t& Aantal);

// The elements of one node whose kind is in the set and that are not deleted;
// of these the selected ones and those switched in (the product's test: a
// Ketmar element's _Closed, any phase switch of a Dorv element). A nil node
// has none.
void CountKnooppuntElementen(const TKnooppunt* Knooppunt, const TElementSoortSet& ElementSoorten, int32_t& Aantal,
                             int32_t& AantalSelected, int32_t& AantalClosed);
void CountKnooppuntElementen(const TKnooppunt* Knooppunt, const TElementSoortSet& ElementSoorten, int32_t& Aantal,
                             int32_t& AantalSelected);

// True when the node has no grid feed that is not deleted.
bool HasNoNetvoeding(const TKnooppunt* Knooppunt);

}  // namespace norvath::inline NORVATH_PRODUCT
