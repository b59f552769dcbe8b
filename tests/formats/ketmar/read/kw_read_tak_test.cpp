// The branch and three-winding-transformer sections of the keyword readers,
// every version, against the fixtures under tests/data/ketmar/kw, and the
// differences of 9.9 and 9.10 through their reader entries.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "entry/leesutil.h"
#include "entry/loadutils.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/read/kwheaders.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "platform/text.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace DU = DictionaryUtils;

// The version record of a version number (99, 910, 911, 912).
const TKwReadVersion& VersionRecord(int32_t Version) {
  // The numbers 99, 910 and 911 are matched explicitly and all others fall to the 9.12 record, so
  // 912 needs no case of its own. A mistyped number therefore also reads as 9.12 instead of
  // failing.
  switch (Version) {
    case 99: return KeywordReadOf(K99);
    case 910: return KeywordReadOf(K910);
    case 911: return KeywordReadOf(K911);
    default: return KeywordReadOf(K912);
  }
}

// What one read leaves behind. The network owns the objects, while the lookups of the tests return
// plain pointers into it, so a result must stay in scope for as long as a test uses a branch, node
// or type that it took from it.
struct TTakRead {
  testing::TNetwerkPtr Netwerk = testing::NewNetwerk();
  TStringList Errors;
  // Acts as a flag rather than a count: a read that rejects several branches is expected to leave
  // it at 1, and the messages in Errors tell how many there were and which.
  uint8_t Failed = 0;
  TGuidDict Guids;
};

// Nodes of the fixtures: GUID, name, voltage and a presentation at X, Y on a
// sheet. Enough for the branch readers, which only look nodes up.
void ReadFixtureNodes(TKwReader& R) {
  // The node that the next "#Presentation" belongs to. It stays null until the first "#General",
  // so a presentation before that is skipped, and each later "#General" moves it on to the new
  // node.
  TKnooppunt* current = nullptr;
  ReadRecords(R, false, [&](std::string_view Tag, std::string_view) {
    bool bad = false;
    if (SameTextAscii(Tag, "#General")) {
      TOwned<TKnooppunt> k = CreateKnooppunt(&R.Netwerk);
      // The results of the lookups are not looked at: a key that is missing is no error here, and
      // only a value that cannot be read is noticed, through the flag.
      DU::TryGetGUID(R.Fields, "GUID", k->GUID);
      DU::TryGetString(R.Fields, "Name", k->Naam);
      DU::TryGetDouble(R.Fields, "Unom", k->Unom, bad);
      // The plain pointer is taken before ownership moves into the node list. After the move the
      // local owner no longer holds the node, and both the GUID entry and the later presentations
      // need it.
      current = k.get();
      R.Netwerk.KnoopLijst.push_back(std::move(k));
      // Enters the node under its GUID so that "Node1", "Node2" and "Node3" of later sections can
      // be looked up. The walk takes sections in file order, so the nodes have to stand before the
      // branches in a fixture.
      EnterGuidObject(R.Guids, current->GUID, current);
    } else if (current && SameTextAscii(Tag, "#Presentation")) {
      int32_t x = 0, y = 0;
      DU::TryGetInt(R.Fields, "X", x, bad);
      DU::TryGetInt(R.Fields, "Y", y, bad);
      // No sheet section is among those the walk knows, so the sheet is asked for by its GUID
      // alone. Nodes and branches that name the same GUID have to end up on the same sheet, or the
      // branch counts as unplaced.
      AddKnooppuntPresentatie(current, SheetByGuid(R.Guids, R.Netwerk, DU::ReturnGUID(R.Fields, "Sheet")), x, y);
    }
    // A fatal assertion leaves just the function it stands in, which is this callback. A bad node
    // value therefore marks the test as failed, but the remaining records are still handed over.
    ASSERT_FALSE(bad);
  });
}

// Reads a fixture with the section readers of this unit, the given version
// and option byte: the walk of the reader entry, nodes from the fixture,
// parked references resolved after the last line.
TTakRead ReadTakLines(int32_t Version, const TTextLines& lines, uint8_t Option = 0) {
  // Headers and the reader of each, compared as exact text. "[NODE]" is missing from the table on
  // purpose of the walk: the loop handles it first with the small node reader above.
  static const std::pair<std::string_view, void (*)(TKwReader&)> kSections[] = {
      {"[LINK]", ReadLinkSection},
      {"[LINE]", ReadLineSection},
      {"[CABLE]", ReadCableSection},
      {"[TRANSFORMER]", ReadTransformerSection},
      {"[SPECIAL TRANSFORMER]", ReadSpecialTransformerSection},
      {"[REACTANCECOIL]", ReadReactanceCoilSection},
      {"[THREEWINDINGSTRANSFORMER]", ReadThreeWindingsTransformerSection},
  };
  TTakRead out;
  // The reader works directly on the network, messages and flag of the result through references,
  // so these need no copying afterwards. Its GUID table is its own and has to be copied out at the
  // end.
  TKwReader R(lines, *out.Netwerk, out.Errors, out.Failed, Option, VersionRecord(Version));
  AddBuiltinGuidObjects(R.Guids);
  std::string line;
  // A parked header is tested before a line is fetched. If the order of the two conditions were
  // turned round, a line would be taken from the input while a header still waits, and that line
  // would be lost when the header is used.
  while (!R.PendingHeader.empty() || R.NextRecordLine(line)) {
    std::string word;
    // Taking the header also empties it. Left in place, it would be found again on the next turn,
    // the same section reader would be started a second time and the loop would not come to an
    // end.
    if (!R.PendingHeader.empty())
      word = std::exchange(R.PendingHeader, {});
    else
      word = CutToken(line);
    // The version line is skipped without being compared with the Version argument. That is what
    // lets one fixture be read under each version in turn: the record passed to the reader
    // decides, not the text of the file.
    if (word.starts_with("K9.") || word == "NETWORK" || word == "[]") continue;
    if (word == "[NODE]") {
      ReadFixtureNodes(R);
      continue;
    }
    // A header without a reader fails the test by name but does not stop the walk, so the sections
    // after it are still read and their own expectations are still reported.
    bool handled = false;
    for (const auto& [header, reader] : kSections) {
      if (word == header) {
        reader(R);
        handled = true;
      }
    }
    EXPECT_TRUE(handled) << word;
  }
  // Must come after the loop: a transformer may name a master or an earthing node that is defined
  // further down, and that GUID is in the table only once the last line has been read.
  ResolveGuidReferences(R.Guids, *out.Netwerk);
  out.Guids = R.Guids;
  return out;
}

// A fixture that is absent or empty is reported by its name. The check is not fatal, because a
// function that returns a value cannot use the fatal form, so the read continues with no lines.
TTakRead ReadTak(int32_t Version, std::string_view Fixture, uint8_t Option = 0) {
  const TTextLines lines = testing::FixtureLines("ketmar/kw/" + std::string(Fixture));
  EXPECT_FALSE(lines.empty()) << Fixture;
  return ReadTakLines(Version, lines, Option);
}

// Builds the GUIDs of the fixtures from their last two hexadecimal digits: "b1" gives
// {00000000-0000-0000-0000-0000000000b1}. The fixed part holds ten of the last twelve digits, so a
// suffix of another length does not parse and fails the test.
TGUID G(std::string_view Suffix) {
  TGUID g;
  EXPECT_TRUE(TryParseGUID("{00000000-0000-0000-0000-0000000000" + std::string(Suffix) + "}", g));
  return g;
}

// Takes the first branch with this name, whatever its class, and only then casts. Names must
// therefore be unique over links, lines, cables and transformers in one fixture; a namesake of
// another class is not passed over. Null means that no branch has the name, which is how the tests
// recognise a rejected one.
template <class T>
T* FindTak(const TNetwerk& N, std::string_view Naam) {
  for (const auto& t : N.TakLijst)
    if (t->Naam == Naam) return CheckedCast<T>(t.get());
  return nullptr;
}

TDwTrafo* FindDwTrafo(const TNetwerk& N, std::string_view Naam) {
  for (const auto& d : N.DwTrafoLijst)
    if (d->Naam == Naam) return d.get();
  return nullptr;
}

TKnooppunt* FindKnoop(const TNetwerk& N, std::string_view Naam) {
  for (const auto& k : N.KnoopLijst)
    if (k->Naam == Naam) return k.get();
  return nullptr;
}

// Matches part of a message, which suits tests that want one phrase and do not care about the name
// and GUID around it. Tests on the exact wording compare the whole list instead.
bool Contains(const TStringList& List, std::string_view Text) {
  for (const std::string& s : List)
    if (s.find(Text) != std::string::npos) return true;
  return false;
}

// A reference that is resolved after the last line: either it is still
// parked under Role with the GUID of Target (or Guid when there is no
// target), or the resolution has stored Target in Field.
void ExpectReference(const TKetmarObject& Obj, std::string_view Role, const TGUID& Guid, const TObject* Field,
                     const TObject* Target) {
  // Parked references hang in slot 1 of the object. While they are there the role must occur
  // exactly once and the field must still be null, since a field that is already set would mean
  // that the reader looked the object up too early.
  if (Obj.DevObject[1].Parked) {
    const auto* list = CheckedCast<TGuidReferenceList>(Obj.DevObject[1].Parked.get());
    int32_t found = 0;
    for (const TGuidReference& ref : list->Items)
      if (ref.Role == Role) {
        ++found;
        EXPECT_EQ(ref.Guid, Guid) << Role;
      }
    EXPECT_EQ(found, 1) << Role;
    EXPECT_EQ(Field, nullptr) << Role << ": not resolved before the last line";
  } else {
    // Once the list is gone only the stored pointer can be compared; the GUID is no longer
    // available. A null Target then states that the GUID names nothing and that the field has
    // stayed empty.
    EXPECT_EQ(Field, Target) << Role;
  }
}

// Counts over all roles, so it also catches a reference that was parked without a key. No list at
// all and an empty list both give 0.
int32_t ParkedCount(const TKetmarObject& Obj) {
  if (!Obj.DevObject[1].Parked) return 0;
  return static_cast<int32_t>(CheckedCast<TGuidReferenceList>(Obj.DevObject[1].Parked.get())->Items.size());
}

// ---- [LINK] ----

TEST(KwReadTakLink, ReadsKeysRecordsAndLinksAcceptedLinks) {
  // One fixture and one set of expectations for four versions: links must not differ between them.
  // The trace adds the version number to each failure, without which the four rounds could not be
  // told apart.
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "link_line.knf");
    TKnooppunt* a = FindKnoop(*r.Netwerk, "A");
    TKnooppunt* b = FindKnoop(*r.Netwerk, "B");
    TLink* l1 = FindTak<TLink>(*r.Netwerk, "L1");
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->GUID, G("b1"));
    EXPECT_EQ(l1->FirstKnoop, a);
    EXPECT_EQ(l1->SecKnoop, b);
    EXPECT_EQ(l1->RailVastheid, 2);
    EXPECT_TRUE(l1->Beperkt);
    EXPECT_EQ(l1->Inom, 10000);  // factory values without the keys
    EXPECT_EQ(l1->Ik1s, 1000);
    EXPECT_TRUE(l1->FirstClosed);
    EXPECT_EQ(l1->Bijzonderheden, (TStringList{"ID=17", "owner=me: too"}));
    // A note of more than one line is stored with carriage return and line feed between its lines,
    // not with a bare line feed.
    EXPECT_EQ(l1->Notitie, "second\r\nline");
    EXPECT_EQ(r.Guids.at(G("b1")), l1);
    // In the lists of its nodes, in order.
    ASSERT_EQ(a->FirstTakken.size(), 3u);  // L1, L4 and the line V1
    // The position matters, not just the presence: node lists follow the order in which branches
    // are accepted, and L1 is the first in the file.
    EXPECT_EQ(a->FirstTakken[0], l1);
    EXPECT_EQ(b->SecTakken.size(), 2u);  // L1 and V1

    // The presentation before the first "#General" is ignored.
    ASSERT_EQ(l1->Presentaties.size(), 2u);
    // The branch keeps its presentations under a common base type, so the corner lists and text
    // positions are reached only after a cast to the branch presentation.
    auto* p1 = CheckedCast<TTakPresentatie>(l1->Presentaties[0].get());
    EXPECT_EQ(p1->Stijl, 1);
    EXPECT_EQ(p1->FirstStringsX, 7);
    ASSERT_EQ(p1->FirstHoeken.size(), 2u);
    EXPECT_EQ(std::make_pair(p1->FirstHoeken[0]->X, p1->FirstHoeken[0]->Y), std::make_pair(100, 220));
    EXPECT_EQ(std::make_pair(p1->FirstHoeken[1]->X, p1->FirstHoeken[1]->Y), std::make_pair(340, -60));
    ASSERT_EQ(p1->SecHoeken.size(), 2u);
    EXPECT_EQ(std::make_pair(p1->SecHoeken[1]->X, p1->SecHoeken[1]->Y), std::make_pair(60, 20));
    EXPECT_EQ(p1->Sheet, r.Guids.at(G("f1")));
    // The end is tied to the drawing of the node on the same sheet. That tie is what makes a
    // presentation placed; where it cannot be made, as for L4 below, the presentation is kept but
    // marked deleted and unplaced.
    EXPECT_NE(p1->FirstKnooppuntPresentatie, nullptr);
    EXPECT_FALSE(p1->Deleted);
    EXPECT_FALSE(p1->Unplaced);
    auto* p2 = CheckedCast<TTakPresentatie>(l1->Presentaties[1].get());
    EXPECT_EQ(p2->Stijl, 0);
    ASSERT_EQ(p2->FirstHoeken.size(), 1u);
    EXPECT_EQ(std::make_pair(p2->FirstHoeken[0]->X, p2->FirstHoeken[0]->Y), std::make_pair(0, 0));
    EXPECT_TRUE(p2->Deleted && p2->Unplaced);  // no second corners

    // A node drawn on another sheet: kept, but unplaced.
    TLink* l4 = FindTak<TLink>(*r.Netwerk, "L4");
    ASSERT_NE(l4, nullptr);
    EXPECT_FALSE(l4->FirstClosed);
    EXPECT_EQ(l4->Inom, 250);
    EXPECT_EQ(l4->Ik1s, 12.5);
    ASSERT_EQ(l4->Presentaties.size(), 1u);
    EXPECT_TRUE(l4->Presentaties[0]->Deleted && l4->Presentaties[0]->Unplaced);
  }
}

