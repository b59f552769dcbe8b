// The positional branch sections of every positional version: the records
// every branch section shares (the head of "#1", the presentation "#9", the
// extra line and the note), links, lines, cables and coils, and the
// transformers (two-winding, special and three-winding) with their own type
// records. The version differences are layout rows with version ranges and
// guards on the version scale.
#include <string>
#include <string_view>
#include <utility>

#include "check/check.h"
#include "check/check_dwtrafo.h"
#include "check/check_trafo.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/possections.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "platform/Utils.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

// Behind the two node numbers; the switch states are read apart.
constexpr TPosField<TTak> kTakNaam[] = {{frText, &TTak::Naam}};
constexpr TPosField<TTak> kTakRest[] = {
    {frText, &TTak::FirstVeld},
    {frText, &TTak::SecVeld},
    {frBool, &TTak::Grens},
    {frText, &TTak::FirstVoeding},
    {frText, &TTak::SecVoeding},
    {frFloat, &TTak::Faalfrequentie},
    {frFloat, &TTak::Reparatieduur},
    {frFloat, &TTak::Onderhoudsfrequentie},
    {frFloat, &TTak::Onderhoudsduur},
    {frFloat, &TTak::Onderhoudsafbreekduur},
};

constexpr TPosField<TLink> kLinkTail[] = {
    {frInt, &TLink::RailVastheid},
    {frBool, &TLink::Beperkt},
};
// Only a limited link carries its rated and short-circuit current.
constexpr TPosField<TLink> kLinkLimits[] = {
    {frFloat, &TLink::Inom},
    {frFloat, &TLink::Ik1s},
};

// The resistance symbol came with 9.1, optional there.
constexpr TPosField<TVerbinding> kVerbindingTail[] = {
    {frBoolOrFalse, &TVerbinding::Weerstandsymbool, K91, K91},
    {frBool, &TVerbinding::Weerstandsymbool, K92},
};

constexpr TPosField<TVerbindingdeel> kDeelImpedances[] = {
    {frFloat, &TVerbindingdeel::R},  {frFloat, &TVerbindingdeel::X},  {frFloat, &TVerbindingdeel::C},
    {frFloat, &TVerbindingdeel::R0}, {frFloat, &TVerbindingdeel::X0}, {frFloat, &TVerbindingdeel::C0},
};
constexpr TPosField<TVerbindingdeel> kDeelRest[] = {
    {frFloat, &TVerbindingdeel::Ik1s},  {frFloat, &TVerbindingdeel::TR},     {frFloat, &TVerbindingdeel::TInom},
    {frFloat, &TVerbindingdeel::TIk1s}, {frFloat, &TVerbindingdeel::Lengte}, {frText, &TVerbindingdeel::Omschrijving},
};

constexpr TPosField<TKabeldeel> kKabeldeelLengte[] = {
    {frFloat, &TKabeldeel::Lengte},
    {frInt, &TKabeldeel::Parallel},
};
// Behind the type name and its lookup.
constexpr TPosField<TKabeldeel> kKabeldeelRest[] = {
    {frInt, &TKabeldeel::Gselect},
    {frFloat, &TKabeldeel::Rf},
    {frText, &TKabeldeel::Jaar},
};
// No name, information or preference: those keep what the type held.
constexpr TPosField<TKabeltype> kKabeltype[] = {
    {frText, &TKabeltype::ShortNaam}, {frFloat, &TKabeltype::Unom},   {frFloat, &TKabeltype::Prijs},
    {frFloat, &TKabeltype::R},        {frFloat, &TKabeltype::X},      {frFloat, &TKabeltype::C},
    {frFloat, &TKabeltype::TanDelta}, {frFloat, &TKabeltype::R0},     {frFloat, &TKabeltype::X0},
    {frFloat, &TKabeltype::C0},       {frFloat, &TKabeltype::Inom0},  {frFloat, &TKabeltype::G1},
    {frFloat, &TKabeltype::Inom1},    {frFloat, &TKabeltype::G2},     {frFloat, &TKabeltype::Inom2},
    {frFloat, &TKabeltype::G3},       {frFloat, &TKabeltype::Inom3},  {frFloat, &TKabeltype::Ik1s},
    {frFloat, &TKabeltype::TR},       {frFloat, &TKabeltype::TInom},  {frFloat, &TKabeltype::TIk1s},
    {frFloat, &TKabeltype::Frequentie}, {frFloat, &TKabeltype::Loopsnelheid},
};

// The part the last "#2" of the cable made: parts are only appended, so it
// is the last one; before the first "#2" there is none.
TKabeldeel* CurrentKabeldeel(TKabel& K) { return K.Kabeldelen.empty() ? nullptr : K.Kabeldelen.back().get(); }

// A line part: the three rated currents merged into one, the dropped ones
// noted on the line.
void ReadVerbindingdeel(TPosReader& R, TFieldCursor& C, TVerbinding& V) {
  TVerbindingdeel& d = *AddVerbindingdeel(&V);
  ReadLayout<TVerbindingdeel>(C, d, kDeelImpedances, R.FileVersion());
  const double i1 = C.Float();
  const double i2 = C.Float();
  const double i3 = C.Float();
  d.Inom = MergeInom(V, i1, i2, i3);
  ReadLayout<TVerbindingdeel>(C, d, kDeelRest, R.FileVersion());
}

// A joint with its own geographic point. Full: the five fields of a cable
// joint and of a 9.5 line joint; otherwise (an older line joint) the year comes
// from the type text and there is no failure frequency.
void ReadMof(TFieldCursor& C, TOwnedList<TMof>& Moffen, bool Full) {
  auto mof = std::make_unique<TMof>();
  mof->GeoPunt = std::make_unique<TGeoPunt>();
  mof->GeoPunt->X = C.Float();
  mof->GeoPunt->Y = C.Float();
  mof->Type_ = C.Text();
  if (Full) {
    mof->Jaar = C.Text();
    mof->Faalfrequentie = C.Float();
  } else {
    mof->Jaar = ExtractJaar(mof->Type_);
  }
  Moffen.push_back(std::move(mof));
}

