// The stand-in libzel.so as its tests see it: opened by path (never linked),
// bound through the interface's function-pointer types, with a scratch
// directory per test and handles that release themselves.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "extras/zel.h"
#include "extras/zel/zeltest.h"
#include "node_support.h"

namespace zel_test {

// The entry points and hooks of one build, looked up by name.
struct TZel {
  void* Library = nullptr;
#define ZEL_ENTRY(name, type) type name = nullptr;
#include "zel_names.inc"
#undef ZEL_ENTRY

  explicit TZel(const char* Path) {
    Library = dlopen(Path, RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) return;
#define ZEL_ENTRY(name, type) name = reinterpret_cast<type>(dlsym(Library, #name));
#include "zel_names.inc"
#undef ZEL_ENTRY
  }
};

// The main build, opened once for the whole test run.
inline TZel& Zel() {
  static TZel* zel = new TZel(ZEL_LIBRARY);
  return *zel;
}

// A message as text: "" for success (null or empty), else the message.
inline std::string Text(const char* Message) { return Message == nullptr ? "" : Message; }

struct TWriterDeleter {
  void operator()(ZelWriter* W) const { Zel().DestroyParquetWriter(W); }
};
struct TReaderDeleter {
  void operator()(ZelReader* R) const { Zel().DestroyParquetReader(R); }
};
using TWriter = std::unique_ptr<ZelWriter, TWriterDeleter>;
using TReader = std::unique_ptr<ZelReader, TReaderDeleter>;

inline std::string ReadBytes(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Always a new file: a file overwritten in place is written out by the file
// system before it is replaced again, which makes a loop of changes crawl.
inline void WriteBytes(const std::filesystem::path& Path, const std::string& Bytes) {
  std::filesystem::remove(Path);
  std::ofstream out(Path, std::ios::binary);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Reads the files with hyparquet, an independent Parquet reader run with
// node, and compares each with the expected JSON the test wrote beside it
// (<file>.json, see check_parquet.mjs). A missing node or hyparquet is a
// failure that says how to install them, never a silent skip.
inline void ExpectHyparquetReads(const std::vector<std::string>& Files) {
  std::vector<std::string> args = {ZEL_CHECKER};
  args.insert(args.end(), Files.begin(), Files.end());
  const node_test::TNodeRun run = node_test::RunNode(ZEL_NODE, args);
  if (!run.Started) {
    ADD_FAILURE() << "hyparquet cannot check the Parquet files: " << run.Output;
  } else if (run.Status != 0) {
    ADD_FAILURE() << "the check with hyparquet failed:\n" << run.Output;
  }
}

// Every test starts with the hooks disarmed and an empty scratch directory,
// and ends with no handle left alive.
class TZelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Zel().Library, nullptr) << dlerror();
    Zel().ZelTestReset();
    dir_ = std::filesystem::temp_directory_path() /
           ("norvath-zel-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    EXPECT_EQ(Zel().ZelTestLiveWriters(), 0);
    EXPECT_EQ(Zel().ZelTestLiveReaders(), 0);
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(const std::string& Name) const { return (dir_ / Name).string(); }

  static TWriter NewWriter() { return TWriter(Zel().CreateParquetWriter()); }

  // Opens a file; a failure is a test failure with the message.
  static TReader Open(const std::string& Path) {
    ZelReader* r = nullptr;
    const std::string message = Text(Zel().OpenParquetReader(Path.c_str(), &r));
    EXPECT_EQ(message, "");
    return TReader(r);
  }

  // The message of opening a file that must be refused; no handle stays.
  static std::string OpenFails(const std::string& Path) {
    ZelReader* r = nullptr;
    const std::string message = Text(Zel().OpenParquetReader(Path.c_str(), &r));
    EXPECT_EQ(r, nullptr);
    return message;
  }

  std::filesystem::path dir_;
};

}  // namespace zel_test
