// The branch sections of the Dorv targets and the type parts that branch,
// connection and protection sections share. Keys are left out at their
// defaults, except where a reader would not give that value back for a
// missing key: there the key is written always.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/common/kwshared.h"
#include "formats/dorv/typekeys.h"
#include "formats/dorv/write/dwsections.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Type parts ----

template <class T>
void WriteTypeKeys(TKwWriter& W, const T& O, std::span<const TTypeKey<T>> Keys) {
  for (const TTypeKey<T>& K : Keys) {
    const std::string_view Key = W.Before(K.OtherBefore) ? K.OtherKey : K.Key;
    if (K.Always)
      W.WriteFloatField(Key, O.*K.Field);
    else
      W.WriteFloatFieldIfChanged(Key, O.*K.Field, 0);
  }
}

// The 16 points of a characteristic, "I1", "T1", "I2", ..., each key left
// out by itself when 0.
void WriteCurvePoints(TKwWriter& W, const TOffsetArray<double, 1, 16>& I, const TOffsetArray<double, 1, 16>& T) {
  for (int32_t n = 1; n <= 16; ++n) {
    W.WriteFloatFieldIfChanged(KwKey("I", n), I[n], 0);
    W.WriteFloatFieldIfChanged(KwKey("T", n), T[n], 0);
  }
}

// ---- Branches ----

std::string_view SectionHeader(int32_t Kind) {
  switch (Kind) {
    case Kabel: return "[CABLE]";
    case Trafo: return "[TRANSFORMER]";
    case SmoorSpoel: return "[REACTANCECOIL]";
    case SpecialTrafo: return "[SPECIAL TRANSFORMER]";
    case Link: return "[LINK]";
    default: return {};
  }
}

// The switch keys of the further conductors, side 1 then side 2: D8.7
// spells them with a capital H.
constexpr TVersionKey kHSwitchKeys[] = {
    {"SwitchState1_h1", "SwitchState1_H1", D88}, {"SwitchState1_h2", "SwitchState1_H2", D88},
    {"SwitchState1_h3", "SwitchState1_H3", D88}, {"SwitchState1_h4", "SwitchState1_H4", D88},
    {"SwitchState2_h1", "SwitchState2_H1", D88}, {"SwitchState2_h2", "SwitchState2_H2", D88},
    {"SwitchState2_h3", "SwitchState2_H3", D88}, {"SwitchState2_h4", "SwitchState2_H4", D88}};

// The protection keys and record tags per side; D8.7 spells them with a
// capital H.
struct TProtectionSpelling {
  TVersionKey Key, Fuse, Current;
};
constexpr TProtectionSpelling kProtectionSpellings[] = {
    {{"ProtectionType1_h", "ProtectionType1_H", D88},
     {"#FuseType1_h", "#FuseType1_H", D88},
     {"#CurrentType1_h", "#CurrentType1_H", D88}},
    {{"ProtectionType2_h", "ProtectionType2_H", D88},
     {"#FuseType2_h", "#FuseType2_H", D88},
     {"#CurrentType2_h", "#CurrentType2_H", D88}}};

void WriteCommonGeneral(TKwWriter& W, const TTak& T, int32_t Kind) {
  W.Tag("#General ");
  WriteKwObjectHead(W, T);
  WriteKwGuidOrEmpty(W, "Node1", T.FirstKnoop);
  WriteKwGuidOrEmpty(W, "Node2", T.SecKnoop);
  W.WriteStringFieldIfChanged("Name", T.Naam, "");
  W.WriteBitField("SwitchState1_L1", T.First_s_L1);
  W.WriteBitField("SwitchState1_L2", T.First_s_L2);
  W.WriteBitField("SwitchState1_L3", T.First_s_L3);
  W.WriteBitField("SwitchState1_N", T.First_s_N);
  W.WriteBitField("SwitchState1_PE", T.First_s_PE);
  W.WriteBitField("SwitchState2_L1", T.Sec_s_L1);
  W.WriteBitField("SwitchState2_L2", T.Sec_s_L2);
  W.WriteBitField("SwitchState2_L3", T.Sec_s_L3);
  W.WriteBitField("SwitchState2_N", T.Sec_s_N);
  W.WriteBitField("SwitchState2_PE", T.Sec_s_PE);
  W.WriteStringFieldIfChanged("FieldName1", T.FirstVeld, "");
  W.WriteStringFieldIfChanged("FieldName2", T.SecVeld, "");
  // A cable's is written at 0 too: the readers start a cable at 0.025.
  if (Kind == Kabel)
    W.WriteFloatField("FailureFrequency", T.Faalfrequentie);
  else
    W.WriteFloatFieldIfChanged("FailureFrequency", T.Faalfrequentie, 0);
}

