// The [NODE] section of the keyword targets: per node its "#General " record
// and the records of its parts, then one "#Presentation " per sheet on which
// it is drawn. Keys are left out at their defaults, except where a reader of
// the keyword files would not give that value back for a missing key.
#include <string>
#include <string_view>

#include "formats/ketmar/write/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/klant.h"
#include "model/netutils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// A multi-line contract text as one line: every CR LF pair becomes U+0014,
// then characters up to the blank are cut from both ends, so a line break at
// either end disappears.
std::string ContractText(std::string_view Contract) {
  std::string text;
  text.reserve(Contract.size());
  for (size_t i = 0; i < Contract.size(); ++i) {
    if (Contract[i] == '\r' && i + 1 < Contract.size() && Contract[i + 1] == '\n') {
      text += '\x14';
      ++i;
    } else {
      text += Contract[i];
    }
  }
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

void WriteGeneral(TKwWriter& W, const TKnooppunt& K) {
  WriteKwNodeGeneralHead(W, K);
  W.WriteFloatFieldIfChanged("SimultaneityFactor", W.VariantFlag ? K._G : K.G, 1);
  W.WriteStringFieldIfChanged("Function", K.Functie, "");
  W.WriteStringFieldIfChanged("Railtype", K.Railtype ? std::string_view(K.Railtype->Naam) : std::string_view(), "");
  WriteKwReliability(W, K);
  W.WriteBoolFieldIfChanged("RemoteStatusIndication", K.VerreStatus, false);
  W.WriteFloatFieldIfChanged("GX", K.GX, 0);
  W.WriteFloatFieldIfChanged("GY", K.GY, 0);
  W.WriteBoolFieldIfChanged("BadlyAccessible", K.SlechtBereikbaar, false);
  W.WriteFloatFieldIfChanged("RippleControlFrequency", K.TF_Freq, 0);
  W.WriteFloatFieldIfChanged("RippleControlVoltage", K.TF_Uperc, 0);
  W.WriteFloatFieldIfChanged("RippleControlAngle", K.TF_hoek, 0);
  W.WriteBoolFieldIfChanged("Earthing", K.N_aanwezig, false);
  W.WriteFloatFieldIfChanged("Re", K.N_Re, 0);
  W.WriteFloatFieldIfChanged("Xe", K.N_Xe, 0);
  W.WriteIntFieldIfChanged("NoVoltageCheck", K.GeenSpanningscontrole, 0);
  W.WriteFloatFieldIfChanged("Umin", K.EigenUmin, 0);
  W.WriteFloatFieldIfChanged("Umax", K.EigenUmax, 0);
  W.WriteFloatFieldIfChanged("dUmax", K.EigendUmax, 0);
  if (W.AtLeast(K910)) {
    W.WriteFloatFieldIfChanged("LoadrateMax", K.EigenBmax, 0);
    W.WriteFloatFieldIfChanged("LoadrateMaxmax", K.EigenBmaxmax, 0);
  }
  W.EndRecord();
}

// Written for every node, also when it holds no field (a node without its
// own rail-type record writes the tag alone).
void WriteRailtype(TKwWriter& W, const TKnooppunt& K) {
  W.Tag("#Railtype ");
  if (K.Railtype) {
    const TRailType& R = *K.Railtype;
    W.WriteFloatFieldIfChanged("Unom", R.Unom, 0);
    W.WriteFloatFieldIfChanged("Inom", R.Inom, 0);
    W.WriteFloatFieldIfChanged("IkDynamic", R.Ikdynamisch, 0);
    W.WriteFloatFieldIfChanged("IkThermal", R.Ikthermisch, 0);
    W.WriteFloatFieldIfChanged("Tthermal", R.Tthermisch, 0);
  }
  W.EndRecord();
}

void WriteFields(TKwWriter& W, const TKnooppunt& K) {
  for (const TKnooppuntVeld& V : K.Velden) {
    W.Tag("#Field ");
    W.WriteStringFieldIfChanged("Name", V.Naam, "");
    W.WriteStringFieldIfChanged("Sort", V.Soort, "");
    W.WriteIntFieldIfChanged("InstallationType", V.InstallatieType, 0);
    W.WriteFloatFieldIfChanged("ConductorDistance", V.GeleiderAfstand, 0);
    W.WriteIntFieldIfChanged("ElectrodeConfiguration", V.ElektrodeConfiguratie, 0);
    W.WriteFloatFieldIfChanged("EnclosedHeight", V.GeslotenAfmetingen[0], 0);
    W.WriteFloatFieldIfChanged("EnclosedWidth", V.GeslotenAfmetingen[1], 0);
    W.WriteFloatFieldIfChanged("EnclosedDepth", V.GeslotenAfmetingen[2], 0);
    W.WriteStringFieldIfChanged("To", V.Naar, "");
    W.WriteStringFieldIfChanged("Info", V.Info, "");
    W.EndRecord();
  }
}

void WriteCustomer(TKwWriter& W, const TKnooppunt& K) {
  if (!HasKlant(&K)) return;
  const TKnooppuntKlant& C = K.Klant;
  W.Tag("#Customer ");
  W.WriteStringFieldIfChanged("EAN", C.EAN, "");
  W.WriteStringFieldIfChanged("Name", C.Naam, "");
  // Spelled so before 9.10.
  W.WriteStringFieldIfChanged(W.AtLeast(K910) ? "Address" : "Adress", C.Adres, "");
  W.WriteStringFieldIfChanged("PostalCode", C.Postcode, "");
  W.WriteStringFieldIfChanged("City", C.Woonplaats, "");
  W.WriteStringFieldIfChanged("PhysicalNetworkArea", C.FysiekNetvlak, "");
  W.WriteFloatFieldIfChanged("ConnectionCapacity", C.Aansluitcapaciteit, 0);
  W.WriteFloatFieldIfChanged("ContractedPower", C.GecontracteerdVermogen, 0);
  W.WriteFloatFieldIfChanged("ContractedPowerReturned", C.GecontracteerdVermogenTeruglevering, 0);
  W.WriteStringFieldIfChanged("Contract", ContractText(C.Contract), "");
  W.EndRecord();
}

void WriteInstallation(TKwWriter& W, const TKnooppunt& K) {
  const TKnooppuntInstallatie& I = K.Installatie;
  W.Tag("#Installation ");
  W.WriteIntFieldIfChanged("Type", I.Type_, 0);
  W.WriteBoolFieldIfChanged("Earthed", I.Geaard, false);
  W.WriteFloatFieldIfChanged("ConductorDistance", I.GeleiderAfstand, 0);
  W.WriteFloatFieldIfChanged("PersonDistance", I.Persoonsafstand, 0);
  W.WriteBoolFieldIfChanged("Enclosed", I.Ingesloten, false);
  // Before 9.10 "Kb" and "Kt" are always written.
  if (W.AtLeast(K910))
    W.WriteFloatFieldIfChanged("Kb", I.Kb, 0.5);
  else
    W.WriteFloatField("Kb", I.Kb);
  W.WriteFloatFieldIfChanged("Kp", I.Kp, 0);
  W.WriteBoolFieldIfChanged("KpMax", I.Kpmax, true);
  W.WriteBoolFieldIfChanged("KpAuto", I.KbKpauto, true);
  if (W.AtLeast(K910))
    W.WriteFloatFieldIfChanged("Kt", I.Kt, 1);
  else
    W.WriteFloatField("Kt", I.Kt);
  W.WriteIntFieldIfChanged("ElectrodeConfiguration", I.ElektrodeConfiguratie, 0);
  W.WriteFloatFieldIfChanged("EnclosedHeight", I.GeslotenAfmetingen[0], 0);
  W.WriteFloatFieldIfChanged("EnclosedWidth", I.GeslotenAfmetingen[1], 0);
  W.WriteFloatFieldIfChanged("EnclosedDepth", I.GeslotenAfmetingen[2], 0);
  W.WriteBoolFieldIfChanged("LightArcProtection", I.Lichtboogbeveiliging, false);
  W.EndRecord();
}

void WriteDifferentialProtection(TKwWriter& W, const TKnooppunt& K) {
  const TKnooppuntDifferentiaalBeveiliging& D = K.DifferentiaalBeveiliging;
  if (!D.Aanwezig) return;
  W.Tag("#DifferentialProtection ");
  if (W.AtLeast(K912)) {
    W.WriteBoolFieldIfChanged("Active", D.Actief, false);
  } else if (W.AtLeast(K911)) {
    // The 9.11 reader makes a protection without this key active, so an
    // inactive one has to say so.
    W.WriteBoolField("Active", D.Actief);
  }
  WriteKwDifferentialType(W, D.Type_, "TypeName", "t");
  W.WriteFloatField("k1", D.k1);
  W.WriteFloatField("k2", D.k2);
  W.EndRecord();
  for (const TVermogenSchakelaar* S : D.VermogenSchakelaars) {
    if (!KwNamed(W, S)) continue;
    W.Tag("#DifferentialProtectionSwitch ");
    W.WriteGuidField("Switch", S->GUID);
    W.EndRecord();
  }
  // Transfer-trip breakers from 9.8 on.
  if (W.Before(K98)) return;
  for (const TVermogenSchakelaar* S : D.MeeneemSchakelaars) {
    if (!KwNamed(W, S)) continue;
    W.Tag("#DifferentialProtectionTransferTripSwitch ");
    W.WriteGuidField("TransferCircuitBreaker", S->GUID);
    W.EndRecord();
  }
}

void WritePresentation(TKwWriter& W, const TKnooppuntPresentatie& P) {
  WriteKwNodePresentation(W, P);
  W.WriteIntFieldIfChanged("IconX", P.IcoonX, 0);
  W.WriteIntFieldIfChanged("IconY", P.IcoonY, 0);
}

void WriteNode(TKwWriter& W, const TKnooppunt& K) {
  WriteGeneral(W, K);
  WriteRailtype(W, K);
  WriteFields(W, K);
  WriteCustomer(W, K);
  WriteInstallation(W, K);
  // Up to 9.10 the icon comes before the protection, later after the note.
  if (W.Before(K911)) WriteKwIcon(W, K.Icoon);
  WriteDifferentialProtection(W, K);
  if (W.AtLeast(K910) && !K.VoedingsgebiedGeoSerie.empty()) {
    W.Tag("#GeoArea ");
    W.WriteCoordinates(K.VoedingsgebiedGeoSerie);
    W.EndRecord();
  }
  WriteKwExtraAndNote(W, K.Bijzonderheden, K.Notitie);
  if (W.AtLeast(K911)) WriteKwIcon(W, K.Icoon);
  WriteKwNodePresentations(W, K, [&](const TKnooppuntPresentatie& P) { WritePresentation(W, P); });
}

}  // namespace

void WriteNodeSection(TKwWriter& W, const TNetwerk& N) {
  WriteKwNodeSection(W, N, [&](const TKnooppunt& K) { WriteNode(W, K); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
