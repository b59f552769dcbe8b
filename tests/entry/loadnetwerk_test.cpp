#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry/loadnetwerk.h"
#include "model/arena.h"
#include "entry/networkfile.h"
#include "entry/versions.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/netwerk.h"
#include "model/nieuw.h"
#include "platform/files.h"

using namespace norvath;
using namespace std::string_literals;

namespace {

// The path of a file under tests/data.
std::string FixturePath(const std::string& relative) { return std::string(NORVATH_TEST_DATA_DIR) + "/" + relative; }

// The product of this test binary: case tables hold a row per product and
// each binary runs the rows of its own.
enum TProduct { Ketmar, Dorv };
#if defined(NORVATH_PRODUCT_DORV)
constexpr TProduct kProduct = Dorv;
#else
constexpr TProduct kProduct = Ketmar;
#endif

class LoadNetwerkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("norvath-load-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    netwerk_ = CreateNetwerk();
  }
  void TearDown() override {
    FreeNetwerk(netwerk_);
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  int32_t Load(const std::string& path) { return LoadNetwerk(*netwerk_, path, errors_, warnings_, nullptr, 0); }

  std::filesystem::path dir_;
  TNetwerk* netwerk_ = nullptr;
  TStringList errors_{"stale error"};
  TStringList warnings_{"stale warning"};
};

TEST_F(LoadNetwerkTest, MissingFileGivesTheTwoOpenMessages) {
  const std::string path = (dir_ / "missing.knf").string();
  EXPECT_EQ(Load(path), 1);
  EXPECT_EQ(errors_, (TStringList{"Fout bij het openen van " + path + ".",
                                  "Het netwerkbestand bestaat niet of is in gebruik."}));
  EXPECT_TRUE(warnings_.empty());  // emptied on entry
  // A URL name is only tried as a local name: nothing is downloaded.
  EXPECT_EQ(Load("http://example.invalid/net.knf"), 1);
  EXPECT_EQ(errors_.front(), "Fout bij het openen van http://example.invalid/net.knf.");
  // A directory is not a network file.
  EXPECT_EQ(Load(dir_.string()), 1);
}

TEST_F(LoadNetwerkTest, ClassifiesEveryUnreadableTag) {
  struct Case {
    TProduct Product;
    std::string firstLine;
    TStringList errors;
  };
  const Case cases[] = {
      {Ketmar, "K8.5", {"Te oude netwerkversie: K8.5"}},
      {Ketmar, "K8.16", {"Te oude netwerkversie: K8.16"}},
      {Ketmar, "K9.13", {"Nieuwere netwerkversie: K9.13.", "Installeer een nieuwe versie van het programma."}},
      {Ketmar, "K10.6", {"Nieuwere netwerkversie: K10.6.", "Installeer een nieuwe versie van het programma."}},
      {Ketmar, "K9.16", {"Onbekende netwerkversie: K9.16"}},
      {Ketmar, "K10.7", {"Onbekende netwerkversie: K10.7"}},
      {Ketmar, "K9.12A", {"Onjuiste netwerkversie: K9.12A"}},
      {Ketmar, "D8.8", {"Onjuiste netwerkversie: D8.8"}},
      {Ketmar, "KETMAR-NETWORK-FILE", {"Onjuiste netwerkversie: KETMAR-NET"}},
      // A byte-order mark before a blank line is part of that line: empty tag.
      {Ketmar, "\xEF\xBB\xBF\r\nK9.12", {"Onjuiste netwerkversie: "}},
      // There is no Dorv 8.10; shape first, then the too-old prefixes, then
      // the newer versions.
      {Dorv, "D8.10", {"Onbekende netwerkversie: D8.10"}},
      {Dorv, "D7.7", {"Te oude netwerkversie: D7.7"}},
      {Dorv, "D7.16", {"Te oude netwerkversie: D7.16"}},
      {Dorv, "D4.1", {"Te oude netwerkversie: D4.1"}},
      {Dorv, "D8.13", {"Nieuwere netwerkversie: D8.13.", "Installeer een nieuwe versie van het programma."}},
      {Dorv, "D9.6", {"Nieuwere netwerkversie: D9.6.", "Installeer een nieuwe versie van het programma."}},
      {Dorv, "D9.7", {"Onbekende netwerkversie: D9.7"}},
      {Dorv, "D10.1", {"Onbekende netwerkversie: D10.1"}},
      {Dorv, "K9.12", {"Onjuiste netwerkversie: K9.12"}},
      {Dorv, "D7.13a", {"Onjuiste netwerkversie: D7.13a"}},
      {Dorv, "D8.12a", {"Onjuiste netwerkversie: D8.12a"}},
      {Dorv, "D8.12.45678", {"Onjuiste netwerkversie: D8.12.4567"}},
      {Dorv, "\xEF\xBB\xBF\r\nD8.12", {"Onjuiste netwerkversie: "}},
  };
  for (const auto& c : cases) {
    if (c.Product != kProduct) continue;
    const std::string path = Write("tag.net", c.firstLine + "\r\nNETWORK\r\n");
    EXPECT_EQ(Load(path), 1) << c.firstLine;
    EXPECT_EQ(errors_, c.errors) << c.firstLine;
  }
  // No data line at all: the tag is empty.
  for (const char* text : {"", "* only a comment\r\n\r\n"}) {
    EXPECT_EQ(Load(Write("empty.net", text)), 1);
    EXPECT_EQ(errors_, TStringList{"Onjuiste netwerkversie: "});
  }
}

// The tag table of each product, matched byte for byte.
TEST(VersionTables, IndexOfEveryTag) {
  struct Case {
    TProduct Product;
    const char* Tag;
    uint8_t Index;
  };
  const Case cases[] = {
      {Ketmar, "K8.6", 1}, {Ketmar, "K8.9", 4}, {Ketmar, "K9.12", 23}, {Ketmar, "K9.12a", 23},
      {Ketmar, "K8.9a", 0}, {Ketmar, "D8.12", 0},
      {Dorv, "D7.8", 24},  {Dorv, "D7.8a", 24},  {Dorv, "D7.9", 25},   {Dorv, "D7.9a", 25},  {Dorv, "D7.10", 26},
      {Dorv, "D7.10a", 26}, {Dorv, "D7.11", 27}, {Dorv, "D7.11a", 27}, {Dorv, "D7.12", 28},  {Dorv, "D7.12a", 28},
      {Dorv, "D7.13", 29},  {Dorv, "D7.14", 30}, {Dorv, "D7.14a", 30}, {Dorv, "D7.15", 31},  {Dorv, "D7.15a", 31},
      {Dorv, "D8.0", 32},   {Dorv, "D8.1", 33},  {Dorv, "D8.2", 34},   {Dorv, "D8.3", 35},   {Dorv, "D8.3a", 35},
      {Dorv, "D8.4", 36},   {Dorv, "D8.4a", 36}, {Dorv, "D8.5", 37},   {Dorv, "D8.5a", 37},  {Dorv, "D8.6", 38},
      {Dorv, "D8.6a", 38},  {Dorv, "D8.7", 39},  {Dorv, "D8.7a", 39},  {Dorv, "D8.8", 40},   {Dorv, "D8.9", 41},
      {Dorv, "D8.9a", 41},  {Dorv, "D8.11", 42}, {Dorv, "D8.12", 43},
      // Only the listed tags have an "a" form; no D8.10; exact bytes.
      {Dorv, "D7.13a", 0}, {Dorv, "D8.0a", 0}, {Dorv, "D8.1a", 0}, {Dorv, "D8.2a", 0}, {Dorv, "D8.8a", 0},
      {Dorv, "D8.11a", 0}, {Dorv, "D8.12a", 0}, {Dorv, "D8.10", 0}, {Dorv, "d8.12", 0}, {Dorv, " D8.12", 0},
      {Dorv, "D8.12 ", 0}, {Dorv, "K9.12", 0},
  };
  for (const auto& c : cases) {
    if (c.Product != kProduct) continue;
    EXPECT_EQ(VersionIndexOfTag(c.Tag), c.Index) << c.Tag;
  }
  // Every index the table gives is read in the encoding of its version.
  if (kProduct == Dorv) {
    EXPECT_FALSE(VersionReadsUtf8(24));
    EXPECT_FALSE(VersionReadsUtf8(31));
    EXPECT_TRUE(VersionReadsUtf8(32));
    EXPECT_TRUE(VersionReadsUtf8(43));
    // The positional readers of 7.8 to 8.5 (24 to 37) and the keyword readers
    // of 8.6 (38), 8.7 (39), 8.8 (40) and of 8.9 to 8.12 (41 to 43) are built.
    for (uint8_t i = 24; i <= 43; ++i) EXPECT_NE(ReaderOfIndex(i), nullptr) << int(i);
    // One record reads 8.9 to 8.12, another 8.8.
    EXPECT_EQ(VersionRowOf(41)->Keyword, VersionRowOf(43)->Keyword);
    EXPECT_NE(VersionRowOf(40)->Keyword, VersionRowOf(41)->Keyword);
  }
}

// A save target is named by its selector or its version number; both members
// of a pair select the same writer, and a target outside the pairs writes
// nothing.
TEST_F(LoadNetwerkTest, SaveTargetsByPair) {
  struct Case {
    TProduct Product;
    int32_t Target;
    int32_t PairVersion;  // 0: no pair
  };
  const Case cases[] = {
      {Ketmar, 0, 912}, {Ketmar, 912, 912}, {Ketmar, -2, 910}, {Ketmar, 910, 910}, {Ketmar, -5, 97},
      {Ketmar, 96, 0},  {Ketmar, -6, 0},
      {Dorv, 0, 812},   {Dorv, 812, 812},   {Dorv, -1, 811},   {Dorv, -2, 810},    {Dorv, 810, 810},
      {Dorv, -3, 89},   {Dorv, 89, 89},     {Dorv, -4, 88},    {Dorv, -5, 87},     {Dorv, 87, 87},
      {Dorv, 86, 0},    {Dorv, -6, 0},
  };
  // The pair a value names, a row's or an alias's, and the row it writes.
  struct TPair {
    TSavePair Save;
    const TVersionRow* Writes;
  };
  const auto pairOf = [](int32_t target) -> std::optional<TPair> {
    const TVersionTables& t = ProductVersionTables();
    for (const TVersionRow& row : t.Rows)
      if (row.Target != nullptr && (row.Save.Selector == target || row.Save.Number == target))
        return TPair{row.Save, &row};
    for (const TSaveAlias& a : t.SaveAliases)
      if (a.Save.Selector == target || a.Save.Number == target) return TPair{a.Save, VersionRowOf(a.Writes)};
    return std::nullopt;
  };
  for (const auto& c : cases) {
    if (c.Product != kProduct) continue;
    const std::optional<TPair> pair = pairOf(c.Target);
    if (c.PairVersion == 0) {
      EXPECT_FALSE(pair.has_value()) << c.Target;
      EXPECT_EQ(SaveRowOf(c.Target), nullptr) << c.Target;
      const std::string out = (dir_ / "out.net").string();
      EXPECT_FALSE(SaveToVersion(*netwerk_, out, c.Target, false)) << c.Target;
      EXPECT_FALSE(FileExists(out)) << c.Target;
    } else {
      ASSERT_TRUE(pair.has_value()) << c.Target;
      EXPECT_EQ(pair->Save.Number, c.PairVersion) << c.Target;
      ASSERT_NE(pair->Writes, nullptr) << c.Target;
      EXPECT_NE(pair->Writes->Target, nullptr) << c.Target;
      EXPECT_EQ(SaveRowOf(c.Target), pair->Writes) << c.Target;
    }
  }
  if (kProduct == Dorv) {
    // Every Dorv pair writes its tag; 810 and 89 both write "D8.9".
    const std::pair<int32_t, const char*> tags[] = {{0, "D8.12"}, {812, "D8.12"}, {-1, "D8.11"}, {-2, "D8.9"},
                                                    {810, "D8.9"}, {-3, "D8.9"},   {-4, "D8.8"},  {-5, "D8.7"}};
    for (const auto& [target, tag] : tags) {
      const std::string out = (dir_ / ("out" + std::to_string(target) + ".dnf")).string();
      ASSERT_TRUE(SaveToVersion(*netwerk_, out, target, false)) << target;
      std::string text;
      ASSERT_TRUE(ReadWholeFile(out, text)) << target;
      EXPECT_EQ(text.substr(0, text.find('\r')), tag) << target;
    }
  }
}

// The tag of each product that is read by a built reader (result 0) or whose
// reader is not built yet (result 2, one message).
struct TKnownTag {
  TProduct Product;
  const char* Tag;
  int32_t Result;
};
constexpr TKnownTag kKnownTags[] = {
    {Ketmar, "K9.12", 0}, {Ketmar, "K9.12a", 0}, {Ketmar, "K8.6", 0},
    {Dorv, "D8.12", 0},   {Dorv, "D8.7a", 0},    {Dorv, "D7.8a", 0},    {Dorv, "D8.6", 0},
};

TEST_F(LoadNetwerkTest, RequiresTheNetworkLineAfterCommentsAndBlanks) {
  for (const TKnownTag& k : kKnownTags) {
    if (k.Product != kProduct) continue;
    const std::string tag = k.Tag;
    EXPECT_EQ(Load(Write("a.net", tag + "\r\nnetwork\r\n")), 1) << tag;
    EXPECT_EQ(errors_, TStringList{"Geen netwerkbestand."}) << tag;
    EXPECT_EQ(Load(Write("b.net", tag + "\r\n")), 1) << tag;
    EXPECT_EQ(errors_, TStringList{"Geen netwerkbestand."}) << tag;
    // Comments and blank lines before the tag and between tag and NETWORK are
    // passed over; with a byte-order mark right before the tag it still counts.
    for (const std::string& text : {"* comment\r\n\r\n" + tag + "\r\n  \t\r\n* more\r\nNETWORK\r\n",
                                    "\xEF\xBB\xBF" + tag + " extra\nNETWORK\n"}) {
      const std::string path = Write("c.net", text);
      netwerk_->FileNaam.clear();
      EXPECT_EQ(Load(path), k.Result) << text;
      EXPECT_EQ(netwerk_->FileNaam, path) << text;  // the name as given
      if (k.Result == 0) {
        EXPECT_TRUE(errors_.empty()) << text;
      } else {
        // A version whose reader is not built fails in the reader step.
        EXPECT_EQ(errors_, TStringList{"Netwerkversie nog niet ondersteund: " + tag}) << text;
      }
    }
  }
}

// A line holding a NUL byte fails the load before any reader runs, whatever
// the version and however good the header, and the message names the line:
// counted from 1, every line (comments and blank ones too) whatever its line
// end, as the line list splits them.
TEST_F(LoadNetwerkTest, ALineHoldingANulByteFailsTheLoadAndIsNamed) {
  const struct {
    std::string Before, After;  // around the tag
    size_t Line;
  } cases[] = {
      {"", "\r\nNETWORK\r\n" + std::string(1u << 20, '\0'), 3},
      {"", "\r\nNETWORK\r\n[NODE]\r\n#General Name:N\0 Unom:10\r\n[]\r\n"s, 4},
      {"* zero\0\r\n"s, "\r\nNETWORK\r\n", 1},
      {"\xEF\xBB\xBF", "\r\nNETWORK\r\n\r\n\r\r\n\n\0"s, 7},
      {"\r\n\n\r* c\r", "\nNETWORK\r\0"s, 7},
  };
  for (const TKnownTag& k : kKnownTags) {
    if (k.Product != kProduct) continue;
    for (const auto& c : cases) {
      const std::string text = c.Before + k.Tag + c.After;
      netwerk_->FileNaam.clear();
      EXPECT_EQ(Load(Write("nul.net", text)), 1) << k.Tag << " " << c.Line;
      EXPECT_EQ(errors_, TStringList{"NUL-byte in regel " + std::to_string(c.Line) + "."}) << k.Tag;
      EXPECT_EQ(netwerk_->FileNaam, "");  // no reader was called
    }
  }
}

// The load tells the call's arena the input's size before the reader makes
// an object, so the model of a small file lies in the one block the arena
// takes for it: no second block and none prepared ahead on a helper thread.
TEST_F(LoadNetwerkTest, TheModelOfASmallFileFitsTheBlockTakenForIt) {
  const char* fixtures[] = {kProduct == Ketmar ? "../../examples/sample-k912.knf" : "../../examples/sample-d812.dnf",
                            kProduct == Ketmar ? "ketmar/pos/full812.knf" : "dorv/pos/d85_branches_elements.dnf",
                            kProduct == Ketmar ? "ketmar/full/full_912.knf" : "dorv/full/full_d812.dnf"};
  for (const char* fixture : fixtures) {
    const std::string path = FixturePath(fixture);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes)) << fixture;
    TModelArena::DropSpareBlock();  // the block an arena before kept would be taken instead
    TModelArena arena;
    TNetwerk* netwerk = CreateNetwerk();
    {
      TArenaScope scope(&arena);
      EXPECT_EQ(LoadNetwerk(*netwerk, path, errors_, warnings_, nullptr, 0), 0) << fixture;
    }
    const size_t block = std::max(size_t{64} << 10, (bytes.size() * 32 + 0xFFFF) & ~size_t{0xFFFF});
    EXPECT_EQ(arena.MappedBytes(), block) << fixture << ", " << bytes.size() << " bytes";
    FreeNetwerk(netwerk);
  }
}

