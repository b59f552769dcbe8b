// The keyword-reader core both products compile. One read walks the lines of
// the file, hands each section to the section reader of the product's header
// table and, after the last line, runs the steps of the version record
// (resolving the parked references, applying variants and scenarios). What
// differs between the versions of both products is data: the version record
// (TKwReadVersion) with its header table, and the guards the section readers
// test. Code both products run tests a field of the record, never a version
// number: the numbers of one product say nothing against the other's.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "entry/loadutils.h"
#include "entry/loadutils_oud.h"
#include "entry/networkfile.h"
#include "entry/networkfileparser.h"
#include "formats/common/linewalk.h"
#include "formats/common/readnumbers.h"
#include "formats/common/versions.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/zoek.h"
#include "platform/guid.h"
#include "platform/text.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

// The steps that run after the last line of a file, whether or not the read
// reported errors.
enum TKwAfterReadStep : uint8_t {
  kaGuidFlag,       // GUIDInNetworkFile: True when no GUID was missing or empty
  kaResolveGuids,   // ResolveGuidReferences: the parked references
  kaApplyVariants,  // ApplyVariantsAfterRead
  kaAfterRead,      // AfterReadNetwerk with the hook pointer
  kaWarnGroei,      // WarnGroeiStartScaling into the warning list
  // Number mode: GUIDInNetworkFile set True when no GUID was missing or
  // empty, otherwise left as the network factory made it.
  kaGuidFlagIfComplete,
  kaResolveRoles,        // ResolveRoleReferences: the parked role lines
  kaFreeNumberTables,    // FreeVeldLists and the number tables released
  kaResolveOwn,          // the version's own resolution over the number tables (ResolveOwn)
};

// How the records of a version refer to other objects: by GUID through the
// GUID dictionary, or by file number (and role name) through the number
// tables, which are made only for a read by number.
enum TKwRefMode : uint8_t {
  krGuid,
  krNumber,
};

struct TKwReader;

// A section header of a product's header table, its reader, and the versions
// FirstVersion to LastVersion that know it.
struct TKwSectionEntry {
  std::string_view Header;
  void (*Reader)(TKwReader&);
  TFileVersion FirstVersion;
  TFileVersion LastVersion;
  // The section may be read on a thread of its own, beside the sections
  // next to it that may too (see ReadKeywordNetwerk): its reader only looks
  // up objects of earlier sections and links its accepted objects through
  // the node finish, LinkBranch, FinishElement or FinishSecundair, and
  // nothing it reads is changed by such a neighbour.
  bool OnThread = false;
  // Read on threads in a run of its own: the sections after it look its
  // objects up, so they wait until it is joined.
  bool RunAlone = false;
  // Its objects sit in objects of the sections before it (secondary objects
  // in branches and elements): a run of such sections starts after the run
  // of those, so that the hosts are joined before they are looked up.
  bool Hosted = false;
};

