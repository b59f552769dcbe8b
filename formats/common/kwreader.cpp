#include "formats/common/kwreader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cmath>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>

#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "model/arena.h"
#include "model/ketmarobjectutils.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "formats/common/posreader.h"
#include "platform/dodadedo.h"
#include "platform/pieces.h"
#include "platform/text.h"
#include "platform/threads.h"

namespace norvath::inline NORVATH_PRODUCT {

TKwReader::TKwReader(const TTextLines& Lines_, TNetwerk& Netwerk_, TStringList& Errors_, uint8_t& Failed_,
                     uint8_t Option_, const TKwReadVersion& Version_)
    : TLineWalk(Lines_, Errors_, Failed_, Option_), Netwerk(Netwerk_), Guids(OwnGuids), Version(Version_) {
  Fields.reserve(50);
  if (Version.RefMode == krNumber) Indexen = std::make_unique<TNetwerkLeesIndexen>();
  // The room LoadFileLines reckons among what a read holds, as for any
  // table of pointers.
  static_assert(TGuidDict::ReservedBytes(1000) == TGuidTable<const void*>::ReservedBytes(1000));
  Guids.reserve(ObjectsExpectedInText(Lines.TextBytes()));
}

TKwReader::TKwReader(TKwReader& Main, TStringList& Errors_, uint8_t& Failed_, TKwStage& Stage_)
    : TLineWalk(Main.Lines, Errors_, Failed_, Main.Option),
      Netwerk(Main.Netwerk),
      Guids(Main.Guids),
      Stage(&Stage_),
      Version(Main.Version) {
  Fields.reserve(50);
}

bool ReadSectionLine(TKwReader& R, bool Raw, std::string_view& Tag, std::string_view& Rest) {
  if (!ReadSectionLine(static_cast<TLineWalk&>(R), Raw, Tag, Rest)) return false;
  R.RecordText = Rest;
  return true;
}

bool ReadSectionLine(TKwReader& R, bool Raw, std::string& Tag, std::string& Rest) {
  return CopySectionLine(R, Raw, Tag, Rest);
}

namespace {

// The bytes of a written point list by what they are to its reading.
enum TPointByte : uint8_t {
  pbKept,     // part of a number
  pbBlank,    // separates numbers
  pbBracket,  // "{", "}" or "(": dropped
  pbClose,    // ")": dropped, with " }" behind it when they follow
  pbSpecial,  // TAB or a quote character: read by the token cursor
};

constexpr std::array<TPointByte, 256> kPointBytes = [] {
  std::array<TPointByte, 256> t{};
  t[' '] = pbBlank;
  t['{'] = t['}'] = t['('] = pbBracket;
  t[')'] = pbClose;
  t['\t'] = t['\''] = t['['] = t['"'] = pbSpecial;
  return t;
}();

TPointByte PointByte(char c) { return kPointBytes[static_cast<unsigned char>(c)]; }

// How many bytes of a written point list StripPointBrackets drops at i: ") }"
// first, then every "{", "}", "(" and ")"; 0 for a byte that is kept. One
// pass does both: ") }" cannot overlap itself, so the places the first
// replacement finds are the places where it starts in the text.
size_t DroppedAt(std::string_view Text, size_t i) {
  switch (PointByte(Text[i])) {
    case pbClose:
      return i + 2 < Text.size() && Text[i + 1] == ' ' && Text[i + 2] == '}' ? 3 : 1;
    case pbBracket:
      return 1;
    default:
      return 0;
  }
}

// A written point list without its brackets: what remains is blank-separated
// numbers. The kept bytes are written into a buffer sized for the whole
// text, which is cut to what was kept at the end.
std::string StripPointBrackets(std::string_view Text) {
  std::string out(Text.size(), '\0');
  size_t kept = 0;
  for (size_t i = 0; i < Text.size();) {
    if (const size_t dropped = DroppedAt(Text, i)) {
      i += dropped;
    } else {
      out[kept++] = Text[i++];
    }
  }
  out.resize(kept);
  return out;
}

// The tokens the token cursor gives on a point list stripped of its
// brackets, read from the list itself. It serves lists without a TAB or a
// quote character (Plain): in their stripped text a blank is the only
// separator, so the cursor's tokens are the runs of bytes other than the
// blank, and a token may run across a dropped bracket ("1(2" gives "12").
class TPointListTokens {
 public:
  explicit TPointListTokens(std::string_view Text) : text_(Text) {}

  static bool Plain(std::string_view Text) {
    for (const char c : Text)
      if (PointByte(c) == pbSpecial) return false;
    return true;
  }

