/*
 * Tests loads, shunt capacitors and earthing transformers against their ranges and rules, and in
 * repair mode corrects them, passing the object's note to the steps that log a change. Each public
 * function hands CheckElement a callable with the checks of its kind. Those checks first make sure
 * that the node is assigned, then run a chain that ends at its first failure, and then the
 * earthing test, which takes the chain's result along. The steps that differ per product come from
 * productcheck.
 */
#include "check/check_belasting.h"

#include <string>

#include "check/check_element.h"
#include "check/product_checks.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

bool BelastingChecks(TBelasting* Obj, std::string& Msg, bool Repair) {
  // Has to come first: the earthing test below reads Knooppunt->Unom, which would go through a
  // null pointer for a load without a node.
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            productcheck::Icoon(*Obj, Msg, Repair) && productcheck::BelastingGedrag(*Obj, Msg, Repair, Note) &&
            CheckGroeiAssigned(Obj->Groei, Msg, Repair) && CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  // The result so far goes in as an argument, so this call is made after a failed chain too. The
  // product step after it runs only when this call returns true.
  ok = CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, Obj->Knooppunt->Unom, Msg, Repair, Note);
  return ok && productcheck::BelastingNaAarding(*Obj, Msg, Repair, Note);
}

bool CondensatorChecks(TCondensator* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            CheckFloatRangeOrClamp(Obj->PassiefFilter.Frequentie, 0, 5000, "Filterfrequentie", Msg, Repair, Note) &&
            CheckFloatRangeOrClamp(Obj->PassiefFilter.Kwaliteit, 0, 100, "Filterkwaliteit", Msg, Repair, Note) &&
            CheckPatroonAssigned(Obj->Patroon, Msg, Repair) && productcheck::Icoon(*Obj, Msg, Repair) &&
            productcheck::CondensatorSpanning(*Obj, U, Msg, Repair, Note);

  ok = CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);

  // A passive and an active filter exclude each other; repair keeps the active one.
  if (ok && Obj->PassiefFilter.Frequentie > 0 && Obj->ActiefFilter.Inom > 0) {
    // With a filter frequency of 250 and an active filter of Inom 10, repair sets the frequency to
    // 0, which this rule reads as no passive filter, and ok stays true. Without repair both values
    // stay and the check fails.
    if (Repair)
      AdjustDouble(Obj->PassiefFilter.Frequentie, 0,
                   "Passief filter.frequentie wegens aanwezigheid van een actief filter", Note);
    else
      AppendCheckFailure(Msg, Vertaal("Passief filter en actief filter niet gelijktijdig toegestaan"), ok);
  }
  return ok;
}

bool NultrafoChecks(TNultrafo* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  const bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
                  productcheck::Icoon(*Obj, Msg, Repair);
  return CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, Obj->Knooppunt->Unom, Msg, Repair,
                               Obj->Notitie);
}

}  // namespace

bool CheckBelasting(TBelasting* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Belasting, Msg, Repair, NoPrefix, [&] { return BelastingChecks(Obj, Msg, Repair); });
}

bool CheckCondensator(TCondensator* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Condensator, Msg, Repair, NoPrefix, [&] { return CondensatorChecks(Obj, Msg, Repair); });
}

bool CheckNultrafo(TNultrafo* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Nultrafo, Msg, Repair, NoPrefix, [&] { return NultrafoChecks(Obj, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
