// Hostile input through the real shared library: whatever the bytes, a
// conversion ends with a result and a message, and a conversion that does not
// succeed leaves an earlier output file exactly as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "convert_support.h"

namespace {

namespace fs = std::filesystem;
using norvath_test::Convert;
using norvath_test::ReadFile;
using norvath_test::TRun;
using norvath_test::WriteFile;

const std::string kHead = "K9.12\r\nNETWORK\r\n";
const std::string kSheet = "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main\r\n[]\r\n";
const std::string kPresentation = "#Presentation Sheet:{5A000000-0000-0000-0000-000000000001} X:20 Y:40\r\n";
const std::string kNodeGuid = "GUID:{0A000000-0000-0000-0000-000000000001}";
// What stands at the output name before every conversion.
const std::string kEarlier = "earlier output\r\nnot a network\r\n";

// A node shown on the sheet (a node without presentation counts as deleted
// and is not written).
std::string NodeFile(const std::string& general) {
  return kHead + kSheet + "[NODE]\r\n#General " + kNodeGuid + " " + general + "\r\n" + kPresentation + "[]\r\n";
}

std::string AllBytes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

std::string ManyFields(int count) {
  std::string s = "Name:Wide";
  for (int i = 1; i <= count; ++i) s += " Key" + std::to_string(i) + ":" + std::to_string(i);
  return s;
}

// Two nodes, the file cut in the middle of the second one's voltage.
std::string Truncated() {
  const std::string whole =
      NodeFile("Name:A Unom:10") + "[NODE]\r\n#General GUID:{0A000000-0000-0000-0000-000000000002} Name:B Unom:0.4\r\n";
  return whole.substr(0, whole.find("Unom:0.4") + 6);
}

struct THostileRow {
  const char* Name;
  std::string Input;
  int Result;
  // The printed lines; "@IN@" stands for the input file name.
  std::string Output;
  // Result 0: a text the written file must hold.
  std::string Written;
};

std::vector<THostileRow> HostileRows() {
  const std::string loadFailed = "Failed to load network file: @IN@\n";
  const std::string nodeAInvalid =
      loadFailed + "Load Error: Knooppunt A () {0A000000-0000-0000-0000-000000000001}: invalid value;\n";
  return {
      {"EmptyFile", "", 1, loadFailed + "Load Error: Onjuiste netwerkversie: \n", ""},
      {"OnlyByteOrderMark", "\xEF\xBB\xBF", 1, loadFailed + "Load Error: Onjuiste netwerkversie: \n", ""},
      {"TagLineWithoutNetwork", "K9.12\r\n[NODE]\r\n", 1, loadFailed + "Load Error: Geen netwerkbestand.\n", ""},
      // Every byte value once: the lines up to the first line feed are
      // blank; the next line starts with the control bytes 0E..1F, an
      // unknown section word (the file is read again as Windows-1252).
      {"BinaryGarbageAfterHeader", kHead + AllBytes(), 1,
       loadFailed + "Load Error: Onbekende gegevens: " + std::string(0x12, '?') + "\n", ""},
      // Echoed input is cut after 1,000 bytes, and so is a name in a description.
      {"HugeUnknownLine", kHead + std::string(5000, 'w') + "\r\n", 1,
       loadFailed + "Load Error: Onbekende gegevens: " + std::string(1000, 'w') + "...\n", ""},
      {"HugeNameOfAnInvalidNode", NodeFile("Unom:1e999 Name:" + std::string(3000, 'n')), 1,
       loadFailed + "Load Error: Knooppunt " + std::string(1000, 'n') +
           "... () {0A000000-0000-0000-0000-000000000001}: invalid value;\n",
       ""},
      {"HugeBadColour",
       kHead + "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main Color:$" +
           std::string(2000, 'F') + "\r\n",
       2, "Exception occurred: '$" + std::string(999, 'F') + "...' is not a valid integer value\n", ""},
      {"TenMegabyteLineAsWholeFile", std::string(10u << 20, 'K'), 1,
       loadFailed + "Load Error: Onjuiste netwerkversie: KKKKKKKKKK\n", ""},
      {"TenMegabyteValue", NodeFile("Unom:10 Name:" + std::string(10u << 20, 'n')), 0, "",
       "Name:'" + std::string(10u << 20, 'n') + "'"},
      // Unknown keys are passed over.
      {"RecordWithHundredThousandFields", NodeFile("Unom:10 " + ManyFields(100000)), 0, "", "Name:'Wide'"},
      // An unclosed quote takes the rest of the record into one value.
      {"QuoteNeverClosed", NodeFile("Unom:10 Name:'Station 12 Unom:11"), 0, "", "Station 12 Unom:11"},
      {"OnlyNulBytes", std::string(64, '\0'), 1, loadFailed + "Load Error: Onjuiste netwerkversie: \n", ""},
      {"NulInVersionTag", std::string("K9.12\0\r\nNETWORK\r\n", 16), 1,
       loadFailed + "Load Error: Onjuiste netwerkversie: K9.12?\n", ""},
      {"NulInValue", NodeFile(std::string("Unom:10 Name:A\0B", 16)), 0, "", std::string("A\0B", 3)},
      // Not UTF-8 in a 9.12 file: read again as Windows-1252.
      {"InvalidUtf8In912File", NodeFile("Unom:10 Name:'Caf\xE9 \x80'"), 0, "", "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"FloatOverflow", NodeFile("Name:A Unom:1e999"), 1, nodeAInvalid, ""},
      {"FloatNan", NodeFile("Name:A Unom:nan"), 1, nodeAInvalid, ""},
      {"IntegerHexWithoutDigits",
       kHead + "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main CoarseGridWidth:0x\r\n", 1,
       loadFailed + "Load Error: Blad Main {5A000000-0000-0000-0000-000000000001}: invalid value;\n", ""},
      // A colour is read as an integer or raises.
      {"ColourBeyond32Bits",
       kHead + "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main Color:$FFFFFFFFFF\r\n", 2,
       "Exception occurred: '$FFFFFFFFFF' is not a valid integer value\n", ""},
      // A load whose node reference names a sheet.
      {"GuidOfTheWrongClass",
       kHead + kSheet + "[LOAD]\r\n#General GUID:{0E000000-0000-0000-0000-000000000001} "
                        "Node:{5A000000-0000-0000-0000-000000000001} Name:L\r\n[]\r\n",
       2, "Exception occurred: Invalid class typecast\n", ""},
      // The cut leaves the second node without its nominal voltage.
      {"TruncatedInARecord", Truncated(), 1,
       loadFailed +
           "Load Error: Knooppunt B {0A000000-0000-0000-0000-000000000002}: Unom te klein: 0, minimaal 0.001; \n",
       ""},
  };
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

class HostileInputTest : public norvath_test::TScratchDirTest {};

TEST_F(HostileInputTest, EveryRowEndsWithItsResultAndKeepsTheEarlierOutput) {
  for (const THostileRow& row : HostileRows()) {
    SCOPED_TRACE(row.Name);
    const fs::path dir = dir_ / row.Name;
    fs::create_directories(dir);
    const fs::path input = dir / "in.knf";
    WriteFile(input, row.Input);
    WriteFile(dir / "out.knf", kEarlier);

    const TRun run = Convert(input.string(), dir.string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, row.Result);
    const std::string expected = Replace(row.Output, "@IN@", input.string());
    // Long outputs are compared on their first 4 KB, so a failure stays readable.
    EXPECT_EQ(run.Output.size() < 4096 ? run.Output : run.Output.substr(0, 4096) + "...",
              expected.size() < 4096 ? expected : expected.substr(0, 4096) + "...");

    if (row.Result == 0) {
      // The new output and the earlier one as its backup, nothing else.
      EXPECT_EQ(Names(dir), (std::set<std::string>{"in.knf", "out.knf", "out.~knf"}));
      EXPECT_EQ(ReadFile(dir / "out.~knf"), kEarlier);
      const std::string written = ReadFile(dir / "out.knf");
      EXPECT_EQ(written.rfind(kHead, 0), 0u);
      EXPECT_NE(written.find(row.Written), std::string::npos);
    } else {
      EXPECT_EQ(Names(dir), (std::set<std::string>{"in.knf", "out.knf"}));
      EXPECT_EQ(ReadFile(dir / "out.knf"), kEarlier);
    }
    fs::remove_all(dir);
  }
}

TEST_F(HostileInputTest, LargeFilesAreRefusedWithoutBeingRead) {
  // Sparse files: they take no disk, but reading them would take time and
  // memory. Without a tag and "NETWORK" at their start they are refused at once.
  const fs::path zeros = dir_ / "zeros.knf";
  WriteFile(zeros, "");
  fs::resize_file(zeros, 1ull << 30);
  const fs::path headOnly = dir_ / "head.knf";
  WriteFile(headOnly, "K9.12\r\n");
  fs::resize_file(headOnly, 1ull << 30);
  // A network file larger than this machine's memory cannot be held.
  const fs::path huge = dir_ / "huge.knf";
  WriteFile(huge, kHead);
  fs::resize_file(huge, static_cast<uintmax_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE) + 1);

  const std::pair<fs::path, std::string> cases[] = {
      {zeros, "Onjuiste netwerkversie: "},
      {headOnly, "Geen netwerkbestand."},
      {huge, "Het netwerkbestand past niet in het geheugen."},
  };
  for (const auto& [input, error] : cases) {
    const TRun run = Convert(input.string(), (dir_ / "out").string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, 1);
    EXPECT_EQ(run.Output, "Failed to load network file: " + input.string() + "\nLoad Error: " + error + "\n");
  }
  EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(HostileInputTest, ARefusedInputWritesNoOutputWhereThereWasNone) {
  const fs::path input = dir_ / "in.knf";
  for (const std::string& bytes : {std::string(), std::string("K9.12\r\n"), kHead + "[NOSUCH]\r\n"}) {
    WriteFile(input, bytes);
    EXPECT_EQ(Convert(input.string(), dir_.string(), "out.knf", "K9.12").Result, 1);
    EXPECT_EQ(Names(dir_), std::set<std::string>{"in.knf"});
  }
}

// A conversion over an existing output leaves the new output and the earlier
// one as the backup; one that fails leaves the earlier output under its name.
class OutputReplacementTest : public norvath_test::TScratchDirTest {};

TEST_F(OutputReplacementTest, ASuccessfulConversionKeepsTheEarlierOutputAsBackup) {
  const fs::path input = dir_ / "in.knf";
  WriteFile(input, NodeFile("Name:A Unom:10"));
  WriteFile(dir_ / "net.v2.knf", kEarlier);
  WriteFile(dir_ / "net.v2.~knf", "an older backup");

  const TRun run = Convert(input.string(), dir_.string(), "net.v2.knf", "K9.12");
  ASSERT_EQ(run.Result, 0) << run.Output;
  EXPECT_EQ(run.Output, "");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "net.v2.knf", "net.v2.~knf"}));
  EXPECT_EQ(ReadFile(dir_ / "net.v2.~knf"), kEarlier);
  const std::string first = ReadFile(dir_ / "net.v2.knf");
  EXPECT_EQ(first.rfind(kHead, 0), 0u);

