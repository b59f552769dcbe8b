// The link and reactance-coil checks and the voltage alignment of nodes
// joined by links, one code in both products; only the opening of the ends
// on unequal voltages is the product's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/check.h"
#include "check/tak_support.h"
#include "model/data.h"
#include "model/nieuw.h"

using namespace norvath;
using namespace norvath::checktest;

TEST(LinkedKnooppunten, GroupIsCollectedDepthFirstAndOnce) {
  TakNet net;
  TKnooppunt* a = net.Knoop(10, "A");
  TKnooppunt* b = net.Knoop(10, "B");
  TKnooppunt* c = net.Knoop(10, "C");
  TKnooppunt* d = net.Knoop(10, "D");
  TKnooppunt* e = net.Knoop(10, "E");
  TKnooppunt* f = net.Knoop(10, "F");
  net.AcceptLink(a, b);  // A's first link
  net.AcceptLink(a, c);  // A's second link
  net.AcceptLink(d, b);  // reaches D from B's second-node side
  net.AcceptLink(c, d);  // a second path to D, closing a ring
  net.Accept(CreateKabel(nullptr, a, e));  // cables do not join groups
  net.Accept(CreateTrafo(nullptr, f, c));  // nor do transformers

  TRefList<TKnooppunt> groep;
  CollectLinkedKnooppunten(groep, a);
  std::vector<std::string> namen;
  for (const TKnooppunt* k : groep) namen.push_back(k->Naam);
  EXPECT_EQ(namen, (std::vector<std::string>{"A", "B", "D", "C"}));

  // A node already in the list is not collected again.
  TRefList<TKnooppunt> lijst = {c};
  CollectLinkedKnooppunten(lijst, c);
  EXPECT_EQ(lijst.size(), 1u);

  EXPECT_FALSE(HasNoVerbindingKabelOrSmoorSpoel(groep));  // A carries a cable
  EXPECT_TRUE(HasNoVerbindingKabelOrSmoorSpoel({b, c, d, f}));
}

TEST(LinkedKnooppunten, DifferenceLimitsAndTolerance) {
  struct Case {
    double Ua, Ub;
    bool Aligned;  // in repair mode the second node takes the first's voltage
    bool Opened;   // in repair mode the link is opened
    bool OkWithoutRepair;
  };
  const Case cases[] = {
      {10, 20, false, true, false},            // 50 %: too far apart
      {20, 19, true, false, false},            // exactly 5 %
      {20, 18.9, false, true, false},          // just over 5 %
      {10, 10.0000000001, true, false, true},  // equal within 1e-10
  };
  for (const Case& c : cases) {
    TakNet net;
    TKnooppunt* a = net.Knoop(c.Ua);
    TKnooppunt* b = net.Knoop(c.Ub);
    TLink* link = net.Hold(CreateLink(nullptr, a, b));
    std::string msg;
    EXPECT_EQ(CheckLink(link, msg, false, true), c.OkWithoutRepair) << c.Ub;
    EXPECT_EQ(b->Unom, c.Ub);
    EXPECT_TRUE(CheckLink(link, msg, true, true)) << c.Ub << msg;
    EXPECT_EQ(b->Unom, c.Aligned ? c.Ua : c.Ub);
    EXPECT_EQ(FirstEndClosed(*link), !c.Opened);
    EXPECT_EQ(SecEndClosed(*link), !c.Opened);
  }
  // An alignment below the log threshold is made silently.
  TakNet net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10.0000000001);
  std::string msg;
  EXPECT_TRUE(CheckLink(net.Hold(CreateLink(nullptr, a, b)), msg, true, true));
  EXPECT_EQ(b->Unom, 10);
  EXPECT_EQ(b->Notitie, "");
}

TEST(CheckLink, LimitedCurrentOnly) {
  TakNet net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10);
  TLink* l = net.Hold(CreateLink(nullptr, a, b));
  l->Inom = 0;
  std::string msg;
  EXPECT_TRUE(CheckLink(l, msg, false, true)) << msg;
  l->Beperkt = true;
  EXPECT_FALSE(CheckLink(l, msg, false, true));
  EXPECT_EQ(msg, "Inom te klein: 0, minimaal 1; ");
  EXPECT_TRUE(CheckLink(l, msg, true, true));
  EXPECT_EQ(l->Inom, 1);
  EXPECT_EQ(l->Notitie, "Aanpassing van Inom: 0 --> 1");
  l->Ik1s = -5;
  l->SecVeld = "'";
  EXPECT_FALSE(CheckLink(l, msg, false, true));
  EXPECT_EQ(msg, "Veld2 bevat quote(s); ");
  l->SecVeld = "";
  EXPECT_FALSE(CheckLink(l, msg, false, true));
  EXPECT_EQ(msg, "Ik(1s) te klein: -5, minimaal 0; ");
}

