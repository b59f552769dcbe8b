// The reader entries of the Ketmar file versions.
#pragma once

#include "formats/common/kwentry.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace loadK86 {
// The alias supplies the whole signature, so a change to it in kwentry.h reaches every version's
// entry at once. A definition cannot be written through the alias and must spell out its
// parameters. The enclosing namespace alone tells the equally named entries apart.
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK87 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK88 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK89 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK810 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK811 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK812 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK813 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK814 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK815 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK90 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK91 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK92 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK93 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK94 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK95 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK96 {
// The positional versions end at 9.5, so this entry and the later ones have no row range in the
// positional section tables.
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK97 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK98 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK99 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK910 {
// The digits read as 9.10, which follows 9.9.
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK911 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK912 {
TKwReaderEntryFn ReadNetwerk;
}

}  // namespace norvath::inline NORVATH_PRODUCT