// Covers the two ways in which a branch can be turned away: a value that cannot be read, found
// while its records are parsed, and a fault in the finished branch, found by the check afterwards.
// Both must leave the accepted branches untouched.
TEST(KwReadTakLink, RejectsBadValuesAndMissingNodes) {
  TTakRead r = ReadTak(912, "link_line.knf");
  // Three branches are rejected in this fixture and the value is still 1, so the list of messages
  // and not this value has to be used to count them.
  EXPECT_EQ(r.Failed, 1);
  EXPECT_EQ(FindTak<TLink>(*r.Netwerk, "L2"), nullptr);
  EXPECT_EQ(FindTak<TLink>(*r.Netwerk, "L3"), nullptr);
  // A rejected branch must not stay behind in the GUID table. The table holds pointers, and an
  // entry for a branch that is not in the network could later be handed to a reference that names
  // it.
  EXPECT_EQ(r.Guids.count(G("b2")), 0u);
  EXPECT_EQ(r.Guids.count(G("b3")), 0u);
  // The two kinds of rejection have their own wording. A bad value gives "A - B: invalid value;",
  // and the check gives a Dutch sentence with "van" and "naar" in which "?" stands for the node
  // that is missing. Messages come in file order and print the GUID in capitals, although the
  // fixtures may write it in small letters.
  EXPECT_EQ(
      r.Errors,
      (TStringList{"Link L2 {00000000-0000-0000-0000-0000000000B2}: A - B: invalid value;",
                   "Link L3 {00000000-0000-0000-0000-0000000000B3} van ? naar B: eerste knooppunt niet toegekend; ",
                   "Verbinding V2 {00000000-0000-0000-0000-0000000000C2} van A naar A: van- en naar-knooppunt "
                   "gelijk; "}));
  // Only the accepted links reach the node lists.
  TKnooppunt* b = FindKnoop(*r.Netwerk, "B");
  // L3 lacks its first node but does have B as its second. Adding it to B before the check had
  // accepted it would leave an entry here for a branch that the network does not contain.
  for (TTak* t : b->SecTakken) EXPECT_NE(t->Naam, "L3");
}

// A corner point too close to the 32-bit limits to snap to the grid is a
// bad value of its record, as "X" and "Y" are: the branch is rejected, the
// read goes on.
TEST(KwReadTakLink, CornerPointThatCannotSnapIsABadValue) {
  // L and M differ only in their corners. In L the second corner, 2147483640, is a multiple of 20
  // and is rejected all the same. In M the corners -2147483630 and 2147483629 lie just inside the
  // limits and move to -2147483640 and 2147483620.
  const std::string text =
      "K9.12\nNETWORK\n[NODE]\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000a1} Name:A Unom:10\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:0 Y:0\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000a2} Name:B Unom:10\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:200 Y:0\n"
      "[LINK]\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000b1} Node1:{00000000-0000-0000-0000-0000000000a1} "
      "Node2:{00000000-0000-0000-0000-0000000000a2} Name:L\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} FirstCorners:'{(0 0) }' "
      "SecondCorners:'{(2147483640 0) }'\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000b2} Node1:{00000000-0000-0000-0000-0000000000a1} "
      "Node2:{00000000-0000-0000-0000-0000000000a2} Name:M\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} FirstCorners:'{(0 -2147483630) }' "
      "SecondCorners:'{(2147483629 0) }'\n";
  // The flag and the message belong to L alone. M comes after L in the same section, so finding it
  // with its corners shows that the bad value ended one record group and not the read.
  for (int32_t version : {911, 912}) {
    TTakRead r = ReadTakLines(version, testing::TextLines(text));
    EXPECT_EQ(r.Errors, TStringList{"Link L {00000000-0000-0000-0000-0000000000B1}: A - B: invalid value;"});
    EXPECT_EQ(r.Failed, 1);
    TLink* m = FindTak<TLink>(*r.Netwerk, "M");
    ASSERT_NE(m, nullptr);
    auto* p = CheckedCast<TTakPresentatie>(m->Presentaties[0].get());
    // The expected numbers agree with adding 10 away from zero and cutting to a multiple of 20:
    // -2147483630 becomes -2147483640 and stays, while 2147483629 becomes 2147483639 and is cut to
    // 2147483620. With 2147483640 the sum would be 2147483650, past the largest 32-bit value
    // 2147483647.
    EXPECT_EQ(p->FirstHoeken[0]->Y, -2147483640);
    EXPECT_EQ(p->SecHoeken[0]->X, 2147483620);
  }
}

// A point list loses ") }" first and then every other bracket: random lists
// of brackets, blanks and digits give the points of the list with its
// brackets taken away in that order beforehand.
TEST(KwReadTakLink, CornerListsLoseTheirBracketsInOrder) {
  // The order of this list is the rule under test. ") }" has to go first because it takes a blank
  // with it: "1) }2" becomes "12". With the single brackets first the blank would survive and the
  // same text would become "1 2", two numbers instead of one.
  static const std::string kOld[] = {") }", "{", "}", "(", ")"};
  static const std::string kNew[] = {"", "", "", "", ""};
  const std::string_view alphabet = "(){}  )}1-2";
  // A fixed start value gives the same lists in each run, so a failure can be repeated. The
  // failing list is also written into the message and can be copied into the table of awkward
  // lists.
  uint32_t seed = 4242;
  for (int n = 0; n < 2000; ++n) {
    const std::string list = testing::RandomText(seed, alphabet, 30);
    // Both fields pass through the same reader, once with brackets and once without. The
    // comparison therefore proves how brackets are removed and nothing about how numbers are read;
    // that is left to the table and the token model below.
    TFieldDict fields{{"Corners", list}, {"Stripped", ReplaceTexts(list, kOld, kNew, false)}};
    for (bool untilEmpty : {false, true}) {
      TOwnedList<THoekPunt> read, expected;
      bool bad = false, expectedBad = false;
      ReadCorners(fields, "Corners", read, bad, untilEmpty);
      ReadCorners(fields, "Stripped", expected, expectedBad, untilEmpty);
      // Fatal, because the loop below uses one index for both lists and would run past the end of
      // the shorter one.
      ASSERT_EQ(read.size(), expected.size()) << list;
      EXPECT_EQ(bad, expectedBad) << list;
      for (size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k]->X, expected[k]->X) << list;
        EXPECT_EQ(read[k]->Y, expected[k]->Y) << list;
      }
    }
  }
}

using TCornerPoints = std::vector<std::pair<int32_t, int32_t>>;
using TGeoPoints = std::vector<std::pair<double, double>>;

// Turns the owned corner objects into plain pairs, so that a whole list can be compared and
// printed in one expectation instead of point by point.
TCornerPoints CornerPoints(const TOwnedList<THoekPunt>& List) {
  TCornerPoints points;
  for (const auto& p : List) points.emplace_back(p->X, p->Y);
  return points;
}

// The same numbers bit for bit: a -0 coordinate stays -0.
bool SameNumbers(const TGeoPoints& A, const TGeoSerie& B) {
  // Different lengths are settled first, since the loop indexes B by the size of A. The bit
  // patterns are then compared because an ordinary comparison calls -0.0 and 0.0 equal and would
  // hide a lost sign.
  if (A.size() != B.size()) return false;
  for (size_t k = 0; k < A.size(); ++k)
    if (std::bit_cast<uint64_t>(A[k].first) != std::bit_cast<uint64_t>(B[k]->X) ||
        std::bit_cast<uint64_t>(A[k].second) != std::bit_cast<uint64_t>(B[k]->Y))
      return false;
  return true;
}

