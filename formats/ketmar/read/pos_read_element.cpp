// The positional element sections: the start of every element "#1" record,
// the element presentation "#9", and the sections of sources, synchronous
// and asynchronous machines, motor groups, loads, transformer loads, shunt
// capacitors, shunt coils, zigzag coils, wind turbines, batteries and PV,
// for every positional version.
// An element is known by its node, its kind and its sub-number; its finish
// is the core's finish step with the element tests (FinishObject,
// LinkElement). The differences between versions are layout rows.
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "check/check.h"
#include "check/check_belasting.h"
#include "ketmar/check/check_product.h"
#include "typelib/alias.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/possections.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"
#include "platform/text.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

// Up to 9.10 a synchronous motor's powers are electrical; the model holds the
// mechanical ones, converted with this fixed efficiency.
constexpr double kSynMotEfficiency = 0.96;

// The common start of "#1" behind the node number; the switch state is read
// apart (only the text "1" closes it).
// Before 9.2 no creation time and no mutation date, and the revision date
// truncated into 0..65535.
constexpr TPosField<TElement> kElementStart[] = {
    {frInt16Checked, &TElement::SubNr},
    {frFloat, &TElement::Creatietijd, K92},
    {frWord, &TElement::Mutatiedatum, K92},
    {frTruncatedWord, &TElement::Revisiedatum, kVersionMin, K91},
    {frWord, &TElement::Revisiedatum, K92},
    {frBool, &TElement::Variant},
    {frText, &TElement::Naam},
};
constexpr TPosField<TElement> kElementRest[] = {
    {frText, &TElement::Veld},
    {frFloat, &TElement::Faalfrequentie},
    {frFloat, &TElement::Reparatieduur},
    {frFloat, &TElement::Onderhoudsfrequentie},
    {frFloat, &TElement::Onderhoudsduur},
    {frFloat, &TElement::Onderhoudsafbreekduur},
};

// The powers came with 8.15.
constexpr TPosField<TNetvoeding> kNetvoeding[] = {
    {frFloat, &TNetvoeding::Uref},  {frFloat, &TNetvoeding::Hoek},   {frFloat, &TNetvoeding::Sk2nom},
    {frFloat, &TNetvoeding::Sk2min}, {frFloat, &TNetvoeding::Sk2max}, {frFloat, &TNetvoeding::R_X},
    {frFloat, &TNetvoeding::Z0_Z1}, {frFloat, &TNetvoeding::Smin, K815}, {frFloat, &TNetvoeding::Smax, K815},
    {frFloat, &TNetvoeding::Pmin, K90},  {frFloat, &TNetvoeding::Pmax, K90},
};

// Synchronous generator "#1" behind the common start, up to the control
// letter, and from the reference power factor to the regulating node. The
// isochronous control stands here from 8.14 on; 8.13 gives it behind the
// type name, where it may be missing; 8.12 has none. 8.6 gives the reactive
// power behind the type name, where it may be missing.
constexpr TPosField<TSynGen> kSynGenHead[] = {
    {frFloat, &TSynGen::Pref},
    {frFloat, &TSynGen::fPStatiek},
    {frBool, &TSynGen::IsochroneRegeling, K814},
};
constexpr TPosField<TSynGen> kSynGenLast[] = {
    {frBoolOrFalse, &TSynGen::IsochroneRegeling, K813, K813},
    {frFloat, &TSynGen::Qref, K86, K86, true},
};
constexpr TPosField<TSynGen> kSynGenControl[] = {
    {frFloat, &TSynGen::Qref, K87}, {frFloat, &TSynGen::Cosref},    {frBool, &TSynGen::Inductief},
    {frFloat, &TSynGen::Uref},         {frFloat, &TSynGen::UQstatiek}, {frInt8Checked, &TSynGen::QgrensTaktiek},
};
constexpr TPosField<TSynGen> kSynGenEarthing[] = {
    {frInt, &TSynGen::N},
    {frFloat, &TSynGen::Re},
    {frFloat, &TSynGen::Xe},
};
// The emergency flag came with 9.3, the rated power with 8.13.
constexpr TPosField<TSynGen> kSynGenTail[] = {
    {frBool, &TSynGen::Nood, K93},
    {frFloat, &TSynGen::Pnom_, K813},
};

// Xdss came with 8.8. 8.6 gives the inertia flag and constant, the rated
// speed and the current Ikd as optional fields at the end.
constexpr TPosField<TSynGenType> kSynGenType[] = {
    {frFloat, &TSynGenType::Unom},   {frFloat, &TSynGenType::Snom},   {frFloat, &TSynGenType::Cosnom},
    {frFloat, &TSynGenType::Qmin},   {frFloat, &TSynGenType::Qmax},   {frFloat, &TSynGenType::Rg},
    {frFloat, &TSynGenType::Xd2sat}, {frInt, &TSynGenType::Bekrachtiging}, {frInt, &TSynGenType::Rotor},
    {frFloat, &TSynGenType::IkP},    {frFloat, &TSynGenType::Ufmax},  {frFloat, &TSynGenType::Xdsat},
    {frFloat, &TSynGenType::Xl},     {frFloat, &TSynGenType::Xd},     {frFloat, &TSynGenType::Xq},
    {frFloat, &TSynGenType::X0},     {frFloat, &TSynGenType::Xds},    {frFloat, &TSynGenType::Xqs},
    {frFloat, &TSynGenType::Xdss, K88}, {frFloat, &TSynGenType::Xqss}, {frBool, &TSynGenType::OpenCircTijdConst},
    {frFloat, &TSynGenType::Tds},    {frFloat, &TSynGenType::Tqs},    {frFloat, &TSynGenType::Tdss},
    {frFloat, &TSynGenType::Tqss},   {frBool, &TSynGenType::bJinertia, K87}, {frFloat, &TSynGenType::H},
    {frFloat, &TSynGenType::Jinertia, K87}, {frFloat, &TSynGenType::KD}, {frFloat, &TSynGenType::nnom, K87},
    {frFloat, &TSynGenType::Tdc},    {frBool, &TSynGenType::TdcOnbekend}, {frFloat, &TSynGenType::Ikd, K87},
    {frBool, &TSynGenType::bJinertia, K86, K86, true}, {frFloat, &TSynGenType::Jinertia, K86, K86, true},
    {frFloat, &TSynGenType::nnom, K86, K86, true}, {frFloat, &TSynGenType::Ikd, K86, K86, true},
};

// Synchronous motor "#1" behind the power (read apart: it is converted).
constexpr TPosField<TSynMot> kSynMot[] = {
    {frFloat, &TSynMot::Cosref}, {frBool, &TSynMot::Capacitief}, {frBool, &TSynMot::NietTerug},
    {frInt, &TSynMot::N},        {frFloat, &TSynMot::Re},        {frFloat, &TSynMot::Xe},
};

// Motor type "#2" behind rated voltage, power and power factor (read apart:
// the power is converted with the power factor).
constexpr TPosField<TSynMotType> kSynMotType[] = {
    {frFloat, &TSynMotType::Rg},   {frFloat, &TSynMotType::Xd2sat}, {frFloat, &TSynMotType::R_Xa},
    {frFloat, &TSynMotType::IaInom}, {frInt, &TSynMotType::Rotor},  {frFloat, &TSynMotType::IkP},
    {frFloat, &TSynMotType::Xl},   {frFloat, &TSynMotType::Xd},     {frFloat, &TSynMotType::Xq},
    {frFloat, &TSynMotType::X0},   {frFloat, &TSynMotType::Xds},    {frFloat, &TSynMotType::Xqs},
    {frFloat, &TSynMotType::Xqss}, {frBool, &TSynMotType::OpenCircTijdConst}, {frFloat, &TSynMotType::Tds},
    {frFloat, &TSynMotType::Tqs},  {frFloat, &TSynMotType::Tdss},   {frFloat, &TSynMotType::Tqss},
    {frFloat, &TSynMotType::H},    {frFloat, &TSynMotType::KD},     {frFloat, &TSynMotType::Tdc},
    {frBool, &TSynMotType::TdcOnbekend},
};

