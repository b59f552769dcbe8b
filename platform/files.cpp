// The portable half of the file layer: the head of an input file and its
// stamps compared, failure injection, the cause of the last failure, and
// names. The operating system's bodies are files_posix.cpp and files_win.cpp.
#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/files_os.h"
#include "platform/madeonce.h"
#include "platform/os.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

std::atomic<TFileFaults*> g_faults{nullptr};
thread_local int t_lastError = 0;

}  // namespace

int InjectedFault(TFileStep step, const std::string& fileName) {
  TFileFaults* faults = g_faults.load(std::memory_order_acquire);
  const int error = faults ? faults->Fault(step, fileName) : 0;
  if (error != 0) errno = error;
  return error;
}

int InjectedFault(TFileStep step, const char* fileName) {
  if (g_faults.load(std::memory_order_acquire) == nullptr) return 0;
  return InjectedFault(step, std::string(fileName));
}

int InjectedFaultOnceMade(TFileStep step, const std::string& fileName) {
  TFileFaults* faults = g_faults.load(std::memory_order_acquire);
  const int error = faults ? faults->FaultOnceMade(step, fileName) : 0;
  if (error != 0) errno = error;
  return error;
}

uint64_t MachineMemory() {
  const uint64_t system = PhysicalMemory();
  TFileFaults* faults = g_faults.load(std::memory_order_acquire);
  return faults ? faults->Memory(system) : system;
}

uint64_t MostFileLines(uint64_t Most) {
  TFileFaults* faults = g_faults.load(std::memory_order_acquire);
  return faults ? faults->Lines(Most) : Most;
}

uint64_t ShownIndex(const TFileIdentity& system) {
  TFileFaults* faults = g_faults.load(std::memory_order_acquire);
  return faults ? faults->FileIndex(system) : system.File;
}

bool FileFailed(int error) {
  t_lastError = error;
  return false;
}

bool TInputFile::Unchanged() const {
  TFileStamp now;
  return StampNow(now) && now == opened_;
}

bool WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  const std::string_view one[] = {bytes};
  return WriteFileParts(fileName, one);
}

bool WriteWholeFile(const std::string& fileName, std::span<const std::string> parts) {
  const std::vector<std::string_view> views(parts.begin(), parts.end());
  return WriteFileParts(fileName, views);
}

bool ReadFileHead(const TInputFile& file, size_t maxBytes, std::string& bytes, bool& whole) {
  const size_t size = file.Size() < maxBytes ? static_cast<size_t>(file.Size()) : maxBytes;
  std::string data(size, '\0');
  if (!file.ReadAt(data.data(), size, 0)) return false;
  whole = file.Size() <= maxBytes;
  bytes = std::move(data);
  return true;
}

namespace {

// A name in a directory.
std::string NameIn(const std::string& dirName, std::string_view name) {
  std::string joined = dirName;
  if (joined.empty() || !IsDirectorySeparator(joined.back())) joined += PathDelim;
  joined += name;
  return joined;
}

}  // namespace

std::string ShortUniqueName(const std::string& dirName) {
  return NameIn(dirName, std::string(kShortNamePrefix) + std::to_string(ProcessNumber()) + "-" +
                             std::to_string(Seam().NameNumber()) + std::string(kShortNameSuffix));
}

namespace {

// A short name in use is drawn again, this many times at most: of 2^32
// numbers, so many taken in a row means a file system that refuses every
// new name, and the step fails rather than try forever.
constexpr int kNameDraws = 1000;

}  // namespace

std::string_view DirectoryPartOf(std::string_view fileName) noexcept {
  const size_t delim = LastDirectorySeparator(fileName);
  if (delim == std::string_view::npos) return ".";
  // A root keeps its separator ("/", and on Windows "C:\").
  const bool root = delim == 0 || (PathDelim == '\\' && delim == 2 && fileName[1] == ':');
  return fileName.substr(0, root ? delim + 1 : delim);
}

std::string DirectoryOf(const std::string& fileName) { return std::string(DirectoryPartOf(fileName)); }

TFollowedFile::~TFollowedFile() { Close(); }

TFollowedFile& TFollowedFile::operator=(const TFileIdentity& identity) {
  Close();
  last_ = identity;
  return *this;
}

void TFollowedFile::Follow(const std::string& name) {
  Close();
  last_ = {};
  handle_ = OpenFollowed(name, last_);
}

