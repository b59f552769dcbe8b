// The drawing sections both products write: [TEXT], [FRAME] and [LEGEND].
// Each is the count of its live objects (no section without one), the
// header, per object its "#General " record with the object head, its
// content records and the presentations that are not deleted, then "[]".
// Keys are left out at their defaults, except where a reader would not give
// that value back for a missing key. A text line never breaks its record:
// the raw and free-text records turn a CR or LF into a blank.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/common/kwshared.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

void WriteTekst(TKwWriter& W, const TTekst& T) {
  W.Tag("#General ");
  WriteKwObjectHead(W, T);
  W.EndRecord();
  WriteKwRawRecords(W, T.Tekst, "#Line ");
  WriteKwPresentations<TTekstPresentatie>(W, T.Presentaties, KwDeletedFlag, [&](const TTekstPresentatie& P) {
    W.WriteIntFieldIfChanged("X", P.X, 0);
    W.WriteIntFieldIfChanged("Y", P.Y, 0);
    WriteKwPresentationLook(W, P, {.Line = false, .Size = false, .NoText = false});
  });
}

// Frames and legends carry their line style in every target, also where the
// other presentations have none.
constexpr TKwLook kDrawingLook{.Line = true, .Size = false, .NoText = true, .StyleAlways = true};

void WriteKader(TKwWriter& W, const TKader& K) {
  W.Tag("#General ");
  WriteKwObjectHead(W, K);
  W.WriteStringFieldIfChanged("Name", K.Naam, "");
  W.WriteBoolField("Container", K.Container);
  W.WriteStringFieldIfChanged("Image", K.Afbeelding, "");
  W.EndRecord();
  WriteKwRawRecords(W, K.Tekst, "#Line ");
  WriteKwGeoSeries(W, K.GeoSeriesLijst);
  WriteKwRawRecords(W, K.Bijzonderheden, "#Extra ");
  WriteKwPresentations<TKaderPresentatie>(W, K.Presentaties, KwDeletedFlag, [&](const TKaderPresentatie& P) {
    // A target that writes enumerations as numbers writes the shape's
    // number, also a stored byte without a word. A shape without a word
    // writes no key: the readers drop a frame whose shape word they do not
    // know, and keep their default for a missing key.
    if (W.Target.EnumsAsNumbers)
      W.WriteIntField("Sort", static_cast<int32_t>(P.Soort));
    else
      W.WriteStringFieldIfChanged("Sort", KaderSoortToText(P.Soort), "");
    W.WriteIntFieldIfChanged("NameX", P.NaamX, 0);
    W.WriteIntFieldIfChanged("NameY", P.NaamY, 0);
    W.WriteBoolFieldIfChanged("Filled", P.Opvulling, false);
    W.WriteColorFieldIfChanged("FillColor", P.Opvulkleur, 0);
    // The readers give a frame without this key an image size of 100, so
    // every size is written.
    W.WriteIntField("ImageSize", P.AfbeeldingGrootte);
    WriteKwPresentationLook(W, P, kDrawingLook);
    W.WriteIntFieldIfChanged("StringsX", P.StringsX, 0);
    W.WriteIntFieldIfChanged("StringsY", P.StringsY, 0);
    W.WriteCorners(P.Hoeken, "First");
  });
}

// "#Merge " and "#Text " are the tag and the line as it is, no key.
void WriteLegenda(TKwWriter& W, const TLegenda& L) {
  W.Tag("#General ");
  WriteKwObjectHead(W, L);
  W.WriteIntField("Rows", L.Rijen);
  W.WriteIntField("Columns", L.Kolommen);
  W.EndRecord();
  for (const std::string& Merge : L.Samenvoegingen) WriteKwTaggedLine(W, "#Merge ", Merge);
  for (const auto& Cel : L.Cellen) {
    if (!Cel) continue;
    W.Tag("#Cell ");
    W.WriteIntField("Row", Cel->Rij);
    W.WriteIntField("Column", Cel->Kolom);
    W.WriteIntField("TextSize", Cel->TekstGrootte);
    W.EndRecord();
    for (const std::string& Line : Cel->Tekst) WriteKwTaggedLine(W, "#Text ", Line);
  }
  WriteKwPresentations<TLegendaPresentatie>(W, L.Presentaties, KwDeletedFlag, [&](const TLegendaPresentatie& P) {
    W.WriteIntField("X1", P.X1);
    W.WriteIntField("Y1", P.Y1);
    W.WriteIntField("X2", P.X2);
    W.WriteIntField("Y2", P.Y2);
    WriteKwPresentationLook(W, P, kDrawingLook);
  });
}

// The section of one drawing list: nothing without a live object, else
// every object that is not deleted.
template <class T>
void WriteDrawingSection(TKwWriter& W, const TNetwerk& N, std::string_view Header,
                         void (*Count)(const TNetwerk&, int32_t&, int32_t&), const TOwnedList<T>& List,
                         bool (*Deleted)(const T*), void (*Write)(TKwWriter&, const T&)) {
  int32_t aantal = 0;
  int32_t aantalSelected = 0;
  Count(N, aantal, aantalSelected);
  WriteKwObjectSection(W, Header, aantal != 0, List, Deleted, KwVariantDeletedFlag,
                       [&](const T& O) { Write(W, O); });
}

}  // namespace

std::string_view KaderSoortToText(TKaderSoort Soort) {
  switch (Soort) {
    case ksPolygoon:
      return "Polygon";
    case ksEllips:
      return "Ellipse";
    case ksAfbeelding:
      return "Picture";
    case ksRechtHoek:
      return "Rectangle";
  }
  return "";
}

void WriteTextSection(TKwWriter& W, const TNetwerk& N) {
  WriteDrawingSection(W, N, "[TEXT]", CountTeksten, N.TekstLijst, IsTekstDeleted, WriteTekst);
}

void WriteFrameSection(TKwWriter& W, const TNetwerk& N) {
  WriteDrawingSection(W, N, "[FRAME]", CountKaders, N.KaderLijst, IsKaderDeleted, WriteKader);
}

void WriteLegendSection(TKwWriter& W, const TNetwerk& N) {
  WriteDrawingSection(W, N, "[LEGEND]", CountLegendas, N.LegendaLijst, IsLegendaDeleted, WriteLegenda);
}

}  // namespace norvath::inline NORVATH_PRODUCT
