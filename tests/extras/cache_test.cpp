// The thread-safe cache of the Linux builds: its edge cases in one table.
// The threads test runs under ThreadSanitizer (extras_tsan_test.cpp).
#include "extras/cache.h"

#include <gtest/gtest.h>

#include "extras/Graphics.h"

namespace norvath {
namespace {

TEST(ThreadSafeCache, EdgeCases) {
  TThreadSafeCache cache;
  TCacheValue v{7, true};
  EXPECT_FALSE(cache.TryGetValue("a", v));
  EXPECT_EQ(v.Result, 0);
  EXPECT_FALSE(v.Error);

  const struct {
    const char* Key;
    TCacheValue Value;
  } updates[] = {{"a", {1, false}}, {"A", {2, true}}, {"a", {3, true}}, {"", {4, false}}};
  for (const auto& u : updates) cache.AddOrUpdate(u.Key, u.Value);

  const struct {
    const char* Key;
    bool Found;
    double Result;
    bool Error;
  } lookups[] = {
      {"a", true, 3, true},    // the second value replaced the first
      {"A", true, 2, true},    // case matters
      {"", true, 4, false},    // the empty text is a key
      {"b", false, 0, false},  // a miss zeroes the value
  };
  for (const auto& l : lookups) {
    TCacheValue got{-1, true};
    EXPECT_EQ(cache.TryGetValue(l.Key, got), l.Found) << l.Key;
    EXPECT_EQ(got.Result, l.Result) << l.Key;
    EXPECT_EQ(got.Error, l.Error) << l.Key;
  }
}

}  // namespace
}  // namespace norvath
