// The frame of the secondary-object sections both products read, and the type
// and measurement records they read alike with the product's rows (kwsecundair.h).
#include <string>
#include <string_view>

#include "formats/common/kwsecundair.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/soort.h"
#include "platform/dodadedo.h"
#include "platform/Utils.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// Fills one presentation from the current record. The sheet is resolved first, and the product's
// own keys come in through Rows.Look between the shared ones. Nothing is returned: Bad is handed
// to the sheet lookup, to Rows.Look and to the number and flag reads alike.
void ReadSecondaryPresentation(TKwReader& R, const TKwSecundairRows& Rows, TSecundairPresentatie& P, bool& Bad) {
  const TFieldDict& F = R.Fields;
  P.Sheet = TRec{R, Bad}.Sheet();
  DU::TryGetInt(F, "Distance", P.Afstand, Bad);
  DU::TryGetBool(F, "Otherside", P.Overzijde, Bad);
  Rows.Look(R, P, Bad);
  DU::TryGetInt(F, "StringsX", P.StringsX, Bad);
  DU::TryGetInt(F, "StringsY", P.StringsY, Bad);
  DU::TryGetInt(F, "NoteX", P.NotitieX, Bad);
  DU::TryGetInt(F, "NoteY", P.NotitieY, Bad);
}

// The 16 current-time points of a characteristic: "I1" and "T1" to "I16" and "T16".
void ReadCurrentTimePoints(TRec& r, TOffsetArray<double, 1, 16>& I, TOffsetArray<double, 1, 16>& t) {
  // The arrays run from 1 to 16, so n is both the key number and the index: n = 3 reads "I3" into
  // I[3] and "T3" into t[3].
  for (int32_t n = 1; n <= 16; ++n) {
    r.Dbl(NumberedKey("I", n), I[n]);
    r.Dbl(NumberedKey("T", n), t[n]);
  }
}

}  // namespace

void ReadFuseTypeRecord(TRec& r, const TKwProtectionTypeRows& Rows, TSmeltveiligheidType& Type) {
  r.Text("ShortName", Type.ShortNaam);
  r.Dbl("Unom", Type.Unom);
  r.Dbl("Inom", Type.Inom);
  if (Rows.FuseThreePhase) r.Bool("ThreePhase", Type.Driefasig);
  ReadCurrentTimePoints(r, Type.I, Type.t);
}

// The setting kind decides how the characteristic is read: kind 0 takes the 16 shared current-time
// points, and a different kind leaves the rest of the record to the product's CurrentSettings.
void ReadCurrentProtectionTypeRecord(TRec& r, const TKwProtectionTypeRows& Rows, TStroomType& Type) {
  r.Text("ShortName", Type.ShortNaam);
  r.Dbl("Inom", Type.Inom);
  if (Rows.CurrentTimes) {
    r.Dbl("Tinput", Type.Tinput);
    r.Dbl("Toutput", Type.Toutput);
  }
  // Has to be read before the test below, which branches on the value it leaves.
  r.Short("SettingSort", Type.InstellingSoort);
  if (Type.InstellingSoort == 0)
    ReadCurrentTimePoints(r, Type.I, Type.t);
  else
    Rows.CurrentSettings(r, Type);
}

// Returns true when the tag belongs to a measurement field, even if nothing was added, and false
// when the record is left to the caller.
bool ReadMeasurementRecord(TKwReader& R, const TKwSecundairRows& Rows, std::string_view Tag, TMeetveld& M) {
  if (SameTextAscii(Tag, "#Measurement")) {
    // The measurement is the raw record text, not a parsed field. A blank one is dropped unless
    // the product keeps them, but still counts as handled.
    if (Rows.BlankMeasurementKept || !IsBlankText(R.RecordText))
      M.Metingen.push_back(ParserUtils::ParseUnquotedString(R.RecordText, true));
  } else if (SameTextAscii(Tag, "#MeasurementsFile")) {
    M.Metingenbestanden.push_back(
        TMetingenbestand{DU::ReturnString(R.Fields, "FileName"), DU::ReturnString(R.Fields, "Column")});
  } else {
    return false;
  }
  return true;
}

