// The Dorv node and cable checks and the GM-type check: the node's voltage
// window and tests, the cable's one part, its groups of connections, and the
// blank GM-type name.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "check/check.h"
#include "check/tak_support.h"
#include "dorv/model/aansluiting.h"
#include "dorv/typelib/dorvtypen.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "platform/seam.h"

using namespace norvath;
using namespace norvath::checktest;

namespace {

// An element at the node, drawn on no sheet (so it counts as not deleted).
template <class T>
T* AtNode(TKnooppunt* k, TOwned<T> e) {
  AddElementPresentatie(e.get(), nullptr);
  // The plain pointer has to be taken before the move, which leaves e empty. The node owns the
  // element from then on, and the pointer is valid as long as the element stays in its list.
  T* result = e.get();
  k->ElementLijst.push_back(std::move(e));
  return result;
}

std::string Prefix(const TObject* Obj, int32_t Flags) { return DescribeKetmarObjectByFlags(Obj, Flags, true) + ": "; }

// A low-voltage cable between two 0.4 kV nodes with one part that passes.
TKabel* LSKabel(TakNet& net) {
  // Gives the tests a cable that passes, so that each of them needs to spoil only the field it is
  // about. The length of 100 and the rated current of 200 return as limits in later messages.
  TKabel* c = net.Hold(CreateKabel(nullptr, net.Knoop(0.4), net.Knoop(0.4)));
  TKabeldeel* deel = AddKabeldeel(c, false);
  deel->Lengte = 100;
  // Selects Inom1 as the rating under test, so that is the one that gets a value.
  deel->Gselect = 1;
  deel->Kabeltype->Inom1 = 200;
  return c;
}

// A group of connections along the cable, at the given distances.
TKabelAansluiting* Groep(TKabel* c, int16_t eerste, int16_t rest, int16_t tussen) {
  c->Aansluitingen.push_back(CreateKabelAansluiting(c));
  // The list owns the groups through pointers, so this one stays valid when a later call makes the
  // list grow.
  TKabelAansluiting* g = c->Aansluitingen.back().get();
  g->EersteAfstand = eerste;
  g->ResterendeAfstand = rest;
  g->TussenAfstand = tussen;
  g->Aantal = 1;
  return g;
}

}  // namespace

// ---- Nodes ----

TEST(DorvCheckKnooppunt, BranchesAndElementsNarrowTheWindow) {
  // One branch or element at a 10 kV node and the complaint it causes. An empty text means that it
  // does not narrow the window.
  struct Row {
    const char* name;
    std::function<void(TakNet&, TKnooppunt*)> setUp;
    const char* msg;  // for a 10 kV node, the same in both modes
  };
  // The limits follow from the neighbour's voltage. A 20 kV transformer gives a minimum of 20 /
  // 1.2 = 16.6666667, a 0.4 kV motor a maximum of 0.4 x 1.25 = 0.5, and a cable passes on the 0.4
  // of its other end.
  const Row rows[] = {
      {"a cable to a 0.4 kV node",
       [](TakNet& n, TKnooppunt* k) { n.Accept(CreateKabel(nullptr, k, n.Knoop(0.4))); },
       "Unom te groot: 10, maximaal 0.4; "},
      {"the mark does not skip a cable",
       [](TakNet& n, TKnooppunt* k) {
         // The same mark takes a transformer out of the window, as a later row shows, but has no
         // effect on a cable.
         n.Accept(CreateKabel(nullptr, n.Knoop(0.4), k))->Bijzonderheden.push_back("CheckNominalVoltage=no");
       },
       "Unom te groot: 10, maximaal 0.4; "},
      {"a transformer of 20 kV",
       [](TakNet& n, TKnooppunt* k) {
         n.Accept(CreateTrafo(nullptr, k, n.Knoop(0.4)))->TrafoType->Unom1 = 20;
       },
       "Unom te klein: 10, minimaal 16.6666667; "},
      {"the mark skips a transformer",
       [](TakNet& n, TKnooppunt* k) {
         TTrafo* t = n.Accept(CreateTrafo(nullptr, k, n.Knoop(0.4)));
         t->TrafoType->Unom1 = 20;
         t->Bijzonderheden.push_back("CheckNominalVoltage=no");
       },
       ""},
      {"a capacitor leaves the window alone",
       [](TakNet&, TKnooppunt* k) {
         AtNode(k, CreateCondensator(k))->Unom = 0.4;
       },
       ""},
      {"a three-phase motor of 0.4 kV",
       [](TakNet&, TKnooppunt* k) {
         AtNode(k, CreateAsynMot(k))->AsynMotType->Unom = 0.4;
       },
       "Unom te groot: 10, maximaal 0.5; "},
  };
  for (const Row& r : rows) {
    for (bool repair : {false, true}) {
      // The setup changes the net, so each mode gets its own.
      TakNet net;
      TKnooppunt* k = net.Knoop(10);
      r.setUp(net, k);
      std::string msg;
      EXPECT_EQ(CheckKnooppunt(k, msg, repair, true), *r.msg == '\0') << r.name;
      EXPECT_EQ(msg, r.msg) << r.name;
      // The node's voltage is never repaired, even when it is the value complained about.
      EXPECT_EQ(k->Unom, 10);
    }
  }
}

