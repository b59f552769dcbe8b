// The keyword section readers of the data that belongs to the network as a
// whole: the header sections (properties, comments, hyperlinks, variables,
// network options or the profile info of 9.10, profile and measurement
// files), which read every raw line and never report anything, and the
// network-wide records (calculation cases, rail systems, mutual couplings,
// dynamic cases, own characteristics).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check.h"
#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "entry/loadutils_oud.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::ReturnGUID;
using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetBool;
using DictionaryUtils::TryGetDateTime;
using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetIndexString;
using DictionaryUtils::TryGetString;

// ---- Header sections ----

// A value that replaces Value only when it reads; an unreadable one is
// passed over without a trace.
template <class TValue>
void ReadIfValid(const TFieldDict& Fields, std::string_view Key, TValue& Value,
                 void (*TryGet)(const TFieldDict&, std::string_view, TValue&, bool&)) {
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

// The text behind Prefix when Text begins with it (exact case).
bool CutPrefix(std::string_view Text, std::string_view Prefix, std::string& Rest) {
  if (Prefix.empty() || Text.size() < Prefix.size() || Text.substr(0, Prefix.size()) != Prefix) return false;
  Rest.assign(Text.substr(Prefix.size()));
  return true;
}

// The options of a section whose "#General" lines each carry one option: the
// whole rest of the line behind the option's prefix (exact case), unparsed.
// A later line overwrites an earlier one.
struct TPrefixedOption {
  std::string_view Prefix;
  std::string& Value;
};
void ReadPrefixedOptions(TKwReader& R, std::initializer_list<TPrefixedOption> Options) {
  std::string tag, rest;
  while (ReadSectionLine(R, true, tag, rest)) {
    if (!SameTextAscii(tag, "#General")) continue;
    for (const TPrefixedOption& o : Options) CutPrefix(rest, o.Prefix, o.Value);
  }
}

// [PROFILEFILES] and [MEASUREMENTFILES]: the file name of each "#File" line.
void ReadFileListSection(TKwReader& R, TStringList& List) {
  std::string tag, rest, name;
  while (ReadSectionLine(R, true, tag, rest)) {
    if (SameTextAscii(tag, "#File") && CutPrefix(rest, "FileName:", name)) List.push_back(name);
  }
}

// ---- Dynamic events ----

// The value of a word of Words in any letter case; the empty word gives
// Default, any other word Default and an error.
template <class TValue, size_t N>
TValue WordToValue(std::string_view Text, const std::pair<std::string_view, TValue> (&Words)[N], TValue Default,
                   bool& Error) {
  if (Text.empty()) return Default;
  const std::string lower = AsciiLowerCase(Text);
  for (const auto& [word, value] : Words)
    if (lower == word) return value;
  Error = true;
  return Default;
}

TDynamischenActie TextToDynamischenActie(std::string_view Text, bool& Error) {
  static constexpr std::pair<std::string_view, TDynamischenActie> kWords[] = {
      {"none", daGeen},
      {"apply short circuit", daKortsluitingMaken},
      {"clear short circuit", daKortsluitingOpheffen},
      {"open switch", daSchakelaarOpenen},
      {"create voltage dip", daSpanningsdip},
      {"start motor", daMotorStarten},
      {"adjust reference", daReferentieAanpassen},
      {"close switch", daSchakelaarSluiten},
  };
  return WordToValue(Text, kWords, daGeen, Error);
}

TDynRefSoort TextToDynRefSoort(std::string_view Text, bool& Error) {
  static constexpr std::pair<std::string_view, TDynRefSoort> kWords[] = {
      {"none", drGeen}, {"uref", drUref}, {"pref", drPref}, {"pfref", drPFref}, {"qref", drQref},
  };
  return WordToValue(Text, kWords, drGeen, Error);
}

// The object of a dynamic event: a short reference up to 9.6, a GUID after.
constexpr TKwKey kEventObject{"KetmarObject", "Shortcut", 96};

// One "#DynamicEvent" record of the current case: kept when its object is
// found, dropped silently otherwise.
void ReadDynamischenGebeurtenis(TKwReader& R, TDynamischenCasus& Casus, bool& Bad) {
  auto event = std::make_unique<TDynamischenGebeurtenis>();
  TryGetDouble(R.Fields, "StartTime", event->StartTijd, Bad);
  // 9.7 writes the action and the reference kind as numbers, kept as their
  // low byte without a range test.
  const bool words = R.AtLeast(98);
  event->Actie = words ? TextToDynamischenActie(ReturnString(R.Fields, "Action"), Bad)
                       : static_cast<TDynamischenActie>(ReturnLowByte(R.Fields, "Action", Bad));
  event->KetmarObject = TRec{R, Bad}.Object(R.Key(kEventObject));
  event->FaultSoort = TextToFaultSoort(ReturnString(R.Fields, "FaultSort"));
  event->RefSoort = words ? TextToDynRefSoort(ReturnString(R.Fields, "RefSort"), Bad)
                         : static_cast<TDynRefSoort>(ReturnLowByte(R.Fields, "RefSort", Bad));
  TryGetDouble(R.Fields, "Parameter1", event->Parameters[1], Bad);
  TryGetDouble(R.Fields, "Parameter2", event->Parameters[2], Bad);
  TryGetDouble(R.Fields, "Parameter3", event->Parameters[3], Bad);
  if (event->KetmarObject != nullptr) Casus.Gebeurtenissen.push_back(std::move(event));
}

// ---- Own characteristics ----

// The points of the numbered keys Key0, Key1, ... up to the first missing
// index; a point that is no number is a bad value.
void ReadPoints(const TFieldDict& Fields, std::string_view Key, std::vector<double>& Points, bool& Bad) {
  Points.clear();
  int32_t index = 0;
  std::string text;
  for (;;) {
    const int32_t at = index;
    if (!TryGetIndexString(Fields, Key, text, index)) break;
    double value = 0;
    TryGetDouble(Fields, std::string(Key) + std::to_string(at), value, Bad);
    Points.push_back(value);
  }
}

TOwned<TEigenKarakteristiek> StartEigenKarakteristiek(TKwReader& R, bool& Bad) {
  auto k = std::make_unique<TEigenKarakteristiek>();
  TryGetString(R.Fields, "Name", k->Naam);
  TryGetDouble(R.Fields, "Unom", k->Unom, Bad);
  TryGetBool(R.Fields, "SetTime", k->VasteTijd, Bad);
  ReadPoints(R.Fields, "I", k->I, Bad);
  ReadPoints(R.Fields, "T", k->T, Bad);
  return k;
}

std::string DescribeEigenKarakteristiekRef(const TEigenKarakteristiek& K) { return DescribeEigenKarakteristiek(&K); }

// ---- Rail systems ----

// A rail system carries a file number up to 9.6 and a GUID after.
TOwned<TRailSysteem> StartRailSysteem(TKwReader& R, bool& Bad) {
  TOwned<TRailSysteem> rs = CreateRailSysteem(nullptr);
  if (R.Indexen)
    DictionaryUtils::TryGetInt(R.Fields, "Number", rs->Nr, Bad);
  else
    TryGetGUID(R.Fields, "GUID", rs->GUID);
  TryGetString(R.Fields, "Name", rs->Naam);
  return rs;
}

bool RailSysteemPart(TKwReader& R, std::string_view Tag, TRailSysteem& Rs, bool& Bad) {
  if (R.Indexen) {
    // "#Nodes": the numbers of its nodes; a token that is no integer is a
    // bad value, a number that names no node adds nothing.
    if (!SameTextAscii(Tag, "#Nodes")) return false;
    TTokenCursor rest(R.RecordText);
    while (!IsBlankText(rest.Rest()))
      if (TKnooppunt* knoop = KnooppuntByNumber(*R.Indexen, TokenAsInteger(rest, Bad)))
        Rs.Knooppunten.push_back(knoop);
    return true;
  }
  if (!SameTextAscii(Tag, "#Node")) return false;
  // A missing, empty or unknown GUID names no node; another class raises.
  TKnooppunt* knoop = nullptr;
  DictionaryUtils::TryGetKnooppunt(R.Fields, "GUID", knoop, R.Guids);
  if (knoop != nullptr) Rs.Knooppunten.push_back(knoop);
  return true;
}

std::string DescribeRailSysteemRef(const TRailSysteem& Rs) { return DescribeRailSysteem(Rs); }

TRailSysteem* LinkRailSysteem(TKwReader& R, TOwned<TRailSysteem> Rs) {
  TRailSysteem* result = Rs.get();
  R.Netwerk.RailsysteemLijst.push_back(std::move(Rs));
  for (TKnooppunt* knoop : result->Knooppunten)
    if (knoop != nullptr) knoop->Railsysteem = result;
  return result;
}

// ---- Mutual couplings ----

// The two lines of a coupling: by number up to 9.6, by GUID after.
constexpr TKwKey kMutualLine1{"Line1", "LineNumber1", 96};
constexpr TKwKey kMutualLine2{"Line2", "LineNumber2", 96};

TOwned<TMutueel> StartMutueel(TKwReader& R, bool& Bad) {
  TOwned<TMutueel> m = CreateMutueel();
  TRec r{R, Bad};
  r.RefOrNil(R.Key(kMutualLine1), m->Verbinding1);
  r.RefOrNil(R.Key(kMutualLine2), m->Verbinding2);
  TryGetDouble(R.Fields, "R00", m->R00, Bad);
  TryGetDouble(R.Fields, "X00", m->X00, Bad);
  return m;
}

std::string DescribeMutueelRef(const TMutueel& M) { return DescribeMutueel(M); }

bool CheckMutueelNoRepair(TMutueel* M, std::string& Msg, bool /*Repair*/, bool NoPrefix) {
  return CheckMutueel(M, Msg, NoPrefix);
}

}  // namespace

