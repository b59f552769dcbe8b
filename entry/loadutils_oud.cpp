/*
 * Turns the numbers by which position-based network files name their objects into pointers, and
 * supplies the section headers, field routines and old growth conversion those files need. Objects
 * are found through the tables of TNetwerkLeesIndexen; a reference waits as a number or text line
 * in a work slot of the object that holds it. Once the tables are filled, ResolveNumberReferences
 * or ResolveRoleReferences walks the network, looks the numbers up and stores the pointers. Both
 * read parked slot 1 of a breaker, each expecting its own line format, so the choice must match
 * what was parked. The tables must stay filled until that pass has ended.
 */
#include "entry/loadutils_oud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "entry/loadutils.h"
#include "entry/parkedroles.h"
#include "entry/product_roles.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/dodadedo.h"
#include "platform/errors.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Section headers ----

std::string KnooppuntHeader() { return "[NODE]"; }
std::string DwTrafoHeader() { return "[THREEWINDINGSTRANSFORMER]"; }
std::string TekstHeader() { return "[TEXT]"; }
std::string KaderHeader() { return "[FRAME]"; }
std::string LegendaHeader() { return "[LEGEND]"; }
std::string GedragHeader() { return "[LOADBEHAVIOUR]"; }
std::string GroeiHeader() { return "[LOADGROWTH]"; }
std::string PatroonHeader() { return "[PROFILE]"; }
std::string SelectieHeader() { return "[SELECTION]"; }
std::string SheetHeader() { return "[SHEET]"; }
std::string RailSysteemHeader() { return "[RAILSYSTEM]"; }
std::string MutueelHeader() { return "[MUTUAL]"; }
std::string DynamischenCasusHeader() { return "[DYNAMIC CASE]"; }
std::string EigenKarakteristiekHeader() { return "[OWN CHARACTERISTIC]"; }
std::string VariantHeader() { return "[VARIANT]"; }
std::string ScenarioHeader() { return "[SCENARIO]"; }

// A branch kind outside the six listed gives an empty string, so a caller must not take the result
// for a section title without looking.
std::string TakHeader(TTakSoort Soort) {
  switch (Soort) {
    case Verbinding: return "[LINE]";
    case Kabel: return "[CABLE]";
    case Trafo: return "[TRANSFORMER]";
    case SmoorSpoel: return "[COIL]";
    case SpecialTrafo: return "[SPECIAL TRANSFORMER]";
    case Link: return "[LINK]";
    default: return {};
  }
}

std::string ElementHeader(TElementSoort Soort) {
  switch (Soort) {
    case Netvoeding: return "[SOURCE]";
    case SynGen: return "[SYNCHRONOUS GENERATOR]";
    case SynMot: return "[SYNCHRONOUS MOTOR]";
    case AsynGen: return "[ASYNCHRONOUS GENERATOR]";
    case AsynMot: return "[ASYNCHRONOUS MOTOR]";
    case Belasting: return "[LOAD]";
    case TrafoBel: return "[TRANSFORMERLOAD]";
    case Condensator: return "[SHUNTCAPACITOR]";
    case Spoel: return "[SHUNTCOIL]";
    case Nultrafo: return "[ZIGZAGCOIL]";
    case Windturbine: return "[WINDTURBINE]";
    case Aansluiting: return "[HOME]";
    case Accu: return "[ACCU]";
    case PV: return "[PV]";
    default: return {};  // a generator has no positional section
  }
}

// Kinds without a section of their own give an empty string, as in TakHeader and ElementHeader.
std::string SecundairHeader(TSecundairSoort Soort) {
  switch (Soort) {
    case Meetveld: return "[MEASURE FIELD]";
    case LastSchakelaar: return "[LOAD SWITCH]";
    case SmeltVeiligheid: return "[FUSE]";
    case VermogenSchakelaar: return "[CIRCUIT BREAKER]";
    case Verklikker: return "[INDICATOR]";
    default: return {};
  }
}

// ---- Field routines ----

void ReadHoekPunten(std::string_view Text, TOwnedList<THoekPunt>* Hoeken1, TOwnedList<THoekPunt>* Hoeken2,
                    TOwnedList<THoekPunt>* Hoeken3, bool& Error) {
  // The text is a run of tokens in which "#", "##" and "###" select a list and the other tokens
  // pair up as x and y. For example, "# 100 200 300 400 ## 500 600" gives two points to Hoeken1
  // and one to Hoeken2, each snapped to the grid.
  TTokenCursor rest(Text);
  // Indexed by selected - 1, so "#" (1) reaches Hoeken1 at index 0.
  TOwnedList<THoekPunt>* lists[3] = {Hoeken1, Hoeken2, Hoeken3};
  int selected = 0;  // 0: no list selected yet
  while (!IsBlankText(rest.Rest())) {
    const size_t before = rest.Rest().size();
    const std::string token = rest.Next();
    if (token == "#") {
      selected = 1;
    } else if (token == "##") {
      selected = 2;
    } else if (token == "###") {
      // Tokens ahead of the first marker fall through this chain: they are consumed and ignored,
      // without setting Error.
      selected = 3;
    } else if (selected != 0) {
      // The flag is kept per point and only ever raises Error, so a good point later on cannot
      // wipe out an earlier failure.
      bool bad = false;
      // The x is the token already taken; the y comes from the cursor, which moves on by one more
      // token. A marker directly after an x is therefore read as its y and does not switch lists.
      const int32_t x = TextToInt(token, bad);
      const int32_t y = TokenAsInteger(rest, bad);
      if (bad) Error = true;
      auto punt = std::make_unique<THoekPunt>();
      punt->X = SnapToGrid(x);
      punt->Y = SnapToGrid(y);
      // A caller may pass nullptr for a list it does not want: the coordinates are still consumed,
      // which keeps the pairs in step, and the point is dropped.
      if (TOwnedList<THoekPunt>* list = lists[selected - 1]) list->push_back(std::move(punt));
    }
    if (rest.Rest().size() >= before) break;  // nothing consumed: stop rather than loop
  }
}

bool TextIsOne(std::string_view Text) { return Text == "1"; }

