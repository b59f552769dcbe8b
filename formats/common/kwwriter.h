// The keyword-writer core of the Ketmar and Dorv targets: the field writers,
// record and section framing, the composing of a target's section order and
// the save wrapper. What differs between the targets is data (TKwTarget, and
// the key tables whose rows name the versions they hold for) and the guards
// the section writers test on the product's version scale; one section writer
// serves every target that writes its bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/common/versions.h"
#include "model/data.h"
#include "platform/guid.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

class TKwWriter;
struct TKwTarget;

// One step of a target's section order: composes its part of the file.
using TKwStep = std::function<void(TKwWriter&)>;
// The section order of a target, as steps in file order (SliceObjects: see
// KwSliceObjects).
using TKwSectionOrder = std::vector<TKwStep> (*)(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target,
                                                 size_t SliceObjects);
// What a save does to the network before it is composed, beside the GUID repair.
using TKwPrepare = void (*)(TNetwerk& Netwerk);

// What sets one target apart for the keyword writers. A product's section
// writers test a difference on its version scale (TKwWriter::AtLeast,
// Before, Between: "9.9 and later" is AtLeast(K99)); the section writers
// both products share test the named fields here, never a version. The
// target records are rows of the product's registry
// (formats/<product>/versions.cpp), side by side; the tag of the file's
// first line is the registry row's.
struct TKwTarget {
  TFileVersion Version;             // K97 ... K912; D87, D88, D89, D811, D812
  std::string_view BackupExtension;  // ".~knf", ".~dnf"
  TKwSectionOrder Sections;         // the section order
  TKwPrepare Prepare;               // nullptr: nothing beside the GUID repair
  bool ColorMinusOneAsZero;         // 9.12, D8.9 to D8.12 write a colour -1 as $00000000
  bool EnumsAsNumbers;              // 9.7, D8.7 write enumerations as their numbers, not as words
  bool StyleKey;                    // presentations carry "Style" (every Ketmar target, D8.7)
  bool VariantKey;                  // the object head carries "Variant" (Ketmar)
  bool NetworkRecord;               // [PROPERTIES] has "#Network " (9.9 on, D8.9 on)
  bool SelectionGuid;               // a selection's "#General " has "GUID" (9.11 on, D8.9 on)
  bool CaseAsLines;                 // D8.7: [CASE] as "Name=" lines, one section per case
  bool SheetCommentAsLine;          // 9.7: "#Comment " and the line ("#Comment Text:" when it holds a ':')
  bool ProfileCountRaises;          // a profile sort naming more values than a profile holds raises
  bool ControlSortRaises;           // 9.7 to 9.9: a transformer control sort above 4 selects no setting and raises
};

// The output of one save: the composed file in memory, the target and the
// variant flag. Every field writer composes its whole field (key, ':', value,
// one blank) and appends it in one piece.
class TKwWriter {
 public:
  TKwWriter(const TKwTarget& Target, bool VariantFlag) : Target(Target), VariantFlag(VariantFlag) {}

  const TKwTarget& Target;
  const bool VariantFlag;
  std::string Out;