// What sets one file version apart from the others at the level of the whole
// read. The differences of single keys and records are guards in the section
// readers: a product's own sections compare its versions (R.AtLeast,
// R.Before, TVersionKey); sections both products read test the fields below.
// The headers each version knows are the version ranges of its header table.
// The tags a read skips are those of the registry rows that name this record
// (one record reads Dorv 8.9, 8.11 and 8.12).
struct TKwReadVersion {
  // The version read: Ketmar K96 ... K912; Dorv D86, D87, D88, and D89 for
  // the group of 8.9, 8.11 and 8.12.
  TFileVersion Version;
  // True: a top-level word is upper-cased (ASCII letters) before it is
  // compared, and an unknown one is reported upper-cased. False: it is
  // compared ignoring ASCII case and reported as written.
  bool UpperCaseTopWords;
  // The steps after the last line, in the order they run.
  std::span<const TKwAfterReadStep> AfterRead;
  TKwRefMode RefMode = krGuid;
  // True: [CASE] holds KEY=value lines instead of keyword records.
  bool CaseKeyValue = false;
  // The header table: the headers in the order they are tested.
  std::span<const TKwSectionEntry> Sections = {};
  // [PROPERTIES] reads the network's GUIDs of "#Network"; otherwise the
  // record is passed over.
  bool NetworkGuids = true;
  // [CASE] takes every line as it comes (raw lines), not only record lines.
  bool CaseRawLines = false;
  // [SELECTION] reads the selection's own "GUID".
  bool SelectionGuid = true;
  // [SELECTION] keeps an empty selection whose name is taken; otherwise it
  // adds nothing.
  bool KeepEmptySelections = false;
  // A point list reads points while its text is not empty, so a text of
  // blanks ('{ }') gives one point (0, 0); otherwise reading stops at a text
  // of blanks.
  bool PointsUntilEmpty = false;
  // [SHEET]: "#General" starts a sheet in any letter case (otherwise only as
  // written); SheetTag: "#Sheet" in any case starts one too; the "#Comment"
  // texts are trimmed.
  bool SheetGeneralAnyCase = false;
  bool SheetTag = false;
  bool SheetCommentsTrimmed = false;
  // [PROFILE] reads the profile's "GUID"; otherwise it keeps its new GUID
  // and a missing one is no miss.
  bool ProfileGuid = true;
  // The step kaResolveOwn of a read by number: references a product
  // resolves by a routine of its own (nil: none).
  void (*ResolveOwn)(const TNetwerkLeesIndexen&, TNetwerk&) = nullptr;
};

// Whether the reader of Version knows the section of Entry: the header is
// tested only then, and otherwise it is unknown data.
constexpr bool KnowsSection(const TKwReadVersion& Version, const TKwSectionEntry& Entry) {
  return Between(Version.Version, Entry.FirstVersion, Entry.LastVersion);
}

// The field-occupancy dictionaries of the secondary-object readers: the key is
// the GUID of the node, followed by the GUID of the object itself (two keys
// are equal exactly when their GUID texts are, without forming the texts).
struct TOccupancyKey {
  TGUID Knoop;
  TGUID Obj;
  friend bool operator==(const TOccupancyKey&, const TOccupancyKey&) = default;
};
struct TOccupancyKeyHash {
  size_t operator()(const TOccupancyKey& Key) const noexcept {
    return TGUIDHash{}(Key.Obj) ^ (TGUIDHash{}(Key.Knoop) * 0x9E3779B97F4A7C15ull);
  }
};
using TOccupancyDict = std::unordered_map<TOccupancyKey, TObject*, TOccupancyKeyHash>;

// A field a staged secondary object takes: the occupancy register, the key
// and the object.
struct TStagedField {
  TOccupancyDict TKwReader::*Dict;
  TOccupancyKey Key;
  TObject* Obj;
};

// What a section read on a thread of its own keeps for the reading thread:
// its accepted nodes, branches, elements or secondary objects in file order,
// which are linked into the network and entered into the GUID dictionary when
// the sections are joined, as the node finish, LinkBranch, FinishElement and
// FinishSecundair would have done, and the fields its secondary objects take
// (which the thread tested against its own registers only: the join tests
// them against the main read's).
struct TKwStage {
  std::vector<TOwned<TKnooppunt>> Nodes;
  std::vector<TOwned<TTak>> Branches;
  std::vector<TOwned<TElement>> Elements;
  std::vector<TOwned<TSecundair>> Secundairen;
  std::vector<TStagedField> Fields;
};

// Raised in a section read on a thread of its own where the reader would
// change what other sections read (make a sheet, align node voltages): the
// main read reads that section itself. No std::exception, so that no handler
// turns it into a message.
struct ENeedsMainRead {};

// The checks of lines, cables, links and reactance coils align the voltages
// of the two nodes when they differ, which changes those nodes and reads the
// branch lists of their groups: a section read on a thread of its own leaves
// such a branch to the main read.
template <class T>
inline constexpr bool kAlignsNodeVoltages = std::is_same_v<T, TVerbinding> || std::is_same_v<T, TKabel> ||
                                            std::is_same_v<T, TLink> || std::is_same_v<T, TSmoorSpoel>;
