// The type and measurement records both products' secondary-object sections
// read through one reader each, with rows of the test's own: what a row
// turns on is read, what it leaves off is not, a key's fallback is read only
// when the key is missing. The products' own rows are read end to end by
// the section tests of each product.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/common/kwsecundair.h"
#include "model/data.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::TRecordOf;

// ---- Number keys of a row ----

TEST(KwReadTypeRecords, NumberKeysAndTheirFallback) {
  constexpr TTypeRecordKey<TLastSchakelaarType> kKeys[] = {
      {"Inom", &TLastSchakelaarType::Inom},
      {"IkTherm", &TLastSchakelaarType::Ikthermisch, "IkThermal"}};
  const struct {
    const char* Name;
    TFieldDict Fields;
    double Inom, Ik;
    bool Bad;
  } cases[] = {
      {"both keys", {{"ShortName", "S"}, {"Inom", "630"}, {"IkTherm", "20"}}, 630, 20, false},
      {"fallback", {{"IkThermal", "16"}}, 1, 16, false},
      {"key wins", {{"IkTherm", "20"}, {"IkThermal", "16"}}, 1, 20, false},
      {"neither", {{"Unom", "10"}}, 1, 2, false},
      {"bad fallback", {{"IkThermal", "x"}}, 1, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TLastSchakelaarType t;
    t.Inom = 1;
    t.Ikthermisch = 2;
    TRecordOf rec(c.Fields);
    TRec r = rec.Rec();
    ReadTypeRecord(r, std::span<const TTypeRecordKey<TLastSchakelaarType>>(kKeys), t);
    EXPECT_DOUBLE_EQ(t.Inom, c.Inom);
    EXPECT_DOUBLE_EQ(t.Ikthermisch, c.Ik);
    EXPECT_EQ(rec.Bad, c.Bad);
    EXPECT_DOUBLE_EQ(t.Unom, 0);  // not a key of the row
  }
}

// ---- Fuse and current-protection types ----

TEST(KwReadTypeRecords, FuseThreePhaseOnlyWhereTheRowHasIt) {
  for (const bool threePhase : {false, true}) {
    SCOPED_TRACE(threePhase);
    TRecordOf rec(TFieldDict{{"Inom", "16"}, {"ThreePhase", "1"}, {"I16", "4"}, {"T16", "0.1"}});
    TRec r = rec.Rec();
    TSmeltveiligheidType t;
    ReadFuseTypeRecord(r, {.FuseThreePhase = threePhase}, t);
    EXPECT_EQ(t.Driefasig, threePhase);
    EXPECT_DOUBLE_EQ(t.Inom, 16);
    EXPECT_DOUBLE_EQ(t.I[16], 4);
    EXPECT_DOUBLE_EQ(t.t[16], 0.1);
  }
}

// The setting keys of the sort the record names, or the type's own sort
// without the key; sort 0 is the curve and asks the row for nothing.
TEST(KwReadTypeRecords, CurrentProtectionTimesAndTheSortsSettings) {
  static int settingsAsked = 0;
  const TKwProtectionTypeRows withTimes{.CurrentTimes = true, .CurrentSettings = [](TRec& r, TStroomType& T) {
                                          ++settingsAsked;
                                          r.Dbl("I>", T.Igroot);
                                        }};
  TKwProtectionTypeRows withoutTimes = withTimes;
  withoutTimes.CurrentTimes = false;
  const struct {
    const char* Name;
    const TKwProtectionTypeRows& Rows;
    TFieldDict Fields;
    int8_t SortBefore;
    double Tinput, Igroot, I1;
    int Asked;
  } cases[] = {
      {"sort 1", withTimes, {{"Tinput", "0.02"}, {"SettingSort", "1"}, {"I>", "100"}, {"I1", "5"}}, 0, 0.02, 100, 0, 1},
      {"no times", withoutTimes, {{"Tinput", "0.02"}, {"SettingSort", "1"}, {"I>", "100"}}, 0, 0, 100, 0, 1},
      {"curve", withTimes, {{"SettingSort", "0"}, {"I>", "100"}, {"I1", "5"}}, 1, 0, 0, 5, 0},
      {"sort kept", withTimes, {{"I>", "100"}, {"I1", "5"}}, 12, 0, 100, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    settingsAsked = 0;
    TRecordOf rec(c.Fields);
    TRec r = rec.Rec();
    TStroomType t;
    t.InstellingSoort = c.SortBefore;
    ReadCurrentProtectionTypeRecord(r, c.Rows, t);
    EXPECT_FALSE(rec.Bad);
    EXPECT_DOUBLE_EQ(t.Tinput, c.Tinput);
    EXPECT_DOUBLE_EQ(t.Igroot, c.Igroot);
    EXPECT_DOUBLE_EQ(t.I[1], c.I1);
    EXPECT_EQ(settingsAsked, c.Asked);
  }
}

// ---- Measurements ----

TEST(KwReadMeasurementRecords, BlankMeasurementKeptOnlyWhereTheRowSaysSo) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept);
    const TKwSecundairRows rows{.BlankMeasurementKept = kept};
    TMeetveld m;
    for (const std::string_view rest : {std::string_view(" :  P1 "), std::string_view("  ")}) {
      TRecordOf rec(TFieldDict{}, rest);
      EXPECT_TRUE(ReadMeasurementRecord(rec.R, rows, "#measurement", m));
    }
    TRecordOf file(TFieldDict{{"FileName", "m.csv"}});
    EXPECT_TRUE(ReadMeasurementRecord(file.R, rows, "#MeasurementsFile", m));
    TRecordOf other(TFieldDict{});
    EXPECT_FALSE(ReadMeasurementRecord(other.R, rows, "#Measurements", m));

    const std::vector<std::string> expected = kept ? std::vector<std::string>{"P1", ""} : std::vector<std::string>{"P1"};
    EXPECT_EQ(std::vector<std::string>(m.Metingen.begin(), m.Metingen.end()), expected);
    ASSERT_EQ(m.Metingenbestanden.size(), 1u);
    EXPECT_EQ(m.Metingenbestanden[0].FileNaam, "m.csv");
    EXPECT_EQ(m.Metingenbestanden[0].Kolom, "");
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
