// The library's exported function: one call migrates one network file.
#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/common/save.h"
#include "model/arena.h"
#include "model/data.h"
#include "model/netwerk.h"
#include "norvath.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Releases the network on every path out of a call.
struct TNetwerkGuard {
  TNetwerk* Netwerk;
  ~TNetwerkGuard() { FreeNetwerk(Netwerk); }
};

// Releases the network on a helper thread once the save has composed the file,
// while the file is written; joined before the call returns (a host may
// unload the library right after it).
struct TReleaseWhileWriting {
  TNetwerkGuard& Guard;
  std::thread Releaser;
  TWhenComposed WhenComposed{[this] {
    try {
      Releaser = std::thread(FreeNetwerk, Guard.Netwerk);
      Guard.Netwerk = nullptr;
    } catch (const std::system_error&) {
      // No thread to be had: the guard releases it at the end as before.
    }
  }};
  explicit TReleaseWhileWriting(TNetwerkGuard& guard) : Guard(guard) {}
  ~TReleaseWhileWriting() {
    if (Releaser.joinable()) Releaser.join();
  }
};

// Adds the operating system's cause of the failed file operation, when it
// gave one, as a line of its own after the message.
void AddFileErrorCause(TMessageBlock& Messages) {
  if (LastFileError() != 0) Messages.Add("Cause: " + FileErrorText(LastFileError()));
}

int32_t Convert(TMessageBlock& Messages, const std::string& InputFile, const std::string& OutputDir,
                const std::string& OutputFile, const std::string& TargetVersion) {
  int32_t result = 0;
  // The network's objects come from this call's arena, which outlives them.
  TModelArena arena;
  TArenaScope arenaScope(&arena);
  TNetwerkGuard guard{CreateNetwerk()};
  TReleaseWhileWriting releaseWhileWriting(guard);
  TStringList Errors, Warnings;
  try {
    std::string outputPath = OutputDir;
    if (outputPath.empty() || outputPath.back() != PathDelim) outputPath += PathDelim;
    outputPath += OutputFile;

    // The target is checked before the input file is touched.
    const uint8_t index = VersionIndexOfTag(TargetVersion);
    if (index == 0) {
      Messages.Add("Invalid version string provided: " + TargetVersion);
      return 3;
    }
    const int32_t selector = SaveSelectorOfIndex(index);
    if (selector == NoSaveSelector || SaveRowOf(selector) == nullptr) {
      Messages.Add("Unsupported version: " + TargetVersion);
      return 3;
    }

    if (LoadNetwerk(*guard.Netwerk, InputFile, Errors, Warnings, nullptr, 0) != 0) {
      Messages.Add("Failed to load network file: " + InputFile);
      for (const auto& line : Errors) Messages.Add("Load Error: " + line);
      for (const auto& line : Warnings) Messages.Add("Load Warning: " + line);
      return 1;
    }

    ClearFileError();
    if (!DirectoryExists(OutputDir) && !ForceDirectories(OutputDir)) {
      Messages.Add("Failed to create output directory: " + OutputDir);
      AddFileErrorCause(Messages);
      return 2;
    }

    ClearFileError();
    if (!SaveToVersion(*guard.Netwerk, outputPath, selector, false)) {
      Messages.Add("Failed to save network file to: " + outputPath);
      AddFileErrorCause(Messages);
      result = 2;
    }
  } catch (const std::exception& e) {
    Messages.Add(std::string("Exception occurred: ") + e.what());
    result = 2;
  } catch (...) {
    Messages.Add("Exception occurred: unknown error");
    result = 2;
  }
  return result;
}

}  // namespace

}  // namespace norvath::inline NORVATH_PRODUCT

// The arguments become the library's text through ArgumentText: on Linux the
// bytes unchanged (the paths reach the file system as given), on Windows
// decoded from the ANSI code page.
extern "C" NORVATH_API int ConvertNetworkFile(const char* InputFile, const char* OutputDir, const char* OutputFile,
                                              const char* TargetVersion) {
  try {
    // The call's messages reach standard output as one block when it ends.
    norvath::TMessageBlock messages;
    auto text = [](const char* s) { return norvath::ArgumentText(s); };
    return norvath::Convert(messages, text(InputFile), text(OutputDir), text(OutputFile), text(TargetVersion));
  } catch (...) {
    // Creating the network failed (out of memory): nothing was loaded or written.
    return 2;
  }
}
