// The positional group section both products read alike: the selections.
#include <cstdint>
#include <string_view>
#include <utility>

#include "formats/common/possections.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

void ReadSelectionRecords(TPosReader& R, bool DropEmptyTakenName) {
  int64_t nameless = 0;
  // With the option byte selections are left out: the records are passed over.
  ReadPosObjects<TSelectie>(
      R, R.Option != 0,
      [&](TFieldCursor& C, bool&) {
        TOwned<TSelectie> s = CreateSelectie();
        s->Naam = C.Text();
        if (IsBlankText(s->Naam)) s->Naam = DefaultName(SelectieNoun(), nameless);
        return s;
      },
      [&](std::string_view Tag, TFieldCursor& C, TSelectie& S, bool&) {
        if (Tag != "#2") return;
        // Found at once: only objects of earlier sections; what is not found
        // is passed by without a message.
        while (!C.AtEnd())
          if (TKetmarObject* obj = ObjectByReference(R.Tables(), C.Text())) S.KetmarObjecten.push_back(obj);
      },
      [&](TOwned<TSelectie> S, bool) {
        if (DropEmptyTakenName && S->KetmarObjecten.empty() && FindSelectieByName(R.Netwerk, S->Naam) != nullptr)
          return;
        R.Netwerk.SelectieLijst.push_back(std::move(S));
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
