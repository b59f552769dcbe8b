/*
 * Drives the read of one positional file: each top-level word is matched against the sections of
 * the version profile, the matching section reader consumes its records, and after the last line
 * the profile's steps run in their listed order. Section readers take fields through the cursor
 * and park references that may point forward in the work slots of the object they belong to. The
 * resolving steps look those up in the number tables held by the reader, so a profile must list
 * them before the step that frees the tables. Value errors only set a flag, whereas range errors
 * are thrown and leave the read at once.
 */
#include "formats/common/posreader.h"

#include <cmath>

#include "entry/loadutils.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

// All roles of an object share the one list in work slot 1, made on first use, so entries stay in
// the order in which they were parked. Role "A" with number 12 is kept as "A=12". The zero test
// compares text: only exactly "0" is dropped, and "00" would be kept.
void ParkRoleLine(TKetmarObject& Obj, std::string_view Role, std::string_view NumberText) {
  if (NumberText == "0") return;
  TWorkSlot& slot = Obj.DevObject[1];
  if (!slot.Parked) slot.Parked = std::make_unique<TParkedLines>();
  std::string line(Role);
  line += '=';
  line += NumberText;
  CheckedCast<TParkedLines>(slot.Parked.get())->Lines.push_back(std::move(line));
}

TPosReader::TPosReader(const TTextLines& Lines_, TNetwerk& Netwerk_, TStringList& Errors_, uint8_t& Failed_,
                       uint8_t Option_, const TPosVersion& Version_)
    : TLineWalk(Lines_, Errors_, Failed_, Option_),
      Netwerk(Netwerk_),
      Version(Version_),
      Indexen(std::make_unique<TNetwerkLeesIndexen>()) {}

int8_t TFieldCursor::Int8Checked() {
  const int32_t v = Int();
  // Tested at 32 bits before narrowing: 127 passes, while 200 throws instead of being stored as
  // -56.
  if (v < INT8_MIN || v > INT8_MAX) throw ERangeError();
  return static_cast<int8_t>(v);
}

int16_t TFieldCursor::Int16Checked() {
  const int32_t v = Int();
  if (v < INT16_MIN || v > INT16_MAX) throw ERangeError();
  return static_cast<int16_t>(v);
}

int32_t TFieldCursor::Truncated() {
  // Truncation comes before the test, so 2147483647.9 still passes as 2147483647. The test is
  // written negated because a NaN fails both comparisons and must throw too.
  const double v = std::trunc(Float());
  // Tested on the double: converting one outside the range is undefined.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) throw ERangeError();
  return static_cast<int32_t>(v);
}

uint16_t TFieldCursor::TruncatedWord() {
  // The fraction is gone before the range is tested: -0.9 becomes a zero and passes, 65535.9
  // passes as 65535, and 65536 throws.
  const double v = std::trunc(Float());
  // Tested on the double: converting one outside the range is undefined.
  if (!(v >= 0.0 && v <= 65535.0)) throw ERangeError();
  return static_cast<uint16_t>(v);
}

bool TFieldCursor::AtEnd() const { return IsBlankText(Tokens.Rest()); }