// The further conductors of a link or cable: the eight switch states and,
// where the target stores them, the names of the protection types.
void WriteHConductorKeys(TKwWriter& W, const TDorvHGeleiders& H, bool Protections) {
  const bool s[] = {H.First_s_h1, H.First_s_h2, H.First_s_h3, H.First_s_h4,
                    H.Sec_s_h1,   H.Sec_s_h2,   H.Sec_s_h3,   H.Sec_s_h4};
  for (size_t I = 0; I < 8; ++I) W.WriteBitField(W.Key(kHSwitchKeys[I]), s[I]);
  if (!Protections) return;
  for (int32_t Side = 1; Side <= 2; ++Side) {
    const TDorvHBeveiligingen& A = Side == 1 ? H.First_h_Beveiligingtype : H.Sec_h_Beveiligingtype;
    for (int32_t I = 1; I <= 4; ++I) {
      const std::string Key = KwKey(W.Key(kProtectionSpellings[Side - 1].Key), I);
      if (const auto* F = DorvProtectionOf<TSmeltveiligheidType>(A[I]))
        W.WriteStringField(Key, F->Naam);
      else if (const auto* S = DorvProtectionOf<TStroomType>(A[I]))
        W.WriteStringField(Key, S->Naam);
    }
  }
}

// The protection-type records of a link or cable: side-1 fuse types, side-1
// current types, side-2 fuse types, side-2 current types, each by index.
void WriteProtectionRecords(TKwWriter& W, const TDorvHGeleiders& H) {
  for (int32_t Side = 1; Side <= 2; ++Side) {
    const TDorvHBeveiligingen& A = Side == 1 ? H.First_h_Beveiligingtype : H.Sec_h_Beveiligingtype;
    const TProtectionSpelling& S = kProtectionSpellings[Side - 1];
    for (int32_t I = 1; I <= 4; ++I)
      if (const auto* F = DorvProtectionOf<TSmeltveiligheidType>(A[I])) {
        W.Tag(KwKey(W.Key(S.Fuse), I) + " ");
        WriteFuseTypePart(W, *F);
      }
    for (int32_t I = 1; I <= 4; ++I)
      if (const auto* C = DorvProtectionOf<TStroomType>(A[I])) {
        W.Tag(KwKey(W.Key(S.Current), I) + " ");
        WriteCurrentProtectionTypePart(W, *C);
      }
  }
}

void WriteLinkPart(TKwWriter& W, const TLink& L) {
  // The protections of links from 8.8 on.
  const bool Protections = W.AtLeast(D88);
  WriteHConductorKeys(W, L, Protections);
  W.EndRecord();
  if (Protections) WriteProtectionRecords(W, L);
}

// The named k keys of a cable from D8.8 on (no N and PE), written always:
// the readers start a cable at the numbers 1 to 9.
struct TCableKKey {
  std::string_view Key;
  TDorvGeleider Conductor;
};
constexpr TCableKKey kCableKKeys[] = {{"L1", gL1}, {"L2", gL2}, {"L3", gL3}, {"h1", gH1},
                                      {"h2", gH2}, {"h3", gH3}, {"h4", gH4}};