inline void LeaveVoltageAlignmentToMainRead(const TTak& Tak) {
  const TKnooppunt* a = Tak.FirstKnoop;
  const TKnooppunt* b = Tak.SecKnoop;
  if (a != nullptr && b != nullptr && a != b && !(a->Unom == b->Unom)) throw ENeedsMainRead{};
}

// The state of one read. Section readers take it by reference. The line
// walk (lines, cursor, pending header, errors, failure flag, option byte) is
// the one every section reader shares (TLineWalk).
struct TKwReader : TLineWalk {
  TKwReader(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, uint8_t& Failed, uint8_t Option,
            const TKwReadVersion& Version);
  // The state of a section read on a thread of its own: Main's lines,
  // network, version and (frozen) GUID dictionary, its own fields, errors
  // and failure flag, its accepted objects kept in Stage.
  TKwReader(TKwReader& Main, TStringList& Errors, uint8_t& Failed, TKwStage& Stage);

  TNetwerk& Netwerk;
  TFieldDict Fields;          // the fields of the record being read
  // The record line being read, behind its tag: a view into the line, which
  // outlives the read.
  std::string_view RecordText;
  TGuidDict OwnGuids;
  TGuidDict& Guids;           // built-ins and every object kept so far (OwnGuids, or the main read's)
  // A section read on a thread of its own: where its accepted objects go
  // instead of the network; nil otherwise.
  TKwStage* Stage = nullptr;
  // Sections that start before this line are read one after another: their
  // run was planned once and found too short for threads.
  TLineIndex SerialUntil = 0;
  TOccupancyDict MeetveldDict;     // [MEASURE FIELD]
  TOccupancyDict SchakelaarDict;   // [LOAD SWITCH], [CIRCUIT BREAKER]
  TOccupancyDict BeveiligingDict;  // [FUSE], [CIRCUIT BREAKER]
  TOccupancyDict VerklikkerDict;   // [INDICATOR]
  // Texts a section keeps from its latest "#General" record for the later
  // records of the object (the protection names of a Dorv link or cable).
  std::vector<std::string> GeneralTexts;
  const TKwReadVersion& Version;
  // The number tables of a read by number; nil in GUID mode and after the
  // tables are released.
  std::unique_ptr<TNetwerkLeesIndexen> Indexen;

  bool ByNumber() const { return Version.RefMode == krNumber; }

  // Version tests for the guarded differences of a product's own sections.
  TFileVersion FileVersion() const { return Version.Version; }
  bool AtLeast(TFileVersion Since) const { return norvath::AtLeast(Version.Version, Since); }
  bool Before(TFileVersion Until) const { return norvath::Before(Version.Version, Until); }
  bool Between(TFileVersion First, TFileVersion Last) const {
    return norvath::Between(Version.Version, First, Last);
  }
  // The name of a renamed key in the version being read.
  std::string_view Key(const TVersionKey& K) const { return KeyIn(K, Version.Version); }
};

// One pass over a section's lines: reads lines (record lines, or raw lines
// when Raw is set), cuts the tag and, for a tag that does not start with '[',
// parses the fields into R.Fields and calls OnRecord(tag). A tag starting with
// '[' becomes the pending header and ends the section. Used by the sections
// that hold no objects (header sections, selections and the like).
template <class F>
void ReadRecords(TKwReader& R, bool Raw, F&& OnRecord);
// The shared line cut (TLineWalk) that also keeps the rest of the line in
// R.RecordText. The fields are parsed from that view, not from a copy.
bool ReadSectionLine(TKwReader& R, bool Raw, std::string_view& Tag, std::string_view& Rest);
// The same with copies of tag and rest.
bool ReadSectionLine(TKwReader& R, bool Raw, std::string& Tag, std::string& Rest);

