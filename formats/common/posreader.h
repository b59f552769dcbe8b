// The positional-reader core: one reader for every file version whose records
// are a tag ("#1", "#2" ...) and fields in a fixed order, objects referring to
// each other by file number. What sets one version apart is data: its
// version profile (TPosVersion) with the header table of its product, the
// rows of the record layouts that belong to it, and small guards on the
// product's version scale (TPosReader::AtLeast, Before, Between) where a
// section reads a field another version lacks.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "entry/leesutil.h"
#include "entry/loadutils_oud.h"
#include "entry/networkfile.h"
#include "formats/common/linewalk.h"
#include "formats/common/readnumbers.h"
#include "formats/common/versions.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "platform/Utils.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TPosReader;

// How a version keeps the references that may point forward until the last
// line: role "=" number lines in the first work slot, or bare numbers in the
// work slots.
enum TPosRefModel : uint8_t {
  prRoleLines,
  prParkedNumbers,
};

// The steps after the last line, in the order a profile lists them. They run
// also when the read reported errors; a range failure ends the read before
// them.
enum TPosAfterStep : uint8_t {
  psResolveRoles,      // ResolveRoleReferences
  psResolveNumbers,    // ResolveNumberReferences
  psFreeNumberTables,  // FreeVeldLists, then the number tables released
  psApplyVariants,     // ApplyVariantsAfterRead
  psAfterRead,         // AfterReadNetwerk with the hook pointer
  psWarnGroei,         // WarnGroeiStartScaling into the warning list
  psResolveOwn,        // the profile's own resolution (TPosVersion::ResolveOwn)
  psClearCreatietijden,  // ClearCreatietijden: the versions that store no creation time
  psDeriveMeeneem,       // DeriveMeeneemSchakelaars: companion breakers from the protection groups
};

// Runs one after-read step; the number tables are released by
// psFreeNumberTables. The keyword readers by number run the same steps.
void RunAfterReadStep(TPosAfterStep Step, std::unique_ptr<TNetwerkLeesIndexen>& Indexen, TNetwerk& Netwerk,
                      TStringList& Warnings, void* Hook);

using TPosSectionReader = void (*)(TPosReader&);

// How a version derives a wind turbine's short-circuit current ratio from
// the short-circuit current of its "#11" (8.13 and older): not at all (the
// versions without that record), or Ik x Unom x sqrt(3) / Pnom of the type
// as it stands, rounded to one decimal, the ratio left as it is while the
// type's Pnom is 0 (wiKeepWithoutPnom), or while Pnom is 0 the bound 10 or
// 0 the check would clamp the unbounded quotient to, by the sign of
// Ik x Unom, and the ratio left as it is when that is 0 too
// (wiBoundWithoutPnom).
enum TPosWindIk : uint8_t {
  wiNone,
  wiKeepWithoutPnom,
  wiBoundWithoutPnom,
};

// A section header of a product's header table, its reader and the versions
// First to Last that know it. A header outside the range of the version read
// is unknown data, and so is every record line under it: the read fails
// rather than drop what it cannot read.
struct TPosSection {
  std::string_view Header;
  TPosSectionReader Reader;
  TFileVersion First;
  TFileVersion Last;
};

// What sets one positional file version apart at the level of the whole read.
// The version's tags are those of its registry row; a layout row or a guard
// says "from 9.2 on" or "before 9.2" on the product's version scale.
struct TPosVersion {
  TFileVersion Version;
  std::span<const TPosSection> Sections;
  TPosRefModel RefModel = prParkedNumbers;
  // True: a repeated reference record replaces the list an earlier one gave;
  // false: it adds to it.
  bool ReplaceRepeatedRefs = false;
  std::span<const TPosAfterStep> AfterRead = {};
  // The step psResolveOwn: references a product resolves by a routine of its
  // own over the number tables (nil: none).
  void (*ResolveOwn)(const TNetwerkLeesIndexen&, TNetwerk&) = nullptr;
  // The wind turbine's current ratio from "#11".
  TPosWindIk WindIk = wiNone;
  // True: a geographic series reads a first pair before it tests for a blank
  // rest, so a record without points is a bad value (ReadCoordinates).
  bool GeoPairBeforeTest = false;
};

// Whether the reader of Version knows the section of Entry: the header is
// tested only then, and otherwise it is unknown data.
constexpr bool KnowsSection(const TPosVersion& Version, const TPosSection& Entry) {
  return Between(Version.Version, Entry.First, Entry.Last);
}