  // Whether the stripped text from here holds a byte, blank or not.
  bool MoreText() const {
    for (size_t i = pos_; i < text_.size();) {
      const size_t dropped = DroppedAt(text_, i);
      if (dropped == 0) return true;
      i += dropped;
    }
    return false;
  }

  // Whether a token follows: what the cursor's rest not being blank says.
  bool MoreTokens() {
    SkipToToken();
    return pos_ < text_.size();
  }

  // The next token; empty when none is left. A token with a dropped bracket
  // inside is joined in a buffer, valid up to the next call.
  std::string_view Next() {
    SkipToToken();
    const size_t start = pos_;
    size_t end = pos_;
    bool gap = false, split = false;
    size_t i = pos_;
    while (i < text_.size()) {
      const TPointByte b = PointByte(text_[i]);
      if (b == pbKept) {
        split = split || gap;
        end = ++i;
      } else if (b == pbBlank) {
        break;
      } else {
        i += DroppedAt(text_, i);
        gap = true;
      }
    }
    pos_ = i;
    if (!split) return text_.substr(start, end - start);
    joined_.clear();
    for (size_t k = start; k < end;) {
      if (const size_t dropped = DroppedAt(text_, k)) {
        k += dropped;
      } else {
        joined_ += text_[k++];
      }
    }
    return joined_;
  }

