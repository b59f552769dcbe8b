#include "model/naming.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/Utils.h"
#include "model/netutils.h"
#include "platform/dodadedo.h"
#include "platform/guid.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

constexpr int32_t FlagNoun = 1;
constexpr int32_t FlagNaam = 2;
constexpr int32_t FlagID = 4;
constexpr int32_t FlagGUID = 8;
constexpr int32_t FlagEinden = 16;     // the nodes the object connects
constexpr int32_t FlagVelden = 32;     // the field names at those nodes
constexpr int32_t FlagShortNaam = 64;  // a node's short name, a secondary object's host

// The GUID's text appended, without a string of its own.
void AppendG(std::string& text, const TGUID& guid) {
  char g[GUIDTextLength];
  FormatGUID(guid, g);
  text.append(g, GUIDTextLength);
}

// The label of a node at an end, "?" when there is no node.
std::string L(const TKnooppunt* knooppunt) { return knooppunt != nullptr ? KnooppuntLabel(knooppunt) : "?"; }

std::string S(const TObject* obj, int32_t style) { return DescribeKetmarObject(obj, style); }

// A name or text from the file as a description shows it.
std::string Shown(std::string_view text) { return EchoText(text); }

// The text so far and x, one blank between them when both are non-blank; a
// blank text so far gives way to x, and to nothing when x is blank too.
void Join(std::string& text, std::string_view x) {
  const bool blankText = IsBlankText(text);
  if (IsBlankText(x)) {
    if (blankText) text.clear();
    return;
  }
  if (blankText) {
    text.assign(x);
  } else {
    text += ' ';
    text += x;
  }
}

// Join with the GUID's text, which is never blank.
void JoinG(std::string& text, const TGUID& guid) {
  if (IsBlankText(text))
    text.clear();
  else
    text += ' ';
  AppendG(text, guid);
}

// Join with "(<ID>)" when the object's ID is not blank.
void JoinID(std::string& text, const TObject* obj) {
  const std::string id = GetKetmarObjectID(obj);
  if (IsBlankText(id)) return;
  if (IsBlankText(text))
    text.clear();
  else
    text += ' ';
  text += '(';
  text += id;
  text += ')';
}

// The text with its first letter a capital, in place.
std::string Capitalized(std::string text) {
  if (!text.empty()) text[0] = AsciiUpper(text[0]);
  return text;
}

// "." and the field name, when field names are asked for and there is one.
void AppendVeld(std::string& text, int32_t flags, const std::string& veld) {
  if ((flags & FlagVelden) != 0 && !IsBlankText(veld)) text += "." + veld;
}

}  // namespace

// ---- Nouns ----

std::string ElementSoortNoun(TElementSoort Soort) {
  switch (Soort) {
    case Netvoeding: return Vertaal("netvoeding");
    case SynGen: return Vertaal("synchrone generator");
    case SynMot: return Vertaal("synchrone motor");
    case AsynGen: return Vertaal("asynchrone generator");
    case AsynMot: return Vertaal("asynchrone motor");
    case Belasting: return Vertaal("belasting");
    case TrafoBel: return Vertaal("transformatorbelasting");
    case Condensator: return Vertaal("condensator");
    case Spoel: return Vertaal("spoel");
    case Nultrafo: return Vertaal("nulpuntstransformator");
    case Windturbine: return Vertaal("windturbine");
    case Aansluiting: return Vertaal("aansluiting");
    case Accu: return Vertaal("accu");
    case PV: return Vertaal("PV");
    case Opwekker: return Vertaal("opwekker");
    default: return {};
  }
}

std::string ElementSoortPluralNoun(TElementSoort Soort) {
  switch (Soort) {
    case Netvoeding: return Vertaal("netvoedingen");
    case SynGen: return Vertaal("synchrone generatoren");
    case SynMot: return Vertaal("synchrone motoren");
    case AsynGen: return Vertaal("asynchrone generatoren");
    case AsynMot: return Vertaal("asynchrone motoren");
    case Belasting: return Vertaal("belastingen");
    case TrafoBel: return Vertaal("transformatorbelastingen");
    case Condensator: return Vertaal("condensatoren");
    case Spoel: return Vertaal("spoelen");
    case Nultrafo: return Vertaal("nulpuntstransformatoren");
    case Windturbine: return Vertaal("windturbines");
    case Aansluiting: return Vertaal("aansluitingen");
    case Accu: return Vertaal("accu's");
    case PV: return Vertaal("PV's");
    case Opwekker: return Vertaal("opwekkers");
    default: return {};
  }
}

