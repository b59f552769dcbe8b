// The drawing objects of a network: free texts, frames and legend tables.
// They take part in selection, variants, deletion tests and GUID repair like
// every network object but carry no electrical data. Include
// "model/data.h", not this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// Free text on a sheet.
struct TTekst : TKetmarObject {
  int32_t Nr = 0;  // number in the older positional files, 0 when none
  TStringList Tekst;
  TStringList Strings;  // display lines, never stored
};

// Font, colour, size and style are those of the base presentation.
struct TTekstPresentatie : TKetmarObjectPresentatie {
  int32_t X = 0;
  int32_t Y = 0;
};

// Shape of a frame.
enum TKaderSoort : uint8_t {
  ksPolygoon = 0,
  ksEllips = 1,
  ksAfbeelding = 2,
  ksRechtHoek = 3,
};

struct TKader : TKetmarObject {
  int32_t Nr = 0;  // number in the older positional files, 0 when none
  std::string Naam;
  TStringList Tekst;
  bool Container = false;
  std::string Afbeelding;  // file name of the picture of a picture frame
  TStringList Strings;     // display lines, never stored
  TOwned<TPicture> Picture;
  TStringList Bijzonderheden;
  std::vector<TGeoSerie> GeoSeriesLijst;  // geographic outline, one series per part
};

struct TKaderPresentatie : TKetmarObjectPresentatie {
  TKaderSoort Soort = ksPolygoon;
  TOwnedList<THoekPunt> Hoeken;  // corner points in drawing order
  bool Opvulling = false;        // the shape is filled
  int32_t Opvulkleur = 0;
  int32_t AfbeeldingGrootte = 0;
  int32_t NaamX = 0;
  int32_t NaamY = 0;
  int32_t StringsX = 0;
  int32_t StringsY = 0;
};

// One filled cell of a legend.
struct TLegendaCel : TObject {
  int16_t Rij = 0;
  int16_t Kolom = 0;
  int16_t TekstGrootte = 0;
  TStringList Tekst;
  TStringList Strings;  // display lines, never stored
  TOwned<TPicture> Picture;
};

// A legend table of 1..9 rows and 1..9 columns.
struct TLegenda : TKetmarObject {
  int32_t Nr = 0;  // number in the older positional files, 0 when none
  int16_t Rijen = 0;
  int16_t Kolommen = 0;
  TStringList Samenvoegingen;  // merged cell ranges, one per line, as read
  TOwnedList<TLegendaCel> Cellen;
};

// The legend's rectangle from its first to its opposite corner.
struct TLegendaPresentatie : TKetmarObjectPresentatie {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
};

}  // namespace norvath::inline NORVATH_PRODUCT
