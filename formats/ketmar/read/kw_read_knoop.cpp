// The keyword readers of load behaviours, growths, profiles, sheets, nodes,
// selections, variants and scenarios. One reader per section serves both
// keyword versions; the few differences are guarded with R.AtLeast(912).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "check/check.h"
#include "entry/Utils.h"
#include "entry/leesutil.h"
#include "formats/ketmar/read/kwsections.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/zoek.h"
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

// A type name of two double quotes stands for no type name.
bool IsTypeName(const std::string& Naam) { return !Naam.empty() && Naam != "\"\""; }

// The key with a decimal number appended ("Date" 3 gives "Date3").
std::string NumberedKey(std::string_view Key, int32_t Number) { return std::string(Key) + std::to_string(Number); }

// The default name of a nameless object: the noun with a capital, a blank
// and the count of nameless objects of this section so far.
std::string DefaultName(const std::string& Noun, int32_t& Count) {
  ++Count;
  return LowerCaseCapitalized(Noun) + " " + std::to_string(Count);
}

// An integer whose low 8 bits are stored without a range test: missing gives
// 0, unreadable gives 0 and a bad value.
uint8_t ReturnLowByte(const TFieldDict& Fields, std::string_view Key, bool& Error) {
  const int32_t v = ReturnInt(Fields, Key, Error);
  return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu);
}

// ---------------------------------------------------------------------------
// Load behaviours, growths and profiles

TOwned<TGedrag> StartGedrag(TKwReader& R, bool& Bad) {
  TOwned<TGedrag> g = CreateGedrag(&R.Netwerk);
  TryGetGUID(R.Fields, "GUID", g->GUID);
  TryGetString(R.Fields, "Name", g->Naam);
  TryGetShortInt(R.Fields, "ConstantP", g->ConstP, Bad);
  TryGetShortInt(R.Fields, "ConstantQ", g->ConstQ, Bad);
  return g;
}

TGedrag* LinkGedrag(TKwReader& R, TOwned<TGedrag> G) {
  TGedrag* g = G.get();
  R.Netwerk.GedragLijst.push_back(std::move(G));
  EnterGuidObject(R.Guids, g->GUID, g);
  return g;
}

constexpr int32_t kGroeiEntries = 31;

TOwned<TGroei> StartGroei(TKwReader& R, bool& Bad) {
  TOwned<TGroei> g = CreateGroeiWithoutNetwerk();
  TryGetGUID(R.Fields, "GUID", g->GUID);
  TryGetString(R.Fields, "Name", g->Naam);
  g->Datum.assign(kGroeiEntries, 0);
  g->Schaling.assign(kGroeiEntries, 0.0);
  size_t kept = 0;
  for (int32_t k = 0; k < kGroeiEntries; ++k) {
    // A pair that is missing, dated 0 or before, or read after a bad value is
    // overwritten by the next one, so the kept entries have no gaps.
    g->Datum[kept] = ReturnInt(R.Fields, NumberedKey("Date", k), Bad);
    g->Schaling[kept] = ReturnDouble(R.Fields, NumberedKey("Scale", k), Bad);
    if (!Bad && g->Datum[kept] > 0) ++kept;
  }
  g->Datum.resize(kept);
  g->Schaling.resize(kept);
  return g;
}

TGroei* LinkGroei(TKwReader& R, TOwned<TGroei> G) {
  TGroei* g = G.get();
  R.Netwerk.GroeiLijst.push_back(std::move(G));
  EnterGuidObject(R.Guids, g->GUID, g);
  return g;
}

TOwned<TPatroon> StartPatroon(TKwReader& R, bool& /*Bad*/) {
  TOwned<TPatroon> p = CreatePatroon(&R.Netwerk);
  TryGetGUID(R.Fields, "GUID", p->GUID);
  TryGetString(R.Fields, "Name", p->Naam);
  TryGetString(R.Fields, "ProfileType", p->PatroonType->Naam);
  if (IsTypeName(p->PatroonType->Naam)) {
    if (const TPatroonType* type = FindPatroonType(p->PatroonType->Naam)) CopyPatroonType(*type, *p->PatroonType);
  }
  return p;
}