template <class T>
std::string DescribeBranch(const T& Tak) {
  return DescribeKetmarObject(&Tak, 8);
}

}  // namespace

// The first character (code point) of a token; an empty token is the range
// error, never a silent zero character. A token whose first bytes are no
// valid UTF-8 sequence gives its first byte.
TChar FirstCharacter(std::string_view Token) {
  if (Token.empty()) throw ERangeError();
  const auto lead = static_cast<unsigned char>(Token[0]);
  const size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (n == 1 || Token.size() < n || !IsValidUtf8(Token.substr(0, n))) return lead;
  TChar cp = lead & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(Token[k]) & 0x3F);
  return cp;
}

void ReadBranchHead(TPosReader& R, TFieldCursor& C, TTak& Tak) {
  ReadLayout<TTak>(C, Tak, kObjectHead<TTak>, R.FileVersion());
  // Nodes are found at once: a node later in the file is none.
  Tak.FirstKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  Tak.SecKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  ReadLayout<TTak>(C, Tak, kTakNaam, R.FileVersion());
  // Only "1" closes a side, without any error for another text.
  Tak.FirstClosed = TextIsOne(C.Text());
  Tak.SecClosed = TextIsOne(C.Text());
  ReadLayout<TTak>(C, Tak, kTakRest, R.FileVersion());
}

void ReadBranchPresentation(TPosReader& R, TFieldCursor& C, TTak& Tak) {
  ReadPosBranchPresentation(R, C, Tak, true);
}

bool ReadBranchShared(TPosReader& R, std::string_view Tag, TFieldCursor& C, TTak& Tak) {
  return ReadPosBranchRecord(R, Tag, C, Tak, true);
}

void ReadLinkSection(TPosReader& R) {
  static constexpr TPosFinish<TLink> kFinish{DescribeBranch<TLink>, CheckLink,
                                             [](const TLink& L) { return L.Nr; }, LinkBranch<TLink>};
  ReadPosObjects<TLink>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TLink> l = CreateLink(&R.Netwerk, nullptr, nullptr);
        ReadBranchHead(R, C, *l);
        ReadLayout<TLink>(C, *l, kLinkTail, R.FileVersion());
        if (l->Beperkt) ReadLayout<TLink>(C, *l, kLinkLimits, R.FileVersion());
        return l;
      },
      [&](std::string_view Tag, TFieldCursor& C, TLink& L, bool&) { ReadBranchShared(R, Tag, C, L); },
      [&](TOwned<TLink> L, bool Bad) { FinishObject(R, std::move(L), Bad, kFinish); });
}

void ReadLineSection(TPosReader& R) {
  static constexpr TPosFinish<TVerbinding> kFinish{DescribeBranch<TVerbinding>, CheckVerbinding,
                                                   [](const TVerbinding& V) { return V.Nr; },
                                                   LinkBranch<TVerbinding>};
  ReadPosObjects<TVerbinding>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TVerbinding> v = CreateVerbinding(&R.Netwerk, nullptr, nullptr);
        ReadBranchHead(R, C, *v);
        ReadLayout<TVerbinding>(C, *v, kVerbindingTail, R.FileVersion());
        return v;
      },
      [&](std::string_view Tag, TFieldCursor& C, TVerbinding& V, bool&) {
        if (Tag == "#2") {
          ReadVerbindingdeel(R, C, V);
        } else if (Tag == "#4") {
          if (R.Option == 0) ReadMof(C, V.Moffen, R.AtLeast(K95));
        } else if (Tag == "#7") {
          // A series stays also when it is empty.
          if (R.Option == 0) ReadCoordinates(C, V.GeoSeriesLijst.emplace_back(), R.Version.GeoPairBeforeTest);
        } else {
          ReadBranchShared(R, Tag, C, V);
        }
      },
      [&](TOwned<TVerbinding> V, bool Bad) { FinishObject(R, std::move(V), Bad, kFinish); });
}

void ReadCableSection(TPosReader& R) {
  static constexpr TPosFinish<TKabel> kFinish{DescribeBranch<TKabel>, CheckKabel,
                                              [](const TKabel& K) { return K.Nr; }, LinkBranch<TKabel>};
  ReadPosObjects<TKabel>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TKabel> k = CreateKabel(&R.Netwerk, nullptr, nullptr);
        ReadBranchHead(R, C, *k);
        k->MofFaalfrequentie = C.Float();
        // The dynamic model came with 8.7, where each of its three fields
        // may be missing (the factory's value stays); 8.6 has none.
        if (R.Before(K87)) return k;
        const bool optional = R.Before(K88);
        if (!optional || !C.AtEnd()) k->DynModel = FirstCharacter(C.Text());
        if (!optional || !C.AtEnd()) k->DynSecties = C.Int16Checked();
        if (!optional || !C.AtEnd()) k->DynGeenC = C.Bool();
        return k;
      },
      [&](std::string_view Tag, TFieldCursor& C, TKabel& K, bool&) {
        if (Tag == "#2") {
          TKabeldeel& d = *AddKabeldeel(&K, false);
          ReadLayout<TKabeldeel>(C, d, kKabeldeelLengte, R.FileVersion());
          d.Kabeltype->Naam = C.Text();
          OfferLibraryTypeAt(
              *d.Kabeltype, K.FirstKnoop,
              [](std::string_view Naam, double Unom) { return FindKabeltypeForUnom(Naam, Unom, false); },
              CopyKabeltype);
          ReadLayout<TKabeldeel>(C, d, kKabeldeelRest, R.FileVersion());
        } else if (Tag == "#3") {
          if (TKabeldeel* d = CurrentKabeldeel(K)) ReadLayout<TKabeltype>(C, *d->Kabeltype, kKabeltype, R.FileVersion());
        } else if (Tag == "#4") {
          if (R.Option == 0) ReadMof(C, K.Moffen, true);
        } else if (Tag == "#6") {
          TKabeldeel* d = CurrentKabeldeel(K);
          if (d != nullptr && R.Option == 0) ReadCoordinates(C, d->GeoSerie, R.Version.GeoPairBeforeTest);
        } else if (Tag == "#7") {
          // A series stays also when it is empty (where the version reads no
          // first pair).
          if (R.Option == 0) ReadCoordinates(C, K.GeoSeriesLijst.emplace_back(), R.Version.GeoPairBeforeTest);
        } else {
          ReadBranchShared(R, Tag, C, K);
        }
      },
      [&](TOwned<TKabel> K, bool Bad) {
        // The alias and completion steps run before any test, also on a cable
        // about to be rejected.
        ApplyKabelTypeAliases(*K);
        CompleteKabelTypes(*K);
        FinishObject(R, std::move(K), Bad, kFinish);
      });
}

