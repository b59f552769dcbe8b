// Section readers of the branches ([LINK], [LINE], [CABLE], [TRANSFORMER],
// [SPECIAL TRANSFORMER], [REACTANCECOIL]) and of the three-winding
// transformers ([THREEWINDINGSTRANSFORMER]) of the keyword file versions.
// One reader per section serves every keyword version; where versions differ
// (the rated currents of a line part up to 9.9, the cooling number of 9.7
// and cooling word of 9.8 and 9.9, load rates, thermal records and type
// ranges, voltage-control keys,
// numbered load-dependent limits, zero-sequence values of special
// transformers) the difference is a key table or an AtLeast guard.
#include <cmath>
#include <string>
#include <string_view>

#include "check/check_dwtrafo.h"
#include "check/check_knoop_tak.h"
#include "check/check_trafo.h"
#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "formats/common/kwbranch.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// ---- Small helpers ----

TInsulationCondition TextToInsulationCondition(std::string_view Text) {
  // Matching ignores ASCII case, so "air0.5" gives icWithAir_Moist0_5. Any other text, the empty
  // one included, ends in icFreeAir_Moist0_5 without a report; unlike TextToCoolingType there is
  // no Bad flag to raise.
  if (SameTextAscii(Text, "Free1.5")) return icFreeAir_Moist1_5;
  if (SameTextAscii(Text, "Free3.5")) return icFreeAir_Moist3_5;
  if (SameTextAscii(Text, "Air0.5")) return icWithAir_Moist0_5;
  return icFreeAir_Moist0_5;
}

// The cooling word of a transformer as its cooling code: 0 for "sonan" (the
// distribution-transformer row, a word from 9.9 on) to 7 for "od", in any
// ASCII case. The empty word is "onan"; any other word is a bad value and
// gives no code.
int32_t TextToCoolingType(std::string_view Text, bool WithSonan, bool& Bad) {
  // The position in this table is the cooling code itself, so "onaf" gives 3 and "ofr" gives 6.
  // Reordering or inserting words would change the codes handed to CoolingTypeToThermisch.
  static constexpr std::string_view kWords[] = {"sonan", "onan", "onanr", "onaf", "onafr", "of", "ofr", "od"};
  // Tested before the search, because an empty text matches no entry and would otherwise end up as
  // a bad value.
  if (Text.empty()) return 1;
  // Starting at 1 leaves out "sonan" while keeping the codes of the other words the same. With
  // WithSonan false the word "sonan" therefore runs through the loop and is reported as bad. The
  // bound 8 is the length of kWords and has to follow it.
  for (int32_t i = WithSonan ? 0 : 1; i < 8; ++i)
    if (SameTextAscii(Text, kWords[i])) return i;
  // Bad is only ever raised here, not cleared, so a good value read later cannot hide this one.
  Bad = true;
  return GeenCoolingType;
}

// As with the insulation condition, a word that is not in the list quietly becomes the last
// choice, here etOutside.
TEnclosureType TextToEnclosureType(std::string_view Text) {
  if (SameTextAscii(Text, "VaultNat")) return etVaultNatural;
  if (SameTextAscii(Text, "BasementPoor")) return etBasementPoorVent;
  if (SameTextAscii(Text, "ForcedVent")) return etVaultBasementForced;
  if (SameTextAscii(Text, "Kiosk")) return etKiosk;
  return etOutside;
}

// ---- Records shared by the branch sections ----

// The keys shared by the "#General" records of all branch sections.
void ReadCommonBranchKeys(TKwReader& R, TTak& Tak, bool& Bad) {
  // The reader and the Bad flag travel together in TRec, while the helpers below take them
  // separately. All of them work on the same Bad, so one bad key anywhere marks the whole record.
  TRec r{R, Bad};
  ReadObjectHeader(r.F(), Tak, Bad);
  ReadBranchNumberAndNodes(R, Tak, Bad);
  r.Text("Name", Tak.Naam);
  r.Bool("SwitchState1", Tak.FirstClosed);
  r.Bool("SwitchState2", Tak.SecClosed);
  r.Text("FieldName1", Tak.FirstVeld);
  r.Text("FieldName2", Tak.SecVeld);
  r.Bool("SubnetBorder", Tak.Grens);
  r.Text("Source1", Tak.FirstVoeding);
  r.Text("Source2", Tak.SecVoeding);
  ReadReliabilityKeys(r.F(), Tak, Bad);
}

// The four loading limits (not for links and reactance coils); the winter
// limits from 9.9 on.
template <class T>
void ReadLoadingLimits(TKwReader& R, T& Obj, bool& Bad) {
  // A template because the lines, cables, transformers, special transformers and three-winding
  // transformers share these field names but not one parameter type. In a 9.8 file two limits are
  // read and the winter fields keep what the object was created with; in a 9.9 file all four are
  // read.
  TRec r{R, Bad};
  const bool winter = R.AtLeast(K99);
  r.Dbl("LoadrateMax", Obj.EigenBmax);
  if (winter) r.Dbl("LoadrateMaxWinter", Obj.EigenBmax_winter);
  r.Dbl("LoadrateMaxmax", Obj.EigenBmaxmax);
  if (winter) r.Dbl("LoadrateMaxmaxWinter", Obj.EigenBmaxmax_winter);
}

// The two load rates of links and reactance coils, which only 9.7 and 9.8
// read.
template <class T>
void ReadOldLoadRates(TKwReader& R, T& Obj, bool& Bad) {
  TRec r{R, Bad};
  // The key names are the same as in ReadLoadingLimits, but from 9.9 on they are passed over for
  // these objects, so EigenBmax and EigenBmaxmax stay as created.
  if (R.AtLeast(K99)) return;
  r.Dbl("LoadrateMax", Obj.EigenBmax);
  r.Dbl("LoadrateMaxmax", Obj.EigenBmaxmax);
}

// The Ketmar look of a branch presentation: the line style, and the text
// style under "TextStyle".
void ReadBranchLook(TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad) {
  // Fixes the key name so that the function has the three-parameter form in which
  // ReadCommonBranchRecord and PartSmoorSpoel take a look reader.
  ReadPresentationLook(R, P, "TextStyle", Bad);
}

