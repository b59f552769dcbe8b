// The keyword reader of nodes. One reader serves every keyword version; the differences are guards
// (R.AtLeast) and renamed keys (TVersionKey) where the key is read.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "check/check.h"
#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "formats/common/kwnode.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/dodadedo.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::ReturnDouble;
using DictionaryUtils::ReturnGUID;
using DictionaryUtils::ReturnInt;
using DictionaryUtils::ReturnString;
using DictionaryUtils::TryGetBool;
using DictionaryUtils::TryGetColor;
using DictionaryUtils::TryGetDateTime;
using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetGridInt;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetInt;
using DictionaryUtils::TryGetKnooppuntSymbool;
using DictionaryUtils::TryGetShortInt;
using DictionaryUtils::TryGetSmallInt;
using DictionaryUtils::TryGetString;
using DictionaryUtils::TryGetWord;

// ---------------------------------------------------------------------------
// Nodes

void ReadKnooppuntGeneral(TKwReader& R, TKnooppunt& K, bool& Bad) {
  const TFieldDict& F = R.Fields;
  ReadObjectHeader(F, K, Bad);
  // Only a read by number has this key. FinishKnooppunt enters K.Nr into the number table
  // afterwards, so it has to be known before the node is finished.
  if (R.Indexen) TryGetInt(F, "Number", K.Nr, Bad);
  TryGetString(F, "Name", K.Naam);
  TryGetString(F, "ShortName", K.ShortNaam);
  TryGetString(F, "ID", K.ID);
  // Read ahead of the rail type, because the library search further down takes a nominal voltage
  // beside the name and is handed this node.
  TryGetDouble(F, "Unom", K.Unom, Bad);
  TryGetDouble(F, "SimultaneityFactor", K.G, Bad);
  TryGetString(F, "Function", K.Functie);
  TryGetString(F, "Railtype", K.Railtype->Naam);
  // The lookup goes by the name just read, so that key has to come first. A "#Railtype" record
  // later in the same node writes into this same type object, so its values land on top of
  // whatever the library supplied.
  OfferLibraryTypeAt(
      *K.Railtype, &K, [](std::string_view Naam, double Unom) { return FindRailTypeForUnom(Naam, Unom, false); },
      CopyRailType);
  ReadReliabilityKeys(F, K, Bad);
  TryGetBool(F, "RemoteStatusIndication", K.VerreStatus, Bad);
  TryGetDouble(F, "GX", K.GX, Bad);
  TryGetDouble(F, "GY", K.GY, Bad);
  TryGetBool(F, "BadlyAccessible", K.SlechtBereikbaar, Bad);
  TryGetDouble(F, "RippleControlFrequency", K.TF_Freq, Bad);
  TryGetDouble(F, "RippleControlVoltage", K.TF_Uperc, Bad);
  TryGetDouble(F, "RippleControlAngle", K.TF_hoek, Bad);
  TryGetBool(F, "Earthing", K.N_aanwezig, Bad);
  TryGetDouble(F, "Re", K.N_Re, Bad);
  TryGetDouble(F, "Xe", K.N_Xe, Bad);
  TryGetShortInt(F, "NoVoltageCheck", K.GeenSpanningscontrole, Bad);
  TryGetDouble(F, "Umin", K.EigenUmin, Bad);
  TryGetDouble(F, "Umax", K.EigenUmax, Bad);
  TryGetDouble(F, "dUmax", K.EigendUmax, Bad);
  // In a file before 9.10 these two keys are not looked up at all, even if a record happens to
  // carry them.
  if (R.AtLeast(K910)) {
    TryGetDouble(F, "LoadrateMax", K.EigenBmax, Bad);
    TryGetDouble(F, "LoadrateMaxmax", K.EigenBmaxmax, Bad);
  }
}

