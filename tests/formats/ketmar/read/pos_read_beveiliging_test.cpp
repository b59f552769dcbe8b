// The Ketmar positional [PROTECTION] section of the old versions: the
// differential protections spread onto the breakers of a group or onto a
// node, and what the versions without the section make of it.
#include <gtest/gtest.h>

#include <string>

#include "formats/ketmar/read/possections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "pos812mask.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;

// "[PROTECTION]" is 8.9's own section: in 8.10 and 8.11 it is unknown data,
// reported line by line.
TEST(PosRead811Fixtures, ProtectionUnknownAfter89) {
  for (const char* file : {"nodes810.knf", "nodes811.knf"}) {
    TReadResult r = PosReadText(Replaced(testing::PosFixture(file),
                                         {{"[SELECTION]\n", "[PROTECTION]\n#1 1 D1 '' 1 0.1 2 0.2\n#2 1 2\n[SELECTION]\n"}}));
    EXPECT_EQ(r.Errors, (TStringList{"Onbekende gegevens: [PROTECTION]", "Onbekende gegevens: #1",
                                     "Onbekende gegevens: #2"}))
        << file;
    EXPECT_EQ(r.Failed, 1) << file;
  }
}

// Breakers made by the factories on links between nodes of the given
// voltages, stored under 1, 2, ... as the breaker section would have; then
// the [PROTECTION] records read behind the header.
struct TProtectionNet {
  testing::TNetwerkPtr Netwerk = testing::NewNetwerk();
  TOwnedList<TKnooppunt> Knopen;
  TOwnedList<TLink> Links;
  TOwnedList<TVermogenSchakelaar> Schakelaars;
  TStringList Errors;
  uint8_t Failed = 0;

  TKnooppunt* Knoop(double Unom) {
    Knopen.push_back(CreateKnooppunt(Netwerk.get()));
    Knopen.back()->Unom = Unom;
    return Knopen.back().get();
  }
  // One breaker per voltage, each at side 1 of a link of its own (its node
  // is Knopen[2 * i]).
  TProtectionNet(std::initializer_list<double> Unoms) {
    for (const double u : Unoms) {
      TKnooppunt* first = Knoop(u);
      Links.push_back(CreateLink(Netwerk.get(), first, Knoop(u)));
      Schakelaars.push_back(CreateVermogenSchakelaar(Netwerk.get(), Links.back().get(), 1));
    }
  }
  void Read(const std::string& Records) {
    const TTextLines lines = testing::TextLines(Records);
    TPosReader r(lines, *Netwerk, Errors, Failed, 0, PositionalReadOf(K89));
    for (size_t i = 0; i < Schakelaars.size(); ++i)
      r.Tables().VermogenSchakelaarIndex.Set(static_cast<int32_t>(i + 1), Schakelaars[i].get());
    pos::ReadProtectionSection(r);
  }
  TBeveiligingDifferentiaal& D(size_t I) { return Schakelaars[I]->Differentiaal; }
};

// Two breakers of 10 and 0.4 kV: each gets the settings scaled from 0.4 kV
// to its own voltage and the other as its measuring point; a later
// protection over the same breakers finds them taken.
TEST(PosRead89Protection, BreakerGroupsScaledToTheLowestVoltage) {
  TProtectionNet n{10, 0.4};
  n.Read("#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D1\n#2 1 2 99\n#8 Type=X\n#10 noot\n"
         "#1 2 0 0 '' 0 7 7 7 7 7 D2\n#2 2 1\n");
  ASSERT_TRUE(n.Errors.empty()) << n.Errors[0];
  EXPECT_TRUE(n.D(0).Aanwezig);
  EXPECT_FALSE(n.D(0).Actief);
  EXPECT_DOUBLE_EQ(n.D(0).Type_.dIgroot, 4.0);
  EXPECT_DOUBLE_EQ(n.D(0).Type_.dIgroter, 8.0);
  EXPECT_DOUBLE_EQ(n.D(1).Type_.dIgroot, 100.0);
  EXPECT_DOUBLE_EQ(n.D(1).Type_.Tgroot, 0.1);
  EXPECT_EQ(n.D(1).Type_.Naam, "D1");
  EXPECT_EQ(n.D(1).k1, 0.5);
  EXPECT_EQ(n.D(0).AndereMeetpunten, (TRefList<TSecundair>{n.Schakelaars[1].get()}));
  EXPECT_EQ(n.D(1).AndereMeetpunten, (TRefList<TSecundair>{n.Schakelaars[0].get()}));
  EXPECT_EQ(n.Schakelaars[1]->Bijzonderheden, (TStringList{"Type=X"}));
  EXPECT_EQ(n.Schakelaars[1]->Notitie, "noot");
}

// Three breakers on 10 kV nodes protect the first node; their own settings
// stay unset. With every node protected already the group is dropped
// silently.
TEST(PosRead89Protection, BusbarGroupsGoToTheNode) {
  TProtectionNet n{10, 10, 10};
  n.Read("#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 ''\n#2 1 2 3\n#8 Type=A\n#8 //type=B\n#8 Type=A\n");
  ASSERT_TRUE(n.Errors.empty()) << n.Errors[0];
  const TKnooppuntDifferentiaalBeveiliging& d = n.Knopen[0]->DifferentiaalBeveiliging;
  EXPECT_TRUE(d.Aanwezig && d.Actief);
  EXPECT_EQ(d.Type_.Naam, "A;B");
  EXPECT_EQ(d.Type_.dIgroot, 100.0);
  EXPECT_EQ(d.VermogenSchakelaars.size(), 3u);
  EXPECT_EQ(n.Knopen[0]->Bijzonderheden.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(n.D(i).Aanwezig) << i;

  TProtectionNet full{10, 10, 10};
  for (auto& k : full.Knopen) k->DifferentiaalBeveiliging.Aanwezig = true;
  full.Read("#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D\n#2 1 2 3\n");
  EXPECT_TRUE(full.Errors.empty());
  EXPECT_TRUE(full.Knopen[0]->DifferentiaalBeveiliging.VermogenSchakelaars.empty());
  EXPECT_FALSE(full.D(0).Aanwezig);
}

// A bad value, even in a field read and dropped, is the one message; a
// breaker whose node has no voltage keeps the settings unscaled.
TEST(PosRead89Protection, BadValuesAndNodesWithoutVoltage) {
  TProtectionNet n{10, 0.4};
  n.Read("#1 3 x 0 '' 0 100 0.1 200 0.2 0.5 D\n#2 1 2\n");
  EXPECT_EQ(n.Errors, (TStringList{"Differentiaalbeveiliging 3: invalid value;"}));
  EXPECT_EQ(n.Failed, 1);
  EXPECT_FALSE(n.D(0).Aanwezig);

  TProtectionNet z{0, 10};
  z.Read("#2 1 2\n#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D\n#2 1 2\n");
  ASSERT_TRUE(z.Errors.empty()) << z.Errors[0];
  EXPECT_EQ(z.D(0).Type_.dIgroot, 100.0);
  EXPECT_EQ(z.D(1).Type_.dIgroot, 0.0);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