std::string TakSoortNoun(TTakSoort Soort) {
  switch (Soort) {
    case Verbinding: return Vertaal("verbinding");
    case Kabel: return Vertaal("kabel");
    case Trafo: return Vertaal("transformator");
    case SmoorSpoel: return Vertaal("smoorspoel");
    case SpecialTrafo: return Vertaal("speciale transformator");
    case Link: return Vertaal("link");
    default: return {};
  }
}

std::string SecundairSoortNoun(TSecundairSoort Soort) {
  switch (Soort) {
    case Meetveld: return Vertaal("meetveld");
    case LastSchakelaar: return Vertaal("lastschakelaar");
    case SmeltVeiligheid: return Vertaal("smeltveiligheid");
    case VermogenSchakelaar: return Vertaal("vermogenschakelaar");
    case Verklikker: return Vertaal("kortsluitverklikker");
    default: return {};
  }
}

std::string ElementNoun(const TElement* Element) { return ElementSoortNoun(GetElementSoort(Element)); }
std::string TakNoun(const TTak* Tak) { return TakSoortNoun(GetTakSoort(Tak)); }
std::string SecundairNoun(const TSecundair* Secundair) { return SecundairSoortNoun(GetSecundairSoort(Secundair)); }

std::string KnooppuntNoun() { return Vertaal("knooppunt"); }
std::string DwTrafoNoun() { return Vertaal("driewikkelingstransformator"); }
std::string TekstNoun() { return Vertaal("tekst"); }
std::string KaderNoun() { return Vertaal("kader"); }
std::string LegendaNoun() { return Vertaal("legenda"); }
std::string GedragNoun() { return Vertaal("belastingsgedrag"); }
std::string GroeiNoun() { return Vertaal("groei"); }
std::string PatroonNoun() { return Vertaal("profiel"); }
std::string MutueelNoun() { return Vertaal("mutuele koppeling"); }
std::string SelectieNoun() { return Vertaal("selectie"); }
std::string VariantNoun() { return Vertaal("variant"); }
std::string VariantPluralNoun() { return Vertaal("varianten"); }
std::string ScenarioNoun() { return Vertaal("scenario"); }
std::string ScenarioPluralNoun() { return Vertaal("scenario's"); }
std::string DynamischenCasusNoun() { return Vertaal("dynamische casus"); }
std::string SheetNoun() { return Vertaal("blad"); }
std::string RailSysteemNoun() { return Vertaal("railsysteem"); }

std::string ElementSoortCountPhrase(TElementSoort Soort, int32_t Aantal, std::string_view Werkwoord) {
  const bool enkelvoud = Aantal == 1 || Aantal == -1;
  std::string result = enkelvoud ? ElementSoortNoun(Soort) : ElementSoortPluralNoun(Soort);
  if (Aantal >= 0) result = std::to_string(Aantal) + " " + result;
  if (Werkwoord == "zijn") result += " " + Vertaal(enkelvoud ? "is" : "zijn");
  else if (Werkwoord == "hebben") result += " " + Vertaal(enkelvoud ? "heeft" : "hebben");
  return result;
}

// ---- Texts of objects ----

std::string FirstTextLine(const TStringList& Lines) { return Lines.empty() ? std::string() : Lines.front(); }

std::string KnooppuntLabel(const TKnooppunt* Knooppunt) {
  if (Knooppunt == nullptr) return {};
  if (!Knooppunt->Naam.empty()) return Shown(Knooppunt->Naam);
  const std::string id = GetKetmarObjectID(Knooppunt);
  if (!id.empty()) return "(" + id + ")";
  return {};
}

// ---- Descriptions of network objects ----

