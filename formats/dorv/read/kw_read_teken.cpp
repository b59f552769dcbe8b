// The Dorv drawing sections ([TEXT], [FRAME], [LEGEND]) of the keyword
// groups, on the readers both products share (formats/common/kwdrawing.h)
// with the Dorv rows: the object header without "Variant", shape and line
// style as words, the merges that are not empty, the legend checked without
// repair.
#include "formats/common/kwdrawing.h"
#include "formats/dorv/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadDorvObjectHead(TKwReader& R, TKetmarObject& Obj, int32_t& /*Nr*/, bool& Bad) {
  const TFieldDict& F = R.Fields;
  DictionaryUtils::TryGetGUID(F, "GUID", Obj.GUID);
  DictionaryUtils::TryGetDateTime(F, "CreationTime", Obj.Creatietijd, Bad);
  DictionaryUtils::TryGetWord(F, "MutationDate", Obj.Mutatiedatum, Bad);
  DictionaryUtils::TryGetWord(F, "RevisionDate", Obj.Revisiedatum, Bad);
}

namespace {

constexpr TKwDrawingRows kDrawingRows{
    .Head = ReadDorvObjectHead, .LineStyle = ReadLineStyleWord, .FrameSort = ReadFrameSortWord};

}  // namespace

void ReadTextSection(TKwReader& R) { ReadTextObjects(R, kDrawingRows); }
void ReadFrameSection(TKwReader& R) { ReadFrameObjects(R, kDrawingRows); }
void ReadLegendSection(TKwReader& R) { ReadLegendObjects(R, kDrawingRows); }

}  // namespace norvath::inline NORVATH_PRODUCT
