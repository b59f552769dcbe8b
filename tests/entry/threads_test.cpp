// A host converting on several threads: the shared library loaded into this
// process and called from 8 threads at once. Every call's messages must reach
// standard output as whole lines, together and in order: the same block a
// single-threaded call prints.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "convert_support.h"

namespace {

namespace fs = std::filesystem;
using norvath_test::ReadFile;
using norvath_test::WriteFile;

using TConvert = int (*)(const char*, const char*, const char*, const char*);

// Runs `body` with standard output going to `file`.
template <class F>
void WithStdoutTo(const fs::path& file, F body) {
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, 1);
  ::close(fd);
  body();
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
}

class ParallelCallsTest : public norvath_test::TScratchDirTest {};

TEST_F(ParallelCallsTest, EachCallPrintsItsLinesAsOneBlock) {
  void* lib = ::dlopen(NORVATH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  const auto convert = reinterpret_cast<TConvert>(::dlsym(lib, "ConvertNetworkFile"));
  ASSERT_NE(convert, nullptr);

  // Inputs with several message lines, one line, and none.
  const std::vector<std::pair<std::string, std::string>> inputs = {
      {"unknown.knf", "K9.12\r\nNETWORK\r\n[ONE]\r\n[TWO]\r\n[THREE]\r\n[FOUR]\r\n"},
      {"oldtag.knf", "K8.5\r\nNETWORK\r\n"},
      {"fine.knf", "K9.12\r\nNETWORK\r\n"},
  };
  for (const auto& [name, bytes] : inputs) WriteFile(dir_ / name, bytes);

  // What one call prints on its own.
  std::map<std::string, std::string> single;
  for (const auto& [name, bytes] : inputs) {
    const fs::path out = dir_ / ("single-" + name + ".txt");
    WithStdoutTo(out, [&] { convert((dir_ / name).c_str(), (dir_ / "o").c_str(), "x.knf", "K9.12"); });
    single[name] = ReadFile(out);
  }
  ASSERT_EQ(std::count(single["unknown.knf"].begin(), single["unknown.knf"].end(), '\n'), 5);
  ASSERT_EQ(std::count(single["oldtag.knf"].begin(), single["oldtag.knf"].end(), '\n'), 2);
  ASSERT_EQ(single["fine.knf"], "");

  constexpr int kThreads = 8, kCalls = 150;
  const fs::path all = dir_ / "all.txt";
  WithStdoutTo(all, [&] {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        const std::string outDir = (dir_ / ("out" + std::to_string(t))).string();
        for (int k = 0; k < kCalls; ++k) {
          const std::string input = (dir_ / inputs[static_cast<size_t>((k + t) % 3)].first).string();
          convert(input.c_str(), outDir.c_str(), "x.knf", "K9.12");
        }
      });
    for (auto& th : threads) th.join();
  });

  // The output is a sequence of the single-call blocks, nothing else.
  const std::string text = ReadFile(all);
  std::map<std::string, int> blocks;
  size_t at = 0;
  while (at < text.size()) {
    bool matched = false;
    for (const auto& [name, block] : single) {
      if (!block.empty() && text.compare(at, block.size(), block) == 0) {
        ++blocks[name];
        at += block.size();
        matched = true;
        break;
      }
    }
    ASSERT_TRUE(matched) << "no whole block at byte " << at << ": " << text.substr(at, 200);
  }
  EXPECT_EQ(blocks["unknown.knf"], kThreads * kCalls / 3);
  EXPECT_EQ(blocks["oldtag.knf"], kThreads * kCalls / 3);
  ::dlclose(lib);
}

}  // namespace
