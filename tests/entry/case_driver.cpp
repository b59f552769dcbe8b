// The driver of the end-to-end case tables: every case of the product's table
// runs through one host command, given in the environment:
//   NORVATH_CASE_HOST      the host program (shell words), by default the Linux norvath-convert
//   NORVATH_CASE_LIBRARY   the library it loads, by default this product's .so
//   NORVATH_CASE_WINDOWS   1: the host is a Windows one (CR LF, ANSI code page 1252, '\')
//   NORVATH_CASE_REFERENCE_HOST, NORVATH_CASE_REFERENCE_LIBRARY
//                          a Linux host and library: every file a step writes
//                          must equal theirs, but for what a conversion makes
//                          anew, in this step or an earlier one (Comparable)
// Under wine a crash ends the host with an exception code (0xC0000005) and a
// report on standard error: either fails the case, like any result outside 0
// to 3.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "cases.h"
#include "convert_support.h"

namespace norvath_test {

// A failing case is named by its name, not by its bytes.
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name, const std::string& fallback = "") {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::string Resolve(const std::string& bytes) {
  if (bytes.rfind(kData, 0) != 0) return bytes;
  return ReadFile(fs::path(NORVATH_TEST_DATA_DIR) / bytes.substr(kData.size()));
}

struct THost {
  std::string Command;
  std::string Library;
};

// The host's run of one step; what it printed on standard error is kept for
// the failure message.
TRun RunStep(const THost& host, const fs::path& dir, const TStep& step, std::string& errors) {
  const fs::path errorFile = dir.string() + ".stderr";
  const TRun run = RunCommand("cd " + Quote(dir.string()) + " && " + host.Command + " " + Quote(host.Library) + " " +
                              Quote(step.Input) + " " + Quote(step.OutDir) + " " + Quote(step.OutName) + " " +
                              Quote(step.Tag) + " 2>" + Quote(errorFile.string()));
  errors = ReadFile(errorFile);
  fs::remove(errorFile);
  return run;
}

void Lay(const fs::path& dir, const std::vector<TSetup>& setup) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const TSetup& s : setup) {
    const fs::path path = dir / s.Name;
    fs::create_directories(path.parent_path());
    if (s.Directory) {
      fs::create_directories(path);
      continue;
    }
    std::ofstream(path, std::ios::binary) << Resolve(s.Bytes);
    if (s.Size == kBeyondMemory)
      fs::resize_file(path, static_cast<uintmax_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE) + 1);
    else if (s.Size != 0)
      fs::resize_file(path, s.Size);
  }
}

// The Windows form of a Linux message text: Windows-1252 for UTF-8 (a
// character the code page lacks becomes '?'), CR LF, and '\' for "@/".
std::string ToWindows(const std::string& text) {
  static const std::map<unsigned, char> high = {
      {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'}, {0x2020, '\x86'},
      {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'}, {0x2039, '\x8B'}, {0x0152, '\x8C'},
      {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'}, {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'},
      {0x2013, '\x96'}, {0x2014, '\x97'}, {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'},
      {0x0153, '\x9C'}, {0x017E, '\x9E'}, {0x0178, '\x9F'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\r\n";
      ++i;
    } else if (c == '@' && i + 1 < text.size() && text[i + 1] == '/') {
      out += '\\';
      i += 2;
    } else if (c < 0x80 || (c & 0xE0) == 0x80 || c >= 0xF8 || i + 1 >= text.size()) {
      out += static_cast<char>(c);
      ++i;
    } else {
      const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      unsigned code = c & (0x7F >> len);
      for (size_t k = 1; k < len && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
      if (code >= 0xA0 && code <= 0xFF)
        out += static_cast<char>(code);
      else if (const auto it = high.find(code); it != high.end())
        out += it->second;
      else
        out += '?';
      i += len;
    }
  }
  return out;
}

std::string ToLinux(std::string text) {
  for (size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at)) text.replace(at, 2, "/");
  return text;
}

// What a conversion makes anew is left out of the comparison with the Linux
// output: the save date-time, the clock's creation times and every GUID the
// input does not hold (the network's own, repaired ones, those of objects a
// positional file gives none), which are numbered by first appearance.
std::string Comparable(std::string text, const std::string& input) {
  for (const std::string key : {"SaveDateTime:", "CreationTime:"}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      size_t end = at + key.size();
      while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n') ++end;
      if (input.find(text.substr(at, end - at)) == std::string::npos)
        text.replace(at + key.size(), end - at - key.size(), "*");
    }
  }
  std::map<std::string, std::string> names;
  auto hex = [&](size_t at, size_t n) {
    for (size_t k = 0; k < n; ++k)
      if (!std::isxdigit(static_cast<unsigned char>(text[at + k]))) return false;
    return true;
  };
  for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    if (at + 38 > text.size() || text[at + 37] != '}' || text[at + 9] != '-' || text[at + 14] != '-' ||
        text[at + 19] != '-' || text[at + 24] != '-' || !hex(at + 1, 8) || !hex(at + 25, 12))
      continue;
    const std::string guid = text.substr(at, 38);
    if (input.find(guid.substr(1, 36)) != std::string::npos) continue;
    auto [it, added] = names.emplace(guid, "{guid-" + std::to_string(names.size() + 1) + "}");
    text.replace(at, 38, it->second);
  }
  return text;
}

// A written file without its save date-time and without the lines that
// start with one of Without.
std::string Unsaved(const std::string& text, const std::vector<std::string>& without) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
    std::string line = text.substr(at, end - at);
    at = end;
    bool drop = false;
    for (const std::string& w : without) drop = drop || line.rfind(w, 0) == 0;
    if (drop) continue;
    if (const size_t key = line.find("SaveDateTime:"); key != std::string::npos)
      line.replace(key, line.find_first_of(" \r\n", key) - key, "SaveDateTime:*");
    out += line;
  }
  return out;
}

