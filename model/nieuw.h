// Object factories: every network object starts here, unlinked, in its
// initial state.
//
// A Create routine returns a new object that the caller owns: it is in no
// list of the network, not in its nodes' branch or element lists and has no
// number. The caller links it (moves it into the owning list) once it is
// complete, or lets it go. References that a factory stores to objects it did
// not create (nodes, the owner of a secondary object, the sheet of a
// presentation, the built-in behaviour, growth and profile) are not owned.
//
// An Add routine creates a part, cell or presentation, appends it to its
// owner's own list (which owns it from then on) and returns it. The owner
// must not be nil.
//
// An argument named `ignored` is accepted and not used; callers pass nil.
//
// Network objects get a new GUID and a creation time: the current time, or,
// when the clock has not moved past the last creation time handed out in this
// process, that time plus 1e-10 day, so creation times are strictly
// increasing across all kinds and all threads.
//
// A factory sets up what both products share and then runs its product's step
// (model/product_steps.h of the product folder), which sets the fields only
// that product has and the values in which the products differ. The factories
// of the Dorv connections are in dorv/model/aansluiting.h.
#pragma once

#include <cstdint>
#include <utility>

#include "model/data.h"
#include "model/netwerk.h"

namespace norvath::inline NORVATH_PRODUCT {

// While it lives, the network objects this thread creates start with no
// GUID and no creation time: a reader that takes both from the record it
// reads draws neither only to overwrite it. Such an object is pending
// (IsIdentityPending) until CompleteIdentity gives it what its record did
// not hold, a new GUID and creation time as its factory would have.
class TIdentityFromRecord {
 public:
  TIdentityFromRecord();
  ~TIdentityFromRecord();
  TIdentityFromRecord(const TIdentityFromRecord&) = delete;
  TIdentityFromRecord& operator=(const TIdentityFromRecord&) = delete;
};
bool IsIdentityPending(const TKetmarObject& Obj);
void CompleteIdentity(TKetmarObject& Obj);

// Create(Args...) under a TIdentityFromRecord: for the object of a record
// whose header read (ReadObjectHeader) completes its identity.
template <class FCreate, class... A>
auto CreateForRecord(FCreate&& Create, A&&... Args) {
  TIdentityFromRecord identity;
  return Create(std::forward<A>(Args)...);
}

// Sheets.
TOwned<TSheet> CreateSheet(TNetwerk* ignored);
TOwned<TSheet> CreateSheetWithoutNetwerk();

// Nodes.
TOwned<TKnooppunt> CreateKnooppunt(TNetwerk* ignored);

// Branches; either node may be nil.
TOwned<TKabel> CreateKabel(TNetwerk* ignored, TKnooppunt* firstKnoop, TKnooppunt* secKnoop);
TOwned<TVerbinding> CreateVerbinding(TNetwerk* ignored, TKnooppunt* firstKnoop, TKnooppunt* secKnoop);
TOwned<TTrafo> CreateTrafo(TNetwerk* ignored, TKnooppunt* firstKnoop, TKnooppunt* secKnoop);
TOwned<TSmoorSpoel> CreateSmoorSpoel(TNetwerk* ignored, TKnooppunt* firstKnoop, TKnooppunt* secKnoop);
TOwned<TSpecialTrafo> CreateSpecialTrafo(TNetwerk* ignored, TKnooppunt* firstKnoop, TKnooppunt* secKnoop);
TOwned<TLink> CreateLink(TNetwerk* ignored, TKnooppunt* firstKnoop, TKnooppunt* secKnoop);

// Parts of branches. A cable part goes before all existing parts when atFront
// holds, else after them.
TKabeldeel* AddKabeldeel(TKabel* kabel, bool atFront);
TVerbindingdeel* AddVerbindingdeel(TVerbinding* verbinding);

// Three-winding transformers; any node may be nil.
TOwned<TDwTrafo> CreateDwTrafo(TNetwerk* ignored, TKnooppunt* firstKnoop, TKnooppunt* secKnoop,
                               TKnooppunt* thirdKnoop);

// One-terminal elements; the node may be nil.
TOwned<TNetvoeding> CreateNetvoeding(TKnooppunt* knoop);
TOwned<TSynGen> CreateSynGen(TKnooppunt* knoop);
TOwned<TSynMot> CreateSynMot(TKnooppunt* knoop);
TOwned<TAsynGen> CreateAsynGen(TKnooppunt* knoop);
TOwned<TAsynMot> CreateAsynMot(TKnooppunt* knoop);
TOwned<TBelasting> CreateBelasting(TKnooppunt* knoop);
TOwned<TTrafoBel> CreateTrafoBel(TKnooppunt* knoop);
TOwned<TCondensator> CreateCondensator(TKnooppunt* knoop);
TOwned<TSpoel> CreateSpoel(TKnooppunt* knoop);
TOwned<TNultrafo> CreateNultrafo(TKnooppunt* knoop);
TOwned<TWindturbine> CreateWindturbine(TKnooppunt* knoop);
TOwned<TAccu> CreateAccu(TKnooppunt* knoop);
TOwned<TPV> CreatePV(TKnooppunt* knoop);
TOwned<TOpwekker> CreateOpwekker(TKnooppunt* knoop);

// Load behaviours, growths and profiles.
TOwned<TGedrag> CreateGedrag(TNetwerk* ignored);
TOwned<TGroei> CreateGroei(TNetwerk* ignored);
TOwned<TGroei> CreateGroeiWithoutNetwerk();
TOwned<TPatroon> CreatePatroon(TNetwerk* ignored);

// Objects that group or qualify network objects.
TOwned<TMutueel> CreateMutueel();
TOwned<TDynamischenCasus> CreateDynamischenCasus();
TOwned<TSelectie> CreateSelectie();
TOwned<TVariant> CreateVariant();
TOwned<TScenario> CreateScenario();
TOwned<TRailSysteem> CreateRailSysteem(TNetwerk* ignored);

// Texts, frames and legends.
TOwned<TTekst> CreateTekst(TNetwerk* ignored);
TOwned<TKader> CreateKader(TNetwerk* ignored);
TOwned<TLegenda> CreateLegenda(TNetwerk* ignored);
TLegendaCel* AddLegendaCel(TLegenda* legenda);

// Secondary objects on an owner object (may be nil) at a side. A side outside
// -128..127 raises ERangeError.
TOwned<TMeetveld> CreateMeetveld(TNetwerk* ignored, TKetmarObject* eigenaar, int32_t zijde);
TOwned<TLastSchakelaar> CreateLastSchakelaar(TNetwerk* ignored, TKetmarObject* eigenaar, int32_t zijde);
TOwned<TSmeltVeiligheid> CreateSmeltVeiligheid(TNetwerk* ignored, TKetmarObject* eigenaar, int32_t zijde);
TOwned<TVermogenSchakelaar> CreateVermogenSchakelaar(TNetwerk* ignored, TKetmarObject* eigenaar,
                                                     int32_t zijde);
TOwned<TVerklikker> CreateVerklikker(TNetwerk* ignored, TKetmarObject* eigenaar, int32_t zijde);

// Presentations on a sheet (may be nil), appended to the object's Presentaties.
TKnooppuntPresentatie* AddKnooppuntPresentatie(TKnooppunt* knoop, TSheet* sheet, int32_t x, int32_t y);
TTakPresentatie* AddTakPresentatie(TTak* tak, TSheet* sheet);
TDwTrafoPresentatie* AddDwTrafoPresentatie(TDwTrafo* dwTrafo, TSheet* sheet);
TElementPresentatie* AddElementPresentatie(TElement* element, TSheet* sheet);
TTekstPresentatie* AddTekstPresentatie(TTekst* tekst, TSheet* sheet, int32_t x, int32_t y);
TKaderPresentatie* AddKaderPresentatie(TKader* kader, TSheet* sheet);
TLegendaPresentatie* AddLegendaPresentatie(TLegenda* legenda, TSheet* sheet, int32_t x1, int32_t y1,
                                           int32_t x2, int32_t y2);
TSecundairPresentatie* AddSecundairPresentatie(TSecundair* secundair, TSheet* sheet);

// The set-up shared by the factories of a base class.
void InitTak(TTak* tak, TKnooppunt* firstKnoop, TKnooppunt* secKnoop);
void InitElement(TElement* element, TKnooppunt* knoop);
void InitSecundair(TSecundair* secundair);

}  // namespace norvath::inline NORVATH_PRODUCT