// Corner and coordinate lists of every awkward form: the points and the bad
// value flag, read while the rest is not blank and (the second pair) while it
// is not empty. The brackets go before the list is taken apart (so a number
// runs across them, and ") }" takes its blank along); TABs separate once and
// a trailing one leaves one more empty number; quotes quote; a number that is
// no integer reads as 0, a corner is snapped to the grid and one too close to
// the 32-bit limits to snap is a bad value; a coordinate that is no finite
// number reads as 0.
TEST(KwReadPointLists, AwkwardListsGiveTheirPointsAndFlags) {
  // Each row holds one text and what both reading modes make of it. "{ }" shrinks to one blank:
  // nothing is left for the mode that stops at blank text, while the other still reads one point
  // at 0, 0. Rows with small numbers such as "{(1 2) }" show only the count of points, because 1
  // and 2 both snap to 0; the rows with hundreds repeat the same forms to show the values too.
  const struct {
    const char* Value;
    TCornerPoints Points;
    bool Bad;
    TCornerPoints PointsUntilEmpty;
    bool BadUntilEmpty;
  } corners[] = {
      {"{(1 2) }", {{0, 0}}, false, {{0, 0}}, false},
      {"{(1 2) (3 4) }", {{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"(1\t2)", {{0, 0}}, false, {{0, 0}}, false},
      {"{ }", {}, false, {{0, 0}}, false},
      {"", {}, false, {}, false},
      {"  ", {}, false, {{0, 0}}, false},
      {"1(2 3)", {{20, 0}}, false, {{20, 0}}, false},
      {") }", {}, false, {}, false},
      {"{(1 2) } x", {{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"-0", {{0, 0}}, false, {{0, 0}}, false},
      {"+5", {{0, 0}}, false, {{0, 0}}, false},
      {"2147483648", {{0, 0}}, false, {{0, 0}}, false},
      {"1.5 2", {{0, 0}}, false, {{0, 0}}, false},
      {"1e3 4", {{0, 0}}, false, {{0, 0}}, false},
      {"\t1\t2", {{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"1\t\t2", {{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"1 2\t", {{0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"1\t", {{0, 0}}, false, {{0, 0}}, false},
      {"\t", {{0, 0}}, false, {{0, 0}}, false},
      {"99999999999999999999 5", {{0, 0}}, false, {{0, 0}}, false},
      {"-2147483648 2147483647", {{0, 0}}, true, {{0, 0}}, true},
      {"00000000000000000000001 2", {{0, 0}}, false, {{0, 0}}, false},
      {"{(2147483640 0) }", {{0, 0}}, true, {{0, 0}}, true},
      {"{(0 -2147483630) }", {{0, -2147483640}}, false, {{0, -2147483640}}, false},
      {"{(2147483629 0) }", {{2147483620, 0}}, false, {{2147483620, 0}}, false},
      {"{(7 -7) }", {{0, 0}}, false, {{0, 0}}, false},
      {"{(9 -9) (10 -10) (11 -11) }", {{0, 0}, {20, -20}, {20, -20}}, false, {{0, 0}, {20, -20}, {20, -20}}, false},
      {"{(400 0) }", {{400, 0}}, false, {{400, 0}}, false},
      {"{(51200 2000) }", {{51200, 2000}}, false, {{51200, 2000}}, false},
      {"1) }2", {{20, 0}}, false, {{20, 0}}, false},
      {")) }", {}, false, {}, false},
      {"{(1 2)}", {{0, 0}}, false, {{0, 0}}, false},
      {"{(1 2) (3) }", {{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"1 2 3", {{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"- 5", {{0, 0}}, false, {{0, 0}}, false},
      {"+-5", {{0, 0}}, false, {{0, 0}}, false},
      {"1-2 3", {{0, 0}}, false, {{0, 0}}, false},
      {"--1", {{0, 0}}, false, {{0, 0}}, false},
      {"$10 5", {{20, 0}}, false, {{20, 0}}, false},
      {"0x1F 2", {{40, 0}}, false, {{40, 0}}, false},
      {"x10 3", {{20, 0}}, false, {{20, 0}}, false},
      {"'5' 6", {{0, 0}}, false, {{0, 0}}, false},
      {"\"5\" 6", {{0, 0}}, false, {{0, 0}}, false},
      {"[5] 6", {{0, 0}}, false, {{0, 0}}, false},
      {"'5 6", {{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"{(1 2) }   ", {{0, 0}}, false, {{0, 0}}, false},
      {"   {(1 2) }", {{0, 0}}, false, {{0, 0}}, false},
      {") }) }", {}, false, {}, false},
      {"1 ) }2", {{0, 0}}, false, {{0, 0}}, false},
      {"{(a b) }", {{0, 0}}, false, {{0, 0}}, false},
      {"1 2\r", {{0, 0}}, false, {{0, 0}}, false},
      {"1 2\xC3\xA9", {{0, 0}}, false, {{0, 0}}, false},
      {"-2147483649 1", {{0, 0}}, false, {{0, 0}}, false},
      {"2147483647 -2147483648", {{0, 0}}, true, {{0, 0}}, true},
      {"{(-1 +1) }", {{0, 0}}, false, {{0, 0}}, false},
      {"(( ))", {}, false, {{0, 0}}, false},
      {"{} {}", {}, false, {{0, 0}}, false},
      {" ) } ", {}, false, {{0, 0}}, false},
      {"12345678 123456789", {{12345680, 123456780}}, false, {{12345680, 123456780}}, false},
      {"1234567890 -1234567890", {{1234567900, -1234567900}}, false, {{1234567900, -1234567900}}, false},
      {"{(100 200) }", {{100, 200}}, false, {{100, 200}}, false},
      {"{(100 200) (300 400) }", {{100, 200}, {300, 400}}, false, {{100, 200}, {300, 400}}, false},
      {"(100\t200)", {{100, 200}}, false, {{100, 200}}, false},
      {"100(200 300)", {{100200, 300}}, false, {{100200, 300}}, false},
      {"{(100 200) } x", {{100, 200}, {0, 0}}, false, {{100, 200}, {0, 0}}, false},
      {"-40", {{-40, 0}}, false, {{-40, 0}}, false},
      {"+60", {{60, 0}}, false, {{60, 0}}, false},
      {"-0 -40", {{0, -40}}, false, {{0, -40}}, false},
      {"100 200 300", {{100, 200}, {300, 0}}, false, {{100, 200}, {300, 0}}, false},
      {"\t100\t200", {{0, 100}, {200, 0}}, false, {{0, 100}, {200, 0}}, false},
      {"100\t\t200", {{100, 0}, {200, 0}}, false, {{100, 0}, {200, 0}}, false},
      {"100 200\t", {{100, 200}}, false, {{100, 200}, {0, 0}}, false},
      {"100\t", {{100, 0}}, false, {{100, 0}}, false},
      {"\t\t100", {{0, 0}, {100, 0}}, false, {{0, 0}, {100, 0}}, false},
      {"100 \t 200", {{100, 200}}, false, {{100, 200}}, false},
      {"100 200 \t", {{100, 200}}, false, {{100, 200}, {0, 0}}, false},
      {"100) }200 60", {{100200, 60}}, false, {{100200, 60}}, false},
      {"99999999999999999999 500", {{0, 500}}, false, {{0, 500}}, false},
      {"000000000000000000000000000100 200", {{100, 200}}, false, {{100, 200}}, false},
      {"$A0 -$A0", {{160, -160}}, false, {{160, -160}}, false},
      {"0x100 x100", {{260, 260}}, false, {{260, 260}}, false},
      {"-0x10 +$10", {{-20, 20}}, false, {{-20, 20}}, false},
      {"100 200\r", {{100, 0}}, false, {{100, 0}}, false},
      {"1000 2000\xC3\xA9", {{1000, 0}}, false, {{1000, 0}}, false},
      {"{(1000 2000) }   ", {{1000, 2000}}, false, {{1000, 2000}}, false},
      {"   {(1000 2000) }", {{1000, 2000}}, false, {{1000, 2000}}, false},
      {"{(-100 +100) }", {{-100, 100}}, false, {{-100, 100}}, false},
      {"{(1000\t2000) }", {{1000, 2000}}, false, {{1000, 2000}}, false},
      {"1000(-2000 3000)", {{0, 3000}}, false, {{0, 3000}}, false},
      {"-(1000 2000)", {{-1000, 2000}}, false, {{-1000, 2000}}, false},
      {"{(1000 2000) ) }", {{1000, 2000}}, false, {{1000, 2000}}, false},
      {"1000)  }2000", {{1000, 2000}}, false, {{1000, 2000}}, false},
      {"{(1000 2000)}", {{1000, 2000}}, false, {{1000, 2000}}, false},
      {"{(1000 2000) (3000) }", {{1000, 2000}, {3000, 0}}, false, {{1000, 2000}, {3000, 0}}, false},
      {"1000-2000 3000", {{0, 3000}}, false, {{0, 3000}}, false},
      {"--1000 -+1000", {{0, 0}}, false, {{0, 0}}, false},
      {"'500' 600", {{500, 600}}, false, {{500, 600}}, false},
      {"\"500\" 600", {{0, 600}}, false, {{0, 600}}, false},
      {"[500] 600", {{0, 600}}, false, {{0, 600}}, false},
      {"'500 600", {{0, 500}, {600, 0}}, false, {{0, 500}, {600, 0}}, false},
      {"1000 '", {{1000, 0}}, false, {{1000, 0}}, false},
      {"1000 [", {{1000, 0}}, false, {{1000, 0}}, false},
      {"1000 \"", {{1000, 0}}, false, {{1000, 0}}, false},
      {"1000 [2000 3000] 4000", {{1000, 0}, {4000, 0}}, false, {{1000, 0}, {4000, 0}}, false},
      {"2147483638 -2147483638", {{0, -2147483640}}, true, {{0, -2147483640}}, true},
      {"2147483639 -2147483639", {{0, 0}}, true, {{0, 0}}, true},
      {"2147483637 -2147483637", {{2147483640, -2147483640}}, false, {{2147483640, -2147483640}}, false},
      {"10 -10", {{20, -20}}, false, {{20, -20}}, false},
      {"30 -30", {{40, -40}}, false, {{40, -40}}, false},
      {"29 -29", {{20, -20}}, false, {{20, -20}}, false},
      {"31 -31", {{40, -40}}, false, {{40, -40}}, false},
      {"{(1.5 2) }", {{0, 0}}, false, {{0, 0}}, false},
      {"{(1,5 2) }", {{0, 0}}, false, {{0, 0}}, false},
      {"{(1e3 2000) }", {{0, 2000}}, false, {{0, 2000}}, false},
      {"{(2000 1e3) }", {{2000, 0}}, false, {{2000, 0}}, false},
      {"{(100 200) }\t", {{100, 200}}, false, {{100, 200}, {0, 0}}, false},
      {"\t{(100 200) }", {{0, 100}, {200, 0}}, false, {{0, 100}, {200, 0}}, false},
      {"{\t}", {{0, 0}}, false, {{0, 0}}, false},
      {"{(\t)}", {{0, 0}}, false, {{0, 0}}, false},
      {"{(100 200) (300 400) (500 600) (700 800) (900 1000) }", {{100, 200}, {300, 400}, {500, 600}, {700, 800}, {900, 1000}}, false, {{100, 200}, {300, 400}, {500, 600}, {700, 800}, {900, 1000}}, false},
      {"{(100 200) }{(300 400) }", {{100, 200300}, {400, 0}}, false, {{100, 200300}, {400, 0}}, false},
      {") } 100 200", {{100, 200}}, false, {{100, 200}}, false},
      {"100 200 ) }", {{100, 200}}, false, {{100, 200}}, false},
      {"3000000000 1", {{0, 0}}, false, {{0, 0}}, false},
      {"+ -", {{0, 0}}, false, {{0, 0}}, false},
      {"1,5 2", {{0, 0}}, false, {{0, 0}}, false},
      {"{(1 2) }\t", {{0, 0}}, false, {{0, 0}, {0, 0}}, false},
      {"{(1\t2) }", {{0, 0}}, false, {{0, 0}}, false},
      {"1(-2 3)", {{0, 0}}, false, {{0, 0}}, false},
      {"-(1 2)", {{0, 0}}, false, {{0, 0}}, false},
      {"{(1 2) ) }", {{0, 0}}, false, {{0, 0}}, false},
      {"1)  }2", {{0, 0}}, false, {{0, 0}}, false},
  };
  // A few rows worked out: "100(200 300)" loses its brackets and becomes "100200 300", one point.
  // "1 2 3" has an odd count, so the second point gets 0 for its Y. "1000 2000" followed by a
  // carriage return gives 1000, 0, since the second word is no longer a number.
  for (const auto& c : corners) {
    TFieldDict fields{{"Corners", c.Value}};
    // Both modes run on the same text because they differ only at the end of it: "100 200" with a
    // TAB behind it is one point in the first mode and gets an extra 0, 0 in the second.
    for (bool untilEmpty : {false, true}) {
      SCOPED_TRACE(::testing::Message() << '[' << c.Value << "] until empty " << untilEmpty);
      // List and flag are new for each read. The reader adds to the list and raises the flag, so
      // values left over from the previous mode would spoil the comparison.
      TOwnedList<THoekPunt> read;
      bool bad = false;
      ReadCorners(fields, "Corners", read, bad, untilEmpty);
      EXPECT_EQ(CornerPoints(read), untilEmpty ? c.PointsUntilEmpty : c.Points);
      // The flag covers just the snap. "2147483648 ..." does not fit an integer, reads as 0 and is
      // no bad value, whereas 2147483639 does fit, cannot be snapped and is one. Both leave a 0 in
      // the point.
      EXPECT_EQ(bad, untilEmpty ? c.BadUntilEmpty : c.Bad);
    }
  }
  // There is no flag column, because the coordinate reader reports none: what cannot be read
  // simply becomes 0. The rules differ from those for corners. A decimal comma is taken, so "1,5"
  // is 1.5, while "$5" and "0x10" are integers to the corner reader but 0 here. "1e400" overflows
  // to infinity and is stored as 0.
  const struct {
    const char* Value;
    TGeoPoints Points;
    TGeoPoints PointsUntilEmpty;
  } coordinates[] = {
      {"{(1 2) }", {{1, 2}}, {{1, 2}}},
      {"{(1,5 -2.25) }", {{1.5, -2.25}}, {{1.5, -2.25}}},
      {"1e3 4", {{1000, 4}}, {{1000, 4}}},
      {"(1\t2)", {{1, 2}}, {{1, 2}}},
      {"{ }", {}, {{0, 0}}},
      {"", {}, {}},
      {"  ", {}, {{0, 0}}},
      {"1(.5 2)", {{1.5, 2}}, {{1.5, 2}}},
      {"nan 1", {{0, 1}}, {{0, 1}}},
      {"inf -inf", {{0, 0}}, {{0, 0}}},
      {"1e400 2", {{0, 2}}, {{0, 2}}},
      {"-0 0", {{-0.0, 0}}, {{-0.0, 0}}},
      {"+5 .5", {{5, 0.5}}, {{5, 0.5}}},
      {"1,2,3 4", {{0, 4}}, {{0, 4}}},
      {"'1.5' 2", {{1.5, 2}}, {{1.5, 2}}},
      {"5. 6", {{5, 6}}, {{5, 6}}},
      {"1 2 3", {{1, 2}, {3, 0}}, {{1, 2}, {3, 0}}},
      {"{(1 2) } x", {{1, 2}, {0, 0}}, {{1, 2}, {0, 0}}},
      {"\t1", {{0, 1}}, {{0, 1}}},
      {"1 2\t", {{1, 2}}, {{1, 2}, {0, 0}}},
      {"12345678901234567890 1", {{1.2345678901234567e+19, 1}}, {{1.2345678901234567e+19, 1}}},
      {"{(1.5 2.5) (3.5 4.5) }", {{1.5, 2.5}, {3.5, 4.5}}, {{1.5, 2.5}, {3.5, 4.5}}},
      {"1) }2", {{12, 0}}, {{12, 0}}},
      {"- +", {{0, 0}}, {{0, 0}}},
      {"1e 2", {{0, 2}}, {{0, 2}}},
      {"0x10 2", {{0, 2}}, {{0, 2}}},
      {"$5 1", {{0, 1}}, {{0, 1}}},
      {"1.5e-3 -2E2", {{0.0015, -200}}, {{0.0015, -200}}},
      {"1 2\r", {{1, 0}}, {{1, 0}}},
      {"{(1 2)}", {{1, 2}}, {{1, 2}}},
      {"{(100.25 200.75) (300 400) }", {{100.25, 200.75}, {300, 400}}, {{100.25, 200.75}, {300, 400}}},
      {",5 5,", {{0.5, 5}}, {{0.5, 5}}},
      {"\"1\" [2]", {{0, 0}}, {{0, 0}}},
      {"1.2.3 4", {{0, 4}}, {{0, 4}}},
      {"  {(1 2) }  ", {{1, 2}}, {{1, 2}}},
  };
  for (const auto& c : coordinates) {
    TFieldDict fields{{"Coordinates", c.Value}};
    for (bool untilEmpty : {false, true}) {
      SCOPED_TRACE(::testing::Message() << '[' << c.Value << "] until empty " << untilEmpty);
      TGeoSerie serie;
      ReadCoordinates(fields, serie, untilEmpty);
      // Compares bits, which the row "-0 0" depends on: its X must come back as -0.0, and an
      // ordinary comparison would also accept 0.0.
      EXPECT_TRUE(SameNumbers(untilEmpty ? c.PointsUntilEmpty : c.Points, serie));
    }
  }
}

// Random short lists over brackets, blanks, TABs, quotes, signs, digits and
// number letters give what the token cursor gives on the list with its
// brackets replaced away beforehand, read two numbers a point while the rest
// is not blank (or not empty), stopping where a point consumes nothing.
TEST(KwReadPointLists, RandomListsReadAsTheirStrippedText) {
  // Same replacement order as in the bracket test, but here the stripped text goes to a model of
  // the reader that is written out in the loop, so the number rules are compared as well as the
  // brackets.
  static const std::string kOld[] = {") }", "{", "}", "(", ")"};
  static const std::string kNew[] = {"", "", "", "", ""};
  // Beside brackets and blanks the alphabet has TABs, all three kinds of quoting, signs, both
  // decimal marks, "e", "x" and "$". Together they reach unfinished quotes, half exponents and
  // broken hexadecimal numbers that nobody would think of writing into a table.
  const std::string_view alphabet = "(){}   ))}\t'\"[]1-2+0.,e9x$";
  uint32_t seed = 777;
  for (int n = 0; n < 3000; ++n) {
    const std::string list = testing::RandomText(seed, alphabet, 24);
    const std::string stripped = ReplaceTexts(list, kOld, kNew, false);
    const TFieldDict fields{{"Corners", list}, {"Coordinates", list}};
    for (bool untilEmpty : {false, true}) {
      SCOPED_TRACE(::testing::Message() << '[' << list << "] until empty " << untilEmpty);
      TCornerPoints corners;
      TGeoPoints coordinates;
      bool expectedBad = false;
      // Two cursors over one text: the integer pass and the floating-point pass each have to start
      // at the beginning, and a cursor moves on with each token it gives.
      TTokenCursor ints(stripped), floats(stripped);
      // The condition under which another point is started. It looks at the rest only between
      // points, so a point whose second number is missing is still completed with a 0.
      const auto more = [untilEmpty](std::string_view Rest) {
        return untilEmpty ? !Rest.empty() : !IsBlankText(Rest);
      };
      while (more(ints.Rest())) {
        const size_t before = ints.Rest().size();
        // X is read in a statement of its own. If both tokens were taken inside one call, the
        // language would not fix which argument is evaluated first, and X and Y could change
        // places.
        const int32_t x = DU::SnapToGridOrFlag(TokenAsIntegerOrZero(ints), expectedBad);
        corners.emplace_back(x, DU::SnapToGridOrFlag(TokenAsIntegerOrZero(ints), expectedBad));
        // Ends the list when a whole point has consumed nothing; the condition above would
        // otherwise stay true for ever. The test stands after the point is stored, so that last
        // point remains in the list.
        if (ints.Rest().size() >= before) break;
      }
      // Infinity and not-a-number are replaced before the comparison. Apart from being the rule of
      // the reader, this keeps the bit comparison meaningful, because there is no single pattern
      // for not-a-number.
      const auto finiteOrZero = [](double V) { return std::isfinite(V) ? V : 0.0; };
      while (more(floats.Rest())) {
        const size_t before = floats.Rest().size();
        const double x = finiteOrZero(TokenAsFloatOrZero(floats));
        coordinates.emplace_back(x, finiteOrZero(TokenAsFloatOrZero(floats)));
        if (floats.Rest().size() >= before) break;
      }
      TOwnedList<THoekPunt> read;
      bool bad = false;
      ReadCorners(fields, "Corners", read, bad, untilEmpty);
      // Fatal, as a wrong corner list already shows that the model and the reader disagree on this
      // text; the trace carries the text and the mode.
      ASSERT_EQ(CornerPoints(read), corners);
      EXPECT_EQ(bad, expectedBad);
      TGeoSerie serie;
      ReadCoordinates(fields, serie, untilEmpty);
      ASSERT_TRUE(SameNumbers(coordinates, serie));
    }
  }
}

// Reads the link and line fixture with option byte 1, which leaves out drawings, notes, joints and
// routes. The electrical data must be complete all the same: the particulars of L1 and the three
// parts of V1 are still there.
TEST(KwReadTakLink, OptionByteKeepsOnlyTheUndeletedMark) {
  TTakRead r = ReadTak(912, "link_line.knf", 1);
  TLink* l1 = FindTak<TLink>(*r.Netwerk, "L1");
  ASSERT_NE(l1, nullptr);
  EXPECT_TRUE(l1->Presentaties.empty());
  // In a full read the first presentation of L1 is not deleted. With the presentations gone
  // nothing else would record that, so the branch itself carries the mark.
  EXPECT_TRUE(l1->ForceUndeleted);
  EXPECT_TRUE(l1->Notitie.empty());
  EXPECT_EQ(l1->Bijzonderheden.size(), 2u);
  TVerbinding* v1 = FindTak<TVerbinding>(*r.Netwerk, "V1");
  ASSERT_NE(v1, nullptr);
  EXPECT_TRUE(v1->Moffen.empty());
  EXPECT_TRUE(v1->GeoSeriesLijst.empty());
  EXPECT_EQ(v1->Verbindingdelen.size(), 3u);
}

// ---- [LINE] ----

TEST(KwReadTakLine, ReadsPartsJointsAndRoutes) {
  // The expectations are the same for the four versions. The fixture gives no part rating that the
  // test looks at, because ratings are the point where 9.9 differs and they have their own test
  // further down.
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "link_line.knf");
    TVerbinding* v = FindTak<TVerbinding>(*r.Netwerk, "V1");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Weerstandsymbool);
    EXPECT_EQ(v->EigenBmax, 80);
    ASSERT_EQ(v->Verbindingdelen.size(), 3u);  // the part before "#General" is ignored
    EXPECT_EQ(v->Verbindingdelen[0]->Omschrijving, "deel 1");
    EXPECT_EQ(v->Verbindingdelen[0]->X, 0.2);
    EXPECT_EQ(v->Verbindingdelen[1]->Lengte, 200);
    EXPECT_EQ(v->Verbindingdelen[2]->R, 0.5);
    // The part has its own R but no TR in the file. It must keep what a new part starts with and
    // not be cleared to 0 or take the value of the part before it.
    EXPECT_EQ(v->Verbindingdelen[2]->TR, 30);  // factory value of a new part

    // Gathers the years so that count, order and text are compared at once. A joint without a year
    // has an empty text and still takes its place in the list.
    std::vector<std::string> jaren;
    for (const auto& m : v->Moffen) jaren.push_back(m->Jaar);
    EXPECT_EQ(jaren, (std::vector<std::string>{"1974", "1974", "", "", ""}));
    ASSERT_NE(v->Moffen[0]->GeoPunt, nullptr);
    EXPECT_EQ(v->Moffen[0]->GeoPunt->X, 1.5);
    EXPECT_EQ(v->Moffen[0]->GeoPunt->Y, 2);

    // Each route stays a list of its own: two points in the first and one in the second. The fatal
    // checks come first because the lines below index into the lists.
    ASSERT_EQ(v->GeoSeriesLijst.size(), 2u);
    ASSERT_EQ(v->GeoSeriesLijst[0].size(), 2u);
    // Route points are kept as written. 1.5 would not survive the snap to a grid of 20 that corner
    // points get.
    EXPECT_EQ(v->GeoSeriesLijst[0][0]->X, 1.5);
    EXPECT_EQ(v->GeoSeriesLijst[0][1]->Y, 4);
    EXPECT_EQ(v->GeoSeriesLijst[1].size(), 1u);

    // V2 runs from A to A. The check turns it away, so the line must be absent from the network
    // and present in the messages.
    EXPECT_EQ(FindTak<TVerbinding>(*r.Netwerk, "V2"), nullptr);
    EXPECT_TRUE(Contains(r.Errors, "van- en naar-knooppunt gelijk;")) << ::testing::PrintToString(r.Errors);
  }
}

// ---- [CABLE] ----

TEST(KwReadTakCable, ReadsPartsWithTheirOwnTypes) {
  // A cable keeps a type for each part instead of one for the whole cable, so the test looks at
  // both parts and makes sure that values of one do not turn up in the other.
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "cable.knf");
    TKabel* k = FindTak<TKabel>(*r.Netwerk, "K1");
    ASSERT_NE(k, nullptr) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(k->DynModel, U'I');
    EXPECT_EQ(k->DynSecties, 1);
    EXPECT_EQ(k->MofFaalfrequentie, 0.01);
    ASSERT_EQ(k->Kabeldelen.size(), 2u);
    const TKabeldeel& d1 = *k->Kabeldelen[0];
    EXPECT_EQ(d1.Lengte, 100);
    EXPECT_EQ(d1.Parallel, 2);
    EXPECT_EQ(d1.Kabeltype->Naam, "150 Al");
    EXPECT_EQ(d1.Kabeltype->R, 0.2);  // the "#CableType" before the first part is ignored
    EXPECT_EQ(d1.Kabeltype->TR, 30);
    ASSERT_EQ(d1.GeoSerie.size(), 3u);  // both coordinate records into the same route
    EXPECT_EQ(d1.GeoSerie[2]->X, 5);
    const TKabeldeel& d2 = *k->Kabeldelen[1];
    // The name consists of two quote characters and is kept as that text; it is not turned into an
    // empty name.
    EXPECT_EQ(d2.Kabeltype->Naam, "\"\"");
    EXPECT_EQ(d2.Kabeltype->R, 0.4);
    EXPECT_EQ(d2.Kabeltype->TR, 20);
    EXPECT_EQ(d2.Kabeltype->Frequentie, 50);
    EXPECT_EQ(d2.Parallel, 1);
    EXPECT_EQ(d2.Rf, 1);
    EXPECT_EQ(d2.Jaar, "1999");
    ASSERT_EQ(k->Moffen.size(), 1u);
    EXPECT_EQ(k->Moffen[0]->Jaar, "1998");  // its own key, not the type text
    EXPECT_EQ(k->Moffen[0]->Faalfrequentie, 0.5);
    // The routes of the cable and the route inside a part are separate lists. The part above has
    // three points of its own, and they are not counted among these two.
    EXPECT_EQ(k->GeoSeriesLijst.size(), 2u);
    EXPECT_EQ(r.Guids.at(G("d1")), k);
    // K2 and K3 are rejected, so only K1 may have reached node A.
    EXPECT_EQ(FindKnoop(*r.Netwerk, "A")->FirstTakken.size(), 1u);
  }
}

// K2 has a dynamic model that cannot be read and is stopped by the value; K3 reads well but has no
// part and is stopped by the check. The wording of the message tells the two apart.
TEST(KwReadTakCable, RejectsBadDynModelAndCablesWithoutParts) {
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "cable.knf");
    EXPECT_EQ(r.Failed, 1);
    EXPECT_EQ(FindTak<TKabel>(*r.Netwerk, "K2"), nullptr);
    EXPECT_EQ(FindTak<TKabel>(*r.Netwerk, "K3"), nullptr);
    EXPECT_EQ(r.Errors,
              (TStringList{"Kabel K2 {00000000-0000-0000-0000-0000000000D2}: A - B: invalid value;",
                           "Kabel K3 {00000000-0000-0000-0000-0000000000D3} van A naar B: geen kabeldelen; "}));
  }
}

// The parts themselves must survive option byte 1, since they hold the electrical data. Only the
// route inside the part is left empty, along with the joints and the routes of the cable.
TEST(KwReadTakCable, OptionByteSkipsJointsAndRoutes) {
  TTakRead r = ReadTak(912, "cable.knf", 1);
  TKabel* k = FindTak<TKabel>(*r.Netwerk, "K1");
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->Moffen.empty());
  EXPECT_TRUE(k->GeoSeriesLijst.empty());
  EXPECT_TRUE(k->Kabeldelen[0]->GeoSerie.empty());
}

// ---- [TRANSFORMER] ----

TEST(KwReadTakTransformer, VoltageControlKeysPerVersion) {
  // Expected values per version. "entry1Pmin1" stands for element 1 of Pmin in load-dependent
  // entry 1, and so on; both the entries and the values inside them are counted from 1.
  struct Case {
    int32_t version;
    bool eigenAanwezig;
    int8_t status;
    int32_t entry1Pmin1;
    double entry1Umin1;
    int32_t entry2Pmin1;
    double entry2Umax2;
  };
  // The fixture holds numbered and unnumbered keys side by side, and each version must pick its
  // own. -100 and 0 are what an entry has when nothing was read into it: entry 1 shows them in
  // 9.12, where the unnumbered set is ignored, and entry 2 shows them in the older versions.
  const Case cases[] = {
      {912, true, 1, -100, 0, 50, 1.05},    // numbered sets; the unnumbered ones are not read
      {911, false, 2, -70, 0.98, -100, 0},  // one unnumbered set into entry 1
      {910, false, 2, -70, 0.98, -100, 0},
      {99, false, 2, -70, 0.98, -100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TTakRead r = ReadTak(c.version, "trafo.knf");
    TTrafo* t = FindTak<TTrafo>(*r.Netwerk, "T1");
    ASSERT_NE(t, nullptr) << ::testing::PrintToString(r.Errors);
    const TTrafoSpanningsRegeling& s = t->SpanningsRegeling;
    EXPECT_EQ(s.EigenAanwezig, c.eigenAanwezig);
    EXPECT_EQ(s.Status, c.status);
    EXPECT_EQ(s.Meetzijde, 2);
    EXPECT_EQ(s.Uset, 0.41);
    EXPECT_EQ(s.Belastingafhankelijk[1].Pmin[1], c.entry1Pmin1);
    EXPECT_EQ(s.Belastingafhankelijk[1].Umin[1], c.entry1Umin1);
    EXPECT_EQ(s.Belastingafhankelijk[2].Pmin[1], c.entry2Pmin1);
    EXPECT_EQ(s.Belastingafhankelijk[2].Umax[2], c.entry2Umax2);
    // No version reads a set into entry 3, so it must still hold its starting value; a reader that
    // is one entry off would change it.
    EXPECT_EQ(s.Belastingafhankelijk[3].Pmax[1], 100);
  }
}

// Run for 9.12 only. What the older versions do with the cooling and the thermal record differs
// and is covered by the tests through the reader entries.
TEST(KwReadTakTransformer, ReadsTypeThermalAndDynamicRecords) {
  TTakRead r = ReadTak(912, "trafo.knf");
  TTrafo* t = FindTak<TTrafo>(*r.Netwerk, "T1");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TrafoType->Naam, "400 kVA");
  EXPECT_EQ(t->TrafoType->Schak1, sD);
  EXPECT_EQ(t->TrafoType->Schak2, sYN);
  EXPECT_EQ(t->TrafoType->Klok, 5);
  EXPECT_EQ(t->TrafoType->Pk, 4.6);
  EXPECT_EQ(t->Trapstand, 2);
  EXPECT_EQ(t->Thermisch.Paper.Condition, icWithAir_Moist0_5);
  EXPECT_EQ(t->Thermisch.Ambient.EnclosureType, etOutside);  // always assigned, missing key
  EXPECT_EQ(t->Thermisch.x, 0.9);
  // 1.3 is also the value of a new transformer, whereas 0.9 for x comes from the record. The pair
  // shows that a thermal record changes the keys it names and leaves the others.
  EXPECT_EQ(t->Thermisch.y, 1.3);
  EXPECT_EQ(t->Dynamischen.KnikFlux[2], 1.1);
  EXPECT_EQ(t->Dynamischen.KnikFlux[1], 1.04);
  TTrafo* t3 = FindTak<TTrafo>(*r.Netwerk, "T3");
  ASSERT_NE(t3, nullptr);
  EXPECT_EQ(t3->Thermisch.Ambient.EnclosureType, etKiosk);
  EXPECT_EQ(r.Guids.at(G("e1")), t);
}

// T2 has a fraction in a numbered limit that must be a whole number. 9.12 reads that key and
// rejects the transformer. 9.11 does not know numbered keys, so it does not look at the value and
// T2 is accepted.
TEST(KwReadTakTransformer, FractionalNumberedLimitRejectsOnlyIn912) {
  TTakRead r912 = ReadTak(912, "trafo.knf");
  EXPECT_EQ(FindTak<TTrafo>(*r912.Netwerk, "T2"), nullptr);
  // Fatal because the next line takes the first message, and that would not exist if T2 had been
  // accepted.
  ASSERT_FALSE(r912.Errors.empty());
  EXPECT_EQ(r912.Errors[0], "Transformator T2 {00000000-0000-0000-0000-0000000000E2}: A - D: invalid value;");
  TTakRead r911 = ReadTak(911, "trafo.knf");
  TTrafo* t2 = FindTak<TTrafo>(*r911.Netwerk, "T2");
  ASSERT_NE(t2, nullptr) << ::testing::PrintToString(r911.Errors);             // "Dy" is no failure either
  EXPECT_EQ(r911.Errors.size(), 1u) << ::testing::PrintToString(r911.Errors);  // only S3
}

// T1 names a master, two earthing nodes and a control node. The control node and the second
// earthing node have other targets than the first, so roles that are mixed up show as a wrong
// pointer. One GUID belongs to no object: that field stays null and the transformer is kept.
TEST(KwReadTakTransformer, ForwardReferencesResolveAfterTheLastLine) {
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "trafo.knf");
    TTrafo* t1 = FindTak<TTrafo>(*r.Netwerk, "T1");
    TTrafo* t3 = FindTak<TTrafo>(*r.Netwerk, "T3");
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t3, nullptr);
    const TTrafoSpanningsRegeling& s = t1->SpanningsRegeling;
    ExpectReference(*t1, "meestertrafo", G("e3"), s.MeesterTrafo, t3);  // defined later in the file
    ExpectReference(*t1, "aardingsknooppunt1", G("a2"), t1->AardingsKnooppunt1, FindKnoop(*r.Netwerk, "B"));
    ExpectReference(*t1, "aardingsknooppunt2", G("99"), t1->AardingsKnooppunt2, nullptr);  // names nothing
    ExpectReference(*t1, "spanningsregelknooppunt", G("a4"), s.RegelKnooppunt, FindKnoop(*r.Netwerk, "D"));
    EXPECT_EQ(ParkedCount(*t3), 0);  // no keys, nothing parked
  }
}

// ---- [SPECIAL TRANSFORMER] ----

TEST(KwReadTakSpecialTransformer, ReadsTypeTapTableAndControls) {
  // Most of the record is the same in the four versions; the one exception, the key that says
  // whether the transformer has its own control, is written into the expectation as a condition on
  // the version.
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "trafo.knf");
    TSpecialTrafo* s = FindTak<TSpecialTrafo>(*r.Netwerk, "S1");
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(s->SpecialTrafoType->Soort, stSpaarYNa0);
    EXPECT_EQ(s->SpecialTrafoType->Naam, "Auto");
    // Each of the three rows sets another column: Uk in the first, Pk in the second, Z0 in the
    // third. A value in the wrong column, or one carried over from the row before, is seen at
    // once; the Uk of the second row must be 0.
    ASSERT_EQ(s->Trapstand_Uk_Pk_Z0.size(), 3u);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[0].Trapstand, 1);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[0].Uk, 5);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[1].Pk, 6);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[1].Uk, 0);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[2].Z0, 7);
    EXPECT_EQ(s->SpanningsRegeling.EigenAanwezig, version >= 912);  // "OwnPresent" against "Present"
    EXPECT_EQ(s->SpanningsRegeling.Status, 1);
    EXPECT_EQ(s->SpanningsRegeling.Pmin[1], 40);
    EXPECT_EQ(s->SpanningsRegeling.Umax[2], 1.1);
    EXPECT_TRUE(s->VermogensRegeling.Aanwezig);
    EXPECT_EQ(s->VermogensRegeling.Pmin, -5);
    EXPECT_EQ(FindTak<TSpecialTrafo>(*r.Netwerk, "S3"), nullptr);  // "Sort:Booster"
    ASSERT_FALSE(r.Errors.empty());
    // The last message is taken instead of the whole list, because in 9.12 transformer T2 of the
    // same fixture adds a message before this one.
    EXPECT_EQ(r.Errors.back(),
              "Speciale transformator S3 {00000000-0000-0000-0000-000000000093}: A - B: invalid value;");
  }
}

