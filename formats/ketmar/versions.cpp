// The Ketmar version registry: one row per file version 8.6 to 9.12 with its
// tags, its reader record (positional 8.6 to 9.5, keyword 9.6 to 9.12), its
// target record and save pair (9.7 to 9.12), and the rules for the tags the
// build does not read. The lookups of entry/versionlookup.cpp, the reader
// cores and the writer core take every version fact from here.
#include "formats/ketmar/versions.h"

#include "formats/common/kwreader.h"
#include "formats/common/kwwriter.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/kwheaders.h"
#include "formats/ketmar/read/posheaders.h"
#include "formats/ketmar/write/kwsections.h"
#include "platform/Utils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Positional readers, 8.6 to 9.5 ----

// 9.4 and 9.5 keep forward references as role lines; after the last line
// they are resolved, the tables released, variants applied and the growth
// warning given.
constexpr TPosAfterStep kAfterReadRoleLines[] = {psResolveRoles, psFreeNumberTables, psApplyVariants, psAfterRead,
                                                 psWarnGroei};

// 9.2 and 9.3 park bare numbers in the work slots, a repeated list record
// replacing the list of the earlier one; no growth warning.
constexpr TPosAfterStep kAfterReadParkedNumbers[] = {psResolveNumbers, psFreeNumberTables, psApplyVariants,
                                                     psAfterRead};

// 8.13 to 9.1 store no creation time: every object kind that has one loses
// it first; then the parked numbers as in 9.2, without growth warning.
constexpr TPosAfterStep kAfterReadWithoutCreatietijd[] = {psClearCreatietijden, psResolveNumbers, psFreeNumberTables,
                                                          psApplyVariants, psAfterRead};

// 8.6 to 8.12 derive the companion breakers once the parked numbers are
// references (applying the variants before or after the number tables are
// released is the same).
constexpr TPosAfterStep kAfterReadWithMeeneem[] = {psClearCreatietijden, psResolveNumbers, psDeriveMeeneem,
                                                   psFreeNumberTables,   psApplyVariants,  psAfterRead};