// The state of one positional read. Section readers take it by reference.
struct TPosReader : TLineWalk {
  TPosReader(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, uint8_t& Failed, uint8_t Option,
             const TPosVersion& Version);

  TNetwerk& Netwerk;
  const TPosVersion& Version;
  // The number tables of the call, from the first line until the after-read
  // step releases them.
  std::unique_ptr<TNetwerkLeesIndexen> Indexen;
  // The version's own tag as the file gives it, upper-cased ("K9.0A"); empty
  // until the tag line is read.
  std::string FileTag;

  TNetwerkLeesIndexen& Tables() { return *Indexen; }
  TFileVersion FileVersion() const { return Version.Version; }
  bool AtLeast(TFileVersion Since) const { return norvath::AtLeast(Version.Version, Since); }
  bool Before(TFileVersion Until) const { return norvath::Before(Version.Version, Until); }
  bool Between(TFileVersion First, TFileVersion Last) const {
    return norvath::Between(Version.Version, First, Last);
  }
};

// The fields of one record line behind its tag, read one after the other with
// the token rules of the tokenizer, every typed read setting the current
// object's value error flag on a missing or malformed token. The narrowing of
// each read is explicit: clamped (Small, Short, Word), checked (an integer
// outside the narrower field raises the range error before anything is
// stored), or the low byte (enumerations, no range test).
class TFieldCursor {
 public:
  TFieldCursor(std::string_view Rest, bool& Bad) : Tokens(Rest), Bad(Bad) {}

  int32_t Int() { return TokenAsInteger(Tokens, Bad); }
  double Float() { return TokenAsFloat(Tokens, Bad); }
  bool Bool() { return TokenAsBoolean(Tokens, Bad); }
  std::string Text() { return Tokens.Next(); }
  int16_t Small() { return TokenAsSmallInt(Tokens, Bad); }
  int8_t Short() { return TokenAsShortInt(Tokens, Bad); }
  uint16_t Word() { return TokenAsWord(Tokens, Bad); }
  int32_t IntOrZero() { return TokenAsIntegerOrZero(Tokens); }
  double FloatOrZero() { return TokenAsFloatOrZero(Tokens); }
  bool BoolOrFalse() { return TokenAsBooleanOrFalse(Tokens); }
  // A flag: True exactly for the text "1", never an error.
  bool Flag() { return TextIsOne(Tokens.Next()); }
  // An integer stored into an 8- or 16-bit signed field: outside its range
  // the range error.
  int8_t Int8Checked();
  int16_t Int16Checked();
  // An integer whose low 8 bits are kept, without a range test.
  uint8_t LowByte() { return static_cast<uint8_t>(static_cast<uint32_t>(Int()) & 0xFFu); }
  // A float truncated toward zero into 32 bits: outside that range the range
  // error (tested before the conversion).
  int32_t Truncated();
  // A float truncated toward zero into a 16-bit unsigned field (the revision
  // date of the versions before 9.2): outside 0..65535 the range error
  // (tested before the conversion); an empty token is 0 and a bad value.
  uint16_t TruncatedWord();
  // The decimal text of the next integer (0 for a bad one), as the role-line
  // sink takes it.
  std::string NumberText() { return std::to_string(Int()); }

  // True when the rest of the line holds nothing but blanks; a TAB or
  // another control character there still counts as a field.
  bool AtEnd() const;
  std::string_view Rest() const { return Tokens.Rest(); }

  TTokenCursor Tokens;
  bool& Bad;
};

// Stores a computed value; one beyond the range of a number (a product or
// quotient too large) is a bad value.
inline void StoreFinite(double Value, double& Field, bool& Bad) {
  Field = Value;
  if (!std::isfinite(Field)) Bad = true;
}

// ---- Record layouts as tables ----

// How a layout row reads its field (and narrows it).
enum TPosRead : uint8_t {
  frInt,
  frIntOrZero,
  frFloat,
  frFloatOrZero,
  frText,
  frBool,
  frBoolOrFalse,
  frSmall,         // clamped to 16 bits
  frShort,         // clamped to 8 bits
  frWord,          // clamped to 0..65535
  frInt8Checked,   // range error outside -128..127
  frInt16Checked,  // range error outside -32768..32767
  frLowByte,       // the low 8 bits, no range test
  frSkipInt,       // read and dropped (a bad token still flags)
  frFlag,          // True exactly for the text "1", never an error
  frTruncatedWord, // a float truncated into 0..65535, range error outside
  frSkipBool,      // a Boolean read and dropped (a bad token still flags)
};

