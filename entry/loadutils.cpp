#include "entry/loadutils.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <vector>

#include "platform/Utils.h"
#include "platform/numtext.h"
#include "entry/parkedroles.h"
#include "entry/product_roles.h"
#include "model/groepen.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/soort.h"
#include "model/variants.h"
#include "platform/dodadedo.h"
#include "platform/errors.h"
#include "platform/pieces.h"

namespace norvath::inline NORVATH_PRODUCT {

bool EnterGuidObject(TGuidDict& Dict, const TGUID& Guid, TObject* Obj) { return Dict.try_emplace(Guid, Obj).second; }

void AddBuiltinGuidObjects(TGuidDict& Dict) {
  for (TGedrag* g : {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(), WonenGedrag(),
                     ZakelijkGedrag(), IndustrieGedrag()})
    EnterGuidObject(Dict, g->GUID, g);
  for (TGroei* g : {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                    TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                    TeVerlatenAnderhalfProcentGroei()})
    EnterGuidObject(Dict, g->GUID, g);
  for (TPatroon* p : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()}) EnterGuidObject(Dict, p->GUID, p);
}

TSheet* SheetByGuid(TGuidDict& Dict, TNetwerk& Netwerk, const TGUID& Guid) {
  auto it = Dict.find(Guid);
  if (it != Dict.end() && it->second != nullptr) return CheckedCast<TSheet>(it->second);
  TOwned<TSheet> sheet = CreateSheet(&Netwerk);
  sheet->GUID = Guid;
  sheet->Kleur = 0xF0F0F0;
  TSheet* result = sheet.get();
  Netwerk.SheetLijst.push_back(std::move(sheet));
  result->Naam = Vertaal("Blad") + " " + std::to_string(Netwerk.SheetLijst.size());
  Dict.insert_or_assign(Guid, result);
  return result;
}

void AddDeferredReference(TKetmarObject& Obj, const TFieldDict& Fields, const TFieldKey& Key, std::string Role) {
  if (!Fields.contains(Key)) return;
  TWorkSlot& slot = Obj.DevObject[1];
  if (!slot.Parked) slot.Parked = std::make_unique<TGuidReferenceList>();
  auto* list = CheckedCast<TGuidReferenceList>(slot.Parked.get());
  list->Items.push_back({DictionaryUtils::ReturnGUID(Fields, Key), std::move(Role)});
}

// ---- Resolution of the parked GUID references ----