  TFileVersion FileVersion() const { return Target.Version; }
  bool AtLeast(TFileVersion Since) const { return norvath::AtLeast(Target.Version, Since); }
  bool Before(TFileVersion Until) const { return norvath::Before(Target.Version, Until); }
  bool Between(TFileVersion First, TFileVersion Last) const {
    return norvath::Between(Target.Version, First, Last);
  }
  // The name of a renamed key in the target written.
  std::string_view Key(const TVersionKey& K) const { return KeyIn(K, Target.Version); }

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

// Texts of values, as the field writers write them. KwNumberText raises,
// naming Key, for a value that is not finite.
std::string KwNumberText(std::string_view Key, double Value);
std::string KwDateTimeText(TDateTime Value);
std::string KwColorText(int32_t Value, const TKwTarget& Target);

// The backup name of an output file: its extension replaced by the target's
// backup extension (".~knf" for the Ketmar targets).
std::string KwBackupName(const std::string& FileName);
std::string KwBackupName(const std::string& FileName, const TKwTarget& Target);

// Composes the whole file of the target in memory: tag line, "NETWORK", an
// empty line, then the sections in the order of the target (Target.Sections).
// Large networks are composed section by section on several threads; the
// text is the same as composed on one.
void WriteKeywordNetwerk(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, std::string& Out);

// Object sections of at least this many objects are composed in slices (up
// to 64) of the list they walk, so that no one large section holds up the
// others and a part is a megabyte or a few of text: the parts composed ahead
// of the writing are what composing adds to the memory of a save.
inline constexpr size_t KwSliceObjects = 4000;

// For the section orders: adds the steps of one object section of Objects
// objects over a list of ListSize positions, each holding one object: one
// step, or for a large section one per slice of the list's positions, the
// first slice writing the header and the last the closing lines; none for a
// section of no object (Objects counts every object of the kind, deleted
// ones too, so such a section has nothing to write).
void AddKwSliced(std::vector<TKwStep>& Steps, size_t Objects, size_t ListSize, size_t SliceObjects,
                 const TKwStep& Write);

// The objects of each kind number in a list that holds several kinds, and
// where they lie in it, so that a section of one kind is cut into slices of
// about equal numbers of its objects even where the kind fills only one
// stretch of the list. Deleted objects count too.
struct TKwKinds {
  std::array<size_t, 32> Count{};
  // Marks[K][J]: the list position of the (J * MarkEvery)-th object of kind K.
  std::array<std::vector<size_t>, 32> Marks;
  size_t MarkEvery = 1;
};

// Counts the kinds of a list for slices of SliceObjects objects. EachKind
// calls its argument with the kind and the list position of every object, in
// list order (several objects may share a position).
template <class FKind>
TKwKinds KwCountPerKind(size_t SliceObjects, FKind&& EachKind) {
  TKwKinds Kinds;
  // A mark every sixteenth of a slice: the slices stay within that of their size.
  Kinds.MarkEvery = std::max<size_t>(SliceObjects / 16, 1);
  EachKind([&Kinds](size_t Kind, size_t Position) {
    if (Kind >= Kinds.Count.size()) return;
    if (Kinds.Count[Kind]++ % Kinds.MarkEvery == 0) Kinds.Marks[Kind].push_back(Position);
  });
  return Kinds;
}

// The steps of the section of kind Kind over the list Kinds was counted on,
// as AddKwSliced, its slices cut between positions so that each holds about
// as many objects of the kind.
void AddKwSliced(std::vector<TKwStep>& Steps, const TKwKinds& Kinds, int32_t Kind, size_t SliceObjects,
                 const TKwStep& Write);

// The same with a given number of threads (1: all on the calling thread).
void ComposeKeywordNetwerk(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                           std::string& Out, size_t SliceObjects = KwSliceObjects);
// The threads a save composes the network on (1 below ParallelComposeObjects;
// fewer under a limit of the address space: platform/threads.h).
unsigned ComposeThreads(const TNetwerk& Netwerk);
// The file as consecutive parts, in file order (their concatenation is the
// text ComposeKeywordNetwerk gives).
void ComposeKeywordParts(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                         std::vector<std::string>& Parts, size_t SliceObjects = KwSliceObjects);
// The same, handing every part to Write in file order as soon as it and the
// parts before it are composed; on several threads that happens while the
// later parts are still being composed (the calling thread then only
// writes). An error of a step stops the handing at that step and is raised
// once every step has run. Unless KeepParts is set, a part's text is reused
// for a later part once Write has returned (Parts then holds no text of a
// written part), and composing keeps only a few parts per thread ahead of
// the writing.
void ComposeKeywordParts(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                         std::vector<std::string>& Parts, const std::function<void(const std::string&)>& Write,
                         size_t SliceObjects = KwSliceObjects, bool KeepParts = false);

// The save of one target: GUID repair (and the target's Prepare), composing,
// then the common save
// wrapper (SaveComposedFile: backup, writing, the optional read-back check).
// False when writing or verifying failed; an error while composing raises
// and leaves the earlier output untouched.
bool SaveKeywordNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify,
                        const TKwTarget& Target);

}  // namespace norvath::inline NORVATH_PRODUCT