// Finds the last free-standing group of four digits and returns it when it begins with 19 or 20,
// otherwise an empty string. "1995 2003" gives "2003"; "1987 1850" gives nothing, because only the
// last group is examined.
std::string ExtractJaar(std::string_view Text) {
  // The added blanks let a year at the very start or end of the text match the pattern, which
  // needs a blank on both sides.
  const std::string padded = " " + std::string(Text) + " ";
  // Shape byte by byte: digits '9', ASCII letters 'X', everything else blank
  // (so the bytes of a multi-byte character never join a group).
  std::string byteShape(padded.size(), ' ');
  for (size_t i = 0; i < padded.size(); ++i) {
    const char c = padded[i];
    if (c >= '0' && c <= '9')
      byteShape[i] = '9';
    else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      byteShape[i] = 'X';
  }
  // Punctuation has become a blank in the shape, so "12-1998" matches, while "A1998" and "19987"
  // do not: a letter or a fifth digit touches the group.
  const size_t pos = byteShape.rfind(" 9999 ");
  if (pos == std::string::npos) return {};
  // The shape has one byte for each byte of padded, so a position in one holds for the other; the
  // 1 skips the leading blank of the match.
  std::string jaar = padded.substr(pos + 1, 4);
  if (jaar.starts_with("19") || jaar.starts_with("20")) return jaar;
  return {};
}

// Reduces three currents to the one that MinPositive3 picks and records the others in the note of
// the connection, so that no positive value disappears unnoticed. If 150 is kept out of 200, 150
// and 200, the note names Inom1 and Inom3 with 200 A each.
double MergeInom(TVerbinding& Verbinding, double Inom1, double Inom2, double Inom3) {
  const double kept = MinPositive3(Inom1, Inom2, Inom3);
  const double values[3] = {Inom1, Inom2, Inom3};
  static const char* const names[3] = {"Inom1 (", "Inom2 (", "Inom3 ("};
  std::string joined;
  for (int i = 0; i < 3; ++i) {
    // Zero and negative values count as not given. A value equal to the kept one is left out too,
    // as nothing is lost with it.
    if (values[i] > 0 && values[i] != kept) {
      if (!joined.empty()) joined += " & ";
      joined += names[i] + FloatToText(values[i]) + " A)";
    }
  }
  if (!joined.empty()) {
    // The separator occurs only when at least two values were joined, so it decides between the
    // plural and the singular verb.
    const bool several = joined.find('&') != std::string::npos;
    AppendTextLine(Verbinding.Notitie,
                   joined + " " + Vertaal(several ? "zijn" : "is") + " " + Vertaal("vervallen."));
  }
  return kept;
}

namespace {

// A value of the particulars; 0 when absent, not a number or not finite.
double NotesNumber(const TStringList& Bijzonderheden, std::string_view Key) {
  bool error = false;
  const double v = TextToFloat(GetBijzonderhedenValues(Bijzonderheden, Key), error);
  // A NaN or infinity would slip past the comparisons with 0 in ReadSpecialTrafoUk0, so it is
  // turned into 0, the mark for "not given".
  return (error || !std::isfinite(v)) ? 0.0 : v;
}

}  // namespace

// Fills the three Uk0 values of the type from the particulars and, for the two kinds tested below,
// derives those still 0 from Z0. Soort, Unom1, Snom and Z0 of the type and the particulars must be
// in place before the call. Existing Uk0 values are overwritten, with 0 when the particulars have
// none.
void ReadSpecialTrafoUk0(TSpecialTrafo& SpecialTrafo) {
  if (!SpecialTrafo.SpecialTrafoType) return;
  TSpecialTrafotype& t = *SpecialTrafo.SpecialTrafoType;
  t.Uk0_12 = NotesNumber(SpecialTrafo.Bijzonderheden, "uk012");
  t.Uk0_13 = NotesNumber(SpecialTrafo.Bijzonderheden, "uk013");
  t.Uk0_23 = NotesNumber(SpecialTrafo.Bijzonderheden, "uk023");
  if (t.Soort != stSpaarYNa0 && t.Soort != stSpaarYNa0asym) return;
  // Without a base impedance there is nothing to derive the values from.
  if (t.Unom1 == 0 || t.Snom == 0) return;
  // Z0 relative to the base impedance Unom1 squared over Snom. With Unom1 150, Snom 100 and Z0
  // 22.5 the base is 225 and e is 0.1, which makes full 10 and half 5.
  const double e = t.Z0 / (t.Unom1 * t.Unom1 / t.Snom);
  const double full = e * 100;
  const double half = e / 2 * 100;
  // Extreme inputs can overflow the division. Both results are checked before the first
  // assignment, so the type never ends up with only some of its values derived.
  if (!std::isfinite(full) || !std::isfinite(half)) return;
  // A value from the particulars wins over the derived one; 0 is taken as absent, so an explicit 0
  // there is replaced as well.
  if (t.Uk0_12 == 0) t.Uk0_12 = full;
  if (t.Uk0_13 == 0) t.Uk0_13 = half;
  if (t.Uk0_23 == 0) t.Uk0_23 = half;
}

// ---- Read-number tables ----

void ClearLeesIndexen(TNetwerkLeesIndexen& Indexen) {
  // A table added to TNetwerkLeesIndexen needs its line here; otherwise numbers of an earlier read
  // would still lead to the objects of that read.
  Indexen.SheetIndex.Clear();
  Indexen.KnoopIndex.Clear();
  Indexen.LinkIndex.Clear();
  Indexen.KabelIndex.Clear();
  Indexen.VerbindingIndex.Clear();
  Indexen.SmoorspoelIndex.Clear();
  Indexen.TrafoIndex.Clear();
  Indexen.SpecialTrafoIndex.Clear();
  Indexen.DwTrafoIndex.Clear();
  Indexen.MeetveldIndex.Clear();
  Indexen.LastSchakelaarIndex.Clear();
  Indexen.SmeltveiligheidIndex.Clear();
  Indexen.VermogenSchakelaarIndex.Clear();
  Indexen.VerklikkerIndex.Clear();
  Indexen.GedragIndex.Clear();
  Indexen.GroeiIndex.Clear();
  Indexen.PatroonIndex.Clear();
  Indexen.GMTypeIndex.Clear();
  Indexen.TekstIndex.Clear();
  Indexen.KaderIndex.Clear();
  Indexen.LegendaIndex.Clear();
  // The lists per node have their own function, so they can be released while the number tables
  // stay in use.
  FreeVeldLists(Indexen);
}

void FreeVeldLists(TNetwerkLeesIndexen& Indexen) {
  Indexen.SchakelaarInVeld.Clear();
  Indexen.BeveiligingInVeld.Clear();
  Indexen.VerklikkerInVeld.Clear();
  Indexen.MeetveldInVeld.Clear();
}

