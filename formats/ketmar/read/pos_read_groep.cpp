// The positional section readers of selections, variants, scenarios, dynamic
// cases and own characteristics. Their records name network objects by short
// reference ("K12", "B17.2"), resolved through the number tables when the
// record is read, so only objects of earlier sections are found; an item
// whose object is not found is dropped without a message.
#include <string>
#include <string_view>

#include "check/check.h"
#include "check/check_knoop_tak.h"
#include "formats/ketmar/read/possections.h"
#include "model/calc.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

TKetmarObject* NextReference(TPosReader& R, TFieldCursor& C) { return ObjectByReference(R.Tables(), C.Text()); }

// The first Count characters (code points) of a UTF-8 text.
std::string_view FirstCharacters(std::string_view Text, size_t Count) {
  size_t at = 0;
  for (size_t n = 0; n < Count && at < Text.size(); ++n) {
    ++at;
    while (at < Text.size() && (static_cast<unsigned char>(Text[at]) & 0xC0u) == 0x80u) ++at;
  }
  return Text.substr(0, at);
}

// 9.4 keeps the message of a variant or scenario in its description, behind
// the marker "MESSAGE: " in any letter case: at most 255 characters of it.
// The description keeps marker and message.
std::string MessageInDescription(const std::string& Omschrijving) {
  static constexpr std::string_view kMarker = "MESSAGE: ";
  const size_t at = AsciiUpperCase(Omschrijving).find(kMarker);
  if (at == std::string::npos) return {};
  return std::string(FirstCharacters(std::string_view(Omschrijving).substr(at + kMarker.size()), 255));
}

// The "#1" of a variant or scenario: name and description, in 9.5 also the
// message and the names of the related scenarios or variants; 9.4 takes the
// message from the description, earlier versions have none. A blank name
// gets the default name.
template <class T>
void ReadGroepHead(TPosReader& R, TFieldCursor& C, T& Obj, std::string T::*Related, const std::string& Noun,
                   int64_t& Nameless) {
  Obj.Naam = C.Text();
  Obj.Omschrijving = C.Text();
  if (R.AtLeast(K95)) {
    Obj.Melding = C.Text();
    Obj.*Related = C.Text();
  } else if (R.AtLeast(K94)) {
    Obj.Melding = MessageInDescription(Obj.Omschrijving);
  }
  if (IsBlankText(Obj.Naam)) Obj.Naam = DefaultName(Noun, Nameless);
}

// The end of a variant or scenario: a bad value rejects it; 9.5 then checks
// it in repair mode (the check replaces quotes and passes), earlier versions
// have no check.
template <class T>
void FinishGroep(TPosReader& R, TOwned<T> Obj, bool Bad, std::string (*Describe)(const T*),
                 bool (*Check)(T*, std::string&, bool, bool), TOwnedList<T>& List) {
  if (!AcceptObject(R, Obj.get(), Bad, Describe, [&](T* O, std::string& Msg) {
        return R.Before(K95) || Check(O, Msg, true, false);
      }))
    return;
  List.push_back(std::move(Obj));
}

// The date of a variant or scenario item: an integer before 8.12, a float
// truncated into 32 bits from 8.12 on. Items have no remark before 8.12.
int32_t ReadItemDatum(TPosReader& R, TFieldCursor& C) { return R.AtLeast(K812) ? C.Truncated() : C.Int(); }

// The note an asynchronous motor gets from a scenario item on attribute 13.
void NoteAantalIn(TKetmarObject& Obj, const std::string& ScenarioNaam) {
  TAsynMot& motor = *CheckedCast<TAsynMot>(&Obj);
  AppendTextLine(motor.Notitie, Vertaal("'Aantal in' wordt niet meer ondersteund in") + " " + ScenarioNoun() + " " +
                                    ScenarioNaam);
}

}  // namespace