// 8.6 to 8.8: a wind turbine's "#11" without rated power stores the bound of
// the ratio; up to 8.10 a geographic series reads a first pair before it
// tests for a blank rest.
constexpr TPosVersion kPosReadK86{.Version = K86,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadWithMeeneem,
                                  .WindIk = wiBoundWithoutPnom,
                                  .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadK87{.Version = K87,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadWithMeeneem,
                                  .WindIk = wiBoundWithoutPnom,
                                  .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadK88{.Version = K88,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadWithMeeneem,
                                  .WindIk = wiBoundWithoutPnom,
                                  .GeoPairBeforeTest = true};
// 8.9 to 8.13 derive a wind turbine's current ratio from the short-circuit
// current of its "#11".
constexpr TPosVersion kPosReadK89{.Version = K89,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadWithMeeneem,
                                  .WindIk = wiKeepWithoutPnom,
                                  .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadK810{.Version = K810,
                                   .Sections = kPosSections,
                                   .RefModel = prParkedNumbers,
                                   .ReplaceRepeatedRefs = true,
                                   .AfterRead = kAfterReadWithMeeneem,
                                   .WindIk = wiKeepWithoutPnom,
                                   .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadK811{.Version = K811,
                                   .Sections = kPosSections,
                                   .RefModel = prParkedNumbers,
                                   .ReplaceRepeatedRefs = true,
                                   .AfterRead = kAfterReadWithMeeneem,
                                   .WindIk = wiKeepWithoutPnom};
constexpr TPosVersion kPosReadK812{.Version = K812,
                                   .Sections = kPosSections,
                                   .RefModel = prParkedNumbers,
                                   .ReplaceRepeatedRefs = true,
                                   .AfterRead = kAfterReadWithMeeneem,
                                   .WindIk = wiKeepWithoutPnom};
constexpr TPosVersion kPosReadK813{.Version = K813,
                                   .Sections = kPosSections,
                                   .RefModel = prParkedNumbers,
                                   .ReplaceRepeatedRefs = true,
                                   .AfterRead = kAfterReadWithoutCreatietijd,
                                   .WindIk = wiKeepWithoutPnom};
constexpr TPosVersion kPosReadK814{.Version = K814,
                                   .Sections = kPosSections,
                                   .RefModel = prParkedNumbers,
                                   .ReplaceRepeatedRefs = true,
                                   .AfterRead = kAfterReadWithoutCreatietijd};
constexpr TPosVersion kPosReadK815{.Version = K815,
                                   .Sections = kPosSections,
                                   .RefModel = prParkedNumbers,
                                   .ReplaceRepeatedRefs = true,
                                   .AfterRead = kAfterReadWithoutCreatietijd};
// The tag a 9.0 file gives is remembered: its element sections read it.
constexpr TPosVersion kPosReadK90{.Version = K90,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadWithoutCreatietijd};
constexpr TPosVersion kPosReadK91{.Version = K91,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadWithoutCreatietijd};
constexpr TPosVersion kPosReadK92{.Version = K92,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadParkedNumbers};
constexpr TPosVersion kPosReadK93{.Version = K93,
                                  .Sections = kPosSections,
                                  .RefModel = prParkedNumbers,
                                  .ReplaceRepeatedRefs = true,
                                  .AfterRead = kAfterReadParkedNumbers};
constexpr TPosVersion kPosReadK94{.Version = K94,
                                  .Sections = kPosSections,
                                  .RefModel = prRoleLines,
                                  .ReplaceRepeatedRefs = false,
                                  .AfterRead = kAfterReadRoleLines};
constexpr TPosVersion kPosReadK95{.Version = K95,
                                  .Sections = kPosSections,
                                  .RefModel = prRoleLines,
                                  .ReplaceRepeatedRefs = false,
                                  .AfterRead = kAfterReadRoleLines};

// ---- Keyword readers, 9.6 to 9.12 ----

// The steps after the last line. Up to 9.10 the growth warning comes last.
constexpr TKwAfterReadStep kKwAfterReadWithGrowthWarning[] = {kaGuidFlag, kaResolveGuids, kaApplyVariants,
                                                              kaAfterRead, kaWarnGroei};
constexpr TKwAfterReadStep kKwAfterRead[] = {kaGuidFlag, kaResolveGuids, kaApplyVariants, kaAfterRead};

// A read by number: the GUID flag only when no GUID was missing, the role
// lines resolved and the number tables released before the common steps.
constexpr TKwAfterReadStep kKwAfterReadByNumber[] = {kaGuidFlagIfComplete, kaResolveRoles, kaFreeNumberTables,
                                                     kaApplyVariants,      kaAfterRead,    kaWarnGroei};

// 9.6 refers by number and role name and keeps the KEY=value case section.
// Before 9.9 "#Network" of [PROPERTIES] is passed over; 9.6 and 9.7 take
// every line of [CASE] as it comes; selections carry a GUID from 9.11 on;
// up to 9.9 top-level words are upper-cased.
constexpr TKwReadVersion kKwReadK96{.Version = K96,
                                    .UpperCaseTopWords = true,
                                    .AfterRead = kKwAfterReadByNumber,
                                    .RefMode = krNumber,
                                    .CaseKeyValue = true,
                                    .Sections = kSections,
                                    .NetworkGuids = false,
                                    .CaseRawLines = true,
                                    .SelectionGuid = false,
                                    .SheetTag = true,
                                    .SheetCommentsTrimmed = true};
constexpr TKwReadVersion kKwReadK97{.Version = K97,
                                    .UpperCaseTopWords = true,
                                    .AfterRead = kKwAfterReadWithGrowthWarning,
                                    .Sections = kSections,
                                    .NetworkGuids = false,
                                    .CaseRawLines = true,
                                    .SelectionGuid = false,
                                    .SheetGeneralAnyCase = true,
                                    .SheetCommentsTrimmed = true};
constexpr TKwReadVersion kKwReadK98{.Version = K98,
                                    .UpperCaseTopWords = true,
                                    .AfterRead = kKwAfterReadWithGrowthWarning,
                                    .Sections = kSections,
                                    .NetworkGuids = false,
                                    .SelectionGuid = false};
constexpr TKwReadVersion kKwReadK99{.Version = K99,
                                    .UpperCaseTopWords = true,
                                    .AfterRead = kKwAfterReadWithGrowthWarning,
                                    .Sections = kSections,
                                    .SelectionGuid = false};
constexpr TKwReadVersion kKwReadK910{.Version = K910,
                                     .UpperCaseTopWords = false,
                                     .AfterRead = kKwAfterReadWithGrowthWarning,
                                     .Sections = kSections,
                                     .SelectionGuid = false};
constexpr TKwReadVersion kKwReadK911{
    .Version = K911, .UpperCaseTopWords = false, .AfterRead = kKwAfterRead, .Sections = kSections};
constexpr TKwReadVersion kKwReadK912{
    .Version = K912, .UpperCaseTopWords = false, .AfterRead = kKwAfterRead, .Sections = kSections};

// ---- Targets, 9.7 to 9.12 ----

// Every Ketmar target writes the presentation "Style" and the head's
// "Variant"; 9.7 writes enumerations as numbers and a sheet comment as a
// whole line; "#Network " from 9.9 on, the selection's "GUID" from 9.11 on;
// 9.12 writes a colour -1 as $00000000; up to 9.9 a profile sort naming more
// values than a profile holds, and a transformer control sort above 4, raise.
constexpr TKwTarget kTargetK97{.Version = K97,
                               .BackupExtension = ".~knf",
                               .Sections = KetmarSections,
                               .Prepare = nullptr,
                               .ColorMinusOneAsZero = false,
                               .EnumsAsNumbers = true,
                               .StyleKey = true,
                               .VariantKey = true,
                               .NetworkRecord = false,
                               .SelectionGuid = false,
                               .CaseAsLines = false,
                               .SheetCommentAsLine = true,
                               .ProfileCountRaises = true,
                               .ControlSortRaises = true};
constexpr TKwTarget kTargetK98{.Version = K98,
                               .BackupExtension = ".~knf",
                               .Sections = KetmarSections,
                               .Prepare = nullptr,
                               .ColorMinusOneAsZero = false,
                               .EnumsAsNumbers = false,
                               .StyleKey = true,
                               .VariantKey = true,
                               .NetworkRecord = false,
                               .SelectionGuid = false,
                               .CaseAsLines = false,
                               .SheetCommentAsLine = false,
                               .ProfileCountRaises = true,
                               .ControlSortRaises = true};
constexpr TKwTarget kTargetK99{.Version = K99,
                               .BackupExtension = ".~knf",
                               .Sections = KetmarSections,
                               .Prepare = nullptr,
                               .ColorMinusOneAsZero = false,
                               .EnumsAsNumbers = false,
                               .StyleKey = true,
                               .VariantKey = true,
                               .NetworkRecord = true,
                               .SelectionGuid = false,
                               .CaseAsLines = false,
                               .SheetCommentAsLine = false,
                               .ProfileCountRaises = true,
                               .ControlSortRaises = true};
constexpr TKwTarget kTargetK910{.Version = K910,
                                .BackupExtension = ".~knf",
                                .Sections = KetmarSections,
                                .Prepare = nullptr,
                                .ColorMinusOneAsZero = false,
                                .EnumsAsNumbers = false,
                                .StyleKey = true,
                                .VariantKey = true,
                                .NetworkRecord = true,
                                .SelectionGuid = false,
                                .CaseAsLines = false,
                                .SheetCommentAsLine = false,
                                .ProfileCountRaises = false,
                                .ControlSortRaises = false};
constexpr TKwTarget kTargetK911{.Version = K911,
                                .BackupExtension = ".~knf",
                                .Sections = KetmarSections,
                                .Prepare = nullptr,
                                .ColorMinusOneAsZero = false,
                                .EnumsAsNumbers = false,
                                .StyleKey = true,
                                .VariantKey = true,
                                .NetworkRecord = true,
                                .SelectionGuid = true,
                                .CaseAsLines = false,
                                .SheetCommentAsLine = false,
                                .ProfileCountRaises = false,
                                .ControlSortRaises = false};
constexpr TKwTarget kTargetK912{.Version = K912,
                                .BackupExtension = ".~knf",
                                .Sections = KetmarSections,
                                .Prepare = nullptr,
                                .ColorMinusOneAsZero = true,
                                .EnumsAsNumbers = false,
                                .StyleKey = true,
                                .VariantKey = true,
                                .NetworkRecord = true,
                                .SelectionGuid = true,
                                .CaseAsLines = false,
                                .SheetCommentAsLine = false,
                                .ProfileCountRaises = false,
                                .ControlSortRaises = false};

// ---- The rows ----

// Most tags also have a form with a lower-case "a" appended; K8.9, K8.13,
// K9.1 and K9.2 have none. A version is read by the reader record its row
// names, with the positional or the keyword reader core; 9.7 to 9.12 are
// written by the writer core with the row's target record.
constexpr TVersionRow kRows[] = {
    {.Version = K86, .Tag = "K8.6", .TagA = "K8.6a", .Positional = &kPosReadK86},
    {.Version = K87, .Tag = "K8.7", .TagA = "K8.7a", .Positional = &kPosReadK87},
    {.Version = K88, .Tag = "K8.8", .TagA = "K8.8a", .Positional = &kPosReadK88},
    {.Version = K89, .Tag = "K8.9", .TagA = "", .Positional = &kPosReadK89},
    {.Version = K810, .Tag = "K8.10", .TagA = "K8.10a", .Positional = &kPosReadK810},
    {.Version = K811, .Tag = "K8.11", .TagA = "K8.11a", .Positional = &kPosReadK811},
    {.Version = K812, .Tag = "K8.12", .TagA = "K8.12a", .Positional = &kPosReadK812},
    {.Version = K813, .Tag = "K8.13", .TagA = "", .Positional = &kPosReadK813},
    {.Version = K814, .Tag = "K8.14", .TagA = "K8.14a", .Positional = &kPosReadK814},
    {.Version = K815, .Tag = "K8.15", .TagA = "K8.15a", .Positional = &kPosReadK815},
    {.Version = K90, .Tag = "K9.0", .TagA = "K9.0a", .Positional = &kPosReadK90},
    {.Version = K91, .Tag = "K9.1", .TagA = "", .Positional = &kPosReadK91},
    {.Version = K92, .Tag = "K9.2", .TagA = "", .Positional = &kPosReadK92},
    {.Version = K93, .Tag = "K9.3", .TagA = "K9.3a", .Positional = &kPosReadK93},
    {.Version = K94, .Tag = "K9.4", .TagA = "K9.4a", .Positional = &kPosReadK94},
    {.Version = K95, .Tag = "K9.5", .TagA = "K9.5a", .Positional = &kPosReadK95},
    {.Version = K96, .Tag = "K9.6", .TagA = "K9.6a", .Keyword = &kKwReadK96},
    {.Version = K97,
     .Tag = "K9.7",
     .TagA = "K9.7a",
     .Keyword = &kKwReadK97,
     .Target = &kTargetK97,
     .Save = {.Selector = -5, .Number = 97}},
    {.Version = K98,
     .Tag = "K9.8",
     .TagA = "K9.8a",
     .Keyword = &kKwReadK98,
     .Target = &kTargetK98,
     .Save = {.Selector = -4, .Number = 98}},
    {.Version = K99,
     .Tag = "K9.9",
     .TagA = "K9.9a",
     .Keyword = &kKwReadK99,
     .Target = &kTargetK99,
     .Save = {.Selector = -3, .Number = 99}},
    {.Version = K910,
     .Tag = "K9.10",
     .TagA = "K9.10a",
     .Keyword = &kKwReadK910,
     .Target = &kTargetK910,
     .Save = {.Selector = -2, .Number = 910}},
    {.Version = K911,
     .Tag = "K9.11",
     .TagA = "K9.11a",
     .Keyword = &kKwReadK911,
     .Target = &kTargetK911,
     .Save = {.Selector = -1, .Number = 911}},
    {.Version = K912,
     .Tag = "K9.12",
     .TagA = "K9.12a",
     .Keyword = &kKwReadK912,
     .Target = &kTargetK912,
     .Save = {.Selector = 0, .Number = 912}},
};
static_assert(RowsFollowTheScale(kRows));

bool IsTooOldHead(std::string_view Head) { return EqualsAnyOf5(Head, "K8.", "K7.", "K6.", "K5.", "K4."); }

constexpr std::string_view kNewer[] = {"K9.13", "K9.14", "K9.15", "K10.0", "K10.1",
                                       "K10.2", "K10.3", "K10.4", "K10.5", "K10.6"};

// Files of 9.0 and later store UTF-8; the readers take the option byte.
constexpr TVersionTables kTables{.Rows = kRows,
                                 .Utf8From = K90,
                                 .Shapes = {"K9.9", "K99.9", "K9.99"},
                                 .IsTooOldHead = IsTooOldHead,
                                 .Newer = kNewer,
                                 .ReadersTakeOption = true};

}  // namespace

const TVersionTables& ProductVersionTables() { return kTables; }

}  // namespace norvath::inline NORVATH_PRODUCT
