/*
 * Tests protection settings and the secondary objects that carry them, and in repair mode corrects
 * what has a repair. An object check enters through CheckSecundair, which handles a missing object
 * and the message prefix, and then tests the host, the name and the side before any type record or
 * value of its own. Where related fields have repairs, the order is ranges, repairs, and then the
 * rules between the fields, which are tested only when the ranges passed. In curves and stages a
 * current of 0 stands for a point or stage that is not set. Msg collects the failures, Note the
 * logged repairs.
 */
#include "check/check_beveiliging.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Utils.h"
#include "model/bevutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// "I[3]", "t[12]": the label of one point of a 16-point curve, joined only
// when a message or a note names it.
TCheckLabel PointLabel(std::string_view Name, int i) { return TCheckLabel::Indexed(Name, i); }

// ---- Curves of 16 current-time points (current-protection kind 0, fuses) ----

// Ranges of the currents, then (when they passed) of the times, each ending
// at its first failure.
bool CheckCurveRanges(TOffsetArray<double, 1, 16>& I, TOffsetArray<double, 1, 16>& t, std::string& Msg, bool Repair,
                      std::string& Note) {
  // A failure here returns before any time is looked at. The lower bound of 0 matters to the point
  // repairs and tests, which tell a set point from an unset one by comparing with exactly 0.
  for (int i = 1; i <= 16; ++i)
    if (!CheckFloatRangeOrClamp(I[i], 0, CheckUnbounded, PointLabel("I", i), Msg, Repair, Note)) return false;
  for (int i = 1; i <= 16; ++i)
    if (!CheckFloatRangeOrClamp(t[i], 0, CheckUnbounded, PointLabel("t", i), Msg, Repair, Note)) return false;
  // Reaching this point says only that each value lies in its own range. Whether currents and
  // times belong together, and whether the curve falls, is left to the callers.
  return true;
}

// A point with a current but no time gets the shortest time; a point without
// current loses its time.
void RepairCurvePoints(const TOffsetArray<double, 1, 16>& I, TOffsetArray<double, 1, 16>& t, std::string& Note) {
  // For example, I 100 with t 0 gets t 0.001, and I 0 with t 5 gets t 0. A point with both at 0 is
  // unused and stays as it is. Only times change, so the currents keep the values that the range
  // test left.
  for (int i = 1; i <= 16; ++i) {
    if (I[i] == 0 && t[i] > 0)
      AdjustDouble(t[i], 0, PointLabel("t", i).Text(), Note);
    else if (I[i] > 0 && t[i] == 0)
      AdjustDouble(t[i], 0.001, PointLabel("t", i).Text(), Note);
  }
}

// Every point of which exactly one of current and time is 0 is reported.
void TestCurvePoints(const TOffsetArray<double, 1, 16>& I, const TOffsetArray<double, 1, 16>& t, std::string& Msg,
                     bool& Ok) {
  // The comparison is true when just one of the two is 0. The loop does not stop at the first hit:
  // with faulty points 3 and 7 the message gets two texts, and Ok ends up false.
  for (int i = 1; i <= 16; ++i)
    if ((I[i] == 0) != (t[i] == 0))
      AppendCheckFailure(Msg, Vertaal("punt") + " " + std::to_string(i) + " " + Vertaal("in curve heeft I of t nul"),
                         Ok);
}

// ---- Stages of a current-protection type ----

// A stage without current keeps no time.
void RepairZeroStage(double Current, double& Time, std::string_view TimeLabel, std::string& Note) {
  // Clearing the time of an unset stage also keeps that stage out of the time exchanges that
  // follow. With t> 1 and a leftover t>> 5 beside I>> 0, RepairTimeOrder would otherwise move the
  // 5 to the first stage.
  if (Current == 0 && Time > 0) AdjustDouble(Time, 0, TimeLabel, Note);
}

// A lower stage (Ia, Ta) whose current lies above a set higher stage (Ib,
// Tb) swaps currents with it. The times follow when that puts them in order
// (the higher stage the faster); otherwise the swap is noted.
void RepairCurrentOrder(double& Ia, double& Ta, double& Ib, double& Tb, std::string_view Line, std::string& Note) {
  // A higher stage with current 0 is not set and takes no part, and equal currents count as
  // ordered.
  if (!(Ib > 0 && Ia > Ib)) return;
  std::swap(Ia, Ib);
  // I> 500 with t> 0.3 and I>> 200 with t>> 1 become 200 with 1 and 500 with 0.3: the stages
  // change places as a whole and no line is written here. With t> 1 and t>> 0.3 the times already
  // fit the new order, so only the currents move and the line is added.
  if (Tb >= Ta)
    std::swap(Ta, Tb);
  else
    AppendMessageLine(Note, Vertaal(Line));
}

// A higher stage slower than a set lower stage swaps times with it.
void RepairTimeOrder(double& Ta, double& Tb, std::string_view Line, std::string& Note) {
  // A lower stage without a time takes no part. With t> 0.3 and t>> 1 the times become 1 and 0.3
  // while both currents stay where they are; equal times are left alone.
  if (!(Ta > 0 && Tb > Ta)) return;
  std::swap(Ta, Tb);
  AppendMessageLine(Note, Vertaal(Line));
}

// The definite-time stage repairs of kinds 1 and 41, in their order.
void RepairDefiniteStages(TStroomType& T, std::string& Note) {
  RepairZeroStage(T.Igroot, T.Tgroot, "t>", Note);
  RepairZeroStage(T.Igroter, T.Tgroter, "t>>", Note);
  RepairZeroStage(T.Igrootst, T.Tgrootst, "t>>>", Note);
  // The pairs 1-2, 1-3 and 2-3 together sort three set currents: 300, 200, 100 goes through 200,
  // 300, 100 and 100, 300, 200 to 100, 200, 300. The time exchange of the same pair covers stages
  // whose currents were already in order but of which the higher one is the slower.
  RepairCurrentOrder(T.Igroot, T.Tgroot, T.Igroter, T.Tgroter, "I> en I>> omgedraaid", Note);
  RepairTimeOrder(T.Tgroot, T.Tgroter, "t> en t>> omgedraaid", Note);
  RepairCurrentOrder(T.Igroot, T.Tgroot, T.Igrootst, T.Tgrootst, "I> en I>>> omgedraaid", Note);
  RepairTimeOrder(T.Tgroot, T.Tgrootst, "t> en t>>> omgedraaid", Note);
  RepairCurrentOrder(T.Igroter, T.Tgroter, T.Igrootst, T.Tgrootst, "I>> en I>>> omgedraaid", Note);
  RepairTimeOrder(T.Tgroter, T.Tgrootst, "t>> en t>>> omgedraaid", Note);
}

