// The positional branch records every branch section shares (the head of
// "#1", the presentation "#9", the extra line and the note) and the section
// readers of links and lines, for every positional version; the differences
// are layout rows and guards on the version index.
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/possections.h"
#include "model/nieuw.h"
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

}  // namespace norvath::inline NORVATH_PRODUCT::pos