// From 8.8 on the named k keys; D8.7 writes the nine numbered k keys instead,
// each unless it equals its number.
void WriteCableK(TKwWriter& W, const TKabel& K) {
  const TDorvGeleiderShortIntArray* Sides[] = {&K.First_k, &K.Sec_k};
  for (int32_t Side = 1; Side <= 2; ++Side) {
    const TDorvGeleiderShortIntArray& k = *Sides[Side - 1];
    const std::string Prefix = "k" + std::to_string(Side) + "_";
    if (W.AtLeast(D88)) {
      for (const TCableKKey& Row : kCableKKeys) W.WriteIntField(Prefix + std::string(Row.Key), k[Row.Conductor]);
    } else {
      for (int32_t n = 1; n <= 9; ++n)
        W.WriteIntFieldIfChanged(KwKey(Prefix, n), k[static_cast<TDorvGeleider>(gL1 + n - 1)], n);
    }
  }
}

// The connection groups along a cable, each its distances and count, then
// its home connection under "#CableConnection " with the name as plain
// quoted text. A group without home connection has nothing to write for
// its connections and fails the conversion rather than losing them.
void WriteCableConnections(TKwWriter& W, const TNetwerk& N, const TKabel& K) {
  for (const auto& Groep : K.Aansluitingen) {
    if (!Groep) continue;
    const TAansluiting* A = Groep->Aansluiting.get();
    if (A == nullptr)
      throw EConvertError("Cannot write the cable '" + K.Naam + "' (" + GUIDToString(K.GUID) +
                          "): a group of connections along it has no home connection");
    W.Tag("#CableConnections ");
    W.WriteIntField("FirstDistance", Groep->EersteAfstand);
    W.WriteIntField("BetweenDistance", Groep->TussenAfstand);
    // D8.7 has no remaining distance in a connection group.
    if (W.AtLeast(D88)) W.WriteIntField("RemainingDistance", Groep->ResterendeAfstand);
    W.WriteIntField("NumberOf", Groep->Aantal);
    W.EndRecord();
    W.Tag("#CableConnection ");
    W.WriteStringField("Name", A->Naam);
    W.WriteBoolField("s_L1", A->s_L1);
    W.WriteBoolField("s_L2", A->s_L2);
    W.WriteBoolField("s_L3", A->s_L3);
    W.WriteBoolField("s_N", A->s_N);
    W.WriteStringFieldIfChanged("FieldName", A->Veld, "");
    WriteAansluitingParts(W, N, *A);
  }
}

void WriteCablePart(TKwWriter& W, const TNetwerk& N, const TKabel& K) {
  W.WriteBoolFieldIfChanged("New", K.Nieuw, false);
  // "LoadrateMax" from 8.8 on.
  if (W.AtLeast(D88)) W.WriteFloatFieldIfChanged("LoadrateMax", K.EigenBmax, 0);
  WriteCableK(W, K);
  WriteHConductorKeys(W, K, true);
  W.EndRecord();
  for (const auto& Deel : K.Kabeldelen) {
    if (!Deel) continue;
    const TKabeltype& Type = KwTypeOrBlank(Deel->Kabeltype);
    W.Tag("#CablePart ");
    W.WriteFloatField("Length", Deel->Lengte);
    W.WriteStringFieldIfChanged("CableType", Type.Naam, "");
    W.EndRecord();
    W.Tag("#CableType ");
    WriteCableTypePart(W, Type);
    if (!Deel->GeoSerie.empty()) {
      W.Tag("#GeoCablePart ");
      W.WriteCoordinates(Deel->GeoSerie);
      W.EndRecord();
    }
  }
  WriteProtectionRecords(W, K);
  WriteCableConnections(W, N, K);
}

// D8.7 writes a tap position as an integer (rounded, halves to the even
// one); the others write the number as it is.
void WriteTapPosition(TKwWriter& W, double Value) {
  if (W.Before(D88))
    W.WriteIntField("TapPosition", KwTapPositionAsInt(Value));
  else
    W.WriteFloatField("TapPosition", Value);
}