TFollowedFile::operator TFileIdentity() const {
  if (handle_ != -1) IdentityThrough(handle_, last_);
  return last_;
}

void TFollowedFile::LetGo() {
  if (handle_ != -1) IdentityThrough(handle_, last_);
  Close();
}

void TFollowedFile::Close() noexcept {
  if (handle_ != -1) CloseFollowed(std::exchange(handle_, intptr_t{-1}));
}

namespace {

// The name without the separators it ends with (a root keeps its own).
std::string WithoutTrailingSeparators(std::string name) {
  while (name.size() > 1 && IsDirectorySeparator(name.back()) && !(PathDelim == '\\' && name.size() == 3 && name[1] == ':'))
    name.pop_back();
  return name;
}

// The directory a name is in, as it is written ("" for a single name, which
// lies in the current directory).
std::string ParentOf(const std::string& name) {
  const size_t delim = LastDirectorySeparator(name);
  if (delim == std::string::npos) return "";
  return WithoutTrailingSeparators(DirectoryOf(name));
}

}  // namespace

TMadeDirectories::~TMadeDirectories() { RemoveMade(); }

void TMadeDirectories::RemoveMade() noexcept {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) RemoveEmptyDirectory(*it);
  made_.clear();
}

bool TMadeDirectories::Make(const std::string& dirName) {
  if (dirName.empty()) throw ENorvathError("Unable to create directory: the name is empty");
  // The missing directories, innermost first, up to the first that exists.
  std::vector<std::string> missing;
  for (std::string name = WithoutTrailingSeparators(dirName); !name.empty() && !DirectoryExists(name);) {
    // A name that is no directory fails; one that became a directory since
    // the look above (another call making the same output's directories)
    // is there.
    if (NameExists(name)) {
      if (DirectoryExists(name)) break;
      return FileFailed(ENOTDIR);
    }
    missing.push_back(name);
    const std::string parent = ParentOf(name);
    if (parent == name) break;
    name = parent;
  }
  const size_t before = made_.size();
  // Room for every name first: a directory made is noted without the heap.
  made_.reserve(before + missing.size());
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    int error = InjectedFault(TFileStep::MakeDirectory, *it);
    if (error == 0) error = MakeOneDirectory(*it);
    if (error == 0) {
      made_.push_back(std::move(*it));
    } else if (error != EEXIST || !DirectoryExists(*it)) {
      // Made by another program meanwhile is as good as made here; anything
      // else fails, and what this call made goes again.
      for (size_t i = made_.size(); i > before; --i) RemoveEmptyDirectory(made_[i - 1]);
      made_.resize(before);
      return FileFailed(error == EEXIST ? ENOTDIR : error);
    }
  }
  if (!DirectoryExists(dirName)) return FileFailed(ENOTDIR);
  return true;
}

bool ForceDirectories(const std::string& dirName) {
  TMadeDirectories made;
  if (!made.Make(dirName)) return false;
  made.Keep();
  return true;
}

TNewFile::~TNewFile() {
  if (fd_ >= 0) CloseDescriptor(fd_);
  if (!name_.empty() && !keep_ && !exchanged_) {
    // The cause of the failure that led here stays the one recorded.
    const int cause = LastFileError();
    RemoveName(name_);
    SetFileError(cause);
  }
}

bool TNewFile::Create(const std::string& dirName, const std::string& accessOf) {
  const unsigned mode = NewFileMode(accessOf);
  private_ = mode != kFirstSaveMode;
  return CreateWithMode(dirName, mode);
}

bool TNewFile::CreateWithMode(const std::string& dirName, unsigned mode) {
  for (int draw = 0; draw < kNameDraws; ++draw) {
    std::string name = ShortUniqueName(dirName);
    if (InjectedFault(TFileStep::Create, name) != 0) return FileFailed(errno);
    const intptr_t fd = CreateExclusive(name, mode);
    if (fd >= 0) {
      fd_ = fd;
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return FileFailed(errno);
  }
  return FileFailed(errno);
}

bool TNewFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (InjectedFault(TFileStep::Write, name_) != 0) return FileFailed(errno);
    // No write reaches past the end of the current window.
    const int64_t room = kStreamWindow - (written_ - handedOver_);
    const std::string_view piece = bytes.substr(0, static_cast<size_t>(room));
    const int64_t n = WriteDescriptor(fd_, piece);
    if (n < 0) return FileFailed(errno);
    if (n == 0) return FileFailed(ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
    written_ += n;
    if (written_ - handedOver_ == kStreamWindow && !StreamWindow()) return false;
  }
  return true;
}

// A window is full: it is handed to the disk, then the window before it is
// waited for and dropped. A disk that refused a write fails the file here:
// the wait reports the refusal once, so the sync at the end would not.
bool TNewFile::StreamWindow() {
  const int64_t full = written_;
  if (!streaming_) {
    handedOver_ = dropped_ = full;
    return true;
  }
  int error = InjectedFault(TFileStep::WriteBack, name_);
  if (error == 0) error = StartWriteBack(fd_, handedOver_, full - handedOver_);
  if (error == 0 && handedOver_ > dropped_) error = FinishWriteBack(fd_, dropped_, handedOver_ - dropped_);
  if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ESPIPE) {
    // Not for this file system: the rest is written as a small file is.
    streaming_ = false;
    error = 0;
  }
  if (error != 0) return FileFailed(error);
  dropped_ = handedOver_;
  handedOver_ = full;
  return true;
}

bool TNewFile::SyncAndClose() {
  if (InjectedFault(TFileStep::Sync, name_) != 0 || SyncDescriptor(fd_) != 0) return FileFailed(errno);
  // A failed close can report a write the disk refused.
  if (InjectedFault(TFileStep::Close, name_) != 0 || EndWriting(fd_) != 0) return FileFailed(errno);
  return true;
}

bool TNewFile::ExchangeWith(const std::string& fileName) {
  const TFileIdentity held = IdentityOf(name_);
  if (!ExchangeNames(name_, fileName)) {
    const TFileIdentity now = IdentityOf(name_);
    if (now == held) return false;
    if (!held.Exists || !(IdentityOf(fileName) == held)) {
      // Made in part: what the name holds now is not known to be this file.
      keep_ = true;
      return false;
    }
  }
  exchanged_ = !exchanged_;
  return true;
}

std::string UnusedNameIn(const std::string& dirName) {
  std::string name = ShortUniqueName(dirName);
  for (int draw = 1; draw < kNameDraws && NameExists(name); ++draw) name = ShortUniqueName(dirName);
  return name;
}

bool TNewFile::TakeAccessOf(const std::string& fileName, const TFileIdentity& earlier) {
  return TakeAccess(fd_, name_, fileName, earlier);
}

bool TNewFile::TakeFirstSaveAccess() {
  if (!private_) return true;
  // The system is asked what it gives a new file there: a file made as a
  // first save's is made, whose access is read through its descriptor. It
  // goes again when the object goes.
  TNewFile probe;
  if (!probe.CreateWithMode(DirectoryOf(name_), kFirstSaveMode)) return false;
  TakeAccessOfProbe(fd_, name_, probe.fd_);
  return true;
}

namespace {

// The turns of the directories that this process's saves hold: a list of
// the holders' own TTurn, under a lock that the fork handlers take. A forked
// child holds none of them: the parent's saves go on in the parent.
struct TSaveTurns {
  TSaveTurns() { RunAroundFork(&BeforeFork, &InParentAfterFork, &InChildAfterFork); }
  std::mutex Lock;
  // Made anew in a forked child, whose parent's waiters it does not have.
  TNeverDestroyed<std::condition_variable> Left;
  TDirectoryLock::TTurn* Held = nullptr;

  bool IsHeld(const TFileIdentity& dir) const {
    for (const TDirectoryLock::TTurn* turn = Held; turn != nullptr; turn = turn->Next)
      if (turn->Dir == dir) return true;
    return false;
  }

