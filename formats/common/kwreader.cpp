#include "formats/common/kwreader.h"

#include <array>
#include <cmath>

#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "model/ketmarobjectutils.h"
#include "model/netutils.h"
#include "formats/common/posreader.h"
#include "platform/dodadedo.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

TKwReader::TKwReader(const TTextLines& Lines_, TNetwerk& Netwerk_, TStringList& Errors_, uint8_t& Failed_,
                     uint8_t Option_, const TKwReadVersion& Version_)
    : TLineWalk(Lines_, Errors_, Failed_, Option_), Netwerk(Netwerk_), Version(Version_) {
  Fields.reserve(50);
  if (Version.RefMode == krNumber) Indexen = std::make_unique<TNetwerkLeesIndexen>();
  // A file holds at most about one object per three lines; the table grows
  // when it holds more.
  Guids.reserve(Lines.size() / 3 + 64);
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

// A written point list without its brackets: ") }" first, then every "{",
// "}", "(" and ")"; what remains is blank-separated numbers.
// One pass does both: ") }" cannot overlap itself, so the places the first
// replacement finds are the places where it starts in the text.
// The kept bytes are written into a buffer sized for the whole text, which
// is cut to what was kept at the end.
std::string StripPointBrackets(std::string_view Text) {
  std::string out(Text.size(), '\0');
  size_t kept = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == ')' && Text.substr(i, 3) == ") }") {
      i += 2;
    } else if (c != '{' && c != '}' && c != '(' && c != ')') {
      out[kept++] = c;
    }
  }
  out.resize(kept);
  return out;
}

// The text of Key, empty when the record does not hold it.
std::string_view ValueOrEmpty(const TFieldDict& Fields, const TFieldKey& Key) {
  return Fields.get(Key).value_or(std::string_view());
}

// Whether a point list has a point left: any text, or only one that is not
// blank.
bool MorePoints(std::string_view Rest, bool UntilEmpty) { return UntilEmpty ? !Rest.empty() : !IsBlankText(Rest); }

double CoordinateOrZero(TTokenCursor& Rest) {
  const double v = TokenAsFloatOrZero(Rest);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

int8_t TextToLineStyle(std::string_view Text) {
  static constexpr std::string_view kWords[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
  for (int8_t i = 0; i < 5; ++i)
    if (SameTextAscii(Text, kWords[i])) return i;
  return 0;
}

void ReadCoordinates(const TFieldDict& Fields, TGeoSerie& Serie, bool UntilEmpty) {
  const std::string text = StripPointBrackets(ValueOrEmpty(Fields, "Coordinates"));
  TTokenCursor rest(text);
  while (MorePoints(rest.Rest(), UntilEmpty)) {
    const size_t before = rest.Rest().size();
    auto punt = std::make_unique<TGeoPunt>();
    punt->X = CoordinateOrZero(rest);
    punt->Y = CoordinateOrZero(rest);
    Serie.push_back(std::move(punt));
    if (rest.Rest().size() >= before) break;  // nothing consumed: stop rather than loop
  }
}

void ReadCorners(const TFieldDict& Fields, const TFieldKey& Key, TOwnedList<THoekPunt>& List, bool& Bad,
                 bool UntilEmpty) {
  const std::string text = StripPointBrackets(ValueOrEmpty(Fields, Key));
  TTokenCursor rest(text);
  while (MorePoints(rest.Rest(), UntilEmpty)) {
    const size_t before = rest.Rest().size();
    auto punt = std::make_unique<THoekPunt>();
    punt->X = DictionaryUtils::SnapToGridOrFlag(TokenAsIntegerOrZero(rest), Bad);
    punt->Y = DictionaryUtils::SnapToGridOrFlag(TokenAsIntegerOrZero(rest), Bad);
    List.push_back(std::move(punt));
    if (rest.Rest().size() >= before) break;  // nothing consumed: stop rather than loop
  }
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
  return SheetByGuid(R.Guids, R.Netwerk, DictionaryUtils::ReturnGUID(F(), "Sheet"));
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
  DictionaryUtils::TryGetGUID(Fields, "GUID", Obj.GUID);
  DictionaryUtils::TryGetDateTime(Fields, "CreationTime", Obj.Creatietijd, Bad);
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

// The version tags and "NETWORK" are skipped wherever they stand.
bool IsSkippedWord(const TKwReadVersion& Version, std::string_view Word) {
  if (SameTextAscii(Word, Version.Tag) || SameTextAscii(Word, "NETWORK")) return true;
  if (!Version.TagA.empty() && SameTextAscii(Word, Version.TagA)) return true;
  for (const std::string_view tag : Version.MoreTags)
    if (SameTextAscii(Word, tag)) return true;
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

void ReadKeywordNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                        uint8_t& Failed, void* Hook, uint8_t Option, const TKwReadVersion& Version) {
  ResetGuidMissCount();
  TKwReader R(Lines, Netwerk, Errors, Failed, Option, Version);
  AddBuiltinGuidObjects(R.Guids);
  std::string line, word;
  while (NextTopWord(R, line, word)) {
    if (Version.UpperCaseTopWords) word = AsciiUpperCase(word);
    if (IsSkippedWord(Version, word)) continue;
    bool handled = false;
    for (const TKwSectionEntry& e : Version.Sections) {
      if (Version.Number < e.FirstVersion || Version.Number > e.LastVersion) continue;
      if (SameTextAscii(word, e.Header)) {
        e.Reader(R);
        handled = true;
        break;
      }
    }
    if (handled || word == "[]") continue;
    R.Fail(Vertaal("Onbekende gegevens:") + " " + EchoText(word));
  }
  RunAfterReadSteps(R, Warnings, Hook);
}

}  // namespace norvath::inline NORVATH_PRODUCT