TEST(DorvCheckKnooppunt, SinglePhaseMotorAtItsLineVoltage) {
  for (bool eenfasig : {true, false}) {
    TakNet net;
    TKnooppunt* k = net.Knoop(0.4);
    // The reference points into the motor held by the node, so it is usable as long as the net
    // exists.
    TAsynMotType& type = *AtNode(k, CreateAsynMot(k))->AsynMotType;
    type.Unom = 0.23;
    type.Eenfasig = eenfasig;
    std::string msg;
    // 0.23 x sqrt(3) x 0.8333 .. x 1.25 is 0.332 .. 0.498.
    EXPECT_EQ(CheckKnooppunt(k, msg, true, true), eenfasig) << msg;
    // Read as a three-phase voltage, 0.23 is not multiplied by the square root of 3, and 0.23 x
    // 1.25 = 0.2875 lies below the node's 0.4.
    if (!eenfasig) {
      EXPECT_EQ(msg, "Unom te groot: 0.4, maximaal 0.2875; ");
    }
  }
}

TEST(DorvCheckKnooppunt, TextsAndSimultaneity) {
  TakNet net;
  TKnooppunt* k = net.Knoop(10);
  std::string msg;
  k->G = 12;
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
  EXPECT_EQ(msg, "Gelijktijdigheid te groot: 12, maximaal 10; ");
  k->Functie = "a'b";
  EXPECT_FALSE(CheckKnooppunt(k, msg, false, true));
  // G is still 12 here, yet only the text is reported: the function text is tested first, and
  // without repair the first failure ends the check.
  EXPECT_EQ(msg, "Functie bevat quote(s); ");
  EXPECT_TRUE(CheckKnooppunt(k, msg, true, true)) << msg;
  EXPECT_EQ(k->Functie, "a_b");
  EXPECT_EQ(k->G, 10);
  // Only the number is logged. The quote replaced in the same call leaves no note.
  EXPECT_EQ(k->Notitie, "Aanpassing van Gelijktijdigheid: 12 --> 10");
  msg = "old";
  // A null node fails even with repair on, and the old text is replaced.
  EXPECT_FALSE(CheckKnooppunt(nullptr, msg, true, false));
  EXPECT_EQ(msg, "Knooppunt niet toegekend; ");
}

// ---- Cables ----

TEST(DorvCheckKabel, ExactlyOnePartBeforeAnyFieldTest) {
  TakNet net;
  TKabel* c = LSKabel(net);
  // This name would be changed by a repair. It is still the same after the repair run below, which
  // proves that the check stops at the number of parts before it reaches the name.
  c->Naam = "a'b";
  AddKabeldeel(c, false);
  std::string msg;
  for (bool repair : {false, true}) {
    EXPECT_FALSE(CheckKabel(c, msg, repair, true));
    EXPECT_EQ(msg, "meerdere kabeldelen; ");
  }
  EXPECT_EQ(c->Naam, "a'b");
  // No part at all has its own complaint and is not repaired either.
  c->Kabeldelen.clear();
  EXPECT_FALSE(CheckKabel(c, msg, true, true));
  EXPECT_EQ(msg, "geen kabeldelen; ");
}

// One change to the single part of a cable that passes, with the complaint or note it should give.
TEST(DorvCheckKabel, PartRules) {
  struct Row {
    const char* name;
    std::function<void(TKabeldeel&)> setUp;
    bool repair;
    bool ok;
    const char* msg;  // after the cable's prefix
    const char* note;
  };
  const Row rows[] = {
      {"short part", [](TKabeldeel& d) { d.Lengte = 0.3; }, true, true, "",
       "Aanpassing van kabeldeel 1: lengte: 0.3 --> 0.5"},
      {"short part without repair", [](TKabeldeel& d) { d.Lengte = 0.3; }, false, false,
       "kabeldeel 1: lengte te klein: 0.3, minimaal 0.5; ", ""},
      {"only the selected rating", [](TKabeldeel& d) { d.Kabeltype->Inom2 = 0; }, false, true, "", ""},
      {"the selected rating",
       [](TKabeldeel& d) {
         // Selecting the second rating makes Inom2 count. In the row before, the same 0 passes
         // because Inom1 is selected.
         d.Gselect = 2;
         d.Kabeltype->Inom2 = 0;
       },
       false, false, "kabeldeel 1: Inom2 te klein: 0, minimaal 1; ", ""},
      {"no rating for Gselect 0",
       [](TKabeldeel& d) {
         d.Gselect = 0;
         d.Kabeltype->Inom1 = 0;
       },
       false, true, "", ""},
      // Kept as it is: a Gselect outside 0 to 3 fails without a cause.
      {"Gselect out of range", [](TKabeldeel& d) { d.Gselect = 5; }, true, false, "", ""},
      {"type value", [](TKabeldeel& d) { d.Kabeltype->TIk1s = 2000; }, false, false,
       "kabeldeel 1: TIk(1s) te groot: 2000, maximaal 1000; ", ""},
  };
  for (const Row& r : rows) {
    TakNet net;
    TKabel* c = LSKabel(net);
    r.setUp(*c->Kabeldelen.front());
    std::string msg;
    EXPECT_EQ(CheckKabel(c, msg, r.repair, false), r.ok) << r.name;
    // A failing row expects the cable's description in front. For the row without a cause that
    // description is the whole message.
    EXPECT_EQ(msg, r.ok ? std::string() : Prefix(c, 31) + r.msg) << r.name;
    // Repairs to a part are logged in the cable's note, with the part's number in the label.
    EXPECT_EQ(c->Notitie, r.note) << r.name;
  }
}

