// The end-to-end cases both products run alike, each table with its own
// extension, tag and empty network: paths in messages.
#include "cases.h"

namespace norvath_test {

// A path in a message is shown as every input is: control bytes (ESC ] 0 ;
// BEL sets a console's title, ESC [ 2 J clears it) as '?', and cut after
// 1,000 bytes with "..."; the files keep the names as given. A Windows name
// holds no control byte, and a name Windows refuses fails there with its own
// cause; a long path of short parts it takes as Linux does.
std::vector<TCase> PathEchoCases(const TProductFiles& Product) {
  const std::string& ext = Product.Extension;
  const std::string hostile = "t\x1B]0;x\a\x1B[2J\r\nn" + ext;
  const std::string hostileShown = "t?]0;x??[2J??n" + ext;
  const std::string longName = std::string(1100, 'm') + ext;  // one part longer than any system takes
  std::string longDir;  // four parts of 250 bytes
  for (const char c : {'a', 'b', 'c', 'd'}) longDir += (longDir.empty() ? "" : "/") + std::string(250, c);
  const auto missing = [&](const std::string& shown) {
    return "Failed to load network file: " + shown + "\nLoad Error: Fout bij het openen van " + shown +
           ".\nLoad Error: Het netwerkbestand bestaat niet of is in gebruik.\n";
  };
  const std::string in = "in" + ext;
  const auto step = [&](const std::string& input, const std::string& outDir, const std::string& outName, int result,
                        const std::string& output) {
    return TStep{.Input = input, .OutDir = outDir, .OutName = outName, .Tag = Product.Tag, .Result = result,
                 .Output = output};
  };

  TCase refused{.Name = "PathsInMessagesAreShownAsInputIs",
                .Setup = {{in, Product.Empty},
                          {"file", "a file where a directory must go"},
                          {.Name = hostile + "/x", .Directory = true}}};
  refused.Steps = {
      step(hostile, ".", "out" + ext, 1, missing(hostileShown)),
      step(longName, ".", "out" + ext, 1, missing(std::string(1000, 'm') + "...")),
      step(in, "file/" + hostile, "out" + ext, 2,
           "Failed to create output directory: file/" + hostileShown + "\nCause: Not a directory\n"),
      step(in, "file/" + longDir, "out" + ext, 2,
           "Failed to create output directory: file/" + longDir.substr(0, 995) + "...\nCause: Not a directory\n"),
      step(in, ".", hostile, 2, "Failed to save network file to: .@/" + hostileShown + "\nCause: Is a directory\n"),
      step(in, ".", longName, 2,
           "Failed to save network file to: .@/" + std::string(998, 'm') + "...\nCause: File name too long\n"),
  };
  refused.Steps[4].Windows = TOnWindows{2, "Failed to save network file to: .@/" + hostileShown +
                                               "\nCause: Invalid argument\n"};
  refused.Steps[5].Windows = TOnWindows{2, "Failed to save network file to: .@/" + std::string(998, 'm') +
                                               "...\nCause: No such file or directory\n"};
  refused.Steps.back().Names = std::vector<std::string>{in, "file", hostile};

  TStep written = step(in, "new/" + longDir, "net" + ext, 0, "");
  written.Files = {{.Name = "new/" + longDir + "/net" + ext, .StartsWith = Product.Empty}};
  return {refused, {.Name = "ALongOutputPathIsWrittenUnderItsName", .Setup = {{in, Product.Empty}}, .Steps = {written}}};
}

}  // namespace norvath_test