// Where two texts first differ, with some bytes around it.
std::string FirstDifference(const std::string& a, const std::string& b, const std::string& left = "DLL",
                            const std::string& right = "Linux") {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "";
  const size_t from = at < 200 ? 0 : at - 200;
  return "first difference at byte " + std::to_string(at) + "\n  " + left + ": ..." + a.substr(from, 400) +
         "\n  " + right + ": ..." + b.substr(from, 400);
}

std::string Shown(const std::string& text) {
  return text.size() < 4096 ? text : text.substr(0, 4096) + "... (" + std::to_string(text.size()) + " bytes)";
}

void CheckOutput(const TStep& step, const TRun& run, const std::string& errors, bool windows) {
  const auto form = [&](const std::string& s) { return windows ? ToWindows(s) : ToLinux(s); };
  int result = step.Result;
  std::string expected = step.Output;
  if (windows && step.Windows) {
    result = step.Windows->Result;
    expected = step.Windows->Output;
  }
  expected = form(expected);
  EXPECT_EQ(run.Result, result) << errors;
  EXPECT_TRUE(run.Result >= 0 && run.Result <= 3) << "the host did not end with a result: " << run.Result;
  // wine reports an unhandled exception on standard error; its exit code
  // (the exception code's low byte) could pass for a result.
  EXPECT_EQ(errors.find("Unhandled"), std::string::npos) << "the host crashed: " << errors;
  switch (step.Match) {
    case TMatch::Exact: EXPECT_EQ(Shown(run.Output), Shown(expected)); break;
    case TMatch::Prefix: EXPECT_EQ(run.Output.rfind(expected, 0), 0u) << run.Output; break;
    case TMatch::Suffix: EXPECT_TRUE(run.Output.ends_with(expected)) << run.Output; break;
    case TMatch::Holds: EXPECT_NE(run.Output.find(expected), std::string::npos) << run.Output; break;
  }
  for (const std::string& f : step.OutputHolds)
    EXPECT_NE(run.Output.find(form(f)), std::string::npos) << f << run.Output;
  for (const std::string& f : step.OutputLacks)
    EXPECT_EQ(run.Output.find(form(f)), std::string::npos) << f << run.Output;
}

std::vector<std::string> HeadersOf(const std::string& text) {
  std::vector<std::string> headers;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.size() > 2 && line.front() == '[') headers.push_back(line);
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return headers;
}

