// The one-terminal element sections of the keyword file versions: sources,
// machines, loads, transformer loads, shunts, earthing transformers, wind
// turbines, batteries, PV installations and generic generators. Every section
// has the same shape (one element per "#General" record, the common keys and
// records of every element, the kind's own keys and records, the finish step
// that checks the element and links it into its node); each kind is a table
// of its own parts on the element frame both products share
// (formats/common/kwelement.h). The version differences are small guards.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "check/check.h"
#include "entry/networkfileparser.h"
#include "formats/common/kwbranch.h"
#include "formats/common/kwelement.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/data.h"
#include "model/free.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/soort.h"
#include "model/zoek.h"
#include "platform/dodadedo.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// Keys renamed after 9.10 (9.9 for the motor type's subtransient reactance).
constexpr TVersionKey kSynGenInductive{"Inductive", "AbsorbsQ", K911};
// Each TVersionKey holds the newer key, the older key and the version from which the newer one is
// used. A 9.10 record is therefore asked for "Pref" and a 9.11 record for "Pmechanic". The older
// value is an electrical power, so SynMotGeneral converts it after reading.
constexpr TVersionKey kSynMotPower{"Pmechanic", "Pref", K911};
constexpr TVersionKey kSynMotCapacitive{"Capacitive", "SuppliesQ", K911};
// The two keys hold different quantities, an apparent power before 9.11 and a mechanical one from
// then on. ReadSynMotType does the conversion, so this key must not be used without it.
constexpr TVersionKey kSynMotTypePower{"Pnom", "Snom", K911};
// The switch lies one version earlier than that of the keys above: a 9.10 file already has
// "Xd2sat" but still "Snom".
constexpr TVersionKey kSynMotTypeXd2{"Xd2sat", "Xd2", K910};

// 9.6 refers by number: its reference keys carry "Number", and the node of an
// element is its "Number" (the element itself is known by node, kind and
// sub-number).
constexpr TVersionKey kNodeKey{"Node", "Number", K97};
constexpr TVersionKey kProfileKey{"Profile", "ProfileNumber", K97};
constexpr TVersionKey kBehaviourKey{"LoadBehaviour", "LoadBehaviourNumber", K97};
constexpr TVersionKey kGrowthKey{"LoadGrowth", "LoadGrowthNumber", K97};
constexpr TVersionKey kGenerationProfileKey{"GenerationProfile", "GenerationProfileNumber", K97};
constexpr TVersionKey kPvProfileKey{"PvProfile", "PVProfileNumber", K97};
constexpr TVersionKey kControlNodeKey{"ControlNode", "ControlNodeNumber", K97};
constexpr TVersionKey kEarthingNodeKey{"EarthingNode", "EarthingNodeNumber", K97};
// Serves the active filter of a capacitor and the "#PControl" record of a battery before 9.11.
constexpr TVersionKey kMeasureFieldKey{"MeasureField", "MeasureFieldNumber", K97};
// The first measure field of a load's P(I) control; wind turbines and PV
// keep "MeasureField1" in 9.6 too.
constexpr TVersionKey kLoadMeasureField1Key{"MeasureField1", "MeasureFieldNumber", K97};

// Up to 9.10 a synchronous motor's powers are electrical; the model holds the
// mechanical ones, converted with this fixed efficiency.
constexpr double kSynMotEfficiency = 0.96;

// ---------------------------------------------------------------------------
// Records shared by the element kinds

// "#QControl": the battery form has a direction where the others have
// "Inductive". Up to 9.10 the sign of the cosine gives the direction (a
// negative cosine is inductive, direction 1) and the cosine is kept without
// sign; this runs on the value held when the record has no "CosRef".
template <class TQ>
void ReadQControl(TRec& r, TQ& Q) {
  // The cosine has to be read before the version test below, because in older files its sign
  // carries the direction.
  r.Short("Sort", Q.Soort);
  r.Dbl("CosRef", Q.Cosref);
  // Decided at compile time from the fields of TQ, so one function serves both forms and the
  // branch naming a field the type lacks is never compiled.
  constexpr bool inductief = requires { Q.Inductief; };
  if (r.R.Before(K911)) {
    // A 9.10 record with "CosRef" -0.9 ends as Inductief true, or Richting 1 for a battery, with
    // Cosref 0.9. With 0.9 it ends as false or 0 and the same cosine.
    const bool negative = Q.Cosref < 0;
    if constexpr (inductief)
      Q.Inductief = negative;
    else
      Q.Richting = negative ? 1 : 0;
    // The sign may be dropped only after the direction was taken from it; the other way round each
    // old record would come out as not inductive. From 9.11 on the cosine stays as read, sign
    // included.
    Q.Cosref = std::fabs(Q.Cosref);
  } else if constexpr (inductief) {
    r.Bool("Inductive", Q.Inductief);
  } else {
    r.Int("Direction", Q.Richting);
  }
  r.Bool("NoPNoQ", Q.GeenPgeenQ);
  ReadCurvePoints(r, Q.Curve);
}

// The control records of loads and inverter-connected elements for the
// controls Owner has: "#QControl", "#P(U)Control", "#P(f)Control" and
// "#P(I)Control" (the measure fields go to E). The battery forms of the P(U)
// and P(I) controls keep the "Sort" of their record. Without CurveControls
// the P controls are no records of the section. The first measure field of
// the P(I) control is under FirstMeasureField. False for another tag.
template <class TOwner>
bool ReadControlPart(TRec& r, std::string_view Tag, TElement& E, TOwner& Owner, bool CurveControls = true,
                     std::string_view FirstMeasureField = "MeasureField1") {
  // An owner without a Qregeling field is compiled without this branch, so "#QControl" runs
  // through to the false at the end and stays unclaimed.
  if constexpr (requires { Owner.Qregeling; }) {
    if (SameTextAscii(Tag, "#QControl")) {
      ReadQControl(r, Owner.Qregeling);
      return true;
    }
  }
  // The Q control is tested before this line on purpose: a battery before 9.12 passes false here
  // and still gets its "#QControl", while the P tags are left to its other readers.
  if (!CurveControls) return false;
  if (SameTextAscii(Tag, "#P(U)Control")) {
    ReadCurveControl(r, Owner.PUregeling);
    // The sort is read only where the control type has such a field, again settled at compile
    // time, so owners without it need no function of their own.
    if constexpr (requires { Owner.PUregeling.Soort; }) r.Short("Sort", Owner.PUregeling.Soort);
    return true;
  }
  if constexpr (requires { Owner.Pfregeling; }) {
    if (SameTextAscii(Tag, "#P(f)Control")) {
      ReadCurveControl(r, Owner.Pfregeling);
      return true;
    }
  }
  if (SameTextAscii(Tag, "#P(I)Control")) {
    ReadCurveControl(r, Owner.PIregeling);
    if constexpr (requires { Owner.PIregeling.Soort; }) r.Short("Sort", Owner.PIregeling.Soort);
    // The curve belongs to Owner, but the measure fields are tied to the element itself. That is
    // why E and Owner are separate parameters, although a load passes itself for both.
    ReadPIMeasureFields(r, E, FirstMeasureField);
    return true;
  }
  // Nothing has been read or changed at this point, so the caller can still offer the tag to
  // another reader.
  return false;
}