std::string DescribeKetmarObject(const TObject* Obj, int32_t Style) {
  if (Style < 1 || Style > 8) return {};
  const TKetmarObjectSoort soort = GetKetmarObjectSoort(Obj);
  if (soort == GeenKetmarObjectSoort) return {};
  if (Style == 4 || Style == 6 || Style == 8) return Capitalized(DescribeKetmarObject(Obj, Style - 1));

  if (Style == 7) {
    switch (soort) {
      case Knooppunt: return DescribeKnooppuntFull(CheckedCast<TKnooppunt>(Obj));
      case Tak: return DescribeTakFull(CheckedCast<TTak>(Obj));
      case DwTrafo: return DescribeDwTrafoFull(CheckedCast<TDwTrafo>(Obj));
      case Element: return DescribeElementFull(CheckedCast<TElement>(Obj));
      case Secundair: return DescribeSecundairFull(CheckedCast<TSecundair>(Obj));
      case Tekst: return DescribeTekstFull(CheckedCast<TTekst>(Obj));
      case Kader: return DescribeKaderFull(CheckedCast<TKader>(Obj));
      case Legenda: return DescribeLegendaFull(CheckedCast<TLegenda>(Obj));
      default: return {};
    }
  }

  // Styles 1, 2, 3 and 5.
  const bool noun = Style == 3 || Style == 5;
  const bool place = Style == 2 || Style == 5;
  switch (soort) {
    case Knooppunt: {
      const TKnooppunt* k = CheckedCast<TKnooppunt>(Obj);
      return noun ? KnooppuntNoun() + " " + Shown(k->Naam) : Shown(k->Naam);
    }
    case Tak: {
      const TTak* t = CheckedCast<TTak>(Obj);
      std::string text = noun ? TakNoun(t) + " " + Shown(t->Naam) : Shown(t->Naam);
      if (place) text += ": " + S(t->FirstKnoop, 1) + " - " + S(t->SecKnoop, 1);
      return text;
    }
    case DwTrafo: {
      const TDwTrafo* d = CheckedCast<TDwTrafo>(Obj);
      std::string text = noun ? DwTrafoNoun() + " " + Shown(d->Naam) : Shown(d->Naam);
      if (place) text += ": " + S(d->FirstKnoop, 1) + " - " + S(d->SecKnoop, 1) + " - " + S(d->ThirdKnoop, 1);
      return text;
    }
    case Element: {
      const TElement* e = CheckedCast<TElement>(Obj);
      std::string text = noun ? ElementNoun(e) + " " + Shown(e->Naam) : Shown(e->Naam);
      if (place) text += " " + Vertaal("aan") + " " + S(e->Knooppunt, 1);
      return text;
    }
    case Secundair: {
      const TSecundair* s = CheckedCast<TSecundair>(Obj);
      std::string text = noun ? SecundairNoun(s) + " " + Shown(s->Naam) : Shown(s->Naam);
      if (place) text += " " + Vertaal("in") + " " + S(s->KetmarObject, noun ? 5 : 1);
      return text;
    }
    case Tekst: {
      const TTekst* t = CheckedCast<TTekst>(Obj);
      return noun ? TekstNoun() + " " + Shown(FirstTextLine(t->Tekst)) : Shown(FirstTextLine(t->Tekst));
    }
    case Kader: {
      const TKader* k = CheckedCast<TKader>(Obj);
      return noun ? KaderNoun() + " " + Shown(k->Naam) : Shown(k->Naam);
    }
    case Legenda:
      return noun ? LegendaNoun() : std::string();
    default:
      return {};
  }
}

// ---- Full forms ----

std::string DescribeKnooppuntFull(const TKnooppunt* Knooppunt) {
  if (Knooppunt == nullptr) return KnooppuntNoun();
  std::string text = KnooppuntNoun() + " " + Shown(Knooppunt->Naam) + " (" + GetKetmarObjectID(Knooppunt) + ") ";
  AppendG(text, Knooppunt->GUID);
  return text;
}

std::string DescribeTakFull(const TTak* Tak) {
  if (Tak == nullptr) return TakNoun(Tak) + " ?";
  std::string text = TakNoun(Tak) + " " + Shown(Tak->Naam) + " ";
  AppendG(text, Tak->GUID);
  return text + ": " + L(Tak->FirstKnoop) + " - " + L(Tak->SecKnoop);
}

std::string DescribeDwTrafoFull(const TDwTrafo* DwTrafo) {
  if (DwTrafo == nullptr) return DwTrafoNoun() + " ?";
  std::string text = DwTrafoNoun() + " " + Shown(DwTrafo->Naam) + " ";
  AppendG(text, DwTrafo->GUID);
  return text + ": " + L(DwTrafo->FirstKnoop) + " - " + L(DwTrafo->SecKnoop) + " - " + L(DwTrafo->ThirdKnoop);
}

std::string DescribeElementFull(const TElement* Element) {
  if (Element == nullptr) return ElementNoun(Element) + " ?";
  std::string text = ElementNoun(Element);
  text += Element->Knooppunt != nullptr ? " " + L(Element->Knooppunt) : std::string(" ?");
  text += '.';
  text += Shown(Element->Naam);
  text += ' ';
  AppendG(text, Element->GUID);
  return text;
}

// A secondary object hosted in another (as a Dorv file may have them, in a
// chain as long as the file makes it) names its hosts in turn, each with its
// own description, and the sides after the innermost host, the outermost
// object's last: walked along the chain, so that a long chain takes no depth
// of stack.
std::string DescribeSecundairFull(const TSecundair* Secundair) {
  if (Secundair == nullptr) return SecundairNoun(Secundair) + " ?";
  std::string text;
  std::vector<const TSecundair*> chain;
  const TSecundair* s = Secundair;
  for (;;) {
    chain.push_back(s);
    text += SecundairNoun(s) + " " + Shown(s->Naam) + " ";
    AppendG(text, s->GUID);
    text += " " + Vertaal("in") + " ";
    if (GetKetmarObjectSoort(s->KetmarObject) != TKetmarObjectSoort::Secundair) break;
    s = CheckedCast<TSecundair>(s->KetmarObject);
  }
  text += S(s->KetmarObject, 7);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if ((*it)->Zijde > 0) text += " " + Vertaal("aan zijde") + " " + std::to_string((*it)->Zijde);
  return text;
}

std::string DescribeTekstFull(const TTekst* Tekst) {
  if (Tekst == nullptr) return TekstNoun() + " ?";
  std::string text = TekstNoun() + " " + Shown(FirstTextLine(Tekst->Tekst)) + " ";
  AppendG(text, Tekst->GUID);
  return text;
}

std::string DescribeKaderFull(const TKader* Kader) {
  if (Kader == nullptr) return KaderNoun() + " ?";
  std::string text = KaderNoun() + " " + Shown(Kader->Naam) + " ";
  AppendG(text, Kader->GUID);
  return text;
}

std::string DescribeLegendaFull(const TLegenda* Legenda) {
  if (Legenda == nullptr) return LegendaNoun() + " ?";
  std::string text = LegendaNoun() + " ";
  AppendG(text, Legenda->GUID);
  return text;
}

// ---- Flag forms ----

std::string DescribeKetmarObjectByFlags(const TObject* Obj, int32_t Flags, bool UpperFirst) {
  std::string text;
  switch (GetKetmarObjectSoort(Obj)) {
    case Knooppunt: text = DescribeKnooppuntByFlags(CheckedCast<TKnooppunt>(Obj), Flags); break;
    case Tak: text = DescribeTakByFlags(CheckedCast<TTak>(Obj), Flags); break;
    case DwTrafo: text = DescribeDwTrafoByFlags(CheckedCast<TDwTrafo>(Obj), Flags); break;
    case Element: text = DescribeElementByFlags(CheckedCast<TElement>(Obj), Flags); break;
    case Secundair: text = DescribeSecundairByFlags(CheckedCast<TSecundair>(Obj), Flags); break;
    case Tekst: text = DescribeTekstByFlags(CheckedCast<TTekst>(Obj), Flags); break;
    case Kader: text = DescribeKaderByFlags(CheckedCast<TKader>(Obj), Flags); break;
    case Legenda: text = DescribeLegendaByFlags(CheckedCast<TLegenda>(Obj), Flags); break;
    default: return {};
  }
  return UpperFirst ? Capitalized(std::move(text)) : text;
}

