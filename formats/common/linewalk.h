// What every section-based reader of both products shares, whatever its
// record form (keyword fields or positional fields): the walk over the lines
// of one call with its pending header, error list and failure flag, the loop
// of an object section, the loop of a raw-line header section, and the small
// finish pieces (the "invalid value;" and "double number;" messages, default
// names, the check in repair mode with its prefix).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "entry/leesutil.h"
#include "entry/networkfile.h"
#include "model/data.h"
#include "model/naming.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

// The state of one read that the line walk needs. It belongs to one call of a
// reader entry: nothing of it is process-wide.
struct TLineWalk {
  TLineWalk(const TTextLines& Lines_, TStringList& Errors_, uint8_t& Failed_, uint8_t Option_)
      : Lines(Lines_), Errors(Errors_), Failed(Failed_), Option(Option_) {}

  const TTextLines& Lines;
  // The walk ends before this line or at the end of the lines, whichever
  // comes first: the end of the part of a section one thread reads.
  size_t End = SIZE_MAX;
  TLineIndex Cursor = 0;      // index of the next line
  std::string PendingHeader;  // the header word that ended the last section
  TStringList& Errors;
  uint8_t& Failed;
  uint8_t Option;  // non-zero: notes, presentations and selections left out

  // The next line that holds a record (not blank after trimming, not starting
  // with '*'); false at the end of the lines.
  bool NextRecordLine(std::string& Line);
  // The next line, whatever it holds; false at the end of the lines.
  bool NextRawLine(std::string& Line);
  // The same as views into the lines, valid while the lines live.
  bool NextRecordView(std::string_view& Line);
  bool NextRawView(std::string_view& Line);

  // Appends a message and sets the failure flag.
  void Fail(std::string Message);
};

// Reads the next line of a section (a record line, or a raw line when Raw is
// set), cuts its first token into Tag and sets Rest to what follows it: both
// views into the line, valid as long as the lines of the walk. A tag starting
// with '[' becomes the pending header and ends the section: false. False
// also at the end of the lines.
bool ReadSectionLine(TLineWalk& R, bool Raw, std::string_view& Tag, std::string_view& Rest);
// The same with copies of tag and rest.
bool ReadSectionLine(TLineWalk& R, bool Raw, std::string& Tag, std::string& Rest);

// Passes over the lines of a section as a loop of ReadSectionLine (record
// lines) would read them, without cutting lines that cannot end it: stops
// after the line that ends the section (its header then pending, as
// ReadSectionLine leaves it) or at the end of the lines.
void SkipSectionRecords(TLineWalk& R);

// The copying form on the view form of R's ReadSectionLine: Tag is set when
// a line was read (a record or a header), Rest when the line holds a record.
template <class TReader>
bool CopySectionLine(TReader& R, bool Raw, std::string& Tag, std::string& Rest) {
  static constexpr char kUnread = '\0';  // marks a tag that no line has set
  std::string_view tag(&kUnread, 0), rest;
  const bool more = ReadSectionLine(R, Raw, tag, rest);
  if (tag.data() != &kUnread) Tag.assign(tag);
  if (more) Rest.assign(rest);
  return more;
}

// The next word of the main loop: the pending header when there is one (then
// cleared), otherwise the first token of the next record line, which is read
// into Line. False at the end of the lines.
bool NextTopWord(TLineWalk& R, std::string& Line, std::string& Word);

// The line of the record being handled, as it stands in the file; empty
// before the first line.
std::string_view CurrentRecordLine(const TLineWalk& R);

// The text of a record line behind its tag and the one blank or TAB that
// follows the tag; empty when nothing follows. Blanks before the tag are
// skipped, so an indented line gives the same text as one that is not.
std::string TextAfterTag(std::string_view Line);

// The "invalid value;" message of an object: its description, ": " and the text.
std::string InvalidValueMessage(std::string Description);
// The "double number;" message of an object: its description and the text.
std::string DoubleNumberMessage(std::string Description);

