// The positional section readers both products read alike: header sections,
// [CASE], sheets, selections and the node presentation.
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/common/kwnode.h"
#include "formats/common/kwreader.h"
#include "formats/common/possections.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/Utils.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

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

constexpr TPosField<TSheet> kSheetLayout[] = {
    {frInt, &TSheet::Nr},
    {frText, &TSheet::Naam},
    {frInt, &TSheet::Kleur},
    {frSkipInt, {}},
    {frInt, &TSheet::GrofRasterBreedte},
    {frInt, &TSheet::GrofRasterHoogte},
};

std::string DescribeSheetRef(const TSheet& S) { return DescribeSheet(S); }
std::string DescribeKnooppunt(const TKnooppunt& K) { return DescribeKetmarObject(&K, 8); }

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

// ---- Sheets ----

// A sheet is judged on its "#1" line and stays current for the "#2" comment
// lines after it; a rejected sheet leaves none. The count of nameless sheets
// restarts with every [SHEET] header and counts a nameless sheet that is
// then rejected.
void ReadSheetRecords(TPosReader& R, bool Repair) {
  const TPosFinish<TSheet> finish{DescribeSheetRef, CheckSheet, [](const TSheet& S) { return S.Nr; },
                                  LinkInto<TSheet, &TNetwerk::SheetLijst>, false, Repair};
  int64_t nameless = 0;
  ReadOneLineObjects<TSheet>(
      R,
      [&](TFieldCursor& C, bool&) {
        TOwned<TSheet> sheet = CreateSheet(&R.Netwerk);
        ReadLayout<TSheet>(C, *sheet, kSheetLayout, R.Version.Index);
        if (IsBlankText(sheet->Naam)) sheet->Naam = DefaultName(SheetNoun(), nameless);
        return sheet;
      },
      finish,
      [&](std::string_view Tag, TFieldCursor&, TSheet& Sheet) {
        // The text behind the tag and one separator, untrimmed.
        if (Tag == "#2") Sheet.Commentaar.push_back(TextAfterTag(CurrentRecordLine(R)));
      });
}

// ---- Selections ----

void ReadSelectionRecords(TPosReader& R, bool DropEmptyTakenName) {
  int64_t nameless = 0;
  // With the option byte selections are left out: the records are passed over.
  ReadPosObjects<TSelectie>(
      R, R.Option != 0,
      [&](TFieldCursor& C, bool&) {
        TOwned<TSelectie> s = CreateSelectie();
        s->Naam = C.Text();
        if (IsBlankText(s->Naam)) s->Naam = DefaultName(SelectieNoun(), nameless);
        return s;
      },
      [&](std::string_view Tag, TFieldCursor& C, TSelectie& S, bool&) {
        if (Tag != "#2") return;
        // Found at once: only objects of earlier sections; what is not found
        // is passed by without a message.
        while (!C.AtEnd())
          if (TKetmarObject* obj = ObjectByReference(R.Tables(), C.Text())) S.KetmarObjecten.push_back(obj);
      },
      [&](TOwned<TSelectie> S, bool) {
        if (DropEmptyTakenName && S->KetmarObjecten.empty() && FindSelectieByName(R.Netwerk, S->Naam) != nullptr)
          return;
        R.Netwerk.SelectieLijst.push_back(std::move(S));
      });
}

// ---- Nodes ----

const TPosFinish<TKnooppunt> kNodeFinish{DescribeKnooppunt, CheckKnooppunt, [](const TKnooppunt& K) { return K.Nr; },
                                         LinkInto<TKnooppunt, &TNetwerk::KnoopLijst>};

TKnooppuntPresentatie* ReadNodePresentation(TPosReader& R, TFieldCursor& C, TKnooppunt& K,
                                            std::span<const TPosField<TKnooppuntPresentatie>> Look) {
  TKnooppuntPresentatie* p = AddKnooppuntPresentatie(&K, nullptr, 0, 0);
  p->Sheet = PresentationSheet(R, C);
  // A coordinate that snaps beyond 32 bits is the integer-overflow error.
  p->X = SnapToGrid(C.Int());
  p->Y = SnapToGrid(C.Int());
  p->Symbool = FileCodeToKnooppuntSymbool(C.Int());
  ReadLayout<TKnooppuntPresentatie>(C, *p, Look, R.Version.Index);
  bool unused = false;
  RoundBarSize(*p, true, unused);
  if (p->Sheet == nullptr) MarkUnplaced(*p);
  return p;
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
