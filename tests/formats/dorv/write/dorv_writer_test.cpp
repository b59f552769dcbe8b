// The Dorv writer on the keyword-writer core: whole empty files per target,
// the header sections, selections and cases, profiles, sheets, nodes and GM
// types with their target differences, the version choice of the 8.9 to 8.12
// entry and the save through the entries.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "formats/dorv/versions.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;
using testing::NewNetwerk;

// Only the first field of the GUID is set, so two objects of one network stay apart as long as
// their numbers differ. AddLink takes three numbers in a row (Id, Id + 1 and Id + 2), which leaves
// 61 and 62 occupied after a branch 60.
TGUID Guid(uint32_t D1) { return TGUID{D1, 0, 0, {}}; }
std::string GuidText(uint32_t D1) { return GUIDToString(Guid(D1)); }

// Pointers into the target table, not copies: the cable type test compares these addresses with
// &TargetOf(D87) and &TargetOf(D88), so TargetOf has to hand out the same object at each call.
const TKwTarget* const kTargets[] = {&TargetOf(D87), &TargetOf(D88), &TargetOf(D89), &TargetOf(D811), &TargetOf(D812)};

using TSectionWriter = void (*)(TKwWriter&, const TNetwerk&);

// Runs one section writer on a fresh writer and returns what its buffer then holds. No version tag
// and no neighbouring section gets in, so a test can compare the result with the full text of the
// section.
std::string Section(const TKwTarget& Target, TSectionWriter Write, const TNetwerk& N) {
  TKwWriter W(Target, false);
  Write(W, N);
  return W.Out;
}

// Composes without numbering the GM types first. A test that checks their numbers has to call
// RenumberGMTypes itself, as the GM type test does.
std::string Compose(const TNetwerk& N, const TKwTarget& Target) {
  std::string Out;
  ComposeKeywordNetwerk(N, false, Target, 1, Out);
  return Out;
}

// EXPECT_TRUE rather than ASSERT_TRUE, as googletest allows its fatal assertions only in functions
// that return void. After a failed read the name is reported and the caller goes on with the bytes
// there are.
std::string Fixture(const std::string& Name) {
  std::string Bytes;
  EXPECT_TRUE(ReadWholeFile(testing::FixturePath("dorv/write/" + Name), Bytes)) << Name;
  return Bytes;
}

// An empty directory of the test's own.
fs::path ScratchDir(const std::string& Name) {
  // What an earlier, broken-off run left behind has to go first: the save tests count the
  // directory's entries and check that no backup exists, and an old file would spoil both.
  const fs::path Dir = fs::path(::testing::TempDir()) / Name;
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  return Dir;
}

// The number of entries in a directory.
size_t FileCount(const fs::path& Dir) {
  // Counts every entry whatever its name, so a temporary file left by a save shows up next to the
  // output and its backup.
  size_t Files = 0;
  for ([[maybe_unused]] const auto& E : fs::directory_iterator(Dir)) ++Files;
  return Files;
}

std::string FileText(const fs::path& P) {
  std::string Bytes;
  EXPECT_TRUE(ReadWholeFile(P.string(), Bytes)) << P;
  return Bytes;
}

// Builds small networks piece by piece for the tests below. The network owns each object through a
// unique_ptr in its lists; the helpers return plain pointers that stay good while the list grows,
// because only the unique_ptr moves, and that end when the object is taken out of its list.
class DorvWriter : public ::testing::Test {
 protected:
  // The order of these members counts: the override refers to the clock, so the clock has to be
  // built before it and destroyed after it.
  testing::TFixedClockSeam Clock;
  TSeamOverride Use{Clock};
  testing::TNetwerkPtr Net = NewNetwerk();

  // Fixed GUIDs make the output repeatable; the empty network is compared byte for byte with
  // stored files.
  void SetUp() override {
    Net->GUID = Guid(1);
    Net->Staat = Guid(2);
  }

  TSheet* AddSheet(uint32_t Id) {
    Net->SheetLijst.push_back(std::make_unique<TSheet>());
    TSheet* S = Net->SheetLijst.back().get();
    S->GUID = Guid(Id);
    return S;
  }
  // A presentation with the default look of the factory.
  static TOwned<TKnooppuntPresentatie> NewPresentation(TSheet* Sheet) {
    // Sheet may be null: the test of a missing sheet uses this to get a presentation that names
    // the empty GUID.
    return testing::NewDrawnPresentation<TKnooppuntPresentatie>(Sheet);
  }
  // A node drawn once on Sheet (none: no presentation).
  TKnooppunt* AddNode(uint32_t Id, TSheet* Sheet) {
    // A node added without a sheet has no presentation, and the section writers then treat it as
    // deleted unless ForceUndeleted is set. Tests use a null sheet on purpose to get such a node.
    Net->KnoopLijst.push_back(std::make_unique<TKnooppunt>());
    TKnooppunt* K = Net->KnoopLijst.back().get();
    K->GUID = Guid(Id);
    K->Creatietijd = 45292.25;
    if (Sheet != nullptr) K->Presentaties.push_back(NewPresentation(Sheet));
    return K;
  }
  // Takes the first presentation without a test, so the node must have been added with a sheet;
  // front() on an empty list is undefined behaviour.
  TKnooppuntPresentatie& Presentation(TKnooppunt* K) {
    return *CheckedCast<TKnooppuntPresentatie>(K->Presentaties.front().get());
  }
  // Nr is left alone here; RenumberGMTypes gives the numbers. The power factor is the one the
  // expected records show as "CosPhi:0.95".
  TGMType* AddGMType(const std::string& Naam) {
    Net->GMTypeLijst.push_back(std::make_unique<TGMType>());
    TGMType* G = Net->GMTypeLijst.back().get();
    G->Naam = Naam;
    G->DefaultCosPhi = 0.95;
    return G;
  }
  // A home connection on a node that names the GM type.
  void UseGMType(TKnooppunt* K, TGMType* G) {
    // Builds the chain by which a type counts as used: the node owns the connection, the
    // connection owns the item, and the item points to the type without owning it. The type must
    // therefore outlive the node's elements.
    auto A = std::make_unique<TAansluiting>();
    A->Knooppunt = K;
    auto Item = std::make_unique<TGM>();
    Item->GMtype = G;
    A->GMs.push_back(std::move(Item));
    K->ElementLijst.push_back(std::move(A));
  }
  // Every value is set to 1, also those past the count that Soort implies. How many "f" keys come
  // out then depends on the sort alone and not on zeros being skipped.
  TPatroon* AddPatroon(uint32_t Id, int16_t Soort) {
    Net->PatroonLijst.push_back(std::make_unique<TPatroon>());
    TPatroon* P = Net->PatroonLijst.back().get();
    P->GUID = Guid(Id);
    P->PatroonType = std::make_unique<TPatroonType>();
    P->PatroonType->Soort = Soort;
    for (double& F : P->PatroonType->f) F = 1;
    return P;
  }
  // A new cable (k numbers 1 to 9) between two new nodes, drawn once on Sheet.
  TKabel* AddCable(uint32_t Id, TSheet* Sheet) {
    // The loop relies on the nine conductors following gL1 without a gap in TDorvGeleider. Each
    // gets its own position as its number: L1 to L3 hold 1 to 3, N holds 4, and h1 to h4 hold 6 to
    // 9.
    TKabel* K = InPlaceOfNewLink<TKabel>(Id, Sheet);
    K->Faalfrequentie = 0.025;
    for (int32_t n = 0; n < 9; ++n) {
      K->First_k[static_cast<TDorvGeleider>(gL1 + n)] = static_cast<int8_t>(n + 1);
      K->Sec_k[static_cast<TDorvGeleider>(gL1 + n)] = static_cast<int8_t>(n + 1);
    }
    return K;
  }
  // A transformer with a type record of its own, as a new cable.
  TTrafo* AddTrafo(uint32_t Id, TSheet* Sheet) {
    TTrafo* T = InPlaceOfNewLink<TTrafo>(Id, Sheet);
    T->TrafoType = std::make_unique<TTrafotype>();
    return T;
  }
  // A branch of class TBranch taking the place, GUID, nodes and drawing of a
  // new link (AddLink).
  template <class TBranch>
  TBranch* InPlaceOfNewLink(uint32_t Id, TSheet* Sheet) {
    // Everything is taken over from the link before the last line of the list is replaced, since
    // that assignment destroys the link and leaves L dangling. The presentation moves along as it
    // is, so its pointers to the presentations of the two nodes stay valid.
    TLink* L = AddLink(Id, Sheet);
    auto B = std::make_unique<TBranch>();
    B->GUID = L->GUID;
    B->Creatietijd = L->Creatietijd;
    B->FirstKnoop = L->FirstKnoop;
    B->SecKnoop = L->SecKnoop;
    B->Presentaties = std::move(L->Presentaties);
    TBranch* Result = B.get();
    // back() is the link AddLink has just appended; the new branch thus takes its place in the
    // order of the list, and no link is left over in the network.
    Net->TakLijst.back() = std::move(B);
    return Result;
  }
  // A link between two new nodes, drawn once on Sheet with the factory's look.
  TLink* AddLink(uint32_t Id, TSheet* Sheet) {
    // Sheet must not be null: with a null sheet AddNode gives the nodes no presentation, and the
    // calls to Presentation below would read the front of an empty list.
    TKnooppunt* K1 = AddNode(Id + 1, Sheet);
    TKnooppunt* K2 = AddNode(Id + 2, Sheet);
    auto L = std::make_unique<TLink>();
    L->GUID = Guid(Id);
    L->Creatietijd = 45292.25;
    L->FirstKnoop = K1;
    L->SecKnoop = K2;
    // A drawing of a branch hangs on one presentation of each end node. The link test deletes such
    // a node presentation to show that the branch drawing then goes too.
    auto P = testing::NewDrawnPresentation<TTakPresentatie>(Sheet);
    P->FirstKnooppuntPresentatie = &Presentation(K1);
    P->SecKnooppuntPresentatie = &Presentation(K2);
    L->Presentaties.push_back(std::move(P));
    // Taken before the move, after which L is null.
    TLink* Result = L.get();
    Net->TakLijst.push_back(std::move(L));
    return Result;
  }
};