TEST(KwReadTakSpecialTransformer, ZeroSequenceValuesPerVersion) {
  // 9.12 reads the keys; the older versions ignore them and take the
  // particulars, then derive what is still 0 from Z0 / (Unom1^2 / Snom) = 2 / 20.
  TTakRead r912 = ReadTak(912, "trafo.knf");
  const TSpecialTrafotype& a912 = *FindTak<TSpecialTrafo>(*r912.Netwerk, "S1")->SpecialTrafoType;
  EXPECT_EQ(a912.Uk0_12, 0);
  EXPECT_EQ(a912.Uk0_13, 3);
  const TSpecialTrafotype& b912 = *FindTak<TSpecialTrafo>(*r912.Netwerk, "S2")->SpecialTrafoType;
  EXPECT_EQ(b912.Uk0_12, 0);

  // Worked out for S1: 2 / 20 is 0.1, so Uk0_12 becomes 10 percent, and the two others get half of
  // it, 5. S2 brings 7 for Uk0_12 in its particulars. That value stays, and only Uk0_13, which is
  // still 0, is derived.
  for (int32_t version : {99, 910, 911}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "trafo.knf");
    const TSpecialTrafotype& a = *FindTak<TSpecialTrafo>(*r.Netwerk, "S1")->SpecialTrafoType;
    EXPECT_DOUBLE_EQ(a.Uk0_12, 10);
    EXPECT_DOUBLE_EQ(a.Uk0_13, 5);
    EXPECT_DOUBLE_EQ(a.Uk0_23, 5);
    const TSpecialTrafotype& b = *FindTak<TSpecialTrafo>(*r.Netwerk, "S2")->SpecialTrafoType;
    EXPECT_DOUBLE_EQ(b.Uk0_12, 7);
    EXPECT_DOUBLE_EQ(b.Uk0_13, 5);
  }
}