namespace {

// The parked pairs of an object; nullptr when it holds none.
const TGuidReferenceList* ParkedPairs(const TKetmarObject& Obj) {
  return CheckedCast<TGuidReferenceList>(Obj.DevObject[1].Parked.get());
}

// Frees an object's parked pairs and empties the slot.
void FreeParkedPairs(TKetmarObject& Obj) {
  TWorkSlot& slot = Obj.DevObject[1];
  slot.Parked.reset();
  slot.Ref = nullptr;
}

// ---- The shared rows of each kind ----

template <class Obj>
constexpr TGuidRole AardingsknooppuntRole() {
  return GuidRole<Obj, [](Obj& o) -> auto& { return o.AardingsKnooppunt; }>("aardingsknooppunt");
}

// Measure field I of the PI control that Regeling gives of an Obj.
template <class Obj, auto Regeling, int I>
constexpr TGuidRole MeetveldRole(std::string_view Role) {
  return GuidRole<Obj, [](Obj& o) -> auto& { return Regeling(o).Meetvelden[I]; }>(Role);
}

template <class Obj, auto Regeling>
constexpr std::array<TGuidRole, 3> PIregelingRoles() {
  return {MeetveldRole<Obj, Regeling, 1>("PIregelingmeetveld[1]"),
          MeetveldRole<Obj, Regeling, 2>("PIregelingmeetveld[2]"),
          MeetveldRole<Obj, Regeling, 3>("PIregelingmeetveld[3]")};
}

constexpr auto kWindturbinePI = [](TWindturbine& e) -> auto& { return e.Inverter.PIregeling; };
constexpr auto kPVPI = [](TPV& e) -> auto& { return e.Inverter.PIregeling; };
constexpr auto kAccuPI = [](TAccu& e) -> auto& { return e.Inverter.PIregeling; };

constexpr TGuidRole kSynGenRoles[] = {
    GuidRole<TSynGen, [](TSynGen& g) -> auto& { return g.RegelMeetveld; }>("regelmeetveld"),
    GuidRole<TSynGen, [](TSynGen& g) -> auto& { return g.RegelKnooppunt; }>("regelknooppunt"),
    AardingsknooppuntRole<TSynGen>(),
};
constexpr TGuidRole kSynMotRoles[] = {
    GuidRole<TSynMot, [](TSynMot& m) -> auto& { return m.RegelMeetveld; }>("regelmeetveld"),
    AardingsknooppuntRole<TSynMot>(),
};
constexpr TGuidRole kBelastingRoles[] = {AardingsknooppuntRole<TBelasting>()};
constexpr TGuidRole kCondensatorRoles[] = {
    AardingsknooppuntRole<TCondensator>(),
    GuidRole<TCondensator, [](TCondensator& c) -> auto& { return c.ActiefFilter.Meetveld; }>("actieffiltermeetveld"),
};
constexpr TGuidRole kSpoelRoles[] = {AardingsknooppuntRole<TSpoel>()};
constexpr TGuidRole kNultrafoRoles[] = {AardingsknooppuntRole<TNultrafo>()};
constexpr auto kWindturbineRoles = PIregelingRoles<TWindturbine, kWindturbinePI>();
constexpr auto kPVRoles = PIregelingRoles<TPV, kPVPI>();
// A battery's P control and the first measure field of its PI control name
// one field: the pair parked later wins.
constexpr TGuidRole kAccuRoles[] = {
    MeetveldRole<TAccu, kAccuPI, 1>("Pregelingmeetveld"),
    MeetveldRole<TAccu, kAccuPI, 1>("PIregelingmeetveld[1]"),
    MeetveldRole<TAccu, kAccuPI, 2>("PIregelingmeetveld[2]"),
    MeetveldRole<TAccu, kAccuPI, 3>("PIregelingmeetveld[3]"),
};
constexpr TGuidRole kTrafoRoles[] = {
    GuidRole<TTrafo, [](TTrafo& t) -> auto& { return t.SpanningsRegeling.MeesterTrafo; }>("meestertrafo"),
    GuidRole<TTrafo, [](TTrafo& t) -> auto& { return t.AardingsKnooppunt1; }>("aardingsknooppunt1"),
    GuidRole<TTrafo, [](TTrafo& t) -> auto& { return t.AardingsKnooppunt2; }>("aardingsknooppunt2"),
    GuidRole<TTrafo, [](TTrafo& t) -> auto& { return t.SpanningsRegeling.RegelKnooppunt; }>(
        "spanningsregelknooppunt"),
};
constexpr TGuidRole kDwTrafoRoles[] = {
    GuidRole<TDwTrafo, [](TDwTrafo& d) -> auto& { return d.SpanningsRegeling.MeesterTrafo; }>("meestertrafo"),
};

// The shared rows of an element kind, and those of the product.
struct TKindRoles {
  std::span<const TGuidRole> Shared;
  std::span<const TGuidRole> Product;
};

TKindRoles ElementRoles(TElementSoort Soort) {
  switch (Soort) {
    case SynGen: return {kSynGenRoles, {}};
    case SynMot: return {kSynMotRoles, {}};
    case Belasting: return {kBelastingRoles, productroles::BelastingGuidRoles()};
    case Condensator: return {kCondensatorRoles, {}};
    case Spoel: return {kSpoelRoles, {}};
    case Nultrafo: return {kNultrafoRoles, {}};
    case Windturbine: return {kWindturbineRoles, {}};
    case PV: return {kPVRoles, {}};
    case Accu: return {kAccuRoles, {}};
    default: return {};  // a kind without roles only loses its pairs
  }
}

// Applies the row the pair's role names; a role no row names is passed by.
void ApplyPair(const TGuidDict& Dict, const TGuidReference& Pair, const TKindRoles& Roles, TKetmarObject& Obj) {
  for (std::span<const TGuidRole> rows : {Roles.Shared, Roles.Product})
    for (const TGuidRole& row : rows)
      if (row.Role == Pair.Role) {
        row.Store(Dict, Pair.Guid, Obj);
        return;
      }
}

// ---- Circuit breakers: roles with index parts ----

// The parts of a role text cut at every ':'.
std::vector<std::string_view> SplitRole(std::string_view Role) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t colon = Role.find(':', start);
    if (colon == std::string_view::npos) {
      parts.push_back(Role.substr(start));
      return parts;
    }
    parts.push_back(Role.substr(start, colon - start));
    start = colon + 1;
  }
}

// Index part N of a breaker role: -1 when it is missing, is not an integer
// or does not fit the 16-bit index fields.
int16_t RoleIndex(const std::vector<std::string_view>& Parts, size_t N) {
  if (N >= Parts.size()) return -1;
  int32_t v = 0;
  if (!TryTextToInt(Parts[N], v)) return -1;
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return -1;
  return static_cast<int16_t>(v);
}