// The protocol of an object section. Start reads a "#General" record (the
// fields are in R.Fields) and returns the new object, or nullptr when the
// object is rejected at once (Start then has reported it with R.Fail, or
// ignores the record silently when its Part says so). Part applies a record
// with another tag to the current object and returns false for a tag the
// section does not know. Both set Bad for a value that cannot be read.
// Finish runs at the end of the object: the steps before the check, the
// "invalid value;" rejection, the check with repair, and the link into the
// network with the GUID entered. It returns false when the object was
// rejected (the owned pointer is then released).
template <class T>
struct TKwObjectSection {
  TOwned<T> (*Start)(TKwReader& R, bool& Bad) = nullptr;
  bool (*Part)(TKwReader& R, std::string_view Tag, T& Obj, bool& Bad) = nullptr;
  // Steps before the tests (completing a type record, for instance); may be nil.
  void (*BeforeCheck)(TKwReader& R, T& Obj) = nullptr;
  // Describes the object for the "invalid value;" message.
  std::string (*Describe)(const T& Obj) = nullptr;
  // The check of the kind, in repair mode with the message prefix; nil: none.
  bool (*Check)(T* Obj, std::string& Msg, bool Repair, bool NoPrefix) = nullptr;
  // Links the object into the network (and enters its GUID when its kind is
  // kept in the dictionary); returns the linked object.
  T* (*Link)(TKwReader& R, TOwned<T> Obj) = nullptr;
  // True for sections whose objects are complete after "#General": the object
  // is finished at once and later records apply to the linked object.
  bool FinishAtOnce = false;
  // In a read by number: the file number of the object, which is tested
  // after the bad value ("double number;") and stored in the kind's number
  // table once the object is linked (a number outside the table raises the
  // range error; a rail system keeps it on the object only). Nil: the kind
  // keeps no number.
  int32_t (*Number)(const T& Obj) = nullptr;
};

template <class T>
void ReadObjectSection(TKwReader& R, const TKwObjectSection<T>& S);

// The line style of a presentation's style word ("solid", "dash", "dot",
// "dashdot", "dashdotdot", any letter case) as 0 to 4; any other word is solid.
int8_t TextToLineStyle(std::string_view Text);

// Appends the points of the record's "Coordinates" value ('{(x y) (x y) }'):
// X and Y as numbers with ',' or '.' as decimal point; a word that is no
// finite number reads as 0. UntilEmpty: see TKwReadVersion::PointsUntilEmpty.
void ReadCoordinates(const TFieldDict& Fields, TGeoSerie& Serie, bool UntilEmpty = false);

// Appends the corner points of the value of Key ('{(x y) (x y) }'), integers
// snapped to the grid; a word that is no integer reads as 0. A point too
// close to the 32-bit limits to snap is a bad value of the record, as "X" and
// "Y" are. UntilEmpty: see TKwReadVersion::PointsUntilEmpty.
void ReadCorners(const TFieldDict& Fields, const TFieldKey& Key, TOwnedList<THoekPunt>& List, bool& Bad,
                 bool UntilEmpty = false);

// ---- Helpers shared by the section readers ----

// A type name that may be offered to the type library: not empty and not
// just two double quotes (which stands for "no type").
bool IsLibraryTypeName(const std::string& Naam);

// Offers the type name of Type to the type library: the type Find(Naam)
// gives is copied over Type. A name that stands for no type is not offered
// and Find is not asked.
template <class TType, class FFind>
void OfferLibraryType(TType& Type, FFind&& Find, void (*Copy)(const TType&, TType&)) {
  if (!IsLibraryTypeName(Type.Naam)) return;
  if (const TType* found = Find(std::string_view(Type.Naam))) Copy(*found, Type);
}

