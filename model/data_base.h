// What every network object shares: the base class TKetmarObject, the
// presentation base TKetmarObjectPresentatie, the drawing sheet, corner and
// geographic points and the picture holders. Include "model/data.h", not this
// header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Complex.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

enum TBerekening : uint8_t;
struct TKetmarObject;
struct TKetmarObjectPresentatie;
struct TSheet;

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A working reference slot of a network object. During one read it either
// refers to an object owned elsewhere (Ref) or owns what the reader parks in
// it until the references are resolved (Parked: numbers, GUID and role
// pairs). Owning the parked data means a rejected object releases it too.
struct TWorkSlot {
  TObject* Ref = nullptr;
  TOwned<TObject> Parked;
};

// The fields of a network object that no step of a conversion reads or
// writes: the calculation-result bookkeeping, result colours and the work
// fields of calculations and macros. A network object holds them in a block
// created on first use (Werk), so an object read from a file carries one null
// pointer for them.
struct TKetmarObjectWerk : TObject {
  bool MemSelected = false;
  TEnumSet<TBerekening> Resultaten;
  TEnumSet<TBerekening> SaveResultaten;
  int32_t ResultKleur = 0;
  std::array<int32_t, 51> ResultKleuren{};
  std::vector<int32_t> SaveResultKleuren;
  uint8_t Storing = 0;
  std::array<uint8_t, 51> Storingen{};
  int32_t LijstIndex = 0;
  bool Eiland = false;
  bool TraceBool = false;
  int16_t RichtingInt = 0;
  int16_t GebiedInt = 0;
  int16_t VoedingInt = 0;
  int32_t GrafiekInt = 0;
  int32_t PBInt = 0;
  std::array<float, 5> PBReal{};
  TComplex PBComplex;
  TObject* PBObject = nullptr;
  std::array<bool, 5> DevBool{};
  double GNReal = 0;
  TObject* GNObject = nullptr;
  TKetmarObject* CopyObject = nullptr;
  std::array<bool, 8> MacroBool{};
  std::array<double, 3> MacroReal{};
  std::array<std::string, 3> MacroString;
  std::array<TObject*, 3> MacroObject{};
};

// Base of every network object that can be placed on a drawing sheet.
struct TKetmarObject : TObject {
  TGUID GUID;
  TDateTime Creatietijd = 0;
  uint16_t Mutatiedatum = 0;
  uint16_t Revisiedatum = 0;
  bool Variant = false;
  bool VariantDeleted = false;
  bool ForceDeleted = false;
  bool ForceUndeleted = false;
  bool Selected = false;
  TOwnedList<TKetmarObjectPresentatie> Presentaties;
  int32_t AdhocIndex = 0;
  int32_t GroepInt = 0;
  std::array<bool, 3> LLBool{};  // terminal sides 1, 2, 3 at indices 0, 1, 2
  TOffsetArray<int32_t, 1, 4> DevInt;
  TOffsetArray<double, 1, 3> DevReal;
  TOffsetArray<std::string, 1, 3> DevString;
  TOffsetArray<TWorkSlot, 1, 3> DevObject;
  TOwned<TKetmarObjectWerk> WerkBlok;  // nil until first used (Werk)
};

// The object's work block, created on first use.
inline TKetmarObjectWerk& Werk(TKetmarObject& Obj) {
  if (!Obj.WerkBlok) Obj.WerkBlok = std::make_unique<TKetmarObjectWerk>();
  return *Obj.WerkBlok;
}

// Base of every presentation: where and how one object is drawn on one sheet.
struct TKetmarObjectPresentatie : TObject {
  bool Deleted = false;
  bool Present = false;
  bool Visible = false;
  bool ZoomHide = false;
  bool Unplaced = false;
  bool Picked = false;
  bool Slepen = false;
  TSheet* Sheet = nullptr;
  int32_t Kleur = 0;
  int8_t Dikte = 0;
  int8_t Stijl = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  int16_t Grootte = 0;
  bool GeenTekst = false;
  int16_t TekstGrootte = 0;
  std::string Lettertype;
  int32_t TekstKleur = 0;
  int8_t TekstStijl = 0;
  bool TekstOpDeKop = false;
  int32_t TekenKleur1 = 0;
  int32_t TekenKleur2 = 0;
  int32_t TekenKleur3 = 0;
  int8_t TekenDikte = 0;
  int8_t TekenStijl = 0;
  int32_t TekenTekstKleur = 0;
  float TekenSpecial = 0;
  int32_t TekenExtra = 0;
  bool TekenNotitie = false;
};

// View state of a sheet in an editor; no file stores it.
struct TNetwerkSheet {
  float Z = 0;
  TPoint M;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  TRect ShownViewPort;
};

// A drawing sheet (not a network object).
struct TSheet : TObject {
  bool Deleted = false;
  int32_t Nr = 0;
  TGUID GUID;
  std::string Naam;
  int32_t Kleur = 0;
  int32_t GrofRasterBreedte = 0;
  int32_t GrofRasterHoogte = 0;
  TStringList Commentaar;
  TNetwerkSheet NetwerkSheet;
  TSheet* CopyObject = nullptr;
};

// A corner point of a drawn line, in drawing coordinates.
struct THoekPunt : TObject {
  int32_t X = 0;
  int32_t Y = 0;
  bool Slepen = false;
  TRect SleepRect;
};

// A geographic point.
struct TGeoPunt : TObject {
  double X = 0;
  double Y = 0;
  double IX = 0;
  double IY = 0;
  bool bSeperator = false;
};

// A series of geographic points; owns its points.
using TGeoSerie = TOwnedList<TGeoPunt>;

struct TGraphic : TObject {
  int32_t Width = 0;
  int32_t Height = 0;
};

// A picture holder. This system never loads or draws a picture.
struct TPicture : TObject {
  TOwned<TGraphic> Graphic;
};

// Loading a picture does nothing: the picture stays as it was.
inline void PictureLoadFromFile(TPicture& /*picture*/, const std::string& /*fileName*/) {}

}  // namespace norvath::inline NORVATH_PRODUCT