// Derivation divides by Snom and then by the base impedance, so zeros and very large values can
// give infinity or not-a-number. Such results must not reach the type, where later calculations
// would carry them on.
TEST(KwReadTakSpecialTransformer, Uk0StaysZeroWithoutAFiniteBaseImpedance) {
  // Unom1 or Snom 0, or a quotient that overflows, gives no derived values.
  const char* types[] = {"Snom:0 Unom1:10 Z0:2", "Snom:5 Unom1:0 Z0:2", "Snom:5 Unom1:10 Z0:1e308"};
  // The three rows fail at different points. Snom 0 makes 10 * 10 / 0 infinite. Unom1 0 makes the
  // base impedance 0, and 2 / 0 is infinite. In the last row the base is 20, but 1e308 / 20 * 100
  // would be 5e308, above the largest double of about 1.8e308.
  for (const char* type : types) {
    SCOPED_TRACE(type);
    const std::string a = "{00000000-0000-0000-0000-0000000000a1}";
    const std::string b = "{00000000-0000-0000-0000-0000000000a2}";
    // The text starts with "[NODE]" and has no version line; the section walk does not need one.
    // The Snom of "#General" stays at 5 in the three rows, and only the type record varies.
    const TTextLines lines{"[NODE]",
                            "#General GUID:" + a + " Name:A Unom:10",
                            "#General GUID:" + b + " Name:B Unom:10",
                            "[SPECIAL TRANSFORMER]",
                            "#General Node1:" + a + " Node2:" + b + " Name:S Snom:5",
                            "#SpecialTransformerType Sort:4 Uknom:5 Unom2:10 " + std::string(type)};
    // 9.12 is left out because it reads the zero-sequence keys and derives nothing.
    for (int32_t version : {99, 910, 911}) {
      TTakRead r = ReadTakLines(version, lines);
      const TSpecialTrafo* s = FindTak<TSpecialTrafo>(*r.Netwerk, "S");
      ASSERT_NE(s, nullptr) << version << ::testing::PrintToString(r.Errors);
      EXPECT_EQ(s->SpecialTrafoType->Uk0_12, 0);
      EXPECT_EQ(s->SpecialTrafoType->Uk0_13, 0);
      EXPECT_EQ(s->SpecialTrafoType->Uk0_23, 0);
    }
  }
}

// ---- [REACTANCECOIL] ----

TEST(KwReadTakReactanceCoil, ReadsItsType) {
  // The type name, its short name and the ratings sit in the type object of the coil. The coil
  // itself is found both by name and by GUID, which shows that it was entered as an accepted
  // branch.
  TTakRead r = ReadTak(912, "trafo.knf");
  TSmoorSpoel* s = FindTak<TSmoorSpoel>(*r.Netwerk, "R1");
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(r.Errors);
  EXPECT_EQ(s->SmoorSpoelType->Naam, "XL 10");
  EXPECT_EQ(s->SmoorSpoelType->ShortNaam, "XL");
  EXPECT_EQ(s->SmoorSpoelType->Inom, 400);
  EXPECT_EQ(s->SmoorSpoelType->X, 0.5);
  EXPECT_EQ(s->SmoorSpoelType->Ik2s, 20);
  EXPECT_EQ(r.Guids.at(G("81")), s);
}

// ---- [THREEWINDINGSTRANSFORMER] ----

TEST(KwReadTakThreeWindings, ReadsKeysPresentationsAndLinks) {
  // A three-winding transformer is not a branch: it has a list of its own in the network and lists
  // of its own at its three nodes, so it is looked up with a separate function.
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "dwtrafo.knf");
    TDwTrafo* d = FindDwTrafo(*r.Netwerk, "D1");
    ASSERT_NE(d, nullptr) << ::testing::PrintToString(r.Errors);
    TKnooppunt* e = FindKnoop(*r.Netwerk, "E");
    EXPECT_EQ(d->ThirdKnoop, e);
    EXPECT_FALSE(d->ThirdClosed);
    EXPECT_EQ(d->Trapstand_i, 2);
    EXPECT_EQ(d->DwTrafotype->Naam, "DW");
    EXPECT_EQ(d->DwTrafotype->Schak1, sD);
    EXPECT_EQ(d->DwTrafotype->Schak3, sZN);
    EXPECT_EQ(d->DwTrafotype->Klok12, 1);
    // Four transformers are in the fixture and two are accepted. D1 must come first, and the
    // rejected ones must not appear in the list of node E.
    ASSERT_EQ(e->ThirdDwTrafos.size(), 2u);
    EXPECT_EQ(e->ThirdDwTrafos[0], d);
    EXPECT_EQ(FindKnoop(*r.Netwerk, "A")->FirstDwTrafos.size(), 2u);
    EXPECT_EQ(r.Guids.at(G("71")), d);

    ASSERT_EQ(d->Presentaties.size(), 2u);
    auto* p1 = CheckedCast<TDwTrafoPresentatie>(d->Presentaties[0].get());
    // The position is a single point beside the three corner lists, and it may be negative.
    EXPECT_EQ(std::make_pair(p1->Positie->X, p1->Positie->Y), std::make_pair(100, -60));
    EXPECT_EQ(p1->TekstStijl, 3);
    EXPECT_FALSE(p1->Deleted);
    EXPECT_NE(p1->ThirdKnooppuntPresentatie, nullptr);
    auto* p2 = CheckedCast<TDwTrafoPresentatie>(d->Presentaties[1].get());
    EXPECT_EQ(p2->TekstStijl, 2);              // the key the writers use
    EXPECT_TRUE(p2->Deleted && p2->Unplaced);  // no third corners
  }
}

TEST(KwReadTakThreeWindings, VoltageControlPerVersion) {
  for (int32_t version : {99, 910, 911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "dwtrafo.knf");
    TDwTrafo* d = FindDwTrafo(*r.Netwerk, "D1");
    ASSERT_NE(d, nullptr);
    const TDwTrafoSpanningsRegeling& s = d->SpanningsRegeling;
    // Both spellings stand in the fixture with different numbers. 9.12 reads measuring side 3 and
    // fills entry 3; older versions read side 2 and fill entry 1. In each case the limit of the
    // other spelling has to stay 0.
    const bool k912 = version >= 912;
    EXPECT_EQ(s.EigenAanwezig, k912);
    EXPECT_EQ(s.Meetzijde, k912 ? 3 : 2);
    EXPECT_EQ(s.Belastingafhankelijk[3].Umax[2], k912 ? 1.05 : 0);
    EXPECT_EQ(s.Belastingafhankelijk[1].Umax[2], k912 ? 0 : 1.07);
    ExpectReference(*d, "meestertrafo", G("74"), s.MeesterTrafo, FindDwTrafo(*r.Netwerk, "D4"));
    EXPECT_EQ(ParkedCount(*d), d->DevObject[1].Parked ? 1 : 0);  // one master key per version
  }
}

// D2 lacks its third node and is stopped by the check, whose message shows "?" in the place of
// that node. D3 has a position that cannot be read and gets the short message with all three
// names.
TEST(KwReadTakThreeWindings, RejectsMissingNodeAndBadPosition) {
  TTakRead r = ReadTak(912, "dwtrafo.knf");
  EXPECT_EQ(r.Failed, 1);
  EXPECT_EQ(FindDwTrafo(*r.Netwerk, "D2"), nullptr);
  EXPECT_EQ(FindDwTrafo(*r.Netwerk, "D3"), nullptr);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst.size(), 2u);
  EXPECT_EQ(r.Errors, (TStringList{"Driewikkelingstransformator D2 {00000000-0000-0000-0000-000000000072} van A naar "
                                   "D en ?: derde knooppunt niet toegekend; ",
                                   "Driewikkelingstransformator D3 {00000000-0000-0000-0000-000000000073}: A - D - E: "
                                   "invalid value;"}));
}

// ---- Checks that reach other objects ----

TEST(KwReadTakLink, CheckAlignsTheVoltageOfTheLinkedNode) {
  // Written as lines in the test because it needs two nodes whose voltages differ slightly, 10 and
  // 10.3, with a link between them.
  const std::string a = "{00000000-0000-0000-0000-0000000000a1}";
  const std::string f = "{00000000-0000-0000-0000-0000000000a6}";
  const TTextLines lines{
      "[NODE]", "#General GUID:" + a + " Name:A Unom:10", "#General GUID:" + f + " Name:F Unom:10.3", "[LINK]",
      "#General GUID:{00000000-0000-0000-0000-0000000000b9} Node1:" + a + " Node2:" + f + " Name:L9"};
  TTakRead r = ReadTakLines(912, lines);
  EXPECT_EQ(r.Failed, 0) << ::testing::PrintToString(r.Errors);
  ASSERT_NE(FindTak<TLink>(*r.Netwerk, "L9"), nullptr);
  // The check changes an object outside the link: the second node takes the voltage of the first,
  // 10.3 becomes 10, and no message or failure follows. Code that looks at nodes must therefore
  // expect their voltage to change while links are read.
  EXPECT_EQ(FindKnoop(*r.Netwerk, "F")->Unom, 10);
  EXPECT_EQ(FindKnoop(*r.Netwerk, "A")->Unom, 10);
}

// ---- The whole read through the reader entries ----

// The fixtures read through the reader entry of each version give the same
// objects and messages as the section readers on their own.
TEST(KwReadTakEntry, FixturesThroughTheReaderEntries) {
  // Branches first, then three-winding transformers, each in list order, so the comparison also
  // notices objects that were accepted in another order.
  auto names = [](const TNetwerk& N) {
    std::vector<std::string> out;
    for (const auto& t : N.TakLijst) out.push_back(t->Naam);
    for (const auto& d : N.DwTrafoLijst) out.push_back(d->Naam);
    return out;
  };
  const std::pair<int32_t, TReaderEntry> entries[] = {{99, ReaderOf(K99)},
                                                          {910, ReaderOf(K910)},
                                                          {911, ReaderOf(K911)},
                                                          {912, ReaderOf(K912)}};
  // Four fixtures times four versions. The short walk at the top of the tests is a copy of what
  // the entries do, and this comparison is what keeps the two in step.
  for (const char* fixture : {"link_line.knf", "cable.knf", "trafo.knf", "dwtrafo.knf"}) {
    for (const auto& [version, entry] : entries) {
      SCOPED_TRACE(std::string(fixture) + " " + std::to_string(version));
      // The first line is replaced by the tag of the version under test, because the fixtures
      // carry one fixed tag. The section walk skips this line, so both reads can be given the same
      // lines.
      const TTextLines lines = testing::WithFirstLine(testing::FixtureLines("ketmar/kw/" + std::string(fixture)),
                                                      TagOf(VersionRecord(version).Version));
      ASSERT_FALSE(lines.empty());
      auto full = testing::ReadWith(entry, lines);
      // Skipping returns from the whole test and not just from this round, so the remaining
      // fixtures and versions are not compared either.
      if (Contains(full.Errors, "ReadNodeSection")) GTEST_SKIP() << "the node section reader is not built yet";
      TTakRead own = ReadTakLines(version, lines);
      EXPECT_EQ(full.Errors, own.Errors);
      EXPECT_EQ(full.Failed, own.Failed);
      EXPECT_EQ(names(*full.Netwerk), names(*own.Netwerk));
    }
  }
}

