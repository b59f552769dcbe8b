/*
 * Drives the checks on nodes, rail systems, mutual couplings, lines, cables, links and reactance
 * coils, and pins their return value, their exact message and the values left behind. A test
 * builds a small network in a Net, breaks a field, calls the check and then reads back the object
 * and its Notitie, where numeric repairs are logged. The third argument of the node, rail and
 * branch checks allows repairs and the fourth leaves the object's description out of the message.
 * The checks stop at their first failure and repairs change the object in place, so many tests
 * call first without repair and then with it on the same object, and the order of those calls
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/check.h"
#include "platform/Utils.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "check/tak_support.h"

using namespace norvath;
using checktest::OpenLog;

namespace {

// The network of the Ketmar tests, with lines and cables of the Ketmar
// parts.
class Net : public checktest::TakNet {
 public:
  // Builds a line that passes the check when its nodes do: one part is enough, and both values lie
  // above the lower limits (Inom at least 1, total X at least 1E-7). The tests hold the branch
  // under check this way and use Accept for branches that have to count as already present at a
  // node.
  TVerbinding* Line(TKnooppunt* A, TKnooppunt* B) {
    TVerbinding* v = Hold(CreateVerbinding(nullptr, A, B));
    TVerbindingdeel* deel = AddVerbindingdeel(v);
    deel->Inom = 100;
    deel->X = 0.3;
    return v;
  }

  // A cable fresh from CreateKabel has no parts and fails with "geen kabeldelen", so one valid
  // part is added here. Tests that need the empty cable call CreateKabel themselves.
  TKabel* Cable(TKnooppunt* A, TKnooppunt* B) {
    TKabel* c = Hold(CreateKabel(nullptr, A, B));
    AddCablePart(c);
    return c;
  }

  // Returns the part so that a test can break one field of it. The total X of a cable sums X *
  // Lengte / Parallel / 1000, so this part gives 0.1 * 100 / 1000 = 0.01 before the division by
  // Parallel, far above the limit of 1E-7. Inom0 is set because a new part has it as its selected
  // rating.
  static TKabeldeel* AddCablePart(TKabel* c) {
    TKabeldeel* deel = AddKabeldeel(c, false);
    deel->Lengte = 100;
    deel->Kabeltype->Inom0 = 200;
    deel->Kabeltype->X = 0.1;
    return deel;
  }
};

// Takes the expected prefix from the description function instead of spelling it out. The flags
// must match those of the check: 79 for nodes, 31 for cables. The text shows the object as it is
// now, so when a repair may change a name this has to be called before the check.
std::string Prefix(const TObject* Obj, int32_t Flags) { return DescribeKetmarObjectByFlags(Obj, Flags, true) + ": "; }

}  // namespace

// ---------------------------------------------------------------------------
// Nodes

TEST(CheckKnooppunt, NilAndPrefix) {
  // The old text proves that the check replaces the message instead of adding to it. Without an
  // object there is nothing to describe, so no prefix appears although the last argument asks for
  // one.
  std::string msg = "oud";
  EXPECT_FALSE(CheckKnooppunt(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Knooppunt niet toegekend; ");

  Net net;
  TKnooppunt* k = net.Knoop(10, "K1");
  k->ShortNaam = "S1";
  // A passing check leaves no text, not even the prefix.
  EXPECT_TRUE(CheckKnooppunt(k, msg, true, false));
  EXPECT_EQ(msg, "");
  EXPECT_TRUE(CheckKnooppunt(k, msg, true, true));
  EXPECT_EQ(msg, "");
  // 2 lies above the maximum of 1.5. Repair stays off in the calls below, so the same failure can
  // be compared with and without the prefix.
  k->EigenUmin = 2;
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, false));
  EXPECT_EQ(msg, Prefix(k, 79) + "Umin te groot: 2, maximaal 1.5; ");
  // rfind with start position 0 can match at the beginning only, so this is a starts-with test. It
  // pins the literal opening of the description, which Prefix alone could not do because it uses
  // the same function as the expected text.
  EXPECT_EQ(msg.rfind("Knooppunt K1 [S1] {", 0), 0u) << msg;
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
  EXPECT_EQ(msg, "Umin te groot: 2, maximaal 1.5; ");
}

// A repair that cleans a text the prefix shows and a later failure: the
// prefix names the object as it was before the repair.
TEST(CheckKnooppunt, PrefixShowsTheTextsBeforeTheirRepair) {
  struct Case {
    const char* field;
    // A pointer to member lets one loop body break and read back three different fields.
    std::string TKnooppunt::*text;
  };
  const Case cases[] = {{"Naam", &TKnooppunt::Naam}, {"ShortNaam", &TKnooppunt::ShortNaam}, {"ID", &TKnooppunt::ID}};
  for (const Case& c : cases) {
    Net net;
    // A Unom of 2000 is never repaired, so it guarantees a failure after the text has been
    // repaired, and with it a message whose prefix can be inspected.
    TKnooppunt* k = net.Knoop(2000, "K1");
    k->ShortNaam = "S1";
    k->ID = "7";
    k->*c.text = "a'b";
    // Captured while the quote is still in the text. Taken after the check it would show a_b and
    // the comparison below would fail.
    const std::string before = Prefix(k, 79);
    std::string msg;
    EXPECT_FALSE(CheckKnooppunt(k, msg, true, false)) << c.field;
    EXPECT_EQ(k->*c.text, "a_b") << c.field;
    EXPECT_EQ(msg, before + "Unom te groot: 2000, maximaal 1000; ") << c.field;
  }
}

TEST(CheckKnooppunt, UnomWindowWithoutConnectionsIsNeverRepaired) {
  struct Case {
    double Unom;
    bool Ok;
    std::string Tail;
  };
  // Both limits belong to the window: 0.001 and 1000 pass, while 0.0005 and 1000.1 fail.
  const Case cases[] = {
      {0.0005, false, "Unom te klein: 0.0005, minimaal 0.001; "},
      {0.001, true, ""},
      {1000, true, ""},
      {1000.1, false, "Unom te groot: 1000.1, maximaal 1000; "},
  };
  for (const Case& c : cases) {
    // Both modes must give the same result and message. With repair on, the voltage still keeps
    // its value and the log stays empty.
    for (bool repair : {false, true}) {
      Net net;
      TKnooppunt* k = net.Knoop(c.Unom);
      std::string msg;
      EXPECT_EQ(CheckKnooppunt(k, msg, repair, true), c.Ok) << c.Unom;
      EXPECT_EQ(msg, c.Tail);
      EXPECT_EQ(k->Unom, c.Unom);
      EXPECT_EQ(k->Notitie, "");
    }
  }
}

TEST(CheckKnooppunt, BranchesPinOrWidenTheWindow) {
  // A cable that is not deleted pins the window to the far node's voltage.
  {
    Net net;
    TKnooppunt* k = net.Knoop(10.5);
    TKnooppunt* ver = net.Knoop(10.5);
    // The node under check is the second end here, so the far node has to be found from that side
    // too.
    net.Accept(CreateKabel(nullptr, ver, k));
    std::string msg;
    EXPECT_TRUE(CheckKnooppunt(k, msg, true, true));
    // The window has shrunk to the single value 10.5, so 10 fails although it lies well inside
    // 0.001 to 1000. Repair is on and still does not help.
    k->Unom = 10;
    EXPECT_FALSE(CheckKnooppunt(k, msg, true, true));
    EXPECT_EQ(msg, "Unom te klein: 10, minimaal 10.5; ");
  }
  // A deleted cable (no presentation left) does not count.
  {
    Net net;
    TKnooppunt* k = net.Knoop(10);
    TKnooppunt* ver = net.Knoop(20);
    TKabel* c = net.Accept(CreateKabel(nullptr, k, ver));
    // If this cable counted, it would pin the window to 20 and the node at 10 would fail.
    c->Presentaties.front()->Deleted = true;
    std::string msg;
    EXPECT_TRUE(CheckKnooppunt(k, msg, false, true)) << msg;
  }
  // The first side of a transformer with Unom1 10 admits 8.333.. to 12.5,
  // unless its particulars switch the test off.
  {
    Net net;
    TKnooppunt* k = net.Knoop(8.4);
    TKnooppunt* lv = net.Knoop(0.4);
    TTrafo* t = net.Accept(CreateTrafo(nullptr, k, lv));
    // The limits follow from the winding voltage as 10 / 1.2 = 8.333 and 10 * 1.25 = 12.5. For the
    // second winding the upper one is 0.4 * 1.25 = 0.5, which is why 0.6 fails below.
    t->TrafoType->Unom1 = 10;
    t->TrafoType->Unom2 = 0.4;
    std::string msg;
    EXPECT_TRUE(CheckKnooppunt(k, msg, false, true)) << msg;
    k->Unom = 8.3;
    EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
    EXPECT_EQ(msg, "Unom te klein: 8.3, minimaal 8.33333333; ");
    k->Unom = 12.6;
    EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
    EXPECT_EQ(msg, "Unom te groot: 12.6, maximaal 12.5; ");
    // The second side uses Unom2.
    lv->Unom = 0.6;
    EXPECT_FALSE(CheckKnooppunt(lv, msg, false, true));
    EXPECT_EQ(msg, "Unom te groot: 0.6, maximaal 0.5; ");
    // With this line present the transformer no longer narrows the window, so the general limits
    // apply again: both ends, 0.001 and 1000, pass, and so does the 8.3 that failed before.
    t->Bijzonderheden.push_back("//checknominalvoltage=NO");
    for (double u : {0.001, 8.3, 1000.0}) {
      k->Unom = u;
      EXPECT_TRUE(CheckKnooppunt(k, msg, false, true)) << u;
    }
  }
  // A special transformer admits 0.5 to 1.5 times from the winding's side.
  {
    Net net;
    TKnooppunt* a = net.Knoop(7);
    TKnooppunt* b = net.Knoop(20);
    TSpecialTrafo* s = net.Accept(CreateSpecialTrafo(nullptr, a, b));
    // The winding voltage may be 0.5 to 1.5 times the node voltage, so the node's own limits come
    // from dividing. Side a gets at least 10 / 1.5 = 6.667, and side b at most 20 / 0.5 = 40.
    s->SpecialTrafoType->Unom1 = 10;
    s->SpecialTrafoType->Unom2 = 20;
    std::string msg;
    EXPECT_TRUE(CheckKnooppunt(a, msg, false, true)) << msg;
    a->Unom = 6.6;
    EXPECT_FALSE(CheckKnooppunt(a, msg, false, true));
    EXPECT_EQ(msg, "Unom te klein: 6.6, minimaal 6.66666667; ");
    b->Unom = 40.5;
    EXPECT_FALSE(CheckKnooppunt(b, msg, false, true));
    EXPECT_EQ(msg, "Unom te groot: 40.5, maximaal 40; ");
  }
}

// One node collects connections step by step, and its window is the overlap of theirs. The steps
// build on each other: a probe voltage is chosen so that the connection just added decides the
// result, which holds only while the earlier ones stay in place.
TEST(CheckKnooppunt, ThreeWindingTransformersAndElementsNarrowTheWindow) {
  Net net;
  TKnooppunt* k = net.Knoop(10);
  auto dw = CreateDwTrafo(nullptr, nullptr, nullptr, k);
  // An object without a presentation counts as deleted and would not narrow the window, so the
  // connections that must count are given one.
  AddDwTrafoPresentatie(dw.get(), nullptr);
  dw->DwTrafotype->Unom3 = 10;
  k->ThirdDwTrafos.push_back(dw.get());
  std::string msg;
  EXPECT_TRUE(CheckKnooppunt(k, msg, false, true)) << msg;

  // A capacitor of 11 kV (window 9.1667..13.75) makes 9 fail.
  auto cond = CreateCondensator(nullptr);
  cond->Unom = 11;
  cond->Knooppunt = k;
  AddElementPresentatie(cond.get(), nullptr);
  k->ElementLijst.push_back(std::move(cond));
  // 9 still fits the transformer's 8.333 to 12.5, so the failure can come from the capacitor
  // alone.
  k->Unom = 9;
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
  EXPECT_EQ(msg, "Unom te klein: 9, minimaal 9.16666667; ");

  // A load does not take part; a deleted generator does not either.
  auto bel = CreateBelasting(k);
  AddElementPresentatie(bel.get(), nullptr);
  k->ElementLijst.push_back(std::move(bel));
  auto gen = CreateSynGen(k);
  // If this generator counted, it would demand at least 50 / 1.2 = 41.67, and the 9.5 below could
  // not pass.
  gen->SynGenType->Unom = 50;
  k->ElementLijst.push_back(std::move(gen));  // no presentation: deleted
  k->Unom = 9.5;
  EXPECT_TRUE(CheckKnooppunt(k, msg, false, true)) << msg;

  // A transformer load narrows by its type's Unom1.
  auto tb = CreateTrafoBel(k);
  tb->TrafoType->Unom1 = 8;  // window up to 10
  AddElementPresentatie(tb.get(), nullptr);
  k->ElementLijst.push_back(std::move(tb));
  // 10.5 is inside both earlier windows, whose upper limits are 12.5 and 13.75. The new limit is 8
  // * 1.25 = 10, so the transformer load is what rejects it.
  k->Unom = 10.5;
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
  EXPECT_EQ(msg, "Unom te groot: 10.5, maximaal 10; ");
}

TEST(CheckKnooppunt, ChainLabelsAndRepairs) {
  struct Case {
    const char* Naam;
    std::function<void(TKnooppunt&)> Set;
    std::string Message;  // without repair
  };
  // Each row breaks one field of an otherwise valid node, so the message must carry that field's
  // label. EigenBmax and EigenBmaxmax share the label Bmax and differ in their limit, 150 against
  // 200.
  const Case cases[] = {
      {"Naam", [](TKnooppunt& k) { k.Naam = "a'b"; }, "Naam bevat quote(s); "},
      {"ShortNaam", [](TKnooppunt& k) { k.ShortNaam = "'"; }, "Korte naam bevat quote(s); "},
      {"ID", [](TKnooppunt& k) { k.ID = "'"; }, "ID bevat quote(s); "},
      {"Functie", [](TKnooppunt& k) { k.Functie = "'"; }, "Functie bevat quote(s); "},
      {"Railtype", [](TKnooppunt& k) { k.Railtype->Naam = "'"; }, "Railtype bevat quote(s); "},
      {"Umin", [](TKnooppunt& k) { k.EigenUmin = -1; }, "Umin te klein: -1, minimaal 0; "},
      {"Umax", [](TKnooppunt& k) { k.EigenUmax = 5; }, "Umax te groot: 5, maximaal 2; "},
      {"dUmax", [](TKnooppunt& k) { k.EigendUmax = 60; }, "dUmax te groot: 60, maximaal 50; "},
      {"Bmax", [](TKnooppunt& k) { k.EigenBmax = 151; }, "Bmax te groot: 151, maximaal 150; "},
      {"Bmaxmax", [](TKnooppunt& k) { k.EigenBmaxmax = 250; }, "Bmax te groot: 250, maximaal 200; "},
      {"EAN", [](TKnooppunt& k) { k.Klant.EAN = "'"; }, "Klant.EAN bevat quote(s); "},
      {"KlantNaam", [](TKnooppunt& k) { k.Klant.Naam = "'"; }, "Klant.Naam bevat quote(s); "},
      {"Adres", [](TKnooppunt& k) { k.Klant.Adres = "'"; }, "Klant.Adres bevat quote(s); "},
      {"Postcode", [](TKnooppunt& k) { k.Klant.Postcode = "'"; }, "Klant.Postcode bevat quote(s); "},
      {"Woonplaats", [](TKnooppunt& k) { k.Klant.Woonplaats = "'"; }, "Klant.Woonplaats bevat quote(s); "},
      {"Netvlak", [](TKnooppunt& k) { k.Klant.FysiekNetvlak = "'"; }, "Klant.Netvlak bevat quote(s); "},
      {"Contract", [](TKnooppunt& k) { k.Klant.Contract = "'"; }, "Klant.Contract bevat quote(s); "},
      {"Icoon", [](TKnooppunt& k) { k.Icoon.Tekst = "'"; }, "Icoon bevat quote(s); "},
      {"G", [](TKnooppunt& k) { k.G = 11; }, "Gelijktijdigheid te groot: 11, maximaal 10; "},
  };
  for (const Case& c : cases) {
    Net net;
    TKnooppunt* k = net.Knoop(10);
    c.Set(*k);
    std::string msg;
    EXPECT_FALSE(CheckKnooppunt(k, msg, false, true)) << c.Naam;
    EXPECT_EQ(msg, c.Message) << c.Naam;
    // The node is still broken from the call above, so passing here shows that the field in this
    // row can be repaired.
    EXPECT_TRUE(CheckKnooppunt(k, msg, true, true)) << c.Naam << ": " << msg;
  }

  // Repairs are logged in the node; values in range are left alone; the
  // chain ends at its first failure.
  Net net;
  TKnooppunt* k = net.Knoop(10);
  k->EigenUmin = 1.2;
  k->EigenUmax = 5;
  k->EigendUmax = 60;
  k->Naam = "x'y";
  std::string msg;
  // Umax and dUmax are out of range as well, but Naam comes first in the chain and ends it, so
  // neither shows in the message.
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  EXPECT_TRUE(CheckKnooppunt(k, msg, true, true));
  EXPECT_EQ(k->Naam, "x_y");
  EXPECT_EQ(k->EigenUmin, 1.2);
  EXPECT_EQ(k->EigenUmax, 2);
  EXPECT_EQ(k->EigendUmax, 50);
  // Numeric repairs give one entry each, in chain order, joined by a line break with none at the
  // end. The repaired name leaves no entry, so a replaced quote shows in the field only.
  EXPECT_EQ(k->Notitie, "Aanpassing van Umax: 5 --> 2\r\nAanpassing van dUmax: 60 --> 50");

  // A failing Unom keeps the repairs made before it.
  k->Unom = 2000;
  // Clamped from 300 to 150 even though the call returns false. Unom comes later in the chain, and
  // its failure does not roll back what was already changed.
  k->EigenBmax = 300;
  EXPECT_FALSE(CheckKnooppunt(k, msg, true, true));
  EXPECT_EQ(k->EigenBmax, 150);
}

TEST(CheckKnooppunt, ElectrodeConfiguration) {
  const std::string open = "Elektrodeconfiguratie voor openlucht installatie moet HOA of VOA zijn!";
  const std::string closed = "Elektrodeconfiguratie voor gesloten installatie moet VCB, VCBB of HCB zijn!";
  struct Case {
    TInstallatieType Type;
    TElektrodeConfiguratie Ec;
    std::string Message;  // empty: passes
  };
  // A mismatch fails only when both sides are known: ecOnbekend passes for an open-air
  // installation, and itOnbekend passes with ecVOA. The switchgear, cable and motor bay types all
  // follow the rule for closed installations.
  const Case cases[] = {
      {itOpenlucht, ecVCB, open},      {itOpenlucht, ecVOA, ""},        {itOpenlucht, ecHOA, ""},
      {itOpenlucht, ecOnbekend, ""},   {itSchakelinstallatie, ecHOA, closed},
      {itKabel, ecVOA, closed},        {itMotorveld, ecVCBB, ""},       {itKabel, ecHCB, ""},
      {itOnbekend, ecVOA, ""},
  };
  for (const Case& c : cases) {
    // There is no repair for this rule: the result and the message are the same in both modes.
    for (bool repair : {false, true}) {
      Net net;
      TKnooppunt* k = net.Knoop(10);
      k->Installatie.Type_ = c.Type;
      k->Installatie.ElektrodeConfiguratie = c.Ec;
      std::string msg;
      EXPECT_EQ(CheckKnooppunt(k, msg, repair, true), c.Message.empty()) << int(c.Type) << " " << int(c.Ec);
      EXPECT_EQ(msg, c.Message);
    }
  }
}

TEST(CheckKnooppunt, DifferentialProtection) {
  Net net;
  TKnooppunt* k = net.Knoop(10);
  std::string msg;
  // Absent: its values are not looked at.
  k->DifferentiaalBeveiliging.k1 = 5;
  // dI>> is set to 1, below the 2 given to dI>, which is an invalid pair. Together with the k1 of
  // 5 it stays unnoticed as long as Aanwezig is false.
  k->DifferentiaalBeveiliging.Type_.dIgroter = 1;
  k->DifferentiaalBeveiliging.Type_.dIgroot = 2;
  EXPECT_TRUE(CheckKnooppunt(k, msg, false, true));

  // Present: the settings first, then k1 and k2.
  k->DifferentiaalBeveiliging.Aanwezig = true;
  // Repair is on, yet the pair is left as it is and the check fails. The chain stops there, so k1
  // keeps its 5 instead of being clamped to 1.
  EXPECT_FALSE(CheckKnooppunt(k, msg, true, true));
  EXPECT_EQ(msg, "dI>> is kleiner dan dI>; ");
  EXPECT_EQ(k->DifferentiaalBeveiliging.k1, 5);

  // 3 lies above the 2 of dI>, so the settings pass and the chain reaches k1.
  k->DifferentiaalBeveiliging.Type_.dIgroter = 3;
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
  EXPECT_EQ(msg, "k1 te groot: 5, maximaal 1; ");
  k->DifferentiaalBeveiliging.k2 = 2e30;
  EXPECT_TRUE(CheckKnooppunt(k, msg, true, true));
  EXPECT_EQ(k->DifferentiaalBeveiliging.k1, 1);
  EXPECT_EQ(k->DifferentiaalBeveiliging.k2, 1e30);
  EXPECT_EQ(k->Notitie, "Aanpassing van k1: 5 --> 1\r\nAanpassing van k2: 2E+30 --> 1E+30");
}

// ---------------------------------------------------------------------------
// Rail systems and mutual couplings

TEST(CheckRailSysteem, NameAndExactlyEqualVoltages) {
  std::string msg;
  EXPECT_FALSE(CheckRailSysteem(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Railsysteem niet toegekend; ");

  Net net;
  auto rs = CreateRailSysteem(nullptr);
  rs->Naam = "R1";
  // Without nodes there are no voltages to compare, so an empty rail system passes.
  EXPECT_TRUE(CheckRailSysteem(rs.get(), msg, false, false));  // no nodes
  EXPECT_EQ(msg, "");
  rs->Knooppunten = {net.Knoop(10), net.Knoop(10)};
  EXPECT_TRUE(CheckRailSysteem(rs.get(), msg, false, true));
  // The comparison has no tolerance: a difference of 0.0000001 is enough to fail.
  rs->Knooppunten.push_back(net.Knoop(10.0000001));
  // Repair does not align the nodes of a rail system, so both modes end in the same message.
  for (bool repair : {false, true}) {
    EXPECT_FALSE(CheckRailSysteem(rs.get(), msg, repair, true));
    EXPECT_EQ(msg, "knooppunten hebben ongelijke spanning; ");
    EXPECT_FALSE(CheckRailSysteem(rs.get(), msg, repair, false));
    EXPECT_EQ(msg, DescribeRailSysteem(*rs) + ": knooppunten hebben ongelijke spanning; ");
  }
  // A repaired name before a later failure: the prefix shows the old name.
  rs->Naam = "R'2";
  const std::string before = DescribeRailSysteem(*rs) + ": ";
  EXPECT_FALSE(CheckRailSysteem(rs.get(), msg, true, false));
  EXPECT_EQ(rs->Naam, "R_2");
  EXPECT_EQ(msg, before + "knooppunten hebben ongelijke spanning; ");
  // Removes the node with the deviating voltage. The quote in the name is then the only failure
  // left, and a repair of it makes the whole check pass.
  rs->Knooppunten.pop_back();
  rs->Naam = "R'1";
  EXPECT_FALSE(CheckRailSysteem(rs.get(), msg, false, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  EXPECT_TRUE(CheckRailSysteem(rs.get(), msg, true, true));
  EXPECT_EQ(rs->Naam, "R_1");
}

// This check takes no repair flag; its last argument is the one that drops the prefix. A missing
// line is shown as a question mark in the description.
TEST(CheckMutueel, BothLinesAssigned) {
  std::string msg;
  EXPECT_FALSE(CheckMutueel(nullptr, msg, false));
  EXPECT_EQ(msg, "Mutueel niet toegekend; ");

  Net net;
  TVerbinding* lijn = net.Line(net.Knoop(10), net.Knoop(10));
  lijn->Naam = "L1";
  auto m = CreateMutueel();
  // Neither line is assigned, but only the first is reported, because the check stops there.
  EXPECT_FALSE(CheckMutueel(m.get(), msg, false));
  EXPECT_EQ(msg, "Mutuele koppeling tussen ? en ?: eerste verbinding niet toegekend; ");
  m->Verbinding1 = lijn;
  EXPECT_FALSE(CheckMutueel(m.get(), msg, true));
  EXPECT_EQ(msg, "tweede verbinding niet toegekend; ");
  EXPECT_FALSE(CheckMutueel(m.get(), msg, false));
  EXPECT_EQ(msg, "Mutuele koppeling tussen L1 en ?: tweede verbinding niet toegekend; ");
  // Assignment is all that is asked for: the same line on both sides passes.
  m->Verbinding2 = lijn;
  EXPECT_TRUE(CheckMutueel(m.get(), msg, false));
  EXPECT_EQ(msg, "");
}

// ---------------------------------------------------------------------------
// Voltage alignment of nodes joined by links


TEST(LinkedKnooppunten, ChainTakesTheVoltageOfTheOtherEnd) {
  // A new line from a 20 kV node to a 21 kV node that is linked on to two
  // more nodes: the whole group without a line takes 20 kV.
  Net net;
  TKnooppunt* a = net.Knoop(20);
  TKnooppunt* b = net.Knoop(21);
  TKnooppunt* c = net.Knoop(21);
  TKnooppunt* d = net.Knoop(21);
  TKnooppunt* lv = net.Knoop(0.4);
  net.AcceptLink(b, c);
  // This link points the other way from the one above, so d is reached only if links are followed
  // from either end.
  net.AcceptLink(d, c);
  // A transformer does not hold the voltage of its node: d still moves to 20. The change does not
  // cross it either, so lv keeps 0.4.
  net.Accept(CreateTrafo(nullptr, d, lv));
  TVerbinding* lijn = net.Line(a, b);
  std::string msg;
  EXPECT_TRUE(CheckVerbinding(lijn, msg, true, true)) << msg;
  for (TKnooppunt* k : {b, c, d}) {
    EXPECT_EQ(k->Unom, 20);
    EXPECT_EQ(k->Notitie, "Aanpassing van Unom: 21 --> 20");
  }
  // The changes are logged in the nodes that moved. The node that supplied the voltage and the
  // line itself get no entry.
  EXPECT_EQ(a->Notitie, "");
  EXPECT_EQ(lv->Unom, 0.4);
  EXPECT_TRUE(lijn->FirstClosed);
  EXPECT_TRUE(lijn->SecClosed);
  EXPECT_EQ(lijn->Notitie, "");
}

TEST(LinkedKnooppunten, SideWithoutLineTakesTheOtherVoltage) {
  // The 21 kV side already carries a cable: the 20 kV node and its linked
  // node take 21 kV instead.
  Net net;
  TKnooppunt* a = net.Knoop(20);
  TKnooppunt* a2 = net.Knoop(20);
  TKnooppunt* b = net.Knoop(21);
  TKnooppunt* b2 = net.Knoop(21);
  net.AcceptLink(a2, a);
  net.AcceptLink(b, b2);
  // The cable hangs on b2 and not on b, so it fixes the voltage of the line's end only through the
  // link between them. That makes the first side, normally the one that supplies the voltage, the
  // side that moves.
  net.Accept(CreateKabel(nullptr, b2, net.Knoop(21)));
  std::string msg;
  EXPECT_TRUE(CheckVerbinding(net.Line(a, b), msg, true, true)) << msg;
  EXPECT_EQ(a->Unom, 21);
  EXPECT_EQ(a2->Unom, 21);
  EXPECT_EQ(a2->Notitie, "Aanpassing van Unom: 20 --> 21");
  EXPECT_EQ(b->Notitie, "");
}

TEST(LinkedKnooppunten, BothSidesFixedOpensTheBranch) {
  Net net;
  TKnooppunt* a = net.Knoop(20);
  TKnooppunt* b = net.Knoop(21);
  // This line fixes a at 20, and the reactance coil below fixes b at 21, so a coil counts as well
  // as a line. Neither end may move, which leaves opening the new line as the repair.
  net.Accept(CreateVerbinding(nullptr, a, net.Knoop(20)));
  net.Accept(CreateSmoorSpoel(nullptr, net.Knoop(21), b));
  TVerbinding* lijn = net.Line(a, b);
  std::string msg;
  EXPECT_TRUE(CheckVerbinding(lijn, msg, true, true)) << msg;
  EXPECT_EQ(a->Unom, 20);
  EXPECT_EQ(b->Unom, 21);
  EXPECT_FALSE(lijn->FirstClosed);
  EXPECT_FALSE(lijn->SecClosed);
  // One entry for each end that was opened, hence the same text twice.
  EXPECT_EQ(lijn->Notitie, OpenLog + "\r\n" + OpenLog);

  // An end already open is left alone.
  TVerbinding* tweede = net.Line(a, b);
  // The first end starts open, so the repair has only the second to open and writes a single
  // entry.
  tweede->FirstClosed = false;
  EXPECT_TRUE(CheckVerbinding(tweede, msg, true, true));
  EXPECT_EQ(tweede->Notitie, OpenLog);

  // Without repair the voltages fail the branch.
  TVerbinding* derde = net.Line(a, b);
  EXPECT_FALSE(CheckVerbinding(derde, msg, false, true));
  EXPECT_EQ(msg, "knooppuntspanningen ongelijk; ");
  // The failed check has changed nothing: without repair the line stays closed.
  EXPECT_TRUE(derde->FirstClosed);
}


// ---------------------------------------------------------------------------
// The branch head, shared by the four kinds

TEST(CheckTakKnooppunten, NilNodesAndSameNode) {
  using Checker = std::function<bool(TKnooppunt*, TKnooppunt*, std::string&, bool)>;
  // Wraps the four checks in one shape so that the same sequence can run on each kind. Check
  // builds a new branch on every call, so a repair in one step cannot influence the next. Nil is
  // separate because it needs no branch.
  struct Kind {
    std::string Noun;
    std::function<bool(std::string&)> Nil;
    Checker Check;
  };
  Net net;
  const Kind kinds[] = {
      {"Verbinding", [](std::string& m) { return CheckVerbinding(nullptr, m, true, false); },
       [&net](TKnooppunt* a, TKnooppunt* b, std::string& m, bool r) {
         return CheckVerbinding(net.Line(a, b), m, r, true);
       }},
      {"Kabel", [](std::string& m) { return CheckKabel(nullptr, m, true, false); },
       [&net](TKnooppunt* a, TKnooppunt* b, std::string& m, bool r) {
         return CheckKabel(net.Cable(a, b), m, r, true);
       }},
      {"Link", [](std::string& m) { return CheckLink(nullptr, m, true, false); },
       [&net](TKnooppunt* a, TKnooppunt* b, std::string& m, bool r) {
         return CheckLink(net.Hold(CreateLink(nullptr, a, b)), m, r, true);
       }},
      {"Smoorspoel", [](std::string& m) { return CheckSmoorSpoel(nullptr, m, true, false); },
       [&net](TKnooppunt* a, TKnooppunt* b, std::string& m, bool r) {
         TSmoorSpoel* s = net.Hold(CreateSmoorSpoel(nullptr, a, b));
         // The coil's type gets values of its own so that the two nodes alone decide the result,
         // just as the lines and cables come with a valid part.
         s->SmoorSpoelType->X = 1;
         s->SmoorSpoelType->Inom = 100;
         return CheckSmoorSpoel(s, m, r, true);
       }},
  };
  TKnooppunt* k = net.Knoop(10);
  TKnooppunt* k2 = net.Knoop(10);
  for (const Kind& kind : kinds) {
    std::string msg = "oud";
    EXPECT_FALSE(kind.Nil(msg));
    EXPECT_EQ(msg, kind.Noun + " niet toegekend; ");
    // Missing or equal nodes cannot be repaired, so both modes expect the same text. The two valid
    // nodes have equal voltages, which keeps the alignment of voltages out of this test.
    for (bool repair : {false, true}) {
      EXPECT_FALSE(kind.Check(nullptr, k, msg, repair));
      EXPECT_EQ(msg, "eerste knooppunt niet toegekend; ") << kind.Noun;
      EXPECT_FALSE(kind.Check(k, nullptr, msg, repair));
      EXPECT_EQ(msg, "tweede knooppunt niet toegekend; ") << kind.Noun;
      EXPECT_FALSE(kind.Check(k, k, msg, repair));
      EXPECT_EQ(msg, "van- en naar-knooppunt gelijk; ") << kind.Noun;
      EXPECT_TRUE(kind.Check(k, k2, msg, repair)) << kind.Noun << ": " << msg;
    }
  }
  // The prefix describes the branch with its ends; a passing check leaves
  // no text.
  TKabel* c = net.Cable(k, k2);
  c->Naam = "C1";
  std::string msg;
  EXPECT_TRUE(CheckKabel(c, msg, true, false));
  EXPECT_EQ(msg, "");
  // 10 parts in parallel is above the maximum of 9 and is not repaired, so the check fails in
  // repair mode too and produces the prefix to look at.
  c->Kabeldelen.front()->Parallel = 10;
  EXPECT_FALSE(CheckKabel(c, msg, true, false));
  EXPECT_EQ(msg, Prefix(c, 31) + "kabeldeel 1: Aantal parallel te groot: 10, maximaal 9; ");
  EXPECT_EQ(msg.rfind("Kabel C1 {", 0), 0u) << msg;
  // A name repaired before that failure: the prefix shows the old name.
  c->Naam = "C'1";
  const std::string before = Prefix(c, 31);
  EXPECT_FALSE(CheckKabel(c, msg, true, false));
  EXPECT_EQ(c->Naam, "C_1");
  EXPECT_EQ(msg, before + "kabeldeel 1: Aantal parallel te groot: 10, maximaal 9; ");
}

// ---------------------------------------------------------------------------
// Lines

TEST(CheckVerbinding, PartsNamesAndTotalReactance) {
  Net net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10);
  std::string msg;

  TVerbinding* leeg = net.Hold(CreateVerbinding(nullptr, a, b));
  // Repair does not invent a part, so an empty line fails in both modes.
  for (bool repair : {false, true}) {
    EXPECT_FALSE(CheckVerbinding(leeg, msg, repair, true));
    EXPECT_EQ(msg, "geen verbindingdelen; ");
  }

  // The name is never repaired; the bay names are.
  TVerbinding* v = net.Line(a, b);
  v->Naam = "L'1";
  v->FirstVeld = "V'1";
  // The name fails first and ends the chain even with repair on, so the bay name is not reached.
  // The Veld1 message in the next check confirms that its quote is still there.
  EXPECT_FALSE(CheckVerbinding(v, msg, true, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  v->Naam = "L1";
  EXPECT_FALSE(CheckVerbinding(v, msg, false, true));
  EXPECT_EQ(msg, "Veld1 bevat quote(s); ");
  EXPECT_TRUE(CheckVerbinding(v, msg, true, true));
  EXPECT_EQ(v->FirstVeld, "V_1");

  // Part labels carry the part number; a failing part ends the parts.
  TVerbindingdeel* deel2 = AddVerbindingdeel(v);
  deel2->Inom = 0;
  TVerbindingdeel* deel3 = AddVerbindingdeel(v);
  // Part 3 has two values out of range: this TR and the Inom of 0 that a new part starts with.
  // Both stay out of the first message because part 2 fails before them.
  deel3->TR = 500;
  EXPECT_FALSE(CheckVerbinding(v, msg, false, true));
  EXPECT_EQ(msg, "verbindingdeel 2: Inom te klein: 0, minimaal 1; ");
  EXPECT_TRUE(CheckVerbinding(v, msg, true, true));
  // The entries follow the order of the parts and, within a part, the order of the tests: TR
  // before Inom. The repaired bay name is absent, as texts are not logged.
  EXPECT_EQ(v->Notitie,
            "Aanpassing van verbindingdeel 2: Inom: 0 --> 1\r\n"
            "Aanpassing van verbindingdeel 3: TR: 500 --> 100\r\n"
            "Aanpassing van verbindingdeel 3: Inom: 0 --> 1");
}

TEST(CheckVerbinding, PartLabels) {
  struct Case {
    std::function<void(TVerbindingdeel&)> Set;
    std::string Message;
  };
  // The rows run without repair on a line with one valid part, so the field broken here is the
  // only one that can produce the message.
  const Case cases[] = {
      {[](TVerbindingdeel& d) { d.Omschrijving = "'"; }, "verbindingdeel 1: Omschrijving bevat quote(s); "},
      {[](TVerbindingdeel& d) { d.TR = -1; }, "verbindingdeel 1: TR te klein: -1, minimaal 0; "},
      {[](TVerbindingdeel& d) { d.C = -1; }, "verbindingdeel 1: C te klein: -1, minimaal 0; "},
      {[](TVerbindingdeel& d) { d.C0 = -1; }, "verbindingdeel 1: C0 te klein: -1, minimaal 0; "},
      {[](TVerbindingdeel& d) { d.TInom = 101; }, "verbindingdeel 1: TInom te groot: 101, maximaal 100; "},
      {[](TVerbindingdeel& d) { d.Ik1s = -1; }, "verbindingdeel 1: Ik(1s) te klein: -1, minimaal 0; "},
      {[](TVerbindingdeel& d) { d.TIk1s = 1001; }, "verbindingdeel 1: TIk(1s) te groot: 1001, maximaal 1000; "},
  };
  for (const Case& c : cases) {
    Net net;
    TVerbinding* v = net.Line(net.Knoop(10), net.Knoop(10));
    c.Set(*v->Verbindingdelen.front());
    std::string msg;
    EXPECT_FALSE(CheckVerbinding(v, msg, false, true));
    EXPECT_EQ(msg, c.Message);
  }
}

TEST(CheckVerbinding, ZeroReactanceRepair) {
  Net net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10);
  std::string msg;
  TVerbinding* v = net.Line(a, b);
  // The new part keeps its X of 0. Together with the zero set on the first part this makes the
  // total 0, below the minimum.
  AddVerbindingdeel(v)->Inom = 10;
  v->Verbindingdelen[0]->X = 0;
  EXPECT_FALSE(CheckVerbinding(v, msg, false, true));
  EXPECT_EQ(msg, "Totale X te klein: 0, minimaal 1E-7; ");
  EXPECT_TRUE(CheckVerbinding(v, msg, true, true));
  // The whole minimum goes to the first part and the second keeps 0, which is just enough for the
  // total. This repair is not logged, unlike the clamped values.
  EXPECT_EQ(v->Verbindingdelen[0]->X, 1e-7);
  EXPECT_EQ(v->Verbindingdelen[1]->X, 0);
  EXPECT_EQ(v->Notitie, "");

  // The repair is made even when the line fails for another reason.
  TVerbinding* w = net.Line(a, b);
  // The quote in the name below cannot be repaired on a line, so the check returns false, yet X
  // has been changed. A caller must not take a failed check to mean that the line is untouched.
  w->Verbindingdelen[0]->X = 0;
  w->Naam = "'";
  EXPECT_FALSE(CheckVerbinding(w, msg, true, true));
  EXPECT_EQ(w->Verbindingdelen[0]->X, 1e-7);

  // Reactances that cancel out count by the magnitude of their sum.
  TVerbinding* x = net.Line(a, b);
  // The total is -0.5. Its magnitude of 0.5 is above 1E-7, so a negative reactance passes.
  x->Verbindingdelen[0]->X = -0.5;
  EXPECT_TRUE(CheckVerbinding(x, msg, false, true)) << msg;
}

// ---------------------------------------------------------------------------
// Links and reactance coils



// ---------------------------------------------------------------------------
// Cables

TEST(CheckKabel, CableFields) {
  Net net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10);
  std::string msg;
  TKabel* leeg = net.Hold(CreateKabel(nullptr, a, b));
  for (bool repair : {false, true}) {
    // The prefix is wanted here, so the description also has to cope with a cable that has no
    // parts.
    EXPECT_FALSE(CheckKabel(leeg, msg, repair, false));
    EXPECT_EQ(msg, Prefix(leeg, 31) + "geen kabeldelen; ");
  }

  TKabel* c = net.Cable(a, b);
  c->EigenBmaxmax = 250;
  EXPECT_FALSE(CheckKabel(c, msg, false, true));
  EXPECT_EQ(msg, "Bmax te groot: 250, maximaal 200; ");
  EXPECT_TRUE(CheckKabel(c, msg, true, true));
  EXPECT_EQ(c->EigenBmaxmax, 200);
  EXPECT_EQ(c->Notitie, "Aanpassing van Bmax: 250 --> 200");
  c->FirstVeld = "'";
  c->Naam = "k'";
  // Both texts contain a quote and the name is reported first. In repair mode one call fixes both
  // and passes, whereas the name of a line would have stopped the check.
  EXPECT_FALSE(CheckKabel(c, msg, false, true));
  EXPECT_EQ(msg, "Naam bevat quote(s); ");
  EXPECT_TRUE(CheckKabel(c, msg, true, true));
  EXPECT_EQ(c->Naam, "k_");
  EXPECT_EQ(c->FirstVeld, "_");
}

TEST(CheckKabel, PartRules) {
  struct Case {
    const char* Naam;
    std::function<void(TKabeldeel&)> Set;
    std::string Message;  // without repair
    // False for the rows that repair cannot help: a Parallel outside 1 to 9 and a part without a
    // type.
    bool RepairOk;
    std::string Log;  // after repair
  };
  // Most repairs clamp to the nearest limit, but the Belastbaarheidsfactor goes to 1 from either
  // side: 5 becomes 1 and not 2, and 0.05 becomes 1 and not 0.1. The Gselect row logs two entries:
  // 7 is clamped to 3, which selects Inom3, and its value of 0 is then raised to 1. Rows that
  // repair a text have an empty log.
  const Case cases[] = {
      {"Lengte", [](TKabeldeel& d) { d.Lengte = 0; }, "kabeldeel 1: lengte te klein: 0, minimaal 1; ", true,
       "Aanpassing van kabeldeel 1: lengte: 0 --> 1"},
      {"Parallel", [](TKabeldeel& d) { d.Parallel = 12; }, "kabeldeel 1: Aantal parallel te groot: 12, maximaal 9; ",
       false, ""},
      {"Parallel0", [](TKabeldeel& d) { d.Parallel = 0; }, "kabeldeel 1: Aantal parallel te klein: 0, minimaal 1; ",
       false, ""},
      {"Rf", [](TKabeldeel& d) { d.Rf = 5; }, "kabeldeel 1: Belastbaarheidsfactor te groot: 5, maximaal 2; ", true,
       "Aanpassing van kabeldeel 1: Belastbaarheidsfactor: 5 --> 1"},
      {"RfLaag", [](TKabeldeel& d) { d.Rf = 0.05; },
       "kabeldeel 1: Belastbaarheidsfactor te klein: 0.05, minimaal 0.1; ", true,
       "Aanpassing van kabeldeel 1: Belastbaarheidsfactor: 0.05 --> 1"},
      {"Gselect", [](TKabeldeel& d) { d.Gselect = 7; }, "kabeldeel 1: Gselect te groot: 7, maximaal 3; ", true,
       "Aanpassing van kabeldeel 1: Gselect: 7 --> 3\r\nAanpassing van kabeldeel 1: Inom3: 0 --> 1"},
      {"Type", [](TKabeldeel& d) { d.Kabeltype.reset(); }, "kabeldeel 1: type niet toegekend; ", false, ""},
      {"Typenaam", [](TKabeldeel& d) { d.Kabeltype->Naam = "'"; }, "kabeldeel 1: Kabeltype bevat quote(s); ", true,
       ""},
      {"Kort", [](TKabeldeel& d) { d.Kabeltype->ShortNaam = "'"; },
       "kabeldeel 1: Korte typenaam bevat quote(s); ", true, ""},
      {"Info", [](TKabeldeel& d) { d.Kabeltype->Info = "'"; }, "kabeldeel 1: Info bevat quote(s); ", true, ""},
      {"Unom", [](TKabeldeel& d) { d.Kabeltype->Unom = -1; }, "kabeldeel 1: Unom te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: Unom: -1 --> 0"},
      {"TR", [](TKabeldeel& d) { d.Kabeltype->TR = 101; }, "kabeldeel 1: TR te groot: 101, maximaal 100; ", true,
       "Aanpassing van kabeldeel 1: TR: 101 --> 100"},
      {"C", [](TKabeldeel& d) { d.Kabeltype->C = -1; }, "kabeldeel 1: C te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: C: -1 --> 0"},
      {"C0", [](TKabeldeel& d) { d.Kabeltype->C0 = -1; }, "kabeldeel 1: C0 te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: C0: -1 --> 0"},
      {"G1", [](TKabeldeel& d) { d.Kabeltype->G1 = -1; }, "kabeldeel 1: G1 te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: G1: -1 --> 0"},
      {"G2", [](TKabeldeel& d) { d.Kabeltype->G2 = -1; }, "kabeldeel 1: G2 te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: G2: -1 --> 0"},
      {"G3", [](TKabeldeel& d) { d.Kabeltype->G3 = -1; }, "kabeldeel 1: G3 te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: G3: -1 --> 0"},
      {"Inom0", [](TKabeldeel& d) { d.Kabeltype->Inom0 = 0.5; }, "kabeldeel 1: Inom0 te klein: 0.5, minimaal 1; ",
       true, "Aanpassing van kabeldeel 1: Inom0: 0.5 --> 1"},
      {"Inom1", [](TKabeldeel& d) { d.Gselect = 1; }, "kabeldeel 1: Inom1 te klein: 0, minimaal 1; ", true,
       "Aanpassing van kabeldeel 1: Inom1: 0 --> 1"},
      {"Inom2", [](TKabeldeel& d) { d.Gselect = 2; }, "kabeldeel 1: Inom2 te klein: 0, minimaal 1; ", true,
       "Aanpassing van kabeldeel 1: Inom2: 0 --> 1"},
      {"TInom", [](TKabeldeel& d) { d.Kabeltype->TInom = 101; }, "kabeldeel 1: TInom te groot: 101, maximaal 100; ",
       true, "Aanpassing van kabeldeel 1: TInom: 101 --> 100"},
      {"Ik1s", [](TKabeldeel& d) { d.Kabeltype->Ik1s = -1; }, "kabeldeel 1: Ik(1s) te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: Ik(1s): -1 --> 0"},
      {"TIk1s", [](TKabeldeel& d) { d.Kabeltype->TIk1s = 1001; },
       "kabeldeel 1: TIk(1s) te groot: 1001, maximaal 1000; ", true,
       "Aanpassing van kabeldeel 1: TIk(1s): 1001 --> 1000"},
      {"Frequentie", [](TKabeldeel& d) { d.Kabeltype->Frequentie = 150; },
       "kabeldeel 1: Frequentie te groot: 150, maximaal 100; ", true,
       "Aanpassing van kabeldeel 1: Frequentie: 150 --> 100"},
      {"Loopsnelheid", [](TKabeldeel& d) { d.Kabeltype->Loopsnelheid = -1; },
       "kabeldeel 1: Loopsnelheid te klein: -1, minimaal 0; ", true,
       "Aanpassing van kabeldeel 1: Loopsnelheid: -1 --> 0"},
  };
  for (const Case& c : cases) {
    for (bool repair : {false, true}) {
      // A new network for each mode, so the repair run starts from the broken value and an empty
      // log.
      Net net;
      TKabel* k = net.Cable(net.Knoop(10), net.Knoop(10));
      c.Set(*k->Kabeldelen.front());
      std::string msg;
      const bool ok = CheckKabel(k, msg, repair, true);
      if (!repair) {
        EXPECT_FALSE(ok) << c.Naam;
        EXPECT_EQ(msg, c.Message) << c.Naam;
        EXPECT_EQ(k->Notitie, "") << c.Naam;
      } else {
        EXPECT_EQ(ok, c.RepairOk) << c.Naam << ": " << msg;
        // What cannot be repaired has to fail with the same message as without repair.
        if (!c.RepairOk) {
          EXPECT_EQ(msg, c.Message) << c.Naam;
        }
        EXPECT_EQ(k->Notitie, c.Log) << c.Naam;
      }
    }
  }
}

TEST(CheckKabel, OnlyTheSelectedRatingIsTested) {
  Net net;
  TKabel* c = net.Cable(net.Knoop(10), net.Knoop(10));
  TKabeldeel& d = *c->Kabeldelen.front();
  // Gselect is clamped to 3 before the rating is chosen, so Inom3 is tested and its 300 passes.
  // The Inom0 of 0 would be raised to 1 if it were selected; here it has to stay 0.
  d.Gselect = 7;
  d.Kabeltype->Inom3 = 300;
  d.Kabeltype->Inom0 = 0;
  std::string msg;
  EXPECT_TRUE(CheckKabel(c, msg, true, true)) << msg;
  EXPECT_EQ(d.Gselect, 3);
  EXPECT_EQ(d.Kabeltype->Inom0, 0);
  EXPECT_EQ(d.Kabeltype->Inom3, 300);
}

TEST(CheckKabel, FailingPartEndsThePartsAndKeepsEarlierRepairs) {
  Net net;
  TKabel* c = net.Cable(net.Knoop(10), net.Knoop(10));
  c->Kabeldelen[0]->Lengte = 0;
  // Part 2 cannot be repaired and ends the loop. The length of part 1 was already raised to 1 by
  // then, while part 3 is never reached and keeps its 0.
  Net::AddCablePart(c)->Parallel = 12;
  TKabeldeel* derde = Net::AddCablePart(c);
  derde->Lengte = 0;
  std::string msg;
  EXPECT_FALSE(CheckKabel(c, msg, true, true));
  EXPECT_EQ(msg, "kabeldeel 2: Aantal parallel te groot: 12, maximaal 9; ");
  EXPECT_EQ(c->Kabeldelen[0]->Lengte, 1);
  EXPECT_EQ(derde->Lengte, 0);
  EXPECT_EQ(c->Notitie, "Aanpassing van kabeldeel 1: lengte: 0 --> 1");
}

TEST(CheckKabel, ZeroReactanceRepair) {
  Net net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10);
  std::string msg;
  TKabel* c = net.Cable(a, b);
  Net::AddCablePart(c);
  for (auto& d : c->Kabeldelen) d->Kabeltype->X = 0;
  EXPECT_FALSE(CheckKabel(c, msg, false, true));
  EXPECT_EQ(msg, "Totale X te klein: 0, minimaal 1E-7; ");
  EXPECT_TRUE(CheckKabel(c, msg, true, true)) << msg;
  // All parts get 0.0001, unlike a line, where only the first part changes. Two parts of 100 give
  // 2 * 0.0001 * 100 / 1000 = 0.00002 before the division by Parallel, enough for the minimum of
  // 1E-7.
  for (auto& d : c->Kabeldelen) EXPECT_EQ(d->Kabeltype->X, 0.0001);
  EXPECT_EQ(c->Notitie, "");

  // One metre, nine in parallel: the repaired total stays too small.
  TKabel* kort = net.Cable(a, b);
  TKabeldeel& d = *kort->Kabeldelen.front();
  d.Lengte = 1;
  d.Parallel = 9;
  d.Kabeltype->X = 0;
  EXPECT_FALSE(CheckKabel(kort, msg, true, true));
  EXPECT_EQ(d.Kabeltype->X, 0.0001);
  // The total is 0.0001 * 1 / 9 / 1000, about 1.1E-8, and so still below 1E-7. The repair is made
  // once and not increased until it fits.
  EXPECT_EQ(msg, "Totale X te klein: " + FloatToText(0.0001 / 9 / 1000) + ", minimaal 1E-7; ");

  // A part without a type is passed over by the repair; the cable fails.
  TKabel* zonder = net.Cable(a, b);
  zonder->Kabeldelen.front()->Kabeltype->X = 0;
  Net::AddCablePart(zonder)->Kabeltype.reset();
  EXPECT_FALSE(CheckKabel(zonder, msg, true, true));
  EXPECT_EQ(msg, "kabeldeel 2: type niet toegekend; ");
  // The reactance repair skips the part without a type but still reaches the first one, and its
  // change stays although the cable fails.
  EXPECT_EQ(zonder->Kabeldelen.front()->Kabeltype->X, 0.0001);
}

TEST(CheckKabel, UnequalNodeVoltagesAlignOrOpen) {
  Net net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10.4);
  std::string msg;
  TKabel* c = net.Cable(a, b);
  EXPECT_FALSE(CheckKabel(c, msg, false, true));
  EXPECT_EQ(msg, "knooppuntspanningen ongelijk; ");
  // 10 and 10.4 are close enough to align: b moves to the voltage of the first end and the cable
  // stays closed.
  EXPECT_TRUE(CheckKabel(c, msg, true, true));
  EXPECT_EQ(b->Unom, 10);
  EXPECT_TRUE(c->FirstClosed && c->SecClosed);

  // The node at 0.4 has no other branch, so it could have moved as b did. Against 10 the gap is
  // too large for that, and the repair opens both ends instead, with one entry for each.
  TKabel* d = net.Cable(a, net.Knoop(0.4));
  EXPECT_TRUE(CheckKabel(d, msg, true, true));
  EXPECT_FALSE(d->FirstClosed || d->SecClosed);
  EXPECT_EQ(d->Notitie, OpenLog + "\r\n" + OpenLog);
}