// The same for a type looked up by the voltage of Knoop, Find(Naam, Unom);
// without node nothing is offered.
template <class TType, class FFind>
void OfferLibraryTypeAt(TType& Type, const TKnooppunt* Knoop, FFind&& Find, void (*Copy)(const TType&, TType&)) {
  OfferLibraryType(
      Type,
      [&](std::string_view Naam) -> const TType* { return Knoop != nullptr ? Find(Naam, Knoop->Unom) : nullptr; },
      Copy);
}

// The key with a decimal number appended ("Date" 3 gives "Date3").
std::string NumberedKey(std::string_view Key, int32_t Number);

// An integer whose low 8 bits are stored without a range test: missing gives
// 0, unreadable gives 0 and a bad value.
uint8_t ReturnLowByte(const TFieldDict& Fields, const TFieldKey& Key, bool& Error);

// ---- References by number ----

// The object named by the integer of Key; nil when the key is missing, holds
// no integer or names nothing.
template <class T>
  requires kHasNumberTable<T>
T* NumberRef(const TNetwerkLeesIndexen& I, const TFieldDict& Fields, const TFieldKey& Key) {
  if (!Fields.contains(Key)) return nullptr;
  bool error = false;
  const int32_t nr = DictionaryUtils::ReturnInt(Fields, Key, error);
  return error ? nullptr : ObjectByNumber<T>(I, nr);
}

// When Fields holds Key: parks the line Role "=" number on Obj (its first
// work slot, where ResolveRoleReferences reads it). A value that is no
// integer sets Bad; the number 0 parks nothing.
void AddDeferredRoleLine(TKetmarObject& Obj, const TFieldDict& Fields, const TFieldKey& Key, std::string_view Role,
                         bool& Bad);

// Field readers of one record: the fields of the record being read and the
// bad-value flag of the object under construction.
struct TRec {
  TKwReader& R;
  bool& Bad;

  const TFieldDict& F() const { return R.Fields; }
  bool Has(const TFieldKey& Key) const { return R.Fields.contains(Key); }

  void Dbl(const TFieldKey& Key, double& V) { DictionaryUtils::TryGetDouble(F(), Key, V, Bad); }
  void Int(const TFieldKey& Key, int32_t& V) { DictionaryUtils::TryGetInt(F(), Key, V, Bad); }
  void Short(const TFieldKey& Key, int8_t& V) { DictionaryUtils::TryGetShortInt(F(), Key, V, Bad); }
  void Small(const TFieldKey& Key, int16_t& V) { DictionaryUtils::TryGetSmallInt(F(), Key, V, Bad); }
  void Word(const TFieldKey& Key, uint16_t& V) { DictionaryUtils::TryGetWord(F(), Key, V, Bad); }
  void Bool(const TFieldKey& Key, bool& V) { DictionaryUtils::TryGetBool(F(), Key, V, Bad); }
  void Frac(const TFieldKey& Key, double& V) { DictionaryUtils::TryGetFracDouble(F(), Key, V, Bad); }
  void Time(const TFieldKey& Key, TDateTime& V) { DictionaryUtils::TryGetDateTime(F(), Key, V, Bad); }
  void Text(const TFieldKey& Key, std::string& V) { DictionaryUtils::TryGetString(F(), Key, V); }
  void Color(const TFieldKey& Key, int32_t& V) { DictionaryUtils::TryGetColor(F(), Key, V); }
  // An integer snapped to the drawing grid.
  void Grid(const TFieldKey& Key, int32_t& V);
  // A reference read at once: by GUID, or by number in a read by number.
  // Nil when the key is missing, holds no GUID (no integer) or names nothing
  // that was read so far; a number outside the kind's table finds nothing.
  template <class T>
  T* Ref(const TFieldKey& Key) {
    if constexpr (kHasNumberTable<T>) {
      if (R.Indexen) return NumberRef<T>(*R.Indexen, F(), Key);
    } else if (R.Indexen) {
      return nullptr;  // a kind without number table is never referred to by number
    }
    return FindGuidObject<T>(R.Guids, DictionaryUtils::ReturnGUID(F(), Key));
  }
  // A network object of any kind: by GUID, or in a read by number by a short
  // reference (a kind letter and a number; for an element the node number,
  // "." and the sub-number). Nil when the key is missing or names nothing
  // read so far.
  TKetmarObject* Object(const TFieldKey& Key) {
    if (R.Indexen) return ObjectByReference(*R.Indexen, DictionaryUtils::ReturnString(F(), Key));
    return FindGuidObject<TKetmarObject>(R.Guids, DictionaryUtils::ReturnGUID(F(), Key));
  }
  // A reference that is cleared when nothing is found.
  template <class T>
  void RefOrNil(const TFieldKey& Key, T*& V) {
    V = Ref<T>(Key);
  }
  // A reference that keeps its value when nothing is found.
  template <class T>
  void RefOrKeep(const TFieldKey& Key, T*& V) {
    if (T* found = Ref<T>(Key)) V = found;
  }
  // A reference resolved after the last line of the file: a (GUID, role)
  // pair, or in a read by number the line role "=" number (a value that is
  // no integer is a bad value; 0 parks nothing).
  void Deferred(TKetmarObject& Obj, std::string_view Key, const char* Role) {
    if (R.ByNumber())
      AddDeferredRoleLine(Obj, R.Fields, Key, Role, Bad);
    else
      AddDeferredReference(Obj, R.Fields, Key, Role);
  }
  // The sheet of a presentation record: "Sheet" by GUID, or "SheetNumber"
  // by number (a sheet is made for 1..9999; any other number gives none, and
  // a value that is no integer is a bad value).
  TSheet* Sheet();
};

