// The Dorv version registry: one row per file version 7.8 to 8.12 (there is
// no 8.10) with its tags, its reader record (positional 7.8 to 8.5, keyword
// 8.6 to 8.12), its target record and save pair (8.7 to 8.12), and the rules
// for the tags the build does not read. The lookups of
// entry/versionlookup.cpp, the reader cores and the writer core take every
// version fact from here.
#include "formats/dorv/versions.h"

#include "dorv/entry/dorvresolve.h"
#include "formats/dorv/read/oudconvert.h"
#include "formats/common/kwreader.h"
#include "formats/common/kwwriter.h"
#include "formats/common/posreader.h"
#include "formats/dorv/read/kwheaders.h"
#include "formats/dorv/read/posheaders.h"
#include "formats/dorv/write/dwsections.h"
#include "platform/Utils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Positional readers, 7.8 to 8.5 ----

// Only a transformer's control node is kept by number until the last line;
// then the tables are released and variants applied.
constexpr TPosAfterStep kAfterRead[] = {psResolveOwn, psFreeNumberTables, psApplyVariants, psAfterRead};
// 7.8 to 8.1 store no creation time: every one is cleared first.
constexpr TPosAfterStep kAfterReadWithoutCreatietijd[] = {psClearCreatietijden, psResolveOwn, psFreeNumberTables,
                                                          psApplyVariants, psAfterRead};

