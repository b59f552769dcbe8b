// What the Ketmar section writers share beyond the common helpers
// (formats/common/kwshared.h): transformer windings, icons, differential
// protection and transformer types.
#pragma once

#include <string>
#include <string_view>

#include "formats/common/kwshared.h"
#include "formats/ketmar/write/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

// The winding word of a transformer side; from 9.8 on a second or third
// side in lower case ("?" stays), in 9.7 as the word stands.
inline std::string KwWindingWord(const TKwWriter& W, TSchakeling Schakeling, bool LaterSide) {
  const std::string Word = SchakelingToText(Schakeling);
  return LaterSide && W.AtLeast(K98) ? AsciiLowerCase(Word) : Word;
}

// The "#Icon " record of a node or element, only when the icon has a text.
template <class TIcoon>
void WriteKwIcon(TKwWriter& W, const TIcoon& I) {
  if (I.Tekst.empty()) return;
  W.Tag("#Icon ");
  W.WriteStringFieldIfChanged("Text", I.Tekst, "");
  W.WriteColorField("TextColor", I.TekstKleur);
  W.WriteColorField("BackgroundColor", I.AchtergrondKleur);
  W.WriteIntField("Shape", I.Vorm);
  W.WriteIntField("Size", I.Grootte);
  W.EndRecord();
}

// The type keys of a differential protection, from the name to "dId". The
// node record names the type "TypeName" and its times "t>", the circuit
// breaker "Name" and "T>".
inline void WriteKwDifferentialType(TKwWriter& W, const RDifferentiaalType& T, std::string_view NameKey,
                                    std::string_view TimeLetter) {
  const std::string Time(TimeLetter);
  W.WriteStringFieldIfChanged(NameKey, T.Naam, "");
  W.WriteFloatFieldIfChanged("Tinput", T.Tinput, 0);
  W.WriteFloatFieldIfChanged("Toutput", T.Toutput, 0);
  W.WriteIntField("SettingSort", T.InstellingSoort);
  W.WriteFloatField("dI>", T.dIgroot);
  W.WriteFloatField(Time + ">", T.Tgroot);
  W.WriteFloatField("dI>>", T.dIgroter);
  W.WriteFloatField(Time + ">>", T.Tgroter);
  W.WriteFloatField("m", T.m);
  // The readers start the differential type with a dId of 20.
  W.WriteFloatField("dId", T.dId);
}

// The "#TransformerType " record. A branch transformer writes the whole type;
// a transformer load (Full false) only its short name, rating, voltages, Uk,
// Pk, Po, windings, clock number and taps.
inline void WriteKwTrafoType(TKwWriter& W, const TTrafotype& T, bool Full) {
  W.Tag("#TransformerType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Snom", T.Snom, 0);
  W.WriteFloatFieldIfChanged("Unom1", T.Unom1, 0);
  W.WriteFloatFieldIfChanged("Unom2", T.Unom2, 0);
  // The minimum and maximum Uk and Pk from 9.10 on.
  const bool Range = Full && W.AtLeast(K910);
  if (Range) W.WriteFloatFieldIfChanged("Ukmin", T.Ukmin, 0);
  W.WriteFloatFieldIfChanged("Uk", T.Uk, 0);
  if (Range) {
    W.WriteFloatFieldIfChanged("Ukmax", T.Ukmax, 0);
    W.WriteFloatFieldIfChanged("Pkmin", T.Pkmin, 0);
  }
  W.WriteFloatFieldIfChanged("Pk", T.Pk, 0);
  if (Range) W.WriteFloatFieldIfChanged("Pkmax", T.Pkmax, 0);
  W.WriteFloatFieldIfChanged("Po", T.Pnul, 0);
  if (Full) {
    W.WriteFloatFieldIfChanged("Io", T.Inul, 0);
    W.WriteFloatFieldIfChanged("R0", T.R0, 0);
    W.WriteFloatFieldIfChanged("Z0", T.Z0, 0);
    W.WriteIntFieldIfChanged("Side_Z0", T.Zijde_Z0, 0);
    W.WriteFloatFieldIfChanged("Ik2s", T.Ik2s, 0);
    W.WriteFloatFieldIfChanged("C1", T.C1, 0);
    W.WriteFloatFieldIfChanged("C2", T.C2, 0);
    W.WriteFloatFieldIfChanged("C12", T.C12, 0);
  }
  W.WriteStringFieldIfChanged("WindingConnection1", KwWindingWord(W, T.Schak1, false), "");
  W.WriteStringFieldIfChanged("WindingConnection2", KwWindingWord(W, T.Schak2, true), "");
  W.WriteIntField("ClockNumber", T.Klok);
  W.WriteIntField("TapSide", T.Tapzijde);
  W.WriteFloatFieldIfChanged("TapSize", T.Tapgrootte, 0);
  W.WriteIntField("TapMin", T.Tapmin);
  W.WriteIntField("TapNom", T.Tapnom);
  W.WriteIntField("TapMax", T.Tapmax);
  if (Full) {
    W.WriteFloatFieldIfChanged("Ki", T.Ki, 0);
    W.WriteFloatFieldIfChanged("Tau", T.Tau, 0);
  }
  W.EndRecord();
}

}  // namespace norvath::inline NORVATH_PRODUCT