  static void BeforeFork();
  static void InParentAfterFork();
  static void InChildAfterFork();
};

TSaveTurns& SaveTurns() {
  static TNeverDestroyed<TSaveTurns> turns;
  return *turns;
}
const TMadeAtLoad kSaveTurnsMadeAtLoad(&SaveTurns);

void TSaveTurns::BeforeFork() { SaveTurns().Lock.lock(); }
void TSaveTurns::InParentAfterFork() { SaveTurns().Lock.unlock(); }
void TSaveTurns::InChildAfterFork() {
  TSaveTurns& turns = SaveTurns();
  turns.Held = nullptr;
  turns.Left.MakeAnew();
  turns.Lock.unlock();
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A lock file whose name another save gave to a new one is opened again,
// this many times at most.
constexpr int kLockFileOpens = 100;

}  // namespace

TDirectoryLock::TDirectoryLock(const std::string& dirName) noexcept {
  if (InjectedFault(TFileStep::Lock, dirName) != 0) return;
  const TDeadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
  if (!TakeTurn(dirName, deadline) || !TakeLock(dirName, deadline)) LeaveTurn();
}

TDirectoryLock::~TDirectoryLock() {
  if (handle_ != -1) {
    if (!lockFile_.empty()) RemoveLockFile(handle_, lockFile_);
    ReleaseDirectoryLock(handle_);
  }
  LeaveTurn();
}

bool TDirectoryLock::MayWait(const std::string& dirName) noexcept {
  if (askedToWait_) return true;
  askedToWait_ = true;
  return InjectedFault(TFileStep::Lock, dirName) == 0;
}

// A turn still held by another thread at the deadline is gone on without.
bool TDirectoryLock::TakeTurn(const std::string& dirName, TDeadline deadline) noexcept {
  turn_.Dir = DirectoryIdentity(dirName);
  if (!turn_.Dir.Exists) return true;
  TSaveTurns& turns = SaveTurns();
  std::unique_lock<std::mutex> held(turns.Lock);
  if (turns.IsHeld(turn_.Dir)) {
    held.unlock();
    if (!MayWait(dirName)) return false;
    held.lock();
    if (!turns.Left->wait_until(held, deadline, [&] { return !turns.IsHeld(turn_.Dir); })) return true;
  }
  turn_.Next = turns.Held;
  turns.Held = &turn_;
  inTurn_ = true;
  return true;
}

void TDirectoryLock::LeaveTurn() noexcept {
  if (!inTurn_) return;
  inTurn_ = false;
  TSaveTurns& turns = SaveTurns();
  {
    const std::lock_guard<std::mutex> held(turns.Lock);
    // Not in the list in a forked child, which holds no turn of its parent's.
    for (TTurn** at = &turns.Held; *at != nullptr; at = &(*at)->Next)
      if (*at == &turn_) {
        *at = turn_.Next;
        break;
      }
  }
  turns.Left->notify_all();
}

// A lock held elsewhere at the deadline, or none to be had, is gone on
// without; false only when a test's fault gives it up.
bool TDirectoryLock::TakeLock(const std::string& dirName, TDeadline deadline) noexcept {
  intptr_t lock = InjectedFault(TFileStep::LockOpen, dirName) == 0 ? OpenDirectoryLock(dirName) : -1;
  const auto openLockFile = [&] {
    return InjectedFault(TFileStep::LockOpen, lockFile_) == 0 ? OpenLockFile(lockFile_) : intptr_t{-1};
  };
  if (lock == -1) {
    try {
      lockFile_ = NameIn(dirName, kLockFileName);
    } catch (...) {
      return true;
    }
    lock = openLockFile();
  }
  for (int opened = 1; lock != -1; ++opened) {
    const int tried = TryDirectoryLock(lock);
    if (tried == EWOULDBLOCK && !MayWait(dirName)) {
      CloseDirectoryLock(lock);
      return false;
    }
    if (tried != 0 && !(tried == EWOULDBLOCK && WaitForDirectoryLock(lock, MillisecondsUntil(deadline)))) break;
    if (lockFile_.empty() || LockFileCurrent(lock, lockFile_)) {
      handle_ = lock;
      return true;
    }
    // The save that held it removed the file (or another file took its
    // name): the lock to take is that of the file the name holds now.
    ReleaseDirectoryLock(lock);
    lock = opened < kLockFileOpens ? openLockFile() : -1;
  }
  if (lock != -1) CloseDirectoryLock(lock);
  return true;
}

int LastFileError() { return t_lastError; }
void ClearFileError() { t_lastError = 0; }
void SetFileError(int error) { t_lastError = error; }

TFileFaultsOverride::TFileFaultsOverride(TFileFaults& faults)
    : previous_(g_faults.exchange(&faults, std::memory_order_acq_rel)) {}

TFileFaultsOverride::~TFileFaultsOverride() { g_faults.store(previous_, std::memory_order_release); }

}  // namespace norvath::inline NORVATH_PRODUCT
