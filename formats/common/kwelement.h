// The frame of the one-terminal element sections both products read: one
// element per "#General" record (created without a node), the keys every
// element's "#General" starts with, the kind's own keys and records, the
// records every element section knows, and the finish that checks the
// element and links it into its node. Each kind is a table of its own parts
// (TElementKind); the record readers the kinds of both products share are
// declared here too. What every element reads alike within one product (its
// common keys and shared records) each product defines with its element
// sections: ReadElementCommonKeys and ReadElementSharedPart.
#pragma once

#include <string>
#include <string_view>

#include "formats/common/kwreader.h"
#include "model/data.h"
#include "model/free.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/nieuw.h"

namespace norvath::inline NORVATH_PRODUCT {

// What the frame and the product's common records ask of a kind, whatever
// its class.
struct TElementFlags {
  bool NotPreferred = false;  // "#General" carries "NotPreferred"
  bool Restriction = false;   // the section knows "#Restriction"
  bool SubNumber = false;     // "#General" carries "SubNumber" in the versions that write it
  // A grid feed: refused on a node that holds another voltage controller.
  bool SingleVoltageController = false;
};

// What one element kind adds to the shared frame.
template <class T>
struct TElementKind {
  TOwned<T> (*Create)(TKnooppunt*) = nullptr;
  TElementFlags Flags = {};
  // The kind's own keys of "#General", after the common keys.
  void (*General)(TRec& r, T& E) = nullptr;
  // The kind's own records; false for a tag the kind does not know.
  bool (*Part)(TRec& r, std::string_view Tag, T& E) = nullptr;
  // Steps before the tests, whatever the bad-value flag says; may be nil.
  void (*BeforeCheck)(T& E) = nullptr;
  // The kind's check, called with repair on (a kind whose check must reject
  // what it could repair passes a form that calls it with repair off).
  bool (*Check)(T* Obj, std::string& Msg, bool Repair, bool NoPrefix) = nullptr;
  void (*Free)(T* Obj) = nullptr;
};

// The keys every element's "#General" record starts with, the node first.
// Defined by each product with its element sections.
void ReadElementCommonKeys(TRec& r, TElement& E, const TElementFlags& K);

// The records every element section of the product knows ("#Extra", "#Note",
// "#Presentation" and the product's own); false for another tag. Defined by
// each product with its element sections.
bool ReadElementSharedPart(TRec& r, std::string_view Tag, TElement& E, const TElementFlags& K);

// ---- Records the kinds share ----

// The type name of Key into the element's own type record; a library type of
// that name (for the kinds looked up by voltage: one that fits the node's
// voltage, and only with a node) is copied over the own record. The record
// the file gives later overwrites the copy key by key.
template <class TType>
void ReadTypeNameByVoltage(TRec& r, std::string_view Key, TType* Type, const TElement& E,
                           const TType* (*Find)(std::string_view, double), void (*Copy)(const TType&, TType&)) {
  if (Type == nullptr) return;
  r.Text(Key, Type->Naam);
  OfferLibraryTypeAt(*Type, E.Knooppunt, Find, Copy);
}

template <class TType>
void ReadTypeNameByName(TRec& r, std::string_view Key, TType* Type, const TType* (*Find)(std::string_view),
                        void (*Copy)(const TType&, TType&)) {
  if (Type == nullptr) return;
  r.Text(Key, Type->Naam);
  OfferLibraryType(*Type, Find, Copy);
}

// "#HarmonicsType": "h<n>" then "Angle<n>" for the harmonic orders 2 to 100.
void ReadHarmonics(TRec& r, THarmonischenType* H);

// The five points of a control or efficiency curve: "Input1", "Output1",
// "Input2", ... and nothing past point 5; the keys behind Prefix when given
// ("PControlInput1").
template <class TIn, class TOut>
void ReadCurvePoints(TRec& r, TIn& In, TOut& Out, std::string_view Prefix = {}) {
  const std::string input = std::string(Prefix) + "Input";
  const std::string output = std::string(Prefix) + "Output";
  for (int i = 1; i <= 5; ++i) {
    r.Dbl(NumberedKey(input, i), In[i]);
    r.Dbl(NumberedKey(output, i), Out[i]);
  }
}

inline void ReadCurvePoints(TRec& r, TRegelCurve& Curve) { ReadCurvePoints(r, Curve.Input, Curve.Output); }
inline void ReadCurvePoints(TRec& r, TRegelCurveHz& Curve) { ReadCurvePoints(r, Curve.Input_Hz, Curve.Output); }

// The five points of an efficiency curve.
inline void ReadEfficiencyCurve(TRec& r, TRendementType* T) {
  if (T != nullptr) ReadCurvePoints(r, T->Input, T->Output);
}

// A control with a curve: present from its record on.
template <class TRegeling>
void ReadCurveControl(TRec& r, TRegeling& Regeling) {
  Regeling.Aanwezig = true;
  ReadCurvePoints(r, Regeling.Curve);
}

// The three measure fields of a P(I) control, resolved after the last line;
// the first under FirstKey.
void ReadPIMeasureFields(TRec& r, TKetmarObject& Obj, std::string_view FirstKey = "MeasureField1");

// The "#General" keys of a battery both products read after their own:
// "Pref", "StateOfCharge", the profile under ProfileKey, "Capacity" and the
// name of the harmonics type.
void ReadAccuGeneral(TRec& r, TAccu& E, std::string_view ProfileKey);

// The names of the efficiency types of a battery's "#Inverter":
// "ChargeEfficiencyType" and "DischargeEfficiencyType", each offered to the
// type library.
void ReadAccuEfficiencyTypeNames(TRec& r, TAccuInverter& Inverter);

// The type records of a battery both products read: "#ChargeEfficiencyType",
// "#DischargeEfficiencyType" and "#HarmonicsType"; false for another tag.
bool ReadAccuTypeRecord(TRec& r, std::string_view Tag, TAccu& E);

// A battery's "#PControl" record: its "Sort" selects the control the curve
// belongs to and is not kept. 1: P(U); 2: the P(t) control, which no longer
// exists, becomes a line of the note; 3: P(I) with its measure fields (three
// from MeasureFieldKey on when ThreeMeasureFields, otherwise the one of
// MeasureFieldKey, which names the first); any other value does nothing.
void ReadAccuPControl(TRec& r, TAccu& E, bool ThreeMeasureFields, std::string_view MeasureFieldKey);

// "ControlSort" of a synchronous generator, upper-cased and compared whole:
// "C", "U" and "Q"; any other text keeps the mode.
void ReadSynGenControlSort(TRec& r, TSynGenRegeling& Regeling);

// The operating points 2 to 5 of an asynchronous machine type: "p<n>",
// "cos<n>" and, for a type with speeds, "n<n>".
template <class TType>
void ReadOperatingPoints(TRec& r, TType& T) {
  constexpr bool speeds = requires { T.n2; };
  r.Dbl("p2", T.p2);
  r.Dbl("cos2", T.cos2);
  if constexpr (speeds) r.Dbl("n2", T.n2);
  r.Dbl("p3", T.p3);
  r.Dbl("cos3", T.cos3);
  if constexpr (speeds) r.Dbl("n3", T.n3);
  r.Dbl("p4", T.p4);
  r.Dbl("cos4", T.cos4);
  if constexpr (speeds) r.Dbl("n4", T.n4);
  r.Dbl("p5", T.p5);
  r.Dbl("cos5", T.cos5);
  if constexpr (speeds) r.Dbl("n5", T.n5);
}

// "#EarthingTransformerType" of an earthing transformer; false for another tag.
bool ReadNulTrafoTypePart(TRec& r, std::string_view Tag, TNultrafo& E);

// The location and panels of a PV installation, from "Longitude" to
// "Panel3Slope".
void ReadPVPanels(TRec& r, TPV& E);
// The three panels alone, "Panel1Pnom" to "Panel3Slope".
void ReadPanels(TRec& r, TOffsetArray<TPVPaneel, 1, 3>& Paneel);

// The per-phase and phase-to-phase powers, "Pa", "Qa" ... "Pbc", "Qbc".
void ReadPhasePowers(TRec& r, TFaseVermogens& V);

// "BehaviourSort" upper-cased and compared whole: "I", "S" and "Y"; any
// other text keeps the kind.
void ReadBehaviourSort(TRec& r, TBelastingGedragSoort& Soort);

// The keys of an element presentation: "Sheet", "X" and "Y" snapped to the
// grid, the product's look (Look(P)), the string and note positions as
// written, the product's further positions (More(P)) and "FlagFlipped".
template <class FLook, class FMore>
void ReadElementPresentation(TRec& r, TElementPresentatie& P, FLook&& Look, FMore&& More) {
  P.Sheet = r.Sheet();
  r.Grid("X", P.X);
  r.Grid("Y", P.Y);
  Look(P);
  r.Int("Strings1X", P.FirstStringsX);
  r.Int("Strings1Y", P.FirstStringsY);
  r.Int("SymbolStringsX", P.SymStringsX);
  r.Int("SymbolStringsY", P.SymStringsY);
  r.Int("NoteX", P.NotitieX);
  r.Int("NoteY", P.NotitieY);
  More(P);
  r.Bool("FlagFlipped", P.VlagOmgekeerd);
}

// A "#Presentation" record of an element: a new presentation that ReadKeys(P)
// fills, tied to the presentation of the element's node on its sheet. One
// that cannot be drawn (no sheet, no node presentation on its sheet, or one
// that is unplaced) stays with its element, deleted and unplaced; the
// element is kept.
template <class FKeys>
void ReadElementPresentationPart(TElement& E, FKeys&& ReadKeys) {
  TElementPresentatie* p = AddElementPresentatie(&E, nullptr);
  ReadKeys(*p);
  p->KnooppuntPresentatie = NodePresentationOn(E.Knooppunt, p->Sheet);
  CheckHostedPresentation(*p, p->KnooppuntPresentatie);
}

// ---- The section frame ----

// Checks the element and links it into its node, or reports and releases it.
// BeforeCheck(E, Bad) runs first. In a read by number an element whose node
// already holds one of its kind with its sub-number is refused after the
// check. Elements are in no network-wide list: the node's list owns them.
template <class T, class FBeforeCheck>
void FinishElement(TKwReader& R, const TElementKind<T>& K, TOwned<T> obj, bool Bad, FBeforeCheck&& BeforeCheck) {
  BeforeCheck(*obj, Bad);
  const bool accepted = AcceptObject(
      R, obj.get(), Bad, [](const T* O) { return DescribeKetmarObject(O, 8); },
      [&](T* O, std::string& Msg) {
        return ElementTestsPass(O, Msg, K.Flags.SingleVoltageController, K.Check, R.ByNumber());
      });
  if (!accepted) {
    K.Free(obj.release());
    return;
  }
  if (R.Stage != nullptr) {
    R.Stage->Elements.push_back(std::move(obj));
    return;
  }
  TKnooppunt* node = obj->Knooppunt;
  EnterGuidObject(R.Guids, obj->GUID, obj.get());
  node->ElementLijst.push_back(std::move(obj));
}

// Runs an element section. General(r, E) reads the kind's own "#General"
// keys and BeforeCheck(E, Bad) runs at the finish before the tests; a
// section with state of its own passes them in place of the kind's.
template <class T, class FGeneral, class FBeforeCheck>
void ReadElementSection(TKwReader& R, const TElementKind<T>& K, FGeneral&& General, FBeforeCheck&& BeforeCheck) {
  ReadObjectRecords<T>(
      R, false,
      [&](bool& Bad) {
        // The common keys hold the element's GUID and creation time.
        TOwned<T> e = CreateForRecord(K.Create, nullptr);
        TRec r{R, Bad};
        ReadElementCommonKeys(r, *e, K.Flags);
        General(r, *e);
        return e;
      },
      [&](std::string_view Tag, std::string_view, T& E, bool& Bad) {
        TRec r{R, Bad};
        if (!(K.Part && K.Part(r, Tag, E))) ReadElementSharedPart(r, Tag, E, K.Flags);
      },
      [&](TOwned<T> E, bool Bad) { FinishElement(R, K, std::move(E), Bad, BeforeCheck); });
}

template <class T>
void ReadElementSection(TKwReader& R, const TElementKind<T>& K) {
  ReadElementSection(
      R, K, [&K](TRec& r, T& E) { if (K.General) K.General(r, E); },
      [&K](T& E, bool&) {
        if (K.BeforeCheck) K.BeforeCheck(E);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT
