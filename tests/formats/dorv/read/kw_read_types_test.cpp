// The Dorv keyword type sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/dorv/read/kwtypes.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "kwfiles.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using TStrings = std::vector<std::string>;
using testing::TRecordOf;

// Feeds hand-built key dictionaries to the readers of cable, fuse and current protection type
// records and checks which model fields take a value. Each test wraps a TFieldDict in a TRecordOf,
// passes the TRec from Rec() to the reader, then looks at the Bad flag and the fields. A key the
// reader does not use leaves Bad false, so it shows only as a field that keeps its earlier value.
TEST(DorvKwReadTypes, CableTypeKeysAndConductorLetters) {
  TKabeltype t;
  TRecordOf good(TFieldDict{{"ShortName", "k"},
                            {"Unom", "0.4"},
                            {"R_cc_o", "1"},
                            {"X_ch_n", "2"},
                            {"R_he", "3"},
                            {"Ik1s_e", "4"},
                            {"R_c/R_n", "5"},
                            {"Tr", "6"},
                            {"R", "7"}});
  TRec r = good.Rec();
  ReadCableTypePart(r, t);
  EXPECT_FALSE(good.Bad);
  EXPECT_EQ(t.ShortNaam, "k");
  EXPECT_DOUBLE_EQ(t.Unom, 0.4);
  EXPECT_DOUBLE_EQ(t.r_gg_t, 1);
  EXPECT_DOUBLE_EQ(t.x_gh_n, 2);
  EXPECT_DOUBLE_EQ(t.r_ha, 3);
  EXPECT_DOUBLE_EQ(t.Ik1s_a, 4);
  EXPECT_DOUBLE_EQ(t.Nul, 5);
  EXPECT_DOUBLE_EQ(t.TR, 6);
  EXPECT_DOUBLE_EQ(t.R, 0);  // not a Dorv key of the record
  // A value that is no number must raise the flag. Only the flag is checked here, as t still holds
  // the values of the good record.
  TRecordOf bad(TFieldDict{{"Unom", "x"}});
  TRec b = bad.Rec();
  ReadCableTypePart(b, t);
  EXPECT_TRUE(bad.Bad);
}

TEST(DorvKwReadTypes, FuseTypeCurveKeepsAMissingPoint) {
  TFieldDict f{{"ShortName", "F"}, {"Unom", "0.4"}, {"Inom", "16"}, {"ThreePhase", "0"}};
  // Point n gets current 10n and time n, so a shifted index would show: I16 is 160 and T8 is 8. T9
  // alone is left out.
  for (int32_t n = 1; n <= 16; ++n) {
    f.try_emplace("I" + std::to_string(n), std::to_string(n * 10));
    if (n != 9) f.try_emplace("T" + std::to_string(n), std::to_string(n));
  }
  TSmeltveiligheidType t;
  // Set before the read, as a missing T9 must leave this value, neither clearing it nor moving T10
  // into its place.
  t.t[9] = 0.5;
  // The opposite of the record's "ThreePhase" of 0, so reading that key would turn it false.
  t.Driefasig = true;
  TRecordOf rec(f);
  TRec r = rec.Rec();
  ReadFuseTypeRecord(r, kProtectionTypeRows, t);
  EXPECT_FALSE(rec.Bad);
  EXPECT_EQ(t.ShortNaam, "F");
  EXPECT_DOUBLE_EQ(t.Inom, 16);
  EXPECT_DOUBLE_EQ(t.I[16], 160);
  EXPECT_DOUBLE_EQ(t.t[8], 8);
  EXPECT_DOUBLE_EQ(t.t[9], 0.5);
  EXPECT_DOUBLE_EQ(t.t[10], 10);
  EXPECT_TRUE(t.Driefasig);  // not a Dorv key of the record
}

// Every setting key in one record: the sort decides which are read.
TEST(DorvKwReadTypes, CurrentProtectionSettingsFollowTheSort) {
  const struct {
    const char *Sort;
    // Must list the names in the order of the fields table below, since the two lists are compared
    // element by element.
    TStrings Read;  // the fields that took their keys' values
  } cases[] = {
      {"0", {"I1", "T1"}},
      {"1", {"I>", "t>", "I>>", "t>>", "I>>>", "t>>>"}},
      {"12", {"I>", "I>>", "t>>", "I>>>", "t>>>", "m", "Id"}},
      {"21", {"I>", "I>>", "t>>", "I>>>", "t>>>", "m", "Alpha", "Beta", "c", "d", "e", "Id"}},
      {"32", {"I>", "I>>", "t>>", "m"}},
      {"41", {"I>", "t>", "I>>", "t>>", "I>>>", "t>>>", "Alpha", "Ilt", "Ist"}},
      {"5", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Sort);
    TFieldDict f{{"ShortName", "S"}, {"Inom", "7"}, {"SettingSort", c.Sort}, {"I1", "1"}, {"T1", "1"},
                 {"I>", "1"},        {"t>", "1"},   {"I>>", "1"},          {"t>>", "1"}, {"I>>>", "1"},
                 {"t>>>", "1"},      {"m", "1"},    {"Alpha", "1"},        {"Beta", "1"}, {"c", "1"},
                 {"d", "1"},         {"e", "1"},    {"Id", "1"},           {"Ilt", "1"}, {"Ist", "1"}};
    // A new object for each sort, so that no setting carries over from the case before.
    TStroomType t;
    TRecordOf rec(f);
    TRec r = rec.Rec();
    ReadCurrentProtectionTypeRecord(r, kProtectionTypeRows, t);
    EXPECT_FALSE(rec.Bad);
    EXPECT_EQ(t.ShortNaam, "S");
    EXPECT_DOUBLE_EQ(t.Inom, 7);
    const struct {
      const char *Key;
      double Value;
    } fields[] = {{"I1", t.I[1]},     {"T1", t.t[1]},    {"I>", t.Igroot},   {"t>", t.Tgroot},
                  {"I>>", t.Igroter}, {"t>>", t.Tgroter}, {"I>>>", t.Igrootst}, {"t>>>", t.Tgrootst},
                  {"m", t.m},         {"Alpha", t.Alfa}, {"Beta", t.Beta},   {"c", t.c},
                  {"d", t.d},         {"e", t.e},        {"Id", t.Id},       {"Ilt", t.Ilt},
                  {"Ist", t.Ist}};
    TStrings read;
    // Every setting key holds 1, so a field other than 0 was read. For sort 12, "t>" is in the
    // record but Tgroot must stay 0.
    for (const auto &x : fields)
      if (x.Value != 0) read.push_back(x.Key);
    EXPECT_EQ(read, c.Read);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
