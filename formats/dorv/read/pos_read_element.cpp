// The Dorv positional section readers of the one-terminal elements: sources,
// synchronous and asynchronous generators, asynchronous motors, loads, shunt
// capacitors and zigzag coils. "#1" fields 1 to 11 are one layout for the
// seven kinds; the section loop, the presentation "#9" and the finish are
// the element section of the core (formats/common/possections.h) behind the
// Dorv layouts.
#include <string>
#include <string_view>

#include "check/check_belasting.h"
#include "check/check_bron.h"
#include "formats/dorv/read/posversions.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/text.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// "#1" fields 2 to 11 behind the node number: the sub-number is clamped, the
// phase switches are flags (only "1" connects).
constexpr TPosField<TElement> kElementStart[] = {
    {frSmall, &TElement::SubNr}, {frFloat, &TElement::Creatietijd}, {frWord, &TElement::Mutatiedatum},
    {frWord, &TElement::Revisiedatum}, {frText, &TElement::Naam}, {frFlag, &TElement::s_L1},
    {frFlag, &TElement::s_L2},   {frFlag, &TElement::s_L3},         {frFlag, &TElement::s_N},
    {frText, &TElement::Veld},
};

constexpr TPosField<TNetvoeding> kNetvoeding[] = {
    {frFloat, &TNetvoeding::Umin},   {frFloat, &TNetvoeding::Umax},       {frFloat, &TNetvoeding::Uref},
    {frFloat, &TNetvoeding::Sk2nom}, {frBool, &TNetvoeding::Sk2Meenemen},
};

constexpr TPosField<TSynGenType> kSynGenType[] = {
    {frFloat, &TSynGenType::Unom}, {frFloat, &TSynGenType::Snom}, {frFloat, &TSynGenType::Cosnom},
    {frFloat, &TSynGenType::Qmin}, {frFloat, &TSynGenType::Qmax}, {frFloat, &TSynGenType::Rg},
    {frFloat, &TSynGenType::Xd2sat},
};

constexpr TPosField<TAsynGenType> kAsynGenType[] = {
    {frFloat, &TAsynGenType::Unom},     {frFloat, &TAsynGenType::Pnom},     {frFloat, &TAsynGenType::R_X},
    {frFloat, &TAsynGenType::IaInom},   {frShort, &TAsynGenType::Polen},    {frFloat, &TAsynGenType::Toerental},
    {frFloat, &TAsynGenType::KippKoppel}, {frFloat, &TAsynGenType::Cosnom}, {frFloat, &TAsynGenType::p2},
    {frFloat, &TAsynGenType::cos2},     {frFloat, &TAsynGenType::p3},       {frFloat, &TAsynGenType::cos3},
    {frFloat, &TAsynGenType::p4},       {frFloat, &TAsynGenType::cos4},     {frFloat, &TAsynGenType::p5},
    {frFloat, &TAsynGenType::cos5},
};

constexpr TPosField<TAsynMot> kAsynMot[] = {
    {frShort, &TAsynMot::Fase},
    {frFloat, &TAsynMot::Pmech},
    {frFloat, &TAsynMot::IaInom},
    {frFloat, &TAsynMot::ta},
};

constexpr TPosField<TAsynMotType> kAsynMotType[] = {
    {frBool, &TAsynMotType::Eenfasig},    {frFloat, &TAsynMotType::Unom},      {frFloat, &TAsynMotType::Pmnom},
    {frFloat, &TAsynMotType::R_X},        {frFloat, &TAsynMotType::IaInom},    {frShort, &TAsynMotType::Polen},
    {frFloat, &TAsynMotType::Toerental}, {frFloat, &TAsynMotType::KippKoppel}, {frFloat, &TAsynMotType::Cosnom},
    {frFloat, &TAsynMotType::Rendement}, {frFloat, &TAsynMotType::p2},         {frFloat, &TAsynMotType::cos2},
    {frFloat, &TAsynMotType::n2},        {frFloat, &TAsynMotType::p3},         {frFloat, &TAsynMotType::cos3},
    {frFloat, &TAsynMotType::n3},        {frFloat, &TAsynMotType::p4},         {frFloat, &TAsynMotType::cos4},
    {frFloat, &TAsynMotType::n4},        {frFloat, &TAsynMotType::p5},         {frFloat, &TAsynMotType::cos5},
    {frFloat, &TAsynMotType::n5},
};

