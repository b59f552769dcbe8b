// The library's exported function: one call migrates one network file.
#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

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
#include "platform/text.h"
#include "platform/threads.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Releases the network on every path out of a call.
struct TNetwerkGuard {
  TNetwerk* Netwerk;
  ~TNetwerkGuard() { FreeNetwerk(Netwerk); }
};

// A network of fewer nodes, branches and secondary objects is released
// faster than a thread is started.
constexpr size_t kReleaseOnThreadFrom = 4096;

// Releases a large network on a helper thread once the save has composed the
// file, while the file is written and flushed; joined before the call returns
// (a host may unload the library right after it). The call's arena goes on
// that thread too, after the network: unmapping it fits in the wait for the
// disk instead of following it. So that nothing of the call can take memory
// from an arena on its way out, the calling thread's arena scope ends when
// the network is handed over; a model object the call still makes comes from
// the heap.
struct TReleaseWhileWriting {
  TNetwerkGuard& Guard;
  std::unique_ptr<TModelArena>& Arena;
  std::optional<TArenaScope>& Scope;
  TThread Releaser;
  TWhenComposed WhenComposed{[this] {
    const TNetwerk& n = *Guard.Netwerk;
    if (n.KnoopLijst.size() + n.TakLijst.size() + n.SecundairLijst.size() < kReleaseOnThreadFrom) return;
    Scope.reset();
    if (!Releaser.Start([netwerk = Guard.Netwerk, arena = Arena.get()] {
          FreeNetwerk(netwerk);
          delete arena;
        })) {
      // No thread to be had: the guard and the arena release them at the end
      // as before.
      Scope.emplace(Arena.get());
      return;
    }
    Guard.Netwerk = nullptr;
    static_cast<void>(Arena.release());
  }};
  TReleaseWhileWriting(TNetwerkGuard& guard, std::unique_ptr<TModelArena>& arena, std::optional<TArenaScope>& scope)
      : Guard(guard), Arena(arena), Scope(scope) {}
};

// Adds the operating system's cause of the failed file operation, when it
// gave one, as a line of its own after the message.
void AddFileErrorCause(TMessageBlock& Messages) {
  if (LastFileError() != 0) Messages.Add("Cause: " + FileErrorText(LastFileError()));
}

// Saves the network; true when the save failed. Running out of memory while
// the writer repairs GUIDs or composes the file is a failed save like a full
// disk: nothing is written (the new file goes with the writer's save object),
// and its cause is the want of memory.
bool SaveFails(TNetwerk& Netwerk, const std::string& OutputPath, int32_t Selector) {
  try {
    return !SaveToVersion(Netwerk, OutputPath, Selector, false);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  SetFileError(ENOMEM);
  return true;
}

int32_t Convert(TMessageBlock& Messages, const std::string& InputFile, const std::string& OutputDir,
                const std::string& OutputFile, const std::string& TargetVersion) {
  int32_t result = 0;
  // The network's objects come from this call's arena, which outlives them.
  // The network itself is made before the arena's scope, so that the arena
  // takes its first block once the load has told it the input's size.
  auto arena = std::make_unique<TModelArena>();
  TNetwerkGuard guard{CreateNetwerk()};
  std::optional<TArenaScope> arenaScope(std::in_place, arena.get());
  TReleaseWhileWriting releaseWhileWriting(guard, arena, arenaScope);
  TStringList Errors, Warnings;
  try {
    std::string outputPath = OutputDir;
    if (outputPath.empty() || outputPath.back() != PathDelim) outputPath += PathDelim;
    outputPath += OutputFile;

    // The target is checked before the input file is touched.
    const uint8_t index = VersionIndexOfTag(TargetVersion);
    if (index == 0) {
      Messages.Add("Invalid version string provided: " + EchoText(TargetVersion));
      return 3;
    }
    const int32_t selector = SaveSelectorOfIndex(index);
    if (selector == NoSaveSelector || SaveRowOf(selector) == nullptr) {
      Messages.Add("Unsupported version: " + TargetVersion);
      return 3;
    }

    // A path in a message is shown as every input is (EchoText); the files
    // themselves are opened and written under the names as given.
    if (LoadNetwerk(*guard.Netwerk, InputFile, Errors, Warnings, nullptr, 0) != 0) {
      Messages.Add("Failed to load network file: " + EchoText(InputFile));
      for (const auto& line : Errors) Messages.Add("Load Error: " + line);
      for (const auto& line : Warnings) Messages.Add("Load Warning: " + line);
      return 1;
    }

    // What this call makes of the output directory goes again when the save
    // fails, so that a failed call leaves the file system as it was.
    TMadeDirectories madeDirectories;
    ClearFileError();
    if (!DirectoryExists(OutputDir) && !madeDirectories.Make(OutputDir)) {
      Messages.Add("Failed to create output directory: " + EchoText(OutputDir));
      AddFileErrorCause(Messages);
      return 2;
    }

    ClearFileError();
    if (SaveFails(*guard.Netwerk, outputPath, selector)) {
      Messages.Add("Failed to save network file to: " + EchoText(outputPath));
      AddFileErrorCause(Messages);
      return 2;
    }
    madeDirectories.Keep();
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
