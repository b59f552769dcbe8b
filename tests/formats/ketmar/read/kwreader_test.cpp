// The frame of a keyword read: the line walk, unknown top-level words and the
// GUID bookkeeping, independent of any section.
#include "formats/ketmar/read/kwreader.h"

#include <gtest/gtest.h>

#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/read/kwheaders.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/nieuw.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using TEntry = TReaderEntry;

// Pairs a reader entry with the tag its text must start with. The pairs are split into two lists
// because the after-read growth warning is expected from the first list and must be absent for the
// second.
struct TTagged {
  TEntry Entry;
  const char* Tag;
};
constexpr TTagged kOlder[] = {{ReaderOf(K97), "K9.7"},
                              {ReaderOf(K98), "K9.8"},
                              {ReaderOf(K99), "K9.9"},
                              {ReaderOf(K910), "K9.10"}};
// A version belongs here when its after-read steps end at kaAfterRead; one that also runs
// kaWarnGroei belongs in kOlder, or the warning test fails for it.
constexpr TTagged kNewer[] = {{ReaderOf(K911), "K9.11"}, {ReaderOf(K912), "K9.12"}};

// The tag is accepted in either case and with a trailing letter, so "k9.7a" opens a 9.7 read.
// Carriage returns, an empty line and a line with "*" in its first column must pass without a
// message.
TEST(KwReaderFrame, TagAndNetworkOnlyGiveAnEmptyNetwork) {
  const std::pair<TEntry, const char*> cases[] = {{ReaderOf(K97), "k9.7a"},
                                                   {ReaderOf(K98), "K9.8A"},
                                                   {ReaderOf(K99), "k9.9a"},
                                                   {ReaderOf(K910), "K9.10a"},
                                                   {ReaderOf(K911), "K9.11a"},
                                                   {ReaderOf(K912), "K9.12a"}};
  for (auto [entry, tag] : cases) {
    auto r = ReadWith(entry, TextLines(std::string(tag) + "\r\nNETWORK\r\n\r\n* a comment line\r\n"));
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_TRUE(r.Netwerk->KnoopLijst.empty());
    // The flag is expected although the text holds no object, so it does not depend on a GUID
    // having been read.
    EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  }
}

TEST(KwReaderFrame, UnknownTopLevelWordsAreReportedOnePerLine) {
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  // An unknown header does not swallow its section: the header and both lines under it give three
  // messages. A "*" marks a comment only in the first column, so the indented one is reported,
  // without its leading blanks. A line that starts with a tab yields an empty word, hence the
  // message that ends after the colon. A "[]" that closes nothing, a second "network" and a
  // repeated tag are silent.
  const Case cases[] = {
      {"K9.12\nNETWORK\n[PROTECTION]\n#General A:1\n#Other\n",
       {"Onbekende gegevens: [PROTECTION]", "Onbekende gegevens: #General", "Onbekende gegevens: #Other"}},
      {"K9.12\nNETWORK\n[]\n  *indented\n", {"Onbekende gegevens: *indented"}},
      {"K9.12\nNETWORK\n\tword\n", {"Onbekende gegevens: "}},
      {"K9.12\nnetwork\nk9.12A\n", {}},
  };
  for (const Case& c : cases) {
    auto r = ReadWith(ReaderOf(K912), TextLines(c.text));
    EXPECT_EQ(r.Errors, c.errors) << c.text;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.text;
  }
}

// 9.9 upper-cases a top-level word before it compares it and reports it so;
// 9.10 compares ignoring case and reports the word as written.
TEST(KwReaderFrame, TopLevelWordsPerVersion) {
  // The lower-case "[node]" must be read and the mixed-case options header must not, so one body
  // shows both how a word is compared and how it is reported. The closing "network" adds no
  // message in either version.
  const std::string body =
      "[node]\n#General Name:N Unom:1\n#Presentation\n"
      "[NetworkOptions]\n#General WinterProfileItems:w\n#general\n[]\nnetwork\n";
  auto r99 = ReadWith(ReaderOf(K99), TextLines("K9.9\nNETWORK\n" + body));
  // "#General" and "#general" give the same message here because the word is upper-cased before it
  // is reported; the 9.10 list further down keeps the two spellings apart.
  EXPECT_EQ(r99.Errors, (std::vector<std::string>{"Onbekende gegevens: [NETWORKOPTIONS]",
                                                  "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #GENERAL"}));
  EXPECT_EQ(r99.Failed, 1);
  EXPECT_EQ(r99.Netwerk->KnoopLijst.size(), 1u);  // "[node]" is the node section
  auto r910 = ReadWith(ReaderOf(K910), TextLines("K9.10\nNETWORK\n" + body));
  EXPECT_EQ(r910.Errors, (std::vector<std::string>{"Onbekende gegevens: [NetworkOptions]",
                                                   "Onbekende gegevens: #General", "Onbekende gegevens: #general"}));
  EXPECT_EQ(r910.Netwerk->KnoopLijst.size(), 1u);
  // The reported "#General" line carried WinterProfileItems:w, so an empty text here shows that a
  // line reported as unknown leaves no value behind.
  EXPECT_TRUE(r910.Netwerk->Opties->WinterPatroonInfo.empty());
}