// The text of a winding connection; no key for a value outside the table.
void WriteWindingConnection(TKwWriter& W, std::string_view Key, TSchakeling Schakeling) {
  if (Schakeling <= sZN) W.WriteStringField(Key, SchakelingToText(Schakeling));
}

// The readers start a control at measuring side 2 and the limits P< -100 and
// P> 100: those keys are written at 0 too.
template <class TRegeling>
void WriteControlTail(TKwWriter& W, const TRegeling& R, int32_t Pmin1, double Umin1, int32_t Pmax1, double Umax1) {
  W.WriteFloatFieldIfChanged("Setpoint", R.Uset, 0);
  W.WriteFloatFieldIfChanged("Deadband", R.Uband, 0);
  W.WriteIntFieldIfChanged("ControlSort", R.InstellingSoort, 0);
  W.WriteFloatFieldIfChanged("Rc", R.Rc, 0);
  W.WriteFloatFieldIfChanged("Xc", R.Xc, 0);
  W.WriteBoolField("CompoundingAtGeneration", R.Terugc);
  W.WriteIntField("Pmin1", Pmin1);
  W.WriteFloatFieldIfChanged("Umin1", Umin1, 0);
  W.WriteIntField("Pmax1", Pmax1);
  W.WriteFloatFieldIfChanged("Umax1", Umax1, 0);
  W.EndRecord();
}