 private:
  // Moves to the next byte that is kept and no blank (or the end). Between
  // tokens every blank and bracket is passed alike, so whether a ")" starts
  // a dropped ") }" does not matter here: the place reached is the same.
  void SkipToToken() {
    while (pos_ < text_.size() && PointByte(text_[pos_]) != pbKept) ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
  std::string joined_;
};

// The text of Key, empty when the record does not hold it.
std::string_view ValueOrEmpty(const TFieldDict& Fields, const TFieldKey& Key) {
  return Fields.get(Key).value_or(std::string_view());
}

// Whether a point list has a point left: any text, or only one that is not
// blank.
bool MorePoints(std::string_view Rest, bool UntilEmpty) { return UntilEmpty ? !Rest.empty() : !IsBlankText(Rest); }

// Reads the points of a written list: ReadPoint(Token) reads one number of a
// token, and AddPoint(X, Y) stores a point.
//
// The general form strips the brackets into a copy and reads it with the
// token cursor, two tokens a point, while MorePoints holds. A plain list
// (TPointListTokens) is read in place with the same result: at the start the
// cursor's rest is the whole stripped text; after a token the cursor has
// skipped the blanks behind it, so its rest is empty exactly when it is
// blank, and MorePoints asks whether a token follows in both forms. Nor does
// the guard against a read that consumes nothing fire there: a rest that is
// not empty loses a token or its last blanks.
template <class FRead, class FAdd>
void ReadPointList(std::string_view Value, bool UntilEmpty, FRead&& ReadPoint, FAdd&& AddPoint) {
  if (TPointListTokens::Plain(Value)) {
    TPointListTokens tokens(Value);
    bool more = UntilEmpty ? tokens.MoreText() : tokens.MoreTokens();
    while (more) {
      const auto x = ReadPoint(tokens.Next());
      const auto y = ReadPoint(tokens.Next());
      AddPoint(x, y);
      more = tokens.MoreTokens();
    }
    return;
  }
  const std::string text = StripPointBrackets(Value);
  TTokenCursor rest(text);
  while (MorePoints(rest.Rest(), UntilEmpty)) {
    const size_t before = rest.Rest().size();
    const auto x = ReadPoint(rest.NextView());
    const auto y = ReadPoint(rest.NextView());
    AddPoint(x, y);
    if (rest.Rest().size() >= before) break;  // nothing consumed: stop rather than loop
  }
}

}  // namespace

int8_t TextToLineStyle(std::string_view Text) {
  static constexpr std::string_view kWords[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
  for (int8_t i = 0; i < 5; ++i)
    if (SameTextAscii(Text, kWords[i])) return i;
  return 0;
}

void ReadCoordinates(const TFieldDict& Fields, TGeoSerie& Serie, bool UntilEmpty) {
  ReadPointList(
      ValueOrEmpty(Fields, "Coordinates"), UntilEmpty,
      [](std::string_view Token) {
        bool ignored = false;
        const double v = TokenTextAsFloat(Token, ignored);
        return std::isfinite(v) ? v : 0.0;
      },
      [&Serie](double X, double Y) {
        auto punt = std::make_unique<TGeoPunt>();
        punt->X = X;
        punt->Y = Y;
        Serie.push_back(std::move(punt));
      });
}

void ReadCorners(const TFieldDict& Fields, const TFieldKey& Key, TOwnedList<THoekPunt>& List, bool& Bad,
                 bool UntilEmpty) {
  ReadPointList(
      ValueOrEmpty(Fields, Key), UntilEmpty,
      [&Bad](std::string_view Token) {
        bool ignored = false;
        return DictionaryUtils::SnapToGridOrFlag(TokenTextAsInteger(Token, ignored), Bad);
      },
      [&List](int32_t X, int32_t Y) {
        auto punt = std::make_unique<THoekPunt>();
        punt->X = X;
        punt->Y = Y;
        List.push_back(std::move(punt));
      });
}

void TRec::Grid(const TFieldKey& Key, int32_t& V) { DictionaryUtils::TryGetGridInt(F(), Key, V, Bad); }

TSheet* TRec::Sheet() {
  if (R.Indexen) {
    bool error = false;
    const int32_t nr = F().contains("SheetNumber") ? DictionaryUtils::ReturnInt(F(), "SheetNumber", error) : 0;
    if (error) {
      Bad = true;  // a number that is no integer is a bad value and names no sheet
      return nullptr;
    }
    return SheetByNumber(*R.Indexen, R.Netwerk, nr);
  }
  const TGUID guid = DictionaryUtils::ReturnGUID(F(), "Sheet");
  if (R.Stage != nullptr) {
    // A sheet that is not there would be made and entered: only the main
    // read may do that.
    auto it = R.Guids.find(guid);
    if (it == R.Guids.end() || it->second == nullptr) throw ENeedsMainRead{};
  }
  return SheetByGuid(R.Guids, R.Netwerk, guid);
}

void AddDeferredRoleLine(TKetmarObject& Obj, const TFieldDict& Fields, const TFieldKey& Key, std::string_view Role,
                         bool& Bad) {
  if (!Fields.contains(Key)) return;
  bool error = false;
  const int32_t nr = DictionaryUtils::ReturnInt(Fields, Key, error);
  if (error) {
    Bad = true;
    return;
  }
  ParkRoleLine(Obj, Role, std::to_string(nr));
}

bool IsLibraryTypeName(const std::string& Naam) { return !Naam.empty() && Naam != "\"\""; }

uint8_t ReturnLowByte(const TFieldDict& Fields, const TFieldKey& Key, bool& Error) {
  const int32_t v = DictionaryUtils::ReturnInt(Fields, Key, Error);
  return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu);
}

std::string NumberedKey(std::string_view Key, int32_t Number) { return std::string(Key) + std::to_string(Number); }

void ReadObjectHeader(const TFieldDict& Fields, TKetmarObject& Obj, bool& Bad) {
  const bool pending = IsIdentityPending(Obj);
  DictionaryUtils::TryGetGUID(Fields, "GUID", Obj.GUID);
  DictionaryUtils::TryGetDateTime(Fields, "CreationTime", Obj.Creatietijd, Bad);
  if (pending) CompleteIdentity(Obj);
  DictionaryUtils::TryGetWord(Fields, "MutationDate", Obj.Mutatiedatum, Bad);
  DictionaryUtils::TryGetWord(Fields, "RevisionDate", Obj.Revisiedatum, Bad);
  DictionaryUtils::TryGetBool(Fields, "Variant", Obj.Variant, Bad);
}

bool EndPlaced(const TKetmarObjectPresentatie* P, const TSheet* Sheet) {
  return P != nullptr && !P->Unplaced && P->Sheet == Sheet;
}

TKnooppuntPresentatie* NodePresentationOn(const TKnooppunt* Knoop, const TSheet* Sheet) {
  if (Knoop == nullptr) return nullptr;
  return CheckedCast<TKnooppuntPresentatie>(FindPresentatieOnSheet(Knoop, Sheet));
}

void MarkUnplaced(TKetmarObjectPresentatie& P) {
  P.Deleted = true;
  P.Unplaced = true;
}

void PlaceBranchPresentation(TTakPresentatie& P, const TTak& Tak) {
  P.FirstKnooppuntPresentatie = NodePresentationOn(Tak.FirstKnoop, P.Sheet);
  P.SecKnooppuntPresentatie = NodePresentationOn(Tak.SecKnoop, P.Sheet);
  const bool placed = P.Sheet != nullptr && EndPlaced(P.FirstKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.SecKnooppuntPresentatie, P.Sheet) && !P.FirstHoeken.empty() &&
                      !P.SecHoeken.empty();
  if (!placed) MarkUnplaced(P);
}

void CheckHostedPresentation(TKetmarObjectPresentatie& P, const TKetmarObjectPresentatie* Host) {
  if (P.Sheet == nullptr || !EndPlaced(Host, P.Sheet)) MarkUnplaced(P);
}


namespace {

// The version tags and "NETWORK" are skipped wherever they stand: the tags
// of every registry row read with a record of this version.
bool IsSkippedWord(const TKwReadVersion& Version, std::string_view Word) {
  if (SameTextAscii(Word, "NETWORK")) return true;
  for (const TVersionRow& row : ProductVersionTables().Rows) {
    if (row.Keyword == nullptr || row.Keyword->Version != Version.Version) continue;
    if (SameTextAscii(Word, row.Tag)) return true;
    if (!row.TagA.empty() && SameTextAscii(Word, row.TagA)) return true;
  }
  return false;
}

void RunAfterReadSteps(TKwReader& R, TStringList& Warnings, void* Hook) {
  for (const TKwAfterReadStep step : R.Version.AfterRead) {
    switch (step) {
      case kaGuidFlag:
        R.Netwerk.Eigenschappen->GUIDInNetworkFile = GuidMissCount() == 0;
        break;
      case kaResolveGuids:
        ResolveGuidReferences(R.Guids, R.Netwerk);
        break;
      case kaApplyVariants:
        RunAfterReadStep(psApplyVariants, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaAfterRead:
        RunAfterReadStep(psAfterRead, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaWarnGroei:
        RunAfterReadStep(psWarnGroei, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaGuidFlagIfComplete:
        if (GuidMissCount() == 0) R.Netwerk.Eigenschappen->GUIDInNetworkFile = true;
        break;
      case kaResolveRoles:
        RunAfterReadStep(psResolveRoles, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaFreeNumberTables:
        RunAfterReadStep(psFreeNumberTables, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaResolveOwn:
        if (R.Indexen && R.Version.ResolveOwn != nullptr) R.Version.ResolveOwn(*R.Indexen, R.Netwerk);
        break;
    }
  }
}

}  // namespace

TKwThreadRuns& KwThreadRuns() {
  static TKwThreadRuns runs;
  return runs;
}

namespace {

// The threads that read the parts of a run, this one included, in a file of
// FileBytes bytes of text: the machine's count, up to 16 (each reading thread
// allocates: fewer under a limit of the address space, platform/threads.h).
size_t RunReaderThreads(size_t FileBytes) {
  if (const size_t set = KwThreadRuns().Threads; set != 0) return set;
  return ThreadsForInput(FileBytes, 16);
}

// The entry of the header table that reads the section of Word (a top-level
// word as the main loop compares it); nil for none.
const TKwSectionEntry* SectionOf(const TKwReadVersion& Version, std::string_view Word) {
  for (const TKwSectionEntry& e : Version.Sections) {
    if (!KnowsSection(Version, e)) continue;
    if (SameTextAscii(Word, e.Header)) return &e;
  }
  return nullptr;
}

// One section of a run read on threads: where its records start, where the
// walk stands after it (the line behind the header that ends it, and that
// header), and what its thread brought back.
struct TThreadSection {
  const TKwSectionEntry* Entry = nullptr;
  TLineIndex Begin = 0;
  TLineIndex After = 0;
  std::string EndHeader;
  // The walk's end: the end of the lines, or for a part of a section that
  // another part follows, where that part begins (After then too).
  size_t End = 0;
  TModelArena* Arena = nullptr;
  TStringList Errors;
  uint8_t Failed = 0;
  TKwStage Stage;
  std::vector<TGUID> Misses;  // GUIDs looked up and not found
  int32_t GuidMisses = 0;
  bool Serial = false;  // the section needs the main read (it would have changed what others read)
  std::exception_ptr Raised;
};

// The sections from the one just opened by First (its records start at the
// walk's cursor) that follow each other, each ended by the next one's header
// or by "[]" with the next one's header as the next top-level word, all of
// them allowed on a thread. Positions as the main loop would walk them.
std::vector<TThreadSection> PlanThreadRun(const TKwReader& R, const TKwSectionEntry& First) {
  std::vector<TThreadSection> run;
  TStringList ignored;
  uint8_t ignoredFailed = 0;
  TLineWalk walk(R.Lines, ignored, ignoredFailed, R.Option);
  walk.Cursor = R.Cursor;
  const TKwSectionEntry* entry = &First;
  while (entry != nullptr) {
    if (entry->RunAlone && !run.empty()) break;
    if (!run.empty() && entry->Hosted != run.back().Entry->Hosted) break;
    TThreadSection& section = run.emplace_back();
    section.Entry = entry;
    section.Begin = walk.Cursor;
    SkipSectionRecords(walk);
    section.After = walk.Cursor;
    section.EndHeader = walk.PendingHeader;
    section.End = SIZE_MAX;
    std::string word = walk.PendingHeader;
    walk.PendingHeader.clear();
    if (R.Version.UpperCaseTopWords) word = AsciiUpperCase(word);
    if (word == "[]") {
      std::string line;
      if (!walk.NextRecordLine(line)) break;
      word = CutToken(line);
      if (R.Version.UpperCaseTopWords) word = AsciiUpperCase(word);
      if (word.empty() || word[0] != '[') break;  // a top-level record the main loop reports
    }
    if (entry->RunAlone) break;
    entry = word.empty() ? nullptr : SectionOf(R.Version, word);
    if (entry != nullptr && !entry->OnThread) entry = nullptr;
  }
  return run;
}

// Whether the line starts an object in every object loop: "#General" as the
// line's first word, as written.
bool StartsAnObject(std::string_view Line) {
  return Line.starts_with("#General") && (Line.size() == 8 || Line[8] == ' ');
}

// Cuts the sections of the run into parts of about Total / Pieces lines,
// each starting at a "#General" line, so that the threads have work of
// about one size. A part that another part of its section follows ends
// where that one begins. A cut lies between a part's begin and the
// section's last line, so it stays within the lines the cursor indexes.
std::vector<TThreadSection> CutIntoParts(const TTextLines& Lines, std::vector<TThreadSection> Run, size_t Pieces) {
  const size_t total = static_cast<size_t>(Run.back().After - Run.front().Begin);
  const size_t target = std::max<size_t>(Pieces > 0 ? (total + Pieces - 1) / Pieces : total, 1);
  std::vector<TThreadSection> parts;
  for (TThreadSection& section : Run) {
    TLineIndex begin = section.Begin;
    const TLineIndex last = section.After - 1;  // the header line, or the last line
    for (;;) {
      const size_t room = last > begin ? static_cast<size_t>(last - begin) : 0;
      TLineIndex cut = begin + static_cast<TLineIndex>(std::min(target, room));
      while (cut < last && !StartsAnObject(Lines[static_cast<size_t>(cut)])) ++cut;
      // A rest of less than half a part stays with the part before it.
      if (cut <= begin || cut >= last || static_cast<size_t>(last - cut) < target / 2) break;
      TThreadSection& part = parts.emplace_back();
      part.Entry = section.Entry;
      part.Begin = begin;
      part.After = cut;
      part.End = static_cast<size_t>(cut);
      begin = cut;
    }
    section.Begin = begin;
    parts.push_back(std::move(section));
  }
  return parts;
}

// Reads one section of a run on the thread that calls it.
void ReadThreadSection(TKwReader& Main, TThreadSection& S) {
  TArenaScope scope(S.Arena);
  // The misses are counted per thread; the main read's count so far is put
  // back afterwards (one section is read on the main read's thread).
  const int32_t before = GuidMissCount();
  ResetGuidMissCount();
  tFrozenMisses = &S.Misses;
  try {
    TKwReader R(Main, S.Errors, S.Failed, S.Stage);
    R.Cursor = S.Begin;
    R.End = S.End;
    S.Entry->Reader(R);
    // The reader stops where the plan says; a reader that walked otherwise
    // is read again by the main read.
    if (R.Cursor != S.After || R.PendingHeader != S.EndHeader) S.Serial = true;
  } catch (const EFrozenGuidTable&) {
    S.Serial = true;
  } catch (const ENeedsMainRead&) {
    S.Serial = true;
  } catch (...) {
    S.Raised = std::current_exception();
  }
  tFrozenMisses = nullptr;
  S.GuidMisses = GuidMissCount();
  ResetGuidMissCount();
  AddGuidMissCount(before);
  if (S.Arena != nullptr) S.Arena->GiveBackUnused();
}

// Whether a lookup of the section found nothing where the main read, reading
// the sections one after another, would have found an object of this section
// or of an earlier one of the run: the dictionary holds the earlier ones.
bool MissedStagedObject(const TGuidDict& Guids, const TThreadSection& S) {
  if (S.Misses.empty()) return false;
  TGuidTable<bool> own;
  for (const auto& k : S.Stage.Nodes) own.try_emplace(k->GUID, true);
  for (const auto& b : S.Stage.Branches) own.try_emplace(b->GUID, true);
  for (const auto& e : S.Stage.Elements) own.try_emplace(e->GUID, true);
  for (const auto& s : S.Stage.Secundairen) own.try_emplace(s->GUID, true);
  for (const TGUID& g : S.Misses)
    if (Guids.contains(g) || own.contains(g)) return true;
  return false;
}

// Whether a field a secondary object of the section takes was taken by the
// main read before the section: the thread tested its own registers only,
// where the read one after another would have found it taken.
bool FieldTakenBefore(const TKwReader& R, const TThreadSection& S) {
  for (const TStagedField& f : S.Stage.Fields)
    if ((R.*f.Dict).contains(f.Key)) return true;
  return false;
}

// Takes the staged objects in order. The objects were made on other threads
// and their GUIDs land anywhere in the dictionary, so each object is fetched
// a few places ahead and its dictionary slot (with what Ahead names, the
// nodes it is linked to) halfway; taking them stays in order.
template <class T, class FAhead, class FTake>
void TakeStaged(const TGuidDict& Guids, std::vector<TOwned<T>>& Staged, FAhead&& Ahead, FTake&& Take) {
  constexpr size_t kFetchObject = 16;
  constexpr size_t kFetchSlot = 8;
  const size_t n = Staged.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kFetchObject < n) __builtin_prefetch(Staged[i + kFetchObject].get());
    if (i + kFetchSlot < n) {
      const T& next = *Staged[i + kFetchSlot];
      Guids.Prefetch(next.GUID);
      Ahead(next);
    }
    Take(Staged[i]);
  }
}

// The same for the list links, which read no dictionary slot.
template <class T, class FAhead, class FTake>
void TakeStagedInOrder(std::vector<TOwned<T>>& Staged, FAhead&& Ahead, FTake&& Take) {
  constexpr size_t kFetchObject = 16;
  constexpr size_t kFetchAhead = 8;
  const size_t n = Staged.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kFetchObject < n) __builtin_prefetch(Staged[i + kFetchObject].get());
    if (i + kFetchAhead < n) Ahead(*Staged[i + kFetchAhead]);
    Take(Staged[i]);
  }
}

// Enters the GUIDs of what the section kept and the fields its secondary
// objects take, in file order, as the link steps of its reader would have,
// and takes over its messages. Its objects are linked into the network's
// lists apart (LinkThreadSection): the two touch different memory.
void EnterThreadSection(TKwReader& R, TThreadSection& S) {
  for (std::string& m : S.Errors) R.Errors.push_back(std::move(m));
  if (S.Failed != 0) R.Failed = 1;
  AddGuidMissCount(S.GuidMisses);
  auto enter = [&R](auto& Staged) {
    TakeStaged(
        R.Guids, Staged, [](const auto&) {}, [&R](const auto& o) { EnterGuidObject(R.Guids, o->GUID, o.get()); });
  };
  enter(S.Stage.Nodes);
  enter(S.Stage.Branches);
  enter(S.Stage.Elements);
  enter(S.Stage.Secundairen);
  // A register grows once for the part, not step by step with its entries:
  // each register the part's fields go to is reserved for all of them first.
  struct TGrowth {
    TOccupancyDict* Dict;
    size_t Count;
  };
  std::vector<TGrowth> growth;
  for (const TStagedField& f : S.Stage.Fields) {
    TOccupancyDict* dict = &(R.*f.Dict);
    auto at = std::find_if(growth.begin(), growth.end(), [dict](const TGrowth& g) { return g.Dict == dict; });
    if (at == growth.end())
      growth.push_back({dict, 1});
    else
      ++at->Count;
  }
  for (const TGrowth& g : growth) g.Dict->reserve(g.Dict->size() + g.Count);
  for (const TStagedField& f : S.Stage.Fields) (R.*f.Dict).emplace(f.Key, f.Obj);
}

// Links what the section kept into the network's lists, and its elements
// into the lists of their nodes, in file order.
void LinkThreadSection(TNetwerk& Netwerk, TThreadSection& S) {
  for (auto& k : S.Stage.Nodes) Netwerk.KnoopLijst.push_back(std::move(k));
  // The branch lists of the nodes follow for the whole run (LinkBranchesToNodes).
  for (auto& b : S.Stage.Branches) Netwerk.TakLijst.push_back(std::move(b));
  TakeStagedInOrder(
      S.Stage.Elements,
      [](const TElement& element) {
        if (element.Knooppunt != nullptr) __builtin_prefetch(&element.Knooppunt->ElementLijst);
      },
      [](TOwned<TElement>& e) {
        TKnooppunt* knoop = e->Knooppunt;
        knoop->ElementLijst.push_back(std::move(e));
      });
  for (auto& sec : S.Stage.Secundairen) Netwerk.SecundairLijst.push_back(std::move(sec));
}

// A run that joins many branches (TKwThreadRuns::BranchLinksFrom) links them
// to their nodes in kBranchLinkPieces pieces on threads, each piece the
// nodes of its own share: a node's branch lists are written by one piece
// alone, in file order.
constexpr size_t kBranchLinkPieces = 8;

size_t NodeShare(const TKnooppunt* Knoop) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(Knoop) >> 4) * 0x9E3779B97F4A7C15ull >> 32) %
         kBranchLinkPieces;
}

// Appends the branches from position From of the network's branch list to
// the branch lists of their nodes, as AppendBranch does. A large run first
// notes the nodes of its branches in pieces of the list, so that the pieces
// that link each take their nodes from one compact list instead of reading
// every branch again.
void LinkBranchesToNodes(TNetwerk& Netwerk, size_t From) {
  const size_t to = Netwerk.TakLijst.size();
  if (From >= to) return;
  if (to - From < KwThreadRuns().BranchLinksFrom) {
    for (size_t i = From; i < to; ++i) {
      TTak* tak = Netwerk.TakLijst[i].get();
      if (tak->FirstKnoop != nullptr) tak->FirstKnoop->FirstTakken.push_back(tak);
      if (tak->SecKnoop != nullptr) tak->SecKnoop->SecTakken.push_back(tak);
    }
    return;
  }
  struct TEnds {
    TTak* Tak;
    TKnooppunt* First;
    TKnooppunt* Sec;
  };
  const size_t n = to - From;
  std::vector<TEnds> ends(n);
  const size_t per = (n + kBranchLinkPieces - 1) / kBranchLinkPieces;
  RunPiecesOnThreads(kBranchLinkPieces, [&](size_t Piece) {
    constexpr size_t kFetch = 16;
    const size_t first = std::min(n, Piece * per), last = std::min(n, first + per);
    for (size_t i = first; i < last; ++i) {
      if (i + kFetch < last) __builtin_prefetch(Netwerk.TakLijst[From + i + kFetch].get());
      TTak* tak = Netwerk.TakLijst[From + i].get();
      ends[i] = {tak, tak->FirstKnoop, tak->SecKnoop};
    }
  });
  RunPiecesOnThreads(kBranchLinkPieces, [&](size_t Share) {
    for (const TEnds& e : ends) {
      if (e.First != nullptr && NodeShare(e.First) == Share) e.First->FirstTakken.push_back(e.Tak);
      if (e.Sec != nullptr && NodeShare(e.Sec) == Share) e.Sec->SecTakken.push_back(e.Tak);
    }
  });
}

// Links the joined parts into the network's lists on a thread of its own,
// each part once its GUIDs are entered, while the reading thread enters the
// next part's: the lists of a run are those of the walk in file order. A
// part is linked at once where no thread can be had. Finish (or the end of
// the object) waits until every part handed over is linked; an error raised
// while linking is raised again by Finish.
class TRunLinks {
 public:
  // Without a thread (none to be had, or a limit of the address space that
  // allows the call one thread) Add links each part itself.
  explicit TRunLinks(TNetwerk& Netwerk) : netwerk_(Netwerk), firstTak_(Netwerk.TakLijst.size()) {
    if (ThreadsTheLimitAllows() > 1) (void)worker_.Start([this] { Work(); });
  }
  TRunLinks(const TRunLinks&) = delete;
  TRunLinks& operator=(const TRunLinks&) = delete;
  ~TRunLinks() { Stop(); }

