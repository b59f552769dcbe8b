// The one seam through which the library reads the clock, draws new GUIDs and
// draws random numbers. The default uses the system clock (UTC, so that no
// time-zone setting is read), the operating system's random source for GUIDs
// (so that they differ between processes, forked ones included) and a
// fixed-seed sequence for random numbers; tests install their own with
// TSeamOverride.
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
