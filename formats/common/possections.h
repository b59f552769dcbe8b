// The positional section readers both products read alike, on the
// positional-reader core: the header sections and [CASE] (pos_read_kop.cpp),
// [SHEET] and [PROFILE] (pos_read_blad.cpp), the old [LOADGROWTH]
// (pos_read_gedrag.cpp), [SELECTION] (pos_read_groep.cpp), the drawings
// (pos_read_teken.cpp), and the node presentation behind its look fields. A product's
// header table names them beside its own readers; what differs between the
// products is a parameter.
#pragma once

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "formats/common/kwreader.h"
#include "formats/common/kwsecundair.h"
#include "formats/common/posreader.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

// Header sections, read line by line and never reporting.
void ReadOptionsSection(TPosReader& R);
void ReadCaseSection(TPosReader& R);
void ReadPropertiesSection(TPosReader& R);
void ReadCommentSection(TPosReader& R);
void ReadHyperlinksSection(TPosReader& R);
void ReadVariablesSection(TPosReader& R);
// [PROPERTIES] as ReadPropertiesSection reads it, which is with both rows
// set. Without RegionAndSaveHistory "REGION" and "SAVEHISTORY" set nothing;
// with ListsOnce an "INVISIBLE" or "USER" value the list holds already
// (ignoring ASCII case) is not appended again.
struct TPosPropertiesRows {
  bool RegionAndSaveHistory;
  bool ListsOnce;
};
void ReadPropertiesRecords(TPosReader& R, const TPosPropertiesRows& Rows);

// [SHEET] (pos_read_blad.cpp): each "#1" is a whole sheet, judged at once ("invalid value;",
// "double number;", then the sheet check, in repair mode when Repair is
// set; with DroppedFourth a fourth field is read and dropped); "#2" adds a
// comment line to the last accepted sheet.
void ReadSheetRecords(TPosReader& R, bool Repair, bool DroppedFourth);

// [SELECTION] (pos_read_groep.cpp): "#1" a selection with its name, "#2"
// references found at once by number. Every selection is kept, except with DropEmptyTakenName an
// empty one whose name another selection holds.
void ReadSelectionRecords(TPosReader& R, bool DropEmptyTakenName);

// [LOADGROWTH] of the old growth records (pos_read_gedrag.cpp): ReadOud fills an old growth from
// the fields of a "#1" (each product's own form), which becomes the 31 dated
// scalings of the model (CopyToGroei) as the record is read; a rate that
// compounds beyond the range of a number is a bad value. Other records are
// ignored; the built-in numbers are "double number;" and the growth check
// repairs.
void ReadOldGrowthRecords(TPosReader& R, void (*ReadOud)(TFieldCursor&, TOudeGroei&));

// [PROFILE] (pos_read_blad.cpp): "#1" a profile with its number, name and type name (offered to
// the profile-type library), "#2" the sort and that many factors (the
// absolute sort, at most Most; with MapSorts -289 reads 288 and -865 reads
// 864; factors beyond the count keep 1.0). The sort is a checked 16-bit store
// with CheckedSort, clamped otherwise; with Complete the type is completed
// from the library before the finish. Numbers 0, -1 and -2 name the built-in
// profiles and are "double number;".
struct TPosProfileRows {
  bool CheckedSort;
  bool MapSorts;
  int32_t Most;
  bool Complete;
};
void ReadProfileRecords(TPosReader& R, const TPosProfileRows& Rows);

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

// ---- Texts, frames and legends (pos_read_teken.cpp) ----

// What differs between the products in the three drawing sections: the
// fields every numbered object's "#1" begins with, per kind; the text style
// of a frame presentation (its store differs by version); whether a legend
// keeps a merge that is blank; and whether a legend is checked in repair mode.
struct TPosDrawingRows {
  std::span<const TPosField<TTekst>> TekstHead;
  std::span<const TPosField<TKader>> KaderHead;
  std::span<const TPosField<TLegenda>> LegendaHead;
  std::span<const TPosField<TKaderPresentatie>> KaderTekstStijl;
  bool EmptyMerges;
  bool RepairLegenda;
};

// [TEXT]: "#2" a line (the text behind the tag and one separator), "#9" a
// presentation, X and Y snapped; the text check without repair.
void ReadTextRecords(TPosReader& R, const TPosDrawingRows& Rows);
// [FRAME]: name, container and picture file behind the head; "#2" a line,
// "#7" a geographic series, "#8" an extra line, "#9" a presentation (the kind
// its integer's low byte, names and strings not snapped) with the corner
// points of the first list; the frame check without repair.
void ReadFrameRecords(TPosReader& R, const TPosDrawingRows& Rows);
// [LEGEND]: rows and columns behind the head; "#2" a merge (trimmed; a blank
// one added only with EmptyMerges), "#3" a cell (row, column and text size checked 16-bit
// stores), "#4" a line of the current cell, "#9" a presentation with its
// rectangle snapped.
void ReadLegendRecords(TPosReader& R, const TPosDrawingRows& Rows);

