// What the element checks of both products share: the frame of an element
// check, the node and type tests that open it, the curve and efficiency
// tests, the external earthing node and the reports of the machine curve fits.
#pragma once

#include <cstdint>
#include <string>

#include "check/checkutils.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/soort.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

// The description flags of an element in a check message: noun, name, ID,
// GUID and node.
inline constexpr int32_t ElementCheckFlags = 31;

// "<Noun> niet toegekend; " for a check given no element.
std::string ElementNotAssignedMessage(TElementSoort Soort);

// The frame of an element check: the message for a missing element, else
// Checks() prefixed on failure. The element's name shows in the prefix and is
// the one text shown there that a repair can change.
template <class T, class FChecks>
bool CheckElement(T* Obj, TElementSoort Soort, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  if (Obj == nullptr) {
    Msg = ElementNotAssignedMessage(Soort);
    return false;
  }
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(Obj->Naam),
      [Obj] { return DescribeKetmarObjectByFlags(Obj, ElementCheckFlags, true); }, Checks);
}

// The first test of every element check: the element hangs at a node.
bool KnooppuntAssigned(const TElement* Obj, std::string& Msg);

// A machine without its type record cannot be checked.
bool TypeAssigned(const void* Type, std::string& Msg);

// The ratio of a machine type's voltage to its node's. A node of 0 kV leaves
// the type at 0 kV too (the Unom test admits only U), so the ratio is 1.
double VoltageRatio(double TypeUnom, double U);

// The star-point earthing at an external earthing node requires that node to
// have the element's voltage: repair drops the external earthing, without
// repair the check fails. Runs only when Ok.
bool CheckExternalEarthing(bool Ok, int32_t& N, const TKnooppunt* Aarding, double U, std::string& Msg, bool Repair,
                           std::string& Note);

// An efficiency curve: for each point its input, then its output, labelled
// Prefix + "Input[i]" and Prefix + "Output[i]". No curve passes.
bool CheckRendementCurve(TRendementType* Type, std::string_view Prefix, double InMin, double InMax, double OutMin,
                         double OutMax, std::string& Msg, bool Repair, std::string& Note);

// A control curve: its five inputs, then its five outputs, with the labels
// Prefix + "Input[i]" and Prefix + "Output[i]".
bool CheckRegelCurve(TOffsetArray<double, 1, 5>& Input, TOffsetArray<double, 1, 5>& Output, std::string_view Prefix,
                     double InMin, double InMax, double OutMin, double OutMax, std::string& Msg, bool Repair,
                     std::string& Note);

// The P(U), P(f) and P(I) curves in that order, each only when in use.
bool CheckControlCurves(TPUregeling& PU, TPfregeling& Pf, TPIregeling& PI, std::string& Msg, bool Repair,
                        std::string& Note);

// The three panel groups of a PV installation: for each its Pnom, orientation
// and slope, labelled Prefix + "Pnom[i]" and so on.
bool CheckPVPanelen(TOffsetArray<TPVPaneel, 1, 3>& Paneel, std::string_view Prefix, std::string& Msg, bool Repair,
                    std::string& Note);

// The sum of the three groups' Pnom.
double PanelenPnom(const TOffsetArray<TPVPaneel, 1, 3>& Paneel);

// One load point of a machine type: p, then (only when p is not 0) its power
// factor and its efficiency where the type has them. Never repaired.
bool CheckMachinePoint(int K, double P, const double* Cos, const double* Eta, std::string& Msg);

// The fit of an asynchronous generator type's p-cos curve, its failure
// appended to Msg (Ok then False).
void CheckAsynGenFit(const TAsynGenType& T, double U, std::string& Msg, bool& Ok);

// The fit of an asynchronous motor type's p-cos-efficiency curve, its failure
// appended to Msg (Ok then False); a motor that passed and starts by
// autotransformer then gets a soft starter, noted in its Notitie.
void CheckAsynMotFitAndStart(TAsynMot& Obj, const TAsynMotType& T, double U, std::string& Msg, bool& Ok);

// The lowest and highest factor of the element's profile within 0.5 .. 1.5,
// both tested, never repaired. A profile without factors passes.
bool CheckProfileExtremes(const TPatroon* Patroon, std::string& Msg);

}  // namespace norvath::inline NORVATH_PRODUCT