// A number key of a type record and the field it fills; a record without Key
// gives Otherwise its value instead, when Otherwise is set.
template <class T>
struct TTypeRecordKey {
  std::string_view Key;
  double T::*Field;
  std::string_view Otherwise = {};
};

// The number keys of a product's row, one after the other.
template <class T>
void ReadNumberKeys(TRec& r, std::span<const TTypeRecordKey<T>> Keys, T& Obj) {
  for (const TTypeRecordKey<T>& k : Keys)
    r.Dbl(k.Otherwise.empty() || r.Has(k.Key) ? k.Key : k.Otherwise, Obj.*k.Field);
}

// The header keys every network object's "#General" record carries. An
// object made by CreateForRecord gets the GUID and creation time its record
// lacks here.
void ReadObjectHeader(const TFieldDict& Fields, TKetmarObject& Obj, bool& Bad);

// The reliability keys of nodes, branches and elements.
template <class T>
void ReadReliabilityKeys(const TFieldDict& Fields, T& Obj, bool& Bad);

// Whether a presentation can carry a drawn end or a symbol beside it on Sheet.
bool EndPlaced(const TKetmarObjectPresentatie* P, const TSheet* Sheet);

// The presentation of Knoop on Sheet; nil without node or presentation there.
TKnooppuntPresentatie* NodePresentationOn(const TKnooppunt* Knoop, const TSheet* Sheet);

// Marks a presentation that cannot be drawn: it stays with its object,
// deleted and unplaced.
void MarkUnplaced(TKetmarObjectPresentatie& P);

// Appends an accepted branch to the branch list and to the branch lists of
// its nodes; returns it.
template <class T>
T* AppendBranch(TNetwerk& Netwerk, TOwned<T> Obj) {
  T* tak = Obj.get();
  Netwerk.TakLijst.push_back(std::move(Obj));
  if (tak->FirstKnoop) tak->FirstKnoop->FirstTakken.push_back(tak);
  if (tak->SecKnoop) tak->SecKnoop->SecTakken.push_back(tak);
  return tak;
}

// Ties a branch presentation to the presentations of the branch's nodes on
// its sheet and marks it unplaced (deleted) unless it has a sheet, both node
// presentations lie placed on that sheet, and each corner list holds a
// corner.
void PlaceBranchPresentation(TTakPresentatie& P, const TTak& Tak);