// The records every branch section knows besides its own: "#Extra",
// "#Presentation" and "#Note". False for any other tag.
bool ReadCommonBranchRecord(TKwReader& R, std::string_view Tag, TTak& Tak, bool& Bad) {
  // The fifth argument selects another overload, so this is not a recursion. The Part functions
  // below end here with each tag they do not handle themselves.
  return ReadCommonBranchRecord(R, Tag, Tak, Bad, ReadBranchLook);
}

// A joint: its own geographic point, the type text and, for cables, the year
// and failure frequency of its own keys.
TMof* ReadJoint(TRec& r, TOwnedList<TMof>& Moffen) {
  // The list becomes the owner; the caller gets a plain pointer to fill in the remaining fields
  // and must not delete it. The pointer is taken from the list after the move, because mof is
  // empty by then.
  auto mof = std::make_unique<TMof>();
  mof->GeoPunt = std::make_unique<TGeoPunt>();
  r.Dbl("X", mof->GeoPunt->X);
  r.Dbl("Y", mof->GeoPunt->Y);
  r.Text("Type", mof->Type_);
  Moffen.push_back(std::move(mof));
  return Moffen.back().get();
}

// ---- Voltage control of transformers ----

// The load-dependent limits of one entry, keys formed by Prefix ("" or "2.").
void ReadBelastingafhankelijk(TRec& r, const std::string& Prefix, TTrafoBelastingafhankelijk& B) {
  // The arrays count from 1, like the keys. With Prefix "3." and j = 2 the keys are "3.Pmin2",
  // "3.Umin2", "3.Pmax2" and "3.Umax2"; with an empty prefix the same round reads "Pmin2" and so
  // on. The P limits are whole numbers, the U limits are not.
  for (int32_t j = 1; j <= 2; ++j) {
    const std::string n = std::to_string(j);
    r.Int(Prefix + "Pmin" + n, B.Pmin[j]);
    r.Dbl(Prefix + "Umin" + n, B.Umin[j]);
    r.Int(Prefix + "Pmax" + n, B.Pmax[j]);
    r.Dbl(Prefix + "Umax" + n, B.Umax[j]);
  }
}

// 9.12 numbers the four entries ("1.Pmin1" ... "4.Umax2"); 9.11 has one
// unnumbered set, which goes into entry 1.
void ReadLoadDependentSets(TKwReader& R, TOffsetArray<TTrafoBelastingafhankelijk, 1, 4>& Sets, bool& Bad) {
  TRec r{R, Bad};
  // The test is only for 9.12, so every older version that gets here takes the unnumbered keys.
  // Entries 2 to 4 are then not touched and stay as they were created.
  if (R.AtLeast(K912)) {
    for (int32_t i = 1; i <= 4; ++i) ReadBelastingafhankelijk(r, std::to_string(i) + ".", Sets[i]);
  } else {
    ReadBelastingafhankelijk(r, "", Sets[1]);
  }
}

// ---- [LINK] ----

TOwned<TLink> StartLink(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  // The link is created with null arguments and gets its nodes from the keys in
  // ReadCommonBranchKeys. The other Start functions work in the same way, since the nodes are not
  // known before the record has been read.
  TOwned<TLink> link = CreateForRecord(CreateLink, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *link, Bad);
  ReadOldLoadRates(R, *link, Bad);
  r.Int("RailConnectivity", link->RailVastheid);
  r.Bool("Limited", link->Beperkt);
  r.Dbl("Inom", link->Inom);
  r.Dbl("Ik1s", link->Ik1s);
  return link;
}

// Links have no records of their own. The wrapper exists to give the shared reader the TLink
// parameter that ReadBranchSection<TLink> is given in ReadLinkSection.
bool PartLink(TKwReader& R, std::string_view Tag, TLink& Link, bool& Bad) {
  return ReadCommonBranchRecord(R, Tag, Link, Bad);
}

// ---- [LINE] ----

TOwned<TVerbinding> StartVerbinding(TKwReader& R, bool& Bad) {
  // Only the values of the line as a whole are read here. Resistances, rated currents and lengths
  // belong to the parts and come in later "#LinePart" records through PartVerbinding.
  TRec r{R, Bad};
  TOwned<TVerbinding> v = CreateForRecord(CreateVerbinding, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *v, Bad);
  r.Bool("ResistanceSymbol", v->Weerstandsymbool);
  ReadLoadingLimits(R, *v, Bad);
  return v;
}

bool PartVerbinding(TKwReader& R, std::string_view Tag, TVerbinding& V, bool& Bad) {
  // The result says whether the tag is known, not whether something was stored. Geographic records
  // that are skipped because of R.Option therefore still return true, so that they do not count as
  // unknown.
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#LinePart")) {
    // Each "#LinePart" record makes a new part that belongs to the line; d is only used to fill it
    // within this block.
    TVerbindingdeel* d = AddVerbindingdeel(&V);
    r.Dbl("R", d->R);
    r.Dbl("X", d->X);
    r.Dbl("C", d->C);
    r.Dbl("R0", d->R0);
    r.Dbl("X0", d->X0);
    r.Dbl("C0", d->C0);
    // The split is needed because the key differs: "Inom" from 9.10 on, "Inom1" to "Inom3" before.
    // Reading "Inom" from a 9.9 file would miss the rating.
    if (R.AtLeast(K910)) {
      r.Dbl("Inom", d->Inom);
    } else {
      // Up to 9.9 a part is rated up to three times; the part keeps one and the line's
      // note names the others.
      const double inom1 = DU::ReturnDouble(r.F(), "Inom1", Bad);
      const double inom2 = DU::ReturnDouble(r.F(), "Inom2", Bad);
      const double inom3 = DU::ReturnDouble(r.F(), "Inom3", Bad);
      // The line is passed along with the three currents because its note is changed too, so this
      // call has an effect outside the part.
      d->Inom = MergeInom(V, inom1, inom2, inom3);
    }
    r.Dbl("Ik1s", d->Ik1s);
    r.Dbl("TR", d->TR);
    r.Dbl("TInom", d->TInom);
    r.Dbl("TIk1s", d->TIk1s);
    r.Dbl("Length", d->Lengte);
    r.Text("Description", d->Omschrijving);
    return true;
  }
  if (SameTextAscii(Tag, "#Joint")) {
    // Joints and coordinates are stored only when Option is 0. The test sits inside the tag test,
    // so that a skipped record still counts as handled.
    if (R.Option == 0) {
      TMof* mof = ReadJoint(r, V.Moffen);
      mof->Jaar = ExtractJaar(mof->Type_);  // a line joint takes its year from the type text
    }
    return true;
  }
  if (SameTextAscii(Tag, "#Geo")) {
    if (R.Option == 0) {
      // Every "#Geo" record opens a series of its own. Two records with three points each give two
      // series of three points, not one of six.
      V.GeoSeriesLijst.emplace_back();
      ReadCoordinates(r.F(), V.GeoSeriesLijst.back());
    }
    return true;
  }
  return ReadCommonBranchRecord(R, Tag, V, Bad);
}

