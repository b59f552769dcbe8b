// The Dorv positional readers of 8.3 to 8.5: measure fields, fuses, circuit
// breakers and load switches, their fields and the field (bay) tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

// Nodes 1 and 250000 and link 5 between them, all drawn on sheet 1.
const std::string kNet =
    "[SHEET]\n#1 1 Blad 0 0 100 100\n[NODE]\n"
    "#1 1 45000 0 0 A S1 ID1 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 250000 45000 0 0 B S2 ID2 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 400 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "[LINK]\n#1 5 45000 3 4 1 250000 T 1 1 1 1 1 1 1 1 1 1 V1 V2 0.5 1 0 1 0 True 1 1 1\n"
    "#9 1 255 2 3 7 16 10 Arial 1 False True 1 2 3 4 5 6 7 8 9 10 True False # 0 0 ## 400 0\n";

const std::string kPres = "#9 1 20 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\n";

std::string Switch(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[LOAD SWITCH]\n#1 " + Nr + " 45000 0 0 LS " + Host + " " + Side + " False LT\n#2 K 10 400 16 1\n" + kPres;
}
std::string Breaker(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[CIRCUIT BREAKER]\n#1 " + Nr + " 45000 0 0 VS " + Host + " " + Side +
         " True VT True ST True UT True\n#2 K 10 630 20 1\n" + kPres;
}
std::string Fuse(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[FUSE]\n#1 " + Nr + " 45000 0 0 ZV " + Host + " " + Side + " True FT\n" + kPres;
}
std::string Meter(const std::string& Nr, const std::string& Host, const std::string& Side,
                  const std::string& Parts = "") {
  return "[MEASURE FIELD]\n#1 " + Nr + " 45000 0 0 MV " + Host + " " + Side + " False True U True I1 False I2\n" +
         Parts + kPres;
}

TReadResult Read(const std::string& Body) {
  return ReadWith(ReaderOf(D84), TextLines("D8.4\r\nNETWORK\r\n" + kNet + Body));
}

// One table of host, side and section order against the message of the
// refused object ("" when every object loads).
TEST(DorvPosReadSecundair, FieldTests) {
  const struct {
    const char* Name;
    std::string Body;
    size_t Kept;
    std::string Message;
  } rows[] = {
      {"SwitchThenBreaker", Switch("1", "I5", "1") + Breaker("1", "I5", "1"), 1, "reeds schakelaar in veld; "},
      {"BreakerThenSwitch", Breaker("1", "I5", "1") + Switch("1", "I5", "1"), 1, "reeds schakelaar in veld; "},
      {"FuseThenBreaker", Fuse("1", "I5", "1") + Breaker("1", "I5", "1"), 1, "reeds beveiliging in veld; "},
      {"SwitchAndFuseShareAField", Switch("1", "I5", "1") + Fuse("1", "I5", "1"), 2, ""},
      {"SwitchesAtBothEnds", Switch("1", "I5", "1") + Switch("2", "I5", "2"), 2, ""},
      {"TwoMetersOnANode", Meter("1", "N1", "0") + Meter("2", "N1", "0"), 2, ""},
      {"TwoMetersAtACableEnd", Meter("1", "I5", "1") + Meter("2", "I5", "1"), 1, "reeds meetveld in veld; "},
      {"NodeNumbered250000", Switch("1", "I5", "2") + Switch("2", "I5", "2"), 1, "reeds schakelaar in veld; "},
      {"SwitchNumbered150000", Switch("150000", "I5", "1"), 1, ""},
  };
  for (const auto& row : rows) {
    TReadResult r = Read(row.Body);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), row.Kept) << row.Name;
    if (row.Message.empty()) {
      EXPECT_EQ(r.Errors, TStrings{}) << row.Name;
    } else {
      ASSERT_EQ(r.Errors.size(), 1u) << row.Name;
      EXPECT_TRUE(r.Errors[0].ends_with(": " + row.Message)) << row.Name << ": " << r.Errors[0];
    }
  }
}

TEST(DorvPosReadSecundair, RangeAndSide) {
  EXPECT_THROW(Read(Fuse("0", "I5", "1")), ERangeError);
  EXPECT_THROW(Read(Fuse("150000", "I5", "1")), ERangeError);
  // Side 300 clamps to 127, which the check refuses.
  TReadResult r = Read(Switch("1", "I5", "300"));
  EXPECT_TRUE(r.Netwerk->SecundairLijst.empty());
  EXPECT_EQ(r.Errors.size(), 1u);
  // A host later in the file, or of an unknown letter, is none.
  for (const char* host : {"I6", "Z5"}) {
    TReadResult none = Read(Switch("1", host, "1"));
    EXPECT_TRUE(none.Netwerk->SecundairLijst.empty()) << host;
    EXPECT_EQ(none.Errors.size(), 1u) << host;
  }
}

TEST(DorvPosReadSecundair, MeasureFieldParts) {
  TReadResult r = Read(Meter("1", "I5", "1", "#5   \n#5 op rail 1  \n#6 meting.csv 3\n#6 b.csv 4\n"));
  ASSERT_EQ(r.Errors, TStrings{});
  const TMeetveld& m = *CheckedCast<TMeetveld>(r.Netwerk->SecundairLijst.at(0).get());
  EXPECT_EQ(m.Metingen, TStrings{"op rail 1  "});
  ASSERT_EQ(m.Metingenbestanden.size(), 2u);
  EXPECT_EQ(m.Metingenbestanden[0].FileNaam, "meting.csv");
  EXPECT_EQ(m.Metingenbestanden[1].Kolom, "4");
  EXPECT_TRUE(m.SpanningMeetTrafo.Aanwezig);
  EXPECT_FALSE(m.StroomMeetTrafo[2].Aanwezig);
  EXPECT_EQ(m.StroomMeetTrafo[2].Functie, "I2");
}

TEST(DorvPosReadSecundair, BreakerFields) {
  TReadResult r = Read(Breaker("1", "I5", "1") + "#6 UK 10 8 1 7 2 11 3 12 4\n");
  ASSERT_EQ(r.Errors, TStrings{});
  const auto& v = *CheckedCast<TVermogenSchakelaar>(r.Netwerk->SecundairLijst.at(0).get());
  EXPECT_EQ(v.VermogenSchakelaarType->Inom, 630);
  EXPECT_EQ(v.Stroom1.Type_->Naam, "ST");
  EXPECT_EQ(v.Spanning.Type_->Naam, "UT");
  EXPECT_EQ(v.Spanning.Type_->Tgroter, 4);
  EXPECT_TRUE(v.Aard1.Aanwezig);
  EXPECT_EQ(v.Aard1.Type_->Naam, "");
  EXPECT_FALSE(v.Presentaties.at(0)->Deleted);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
