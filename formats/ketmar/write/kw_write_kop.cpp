// The network-level sections, the load behaviours, growths and profiles, and
// the sheets of the keyword targets.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/Utils.h"
#include "formats/ketmar/write/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// One field per line that is not blank, the keys numbered from 0 without gaps.
void WriteNumberedLines(TKwWriter& W, const TStringList& Lines, const std::string& KeyWord, bool IfChanged) {
  int32_t Counter = 0;
  for (const std::string& Line : Lines) {
    if (IsBlankText(Line)) continue;
    const std::string Key = KeyWord + std::to_string(Counter++);
    if (IfChanged)
      W.WriteStringFieldIfChanged(Key, Line, "");
    else
      W.WriteStringField(Key, Line);
  }
}

// A section of one record per line of a list, each with one field, raw text
// or (Quoted) a quoted string; left out when the list is empty.
void WriteListSection(TKwWriter& W, const TStringList& Lines, std::string_view Header, std::string_view RecordTag,
                      std::string_view Key, bool Quoted = false) {
  if (Lines.empty()) return;
  W.BeginSection(Header);
  if (Quoted) {
    for (const std::string& Line : Lines) {
      W.Tag(RecordTag);
      W.WriteStringField(Key, Line);
      W.EndRecord();
    }
  } else {
    WriteKwRawRecords(W, Lines, RecordTag, Key);
  }
  W.EndSection();
}

// The "#General " head of a behaviour, growth, profile or sheet: GUID and name.
template <class T>
void WriteGuidAndName(TKwWriter& W, const T& O) {
  W.Tag("#General ");
  W.WriteGuidField("GUID", O.GUID);
  W.WriteStringFieldIfChanged("Name", O.Naam, "");
}

// The calendar year of a day number (day 0 being 30 December 1899); 0 for a
// day outside 1 January 0001 to 31 December 9999, which can hold no year of
// the growth table anyway.
int32_t YearOfDate(int32_t Datum) {
  constexpr int32_t FirstDay = -693593;  // 1 January 0001
  constexpr int32_t LastDay = 2958465;   // 31 December 9999
  if (Datum < FirstDay || Datum > LastDay) return 0;
  return YearOfDayNumber(DateTimeToDayNumber(static_cast<TDateTime>(Datum)));
}

constexpr int32_t FirstGrowthYear = 2025;
constexpr int32_t GrowthYears = 31;  // 2025 to 2055

}  // namespace

// ---- Network-level sections ----

void WritePropertiesSection(TKwWriter& W, const TNetwerk& N) {
  static const TNetwerkEigenschappen NoProperties;
  const TNetwerkEigenschappen& E = N.Eigenschappen ? *N.Eigenschappen : NoProperties;
  W.BeginSection("[PROPERTIES]");

  W.Tag("#System ");
  W.WriteStringFieldIfChanged("Currency", N.Valuta, "");
  W.EndRecord();

  // From 9.9 on; so two saves of one network to an earlier target are the same.
  if (W.AtLeast(99)) {
    W.Tag("#Network ");
    W.WriteGuidField("GUID", N.GUID);
    if (!N.VorigeStaat.IsEmpty()) W.WriteGuidField("PreviousState", N.VorigeStaat);
    W.WriteGuidField("State", N.Staat);
    W.WriteDateTimeField("SaveDateTime", Seam().Now());
    W.EndRecord();
  }

  W.Tag("#General ");
  W.WriteStringFieldIfChanged("Customer", E.Klant, "");
  W.WriteStringFieldIfChanged("Place", E.Plaats, "");
  W.WriteStringFieldIfChanged("Region", E.Regio, "");
  W.WriteStringFieldIfChanged("Country", E.Land, "");
  W.WriteFloatFieldIfChanged("Date", E.Datum, 0);
  W.WriteStringFieldIfChanged("Project", E.Project, "");
  W.WriteStringFieldIfChanged("Description", E.Omschrijving, "");
  W.WriteStringFieldIfChanged("Version", E.Versie, "");
  W.WriteStringFieldIfChanged("State", E.Status, "");
  W.WriteStringFieldIfChanged("By", E.Door, "");
  W.EndRecord();

  W.Tag("#Invisible ");
  WriteNumberedLines(W, E.OnzichtbareKenmerken, "Property", false);
  W.EndRecord();

  W.Tag("#History ");
  W.WriteBoolFieldIfChanged("Ask", E.HistorieVragen, false);
  W.WriteBoolFieldIfChanged("Always", E.HistorieAltijd, false);
  W.EndRecord();

  W.Tag("#HistoryItems ");
  WriteNumberedLines(W, E.Historie, "Text", false);
  W.EndRecord();

  W.Tag("#Users ");
  WriteNumberedLines(W, E.Gebruikers, "User", true);
  W.EndRecord();

  W.EndSection();
}