// A presentation drawn beside the presentation of its host (a node or the
// object a secondary object sits in) is marked unplaced unless it has a sheet
// and the host is placed on that sheet.
void CheckHostedPresentation(TKetmarObjectPresentatie& P, const TKetmarObjectPresentatie* Host);

// "#Extra", "#Note" and "#Presentation" of a network object, from the
// record text R.RecordText; false for another tag. With a non-zero option
// byte notes are left out and a presentation only marks the object as
// undeleted; otherwise ReadPresentation() reads it.
template <class T, class FPresentation>
bool ReadExtraNotePresentation(TKwReader& R, std::string_view Tag, T& Obj, FPresentation&& ReadPresentation);

// The Link step of the sections whose objects go into one network list:
// appends the object to List and, with EnterGuid, enters its GUID.
template <class T, TOwnedList<T> TNetwerk::*List, bool EnterGuid>
T* LinkIntoList(TKwReader& R, TOwned<T> Obj) {
  T* obj = Obj.get();
  (R.Netwerk.*List).push_back(std::move(Obj));
  if constexpr (EnterGuid) EnterGuidObject(R.Guids, obj->GUID, obj);
  return obj;
}

// The record loop of a section of objects. "#General" finishes the current
// object and starts the next through Start(Bad) (nullptr: nothing current);
// every other record goes to Part(Tag, Rest, Obj, Bad) while an object is
// current. Finish(Obj, Bad) ends each object, the last one at the end of the
// section. With SkipRecords every record is passed over unread.
template <class T, class FStart, class FPart, class FFinish>
void ReadObjectRecords(TKwReader& R, bool SkipRecords, FStart&& Start, FPart&& Part, FFinish&& Finish);

// Sections next to each other whose entries allow it (TKwSectionEntry::
// OnThread) are read on threads in a read by GUID, when together they hold at
// least FromLines lines: below that threads do not pay for themselves. They
// are cut into about Pieces parts of one size, each starting at an object,
// which Threads threads (0: as many as the machine runs at once, up to 16;
// fewer under a limit of the address space: ThreadsForInput) take one after
// another in file order. A run that joins at least
// BranchLinksFrom branches links them to their nodes on threads. Joined
// counts the parts whose read on a thread was kept, Reread those the main
// read read again. Process-wide; tests change FromLines, Pieces, Threads and
// BranchLinksFrom.
struct TKwThreadRuns {
  std::atomic<size_t> FromLines{16384};
  std::atomic<size_t> Pieces{12};
  std::atomic<size_t> Threads{0};
  std::atomic<size_t> BranchLinksFrom{131072};
  std::atomic<size_t> Joined{0};
  std::atomic<size_t> Reread{0};
};
TKwThreadRuns& KwThreadRuns();

// Reads a file of a keyword version into Netwerk: the whole read of one call.
// Warnings receives what the version's after-read steps warn about.
void ReadKeywordNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                        uint8_t& Failed, void* Hook, uint8_t Option, const TKwReadVersion& Version);

// ---- templates ----

// Asks for the GUID table's slot of a new object, which is entered when the
// object is finished, after its other records: a large table's slot is
// never in a cache, and this way it arrives while those records are read.
template <class T>
void PrefetchGuidSlot(const TKwReader& R, const T* Obj) {
  if constexpr (requires { Obj->GUID; }) {
    if (Obj != nullptr) R.Guids.Prefetch(Obj->GUID);
  }
}

template <class F>
void ReadRecords(TKwReader& R, bool Raw, F&& OnRecord) {
  std::string_view tag, rest;
  while (ReadSectionLine(R, Raw, tag, rest)) {
    ParseRecordFieldsOfLine(rest, R.Fields);
    OnRecord(tag, rest);
  }
}

