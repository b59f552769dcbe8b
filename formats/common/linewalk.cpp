#include "formats/common/linewalk.h"

#include <memory>
#include <utility>

#include "entry/leesutil.h"
#include "model/calc.h"
#include "platform/Utils.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

bool IsTrimChar(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Whether the line holds a record: not blank once blanks and control
// characters are trimmed, and not starting with '*' as it stands.
bool IsRecordLine(std::string_view line) {
  size_t b = 0;
  while (b < line.size() && IsTrimChar(line[b])) ++b;
  if (b == line.size()) return false;
  return line[0] != '*';
}

}  // namespace

bool TLineWalk::NextRecordView(std::string_view& Line) {
  const size_t end = End < Lines.size() ? End : Lines.size();
  while (Cursor >= 0 && static_cast<size_t>(Cursor) < end) {
    const std::string_view line = Lines[static_cast<size_t>(Cursor)];
    ++Cursor;
    if (IsRecordLine(line)) {
      Line = line;
      return true;
    }
  }
  return false;
}

bool TLineWalk::NextRawView(std::string_view& Line) {
  if (Cursor < 0 || static_cast<size_t>(Cursor) >= End || static_cast<size_t>(Cursor) >= Lines.size()) return false;
  Line = Lines[static_cast<size_t>(Cursor)];
  ++Cursor;
  return true;
}

bool TLineWalk::NextRecordLine(std::string& Line) {
  std::string_view line;
  if (!NextRecordView(line)) return false;
  Line.assign(line);
  return true;
}

bool TLineWalk::NextRawLine(std::string& Line) {
  std::string_view line;
  if (!NextRawView(line)) return false;
  Line.assign(line);
  return true;
}

void TLineWalk::Fail(std::string Message) {
  Errors.push_back(std::move(Message));
  Failed = 1;
}

bool ReadSectionLine(TLineWalk& R, bool Raw, std::string_view& Tag, std::string_view& Rest) {
  // Tag and rest are left where they lie in the line: the lines outlive the
  // read, so nothing of the line is copied.
  std::string_view line;
  if (!(Raw ? R.NextRawView(line) : R.NextRecordView(line))) return false;
  TTokenCursor cursor(line);
  Tag = cursor.NextView();
  Rest = cursor.Rest();
  if (!Tag.empty() && Tag[0] == '[') {
    R.PendingHeader = Tag;
    return false;
  }
  return true;
}

bool ReadSectionLine(TLineWalk& R, bool Raw, std::string& Tag, std::string& Rest) {
  return CopySectionLine(R, Raw, Tag, Rest);
}

namespace {

// Whether the tag cut from Line may start with '[': behind the leading
// blanks the line starts with '[', or with an apostrophe that quotes text
// starting with '['. Any other first token starts with its first byte. Only
// the head of the line is looked at, so a walk over a section reads the
// start of each line and not the whole file.
bool MayStartWithBracket(std::string_view Line) {
  size_t i = 0;
  while (i < Line.size() && Line[i] == ' ') ++i;
  if (i >= Line.size()) return false;
  if (Line[i] == '[') return true;
  return Line[i] == '\'' && i + 1 < Line.size() && Line[i + 1] == '[';
}

}  // namespace

void SkipSectionRecords(TLineWalk& R) {
  // Only a record line whose tag may start with '[' is cut. Such a line holds
  // '[', so the walk goes from one line holding '[' to the next, as the text
  // finds them: most lines hold none and are not looked at one by one.
  const size_t end = R.End < R.Lines.size() ? R.End : R.Lines.size();
  std::string_view tag, rest;
  while (R.Cursor >= 0 && static_cast<size_t>(R.Cursor) < end) {
    const size_t i = R.Lines.NextLineHolding(static_cast<size_t>(R.Cursor), end, '[');
    if (i >= end) {
      R.Cursor = static_cast<TLineIndex>(end);
      return;
    }
    const std::string_view line = R.Lines[i];
    R.Cursor = static_cast<TLineIndex>(i + 1);
    if (!IsRecordLine(line) || !MayStartWithBracket(line)) continue;
    R.Cursor = static_cast<TLineIndex>(i);
    if (!ReadSectionLine(R, false, tag, rest)) return;
  }
}

bool NextTopWord(TLineWalk& R, std::string& Line, std::string& Word) {
  if (!R.PendingHeader.empty()) {
    Word = std::move(R.PendingHeader);
    R.PendingHeader.clear();
    return true;
  }
  if (!R.NextRecordLine(Line)) return false;
  Word = CutToken(Line);
  return true;
}

std::string_view CurrentRecordLine(const TLineWalk& R) {
  if (R.Cursor <= 0 || static_cast<size_t>(R.Cursor) > R.Lines.size()) return {};
  return R.Lines[static_cast<size_t>(R.Cursor - 1)];
}

std::string TextAfterTag(std::string_view Line) {
  size_t i = 0;
  while (i < Line.size() && Line[i] == ' ') ++i;
  size_t j = Line.find_first_of(" \t", i);
  if (j == std::string_view::npos) return {};
  return std::string(Line.substr(j + 1));
}

std::string InvalidValueMessage(std::string Description) { return std::move(Description) + ": invalid value;"; }

std::string DoubleNumberMessage(std::string Description) { return std::move(Description) + ": double number;"; }

std::string DefaultName(const std::string& Noun, int64_t& Count) {
  ++Count;
  return LowerCaseCapitalized(Noun) + " " + std::to_string(Count);
}

bool TextToBooleanOrRaise(std::string_view Text) {
  if (SameTextAscii(Text, "True")) return true;
  if (SameTextAscii(Text, "False")) return false;
  int32_t i = 0;
  if (ParseIntegerText(Text, i)) return i != 0;
  double d = 0;
  if (ParsePointText(Text, d)) return d != 0;
  RaiseInvalidBoolean(std::string(Text));
}

void ReadCaseKeyValueLines(TLineWalk& R, TNetwerk& Netwerk) {
  TCalcCase* current = nullptr;
  std::string key, value;
  ReadRawLines(R, [&](const std::string& line) {
    if (!SplitNameValue(line, key, value)) return;
    if (SameTextAscii(key, "CALCULATION")) {
      current = nullptr;
      const TBerekening berekening = CodeToBerekening(value);
      if (berekening == bGeen) return;
      auto c = std::make_unique<TCalcCase>();
      c->Berekening = berekening;
      current = c.get();
      Netwerk.Cases.push_back(std::move(c));
    } else if (current == nullptr) {
      return;
    } else if (SameTextAscii(key, "NAME")) {
      current->Naam = value;
    } else if (SameTextAscii(key, "DATE")) {
      current->Datum = TokenAsFloatOrZero(value);
    } else {
      current->Strings.push_back(line);
    }
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
