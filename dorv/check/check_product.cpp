/*
 * Checks a customer connection with its type records and the installations behind it, and the name
 * of a GM type. CheckAansluiting leads to AansluitingChecks, which takes the node first, then the
 * connection's own fields, and then each installation that is marked present. The tests are
 * chained with &&, so the first failure ends the check and later values are neither tested nor
 * repaired. The order also matters for repairs, since some bounds are computed from values that an
 * earlier test may just have changed. Logged repairs go to the connection's Notitie.
 */
#include "check/check_product.h"

#include <string>

#include "check/check_element.h"
#include "model/dorvzoek.h"
#include "typelib/dorvtypen.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The quote tests of a type's name and short name, when there is a type.
template <class T>
bool TypeNamen(T* Type, std::string_view NaamLabel, std::string_view ShortLabel, std::string& Msg, bool Repair) {
  // A missing type passes, so callers need no null test of their own.
  return Type == nullptr ||
         (CheckNoQuotes(Type->Naam, NaamLabel, Msg, Repair) && CheckNoQuotes(Type->ShortNaam, ShortLabel, Msg, Repair));
}

// The cable type's texts and the protection type's names (a fuse type or a
// current-protection type).
bool TypeTeksten(TAansluiting& Obj, std::string& Msg, bool Repair) {
  TKabeltype* Kabel = Obj.Kabeltype.get();
  if (Kabel != nullptr && !(TypeNamen(Kabel, "Kabeltype", "Korte kabeltypenaam", Msg, Repair) &&
                            CheckNoQuotes(Kabel->Info, "kabeltype-info", Msg, Repair)))
    return false;
  TObject* Bev = Obj.Beveiligingtype.get();
  // The protection type is held as a plain TObject, so its class is tested before each cast. A
  // type of neither class passes without a test of its names.
  if (IsA<TSmeltveiligheidType>(Bev) &&
      !TypeNamen(CheckedCast<TSmeltveiligheidType>(Bev), "Smeltveiligheidtype", "Korte smeltveiligheidtypenaam", Msg,
                 Repair))
    return false;
  if (IsA<TStroomType>(Bev) &&
      !TypeNamen(CheckedCast<TStroomType>(Bev), "Beveiligingtype", "Korte beveiligingtypenaam", Msg, Repair))
    return false;
  return Obj.OV.OVtype == nullptr || CheckNoQuotes(Obj.OV.OVtype->Naam, "OV-type", Msg, Repair);
}

// The GM items in list order, while they pass.
bool GMItems(TAansluiting& Obj, std::string& Msg, bool Repair, std::string& Note) {
  for (auto& Item : Obj.GMs) {
    TGM* GM = CheckedCast<TGM>(Item.get());
    // An entry that yields no TGM is skipped and does not fail the connection.
    if (GM == nullptr) continue;
    // The type test takes no Repair, so a GM without type fails the connection in both modes and
    // leaves the items after it unchecked.
    if (!CheckGMTypeAssigned(GM->GMtype, Msg) ||
        !CheckFloatRangeOrClamp(GM->P, 0, CheckUnbounded, "P", Msg, Repair, Note) ||
        !CheckFloatRangeOrClamp(GM->CosPhi, 0.1, 1, "CosPhi", Msg, Repair, Note))
      return false;
  }
  return true;
}