void WriteCommentsSection(TKwWriter& W, const TNetwerk& N) {
  WriteListSection(W, N.Commentaar, "[COMMENTS]", "#Comment ", "Text");
}

void WriteHyperlinksSection(TKwWriter& W, const TNetwerk& N) {
  WriteListSection(W, N.Hyperlinks, "[HYPERLINKS]", "#Hyperlink ", "URL", true);
}

void WriteVariablesSection(TKwWriter& W, const TNetwerk& N) {
  WriteListSection(W, N.Variabelen, "[VARIABLES]", "#Variable ", "Text");
}

void WriteNetworkOptionsSection(TKwWriter& W, const TNetwerk& N) {
  if (!N.Opties) return;
  const TNetwerkOpties& O = *N.Opties;
  if (O.WinterPatroonInfo.empty() && O.HogeTaktiekPatroonInfo.empty() && O.LageTaktiekPatroonInfo.empty()) return;
  W.BeginSection("[NETWORKOPTIONS]");
  if (!O.WinterPatroonInfo.empty()) WriteKwTaggedLine(W, "#General WinterProfileItems:", O.WinterPatroonInfo);
  if (!O.HogeTaktiekPatroonInfo.empty())
    WriteKwTaggedLine(W, "#General HighTacticsProfileItems:", O.HogeTaktiekPatroonInfo);
  if (!O.LageTaktiekPatroonInfo.empty())
    WriteKwTaggedLine(W, "#General LowTacticsProfileItems:", O.LageTaktiekPatroonInfo);
  W.EndSection();
}

void WriteProfileFilesSection(TKwWriter& W, const TNetwerk& N) {
  WriteListSection(W, N.Profielbestanden, "[PROFILEFILES]", "#File ", "FileName");
}

void WriteMeasurementFilesSection(TKwWriter& W, const TNetwerk& N) {
  WriteListSection(W, N.Metingbestanden, "[MEASUREMENTFILES]", "#File ", "FileName");
}

void WriteProfileInfoSection(TKwWriter& W, const TNetwerk& N) {
  if (!N.Opties || N.Opties->WinterPatroonInfo.empty()) return;
  W.BeginSection("[PROFILEINFO]");
  WriteKwTaggedLine(W, "#General Winter:", N.Opties->WinterPatroonInfo);
  W.EndSection();
}

// ---- Load behaviours, growths and profiles ----

void WriteLoadBehaviourSection(TKwWriter& W, const TNetwerk& N) {
  int32_t Aantal = 0;
  CountGedragingen(N, Aantal);
  WriteKwObjectSection(W, "[LOADBEHAVIOUR]", Aantal >= 1, N.GedragLijst, KwDeletedFlag, KwNever, [&](const TGedrag& G) {
    WriteGuidAndName(W, G);
    W.WriteIntField("ConstantP", G.ConstP);
    W.WriteIntField("ConstantQ", G.ConstQ);
    W.EndRecord();
  });
}

