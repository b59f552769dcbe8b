#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/guid.h"
#include "platform/guidtable.h"
#include "platform/text.h"

using namespace norvath;

TEST(Guid, ParsesEitherCaseAndPrintsUpperCase) {
  TGUID g;
  ASSERT_TRUE(TryParseGUID("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", g));
  EXPECT_EQ(g.D1, 0x0A1B2C3Du);
  EXPECT_EQ(g.D2, 0x4E5F);
  EXPECT_EQ(g.D3, 0x6071);
  EXPECT_EQ(g.D4[0], 0x82);
  EXPECT_EQ(g.D4[7], 0xF9);
  EXPECT_EQ(GUIDToString(g), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  EXPECT_EQ(GUIDToString(EmptyGUID), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(EmptyGUID.IsEmpty());
  EXPECT_FALSE(g.IsEmpty());
}

TEST(Guid, RefusesEveryOtherShape) {
  const char* bad[] = {
      "",
      "abc",
      "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",    // no braces
      "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}",   // one digit short
      "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9 }",  // trailing blank inside
      "{0A1B2C3D4E5F-6071-8293-A4B5C6D7E8F9-}",  // misplaced hyphen
      "{0A1B2C3G-4E5F-6071-8293-A4B5C6D7E8F9}",  // not hexadecimal
  };
  for (const char* text : bad) {
    TGUID g{};
    g.D1 = 7;
    EXPECT_FALSE(TryParseGUID(text, g)) << text;
    EXPECT_EQ(g.D1, 7u) << "value must stay unchanged";
  }
}

TEST(Guid, EveryByteAtEveryDigitPlaceAndRoundTrips) {
  // Each of the 32 digit places takes every byte value: the text reads only
  // when the byte is a hexadecimal digit of either case, and then gives that
  // digit at that place.
  const std::string base = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
  TGUID want;
  ASSERT_TRUE(TryParseGUID(base, want));
  for (size_t at = 1; at < 37; ++at) {
    if (at == 9 || at == 14 || at == 19 || at == 24) continue;
    for (int b = 0; b < 256; ++b) {
      std::string text = base;
      text[at] = static_cast<char>(b);
      TGUID g{};
      const int digit = HexDigitValue(static_cast<char>(b));
      ASSERT_EQ(TryParseGUID(text, g), digit >= 0) << at << " " << b;
      if (digit < 0) continue;
      std::string upper = base;
      upper[at] = "0123456789ABCDEF"[digit];
      EXPECT_EQ(GUIDToString(g), upper) << at << " " << b;
    }
  }
  // Any value, printed and read back, in either case.
  uint64_t seed = 12345;
  for (int n = 0; n < 2000; ++n) {
    TGUID g;
    auto next = [&] { return seed = seed * 6364136223846793005ull + 1442695040888963407ull; };
    g.D1 = static_cast<uint32_t>(next() >> 32);
    g.D2 = static_cast<uint16_t>(next() >> 40);
    g.D3 = static_cast<uint16_t>(next() >> 40);
    for (uint8_t& d : g.D4) d = static_cast<uint8_t>(next() >> 56);
    std::string text = GUIDToString(g);
    TGUID back;
    ASSERT_TRUE(TryParseGUID(text, back)) << text;
    EXPECT_EQ(back, g) << text;
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'F' ? c + 32 : c);
    ASSERT_TRUE(TryParseGUID(text, back)) << text;
    EXPECT_EQ(back, g) << text;
  }
}

TEST(GuidTable, EntersFindsAndKeepsTheFirstValueWhileGrowingPastTheHeapSize) {
  // Enough GUIDs that the slots move from the heap to mapped memory while
  // the table grows; the empty GUID is a key like any other.
  std::vector<TGUID> guids(1, EmptyGUID);
  uint64_t seed = 0x9E3779B97F4A7C15ull;
  for (int i = 1; i < 100000; ++i) {
    TGUID g;
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    g.D1 = static_cast<uint32_t>(seed >> 32);
    g.D2 = static_cast<uint16_t>(seed >> 16);
    g.D3 = static_cast<uint16_t>(i);
    g.D4[0] = static_cast<uint8_t>(seed);
    g.D4[7] = static_cast<uint8_t>(i >> 8);
    guids.push_back(g);
  }
  TGuidTable<int> table;
  for (size_t i = 0; i < guids.size(); ++i) {
    EXPECT_TRUE(table.try_emplace(guids[i], static_cast<int>(i)).second) << i;
    EXPECT_FALSE(table.try_emplace(guids[i], -1).second) << i;  // the first value stays
  }
  EXPECT_EQ(table.size(), guids.size());
  TGUID absent = guids[5];
  absent.D4[3] ^= 1;
  EXPECT_FALSE(table.contains(absent));
  EXPECT_EQ(table.find(absent), table.end());

  table.insert_or_assign(guids[7], 70);
  TGuidTable<int> copy = table;
  TGuidTable<int> moved = std::move(table);
  for (const TGuidTable<int>* t : {&copy, &moved}) {
    ASSERT_EQ(t->size(), guids.size());
    for (size_t i = 0; i < guids.size(); i += 97) EXPECT_EQ(t->at(guids[i]), i == 7 ? 70 : static_cast<int>(i)) << i;
    EXPECT_EQ(t->at(guids[7]), 70);
    EXPECT_THROW(t->at(absent), std::out_of_range);
  }
  copy.try_emplace(absent, 1);
  EXPECT_FALSE(moved.contains(absent));  // the copy has slots of its own

  TGuidTable<uint8_t> reserved;
  reserved.reserve(guids.size());
  for (const TGUID& g : guids) reserved.Prefetch(g);  // asks for memory only
  EXPECT_TRUE(reserved.empty());
  for (const TGUID& g : guids) reserved.try_emplace(g, 1);
  EXPECT_EQ(reserved.size(), guids.size());
  EXPECT_TRUE(reserved.contains(EmptyGUID));

  // A table of pointers marks its free slots by the null pointer, so the
  // empty GUID still finds its object, and a null pointer is no value.
  std::vector<int> objects(guids.size());
  TGuidTable<const int*> pointers;
  for (size_t i = 0; i < guids.size(); ++i) {
    ASSERT_TRUE(pointers.try_emplace(guids[i], &objects[i]).second) << i;
    EXPECT_FALSE(pointers.try_emplace(guids[i], &objects[0]).second) << i;
  }
  EXPECT_THROW(pointers.try_emplace(absent, nullptr), std::invalid_argument);
  EXPECT_FALSE(pointers.contains(absent));
  pointers.insert_or_assign(guids[7], &objects[70]);
  const TGuidTable<const int*>& entered = pointers;
  const TGuidTable<const int*> pointerCopy = pointers;
  for (const TGuidTable<const int*>* t : {&entered, &pointerCopy}) {
    ASSERT_EQ(t->size(), guids.size());
    for (size_t i = 0; i < guids.size(); i += 89) EXPECT_EQ(t->at(guids[i]), &objects[i]) << i;
    EXPECT_EQ(t->at(guids[7]), &objects[70]);
    EXPECT_EQ(t->at(EmptyGUID), &objects[0]);
    EXPECT_EQ(t->find(absent), t->end());
  }
}