// The inverse-time kinds: the upper stages' zero repairs and the current
// exchanges, no time-only exchanges.
void RepairInverseStages(TStroomType& T, std::string& Note) {
  RepairZeroStage(T.Igroter, T.Tgroter, "t>>", Note);
  RepairZeroStage(T.Igrootst, T.Tgrootst, "t>>>", Note);
  // The pairs come in the same order as for the definite-time stages, so three set currents end up
  // ascending here too.
  RepairCurrentOrder(T.Igroot, T.Tgroot, T.Igroter, T.Tgroter, "I> en I>> omgedraaid", Note);
  RepairCurrentOrder(T.Igroot, T.Tgroot, T.Igrootst, T.Tgrootst, "I> en I>>> omgedraaid", Note);
  RepairCurrentOrder(T.Igroter, T.Tgroter, T.Igrootst, T.Tgrootst, "I>> en I>>> omgedraaid", Note);
}

// The stage rules; every failing rule is reported. WithFirst adds the rule
// on I>, WithThird those on I>>>.
void TestStages(const TStroomType& T, bool WithFirst, bool WithThird, std::string& Msg, bool& Ok) {
  if (WithFirst && T.Igroot == 0 && T.Tgroot > 0) AppendCheckFailure(Msg, Vertaal("I> is nul"), Ok);
  if (T.Igroter == 0 && T.Tgroter > 0) AppendCheckFailure(Msg, Vertaal("I>> is nul"), Ok);
  if (WithThird && T.Igrootst == 0 && T.Tgrootst > 0) AppendCheckFailure(Msg, Vertaal("I>>> is nul"), Ok);
  // The order rules apply only to a higher stage that is set: I> 500 with I>> 0 passes, with I>>
  // 200 it fails, and equal currents pass.
  if (T.Igroter > 0 && T.Igroot > T.Igroter) AppendCheckFailure(Msg, Vertaal("I>> is kleiner dan I>"), Ok);
  if (WithThird && T.Igrootst > 0 && T.Igroter > T.Igrootst)
    AppendCheckFailure(Msg, Vertaal("I>>> is kleiner dan I>>"), Ok);
}

// Kind 0: the curve.
bool CheckStroomCurve(TStroomType& T, std::string& Msg, bool Repair, std::string& Note) {
  bool ok = CheckCurveRanges(T.I, T.t, Msg, Repair, Note);
  // Runs even when a range failed, so the points are still corrected although the check returns
  // false. It has to come before TestCurvePoints, which would otherwise report the very points
  // that a repair settles.
  if (Repair) RepairCurvePoints(T.I, T.t, Note);
  if (!ok) return false;
  TestCurvePoints(T.I, T.t, Msg, ok);
  // The shape of the curve is judged only when no point lacks its current or its time. It has no
  // repair, so a rising curve fails in repair mode as well.
  if (ok && IsStroomTypeCurveUnordered(T)) AppendCheckFailure(Msg, Vertaal("karakteristiek is stijgend"), ok);
  return ok;
}

// Kinds 1 and 41: definite-time stages.
bool CheckStroomDefinite(TStroomType& T, std::string& Msg, bool Repair, std::string& Note) {
  // Binds the message, the mode and the note, so that a chain shows only field, limits and label.
  // The field goes in by reference, as a clamp has to change the type record itself.
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  // The first failure ends this chain, and the limits of kind 41 below are then skipped too.
  bool ok = range(T.Igroot, 0, CheckUnbounded, "I>") && range(T.Tgroot, 0, CheckUnbounded, "t>") &&
            range(T.Igroter, 0, CheckUnbounded, "I>>") && range(T.Tgroter, 0, CheckUnbounded, "t>>") &&
            range(T.Igrootst, 0, CheckUnbounded, "I>>>") && range(T.Tgrootst, 0, CheckUnbounded, "t>>>") &&
            range(T.Afval, 0.5, 1, Vertaal("Afval-aanspreekverhouding")) &&
            range(T.Treset, 0, CheckUnbounded, "t,reset");
  // With I> 100, Ilt must be at least 100, I>> must be 0 or at least 125, and I>>> must be 0 or at
  // least 150. The last test compares Ist squared times t>> with Ilt to the power Alfa times t>.
  // Ist 1000 with t>> 0.1 gives 100000, and Ilt 200 with Alfa 2 and t> 10 gives 400000, so that
  // passes. This last limit is only tested, as there is no single field to clamp.
  if (ok && T.InstellingSoort == 41) {
    // Each lower bound is the named stage as it stands at that test.
    ok = range(T.Tgrootst, 0, 2, "t>>>") && range(T.Ilt, T.Igroot, CheckUnbounded, "@I") &&
         (T.Igroter == 0 || range(T.Igroter, 1.25 * T.Igroot, CheckUnbounded, "I>>")) &&
         (T.Ist == 0 || range(T.Ist, T.Igroter, CheckUnbounded, "@I")) &&
         (T.Igrootst == 0 || range(T.Igrootst, 1.5 * T.Igroot, CheckUnbounded, "I>>>")) &&
         range(T.Alfa, 2, 4, "Alfa") &&
         // Every factor is bounded here (Ilt and Ist at most about 1e30, Alfa
         // at most about 4), so both sides of the I²t limit are finite.
         CheckFloatRange(T.Ist * T.Ist * T.Tgroter, 0, std::pow(T.Ilt, T.Alfa) * T.Tgroot, "@I\xC2\xB2t", Msg);
  }
  // Comes before TestStages so that the rules see the exchanged stages: I> 500 with I>> 200 is put
  // in order here and no longer reported. The repair also runs when a range failed, but the rules
  // are then left out.
  if (Repair) RepairDefiniteStages(T, Note);
  if (ok) TestStages(T, true, true, Msg, ok);
  return ok;
}

