// The process-wide state of the model: the built-in load behaviours, growths
// and profiles (the program options and the product identity are made in
// model/opties.cpp). Everything is made once, on first use, by one state object
// (a function-local static, so no static-initialisation order matters) and is
// only read afterwards.
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "model/data.h"
#include "platform/madeonce.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Turns three constant tables (load behaviours, growths, profiles) into model objects held by a
// single TLibraryState. An accessor calls State, which builds the whole set if needed, and then
// returns the object at a fixed position in one of its arrays. Table order is therefore part of
// the contract: moving a row changes what an accessor returns, whatever its Nr says. The pointers
// handed out are not owned by the caller and refer to the same shared objects on each call.
TGUID GuidOf(std::string_view text) {
  TGUID guid;
  TryParseGUID(text, guid);  // the texts below are well formed
  return guid;
}

// Day number (days since 30 December 1899) of 1 January of a year.
int32_t NewYearDayNumber(int32_t year) {
  // Days from 1 January 0001 to 1 January of the year, then shifted so that
  // 1 January 1900 is day 2.
  const int32_t y = year - 1;
  // Leap days are counted only up to the previous year, so a year's own 29 February first shows in
  // the next result. For 2025, y = 2024 gives 738760 + 506 - 20 + 5 = 739251, and the function
  // returns 45658.
  const int32_t daysBefore = y * 365 + y / 4 - y / 100 + y / 400;
  return daysBefore - 693594 + 1;
}

struct TGedragDef {
  int32_t Nr;
  const char* Naam;
  const char* GUID;
  int8_t ConstP;
  int8_t ConstQ;
};

// The array sizes in TLibraryState repeat this length as a literal while its loops run to the
// table's size, so a row added here needs the matching array enlarged too. The same holds for the
// other two tables.
constexpr std::array<TGedragDef, 7> kGedragen = {{
    {0, "Default", "{0993B8C8-033F-4345-AF80-FDB160F0427D}", 100, 100},
    {-1, "Constant vermogen", "{030622C9-D45F-41D3-9CB2-3DB8EBA12E74}", 100, 100},
    {-2, "~Constante stroom", "{2DBAD37F-CCF0-4A40-931D-5D58A6D32F5A}", 50, 50},
    {-3, "Constante impedantie", "{59A7AC78-07A3-4606-9087-25246317C828}", 0, 0},
    {-4, "Wonen", "{3AB8DFC6-A6EB-433B-AA65-1174353E24B7}", 30, 5},
    {-5, "Zakelijk", "{5370968B-2071-473E-BE12-E108BECBDC42}", 35, 10},
    {-6, "Industrie", "{30ACBB5E-4C4B-42C5-B5A6-958BE8B77CFC}", 90, 15},
}};

struct TGroeiDef {
  int32_t Nr;
  const char* Naam;
  const char* GUID;
  double Basis;  // 0: no entries
};

constexpr std::array<TGroeiDef, 7> kGroeien = {{
    {0, "Geen", "{EC874317-80BD-4714-AC1C-F611E2BDAF50}", 0},
    {-1, "1 % per jaar vanaf 2025", "{A6F49C5C-6972-4D6E-9255-81584838B1EB}", 1.01},
    {-2, "2 % per jaar vanaf 2025", "{086EADBF-BA43-4A2B-B048-A37DF08CD17D}", 1.02},
    {-3, "3 % per jaar vanaf 2025", "{DAB75F66-A278-468A-9E75-6910EB1FDCC2}", 1.03},
    {-4, "4 % per jaar vanaf 2025", "{37008162-67ED-44D7-AE7D-FAD879CF1CD4}", 1.04},
    {-5, "5 % per jaar vanaf 2025", "{41461819-9DC3-4591-A9C2-2B29FB0B9014}", 1.05},
    {-15, "1,5 % per jaar vanaf 2025", "{F97BCFEA-8155-4E60-A69E-A501B005D5A2}", 1.015},
}};

struct TPatroonDef {
  int32_t Nr;
  const char* Naam;
  const char* GUID;
  int16_t Soort;
  // Factor ranges [first, last] that are 0.25 instead of 1.0; {0, 0} unused.
  std::array<std::array<int, 2>, 2> Laag;
};

// With "Middag", factors 1 to 7 and 18 to 24 become 0.25 and 8 to 17 stay 1.0; with "Avond" only
// 18 to 23 stay 1.0.
constexpr std::array<TPatroonDef, 3> kPatronen = {{
    {0, "Default", "{A4D813DF-1EE1-4153-806C-DC228D251A79}", 300, {{{0, 0}, {0, 0}}}},
    {-1, "Middag", "{24443921-C903-45B9-B922-75BD8FBC3DBD}", -24, {{{1, 7}, {18, 24}}}},
    {-2, "Avond", "{2EF3012E-2BD1-4714-9774-0475AAC29B57}", -24, {{{1, 17}, {24, 24}}}},
}};

struct TLibraryState {
  std::array<TOwned<TGedrag>, 7> Gedragen;
  std::array<TOwned<TGroei>, 7> Groeien;
  std::array<TOwned<TPatroon>, 3> Patronen;