template <class T>
using TPosTarget = std::variant<std::monostate, int32_t T::*, double T::*, std::string T::*, bool T::*,
                                int16_t T::*, int8_t T::*, uint16_t T::*, uint8_t T::*>;

// One field of a record: how it is read, where it goes, and the versions
// First to Last whose records hold it. An optional trailing field
// (OnlyWithRest) is read only while the rest of the line is not blank, so a
// line that ends before it keeps the object's value and is no error.
template <class T>
struct TPosField {
  TPosRead Read;
  TPosTarget<T> Target;
  TFileVersion First = kVersionMin;
  TFileVersion Last = kVersionMax;
  bool OnlyWithRest = false;
};

// Reads the rows of a layout that belong to version V, in order.
template <class T>
void ReadLayout(TFieldCursor& C, T& Obj, std::span<const TPosField<T>> Rows, TFileVersion V);

// ---- Finish engine ----

// The finish step of a kind: the description of its messages, its check
// (repair mode, with prefix; nil: none), its file number (nil: the kind keeps
// none) and the link into the network. An element kind names its check and
// links with LinkElement; SingleVoltageController marks the grid feed.
template <class T>
struct TPosFinish {
  std::string (*Describe)(const T&) = nullptr;
  bool (*Check)(T*, std::string&, bool, bool) = nullptr;
  int32_t (*Number)(const T&) = nullptr;
  T* (*Link)(TPosReader&, TOwned<T>) = nullptr;
  bool SingleVoltageController = false;
  // The check runs in repair mode unless this is false.
  bool Repair = true;
  // A step on an accepted object once it is linked, in the versions from
  // AcceptedFirst up to AcceptedLast (nil: none).
  void (*Accepted)(T&) = nullptr;
  TFileVersion AcceptedLast = kVersionMax;
  TFileVersion AcceptedFirst = kVersionMin;
};

// Finishes an object: a bad value gives "invalid value;", a number already
// taken "double number;", a failed check its message; each releases the
// object and fails the read. An accepted object is linked and then stored in
// its number table, where a number outside the table raises the range error
// (the object is then owned by the network). Returns the linked object, nil
// when it was rejected. An element has no number: after the bad value it
// passes the element tests (ElementTestsPass: the single-controller test of
// a grid feed, its check, then its kind and sub-number on its node).
template <class T>
T* FinishObject(TPosReader& R, TOwned<T> Obj, bool Bad, const TPosFinish<T>& F);

// The Link step of an element: appended to its node's element list (the
// element tests have made sure it has a node).
template <class T>
  requires std::is_base_of_v<TElement, T>
T* LinkElement(TPosReader&, TOwned<T> Obj) {
  T* obj = Obj.get();
  obj->Knooppunt->ElementLijst.push_back(std::move(Obj));
  return obj;
}

// The Link step of the kinds that go into one network list.
template <class T, TOwnedList<T> TNetwerk::*List>
T* LinkInto(TPosReader& R, TOwned<T> Obj) {
  T* obj = Obj.get();
  (R.Netwerk.*List).push_back(std::move(Obj));
  return obj;
}

// The object-section loop of the positional records: "#1" starts an object,
// the other tags apply to the current one. Start(C, Bad) reads the "#1"
// fields; Part(Tag, C, Obj, Bad) a further record; Finish(Obj, Bad) ends
// each object. C is the field cursor over the record behind its tag.
template <class T, class FStart, class FPart, class FFinish>
void ReadPosObjects(TPosReader& R, bool SkipRecords, FStart&& Start, FPart&& Part, FFinish&& Finish) {
  ReadObjectLoop<T>(
      R, SkipRecords, [](std::string_view Tag) { return Tag == "#1"; },
      [&](std::string_view, std::string_view Rest, bool& Bad) {
        TFieldCursor c(Rest, Bad);
        return Start(c, Bad);
      },
      [&](std::string_view Tag, std::string_view Rest, T& Obj, bool& Bad) {
        TFieldCursor c(Rest, Bad);
        Part(Tag, c, Obj, Bad);
      },
      std::forward<FFinish>(Finish));
}

