// The Dorv small utilities: the "$" hexadecimal text of house connections,
// the tag test, the GUID checksum, Q from P and cos phi, the vector tests and
// the GM-type and profile lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "dorv/model/dorvzoek.h"
#include "dorv/platform/dorvutils.h"
#include "model/data.h"

using namespace norvath;

namespace {

TEST(DollarHex, EncodesAndDecodesTheShape) {
  // In the last row each curly quote is three bytes of UTF-8 but a single byte, 93 or 94, in the
  // code page, so the hex counts code page bytes and not those of the text.
  struct Case {
    const char* text;
    const char* hex;
  };
  // Both ways: the text encodes to the hex form and the hex form decodes to it.
  const Case both[] = {
      {"AB", "$4142"},
      {"", "$"},
      {"\xE2\x82\xAC", "$80"},  // €
      {"\xC5\xA0", "$8A"},      // Š
      {"\xC3\xA9", "$E9"},      // é
      {"\xE2\x80\x9CHof\xE2\x80\x9D 3", "$93486F66942033"},
  };
  for (const auto& c : both) {
    EXPECT_EQ(AnsiToDollarHex(c.text), c.hex) << c.text;
    EXPECT_EQ(DollarHexToText(c.hex), c.text) << c.hex;
  }
  // Lower-case digits are read too, though the encoder writes upper case: 4a is J and 42 is B.
  EXPECT_EQ(DollarHexToText("$4a42"), "JB");
  // Built by length, since a literal would end at the zero byte.
  EXPECT_EQ(DollarHexToText("$00"), std::string(1, '\0'));
  // Not of the shape: taken as it is.
  for (const char* plain : {"4142", "$414", "$41G2", "$414G", "Kerkstraat 1", "$$41"})
    EXPECT_EQ(DollarHexToText(plain), plain) << plain;
}

// Runs from hex to text and back, so every byte value needs a text of its own that encodes to the
// same byte. For b = 175 the digits are 10 and 15, giving $AF.
TEST(DollarHex, EveryByteSurvivesDecodeThenEncode) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int b = 0; b < 256; ++b) {
    const std::string hex = {'$', kDigits[b >> 4], kDigits[b & 0x0F]};
    EXPECT_EQ(AnsiToDollarHex(DollarHexToText(hex)), hex) << b;
  }
}

TEST(DollarHex, TextOutsideTheCodePageStaysPlain) {
  // The literal is split because a hex escape takes all hex digits that follow, and the d would
  // become part of it. The first letter is not in the code page, and that one letter keeps the
  // whole name plain.
  const std::string name = "\xC5\x81\xC3\xB3" "dz";  // Łódz
  EXPECT_EQ(AnsiToDollarHex(name), name);
  EXPECT_EQ(DollarHexToText(name), name);
}

TEST(DorvUtils, SameTextAsAnyOf4FoldsAsciiCase) {
  EXPECT_TRUE(SameTextAsAnyOf4("[gmtype]", "[NODE]", "[GMTYPE]", "[C]", "[D]"));
  EXPECT_TRUE(SameTextAsAnyOf4("d", "a", "b", "c", "D"));
  EXPECT_FALSE(SameTextAsAnyOf4("e", "a", "b", "c", "d"));
  // Blanks are not trimmed.
  EXPECT_FALSE(SameTextAsAnyOf4("a ", "a", "b", "c", "d"));
}

// The expected values are the sum of D1, D2, D3 and the eight bytes of D4, modulo 100000000. All
// bits set gives 4294967295 + 65535 + 65535 + 2040 = 4295100405, which leaves 95100405; the second
// GUID gives 100000006, which leaves 6.
TEST(DorvUtils, GUIDSum) {
  EXPECT_EQ(GUIDSum(EmptyGUID), 0);
  TGUID all;
  all.D1 = 0xFFFFFFFFu;
  all.D2 = 0xFFFF;
  all.D3 = 0xFFFF;
  all.D4.fill(0xFF);
  EXPECT_EQ(GUIDSum(all), 95100405);
  TGUID some;
  some.D1 = 100000001u;
  some.D2 = 2;
  some.D4[7] = 3;
  EXPECT_EQ(GUIDSum(some), 6);
}