// The bytes are compared as unsigned, since with a signed char those from 0x80 up would count as
// below a blank and be trimmed. The result is a view into Text and is valid only as long as its
// buffer; a text of blanks gives an empty view.
std::string_view TrimmedText(std::string_view Text) {
  size_t b = 0, e = Text.size();
  while (b < e && static_cast<unsigned char>(Text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(Text[e - 1]) <= ' ') --e;
  return Text.substr(b, e - b);
}

void ReadExtraLine(TFieldCursor& C, TStringList& List) {
  const std::string_view extra = TrimmedText(C.Rest());
  if (!extra.empty()) List.emplace_back(extra);
}

std::string NoteText(std::string_view Text) {
  std::string note;
  note.reserve(Text.size());
  for (const char c : Text) {
    if (c == '\x14')
      note += "\r\n";
    else
      note += c;
  }
  return note;
}

void ReadCoordinates(TFieldCursor& C, TGeoSerie& Serie, bool PairBeforeTest) {
  // Forces one pass through the loop even when the rest is blank; after that pass only the rest
  // decides.
  bool first = PairBeforeTest;
  while (first || !C.AtEnd()) {
    first = false;
    const size_t before = C.Rest().size();
    auto punt = std::make_unique<TGeoPunt>();
    punt->X = C.Float();
    punt->Y = C.Float();
    // With "1 2 3" the pair 1, 2 is stored; the second pair lacks its Y, which sets the flag, so
    // that point is released here while the first stays in the series.
    if (!C.Bad) Serie.push_back(std::move(punt));
    if (C.Rest().size() >= before && !C.AtEnd()) break;  // nothing consumed: stop rather than loop
  }
}

// Slot is ignored for role lines and Role for numbers. A 0 leaves no role line but does overwrite
// the work slot. Every 32-bit number fits a double exactly.
void ParkReference(TPosReader& R, TKetmarObject& Obj, std::string_view Role, TPosSlot Slot, int32_t Nr) {
  if (R.Version.RefModel == prRoleLines)
    ParkRoleLine(Obj, Role, std::to_string(Nr));
  else if (Slot.Real)
    Obj.DevReal[Slot.N] = Nr;
  else
    Obj.DevInt[Slot.N] = Nr;
}

// The list is made or replaced here, before any entry is added, so a record without entries still
// clears an earlier list when the version replaces. Lines points into the list owned by the slot;
// a later replacing record for the same slot invalidates it.
TPosRefList::TPosRefList(TPosReader& R, TKetmarObject& Obj_, std::string_view Role_, uint8_t Slot)
    : Obj(Obj_), Role(Role_) {
  if (R.Version.RefModel == prRoleLines) return;
  TWorkSlot& slot = Obj.DevObject[Slot];
  // Replacing releases the list of an earlier record.
  if (!slot.Parked || R.Version.ReplaceRepeatedRefs) slot.Parked = std::make_unique<TParkedLines>();
  Lines = CheckedCast<TParkedLines>(slot.Parked.get());
}

void TPosRefList::Add(std::string Entry) {
  if (Lines == nullptr)
    ParkRoleLine(Obj, Role, Entry);
  else
    Lines->Lines.push_back(std::move(Entry));
}

// The numbers 3 and 7 from two records leave " 3 7" in the work string, with a leading blank.
// Unlike a role line, a 0 is kept in this form.
void ParkAccumulated(TPosReader& R, TKetmarObject& Obj, std::string_view Role, uint8_t Slot,
                     std::string_view NumberText) {
  if (R.Version.RefModel == prRoleLines) {
    ParkRoleLine(Obj, Role, NumberText);
    return;
  }
  std::string& text = Obj.DevString[Slot];
  text += ' ';
  text += NumberText;
}

TSheet* PresentationSheet(TPosReader& R, TFieldCursor& C) { return SheetByNumber(R.Tables(), R.Netwerk, C.Int()); }

int32_t SecundairKnoopNr(TPosReader& R, const TSecundair& Obj) {
  const TKnooppunt* knoop = GetSecundairKnooppunt(&Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
  return knoop != nullptr ? knoop->Nr : 0;
}

std::string VeldTakenMessage(const TSecundair& Obj, const TVeldFamilie& Familie) {
  const std::string text = Familie.Text.empty()
                               ? Vertaal("reeds") + " " + SecundairNoun(&Obj) + " " + Vertaal("in veld;")
                               : Vertaal(Familie.Text);
  return DescribeKetmarObject(&Obj, 8) + ": " + text + " ";
}

// Indexen is taken by reference because one step empties it; resolving steps listed after that one
// find it null and do nothing.
void RunAfterReadStep(TPosAfterStep Step, std::unique_ptr<TNetwerkLeesIndexen>& Indexen, TNetwerk& Netwerk,
                      TStringList& Warnings, void* Hook) {
  switch (Step) {
    case psResolveRoles:
      if (Indexen) ResolveRoleReferences(*Indexen, Netwerk);
      break;
    case psResolveNumbers:
      if (Indexen) ResolveNumberReferences(*Indexen, Netwerk);
      break;
    case psFreeNumberTables:
      // The field lists go first, as FreeVeldLists needs the tables that the reset destroys.
      if (Indexen) FreeVeldLists(*Indexen);
      Indexen.reset();
      break;
    case psApplyVariants:
      ApplyVariantsAfterRead(Netwerk);
      break;
    case psAfterRead:
      AfterReadNetwerk(Netwerk, Hook);
      break;
    case psWarnGroei:
      WarnGroeiStartScaling(Netwerk, Warnings);
      break;
    case psResolveOwn:
      break;  // needs the profile: run by ReadPositionalNetwerk
    case psClearCreatietijden:
      ClearCreatietijden(Netwerk);
      break;
    case psDeriveMeeneem:
      DeriveMeeneemSchakelaars(Netwerk);
      break;
  }
}

bool SkipTopWord(TPosReader& R, std::string_view Word) {
  // The word is upper-cased, so the "a" tag ("K9.5a") matches as "K9.5A". An
  // empty TagA skips nothing: an empty word is unknown data.
  const TVersionRow& row = RowOf(R.Version.Version);
  if (Word == row.Tag || (!row.TagA.empty() && SameTextAscii(Word, row.TagA))) {
    R.FileTag = Word;
    return true;
  }
  return Word == "NETWORK" || Word == "[]";
}

void ReadPositionalNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void* Hook, uint8_t Option, const TPosVersion& Version) {
  TPosReader R(Lines, Netwerk, Errors, Failed, Option, Version);
  std::string line, word;
  while (NextTopWord(R, line, word)) {
    // Top-level words are compared upper-cased (ASCII letters), exactly.
    word = AsciiUpperCase(word);
    if (SkipTopWord(R, word)) continue;
    bool handled = false;
    // A header may stand in several rows with different version ranges: rows outside the range are
    // passed over, and the first one that fits handles the section.
    for (const TPosSection& e : Version.Sections) {
      if (!KnowsSection(Version, e) || word != e.Header) continue;
      e.Reader(R);
      handled = true;
      break;
    }
    if (!handled) R.Fail(Vertaal("Onbekende gegevens:") + " " + EchoText(word));
  }
  for (const TPosAfterStep step : Version.AfterRead) {
    // Handled here because RunAfterReadStep receives no profile; its own case for this step does
    // nothing. Once the tables are released the routine is skipped.
    if (step == psResolveOwn && R.Indexen && Version.ResolveOwn != nullptr) Version.ResolveOwn(*R.Indexen, Netwerk);
    RunAfterReadStep(step, R.Indexen, Netwerk, Warnings, Hook);
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
