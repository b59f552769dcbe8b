// Ketmar 9.4 and 9.5 sources and machines through the library: the fixtures
// convert with every element, the range failures end the conversion, and an
// undrawn element fails the load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../entry/convert_support.h"

namespace {

using norvath_test::TRun;

class PosElementConvertTest : public norvath_test::TScratchDirTest {};

// Each zero brings its own leading blank, so the result can be appended straight after a field:
// Zeros(2) gives " 0 0".
std::string Zeros(int N) {
  std::string s;
  for (int i = 0; i < N; ++i) s += " 0";
  return s;
}

// Each case is a complete network text converted to K9.12, judged by result code, message and
// whether an output was written.
TEST_F(PosElementConvertTest, ResultsAndMessages) {
  // Sheet 1 and node 1, with the node drawn on that sheet; every case hangs its element on this
  // node.
  const std::string head =
      "K9.5\r\nNETWORK\r\n[SHEET]\r\n#1 1 Net 0 0 100 100\r\n[NODE]\r\n#1 1 45000 0 0 0 N1 '' '' 10 1 '' ''" +
      Zeros(19) + "\r\n#9 1 0 0 1 0 1 1 0 0 10 Arial" + Zeros(12) + "\r\n";
  // The record is left open, without a line end, for the source, generator or motor fields that
  // follow. The sub-number is text so that a case can pass 40000, beyond the 32767 of a signed
  // 16-bit number.
  const auto start = [](const std::string& SubNr) { return "#1 1 " + SubNr + " 45000 0 0 0 E 1 ''" + Zeros(6); };
  const std::string drawn = "#9 1 0 40 1 1 1 1 0 10 Arial" + Zeros(10) + "\r\n";
  const std::string source = " 1 0 1000 900 1100 0.1 1 0 0 0 0 0\r\n";
  // Closes the open "#1" and adds the "#2" type record. Only the limit varies between the two
  // generator cases: 200 ends the conversion, 2 passes.
  const auto generator = [](const std::string& Qlimit) {
    return " 1 0 0 C 0 0.95 0 1 0 " + Qlimit + " 0 0 0 0 0 0 0 0 ''\r\n#2 10 2 0.8 -1 1 0.01 0.2" + Zeros(26) + "\r\n";
  };
  struct Case {
    std::string text;
    int result;
    std::string output;
  };
  // Result 2 goes with an exception that ends the conversion, 1 with an element refused by a
  // check, 0 with success.
  const Case cases[] = {
      {head + "[SOURCE]\r\n" + start("1") + source + drawn, 0, ""},
      {head + "[SOURCE]\r\n" + start("40000") + source + drawn, 2, "Exception occurred: Range check error\n"},
      {head + "[SYNCHRONOUS GENERATOR]\r\n" + start("1") + generator("200") + drawn, 2,
       "Exception occurred: Range check error\n"},
      {head + "[SYNCHRONOUS GENERATOR]\r\n" + start("1") + generator("2") + drawn, 0, ""},
      {head + "[ASYNCHRONOUS MOTOR]\r\n" + start("1") + " 0.1 0 0 0 0 1 5 0 0 0 '' ''\r\n#2 10 0.2 0.1 5 200\r\n", 2,
       "Exception occurred: Range check error\n"},
      // Two sources on one node, the first one drawn.
      {head + "[SOURCE]\r\n" + start("1") + source + drawn + start("2") + source + drawn, 1,
       "aan N1: reeds spanningsregelende element(en) aan knooppunt; \n"},
      // An element on a sheet where its node is not drawn.
      {head + "[SOURCE]\r\n" + start("1") + source + "#9 2 0 40 1 1 1 1 0 10 Arial" + Zeros(10) + "\r\n", 1,
       "geen geplaatste presentatie; "},
  };
  const std::string input = (dir_ / "in.knf").string();
  for (const Case& c : cases) {
    bool written = false;
    const TRun run = ConvertText(c.text, "K9.12", written);
    EXPECT_EQ(run.Result, c.result) << c.text << run.Output;
    // The expected text is a fragment, which may stand anywhere in the output.
    EXPECT_NE(run.Output.find(c.output), std::string::npos) << run.Output;
    // A failed conversion, whether 1 or 2, must leave no output.
    EXPECT_EQ(written, c.result == 0) << c.text;
  }
}

// The fixtures of both versions convert with every element, to K9.12 and
// K9.7.
TEST_F(PosElementConvertTest, Fixtures) {
  // From tests/formats/ketmar this leads to tests/data/ketmar/pos.
  const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "../../data/ketmar/pos";
  for (const char* name : {"machines94.knf", "machines95.knf"}) {
    for (const char* target : {"K9.12", "K9.7"}) {
      // All four runs share one output name; a leftover would let the section checks pass on the
      // preceding run's result.
      std::filesystem::remove(dir_ / "out.knf");
      const TRun run = norvath_test::Convert((data / name).string(), dir_.string(), "out.knf", target);
      EXPECT_EQ(run.Result, 0) << name << " " << target << "\n" << run.Output;
      const std::string out = norvath_test::ReadFile(dir_ / "out.knf");
      for (const char* section : {"[SOURCE]", "[SYNCHRONOUS GENERATOR]", "[SYNCHRONOUS MOTOR]",
                                  "[ASYNCHRONOUS GENERATOR]", "[ASYNCHRONOUS MOTOR]"})
        EXPECT_NE(out.find(section), std::string::npos) << name << " " << target << " " << section;
    }
  }
}

}  // namespace