TKnooppunt* SecundairKnooppunt(TKwReader& R, const TSecundair& Obj) {
  return GetSecundairKnooppunt(&Obj, R.Netwerk.DummyLaagspanningsknooppunt.get());
}

// Reads the record in dependent steps: the product's head, the name, the host object, then the
// side. The side can only be judged together with the host, so the check that may abandon the read
// comes last.
void ReadSecundairGeneral(TKwReader& R, const TKwSecundairRows& Rows, TSecundair& Obj, bool& Bad) {
  const TFieldDict& F = R.Fields;
  Rows.Head(R, Obj, Bad);
  DU::TryGetString(F, "Name", Obj.Naam);
  TKetmarObject* host = TRec{R, Bad}.Object("InObject");
  // Where the product does not let one secondary object sit on another, such a host is dropped and
  // the object goes on without one; Bad is not set here.
  if (host != nullptr && !Rows.HostMayBeSecundair && IsA<TSecundair>(host)) host = nullptr;
  Obj.KetmarObject = host;
  DU::TryGetShortInt(F, "Side", Obj.Zijde, Bad);
  // Runs before the side test below, so that the test sees the object as the product's step leaves
  // it.
  if (Rows.AfterSide != nullptr) Rows.AfterSide(R, Obj, Bad);
  // At side 2 of an element the object's node is the network's stand-in
  // low-voltage node, whose voltage the objects set in file order: only the
  // main read may use it.
  if (R.Stage != nullptr && Obj.Zijde == 2 && GetKetmarObjectSoort(Obj.KetmarObject) == Element) throw ENeedsMainRead{};
}

bool ReadSecundairCommonRecord(TKwReader& R, const TKwSecundairRows& Rows, std::string_view Tag, TSecundair& Obj,
                               bool& Bad) {
  return ReadExtraNotePresentation(R, Tag, Obj, [&] {
    TSecundairPresentatie* p = AddSecundairPresentatie(&Obj, nullptr);
    ReadSecondaryPresentation(R, Rows, *p, Bad);
    // Needs the sheet read just above: the host's presentation is looked up on that same sheet. An
    // object without a host skips the lookup.
    if (Obj.KetmarObject != nullptr) p->KetmarObjectPresentatie = FindPresentatieOnSheet(Obj.KetmarObject, p->Sheet);
    CheckHostedPresentation(*p, p->KetmarObjectPresentatie);
  });
}

// Says where the object sits, in the form the read uses: a node number in a read by number,
// otherwise the node's GUID paired with the object's own.
TFieldPlace FieldPlaceOf(TKwReader& R, const TKwSecundairRows& Rows, const TSecundair& Obj) {
  TFieldPlace place;
  const TKnooppunt* knoop = SecundairKnooppunt(R, Obj);
  // Only a product whose key needs the node reports the place as unknown. Otherwise a missing node
  // is written as number 0 or as the empty GUID.
  if (knoop == nullptr && Rows.KeyNeedsNode) {
    place.Known = false;
  } else if (R.Indexen) {
    place.KnoopNr = knoop != nullptr ? knoop->Nr : 0;
  } else {
    place.Key = TOccupancyKey{knoop != nullptr ? knoop->GUID : EmptyGUID, Obj.GUID};
  }
  return place;
}

// An occupancy without a text of its own gets the default wording around the object's noun, "reeds
// ... in veld;". Both forms follow the object's description and a colon, and end in a blank.
std::string FieldTakenMessage(const TSecundair& Obj, const TFieldOccupancy& Field) {
  const std::string text = Field.Text.empty()
                               ? Vertaal("reeds") + " " + SecundairNoun(&Obj) + " " + Vertaal("in veld;")
                               : Vertaal(Field.Text);
  return DescribeKetmarObject(&Obj, 8) + ": " + text + " ";
}

}  // namespace norvath::inline NORVATH_PRODUCT
