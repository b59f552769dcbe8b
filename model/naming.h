// Dutch nouns and descriptions of model objects for messages. Every message
// about a network object begins with its description, so the texts, blanks
// and order below are part of what a user sees. Nouns and connecting words
// pass through Vertaal; names, punctuation and GUIDs do not. Nothing here
// changes the model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/data.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Nouns ----

// Empty for a kind outside the table.
std::string ElementSoortNoun(TElementSoort Soort);
std::string ElementSoortPluralNoun(TElementSoort Soort);
std::string TakSoortNoun(TTakSoort Soort);
std::string SecundairSoortNoun(TSecundairSoort Soort);

// The noun of the object's kind; empty for nil.
std::string ElementNoun(const TElement* Element);
std::string TakNoun(const TTak* Tak);
std::string SecundairNoun(const TSecundair* Secundair);

std::string KnooppuntNoun();
std::string DwTrafoNoun();
std::string TekstNoun();
std::string KaderNoun();
std::string LegendaNoun();
std::string GedragNoun();
std::string GroeiNoun();
std::string PatroonNoun();
std::string MutueelNoun();
std::string SelectieNoun();
std::string VariantNoun();
std::string VariantPluralNoun();
std::string ScenarioNoun();
std::string ScenarioPluralNoun();
std::string DynamischenCasusNoun();
std::string SheetNoun();
std::string RailSysteemNoun();

// "3 belastingen zijn": the count (left out when negative), the singular or
// plural noun, and with the verb "zijn" or "hebben" its matching form.
std::string ElementSoortCountPhrase(TElementSoort Soort, int32_t Aantal, std::string_view Werkwoord);

// ---- Texts of objects ----

// The first line of a text list; empty when it has none.
std::string FirstTextLine(const TStringList& Lines);
// The node's name; else "(" identifier ")" when it has one; else empty.
std::string KnooppuntLabel(const TKnooppunt* Knooppunt);

// ---- Descriptions of network objects ----

// Styles: 1 name, 2 name and place, 3 noun and name, 5 noun, name and place,
// 7 full (with GUID); 4, 6 and 8 are 3, 5 and 7 with a capital first letter.
// Empty for another style, nil and an object that is no network object.
std::string DescribeKetmarObject(const TObject* Obj, int32_t Style);

// A description assembled from flag bits: 1 noun, 2 name, 4 identifier,
// 8 GUID, 16 the nodes the object connects, 32 the field names at those
// nodes, 64 a node's short name or a secondary object's host. Empty for nil
// and an object that is no network object.
std::string DescribeKetmarObjectByFlags(const TObject* Obj, int32_t Flags, bool UpperFirst);

// Full forms (style 7).
std::string DescribeKnooppuntFull(const TKnooppunt* Knooppunt);
std::string DescribeTakFull(const TTak* Tak);
std::string DescribeDwTrafoFull(const TDwTrafo* DwTrafo);
std::string DescribeElementFull(const TElement* Element);
std::string DescribeSecundairFull(const TSecundair* Secundair);
std::string DescribeTekstFull(const TTekst* Tekst);
std::string DescribeKaderFull(const TKader* Kader);
std::string DescribeLegendaFull(const TLegenda* Legenda);

// Flag forms of DescribeKetmarObjectByFlags, without the capital.
std::string DescribeKnooppuntByFlags(const TKnooppunt* Knooppunt, int32_t Flags);
std::string DescribeTakByFlags(const TTak* Tak, int32_t Flags);
std::string DescribeDwTrafoByFlags(const TDwTrafo* DwTrafo, int32_t Flags);
std::string DescribeElementByFlags(const TElement* Element, int32_t Flags);
std::string DescribeSecundairByFlags(const TSecundair* Secundair, int32_t Flags);
std::string DescribeTekstByFlags(const TTekst* Tekst, int32_t Flags);
std::string DescribeKaderByFlags(const TKader* Kader, int32_t Flags);
std::string DescribeLegendaByFlags(const TLegenda* Legenda, int32_t Flags);

// ---- Descriptions of the other model objects ----

std::string DescribeGedrag(const TGedrag& Gedrag);
std::string DescribeGroei(const TGroei& Groei);
std::string DescribePatroon(const TPatroon& Patroon);
std::string DescribeSheet(const TSheet& Sheet);
std::string DescribeRailSysteem(const TRailSysteem& RailSysteem);
std::string DescribeMutueel(const TMutueel& Mutueel);
// These accept nil: the noun alone.
std::string DescribeDynamischenCasus(const TDynamischenCasus* DynamischenCasus);
std::string DescribeEigenKarakteristiek(const TEigenKarakteristiek* EigenKarakteristiek);
std::string DescribeVariant(const TVariant* Variant);
std::string DescribeScenario(const TScenario* Scenario);

}  // namespace norvath::inline NORVATH_PRODUCT