  void Add(TThreadSection& S) {
    if (!worker_.Started()) {
      LinkThreadSection(netwerk_, S);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(&S);
    }
    wake_.notify_one();
  }

  void Finish() {
    Stop();
    if (raised_) std::rethrow_exception(std::exchange(raised_, nullptr));
    LinkBranchesToNodes(netwerk_, std::exchange(firstTak_, netwerk_.TakLijst.size()));
  }

 private:
  void Stop() {
    if (!worker_.Started()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    if (std::exception_ptr e = worker_.Join(); e && !raised_) raised_ = e;
  }

  void Work() {
    size_t next = 0;
    for (;;) {
      TThreadSection* part = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return next < queue_.size() || done_; });
        if (next >= queue_.size()) return;
        part = queue_[next++];
      }
      // After a failed part the parts after it are no longer linked: the
      // read fails with what Finish raises.
      if (raised_) continue;
      try {
        LinkThreadSection(netwerk_, *part);
      } catch (...) {
        raised_ = std::current_exception();
      }
    }
  }

  TNetwerk& netwerk_;
  size_t firstTak_;  // where the run's branches start in the branch list
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<TThreadSection*> queue_;
  bool done_ = false;
  std::exception_ptr raised_;
  TThread worker_;
};

// The section First has just opened, and the sections after it that may be
// read on threads too, each on a thread of its own. The GUID dictionary is
// frozen meanwhile: the threads only look up objects of earlier sections.
// The sections are then joined in file order: their messages, their objects
// linked and entered, a raised error raised again; from a section that needs
// the main read (it would have made an object others could see, or missed
// one an earlier section of the run made) on, the main read reads the rest
// itself. False when the run is too short: nothing was read.
bool ReadSectionsOnThreads(TKwReader& R, const TKwSectionEntry& First) {
  std::vector<TThreadSection> run = PlanThreadRun(R, First);
  const size_t lines = static_cast<size_t>(run.back().After - run.front().Begin);
  if (lines >= KwThreadRuns().FromLines) run = CutIntoParts(R.Lines, std::move(run), KwThreadRuns().Pieces);
  if (lines < KwThreadRuns().FromLines || run.size() < 2) {
    // Not planned again for each of its sections.
    R.SerialUntil = run.back().After;
    return false;
  }
  TModelArena* arena = CurrentArena();
  for (TThreadSection& s : run) s.Arena = arena != nullptr ? &arena->NewChild() : nullptr;
  // The parts are taken in file order by a few threads, this one among them,
  // each taking the next part not yet taken when it is done with one: a
  // thread that starts late or reads slowly holds up no other. Where fewer
  // threads can be had, the threads there read all parts.
  std::atomic<size_t> next{0};
  auto readParts = [&R, &run, &next] {
    for (size_t i = next++; i < run.size(); i = next++) ReadThreadSection(R, run[i]);
  };
  const size_t readers = std::min(run.size(), RunReaderThreads(R.Lines.TextBytes()));
  R.Guids.Freeze(true);
  // A reader whose thread cannot be had finds every part taken.
  RunPiecesOnThreads(readers, [&readParts](size_t) { readParts(); });
  R.Guids.Freeze(false);

  // The lists grow once for the run, here, so that the helper that links
  // the parts never moves them.
  size_t nodes = 0, branches = 0, secundairen = 0;
  for (const TThreadSection& s : run) {
    nodes += s.Stage.Nodes.size();
    branches += s.Stage.Branches.size();
    secundairen += s.Stage.Secundairen.size();
  }
  R.Netwerk.KnoopLijst.reserve(R.Netwerk.KnoopLijst.size() + nodes);
  R.Netwerk.TakLijst.reserve(R.Netwerk.TakLijst.size() + branches);
  R.Netwerk.SecundairLijst.reserve(R.Netwerk.SecundairLijst.size() + secundairen);
  TRunLinks links(R.Netwerk);
  for (TThreadSection& s : run) {
    if (s.Serial || MissedStagedObject(R.Guids, s) || FieldTakenBefore(R, s)) {
      // Discarded: this section and the rest are read as they come, on
      // the lists of the parts joined before it.
      links.Finish();
      ++KwThreadRuns().Reread;
      R.Cursor = s.Begin;
      R.PendingHeader.clear();
      s.Entry->Reader(R);
      return true;
    }
    EnterThreadSection(R, s);
    links.Add(s);
    ++KwThreadRuns().Joined;
    if (s.Raised) {
      links.Finish();
      std::rethrow_exception(s.Raised);
    }
    // The part is joined and kept no view of its lines: a part after it that
    // is read again starts where it ends, so its text may go (as a section's
    // does once the main loop is past it) while the later parts join.
    if (s.After > 0) R.Lines.DiscardLinesBefore(static_cast<size_t>(s.After - 1));
  }
  links.Finish();
  R.Cursor = run.back().After;
  R.PendingHeader = run.back().EndHeader;
  return true;
}

}  // namespace

void ReadKeywordNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                        uint8_t& Failed, void* Hook, uint8_t Option, const TKwReadVersion& Version) {
  ResetGuidMissCount();
  TKwReader R(Lines, Netwerk, Errors, Failed, Option, Version);
  AddBuiltinGuidObjects(R.Guids);
  std::string line, word;
  while (NextTopWord(R, line, word)) {
    if (Version.UpperCaseTopWords) word = AsciiUpperCase(word);
    if (IsSkippedWord(Version, word)) continue;
    if (const TKwSectionEntry* e = SectionOf(Version, word)) {
      if (!(e->OnThread && !R.Indexen && R.Cursor >= R.SerialUntil && ReadSectionsOnThreads(R, *e))) e->Reader(R);
      // The sections are read in file order and keep no view of a line past
      // it: the lines before the header that ended this section are done.
      if (R.Cursor > 0) Lines.DiscardLinesBefore(static_cast<size_t>(R.Cursor - 1));
      continue;
    }
    if (word == "[]") continue;
    R.Fail(Vertaal("Onbekende gegevens:") + " " + EchoText(word));
  }
  RunAfterReadSteps(R, Warnings, Hook);
}

}  // namespace norvath::inline NORVATH_PRODUCT