// Kinds 11 to 15 and 21: inverse time. t> is not a setting of these kinds.
bool CheckStroomInverse(TStroomType& T, std::string& Msg, bool Repair, std::string& Note) {
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  // I> starts at 1 instead of 0 here, so a passing first stage is always set. That is why
  // TestStages is called below without its rule on an I> of 0.
  bool ok = range(T.Igroot, 1, CheckUnbounded, "I>") && range(T.Igroter, 0, CheckUnbounded, "I>>") &&
            range(T.Tgroter, 0, CheckUnbounded, "t>>") && range(T.Igrootst, 0, CheckUnbounded, "I>>>") &&
            range(T.Tgrootst, 0, CheckUnbounded, "t>>>") &&
            range(T.Afval, 0.5, 1, Vertaal("Afval-aanspreekverhouding")) && range(T.m, 0.001, 100, "m") &&
            range(T.Id, 2, 50, "Id");
  // Alfa, Beta, c, d and e are tested for kind 21 only. For kinds 11 to 15 their values are not
  // looked at.
  if (ok && T.InstellingSoort == 21)
    ok = range(T.Alfa, -10, 10, "Alfa") && range(T.Beta, 0.01, 1000, "Beta") && range(T.c, -10, 10, "c") &&
         range(T.d, -10, 10, "d") && range(T.e, 0, 10, "e");
  if (Repair) RepairInverseStages(T, Note);
  if (ok) TestStages(T, false, true, Msg, ok);
  return ok;
}

// Kinds 31 and 32: I> and m; the stage rules are never repaired.
bool CheckStroomIm(TStroomType& T, std::string& Msg, bool Repair, std::string& Note) {
  bool ok = CheckFloatRangeOrClamp(T.Igroot, 1, CheckUnbounded, "I>", Msg, Repair, Note) &&
            CheckFloatRangeOrClamp(T.m, 0.001, 100, "m", Msg, Repair, Note);
  // With both flags off only the rules on I>> remain: a time without a current, and a set I>>
  // below I>. As nothing here changes those fields, such a failure stays in repair mode.
  if (ok) TestStages(T, false, false, Msg, ok);
  return ok;
}

}  // namespace

// ---- Protection types ----

bool CheckDifferentiaalType(RDifferentiaalType& Type_, std::string& Msg, bool Repair, std::string& Note) {
  // Follows the order of the current-protection types: ranges, clearing the times of unset stages,
  // then the rules between current and time. Note belongs to the caller, since the type record has
  // none of its own to log in.
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  bool ok = CheckNoQuotes(Type_.Naam, Vertaal("Differentiaalbeveiligingstype"), Msg, Repair) &&
            range(Type_.Tinput, 0, 1, "t,input") && range(Type_.Toutput, 0, 1, "t,output") &&
            range(Type_.dIgroot, 0, CheckUnbounded, "dI>") && range(Type_.Tgroot, 0, CheckUnbounded, "t>") &&
            range(Type_.dIgroter, 0, CheckUnbounded, "dI>>") && range(Type_.Tgroter, 0, CheckUnbounded, "t>>") &&
            range(Type_.m, 0.001, 100, "m") && range(Type_.dId, 2, 50, "dId");
  if (Repair) {
    // This repair and the matching rule below are limited to kind 1. For other kinds a t> above 0
    // beside dI> 0 is neither changed nor reported, while the second stage is treated alike for
    // every kind.
    if (Type_.InstellingSoort == 1) RepairZeroStage(Type_.dIgroot, Type_.Tgroot, "t>", Note);
    RepairZeroStage(Type_.dIgroter, Type_.Tgroter, "t>>", Note);
  }
  if (!ok) return false;
  if (Type_.InstellingSoort == 1 && Type_.dIgroot == 0 && Type_.Tgroot > 0)
    AppendCheckFailure(Msg, Vertaal("dI> is nul"), ok);
  if (Type_.dIgroter == 0 && Type_.Tgroter > 0) AppendCheckFailure(Msg, Vertaal("dI>> is nul"), ok);
  // dI> 0.5 with dI>> 0.2 fails in repair mode as well, since these stages are not exchanged as
  // those of a current protection are. A dI>> of 0 is not set and passes.
  if (Type_.dIgroter > 0 && Type_.dIgroter < Type_.dIgroot)
    AppendCheckFailure(Msg, Vertaal("dI>> is kleiner dan dI>"), ok);
  return ok;
}

// Names and the input and output times are tested for every kind. InstellingSoort then decides
// which of the other fields count, so a value outside its range in a field that the kind does not
// use goes unreported.
bool CheckStroomType(TStroomType& Type_, std::string& Msg, bool Repair, std::string& Note) {
  if (!CheckNoQuotes(Type_.Naam, Vertaal("Stroombeveiligingstype"), Msg, Repair) ||
      !CheckNoQuotes(Type_.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) ||
      !CheckFloatRangeOrClamp(Type_.Tinput, 0, 1, "t,input", Msg, Repair, Note) ||
      !CheckFloatRangeOrClamp(Type_.Toutput, 0, 1, "t,output", Msg, Repair, Note))
    return false;
  switch (Type_.InstellingSoort) {
    // For this kind no settings are tested beyond the names and times above.
    case -1: return true;
    case 0: return CheckStroomCurve(Type_, Msg, Repair, Note);
    case 1:
    case 41: return CheckStroomDefinite(Type_, Msg, Repair, Note);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 21: return CheckStroomInverse(Type_, Msg, Repair, Note);
    case 31:
    case 32: return CheckStroomIm(Type_, Msg, Repair, Note);
    default: {
      // AppendCheckFailure turns ok false, so a kind that is not listed ends in a failure in both
      // modes. The kind itself is not repaired, because no replacement could be derived from the
      // other fields here.
      bool ok = true;
      AppendCheckFailure(Msg, Vertaal("onjuiste instellingsoort voor stroombeveiliging"), ok);
      return ok;
    }
  }
}

