// The positional branch records every branch section shares (the head of
// "#1", the presentation "#9", the extra line and the note) and the section
// readers of links and lines, for every positional version; the differences
// are layout rows and guards on the version index.
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/posversions.h"
#include "model/nieuw.h"

namespace norvath::inline NORVATH_PRODUCT::pos {

namespace {

constexpr TPosField<TTak> kTakStart[] = {
    {frInt, &TTak::Nr}, {frFloat, &TTak::Creatietijd}, {frWord, &TTak::Mutatiedatum}, {frWord, &TTak::Revisiedatum},
    {frBool, &TTak::Variant},
};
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

constexpr TPosField<TTakPresentatie> kTakPresentatie[] = {
    {frInt, &TTakPresentatie::Kleur},           {frSmall, &TTakPresentatie::Grootte},
    {frShort, &TTakPresentatie::Dikte},         {frShort, &TTakPresentatie::Stijl},
    {frInt, &TTakPresentatie::TekstKleur},      {frSmall, &TTakPresentatie::TekstGrootte},
    {frText, &TTakPresentatie::Lettertype},     {frShort, &TTakPresentatie::TekstStijl},
    {frBool, &TTakPresentatie::GeenTekst},      {frBool, &TTakPresentatie::TekstOpDeKop},
    {frInt, &TTakPresentatie::FirstStringsX},   {frInt, &TTakPresentatie::FirstStringsY},
    {frInt, &TTakPresentatie::SecStringsX},     {frInt, &TTakPresentatie::SecStringsY},
    {frInt, &TTakPresentatie::MidStringsX},     {frInt, &TTakPresentatie::MidStringsY},
    {frInt, &TTakPresentatie::StoringStringsX}, {frInt, &TTakPresentatie::StoringStringsY},
    {frInt, &TTakPresentatie::NotitieX},        {frInt, &TTakPresentatie::NotitieY},
    {frBool, &TTakPresentatie::FirstVlagOmgekeerd}, {frBool, &TTakPresentatie::SecVlagOmgekeerd},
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

constexpr TPosField<TVerbinding> kVerbindingTail[] = {{frBool, &TVerbinding::Weerstandsymbool}};

constexpr TPosField<TVerbindingdeel> kDeelImpedances[] = {
    {frFloat, &TVerbindingdeel::R},  {frFloat, &TVerbindingdeel::X},  {frFloat, &TVerbindingdeel::C},
    {frFloat, &TVerbindingdeel::R0}, {frFloat, &TVerbindingdeel::X0}, {frFloat, &TVerbindingdeel::C0},
};
constexpr TPosField<TVerbindingdeel> kDeelRest[] = {
    {frFloat, &TVerbindingdeel::Ik1s},  {frFloat, &TVerbindingdeel::TR},     {frFloat, &TVerbindingdeel::TInom},
    {frFloat, &TVerbindingdeel::TIk1s}, {frFloat, &TVerbindingdeel::Lengte}, {frText, &TVerbindingdeel::Omschrijving},
};

// A line part: the three rated currents merged into one, the dropped ones
// noted on the line.
void ReadVerbindingdeel(TPosReader& R, TFieldCursor& C, TVerbinding& V) {
  TVerbindingdeel& d = *AddVerbindingdeel(&V);
  ReadLayout<TVerbindingdeel>(C, d, kDeelImpedances, R.Version.Index);
  const double i1 = C.Float();
  const double i2 = C.Float();
  const double i3 = C.Float();
  d.Inom = MergeInom(V, i1, i2, i3);
  ReadLayout<TVerbindingdeel>(C, d, kDeelRest, R.Version.Index);
}

// A joint with its own geographic point; 9.4 takes the year from the type
// text and has no failure frequency.
void ReadMof(TPosReader& R, TFieldCursor& C, TOwnedList<TMof>& Moffen) {
  auto mof = std::make_unique<TMof>();
  mof->GeoPunt = std::make_unique<TGeoPunt>();
  mof->GeoPunt->X = C.Float();
  mof->GeoPunt->Y = C.Float();
  mof->Type_ = C.Text();
  if (R.AtLeast(kPosK95)) {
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

void ReadBranchHead(TPosReader& R, TFieldCursor& C, TTak& Tak) {
  ReadLayout<TTak>(C, Tak, kTakStart, R.Version.Index);
  // Nodes are found at once: a node later in the file is none.
  Tak.FirstKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  Tak.SecKnoop = KnooppuntByNumber(R.Tables(), C.Int());
  ReadLayout<TTak>(C, Tak, kTakNaam, R.Version.Index);
  // Only "1" closes a side, without any error for another text.
  Tak.FirstClosed = TextIsOne(C.Text());
  Tak.SecClosed = TextIsOne(C.Text());
  ReadLayout<TTak>(C, Tak, kTakRest, R.Version.Index);
}

void ReadBranchPresentation(TPosReader& R, TFieldCursor& C, TTak& Tak) {
  TTakPresentatie* p = AddTakPresentatie(&Tak, nullptr);
  p->Sheet = PresentationSheet(R, C);
  ReadLayout<TTakPresentatie>(C, *p, kTakPresentatie, R.Version.Index);
  // A third corner list is read and dropped.
  ReadHoekPunten(C.Rest(), &p->FirstHoeken, &p->SecHoeken, nullptr, C.Bad);
  PlaceBranchPresentation(*p, Tak);
}

bool ReadBranchShared(TPosReader& R, std::string_view Tag, TFieldCursor& C, TTak& Tak) {
  return ReadSharedPart(R, Tag, C, Tak, [&] { ReadBranchPresentation(R, C, Tak); });
}

void ReadLinkSection(TPosReader& R) {
  static constexpr TPosFinish<TLink> kFinish{DescribeBranch<TLink>, CheckLink,
                                             [](const TLink& L) { return L.Nr; }, LinkBranch<TLink>};
  ReadPosObjects<TLink>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        TOwned<TLink> l = CreateLink(&R.Netwerk, nullptr, nullptr);
        ReadBranchHead(R, C, *l);
        ReadLayout<TLink>(C, *l, kLinkTail, R.Version.Index);
        if (l->Beperkt) ReadLayout<TLink>(C, *l, kLinkLimits, R.Version.Index);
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
        ReadLayout<TVerbinding>(C, *v, kVerbindingTail, R.Version.Index);
        return v;
      },
      [&](std::string_view Tag, TFieldCursor& C, TVerbinding& V, bool&) {
        if (Tag == "#2") {
          ReadVerbindingdeel(R, C, V);
        } else if (Tag == "#4") {
          if (R.Option == 0) ReadMof(R, C, V.Moffen);
        } else if (Tag == "#7") {
          // A series stays also when it is empty.
          if (R.Option == 0) ReadCoordinates(C, V.GeoSeriesLijst.emplace_back(), false);
        } else {
          ReadBranchShared(R, Tag, C, V);
        }
      },
      [&](TOwned<TVerbinding> V, bool Bad) { FinishObject(R, std::move(V), Bad, kFinish); });
}

}  // namespace norvath::inline NORVATH_PRODUCT::pos
