#include "platform/seam.h"

#include <atomic>
#include <mutex>
#include <random>

#include "platform/os.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

class TSystemSeam final : public TPlatformSeam {
 public:
  TDateTime Now() override { return SystemNowUtc(); }

  TGUID NewGUID() override {
    uint8_t bytes[16];
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (int i = 0; i < 16; i += 8) {
        const uint64_t r = guidEngine_();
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

 private:
  std::mutex mutex_;
  // New GUIDs come from a 64-bit engine seeded once from the system's
  // entropy source: every object a factory makes draws one, and reading the
  // source for each would cost more than building the object.
  std::mt19937_64 guidEngine_{EntropySeed()};
  // The repair-mode names come from one fixed sequence that is never seeded
  // from outside, so they repeat in the same order in every process.
  std::mt19937 engine_{5489u};
};

TPlatformSeam& SystemSeam() {
  static TSystemSeam seam;  // function-local: no static-initialisation order issue
  return seam;
}

std::atomic<TPlatformSeam*> g_override{nullptr};

}  // namespace

TPlatformSeam& Seam() {
  TPlatformSeam* s = g_override.load(std::memory_order_acquire);
  return s ? *s : SystemSeam();
}

TSeamOverride::TSeamOverride(TPlatformSeam& replacement)
    : previous_(g_override.exchange(&replacement, std::memory_order_acq_rel)) {}

TSeamOverride::~TSeamOverride() { g_override.store(previous_, std::memory_order_release); }

}  // namespace norvath::inline NORVATH_PRODUCT
