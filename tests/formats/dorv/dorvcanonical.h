// The canonical text of a Dorv network, for tests that compare the network
// read from a file with the one read back from its conversion: the network
// composed as a D8.12 file (every field the widest Dorv writer carries) under
// a fixed clock, the GM types numbered by their order among the used ones,
// without the note line each read adds to a battery.
#pragma once

#include <map>
#include <regex>
#include <string>
#include <string_view>

#include "formats/dorv/write/dwsections.h"
#include "model/data.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// Every occurrence of From in Text replaced by To.
inline void ReplaceAll(std::string& Text, const std::string& From, const std::string& To) {
  for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
    Text.replace(At, From.size(), To);
}

inline std::string Canonical(TNetwerk& N) {
  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  RenumberGMTypes(N);
  std::string Text;
  ComposeKeywordNetwerk(N, false, TargetOf(D812), 1, Text);
  std::map<std::string, std::string> Order;
  const size_t Begin = Text.find("[GM TYPE]\r\n");
  const size_t End = Text.find("[]\r\n", Begin);
  for (size_t At = Text.find("#General Number:", Begin); At < End; At = Text.find("#General Number:", At + 1)) {
    const size_t From = At + 16;
    const std::string Number = Text.substr(From, Text.find(' ', From) - From);
    Order.emplace(Number, std::to_string(Order.size() + 1));
  }
  std::string Out;
  for (std::string_view View : TextLines(Text)) {
    std::string Line(View);
    for (const auto& [Number, Position] : Order) {
      if (Line.rfind("#General Number:" + Number + " ", 0) == 0) Line.replace(16, Number.size(), Position);
      ReplaceAll(Line, "GMTypeNumber:" + Number + " ", "GMTypeNumber:#" + Position + " ");
    }
    Out += Line + "\r\n";
  }
  ReplaceAll(Out, "GMTypeNumber:#", "GMTypeNumber:");
  return WithoutInverterUnomNotes(Out);
}

// The canonical text of a network read from a file without GUIDs (the
// positional versions): the readers of the source and of its conversion each
// give the objects new GUIDs and creation times. Each GUID is written as its
// place in the order of first appearance, so a reference still names the
// same object in both texts; creation times are masked.
inline std::string CanonicalMasked(TNetwerk& N) {
  static const std::regex kGuid("\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}");
  static const std::regex kCreation("CreationTime:[^ \\r\\n]*");
  const std::string Text = std::regex_replace(Canonical(N), kCreation, "CreationTime:*");
  std::map<std::string, size_t> Place;
  std::string Out;
  size_t From = 0;
  for (auto It = std::sregex_iterator(Text.begin(), Text.end(), kGuid); It != std::sregex_iterator(); ++It) {
    const size_t At = static_cast<size_t>(It->position());
    Out.append(Text, From, At - From);
    const auto [Entry, New] = Place.emplace(It->str(), Place.size() + 1);
    Out += "{G" + std::to_string(Entry->second) + "}";
    From = At + It->str().size();
  }
  Out.append(Text, From, std::string::npos);
  return Out;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
