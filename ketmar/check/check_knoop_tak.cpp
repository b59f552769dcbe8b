// The Ketmar form of the node, rail-system, mutual-coupling, line and cable
// checks (the Dorv build has its own node and cable checks in
// dorv/check/check_knoop_tak.cpp); the link and reactance-coil checks and the
// voltage alignment are shared (check/check_tak.cpp).
#include "check/check_knoop_tak.h"

#include <cmath>
#include <string_view>

#include "check/check.h"
#include "check/check_tak.h"
#include "platform/Utils.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Smallest total reactance of a line or cable, and the repair values.
constexpr double MinTotaleX = 1e-7;
// Equal to MinTotaleX, so the value written lies exactly on the lower bound of the allowed total,
// not above it.
constexpr double RepairVerbindingdeelX = 1e-7;
// A thousand times MinTotaleX (0.0001 against 1e-7). It is written to the cable type, while the
// line's value goes to a part.
constexpr double RepairKabeltypeX = 0.0001;

// The electrode configuration must suit the kind of installation. The texts
// carry no "; " behind them.
bool CheckElektrodeConfiguratie(const TKnooppuntInstallatie& Installatie, std::string& Msg) {
  // An unknown configuration passes for every kind of installation, so only a configuration that
  // was really chosen can fail. There is no Repair argument here: an unsuitable choice is reported
  // and left as it is.
  const TElektrodeConfiguratie ec = Installatie.ElektrodeConfiguratie;
  if (ec == ecOnbekend) return true;
  // Kinds of installation not listed accept any configuration. For example, ecHOA passes for
  // itOpenlucht, fails for itKabel, and is not looked at in the default case.
  switch (Installatie.Type_) {
    case itOpenlucht:
      if (ec == ecVOA || ec == ecHOA) return true;
      Msg += Vertaal("Elektrodeconfiguratie voor openlucht installatie moet HOA of VOA zijn!");
      return false;
    case itSchakelinstallatie:
    case itKabel:
    case itMotorveld:
      if (ec == ecVCB || ec == ecVCBB || ec == ecHCB) return true;
      Msg += Vertaal("Elektrodeconfiguratie voor gesloten installatie moet VCB, VCBB of HCB zijn!");
      return false;
    default: return true;
  }
}

// ---- Parts ----

