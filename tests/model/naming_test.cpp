/*
 * Pins, character by character, the Dutch texts that the naming functions produce for model
 * objects. DescribeKetmarObject picks a form by style number, DescribeKetmarObjectByFlags adds up
 * parts chosen by bits, and smaller functions supply nouns, labels and the texts of other objects.
 * The fixture provides a small linked network which the tests change step by step, so an
 * expectation often depends on the assignments above it. Blanks count: several texts end in a
 * blank or contain two in a row because a part is missing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/data.h"
#include "model/naming.h"
#include "model/soort.h"
#include "platform/threads.h"

using namespace norvath;

namespace {

// Only D1 differs between objects. D2 and the last byte of D4 are filled too, so that a mix-up of
// the groups shows in the text: Guid(0x12) prints as {00000012-ABCD-0000-0000-0000000000EF}.
TGUID Guid(uint32_t d1) {
  TGUID g;
  g.D1 = d1;
  g.D2 = 0xABCD;
  g.D4[7] = 0xEF;
  return g;
}

// Nodes N1, N2, N3, cable K12 from N1 to N2, three-winding transformer D1,
// load B1 on N1, and a measure field on the cable.
class NamingDescribe : public ::testing::Test {
 protected:
  // Runs before each test on a fresh fixture, so the changes one test makes to names and links
  // never reach another.
  void SetUp() override {
    n1.Naam = "N1";
    n1.GUID = Guid(1);
    n2.Naam = "N2";
    n2.GUID = Guid(2);
    n3.Naam = "N3";
    n3.GUID = Guid(3);
    kabel.Naam = "K12";
    kabel.GUID = Guid(0x12);
    kabel.FirstKnoop = &n1;
    kabel.SecKnoop = &n2;
    dw.Naam = "D1";
    dw.GUID = Guid(0xD1);
    dw.FirstKnoop = &n1;
    dw.SecKnoop = &n2;
    dw.ThirdKnoop = &n3;
    belasting.Naam = "B1";
    belasting.GUID = Guid(0xB1);
    belasting.Knooppunt = &n1;
    meetveld.Naam = "M1";
    meetveld.GUID = Guid(0x31);
    meetveld.KetmarObject = &kabel;
    // Side 2 of the cable is its N2 end, which the expected texts of the secondary objects rely
    // on.
    meetveld.Zijde = 2;
  }

  // Gives the GUID as it appears inside a description, so that expected texts need not spell it
  // out.
  static std::string G(const TKetmarObject& o) { return GUIDToString(o.GUID); }

  // The objects are plain members linked by their addresses. They stay valid for the whole test,
  // and nothing here owns anything else.
  TKnooppunt n1, n2, n3;
  TKabel kabel;
  TDwTrafo dw;
  TBelasting belasting;
  TMeetveld meetveld;
};

}  // namespace

// The array index is the style. Style 1 is the bare name and 2 adds the ends; 3 to 8 come in
// pairs, lower case first and capitalised second: noun and name, then with the ends, then with
// GUID and ends. Styles 0 and 9 lie outside the known ones and give an empty text.
TEST_F(NamingDescribe, CableInEveryStyle) {
  const std::string expected[] = {
      "",
      "K12",
      "K12: N1 - N2",
      "kabel K12",
      "Kabel K12",
      "kabel K12: N1 - N2",
      "Kabel K12: N1 - N2",
      "kabel K12 " + G(kabel) + ": N1 - N2",
      "Kabel K12 " + G(kabel) + ": N1 - N2",
      "",
  };
  for (int32_t style = 0; style <= 9; ++style) EXPECT_EQ(DescribeKetmarObject(&kabel, style), expected[style]) << style;
  // Spells the GUID out once. The other checks use G() for the expected text, so they would not
  // notice a change in its format.
  EXPECT_EQ(G(kabel), "{00000012-ABCD-0000-0000-0000000000EF}");
}

TEST_F(NamingDescribe, EndsOfABranchByLabel) {
  // Without a name the end is shown by its identifier in parentheses, taken here from the ID= line
  // of the particulars.
  n1.Naam.clear();
  n1.Bijzonderheden = {"ID=A7"};
  EXPECT_EQ(DescribeKetmarObject(&kabel, 7), "kabel K12 " + G(kabel) + ": (A7) - N2");
  // With neither name nor identifier the label is empty, which leaves two blanks after the colon.
  // A node that exists but has no label is thus told apart from a missing one, which gives a
  // question mark.
  n1.Bijzonderheden.clear();
  EXPECT_EQ(DescribeKetmarObject(&kabel, 7), "kabel K12 " + G(kabel) + ":  - N2");
  kabel.FirstKnoop = nullptr;
  EXPECT_EQ(DescribeKetmarObject(&kabel, 7), "kabel K12 " + G(kabel) + ": ? - N2");
  // The short styles leave a missing node empty and keep the separators.
  EXPECT_EQ(DescribeKetmarObject(&kabel, 2), "K12:  - N2");
}

TEST_F(NamingDescribe, NodeThreeWindingTransformerElement) {
  // A node has no ends to list, so style 2 adds nothing to its name.
  EXPECT_EQ(DescribeKetmarObject(&n1, 2), "N1");
  EXPECT_EQ(DescribeKetmarObject(&n1, 6), "Knooppunt N1");
  // The full styles of a node print the parentheses even when the identifier is empty, and put
  // them before the GUID.
  EXPECT_EQ(DescribeKetmarObject(&n1, 7), "knooppunt N1 () " + G(n1));
  n1.ID = "X9";
  EXPECT_EQ(DescribeKetmarObject(&n1, 8), "Knooppunt N1 (X9) " + G(n1));

  EXPECT_EQ(DescribeKetmarObject(&dw, 2), "D1: N1 - N2 - N3");
  EXPECT_EQ(DescribeKetmarObject(&dw, 6), "Driewikkelingstransformator D1: N1 - N2 - N3");
  EXPECT_EQ(DescribeKetmarObject(&dw, 7), "driewikkelingstransformator D1 " + G(dw) + ": N1 - N2 - N3");

  n1.ID.clear();
  // An element names its node after the word "aan" in the short styles. In the full styles the
  // node's label goes in front of the element's name instead, joined by a dot.
  EXPECT_EQ(DescribeKetmarObject(&belasting, 2), "B1 aan N1");
  EXPECT_EQ(DescribeKetmarObject(&belasting, 5), "belasting B1 aan N1");
  EXPECT_EQ(DescribeKetmarObject(&belasting, 8), "Belasting N1.B1 " + G(belasting));
  // Without a node the short style ends in "aan " with its trailing blank, while the full style
  // writes a question mark before the dot.
  belasting.Knooppunt = nullptr;
  EXPECT_EQ(DescribeKetmarObject(&belasting, 5), "belasting B1 aan ");
  EXPECT_EQ(DescribeKetmarObject(&belasting, 7), "belasting ?.B1 " + G(belasting));
}

TEST_F(NamingDescribe, SecondaryObjectNamesItsHost) {
  EXPECT_EQ(DescribeKetmarObject(&meetveld, 1), "M1");
  // How much is said of the host grows with the style: its name in 2, its noun and ends in 5, its
  // GUID in 8. The host's noun stays in lower case even when the object's own noun is capitalised.
  EXPECT_EQ(DescribeKetmarObject(&meetveld, 2), "M1 in K12");
  EXPECT_EQ(DescribeKetmarObject(&meetveld, 5), "meetveld M1 in kabel K12: N1 - N2");
  EXPECT_EQ(DescribeKetmarObject(&meetveld, 8),
            "Meetveld M1 " + G(meetveld) + " in kabel K12 " + G(kabel) + ": N1 - N2 aan zijde 2");
  // Side 0 means no side is given, so the closing "aan zijde" part disappears.
  meetveld.Zijde = 0;
  EXPECT_EQ(DescribeKetmarObject(&meetveld, 8), "Meetveld M1 " + G(meetveld) + " in kabel K12 " + G(kabel) + ": N1 - N2");
  meetveld.KetmarObject = nullptr;
  EXPECT_EQ(DescribeKetmarObject(&meetveld, 6), "Meetveld M1 in ");
}

// A secondary object hosted in another names its hosts in turn, the side of
// each after the innermost host, its own last. A chain as long as a file may
// make it is described on a thread of the library's own (whose stack is
// small: platform/threads.h), as the report of lost objects does.
TEST_F(NamingDescribe, SecondaryObjectInAChainOfHosts) {
  TMeetveld host;
  host.Naam = "M2";
  host.GUID = Guid(0x32);
  host.KetmarObject = &kabel;
  // The host sits on side 1 and the measure field on side 2. Different numbers make the order of
  // the two closing parts visible.
  host.Zijde = 1;
  meetveld.KetmarObject = &host;
  EXPECT_EQ(DescribeKetmarObject(&meetveld, 8), "Meetveld M1 " + G(meetveld) + " in meetveld M2 " + G(host) +
                                                    " in kabel K12 " + G(kabel) + ": N1 - N2 aan zijde 1 aan zijde 2");

  constexpr size_t kChain = 20000;
  // Created at its full size because the elements point to each other; growing the vector later
  // would move them and leave those pointers stale.
  std::vector<TMeetveld> chain(kChain);
  for (size_t i = 0; i < kChain; ++i) {
    chain[i].Naam = "M";
    // Each element is hosted in the next one and the last in the cable, so the chain ends. The
    // cast is needed because the two branches of the conditional have unrelated pointer types.
    chain[i].KetmarObject = i + 1 < kChain ? static_cast<TKetmarObject*>(&chain[i + 1]) : &kabel;
  }
  std::string text;
  TThread thread;
  // The lambda writes to text by reference, so text is read only after Join.
  ASSERT_TRUE(thread.Start([&] { text = DescribeKetmarObject(chain.data(), 7); }));
  EXPECT_FALSE(thread.Join());
  // The elements share one name and the default GUID and have no side set, so every link of the
  // chain gives the same text. The whole length is then 20000 times one link plus the cable's
  // description.
  const std::string link = "meetveld M " + G(chain[0]) + " in ";
  ASSERT_EQ(text.size(), kChain * link.size() + ("kabel K12 " + G(kabel) + ": N1 - N2").size());
  EXPECT_EQ(text.substr(0, link.size()), link);
  // The last nine characters are exactly ": N1 - N2". Comparing length, head and tail keeps a
  // failure from printing the full text.
  EXPECT_EQ(text.substr(text.size() - 9), ": N1 - N2");
}

TEST_F(NamingDescribe, DrawingObjectsAndWhatHasNoDescription) {
  TTekst tekst;
  tekst.GUID = Guid(0x7E);
  tekst.Tekst = {"eerste regel", "tweede"};
  // A text object is known by its first line; the second line never appears.
  EXPECT_EQ(DescribeKetmarObject(&tekst, 1), "eerste regel");
  EXPECT_EQ(DescribeKetmarObject(&tekst, 4), "Tekst eerste regel");
  EXPECT_EQ(DescribeKetmarObject(&tekst, 7), "tekst eerste regel " + G(tekst));
  TKader kader;
  kader.Naam = "F1";
  kader.GUID = Guid(0xF1);
  EXPECT_EQ(DescribeKetmarObject(&kader, 5), "kader F1");
  EXPECT_EQ(DescribeKetmarObject(&kader, 8), "Kader F1 " + G(kader));
  TLegenda legenda;
  legenda.GUID = Guid(0x1E);
  // A legend has no name of its own, so the styles that show no noun are empty.
  EXPECT_EQ(DescribeKetmarObject(&legenda, 1), "");
  EXPECT_EQ(DescribeKetmarObject(&legenda, 2), "");
  EXPECT_EQ(DescribeKetmarObject(&legenda, 3), "legenda");
  EXPECT_EQ(DescribeKetmarObject(&legenda, 8), "Legenda " + G(legenda));

  TRailSysteem rail;
  // The name is set to show that the empty result comes from the class, not from a missing name.
  rail.Naam = "R";
  EXPECT_EQ(DescribeKetmarObject(&rail, 3), "");
  EXPECT_EQ(DescribeKetmarObject(nullptr, 3), "");
  TKabel naamloos;  // a blank description is still one: the noun and a blank
  EXPECT_EQ(DescribeKetmarObject(&naamloos, 4), "Kabel ");
}

// Where the class fixes the noun, a null pointer still gives that noun. Branches, elements and
// secondary objects take their noun from the object itself, so only " ?" is left. The node form
// stands apart: it gives the noun without a question mark.
TEST_F(NamingDescribe, FullFormsOfNothing) {
  EXPECT_EQ(DescribeKnooppuntFull(nullptr), "knooppunt");
  EXPECT_EQ(DescribeTakFull(nullptr), " ?");
  EXPECT_EQ(DescribeDwTrafoFull(nullptr), "driewikkelingstransformator ?");
  EXPECT_EQ(DescribeElementFull(nullptr), " ?");
  EXPECT_EQ(DescribeSecundairFull(nullptr), " ?");
  EXPECT_EQ(DescribeTekstFull(nullptr), "tekst ?");
  EXPECT_EQ(DescribeKaderFull(nullptr), "kader ?");
  EXPECT_EQ(DescribeLegendaFull(nullptr), "legenda ?");
}

TEST_F(NamingDescribe, ByFlagsForNodes) {
  n1.ShortNaam = "KS";
  // 79 is 64 + 8 + 4 + 2 + 1. Bit 1 asks for the noun, 2 for the name, 4 for the identifier and 8
  // for the GUID; the last argument chooses the capital. The short name appears in square
  // brackets.
  EXPECT_EQ(DescribeKetmarObjectByFlags(&n1, 79, true), "Knooppunt N1 [KS] " + G(n1));
  n1.Naam = "  ";
  EXPECT_EQ(DescribeKetmarObjectByFlags(&n1, 79, true), "Knooppunt [KS] " + G(n1));
  n1.Naam = "N1";
  n1.ID = "X1";
  // A short name of blanks is skipped, while the identifier, now filled, takes its place after the
  // name.
  n1.ShortNaam = " ";
  EXPECT_EQ(DescribeKetmarObjectByFlags(&n1, 79, false), "knooppunt N1 (X1) " + G(n1));
  EXPECT_EQ(DescribeKetmarObjectByFlags(&n1, 2, true), "N1");
  EXPECT_EQ(DescribeKetmarObjectByFlags(&n1, 0, true), "");
}

// The parts of a flag form are joined by one blank where both sides are not
// blank; a blank text so far (no noun, a name of blanks) gives way to the
// next part, and to nothing when that part is blank too.
TEST_F(NamingDescribe, ByFlagsJoinsOnlyPartsThatAreNotBlank) {
  // In the fourth case, for example, the blank name gives way to "(X1)", and the GUID is then
  // joined to it by one blank.
  const struct {
    const char* Naam;
    const char* ID;
    int32_t Flags;
    std::string Expected;  // "G" stands for the GUID's text
  } cases[] = {
      {"  ", "", 2, ""},
      {"  ", "", 2 + 8, "G"},
      {"  ", "X1", 2 + 4, "(X1)"},
      {"  ", "X1", 2 + 4 + 8, "(X1) G"},
      {"  ", " ", 2 + 4 + 8, "G"},
      {"N1", " ", 2 + 4, "N1"},
      {"N1", "X1", 2 + 4 + 8, "N1 (X1) G"},
      {"  ", "X1", 1 + 2 + 4, "Knooppunt (X1)"},
      {"", "", 4 + 8, "G"},
  };
  for (const auto& c : cases) {
    // Each case sets both fields, so nothing carries over from the case before.
    n1.Naam = c.Naam;
    n1.ID = c.ID;
    std::string expected = c.Expected;
    // Replaces just the first capital G, which is enough because no expected text contains another
    // one. Cases without a GUID are left as they are.
    if (const size_t at = expected.find('G'); at != std::string::npos) expected.replace(at, 1, G(n1));
    EXPECT_EQ(DescribeKetmarObjectByFlags(&n1, c.Flags, true), expected)
        << "'" << c.Naam << "' '" << c.ID << "' " << c.Flags;
  }
}

TEST_F(NamingDescribe, ByFlagsForBranchesAndElements) {
  belasting.Veld = "V3";
  // 31 covers the bits 1 to 16, where 16 adds the node. The identifier is empty and leaves no
  // parentheses, unlike in the full style of a node. 63 adds bit 32, which puts the field after
  // the node.
  EXPECT_EQ(DescribeKetmarObjectByFlags(&belasting, 31, true), "Belasting B1 " + G(belasting) + " aan N1");
  EXPECT_EQ(DescribeKetmarObjectByFlags(&belasting, 63, true), "Belasting B1 " + G(belasting) + " aan N1.V3");
  belasting.Bijzonderheden = {"ID=E4"};
  EXPECT_EQ(DescribeKetmarObjectByFlags(&belasting, 7, true), "Belasting B1 (E4)");

  // Just the first end gets a field, so the second shows that no dot is written without one.
  kabel.FirstVeld = "V1";
  EXPECT_EQ(DescribeKetmarObjectByFlags(&kabel, 31, true), "Kabel K12 " + G(kabel) + " van N1 naar N2");
  EXPECT_EQ(DescribeKetmarObjectByFlags(&kabel, 63, true), "Kabel K12 " + G(kabel) + " van N1.V1 naar N2");
  kabel.SecKnoop = nullptr;
  // 17 is 1 + 16: the noun and the ends without the name. A missing end is written as a question
  // mark.
  EXPECT_EQ(DescribeKetmarObjectByFlags(&kabel, 17, false), "kabel van N1 naar ?");

  dw.ThirdVeld = "V7";
  // 51 is 1 + 2 + 16 + 32. The third end follows the word "en", and only this end has a field.
  EXPECT_EQ(DescribeKetmarObjectByFlags(&dw, 51, true), "Driewikkelingstransformator D1 van N1 naar N2 en N3.V7");
}

TEST_F(NamingDescribe, ByFlagsForSecondaryObjects) {
  kabel.SecVeld = "V2";
  meetveld.Bijzonderheden = {"ID=M-1"};
  // Bit 64 adds the host with its noun and name, bits 16 and 32 the node and field at the object's
  // side. Side 2 of the cable leads to N2 and V2.
  EXPECT_EQ(DescribeKetmarObjectByFlags(&meetveld, 127, true),
            "Meetveld M1 (M-1) " + G(meetveld) + " in kabel K12 aan N2.V2");

  // On a node: no "aan" part.
  TLastSchakelaar ls;
  ls.Naam = "S1";
  ls.KetmarObject = &n1;
  EXPECT_EQ(DescribeKetmarObjectByFlags(&ls, 1 + 2 + 16 + 32 + 64, true), "Lastschakelaar S1 in knooppunt N1");

  // At the low-voltage side of a transformer load: a node without a label.
  TTrafoBel trafoBel;
  trafoBel.Naam = "T1";
  trafoBel.Knooppunt = &n1;
  trafoBel.TrafoType = std::make_unique<TTrafotype>();
  // The type record supplies the low-side voltage of the load, which belongs to the side 2 looked
  // at next.
  trafoBel.TrafoType->Unom2 = 0.42;
  ls.KetmarObject = &trafoBel;
  ls.Zijde = 2;
  EXPECT_EQ(DescribeKetmarObjectByFlags(&ls, 127, true), "Lastschakelaar S1 " + G(ls) + " in transformatorbelasting T1 aan ");
  // Side 1 is the load's own connection, so its real node and field appear. Bit 64 is left out
  // here, which drops the host part.
  ls.Zijde = 1;
  trafoBel.Veld = "V5";
  EXPECT_EQ(DescribeKetmarObjectByFlags(&ls, 1 + 2 + 16 + 32, true), "Lastschakelaar S1 aan N1.V5");

  // Without a host.
  ls.KetmarObject = nullptr;
  // As in the numbered styles, a missing host leaves the word "in" with a trailing blank.
  EXPECT_EQ(DescribeKetmarObjectByFlags(&ls, 1 + 2 + 16 + 32 + 64, true), "Lastschakelaar S1 in ");
}

TEST_F(NamingDescribe, ByFlagsForDrawingObjectsAndNil) {
  TTekst tekst;
  tekst.GUID = Guid(0x7E);
  tekst.Tekst = {"hallo"};
  TKader kader;
  kader.Naam = "F1";
  kader.GUID = Guid(0xF1);
  TLegenda legenda;
  legenda.GUID = Guid(0x1E);
  // 9 is 1 + 8 without the name bit, yet the text and the frame still show what identifies them.
  EXPECT_EQ(DescribeKetmarObjectByFlags(&tekst, 9, true), "Tekst hallo " + G(tekst));
  EXPECT_EQ(DescribeKetmarObjectByFlags(&kader, 9, true), "Kader F1 " + G(kader));
  EXPECT_EQ(DescribeKetmarObjectByFlags(&legenda, 9, true), "Legenda " + G(legenda));
  EXPECT_EQ(DescribeKetmarObjectByFlags(&kader, 0, true), "F1");  // a frame always shows its name

  EXPECT_EQ(DescribeKetmarObjectByFlags(nullptr, 127, true), "");
  TSheet sheet;
  EXPECT_EQ(DescribeKetmarObjectByFlags(&sheet, 127, true), "");
  // The noun of a null branch is unknown even with its bit set. The text form knows its noun, and
  // the legend form lacks it here because 8 does not ask for one.
  EXPECT_EQ(DescribeTakByFlags(nullptr, 127), " ?");
  EXPECT_EQ(DescribeTekstByFlags(nullptr, 9), "tekst ?");
  EXPECT_EQ(DescribeLegendaByFlags(nullptr, 8), " ?");
}

TEST(NamingNouns, CountPhraseAndKindNouns) {
  // The verb is passed in the plural and follows the count: 1 turns "zijn" into "is" and "hebben"
  // into "heeft", while 0 keeps the plural.
  EXPECT_EQ(ElementSoortCountPhrase(Belasting, 3, "zijn"), "3 belastingen zijn");
  EXPECT_EQ(ElementSoortCountPhrase(PV, 1, "zijn"), "1 PV is");
  EXPECT_EQ(ElementSoortCountPhrase(PV, 0, "hebben"), "0 PV's hebben");
  EXPECT_EQ(ElementSoortCountPhrase(Accu, 1, "hebben"), "1 accu heeft");
  // A negative count leaves the number out: -1 gives the singular noun and -2 the plural. "Zijn"
  // with a capital is not taken as a verb and is dropped.
  EXPECT_EQ(ElementSoortCountPhrase(Belasting, -1, ""), "belasting");
  EXPECT_EQ(ElementSoortCountPhrase(Belasting, -2, "Zijn"), "belastingen");
  // The smallest integer has no positive counterpart, so this pins that it is handled as a plain
  // plural.
  EXPECT_EQ(ElementSoortCountPhrase(Windturbine, std::numeric_limits<int32_t>::min(), "zijn"), "windturbines zijn");

  EXPECT_EQ(ElementSoortNoun(Nultrafo), "nulpuntstransformator");
  EXPECT_EQ(ElementSoortPluralNoun(SynGen), "synchrone generatoren");
  EXPECT_EQ(ElementSoortNoun(GeenElementSoort), "");
  // A number outside the known kinds gives an empty noun instead of reading past a table.
  EXPECT_EQ(ElementSoortPluralNoun(static_cast<TElementSoort>(16)), "");
  EXPECT_EQ(TakSoortNoun(SpecialTrafo), "speciale transformator");
  EXPECT_EQ(TakSoortNoun(GeenTakSoort), "");
  EXPECT_EQ(SecundairSoortNoun(Verklikker), "kortsluitverklikker");
  TElement bare;  // the base class has no element kind
  EXPECT_EQ(ElementNoun(&bare), "");
  EXPECT_EQ(TakNoun(nullptr), "");
  EXPECT_EQ(ScenarioPluralNoun(), "scenario's");
  EXPECT_EQ(SheetNoun(), "blad");
}

TEST(NamingNouns, NodeLabelAndFirstLine) {
  TKnooppunt k;
  // The label is the name, else the identifier in parentheses, else nothing.
  EXPECT_EQ(KnooppuntLabel(&k), "");
  k.Bijzonderheden = {"ID=7"};
  EXPECT_EQ(KnooppuntLabel(&k), "(7)");
  k.Naam = " ";  // a name of blanks is a name
  EXPECT_EQ(KnooppuntLabel(&k), " ");
  // An empty list has no first line to take, so the answer is an empty text.
  EXPECT_EQ(FirstTextLine({}), "");
  EXPECT_EQ(FirstTextLine({"a", "b"}), "a");
}

TEST(NamingNouns, OtherModelObjects) {
  // The identifiers of these three ready-made objects are spelled out, so a change to one of them
  // fails here.
  EXPECT_EQ(DescribeGedrag(*DefaultGedrag()), "Belastingsgedrag Default {0993B8C8-033F-4345-AF80-FDB160F0427D}");
  EXPECT_EQ(DescribeGroei(*GeenGroei()), "Groei Geen {EC874317-80BD-4714-AC1C-F611E2BDAF50}");
  EXPECT_EQ(DescribePatroon(*AvondPatroon()), "Profiel Avond {2EF3012E-2BD1-4714-9774-0475AAC29B57}");
  TSheet sheet;
  sheet.Naam = "Overzicht";
  // An object made without a GUID prints the all-zero one; it is not left out.
  EXPECT_EQ(DescribeSheet(sheet), "Blad Overzicht {00000000-0000-0000-0000-000000000000}");
  TRailSysteem rail;
  rail.Naam = "R1";
  EXPECT_EQ(DescribeRailSysteem(rail), "Railsysteem R1 {00000000-0000-0000-0000-000000000000}");

  TMutueel m;
  EXPECT_EQ(DescribeMutueel(m), "Mutuele koppeling tussen ? en ?");
  TVerbinding l1;
  l1.Naam = "L1";
  // Just the second line is filled in, which also shows that the two names keep their places.
  m.Verbinding2 = &l1;
  EXPECT_EQ(DescribeMutueel(m), "Mutuele koppeling tussen ? en L1");

  EXPECT_EQ(DescribeDynamischenCasus(nullptr), "Dynamische casus");
  TDynamischenCasus casus;
  casus.Naam = "Kortsluiting";
  EXPECT_EQ(DescribeDynamischenCasus(&casus), "Dynamische casus Kortsluiting");
  EXPECT_EQ(DescribeEigenKarakteristiek(nullptr), "Eigen karakteristiek");
  TEigenKarakteristiek ek;
  ek.Naam = "EK";
  EXPECT_EQ(DescribeEigenKarakteristiek(&ek), "Eigen karakteristiek EK");
  EXPECT_EQ(DescribeVariant(nullptr), "Variant");
  TVariant v;
  v.Naam = "2030";
  EXPECT_EQ(DescribeVariant(&v), "Variant 2030");
  TScenario s;
  // An existing object with an empty name gives the noun and a trailing blank, while a null
  // pointer gives the noun alone.
  s.Naam = "";
  EXPECT_EQ(DescribeScenario(&s), "Scenario ");
  EXPECT_EQ(DescribeScenario(nullptr), "Scenario");
}