// ---- [CABLE] ----

TOwned<TKabel> StartKabel(TKwReader& R, bool& Bad) {
  // Values that hold for the whole cable. "JointFailureFrequency" belongs to the cable, whereas
  // "FailureFrequency" in a "#Joint" record belongs to that one joint. Lengths and types follow
  // per part in PartKabel.
  TRec r{R, Bad};
  TOwned<TKabel> k = CreateForRecord(CreateKabel, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *k, Bad);
  r.Dbl("JointFailureFrequency", k->MofFaalfrequentie);
  ReadLoadingLimits(R, *k, Bad);
  r.Int("RailConnectivity", k->RailVastheid);
  DU::TryGetChar(r.F(), "DynModel", k->DynModel, Bad);
  r.Small("DynSection", k->DynSecties);
  r.Bool("DynNoC", k->DynGeenC);
  return k;
}

// Fills the type object of one cable part. It runs after OfferKabeldeelType has handled that
// part's type name, so the values of the file are written into the object last.
void ReadKabeltype(TRec& r, TKabeltype& T) {
  r.Text("ShortName", T.ShortNaam);
  r.Text("Info", T.Info);
  r.Dbl("Unom", T.Unom);
  r.Dbl("Price", T.Prijs);
  r.Dbl("R", T.R);
  r.Dbl("X", T.X);
  r.Dbl("C", T.C);
  r.Dbl("TanDelta", T.TanDelta);
  r.Dbl("R0", T.R0);
  r.Dbl("X0", T.X0);
  r.Dbl("C0", T.C0);
  r.Dbl("Inom0", T.Inom0);
  r.Dbl("G1", T.G1);
  r.Dbl("Inom1", T.Inom1);
  r.Dbl("G2", T.G2);
  r.Dbl("Inom2", T.Inom2);
  r.Dbl("G3", T.G3);
  r.Dbl("Inom3", T.Inom3);
  r.Dbl("Ik1s", T.Ik1s);
  r.Dbl("TR", T.TR);
  r.Dbl("TInom", T.TInom);
  r.Dbl("TIk1s", T.TIk1s);
  r.Dbl("Frequency", T.Frequentie);
  r.Dbl("PulseVelocity", T.Loopsnelheid);
}

bool PartKabel(TKwReader& R, std::string_view Tag, TKabel& K, bool& Bad) {
  // The order of the records matters. "#CableType" and "#GeoCablePart" carry no part number and
  // apply to the part that CurrentKabeldeel returns, so they have to follow the "#CablePart" they
  // belong to. For a cable of two parts the order is part, type, part, type, with the coordinates
  // of a part after that part.
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#CablePart")) {
    TKabeldeel* d = AddKabeldeel(&K, false);
    r.Dbl("Length", d->Lengte);
    r.Int("ParallelCableCount", d->Parallel);
    r.Text("CableType", d->Kabeltype->Naam);
    // Has to follow the line that reads "CableType", because the name in Kabeltype is what there
    // is to offer. The cable goes along as the part's context.
    OfferKabeldeelType(*d, K);
    r.Int("GroundResistivityIndex", d->Gselect);
    r.Dbl("AmpacityFactor", d->Rf);
    r.Text("Year", d->Jaar);
    return true;
  }
  if (SameTextAscii(Tag, "#CableType")) {
    // A type record before the first part has no object to go into. CurrentKabeldeel then gives
    // null and the record is dropped, but the tag still counts as known.
    if (TKabeldeel* d = CurrentKabeldeel(K)) ReadKabeltype(r, *d->Kabeltype);
    return true;
  }
  if (SameTextAscii(Tag, "#GeoCablePart")) {
    TKabeldeel* d = CurrentKabeldeel(K);
    // These points go into the part's own series, while "#Geo" below adds a series to the cable as
    // a whole. Both the missing part and a nonzero Option lead to skipping.
    if (d && R.Option == 0) ReadCoordinates(r.F(), d->GeoSerie);
    return true;
  }
  if (SameTextAscii(Tag, "#Joint")) {
    if (R.Option == 0) {
      TMof* mof = ReadJoint(r, K.Moffen);
      // A cable joint has its own key for the year. PartVerbinding takes it from the type text
      // instead, which is why this stands outside ReadJoint.
      r.Text("Year", mof->Jaar);
      r.Dbl("FailureFrequency", mof->Faalfrequentie);
    }
    return true;
  }
  if (SameTextAscii(Tag, "#Geo")) {
    if (R.Option == 0) {
      K.GeoSeriesLijst.emplace_back();
      ReadCoordinates(r.F(), K.GeoSeriesLijst.back());
    }
    return true;
  }
  return ReadCommonBranchRecord(R, Tag, K, Bad);
}

void BeforeCheckKabel(TKwReader&, TKabel& K) {
  // The aliases go first, so that CompleteKabelTypes works with the names as they are after
  // replacement. Both calls take the whole cable and so need its parts to be present.
  ApplyKabelTypeAliases(K);
  CompleteKabelTypes(K);
}

