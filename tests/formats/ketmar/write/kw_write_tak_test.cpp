/*
 * Checks the text that the branch and three-winding transformer writers produce for the targets
 * 9.7 to 9.12. A fixture builds a small network in memory, tests add branches to it and set
 * fields, and two helpers run a section writer and hand back its output as a string. Tests compare
 * that string whole, or pick out records by their leading tag, and often change the same object
 * and write again, so the statements inside a test depend on their order. The last test instead
 * takes a stored network through reading and writing twice.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <tuple>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "testsupport.h"
#include "kwwriteolder.h"

using namespace norvath;
using namespace norvath::testing;

namespace {

// The number goes into the first GUID field and the rest stays zero. G() prints the same layout,
// so Guid(0x12) on an object and G(0x12) in an expected text belong together, and a change to one
// needs the same change in the other.
TGUID Guid(uint32_t N) { return TGUID{N, 0, 0, {}}; }

// Gives a GUID as it stands in a record, with quotes and braces: 0x11 becomes
// '{00000011-0000-0000-0000-000000000000}'. That is 40 characters, which fits the buffer with its
// end mark and is the length that the section test cuts out of a record.
std::string G(uint32_t N) {
  char Text[48];
  std::snprintf(Text, sizeof Text, "'{%08X-0000-0000-0000-000000000000}'", N);
  return Text;
}

// Tests that loop over this list expect one identical text from 9.10, 9.11 and 9.12. Where the
// three differ, a test names its targets one by one; the targets before 9.10 have a list of their
// own further down.
const TKwTarget* const AllTargets[] = {&TargetOf(K910), &TargetOf(K911), &TargetOf(K912)};

// A network with one sheet and four nodes; nodes 1 to 3 are drawn on the
// sheet, node 4 has no presentation and so counts as deleted. Branches and
// three-winding transformers get a fixed GUID and creation time and one
// presentation on the sheet.
class KwWriteTak : public ::testing::Test {
 protected:
  // The network's lists hold the objects; Sheet and K are borrowed pointers into them. They stay
  // usable because a push_back moves the owner, not the object, and they must not be used once an
  // entry is taken out of its list.
  TNetwerkPtr N = NewNetwerk();
  TSheet* Sheet = nullptr;
  // Indexed by GUID number, so K[1] has Guid(1). K[0] stays null and is not a node.
  TKnooppunt* K[5] = {};

  void SetUp() override {
    auto sheet = CreateSheet(nullptr);
    sheet->GUID = Guid(0xAA);
    Sheet = sheet.get();
    N->SheetLijst.push_back(std::move(sheet));
    for (uint32_t i = 1; i <= 4; ++i) {
      auto knoop = CreateKnooppunt(nullptr);
      knoop->GUID = Guid(i);
      knoop->Creatietijd = 45292.5;
      if (i != 4) AddKnooppuntPresentatie(knoop.get(), Sheet, 0, 0);
      K[i] = knoop.get();
      N->KnoopLijst.push_back(std::move(knoop));
    }
  }

  // Takes over the branch, files it in the network and returns a borrowed pointer of its own
  // class, so that a test can go on setting fields. The pointer is taken before the move, which
  // empties Tak. Output follows the order of these calls, so tests that look at the first or last
  // record depend on it.
  template <class T>
  T* Add(TOwned<T> Tak, uint32_t GuidNumber) {
    Tak->GUID = Guid(GuidNumber);
    Tak->Creatietijd = 45292.5;
    AddTakPresentatie(Tak.get(), Sheet);
    T* Result = Tak.get();
    N->TakLijst.push_back(std::move(Tak));
    return Result;
  }

  // Three-winding transformers have their own list and presentation class, so Add does not serve
  // for them. Without Third the transformer hangs on nodes 1, 2 and 3; passing K[4] gives one that
  // counts as deleted through its node.
  TDwTrafo* AddDw(uint32_t GuidNumber, TKnooppunt* Third = nullptr) {
    auto D = CreateDwTrafo(nullptr, K[1], K[2], Third != nullptr ? Third : K[3]);
    D->GUID = Guid(GuidNumber);
    D->Creatietijd = 45292.5;
    AddDwTrafoPresentatie(D.get(), Sheet);
    TDwTrafo* Result = D.get();
    N->DwTrafoLijst.push_back(std::move(D));
    return Result;
  }

  // Starts a new writer for each call, so the result holds one section and nothing of an earlier
  // call, and a test may change the network between calls. Kind selects the section: 1 [LINE], 2
  // [CABLE], 3 [TRANSFORMER], 4 [REACTANCECOIL], 5 [SPECIAL TRANSFORMER], 6 [LINK].
  std::string Branches(const TKwTarget& Target, int32_t Kind, bool VariantFlag = false) {
    TKwWriter W(Target, VariantFlag);
    WriteBranches(W, *N, Kind);
    return W.Out;
  }

  // The counterpart of Branches for the three-winding section, which has a writer function of its
  // own and needs no kind.
  std::string DwTrafos(const TKwTarget& Target, bool VariantFlag = false) {
    TKwWriter W(Target, VariantFlag);
    WriteThreeWindingsTransformerSection(W, *N);
    return W.Out;
  }

  // The text between the "#General " record's head and its kind part.
  static std::string Head(uint32_t GuidNumber) {
    // Holds for a branch from node 1 to node 2 with both switches closed and no name, mutation
    // date, field name or variant mark. The trailing space lets a test append the keys of the kind
    // directly; tests that set one of those other values spell the record out.
    return "#General GUID:" + G(GuidNumber) + " CreationTime:45292.5 Node1:" + G(1) + " Node2:" + G(2) +
           " SwitchState1:1 SwitchState2:1 ";
  }
};

// The record of a presentation as the helpers create it, with just the sheet and the font.
// Position, colour, style and corners show up in the tests that set them.
const std::string Pres = "#Presentation Sheet:" + G(0xAA) + " Font:'Arial' \r\n";
// Closes a section: the "[]" line and then an empty line.
const std::string End = "[]\r\n\r\n";

// Records of one section: the lines of the output that start with Prefix.
std::vector<std::string> LinesWith(const std::string& Text, const std::string& Prefix) {
  // The lines come back without their "\r\n" but with the space that ends a record, so expected
  // strings for single records end in a space.
  std::vector<std::string> Lines;
  size_t Begin = 0;
  while (Begin < Text.size()) {
    size_t Stop = Text.find("\r\n", Begin);
    // A last line without a line end is still taken up to the end of the text; Begin then lands
    // past the end and the loop stops.
    if (Stop == std::string::npos) Stop = Text.size();
    std::string Line = Text.substr(Begin, Stop - Begin);
    // Searching backwards from position 0 can match there alone, so this is a starts-with test
    // that does not scan the rest of the line.
    if (Line.rfind(Prefix, 0) == 0) Lines.push_back(Line);
    Begin = Stop + 2;
  }
  return Lines;
}

// ---- Section frame ----

TEST_F(KwWriteTak, SectionsFollowTheKindAndTheListOrderAndSkipDeletedBranches) {
  // The list mixes the kinds on purpose: cable, link, line and three more links. It shows that a
  // section gathers its own kind from the whole list and keeps the list order within it.
  Add(CreateKabel(nullptr, K[1], K[2]), 0x11);
  Add(CreateLink(nullptr, K[1], K[2]), 0x12);
  Add(CreateVerbinding(nullptr, K[1], K[2]), 0x13);
  Add(CreateLink(nullptr, K[1], K[2]), 0x14)->Presentaties.clear();  // deleted: no presentation
  Add(CreateLink(nullptr, K[1], K[4]), 0x15);                        // deleted: its node is
  Add(CreateLink(nullptr, K[1], K[2]), 0x16);

  std::string Out;
  // Kinds 3, 5 and 4 have no branch here and add nothing, not even a header. The three sections
  // that remain each give a header and a "[]", which makes the six lines expected next.
  for (int32_t Kind : {6, 1, 2, 3, 5, 4}) Out += Branches(TargetOf(K912), Kind);
  EXPECT_EQ(LinesWith(Out, "["),
            (std::vector<std::string>{"[LINK]", "[]", "[LINE]", "[]", "[CABLE]", "[]"}));
  std::vector<std::string> Guids;
  // "#General GUID:" is 14 characters long and the quoted GUID after it 40, so this cuts out just
  // the GUID text.
  for (const std::string& L : LinesWith(Out, "#General ")) Guids.push_back(L.substr(14, 40));
  EXPECT_EQ(Guids, (std::vector<std::string>{G(0x12), G(0x16), G(0x13), G(0x11)}));
  // Kinds outside 1 to 6 give no output at all, without raising an error.
  for (int32_t Kind : {0, 7, -1}) EXPECT_EQ(Branches(TargetOf(K912), Kind), "") << Kind;
}

TEST_F(KwWriteTak, VariantFlagSkipsVariantDeletedBranchesAndWritesShadows) {
  TLink* L = Add(CreateLink(nullptr, K[1], K[2]), 0x12);
  // Without the flag this mark shows as "Variant:True" ahead of Node1; under the flag the key is
  // missing from the expected text.
  L->Variant = true;
  L->FirstClosed = true;
  // The underscored field is the working copy. The two are set to differ so that the output tells
  // which one was read: SwitchState1 is 0 under the flag, although FirstClosed is true.
  L->_FirstClosed = false;
  EXPECT_EQ(Branches(TargetOf(K912), 6, true),
            "[LINK]\r\n#General GUID:" + G(0x12) + " CreationTime:45292.5 Node1:" + G(1) + " Node2:" + G(2) +
                " SwitchState1:0 SwitchState2:1 RailConnectivity:1 \r\n" + Pres + End);
  EXPECT_NE(Branches(TargetOf(K912), 6).find("Variant:True Node1:"), std::string::npos);
  L->VariantDeleted = true;
  // Counted by deletion alone, so the section stays, empty.
  EXPECT_EQ(Branches(TargetOf(K912), 6, true), "[LINK]\r\n" + End);
  // Without the flag a branch deleted in the variant is still written; VariantDeleted counts only
  // together with the flag.
  EXPECT_NE(Branches(TargetOf(K912), 6).find(G(0x12)), std::string::npos);
}

TEST_F(KwWriteTak, DeletedPresentationsAreLeftOut) {
  // Three presentations, one left: the first is deleted itself, the third hangs on a deleted node
  // presentation. Only the second has a colour, so the one expected line also shows which of them
  // was kept.
  TLink* L = Add(CreateLink(nullptr, K[1], K[2]), 0x12);
  CheckedCast<TTakPresentatie>(L->Presentaties[0].get())->Deleted = true;
  TTakPresentatie* Second = AddTakPresentatie(L, Sheet);
  // Colours print as eight hexadecimal digits after a dollar sign, so 255 becomes $000000FF.
  Second->Kleur = 255;
  TTakPresentatie* Third = AddTakPresentatie(L, Sheet);
  // Hangs on a deleted second presentation of node 1.
  Third->FirstKnooppuntPresentatie = AddKnooppuntPresentatie(K[1], Sheet, 20, 0);
  Third->FirstKnooppuntPresentatie->Deleted = true;
  EXPECT_EQ(LinesWith(Branches(TargetOf(K912), 6), "#Presentation "),
            std::vector<std::string>{"#Presentation Sheet:" + G(0xAA) + " Color:$000000FF Font:'Arial' "});
}

// ---- Links ----

TEST_F(KwWriteTak, LinkKeysPerTarget) {
  // Limited brings both ratings, whatever their values. Without it a rating at the reader's value
  // is left out: with 500 and 1000 the record gets "Inom:500" and no Ik1s.
  struct Case {
    bool Beperkt;
    double Inom, Ik1s;
    std::string Part;
  };
  const Case Cases[] = {
      {false, 10000, 1000, "RailConnectivity:1 "},
      {true, 10000, 1000, "RailConnectivity:1 Limited:True Inom:10000 Ik1s:1000 "},
      // A reader gives 10000 and 1000 for missing keys: other values are kept.
      {true, 0, 0, "RailConnectivity:1 Limited:True Inom:0 Ik1s:0 "},
      {false, 500, 1000, "RailConnectivity:1 Inom:500 "},
  };
  TLink* L = Add(CreateLink(nullptr, K[1], K[2]), 0x12);
  for (const Case& C : Cases) {
    // One link serves all cases, so each pass sets all three fields and nothing is left over from
    // the case before.
    L->Beperkt = C.Beperkt;
    L->Inom = C.Inom;
    L->Ik1s = C.Ik1s;
    EXPECT_EQ(Branches(TargetOf(K912), 6), "[LINK]\r\n" + Head(0x12) + C.Part + "\r\n" + Pres + End) << C.Part;
  }
  // Only 9.10 gives a link its loading limits.
  L->EigenBmax = 5;
  // The text searched for runs on into "Rail", which fixes the place of the load-rate key as well:
  // after the switch states and before the link's own keys.
  EXPECT_NE(Branches(TargetOf(K910), 6).find("SwitchState2:1 LoadrateMax:5 Rail"), std::string::npos);
  for (const TKwTarget* T : {&TargetOf(K911), &TargetOf(K912)})
    EXPECT_EQ(Branches(*T, 6).find("Loadrate"), std::string::npos) << TagOf(T->Version);
}

// ---- Lines ----

TEST_F(KwWriteTak, LineRecords) {
  // Fills one line with every record type that the expected text lists, so that their order is
  // tested too: general, parts, joints, geo series, extras, note and presentation.
  TVerbinding* V = Add(CreateVerbinding(nullptr, K[1], K[2]), 0x13);
  V->Naam = "L1";
  V->Mutatiedatum = 45292;  // the day of creation: kept, a reader gives 0
  V->EigenBmax = 2;
  V->Weerstandsymbool = true;
  TVerbindingdeel* D = AddVerbindingdeel(V);
  D->R = 0.1;
  D->TR = 0;  // a reader starts a part at 30
  D->Lengte = 100;
  D->Omschrijving = "a b";
  // A part left as created gives a record with just TR:30. Together with TR:0 on the first part
  // this shows that the key is written at either value.
  AddVerbindingdeel(V);
  auto Mof = std::make_unique<TMof>();
  Mof->GeoPunt = std::make_unique<TGeoPunt>();
  Mof->GeoPunt->X = 1.5;
  Mof->GeoPunt->Y = 2;
  Mof->Type_ = "M";
  // Year and failure frequency are set but do not appear in the expected "#Joint " record of a
  // line. The cable test below does get a Year from its joint.
  Mof->Jaar = "1974";
  Mof->Faalfrequentie = 3;
  V->Moffen.push_back(std::move(Mof));
  // The first series stays empty and still gives a bare "#Geo " record, so the number and order of
  // the series are kept. The second holds the one point (3, 4).
  V->GeoSeriesLijst.emplace_back();
  V->GeoSeriesLijst.emplace_back();
  V->GeoSeriesLijst.back().push_back(std::make_unique<TGeoPunt>());
  V->GeoSeriesLijst.back().back()->X = 3;
  V->GeoSeriesLijst.back().back()->Y = 4;
  // Extra texts go out unquoted and untrimmed: the spaces around "y" must come back in the output.
  V->Bijzonderheden = {"x=1", " y "};
  // A line break inside a note would end its record early, so the writer puts the single character
  // 0x14 in place of "\r\n".
  V->Notitie = "a\r\nb";
  // In the note line the literal is split after \x14 because a hexadecimal escape takes in every
  // hex digit that follows, and the "b" would otherwise become part of the character.
  const std::string Expected =
      "[LINE]\r\n"
      "#General GUID:" + G(0x13) + " CreationTime:45292.5 MutationDate:45292 Node1:" + G(1) + " Node2:" + G(2) +
      " Name:'L1' SwitchState1:1 SwitchState2:1 LoadrateMax:2 ResistanceSymbol:True \r\n"
      "#LinePart R:0.1 TR:0 Length:100 Description:'a b' \r\n"
      "#LinePart TR:30 \r\n"
      "#Joint X:1.5 Y:2 Type:'M' \r\n"
      "#Geo \r\n"
      "#Geo Coordinates:'{(3 4) }' \r\n"
      "#Extra Text:x=1\r\n"
      "#Extra Text: y \r\n"
      "#Note Text:a\x14" "b\r\n" + Pres + End;
  for (const TKwTarget* T : AllTargets) EXPECT_EQ(Branches(*T, 1), Expected) << TagOf(T->Version);
}

// ---- Cables ----

TEST_F(KwWriteTak, CableRecords) {
  TKabel* C = Add(CreateKabel(nullptr, K[1], K[2]), 0x11);
  C->DynSecties = 0;  // a reader starts a cable at 1
  C->EigenBmaxmax = 7;
  TKabeldeel* P1 = AddKabeldeel(C, false);
  P1->Lengte = 100;
  // The name belongs to the "#CablePart " record and the electrical values to the "#CableType "
  // record after it. The second part has no name, so its CableType key is missing while its type
  // record is still written.
  P1->Kabeltype->Naam = "T1";
  P1->Kabeltype->R = 0.2;
  // Geo points belong to their part: "#GeoCablePart " stands right after the type record of the
  // first part, and the second part, which has no points, gets none.
  P1->GeoSerie.push_back(std::make_unique<TGeoPunt>());
  P1->GeoSerie.back()->X = 1;
  P1->GeoSerie.back()->Y = 2;
  TKabeldeel* P2 = AddKabeldeel(C, false);
  P2->Parallel = 2;
  P2->Jaar = "2001";
  // A new cable type has TR 20 and frequency 50, as the first part shows. Zero therefore has to be
  // written out, or reading the text back would not give the zeros.
  P2->Kabeltype->TR = 0;
  P2->Kabeltype->Frequentie = 0;
  // Two joints at the origin, without and with a year. The first gives a bare "#Joint " record:
  // zero coordinates produce no X and Y keys here, yet the joint itself is not dropped.
  for (const char* Jaar : {"", "1998"}) {
    auto Mof = std::make_unique<TMof>();
    Mof->GeoPunt = std::make_unique<TGeoPunt>();
    Mof->Jaar = Jaar;
    C->Moffen.push_back(std::move(Mof));
  }
  // These seven keys are written at zero too. R, by contrast, appears just for the first part,
  // which sets it.
  const std::string Zeros = "Inom0:0 G1:0 Inom1:0 G2:0 Inom2:0 G3:0 Inom3:0 ";
  const std::string Expected =
      "[CABLE]\r\n" + Head(0x11) + "LoadrateMaxmax:7 DynModel:'P' DynSection:0 \r\n" +
      "#CablePart Length:100 ParallelCableCount:1 CableType:'T1' GroundResistivityIndex:0 AmpacityFactor:1 \r\n" +
      "#CableType R:0.2 " + Zeros + "TR:20 Frequency:50 \r\n" +
      "#GeoCablePart Coordinates:'{(1 2) }' \r\n" +
      "#CablePart Length:0 ParallelCableCount:2 GroundResistivityIndex:0 AmpacityFactor:1 Year:'2001' \r\n" +
      "#CableType " + Zeros + "TR:0 Frequency:0 \r\n" +
      "#Joint \r\n"
      "#Joint Year:'1998' \r\n" + Pres + End;
  for (const TKwTarget* T : AllTargets) EXPECT_EQ(Branches(*T, 2), Expected) << TagOf(T->Version);
}

// ---- Transformers ----

const std::string TrafoType =
    "#TransformerType WindingConnection1:'YN' WindingConnection2:'yn' ClockNumber:0 TapSide:1 TapMin:0 TapNom:0 "
    "TapMax:0 \r\n";
// The dynamic values of a newly created transformer, the same on all three legs. The text includes
// the line end, which LinesWith strips, so a comparison with a picked line has to add it again.
const std::string Dynamics =
    "#Dynamics KneeFluxLeg1:1.04 KneeFluxLeg2:1.04 KneeFluxLeg3:1.04 MagnetizingInductanceRatioLeg1:1000 "
    "MagnetizingInductanceRatioLeg2:1000 MagnetizingInductanceRatioLeg3:1000 RemanentFluxLeg1:0.7 "
    "RemanentFluxLeg2:0.7 RemanentFluxLeg3:0.7 \r\n";

TEST_F(KwWriteTak, NewTransformerPerTarget) {
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  T->TrafoType->Schak1 = sYN;  // the windings of a transformer read without nodes
  T->TrafoType->Schak2 = sYN;
  T->TrafoType->Klok = 0;
  T->N1 = T->N2 = 1;
  T->Klok_ = 0;
  const std::string General = Head(0x20) + "ClockNumber:0 Earthing1:1 Earthing2:1 TapPosition:0 \r\n";
  // The thermal record is held in two pieces because 9.11 and 9.12 put RatedWindingOilGradient and
  // RatedTopOilRise between them, whereas 9.10 joins the pieces directly.
  const std::string Thermal = "#Thermal x:0.8 y:1.3 k11:0.5 k21:2 k22:2 to:210 tw:10 Hotspotfactor:1.3 ";
  const std::string ThermalEnd =
      "PaperThermallyUpgraded:True PaperCondition:'Free0.5' EnclosureType:'Outside' \r\n";
  const std::string Later = "[TRANSFORMER]\r\n" + General + TrafoType + Thermal +
                            "RatedWindingOilGradient:14.5 RatedTopOilRise:60 " + ThermalEnd + Dynamics + Pres + End;
  EXPECT_EQ(Branches(TargetOf(K912), 3), Later);
  EXPECT_EQ(Branches(TargetOf(K911), 3), Later);
  EXPECT_EQ(Branches(TargetOf(K910), 3),
            "[TRANSFORMER]\r\n" + General + TrafoType + Thermal + ThermalEnd + Dynamics + Pres + End);
}

TEST_F(KwWriteTak, TransformerValuesAtZeroThatReadersDoNotGiveBack) {
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  // Clears every thermal value. The two enumerations are set after this line, since the assignment
  // would overwrite them.
  T->Thermisch = TTrafoThermisch{};
  T->Thermisch.Paper.Condition = icWithAir_Moist0_5;
  T->Thermisch.Ambient.EnclosureType = etKiosk;
  // All nine dynamic values become zero. They differ from those of a new transformer (1.04, 1000
  // and 0.7), so each key has to be present with its 0.
  T->Dynamischen = TTrafoDynamischen{};
  const std::string Out = Branches(TargetOf(K912), 3);
  EXPECT_NE(Out.find("#Thermal x:0 y:0 k11:0 k21:0 k22:0 to:0 tw:0 Hotspotfactor:0 RatedWindingOilGradient:0 "
                     "RatedTopOilRise:0 PaperThermallyUpgraded:False PaperCondition:'Air0.5' "
                     "EnclosureType:'Kiosk' \r\n"),
            std::string::npos)
      << Out;
  EXPECT_NE(Out.find("#Dynamics KneeFluxLeg1:0 KneeFluxLeg2:0 KneeFluxLeg3:0 MagnetizingInductanceRatioLeg1:0 "
                     "MagnetizingInductanceRatioLeg2:0 MagnetizingInductanceRatioLeg3:0 RemanentFluxLeg1:0 "
                     "RemanentFluxLeg2:0 RemanentFluxLeg3:0 \r\n"),
            std::string::npos)
      << Out;
}

TEST_F(KwWriteTak, TransformerGeneralKeysAndEarthingNodes) {
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  T->TrafoType->Naam = "TT";
  // The first winding is written in capitals and the second in small letters: sD gives 'D' and sZN
  // gives 'zn'.
  T->TrafoType->Schak1 = sD;
  T->TrafoType->Schak2 = sZN;
  T->Snom_ = 40;
  T->Stepup = true;
  T->Klok_ = 5;
  T->FaseDraaiing = 30;
  // The underscored phase shift and tap position differ from the plain ones, 60 against 30 and 4
  // against 3, so the check under the flag can tell which pair was written.
  T->_Fasedraaiing = 60;
  T->Trapstand = 3;
  T->_Trapstand = 4;
  // Switches off earthing on side 1 although a node is attached there. The expected record has
  // both "Earthing1:0" and EarthingNode1, so the node key does not depend on the switch.
  T->N1 = 0;
  T->Re2 = 1.5;
  T->AardingsKnooppunt1 = K[3];
  T->AardingsKnooppunt2 = K[4];  // deleted: left out
  // at(0) throws when there is no such record, so a missing line fails the test instead of reading
  // past the end of the list.
  const std::string Line = LinesWith(Branches(TargetOf(K912), 3), "#General ").at(0);
  EXPECT_EQ(Line, Head(0x20) +
                      "TransformerType:'TT' Snom:40 StepUp:True ClockNumber:5 PhaseShift:30 Earthing1:0 "
                      "EarthingNode1:" + G(3) + " Earthing2:1 Re2:1.5 TapPosition:3 ");
  EXPECT_NE(Branches(TargetOf(K912), 3).find("WindingConnection1:'D' WindingConnection2:'zn' "), std::string::npos);
  // Under the variant flag: the shadows, and an earthing node only when active.
  K[3]->VariantDeleted = true;
  // Node 3 is no end node of this transformer, so the transformer stays in the output and just its
  // EarthingNode1 key goes.
  const std::string Flagged = LinesWith(Branches(TargetOf(K912), 3, true), "#General ").at(0);
  EXPECT_NE(Flagged.find("PhaseShift:60 Earthing1:0 Earthing2:1 Re2:1.5 TapPosition:4 "), std::string::npos)
      << Flagged;
}

TEST_F(KwWriteTak, TransformerVoltageControlPerTarget) {
  // The master comes first in the list, but being deleted it writes no records, so the first
  // "#VoltageControl " line found below belongs to T.
  TTrafo* Master = Add(CreateTrafo(nullptr, K[1], K[2]), 0x21);
  Master->Presentaties.clear();
  Master->ForceDeleted = true;  // a deleted master is still named
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  TTrafoSpanningsRegeling& S = T->SpanningsRegeling;
  S.EigenAanwezig = true;
  S.Status = 1;
  S._Status = 2;
  S.Meetzijde = 2;
  S.RegelKnooppunt = K[4];  // a deleted control node is still named
  S.Uset = 10.5;
  // Selects setting 3. 9.12 writes this number and all four settings, each key with its setting in
  // front, as in "3.Pmin1:50". 9.10 and 9.11 write setting 3 alone, without that prefix and under
  // ControlSort:1.
  S.InstellingSoort = 3;
  // A change in a setting that is not selected: 9.12 shows it as "2.Pmin1:0", while the older two
  // records have no trace of it. Setting and index both count from 1.
  S.Belastingafhankelijk[2].Pmin[1] = 0;
  S.Belastingafhankelijk[3].Pmin[1] = 50;
  S.Belastingafhankelijk[3].Umax[2] = 1.05;
  S.MeesterTrafo = Master;
  const std::string Lead = "MeasureSide:2 ControlNode:" + G(4) + " SetPoint:10.5 ";
  const std::string Later = "#VoltageControl OwnControl:True ControlStatus:1 " + Lead +
                            "ControlSort:1 CompoundingAtGeneration:True Pmin1:50 Pmax1:100 Umax2:1.05 "
                            "MasterTransformer:" + G(0x21) + " ";
  EXPECT_EQ(LinesWith(Branches(TargetOf(K912), 3), "#VoltageControl ").at(0),
            "#VoltageControl OwnPresent:True Status:1 " + Lead +
                "ControlSort:3 CompoundingAtGeneration:True 1.Pmin1:-100 1.Pmax1:100 2.Pmin1:0 2.Pmax1:100 "
                "3.Pmin1:50 3.Pmax1:100 3.Umax2:1.05 4.Pmin1:-100 4.Pmax1:100 MasterTransformer:" + G(0x21) + " ");
  EXPECT_EQ(LinesWith(Branches(TargetOf(K911), 3), "#VoltageControl ").at(0), Later);
  EXPECT_EQ(LinesWith(Branches(TargetOf(K910), 3), "#VoltageControl ").at(0), Later);
  // The flag switches the status to its underscored copy, 2 instead of 1.
  EXPECT_NE(Branches(TargetOf(K911), 3, true).find("ControlStatus:2 "), std::string::npos);
  // The record follows "#General " and precedes the type record.
  const std::string Out = Branches(TargetOf(K912), 3);
  EXPECT_LT(Out.find("#General "), Out.find("#VoltageControl "));
  EXPECT_LT(Out.find("#VoltageControl "), Out.find("#TransformerType "));
}

TEST_F(KwWriteTak, VoltageControlRecordCondition) {
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  TDwTrafo* D = AddDw(0x30);
  // Set makes one change to the control of a new transformer; the two flags say whether that
  // change alone must bring the record in 9.12 and in 9.11.
  struct Case {
    const char* Name;
    void (*Set)(TTrafoSpanningsRegeling&);
    bool In912, In911;
  };
  const Case Cases[] = {
      {"new", [](TTrafoSpanningsRegeling&) {}, false, false},
      {"own", [](TTrafoSpanningsRegeling& S) { S.EigenAanwezig = true; }, true, true},
      {"status", [](TTrafoSpanningsRegeling& S) { S.Status = 1; }, true, true},
      // Values a reader would lose with the record: the record is written.
      {"negative status", [](TTrafoSpanningsRegeling& S) { S.Status = -1; }, true, true},
      {"setpoint", [](TTrafoSpanningsRegeling& S) { S.Uset = 10; }, true, true},
      {"no compounding", [](TTrafoSpanningsRegeling& S) { S.Terugc = false; }, true, true},
      {"setting 1", [](TTrafoSpanningsRegeling& S) { S.Belastingafhankelijk[1].Pmax[1] = 0; }, true, true},
      // Setting 3 under sort 0 has no place in the older targets.
      {"setting 3", [](TTrafoSpanningsRegeling& S) { S.Belastingafhankelijk[3].Umin[1] = 1; }, true, false},
  };
  for (const Case& C : Cases) {
    // Copies the whole control and puts it back after the checks, so that cases do not add up and
    // each starts from the untouched state.
    const TTrafoSpanningsRegeling Saved = T->SpanningsRegeling;
    C.Set(T->SpanningsRegeling);
    EXPECT_EQ(Branches(TargetOf(K912), 3).find("#VoltageControl ") != std::string::npos, C.In912) << C.Name;
    EXPECT_EQ(Branches(TargetOf(K911), 3).find("#VoltageControl ") != std::string::npos, C.In911) << C.Name;
    T->SpanningsRegeling = Saved;
  }
  // A master transformer alone brings the record.
  T->SpanningsRegeling.MeesterTrafo = T;
  // The transformer is its own master here. The other values are still those of a new control, yet
  // the four settings are written in full once the record exists.
  EXPECT_EQ(LinesWith(Branches(TargetOf(K912), 3), "#VoltageControl ").at(0),
            "#VoltageControl CompoundingAtGeneration:True 1.Pmin1:-100 1.Pmax1:100 2.Pmin1:-100 2.Pmax1:100 "
            "3.Pmin1:-100 3.Pmax1:100 4.Pmin1:-100 4.Pmax1:100 MasterTransformer:" + G(0x20) + " ");
  // The three-winding transformer follows the same rule.
  EXPECT_EQ(DwTrafos(TargetOf(K912)).find("#VoltageControl "), std::string::npos);
  // D was left as created until here, so the check just above shows no record and this single
  // change is what brings it.
  D->SpanningsRegeling.Uband = 2;
  EXPECT_NE(DwTrafos(TargetOf(K912)).find("#VoltageControl Deadband:2 "), std::string::npos);
}

// ---- Special transformers ----

TEST_F(KwWriteTak, SpecialTransformerRecords) {
  TSpecialTrafo* T = Add(CreateSpecialTrafo(nullptr, K[1], K[2]), 0x22);
  T->SpecialTrafoType->Naam = "S";
  T->SpecialTrafoType->Soort = stBooster;
  // Both rated voltages are cleared so that their keys drop out of the type record and the
  // expected text stays short.
  T->SpecialTrafoType->Unom1 = 0;
  T->SpecialTrafoType->Unom2 = 0;
  // Appears as Uk0_12 in the 9.12 type record; 9.10 and 9.11 leave the key out.
  T->SpecialTrafoType->Uk0_12 = 3;
  T->Trapstand_b = 1.5;
  T->VermogensRegeling.Aan = true;
  // Each row is a tap position and three values. The position is written even at 0, the values
  // just when they are not: the first row gives "TapPosition:0" alone, the second "TapPosition:-2
  // Uk:4".
  T->Trapstand_Uk_Pk_Z0 = {{0, 0, 0, 0}, {-2, 4, 0, 0}};
  const std::string General =
      Head(0x22) + "SpecialTransformerType:'S' Earthing:0 TapPosition:0 TapPosition_b:1.5 TapPosition_c:0 \r\n";
  const std::string Taps = "#TapSpecial TapPosition:0 \r\n#TapSpecial TapPosition:-2 Uk:4 \r\n";
  const std::string PControl = "#PControl On:True Pmin:0 Pmax:0 \r\n";
  EXPECT_EQ(Branches(TargetOf(K912), 5),
            "[SPECIAL TRANSFORMER]\r\n" + General + PControl +
                "#SpecialTransformerType Sort:11 Uk0_12:3 TapSide:1 TapMin:0 TapNom:0 TapMax:0 \r\n" + Taps + Pres +
                End);
  for (const TKwTarget* Old : {&TargetOf(K910), &TargetOf(K911)})
    EXPECT_EQ(Branches(*Old, 5), "[SPECIAL TRANSFORMER]\r\n" + General + PControl +
                                     "#SpecialTransformerType Sort:11 TapSide:1 TapMin:0 TapNom:0 TapMax:0 \r\n" +
                                     Taps + Pres + End)
        << TagOf(Old->Version);
  // Power control: written when present or on, or when its limits would be lost.
  T->VermogensRegeling.Aan = false;
  // With the control off and both limits at 0 the record goes. The next step sets one limit, which
  // brings it back without the On key.
  EXPECT_EQ(Branches(TargetOf(K912), 5).find("#PControl"), std::string::npos);
  T->VermogensRegeling.Pmax = 5;
  EXPECT_NE(Branches(TargetOf(K912), 5).find("#PControl Pmin:0 Pmax:5 \r\n"), std::string::npos);
}

TEST_F(KwWriteTak, SpecialTransformerVoltageControlPerTarget) {
  TSpecialTrafo* T = Add(CreateSpecialTrafo(nullptr, K[1], K[2]), 0x22);
  TSpecialTrafoSpanningsRegeling& S = T->SpanningsRegeling;
  // Status 1 is the value that both forms can express: "Status:1" in 9.12 and "Status:True" in the
  // older targets.
  S.Status = 1;
  S.Uset = 10;
  S.Uband = 0.5;
  S.Pmin[2] = -50;
  S.Umin[2] = 0.9;
  const std::string Lead = "Setpoint:10 Deadband:0.5 CompoundingAtGeneration:True ";
  EXPECT_EQ(LinesWith(Branches(TargetOf(K912), 5), "#VoltageControl ").at(0),
            "#VoltageControl Status:1 " + Lead + "Pmin1:-100 Pmax1:100 Pmin2:-50 Umin2:0.9 ");
  EXPECT_EQ(LinesWith(Branches(TargetOf(K911), 5), "#VoltageControl ").at(0),
            "#VoltageControl Status:True " + Lead + "Pmin1:-100 Pmax1:100 Pmin2:-50 Umin2:0.9 ");
  // 9.10 has the same keys in another order: the lower-side values of both indices first, then
  // Pmax1. 9.11 and 9.12 finish index 1 before they start index 2.
  EXPECT_EQ(LinesWith(Branches(TargetOf(K910), 5), "#VoltageControl ").at(0),
            "#VoltageControl Status:True " + Lead + "Pmin1:-100 Pmin2:-50 Umin2:0.9 Pmax1:100 ");
  // A status other than 1 has no Boolean form.
  S.Status = 2;
  S.EigenAanwezig = true;
  EXPECT_EQ(LinesWith(Branches(TargetOf(K911), 5), "#VoltageControl ").at(0),
            "#VoltageControl Present:True " + Lead + "Pmin1:-100 Pmax1:100 Pmin2:-50 Umin2:0.9 ");
  // No control at all: no record.
  S = TSpecialTrafoSpanningsRegeling{};
  // Clearing the control also removes the values of a new one, so compounding and the limits of
  // -100 and 100 are put back. Without them the record would be written and the check for its
  // absence would fail.
  S.Terugc = true;
  S.Pmin[1] = -100;
  S.Pmax[1] = 100;
  for (const TKwTarget* Tg : AllTargets)
    EXPECT_EQ(Branches(*Tg, 5).find("#VoltageControl"), std::string::npos) << TagOf(Tg->Version);
  S.Pmin[1] = 0;
  EXPECT_NE(Branches(TargetOf(K912), 5).find("#VoltageControl CompoundingAtGeneration:True Pmin1:0 Pmax1:100 \r\n"),
            std::string::npos);
}

// ---- Reactance coils ----

TEST_F(KwWriteTak, ReactanceCoilRecords) {
  TSmoorSpoel* S = Add(CreateSmoorSpoel(nullptr, K[1], K[2]), 0x23);
  // Set for all three targets, but just the 9.10 record carries it. 9.11 and 9.12 drop the load
  // limits of a reactance coil.
  S->EigenBmax = 3;
  TSmoorSpoelType& T = *S->SmoorSpoelType;
  T.Naam = "R";
  T.Unom = 10;
  T.Inom = 200;
  T.X = 1;
  const std::string Tail = "ReactanceCoilType:'R' \r\n#ReactanceCoilType Unom:10 Inom:200 X:1 \r\n" + Pres + End;
  EXPECT_EQ(Branches(TargetOf(K912), 4), "[REACTANCECOIL]\r\n" + Head(0x23) + Tail);
  EXPECT_EQ(Branches(TargetOf(K911), 4), "[REACTANCECOIL]\r\n" + Head(0x23) + Tail);
  EXPECT_EQ(Branches(TargetOf(K910), 4), "[REACTANCECOIL]\r\n" + Head(0x23) + "LoadrateMax:3 " + Tail);
}

// ---- Three-winding transformers ----

TEST_F(KwWriteTak, NewThreeWindingTransformer) {
  TDwTrafo* D = AddDw(0x30);
  // Windings, earthing and clock numbers are fixed here so that the expected text does not lean on
  // what a new transformer starts with. As with two windings, the first connection prints in
  // capitals and the others in small letters.
  D->DwTrafotype->Schak1 = D->DwTrafotype->Schak2 = D->DwTrafotype->Schak3 = sYN;
  D->N1 = D->N2 = D->N3 = 1;
  D->DwTrafotype->Klok12 = D->DwTrafotype->Klok13 = 0;
  const std::string Expected =
      "[THREEWINDINGSTRANSFORMER]\r\n"
      "#General GUID:" + G(0x30) + " CreationTime:45292.5 Node1:" + G(1) + " Node2:" + G(2) + " Node3:" + G(3) +
      " SwitchState1:1 SwitchState2:1 SwitchState3:1 Earthing1:1 Earthing2:1 Earthing3:1 TapControlled:0 "
      "TapFixed:0 \r\n"
      "#ThreewindingsTransformerType Connection1:'YN' Connection2:'yn' Connection3:'yn' ClockNumber12:0 "
      "ClockNumber13:0 TapSideControlled:1 TapminControlled:0 TapnomControlled:0 TapmaxControlled:0 "
      "TapSideFixed:2 TapminFixed:0 TapnomFixed:0 TapmaxFixed:0 \r\n" + Pres + End;
  for (const TKwTarget* T : AllTargets) EXPECT_EQ(DwTrafos(*T), Expected) << TagOf(T->Version);
}

TEST_F(KwWriteTak, ThreeWindingTransformerSectionIsLeftOutWhenAllAreDeleted) {
  // An empty list gives no header, and neither does the list after the next two calls, in which
  // both transformers are deleted.
  EXPECT_EQ(DwTrafos(TargetOf(K912)), "");
  AddDw(0x30, K[4]);  // its third node is deleted
  AddDw(0x31)->Presentaties.clear();
  EXPECT_EQ(DwTrafos(TargetOf(K912)), "");
  TDwTrafo* Live = AddDw(0x32);
  EXPECT_EQ(LinesWith(DwTrafos(TargetOf(K912)), "#General ").size(), 1u);
  Live->VariantDeleted = true;
  // As with links, the section is decided by deletion alone. The variant-deleted transformer loses
  // its record under the flag, but header and end remain.
  EXPECT_EQ(DwTrafos(TargetOf(K912), true), "[THREEWINDINGSTRANSFORMER]\r\n" + End);
}

TEST_F(KwWriteTak, ThreeWindingTransformerRecords) {
  // The master is added first, so its records come before those of D. The checks cut the output at
  // D's "#General " record and compare from there to the end of the section.
  TDwTrafo* Master = AddDw(0x31);
  TDwTrafo* D = AddDw(0x30);
  D->Naam = "DW";
  D->ThirdVeld = "V3";
  D->DwTrafotype->Naam = "DT";
  D->Snom2_ = 20;
  D->FaseDraaiing13 = 150;
  D->Trapstand_i = -2;
  D->ThirdClosed = false;
  TDwTrafoType& T = *D->DwTrafotype;
  T.Schak1 = sD;
  T.Schak2 = sYN;
  T.Schak3 = sZN;
  T.Uk12min = 1;
  T.Uk12 = 2;
  T.Uk23max = 3;
  T.Pnul = 4;
  T.Inul = 5;
  T.Klok12 = 1;
  T.Klok13 = 11;
  TDwTrafoSpanningsRegeling& S = D->SpanningsRegeling;
  S.Meetzijde = 3;
  // Selects setting 2, whose Umin is changed below. 9.12 writes "2.Umin1:0.95" among all four
  // settings; the older records carry setting 2 alone as "Umin1:0.95".
  S.InstellingSoort = 2;
  S.Belastingafhankelijk[2].Umin[1] = 0.95;
  S.MeesterTrafo = Master;
  D->Bijzonderheden = {"a=b"};
  D->Notitie = "n";
  TDwTrafoPresentatie* P = CheckedCast<TDwTrafoPresentatie>(D->Presentaties[0].get());
  P->Positie->X = 100;
  P->Positie->Y = -60;
  P->Lettertype = "";
  P->TekstStijl = 2;
  P->Stijl = 1;
  P->ThirdStringsY = 7;
  // A corner left at the origin still counts: it is written as '{(0 0) }', not left out like a
  // zero position.
  P->FirstHoeken.push_back(std::make_unique<THoekPunt>());
  // Gives the corners (20, 40) and (60, 120), two different points, so a swap in their order or
  // between X and Y would show.
  for (int32_t i : {1, 3}) {
    P->ThirdHoeken.push_back(std::make_unique<THoekPunt>());
    P->ThirdHoeken.back()->X = 20 * i;
    P->ThirdHoeken.back()->Y = 40 * i;
  }
  TDwTrafoPresentatie* Gone = AddDwTrafoPresentatie(D, Sheet);
  // The first two windings have no node presentation set. A deleted one on the third winding is
  // enough to leave out the whole presentation.
  Gone->ThirdKnooppuntPresentatie = AddKnooppuntPresentatie(K[3], Sheet, 20, 0);
  Gone->ThirdKnooppuntPresentatie->Deleted = true;  // hangs on a deleted node presentation

  const std::string General =
      "#General GUID:" + G(0x30) + " CreationTime:45292.5 Node1:" + G(1) + " Node2:" + G(2) + " Node3:" + G(3) +
      " Name:'DW' SwitchState1:1 SwitchState2:1 SwitchState3:0 FieldName3:'V3' "
      "ThreewindingsTransformerType:'DT' Snom2:20 PhaseShift13:150 Earthing1:1 Earthing2:1 Earthing3:1 "
      "TapControlled:0 TapFixed:-2 \r\n";
  const std::string Type912 =
      "#ThreewindingsTransformerType Uk12min:1 Uk12:2 Uk23max:3 Po:4 Io:5 Connection1:'D' Connection2:'yn' "
      "Connection3:'zn' ClockNumber12:1 ClockNumber13:11 TapSideControlled:1 TapminControlled:0 "
      "TapnomControlled:0 TapmaxControlled:0 TapSideFixed:2 TapminFixed:0 TapnomFixed:0 TapmaxFixed:0 \r\n";
  const std::string Rest = "#Extra Text:a=b\r\n#Note Text:n\r\n#Presentation Sheet:" + G(0xAA) +
                           " X:100 Y:-60 Style:'Dash' Font:'' TextStyle:2 Strings3Y:7 FirstCorners:'{(0 0) }' "
                           "ThirdCorners:'{(20 40) (60 120) }' \r\n" + End;
  const std::string Sets912 =
      "1.Pmin1:-100 1.Pmax1:100 2.Pmin1:-100 2.Umin1:0.95 2.Pmax1:100 3.Pmin1:-100 3.Pmax1:100 4.Pmin1:-100 "
      "4.Pmax1:100 ";
  const std::string Out912 = DwTrafos(TargetOf(K912));
  EXPECT_EQ(Out912.substr(Out912.find("#General GUID:" + G(0x30))),
            General + "#VoltageControl MeasureSide:3 ControlSort:2 CompoundingAtGeneration:True " + Sets912 +
                "MasterTransformer:" + G(0x31) + " \r\n" + Type912 + Rest);
  // Besides carrying one setting, the older record differs in two key names: MeasuringSide for
  // MeasureSide, and MasterThreewindingsTransformer for MasterTransformer.
  const std::string Control911 =
      "#VoltageControl MeasuringSide:3 ControlSort:1 CompoundingAtGeneration:True Pmin1:-100 Umin1:0.95 "
      "Pmax1:100 MasterThreewindingsTransformer:" + G(0x31) + " \r\n";
  const std::string Out911 = DwTrafos(TargetOf(K911));
  EXPECT_EQ(Out911.substr(Out911.find("#General GUID:" + G(0x30))), General + Control911 + Type912 + Rest);
  std::string Type910 = Type912;
  // 9.10 has no minimum and maximum short-circuit keys. Each piece removed, "Uk12min:1 " and
  // "Uk23max:3 ", is 10 characters with its space; the plain Uk12 stays.
  Type910.replace(Type910.find("Uk12min:1 "), 10, "");
  Type910.replace(Type910.find("Uk23max:3 "), 10, "");
  const std::string Out910 = DwTrafos(TargetOf(K910));
  EXPECT_EQ(Out910.substr(Out910.find("#General GUID:" + G(0x30))), General + Control911 + Type910 + Rest);
}

// ---- Targets 9.7 to 9.9 ----

const TKwTarget* const OlderTargets[] = {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)};

// The load-rate keys of every branch kind: two in 9.7 and 9.8, four in 9.9
// and 9.10, none on links and reactance coils from 9.11 on.
TEST_F(KwWriteTak, LoadrateKeysPerTargetAndKind) {
  // Four different numbers, so that a value written under the wrong key does not go unnoticed.
  auto Limits = [](TTak* T) {
    T->EigenBmax = 1;
    T->EigenBmax_winter = 2;
    T->EigenBmaxmax = 3;
    T->EigenBmaxmax_winter = 4;
  };
  Limits(Add(CreateLink(nullptr, K[1], K[2]), 0x12));
  Limits(Add(CreateSmoorSpoel(nullptr, K[1], K[2]), 0x23));
  Limits(Add(CreateVerbinding(nullptr, K[1], K[2]), 0x13));
  // The expected text starts at SwitchState2, so it checks that the keys follow directly and that
  // no winter key stands between them in 9.7 and 9.8.
  const std::string Two = "SwitchState2:1 LoadrateMax:1 LoadrateMaxmax:3 ";
  const std::string Four = "SwitchState2:1 LoadrateMax:1 LoadrateMaxWinter:2 LoadrateMaxmax:3 LoadrateMaxmaxWinter:4 ";
  const std::pair<const TKwTarget*, std::string> Cases[] = {
      {&TargetOf(K97), Two}, {&TargetOf(K98), Two}, {&TargetOf(K99), Four}, {&TargetOf(K910), Four}};
  for (const auto& [T, Keys] : Cases)
    for (int32_t Kind : {6, 4, 1})
      EXPECT_NE(LinesWith(Branches(*T, Kind), "#General ").at(0).find(Keys), std::string::npos)
          << TagOf(T->Version) << " kind " << Kind;
  for (const TKwTarget* T : {&TargetOf(K911), &TargetOf(K912)}) {
    for (int32_t Kind : {6, 4}) EXPECT_EQ(Branches(*T, Kind).find("Loadrate"), std::string::npos) << TagOf(T->Version);
    EXPECT_NE(Branches(*T, 1).find(Four), std::string::npos) << TagOf(T->Version);
  }
}

TEST_F(KwWriteTak, LinePartRatingUnderThreeKeysBefore910) {
  TVerbinding* V = Add(CreateVerbinding(nullptr, K[1], K[2]), 0x13);
  TVerbindingdeel* D = AddVerbindingdeel(V);
  D->C0 = 1;
  D->Inom = 250;
  D->Ik1s = 2;
  AddVerbindingdeel(V);  // Inom 0: no key at all
  // The older targets repeat the one rating under Inom1, Inom2 and Inom3, so 250 appears three
  // times; Ik1s keeps its single key.
  for (const TKwTarget* T : OlderTargets)
    EXPECT_EQ(LinesWith(Branches(*T, 1), "#LinePart "),
              (std::vector<std::string>{"#LinePart C0:1 Inom1:250 Inom2:250 Inom3:250 Ik1s:2 TR:30 ",
                                        "#LinePart TR:30 "}))
        << TagOf(T->Version);
  EXPECT_EQ(LinesWith(Branches(TargetOf(K910), 1), "#LinePart ").at(0), "#LinePart C0:1 Inom:250 Ik1s:2 TR:30 ");
}

// 9.7 writes the tap positions of transformers, special transformers and
// three-winding transformers as integers, halves to the even one, and raises
// a range error for one that no 32-bit integer holds.
TEST_F(KwWriteTak, NineSevenRoundsTapPositionsHalvesToEven) {
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  TSpecialTrafo* S = Add(CreateSpecialTrafo(nullptr, K[1], K[2]), 0x22);
  TDwTrafo* D = AddDw(0x30);
  // The outer cases lie at the edges of the range: 2147483647.4 goes down to the largest 32-bit
  // integer, and -2147483648.5 is a half that goes to the even -2147483648. A result of zero is
  // written without a minus sign, as -0.5 shows.
  const std::pair<double, const char*> Cases[] = {
      {2.5, "2"},       {3.5, "4"},   {-2.5, "-2"},  {-3.5, "-4"}, {2.4999, "2"},
      {0.5, "0"},       {-0.5, "0"},  {1.5000001, "2"}, {7, "7"},   {-7.75, "-8"},
      {2147483647.4, "2147483647"}, {-2147483648.5, "-2147483648"}};
  for (const auto& [Value, Text] : Cases) {
    // One value goes to all three classes, so each case tests the same rounding in three writers.
    T->Trapstand = S->Trapstand_c = D->Trapstand_u = Value;
    const std::string Key = std::string(":") + Text + " ";
    EXPECT_NE(Branches(TargetOf(K97), 3).find(" TapPosition" + Key + "\r\n"), std::string::npos) << Value;
    EXPECT_NE(Branches(TargetOf(K97), 5).find(" TapPosition_c" + Key + "\r\n"), std::string::npos) << Value;
    EXPECT_NE(DwTrafos(TargetOf(K97)).find(" TapControlled" + Key + "TapFixed:"), std::string::npos) << Value;
  }
  T->Trapstand = S->Trapstand_c = D->Trapstand_u = 2.5;
  for (const TKwTarget* Tg : {&TargetOf(K98), &TargetOf(K99), &TargetOf(K910)}) {
    EXPECT_NE(Branches(*Tg, 3).find(" TapPosition:2.5 \r\n"), std::string::npos) << TagOf(Tg->Version);
    EXPECT_NE(Branches(*Tg, 5).find(" TapPosition_c:2.5 \r\n"), std::string::npos) << TagOf(Tg->Version);
    EXPECT_NE(DwTrafos(*Tg).find(" TapControlled:2.5 "), std::string::npos) << TagOf(Tg->Version);
  }
  // 2147483647.5 is a half whose even neighbour is 2147483648, one too many, and -2147483649 is
  // one too few. The check therefore applies to the rounded value. Not-a-number has to raise as
  // well.
  for (double Value : {2147483647.5, -2147483649.0, 1e12, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
    T->Trapstand = S->Trapstand_c = D->Trapstand_u = Value;
    EXPECT_THROW(Branches(TargetOf(K97), 3), ERangeError) << Value;
    EXPECT_THROW(Branches(TargetOf(K97), 5), ERangeError) << Value;
    EXPECT_THROW(DwTrafos(TargetOf(K97)), ERangeError) << Value;
  }
  // The working copy under the variant flag is the one rounded.
  T->Trapstand = 1e12;
  // The plain position still holds 1e12, which would raise. The text "4" therefore shows that the
  // copy alone was used, and 4.5 that it too goes to the even side.
  T->_Trapstand = 4.5;
  EXPECT_NE(Branches(TargetOf(K97), 3, true).find(" TapPosition:4 \r\n"), std::string::npos);
}

// Before 9.10 the thermal constants travel as the cooling type of the preset
// they match: the number in 9.7, the word in 9.8 and 9.9; no "#Thermal ".
TEST_F(KwWriteTak, CoolingTypePerTarget) {
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  struct Case {
    int32_t Code;  // the preset set, 8 for constants of no preset
    const char *K97, *K98, *K99;
  };
  const Case Cases[] = {
      {0, "", "CoolingType:'' ", "CoolingType:'sonan' "},
      {1, "CoolingType:1 ", "", ""},
      {2, "CoolingType:2 ", "CoolingType:'ONANr' ", "CoolingType:'ONANr' "},
      {3, "CoolingType:3 ", "CoolingType:'ONAF' ", "CoolingType:'ONAF' "},
      {4, "CoolingType:4 ", "CoolingType:'ONAFr' ", "CoolingType:'ONAFr' "},
      {5, "CoolingType:5 ", "CoolingType:'OF' ", "CoolingType:'OF' "},
      {6, "CoolingType:6 ", "CoolingType:'OFr' ", "CoolingType:'OFr' "},
      {7, "CoolingType:7 ", "CoolingType:'OD' ", "CoolingType:'OD' "},
      {8, "CoolingType:8 ", "CoolingType:'' ", "CoolingType:'' "},
  };
  // Step-up and a clock number other than 0 supply the keys on both sides of the cooling type. The
  // search runs from "StepUp:True" to "ClockNumber:", so it also proves that nothing else stands
  // between them.
  T->Stepup = true;
  T->Klok_ = 5;
  for (const Case& C : Cases) {
    TTrafoThermisch& Th = T->Thermisch;
    // Code 8 starts from the constants of preset 1 and then changes one of them, so the set is
    // close to a preset without matching it.
    CoolingTypeToThermisch(C.Code == 8 ? 1 : C.Code, Th.x, Th.y, Th.k11, Th.k21, Th.k22, Th.tto, Th.ttw);
    if (C.Code == 8) Th.tto = 200;
    for (auto [Tg, Keys] : {std::pair{&TargetOf(K97), C.K97}, std::pair{&TargetOf(K98), C.K98},
                            std::pair{&TargetOf(K99), C.K99}}) {
      const std::string Out = Branches(*Tg, 3);
      EXPECT_NE(Out.find("StepUp:True " + std::string(Keys) + "ClockNumber:"), std::string::npos)
          << TagOf(Tg->Version) << " " << C.Code << "\n" << Out;
      EXPECT_EQ(Out.find("#Thermal "), std::string::npos);
    }
    EXPECT_EQ(Branches(TargetOf(K910), 3).find("CoolingType"), std::string::npos);
  }
}

// The transformer's other differences: "ClockNumber" left out at 0 in 9.7,
// no minimum and maximum Uk and Pk, the second winding as the word stands
// in 9.7.
TEST_F(KwWriteTak, TransformerGeneralAndTypeBefore910) {
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  TTrafotype& Ty = *T->TrafoType;
  Ty.Schak1 = sD;
  Ty.Schak2 = sYN;
  // Six different numbers for the short-circuit values. Before 9.10 just 2 and 5 may appear, the
  // plain Uk and Pk; from 9.10 on all six do.
  Ty.Ukmin = 1;
  Ty.Uk = 2;
  Ty.Ukmax = 3;
  Ty.Pkmin = 4;
  Ty.Pk = 5;
  Ty.Pkmax = 6;
  Ty.Klok = 0;
  // Clock number 0 separates the targets: 9.8 and 9.9 write "ClockNumber:0" in the general record,
  // 9.7 has no key. The type record has its own clock number, which 9.7 does write at 0.
  T->Klok_ = 0;
  T->N1 = T->N2 = 1;
  const std::string Type = "#TransformerType Uk:2 Pk:5 WindingConnection1:'D' WindingConnection2:'";
  const std::string TypeEnd = "' ClockNumber:0 TapSide:1 TapMin:0 TapNom:0 TapMax:0 ";
  for (auto [Tg, General, Winding] :
       {std::tuple{&TargetOf(K97), "CoolingType:1 Earthing1:1 ", "YN"}, std::tuple{&TargetOf(K98), "ClockNumber:0 Earthing1:1 ", "yn"},
        std::tuple{&TargetOf(K99), "ClockNumber:0 Earthing1:1 ", "yn"}}) {
    const std::string Out = Branches(*Tg, 3);
    EXPECT_EQ(LinesWith(Out, "#General ").at(0), Head(0x20) + General + "Earthing2:1 TapPosition:0 ") << TagOf(Tg->Version);
    EXPECT_EQ(LinesWith(Out, "#TransformerType ").at(0), Type + Winding + TypeEnd) << TagOf(Tg->Version);
    EXPECT_EQ(LinesWith(Out, "#Dynamics ").at(0) + "\r\n", Dynamics);
  }
  T->Klok_ = 11;
  EXPECT_NE(Branches(TargetOf(K97), 3).find("SwitchState2:1 CoolingType:1 ClockNumber:11 Earthing1:1 "),
            std::string::npos);
  EXPECT_NE(Branches(TargetOf(K910), 3).find("Ukmin:1 Uk:2 Ukmax:3 Pkmin:4 Pk:5 Pkmax:6 "), std::string::npos);
}

// The transformer control of 9.7 to 9.9 is the 9.10 record; a master that
// is no transformer brings the record but is not named; a sort above 4
// selects no setting and raises.
TEST_F(KwWriteTak, TransformerVoltageControlBefore910) {
  // The cable serves later as a master of the wrong class. It and Master come before T in the
  // list.
  TKabel* Cable = Add(CreateKabel(nullptr, K[1], K[2]), 0x11);
  TTrafo* Master = Add(CreateTrafo(nullptr, K[1], K[2]), 0x21);
  TTrafo* T = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  TTrafoSpanningsRegeling& S = T->SpanningsRegeling;
  S.EigenAanwezig = true;
  S.Status = 2;
  S.InstellingSoort = 3;
  S.Belastingafhankelijk[3].Pmin[1] = 0;
  S.Belastingafhankelijk[3].Pmax[1] = 0;
  S.Belastingafhankelijk[3].Umin[2] = 0.9;
  S.MeesterTrafo = Master;
  // Takes the last control record of the section, which is T's because T was added last. Master's
  // control is never changed and so gives no record; an empty string means that T has none either.
  auto Control = [&](const TKwTarget& Tg) {
    const std::vector<std::string> Lines = LinesWith(Branches(Tg, 3), "#VoltageControl ");
    return Lines.empty() ? std::string() : Lines.back();
  };
  const std::string Record = "#VoltageControl OwnControl:True ControlStatus:2 ControlSort:1 "
                             "CompoundingAtGeneration:True Pmin1:0 Pmax1:0 Umin2:0.9 ";
  for (const TKwTarget* Tg : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910)})
    EXPECT_EQ(Control(*Tg), Record + "MasterTransformer:" + G(0x21) + " ") << TagOf(Tg->Version);
  S.MeesterTrafo = Cable;
  S.EigenAanwezig = false;
  S.Status = 0;
  // Setting 3 keeps the values given above, but under sort 0 the record carries setting 1, hence
  // the untouched -100 and 100 in the expected text.
  S.InstellingSoort = 0;
  S.Terugc = false;  // switched off, without compounding: still written
  for (const TKwTarget* Tg : OlderTargets)
    EXPECT_EQ(Control(*Tg), "#VoltageControl CompoundingAtGeneration:False Pmin1:-100 Pmax1:100 ") << TagOf(Tg->Version);
  // 9.10 names the master whatever its class, so the cable's GUID appears here, unlike in the
  // older targets.
  EXPECT_EQ(Control(TargetOf(K910)),
            "#VoltageControl CompoundingAtGeneration:False Pmin1:-100 Pmax1:100 MasterTransformer:" + G(0x11) + " ");
  S.MeesterTrafo = nullptr;
  for (const TKwTarget* Tg : OlderTargets) EXPECT_NE(Control(*Tg), "") << TagOf(Tg->Version);
  S.Terugc = true;
  // With compounding back on, nothing that the record carries differs from a new control. The
  // changed setting 3 is not selected and does not bring the record.
  for (const TKwTarget* Tg : OlderTargets) EXPECT_EQ(Control(*Tg), "") << TagOf(Tg->Version);
  // Sort 5: a range error before 9.10, setting 1 from 9.10 on.
  S.InstellingSoort = 5;
  for (const TKwTarget* Tg : OlderTargets) EXPECT_THROW(Branches(*Tg, 3), ERangeError) << TagOf(Tg->Version);
  EXPECT_EQ(Control(TargetOf(K910)), "#VoltageControl ControlSort:1 CompoundingAtGeneration:True Pmin1:-100 Pmax1:100 ");
  // Sort 4 is the highest that still selects a setting, so it must pass where 5 raised.
  S.InstellingSoort = 4;
  EXPECT_NE(Control(TargetOf(K97)), "");
  S.InstellingSoort = -2;  // written as it is, with setting 1
  EXPECT_EQ(Control(TargetOf(K97)), "#VoltageControl ControlSort:-2 CompoundingAtGeneration:True Pmin1:-100 Pmax1:100 ");
}

// The special transformer writes the 9.10 records in 9.7 to 9.9.
TEST_F(KwWriteTak, SpecialTransformerBefore910) {
  TSpecialTrafo* T = Add(CreateSpecialTrafo(nullptr, K[1], K[2]), 0x22);
  T->SpecialTrafoType->Soort = stBooster;
  T->SpecialTrafoType->Unom1 = 0;
  T->SpecialTrafoType->Unom2 = 0;
  // Ukmin is kept in the older targets for a special transformer, unlike for an ordinary one.
  // Uk0_13, set next, has no place in their type record.
  T->SpecialTrafoType->Ukmin = 1;
  T->SpecialTrafoType->Uk0_13 = 3;
  TSpecialTrafoSpanningsRegeling& S = T->SpanningsRegeling;
  S.Status = 1;
  S.InstellingSoort = 7;  // written unchanged: a special transformer has one set
  S.Pmin[1] = 0;
  S.Pmax[1] = 0;
  S.Umax[1] = 1.1;
  S.Pmin[2] = 5;
  // The control stays off, so the negative limit alone brings the "#PControl " record, without an
  // On key.
  T->VermogensRegeling.Pmin = -3;
  const std::string Expected =
      "[SPECIAL TRANSFORMER]\r\n" + Head(0x22) + "Earthing:0 TapPosition:0 TapPosition_b:0 TapPosition_c:0 \r\n"
      "#VoltageControl Status:True ControlSort:7 CompoundingAtGeneration:True Pmin1:0 Pmin2:5 Pmax1:0 Umax1:1.1 \r\n"
      "#PControl Pmin:-3 Pmax:0 \r\n"
      "#SpecialTransformerType Sort:11 Ukmin:1 TapSide:1 TapMin:0 TapNom:0 TapMax:0 \r\n" + Pres + End;
  for (const TKwTarget* Tg : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910)})
    EXPECT_EQ(Branches(*Tg, 5), Expected) << TagOf(Tg->Version);
  // Status 2 has no Boolean form; the record stays for what else it carries.
  S.Status = 2;
  for (const TKwTarget* Tg : OlderTargets)
    EXPECT_NE(Branches(*Tg, 5).find("#VoltageControl ControlSort:7 "), std::string::npos) << TagOf(Tg->Version);
}

// The three-winding transformer: winter limits from 9.9, the 9.7 control
// record without sort, compounding and settings, the master named only
// when it is a three-winding transformer, windings as they stand in 9.7.
TEST_F(KwWriteTak, ThreeWindingTransformerBefore910) {
  TDwTrafo* Master = AddDw(0x31);
  TTrafo* Wrong = Add(CreateTrafo(nullptr, K[1], K[2]), 0x20);
  TDwTrafo* D = AddDw(0x30);
  D->EigenBmax = 1;
  D->EigenBmax_winter = 2;
  D->EigenBmaxmax = 3;
  D->EigenBmaxmax_winter = 4;
  TDwTrafoType& Ty = *D->DwTrafotype;
  Ty.Schak1 = sD;
  Ty.Schak2 = sYN;
  Ty.Schak3 = sYN;
  Ty.Uk12min = 5;
  TDwTrafoSpanningsRegeling& S = D->SpanningsRegeling;
  S.Status = 1;
  S.Meetzijde = 2;
  S.Rc = 0.5;
  S.InstellingSoort = 3;
  S.Belastingafhankelijk[3].Pmin[1] = 0;
  S.Belastingafhankelijk[3].Pmax[1] = 0;
  S.MeesterTrafo = Master;
  // Cuts off everything before D's own records, so the master's lines are not mistaken for D's. If
  // D were missing, find would give npos and substr would throw, which fails the test.
  auto Lines = [&](const TKwTarget& Tg, const std::string& Tag) {
    const std::string Out = DwTrafos(Tg);
    return LinesWith(Out.substr(Out.find("#General GUID:" + G(0x30))), Tag);
  };
  // The general part shared by all the older targets. 9.7 continues with Rc and the master; from
  // 9.8 on the sort, compounding and the selected setting are written too.
  const std::string Common = "#VoltageControl Status:1 MeasuringSide:2 ";
  const std::string Sets = "ControlSort:1 Rc:0.5 CompoundingAtGeneration:True Pmin1:0 Pmax1:0 ";
  const std::string Named = "MasterThreewindingsTransformer:" + G(0x31) + " ";
  EXPECT_EQ(Lines(TargetOf(K97), "#VoltageControl ").at(0), Common + "Rc:0.5 " + Named);
  for (const TKwTarget* Tg : {&TargetOf(K98), &TargetOf(K99), &TargetOf(K910)})
    EXPECT_EQ(Lines(*Tg, "#VoltageControl ").at(0), Common + Sets + Named) << TagOf(Tg->Version);
  for (auto [Tg, Limits, Windings] :
       {std::tuple{&TargetOf(K97), "LoadrateMax:1 LoadrateMaxmax:3 ", "'D' Connection2:'YN' Connection3:'YN' "},
        std::tuple{&TargetOf(K98), "LoadrateMax:1 LoadrateMaxmax:3 ", "'D' Connection2:'yn' Connection3:'yn' "},
        std::tuple{&TargetOf(K99), "LoadrateMax:1 LoadrateMaxWinter:2 LoadrateMaxmax:3 LoadrateMaxmaxWinter:4 ",
                   "'D' Connection2:'yn' Connection3:'yn' "}}) {
    EXPECT_NE(Lines(*Tg, "#General ").at(0).find("SwitchState3:1 " + std::string(Limits) + "Earthing1:1 "),
              std::string::npos)
        << TagOf(Tg->Version);
    // Tests the start of the record. Uk12min, set to 5 above, would stand before Connection1 if it
    // were written, so this also shows that it is left out.
    EXPECT_EQ(Lines(*Tg, "#ThreewindingsTransformerType ").at(0).rfind(
                  "#ThreewindingsTransformerType Connection1:" + std::string(Windings), 0),
              0u)
        << TagOf(Tg->Version);
  }
  // A master of another class: the record without the key, before 9.10.
  S.MeesterTrafo = Wrong;
  EXPECT_EQ(Lines(TargetOf(K97), "#VoltageControl ").at(0), Common + "Rc:0.5 ");
  EXPECT_EQ(Lines(TargetOf(K99), "#VoltageControl ").at(0), Common + Sets);
  // The first 31 characters of Named are "MasterThreewindingsTransformer:". 9.10 writes that key
  // even for the two-winding transformer, so just the GUID is exchanged.
  EXPECT_EQ(Lines(TargetOf(K910), "#VoltageControl ").at(0), Common + Sets + Named.substr(0, 31) + G(0x20) + " ");
  // In 9.7 only the values its record carries bring the record.
  S = TDwTrafoSpanningsRegeling{};
  // After the reset compounding is already false and all limits are zero. 9.8 finds differences to
  // report there, while 9.7 carries none of these values and writes nothing.
  S.Terugc = false;
  S.InstellingSoort = 2;
  S.Belastingafhankelijk[1].Umin[1] = 1;
  EXPECT_TRUE(Lines(TargetOf(K97), "#VoltageControl ").empty());
  EXPECT_EQ(Lines(TargetOf(K98), "#VoltageControl ").at(0),
            "#VoltageControl ControlSort:1 CompoundingAtGeneration:False Pmin1:0 Pmax1:0 ");
  // Xc has a place in the 9.7 record, so this one value brings it.
  S.Xc = 0.25;
  EXPECT_EQ(Lines(TargetOf(K97), "#VoltageControl ").at(0), "#VoltageControl Xc:0.25 ");
  // A sort above 4 raises where the record carries settings.
  S.InstellingSoort = 5;
  // 9.7 writes neither sort nor settings for this class, so it never has to select a setting and
  // the sort of 5 does no harm.
  EXPECT_NO_THROW(DwTrafos(TargetOf(K97)));
  for (const TKwTarget* Tg : {&TargetOf(K98), &TargetOf(K99)}) EXPECT_THROW(DwTrafos(*Tg), ERangeError) << TagOf(Tg->Version);
}

// Links in 9.7 to 9.9 as in 9.10: "Inom" and "Ik1s" whenever the readers
// would not give them back.
TEST_F(KwWriteTak, LinksBefore910) {
  TLink* Limited = Add(CreateLink(nullptr, K[1], K[2]), 0x12);
  // Limited brings both ratings, so Ik1s appears at its usual 1000 beside the Inom of 0. The
  // second link is not limited and gets just the Inom that differs.
  Limited->Beperkt = true;
  Limited->Inom = 0;
  TLink* Free = Add(CreateLink(nullptr, K[1], K[2]), 0x16);
  Free->Inom = 500;
  for (const TKwTarget* Tg : OlderTargets)
    EXPECT_EQ(LinesWith(Branches(*Tg, 6), "#General "),
              (std::vector<std::string>{Head(0x12) + "RailConnectivity:1 Limited:True Inom:0 Ik1s:1000 ",
                                        Head(0x16) + "RailConnectivity:1 Inom:500 "}))
        << TagOf(Tg->Version);
}

// ---- Round trip through the 9.12 reader ----

// A fixed clock, so that both saves stamp the same time.
using TFixedClock = norvath::NORVATH_PRODUCT::testing::TFixedClockSeam;
using norvath::NORVATH_PRODUCT::testing::kwolder::ReadAndWriteTwice;
using norvath::NORVATH_PRODUCT::testing::kwolder::TReadWrittenTwice;

TEST(KwWriteTakReadBack, BranchesAndThreeWindingTransformersSurviveReadAndWrite) {
  TFixedClock Clock;
  // Puts the fixed clock in place for this scope. Clock is declared first so that it outlives the
  // override, as locals are destroyed in reverse order.
  TSeamOverride Use{Clock};
  const TTextLines Lines = FixtureLines("ketmar/write/writer_roundtrip_912.knf");
  ASSERT_FALSE(Lines.empty());
  TReadWrittenTwice R;
  // A fatal failure inside the helper ends only the helper. This macro ends the test as well, so
  // the results in R are not read half filled.
  ASSERT_NO_FATAL_FAILURE(ReadAndWriteTwice(Lines, R));
  const TReadResult& First = R.First;
  const std::string& Text1 = R.Text1;
  const std::string& Text2 = R.Text2;
  // Equal texts show that a second pass changes nothing, but a value dropped in the first pass
  // would be missing from both. The key checks below cover that case.
  EXPECT_EQ(Text1, Text2);

  // Values that a reader gives back only when their keys are written.
  for (const char* Kept : {"MutationDate:45292 ", "RailConnectivity:1 Inom:500 \r\n", "TR:0 Length:100 ",
                           "DynSection:0 ", "TR:0 Frequency:0 ", "#Thermal x:0 ", "KneeFluxLeg1:0 ",
                           "Font:'' ", "#VoltageControl Setpoint:10 CompoundingAtGeneration:True Pmin1:0 ",
                           "#PControl Pmin:0 Pmax:5 ", "4.Pmin1:0 4.Pmax1:100 \r\n"})
    EXPECT_NE(Text1.find(Kept), std::string::npos) << Kept;
  // Every branch and three-winding transformer of the fixture is there.
  EXPECT_EQ(First.Netwerk->TakLijst.size(), 6u);
  // With the six branches checked above, this matches the seven section headers looked for next:
  // one for each branch kind and one for the three-winding transformer.
  EXPECT_EQ(First.Netwerk->DwTrafoLijst.size(), 1u);
  for (const char* Header : {"[LINK]", "[LINE]", "[CABLE]", "[TRANSFORMER]", "[SPECIAL TRANSFORMER]",
                             "[REACTANCECOIL]", "[THREEWINDINGSTRANSFORMER]"})
    EXPECT_NE(Text1.find(std::string(Header) + "\r\n"), std::string::npos) << Header;
}

}  // namespace
