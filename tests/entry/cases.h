// The end-to-end cases of one product as data: each case lays out a scratch
// directory, runs one or more conversions through a host program with the
// library, and states what the host prints and what the directory then holds.
// One driver (case_driver.cpp) runs a product's table through any host: the
// Linux norvath-convert with the .so, or norvath-convert.exe with the DLL
// under wine.
//
// Expected standard output is written in the Linux form: lines end with "\n",
// text is UTF-8 and "@/" stands for the delimiter the library puts between the
// output directory and name. On Windows the driver expects CR LF, the ANSI code
// page (1252) and "\"; a step states its own Windows result and output only
// where Windows differs in anything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvath_test {

// "@data:<path>" as the bytes of a file copies a fixture of tests/data.
inline const std::string kData = "@data:";
// A sparse file of this size is one byte larger than the machine's memory.
inline constexpr uint64_t kBeyondMemory = ~uint64_t{0};

// A file or directory laid out before the first step.
struct TSetup {
  std::string Name;
  std::string Bytes;
  uint64_t Size = 0;  // nonzero: the bytes, then zeros up to this size (sparse)
  bool Directory = false;
};

// What a written (or kept) file must be.
struct TFileCheck {
  std::string Name;
  std::string Equals;  // the whole file (or "@data:" fixture); empty: not compared
  std::string StartsWith;
  std::vector<std::string> Holds;
  std::vector<std::string> Lacks;
  std::vector<std::string> InOrder;  // fragments that follow each other in this order
  std::optional<std::vector<std::string>> Headers;  // every section header, in order
  // Another file of the case directory this one must equal, the save
  // date-time of both and their lines that start with one of SameAsWithout
  // left out.
  std::string SameAs;
  std::vector<std::string> SameAsWithout;
};

enum class TMatch { Exact, Prefix, Suffix, Holds };

// Where Windows gives another result or output than Linux beyond line ends,
// code page and delimiter.
struct TOnWindows {
  int Result;
  std::string Output;
};

struct TStep {
  // The four arguments; paths are relative to the case directory, where the
  // host runs.
  std::string Input, OutDir, OutName, Tag;
  int Result = 0;
  std::string Output;
  TMatch Match = TMatch::Exact;
  std::vector<std::string> OutputHolds;
  std::vector<std::string> OutputLacks;
  std::optional<TOnWindows> Windows;
  std::vector<TFileCheck> Files;
  // {name, earlier name}: the file now holds what the earlier one held before the step.
  std::vector<std::pair<std::string, std::string>> SameAsBefore;
  std::vector<std::string> Absent;
  std::vector<std::string> Directories;  // must be directories after the step
  std::optional<std::vector<std::string>> Names;  // everything in the case directory
};

enum class THosts { Both, WindowsOnly };

struct TCase {
  std::string Name;  // letters, digits and '_'
  std::vector<TSetup> Setup;
  std::vector<TStep> Steps;
  THosts Hosts = THosts::Both;
};

// The product's table (cases_ketmar.cpp or cases_dorv.cpp).
std::vector<TCase> ProductCases();

// What the cases both products run alike (cases_shared.cpp) take from the
// product: the extension of its files, a target tag and an empty network.
struct TProductFiles {
  std::string Extension, Tag, Empty;
};
// Paths in messages shown as every input is, the files named as given.
std::vector<TCase> PathEchoCases(const TProductFiles& Product);

}  // namespace norvath_test
