// The positional section reader of nodes and the node presentation, for
// every positional version; the differences are layout rows and guards on
// the version index.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/possections.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/errors.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

// "#1" behind the object head up to the rail type name, then from the
// failure frequency on.
constexpr TPosField<TKnooppunt> kKnoopHead[] = {
    {frText, &TKnooppunt::Naam}, {frText, &TKnooppunt::ShortNaam}, {frText, &TKnooppunt::ID},
    {frFloat, &TKnooppunt::Unom}, {frFloat, &TKnooppunt::G},       {frText, &TKnooppunt::Functie},
};
constexpr TPosField<TKnooppunt> kKnoopTail[] = {
    {frFloat, &TKnooppunt::Faalfrequentie},
    {frFloat, &TKnooppunt::Reparatieduur},
    {frFloat, &TKnooppunt::Onderhoudsfrequentie},
    {frFloat, &TKnooppunt::Onderhoudsduur},
    {frFloat, &TKnooppunt::Onderhoudsafbreekduur},
    {frBool, &TKnooppunt::VerreStatus},
    {frFloat, &TKnooppunt::GX},
    {frFloat, &TKnooppunt::GY},
    {frBool, &TKnooppunt::SlechtBereikbaar},
    {frFloat, &TKnooppunt::TF_Freq},
    {frFloat, &TKnooppunt::TF_Uperc},
    {frFloat, &TKnooppunt::TF_hoek},
    {frBool, &TKnooppunt::N_aanwezig},
    {frFloat, &TKnooppunt::N_Re},
    {frFloat, &TKnooppunt::N_Xe},
    // 8.13 and 8.12 give the installation here (ReadOldInstallatie).
    {frShort, &TKnooppunt::GeenSpanningscontrole, K814},
    // None in 8.15; 9.0 has the two limits as optional trailing fields.
    {frFloatOrZero, &TKnooppunt::EigenUmin, K90, K90, true},
    {frFloatOrZero, &TKnooppunt::EigenUmax, K90, K90, true},
    {frFloat, &TKnooppunt::EigenUmin, K91},
    {frFloat, &TKnooppunt::EigenUmax, K91},
    {frFloat, &TKnooppunt::EigendUmax, K91},
};

constexpr TPosField<TRailType> kRailType[] = {
    {frFloat, &TRailType::Unom},        {frFloat, &TRailType::Inom},       {frFloat, &TRailType::Ikdynamisch},
    {frFloat, &TRailType::Ikthermisch}, {frFloat, &TRailType::Tthermisch},
};

// The feed-in power came with 9.1 (optional there), the contract ("#4"
// position 10) with 9.5.
constexpr TPosField<TKnooppuntKlant> kKlant[] = {
    {frText, &TKnooppuntKlant::EAN},
    {frText, &TKnooppuntKlant::Naam},
    {frText, &TKnooppuntKlant::Adres},
    {frText, &TKnooppuntKlant::Postcode},
    {frText, &TKnooppuntKlant::Woonplaats},
    {frText, &TKnooppuntKlant::FysiekNetvlak},
    {frFloat, &TKnooppuntKlant::Aansluitcapaciteit},
    {frFloat, &TKnooppuntKlant::GecontracteerdVermogen},
    {frFloatOrZero, &TKnooppuntKlant::GecontracteerdVermogenTeruglevering, K91, K91},
    {frFloat, &TKnooppuntKlant::GecontracteerdVermogenTeruglevering, K92},
    {frText, &TKnooppuntKlant::Contract, K95},
};

constexpr TPosField<TKnooppuntIcoon> kIcoon[] = {
    {frText, &TKnooppuntIcoon::Tekst},  {frInt, &TKnooppuntIcoon::TekstKleur}, {frInt, &TKnooppuntIcoon::AchtergrondKleur},
    {frShort, &TKnooppuntIcoon::Vorm}, {frSmall, &TKnooppuntIcoon::Grootte},
};

// k2 came with 8.14, where the record may end before it.
constexpr TPosField<TKnooppuntDifferentiaalBeveiliging> kDifferentiaalK[] = {
    {frFloat, &TKnooppuntDifferentiaalBeveiliging::k1},
    {frFloat, &TKnooppuntDifferentiaalBeveiliging::k2, K814, K814, true},
    {frFloat, &TKnooppuntDifferentiaalBeveiliging::k2, K815},
};

