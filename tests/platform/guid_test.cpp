#include <gtest/gtest.h>

#include "platform/guid.h"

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
