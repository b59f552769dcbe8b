// The writers of [PROFILE] and [SHEET] (formats/common/kw_write_blad.cpp)
// for the Ketmar targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "kwwriteheader.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwheader;
using testing::TextLines;

class KwWriteBlad : public TKwWriteHeader {};

TEST_F(KwWriteBlad, ProfileFactorCount) {
  struct TCase {
    int16_t Soort;
    int32_t Count;
  } Cases[] = {{24, 24}, {-289, 288}, {-865, 864}, {-864, 864}, {0, 0}, {300, 300}, {3456, 3456}};
  for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910), &TargetOf(K911), &TargetOf(K912)}) {
    for (const auto& C : Cases) {
      Net->PatroonLijst.clear();
      TPatroon* P = AddPatroon(C.Soort);
      P->PatroonType->Naam = "T";
      P->PatroonType->f[1] = 0.25;
      std::string Values;
      for (int32_t I = 1; I <= C.Count; ++I) Values += "f" + std::to_string(I) + ":" + (I == 1 ? "0.25" : "1") + " ";
      EXPECT_EQ(Section(*T, WriteProfileSection, *Net),
                std::string("[PROFILE]\r\n#General GUID:'") + GuidText(0x80) +
                    "' ProfileType:'T' \r\n#ProfileType Sort:" + std::to_string(C.Soort) + " " + Values +
                    "\r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << C.Soort;
    }
  }
  // A sort naming more values than a profile holds: a range error before
  // 9.10, the values it holds from 9.10 on.
  for (int16_t Soort : {3457, -3457}) {
    Net->PatroonLijst.clear();
    AddPatroon(Soort);
    for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)})
      EXPECT_THROW(Section(*T, WriteProfileSection, *Net), ERangeError) << TagOf(T->Version) << " " << Soort;
    EXPECT_NE(Section(TargetOf(K910), WriteProfileSection, *Net).find(" f3456:1 \r\n"), std::string::npos);
  }
  Net->PatroonLijst.back()->Deleted = true;
  EXPECT_EQ(Section(TargetOf(K912), WriteProfileSection, *Net), "");
}

TEST_F(KwWriteBlad, Sheets) {
  EXPECT_EQ(Section(TargetOf(K912), WriteSheetSection, *Net), "[SHEET]\r\n[]\r\n\r\n");
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  Net->SheetLijst.back()->Deleted = true;
  EXPECT_EQ(Section(TargetOf(K912), WriteSheetSection, *Net), "[SHEET]\r\n[]\r\n\r\n");
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  TSheet& S = *Net->SheetLijst.back();
  S.GUID = Guid(0x90);
  S.Naam = "Blad A";
  S.Kleur = -1;
  S.GrofRasterHoogte = 20;
  S.Commentaar = {" c 'd' ", ""};
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  Net->SheetLijst.back()->GUID = Guid(0x91);
  const std::string Head = std::string("[SHEET]\r\n#General GUID:'") + GuidText(0x90) + "' Name:'Blad A' Color:";
  const std::string Tail = std::string(" CoarseGridHeight:20 \r\n#Comment Text: c 'd' \r\n#Comment Text:\r\n") +
                           "#General GUID:'" + GuidText(0x91) + "' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(K912), WriteSheetSection, *Net), Head + "$00000000" + Tail);
  EXPECT_EQ(Section(TargetOf(K911), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  EXPECT_EQ(Section(TargetOf(K910), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  EXPECT_EQ(Section(TargetOf(K99), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  EXPECT_EQ(Section(TargetOf(K98), WriteSheetSection, *Net), Head + "$FFFFFFFF" + Tail);
  // 9.7: the tag directly followed by the line, no key, no blank after it;
  // a line break in it becomes a blank, as in every raw text. A line that
  // holds a ':' is written behind the key, since the 9.7 reader keeps what
  // follows the first ':'.
  S.Commentaar.push_back("e\nf");
  S.Commentaar.push_back("note: g");
  EXPECT_EQ(Section(TargetOf(K97), WriteSheetSection, *Net),
            Head + "$FFFFFFFF CoarseGridHeight:20 \r\n#Comment  c 'd' \r\n#Comment \r\n#Comment e f\r\n" +
                "#Comment Text:note: g\r\n#General GUID:'" + GuidText(0x91) + "' \r\n[]\r\n\r\n");
}

// Sheet comments written as K9.7 read back through the 9.7 reader: a ':' in
// a line keeps what stands before it; only the blanks around a line, which
// the 9.7 reader trims, are lost.
TEST_F(KwWriteBlad, SheetCommentsReadBackFrom97) {
  Net->SheetLijst.push_back(std::make_unique<TSheet>());
  Net->SheetLijst.back()->GUID = Guid(0x90);
  Net->SheetLijst.back()->Commentaar = {"note: keep this", "a:b:c", "plain", " padded "};
  std::string Text;
  WriteKeywordNetwerk(*Net, false, TargetOf(K97), Text);
  auto R = testing::ReadWith(ReaderOf(K97), TextLines(Text));
  ASSERT_EQ(R.Failed, 0) << (R.Errors.empty() ? "" : R.Errors[0]);
  ASSERT_EQ(R.Netwerk->SheetLijst.size(), 1u);
  EXPECT_EQ(R.Netwerk->SheetLijst[0]->Commentaar,
            (std::vector<std::string>{"note: keep this", "a:b:c", "plain", "padded"}));
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