// The powers per phase and per phase pair.
constexpr TPosField<TBelasting> kBelasting[] = {
    {frFloat, &TBelasting::Pa},  {frFloat, &TBelasting::Qa},  {frFloat, &TBelasting::Pb},  {frFloat, &TBelasting::Qb},
    {frFloat, &TBelasting::Pc},  {frFloat, &TBelasting::Qc},  {frFloat, &TBelasting::Pab}, {frFloat, &TBelasting::Qab},
    {frFloat, &TBelasting::Pac}, {frFloat, &TBelasting::Qac}, {frFloat, &TBelasting::Pbc}, {frFloat, &TBelasting::Qbc},
};

constexpr TPosField<TNulTrafoType> kNulTrafoType[] = {
    {frFloat, &TNulTrafoType::R0},
    {frFloat, &TNulTrafoType::X0},
};

// Fields 1 to 11 of "#1": the node by number, found at once (a node later in
// the file is none, and the check rejects the element).
void ReadElementStart(TPosReader& R, TFieldCursor& C, TElement& E) {
  E.Knooppunt = KnooppuntByNumber(R.Tables(), C.Int());
  ReadLayout<TElement>(C, E, kElementStart, R.Version.Index);
}

// The profile by number: the built-in numbers, then the profiles read so far.
void ReadProfile(TPosReader& R, TFieldCursor& C, TElement& E) { E.Patroon = PatroonByNumber(R.Tables(), C.Int()); }

// A type name into the element's own type record; a library type of that
// name that fits the node's voltage is copied over it.
template <class TType>
void ReadTypeName(TFieldCursor& C, TType& Type, const TElement& E, const TType* (*Find)(std::string_view, double),
                  void (*Copy)(const TType&, TType&)) {
  Type.Naam = C.Text();
  OfferLibraryTypeAt(Type, E.Knooppunt, Find, Copy);
}

// "#3": 99 percentages of the orders 2 to 100, then their 99 angles.
void ReadHarmonics(TFieldCursor& C, THarmonischenType& H) {
  for (int n = 2; n <= 100; ++n) H.Percentages[n] = C.Float();
  for (int n = 2; n <= 100; ++n) H.Hoeken[n] = C.Float();
}

// Runs an element section on the core's element section: Own(C, E) reads
// the kind's "#1" fields behind field 11, Part(Tag, C, E) its own records
// (false for another tag).
template <class T, class FCreate, class FOwn, class FPart>
void ReadElementSection(TPosReader& R, const TPosFinish<T>& Finish, FCreate&& Create, FOwn&& Own, FPart&& Part) {
  pos::ReadPosElementSection<T>(
      R, Finish, Create,
      [&](TFieldCursor& C, T& E) {
        ReadElementStart(R, C, E);
        Own(C, E);
      },
      [&](std::string_view Tag, TFieldCursor& C, T& E, bool&) { return Part(Tag, C, E); },
      false,  // no line style in these versions: the integer in its place is dropped
      [](T&, bool&) {});
}

constexpr auto kNoPart = [](std::string_view, TFieldCursor&, auto&) { return false; };

}  // namespace

// A source's check does not repair: a value out of range rejects it.
void ReadSourceSection(TPosReader& R) {
  static constexpr TPosFinish<TNetvoeding> kFinish = pos::PosElementFinish<TNetvoeding>(CheckNetvoeding, true, false);
  ReadElementSection<TNetvoeding>(
      R, kFinish, CreateNetvoeding,
      [&](TFieldCursor& C, TNetvoeding& E) {
        ReadLayout<TNetvoeding>(C, E, kNetvoeding, R.Version.Index);
        ReadProfile(R, C, E);
        E.Faalfrequentie = C.Float();
      },
      kNoPart);
}