// Looks only; SheetByNumber is the one that creates a sheet when the number has none.
TSheet* FindSheetByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.SheetIndex.Get(Nr); }
TKnooppunt* KnooppuntByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.KnoopIndex.Get(Nr); }
TLink* LinkByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.LinkIndex.Get(Nr); }
TKabel* KabelByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.KabelIndex.Get(Nr); }
TVerbinding* VerbindingByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.VerbindingIndex.Get(Nr); }
TSmoorSpoel* SmoorspoelByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.SmoorspoelIndex.Get(Nr); }
TTrafo* TrafoByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.TrafoIndex.Get(Nr); }
TSpecialTrafo* SpecialTrafoByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.SpecialTrafoIndex.Get(Nr); }
TDwTrafo* DwTrafoByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.DwTrafoIndex.Get(Nr); }
TMeetveld* MeetveldByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.MeetveldIndex.Get(Nr); }
TLastSchakelaar* LastSchakelaarByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) {
  return I.LastSchakelaarIndex.Get(Nr);
}
TSmeltVeiligheid* SmeltveiligheidByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) {
  return I.SmeltveiligheidIndex.Get(Nr);
}
TVermogenSchakelaar* VermogenSchakelaarByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) {
  return I.VermogenSchakelaarIndex.Get(Nr);
}
TVerklikker* VerklikkerByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.VerklikkerIndex.Get(Nr); }
TTekst* TekstByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.TekstIndex.Get(Nr); }
TKader* KaderByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.KaderIndex.Get(Nr); }
TLegenda* LegendaByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) { return I.LegendaIndex.Get(Nr); }

// The built-in numbers are answered from the built-ins alone, whatever the
// file stored under them.
TGedrag* GedragByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) {
  switch (Nr) {
    case 0: return DefaultGedrag();
    case -1: return ConstPQGedrag();
    case -2: return ConstIGedrag();
    case -3: return ConstYGedrag();
    case -4: return WonenGedrag();
    case -5: return ZakelijkGedrag();
    case -6: return IndustrieGedrag();
    default: return I.GedragIndex.Get(Nr);
  }
}

// The built-in numbers are not contiguous: -6 to -14 go to the table like ordinary numbers, while
// -15 is built in. As with the behaviours, a built-in number never reaches the table.
TGroei* GroeiByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) {
  switch (Nr) {
    case 0: return GeenGroei();
    case -1: return TeVerlatenEenProcentGroei();
    case -2: return TeVerlatenTweeProcentGroei();
    case -3: return TeVerlatenDrieProcentGroei();
    case -4: return TeVerlatenVierProcentGroei();
    case -5: return TeVerlatenVijfProcentGroei();
    case -15: return TeVerlatenAnderhalfProcentGroei();
    default: return I.GroeiIndex.Get(Nr);
  }
}

// Only 0, -1 and -2 are built in; other negative numbers are looked up in the table.
TPatroon* PatroonByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) {
  switch (Nr) {
    case 0: return DefaultPatroon();
    case -1: return MiddagPatroon();
    case -2: return AvondPatroon();
    default: return I.PatroonIndex.Get(Nr);
  }
}

// Gives the sheet of this number and creates it when the table has none, so an object may name a
// sheet that has not been defined. Number 7 then yields a grey sheet named with the translated
// "Blad" followed by 7. A number outside the table's range gives nullptr and creates nothing, so
// callers must allow for that.
TSheet* SheetByNumber(TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk, int32_t Nr) {
  if (!Indexen.SheetIndex.InRange(Nr)) return nullptr;
  if (TSheet* found = Indexen.SheetIndex.Get(Nr)) return found;
  TOwned<TSheet> sheet = CreateSheet(&Netwerk);
  sheet->Nr = Nr;
  sheet->Naam = Vertaal("Blad") + " " + std::to_string(Nr);
  sheet->Kleur = 0xF0F0F0;
  // The plain pointer is taken before the move, which leaves the local owner empty; from then on
  // the network's list owns the sheet.
  TSheet* result = sheet.get();
  Netwerk.SheetLijst.push_back(std::move(sheet));
  // Entering the sheet makes the next request for this number return the same one instead of
  // adding a duplicate.
  Indexen.SheetIndex.Set(Nr, result);
  return result;
}

// Elements have no table of their own: they are numbered within their node, so the node is looked
// up first and then searched by kind and sub-number. An unknown node gives nullptr.
TElement* ElementByNumber(const TNetwerkLeesIndexen& Indexen, TElementSoort Soort, int32_t KnoopNr, int32_t SubNr) {
  const TKnooppunt* knoop = KnooppuntByNumber(Indexen, KnoopNr);
  if (knoop == nullptr) return nullptr;
  return FindElementBySoortAndSubNr(knoop, Soort, SubNr);
}

// Decodes a reference made of a kind letter and a number; "$5" is fuse 5. For an element the
// letter is followed by node and sub-number, so 12.3 after the letter means element 3 of node 12.
// An empty text, an unknown letter or a number without an object is not an error here but gives
// nullptr or whatever the table holds.
TKetmarObject* ObjectByReference(const TNetwerkLeesIndexen& I, std::string_view Reference) {
  if (Reference.empty()) return nullptr;
  const unsigned char first = static_cast<unsigned char>(Reference[0]);
  if (first >= 0x80) return nullptr;  // every kind letter is ASCII
  const TChar letter = first;
  // A copy that can be changed, since the token readers take what they read off the front of the
  // text.
  std::string rest(Reference.substr(1));
  switch (LetterToKetmarObjectSoort(letter)) {
    case Knooppunt: return KnooppuntByNumber(I, TokenAsIntegerOrZero(rest));
    // The letter is used twice: first for the broad kind, then for the branch kind, which decides
    // whose number table applies. The same number may exist in several of these tables.
    case Tak: {
      const int32_t nr = TokenAsIntegerOrZero(rest);
      switch (LetterToTakSoort(letter)) {
        case Verbinding: return VerbindingByNumber(I, nr);
        case Kabel: return KabelByNumber(I, nr);
        case Trafo: return TrafoByNumber(I, nr);
        case SmoorSpoel: return SmoorspoelByNumber(I, nr);
        case SpecialTrafo: return SpecialTrafoByNumber(I, nr);
        case Link: return LinkByNumber(I, nr);
        default: return nullptr;
      }
    }
    case DwTrafo: return DwTrafoByNumber(I, TokenAsIntegerOrZero(rest));
    case Secundair: {
      const int32_t nr = TokenAsIntegerOrZero(rest);
      switch (LetterToSecundairSoort(letter)) {
        case Meetveld: return MeetveldByNumber(I, nr);
        case LastSchakelaar: return LastSchakelaarByNumber(I, nr);
        case SmeltVeiligheid: return SmeltveiligheidByNumber(I, nr);
        case VermogenSchakelaar: return VermogenSchakelaarByNumber(I, nr);
        case Verklikker: return VerklikkerByNumber(I, nr);
        default: return nullptr;
      }
    }
    case Tekst: return TekstByNumber(I, TokenAsIntegerOrZero(rest));
    case Kader: return KaderByNumber(I, TokenAsIntegerOrZero(rest));
    case Legenda: return LegendaByNumber(I, TokenAsIntegerOrZero(rest));
    case Element: {
      // Both parts are needed; without a dot the node cannot be told from the sub-number and the
      // reference finds nothing.
      const size_t dot = rest.find('.');
      if (dot == std::string::npos) return nullptr;
      std::string knoopText = rest.substr(0, dot);
      std::string subText = rest.substr(dot + 1);
      const int32_t knoopNr = TokenAsIntegerOrZero(knoopText);
      const int32_t subNr = TokenAsIntegerOrZero(subText);
      return ElementByNumber(I, LetterToElementSoort(letter), knoopNr, subNr);
    }
    default: return nullptr;
  }
}

