// A host that loads a library, converts, and then forks workers that convert
// too (a batch converter on Linux, Python's multiprocessing with its default
// start method there): the GUIDs the library draws for files of a version
// that stores none must differ between the parent and every child. Both
// libraries, through their real GUID source.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "convert_support.h"

namespace {

namespace fs = std::filesystem;
using norvath_test::ReadFile;

using TConvert = int (*)(const char*, const char*, const char*, const char*);

// The GUIDs of a written file.
std::set<std::string> GuidsOf(const fs::path& file) {
  static const std::regex guid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  const std::string text = ReadFile(file);
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), guid), end; it != end; ++it) found.insert(it->str());
  return found;
}

// The GUIDs of `after` that `before` lacks: the ones drawn for this
// conversion (the built-in behaviours, growths and profiles keep theirs).
std::set<std::string> Drawn(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::set<std::string> drawn;
  for (const std::string& g : after)
    if (!before.contains(g)) drawn.insert(g);
  return drawn;
}

class ForkedHostTest : public norvath_test::TScratchDirTest {};

TEST_F(ForkedHostTest, ParentAndChildDrawDifferentGuids) {
  const struct {
    const char* Library;
    const char* Input;  // a version without GUIDs
    const char* Tag;
  } products[] = {
      {NORVATH_LIBRARY_KETMAR, "ketmar/pos/branches86.knf", "K9.12"},
      {NORVATH_LIBRARY_DORV, "dorv/pos/d78_net.dnf", "D8.12"},
  };
  for (const auto& p : products) {
    SCOPED_TRACE(p.Library);
    void* lib = ::dlopen(p.Library, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    const auto convert = reinterpret_cast<TConvert>(::dlsym(lib, "ConvertNetworkFile"));
    ASSERT_NE(convert, nullptr);
    const std::string input = std::string(NORVATH_TEST_DATA_DIR) + "/" + p.Input;
    auto convertTo = [&](const std::string& name) {
      return convert(input.c_str(), dir_.c_str(), name.c_str(), p.Tag);
    };

    ASSERT_EQ(convertTo("first.out"), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(convertTo("child.out") == 0 ? 0 : 1);
    const int parentResult = convertTo("parent.out");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(parentResult, 0);

    const auto first = GuidsOf(dir_ / "first.out");
    const auto inParent = Drawn(first, GuidsOf(dir_ / "parent.out"));
    const auto inChild = Drawn(first, GuidsOf(dir_ / "child.out"));
    EXPECT_GE(inParent.size(), 10u);
    EXPECT_EQ(inChild.size(), inParent.size());
    for (const std::string& g : inChild) EXPECT_FALSE(inParent.contains(g)) << g << " drawn in both processes";
    ::dlclose(lib);
  }
}

}  // namespace