// The head of a file: the whole file when it fits, else the first bytes.
TEST_F(LoadNetwerkTest, TheHeadOfAFileIsItsFirstBytesAndTellsWhetherItIsWhole) {
  for (const size_t size : {size_t{0}, size_t{10}, size_t{99}, size_t{100}, size_t{101}, size_t{5000}}) {
    std::string text(size, 'x');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    std::string head = "stale";
    bool whole = false;
    TInputFile file;
    ASSERT_TRUE(file.Open(Write("head.net", text))) << size;
    ASSERT_TRUE(ReadFileHead(file, 100, head, whole)) << size;
    EXPECT_EQ(whole, size <= 100) << size;
    EXPECT_EQ(head, text.substr(0, 100)) << size;
  }
}

TEST_F(LoadNetwerkTest, DecodesTheBytesItReadOrFailsAsAnOpenFailure) {
  struct Case {
    TProduct Product;
    std::string Bytes;
    int32_t Result;
    TStringList Errors;  // "<path>" stands for the file's path
  };
  const Case cases[] = {
      // Not UTF-8: read in the code page instead, without a message.
      {Ketmar, "K9.12\r\nNETWORK\r\n* caf\xE9\r\n", 0, {}},
      {Dorv, "D8.12\r\nNETWORK\r\n* caf\xE9\r\n", 0, {}},
      // Behind a UTF-8 byte-order mark the text must be UTF-8.
      {Ketmar, "\xEF\xBB\xBFK9.12\r\nNETWORK\r\n* caf\xE9\r\n", 1, {"Fout bij het openen van <path>."}},
      {Dorv, "\xEF\xBB\xBF" "D7.8\r\nNETWORK\r\n* caf\xE9\r\n", 1, {"Fout bij het openen van <path>."}},
  };
  for (const auto& c : cases) {
    if (c.Product != kProduct) continue;
    const std::string path = Write("a.net", c.Bytes);
    EXPECT_EQ(Load(path), c.Result) << c.Bytes;
    TStringList expected = c.Errors;
    for (auto& e : expected)
      if (auto at = e.find("<path>"); at != std::string::npos) e.replace(at, 6, path);
    EXPECT_EQ(errors_, expected) << c.Bytes;
  }

  const std::string bad = Write("b.net", "\xEF\xBB\xBFK9.12\r\nNETWORK\r\n* caf\xE9\r\n");
  TTextLines lines;
  EXPECT_FALSE(LoadLinesWithEncoding(lines, bad, false));
  ASSERT_TRUE(LoadLinesWithEncoding(lines, Write("c.knf", "\xEF\xBB\xBFK9.12\r\n\xC3\xA9\r"), false));
  EXPECT_EQ(lines, (TTextLines{"K9.12", "\xC3\xA9"}));
  EXPECT_FALSE(LoadLinesWithEncoding(lines, (dir_ / "missing.knf").string(), true));
}