namespace {

// Appends Obj to the list of one node, creating the list at the first entry. The list holds plain
// pointers and does not filter duplicates. A node number outside the index range raises the range
// error.
void AddInVeld(TVeldIndex& Veld, int32_t KnoopNr, TObject* Obj) {
  if (KnoopNr < TVeldIndex::Low || KnoopNr > TVeldIndex::High) throw ERangeError();
  // Slots count from 0 while node numbers start at Low, hence the subtraction; the range check
  // above keeps the difference from going negative before the cast.
  auto& list = Veld.Lists.At(static_cast<size_t>(KnoopNr - TVeldIndex::Low));
  if (!list) list = std::make_unique<TRefList<TObject>>();
  list->push_back(Obj);
}

// Unlike AddInVeld this never raises: a node number out of range simply has no entries.
bool HasInVeld(const TVeldIndex& Veld, int32_t KnoopNr, const TObject* Obj) {
  if (KnoopNr < TVeldIndex::Low || KnoopNr > TVeldIndex::High) return false;
  const auto* list = Veld.Lists.Find(static_cast<size_t>(KnoopNr - TVeldIndex::Low));
  // There are two ways to have nothing: no slot was found, or the slot holds no list yet. Both
  // must be tested before the search dereferences the list.
  return list != nullptr && *list && std::find((*list)->begin(), (*list)->end(), Obj) != (*list)->end();
}

}  // namespace

void AddSchakelaarInVeld(TNetwerkLeesIndexen& I, int32_t KnoopNr, TObject* Obj) {
  AddInVeld(I.SchakelaarInVeld, KnoopNr, Obj);
}
void AddBeveiligingInVeld(TNetwerkLeesIndexen& I, int32_t KnoopNr, TObject* Obj) {
  AddInVeld(I.BeveiligingInVeld, KnoopNr, Obj);
}
void AddVerklikkerInVeld(TNetwerkLeesIndexen& I, int32_t KnoopNr, TObject* Obj) {
  AddInVeld(I.VerklikkerInVeld, KnoopNr, Obj);
}
void AddMeetveldInVeld(TNetwerkLeesIndexen& I, int32_t KnoopNr, TObject* Obj) {
  AddInVeld(I.MeetveldInVeld, KnoopNr, Obj);
}
bool HasSchakelaarInVeld(const TNetwerkLeesIndexen& I, int32_t KnoopNr, const TObject* Obj) {
  return HasInVeld(I.SchakelaarInVeld, KnoopNr, Obj);
}
bool HasBeveiligingInVeld(const TNetwerkLeesIndexen& I, int32_t KnoopNr, const TObject* Obj) {
  return HasInVeld(I.BeveiligingInVeld, KnoopNr, Obj);
}
bool HasVerklikkerInVeld(const TNetwerkLeesIndexen& I, int32_t KnoopNr, const TObject* Obj) {
  return HasInVeld(I.VerklikkerInVeld, KnoopNr, Obj);
}
bool HasMeetveldInVeld(const TNetwerkLeesIndexen& I, int32_t KnoopNr, const TObject* Obj) {
  return HasInVeld(I.MeetveldInVeld, KnoopNr, Obj);
}

// ---- Resolution of parked references ----

TParkedLines* ParkedLines(TKetmarObject& Obj, int Slot) {
  // The slot keeps ownership, so the pointer is valid only until FreeParked is called on that
  // slot. Contents of another class raise the cast error.
  return CheckedCast<TParkedLines>(Obj.DevObject[Slot].Parked.get());
}

// Clears both the owned object and the plain reference of the slot, so neither remains after
// resolution. Call it only when the loop over the parked lines has ended.
void FreeParked(TKetmarObject& Obj, int Slot) {
  Obj.DevObject[Slot].Parked.reset();
  Obj.DevObject[Slot].Ref = nullptr;
}

// Strict, unlike the token readers that give zero: an unreadable parked number raises an error
// that carries the text.
int32_t ParkedNumber(const std::string& Text) {
  bool error = false;
  const int32_t v = TextToInt(Text, error);
  if (error) RaiseInvalidInteger(Text);
  return v;
}

namespace {

// An index of a breaker entry; one outside the 16-bit field is the range
// error, never a truncated or replaced index.
int16_t EntryIndex(int32_t v) {
  // 32767 still passes and 32768 raises. The check must come before the cast, which would
  // otherwise wrap the value.
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) throw ERangeError();
  return static_cast<int16_t>(v);
}

// Accepts two forms. A line that is one integer names just the breaker and leaves both indexes at
// their defaults; otherwise three tokens follow each other, so 2, 14 and 3 mean own protection 2,
// breaker 14 and its protection 3.
void AddBlokkeer(const TNetwerkLeesIndexen& I, TVermogenSchakelaar& Vs, const std::string& Line) {
  int32_t nr = 0;
  TBlokkeerBeveiliging entry;
  if (TryTextToInt(Line, nr)) {
    entry.BlokkeerSchakelaar = VermogenSchakelaarByNumber(I, nr);
  } else {
    std::string rest = Line;
    // The three reads must keep this order, as each takes the next token off rest. An index out of
    // range raises even when the breaker turns out to be unknown.
    entry.BeveiligingIndex = EntryIndex(TokenAsIntegerOrZero(rest));
    entry.BlokkeerSchakelaar = VermogenSchakelaarByNumber(I, TokenAsIntegerOrZero(rest));
    entry.BlokkeerBeveiligingIndex = EntryIndex(TokenAsIntegerOrZero(rest));
  }
  // A number without a breaker drops the whole entry, so stored entries have a non-null breaker.
  if (entry.BlokkeerSchakelaar != nullptr) Vs.BlokkeerBeveiligingen.push_back(entry);
}

