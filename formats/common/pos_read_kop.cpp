// The positional section readers both products read alike: header sections,
// [CASE] and the node presentation; and the branch and
// element presentations both products read behind their own look fields.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/common/kwnode.h"
#include "formats/common/kwreader.h"
#include "formats/common/possections.h"
#include "model/ketmarobjectutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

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

// Appends Value; with Once not when List holds it already, compared ignoring
// ASCII case.
void AppendToList(TStringList& List, std::string_view Value, bool Once) {
  if (Once)
    for (const std::string& s : List)
      if (SameTextAscii(s, Value)) return;
  List.emplace_back(Value);
}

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
  ReadPropertiesRecords(R, {.RegionAndSaveHistory = true, .ListsOnce = true});
}

void ReadPropertiesRecords(TPosReader& R, const TPosPropertiesRows& Rows) {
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
      if (key == k.Key && (Rows.RegionAndSaveHistory || k.Field != &TNetwerkEigenschappen::Regio)) {
        e.*k.Field = value;
        return;
      }
    }
    if (key == "DATE") {
      e.Datum = TextToFloatOrZero(value);
    } else if (key == "INVISIBLE") {
      AppendToList(e.OnzichtbareKenmerken, value, Rows.ListsOnce);
    } else if (key == "ASKHISTORY") {
      e.HistorieVragen = TextToBooleanOrRaise(value);
    } else if (key == "SAVEHISTORY" && Rows.RegionAndSaveHistory) {
      e.HistorieAltijd = TextToBooleanOrRaise(value);
    } else if (key == "HISTORY") {
      e.Historie.emplace_back(value);
    } else if (key == "USER") {
      AppendToList(e.Gebruikers, value, Rows.ListsOnce);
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
  ReadLayout<TKnooppuntPresentatie>(C, *p, Look, R.FileVersion());
  bool unused = false;
  RoundBarSize(*p, true, unused);
  if (p->Sheet == nullptr) MarkUnplaced(*p);
  return p;
}

// ---- Branches and elements ----

namespace {

// The look of a branch presentation behind the sheet number: the fields
// before the line style and those after it.
constexpr TPosField<TTakPresentatie> kTakLookHead[] = {
    {frInt, &TTakPresentatie::Kleur},
    {frSmall, &TTakPresentatie::Grootte},
    {frShort, &TTakPresentatie::Dikte},
};
constexpr TPosField<TTakPresentatie> kTakLookTail[] = {
    {frInt, &TTakPresentatie::TekstKleur},      {frSmall, &TTakPresentatie::TekstGrootte},
    {frText, &TTakPresentatie::Lettertype},     {frShort, &TTakPresentatie::TekstStijl},
    {frBool, &TTakPresentatie::GeenTekst},      {frBool, &TTakPresentatie::TekstOpDeKop},
    {frInt, &TTakPresentatie::FirstStringsX},   {frInt, &TTakPresentatie::FirstStringsY},
    {frInt, &TTakPresentatie::SecStringsX},     {frInt, &TTakPresentatie::SecStringsY},
    {frInt, &TTakPresentatie::MidStringsX},     {frInt, &TTakPresentatie::MidStringsY},
    {frInt, &TTakPresentatie::StoringStringsX}, {frInt, &TTakPresentatie::StoringStringsY},
    {frInt, &TTakPresentatie::NotitieX},        {frInt, &TTakPresentatie::NotitieY},
    {frBool, &TTakPresentatie::FirstVlagOmgekeerd}, {frBool, &TTakPresentatie::SecVlagOmgekeerd},
};

// The look of an element presentation behind sheet and position; the
// offsets are not snapped, and the font replaces the factory's even when
// empty.
constexpr TPosField<TElementPresentatie> kElementLookHead[] = {
    {frInt, &TElementPresentatie::Kleur},
    {frSmall, &TElementPresentatie::Grootte},
    {frShort, &TElementPresentatie::Dikte},
};
constexpr TPosField<TElementPresentatie> kElementLookTail[] = {
    {frInt, &TElementPresentatie::TekstKleur},    {frSmall, &TElementPresentatie::TekstGrootte},
    {frText, &TElementPresentatie::Lettertype},   {frShort, &TElementPresentatie::TekstStijl},
    {frBool, &TElementPresentatie::GeenTekst},    {frBool, &TElementPresentatie::TekstOpDeKop},
    {frInt, &TElementPresentatie::FirstStringsX}, {frInt, &TElementPresentatie::FirstStringsY},
    {frInt, &TElementPresentatie::SymStringsX},   {frInt, &TElementPresentatie::SymStringsY},
    {frInt, &TElementPresentatie::NotitieX},      {frInt, &TElementPresentatie::NotitieY},
    {frBool, &TElementPresentatie::VlagOmgekeerd},
};

// The look of a secondary presentation behind the sheet number and the
// distance (and the fields a product's version reads after the distance);
// nothing is snapped, and the font replaces the factory's even when empty.
constexpr TPosField<TSecundairPresentatie> kSecundairLookHead[] = {
    {frBool, &TSecundairPresentatie::Overzijde},
    {frInt, &TSecundairPresentatie::Kleur},
    {frSmall, &TSecundairPresentatie::Grootte},
    {frShort, &TSecundairPresentatie::Dikte},
};
constexpr TPosField<TSecundairPresentatie> kSecundairLookTail[] = {
    {frInt, &TSecundairPresentatie::TekstKleur},  {frSmall, &TSecundairPresentatie::TekstGrootte},
    {frText, &TSecundairPresentatie::Lettertype}, {frShort, &TSecundairPresentatie::TekstStijl},
    {frBool, &TSecundairPresentatie::GeenTekst},  {frBool, &TSecundairPresentatie::TekstOpDeKop},
    {frInt, &TSecundairPresentatie::StringsX},    {frInt, &TSecundairPresentatie::StringsY},
    {frInt, &TSecundairPresentatie::NotitieX},    {frInt, &TSecundairPresentatie::NotitieY},
};

// The look of a presentation: the head, the line style (clamped to 8 bits;
// without Style read as an integer and dropped), the tail.
template <class P>
void ReadLook(TPosReader& R, TFieldCursor& C, P& Pres, std::span<const TPosField<P>> Head,
              std::span<const TPosField<P>> Tail, bool Style) {
  ReadLayout<P>(C, Pres, Head, R.FileVersion());
  if (Style)
    Pres.Stijl = C.Short();
  else
    C.Int();
  ReadLayout<P>(C, Pres, Tail, R.FileVersion());
}

}  // namespace

