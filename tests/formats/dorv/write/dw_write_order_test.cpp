// The section order of the Dorv targets: the element, secondary and drawing
// sections of a whole file in their order, on one thread and in slices.
#include <gtest/gtest.h>

#include <string>

#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "dwwritetest.h"
#include "model/data.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::dwwrite;

// Fills a net with objects of each listed kind, writes the whole file for each target and checks
// that the section headers follow one another as listed in Order. Within the element, secondary
// and drawing groups the objects are added in the reverse of the file order, so the order found
// comes from the writer and not from the lists. Each file is composed twice, on one thread and in
// slices, and the two texts must be equal.
TEST_F(DorvElementWriter, SectionsInFileOrder) {
  TKnooppunt* K = AddNode(10);
  AddElement<TPV>(K, 29);
  AddElement<TAccu>(K, 28);
  AddElement<TAansluiting>(K, 30);
  AddElement<TNultrafo>(K, 27);
  AddElement<TCondensator>(K, 26);
  AddElement<TBelasting>(K, 25);
  AddElement<TAsynMot>(K, 24);
  AddElement<TAsynGen>(K, 23);
  AddElement<TSynGen>(K, 22);
  AddElement<TNetvoeding>(K, 21);
  AddSecondary<TLastSchakelaar>(K, 44);
  AddSecondary<TVermogenSchakelaar>(K, 43);
  AddSecondary<TSmeltVeiligheid>(K, 42);
  AddSecondary<TMeetveld>(K, 41);
  Net->LegendaLijst.push_back(NewObject<TLegenda>(52));
  Net->LegendaLijst.back()->Presentaties.push_back(NewPresentation<TLegendaPresentatie>(Sheet));
  Net->KaderLijst.push_back(NewObject<TKader>(51));
  Net->KaderLijst.back()->Presentaties.push_back(NewPresentation<TKaderPresentatie>(Sheet));
  Net->TekstLijst.push_back(NewObject<TTekst>(50));
  Net->TekstLijst.back()->Presentaties.push_back(NewPresentation<TTekstPresentatie>(Sheet));
  // Only the relative order is checked: another section between two of these does not disturb the
  // search.
  const char* const Order[] = {"[NODE]",
                               "[SOURCE]",
                               "[SYNCHRONOUS GENERATOR]",
                               "[ASYNCHRONOUS GENERATOR]",
                               "[ASYNCHRONOUS MOTOR]",
                               "[LOAD]",
                               "[SHUNTCAPACITOR]",
                               "[EARTHINGTRANSFORMER]",
                               "[HOME]",
                               "[BATTERY]",
                               "[PV]",
                               "[MEASURE FIELD]",
                               "[FUSE]",
                               "[CIRCUIT BREAKER]",
                               "[LOAD SWITCH]",
                               "[TEXT]",
                               "[FRAME]",
                               "[LEGEND]"};
  for (const TKwTarget* T : kTargets) {
    std::string One;
    std::string Sliced;
    // The text from one thread is both the reference for the sliced run and the text searched for
    // headers.
    ComposeKeywordNetwerk(*Net, false, *T, 1, One);
    // Every object section in slices, on four threads: the same text.
    ComposeKeywordNetwerk(*Net, false, *T, 4, Sliced, 1);
    EXPECT_EQ(One, Sliced) << TagOf(T->Version);
    size_t At = 0;
    for (const char* Header : Order) {
      // The search starts at the previous header, so a section standing too early is not found.
      // With [FUSE] before [MEASURE FIELD], the search for [FUSE] would give npos.
      const size_t Next = One.find(std::string(Header) + "\r\n", At);
      // Stops the test at the first missing header, since npos is no position to search on from.
      ASSERT_NE(Next, std::string::npos) << TagOf(T->Version) << " " << Header;
      At = Next;
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
