// The Ketmar drawing sections ([TEXT], [FRAME], [LEGEND]) of the keyword
// file versions, on the readers both products share
// (formats/common/kwdrawing.h) with the Ketmar rows: the frame shape as a
// word from 9.8 on and as a number before, the line style of the Ketmar
// presentations, blank merges kept, the legend checked in repair mode. In
// 9.6 an empty font is Arial and a bare "#" holds a text line.
#include "formats/common/kwdrawing.h"
#include "formats/ketmar/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Before 9.8 the number's low byte is stored as read and anything else keeps
// the factory's rectangle.
void ReadKetmarFrameSort(const TKwReader& R, TKaderPresentatie& P, bool& Bad) {
  if (R.AtLeast(K98))
    ReadFrameSortWord(R, P, Bad);
  else
    DictionaryUtils::TryGetKaderSoort(R.Fields, "Sort", P.Soort);
}

// Before 9.7 an empty font is Arial and a bare "#" holds a text line.
constexpr TKwDrawingRows kDrawingRows{.Head = ReadKetmarObjectHead,
                                      .FontFallback = ArialBefore<K97>,
                                      .LineStyle = ReadLineStyle,
                                      .FrameSort = ReadKetmarFrameSort,
                                      .TextRecord = BareTextLineBefore<K97>,
                                      .KeepEmptyMerges = true,
                                      .LegendRepair = true};

}  // namespace

void ReadTextSection(TKwReader& R) { ReadTextObjects(R, kDrawingRows); }
void ReadFrameSection(TKwReader& R) { ReadFrameObjects(R, kDrawingRows); }
void ReadLegendSection(TKwReader& R) { ReadLegendObjects(R, kDrawingRows); }

}  // namespace norvath::inline NORVATH_PRODUCT