void ReadCoilSection(TPosReader& R) {
  static constexpr TPosFinish<TSmoorSpoel> kFinish{DescribeBranch<TSmoorSpoel>, CheckSmoorSpoel,
                                                   [](const TSmoorSpoel& S) { return S.Nr; },
                                                   LinkBranch<TSmoorSpoel>};
  ReadPosObjects<TSmoorSpoel>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TSmoorSpoel> s = CreateSmoorSpoel(&R.Netwerk, nullptr, nullptr);
        ReadBranchHead(R, C, *s);
        TSmoorSpoelType& type = *s->SmoorSpoelType;
        type.Naam = C.Text();
        OfferLibraryTypeAt(
            type, s->FirstKnoop,
            [](std::string_view Naam, double Unom) { return FindSmoorSpoelTypeForUnom(Naam, Unom, false); },
            CopySmoorSpoelType);
        return s;
      },
      [&](std::string_view Tag, TFieldCursor& C, TSmoorSpoel& S, bool&) {
        if (Tag == "#2")
          ReadLayout<TSmoorSpoelType>(C, *S.SmoorSpoelType, kSmoorSpoelTypeRecord, R.FileVersion());
        else
          ReadBranchShared(R, Tag, C, S);
      },
      [&](TOwned<TSmoorSpoel> S, bool Bad) {
        ApplySmoorSpoelTypeAlias(*S);
        CompleteSmoorSpoelType(*S);
        FinishObject(R, std::move(S), Bad, kFinish);
      });
}