// ---- 9.7 to 9.10 through their reader entries ----

struct TOldVersion {
  // A reader entry and the tag that belongs in the first line of its input. They have to match, as
  // the entry is handed the text with this tag in front.
  TReaderEntry Entry;
  const char* Tag;
};
// Constants of the namespace, so the tables below can hold references to them without a question
// of lifetime.
constexpr TOldVersion kOld97{ReaderOf(K97), "K9.7"};
constexpr TOldVersion kOld98{ReaderOf(K98), "K9.8"};
constexpr TOldVersion kOld99{ReaderOf(K99), "K9.9"};
constexpr TOldVersion kOld910{ReaderOf(K910), "K9.10"};

// A sheet and four drawn nodes: A and B at 10 kV, D and E at 0.4 kV.
constexpr const char* kOldNodes =
    "[SHEET]\n#General GUID:{00000000-0000-0000-0000-0000000000f1} Name:S\n[]\n"
    "[NODE]\n"
    "#General GUID:{00000000-0000-0000-0000-0000000000a1} Name:A Unom:10\n"
    "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:0 Y:0\n"
    "#General GUID:{00000000-0000-0000-0000-0000000000a2} Name:B Unom:10\n"
    "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:200 Y:0\n"
    "#General GUID:{00000000-0000-0000-0000-0000000000a4} Name:D Unom:0.4\n"
    "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:0 Y:200\n"
    "#General GUID:{00000000-0000-0000-0000-0000000000a5} Name:E Unom:0.4\n"
    "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:200 Y:200\n"
    "[]\n";

// The "#General" head of a branch from node 1 to node 2 (GUID suffixes) and
// its presentation: every object of these tests is drawn.
std::string Branch(std::string_view Suffix, std::string_view Name, std::string_view Keys,
                   std::string_view Node2 = "a2") {
  // Gives two lines and ends with a line break, so further records can be put straight behind it.
  // The caller supplies the section header. Node 1 is fixed to A, the keys go into "#General", and
  // both suffixes must be two hexadecimal digits. The drawing runs from (0 0) to (200 0),
  // whichever second node is named.
  return "#General GUID:{00000000-0000-0000-0000-0000000000" + std::string(Suffix) +
         "} Node1:{00000000-0000-0000-0000-0000000000a1} Node2:{00000000-0000-0000-0000-0000000000" +
         std::string(Node2) + "} Name:" + std::string(Name) + " " + std::string(Keys) +
         "\n#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} FirstCorners:'{(0 0) }' "
         "SecondCorners:'{(200 0) }'\n";
}

// Puts the tag, "NETWORK" and the sheet with its four nodes in front, so a test supplies only its
// own sections, each with its header. GUIDs f1, a1, a2, a4 and a5 are taken by that head.
testing::TReadResult ReadOld(const TOldVersion& V, const std::string& Sections) {
  return testing::ReadWith(V.Entry, testing::TextLines(std::string(V.Tag) + "\nNETWORK\n" + kOldNodes + Sections));
}

// 9.9 rates a line part up to three times and keeps the smallest positive
// rating; the others are named in the line's note, which a later "#Note"
// replaces. 9.10 reads the one rating "Inom". A part left without a rating
// is raised to 1 by the check.
TEST(KwReadOldLine, RatingOfALinePartPerVersion) {
  // The sentence that the check writes into the note of the line when it raises a rating of 0. It
  // names the part by its number, counted from 1.
  const std::string raised = "Aanpassing van verbindingdeel 1: Inom: 0 --> 1";
  struct Case {
    const TOldVersion& version;
    const char* part;
    const char* after;
    double inom;
    std::string note;
  };
  // First row: the smallest rating above 0 is 250, so 300 and 400 are dropped and named in the
  // note. With equal ratings nothing is lost and there is no note. With 0 and -5 no rating is
  // above 0, the larger one, 0, is kept and the check makes it 1.
  const Case cases[] = {
      {kOld99, "Inom1:300 Inom2:250 Inom3:400", "", 250, "Inom1 (300 A) & Inom3 (400 A) zijn vervallen."},
      {kOld99, "Inom2:200 Inom3:150", "", 150, "Inom2 (200 A) is vervallen."},
      {kOld99, "Inom1:300", "", 300, ""},
      {kOld99, "Inom1:250 Inom2:250", "", 250, ""},
      {kOld99, "Inom1:0 Inom2:-5", "", 1, raised},  // none above 0: the largest, then the check
      {kOld99, "", "", 1, raised},
      {kOld99, "Inom:500", "", 1, raised},  // not a 9.9 key
      {kOld99, "Inom1:300 Inom2:250 Inom3:400", "#Note Text:own\n", 250, "own"},
      {kOld910, "Inom:500 Inom1:300", "", 500, ""},
      {kOld910, "Inom1:300", "", 1, raised},  // not a 9.10 key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version.Tag) + " " + c.part);
    auto r = ReadOld(c.version, "[LINE]\n" + Branch("c1", "V1", "") + "#LinePart R:0.1 X:0.2 Length:100 " +
                                    c.part + "\n" + c.after);
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
    const auto* v = CheckedCast<TVerbinding>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(v->Verbindingdelen[0]->Inom, c.inom);
    // The note is compared in full, also where it must be empty: a single rating or two equal ones
    // may not produce a sentence about dropped ratings. In the row with "#Note" the text of the
    // file takes the place of that sentence.
    EXPECT_EQ(v->Notitie, c.note);
    EXPECT_EQ(r.Failed, 0);
  }
}

// A rating must be a finite number even if it would not be the one chosen: in the first case 300
// is usable, but "x" still rejects the line. "1e999" has the form of a number and is too large for
// a double.
TEST(KwReadOldLine, ABadRatingRejectsTheLine) {
  const std::pair<const TOldVersion&, const char*> cases[] = {
      {kOld99, "Inom1:300 Inom3:x"}, {kOld910, "Inom:x"}, {kOld99, "Inom1:1e999"}};
  for (const auto& [version, part] : cases) {
    auto r = ReadOld(version, "[LINE]\n" + Branch("c1", "V1", "") + "#LinePart R:0.1 " + part + "\n");
    EXPECT_TRUE(r.Netwerk->TakLijst.empty()) << version.Tag << part;
    EXPECT_EQ(r.Errors, TStringList{"Verbinding V1 {00000000-0000-0000-0000-0000000000C1}: A - B: invalid value;"})
        << version.Tag << part;
  }
}

// Lines, cables and the transformers of 9.9 and 9.10 keep their load rates
// (the 9.9 line too, so that its stored rates reach the output); links and
// reactance coils of every version from 9.9 on read none.
TEST(KwReadOldTak, LoadRatesPerBranchKind) {
  // One branch of each kind, with the rates chosen so that each field has its own number. The
  // branches are accepted in section order, so index 0 is the link, 1 the line, 2 the cable and 3
  // the coil.
  const std::string sections =
      "[LINK]\n" + Branch("b1", "L1", "LoadrateMax:50") + "[LINE]\n" +
      Branch("c1", "V1", "LoadrateMax:80 LoadrateMaxWinter:85 LoadrateMaxmax:110 LoadrateMaxmaxWinter:120") +
      "#LinePart R:0.1 Inom1:200\n[CABLE]\n" + Branch("d1", "K1", "LoadrateMaxmax:130") +
      "#CablePart Length:10\n#CableType Unom:10 R:0.2 Inom0:100\n"
      "[REACTANCECOIL]\n" + Branch("81", "R1", "LoadrateMax:60 ReactanceCoilType:X") +
      "#ReactanceCoilType Unom:10 Inom:400 X:0.5\n";
  for (const TOldVersion& v : {kOld99, kOld910}) {
    SCOPED_TRACE(v.Tag);
    auto r = ReadOld(v, sections);
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 4u) << ::testing::PrintToString(r.Errors);
    const TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.TakLijst[0]->EigenBmax, 0);  // link
    EXPECT_EQ(n.TakLijst[1]->EigenBmax, 80);
    EXPECT_EQ(n.TakLijst[1]->EigenBmax_winter, 85);
    EXPECT_EQ(n.TakLijst[1]->EigenBmaxmax, 110);
    EXPECT_EQ(n.TakLijst[1]->EigenBmaxmax_winter, 120);
    EXPECT_EQ(n.TakLijst[2]->EigenBmaxmax, 130);
    EXPECT_EQ(n.TakLijst[3]->EigenBmax, 0);  // coil

    // The 9.9 line's rate reaches a K9.12 file.
    std::string out;
    WriteKeywordNetwerk(n, false, TargetOf(K912), out);
    // The search is limited to the line of V1, from its name to the next line break, because other
    // branches in the output may have a rate of their own.
    const size_t line = out.find("Name:'V1'");
    ASSERT_NE(line, std::string::npos);
    // The blank after 80 closes the number, so 800 would not match, and the colon after
    // "LoadrateMax" keeps "LoadrateMaxmax" and the winter keys from matching.
    EXPECT_NE(out.substr(line, out.find('\n', line) - line).find("LoadrateMax:80 "), std::string::npos) << out;

    // A rate that is no number rejects the line in both versions.
    auto bad = ReadOld(v, "[LINE]\n" + Branch("c2", "V2", "LoadrateMaxWinter:x") + "#LinePart R:0.1\n");
    EXPECT_EQ(bad.Errors, TStringList{"Verbinding V2 {00000000-0000-0000-0000-0000000000C2}: A - B: invalid value;"});
    EXPECT_EQ(bad.Failed, 1);
  }
}

// "DynModel" is one character, counted in characters: a letter of two bytes
// is one. A coil without a type record takes the voltage of its first node
// from the check.
TEST(KwReadOldTak, CableModelLetterAndCoilWithoutType) {
  for (const TOldVersion& v : {kOld97, kOld98, kOld99, kOld910}) {
    SCOPED_TRACE(v.Tag);
    // The two bytes C3 and A9 are the letter U+00E9 in UTF-8. The text literal ends right behind
    // them, since a hexadecimal escape takes in as many hexadecimal digits as follow.
    auto r = ReadOld(v, "[CABLE]\n" + Branch("d1", "K1", "DynModel:\xC3\xA9") +
                            "#CablePart Length:10\n#CableType Unom:10 R:0.2 Inom0:100\n"
                            "[REACTANCECOIL]\n" + Branch("81", "R1", ""));
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get())->DynModel, U'\u00E9');
    // The coil has no type record, so its type starts without a usable voltage. Its first node is
    // A, and 10 is the voltage of A.
    EXPECT_EQ(CheckedCast<TSmoorSpoel>(r.Netwerk->TakLijst[1].get())->SmoorSpoelType->Unom, 10);
  }
}

// The seven thermal constants a cooling selects.
struct TThermalRow {
  // The constants are compared as one row, because a cooling sets them together; a mixture of two
  // rows would be wrong even if each single value occurs somewhere.
  double x, y, k11, k21, k22;
  int32_t tto, ttw;
};

TThermalRow RowOf(const TTrafoThermisch& T) { return {T.x, T.y, T.k11, T.k21, T.k22, T.tto, T.ttw}; }

// Compares the doubles exactly. That works here because both sides come from the same decimal
// constants without any calculation between them.
bool operator==(const TThermalRow& A, const TThermalRow& B) {
  return A.x == B.x && A.y == B.y && A.k11 == B.k11 && A.k21 == B.k21 && A.k22 == B.k22 && A.tto == B.tto &&
         A.ttw == B.ttw;
}

// A transformer from A to D, so its 10 and 0.4 kV fit the nodes. The two arguments go to different
// places: the first adds keys to "#General", the second adds whole records after the type. A
// second "#TransformerType" there adds to the type already read.
std::string TrafoSection(std::string_view General, std::string_view Records = "") {
  return "[TRANSFORMER]\n" + Branch("e1", "T1", "TransformerType:T Snom:0.4 " + std::string(General), "a4") +
         "#TransformerType Snom:0.4 Unom1:10 Unom2:0.4 Uk:4 Pk:4.6\n" + std::string(Records);
}