// The cos phi may be negative: its magnitude must lie in 0.5 to 1 and a repair keeps the sign. A
// building year of 0 is accepted, while 1850 would be raised to 1900.
bool Warmtepomp(TAansluitingWarmtepomp& W, std::string& Msg, bool Repair, std::string& Note) {
  return CheckFloatRangeOrClamp(W.Aantal, 0, 1000, "Warmtepomp.Aantal", Msg, Repair, Note) &&
         CheckAbsFloatRangeOrClamp(W.Cosnom, 0.5, 1, "Warmtepomp.cos phi", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(W.Woonoppervlakte, 0, 500, "Warmtepomp.Woonoppervlakte", Msg, Repair, Note) &&
         CheckNonZeroIntRangeOrClamp(W.Bouwjaar, 1900, 2100, "Warmtepomp.Woningbouwjaar", Msg, Repair, Note) &&
         CheckPatroonAssigned(W.Patroon, Msg, Repair);
}

// The inverter of a PV installation or small wind turbine behind the meter:
// rated power, efficiency curve, cos phi and phases, labelled Prefix + ".Inverter.".
template <class TInverter>
bool Omvormer(TInverter& Inv, double SnomMin, const std::string& Prefix, std::string& Msg, bool Repair,
              std::string& Note) {
  // With the prefix "PV" the labels read "PV.Inverter.Snom" and so on, which tells in a message
  // whose inverter is meant.
  const std::string P = Prefix + ".Inverter.";
  return CheckFloatRangeOrClamp(Inv.Snom, SnomMin, CheckUnbounded, P + "Snom", Msg, Repair, Note) &&
         CheckRendementCurve(Inv.RendementType.get(), P, 0, 1.1, 0, 100, Msg, Repair, Note) &&
         CheckAbsFloatRangeOrClamp(Inv.Qregeling.Cosref, 0.1, 1, P + "cos phi", Msg, Repair, Note) &&
         CheckShortIntRangeOrClamp(Inv.Fasen, 0, 4, P + "fase(n)", Msg, Repair, Note);
}

// The panels are checked before the inverter, so PanelenPnom works on panel values as already
// repaired. A quarter of its result is the lowest Snom allowed.
bool PV(TAansluitingPV& PV, std::string& Msg, bool Repair, std::string& Note) {
  return CheckFloatRangeOrClamp(PV.Schaling, 0, 1500, "PV.Schaling", Msg, Repair, Note) &&
         CheckPatroonAssigned(PV.Patroon, Msg, Repair) && CheckPVPanelen(PV.Paneel, "PV.", Msg, Repair, Note) &&
         Omvormer(PV.Inverter, 0.25 * PanelenPnom(PV.Paneel), "PV", Msg, Repair, Note);
}

bool Windmolen(TAansluitingWindmolen& W, std::string& Msg, bool Repair, std::string& Note) {
  const std::string Naam = "Windmolen";
  // Pnom must be clamped before the inverter is checked, because 0.25 * W.Pnom is evaluated when
  // Omvormer is called. A Pnom of 8 makes 2 the lowest Snom, so 1.5 is raised to 2.
  return CheckFloatRangeOrClamp(W.Windsnelheid, 0, 35, "Windsnelheid", Msg, Repair, Note) &&
         CheckPatroonAssigned(W.Patroon, Msg, Repair) &&
         CheckFloatRangeOrClamp(W.Pnom, 0, CheckUnbounded, Naam + ".Pnom", Msg, Repair, Note) &&
         Omvormer(W.Inverter, 0.25 * W.Pnom, Naam, Msg, Repair, Note);
}

// Capaciteit comes before Snom because a tenth of it is the lowest Snom. Pref is held between
// minus and plus Snom as it stands before Snom's own repair. With Capaciteit 50, Snom 3 and Pref
// 4, Pref becomes 3 and then Snom becomes 5.
bool Accu(TAansluitingAccu& A, std::string& Msg, bool Repair, std::string& Note) {
  TAansluitingAccuInverter& Inv = A.Inverter;
  return CheckFloatRangeOrClamp(A.Capaciteit, 0, CheckUnbounded, "Accu.Capaciteit", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(A.Pref, -Inv.Snom, Inv.Snom, "Accu.Pref", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(A.SoC, 0, 100, "Accu.SoC", Msg, Repair, Note) &&
         CheckShortIntRangeOrClamp(A.Soort, 0, 2, "Accu.Soort", Msg, Repair, Note) &&
         CheckPatroonAssigned(A.Patroon, Msg, Repair) &&
         CheckFloatRangeOrClamp(Inv.Snom, 0.1 * A.Capaciteit, CheckUnbounded, "Accu.Inverter.Snom", Msg, Repair,
                                Note) &&
         CheckRendementCurve(Inv.OplaadRendementType.get(), "Accu.Inverter.", 0, 1.1, 0, 100, Msg, Repair, Note) &&
         CheckRendementCurve(Inv.OntlaadRendementType.get(), "Accu.Inverter.", 0, 1.1, 0, 100, Msg, Repair, Note) &&
         CheckAbsFloatRangeOrClamp(Inv.Cosref, 0.1, 1, "Accu.Inverter.cos phi", Msg, Repair, Note);
}

bool AansluitingChecks(TAansluiting* Obj, std::string& Msg, bool Repair) {
  // Must come first: the next test dereferences the node.
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  // A connection at another kind of node fails in both modes, since no repair is tried.
  if (!IsLSKnooppunt(*Obj->Knooppunt)) {
    Msg += Vertaal("niet aan LS-knooppunt;") + " ";
    return false;
  }
  std::string& Note = Obj->Notitie;
  // Ra is tested without a repair action, so a negative value fails even with Repair on. An
  // installation whose Aanwezig is false is skipped whole, and its fields may then hold values
  // outside these ranges.
  return CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
         CheckFloatRangeOrClamp(Obj->Lengte, 0, CheckUnbounded, "Lengte", Msg, Repair, Note) &&
         CheckFloatRange(Obj->Ra, 0, CheckUnbounded, "Ra", Msg) && TypeTeksten(*Obj, Msg, Repair) &&
         (!Obj->Belasting.Aanwezig || CheckPatroonAssigned(Obj->Patroon, Msg, Repair)) &&
         GMItems(*Obj, Msg, Repair, Note) &&
         (!Obj->Warmtepomp.Aanwezig || Warmtepomp(Obj->Warmtepomp, Msg, Repair, Note)) &&
         (!Obj->Opwekking.Aanwezig || CheckPatroonAssigned(Obj->Opwekking.Patroon, Msg, Repair)) &&
         (!Obj->PV.Aanwezig || PV(Obj->PV, Msg, Repair, Note)) &&
         (!Obj->Windmolen.Aanwezig || Windmolen(Obj->Windmolen, Msg, Repair, Note)) &&
         (!Obj->Accu.Aanwezig || Accu(Obj->Accu, Msg, Repair, Note));
}

}  // namespace

bool CheckNonZeroIntRangeOrClamp(int32_t& Value, int32_t Min, int32_t Max, std::string_view Label, std::string& Msg,
                                 bool Repair, std::string& Note) {
  // Zero passes before the range is looked at, the integer counterpart of
  // CheckNonZeroFloatRangeOrClamp.
  return Value == 0 || CheckIntRangeOrClamp(Value, Min, Max, Label, Msg, Repair, Note);
}

// Has no Repair parameter and sets no default, unlike the checks of a missing profile or growth.
bool CheckGMTypeAssigned(const TGMType* GMType, std::string& Msg) {
  if (GMType != nullptr) return true;
  Msg += Vertaal("GM-type niet toegekend") + "; ";
  return false;
}

bool CheckAansluiting(TAansluiting* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  // Without prefix the texts follow what the message holds: the cable check
  // has put the cable's description there.
  if (Obj != nullptr && NoPrefix) return AansluitingChecks(Obj, Msg, Repair);
  // A null Obj comes here even with NoPrefix, so it is not handed straight to AansluitingChecks,
  // which reads its fields.
  return CheckElement(Obj, Aansluiting, Msg, Repair, NoPrefix, [&] { return AansluitingChecks(Obj, Msg, Repair); });
}

bool CheckGMType(TGMType* GMType, std::string& Msg, bool Repair, bool NoPrefix) {
  if (GMType == nullptr) {
    // Replaces what Msg held, whereas the tests below append to it.
    Msg = Vertaal("GM-type") + " " + Vertaal("niet toegekend;") + " ";
    return false;
  }
  // Repair is passed as DescribeFirst: the description is then made before CheckNotEmpty can put a
  // random number in a blank Naam.
  return CheckWithPrefix(
      Msg, NoPrefix, Repair, [GMType] { return DescribeGMType(*GMType); },
      [&] { return CheckNotEmpty(GMType->Naam, "Naam", Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
