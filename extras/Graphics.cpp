#include "extras/Graphics.h"

namespace norvath::inline NORVATH_PRODUCT {

void TProgressBar::StepIt() {}

void TForm::StepIt() {}

void TForm::ResetProgress(const std::string& /*Tekst*/, int32_t /*Max*/, bool /*CancelVisible*/) {}

}  // namespace norvath::inline NORVATH_PRODUCT