// ---- Branches and elements ----

// "#2" of a reactance coil: its type behind the name, the rated current
// third, before the impedances; no preference.
inline constexpr TPosField<TSmoorSpoelType> kSmoorSpoelTypeRecord[] = {
    {frText, &TSmoorSpoelType::ShortNaam}, {frFloat, &TSmoorSpoelType::Unom}, {frFloat, &TSmoorSpoelType::Inom},
    {frFloat, &TSmoorSpoelType::R},        {frFloat, &TSmoorSpoelType::X},    {frFloat, &TSmoorSpoelType::R0},
    {frFloat, &TSmoorSpoelType::X0},       {frFloat, &TSmoorSpoelType::R2},   {frFloat, &TSmoorSpoelType::X2},
    {frFloat, &TSmoorSpoelType::Ik2s},
};

// Five points of a curve (control or efficiency), each its input before its
// output.
inline void ReadPosCurve(TFieldCursor& C, TOffsetArray<double, 1, 5>& Input, TOffsetArray<double, 1, 5>& Output) {
  for (int n = 1; n <= 5; ++n) {
    Input[n] = C.Float();
    Output[n] = C.Float();
  }
}

// Short-circuit powers a file gives as currents: each becomes the current
// times the voltage of the element's node times the square root of 3, a
// product beyond the range of a number being a bad value. Without a node
// they stay as read (the element's check then rejects it).
inline void ScaleShortCircuitPowers(TFieldCursor& C, const TElement& E, std::initializer_list<double*> Powers) {
  if (E.Knooppunt == nullptr) return;
  const double unom = E.Knooppunt->Unom;
  for (double* sk : Powers) StoreFinite(*sk * unom * std::sqrt(3.0), *sk, C.Bad);
}

// The outputs of a Q curve a file gives as powers, kept per unit of the
// reference power of their record as it stands when the line is read: 0
// while that power is 0, a quotient beyond the range of a number a bad
// value.
template <class TQ>
void QOutputsPerUnit(TFieldCursor& C, TQ& Q, double Reference) {
  for (int n = 1; n <= 5; ++n)
    StoreFinite(Reference == 0 ? 0.0 : Q.Curve.Output[n] / Reference, Q.Curve.Output[n], C.Bad);
}

// The Link step of a branch: the branch list and the branch lists of its
// nodes.
template <class T>
T* LinkBranch(TPosReader& R, TOwned<T> Obj) {
  return AppendBranch(R.Netwerk, std::move(Obj));
}

// The presentations of branches, elements and secondary objects: behind the
// sheet number (and an element's position, a secondary object's distance and
// side) colour, size and width, then the line style, kept
// with Style and otherwise an integer read and dropped, then the text look,
// the text offsets and the flags.

// "#9" of a branch: a presentation on the sheet by number, its look, then
// the corner lists of the rest ("#" the first end, "##" the second, "###"
// read and dropped), tied to the node presentations on its sheet and marked
// deleted and unplaced when it cannot be drawn.
void ReadPosBranchPresentation(TPosReader& R, TFieldCursor& C, TTak& Tak, bool Style);
// "#8", "#9" and "#10" of a branch; false for another tag.
bool ReadPosBranchRecord(TPosReader& R, std::string_view Tag, TFieldCursor& C, TTak& Tak, bool Style);

// "#9" of an element: a presentation on the sheet by number, X and Y snapped
// to the grid, its look, hanging from the node's presentation on its sheet;
// one that cannot be drawn there stays deleted and unplaced.
void ReadPosElementPresentation(TPosReader& R, TFieldCursor& C, TElement& E, bool Style);

// "#9" of a secondary object: a presentation on the sheet by number, its
// distance (then the rows of AfterAfstand that belong to the version) and
// side, its look, hanging from its host's presentation on that sheet; one
// that cannot be drawn there stays deleted and unplaced.
void ReadPosSecundairPresentation(TPosReader& R, TFieldCursor& C, TSecundair& S, bool Style,
                                  std::span<const TPosField<TSecundairPresentatie>> AfterAfstand = {});

// ---- Secondary objects ----