// ---- Whole files ----

TEST_F(DorvWriter, EmptyNetworkPerTargetEqualsItsFixture) {
  // The tag is part of the fixture's name, so D8.12 is compared with "empty_D8.12.dnf". A new
  // target in kTargets needs a file of its own.
  for (const TKwTarget* T : kTargets) {
    const std::string Text = Compose(*Net, *T);
    EXPECT_EQ(Text, Fixture("empty_" + std::string(TagOf(T->Version)) + ".dnf")) << TagOf(T->Version);
  }
}

// ---- Header sections, selections, cases ----

TEST_F(DorvWriter, PropertiesListsAndSelections) {
  // The blank middle entry is dropped and the numbering closes up: "c" stands at index 2 but is
  // written as Property1.
  Net->Eigenschappen->OnzichtbareKenmerken = {"a", "  ", "c"};
  Net->Eigenschappen->Datum = 45292.5;
  // A list of one empty string is not an empty list: the section is still written, with one record
  // that holds an empty text or URL.
  Net->Commentaar = {""};
  Net->Hyperlinks = {""};
  Net->Variabelen = {"x\ry"};
  for (const TKwTarget* T : kTargets) {
    const std::string P = Section(*T, WritePropertiesSection, *Net);
    EXPECT_NE(P.find("#Invisible Property0:'a' Property1:'c' \r\n"), std::string::npos) << TagOf(T->Version);
    EXPECT_NE(P.find("#General Date:45292.5 \r\n"), std::string::npos) << TagOf(T->Version);
    EXPECT_EQ(P.find("#Network ") != std::string::npos, T->NetworkRecord) << TagOf(T->Version);
    EXPECT_EQ(Section(*T, WriteCommentsSection, *Net), "[COMMENTS]\r\n#Comment Text:\r\n[]\r\n\r\n");
    EXPECT_EQ(Section(*T, WriteHyperlinksSection, *Net), "[HYPERLINKS]\r\n#Hyperlink URL:'' \r\n[]\r\n\r\n");
    // A lone CR in a raw line becomes a blank.
    EXPECT_EQ(Section(*T, WriteVariablesSection, *Net), "[VARIABLES]\r\n#Variable Text:x y\r\n[]\r\n\r\n");
  }
  // The loop above compares the output with the flag of the target, so it would also pass if the
  // flag itself changed. These two lines pin the border: the record starts with D8.9.
  EXPECT_FALSE(TargetOf(D88).NetworkRecord);
  EXPECT_TRUE(TargetOf(D89).NetworkRecord);

  // The first node has no presentation and so counts as deleted. The selection names both nodes,
  // yet its records may hold the second one only.
  TKnooppunt* Deleted = AddNode(10, nullptr);
  TKnooppunt* Live = AddNode(11, AddSheet(5));
  Net->SelectieLijst.push_back(std::make_unique<TSelectie>());
  TSelectie* S = Net->SelectieLijst.back().get();
  S->GUID = Guid(20);
  S->Naam = "sel";
  S->KetmarObjecten = {Deleted, Live};
  // The selection's own GUID is missing in D8.8 and present in D8.12; the rest of the section is
  // the same.
  EXPECT_EQ(Section(TargetOf(D88), WriteSelectionSection, *Net),
            "[SELECTION]\r\n#General Name:'sel' \r\n#Object GUID:'" + GuidText(11) + "' \r\n[]\r\n\r\n");
  EXPECT_EQ(Section(TargetOf(D812), WriteSelectionSection, *Net),
            "[SELECTION]\r\n#General GUID:'" + GuidText(20) + "' Name:'sel' \r\n#Object GUID:'" + GuidText(11) +
                "' \r\n[]\r\n\r\n");
  // The only selection is deleted now, so the header goes as well: the result is empty text and
  // not a section without records.
  S->Deleted = true;
  EXPECT_EQ(Section(TargetOf(D812), WriteSelectionSection, *Net), "");
}

TEST_F(DorvWriter, CasesAsRecordsAndAsD87Lines) {
  Net->Cases.push_back(std::make_unique<TCalcCase>());
  TCalcCase* C = Net->Cases.back().get();
  C->Naam = "c1";
  C->Datum = 45292.5;
  C->Berekening = bLF;
  // Each line tries one rule of D8.7: a section header, a key of the case itself, such a key in
  // lower case, one with a blank in front and around the name, a harmless KEY=value line, an empty
  // line, and a line with a lone LF inside.
  C->Strings = {"[NODE]", "Name=x", "calculation=LF", " date =1", "a=b", "", "p\nq"};
  const std::string Records = Section(TargetOf(D812), WriteCaseSection, *Net);
  EXPECT_EQ(Records, Section(TargetOf(D88), WriteCaseSection, *Net));
  // Cuts at the first content record, so this compares the head of the section alone.
  EXPECT_EQ(Records.substr(0, Records.find("#Content")),
            "[CASE]\r\n#General Calculation:'LF' Name:'c1' Date:45292.5 \r\n");
  // The empty content line is not dropped: it gives a record with nothing after the keyword.
  EXPECT_NE(Records.find("#Content \r\n"), std::string::npos);
  // D8.7: one section of whole lines per case; a line the reader would act
  // on gets "_" in front, a lone LF becomes a blank.
  Net->Cases.push_back(std::make_unique<TCalcCase>());
  // A second case with nothing but a name shows that D8.7 opens a new section per case, and that a
  // case without a calculation or date still gets both lines, as "NO" and 0.
  Net->Cases.back()->Naam = "c2";
  EXPECT_EQ(Section(TargetOf(D87), WriteCaseSection, *Net),
            "[CASE]\r\nCalculation=LF\r\nName=c1\r\nDate=45292.5\r\n_[NODE]\r\n_Name=x\r\n_calculation=LF\r\n"
            "_ date =1\r\na=b\r\n\r\np q\r\n[]\r\n\r\n"
            "[CASE]\r\nCalculation=NO\r\nName=c2\r\nDate=0\r\n[]\r\n\r\n");
}

