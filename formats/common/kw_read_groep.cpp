// The group section both products read alike: the selections. The
// differences between the versions of both products are fields of the
// version record.
#include <cstdint>
#include <string_view>
#include <utility>

#include "formats/common/kwsections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/Utils.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using DictionaryUtils::TryGetGUID;
using DictionaryUtils::TryGetString;

void FinishSelectie(TKwReader& R, TOwned<TSelectie> s) {
  // An empty selection under a name that is taken adds nothing, unless the
  // version keeps every selection.
  if (!R.Version.KeepEmptySelections && s->KetmarObjecten.empty() && FindSelectieByName(R.Netwerk, s->Naam) != nullptr)
    return;
  R.Netwerk.SelectieLijst.push_back(std::move(s));
}

}  // namespace

void ReadSelectionSection(TKwReader& R) {
  int64_t nameless = 0;
  // With the option byte selections are left out: the records are passed over.
  ReadObjectRecords<TSelectie>(
      R, R.Option != 0,
      [&](bool&) {
        TOwned<TSelectie> s = CreateSelectie();
        // Without SelectionGuid the selection keeps its new GUID, and a
        // missing one is no miss.
        if (R.Version.SelectionGuid) TryGetGUID(R.Fields, "GUID", s->GUID);
        TryGetString(R.Fields, "Name", s->Naam);
        if (IsBlankText(s->Naam)) s->Naam = DefaultName(SelectieNoun(), nameless);
        return s;
      },
      [&](std::string_view Tag, std::string_view, TSelectie& S, bool& Bad) {
        if (!SameTextAscii(Tag, "#Object")) return;
        // A short reference in a read by number, a GUID otherwise; a
        // reference that names nothing read so far (the empty GUID included)
        // is skipped, the same object twice is held twice.
        TRec r{R, Bad};
        if (TKetmarObject* obj = r.Object(R.ByNumber() ? "Shortcut" : "GUID")) S.KetmarObjecten.push_back(obj);
      },
      [&](TOwned<TSelectie> S, bool) { FinishSelectie(R, std::move(S)); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
