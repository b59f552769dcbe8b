// The frame of the secondary-object sections both products read
// ([MEASURE FIELD], [LOAD SWITCH], [FUSE], [CIRCUIT BREAKER]; Ketmar also
// [INDICATOR]): the "#General" keys every secondary object starts with, its
// host looked up at once, the secondary presentation placed beside the host's
// presentation, "#Extra" and "#Note", and the finish that tests the fields
// the object takes in the core's occupancy registers (TKwReader::MeetveldDict,
// SchakelaarDict, BeveiligingDict) or, in a read by number, in the field
// lists of the number tables. The type records both products read (load
// switch, circuit breaker, voltage protection, fuse, current protection) and
// the measurement records of a measure field are read here too, each by one
// reader with the product's key rows. What a product reads its own way is the
// rows it hands in (TKwSecundairRows); each kind's other keys and records stay
// with the product's section readers.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "formats/common/kwreader.h"
#include "model/netutils.h"
#include "model/nieuw.h"

namespace norvath::inline NORVATH_PRODUCT {

// How a product reads the protection types its fuses and circuit breakers
// carry (Dorv: its links, cables and connections too).
struct TKwProtectionTypeRows {
  // "ThreePhase" of a fuse type.
  bool FuseThreePhase = false;
  // "Tinput" and "Toutput" of a current-protection type, after "Inom".
  bool CurrentTimes = false;
  // The keys of the setting sort InstellingSoort holds, for every sort but 0
  // (whose keys are the 16 curve points).
  void (*CurrentSettings)(TRec& r, TStroomType& T) = nullptr;
};

struct TKwSecundairRows {
  // The keys before the host (the object header; in a read by number the
  // file number first).
  void (*Head)(TKwReader& R, TSecundair& Obj, bool& Bad) = nullptr;
  // Keys of the product after "Side"; may be nil.
  void (*AfterSide)(TKwReader& R, TSecundair& Obj, bool& Bad) = nullptr;
  // The look of a secondary presentation, from "Color" to "UpsideDownText".
  void (*Look)(TKwReader& R, TKetmarObjectPresentatie& P, bool& Bad) = nullptr;
  // A host that is itself a secondary object stays the host (the check then
  // rejects it for its kind); otherwise it counts as not found.
  bool HostMayBeSecundair = false;
  // Without a node at the object's side no field is tested or registered,
  // in either reference mode; otherwise the key takes the empty GUID text
  // (by number: the number 0) as its node part.
  bool KeyNeedsNode = false;
  // The number keys after "ShortName" of the type records "#LoadSwitchType",
  // "#CircuitBreakerType" and "#VoltageProtectionType", in file order.
  std::span<const TTypeRecordKey<TLastSchakelaarType>> LoadSwitchTypeKeys = {};
  std::span<const TTypeRecordKey<TVermogenSchakelaarType>> CircuitBreakerTypeKeys = {};
  std::span<const TTypeRecordKey<TSpanningType>> VoltageProtectionTypeKeys = {};
  // A "#Measurement" record with nothing behind its tag adds an empty line.
  bool BlankMeasurementKept = false;
};

// A type record: "ShortName", then the number keys of the product's row.
template <class T>
void ReadTypeRecord(TRec& r, std::span<const TTypeRecordKey<T>> Keys, T& Type) {
  r.Text("ShortName", Type.ShortNaam);
  ReadNumberKeys(r, Keys, Type);
}

// "#FuseType": "ShortName", "Unom", "Inom", the product's "ThreePhase" and the
// 16 points "I1"/"T1" to "I16"/"T16" of the melting curve.
void ReadFuseTypeRecord(TRec& r, const TKwProtectionTypeRows& Rows, TSmeltveiligheidType& Type);

// A current-protection type record: "ShortName", "Inom", the product's
// "Tinput" and "Toutput", "SettingSort", then the keys of the setting sort
// InstellingSoort holds once "SettingSort" has been read (the factory's sort
// when the key is missing).
void ReadCurrentProtectionTypeRecord(TRec& r, const TKwProtectionTypeRows& Rows, TStroomType& Type);

// "#Measurement" (the trimmed text behind the tag, one line of Metingen) and
// "#MeasurementsFile" ("FileName" and "Column", one file of
// Metingenbestanden) of a measure field; false for another tag.
bool ReadMeasurementRecord(TKwReader& R, const TKwSecundairRows& Rows, std::string_view Tag, TMeetveld& M);

// The node at which a secondary object sits, for type look-ups and the field key.
TKnooppunt* SecundairKnooppunt(TKwReader& R, const TSecundair& Obj);

// Offers a secondary object's type name to the type library by the voltage
// of the node the object sits at (GetSecundairKnooppunt). The node is asked
// only for a name that is offered (asking it sets the voltage of the
// network's stand-in low-voltage node), and without node nothing is offered.
template <class TType, class FFind>
void OfferTypeAtSecundair(TNetwerk& Netwerk, const TSecundair& Obj, TType& Type, FFind&& Find,
                          void (*Copy)(const TType&, TType&)) {
  OfferLibraryType(
      Type,
      [&](std::string_view Naam) -> const TType* {
        const TKnooppunt* knoop = GetSecundairKnooppunt(&Obj, Netwerk.DummyLaagspanningsknooppunt.get());
        return knoop != nullptr ? Find(Naam, knoop->Unom) : nullptr;
      },
      Copy);
}

// The "#General" keys every secondary object shares: the head, "Name", the
// host "InObject" (by GUID, or in a read by number by a short reference; it
// must have been read before) and "Side".
void ReadSecundairGeneral(TKwReader& R, const TKwSecundairRows& Rows, TSecundair& Obj, bool& Bad);

// "#Extra", "#Note" and "#Presentation" of every secondary object; false for
// another tag. A presentation that cannot be placed beside its host's
// presentation stays with its object, deleted and unplaced.
bool ReadSecundairCommonRecord(TKwReader& R, const TKwSecundairRows& Rows, std::string_view Tag, TSecundair& Obj,
                               bool& Bad);

// A field a secondary object takes a place in: the occupancy register of a
// read by GUID, the field list of the number tables of a read by number, and
// the text of the message when the place is taken (empty: "reeds <noun> in
// veld;").
struct TFieldOccupancy {
  TOccupancyDict TKwReader::*Dict;
  bool (*Has)(const TNetwerkLeesIndexen&, int32_t, const TObject*);
  void (*Add)(TNetwerkLeesIndexen&, int32_t, TObject*);
  std::string_view Text;
};

inline constexpr TFieldOccupancy kMeetveldField{&TKwReader::MeetveldDict, HasMeetveldInVeld, AddMeetveldInVeld, ""};
inline constexpr TFieldOccupancy kSchakelaarField{&TKwReader::SchakelaarDict, HasSchakelaarInVeld,
                                                  AddSchakelaarInVeld, "reeds schakelaar in veld;"};
inline constexpr TFieldOccupancy kBeveiligingField{&TKwReader::BeveiligingDict, HasBeveiligingInVeld,
                                                   AddBeveiligingInVeld, "reeds beveiliging in veld;"};

// How a finish step finds an object's field: in a read by number the node's
// number (0 without node), otherwise the occupancy key, the GUID of the node
// (the empty GUID without node) followed by the object's own GUID. Without a
// node under KeyNeedsNode there is no field (Known false).
struct TFieldPlace {
  bool Known = true;
  int32_t KnoopNr = 0;
  TOccupancyKey Key;
};
TFieldPlace FieldPlaceOf(TKwReader& R, const TKwSecundairRows& Rows, const TSecundair& Obj);

// The message of a place already taken: the description, ": ", the text of
// the field ("reeds <noun> in veld;" for an empty one) and a blank.
std::string FieldTakenMessage(const TSecundair& Obj, const TFieldOccupancy& Field);

// The end of a secondary object: the bad value, in a read by number the
// number taken, the check (repair on), then the field test in each of its
// fields (with AtSideOnly only when it sits at a terminal of its host). A read
// by GUID keys a field by the GUIDs of node and object, so only the same
// object repeated at one node meets a taken key; a read by number by the
// node's number and the host, so the second switch at one cable end is
// refused. An accepted object goes into the network, the GUID dictionary, its
// number table and its fields.
template <class T>
void FinishSecundair(TKwReader& R, const TKwSecundairRows& Rows, TOwned<T> Obj, bool Bad,
                     bool (*Check)(T*, std::string&, bool, bool), std::initializer_list<TFieldOccupancy> Fields,
                     bool AtSideOnly = false) {
  TNetwerkLeesIndexen* numbers = R.Indexen.get();
  if (!AcceptObject(
          R, Obj.get(), Bad, [](const T* O) { return DescribeKetmarObject(O, 8); },
          [&](T* O, std::string& Msg) {
            if (numbers != nullptr && ObjectByNumber<T>(*numbers, O->Nr) != nullptr) {
              Msg = DoubleNumberMessage(DescribeKetmarObject(O, 8));
              return false;
            }
            return Check(O, Msg, true, false);
          }))
    return;
  TFieldPlace place;
  if (!AtSideOnly || IsSecundairZijdeValid(Obj.get())) place = FieldPlaceOf(R, Rows, *Obj);
  else place.Known = false;
  if (place.Known) {
    for (const TFieldOccupancy& f : Fields) {
      const bool taken = numbers != nullptr ? f.Has(*numbers, place.KnoopNr, Obj->KetmarObject)
                                            : (R.*f.Dict).contains(place.Key);
      if (taken) {
        R.Fail(FieldTakenMessage(*Obj, f));
        return;
      }
    }
  }
  T* obj = Obj.get();
  if (R.Stage != nullptr) {
    // On a thread of its own (always a read by GUID): the registers tested
    // above are the thread's; the join tests the fields against the main
    // read's before it links the object.
    R.Stage->Secundairen.push_back(std::move(Obj));
  } else {
    R.Netwerk.SecundairLijst.push_back(std::move(Obj));
    EnterGuidObject(R.Guids, obj->GUID, obj);
  }
  if (numbers != nullptr) NumberTable<T>(*numbers).Set(obj->Nr, obj);  // outside the table: the range error
  if (!place.Known) return;
  for (const TFieldOccupancy& f : Fields) {
    if (numbers != nullptr) {
      f.Add(*numbers, place.KnoopNr, obj->KetmarObject);
    } else {
      (R.*f.Dict).emplace(place.Key, obj);
      if (R.Stage != nullptr) R.Stage->Fields.push_back({f.Dict, place.Key, obj});
    }
  }
}

// Runs a secondary section: Create makes the object without host at side 0,
// General reads the kind's own "#General" keys after the common ones, Part
// the kind's other records, Finish ends each object.
template <class T, class FCreate, class FGeneral, class FPart, class FFinish>
void RunSecundairSection(TKwReader& R, const TKwSecundairRows& Rows, FCreate&& Create, FGeneral&& General,
                         FPart&& Part, FFinish&& Finish) {
  ReadObjectRecords<T>(
      R, false,
      [&](bool& Bad) {
        // The head row reads the object's GUID and creation time.
        TOwned<T> obj = CreateForRecord(Create, nullptr, nullptr, 0);
        ReadSecundairGeneral(R, Rows, *obj, Bad);
        General(*obj, Bad);
        return obj;
      },
      [&](std::string_view Tag, std::string_view, T& Obj, bool& Bad) { Part(R, Tag, Obj, Bad); },
      [&](TOwned<T> Obj, bool Bad) { Finish(R, std::move(Obj), Bad); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