bool CheckVerbindingdeel(TVerbindingdeel& Deel, const std::string& Prefix, std::string& Msg, bool Repair,
                         std::string& Note) {
  // The chain stops at the first check that returns false; the fields after it are then neither
  // tested nor repaired. A new check therefore also decides, by its place, which failure is
  // reported first.
  return CheckNoQuotes(Deel.Omschrijving, PrefixedLabel(Prefix, "Omschrijving"), Msg, Repair) &&
         CheckFloatRangeOrClamp(Deel.TR, 0, 100, PrefixedLabel(Prefix, "TR"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.C, 0, CheckUnbounded, PrefixedLabel(Prefix, "C"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.C0, 0, CheckUnbounded, PrefixedLabel(Prefix, "C0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.Inom, 1, CheckUnbounded, PrefixedLabel(Prefix, "Inom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.TInom, 0, 100, PrefixedLabel(Prefix, "TInom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.Ik1s, 0, CheckUnbounded, PrefixedLabel(Prefix, "Ik(1s)"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.TIk1s, 0, 1000, PrefixedLabel(Prefix, "TIk(1s)"), Msg, Repair, Note);
}

// The rated current of the cable type that a part's Gselect (0 to 3) names,
// and its field name.
double& SelectedInom(TKabeltype& Type, int32_t Gselect, std::string& Field) {
  // The result is a reference into the type itself, so a repair made through it changes the stored
  // current and not a copy. The default branch serves 0 and also any value outside 1 to 3, so a
  // reference is returned in every case.
  switch (Gselect) {
    case 1: Field = "Inom1"; return Type.Inom1;
    case 2: Field = "Inom2"; return Type.Inom2;
    case 3: Field = "Inom3"; return Type.Inom3;
    default: Field = "Inom0"; return Type.Inom0;
  }
}

// Checks the part's own values first and its cable type after that. The order matters: Gselect has
// to be within 0 to 3 before it picks the rated current, and the type has to exist before it is
// read.
bool CheckKabeldeel(TKabeldeel& Deel, const std::string& Prefix, std::string& Msg, bool Repair, std::string& Note) {
  // The number of parallel cables goes through CheckRange, which gets no Repair flag and no note:
  // a count such as 0 or 12 is refused in repair mode too. The other three values may be repaired.
  if (!(CheckFloatRangeOrClamp(Deel.Lengte, 1, CheckUnbounded, PrefixedLabel(Prefix, "lengte"), Msg, Repair, Note) &&
        CheckRange(Deel.Parallel, 1, 9, PrefixedLabel(Prefix, "Aantal parallel"), Msg) &&
        CheckFloatRangeOrReset(Deel.Rf, 0.1, 2, 1, PrefixedLabel(Prefix, "Belastbaarheidsfactor"), Msg, Repair, Note) &&
        CheckIntRangeOrClamp(Deel.Gselect, 0, 3, PrefixedLabel(Prefix, "Gselect"), Msg, Repair, Note)))
    return false;
  // A missing type fails in repair mode as well, since there is nothing to derive one from. This
  // test must stay ahead of the dereference below.
  if (!Deel.Kabeltype) {
    Msg += Prefix + Vertaal("type niet toegekend") + "; ";
    return false;
  }
  // Bound by reference, so the repairs below land in the type object that the part points to.
  TKabeltype& type = *Deel.Kabeltype;
  std::string inomField;
  // Only the selected current has to be 1 or more. With Gselect 2 it is Inom2 that is tested, and
  // reported under that name; the other three may hold any value.
  double& inom = SelectedInom(type, Deel.Gselect, inomField);
  return CheckNoQuotes(type.Naam, PrefixedLabel(Prefix, "Kabeltype"), Msg, Repair) &&
         CheckNoQuotes(type.ShortNaam, PrefixedLabel(Prefix, "Korte typenaam"), Msg, Repair) &&
         CheckNoQuotes(type.Info, PrefixedLabel(Prefix, "Info"), Msg, Repair) &&
         CheckFloatRangeOrClamp(type.Unom, 0, CheckUnbounded, PrefixedLabel(Prefix, "Unom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.TR, 0, 100, PrefixedLabel(Prefix, "TR"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.C, 0, CheckUnbounded, PrefixedLabel(Prefix, "C"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.C0, 0, CheckUnbounded, PrefixedLabel(Prefix, "C0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.G1, 0, CheckUnbounded, PrefixedLabel(Prefix, "G1"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.G2, 0, CheckUnbounded, PrefixedLabel(Prefix, "G2"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.G3, 0, CheckUnbounded, PrefixedLabel(Prefix, "G3"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(inom, 1, CheckUnbounded, PrefixedLabel(Prefix, inomField), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.TInom, 0, 100, PrefixedLabel(Prefix, "TInom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.Ik1s, 0, CheckUnbounded, PrefixedLabel(Prefix, "Ik(1s)"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.TIk1s, 0, 1000, PrefixedLabel(Prefix, "TIk(1s)"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.Frequentie, 0, 100, PrefixedLabel(Prefix, "Frequentie"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.Loopsnelheid, 0, CheckUnbounded, PrefixedLabel(Prefix, "Loopsnelheid"), Msg, Repair,
                                Note);
}

// Magnitudes of the total reactance at 50 Hz, without temperature correction.
double KabelTotaleX(const TKabel& Kabel_) { return std::fabs(GetKabelTotaal(&Kabel_, 50, false, 0, 0, "X")); }
// The absolute value makes a total of -0.2 count as 0.2, so a negative reactance is accepted and
// only a total close to zero falls below MinTotaleX.
double VerbindingTotaleX(const TVerbinding& Verbinding_) {
  return std::fabs(GetVerbindingTotaal(&Verbinding_, false, 0, "X"));
}

// ---- The checks themselves, appending to an emptied message ----

}  // namespace

// Works in three stages: names and ranges, then the electrode configuration, then the differential
// protection. A stage runs only when the one before it passed. The function adds to Msg and
// neither empties it nor puts the node's description in front; that is left to the caller.
bool KnooppuntChecks(TKnooppunt& k, std::string& Msg, bool Repair) {
  // An alias of the node's own remark, handed to the repairing checks so that what they note stays
  // with the node.
  std::string& note = k.Notitie;
  // Taken before the checks start, so the window for Unom rests on the node as it was handed in
  // and not on values repaired further down.
  const TUnomWindow window = KnooppuntUnomWindow(k);

  // A node always owns its rail type; without one there is no name to clean.
  std::string geenRailtype;
  std::string& railtypeNaam = k.Railtype ? k.Railtype->Naam : geenRailtype;
  const std::string klant = Vertaal("Klant") + ".";

  // Unom is the one number here checked without repair: a voltage outside the window fails in
  // either mode. The names come first, so a quote that cannot be removed hides any range failure
  // behind it.
  const bool ok = CheckNoQuotes(k.Naam, Vertaal("Naam"), Msg, Repair) &&
                  CheckNoQuotes(k.ShortNaam, Vertaal("Korte naam"), Msg, Repair) &&
                  CheckNoQuotes(k.ID, "ID", Msg, Repair) &&
                  CheckNoQuotes(k.Functie, Vertaal("Functie"), Msg, Repair) &&
                  CheckNoQuotes(railtypeNaam, Vertaal("Railtype"), Msg, Repair) &&
                  CheckFloatRangeOrClamp(k.EigenUmin, 0, 1.5, "Umin", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigenUmax, 0, 2, "Umax", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigendUmax, 0, 50, "dUmax", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigenBmax, 0, 150, "Bmax", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigenBmaxmax, 0, 200, "Bmax", Msg, Repair, note) &&
                  CheckNoQuotes(k.Klant.EAN, klant + "EAN", Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Naam, PrefixedLabel(klant, "Naam"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Adres, PrefixedLabel(klant, "Adres"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Postcode, PrefixedLabel(klant, "Postcode"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Woonplaats, PrefixedLabel(klant, "Woonplaats"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.FysiekNetvlak, PrefixedLabel(klant, "Netvlak"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Contract, PrefixedLabel(klant, "Contract"), Msg, Repair) &&
                  CheckNoQuotes(k.Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
                  CheckFloatRange(k.Unom, window.Low, window.High, "Unom", Msg) &&
                  CheckFloatRangeOrClamp(k.G, 0, 10, Vertaal("Gelijktijdigheid"), Msg, Repair, note);
  // The electrode and protection checks below are skipped after a failure, and the repairs already
  // made stay in the node.
  if (!ok) return false;
  if (!CheckElektrodeConfiguratie(k.Installatie, Msg)) return false;

  // The protection's settings count only where it is present. A node without it passes whatever k1
  // and k2 hold, and they are not repaired either.
  TKnooppuntDifferentiaalBeveiliging& diff = k.DifferentiaalBeveiliging;
  if (!diff.Aanwezig) return true;
  // k2 may be negative: its limits are the same unbounded value with either sign, while k1 must
  // lie between 0 and 1.
  return CheckDifferentiaalType(diff.Type_, Msg, Repair, note) &&
         CheckFloatRangeOrClamp(diff.k1, 0, 1, "k1", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(diff.k2, -CheckUnbounded, CheckUnbounded, "k2", Msg, Repair, note);
}

namespace {

// The caller has already ruled out a null RailSysteem. Only the name can be repaired; unequal
// voltages are reported, as nothing here tells which node is right.
bool RailSysteemChecks(TRailSysteem* RailSysteem, std::string& Msg, bool Repair) {
  if (!CheckNoQuotes(RailSysteem->Naam, Vertaal("Naam"), Msg, Repair)) return false;
  // Every pair, compared exactly. A missing node has no voltage to compare.
  for (const TKnooppunt* a : RailSysteem->Knooppunten) {
    // Without this test, and the same one in the inner loop, a missing node would be read through
    // a null pointer.
    if (a == nullptr) continue;
    for (const TKnooppunt* b : RailSysteem->Knooppunten) {
      if (b == nullptr) continue;
      // No tolerance is applied: 10 and 10 pass, 10 and 10.5 fail at the first such pair. The
      // inner loop also meets the node itself, which matters only for a voltage that is not a
      // number: that is unequal even to itself, so a single such node fails.
      if (!(a->Unom == b->Unom)) return FailCheck(Msg, "knooppunten hebben ongelijke spanning;");
    }
  }
  // Also reached for a system without nodes, which therefore passes.
  return true;
}

}  // namespace

// ---- Nodes, rail systems, mutual couplings ----


bool CheckRailSysteem(TRailSysteem* RailSysteem, std::string& Msg, bool Repair, bool NoPrefix) {
  // The message is assigned here and not appended, so it replaces whatever Msg held. Returning at
  // once keeps the lambdas below from reading through the null pointer.
  if (RailSysteem == nullptr) {
    Msg = NietToegekendMessage(Vertaal("railsysteem"));
    return false;
  }
  // The third argument tells whether repair is about to change the name. It is worked out before
  // the call, while the name still holds its quote; asked after the checks, the answer could be
  // different.
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(RailSysteem->Naam), [RailSysteem] { return DescribeRailSysteem(*RailSysteem); },
      [&] { return RailSysteemChecks(RailSysteem, Msg, Repair); });
}

// Checks only that both connections exist, and changes nothing: there is no Repair parameter,
// hence the fixed false passed to CheckWithPrefix.
bool CheckMutueel(TMutueel* Mutueel, std::string& Msg, bool NoPrefix) {
  if (Mutueel == nullptr) {
    Msg = NietToegekendMessage(Vertaal("mutueel"));
    return false;
  }
  return CheckWithPrefix(Msg, NoPrefix, false, [Mutueel] { return DescribeMutueel(*Mutueel); }, [&] {
    // When both connections are missing, only the first is reported.
    if (Mutueel->Verbinding1 == nullptr) return FailCheck(Msg, "eerste verbinding niet toegekend;");
    if (Mutueel->Verbinding2 == nullptr) return FailCheck(Msg, "tweede verbinding niet toegekend;");
    return true;
  });
}

// ---- Lines and cables ----

namespace {

// Unlike most checks here, a failure does not end the function at once: ok is carried past the
// reactance repair, so a line that fails on a name or a part can still get its reactance.
bool VerbindingChecks(TVerbinding& v, std::string& Msg, bool Repair) {
  if (!CheckTakKnooppunten(v, Msg, Repair)) return false;
  // An empty list ends the check here, which is what allows front() to be used further down.
  if (v.Verbindingdelen.empty()) return FailCheck(Msg, "geen verbindingdelen;");

  // A line's name is never repaired.
  bool ok = CheckNoQuotes(v.Naam, Vertaal("Naam"), Msg, false) &&
            CheckNoQuotes(v.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
            CheckNoQuotes(v.SecVeld, Vertaal("Veld2"), Msg, Repair);
  // Counts positions in the list, starting at 1 for the first part. Empty entries count too, so
  // with the second entry empty the next part is still reported as number 3.
  size_t nummer = 0;
  for (const auto& deel : v.Verbindingdelen) {
    // Also covers a failure in the names above: no part is then checked at all.
    if (!ok) break;
    ++nummer;
    if (deel) ok = CheckVerbindingdeel(*deel, DeelLabel("verbindingdeel", nummer), Msg, Repair, v.Notitie);
  }

  // A line without reactance cannot be calculated: give its first part a
  // small one.
  if (Repair && VerbindingTotaleX(v) < MinTotaleX && v.Verbindingdelen.front())
    v.Verbindingdelen.front()->X = RepairVerbindingdeelX;
  if (!ok) return false;
  // The total is computed anew, so a repaired line is judged by the value it has now. A line that
  // was not repaired and has no reactance fails here.
  return CheckFloatRange(VerbindingTotaleX(v), MinTotaleX, CheckUnbounded, Vertaal("Totale X"), Msg);
}

// Follows the same path as the line check, with two differences: the cable's name may be repaired,
// and the reactance is set on the types of all parts and not on the first part only.
bool KabelChecks(TKabel& c, std::string& Msg, bool Repair) {
  if (!CheckTakKnooppunten(c, Msg, Repair)) return false;
  // Without parts there is no type that could receive a reactance, so this fails in repair mode
  // too.
  if (c.Kabeldelen.empty()) return FailCheck(Msg, "geen kabeldelen;");

  std::string& note = c.Notitie;
  bool ok = CheckNoQuotes(c.Naam, Vertaal("Naam"), Msg, Repair) &&
            CheckNoQuotes(c.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
            CheckNoQuotes(c.SecVeld, Vertaal("Veld2"), Msg, Repair) &&
            CheckFloatRangeOrClamp(c.EigenBmax, 0, 150, "Bmax", Msg, Repair, note) &&
            CheckFloatRangeOrClamp(c.EigenBmaxmax, 0, 200, "Bmax", Msg, Repair, note);
  size_t nummer = 0;
  for (const auto& deel : c.Kabeldelen) {
    if (!ok) break;
    // Raised before the test for an empty entry, so the number in a message is the part's position
    // in the list.
    ++nummer;
    if (deel) ok = CheckKabeldeel(*deel, DeelLabel("kabeldeel", nummer), Msg, Repair, note);
  }

  // A cable without reactance cannot be calculated: give every part's type a
  // small one. A part without a type has nothing to set (and has failed).
  if (Repair && KabelTotaleX(c) < MinTotaleX) {
    // Each type found is overwritten, also one whose own X was not zero, because the total decides
    // and not the single part. Parts checked before a failure as well as those after it are
    // included.
    for (const auto& deel : c.Kabeldelen)
      if (deel && deel->Kabeltype) deel->Kabeltype->X = RepairKabeltypeX;
  }
  // Comes after the reactance repair on purpose: an earlier return would leave a cable with a bad
  // name without its reactance.
  if (!ok) return false;
  return CheckFloatRange(KabelTotaleX(c), MinTotaleX, CheckUnbounded, Vertaal("Totale X"), Msg);
}

}  // namespace

bool CheckVerbinding(TVerbinding* Verbinding_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Verbinding_ == nullptr) {
    Msg = NietToegekendMessage(TakSoortNoun(TTakSoort::Verbinding));
    return false;
  }
  // The lambda holds Msg by reference, so the checks write to the same message that
  // CheckTakWithPrefix works on.
  return CheckTakWithPrefix(*Verbinding_, Msg, Repair, NoPrefix,
                            [&] { return VerbindingChecks(*Verbinding_, Msg, Repair); });
}

// The null test comes first because both the call below and its lambda dereference Kabel_.
bool CheckKabel(TKabel* Kabel_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Kabel_ == nullptr) {
    Msg = NietToegekendMessage(TakSoortNoun(TTakSoort::Kabel));
    return false;
  }
  return CheckTakWithPrefix(*Kabel_, Msg, Repair, NoPrefix, [&] { return KabelChecks(*Kabel_, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
