// The Ketmar positional profile and sheet sections: the shared readers of
// possections.h with the Ketmar settings of each version.
#include "formats/ketmar/read/possections.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

// The shared profile reader: the sort a checked 16-bit store; 9.5 maps the
// sorts -289 and -865 and completes the type; 8.15 reads at most 1000
// factors.
void ReadProfileSection(TPosReader& R) {
  ReadProfileRecords(R, {.CheckedSort = true,
                         .MapSorts = R.AtLeast(K95),
                         .Most = R.AtLeast(K90) ? 3456 : 1000,
                         .Complete = R.AtLeast(K95)});
}

// [SHEET] as the shared reader reads it, the check in repair mode; 8.15
// has no dropped fourth field.
void ReadSheetSection(TPosReader& R) { ReadSheetRecords(R, true, R.AtLeast(K90)); }

}  // namespace norvath::inline NORVATH_PRODUCT::pos