void ReadPosBranchPresentation(TPosReader& R, TFieldCursor& C, TTak& Tak, bool Style) {
  TTakPresentatie* p = AddTakPresentatie(&Tak, nullptr);
  p->Sheet = PresentationSheet(R, C);
  ReadLook<TTakPresentatie>(R, C, *p, kTakLookHead, kTakLookTail, Style);
  // A third corner list is read and dropped.
  ReadHoekPunten(C.Rest(), &p->FirstHoeken, &p->SecHoeken, nullptr, C.Bad);
  PlaceBranchPresentation(*p, Tak);
}

bool ReadPosBranchRecord(TPosReader& R, std::string_view Tag, TFieldCursor& C, TTak& Tak, bool Style) {
  return ReadSharedPart(R, Tag, C, Tak, [&] { ReadPosBranchPresentation(R, C, Tak, Style); });
}

void ReadPosElementPresentation(TPosReader& R, TFieldCursor& C, TElement& E, bool Style) {
  TElementPresentatie* p = AddElementPresentatie(&E, nullptr);
  p->Sheet = PresentationSheet(R, C);
  p->X = SnapToGrid(C.Int());
  p->Y = SnapToGrid(C.Int());
  ReadLook<TElementPresentatie>(R, C, *p, kElementLookHead, kElementLookTail, Style);
  p->KnooppuntPresentatie = NodePresentationOn(E.Knooppunt, p->Sheet);
  CheckHostedPresentation(*p, p->KnooppuntPresentatie);
}

void ReadPosSecundairPresentation(TPosReader& R, TFieldCursor& C, TSecundair& S, bool Style,
                                  std::span<const TPosField<TSecundairPresentatie>> AfterAfstand) {
  TSecundairPresentatie* p = AddSecundairPresentatie(&S, nullptr);
  p->Sheet = PresentationSheet(R, C);
  p->Afstand = C.Int();
  ReadLayout<TSecundairPresentatie>(C, *p, AfterAfstand, R.FileVersion());
  ReadLook<TSecundairPresentatie>(R, C, *p, kSecundairLookHead, kSecundairLookTail, Style);
  if (S.KetmarObject != nullptr) p->KetmarObjectPresentatie = FindPresentatieOnSheet(S.KetmarObject, p->Sheet);
  CheckHostedPresentation(*p, p->KetmarObjectPresentatie);
}

void ReadPosSecundairStart(TPosReader& R, TFieldCursor& C, TSecundair& S, const TPosSecundairRows& Rows) {
  ReadLayout<TSecundair>(C, S, Rows.Head, R.FileVersion());
  S.Naam = C.Text();
  S.KetmarObject = ObjectByReference(R.Tables(), C.Text());
  S.Zijde = C.Short();
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