// Same two forms as AddBlokkeer, but with at most two parts: 1 and 14 mean own protection 1 and
// breaker 14.
void AddMeeneem(const TNetwerkLeesIndexen& I, TVermogenSchakelaar& Vs, const std::string& Line) {
  int32_t nr = 0;
  TMeeneemSchakelaar entry;
  if (TryTextToInt(Line, nr)) {
    entry.MeeneemSchakelaar = VermogenSchakelaarByNumber(I, nr);
  } else {
    std::string rest = Line;
    entry.BeveiligingIndex = EntryIndex(TokenAsIntegerOrZero(rest));
    entry.MeeneemSchakelaar = VermogenSchakelaarByNumber(I, TokenAsIntegerOrZero(rest));
  }
  if (entry.MeeneemSchakelaar != nullptr) Vs.MeeneemSchakelaars.push_back(entry);
}

// An optional sign and decimal digits, nothing else.
bool IsPlainDecimal(std::string_view Text) {
  size_t i = !Text.empty() && (Text[0] == '+' || Text[0] == '-') ? 1 : 0;
  // An empty text or a lone sign has no digits and is refused; without this test the loop would
  // run zero times and accept it.
  if (i == Text.size()) return false;
  for (; i < Text.size(); ++i)
    if (Text[i] < '0' || Text[i] > '9') return false;
  return true;
}

// A measuring point of a differential protection: a plain decimal number is
// a breaker number; anything else a reference, so that "$5" is fuse 5 and not
// the hexadecimal breaker 5. A reference to an object that is no secondary
// object raises the invalid-cast error.
void AddAnderMeetpunt(const TNetwerkLeesIndexen& I, TVermogenSchakelaar& Vs, const std::string& Line) {
  int32_t nr = 0;
  TSecundair* found = nullptr;
  if (IsPlainDecimal(Line)) {
    // The digits can still form a number that TryTextToInt refuses; found then stays null and
    // nothing is added.
    if (TryTextToInt(Line, nr)) found = VermogenSchakelaarByNumber(I, nr);
  } else {
    found = CheckedCast<TSecundair>(ObjectByReference(I, Line));
  }
  if (found != nullptr) Vs.Differentiaal.AndereMeetpunten.push_back(found);
}

// Reads breaker numbers from Text until it is used up and appends those that exist; unknown
// numbers are passed over without an error.
void AddReserve(const TNetwerkLeesIndexen& I, TVermogenSchakelaar& Vs, std::string& Text) {
  while (!IsBlankText(Text)) {
    const size_t before = Text.size();
    // The read inside the condition also shortens Text, which is what moves the loop forward.
    if (TVermogenSchakelaar* found = VermogenSchakelaarByNumber(I, TokenAsIntegerOrZero(Text)))
      Vs.ReserveSchakelaars.push_back(found);
    // Ends the loop when a read took nothing off the text, which would otherwise repeat forever.
    if (Text.size() >= before) break;
  }
  // The parked text is emptied even after an early stop, so a second pass does not add the same
  // breakers again.
  Text.clear();
}

// Every object that may hold parked references, in the order of resolution.
template <class Visit>
void VisitParkedObjects(TNetwerk& Netwerk, Visit visit) {
  // The range loops hold iterators into the network's lists, so visit may change the objects but
  // must not add to or remove from these lists.
  for (auto& knoop : Netwerk.KnoopLijst) {
    visit(*knoop);
    for (auto& element : knoop->ElementLijst) visit(*element);
  }
  for (auto& tak : Netwerk.TakLijst) visit(*tak);
  for (auto& dw : Netwerk.DwTrafoLijst) visit(*dw);
  for (auto& sec : Netwerk.SecundairLijst) visit(*sec);
}