void ResolveSchakelaarPair(const TGuidDict& Dict, const TGuidReference& Pair, TVermogenSchakelaar& S) {
  const std::vector<std::string_view> parts = SplitRole(Pair.Role);
  const std::string_view role = parts[0];
  if (role == "blokkeerbeveiliging") {
    if (auto* found = FindGuidObject<TVermogenSchakelaar>(Dict, Pair.Guid))
      S.BlokkeerBeveiligingen.push_back({RoleIndex(parts, 1), found, RoleIndex(parts, 2)});
  } else if (role == "reservevermogenschakelaar") {
    AppendGuidObject(Dict, Pair.Guid, S.ReserveSchakelaars);
  } else if (role == "meeneemvermogenschakelaar") {
    if (auto* found = FindGuidObject<TVermogenSchakelaar>(Dict, Pair.Guid))
      S.MeeneemSchakelaars.push_back({RoleIndex(parts, 1), found});
  } else if (role == "differentiaalbeveiligingandermeetpunt") {
    AppendGuidObject(Dict, Pair.Guid, S.Differentiaal.AndereMeetpunten);
  }
}

// Runs Resolve over the object's pairs in order, then frees them. An object
// without pairs keeps its slot as it is.
template <class Obj, class Fn>
void ResolvePairs(Obj& O, Fn Resolve) {
  const TGuidReferenceList* list = ParkedPairs(O);
  if (list == nullptr) return;
  for (const TGuidReference& pair : list->Items) Resolve(pair);
  FreeParkedPairs(O);
}

// Resolves the pairs of an object by the rows of its kind.
void ResolvePairsByRows(const TGuidDict& Dict, TKetmarObject& Obj, const TKindRoles& Roles) {
  ResolvePairs(Obj, [&](const TGuidReference& p) { ApplyPair(Dict, p, Roles, Obj); });
}

}  // namespace

namespace {

// The lists whose objects hold parked pairs: nodes with their elements,
// branches, three-winding transformers and secondary objects.
enum class TResolveList : uint8_t { Knopen, Takken, DwTrafos, Secundairen };

// Resolves the pairs of the objects of one list from position From to To.
void ResolveIn(const TGuidDict& Dict, TNetwerk& Netwerk, TResolveList Lijst, size_t From, size_t To) {
  switch (Lijst) {
    case TResolveList::Knopen: {
      // A product whose nodes have no roles frees what a node holds all the same.
      const TKindRoles knoopRoles{{}, productroles::KnooppuntGuidRoles()};
      for (size_t i = From; i < To; ++i) {
        TKnooppunt* knoop = Netwerk.KnoopLijst[i].get();
        if (knoop == nullptr) continue;
        ResolvePairsByRows(Dict, *knoop, knoopRoles);
        for (const auto& element : knoop->ElementLijst) {
          if (element == nullptr || !element->DevObject[1].Parked) continue;
          ResolvePairsByRows(Dict, *element, ElementRoles(GetElementSoort(element.get())));
        }
      }
      break;
    }
    case TResolveList::Takken:
      for (size_t i = From; i < To; ++i) {
        TTak* tak = Netwerk.TakLijst[i].get();
        if (tak == nullptr || !tak->DevObject[1].Parked) continue;
        if (GetTakSoort(tak) == Trafo)
          ResolvePairsByRows(Dict, *tak, {kTrafoRoles, {}});
        else
          FreeParkedPairs(*tak);
      }
      break;
    case TResolveList::DwTrafos:
      for (size_t i = From; i < To; ++i) {
        TDwTrafo* dw = Netwerk.DwTrafoLijst[i].get();
        if (dw == nullptr || !dw->DevObject[1].Parked) continue;
        ResolvePairsByRows(Dict, *dw, {kDwTrafoRoles, {}});
      }
      break;
    case TResolveList::Secundairen:
      for (size_t i = From; i < To; ++i) {
        TSecundair* sec = Netwerk.SecundairLijst[i].get();
        if (sec == nullptr || !sec->DevObject[1].Parked) continue;
        if (GetSecundairSoort(sec) == VermogenSchakelaar) {
          TVermogenSchakelaar* s = CheckedCast<TVermogenSchakelaar>(sec);
          ResolvePairs(*s, [&](const TGuidReference& p) { ResolveSchakelaarPair(Dict, p, *s); });
        } else {
          FreeParkedPairs(*sec);
        }
      }
      break;
  }
}

// A network of at least this many nodes, branches, three-winding
// transformers and secondary objects is resolved in about kResolvePieces
// pieces on threads at once: each object's pairs name objects of the
// dictionary, which is only read, and change that object alone.
constexpr size_t kResolveApartFrom = 32768;
constexpr size_t kResolvePieces = 8;

}  // namespace