bool PatroonPart(TKwReader& R, std::string_view Tag, TPatroon& P, bool& Bad) {
  if (!SameTextAscii(Tag, "#ProfileType")) return false;
  TPatroonType& type = *P.PatroonType;
  TryGetSmallInt(R.Fields, "Sort", type.Soort, Bad);
  static constexpr int32_t kFrom[] = {-289, -865};
  static constexpr int32_t kTo[] = {-288, -864};
  const int32_t soort = MapInteger(type.Soort, kFrom, kTo);
  const int32_t count = std::min(std::abs(soort), int32_t{3456});
  for (int32_t i = 1; i <= count; ++i) TryGetDouble(R.Fields, NumberedKey("f", i), type.f[i], Bad);
  return true;
}

void CompletePatroon(TKwReader& /*R*/, TPatroon& P) { CompletePatroonType(P); }

TPatroon* LinkPatroon(TKwReader& R, TOwned<TPatroon> P) {
  TPatroon* p = P.get();
  R.Netwerk.PatroonLijst.push_back(std::move(P));
  EnterGuidObject(R.Guids, p->GUID, p);
  return p;
}

// ---------------------------------------------------------------------------
// Nodes

void ReadKnooppuntGeneral(TKwReader& R, TKnooppunt& K, bool& Bad) {
  const TFieldDict& F = R.Fields;
  TryGetGUID(F, "GUID", K.GUID);
  TryGetDateTime(F, "CreationTime", K.Creatietijd, Bad);
  TryGetWord(F, "MutationDate", K.Mutatiedatum, Bad);
  TryGetWord(F, "RevisionDate", K.Revisiedatum, Bad);
  TryGetBool(F, "Variant", K.Variant, Bad);
  TryGetString(F, "Name", K.Naam);
  TryGetString(F, "ShortName", K.ShortNaam);
  TryGetString(F, "ID", K.ID);
  TryGetDouble(F, "Unom", K.Unom, Bad);
  TryGetDouble(F, "SimultaneityFactor", K.G, Bad);
  TryGetString(F, "Function", K.Functie);
  TryGetString(F, "Railtype", K.Railtype->Naam);
  if (IsTypeName(K.Railtype->Naam)) {
    if (const TRailType* type = FindRailTypeForUnom(K.Railtype->Naam, K.Unom, false))
      CopyRailType(*type, *K.Railtype);
  }
  TryGetDouble(F, "FailureFrequency", K.Faalfrequentie, Bad);
  TryGetDouble(F, "RepairDuration", K.Reparatieduur, Bad);
  TryGetDouble(F, "MaintenanceFrequency", K.Onderhoudsfrequentie, Bad);
  TryGetDouble(F, "MaintenanceDuration", K.Onderhoudsduur, Bad);
  TryGetDouble(F, "MaintenanceCancelDuration", K.Onderhoudsafbreekduur, Bad);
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
  TryGetDouble(F, "LoadrateMax", K.EigenBmax, Bad);
  TryGetDouble(F, "LoadrateMaxmax", K.EigenBmaxmax, Bad);
}