// The earthing of an asynchronous machine: behind the power from 9.4 on; in
// 9.3 optional fields at the end of "#1", which never flag; 9.2 has none.
constexpr TPosField<TAsynGen> kAsynGen[] = {
    {frFloat, &TAsynGen::Pref},
    {frBool, &TAsynGen::N, K94},
    {frFloat, &TAsynGen::Re, K94},
    {frFloat, &TAsynGen::Xe, K94},
};
template <class T>
constexpr TPosField<T> kOptionalEarthing[] = {
    {frBoolOrFalse, &T::N, K93, K93},
    {frFloatOrZero, &T::Re, K93, K93},
    {frFloatOrZero, &T::Xe, K93, K93},
};

// Asynchronous machine types "#2": the fields up to the curve flags, and the
// equivalent circuit behind the curves.
constexpr TPosField<TAsynGenType> kAsynGenType[] = {
    {frFloat, &TAsynGenType::Unom},          {frFloat, &TAsynGenType::Pnom},
    {frFloat, &TAsynGenType::R_X},           {frFloat, &TAsynGenType::IaInom},
    {frInt8Checked, &TAsynGenType::Polen},   {frFloat, &TAsynGenType::Cosnom},
    {frFloat, &TAsynGenType::p2},            {frFloat, &TAsynGenType::cos2},
    {frFloat, &TAsynGenType::p3},            {frFloat, &TAsynGenType::cos3},
    {frFloat, &TAsynGenType::p4},            {frFloat, &TAsynGenType::cos4},
    {frFloat, &TAsynGenType::p5},            {frFloat, &TAsynGenType::cos5},
    {frFloat, &TAsynGenType::AanloopKoppel}, {frFloat, &TAsynGenType::KipToerental},
    {frFloat, &TAsynGenType::KippKoppel},    {frFloat, &TAsynGenType::Toerental},
    {frFloat, &TAsynGenType::J},             {frFloat, &TAsynGenType::Rendement},
    {frFloat, &TAsynGenType::k2},            {frFloat, &TAsynGenType::k1},
    {frFloat, &TAsynGenType::k0},            {frBool, &TAsynGenType::DubbeleKooi},
    {frBool, &TAsynGenType::EigenParam},     {frBool, &TAsynGenType::TmechCharEnable},
    {frBool, &TAsynGenType::TelCharEnable},
};
constexpr TPosField<TAsynGenType> kAsynGenCircuit[] = {
    {frFloat, &TAsynGenType::Rs},  {frFloat, &TAsynGenType::Xsl}, {frFloat, &TAsynGenType::Xm},
    {frFloat, &TAsynGenType::Rr},  {frFloat, &TAsynGenType::Xrl}, {frFloat, &TAsynGenType::Rr2},
    {frFloat, &TAsynGenType::Xr2l},
};

// The motor type up to its part-load points, where a motor group's "#2"
// may end before 8.15; then the rest up to the curve flags.
constexpr TPosField<TAsynMotType> kAsynMotPoints[] = {
    {frFloat, &TAsynMotType::Unom},       {frFloat, &TAsynMotType::Pmnom},        {frFloat, &TAsynMotType::R_X},
    {frFloat, &TAsynMotType::IaInom},     {frInt8Checked, &TAsynMotType::Polen},  {frFloat, &TAsynMotType::Cosnom},
    {frFloat, &TAsynMotType::Rendement},  {frFloat, &TAsynMotType::p2},           {frFloat, &TAsynMotType::cos2},
    {frFloat, &TAsynMotType::n2},         {frFloat, &TAsynMotType::p3},           {frFloat, &TAsynMotType::cos3},
    {frFloat, &TAsynMotType::n3},         {frFloat, &TAsynMotType::p4},           {frFloat, &TAsynMotType::cos4},
    {frFloat, &TAsynMotType::n4},         {frFloat, &TAsynMotType::p5},           {frFloat, &TAsynMotType::cos5},
    {frFloat, &TAsynMotType::n5},
};
constexpr TPosField<TAsynMotType> kAsynMotType[] = {
    {frFloat, &TAsynMotType::AanloopKoppel}, {frFloat, &TAsynMotType::Toerental},
    {frFloat, &TAsynMotType::KippKoppel}, {frFloat, &TAsynMotType::KipToerental}, {frFloat, &TAsynMotType::J},
    {frFloat, &TAsynMotType::k2},         {frFloat, &TAsynMotType::k1},           {frFloat, &TAsynMotType::k0},
    {frBool, &TAsynMotType::DubbeleKooi}, {frBool, &TAsynMotType::EigenParam},    {frBool, &TAsynMotType::MotorStart},
    {frBool, &TAsynMotType::TmechCharEnable}, {frBool, &TAsynMotType::TelCharEnable},
};
constexpr TPosField<TAsynMotType> kAsynMotCircuit[] = {
    {frFloat, &TAsynMotType::Rs},  {frFloat, &TAsynMotType::Xsl}, {frFloat, &TAsynMotType::Xm},
    {frFloat, &TAsynMotType::Rr},  {frFloat, &TAsynMotType::Xrl}, {frFloat, &TAsynMotType::Rr2},
    {frFloat, &TAsynMotType::Xr2l},
};

// The inverter's power factor stands behind the connection from 8.13 on;
// 8.12 gives it at the end of the line, where it may be missing.
constexpr TPosField<TAsynMot> kAsynMot[] = {
    {frFloat, &TAsynMot::Pmech},
    {frBool, &TAsynMot::N, K94},
    {frFloat, &TAsynMot::Re, K94},
    {frFloat, &TAsynMot::Xe, K94},
    {frInt, &TAsynMot::Aansluitwijze},
    {frFloat, &TAsynMot::CosOmvormer, K813},
    {frFloat, &TAsynMot::IaInom},
    {frFloat, &TAsynMot::ta},
    {frBool, &TAsynMot::NietTerug},
};
constexpr TPosField<TAsynMot> kAsynMotLast[] = {
    {frFloat, &TAsynMot::CosOmvormer, K812, K812, true},
};

// The motor group: a number read and dropped, then the count of motors; the
// load rate is kept by the section.
constexpr TPosField<TAsynMot> kMotorGroup[] = {
    {frSkipInt, {}},
    {frInt, &TAsynMot::Aantal},
};

// The consumer counts of a load and of a transformer load.
constexpr TPosField<TBelasting> kLoadConsumers[] = {
    {frInt, &TBelasting::Grootverbruikers},
    {frInt, &TBelasting::Royaalverbruikers},
    {frInt, &TBelasting::Kleinverbruikers},
};
constexpr TPosField<TTrafoBel> kTrafoBelConsumers[] = {
    {frInt, &TTrafoBel::Grootverbruikers},
    {frInt, &TTrafoBel::Royaalverbruikers},
    {frInt, &TTrafoBel::Kleinverbruikers},
};

// The transformer of a transformer load "#2": clock, tap side and taps are
// clamped, not checked.
constexpr TPosField<TTrafotype> kTrafoBelTypeHead[] = {
    {frText, &TTrafotype::ShortNaam}, {frFloat, &TTrafotype::Snom}, {frFloat, &TTrafotype::Unom1},
    {frFloat, &TTrafotype::Unom2},    {frFloat, &TTrafotype::Uk},   {frFloat, &TTrafotype::Pk},
    {frFloat, &TTrafotype::Pnul},
};
constexpr TPosField<TTrafotype> kTrafoBelTypeTaps[] = {
    {frShort, &TTrafotype::Klok},   {frShort, &TTrafotype::Tapzijde}, {frFloat, &TTrafotype::Tapgrootte},
    {frSmall, &TTrafotype::Tapmin}, {frSmall, &TTrafotype::Tapnom},   {frSmall, &TTrafotype::Tapmax},
};

