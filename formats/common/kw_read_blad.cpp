// The keyword sections of drawing sheets and load profiles, which both
// products read in one shape. What differs between the versions is a field
// of R.Version, never a version number.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string>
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

using DictionaryUtils::TryGetColor;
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
  if (R.Indexen) TryGetInt(R.Fields, "Number", p->Nr, Bad);
  if (R.Version.ProfileGuid) TryGetGUID(R.Fields, "GUID", p->GUID);
  TryGetString(R.Fields, "Name", p->Naam);
  TryGetString(R.Fields, "ProfileType", p->PatroonType->Naam);
  OfferLibraryType(*p->PatroonType, FindPatroonType, CopyPatroonType);
  return p;
}

bool PatroonPart(TKwReader &R, std::string_view Tag, TPatroon &P, bool &Bad) {
  if (!SameTextAscii(Tag, "#ProfileType")) return false;
  TPatroonType &type = *P.PatroonType;
  TryGetSmallInt(R.Fields, "Sort", type.Soort, Bad);
  static constexpr int32_t kFrom[] = {-289, -865};
  static constexpr int32_t kTo[] = {-288, -864};
  const int32_t soort = MapInteger(type.Soort, kFrom, kTo);
  const int32_t count = std::min(std::abs(soort), int32_t{3456});
  for (int32_t i = 1; i <= count; ++i) TryGetDouble(R.Fields, NumberedKey("f", i), type.f[i], Bad);
  return true;
}

void CompletePatroon(TKwReader & /*R*/, TPatroon &P) { CompletePatroonType(P); }
}  // namespace

void ReadProfileSection(TKwReader &R) {
  ReadObjectSection<TPatroon>(R, {.Start = StartPatroon,
                                  .Part = PatroonPart,
                                  .BeforeCheck = CompletePatroon,
                                  .Describe = DescribePatroon,
                                  .Check = CheckPatroon,
                                  .Link = LinkIntoList<TPatroon, &TNetwerk::PatroonLijst, true>,
                                  .Number = [](const TPatroon &P) { return P.Nr; }});
}

// [SHEET] has a loop of its own: a sheet is complete after its "#General"
// record, which the version compares exactly or in any case (or "#Sheet"),
// and "#Comment" records add to the sheet that was linked last. A nameless
// sheet is named by the sheet noun and a counter of this section; a read by
// number stores a number instead of a GUID.
void ReadSheetSection(TKwReader &R) {
  const TKwReadVersion &V = R.Version;
  TSheet *current = nullptr;
  int64_t nameless = 0;
  auto startsSheet = [&](std::string_view Tag) {
    if (V.SheetTag && SameTextAscii(Tag, "#Sheet")) return true;
    return V.SheetGeneralAnyCase ? SameTextAscii(Tag, "#General") : Tag == "#General";
  };
  std::string_view tag, rest;
  while (ReadSectionLine(R, false, tag, rest)) {
    ParseRecordFieldsOfLine(rest, R.Fields);
    if (startsSheet(tag)) {
      current = nullptr;
      bool bad = false;
      TOwned<TSheet> sheet = CreateSheet(&R.Netwerk);
      if (R.Indexen)
        TryGetInt(R.Fields, "Number", sheet->Nr, bad);
      else
        TryGetGUID(R.Fields, "GUID", sheet->GUID);
      TryGetString(R.Fields, "Name", sheet->Naam);
      if (IsBlankText(sheet->Naam)) sheet->Naam = DefaultName(SheetNoun(), nameless);
      TryGetColor(R.Fields, "Color", sheet->Kleur);
      TryGetInt(R.Fields, "CoarseGridWidth", sheet->GrofRasterBreedte, bad);
      TryGetInt(R.Fields, "CoarseGridHeight", sheet->GrofRasterHoogte, bad);
      const bool numbered = R.Indexen != nullptr;
      if (!AcceptNumberedObject(
              R, sheet.get(), bad, numbered, sheet->Nr, [](const TSheet *S) { return DescribeSheet(*S); },
              [](TSheet *S, std::string &Msg) { return CheckSheet(S, Msg, true, false); }))
        continue;
      current = LinkIntoList<TSheet, &TNetwerk::SheetLijst, true>(R, std::move(sheet));
      if (numbered) StoreNumber(R, current->Nr, current);  // outside 1..9999: the range error
    } else if (SameTextAscii(tag, "#Comment") && current != nullptr) {
      current->Commentaar.push_back(ParserUtils::ParseUnquotedString(rest, V.SheetCommentsTrimmed));
    }
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