std::string DescribeKnooppuntByFlags(const TKnooppunt* Knooppunt, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? KnooppuntNoun() : std::string();
  if (Knooppunt == nullptr) return text + " ?";
  if ((Flags & FlagNaam) != 0) Join(text, Shown(Knooppunt->Naam));
  if ((Flags & FlagID) != 0) JoinID(text, Knooppunt);
  if ((Flags & FlagShortNaam) != 0 && !IsBlankText(Knooppunt->ShortNaam)) Join(text, "[" + Knooppunt->ShortNaam + "]");
  if ((Flags & FlagGUID) != 0) JoinG(text, Knooppunt->GUID);
  return text;
}

std::string DescribeTakByFlags(const TTak* Tak, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? TakNoun(Tak) : std::string();
  if (Tak == nullptr) return text + " ?";
  if ((Flags & FlagNaam) != 0) Join(text, Shown(Tak->Naam));
  if ((Flags & FlagID) != 0) JoinID(text, Tak);
  if ((Flags & FlagGUID) != 0) JoinG(text, Tak->GUID);
  if ((Flags & FlagEinden) != 0) {
    text += " " + Vertaal("van ") + L(Tak->FirstKnoop);
    AppendVeld(text, Flags, Tak->FirstVeld);
    text += " " + Vertaal("naar") + " " + L(Tak->SecKnoop);
    AppendVeld(text, Flags, Tak->SecVeld);
  }
  return text;
}

std::string DescribeDwTrafoByFlags(const TDwTrafo* DwTrafo, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? DwTrafoNoun() : std::string();
  if (DwTrafo == nullptr) return text + " ?";
  if ((Flags & FlagNaam) != 0) Join(text, Shown(DwTrafo->Naam));
  if ((Flags & FlagID) != 0) JoinID(text, DwTrafo);
  if ((Flags & FlagGUID) != 0) JoinG(text, DwTrafo->GUID);
  if ((Flags & FlagEinden) != 0) {
    text += " " + Vertaal("van ") + L(DwTrafo->FirstKnoop);
    AppendVeld(text, Flags, DwTrafo->FirstVeld);
    text += " " + Vertaal("naar") + " " + L(DwTrafo->SecKnoop);
    AppendVeld(text, Flags, DwTrafo->SecVeld);
    text += " " + Vertaal("en") + " " + L(DwTrafo->ThirdKnoop);
    AppendVeld(text, Flags, DwTrafo->ThirdVeld);
  }
  return text;
}

std::string DescribeElementByFlags(const TElement* Element, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? ElementNoun(Element) : std::string();
  if (Element == nullptr) return text + " ?";
  if ((Flags & FlagNaam) != 0) Join(text, Shown(Element->Naam));
  if ((Flags & FlagID) != 0) JoinID(text, Element);
  if ((Flags & FlagGUID) != 0) JoinG(text, Element->GUID);
  if ((Flags & FlagEinden) != 0) {
    text += Vertaal(" aan ") + L(Element->Knooppunt);
    AppendVeld(text, Flags, Element->Veld);
  }
  return text;
}

std::string DescribeSecundairByFlags(const TSecundair* Secundair, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? SecundairNoun(Secundair) : std::string();
  if (Secundair == nullptr) return text + " ?";
  if ((Flags & FlagNaam) != 0) Join(text, Shown(Secundair->Naam));
  if ((Flags & FlagID) != 0) JoinID(text, Secundair);
  if ((Flags & FlagGUID) != 0) JoinG(text, Secundair->GUID);
  if ((Flags & FlagShortNaam) != 0) {
    text += " " + Vertaal("in") + " " +
            DescribeKetmarObjectByFlags(Secundair->KetmarObject, Flags & (FlagNoun | FlagNaam), false);
  }
  if ((Flags & FlagEinden) != 0) {
    // A description belongs to no network: a node of its own stands in for
    // the low-voltage side of an element. Only that side needs one, so the
    // node is made for it alone.
    const bool laagspanningszijde =
        GetKetmarObjectSoort(Secundair->KetmarObject) == Element && Secundair->Zijde == 2;
    const TOwned<TKnooppunt> dummy = laagspanningszijde ? CreateDummyLaagspanningsknooppunt() : nullptr;
    const TKnooppunt* knooppunt = GetSecundairKnooppunt(Secundair, dummy.get());
    if (knooppunt != nullptr && knooppunt == Secundair->KetmarObject) return text;
    if (knooppunt != nullptr) text += " " + Vertaal("aan") + " " + KnooppuntLabel(knooppunt);
    if ((Flags & FlagVelden) != 0) {
      const std::string veld = GetSecundairVeld(Secundair);
      if (!veld.empty()) text += "." + veld;
    }
  }
  return text;
}

