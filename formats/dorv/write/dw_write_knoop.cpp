// The [NODE] section of the Dorv targets: per node its "#General " record,
// the field names, remarks and note, then one "#Presentation " per sheet on
// which it is drawn. The Dorv targets have no variant test: a node is
// written unless it is deleted.
#include <string_view>

#include "formats/common/kwshared.h"
#include "formats/dorv/write/dwsections.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/netutils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The keys of the four further conductors: D8.7 spells them with a capital H.
constexpr TVersionKey kConductorK[] = {
    {"k_h1", "k_H1", D88}, {"k_h2", "k_H2", D88}, {"k_h3", "k_H3", D88}, {"k_h4", "k_H4", D88}};
constexpr TVersionKey kConductorS[] = {
    {"s_h1", "s_H1", D88}, {"s_h2", "s_H2", D88}, {"s_h3", "s_H3", D88}, {"s_h4", "s_H4", D88}};

void WriteGeneral(TKwWriter& W, const TKnooppunt& K) {
  WriteKwNodeGeneralHead(W, K);
  W.WriteStringFieldIfChanged("Function", K.Functie, "");
  W.WriteStringFieldIfChanged("EarthingConfiguration", K.Aardingsconfiguratie, "");
  W.WriteBoolFieldIfChanged("s_N_PE", K.s_N_PE, false);
  W.WriteBoolFieldIfChanged("s_PE_e", K.s_PE_a, false);
  W.WriteFloatFieldIfChanged("Re", K.Ra, 0);
  const int8_t k[] = {K.k_H1, K.k_H2, K.k_H3, K.k_H4};
  for (size_t I = 0; I < 4; ++I) W.WriteIntFieldIfChanged(W.Key(kConductorK[I]), k[I], 0);
  const bool s[] = {K.s_H1, K.s_H2, K.s_H3, K.s_H4};
  for (size_t I = 0; I < 4; ++I) W.WriteBoolFieldIfChanged(W.Key(kConductorS[I]), s[I], false);
  W.WriteFloatFieldIfChanged("GX", K.GX, 0);
  W.WriteFloatFieldIfChanged("GY", K.GY, 0);
  W.WriteFloatFieldIfChanged("FailureFrequency", K.Faalfrequentie, 0);
  W.WriteBoolFieldIfChanged("Risk", K.Risico, false);
  W.EndRecord();
}

// The field names under their array positions; the record whenever there is
// a field, the tag alone when every name is empty.
void WriteFields(TKwWriter& W, const TKnooppunt& K) {
  if (K.Velden.empty()) return;
  W.Tag("#Fields ");
  for (size_t I = 0; I < K.Velden.size(); ++I)
    W.WriteStringFieldIfChanged(KwKey("Name", static_cast<int32_t>(I)), K.Velden[I].Naam, "");
  W.EndRecord();
}

void WriteNode(TKwWriter& W, const TKnooppunt& K) {
  WriteGeneral(W, K);
  WriteFields(W, K);
  WriteKwExtraAndNote(W, K.Bijzonderheden, K.Notitie);
  WriteKwNodePresentations(W, K, [&](const TKnooppuntPresentatie& P) { WriteKwNodePresentation(W, P); });
}

}  // namespace

void WriteNodeSection(TKwWriter& W, const TNetwerk& N) {
  WriteKwNodeSection(W, N, [&](const TKnooppunt& K) { WriteNode(W, K); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