// ---- [REACTANCECOIL] ----

TOwned<TSmoorSpoel> StartSmoorSpoel(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TSmoorSpoel> s = CreateForRecord(CreateSmoorSpoel, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *s, Bad);
  ReadOldLoadRates(R, *s, Bad);
  // The name must be in the type object before OfferSmoorSpoelType is called, since that call gets
  // nothing but the coil.
  r.Text("ReactanceCoilType", s->SmoorSpoelType->Naam);
  OfferSmoorSpoelType(*s);
  return s;
}

// ---- [TRANSFORMER] ----

TOwned<TTrafo> StartTrafo(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TTrafo> tr = CreateForRecord(CreateTrafo, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *tr, Bad);
  ReadLoadingLimits(R, *tr, Bad);
  // Name first, then the offer, as for the coil. A "#TransformerType" record read later by
  // PartTrafo writes into the same TrafoType object and so comes on top of whatever the offer put
  // there.
  r.Text("TransformerType", tr->TrafoType->Naam);
  OfferTrafoType(*tr);
  r.Dbl("Snom", tr->Snom_);
  r.Bool("StepUp", tr->Stepup);
  // This is the counterpart of the "#Thermal" guard in PartTrafo: before 9.10 the constants come
  // from the cooling, from 9.10 on from the record. The two guards must stay on the same version,
  // or a file would get both sources or neither.
  if (R.Before(K910)) {
    // Up to 9.9 the cooling is named instead of a thermal record; it only
    // selects the thermal constants and is not kept. 9.7 gives it as a
    // number (missing is 0, the distribution row; the low byte counts), 9.8
    // and 9.9 as a word.
    TTrafoThermisch& t = tr->Thermisch;
    // For a 9.7 file the number 3 gives code 3, and 259 does too because its low byte is 3. For
    // 9.8 the word "onaf" gives 3. "sonan" gives 0 in 9.9 but is a bad value in 9.8, hence the
    // AtLeast(K99) argument.
    const int32_t cooling = R.AtLeast(K98)
                                ? TextToCoolingType(DU::ReturnString(r.F(), "CoolingType"), R.AtLeast(K99), Bad)
                                : ReturnLowByte(r.F(), "CoolingType", Bad);
    // Also reached with GeenCoolingType after an unknown word; Bad has been raised by then. The
    // other fields of the thermal record, such as the hot-spot factor, are not passed and stay as
    // created.
    CoolingTypeToThermisch(cooling, t.x, t.y, t.k11, t.k21, t.k22, t.tto, t.ttw);
  }
  r.Short("ClockNumber", tr->Klok_);
  r.Dbl("PhaseShift", tr->FaseDraaiing);
  r.Short("Earthing1", tr->N1);
  r.Dbl("Re1", tr->Re1);
  r.Dbl("Xe1", tr->Xe1);
  // The node is not assigned here. The key is handed over together with the name of the property
  // it is meant for, so that the reference can be settled outside this function. "EarthingNode2"
  // and the control references below go the same way.
  r.Deferred(*tr, "EarthingNode1", "aardingsknooppunt1");
  r.Short("Earthing2", tr->N2);
  r.Dbl("Re2", tr->Re2);
  r.Dbl("Xe2", tr->Xe2);
  r.Deferred(*tr, "EarthingNode2", "aardingsknooppunt2");
  r.Dbl("TapPosition", tr->Trapstand);
  return tr;
}

// The keys of the voltage-control records that differ between the versions.
struct TControlKeys {
  // The tables below fill these four by position. Since all have the same type, a changed order
  // would compile and silently read the wrong keys.
  std::string_view Present;
  std::string_view Status;
  std::string_view MeasureSide;
  std::string_view Master;
};
// Only the first two keys differ between these two tables. The 911 table serves all versions
// before 9.12, not just 9.11.
constexpr TControlKeys kTrafoControl912{"OwnPresent", "Status", "MeasureSide", "MasterTransformer"};
constexpr TControlKeys kTrafoControl911{"OwnControl", "ControlStatus", "MeasureSide", "MasterTransformer"};
// In 9.12 the three-winding transformer uses the same keys as the ordinary one. Before that three
// of its four differ: the presence key, the measuring side and the master.
constexpr TControlKeys kDwTrafoControl912{"OwnPresent", "Status", "MeasureSide", "MasterTransformer"};
constexpr TControlKeys kDwTrafoControl911{"Present", "Status", "MeasuringSide", "MasterThreewindingsTransformer"};

// The control node of a voltage control: by number in 9.6.
constexpr TVersionKey kControlNode{"ControlNode", "ControlNodeNumber", K97};

void ReadTrafoVoltageControl(TKwReader& R, TTrafo& Tr, bool& Bad) {
  TRec r{R, Bad};
  const TControlKeys& k = R.AtLeast(K912) ? kTrafoControl912 : kTrafoControl911;
  TTrafoSpanningsRegeling& s = Tr.SpanningsRegeling;
  r.Bool(k.Present, s.EigenAanwezig);
  r.Short(k.Status, s.Status);
  r.Short(k.MeasureSide, s.Meetzijde);
  // R.Key picks the spelling for the version of the file: "ControlNodeNumber" in 9.6,
  // "ControlNode" from 9.7 on.
  r.Deferred(Tr, R.Key(kControlNode), "spanningsregelknooppunt");
  ReadControlSetpoint(r, s);
  ReadLoadDependentSets(R, s.Belastingafhankelijk, Bad);
  // The master has its own version limit, apart from the choice of table: a 9.6 file uses
  // "MasterTransformerNumber", and from 9.7 on both tables give "MasterTransformer".
  r.Deferred(Tr, R.AtLeast(K97) ? k.Master : "MasterTransformerNumber", "meestertrafo");
}

