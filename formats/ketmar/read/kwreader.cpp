#include "formats/ketmar/read/kwreader.h"

#include <array>
#include <cmath>

#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "model/ketmarobjectutils.h"
#include "model/netutils.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/kwsections.h"
#include "platform/dodadedo.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

using TSectionReader = void (*)(TKwReader&);

// A section header, its reader, and the range of file versions that know it.
struct TSectionEntry {
  std::string_view Header;
  TSectionReader Reader;
  int32_t FirstVersion;
  int32_t LastVersion;
};

// The headers in the order they are tested, each with the versions that know
// it. A header outside the range of the version read is unknown data, and so
// is every record line of its section: the load fails with one message per
// line and never drops what it cannot read.
constexpr std::array kSections{
    TSectionEntry{"[CASE]", ReadCaseSection, 96, 912},
    TSectionEntry{"[PROPERTIES]", ReadPropertiesSection, 96, 912},
    TSectionEntry{"[COMMENTS]", ReadCommentsSection, 96, 912},
    TSectionEntry{"[HYPERLINKS]", ReadHyperlinksSection, 96, 912},
    TSectionEntry{"[VARIABLES]", ReadVariablesSection, 96, 912},
    TSectionEntry{"[PROFILEINFO]", ReadProfileInfoSection, 910, 910},
    TSectionEntry{"[NETWORKOPTIONS]", ReadNetworkOptionsSection, 911, 912},
    TSectionEntry{"[PROFILEFILES]", ReadProfileFilesSection, 910, 912},
    TSectionEntry{"[MEASUREMENTFILES]", ReadMeasurementFilesSection, 911, 912},
    TSectionEntry{"[LOADBEHAVIOUR]", ReadLoadBehaviourSection, 96, 912},
    TSectionEntry{"[LOADGROWTH]", ReadGrowthSection, 96, 96},
    TSectionEntry{"[GROWTH]", ReadGrowthSection, 97, 912},
    TSectionEntry{"[PROFILE]", ReadProfileSection, 96, 912},
    TSectionEntry{"[SHEET]", ReadSheetSection, 96, 912},
    TSectionEntry{"[NODE]", ReadNodeSection, 96, 912},
    TSectionEntry{"[LINK]", ReadLinkSection, 96, 912},
    TSectionEntry{"[LINE]", ReadLineSection, 96, 912},
    TSectionEntry{"[CABLE]", ReadCableSection, 96, 912},
    TSectionEntry{"[TRANSFORMER]", ReadTransformerSection, 96, 912},
    TSectionEntry{"[SPECIAL TRANSFORMER]", ReadSpecialTransformerSection, 96, 912},
    TSectionEntry{"[REACTANCECOIL]", ReadReactanceCoilSection, 96, 912},
    TSectionEntry{"[THREEWINDINGSTRANSFORMER]", ReadThreeWindingsTransformerSection, 96, 912},
    TSectionEntry{"[SOURCE]", ReadSourceSection, 96, 912},
    TSectionEntry{"[SYNCHRONOUS GENERATOR]", ReadSynchronousGeneratorSection, 96, 912},
    TSectionEntry{"[SYNCHRONOUS MOTOR]", ReadSynchronousMotorSection, 96, 912},
    TSectionEntry{"[ASYNCHRONOUS GENERATOR]", ReadAsynchronousGeneratorSection, 96, 912},
    TSectionEntry{"[ASYNCHRONOUS MOTOR]", ReadAsynchronousMotorSection, 96, 912},
    TSectionEntry{"[ASYNCHRONOUS MOTORGROUP]", ReadAsynchronousMotorGroupSection, 96, 96},
    TSectionEntry{"[LOAD]", ReadLoadSection, 96, 912},
    TSectionEntry{"[TRANSFORMERLOAD]", ReadTransformerLoadSection, 96, 912},
    TSectionEntry{"[SHUNTCAPACITOR]", ReadShuntCapacitorSection, 96, 912},
    TSectionEntry{"[SHUNTCOIL]", ReadShuntCoilSection, 96, 912},
    TSectionEntry{"[EARTHINGTRANSFORMER]", ReadEarthingTransformerSection, 96, 912},
    TSectionEntry{"[WINDTURBINE]", ReadWindTurbineSection, 96, 912},
    TSectionEntry{"[BATTERY]", ReadBatterySection, 96, 912},
    TSectionEntry{"[PV]", ReadPVSection, 96, 912},
    TSectionEntry{"[GENERATOR]", ReadGeneratorSection, 910, 912},
    TSectionEntry{"[TEXT]", ReadTextSection, 96, 912},
    TSectionEntry{"[FRAME]", ReadFrameSection, 96, 912},
    TSectionEntry{"[LEGEND]", ReadLegendSection, 96, 912},
    TSectionEntry{"[MEASURE FIELD]", ReadMeasureFieldSection, 96, 912},
    TSectionEntry{"[LOAD SWITCH]", ReadLoadSwitchSection, 96, 912},
    TSectionEntry{"[FUSE]", ReadFuseSection, 96, 912},
    TSectionEntry{"[CIRCUIT BREAKER]", ReadCircuitBreakerSection, 96, 912},
    TSectionEntry{"[INDICATOR]", ReadIndicatorSection, 96, 912},
    TSectionEntry{"[SELECTION]", ReadSelectionSection, 96, 912},
    TSectionEntry{"[VARIANT]", ReadVariantSection, 96, 912},
    TSectionEntry{"[SCENARIO]", ReadScenarioSection, 96, 912},
    TSectionEntry{"[RAILSYSTEM]", ReadRailSystemSection, 96, 912},
    TSectionEntry{"[MUTUAL]", ReadMutualSection, 96, 912},
    TSectionEntry{"[DYNAMIC CASE]", ReadDynamicCaseSection, 96, 912},
    TSectionEntry{"[OWN CHARACTERISTIC]", ReadOwnCharacteristicSection, 96, 912},
};

}  // namespace

