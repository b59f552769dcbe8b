#include "check/check_algemeen.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Utils.h"
#include "model/count.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/patroon.h"
#include "model/soort.h"
#include "platform/dodadedo.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// "<Noun> niet toegekend; " for a check given no object.
std::string NotAssignedMessage(const std::string& Noun) {
  return CapitalizeFirst(Noun) + " " + Vertaal("niet toegekend;") + " ";
}

// Runs Checks() prefixed on failure with Describe(), which shows Naam: a
// repair fills a blank name or cleans its apostrophes, so the object is then
// described before the checks.
template <class FDescribe, class FChecks>
bool CheckNamedWithPrefix(const std::string& Naam, std::string& Msg, bool Repair, bool NoPrefix,
                          FDescribe&& Describe, FChecks&& Checks) {
  return CheckWithPrefix(Msg, NoPrefix, Repair && (IsBlankText(Naam) || HasQuote(Naam)), Describe, Checks);
}

// The growth arrays are filled pairwise by the readers; an entry missing from
// one of them is an index out of range, never a read past the end.
template <class T>
T& EntryAt(std::vector<T>& List, std::size_t Index) {
  if (Index >= List.size()) throw ERangeError();
  return List[Index];
}

// Growth dates from 2000-01-01 to 2099-12-31 as day numbers.
constexpr int32_t GroeiFirstDate = 36526;
constexpr int32_t GroeiLastDate = 73050;

// The negative profile kinds that name a known layout of the factors.
constexpr int16_t KnownNegativePatroonSoorten[] = {-24,  -48,  -72,  -96,  -144, -168,  -180,
                                                   -220, -288, -289, -864, -865, -1728, -3456};

bool IsKnownPatroonSoort(int16_t Soort) {
  if (Soort >= 0) return true;
  for (int16_t known : KnownNegativePatroonSoorten)
    if (Soort == known) return true;
  return false;
}

// The three texts of a variant or scenario and the list of related names,
// each without apostrophes; the first failure ends the test.
bool CheckGroupTexts(std::string& Naam, std::string& Omschrijving, std::string& Melding, std::string& Related,
                     const std::string& RelatedLabel, std::string& Msg, bool Repair) {
  return CheckNoQuotes(Naam, Vertaal("Naam"), Msg, Repair) &&
         CheckNoQuotes(Omschrijving, Vertaal("Omschrijving"), Msg, Repair) &&
         CheckNoQuotes(Melding, Vertaal("Melding"), Msg, Repair) &&
         CheckNoQuotes(Related, RelatedLabel, Msg, Repair);
}

// ---- The checks themselves, appending to an emptied message ----

bool GroeiChecks(TGroei* Obj, std::string& Msg, bool Repair) {
  bool ok = true;

  // Name.
  if (!(CheckNotEmpty(Obj->Naam, Vertaal("Naam"), Msg, Repair) &&
        CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair)))
    ok = false;

  // Dates: every date is tested, so one message lists all that lie outside the
  // window. Dates are never repaired.
  for (const int32_t datum : Obj->Datum)
    if (!CheckDateRange(datum, GroeiFirstDate, GroeiLastDate, Vertaal("Datum"), Msg)) ok = false;

  // Factors: every factor is tested, each under the date it applies from.
  const std::string schalingOp = Vertaal("Schaling op");
  for (std::size_t i = 0; i < Obj->Schaling.size(); ++i) {
    const TCheckLabel label = TCheckLabel::Dated(schalingOp, EntryAt(Obj->Datum, i));
    if (!CheckFloatRangeOrClampSilently(Obj->Schaling[i], 0, 10, label, Msg, Repair)) ok = false;
  }

  if (!ok) return false;

  // Order the entries by date with an exchange sort: entries with equal dates
  // are never exchanged with each other, and the outcome for them is the one
  // stored files have always been given.
  const std::size_t count = Obj->Datum.size();
  for (std::size_t i = 0; i + 1 < count; ++i)
    for (std::size_t j = i + 1; j < count; ++j)
      if (Obj->Datum[i] > Obj->Datum[j]) {
        std::swap(Obj->Datum[i], Obj->Datum[j]);
        std::swap(EntryAt(Obj->Schaling, i), EntryAt(Obj->Schaling, j));
      }
  return true;
}

bool PatroonChecks(TPatroon* Obj, std::string& Msg, bool Repair) {
  // One chain over the name, the kind and the type's name. The kind is never
  // repaired.
  bool ok = CheckNotEmpty(Obj->Naam, Vertaal("Naam"), Msg, Repair) &&
            CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair);

  // The profile factory always gives a profile its type; one without cannot
  // be tested further and is refused rather than read through nil.
  TPatroonType* type = Obj->PatroonType.get();
  if (type == nullptr) {
    AppendCheckFailure(Msg, Vertaal("Profieltype niet toegekend"), ok);
    return false;
  }
  ok = ok && CheckRange(type->Soort, -3456, 300, Vertaal("Soort"), Msg) &&
       CheckNoQuotes(type->Naam, Vertaal("Profieltype"), Msg, Repair);

  // The kind test runs whatever the chain gave.
  if (!IsKnownPatroonSoort(type->Soort)) AppendCheckFailure(Msg, Vertaal("Onbekend soort"), ok);

  // Extremes of the factors; both are tested, neither is repaired.
  if (ok) {
    double min = 0;
    double max = 0;
    GetPatroonTypeMinMax(*type, min, max);
    if (!CheckFloatRange(min, -10, 10, Vertaal("Kleinste profielwaarde"), Msg)) ok = false;
    if (!CheckFloatRange(max, -10, 10, Vertaal("Grootste profielwaarde"), Msg)) ok = false;
  }
  return ok;
}

}  // namespace

