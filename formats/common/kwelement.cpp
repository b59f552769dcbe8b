/*
 * Copies the keys of the current record into battery, generator, earthing transformer and PV
 * objects, and into the power and behaviour fields of other elements. The functions keep no state
 * between calls: a TRec carries the record's fields and the bad-value flag, and the caller passes
 * the target. Those that take a tag return whether it was theirs, and ReadElementSection offers a
 * refused tag to the product's shared records.
 */
#include "formats/common/kwelement.h"

#include "formats/common/joinedkey.h"
#include "model/netutils.h"
#include "platform/dodadedo.h"
#include "platform/text.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

// Index and key number are the same, so "h5" fills Percentages[5] and "Angle5" fills Hoeken[5]. An
// element without a harmonics type leaves the record unused.
void ReadHarmonics(TRec& r, THarmonischenType* H) {
  if (H == nullptr) return;
  for (int n = 2; n <= 100; ++n) r.Dbl(NumberedKey("h", n), H->Percentages[n]);
  for (int n = 2; n <= 100; ++n) r.Dbl(NumberedKey("Angle", n), H->Hoeken[n]);
}

// Only the first key varies by caller; the second and third are fixed, as are the three role
// names.
void ReadPIMeasureFields(TRec& r, TKetmarObject& Obj, std::string_view FirstKey) {
  r.Deferred(Obj, FirstKey, "PIregelingmeetveld[1]");
  r.Deferred(Obj, "MeasureField2", "PIregelingmeetveld[2]");
  r.Deferred(Obj, "MeasureField3", "PIregelingmeetveld[3]");
}

void ReadAccuGeneral(TRec& r, TAccu& E, std::string_view ProfileKey) {
  r.Dbl("Pref", E.Pref);
  r.Dbl("StateOfCharge", E.SoC);
  r.RefOrKeep(ProfileKey, E.Patroon);
  r.Dbl("Capacity", E.Capaciteit);
  ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", E.HarmonischenType.get(), FindHarmonischenType,
                                        CopyHarmonischenType);
}

void ReadAccuEfficiencyTypeNames(TRec& r, TAccuInverter& Inverter) {
  ReadTypeNameByName<TRendementType>(r, "ChargeEfficiencyType", Inverter.OplaadRendementType.get(),
                                     FindRendementType, CopyRendementType);
  ReadTypeNameByName<TRendementType>(r, "DischargeEfficiencyType", Inverter.OntlaadRendementType.get(),
                                     FindRendementType, CopyRendementType);
}

// A known tag returns true even when the element lacks that type object: the curve and harmonics
// readers then do nothing, and the record still does not reach the shared records.
bool ReadAccuTypeRecord(TRec& r, std::string_view Tag, TAccu& E) {
  if (SameTextAscii(Tag, "#ChargeEfficiencyType"))
    ReadEfficiencyCurve(r, E.Inverter.OplaadRendementType.get());
  else if (SameTextAscii(Tag, "#DischargeEfficiencyType"))
    ReadEfficiencyCurve(r, E.Inverter.OntlaadRendementType.get());
  else if (SameTextAscii(Tag, "#HarmonicsType"))
    ReadHarmonics(r, E.HarmonischenType.get());
  else
    return false;
  return true;
}

void ReadAccuPControl(TRec& r, TAccu& E, bool ThreeMeasureFields, std::string_view MeasureFieldKey) {
  TAccuInverter& inv = E.Inverter;
  // Zero selects no control, so only a "Sort" of 1, 2 or 3 has an effect.
  int8_t selector = 0;
  r.Short("Sort", selector);
  switch (selector) {
    case 1:
      ReadCurveControl(r, inv.PUregeling);
      break;
    case 2:
      // The curve of this record is not read, and neither control is marked present.
      AppendTextLine(E.Notitie, Vertaal("P(t)-regeling is vervallen. Gebruik een profiel hiervoor."));
      break;
    case 3:
      ReadCurveControl(r, inv.PIregeling);
      if (ThreeMeasureFields)
        ReadPIMeasureFields(r, E, MeasureFieldKey);
      else
        r.Deferred(E, MeasureFieldKey, "Pregelingmeetveld");
      break;
    default:
      break;
  }
}

// For example "q" becomes "Q" and selects sgrQ, while "Cos" becomes "COS", matches nothing and
// leaves Regeling as the caller set it.
void ReadSynGenControlSort(TRec& r, TSynGenRegeling& Regeling) {
  const std::string sort = AsciiUpperCase(DictionaryUtils::ReturnString(r.F(), "ControlSort"));
  if (sort == "C")
    Regeling = sgrCos;
  else if (sort == "Q")
    Regeling = sgrQ;
  else if (sort == "U")
    Regeling = sgrU;
}

bool ReadNulTrafoTypePart(TRec& r, std::string_view Tag, TNultrafo& E) {
  if (!SameTextAscii(Tag, "#EarthingTransformerType")) return false;
  if (E.NulTrafoType) {
    r.Dbl("R0", E.NulTrafoType->R0);
    r.Dbl("X0", E.NulTrafoType->X0);
  }
  // The tag is claimed even without a type object to fill.
  return true;
}

void ReadPVPanels(TRec& r, TPV& E) {
  // The file pairs "Longitude" with Breedtegraad and "Latitude" with
  // Lengtegraad; the writers do the same, so the pairing is kept as it is.
  r.Dbl("Longitude", E.Breedtegraad);
  r.Dbl("Latitude", E.Lengtegraad);
  ReadPanels(r, E.Paneel);
}

// For i = 2 the joined keys are "Panel2Pnom", "Panel2Orientation" and "Panel2Slope", stored in
// Paneel[2]; the loop bounds must match the array's 1 to 3.
void ReadPanels(TRec& r, TOffsetArray<TPVPaneel, 1, 3>& Paneel) {
  for (int i = 1; i <= 3; ++i) {
    const std::string_view n = DigitKeyPart(i);
    r.Dbl(TJoinedKey{"Panel", n, "Pnom"}, Paneel[i].Pnom);
    r.Dbl(TJoinedKey{"Panel", n, "Orientation"}, Paneel[i].Orientatie);
    r.Dbl(TJoinedKey{"Panel", n, "Slope"}, Paneel[i].Helling);
  }
}

void ReadPhasePowers(TRec& r, TFaseVermogens& V) {
  r.Dbl("Pa", V.Pa);
  r.Dbl("Qa", V.Qa);
  r.Dbl("Pb", V.Pb);
  r.Dbl("Qb", V.Qb);
  r.Dbl("Pc", V.Pc);
  r.Dbl("Qc", V.Qc);
  r.Dbl("Pab", V.Pab);
  r.Dbl("Qab", V.Qab);
  r.Dbl("Pac", V.Pac);
  r.Dbl("Qac", V.Qac);
  r.Dbl("Pbc", V.Pbc);
  r.Dbl("Qbc", V.Qbc);
}

void ReadBehaviourSort(TRec& r, TBelastingGedragSoort& Soort) {
  const std::string sort = AsciiUpperCase(DictionaryUtils::ReturnString(r.F(), "BehaviourSort"));
  if (sort == "I")
    Soort = bgI;
  else if (sort == "S")
    Soort = bgS;
  else if (sort == "Y")
    Soort = bgY;
}

}  // namespace norvath::inline NORVATH_PRODUCT