  // Again: the backup is now the first conversion's output.
  ASSERT_EQ(Convert(input.string(), dir_.string(), "net.v2.knf", "K9.11").Result, 0);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "net.v2.knf", "net.v2.~knf"}));
  EXPECT_EQ(ReadFile(dir_ / "net.v2.~knf"), first);
  EXPECT_EQ(ReadFile(dir_ / "net.v2.knf").rfind("K9.11\r\nNETWORK\r\n", 0), 0u);
}

TEST_F(OutputReplacementTest, AnOutputNameWithoutExtensionGetsTheBackupExtension) {
  const fs::path input = dir_ / "in.knf";
  WriteFile(input, kHead);
  WriteFile(dir_ / "net", kEarlier);
  ASSERT_EQ(Convert(input.string(), dir_.string(), "net", "K9.12").Result, 0);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "net", "net.~knf"}));
  EXPECT_EQ(ReadFile(dir_ / "net.~knf"), kEarlier);
}

TEST_F(OutputReplacementTest, ALoadFailureLeavesTheEarlierOutput) {
  const fs::path input = dir_ / "in.knf";
  WriteFile(input, kHead + "[PROTECTION]\r\n");
  WriteFile(dir_ / "out.knf", kEarlier);
  EXPECT_EQ(Convert(input.string(), dir_.string(), "out.knf", "K9.12").Result, 1);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "out.knf"}));
  EXPECT_EQ(ReadFile(dir_ / "out.knf"), kEarlier);
}