TEST(DorvCheckKabel, PartWithoutTypeNamesOnlyThePart) {
  TakNet net;
  TKabel* c = LSKabel(net);
  c->Kabeldelen.front()->Kabeltype.reset();
  std::string msg;
  EXPECT_FALSE(CheckKabel(c, msg, true, false));
  // The cable's description is missing here although a prefix was asked for, and the text has no
  // closing "; ". Code that joins or splits messages has to allow for this form.
  EXPECT_EQ(msg, "kabeldeel 1: type niet toegekend");
}

TEST(DorvCheckKabel, BothMaximumLoadsAreNamedBmax) {
  TakNet net;
  TKabel* c = LSKabel(net);
  c->EigenBmaxmax = 250;
  std::string msg;
  EXPECT_FALSE(CheckKabel(c, msg, false, true));
  // The field that was set is EigenBmaxmax, but the message says Bmax, so the label alone does not
  // tell which of the two is meant.
  EXPECT_EQ(msg, "Bmax te groot: 250, maximaal 200; ");
}

TEST(DorvCheckKabel, ConnectionGroupDistances) {
  TakNet net;
  TKabel* c = LSKabel(net);
  // The cable is 100 long. With 70 used up to the first connection at most 30 is left, so a
  // remainder of 50 is too large.
  TKabelAansluiting* g = Groep(c, 70, 50, 10);
  std::string msg;
  EXPECT_FALSE(CheckKabel(c, msg, false, true));
  EXPECT_EQ(msg, "Resterende afstand te groot: 50, maximaal 30; ");
  EXPECT_TRUE(CheckKabel(c, msg, true, true)) << msg;
  EXPECT_EQ(g->ResterendeAfstand, 30);
  EXPECT_EQ(g->TussenAfstand, 0);
  // The remainder is cut to 30 before the spacing is set from 10 to 0, and both changes go into
  // the cable's note.
  EXPECT_EQ(c->Notitie, "Aanpassing van Resterende afstand: 50 --> 30\r\nAanpassing van Tussenafstand: 10 --> 0");
}

TEST(DorvCheckKabel, FailingConnectionFollowsTheCableDescription) {
  TakNet net;
  TKabel* c = LSKabel(net);
  Groep(c, 0, 0, 0);
  // The first group passes and the second fails, so the test also covers going on to a later
  // group. The message does not say which group it was.
  TKabelAansluiting* g = Groep(c, 10, 10, 10);
  g->Aansluiting->Lengte = -1;
  std::string msg;
  EXPECT_FALSE(CheckKabel(c, msg, false, false));
  EXPECT_EQ(msg, Prefix(c, 31) + "Lengte te klein: -1, minimaal 0; ");
  // Repairs of the connection's own fields go into its own note.
  EXPECT_TRUE(CheckKabel(c, msg, true, false)) << msg;
  EXPECT_EQ(g->Aansluiting->Notitie, "Aanpassing van Lengte: -1 --> 0");
  EXPECT_EQ(c->Notitie, "");
}

// ---- GM types ----

namespace {

// Replaces the platform's clock, identifiers and random numbers by fixed answers, so that a
// made-up name can be predicted.
class TRandomSeam : public TPlatformSeam {
 public:
  TDateTime Now() override { return 46000.75; }
  TGUID NewGUID() override { return TGUID{}; }
  // The requested range is ignored. The expected name 123456 is this 23456 added to 100000, which
  // keeps the name at six digits.
  int32_t Random(int32_t) override { return 23456; }
};

}  // namespace

TEST(DorvCheckGMType, BlankNameGetsASixDigitName) {
  TRandomSeam seam;
  // Declared after the seam it refers to, so it is destroyed first and never refers to a seam that
  // is gone.
  TSeamOverride override(seam);
  TGMType type;
  type.Naam = "  ";
  // Taken while the name is still blank, since the repair below changes the type being described.
  const std::string before = DescribeGMType(type) + ": ";
  std::string msg;
  EXPECT_FALSE(CheckGMType(&type, msg, false, false));
  EXPECT_EQ(msg, before + "Naam is leeg; ");
  EXPECT_TRUE(CheckGMType(&type, msg, true, false));
  // A successful repair leaves neither prefix nor complaint in the message, so the new name is the
  // only sign of the change here.
  EXPECT_EQ(msg, "");
  EXPECT_EQ(type.Naam, "123456");
  msg = "old";
  EXPECT_FALSE(CheckGMType(nullptr, msg, true, false));
  EXPECT_EQ(msg, "GM-type niet toegekend; ");
}
