// norvath-versions: the chapter of docs/VERSIONS.md for the product it is
// built with (norvath-versions-ketmar, norvath-versions-dorv):
//
//   norvath-versions-<product> [--head] <network file>
//
// A table of every section header against every file version: which reader
// knows the header (the header tables the registry rows name, tested as the
// reader cores test them) and which targets write it (the network file read
// and saved once per target through the save the exported entry calls, the
// headers of each output collected: the network file must hold every section
// the newest version knows, or the tool fails). Then the notes on versions
// below, one line each: what the files of a version hold, what an older
// target cannot hold, and what a target writes that its reader does not give
// back (a list without notes is left out). --head prints the head of the
// document (title and legend) first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/common/kwreader.h"
#include "formats/common/posreader.h"
#include "model/arena.h"
#include "model/data.h"
#include "model/netwerk.h"
#include "product.h"

#if defined(NORVATH_PRODUCT_KETMAR)
#include "formats/ketmar/versions.h"
#elif defined(NORVATH_PRODUCT_DORV)
#include "formats/dorv/versions.h"
#endif

using namespace norvath::NORVATH_PRODUCT;

namespace {

// A note on the versions First to Last: what their files store otherwise or
// what their records become (read), or what those targets cannot hold (write).
struct TVersionNote {
  // Both ends are inclusive. PrintNotes ends the tool with status 1 unless each end has a row in
  // the product's registry and Last is not before First.
  TFileVersion First;
  TFileVersion Last;
  // A phrase without a final full stop, since PrintNotes adds one. It views a string literal, so
  // it lives as long as the program.
  std::string_view Text;
};

#if defined(NORVATH_PRODUCT_KETMAR)
// The notes are printed in array order, not sorted. Ranges may overlap, and then a version is
// described by every note whose range takes it in, so a change for one version can mean splitting
// a range.
constexpr TVersionNote kReadNotes[] = {
    {K86, K95,
     "positional records, objects by number and no GUIDs (every object gets a new one); [OPTIONS] gives the network's "
     "currency, [COMMENT] its comments; [COIL] holds reactance coils, [ZIGZAGCOIL] earthing transformers, [ACCU] "
     "batteries, [LOADGROWTH] growths"},
    {K86, K91, "no creation times: every object is read with creation time 0"},
    {K86, K89, "a [PROTECTION] record goes into the differential-protection settings of the nodes it names"},
    {K86, K812,
     "a circuit breaker with transfer trip gets its transfer-trip list from its side and its protection groups"},
    {K815, K90, "the generation mix of a load or transformer load becomes lines of its MAVRO list"},
    {K94, K95, "references by number and by role name"},
    {K96, K96,
     "keyword records, objects by number; [CASE] holds KEY=value lines; [LOADGROWTH] records become growths, "
     "[ASYNCHRONOUS MOTORGROUP] records asynchronous motors"},
    {K96, K98, "\"#Network\" of [PROPERTIES] is passed over: the network's GUIDs are new"},
    {K96, K910,
     "selections carry no GUID: each gets a new one; a growth is a scaling and a growth percentage per year and "
     "becomes 31 dated scalings from 2025 on"},
    {K97, K912, "keyword records, objects by GUID"},
};
// These ranges name targets, the versions written to, while those of kReadNotes name the versions
// of the files read.
constexpr TVersionNote kTargetNotes[] = {
    {K97, K97, "enumerations are written as numbers, a sheet comment as one whole line"},
    {K97, K98, "no \"#Network\" record: the network's GUID and states are not kept"},
    {K97, K99,
     "generic generators are written as loads in a second [LOAD] section and come back as loads; connections are not "
     "written; no network options, profile files or measurement files"},
    {K97, K99,
     "a profile sort naming more values than a profile holds, or a transformer control sort above 4, fails the save"},
    {K97, K910,
     "selections have no \"GUID\"; a growth is a table of yearly factors for 2025 to 2055, so a scaling dated "
     "outside those years is left out"},
    {K910, K910,
     "[PROFILEINFO] holds the winter profile items only, not the high- and low-tactics ones; no measurement files; "
     "connections are not written"},
    {K911, K912, "links and reactance coils have no load rates: those of K9.6 to K9.8 files are left out"},
};
// A default span is empty, so PrintNotes prints neither heading nor lines for it. An array could
// not stand here, as C++ has none of zero length; the name must exist because main passes it in
// either build.
constexpr std::span<const TVersionNote> kReadBackNotes;
#elif defined(NORVATH_PRODUCT_DORV)
constexpr TVersionNote kReadNotes[] = {
    {D78, D85,
     "positional records, objects by number and no GUIDs (every object gets a new one); [COMMENT] holds the comments, "
     "[COIL] reactance coils, [ZIGZAGCOIL] earthing transformers, [ACCU] batteries"},
    {D78, D81, "no creation times: every object is read with creation time 0"},
    {D78, D715,
     "a growth rate becomes yearly scalings from 2025 to 2055; a node's simultaneity factor goes into its loads and "
     "homes; the Strand-Axelsson, cooking and charging-point records and the PV of a home become GM items"},
    {D78, D713,
     "a [SPECIAL GENERATOR] becomes a load of negative power on one phase; the loads of the [CABLE ...] sections "
     "become connection groups along their cable"},
    {D714, D715, "the loads along a cable are records of the cable and become connection groups along it"},
    {D78, D83, "old charging points become GM items"},
    {D710, D812,
     "a transformer's voltage control holds one set of the load-dependent limits (\"Pmin1\", \"Umin1\", \"Pmax1\" "
     "and \"Umax1\"), read into the first of the four sets; the other three keep a new transformer's values. With a "
     "control sort of 2 to 4 and its own control on, the check tests the set the sort chooses, which no file holds, "
     "and notes a repair of it in the transformer's note at every read, so each conversion adds the same lines again"},
    {D86, D86,
     "keyword records, objects by number; no GUID for the network, its sheets, profiles or selections: new ones at "
     "every read"},
    {D87, D812, "keyword records, objects by GUID"},
};
constexpr TVersionNote kTargetNotes[] = {
    {D87, D87,
     "no link protections; a GM item holds only its GM type number, \"P\" and \"Cos\"; a cable has no \"LoadrateMax\"; "
     "no remaining distance of a connection group; no HEMS regime \"hrAverechts\""},
    {D87, D88,
     "no \"#Network\" record (the network's GUID and states are not kept); selections have no \"GUID\"; a battery has "
     "no power controls (neither P(U) nor P(I), nor the measure field the current control names); a heat pump has no "
     "\"HouseYear\"; a GM type has no \"DefaultP\""},
    {D87, D89, "no profile file list and no measurement file list"},
    {D89, D811,
     "a battery holds one power control, not two: with both it keeps the voltage control, with the current control "
     "alone that control and the measure field it names"},
    {D87, D812,
     "a GM type no home connection uses is not written, and GM types are numbered by their place in the list"},
};
// The rows have a name of their own so that kReadBackNotes can be a span in both builds, empty in
// the one and over this array in the other.
constexpr TVersionNote kReadBackNoteRows[] = {
    {D87, D87,
     "the reader leaves out the case content lines without \"=\" (empty ones too), keeps the \"_\" the writer puts "
     "before a content line it would otherwise take for the case's own, and trims a case name and each line of a "
     "sheet comment"},
    {D87, D812,
     "the failure frequency of a reactance coil is written by the branch frame but not read for a coil; \"#Extra\" "
     "lines are trimmed; apostrophes, CR and LF in a quoted text become \"_\""},
};
constexpr std::span<const TVersionNote> kReadBackNotes = kReadBackNoteRows;
#endif

// Collects the headers in file order with repeats. A file that cannot be opened gives an empty
// list, as the first getline already fails.
std::vector<std::string> Headers(const std::filesystem::path& File) {
  std::vector<std::string> Out;
  // Binary mode leaves line ends as they are on any platform, so the CR of a CR LF pair is taken
  // off by hand below.
  std::ifstream In(File, std::ios::binary);
  std::string Line;
  while (std::getline(In, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // The size test passes over "[]", which names no section. The brackets must be the first and
    // last characters, so a header followed by a blank is not counted.
    if (Line.size() > 2 && Line.front() == '[' && Line.back() == ']') Out.push_back(Line);
  }
  return Out;
}

// The headers the target of Row writes when it saves the network of File.
std::set<std::string> WrittenHeaders(const std::string& File, const TVersionRow& Row,
                                     const std::filesystem::path& Scratch) {
  // Every call reads the network anew into its own arena, so nothing one save does to the objects
  // can reach the save for the next target. Scope is declared after Arena and is therefore
  // destroyed first.
  TModelArena Arena;
  TArenaScope Scope(&Arena);
  TNetwerk* Netwerk = CreateNetwerk();
  TStringList Errors, Warnings;
  // Any result but 0 is a failed load. The tool then stops as a whole, since a table without one
  // target's marks would be wrong.
  if (LoadNetwerk(*Netwerk, File, Errors, Warnings, nullptr, 0) != 0) {
    for (const auto& E : Errors) std::fprintf(stderr, "%s\n", E.c_str());
    std::fprintf(stderr, "norvath-versions: %s does not load\n", File.c_str());
    std::exit(1);
  }
  // The same path serves every target, so the headers must be collected before the next call
  // writes there.
  const std::filesystem::path Out = Scratch / "out";
  if (!SaveToVersion(*Netwerk, Out.string(), Row.Save.Selector, false)) {
    std::fprintf(stderr, "norvath-versions: the save to %s failed\n", std::string(Row.Tag).c_str());
    std::exit(1);
  }
  // The network can go before the headers are read, as they come from the saved file. It must go
  // while its arena is still in scope.
  FreeNetwerk(Netwerk);
  const std::vector<std::string> Found = Headers(Out);
  // The set drops repeats: a target that writes [LOAD] twice still gives one entry, and so one
  // mark.
  return {Found.begin(), Found.end()};
}

// The headers in the order of the keyword table; a header only a positional
// reader knows follows the header it follows in the positional table.
std::vector<std::string> Rows(std::span<const TVersionRow> Versions) {
  // Built in two passes. The keyword tables come first, oldest version first, each adding at the
  // end what is not there yet; the positional tables then put their own headers in between.
  std::vector<std::string> Out;
  // Gives the index in Out or -1. It captures Out by reference and searches afresh each time,
  // because the insertions below shift the indexes.
  auto Has = [&Out](std::string_view H) {
    for (size_t i = 0; i < Out.size(); ++i)
      if (Out[i] == H) return static_cast<int>(i);
    return -1;
  };
  for (const TVersionRow& R : Versions)
    if (R.Keyword)
      for (const TKwSectionEntry& E : R.Keyword->Sections)
        if (Has(E.Header) < 0) Out.emplace_back(E.Header);
  for (const TVersionRow& R : Versions) {
    if (!R.Positional) continue;
    // Place of the table's previous header. It starts at -1 so that an unknown first header is
    // inserted at index 0, and it starts again for each version.
    int After = -1;
    for (const TPosSection& E : R.Positional->Sections) {
      int At = Has(E.Header);
      if (At < 0) {
        // With Out as A, B, C and a positional table A, X, C: A is found at 0, X is missing and
        // goes in at 1, giving A, X, B, C, and C is then found at 3. After is a valid index or -1,
        // so After + 1 is at most the end of Out.
        At = After + 1;
        Out.insert(Out.begin() + At, std::string(E.Header));
      }
      After = At;
    }
  }
  return Out;
}

// Gives one tag when both ends are the same version, otherwise "first to last".
std::string Range(const TVersionNote& N) {
  std::string Out(TagOf(N.First));
  if (N.Last != N.First) Out += " to " + std::string(TagOf(N.Last));
  return Out;
}

// An empty list returns before the heading, so no heading stands without lines under it.
void PrintNotes(std::string_view Title, std::span<const TVersionNote> Notes) {
  if (Notes.empty()) return;
  // A string_view need not end in a null character, so its length is passed as the precision,
  // which printf wants as an int.
  std::printf("\n%.*s\n\n", static_cast<int>(Title.size()), Title.data());
  for (const TVersionNote& N : Notes) {
    // Checked before Range asks for the tags, so that both versions are known to have a row by
    // then.
    if (!VersionRowOf(N.First) || !VersionRowOf(N.Last) || N.Last < N.First) {
      std::fprintf(stderr, "norvath-versions: a note names versions the registry has not in order\n");
      std::exit(1);
    }
    std::printf("- %s: %.*s.\n", Range(N).c_str(), static_cast<int>(N.Text.size()), N.Text.data());
  }
}

// The text is itself the printf format, so a percent sign added to it must be doubled. The legend
// must match the letters main puts into the cells.
void PrintHead() {
  std::printf(
      "# File versions and section headers\n"
      "\n"
      "Generated by `tools/norvath-versions.cpp` (`cmake --build build --target versions-doc`);\n"
      "the test `docs.versions` fails when this file and the code differ.\n"
      "\n"
      "One table per product: a row per section header, a column per file version.\n"
      "The read marks come from the header tables of the readers; the write marks\n"
      "from saving the product's fullest test network (`tests/data/*/full/`) to\n"
      "every target and collecting the headers of each output.\n"
      "\n"
      "| mark | meaning |\n"
      "|---|---|\n"
      "| `p` | the positional reader of the version reads the section |\n"
      "| `k` | the keyword reader of the version reads the section |\n"
      "| `w` | the version is a target, and its writer writes the section |\n"
      "| `.` | the version knows no such section: its header in a file of that version fails the load |\n");
}

}  // namespace

// Gathers everything before it prints: the saves, the completeness check and the cells come first,
// so a failure there leaves standard output empty. Returns 64 for wrong usage, 1 for a failure and
// 0 when the chapter is printed.
int main(int argc, char** argv) {
  bool Head = false;
  int Arg = 1;
  if (Arg < argc && std::string_view(argv[Arg]) == "--head") {
    Head = true;
    ++Arg;
  }
  // Exactly one argument must be left, the network file. "--head" alone moves Arg to 2 with argc
  // at 2, and 3 is not 2, so the usage is shown.
  if (Arg + 1 != argc) {
    std::fprintf(stderr, "usage: %s [--head] <network file>\n", argc > 0 ? argv[0] : "norvath-versions");
    return 64;
  }
  const std::string File = argv[Arg];
  // mkdtemp replaces the six X characters in place, so the name has to be a writable string, and
  // the path is taken from it only after the call.
  std::string Template = (std::filesystem::temp_directory_path() / "norvath-versions-XXXXXX").string();
  if (!mkdtemp(Template.data())) {
    std::perror("norvath-versions: mkdtemp");
    return 1;
  }
  const std::filesystem::path Scratch = Template;

  // The rows are used as running from oldest to newest: front and back give the range in the
  // introduction, and back is the version checked for completeness.
  const std::span<const TVersionRow> Versions = ProductVersionTables().Rows;
  // Runs parallel to Versions. A version that is no target keeps an empty set, and so gets no "w".
  std::vector<std::set<std::string>> Written(Versions.size());
  for (size_t i = 0; i < Versions.size(); ++i)
    if (Versions[i].Target) Written[i] = WrittenHeaders(File, Versions[i], Scratch);
  // The sets now hold all that is needed from the saved files.
  std::filesystem::remove_all(Scratch);
  // The write marks are only as complete as the network: its newest target
  // must write every section its reader knows.
  const TVersionRow& Newest = Versions.back();
  // Only sections KnowsSection accepts for this version must be present; a table entry alone does
  // not demand one. A newest version without a keyword reader skips the check.
  if (Newest.Keyword)
    for (const TKwSectionEntry& E : Newest.Keyword->Sections)
      if (KnowsSection(*Newest.Keyword, E) && !Written.back().count(std::string(E.Header))) {
        std::fprintf(stderr, "norvath-versions: %s holds no %s section\n", File.c_str(), std::string(E.Header).c_str());
        return 1;
      }

  // The tables give the rows and their order. Written headers that no table names are added at the
  // end by the loop below, so their marks still get a row.
  std::vector<std::string> Sections = Rows(Versions);
  for (const auto& Set : Written)
    for (const std::string& H : Set)
      if (std::find(Sections.begin(), Sections.end(), H) == Sections.end()) Sections.push_back(H);

  size_t Width = 0;
  for (const std::string& H : Sections) Width = std::max(Width, H.size());
  std::vector<std::vector<std::string>> Cells(Sections.size(), std::vector<std::string>(Versions.size()));
  // Each column is as wide as its tag or its longest cell, whichever is longer.
  std::vector<size_t> Widths(Versions.size());
  for (size_t v = 0; v < Versions.size(); ++v) {
    const TVersionRow& R = Versions[v];
    Widths[v] = R.Tag.size();
    for (size_t s = 0; s < Sections.size(); ++s) {
      std::string& C = Cells[s][v];
      // The reader's mark is assigned and the writer's appended, so a section both read and
      // written by keyword shows "kw", one only written "w". If a version had both kinds of reader
      // for a section, "k" would replace "p".
      if (R.Positional)
        for (const TPosSection& E : R.Positional->Sections)
          if (E.Header == Sections[s] && KnowsSection(*R.Positional, E)) C = "p";
      if (R.Keyword)
        for (const TKwSectionEntry& E : R.Keyword->Sections)
          if (E.Header == Sections[s] && KnowsSection(*R.Keyword, E)) C = "k";
      if (Written[v].count(Sections[s])) C += "w";
      // Set last, when neither a reader nor the writer has left a mark.
      if (C.empty()) C = ".";
      Widths[v] = std::max(Widths[v], C.size());
    }
  }

  if (Head) PrintHead();
  std::printf("\n## %s\n\n", NORVATH_PRODUCT_NAME);
  // No blank at the end, as the loop puts one before each tag and a comma before all but the
  // first.
  std::printf("The %s library reads %s to %s and writes", NORVATH_PRODUCT_NAME,
              std::string(Versions.front().Tag).c_str(), std::string(Versions.back().Tag).c_str());
  bool First = true;
  for (const TVersionRow& R : Versions)
    if (R.Target) {
      std::printf("%s %s", First ? "" : ",", std::string(R.Tag).c_str());
      First = false;
    }
  std::printf(".\n\n");
  // Fills with blanks on the right and never shortens: "kw" at width 5 gets three blanks, and a
  // longer text stays whole.
  auto Pad = [](std::string S, size_t W) {
    S.resize(std::max(S.size(), W), ' ');
    return S;
  };
  std::printf("| %s |", Pad("section", Width).c_str());
  for (size_t v = 0; v < Versions.size(); ++v)
    std::printf(" %s |", Pad(std::string(Versions[v].Tag), Widths[v]).c_str());
  // The two extra dashes stand for the blanks around each cell, so a column of width 7 gets 9
  // dashes and the bars line up.
  std::printf("\n|%s|", std::string(Width + 2, '-').c_str());
  for (size_t v = 0; v < Versions.size(); ++v) std::printf("%s|", std::string(Widths[v] + 2, '-').c_str());
  std::printf("\n");
  for (size_t s = 0; s < Sections.size(); ++s) {
    std::printf("| %s |", Pad(Sections[s], Width).c_str());
    for (size_t v = 0; v < Versions.size(); ++v) std::printf(" %s |", Pad(Cells[s][v], Widths[v]).c_str());
    std::printf("\n");
  }
  // The lists are those of the product chosen at compile time; the calls are the same for both.
  PrintNotes("What the files of a version hold, and what their old records become:", kReadNotes);
  PrintNotes("What an older target cannot hold:", kTargetNotes);
  PrintNotes("What a target writes that its reader does not give back:", kReadBackNotes);
  return 0;
}
