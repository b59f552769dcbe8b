// The one-terminal element sections of the keyword targets: one section per
// element kind, the elements walked node by node through each node's
// ElementLijst. Every element is its "#General " record (the common keys,
// then the kind's own keys), the kind's own part records and the common tail
// ("#Restriction ", "#Extra ", "#Note ", "#Icon ", "#Presentation ").
//
// Keys are left out at their defaults, except where a reader of the keyword
// files would not give that value back for a missing key: there the key is
// written always (a new element of the reader starts from the factory's
// values, not from 0).
#include <cmath>
#include <string>
#include <string_view>

#include "formats/ketmar/write/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The working copy under the variant flag, the value as read otherwise.
template <class T>
T Pick(const TKwWriter& W, T Plain, T Shadow) {
  // Both values are passed by copy and evaluated before the call, and T is deduced from both. A
  // field and its underscore twin must therefore have the same type, or the call does not compile.
  return W.VariantFlag ? Shadow : Plain;
}

// A node or measure field named by an element: written when it is named
// (not deleted, under the variant flag active).
template <class T>
void WriteRef(TKwWriter& W, std::string_view Key, const T* Obj) {
  // The GUID is read right after this test, so a null pointer must not pass KwNamed. When the test
  // fails no key is written at all, not an empty one.
  if (KwNamed(W, Obj)) W.WriteGuidField(Key, Obj->GUID);
}

// The two rows of a torque-speed characteristic as pairs: M11, M21 ... M110, M210.
void WriteCharacteristic(TKwWriter& W, std::string_view Letter,
                         const TOffsetArray<TOffsetArray<double, 1, 10>, 1, 2>& Char) {
  // The letter and the row number form the prefix and KwKey appends the point number: "M" gives
  // "M1" and "M2", and point 10 then gives "M110" and "M210".
  const std::string First = std::string(Letter) + "1";
  const std::string Second = std::string(Letter) + "2";
  // The rows and points count from 1. Each value is tested on its own, so a point of 0 and 5
  // leaves only its second key in the file.
  for (int32_t i = 1; i <= 10; ++i) {
    W.WriteFloatFieldIfChanged(KwKey(First, i), Char[1][i], 0);
    W.WriteFloatFieldIfChanged(KwKey(Second, i), Char[2][i], 0);
  }
}

// ---------------------------------------------------------------------------
// Words

std::string_view SectionHeader(const TKwWriter& W, TElementSoort Kind) {
  // The heading depends on the kind and, for a generator, on the target. Several kinds can share a
  // heading, so the heading alone does not identify the kind. A kind without a heading gives an
  // empty text.
  switch (Kind) {
    case Netvoeding: return "[SOURCE]";
    case SynGen: return "[SYNCHRONOUS GENERATOR]";
    case SynMot: return "[SYNCHRONOUS MOTOR]";
    case AsynGen: return "[ASYNCHRONOUS GENERATOR]";
    case AsynMot: return "[ASYNCHRONOUS MOTOR]";
    case Belasting: return "[LOAD]";
    case TrafoBel: return "[TRANSFORMERLOAD]";
    case Condensator: return "[SHUNTCAPACITOR]";
    case Spoel: return "[SHUNTCOIL]";
    case Nultrafo: return "[EARTHINGTRANSFORMER]";
    case Windturbine: return "[WINDTURBINE]";
    // A connection goes out under the heading of a load with just the common keys, since
    // WriteKindRecords adds none for it. WriteElements keeps it out of targets before 9.11.
    case Aansluiting: return "[LOAD]";
    case Accu: return "[BATTERY]";
    case PV: return "[PV]";
    // Before 9.10 the generators are a second "[LOAD]" section.
    case Opwekker: return W.AtLeast(K910) ? "[GENERATOR]" : "[LOAD]";
    default: return "";
  }
}

// A value outside the enumeration falls through to the empty word. The callers write the word with
// "" as default, so such a value leaves "ControlSort" out instead of giving an unknown letter.
std::string_view SynGenRegelingWord(TSynGenRegeling R) {
  switch (R) {
    case sgrCos: return "C";
    case sgrU: return "U";
    case sgrQ: return "Q";
  }
  return "";
}

// A motor has no voltage control, hence no "U" here. The empty word leaves the key out, as for the
// generator.
std::string_view SynMotRegelingWord(TSynMotRegeling R) {
  switch (R) {
    case smrCos: return "C";
    case smrQ: return "Q";
  }
  return "";
}

// An unknown sort gives the empty word, which drops the "Sort" key but not the restriction record
// around it.
std::string_view RestrictionWord(TCapaciteitsbeperkingSoort S) {
  switch (S) {
    case cbVast: return "Fixed";
    case cbVariabel: return "Variable";
  }
  return "";
}

// The letters differ in case, "v" for the wind speed and "P" for the power. They serve the targets
// that write enumerations as words; a target with EnumsAsNumbers does not come here.
std::string_view OpgaveWord(TWindturbineOpgave O) {
  switch (O) {
    case wtoV: return "v";
    case wtoP: return "P";
  }
  return "";
}

// Unlike the other word functions this one has a visible fallback: "?" is not the default "" of
// the caller, so a generator of another sort still gets its "Sort" key.
std::string_view OpwekkerSoortWord(TElementSoort S) {
  switch (S) {
    case SynGen: return "G";
    case Windturbine: return "W";
    case PV: return "PV";
    default: return "?";
  }
}

// ---------------------------------------------------------------------------
// Common record and tail

// Node is the node whose list holds the element; it names the element's node
// when the element has none of its own.
void WriteCommonKeys(TKwWriter& W, const TElement& E, const TKnooppunt& Node, TElementSoort Kind) {
  // The node key is written without the KwNamed test that WriteRef makes, so an element record has
  // its node even where an optional reference would be left out.
  W.WriteGuidField("Node", E.Knooppunt != nullptr ? E.Knooppunt->GUID : Node.GUID);
  WriteKwObjectHead(W, E);
  W.WriteStringFieldIfChanged("Name", E.Naam, "");
  // The switch state has no default to be left out at, so an open and a closed element are both
  // stated. Under the variant flag it is the working copy that counts.
  W.WriteBitField("SwitchState", Pick(W, E.Closed, E._Closed));
  W.WriteStringFieldIfChanged("FieldName", E.Veld, "");
  WriteKwReliability(W, E);
  // Sources, capacitors, coils and earthing transformers get no "NotPreferred" key. The test goes
  // by the section's kind, not by the element's class.
  if (Kind != Netvoeding && Kind != Condensator && Kind != Spoel && Kind != Nultrafo)
    W.WriteBoolFieldIfChanged("NotPreferred", E.NietPreferent, false);
}

