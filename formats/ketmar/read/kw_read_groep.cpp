// The Ketmar keyword readers of the network-wide groups only Ketmar has:
// variants, scenarios, rail systems, mutual couplings, dynamic cases and own
// characteristics. Selections, which both products read, are in
// formats/common/kw_read_kop.cpp.
#include <cmath>
#include <cstdint>
#include <limits>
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
#include "platform/dodadedo.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetBool;
using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetIndexString;
using DictionaryUtils::TryGetInt;
using DictionaryUtils::TryGetString;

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

// ---- Variants and scenarios ----


// The object of a variant or scenario item: a short reference up to 9.6, a
// GUID after.
constexpr TVersionKey kItemObject{"KetmarObject", "Object", K97};

// The day number of a variant or scenario item: an integer from 9.7 on;
// before, a number whose integer part is kept (missing: 0). A day outside the
// integer range is a bad value.
void ReadItemDate(TKwReader& R, int32_t& Datum, bool& Bad) {
  if (R.AtLeast(K97)) {
    TryGetInt(R.Fields, "Date", Datum, Bad);
    return;
  }
  double value = 0;
  TryGetDouble(R.Fields, "Date", value, Bad);
  const double day = std::trunc(value);
  if (day < std::numeric_limits<int32_t>::min() || day > std::numeric_limits<int32_t>::max()) {
    Bad = true;
    return;
  }
  Datum = static_cast<int32_t>(day);
}

// Before 9.7 a scenario could switch the number of motors of an asynchronous
// motor in operation (attribute 13); the item is kept and the motor's note
// says the scenario's setting is no longer supported.
void NoteMotorCountItem(const TKwReader& R, const TScenario& S, const TScenarioItem& Item) {
  if (R.AtLeast(K97) || Item.Attribuut != 13 || !IsA<TAsynMot>(Item.KetmarObject)) return;
  AppendTextLine(CheckedCast<TAsynMot>(Item.KetmarObject)->Notitie,
                 Vertaal("'Aantal in' wordt niet meer ondersteund in") + " " + ScenarioNoun() + " " + S.Naam);
}

template <class T>
void FinishVariantOrScenario(TKwReader& R, TOwned<T> obj, bool Bad, std::string (*Describe)(const T*),
                             T* (*FindByName)(const TNetwerk&, std::string_view), TOwnedList<T>& Lijst) {
  if (Bad) {
    R.Fail(InvalidValueMessage(Describe(obj.get())));
    return;
  }
  if (obj->Items.empty() && FindByName(R.Netwerk, obj->Naam) != nullptr) return;
  Lijst.push_back(std::move(obj));
}

}  // namespace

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

// ---- Variants and scenarios ----

void ReadVariantSection(TKwReader& R) {
  int64_t nameless = 0;
  ReadObjectRecords<TVariant>(
      R, false,
      [&](bool&) {
        TOwned<TVariant> v = CreateVariant();
        TryGetString(R.Fields, "Name", v->Naam);
        TryGetString(R.Fields, "Description", v->Omschrijving);
        TryGetString(R.Fields, "Message", v->Melding);
        TryGetString(R.Fields, "RelatedScenarios", v->Scenarios);
        if (IsBlankText(v->Naam)) v->Naam = DefaultName(VariantNoun(), nameless);
        return v;
      },
      [&](std::string_view Tag, std::string_view, TVariant& V, bool& Bad) {
        if (!SameTextAscii(Tag, "#VariantItem")) return;
        auto item = std::make_unique<TVariantItem>();
        TRec r{R, Bad};
        ReadItemDate(R, item->Datum, Bad);
        item->KetmarObject = r.Object(R.Key(kItemObject));
        TryGetBool(R.Fields, "Present", item->Aanwezig, Bad);
        TryGetString(R.Fields, "Comment", item->Opmerking);
        if (item->KetmarObject != nullptr) V.Items.push_back(std::move(item));
      },
      [&](TOwned<TVariant> V, bool Bad) {
        FinishVariantOrScenario(R, std::move(V), Bad, DescribeVariant, FindVariantByName, R.Netwerk.VariantLijst);
      });
}

void ReadScenarioSection(TKwReader& R) {
  int64_t nameless = 0;
  ReadObjectRecords<TScenario>(
      R, false,
      [&](bool&) {
        TOwned<TScenario> s = CreateScenario();
        TryGetString(R.Fields, "Name", s->Naam);
        TryGetString(R.Fields, "Description", s->Omschrijving);
        TryGetString(R.Fields, "Message", s->Melding);
        TryGetString(R.Fields, "RelatedVariants", s->Varianten);
        if (IsBlankText(s->Naam)) s->Naam = DefaultName(ScenarioNoun(), nameless);
        return s;
      },
      [&](std::string_view Tag, std::string_view, TScenario& S, bool& Bad) {
        if (!SameTextAscii(Tag, "#ScenarioItem")) return;
        auto item = std::make_unique<TScenarioItem>();
        TRec r{R, Bad};
        ReadItemDate(R, item->Datum, Bad);
        item->KetmarObject = r.Object(R.Key(kItemObject));
        TryGetInt(R.Fields, "Attribute", item->Attribuut, Bad);
        TryGetString(R.Fields, "Value", item->Waarde);
        // 9.11 writes a value that is no number under "TextValue"; the other
        // versions have only "Value".
        if (R.AtLeast(K911) && R.Before(K912)) TryGetString(R.Fields, "TextValue", item->Waarde);
        TryGetString(R.Fields, "Comment", item->Opmerking);
        if (item->KetmarObject == nullptr) return;
        NoteMotorCountItem(R, S, *item);
        S.Items.push_back(std::move(item));
      },
      [&](TOwned<TScenario> S, bool Bad) {
        FinishVariantOrScenario(R, std::move(S), Bad, DescribeScenario, FindScenarioByName, R.Netwerk.ScenarioLijst);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT
