// The library's exported function: one call migrates one network file.
#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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
#include "platform/os.h"
#include "platform/seam.h"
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
    if (ThreadsTheLimitAllows() < 2) return;  // a limit of the address space that allows one thread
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

constexpr std::string_view kLoadFailed = "Failed to load network file: ";
constexpr std::string_view kLoadError = "Load Error: ";
constexpr std::string_view kSaveFailed = "Failed to save network file to: ";
constexpr std::string_view kCause = "Cause: ";
constexpr std::string_view kEarlierKept = "The earlier output is kept under: ";
constexpr std::string_view kOlderKept = "The older backup is kept under: ";
constexpr char kPathDelim[] = {PathDelim, '\0'};

// Adds the operating system's cause of the failed file operation, when it
// gave one, as a line of its own after the message.
void AddFileErrorCause(TMessageBlock& Messages) {
  if (LastFileError() != 0) Messages.Add(std::string(kCause) + FileErrorText(LastFileError()));
}

// Where a failed save left the earlier output or the older backup under
// another name than its own, a line that names it whole: in a long folder
// path the part a cut would drop is the short name no user can guess.
void AddLeftovers(TMessageBlock& Messages, const TSaveLeftovers& Leftovers) {
  if (!Leftovers.EarlierOutput.empty()) Messages.Add(std::string(kEarlierKept) + ShownWhole(Leftovers.EarlierOutput));
  if (!Leftovers.OlderBackup.empty()) Messages.Add(std::string(kOlderKept) + ShownWhole(Leftovers.OlderBackup));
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

// One call: the host's arguments as passed, and the call's messages. A want
// of memory fails the step under way: the load (result 1) until the
// output's directory is made, the save (result 2) from then on. The block
// then says the step's first line, naming its file, and the line of its
// cause, as a load or a save short of memory reports them; it composes them
// from the arguments without the heap where its lines cannot be had.
struct TCall {
  const char* InputFile;
  const char* OutputDir;
  const char* OutputFile;
  const char* TargetVersion;
  TMessageBlock& Messages;
  int32_t ShortOfMemory = 1;

  void Loading() noexcept {
    ShortOfMemory = 1;
    Messages.WhenShortOfMemory({kLoadFailed, {Text(InputFile)}, {kLoadError, LoadNoMemoryError, "."}});
  }
  void Saving() noexcept {
    ShortOfMemory = 2;
    const std::string_view dir = Text(OutputDir);
    const std::string_view delim = dir.empty() || dir.back() != PathDelim ? kPathDelim : "";
    Messages.WhenShortOfMemory({kSaveFailed, {dir, delim, Text(OutputFile)}, {kCause, NoMemoryErrorText()}});
  }
  static std::string_view Text(const char* Argument) noexcept {
    return Argument != nullptr ? std::string_view(Argument) : std::string_view();
  }
};

int32_t Convert(TCall& Call) {
  // The arguments become the library's text through ArgumentText: on Linux
  // the bytes unchanged (the paths reach the file system as given), on
  // Windows decoded from the ANSI code page.
  const std::string InputFile = ArgumentText(Call.InputFile);
  const std::string OutputDir = ArgumentText(Call.OutputDir);
  const std::string OutputFile = ArgumentText(Call.OutputFile);
  const std::string TargetVersion = ArgumentText(Call.TargetVersion);
  TMessageBlock& Messages = Call.Messages;

  // The call's share of a limited address space, which the calls running at
  // once share; it outlives every thread the call starts.
  TCallMemory memory;
  // The network's objects come from this call's arena, which outlives them.
  // The network itself is made before the arena's scope, so that the arena
  // takes its first block once the load has told it the input's size.
  auto arena = std::make_unique<TModelArena>();
  TNetwerkGuard guard{CreateNetwerk()};
  const TGUID networkGuid = guard.Netwerk->GUID, networkState = guard.Netwerk->Staat;
  const uint64_t randomMark = Seam().RandomMark();
  std::optional<TArenaScope> arenaScope(std::in_place, arena.get());
  TReleaseWhileWriting releaseWhileWriting(guard, arena, arenaScope);
  TStringList Errors, Warnings;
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
  int32_t loaded = LoadNetwerk(*guard.Netwerk, InputFile, Errors, Warnings, nullptr, 0);
  if (loaded != 0 && memory.TryAgainOnOneThread()) {
    // Out of memory on several threads or beside other calls: what the
    // first try took goes back, and the load runs once more on this thread
    // into a network of the same identity, drawing the numbers the first
    // try drew, so that it gives what a first try would.
    FreeNetwerk(std::exchange(guard.Netwerk, nullptr));
    arenaScope.reset();
    arena.reset();
    Seam().RewindRandom(randomMark);
    Errors.clear();
    Warnings.clear();
    arena = std::make_unique<TModelArena>();
    guard.Netwerk = CreateNetwerk();
    guard.Netwerk->GUID = networkGuid;
    guard.Netwerk->Staat = networkState;
    arenaScope.emplace(arena.get());
    loaded = LoadNetwerk(*guard.Netwerk, InputFile, Errors, Warnings, nullptr, 0);
  }
  if (loaded != 0) {
    Messages.Add(std::string(kLoadFailed) + EchoText(InputFile));
    for (const auto& line : Errors) Messages.Add(std::string(kLoadError) + line);
    for (const auto& line : Warnings) Messages.Add("Load Warning: " + line);
    return 1;
  }

  // What this call makes of the output directory goes again when the save
  // fails, so that a failed call leaves the file system as it was.
  Call.Saving();
  // An empty name names no file in the directory: said as such, not as the
  // cause a rename onto the directory itself would give.
  if (OutputFile.empty()) {
    Messages.Add(std::string(kSaveFailed) + EchoText(outputPath));
    Messages.Add(std::string(kCause) + "The file name is empty");
    return 2;
  }
  TMadeDirectories madeDirectories;
  ClearFileError();
  if (!DirectoryExists(OutputDir) && !madeDirectories.Make(OutputDir)) {
    Messages.Add("Failed to create output directory: " + EchoText(OutputDir));
    AddFileErrorCause(Messages);
    return 2;
  }

  ClearFileError();
  TSaveLeftovers leftovers;
  if (SaveFails(*guard.Netwerk, outputPath, selector)) {
    Messages.Add(std::string(kSaveFailed) + EchoText(outputPath));
    AddFileErrorCause(Messages);
    AddLeftovers(Messages, leftovers);
    return 2;
  }
  madeDirectories.Keep();
  return 0;
}

// Nothing but the result leaves a call. What the call made is released as
// the exception passes (a release needs no memory), before it is caught.
int32_t ConvertCall(TCall& Call) noexcept {
  Call.Loading();
  try {
    return Convert(Call);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  } catch (const std::exception& e) {
    try {
      Call.Messages.Add(std::string("Exception occurred: ") + e.what());
    } catch (...) {
      Call.Messages.ShortOfMemory();
    }
    return 2;
  } catch (...) {
    Call.Messages.Add("Exception occurred: unknown error");
    return 2;
  }
  Call.Messages.ShortOfMemory();
  return Call.ShortOfMemory;
}

}  // namespace

}  // namespace norvath::inline NORVATH_PRODUCT

// The call's messages reach standard output as one block when it ends. A
// call is no cancellation point of the host's: a cancel of the calling thread
// acts after it has returned, its files and messages whole.
extern "C" NORVATH_API int ConvertNetworkFile(const char* InputFile, const char* OutputDir, const char* OutputFile,
                                              const char* TargetVersion) {
  const norvath::TCancellationHeldOff cancellationHeldOff;
  norvath::TMessageBlock messages;
  norvath::TCall call{InputFile, OutputDir, OutputFile, TargetVersion, messages};
  return norvath::ConvertCall(call);
}