// The loop of a section of one-line objects (sheets, behaviours, growths,
// mutual couplings): each "#1" record is a whole object, read by Start(C,
// Bad) and judged at once by the finish step; the records after it up to the
// next "#1" go to Part(Tag, C, Obj) while that object was accepted.
template <class T, class FStart, class FPart>
void ReadOneLineObjects(TPosReader& R, FStart&& Start, const TPosFinish<T>& Finish, FPart&& Part) {
  T* linked = nullptr;
  std::string_view tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    bool bad = false;
    TFieldCursor c(rest, bad);
    if (tag == "#1") {
      linked = nullptr;
      TOwned<T> obj = Start(c, bad);
      linked = FinishObject(R, std::move(obj), bad, Finish);
    } else if (linked != nullptr) {
      Part(std::string_view(tag), c, *linked);
    }
  }
}

// The records every object section shares: "#8" an extra line (the rest,
// trimmed, when not empty), "#10" the note (character 20 becomes CR LF; a
// later note replaces an earlier one; ignored with the option byte) and "#9"
// a presentation (with the option byte only ForceUndeleted; otherwise
// Presentation() reads it). False for another tag.
template <class T, class FPresentation>
bool ReadSharedPart(TPosReader& R, std::string_view Tag, TFieldCursor& C, T& Obj, FPresentation&& Presentation);
// The "#8" and "#10" records alone.
template <class T>
bool ReadExtraOrNote(TPosReader& R, std::string_view Tag, TFieldCursor& C, T& Obj);

// The text without blanks and control characters at both ends.
std::string_view TrimmedText(std::string_view Text);
// "#8": the rest of the record, trimmed, appended to List when not empty.
void ReadExtraLine(TFieldCursor& C, TStringList& List);
// A stored note: every character 20 (the line break of a one-line record)
// becomes CR LF.
std::string NoteText(std::string_view Text);

// The geographic points of the rest of a record: pairs of numbers X Y. With
// PairBeforeTest false a pair is read while the rest is not blank, so an
// empty rest adds nothing; with PairBeforeTest true a first pair is read
// before the rest is tested, so an empty rest is a bad value. A point read
// while the value error flag is set is not appended.
void ReadCoordinates(TFieldCursor& C, TGeoSerie& Serie, bool PairBeforeTest);

// A voltage control's band given as its lower and upper voltage (the older
// files of both products): the set point is their mean, the dead band their
// distance, negative for limits in the wrong order (a result beyond the
// range of a number is a bad value). Returns the two limits as read.
template <class TControl>
std::pair<double, double> ReadControlBand(TFieldCursor& C, TControl& S) {
  const double lower = C.Float();
  const double upper = C.Float();
  StoreFinite(Average(lower, upper), S.Uset, C.Bad);
  StoreFinite(upper - lower, S.Uband, C.Bad);
  return {lower, upper};
}

// ---- The reference sink ----

// A work slot that keeps one parked number: DevInt[N], or with Real
// DevReal[N], the number as a whole double.
struct TPosSlot {
  bool Real;
  uint8_t N;
};

// One reference by file number that may name an object further down the
// file, kept until the last line in the version's form: a role line Role "="
// number (0 keeps nothing), or the number as read in its work slot.
void ParkReference(TPosReader& R, TKetmarObject& Obj, std::string_view Role, TPosSlot Slot, int32_t Nr);

// The references of one list record, in the version's form: each entry a
// role line Role "=" entry (an entry "0" keeps nothing), or a line of the
// text list in DevObject[Slot]. A version that replaces repeated records
// gives the object a new list with each record, releasing the earlier one.
class TPosRefList {
 public:
  TPosRefList(TPosReader& R, TKetmarObject& Obj, std::string_view Role, uint8_t Slot);
  void Add(std::string Entry);

 private:
  TKetmarObject& Obj;
  std::string_view Role;
  TParkedLines* Lines = nullptr;  // nil: role lines
};

// A number of a record whose numbers add up over all its records: a role
// line, or a blank and the number appended to DevString[Slot].
void ParkAccumulated(TPosReader& R, TKetmarObject& Obj, std::string_view Role, uint8_t Slot,
                     std::string_view NumberText);

// A presentation's sheet by number: the sheet stored under it, made for
// 1..9999 when there is none; none for another number.
TSheet* PresentationSheet(TPosReader& R, TFieldCursor& C);

// ---- Secondary objects ----

