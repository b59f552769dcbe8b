// Both libraries loaded into one process, each with its own tags. The Dorv
// conversions through the host are the Dorv case table (entry/cases_dorv.cpp).
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "convert_support.h"

namespace {

using norvath_test::ReadFile;
using norvath_test::TRun;
using norvath_test::WriteFile;

class DorvConvertTest : public norvath_test::TScratchDirTest {};

using TConvertFn = int (*)(const char*, const char*, const char*, const char*);

struct TLoadedLibrary {
  void* Handle = nullptr;
  TConvertFn Convert = nullptr;
  explicit TLoadedLibrary(const char* path) : Handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (Handle != nullptr) Convert = reinterpret_cast<TConvertFn>(dlsym(Handle, "ConvertNetworkFile"));
  }
  ~TLoadedLibrary() {
    if (Handle != nullptr) dlclose(Handle);
  }
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;
};

// Calls a library's ConvertNetworkFile with standard output sent to a file.
TRun CallCapturingOutput(TConvertFn convert, const std::filesystem::path& dir, const char* tag) {
  const std::string input = (dir / "missing.net").string();
  const std::string outDir = dir.string();
  const auto capture = dir / "stdout.txt";
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int fd = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  TRun run{convert(input.c_str(), outDir.c_str(), "out.net", tag), ""};
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  run.Output = ReadFile(capture);
  return run;
}

TEST_F(DorvConvertTest, BothLibrariesInOneProcessEachWithItsOwnTags) {
  TLoadedLibrary ketmar(NORVATH_LIBRARY_KETMAR);
  TLoadedLibrary dorv(NORVATH_LIBRARY_DORV);
  ASSERT_NE(ketmar.Convert, nullptr) << dlerror();
  ASSERT_NE(dorv.Convert, nullptr) << dlerror();
  ASSERT_NE(reinterpret_cast<void*>(ketmar.Convert), reinterpret_cast<void*>(dorv.Convert));

  // A Dorv tag is invalid in the Ketmar library, a Ketmar tag in the Dorv one.
  TRun run = CallCapturingOutput(ketmar.Convert, dir_, "D8.12");
  EXPECT_EQ(run.Result, 3);
  EXPECT_EQ(run.Output, "Invalid version string provided: D8.12\n");
  run = CallCapturingOutput(dorv.Convert, dir_, "K9.12");
  EXPECT_EQ(run.Result, 3);
  EXPECT_EQ(run.Output, "Invalid version string provided: K9.12\n");

  // Each knows its own: both go on to load the (missing) input.
  run = CallCapturingOutput(ketmar.Convert, dir_, "K9.12");
  EXPECT_EQ(run.Result, 1);
  EXPECT_EQ(run.Output.rfind("Failed to load network file: ", 0), 0u) << run.Output;
  run = CallCapturingOutput(dorv.Convert, dir_, "D8.12");
  EXPECT_EQ(run.Result, 1);
  EXPECT_EQ(run.Output.rfind("Failed to load network file: ", 0), 0u) << run.Output;
}

// Two positional 8.4 files, one that converts and one that fails the load
// with messages, converted on two threads at once: every call gives the
// result, the messages and the output of the call on its own. A read keeps
// its pending header and number tables to itself.
TEST_F(DorvConvertTest, TwoPositionalReadsOnTwoThreads) {
  TLoadedLibrary dorv(NORVATH_LIBRARY_DORV);
  ASSERT_NE(dorv.Convert, nullptr) << dlerror();
  const std::string nodes =
      "[SHEET]\r\n#1 1 Blad 0 0 100 100\r\n[NODE]\r\n"
      "#1 1 45000 0 0 A S1 ID1 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\r\n"
      "#9 1 100 100 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\r\n";
  const std::string good = "D8.4\r\nNETWORK\r\n[OPTIONS]\r\nCURRENCY=EUR\r\n" + nodes +
                           "[SELECTION]\r\n#1 S\r\n#2 N1\r\n[COMMENT]\r\nc\r\n";
  const std::string bad = "D8.4\r\nNETWORK\r\n[COMMENT]\r\nx\r\n" + nodes + "[LINE]\r\n#1 5\r\n[SHEET]\r\n" +
                          "#1 2 B 0 0 100 100\r\n[INDICATOR]\r\n#1 3\r\n";
  WriteFile(dir_ / "good.dnf", good);
  WriteFile(dir_ / "bad.dnf", bad);
  static const std::regex kGuid("\\{[0-9A-Fa-f-]{36}\\}");
  static const std::regex kSaved("SaveDateTime:[^ ]*");
  // The written file without what the GUID source and the clock give.
  const auto masked = [](const std::filesystem::path& file) {
    return std::regex_replace(std::regex_replace(ReadFile(file), kGuid, "{G}"), kSaved, "SaveDateTime:*");
  };
  struct TOutcome {
    int Result = -1;
    std::string File;
  };
  const auto convert = [&](const std::string& name, const std::string& outDir) {
    TOutcome o;
    o.Result = dorv.Convert((dir_ / name).c_str(), (dir_ / outDir).c_str(), "out.dnf", "D8.12");
    if (std::filesystem::exists(dir_ / outDir / "out.dnf")) o.File = masked(dir_ / outDir / "out.dnf");
    return o;
  };
  // Runs `body` with standard output going to `file`.
  const auto withStdoutTo = [](const std::filesystem::path& file, auto body) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    body();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
  };
  TOutcome goodAlone, badAlone;
  withStdoutTo(dir_ / "alone.txt", [&] {
    goodAlone = convert("good.dnf", "alone-good");
    badAlone = convert("bad.dnf", "alone-bad");
  });
  const std::string messages = ReadFile(dir_ / "alone.txt");
  ASSERT_EQ(goodAlone.Result, 0);
  ASSERT_EQ(badAlone.Result, 1);
  ASSERT_NE(goodAlone.File.find("Name:'A'"), std::string::npos);
  EXPECT_TRUE(badAlone.File.empty());
  EXPECT_EQ(messages,
            "Failed to load network file: " + (dir_ / "bad.dnf").string() +
                "\nLoad Error: Onbekende gegevens: [LINE]\nLoad Error: Onbekende gegevens: #1\n"
                "Load Error: Onbekende gegevens: [INDICATOR]\nLoad Error: Onbekende gegevens: #1\n");

  constexpr int kCalls = 40;
  std::vector<TOutcome> goods(kCalls), bads(kCalls);
  withStdoutTo(dir_ / "both.txt", [&] {
    std::thread a([&] {
      for (int k = 0; k < kCalls; ++k) goods[k] = convert("good.dnf", "g" + std::to_string(k));
    });
    std::thread b([&] {
      for (int k = 0; k < kCalls; ++k) bads[k] = convert("bad.dnf", "b" + std::to_string(k));
    });
    a.join();
    b.join();
  });
  // Only the failing file prints: its block once per call, whole.
  std::string all;
  for (int k = 0; k < kCalls; ++k) all += messages;
  EXPECT_EQ(ReadFile(dir_ / "both.txt"), all);
  for (int k = 0; k < kCalls; ++k) {
    EXPECT_EQ(goods[k].Result, 0) << k;
    EXPECT_EQ(goods[k].File, goodAlone.File) << k;
    EXPECT_EQ(bads[k].Result, 1) << k;
    EXPECT_TRUE(bads[k].File.empty()) << k;
  }
}

}  // namespace