void ResolveNumbersOf(const TNetwerkLeesIndexen& I, TKetmarObject& Obj) {
  auto knoop = [&I](int32_t nr) { return KnooppuntByNumber(I, nr); };
  auto meetveld = [&I](int32_t nr) { return MeetveldByNumber(I, nr); };
  // The tests are on the exact class, and a slot number has meaning only within its class: slot 1
  // is the control node of a TSynGen but the master transformer of a TTrafo. What parks a number
  // must use the same slot as the branch that resolves it here. Classes without a branch are left
  // alone.
  if (IsExactly<TKnooppunt>(&Obj)) {
    productroles::ResolveKnooppuntNumberSlots(I, *CheckedCast<TKnooppunt>(&Obj));
  } else if (IsExactly<TSynGen>(&Obj)) {
    TSynGen& e = *CheckedCast<TSynGen>(&Obj);
    ResolveIntSlot(e, 1, [&](int32_t nr) { e.RegelKnooppunt = knoop(nr); });
    ResolveIntSlot(e, 2, [&](int32_t nr) { e.AardingsKnooppunt = knoop(nr); });
  } else if (IsExactly<TSynMot>(&Obj)) {
    TSynMot& e = *CheckedCast<TSynMot>(&Obj);
    ResolveIntSlot(e, 2, [&](int32_t nr) { e.AardingsKnooppunt = knoop(nr); });
  } else if (IsExactly<TBelasting>(&Obj)) {
    TBelasting& e = *CheckedCast<TBelasting>(&Obj);
    ResolveIntSlot(e, 2, [&](int32_t nr) { e.AardingsKnooppunt = knoop(nr); });
    productroles::ResolveBelastingNumberSlots(I, e);
  } else if (IsExactly<TCondensator>(&Obj)) {
    TCondensator& e = *CheckedCast<TCondensator>(&Obj);
    ResolveIntSlot(e, 2, [&](int32_t nr) { e.AardingsKnooppunt = knoop(nr); });
    ResolveIntSlot(e, 3, [&](int32_t nr) { e.ActiefFilter.Meetveld = meetveld(nr); });
  } else if (IsExactly<TSpoel>(&Obj)) {
    TSpoel& e = *CheckedCast<TSpoel>(&Obj);
    ResolveIntSlot(e, 2, [&](int32_t nr) { e.AardingsKnooppunt = knoop(nr); });
  } else if (IsExactly<TNultrafo>(&Obj)) {
    TNultrafo& e = *CheckedCast<TNultrafo>(&Obj);
    ResolveIntSlot(e, 2, [&](int32_t nr) { e.AardingsKnooppunt = knoop(nr); });
  } else if (IsExactly<TWindturbine>(&Obj)) {
    TWindturbine& e = *CheckedCast<TWindturbine>(&Obj);
    // Slot number and measure field index are the same, both from 1 to 3, so slot 2 fills
    // Meetvelden[2].
    for (int s = 1; s <= 3; ++s)
      ResolveIntSlot(e, s, [&](int32_t nr) { e.Inverter.PIregeling.Meetvelden[s] = meetveld(nr); });
  } else if (IsExactly<TAccu>(&Obj)) {
    TAccu& e = *CheckedCast<TAccu>(&Obj);
    // Only the first measure field is resolved for this class, in contrast to the three of
    // TWindturbine and TPV.
    ResolveIntSlot(e, 1, [&](int32_t nr) { e.Inverter.PIregeling.Meetvelden[1] = meetveld(nr); });
  } else if (IsExactly<TPV>(&Obj)) {
    TPV& e = *CheckedCast<TPV>(&Obj);
    for (int s = 1; s <= 3; ++s)
      ResolveIntSlot(e, s, [&](int32_t nr) { e.Inverter.PIregeling.Meetvelden[s] = meetveld(nr); });
  } else if (IsExactly<TTrafo>(&Obj)) {
    TTrafo& t = *CheckedCast<TTrafo>(&Obj);
    ResolveIntSlot(t, 1, [&](int32_t nr) { t.SpanningsRegeling.MeesterTrafo = TrafoByNumber(I, nr); });
    ResolveIntSlot(t, 2, [&](int32_t nr) { t.AardingsKnooppunt1 = knoop(nr); });
    ResolveIntSlot(t, 3, [&](int32_t nr) { t.AardingsKnooppunt2 = knoop(nr); });
    // The integer slots 1 to 3 hold the other three numbers; the one of the control node comes
    // from real slot 1 and needs the matching resolver.
    ResolveRealSlot(t, 1, [&](int32_t nr) { t.SpanningsRegeling.RegelKnooppunt = knoop(nr); });
  } else if (IsExactly<TDwTrafo>(&Obj)) {
    TDwTrafo& d = *CheckedCast<TDwTrafo>(&Obj);
    ResolveIntSlot(d, 1, [&](int32_t nr) { d.SpanningsRegeling.MeesterTrafo = DwTrafoByNumber(I, nr); });
  } else if (IsExactly<TVermogenSchakelaar>(&Obj)) {
    TVermogenSchakelaar& vs = *CheckedCast<TVermogenSchakelaar>(&Obj);
    // These lines are bare entries, not role lines as in ResolveRoleLines, though they sit in the
    // same slot. Slot 1 holds blocking entries, slot 2 transfer-trip entries and slot 3 measuring
    // points.
    if (TParkedLines* lines = ParkedLines(vs, 1)) {
      for (const std::string& line : lines->Lines) AddBlokkeer(I, vs, line);
      // Freed only after the loop, because lines points into the slot. Once it is empty, a
      // repeated pass finds nothing and adds no duplicates.
      FreeParked(vs, 1);
    }
    // The reserve breakers are parked as one text of numbers in a string slot, not as a list of
    // lines.
    AddReserve(I, vs, vs.DevString[2]);
    if (TParkedLines* lines = ParkedLines(vs, 3)) {
      for (const std::string& line : lines->Lines) AddAnderMeetpunt(I, vs, line);
      FreeParked(vs, 3);
    }
    if (TParkedLines* lines = ParkedLines(vs, 2)) {
      for (const std::string& line : lines->Lines) AddMeeneem(I, vs, line);
      FreeParked(vs, 2);
    }
  }
}

// ---- The shared rows of the role lines ----

constexpr auto kKnoop = &KnooppuntByNumber;
constexpr auto kMeetveld = &MeetveldByNumber;

// Builds one table row from a role name, a field selector and a lookup by number. Selector and
// lookup are template arguments, so the row is a compile-time constant and one definition serves
// each class that has this field.
template <class Obj>
constexpr TNumberRole AardingsknooppuntLine() {
  return NumberRole<Obj, [](Obj& o) -> auto& { return o.AardingsKnooppunt; }, kKnoop>("aardingsknooppunt");
}

// Measure field I of the PI control that Regeling gives of an Obj.
template <class Obj, auto Regeling, int I>
constexpr TNumberRole MeetveldLine(std::string_view Role) {
  // The index is fixed at compile time; it must agree with the index written in the role name, as
  // the two are not linked.
  return NumberRole<Obj, [](Obj& o) -> auto& { return Regeling(o).Meetvelden[I]; }, kMeetveld>(Role);
}

// Gives the three rows shared by classes whose control has three measure fields. Regeling supplies
// the way to that control, which is all that differs between them.
template <class Obj, auto Regeling>
constexpr std::array<TNumberRole, 3> PIregelingLines() {
  return {MeetveldLine<Obj, Regeling, 1>("PIregelingmeetveld[1]"),
          MeetveldLine<Obj, Regeling, 2>("PIregelingmeetveld[2]"),
          MeetveldLine<Obj, Regeling, 3>("PIregelingmeetveld[3]")};
}

// A breaker role whose value is an entry, not a bare number.
template <void (*Add)(const TNetwerkLeesIndexen&, TVermogenSchakelaar&, const std::string&)>
void StoreEntry(const TNetwerkLeesIndexen& I, TKetmarObject& Obj, const std::string& Value) {
  // Adapts an Add function, which wants a breaker, to the general signature of a row. The cast
  // holds because these rows occur only in the table that LineRolesOf gives to breakers.
  Add(I, *CheckedCast<TVermogenSchakelaar>(&Obj), Value);
}

// The auto& return type matters: the selector must yield the control inside the object, as a copy
// would receive the pointer and then be thrown away.
constexpr auto kWindturbinePI = [](TWindturbine& e) -> auto& { return e.Inverter.PIregeling; };
constexpr auto kPVPI = [](TPV& e) -> auto& { return e.Inverter.PIregeling; };
constexpr auto kAccuPI = [](TAccu& e) -> auto& { return e.Inverter.PIregeling; };

