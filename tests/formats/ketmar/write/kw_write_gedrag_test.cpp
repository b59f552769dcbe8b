// The Ketmar writers of [LOADBEHAVIOUR] and [GROWTH] (the date pairs of 9.11
// and 9.12, the yearly table before).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "kwwriteheader.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwheader;

class KwWriteGedrag : public TKwWriteHeader {};

TEST_F(KwWriteGedrag, LoadBehaviours) {
  Net->GedragLijst.push_back(std::make_unique<TGedrag>());
  Net->GedragLijst.back()->Deleted = true;
  EXPECT_EQ(Section(TargetOf(K912), WriteLoadBehaviourSection, *Net), "");
  Net->GedragLijst.push_back(std::make_unique<TGedrag>());
  TGedrag& G = *Net->GedragLijst.back();
  G.GUID = Guid(0x60);
  G.ConstP = 100;
  G.ConstQ = -5;
  EXPECT_EQ(Section(TargetOf(K910), WriteLoadBehaviourSection, *Net), std::string("[LOADBEHAVIOUR]\r\n#General GUID:'") +
                                                                       GuidText(0x60) +
                                                                       "' ConstantP:100 ConstantQ:-5 \r\n[]\r\n\r\n");
}

TEST_F(KwWriteGedrag, GrowthPairsIn911And912) {
  AddGroei({47543, 54940}, {1.1, 0});
  AddGroei({}, {});
  const std::string Expected = std::string("[GROWTH]\r\n#General GUID:'") + GuidText(0x70) +
                               "' Name:'g' Date0:47543 Date1:54940 Scale0:1.1 Scale1:0 \r\n#General GUID:'" +
                               GuidText(0x70) + "' Name:'g' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(K912), WriteGrowthSection, *Net), Expected);
  EXPECT_EQ(Section(TargetOf(K911), WriteGrowthSection, *Net), Expected);
}

std::string YearTable(const std::vector<std::string>& Factors) {
  std::string Text;
  for (size_t K = 0; K < Factors.size(); ++K) Text += "Scale" + std::to_string(K) + ":" + Factors[K] + " ";
  return Text;
}

TEST_F(KwWriteGedrag, GrowthYearTableBefore911) {
  struct TCase {
    std::vector<int32_t> Datum;
    std::vector<double> Schaling;
    std::vector<std::string> Factors;  // 2025 .. 2055
  };
  auto Years = [](int32_t FirstYears, const char* A, const char* B) {
    std::vector<std::string> F(31, B);
    for (int32_t K = 0; K < FirstYears; ++K) F[static_cast<size_t>(K)] = A;
    return F;
  };
  const TCase Cases[] = {
      // 2040 at 1.5
      {{51136}, {1.5}, Years(15, "1", "1.5")},
      // 2030 at 1.1, then 2027 at 1.2: the later entry wins from 2027 on
      {{47543, 46569}, {1.1, 1.2}, Years(2, "1", "1.2")},
      // 31 December 2024 and 1 January 2056 lie outside the table
      {{45657, 56980}, {2, 3}, Years(0, "", "1")},
      // 0 from 2050 on is written as 0: the reader starts every factor at 1
      {{54940}, {0}, Years(25, "1", "0")},
      // 2030 at 1.5 and 2040 at 2, and the same pairs the other way round:
      // pairs are applied in list order, not sorted by date
      {{47500, 51200}, {1.5, 2}, [] {
         std::vector<std::string> F(31, "2");
         for (size_t K = 0; K < 15; ++K) F[K] = K < 5 ? "1" : "1.5";
         return F;
       }()},
      {{51200, 47500}, {2, 1.5}, Years(5, "1", "1.5")},
      // 2030 at 0: Scale5 to Scale30 are written as 0
      {{47500}, {0}, Years(5, "1", "0")},
      // no pairs: every factor 1
      {{}, {}, Years(0, "", "1")},
      // first and last day of the table
      {{45658, 56979},
       {2, 3},
       [] {
         std::vector<std::string> F(31, "2");
         F[30] = "3";
         return F;
       }()},
  };
  for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910)}) {
    for (const auto& C : Cases) {
      Net->GroeiLijst.clear();
      AddGroei(C.Datum, C.Schaling);
      EXPECT_EQ(Section(*T, WriteGrowthSection, *Net), std::string("[GROWTH]\r\n#General GUID:'") + GuidText(0x70) +
                                                           "' Name:'g' " + YearTable(C.Factors) + "\r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << (C.Datum.empty() ? 0 : C.Datum[0]);
    }
    // A date in the table without its scale value is a range error.
    Net->GroeiLijst.clear();
    AddGroei({47500}, {});
    EXPECT_THROW(Section(*T, WriteGrowthSection, *Net), ERangeError) << TagOf(T->Version);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
