#include "platform/seam.h"

#include <atomic>
#include <mutex>
#include <random>

#include "platform/madeonce.h"
#include "platform/os.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

class TSystemSeam;
TSystemSeam& SystemSeam();

class TSystemSeam final : public TPlatformSeam {
 public:
  TSystemSeam() { RunAroundFork(&BeforeFork, &InParentAfterFork, &InChildAfterFork); }

  TDateTime Now() override { return SystemNowUtc(); }

  TGUID NewGUID() override {
    uint8_t bytes[16];
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (int i = 0; i < 16; i += 8) {
        const uint64_t r = Draw();
        for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
      }
    }
    TGUID g;
    g.D1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    g.D2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    g.D3 = static_cast<uint16_t>(((bytes[6] << 8 | bytes[7]) & 0x0FFF) | 0x4000);  // version 4
    for (int i = 0; i < 8; ++i) g.D4[static_cast<size_t>(i)] = bytes[8 + i];
    g.D4[0] = static_cast<uint8_t>((g.D4[0] & 0x3F) | 0x80);  // RFC 4122 variant
    return g;
  }

  int32_t Random(int32_t range) override {
    if (range < 1) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    std::uniform_int_distribution<int32_t> dist(0, range - 1);
    return dist(engine_);
  }

  uint32_t NameNumber() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<uint32_t>(Draw() >> 32);
  }

  uint64_t RandomMark() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return engine_.Drawn;
  }

  void RewindRandom(uint64_t Mark) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Mark == engine_.Drawn) return;
    engine_.Engine.seed(kRandomSeed);
    engine_.Engine.discard(Mark);
    engine_.Drawn = Mark;
  }

 private:
  // The next number of the engine seeded in this process; the lock is held.
  uint64_t Draw() {
    if (forked_) {
      // A forked process would go on with its parent's sequence: a host
      // that loads the library and then forks workers would give every
      // worker's files the same GUIDs, and their saves the same names.
      guidEngine_.seed(EntropySeed());
      forked_ = false;
    }
    return guidEngine_();
  }

  // The fork takes the lock, so that the new process gets the engines whole
  // and the lock free; the new process draws from a fresh seed.
  static void BeforeFork();
  static void InParentAfterFork();
  static void InChildAfterFork();

  std::mutex mutex_;
  bool forked_ = false;
  // New GUIDs and the numbers of names come from a 64-bit engine seeded from
  // the system's entropy source once in each process (a forked one
  // included): every object a factory makes draws one, and reading the
  // source, or even asking for the process number, at each draw would cost
  // more than building the object.
  std::mt19937_64 guidEngine_{EntropySeed()};
  // The repair-mode names come from one fixed sequence that is never seeded
  // from outside, so they repeat in the same order in every process; the
  // numbers drawn from it are counted, so that it can go back to a mark.
  static constexpr std::mt19937::result_type kRandomSeed = 5489u;
  struct TCountedEngine {
    using result_type = std::mt19937::result_type;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }
    result_type operator()() {
      ++Drawn;
      return Engine();
    }
    std::mt19937 Engine{kRandomSeed};
    uint64_t Drawn = 0;
  };
  TCountedEngine engine_;
};

TSystemSeam& SystemSeam() {
  static TNeverDestroyed<TSystemSeam> seam;
  return *seam;
}
const TMadeAtLoad kSeamMadeAtLoad(&SystemSeam);

void TSystemSeam::BeforeFork() { SystemSeam().mutex_.lock(); }
void TSystemSeam::InParentAfterFork() { SystemSeam().mutex_.unlock(); }
void TSystemSeam::InChildAfterFork() {
  TSystemSeam& seam = SystemSeam();
  seam.forked_ = true;
  seam.mutex_.unlock();
}

std::atomic<TPlatformSeam*> g_override{nullptr};

}  // namespace

uint32_t TPlatformSeam::NameNumber() { return SystemSeam().NameNumber(); }

TPlatformSeam& Seam() {
  TPlatformSeam* s = g_override.load(std::memory_order_acquire);
  return s ? *s : SystemSeam();
}

TSeamOverride::TSeamOverride(TPlatformSeam& replacement)
    : previous_(g_override.exchange(&replacement, std::memory_order_acq_rel)) {}

TSeamOverride::~TSeamOverride() { g_override.store(previous_, std::memory_order_release); }

}  // namespace norvath::inline NORVATH_PRODUCT