// ---- Profiles and sheets ----

TEST_F(DorvWriter, ProfileValueCountsAndRangeError) {
  // The sort decides how many values follow: -289 gives f1 to f288, so it is not simply the number
  // without its sign; 96 gives f1 to f96; and 0 gives the sort without any value.
  AddPatroon(30, -289);
  AddPatroon(31, 96);
  AddPatroon(32, 0);
  const std::string P = Section(TargetOf(D812), WriteProfileSection, *Net);
  EXPECT_NE(P.find("#ProfileType Sort:-289 f1:1 "), std::string::npos);
  EXPECT_NE(P.find(" f288:1 \r\n"), std::string::npos);
  // All values in memory are 1, so a value past the count would show up here.
  EXPECT_EQ(P.find(" f289:"), std::string::npos);
  EXPECT_NE(P.find(" f96:1 \r\n"), std::string::npos);
  EXPECT_NE(P.find("#ProfileType Sort:0 \r\n"), std::string::npos);
  for (const TKwTarget* T : kTargets) EXPECT_EQ(Section(*T, WriteProfileSection, *Net), P) << TagOf(T->Version);
  // Added last on purpose: with this profile in the list the whole section raises the range error
  // in each target, and nothing above could be compared any more.
  AddPatroon(33, 4000);
  for (const TKwTarget* T : kTargets) EXPECT_THROW(Section(*T, WriteProfileSection, *Net), ERangeError) << TagOf(T->Version);
}

TEST_F(DorvWriter, ColoursPerTarget) {
  TSheet* S = AddSheet(5);
  // -1 is the value on which the targets differ: D8.7 and D8.8 write it as it is, "$FFFFFFFF", and
  // from D8.9 on it becomes "$00000000".
  S->Kleur = -1;
  // Comment lines are raw text: the colon and the quotes go out unchanged and without quotes
  // around the line, and an empty line keeps its record.
  S->Commentaar = {"a: 'b'", ""};
  TSheet* Zero = AddSheet(6);
  // A colour of 0 writes no key at all. A "Color:$00000000" in the output therefore comes from a
  // -1 and not from this sheet.
  Zero->Kleur = 0;
  for (const TKwTarget* T : kTargets) {
    const std::string Colour = T->ColorMinusOneAsZero ? "$00000000" : "$FFFFFFFF";
    EXPECT_EQ(Section(*T, WriteSheetSection, *Net),
              "[SHEET]\r\n#General GUID:'" + GuidText(5) + "' Color:" + Colour +
                  " \r\n#Comment Text:a: 'b'\r\n#Comment Text:\r\n#General GUID:'" + GuidText(6) + "' \r\n[]\r\n\r\n")
        << TagOf(T->Version);
  }
  // Pins the flag itself, which the loop only reads: -1 turns into 0 from D8.9 on.
  EXPECT_FALSE(TargetOf(D88).ColorMinusOneAsZero);
  EXPECT_TRUE(TargetOf(D89).ColorMinusOneAsZero);
}

// ---- Nodes ----

TEST_F(DorvWriter, NodeRecords) {
  TSheet* Sheet = AddSheet(5);
  TKnooppunt* K = AddNode(40, Sheet);
  K->Mutatiedatum = 45292;  // the creation day: written all the same
  // A revision date of 0 gives no key, while the mutation date before it is written.
  K->Revisiedatum = 0;
  // Field names are numbered from 0 by their place in the list and empty ones are left out, so the
  // single name at index 1 comes out as Name1.
  K->Velden.resize(2);
  K->Velden[1].Naam = "f1";
  // Both kinds of line break in a note, CR LF and a lone LF, become one character 0x14, which
  // keeps the note on a single line of the file.
  K->Notitie = "a\r\nb\nc";
  K->Bijzonderheden = {"x"};
  K->k_H2 = -1;
  K->s_H4 = true;
  const std::string G = "[NODE]\r\n#General GUID:'" + GuidText(40) + "' CreationTime:45292.25 MutationDate:45292 ";
  // The literals are split after each \x14 because a hex escape runs on through all hex digits
  // that follow: written in one piece, \x14b would be a different escape.
  const std::string Tail = "#Fields Name1:'f1' \r\n#Extra Text:x\r\n#Note Text:a\x14" "b\x14" "c\r\n#Presentation Sheet:'" +
                           GuidText(5) + "' Symbol:1 Font:'' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net), G + "k_h2:-1 s_h4:True \r\n" + Tail);
  EXPECT_EQ(Section(TargetOf(D88), WriteNodeSection, *Net), G + "k_h2:-1 s_h4:True \r\n" + Tail);
  // D8.7: the conductor keys with a capital H, and the presentation "Style".
  Presentation(K).Stijl = 2;
  // Until here the font was empty and still written as Font:''; now the key has a value to carry.
  Presentation(K).Lettertype = "Arial";
  EXPECT_EQ(Section(TargetOf(D87), WriteNodeSection, *Net),
            G + "k_H2:-1 s_H4:True \r\n#Fields Name1:'f1' \r\n#Extra Text:x\r\n#Note Text:a\x14" "b\x14" "c\r\n"
            "#Presentation Sheet:'" + GuidText(5) + "' Symbol:1 Style:2 Font:'Arial' \r\n[]\r\n\r\n");
  // The style is still 2 in memory, so the key is missing because of the target and not because
  // there is nothing to write.
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net).find("Style"), std::string::npos);
}

TEST_F(DorvWriter, NodeDeletionAndMissingSheet) {
  // Without a presentation the node counts as deleted and the section disappears. ForceUndeleted
  // overrules that, and the node is then written without a "#Presentation" record.
  TKnooppunt* Bare = AddNode(41, nullptr);
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net), "");
  Bare->ForceUndeleted = true;
  EXPECT_EQ(Section(TargetOf(D812), WriteNodeSection, *Net),
            "[NODE]\r\n#General GUID:'" + GuidText(41) + "' CreationTime:45292.25 \r\n[]\r\n\r\n");
  // A presentation without a sheet names the empty GUID; a deleted one is left out.
  TKnooppunt* K = AddNode(42, nullptr);
  // Two presentations of which the second is deleted below: the first keeps the node alive, so
  // this node needs no ForceUndeleted.
  for (int I = 0; I < 2; ++I) K->Presentaties.push_back(NewPresentation(nullptr));
  CheckedCast<TKnooppuntPresentatie>(K->Presentaties[1].get())->Deleted = true;
  const std::string Text = Section(TargetOf(D812), WriteNodeSection, *Net);
  EXPECT_NE(Text.find("#Presentation Sheet:'" + GUIDToString(EmptyGUID) + "' Symbol:1 Font:'' \r\n[]"),
            std::string::npos);
  // The second search starts one place past the first hit, so finding nothing proves that exactly
  // one presentation was written.
  EXPECT_EQ(Text.find("#Presentation", Text.find("#Presentation") + 1), std::string::npos);
}

// ---- GM types ----