// "#Thermal" from 9.10 on; the rated gradients and rises from 9.11 on.
void ReadThermal(TKwReader& R, TTrafoThermisch& t, bool& Bad) {
  // PartTrafo calls this only from 9.10 on, so the one guard inside has to separate just 9.10 from
  // the later versions.
  TRec r{R, Bad};
  r.Dbl("x", t.x);
  r.Dbl("y", t.y);
  r.Dbl("k11", t.k11);
  r.Dbl("k21", t.k21);
  r.Dbl("k22", t.k22);
  r.Int("to", t.tto);
  r.Int("tw", t.ttw);
  r.Dbl("Hotspotfactor", t.HotspotFactor);
  // For a 9.10 file these three fields keep the values the transformer was created with.
  if (R.AtLeast(K911)) {
    r.Dbl("RatedWindingOilGradient", t.RatedWindingOilGradient);
    r.Dbl("RatedTopOilRise", t.RatedTopOilRise);
    r.Dbl("InitialTopOilRise", t.InitialTopOilRise);
  }
  r.Bool("PaperThermallyUpgraded", t.Paper.IsThermallyUpgraded);
  // This and the enclosure are assigned in all cases. A text that is not recognised therefore
  // replaces an earlier value by the fallback of the conversion function.
  t.Paper.Condition = TextToInsulationCondition(DU::ReturnString(r.F(), "PaperCondition"));
  t.Ambient.EnclosureType = TextToEnclosureType(DU::ReturnString(r.F(), "EnclosureType"));
  r.Dbl("TemperatureCorrection", t.Ambient.Correctie);
}

void ReadDynamics(TRec& r, TTrafoDynamischen& d) {
  r.Bool("NonlinearModel", d.NietLineairModel);
  // The legs count from 1 in both the keys and the arrays, so "KneeFluxLeg1" goes to KnikFlux[1].
  // Starting at 0 would ask for a key "KneeFluxLeg0".
  for (int32_t i = 1; i <= 3; ++i) r.Dbl("KneeFluxLeg" + std::to_string(i), d.KnikFlux[i]);
  for (int32_t i = 1; i <= 3; ++i)
    r.Dbl("MagnetizingInductanceRatioLeg" + std::to_string(i), d.LmVerhouding[i]);
  r.Bool("RemanentFlux", d.RemanenteFlux);
  for (int32_t i = 1; i <= 3; ++i)
    r.Dbl("RemanentFluxLeg" + std::to_string(i), d.RemanenteFluxPoot[i]);
}

bool PartTrafo(TKwReader& R, std::string_view Tag, TTrafo& Tr, bool& Bad) {
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadTrafoVoltageControl(R, Tr, Bad);
  } else if (SameTextAscii(Tag, "#TransformerType")) {
    // The flags tell the shared type reader which groups of keys this section has. The range of Uk
    // and Pk is asked for from 9.10 on, the zero-sequence values in every version, and the
    // controllable group is left out.
    ReadTrafotype(r, *Tr.TrafoType,
                  {.Full = true, .UkPkRange = R.AtLeast(K910), .ZeroSequence = true, .Controllable = false});
  } else if (SameTextAscii(Tag, "#Thermal") && R.AtLeast(K910)) {
    ReadThermal(R, Tr.Thermisch, Bad);
  } else if (SameTextAscii(Tag, "#Dynamics")) {
    ReadDynamics(r, Tr.Dynamischen);
  } else {
    // Also the way out for "#Thermal" in a file before 9.10: the version is part of that
    // condition, so the tag falls through to the common records and is not known there.
    return ReadCommonBranchRecord(R, Tag, Tr, Bad);
  }
  return true;
}

// ---- [SPECIAL TRANSFORMER] ----

TOwned<TSpecialTrafo> StartSpecialTrafo(TKwReader& R, bool& Bad) {
  TRec r{R, Bad};
  TOwned<TSpecialTrafo> st = CreateForRecord(CreateSpecialTrafo, nullptr, nullptr, nullptr);
  ReadCommonBranchKeys(R, *st, Bad);
  ReadLoadingLimits(R, *st, Bad);
  // The name has to be read before the offer on the next line. "#SpecialTransformerType" later
  // fills the same object.
  r.Text("SpecialTransformerType", st->SpecialTrafoType->Naam);
  OfferSpecialTrafoType(*st);
  r.Dbl("Snom", st->Snom_);
  r.Dbl("PhaseShift", st->FaseDraaiing);
  // There is one earthing here, where StartTrafo reads one per side, and no reference to an
  // earthing node.
  r.Short("Earthing", st->N);
  r.Dbl("Re", st->Re);
  r.Dbl("Xe", st->Xe);
  r.Bool("AtMotorstart", st->VoorMotorstart);
  // Three separate tap positions, one without suffix and one each for _b and _c; they are stored
  // as read, without any of them being derived from another.
  r.Dbl("TapPosition", st->Trapstand);
  r.Dbl("TapPosition_b", st->Trapstand_b);
  r.Dbl("TapPosition_c", st->Trapstand_c);
  return st;
}

// 9.12 reads the zero-sequence impedances its writers store; 9.11 derives
// them in the finish step.
constexpr TTypeRecordKey<TSpecialTrafotype> kSpecialTrafotypeZero912[] = {
    {"Uk0_12", &TSpecialTrafotype::Uk0_12},
    {"Uk0_13", &TSpecialTrafotype::Uk0_13},
    {"Uk0_23", &TSpecialTrafotype::Uk0_23}};

TSpecialTrafotypeKeys SpecialTrafotypeKeys(const TKwReader& R) {
  // The version limit has to match the one in BeforeCheckSpecialTrafo. For 9.12 the three Uk0
  // values are read and left alone; for an older file the empty table reads none of them and the
  // derivation fills in.
  if (R.AtLeast(K912)) return {.ZeroSequence = kSpecialTrafotypeZero912, .KiTau = true};
  return {.ZeroSequence = {}, .KiTau = true};
}

