// The Dorv positional section readers of the one-terminal elements: sources,
// synchronous and asynchronous generators, asynchronous motors, loads, shunt
// capacitors, zigzag coils, batteries and PV, and the special generators of
// 7.8 to 7.13. "#1" fields 1 to 11 (nine before 8.2) are one layout for
// every kind; the section loop, the presentation "#9" and the finish are the
// element section of the core (formats/common/possections.h) behind the Dorv
// layouts. The 7.x files differ in a few fields, by guards below: no
// Sk2Meenemen in the source record, a load's growth and its choice of
// default profile, the machines' default profile replaced as read (from
// 7.10 on), spectra up to the 50th order before 7.15, a PV's P(U) switch as
// an integer (none before 7.12), and its Q curve given in powers before
// 7.15, kept per unit of its inverter's. Before 7.12 a source gives its
// short-circuit current, and its failure frequency only from 7.10 on.
#include <string>
#include <string_view>

#include "check/check_belasting.h"
#include "check/check_bron.h"
#include "formats/dorv/read/oudconvert.h"
#include "dorv/platform/dorvutils.h"
#include "formats/dorv/read/possections.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// "#1" fields 2 to 11 behind the node number: the sub-number is clamped, the
// phase switches are flags (only "1" connects).
constexpr TPosField<TElement> kElementStart[] = {
    {frSmall, &TElement::SubNr},
    {frFloat, &TElement::Creatietijd, D82},
    {frWord, &TElement::Mutatiedatum, D82},
    {frTruncatedWord, &TElement::Revisiedatum, kVersionMin, D81},
    {frWord, &TElement::Revisiedatum, D82},
    {frText, &TElement::Naam}, {frFlag, &TElement::s_L1},
    {frFlag, &TElement::s_L2},   {frFlag, &TElement::s_L3},         {frFlag, &TElement::s_N},
    {frText, &TElement::Veld},
};

constexpr TPosField<TNetvoeding> kNetvoeding[] = {
    {frFloat, &TNetvoeding::Umin},   {frFloat, &TNetvoeding::Umax},       {frFloat, &TNetvoeding::Uref},
    {frFloat, &TNetvoeding::Sk2nom}, {frBool, &TNetvoeding::Sk2Meenemen, D80},
};