// Adds a new presentation to the node on every call and then fills it in place, so a node with
// three such records gets three presentations. A bad value here sets the flag of the whole node,
// not just of the presentation.
void ReadKnooppuntPresentatie(TKwReader& R, TKnooppunt& K, bool& Bad) {
  const TFieldDict& F = R.Fields;
  TKnooppuntPresentatie* p = AddKnooppuntPresentatie(&K, nullptr, 0, 0);
  TRec r{R, Bad};
  p->Sheet = r.Sheet();
  if (p->Sheet == nullptr) MarkUnplaced(*p);  // by number: no sheet for 0 or a number out of range
  TryGetGridInt(F, "X", p->X, Bad);
  TryGetGridInt(F, "Y", p->Y, Bad);
  TryGetKnooppuntSymbool(F, "Symbol", p->Symbool, Bad);
  ReadPresentationLook(R, *p, "TextStyle", Bad);
  RoundBarSize(*p, R.Before(K97), Bad);  // 9.6 ends the load with the range error
  TryGetShortInt(F, "TextRotation", p->SchuineTekst, Bad);
  ReadNodeStringPositions(F, *p, Bad);
  TryGetInt(F, "IconX", p->IcoonX, Bad);
  TryGetInt(F, "IconY", p->IcoonY, Bad);
}

// The customer's address: "Adress" up to 9.9.
constexpr TVersionKey kCustomerAddress{"Address", "Adress", K910};