bool CheckSheet(TSheet* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(SheetNoun());
    return false;
  }
  return CheckNamedWithPrefix(Obj->Naam, Msg, Repair, NoPrefix, [Obj] { return DescribeSheet(*Obj); }, [&] {
    return CheckNotEmpty(Obj->Naam, Vertaal("Naam"), Msg, Repair) &&
           CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair);
  });
}

bool CheckGedrag(TGedrag* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(GedragNoun());
    return false;
  }
  // A behaviour has no note: its values are clamped without a log line.
  return CheckNamedWithPrefix(Obj->Naam, Msg, Repair, NoPrefix, [Obj] { return DescribeGedrag(*Obj); }, [&] {
    return CheckNotEmpty(Obj->Naam, Vertaal("Naam"), Msg, Repair) &&
           CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) &&
           CheckShortIntRangeOrClampSilently(Obj->ConstP, 0, 100, Vertaal("Const.P"), Msg, Repair) &&
           CheckShortIntRangeOrClampSilently(Obj->ConstQ, 0, 100, Vertaal("Const.Q"), Msg, Repair);
  });
}

bool CheckGroei(TGroei* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(GroeiNoun());
    return false;
  }
  return CheckNamedWithPrefix(Obj->Naam, Msg, Repair, NoPrefix, [Obj] { return DescribeGroei(*Obj); },
                              [&] { return GroeiChecks(Obj, Msg, Repair); });
}

bool CheckPatroon(TPatroon* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(PatroonNoun());
    return false;
  }
  return CheckNamedWithPrefix(Obj->Naam, Msg, Repair, NoPrefix, [Obj] { return DescribePatroon(*Obj); },
                              [&] { return PatroonChecks(Obj, Msg, Repair); });
}

bool CheckTekst(const TTekst* Obj, std::string& Msg, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(TekstNoun());
    return false;
  }
  return CheckWithPrefix(Msg, NoPrefix, false, [Obj] { return DescribeKetmarObjectByFlags(Obj, 9, true); }, [&] {
    for (const std::string& line : Obj->Tekst)
      if (!IsBlankText(line)) return true;
    Msg += Vertaal("Tekst leeg;") + " ";
    return false;
  });
}

bool CheckKader(const TKader* Obj, std::string& Msg, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(KaderNoun());
    return false;
  }
  return CheckWithPrefix(Msg, NoPrefix, false, [Obj] { return DescribeKetmarObjectByFlags(Obj, 9, true); }, [&] {
    // Tested without repair: a frame's name is never changed here.
    std::string naam = Obj->Naam;
    return CheckNoQuotes(naam, Vertaal("Naam"), Msg, false);
  });
}

bool CheckLegenda(TLegenda* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(LegendaNoun());
    return false;
  }
  // Rows and columns do not show in the description.
  return CheckWithPrefix(Msg, NoPrefix, false, [Obj] { return DescribeKetmarObjectByFlags(Obj, 9, true); }, [&] {
    return CheckSmallIntRangeOrClampSilently(Obj->Rijen, 1, 9, Vertaal("Aantal rijen"), Msg, Repair) &&
           CheckSmallIntRangeOrClampSilently(Obj->Kolommen, 1, 9, Vertaal("Aantal kolommen"), Msg, Repair);
  });
}

bool CheckVariant(TVariant* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(VariantNoun());
    return false;
  }
  return CheckNamedWithPrefix(Obj->Naam, Msg, Repair, NoPrefix, [Obj] { return DescribeVariant(Obj); }, [&] {
    return CheckGroupTexts(Obj->Naam, Obj->Omschrijving, Obj->Melding, Obj->Scenarios, ScenarioPluralNoun(), Msg,
                           Repair);
  });
}

bool CheckScenario(TScenario* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(ScenarioNoun());
    return false;
  }
  return CheckNamedWithPrefix(Obj->Naam, Msg, Repair, NoPrefix, [Obj] { return DescribeScenario(Obj); }, [&] {
    return CheckGroupTexts(Obj->Naam, Obj->Omschrijving, Obj->Melding, Obj->Varianten, VariantPluralNoun(), Msg,
                           Repair);
  });
}

// Its message starts with the description also when the test passes; the
// readers call it for grid feeds only, which are few.
bool CheckSingleVoltageController(const TElement* Element, std::string& Msg) {
  if (Element == nullptr) {
    Msg = Vertaal("Element niet toegekend;") + " ";
    return false;
  }
  Msg = DescribeKetmarObjectByFlags(Element, 31, true) + ": ";
  if (Element->Knooppunt == nullptr) {
    Msg += Vertaal("knooppunt niet toegekend;") + " ";
    return false;
  }
  // The element under test is not yet in its node's list, so only the grid
  // feeds accepted before it count: the first one read at a node wins.
  if (GetElementSoort(Element) == Netvoeding && !HasNoNetvoeding(Element->Knooppunt)) {
    Msg += Vertaal("reeds spanningsregelende element(en) aan knooppunt;") + " ";
    return false;
  }
  return true;
}

}  // namespace norvath::inline NORVATH_PRODUCT