// ---- Header sections ----

void ReadPropertiesSection(TKwReader& R) {
  TNetwerk& n = R.Netwerk;
  TNetwerkEigenschappen& e = *n.Eigenschappen;
  ReadRecords(R, true, [&](std::string_view Tag, std::string_view) {
    const TFieldDict& f = R.Fields;
    if (SameTextAscii(Tag, "#System")) {
      TryGetString(f, "Currency", n.Valuta);
    } else if (SameTextAscii(Tag, "#Network") && R.AtLeast(99)) {  // before 9.9 the line is passed over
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
  std::string tag, rest;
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

void ReadNetworkOptionsSection(TKwReader& R) {
  TNetwerkOpties& o = *R.Netwerk.Opties;
  ReadPrefixedOptions(R, {{"WinterProfileItems:", o.WinterPatroonInfo},
                          {"HighTacticsProfileItems:", o.HogeTaktiekPatroonInfo},
                          {"LowTacticsProfileItems:", o.LageTaktiekPatroonInfo}});
}

// 9.10 keeps only the winter profile items, in a section of their own.
void ReadProfileInfoSection(TKwReader& R) { ReadPrefixedOptions(R, {{"Winter:", R.Netwerk.Opties->WinterPatroonInfo}}); }

void ReadProfileFilesSection(TKwReader& R) { ReadFileListSection(R, R.Netwerk.Profielbestanden); }

void ReadMeasurementFilesSection(TKwReader& R) { ReadFileListSection(R, R.Netwerk.Metingbestanden); }

// ---- Network-wide records ----

void ReadCaseSection(TKwReader& R) {
  if (R.Version.CaseKeyValue) {
    ReadCaseKeyValueLines(R, R.Netwerk);
    return;
  }
  // The current case is in Cases from its "#General" on; an unknown
  // calculation leaves none, so its content is passed over. 9.7 takes every
  // line as it comes; a blank or comment line holds no tag it knows.
  TCalcCase* current = nullptr;
  ReadRecords(R, !R.AtLeast(98), [&](std::string_view Tag, std::string_view) {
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

void ReadRailSystemSection(TKwReader& R) {
  ReadObjectSection<TRailSysteem>(R, {.Start = StartRailSysteem,
                                      .Part = RailSysteemPart,
                                      .Describe = DescribeRailSysteemRef,
                                      .Check = CheckRailSysteem,
                                      .Link = LinkRailSysteem,
                                      .Number = [](const TRailSysteem& Rs) { return Rs.Nr; }});
}

void ReadMutualSection(TKwReader& R) {
  // Every "#General" record is a whole coupling; other records are ignored.
  ReadObjectSection<TMutueel>(R, {.Start = StartMutueel,
                                  .Describe = DescribeMutueelRef,
                                  .Check = CheckMutueelNoRepair,
                                  .Link = LinkIntoList<TMutueel, &TNetwerk::MutueelLijst, false>,
                                  .FinishAtOnce = true});
}

void ReadDynamicCaseSection(TKwReader& R) {
  int64_t nameless = 0;  // nameless cases of this section so far
  ReadObjectRecords<TDynamischenCasus>(
      R, false,
      [&](bool&) {
        TOwned<TDynamischenCasus> casus = CreateDynamischenCasus();
        TryGetString(R.Fields, "Name", casus->Naam);
        TryGetString(R.Fields, "Description", casus->Omschrijving);
        if (IsBlankText(casus->Naam)) casus->Naam = DefaultName(DynamischenCasusNoun(), nameless);
        return casus;
      },
      [&](std::string_view Tag, std::string_view, TDynamischenCasus& Casus, bool& Bad) {
        if (SameTextAscii(Tag, "#DynamicEvent")) ReadDynamischenGebeurtenis(R, Casus, Bad);
      },
      [&](TOwned<TDynamischenCasus> Casus, bool Bad) {
        if (Bad) {
          // The case is dropped; like every rejected record it fails the load.
          R.Fail(InvalidValueMessage(DescribeDynamischenCasus(Casus.get())));
          return;
        }
        R.Netwerk.DynamischenCasusLijst.push_back(std::move(Casus));
      });
}

void ReadOwnCharacteristicSection(TKwReader& R) {
  // A characteristic is its "#General" record; other records are ignored. A
  // rejected one fails the load like every rejected record.
  ReadObjectSection<TEigenKarakteristiek>(R, {.Start = StartEigenKarakteristiek,
                                              .Describe = DescribeEigenKarakteristiekRef,
                                              .Link = LinkIntoList<TEigenKarakteristiek, &TNetwerk::EigenKarakteristiekLijst, false>,
                                              .FinishAtOnce = true});
}

}  // namespace norvath::inline NORVATH_PRODUCT
