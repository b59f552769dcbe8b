// The thread-safe cache and the first load of libzel.so under many threads,
// built with ThreadSanitizer as a program of its own: eight threads update
// and read one cache, and two threads construct the first writers of the
// process at the same moment.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "extras/Parquet.h"
#include "extras/cache.h"
#include "extras/zel/zeltest.h"

namespace norvath {
namespace {

// Runs the body on each of Count threads, all released at once.
template <class F>
void OnThreads(int Count, F Body) {
  std::atomic<int> waiting{Count};
  std::vector<std::thread> threads;
  for (int t = 0; t < Count; ++t) {
    threads.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      Body(t);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// Runs first: no writer or reader has loaded the library yet.
TEST(ExtrasThreads, FirstWritersOfTheProcessAtOnce) {
  // The stand-in is built without ThreadSanitizer, which therefore cannot see
  // the guard of its own first-use state: the test makes that state on this
  // thread first. The unit's load still runs on both threads at once.
  void* zel = dlopen("libzel.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(zel, nullptr) << dlerror();
  reinterpret_cast<ZelTestResetFn>(dlsym(zel, "ZelTestReset"))();
  std::atomic<int> created{0};
  OnThreads(2, [&](int t) {
    TParquetWriter writer;
    writer.AddIntColumn({t}, "c" + std::to_string(t));
    created.fetch_add(1);
  });
  EXPECT_EQ(created.load(), 2);
  dlclose(zel);
}

TEST(ExtrasThreads, CacheUnderEightThreads) {
  TThreadSafeCache cache;
  constexpr int kKeys = 16;
  OnThreads(8, [&](int t) {
    for (int i = 0; i < 2000; ++i) {
      const std::string key = "k" + std::to_string(i % kKeys);
      if ((i + t) % 2 == 0) {
        cache.AddOrUpdate(key, {static_cast<double>(i % kKeys), t % 2 == 0});
      } else {
        TCacheValue value;
        // Every value stored under a key carries the key's number.
        if (cache.TryGetValue(key, value)) {
          EXPECT_EQ(value.Result, i % kKeys);
        }
      }
    }
  });
  for (int k = 0; k < kKeys; ++k) {
    TCacheValue value;
    EXPECT_TRUE(cache.TryGetValue("k" + std::to_string(k), value));
    EXPECT_EQ(value.Result, k);
  }
}

}  // namespace
}  // namespace norvath
