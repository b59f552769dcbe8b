// What the node and branch checks of both products share: the frame of a
// node or branch check, the nominal-voltage window that the branches at a
// node admit, and the opening of the branches that join two nodes of one
// voltage (lines, cables, reactance coils and links).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/checkutils.h"
#include "model/data.h"
#include "model/naming.h"

namespace norvath::inline NORVATH_PRODUCT {

// Description flags of the check messages: noun, name, ID, GUID and both
// ends for a branch; noun, name, ID, GUID and short name for a node.
inline constexpr int32_t TakCheckFlags = 31;
inline constexpr int32_t KnooppuntCheckFlags = 79;

// Factors around a winding's rated voltage within which a node voltage is
// admissible: the winding's rated voltage lies within 0.8 to 1.2 times the
// node voltage.
inline constexpr double TrafoLowFactor = 0.8333333333333334;
inline constexpr double TrafoHighFactor = 1.25;

// The message of a nil object: "<Noun> niet toegekend; ".
std::string NietToegekendMessage(const std::string& Noun);

// Appends a text that ends in its own ";", then a blank; returns False.
bool FailCheck(std::string& Msg, std::string_view Text);

// Prefix + Field, joined only when a message or a note names it.
TCheckLabel PrefixedLabel(std::string_view Prefix, std::string_view Field);

// "kabeldeel 2: ": the label in front of the labels of one part.
std::string DeelLabel(std::string_view Noun, size_t Nummer);

// Runs the checks of a network object, prefixed on failure with its
// description by Flags. DescribeFirst: a repair may change what that shows.
template <class FChecks>
bool CheckObjectWithPrefix(const TObject& Obj, int32_t Flags, std::string& Msg, bool NoPrefix, bool DescribeFirst,
                           FChecks&& Checks) {
  return CheckWithPrefix(
      Msg, NoPrefix, DescribeFirst, [&Obj, Flags] { return DescribeKetmarObjectByFlags(&Obj, Flags, true); },
      Checks);
}

// A branch's name shows in the prefix and is the one text shown there that
// a repair of the branch can change.
template <class FChecks>
bool CheckTakWithPrefix(const TTak& Tak, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  return CheckObjectWithPrefix(Tak, TakCheckFlags, Msg, NoPrefix, Repair && HasQuote(Tak.Naam), Checks);
}

// A node's name, short name and ID show in the prefix, and a repair cleans
// all three.
template <class FChecks>
bool CheckKnooppuntWithPrefix(TKnooppunt& Knoop, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  const bool DescribeFirst = Repair && (HasQuote(Knoop.Naam) || HasQuote(Knoop.ShortNaam) || HasQuote(Knoop.ID));
  return CheckObjectWithPrefix(Knoop, KnooppuntCheckFlags, Msg, NoPrefix, DescribeFirst, Checks);
}

// The window of nominal voltages a node may have.
struct TUnomWindow {
  double Low = 0.001;
  double High = 1000;
};

// Narrows the window to its intersection with Low .. High.
void NarrowUnomWindow(TUnomWindow& Window, double Low, double High);

// Narrows the window to Unom * LowFactor .. Unom * HighFactor.
void NarrowAround(TUnomWindow& Window, double Unom, double LowFactor, double HighFactor);

// The window the objects connected to the node admit, in list order:
// transformers by their winding's rated voltage (unless marked
// "CheckNominalVoltage" = "no"), every other branch by its far node's
// voltage, three-winding transformers, then elements by their type's rated
// voltage (a motor type as productcheck::AsynMotWindowUnom gives it; shunts
// where productcheck::kShuntsInUnomWindow). Deleted objects do not count.
TUnomWindow KnooppuntUnomWindow(const TKnooppunt& Knoop);

// The tests of a node after its prefix, the product's own
// (ketmar/check/check_knoop_tak.cpp, dorv/check/check_knoop_tak.cpp); CheckKnooppunt runs them in
// the shared frame.
bool KnooppuntChecks(TKnooppunt& Knoop, std::string& Msg, bool Repair);
// The opening shared by lines, cables, reactance coils and links: both nodes
// set and different, and one voltage at both ends. In repair mode unequal
// voltages never fail: they are aligned where the link groups allow, and
// otherwise the branch is opened at both ends (the product step
// productcheck::OpenTakEinden).
bool CheckTakKnooppunten(TTak& Tak, std::string& Msg, bool Repair);

}  // namespace norvath::inline NORVATH_PRODUCT