// A source's failure frequency behind its profile: none before 7.10, read
// in 7.10 only while the line goes on, required from 7.11 on.
constexpr TPosField<TElement> kNetvoedingTail[] = {
    {frFloat, &TElement::Faalfrequentie, D710, D710, true},
    {frFloat, &TElement::Faalfrequentie, D711},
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

constexpr TPosField<TNulTrafoType> kNulTrafoType[] = {
    {frFloat, &TNulTrafoType::R0},
    {frFloat, &TNulTrafoType::X0},
};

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

// A 7.x file: the versions before 8.0.
bool Dorv7(const TPosReader& R) { return R.Before(D80); }

// "#3": the percentages of the orders 2 to the highest, then their angles;
// the highest order is 50 before 7.15, 100 from then on, and the orders
// above it keep their values.
void ReadHarmonics(const TPosReader& R, TFieldCursor& C, THarmonischenType& H) {
  const int highest = R.AtLeast(D715) ? 100 : 50;
  for (int n = 2; n <= highest; ++n) H.Percentages[n] = C.Float();
  for (int n = 2; n <= highest; ++n) H.Hoeken[n] = C.Float();
}

// The machines of 7.10 to 7.15 take the midday (generators) or evening
// (motors) profile where their record names the built-in default one; 7.8
// and 7.9 keep it.
void ReplaceDefaultProfile(TPosReader& R, TElement& E, void (*Replace)(TNetwerk&, TPatroon*&)) {
  if (Dorv7(R) && R.AtLeast(D710)) Replace(R.Netwerk, E.Patroon);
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

// A single-phase installation: the flag and its phase.
template <class T>
void ReadEenfasig(TFieldCursor& C, T& E) {
  E.Eenfasig = C.Bool();
  E.Fase = C.Short();
}

// The harmonics type by its name alone.
void ReadHarmonicsName(TFieldCursor& C, THarmonischenType& H) {
  H.Naam = C.Text();
  OfferLibraryType(H, FindHarmonischenType, CopyHarmonischenType);
}

// An efficiency type by its name alone.
void ReadRendementName(TFieldCursor& C, TRendementType& T) {
  T.Naam = C.Text();
  OfferLibraryType(T, FindRendementType, CopyRendementType);
}

constexpr auto kNoPart = [](std::string_view, TFieldCursor&, auto&) { return false; };

}  // namespace

void ReadElementStart(TPosReader& R, TFieldCursor& C, TElement& E) {
  E.Knooppunt = KnooppuntByNumber(R.Tables(), C.Int());
  ReadLayout<TElement>(C, E, kElementStart, R.FileVersion());
}

// A source's check does not repair: a value out of range rejects it.
void ReadSourceSection(TPosReader& R) {
  static constexpr TPosFinish<TNetvoeding> kFinish = pos::PosElementFinish<TNetvoeding>(CheckNetvoeding, true, false);
  ReadElementSection<TNetvoeding>(
      R, kFinish, CreateNetvoeding,
      [&](TFieldCursor& C, TNetvoeding& E) {
        ReadLayout<TNetvoeding>(C, E, kNetvoeding, R.FileVersion());
        // 7.8 to 7.13 keep no such field: their sources always count it.
        if (R.Before(D714)) E.Sk2Meenemen = true;
        // Before 7.12 the file gives the short-circuit current (the node
        // must stand earlier in the file).
        if (R.Before(D712)) pos::ScaleShortCircuitPowers(C, E, {&E.Sk2nom});
        ReadProfile(R, C, E);
        ReadLayout<TElement>(C, E, kNetvoedingTail, R.FileVersion());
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
        ReplaceDefaultProfile(R, E, ReplaceDefaultPatroonByMiddag);
        ReadTypeName<TSynGenType>(C, *E.SynGenType, E, FindSynGenTypeForUnom, CopySynGenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TSynGen& E) {
        if (Tag != "#2") return false;
        ReadLayout<TSynGenType>(C, *E.SynGenType, kSynGenType, R.FileVersion());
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
        ReplaceDefaultProfile(R, E, ReplaceDefaultPatroonByMiddag);
        ReadTypeName<TAsynGenType>(C, *E.AsynGenType, E, FindAsynGenTypeForUnom, CopyAsynGenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TAsynGen& E) {
        if (Tag != "#2") return false;
        ReadLayout<TAsynGenType>(C, *E.AsynGenType, kAsynGenType, R.FileVersion());
        return true;
      });
}

void ReadAsynchronousMotorSection(TPosReader& R) {
  static constexpr TPosFinish<TAsynMot> kFinish = pos::PosElementFinish<TAsynMot>(CheckAsynMot);
  ReadElementSection<TAsynMot>(
      R, kFinish, CreateAsynMot,
      [&](TFieldCursor& C, TAsynMot& E) {
        ReadLayout<TAsynMot>(C, E, kAsynMot, R.FileVersion());
        ReadProfile(R, C, E);
        ReplaceDefaultProfile(R, E, ReplaceDefaultPatroonByAvond);
        ReadTypeName<TAsynMotType>(C, *E.AsynMotType, E, FindAsynMotTypeForUnom, CopyAsynMotType);
        // The harmonics type is looked up by its name alone.
        E.HarmonischenType->Naam = C.Text();
        OfferLibraryType(*E.HarmonischenType, FindHarmonischenType, CopyHarmonischenType);
        E.InschakelFrequentie = C.Float();
      },
      [&](std::string_view Tag, TFieldCursor& C, TAsynMot& E) {
        if (Tag == "#2")
          ReadLayout<TAsynMotType>(C, *E.AsynMotType, kAsynMotType, R.FileVersion());
        else if (Tag == "#3")
          ReadHarmonics(R, C, *E.HarmonischenType);
        else
          return false;
        return true;
      });
}

constexpr TPosFinish<TBelasting> kBelastingFinish = pos::PosElementFinish<TBelasting>(CheckBelasting);

// A load names no behaviour or consumer counts, and from 8.0 on no growth:
// those keep the factory's. The default profile: kept in 7.8 and 7.9, the
// evening one in 7.10 as read; from 7.11 to 7.15 the load ends with its
// choice, midday (True) or evening (False), which 7.11 reads without error
// (missing or another word: evening).
void ReadLoadSection(TPosReader& R) {
  ReadElementSection<TBelasting>(
      R, kBelastingFinish, CreateBelasting,
      [&](TFieldCursor& C, TBelasting& E) {
        ReadLayout<TFaseVermogens>(C, E, kFaseVermogens, R.FileVersion());
        // The behaviour kind is the integer's low byte, without a range test.
        E.GedragSoort = static_cast<TBelastingGedragSoort>(C.LowByte());
        if (Dorv7(R)) E.Groei = GroeiByNumber(R.Tables(), C.Int());
        ReadProfile(R, C, E);
        if (R.FileVersion() == D710) ReplaceDefaultPatroonByAvond(R.Netwerk, E.Patroon);
        // The harmonics record is made only for a name.
        if (std::string name = C.Text(); !name.empty()) {
          THarmonischenType& h = BelastingHarmonischen(E);
          h.Naam = std::move(name);
          OfferLibraryType(h, FindHarmonischenType, CopyHarmonischenType);
        }
        E.InschakelFrequentie = C.Float();
        if (Dorv7(R) && R.AtLeast(D711)) {
          const bool midday = R.AtLeast(D712) ? C.Bool() : C.BoolOrFalse();
          (midday ? ReplaceDefaultPatroonByMiddag : ReplaceDefaultPatroonByAvond)(R.Netwerk, E.Patroon);
        }
      },
      [&](std::string_view Tag, TFieldCursor& C, TBelasting& E) {
        if (Tag != "#3") return false;
        ReadHarmonics(R, C, BelastingHarmonischen(E));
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
        ReadLayout<TNulTrafoType>(C, *E.NulTrafoType, kNulTrafoType, R.FileVersion());
        return true;
      });
}

// A special generator of 7.8 to 7.13 is a load of negative power on one
// phase. Its sub-number is the file's plus 100, in the loads' space (special
// generator 3 meets load 103); above the 16-bit field that is the range
// error, never a wrapped number. "#2" gives the reactive powers by its
// power factor from the powers "#1" stored.
void ReadSpecialGeneratorSection(TPosReader& R) {
  ReadElementSection<TBelasting>(
      R, kBelastingFinish, CreateBelasting,
      [&](TFieldCursor& C, TBelasting& E) {
        const int32_t subNr = int32_t{E.SubNr} + 100;
        if (subNr > INT16_MAX) throw ERangeError();
        E.SubNr = static_cast<int16_t>(subNr);
        const int8_t fase = C.Short();
        const double p = -C.Float();
        if (fase == 1)
          E.Pa = p;
        else if (fase == 2)
          E.Pb = p;
        else if (fase == 3)
          E.Pc = p;
        for (int n = 0; n < 3; ++n) C.Float();
        ReadProfile(R, C, E);
      },
      [&](std::string_view Tag, TFieldCursor& C, TBelasting& E) {
        if (Tag != "#2") return false;
        C.Int();
        for (int n = 0; n < 3; ++n) C.Float();
        const double cosPhi = C.Float();
        for (int n = 0; n < 2; ++n) C.Float();
        E.Qa = QFromPCosPhi(E.Pa, cosPhi);
        E.Qb = QFromPCosPhi(E.Pb, cosPhi);
        E.Qc = QFromPCosPhi(E.Pc, cosPhi);
        return true;
      });
}

// A battery. Up to 8.3 "#1" has more fields, read and dropped (a float after
// Pref, a second profile number after the profile, a float and a short
// integer after the capacity), and "#2" ends before the power factor,
// which keeps the factory's.
void ReadAccuSection(TPosReader& R) {
  static constexpr TPosFinish<TAccu> kFinish = pos::PosElementFinish<TAccu>(CheckAccu);
  const bool old = R.Before(D84);
  ReadElementSection<TAccu>(
      R, kFinish, CreateAccu,
      [&](TFieldCursor& C, TAccu& E) {
        ReadEenfasig(C, E);
        E.Pref = C.Float();
        if (old) C.Float();
        E.SoC = C.Float();
        ReadProfile(R, C, E);
        if (old) C.Int();
        E.Capaciteit = C.Float();
        C.Float();
        if (old) C.Short();
        ReadHarmonicsName(C, *E.HarmonischenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TAccu& E) {
        TAccuInverter& inv = E.Inverter;
        if (Tag == "#2") {
          inv.Snom = C.Float();
          ReadRendementName(C, *inv.OplaadRendementType);
          ReadRendementName(C, *inv.OntlaadRendementType);
          if (!old) inv.Qregeling.Cosref = C.Float();
        } else if (Tag == "#3") {
          ReadHarmonics(R, C, *E.HarmonischenType);
        } else if (Tag == "#4") {
          pos::ReadPosCurve(C, inv.OplaadRendementType->Input, inv.OplaadRendementType->Output);
        } else if (Tag == "#5") {
          pos::ReadPosCurve(C, inv.OntlaadRendementType->Input, inv.OntlaadRendementType->Output);
        } else {
          return false;
        }
        return true;
      });
}

void ReadPVSection(TPosReader& R) {
  static constexpr TPosFinish<TPV> kFinish = pos::PosElementFinish<TPV>(CheckPV);
  ReadElementSection<TPV>(
      R, kFinish, CreatePV,
      [&](TFieldCursor& C, TPV& E) {
        ReadEenfasig(C, E);
        E.Schaling = C.Float();
        ReadProfile(R, C, E);
        E.Breedtegraad = C.Float();
        E.Lengtegraad = C.Float();
        for (TPVPaneel& p : E.Paneel) {
          p.Pnom = C.Float();
          p.Orientatie = C.Float();
          p.Helling = C.Float();
        }
        ReadHarmonicsName(C, *E.HarmonischenType);
      },
      [&](std::string_view Tag, TFieldCursor& C, TPV& E) {
        TPVInverter& inv = E.Inverter;
        if (Tag == "#2") {
          inv.Snom = C.Float();
          ReadRendementName(C, *inv.RendementType);
          inv.Uuit = C.Float();
          // 7.x: an integer, present exactly for 1; before 7.12 no P(U)
          // control, which keeps the factory's.
          if (R.AtLeast(D712)) {
            inv.PUregeling.Aanwezig = Dorv7(R) ? C.Int() == 1 : C.Bool();
            pos::ReadPosCurve(C, inv.PUregeling.Curve.Input, inv.PUregeling.Curve.Output);
          }
          inv.Qregeling.Soort = C.Short();
          inv.Qregeling.Cosref = C.Float();
          inv.Qregeling.GeenPgeenQ = C.Bool();
          pos::ReadPosCurve(C, inv.Qregeling.Curve.Input, inv.Qregeling.Curve.Output);
          // Before 7.15 the Q outputs are powers: per unit of the inverter's.
          if (R.Before(D715)) pos::QOutputsPerUnit(C, inv.Qregeling, inv.Snom);
        } else if (Tag == "#4") {
          pos::ReadPosCurve(C, inv.RendementType->Input, inv.RendementType->Output);
        } else if (Tag == "#3") {
          ReadHarmonics(R, C, *E.HarmonischenType);
        } else {
          return false;
        }
        return true;
      });
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