namespace {

// ---- [TRANSFORMER] ----

// Behind the type name; 9.5 adds the clock number of the transformer. The
// earthings are checked 8-bit stores in 8.15, clamped from 9.0 on.
constexpr TPosField<TTrafo> kTrafoEarthing1[] = {
    {frFloat, &TTrafo::Snom_},        {frBool, &TTrafo::Stepup},
    {frShort, &TTrafo::Klok_, K95}, {frFloat, &TTrafo::FaseDraaiing},
    {frInt8Checked, &TTrafo::N1, kVersionMin, K815}, {frShort, &TTrafo::N1, K90},
    {frFloat, &TTrafo::Re1},          {frFloat, &TTrafo::Xe1},
};
constexpr TPosField<TTrafo> kTrafoEarthing2[] = {
    {frInt8Checked, &TTrafo::N2, kVersionMin, K815},
    {frShort, &TTrafo::N2, K90},
    {frFloat, &TTrafo::Re2},
    {frFloat, &TTrafo::Xe2},
};
// The capacitances stand in "#1", not in the type record, from 9.4 on.
constexpr TPosField<TTrafotype> kTrafotypeCapacitances[] = {
    {frFloat, &TTrafotype::C1, K94},
    {frFloat, &TTrafotype::C2, K94},
    {frFloat, &TTrafotype::C12, K94},
};
// Status and measuring side are checked 8-bit stores; the control kind is
// clamped. Before 8.14 the file has no presence flag: the measuring side
// gives it (DeriveOwnControl).
constexpr TPosField<TTrafoSpanningsRegeling> kTrafoControlStatus[] = {
    {frBool, &TTrafoSpanningsRegeling::EigenAanwezig, K814},
    {frInt8Checked, &TTrafoSpanningsRegeling::Status},
    {frInt8Checked, &TTrafoSpanningsRegeling::Meetzijde},
};
// 8.9 gives the band instead of the set point and dead band (ReadControlBand)
// and has no control kind and no compounding at generation.
constexpr TPosField<TTrafoSpanningsRegeling> kTrafoControlSettings[] = {
    {frFloat, &TTrafoSpanningsRegeling::Uset, K810}, {frFloat, &TTrafoSpanningsRegeling::Uband, K810},
    {frShort, &TTrafoSpanningsRegeling::InstellingSoort, K810}, {frFloat, &TTrafoSpanningsRegeling::Rc},
    {frFloat, &TTrafoSpanningsRegeling::Xc}, {frBool, &TTrafoSpanningsRegeling::Terugc, K810},
};
// "#2": 9.5 adds the side of Z0; the clock, the tapped side and the tap
// limits are checked stores. The windings are read apart. Ki and Tau came
// with 8.13, where the record may end before them (0).
constexpr TPosField<TTrafotype> kTrafotypeHead[] = {
    {frText, &TTrafotype::ShortNaam}, {frFloat, &TTrafotype::Snom}, {frFloat, &TTrafotype::Unom1},
    {frFloat, &TTrafotype::Unom2},    {frFloat, &TTrafotype::Uk},   {frFloat, &TTrafotype::Pk},
    {frFloat, &TTrafotype::Pnul},     {frFloat, &TTrafotype::Inul}, {frFloat, &TTrafotype::R0},
    {frFloat, &TTrafotype::Z0},       {frShort, &TTrafotype::Zijde_Z0, K95},
    {frFloat, &TTrafotype::Ik2s},
};
constexpr TPosField<TTrafotype> kTrafotypeTaps[] = {
    {frInt8Checked, &TTrafotype::Klok},    {frInt8Checked, &TTrafotype::Tapzijde}, {frFloat, &TTrafotype::Tapgrootte},
    {frInt16Checked, &TTrafotype::Tapmin}, {frInt16Checked, &TTrafotype::Tapnom}, {frInt16Checked, &TTrafotype::Tapmax},
    {frFloatOrZero, &TTrafotype::Ki, K813, K813}, {frFloat, &TTrafotype::Ki, K814},
    {frFloatOrZero, &TTrafotype::Tau, K813, K813}, {frFloat, &TTrafotype::Tau, K814},
};

// ---- [SPECIAL TRANSFORMER] ----

// The earthing and the motor-start flag stand behind the phase shift from
// 9.1 on; 9.0 gives them as optional trailing fields (kSpecialTrafoTail),
// 8.15 not at all.
constexpr TPosField<TSpecialTrafo> kSpecialTrafoHead[] = {
    {frFloat, &TSpecialTrafo::Snom_},
    {frFloat, &TSpecialTrafo::FaseDraaiing},
    {frInt8Checked, &TSpecialTrafo::N, K91},
    {frFloat, &TSpecialTrafo::Re, K91},
    {frFloat, &TSpecialTrafo::Xe, K91},
    {frBool, &TSpecialTrafo::VoorMotorstart, K91},
};
constexpr TPosField<TSpecialTrafo> kSpecialTrafoTail[] = {
    {frInt8Checked, &TSpecialTrafo::N, K90, K90, true},
    {frFloat, &TSpecialTrafo::Re, K90, K90, true},
    {frFloat, &TSpecialTrafo::Xe, K90, K90, true},
    {frBool, &TSpecialTrafo::VoorMotorstart, K90, K90, true},
};
// Before 8.14 the measuring side stands in front of the status (read apart)
// and there is no control kind and no compounding at generation.
// 8.9 gives the band instead of the set point and dead band.
constexpr TPosField<TSpecialTrafoSpanningsRegeling> kSpecialControlSettings[] = {
    {frShort, &TSpecialTrafoSpanningsRegeling::Meetzijde, K814},
    {frFloat, &TSpecialTrafoSpanningsRegeling::Uset, K810},
    {frFloat, &TSpecialTrafoSpanningsRegeling::Uband, K810},
    {frShort, &TSpecialTrafoSpanningsRegeling::InstellingSoort, K814},
    {frFloat, &TSpecialTrafoSpanningsRegeling::Rc},            {frFloat, &TSpecialTrafoSpanningsRegeling::Xc},
    {frBool, &TSpecialTrafoSpanningsRegeling::Terugc, K814},
};
// Before 8.14 one code stands for the two flags (ReadPowerControlCode).
constexpr TPosField<TSpecialTrafoVermogensRegeling> kSpecialPowerControl[] = {
    {frBool, &TSpecialTrafoVermogensRegeling::Aanwezig, K814},
    {frBool, &TSpecialTrafoVermogensRegeling::Aan, K814},
    {frFloat, &TSpecialTrafoVermogensRegeling::Pmin},
    {frFloat, &TSpecialTrafoVermogensRegeling::Pmax},
};
// "#2" behind the kind code.
constexpr TPosField<TSpecialTrafotype> kSpecialTrafotype[] = {
    {frText, &TSpecialTrafotype::ShortNaam}, {frFloat, &TSpecialTrafotype::Snom},  {frFloat, &TSpecialTrafotype::Unom1},
    {frFloat, &TSpecialTrafotype::Unom2},    {frFloat, &TSpecialTrafotype::Ukmin}, {frFloat, &TSpecialTrafotype::Uknom},
    {frFloat, &TSpecialTrafotype::Ukmax},    {frFloat, &TSpecialTrafotype::Pkmin}, {frFloat, &TSpecialTrafotype::Pknom},
    {frFloat, &TSpecialTrafotype::Pkmax},    {frFloat, &TSpecialTrafotype::Pnul},  {frFloat, &TSpecialTrafotype::Inul},
    {frFloat, &TSpecialTrafotype::R0},       {frFloat, &TSpecialTrafotype::Z0},    {frFloat, &TSpecialTrafotype::Ik2s},
    {frShort, &TSpecialTrafotype::Tapzijde}, {frFloat, &TSpecialTrafotype::Tapgrootte},
    {frSmall, &TSpecialTrafotype::Tapmin},   {frSmall, &TSpecialTrafotype::Tapnom}, {frSmall, &TSpecialTrafotype::Tapmax},
};

// ---- [THREEWINDINGSTRANSFORMER] ----

// Behind the type name: 9.5 gives the six capacitances first.
constexpr TPosField<TDwTrafoType> kDwTrafotypeCapacitances[] = {
    {frFloat, &TDwTrafoType::C1, K95},  {frFloat, &TDwTrafoType::C2, K95},
    {frFloat, &TDwTrafoType::C3, K95},  {frFloat, &TDwTrafoType::C12, K95},
    {frFloat, &TDwTrafoType::C13, K95}, {frFloat, &TDwTrafoType::C23, K95},
};
// The earthings and the fixed tap are checked stores in 8.15, clamped from
// 9.0 on.
constexpr TPosField<TDwTrafo> kDwTrafoRatings[] = {
    {frFloat, &TDwTrafo::Snom1_},         {frFloat, &TDwTrafo::Snom2_},
    {frFloat, &TDwTrafo::Snom3_},         {frFloat, &TDwTrafo::FaseDraaiing12},
    {frFloat, &TDwTrafo::FaseDraaiing13}, {frInt8Checked, &TDwTrafo::N1, kVersionMin, K815},
    {frShort, &TDwTrafo::N1, K90},    {frFloat, &TDwTrafo::Re1},
    {frFloat, &TDwTrafo::Xe1},            {frInt8Checked, &TDwTrafo::N2, kVersionMin, K815},
    {frShort, &TDwTrafo::N2, K90},    {frFloat, &TDwTrafo::Re2},
    {frFloat, &TDwTrafo::Xe2},            {frInt8Checked, &TDwTrafo::N3, kVersionMin, K815},
    {frShort, &TDwTrafo::N3, K90},    {frFloat, &TDwTrafo::Re3},
    {frFloat, &TDwTrafo::Xe3},
};
constexpr TPosField<TDwTrafo> kDwTrafoFixedTap[] = {
    {frInt16Checked, &TDwTrafo::Trapstand_i, kVersionMin, K815},
    {frSmall, &TDwTrafo::Trapstand_i, K90},
};
// Before 8.14 the presence flag is missing; the measuring side gives it.
// 8.9 gives the band instead of the set point and dead band.
constexpr TPosField<TDwTrafoSpanningsRegeling> kDwTrafoControlStatus[] = {
    {frBool, &TDwTrafoSpanningsRegeling::EigenAanwezig, K814},
    {frInt8Checked, &TDwTrafoSpanningsRegeling::Status},
    {frInt, &TDwTrafoSpanningsRegeling::Meetzijde},
};
constexpr TPosField<TDwTrafoSpanningsRegeling> kDwTrafoControlSettings[] = {
    {frFloat, &TDwTrafoSpanningsRegeling::Uset, K810},
    {frFloat, &TDwTrafoSpanningsRegeling::Uband, K810},
    {frFloat, &TDwTrafoSpanningsRegeling::Rc},
    {frFloat, &TDwTrafoSpanningsRegeling::Xc},
};
// "#2": the windings are read apart.
constexpr TPosField<TDwTrafoType> kDwTrafotypeHead[] = {
    {frFloat, &TDwTrafoType::Snom1},  {frFloat, &TDwTrafoType::Snom2},  {frFloat, &TDwTrafoType::Snom3},
    {frFloat, &TDwTrafoType::Unom1},  {frFloat, &TDwTrafoType::Unom2},  {frFloat, &TDwTrafoType::Unom3},
    {frFloat, &TDwTrafoType::Uk12},   {frFloat, &TDwTrafoType::Uk13},   {frFloat, &TDwTrafoType::Uk23},
    {frFloat, &TDwTrafoType::Pk12},   {frFloat, &TDwTrafoType::Pk13},   {frFloat, &TDwTrafoType::Pk23},
    {frFloat, &TDwTrafoType::Sbij12}, {frFloat, &TDwTrafoType::Sbij13}, {frFloat, &TDwTrafoType::Sbij23},
    {frFloat, &TDwTrafoType::Pnul},   {frFloat, &TDwTrafoType::Inul},   {frFloat, &TDwTrafoType::R012},
    {frFloat, &TDwTrafoType::Z012},   {frFloat, &TDwTrafoType::R013},   {frFloat, &TDwTrafoType::Z013},
    {frFloat, &TDwTrafoType::R023},   {frFloat, &TDwTrafoType::Z023},   {frFloat, &TDwTrafoType::Ik2s1},
    {frFloat, &TDwTrafoType::Ik2s2},  {frFloat, &TDwTrafoType::Ik2s3},
};
constexpr TPosField<TDwTrafoType> kDwTrafotypeTaps[] = {
    {frShort, &TDwTrafoType::Klok12},     {frShort, &TDwTrafoType::Klok13},       {frShort, &TDwTrafoType::Tapzijde_u},
    {frFloat, &TDwTrafoType::Tapgrootte_u}, {frSmall, &TDwTrafoType::Tapmin_u},   {frSmall, &TDwTrafoType::Tapnom_u},
    {frSmall, &TDwTrafoType::Tapmax_u},   {frShort, &TDwTrafoType::Tapzijde_i},   {frFloat, &TDwTrafoType::Tapgrootte_i},
    {frSmall, &TDwTrafoType::Tapmin_i},   {frSmall, &TDwTrafoType::Tapnom_i},     {frSmall, &TDwTrafoType::Tapmax_i},
};
// "#9" behind the sheet and the snapped position.
constexpr TPosField<TDwTrafoPresentatie> kDwTrafoPresentatie[] = {
    {frInt, &TDwTrafoPresentatie::Kleur},         {frSmall, &TDwTrafoPresentatie::Grootte},
    {frShort, &TDwTrafoPresentatie::Dikte},       {frShort, &TDwTrafoPresentatie::Stijl},
    {frInt, &TDwTrafoPresentatie::TekstKleur},    {frSmall, &TDwTrafoPresentatie::TekstGrootte},
    {frText, &TDwTrafoPresentatie::Lettertype},   {frShort, &TDwTrafoPresentatie::TekstStijl},
    {frBool, &TDwTrafoPresentatie::GeenTekst},    {frBool, &TDwTrafoPresentatie::TekstOpDeKop},
    {frInt, &TDwTrafoPresentatie::FirstStringsX}, {frInt, &TDwTrafoPresentatie::FirstStringsY},
    {frInt, &TDwTrafoPresentatie::SecStringsX},   {frInt, &TDwTrafoPresentatie::SecStringsY},
    {frInt, &TDwTrafoPresentatie::ThirdStringsX}, {frInt, &TDwTrafoPresentatie::ThirdStringsY},
    {frInt, &TDwTrafoPresentatie::MidStringsX},   {frInt, &TDwTrafoPresentatie::MidStringsY},
    {frInt, &TDwTrafoPresentatie::NotitieX},      {frInt, &TDwTrafoPresentatie::NotitieY},
};

// A load-dependent set-point curve. 9.5 gives its four points in ascending
// power: (Pmin[2], Umin[2]), (Pmin[1], Umin[1]), (Pmax[1], Umax[1]),
// (Pmax[2], Umax[2]); 9.4 only the inner two, the outer ones keep what the
// factory gave. The points are stored as read.
template <class TCurve>
void ReadCurve(TPosReader& R, TFieldCursor& C, TCurve& Curve) {
  const bool outer = R.AtLeast(K95);
  if (outer) {
    Curve.Pmin[2] = C.Int();
    Curve.Umin[2] = C.Float();
  }
  Curve.Pmin[1] = C.Int();
  Curve.Umin[1] = C.Float();
  Curve.Pmax[1] = C.Int();
  Curve.Umax[1] = C.Float();
  if (outer) {
    Curve.Pmax[2] = C.Int();
    Curve.Umax[2] = C.Float();
  }
}

// A tap position kept as a real number: a full 32-bit integer in 8.15, a
// clamped 16-bit one from 9.0 on.
double TapPosition(TPosReader& R, TFieldCursor& C) {
  return R.AtLeast(K90) ? static_cast<double>(C.Small()) : static_cast<double>(C.Int());
}

// Before 8.14 a transformer's own voltage control is present exactly when a
// measuring side is given: any side but 0 for a two-winding transformer, a
// side above 0 for a special or three-winding one (-1 counts there as none).
template <class TControl>
void DeriveOwnControl(TPosReader& R, TControl& S, bool AnyNonZeroSide) {
  if (R.AtLeast(K814)) return;
  S.EigenAanwezig = AnyNonZeroSide ? S.Meetzijde != 0 : S.Meetzijde > 0;
}

// The power-control code of a special transformer before 8.14: 1 present
// and on, -1 present and off, any other value absent and off.
void ReadPowerControlCode(TFieldCursor& C, TSpecialTrafoVermogensRegeling& P) {
  const int8_t code = C.Short();
  P.Aanwezig = code == 1 || code == -1;
  P.Aan = code == 1;
}

template <class T>
std::string DescribeObject(const T& Obj) {
  return DescribeKetmarObject(&Obj, 8);
}

// Both nodes known and a type name that may be offered: the library type of
// that name for the two voltages replaces the own type record.
template <class TType, class FFind>
void OfferTypeForNodes(TType& Type, const TTak& Tak, FFind&& Find, void (*Copy)(const TType&, TType&)) {
  if (Tak.FirstKnoop == nullptr || Tak.SecKnoop == nullptr) return;
  OfferLibraryType(
      Type, [&](std::string_view Naam) { return Find(Naam, Tak.FirstKnoop->Unom, Tak.SecKnoop->Unom); }, Copy);
}

TOwned<TTrafo> StartTrafo(TPosReader& R, TFieldCursor& C) {
  TOwned<TTrafo> tr = CreateTrafo(&R.Netwerk, nullptr, nullptr);
  ReadBranchHead(R, C, *tr);
  TTrafotype& type = *tr->TrafoType;
  type.Naam = C.Text();
  OfferTypeForNodes(
      type, *tr, [](std::string_view N, double U1, double U2) { return FindTrafotypeForUnoms(N, U1, U2, false); },
      CopyTrafotype);
  const TFileVersion v = R.FileVersion();
  ReadLayout<TTrafo>(C, *tr, kTrafoEarthing1, v);
  ParkReference(R, *tr, "aardingsknooppunt1", {false, 2}, C.Int());
  ReadLayout<TTrafo>(C, *tr, kTrafoEarthing2, v);
  ParkReference(R, *tr, "aardingsknooppunt2", {false, 3}, C.Int());
  ReadLayout<TTrafotype>(C, type, kTrafotypeCapacitances, v);
  tr->Trapstand = TapPosition(R, C);
  TTrafoSpanningsRegeling& s = tr->SpanningsRegeling;
  ReadLayout<TTrafoSpanningsRegeling>(C, s, kTrafoControlStatus, v);
  DeriveOwnControl(R, s, true);
  ParkReference(R, *tr, "spanningsregelknooppunt", {true, 1}, C.Int());
  if (R.Before(K810)) {
    // The band limits are kept as those of the first load-dependent item.
    const auto [lower, upper] = ReadControlBand(C, s);
    s.Belastingafhankelijk[1].Umin[1] = lower;
    s.Belastingafhankelijk[1].Umax[1] = upper;
  }
  ReadLayout<TTrafoSpanningsRegeling>(C, s, kTrafoControlSettings, v);
  if (R.AtLeast(K810)) ReadCurve(R, C, s.Belastingafhankelijk[1]);
  ParkReference(R, *tr, "meestertrafo", {false, 1}, C.Int());
  return tr;
}

void ReadTrafotypeRecord(TPosReader& R, TFieldCursor& C, TTrafotype& T) {
  ReadLayout<TTrafotype>(C, T, kTrafotypeHead, R.FileVersion());
  T.Schak1 = TextToSchakeling(C.Text());
  T.Schak2 = TextToSchakeling(C.Text());
  ReadLayout<TTrafotype>(C, T, kTrafotypeTaps, R.FileVersion());
}

// "#3": one knee flux and one inductance ratio for all three legs, the
// remanent flux per leg.
void ReadTrafoDynamics(TFieldCursor& C, TTrafoDynamischen& D) {
  D.NietLineairModel = C.Bool();
  const double knik = C.Float();
  const double lm = C.Float();
  for (int leg = 1; leg <= 3; ++leg) {
    D.KnikFlux[leg] = knik;
    D.LmVerhouding[leg] = lm;
  }
  D.RemanenteFlux = C.Bool();
  for (int leg = 1; leg <= 3; ++leg) D.RemanenteFluxPoot[leg] = C.Float();
}

TOwned<TSpecialTrafo> StartSpecialTrafo(TPosReader& R, TFieldCursor& C) {
  TOwned<TSpecialTrafo> st = CreateSpecialTrafo(&R.Netwerk, nullptr, nullptr);
  ReadBranchHead(R, C, *st);
  TSpecialTrafotype& type = *st->SpecialTrafoType;
  type.Naam = C.Text();
  OfferTypeForNodes(type, *st, FindSpecialTrafotypeForUnoms, CopySpecialTrafotype);
  const TFileVersion v = R.FileVersion();
  ReadLayout<TSpecialTrafo>(C, *st, kSpecialTrafoHead, v);
  st->Trapstand = TapPosition(R, C);
  st->Trapstand_b = TapPosition(R, C);
  st->Trapstand_c = TapPosition(R, C);
  TSpecialTrafoSpanningsRegeling& s = st->SpanningsRegeling;
  if (R.AtLeast(K814)) {
    s.EigenAanwezig = C.Bool();
  } else {
    s.Meetzijde = C.Short();
    DeriveOwnControl(R, s, false);
  }
  // The status is a Boolean word stored as 1 or 0.
  s.Status = C.Bool() ? 1 : 0;
  if (R.Before(K810)) ReadControlBand(C, s);
  ReadLayout<TSpecialTrafoSpanningsRegeling>(C, s, kSpecialControlSettings, v);
  if (R.AtLeast(K814))
    ReadCurve(R, C, s);
  else
    ReadPowerControlCode(C, st->VermogensRegeling);
  ReadLayout<TSpecialTrafoVermogensRegeling>(C, st->VermogensRegeling, kSpecialPowerControl, v);
  ReadLayout<TSpecialTrafo>(C, *st, kSpecialTrafoTail, v);
  return st;
}

// "#3": groups of four fields (before 9.4 three, without Z0) while the rest
// is not blank; a group cut short still appends its entry (its missing
// fields flag a bad value).
void ReadTapTable(TPosReader& R, TFieldCursor& C, TSpecialTrafo& St) {
  const bool z0 = R.AtLeast(K94);
  while (!C.AtEnd()) {
    TSpecialTrafoTrapstandData& e = St.Trapstand_Uk_Pk_Z0.emplace_back();
    e.Trapstand = C.Small();
    e.Uk = C.Float();
    e.Pk = C.Float();
    if (z0) e.Z0 = C.Float();
  }
}

// An accepted transformer of 9.0 to 9.3 (no capacitances in "#1"; 8.15
// keeps the type's as read): a
// type capacitance of exactly 0 is taken from the extra lines of its key (0
// when they give none, or two different values). Not checked.
void CapacitancesFromExtraLines(TTrafo& T) {
  static constexpr std::pair<double TTrafotype::*, std::string_view> kKeys[] = {
      {&TTrafotype::C1, "Cprim_nF"}, {&TTrafotype::C2, "Csec_nF"}, {&TTrafotype::C12, "Cprim_sec_nF"}};
  for (const auto& [field, key] : kKeys) {
    double& c = (*T.TrafoType).*field;
    if (c == 0) c = TextToFloatOrZero(GetBijzonderhedenValues(T.Bijzonderheden, key));
  }
}

// An accepted booster of a version before 9.4 has no earthing of its own.
void BoosterWithoutEarthing(TSpecialTrafo& T) {
  if (T.SpecialTrafoType->Soort != stBooster) return;
  T.N = 1;
  T.Re = 0;
  T.Xe = 0;
}

TOwned<TDwTrafo> StartDwTrafo(TPosReader& R, TFieldCursor& C) {
  TOwned<TDwTrafo> d = CreateDwTrafo(&R.Netwerk, nullptr, nullptr, nullptr);
  ReadLayout<TDwTrafo>(C, *d, kObjectHead<TDwTrafo>, R.FileVersion());
  // Nodes are found at once: a node later in the file is none.
  d->FirstKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  d->SecKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  d->ThirdKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  d->Naam = C.Text();
  d->FirstClosed = TextIsOne(C.Text());
  d->SecClosed = TextIsOne(C.Text());
  d->ThirdClosed = TextIsOne(C.Text());
  d->FirstVeld = C.Text();
  d->SecVeld = C.Text();
  d->ThirdVeld = C.Text();
  d->Faalfrequentie = C.Float();
  d->Reparatieduur = C.Float();
  d->Onderhoudsfrequentie = C.Float();
  d->Onderhoudsduur = C.Float();
  d->Onderhoudsafbreekduur = C.Float();
  TDwTrafoType& type = *d->DwTrafotype;
  type.Naam = C.Text();
  if (IsLibraryTypeName(type.Naam) && d->FirstKnoop && d->SecKnoop && d->ThirdKnoop) {
    if (const TDwTrafoType* t =
            FindDwTrafoTypeForUnoms(type.Naam, d->FirstKnoop->Unom, d->SecKnoop->Unom, d->ThirdKnoop->Unom))
      CopyDwTrafoType(*t, type);
  }
  const TFileVersion v = R.FileVersion();
  ReadLayout<TDwTrafoType>(C, type, kDwTrafotypeCapacitances, v);
  ReadLayout<TDwTrafo>(C, *d, kDwTrafoRatings, v);
  d->Trapstand_u = TapPosition(R, C);
  ReadLayout<TDwTrafo>(C, *d, kDwTrafoFixedTap, v);
  ReadLayout<TDwTrafoSpanningsRegeling>(C, d->SpanningsRegeling, kDwTrafoControlStatus, v);
  if (R.Before(K810)) ReadControlBand(C, d->SpanningsRegeling);
  ReadLayout<TDwTrafoSpanningsRegeling>(C, d->SpanningsRegeling, kDwTrafoControlSettings, v);
  DeriveOwnControl(R, d->SpanningsRegeling, false);
  ParkReference(R, *d, "meestertrafo", {false, 1}, C.Int());
  return d;
}

void ReadDwTrafotypeRecord(TPosReader& R, TFieldCursor& C, TDwTrafoType& T) {
  ReadLayout<TDwTrafoType>(C, T, kDwTrafotypeHead, R.FileVersion());
  T.Schak1 = TextToSchakeling(C.Text());
  T.Schak2 = TextToSchakeling(C.Text());
  T.Schak3 = TextToSchakeling(C.Text());
  ReadLayout<TDwTrafoType>(C, T, kDwTrafotypeTaps, R.FileVersion());
}

// "#9": the centre point snapped to the grid, the look, the text positions
// and the corner lists of the three arms, placed by the rule the keyword
// reader shares.
void ReadDwTrafoPresentation(TPosReader& R, TFieldCursor& C, TDwTrafo& D) {
  TDwTrafoPresentatie* p = AddDwTrafoPresentatie(&D, nullptr);
  p->Sheet = PresentationSheet(R, C);
  p->Positie->X = SnapToGrid(C.Int());
  p->Positie->Y = SnapToGrid(C.Int());
  ReadLayout<TDwTrafoPresentatie>(C, *p, kDwTrafoPresentatie, R.FileVersion());
  ReadHoekPunten(C.Rest(), &p->FirstHoeken, &p->SecHoeken, &p->ThirdHoeken, C.Bad);
  PlaceDwTrafoPresentation(*p, D);
}

TDwTrafo* LinkDwTrafo(TPosReader& R, TOwned<TDwTrafo> Obj) { return AppendDwTrafo(R.Netwerk, std::move(Obj)); }

}  // namespace

