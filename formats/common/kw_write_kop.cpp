// The sections both products write alike: the network-level sections and
// the calculation cases.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/Utils.h"
#include "formats/common/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/madeonce.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// What a network without properties writes.
const TNeverDestroyed<TNetwerkEigenschappen> kNoProperties;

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

}  // namespace

// ---- Network-level sections ----

void WriteKwFileHead(TKwWriter& W, const TNetwerk& N) {
  W.WriteLine(RowOf(W.Target.Version).Tag);
  W.WriteLine("NETWORK");
  W.WriteNewLine();
  WritePropertiesSection(W, N);
  WriteCommentsSection(W, N);
  WriteHyperlinksSection(W, N);
  WriteVariablesSection(W, N);
}

void WritePropertiesSection(TKwWriter& W, const TNetwerk& N) {
  const TNetwerkEigenschappen& E = N.Eigenschappen ? *N.Eigenschappen : *kNoProperties;
  W.BeginSection("[PROPERTIES]");

  W.Tag("#System ");
  W.WriteStringFieldIfChanged("Currency", N.Valuta, "");
  W.EndRecord();

  // Not in the older targets; so two saves of one network to such a target are the same.
  if (W.Target.NetworkRecord) {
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

void WriteProfileFilesSection(TKwWriter& W, const TNetwerk& N) {
  WriteListSection(W, N.Profielbestanden, "[PROFILEFILES]", "#File ", "FileName");
}

void WriteMeasurementFilesSection(TKwWriter& W, const TNetwerk& N) {
  WriteListSection(W, N.Metingbestanden, "[MEASUREMENTFILES]", "#File ", "FileName");
}

// ---- Calculation cases ----

namespace {

// A content line of a case written as a whole line that the line-form reader
// would act on instead of keeping it gets "_" in front: one whose first token
// begins with "[" (it would end the section) and one whose name before the
// first "=", trimmed, is CALCULATION, NAME or DATE in any letter case (it
// would start a new case or overwrite the case's name or date).
bool CaseLineNeedsGuard(std::string_view Line) {
  size_t First = 0;
  while (First < Line.size() && static_cast<unsigned char>(Line[First]) <= ' ') ++First;
  if (First < Line.size() && Line[First] == '[') return true;
  const size_t Is = Line.find('=');
  if (Is == std::string_view::npos) return false;
  std::string_view Name = Line.substr(First, Is - First);
  while (!Name.empty() && static_cast<unsigned char>(Name.back()) <= ' ') Name.remove_suffix(1);
  return SameTextAscii(Name, "CALCULATION") || SameTextAscii(Name, "NAME") || SameTextAscii(Name, "DATE");
}

// One case as a section of whole lines: "Calculation=", "Name=" and "Date="
// (the number text), then every content line.
void WriteCaseLines(TKwWriter& W, const TCalcCase& C, const std::string& Code) {
  W.BeginSection("[CASE]");
  WriteKwTaggedLine(W, "Calculation=", Code);
  WriteKwTaggedLine(W, "Name=", C.Naam);
  WriteKwTaggedLine(W, "Date=", KwNumberText("Date", C.Datum));
  for (const std::string& Line : C.Strings) WriteKwTaggedLine(W, CaseLineNeedsGuard(Line) ? "_" : "", Line);
  W.EndSection();
}

}  // namespace

void WriteCaseSection(TKwWriter& W, const TNetwerk& N) {
  if (W.Target.CaseAsLines) {
    // One section per case.
    for (const auto& Case : N.Cases) {
      if (!Case) continue;
      std::string code;
      BerekeningToCode(code, Case->Berekening);
      WriteCaseLines(W, *Case, code);
    }
    return;
  }
  WriteKwObjectSection(W, "[CASE]", !N.Cases.empty(), N.Cases, KwNever, KwNever, [&](const TCalcCase& C) {
    std::string code;
    BerekeningToCode(code, C.Berekening);
    W.Tag("#General ");
    W.WriteStringFieldIfChanged("Calculation", code, "");
    W.WriteStringFieldIfChanged("Name", C.Naam, "");
    W.WriteDateTimeField("Date", C.Datum);
    W.EndRecord();
    for (const std::string& Line : C.Strings) {
      W.Tag("#Content ");
      W.WriteStringFieldIfChanged("Text", Line, "");
      W.EndRecord();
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

TKwKinds KwBranchesPerKind(const TNetwerk& N, size_t SliceObjects) {
  return KwCountPerKind(SliceObjects, [&N](auto&& Add) {
    for (size_t I = 0; I < N.TakLijst.size(); ++I)
      if (const TTak* T = N.TakLijst[I].get()) Add(static_cast<size_t>(GetTakSoort(T)), I);
  });
}

TKwKinds KwElementsPerKind(const TNetwerk& N, size_t SliceObjects) {
  return KwCountPerKind(SliceObjects, [&N](auto&& Add) {
    for (size_t I = 0; I < N.KnoopLijst.size(); ++I)
      if (const TKnooppunt* K = N.KnoopLijst[I].get())
        for (const auto& E : K->ElementLijst)
          if (E) Add(static_cast<size_t>(GetElementSoort(E.get())), I);
  });
}

TKwKinds KwSecondariesPerKind(const TNetwerk& N, size_t SliceObjects) {
  return KwCountPerKind(SliceObjects, [&N](auto&& Add) {
    for (size_t I = 0; I < N.SecundairLijst.size(); ++I)
      if (const TSecundair* S = N.SecundairLijst[I].get()) Add(static_cast<size_t>(GetSecundairSoort(S)), I);
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
