// The reader entries of the Dorv file versions: the positional ones of 7.8
// to 8.5 and the keyword ones.
#pragma once

#include "formats/common/kwentry.h"

namespace norvath::inline NORVATH_PRODUCT {

// File versions 7.8 to 7.11 (indexes 24 to 27).
namespace loadD78 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD79 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD710 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD711 {
TKwReaderEntryFn ReadNetwerk;
}
// File versions 7.12 to 7.15 (indexes 28 to 31).
namespace loadD712 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD713 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD714 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD715 {
TKwReaderEntryFn ReadNetwerk;
}
// File versions 8.0 to 8.5 (indexes 32 to 37).
namespace loadD80 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD81 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD82 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD83 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD84 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadD85 {
TKwReaderEntryFn ReadNetwerk;
}
// File version 8.6 (index 38).
namespace loadD86 {
TKwReaderEntryFn ReadNetwerk;
}
// File version 8.7 (index 39).
namespace loadD87 {
TKwReaderEntryFn ReadNetwerk;
}
// File version 8.8 (index 40).
namespace loadD88 {
TKwReaderEntryFn ReadNetwerk;
}
// File versions 8.9, 8.11 and 8.12 (indexes 41 to 43).
namespace loadD8X {
TKwReaderEntryFn ReadNetwerk;
}

}  // namespace norvath::inline NORVATH_PRODUCT