// Role names are matched literally against the text of the file, so they must not be changed or
// translated. The measure field of this class is reached only by role; ResolveNumbersOf has no
// slot for it.
constexpr TNumberRole kSynGenLines[] = {
    NumberRole<TSynGen, [](TSynGen& g) -> auto& { return g.RegelKnooppunt; }, kKnoop>("regelknooppunt"),
    NumberRole<TSynGen, [](TSynGen& g) -> auto& { return g.RegelMeetveld; }, kMeetveld>("regelmeetveld"),
    AardingsknooppuntLine<TSynGen>(),
};
constexpr TNumberRole kSynMotLines[] = {
    NumberRole<TSynMot, [](TSynMot& m) -> auto& { return m.RegelMeetveld; }, kMeetveld>("regelmeetveld"),
    AardingsknooppuntLine<TSynMot>(),
};
constexpr TNumberRole kBelastingLines[] = {AardingsknooppuntLine<TBelasting>()};
constexpr TNumberRole kCondensatorLines[] = {
    AardingsknooppuntLine<TCondensator>(),
    NumberRole<TCondensator, [](TCondensator& c) -> auto& { return c.ActiefFilter.Meetveld; }, kMeetveld>(
        "actieffiltermeetveld"),
};
constexpr TNumberRole kSpoelLines[] = {AardingsknooppuntLine<TSpoel>()};
constexpr TNumberRole kNultrafoLines[] = {AardingsknooppuntLine<TNultrafo>()};
constexpr auto kWindturbineLines = PIregelingLines<TWindturbine, kWindturbinePI>();
constexpr auto kPVLines = PIregelingLines<TPV, kPVPI>();
// One row under a role name of its own, without an index, which still fills Meetvelden[1].
constexpr TNumberRole kAccuLines[] = {MeetveldLine<TAccu, kAccuPI, 1>("Pregelingmeetveld")};
// The roles cover the same four references as the number slots of TTrafo in ResolveNumbersOf; a
// new one may need adding in both places.
constexpr TNumberRole kTrafoLines[] = {
    NumberRole<TTrafo, [](TTrafo& t) -> auto& { return t.SpanningsRegeling.MeesterTrafo; }, &TrafoByNumber>(
        "meestertrafo"),
    NumberRole<TTrafo, [](TTrafo& t) -> auto& { return t.AardingsKnooppunt1; }, kKnoop>("aardingsknooppunt1"),
    NumberRole<TTrafo, [](TTrafo& t) -> auto& { return t.AardingsKnooppunt2; }, kKnoop>("aardingsknooppunt2"),
    NumberRole<TTrafo, [](TTrafo& t) -> auto& { return t.SpanningsRegeling.RegelKnooppunt; }, kKnoop>(
        "spanningsregelknooppunt"),
};
constexpr TNumberRole kDwTrafoLines[] = {
    NumberRole<TDwTrafo, [](TDwTrafo& d) -> auto& { return d.SpanningsRegeling.MeesterTrafo; }, &DwTrafoByNumber>(
        "meestertrafo"),
};
// The reserve row takes a plain breaker number, but its target is a list and not a single pointer.
// The other three pass the raw text to the Add functions, which parse entries or references
// themselves.
constexpr TNumberRole kVermogenSchakelaarLines[] = {
    {"blokkeerbeveiliging", &StoreEntry<&AddBlokkeer>},
    NumberRole<TVermogenSchakelaar, [](TVermogenSchakelaar& s) -> auto& { return s.ReserveSchakelaars; },
               &VermogenSchakelaarByNumber>("reservevermogenschakelaar"),
    {"meeneemvermogenschakelaar", &StoreEntry<&AddMeeneem>},
    {"differentiaalbeveiligingandermeetpunt", &StoreEntry<&AddAnderMeetpunt>},
};

// The shared rows of an object's kind, and those of the product.
struct TLineRoles {
  // The spans own nothing; the shared ones view the constant tables above, so a TLineRoles is
  // cheap to return and copy.
  std::span<const TNumberRole> Shared;
  std::span<const TNumberRole> Product;
};

// Chooses by exact class, so a new class needs its own line here before its roles are recognised.
// Nodes have product rows only, loads have both kinds, and unlisted classes get two empty spans.
TLineRoles LineRolesOf(const TKetmarObject& Obj) {
  if (IsExactly<TKnooppunt>(&Obj)) return {{}, productroles::KnooppuntNumberRoles()};
  if (IsExactly<TSynGen>(&Obj)) return {kSynGenLines, {}};
  if (IsExactly<TSynMot>(&Obj)) return {kSynMotLines, {}};
  if (IsExactly<TBelasting>(&Obj)) return {kBelastingLines, productroles::BelastingNumberRoles()};
  if (IsExactly<TCondensator>(&Obj)) return {kCondensatorLines, {}};
  if (IsExactly<TSpoel>(&Obj)) return {kSpoelLines, {}};
  if (IsExactly<TNultrafo>(&Obj)) return {kNultrafoLines, {}};
  if (IsExactly<TWindturbine>(&Obj)) return {kWindturbineLines, {}};
  if (IsExactly<TPV>(&Obj)) return {kPVLines, {}};
  if (IsExactly<TAccu>(&Obj)) return {kAccuLines, {}};
  if (IsExactly<TTrafo>(&Obj)) return {kTrafoLines, {}};
  if (IsExactly<TDwTrafo>(&Obj)) return {kDwTrafoLines, {}};
  if (IsExactly<TVermogenSchakelaar>(&Obj)) return {kVermogenSchakelaarLines, {}};
  return {};
}

void ResolveRole(const TNetwerkLeesIndexen& I, TKetmarObject& Obj, const TLineRoles& Roles, const std::string& Role,
                 const std::string& Value) {
  // Shared rows are searched before those of the product and the first match ends the search, so a
  // product row cannot replace a shared one of the same name. A role without a row is ignored.
  for (std::span<const TNumberRole> rows : {Roles.Shared, Roles.Product})
    for (const TNumberRole& row : rows)
      if (row.Role == Role) {
        row.Store(I, Obj, Value);
        return;
      }
}

}  // namespace

// Run this after all objects have been entered in the tables, because a parked number may name an
// object that came later than the one holding it.
void ResolveNumberReferences(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  VisitParkedObjects(Netwerk, [&Indexen](TKetmarObject& Obj) { ResolveNumbersOf(Indexen, Obj); });
}

