// The Ketmar form of the result classes whose fields differ per product.
// Like every result class they carry no calculation quantities here. Included
// by model/data_result.h.
#pragma once

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TAllesKnoopResult : TObject {};
struct TAllesTakResult : TObject {};
struct TAllesElementResult : TObject {};
struct TAlternatieveSelectiviteitResult : TObject {};
struct TNettoetsTakResult : TObject {};
struct TNettoetsElementResult : TObject {};
struct TNettoetsNetwerkResult : TObject {};

}  // namespace norvath::inline NORVATH_PRODUCT