// An old version stored in the code page and the same file stored as UTF-8
// behind a byte-order mark reach the reader as the same lines; both load
// (a comment only), or both stop where the reader is not built.
TEST_F(LoadNetwerkTest, OldVersionsReadTheCodePageUnlessMarked) {
  struct Case {
    TProduct Product;
    const char* Tag;
    const char* CodePageFile;
    const char* MarkedFile;
    int32_t Result;
  };
  const Case cases[] = {
      {Ketmar, "K8.6", "ketmar/load/k86_cp1252.knf", "ketmar/load/k86_utf8_bom.knf", 0},
      {Dorv, "D7.8", "dorv/load/d78_cp1252.dnf", "dorv/load/d78_utf8_bom.dnf", 0},
  };
  for (const auto& c : cases) {
    if (c.Product != kProduct) continue;
    const uint8_t index = VersionIndexOfTag(c.Tag);
    ASSERT_NE(index, 0) << c.Tag;
    EXPECT_FALSE(VersionReadsUtf8(index)) << c.Tag;
    std::string codePage, marked;
    ASSERT_TRUE(ReadWholeFile(FixturePath(c.CodePageFile), codePage));
    ASSERT_TRUE(ReadWholeFile(FixturePath(c.MarkedFile), marked));
    TTextLines fromCodePage, fromMarked;
    ASSERT_TRUE(DecodeFileLines(codePage, VersionReadsUtf8(index), fromCodePage));
    ASSERT_TRUE(DecodeFileLines(marked, true, fromMarked));
    EXPECT_EQ(fromCodePage, fromMarked) << c.Tag;
    ASSERT_EQ(fromMarked.size(), 3u);
    EXPECT_NE(std::string(fromMarked[2]).find("caf\xC3\xA9"), std::string::npos);
    for (const char* file : {c.CodePageFile, c.MarkedFile}) {
      EXPECT_EQ(Load(FixturePath(file)), c.Result) << file;
      EXPECT_EQ(errors_, c.Result == 0 ? TStringList{}
                                       : TStringList{std::string("Netwerkversie nog niet ondersteund: ") + c.Tag})
          << file;
    }
  }
}