// Sections a version does not know, or whose readers for that version are
// not built yet, are unknown data: the load fails with a message for every
// line of them and nothing of the section is kept without being read.
TEST(KwReaderFrame, SectionsNotReadInAVersionAreReported) {
  // The two nodes must read without a message. That leaves exactly two for each version: one for
  // the measurement header and one for the single record below it.
  const std::string body =
      "[NODE]\n#General GUID:{00000000-0000-0000-0000-0000000000A1} Name:A Unom:10\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000A2} Name:B Unom:10\n[]\n"
      "[MEASUREMENTFILES]\n#General Node:{00000000-0000-0000-0000-0000000000A1}\n";
  for (auto [entry, tag] : kOlder) {
    auto r = ReadWith(entry, TextLines(std::string(tag) + "\nNETWORK\n" + body));
    EXPECT_EQ(r.Errors.size(), 2u) << tag;
    EXPECT_EQ(r.Errors.front(), "Onbekende gegevens: [MEASUREMENTFILES]");
    EXPECT_EQ(r.Failed, 1);
  }
}

// The steps after the last line: up to 9.10 the growth warning comes last,
// after the hook; 9.11 and 9.12 have none.
TEST(KwReaderFrame, AfterReadStepsPerVersion) {
  // The steps are compared as whole vectors, so their order is pinned as well as their presence.
  // Moving a step in a version's table fails here even when the same steps still run.
  const std::vector<TKwAfterReadStep> plain{kaGuidFlag, kaResolveGuids, kaApplyVariants, kaAfterRead};
  std::vector<TKwAfterReadStep> warned = plain;
  warned.push_back(kaWarnGroei);
  for (const TKwReadVersion* v : {&KeywordReadOf(K97), &KeywordReadOf(K98), &KeywordReadOf(K99), &KeywordReadOf(K910)})
    EXPECT_EQ(std::vector<TKwAfterReadStep>(v->AfterRead.begin(), v->AfterRead.end()), warned) << TagOf(v->Version);
  for (const TKwReadVersion* v : {&KeywordReadOf(K911), &KeywordReadOf(K912)})
    EXPECT_EQ(std::vector<TKwAfterReadStep>(v->AfterRead.begin(), v->AfterRead.end()), plain) << TagOf(v->Version);

  // Run on a network that already holds three loads and a transformer load
  // whose growths start at 0.9, beside one whose growth has no scalings.
  TOwned<TGroei> afwijkend = CreateGroeiWithoutNetwerk();
  // Only the first scaling matters to the warning: 0.9 differs from 1, so each load that uses this
  // growth is counted. The loads keep a plain pointer to it, which is why both growths are
  // declared before the networks that use them.
  afwijkend->Schaling = {0.9, 1.0};
  // A growth with no scalings has no first value to compare. The load that uses it must be passed
  // over, not counted and not read out of bounds.
  TOwned<TGroei> leeg = CreateGroeiWithoutNetwerk();
  // Builds the network first and then calls the entry on it, so the after-read steps meet loads
  // that no line of the text created. The text is only a tag and NETWORK, which leaves those steps
  // as the source of any warning.
  auto run = [&](TEntry entry, const char* tag) {
    testing::TReadResult r;
    r.Netwerk = testing::NewNetwerk();
    TOwned<TKnooppunt> k = CreateKnooppunt(r.Netwerk.get());
    for (int i = 0; i < 3; ++i) {
      TOwned<TBelasting> b = CreateBelasting(k.get());
      b->Groei = afwijkend.get();
      k->ElementLijst.push_back(std::move(b));
    }
    TOwned<TBelasting> zonder = CreateBelasting(k.get());
    zonder->Groei = leeg.get();
    k->ElementLijst.push_back(std::move(zonder));
    TOwned<TTrafoBel> t = CreateTrafoBel(k.get());
    t->PV.Groei = afwijkend.get();
    k->ElementLijst.push_back(std::move(t));
    r.Netwerk->KnoopLijst.push_back(std::move(k));
    entry(TextLines(std::string(tag) + "\nNETWORK\n"), *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 0);
    return r;
  };
  for (auto [entry, tag] : kOlder) {
    auto r = run(entry, tag);
    // The growth message is a warning: it goes to Warnings and leaves Failed at 0, unlike an
    // unknown word.
    EXPECT_EQ(r.Failed, 0);
    // The count is 4: three loads plus the transformer load, whose growth sits in its PV part. The
    // fifth element has the empty growth and is left out. The two escaped bytes are the UTF-8 form
    // of one letter, and the "l" after them is no hex digit, so the escape ends where it should.
    EXPECT_EQ(r.Warnings,
              (std::vector<std::string>{
                  "De initi\xC3\xABle schaling (jaar 0) van de groei was niet gelijk aan 1 voor 4 belastingen.",
                  "Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen."}))
        << tag;
  }
  for (auto [entry, tag] : kNewer)
    EXPECT_TRUE(run(entry, tag).Warnings.empty()) << tag;
}