void ReadKnooppuntPresentatie(TKwReader& R, TKnooppunt& K, bool& Bad) {
  const TFieldDict& F = R.Fields;
  TKnooppuntPresentatie* p = AddKnooppuntPresentatie(&K, nullptr, 0, 0);
  p->Sheet = SheetByGuid(R.Guids, R.Netwerk, ReturnGUID(F, "Sheet"));
  TryGetGridInt(F, "X", p->X, Bad);
  TryGetGridInt(F, "Y", p->Y, Bad);
  TryGetKnooppuntSymbool(F, "Symbol", p->Symbool, Bad);
  TryGetColor(F, "Color", p->Kleur);
  TryGetSmallInt(F, "Size", p->Grootte, Bad);
  if (p->Symbool == ksVerticaal || p->Symbool == ksHorizontaal) {
    // A bar is drawn from its middle, so its size is even. A size whose next
    // even number does not fit the field counts as a bad value.
    const int32_t size = RoundUpToMultiple(p->Grootte, 2);
    if (size > std::numeric_limits<int16_t>::max())
      Bad = true;
    else
      p->Grootte = static_cast<int16_t>(size);
  }
  TryGetShortInt(F, "Width", p->Dikte, Bad);
  p->Stijl = TextToLineStyle(ReturnString(F, "Style"));
  TryGetColor(F, "TextColor", p->TekstKleur);
  TryGetSmallInt(F, "TextSize", p->TekstGrootte, Bad);
  TryGetString(F, "Font", p->Lettertype);
  TryGetShortInt(F, "TextStyle", p->TekstStijl, Bad);
  TryGetBool(F, "NoText", p->GeenTekst, Bad);
  TryGetBool(F, "UpsideDownText", p->TekstOpDeKop, Bad);
  TryGetShortInt(F, "TextRotation", p->SchuineTekst, Bad);
  TryGetInt(F, "UpstringsX", p->UpStringsX, Bad);
  TryGetInt(F, "UpstringsY", p->UpStringsY, Bad);
  TryGetInt(F, "FaultStringsX", p->StoringStringsX, Bad);
  TryGetInt(F, "FaultStringsY", p->StoringStringsY, Bad);
  TryGetInt(F, "NoteX", p->NotitieX, Bad);
  TryGetInt(F, "NoteY", p->NotitieY, Bad);
  TryGetInt(F, "IconX", p->IcoonX, Bad);
  TryGetInt(F, "IconY", p->IcoonY, Bad);
}