// 9.5 drops an empty selection whose name is taken; earlier versions keep
// every one.
void ReadSelectionSection(TPosReader& R) { ReadSelectionRecords(R, R.AtLeast(K95)); }

void ReadVariantSection(TPosReader& R) {
  int64_t nameless = 0;
  ReadPosObjects<TVariant>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TVariant> v = CreateVariant();
        ReadGroepHead(R, C, *v, &TVariant::Scenarios, VariantNoun(), nameless);
        return v;
      },
      [&](std::string_view Tag, TFieldCursor& C, TVariant& V, bool&) {
        if (Tag != "#2") return;
        while (!C.AtEnd()) {
          auto item = std::make_unique<TVariantItem>();
          item->Datum = ReadItemDatum(R, C);
          item->KetmarObject = NextReference(R, C);
          item->Aanwezig = C.Bool();
          if (R.AtLeast(K812)) item->Opmerking = C.Text();
          if (item->KetmarObject != nullptr) V.Items.push_back(std::move(item));
        }
      },
      [&](TOwned<TVariant> V, bool Bad) {
        FinishGroep(R, std::move(V), Bad, DescribeVariant, CheckVariant, R.Netwerk.VariantLijst);
      });
}

void ReadScenarioSection(TPosReader& R) {
  int64_t nameless = 0;
  ReadPosObjects<TScenario>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TScenario> s = CreateScenario();
        ReadGroepHead(R, C, *s, &TScenario::Varianten, ScenarioNoun(), nameless);
        return s;
      },
      [&](std::string_view Tag, TFieldCursor& C, TScenario& S, bool&) {
        if (Tag != "#2") return;
        while (!C.AtEnd()) {
          auto item = std::make_unique<TScenarioItem>();
          item->Datum = ReadItemDatum(R, C);
          item->KetmarObject = NextReference(R, C);
          item->Attribuut = C.Int();
          item->Waarde = C.Text();
          if (R.AtLeast(K812)) item->Opmerking = C.Text();
          if (item->KetmarObject == nullptr) continue;
          // The note stays with the motor even when the scenario is rejected.
          if (item->Attribuut == 13 && IsA<TAsynMot>(item->KetmarObject)) NoteAantalIn(*item->KetmarObject, S.Naam);
          S.Items.push_back(std::move(item));
        }
      },
      [&](TOwned<TScenario> S, bool Bad) {
        FinishGroep(R, std::move(S), Bad, DescribeScenario, CheckScenario, R.Netwerk.ScenarioLijst);
      });
}

void ReadDynamicCaseSection(TPosReader& R) {
  int64_t nameless = 0;
  ReadPosObjects<TDynamischenCasus>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TDynamischenCasus> casus = CreateDynamischenCasus();
        casus->Naam = C.Text();
        casus->Omschrijving = C.Text();
        if (IsBlankText(casus->Naam)) casus->Naam = DefaultName(DynamischenCasusNoun(), nameless);
        return casus;
      },
      [&](std::string_view Tag, TFieldCursor& C, TDynamischenCasus& Casus, bool&) {
        if (Tag != "#2") return;
        auto event = std::make_unique<TDynamischenGebeurtenis>();
        event->StartTijd = C.Float();
        event->Actie = static_cast<TDynamischenActie>(C.LowByte());
        event->KetmarObject = NextReference(R, C);
        event->FaultSoort = TextToFaultSoort(C.Text());
        // 8.6 gives the reference kind behind the parameters, and may leave
        // it out (none).
        const bool refLast = R.Before(K87);
        if (!refLast) event->RefSoort = static_cast<TDynRefSoort>(C.LowByte());
        for (int32_t i = 1; i <= 3; ++i) event->Parameters[i] = C.Float();
        if (refLast && !C.AtEnd()) event->RefSoort = static_cast<TDynRefSoort>(C.LowByte());
        if (event->KetmarObject != nullptr) Casus.Gebeurtenissen.push_back(std::move(event));
      },
      [&](TOwned<TDynamischenCasus> Casus, bool Bad) {
        // A rejected case fails the read like every rejected record.
        if (Bad) {
          R.Fail(InvalidValueMessage(DescribeDynamischenCasus(Casus.get())));
          return;
        }
        R.Netwerk.DynamischenCasusLijst.push_back(std::move(Casus));
      });
}