void ReadSpecialTrafoVoltageControl(TKwReader& R, TSpecialTrafoSpanningsRegeling& s, bool& Bad) {
  TRec r{R, Bad};
  // Before 9.12 the status is a yes or no in the file, but the field is a short integer, so it
  // needs the converting reader. From 9.12 on the number is read directly.
  if (R.AtLeast(K912)) {
    r.Bool("OwnPresent", s.EigenAanwezig);
    r.Short("Status", s.Status);
  } else {
    r.Bool("Present", s.EigenAanwezig);
    DU::TryGetBoolAsShortInt(r.F(), "Status", s.Status, Bad);
  }
  r.Short("MeasureSide", s.Meetzijde);
  ReadControlSetpoint(r, s);
  // This regulation holds a single set of limits directly in its own arrays, in every version.
  // ReadLoadDependentSets expects four sets and cannot be used; "Pmax2" goes to Pmax[2].
  for (int32_t j = 1; j <= 2; ++j) {
    const std::string n = std::to_string(j);
    r.Int("Pmin" + n, s.Pmin[j]);
    r.Dbl("Umin" + n, s.Umin[j]);
    r.Int("Pmax" + n, s.Pmax[j]);
    r.Dbl("Umax" + n, s.Umax[j]);
  }
}

bool PartSpecialTrafo(TKwReader& R, std::string_view Tag, TSpecialTrafo& St, bool& Bad) {
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#SpecialTransformerType")) {
    ReadSpecialTrafotype(r, *St.SpecialTrafoType, SpecialTrafotypeKeys(R));
  } else if (SameTextAscii(Tag, "#TapSpecial")) {
    // Each "#TapSpecial" record adds one row in the order of the file. Nothing here sorts the rows
    // or compares tap positions, so two records for the same tap give two rows.
    TSpecialTrafoTrapstandData& d = St.Trapstand_Uk_Pk_Z0.emplace_back();
    r.Small("TapPosition", d.Trapstand);
    r.Dbl("Uk", d.Uk);
    r.Dbl("Pk", d.Pk);
    r.Dbl("Z0", d.Z0);
  } else if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadSpecialTrafoVoltageControl(R, St.SpanningsRegeling, Bad);
  } else if (SameTextAscii(Tag, "#PControl")) {
    TSpecialTrafoVermogensRegeling& p = St.VermogensRegeling;
    // Present and On are two separate flags: a power control can be there and be switched off.
    r.Bool("Present", p.Aanwezig);
    r.Bool("On", p.Aan);
    r.Dbl("Pmin", p.Pmin);
    r.Dbl("Pmax", p.Pmax);
  } else {
    return ReadCommonBranchRecord(R, Tag, St, Bad);
  }
  return true;
}

void BeforeCheckSpecialTrafo(TKwReader& R, TSpecialTrafo& St) {
  // Has to wait until the type record has been read, which is why it is a separate step and not
  // part of StartSpecialTrafo.
  if (R.Before(K912)) ReadSpecialTrafoUk0(St);
}

// ---- [THREEWINDINGSTRANSFORMER] ----

TOwned<TDwTrafo> StartDwTrafo(TKwReader& R, bool& Bad) {
  // The common keys are spelled out here because ReadCommonBranchKeys takes a TTak with two ends,
  // while this object has three nodes, three switches and three field names.
  TRec r{R, Bad};
  TOwned<TDwTrafo> d = CreateForRecord(CreateDwTrafo, nullptr, nullptr, nullptr, nullptr);
  ReadObjectHeader(r.F(), *d, Bad);
  // With an index the file refers to nodes by number, and only then does the object itself have a
  // number to read. Without one the nodes are looked up by GUID under "Node1" to "Node3".
  if (R.Indexen) {
    r.Int("Number", d->Nr);
    d->FirstKnoop = NumberRef<TKnooppunt>(*R.Indexen, r.F(), "NodeNumber1");
    d->SecKnoop = NumberRef<TKnooppunt>(*R.Indexen, r.F(), "NodeNumber2");
    d->ThirdKnoop = NumberRef<TKnooppunt>(*R.Indexen, r.F(), "NodeNumber3");
  } else {
    DU::TryGetKnooppunt(r.F(), "Node1", d->FirstKnoop, R.Guids);
    DU::TryGetKnooppunt(r.F(), "Node2", d->SecKnoop, R.Guids);
    DU::TryGetKnooppunt(r.F(), "Node3", d->ThirdKnoop, R.Guids);
  }
  r.Text("Name", d->Naam);
  r.Bool("SwitchState1", d->FirstClosed);
  r.Bool("SwitchState2", d->SecClosed);
  r.Bool("SwitchState3", d->ThirdClosed);
  r.Text("FieldName1", d->FirstVeld);
  r.Text("FieldName2", d->SecVeld);
  r.Text("FieldName3", d->ThirdVeld);
  ReadReliabilityKeys(r.F(), *d, Bad);
  TDwTrafoType& type = *d->DwTrafotype;
  r.Text("ThreewindingsTransformerType", type.Naam);
  // All three nodes must have been found, because their nominal voltages are read through the
  // pointers on the next line. This is also why the nodes are read before the type name.
  if (IsLibraryTypeName(type.Naam) && d->FirstKnoop && d->SecKnoop && d->ThirdKnoop) {
    // The name alone is not enough: the search also uses the voltages in the order of nodes 1, 2
    // and 3. Without a match nothing is copied and the type holds its name until a
    // "#ThreewindingsTransformerType" record fills in values.
    if (const TDwTrafoType* t =
            FindDwTrafoTypeForUnoms(type.Naam, d->FirstKnoop->Unom, d->SecKnoop->Unom, d->ThirdKnoop->Unom))
      CopyDwTrafoType(*t, type);
  }
  ReadLoadingLimits(R, *d, Bad);
  r.Dbl("Snom1", d->Snom1_);
  r.Dbl("Snom2", d->Snom2_);
  r.Dbl("Snom3", d->Snom3_);
  r.Dbl("PhaseShift12", d->FaseDraaiing12);
  r.Dbl("PhaseShift13", d->FaseDraaiing13);
  r.Short("Earthing1", d->N1);
  r.Dbl("Re1", d->Re1);
  r.Dbl("Xe1", d->Xe1);
  r.Short("Earthing2", d->N2);
  r.Dbl("Re2", d->Re2);
  r.Dbl("Xe2", d->Xe2);
  r.Short("Earthing3", d->N3);
  r.Dbl("Re3", d->Re3);
  r.Dbl("Xe3", d->Xe3);
  // The controlled tap can hold a fraction, the fixed tap is a small whole number, hence the two
  // different readers.
  r.Dbl("TapControlled", d->Trapstand_u);
  r.Small("TapFixed", d->Trapstand_i);
  return d;
}