// The node presentation behind sheet, position and symbol; the offsets of
// texts, note and icon are not snapped, the icon offsets (from 9.3 on) may
// be missing.
constexpr TPosField<TKnooppuntPresentatie> kPresentatieLook[] = {
    {frInt, &TKnooppuntPresentatie::Kleur},          {frSmall, &TKnooppuntPresentatie::Grootte},
    {frShort, &TKnooppuntPresentatie::Dikte},        {frShort, &TKnooppuntPresentatie::Stijl},
    {frInt, &TKnooppuntPresentatie::TekstKleur},     {frSmall, &TKnooppuntPresentatie::TekstGrootte},
    {frText, &TKnooppuntPresentatie::Lettertype},    {frShort, &TKnooppuntPresentatie::TekstStijl},
    {frBool, &TKnooppuntPresentatie::GeenTekst},     {frBool, &TKnooppuntPresentatie::TekstOpDeKop},
    {frShort, &TKnooppuntPresentatie::SchuineTekst}, {frInt, &TKnooppuntPresentatie::UpStringsX},
    {frInt, &TKnooppuntPresentatie::UpStringsY},     {frInt, &TKnooppuntPresentatie::StoringStringsX},
    {frInt, &TKnooppuntPresentatie::StoringStringsY}, {frInt, &TKnooppuntPresentatie::NotitieX},
    {frInt, &TKnooppuntPresentatie::NotitieY},       {frIntOrZero, &TKnooppuntPresentatie::IcoonX, K93},
    {frIntOrZero, &TKnooppuntPresentatie::IcoonY, K93},
};

// Before 8.14 a field has no electrode configuration and no dimensions,
// before 8.12 no destination and information, before 8.11 no kind.
void ReadVeld(TPosReader& R, TFieldCursor& C, TKnooppuntVeld& V) {
  V.Naam = C.Text();
  if (R.AtLeast(K811)) V.Soort = C.Text();
  V.InstallatieType = static_cast<TInstallatieType>(C.LowByte());
  V.GeleiderAfstand = C.Float();
  if (R.Before(K812)) return;
  if (R.AtLeast(K814)) {
    V.ElektrodeConfiguratie = static_cast<TElektrodeConfiguratie>(C.LowByte());
    for (double& a : V.GeslotenAfmetingen) a = C.Float();
  } else {
    V.ElektrodeConfiguratie = ecOnbekend;
    for (double& a : V.GeslotenAfmetingen) a = 0.0;
  }
  V.Naar = C.Text();
  V.Info = C.Text();
}

// The installation up to Kt: "#5" from 8.14 on, the nine fields behind the
// node's "#1" from 8.10 to 8.13; 8.9 ends them at Ingesloten, so Kb, Kp,
// Kpmax and Kt keep their defaults; 8.8 ends at the conductor distance, with
// the person distance and Ingesloten each only while the line goes on.
void ReadInstallatieHead(TPosReader& R, TFieldCursor& C, TKnooppuntInstallatie& I) {
  I.Type_ = static_cast<TInstallatieType>(C.LowByte());
  I.Geaard = C.Bool();
  I.GeleiderAfstand = C.Float();
  if (R.Before(K89)) {
    if (!C.AtEnd()) I.Persoonsafstand = C.Float();
    if (!C.AtEnd()) I.Ingesloten = C.Bool();
    return;
  }
  I.Persoonsafstand = C.Float();
  I.Ingesloten = C.Bool();
  if (R.Before(K810)) return;
  I.Kb = C.Float();
  I.Kp = C.Float();
  I.Kpmax = C.Bool();
  if (R.AtLeast(K91)) I.KbKpauto = C.Bool();
  I.Kt = C.Float();
}

// "#5" (from 8.14 on): the automatic Kb and Kp came with 9.0 as an optional
// last field and moved to the ninth place in 9.1; before 9.0 it keeps its
// default. In 8.14 the arc protection may be missing (False).
void ReadInstallatie(TPosReader& R, TFieldCursor& C, TKnooppuntInstallatie& I) {
  ReadInstallatieHead(R, C, I);
  I.ElektrodeConfiguratie = static_cast<TElektrodeConfiguratie>(C.LowByte());
  for (double& a : I.GeslotenAfmetingen) a = C.Float();
  I.Lichtboogbeveiliging = R.AtLeast(K815) ? C.Bool() : C.BoolOrFalse();
  if (R.FileVersion() == K90) I.KbKpauto = C.BoolOrFalse();
}

