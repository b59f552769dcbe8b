// The drawing sections both products read: [TEXT], [FRAME] and [LEGEND].
// One reader per section serves every keyword version of both products; what
// a product reads its own way (the keys every drawing object starts with, a
// font of older files, the frame shape and the line style, a text record of
// its own) are the rows it hands in (TKwDrawingRows). These sections need the
// raw text of some records (text lines, legend cell lines), which the field
// dictionary does not keep, so they run the shared record loop
// ReadObjectRecords.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/common/kwreader.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TKwDrawingRows {
  // The "#General" keys every drawing object starts with; Nr receives the
  // file number of a read by number.
  void (*Head)(TKwReader& R, TKetmarObject& Obj, int32_t& Nr, bool& Bad) = nullptr;
  // After "TextColor" to "TextStyle" of a presentation: the product's
  // correction of what was read (an empty font of older files); may be nil.
  void (*FontFallback)(const TKwReader& R, TKetmarObjectPresentatie& P) = nullptr;
  // "Style" of a frame or legend presentation.
  void (*LineStyle)(const TKwReader& R, int8_t& Stijl, bool& Bad) = nullptr;
  // "Sort" of a frame presentation.
  void (*FrameSort)(const TKwReader& R, TKaderPresentatie& P, bool& Bad) = nullptr;
  // A text record only the product knows; false for another tag. May be nil.
  bool (*TextRecord)(const TKwReader& R, std::string_view Tag, std::string_view Rest, TTekst& T) = nullptr;
  // "#Merge" keeps a record whose trimmed rest is empty.
  bool KeepEmptyMerges = false;
  // The legend's check repairs (clamps) rows and columns instead of
  // rejecting the legend.
  bool LegendRepair = false;
};

void ReadTextObjects(TKwReader& R, const TKwDrawingRows& Rows);
void ReadFrameObjects(TKwReader& R, const TKwDrawingRows& Rows);
void ReadLegendObjects(TKwReader& R, const TKwDrawingRows& Rows);

// The frame shape of a shape word, in any letter case. The empty word is a
// polygon; any other unknown word is a polygon and a bad value.
TKaderSoort TextToKaderSoort(std::string_view Text, bool& Error);

// A text record of the oldest keyword files: a bare "#" holds a text line as
// it stands (the rest of the line after the tag). False for another tag.
bool ReadBareTextLine(std::string_view Tag, std::string_view Rest, TTekst& T);

// The rows of the oldest keyword files of a product, before its version
// Since: an empty font is Arial (FontFallback), and a bare "#" holds a text
// line (TextRecord).
template <TFileVersion Since>
void ArialBefore(const TKwReader& R, TKetmarObjectPresentatie& P) {
  if (R.Before(Since) && P.Lettertype.empty()) P.Lettertype = "Arial";
}
template <TFileVersion Since>
bool BareTextLineBefore(const TKwReader& R, std::string_view Tag, std::string_view Rest, TTekst& T) {
  return R.Before(Since) && ReadBareTextLine(Tag, Rest, T);
}

// "Sort" as a shape word; a missing key is a polygon.
void ReadFrameSortWord(const TKwReader& R, TKaderPresentatie& P, bool& Bad);
// "Style" as a line-style word; a missing or unknown word is solid.
void ReadLineStyleWord(const TKwReader& R, int8_t& Stijl, bool& Bad);

}  // namespace norvath::inline NORVATH_PRODUCT