void WriteGrowthSection(TKwWriter& W, const TNetwerk& N) {
  int32_t Aantal = 0;
  CountGroeien(N, Aantal);
  WriteKwObjectSection(W, "[GROWTH]", Aantal >= 1, N.GroeiLijst, KwDeletedFlag, KwNever, [&](const TGroei& G) {
    WriteGuidAndName(W, G);
    if (W.AtLeast(911)) {
      for (size_t I = 0; I < G.Datum.size(); ++I) W.WriteIntField("Date" + std::to_string(I), G.Datum[I]);
      for (size_t I = 0; I < G.Schaling.size(); ++I) W.WriteFloatField("Scale" + std::to_string(I), G.Schaling[I]);
    } else {
      // A table of yearly factors; a later entry overwrites from its own year on.
      std::array<double, GrowthYears> Factor;
      Factor.fill(1.0);
      for (size_t J = 0; J < G.Datum.size(); ++J) {
        const int32_t Year = YearOfDate(G.Datum[J]);
        if (Year < FirstGrowthYear || Year >= FirstGrowthYear + GrowthYears) continue;
        if (J >= G.Schaling.size()) throw ERangeError();
        for (int32_t Y = Year - FirstGrowthYear; Y < GrowthYears; ++Y) Factor[static_cast<size_t>(Y)] = G.Schaling[J];
      }
      // Every factor is written, 0 too: the reader of this target starts
      // each one at 1, so a factor left out would read back as 1.
      for (int32_t K = 0; K < GrowthYears; ++K)
        W.WriteFloatField("Scale" + std::to_string(K), Factor[static_cast<size_t>(K)]);
    }
    W.EndRecord();
  });
}

void WriteProfileSection(TKwWriter& W, const TNetwerk& N) {
  int32_t Aantal = 0;
  CountPatronen(N, Aantal);
  static const std::array<int32_t, 2> MapFrom{-289, -865};
  static const std::array<int32_t, 2> MapTo{-288, -864};
  WriteKwObjectSection(W, "[PROFILE]", Aantal >= 1, N.PatroonLijst, KwDeletedFlag, KwNever, [&](const TPatroon& P) {
    const TPatroonType& T = KwTypeOrBlank(P.PatroonType);
    WriteGuidAndName(W, P);
    W.WriteStringFieldIfChanged("ProfileType", T.Naam, "");
    W.EndRecord();

    W.Tag("#ProfileType ");
    W.WriteIntField("Sort", T.Soort);
    // As many values as the kind names. A kind naming more than a profile
    // holds raises the range error for the targets before 9.10; the later
    // targets write the values it holds (their readers read no more either).
    const int32_t Mapped = MapInteger(T.Soort, MapFrom, MapTo);
    constexpr int32_t Held = static_cast<int32_t>(decltype(T.f)::High);
    if (std::abs(Mapped) > Held && W.Target.ProfileCountRaises) throw ERangeError();
    const int32_t Count = std::min(std::abs(Mapped), Held);
    for (int32_t I = 1; I <= Count; ++I) W.WriteFloatField("f" + std::to_string(I), T.f[I]);
    W.EndRecord();
  });
}

// ---- Sheets ----

void WriteSheetSection(TKwWriter& W, const TNetwerk& N) {
  // The section is written also when it holds no sheet.
  WriteKwObjectSection(W, "[SHEET]", true, N.SheetLijst, KwDeletedFlag, KwNever, [&](const TSheet& S) {
    WriteGuidAndName(W, S);
    W.WriteColorFieldIfChanged("Color", S.Kleur, 0);
    W.WriteIntFieldIfChanged("CoarseGridWidth", S.GrofRasterBreedte, 0);
    W.WriteIntFieldIfChanged("CoarseGridHeight", S.GrofRasterHoogte, 0);
    W.EndRecord();
    if (W.Target.SheetCommentAsLine) {
      // The 9.7 reader keeps only what follows the first ':' of the line: a
      // line that holds a ':' goes behind "Text:" so that it comes back whole.
      for (const std::string& Line : S.Commentaar)
        WriteKwTaggedLine(W, Line.find(':') == std::string::npos ? "#Comment " : "#Comment Text:", Line);
    } else {
      WriteKwRawRecords(W, S.Commentaar, "#Comment ");
    }
  });
}

std::string LineStyleToText(int8_t Stijl) {
  // A style outside 0 to 4 has the empty word, which the readers take as
  // style 0, as they take a missing key.
  switch (Stijl) {
    case 0:
      return "Solid";
    case 1:
      return "Dash";
    case 2:
      return "Dot";
    case 3:
      return "DashDot";
    case 4:
      return "DashDotDot";
    default:
      return "";
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
