// The pieces of the branch section readers both products share: the branch
// presentation with its placement, the type records of one shape in both
// products, the library lookups of a branch's type name, the steps before the
// check, and the link of an accepted branch. What each product reads beyond
// them stays in its own section readers.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "formats/common/kwreader.h"
#include "model/naming.h"

namespace norvath::inline NORVATH_PRODUCT {

// The file number and the nodes of a branch's "#General" record: in a read
// by number "Number", "NodeNumber1" and "NodeNumber2" (a missing or unknown
// node is left to the check), otherwise "Node1" and "Node2" by GUID.
void ReadBranchNumberAndNodes(TKwReader& R, TTak& Tak, bool& Bad);

// The look of a presentation both products read, from "Color" to
// "UpsideDownText" but the line style; the text style under TextStyleKey.
void ReadPresentationLookKeys(TRec& r, TKetmarObjectPresentatie& P, std::string_view TextStyleKey);

// Reads the look of a presentation (the product's keys).
using TPresentationLook = void (*)(TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad);

// "#Presentation" of a branch: one more presentation of Tak, its sheet, its
// look (Look), text positions, flags and corner lists (a text of blanks gives
// one corner where the version's point lists read until the text is empty),
// then tied to the node presentations on its sheet and marked deleted and
// unplaced when it cannot be drawn.
void ReadBranchPresentation(TKwReader& R, TTak& Tak, bool& Bad, TPresentationLook Look);

// "#Extra", "#Note" and "#Presentation" of a branch, the presentation's look
// by Look; false for any other tag.
bool ReadCommonBranchRecord(TKwReader& R, std::string_view Tag, TTak& Tak, bool& Bad, TPresentationLook Look);

// Which keys of a "#TransformerType" record a version reads besides the
// ones every record has ("ShortName" to "Po", the winding connections, the
// clock number and the tap keys).
struct TTrafotypeKeys {
  bool Full;            // "Io", "R0", "Z0", "Ik2s", "Ki" and "Tau"
  bool UkPkRange;       // "Ukmin", "Ukmax", "Pkmin" and "Pkmax"
  bool ZeroSequence;    // "Side_Z0", "C1", "C2" and "C12"
  bool Controllable;    // "Controllable"
};
void ReadTrafotype(TRec& r, TTrafotype& Type, const TTrafotypeKeys& Keys);

// Which keys of a "#SpecialTransformerType" record a product reads besides the
// ones every record has ("Sort", "ShortName", "Snom" to "Z0", "Ik2s" and the
// tap keys).
struct TSpecialTrafotypeKeys {
  std::span<const TTypeRecordKey<TSpecialTrafotype>> ZeroSequence;  // after "Z0"
  bool KiTau;                                                       // "Ki" and "Tau", last
};
void ReadSpecialTrafotype(TRec& r, TSpecialTrafotype& Type, const TSpecialTrafotypeKeys& Keys);

// The keys of a transformer's "#VoltageControl" record from "Setpoint" to
// "CompoundingAtGeneration".
template <class TRegeling>
void ReadControlSetpoint(TRec& r, TRegeling& s) {
  r.Dbl("Setpoint", s.Uset);
  r.Dbl("Deadband", s.Uband);
  r.Short("ControlSort", s.InstellingSoort);
  r.Dbl("Rc", s.Rc);
  r.Dbl("Xc", s.Xc);
  r.Bool("CompoundingAtGeneration", s.Terugc);
}

// "#ReactanceCoilType": "ShortName" and the ratings and impedances.
void ReadSmoorSpoelType(TRec& r, TSmoorSpoelType& Type);

// The records of a reactance coil: "#ReactanceCoilType" and the records
// every branch knows, the presentation's look by Look.
template <TPresentationLook Look>
bool PartSmoorSpoel(TKwReader& R, std::string_view Tag, TSmoorSpoel& S, bool& Bad) {
  if (SameTextAscii(Tag, "#ReactanceCoilType")) {
    TRec r{R, Bad};
    ReadSmoorSpoelType(r, *S.SmoorSpoelType);
    return true;
  }
  return ReadCommonBranchRecord(R, Tag, S, Bad, Look);
}

// The library lookups of a type name read from the "#General" record, before
// any type record of the object: a transformer and a special transformer by
// the voltages of both nodes, a reactance coil by its first node's. A name
// that stands for no type, or a missing node, makes no lookup.
void OfferTrafoType(TTrafo& Trafo);
void OfferSpecialTrafoType(TSpecialTrafo& Trafo);
void OfferSmoorSpoelType(TSmoorSpoel& Spoel);
// A cable part's type by the voltage of the cable's first node.
void OfferKabeldeelType(TKabeldeel& Deel, const TKabel& Kabel);

// The steps before the check: the type alias, then the completion of a blank
// type record.
void BeforeCheckTrafo(TKwReader& R, TTrafo& Trafo);
void BeforeCheckSmoorSpoel(TKwReader& R, TSmoorSpoel& Spoel);

// The current part of a cable is the one the last "#CablePart" made: parts
// are only ever appended, so it is the last of the list; nil before the
// cable's first part.
inline TKabeldeel* CurrentKabeldeel(TKabel& K) { return K.Kabeldelen.empty() ? nullptr : K.Kabeldelen.back().get(); }

template <class T>
std::string DescribeBranch(const T& Obj) {
  return DescribeKetmarObject(&Obj, 8);
}

// An accepted branch goes into the branch list and the branch lists of its
// nodes, then into the GUID dictionary (unless its GUID is there already).
template <class T>
T* LinkBranch(TKwReader& R, TOwned<T> Obj) {
  if (R.Stage != nullptr) {
    T* tak = Obj.get();
    R.Stage->Branches.push_back(std::move(Obj));
    return tak;
  }
  T* tak = AppendBranch(R.Netwerk, std::move(Obj));
  EnterGuidObject(R.Guids, tak->GUID, tak);
  return tak;
}

// A branch section: the section protocol with the common description and the
// link into the branch lists.
template <class T>
void ReadBranchSection(TKwReader& R, TKwObjectSection<T> S) {
  S.Describe = DescribeBranch<T>;
  S.Link = LinkBranch<T>;
  S.Number = [](const T& Tak) { return Tak.Nr; };
  ReadObjectSection(R, S);
}

}  // namespace norvath::inline NORVATH_PRODUCT
