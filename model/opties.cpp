// Defaults of the program options and the product identity, and the
// process-wide instances of both (made once, on first use, read-only after).
#include "model/opties.h"

#include <string>

#include "model/product_defaults.h"
#include "platform/madeonce.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Host of the map-icon service the map export links to.
constexpr const char* kMapIconHost = "https://maps.google.com";

}  // namespace

// A field that is not named here keeps the zero, false or empty value of its member initialiser.
// The caller owns the result and may change it freely; the process-wide instance is a separate
// object.
TOwned<TOptions> CreateProgramOptions() {
  auto options = std::make_unique<TOptions>();
  TOptions& o = *options;

  o.Taal = -1;
  // All entries are switched on first and entry 60 is cleared after the loop; the other way round
  // the loop would set it again.
  for (bool& entry : o.Menu) entry = true;
  o.Menu[60] = false;
  for (bool& mode : o.ApplicationModes) mode = true;
  o.DefaultKleur = 0x000000;
  o.GeselecteerdKleur = 0xFFFFFF;
  o.GridKleur = 0x00FFFF;
  o.EilandKleur = 0x008000;
  o.LKleur = 0x000080;
  o.NKleur = 0xFF0000;
  o.PEKleur = 0x00FF80;
  o.HKleur = 0x0000FF;
  o.AutoKleuren = {0xFF0000, 0x0000FF, 0x00FFFF, 0x008000, 0x800000, 0x000080, 0x008080, 0x800080,
                   0x808000, 0x00FF00, 0xFF00FF, 0x808080, 0xFFFF00, 0xA4A0A0, 0xC0DCC0, 0x606060};
  o.FijnRaster = false;
  o.GrofRaster = true;
  o.Kruisdraden = false;
  o.Eenheden = productdata::kEenheden;
  o.BackupInterval = 0;
  o.MuisMode = 0;
  o.SelecteerMode = 1;
  // The library consults no locale: the currency is the euro sign.
  o.Valuta = "\u20AC";
  o.BetrouwbaarheidInFormulieren = 2;
  o.BijzonderhedenInFormulieren = 2;
  o.NotitieInFormulieren = 2;
  o.SelectieInFormulieren = 2;
  o.VariatiesInFormulieren = 2;
  o.ProfielenInFormulieren = 2;
  o.HulpsysteemInFormulieren = 2;
  o.ParameterBerekeningIndicatie = true;
  o.OpenSchakelaarSymbool = 0;
  o.VermogenSchakelaarSymbool = 0;
  o.BeveiligingsIndicator = true;
  o.DefaultPosities = true;
  o.ToolsInDorv = 19;
  o.KopieGrootte = 2500;

  o.DefaultKnoopKleur = 0;
  o.DefaultKnoopGrootte = 4;
  o.DefaultKnoopDikte = 4;
  o.DefaultKnoopStijl = 0;
  o.DefaultKnoopSymbool = 1;
  o.DefaultKnoopTekstGrootte = 10;
  o.DefaultTakKleur = 0;
  o.DefaultTakGrootte = 1;
  o.DefaultTakDikte = 1;
  o.DefaultTakStijl = 0;
  o.DefaultTakTekstGrootte = 10;
  o.DefaultElementKleur = 0;
  o.DefaultElementGrootte = 1;
  o.DefaultElementDikte = 1;
  o.DefaultElementStijl = 0;
  o.DefaultElementLengte = 4;
  o.DefaultElementTekstGrootte = 10;
  o.DefaultTekstKleur = 0;
  o.DefaultTekstGrootte = 10;
  o.DefaultKaderKleur = 0;
  o.DefaultKaderDikte = 1;
  o.DefaultKaderStijl = 0;
  o.DefaultKaderTekstGrootte = 20;
  o.DefaultLegendaKleur = 0;
  o.DefaultLegendaDikte = 1;
  o.DefaultLegendaStijl = 0;
  o.DefaultLegendaTekstGrootte = 20;
  o.DefaultSecundairKleur = 0;
  o.DefaultSecundairGrootte = 1;
  o.DefaultSecundairDikte = 1;
  o.DefaultSecundairStijl = 0;
  o.DefaultSecundairTekstGrootte = 10;
  o.DefaultSheetKleur = 0xC0C0C0;
  o.DefaultLettertype = "Arial";
  o.DefaultTakRichting = 0;
  o.DefaultElementRichting = 0;

  o.SpecialViewOpwekkingKleur = 0xFF0000;
  o.SpecialViewBelastingKleur = 0x0000FF;
  o.SpecialViewGrootte = 40;
  // Each range starts where the one before it ends: 0 to 1, 1 to 35, 35 to 100 and 100 to 500, in
  // blue, red, green and yellow. The four empty entries keep both bounds at 0.
  o.SpecialViewSpanningsKleur = {{{0, 1, 0xFF0000},
                                  {1, 35, 0x0000FF},
                                  {35, 100, 0x00FF00},
                                  {100, 500, 0x00FFFF},
                                  {},
                                  {},
                                  {},
                                  {}}};
  o.SpecialViewOpenStijl = 2;
  o.SpecialViewOpenKleur = 0x00FFFF;
  o.SpecialViewOverigKleur = 0x00FFFF;
  o.TypeFileActief = {true, true, true, true};

  o.Wizard_UnomMS = 10000;
  o.Wizard_Sk2nom = 0;
  o.Plot_MargeBoven = 2;
  o.Plot_MargeOnder = 2;
  o.Plot_MargeLinks = 2;
  o.Plot_MargeRechts = 2;
  o.Plot_BinnenMarge = 2;
  o.Plot_AutoOrientatie = false;
  o.Plot_KleurMode = 0;
  o.Plot_Dikker = false;
  o.Plot_Footer = true;
  o.Plot_Footer_Breedte = 100;
  o.Plot_Footer_BreedteOpHoogte = 20;
  // The five widths of 20 add up to 100, the same figure as Plot_Footer_Breedte.
  o.Plot_Footer_Item_Breedte.Items = {20, 20, 20, 20, 20};
  o.Plot_Footer_Item_Inhoud.Items = {1, 6, 8, 10, 11};
  o.Plot_Footer_Item_TekstGrootte.Items = {10, 10, 10, 10, 10};
  o.Geo_ObjectenWeergave = 0;

  o.GoogleKnooppuntIcoon = std::string(kMapIconHost) + "/mapfiles/kml/shapes/shaded_dot.png";
  o.GoogleKnooppuntSchaling = 1.0;
  o.GoogleLabelSchaling = 1.0;
  o.GoogleMofIcoon = std::string(kMapIconHost) + "/mapfiles/kml/paddle/M.png";
  o.GoogleMofSchaling = 0.5;
  o.GoogleCorrectieX = 0;
  o.GoogleCorrectieY = 0;
  o.GoogleSeparator = 0;
  o.TeLaagKleur = 0xFF0000;
  o.VeelTeLaagKleur = 0xCC0000;
  o.TeHoogKleur = 0x0000FF;
  o.VeelTeHoogKleur = 0x0000CC;
  o.TriggerKleur = 0xFFA500;
  o.TripKleur = 0x7672FF;
  o.UitKleur = 0x0000FF;
  o.AlertKleur = 0x00FFFF;
  o.ComplexFormat = "a+jb";
  o.DefaultGselect = 1;

  o.Dorv_DefaultBelastingCos = 1.0;
  o.Dorv_DefaultTrafoS_a1 = true;
  o.Dorv_DefaultTrafoS_a2 = true;
  o.Dorv_DefaultTrafoS_aa = false;
  o.Dorv_DefaultTrafoS_na = false;
  o.Dorv_AansluitingAardingConfiguratie_S_ma = {true, true, true, false, false, false, false, false, false};

  o.Macro_MaxIteraties = 0;
  o.Macro_MaxTijd = 20;
  o.Macro_CodeList = true;
  o.Kwirl_Iteraties = 5;
  o.Zandu_ZMarge1F = MakeComplex(0.1, 0.1);
  o.Zandu_ZMarge23F = MakeComplex(0, 0.05);
  o.MaxVoedingVermaasd = 6;
  o.NumberOfThreads = 1;
  // Calc has its own initialiser, which fills the member in place; without this call it would hold
  // only what its construction gives it.
  InitCalculationOptions(o.Calc);
  return options;
}