// What differs between the products in the start of a secondary object: the
// fields its "#1" begins with before its name (Head), whether its
// presentation keeps the line style (Style) or reads an integer and drops it,
// and the rows its presentation reads right after the distance (by version).
struct TPosSecundairRows {
  std::span<const TPosField<TSecundair>> Head;
  bool Style;
  std::span<const TPosField<TSecundairPresentatie>> AfterAfstand = {};
};

// The common start of a secondary "#1": the head, the name, the host by reference
// (found at once among the objects read before it) and the side. A host of
// a kind the object cannot sit on is kept, so the check refuses the object
// for its host's kind; such an object is never accepted, so no host chain
// can form. A reference that names nothing gives no host.
void ReadPosSecundairStart(TPosReader& R, TFieldCursor& C, TSecundair& S, const TPosSecundairRows& Rows);

// A type name into a secondary object's own type record, offered to the
// library (by the voltage of the object's node where Find takes one).
template <class TType, class FFind>
void ReadSecundairTypeName(TPosReader& R, TFieldCursor& C, const TSecundair& S, TType& Type, FFind&& Find,
                           void (*Copy)(const TType&, TType&)) {
  Type.Naam = C.Text();
  if constexpr (std::is_invocable_v<FFind, std::string_view>)
    OfferLibraryType(Type, std::forward<FFind>(Find), Copy);
  else
    OfferTypeAtSecundair(R.Netwerk, S, Type, std::forward<FFind>(Find), Copy);
}

// Runs a secondary section: Create makes the object without host at side
// 0, Own(C, S) reads its "#1" fields behind the common start, Part(Tag, C,
// S) its own records (false for a tag it does not know; "#8", "#9" and
// "#10" are shared), Before(S) runs at the finish before the tests.
template <class T, class FCreate, class FOwn, class FPart, class FBefore>
void ReadPosSecundairSection(TPosReader& R, const TPosSecundairRows& Rows, const TPosSecundairFinish<T>& Finish,
                             FCreate&& Create, FOwn&& Own, FPart&& Part, FBefore&& Before) {
  ReadPosObjects<T>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<T> s = Create(nullptr, nullptr, 0);
        ReadPosSecundairStart(R, C, *s, Rows);
        Own(C, *s);
        return s;
      },
      [&](std::string_view Tag, TFieldCursor& C, T& S, bool&) {
        if (!Part(Tag, C, S))
          ReadSharedPart(R, Tag, C, S,
                         [&] { ReadPosSecundairPresentation(R, C, S, Rows.Style, Rows.AfterAfstand); });
      },
      [&](TOwned<T> S, bool Bad) {
        Before(*S);
        FinishSecundair(R, std::move(S), Bad, Finish);
      });
}

inline constexpr auto kPosNoSecundairPart = [](std::string_view, TFieldCursor&, auto&) { return false; };
inline constexpr auto kPosNothingBefore = [](auto&) {};

// The finish step of an element kind: its check (in repair mode unless
// Repair is false), the single-controller test of a grid feed, and the link
// into its node's element list.
template <class T>
constexpr TPosFinish<T> PosElementFinish(bool (*Check)(T*, std::string&, bool, bool),
                                         bool SingleVoltageController = false, bool Repair = true) {
  TPosFinish<T> f;
  f.Describe = [](const T& E) { return DescribeKetmarObject(&E, 8); };
  f.Check = Check;
  f.Link = LinkElement<T>;
  f.SingleVoltageController = SingleVoltageController;
  f.Repair = Repair;
  return f;
}

// An element section: Create makes the element without node, Start(C, E)
// reads its "#1" fields, Part(Tag, C, E, Bad) its own records (false for a
// tag it does not know; "#8", "#9" and "#10" follow), Before(E, Bad) runs at
// the finish before the tests, After(E) behind them with the element linked
// (nil when it was rejected).
inline constexpr auto kPosNoAfter = [](auto*) {};
template <class T, class FCreate, class FStart, class FPart, class FBefore,
          class FAfter = decltype(kPosNoAfter)>
void ReadPosElementSection(TPosReader& R, const TPosFinish<T>& Finish, FCreate&& Create, FStart&& Start,
                           FPart&& Part, bool Style, FBefore&& Before, const FAfter& After = kPosNoAfter) {
  ReadPosObjects<T>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<T> e = Create(nullptr);
        Start(C, *e);
        return e;
      },
      [&](std::string_view Tag, TFieldCursor& C, T& E, bool& Bad) {
        if (!Part(Tag, C, E, Bad))
          ReadSharedPart(R, Tag, C, E, [&] { ReadPosElementPresentation(R, C, E, Style); });
      },
      [&](TOwned<T> E, bool Bad) {
        Before(*E, Bad);
        After(FinishObject(R, std::move(E), Bad, Finish));
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