void CheckFiles(const TStep& step, const fs::path& dir, const std::map<std::string, std::string>& before) {
  for (const TFileCheck& f : step.Files) {
    SCOPED_TRACE(f.Name);
    ASSERT_TRUE(fs::is_regular_file(dir / f.Name)) << "not written";
    const std::string text = ReadFile(dir / f.Name);
    if (!f.Equals.empty()) {
      EXPECT_EQ(Shown(text), Shown(Resolve(f.Equals)));
    }
    if (!f.StartsWith.empty()) {
      EXPECT_EQ(text.rfind(f.StartsWith, 0), 0u) << Shown(text);
    }
    for (const std::string& h : f.Holds) EXPECT_NE(text.find(Resolve(h)), std::string::npos) << Shown(h);
    for (const std::string& l : f.Lacks) EXPECT_EQ(text.find(l), std::string::npos) << l;
    size_t at = 0;
    for (const std::string& o : f.InOrder) {
      const size_t next = text.find(o, at);
      EXPECT_NE(next, std::string::npos) << "not in order: " << o;
      if (next != std::string::npos) at = next + o.size();
    }
    if (f.Headers) {
      EXPECT_EQ(HeadersOf(text), *f.Headers);
    }
    if (!f.SameAs.empty()) {
      EXPECT_EQ(FirstDifference(Unsaved(text, f.SameAsWithout), Unsaved(ReadFile(dir / f.SameAs), f.SameAsWithout),
                                f.Name, f.SameAs),
                "");
    }
  }
  for (const auto& [name, earlier] : step.SameAsBefore) {
    const auto it = before.find(earlier);
    ASSERT_NE(it, before.end()) << earlier << " did not exist before the step";
    EXPECT_EQ(ReadFile(dir / name), it->second) << name << " does not hold what " << earlier << " held";
  }
  for (const std::string& name : step.Absent) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const std::string& name : step.Directories) EXPECT_TRUE(fs::is_directory(dir / name)) << name;
  if (step.Names) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>(step.Names->begin(), step.Names->end()));
  }
}

// The regular files of a directory tree by relative name, up to 64 MB each.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.file_size() < (64u << 20))
      files[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
  return files;
}

std::string OutputName(const TStep& step) {
  return step.OutDir.empty() ? step.OutName : step.OutDir + "/" + step.OutName;
}

class CaseTable : public ::testing::TestWithParam<TCase> {};

TEST_P(CaseTable, Runs) {
  const TCase& c = GetParam();
  const bool windows = Env("NORVATH_CASE_WINDOWS") == "1";
  if (c.Hosts == THosts::WindowsOnly && !windows) GTEST_SKIP() << "a Windows case";
  THost host{Env("NORVATH_CASE_HOST", Quote(NORVATH_CONVERT_TOOL)), Env("NORVATH_CASE_LIBRARY", NORVATH_LIBRARY)};
  if (windows && host.Library.front() == '/') {
    host.Library = "Z:" + host.Library;
    for (char& ch : host.Library)
      if (ch == '/') ch = '\\';
  }
  const std::string referenceHost = Env("NORVATH_CASE_REFERENCE_HOST");
  const bool compare = !referenceHost.empty() && c.Hosts == THosts::Both;
  const THost reference{referenceHost, Env("NORVATH_CASE_REFERENCE_LIBRARY")};

  const fs::path dir = fs::temp_directory_path() / ("norvath-case-" + std::to_string(::getpid()) + "-" + c.Name);
  const fs::path refDir = dir.string() + "-linux";
  Lay(dir, c.Setup);
  if (compare) Lay(refDir, c.Setup);
  std::string laid;
  if (compare)
    for (const TSetup& s : c.Setup)
      if (!s.Directory) laid += Resolve(s.Bytes);
  for (size_t i = 0; i < c.Steps.size(); ++i) {
    const TStep& step = c.Steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.Input + " -> " + step.OutDir + " " + step.OutName +
                 " " + step.Tag);
    const auto before = step.SameAsBefore.empty() ? std::map<std::string, std::string>() : Snapshot(dir);
    std::string errors;
    const TRun run = RunStep(host, dir, step, errors);
    CheckOutput(step, run, errors, windows);
    CheckFiles(step, dir, before);
    if (!compare || run.Result != 0) continue;
    const TRun linux = RunStep(reference, refDir, step, errors);
    ASSERT_EQ(linux.Result, 0) << "the Linux library: " << linux.Output << errors;
    // Both outputs are masked against the files the case laid out: a step
    // that reads an earlier output reads GUIDs and times its library made
    // anew in an earlier step, different in each library.
    EXPECT_EQ(FirstDifference(Comparable(ReadFile(dir / OutputName(step)), laid),
                              Comparable(ReadFile(refDir / OutputName(step)), laid)),
              "")
        << OutputName(step) << " differs from the Linux library's output";
  }
  if (!HasFailure()) {
    fs::remove_all(dir);
    fs::remove_all(refDir);
  }
}

INSTANTIATE_TEST_SUITE_P(Product, CaseTable, ::testing::ValuesIn(ProductCases()),
                         [](const ::testing::TestParamInfo<TCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace norvath_test
