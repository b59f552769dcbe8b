// The Ketmar side of the keyword-reader core (formats/common/kwreader.h): the
// record helpers only the Ketmar section readers use, whose keys or version
// guards are Ketmar's.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/common/kwreader.h"
#include "formats/common/kwsecundair.h"
#include "formats/ketmar/versions.h"
#include "model/netutils.h"

namespace norvath::inline NORVATH_PRODUCT {

// "#Icon" of a node or an element.
template <class TIcoon>
void ReadIcon(TRec& r, TIcoon& Icoon) {
  r.Text("Text", Icoon.Tekst);
  r.Color("TextColor", Icoon.TekstKleur);
  r.Color("BackgroundColor", Icoon.AchtergrondKleur);
  r.Short("Shape", Icoon.Vorm);
  r.Small("Size", Icoon.Grootte);
}

// The "#General" keys every drawing and secondary object starts with: the
// file number into Nr in a read by number (9.6), then the object header.
void ReadKetmarObjectHead(TKwReader& R, TKetmarObject& Obj, int32_t& Nr, bool& Bad);

// The type keys of a differential protection, the type name under NameKey.
void ReadDifferentiaalType(const TFieldDict& Fields, RDifferentiaalType& Type, std::string_view NameKey, bool& Bad);

// The look of a presentation that nodes, branches, elements and secondary
// objects share, from "Color" to "UpsideDownText"; the text style under
// TextStyleKey. In 9.6 an empty font name becomes "Arial".
void ReadPresentationLook(TKwReader& R, TKetmarObjectPresentatie& P, std::string_view TextStyleKey, bool& Bad);

// The line style of a presentation record's "Style": a line-style word from
// 9.8 on (always assigned: 0 when missing or unknown), a number before (a
// missing key leaves the style, one that is no ShortInt is a bad value).
void ReadLineStyle(const TKwReader& R, int8_t& Stijl, bool& Bad);

// Appends an accepted three-winding transformer to its list and to the lists
// of its three nodes; returns it.
TDwTrafo* AppendDwTrafo(TNetwerk& Netwerk, TOwned<TDwTrafo> Obj);

// Ties a three-winding presentation to the presentations of its three nodes
// on its sheet and marks it unplaced (deleted) unless it has a sheet, all
// three node presentations lie placed on that sheet and each of the three
// arms holds a corner.
void PlaceDwTrafoPresentation(TDwTrafoPresentatie& P, const TDwTrafo& D);

}  // namespace norvath::inline NORVATH_PRODUCT