// Applies a record other than "#General" to the node being read; records
// the section does not know are ignored.
void KnooppuntPart(TKwReader& R, std::string_view Tag, std::string_view Rest, TKnooppunt& K, bool& Bad) {
  const TFieldDict& F = R.Fields;
  if (SameTextAscii(Tag, "#Railtype")) {
    TRailType& rt = *K.Railtype;
    TryGetDouble(F, "Unom", rt.Unom, Bad);
    TryGetDouble(F, "Inom", rt.Inom, Bad);
    TryGetDouble(F, "IkDynamic", rt.Ikdynamisch, Bad);
    TryGetDouble(F, "IkThermal", rt.Ikthermisch, Bad);
    TryGetDouble(F, "Tthermal", rt.Tthermisch, Bad);
  } else if (SameTextAscii(Tag, "#Field")) {
    TKnooppuntVeld& v = K.Velden.emplace_back();
    TryGetString(F, "Name", v.Naam);
    TryGetString(F, "Sort", v.Soort);
    v.InstallatieType = static_cast<TInstallatieType>(ReturnLowByte(F, "InstallationType", Bad));
    TryGetDouble(F, "ConductorDistance", v.GeleiderAfstand, Bad);
    v.ElektrodeConfiguratie = static_cast<TElektrodeConfiguratie>(ReturnLowByte(F, "ElectrodeConfiguration", Bad));
    TryGetDouble(F, "EnclosedHeight", v.GeslotenAfmetingen[0], Bad);
    TryGetDouble(F, "EnclosedWidth", v.GeslotenAfmetingen[1], Bad);
    TryGetDouble(F, "EnclosedDepth", v.GeslotenAfmetingen[2], Bad);
    TryGetString(F, "To", v.Naar);
    TryGetString(F, "Info", v.Info);
  } else if (SameTextAscii(Tag, "#Customer")) {
    TKnooppuntKlant& k = K.Klant;
    TryGetString(F, "EAN", k.EAN);
    TryGetString(F, "Name", k.Naam);
    TryGetString(F, "Address", k.Adres);
    TryGetString(F, "PostalCode", k.Postcode);
    TryGetString(F, "City", k.Woonplaats);
    TryGetString(F, "PhysicalNetworkArea", k.FysiekNetvlak);
    TryGetDouble(F, "ConnectionCapacity", k.Aansluitcapaciteit, Bad);
    TryGetDouble(F, "ContractedPower", k.GecontracteerdVermogen, Bad);
    TryGetDouble(F, "ContractedPowerReturned", k.GecontracteerdVermogenTeruglevering, Bad);
    static const std::string kLineMark[] = {std::string("\x14")};
    static const std::string kLineBreak[] = {std::string("\r\n")};
    k.Contract = ReplaceTexts(ReturnString(F, "Contract"), kLineMark, kLineBreak, false);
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
    TKnooppuntIcoon& ic = K.Icoon;
    TryGetString(F, "Text", ic.Tekst);
    TryGetColor(F, "TextColor", ic.TekstKleur);
    TryGetColor(F, "BackgroundColor", ic.AchtergrondKleur);
    TryGetShortInt(F, "Shape", ic.Vorm, Bad);
    TryGetSmallInt(F, "Size", ic.Grootte, Bad);
  } else if (SameTextAscii(Tag, "#GeoArea")) {
    ReadCoordinates(F, K.VoedingsgebiedGeoSerie);
  } else if (SameTextAscii(Tag, "#Extra")) {
    K.Bijzonderheden.push_back(ParserUtils::ParseUnquotedString(Rest, true));
  } else if (SameTextAscii(Tag, "#Presentation")) {
    if (R.Option == 0)
      ReadKnooppuntPresentatie(R, K, Bad);
    else
      K.ForceUndeleted = true;
  } else if (SameTextAscii(Tag, "#Note")) {
    if (R.Option == 0) K.Notitie = ParserUtils::ParseNotitie(Rest);
  } else if (SameTextAscii(Tag, "#DifferentialProtection")) {
    TKnooppuntDifferentiaalBeveiliging& d = K.DifferentiaalBeveiliging;
    d.Aanwezig = true;
    // The older version took a protection record as active unless it says otherwise.
    if (!R.AtLeast(912)) d.Actief = true;
    TryGetBool(F, "Active", d.Actief, Bad);
    TryGetString(F, "TypeName", d.Type_.Naam);
    TryGetDouble(F, "Tinput", d.Type_.Tinput, Bad);
    TryGetDouble(F, "Toutput", d.Type_.Toutput, Bad);
    TryGetShortInt(F, "SettingSort", d.Type_.InstellingSoort, Bad);
    TryGetDouble(F, "dI>", d.Type_.dIgroot, Bad);
    TryGetDouble(F, "t>", d.Type_.Tgroot, Bad);
    TryGetDouble(F, "dI>>", d.Type_.dIgroter, Bad);
    TryGetDouble(F, "t>>", d.Type_.Tgroter, Bad);
    TryGetDouble(F, "m", d.Type_.m, Bad);
    TryGetDouble(F, "dId", d.Type_.dId, Bad);
    TryGetDouble(F, "k1", d.k1, Bad);
    TryGetDouble(F, "k2", d.k2, Bad);
  } else if (SameTextAscii(Tag, "#DifferentialProtectionSwitch")) {
    AddDeferredReference(K, F, "Switch", "differentiaalbeveiligingvermogenschakelaar");
  } else if (SameTextAscii(Tag, "#DifferentialProtectionTransferTripSwitch")) {
    AddDeferredReference(K, F, "TransferCircuitBreaker", "differentiaalbeveiligingmeeneemschakelaar");
  }
}

// Ends the node being read: completes its rail type, rejects it on a bad
// value or a failed check, otherwise links it and enters its GUID.
void FinishKnooppunt(TKwReader& R, TOwned<TKnooppunt>& Current, bool Bad) {
  if (!Current) return;
  TOwned<TKnooppunt> k = std::move(Current);
  ApplyRailTypeAlias(*k);
  CompleteRailType(*k);
  if (Bad) {
    R.Fail(InvalidValueMessage(DescribeKetmarObject(k.get(), 8)));
    return;
  }
  std::string msg;
  if (!CheckKnooppunt(k.get(), msg, true, false)) {
    R.Fail(msg);
    return;
  }
  TKnooppunt* knoop = k.get();
  R.Netwerk.KnoopLijst.push_back(std::move(k));
  EnterGuidObject(R.Guids, knoop->GUID, knoop);
}

// ---------------------------------------------------------------------------
// Selections, variants and scenarios

// The network object named by the GUID of Key; nil when the key is missing,
// holds the empty GUID or a GUID not read so far.
TKetmarObject* ReferencedObject(const TKwReader& R, std::string_view Key) {
  return FindGuidObject<TKetmarObject>(R.Guids, ReturnGUID(R.Fields, Key));
}

