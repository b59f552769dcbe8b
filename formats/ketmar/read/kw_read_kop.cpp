// The Ketmar keyword readers of the header sections only Ketmar has: the
// network options of 9.11 and 9.12, or the profile info of 9.10, which read
// every raw line and never report anything. The header sections, cases and
// selections both products read are in formats/common/kw_read_kop.cpp.
#include <initializer_list>
#include <string>
#include <string_view>

#include "formats/ketmar/read/kwsections.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The options of a section whose "#General" lines each carry one option: the
// whole rest of the line behind the option's prefix (exact case), unparsed.
// A later line overwrites an earlier one.
struct TPrefixedOption {
  std::string_view Prefix;
  std::string& Value;
};
void ReadPrefixedOptions(TKwReader& R, std::initializer_list<TPrefixedOption> Options) {
  std::string_view tag, rest;
  while (ReadSectionLine(R, true, tag, rest)) {
    if (!SameTextAscii(tag, "#General")) continue;
    for (const TPrefixedOption& o : Options) CutPrefix(rest, o.Prefix, o.Value);
  }
}

}  // namespace

void ReadNetworkOptionsSection(TKwReader& R) {
  TNetwerkOpties& o = *R.Netwerk.Opties;
  ReadPrefixedOptions(R, {{"WinterProfileItems:", o.WinterPatroonInfo},
                          {"HighTacticsProfileItems:", o.HogeTaktiekPatroonInfo},
                          {"LowTacticsProfileItems:", o.LageTaktiekPatroonInfo}});
}

// 9.10 keeps only the winter profile items, in a section of their own.
void ReadProfileInfoSection(TKwReader& R) { ReadPrefixedOptions(R, {{"Winter:", R.Netwerk.Opties->WinterPatroonInfo}}); }

}  // namespace norvath::inline NORVATH_PRODUCT