void ReadDwTrafoVoltageControl(TKwReader& R, TDwTrafo& D, bool& Bad) {
  TRec r{R, Bad};
  // The table covers only the keys that changed in 9.12. Keys that came in 9.8 have their own
  // guard further down.
  const TControlKeys& k = R.AtLeast(K912) ? kDwTrafoControl912 : kDwTrafoControl911;
  TDwTrafoSpanningsRegeling& s = D.SpanningsRegeling;
  r.Bool(k.Present, s.EigenAanwezig);
  r.Short(k.Status, s.Status);
  r.Int(k.MeasureSide, s.Meetzijde);
  r.Dbl("Setpoint", s.Uset);
  r.Dbl("Deadband", s.Uband);
  // 9.7 has no control sort, compounding or load-dependent set points.
  const bool settings = R.AtLeast(K98);
  if (settings) r.Short("ControlSort", s.InstellingSoort);
  r.Dbl("Rc", s.Rc);
  r.Dbl("Xc", s.Xc);
  if (settings) {
    r.Bool("CompoundingAtGeneration", s.Terugc);
    // In 9.8 to 9.11 this fills only entry 1 from the unnumbered keys; in 9.12 all four entries
    // have keys.
    ReadLoadDependentSets(R, s.Belastingafhankelijk, Bad);
  }
  // Three spellings are possible: "MasterThreewindingsTransformerNumber" in 9.6,
  // "MasterThreewindingsTransformer" from 9.7 to 9.11, and "MasterTransformer" from 9.12 on.
  r.Deferred(D, R.AtLeast(K97) ? k.Master : "MasterThreewindingsTransformerNumber", "meestertrafo");
}

void ReadDwTrafotype(TKwReader& R, TDwTrafoType& t, bool& Bad) {
  TRec r{R, Bad};
  struct TKey {
    // A key of the file and the member it belongs to, so that one loop can read the whole group.
    // Only members of type double fit.
    std::string_view Key;
    double TDwTrafoType::*Field;
  };
  // Several keys are spelled differently from their members, such as "SAt12" for Sbij12 and "Po"
  // for Pnul, so the pairs cannot be derived from the member names.
  static constexpr TKey kDoubles[] = {
      {"Snom1", &TDwTrafoType::Snom1},  {"Snom2", &TDwTrafoType::Snom2},   {"Snom3", &TDwTrafoType::Snom3},
      {"Unom1", &TDwTrafoType::Unom1},  {"Unom2", &TDwTrafoType::Unom2},   {"Unom3", &TDwTrafoType::Unom3},
      {"Uk12", &TDwTrafoType::Uk12},    {"Uk13", &TDwTrafoType::Uk13},     {"Uk23", &TDwTrafoType::Uk23},
      {"Pk12", &TDwTrafoType::Pk12},    {"Pk13", &TDwTrafoType::Pk13},     {"Pk23", &TDwTrafoType::Pk23},
      {"SAt12", &TDwTrafoType::Sbij12}, {"SAt13", &TDwTrafoType::Sbij13},  {"SAt23", &TDwTrafoType::Sbij23},
      {"Po", &TDwTrafoType::Pnul},      {"Io", &TDwTrafoType::Inul},       {"R012", &TDwTrafoType::R012},
      {"Z012", &TDwTrafoType::Z012},    {"R013", &TDwTrafoType::R013},     {"Z013", &TDwTrafoType::Z013},
      {"R023", &TDwTrafoType::R023},    {"Z023", &TDwTrafoType::Z023},     {"Ik2s1", &TDwTrafoType::Ik2s1},
      {"Ik2s2", &TDwTrafoType::Ik2s2},  {"Ik2s3", &TDwTrafoType::Ik2s3},   {"C1", &TDwTrafoType::C1},
      {"C2", &TDwTrafoType::C2},        {"C3", &TDwTrafoType::C3},         {"C12", &TDwTrafoType::C12},
      {"C13", &TDwTrafoType::C13},      {"C23", &TDwTrafoType::C23},
  };
  // The minimum and maximum short-circuit voltages, from 9.11 on.
  static constexpr TKey kUkRange[] = {
      {"Uk12min", &TDwTrafoType::Uk12min}, {"Uk12max", &TDwTrafoType::Uk12max},
      {"Uk13min", &TDwTrafoType::Uk13min}, {"Uk13max", &TDwTrafoType::Uk13max},
      {"Uk23min", &TDwTrafoType::Uk23min}, {"Uk23max", &TDwTrafoType::Uk23max},
  };
  for (const TKey& k : kDoubles) r.Dbl(k.Key, t.*k.Field);
  if (R.AtLeast(K911))
    for (const TKey& k : kUkRange) r.Dbl(k.Key, t.*k.Field);
  // The connections, clock numbers and taps follow one by one because their members are not
  // doubles and do not fit TKey.
  DU::TryGetSchakeling(r.F(), "Connection1", t.Schak1);
  DU::TryGetSchakeling(r.F(), "Connection2", t.Schak2);
  DU::TryGetSchakeling(r.F(), "Connection3", t.Schak3);
  r.Short("ClockNumber12", t.Klok12);
  r.Short("ClockNumber13", t.Klok13);
  // The members ending in _u belong to the controlled tap changer and those ending in _i to the
  // fixed one, in line with Trapstand_u and Trapstand_i in StartDwTrafo.
  r.Short("TapSideControlled", t.Tapzijde_u);
  r.Dbl("TapSizeControlled", t.Tapgrootte_u);
  r.Small("TapminControlled", t.Tapmin_u);
  r.Small("TapnomControlled", t.Tapnom_u);
  r.Small("TapmaxControlled", t.Tapmax_u);
  r.Short("TapSideFixed", t.Tapzijde_i);
  r.Dbl("TapSizeFixed", t.Tapgrootte_i);
  r.Small("TapminFixed", t.Tapmin_i);
  r.Small("TapnomFixed", t.Tapnom_i);
  r.Small("TapmaxFixed", t.Tapmax_i);
}