void FinishSelectie(TKwReader& R, TOwned<TSelectie>& Current) {
  if (!Current) return;
  TOwned<TSelectie> s = std::move(Current);
  // An empty selection under a name that is taken adds nothing.
  if (s->KetmarObjecten.empty() && FindSelectieByName(R.Netwerk, s->Naam) != nullptr) return;
  R.Netwerk.SelectieLijst.push_back(std::move(s));
}

template <class T>
void FinishVariantOrScenario(TKwReader& R, TOwned<T>& Current, bool Bad, std::string (*Describe)(const T*),
                             T* (*FindByName)(const TNetwerk&, std::string_view), TOwnedList<T>& Lijst) {
  if (!Current) return;
  TOwned<T> obj = std::move(Current);
  if (Bad) {
    R.Fail(InvalidValueMessage(Describe(obj.get())));
    return;
  }
  if (obj->Items.empty() && FindByName(R.Netwerk, obj->Naam) != nullptr) return;
  Lijst.push_back(std::move(obj));
}

}  // namespace

void ReadLoadBehaviourSection(TKwReader& R) {
  TKwObjectSection<TGedrag> s;
  s.Start = StartGedrag;
  s.Describe = DescribeGedrag;
  s.Check = CheckGedrag;
  s.Link = LinkGedrag;
  s.FinishAtOnce = true;
  ReadObjectSection(R, s);
}

void ReadGrowthSection(TKwReader& R) {
  TKwObjectSection<TGroei> s;
  s.Start = StartGroei;
  s.Describe = DescribeGroei;
  s.Check = CheckGroei;
  s.Link = LinkGroei;
  s.FinishAtOnce = true;
  ReadObjectSection(R, s);
}

void ReadProfileSection(TKwReader& R) {
  TKwObjectSection<TPatroon> s;
  s.Start = StartPatroon;
  s.Part = PatroonPart;
  s.BeforeCheck = CompletePatroon;
  s.Describe = DescribePatroon;
  s.Check = CheckPatroon;
  s.Link = LinkPatroon;
  ReadObjectSection(R, s);
}

// [SHEET] compares "#General" exactly, so it has a loop of its own. A sheet
// is complete after its "#General" record; "#Comment" records add to the
// sheet that was linked last.
void ReadSheetSection(TKwReader& R) {
  TSheet* current = nullptr;
  int32_t nameless = 0;
  std::string tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    ParseRecordFields(rest, R.Fields);
    if (tag == "#General") {
      current = nullptr;
      bool bad = false;
      TOwned<TSheet> sheet = CreateSheet(&R.Netwerk);
      TryGetGUID(R.Fields, "GUID", sheet->GUID);
      TryGetString(R.Fields, "Name", sheet->Naam);
      if (IsBlankText(sheet->Naam)) sheet->Naam = DefaultName(SheetNoun(), nameless);
      TryGetColor(R.Fields, "Color", sheet->Kleur);
      TryGetInt(R.Fields, "CoarseGridWidth", sheet->GrofRasterBreedte, bad);
      TryGetInt(R.Fields, "CoarseGridHeight", sheet->GrofRasterHoogte, bad);
      if (bad) {
        R.Fail(InvalidValueMessage(DescribeSheet(*sheet)));
        continue;
      }
      std::string msg;
      if (!CheckSheet(sheet.get(), msg, true, false)) {
        R.Fail(msg);
        continue;
      }
      current = sheet.get();
      R.Netwerk.SheetLijst.push_back(std::move(sheet));
      EnterGuidObject(R.Guids, current->GUID, current);
    } else if (SameTextAscii(tag, "#Comment") && current != nullptr) {
      current->Commentaar.push_back(ParserUtils::ParseUnquotedString(rest, false));
    }
  }
}

// [NODE] has a loop of its own: "#Extra" and "#Note" take the raw rest of
// their line, which the fields do not keep.
void ReadNodeSection(TKwReader& R) {
  TOwned<TKnooppunt> current;
  bool bad = false;
  std::string tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    ParseRecordFields(rest, R.Fields);
    if (SameTextAscii(tag, "#General")) {
      FinishKnooppunt(R, current, bad);
      bad = false;
      current = CreateKnooppunt(&R.Netwerk);
      ReadKnooppuntGeneral(R, *current, bad);
    } else if (current) {
      KnooppuntPart(R, tag, rest, *current, bad);
    }
  }
  FinishKnooppunt(R, current, bad);
}