TEST_F(DorvWriter, GMTypesUsedAndNumbered) {
  TKnooppunt* K = AddNode(50, AddSheet(5));
  std::vector<TGMType*> G;
  for (int I = 1; I <= 5; ++I) G.push_back(AddGMType("gm" + std::to_string(I)));
  // A stale number in each type: the check after RenumberGMTypes can pass only if every one of
  // them is overwritten.
  for (TGMType* T : G) T->Nr = 99;
  // Types 2 and 5 are used, type 2 twice. The expected section names each of them once.
  UseGMType(K, G[1]);
  UseGMType(K, G[4]);
  UseGMType(K, G[1]);
  G[4]->Indicator = gmKoken;
  G[4]->DefaultP = 0.5;
  // The index of the distribution is part of the record name (GM2, WorkDays2) and the factors
  // count from 1. One factor other than 0 brings out the whole row, zeros included, while the
  // weekend row of the same distribution, all zeros, gives no record.
  G[4]->Distribution[2].StandaardDeviatie = 0.1;
  G[4]->Distribution[2].Werkdagfactoren[96] = 2;
  G[4]->Distribution[3].Weekenddagfactoren[1] = 7;  // average and deviation 0: not written
  G[4]->TrendMaandfactoren[12] = 3;
  // Along a deleted cable counts too.
  TGMType* AlongCable = AddGMType("cable");
  auto Kabel = std::make_unique<TKabel>();
  // Marks the cable itself as deleted, so the type hangs on nothing but a connection along a
  // deleted cable.
  Kabel->ForceDeleted = true;
  auto Groep = std::make_unique<TKabelAansluiting>();
  Groep->Aansluiting = std::make_unique<TAansluiting>();
  auto Item = std::make_unique<TGM>();
  Item->GMtype = AlongCable;
  Groep->Aansluiting->GMs.push_back(std::move(Item));
  Kabel->Aansluitingen.push_back(std::move(Groep));
  Net->TakLijst.push_back(std::move(Kabel));
  EXPECT_NE(Section(TargetOf(D812), WriteGMTypeSection, *Net).find("GMtype:'cable'"), std::string::npos);
  // The cable goes before the type, because its item still points to that type. After the two
  // lines the list holds the five types the rest of the test expects.
  Net->TakLijst.clear();
  Net->GMTypeLijst.pop_back();
  // Numbers follow the place in the list, used or not. The section writes only types 2 and 5, so
  // it keeps their numbers and leaves a gap.
  RenumberGMTypes(*Net);
  for (int I = 0; I < 5; ++I) EXPECT_EQ(G[static_cast<size_t>(I)]->Nr, I + 1);
  std::string Days;
  for (int I = 1; I <= 95; ++I) Days += "f" + std::to_string(I) + ":0 ";
  std::string Months;
  for (int I = 1; I <= 11; ++I) Months += "f" + std::to_string(I) + ":0 ";
  const std::string Second = "#General Number:2 GMtype:'gm2' Indicator:'Load' CosPhi:0.95 \r\n";
  const std::string Fifth = "#General Number:5 GMtype:'gm5' Indicator:'Cooking' DefaultP:0.5 CosPhi:0.95 \r\n";
  const std::string Rest = "#GM2 Average:0 StandardDeviation:0.1 \r\n#WorkDays2 " + Days + "f96:2 \r\n#TrendMonths " +
                           Months + "f12:3 \r\n";
  EXPECT_EQ(Section(TargetOf(D812), WriteGMTypeSection, *Net), "[GM TYPE]\r\n" + Second + Fifth + Rest + "[]\r\n\r\n");
  // No "DefaultP" before D8.9; D8.7 writes the indicator's number.
  EXPECT_EQ(Section(TargetOf(D88), WriteGMTypeSection, *Net),
            "[GM TYPE]\r\n" + Second + "#General Number:5 GMtype:'gm5' Indicator:'Cooking' CosPhi:0.95 \r\n" + Rest +
                "[]\r\n\r\n");
  // D8.7 has numbers where the later targets have words: "Load" is 0 and "Cooking" is 5.
  const std::string D87Text = Section(TargetOf(D87), WriteGMTypeSection, *Net);
  EXPECT_NE(D87Text.find("#General Number:2 GMtype:'gm2' Indicator:0 CosPhi:0.95 \r\n"), std::string::npos);
  EXPECT_NE(D87Text.find("#General Number:5 GMtype:'gm5' Indicator:5 CosPhi:0.95 \r\n"), std::string::npos);
  // An indicator without a word: no key, or the stored number.
  G[1]->Indicator = static_cast<TGMIndicator>(9);
  // 9 has no word. From D8.8 on the key is dropped, and D8.7, which writes numbers, can still give
  // the 9.
  EXPECT_NE(Section(TargetOf(D88), WriteGMTypeSection, *Net).find("#General Number:2 GMtype:'gm2' CosPhi:0.95 \r\n"),
            std::string::npos);
  EXPECT_NE(Section(TargetOf(D87), WriteGMTypeSection, *Net).find("Indicator:9 "), std::string::npos);
}

// ---- Version choice and the order ----

TEST_F(DorvWriter, VersionChoiceOfTheD8XEntry) {
  const fs::path Dir = ScratchDir("dorv_version_choice");
  // This local TagOf hides the function of that name: it saves under the given tag and returns the
  // first line of the file, which is the version the entry really chose. Each call overwrites the
  // same file.
  const auto TagOf = [&](const std::string& Tag) {
    const std::string Out = (Dir / "out.dnf").string();
    EXPECT_TRUE(saveD8X::SaveNetwerk(*Net, Out, Tag, true)) << Tag;
    const std::string Text = FileText(Out);
    return Text.substr(0, Text.find('\r'));
  };
  // Profile files need D8.11. Asked for D8.10, the entry writes D8.9 and drops them; with an empty
  // or unknown tag it picks D8.11, so that they are kept.
  Net->Profielbestanden = {"p.csv"};
  EXPECT_EQ(TagOf("D8.10"), "D8.9");
  EXPECT_EQ(FileText(Dir / "out.dnf").find("[PROFILEFILES]"), std::string::npos);
  EXPECT_EQ(TagOf("D8.11"), "D8.11");
  EXPECT_NE(FileText(Dir / "out.dnf").find("[PROFILEFILES]\r\n#File FileName:p.csv\r\n[]"), std::string::npos);
  EXPECT_EQ(TagOf(""), "D8.11");
  EXPECT_EQ(TagOf("D8.13"), "D8.11");
  Net->Profielbestanden.clear();
  // The tag is taken in its exact case. In lower case it counts as no choice, and the content,
  // which needs nothing newer by now, gives D8.9; the read-back test below shows that "D8.12" in
  // capitals is followed for a network just as empty.
  EXPECT_EQ(TagOf("d8.12"), "D8.9");
  // Neither number names a target of its own: 810 and -2 both end as D8.9, equal to the text
  // composed for that target.
  for (int32_t Target : {810, -2}) {
    ASSERT_TRUE(SaveToVersion(*Net, (Dir / "out.dnf").string(), Target, false));
    EXPECT_EQ(FileText(Dir / "out.dnf"), Compose(*Net, TargetOf(D89))) << Target;
  }
  // Content only D8.12 carries: a default power (a NaN counts), a live
  // connection with a heat-pump year, a live battery with both P controls.
  EXPECT_FALSE(saveD8X::NeedsVersion812(*Net));
  TKnooppunt* K = AddNode(60, AddSheet(5));
  auto A = std::make_unique<TAansluiting>();
  A->Knooppunt = K;
  A->Warmtepomp.Bouwjaar = 2020;
  // The heat-pump year alone would ask for D8.12, but a deleted connection is not written and so
  // does not count.
  A->ForceDeleted = true;
  K->ElementLijst.push_back(std::move(A));
  auto B = std::make_unique<TAccu>();
  B->Knooppunt = K;
  // The battery has no presentation and would count as deleted; this keeps it live. With one of
  // the two controls present it can still be saved in an older version, with both it cannot.
  B->ForceUndeleted = true;
  B->Inverter.PUregeling.Aanwezig = true;
  TAccu* Battery = B.get();
  K->ElementLijst.push_back(std::move(B));
  EXPECT_FALSE(saveD8X::NeedsVersion812(*Net));
  Battery->Inverter.PIregeling.Aanwezig = true;
  EXPECT_TRUE(saveD8X::NeedsVersion812(*Net));
  // Takes the battery out, so that the checks below rest on the default power alone. Battery
  // dangles from here on.
  K->ElementLijst.pop_back();
  TGMType* G = AddGMType("g");
  // NaN compares unequal to 0, so it counts as a power that has to be kept.
  G->DefaultP = std::nan("");
  EXPECT_TRUE(saveD8X::NeedsVersion812(*Net));
  G->DefaultP = 0.5;
  EXPECT_EQ(TagOf(""), "D8.12");
  fs::remove_all(Dir);
}