// 8.9 and older know neither the customer nor the differential protection of
// a node.
bool IsK810NodeTag(std::string_view Tag) { return Tag == "#4" || Tag == "#55" || Tag == "#56"; }

void KnooppuntPart(TPosReader& R, std::string_view Tag, TFieldCursor& C, TKnooppunt& K) {
  const TFileVersion v = R.FileVersion();
  if (R.Before(K810) && IsK810NodeTag(Tag)) return;
  if (Tag == "#2") {
    ReadLayout<TRailType>(C, *K.Railtype, kRailType, v);
  } else if (Tag == "#3") {
    if (R.AtLeast(K89)) {
      ReadVeld(R, C, K.Velden.emplace_back());
    } else {
      // Before 8.9 a field is its name alone, any number of them per line.
      while (!C.AtEnd()) K.Velden.emplace_back().Naam = C.Text();
    }
  } else if (Tag == "#4") {
    ReadLayout<TKnooppuntKlant>(C, K.Klant, kKlant, v);
    K.Klant.Contract = NoteText(K.Klant.Contract);
  } else if (Tag == "#5") {
    // Before 8.14 the installation stands in "#1"; the tag is unknown there.
    if (R.AtLeast(K814)) ReadInstallatie(R, C, K.Installatie);
  } else if (Tag == "#6") {
    // The icon came with 9.3; an older line is ignored.
    if (R.AtLeast(K93)) ReadLayout<TKnooppuntIcoon>(C, K.Icoon, kIcoon, v);
  } else if (Tag == "#55") {
    TKnooppuntDifferentiaalBeveiliging& d = K.DifferentiaalBeveiliging;
    d.Aanwezig = true;
    d.Actief = true;
    ReadLayout<RDifferentiaalType>(C, d.Type_, kDifferentiaalType, v);
    ReadLayout<TKnooppuntDifferentiaalBeveiliging>(C, d, kDifferentiaalK, v);
  } else if (Tag == "#56") {
    // Breaker numbers, kept until the last line; the versions of role lines
    // add those of every "#56" of the node up, the others keep the last.
    TPosRefList list(R, K, "differentiaalbeveiligingvermogenschakelaar", 1);
    while (!C.AtEnd()) list.Add(C.NumberText());
  } else {
    ReadSharedPart(R, Tag, C, K, [&] { ReadNodePresentation(R, C, K, kPresentatieLook); });
  }
}

}  // namespace

void ReadNodeSection(TPosReader& R) {
  ReadPosObjects<TKnooppunt>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TKnooppunt> k = CreateKnooppunt(&R.Netwerk);
        ReadLayout<TKnooppunt>(C, *k, kObjectHead<TKnooppunt>, R.FileVersion());
        ReadLayout<TKnooppunt>(C, *k, kKnoopHead, R.FileVersion());
        // The rail type is looked up for the voltage of the record.
        k->Railtype->Naam = C.Text();
        OfferLibraryTypeAt(
            *k->Railtype, k.get(),
            [](std::string_view Naam, double Unom) { return FindRailTypeForUnom(Naam, Unom, false); }, CopyRailType);
        ReadLayout<TKnooppunt>(C, *k, kKnoopTail, R.FileVersion());
        // 8.6 and 8.7 end "#1" at the earthing reactance.
        if (R.AtLeast(K88) && R.Before(K814)) {
          ReadInstallatieHead(R, C, k->Installatie);
          if (R.AtLeast(K813)) k->GeenSpanningscontrole = C.Short();
        }
        return k;
      },
      [&](std::string_view Tag, TFieldCursor& C, TKnooppunt& K, bool&) { KnooppuntPart(R, Tag, C, K); },
      [&](TOwned<TKnooppunt> K, bool Bad) {
        ApplyRailTypeAlias(*K);
        // Only 9.5 completes the rail type from the library.
        if (R.AtLeast(K95)) CompleteRailType(*K);
        FinishObject(R, std::move(K), Bad, kNodeFinish);
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
