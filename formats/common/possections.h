// The positional section readers both products read alike, on the
// positional-reader core: the header sections, [CASE], [SHEET] and
// [SELECTION], and the node presentation behind its look fields. A product's
// header table names them beside its own readers; what differs between the
// products is a parameter.
#pragma once

#include <span>

#include "formats/common/posreader.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

// Header sections, read line by line and never reporting.
void ReadOptionsSection(TPosReader& R);
void ReadCaseSection(TPosReader& R);
void ReadPropertiesSection(TPosReader& R);
void ReadCommentSection(TPosReader& R);
void ReadHyperlinksSection(TPosReader& R);
void ReadVariablesSection(TPosReader& R);

// [SHEET]: each "#1" is a whole sheet, judged at once ("invalid value;",
// "double number;", then the sheet check, in repair mode when Repair is
// set); "#2" adds a comment line to the last accepted sheet.
void ReadSheetRecords(TPosReader& R, bool Repair);

// [SELECTION]: "#1" a selection with its name, "#2" references found at once
// by number. Every selection is kept, except with DropEmptyTakenName an
// empty one whose name another selection holds.
void ReadSelectionRecords(TPosReader& R, bool DropEmptyTakenName);

// The finish of a node: "invalid value;", "double number;", then the
// product's node check in repair mode; an accepted node joins KnoopLijst and
// the node table.
extern const TPosFinish<TKnooppunt> kNodeFinish;

// "#9" of a node: a presentation on the sheet by number (made for 1..9999),
// X and Y snapped to the grid, the symbol by its file code, then the Look
// fields of the version; a bar's size rounded up to even (a size whose even
// value does not fit is the range error); one without sheet is unplaced.
TKnooppuntPresentatie* ReadNodePresentation(TPosReader& R, TFieldCursor& C, TKnooppunt& K,
                                            std::span<const TPosField<TKnooppuntPresentatie>> Look);

}  // namespace norvath::inline NORVATH_PRODUCT::pos