// "#Restriction": one capacity restriction appended to the contract, also
// when one of its values is bad.
void ReadRestrictionPart(TRec& r, TElement& E) {
  auto b = std::make_unique<TCapaciteitsbeperking>();
  // The word is compared without regard to case, so "Fixed" and "FIXED" both give cbVast. A
  // missing or empty word keeps the sort a new restriction starts with and is not an error; an
  // unknown word marks the record bad, yet the remaining keys are still read.
  const std::string sort = AsciiLowerCase(DU::ReturnString(r.F(), "Sort"));
  if (sort == "fixed")
    b->Soort = cbVast;
  else if (sort == "variable")
    b->Soort = cbVariabel;
  else if (!sort.empty())
    r.Bad = true;
  r.Int("BeginDate", b->BeginDatum);
  r.Int("EndDate", b->EindDatum);
  r.Frac("BeginTime", b->BeginTijd);
  r.Frac("EndTime", b->EindTijd);
  r.Dbl("Pmax", b->Pmax);
  // The contract is made when the first restriction needs one. Later "#Restriction" records of the
  // same element find it and append, so the restrictions stay in file order. The contract owns
  // them from here on.
  if (!E.Contract) E.Contract = std::make_unique<TContract>();
  E.Contract->Capaciteitsbeperkingen.push_back(std::move(b));
}

// ---------------------------------------------------------------------------
// [SOURCE]

void NetvoedingGeneral(TRec& r, TNetvoeding& E) {
  r.Dbl("Uref", E.Uref);
  r.Dbl("Angle", E.Hoek);
  r.Dbl("Sk2nom", E.Sk2nom);
  r.Dbl("Sk2min", E.Sk2min);
  r.Dbl("Sk2max", E.Sk2max);
  r.Dbl("R/X", E.R_X);
  r.Dbl("Z0/Z1", E.Z0_Z1);
  // A file before 9.11 is not asked for "U2", so the field keeps the value the element was created
  // with.
  if (r.R.AtLeast(K911)) r.Dbl("U2", E.U2);
  r.Dbl("Smin", E.Smin);
  r.Dbl("Smax", E.Smax);
  r.Dbl("Pmin", E.Pmin);
  r.Dbl("Pmax", E.Pmax);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
}