constexpr TPosField<TCondensator> kCondensatorHead[] = {
    {frFloat, &TCondensator::Q},
    {frFloat, &TCondensator::Unom},
};
constexpr TPosField<TSpoel> kSpoelHead[] = {
    {frFloat, &TSpoel::Q},
    {frFloat, &TSpoel::Unom},
};
constexpr TPosField<TSpoel> kSpoelControl[] = {
    {frBool, &TSpoel::Regeling},
    {frFloat, &TSpoel::Uin},
    {frFloat, &TSpoel::Uuit},
};
// The reference power came with 8.13.
constexpr TPosField<TWindturbine> kWindturbineHead[] = {
    {frFloat, &TWindturbine::Windsnelheid},
    {frFloat, &TWindturbine::Pref, K813},
};
constexpr TPosField<TWindturbineType> kWindturbineType[] = {
    {frFloat, &TWindturbineType::Pnom},      {frFloat, &TWindturbineType::Unom},
    {frFloat, &TWindturbineType::IkInom},    {frFloat, &TWindturbineType::R_X},
    {frFloat, &TWindturbineType::WindCutIn}, {frFloat, &TWindturbineType::WindNom},
    {frFloat, &TWindturbineType::WindCuttingOut}, {frFloat, &TWindturbineType::WindCuttedOut},
};

constexpr TPosField<TNulTrafoType> kNulTrafoType[] = {
    {frFloat, &TNulTrafoType::R0},
    {frFloat, &TNulTrafoType::X0},
};

// ---- Records every element section shares ----

// The common start of "#1": the node by number (none when no node of that
// number was read), the sub-number as a checked 16-bit store, the switch
// state closed only by the text "1".
void ReadElementStart(TPosReader& R, TFieldCursor& C, TElement& E) {
  E.Knooppunt = KnooppuntByNumber(R.Tables(), C.Int());
  ReadLayout<TElement>(C, E, kElementStart, R.FileVersion());
  E.Closed = TextIsOne(C.Text());
  ReadLayout<TElement>(C, E, kElementRest, R.FileVersion());
  // 8.15 has no non-preferent flag; a 9.0 file has it unless its tag is
  // the "a" tag of 9.0 (without a tag line it has).
  if (R.AtLeast(K91) || (R.AtLeast(K90) && !SameTextAscii(R.FileTag, RowOf(K90).TagA))) E.NietPreferent = C.Bool();
}

// The profile by number: the built-in numbers, then the profiles read.
void ReadProfile(TPosReader& R, TFieldCursor& C, TElement& E) { E.Patroon = PatroonByNumber(R.Tables(), C.Int()); }

// A type name into the element's own type record; a library type of that
// name that fits the node's voltage is copied over it.
template <class TType>
void ReadTypeName(TFieldCursor& C, TType& Type, const TElement& E, const TType* (*Find)(std::string_view, double),
                  void (*Copy)(const TType&, TType&)) {
  Type.Naam = C.Text();
  OfferLibraryTypeAt(Type, E.Knooppunt, Find, Copy);
}

// Harmonic orders 2 to 100 of two series, the first completely before the
// second.
void ReadHarmonicSeries(TFieldCursor& C, TOffsetArray<double, 2, 100>& First, TOffsetArray<double, 2, 100>& Second) {
  for (int n = 2; n <= 100; ++n) First[n] = C.Float();
  for (int n = 2; n <= 100; ++n) Second[n] = C.Float();
}

// The highest odd order a version gives a harmonics record before 9.0:
// 99 in 8.15, 49 before.
int TopOddOrder(const TPosReader& R) { return R.AtLeast(K815) ? 99 : 49; }

// 8.15 and older give the odd orders 3 to the version's top only: their
// percentages, then their angles; the other orders keep their values.
void ReadOddHarmonics(const TPosReader& R, TFieldCursor& C, THarmonischenType& H) {
  const int top = TopOddOrder(R);
  for (int n = 3; n <= top; n += 2) H.Percentages[n] = C.Float();
  for (int n = 3; n <= top; n += 2) H.Hoeken[n] = C.Float();
}

// A harmonics record in the form of the version.
void ReadHarmonics(TPosReader& R, TFieldCursor& C, THarmonischenType* H) {
  if (H == nullptr) return;
  if (R.AtLeast(K90))
    ReadHarmonicSeries(C, H->Percentages, H->Hoeken);
  else
    ReadOddHarmonics(R, C, *H);
}

// Ten points of two rows, given point by point.
void ReadPointPairs(TFieldCursor& C, TOffsetArray<TOffsetArray<double, 1, 10>, 1, 2>& Rows) {
  for (int i = 1; i <= 10; ++i) {
    Rows[1][i] = C.Float();
    Rows[2][i] = C.Float();
  }
}

// The star-point earthing: its kind, resistance and reactance, then the
// earthing node, kept as a role line until the last line.
template <class T>
void ReadEarthing(TPosReader& R, TFieldCursor& C, T& E) {
  E.N = C.Int();
  E.Re = C.Float();
  E.Xe = C.Float();
  ParkReference(R, E, "aardingsknooppunt", {false, 2}, C.Int());
}

// A control curve record: the control becomes present, then five points,
// each its input before its output.
void ReadCurvePoints(TFieldCursor& C, TOffsetArray<double, 1, 5>& Input, TOffsetArray<double, 1, 5>& Output) {
  for (int n = 1; n <= 5; ++n) {
    Input[n] = C.Float();
    Output[n] = C.Float();
  }
}
void ReadControlCurve(TFieldCursor& C, bool& Aanwezig, TOffsetArray<double, 1, 5>& Input,
                      TOffsetArray<double, 1, 5>& Output) {
  Aanwezig = true;
  ReadCurvePoints(C, Input, Output);
}

// The combined control record of 9.0 and 9.1: the P(U) flag and its five
// points, then the P(I) flag and its five points, the points read whatever
// the flags say.
template <class TPU, class TPI>
void ReadCombinedControls(TFieldCursor& C, TPU& PU, TPI& PI) {
  PU.Aanwezig = C.Bool();
  ReadCurvePoints(C, PU.Curve.Input, PU.Curve.Output);
  PI.Aanwezig = C.Bool();
  ReadCurvePoints(C, PI.Curve.Input, PI.Curve.Output);
}

// A P(f) control curve, its inputs stored in Hz: up to 9.3 the file gives
// them per unit of 50 Hz.
void ReadPfCurve(TPosReader& R, TFieldCursor& C, bool& Aanwezig, TOffsetArray<double, 1, 5>& Input,
                 TOffsetArray<double, 1, 5>& Output) {
  ReadControlCurve(C, Aanwezig, Input, Output);
  if (R.AtLeast(K94)) return;
  for (int n = 1; n <= 5; ++n) StoreFinite(Input[n] * 50.0, Input[n], C.Bad);
}

// A Q control record: its kind (9.4 keeps the low byte, the other versions
// store it checked), the reference power factor as its absolute value, then
// the no-P-no-Q flag and five points. True when the factor read was
// negative: the caller turns that into its own direction field.
template <class TQ>
bool ReadQSettings(TFieldCursor& C, TQ& Q) {
  const double cosref = C.Float();
  Q.Cosref = std::abs(cosref);
  Q.GeenPgeenQ = C.Bool();
  ReadCurvePoints(C, Q.Curve.Input, Q.Curve.Output);
  return cosref < 0;
}
template <class TQ>
bool ReadQControl(TPosReader& R, TFieldCursor& C, TQ& Q) {
  Q.Soort = R.FileVersion() != K94 ? C.Int8Checked() : static_cast<int8_t>(C.LowByte());
  return ReadQSettings(C, Q);
}

// Before 8.15 a Q curve's outputs are powers: they are kept per unit of the
// reference power of their record as it stands when the line is read, and
// as 0 while that power is 0.
template <class TQ>
void ScaleQOutputs(const TPosReader& R, TFieldCursor& C, TQ& Q, double Reference) {
  if (R.Before(K815)) pos::QOutputsPerUnit(C, Q, Reference);
}

// The three measure fields of a P(I) control, further on in the file.
void ParkPIMeetvelden(TPosReader& R, TFieldCursor& C, TElement& E) {
  static constexpr std::string_view kRoles[] = {"PIregelingmeetveld[1]", "PIregelingmeetveld[2]",
                                                "PIregelingmeetveld[3]"};
  for (uint8_t n = 1; n <= 3; ++n) ParkReference(R, E, kRoles[n - 1], {false, n}, C.Int());
}

