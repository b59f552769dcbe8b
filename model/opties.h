// The program options of the product whose files this library migrates, and
// the product identity. One options object lives per process; a conversion
// does not depend on it. Include "model/data.h", not this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/Complex.h"
#include "model/calc.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// One voltage range of the special view with its colour.
struct TSpecialViewSpanningsKleur {
  // An entry that is not filled in has both bounds at 0 and so spans nothing. Code that walks the
  // eight places of SpecialViewSpanningsKleur meets such entries, since the defaults fill only the
  // first four.
  double Umin = 0;  // lower bound
  double Umax = 0;  // upper bound
  int32_t Kleur = 0;
};

// Program options. Colours are 0xBBGGRR values. Members start zeroed;
// CreateProgramOptions sets the defaults.
struct TOptions : TObject {
  std::string Naam;
  std::string OptieFileNaam;
  bool ReadOnly = false;
  int32_t Taal = 0;
  TOffsetArray<bool, 0, 200> Menu;
  TOffsetArray<bool, 0, 3> ApplicationModes;
  // Blue is the high byte: 0xFF0000 is pure blue, 0x0000FF pure red and 0x00FFFF yellow. A colour
  // in RGB order must have its first and last byte swapped before it is stored in one of these
  // fields.
  int32_t DefaultKleur = 0;
  int32_t GeselecteerdKleur = 0;
  int32_t GridKleur = 0;
  int32_t EilandKleur = 0;
  int32_t LKleur = 0;
  int32_t NKleur = 0;
  int32_t PEKleur = 0;
  int32_t HKleur = 0;
  std::array<int32_t, 16> AutoKleuren{};
  bool FijnRaster = false;
  bool GrofRaster = false;
  bool Kruisdraden = false;
  TChar Eenheden = 0;  // unit letter
  int32_t BackupInterval = 0;
  std::string OpslaanAlsVersie;
  bool VerifieerOpslaan = false;
  bool NFProtection = false;
  int32_t MuisMode = 0;
  int32_t SelecteerMode = 0;
  std::string Valuta;
  bool ToonCommentaar = false;
  bool GeenTypecontrole = false;
  bool EditVerhindering = false;
  bool SleepVerhindering = false;
  // The seven InFormulieren fields are small numbers, not flags: they default to 2, so comparing
  // one with 1 or true misses the default.
  uint8_t BetrouwbaarheidInFormulieren = 0;
  uint8_t BijzonderhedenInFormulieren = 0;
  uint8_t NotitieInFormulieren = 0;
  uint8_t SelectieInFormulieren = 0;
  uint8_t VariatiesInFormulieren = 0;
  uint8_t ProfielenInFormulieren = 0;
  uint8_t HulpsysteemInFormulieren = 0;
  bool ParameterBerekeningIndicatie = false;
  int32_t OpenSchakelaarSymbool = 0;
  bool KlassiekeSchakelaarRailsysteem = false;
  int32_t VermogenSchakelaarSymbool = 0;
  bool BeveiligingsIndicator = false;
  bool TrafoBelLiteSymbool = false;
  bool MachineAardingSymbool = false;
  bool NetdeelgrensSymbool = false;
  bool DefaultPosities = false;
  bool DikkerHouden = false;
  bool VerticaleTeksten = false;
  TStringList Variabelen;
  int32_t ToolsInDorv = 0;
  int32_t KopieGrootte = 0;
  bool TrafoSpecialUnoms = false;
  bool GeenSetFile = false;
  bool GeenVersiecontrole = false;
  bool GeenDorv7AansluitingPVnaarGM = false;
  bool PressimorDorv7 = false;
  // Each kind of object has its own group of Default fields, with values that differ per group:
  // Grootte and Dikte are 4 for nodes but 1 for branches and elements, and the text size is 10
  // except for frames and legends, which have 20.
  int32_t DefaultKnoopKleur = 0;
  int32_t DefaultKnoopGrootte = 0;
  int32_t DefaultKnoopDikte = 0;
  int32_t DefaultKnoopStijl = 0;
  int32_t DefaultKnoopSymbool = 0;
  int32_t DefaultKnoopTekstGrootte = 0;
  int32_t DefaultTakKleur = 0;
  int32_t DefaultTakGrootte = 0;
  int32_t DefaultTakDikte = 0;
  int32_t DefaultTakStijl = 0;
  int32_t DefaultTakTekstGrootte = 0;
  int32_t DefaultElementKleur = 0;
  int32_t DefaultElementGrootte = 0;
  int32_t DefaultElementDikte = 0;
  int32_t DefaultElementStijl = 0;
  int32_t DefaultElementLengte = 0;
  int32_t DefaultElementTekstGrootte = 0;
  int32_t DefaultTekstKleur = 0;
  int32_t DefaultTekstGrootte = 0;
  int32_t DefaultKaderKleur = 0;
  int32_t DefaultKaderDikte = 0;
  int32_t DefaultKaderStijl = 0;
  int32_t DefaultKaderTekstGrootte = 0;
  int32_t DefaultLegendaKleur = 0;
  int32_t DefaultLegendaDikte = 0;
  int32_t DefaultLegendaStijl = 0;
  int32_t DefaultLegendaTekstGrootte = 0;
  int32_t DefaultSecundairKleur = 0;
  int32_t DefaultSecundairGrootte = 0;
  int32_t DefaultSecundairDikte = 0;
  int32_t DefaultSecundairStijl = 0;
  int32_t DefaultSecundairTekstGrootte = 0;
  int32_t DefaultSheetKleur = 0;
  std::string DefaultLettertype;
  int32_t DefaultTakRichting = 0;
  int32_t DefaultElementRichting = 0;
  int32_t SpecialViewOpwekkingKleur = 0;
  int32_t SpecialViewBelastingKleur = 0;
  int32_t SpecialViewGrootte = 0;
  std::array<TSpecialViewSpanningsKleur, 8> SpecialViewSpanningsKleur{};
  int32_t SpecialViewOpenStijl = 0;
  int32_t SpecialViewOpenKleur = 0;
  int32_t SpecialViewOverigKleur = 0;
  TStringList SpecialViewUserDefines;
  std::array<int32_t, 10> SpecialViewUserDefinedKleuren{};
  std::array<std::string, 4> TypeFile;
  // The flags go by position with the four TypeFile names. All four default to true while the
  // names start empty, so a true flag does not imply that there is a file name.
  std::array<bool, 4> TypeFileActief{};
  // The defaults leave this and the other Dir_ paths, NotitieFile and CompanyInfoFile empty, so
  // code that builds a path from one has to deal with an empty string.
  std::string Dir_NetwerkFiles;
  std::string Dir_NetwerkCloud;
  std::string Dir_MagazijnFiles;
  std::string Dir_MacroFiles;
  std::string Dir_Temp;
  std::string Dir_Backup;
  std::string Dir_Archief;
  std::string Dir_Dossier;
  std::string Dir_Python;
  std::string Dir_Gdal;
  std::string Dir_KnooppuntPictureFiles;
  std::string Dir_MeetveldPictureFiles;
  std::string Dir_TypePictureFiles;
  std::string Dir_EenTiendeHertzFiles;
  std::string Dir_DorvJumpNetwerkFiles;
  std::string NotitieFile;
  std::string CompanyInfoFile;
  double Wizard_UnomMS = 0;
  double Wizard_Sk2nom = 0;
  std::string Wizard_Kabeltype;
  double Plot_MargeBoven = 0;
  double Plot_MargeOnder = 0;
  double Plot_MargeLinks = 0;
  double Plot_MargeRechts = 0;
  // A whole number, unlike the four margins above: 2.5 stored here becomes 2, while they keep the
  // fraction.
  int32_t Plot_BinnenMarge = 0;
  bool Plot_AutoOrientatie = false;
  int32_t Plot_KleurMode = 0;
  bool Plot_Dikker = false;
  bool Plot_Footer = false;
  int32_t Plot_Footer_Breedte = 0;
  int32_t Plot_Footer_BreedteOpHoogte = 0;
  // The three TOffsetArray members run from 1 to 5, but Plot_Footer_Item_FileNaam is a std::array
  // and runs from 0 to 4. Item 3 thus has its width at index 3 and its file name at index 2.
  TOffsetArray<int32_t, 1, 5> Plot_Footer_Item_Breedte;
  TOffsetArray<int32_t, 1, 5> Plot_Footer_Item_Inhoud;
  TOffsetArray<int32_t, 1, 5> Plot_Footer_Item_TekstGrootte;
  std::array<std::string, 5> Plot_Footer_Item_FileNaam;
  int32_t Geo_ObjectenWeergave = 0;
  bool Geo_TussenpuntenWeergave = false;
  bool Geo_MoffenWeergave = false;
  TOwnedList<TObject> Kaarten;
  std::string GoogleKnooppuntIcoon;
  double GoogleKnooppuntSchaling = 0;
  double GoogleLabelSchaling = 0;
  std::string GoogleMofIcoon;
  double GoogleMofSchaling = 0;
  double GoogleCorrectieX = 0;
  double GoogleCorrectieY = 0;
  int32_t GoogleSeparator = 0;
  int32_t TeLaagKleur = 0;
  int32_t VeelTeLaagKleur = 0;
  int32_t TeHoogKleur = 0;
  int32_t VeelTeHoogKleur = 0;
  int32_t TriggerKleur = 0;
  int32_t TripKleur = 0;
  int32_t UitKleur = 0;
  int32_t AlertKleur = 0;
  std::string ComplexFormat;
  TStringList Default_Patroonnamen;
  TStringList Default_Patroontypenamen;
  int32_t DefaultGselect = 0;
  // The ten LS_ lists form five pairs, each a list of types with a Beveiligingtypen list beside
  // it; the defaults leave all ten empty.
  TStringList LS_KB_Kabeltypen;
  TStringList LS_KB_Beveiligingtypen;
  TStringList LS_TB_Trafotypen;
  TStringList LS_TB_Beveiligingtypen;
  TStringList LS_SGB_Syngentypen;
  TStringList LS_SGB_Beveiligingtypen;
  TStringList LS_ASGB_Asyngentypen;
  TStringList LS_ASGB_Beveiligingtypen;
  TStringList LS_ASMB_Asynmottypen;
  TStringList LS_ASMB_Beveiligingtypen;
  // The six configurations are spread over parallel arrays: index i of Naam, S_na, S_aa and Ra
  // together makes up one of them. Moving or removing an entry has to be done in all four, or a
  // name ends up with the settings of another.
  std::array<std::string, 6> Dorv_KnooppuntConfiguratie_Naam;
  std::array<bool, 6> Dorv_KnooppuntConfiguratie_S_na{};
  std::array<bool, 6> Dorv_KnooppuntConfiguratie_S_aa{};
  std::array<double, 6> Dorv_KnooppuntConfiguratie_Ra{};
  std::string Dorv_DefaultKnooppuntConfiguratie;
  std::array<double, 5> Dorv_NetvoedingInstelling_Umin{};
  std::array<double, 5> Dorv_NetvoedingInstelling_Umax{};
  double Dorv_DefaultNetvoeding_Sk2nom = 0;
  double Dorv_DefaultBelastingCos = 0;
  std::string Dorv_DefaultBelastingPatroon;
  bool Dorv_DefaultTrafoS_a1 = false;
  bool Dorv_DefaultTrafoS_a2 = false;
  bool Dorv_DefaultTrafoS_aa = false;
  bool Dorv_DefaultTrafoS_na = false;
  double Dorv_DefaultTrafoRa = 0;
  std::string Dorv_DefaultKabeltype;
  // Nine configurations in parallel arrays, as for the nodes, with S_ma as an extra flag. Only
  // that flag has defaults other than false, 0 or empty: it is true at index 0, 1 and 2.
  std::array<std::string, 9> Dorv_AansluitingAardingConfiguratie_Naam;
  std::array<bool, 9> Dorv_AansluitingAardingConfiguratie_S_na{};
  std::array<bool, 9> Dorv_AansluitingAardingConfiguratie_S_ma{};
  std::array<bool, 9> Dorv_AansluitingAardingConfiguratie_S_aa{};
  std::array<double, 9> Dorv_AansluitingAardingConfiguratie_Ra{};
  // The sets of configurations differ in size, so an index that is valid in one can be out of
  // range in another: 8 fits the nine earthing configurations above but not these three.
  std::array<std::string, 3> Dorv_AansluitingKabelConfiguratie_Naam;
  std::array<std::string, 3> Dorv_AansluitingKabelConfiguratie_TypeNaam;
  std::array<double, 3> Dorv_AansluitingKabelConfiguratie_Lengte{};
  std::array<std::string, 3> Dorv_AansluitingBeveiligingConfiguratie_Naam;
  std::array<std::string, 3> Dorv_AansluitingBeveiligingConfiguratie_TypeNaam;
  std::array<std::string, 12> Dorv_AansluitingGMConfiguratie_Naam;
  std::array<std::string, 12> Dorv_AansluitingGMConfiguratie_GMs;
  int32_t Macro_MaxIteraties = 0;
  int32_t Macro_MaxTijd = 0;
  bool Macro_CodeList = false;
  bool Kwirl_OveralResultatenInFase1 = false;
  int32_t Kwirl_Iteraties = 0;
  bool Kwirl_BewaarSlechtsteNetwerken = false;
  bool Kwirl_BewaarMaxMetingInMeetveld = false;
  std::string Kwirl_BewaarMap;
  bool Zandu_Wachten = false;
  std::string Zandu_WachtRoot;
  bool Zandu_Server = false;
  std::string Zandu_PDFSettings;
  TComplex Zandu_ZMarge1F;
  TComplex Zandu_ZMarge23F;
  int32_t MaxVoedingVermaasd = 0;
  int32_t NumberOfThreads = 0;
  // Held by value, so it lives as long as the options object; its defaults come from
  // InitCalculationOptions, which CreateProgramOptions calls as its last step.
  TCalculationOptions Calc;
};

// The identity of the product: name, version and file extensions.
struct TProductIdentity {
  std::string ProductName;
  int32_t VersionMajor = 0;
  int32_t VersionMinor = 0;
  int32_t VersionRelease = 0;
  int32_t VersionBuild = 0;
  // Added to the version text as it is, so it has to bring its own space or dot if one is wanted.
  std::string VersionSuffix;
  std::string NetworkFileExtension;
  std::string SecondFileExtension;
  // Derived from the version numbers and the suffix, and not updated with them: after a change to
  // one of those, ComposeVersionText has to run again.
  std::string VersionText;
};

// A new options object with every default, Calc included.
TOwned<TOptions> CreateProgramOptions();

// Sets the product identity, VersionText included.
void InitProductIdentity(TProductIdentity& identity);

// Major "." minor, then "." release when release or build is above 0, then
// "." build when build is above 0, then the suffix.
std::string ComposeVersionText(const TProductIdentity& identity);

// The process-wide options and product identity, created on first use and
// never changed afterwards.
const TOptions& ProgramOptions();
// Refers into the same state as ProgramOptions, so the first call of either function builds both
// objects.
const TProductIdentity& ProductIdentity();

}  // namespace norvath::inline NORVATH_PRODUCT
