// The loads spread along a cable in the Dorv positional files of 7.8 to 7.15,
// read in two forms with one set of layouts: as records of sections of their
// own, each naming its cable by number (7.8 to 7.13: [CABLE LOAD], [CABLE SA],
// [CABLE PL], [CABLE PV] and, in 7.13, [CABLE HEATPUMP]), and as records of
// the cable itself, "#21" to "#29" (7.14 and 7.15). Behind the cable number
// the fields are the same in both. What differs is the completion: a section
// record is judged on its own (the kind's noun and "invalid value;", or
// ": kabel onbekend" when its number names no cable read so far) and then
// hung on its cable; a cable record is appended to its cable at once, and a
// bad value in it rejects the cable with all its loads. The loads become
// connection groups along their cable later: after the last line in 7.8 to
// 7.13, at the cable's finish in 7.14 and 7.15.
//
// The loads are no network objects: no number, no check, no presentation.
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "formats/dorv/read/oudconvert.h"
#include "formats/common/kwreader.h"
#include "formats/dorv/read/possections.h"
#include "typelib/dorvtypen.h"
#include "typelib/product_alias.h"

namespace norvath::inline NORVATH_PRODUCT::dpos {

namespace {

// A profile by number (the built-in numbers, then the profiles read so far;
// none for another number). From 7.10 on the default profile stands for the
// evening or the midday profile, as Replace says.
void ReadProfile(TPosReader& R, TFieldCursor& C, TPatroon*& Patroon, void (*Replace)(TNetwerk&, TPatroon*&)) {
  Patroon = PatroonByNumber(R.Tables(), C.Int());
  if (R.AtLeast(D710)) Replace(R.Netwerk, Patroon);
}

// A value the conversion will compute from the record: one beyond the range
// of a number is a bad value of the record, so none is ever stored.
void FlagUnlessFinite(double Value, bool& Bad) {
  if (!std::isfinite(Value)) Bad = true;
}

// The distance along the cable and the count every group kind starts with.
template <class T>
constexpr TPosField<T> kGroupHead[] = {{frSmall, &T::Afstand}, {frSmall, &T::Aantal}};

constexpr TPosField<TKabelBelasting> kBelastingHead[] = {{frSmall, &TKabelBelasting::Afstand},
                                                         {frFloat, &TKabelBelasting::G}};
constexpr TPosField<TKabelSA> kSAFasen[] = {{frShort, &TKabelSA::Fasen}};
constexpr TPosField<TKabelOV> kOVFasen[] = {{frShort, &TKabelOV::Fasen}};
constexpr TPosField<TKabelPV> kPV[] = {
    {frFloat, &TKabelPV::Pnom},   {frFloat, &TKabelPV::Orientatie}, {frFloat, &TKabelPV::Helling},
    {frFloat, &TKabelPV::Cosref}, {frShort, &TKabelPV::Fasen},
};
constexpr TPosField<TKabelWarmtepomp> kWarmtepompTail[] = {{frFloat, &TKabelWarmtepomp::Woonoppervlakte},
                                                           {frFloat, &TKabelWarmtepomp::Cosnom}};
constexpr TPosField<TKabelLaadpunt> kLaadpuntP[] = {{frFloat, &TKabelLaadpunt::P}};
constexpr TPosField<TKabelKoken> kKokenP[] = {{frFloat, &TKabelKoken::P}};

template <class T>
void ReadRows(TPosReader& R, TFieldCursor& C, T& B, std::span<const TPosField<T>> Rows) {
  ReadLayout<T>(C, B, Rows, R.FileVersion());
}

// ---- The layouts behind the cable number ----

// The conversion multiplies each of the twelve powers by G.
void ReadBelasting(TPosReader& R, TFieldCursor& C, TKabelBelasting& B) {
  ReadRows<TKabelBelasting>(R, C, B, kBelastingHead);
  TFaseVermogens& powers = B;
  ReadLayout<TFaseVermogens>(C, powers, kFaseVermogens, R.FileVersion());
  B.GedragSoort = static_cast<TBelastingGedragSoort>(C.LowByte());
  B.Groei = GroeiByNumber(R.Tables(), C.Int());
  ReadProfile(R, C, B.Patroon, ReplaceDefaultPatroonByAvond);
  for (const TPosField<TFaseVermogens>& row : kFaseVermogens)
    FlagUnlessFinite(powers.*std::get<double TFaseVermogens::*>(row.Target) * B.G, C.Bad);
}

void ReadSA(TPosReader& R, TFieldCursor& C, TKabelSA& B) {
  ReadRows<TKabelSA>(R, C, B, kGroupHead<TKabelSA>);
  ReadRows<TKabelSA>(R, C, B, kSAFasen);
  B.Groei = GroeiByNumber(R.Tables(), C.Int());
  ReadProfile(R, C, B.Patroon[1], ReplaceDefaultPatroonByAvond);
  ReadProfile(R, C, B.Patroon[2], ReplaceDefaultPatroonByMiddag);
  B.Belastingtype->Naam = C.Text();
}

// The two value sets of the load type; a later record overwrites an earlier
// one. The conversion works out each set's powers for one customer.
void ReadSAType(TFieldCursor& C, TKabelSA& B) {
  TBelastingType& t = *B.Belastingtype;
  for (int32_t i = 1; i <= 2; ++i) {
    t.Cosinus[i] = C.Float();
    t.JaarVerbruik[i] = C.Float();
    t.Alfa[i] = C.Float();
    t.Beta[i] = C.Float();
  }
  for (int32_t i = 1; i <= 2; ++i) {
    double p = 0;
    double q = 0;
    StrandAxelssonPQ(&t, i, 1, p, q);
    FlagUnlessFinite(p, C.Bad);
    FlagUnlessFinite(q, C.Bad);
  }
}

// A lamp type of the library of that name (none in these builds) is copied
// over the group's own; a name that stands for no type is not looked up.
void ReadOV(TPosReader& R, TFieldCursor& C, TKabelOV& B) {
  ReadRows<TKabelOV>(R, C, B, kGroupHead<TKabelOV>);
  ReadRows<TKabelOV>(R, C, B, kOVFasen);
  B.OVType->Naam = C.Text();
  OfferLibraryType(*B.OVType, FindOVType, CopyOVType);
}

// The third value is read and not kept.
void ReadOVType(TFieldCursor& C, TKabelOV& B) {
  TOVType& t = *B.OVType;
  t.Unom = C.Float();
  t.Inom = C.Float();
  C.Float();
  t.Cosnom = C.Float();
}

void ReadPV(TPosReader& R, TFieldCursor& C, TKabelPV& B) {
  ReadRows<TKabelPV>(R, C, B, kGroupHead<TKabelPV>);
  ReadRows<TKabelPV>(R, C, B, kPV);
}

// The kind and the house type keep the integer's low byte.
void ReadWarmtepomp(TPosReader& R, TFieldCursor& C, TKabelWarmtepomp& B) {
  ReadRows<TKabelWarmtepomp>(R, C, B, kGroupHead<TKabelWarmtepomp>);
  B.Soort = static_cast<TWarmtepompsoort>(C.LowByte());
  B.Woningtype = static_cast<TWoningtype>(C.LowByte());
  ReadRows<TKabelWarmtepomp>(R, C, B, kWarmtepompTail);
  ReadProfile(R, C, B.Patroon, ReplaceDefaultPatroonByAvond);
}

// 7.15 ends the record with the connection value, 0 when missing or no
// number; 7.14 keeps the factory's 0 and passes a fifth token over.
void ReadLaadpunt(TPosReader& R, TFieldCursor& C, TKabelLaadpunt& B) {
  ReadRows<TKabelLaadpunt>(R, C, B, kGroupHead<TKabelLaadpunt>);
  ReadRows<TKabelLaadpunt>(R, C, B, kLaadpuntP);
  ReadProfile(R, C, B.Patroon, ReplaceDefaultPatroonByAvond);
  if (R.AtLeast(D715)) B.V = C.IntOrZero();
}

void ReadKoken(TPosReader& R, TFieldCursor& C, TKabelKoken& B) {
  ReadRows<TKabelKoken>(R, C, B, kGroupHead<TKabelKoken>);
  ReadRows<TKabelKoken>(R, C, B, kKokenP);
}

// ---- Sections of their own ----

// A section of loads of one kind. "#1" finishes the load before it and
// starts the next: its cable by number, looked up once here (a cable later
// in the file, a rejected one and a number outside 1..299999 give none),
// then the kind's layout. Second reads the section's "#2" into the current
// load (nil: the section knows no "#2"); every other tag is passed over.
template <class T>
void ReadCableLoadRecords(TPosReader& R, TOwned<T> (*Create)(), void (*Fields)(TPosReader&, TFieldCursor&, T&),
                          void (*Second)(TFieldCursor&, T&) = nullptr) {
  TKabel* kabel = nullptr;
  ReadPosObjects<T>(
      R, false,
      [&](TFieldCursor& C, bool&) {
        kabel = KabelByNumber(R.Tables(), C.Int());
        TOwned<T> b = Create();
        Fields(R, C, *b);
        return b;
      },
      [&](std::string_view Tag, TFieldCursor& C, T& B, bool&) {
        if (Second != nullptr && Tag == "#2") Second(C, B);
      },
      [&](TOwned<T> B, bool Bad) {
        // The bad value is tested first, so a record with both faults reports
        // only that.
        if (Bad)
          R.Fail(InvalidValueMessage(KabelOudeBelastingNoun(B.get())));
        else if (kabel == nullptr)
          R.Fail(KabelOudeBelastingNoun(B.get()) + ": kabel onbekend");
        else
          kabel->OudeVerdeeldeBelastingen.push_back(std::move(B));
        kabel = nullptr;
      });
}

// ---- Records of the cable ----

// A new load of the cable, appended to its list as soon as its fields are
// read, so the list keeps the file order.
template <class T>
T* AppendLoad(TPosReader& R, TFieldCursor& C, TKabel& K, TOwned<T> (*Create)(),
              void (*Fields)(TPosReader&, TFieldCursor&, T&)) {
  TOwned<T> b = Create();
  Fields(R, C, *b);
  T* raw = b.get();
  K.OudeVerdeeldeBelastingen.push_back(std::move(b));
  return raw;
}

}  // namespace

void ReadCableLoadSection(TPosReader& R) { ReadCableLoadRecords<TKabelBelasting>(R, CreateKabelBelasting, ReadBelasting); }
void ReadCableSASection(TPosReader& R) { ReadCableLoadRecords<TKabelSA>(R, CreateKabelSA, ReadSA, ReadSAType); }
void ReadCablePLSection(TPosReader& R) { ReadCableLoadRecords<TKabelOV>(R, CreateKabelOV, ReadOV, ReadOVType); }
void ReadCablePVSection(TPosReader& R) { ReadCableLoadRecords<TKabelPV>(R, CreateKabelPV, ReadPV); }
void ReadCableHeatpumpSection(TPosReader& R) {
  ReadCableLoadRecords<TKabelWarmtepomp>(R, CreateKabelWarmtepomp, ReadWarmtepomp);
}

bool ReadCableLoadRecord(TPosReader& R, std::string_view Tag, TFieldCursor& C, TKabel& K, TCableLoadGroups& Groups) {
  if (!R.Between(D714, D715) || Tag.size() != 3 || Tag.substr(0, 2) != "#2" || Tag[2] < '1' ||
      Tag[2] > '9')
    return false;
  switch (Tag[2]) {
    case '1': AppendLoad<TKabelBelasting>(R, C, K, CreateKabelBelasting, ReadBelasting); break;
    case '2': Groups.SA = AppendLoad<TKabelSA>(R, C, K, CreateKabelSA, ReadSA); break;
    case '3':
      if (Groups.SA != nullptr) ReadSAType(C, *Groups.SA);
      break;
    case '4': Groups.OV = AppendLoad<TKabelOV>(R, C, K, CreateKabelOV, ReadOV); break;
    case '5':
      if (Groups.OV != nullptr) ReadOVType(C, *Groups.OV);
      break;
    case '6': AppendLoad<TKabelPV>(R, C, K, CreateKabelPV, ReadPV); break;
    case '7': AppendLoad<TKabelWarmtepomp>(R, C, K, CreateKabelWarmtepomp, ReadWarmtepomp); break;
    case '8': AppendLoad<TKabelLaadpunt>(R, C, K, CreateKabelLaadpunt, ReadLaadpunt); break;
    default: AppendLoad<TKabelKoken>(R, C, K, CreateKabelKoken, ReadKoken); break;
  }
  return true;
}

}  // namespace norvath::inline NORVATH_PRODUCT::dpos