void WriteTrafoPart(TKwWriter& W, const TTrafo& T) {
  const TTrafotype& Type = KwTypeOrBlank(T.TrafoType);
  W.WriteStringFieldIfChanged("TransformerType", Type.Naam, "");
  W.WriteBitField("SwitchState_N_PE", T.s_N_PE);
  W.WriteBitField("SwitchState_PE_e", T.s_PE_a);
  W.WriteFloatFieldIfChanged("Re", T.Ra, 0);
  WriteTapPosition(W, T.Trapstand);
  W.WriteIntFieldIfChanged("ClockNumber", T.Klok_, 0);
  W.WriteFloatFieldIfChanged("LoadrateMax", T.EigenBmax, 0);
  W.EndRecord();

  const TTrafoSpanningsRegeling& R = T.SpanningsRegeling;
  W.Tag("#VoltageControl ");
  W.WriteBoolFieldIfChanged("OwnControl", R.EigenAanwezig, false);
  W.WriteIntFieldIfChanged("ControlStatus", R.Status, 0);
  W.WriteIntField("MeasureSide", R.Meetzijde);
  if (R.RegelKnooppunt != nullptr) W.WriteGuidField("ControlNode", R.RegelKnooppunt->GUID);
  const TTrafoBelastingafhankelijk& B = R.Belastingafhankelijk[1];
  WriteControlTail(W, R, B.Pmin[1], B.Umin[1], B.Pmax[1], B.Umax[1]);

  W.Tag("#TransformerType ");
  W.WriteStringFieldIfChanged("ShortName", Type.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Snom", Type.Snom, 0);
  W.WriteFloatFieldIfChanged("Unom1", Type.Unom1, 0);
  W.WriteFloatFieldIfChanged("Unom2", Type.Unom2, 0);
  W.WriteFloatFieldIfChanged("Uk", Type.Uk, 0);
  W.WriteFloatFieldIfChanged("Pk", Type.Pk, 0);
  W.WriteFloatFieldIfChanged("Po", Type.Pnul, 0);
  W.WriteFloatFieldIfChanged("Io", Type.Inul, 0);
  W.WriteFloatFieldIfChanged("R0", Type.R0, 0);
  W.WriteFloatFieldIfChanged("Z0", Type.Z0, 0);
  W.WriteFloatFieldIfChanged("Ik2s", Type.Ik2s, 0);
  WriteWindingConnection(W, "WindingConnection1", Type.Schak1);
  WriteWindingConnection(W, "WindingConnection2", Type.Schak2);
  W.WriteIntField("ClockNumber", Type.Klok);
  W.WriteIntField("TapSide", Type.Tapzijde);
  W.WriteFloatFieldIfChanged("TapSize", Type.Tapgrootte, 0);
  W.WriteIntField("TapMin", Type.Tapmin);
  W.WriteIntField("TapNom", Type.Tapnom);
  W.WriteIntField("TapMax", Type.Tapmax);
  W.WriteFloatFieldIfChanged("Ki", Type.Ki, 0);
  W.WriteFloatFieldIfChanged("Tau", Type.Tau, 0);
  W.WriteBoolFieldIfChanged("Controllable", Type.Regelbaar, false);
  W.EndRecord();
}

// A special transformer type's float keys after "ShortName", in file order.
constexpr TTypeKey<TSpecialTrafotype> kSpecialTypeKeys[] = {
    {"Snom", &TSpecialTrafotype::Snom},         {"Unom1", &TSpecialTrafotype::Unom1},
    {"Unom2", &TSpecialTrafotype::Unom2},       {"Ukmin", &TSpecialTrafotype::Ukmin},
    {"Uknom", &TSpecialTrafotype::Uknom},       {"Ukmax", &TSpecialTrafotype::Ukmax},
    {"Pkmin", &TSpecialTrafotype::Pkmin},       {"Pknom", &TSpecialTrafotype::Pknom},
    {"Pkmax", &TSpecialTrafotype::Pkmax},       {"Po", &TSpecialTrafotype::Pnul},
    {"Io", &TSpecialTrafotype::Inul},           {"R0", &TSpecialTrafotype::R0},
    {"Z0", &TSpecialTrafotype::Z0},             {"R0URomin", &TSpecialTrafotype::R0URomin},
    {"R0URonom", &TSpecialTrafotype::R0URonom}, {"R0URomax", &TSpecialTrafotype::R0URomax},
    {"Z0URomin", &TSpecialTrafotype::Z0URomin}, {"Z0URonom", &TSpecialTrafotype::Z0URonom},
    {"Z0URomax", &TSpecialTrafotype::Z0URomax}, {"R0URkmin", &TSpecialTrafotype::R0URkmin},
    {"R0URknom", &TSpecialTrafotype::R0URknom}, {"R0URkmax", &TSpecialTrafotype::R0URkmax},
    {"Z0URkmin", &TSpecialTrafotype::Z0URkmin}, {"Z0URknom", &TSpecialTrafotype::Z0URknom},
    {"Z0URkmax", &TSpecialTrafotype::Z0URkmax}, {"R0RUkmin", &TSpecialTrafotype::R0RUkmin},
    {"R0RUknom", &TSpecialTrafotype::R0RUknom}, {"R0RUkmax", &TSpecialTrafotype::R0RUkmax},
    {"Z0RUkmin", &TSpecialTrafotype::Z0RUkmin}, {"Z0RUknom", &TSpecialTrafotype::Z0RUknom},
    {"Z0RUkmax", &TSpecialTrafotype::Z0RUkmax}, {"Ik2s", &TSpecialTrafotype::Ik2s},
};

void WriteSpecialTrafoPart(TKwWriter& W, const TSpecialTrafo& T) {
  const TSpecialTrafotype& Type = KwTypeOrBlank(T.SpecialTrafoType);
  W.WriteStringFieldIfChanged("SpecialTransformerType", Type.Naam, "");
  W.WriteBoolFieldIfChanged("SwitchState_N_PE", T.s_N_PE, false);
  W.WriteBoolFieldIfChanged("SwitchState_PE_e", T.s_PE_a, false);
  W.WriteFloatFieldIfChanged("Re", T.Ra, 0);
  WriteTapPosition(W, T.Trapstand);
  W.EndRecord();

  // The readers start a control present, with status 1: "Present" is written
  // always, "Status" as True for 1 and False for 0. Any other status has no
  // Boolean form and writes no key.
  const TSpecialTrafoSpanningsRegeling& R = T.SpanningsRegeling;
  W.Tag("#VoltageControl ");
  W.WriteBoolField("Present", R.EigenAanwezig);
  if (R.Status == 1 || R.Status == 0) W.WriteBoolField("Status", R.Status == 1);
  W.WriteIntField("MeasureSide", R.Meetzijde);
  WriteControlTail(W, R, R.Pmin[1], R.Umin[1], R.Pmax[1], R.Umax[1]);

  W.Tag("#SpecialTransformerType ");
  // A sort outside the table has no code and writes no key.
  if (Type.Soort <= stScheefRT) W.WriteIntField("Sort", SpecialTrafoSoortToFileCode(Type.Soort));
  W.WriteStringFieldIfChanged("ShortName", Type.ShortNaam, "");
  WriteTypeKeys<TSpecialTrafotype>(W, Type, kSpecialTypeKeys);
  W.WriteIntField("TapSide", Type.Tapzijde);
  W.WriteFloatFieldIfChanged("TapSize", Type.Tapgrootte, 0);
  W.WriteIntField("TapMin", Type.Tapmin);
  W.WriteIntField("TapNom", Type.Tapnom);
  W.WriteIntField("TapMax", Type.Tapmax);
  W.EndRecord();
}

void WriteReactanceCoilPart(TKwWriter& W, const TSmoorSpoel& S) {
  const TSmoorSpoelType& Type = KwTypeOrBlank(S.SmoorSpoelType);
  W.WriteStringFieldIfChanged("ReactanceCoilType", Type.Naam, "");
  W.EndRecord();
  WriteKwReactanceCoilType(W, Type);
}

void WriteBranch(TKwWriter& W, const TNetwerk& N, const TTak& T, int32_t Kind) {
  WriteCommonGeneral(W, T, Kind);
  switch (Kind) {
    case Link: WriteLinkPart(W, *CheckedCast<TLink>(&T)); break;
    case Kabel: WriteCablePart(W, N, *CheckedCast<TKabel>(&T)); break;
    case Trafo: WriteTrafoPart(W, *CheckedCast<TTrafo>(&T)); break;
    case SpecialTrafo: WriteSpecialTrafoPart(W, *CheckedCast<TSpecialTrafo>(&T)); break;
    case SmoorSpoel: WriteReactanceCoilPart(W, *CheckedCast<TSmoorSpoel>(&T)); break;
    default: W.EndRecord(); break;
  }
  WriteKwBranchTrailer(W, T);
}

}  // namespace