// Unom is the nominal voltage that the stages are compared with. The breaker check passes 0 when
// its host yields no node, and then only the ranges and the rules between the stages are tested.
bool CheckSpanningType(TSpanningType& Type_, double Unom, std::string& Msg, bool Repair, std::string& Note) {
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  TSpanningType& T = Type_;
  bool ok = CheckNoQuotes(T.Naam, Vertaal("Spaningsbeveiligingstype"), Msg, Repair) &&
            CheckNoQuotes(T.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
            range(T.Tinput, 0, 1, "t,input") && range(T.Toutput, 0, 1, "t,output") &&
            range(T.Uklein, 0, CheckUnbounded, "U<") && range(T.Tklein, 0, CheckUnbounded, "t<") &&
            range(T.Ukleiner, 0, CheckUnbounded, "U<<") && range(T.Tkleiner, 0, CheckUnbounded, "t<<") &&
            range(T.Ugroot, 0, CheckUnbounded, "U>") && range(T.Tgroot, 0, CheckUnbounded, "t>") &&
            range(T.Ugroter, 0, CheckUnbounded, "U>>") && range(T.Tgroter, 0, CheckUnbounded, "t>>") &&
            range(T.Uegroot, 0, CheckUnbounded, "Ue>") && range(T.Tegroot, 0, CheckUnbounded, "te>");
  // Only the times of unset stages are cleared, also after a failed range. Voltages in the wrong
  // order are never exchanged, so the order rules below can still fail in repair mode.
  if (Repair) {
    RepairZeroStage(T.Uklein, T.Tklein, "t<", Note);
    RepairZeroStage(T.Ukleiner, T.Tkleiner, "t<<", Note);
    RepairZeroStage(T.Ugroot, T.Tgroot, "t>", Note);
    RepairZeroStage(T.Ugroter, T.Tgroter, "t>>", Note);
    RepairZeroStage(T.Uegroot, T.Tegroot, "te>", Note);
  }
  if (!ok) return false;
  if (T.Uklein == 0 && T.Tklein > 0) AppendCheckFailure(Msg, Vertaal("U< is nul"), ok);
  if (T.Ukleiner == 0 && T.Tkleiner > 0) AppendCheckFailure(Msg, Vertaal("U<< is nul"), ok);
  if (T.Ugroot == 0 && T.Tgroot > 0) AppendCheckFailure(Msg, Vertaal("U> is nul"), ok);
  if (T.Ugroter == 0 && T.Tgroter > 0) AppendCheckFailure(Msg, Vertaal("U>> is nul"), ok);
  // For undervoltage the second stage is the deeper one: U< 9 with U<< 7 passes, U< 7 with U<< 9
  // fails. A U< of 0 does not lift this rule, so U<< 7 beside it fails, whereas a U>> of 0 does
  // leave out the comparison on the next line.
  if (T.Ukleiner > T.Uklein) AppendCheckFailure(Msg, Vertaal("U< is kleiner dan U<<"), ok);
  if (T.Ugroter > 0 && T.Ugroot > T.Ugroter) AppendCheckFailure(Msg, Vertaal("U> is groter dan U>>"), ok);
  // Written as a negation so that an Unom that is not a number also ends the test here, just like
  // 0 or a negative value.
  if (!ok || !(Unom > 0)) return ok;
  // With Unom 10, U< 8 and U> 12 pass, while U< 11 and U> 9 fail. A value equal to Unom passes and
  // an unset stage is skipped. Ue> takes no part in these comparisons.
  if (T.Uklein > 0 && T.Uklein > Unom) AppendCheckFailure(Msg, Vertaal("U< is groter dan Unom"), ok);
  if (T.Ukleiner > 0 && T.Ukleiner > Unom) AppendCheckFailure(Msg, Vertaal("U<< is groter dan Unom"), ok);
  if (T.Ugroot > 0 && T.Ugroot < Unom) AppendCheckFailure(Msg, Vertaal("U> is kleiner dan Unom"), ok);
  if (T.Ugroter > 0 && T.Ugroter < Unom) AppendCheckFailure(Msg, Vertaal("U>> is kleiner dan Unom"), ok);
  return ok;
}

bool CheckDistantieType(TDistantieType& Type_, std::string& Msg, bool Repair, std::string& Note) {
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  TDistantieType& T = Type_;
  // The index into t follows the labels: 1 to 3 are the zones, -1 is the backward time, 4 the
  // directional and 0 the non-directional one. The arrays therefore have to accept -1 as an index.
  bool ok = CheckNoQuotes(T.Naam, Vertaal("Distantiebeveiligingstype"), Msg, Repair) &&
            CheckNoQuotes(T.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
            range(T.Tinput, 0, 1, "t,input") && range(T.Toutput, 0, 1, "t,output") &&
            range(T.Iegroot, 0, CheckUnbounded, "Ie>") && range(T.Igroot, 0, CheckUnbounded, "I>") &&
            range(T.Kn, 0, 10, "Kn") && range(T.Knhoek, -360, 360, Vertaal("hoek van Kn")) &&
            range(T.t[1], 0, CheckUnbounded, "t1") && range(T.t[2], 0, CheckUnbounded, "t2") &&
            range(T.t[3], 0, CheckUnbounded, "t3") &&
            range(T.t[-1], 0, CheckUnbounded, Vertaal("t,achterwaarts")) &&
            range(T.t[4], 0, CheckUnbounded, Vertaal("t,gericht")) &&
            range(T.t[0], 0, CheckUnbounded, Vertaal("t,ongericht"));
  // A present backward zone without a time gets 9999 s.
  if (Repair && T.Zone[-1].Aanwezig && T.t[-1] == 0) AdjustDouble(T.t[-1], 9999, Vertaal("t,achterwaarts"), Note);
  if (!ok) return false;
  // After a repair this finds nothing, since the zone then has its 9999. In test mode a present
  // backward zone without a time fails here, and the comparison below is skipped.
  if (T.Zone[-1].Aanwezig && T.t[-1] == 0) AppendCheckFailure(Msg, Vertaal("t,achterwaarts is nul"), ok);
  // Only zones that are present count. With zone 1 at 0.1 and zone 3 at 1.2, slowest is 1.2: a
  // directional time of 1 fails and 1.2 passes. A directional time of 0 leaves the test out. The
  // times are not repaired here.
  if (ok && T.t[4] > 0) {
    double slowest = 0;
    for (int zone = 1; zone <= 3; ++zone)
      if (T.Zone[zone].Aanwezig) slowest = std::max(slowest, T.t[zone]);
    if (slowest > T.t[4]) AppendCheckFailure(Msg, Vertaal("t,gericht is te klein"), ok);
  }
  return ok;
}

// ---- Secondary objects ----

namespace {

// The frame every secondary check shares: the message for a missing object,
// else Checks() prefixed on failure. The object's name shows in the prefix and
// is the one text shown there that a repair of the object can change.
template <class T, class FChecks>
bool CheckSecundair(T* Obj, TSecundairSoort Soort, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  // The checks dereference the object, so none of them may start without one. This text replaces
  // whatever Msg held and carries no description, whatever NoPrefix says.
  if (Obj == nullptr) {
    Msg = CapitalizeFirst(SecundairSoortNoun(Soort)) + " " + Vertaal("niet toegekend;") + " ";
    return false;
  }
  // Repair replaces apostrophes in the name, so for such a name the description has to be made
  // before the checks, or the prefix would show the changed name. A blank name needs no such care,
  // unlike in the checks of named objects, because CheckSecundairStart never fills one.
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(Obj->Naam), [Obj] { return DescribeKetmarObjectByFlags(Obj, 127, true); },
      Checks);
}

// The start every secondary check shares: the host and its kind, the name and
// the side. False ends the check.
bool CheckSecundairStart(TSecundair* Obj, bool NodeHostAllowed, std::string& Msg, bool Repair) {
  // Comes before the kind test, which reads the kind from the host itself. There is no repair for
  // a missing host.
  if (Obj->KetmarObject == nullptr) {
    Msg += Vertaal("in-object niet toegekend;") + " ";
    return false;
  }
  const TKetmarObjectSoort host = GetKetmarObjectSoort(Obj->KetmarObject);
  // A node is accepted as host only when the caller asks for it, and of the checks below only
  // MeetveldChecks does.
  if (host != Tak && host != DwTrafo && host != Element && !(NodeHostAllowed && host == Knooppunt)) {
    Msg += Vertaal("in foutief objectsoort;") + " ";
    return false;
  }
  // The side is tested last, when the host is known to be present and of an accepted kind. It gets
  // no repair flag, so a wrong side fails in both modes.
  return CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckSecundairZijde(*Obj, Msg);
}

// An object whose type record is missing cannot be tested further.
bool CheckTypeAssigned(const TObject* Type_, std::string& Msg) {
  // Takes the base class TObject, so one function serves the different type records. Callers
  // dereference the record directly after a true result and have to return on false.
  if (Type_ != nullptr) return true;
  Msg += Vertaal("type niet toegekend;") + " ";
  return false;
}

// The thermal protection of a breaker: one chain.
bool CheckThermisch(TBeveiligingThermisch& T, std::string& Msg, bool Repair, std::string& Note) {
  // The order of this chain is part of its rules, because a clamp changes a field before a later
  // test uses it as a bound. I> is bounded by Ipre, Istart by I>, and I>> by the larger of I> and
  // Istart. With I> 100 and Istart 600 the bound for I>> is 600; with Istart 0 it is 100. Moving a
  // test would change the limits of those after it.
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  auto nonZero = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckNonZeroFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  // Each lower bound is the named field as it stands at that test.
  return range(T.Ipre, 0, CheckUnbounded, "Ipre") && range(T.Fa, 0.2, 10, "Fa") && range(T.q, 0, 10, "q") &&
         range(T.Igroot, T.Ipre, CheckUnbounded, "I>") && range(T.Taugroot, 0, CheckUnbounded, "Th>") &&
         nonZero(T.Istart, T.Igroot, CheckUnbounded, "Istart") && range(T.Taustart, 0, CheckUnbounded, "Ths") &&
         nonZero(T.Igroter, std::max(T.Igroot, T.Istart), CheckUnbounded, "I>>") &&
         range(T.Tgroter, 0, CheckUnbounded, "t>>") && range(T.Afval, 0.5, 1, Vertaal("Afval-aanspreekverhouding"));
}

// The breaker's type, own limits, info texts, directions and transfer-trip
// time: one chain.
bool CheckVermogenSchakelaarWaarden(TVermogenSchakelaar& S, std::string& Msg, bool Repair) {
  std::string& Note = S.Notitie;
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  // The record is dereferenced on the next line. Without it the breaker's own values are not
  // tested either.
  if (!CheckTypeAssigned(S.VermogenSchakelaarType.get(), Msg)) return false;
  TVermogenSchakelaarType& T = *S.VermogenSchakelaarType;
  // The breaker's own EigenBmax and EigenBmaxmax close this chain. Both carry the label Bmax, so
  // the label alone does not tell which of the two, limited to 150 and 200, was out of range.
  if (!(CheckNoQuotes(T.Naam, Vertaal("Vermogenschakelaartype"), Msg, Repair) &&
        CheckNoQuotes(T.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
        range(T.Unom, 0, CheckUnbounded, "Unom") && range(T.Inom, 0, CheckUnbounded, "Inom") &&
        range(T.Schakeltijd, 0, CheckUnbounded, Vertaal("Schakeltijd")) &&
        range(T.Ikmaak, 0, CheckUnbounded, "Ik,maak") && range(T.Ikbreek, 0, CheckUnbounded, "Ik,breek") &&
        range(T.Ikdynamisch, 0, CheckUnbounded, "Ik,dynamisch") &&
        range(T.Ikthermisch, 0, CheckUnbounded, "Ik,thermisch") &&
        range(T.Tthermisch, 0, CheckUnbounded, "t,thermisch") && range(S.EigenBmax, 0, 150, "Bmax") &&
        range(S.EigenBmaxmax, 0, 200, "Bmax")))
    return false;
  // The list holds pointers so that a repair cleans the breaker's own texts and not copies.
  // Aanwezig is not consulted, so the text of an absent protection can make the breaker fail as
  // well.
  for (std::string* info : {&S.Stroom1.Info, &S.Stroom2.Info, &S.Stroom3.Info, &S.Aard1.Info, &S.Aard2.Info,
                            &S.Aard3.Info, &S.Spanning.Info, &S.Differentiaal.Info, &S.Distantie.Info,
                            &S.Onbalans.Info, &S.Thermisch.Info, &S.AardDifferentiaal.Info, &S.Vectorsprong.Info,
                            &S.Frequentie.Info})
    if (!CheckNoQuotes(*info, "Info", Msg, Repair)) return false;
  // Directions and the angles of the current protections are never repaired.
  return CheckRange(S.Stroom1.Richting, -1, 1, Vertaal("Richting eerste stroombeveiliging"), Msg) &&
         CheckFloatRange(S.Stroom1.RCA, 0, 90, Vertaal("RCA eerste stroombeveiliging"), Msg) &&
         CheckRange(S.Stroom2.Richting, -1, 1, Vertaal("Richting tweede stroombeveiliging"), Msg) &&
         CheckFloatRange(S.Stroom2.RCA, 0, 90, Vertaal("RCA tweede stroombeveiliging"), Msg) &&
         CheckRange(S.Aard1.Richting, -1, 1, Vertaal("Richting eerste aardfoutbeveiliging"), Msg) &&
         range(S.Aard1.RCA, -180, 180, Vertaal("RCA eerste aardfoutbeveiliging")) &&
         CheckRange(S.Aard2.Richting, -1, 1, Vertaal("Richting tweede aardfoutbeveiliging"), Msg) &&
         range(S.Aard2.RCA, -180, 180, Vertaal("RCA tweede aardfoutbeveiliging")) &&
         CheckRange(S.Spanning.Richting, -1, 1, Vertaal("Richting spanningbeveiliging"), Msg) &&
         range(S.MeeneemTijd, 0, CheckUnbounded, Vertaal("Meeneemtijd"));
}

// A present current protection: its type is tested.
bool CheckStroomBeveiliging(bool Aanwezig, TOwned<TStroomType>& Type_, std::string& Msg, bool Repair,
                            std::string& Note) {
  // The type of an absent protection is not looked at and may be missing. For a present one,
  // repairs change the type record that this breaker holds and are logged in the breaker's note.
  if (!Aanwezig) return true;
  return CheckTypeAssigned(Type_.get(), Msg) && CheckStroomType(*Type_, Msg, Repair, Note);
}

// The present protections of a breaker, in order, each only while everything
// before it passed.
bool CheckVermogenSchakelaarBeveiligingen(TVermogenSchakelaar& S, std::string& Msg, bool Repair) {
  std::string& Note = S.Notitie;
  // The earth-fault and unbalance protections hold the same TStroomType as the current
  // protections, so one helper serves all seven. None of the messages from that helper says which
  // of the seven it concerns.
  if (!(CheckStroomBeveiliging(S.Stroom1.Aanwezig, S.Stroom1.Type_, Msg, Repair, Note) &&
        CheckStroomBeveiliging(S.Stroom2.Aanwezig, S.Stroom2.Type_, Msg, Repair, Note) &&
        CheckStroomBeveiliging(S.Stroom3.Aanwezig, S.Stroom3.Type_, Msg, Repair, Note) &&
        CheckStroomBeveiliging(S.Aard1.Aanwezig, S.Aard1.Type_, Msg, Repair, Note) &&
        CheckStroomBeveiliging(S.Aard2.Aanwezig, S.Aard2.Type_, Msg, Repair, Note) &&
        CheckStroomBeveiliging(S.Aard3.Aanwezig, S.Aard3.Type_, Msg, Repair, Note) &&
        CheckStroomBeveiliging(S.Onbalans.Aanwezig, S.Onbalans.Type_, Msg, Repair, Note)))
    return false;

  if (S.Spanning.Aanwezig) {
    if (!CheckTypeAssigned(S.Spanning.Type_.get(), Msg)) return false;
    // The voltage of the node the breaker sits at. A host that yields no node
    // gives 0, which leaves out the comparisons with the nominal voltage. A
    // breaker is never on side 2 of an element, so no dummy node is needed.
    const TKnooppunt* knoop = GetSecundairKnooppunt(&S, nullptr);
    const double unom = knoop != nullptr ? knoop->Unom : 0;
    if (!CheckSpanningType(*S.Spanning.Type_, unom, Msg, Repair, Note)) return false;
  }

  if (S.Distantie.Aanwezig &&
      !(CheckTypeAssigned(S.Distantie.Type_.get(), Msg) && CheckDistantieType(*S.Distantie.Type_, Msg, Repair, Note)))
    return false;

  // The thermal settings are fields of the protection itself, so there is no type record to test
  // first.
  if (S.Thermisch.Aanwezig && !CheckThermisch(S.Thermisch, Msg, Repair, Note)) return false;

  if (S.Differentiaal.Aanwezig) {
    TBeveiligingDifferentiaal& D = S.Differentiaal;
    // This type is held by value, unlike the owned ones above, so it cannot be missing. k1 and k3
    // lie within 0 to 1, while k2 and k4 may be negative and are limited only by CheckUnbounded on
    // both sides.
    if (!(CheckDifferentiaalType(D.Type_, Msg, Repair, Note) &&
          CheckFloatRangeOrClamp(D.k1, 0, 1, "k1", Msg, Repair, Note) &&
          CheckFloatRangeOrClamp(D.k2, -CheckUnbounded, CheckUnbounded, "k2", Msg, Repair, Note) &&
          CheckFloatRangeOrClamp(D.k3, 0, 1, "k3", Msg, Repair, Note) &&
          CheckFloatRangeOrClamp(D.k4, -CheckUnbounded, CheckUnbounded, "k4", Msg, Repair, Note)))
      return false;
  }

  if (S.AardDifferentiaal.Aanwezig) {
    TBeveiligingAardDifferentiaal& A = S.AardDifferentiaal;
    bool ok = CheckFloatRangeOrClamp(A.dIgroot, 0, CheckUnbounded, "dI>", Msg, Repair, Note) &&
              CheckFloatRangeOrClamp(A.Tgroot, 0, CheckUnbounded, "t>", Msg, Repair, Note);
    // dI> 0 with t> 3 gets t> 0, and dI> 0.2 with t> 0 gets t> 9999. The rule after it then finds
    // nothing left to report for values within their ranges. The repair also runs when a range
    // failed.
    if (Repair) {
      if (A.dIgroot == 0 && A.Tgroot > 0)
        AdjustDouble(A.Tgroot, 0, "t>", Note);
      else if (A.dIgroot > 0 && A.Tgroot == 0)
        AdjustDouble(A.Tgroot, 9999, "t>", Note);
    }
    if (ok && (A.dIgroot == 0) != (A.Tgroot == 0)) AppendCheckFailure(Msg, Vertaal("dI> of t> is nul"), ok);
    if (!ok) return false;
  }

  // The jump angle and the frequencies are tested but never repaired.
  if (S.Vectorsprong.Aanwezig &&
      !(CheckFloatRange(S.Vectorsprong.dPhigroot, 0, 360, "dPhi>", Msg) &&
        CheckFloatRangeOrClamp(S.Vectorsprong.Tgroot, 0, CheckUnbounded, "t>", Msg, Repair, Note)))
    return false;

  if (S.Frequentie.Aanwezig && !(CheckFloatRange(S.Frequentie.Fklein, 0, 100, "f<", Msg) &&
                                 CheckFloatRange(S.Frequentie.Fgroot, 0, 100, "f>", Msg)))
    return false;
  return true;
}

// Entries of a reference list without their breaker. Every such entry is
// reported; in repair mode it is noted and removed, the other entries keeping
// their order.
template <class TEntry, class TIsUnknown>
void CheckReferenceList(std::vector<TEntry>& List, TIsUnknown IsUnknown, std::string_view NoteLine,
                        std::string_view Failure, std::string& Msg, bool Repair, std::string& Note, bool& Ok) {
  // Repair logs an entry but leaves Ok as it is. A list of 5 entries of which 2 lack their breaker
  // gets two identical note lines, keeps 3 entries and does not fail the check. Without repair the
  // list stays as it is, the message gets two texts and Ok turns false.
  for (const TEntry& entry : List) {
    if (!IsUnknown(entry)) continue;
    if (Repair)
      AppendMessageLine(Note, Vertaal(NoteLine));
    else
      AppendCheckFailure(Msg, Vertaal(Failure), Ok);
  }
  // The removal waits until the loop is done, because erasing inside a range-based for would
  // invalidate its iterators. It uses the same predicate, so exactly the logged entries disappear.
  if (Repair) std::erase_if(List, IsUnknown);
}

// One result runs through the three lists and no call is skipped, so a single message can name
// defects from all of them.
bool CheckVermogenSchakelaarLijsten(TVermogenSchakelaar& S, std::string& Msg, bool Repair) {
  bool ok = true;
  CheckReferenceList(
      S.BlokkeerBeveiligingen, [](const TBlokkeerBeveiliging& e) { return e.BlokkeerSchakelaar == nullptr; },
      "Onbekende vermogenschakelaar uit blokkeerbeveiligingenlijst verwijderd",
      "onbekende vermogenschakelaar in blokkeerbeveiligingenlijst", Msg, Repair, S.Notitie, ok);
  // The list's element type admits breakers only, so the one defect an entry
  // can have is a missing breaker.
  CheckReferenceList(
      S.ReserveSchakelaars, [](const TVermogenSchakelaar* e) { return e == nullptr; },
      "Onbekend object uit reservevermogenschakelaarlijst verwijderd",
      "onbekend object in reservevermogenschakelaarlijst", Msg, Repair, S.Notitie, ok);
  CheckReferenceList(
      S.MeeneemSchakelaars, [](const TMeeneemSchakelaar& e) { return e.MeeneemSchakelaar == nullptr; },
      "Onbekende vermogenschakelaar uit meeneemvermogenschakelaarlijst verwijderd",
      "onbekende vermogenschakelaar in meeneemvermogenschakelaarlijst", Msg, Repair, S.Notitie, ok);
  return ok;
}

// ---- The checks themselves, appending to an emptied message ----

bool SmeltVeiligheidChecks(TSmeltVeiligheid* Obj, std::string& Msg, bool Repair) {
  // A fuse is refused at a node; only a branch, transformer or element kind named in the shared
  // start is accepted.
  if (!CheckSecundairStart(Obj, false, Msg, Repair)) return false;
  if (!CheckTypeAssigned(Obj->SmeltveiligheidType.get(), Msg)) return false;
  TSmeltveiligheidType& T = *Obj->SmeltveiligheidType;
  std::string& Note = Obj->Notitie;
  bool ok = CheckNoQuotes(T.Naam, "Naam", Msg, Repair) &&
            CheckNoQuotes(T.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
            CheckFloatRangeOrClamp(T.Unom, 0, CheckUnbounded, "Unom", Msg, Repair, Note) &&
            CheckFloatRangeOrClamp(T.Inom, 0, CheckUnbounded, "Inom", Msg, Repair, Note) &&
            CheckCurveRanges(T.I, T.t, Msg, Repair, Note);
  // Completes the points before they are tested, as for the curve of a current protection, and
  // also after a failed range. Points without a current or a time are settled here, but a rising
  // curve has no repair and still fails below.
  if (Repair) RepairCurvePoints(T.I, T.t, Note);
  if (!ok) return false;
  TestCurvePoints(T.I, T.t, Msg, ok);
  if (ok && IsSmeltveiligheidTypeCurveUnordered(T)) AppendCheckFailure(Msg, Vertaal("curve stijgend"), ok);
  return ok;
}

bool LastSchakelaarChecks(TLastSchakelaar* Obj, std::string& Msg, bool Repair) {
  if (!CheckSecundairStart(Obj, false, Msg, Repair)) return false;
  if (!CheckTypeAssigned(Obj->LastSchakelaarType.get(), Msg)) return false;
  TLastSchakelaarType& T = *Obj->LastSchakelaarType;
  std::string& Note = Obj->Notitie;
  auto range = [&](double& v, double lo, double hi, std::string_view label) {
    return CheckFloatRangeOrClamp(v, lo, hi, label, Msg, Repair, Note);
  };
  // One chain: the type's names and limits first, then the switch's own Bmax values. Clamps in the
  // type record are logged in the note of the switch, as no other note is at hand.
  return CheckNoQuotes(T.Naam, Vertaal("Lastschakelaartype"), Msg, Repair) &&
         CheckNoQuotes(T.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
         range(T.Unom, 0, CheckUnbounded, "Unom") && range(T.Inom, 0, CheckUnbounded, "Inom") &&
         range(T.Ikmaak, 0, CheckUnbounded, "Ik,maak") && range(T.Ikdynamisch, 0, CheckUnbounded, "Ik,dynamisch") &&
         range(T.Ikthermisch, 0, CheckUnbounded, "Ik,thermisch") &&
         range(T.Tthermisch, 0, CheckUnbounded, "t,thermisch") && range(Obj->EigenBmax, 0, 150, "Bmax") &&
         range(Obj->EigenBmaxmax, 0, 200, "Bmax");
}

bool VermogenSchakelaarChecks(TVermogenSchakelaar* Obj, std::string& Msg, bool Repair) {
  if (!CheckSecundairStart(Obj, false, Msg, Repair)) return false;
  // Each part runs only when the one before it passed. A failure that has no repair, such as a
  // direction of 2, therefore also keeps the reference lists from being tidied in repair mode.
  return CheckVermogenSchakelaarWaarden(*Obj, Msg, Repair) &&
         CheckVermogenSchakelaarBeveiligingen(*Obj, Msg, Repair) && CheckVermogenSchakelaarLijsten(*Obj, Msg, Repair);
}

bool VerklikkerChecks(TVerklikker* Obj, std::string& Msg, bool Repair) {
  // No type record or ranges are tested for this kind: host, name and side are all there is.
  return CheckSecundairStart(Obj, false, Msg, Repair);
}

bool MeetveldChecks(TMeetveld* Obj, std::string& Msg, bool Repair) {
  if (!CheckSecundairStart(Obj, true, Msg, Repair)) return false;
  std::string& Note = Obj->Notitie;
  // The current measuring transformers, present or not; the labels do not
  // say which one.
  for (int i = 1; i <= 3; ++i) {
    TStroomMeetTrafo& trafo = Obj->StroomMeetTrafo[i];
    // A type record is required for each of the three, also for one that is not present, because
    // the ranges below are read from it regardless.
    if (!CheckTypeAssigned(trafo.StroomMeetTrafoType.get(), Msg)) return false;
    TStroomMeetTrafoType& T = *trafo.StroomMeetTrafoType;
    if (!(CheckFloatRangeOrClamp(T.Inom, 0, CheckUnbounded, "Inom", Msg, Repair, Note) &&
          CheckFloatRangeOrClamp(T.Ikdynamisch, 0, CheckUnbounded, "Ik,dynamisch", Msg, Repair, Note) &&
          CheckFloatRangeOrClamp(T.Ikthermisch, 0, CheckUnbounded, "Ik,thermisch", Msg, Repair, Note) &&
          CheckFloatRangeOrClamp(T.Tthermisch, 0, CheckUnbounded, "t,thermisch", Msg, Repair, Note)))
      return false;
  }
  bool ok = true;
  // One transformer is enough, be it the voltage one or any of the three current ones. Which one
  // ought to be there cannot be derived, so an object without any fails in repair mode too.
  if (!Obj->SpanningMeetTrafo.Aanwezig && !Obj->StroomMeetTrafo[1].Aanwezig && !Obj->StroomMeetTrafo[2].Aanwezig &&
      !Obj->StroomMeetTrafo[3].Aanwezig)
    AppendCheckFailure(Msg, Vertaal("Geen meettransformator(en)"), ok);
  return ok;
}

}  // namespace

// The checks are passed as a callable so that CheckSecundair can hold them back until it knows
// that Obj is not null. The other public object checks below work in the same way.
bool CheckSmeltVeiligheid(TSmeltVeiligheid* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckSecundair(Obj, SmeltVeiligheid, Msg, Repair, NoPrefix,
                        [&] { return SmeltVeiligheidChecks(Obj, Msg, Repair); });
}

bool CheckLastSchakelaar(TLastSchakelaar* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckSecundair(Obj, LastSchakelaar, Msg, Repair, NoPrefix,
                        [&] { return LastSchakelaarChecks(Obj, Msg, Repair); });
}

bool CheckVermogenSchakelaar(TVermogenSchakelaar* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckSecundair(Obj, VermogenSchakelaar, Msg, Repair, NoPrefix,
                        [&] { return VermogenSchakelaarChecks(Obj, Msg, Repair); });
}

bool CheckVerklikker(TVerklikker* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckSecundair(Obj, Verklikker, Msg, Repair, NoPrefix, [&] { return VerklikkerChecks(Obj, Msg, Repair); });
}

bool CheckMeetveld(TMeetveld* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckSecundair(Obj, Meetveld, Msg, Repair, NoPrefix, [&] { return MeetveldChecks(Obj, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