std::string DescribeTekstByFlags(const TTekst* Tekst, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? TekstNoun() : std::string();
  if (Tekst == nullptr) return text + " ?";
  Join(text, Shown(FirstTextLine(Tekst->Tekst)));
  if ((Flags & FlagGUID) != 0) JoinG(text, Tekst->GUID);
  return text;
}

std::string DescribeKaderByFlags(const TKader* Kader, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? KaderNoun() : std::string();
  if (Kader == nullptr) return text + " ?";
  Join(text, Shown(Kader->Naam));
  if ((Flags & FlagGUID) != 0) JoinG(text, Kader->GUID);
  return text;
}

std::string DescribeLegendaByFlags(const TLegenda* Legenda, int32_t Flags) {
  std::string text = (Flags & FlagNoun) != 0 ? LegendaNoun() : std::string();
  if (Legenda == nullptr) return text + " ?";
  if ((Flags & FlagGUID) != 0) JoinG(text, Legenda->GUID);
  return text;
}

// ---- Other model objects ----

std::string DescribeGedrag(const TGedrag& Gedrag) {
  std::string text = Capitalized(GedragNoun()) + " " + Gedrag.Naam + " ";
  AppendG(text, Gedrag.GUID);
  return text;
}

std::string DescribeGroei(const TGroei& Groei) {
  std::string text = Capitalized(GroeiNoun()) + " " + Groei.Naam + " ";
  AppendG(text, Groei.GUID);
  return text;
}

std::string DescribePatroon(const TPatroon& Patroon) {
  std::string text = Capitalized(PatroonNoun()) + " " + Patroon.Naam + " ";
  AppendG(text, Patroon.GUID);
  return text;
}

std::string DescribeSheet(const TSheet& Sheet) {
  std::string text = Capitalized(SheetNoun()) + " " + Sheet.Naam + " ";
  AppendG(text, Sheet.GUID);
  return text;
}

std::string DescribeRailSysteem(const TRailSysteem& RailSysteem) {
  std::string text = Capitalized(RailSysteemNoun()) + " " + RailSysteem.Naam + " ";
  AppendG(text, RailSysteem.GUID);
  return text;
}

std::string DescribeMutueel(const TMutueel& Mutueel) {
  const std::string naam1 = Mutueel.Verbinding1 != nullptr ? Shown(Mutueel.Verbinding1->Naam) : "?";
  const std::string naam2 = Mutueel.Verbinding2 != nullptr ? Shown(Mutueel.Verbinding2->Naam) : "?";
  return CapitalizeFirst(MutueelNoun()) + " " + Vertaal("tussen") + " " + naam1 + " " + Vertaal("en") + " " + naam2;
}

std::string DescribeDynamischenCasus(const TDynamischenCasus* DynamischenCasus) {
  std::string text = LowerCaseCapitalized(DynamischenCasusNoun());
  if (DynamischenCasus != nullptr) text += " " + Shown(DynamischenCasus->Naam);
  return text;
}

std::string DescribeEigenKarakteristiek(const TEigenKarakteristiek* EigenKarakteristiek) {
  std::string text = Vertaal("Eigen karakteristiek");
  if (EigenKarakteristiek != nullptr) text += " " + Shown(EigenKarakteristiek->Naam);
  return text;
}

std::string DescribeVariant(const TVariant* Variant) {
  std::string text = CapitalizeFirst(VariantNoun());
  if (Variant != nullptr) text += " " + Shown(Variant->Naam);
  return text;
}

std::string DescribeScenario(const TScenario* Scenario) {
  std::string text = CapitalizeFirst(ScenarioNoun());
  if (Scenario != nullptr) text += " " + Shown(Scenario->Naam);
  return text;
}

}  // namespace norvath::inline NORVATH_PRODUCT
