// The version records of the keyword readers: what each file version does
// differently at the level of the whole read. Each reader entry (loadK96.cpp
// ... loadK912.cpp) hands its record to ReadKeywordNetwerk.
#pragma once

#include "formats/ketmar/read/kwreader.h"

namespace norvath::inline NORVATH_PRODUCT {

// The steps after the last line. Up to 9.10 the growth warning comes last.
inline constexpr TKwAfterReadStep kKwAfterReadWithGrowthWarning[] = {kaGuidFlag, kaResolveGuids, kaApplyVariants,
                                                                     kaAfterRead, kaWarnGroei};
inline constexpr TKwAfterReadStep kKwAfterRead[] = {kaGuidFlag, kaResolveGuids, kaApplyVariants, kaAfterRead};

// A read by number: the GUID flag only when no GUID was missing, the role
// lines resolved and the number tables released before the common steps.
inline constexpr TKwAfterReadStep kKwAfterReadByNumber[] = {kaGuidFlagIfComplete, kaResolveRoles, kaFreeNumberTables,
                                                            kaApplyVariants,      kaAfterRead,    kaWarnGroei};

// 9.6 refers by number and role name and keeps the KEY=value case section.
inline constexpr TKwReadVersion kKwReadK96{17,     96, "K9.6", "K9.6A", true, kKwAfterReadByNumber,
                                           krNumber, true};
inline constexpr TKwReadVersion kKwReadK97{18, 97, "K9.7", "K9.7A", true, kKwAfterReadWithGrowthWarning};
inline constexpr TKwReadVersion kKwReadK98{19, 98, "K9.8", "K9.8A", true, kKwAfterReadWithGrowthWarning};
inline constexpr TKwReadVersion kKwReadK99{20, 99, "K9.9", "K9.9A", true, kKwAfterReadWithGrowthWarning};
inline constexpr TKwReadVersion kKwReadK910{21, 910, "K9.10", "K9.10A", false, kKwAfterReadWithGrowthWarning};
inline constexpr TKwReadVersion kKwReadK911{22, 911, "K9.11", "K9.11A", false, kKwAfterRead};
inline constexpr TKwReadVersion kKwReadK912{23, 912, "K9.12", "K9.12A", false, kKwAfterRead};

}  // namespace norvath::inline NORVATH_PRODUCT