TEST(CheckSmoorSpoel, TypeValues) {
  TakNet net;
  TKnooppunt* a = net.Knoop(10);
  TKnooppunt* b = net.Knoop(10);
  TSmoorSpoel* s = net.Hold(CreateSmoorSpoel(nullptr, a, b));
  TSmoorSpoelType& t = *s->SmoorSpoelType;
  t.Unom = 0;
  t.X = -0.0005;
  t.Inom = 100;
  std::string msg;
  EXPECT_FALSE(CheckSmoorSpoel(s, msg, false, true));
  EXPECT_EQ(msg, "Unom te klein: 0, minimaal 0.001; ");
  t.Unom = 1000;
  EXPECT_FALSE(CheckSmoorSpoel(s, msg, false, true));
  EXPECT_EQ(msg, "Unom te groot: 1000, maximaal 999; ");
  t.Unom = 10;
  EXPECT_FALSE(CheckSmoorSpoel(s, msg, false, true));
  EXPECT_EQ(msg, "X te klein: 0.0005, minimaal 0.001; ");
  t.Unom = 0;
  EXPECT_TRUE(CheckSmoorSpoel(s, msg, true, true)) << msg;
  EXPECT_EQ(t.Unom, 10);
  EXPECT_EQ(t.X, -0.001);
  EXPECT_EQ(s->Notitie, "Aanpassing van Unom: 0 --> 10\r\nAanpassing van X: -0.0005 --> -0.001");

  struct Case {
    std::function<void(TSmoorSpoelType&)> Set;
    std::string Message;
  };
  const Case cases[] = {
      {[](TSmoorSpoelType& x) { x.Naam = "'"; }, "Smoorspoeltype bevat quote(s); "},
      {[](TSmoorSpoelType& x) { x.ShortNaam = "'"; }, "Korte typenaam bevat quote(s); "},
      {[](TSmoorSpoelType& x) { x.R = -1; }, "R te klein: -1, minimaal 0; "},
      {[](TSmoorSpoelType& x) { x.R0 = -1; }, "R0 te klein: -1, minimaal 0; "},
      {[](TSmoorSpoelType& x) { x.X0 = -2e30; }, "X0 te klein: -2E+30, minimaal -1E+30; "},
      {[](TSmoorSpoelType& x) { x.R2 = -1; }, "R2 te klein: -1, minimaal 0; "},
      {[](TSmoorSpoelType& x) { x.X2 = 2e30; }, "X2 te groot: 2E+30, maximaal 1E+30; "},
      {[](TSmoorSpoelType& x) { x.Inom = 0.5; }, "Inom te klein: 0.5, minimaal 1; "},
      {[](TSmoorSpoelType& x) { x.Ik2s = -1; }, "Ik(2s) te klein: -1, minimaal 0; "},
  };
  for (const Case& c : cases) {
    TSmoorSpoel* z = net.Hold(CreateSmoorSpoel(nullptr, a, b));
    z->SmoorSpoelType->X = 0.5;
    z->SmoorSpoelType->Inom = 100;
    c.Set(*z->SmoorSpoelType);
    EXPECT_FALSE(CheckSmoorSpoel(z, msg, false, true));
    EXPECT_EQ(msg, c.Message);
  }

  // A coil that lost its type record fails instead of reaching it.
  s->SmoorSpoelType.reset();
  EXPECT_FALSE(CheckSmoorSpoel(s, msg, true, true));
  EXPECT_EQ(msg, "type niet toegekend; ");
}

// A link between nodes whose voltages repair cannot align: without repair it
// fails, with repair its ends are opened, logged, and it passes.
TEST(CheckLink, UnequalVoltagesOpenTheEnds) {
  TakNet net;
  TLink* l = net.Hold(CreateLink(nullptr, net.Knoop(10), net.Knoop(0.4)));
  std::string msg;
  EXPECT_FALSE(CheckLink(l, msg, false, true));
  EXPECT_EQ(msg, "knooppuntspanningen ongelijk; ");
  EXPECT_TRUE(FirstEndClosed(*l) && SecEndClosed(*l));
  EXPECT_TRUE(CheckLink(l, msg, true, true)) << msg;
  EXPECT_FALSE(FirstEndClosed(*l) || SecEndClosed(*l));
  EXPECT_EQ(l->Notitie, OpenLog + "\r\n" + OpenLog);
#if defined(NORVATH_PRODUCT_DORV)
  // Every other phase and further conductor opens silently; the neutral, the
  // protective earth and the whole-branch switches stay.
  for (bool open : {l->First_s_L2, l->First_s_L3, l->Sec_s_L2, l->Sec_s_L3, l->First_s_h1, l->First_s_h2,
                    l->First_s_h3, l->First_s_h4, l->Sec_s_h1, l->Sec_s_h2, l->Sec_s_h3, l->Sec_s_h4})
    EXPECT_FALSE(open);
  EXPECT_TRUE(l->First_s_N && l->First_s_PE && l->Sec_s_N && l->Sec_s_PE);
  EXPECT_TRUE(l->FirstClosed && l->SecClosed);
#endif

  // An end already open is left alone: one line only.
  TLink* tweede = net.Hold(CreateLink(nullptr, net.Knoop(10), net.Knoop(0.4)));
#if defined(NORVATH_PRODUCT_DORV)
  tweede->First_s_L1 = false;
#else
  tweede->FirstClosed = false;
#endif
  EXPECT_TRUE(CheckLink(tweede, msg, true, true)) << msg;
  EXPECT_EQ(tweede->Notitie, OpenLog);
}