// Applies a record other than "#General" to the node being read; records
// the section does not know are ignored.
void KnooppuntPart(TKwReader& R, std::string_view Tag, TKnooppunt& K, bool& Bad) {
  const TFieldDict& F = R.Fields;
  // Tags are compared without regard to ASCII case and the first matching branch wins. A branch
  // whose version or numbering guard fails does not swallow its tag: "#GeoArea" in a 9.8 file
  // falls through to ReadExtraNotePresentation at the end.
  if (SameTextAscii(Tag, "#Railtype")) {
    TRailType& rt = *K.Railtype;
    TryGetDouble(F, "Unom", rt.Unom, Bad);
    TryGetDouble(F, "Inom", rt.Inom, Bad);
    TryGetDouble(F, "IkDynamic", rt.Ikdynamisch, Bad);
    TryGetDouble(F, "IkThermal", rt.Ikthermisch, Bad);
    TryGetDouble(F, "Tthermal", rt.Tthermisch, Bad);
  } else if (SameTextAscii(Tag, "#Field")) {
    // Each record appends one field, so the order in Velden is the order in the file, and repeated
    // records are kept side by side.
    TKnooppuntVeld& v = K.Velden.emplace_back();
    TryGetString(F, "Name", v.Naam);
    TryGetString(F, "Sort", v.Soort);
    v.InstallatieType = static_cast<TInstallatieType>(ReturnLowByte(F, "InstallationType", Bad));
    TryGetDouble(F, "ConductorDistance", v.GeleiderAfstand, Bad);
    v.ElektrodeConfiguratie = static_cast<TElektrodeConfiguratie>(ReturnLowByte(F, "ElectrodeConfiguration", Bad));
    // The dimensions are stored by position: 0 height, 1 width, 2 depth. The installation record
    // below uses the same order.
    TryGetDouble(F, "EnclosedHeight", v.GeslotenAfmetingen[0], Bad);
    TryGetDouble(F, "EnclosedWidth", v.GeslotenAfmetingen[1], Bad);
    TryGetDouble(F, "EnclosedDepth", v.GeslotenAfmetingen[2], Bad);
    TryGetString(F, "To", v.Naar);
    TryGetString(F, "Info", v.Info);
  } else if (SameTextAscii(Tag, "#Customer")) {
    // A node has a single customer, so a second "#Customer" record writes into the same fields
    // instead of adding one.
    TKnooppuntKlant& k = K.Klant;
    TryGetString(F, "EAN", k.EAN);
    TryGetString(F, "Name", k.Naam);
    TryGetString(F, R.Key(kCustomerAddress), k.Adres);
    TryGetString(F, "PostalCode", k.Postcode);
    TryGetString(F, "City", k.Woonplaats);
    TryGetString(F, "PhysicalNetworkArea", k.FysiekNetvlak);
    TryGetDouble(F, "ConnectionCapacity", k.Aansluitcapaciteit, Bad);
    TryGetDouble(F, "ContractedPower", k.GecontracteerdVermogen, Bad);
    TryGetDouble(F, "ContractedPowerReturned", k.GecontracteerdVermogenTeruglevering, Bad);
    // A record is one line of text, so line breaks inside the contract are held as character 0x14
    // and turned back here: "a", 0x14, "b" becomes "a", CR, LF, "b".
    const std::string lineMark[] = {std::string("\x14")};
    const std::string lineBreak[] = {std::string("\r\n")};
    k.Contract = ReplaceTexts(ReturnString(F, "Contract"), lineMark, lineBreak, false);
  } else if (SameTextAscii(Tag, "#Installation")) {
    TKnooppuntInstallatie& i = K.Installatie;
    i.Type_ = static_cast<TInstallatieType>(ReturnLowByte(F, "Type", Bad));
    i.ElektrodeConfiguratie = static_cast<TElektrodeConfiguratie>(ReturnLowByte(F, "ElectrodeConfiguration", Bad));
    TryGetBool(F, "Earthed", i.Geaard, Bad);
    TryGetBool(F, "Enclosed", i.Ingesloten, Bad);
    TryGetBool(F, "KpMax", i.Kpmax, Bad);
    TryGetBool(F, "KpAuto", i.KbKpauto, Bad);
    TryGetBool(F, "LightArcProtection", i.Lichtboogbeveiliging, Bad);
    TryGetDouble(F, "ConductorDistance", i.GeleiderAfstand, Bad);
    TryGetDouble(F, "PersonDistance", i.Persoonsafstand, Bad);
    TryGetDouble(F, "Kb", i.Kb, Bad);
    TryGetDouble(F, "Kp", i.Kp, Bad);
    TryGetDouble(F, "Kt", i.Kt, Bad);
    TryGetDouble(F, "EnclosedHeight", i.GeslotenAfmetingen[0], Bad);
    TryGetDouble(F, "EnclosedWidth", i.GeslotenAfmetingen[1], Bad);
    TryGetDouble(F, "EnclosedDepth", i.GeslotenAfmetingen[2], Bad);
  } else if (SameTextAscii(Tag, "#Icon")) {
    TRec r{R, Bad};
    ReadIcon(r, K.Icoon);
  } else if (SameTextAscii(Tag, "#GeoArea") && R.AtLeast(K910)) {
    ReadCoordinates(F, K.VoedingsgebiedGeoSerie);
  } else if (SameTextAscii(Tag, "#DifferentialProtection")) {
    TKnooppuntDifferentiaalBeveiliging& d = K.DifferentiaalBeveiliging;
    // The record has no key for presence; that it occurs at all is what makes the protection
    // present.
    d.Aanwezig = true;
    // Before 9.12 a protection record is active unless it says otherwise;
    // before 9.11 it cannot say otherwise.
    if (R.Before(K912)) d.Actief = true;
    // Traced by version: 9.10 sets Actief and skips the key, 9.11 sets it and then lets the key
    // overrule it, 9.12 reads the key without setting anything beforehand.
    if (R.AtLeast(K911)) TryGetBool(F, "Active", d.Actief, Bad);
    ReadDifferentiaalType(F, d.Type_, "TypeName", Bad);
    TryGetDouble(F, "k1", d.k1, Bad);
    TryGetDouble(F, "k2", d.k2, Bad);
  } else if (SameTextAscii(Tag, "#DifferentialProtectionSwitches") && R.Indexen) {
    // A list of breaker numbers; a token that is no integer is a bad value,
    // 0 keeps nothing.
    TTokenCursor rest(R.RecordText);
    // TokenAsInteger moves the cursor on, which is what ends the loop. The text "12 15" gives two
    // passes and parks "12" and "15" as separate role lines.
    while (!IsBlankText(rest.Rest())) {
      bool error = false;
      const int32_t nr = TokenAsInteger(rest, error);
      if (error) {
        Bad = true;
        break;
      }
      // Only the number is kept, as text under its role name; no breaker is looked up at this
      // point.
      ParkRoleLine(K, "differentiaalbeveiligingvermogenschakelaar", std::to_string(nr));
    }
  } else if (SameTextAscii(Tag, "#DifferentialProtectionSwitch") && !R.Indexen) {
    // The counterpart of the list above for files that refer by GUID: one record per breaker
    // instead of one record with all numbers.
    AddDeferredReference(K, F, "Switch", "differentiaalbeveiligingvermogenschakelaar");
  } else if (SameTextAscii(Tag, "#DifferentialProtectionTransferTripSwitch") && R.AtLeast(K98)) {
    AddDeferredReference(K, F, "TransferCircuitBreaker", "differentiaalbeveiligingmeeneemschakelaar");
  } else {
    // The presentation reader is passed as a callback, so the helper decides from the tag whether
    // the record is a presentation and the callback runs.
    ReadExtraNotePresentation(R, Tag, K, [&] { ReadKnooppuntPresentatie(R, K, Bad); });
  }
}