// The inverter controls of a wind turbine's "#3" and a PV's "#2" in 9.0
// and 9.1: the combined P(U) and P(I) controls, the three measure fields of
// the P(I) control, then the Q control (a negative factor: inductive).
template <class TInverter>
void ReadCombinedInverter(TPosReader& R, TFieldCursor& C, TElement& E, TInverter& I) {
  ReadCombinedControls(C, I.PUregeling, I.PIregeling);
  ParkPIMeetvelden(R, C, E);
  I.Qregeling.Inductief = ReadQControl(R, C, I.Qregeling);
}

// The P(U), P(f) and P(I) records of a wind turbine's or PV's inverter; the
// P(I) control names three measure fields further on in the file. False for
// another tag.
template <class TInverter>
bool ReadInverterControls(TPosReader& R, std::string_view Tag, TFieldCursor& C, TElement& E, TInverter& I) {
  if (Tag == "#12") {
    ReadControlCurve(C, I.PUregeling.Aanwezig, I.PUregeling.Curve.Input, I.PUregeling.Curve.Output);
  } else if (Tag == "#13") {
    ReadPfCurve(R, C, I.Pfregeling.Aanwezig, I.Pfregeling.Curve.Input_Hz, I.Pfregeling.Curve.Output);
  } else if (Tag == "#14") {
    ReadControlCurve(C, I.PIregeling.Aanwezig, I.PIregeling.Curve.Input, I.PIregeling.Curve.Output);
    ParkPIMeetvelden(R, C, E);
  } else {
    return false;
  }
  return true;
}

// An efficiency curve: five points, each its input before its output.
void ReadEfficiencyCurve(TFieldCursor& C, TRendementType& T) {
  for (int n = 1; n <= 5; ++n) {
    T.Input[n] = C.Float();
    T.Output[n] = C.Float();
  }
}

// An asynchronous machine type: the fields up to the curve flags, the curves
// whose flag the record sets, then the equivalent circuit.
template <class TType>
void ReadAsynType(TPosReader& R, TFieldCursor& C, TType& T, std::span<const TPosField<TType>> Head,
                  std::span<const TPosField<TType>> Circuit) {
  ReadLayout<TType>(C, T, Head, R.FileVersion());
  if (T.TmechCharEnable) ReadPointPairs(C, T.TmechChar);
  if (T.TelCharEnable) ReadPointPairs(C, T.TelChar);
  ReadLayout<TType>(C, T, Circuit, R.FileVersion());
}

// "#2" of both motor sections: the motor type; false for another tag. A
// motor group's type ends at its part-load points in 8.13 and 8.12, and may
// end there in 8.14.
bool ReadAsynMotTypePart(TPosReader& R, std::string_view Tag, TFieldCursor& C, TAsynMot& E, bool Group) {
  if (Tag != "#2") return false;
  ReadLayout<TAsynMotType>(C, *E.AsynMotType, kAsynMotPoints, R.FileVersion());
  if (Group && R.Before(K815) && (R.Before(K814) || C.AtEnd())) return true;
  ReadAsynType<TAsynMotType>(R, C, *E.AsynMotType, kAsynMotType, kAsynMotCircuit);
  return true;
}

// The generation mix of 8.15 and 9.0: five numbers, each that is not 0 a
// MAVRO line of its prefix and the number as the writers give it.
void ReadGenerationMix(TFieldCursor& C, TStringList& Mavro) {
  static constexpr std::string_view kPrefixes[] = {"Zonnepanelen=", "Hre=", "Wind=", "Water=", "WKK="};
  for (const std::string_view prefix : kPrefixes) {
    const double value = C.Float();
    if (value != 0) Mavro.push_back(std::string(prefix) + FloatToText(value));
  }
}

// Optional numbers not kept at the end of an 8.6 record: each read while
// the rest of the line is not blank (a bad one still flags).
void SkipOptionalNumbers(TFieldCursor& C, int Count) {
  for (int n = 0; n < Count && !C.AtEnd(); ++n) C.Float();
}

// The optional end of an 8.6 load "#1": five numbers not kept, then the
// earthing, each field read while the rest of the line is not blank.
void ReadOptionalTail86(TPosReader& R, TFieldCursor& C, TBelasting& E) {
  SkipOptionalNumbers(C, 5);
  if (!C.AtEnd()) E.N = C.Int();
  if (!C.AtEnd()) E.Re = C.Float();
  if (!C.AtEnd()) E.Xe = C.Float();
  if (!C.AtEnd()) ParkReference(R, E, "aardingsknooppunt", {false, 2}, C.Int());
}

constexpr auto kNoBefore = [](auto&, bool&) {};

// Runs an element section: Create makes the element without node, Own(C, E)
// reads its "#1" fields behind the common start, Part(Tag, C, E, Bad) its
// own records (false for a tag it does not know), Before(E, Bad) runs at the
// finish before the tests, After(E) behind them (nil: rejected).
template <class T, class FCreate, class FOwn, class FPart, class FBefore, class FAfter = decltype(kPosNoAfter)>
void ReadElementSection(TPosReader& R, const TPosFinish<T>& Finish, FCreate&& Create, FOwn&& Own, FPart&& Part,
                        FBefore&& Before, const FAfter& After = kPosNoAfter) {
  ReadPosElementSection<T>(
      R, Finish, Create,
      [&](TFieldCursor& C, T& E) {
        ReadElementStart(R, C, E);
        Own(C, E);
      },
      Part, true, Before, After);
}

}  // namespace

void ReadLoadSection(TPosReader& R) {
  static constexpr TPosFinish<TBelasting> kFinish = PosElementFinish<TBelasting>(CheckBelasting);
  const TFileVersion v = R.FileVersion();
  // The second harmonics set of the current 8.15 load.
  std::unique_ptr<THarmonischenType> second;
  ReadElementSection<TBelasting>(
      R, kFinish, CreateBelasting,
      [&](TFieldCursor& C, TBelasting& E) {
        E.P = C.Float();
        E.Q = C.Float();
        E.Asymmetrisch = C.Bool();
        E.Driehoek = C.Bool();
        for (int i = 1; i <= 3; ++i) {
          E.fp[i] = C.Float();
          E.fq[i] = C.Float();
        }
        E.Gedrag = GedragByNumber(R.Tables(), C.Int());
        E.Groei = GroeiByNumber(R.Tables(), C.Int());
        ReadProfile(R, C, E);
        // 8.6 gives the earthing at the end, without generation mix.
        if (R.AtLeast(K87)) ReadEarthing(R, C, E);
        ReadLayout<TBelasting>(C, E, kLoadConsumers, v);
        if (R.Before(K91) && R.AtLeast(K87)) ReadGenerationMix(C, E.MAVRO);
        // The harmonics record is made only for a name.
        if (std::string name = C.Text(); !name.empty()) {
          THarmonischenType& h = BelastingHarmonischen(E);
          h.Naam = std::move(name);
          OfferLibraryType(h, FindHarmonischenType, CopyHarmonischenType);
        }
        if (R.Before(K90)) {
          // 8.15: the name of the second harmonics set; no impedance flag.
          second = std::make_unique<THarmonischenType>();
          second->Naam = C.Text();
          OfferLibraryType(*second, FindHarmonischenType, CopyHarmonischenType);
        } else {
          E.HarmonischeImpedantie = R.AtLeast(K91) ? C.Bool() : C.BoolOrFalse();
        }
        if (R.FileVersion() == K86) ReadOptionalTail86(R, C, E);
      },
      [&](std::string_view Tag, TFieldCursor& C, TBelasting& E, bool&) {
        if (Tag == "#3") {
          ReadHarmonics(R, C, &BelastingHarmonischen(E));
        } else if (R.Before(K92)) {
          // 9.0 and 9.1: one control record; 8.15 "#4": the second harmonics
          // set, 9.1 "#4": a MAVRO line.
          if (Tag == "#2" && R.AtLeast(K90)) {
            ReadCombinedControls(C, E.PUregeling, E.PIregeling);
            ParkReference(R, E, "PIregelingmeetveld[1]", {false, 1}, C.Int());
          } else if (Tag == "#4" && R.AtLeast(K91)) {
            ReadExtraLine(C, E.MAVRO);
          } else if (Tag == "#4" && second != nullptr) {
            ReadOddHarmonics(R, C, *second);
          } else {
            return false;
          }
        } else if (Tag == "#12") {
          ReadControlCurve(C, E.PUregeling.Aanwezig, E.PUregeling.Curve.Input, E.PUregeling.Curve.Output);
        } else if (Tag == "#13") {
          ReadPfCurve(R, C, E.Pfregeling.Aanwezig, E.Pfregeling.Curve.Input_Hz, E.Pfregeling.Curve.Output);
        } else if (Tag == "#14") {
          ReadControlCurve(C, E.PIregeling.Aanwezig, E.PIregeling.Curve.Input, E.PIregeling.Curve.Output);
          ParkReference(R, E, "PIregelingmeetveld[1]", {false, 1}, C.Int());
        } else if (Tag == "#4") {
          ReadExtraLine(C, E.MAVRO);
        } else {
          return false;
        }
        return true;
      },
      kNoBefore,
      [&](TBelasting* Accepted) {
        // An accepted 8.15 load whose own set is all zero takes the second
        // set when that holds a value; the second set goes in every case.
        if (Accepted != nullptr && second != nullptr && HasHarmonischenValues(*second)) {
          const THarmonischenType* own = Accepted->HarmonischenType.get();
          if (own == nullptr || !HasHarmonischenValues(*own))
            CopyHarmonischenType(*second, BelastingHarmonischen(*Accepted));
        }
        second.reset();
      });
}

