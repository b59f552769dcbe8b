// The Dorv model: what its classes hold, what they lack compared with the
// Ketmar model, and that everything a Dorv object owns goes with it.
#include <gtest/gtest.h>

#include <memory>

#include "entry/loadutils_oud.h"
#include "model/data.h"
#include "platform/errors.h"

using namespace norvath;

namespace {

// Fields the Dorv build does not declare: code that touched one would not
// compile.
template <class T>
concept HasRailtype = requires(T t) { t.Railtype; };
// As in the other concepts here, the expression is only checked for whether it compiles. Because T
// is a template parameter, a field that does not exist makes the concept false instead of stopping
// the build.
template <class T>
concept HasInstallatie = requires(T t) { t.Installatie; };
template <class T>
concept HasDynFault = requires(T t) { t.DynFault; };
template <class T>
concept HasContract = requires(T t) { t.Contract; };
template <class T>
concept HasIcoonX = requires(T t) { t.IcoonX; };
template <class T>
concept HasHoek = requires(T t) { t.Hoek; };
template <class T>
concept HasHarmonischenType = requires(T t) { t.HarmonischenType; };
template <class T>
concept HasAantal = requires(T t) { t.Aantal; };
template <class T>
concept HasAsymmetrisch = requires(T t) { t.Asymmetrisch; };
template <class T>
concept HasPUregeling = requires(T t) { t.PUregeling; };

// These checks run at compile time: declaring one of the fields again would stop this file from
// building.
static_assert(!HasRailtype<TKnooppunt> && !HasInstallatie<TKnooppunt> && !HasDynFault<TKnooppunt>);
static_assert(!HasContract<TElement> && !HasContract<TBelasting>);
static_assert(!HasIcoonX<TKnooppuntPresentatie> && !HasIcoonX<TElementPresentatie>);
static_assert(!HasHoek<TNetvoeding> && !HasHarmonischenType<TNetvoeding>);
static_assert(!HasAantal<TAsynMot>);
static_assert(!HasAsymmetrisch<TBelasting> && !HasPUregeling<TBelasting>);
// The wind turbine and the PV inverter keep their controls in both builds.
static_assert(HasPUregeling<TPVInverter> && HasHarmonischenType<TAsynMot>);

TEST(DorvModel, DorvFieldsStartZero) {
  TKnooppunt k;
  EXPECT_FALSE(k.s_N_PE);
  EXPECT_EQ(k.Ra, 0);
  EXPECT_EQ(k.Rekenstatus, 0);
  // Covers all nine conductor indices, 0 to 8.
  for (int g = gL1; g <= gH4; ++g) {
    EXPECT_TRUE(k.DorvFasen[g].Empty());
    EXPECT_FALSE(k.DorvEiland[g]);
    EXPECT_EQ(k.DorvGroep[g], 0);
  }
  TKabel kabel;
  EXPECT_TRUE(kabel.Moffen.empty());
  EXPECT_TRUE(kabel.Aansluitingen.empty());
  EXPECT_TRUE(kabel.OudeVerdeeldeBelastingen.empty());
  EXPECT_EQ(kabel.OudePVPatroon, nullptr);
  EXPECT_FALSE(kabel.First_s_L1);
  EXPECT_EQ(kabel.First_k[gH4], 0);
  // Index 4 is the last protection, as these arrays count from 1.
  EXPECT_EQ(kabel.First_h_Beveiligingtype[4], nullptr);
  TBelasting belasting;
  EXPECT_EQ(belasting.GedragSoort, bgI);
  EXPECT_EQ(belasting.Qbc, 0);
  TKabeltype type;
  EXPECT_EQ(type.r_g, 0);
  EXPECT_EQ(type.Nul, 0);
  TSpecialTrafotype st;
  EXPECT_EQ(st.Z0RUkmax, 0);
  TMeetveld meetveld;
  EXPECT_FALSE(meetveld.Standaardiseerbaar);
  TGMType gm;
  EXPECT_EQ(gm.Runtime_Sampler, nullptr);
}

TEST(DorvModel, PerConductorArraysHaveNineEntriesAndProtectionsFour) {
  TKabel kabel;
  EXPECT_EQ(TDorvGeleiderBooleanArray::Count, 9u);
  EXPECT_EQ(static_cast<int>(gH4), 8);
  kabel.Sec_k[gL1] = 1;
  kabel.Sec_k[gH4] = 9;
  // Valid indices run from 0 to 8, so 9 is the first one past the end and must be refused by the
  // range check.
  EXPECT_THROW(kabel.Sec_k[9], ERangeError);
  // Index 0 is out of range here, unlike in the per-conductor arrays.
  EXPECT_THROW(kabel.First_h_Beveiligingtype[0], ERangeError);
  EXPECT_THROW(kabel.First_h_Beveiligingtype[5], ERangeError);
  TDorvGeleiderSet set;
  set.Include(gN);
  set.Include(gH4);
  EXPECT_TRUE(set.Contains(gN) && set.Contains(gH4) && !set.Contains(gPE));
  set.Exclude(gN);
  EXPECT_FALSE(set.Contains(gN));
  // Nine conductors need nine bits, one more than a byte holds; gH4 with value 8 is the one that
  // needs the second byte.
  EXPECT_EQ(sizeof(TDorvGeleiderSet), 2u);
}

// Run under the sanitizer build: a leak or a double release shows there.
TEST(DorvModel, EverythingACableOrConnectionOwnsGoesWithIt) {
  // Each object is filled with owned parts at several depths and then released with reset, so the
  // releases happen inside the test body.
  auto kabel = std::make_unique<TKabel>();
  for (int i = 0; i < 2; ++i) {
    auto groep = std::make_unique<TKabelAansluiting>();
    groep->Aantal = 3;
    groep->DummyKnooppunt = std::make_unique<TKnooppunt>();
    groep->Aansluiting = std::make_unique<TAansluiting>();
    // The connection sits on the dummy node without being in its list.
    groep->Aansluiting->Knooppunt = groep->DummyKnooppunt.get();
    kabel->Aansluitingen.push_back(std::move(groep));
  }
  // The protection slots accept different type classes, so CheckedCast is needed to get the
  // concrete one back; it throws when the class does not match.
  kabel->First_h_Beveiligingtype[1] = std::make_unique<TSmeltveiligheidType>();
  kabel->Sec_h_Beveiligingtype[4] = std::make_unique<TStroomType>();
  EXPECT_NE(CheckedCast<TSmeltveiligheidType>(kabel->First_h_Beveiligingtype[1].get()), nullptr);
  EXPECT_THROW(CheckedCast<TSmeltveiligheidType>(kabel->Sec_h_Beveiligingtype[4].get()), EInvalidCast);
  auto sa = std::make_unique<TKabelSA>();
  sa->Belastingtype = std::make_unique<TBelastingType>();
  // The text is too long for the string's internal buffer and so takes heap memory, which makes a
  // skipped destructor visible as a leak.
  sa->Belastingtype->Naam = "huishoudens met een lange naam voorbij de korte opslag";
  auto ov = std::make_unique<TKabelOV>();
  ov->OVType = std::make_unique<TOVType>();
  // Objects of several classes go into one list of base pointers, so releasing them correctly
  // depends on destruction through the base.
  kabel->OudeVerdeeldeBelastingen.push_back(std::make_unique<TKabelBelasting>());
  kabel->OudeVerdeeldeBelastingen.push_back(std::move(sa));
  kabel->OudeVerdeeldeBelastingen.push_back(std::move(ov));
  kabel->OudeVerdeeldeBelastingen.push_back(std::make_unique<TKabelPV>());
  kabel->OudeVerdeeldeBelastingen.push_back(std::make_unique<TKabelWarmtepomp>());
  kabel->OudeVerdeeldeBelastingen.push_back(std::make_unique<TKabelLaadpunt>());
  kabel->OudeVerdeeldeBelastingen.push_back(std::make_unique<TKabelKoken>());
  // Index 6 is the TKabelKoken pushed last; casting to a common base class must succeed as well.
  EXPECT_EQ(CheckedCast<TKabelOudeBelasting>(kabel->OudeVerdeeldeBelastingen[6].get())->Afstand, 0);
  kabel.reset();

  // Lives on the stack and is shared by both TGM objects below, so a release by either of them
  // would be an invalid free.
  TGMType gmType;
  auto aansluiting = std::make_unique<TAansluiting>();
  auto oudeSA = std::make_unique<TSA>();
  oudeSA->Belastingtype = std::make_unique<TBelastingType>();
  oudeSA->Belastingtype->JaarVerbruik[2] = -1500;
  aansluiting->OudeSA = std::move(oudeSA);
  aansluiting->OudeKoken = std::make_unique<TKoken>();
  aansluiting->OudeLaadpunt = std::make_unique<TLaadpunt>();
  for (int i = 0; i < 2; ++i) {
    auto gm = std::make_unique<TGM>();
    gm->GMtype = &gmType;  // referred to, not owned
    aansluiting->GMs.push_back(std::move(gm));
  }
  EXPECT_EQ(CheckedCast<TGM>(aansluiting->GMs[1].get())->GMtype, &gmType);
  // The two classes are different kinds of old load, and a cast from one to the other has to
  // throw.
  EXPECT_THROW(CheckedCast<TKoken>(aansluiting->OudeLaadpunt.get()), EInvalidCast);
  aansluiting.reset();
}

}  // namespace
