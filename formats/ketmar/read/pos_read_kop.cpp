// The positional section readers of the network-wide header sections, load
// behaviours, growths, profiles and sheets. One reader per section serves
// every positional version; the differences are layout rows and guards on
// the version index.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/posversions.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

// ---- Header sections ----

// A KEY=value line of [OPTIONS] or [PROPERTIES]: the key before the first
// "=" upper-cased, the value after it; neither is trimmed, so a blank around
// the "=" belongs to the key or the value. False without "=".
bool SplitKeyLine(const std::string& Line, std::string& Key, std::string_view& Value) {
  const size_t eq = Line.find('=');
  if (eq == std::string::npos) return false;
  Key = AsciiUpperCase(std::string_view(Line).substr(0, eq));
  Value = std::string_view(Line).substr(eq + 1);
  return true;
}

// Appends Value unless List holds it already, compared ignoring ASCII case.
void AppendOnce(TStringList& List, std::string_view Value) {
  for (const std::string& s : List)
    if (SameTextAscii(s, Value)) return;
  List.emplace_back(Value);
}

// ---- Behaviours, growths and profiles ----

constexpr TPosField<TGedrag> kGedragLayout[] = {
    {frInt, &TGedrag::Nr},
    {frText, &TGedrag::Naam},
    {frInt8Checked, &TGedrag::ConstP},
    {frInt8Checked, &TGedrag::ConstQ},
};

std::string DescribeGedragRef(const TGedrag& G) { return DescribeGedrag(G); }

// The old growth of a "#1" record: number, name, 31 scalings, 30 yearly
// percentages and the kind letter (anything but "L", any case, is
// exponential), converted into 31 dated scalings from 2025 on.
TOwned<TGroei> StartGroei(TFieldCursor& C, bool& Bad) {
  TOwned<TOudeGroei> oud = CreateOudeGroei();
  oud->Nr = C.Int();
  oud->Naam = C.Text();
  for (int32_t j = 0; j <= 30; ++j) oud->Schaling[j] = C.Float();
  for (int32_t j = 1; j <= 30; ++j) oud->Groei[j] = C.Float();
  if (AsciiUpperCase(C.Text()) == "L") oud->GroeiSoort = bgLineair;
  TOwned<TGroei> g = CreateGroeiWithoutNetwerk();
  CopyToGroei(*oud, *g);
  // Percentages that compound beyond the range of a number give no factor.
  for (const double s : g->Schaling)
    if (!std::isfinite(s)) Bad = true;
  return g;
}

std::string DescribeGroeiRef(const TGroei& G) { return DescribeGroei(G); }
std::string DescribePatroonRef(const TPatroon& P) { return DescribePatroon(P); }

constexpr TPosField<TPatroon> kPatroonLayout[] = {
    {frInt, &TPatroon::Nr},
    {frText, &TPatroon::Naam},
};

// "#2" of a profile: the sort (a checked 16-bit store) and its factors. 9.5
// reads 288 factors for the sort -289 and 864 for -865; at most 3456.
void ReadPatroonFactors(TPosReader& R, TFieldCursor& C, TPatroonType& Type) {
  Type.Soort = C.Int16Checked();
  int32_t soort = Type.Soort;
  if (R.AtLeast(kPosK95)) {
    static constexpr int32_t kFrom[] = {-289, -865};
    static constexpr int32_t kTo[] = {-288, -864};
    soort = MapInteger(soort, kFrom, kTo);
  }
  const int32_t count = std::min(std::abs(soort), int32_t{3456});
  for (int32_t i = 1; i <= count; ++i) Type.f[i] = C.Float();
}

constexpr TPosField<TSheet> kSheetLayout[] = {
    {frInt, &TSheet::Nr},
    {frText, &TSheet::Naam},
    {frInt, &TSheet::Kleur},
    {frSkipInt, {}},
    {frInt, &TSheet::GrofRasterBreedte},
    {frInt, &TSheet::GrofRasterHoogte},
};

std::string DescribeSheetRef(const TSheet& S) { return DescribeSheet(S); }

}  // namespace

// ---- Header sections ----

void ReadOptionsSection(TPosReader& R) {
  std::string key;
  std::string_view value;
  ReadRawLines(R, [&](const std::string& Line) {
    if (SplitKeyLine(Line, key, value) && key == "CURRENCY") R.Netwerk.Valuta = value;
  });
}