// 9.9 names the cooling in "#General" and has no "#Thermal" record; the word
// selects the constants and is not kept. 9.10 reads "#Thermal" without the
// rated gradients and rises, and no cooling word.
TEST(KwReadOldTrafo, CoolingWordAndThermalRecordPerVersion) {
  // The starting point is asked from the factory and used for the rows without a cooling. The
  // temporary transformer lives until the end of the statement, and the row is a copy, so nothing
  // refers to it afterwards.
  const TThermalRow onan = RowOf(CreateTrafo(nullptr, nullptr, nullptr)->Thermisch);
  struct Case {
    const TOldVersion& version;
    const char* general;
    TThermalRow row;
  };
  // The word is matched without regard to capitals, and an empty word counts as no word. 9.10 does
  // not know the key, so even "xyz" changes nothing there, while 9.9 rejects the same word further
  // down.
  const Case cases[] = {
      {kOld99, "CoolingType:ONAF", {0.8, 1.3, 0.5, 2, 2, 150, 7}},
      {kOld99, "CoolingType:sonan", {0.8, 1.6, 1, 1, 2, 180, 4}},
      {kOld99, "CoolingType:Od", {1, 2, 1, 1, 1, 90, 7}},
      {kOld99, "", onan},
      {kOld99, "CoolingType:''", onan},
      {kOld910, "CoolingType:xyz", onan},  // not a 9.10 key
  };
  // Sets x, "to" and "tw", and also two rated values that 9.10 must leave alone. Each number
  // differs from the factory's value, so each key that is read can be seen.
  const std::string thermal = "#Thermal x:0.9 to:99 tw:3 RatedTopOilRise:70 RatedWindingOilGradient:1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version.Tag) + " " + c.general);
    auto r = ReadOld(c.version, TrafoSection(c.general));
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
    EXPECT_TRUE(RowOf(CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get())->Thermisch) == c.row);
  }
  // Pins the factory row itself. Without this line a changed factory would move the expectation
  // along with the result, and the rows compared with it would still pass.
  EXPECT_EQ(onan, (TThermalRow{0.8, 1.3, 0.5, 2, 2, 210, 10}));  // the onan row

  auto bad = ReadOld(kOld99, TrafoSection("CoolingType:xyz"));
  EXPECT_EQ(bad.Errors, TStringList{"Transformator T1 {00000000-0000-0000-0000-0000000000E1}: A - D: invalid value;"});

  // The thermal record is present and must have no effect: the row is that of the cooling word,
  // with 150 and 7, and not 99 and 3.
  auto r99 = ReadOld(kOld99, TrafoSection("CoolingType:onaf", thermal));
  ASSERT_EQ(r99.Netwerk->TakLijst.size(), 1u);
  EXPECT_TRUE(RowOf(CheckedCast<TTrafo>(r99.Netwerk->TakLijst[0].get())->Thermisch) ==
              (TThermalRow{0.8, 1.3, 0.5, 2, 2, 150, 7}));  // "#Thermal" is no 9.9 record
  auto r910 = ReadOld(kOld910, TrafoSection("", thermal));
  ASSERT_EQ(r910.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r910.Errors);
  const TTrafoThermisch& t = CheckedCast<TTrafo>(r910.Netwerk->TakLijst[0].get())->Thermisch;
  // x, "to" and "tw" come from the record; the four others are still those of the factory row.
  EXPECT_TRUE(RowOf(t) == (TThermalRow{0.9, 1.3, 0.5, 2, 2, 99, 3}));
  // The record says 70 and 1. The values 60 and 14.5 show that the two keys were passed over and
  // the starting values kept.
  EXPECT_EQ(t.RatedTopOilRise, 60);  // read from 9.11 on
  EXPECT_EQ(t.RatedWindingOilGradient, 14.5);
}

// The minimum and maximum short-circuit voltage and losses of a transformer
// type are read from 9.10 on, those of a three-winding type from 9.11 on: a
// value the version does not read is no bad value either.
TEST(KwReadOldTrafo, TypeRangesPerVersion) {
  // "Uk23max:x" is a tripwire: a version that reads this key would reject D1. As both versions
  // accept it, the key was not looked at, and "Uk12min:4" must not show up in the type.
  const std::string dw =
      "[THREEWINDINGSTRANSFORMER]\n"
      "#General GUID:{00000000-0000-0000-0000-000000000071} Node1:{00000000-0000-0000-0000-0000000000a1} "
      "Node2:{00000000-0000-0000-0000-0000000000a4} Node3:{00000000-0000-0000-0000-0000000000a5} Name:D1\n"
      "#ThreewindingsTransformerType Snom1:10 Snom2:10 Snom3:10 Unom1:10 Unom2:0.4 Unom3:0.4 Uk12:5 Uk13:5 "
      "Uk23:5 Uk12min:4 Uk23max:x\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:100 Y:100 FirstCorners:'{(0 0) }' "
      "SecondCorners:'{(0 200) }' ThirdCorners:'{(200 200) }'\n";
  // "Pkmin:x" does the same for the two-winding type: 9.9 accepts the transformer because it does
  // not know the key.
  auto r99 = ReadOld(kOld99, TrafoSection("", "#TransformerType Ukmin:3 Pkmin:x\n") + dw);
  ASSERT_EQ(r99.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r99.Errors);
  const TTrafotype& t99 = *CheckedCast<TTrafo>(r99.Netwerk->TakLijst[0].get())->TrafoType;
  EXPECT_EQ(t99.Ukmin, 0);
  EXPECT_EQ(t99.Pkmin, 0);
  ASSERT_EQ(r99.Netwerk->DwTrafoLijst.size(), 1u) << ::testing::PrintToString(r99.Errors);
  EXPECT_EQ(r99.Netwerk->DwTrafoLijst[0]->DwTrafotype->Uk12min, 0);

  auto r910 = ReadOld(kOld910, TrafoSection("", "#TransformerType Ukmin:3 Ukmax:5 Pkmax:5\n") + dw);
  ASSERT_EQ(r910.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r910.Errors);
  const TTrafotype& t910 = *CheckedCast<TTrafo>(r910.Netwerk->TakLijst[0].get())->TrafoType;
  EXPECT_EQ(t910.Ukmin, 3);
  EXPECT_EQ(t910.Ukmax, 5);
  EXPECT_EQ(t910.Pkmax, 5);
  ASSERT_EQ(r910.Netwerk->DwTrafoLijst.size(), 1u) << ::testing::PrintToString(r910.Errors);
  EXPECT_EQ(r910.Netwerk->DwTrafoLijst[0]->DwTrafotype->Uk12min, 0);
  // The same "Pkmin:x" now rejects the transformer, because 9.10 does read the key.
  auto bad = ReadOld(kOld910, TrafoSection("", "#TransformerType Pkmin:x\n"));
  EXPECT_EQ(bad.Errors, TStringList{"Transformator T1 {00000000-0000-0000-0000-0000000000E1}: A - D: invalid value;"});
}

// The zero-sequence voltages of an autotransformer without "uk0" lines come
// from Z0 and the base impedance Unom1^2 / Snom at the finish; without a
// finite base impedance they stay 0 and the check repairs the type as it
// always does.
TEST(KwReadOldSpecialTrafo, ZeroSequenceVoltagesFromZ0) {
  struct Case {
    const char* type;
    double uk012, uk013;
  };
  // First row: the base impedance is 10 * 10 / 1 = 100, and 4 / 100 is 4 percent for Uk0_12, with
  // half of that, 2, for the others. The two rows with Unom1 0 have no finite result and stay at
  // 0.
  const Case cases[] = {
      {"Unom1:10 Snom:1 Z0:4", 4, 2},
      {"Unom1:0 Snom:1 Z0:4", 0, 0},  // Z0 / 0: infinite
      {"Unom1:0 Snom:0 Z0:4", 0, 0},  // 0 / 0: not a number
  };
  for (const TOldVersion& v : {kOld97, kOld98, kOld99, kOld910}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(v.Tag) + " " + c.type);
      auto r = ReadOld(v, "[SPECIAL TRANSFORMER]\n" + Branch("91", "S1", "SpecialTransformerType:A Snom:1") +
                              "#SpecialTransformerType Sort:3 Unom2:10 Uknom:5 " + c.type + "\n");
      ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
      EXPECT_EQ(r.Failed, 0);
      const TSpecialTrafotype& t = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get())->SpecialTrafoType;
      EXPECT_DOUBLE_EQ(t.Uk0_12, c.uk012);
      EXPECT_DOUBLE_EQ(t.Uk0_13, c.uk013);
      // Uk0_23 is given the same half as Uk0_13, so the table needs no third column.
      EXPECT_DOUBLE_EQ(t.Uk0_23, c.uk013);
      // The check has to leave usable numbers in the type even when the record gave zeros. A
      // transformer with such a type is kept and not rejected, which the zero in Failed confirms.
      EXPECT_TRUE(std::isfinite(t.Unom1) && std::isfinite(t.Snom));
    }
  }
}

// The voltage-control status of a special transformer is a Boolean word.
TEST(KwReadOldSpecialTrafo, StatusIsABooleanWord) {
  // -1 marks a word that must reject the transformer; it is not a stored value. "0" is accepted as
  // false, whereas "2" and "yes" are no Boolean words.
  const std::pair<const char*, int8_t> cases[] = {{"Status:True", 1}, {"Status:0", 0}, {"Status:yes", -1},
                                                  {"Status:2", -1}};
  for (const TOldVersion& v : {kOld97, kOld98, kOld99, kOld910}) {
    for (const auto& [status, stored] : cases) {
      SCOPED_TRACE(std::string(v.Tag) + " " + status);
      auto r = ReadOld(v, "[SPECIAL TRANSFORMER]\n" + Branch("91", "S1", "Snom:1") +
                              "#SpecialTransformerType Sort:11 Unom1:10 Unom2:10 Snom:1 Uknom:5\n"
                              "#VoltageControl Present:True MeasureSide:1 " + status + "\n");
      // After a rejection there is no transformer to look at, so the round ends once the message
      // has been compared.
      if (stored < 0) {
        EXPECT_EQ(r.Errors,
                  TStringList{"Speciale transformator S1 {00000000-0000-0000-0000-000000000091}: A - B: invalid value;"});
        continue;
      }
      ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
      const auto* s = CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get());
      EXPECT_TRUE(s->SpanningsRegeling.EigenAanwezig);
      EXPECT_EQ(s->SpanningsRegeling.Status, stored);
    }
  }
}

// Earthing nodes and master transformers may come later in the file: they
// are resolved after the last line. A master may be any network object; a
// node role that names another class ends the load.
TEST(KwReadOldTrafo, ReferencesToLaterObjects) {
  // Put at the very end of the text, after the transformers that refer to node F and cable K1, so
  // neither can be found at the time the references are read.
  const std::string later =
      "[NODE]\n#General GUID:{00000000-0000-0000-0000-0000000000a6} Name:F Unom:0.4\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:400 Y:200\n[]\n"
      "[CABLE]\n" + Branch("d1", "K1", "") + "#CablePart Length:10\n#CableType Unom:10 R:0.2 Inom0:100\n";
  // A pattern for a three-winding transformer in which "7X" in the GUID and "DX" in the name are
  // filled in below. Each occurs once, which the replacement relies on, as it changes only the
  // first match.
  const std::string dwHead =
      "#General GUID:{00000000-0000-0000-0000-00000000007X} Node1:{00000000-0000-0000-0000-0000000000a1} "
      "Node2:{00000000-0000-0000-0000-0000000000a4} Node3:{00000000-0000-0000-0000-0000000000a5} Name:DX\n"
      "#ThreewindingsTransformerType Snom1:10 Snom2:10 Snom3:10 Unom1:10 Unom2:0.4 Unom3:0.4 Uk12:5 Uk13:5 "
      "Uk23:5\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:100 Y:100 FirstCorners:'{(0 0) }' "
      "SecondCorners:'{(0 200) }' ThirdCorners:'{(200 200) }'\n";
  auto dw = [&](char n, std::string_view Control) {
    std::string s = dwHead;
    s.replace(s.find("7X"), 2, std::string("7") + n);
    s.replace(s.find("DX"), 2, std::string("D") + n);
    return s + std::string(Control);
  };
  // T1 points to node F and to the cable, D1 points to D2. All three targets stand further down
  // than the object that names them. The cable is accepted after T1, which makes it index 1 of the
  // branches.
  const std::string sections =
      TrafoSection("EarthingNode1:{00000000-0000-0000-0000-0000000000a6}",
                   "#VoltageControl OwnControl:True MeasureSide:1 MasterTransformer:{00000000-0000-0000-0000-0000000000d1}\n") +
      "[THREEWINDINGSTRANSFORMER]\n" +
      dw('1', "#VoltageControl Present:True MeasuringSide:1 MasterThreewindingsTransformer:{00000000-0000-0000-0000-000000000072}\n") +
      dw('2', "") + later;
  for (const TOldVersion& v : {kOld97, kOld98, kOld99, kOld910}) {
    SCOPED_TRACE(v.Tag);
    auto r = ReadOld(v, sections);
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u) << ::testing::PrintToString(r.Errors);
    ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 2u) << ::testing::PrintToString(r.Errors);
    const auto* t = CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(t->AardingsKnooppunt1, FindKnoop(*r.Netwerk, "F"));
    // The master role takes any object: here it ends up with a cable, and the load still succeeds.
    // The node roles are stricter, as the second half of the test shows.
    EXPECT_EQ(t->SpanningsRegeling.MeesterTrafo, r.Netwerk->TakLijst[1].get());  // a cable
    EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->SpanningsRegeling.MeesterTrafo, r.Netwerk->DwTrafoLijst[1].get());

    // The failing load gets a network of its own, so the objects compared above are not disturbed
    // when the exception breaks it off.
    testing::TReadResult cast;
    cast.Netwerk = testing::NewNetwerk();
    const std::string text = std::string(v.Tag) + "\nNETWORK\n" + kOldNodes +
                             TrafoSection("EarthingNode2:{00000000-0000-0000-0000-0000000000d1}") + later;
    // "EarthingNode2" names the cable. The mismatch is noticed only when references are resolved
    // after the last line, and it ends the load with an exception instead of a message about one
    // transformer.
    EXPECT_THROW(v.Entry(testing::TextLines(text), *cast.Netwerk, cast.Errors, cast.Warnings, cast.Failed, nullptr, 0),
                 EInvalidCast);
  }
}

// A parked reference with the empty GUID finds nothing, not even the sheet
// that a presentation without "Sheet" registers under that GUID.
TEST(KwReadOldTrafo, AnEmptyGuidFindsNothingAfterTheLastLine) {
  const std::string empty = "{00000000-0000-0000-0000-000000000000}";
  for (const TOldVersion& v : {kOld97, kOld98, kOld99, kOld910}) {
    SCOPED_TRACE(v.Tag);
    // The transformer gets two drawings: the one from the common head, on sheet S, and a second
    // without a "Sheet" key. The second puts a sheet under the empty GUID into the table, so a
    // plain lookup of the two references would find it.
    auto r = ReadOld(v, TrafoSection("EarthingNode1:" + empty,
                                     "#VoltageControl OwnControl:True MeasureSide:1 MasterTransformer:" + empty +
                                         "\n#Presentation FirstCorners:'{(0 0) }' SecondCorners:'{(0 200) }'\n"));
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(r.Failed, 0);
    // Confirms that the trap is set: the second sheet exists and has the empty GUID. Without it
    // the null pointers below would prove nothing.
    ASSERT_EQ(r.Netwerk->SheetLijst.size(), 2u);
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->GUID, EmptyGUID);
    const auto* t = CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(t->AardingsKnooppunt1, nullptr);
    EXPECT_EQ(t->SpanningsRegeling.MeesterTrafo, nullptr);
  }
}