// ---- Type parts ----

std::string CablePart(const TKabeltype& T, const TKwTarget& Target = TargetOf(D812)) {
  // The part writes only its keys and the line end; the keyword in front of them comes from the
  // caller, which is why the expected texts start with a key.
  TKwWriter W(Target, false);
  WriteCableTypePart(W, T);
  return W.Out;
}
// Fixed to D8.12: the test below is about the setting sort and not about the target.
std::string CurrentPart(const TStroomType& T) {
  TKwWriter W(TargetOf(D812), false);
  WriteCurrentProtectionTypePart(W, T);
  return W.Out;
}

// D8.7 and D8.8 spell "TR" as "Tr"; every other key is the same in all
// targets.
TEST(DorvTypeParts, CableTypeWritesPriceTRFrequencyAndRatioAlways) {
  for (const TKwTarget* Target : kTargets) {
    const bool Tr = Target == &TargetOf(D87) || Target == &TargetOf(D88);
    const std::string TR = Tr ? "Tr:" : "TR:";
    TKabeltype T;
    // In a blank type four keys come out at 0 and all others stay away. A reader would not see a
    // difference if one of the four were missing, so the full text is compared.
    EXPECT_EQ(CablePart(T, *Target), "Price:0 " + TR + "0 Frequency:0 R_c/R_n:0 \r\n") << TagOf(Target->Version);
    T.ShortNaam = "k";
    T.Frequentie = 50;
    // 1 is the one value at which "R_c/R_n" is left out. The "R_c" in the expected text below is
    // another key, and it comes from r_g.
    T.Nul = 1;
    T.r_g = 0.5;
    T.Ik1s_h = 2;
    T.Unom = 10;
    T.TR = 30;
    T.TInom = 20;
    T.TIk1s = 160;
    EXPECT_EQ(CablePart(T, *Target),
              "ShortName:'k' Unom:10 Price:0 " + TR + "30 TInom:20 TIk1s:160 Frequency:50 R_c:0.5 Ik1s_h:2 \r\n")
        << TagOf(Target->Version);
  }
}

TEST(DorvTypeParts, FuseAndCurrentTypeKeysPerSettingSort) {
  TSmeltveiligheidType F;
  F.Inom = 63;
  F.I[1] = 100;
  F.t[2] = 5;
  F.Naam = "not written";
  TKwWriter W(TargetOf(D87), false);
  WriteFuseTypePart(W, F);
  EXPECT_EQ(W.Out, "Inom:63 I1:100 T2:5 \r\n");

  // All settings are filled in at once and only the sort changes per case, so each difference in
  // the keys is the work of the sort.
  TStroomType C;
  C.ShortNaam = "s";
  C.Inom = 10;
  C.Igroot = 1;
  C.Tgroot = 2;
  C.m = 3;
  C.Alfa = 4;
  C.Ilt = 5;
  C.I[3] = 6;
  struct TCase {
    int8_t Sort;
    std::string Keys;
  };
  // Sort 0 writes the table of currents and no "SettingSort". The others write the sort and their
  // own settings; 13 and 21 add "Id" even at 0, which 32 does not. A sort without settings of its
  // own, such as 7 or -1, leaves just its number.
  const TCase Cases[] = {
      {0, "I3:6 "},
      {1, "SettingSort:1 I>:1 t>:2 "},
      {13, "SettingSort:13 I>:1 m:3 Id:0 "},
      {21, "SettingSort:21 I>:1 m:3 Alpha:4 Id:0 "},
      {32, "SettingSort:32 I>:1 m:3 "},
      {41, "SettingSort:41 I>:1 t>:2 Ilt:5 Alpha:4 "},
      {7, "SettingSort:7 "},
      {-1, "SettingSort:-1 "},
  };
  for (const TCase& Case : Cases) {
    C.InstellingSoort = Case.Sort;
    EXPECT_EQ(CurrentPart(C), "ShortName:'s' Inom:10 " + Case.Keys + "\r\n") << int(Case.Sort);
  }
}

// ---- Branches ----

std::string LinkSection(const TKwTarget& Target, const TNetwerk& N) {
  // Writes the branches of one kind, so cables or coils in the same network would not show up
  // here.
  TKwWriter W(Target, false);
  WriteBranches(W, N, Link);
  return W.Out;
}

TEST_F(DorvWriter, LinkRecordsPerTarget) {
  TSheet* Sheet = AddSheet(5);
  TLink* L = AddLink(60, Sheet);
  L->Naam = "l";
  // One flag for each combination of end and conductor group. If the writer mixed up the two ends
  // or the two groups, a 1 would land in another key than the expected text has.
  L->First_s_L1 = L->Sec_s_PE = L->First_s_h2 = L->Sec_s_h4 = true;
  L->Faalfrequentie = 0.5;
  L->RailVastheid = 3;  // not a Dorv key
  // The class of the object chooses the record: a fuse gives "FuseType", a current type gives
  // "CurrentType". End and index follow in the name, so index 3 of the first end becomes "1_h3".
  // The name itself goes into the general record.
  auto F = std::make_unique<TSmeltveiligheidType>();
  F->Naam = "fuse";
  F->Inom = 16;
  L->First_h_Beveiligingtype[3] = std::move(F);
  auto C = std::make_unique<TStroomType>();
  C->Naam = "relay";
  C->InstellingSoort = 31;
  C->Igroot = 2;
  L->Sec_h_Beveiligingtype[1] = std::move(C);
  // Two empty series give two bare "#Geo" records, so the number of series survives even without
  // points.
  L->GeoSeriesLijst.resize(2);
  L->Notitie = "n";
  auto& P = *CheckedCast<TTakPresentatie>(L->Presentaties.front().get());
  P.Lettertype = "";
  P.Stijl = 3;
  P.NotitieX = 7;

  // The nodes are 61 and 62 because AddLink numbers them after the link. Switch states are written
  // as 0 too, unlike most other values, which are left out when blank.
  const std::string Head = "[LINK]\r\n#General GUID:'" + GuidText(60) + "' CreationTime:45292.25 Node1:'" + GuidText(61) +
                           "' Node2:'" + GuidText(62) +
                           "' Name:'l' SwitchState1_L1:1 SwitchState1_L2:0 SwitchState1_L3:0 SwitchState1_N:0 "
                           "SwitchState1_PE:0 SwitchState2_L1:0 SwitchState2_L2:0 SwitchState2_L3:0 SwitchState2_N:0 "
                           "SwitchState2_PE:1 FailureFrequency:0.5 ";
  const std::string Trail = "#Geo \r\n#Geo \r\n#Note Text:n\r\n#Presentation Sheet:'" + GuidText(5) + "' ";
  const std::string Hs = "SwitchState1_h1:0 SwitchState1_h2:1 SwitchState1_h3:0 SwitchState1_h4:0 SwitchState2_h1:0 "
                         "SwitchState2_h2:0 SwitchState2_h3:0 SwitchState2_h4:1 ";
  const std::string Expected = Head + Hs + "ProtectionType1_h3:'fuse' ProtectionType2_h1:'relay' \r\n" +
                               "#FuseType1_h3 Inom:16 \r\n#CurrentType2_h1 SettingSort:31 I>:2 \r\n" + Trail +
                               "Font:'' NoteX:7 \r\n[]\r\n\r\n";
  for (const TKwTarget* T : {&TargetOf(D88), &TargetOf(D89), &TargetOf(D811), &TargetOf(D812)})
    EXPECT_EQ(LinkSection(*T, *Net), Expected) << TagOf(T->Version);
  // D8.7: capital H, no protections, the presentation "Style".
  std::string Hs87 = Hs;
  // Once the h is a capital the search from the same place no longer matches there and runs on to
  // the next one, so the loop ends.
  for (size_t At = Hs87.find("_h"); At != std::string::npos; At = Hs87.find("_h", At)) Hs87[At + 1] = 'H';
  EXPECT_EQ(LinkSection(TargetOf(D87), *Net), Head + Hs87 + "\r\n" + Trail + "Style:3 Font:'' NoteX:7 \r\n[]\r\n\r\n");

  // Empty protection arrays end the record after the switch states; a
  // presentation whose node presentation is deleted is left out.
  L->First_h_Beveiligingtype[3].reset();
  L->Sec_h_Beveiligingtype[1].reset();
  // A second drawing of the same link. One of its ends is live and the other is deleted below,
  // which shows that one deleted end is enough to leave it out.
  L->Presentaties.push_back(std::make_unique<TTakPresentatie>());
  auto* Gone = CheckedCast<TTakPresentatie>(L->Presentaties.back().get());
  Gone->Sheet = Sheet;
  Gone->FirstKnooppuntPresentatie = &Presentation(L->FirstKnoop);
  TKnooppunt* Dead = AddNode(63, Sheet);
  Presentation(Dead).Deleted = true;
  Gone->SecKnooppuntPresentatie = &Presentation(Dead);
  EXPECT_EQ(LinkSection(TargetOf(D812), *Net), Head + Hs + "\r\n" + Trail + "Font:'' NoteX:7 \r\n[]\r\n\r\n");
}

