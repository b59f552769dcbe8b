// The exported function as a host sees it: the built shared library is loaded
// by path through the norvath-convert host and its output captured.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct TRun {
  int Result;
  std::string Output;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

TRun Convert(const std::string& input, const std::string& outDir, const std::string& outName,
             const std::string& tag) {
  const std::string cmd = Quote(NORVATH_CONVERT_TOOL) + " " + Quote(NORVATH_LIBRARY) + " " + Quote(input) + " " +
                          Quote(outDir) + " " + Quote(outName) + " " + Quote(tag);
  TRun run{-1, ""};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.Output.append(buf.data(), n);
  const int status = pclose(pipe);
  run.Result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("norvath-convert-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ConvertTest, RefusesUnknownTargetTagsBeforeTouchingTheInput) {
  // The input does not exist: a refused tag never gets as far as loading it.
  const std::string missing = (dir_ / "missing.knf").string();
  const char* invalid[] = {"", "K9.12A", "k9.12", " K9.12", "K8.9a", "K9.1a", "K9.2a", "K8.13a",
                           "K9.13", "D8.8", "K9.12 "};
  for (const char* tag : invalid) {
    const TRun run = Convert(missing, dir_.string(), "out.knf", tag);
    EXPECT_EQ(run.Result, 3) << tag;
    EXPECT_EQ(run.Output, std::string("Invalid version string provided: ") + tag + "\n") << tag;
  }
}

TEST_F(ConvertTest, RefusesKnownTagsThatAreNoWritableTarget) {
  const std::string missing = (dir_ / "missing.knf").string();
  for (const char* tag : {"K9.6", "K9.6a", "K8.6", "K8.10a", "K9.0"}) {
    const TRun run = Convert(missing, dir_.string(), "out.knf", tag);
    EXPECT_EQ(run.Result, 3) << tag;
    EXPECT_EQ(run.Output, std::string("Unsupported version: ") + tag + "\n") << tag;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.knf"));
}

TEST_F(ConvertTest, HostWithWrongArgumentsGetsUsage) {
  FILE* pipe = popen((Quote(NORVATH_CONVERT_TOOL) + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 1024> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 64);
  EXPECT_NE(out.find("usage:"), std::string::npos);
}

}  // namespace
