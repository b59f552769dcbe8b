// The keyword-reader core of the Ketmar file versions with GUID references.
// One read walks the lines of the file, hands each section to its section
// reader and, after the last line, resolves the parked references and applies
// variants and scenarios. What differs between the versions is data: the
// version record (TKwReadVersion) and the guards the section readers test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "entry/loadutils.h"
#include "entry/networkfileparser.h"
#include "model/data.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

// What sets one file version apart from the others for the keyword readers.
struct TKwReadVersion {
  uint8_t Index;          // version index of the tag table
  int32_t Number;         // 97 ... 912: 911 for K9.11, 912 for K9.12
  std::string_view Tag;   // "K9.12"
  std::string_view TagA;  // "K9.12A"
};

// The field-occupancy dictionaries of the secondary-object readers: the key is
// the GUID text of the node, followed by the GUID text of the object itself.
using TOccupancyDict = std::unordered_map<std::string, TObject*>;

// The state of one read. Section readers take it by reference.
struct TKwReader {
  TKwReader(const TStringList& Lines, TNetwerk& Netwerk, TStringList& Errors, uint8_t& Failed, uint8_t Option,
            const TKwReadVersion& Version);

  const TStringList& Lines;
  int32_t Cursor = 0;         // index of the next line
  std::string PendingHeader;  // the header word that ended the last section
  TNetwerk& Netwerk;
  TFieldDict Fields;          // the fields of the record being read
  std::string RecordText;     // the record line being read, behind its tag
  TGuidDict Guids;            // built-ins and every object kept so far
  TOccupancyDict MeetveldDict;     // [MEASURE FIELD]
  TOccupancyDict SchakelaarDict;   // [LOAD SWITCH], [CIRCUIT BREAKER]
  TOccupancyDict BeveiligingDict;  // [FUSE], [CIRCUIT BREAKER]
  TOccupancyDict VerklikkerDict;   // [INDICATOR]
  TStringList& Errors;
  uint8_t& Failed;
  uint8_t Option;  // non-zero: notes, presentations and selections left out
  const TKwReadVersion& Version;

  // Version tests for the guarded differences.
  bool AtLeast(int32_t Number) const { return Version.Number >= Number; }

  // The next line that holds a record (not blank after trimming, not starting
  // with '*'); false at the end of the lines.
  bool NextRecordLine(std::string& Line);
  // The next line, whatever it holds; false at the end of the lines.
  bool NextRawLine(std::string& Line);

  // Appends a message and sets the failure flag.
  void Fail(std::string Message);
};

// One pass over a section's lines: reads lines (record lines, or raw lines
// when Raw is set), cuts the tag and, for a tag that does not start with '[',
// parses the fields into R.Fields and calls OnRecord(tag). A tag starting with
// '[' becomes the pending header and ends the section. Used by the sections
// that hold no objects (header sections, selections and the like).
template <class F>
void ReadRecords(TKwReader& R, bool Raw, F&& OnRecord);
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
};

template <class T>
void ReadObjectSection(TKwReader& R, const TKwObjectSection<T>& S);

// The line style of a presentation's style word ("solid", "dash", "dot",
// "dashdot", "dashdotdot", any letter case) as 0 to 4; any other word is solid.
int8_t TextToLineStyle(std::string_view Text);

// Appends the points of the record's "Coordinates" value ('{(x y) (x y) }'):
// X and Y as numbers with ',' or '.' as decimal point; a word that is no
// finite number reads as 0.
void ReadCoordinates(const TFieldDict& Fields, TGeoSerie& Serie);

// Appends the corner points of the value of Key ('{(x y) (x y) }'), integers
// snapped to the grid; a word that is no integer reads as 0.
void ReadCorners(const TFieldDict& Fields, std::string_view Key, TOwnedList<THoekPunt>& List);

// The "invalid value;" message of an object: its description, ": " and the text.
std::string InvalidValueMessage(const std::string& Description);

// Reads a file of a keyword version into Netwerk: the whole read of one call.
void ReadKeywordNetwerk(const TStringList& Lines, TNetwerk& Netwerk, TStringList& Errors, uint8_t& Failed,
                        void* Hook, uint8_t Option, const TKwReadVersion& Version);

// ---- templates ----

template <class F>
void ReadRecords(TKwReader& R, bool Raw, F&& OnRecord) {
  std::string tag, rest;
  while (ReadSectionLine(R, Raw, tag, rest)) {
    ParseRecordFields(rest, R.Fields);
    OnRecord(std::string_view(tag), std::string_view(rest));
  }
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
    if (bad) {
      R.Fail(InvalidValueMessage(S.Describe(*obj)));
      return;
    }
    if (S.Check) {
      std::string msg;
      if (!S.Check(obj.get(), msg, true, false)) {
        R.Fail(msg);
        return;
      }
    }
    linked = S.Link(R, std::move(obj));
  };
  std::string tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    ParseRecordFields(rest, R.Fields);
    if (SameTextAscii(tag, "#General")) {
      finish();
      linked = nullptr;
      bad = false;
      current = S.Start(R, bad);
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