template <class T>
void ReadReliabilityKeys(const TFieldDict& Fields, T& Obj, bool& Bad) {
  DictionaryUtils::TryGetDouble(Fields, "FailureFrequency", Obj.Faalfrequentie, Bad);
  DictionaryUtils::TryGetDouble(Fields, "RepairDuration", Obj.Reparatieduur, Bad);
  DictionaryUtils::TryGetDouble(Fields, "MaintenanceFrequency", Obj.Onderhoudsfrequentie, Bad);
  DictionaryUtils::TryGetDouble(Fields, "MaintenanceDuration", Obj.Onderhoudsduur, Bad);
  DictionaryUtils::TryGetDouble(Fields, "MaintenanceCancelDuration", Obj.Onderhoudsafbreekduur, Bad);
}

template <class T, class FPresentation>
bool ReadExtraNotePresentation(TKwReader& R, std::string_view Tag, T& Obj, FPresentation&& ReadPresentation) {
  if (SameTextAscii(Tag, "#Extra")) {
    Obj.Bijzonderheden.push_back(ParserUtils::ParseUnquotedString(R.RecordText, true));
  } else if (SameTextAscii(Tag, "#Note")) {
    if (R.Option == 0) Obj.Notitie = ParserUtils::ParseNotitie(R.RecordText);
  } else if (SameTextAscii(Tag, "#Presentation")) {
    if (R.Option != 0)
      Obj.ForceUndeleted = true;
    else
      ReadPresentation();
  } else {
    return false;
  }
  return true;
}

template <class T, class FStart, class FPart, class FFinish>
void ReadObjectRecords(TKwReader& R, bool SkipRecords, FStart&& Start, FPart&& Part, FFinish&& Finish) {
  ReadObjectLoop<T>(
      R, SkipRecords, [](std::string_view Tag) { return SameTextAscii(Tag, "#General"); },
      [&](std::string_view, std::string_view Rest, bool& Bad) {
        ParseRecordFieldsOfLine(Rest, R.Fields);
        auto obj = Start(Bad);
        PrefetchGuidSlot(R, obj.get());
        return obj;
      },
      [&](std::string_view Tag, std::string_view Rest, T& Obj, bool& Bad) {
        ParseRecordFieldsOfLine(Rest, R.Fields);
        Part(Tag, Rest, Obj, Bad);
      },
      std::forward<FFinish>(Finish));
}

template <class T>
void ReadObjectSection(TKwReader& R, const TKwObjectSection<T>& S) {
  TOwned<T> current;
  T* linked = nullptr;  // FinishAtOnce: the object its later records apply to
  bool bad = false;
  auto finish = [&]() {
    if (!current) return;
    TOwned<T> obj = std::move(current);
    if (S.BeforeCheck) S.BeforeCheck(R, *obj);
    if constexpr (kAlignsNodeVoltages<T>) {
      if (R.Stage != nullptr) LeaveVoltageAlignmentToMainRead(*obj);
    }
    const bool numbered = kKeepsNumber<T> && R.Indexen && S.Number != nullptr;
    const int32_t nr = numbered ? S.Number(*obj) : 0;
    const bool accepted = AcceptNumberedObject(
        R, obj.get(), bad, numbered, nr, [&](const T* O) { return S.Describe(*O); },
        [&](T* O, std::string& Msg) { return S.Check == nullptr || S.Check(O, Msg, true, false); });
    if (!accepted) return;
    linked = S.Link(R, std::move(obj));
    if (numbered) StoreNumber(R, nr, linked);
  };
  std::string_view tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    ParseRecordFieldsOfLine(rest, R.Fields);
    if (SameTextAscii(tag, "#General")) {
      finish();
      linked = nullptr;
      bad = false;
      current = S.Start(R, bad);
      PrefetchGuidSlot(R, current.get());
      if (current && S.FinishAtOnce) finish();
    } else if (current) {
      if (S.Part) S.Part(R, tag, *current, bad);
    } else if (linked && S.FinishAtOnce) {
      bool ignored = false;
      if (S.Part) S.Part(R, tag, *linked, ignored);
    }
  }
  finish();
}

}  // namespace norvath::inline NORVATH_PRODUCT
