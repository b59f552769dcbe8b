// The Ketmar keyword section readers of the data that belongs to the network
// as a whole: the header sections only Ketmar has (network options, or the
// profile info of 9.10), which read every raw line and never report anything,
// and the network-wide records only Ketmar has (rail systems, mutual
// couplings, dynamic cases, own characteristics). The header sections, cases
// and selections both products read are in formats/common/kw_read_kop.cpp.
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

using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetBool;
using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetIndexString;
using DictionaryUtils::TryGetString;

// ---- Header sections ----

// The options of a section whose "#General" lines each carry one option: the
// whole rest of the line behind the option's prefix (exact case), unparsed.
// A later line overwrites an earlier one.
struct TPrefixedOption {
  std::string_view Prefix;
  std::string& Value;
};
void ReadPrefixedOptions(TKwReader& R, std::initializer_list<TPrefixedOption> Options) {
  std::string_view tag, rest;
  while (ReadSectionLine(R, true, tag, rest)) {
    if (!SameTextAscii(tag, "#General")) continue;
    for (const TPrefixedOption& o : Options) CutPrefix(rest, o.Prefix, o.Value);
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
constexpr TVersionKey kEventObject{"KetmarObject", "Shortcut", K97};

// One "#DynamicEvent" record of the current case: kept when its object is
// found, dropped silently otherwise.
void ReadDynamischenGebeurtenis(TKwReader& R, TDynamischenCasus& Casus, bool& Bad) {
  auto event = std::make_unique<TDynamischenGebeurtenis>();
  TryGetDouble(R.Fields, "StartTime", event->StartTijd, Bad);
  // 9.7 writes the action and the reference kind as numbers, kept as their
  // low byte without a range test.
  const bool words = R.AtLeast(K98);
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
constexpr TVersionKey kMutualLine1{"Line1", "LineNumber1", K97};
constexpr TVersionKey kMutualLine2{"Line2", "LineNumber2", K97};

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

void ReadNetworkOptionsSection(TKwReader& R) {
  TNetwerkOpties& o = *R.Netwerk.Opties;
  ReadPrefixedOptions(R, {{"WinterProfileItems:", o.WinterPatroonInfo},
                          {"HighTacticsProfileItems:", o.HogeTaktiekPatroonInfo},
                          {"LowTacticsProfileItems:", o.LageTaktiekPatroonInfo}});
}

// 9.10 keeps only the winter profile items, in a section of their own.
void ReadProfileInfoSection(TKwReader& R) { ReadPrefixedOptions(R, {{"Winter:", R.Netwerk.Opties->WinterPatroonInfo}}); }

// ---- Network-wide records ----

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