void ReadOwnCharacteristicSection(TPosReader& R) {
  // A characteristic is its "#1" record: name, voltage, the fixed-time flag
  // and current-time pairs; a pair without its time is a bad value. A
  // rejected one fails the read like every rejected record.
  ReadPosObjects<TEigenKarakteristiek>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        auto k = std::make_unique<TEigenKarakteristiek>();
        k->Naam = C.Text();
        k->Unom = C.Float();
        k->VasteTijd = C.Bool();
        while (!C.AtEnd()) {
          k->I.push_back(C.Float());
          k->T.push_back(C.Float());
        }
        return k;
      },
      [](std::string_view, TFieldCursor&, TEigenKarakteristiek&, bool&) {},
      [&](TOwned<TEigenKarakteristiek> K, bool Bad) {
        if (Bad) {
          R.Fail(InvalidValueMessage(DescribeEigenKarakteristiek(K.get())));
          return;
        }
        R.Netwerk.EigenKarakteristiekLijst.push_back(std::move(K));
      });
}

void ReadRailSystemSection(TPosReader& R) {
  // A repeated number is tested against the network's list, so also across
  // two sections; an accepted rail system becomes the rail system of each of
  // its nodes (the one finished last wins).
  static constexpr TPosFinish<TRailSysteem> kFinish{
      DescribeRailSysteem, CheckRailSysteem, [](const TRailSysteem& Rs) { return Rs.Nr; },
      [](TPosReader& R, TOwned<TRailSysteem> Rs) {
        TRailSysteem* rs = Rs.get();
        R.Netwerk.RailsysteemLijst.push_back(std::move(Rs));
        for (TKnooppunt* knoop : rs->Knooppunten) knoop->Railsysteem = rs;
        return rs;
      }};
  ReadPosObjects<TRailSysteem>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TRailSysteem> rs = CreateRailSysteem(&R.Netwerk);
        rs->Nr = C.Int();
        rs->Naam = C.Text();
        return rs;
      },
      [&](std::string_view Tag, TFieldCursor& C, TRailSysteem& Rs, bool&) {
        // Node numbers while the rest is not blank; a number that names no
        // node adds nothing, a node listed twice is held twice.
        if (Tag != "#2") return;
        while (!C.AtEnd())
          if (TKnooppunt* knoop = KnooppuntByNumber(R.Tables(), C.Int())) Rs.Knooppunten.push_back(knoop);
      },
      [&](TOwned<TRailSysteem> Rs, bool Bad) { FinishObject(R, std::move(Rs), Bad, kFinish); });
}

void ReadMutualSection(TPosReader& R) {
  // Each "#1" is a whole coupling; its lines are found at once by number (a
  // number that names no line leaves none, which the check rejects). There
  // is no test for a repeated coupling.
  static constexpr TPosFinish<TMutueel> kFinish{
      DescribeMutueel,
      [](TMutueel* M, std::string& Msg, bool, bool NoPrefix) { return CheckMutueel(M, Msg, NoPrefix); }, nullptr,
      LinkInto<TMutueel, &TNetwerk::MutueelLijst>};
  ReadOneLineObjects<TMutueel>(
      R,
      [&](TFieldCursor& C, bool&) {
        TOwned<TMutueel> m = CreateMutueel();
        m->Verbinding1 = VerbindingByNumber(R.Tables(), C.Int());
        m->Verbinding2 = VerbindingByNumber(R.Tables(), C.Int());
        m->R00 = C.Float();
        m->X00 = C.Float();
        return m;
      },
      kFinish, [](std::string_view, TFieldCursor&, TMutueel&) {});
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