void ReadTransformerLoadSection(TPosReader& R) {
  static constexpr TPosFinish<TTrafoBel> kFinish = PosElementFinish<TTrafoBel>(CheckTrafoBel);
  const TFileVersion v = R.FileVersion();
  ReadElementSection<TTrafoBel>(
      R, kFinish, CreateTrafoBel,
      [&](TFieldCursor& C, TTrafoBel& E) {
        E.Belasting.P = C.Float();
        E.Belasting.Q = C.Float();
        E.Belasting.Gedrag = GedragByNumber(R.Tables(), C.Int());
        E.Belasting.Groei = GroeiByNumber(R.Tables(), C.Int());
        ReadProfile(R, C, E);
        // The generation and the PV power came with 8.12.
        if (R.AtLeast(K812)) {
          E.Opwekking.P = C.Float();
          E.Opwekking.Q = C.Float();
          E.Opwekking.Patroon = PatroonByNumber(R.Tables(), C.Int());
          E.PV.Pnom = C.Float();
        }
        // The PV profile came with 9.1, the MAVRO lines replace the mix.
        if (R.AtLeast(K91)) E.PV.Patroon = PatroonByNumber(R.Tables(), C.Int());
        ReadLayout<TTrafoBel>(C, E, kTrafoBelConsumers, v);
        if (R.Before(K91) && R.AtLeast(K87)) ReadGenerationMix(C, E.MAVRO);
        // The transformer by name at the node's voltage, without aliases.
        E.TrafoType->Naam = C.Text();
        OfferLibraryTypeAt(
            *E.TrafoType, E.Knooppunt,
            [](std::string_view Naam, double Unom) { return FindTrafotypeForUnom(Naam, Unom, false); },
            CopyTrafotype);
        // 8.15: a full integer, checked into 16 bits; later clamped.
        E.Trapstand = R.AtLeast(K90) ? C.Small() : C.Int16Checked();
        // The harmonics came with 8.8; 8.6 ends with optional numbers not
        // kept.
        if (R.AtLeast(K88)) {
          E.HarmonischenType->Naam = C.Text();
          OfferLibraryType(*E.HarmonischenType, FindHarmonischenType, CopyHarmonischenType);
        }
        if (R.FileVersion() == K86) SkipOptionalNumbers(C, 5);
      },
      [&](std::string_view Tag, TFieldCursor& C, TTrafoBel& E, bool&) {
        if (Tag == "#2") {
          TTrafotype& t = *E.TrafoType;
          ReadLayout<TTrafotype>(C, t, kTrafoBelTypeHead, v);
          t.Schak1 = TextToSchakeling(C.Text());
          t.Schak2 = TextToSchakeling(C.Text());
          ReadLayout<TTrafotype>(C, t, kTrafoBelTypeTaps, v);
        } else if (Tag == "#3" && R.AtLeast(K88)) {
          ReadHarmonics(R, C, E.HarmonischenType.get());
        } else if (Tag == "#4" && R.AtLeast(K91)) {
          ReadExtraLine(C, E.MAVRO);
        } else {
          return false;
        }
        return true;
      },
      [](TTrafoBel& E, bool&) {
        ApplyTrafoBelTypeAlias(E);
        CompleteTrafoBelType(E);
      });
}

void ReadShuntCapacitorSection(TPosReader& R) {
  static constexpr TPosFinish<TCondensator> kFinish = PosElementFinish<TCondensator>(CheckCondensator);
  ReadElementSection<TCondensator>(
      R, kFinish, CreateCondensator,
      [&](TFieldCursor& C, TCondensator& E) {
        ReadLayout<TCondensator>(C, E, kCondensatorHead, R.FileVersion());
        ReadProfile(R, C, E);
        ReadEarthing(R, C, E);
        E.SpanningsRegeling.Aan = C.Bool();
        E.SpanningsRegeling.Uin = C.Float();
        E.SpanningsRegeling.Uuit = C.Float();
        // Only at motor start: from 9.3 on.
        if (R.AtLeast(K93)) E.AlleenBijMotorstart = C.Bool();
        E.PassiefFilter.Frequentie = C.Float();
        E.PassiefFilter.Kwaliteit = C.Float();
      },
      [&](std::string_view Tag, TFieldCursor& C, TCondensator& E, bool&) {
        // The active filter came with 8.13.
        if (Tag != "#3" || R.Before(K813)) return false;
        // The active filter: its measure field further on in the file, the
        // current, then the odd orders only.
        ParkReference(R, E, "actieffiltermeetveld", {false, 3}, C.Int());
        E.ActiefFilter.Inom = C.Float();
        const int top = TopOddOrder(R);
        for (int n = 3; n <= top; n += 2) E.ActiefFilter.Percentages[n] = C.Float();
        return true;
      },
      kNoBefore);
}

void ReadShuntCoilSection(TPosReader& R) {
  static constexpr TPosFinish<TSpoel> kFinish = PosElementFinish<TSpoel>(CheckSpoel);
  ReadElementSection<TSpoel>(
      R, kFinish, CreateSpoel,
      [&](TFieldCursor& C, TSpoel& E) {
        ReadLayout<TSpoel>(C, E, kSpoelHead, R.FileVersion());
        ReadProfile(R, C, E);
        ReadEarthing(R, C, E);
        ReadLayout<TSpoel>(C, E, kSpoelControl, R.FileVersion());
      },
      [](std::string_view, TFieldCursor&, TSpoel&, bool&) { return false; }, kNoBefore);
}

