// The Dorv form of the node and cable checks: a node's voltage window counts
// no capacitors or coils and a single-phase motor at its line voltage, and
// has fewer tests; a cable has exactly one part and carries the groups of
// customer connections spread along it.
#include "check/check_knoop_tak.h"

#include <string>

#include "check/check_product.h"
#include "check/check_tak.h"
#include "model/soort.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

bool KnooppuntChecks(TKnooppunt& k, std::string& Msg, bool Repair) {
  const TUnomWindow window = KnooppuntUnomWindow(k);
  return CheckNoQuotes(k.Naam, Vertaal("Naam"), Msg, Repair) &&
         CheckNoQuotes(k.ShortNaam, Vertaal("Korte naam"), Msg, Repair) && CheckNoQuotes(k.ID, "ID", Msg, Repair) &&
         CheckNoQuotes(k.Functie, Vertaal("Functie"), Msg, Repair) &&
         CheckFloatRange(k.Unom, window.Low, window.High, "Unom", Msg) &&
         CheckFloatRangeOrClamp(k.G, 0, 10, Vertaal("Gelijktijdigheid"), Msg, Repair, k.Notitie);
}

namespace {

// The rated current of the cable type that a part's Gselect selects; nil for
// Gselect 0 and for a Gselect outside 0 to 3 (Valid then False).
double* SelectedInom(TKabeltype& Type, int32_t Gselect, std::string& Field, bool& Valid) {
  Valid = true;
  switch (Gselect) {
    case 0: return nullptr;
    case 1: Field = "Inom1"; return &Type.Inom1;
    case 2: Field = "Inom2"; return &Type.Inom2;
    case 3: Field = "Inom3"; return &Type.Inom3;
    default: Valid = false; return nullptr;
  }
}

// The one part of a cable; GeenType is set for a part without cable type.
bool CheckKabeldeel(TKabeldeel& Deel, const std::string& Prefix, std::string& Msg, bool Repair, std::string& Note,
                    bool& GeenType) {
  if (!CheckFloatRangeOrClamp(Deel.Lengte, 0.5, CheckUnbounded, PrefixedLabel(Prefix, "lengte"), Msg, Repair, Note))
    return false;
  if (!Deel.Kabeltype) {
    GeenType = true;
    return false;
  }
  TKabeltype& type = *Deel.Kabeltype;
  std::string inomField;
  bool gselectValid = true;
  double* inom = SelectedInom(type, Deel.Gselect, inomField, gselectValid);
  const auto clamp = [&](double& Value, double Min, double Max, std::string_view Field) {
    return CheckFloatRangeOrClamp(Value, Min, Max, PrefixedLabel(Prefix, Field), Msg, Repair, Note);
  };
  // A Gselect outside 0 to 3 fails the part without a text of its own.
  return CheckNoQuotes(type.Naam, PrefixedLabel(Prefix, "Kabeltype"), Msg, Repair) &&
         CheckNoQuotes(type.ShortNaam, PrefixedLabel(Prefix, "Korte typenaam"), Msg, Repair) &&
         CheckNoQuotes(type.Info, PrefixedLabel(Prefix, "Info"), Msg, Repair) &&
         clamp(type.Unom, 0, CheckUnbounded, "Unom") && clamp(type.TR, 0, 100, "TR") &&
         clamp(type.C, 0, CheckUnbounded, "C") && clamp(type.C0, 0, CheckUnbounded, "C0") &&
         clamp(type.G1, 0, CheckUnbounded, "G1") && clamp(type.G2, 0, CheckUnbounded, "G2") &&
         clamp(type.G3, 0, CheckUnbounded, "G3") && gselectValid &&
         (inom == nullptr || clamp(*inom, 1, CheckUnbounded, inomField)) && clamp(type.TInom, 0, 100, "TInom") &&
         clamp(type.Ik1s, 0, CheckUnbounded, "Ik(1s)") && clamp(type.TIk1s, 0, 1000, "TIk(1s)") &&
         clamp(type.Frequentie, 0, 100, "Frequentie") && clamp(type.Loopsnelheid, 0, CheckUnbounded, "Loopsnelheid");
}

// A group of connections along the cable: its distances on the scale of 0 to
// 100 (each bound from the values as already clamped) and count, logged in
// the cable's note, then the connection itself behind the cable's text.
bool CheckKabelAansluiting(TKabelAansluiting& Groep, std::string& Msg, bool Repair, std::string& Note) {
  if (!CheckSmallIntRangeOrClamp(Groep.EersteAfstand, 0, 100, Vertaal("Eerste afstand"), Msg, Repair, Note))
    return false;
  const auto rest = static_cast<int16_t>(100 - Groep.EersteAfstand);
  if (!CheckSmallIntRangeOrClamp(Groep.ResterendeAfstand, 0, rest, Vertaal("Resterende afstand"), Msg, Repair, Note))
    return false;
  const auto tussen = static_cast<int16_t>(rest - Groep.ResterendeAfstand);
  return CheckSmallIntRangeOrClamp(Groep.TussenAfstand, 0, tussen, Vertaal("Tussenafstand"), Msg, Repair, Note) &&
         CheckSmallIntRangeOrClamp(Groep.Aantal, 0, 1000, Vertaal("Aantal"), Msg, Repair, Note) &&
         CheckAansluiting(Groep.Aansluiting.get(), Msg, Repair, true);
}

bool KabelChecks(TKabel& c, std::string& Msg, bool Repair, bool& GeenType) {
  if (!CheckTakKnooppunten(c, Msg, Repair)) return false;
  if (c.Kabeldelen.empty()) return FailCheck(Msg, "geen kabeldelen;");
  if (c.Kabeldelen.size() > 1) return FailCheck(Msg, "meerdere kabeldelen;");

  std::string& note = c.Notitie;
  if (!(CheckNoQuotes(c.Naam, Vertaal("Naam"), Msg, Repair) &&
        CheckNoQuotes(c.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
        CheckNoQuotes(c.SecVeld, Vertaal("Veld2"), Msg, Repair) &&
        CheckFloatRangeOrClamp(c.EigenBmax, 0, 150, "Bmax", Msg, Repair, note) &&
        CheckFloatRangeOrClamp(c.EigenBmaxmax, 0, 200, "Bmax", Msg, Repair, note)))
    return false;
  TKabeldeel* deel = c.Kabeldelen.front().get();
  if (deel != nullptr && !CheckKabeldeel(*deel, DeelLabel("kabeldeel", 1), Msg, Repair, note, GeenType)) return false;
  for (const auto& groep : c.Aansluitingen)
    if (groep && !CheckKabelAansluiting(*groep, Msg, Repair, note)) return false;
  return true;
}

}  // namespace


bool CheckKabel(TKabel* Kabel_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Kabel_ == nullptr) {
    Msg = NietToegekendMessage(TakSoortNoun(TTakSoort::Kabel));
    return false;
  }
  bool geenType = false;
  const bool ok =
      CheckTakWithPrefix(*Kabel_, Msg, Repair, NoPrefix, [&] { return KabelChecks(*Kabel_, Msg, Repair, geenType); });
  // A part without cable type: the message names only the part.
  if (geenType) Msg = DeelLabel("kabeldeel", 1) + Vertaal("type niet toegekend");
  return ok;
}

}  // namespace norvath::inline NORVATH_PRODUCT