// The tail is written after the kind's part records and needs "#General " closed by then, because
// each part of it opens a record of its own.
void WriteCommonTail(TKwWriter& W, const TElement& E) {
  // Restrictions hang on the contract, so an element without one has none. The 9.7 and 9.8 targets
  // leave them out.
  if (E.Contract && W.AtLeast(K99)) {
    for (const auto& B : E.Contract->Capaciteitsbeperkingen) {
      // The list may hold empty slots; they are passed over without leaving a record.
      if (!B) continue;
      W.Tag("#Restriction ");
      W.WriteStringFieldIfChanged("Sort", RestrictionWord(B->Soort), "");
      W.WriteIntFieldIfChanged("BeginDate", B->BeginDatum, 0);
      W.WriteIntFieldIfChanged("EndDate", B->EindDatum, 0);
      W.WriteFloatFieldIfChanged("BeginTime", B->BeginTijd, 0);
      W.WriteFloatFieldIfChanged("EndTime", B->EindTijd, 0);
      // The limit is written even at 0, while dates and times of 0 are left out. A restriction to
      // no power at all thus stays visible as such.
      W.WriteFloatField("Pmax", B->Pmax);
      W.EndRecord();
    }
  }
  WriteKwExtraAndNote(W, E.Bijzonderheden, E.Notitie);
  // The icon record and the icon position in the presentations below start at the same version;
  // change the two bounds together.
  if (W.AtLeast(K911)) WriteKwIcon(W, E.Icoon);
  WriteKwPresentations<TElementPresentatie>(W, E.Presentaties, IsElementPresentatieDeleted,
                                            [&](const TElementPresentatie& P) {
                                              WriteKwElementPresentation(W, P, [&] {
                                                // Leaving the callback here drops just the two icon
                                                // keys. The rest of the presentation is written by
                                                // WriteKwElementPresentation for older targets too.
                                                if (W.Before(K911)) return;
                                                W.WriteIntFieldIfChanged("IconX", P.IcoonX, 0);
                                                W.WriteIntFieldIfChanged("IconY", P.IcoonY, 0);
                                              });
                                            });
}

// ---------------------------------------------------------------------------
// [SOURCE]

