// The keyword sections of drawing sheets and load profiles, which both
// products read in one shape. What differs between the versions is a field
// of R.Version, never a version number.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "check/check_algemeen.h"
#include "formats/common/kwsections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::TryGetDouble;
using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetInt;
using DictionaryUtils::TryGetSmallInt;
using DictionaryUtils::TryGetString;

// A profile's "ProfileType" is offered to the type library unless it stands
// for no type; "#ProfileType" reads "Sort" and then f1 to fN, N the number of
// values of the kind (-289 and -865 stand for 288 and 864 values), at most
// 3456; the kind itself keeps the value read.
TOwned<TPatroon> StartPatroon(TKwReader &R, bool &Bad) {
  TOwned<TPatroon> p = CreatePatroon(&R.Netwerk);
  if (R.Indexen)
    TryGetInt(R.Fields, "Number", p->Nr, Bad);
  TryGetGUID(R.Fields, "GUID", p->GUID);
  TryGetString(R.Fields, "Name", p->Naam);
  TryGetString(R.Fields, "ProfileType", p->PatroonType->Naam);
  OfferLibraryType(*p->PatroonType, FindPatroonType, CopyPatroonType);
  return p;
}

bool PatroonPart(TKwReader &R, std::string_view Tag, TPatroon &P, bool &Bad) {
  if (!SameTextAscii(Tag, "#ProfileType"))
    return false;
  TPatroonType &type = *P.PatroonType;
  TryGetSmallInt(R.Fields, "Sort", type.Soort, Bad);
  static constexpr int32_t kFrom[] = {-289, -865};
  static constexpr int32_t kTo[] = {-288, -864};
  const int32_t soort = MapInteger(type.Soort, kFrom, kTo);
  const int32_t count = std::min(std::abs(soort), int32_t{3456});
  for (int32_t i = 1; i <= count; ++i)
    TryGetDouble(R.Fields, NumberedKey("f", i), type.f[i], Bad);
  return true;
}

void CompletePatroon(TKwReader & /*R*/, TPatroon &P) { CompletePatroonType(P); }
} // namespace

void ReadProfileSection(TKwReader &R) {
  ReadObjectSection<TPatroon>(
      R, {.Start = StartPatroon,
          .Part = PatroonPart,
          .BeforeCheck = CompletePatroon,
          .Describe = DescribePatroon,
          .Check = CheckPatroon,
          .Link = LinkIntoList<TPatroon, &TNetwerk::PatroonLijst, true>,
          .Number = [](const TPatroon &P) { return P.Nr; }});
}

} // namespace norvath::inline NORVATH_PRODUCT