// 9.7 and 9.8 upper-case their top-level words as 9.9 does. Neither knows
// [GENERATOR], [PROFILEINFO] or [PROFILEFILES]; the 9.6 headers [LOADGROWTH]
// and [ASYNCHRONOUS MOTORGROUP] are gone. Each such header and every line of
// its section is unknown data.
TEST(KwReaderFrame, HeadersThat97And98DoNotKnow) {
  struct Case {
    TEntry entry;
    const char* tag;
    const char* body;
    std::vector<std::string> errors;
  };
  // The cases mix spellings to show that the report is in upper case: "[LoadGrowth]" and "[foo]"
  // come back as "[LOADGROWTH]" and "[FOO]". The "[]" between two unknown sections adds no
  // message, and neither do a repeated tag and "network" in the last case, where only "[foo]" is
  // reported.
  const Case cases[] = {
      {ReaderOf(K97), "K9.7", "[GENERATOR]\n#General Name:G1\n#general Name:G2\n",
       {"Onbekende gegevens: [GENERATOR]", "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #GENERAL"}},
      {ReaderOf(K98), "K9.8", "[LoadGrowth]\n#General Name:G1\n#General Name:G2\n",
       {"Onbekende gegevens: [LOADGROWTH]", "Onbekende gegevens: #GENERAL", "Onbekende gegevens: #GENERAL"}},
      {ReaderOf(K98), "K9.8", "[ASYNCHRONOUS MOTORGROUP]\n#General Name:M\n[]\n[PROFILEFILES]\n",
       {"Onbekende gegevens: [ASYNCHRONOUS MOTORGROUP]", "Onbekende gegevens: #GENERAL",
        "Onbekende gegevens: [PROFILEFILES]"}},
      {ReaderOf(K97), "K9.7", "[foo]\n[profileinfo]\n#General Winter:w\n",
       {"Onbekende gegevens: [FOO]", "Onbekende gegevens: [PROFILEINFO]", "Onbekende gegevens: #GENERAL"}},
      {ReaderOf(K98), "K9.8", "k9.8a\nnetwork\n[foo]\n", {"Onbekende gegevens: [FOO]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.body);
    auto r = ReadWith(c.entry, TextLines(std::string(c.tag) + "\nNETWORK\n" + c.body));
    EXPECT_EQ(r.Errors, c.errors);
    EXPECT_EQ(r.Failed, 1);
    // The "[profileinfo]" case offers Winter:w, which must not reach the options because its line
    // was reported instead of read.
    EXPECT_TRUE(r.Netwerk->Opties->WinterPatroonInfo.empty());
  }
}

// A reader knows only its own tag. The single message also shows that the NETWORK line after the
// foreign tag is still accepted.
TEST(KwReaderFrame, TheOtherVersionsTagIsUnknown) {
  auto r = ReadWith(ReaderOf(K911), TextLines("K9.12\nNETWORK\n"));
  EXPECT_EQ(r.Errors, std::vector<std::string>{"Onbekende gegevens: K9.12"});
}


// ---- The number mode of the core ----

const TKwReadVersion& kByNumber = KeywordReadOf(K96);

// Runs section readers directly, without an entry. Net, Errors and Failed belong to the fixture,
// so they add up over all readers a test makes, while the number tables hang on the reader itself.
// A test that needs earlier numbers must therefore keep the same reader and feed it through
// ReadMore.
struct KwNumberMode : ::testing::Test {
  testing::TNetwerkPtr Net = testing::NewNetwerk();
  TStringList Errors;
  uint8_t Failed = 0;
  TTextLines Lines;

  // The reader walks the fixture's Lines and not a copy of its own, so Lines has to outlive it. A
  // second call replaces the text under an earlier reader; finish with one reader before making
  // the next.
  TKwReader Reader(std::string_view Text, const TKwReadVersion& Version = kByNumber) {
    Lines = TextLines(Text);
    return TKwReader(Lines, *Net, Errors, Failed, 0, Version);
  }
  // Reads Text with a section reader of the same read, so later sections
  // find what earlier ones stored.
  void ReadMore(TKwReader& R, void (*Section)(TKwReader&), std::string_view Text) {
    // The new text replaces the old one in place, so the cursor must go back to 0. Otherwise the
    // section would start at the position where the previous text ended and miss its first lines.
    Lines = TextLines(Text);
    R.Cursor = 0;
    Section(R);
  }
};

TEST_F(KwNumberMode, TablesOnlyForAReadByNumberAndReferencesByNumber) {
  EXPECT_EQ(Reader("", KeywordReadOf(K912)).Indexen, nullptr);
  TKwReader R = Reader("");
  ASSERT_NE(R.Indexen, nullptr);
  TKnooppunt node;
  // The node is put into the table by hand, which lets the lookup be tested without a node
  // section. It stays owned by the test and is not part of the network.
  R.Indexen->KnoopIndex.Set(5, &node);
  bool bad = false;
  TRec r{R, bad};
  // Only 5 was stored. An absent number, a word, a number far beyond the stored ones and a record
  // without the key all answer null, and none of them may set the bad flag.
  const std::pair<const char*, TKnooppunt*> cases[] = {
      {"Node:5", &node}, {"Node:6", nullptr}, {"Node:x", nullptr}, {"Node:300000", nullptr}, {"Other:5", nullptr}};
  for (auto [text, expected] : cases) {
    ParseRecordFields(text, R.Fields);
    EXPECT_EQ(r.Ref<TKnooppunt>("Node"), expected) << text;
  }
  EXPECT_FALSE(bad);  // a reference read at once is never a bad value
  // No profile or growth section was read, so numbers 0 and -15 can only be answered by built-in
  // objects.
  ParseRecordFields("Profile:0 LoadGrowth:-15", R.Fields);
  EXPECT_NE(r.Ref<TPatroon>("Profile"), nullptr);  // the built-ins are answered first
  EXPECT_NE(r.Ref<TGroei>("LoadGrowth"), nullptr);
}

// A deferred reference is not looked up at once. It is kept on the object as a text line
// "role=number", so that it can name an object that is read later.
TEST_F(KwNumberMode, DeferredReferencesParkRoleLines) {
  TKwReader R = Reader("");
  TKnooppunt node;
  bool bad = false;
  TRec r{R, bad};
  // Of the four references two are parked. B is 0 and "Missing" has no key, and both mean no
  // reference; -3 is parked as it stands, so a negative number is not treated as empty.
  ParseRecordFields("A:12 B:0 C:-3", R.Fields);
  r.Deferred(node, "A", "regelknooppunt");
  r.Deferred(node, "B", "aardingsknooppunt");
  r.Deferred(node, "C", "x");
  r.Deferred(node, "Missing", "y");
  EXPECT_FALSE(bad);
  const auto* lines = CheckedCast<TParkedLines>(node.DevObject[1].Parked.get());
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->Lines, (TStringList{"regelknooppunt=12", "x=-3"}));
  ParseRecordFields("A:1,5", R.Fields);
  r.Deferred(node, "A", "regelknooppunt");
  EXPECT_TRUE(bad);  // a number key that holds no integer is a bad value
}

// A presentation may name a sheet that no section has defined. The first request for number 12
// creates "Blad 12" in the network and later requests must return that same sheet.
TEST_F(KwNumberMode, SheetOfAPresentationByNumber) {
  TKwReader R = Reader("");
  bool bad = false;
  TRec r{R, bad};
  ParseRecordFields("SheetNumber:12", R.Fields);
  TSheet* s12 = r.Sheet();
  ASSERT_NE(s12, nullptr);
  EXPECT_EQ(s12->Naam, "Blad 12");
  EXPECT_EQ(r.Sheet(), s12);
  // Numbers 0 and 10000 fall outside the accepted range, and "Sheet" is not the key read in number
  // mode. All three answer null without being a bad value, so such a presentation has no sheet but
  // its object is not refused.
  for (const char* text : {"SheetNumber:0", "SheetNumber:10000", "Sheet:12"}) {
    ParseRecordFields(text, R.Fields);
    EXPECT_EQ(r.Sheet(), nullptr) << text;
  }
  EXPECT_FALSE(bad);
  ParseRecordFields("SheetNumber:x", R.Fields);
  EXPECT_EQ(r.Sheet(), nullptr);
  EXPECT_TRUE(bad);  // a sheet number that is no integer is a bad value
  // Five further requests after the first left the list at one sheet, so a refused number creates
  // nothing.
  EXPECT_EQ(Net->SheetLijst.size(), 1u);
}

// A numbered kind read through the object-section protocol: bad value, then
// the taken number, then the check; the store of an accepted object outside
// the table raises the range error.
struct TNumberedSheets {
  // Creates the sheet and reads its fields but does not add it to the network. The caller owns it
  // until the section accepts it, so a refused sheet never reaches SheetLijst.
  static TOwned<TSheet> Start(TKwReader& R, bool& Bad) {
    auto s = CreateSheet(&R.Netwerk);
    TRec r{R, Bad};
    r.Int("Number", s->Nr);
    r.Text("Name", s->Naam);
    return s;
  }
  // Refuses exactly the name "bad", so a test can choose per record whether the check fails. Its
  // message differs from those for a bad value and a taken number, which makes visible which test
  // came first.
  static bool Check(TSheet* S, std::string& Msg, bool, bool) {
    if (S->Naam != "bad") return true;
    Msg = S->Naam + ": check;";
    return false;
  }
  // Describe returns the bare name, so messages can be compared in full, as in "bad: check;".
  // Number is the member that ties the object to a number table; a read by GUID ignores it.
  static constexpr TKwObjectSection<TSheet> kSection{
      .Start = Start,
      .Describe = [](const TSheet& S) { return S.Naam; },
      .Check = Check,
      .Link = LinkIntoList<TSheet, &TNetwerk::SheetLijst, false>,
      .Number = [](const TSheet& S) { return S.Nr; }};
};

// The KEY=value form of [CASE], read raw up to the next header.
TEST_F(KwNumberMode, CaseSectionOfKeyValueLines) {
  // Lines before the first CALCULATION belong to no case, so "NAME=ignored" is lost. Within a case
  // " X = 1 " keeps its blanks and "* c=2" is data, not a comment, while the line without "=" and
  // the empty one are dropped. The unknown calculation discards its lines up to the next
  // CALCULATION. A date takes a decimal comma and ignores what follows, so "45000,5 rest" is
  // 45000.5, and "x" gives 0.
  TKwReader R = Reader(
      "NAME=ignored\n"
      "CALCULATION=lf\nNAME=a\n X = 1 \n* c=2\nno equals sign\n\n"
      "calculation=nonsense\nNAME=lost\nY=1\n"
      "calculation=lf\nName=b\ndate=45000,5 rest\n"
      "CALCULATION=LF\nDATE=x\n"
      "[NEXT]\nZ=1\n");
  ReadCaseSection(R);
  // The section has to read the next header to know that it ends. It leaves that header in
  // PendingHeader for its caller, and "Z=1" after it is not taken into the last case.
  EXPECT_EQ(R.PendingHeader, "[NEXT]");
  ASSERT_EQ(Net->Cases.size(), 3u);
  EXPECT_EQ(Net->Cases[0]->Naam, "a");
  EXPECT_EQ(Net->Cases[0]->Strings, (TStringList{" X = 1 ", "* c=2"}));
  EXPECT_EQ(Net->Cases[1]->Naam, "b");
  EXPECT_DOUBLE_EQ(Net->Cases[1]->Datum, 45000.5);
  EXPECT_TRUE(Net->Cases[1]->Strings.empty());
  EXPECT_EQ(Net->Cases[2]->Datum, 0.0);
  for (const auto& c : Net->Cases) EXPECT_NE(c->Berekening, bGeen);
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(Failed, 0);
}

TEST_F(KwNumberMode, SheetsByNumber) {
  // Only "#Sheet" lines, in any case, make a sheet; the "#General" lines make none. The first
  // comment comes before any sheet and is lost, while the second goes to sheet 1 without its colon
  // and outer blanks. A sheet without a name is called "Blad" plus its number.
  TKwReader R = Reader(
      "#general Number:7\n#Comment x\n#sheet Number:1\n#Comment : kept \n#General Number:2\n"
      "#Sheet Number:2 GUID:{00000000-0000-0000-0000-0000000000A1}\n#Sheet Number:3 CoarseGridWidth:x\n");
  ReadSheetSection(R);
  ASSERT_EQ(Net->SheetLijst.size(), 2u);
  const TSheet& s1 = *Net->SheetLijst[0];
  EXPECT_EQ(s1.Naam, "Blad 1");
  EXPECT_EQ(s1.Commentaar, (TStringList{"kept"}));
  EXPECT_EQ(Net->SheetLijst[1]->Naam, "Blad 2");
  // The table and the list must hold the same object, because later presentations reach the sheet
  // through its number.
  EXPECT_EQ(R.Indexen->SheetIndex.Get(2), Net->SheetLijst[1].get());
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_TRUE(Errors[0].starts_with("Blad Blad 3 {")) << Errors[0];
  EXPECT_TRUE(Errors[0].ends_with("}: double number;")) << Errors[0];
  EXPECT_TRUE(Errors[1].ends_with(": invalid value;")) << Errors[1];
  TGUID a1;
  ASSERT_TRUE(TryParseGUID("{00000000-0000-0000-0000-0000000000A1}", a1));
  EXPECT_NE(Net->SheetLijst[1]->GUID, a1);  // 9.6 reads no GUID

  TKwReader Z = Reader("#Sheet Name:z\n");
  EXPECT_THROW(ReadSheetSection(Z), ERangeError);  // a sheet without number
}

TEST_F(KwNumberMode, NodesByNumber) {
  // The second node repeats number 4 and the third has "x" among its switches, so only the first
  // is kept. Its second presentation names sheet 0 and stays in the list, marked unplaced and
  // deleted.
  TKwReader R = Reader(
      "#General Number:4 Name:a Unom:10\n#Presentation SheetNumber:12 Symbol:2 Size:3 Font:\n"
      "#Presentation SheetNumber:0\n#DifferentialProtectionSwitches 3 0 -7\n"
      "#General Number:4 Name:b Unom:10\n#Presentation SheetNumber:1\n"
      "#General Number:5 Name:c Unom:10\n#DifferentialProtectionSwitches 3 0 x\n");
  ReadNodeSection(R);
  ASSERT_EQ(Net->KnoopLijst.size(), 1u);
  const TKnooppunt& k = *Net->KnoopLijst[0];
  EXPECT_EQ(R.Indexen->KnoopIndex.Get(4), &k);
  ASSERT_EQ(k.Presentaties.size(), 2u);
  const auto* p = CheckedCast<TKnooppuntPresentatie>(k.Presentaties[0].get());
  ASSERT_NE(p->Sheet, nullptr);
  EXPECT_EQ(p->Sheet->Naam, "Blad 12");
  EXPECT_EQ(p->Symbool, ksHorizontaal);
  // Size 3 comes back as 4 for this bar symbol. The same step up from 32767 gives 32768, which is
  // why that size ends the load further down.
  EXPECT_EQ(p->Grootte, 4);
  EXPECT_EQ(p->Lettertype, "Arial");
  EXPECT_TRUE(k.Presentaties[1]->Unplaced);
  EXPECT_TRUE(k.Presentaties[1]->Deleted);
  const auto* lines = CheckedCast<TParkedLines>(k.DevObject[1].Parked.get());
  ASSERT_NE(lines, nullptr);
  // Each non-zero number in the list becomes its own parked line, in the order written; the 0 in
  // the middle is skipped.
  EXPECT_EQ(lines->Lines, (TStringList{"differentiaalbeveiligingvermogenschakelaar=3",
                                       "differentiaalbeveiligingvermogenschakelaar=-7"}));
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_TRUE(Errors[0].ends_with(": double number;")) << Errors[0];
  EXPECT_TRUE(Errors[1].ends_with(": invalid value;")) << Errors[1];

  // A bar symbol whose size rounds beyond the field ends the load; a node
  // without number is stored under 0 and ends it too.
  for (const char* text : {"#General Number:6 Name:d Unom:10\n#Presentation SheetNumber:1 Symbol:2 Size:32767\n",
                           "#General Name:e Unom:10\n"}) {
    TKwReader Z = Reader(text);
    EXPECT_THROW(ReadNodeSection(Z), ERangeError) << text;
  }
}

// Behaviours, growths and profiles by number: one without "Number" meets the
// built-in numbered 0.
TEST_F(KwNumberMode, BehavioursGrowthsAndProfilesByNumber) {
  // The first record takes number 1. The second has no number, counts as 0 and meets the built-in,
  // and the third repeats 1, which gives the two messages.
  TKwReader R = Reader("#General Number:1 Name:a\n#General Name:b\n#General Number:1 Name:c\n");
  ReadLoadBehaviourSection(R);
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_TRUE(Errors[0].ends_with(": double number;")) << Errors[0];
  EXPECT_TRUE(Errors[1].ends_with(": double number;")) << Errors[1];
  // A network starts with built-in growths, so the new ones are found by counting from this size
  // and not from index 0.
  const size_t builtins = Net->GroeiLijst.size();
  TKwReader G = Reader(
      "#General Number:3 Name:e Growth1:10 Growth2:10\n#General Number:4 Name:l GrowthSort:L Growth1:10 Growth2:10\n");
  ReadGrowthSection(G);
  ASSERT_EQ(Net->GroeiLijst.size(), builtins + 2);
  const TGroei& e = *Net->GroeiLijst[builtins];
  const TGroei& l = *Net->GroeiLijst[builtins + 1];
  // With two growths of 10 percent the default sort compounds: 1.1 times 1.1 is 1.21. Sort L adds
  // the same step each time: 1 + 0.1 + 0.1 is 1.2. The fourth value repeats the third because no
  // third growth is given.
  const double expE[] = {1, 1.1, 1.21, 1.21}, expL[] = {1, 1.1, 1.2, 1.2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(e.Schaling[i], expE[i]) << i;
    EXPECT_DOUBLE_EQ(l.Schaling[i], expL[i]) << i;
  }
  EXPECT_EQ(G.Indexen->GroeiIndex.Get(4), &l);
  TKwReader P = Reader("#General Number:1000 Name:p\n");
  EXPECT_THROW(ReadProfileSection(P), ERangeError);
}

TEST_F(KwNumberMode, BranchesByNumber) {
  // One reader serves all sections of this test, since the links and the transformer look up nodes
  // 1 to 3 in the tables that earlier ReadMore calls filled.
  TKwReader R = Reader("");
  ReadMore(R, ReadNodeSection,
           "#General Number:1 Name:a Unom:10\n#Presentation SheetNumber:1 X:0 Y:0\n"
           "#General Number:2 Name:b Unom:10\n#Presentation SheetNumber:1 X:100 Y:0\n");
  ReadMore(R, ReadLinkSection,
           "#General Number:7 NodeNumber1:1 NodeNumber2:2 Name:l1\n"
           "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n"
           "#General Number:7 NodeNumber1:1 NodeNumber2:2 Name:l2\n");
  ASSERT_EQ(Net->TakLijst.size(), 1u);
  const TTak& l1 = *Net->TakLijst[0];
  EXPECT_EQ(l1.FirstKnoop, Net->KnoopLijst[0].get());
  EXPECT_EQ(l1.SecKnoop, Net->KnoopLijst[1].get());
  EXPECT_EQ(R.Indexen->LinkIndex.Get(7), &l1);
  ASSERT_EQ(l1.Presentaties.size(), 1u);
  EXPECT_EQ(l1.Presentaties[0]->Sheet, Net->SheetLijst[0].get());
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_TRUE(Errors[0].ends_with(": double number;")) << Errors[0];
  // The range error leaves the section halfway, yet the same reader is used again below. That
  // works because ReadMore sets both the text and the cursor anew.
  EXPECT_THROW(ReadMore(R, ReadLinkSection, "#General NodeNumber1:1 NodeNumber2:2 Name:c\n"), ERangeError);

  // A three-winding transformer finds its three nodes by number.
  ReadMore(R, ReadNodeSection, "#General Number:3 Name:n3 Unom:10\n#Presentation SheetNumber:1 X:0 Y:100\n");
  // Removes the message about the second link 7, so that the next comparison sees only what the
  // transformer section reports.
  Errors.clear();
  ReadMore(R, ReadThreeWindingsTransformerSection,
           "#General Number:5 NodeNumber1:1 NodeNumber2:2 NodeNumber3:3 Name:d\n"
           "#Presentation SheetNumber:1 X:40 Y:40\n");
  EXPECT_EQ(Errors, TStringList{});
  ASSERT_EQ(Net->DwTrafoLijst.size(), 1u);
  const TDwTrafo& d = *Net->DwTrafoLijst[0];
  EXPECT_EQ(d.ThirdKnoop, Net->KnoopLijst[2].get());
  EXPECT_EQ(R.Indexen->DwTrafoIndex.Get(5), &d);  // a branch without number
}

TEST_F(KwNumberMode, NumberTestedAfterTheBadValueAndBeforeTheCheck) {
  // The second record has both a taken number and the refused name, and gets only the message for
  // the number. The fourth has a free number and reaches the check. Each refused record gives one
  // message, that of the first test it fails.
  TKwReader R = Reader(
      "#General Number:1 Name:a\n#General Number:1 Name:bad\n#General Number:x Name:c\n"
      "#General Number:2 Name:bad\n#General Number:3 Name:d\n");
  ReadObjectSection(R, TNumberedSheets::kSection);
  EXPECT_EQ(Errors, (TStringList{"bad: double number;", "c: invalid value;", "bad: check;"}));
  ASSERT_EQ(Net->SheetLijst.size(), 2u);
  EXPECT_EQ(R.Indexen->SheetIndex.Get(3), Net->SheetLijst[1].get());
  // A number is stored only for an accepted object, so the 2 of the refused record stays free.
  EXPECT_EQ(R.Indexen->SheetIndex.Get(2), nullptr);

  TKwReader G = Reader("#General Number:1 Name:a\n#General Number:1 Name:b\n", KeywordReadOf(K912));
  ReadObjectSection(G, TNumberedSheets::kSection);  // GUID mode keeps no number
  // Both sheets with number 1 were accepted in GUID mode, which brings the list from 2 to 4.
  EXPECT_EQ(Net->SheetLijst.size(), 4u);

  TKwReader Z = Reader("#General Name:z\n");
  EXPECT_THROW(ReadObjectSection(Z, TNumberedSheets::kSection), ERangeError);
  EXPECT_EQ(Net->SheetLijst.size(), 5u);  // in its list before the store raises
}

// ---- The 9.6 entry ----

// Two drawn nodes numbered 1 and 2 on sheet 1.
const std::string kTwoNodes96 =
    "[NODE]\n#General Number:1 Name:a Unom:10\n#Presentation SheetNumber:1 X:0 Y:0\n"
    "#General Number:2 Name:b Unom:10\n#Presentation SheetNumber:1 X:100 Y:0\n[]\n";

// The 9.6 reader entry on small files: the headers it knows read by number,
// every other one unknown data that fails the load.
TEST(Kw96Entry, SectionsThroughTheEntry) {
  struct Case {
    std::string body;
    std::vector<std::string> errors;  // a suffix of each message when it starts with ':'
  };
  // An expected text that starts with ":" is compared as a tail only, because the object's
  // description comes before it. "[GROWTH]" is unknown here; the 9.6 header for growths is
  // "[LOADGROWTH]". The link case needs the two nodes first, or its branches would have no ends to
  // refer to.
  const Case cases[] = {
      {"", {}},
      {"[foo]\n#General X:1\n", {"Onbekende gegevens: [FOO]", "Onbekende gegevens: #GENERAL"}},
      {"[GROWTH]\n#General Number:2\n", {"Onbekende gegevens: [GROWTH]", "Onbekende gegevens: #GENERAL"}},
      {"[GENERATOR]\n", {"Onbekende gegevens: [GENERATOR]"}},
      {"[LOADBEHAVIOUR]\n#General Name:b\n", {": double number;"}},
      {kTwoNodes96 + "[LINK]\n#General Number:1 NodeNumber1:1 NodeNumber2:2 Name:a\n" +
           "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n" +
           "#General Number:1 NodeNumber1:1 NodeNumber2:2 Name:b\n",
       {": double number;"}},
      {"[NODE]\n#General Number:5 Name:c Unom:10\n#DifferentialProtectionSwitches 3 0 x\n", {": invalid value;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto r = ReadWith(ReaderOf(K96), TextLines("K9.6\nNETWORK\n" + c.body));
    // Stops the test when the counts differ, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(r.Errors.size(), c.errors.size());
    for (size_t i = 0; i < c.errors.size(); ++i) {
      if (c.errors[i].starts_with(":")) EXPECT_TRUE(r.Errors[i].ends_with(c.errors[i])) << r.Errors[i];
      else EXPECT_EQ(r.Errors[i], c.errors[i]);
    }
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1);
    if (c.errors.empty()) {
      EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty());
    }
  }
}

// A numbered object without "Number" ends the load with the range error; a
// bar symbol whose size rounds beyond its field too.
TEST(Kw96Entry, MissingNumberEndsTheLoad) {
  // These faults leave the entry as an exception instead of becoming a message in Errors, so a
  // caller has to expect both ways of failing.
  const std::string bodies[] = {kTwoNodes96 + "[CABLE]\n#General NodeNumber1:1 NodeNumber2:2 Name:K\n" +
                                    "#CablePart Length:1 CableType:c\n#CableType Unom:10 R:0.2 X:0.1 Inom0:200\n",
                          "[SHEET]\n#General Name:S\n",
                          "[NODE]\n#General Number:6 Name:d Unom:10\n#Presentation SheetNumber:1 Symbol:2 Size:32767\n"};
  for (const std::string& body : bodies)
    EXPECT_THROW(ReadWith(ReaderOf(K96), TextLines("K9.6\nNETWORK\n" + body)), ERangeError)
        << body;
}

// [CASE] of KEY=value lines and [LOADGROWTH] through the entry.
TEST(Kw96Entry, CaseAndGrowthSections) {
  auto r = ReadWith(ReaderOf(K96),
                    TextLines("K9.6\nNETWORK\n[CASE]\nCALCULATION=lf\nNAME=a\nX=1\ncalculation=lf\nName=b\n"
                              "date=45000,5\n[]\n[LOADGROWTH]\n#General Number:3 Name:e Growth1:10 Growth2:10\n[]\n"));
  // The streamed text is evaluated only when the assertion fails, so Errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  ASSERT_EQ(r.Netwerk->Cases.size(), 2u);
  EXPECT_EQ(r.Netwerk->Cases[0]->Naam, "a");
  EXPECT_EQ(r.Netwerk->Cases[0]->Strings, TStringList{"X=1"});
  EXPECT_EQ(r.Netwerk->Cases[1]->Naam, "b");
  EXPECT_DOUBLE_EQ(r.Netwerk->Cases[1]->Datum, 45000.5);
  // The growth from the file comes after the built-in ones, so it is the last in the list.
  const TGroei& g = *r.Netwerk->GroeiLijst.back();
  EXPECT_EQ(g.Naam, "e");
  EXPECT_DOUBLE_EQ(g.Schaling[2], 1.21);
}

// A role line naming a number asks the table of the role's kind: a master
// transformer number that belongs to a cable names nothing.
TEST(Kw96Entry, MasterTransformerNumberOfACableNamesNothing) {
  // Cable 3 exists and transformer 4 names 3 as its master. A lookup over all branches would find
  // the cable and use it as a transformer; the table per kind finds nothing, and the pointer stays
  // null without a message.
  const std::string body = kTwoNodes96 +
      "[CABLE]\n#General Number:3 NodeNumber1:1 NodeNumber2:2 Name:K\n#CablePart Length:1 CableType:c\n"
      "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\n"
      "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n"
      "[TRANSFORMER]\n#General Number:4 NodeNumber1:1 NodeNumber2:2 Name:T Snom:0.4\n"
      "#VoltageControl OwnControl:True MeasureSide:2 MasterTransformerNumber:3\n"
      "#TransformerType Snom:0.4 Unom1:10 Unom2:10 Uk:4 Pk:4.6\n"
      "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n";
  auto r = ReadWith(ReaderOf(K96), TextLines("K9.6\nNETWORK\n" + body));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  ASSERT_EQ(r.Netwerk->TakLijst.size(), 2u);
  const auto* t = CheckedCast<TTrafo>(r.Netwerk->TakLijst[1].get());
  EXPECT_EQ(t->SpanningsRegeling.MeesterTrafo, nullptr);
}

// An object the reader makes takes its GUID and creation time from its
// record: the seam is asked for a GUID and the clock only for an object
// whose record lacks them (a node, a cable, a transformer, a load and a
// fuse, each once with both keys and once without), and such an object gets
// what its factory would have given it.
TEST(KwReaderFrame, ObjectsTakeTheirIdentityFromTheRecord) {
  // Counts how often the reader asks for a GUID or the time. Each GUID carries its serial number
  // in the low half of D1, starting at 1, so the order of the requests can be read back from the
  // objects.
  class TCountingSeam : public TPlatformSeam {
   public:
    TDateTime Now() override {
      ++Clock;
      return 46100.25;
    }
    TGUID NewGUID() override { return TGUID{0xFEED0000u + ++Guids, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0}}; }
    int32_t Random(int32_t) override { return 0; }
    uint32_t Guids = 0, Clock = 0;
  };
  // Builds the same file twice, differing only in the identity keys of five objects. The
  // supporting nodes and cable C0 have a GUID but no creation time in both files, so what they ask
  // of the clock is equal in both runs.
  auto file = [](bool Identity) {
    // The digit N becomes the first group of the GUID, so an object that kept its record's
    // identity has a D1 from 1 to 5.
    auto id = [&](int N) {
      return Identity ? " GUID:'{0000000" + std::to_string(N) + "-0000-4000-8000-000000000000}' CreationTime:45000.5" : "";
    };
    const std::string n1 = "'{000000A1-0000-4000-8000-000000000000}'", n2 = "'{000000A2-0000-4000-8000-000000000000}'";
    const std::string n4 = "'{000000A4-0000-4000-8000-000000000000}'", c0 = "'{000000C0-0000-4000-8000-000000000000}'";
    const std::string sheet = "'{000000AA-0000-4000-8000-000000000000}'";
    const std::string part =
        "#CablePart Length:10 ParallelCableCount:1 CableType:'4x50Cu'\n#CableType R:0.387 X:0.08 Inom0:170\n";
    auto node = [&](const std::string& Head, const char* Name, const char* Unom, int X) {
      return "#General" + Head + " Name:" + Name + " Unom:" + Unom + "\n#Presentation Sheet:" + sheet +
             " X:" + std::to_string(X) + " Y:0\n";
    };
    auto branch = [&](const std::string& Head, const std::string& A, const std::string& B, const char* Name) {
      return "#General" + Head + " Node1:" + A + " Node2:" + B + " Name:" + Name + " SwitchState1:1 SwitchState2:1\n";
    };
    return "K9.12\nNETWORK\n[SHEET]\n#General GUID:" + sheet + " Name:B\n[]\n[NODE]\n" +
           node(" GUID:" + n1, "N1", "10", 0) + node(" GUID:" + n2, "N2", "0.4", 40) +
           node(" GUID:" + n4, "N4", "10", 80) + node(id(1), "N3", "10", 120) + "[]\n[CABLE]\n" +
           branch(" GUID:" + c0, n1, n4, "C0") + part + branch(id(2), n4, n1, "C") + part + "[]\n[TRANSFORMER]\n" +
           branch(id(3), n1, n2, "T") + "[]\n[LOAD]\n#General" + id(4) + " Node:" + n2 +
           " Name:A SwitchState:1\n[]\n[FUSE]\n#General" + id(5) + " InObject:" + c0 + " Side:1 Name:F\n[]\n";
  };
  // Indexed by the bool of the loop: element 1 holds the counts with identity keys and element 0
  // those without.
  uint32_t guids[2] = {}, clock[2] = {};
  for (bool identity : {true, false}) {
    TCountingSeam seam;
    // The override must be active before ReadClean, so that the read draws from the counting seam.
    // The seam is declared first and therefore outlives it.
    TSeamOverride over(seam);
    testing::TReadResult r = testing::ReadClean(ReaderOf(K912), TextLines(file(identity)), "identity");
    guids[identity] = seam.Guids;
    clock[identity] = seam.Clock;
    // The objects are collected in file order: N3 is the fourth node, C the second cable, T
    // follows the cables, then the load on N2 and the fuse. The comparison of drawn numbers below
    // relies on this order.
    std::vector<const TKetmarObject*> objects{r.Netwerk->KnoopLijst.at(3).get(), r.Netwerk->TakLijst.at(1).get(),
                                              r.Netwerk->TakLijst.at(2).get()};
    objects.push_back(r.Netwerk->KnoopLijst.at(1)->ElementLijst.at(0).get());
    objects.push_back(r.Netwerk->SecundairLijst.at(0).get());
    ASSERT_EQ(objects.size(), 5u);
    uint32_t drawn = 0;
    for (const TKetmarObject* o : objects) {
      if (identity) {
        EXPECT_EQ(o->Creatietijd, 45000.5);
        EXPECT_GE(o->GUID.D1, 1u);
        EXPECT_LE(o->GUID.D1, 5u);
      } else {
        EXPECT_EQ(o->GUID.D1 & 0xFFFF0000u, 0xFEED0000u);
        // The numbers must rise but need not be consecutive, since other requests may fall between
        // two of these objects.
        EXPECT_GT(o->GUID.D1, 0xFEED0000u + drawn);  // drawn in file order
        drawn = o->GUID.D1 - 0xFEED0000u;
        EXPECT_GE(o->Creatietijd, 46100.25);
      }
    }
  }
  // Only the difference is tested, because the network and its other objects may draw GUIDs and
  // times in both runs. What remains is one request for each of the five objects.
  EXPECT_EQ(guids[false], guids[true] + 5);
  EXPECT_EQ(clock[false], clock[true] + 5);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