// The default name of a nameless object: the noun with a capital, a blank
// and the count of nameless objects of this section so far.
std::string DefaultName(const std::string& Noun, int64_t& Count);

// A boolean text of the header sections: a number (0 False, any other True)
// or "True"/"False" in any letter case. Any other text, the empty one
// included, raises the conversion error "'<text>' is not a valid boolean
// value", which ends the load.
bool TextToBooleanOrRaise(std::string_view Text);

// The raw-line loop of a header section: every line up to the next header
// (blank lines and lines starting with '*' included) goes whole to OnLine.
template <class FLine>
void ReadRawLines(TLineWalk& R, FLine&& OnLine);

// The KEY=value calculation cases of the older files: each raw line split at
// its first "=" (name and value trimmed). "CALCULATION" starts a case (an
// unknown code leaves none until the next one), "NAME" and "DATE" (the first
// token of the value as a number, 0 when it is none) set the current case's
// name and date, any other name appends the whole line as read. Names are
// compared ignoring ASCII case; a line without "=" is ignored; nothing is
// ever reported.
void ReadCaseKeyValueLines(TLineWalk& R, TNetwerk& Netwerk);

// The tests of a finish step: a bad value rejects the object with the
// "invalid value;" message of Describe(Obj), otherwise Check(Obj, Msg)
// rejects it with its message. True when the object is accepted.
template <class T, class FDescribe, class FCheck>
bool AcceptObject(TLineWalk& R, T* Obj, bool Bad, FDescribe&& Describe, FCheck&& Check) {
  if (Bad) {
    R.Fail(InvalidValueMessage(Describe(Obj)));
    return false;
  }
  std::string msg;
  if (!Check(Obj, msg)) {
    R.Fail(msg);
    return false;
  }
  return true;
}

// The same with the common description of a network object and the check of
// its kind in repair mode with the message prefix.
template <class T>
bool AcceptObject(TLineWalk& R, T* Obj, bool Bad, bool (*Check)(T*, std::string&, bool, bool)) {
  return AcceptObject(
      R, Obj, Bad, [](const T* O) { return DescribeKetmarObject(O, 8); },
      [Check](T* O, std::string& Msg) { return Check(O, Msg, true, false); });
}

// The record loop of a section of objects, for either record form. A record
// whose tag IsStart accepts finishes the current object and starts the next
// through Start(Tag, Rest, Bad) (nullptr: nothing current); every other
// record goes to Part(Tag, Rest, Obj, Bad) while an object is current. Tag
// and Rest are views into the record's line.
// Finish(Obj, Bad) ends each object, the last one at the end of the section.
// With SkipRecords every record is passed over unread. TReader is the
// reader's state (a TLineWalk or a reader built on it); its ReadSectionLine
// cuts the lines.
template <class T, class TReader, class FIsStart, class FStart, class FPart, class FFinish>
void ReadObjectLoop(TReader& R, bool SkipRecords, FIsStart&& IsStart, FStart&& Start, FPart&& Part,
                    FFinish&& Finish) {
  TOwned<T> current;
  bool bad = false;
  std::string_view tag, rest;  // views into the line, which outlives the loop
  while (ReadSectionLine(R, false, tag, rest)) {
    if (SkipRecords) continue;
    if (IsStart(tag)) {
      if (current) Finish(std::move(current), bad);
      bad = false;
      current = Start(tag, rest, bad);
    } else if (current) {
      Part(tag, rest, *current, bad);
    }
  }
  if (current) Finish(std::move(current), bad);
}

template <class FLine>
void ReadRawLines(TLineWalk& R, FLine&& OnLine) {
  std::string tag, rest;
  while (R.NextRawLine(rest)) {
    const std::string line = rest;
    tag = CutToken(rest);
    if (!tag.empty() && tag[0] == '[') {
      R.PendingHeader = tag;
      return;
    }
    OnLine(line);
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