void ReadPropertiesSection(TPosReader& R) {
  TNetwerkEigenschappen& e = *R.Netwerk.Eigenschappen;
  struct TTextKey {
    std::string_view Key;
    std::string TNetwerkEigenschappen::*Field;
  };
  static constexpr TTextKey kTextKeys[] = {
      {"CUSTOMER", &TNetwerkEigenschappen::Klant},       {"PLACE", &TNetwerkEigenschappen::Plaats},
      {"REGION", &TNetwerkEigenschappen::Regio},         {"COUNTRY", &TNetwerkEigenschappen::Land},
      {"PROJECT", &TNetwerkEigenschappen::Project},      {"DESCRIPTION", &TNetwerkEigenschappen::Omschrijving},
      {"VERSION", &TNetwerkEigenschappen::Versie},       {"STATE", &TNetwerkEigenschappen::Status},
      {"BY", &TNetwerkEigenschappen::Door},
  };
  std::string key;
  std::string_view value;
  ReadRawLines(R, [&](const std::string& Line) {
    if (!SplitKeyLine(Line, key, value)) return;
    for (const TTextKey& k : kTextKeys) {
      if (key == k.Key) {
        e.*k.Field = value;
        return;
      }
    }
    if (key == "DATE") {
      e.Datum = TextToFloatOrZero(value);
    } else if (key == "INVISIBLE") {
      AppendOnce(e.OnzichtbareKenmerken, value);
    } else if (key == "ASKHISTORY") {
      e.HistorieVragen = TextToBooleanOrRaise(value);
    } else if (key == "SAVEHISTORY") {
      e.HistorieAltijd = TextToBooleanOrRaise(value);
    } else if (key == "HISTORY") {
      e.Historie.emplace_back(value);
    } else if (key == "USER") {
      AppendOnce(e.Gebruikers, value);
    }
  });
}

void ReadCommentSection(TPosReader& R) {
  ReadRawLines(R, [&](const std::string& Line) { R.Netwerk.Commentaar.push_back(Line); });
}

void ReadHyperlinksSection(TPosReader& R) {
  ReadRawLines(R, [&](const std::string& Line) { R.Netwerk.Hyperlinks.push_back(Line); });
}

void ReadVariablesSection(TPosReader& R) {
  ReadRawLines(R, [&](const std::string& Line) { R.Netwerk.Variabelen.push_back(Line); });
}

void ReadCaseSection(TPosReader& R) { ReadCaseKeyValueLines(R, R.Netwerk); }

// ---- Behaviours, growths and profiles ----

// A behaviour is its "#1" record; other records are ignored.
void ReadLoadBehaviourSection(TPosReader& R) {
  static constexpr TPosFinish<TGedrag> kFinish{DescribeGedragRef, CheckGedrag,
                                               [](const TGedrag& G) { return G.Nr; },
                                               LinkInto<TGedrag, &TNetwerk::GedragLijst>};
  ReadOneLineObjects<TGedrag>(
      R,
      [&](TFieldCursor& C, bool&) {
        TOwned<TGedrag> g = CreateGedrag(&R.Netwerk);
        ReadLayout<TGedrag>(C, *g, kGedragLayout, R.Version.Index);
        return g;
      },
      kFinish, [](std::string_view, TFieldCursor&, TGedrag&) {});
}

// A growth is its "#1" record; other records are ignored.
void ReadLoadGrowthSection(TPosReader& R) {
  static constexpr TPosFinish<TGroei> kFinish{DescribeGroeiRef, CheckGroei, [](const TGroei& G) { return G.Nr; },
                                              LinkInto<TGroei, &TNetwerk::GroeiLijst>};
  ReadOneLineObjects<TGroei>(R, StartGroei, kFinish, [](std::string_view, TFieldCursor&, TGroei&) {});
}

void ReadProfileSection(TPosReader& R) {
  static constexpr TPosFinish<TPatroon> kFinish{DescribePatroonRef, CheckPatroon,
                                                [](const TPatroon& P) { return P.Nr; },
                                                LinkInto<TPatroon, &TNetwerk::PatroonLijst>};
  ReadPosObjects<TPatroon>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TPatroon> p = CreatePatroon(&R.Netwerk);
        ReadLayout<TPatroon>(C, *p, kPatroonLayout, R.Version.Index);
        p->PatroonType->Naam = C.Text();
        OfferLibraryType(*p->PatroonType, FindPatroonType, CopyPatroonType);
        return p;
      },
      [&](std::string_view Tag, TFieldCursor& C, TPatroon& P, bool&) {
        if (Tag == "#2") ReadPatroonFactors(R, C, *P.PatroonType);
      },
      [&](TOwned<TPatroon> P, bool Bad) {
        if (R.AtLeast(kPosK95)) CompletePatroonType(*P);
        FinishObject(R, std::move(P), Bad, kFinish);
      });
}

// ---- Sheets ----

// A sheet is judged on its "#1" line and stays current for the "#2" comment
// lines after it; a rejected sheet leaves none. The count of nameless sheets
// restarts with every [SHEET] header and counts a nameless sheet that is
// then rejected.
void ReadSheetSection(TPosReader& R) {
  static constexpr TPosFinish<TSheet> kFinish{DescribeSheetRef, CheckSheet, [](const TSheet& S) { return S.Nr; },
                                              LinkInto<TSheet, &TNetwerk::SheetLijst>};
  int64_t nameless = 0;
  ReadOneLineObjects<TSheet>(
      R,
      [&](TFieldCursor& C, bool&) {
        TOwned<TSheet> sheet = CreateSheet(&R.Netwerk);
        ReadLayout<TSheet>(C, *sheet, kSheetLayout, R.Version.Index);
        if (IsBlankText(sheet->Naam)) sheet->Naam = DefaultName(SheetNoun(), nameless);
        return sheet;
      },
      kFinish,
      [&](std::string_view Tag, TFieldCursor&, TSheet& Sheet) {
        // The text behind the tag and one separator, untrimmed.
        if (Tag == "#2") Sheet.Commentaar.push_back(TextAfterTag(CurrentRecordLine(R)));
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