TEST(NetworkFileLines, DecodesByChoiceAndFallsBackToTheCodePage) {
  std::string text;
  // Strict UTF-8 refuses a code-page file, which the code page then reads.
  EXPECT_FALSE(DecodeFileBytes("K9.12\r\nNa\xEFve", true, text));
  ASSERT_TRUE(DecodeFileBytes("K9.12\r\nNa\xEFve", false, text));
  EXPECT_EQ(text, "K9.12\r\nNa\xC3\xAFve");
  // A byte-order mark overrides the choice and is dropped.
  ASSERT_TRUE(DecodeFileBytes("\xEF\xBB\xBF" "K8.6 \xC3\xA9", false, text));
  EXPECT_EQ(text, "K8.6 \xC3\xA9");
  ASSERT_TRUE(DecodeFileBytes(std::string("\xFF\xFEK\0\xE9\0", 6), true, text));
  EXPECT_EQ(text, "K\xC3\xA9");
  ASSERT_TRUE(DecodeFileBytes(std::string("\xFE\xFF\0K\xD8\x3D\xDE\x00", 8), true, text));
  EXPECT_EQ(text, "K\xF0\x9F\x98\x80");
  EXPECT_FALSE(DecodeFileBytes(std::string("\xFF\xFE\x3D\xD8", 4), true, text));  // unpaired surrogate

  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (TTextLines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), TTextLines{"a"});
  EXPECT_EQ(SplitLines("a\n\nb"), (TTextLines{"a", "", "b"}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(NetworkFileLines, DecodesIntoLinesAndKeepsTheBytesWhenDecodingFails) {
  TTextLines lines{"stale"};
  std::string bytes = "K9.12\r\nNa\xEFve";
  EXPECT_FALSE(DecodeFileLines(bytes, true, lines));
  EXPECT_EQ(bytes, "K9.12\r\nNa\xEFve");
  EXPECT_EQ(lines, TTextLines{"stale"});
  ASSERT_TRUE(DecodeFileLines(bytes, false, lines));
  EXPECT_EQ(lines, (TTextLines{"K9.12", "Na\xC3\xAFve"}));

  struct Case {
    std::string bytes;
    bool utf8;
    bool ok;
    TTextLines lines;
  };
  const Case cases[] = {
      {"K9.12\nNETWORK\n", true, true, {"K9.12", "NETWORK"}},
      {"\xEF\xBB\xBF" "K9.12\r\n\xC3\xA9", false, true, {"K9.12", "\xC3\xA9"}},  // mark left out
      {"\xEF\xBB\xBF", true, true, {}},
      {"\xEF\xBB\xBF" "\r\n", true, true, {""}},
      {"\xEF\xBB\xBF" "a\xE9", false, false, {}},  // a mark makes UTF-8 strict
      {std::string("\xFF\xFEK\0\n\0\xE9\0", 8), false, true, {"K", "\xC3\xA9"}},
      {std::string("\xFE\xFF\0K\0\r", 6), true, true, {"K"}},
      {"\xE9t\xE9\r", false, true, {"\xC3\xA9t\xC3\xA9"}},
      // ASCII in the code page, shorter and longer than a word, a high byte
      // after the first words.
      {"K8.6\r\nNETWORK", false, true, {"K8.6", "NETWORK"}},
      {"K8.6\r\nNETWORK\r\n* sixteen bytes\r\n", false, true, {"K8.6", "NETWORK", "* sixteen bytes"}},
      {"K8.6\r\nNETWORK\r\n* caf\xE9", false, true, {"K8.6", "NETWORK", "* caf\xC3\xA9"}},
  };
  for (const auto& c : cases) {
    std::string in = c.bytes;
    TTextLines out;
    EXPECT_EQ(DecodeFileLines(in, c.utf8, out), c.ok) << c.bytes;
    if (c.ok) {
      EXPECT_EQ(out, c.lines) << c.bytes;
    }
  }
}

// The line walk the lines were cut by before: a reference for every string
// over 'a', CR and LF up to seven bytes, split whole, walked with NextTextLine
// and split behind a three-byte mark.
TEST(NetworkFileLines, SplitAndWalkCutLinesAtEveryLineEnd) {
  auto reference = [](std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
  };
  auto asList = [](const TTextLines& lines) {
    std::vector<std::string> out;
    for (std::string_view l : lines) out.emplace_back(l);
    return out;
  };
  std::vector<std::string> texts{""};
  for (size_t from = 0; texts.back().size() < 7; ) {
    const size_t to = texts.size();
    for (size_t i = from; i < to; ++i)
      for (char c : {'a', '\r', '\n'}) texts.push_back(texts[i] + c);
    from = to;
  }
  for (const std::string& text : texts) {
    const auto expected = reference(text);
    const TTextLines lines = SplitLines(text);
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(text);
    EXPECT_EQ(asList(lines), expected) << ::testing::PrintToString(text);
    std::vector<std::string> walked;
    size_t pos = 0;
    std::string_view line;
    while (NextTextLine(text, pos, line)) walked.emplace_back(line);
    EXPECT_EQ(walked, expected) << ::testing::PrintToString(text);
    EXPECT_EQ(asList(TTextLines::Split("\xEF\xBB\xBF" + text, 3)), expected) << ::testing::PrintToString(text);
  }
  // Long lines and lines ended by CR alone, past the stretches memchr looks at.
  const std::string longLine(5000, 'x');
  const std::string text = longLine + "\r" + longLine + "\r\n\r" + longLine;
  EXPECT_EQ(asList(SplitLines(text)), reference(text));
}

// LoadFileLines of the file at Path, opened as the load opens it.
TLoadLines LoadLinesOf(const std::string& path, bool utf8, TTextLines& lines) {
  TInputFile file;
  if (!file.Open(path)) return TLoadLines::Unreadable;
  return LoadFileLines(file, utf8, lines);
}

// A file read in parts on threads gives the lines, the decoding and the
// first line holding NUL that the bytes decoded and split whole give: for
// every short text over 'a', a two-byte character, NUL, CR and LF cut at
// every byte, behind
// a byte-order mark, with a byte that is not UTF-8 in any part (then the
// code page reads it), and for large files in the parts of the machine.
TEST_F(LoadNetwerkTest, ReadingInPartsGivesTheLinesOfTheWholeRead) {
  const TFileReadParts before = FileReadParts();
  struct TRestore {
    TFileReadParts Parts;
    ~TRestore() { FileReadParts() = Parts; }
  } restore{before};
  auto expected = [](const std::string& bytes, bool utf8, TTextLines& lines) {
    std::string copy = bytes;
    return DecodeFileLines(copy, utf8, lines) || DecodeFileLines(copy, false, lines);
  };
  auto check = [&](const std::string& bytes, bool utf8) {
    const std::string path = Write("parts.knf", bytes);
    TTextLines want, got{"stale"};
    const bool decodable = expected(bytes, utf8, want);
    const TLoadLines result = LoadLinesOf(path, utf8, got);
    ASSERT_EQ(result, decodable ? TLoadLines::Loaded : TLoadLines::Undecodable)
        << ::testing::PrintToString(bytes);
    if (decodable) {
      EXPECT_EQ(got, want) << ::testing::PrintToString(bytes);
      EXPECT_EQ(got.FirstLineWithNul(), want.FirstLineWithNul()) << ::testing::PrintToString(bytes);
    }
  };
  const std::string alphabet[] = {"a", "\xC3\xA9", "\r", "\n", std::string(1, '\0')};
  std::vector<std::string> texts{""};
  for (size_t from = 0; texts.back().size() < 4;) {
    const size_t to = texts.size();
    for (size_t i = from; i < to; ++i)
      for (const std::string& c : alphabet) texts.push_back(texts[i] + c);
    from = to;
  }
  {
    FileReadParts() = {1, 8};
    for (const std::string& text : texts) {
      check(text, true);
      check("\xEF\xBB\xBF" + text, false);
    }
    for (size_t bad = 0; bad < 12; bad += 3) check(std::string(12, 'a').insert(bad, "\n\xE9\r"), true);
    check("\xEF\xBB\xBF" "ab\n\xE9\n", true);  // after a mark not UTF-8: not decodable
    check(std::string("\xFF\xFEK\0\n\0\xE9\0", 8), true);
  }
  // Parts of the machine's count in a file of several megabytes: long lines,
  // lines of CR alone, characters of two to four bytes everywhere.
  FileReadParts() = {uint64_t{1} << 20, 0};
  std::string large;
  for (int i = 0; large.size() < (size_t{9} << 20); ++i) {
    large += "#General GUID:{" + std::to_string(i) + "} Name:'\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80'";
    large += i % 7 == 0 ? "\r" : i % 5 == 0 ? "\n" : "\r\n";
    if (i % 1000 == 0) large += std::string(70000, 'x') + "\n";
  }
  check(large, true);
  check("\xEF\xBB\xBF" + large, false);
  std::string notUtf8 = large;
  notUtf8[notUtf8.size() - 100] = '\xE9';
  check(notUtf8, true);
  // NUL in a late part, in an early one besides, and in the last line
  // (at the start of a record, so that the text stays UTF-8).
  std::string withNul = large;
  const size_t late = withNul.rfind("#General"), early = withNul.find("#General", withNul.size() / 3);
  ASSERT_NE(late, std::string::npos);
  ASSERT_LT(early, late);
  withNul[late] = '\0';
  check(withNul, true);
  withNul[early] = '\0';
  check(withNul, true);
  check(large + std::string(1, '\0'), true);
  check(std::string(size_t{5} << 20, 'y'), true);  // one line without a line end
  // One part read in its pieces: a CR LF cut by the end of a piece, a CR
  // alone and an LF ending one, and a line end on each side of every
  // sixteenth byte besides.
  FileReadParts() = {uint64_t{1} << 40, 0};
  std::string pieces(4 * kLineCountPiece + 40, 'p');
  pieces[kLineCountPiece - 1] = '\r';
  pieces[kLineCountPiece] = '\n';
  pieces[2 * kLineCountPiece - 1] = '\r';
  pieces[3 * kLineCountPiece - 1] = '\n';
  for (size_t at = 3 * kLineCountPiece + 15; at + 2 < pieces.size(); at += 16 * 3 + 1) {
    pieces[at] = '\r';
    pieces[at + 1] = at % 3 == 0 ? '\r' : '\n';
  }
  check(pieces, true);
  check(pieces + "\r", true);
}

// A file read into a block of its own gives back the whole pages of the lines
// read, once its owner allows it: the lines after the point stay as read,
// nothing is given back twice or before a line's page is done, and a store
// whose lines went is neither copied nor grown.
TEST_F(LoadNetwerkTest, LinesReadGiveTheirPagesBack) {
  std::string text;
  for (int i = 0; text.size() < (size_t{3} << 20); ++i) text += "#General Name:'line " + std::to_string(i) + "'\r\n";
  const std::string path = Write("discard.knf", text);
  const TTextLines want = SplitLines(text);
  TTextLines lines;
  ASSERT_EQ(LoadLinesOf(path, true, lines), TLoadLines::Loaded);
  ASSERT_EQ(lines, want);
  const size_t n = lines.size();
  EXPECT_EQ(lines.DiscardLinesBefore(n / 2), 0u) << "not allowed";
  lines.AllowDiscarding();
  // The line to discard before, whether pages go, and the bytes given back
  // so far at most.
  const struct {
    size_t Line;
    bool Gives;
  } steps[] = {{0, false}, {1, false}, {n / 4, true}, {n / 4, false}, {n / 8, false},
               {n / 2, true}, {n, true}, {n + 5, false}};
  size_t total = 0;
  size_t done = 0;  // the lines before it are done
  for (const auto& step : steps) {
    const size_t given = lines.DiscardLinesBefore(step.Line);
    EXPECT_EQ(given > 0, step.Gives) << step.Line;
    EXPECT_EQ(given % 4096, 0u) << step.Line;
    total += given;
    EXPECT_EQ(lines.DiscardedBytes(), total);
    // Every page given back holds only lines done; the rest reads as before.
    done = std::max(done, std::min(step.Line, n));
    const size_t start = done < n ? static_cast<size_t>(lines[done].data() - lines[0].data()) : text.size();
    EXPECT_LE(total, start) << step.Line;
    for (size_t i = done; i < n; i += 997) EXPECT_EQ(lines[i], want[i]) << i;
  }
  EXPECT_GT(total, text.size() - 2 * 65536);
  EXPECT_THROW(TTextLines copy(lines), std::logic_error);
  EXPECT_THROW(lines.push_back("x"), std::logic_error);
  // A moved store keeps what was given back; a text in a string gives none.
  TTextLines moved = std::move(lines);
  EXPECT_EQ(moved.DiscardedBytes(), total);
  EXPECT_EQ(moved.size(), n);
  TTextLines split = SplitLines(text);
  split.AllowDiscarding();
  EXPECT_EQ(split.DiscardLinesBefore(n), 0u);
  EXPECT_EQ(split, want);
}

// The line ends of a file of many lines lie in a block of their own, whose
// whole pages go with the lines they end: the lines after the point still
// read as before, a line before it is not asked for again (a call for an
// earlier line gives nothing), and a store whose line ends went is not
// copied. The line ends of a smaller file stay where they are.
TEST_F(LoadNetwerkTest, LineEndsOfManyLinesGiveTheirPagesBack) {
  const struct {
    size_t Lines;
    bool Mapped;
  } cases[] = {{600000, true}, {50000, false}};
  for (const auto& c : cases) {
    std::string text;
    text.reserve(c.Lines * 9);
    for (size_t i = 0; i < c.Lines; ++i) text += std::to_string(i % 1000000) + "\r\n";
    const std::string path = Write("ends.knf", text);
    const TTextLines want = SplitLines(text);
    TTextLines lines;
    ASSERT_EQ(LoadLinesOf(path, true, lines), TLoadLines::Loaded);
    lines.AllowDiscarding();
    const size_t n = lines.size();
    ASSERT_EQ(n, c.Lines);
    lines.DiscardLinesBefore(n / 2);
    const size_t half = lines.DiscardedEndBytes();
    EXPECT_EQ(half % 4096, 0u);
    EXPECT_LE(half, (n / 2 - 1) * sizeof(uint64_t));
    if (c.Mapped) {
      EXPECT_GT(half, (n / 2) * sizeof(uint64_t) - 2 * 65536) << c.Lines;
    } else {
      EXPECT_EQ(half, 0u) << c.Lines;
    }
    lines.DiscardLinesBefore(n / 4);
    EXPECT_EQ(lines.DiscardedEndBytes(), half);
    for (size_t i = n / 2; i < n; i += 4999) EXPECT_EQ(lines[i], want[i]) << i;
    EXPECT_EQ(lines[n / 2], want[n / 2]);
    size_t nine = n / 2;
    while (nine < n && want[nine].find('9') == std::string_view::npos) ++nine;
    EXPECT_EQ(lines.NextLineHolding(n / 2, n, '9'), nine);
    lines.DiscardLinesBefore(n);
    EXPECT_EQ(lines[n - 1], want[n - 1]);
    if (c.Mapped) {
      EXPECT_GT(lines.DiscardedEndBytes(), half);
      EXPECT_THROW(TTextLines copy(lines), std::logic_error);
    }
  }
}

TEST(NetworkFileLines, LinesStayValidWhenTheStoreMovesOrGrows) {
  // A short text sits inside the string object itself: moving the store moves
  // it, and lines are found by offset afterwards.
  TTextLines a = SplitLines("x\ny");
  TTextLines b = std::move(a);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0], "x");
  EXPECT_EQ(b[1], "y");
  // Appended lines follow a last line without a line end, and are kept whole.
  b.push_back("a\rb");
  b.push_back("");
  EXPECT_EQ(b, (TTextLines{"x", "y", "a\rb", ""}));
  TTextLines marked = TTextLines::Split("\xEF\xBB\xBF", 3);
  EXPECT_TRUE(marked.empty());
  marked.push_back("z");
  EXPECT_EQ(marked, TTextLines{"z"});
  EXPECT_NE(marked, (TTextLines{"z", ""}));
}

}  // namespace

