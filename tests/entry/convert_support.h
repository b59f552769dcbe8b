// Host-side helpers of the conversion tests: run norvath-convert on the built
// shared library, capture what it prints, and work in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace norvath_test {

struct TRun {
  int Result;
  std::string Output;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; the result is its exit code (-1 when it did not
// exit), the output what it printed on standard output.
inline TRun RunCommand(const std::string& cmd) {
  TRun run{-1, ""};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 65536> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.Output.append(buf.data(), n);
  const int status = pclose(pipe);
  run.Result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Converts `input` into outDir/outName through the host program.
inline TRun Convert(const std::string& input, const std::string& outDir, const std::string& outName,
                    const std::string& tag) {
  return RunCommand(Quote(NORVATH_CONVERT_TOOL) + " " + Quote(NORVATH_LIBRARY) + " " + Quote(input) + " " +
                    Quote(outDir) + " " + Quote(outName) + " " + Quote(tag));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh scratch directory per test, removed afterwards.
class TScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder, also for a parameterized test, whose names hold '/'.
    std::string name = "norvath-convert-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Converts a file of Text (written as in.knf) to out.knf with the target
  // tag; Written tells whether out.knf exists afterwards.
  TRun ConvertText(const std::string& Text, const std::string& Tag, bool& Written) {
    WriteFile(dir_ / "in.knf", Text);
    std::filesystem::remove(dir_ / "out.knf");
    TRun run = Convert((dir_ / "in.knf").string(), dir_.string(), "out.knf", Tag);
    Written = std::filesystem::exists(dir_ / "out.knf");
    return run;
  }

  std::filesystem::path dir_;
};

}  // namespace norvath_test
