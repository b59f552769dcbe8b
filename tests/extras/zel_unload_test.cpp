// The stand-in libzel.so loaded and unloaded again and again in one process,
// as a host that opens it for a while does: every unload gives back what the
// library holds (its registries of handles, the armed test messages, the
// handles a host left alive), also after other threads called in and ended.
// A program of its own, so that nothing else keeps the library loaded; in the
// sanitizer build LeakSanitizer checks after the unloads.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "extras/zel.h"
#include "extras/zel/zeltest.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef ZEL_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

template <class T>
T Bind(void* Library, const char* Name) {
  return reinterpret_cast<T>(dlsym(Library, Name));
}

// One load of the library: what the body does with it, then the unload,
// which must really unmap it (a library kept loaded would hide a leak).
template <class F>
void WhileLoaded(F&& Body) {
  void* library = dlopen(ZEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  Body(library);
  ASSERT_EQ(dlclose(library), 0) << dlerror();
  void* still = dlopen(ZEL_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  EXPECT_EQ(still, nullptr) << "libzel.so stayed loaded after its last dlclose";
  if (still != nullptr) dlclose(still);
}

// Fails the test with LeakSanitizer's report where the build has it.
void ExpectNoLeak() {
#ifdef ZEL_TEST_LEAK_CHECK
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer reported blocks left behind (above)";
#endif
}

TEST(ZelUnload, OneWriterMadeAndDestroyedPerLoad) {
  for (int round = 0; round < 4; ++round) {
    WhileLoaded([](void* library) {
      const auto create = Bind<ZelCreateParquetWriterFn>(library, "CreateParquetWriter");
      const auto destroy = Bind<ZelDestroyParquetWriterFn>(library, "DestroyParquetWriter");
      ASSERT_NE(create, nullptr);
      ASSERT_NE(destroy, nullptr);
      ZelWriter* writer = create();
      ASSERT_NE(writer, nullptr);
      destroy(writer);
    });
  }
  ExpectNoLeak();
}

// A thread's last message lives until the thread ends; handles a host never
// destroyed, and a message armed for a call that never came, go with the unload.
TEST(ZelUnload, MessagesOfEndedThreadsAndHandlesLeftAlive) {
  const std::string path = testing::TempDir() + "zel-unload-" + std::to_string(::getpid()) + ".parquet";
  for (int round = 0; round < 3; ++round) {
    WhileLoaded([&](void* library) {
      const auto create = Bind<ZelCreateParquetWriterFn>(library, "CreateParquetWriter");
      const auto addInt = Bind<ZelAddIntColumnFn>(library, "AddIntColumn");
      const auto save = Bind<ZelSaveFileFn>(library, "SaveFile");
      const auto open = Bind<ZelOpenParquetReaderFn>(library, "OpenParquetReader");
      const auto failNext = Bind<ZelTestFailNextFn>(library, "ZelTestFailNext");
      const auto liveWriters = Bind<ZelTestLiveWritersFn>(library, "ZelTestLiveWriters");
      const auto liveReaders = Bind<ZelTestLiveReadersFn>(library, "ZelTestLiveReaders");
      ASSERT_TRUE(create && addInt && save && open && failNext && liveWriters && liveReaders);

      std::thread([&] {
        ZelWriter* writer = create();
        ASSERT_NE(writer, nullptr);
        const int32_t values[] = {1, 2, 3};
        EXPECT_STREQ(addInt(writer, values, 3, nullptr), "the column name is null");
        EXPECT_EQ(addInt(writer, values, 3, "a column of some length"), nullptr);
        EXPECT_EQ(save(writer, path.c_str()), nullptr);
        ZelReader* reader = nullptr;
        EXPECT_EQ(open(path.c_str(), &reader), nullptr);
        EXPECT_NE(reader, nullptr);
      }).join();
      EXPECT_EQ(failNext("SaveFile", "a message armed for a call that never comes"), 0);
      EXPECT_EQ(liveWriters(), 1);
      EXPECT_EQ(liveReaders(), 1);
    });
  }
  std::remove(path.c_str());
  ExpectNoLeak();
}

}  // namespace