// A family of secondary objects of which one field (one terminal of one
// host, keyed by the terminal node's number and the host) holds at most one:
// its field list of the number tables, and the text of the message when the
// place is taken (empty: "reeds", the kind's noun and "in veld;").
struct TVeldFamilie {
  bool (*Has)(const TNetwerkLeesIndexen&, int32_t, const TObject*);
  void (*Add)(TNetwerkLeesIndexen&, int32_t, TObject*);
  std::string_view Text;
};

inline constexpr TVeldFamilie kSchakelaarVeld{HasSchakelaarInVeld, AddSchakelaarInVeld, "reeds schakelaar in veld;"};
inline constexpr TVeldFamilie kBeveiligingVeld{HasBeveiligingInVeld, AddBeveiligingInVeld,
                                               "reeds beveiliging in veld;"};
inline constexpr TVeldFamilie kVerklikkerVeld{HasVerklikkerInVeld, AddVerklikkerInVeld, ""};
inline constexpr TVeldFamilie kMeetveldVeld{HasMeetveldInVeld, AddMeetveldInVeld, ""};

// The finish step of a secondary kind: its check (repair mode, with prefix),
// the families whose places it takes, in the order they are tested, and
// whether it takes them only at a terminal of its host (measure fields: not
// on a node, not at side 2 of a transformer load). With TestsHost an object
// whose host it refuses is not tested but still takes its places.
template <class T>
struct TPosSecundairFinish {
  bool (*Check)(T*, std::string&, bool, bool) = nullptr;
  std::span<const TVeldFamilie> Families;
  bool AtSideOnly = false;
  bool (*TestsHost)(const TKetmarObject*) = nullptr;
};

// The number of the terminal node of a secondary object (the network's
// stand-in low-voltage node at side 2 of a transformer load); 0 without one.
int32_t SecundairKnoopNr(TPosReader& R, const TSecundair& Obj);
// The message of an object refused because the place of Familie is taken:
// the description, ": ", the family's text and one blank.
std::string VeldTakenMessage(const TSecundair& Obj, const TVeldFamilie& Familie);

// Finishes a secondary object: a bad value gives "invalid value;", a number
// its kind already holds "double number;", then the check, then the field
// test of each family; each refusal releases the object and fails the read.
// An accepted object goes into the network's secondary list, its number
// table (outside the table: the range error) and the field lists of its
// families. Returns it, nil when it was refused.
template <class T>
T* FinishSecundair(TPosReader& R, TOwned<T> Obj, bool Bad, const TPosSecundairFinish<T>& F);

template <class T>
T* FinishSecundair(TPosReader& R, TOwned<T> Obj, bool Bad, const TPosSecundairFinish<T>& F) {
  const int32_t nr = Obj->Nr;
  if (!AcceptNumberedObject(
          R, Obj.get(), Bad, true, nr, [](const T* O) { return DescribeKetmarObject(O, 8); },
          [&F](T* O, std::string& Msg) { return F.Check(O, Msg, true, false); }))
    return nullptr;
  const bool inVeld = !F.AtSideOnly || IsSecundairZijdeValid(Obj.get());
  const int32_t knoopNr = inVeld ? SecundairKnoopNr(R, *Obj) : 0;
  if (inVeld && (F.TestsHost == nullptr || F.TestsHost(Obj->KetmarObject))) {
    for (const TVeldFamilie& f : F.Families) {
      if (f.Has(R.Tables(), knoopNr, Obj->KetmarObject)) {
        R.Fail(VeldTakenMessage(*Obj, f));
        return nullptr;
      }
    }
  }
  T* obj = Obj.get();
  R.Netwerk.SecundairLijst.push_back(std::move(Obj));
  StoreNumber(R, nr, obj);  // outside the table: the range error
  if (inVeld)
    for (const TVeldFamilie& f : F.Families) f.Add(R.Tables(), knoopNr, obj->KetmarObject);
  return obj;
}

// A top-level word (upper-cased) the read passes over: the version's own
// tags, which it remembers as the file's tag, "NETWORK" and "[]".
bool SkipTopWord(TPosReader& R, std::string_view Word);

// Reads a file of a positional version into Netwerk: the whole read of one
// call. Warnings receives what the version's after-read steps warn about.
void ReadPositionalNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void* Hook, uint8_t Option, const TPosVersion& Version);

// ---- templates ----