std::string ComposeVersionText(const TProductIdentity& identity) {
  std::string text = std::to_string(identity.VersionMajor) + "." + std::to_string(identity.VersionMinor);
  // A build above 0 forces the release out even when that is 0; otherwise build 5 of 9.1 would
  // read as release 5.
  if (identity.VersionRelease > 0 || identity.VersionBuild > 0) text += "." + std::to_string(identity.VersionRelease);
  if (identity.VersionBuild > 0) text += "." + std::to_string(identity.VersionBuild);
  return text + identity.VersionSuffix;
}

void InitProductIdentity(TProductIdentity& identity) {
  identity.ProductName = productdata::kProductName;
  identity.VersionMajor = productdata::kVersionMajor;
  identity.VersionMinor = productdata::kVersionMinor;
  identity.VersionRelease = productdata::kVersionRelease;
  identity.VersionBuild = productdata::kVersionBuild;
  identity.VersionSuffix = productdata::kVersionSuffix;
  identity.NetworkFileExtension = productdata::kNetworkFileExtension;
  identity.SecondFileExtension = productdata::kSecondFileExtension;
  // This must come last: the text is composed from the version numbers and the suffix assigned
  // above.
  identity.VersionText = ComposeVersionText(identity);
}

namespace {

// Keeps both process-wide objects together. Options is built by its member initialiser before the
// constructor body runs; Identity starts blank and is filled in that body.
struct TOptionsState {
  TOwned<TOptions> Options = CreateProgramOptions();
  TProductIdentity Identity;
  TOptionsState() { InitProductIdentity(Identity); }
};

// A static local is initialised once, even when several threads make the first call together. Only
// a const reference leaves this function, which keeps the shared state read-only for its callers.
const TOptionsState& OptionsState() {
  static const TNeverDestroyed<TOptionsState> state(&BuildOffArena<TOptionsState>);
  return *state;
}
// It receives the address of the accessor, not the state. An earlier call from another file's
// static initialiser is still served, because OptionsState builds the state on demand.
const TMadeAtLoad kOptionsMadeAtLoad(&OptionsState);

}  // namespace

// Returns the object that the state owns, so the caller must not delete it or try to take it over.
const TOptions& ProgramOptions() { return *OptionsState().Options; }
const TProductIdentity& ProductIdentity() { return OptionsState().Identity; }

}  // namespace norvath::inline NORVATH_PRODUCT