// 7.8 to 7.11 read a first pair of every geographic series before they test
// for a blank rest, so a series record without points is a bad value. The
// 7.x files resolve the simultaneity factors of their nodes, 7.8 to 7.13
// after turning their cable-load sections into connection groups.
constexpr TPosVersion kPosReadD78{.Version = D78,
                                  .Sections = kPosSections,
                                  .AfterRead = kAfterReadWithoutCreatietijd,
                                  .ResolveOwn = ResolveWithCableLoadSections,
                                  .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadD79{.Version = D79,
                                  .Sections = kPosSections,
                                  .AfterRead = kAfterReadWithoutCreatietijd,
                                  .ResolveOwn = ResolveWithCableLoadSections,
                                  .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadD710{.Version = D710,
                                   .Sections = kPosSections,
                                   .AfterRead = kAfterReadWithoutCreatietijd,
                                   .ResolveOwn = ResolveWithCableLoadSections,
                                   .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadD711{.Version = D711,
                                   .Sections = kPosSections,
                                   .AfterRead = kAfterReadWithoutCreatietijd,
                                   .ResolveOwn = ResolveWithCableLoadSections,
                                   .GeoPairBeforeTest = true};
constexpr TPosVersion kPosReadD712{.Version = D712,
                                   .Sections = kPosSections,
                                   .AfterRead = kAfterReadWithoutCreatietijd,
                                   .ResolveOwn = ResolveWithCableLoadSections};
constexpr TPosVersion kPosReadD713{.Version = D713,
                                   .Sections = kPosSections,
                                   .AfterRead = kAfterReadWithoutCreatietijd,
                                   .ResolveOwn = ResolveWithCableLoadSections};
constexpr TPosVersion kPosReadD714{.Version = D714,
                                   .Sections = kPosSections,
                                   .AfterRead = kAfterReadWithoutCreatietijd,
                                   .ResolveOwn = ResolveWithSimultaneity};
constexpr TPosVersion kPosReadD715{.Version = D715,
                                   .Sections = kPosSections,
                                   .AfterRead = kAfterReadWithoutCreatietijd,
                                   .ResolveOwn = ResolveWithSimultaneity};
constexpr TPosVersion kPosReadD80{.Version = D80,
                                  .Sections = kPosSections,
                                  .AfterRead = kAfterReadWithoutCreatietijd,
                                  .ResolveOwn = ResolveTrafoControlNodeNumbers};
constexpr TPosVersion kPosReadD81{.Version = D81,
                                  .Sections = kPosSections,
                                  .AfterRead = kAfterReadWithoutCreatietijd,
                                  .ResolveOwn = ResolveTrafoControlNodeNumbers};
constexpr TPosVersion kPosReadD82{
    .Version = D82, .Sections = kPosSections, .AfterRead = kAfterRead, .ResolveOwn = ResolveTrafoControlNodeNumbers};
constexpr TPosVersion kPosReadD83{
    .Version = D83, .Sections = kPosSections, .AfterRead = kAfterRead, .ResolveOwn = ResolveTrafoControlNodeNumbers};
constexpr TPosVersion kPosReadD84{
    .Version = D84, .Sections = kPosSections, .AfterRead = kAfterRead, .ResolveOwn = ResolveTrafoControlNodeNumbers};
constexpr TPosVersion kPosReadD85{
    .Version = D85, .Sections = kPosSections, .AfterRead = kAfterRead, .ResolveOwn = ResolveTrafoControlNodeNumbers};

// ---- Keyword readers, 8.6 to 8.12 ----

// After the last line: GUIDInNetworkFile becomes True when no GUID was
// missing or empty (otherwise it keeps the False of the new network), the
// parked references are resolved, variants and scenarios applied.
constexpr TKwAfterReadStep kDorvAfterRead[] = {kaGuidFlagIfComplete, kaResolveGuids, kaApplyVariants, kaAfterRead};

// 8.6 refers by number: the number tables are made for the read, and after
// the last line the control nodes parked on the transformers are resolved
// (ResolveTrafoRoleReferences) before the tables are released; there is no
// growth warning.
constexpr TKwAfterReadStep kDorvAfterReadByNumber[] = {kaGuidFlagIfComplete, kaResolveOwn, kaFreeNumberTables,
                                                       kaApplyVariants, kaAfterRead};

// Up to 8.8 a top-level word is upper-cased before it is compared and
// reported; "#Network" of [PROPERTIES] and the selection's own GUID are not
// read. Every Dorv selection is kept, and a point list of blanks gives one
// point (0, 0) in every version but 8.7. 8.7 keeps its calculation cases as
// KEY=value lines and trims the comments of its sheets. 8.6 does the same,
// reads point lists as 8.8 does, and its profiles carry no GUID.
constexpr TKwReadVersion kKwReadD86{.Version = D86,
                                    .UpperCaseTopWords = true,
                                    .AfterRead = kDorvAfterReadByNumber,
                                    .RefMode = krNumber,
                                    .CaseKeyValue = true,
                                    .Sections = kDorvSections,
                                    .NetworkGuids = false,
                                    .SelectionGuid = false,
                                    .KeepEmptySelections = true,
                                    .PointsUntilEmpty = true,
                                    .SheetCommentsTrimmed = true,
                                    .ProfileGuid = false,
                                    .ResolveOwn = ResolveTrafoRoleReferences};
constexpr TKwReadVersion kKwReadD87{.Version = D87,
                                    .UpperCaseTopWords = true,
                                    .AfterRead = kDorvAfterRead,
                                    .CaseKeyValue = true,
                                    .Sections = kDorvSections,
                                    .NetworkGuids = false,
                                    .SelectionGuid = false,
                                    .KeepEmptySelections = true,
                                    .SheetCommentsTrimmed = true};
constexpr TKwReadVersion kKwReadD88{.Version = D88,
                                    .UpperCaseTopWords = true,
                                    .AfterRead = kDorvAfterRead,
                                    .Sections = kDorvSections,
                                    .NetworkGuids = false,
                                    .SelectionGuid = false,
                                    .KeepEmptySelections = true,
                                    .PointsUntilEmpty = true};
// One record reads 8.9, 8.11 and 8.12 (the rows below name it thrice), and
// skips the tags of all three: the sections read them alike, so their guards
// name 8.9.
constexpr TKwReadVersion kKwReadD8X{.Version = D89,
                                    .UpperCaseTopWords = false,
                                    .AfterRead = kDorvAfterRead,
                                    .Sections = kDorvSections,
                                    .KeepEmptySelections = true,
                                    .PointsUntilEmpty = true};

// ---- Targets, 8.7 to 8.12 ----

// D8.7 and D8.8 keep a colour -1 as it is and have no "#Network " record and
// no selection "GUID"; D8.7 writes enumerations as numbers, the presentation
// "Style" and its cases as lines. A profile sort naming more values than a
// profile holds raises in every Dorv target. The GM types are numbered
// before a file is composed.
constexpr TKwTarget kTargetD87{.Version = D87,
                               .BackupExtension = ".~dnf",
                               .Sections = DorvSections,
                               .Prepare = RenumberGMTypes,
                               .ColorMinusOneAsZero = false,
                               .EnumsAsNumbers = true,
                               .StyleKey = true,
                               .VariantKey = false,
                               .NetworkRecord = false,
                               .SelectionGuid = false,
                               .CaseAsLines = true,
                               .SheetCommentAsLine = false,
                               .ProfileCountRaises = true,
                               .ControlSortRaises = false};
constexpr TKwTarget kTargetD88{.Version = D88,
                               .BackupExtension = ".~dnf",
                               .Sections = DorvSections,
                               .Prepare = RenumberGMTypes,
                               .ColorMinusOneAsZero = false,
                               .EnumsAsNumbers = false,
                               .StyleKey = false,
                               .VariantKey = false,
                               .NetworkRecord = false,
                               .SelectionGuid = false,
                               .CaseAsLines = false,
                               .SheetCommentAsLine = false,
                               .ProfileCountRaises = true,
                               .ControlSortRaises = false};
constexpr TKwTarget kTargetD89{.Version = D89,
                               .BackupExtension = ".~dnf",
                               .Sections = DorvSections,
                               .Prepare = RenumberGMTypes,
                               .ColorMinusOneAsZero = true,
                               .EnumsAsNumbers = false,
                               .StyleKey = false,
                               .VariantKey = false,
                               .NetworkRecord = true,
                               .SelectionGuid = true,
                               .CaseAsLines = false,
                               .SheetCommentAsLine = false,
                               .ProfileCountRaises = true,
                               .ControlSortRaises = false};
constexpr TKwTarget kTargetD811{.Version = D811,
                                .BackupExtension = ".~dnf",
                                .Sections = DorvSections,
                                .Prepare = RenumberGMTypes,
                                .ColorMinusOneAsZero = true,
                                .EnumsAsNumbers = false,
                                .StyleKey = false,
                                .VariantKey = false,
                                .NetworkRecord = true,
                                .SelectionGuid = true,
                                .CaseAsLines = false,
                                .SheetCommentAsLine = false,
                                .ProfileCountRaises = true,
                                .ControlSortRaises = false};
constexpr TKwTarget kTargetD812{.Version = D812,
                                .BackupExtension = ".~dnf",
                                .Sections = DorvSections,
                                .Prepare = RenumberGMTypes,
                                .ColorMinusOneAsZero = true,
                                .EnumsAsNumbers = false,
                                .StyleKey = false,
                                .VariantKey = false,
                                .NetworkRecord = true,
                                .SelectionGuid = true,
                                .CaseAsLines = false,
                                .SheetCommentAsLine = false,
                                .ProfileCountRaises = true,
                                .ControlSortRaises = false};

// ---- The rows ----

// Only the tags given one here have a form with a lower-case "a" appended.
// A version is read by the reader record its row names, with the positional
// or the keyword reader core (kKwReadD8X is the one record of 8.9, 8.11 and
// 8.12); 8.7 to 8.12 are written by the writer core with the row's target
// record, which saveD8X::SaveNetwerk (formats/dorv/write/saveD8X.cpp) also
// chooses among 8.9, 8.11 and 8.12 by tag or content.
constexpr TVersionRow kRows[] = {
    {.Version = D78, .Tag = "D7.8", .TagA = "D7.8a", .Positional = &kPosReadD78},
    {.Version = D79, .Tag = "D7.9", .TagA = "D7.9a", .Positional = &kPosReadD79},
    {.Version = D710, .Tag = "D7.10", .TagA = "D7.10a", .Positional = &kPosReadD710},
    {.Version = D711, .Tag = "D7.11", .TagA = "D7.11a", .Positional = &kPosReadD711},
    {.Version = D712, .Tag = "D7.12", .TagA = "D7.12a", .Positional = &kPosReadD712},
    {.Version = D713, .Tag = "D7.13", .TagA = "", .Positional = &kPosReadD713},
    {.Version = D714, .Tag = "D7.14", .TagA = "D7.14a", .Positional = &kPosReadD714},
    {.Version = D715, .Tag = "D7.15", .TagA = "D7.15a", .Positional = &kPosReadD715},
    {.Version = D80, .Tag = "D8.0", .TagA = "", .Positional = &kPosReadD80},
    {.Version = D81, .Tag = "D8.1", .TagA = "", .Positional = &kPosReadD81},
    {.Version = D82, .Tag = "D8.2", .TagA = "", .Positional = &kPosReadD82},
    {.Version = D83, .Tag = "D8.3", .TagA = "D8.3a", .Positional = &kPosReadD83},
    {.Version = D84, .Tag = "D8.4", .TagA = "D8.4a", .Positional = &kPosReadD84},
    {.Version = D85, .Tag = "D8.5", .TagA = "D8.5a", .Positional = &kPosReadD85},
    {.Version = D86, .Tag = "D8.6", .TagA = "D8.6a", .Keyword = &kKwReadD86},
    {.Version = D87,
     .Tag = "D8.7",
     .TagA = "D8.7a",
     .Keyword = &kKwReadD87,
     .Target = &kTargetD87,
     .Save = {.Selector = -5, .Number = 87}},
    {.Version = D88,
     .Tag = "D8.8",
     .TagA = "",
     .Keyword = &kKwReadD88,
     .Target = &kTargetD88,
     .Save = {.Selector = -4, .Number = 88}},
    {.Version = D89,
     .Tag = "D8.9",
     .TagA = "D8.9a",
     .Keyword = &kKwReadD8X,
     .Target = &kTargetD89,
     .Save = {.Selector = -3, .Number = 89}},
    {.Version = D811,
     .Tag = "D8.11",
     .TagA = "",
     .Keyword = &kKwReadD8X,
     .Target = &kTargetD811,
     .Save = {.Selector = -1, .Number = 811}},
    {.Version = D812,
     .Tag = "D8.12",
     .TagA = "",
     .Keyword = &kKwReadD8X,
     .Target = &kTargetD812,
     .Save = {.Selector = 0, .Number = 812}},
};
static_assert(RowsFollowTheScale(kRows));

// The selector -2 and the number 810 write D8.9 as -3 and 89 do (there is no
// D8.10).
constexpr TSaveAlias kSaveAliases[] = {{.Save = {.Selector = -2, .Number = 810}, .Writes = D89}};

bool IsTooOldHead(std::string_view Head) { return EqualsAnyOf4(Head, "D7.", "D6.", "D5.", "D4."); }

constexpr std::string_view kNewer[] = {"D8.13", "D8.14", "D8.15", "D9.0", "D9.1",
                                       "D9.2",  "D9.3",  "D9.4",  "D9.5", "D9.6"};

// Files of 8.0 and later store UTF-8. The Dorv readers take no option: every
// record is read.
constexpr TVersionTables kTables{.Rows = kRows,
                                 .Utf8From = D80,
                                 .Shapes = {"D9.9", "D99.9", "D9.99"},
                                 .IsTooOldHead = IsTooOldHead,
                                 .Newer = kNewer,
                                 .ReadersTakeOption = false,
                                 .SaveAliases = kSaveAliases};

}  // namespace

const TVersionTables& ProductVersionTables() { return kTables; }

}  // namespace norvath::inline NORVATH_PRODUCT