void ReadSelectionSection(TKwReader& R) {
  TOwned<TSelectie> current;
  int32_t nameless = 0;
  std::string tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    if (R.Option != 0) continue;  // selections are left out: the records are passed over
    ParseRecordFields(rest, R.Fields);
    if (SameTextAscii(tag, "#General")) {
      FinishSelectie(R, current);
      current = CreateSelectie();
      TryGetGUID(R.Fields, "GUID", current->GUID);
      TryGetString(R.Fields, "Name", current->Naam);
      if (IsBlankText(current->Naam)) current->Naam = DefaultName(SelectieNoun(), nameless);
    } else if (SameTextAscii(tag, "#Object") && current) {
      if (TKetmarObject* obj = ReferencedObject(R, "GUID")) current->KetmarObjecten.push_back(obj);
    }
  }
  FinishSelectie(R, current);
}

void ReadVariantSection(TKwReader& R) {
  TOwned<TVariant> current;
  bool bad = false;
  int32_t nameless = 0;
  auto finish = [&]() { FinishVariantOrScenario(R, current, bad, DescribeVariant, FindVariantByName, R.Netwerk.VariantLijst); };
  std::string tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    ParseRecordFields(rest, R.Fields);
    if (SameTextAscii(tag, "#General")) {
      finish();
      bad = false;
      current = CreateVariant();
      TryGetString(R.Fields, "Name", current->Naam);
      TryGetString(R.Fields, "Description", current->Omschrijving);
      TryGetString(R.Fields, "Message", current->Melding);
      TryGetString(R.Fields, "RelatedScenarios", current->Scenarios);
      if (IsBlankText(current->Naam)) current->Naam = DefaultName(VariantNoun(), nameless);
    } else if (SameTextAscii(tag, "#VariantItem") && current) {
      auto item = std::make_unique<TVariantItem>();
      TryGetInt(R.Fields, "Date", item->Datum, bad);
      item->KetmarObject = ReferencedObject(R, "KetmarObject");
      TryGetBool(R.Fields, "Present", item->Aanwezig, bad);
      TryGetString(R.Fields, "Comment", item->Opmerking);
      if (item->KetmarObject != nullptr) current->Items.push_back(std::move(item));
    }
  }
  finish();
}

void ReadScenarioSection(TKwReader& R) {
  TOwned<TScenario> current;
  bool bad = false;
  int32_t nameless = 0;
  auto finish = [&]() {
    FinishVariantOrScenario(R, current, bad, DescribeScenario, FindScenarioByName, R.Netwerk.ScenarioLijst);
  };
  std::string tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    ParseRecordFields(rest, R.Fields);
    if (SameTextAscii(tag, "#General")) {
      finish();
      bad = false;
      current = CreateScenario();
      TryGetString(R.Fields, "Name", current->Naam);
      TryGetString(R.Fields, "Description", current->Omschrijving);
      TryGetString(R.Fields, "Message", current->Melding);
      TryGetString(R.Fields, "RelatedVariants", current->Varianten);
      if (IsBlankText(current->Naam)) current->Naam = DefaultName(ScenarioNoun(), nameless);
    } else if (SameTextAscii(tag, "#ScenarioItem") && current) {
      auto item = std::make_unique<TScenarioItem>();
      TryGetInt(R.Fields, "Date", item->Datum, bad);
      item->KetmarObject = ReferencedObject(R, "KetmarObject");
      TryGetInt(R.Fields, "Attribute", item->Attribuut, bad);
      TryGetString(R.Fields, "Value", item->Waarde);
      // The older version writes a value that is no number under "TextValue".
      if (!R.AtLeast(912)) TryGetString(R.Fields, "TextValue", item->Waarde);
      TryGetString(R.Fields, "Comment", item->Opmerking);
      if (item->KetmarObject != nullptr) current->Items.push_back(std::move(item));
    }
  }
  finish();
}

}  // namespace norvath::inline NORVATH_PRODUCT