template <class T>
void ReadLayout(TFieldCursor& C, T& Obj, std::span<const TPosField<T>> Rows, TFileVersion V) {
  for (const TPosField<T>& row : Rows) {
    if (!Between(V, row.First, row.Last)) continue;
    if (row.OnlyWithRest && C.AtEnd()) continue;
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, std::monostate>) {
            if (row.Read == frSkipInt)
              C.Int();
            else if (row.Read == frSkipBool)
              C.Bool();
            else
              throw std::logic_error("layout row without target");
          } else {
            auto& field = Obj.*member;
            using F = std::remove_reference_t<decltype(field)>;
            switch (row.Read) {
              case frInt:
              case frIntOrZero:
                if constexpr (std::is_same_v<F, int32_t>) {
                  field = row.Read == frInt ? C.Int() : C.IntOrZero();
                  return;
                }
                break;
              case frFloat:
              case frFloatOrZero:
                if constexpr (std::is_same_v<F, double>) {
                  field = row.Read == frFloat ? C.Float() : C.FloatOrZero();
                  return;
                }
                break;
              case frText:
                if constexpr (std::is_same_v<F, std::string>) {
                  field = C.Text();
                  return;
                }
                break;
              case frBool:
              case frBoolOrFalse:
              case frFlag:
                if constexpr (std::is_same_v<F, bool>) {
                  field = row.Read == frBool ? C.Bool() : row.Read == frFlag ? C.Flag() : C.BoolOrFalse();
                  return;
                }
                break;
              case frSmall:
              case frInt16Checked:
                if constexpr (std::is_same_v<F, int16_t>) {
                  field = row.Read == frSmall ? C.Small() : C.Int16Checked();
                  return;
                }
                break;
              case frShort:
              case frInt8Checked:
                if constexpr (std::is_same_v<F, int8_t>) {
                  field = row.Read == frShort ? C.Short() : C.Int8Checked();
                  return;
                }
                break;
              case frWord:
              case frTruncatedWord:
                if constexpr (std::is_same_v<F, uint16_t>) {
                  field = row.Read == frWord ? C.Word() : C.TruncatedWord();
                  return;
                }
                break;
              case frLowByte:
                if constexpr (std::is_same_v<F, uint8_t>) {
                  field = C.LowByte();
                  return;
                }
                break;
              case frSkipInt:
              case frSkipBool:
                break;
            }
            throw std::logic_error("layout row reads into a field of another type");
          }
        },
        row.Target);
  }
}

template <class T>
T* FinishObject(TPosReader& R, TOwned<T> Obj, bool Bad, const TPosFinish<T>& F) {
  const bool numbered = kKeepsNumber<T> && F.Number != nullptr;
  const int32_t nr = numbered ? F.Number(*Obj) : 0;
  const bool accepted = AcceptNumberedObject(
      R, Obj.get(), Bad, numbered, nr, [&](const T* O) { return F.Describe(*O); },
      [&](T* O, std::string& Msg) {
        if constexpr (std::is_base_of_v<TElement, T>)
          return ElementTestsPass(O, Msg, F.SingleVoltageController, F.Check, true, F.Repair);
        else
          return F.Check == nullptr || F.Check(O, Msg, F.Repair, false);
      });
  if (!accepted) return nullptr;
  T* linked = F.Link(R, std::move(Obj));
  if (numbered) StoreNumber(R, nr, linked);  // outside the table: the range error
  if (F.Accepted != nullptr && R.Between(F.AcceptedFirst, F.AcceptedLast)) F.Accepted(*linked);
  return linked;
}

template <class T>
bool ReadExtraOrNote(TPosReader& R, std::string_view Tag, TFieldCursor& C, T& Obj) {
  if (Tag == "#8") {
    ReadExtraLine(C, Obj.Bijzonderheden);
    return true;
  }
  if (Tag == "#10") {
    if (R.Option == 0) Obj.Notitie = NoteText(C.Rest());
    return true;
  }
  return false;
}

template <class T, class FPresentation>
bool ReadSharedPart(TPosReader& R, std::string_view Tag, TFieldCursor& C, T& Obj, FPresentation&& Presentation) {
  if (Tag == "#9") {
    if (R.Option != 0)
      Obj.ForceUndeleted = true;
    else
      Presentation();
    return true;
  }
  return ReadExtraOrNote(R, Tag, C, Obj);
}

}  // namespace norvath::inline NORVATH_PRODUCT