// The three-winding presentation reads its text style from "LetterStyle";
// without that key from "TextStyle", the key every writer uses.
TEST(KwReadOldThreeWindings, TextStyleOfThePresentation) {
  // The third row gives "LetterStyle" after "TextStyle", and the value 3 shows that "LetterStyle"
  // decides when both are there. With neither key the style is 0.
  const std::pair<const char*, int8_t> cases[] = {
      {"LetterStyle:1", 1}, {"TextStyle:2", 2}, {"TextStyle:2 LetterStyle:3", 3}, {"", 0}};
  for (const TOldVersion& v : {kOld97, kOld98, kOld99, kOld910}) {
    for (const auto& [keys, style] : cases) {
      SCOPED_TRACE(std::string(v.Tag) + " " + keys);
      auto r = ReadOld(v, "[THREEWINDINGSTRANSFORMER]\n"
                          "#General GUID:{00000000-0000-0000-0000-000000000071} "
                          "Node1:{00000000-0000-0000-0000-0000000000a1} Node2:{00000000-0000-0000-0000-0000000000a4} "
                          "Node3:{00000000-0000-0000-0000-0000000000a5} Name:D1\n"
                          "#ThreewindingsTransformerType Snom1:10 Snom2:10 Snom3:10 Unom1:10 Unom2:0.4 Unom3:0.4 "
                          "Uk12:5 Uk13:5 Uk23:5\n"
                          "#VoltageControl Status:1 MeasuringSide:300\n"
                          "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:100 Y:100 " +
                              std::string(keys) +
                              " FirstCorners:'{(0 0) }' SecondCorners:'{(0 200) }' ThirdCorners:'{(200 200) }'\n");
      ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
      const TDwTrafo& d = *r.Netwerk->DwTrafoLijst[0];
      EXPECT_EQ(d.Presentaties[0]->TekstStijl, style);
      EXPECT_FALSE(d.Presentaties[0]->Deleted);
      // 300 does not fit in eight bits and would come back as 44 if it were stored in one byte.
      EXPECT_EQ(d.SpanningsRegeling.Meetzijde, 300);  // 32-bit, unlike the two-winding "MeasureSide"
    }
  }
}

// ---- 9.7 and 9.8 ----

// Links and reactance coils of 9.7 and 9.8 read "LoadrateMax" and
// "LoadrateMaxmax"; lines and cables read those two and no winter rates, and
// so do the transformers. The line parts are rated as in 9.9.
TEST(KwReadOld9798, LoadRatesAndLineRatings) {
  // The last rate is "x". Each branch that tried to read it would be rejected, so a full list of
  // branches proves that no kind reads this winter key. The other winter rate, 85, has to vanish
  // without a trace.
  const std::string rates = "LoadrateMax:80 LoadrateMaxWinter:85 LoadrateMaxmax:110 LoadrateMaxmaxWinter:x";
  const std::string sections =
      "[LINK]\n" + Branch("b1", "L1", rates) + "[LINE]\n" + Branch("c1", "V1", rates) +
      "#LinePart R:0.1 Inom:900 Inom1:300 Inom2:250 Inom3:400\n[CABLE]\n" + Branch("d1", "K1", rates) +
      "#CablePart Length:10\n#CableType Unom:10 R:0.2 Inom0:100\n"
      "[REACTANCECOIL]\n" + Branch("81", "R1", rates + " ReactanceCoilType:X") +
      "#ReactanceCoilType Unom:10 Inom:400 X:0.5\n" + TrafoSection(rates) +
      "[SPECIAL TRANSFORMER]\n" + Branch("91", "S1", rates + " SpecialTransformerType:A Snom:1") +
      "#SpecialTransformerType Sort:11 Unom1:10 Unom2:10 Snom:1 Uknom:5\n";
  for (const TOldVersion& v : {kOld97, kOld98}) {
    SCOPED_TRACE(v.Tag);
    auto r = ReadOld(v, sections);
    // Six sections, six branches: fatal, because the line is taken by its index below.
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 6u) << ::testing::PrintToString(r.Errors);
    EXPECT_TRUE(r.Errors.empty()) << ::testing::PrintToString(r.Errors);
    // One expectation for all kinds of branch, links and coils included. In 9.9 and 9.10 those two
    // kinds read no rate at all.
    for (const auto& t : r.Netwerk->TakLijst) {
      SCOPED_TRACE(t->Naam);
      EXPECT_EQ(t->EigenBmax, 80);
      EXPECT_EQ(t->EigenBmaxmax, 110);
      EXPECT_EQ(t->EigenBmax_winter, 0);
      EXPECT_EQ(t->EigenBmaxmax_winter, 0);
    }
    const auto* line = CheckedCast<TVerbinding>(r.Netwerk->TakLijst[1].get());
    // "Inom:900" is ignored as in 9.9, and 250 is the smallest of the three numbered ratings.
    EXPECT_EQ(line->Verbindingdelen[0]->Inom, 250);
    EXPECT_EQ(line->Notitie, "Inom1 (300 A) & Inom3 (400 A) zijn vervallen.");

    // The counterpart of the winter key above: a rate that these versions do read rejects the link
    // when it is no number.
    auto bad = ReadOld(v, "[LINK]\n" + Branch("b2", "L2", "LoadrateMaxmax:x"));
    EXPECT_EQ(bad.Errors, TStringList{"Link L2 {00000000-0000-0000-0000-0000000000B2}: A - B: invalid value;"});
  }
}

// The cooling of a two-winding transformer: a number in 9.7 (its low byte
// picks the row; missing is row 0, the distribution row; a row beyond 7
// leaves the factory's constants), a word without "sonan" in 9.8 (missing
// or empty is onan). "#Thermal" and the type's minimum and maximum
// short-circuit values are no 9.7 or 9.8 data.
TEST(KwReadOld9798, CoolingTypePerVersion) {
  // Written out instead of taken from the factory, so the expected rows do not depend on the code
  // under test.
  const TThermalRow onan{0.8, 1.3, 0.5, 2, 2, 210, 10};
  const TThermalRow distribution{0.8, 1.6, 1, 1, 2, 180, 4};
  const TThermalRow onaf{0.8, 1.3, 0.5, 2, 2, 150, 7};
  struct Case {
    const TOldVersion& version;
    const char* general;
    TThermalRow row;
    bool rejected;
  };
  // For 9.7 the low byte counts: 256 has low byte 0 and gives the distribution row, 263 is 256 + 7
  // and gives row 7. 9 lies beyond the last row, and so does -1, whose low byte is 255; both keep
  // the factory's constants. For 9.8 a number is no cooling word and rejects the transformer.
  const Case cases[] = {
      {kOld97, "CoolingType:3", onaf, false},          {kOld97, "", distribution, false},
      {kOld97, "CoolingType:9", onan, false},          {kOld97, "CoolingType:256", distribution, false},
      {kOld97, "CoolingType:263", {1, 2, 1, 1, 1, 90, 7}, false}, {kOld97, "CoolingType:-1", onan, false},
      {kOld97, "CoolingType:x", onan, true},           {kOld97, "CoolingType:onaf", onan, true},
      {kOld98, "CoolingType:onaf", onaf, false},       {kOld98, "CoolingType:ONAF", onaf, false},
      {kOld98, "", onan, false},                       {kOld98, "CoolingType:''", onan, false},
      {kOld98, "CoolingType:Od", {1, 2, 1, 1, 1, 90, 7}, false}, {kOld98, "CoolingType:ONAN-R", onan, true},
      {kOld98, "CoolingType:sonan", onan, true},       {kOld98, "CoolingType:3", onan, true},
  };
  // Both "Ukmax:x" and "tw:x" would reject the transformer if they were read. They are added in
  // each round, so an accepted transformer also proves that neither record was taken in.
  const std::string records = "#TransformerType Ukmin:3 Ukmax:x Pkmin:2\n#Thermal x:0.9 to:99 tw:x\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version.Tag) + " " + c.general);
    auto r = ReadOld(c.version, TrafoSection(c.general, records));
    // The row of a rejected case is a filler and is not compared, since there is no transformer to
    // take it from.
    if (c.rejected) {
      EXPECT_TRUE(r.Netwerk->TakLijst.empty());
      EXPECT_EQ(r.Errors, TStringList{"Transformator T1 {00000000-0000-0000-0000-0000000000E1}: A - D: invalid value;"});
      continue;
    }
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
    const auto* t = CheckedCast<TTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_TRUE(RowOf(t->Thermisch) == c.row);
    EXPECT_EQ(t->Thermisch.HotspotFactor, 1.3);
    // "Ukmin:3" and "Pkmin:2" are good numbers, so passing them over cannot be seen from a
    // rejection; the fields have to be looked at.
    EXPECT_EQ(t->TrafoType->Ukmin, 0);
    EXPECT_EQ(t->TrafoType->Pkmin, 0);
  }
}

// The three-winding control of 9.7 has no sort, compounding or set points:
// those keep the factory's values. Its presentation "Style" is a number: a
// word rejects the transformer, which 9.8 reads as the word's style.
TEST(KwReadOld9798, ThreeWindingsControlAndStyle) {
  // Builds one transformer whose control record and presentation style are chosen by the caller.
  // The winter rate on the head line is there to be ignored.
  auto dw = [](std::string_view Control, std::string_view Style) {
    return "[THREEWINDINGSTRANSFORMER]\n"
           "#General GUID:{00000000-0000-0000-0000-000000000071} Node1:{00000000-0000-0000-0000-0000000000a1} "
           "Node2:{00000000-0000-0000-0000-0000000000a4} Node3:{00000000-0000-0000-0000-0000000000a5} Name:D1 "
           "LoadrateMax:70 LoadrateMaxWinter:75\n"
           "#ThreewindingsTransformerType Snom1:10 Snom2:10 Snom3:10 Unom1:10 Unom2:0.4 Unom3:0.4 Uk12:5 Uk13:5 "
           "Uk23:5\n#VoltageControl " +
           std::string(Control) +
           "\n#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:100 Y:100 " + std::string(Style) +
           " FirstCorners:'{(0 0) }' SecondCorners:'{(0 200) }' ThirdCorners:'{(200 200) }'\n";
  };
  // One record for both versions. "Umax2:x" is the part that separates them: 9.7 does not know set
  // points and accepts the record, 9.8 reads them and must reject it.
  const std::string control =
      "Present:True Status:1 MeasuringSide:2 Setpoint:0.41 Deadband:0.02 Rc:0.1 Xc:0.2 ControlSort:2 "
      "CompoundingAtGeneration:False Pmin1:-60 Umax2:x";
  // A copy of the control of a new transformer, against which the values that 9.7 leaves alone are
  // compared. The transformer itself is gone after this statement.
  const TDwTrafoSpanningsRegeling factory = CreateDwTrafo(nullptr, nullptr, nullptr, nullptr)->SpanningsRegeling;

  auto r97 = ReadOld(kOld97, dw(control, "Style:2"));
  ASSERT_EQ(r97.Netwerk->DwTrafoLijst.size(), 1u) << ::testing::PrintToString(r97.Errors);
  const TDwTrafo& d97 = *r97.Netwerk->DwTrafoLijst[0];
  const TDwTrafoSpanningsRegeling& s97 = d97.SpanningsRegeling;
  EXPECT_TRUE(s97.EigenAanwezig);
  EXPECT_EQ(s97.Meetzijde, 2);
  EXPECT_EQ(s97.Uset, 0.41);
  EXPECT_EQ(s97.Uband, 0.02);
  EXPECT_EQ(s97.Xc, 0.2);
  // The record says sort 2 and compounding False. 0 and True are what the control starts with, so
  // both keys were passed over.
  EXPECT_EQ(s97.InstellingSoort, 0);
  EXPECT_TRUE(s97.Terugc);
  EXPECT_EQ(s97.Belastingafhankelijk[1].Pmin[1], factory.Belastingafhankelijk[1].Pmin[1]);
  EXPECT_EQ(s97.Belastingafhankelijk[1].Umax[2], factory.Belastingafhankelijk[1].Umax[2]);
  EXPECT_EQ(d97.Presentaties[0]->Stijl, 2);
  EXPECT_EQ(d97.EigenBmax, 70);
  EXPECT_EQ(d97.EigenBmax_winter, 0);

  // 9.8 reads the whole control record: the bad set point rejects it.
  auto r98 = ReadOld(kOld98, dw(control, "Style:dot"));
  // The style word is valid for 9.8, so the rejection comes from the set point; the next read
  // drops that key, keeps the word and is accepted.
  EXPECT_TRUE(r98.Netwerk->DwTrafoLijst.empty());
  EXPECT_EQ(r98.Failed, 1);
  auto ok98 = ReadOld(kOld98, dw("Present:True MeasuringSide:2 ControlSort:2 CompoundingAtGeneration:False Pmin1:-60",
                                 "Style:dot"));
  ASSERT_EQ(ok98.Netwerk->DwTrafoLijst.size(), 1u) << ::testing::PrintToString(ok98.Errors);
  const TDwTrafo& d98 = *ok98.Netwerk->DwTrafoLijst[0];
  EXPECT_EQ(d98.SpanningsRegeling.InstellingSoort, 2);
  EXPECT_FALSE(d98.SpanningsRegeling.Terugc);
  // With the bad key gone the remaining set point is taken: it goes into element 1 of entry 1,
  // like the unnumbered sets of 9.9 to 9.11.
  EXPECT_EQ(d98.SpanningsRegeling.Belastingafhankelijk[1].Pmin[1], -60);
  EXPECT_EQ(d98.Presentaties[0]->Stijl, 2);

  // The control record is reduced to one harmless key, which leaves the style word as the only
  // thing that 9.7 can object to.
  auto word97 = ReadOld(kOld97, dw("Present:True", "Style:dot"));
  EXPECT_TRUE(word97.Netwerk->DwTrafoLijst.empty());
  ASSERT_EQ(word97.Errors.size(), 1u);
  EXPECT_NE(word97.Errors[0].find("D1"), std::string::npos);
  // "invalid value;" has 14 characters, so this compares the end of the message. Together with the
  // search for D1 it pins the cause and the object without fixing the text between them.
  EXPECT_EQ(word97.Errors[0].substr(word97.Errors[0].size() - 14), "invalid value;");
  // A branch with a line-style word is rejected in 9.7 as well.
  auto branch97 = ReadOld(kOld97, "[LINK]\n#General GUID:{00000000-0000-0000-0000-0000000000b1} "
                                  "Node1:{00000000-0000-0000-0000-0000000000a1} "
                                  "Node2:{00000000-0000-0000-0000-0000000000a2} Name:L1\n"
                                  "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} Style:Dash "
                                  "FirstCorners:'{(0 0) }' SecondCorners:'{(200 0) }'\n");
  EXPECT_EQ(branch97.Errors, TStringList{"Link L1 {00000000-0000-0000-0000-0000000000B1}: A - B: invalid value;"});
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
