// The one seam through which the library reads the clock, draws new GUIDs and
// draws random numbers. The default uses the system clock (UTC, so that no
// time-zone setting is read), the operating system's random source for GUIDs
// and the numbers of file names (so that they differ between processes,
// forked ones included) and a fixed-seed sequence for random numbers; tests
// install their own with TSeamOverride.
#pragma once

#include <cstdint>

#include "platform/guid.h"
#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

class TPlatformSeam {
 public:
  virtual ~TPlatformSeam() = default;
  virtual TDateTime Now() = 0;
  // A new version-4 GUID.
  virtual TGUID NewGUID() = 0;
  // A random integer in 0 .. range-1 (0 when range < 1), from one
  // process-wide fixed-seed sequence that continues across calls.
  virtual int32_t Random(int32_t range) = 0;
  // A number for a name of the library's own files (temporary names), from
  // the source of new GUIDs: a different sequence in every process. A
  // replacement that does not override it draws from the system's source.
  virtual uint32_t NameNumber();
  // Where the sequence of Random stands, and a return to such a place: work
  // done once more (a load tried again) draws the numbers it drew the first
  // time. A seam without a sequence of its own has nothing to return to.
  virtual uint64_t RandomMark() { return 0; }
  virtual void RewindRandom(uint64_t /*Mark*/) {}
};

// The seam in force for this process.
TPlatformSeam& Seam();

// Installs a replacement for the lifetime of the object (tests only; the
// library exports no way to reach it).
class TSeamOverride {
 public:
  explicit TSeamOverride(TPlatformSeam& replacement);
  ~TSeamOverride();
  TSeamOverride(const TSeamOverride&) = delete;
  TSeamOverride& operator=(const TSeamOverride&) = delete;

 private:
  TPlatformSeam* previous_;
};

}  // namespace norvath::inline NORVATH_PRODUCT