// Ends the node being read: completes its rail type, rejects it on a bad
// value or a failed check, otherwise links it and enters its GUID.
void FinishKnooppunt(TKwReader& R, TOwned<TKnooppunt> k, bool Bad) {
  // Both calls work on the node's rail type and must precede the acceptance below, because
  // CheckKnooppunt has to judge the node with its final type.
  ApplyRailTypeAlias(*k);
  CompleteRailType(*k);
  const bool numbered = R.Indexen != nullptr;
  // Only a raw pointer is lent out, so k stays the owner. On refusal the return destroys the node,
  // and nothing has been linked or numbered yet.
  if (!AcceptNumberedObject(
          R, k.get(), Bad, numbered, k->Nr, [](const TKnooppunt* O) { return DescribeKetmarObject(O, 8); },
          [](TKnooppunt* O, std::string& Msg) { return CheckKnooppunt(O, Msg, true, false); }))
    return;
  // With a stage set, the node is only handed over to it. It is neither linked into the network
  // nor entered in the number table here.
  if (R.Stage != nullptr) {
    R.Stage->Nodes.push_back(std::move(k));
    return;
  }
  // The move leaves k empty, so everything after this must go through the returned pointer, as the
  // number entry below does.
  TKnooppunt* linked = LinkIntoList<TKnooppunt, &TNetwerk::KnoopLijst, true>(R, std::move(k));
  if (numbered) StoreNumber(R, linked->Nr, linked);  // outside the table: the range error
}

}  // namespace

// [NODE]: the records of one node up to the next "#General".
void ReadNodeSection(TKwReader& R) {
  // The three callbacks are the life of one node: the first creates it and reads its general keys,
  // the second takes each further record, the last takes over ownership and finishes it. They
  // share one Bad flag per node, so a bad value in any record counts at the end.
  ReadObjectRecords<TKnooppunt>(
      R, false,
      [&](bool& Bad) {
        TOwned<TKnooppunt> k = CreateForRecord(CreateKnooppunt, &R.Netwerk);
        ReadKnooppuntGeneral(R, *k, Bad);
        return k;
      },
      [&](std::string_view Tag, std::string_view, TKnooppunt& K, bool& Bad) { KnooppuntPart(R, Tag, K, Bad); },
      [&](TOwned<TKnooppunt> K, bool Bad) { FinishKnooppunt(R, std::move(K), Bad); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