// Takes the records that belong to a source alone. True means the tag was recognised, whatever
// became of its values; false tells the caller that the tag is not one of these. The other Part
// functions below answer in the same way.
bool NetvoedingPart(TRec& r, std::string_view Tag, TNetvoeding& E) {
  if (SameTextAscii(Tag, "#Harmonics")) {
    ReadHarmonics(r, E.HarmonischenType.get());
  } else if (SameTextAscii(Tag, "#HarmonicImpedances")) {
    // The harmonic order is the index itself: the key numbered 5 fills E.R[5]. Entries 0 and 1 are
    // not touched, and the arrays must reach index 100.
    for (int n = 2; n <= 100; ++n) r.Dbl(NumberedKey("R", n), E.R[n]);
    for (int n = 2; n <= 100; ++n) r.Dbl(NumberedKey("X", n), E.X[n]);
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// [SYNCHRONOUS GENERATOR]

void SynGenGeneral(TRec& r, TSynGen& E) {
  r.Dbl("Pref", E.Pref);
  r.Dbl("fpDroop", E.fPStatiek);
  r.Bool("IsochronousControl", E.IsochroneRegeling);
  ReadSynGenControlSort(r, E.Regeling);
  r.Dbl("Qref", E.Qref);
  r.Dbl("CosRef", E.Cosref);
  r.Bool(r.R.Key(kSynGenInductive), E.Inductief);
  r.Dbl("Uref", E.Uref);
  r.Dbl("UQDroop", E.UQstatiek);
  r.Short("QlimitingType", E.QgrensTaktiek);
  // A node the generator refers to is not stored in a field here but passed to r.Deferred with a
  // label. Apart from the key, the label is what tells this link from the earthing node further
  // down, so its spelling is part of the contract with whoever completes the link.
  r.Deferred(E, r.R.Key(kControlNodeKey), "regelknooppunt");
  // The key is asked for from 9.9 on; older files leave the generator without this link.
  if (r.R.AtLeast(K99)) r.Deferred(E, "ControlMeasureField", "regelmeetveld");
  r.Int("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.Deferred(E, r.R.Key(kEarthingNodeKey), "aardingsknooppunt");
  r.Bool("EmergencyGenerator", E.Nood);
  r.Dbl("Pnom", E.Pnom_);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  // The name goes into the same E.SynGenType object that a "#SynchronousGeneratorType" record
  // fills with values. The finder and the copier have to belong to the type named in the template
  // argument.
  ReadTypeNameByVoltage<TSynGenType>(r, "SynchronousGeneratorType", E.SynGenType.get(), E, FindSynGenTypeForUnom,
                                     CopySynGenType);
}

// Fills the type from its own record, with the same keys in every version. The flags among them
// are only stored: h and J are both read whatever "Inertia" says, and the time constants whatever
// "OpenCircuitTimeConstants" says. The torque-speed tables of the asynchronous types do depend on
// their flags.
void ReadSynGenType(TRec& r, TSynGenType& T) {
  r.Dbl("Unom", T.Unom);
  r.Dbl("Snom", T.Snom);
  r.Dbl("CosNom", T.Cosnom);
  r.Dbl("Qmin", T.Qmin);
  r.Dbl("Qmax", T.Qmax);
  r.Dbl("Rg", T.Rg);
  r.Dbl("Xd2sat", T.Xd2sat);
  r.Int("ExcitationType", T.Bekrachtiging);
  r.Int("Rotor", T.Rotor);
  r.Dbl("IkP", T.IkP);
  r.Dbl("UfMax", T.Ufmax);
  r.Dbl("Xdsat", T.Xdsat);
  r.Dbl("Xl", T.Xl);
  r.Dbl("Xd", T.Xd);
  r.Dbl("Xq", T.Xq);
  r.Dbl("X0", T.X0);
  r.Dbl("Xds", T.Xds);
  r.Dbl("Xqs", T.Xqs);
  r.Dbl("Xdss", T.Xdss);
  r.Dbl("Xqss", T.Xqss);
  r.Bool("OpenCircuitTimeConstants", T.OpenCircTijdConst);
  r.Dbl("Tds", T.Tds);
  r.Dbl("Tqs", T.Tqs);
  r.Dbl("Tdss", T.Tdss);
  r.Dbl("Tqss", T.Tqss);
  r.Bool("Inertia", T.bJinertia);
  r.Dbl("h", T.H);
  r.Dbl("J", T.Jinertia);
  r.Dbl("KD", T.KD);
  r.Dbl("Nnom", T.nnom);
  r.Dbl("Tdc", T.Tdc);
  r.Bool("TdcUnknown", T.TdcOnbekend);
  r.Dbl("Ikd", T.Ikd);
}

bool SynGenPart(TRec& r, std::string_view Tag, TSynGen& E) {
  if (SameTextAscii(Tag, "#SynchronousGeneratorType")) {
    // Without a type object the values are dropped, but the tag still counts as recognised, so the
    // record does not turn into an unknown one.
    if (E.SynGenType) ReadSynGenType(r, *E.SynGenType);
  } else if (SameTextAscii(Tag, "#PQDiagram")) {
    // Ten points, counted from 1: row 1 of PQgrens holds the P limits and row 2 the Q limits. The
    // third point is PQgrens[1][3] with PQgrens[2][3].
    for (int i = 1; i <= 10; ++i) {
      r.Dbl(NumberedKey("PLimit", i), E.PQgrens[1][i]);
      r.Dbl(NumberedKey("QLimit", i), E.PQgrens[2][i]);
    }
  } else if (SameTextAscii(Tag, "#HarmonicsType")) {
    ReadHarmonics(r, E.HarmonischenType.get());
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// [SYNCHRONOUS MOTOR]

void SynMotGeneral(TRec& r, TSynMot& E) {
  r.Dbl(r.R.Key(kSynMotPower), E.Pmech);
  // The value under the old key is electrical and becomes mechanical here: a "Pref" of 100 in a
  // 9.10 file is held as 96. From 9.11 on the file gives the mechanical power and it must not be
  // scaled again.
  if (r.R.Before(K911)) E.Pmech *= kSynMotEfficiency;
  // "C" and "Q" are taken in either case. Another word, or none, keeps the control the motor was
  // created with and does not mark the record bad, unlike the sort of a restriction.
  const std::string sort = AsciiUpperCase(DU::ReturnString(r.F(), "ControlSort"));
  if (sort == "C")
    E.Regeling = smrCos;
  else if (sort == "Q")
    E.Regeling = smrQ;
  r.Dbl("Qref", E.Qref);
  r.Dbl("CosRef", E.Cosref);
  r.Bool(r.R.Key(kSynMotCapacitive), E.Capacitief);
  if (r.R.AtLeast(K99)) r.Deferred(E, "ControlMeasureField", "regelmeetveld");
  r.Bool("NoShortCircuitContribution", E.NietTerug);
  r.Int("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.Deferred(E, r.R.Key(kEarthingNodeKey), "aardingsknooppunt");
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  // Same scheme as for the generator: this sets the name and looks in the library, while the
  // values in the file come with the "#SynchronousMotorType" record.
  ReadTypeNameByVoltage<TSynMotType>(r, "SynchronousMotorType", E.SynMotType.get(), E, FindSynMotTypeForUnom,
                                     CopySynMotType);
}

void ReadSynMotType(TRec& r, TSynMotType& T) {
  r.Dbl("Unom", T.Unom);
  // Before 9.11 this puts an apparent power into a field meant for mechanical power. The field is
  // right only after the conversion below, so nothing in between may use it.
  r.Dbl(r.R.Key(kSynMotTypePower), T.Pmnom);
  // Has to be read before the conversion below, which multiplies by it.
  r.Dbl("CosNom", T.Cosnom);
  // With "Snom" 1000 and "CosNom" 0.85 an older file gives 1000 * 0.85 * 0.96 = 816. The fixed
  // efficiency is used because these files are not asked for one; T.Rendement and the operating
  // points then keep the values the type was created with.
  if (r.R.Before(K911)) {
    // The apparent power read becomes the mechanical one, on every record.
    // A product too large for a number is a bad value, as a key that holds
    // no finite number is.
    T.Pmnom = T.Pmnom * T.Cosnom * kSynMotEfficiency;
    // Two finite values can still give an infinite product, which reading the single keys cannot
    // notice, so the result is tested once more.
    if (!std::isfinite(T.Pmnom)) r.Bad = true;
  } else {
    r.Dbl("Efficiency", T.Rendement);
    r.Dbl("p2", T.p2);
    r.Dbl("n2", T.n2);
    r.Dbl("p3", T.p3);
    r.Dbl("n3", T.n3);
    r.Dbl("p4", T.p4);
    r.Dbl("n4", T.n4);
    r.Dbl("p5", T.p5);
    r.Dbl("n5", T.n5);
  }
  r.Dbl("Rg", T.Rg);
  // The version limit differs from that of the rated power: a 9.10 record is read with "Snom"
  // above and "Xd2sat" here, a 9.9 record with "Snom" and "Xd2".
  r.Dbl(r.R.Key(kSynMotTypeXd2), T.Xd2sat);
  r.Dbl("R/X", T.R_Xa);
  r.Dbl("Istart/Inom", T.IaInom);
  r.Int("Rotor", T.Rotor);
  r.Dbl("IkP", T.IkP);
  r.Dbl("Xl", T.Xl);
  r.Dbl("Xd", T.Xd);
  r.Dbl("Xq", T.Xq);
  r.Dbl("X0", T.X0);
  r.Dbl("Xds", T.Xds);
  r.Dbl("Xqs", T.Xqs);
  r.Dbl("Xqss", T.Xqss);
  r.Bool("OpenCircuitTimeConstants", T.OpenCircTijdConst);
  r.Dbl("Tds", T.Tds);
  r.Dbl("Tqs", T.Tqs);
  r.Dbl("Tdss", T.Tdss);
  r.Dbl("Tqss", T.Tqss);
  r.Dbl("h", T.H);
  r.Dbl("KD", T.KD);
  r.Dbl("Tdc", T.Tdc);
  r.Bool("TdcUnknown", T.TdcOnbekend);
}

// The type record is the only one a synchronous motor has for itself. As with the generator, a
// motor without a type object accepts the record and drops its values.
bool SynMotPart(TRec& r, std::string_view Tag, TSynMot& E) {
  if (!SameTextAscii(Tag, "#SynchronousMotorType")) return false;
  if (E.SynMotType) ReadSynMotType(r, *E.SynMotType);
  return true;
}

// ---------------------------------------------------------------------------
// Torque-speed characteristics of the asynchronous machine types: read only
// when their flag (as read, or as it was) is on.

template <class TType>
void ReadTorqueSpeedCharacteristics(TRec& r, TType& T) {
  // The flags are tested as they stand at this moment, so a caller has to read both of them before
  // calling. Called earlier, this would go by the flags the type was created with and could pass
  // over a table the file contains.
  if (T.TmechCharEnable) {
    for (int i = 1; i <= 10; ++i) {
      // The digit in "M1" and "M2" is the row of the table and i the column, from 1 to 10. "E1"
      // and "E2" below work the same way for the electrical table.
      r.Dbl(NumberedKey("M1", i), T.TmechChar[1][i]);
      r.Dbl(NumberedKey("M2", i), T.TmechChar[2][i]);
    }
  }
  if (T.TelCharEnable) {
    for (int i = 1; i <= 10; ++i) {
      r.Dbl(NumberedKey("E1", i), T.TelChar[1][i]);
      r.Dbl(NumberedKey("E2", i), T.TelChar[2][i]);
    }
  }
}

// ---------------------------------------------------------------------------
// [ASYNCHRONOUS GENERATOR]

void AsynGenGeneral(TRec& r, TAsynGen& E) {
  r.Dbl("Pref", E.Pref);
  // The earthing of the asynchronous machines is a yes or no, where the synchronous machines,
  // loads and shunts read a number under the same key. The call has to fit the type of E.N.
  r.Bool("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  ReadTypeNameByVoltage<TAsynGenType>(r, "AsynchronousGeneratorType", E.AsynGenType.get(), E,
                                      FindAsynGenTypeForUnom, CopyAsynGenType);
}

void ReadAsynGenType(TRec& r, TAsynGenType& T) {
  r.Dbl("Unom", T.Unom);
  r.Dbl("Pnom", T.Pnom);
  r.Dbl("R/X", T.R_X);
  r.Dbl("Istart/Inom", T.IaInom);
  r.Short("Poles", T.Polen);
  r.Dbl("CosNom", T.Cosnom);
  // Shared with the asynchronous motor type, so a change to the operating point keys affects both
  // kinds.
  ReadOperatingPoints(r, T);
  r.Dbl("StartingTorque", T.AanloopKoppel);
  r.Dbl("CriticalSpeed", T.KipToerental);
  r.Dbl("CriticalTorque", T.KippKoppel);
  r.Dbl("NomSpeed", T.Toerental);
  r.Dbl("J", T.J);
  r.Dbl("Efficiency", T.Rendement);
  r.Dbl("K2", T.k2);
  r.Dbl("K1", T.k1);
  r.Dbl("K0", T.k0);
  r.Bool("DoubleCage", T.DubbeleKooi);
  r.Bool("OwnParameters", T.EigenParam);
  // These two flags steer the call that follows, so the three lines have to stay in this order.
  // The equivalent circuit values after them are read in any case.
  r.Bool("MechanicalTorqueSpeedCharacteristic", T.TmechCharEnable);
  r.Bool("ElectricalTorqueSpeedCharacteristic", T.TelCharEnable);
  ReadTorqueSpeedCharacteristics(r, T);
  r.Dbl("Rs", T.Rs);
  r.Dbl("Xsl", T.Xsl);
  r.Dbl("Xm", T.Xm);
  r.Dbl("Rr", T.Rr);
  r.Dbl("Xrl", T.Xrl);
  r.Dbl("Rr2", T.Rr2);
  r.Dbl("Xr2l", T.Xr2l);
}

// Accepts the type record only. There is no harmonics record here, while the asynchronous motor
// does have one.
bool AsynGenPart(TRec& r, std::string_view Tag, TAsynGen& E) {
  if (!SameTextAscii(Tag, "#AsynchronousGeneratorType")) return false;
  if (E.AsynGenType) ReadAsynGenType(r, *E.AsynGenType);
  return true;
}

// ---------------------------------------------------------------------------
// [ASYNCHRONOUS MOTOR]

void AsynMotGeneral(TRec& r, TAsynMot& E) {
  // 9.6 has no count of motors, only the motor group of its own section.
  if (r.R.AtLeast(K97)) r.Int("NumberOf", E.Aantal);
  // The same key in all versions and a mechanical power throughout, so there is no conversion as
  // for the synchronous motor.
  r.Dbl("Pmechanic", E.Pmech);
  r.Bool("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.Int("ConnectionType", E.Aansluitwijze);
  r.Dbl("CosInverter", E.CosOmvormer);
  // This is the starting current ratio of the motor itself. The type has its own under the same
  // key, but in the "#AsynchronousMotorType" record, so the two do not overwrite each other.
  r.Dbl("Istart/Inom", E.IaInom);
  r.Dbl("ta", E.ta);
  r.Bool("NoShortCircuitContribution", E.NietTerug);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  ReadTypeNameByVoltage<TAsynMotType>(r, "AsynchronousMotorType", E.AsynMotType.get(), E, FindAsynMotTypeForUnom,
                                      CopyAsynMotType);
  // Unlike the motor type above, the harmonics type is looked up by name alone: neither the
  // element nor a voltage goes into the call.
  ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", E.HarmonischenType.get(), FindHarmonischenType,
                                        CopyHarmonischenType);
}

// The rated power is "Pnom", in the 9.6 motor group "Pmnom".
void ReadAsynMotType(TRec& r, TAsynMotType& T, std::string_view PowerKey = "Pnom") {
  r.Dbl("Unom", T.Unom);
  // The key is the single difference between the two sections that use this function.
  // MotorGroupPart passes "Pmnom"; AsynMotPart relies on the default.
  r.Dbl(PowerKey, T.Pmnom);
  r.Dbl("R/X", T.R_X);
  r.Dbl("Istart/Inom", T.IaInom);
  r.Short("Poles", T.Polen);
  r.Dbl("CosNom", T.Cosnom);
  r.Dbl("Efficiency", T.Rendement);
  ReadOperatingPoints(r, T);
  r.Dbl("StartingTorque", T.AanloopKoppel);
  r.Dbl("NomSpeed", T.Toerental);
  r.Dbl("CriticalTorque", T.KippKoppel);
  r.Dbl("CriticalSpeed", T.KipToerental);
  r.Dbl("j", T.J);
  r.Dbl("k2", T.k2);
  r.Dbl("k1", T.k1);
  r.Dbl("k0", T.k0);
  r.Bool("DoubleCage", T.DubbeleKooi);
  r.Bool("OwnParameters", T.EigenParam);
  r.Bool("MotorStart", T.MotorStart);
  r.Dbl("Rs", T.Rs);
  r.Dbl("Xsl", T.Xsl);
  r.Dbl("Xm", T.Xm);
  r.Dbl("Rr", T.Rr);
  r.Dbl("Xrl", T.Xrl);
  r.Dbl("Rr2", T.Rr2);
  r.Dbl("Xr2l", T.Xr2l);
  r.Bool("MechanicalTorqueSpeedCharacteristic", T.TmechCharEnable);
  r.Bool("ElectricalTorqueSpeedCharacteristic", T.TelCharEnable);
  // Comes after the two flags it depends on. The tables are the last thing read, but only the
  // place of the flags matters.
  ReadTorqueSpeedCharacteristics(r, T);
}

bool AsynMotPart(TRec& r, std::string_view Tag, TAsynMot& E) {
  if (SameTextAscii(Tag, "#AsynchronousMotorType")) {
    if (E.AsynMotType) ReadAsynMotType(r, *E.AsynMotType);
  } else if (SameTextAscii(Tag, "#HarmonicsType")) {
    ReadHarmonics(r, E.HarmonischenType.get());
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// [ASYNCHRONOUS MOTORGROUP] (9.6): asynchronous motors of one type, a number
// of them running at a reference load rate (a percentage that the section
// keeps, not the model).

void MotorGroupGeneral(TRec& r, TAsynMot& E, double& LoadRate) {
  // May be 0 here. FinishMotorGroup turns that into one motor that is switched off, so the zero
  // does not reach the finished element.
  r.Int("NumberInOperation", E.Aantal);
  // The variable belongs to the section reader and outlives the record. Without this reset a group
  // that has no "LoadrateRef" would take over the rate of the group before it.
  LoadRate = 100;
  r.Dbl("LoadrateRef", LoadRate);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  r.Bool("NoShortCircuitContribution", E.NietTerug);
  ReadTypeNameByVoltage<TAsynMotType>(r, "AsynchronousMotorType", E.AsynMotType.get(), E, FindAsynMotTypeForUnom,
                                      CopyAsynMotType);
}

// Only the type record is accepted. Its rated power is stored in the type and used later by
// FinishMotorGroup, not here.
bool MotorGroupPart(TRec& r, std::string_view Tag, TAsynMot& E) {
  if (!SameTextAscii(Tag, "#AsynchronousMotorType")) return false;
  if (E.AsynMotType) ReadAsynMotType(r, *E.AsynMotType, "Pmnom");
  return true;
}

// A group with none in operation is one motor, switched off; its mechanical
// power is the rated power at the reference load rate. A power too large for
// a number is a bad value.
void FinishMotorGroup(TAsynMot& E, double LoadRate, bool& Bad) {
  // The count is raised to 1 so that the group remains an element of the network, and Closed
  // records that it is not running.
  if (E.Aantal == 0) {
    E.Aantal = 1;
    E.Closed = false;
  }
  // Done at the finish and not with the "#General" keys because the rated power comes with the
  // type record, which is read separately. A rated power of 200 at a rate of 75 gives 150; a motor
  // without a type gets 0.
  E.Pmech = (E.AsynMotType ? E.AsynMotType->Pmnom : 0.0) * LoadRate / 100;
  if (!std::isfinite(E.Pmech)) Bad = true;
}

// ---------------------------------------------------------------------------
// [LOAD]

void ReadCustomer(TRec& r, std::vector<TBelastingKlant>& Klanten) {
  // The entry is appended first and filled in place, so each "#Customer" record yields one
  // customer even if its texts are empty. The reference holds only until the vector grows again,
  // so nothing may be added to it before the last line.
  TBelastingKlant& k = Klanten.emplace_back();
  r.Text("EAN", k.EAN);
  r.Text("ContractedCapacity", k.GecontracteerdVermogen);
  r.Text("ContractedFeedInCapacity", k.GecontracteerdVermogenTeruglevering);
}

void BelastingGeneral(TRec& r, TBelasting& E) {
  r.Dbl("P", E.P);
  r.Dbl("Q", E.Q);
  r.Bool("Unbalanced", E.Asymmetrisch);
  r.Bool("Delta", E.Driehoek);
  // The three phases are counted from 1, as in the keys, so fp and fq need an index 3.
  for (int i = 1; i <= 3; ++i) {
    r.Dbl(NumberedKey("Fp", i), E.fp[i]);
    r.Dbl(NumberedKey("Fq", i), E.fq[i]);
  }
  // A load reads its references with RefOrNil where most other kinds use RefOrKeep. The two are
  // different calls for a reference that yields nothing, so they should not be swapped when the
  // lines are made alike.
  r.RefOrNil(r.R.Key(kBehaviourKey), E.Gedrag);
  r.RefOrNil(r.R.Key(kGrowthKey), E.Groei);
  r.RefOrNil(r.R.Key(kProfileKey), E.Patroon);
  // Asked for from 9.10 on, long after the change from numbers to names, so it needs no second key
  // for 9.6.
  if (r.R.AtLeast(K910)) r.RefOrNil("Qprofile", E.QPatroon);
  r.Int("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.Deferred(E, r.R.Key(kEarthingNodeKey), "aardingsknooppunt");
  r.Int("LargeConsumers", E.Grootverbruikers);
  r.Int("GenerousConsumers", E.Royaalverbruikers);
  r.Int("SmallConsumers", E.Kleinverbruikers);
  // The test keeps BelastingHarmonischen from being called for a load that names no harmonics
  // type. The other kinds pass the pointer they already hold and need no such test.
  if (r.Has("HarmonicsType"))
    ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", &BelastingHarmonischen(E), FindHarmonischenType,
                                          CopyHarmonischenType);
  r.Bool("HarmonicImpedance", E.HarmonischeImpedantie);
}

bool BelastingPart(TRec& r, std::string_view Tag, TBelasting& E) {
  // The load is both the element and the owner of the controls, as it has no inverter. The call
  // reads the record as a side effect of the test, so the empty branch is intended: the work is
  // done and only the true at the end is left.
  if (ReadControlPart(r, Tag, E, E, true, r.R.Key(kLoadMeasureField1Key))) {
    // "#P(U)Control", "#P(f)Control", "#P(I)Control"
  } else if (SameTextAscii(Tag, "#HarmonicsType")) {
    ReadHarmonics(r, &BelastingHarmonischen(E));
  } else if (SameTextAscii(Tag, "#MAVRO")) {
    // A load has one text per "#MAVRO" record and repeats the record for more, whereas a
    // transformer load puts its texts into one record under numbered keys. Empty texts are left
    // out in both.
    std::string text = DU::ReturnString(r.F(), "MAVRO");
    if (!text.empty()) E.MAVRO.push_back(std::move(text));
  } else if (r.R.AtLeast(K911) && SameTextAscii(Tag, "#Customer")) {
    ReadCustomer(r, E.Klanten);
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// [TRANSFORMERLOAD]

void TrafoBelGeneral(TRec& r, TTrafoBel& E) {
  // The element combines a load, a generation and a PV part, each with its own power, growth and
  // profile. The profile of the load part is the exception in where it is kept: it goes to
  // E.Patroon, not into E.Belasting.
  r.Dbl("LoadP", E.Belasting.P);
  r.Dbl("LoadQ", E.Belasting.Q);
  r.RefOrKeep(r.R.Key(kBehaviourKey), E.Belasting.Gedrag);
  r.RefOrKeep(r.R.Key(kGrowthKey), E.Belasting.Groei);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  r.Dbl("GenerationP", E.Opwekking.P);
  r.Dbl("GenerationQ", E.Opwekking.Q);
  // 9.6 gives generation and PV no growth of their own.
  const bool ownGrowths = r.R.AtLeast(K97);
  // Skipped for 9.6, so the growth keeps its initial value there. The profile below is read in all
  // versions, for 9.6 under its number key.
  if (ownGrowths) r.RefOrKeep("GenerationGrowth", E.Opwekking.Groei);
  r.RefOrKeep(r.R.Key(kGenerationProfileKey), E.Opwekking.Patroon);
  r.Dbl("PVPnom", E.PV.Pnom);
  if (ownGrowths) r.RefOrKeep("PvGrowth", E.PV.Groei);
  r.RefOrKeep(r.R.Key(kPvProfileKey), E.PV.Patroon);
  if (r.R.AtLeast(K911)) r.Dbl("PVIk/Inom", E.PV.IkInom);
  r.Int("LargeConsumers", E.Grootverbruikers);
  r.Int("GenerousConsumers", E.Royaalverbruikers);
  r.Int("SmallConsumers", E.Kleinverbruikers);
  // The library is searched by name and by the voltage at E.Knooppunt, so the node has to be known
  // by now; ReadElementCommonKeys sets it. The lambda fits the finder, which takes a third
  // argument, to the form with name and voltage.
  if (E.TrafoType) {
    r.Text("TransformerType", E.TrafoType->Naam);
    OfferLibraryTypeAt(
        *E.TrafoType, E.Knooppunt,
        [](std::string_view Naam, double Unom) { return FindTrafotypeForUnom(Naam, Unom, false); }, CopyTrafotype);
  }
  r.Small("TapPosition", E.Trapstand);
  ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", E.HarmonischenType.get(), FindHarmonischenType,
                                        CopyHarmonischenType);
  r.Dbl("LoadrateMax", E.EigenBmax);
}

bool TrafoBelPart(TRec& r, std::string_view Tag, TTrafoBel& E) {
  if (SameTextAscii(Tag, "#TransformerType")) {
    // The shorter key list of the [TRANSFORMERLOAD] record.
    if (E.TrafoType)
      ReadTrafotype(r, *E.TrafoType, {.Full = false, .UkPkRange = false, .ZeroSequence = false, .Controllable = false});
  } else if (SameTextAscii(Tag, "#HarmonicsType")) {
    ReadHarmonics(r, E.HarmonischenType.get());
  } else if (SameTextAscii(Tag, "#MAVRO")) {
    // Each text under "MAVRO" and its position in the list, from 0.
    for (int i = 0; i <= 100; ++i) {
      // Numbers without a text are skipped and not kept as gaps: texts at 0 and 2 become two
      // neighbouring entries. The loop does not stop at the first empty one, so all 101 numbers
      // are tried.
      std::string text = DU::ReturnString(r.F(), NumberedKey("MAVRO", i));
      if (!text.empty()) E.MAVRO.push_back(std::move(text));
    }
  } else if (r.R.AtLeast(K911) && SameTextAscii(Tag, "#Customer")) {
    ReadCustomer(r, E.Klanten);
  } else if (r.R.AtLeast(K911) && SameTextAscii(Tag, "#Thermal")) {
    // Read from 9.11 on. In an older file the tag is not accepted and the function answers false,
    // as for "#Customer".
    r.Dbl("Hotspotfactor", E.Thermisch.HotspotFactor);
    r.Bool("PaperThermallyUpgraded", E.Thermisch.GeupgradePapier);
    r.Dbl("TemperatureCorrection", E.Thermisch.OmgevingsTemparatuurCorrectie);
  } else {
    return false;
  }
  return true;
}

// Runs between reading and checking, as the BeforeCheck step of the section. The alias is applied
// first so that the completion works on the type as the alias step leaves it; the check then sees
// the result of both.
void TrafoBelBeforeCheck(TTrafoBel& E) {
  ApplyTrafoBelTypeAlias(E);
  CompleteTrafoBelType(E);
}

// ---------------------------------------------------------------------------
// [SHUNTCAPACITOR], [SHUNTCOIL], [EARTHINGTRANSFORMER]

void CondensatorGeneral(TRec& r, TCondensator& E) {
  r.Dbl("Q", E.Q);
  r.Dbl("Unom", E.Unom);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  r.Int("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.Deferred(E, r.R.Key(kEarthingNodeKey), "aardingsknooppunt");
  // The switch and its two voltages are read independently, so Uon and Uoff are kept even when the
  // control is off.
  r.Bool("VoltageControl", E.SpanningsRegeling.Aan);
  r.Dbl("Uon", E.SpanningsRegeling.Uin);
  r.Dbl("Uoff", E.SpanningsRegeling.Uuit);
  r.Bool("OnlyDuringMotorstart", E.AlleenBijMotorstart);
  r.Dbl("PassiveFilterFrequency", E.PassiefFilter.Frequentie);
  r.Dbl("PassiveFilterQualityFactor", E.PassiefFilter.Kwaliteit);
}

bool CondensatorPart(TRec& r, std::string_view Tag, TCondensator& E) {
  if (!SameTextAscii(Tag, "#ActiveFilter")) return false;
  // The measure field is again a labelled link completed elsewhere. It sits in this record and not
  // in "#General", so a capacitor without "#ActiveFilter" does not get the link at all.
  r.Deferred(E, r.R.Key(kMeasureFieldKey), "actieffiltermeetveld");
  r.Dbl("Inom", E.ActiefFilter.Inom);
  // As with the source impedances, the index is the harmonic order, from 2 to 100.
  for (int n = 2; n <= 100; ++n) r.Dbl(NumberedKey("h", n), E.ActiefFilter.Percentages[n]);
  return true;
}

// The coil shares most keys with the capacitor, but its voltage control lies directly in the
// element and not in a nested record: "Uon" goes to E.Uin and "Uoff" to E.Uuit. It has no filter
// keys.
void SpoelGeneral(TRec& r, TSpoel& E) {
  r.Dbl("Q", E.Q);
  r.Dbl("Unom", E.Unom);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  r.Int("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.Deferred(E, r.R.Key(kEarthingNodeKey), "aardingsknooppunt");
  r.Bool("VoltageControl", E.Regeling);
  r.Dbl("Uon", E.Uin);
  r.Dbl("Uoff", E.Uuit);
}

void NultrafoGeneral(TRec& r, TNultrafo& E) {
  r.Int("Earthing", E.N);
  r.Dbl("Re", E.Re);
  r.Dbl("Xe", E.Xe);
  r.Deferred(E, r.R.Key(kEarthingNodeKey), "aardingsknooppunt");
  // Looked up by name without a voltage. The values of the type come with a record that
  // ReadNulTrafoTypePart reads, named directly in the section table below.
  ReadTypeNameByName<TNulTrafoType>(r, "EarthingTransformerType", E.NulTrafoType.get(), FindNulTrafoType,
                                    CopyNulTrafoType);
}

// ---------------------------------------------------------------------------
// [WINDTURBINE]

// "v" input by wind speed, "p" input by power; another word is a bad value.
TWindturbineOpgave TextToWindturbineOpgave(std::string_view Text, bool& Bad) {
  // The case of the word does not matter. No word at all means input by wind speed and is
  // accepted; an "x" also gives wtoV, but marks the record bad.
  const std::string t = AsciiLowerCase(Text);
  if (t == "p") return wtoP;
  if (!t.empty() && t != "v") Bad = true;
  return wtoV;
}

void WindturbineGeneral(TRec& r, TWindturbine& E) {
  if (r.R.AtLeast(K97)) r.Int("NumberOf", E.Aantal);  // 9.6 has no count
  // 9.7 stores the number's low byte as read; a missing key or one that is no
  // integer keeps what the factory set and is never a bad value.
  if (r.R.AtLeast(K98))
    E.Opgave = TextToWindturbineOpgave(DU::ReturnString(r.F(), "WindSpeedOrPref"), r.Bad);
  else
    DU::TryGetWindturbineOpgave(r.F(), "WindSpeedOrPref", E.Opgave);
  // Wind speed and power are both read whichever of them E.Opgave selects, so the one not in use
  // is kept as well.
  r.Dbl("WindSpeed", E.Windsnelheid);
  r.Dbl("Pref", E.Pref);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  r.Dbl("AxisHeight", E.Ashoogte);
  ReadTypeNameByVoltage<TWindturbineType>(r, "WindTurbineType", E.WindturbineType.get(), E,
                                          FindWindturbineTypeForUnom, CopyWindturbineType);
}

bool WindturbinePart(TRec& r, std::string_view Tag, TWindturbine& E) {
  TWindturbineInverter& inv = E.Inverter;
  if (SameTextAscii(Tag, "#WindTurbineType")) {
    // As for the machines, a turbine without a type object accepts the record and ignores its
    // values.
    if (TWindturbineType* t = E.WindturbineType.get()) {
      r.Dbl("Pnom", t->Pnom);
      r.Dbl("Unom", t->Unom);
      r.Dbl("Ik/Inom", t->IkInom);
      r.Dbl("R/X", t->R_X);
      r.Dbl("WindSpeedCutIn", t->WindCutIn);
      r.Dbl("WindSpeedNom", t->WindNom);
      r.Dbl("WindSpeedCuttingOut", t->WindCuttingOut);
      r.Dbl("WindSpeedCuttedOut", t->WindCuttedOut);
    }
  } else if (r.R.AtLeast(K912) && SameTextAscii(Tag, "#Inverter")) {
    // From 9.12 on, with this one key. Before that the tag goes on to ReadControlPart, which does
    // not know it either and answers false.
    r.Dbl("k", inv.kaa);
  } else {
    // The controls are stored in the inverter, while the measure fields of the P(I) control go to
    // the turbine itself. No version test is passed, so all the control records are accepted for
    // every version.
    return ReadControlPart(r, Tag, E, inv);
  }
  return true;
}

// ---------------------------------------------------------------------------
// [BATTERY]

void AccuGeneral(TRec& r, TAccu& E) { ReadAccuGeneral(r, E, r.R.Key(kProfileKey)); }

bool AccuPart(TRec& r, std::string_view Tag, TAccu& E) {
  TAccuInverter& inv = E.Inverter;
  // Separates two layouts of the same control: before 9.12 the battery has "#PControl", from 9.12
  // on "#P(U)Control" and "#P(I)Control". The same flag is used in both tests below, so a file is
  // never read with both.
  const bool v912 = r.R.AtLeast(K912);
  if (SameTextAscii(Tag, "#Inverter")) {
    r.Dbl("Snom", inv.Snom);
    if (r.R.AtLeast(K97)) r.Dbl("Unom", inv.Unom);  // 9.6: the check takes the node's voltage
    r.Dbl("Ik/Inom", inv.IkInom);
    if (v912) r.Dbl("k", inv.kaa);
    ReadAccuEfficiencyTypeNames(r, inv);
  } else if (!v912 && SameTextAscii(Tag, "#PControl")) {
    // The P(I) control has one measure field up to 9.10, three in 9.11.
    const bool three = r.R.AtLeast(K911);
    // The key follows the version: "MeasureFieldNumber" in 9.6, "MeasureField" from 9.7 to 9.10,
    // and in 9.11 the text "MeasureField" together with the flag for three fields.
    ReadAccuPControl(r, E, three, three ? std::string_view("MeasureField") : r.R.Key(kMeasureFieldKey));
  } else if (ReadControlPart(r, Tag, E, inv, v912)) {
    // "#QControl", and from 9.12 on "#P(U)Control" and "#P(I)Control"
  } else {
    // The last resort for tags not taken above, including the P(U) and P(I) tags in a file before
    // 9.12, since ReadControlPart refuses them there. Its answer is the answer of the whole
    // function.
    return ReadAccuTypeRecord(r, Tag, E);
  }
  return true;
}

// ---------------------------------------------------------------------------
// [PV]

void PVGeneral(TRec& r, TPV& E) {
  r.Dbl("Scaling", E.Schaling);
  r.RefOrKeep(r.R.Key(kProfileKey), E.Patroon);
  // The panels are read from the "#General" record itself and not from records of their own, so
  // this has to be called here and not in PVPart.
  ReadPVPanels(r, E);
  ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", E.HarmonischenType.get(), FindHarmonischenType,
                                        CopyHarmonischenType);
}

bool PVPart(TRec& r, std::string_view Tag, TPV& E) {
  TPVInverter& inv = E.Inverter;
  if (SameTextAscii(Tag, "#Inverter")) {
    r.Dbl("Snom", inv.Snom);
    if (r.R.AtLeast(K97)) r.Dbl("Unom", inv.Unom);  // 9.6: the check takes the node's voltage
    r.Dbl("Ik/Inom", inv.IkInom);
    if (r.R.AtLeast(K912)) r.Dbl("k", inv.kaa);
    // The three keys came in two steps: a 9.11 file is asked for "Cosk" and "Capacitivek" but not
    // yet for "k".
    if (r.R.AtLeast(K911)) {
      r.Dbl("Cosk", inv.Cosk);
      r.Bool("Capacitivek", inv.Capacitiefk);
    }
    // The efficiency type belongs to the inverter, so its name is read in the "#Inverter" record.
    // Its curve follows in "#EfficiencyType" and goes into the same object.
    ReadTypeNameByName<TRendementType>(r, "EfficiencyType", inv.RendementType.get(), FindRendementType,
                                       CopyRendementType);
    r.Dbl("Uoff", inv.Uuit);
  } else if (SameTextAscii(Tag, "#HarmonicsType")) {
    ReadHarmonics(r, E.HarmonischenType.get());
  } else if (SameTextAscii(Tag, "#EfficiencyType")) {
    ReadEfficiencyCurve(r, inv.RendementType.get());
  } else {
    return ReadControlPart(r, Tag, E, inv);
  }
  return true;
}

// ---------------------------------------------------------------------------
// [GENERATOR]

void OpwekkerGeneral(TRec& r, TOpwekker& E) {
  // "G", "W" and "PV" select the kind of machine, in either case. Another word or none keeps the
  // kind set at creation and is not marked as bad.
  const std::string sort = AsciiUpperCase(DU::ReturnString(r.F(), "Sort"));
  if (sort == "G")
    E.Soort = SynGen;
  else if (sort == "W")
    E.Soort = Windturbine;
  else if (sort == "PV")
    E.Soort = PV;
  r.Dbl("Snom", E.Snom);
  r.Dbl("P", E.P);
  r.Dbl("Q", E.Q);
  r.Dbl("Ik/Inom", E.IkInom);
  r.RefOrNil("Profile", E.Patroon);
}

}  // namespace

// ---------------------------------------------------------------------------
// Records shared by the element kinds

// The keys every element's "#General" record starts with. 9.9 gives the
// kinds with SubNumber a sub-number as well (read as it is, never tested);
// in a read by number every kind has one, and it is tested at the finish.
void ReadElementCommonKeys(TRec& r, TElement& E, const TElementFlags& K) {
  // The node is replaced only if the reference leads to one. Otherwise the element keeps what it
  // had, and it is left to the finish step to judge that.
  if (TKnooppunt* node = r.Ref<TKnooppunt>(r.R.Key(kNodeKey))) E.Knooppunt = node;
  ReadObjectHeader(r.F(), E, r.Bad);
  // Examples: a 9.9 load reads a sub-number, a 9.9 PV installation does not because its kind lacks
  // the flag, and in a read by number both do. From 9.10 on neither does, whatever the flag says.
  if ((K.SubNumber || r.R.ByNumber()) && r.R.Before(K910)) r.Small("SubNumber", E.SubNr);
  r.Text("Name", E.Naam);
  r.Bool("SwitchState", E.Closed);
  r.Text("FieldName", E.Veld);
  ReadReliabilityKeys(r.F(), E, r.Bad);
  // Kinds without the flag, such as sources and shunts, do not look at the key, so a stray
  // "NotPreferred" in their record has no effect.
  if (K.NotPreferred) r.Bool("NotPreferred", E.NietPreferent);
}

// Takes the records that kinds have in common. The flags decide which of them apply: a
// "#Restriction" for a kind without the flag runs on to the last call, just like one in a file
// that is too old.
bool ReadElementSharedPart(TRec& r, std::string_view Tag, TElement& E, const TElementFlags& K) {
  // 9.7 and 9.8 know no restrictions, versions before 9.11 no icons: the
  // tags are unknown there.
  if (K.Restriction && r.R.AtLeast(K99) && SameTextAscii(Tag, "#Restriction")) {
    ReadRestrictionPart(r, E);
  } else if (r.R.AtLeast(K911) && SameTextAscii(Tag, "#Icon")) {
    ReadIcon(r, E.Icoon);
  } else {
    // The remaining shared records go to a helper that calls back for the presentation, the one
    // part that differs for elements. The helper's answer is returned, so a tag it does not know
    // ends as false.
    return ReadExtraNotePresentation(r.R, Tag, E, [&] {
      ReadElementPresentationPart(E, [&](TElementPresentatie& P) {
        // Two callbacks fill in what the shared reader leaves open: the look, with "TextStyle" as
        // its key, and the position of the icon.
        ReadElementPresentation(
            r, P, [&](TElementPresentatie& Q) { ReadPresentationLook(r.R, Q, "TextStyle", r.Bad); },
            [&](TElementPresentatie& Q) {
              // Follows the "#Icon" record, which also starts with 9.11. For older files the
              // position stays as it was created.
              if (r.R.AtLeast(K911)) {
                r.Int("IconX", Q.IcoonX);
                r.Int("IconY", Q.IcoonY);
              }
            });
      });
    });
  }
  return true;
}

// ---------------------------------------------------------------------------
// The section readers

void ReadSourceSection(TKwReader& R) {
  // The table links the parts above to the shared frame, which calls them. Only the source sets
  // SingleVoltageController, and it takes no restrictions.
  ReadElementSection<TNetvoeding>(R, {.Create = CreateNetvoeding,
                                      .Flags = {.SingleVoltageController = true},
                                      .General = NetvoedingGeneral,
                                      .Part = NetvoedingPart,
                                      .Check = CheckNetvoeding,
                                      .Free = FreeNetvoeding});
}

// The Restriction flag lets this kind accept "#Restriction" records from 9.9 on; the synchronous
// motor below does not have it.
void ReadSynchronousGeneratorSection(TKwReader& R) {
  ReadElementSection<TSynGen>(R, {.Create = CreateSynGen,
                                  .Flags = {.NotPreferred = true, .Restriction = true},
                                  .General = SynGenGeneral,
                                  .Part = SynGenPart,
                                  .Check = CheckSynGen,
                                  .Free = FreeSynGen});
}

void ReadSynchronousMotorSection(TKwReader& R) {
  ReadElementSection<TSynMot>(R, {.Create = CreateSynMot,
                                  .Flags = {.NotPreferred = true},
                                  .General = SynMotGeneral,
                                  .Part = SynMotPart,
                                  .Check = CheckSynMot,
                                  .Free = FreeSynMot});
}

// Differs from the asynchronous motor in the flags too: the generator takes restrictions, the
// motor does not.
void ReadAsynchronousGeneratorSection(TKwReader& R) {
  ReadElementSection<TAsynGen>(R, {.Create = CreateAsynGen,
                                   .Flags = {.NotPreferred = true, .Restriction = true},
                                   .General = AsynGenGeneral,
                                   .Part = AsynGenPart,
                                   .Check = CheckAsynGen,
                                   .Free = FreeAsynGen});
}

void ReadAsynchronousMotorSection(TKwReader& R) {
  ReadElementSection<TAsynMot>(R, {.Create = CreateAsynMot,
                                   .Flags = {.NotPreferred = true},
                                   .General = AsynMotGeneral,
                                   .Part = AsynMotPart,
                                   .Check = CheckAsynMot,
                                   .Free = FreeAsynMot});
}

void ReadAsynchronousMotorGroupSection(TKwReader& R) {
  // The table leaves out General because that step needs the load rate of this call, which a
  // constant table cannot hold. It is passed next to the table as a lambda instead. Create, Check
  // and Free are those of the single motor, so a group ends up as an ordinary asynchronous motor.
  static constexpr TElementKind<TAsynMot> kGroup{.Create = CreateAsynMot,
                                                 .Flags = {.NotPreferred = true},
                                                 .Part = MotorGroupPart,
                                                 .Check = CheckAsynMot,
                                                 .Free = FreeAsynMot};
  // Carries the rate from the "#General" record of a group to its finish. One variable is enough
  // as long as a group is finished before the next one's "#General" record is read.
  double loadRate = 100;
  ReadElementSection<TAsynMot>(
      R, kGroup, [&loadRate](TRec& r, TAsynMot& E) { MotorGroupGeneral(r, E, loadRate); },
      [&loadRate](TAsynMot& E, bool& Bad) { FinishMotorGroup(E, loadRate, Bad); });
}

// The load has all three flags: it can be marked as not preferred, takes restrictions and reads a
// sub-number in files before 9.10.
void ReadLoadSection(TKwReader& R) {
  ReadElementSection<TBelasting>(R, {.Create = CreateBelasting,
                                     .Flags = {.NotPreferred = true, .Restriction = true, .SubNumber = true},
                                     .General = BelastingGeneral,
                                     .Part = BelastingPart,
                                     .Check = CheckBelasting,
                                     .Free = FreeBelasting});
}

// The one section here with a BeforeCheck step. Designated initializers have to follow the order
// in which the members are declared, so the step must stay between Part and Check.
void ReadTransformerLoadSection(TKwReader& R) {
  ReadElementSection<TTrafoBel>(R, {.Create = CreateTrafoBel,
                                    .Flags = {.NotPreferred = true, .SubNumber = true},
                                    .General = TrafoBelGeneral,
                                    .Part = TrafoBelPart,
                                    .BeforeCheck = TrafoBelBeforeCheck,
                                    .Check = CheckTrafoBel,
                                    .Free = FreeTrafoBel});
}

void ReadShuntCapacitorSection(TKwReader& R) {
  ReadElementSection<TCondensator>(R, {.Create = CreateCondensator,
                                       .Flags = {.SubNumber = true},
                                       .General = CondensatorGeneral,
                                       .Part = CondensatorPart,
                                       .Check = CheckCondensator,
                                       .Free = FreeCondensator});
}

// There is no Part because a coil has no records of its own. Besides "#General" it has just those
// of ReadElementSharedPart.
void ReadShuntCoilSection(TKwReader& R) {
  ReadElementSection<TSpoel>(R, {.Create = CreateSpoel,
                                 .Flags = {.SubNumber = true},
                                 .General = SpoelGeneral,
                                 .Check = CheckSpoel,
                                 .Free = FreeSpoel});
}

// Part is the shared reader of the type record, used as it is because the earthing transformer has
// no other record of its own.
void ReadEarthingTransformerSection(TKwReader& R) {
  ReadElementSection<TNultrafo>(R, {.Create = CreateNultrafo,
                                    .Flags = {.SubNumber = true},
                                    .General = NultrafoGeneral,
                                    .Part = ReadNulTrafoTypePart,
                                    .Check = CheckNultrafo,
                                    .Free = FreeNultrafo});
}

void ReadWindTurbineSection(TKwReader& R) {
  ReadElementSection<TWindturbine>(R, {.Create = CreateWindturbine,
                                       .Flags = {.NotPreferred = true, .Restriction = true, .SubNumber = true},
                                       .General = WindturbineGeneral,
                                       .Part = WindturbinePart,
                                       .Check = CheckWindturbine,
                                       .Free = FreeWindturbine});
}

// A battery has a sub-number but takes no restrictions, the reverse of the PV installation below.
void ReadBatterySection(TKwReader& R) {
  ReadElementSection<TAccu>(R, {.Create = CreateAccu,
                                .Flags = {.NotPreferred = true, .SubNumber = true},
                                .General = AccuGeneral,
                                .Part = AccuPart,
                                .Check = CheckAccu,
                                .Free = FreeAccu});
}

// Without the SubNumber flag, a sub-number is read for PV only in a read by number.
void ReadPVSection(TKwReader& R) {
  ReadElementSection<TPV>(R, {.Create = CreatePV,
                              .Flags = {.NotPreferred = true, .Restriction = true},
                              .General = PVGeneral,
                              .Part = PVPart,
                              .Check = CheckPV,
                              .Free = FreePV});
}

// Like the coil, this kind has no records of its own, so Part is left out; it does take
// restrictions.
void ReadGeneratorSection(TKwReader& R) {
  ReadElementSection<TOpwekker>(R, {.Create = CreateOpwekker,
                                    .Flags = {.NotPreferred = true, .Restriction = true},
                                    .General = OpwekkerGeneral,
                                    .Check = CheckOpwekker,
                                    .Free = FreeOpwekker});
}

}  // namespace norvath::inline NORVATH_PRODUCT