TEST_F(OutputReplacementTest, AnExceptionLeavesTheEarlierOutput) {
  const fs::path input = dir_ / "in.knf";
  WriteFile(input, kHead + "[SHEET]\r\n#General Color:$FFFFFFFFFF\r\n");
  WriteFile(dir_ / "out.knf", kEarlier);
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 2);
  EXPECT_EQ(run.Output.rfind("Exception occurred: ", 0), 0u) << run.Output;
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "out.knf"}));
  EXPECT_EQ(ReadFile(dir_ / "out.knf"), kEarlier);
}

TEST_F(OutputReplacementTest, ASaveFailureKeepsTheEarlierOutputAndBackup) {
  const fs::path input = dir_ / "in.knf";
  WriteFile(input, NodeFile("Name:A Unom:10"));
  WriteFile(dir_ / "out.knf", kEarlier);
  // A directory at the backup name: the earlier output cannot be kept, so
  // nothing is replaced.
  fs::create_directories(dir_ / "out.~knf" / "busy");
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 2);
  EXPECT_EQ(run.Output,
            "Failed to save network file to: " + (dir_ / "out.knf").string() + "\nCause: Is a directory\n");
  EXPECT_EQ(ReadFile(dir_ / "out.knf"), kEarlier);
  EXPECT_TRUE(fs::is_directory(dir_ / "out.~knf" / "busy"));
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "out.knf", "out.~knf"}));
}

TEST_F(OutputReplacementTest, ASaveFailureWithoutEarlierOutputLeavesNone) {
  const fs::path input = dir_ / "in.knf";
  WriteFile(input, NodeFile("Name:A Unom:10"));
  // A directory at the output name.
  fs::create_directories(dir_ / "out.knf" / "busy");
  EXPECT_EQ(Convert(input.string(), dir_.string(), "out.knf", "K9.12").Result, 2);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "out.knf"}));
  EXPECT_TRUE(fs::is_directory(dir_ / "out.knf" / "busy"));
}

TEST_F(OutputReplacementTest, AnOutputNamedLikeItsBackupIsReplacedWithoutBackup) {
  const fs::path input = dir_ / "in.knf";
  WriteFile(input, NodeFile("Name:A Unom:10"));
  WriteFile(dir_ / "net.~knf", kEarlier);
  ASSERT_EQ(Convert(input.string(), dir_.string(), "net.~knf", "K9.12").Result, 0);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"in.knf", "net.~knf"}));
  EXPECT_EQ(ReadFile(dir_ / "net.~knf").rfind(kHead, 0), 0u);
}

}  // namespace