// In one walk, nodes (each with its elements), branches, three-winding
// transformers, secondary objects; a large network in pieces on threads,
// where an error raised in a piece is raised again after all pieces ran,
// the first in walk order (the read then fails as the walk would have it).
void ResolveGuidReferences(const TGuidDict& Dict, TNetwerk& Netwerk) {
  const std::array<size_t, 4> sizes{Netwerk.KnoopLijst.size(), Netwerk.TakLijst.size(),
                                    Netwerk.DwTrafoLijst.size(), Netwerk.SecundairLijst.size()};
  const size_t count = sizes[0] + sizes[1] + sizes[2] + sizes[3];
  if (count < kResolveApartFrom) {
    for (size_t l = 0; l < sizes.size(); ++l) ResolveIn(Dict, Netwerk, static_cast<TResolveList>(l), 0, sizes[l]);
    return;
  }
  const std::vector<TListPiece> pieces = CutListsIntoPieces(sizes, kResolvePieces);
  RunPiecesOnThreads(pieces.size(), [&](size_t i) {
    ResolveIn(Dict, Netwerk, static_cast<TResolveList>(pieces[i].List), pieces[i].From, pieces[i].To);
  });
}

// ---- Steps after the last line ----

void ClearCreatietijden(TNetwerk& Netwerk) {
  auto clear = [](auto& list) {
    for (const auto& obj : list)
      if (obj != nullptr) obj->Creatietijd = 0;
  };
  for (const auto& knoop : Netwerk.KnoopLijst) {
    if (knoop == nullptr) continue;
    knoop->Creatietijd = 0;
    clear(knoop->ElementLijst);
  }
  clear(Netwerk.TakLijst);
  clear(Netwerk.DwTrafoLijst);
  clear(Netwerk.SecundairLijst);
  clear(Netwerk.TekstLijst);
  clear(Netwerk.KaderLijst);
  clear(Netwerk.LegendaLijst);
}

namespace {

// The group number of an object; 0 for none.
int32_t GroepOf(const TKetmarObject* Obj) { return Obj == nullptr ? 0 : Obj->GroepInt; }

// A breaker lies in group G when its host or the node at its side does.
bool InGroep(const TVermogenSchakelaar& S, int32_t G) {
  if (S.KetmarObject == nullptr) return false;
  if (S.KetmarObject->GroepInt == G) return true;
  const TKnooppunt* knoop = GetKnooppuntAtZijde(S.KetmarObject, S.Zijde);
  return knoop != nullptr && knoop->GroepInt == G;
}

}  // namespace

void DeriveMeeneemSchakelaars(TNetwerk& Netwerk) {
  TRefList<TVermogenSchakelaar> schakelaars;
  for (const auto& sec : Netwerk.SecundairLijst)
    if (GetSecundairSoort(sec.get()) == VermogenSchakelaar) schakelaars.push_back(CheckedCast<TVermogenSchakelaar>(sec.get()));

  bool genummerd = false;
  for (TVermogenSchakelaar* p : schakelaars) {
    if (!p->Meeneem) continue;
    if (!genummerd) {
      DetermineGroepen(Netwerk, true, true, true);
      genummerd = true;
    }
    // The side value parked by the reader: 0 both sides, 1 the host's, -1 the node's.
    const int32_t kant = p->DevInt[1];
    const int32_t a = GroepOf(p->KetmarObject);
    const int32_t b = p->KetmarObject == nullptr ? 0 : GroepOf(GetKnooppuntAtZijde(p->KetmarObject, p->Zijde));
    const bool viaHost = a > 0 && (kant == 0 || kant == 1);
    const bool viaKnoop = b > 0 && (kant == 0 || kant == -1);
    if (!viaHost && !viaKnoop) continue;
    for (TVermogenSchakelaar* q : schakelaars) {
      if (q == p) continue;
      if ((viaHost && InGroep(*q, a)) || (viaKnoop && InGroep(*q, b))) p->MeeneemSchakelaars.push_back({0, q});
    }
  }
  for (TVermogenSchakelaar* s : schakelaars) s->DevInt[1] = 0;
}

bool GroeiStartScalingDiffers(const TGroei& Groei) { return !Groei.Schaling.empty() && Groei.Schaling[0] != 1.0; }

