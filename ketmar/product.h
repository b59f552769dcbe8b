// Product selection for the Ketmar build: every unit of this compilation
// lives in namespace norvath::inline ketmar.
#pragma once

#define NORVATH_PRODUCT ketmar
#define NORVATH_PRODUCT_NAME "Ketmar"