TEST_F(DorvWriter, LinkSectionInTheFileAndItsAbsence) {
  TSheet* Sheet = AddSheet(5);
  TLink* L = AddLink(60, Sheet);
  L->FirstKnoop = nullptr;  // named by the empty GUID, never dereferenced
  const std::string File = Compose(*Net, TargetOf(D812));
  const size_t Node = File.find("[NODE]");
  const size_t Link = File.find("[LINK]");
  // ASSERT, since npos is the largest size_t: a missing section would otherwise pass the check
  // that it comes after the nodes.
  ASSERT_NE(Link, std::string::npos);
  EXPECT_LT(Node, Link);
  EXPECT_LT(Link, File.find("[SELECTION]"));
  EXPECT_NE(File.find("Node1:'" + GUIDToString(EmptyGUID) + "'"), std::string::npos);
  // Every link deleted: no section.
  CheckedCast<TTakPresentatie>(L->Presentaties.front().get())->Deleted = true;
  EXPECT_EQ(Compose(*Net, TargetOf(D812)).find("[LINK]"), std::string::npos);
  // A reactance coil without a type record is written with a blank one,
  // after the other branch sections.
  auto K = std::make_unique<TSmoorSpoel>();
  // The first two nodes are those AddLink made. The coil gets no drawing, so without
  // ForceUndeleted it would be left out as deleted.
  K->FirstKnoop = Net->KnoopLijst[0].get();
  K->SecKnoop = Net->KnoopLijst[1].get();
  K->ForceUndeleted = true;
  Net->TakLijst.push_back(std::move(K));
  const std::string WithCoil = Compose(*Net, TargetOf(D812));
  const size_t Coil = WithCoil.find("[REACTANCECOIL]\r\n#General ");
  ASSERT_NE(Coil, std::string::npos) << WithCoil;
  // The search starts at the coil's own header, so the switch states of another branch cannot
  // satisfy it. The missing type shows as a record without keys.
  EXPECT_NE(WithCoil.find("SwitchState2_PE:0 \r\n#ReactanceCoilType \r\n[]\r\n", Coil), std::string::npos) << WithCoil;
}

TEST_F(DorvWriter, CableRecordsPerTarget) {
  TSheet* Sheet = AddSheet(5);
  TKabel* K = AddCable(60, Sheet);
  const std::string Head = "[CABLE]\r\n#General GUID:'" + GuidText(60) + "' CreationTime:45292.25 Node1:'" + GuidText(61) +
                           "' Node2:'" + GuidText(62) +
                           "' SwitchState1_L1:0 SwitchState1_L2:0 SwitchState1_L3:0 SwitchState1_N:0 "
                           "SwitchState1_PE:0 SwitchState2_L1:0 SwitchState2_L2:0 SwitchState2_L3:0 SwitchState2_N:0 "
                           "SwitchState2_PE:0 ";
  const std::string Hs = "SwitchState1_h1:0 SwitchState1_h2:0 SwitchState1_h3:0 SwitchState1_h4:0 SwitchState2_h1:0 "
                         "SwitchState2_h2:0 SwitchState2_h3:0 SwitchState2_h4:0 ";
  const std::string Tail = "#Presentation Sheet:'" + GuidText(5) + "' Font:'' \r\n[]\r\n\r\n";
  // Reads the network anew at each call, so the changes made further down show in the next text.
  auto Cable = [&](const TKwTarget& T) {
    TKwWriter W(T, false);
    WriteBranches(W, *Net, Kabel);
    return W.Out;
  };
  // A new cable without parts: the named k keys from D8.8 on, none in D8.7.
  const std::string NewK = "k1_L1:1 k1_L2:2 k1_L3:3 k1_h1:6 k1_h2:7 k1_h3:8 k1_h4:9 "
                           "k2_L1:1 k2_L2:2 k2_L3:3 k2_h1:6 k2_h2:7 k2_h3:8 k2_h4:9 ";
  // N and PE hold 4 and 5 but get no k key in these targets; the keys go from L3 straight to h1.
  for (const TKwTarget* T : {&TargetOf(D88), &TargetOf(D89), &TargetOf(D811), &TargetOf(D812)})
    EXPECT_EQ(Cable(*T), Head + "FailureFrequency:0.025 " + NewK + Hs + "\r\n" + Tail) << TagOf(T->Version);
  std::string Hs87 = Hs;
  for (size_t At = Hs87.find("_h"); At != std::string::npos; At = Hs87.find("_h", At)) Hs87[At + 1] = 'H';
  // D8.7 writes a k number only where it differs from the conductor's own position. In a new cable
  // none does, so no key appears.
  EXPECT_EQ(Cable(TargetOf(D87)), Head + "FailureFrequency:0.025 " + Hs87 + "\r\n" + Tail);

  // Failure frequency and k numbers 0 are written; a part of length 0 with an
  // unnamed blank type; a fuse at side 2, index 2; D8.7's numbered k keys and
  // capital-H protection keys; no "LoadrateMax" in D8.7.
  K->Faalfrequentie = 0;
  // Conductor 1 at side 1 and conductor 4 (N) at side 2 leave their default. D8.7 shows exactly
  // these two, as k1_1:0 and k2_4:0. The later targets show the first as k1_L1:0 and do not write
  // the second, as they have no key for N.
  K->First_k[gL1] = 0;
  K->Sec_k[gN] = 0;
  K->Nieuw = true;
  K->EigenBmax = 90;
  K->Kabeldelen.push_back(std::make_unique<TKabeldeel>());
  auto Part = std::make_unique<TKabeldeel>();
  Part->Lengte = 12.5;
  Part->Kabeltype = std::make_unique<TKabeltype>();
  // The name of the type goes into the "#CablePart" record; the "#CableType" record after it holds
  // the values. Nul at 1 keeps "R_c/R_n" out of it, while the blank part before it does write that
  // key.
  Part->Kabeltype->Naam = "cab";
  Part->Kabeltype->Frequentie = 50;
  Part->Kabeltype->Nul = 1;
  Part->GeoSerie.push_back(std::make_unique<TGeoPunt>());
  K->Kabeldelen.push_back(std::move(Part));
  auto F = std::make_unique<TSmeltveiligheidType>();
  F->Naam = "f";
  K->Sec_h_Beveiligingtype[2] = std::move(F);
  // D8.7 and D8.8 spell the cable type's "TR" as "Tr".
  const std::string Parts = "#CablePart Length:0 \r\n#CableType Price:0 Tr:0 Frequency:0 R_c/R_n:0 \r\n"
                            "#CablePart Length:12.5 CableType:'cab' \r\n#CableType Price:0 Tr:0 Frequency:50 \r\n"
                            "#GeoCablePart ";
  const std::string D88Text = Cable(TargetOf(D88));
  // 14 is the length of "#GeoCablePart ". The comparison ends right after that keyword and leaves
  // the keys of the point itself out of the test.
  EXPECT_EQ(D88Text.substr(0, D88Text.find("#GeoCablePart ") + 14),
            Head + "FailureFrequency:0 New:True LoadrateMax:90 k1_L1:0 k1_L2:2 k1_L3:3 k1_h1:6 k1_h2:7 k1_h3:8 k1_h4:9 "
                   "k2_L1:1 k2_L2:2 k2_L3:3 k2_h1:6 k2_h2:7 k2_h3:8 k2_h4:9 " +
                Hs + "ProtectionType2_h2:'f' \r\n" + Parts);
  // The fuse has a name but no values, so its record is bare. It comes after the records of the
  // cable parts and before the presentation.
  EXPECT_NE(D88Text.find("\r\n#FuseType2_h2 \r\n" + Tail), std::string::npos) << D88Text;
  const std::string D87Text = Cable(TargetOf(D87));
  EXPECT_EQ(D87Text.substr(0, D87Text.find("#GeoCablePart ") + 14),
            Head + "FailureFrequency:0 New:True k1_1:0 k2_4:0 " + Hs87 + "ProtectionType2_H2:'f' \r\n" + Parts);
  EXPECT_NE(D87Text.find("\r\n#FuseType2_H2 \r\n" + Tail), std::string::npos) << D87Text;

  // A cable with connection groups is refused, naming the cable.
  K->Naam = "c7";
  K->Aansluitingen.push_back(std::make_unique<TKabelAansluiting>());
  for (const TKwTarget* T : kTargets) {
    // Caught by hand because the message is tested as well: it has to name the cable. Reaching
    // ADD_FAILURE means nothing was thrown, and an exception of another type ends the test as a
    // failure.
    try {
      Compose(*Net, *T);
      ADD_FAILURE() << TagOf(T->Version);
    } catch (const EConvertError& E) {
      EXPECT_NE(std::string(E.what()).find("'c7'"), std::string::npos) << E.what();
    }
  }
}

