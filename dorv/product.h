// Product selection for the Dorv build: every unit of this compilation
// lives in namespace norvath::inline dorv.
#pragma once

#define NORVATH_PRODUCT dorv
#define NORVATH_PRODUCT_NAME "Dorv"