void ReadSynchronousGeneratorSection(TPosReader& R) {
  static constexpr TPosFinish<TSynGen> kFinish = pos::PosElementFinish<TSynGen>(CheckSynGen);
  ReadElementSection<TSynGen>(
      R, kFinish, CreateSynGen,
      [&](TFieldCursor& C, TSynGen& E) {
        E.Pref = C.Float();
        // The control letter, compared whole; anything else keeps the
        // factory's.
        const std::string sort = AsciiUpperCase(C.Text());
        if (sort == "C")
          E.Regeling = sgrCos;
        else if (sort == "U")
          E.Regeling = sgrU;
        E.Cosref = C.Float();
        E.Uref = C.Float();
        ReadProfile(R, C, E);
        ReadTypeName<TSynGenType>(C, *E.SynGenType, E, FindSynGenTypeForUnom, CopySynGenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TSynGen& E) {
        if (Tag != "#2") return false;
        ReadLayout<TSynGenType>(C, *E.SynGenType, kSynGenType, R.Version.Index);
        return true;
      });
}

void ReadAsynchronousGeneratorSection(TPosReader& R) {
  static constexpr TPosFinish<TAsynGen> kFinish = pos::PosElementFinish<TAsynGen>(CheckAsynGen);
  ReadElementSection<TAsynGen>(
      R, kFinish, CreateAsynGen,
      [&](TFieldCursor& C, TAsynGen& E) {
        E.Pref = C.Float();
        ReadProfile(R, C, E);
        ReadTypeName<TAsynGenType>(C, *E.AsynGenType, E, FindAsynGenTypeForUnom, CopyAsynGenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TAsynGen& E) {
        if (Tag != "#2") return false;
        ReadLayout<TAsynGenType>(C, *E.AsynGenType, kAsynGenType, R.Version.Index);
        return true;
      });
}

void ReadAsynchronousMotorSection(TPosReader& R) {
  static constexpr TPosFinish<TAsynMot> kFinish = pos::PosElementFinish<TAsynMot>(CheckAsynMot);
  ReadElementSection<TAsynMot>(
      R, kFinish, CreateAsynMot,
      [&](TFieldCursor& C, TAsynMot& E) {
        ReadLayout<TAsynMot>(C, E, kAsynMot, R.Version.Index);
        ReadProfile(R, C, E);
        ReadTypeName<TAsynMotType>(C, *E.AsynMotType, E, FindAsynMotTypeForUnom, CopyAsynMotType);
        // The harmonics type is looked up by its name alone.
        E.HarmonischenType->Naam = C.Text();
        OfferLibraryType(*E.HarmonischenType, FindHarmonischenType, CopyHarmonischenType);
        E.InschakelFrequentie = C.Float();
      },
      [&](std::string_view Tag, TFieldCursor& C, TAsynMot& E) {
        if (Tag == "#2")
          ReadLayout<TAsynMotType>(C, *E.AsynMotType, kAsynMotType, R.Version.Index);
        else if (Tag == "#3")
          ReadHarmonics(C, *E.HarmonischenType);
        else
          return false;
        return true;
      });
}

// A load names no behaviour, growth or consumer counts: those keep the
// factory's.
void ReadLoadSection(TPosReader& R) {
  static constexpr TPosFinish<TBelasting> kFinish = pos::PosElementFinish<TBelasting>(CheckBelasting);
  ReadElementSection<TBelasting>(
      R, kFinish, CreateBelasting,
      [&](TFieldCursor& C, TBelasting& E) {
        ReadLayout<TBelasting>(C, E, kBelasting, R.Version.Index);
        // The behaviour kind is the integer's low byte, without a range test.
        E.GedragSoort = static_cast<TBelastingGedragSoort>(C.LowByte());
        ReadProfile(R, C, E);
        // The harmonics record is made only for a name.
        if (std::string name = C.Text(); !name.empty()) {
          THarmonischenType& h = BelastingHarmonischen(E);
          h.Naam = std::move(name);
          OfferLibraryType(h, FindHarmonischenType, CopyHarmonischenType);
        }
        E.InschakelFrequentie = C.Float();
      },
      [&](std::string_view Tag, TFieldCursor& C, TBelasting& E) {
        if (Tag != "#3") return false;
        ReadHarmonics(C, BelastingHarmonischen(E));
        return true;
      });
}

void ReadShuntCapacitorSection(TPosReader& R) {
  static constexpr TPosFinish<TCondensator> kFinish = pos::PosElementFinish<TCondensator>(CheckCondensator);
  ReadElementSection<TCondensator>(
      R, kFinish, CreateCondensator,
      [&](TFieldCursor& C, TCondensator& E) {
        E.Q = C.Float();
        E.PassiefFilter.Frequentie = C.Float();
        E.PassiefFilter.Kwaliteit = C.Float();
      },
      kNoPart);
}

void ReadZigzagCoilSection(TPosReader& R) {
  static constexpr TPosFinish<TNultrafo> kFinish = pos::PosElementFinish<TNultrafo>(CheckNultrafo);
  ReadElementSection<TNultrafo>(
      R, kFinish, CreateNultrafo,
      [&](TFieldCursor& C, TNultrafo& E) {
        E.NulTrafoType->Naam = C.Text();
        OfferLibraryType(*E.NulTrafoType, FindNulTrafoType, CopyNulTrafoType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TNultrafo& E) {
        if (Tag != "#2") return false;
        ReadLayout<TNulTrafoType>(C, *E.NulTrafoType, kNulTrafoType, R.Version.Index);
        return true;
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