TEST_F(DorvWriter, TransformerRecordsAndTapPositions) {
  TTrafo* Tr = AddTrafo(60, AddSheet(5));
  // Exactly halfway between two whole numbers, to show how D8.7 rounds.
  Tr->Trapstand = 2.5;
  Tr->TrafoType->Naam = "tt";
  Tr->TrafoType->Schak2 = sYN;
  Tr->TrafoType->Klok = 5;
  // Hides the free function of the same name within this test; here the section is that of the
  // transformers.
  auto Section = [&](const TKwTarget& Target) {
    TKwWriter W(Target, false);
    WriteBranches(W, *Net, Trafo);
    return W.Out;
  };
  const std::string Head = "[TRANSFORMER]\r\n#General GUID:'" + GuidText(60) + "' CreationTime:45292.25 Node1:'" +
                           GuidText(61) + "' Node2:'" + GuidText(62) +
                           "' SwitchState1_L1:0 SwitchState1_L2:0 SwitchState1_L3:0 SwitchState1_N:0 "
                           "SwitchState1_PE:0 SwitchState2_L1:0 SwitchState2_L2:0 SwitchState2_L3:0 SwitchState2_N:0 "
                           "SwitchState2_PE:0 TransformerType:'tt' SwitchState_N_PE:0 SwitchState_PE_e:0 TapPosition:";
  // Control values all 0 and False: the keys the readers would not restore
  // are written all the same.
  const std::string Rest = " \r\n#VoltageControl MeasureSide:0 CompoundingAtGeneration:False Pmin1:0 Pmax1:0 \r\n"
                           "#TransformerType WindingConnection1:'?' WindingConnection2:'YN' ClockNumber:5 TapSide:0 "
                           "TapMin:0 TapNom:0 TapMax:0 \r\n#Presentation Sheet:'" + GuidText(5) + "' Font:'' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(D88)), Head + "2.5" + Rest);
  EXPECT_EQ(Section(TargetOf(D812)), Head + "2.5" + Rest);
  // D8.7 has whole tap positions and rounds a half to the even number: 2.5 becomes 2, and 3.5
  // below becomes 4. The later targets keep the fraction.
  EXPECT_EQ(Section(TargetOf(D87)), Head + "2" + Rest);
  Tr->Trapstand = 3.5;
  EXPECT_EQ(Section(TargetOf(D87)), Head + "4" + Rest);
  EXPECT_EQ(Section(TargetOf(D89)), Head + "3.5" + Rest);

  // A control node sits between "MeasureSide" and "Setpoint"; a winding
  // connection outside the table writes no key.
  Tr->SpanningsRegeling.RegelKnooppunt = Tr->FirstKnoop;
  Tr->SpanningsRegeling.Meetzijde = 2;
  Tr->SpanningsRegeling.Uset = 10.5;
  Tr->TrafoType->Schak1 = static_cast<TSchakeling>(9);
  const std::string D812Text = Section(TargetOf(D812));
  EXPECT_NE(D812Text.find("#VoltageControl MeasureSide:2 ControlNode:'" + GuidText(61) + "' Setpoint:10.5 "),
            std::string::npos)
      << D812Text;
  // The record now starts with the second connection: the unknown value of the first gives no key,
  // where the default above gave '?'.
  EXPECT_NE(D812Text.find("#TransformerType WindingConnection2:'YN' "), std::string::npos) << D812Text;

  // A tap position beyond the 32-bit range cannot be written as D8.7: the
  // save raises the range error and the earlier output stays as it was.
  const fs::path Dir = ScratchDir("dorv_tap");
  const std::string Out = (Dir / "net").string();
  ASSERT_TRUE(SaveToVersion(*Net, Out, 87, false));
  const std::string Earlier = FileText(Out);
  // The largest 32-bit integer is 2147483647, so 3e9 does not fit.
  Tr->Trapstand = 3e9;
  EXPECT_THROW(SaveToVersion(*Net, Out, 87, false), ERangeError);
  EXPECT_EQ(FileText(Out), Earlier);
  // The same value is no problem from D8.8 on, where the position is not turned into a whole
  // number.
  EXPECT_NO_THROW(Compose(*Net, TargetOf(D88)));
  fs::remove_all(Dir);
}

TEST_F(DorvWriter, SpecialTransformerControlAndSort) {
  TSpecialTrafo* St = InPlaceOfNewLink<TSpecialTrafo>(60, AddSheet(5));
  St->SpecialTrafoType = std::make_unique<TSpecialTrafotype>();
  St->SpecialTrafoType->Soort = stBooster;
  St->SpecialTrafoType->Z0RUkmax = 4;
  St->Trapstand = 2.5;
  // Cuts from the tap position up to the presentation, so GUIDs and switch states stay out of the
  // comparison. If the tap position were missing, substr would throw and the test would fail.
  auto Records = [&](const TKwTarget& Target) {
    TKwWriter W(Target, false);
    WriteBranches(W, *Net, SpecialTrafo);
    const size_t From = W.Out.find("TapPosition:");
    return W.Out.substr(From, W.Out.find("#Presentation") - From);
  };
  // Control off, status 0, measuring side 0: every one of them written.
  const std::string Type = "#SpecialTransformerType Sort:11 Z0RUkmax:4 TapSide:0 TapMin:0 TapNom:0 TapMax:0 \r\n";
  const std::string Off = "#VoltageControl Present:False Status:False MeasureSide:0 CompoundingAtGeneration:False "
                          "Pmin1:0 Pmax1:0 \r\n";
  EXPECT_EQ(Records(TargetOf(D812)), "TapPosition:2.5 \r\n" + Off + Type);
  EXPECT_EQ(Records(TargetOf(D87)), "TapPosition:2 \r\n" + Off + Type);
  struct TCase {
    int8_t Status;
    std::string Key;
  };
  // The status has three outcomes: 0 is written as False (above), 1 as True, and any other value,
  // here 2, gives no key, so it does not turn into False.
  for (const TCase& Case : {TCase{1, "Status:True "}, TCase{2, ""}}) {
    St->SpanningsRegeling.Status = Case.Status;
    St->SpanningsRegeling.EigenAanwezig = true;
    EXPECT_EQ(Records(TargetOf(D88)), "TapPosition:2.5 \r\n#VoltageControl Present:True " + Case.Key +
                                        "MeasureSide:0 CompoundingAtGeneration:False Pmin1:0 Pmax1:0 \r\n" + Type)
        << int(Case.Status);
  }
  // Switch states only when True; a sort outside the table writes no "Sort".
  St->s_PE_a = true;
  St->SpecialTrafoType->Soort = static_cast<TSpecialTrafoSoort>(40);
  // A writer of its own, because Records cuts away the switch states that are tested here. An
  // ordinary transformer writes both of them as 0; this kind leaves out the one that is False.
  TKwWriter W(TargetOf(D812), false);
  WriteBranches(W, *Net, SpecialTrafo);
  EXPECT_NE(W.Out.find("SwitchState_PE_e:True TapPosition"), std::string::npos) << W.Out;
  EXPECT_EQ(W.Out.find("SwitchState_N_PE"), std::string::npos) << W.Out;
  EXPECT_NE(W.Out.find("#SpecialTransformerType Z0RUkmax:4 "), std::string::npos) << W.Out;
}

