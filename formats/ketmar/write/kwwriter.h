// The keyword-writer core of the Ketmar targets: the field writers, record
// and section framing, the section order of each target and the save wrapper.
// What differs between the targets is data (TKwTarget) and the guards the
// section writers test; one section writer serves every target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/data.h"
#include "platform/guid.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

// What sets one target apart for the keyword writers. The section writers
// test a difference that holds from one target on with TKwWriter::AtLeast on
// Number (97, 98, 99, 910, 911, 912 order the six targets, so "9.9 and
// later" is AtLeast(99)); any other difference is a named field here, so the
// six target records (kwwriter.cpp) show them side by side.
struct TKwTarget {
  int32_t Number;            // 97, 98, 99, 910, 911, 912
  std::string_view Tag;      // first line of the file: "K9.12"
  bool ColorMinusOneAsZero;  // 9.12 writes a colour -1 as $00000000
  bool EnumsAsNumbers;       // 9.7 writes the line style as its number, not as a word
  bool SheetCommentAsLine;   // 9.7: "#Comment " and the line ("#Comment Text:" when it holds a ':')
  bool ProfileCountRaises;   // 9.7 to 9.9: a profile sort naming more values than a profile holds raises
  bool ControlSortRaises;    // 9.7 to 9.9: a transformer control sort above 4 selects no setting and raises
};

extern const TKwTarget KwTarget97;
extern const TKwTarget KwTarget98;
extern const TKwTarget KwTarget99;
extern const TKwTarget KwTarget910;
extern const TKwTarget KwTarget911;
extern const TKwTarget KwTarget912;

// The output of one save: the composed file in memory, the target and the
// variant flag. Every field writer composes its whole field (key, ':', value,
// one blank) and appends it in one piece.
class TKwWriter {
 public:
  TKwWriter(const TKwTarget& Target, bool VariantFlag) : Target(Target), VariantFlag(VariantFlag) {}

  const TKwTarget& Target;
  const bool VariantFlag;
  std::string Out;

  bool AtLeast(int32_t Number) const { return Target.Number >= Number; }

  // The part of an object section this writer composes when a large section
  // is composed in slices: the objects at list positions [SliceFirst,
  // SliceLast) of the list the section walks, and whether it writes the
  // section's header and its closing lines. By default the whole section.
  size_t SliceFirst = 0;
  size_t SliceLast = SIZE_MAX;
  bool SliceOpens = true;
  bool SliceCloses = true;

  // Framing. BeginSection writes "[NAME]" and the line end; EndSection "[]",
  // the line end and an empty line. Tag writes the record tag and its blank
  // ("#General "); EndRecord the line end.
  void WriteText(std::string_view Text);
  void WriteLine(std::string_view Text);
  void WriteNewLine();
  void BeginSection(std::string_view Header);
  void EndSection();
  void Tag(std::string_view RecordTag);
  void EndRecord() { WriteNewLine(); }

  // Field writers.
  void WriteGuidField(std::string_view Key, const TGUID& Value);
  void WriteStringField(std::string_view Key, std::string_view Value);
  void WriteStringFieldIfChanged(std::string_view Key, std::string_view Value, std::string_view Default);
  // Raw text: the key, ':' and the text as it is, no blank after it. A CR or
  // LF in the text becomes a blank, so a value can never break the line.
  void WriteRawField(std::string_view Key, std::string_view Value);
  // A multi-line note as raw text: CR LF pairs, and then every CR or LF left,
  // become U+0014, which the readers turn back into CR LF.
  void WriteNoteField(std::string_view Key, std::string_view Value);
  void WriteDateTimeField(std::string_view Key, TDateTime Value);
  void WriteFloatField(std::string_view Key, double Value);
  void WriteFloatFieldIfChanged(std::string_view Key, double Value, double Default);
  void WriteBoolField(std::string_view Key, bool Value);
  void WriteBoolFieldIfChanged(std::string_view Key, bool Value, bool Default);
  void WriteBitField(std::string_view Key, bool Value);
  void WriteIntField(std::string_view Key, int32_t Value);
  void WriteIntFieldIfChanged(std::string_view Key, int32_t Value, int32_t Default);
  void WriteColorField(std::string_view Key, int32_t Value);
  void WriteColorFieldIfChanged(std::string_view Key, int32_t Value, int32_t Default);
  void WriteCoordinates(const TGeoSerie& Points);
  void WriteCorners(const TOwnedList<THoekPunt>& Corners, std::string_view Prefix);
};

// Texts of values, as the field writers write them.
std::string KwDateTimeText(TDateTime Value);
std::string KwColorText(int32_t Value, const TKwTarget& Target);

// The backup name of an output file: its extension replaced by ".~knf".
std::string KwBackupName(const std::string& FileName);

// Composes the whole file of the target in memory: tag line, "NETWORK", an
// empty line, then the sections in the order of the target.
// Large networks are composed section by section on several threads; the
// text is the same as composed on one.
void WriteKeywordNetwerk(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, std::string& Out);

// Object sections of at least this many objects are composed in slices (up
// to 8) of the list they walk, so that no one large section holds up the
// others.
inline constexpr size_t KwSliceObjects = 40000;

// The same with a given number of threads (1: all on the calling thread).
void ComposeKeywordNetwerk(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                           std::string& Out, size_t SliceObjects = KwSliceObjects);
// The threads a save composes the network on (1 below ParallelComposeObjects).
unsigned ComposeThreads(const TNetwerk& Netwerk);
// The file as consecutive parts, in file order (their concatenation is the
// text ComposeKeywordNetwerk gives).
void ComposeKeywordParts(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                         std::vector<std::string>& Parts, size_t SliceObjects = KwSliceObjects);

// The save of one target: GUID repair and composing, then the common save
// wrapper (SaveComposedFile: backup, writing, the optional read-back check).
// False when writing or verifying failed; an error while composing raises
// and leaves the earlier output untouched.
bool SaveKeywordNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify,
                        const TKwTarget& Target);

}  // namespace norvath::inline NORVATH_PRODUCT