TEST(DorvUtils, QFromPCosPhi) {
  struct Case {
    double p, cosPhi, q;
  };
  // For 0.8, Q is P times 0.6 / 0.8 = 0.75, and the sign of cos phi passes to Q. A cos phi of 0
  // gives 100 times P in place of a division by zero, and one beyond 1 or -1 gives 0.
  const Case cases[] = {
      {1, 0.8, 0.75}, {1, -0.8, -0.75}, {2, 0, 200}, {1, 1.5, 0}, {1, -1.5, 0}, {3, 1, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(QFromPCosPhi(c.p, c.cosPhi), c.q, 1e-12) << c.p << " " << c.cosPhi;
}

TEST(DorvUtils, AnyNonZeroValuesCountsNaN) {
  TDagKwartierenArray day{};
  TMaandArray month{};
  EXPECT_FALSE(AnyNonZeroDayValues(day));
  EXPECT_FALSE(AnyNonZeroMonthValues(month));
  // NaN is unequal to zero and so counts as a value. One entry is enough, and a scan that stopped
  // at index 95, or at 11 for the months, would miss these.
  day[96] = std::numeric_limits<double>::quiet_NaN();
  month[12] = -0.5;
  EXPECT_TRUE(AnyNonZeroDayValues(day));
  EXPECT_TRUE(AnyNonZeroMonthValues(month));
}

// The limit of 1 itself still counts as low voltage.
TEST(DorvLookups, LowVoltageNode) {
  TKnooppunt knoop;
  knoop.Unom = 1;
  EXPECT_TRUE(IsLSKnooppunt(knoop));
  knoop.Unom = 1.0001;
  EXPECT_FALSE(IsLSKnooppunt(knoop));
}

// The neutral switch alone does not switch the element in; a single phase does.
TEST(DorvLookups, SwitchedInByAnyPhaseSwitch) {
  TBelasting element;
  element.s_N = true;
  EXPECT_FALSE(IsElementSwitchedIn(element));
  element.s_L2 = true;
  EXPECT_TRUE(IsElementSwitchedIn(element));
}

// Number 0 finds nothing although a type carries it, and of the two types numbered 7 the first is
// found. Names ignore case, unlike those of patterns, but must match whole.
TEST(DorvLookups, GMTypesByNumberAndName) {
  TNetwerk net;
  const std::pair<int32_t, const char*> rows[] = {{0, "Nul"}, {7, "Koken"}, {7, "Later"}};
  for (const auto& [nr, naam] : rows) {
    net.GMTypeLijst.push_back(std::make_unique<TGMType>());
    net.GMTypeLijst.back()->Nr = nr;
    net.GMTypeLijst.back()->Naam = naam;
  }
  TGMType* koken = net.GMTypeLijst[1].get();
  EXPECT_EQ(FindGMTypeByNr(net, 0), nullptr);
  EXPECT_EQ(FindGMTypeByNr(net, 7), koken);
  EXPECT_EQ(FindGMTypeByNr(net, 8), nullptr);
  EXPECT_EQ(FindGMTypeByName(net, "koken"), koken);
  EXPECT_EQ(FindGMTypeByName(net, "  "), nullptr);
  EXPECT_EQ(FindGMTypeByName(net, "Kok"), nullptr);
}

TEST(DorvLookups, ProfilesByGuidBuiltInFirst) {
  TNetwerk net;
  TGUID g;
  g.D1 = 42;
  auto eigen = std::make_unique<TPatroon>();
  eigen->GUID = g;
  // A deleted pattern is still found by its GUID.
  eigen->Deleted = true;
  TPatroon* raw = eigen.get();
  net.PatroonLijst.push_back(std::move(eigen));
  EXPECT_EQ(FindPatroonByGuid(net, g), raw);
  EXPECT_EQ(FindPatroonByGuid(net, MiddagPatroon()->GUID), MiddagPatroon());
  EXPECT_EQ(FindPatroonByGuid(net, AvondPatroon()->GUID), AvondPatroon());
  TGUID unknown;
  unknown.D2 = 9;
  EXPECT_EQ(FindPatroonByGuid(net, unknown), nullptr);
}

}  // namespace
