// The Dorv drawing sections ([TEXT], [FRAME], [LEGEND]) of the keyword
// groups, on the readers both products share (formats/common/kwdrawing.h)
// with the Dorv rows: the object header without "Variant", shape and line
// style as words from 8.8 on and as numbers in 8.7 and before, the merges
// that are not empty, the legend checked without repair. In 8.6 a drawing
// object carries its file number, an empty font is Arial and a bare "#"
// holds a text line.
#include "formats/common/kwdrawing.h"
#include "formats/dorv/read/kwsections.h"

#include "model/nieuw.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadDorvObjectHead(TKwReader& R, TKetmarObject& Obj, int32_t& Nr, bool& Bad) {
  const TFieldDict& F = R.Fields;
  if (R.Indexen) DictionaryUtils::TryGetInt(F, "Number", Nr, Bad);  // 8.6
  const bool pending = IsIdentityPending(Obj);
  DictionaryUtils::TryGetGUID(F, "GUID", Obj.GUID);
  DictionaryUtils::TryGetDateTime(F, "CreationTime", Obj.Creatietijd, Bad);
  if (pending) CompleteIdentity(Obj);
  DictionaryUtils::TryGetWord(F, "MutationDate", Obj.Mutatiedatum, Bad);
  DictionaryUtils::TryGetWord(F, "RevisionDate", Obj.Revisiedatum, Bad);
}

namespace {

// 8.6 and 8.7 store the number's low byte as read; a value that is no number
// and a missing key keep the factory's rectangle.
void ReadDorvFrameSort(const TKwReader& R, TKaderPresentatie& P, bool& Bad) {
  if (R.AtLeast(D88))
    ReadFrameSortWord(R, P, Bad);
  else
    DictionaryUtils::TryGetKaderSoort(R.Fields, "Sort", P.Soort);
}

// 8.6 and 8.7 write the line style as an 8-bit number.
void ReadDorvLineStyle(const TKwReader& R, int8_t& Stijl, bool& Bad) {
  if (R.AtLeast(D88))
    ReadLineStyleWord(R, Stijl, Bad);
  else
    DictionaryUtils::TryGetShortInt(R.Fields, "Style", Stijl, Bad);
}

// Before 8.7 an empty font is Arial and a bare "#" holds a text line.
constexpr TKwDrawingRows kDrawingRows{.Head = ReadDorvObjectHead,
                                      .FontFallback = ArialBefore<D87>,
                                      .LineStyle = ReadDorvLineStyle,
                                      .FrameSort = ReadDorvFrameSort,
                                      .TextRecord = BareTextLineBefore<D87>};

}  // namespace

void ReadTextSection(TKwReader& R) { ReadTextObjects(R, kDrawingRows); }
void ReadFrameSection(TKwReader& R) { ReadFrameObjects(R, kDrawingRows); }
void ReadLegendSection(TKwReader& R) { ReadLegendObjects(R, kDrawingRows); }

}  // namespace norvath::inline NORVATH_PRODUCT
