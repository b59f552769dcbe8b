// The Ketmar keyword readers of [LOADBEHAVIOUR] and [GROWTH] (the date pairs,
// and the yearly form of the versions before 9.11), through the keyword
// versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "kwreads.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwreads;
using testing::ReadWith;
using testing::TextLines;
using TEntry = TReaderEntry;

// The two out-of-range records end differently. ConstantP:150 rejects Big with a message, while
// 120 on Lower is read and afterwards brought down to 100. The #Other line adds nothing.
TEST(KwReadGedrag, ReadsAndRejectsOutOfRangeValues) {
  for (const TVersionCase& v : kVersions) {
    auto r = ReadAs(v,
        "[LOADBEHAVIOUR]\n"
        "#General GUID:{6E000000-0000-0000-0000-000000000001} Name:Half ConstantP:50 ConstantQ:40\n"
        "#Other Name:ignored\n"
        "#General GUID:{6E000000-0000-0000-0000-000000000002} Name:Big ConstantP:150\n"
        "#general Name:Lower ConstantP:120\n"
        "[]\n");
    // ASSERT stops the test here, because the lines below index the list.
    ASSERT_EQ(r.Netwerk->GedragLijst.size(), 2u) << v.Tag;
    const TGedrag& g = *r.Netwerk->GedragLijst[0];
    EXPECT_EQ(g.GUID, Guid("{6E000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(g.Naam, "Half");
    EXPECT_EQ(g.ConstP, 50);
    EXPECT_EQ(g.ConstQ, 40);
    // A lower-case tag is still "#General"; ConstQ keeps the factory value.
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->Naam, "Lower");
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstQ, 100);
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstP, 100);  // clamped by the check
    EXPECT_EQ(r.Errors, std::vector<std::string>{
                            "Belastingsgedrag Big {6E000000-0000-0000-0000-000000000002}: invalid value;"});
    // One rejected record sets the flag for the whole load, although Half and Lower stay in the
    // network.
    EXPECT_EQ(r.Failed, 1);
  }
}

TEST(KwReadGroei, KeepsThePairsWithADateInIndexOrder) {
  struct Case {
    const char* fields;
    std::vector<int32_t> dates;
    std::vector<double> scales;
  };
  // A pair is kept only when its date is above 0, so Date0:-5 and Date1:0 disappear together with
  // their scalings. A date without a scaling gets 0, as Date5 shows. Index 30 is still read and 31
  // is not. The comma in 1,1 is read as a decimal point.
  const Case cases[] = {
      {"Date1:40000 Scale1:1,1", {40000}, {1.1}},
      {"Date3:40000 Scale3:1.2 Date5:41000", {40000, 41000}, {1.2, 0}},
      {"Date0:-5 Scale0:2 Date1:0 Scale1:3 Date2:40000 Scale2:1.5", {40000}, {1.5}},
      {"Date30:40000 Scale30:2 Date31:41000 Scale31:3", {40000}, {2}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    for (TEntry entry : {ReaderOf(K911), ReaderOf(K912)}) {
      // The head line has to match the reader, so it is chosen by comparing the entry under test
      // with the 9.11 reader.
      auto r = ReadWith(entry, TextLines(std::string(entry == ReaderOf(K911) ? kHead911 : kHead912) +
                                         "[GROWTH]\n#General Name:G " + c.fields + "\n"));
      ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u) << c.fields;
      EXPECT_EQ(r.Netwerk->GroeiLijst[0]->Datum, c.dates) << c.fields;
      EXPECT_EQ(r.Netwerk->GroeiLijst[0]->Schaling, c.scales) << c.fields;
      EXPECT_EQ(r.Failed, 0) << c.fields;
    }
  }
}

// One unreadable key drops the whole growth, even though its Date0 is good. Date 100 is a valid
// number, but its growth is rejected as well.
TEST(KwReadGroei, RejectsABadNumberAndADateOutsideTheWindow) {
  auto r = Read912(
      "[GROWTH]\n"
      "#General GUID:{6F000000-0000-0000-0000-000000000001} Name:G Date0:40000 Date2:x\n"
      "#General GUID:{6F000000-0000-0000-0000-000000000002} Name:Old Date0:100 Scale0:1\n");
  EXPECT_TRUE(r.Netwerk->GroeiLijst.empty());
  ASSERT_EQ(r.Errors.size(), 2u);
  EXPECT_EQ(r.Errors[0], "Groei G {6F000000-0000-0000-0000-000000000001}: invalid value;");
  // Only the start of this message is fixed here: rfind with position 0 can match nowhere but at
  // the front, so a result of 0 means the text starts this way.
  EXPECT_EQ(r.Errors[1].rfind("Groei Old {6F000000-0000-0000-0000-000000000002}: ", 0), 0u) << r.Errors[1];
  // Failed is a flag and not a count, so two errors still give 1.
  EXPECT_EQ(r.Failed, 1);
}

