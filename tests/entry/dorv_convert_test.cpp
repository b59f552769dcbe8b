// Both libraries loaded into one process, each with its own tags. The Dorv
// conversions through the host are the Dorv case table (entry/cases_dorv.cpp).
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "convert_support.h"

namespace {

using norvath_test::ReadFile;
using norvath_test::TRun;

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

}  // namespace
