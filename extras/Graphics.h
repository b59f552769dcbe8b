// A window and a progress bar in name only: the library has no user
// interface, so their progress operations do nothing. The Linux builds only.
#pragma once

#include <cstdint>
#include <string>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

class TProgressBar {
 public:
  int32_t Position = 0;
  int32_t Max = 0;

  // Does nothing; Position stays.
  void StepIt();
};

class TForm {
 public:
  void StepIt();
  // Does nothing whatever its arguments; no progress bar changes.
  void ResetProgress(const std::string& Tekst, int32_t Max, bool CancelVisible);
};

}  // namespace norvath::inline NORVATH_PRODUCT