// Up to 9.10 a growth holds a scaling and a growth percentage per year; the
// reader turns them into 31 dated scalings from 1 January 2025 on.
TEST(KwReadGroei, YearlyFormBecomesDatedScalings) {
  std::string twoPercent;
  for (int j = 1; j <= 30; ++j) twoPercent += " Growth" + std::to_string(j) + ":2";
  struct Case {
    std::string fields;
    std::vector<double> first;  // the first scalings
  };
  // Each year's value is its scaling (1 when missing) times the growth so far, rounded to three
  // decimals. Scale3:1.23456 with Growth1:0,5 gives 1.23456 * 1.005 = 1.2407, so 1.241. By default
  // percentages compound, 1.1 * 1.1 = 1.21; with GrowthSort l or L they add up, 1 + 0.1 + 0.1 =
  // 1.2. An unknown sort such as x compounds too, and a missing percentage counts as 0.
  const Case cases[] = {
      {twoPercent, {1, 1.02, 1.04, 1.061, 1.082}},
      {twoPercent + " GrowthSort:l", {1, 1.02, 1.04, 1.06, 1.08}},
      {twoPercent + " GrowthSort:x", {1, 1.02, 1.04, 1.061, 1.082}},
      {"Growth1:10 Growth2:10", {1, 1.1, 1.21, 1.21}},
      {"Growth1:10 Growth2:10 GrowthSort:L", {1, 1.1, 1.2, 1.2}},
      {"Scale0:0.9 Scale2:0 Scale3:1.23456 Growth1:0,5", {0.9, 1.005, 0, 1.241}},
      {"Date0:40000 Scale0:2", {2, 1, 1}},  // dated keys mean nothing here
      {"", {1, 1, 1}},
  };
  for (const TVersionCase& v : kOlderVersions) {
    for (const Case& c : cases) {
      auto r = ReadAs(v, "[GROWTH]\n#General GUID:{6F000000-0000-0000-0000-000000000003} Name:G " + c.fields +
                             "\n");
      ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u) << v.Tag << c.fields;
      const TGroei& g = *r.Netwerk->GroeiLijst[0];
      EXPECT_EQ(g.GUID, Guid("{6F000000-0000-0000-0000-000000000003}"));
      ASSERT_EQ(g.Datum.size(), 31u);
      ASSERT_EQ(g.Schaling.size(), 31u);
      // The dates are day numbers of 1 January. 2026 is 365 days after 45658, and 2055 is 30 * 365
      // days plus 7 leap days later: 45658 + 10957 = 56615.
      EXPECT_EQ(g.Datum[0], 45658);
      EXPECT_EQ(g.Datum[1], 46023);
      EXPECT_EQ(g.Datum[30], 56615);
      for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(g.Schaling[i], c.first[i]) << v.Tag << c.fields << i;
      EXPECT_EQ(r.Failed, 0) << v.Tag << c.fields;
    }
  }
}

// A growth of 1e300 per cent is a factor of about 1e298. Two of them multiply to about 1e596, far
// past the largest double of about 1.8e308, so Huge is rejected like the unreadable Bad.
TEST(KwReadGroei, YearlyFormRejectsBadAndUnboundedValues) {
  for (const TVersionCase& v : kOlderVersions) {
    auto r = ReadAs(v,
                    "[GROWTH]\n"
                    "#General GUID:{6F000000-0000-0000-0000-000000000004} Name:Bad Growth3:abc\n"
                    "#General GUID:{6F000000-0000-0000-0000-000000000005} Name:Huge Growth1:1e300 Growth2:1e300\n"
                    "#General GUID:{6F000000-0000-0000-0000-000000000006} Name:High Scale7:12\n");
    // Percentages that compound beyond every number give no factor at all; a
    // factor above 10 is clamped by the check.
    EXPECT_EQ(r.Errors, (std::vector<std::string>{"Groei Bad {6F000000-0000-0000-0000-000000000004}: invalid value;",
                                                  "Groei Huge {6F000000-0000-0000-0000-000000000005}: invalid value;"}))
        << v.Tag;
    ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u);
    EXPECT_EQ(r.Netwerk->GroeiLijst[0]->Schaling[7], 10);
  }
}

TEST(KwReadGedrag, BuiltinGuidKeepsTheBuiltinForReferences) {
  // The built-in behaviour stays in the dictionary: a selection naming it
  // meets a behaviour, which is no network object.
  const std::string body =
      "[LOADBEHAVIOUR]\n#General GUID:" + GUIDToString(DefaultGedrag()->GUID) + " Name:Mine ConstantP:10\n"
      "[SELECTION]\n#General Name:S\n#Object GUID:" + GUIDToString(DefaultGedrag()->GUID) + "\n";
  // The result is built by hand instead of through ReadWith, so that the network is still there to
  // inspect after the reader has thrown.
  testing::TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  EXPECT_THROW(ReaderOf(K912)(TextLines(kHead912 + body), *r.Netwerk, r.Errors, r.Warnings, r.Failed,
                                     nullptr, 0),
               EInvalidCast);
  // What was read before the exception stays in the network: the behaviour from the file is in the
  // list even though its GUID equals that of the built-in one.
  ASSERT_EQ(r.Netwerk->GedragLijst.size(), 1u);
  EXPECT_EQ(r.Netwerk->GedragLijst[0]->Naam, "Mine");
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
