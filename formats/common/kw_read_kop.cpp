// The keyword sections both products read alike: the header sections
// (properties, comments, hyperlinks, variables, profile and measurement
// files), which read every raw line and never report anything, and the
// calculation cases. The differences between the versions of both products
// are fields of the version record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "entry/leesutil.h"
#include "formats/common/kwsections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/Utils.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetBool;
using DictionaryUtils::TryGetDateTime;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetIndexString;
using DictionaryUtils::TryGetString;

// ---- Header sections ----

// A value that replaces Value only when it reads; an unreadable one is
// passed over without a trace.
template <class TValue>
void ReadIfValid(const TFieldDict& Fields, const TFieldKey& Key, TValue& Value,
                 void (*TryGet)(const TFieldDict&, const TFieldKey&, TValue&, bool&)) {
  TValue v = Value;
  bool bad = false;
  TryGet(Fields, Key, v, bad);
  if (!bad) Value = v;
}

void ReadDateTimeIfValid(const TFieldDict& Fields, std::string_view Key, TDateTime& Value) {
  ReadIfValid(Fields, Key, Value, TryGetDateTime);
}

void ReadBoolIfValid(const TFieldDict& Fields, std::string_view Key, bool& Value) {
  ReadIfValid(Fields, Key, Value, TryGetBool);
}

// Appends the values of the numbered keys Key0, Key1, ... up to the first
// index that is missing; with SkipEmpty empty values are passed over (the run
// goes on behind them).
void AppendIndexedValues(const TFieldDict& Fields, std::string_view Key, TStringList& List, bool SkipEmpty) {
  int32_t index = 0;
  std::string value;
  while (TryGetIndexString(Fields, Key, value, index)) {
    if (SkipEmpty && value.empty()) continue;
    List.push_back(value);
  }
}

// [PROFILEFILES] and [MEASUREMENTFILES]: the file name of each "#File" line.
void ReadFileListSection(TKwReader& R, TStringList& List) {
  std::string name;
  std::string_view tag, rest;
  while (ReadSectionLine(R, true, tag, rest)) {
    if (SameTextAscii(tag, "#File") && CutPrefix(rest, "FileName:", name)) List.push_back(name);
  }
}

}  // namespace

// The text behind Prefix when Text begins with it (exact case).
bool CutPrefix(std::string_view Text, std::string_view Prefix, std::string& Rest) {
  if (Prefix.empty() || Text.size() < Prefix.size() || Text.substr(0, Prefix.size()) != Prefix) return false;
  Rest.assign(Text.substr(Prefix.size()));
  return true;
}

// ---- Header sections ----

void ReadPropertiesSection(TKwReader& R) {
  TNetwerk& n = R.Netwerk;
  TNetwerkEigenschappen& e = *n.Eigenschappen;
  ReadRecords(R, true, [&](std::string_view Tag, std::string_view) {
    const TFieldDict& f = R.Fields;
    if (SameTextAscii(Tag, "#System")) {
      TryGetString(f, "Currency", n.Valuta);
    } else if (SameTextAscii(Tag, "#Network") && R.Version.NetworkGuids) {  // otherwise passed over
      TryGetGUID(f, "GUID", n.GUID);
      TryGetGUID(f, "State", n.Staat);
      TryGetGUID(f, "PreviousState", n.VorigeStaat);
    } else if (SameTextAscii(Tag, "#General")) {
      TryGetString(f, "Customer", e.Klant);
      TryGetString(f, "Place", e.Plaats);
      TryGetString(f, "Region", e.Regio);
      TryGetString(f, "Country", e.Land);
      ReadDateTimeIfValid(f, "Date", e.Datum);
      TryGetString(f, "Project", e.Project);
      TryGetString(f, "Description", e.Omschrijving);
      TryGetString(f, "Version", e.Versie);
      TryGetString(f, "State", e.Status);
      TryGetString(f, "By", e.Door);
    } else if (SameTextAscii(Tag, "#Invisible")) {
      AppendIndexedValues(f, "Property", e.OnzichtbareKenmerken, false);
    } else if (SameTextAscii(Tag, "#History")) {
      ReadBoolIfValid(f, "Ask", e.HistorieVragen);
      ReadBoolIfValid(f, "Always", e.HistorieAltijd);
    } else if (SameTextAscii(Tag, "#HistoryItems")) {
      AppendIndexedValues(f, "Text", e.Historie, true);
    } else if (SameTextAscii(Tag, "#Users")) {
      AppendIndexedValues(f, "User", e.Gebruikers, false);
    }
  });
}

void ReadCommentsSection(TKwReader& R) {
  std::string_view tag, rest;
  while (ReadSectionLine(R, true, tag, rest)) {
    // The text after the first colon, blanks kept: a comment line is written
    // unquoted and may hold anything.
    if (SameTextAscii(tag, "#Comment")) R.Netwerk.Commentaar.push_back(ParserUtils::ParseUnquotedString(rest, false));
  }
}

void ReadHyperlinksSection(TKwReader& R) {
  ReadRecords(R, true, [&](std::string_view Tag, std::string_view) {
    if (SameTextAscii(Tag, "#Hyperlink")) R.Netwerk.Hyperlinks.push_back(ReturnString(R.Fields, "URL"));
  });
}

void ReadVariablesSection(TKwReader& R) {
  ReadRecords(R, true, [&](std::string_view Tag, std::string_view Rest) {
    if (SameTextAscii(Tag, "#Variable")) R.Netwerk.Variabelen.push_back(ParserUtils::ParseUnquotedString(Rest, true));
  });
}

void ReadProfileFilesSection(TKwReader& R) { ReadFileListSection(R, R.Netwerk.Profielbestanden); }

void ReadMeasurementFilesSection(TKwReader& R) { ReadFileListSection(R, R.Netwerk.Metingbestanden); }

// ---- Calculation cases ----

void ReadCaseSection(TKwReader& R) {
  if (R.Version.CaseKeyValue) {
    ReadCaseKeyValueLines(R, R.Netwerk);
    return;
  }
  // The current case is in Cases from its "#General" on; an unknown
  // calculation (CodeToBerekening of the product) leaves none, so its content
  // is passed over. With CaseRawLines every line is taken as it comes; a
  // blank or comment line holds no tag it knows. A malformed "Date" leaves 0.
  TCalcCase* current = nullptr;
  ReadRecords(R, R.Version.CaseRawLines, [&](std::string_view Tag, std::string_view) {
    if (SameTextAscii(Tag, "#General")) {
      current = nullptr;
      const TBerekening berekening = CodeToBerekening(ReturnString(R.Fields, "Calculation"));
      if (berekening == bGeen) return;
      auto c = std::make_unique<TCalcCase>();
      c->Berekening = berekening;
      TryGetString(R.Fields, "Name", c->Naam);
      ReadDateTimeIfValid(R.Fields, "Date", c->Datum);
      current = c.get();
      R.Netwerk.Cases.push_back(std::move(c));
    } else if (SameTextAscii(Tag, "#Content") && current != nullptr) {
      current->Strings.push_back(ReturnString(R.Fields, "Text"));
    }
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
