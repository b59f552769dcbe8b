// The positional section reader of [PROTECTION]: the differential
// protections that old files keep apart from their breakers. The model has
// no object for them: each is held while its records are read and then
// spread onto a node (a busbar group) or onto each breaker of its group,
// and released whatever the outcome. The versions differ in the layout of
// "#1" only.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "entry/loadutils_oud.h"
#include "formats/ketmar/read/possections.h"
#include "model/netutils.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

// "#1" behind the number and four fields read and dropped; the type name
// came with 8.9.
constexpr TPosField<TDifferentiaalBeveiliging> kSettings[] = {
    {frFloat, &TDifferentiaalBeveiliging::dIgroot},  {frFloat, &TDifferentiaalBeveiliging::Tgroot},
    {frFloat, &TDifferentiaalBeveiliging::dIgroter}, {frFloat, &TDifferentiaalBeveiliging::Tgroter},
    {frFloat, &TDifferentiaalBeveiliging::k1},       {frText, &TDifferentiaalBeveiliging::Typenaam, K89},
};

// The nominal voltage of a breaker's node; 0 without one.
double BreakerUnom(const TVermogenSchakelaar* Vs) {
  const TKnooppunt* knoop = GetSecundairKnooppunt(Vs, nullptr);
  return knoop != nullptr ? knoop->Unom : 0.0;
}

// The extra lines and the note of the protection onto an object it reaches.
void AddRemarks(const TDifferentiaalBeveiliging& B, TStringList& Bijzonderheden, std::string& Notitie) {
  Bijzonderheden.insert(Bijzonderheden.end(), B.Bijzonderheden.begin(), B.Bijzonderheden.end());
  if (!B.Notitie.empty()) AppendTextLine(Notitie, B.Notitie);
}

// A busbar group: the settings as read onto the node, with every breaker.
void ApplyToNode(const TDifferentiaalBeveiliging& B, TKnooppunt& K) {
  TKnooppuntDifferentiaalBeveiliging& d = K.DifferentiaalBeveiliging;
  d.Aanwezig = true;
  d.Actief = true;
  d.Type_.Naam = B.Typenaam;
  d.Type_.dIgroot = B.dIgroot;
  d.Type_.Tgroot = B.Tgroot;
  d.Type_.dIgroter = B.dIgroter;
  d.Type_.Tgroter = B.Tgroter;
  d.k1 = B.k1;
  AddRemarks(B, K.Bijzonderheden, K.Notitie);
  d.VermogenSchakelaars.insert(d.VermogenSchakelaars.end(), B.VermogenSchakelaars.begin(),
                               B.VermogenSchakelaars.end());
}

// Another group: each breaker without a differential protection of its own
// gets one, with the others as its other measuring points and the current
// settings scaled from the lowest voltage of the group to its own. A breaker
// whose node has no voltage keeps the settings unscaled, so no division by
// zero reaches a stored value.
void ApplyToBreakers(const TDifferentiaalBeveiliging& B) {
  double umin = 0.0;
  bool first = true;
  for (const TVermogenSchakelaar* vs : B.VermogenSchakelaars) {
    const double u = BreakerUnom(vs);
    umin = first ? u : std::min(umin, u);
    first = false;
  }
  for (TVermogenSchakelaar* vs : B.VermogenSchakelaars) {
    TBeveiligingDifferentiaal& d = vs->Differentiaal;
    if (d.Aanwezig) continue;
    d.Aanwezig = true;
    for (TVermogenSchakelaar* other : B.VermogenSchakelaars)
      if (other != vs) d.AndereMeetpunten.push_back(other);
    const double u = BreakerUnom(vs);
    const double scale = u != 0.0 ? umin / u : 1.0;
    d.Type_.Naam = B.Typenaam;
    d.Type_.dIgroot = B.dIgroot * scale;
    d.Type_.Tgroot = B.Tgroot;
    d.Type_.dIgroter = B.dIgroter * scale;
    d.Type_.Tgroter = B.Tgroter;
    d.k1 = B.k1;
    AddRemarks(B, vs->Bijzonderheden, vs->Notitie);
  }
}

// The finish: a bad value is the one message; an empty type name takes the
// "Type" values of the extra lines; then the settings go to the busbar node
// the group protects (none when every node has a protection already) or to
// its breakers. The protection itself is released by the caller.
void FinishDifferentiaalBeveiliging(TPosReader& R, TDifferentiaalBeveiliging& B, bool Bad) {
  if (Bad) {
    R.Fail(InvalidValueMessage(Vertaal("Differentiaalbeveiliging") + " " + std::to_string(B.Nr)));
    return;
  }
  if (B.Typenaam.empty()) B.Typenaam = GetBijzonderhedenValues(B.Bijzonderheden, "Type");
  TKnooppunt* knoop = nullptr;
  if (TryFindKnooppunt(B, knoop)) {
    if (knoop != nullptr) ApplyToNode(B, *knoop);
  } else {
    ApplyToBreakers(B);
  }
}

}  // namespace

void ReadProtectionSection(TPosReader& R) {
  ReadPosObjects<TDifferentiaalBeveiliging>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        auto b = std::make_unique<TDifferentiaalBeveiliging>();
        b->Nr = C.Int();
        C.Float();
        C.Bool();
        C.Text();
        C.Bool();
        ReadLayout<TDifferentiaalBeveiliging>(C, *b, kSettings, R.FileVersion());
        return b;
      },
      [&](std::string_view Tag, TFieldCursor& C, TDifferentiaalBeveiliging& B, bool&) {
        // "#2": breakers accepted before this line; a number without one is
        // passed over. "#9" is known and read no further.
        if (Tag == "#2") {
          while (!C.AtEnd())
            if (TVermogenSchakelaar* vs = VermogenSchakelaarByNumber(R.Tables(), C.Int()))
              B.VermogenSchakelaars.push_back(vs);
        } else if (Tag != "#9") {
          ReadExtraOrNote(R, Tag, C, B);
        }
      },
      [&](std::unique_ptr<TDifferentiaalBeveiliging> B, bool Bad) { FinishDifferentiaalBeveiliging(R, *B, Bad); });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