void ReadTransformerSection(TPosReader& R) {
  static constexpr TPosFinish<TTrafo> kFinish{DescribeObject<TTrafo>,
                                              CheckTrafo,
                                              [](const TTrafo& T) { return T.Nr; },
                                              LinkBranch<TTrafo>,
                                              false,
                                              true,
                                              CapacitancesFromExtraLines,
                                              K93,
                                              K90};
  ReadPosObjects<TTrafo>(
      R, false, [&](TFieldCursor& C, bool&) { return StartTrafo(R, C); },
      [&](std::string_view Tag, TFieldCursor& C, TTrafo& T, bool&) {
        // The dynamics "#3" came with 8.12; an older line is ignored.
        if (Tag == "#2")
          ReadTrafotypeRecord(R, C, *T.TrafoType);
        else if (Tag == "#3" && R.AtLeast(K812))
          ReadTrafoDynamics(C, T.Dynamischen);
        else
          ReadBranchShared(R, Tag, C, T);
      },
      [&](TOwned<TTrafo> T, bool Bad) {
        // The type steps run before any test, also on a transformer about to
        // be rejected. The role lines stay unresolved while it is checked.
        ApplyTrafoTypeAlias(*T);
        CompleteTrafoType(*T);
        FinishObject(R, std::move(T), Bad, kFinish);
      });
}

