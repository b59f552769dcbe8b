// The Ketmar-only header sections: the network options (9.11 on) and the
// profile information (9.10).
#include "formats/ketmar/write/kwshared.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Turns the profile item texts of the network options into tagged lines, each non-empty text on a
// line of its own. Without an options object, or with the texts a section needs all empty, that
// section is left out together with its header, so no bare header reaches the file.
void WriteNetworkOptionsSection(TKwWriter& W, const TNetwerk& N) {
  if (!N.Opties) return;
  const TNetwerkOpties& O = *N.Opties;
  if (O.WinterPatroonInfo.empty() && O.HogeTaktiekPatroonInfo.empty() && O.LageTaktiekPatroonInfo.empty()) return;
  W.BeginSection("[NETWORKOPTIONS]");
  if (!O.WinterPatroonInfo.empty()) WriteKwTaggedLine(W, "#General WinterProfileItems:", O.WinterPatroonInfo);
  if (!O.HogeTaktiekPatroonInfo.empty())
    WriteKwTaggedLine(W, "#General HighTacticsProfileItems:", O.HogeTaktiekPatroonInfo);
  if (!O.LageTaktiekPatroonInfo.empty())
    WriteKwTaggedLine(W, "#General LowTacticsProfileItems:", O.LageTaktiekPatroonInfo);
  W.EndSection();
}

void WriteProfileInfoSection(TKwWriter& W, const TNetwerk& N) {
  // Only the winter text counts here: a network with nothing but tactics texts gets no section.
  if (!N.Opties || N.Opties->WinterPatroonInfo.empty()) return;
  W.BeginSection("[PROFILEINFO]");
  WriteKwTaggedLine(W, "#General Winter:", N.Opties->WinterPatroonInfo);
  W.EndSection();
}

}  // namespace norvath::inline NORVATH_PRODUCT