// Each line pairs a role with a value. The role "meestertrafo" with value 4 leads to transformer 4
// on a TTrafo, but to three-winding transformer 4 on a TDwTrafo, since the class selects the rows.
void ResolveRoleLines(const TNetwerkLeesIndexen& Indexen, TKetmarObject& Obj) {
  TParkedLines* lines = ParkedLines(Obj, 1);
  if (lines == nullptr) return;
  // Depends on the class alone, so one lookup serves all lines of the object.
  const TLineRoles roles = LineRolesOf(Obj);
  for (const std::string& line : lines->Lines) {
    std::string role;
    std::string value;
    // A line that does not split into a name and a value is skipped without an error, and the
    // lines after it still apply.
    if (!SplitNameValue(line, role, value)) continue;
    ResolveRole(Indexen, Obj, roles, role, value);
  }
  // The lines go even when no role matched, so objects without rows lose their list too.
  FreeParked(Obj, 1);
}

// The counterpart of ResolveNumberReferences for files that park named roles; it also needs
// completely filled tables.
void ResolveRoleReferences(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk) {
  VisitParkedObjects(Netwerk, [&Indexen](TKetmarObject& Obj) { ResolveRoleLines(Indexen, Obj); });
}

// ---- Getters by file number ----

namespace DictionaryUtils {

namespace {

// The integer of Key; false when the key is missing or holds no integer.
bool TryGetNumber(const TFieldDict& Fields, std::string_view Key, int32_t& Nr) {
  // Presence is tested first because a missing key would otherwise look like number 0, which is a
  // real number: for behaviours, growths and profiles it selects the default.
  if (!Fields.contains(Key)) return false;
  bool error = false;
  int32_t v = 0;
  TryGetInt(Fields, Key, v, error);
  if (error) return false;
  // Written only after a successful read, so the caller's variable is untouched on failure.
  Nr = v;
  return true;
}

}  // namespace

// A missing or unreadable number leaves Value as it was, but a readable number replaces it with
// the result of the lookup, which may be nullptr. The getter by GUID differs: there an unknown
// object leaves Value unchanged.
void TryGetKnooppunt(const TFieldDict& Fields, std::string_view Key, TKnooppunt*& Value,
                     const TNetwerkLeesIndexen& Indexen) {
  int32_t nr = 0;
  if (TryGetNumber(Fields, Key, nr)) Value = KnooppuntByNumber(Indexen, nr);
}

void TryGetVerbinding(const TFieldDict& Fields, std::string_view Key, TVerbinding*& Value,
                      const TNetwerkLeesIndexen& Indexen) {
  int32_t nr = 0;
  if (TryGetNumber(Fields, Key, nr)) Value = VerbindingByNumber(Indexen, nr);
}

// Goes through PatroonByNumber, so 0, -1 and -2 yield built-in profiles even when the file defines
// none.
void TryGetPatroon(const TFieldDict& Fields, std::string_view Key, TPatroon*& Value,
                   const TNetwerkLeesIndexen& Indexen) {
  int32_t nr = 0;
  if (TryGetNumber(Fields, Key, nr)) Value = PatroonByNumber(Indexen, nr);
}

// Number 0 yields the built-in GeenGroei, which is not the same as a missing key: that keeps the
// present growth.
void TryGetGroei(const TFieldDict& Fields, std::string_view Key, TGroei*& Value, const TNetwerkLeesIndexen& Indexen) {
  int32_t nr = 0;
  if (TryGetNumber(Fields, Key, nr)) Value = GroeiByNumber(Indexen, nr);
}

void TryGetGedrag(const TFieldDict& Fields, std::string_view Key, TGedrag*& Value, const TNetwerkLeesIndexen& Indexen) {
  int32_t nr = 0;
  if (TryGetNumber(Fields, Key, nr)) Value = GedragByNumber(Indexen, nr);
}

}  // namespace DictionaryUtils

// ---- Old-format holders ----

TOwned<TOudeGroei> CreateOudeGroei() {
  // The holder starts with a fresh GUID, which CopyToGroei passes on, so the converted growth has
  // an identity even if none is assigned in between.
  auto groei = std::make_unique<TOudeGroei>();
  groei->GUID = Seam().NewGUID();
  SetOudeSchalingenToOne(*groei);
  return groei;
}

namespace {

// Days from 30 December 1899 to 1 January of Year (Gregorian).
int32_t FirstOfJanuary(int32_t Year) {
  auto daysBefore = [](int32_t y) {  // days of the years 1..y-1
    const int32_t p = y - 1;
    // Whole years times 365 plus the leap days: one per four years, less one per hundred, plus one
    // per four hundred. The divisions must stay integer divisions.
    return p * 365 + p / 4 - p / 100 + p / 400;
  };
  // 1 January 1900 is day 2 of the count.
  return daysBefore(Year) - daysBefore(1900) + 2;
}

}  // namespace

// Converts the old percentages per year into 31 dated scaling factors, for 1 January of 2025 up to
// and including 2055. Earlier contents of the target's date and scaling lists are replaced.
void CopyToGroei(const TOudeGroei& OudeGroei, TGroei& Groei) {
  Groei.Deleted = OudeGroei.Deleted;
  Groei.Nr = OudeGroei.Nr;
  Groei.GUID = OudeGroei.GUID;
  Groei.Naam = OudeGroei.Naam;
  Groei.Datum.assign(31, 0);
  Groei.Schaling.assign(31, 0.0);
  for (int i = 0; i <= 30; ++i) Groei.Datum[static_cast<size_t>(i)] = FirstOfJanuary(2025 + i);
  // The start year takes its scaling unchanged: no growth is applied and no rounding takes place.
  Groei.Schaling[0] = OudeSchaling(OudeGroei, 0);
  // The growth accumulated so far, relative to the start year; it carries over from one year to
  // the next, so the loop must run in ascending order.
  double c = 1;
  for (int j = 1; j <= 30; ++j) {
    const double g = OudeGroeiPercentage(OudeGroei, j);
    // Linear growth adds to the factor and the other kind multiplies it. Two years of 10 per cent
    // give 1.1 and 1.2 when linear, but 1.1 and 1.21 when compounded.
    c = OudeGroei.GroeiSoort == bgLineair ? c + g / 100 : c * (1 + g / 100);
    // Only the stored product is rounded to three decimals; c keeps its full precision, so
    // rounding errors do not build up over the 30 years.
    Groei.Schaling[static_cast<size_t>(j)] = RoundToDecimals(OudeSchaling(OudeGroei, j) * c, 3);
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