// ---- Save ----

TEST_F(DorvWriter, SaveKeepsTheBackupAndAnErrorWhileComposingTouchesNothing) {
  const fs::path Dir = ScratchDir("dorv_save");
  const std::string Out = (Dir / "net").string();
  // The output is written under the very name given, without an extension, and the backup gets
  // ".~dnf" after it.
  ASSERT_TRUE(SaveToVersion(*Net, Out, 88, true));
  const std::string First = FileText(Out);
  Net->Commentaar = {"second"};
  ASSERT_TRUE(SaveToVersion(*Net, Out, 87, true));
  EXPECT_EQ(FileText(Dir / "net.~dnf"), First);
  const std::string Second = FileText(Out);
  // rfind with position 0 can match at the start only, so this tests the first line.
  EXPECT_EQ(Second.rfind("D8.7\r\n", 0), 0u);
  AddPatroon(80, 4000);
  EXPECT_THROW(saveD8X::SaveNetwerk(*Net, Out, "D8.12", true), ERangeError);
  EXPECT_EQ(FileText(Out), Second);
  EXPECT_EQ(FileText(Dir / "net.~dnf"), First);
  // Output and backup and nothing else: the save that raised the error left no new file behind.
  EXPECT_EQ(FileCount(Dir), 2u);
  fs::remove_all(Dir);
}

// A value a target cannot write ends the save before any file is touched:
// the earlier output and its backup stay byte for byte, and no other file
// appears. Each row saves twice first, so that both exist.
TEST_F(DorvWriter, EveryComposingErrorLeavesTheOutputAndTheBackup) {
  struct TCase {
    const char* Name;
    // A plain function pointer is enough for the lambdas that capture nothing; Break captures the
    // fixture and therefore needs std::function.
    bool (*Save)(TNetwerk&, const std::string&);
    std::function<void()> Break;
  };
  const TCase Cases[] = {
      {"a profile of sort 4000 in D8.12",
       [](TNetwerk& N, const std::string& Out) { return saveD8X::SaveNetwerk(N, Out, "D8.12", true); },
       [this] { AddPatroon(80, 4000); }},
      {"a tap position of 3e9 in D8.7",
       [](TNetwerk& N, const std::string& Out) { return SaveToVersion(N, Out, 87, true); },
       [this] { AddTrafo(60, AddSheet(5))->Trapstand = 3e9; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The lambdas reach the network through the fixture, so they see this new one. It lacks the
    // GUIDs of SetUp, which does no harm: the files are compared with each other and not with a
    // fixed text.
    Net = NewNetwerk();
    const fs::path Dir = ScratchDir("dorv_compose_error");
    const std::string Out = (Dir / "net.dnf").string();
    ASSERT_TRUE(C.Save(*Net, Out));
    Net->Commentaar = {"second"};
    ASSERT_TRUE(C.Save(*Net, Out));
    const std::string Output = FileText(Out);
    const std::string Backup = FileText(Dir / "net.~dnf");
    // If the two were equal, the checks below could not tell an untouched pair from one in which
    // the output had been copied over the backup.
    ASSERT_NE(Output, Backup);
    C.Break();
    EXPECT_THROW(C.Save(*Net, Out), ERangeError);
    EXPECT_EQ(FileText(Out), Output);
    EXPECT_EQ(FileText(Dir / "net.~dnf"), Backup);
    EXPECT_EQ(FileCount(Dir), 2u);
    fs::remove_all(Dir);
  }
}

// A file that cannot be created: False, and the earlier output keeps its name.
class TCreateFails : public TFileFaults {
 public:
  // The result is an errno value; 0 lets the step go on. Only creating a file fails, so reading it
  // back in the test is not affected.
  int Fault(TFileStep Step, const std::string&) override { return Step == TFileStep::Create ? EACCES : 0; }
};

TEST_F(DorvWriter, WriteFailureLeavesTheEarlierOutput) {
  const fs::path Dir = ScratchDir("dorv_save_fails");
  const std::string Out = (Dir / "net.dnf").string();
  ASSERT_TRUE(saveD8X::SaveNetwerk(*Net, Out, "D8.12", false));
  const std::string First = FileText(Out);
  {
    TCreateFails Faults;
    TFileFaultsOverride Use(Faults);
    // A failing file system gives False, where a value that cannot be written raises an exception.
    // Both leave the earlier output as it was.
    EXPECT_FALSE(saveD8X::SaveNetwerk(*Net, Out, "D8.9", true));
  }
  EXPECT_EQ(FileText(Out), First);
  // The save was asked for a backup, yet none may appear: the earlier output has not been
  // replaced.
  EXPECT_FALSE(fs::exists(Dir / "net.~dnf"));
  fs::remove_all(Dir);
}

// Changes the new file just before it replaces the output, so the read-back
// finds other bytes: the one file in the directory that is neither the
// output nor its backup gets a byte more.
class TChangeNewFile : public TFileFaults {
 public:
  TChangeNewFile(fs::path Dir, fs::path Output) : Dir(std::move(Dir)), Output(std::move(Output)) {}
  int Fault(TFileStep Step, const std::string& FileName) override {
    // Steps before the rename onto the output pass untouched. Changing the file earlier would come
    // too soon, as the aim is a difference that only reading back can find.
    if (Step != TFileStep::Rename || fs::path(FileName) != Output) return 0;
    for (const auto& E : fs::directory_iterator(Dir)) {
      const std::string Name = E.path().filename().string();
      if (Name == "net.dnf" || Name == "net.~dnf") continue;
      std::FILE* F = std::fopen(E.path().c_str(), "ab");
      // An entry that cannot be opened is passed over.
      if (F == nullptr) continue;
      std::fputc('x', F);
      std::fclose(F);
    }
    // The rename itself goes ahead, now with the changed file.
    return 0;
  }

 private:
  fs::path Dir;
  fs::path Output;
};

TEST_F(DorvWriter, ReadBackThatDiffersIsFalseAndKeepsBothFiles) {
  const fs::path Dir = ScratchDir("dorv_verify");
  const std::string Out = (Dir / "net.dnf").string();
  ASSERT_TRUE(SaveToVersion(*Net, Out, 88, true));
  const std::string First = FileText(Out);
  {
    TChangeNewFile Faults(Dir, Dir / "net.dnf");
    TFileFaultsOverride Use(Faults);
    // False has another meaning here than after a failed create: the output has already been
    // replaced and holds the wrong bytes. The earlier network is then in the backup.
    EXPECT_FALSE(saveD8X::SaveNetwerk(*Net, Out, "D8.12", true));
  }
  // The "x" proves that the changed file did become the output, so the False above comes from the
  // read-back and not from a rename that failed.
  EXPECT_EQ(FileText(Out), Compose(*Net, TargetOf(D812)) + "x");
  EXPECT_EQ(FileText(Dir / "net.~dnf"), First);
  fs::remove_all(Dir);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