void WarnGroeiStartScaling(TNetwerk& Netwerk, TStringList& Warnings) {
  auto differs = [](const TGroei* g) { return g != nullptr && GroeiStartScalingDiffers(*g); };
  int32_t aantal = 0;
  for (const auto& knoop : Netwerk.KnoopLijst) {
    if (knoop == nullptr) continue;
    for (const auto& element : knoop->ElementLijst) {
      bool telt = false;
      switch (GetElementSoort(element.get())) {
        case Belasting:
          telt = differs(CheckedCast<TBelasting>(element.get())->Groei);
          break;
        case TrafoBel: {
          const TTrafoBel* t = CheckedCast<TTrafoBel>(element.get());
          telt = differs(t->Belasting.Groei) || differs(t->Opwekking.Groei) || differs(t->PV.Groei);
          break;
        }
        default:
          break;
      }
      if (telt) {
        if (aantal == std::numeric_limits<int32_t>::max()) throw EIntOverflow();
        ++aantal;
      }
    }
  }
  if (aantal <= 0) return;
  Warnings.push_back(Vertaal("De initiële schaling (jaar 0) van de groei was niet gelijk aan 1 voor") + " " +
                     ElementSoortCountPhrase(Belasting, aantal, "") + ".");
  Warnings.push_back(Vertaal("Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen."));
}

void ApplyVariantsAfterRead(TNetwerk& Netwerk) { ApplyVariantsAndScenarios(Netwerk); }

// The place for work after reading that no file version needs in these builds.
void AfterReadNetwerk(TNetwerk&, void*) {}

// ---- Field getters that need the model ----

namespace DictionaryUtils {

namespace {

// The integer under Key: false when the key is missing; a text that is not
// integer text sets Bad and gives false.
bool ReadInt(const TFieldDict& Fields, const TFieldKey& Key, int32_t& Value, bool& Bad) {
  const std::optional<std::string_view> text = Fields.get(Key);
  if (!text) return false;
  int32_t v = 0;
  if (!ReadIntegerText(*text, v)) {
    Bad = true;
    return false;
  }
  Value = v;
  return true;
}

// The low byte of an integer, as the one-byte enumeration E.
template <class E>
void TryGetLowByte(const TFieldDict& Fields, const TFieldKey& Key, E& Value) {
  int32_t v = 0;
  bool ignored = false;
  if (ReadInt(Fields, Key, v, ignored)) Value = static_cast<E>(static_cast<uint8_t>(v & 0xFF));
}

}  // namespace

void TryGetKnooppunt(const TFieldDict& Fields, const TFieldKey& Key, TKnooppunt*& Value, const TGuidDict& Dict) {
  TGUID guid = EmptyGUID;
  TryGetGUID(Fields, Key, guid);
  if (TKnooppunt* found = FindGuidObject<TKnooppunt>(Dict, guid)) Value = found;
}

int32_t SnapToGridOrFlag(int32_t Value, bool& Error) {
  // A value too close to the 32-bit limits to snap does not fit the field:
  // a bad value of the record, not the end of the whole read.
  try {
    return SnapToGrid(Value);
  } catch (const EIntOverflow&) {
    Error = true;
    return 0;
  }
}

void TryGetGridInt(const TFieldDict& Fields, const TFieldKey& Key, int32_t& Value, bool& Error) {
  int32_t v = 0;
  if (!ReadInt(Fields, Key, v, Error)) return;
  bool tooClose = false;
  const int32_t snapped = SnapToGridOrFlag(v, tooClose);
  if (tooClose)
    Error = true;
  else
    Value = snapped;
}

void TryGetSpecialTrafoSoort(const TFieldDict& Fields, const TFieldKey& Key, TSpecialTrafoSoort& Value, bool& Error) {
  int32_t v = 0;
  if (ReadInt(Fields, Key, v, Error)) Value = FileCodeToSpecialTrafoSoort(v);
}

void TryGetKnooppuntSymbool(const TFieldDict& Fields, const TFieldKey& Key, TKnooppuntSymbool& Value, bool& Error) {
  int32_t v = 0;
  if (ReadInt(Fields, Key, v, Error)) Value = FileCodeToKnooppuntSymbool(v);
}

void TryGetSchakeling(const TFieldDict& Fields, const TFieldKey& Key, TSchakeling& Value) {
  std::string text;
  if (TryGetString(Fields, Key, text)) Value = TextToSchakeling(text);
}

void TryGetWindturbineOpgave(const TFieldDict& Fields, const TFieldKey& Key, TWindturbineOpgave& Value) {
  TryGetLowByte(Fields, Key, Value);
}

void TryGetKaderSoort(const TFieldDict& Fields, const TFieldKey& Key, TKaderSoort& Value) {
  TryGetLowByte(Fields, Key, Value);
}

}  // namespace DictionaryUtils

}  // namespace norvath::inline NORVATH_PRODUCT