TKwReader::TKwReader(const TTextLines& Lines_, TNetwerk& Netwerk_, TStringList& Errors_, uint8_t& Failed_,
                     uint8_t Option_, const TKwReadVersion& Version_)
    : TLineWalk(Lines_, Errors_, Failed_, Option_), Netwerk(Netwerk_), Version(Version_) {
  Fields.reserve(50);
  if (Version.RefMode == krNumber) Indexen = std::make_unique<TNetwerkLeesIndexen>();
  // A file holds at most about one object per three lines; the table grows
  // when it holds more.
  Guids.reserve(Lines.size() / 3 + 64);
}

bool ReadSectionLine(TKwReader& R, bool Raw, std::string& Tag, std::string& Rest) {
  if (!ReadSectionLine(static_cast<TLineWalk&>(R), Raw, Tag, Rest)) return false;
  R.RecordText = Rest;
  return true;
}

namespace {

// A written point list without its brackets: ") }" first, then every "{",
// "}", "(" and ")"; what remains is blank-separated numbers.
std::string StripPointBrackets(std::string_view Text) {
  static const std::string kOld[] = {") }", "{", "}", "(", ")"};
  static const std::string kNew[] = {"", "", "", "", ""};
  return ReplaceTexts(Text, kOld, kNew, false);
}

double CoordinateOrZero(TTokenCursor& Rest) {
  const double v = TokenAsFloatOrZero(Rest);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

int8_t TextToLineStyle(std::string_view Text) {
  static constexpr std::string_view kWords[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
  for (int8_t i = 0; i < 5; ++i)
    if (SameTextAscii(Text, kWords[i])) return i;
  return 0;
}

void ReadCoordinates(const TFieldDict& Fields, TGeoSerie& Serie) {
  const std::string text = StripPointBrackets(DictionaryUtils::ReturnString(Fields, "Coordinates"));
  TTokenCursor rest(text);
  while (!IsBlankText(rest.Rest())) {
    const size_t before = rest.Rest().size();
    auto punt = std::make_unique<TGeoPunt>();
    punt->X = CoordinateOrZero(rest);
    punt->Y = CoordinateOrZero(rest);
    Serie.push_back(std::move(punt));
    if (rest.Rest().size() >= before) break;  // nothing consumed: stop rather than loop
  }
}

void ReadCorners(const TFieldDict& Fields, std::string_view Key, TOwnedList<THoekPunt>& List, bool& Bad) {
  const std::string text = StripPointBrackets(DictionaryUtils::ReturnString(Fields, Key));
  TTokenCursor rest(text);
  while (!IsBlankText(rest.Rest())) {
    const size_t before = rest.Rest().size();
    auto punt = std::make_unique<THoekPunt>();
    punt->X = DictionaryUtils::SnapToGridOrFlag(TokenAsIntegerOrZero(rest), Bad);
    punt->Y = DictionaryUtils::SnapToGridOrFlag(TokenAsIntegerOrZero(rest), Bad);
    List.push_back(std::move(punt));
    if (rest.Rest().size() >= before) break;  // nothing consumed: stop rather than loop
  }
}

void ReadLineStyle(const TKwReader& R, int8_t& Stijl, bool& Bad) {
  if (R.AtLeast(98))
    Stijl = TextToLineStyle(DictionaryUtils::ReturnString(R.Fields, "Style"));
  else
    DictionaryUtils::TryGetShortInt(R.Fields, "Style", Stijl, Bad);
}


void TRec::Grid(std::string_view Key, int32_t& V) { DictionaryUtils::TryGetGridInt(F(), Key, V, Bad); }

TSheet* TRec::Sheet() {
  if (R.Indexen) {
    bool error = false;
    const int32_t nr = F().contains("SheetNumber") ? DictionaryUtils::ReturnInt(F(), "SheetNumber", error) : 0;
    if (error) {
      Bad = true;  // a number that is no integer is a bad value and names no sheet
      return nullptr;
    }
    return SheetByNumber(*R.Indexen, R.Netwerk, nr);
  }
  return SheetByGuid(R.Guids, R.Netwerk, DictionaryUtils::ReturnGUID(F(), "Sheet"));
}

void AddDeferredRoleLine(TKetmarObject& Obj, const TFieldDict& Fields, std::string_view Key, std::string_view Role,
                         bool& Bad) {
  if (!Fields.contains(Key)) return;
  bool error = false;
  const int32_t nr = DictionaryUtils::ReturnInt(Fields, Key, error);
  if (error) {
    Bad = true;
    return;
  }
  ParkRoleLine(Obj, Role, std::to_string(nr));
}

bool IsLibraryTypeName(const std::string& Naam) { return !Naam.empty() && Naam != "\"\""; }

uint8_t ReturnLowByte(const TFieldDict& Fields, std::string_view Key, bool& Error) {
  const int32_t v = DictionaryUtils::ReturnInt(Fields, Key, Error);
  return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu);
}

std::string NumberedKey(std::string_view Key, int32_t Number) { return std::string(Key) + std::to_string(Number); }


void ReadObjectHeader(const TFieldDict& Fields, TKetmarObject& Obj, bool& Bad) {
  DictionaryUtils::TryGetGUID(Fields, "GUID", Obj.GUID);
  DictionaryUtils::TryGetDateTime(Fields, "CreationTime", Obj.Creatietijd, Bad);
  DictionaryUtils::TryGetWord(Fields, "MutationDate", Obj.Mutatiedatum, Bad);
  DictionaryUtils::TryGetWord(Fields, "RevisionDate", Obj.Revisiedatum, Bad);
  DictionaryUtils::TryGetBool(Fields, "Variant", Obj.Variant, Bad);
}

void ReadDifferentiaalType(const TFieldDict& Fields, RDifferentiaalType& Type, std::string_view NameKey, bool& Bad) {
  namespace DU = DictionaryUtils;
  DU::TryGetString(Fields, NameKey, Type.Naam);
  DU::TryGetDouble(Fields, "Tinput", Type.Tinput, Bad);
  DU::TryGetDouble(Fields, "Toutput", Type.Toutput, Bad);
  DU::TryGetShortInt(Fields, "SettingSort", Type.InstellingSoort, Bad);
  DU::TryGetDouble(Fields, "dI>", Type.dIgroot, Bad);
  DU::TryGetDouble(Fields, "T>", Type.Tgroot, Bad);
  DU::TryGetDouble(Fields, "dI>>", Type.dIgroter, Bad);
  DU::TryGetDouble(Fields, "T>>", Type.Tgroter, Bad);
  DU::TryGetDouble(Fields, "m", Type.m, Bad);
  DU::TryGetDouble(Fields, "dId", Type.dId, Bad);
}

void ReadTrafotype(const TFieldDict& Fields, TTrafotype& Type, bool Full, bool& Bad, bool UkPkRange) {
  namespace DU = DictionaryUtils;
  const TFieldDict& f = Fields;
  TTrafotype& t = Type;
  DU::TryGetString(f, "ShortName", t.ShortNaam);
  DU::TryGetDouble(f, "Snom", t.Snom, Bad);
  DU::TryGetDouble(f, "Unom1", t.Unom1, Bad);
  DU::TryGetDouble(f, "Unom2", t.Unom2, Bad);
  const bool range = Full && UkPkRange;
  if (range) DU::TryGetDouble(f, "Ukmin", t.Ukmin, Bad);
  DU::TryGetDouble(f, "Uk", t.Uk, Bad);
  if (range) {
    DU::TryGetDouble(f, "Ukmax", t.Ukmax, Bad);
    DU::TryGetDouble(f, "Pkmin", t.Pkmin, Bad);
  }
  DU::TryGetDouble(f, "Pk", t.Pk, Bad);
  if (range) DU::TryGetDouble(f, "Pkmax", t.Pkmax, Bad);
  DU::TryGetDouble(f, "Po", t.Pnul, Bad);
  if (Full) {
    DU::TryGetDouble(f, "Io", t.Inul, Bad);
    DU::TryGetDouble(f, "R0", t.R0, Bad);
    DU::TryGetDouble(f, "Z0", t.Z0, Bad);
    DU::TryGetShortInt(f, "Side_Z0", t.Zijde_Z0, Bad);
    DU::TryGetDouble(f, "Ik2s", t.Ik2s, Bad);
    DU::TryGetDouble(f, "C1", t.C1, Bad);
    DU::TryGetDouble(f, "C2", t.C2, Bad);
    DU::TryGetDouble(f, "C12", t.C12, Bad);
  }
  DU::TryGetSchakeling(f, "WindingConnection1", t.Schak1);
  DU::TryGetSchakeling(f, "WindingConnection2", t.Schak2);
  DU::TryGetShortInt(f, "ClockNumber", t.Klok, Bad);
  DU::TryGetShortInt(f, "TapSide", t.Tapzijde, Bad);
  DU::TryGetDouble(f, "TapSize", t.Tapgrootte, Bad);
  DU::TryGetSmallInt(f, "TapMin", t.Tapmin, Bad);
  DU::TryGetSmallInt(f, "TapNom", t.Tapnom, Bad);
  DU::TryGetSmallInt(f, "TapMax", t.Tapmax, Bad);
  if (Full) {
    DU::TryGetDouble(f, "Ki", t.Ki, Bad);
    DU::TryGetDouble(f, "Tau", t.Tau, Bad);
  }
}

void ReadPresentationLook(const TKwReader& R, TKetmarObjectPresentatie& P, std::string_view TextStyleKey, bool& Bad) {
  namespace DU = DictionaryUtils;
  const TFieldDict& Fields = R.Fields;
  DU::TryGetColor(Fields, "Color", P.Kleur);
  DU::TryGetSmallInt(Fields, "Size", P.Grootte, Bad);
  DU::TryGetShortInt(Fields, "Width", P.Dikte, Bad);
  ReadLineStyle(R, P.Stijl, Bad);
  DU::TryGetColor(Fields, "TextColor", P.TekstKleur);
  DU::TryGetSmallInt(Fields, "TextSize", P.TekstGrootte, Bad);
  DU::TryGetString(Fields, "Font", P.Lettertype);
  // 9.6 draws an empty font name in the standard font.
  if (!R.AtLeast(97) && P.Lettertype.empty()) P.Lettertype = "Arial";
  DU::TryGetShortInt(Fields, TextStyleKey, P.TekstStijl, Bad);
  DU::TryGetBool(Fields, "NoText", P.GeenTekst, Bad);
  DU::TryGetBool(Fields, "UpsideDownText", P.TekstOpDeKop, Bad);
}

bool EndPlaced(const TKetmarObjectPresentatie* P, const TSheet* Sheet) {
  return P != nullptr && !P->Unplaced && P->Sheet == Sheet;
}

TKnooppuntPresentatie* NodePresentationOn(const TKnooppunt* Knoop, const TSheet* Sheet) {
  if (Knoop == nullptr) return nullptr;
  return CheckedCast<TKnooppuntPresentatie>(FindPresentatieOnSheet(Knoop, Sheet));
}

void MarkUnplaced(TKetmarObjectPresentatie& P) {
  P.Deleted = true;
  P.Unplaced = true;
}

void PlaceBranchPresentation(TTakPresentatie& P, const TTak& Tak) {
  P.FirstKnooppuntPresentatie = NodePresentationOn(Tak.FirstKnoop, P.Sheet);
  P.SecKnooppuntPresentatie = NodePresentationOn(Tak.SecKnoop, P.Sheet);
  const bool placed = P.Sheet != nullptr && EndPlaced(P.FirstKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.SecKnooppuntPresentatie, P.Sheet) && !P.FirstHoeken.empty() &&
                      !P.SecHoeken.empty();
  if (!placed) MarkUnplaced(P);
}

TDwTrafo* AppendDwTrafo(TNetwerk& Netwerk, TOwned<TDwTrafo> Obj) {
  TDwTrafo* d = Obj.get();
  Netwerk.DwTrafoLijst.push_back(std::move(Obj));
  if (d->FirstKnoop) d->FirstKnoop->FirstDwTrafos.push_back(d);
  if (d->SecKnoop) d->SecKnoop->SecDwTrafos.push_back(d);
  if (d->ThirdKnoop) d->ThirdKnoop->ThirdDwTrafos.push_back(d);
  return d;
}

void PlaceDwTrafoPresentation(TDwTrafoPresentatie& P, const TDwTrafo& D) {
  P.FirstKnooppuntPresentatie = NodePresentationOn(D.FirstKnoop, P.Sheet);
  P.SecKnooppuntPresentatie = NodePresentationOn(D.SecKnoop, P.Sheet);
  P.ThirdKnooppuntPresentatie = NodePresentationOn(D.ThirdKnoop, P.Sheet);
  const bool placed = P.Sheet != nullptr && EndPlaced(P.FirstKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.SecKnooppuntPresentatie, P.Sheet) &&
                      EndPlaced(P.ThirdKnooppuntPresentatie, P.Sheet) && !P.FirstHoeken.empty() &&
                      !P.SecHoeken.empty() && !P.ThirdHoeken.empty();
  if (!placed) MarkUnplaced(P);
}

void CheckHostedPresentation(TKetmarObjectPresentatie& P, const TKetmarObjectPresentatie* Host) {
  if (P.Sheet == nullptr || !EndPlaced(Host, P.Sheet)) MarkUnplaced(P);
}


namespace {

void RunAfterReadSteps(TKwReader& R, TStringList& Warnings, void* Hook) {
  for (const TKwAfterReadStep step : R.Version.AfterRead) {
    switch (step) {
      case kaGuidFlag:
        R.Netwerk.Eigenschappen->GUIDInNetworkFile = GuidMissCount() == 0;
        break;
      case kaResolveGuids:
        ResolveGuidReferences(R.Guids, R.Netwerk);
        break;
      case kaApplyVariants:
        RunAfterReadStep(psApplyVariants, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaAfterRead:
        RunAfterReadStep(psAfterRead, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaWarnGroei:
        RunAfterReadStep(psWarnGroei, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaGuidFlagIfComplete:
        if (GuidMissCount() == 0) R.Netwerk.Eigenschappen->GUIDInNetworkFile = true;
        break;
      case kaResolveRoles:
        RunAfterReadStep(psResolveRoles, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
      case kaFreeNumberTables:
        RunAfterReadStep(psFreeNumberTables, R.Indexen, R.Netwerk, Warnings, Hook);
        break;
    }
  }
}

}  // namespace

void ReadKeywordNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                        uint8_t& Failed, void* Hook, uint8_t Option, const TKwReadVersion& Version) {
  ResetGuidMissCount();
  TKwReader R(Lines, Netwerk, Errors, Failed, Option, Version);
  AddBuiltinGuidObjects(R.Guids);
  std::string line, word;
  while (NextTopWord(R, line, word)) {
    if (Version.UpperCaseTopWords) word = AsciiUpperCase(word);
    if (SameTextAscii(word, Version.Tag) || SameTextAscii(word, Version.TagA) || SameTextAscii(word, "NETWORK"))
      continue;
    bool handled = false;
    for (const TSectionEntry& e : kSections) {
      if (Version.Number < e.FirstVersion || Version.Number > e.LastVersion) continue;
      if (SameTextAscii(word, e.Header)) {
        e.Reader(R);
        handled = true;
        break;
      }
    }
    if (handled || word == "[]") continue;
    R.Fail(Vertaal("Onbekende gegevens:") + " " + EchoText(word));
  }
  RunAfterReadSteps(R, Warnings, Hook);
}

}  // namespace norvath::inline NORVATH_PRODUCT