void ReadDwTrafoPresentation(TKwReader& R, TDwTrafo& D, bool& Bad) {
  TRec r{R, Bad};
  // Each presentation record adds one more presentation, so a transformer can appear on several
  // sheets. The sheet is not known to this call and is set on the next line.
  TDwTrafoPresentatie* p = AddDwTrafoPresentatie(&D, nullptr);
  p->Sheet = r.Sheet();
  r.Grid("X", p->Positie->X);
  r.Grid("Y", p->Positie->Y);
  // The writers put the text style under "TextStyle"; "LetterStyle" wins when
  // both are there.
  ReadPresentationLook(R, *p, r.Has("LetterStyle") ? "LetterStyle" : "TextStyle", Bad);
  r.Int("Strings1X", p->FirstStringsX);
  r.Int("Strings1Y", p->FirstStringsY);
  r.Int("Strings2X", p->SecStringsX);
  r.Int("Strings2Y", p->SecStringsY);
  r.Int("Strings3X", p->ThirdStringsX);
  r.Int("Strings3Y", p->ThirdStringsY);
  r.Int("MidStringsX", p->MidStringsX);
  r.Int("MidStringsY", p->MidStringsY);
  r.Int("NoteX", p->NotitieX);
  r.Int("NoteY", p->NotitieY);
  // Each of the three sides has its own list of corner points.
  ReadCorners(r.F(), "FirstCorners", p->FirstHoeken, Bad);
  ReadCorners(r.F(), "SecondCorners", p->SecHoeken, Bad);
  ReadCorners(r.F(), "ThirdCorners", p->ThirdHoeken, Bad);
  // Stays last, since it gets the finished presentation together with the transformer; before this
  // point the position and corners have not been read.
  PlaceDwTrafoPresentation(*p, D);
}

bool PartDwTrafo(TKwReader& R, std::string_view Tag, TDwTrafo& D, bool& Bad) {
  if (SameTextAscii(Tag, "#VoltageControl")) {
    ReadDwTrafoVoltageControl(R, D, Bad);
  } else if (SameTextAscii(Tag, "#ThreewindingsTransformerType")) {
    ReadDwTrafotype(R, *D.DwTrafotype, Bad);
  } else {
    // The presentation of this object differs from that of a branch, so only its reader is passed
    // in. The lambda holds references to the arguments of this call and must not be kept beyond
    // it.
    return ReadExtraNotePresentation(R, Tag, D, [&] { ReadDwTrafoPresentation(R, D, Bad); });
  }
  return true;
}

TDwTrafo* LinkDwTrafo(TKwReader& R, TOwned<TDwTrafo> Obj) {
  // The network takes over the object here and Obj is empty afterwards. The GUID is entered
  // through the returned pointer, so these two steps cannot change places.
  TDwTrafo* d = AppendDwTrafo(R.Netwerk, std::move(Obj));
  EnterGuidObject(R.Guids, d->GUID, d);
  return d;
}

}  // namespace

void ReadLinkSection(TKwReader& R) {
  // There is no BeforeCheck because a link has no type to complete or value to derive; a line does
  // without it for the same reason.
  ReadBranchSection<TLink>(R, {.Start = StartLink, .Part = PartLink, .Check = CheckLink});
}

void ReadLineSection(TKwReader& R) {
  ReadBranchSection<TVerbinding>(R, {.Start = StartVerbinding, .Part = PartVerbinding, .Check = CheckVerbinding});
}

void ReadCableSection(TKwReader& R) {
  // BeforeCheckKabel is placed ahead of CheckKabel, so that the check sees the cable with its
  // types completed.
  ReadBranchSection<TKabel>(
      R, {.Start = StartKabel, .Part = PartKabel, .BeforeCheck = BeforeCheckKabel, .Check = CheckKabel});
}

void ReadTransformerSection(TKwReader& R) {
  ReadBranchSection<TTrafo>(
      R, {.Start = StartTrafo, .Part = PartTrafo, .BeforeCheck = BeforeCheckTrafo, .Check = CheckTrafo});
}

void ReadSpecialTransformerSection(TKwReader& R) {
  // The step before the check supplies the zero-sequence values for files older than 9.12, so
  // CheckSpecialTrafo gets them filled in for either kind of file.
  ReadBranchSection<TSpecialTrafo>(R, {.Start = StartSpecialTrafo,
                                       .Part = PartSpecialTrafo,
                                       .BeforeCheck = BeforeCheckSpecialTrafo,
                                       .Check = CheckSpecialTrafo});
}

void ReadReactanceCoilSection(TKwReader& R) {
  // The look reader is a template argument here, whereas the other branch sections reach it
  // through ReadCommonBranchRecord.
  ReadBranchSection<TSmoorSpoel>(R, {.Start = StartSmoorSpoel,
                                     .Part = PartSmoorSpoel<ReadBranchLook>,
                                     .BeforeCheck = BeforeCheckSmoorSpoel,
                                     .Check = CheckSmoorSpoel});
}

void ReadThreeWindingsTransformerSection(TKwReader& R) {
  // Uses the general object reader, so the description, the linking into the network and the
  // number have to be supplied here; the branch sections above do not pass them. Number returns
  // Nr, which StartDwTrafo reads only when R.Indexen is set.
  ReadObjectSection<TDwTrafo>(R, {.Start = StartDwTrafo,
                                  .Part = PartDwTrafo,
                                  .Describe = DescribeBranch<TDwTrafo>,
                                  .Check = CheckDwTrafo,
                                  .Link = LinkDwTrafo,
                                  .Number = [](const TDwTrafo& D) { return D.Nr; }});
}

}  // namespace norvath::inline NORVATH_PRODUCT