void ReadSpecialTransformerSection(TPosReader& R) {
  static constexpr TPosFinish<TSpecialTrafo> kFinish{DescribeObject<TSpecialTrafo>,
                                                     CheckSpecialTrafo,
                                                     [](const TSpecialTrafo& T) { return T.Nr; },
                                                     LinkBranch<TSpecialTrafo>,
                                                     false,
                                                     true,
                                                     BoosterWithoutEarthing,
                                                     K93};
  ReadPosObjects<TSpecialTrafo>(
      R, false, [&](TFieldCursor& C, bool&) { return StartSpecialTrafo(R, C); },
      [&](std::string_view Tag, TFieldCursor& C, TSpecialTrafo& T, bool&) {
        if (Tag == "#2") {
          // An unknown kind code gives no kind, without an error.
          T.SpecialTrafoType->Soort = FileCodeToSpecialTrafoSoort(C.Int());
          ReadLayout<TSpecialTrafotype>(C, *T.SpecialTrafoType, kSpecialTrafotype, R.FileVersion());
        } else if (Tag == "#3") {
          // The tap table came with 9.2; an older line is ignored.
          if (R.AtLeast(K92)) ReadTapTable(R, C, T);
        } else {
          ReadBranchShared(R, Tag, C, T);
        }
      },
      [&](TOwned<TSpecialTrafo> T, bool Bad) { FinishObject(R, std::move(T), Bad, kFinish); });
}

void ReadThreeWindingsTransformerSection(TPosReader& R) {
  static constexpr TPosFinish<TDwTrafo> kFinish{DescribeObject<TDwTrafo>, CheckDwTrafo,
                                                [](const TDwTrafo& D) { return D.Nr; }, LinkDwTrafo};
  ReadPosObjects<TDwTrafo>(
      R, false, [&](TFieldCursor& C, bool&) { return StartDwTrafo(R, C); },
      [&](std::string_view Tag, TFieldCursor& C, TDwTrafo& D, bool&) {
        if (Tag == "#2")
          ReadDwTrafotypeRecord(R, C, *D.DwTrafotype);
        else
          ReadSharedPart(R, Tag, C, D, [&] { ReadDwTrafoPresentation(R, C, D); });
      },
      [&](TOwned<TDwTrafo> D, bool Bad) { FinishObject(R, std::move(D), Bad, kFinish); });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
