// Ketmar 9.4 and 9.5 files through the library: what a host sees of the
// positional readers (results, printed lines, nothing written on a failure).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../entry/convert_support.h"

namespace {

using norvath_test::TRun;

// Runs K9.4 and K9.5 network text through the converter and checks what a caller gets back: the
// result number, the printed text and whether an output file appeared. The first test assembles
// small networks from shared string pieces and passes them to ConvertText, with one expected
// outcome per row. The other tests hand fixture files to Convert and look for section headings in
// what it wrote. Result 0 goes with a written file, 1 with a load that failed, and 2 with an
// exception that ended the run. The runs of one test share a scratch directory, so the fixture
// loops clear the output name before using it again.
class PosConvertTest : public norvath_test::TScratchDirTest {};

TEST_F(PosConvertTest, ResultsAndMessages) {
  // The growth record takes 61 factors after its number and name, the first being that of year 0.
  // With all of them 1 it gives no reason for the scaling warning.
  std::string growth = "[LOADGROWTH]\r\n#1 1 G";
  for (int i = 0; i < 61; ++i) growth += " 1";
  // Without a "#9" record this node is not drawn, and one row uses it in that state. Rows that
  // need a drawn node go through drawn().
  std::string node = "[NODE]\r\n#1 1 0 0 0 0 N1 '' '' 10 1 '' ''";
  for (int i = 0; i < 19; ++i) node += " 0";
  node += "\r\n";
  // X and Size are the two values that rows push to their limits. 2147483640 is still 7 below the
  // largest signed 32-bit number, and 32767 is the largest signed 16-bit number, so both fit such
  // a field as written and the expected errors come from what is worked out from them.
  const auto drawn = [&](const std::string& X, const std::string& Size) {
    return node + "#9 1 " + X + " 0 1 0 " + Size + " 1 0 0 10 Arial 0 0 0 0 0 0 0 0 0 0\r\n";
  };
  // The heading stands once and both nodes follow it, at x 0 and x 100, so that a branch has two
  // different drawn ends to refer to.
  std::string twoNodes = "[NODE]\r\n";
  for (const char* nr : {"1", "2"}) {
    twoNodes += std::string("#1 ") + nr + " 0 0 0 0 N" + nr + " '' '' 10 1 '' ''";
    for (int i = 0; i < 19; ++i) twoNodes += " 0";
    twoNodes += std::string("\r\n#9 1 ") + (nr[0] == '1' ? "0" : "100") + " 0 1 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0 0 0 0\r\n";
  }
  // Gives the 20 values that the branch kinds here have in common, joining nodes 1 and 2. The
  // caller adds the tail of its kind and the line end: " 1 0" for a link makes 22 values, " 0" for
  // a line makes 21. A changed count here would shift the tail in every row that uses it.
  const auto branch = [](const std::string& Nr) {
    return "#1 " + Nr + " 45000 0 0 0 1 2 T 1 1 '' '' 0 '' '' 0 0 0 0 0";
  };
  // The points after "#" and "##" are 0 0 and 100 0, the places of the two nodes in twoNodes, so
  // moving a node there means changing this record too.
  const std::string drawing = "#9 1 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 # 0 0 ## 100 0\r\n";
  // The link and the line both carry number 1, which is accepted because they stand in different
  // sections.
  const std::string branches = twoNodes + "[LINK]\r\n" + branch("1") + " 1 0\r\n" + drawing + "[LINE]\r\n" +
                               branch("1") + " 0\r\n#2 0.1 0.1 0 0 0 0 200 0 0 10 40 80 160 1\r\n" + drawing;
  // A load whose growth starts at 0.5, drawn beside node 1.
  std::string startHalf = "[LOADGROWTH]\r\n#1 1 G 0.5";
  // Sixty ones after the leading 0.5 keep the record at 61 factors, so only the first differs from
  // the plain growth record.
  for (int i = 0; i < 60; ++i) startHalf += " 1";
  const std::string grownLoad = startHalf + "\r\n[SHEET]\r\n#1 1 Blad 0 0 100 100\r\n" + drawn("29", "5") +
                                "[LOAD]\r\n#1 1 1 45000 0 0 0 L 1 '' 0 0 0 0 0 0 10 5 0 0 1 1 1 1 1 1 0 1 0 0 0 0 0 0 "
                                "0 0 '' 0\r\n#9 1 30 50 1 1 1 1 0 10 Arial 0 0 0 0 0 0 0 0 0 0\r\n";
  struct Case {
    std::string text;
    int result;
    std::string output;  // what follows the first line of a failure
  };
  // The first two rows differ only in the faulty dynamic case: the growth warnings are expected
  // when the load fails, while the same load on its own converts silently. In the range rows the
  // values lie just past signed limits: 40000 is above 32767 though below 65535, and 200 is above
  // 127 though below 255.
  const Case cases[] = {
      // The growth warning counts the loads, after the errors of a failed
      // load; a load read converts.
      {"K9.5\r\nNETWORK\r\n" + grownLoad + "[DYNAMIC CASE]\r\n#1 D\r\n#2 x 1 N1\r\n", 1,
       "Load Error: Dynamische casus D: invalid value;\n"
       "Load Warning: De initi\u00eble schaling (jaar 0) van de groei was niet gelijk aan 1 voor 1 belasting.\n"
       "Load Warning: Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen.\n"},
      {"K9.5\r\nNETWORK\r\n" + grownLoad, 0, ""},
      {"K9.5\r\nNETWORK\r\n", 0, ""},
      {"K9.4a\r\nNETWORK\r\nk9.4a\r\n", 0, ""},
      {"K9.5\r\nNETWORK\r\n[PROPERTIES]\r\nCUSTOMER=K\r\n[LOADBEHAVIOUR]\r\n#1 5 Huis 100 0\r\n" + growth +
           "\r\n[PROFILE]\r\n#1 1 P\r\n#2 2 1 1\r\n[SHEET]\r\n#1 1 Blad 0 0 100 100\r\n[DYNAMIC CASE]\r\n#1 D\r\n",
       0, ""},
      {"K9.4\r\nNETWORK\r\n[SHEET]\r\n#1 1 Net 0 0 100 100\r\n" + drawn("29", "5"), 0, ""},
      {"K9.5\r\nNETWORK\r\n[TEXT]\r\n#1 1 45000 0 0 0\r\n#2 Hallo\r\n#9 1 40 40 0 10 Arial 0 0\r\n"
       "[FRAME]\r\n#1 1 45000 0 0 0 K 1 ''\r\n#9 1 3 0 0 0 0 100 0 1 0 0 10 Arial 0 0 0 0 0 # 0 0 100 100\r\n"
       "[LEGEND]\r\n#1 1 45000 0 0 0 2 2\r\n#3 1 1 10\r\n#4 a\r\n#9 1 0 0 200 100 0 1 0 0 10 Arial 0 0 0\r\n",
       0, ""},
      {"K9.4\r\nNETWORK\r\n" + branches, 0, ""},
      {"K9.5\r\nNETWORK\r\n" + branches, 0, ""},
      {"K9.5\r\nNETWORK\r\n" + twoNodes + "[LINE]\r\n" + branch("100000") +
           " 0\r\n#2 0.1 0.1 0 0 0 0 200 0 0 10 40 80 160 1\r\n" + drawing,
       2, "Exception occurred: Range check error\n"},
      {"K9.4\r\nNETWORK\r\n[LEGEND]\r\n#1 1 45000 0 0 0 1 1\r\n#3 40000 1 10\r\n", 2,
       "Exception occurred: Range check error\n"},
      // A node not drawn would be left out by every writer.
      {"K9.5\r\nNETWORK\r\n" + node, 1, ""},
      {"K9.5\r\nNETWORK\r\n" + drawn("2147483640", "1"), 2, "Exception occurred: Integer overflow\n"},
      {"K9.5\r\nNETWORK\r\n" + drawn("0", "32767"), 2, "Exception occurred: Range check error\n"},
      {"K9.5\r\nNETWORK\r\n[HOME]\r\n#1 1\r\n#2 2\r\n", 1,
       "Load Error: Onbekende gegevens: [HOME]\nLoad Error: Onbekende gegevens: #1\n"
       "Load Error: Onbekende gegevens: #2\n"},
      {"K9.4\r\nNETWORK\r\n[FUSE]\r\n#1 1 2 3\r\n", 1,
       "Load Error: Onbekende gegevens: [FUSE]\nLoad Error: Onbekende gegevens: #1\n"},
      {"K9.5\r\nNETWORK\r\n[DYNAMIC CASE]\r\n#1 D\r\n#2 x 1 N1\r\n", 1,
       "Load Error: Dynamische casus D: invalid value;\n"},
      {"K9.5\r\nNETWORK\r\n[PROPERTIES]\r\nASKHISTORY=ja\r\n", 2,
       "Exception occurred: 'ja' is not a valid boolean value\n"},
      {"K9.4\r\nNETWORK\r\n[LOADBEHAVIOUR]\r\n#1 1000 Ver 0 0\r\n", 2, "Exception occurred: Range check error\n"},
      // Cables: a number beyond the table, a "#1" ending after position 21,
      // a dynamic section count beyond 16 bits.
      {"K9.5\r\nNETWORK\r\n" + twoNodes + "[CABLE]\r\n" + branch("300000") + " 0 P 1 0\r\n#2 1 1 A 0 1 2000\r\n",
       2, "Exception occurred: Range check error\n"},
      {"K9.4\r\nNETWORK\r\n" + twoNodes + "[CABLE]\r\n" + branch("1") + " 0\r\n#2 1 1 A 0 1 2000\r\n", 2,
       "Exception occurred: Range check error\n"},
      {"K9.5\r\nNETWORK\r\n" + twoNodes + "[CABLE]\r\n" + branch("1") + " 0 P 40000 0\r\n#2 1 1 A 0 1 2000\r\n",
       2, "Exception occurred: Range check error\n"},
      // A transformer's control status beyond 8 bits.
      {"K9.5\r\nNETWORK\r\n" + twoNodes + "[TRANSFORMER]\r\n" + branch("1") +
           " TT 0.4 0 5 0 0 0 0 0 1 0 0 0 1 1 1 0 1 200 1 0 0.4 0 0 0 0 0 10 0.39 20 0.4 80 0.41 90 0.42 0\r\n",
       2, "Exception occurred: Range check error\n"},
      {"K9.5\r\nNETWORK\r\n[LOADBEHAVIOUR]\r\n#1 1 Groot 200 0\r\n", 2, "Exception occurred: Range check error\n"},
      // A wind turbine's Q control kind beyond 8 bits.
      {"K9.5\r\nNETWORK\r\n[WINDTURBINE]\r\n#1 1 1 45000 0 0 0 W 1 '' 0 0 0 0 0 0 0 10 1 0 80 W1\r\n"
       "#11 200 0.9 0 0 0 0 0 0 0 0 0 0 0\r\n",
       2, "Exception occurred: Range check error\n"},
  };
  // The first line of a load failure names the input path, so this has to match the name under
  // which ConvertText stores its text.
  const std::string input = (dir_ / "in.knf").string();
  for (const Case& c : cases) {
    bool written = false;
    const TRun run = ConvertText(c.text, "K9.12", written);
    EXPECT_EQ(run.Result, c.result) << c.text << run.Output;
    // Load failures with a listed text are compared whole, which also fixes the order of errors
    // and warnings. Otherwise only the end is compared, and an empty text matches any output, so
    // the row of the undrawn node checks just its result and that nothing was written.
    if (c.result == 1 && !c.output.empty())
      EXPECT_EQ(run.Output, "Failed to load network file: " + input + "\n" + c.output) << c.text;
    else
      EXPECT_TRUE(run.Output.ends_with(c.output)) << run.Output;
    EXPECT_EQ(written, c.result == 0) << c.text;
    // Needed besides the comparison above, because ends_with of an empty text is true for any
    // output and would let a stray message pass.
    if (c.result == 0) {
      EXPECT_EQ(run.Output, "") << c.text;
    }
  }
}

// The fixtures of both versions convert, every object drawn, to K9.12 and
// K9.7.
TEST_F(PosConvertTest, Fixtures) {
  // The path starts from this source file, so the test needs the source tree at the place where it
  // was compiled.
  const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "../../data/ketmar/pos";
  for (const char* name : {"net94.knf", "net95.knf"}) {
    for (const char* target : {"K9.12", "K9.7"}) {
      // Four runs write the same name. Without the removal, a run that wrote nothing could pass
      // the heading checks on the file of the run before. Removing a file that does not exist is
      // no error, so the first pass needs no special case.
      std::filesystem::remove(dir_ / "out.knf");
      const TRun run = norvath_test::Convert((data / name).string(), dir_.string(), "out.knf", target);
      EXPECT_EQ(run.Result, 0) << name << " " << target << "\n" << run.Output;
      const std::string out = norvath_test::ReadFile(dir_ / "out.knf");
      for (const char* section : {"[NODE]", "[LINK]", "[LINE]", "[TEXT]", "[FRAME]", "[LEGEND]", "[SELECTION]",
                                  "[VARIANT]", "[SCENARIO]", "[DYNAMIC CASE]", "[OWN CHARACTERISTIC]"})
        EXPECT_NE(out.find(section), std::string::npos) << name << " " << target << " " << section;
    }
  }
}

// The fixtures of loads, shunts and inverter elements convert to K9.12 with
// every element written.
TEST_F(PosConvertTest, ElementKindsV) {
  const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "../../data/ketmar/pos";
  for (const char* name : {"loads94.knf", "loads95.knf"}) {
    std::filesystem::remove(dir_ / "out.knf");
    const TRun run = norvath_test::Convert((data / name).string(), dir_.string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, 0) << name << "\n" << run.Output;
    const std::string out = norvath_test::ReadFile(dir_ / "out.knf");
    // The brackets belong to the search: "[LOAD]" does not occur inside "[TRANSFORMERLOAD]",
    // whereas a bare "LOAD" would be found there and hide a missing section.
    for (const char* section : {"[LOAD]", "[TRANSFORMERLOAD]", "[SHUNTCAPACITOR]", "[SHUNTCOIL]",
                                "[EARTHINGTRANSFORMER]", "[WINDTURBINE]", "[BATTERY]", "[PV]"})
      EXPECT_NE(out.find(section), std::string::npos) << name << " " << section;
  }
}

// The fixtures of cables, coils, transformers, rail systems and mutual
// couplings convert to K9.12 with every object written; a three-winding
// transformer left without a placed presentation fails the load.
TEST_F(PosConvertTest, BranchKindsIII) {
  const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "../../data/ketmar/pos";
  for (const char* name : {"branches94.knf", "branches95.knf"}) {
    std::filesystem::remove(dir_ / "out.knf");
    const TRun run = norvath_test::Convert((data / name).string(), dir_.string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, 0) << name << "\n" << run.Output;
    const std::string out = norvath_test::ReadFile(dir_ / "out.knf");
    for (const char* section : {"[CABLE]", "[REACTANCECOIL]", "[TRANSFORMER]", "[SPECIAL TRANSFORMER]",
                                "[THREEWINDINGSTRANSFORMER]", "[RAILSYSTEM]", "[MUTUAL]"})
      EXPECT_NE(out.find(section), std::string::npos) << name << " " << section;
    // The second half of the pass starts from the fixture that has just converted, so the piece
    // cut out below is the only difference between success and failure.
    const std::string text = norvath_test::ReadFile(data / name);
    const size_t arms = text.find(" ### 800 0");
    // Has to stop the test here: with npos, arms + 10 wraps round to 9, and the text below would
    // become the whole fixture followed by most of itself again.
    ASSERT_NE(arms, std::string::npos);
    bool written = false;
    // The 10 is the length of " ### 800 0", so exactly that piece goes and the rest of its record
    // stays. A change to the searched text must change this number as well.
    const TRun unplaced = ConvertText(text.substr(0, arms) + text.substr(arms + 10), "K9.12", written);
    EXPECT_EQ(unplaced.Result, 1) << name;
    EXPECT_FALSE(written);
    // Only the middle of the message is searched, which leaves open the object named before the
    // colon and whatever follows.
    EXPECT_NE(unplaced.Output.find(": geen geplaatste presentatie; "), std::string::npos) << unplaced.Output;
  }
}

}  // namespace