// A large network is checked for lost objects in pieces on threads; the
// reports come as one walk gives them: each node or its lost elements, then
// the branches, three-winding transformers, secondary objects and drawing
// objects. The small network takes the one walk itself.
TEST(LostObjectReport, ReportsComeInWalkOrderWhateverTheSize) {
  for (const size_t nodes : {size_t{600}, size_t{40000}}) {
    SCOPED_TRACE(nodes);
    std::unique_ptr<TNetwerk, void (*)(TNetwerk*)> n(CreateNetwerk(), FreeNetwerk);
    std::vector<const TObject*> lost;
    auto placed = [](TKetmarObject& obj, bool isLost) {
      obj.ForceUndeleted = !isLost;
      obj.ForceDeleted = isLost;
    };
    for (size_t i = 0; i < nodes; ++i) {
      TOwned<TKnooppunt> k = CreateKnooppunt(n.get());
      k->Naam = "K" + std::to_string(i);
      const bool nodeLost = i % 997 == 5 || i == nodes - 1;
      placed(*k, nodeLost);
      if (nodeLost) lost.push_back(k.get());
      if (i % 50 == 5) {  // a load on every 50th node, some lost with the node only
        TOwned<TBelasting> b = CreateBelasting(k.get());
        b->Naam = "B" + std::to_string(i);
        const bool loadLost = i % 1500 == 55;
        placed(*b, loadLost);
        if (loadLost && !nodeLost) lost.push_back(b.get());
        k->ElementLijst.push_back(std::move(b));
      }
      n->KnoopLijst.push_back(std::move(k));
    }
    for (size_t i = 0; i + 1 < nodes; i += 2) {
      TKnooppunt* a = n->KnoopLijst[i].get();
      TKnooppunt* b = n->KnoopLijst[i + 1].get();
      TOwned<TKabel> c = CreateKabel(n.get(), a, b);
      c->Naam = "C" + std::to_string(i);
      placed(*c, i % 1001 == 3);
      if (IsTakDeleted(c.get())) lost.push_back(c.get());  // its own mark or a lost node
      n->TakLijst.push_back(std::move(c));
    }
    TOwned<TDwTrafo> dw = CreateDwTrafo(n.get(), n->KnoopLijst[0].get(), n->KnoopLijst[1].get(),
                                        n->KnoopLijst[2].get());
    placed(*dw, true);
    lost.push_back(dw.get());
    n->DwTrafoLijst.push_back(std::move(dw));
    for (size_t i = 0; i < n->TakLijst.size(); i += 2) {
      TOwned<TSmeltVeiligheid> f = CreateSmeltVeiligheid(n.get(), n->TakLijst[i].get(), 1);
      f->Naam = "F" + std::to_string(i);
      placed(*f, i % 701 == 9);
      if (IsSecundairDeleted(f.get())) lost.push_back(f.get());  // its own mark or its cable's
      n->SecundairLijst.push_back(std::move(f));
    }
    TOwned<TTekst> tekst = CreateTekst(n.get());
    lost.push_back(tekst.get());  // never placed
    n->TekstLijst.push_back(std::move(tekst));

    TStringList expected;
    for (const TObject* obj : lost) expected.push_back(DescribeKetmarObject(obj, 8) + ": geen geplaatste presentatie; ");
    TStringList errors{"earlier"};
    ReportObjectsThatWouldBeLost(*n, errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "earlier");
    errors.erase(errors.begin());
    EXPECT_EQ(errors, expected);
    EXPECT_GT(expected.size(), nodes / 1000 + 4);
  }
}