// A zigzag coil has no profile: it keeps the factory's.
void ReadZigzagCoilSection(TPosReader& R) {
  static constexpr TPosFinish<TNultrafo> kFinish = PosElementFinish<TNultrafo>(CheckNultrafo);
  ReadElementSection<TNultrafo>(
      R, kFinish, CreateNultrafo,
      [&](TFieldCursor& C, TNultrafo& E) {
        ReadEarthing(R, C, E);
        E.NulTrafoType->Naam = C.Text();
        OfferLibraryType(*E.NulTrafoType, FindNulTrafoType, CopyNulTrafoType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TNultrafo& E, bool&) {
        if (Tag != "#2") return false;
        ReadLayout<TNulTrafoType>(C, *E.NulTrafoType, kNulTrafoType, R.FileVersion());
        return true;
      },
      kNoBefore);
}

namespace {

// The inverter record of an 8.15 wind turbine: the P(U) control present for
// the number 1 and its five points, then the Q control.
void ReadOldWindInverter(TFieldCursor& C, TWindturbineInverter& I) {
  I.PUregeling.Aanwezig = C.Int() == 1;
  ReadCurvePoints(C, I.PUregeling.Curve.Input, I.PUregeling.Curve.Output);
  I.Qregeling.Soort = C.Int8Checked();
  I.Qregeling.Inductief = ReadQSettings(C, I.Qregeling);
}

// The current ratio Numerator / Pnom of a wind turbine whose Pnom is zero:
// the quotient is unbounded, so the bound of the ratio's range on its side
// (the sign of the zero counts); a zero numerator leaves the ratio.
void BoundWithoutPnom(double Numerator, double Pnom, double& IkInom) {
  if (Numerator == 0 || std::isnan(Numerator)) return;
  IkInom = (Numerator > 0) != std::signbit(Pnom) ? 10.0 : 0.0;
}

// The type of a wind turbine before 8.14: "#2" of fifteen numbers of which
// the rated power and voltage and three wind speeds are kept (the cutting-out
// speed is the cut-out one), the R/X ratio of "#5" (behind a number not
// kept) and "#7", and "#11": the current ratio from a short-circuit current
// by the version's rule, then the R/X ratio (in 8.12 only when the line goes
// on, before 8.12 never). Of "#5", "#7" and "#11" the one read last gives
// R/X. False for another tag.
bool ReadOldWindType(TPosReader& R, std::string_view Tag, TFieldCursor& C, TWindturbineType& T) {
  if (Tag == "#2") {
    C.Int();
    T.Pnom = C.Float();
    T.Unom = C.Float();
    for (int n = 0; n < 9; ++n) C.Float();
    T.WindCutIn = C.Float();
    T.WindNom = C.Float();
    T.WindCuttedOut = C.Float();
    T.WindCuttingOut = T.WindCuttedOut;
  } else if (Tag == "#5") {
    C.Float();
    T.R_X = C.Float();
  } else if (Tag == "#7") {
    T.R_X = C.Float();
  } else if (Tag == "#11" && R.Version.WindIk != wiNone) {
    const double ik = C.Float();
    // A quotient beyond the range of a number is a bad value. Without a
    // rated power the ratio stays as it is, or (8.6 to 8.8) takes the bound
    // 10 or 0 the check clamps the unbounded quotient to; 0/0 keeps it.
    if (T.Pnom != 0)
      StoreFinite(RoundToDecimals(ik * T.Unom * std::sqrt(3.0) / T.Pnom, 1), T.IkInom, C.Bad);
    else if (R.Version.WindIk == wiBoundWithoutPnom)
      BoundWithoutPnom(ik * T.Unom, T.Pnom, T.IkInom);
    if (R.AtLeast(K813) || (R.AtLeast(K812) && !C.AtEnd())) T.R_X = C.Float();
  } else {
    return false;
  }
  return true;
}

// The P control of an 8.15 PV's "#2": its kind, then five points of the
// P(U) control (kind 1) or the P(I) control (kind 2); for another kind the
// ten tokens are passed over without error.
void ReadOldPVControl(TFieldCursor& C, TPVInverter& I) {
  const int32_t kind = C.Int();
  if (kind == 1 || kind == 2) {
    auto& control = kind == 1 ? I.PUregeling.Curve : I.PIregeling.Curve;
    (kind == 1 ? I.PUregeling.Aanwezig : I.PIregeling.Aanwezig) = true;
    ReadCurvePoints(C, control.Input, control.Output);
  } else {
    for (int n = 0; n < 10; ++n) C.FloatOrZero();
  }
}

// The Q control of a PV's "#2" before 8.8: kind and reference power factor
// (negative: inductive); then in 8.7 the five points and an optional
// no-P-no-Q flag, in 8.6 seven numbers not kept.
void ReadPVQControl87(const TPosReader& R, TFieldCursor& C, TQregeling& Q) {
  Q.Soort = C.Int8Checked();
  const double cosref = C.Float();
  Q.Cosref = std::abs(cosref);
  Q.Inductief = cosref < 0;
  if (R.Before(K87)) {
    for (int n = 0; n < 7; ++n) C.Float();
    return;
  }
  ReadCurvePoints(C, Q.Curve.Input, Q.Curve.Output);
  if (!C.AtEnd()) Q.GeenPgeenQ = C.Bool();
}

// The points of a battery's control: per point two numbers not kept, then
// the point of the control present (two more not kept without one).
void ReadAccuPoints(TFieldCursor& C, TAccuInverter& I) {
  TRegelCurve* curve = I.PUregeling.Aanwezig   ? &I.PUregeling.Curve
                       : I.PIregeling.Aanwezig ? &I.PIregeling.Curve
                                               : nullptr;
  for (int n = 1; n <= 5; ++n) {
    C.Float();
    C.Float();
    const double input = C.Float();
    const double output = C.Float();
    if (curve != nullptr) {
      curve->Input[n] = input;
      curve->Output[n] = output;
    }
  }
}

}  // namespace

// A wind turbine's task is clamped to a byte and kept as read, also beyond
// the two values it names.
void ReadWindTurbineSection(TPosReader& R) {
  static constexpr TPosFinish<TWindturbine> kFinish = PosElementFinish<TWindturbine>(CheckWindturbine);
  const TFileVersion v = R.FileVersion();
  ReadElementSection<TWindturbine>(
      R, kFinish, CreateWindturbine,
      [&](TFieldCursor& C, TWindturbine& E) {
        // 8.12 gives no task; before 8.14 the power factor of the Q control
        // follows the powers, as read, and the hub height is not given.
        if (R.AtLeast(K813)) E.Opgave = static_cast<TWindturbineOpgave>(static_cast<uint8_t>(C.Short()));
        ReadLayout<TWindturbine>(C, E, kWindturbineHead, v);
        if (R.Before(K814)) {
          E.Inverter.Qregeling.Cosref = C.Float();
          E.Inverter.Qregeling.Inductief = C.Bool();
        }
        ReadProfile(R, C, E);
        if (R.AtLeast(K814)) E.Ashoogte = C.Float();
        ReadTypeName<TWindturbineType>(C, *E.WindturbineType, E, FindWindturbineTypeForUnom, CopyWindturbineType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TWindturbine& E, bool&) {
        if (R.Before(K814) && ReadOldWindType(R, Tag, C, *E.WindturbineType)) return true;
        if (Tag == "#2") {
          ReadLayout<TWindturbineType>(C, *E.WindturbineType, kWindturbineType, v);
        } else if (R.Before(K92)) {
          // One inverter record: "#3" in 9.0 and 9.1, "#12" in 8.15 and
          // before (behind two tokens not kept before 8.14), its Q outputs
          // per unit of the type's rated power before 8.15; none before 8.12.
          if (Tag == "#3" && R.AtLeast(K90)) {
            ReadCombinedInverter(R, C, E, E.Inverter);
          } else if (Tag == "#12" && R.Before(K90) && R.AtLeast(K812)) {
            if (R.Before(K814)) {
              C.Float();
              C.Text();
            }
            ReadOldWindInverter(C, E.Inverter);
            ScaleQOutputs(R, C, E.Inverter.Qregeling, E.WindturbineType->Pnom);
          } else {
            return false;
          }
        } else if (Tag == "#11") {
          E.Inverter.Qregeling.Inductief = ReadQControl(R, C, E.Inverter.Qregeling);
        } else {
          return ReadInverterControls(R, Tag, C, E, E.Inverter);
        }
        return true;
      },
      kNoBefore);
}

// The battery's inverter "#2": 9.4 holds the reference power factor
// before the control kind, later versions read it in "#11". The control
// kind sets which control the points of "#12" fill; the retired P(t)
// control leaves a line in the note.
void ReadAccuSection(TPosReader& R) {
  static constexpr TPosFinish<TAccu> kFinish = PosElementFinish<TAccu>(CheckAccu);
  ReadElementSection<TAccu>(
      R, kFinish, CreateAccu,
      [&](TFieldCursor& C, TAccu& E) {
        E.Pref = C.Float();
        // Up to 9.0 a number not kept follows the power, a profile number not
        // kept the profile.
        if (R.Before(K91)) C.Float();
        E.SoC = C.Float();
        ReadProfile(R, C, E);
        if (R.Before(K91)) C.Int();
        E.Capaciteit = C.Float();
        C.Float();  // not kept, but it must be a number
        E.HarmonischenType->Naam = C.Text();
        OfferLibraryType(*E.HarmonischenType, FindHarmonischenType, CopyHarmonischenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TAccu& E, bool&) {
        TAccuInverter& inv = E.Inverter;
        if (Tag == "#2") {
          inv.Snom = C.Float();
          // The current ratio came with 8.14.
          if (R.AtLeast(K814)) inv.IkInom = C.Float();
          inv.OplaadRendementType->Naam = C.Text();
          OfferLibraryType(*inv.OplaadRendementType, FindRendementType, CopyRendementType);
          inv.OntlaadRendementType->Naam = C.Text();
          OfferLibraryType(*inv.OntlaadRendementType, FindRendementType, CopyRendementType);
          // 8.15 has no control here.
          if (R.Before(K90)) return true;
          // Only 9.4 gives the power factor of the Q control here.
          if (R.FileVersion() == K94) {
            const double cosref = C.Float();
            inv.Qregeling.Cosref = std::abs(cosref);
            inv.Qregeling.Richting = cosref < 0 ? 1 : 0;
          }
          switch (C.Short()) {
            case 1:
              inv.PUregeling.Aanwezig = true;
              break;
            case 2:
              AppendTextLine(E.Notitie, Vertaal("P(t)-regeling is vervallen. Gebruik een profiel hiervoor."));
              break;
            case 3:
              inv.PIregeling.Aanwezig = true;
              break;
            default:
              break;
          }
          // 9.0 and 9.1 give the points here, 9.1 then an optional measure
          // field.
          if (R.Before(K92)) ReadAccuPoints(C, inv);
          if (R.FileVersion() == K91) ParkReference(R, E, "Pregelingmeetveld", {false, 1}, C.IntOrZero());
        } else if (Tag == "#11" && R.AtLeast(K95)) {
          inv.Qregeling.Richting = ReadQControl(R, C, inv.Qregeling) ? 1 : 0;
        } else if (Tag == "#12" && R.AtLeast(K92)) {
          // The points, then the measure field further on in the file.
          ReadAccuPoints(C, inv);
          ParkReference(R, E, "Pregelingmeetveld", {false, 1}, C.Int());
        } else if (Tag == "#3") {
          ReadHarmonics(R, C, E.HarmonischenType.get());
        } else if (Tag == "#4") {
          ReadEfficiencyCurve(C, *inv.OplaadRendementType);
        } else if (Tag == "#5") {
          ReadEfficiencyCurve(C, *inv.OntlaadRendementType);
        } else {
          return false;
        }
        return true;
      },
      kNoBefore);
}

void ReadPVSection(TPosReader& R) {
  static constexpr TPosFinish<TPV> kFinish = PosElementFinish<TPV>(CheckPV);
  ReadElementSection<TPV>(
      R, kFinish, CreatePV,
      [&](TFieldCursor& C, TPV& E) {
        E.Schaling = C.Float();
        ReadProfile(R, C, E);
        E.Breedtegraad = C.Float();
        E.Lengtegraad = C.Float();
        for (int i = 1; i <= 3; ++i) {
          E.Paneel[i].Pnom = C.Float();
          E.Paneel[i].Orientatie = C.Float();
          E.Paneel[i].Helling = C.Float();
        }
        E.HarmonischenType->Naam = C.Text();
        OfferLibraryType(*E.HarmonischenType, FindHarmonischenType, CopyHarmonischenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TPV& E, bool&) {
        TPVInverter& inv = E.Inverter;
        if (Tag == "#2") {
          inv.Snom = C.Float();
          if (R.AtLeast(K814)) inv.IkInom = C.Float();
          inv.RendementType->Naam = C.Text();
          OfferLibraryType(*inv.RendementType, FindRendementType, CopyRendementType);
          inv.Uuit = C.Float();
          // Before 9.2 the controls follow: 9.0 and 9.1 as a wind turbine's
          // "#3"; from 8.11 to 8.15 the old P control (8.9 and 8.10 have
          // none); then the Q control, whose kind 8.15 and 8.11 read and do
          // not keep (8.7 and 8.6 their own form); 8.15 closes with an
          // optional measure field, before 8.15 the Q outputs are per unit
          // of the inverter's rated power.
          if (R.AtLeast(K92)) return true;
          if (R.AtLeast(K90)) {
            ReadCombinedInverter(R, C, E, inv);
            return true;
          }
          if (R.AtLeast(K811)) ReadOldPVControl(C, inv);
          if (R.FileVersion() == K811 || R.FileVersion() == K815) {
            C.Int();
            inv.Qregeling.Inductief = ReadQSettings(C, inv.Qregeling);
          } else if (R.Before(K88)) {
            ReadPVQControl87(R, C, inv.Qregeling);
          } else {
            inv.Qregeling.Inductief = ReadQControl(R, C, inv.Qregeling);
          }
          if (R.AtLeast(K87)) ScaleQOutputs(R, C, inv.Qregeling, inv.Snom);
          if (R.AtLeast(K815)) ParkReference(R, E, "PIregelingmeetveld[1]", {false, 1}, C.IntOrZero());
        } else if (Tag == "#3") {
          ReadHarmonics(R, C, E.HarmonischenType.get());
        } else if (Tag == "#4") {
          ReadEfficiencyCurve(C, *inv.RendementType);
        } else if (Tag == "#11" && R.AtLeast(K92)) {
          inv.Qregeling.Inductief = ReadQControl(R, C, inv.Qregeling);
        } else {
          return R.AtLeast(K92) && ReadInverterControls(R, Tag, C, E, inv);
        }
        return true;
      },
      kNoBefore);
}

void ReadSourceSection(TPosReader& R) {
  static constexpr TPosFinish<TNetvoeding> kFinish = PosElementFinish<TNetvoeding>(CheckNetvoeding, true);
  ReadElementSection<TNetvoeding>(
      R, kFinish, CreateNetvoeding,
      [&](TFieldCursor& C, TNetvoeding& E) {
        ReadLayout<TNetvoeding>(C, E, kNetvoeding, R.FileVersion());
        // Before 8.11 the short-circuit powers are given as currents.
        if (R.Before(K811)) ScaleShortCircuitPowers(C, E, {&E.Sk2nom, &E.Sk2min, &E.Sk2max});
        ReadProfile(R, C, E);
      },
      [&](std::string_view Tag, TFieldCursor& C, TNetvoeding& E, bool&) {
        // The harmonics came with 8.15.
        if (Tag == "#3" && R.AtLeast(K815)) {
          ReadHarmonics(R, C, E.HarmonischenType.get());
        } else if (Tag == "#4" && R.AtLeast(K94)) {
          ReadHarmonicSeries(C, E.R, E.X);
        } else {
          return false;
        }
        return true;
      },
      kNoBefore);
}

void ReadSynchronousGeneratorSection(TPosReader& R) {
  static constexpr TPosFinish<TSynGen> kFinish = PosElementFinish<TSynGen>(CheckSynGen);
  const TFileVersion v = R.FileVersion();
  ReadElementSection<TSynGen>(
      R, kFinish, CreateSynGen,
      [&](TFieldCursor& C, TSynGen& E) {
        ReadLayout<TSynGen>(C, E, kSynGenHead, v);
        // The control letter; anything else keeps the factory's.
        const std::string sort = AsciiUpperCase(C.Text());
        if (sort == "C")
          E.Regeling = sgrCos;
        else if (sort == "U")
          E.Regeling = sgrU;
        else if (sort == "Q")
          E.Regeling = sgrQ;
        ReadLayout<TSynGen>(C, E, kSynGenControl, v);
        // Nodes further on in the file: kept until the last line.
        ParkReference(R, E, "regelknooppunt", {false, 1}, C.Int());
        ReadLayout<TSynGen>(C, E, kSynGenEarthing, v);
        ParkReference(R, E, "aardingsknooppunt", {false, 2}, C.Int());
        ReadLayout<TSynGen>(C, E, kSynGenTail, v);
        ReadProfile(R, C, E);
        ReadTypeName<TSynGenType>(C, *E.SynGenType, E, FindSynGenTypeForUnom, CopySynGenType);
        ReadLayout<TSynGen>(C, E, kSynGenLast, v);
      },
      [&](std::string_view Tag, TFieldCursor& C, TSynGen& E, bool&) {
        if (Tag == "#2") {
          TSynGenType& t = *E.SynGenType;
          ReadLayout<TSynGenType>(C, t, kSynGenType, v);
          // Before 8.8 the subtransient reactance is the saturated one
          // unless the type has its own.
          if (R.Before(K88) && t.Xdss == 0) t.Xdss = t.Xd2sat;
        } else if (Tag == "#3") {
          ReadPointPairs(C, E.PQgrens);
        } else if (Tag == "#4" && R.AtLeast(K90)) {
          ReadHarmonics(R, C, E.HarmonischenType.get());
        } else {
          return false;
        }
        return true;
      },
      kNoBefore);
}

void ReadSynchronousMotorSection(TPosReader& R) {
  static constexpr TPosFinish<TSynMot> kFinish = PosElementFinish<TSynMot>(CheckSynMot);
  const TFileVersion v = R.FileVersion();
  ReadElementSection<TSynMot>(
      R, kFinish, CreateSynMot,
      [&](TFieldCursor& C, TSynMot& E) {
        StoreFinite(C.Float() * kSynMotEfficiency, E.Pmech, C.Bad);
        ReadLayout<TSynMot>(C, E, kSynMot, v);
        ParkReference(R, E, "aardingsknooppunt", {false, 2}, C.Int());
        ReadProfile(R, C, E);
        ReadTypeName<TSynMotType>(C, *E.SynMotType, E, FindSynMotTypeForUnom, CopySynMotType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TSynMot& E, bool&) {
        if (Tag != "#2") return false;
        TSynMotType& t = *E.SynMotType;
        t.Unom = C.Float();
        const double power = C.Float();
        t.Cosnom = C.Float();
        // The apparent power read becomes the mechanical one.
        StoreFinite(power * t.Cosnom * kSynMotEfficiency, t.Pmnom, C.Bad);
        ReadLayout<TSynMotType>(C, t, kSynMotType, v);
        return true;
      },
      kNoBefore);
}

void ReadAsynchronousGeneratorSection(TPosReader& R) {
  static constexpr TPosFinish<TAsynGen> kFinish = PosElementFinish<TAsynGen>(CheckAsynGen);
  ReadElementSection<TAsynGen>(
      R, kFinish, CreateAsynGen,
      [&](TFieldCursor& C, TAsynGen& E) {
        ReadLayout<TAsynGen>(C, E, kAsynGen, R.FileVersion());
        ReadProfile(R, C, E);
        ReadTypeName<TAsynGenType>(C, *E.AsynGenType, E, FindAsynGenTypeForUnom, CopyAsynGenType);
        ReadLayout<TAsynGen>(C, E, kOptionalEarthing<TAsynGen>, R.FileVersion());
      },
      [&](std::string_view Tag, TFieldCursor& C, TAsynGen& E, bool&) {
        if (Tag != "#2") return false;
        ReadAsynType<TAsynGenType>(R, C, *E.AsynGenType, kAsynGenType, kAsynGenCircuit);
        return true;
      },
      kNoBefore);
}

// The starting current ratio of a motor started over an autotransformer
// (connection 3), before 9.4: the type's ratio scaled by the square of the
// start voltage over the node's rated voltage, or without node over a
// positive reference voltage, rounded to one decimal. A zero divisor or a
// result beyond the range of a number keeps the ratio read.
void AutotransformerStart(TAsynMot& E, double Ureferentie, double Ustart) {
  if (E.Aansluitwijze != 3) return;
  const double u = E.Knooppunt != nullptr ? E.Knooppunt->Unom : Ureferentie > 0 ? Ureferentie : 0;
  if (u == 0) return;
  const double ratio = Ustart / u;
  const double ia = RoundToDecimals(ratio * ratio * E.AsynMotType->IaInom, 1);
  if (std::isfinite(ia)) E.IaInom = ia;
}

void ReadAsynchronousMotorSection(TPosReader& R) {
  static constexpr TPosFinish<TAsynMot> kFinish = PosElementFinish<TAsynMot>(CheckAsynMot);
  // From 9.1 to 9.3 five required numbers follow the common fields: one not
  // kept, the reference and start voltages for the autotransformer start,
  // two not kept; 9.0 to 8.8 give the last four, and from 8.9 to 8.11 the
  // reference voltage is a number not kept. 8.6 and 8.7 give none of them
  // and make no autotransformer start.
  double ureferentie = 0;
  double ustart = 0;
  ReadElementSection<TAsynMot>(
      R, kFinish, CreateAsynMot,
      [&](TFieldCursor& C, TAsynMot& E) {
        ReadLayout<TAsynMot>(C, E, kAsynMot, R.FileVersion());
        if (R.Before(K94) && R.AtLeast(K88)) {
          // 9.0 and 8.15 lack the first of them.
          if (R.AtLeast(K91)) C.Float();
          const double referentie = C.Float();
          ureferentie = R.AtLeast(K812) || R.Before(K89) ? referentie : 0;
          ustart = C.Float();
          C.Float();
          C.Float();
        }
        ReadProfile(R, C, E);
        ReadTypeName<TAsynMotType>(C, *E.AsynMotType, E, FindAsynMotTypeForUnom, CopyAsynMotType);
        // The harmonics type is looked up by its name alone.
        E.HarmonischenType->Naam = C.Text();
        OfferLibraryType(*E.HarmonischenType, FindHarmonischenType, CopyHarmonischenType);
        ReadLayout<TAsynMot>(C, E, kOptionalEarthing<TAsynMot>, R.FileVersion());
        ReadLayout<TAsynMot>(C, E, kAsynMotLast, R.FileVersion());
      },
      [&](std::string_view Tag, TFieldCursor& C, TAsynMot& E, bool&) {
        if (Tag != "#3") return ReadAsynMotTypePart(R, Tag, C, E, false);
        ReadHarmonics(R, C, E.HarmonischenType.get());
        return true;
      },
      [&](TAsynMot& E, bool&) {
        if (R.Before(K94) && R.AtLeast(K88)) AutotransformerStart(E, ureferentie, ustart);
      });
}

// A group of motors of one type at a reference load rate (a percentage the
// section keeps, not the model). A group with none counted is one motor,
// switched off; its mechanical power is the rated power at the load rate,
// set before the tests whatever they find.
void ReadAsynchronousMotorGroupSection(TPosReader& R) {
  static constexpr TPosFinish<TAsynMot> kFinish = PosElementFinish<TAsynMot>(CheckAsynMot);
  double loadRate = 0;
  ReadElementSection<TAsynMot>(
      R, kFinish, CreateAsynMot,
      [&](TFieldCursor& C, TAsynMot& E) {
        ReadLayout<TAsynMot>(C, E, kMotorGroup, R.FileVersion());
        loadRate = C.Float();
        ReadProfile(R, C, E);
        ReadTypeName<TAsynMotType>(C, *E.AsynMotType, E, FindAsynMotTypeForUnom, CopyAsynMotType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TAsynMot& E, bool&) {
        return ReadAsynMotTypePart(R, Tag, C, E, true);
      },
      [&](TAsynMot& E, bool& Bad) {
        if (E.Aantal == 0) {
          E.Aantal = 1;
          E.Closed = false;
        }
        StoreFinite(E.AsynMotType->Pmnom * loadRate / 100, E.Pmech, Bad);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
