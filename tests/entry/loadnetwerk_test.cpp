#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/networkfile.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"

using namespace norvath;

namespace {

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
    std::string firstLine;
    TStringList errors;
  };
  const Case cases[] = {
      {"K8.5", {"Te oude netwerkversie: K8.5"}},
      {"K8.16", {"Te oude netwerkversie: K8.16"}},
      {"K9.13", {"Nieuwere netwerkversie: K9.13.", "Installeer een nieuwe versie van het programma."}},
      {"K10.6", {"Nieuwere netwerkversie: K10.6.", "Installeer een nieuwe versie van het programma."}},
      {"K9.16", {"Onbekende netwerkversie: K9.16"}},
      {"K10.7", {"Onbekende netwerkversie: K10.7"}},
      {"K9.12A", {"Onjuiste netwerkversie: K9.12A"}},
      {"D8.8", {"Onjuiste netwerkversie: D8.8"}},
      {"KETMAR-NETWORK-FILE", {"Onjuiste netwerkversie: KETMAR-NET"}},
      // A byte-order mark before a blank line is part of that line: empty tag.
      {"\xEF\xBB\xBF\r\nK9.12", {"Onjuiste netwerkversie: "}},
  };
  for (const auto& c : cases) {
    const std::string path = Write("tag.knf", c.firstLine + "\r\nNETWORK\r\n");
    EXPECT_EQ(Load(path), 1) << c.firstLine;
    EXPECT_EQ(errors_, c.errors) << c.firstLine;
  }
  // No data line at all: the tag is empty.
  for (const char* text : {"", "* only a comment\r\n\r\n"}) {
    EXPECT_EQ(Load(Write("empty.knf", text)), 1);
    EXPECT_EQ(errors_, TStringList{"Onjuiste netwerkversie: "});
  }
}

TEST_F(LoadNetwerkTest, RequiresTheNetworkLineAfterCommentsAndBlanks) {
  EXPECT_EQ(Load(Write("a.knf", "K9.12\r\nnetwork\r\n")), 1);
  EXPECT_EQ(errors_, TStringList{"Geen netwerkbestand."});
  EXPECT_EQ(Load(Write("b.knf", "K9.12\r\n")), 1);
  EXPECT_EQ(errors_, TStringList{"Geen netwerkbestand."});
  // Comments and blank lines before the tag and between tag and NETWORK are
  // passed over; with a byte-order mark right before the tag it still counts.
  for (const char* text : {"* comment\r\n\r\nK9.12\r\n  \t\r\n* more\r\nNETWORK\r\n",
                           "\xEF\xBB\xBFK9.12a\nNETWORK\n"}) {
    EXPECT_EQ(Load(Write("c.knf", text)), 0) << text;
    EXPECT_TRUE(errors_.empty()) << text;
  }
  // A version whose reader is not built fails in the reader step.
  EXPECT_EQ(Load(Write("d.knf", "K8.6 extra\rNETWORK\r")), 2);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "Netwerkversie nog niet ondersteund: K8.6");
}

TEST_F(LoadNetwerkTest, DecodesTheBytesItReadOrFailsAsAnOpenFailure) {
  // Not UTF-8: read in the code page instead.
  EXPECT_EQ(Load(Write("a.knf", "K9.12\r\nNETWORK\r\n* caf\xE9\r\n")), 0);
  EXPECT_TRUE(errors_.empty());
  // Behind a UTF-8 byte-order mark the text must be UTF-8.
  const std::string bad = Write("b.knf", "\xEF\xBB\xBFK9.12\r\nNETWORK\r\n* caf\xE9\r\n");
  EXPECT_EQ(Load(bad), 1);
  EXPECT_EQ(errors_, TStringList{"Fout bij het openen van " + bad + "."});

  TTextLines lines;
  EXPECT_FALSE(LoadLinesWithEncoding(lines, bad, false));
  ASSERT_TRUE(LoadLinesWithEncoding(lines, Write("c.knf", "\xEF\xBB\xBFK9.12\r\n\xC3\xA9\r"), false));
  EXPECT_EQ(lines, (TTextLines{"K9.12", "\xC3\xA9"}));
  EXPECT_FALSE(LoadLinesWithEncoding(lines, (dir_ / "missing.knf").string(), true));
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