  TLibraryState() {
    for (size_t i = 0; i < kGedragen.size(); ++i) {
      const TGedragDef& d = kGedragen[i];
      auto gedrag = std::make_unique<TGedrag>();
      gedrag->Nr = d.Nr;
      gedrag->GUID = GuidOf(d.GUID);
      gedrag->Naam = d.Naam;
      gedrag->ConstP = d.ConstP;
      gedrag->ConstQ = d.ConstQ;
      Gedragen[i] = std::move(gedrag);
    }
    for (size_t i = 0; i < kGroeien.size(); ++i) {
      const TGroeiDef& d = kGroeien[i];
      auto groei = std::make_unique<TGroei>();
      groei->Nr = d.Nr;
      groei->GUID = GuidOf(d.GUID);
      groei->Naam = d.Naam;
      // A growth without a base keeps both lists empty, so readers of GeenGroei must cope with
      // zero entries.
      if (d.Basis != 0) {
        // Datum and Schaling grow in step, one pair per year from 2025 to 2055. The first factor
        // is 1.0, and for base 1.02 the entry for 2035 is 1.02^10, about 1.219. The start year
        // also appears in the names in kGroeien, so change both together.
        for (int32_t j = 0; j <= 30; ++j) {
          groei->Datum.push_back(NewYearDayNumber(2025 + j));
          groei->Schaling.push_back(std::pow(d.Basis, j));
        }
      }
      Groeien[i] = std::move(groei);
    }
    for (size_t i = 0; i < kPatronen.size(); ++i) {
      const TPatroonDef& d = kPatronen[i];
      auto patroon = std::make_unique<TPatroon>();
      patroon->Nr = d.Nr;
      patroon->GUID = GuidOf(d.GUID);
      patroon->Naam = d.Naam;
      patroon->PatroonType = std::make_unique<TPatroonType>();
      TPatroonType& type = *patroon->PatroonType;
      type.Soort = d.Soort;
      // The fill must come before the low ranges, which overwrite part of it.
      for (double& f : type.f) f = 1.0;
      for (const auto& [first, last] : d.Laag) {
        // The test k >= 1 makes an unused {0, 0} range do nothing; without it, factor 0 would be
        // lowered.
        for (int k = first; k >= 1 && k <= last; ++k) type.f[k] = 0.25;
      }
      Patronen[i] = std::move(patroon);
    }
  }
};

// Set once the state exists, so that a release can tell without making it.
std::atomic<bool> StateMade{false};

TLibraryState& State() {
  static TNeverDestroyed<TLibraryState> state(&BuildOffArena<TLibraryState>);
  // Runs after the static is complete, so the flag is never true for a half-built state. The
  // relaxed load spares later calls a repeated store.
  if (!StateMade.load(std::memory_order_relaxed)) StateMade.store(true, std::memory_order_release);
  return *state;
}
const TMadeAtLoad kStateMadeAtLoad(&State);

}  // namespace

// The acquire pairs with the release store in State: a thread that reads true also sees the
// finished objects.
bool BuiltInsMade() noexcept { return StateMade.load(std::memory_order_acquire); }

TGedrag* DefaultGedrag() { return State().Gedragen[0].get(); }
TGedrag* ConstPQGedrag() { return State().Gedragen[1].get(); }
TGedrag* ConstIGedrag() { return State().Gedragen[2].get(); }
TGedrag* ConstYGedrag() { return State().Gedragen[3].get(); }
TGedrag* WonenGedrag() { return State().Gedragen[4].get(); }
TGedrag* ZakelijkGedrag() { return State().Gedragen[5].get(); }
TGedrag* IndustrieGedrag() { return State().Gedragen[6].get(); }

TGroei* GeenGroei() { return State().Groeien[0].get(); }
TGroei* TeVerlatenEenProcentGroei() { return State().Groeien[1].get(); }
TGroei* TeVerlatenTweeProcentGroei() { return State().Groeien[2].get(); }
TGroei* TeVerlatenDrieProcentGroei() { return State().Groeien[3].get(); }
TGroei* TeVerlatenVierProcentGroei() { return State().Groeien[4].get(); }
TGroei* TeVerlatenVijfProcentGroei() { return State().Groeien[5].get(); }
// Position 6 holds the row numbered -15; here index and Nr do not correspond.
TGroei* TeVerlatenAnderhalfProcentGroei() { return State().Groeien[6].get(); }

TPatroon* DefaultPatroon() { return State().Patronen[0].get(); }
TPatroon* MiddagPatroon() { return State().Patronen[1].get(); }
TPatroon* AvondPatroon() { return State().Patronen[2].get(); }

// Unlike the accessors above, each call makes a new object that the caller owns and that is not
// kept in the shared state.
TOwned<TKnooppunt> CreateDummyLaagspanningsknooppunt() {
  auto knooppunt = std::make_unique<TKnooppunt>();
  knooppunt->Unom = 0.4;
  return knooppunt;
}

}  // namespace norvath::inline NORVATH_PRODUCT