void WriteCableTypePart(TKwWriter& W, const TKabeltype& T) {
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  WriteTypeKeys<TKabeltype>(W, T, kCableTypeKeys);
  W.WriteFloatFieldIfChanged("R_c/R_n", T.Nul, 1);
  W.EndRecord();
}

void WriteFuseTypePart(TKwWriter& W, const TSmeltveiligheidType& T) {
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  WriteCurvePoints(W, T.I, T.t);
  W.EndRecord();
}

void WriteCurrentProtectionTypePart(TKwWriter& W, const TStroomType& T) {
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteIntFieldIfChanged("SettingSort", T.InstellingSoort, 0);
  if (T.InstellingSoort == 0)
    WriteCurvePoints(W, T.I, T.t);
  else
    WriteTypeKeys<TStroomType>(W, T, SettingKeys(T.InstellingSoort));
  W.EndRecord();
}

void WriteBranches(TKwWriter& W, const TNetwerk& N, int32_t Kind) {
  const std::string_view Header = SectionHeader(Kind);
  if (Header.empty()) return;
  const TTakSoort Soort = static_cast<TTakSoort>(Kind);
  WriteKwObjectSection(
      W, Header, AnyTak(N, MakeSoortSet({Soort})), N.TakLijst, [&](const TTak* T) { return GetTakSoort(T) != Kind || IsTakDeleted(T); },
      KwNever, [&](const TTak& T) { WriteBranch(W, N, T, Kind); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