void WriteSource(TKwWriter& W, const TNetvoeding& E) {
  // WriteElements has already opened "#General " and written the common keys, so these keys
  // continue that record.
  W.WriteFloatField("Uref", E.Uref);
  W.WriteFloatFieldIfChanged("Angle", E.Hoek, 0);
  // A new source of the readers has 100, 90 and 100 here.
  W.WriteFloatField("Sk2nom", E.Sk2nom);
  W.WriteFloatField("Sk2min", E.Sk2min);
  W.WriteFloatField("Sk2max", E.Sk2max);
  W.WriteFloatField("R/X", E.R_X);
  W.WriteFloatField("Z0/Z1", E.Z0_Z1);
  // The key exists from 9.11 on; for an older target the value is dropped, with no replacement in
  // another key.
  if (W.AtLeast(K911)) W.WriteFloatFieldIfChanged("U2", E.U2, 0);
  W.WriteFloatFieldIfChanged("Smin", E.Smin, 0);
  W.WriteFloatFieldIfChanged("Smax", E.Smax, 0);
  W.WriteFloatFieldIfChanged("Pmin", E.Pmin, 0);
  W.WriteFloatFieldIfChanged("Pmax", E.Pmax, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  // This closes the "#General " record that WriteElements opened. It has to come before the
  // harmonics, which are a record of their own.
  W.EndRecord();

  WriteKwHarmonics(W, "#Harmonics ", KwTypeOrBlank(E.HarmonischenType));
  bool Impedances = false;
  // One value other than 0 among R2 to R100 and X2 to X100 is enough for the record. With X5 = 0.2
  // alone the record holds the single key "X5"; with nothing set the tag is not written either.
  for (int32_t n = 2; n <= 100; ++n) Impedances = Impedances || E.R[n] != 0 || E.X[n] != 0;
  if (Impedances) {
    W.Tag("#HarmonicImpedances ");
    // The resistances come first, then the reactances, each in rising order. Order 1 has no key,
    // in the test above as well as here.
    for (int32_t n = 2; n <= 100; ++n) W.WriteFloatFieldIfChanged(KwKey("R", n), E.R[n], 0);
    for (int32_t n = 2; n <= 100; ++n) W.WriteFloatFieldIfChanged(KwKey("X", n), E.X[n], 0);
    W.EndRecord();
  }
}

// The earthing keys of a machine, load or shunt, and its earthing node.
void WriteEarthing(TKwWriter& W, int32_t N, double Re, double Xe, const TKnooppunt* Node) {
  // The earthing number is written even at 0, so a machine that is not earthed says so explicitly.
  // Impedances of 0 and a node that is not named are left out.
  W.WriteIntField("Earthing", N);
  W.WriteFloatFieldIfChanged("Re", Re, 0);
  W.WriteFloatFieldIfChanged("Xe", Xe, 0);
  WriteRef(W, "EarthingNode", Node);
}

// ---------------------------------------------------------------------------
// Machines

void WriteSynGen(TKwWriter& W, const TSynGen& E) {
  W.WriteFloatFieldIfChanged("Pref", Pick(W, E.Pref, E._Pref), 0);
  W.WriteFloatFieldIfChanged("fpDroop", E.fPStatiek, 0);
  W.WriteBoolFieldIfChanged("IsochronousControl", Pick(W, E.IsochroneRegeling, E._IsochroneRegeling), false);
  // The control is first taken from the plain or the working field and then turned into its
  // letter, so the variant flag also decides which letter is written.
  W.WriteStringFieldIfChanged("ControlSort", SynGenRegelingWord(Pick(W, E.Regeling, E._Regeling)), "");
  W.WriteFloatFieldIfChanged("Qref", Pick(W, E.Qref, E._Qref), 0);
  // A new generator of the readers has CosRef 0.95 and Uref 1.
  W.WriteFloatField("CosRef", Pick(W, E.Cosref, E._Cosref));
  // The key was renamed at 9.11 while the value kept its meaning: "AbsorbsQ" and "Inductive" both
  // carry Inductief, without inversion.
  W.WriteBoolFieldIfChanged(W.AtLeast(K911) ? "Inductive" : "AbsorbsQ", E.Inductief, false);
  W.WriteFloatField("Uref", E.Uref);
  W.WriteFloatField("UQDroop", E.UQstatiek);
  // The number written here also decides further down whether a "#PQDiagram " record follows.
  W.WriteIntField("QlimitingType", E.QgrensTaktiek);
  WriteRef(W, "ControlNode", E.RegelKnooppunt);
  // A 9.7 or 9.8 target has no key for the measure field of the control; the control node above is
  // written for each target.
  if (W.AtLeast(K99)) WriteRef(W, "ControlMeasureField", E.RegelMeetveld);
  WriteEarthing(W, E.N, E.Re, E.Xe, E.AardingsKnooppunt);
  W.WriteBoolFieldIfChanged("EmergencyGenerator", E.Nood, false);
  W.WriteFloatFieldIfChanged("Pnom", E.Pnom_, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  // T is read without a null test from here on, which is why the type is fetched through
  // KwTypeOrBlank. An empty name leaves the key out, but the type record below is written all the
  // same.
  const TSynGenType& T = KwTypeOrBlank(E.SynGenType);
  W.WriteStringFieldIfChanged("SynchronousGeneratorType", T.Naam, "");
  W.EndRecord();

  // There is no Tag call here because this helper starts the type record; the keys below continue
  // it up to EndRecord. The key for Rg is in lower case before 9.10.
  WriteKwSynGenTypeHead(W, T, W.AtLeast(K910) ? "Rg" : "rg");
  // UfMax, Xdsat and Nnom of a new type are not 0.
  W.WriteIntFieldIfChanged("ExcitationType", T.Bekrachtiging, 0);
  W.WriteIntFieldIfChanged("Rotor", T.Rotor, 0);
  W.WriteFloatFieldIfChanged("IkP", T.IkP, 0);
  W.WriteFloatField("UfMax", T.Ufmax);
  W.WriteFloatField("Xdsat", T.Xdsat);
  W.WriteFloatFieldIfChanged("Xl", T.Xl, 0);
  W.WriteFloatFieldIfChanged("Xd", T.Xd, 0);
  W.WriteFloatFieldIfChanged("Xq", T.Xq, 0);
  W.WriteFloatFieldIfChanged("X0", T.X0, 0);
  W.WriteFloatFieldIfChanged("Xds", T.Xds, 0);
  W.WriteFloatFieldIfChanged("Xqs", T.Xqs, 0);
  W.WriteFloatFieldIfChanged("Xdss", T.Xdss, 0);
  W.WriteFloatFieldIfChanged("Xqss", T.Xqss, 0);
  W.WriteBoolFieldIfChanged("OpenCircuitTimeConstants", T.OpenCircTijdConst, false);
  W.WriteFloatFieldIfChanged("Tds", T.Tds, 0);
  W.WriteFloatFieldIfChanged("Tqs", T.Tqs, 0);
  W.WriteFloatFieldIfChanged("Tdss", T.Tdss, 0);
  W.WriteFloatFieldIfChanged("Tqss", T.Tqss, 0);
  W.WriteBoolFieldIfChanged("Inertia", T.bJinertia, false);
  W.WriteFloatFieldIfChanged("h", T.H, 0);
  W.WriteFloatFieldIfChanged("J", T.Jinertia, 0);
  W.WriteFloatFieldIfChanged("KD", T.KD, 0);
  W.WriteFloatField("Nnom", T.nnom);
  W.WriteFloatFieldIfChanged("Tdc", T.Tdc, 0);
  W.WriteBoolFieldIfChanged("TdcUnknown", T.TdcOnbekend, false);
  W.WriteFloatFieldIfChanged("Ikd", T.Ikd, 0);
  W.EndRecord();

  // The limits belong to tactic 2 alone. For another tactic they are not written, even when the
  // element holds values for them.
  if (E.QgrensTaktiek == 2) {
    W.Tag("#PQDiagram ");
    for (int32_t i = 1; i <= 10; ++i) {
      // Row 1 holds the P values and row 2 the Q values. Each is left out at 0 on its own, so
      // point 3 may appear as "QLimit3" without "PLimit3".
      W.WriteFloatFieldIfChanged(KwKey("PLimit", i), E.PQgrens[1][i], 0);
      W.WriteFloatFieldIfChanged(KwKey("QLimit", i), E.PQgrens[2][i], 0);
    }
    W.EndRecord();
  }
  WriteKwHarmonics(W, "#HarmonicsType ", KwTypeOrBlank(E.HarmonischenType));
}

void WriteSynMot(TKwWriter& W, const TSynMot& E) {
  // The type is needed before its own record: targets up to 9.10 divide by its efficiency to get
  // "Pref".
  const TSynMotType& T = KwTypeOrBlank(E.SynMotType);
  const double Pmech = Pick(W, E.Pmech, E._Pmech);
  // From 9.11 on the mechanical power goes out as stored. For an older target 1.9 at an efficiency
  // of 95 becomes 1.9 / 0.95 = 2.
  if (W.AtLeast(K911)) {
    W.WriteFloatFieldIfChanged("Pmechanic", Pmech, 0);
  } else {
    // Targets up to 9.10 hold the electrical power. An efficiency of 0 gives no
    // finite value, which the field writer refuses.
    W.WriteFloatFieldIfChanged("Pref", Pmech / (T.Rendement / 100), 0);
  }
  W.WriteStringFieldIfChanged("ControlSort", SynMotRegelingWord(Pick(W, E.Regeling, E._Regeling)), "");
  W.WriteFloatFieldIfChanged("Qref", Pick(W, E.Qref, E._Qref), 0);
  // A new motor of the readers has CosRef 0.85.
  W.WriteFloatField("CosRef", Pick(W, E.Cosref, E._Cosref));
  // As with the generator, only the name of the key changes at 9.11. The flag is the opposite one,
  // though: a motor stores capacitive where a generator stores inductive.
  W.WriteBoolFieldIfChanged(W.AtLeast(K911) ? "Capacitive" : "SuppliesQ", E.Capacitief, false);
  if (W.AtLeast(K99)) WriteRef(W, "ControlMeasureField", E.RegelMeetveld);
  W.WriteBoolFieldIfChanged("NoShortCircuitContribution", E.NietTerug, false);
  WriteEarthing(W, E.N, E.Re, E.Xe, E.AardingsKnooppunt);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteStringFieldIfChanged("SynchronousMotorType", T.Naam, "");
  W.EndRecord();

  W.Tag("#SynchronousMotorType ");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  // From 9.11 on the type gives its mechanical power directly. Older targets take the apparent
  // power: 760 at a CosNom of 0.8 and an efficiency of 95 gives 760 / 0.8 / 0.95 = 1000.
  if (W.AtLeast(K911)) {
    W.WriteFloatFieldIfChanged("Pnom", T.Pmnom, 0);
  } else {
    W.WriteFloatFieldIfChanged("Snom", T.Pmnom / T.Cosnom / (T.Rendement / 100), 0);
  }
  // CosNom, Rg, Xd2sat and Istart/Inom of a new type are not 0.
  W.WriteFloatField("CosNom", T.Cosnom);
  // Older targets have no efficiency key in this record; there the efficiency shows just in the
  // converted "Pref" and "Snom", and the points p2 to n5 are lost.
  if (W.AtLeast(K911)) {
    W.WriteFloatField("Efficiency", T.Rendement);
    W.WriteFloatField("p2", T.p2);
    W.WriteFloatField("n2", T.n2);
    W.WriteFloatField("p3", T.p3);
    W.WriteFloatField("n3", T.n3);
    W.WriteFloatField("p4", T.p4);
    W.WriteFloatField("n4", T.n4);
    W.WriteFloatField("p5", T.p5);
    W.WriteFloatField("n5", T.n5);
  }
  W.WriteFloatField("Rg", T.Rg);
  // The same value under two names; the bound is 9.10 here and not 9.11 as for most renamed keys
  // of this motor.
  W.WriteFloatField(W.AtLeast(K910) ? "Xd2sat" : "Xd2", T.Xd2sat);
  W.WriteFloatField("R/X", T.R_Xa);
  W.WriteFloatField("Istart/Inom", T.IaInom);
  W.WriteIntFieldIfChanged("Rotor", T.Rotor, 0);
  W.WriteFloatFieldIfChanged("IkP", T.IkP, 0);
  W.WriteFloatFieldIfChanged("Xl", T.Xl, 0);
  W.WriteFloatFieldIfChanged("Xd", T.Xd, 0);
  W.WriteFloatFieldIfChanged("Xq", T.Xq, 0);
  W.WriteFloatFieldIfChanged("X0", T.X0, 0);
  W.WriteFloatFieldIfChanged("Xds", T.Xds, 0);
  W.WriteFloatFieldIfChanged("Xqs", T.Xqs, 0);
  W.WriteFloatFieldIfChanged("Xqss", T.Xqss, 0);
  W.WriteBoolFieldIfChanged("OpenCircuitTimeConstants", T.OpenCircTijdConst, false);
  W.WriteFloatFieldIfChanged("Tds", T.Tds, 0);
  W.WriteFloatFieldIfChanged("Tqs", T.Tqs, 0);
  W.WriteFloatFieldIfChanged("Tdss", T.Tdss, 0);
  W.WriteFloatFieldIfChanged("Tqss", T.Tqss, 0);
  W.WriteFloatFieldIfChanged("h", T.H, 0);
  // The two names differ in case alone. Keep the spelling per target.
  W.WriteFloatFieldIfChanged(W.AtLeast(K910) ? "KD" : "Kd", T.KD, 0);
  W.WriteFloatFieldIfChanged("Tdc", T.Tdc, 0);
  W.WriteBoolFieldIfChanged("TdcUnknown", T.TdcOnbekend, false);
  W.EndRecord();
}

void WriteAsynGen(TKwWriter& W, const TAsynGen& E) {
  const TAsynGenType& T = KwTypeOrBlank(E.AsynGenType);
  W.WriteFloatFieldIfChanged("Pref", Pick(W, E.Pref, E._Pref), 0);
  // WriteEarthing is not used for the asynchronous machines: their earthing is written through the
  // bool writer and they have no "EarthingNode" key.
  W.WriteBoolField("Earthing", E.N);
  W.WriteFloatFieldIfChanged("Re", E.Re, 0);
  W.WriteFloatFieldIfChanged("Xe", E.Xe, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteStringFieldIfChanged("AsynchronousGeneratorType", T.Naam, "");
  W.EndRecord();

  W.Tag("#AsynchronousGeneratorType ");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Pnom", T.Pnom, 0);
  W.WriteFloatField("R/X", T.R_X);
  // Istart/Inom and Poles of a new type are 5 and 2.
  W.WriteFloatField("Istart/Inom", T.IaInom);
  W.WriteIntField("Poles", T.Polen);
  W.WriteFloatField("CosNom", T.Cosnom);
  // The same helper serves the motor type, so a change to its keys touches both asynchronous
  // machine sections.
  WriteKwOperatingPoints(W, T);
  W.WriteFloatFieldIfChanged("StartingTorque", T.AanloopKoppel, 0);
  W.WriteFloatFieldIfChanged("CriticalSpeed", T.KipToerental, 0);
  W.WriteFloatFieldIfChanged("CriticalTorque", T.KippKoppel, 0);
  W.WriteFloatFieldIfChanged("NomSpeed", T.Toerental, 0);
  W.WriteFloatFieldIfChanged("J", T.J, 0);
  // The generator's efficiency is left out at 0, while the motor's is written whatever its value.
  W.WriteFloatFieldIfChanged("Efficiency", T.Rendement, 0);
  // Key case differs between the two asynchronous types: the generator has "K2", "K1", "K0" and
  // "J", the motor "k2", "k1", "k0" and "j". Take care when copying lines from one to the other.
  W.WriteFloatFieldIfChanged("K2", T.k2, 0);
  W.WriteFloatFieldIfChanged("K1", T.k1, 0);
  W.WriteFloatFieldIfChanged("K0", T.k0, 0);
  W.WriteBoolFieldIfChanged("DoubleCage", T.DubbeleKooi, false);
  W.WriteBoolFieldIfChanged("OwnParameters", T.EigenParam, false);
  W.WriteBoolFieldIfChanged("MechanicalTorqueSpeedCharacteristic", T.TmechCharEnable, false);
  W.WriteBoolFieldIfChanged("ElectricalTorqueSpeedCharacteristic", T.TelCharEnable, false);
  // The points are written only with their flag. A characteristic that is filled but switched off
  // does not reach the file.
  if (T.TmechCharEnable) WriteCharacteristic(W, "M", T.TmechChar);
  if (T.TelCharEnable) WriteCharacteristic(W, "E", T.TelChar);
  W.WriteFloatFieldIfChanged("Rs", T.Rs, 0);
  W.WriteFloatFieldIfChanged("Xsl", T.Xsl, 0);
  W.WriteFloatFieldIfChanged("Xm", T.Xm, 0);
  W.WriteFloatFieldIfChanged("Rr", T.Rr, 0);
  W.WriteFloatFieldIfChanged("Xrl", T.Xrl, 0);
  W.WriteFloatFieldIfChanged("Rr2", T.Rr2, 0);
  W.WriteFloatFieldIfChanged("Xr2l", T.Xr2l, 0);
  W.EndRecord();
}

void WriteAsynMot(TKwWriter& W, const TAsynMot& E) {
  const TAsynMotType& T = KwTypeOrBlank(E.AsynMotType);
  W.WriteIntField("NumberOf", E.Aantal);
  // This is the mechanical power for each target, without the conversion to electrical power that
  // the synchronous motor needs up to 9.10.
  W.WriteFloatFieldIfChanged("Pmechanic", Pick(W, E.Pmech, E._Pmech), 0);
  W.WriteBoolField("Earthing", E.N);
  W.WriteFloatFieldIfChanged("Re", E.Re, 0);
  W.WriteFloatFieldIfChanged("Xe", E.Xe, 0);
  W.WriteIntFieldIfChanged("ConnectionType", E.Aansluitwijze, 0);
  // CosInverter and Istart/Inom of a new motor are 1 and 5.
  W.WriteFloatField("CosInverter", E.CosOmvormer);
  // "Istart/Inom" occurs twice for a motor: here with the element's own value, and in the type
  // record below with the value of the type. The records keep the two apart.
  W.WriteFloatField("Istart/Inom", E.IaInom);
  W.WriteFloatFieldIfChanged("ta", E.ta, 0);
  W.WriteBoolFieldIfChanged("NoShortCircuitContribution", E.NietTerug, false);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteStringFieldIfChanged("AsynchronousMotorType", T.Naam, "");
  // H is used twice: its name goes into "#General " and its contents follow as a record after the
  // motor type.
  const THarmonischenType& H = KwTypeOrBlank(E.HarmonischenType);
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.EndRecord();

  W.Tag("#AsynchronousMotorType ");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Pnom", T.Pmnom, 0);
  W.WriteFloatField("R/X", T.R_X);
  W.WriteFloatField("Istart/Inom", T.IaInom);
  W.WriteIntField("Poles", T.Polen);
  W.WriteFloatField("CosNom", T.Cosnom);
  W.WriteFloatField("Efficiency", T.Rendement);
  WriteKwOperatingPoints(W, T);
  W.WriteFloatFieldIfChanged("StartingTorque", T.AanloopKoppel, 0);
  W.WriteFloatFieldIfChanged("NomSpeed", T.Toerental, 0);
  W.WriteFloatFieldIfChanged("CriticalTorque", T.KippKoppel, 0);
  W.WriteFloatFieldIfChanged("CriticalSpeed", T.KipToerental, 0);
  W.WriteFloatFieldIfChanged("j", T.J, 0);
  W.WriteFloatFieldIfChanged("k2", T.k2, 0);
  W.WriteFloatFieldIfChanged("k1", T.k1, 0);
  W.WriteFloatFieldIfChanged("k0", T.k0, 0);
  W.WriteBoolFieldIfChanged("DoubleCage", T.DubbeleKooi, false);
  W.WriteBoolFieldIfChanged("OwnParameters", T.EigenParam, false);
  W.WriteBoolFieldIfChanged("MotorStart", T.MotorStart, false);
  W.WriteFloatFieldIfChanged("Rs", T.Rs, 0);
  W.WriteFloatFieldIfChanged("Xsl", T.Xsl, 0);
  W.WriteFloatFieldIfChanged("Xm", T.Xm, 0);
  W.WriteFloatFieldIfChanged("Rr", T.Rr, 0);
  W.WriteFloatFieldIfChanged("Xrl", T.Xrl, 0);
  W.WriteFloatFieldIfChanged("Rr2", T.Rr2, 0);
  W.WriteFloatFieldIfChanged("Xr2l", T.Xr2l, 0);
  // For the motor both flags are written even when false; the generator type leaves them out then.
  // The points still depend on the flag.
  W.WriteBoolField("MechanicalTorqueSpeedCharacteristic", T.TmechCharEnable);
  W.WriteBoolField("ElectricalTorqueSpeedCharacteristic", T.TelCharEnable);
  if (T.TmechCharEnable) WriteCharacteristic(W, "M", T.TmechChar);
  if (T.TelCharEnable) WriteCharacteristic(W, "E", T.TelChar);
  W.EndRecord();

  WriteKwHarmonics(W, "#HarmonicsType ", H);
}

// ---------------------------------------------------------------------------
// Loads and transformer loads

void WriteCustomers(TKwWriter& W, const std::vector<TBelastingKlant>& Klanten) {
  // Each customer gets a record in list order, even when its three texts are empty, so the number
  // and order of the records match the list.
  for (const TBelastingKlant& K : Klanten) {
    W.Tag("#Customer ");
    W.WriteStringFieldIfChanged("EAN", K.EAN, "");
    W.WriteStringFieldIfChanged("ContractedCapacity", K.GecontracteerdVermogen, "");
    W.WriteStringFieldIfChanged("ContractedFeedInCapacity", K.GecontracteerdVermogenTeruglevering, "");
    W.EndRecord();
  }
}

void WritePUControl(TKwWriter& W, const TPUregeling& R) {
  // An absent control leaves no record, and no key says that it is off: the missing record is the
  // only sign. The same holds for the two controls below.
  if (!R.Aanwezig) return;
  W.Tag("#P(U)Control ");
  WriteKwCurvePoints(W, R.Curve.Input, R.Curve.Output);
  W.EndRecord();
}

void WritePfControl(TKwWriter& W, const TPfregeling& R) {
  if (!R.Aanwezig) return;
  W.Tag("#P(f)Control ");
  // The horizontal axis of this curve is Input_Hz, where the other two controls use Input.
  WriteKwCurvePoints(W, R.Curve.Input_Hz, R.Curve.Output);
  W.EndRecord();
}

void WritePIControl(TKwWriter& W, const TPIregeling& R) {
  if (!R.Aanwezig) return;
  W.Tag("#P(I)Control ");
  WriteKwCurvePoints(W, R.Curve.Input, R.Curve.Output);
  // Each of the three fields is tested separately and keeps its own number. With only the second
  // one named the record holds "MeasureField2" alone; the numbers do not close up.
  for (int32_t i = 1; i <= 3; ++i) WriteRef(W, KwKey("MeasureField", i), R.Meetvelden[i]);
  W.EndRecord();
}

void WriteBelasting(TKwWriter& W, const TBelasting& E) {
  W.WriteFloatFieldIfChanged("P", Pick(W, E.P, E._P), 0);
  W.WriteFloatFieldIfChanged("Q", Pick(W, E.Q, E._Q), 0);
  W.WriteBoolFieldIfChanged("Unbalanced", E.Asymmetrisch, false);
  W.WriteBoolFieldIfChanged("Delta", E.Driehoek, false);
  // The keys run Fp1, Fq1 up to Fp3, Fq3. They have no default and are written also when
  // "Unbalanced" is false.
  for (int32_t i = 1; i <= 3; ++i) {
    W.WriteFloatField(KwKey("Fp", i), E.fp[i]);
    W.WriteFloatField(KwKey("Fq", i), E.fq[i]);
  }
  WriteKwGuidOrEmpty(W, "LoadBehaviour", E.Gedrag);
  WriteKwGuidOrEmpty(W, "LoadGrowth", E.Groei);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  // The reactive profile has a key from 9.10 on, and only when the load has one; older targets are
  // left with "Profile" alone.
  if (E.QPatroon != nullptr && W.AtLeast(K910)) W.WriteGuidField("Qprofile", E.QPatroon->GUID);
  WriteEarthing(W, E.N, E.Re, E.Xe, E.AardingsKnooppunt);
  W.WriteIntFieldIfChanged("LargeConsumers", E.Grootverbruikers, 0);
  W.WriteIntFieldIfChanged("GenerousConsumers", E.Royaalverbruikers, 0);
  W.WriteIntFieldIfChanged("SmallConsumers", E.Kleinverbruikers, 0);
  const THarmonischenType& H = KwTypeOrBlank(E.HarmonischenType);
  // The name links the load to its harmonics type; the contents come in the "#HarmonicsType "
  // record further down.
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  // A new load of the readers has a harmonic impedance.
  W.WriteBoolField("HarmonicImpedance", E.HarmonischeImpedantie);
  W.EndRecord();

  // "#General " is closed by now, as each control opens a record of its own. The control records
  // carry the same tags for each target, unlike those of a battery.
  WritePUControl(W, E.PUregeling);
  WritePfControl(W, E.Pfregeling);
  WritePIControl(W, E.PIregeling);
  WriteKwHarmonics(W, "#HarmonicsType ", H);
  // Each text line is a record of its own with the same key "MAVRO", so the order of the records
  // carries the order of the lines. A transformer load numbers its keys instead.
  for (const std::string& Line : E.MAVRO) {
    W.Tag("#MAVRO ");
    W.WriteStringFieldIfChanged("MAVRO", Line, "");
    W.EndRecord();
  }
  if (W.AtLeast(K911)) WriteCustomers(W, E.Klanten);
}

void WriteTrafoBel(TKwWriter& W, const TTrafoBel& E) {
  // Load, generation and PV are parts inside the one element, and their keys share this record.
  // The prefixes "Load", "Generation" and "PV" keep them apart.
  W.WriteFloatFieldIfChanged("LoadP", Pick(W, E.Belasting.P, E.Belasting._P), 0);
  W.WriteFloatFieldIfChanged("LoadQ", Pick(W, E.Belasting.Q, E.Belasting._Q), 0);
  WriteKwGuidOrEmpty(W, "LoadBehaviour", E.Belasting.Gedrag);
  WriteKwGuidOrEmpty(W, "LoadGrowth", E.Belasting.Groei);
  // The profile of the load part sits on the element itself, whereas generation and PV each have
  // their own.
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteFloatFieldIfChanged("GenerationP", Pick(W, E.Opwekking.P, E.Opwekking._P), 0);
  W.WriteFloatFieldIfChanged("GenerationQ", Pick(W, E.Opwekking.Q, E.Opwekking._Q), 0);
  WriteKwGuidOrEmpty(W, "GenerationGrowth", E.Opwekking.Groei);
  WriteKwGuidOrEmpty(W, "GenerationProfile", E.Opwekking.Patroon);
  W.WriteFloatFieldIfChanged("PVPnom", E.PV.Pnom, 0);
  WriteKwGuidOrEmpty(W, "PVGrowth", E.PV.Groei);
  WriteKwGuidOrEmpty(W, "PVProfile", E.PV.Patroon);
  // A new transformer load of the readers has 1 here.
  if (W.AtLeast(K911)) W.WriteFloatField("PVIk/Inom", E.PV.IkInom);
  W.WriteIntFieldIfChanged("LargeConsumers", E.Grootverbruikers, 0);
  W.WriteIntFieldIfChanged("GenerousConsumers", E.Royaalverbruikers, 0);
  W.WriteIntFieldIfChanged("SmallConsumers", E.Kleinverbruikers, 0);
  const TTrafotype& T = KwTypeOrBlank(E.TrafoType);
  W.WriteStringFieldIfChanged("TransformerType", T.Naam, "");
  // The tap position has no default here: 0 is written like any other position, and the working
  // copy is used under the variant flag.
  W.WriteIntField("TapPosition", Pick(W, E.Trapstand, E._Trapstand));
  const THarmonischenType& H = KwTypeOrBlank(E.HarmonischenType);
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.WriteFloatFieldIfChanged("LoadrateMax", E.EigenBmax, 0);
  W.EndRecord();

  WriteKwTrafoType(W, T, false);

  WriteKwHarmonics(W, "#HarmonicsType ", H);
  // The key number counts from 0 and goes up for an empty line as well. The lines "a", "" and "b"
  // give "MAVRO0", a record without a key, and "MAVRO2", so the positions survive.
  int32_t Index = 0;
  for (const std::string& Line : E.MAVRO) {
    W.Tag("#MAVRO ");
    W.WriteStringFieldIfChanged(KwKey("MAVRO", Index), Line, "");
    W.EndRecord();
    ++Index;
  }
  // Customers and thermal data start at 9.11. The customer records depend on the list, but
  // "#Thermal " is written for each transformer load.
  if (W.AtLeast(K911)) {
    WriteCustomers(W, E.Klanten);
    W.Tag("#Thermal ");
    // A new transformer load of the readers has a hot-spot factor of 1.3.
    W.WriteFloatField("Hotspotfactor", E.Thermisch.HotspotFactor);
    W.WriteBoolField("PaperThermallyUpgraded", E.Thermisch.GeupgradePapier);
    W.WriteFloatFieldIfChanged("TemperatureCorrection", E.Thermisch.OmgevingsTemparatuurCorrectie, 0);
    W.EndRecord();
  }
}

// ---------------------------------------------------------------------------
// Shunts and earthing transformers

void WriteCondensator(TKwWriter& W, const TCondensator& E) {
  W.WriteFloatFieldIfChanged("Q", Pick(W, E.Q, E._Q), 0);
  W.WriteFloatFieldIfChanged("Unom", E.Unom, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  WriteEarthing(W, E.N, E.Re, E.Xe, E.AardingsKnooppunt);
  // The limits are written whether the control is on or off, so switching it off does not lose
  // them.
  W.WriteBoolFieldIfChanged("VoltageControl", E.SpanningsRegeling.Aan, false);
  W.WriteFloatFieldIfChanged("Uon", E.SpanningsRegeling.Uin, 0);
  W.WriteFloatFieldIfChanged("Uoff", E.SpanningsRegeling.Uuit, 0);
  W.WriteBoolFieldIfChanged("OnlyDuringMotorstart", E.AlleenBijMotorstart, false);
  W.WriteFloatFieldIfChanged("PassiveFilterFrequency", E.PassiefFilter.Frequentie, 0);
  W.WriteFloatFieldIfChanged("PassiveFilterQualityFactor", E.PassiefFilter.Kwaliteit, 0);
  W.EndRecord();

  // The filter record is written for each capacitor, also without a measure field or current,
  // because the odd orders in it must be stated.
  W.Tag("#ActiveFilter ");
  WriteRef(W, "MeasureField", E.ActiefFilter.Meetveld);
  W.WriteFloatFieldIfChanged("Inom", E.ActiefFilter.Inom, 0);
  // With both percentages at 0, order 4 is left out and order 5 is written as "h5". Leaving out
  // the odd one would turn 0 into full compensation on reading.
  for (int32_t n = 2; n <= 100; ++n) {
    // A new capacitor of the readers compensates every odd order fully, so
    // an odd order is written also at 0.
    if (n % 2 == 1)
      W.WriteFloatField(KwKey("h", n), E.ActiefFilter.Percentages[n]);
    else
      W.WriteFloatFieldIfChanged(KwKey("h", n), E.ActiefFilter.Percentages[n], 0);
  }
  W.EndRecord();
}

void WriteSpoel(TKwWriter& W, const TSpoel& E) {
  W.WriteFloatFieldIfChanged("Q", Pick(W, E.Q, E._Q), 0);
  W.WriteFloatFieldIfChanged("Unom", E.Unom, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  WriteEarthing(W, E.N, E.Re, E.Xe, E.AardingsKnooppunt);
  // The keys are those of the capacitor, but the coil holds the control fields directly and has no
  // filter keys or filter record.
  W.WriteBoolFieldIfChanged("VoltageControl", E.Regeling, false);
  W.WriteFloatFieldIfChanged("Uon", E.Uin, 0);
  W.WriteFloatFieldIfChanged("Uoff", E.Uuit, 0);
  W.EndRecord();
}

void WriteNultrafo(TKwWriter& W, const TNultrafo& E) {
  // An earthing transformer has no power or profile; besides the earthing keys just the type name
  // goes into "#General ".
  const TNulTrafoType& T = KwTypeOrBlank(E.NulTrafoType);
  WriteEarthing(W, E.N, E.Re, E.Xe, E.AardingsKnooppunt);
  W.WriteStringFieldIfChanged("EarthingTransformerType", T.Naam, "");
  W.EndRecord();

  // The type record follows even without a type name; values of 0 are left out of it.
  W.Tag("#EarthingTransformerType ");
  W.WriteFloatFieldIfChanged("R0", T.R0, 0);
  W.WriteFloatFieldIfChanged("X0", T.X0, 0);
  W.EndRecord();
}

// ---------------------------------------------------------------------------
// Inverter-connected elements

// "#QControl " of a wind turbine or PV installation. Targets up to 9.10
// carry the inductive flag as the sign of "CosRef".
void WriteQControl(TKwWriter& W, const TQregeling& Q) {
  // There is no test for presence: each turbine and PV installation gets this record, where the
  // P(U), P(f) and P(I) controls may be absent.
  W.Tag("#QControl ");
  W.WriteIntFieldIfChanged("Sort", Q.Soort, 0);
  // A new inverter of the readers has CosRef 1.
  if (W.AtLeast(K911)) {
    // From 9.11 on the value keeps its own sign and the direction is a separate flag.
    W.WriteFloatField("CosRef", Q.Cosref);
    W.WriteBoolFieldIfChanged("Inductive", Q.Inductief, false);
  } else {
    // An inductive 0.95 goes out as -0.95, a capacitive one as 0.95. The direction would be lost
    // without the sign, since these targets get no "Inductive" key.
    W.WriteFloatField("CosRef", Q.Inductief ? -Q.Cosref : Q.Cosref);
  }
  W.WriteBoolField("NoPNoQ", Q.GeenPgeenQ);
  WriteKwCurvePoints(W, Q.Curve.Input, Q.Curve.Output);
  W.EndRecord();
}

void WriteWindturbine(TKwWriter& W, const TWindturbine& E) {
  const TWindturbineType& T = KwTypeOrBlank(E.WindturbineType);
  W.WriteIntField("NumberOf", E.Aantal);
  // Among the Ketmar targets only 9.7 sets this flag. It then gets the value of the enumerator
  // itself, so renumbering TWindturbineOpgave would change 9.7 files.
  if (W.Target.EnumsAsNumbers)
    W.WriteIntField("WindSpeedOrPref", static_cast<int32_t>(E.Opgave));
  else
    W.WriteStringFieldIfChanged("WindSpeedOrPref", OpgaveWord(E.Opgave), "");
  // A new turbine of the readers has a wind speed of 14 and an axis height of 30.
  W.WriteFloatField("WindSpeed", Pick(W, E.Windsnelheid, E._Windsnelheid));
  W.WriteFloatFieldIfChanged("Pref", Pick(W, E.Pref, E._Pref), 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteFloatField("AxisHeight", E.Ashoogte);
  W.WriteStringFieldIfChanged("WindTurbineType", T.Naam, "");
  W.EndRecord();

  W.Tag("#WindTurbineType ");
  W.WriteFloatFieldIfChanged("Pnom", T.Pnom, 0);
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  // Ik/Inom and the four wind speeds of a new type are not 0.
  W.WriteFloatField("Ik/Inom", T.IkInom);
  W.WriteFloatField("R/X", T.R_X);
  W.WriteFloatField("WindSpeedCutIn", T.WindCutIn);
  W.WriteFloatField("WindSpeedNom", T.WindNom);
  W.WriteFloatField("WindSpeedCuttingOut", T.WindCuttingOut);
  W.WriteFloatField("WindSpeedCuttedOut", T.WindCuttedOut);
  W.EndRecord();

  // Only a 9.12 target has this record for a turbine, and "k" is its one possible key; the other
  // inverter data of a turbine are in the type record.
  if (W.AtLeast(K912)) {
    W.Tag("#Inverter ");
    W.WriteFloatFieldIfChanged("k", E.Inverter.kaa, 0);
    W.EndRecord();
  }
  // The reactive control comes first and without condition; the three that follow write a record
  // only when present.
  WriteQControl(W, E.Inverter.Qregeling);
  WritePUControl(W, E.Inverter.PUregeling);
  WritePfControl(W, E.Inverter.Pfregeling);
  WritePIControl(W, E.Inverter.PIregeling);
}

// "CosRef" of a battery in targets up to 9.10: the direction as its sign.
void WriteBatteryCosRef910(TKwWriter& W, const TAccuQregeling& Q, double Setpoint) {
  // With a Cosref of 0.9, direction 0 gives 0.9 and direction 1 gives -0.9. Direction 2 gives -0.9
  // for a setpoint of -5 and 0.9 for 5; direction 3 is the reverse. A setpoint of 0 gives 0.9 in
  // both. Another direction writes no key.
  double Value = Q.Cosref;
  switch (Q.Richting) {
    case 0: break;
    case 1: Value = -Q.Cosref; break;
    case 2: Value = Setpoint < 0 ? -Q.Cosref : Q.Cosref; break;
    case 3: Value = Setpoint > 0 ? -Q.Cosref : Q.Cosref; break;
    default: return;
  }
  W.WriteFloatField("CosRef", Value);
}

void WriteAccu(TKwWriter& W, const TAccu& E) {
  const TAccuInverter& I = E.Inverter;
  // The value is picked once because it is used twice: as the key "Pref" and, up to 9.10, for the
  // sign of "CosRef". Both must come from the same variant state.
  const double Pref = Pick(W, E.Pref, E._Pref);
  W.WriteFloatFieldIfChanged("Pref", Pref, 0);
  // A new battery of the readers has a state of charge of 50.
  W.WriteFloatField("StateOfCharge", E.SoC);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteFloatFieldIfChanged("Capacity", E.Capaciteit, 0);
  // The rate is derived from Snom and the capacity: 50 over 100 gives 0.5. A 9.12 target has no
  // such key and relies on "Snom" and "Capacity" alone.
  if (W.Before(K912)) {
    // Without a capacity the rate has no value: the key is left out.
    const double Crate = E.Capaciteit != 0 ? I.Snom / E.Capaciteit : 0;
    // The test covers a quotient that overflows or is not a number; the field writer refuses such
    // values, so the key is dropped instead.
    if (std::isfinite(Crate)) W.WriteFloatFieldIfChanged("Crate", Crate, 0);
  }
  const THarmonischenType& H = KwTypeOrBlank(E.HarmonischenType);
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.EndRecord();

  // Charging and discharging have separate efficiency types. Their names go into the inverter
  // record, their curves into two records near the end.
  const TRendementType& Oplaad = KwTypeOrBlank(I.OplaadRendementType);
  const TRendementType& Ontlaad = KwTypeOrBlank(I.OntlaadRendementType);
  W.Tag("#Inverter ");
  W.WriteFloatFieldIfChanged("Snom", I.Snom, 0);
  W.WriteFloatFieldIfChanged("Unom", I.Unom, 0);
  // Ik/Inom and the efficiency names of a new battery are not 0 and not empty.
  W.WriteFloatField("Ik/Inom", I.IkInom);
  if (W.AtLeast(K912)) W.WriteFloatFieldIfChanged("k", I.kaa, 0);
  // Both names are written even when empty. A missing key would leave the reader with the name a
  // new battery starts with.
  W.WriteStringField("ChargeEfficiencyType", Oplaad.Naam);
  W.WriteStringField("DischargeEfficiencyType", Ontlaad.Naam);
  W.EndRecord();

  W.Tag("#QControl ");
  W.WriteIntFieldIfChanged("Sort", I.Qregeling.Soort, 0);
  if (W.AtLeast(K911)) {
    // A new battery of the readers has CosRef 1.
    W.WriteFloatField("CosRef", I.Qregeling.Cosref);
    // The direction has a key of its own from 9.11 on, as a number from the same field that the
    // older targets fold into the sign.
    W.WriteIntFieldIfChanged("Direction", I.Qregeling.Richting, 0);
  } else {
    WriteBatteryCosRef910(W, I.Qregeling, Pref);
  }
  W.WriteBoolField("NoPNoQ", I.Qregeling.GeenPgeenQ);
  WriteKwCurvePoints(W, I.Qregeling.Curve.Input, I.Qregeling.Curve.Output);
  W.EndRecord();

  // From 9.12 on the tag names the control and "Sort" is the stored one. Older targets share the
  // tag "#PControl ", where the fixed sort 1 stands for P(U); the stored sort is not written
  // there.
  if (I.PUregeling.Aanwezig) {
    if (W.AtLeast(K912)) {
      W.Tag("#P(U)Control ");
      W.WriteIntField("Sort", I.PUregeling.Soort);
    } else {
      W.Tag("#PControl ");
      W.WriteIntField("Sort", 1);
    }
    WriteKwCurvePoints(W, I.PUregeling.Curve.Input, I.PUregeling.Curve.Output);
    W.EndRecord();
  }
  // Before 9.10 a battery has one "#PControl ": P(U) when present, else P(I).
  if (I.PIregeling.Aanwezig && (W.AtLeast(K910) || !I.PUregeling.Aanwezig)) {
    // Sort 3 marks P(I) under the shared tag. With both controls present, 9.10 and 9.11 get two
    // "#PControl " records, sort 1 and then sort 3, while 9.7 to 9.9 get just the first.
    if (W.AtLeast(K912)) {
      W.Tag("#P(I)Control ");
      W.WriteIntField("Sort", I.PIregeling.Soort);
    } else {
      W.Tag("#PControl ");
      W.WriteIntField("Sort", 3);
    }
    WriteKwCurvePoints(W, I.PIregeling.Curve.Input, I.PIregeling.Curve.Output);
    // A 9.12 target numbers the fields from "MeasureField1". Before that the first key has no
    // number: up to 9.10 it is the only one, and 9.11 adds "MeasureField2" and "MeasureField3".
    if (W.AtLeast(K912)) {
      for (int32_t i = 1; i <= 3; ++i) WriteRef(W, KwKey("MeasureField", i), I.PIregeling.Meetvelden[i]);
    } else {
      WriteRef(W, "MeasureField", I.PIregeling.Meetvelden[1]);
      if (W.AtLeast(K911)) {
        WriteRef(W, "MeasureField2", I.PIregeling.Meetvelden[2]);
        WriteRef(W, "MeasureField3", I.PIregeling.Meetvelden[3]);
      }
    }
    W.EndRecord();
  }
  // The curves come after the controls, charging first. The tags tell them apart, as both use the
  // same helper.
  WriteKwEfficiencyCurve(W, "#ChargeEfficiencyType ", Oplaad);
  WriteKwEfficiencyCurve(W, "#DischargeEfficiencyType ", Ontlaad);
  WriteKwHarmonics(W, "#HarmonicsType ", H);
}

void WritePV(TKwWriter& W, const TPV& E) {
  const TPVInverter& I = E.Inverter;
  // The scaling is written even at 0 and follows the working copy under the variant flag; the
  // panel powers below have no working copy here.
  W.WriteFloatField("Scaling", Pick(W, E.Schaling, E._Schaling));
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  // The file pairs "Longitude" with Breedtegraad and "Latitude" with
  // Lengtegraad, and the readers read them back the same way. A new PV
  // installation of the readers lies at 52 and 5, so both are written always.
  W.WriteFloatField("Longitude", E.Breedtegraad);
  W.WriteFloatField("Latitude", E.Lengtegraad);
  for (int32_t i = 1; i <= 3; ++i) {
    // The number sits inside the key, so KwKey builds the prefix and the rest is appended: panel 2
    // gives "Panel2Pnom", "Panel2Orientation" and "Panel2Slope".
    const std::string Panel = KwKey("Panel", i);
    W.WriteFloatFieldIfChanged(Panel + "Pnom", E.Paneel[i].Pnom, 0);
    // Orientation and slope are written for each of the three panels, also for one whose power is
    // 0 and left out.
    W.WriteFloatField(Panel + "Orientation", E.Paneel[i].Orientatie);
    W.WriteFloatField(Panel + "Slope", E.Paneel[i].Helling);
  }
  const THarmonischenType& H = KwTypeOrBlank(E.HarmonischenType);
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.EndRecord();

  const TRendementType& Rendement = KwTypeOrBlank(I.RendementType);
  W.Tag("#Inverter ");
  W.WriteFloatFieldIfChanged("Snom", I.Snom, 0);
  W.WriteFloatFieldIfChanged("Unom", I.Unom, 0);
  // Ik/Inom, Cosk and the efficiency name of a new installation are not 0
  // and not empty.
  W.WriteFloatField("Ik/Inom", I.IkInom);
  if (W.AtLeast(K912)) W.WriteFloatFieldIfChanged("k", I.kaa, 0);
  // The two keys belong together, a value and its direction. Older targets have neither, and
  // nothing in their records replaces them.
  if (W.AtLeast(K911)) {
    W.WriteFloatField("Cosk", I.Cosk);
    W.WriteBoolFieldIfChanged("Capacitivek", I.Capacitiefk, false);
  }
  // The name is written even when empty, so that the reader does not keep the name of a new
  // installation. The curve itself follows the controls.
  W.WriteStringField("EfficiencyType", Rendement.Naam);
  W.WriteFloatFieldIfChanged("Uoff", I.Uuit, 0);
  W.EndRecord();

  WriteQControl(W, I.Qregeling);
  WritePUControl(W, I.PUregeling);
  WritePfControl(W, I.Pfregeling);
  WritePIControl(W, I.PIregeling);
  WriteKwEfficiencyCurve(W, "#EfficiencyType ", Rendement);
  WriteKwHarmonics(W, "#HarmonicsType ", H);
}

void WriteOpwekker(TKwWriter& W, const TOpwekker& E) {
  // Before 9.10 a generator is written as a load of minus its power; its
  // sort, Snom and Ik/Inom have no key there.
  const bool AsLoad = W.Before(K910);
  // A generator of 10 goes out as a load with "P" = -10 before 9.10 and as "P" = 10 from then on.
  // The bound must agree with SectionHeader, which gives "[LOAD]" for the same targets; otherwise
  // the sign would not fit the heading.
  const double Sign = AsLoad ? -1 : 1;
  if (!AsLoad) {
    W.WriteStringFieldIfChanged("Sort", OpwekkerSoortWord(E.Soort), "");
    W.WriteFloatFieldIfChanged("Snom", E.Snom, 0);
  }
  // The variant choice comes first and the sign after it, so both copies are treated alike. "Q" is
  // reversed together with "P".
  W.WriteFloatFieldIfChanged("P", Sign * Pick(W, E.P, E._P), 0);
  W.WriteFloatFieldIfChanged("Q", Sign * Pick(W, E.Q, E._Q), 0);
  // A new generator of the readers has Ik/Inom 1.
  if (!AsLoad) W.WriteFloatField("Ik/Inom", E.IkInom);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.EndRecord();
}

// The kind's keys after the common keys, the end of "#General " and the
// kind's own part records.
void WriteKindRecords(TKwWriter& W, const TElement& E, TElementSoort Kind) {
  // Each branch enters with "#General " open and must leave with it closed, since the common tail
  // starts new records. A new kind needs a branch here, a heading in SectionHeader and its
  // EndRecord call. The casts rely on the element being of the class that belongs to Kind.
  switch (Kind) {
    case Netvoeding: WriteSource(W, *CheckedCast<TNetvoeding>(&E)); break;
    case SynGen: WriteSynGen(W, *CheckedCast<TSynGen>(&E)); break;
    case SynMot: WriteSynMot(W, *CheckedCast<TSynMot>(&E)); break;
    case AsynGen: WriteAsynGen(W, *CheckedCast<TAsynGen>(&E)); break;
    case AsynMot: WriteAsynMot(W, *CheckedCast<TAsynMot>(&E)); break;
    case Belasting: WriteBelasting(W, *CheckedCast<TBelasting>(&E)); break;
    case TrafoBel: WriteTrafoBel(W, *CheckedCast<TTrafoBel>(&E)); break;
    case Condensator: WriteCondensator(W, *CheckedCast<TCondensator>(&E)); break;
    case Spoel: WriteSpoel(W, *CheckedCast<TSpoel>(&E)); break;
    case Nultrafo: WriteNultrafo(W, *CheckedCast<TNultrafo>(&E)); break;
    case Windturbine: WriteWindturbine(W, *CheckedCast<TWindturbine>(&E)); break;
    case Accu: WriteAccu(W, *CheckedCast<TAccu>(&E)); break;
    case PV: WritePV(W, *CheckedCast<TPV>(&E)); break;
    case Opwekker: WriteOpwekker(W, *CheckedCast<TOpwekker>(&E)); break;
    default: W.EndRecord(); break;  // a connection has no keys of its own
  }
}

}  // namespace

// One call writes the section of one kind. Kind is a plain number and is checked against the first
// and last element kind before the cast; a number outside that range writes nothing and raises no
// error.
void WriteElements(TKwWriter& W, const TNetwerk& N, int32_t Kind) {
  if (Kind < Netvoeding || Kind > Opwekker) return;
  const TElementSoort Soort = static_cast<TElementSoort>(Kind);
  // Targets up to 9.10 have no section of connections.
  if (Soort == Aansluiting && W.Before(K911)) return;
  // The heading is worked out once per section, and the callback runs for the elements that
  // WriteKwElementSection hands over, each with the node whose list holds it.
  WriteKwElementSection(W, N, SectionHeader(W, Soort), Soort, [&](const TElement& E, const TKnooppunt& Knooppunt) {
    // The order of these four calls is fixed: the tag opens the record, the common keys fill its
    // start, the kind adds its keys and closes it, and the tail adds separate records.
    W.Tag("#General ");
    WriteCommonKeys(W, E, Knooppunt, Soort);
    WriteKindRecords(W, E, Soort);
    WriteCommonTail(W, E);
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
