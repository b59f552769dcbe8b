// The account of a limited address space that the calls of a process share,
// and each call's share of it (platform/threads.h).
#include "platform/threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/madeonce.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The call of each thread, set only while some call runs under a limit: the
// thread-local data of a Windows DLL is taken from the heap at a thread's
// first use of it, and no Windows call has a limit.
thread_local TCallMemory* tCall = nullptr;
std::atomic<size_t> gCallsUnderALimit{0};

// What the calls running at once hold: the heaps of their calling threads
// and their models; the heaps of the threads calls ran besides, which stay
// with the process (the C library keeps them for its later threads), as many
// as the most one call ran (a call runs threads only alone); and how many
// calls wait to be tried again alone, which the others let go first.
struct TAccount {
  TAccount() { RunAroundFork(&BeforeFork, &InParentAfterFork, &InChildAfterFork); }
  std::mutex Lock;
  // Made anew in a forked child: the parent's may count waiters the child
  // does not have, and a notify would wait for them.
  TNeverDestroyed<std::condition_variable> Changed;
  size_t Heaps = 0;
  size_t Models = 0;
  size_t Kept = 0;
  size_t Alone = 0;
  // The address space held with a model of Bytes more.
  size_t TakenWith(size_t Bytes) const { return Heaps + Models + Bytes + Kept * kHeapPerThread; }

  // The calls running when a process forks stay with the parent: the fork
  // takes the lock, so that the new process gets the account whole, and the
  // new process holds only the heaps of threads it has from its parent.
  static void BeforeFork();
  static void InParentAfterFork();
  static void InChildAfterFork();
};

TAccount& Account() {
  static TNeverDestroyed<TAccount> account;
  return *account;
}
const TMadeAtLoad kAccountMadeAtLoad(&Account);

void TAccount::BeforeFork() { Account().Lock.lock(); }
void TAccount::InParentAfterFork() { Account().Lock.unlock(); }
void TAccount::InChildAfterFork() {
  TAccount& account = Account();
  account.Heaps = account.Models = account.Alone = 0;
  gCallsUnderALimit.store(0);
  account.Changed.MakeAnew();
  account.Lock.unlock();
}

// What the process has mapped (InUse, AddressSpaceInUse) beyond what the
// account holds: the host's own mappings (its heap, libraries, caches, the
// heaps of its threads) and the library's code, which take room from every
// call as the calls' own do. What the calls reserved and have not mapped yet
// counts once, in the account.
size_t HeldBesideTheCalls(const TAccount& Account, size_t InUse) {
  const size_t calls = Account.TakenWith(0);
  return InUse > calls ? InUse - calls : 0;
}

}  // namespace

std::atomic<int64_t> TCallMemory::RoomWaitMilliseconds{60000};

TCallMemory* CurrentCallMemory() { return gCallsUnderALimit.load(std::memory_order_acquire) != 0 ? tCall : nullptr; }
void SetCallMemoryOfThread(TCallMemory* Call) {
  if (Call != nullptr) tCall = Call;
}

TCallMemory::TCallMemory() : Limit_(AddressSpaceLimit()) {
  if (Limit_ == SIZE_MAX) return;
  gCallsUnderALimit.fetch_add(1, std::memory_order_acq_rel);
  Previous_ = tCall;
  tCall = this;
  Threads_ = 1;
  Heap_ = kHeapPerThread + CallingThreadStackBytes();
  const std::lock_guard<std::mutex> lock(Account().Lock);
  Account().Heaps += Heap_;
}

TCallMemory::~TCallMemory() {
  if (Limit_ == SIZE_MAX) return;
  tCall = Previous_;
  gCallsUnderALimit.fetch_sub(1, std::memory_order_acq_rel);
  {
    const std::lock_guard<std::mutex> lock(Account().Lock);
    Account().Heaps -= Heap_;
    Account().Models -= Model_;
  }
  Account().Changed->notify_all();
}

void TCallMemory::ExpectModel(size_t ModelBytes, size_t MostThreads) {
  if (Limit_ == SIZE_MAX) return;
  // What the process has mapped, read before the account is locked (the
  // read opens a file).
  const size_t inUse = AddressSpaceInUse();
  TAccount& account = Account();
  std::unique_lock<std::mutex> lock(account.Lock);
  // A model expected again replaces the one before; none takes more than
  // the whole limit.
  account.Models -= std::exchange(Model_, 0);
  account.Changed->notify_all();
  ModelBytes = std::min(ModelBytes, Limit_);
  // The room the limit leaves is what neither the calls nor the host hold.
  const size_t held = HeldBesideTheCalls(account, inUse);
  const bool alone = TriedAgain_;
  const auto fits = [&] {
    if (account.Models == 0) return alone || account.Alone == 0;
    return !alone && account.Alone == 0 && account.TakenWith(ModelBytes) + held <= Limit_;
  };
  if (alone) ++account.Alone;
  (void)account.Changed->wait_for(lock, std::chrono::milliseconds(RoomWaitMilliseconds.load()), fits);
  if (alone) {
    --account.Alone;
    account.Changed->notify_all();
  }
  // Beside other calls a call runs on one thread: the heaps of threads stay
  // with the process, and the calls to come need the room. Alone it takes as
  // many as the room holds, the heaps the process keeps serving the first.
  const bool beside = account.Models != 0 || account.Heaps != Heap_;
  Beside_ = Beside_ || beside;
  const size_t taken = account.Heaps + ModelBytes + held;
  const size_t heaps = Limit_ > taken ? (Limit_ - taken) / kHeapPerThread : 0;
  const size_t threads = alone || beside ? 1 : std::min({heaps, MostThreads, MachineThreads()});
  Threads_ = threads >= 2 ? threads : 1;
  Model_ = ModelBytes;
  account.Models += Model_;
  if (Threads_ >= 2) account.Kept = std::max(account.Kept, Threads_);
}

bool TCallMemory::TryAgainOnOneThread() {
  const bool ranShort = std::exchange(Short_, false);
  if (Limit_ == SIZE_MAX || !ranShort || TriedAgain_) return false;
  {
    const std::lock_guard<std::mutex> lock(Account().Lock);
    Beside_ = Beside_ || Account().Models != Model_;
    if (Threads_ <= 1 && !Beside_) return false;
    TriedAgain_ = true;
  }
  Threads_ = 1;
  return true;
}

size_t ThreadsTheLimitAllows() {
  if (const TCallMemory* call = CurrentCallMemory()) return call->Threads();
  const size_t limit = AddressSpaceLimit();
  if (limit == SIZE_MAX) return SIZE_MAX;
  const size_t inUse = AddressSpaceInUse();
  size_t taken = 0;
  {
    const std::lock_guard<std::mutex> lock(Account().Lock);
    taken = Account().TakenWith(0) + HeldBesideTheCalls(Account(), inUse);
  }
  return std::max<size_t>((limit > taken ? limit - taken : 0) / kLimitPerThread, 1);
}

}  // namespace norvath::inline NORVATH_PRODUCT
