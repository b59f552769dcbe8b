// The harness of the Ketmar writer core tests and the section order of the
// targets: a fixed clock, a save into a directory of the test's own, a text
// read, written and read and written again, the section headers of a composed
// file, the order of the targets 9.7 to 9.9,
// and a network holding something for every section those targets write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::kwolder {

// A fixed clock and GUIDs counting up from {F0000001-...}.
class TFixedSeam : public TPlatformSeam {
 public:
  TDateTime Now() override { return 46009.123456789012; }
  TGUID NewGUID() override { return TGUID{0xF0000000u + ++Count, 0, 0, {}}; }
  int32_t Random(int32_t) override { return 0; }

 private:
  uint32_t Count = 0;
};

inline std::string FileText(const std::string& Name) {
  std::string Bytes;
  return ReadWholeFile(Name, Bytes) ? Bytes : std::string("<unreadable>");
}

class KwSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Template = (std::filesystem::temp_directory_path() / "kwsaveXXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Dir = Template;
    Out = Dir + "/net.knf";
    Backup = Dir + "/net.~knf";
    Net->GUID = TGUID{0x11111111u, 0x2222, 0x3333, {0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB}};
    Net->Staat = TGUID{0xA0A0A0A0u, 0xB1B1, 0xC2C2, {0xD3, 0xD3, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4}};
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  TFixedSeam Clock;
  TSeamOverride Use{Clock};
  TNetwerkPtr Net = NewNetwerk();
  std::string Dir, Out, Backup;
};

// The section headers of a composed file, in file order.
// Lines read as K9.12 (a clean read), written, read back (without failure)
// and written again; call under ASSERT_NO_FATAL_FAILURE.
struct TReadWrittenTwice {
  TReadResult First, Second;
  std::string Text1, Text2;
};
inline void ReadAndWriteTwice(const TTextLines& Lines, TReadWrittenTwice& Out) {
  Out.First = ReadWith(ReaderOf(K912), Lines);
  ASSERT_EQ(Out.First.Failed, 0) << (Out.First.Errors.empty() ? "" : Out.First.Errors.front());
  EXPECT_TRUE(Out.First.Errors.empty()) << Out.First.Errors.front();
  WriteKeywordNetwerk(*Out.First.Netwerk, false, TargetOf(K912), Out.Text1);

  Out.Second = ReadWith(ReaderOf(K912), TextLines(Out.Text1));
  ASSERT_EQ(Out.Second.Failed, 0) << (Out.Second.Errors.empty() ? "" : Out.Second.Errors.front());
  WriteKeywordNetwerk(*Out.Second.Netwerk, false, TargetOf(K912), Out.Text2);
}

inline std::vector<std::string> Headers(const std::string& Text) {
  std::vector<std::string> Result;
  size_t At = 0;
  while (At < Text.size()) {
    const size_t End = Text.find("\r\n", At);
    const std::string Line = Text.substr(At, End - At);
    if (Line.size() > 2 && Line.front() == '[') Result.push_back(Line);
    if (End == std::string::npos) break;
    At = End + 2;
  }
  return Result;
}

// The section order of the targets 9.7 to 9.9, 46 rows.
inline const std::vector<std::string> OlderOrder = {
    "[PROPERTIES]", "[COMMENTS]", "[HYPERLINKS]", "[VARIABLES]", "[SHEET]", "[NODE]", "[RAILSYSTEM]", "[LINK]",
    "[LINE]", "[CABLE]", "[TRANSFORMER]", "[SPECIAL TRANSFORMER]", "[REACTANCECOIL]", "[THREEWINDINGSTRANSFORMER]",
    "[MUTUAL]", "[PROFILE]", "[SOURCE]", "[SYNCHRONOUS GENERATOR]", "[SYNCHRONOUS MOTOR]",
    "[ASYNCHRONOUS GENERATOR]", "[ASYNCHRONOUS MOTOR]", "[LOADBEHAVIOUR]", "[GROWTH]", "[LOAD]", "[TRANSFORMERLOAD]",
    "[SHUNTCAPACITOR]", "[SHUNTCOIL]", "[EARTHINGTRANSFORMER]", "[WINDTURBINE]", "[BATTERY]", "[PV]", "[LOAD]",
    "[MEASURE FIELD]", "[LOAD SWITCH]", "[FUSE]", "[CIRCUIT BREAKER]", "[INDICATOR]", "[TEXT]", "[FRAME]", "[LEGEND]",
    "[SELECTION]", "[VARIANT]", "[SCENARIO]", "[DYNAMIC CASE]", "[OWN CHARACTERISTIC]", "[CASE]"};

inline const TKwTarget* const OlderTargets[] = {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)};

// A network holding something for every section the older targets write,
// and for the 9.10 to 9.12 sections they leave out.
class KwOlder : public KwSave {
 protected:
  void SetUp() override {
    KwSave::SetUp();
    Net->Commentaar = {"c"};
    Net->Hyperlinks = {"h"};
    Net->Variabelen = {"v"};
    Net->Opties->WinterPatroonInfo = "w";
    Net->Opties->HogeTaktiekPatroonInfo = "hi";
    Net->Profielbestanden = {"p.csv"};
    Net->Metingbestanden = {"m.csv"};
    auto sheet = CreateSheet(nullptr);
    Sheet = sheet.get();
    Net->SheetLijst.push_back(std::move(sheet));
    auto knoop = CreateKnooppunt(nullptr);
    Node = knoop.get();
    NodePresentation = AddKnooppuntPresentatie(Node, Sheet, 0, 0);
    Net->KnoopLijst.push_back(std::move(knoop));
    Net->PatroonLijst.push_back(CreatePatroon(nullptr));
    Net->GedragLijst.push_back(CreateGedrag(nullptr));
    Net->GroeiLijst.push_back(CreateGroei(nullptr));
    Net->Cases.push_back(std::make_unique<TCalcCase>());
    Net->Cases.back()->Berekening = bLF;
    // Rail system, selection, variant and scenario of the node.
    Net->RailsysteemLijst.push_back(CreateRailSysteem(nullptr));
    Net->RailsysteemLijst.back()->Knooppunten.push_back(Node);
    Net->SelectieLijst.push_back(CreateSelectie());
    Net->SelectieLijst.back()->Naam = "S";
    Net->SelectieLijst.back()->KetmarObjecten.push_back(Node);
    Net->VariantLijst.push_back(CreateVariant());
    Net->VariantLijst.back()->Items.push_back(std::make_unique<TVariantItem>());
    Net->VariantLijst.back()->Items.back()->KetmarObject = Node;
    Net->ScenarioLijst.push_back(CreateScenario());
    Net->ScenarioLijst.back()->Items.push_back(std::make_unique<TScenarioItem>());
    Net->ScenarioLijst.back()->Items.back()->KetmarObject = Node;
    Net->ScenarioLijst.back()->Items.back()->Waarde = "0.5";
  }

  template <class T>
  T* AddElement(TOwned<T> Element) {
    Element->Knooppunt = Node;
    AddElementPresentatie(Element.get(), Sheet)->KnooppuntPresentatie = NodePresentation;
    T* Result = Element.get();
    Node->ElementLijst.push_back(std::move(Element));
    return Result;
  }

  std::string ErrorOf(const TKwTarget& Target, unsigned Threads = 1) {
    std::string Text;
    try {
      ComposeKeywordNetwerk(*Net, false, Target, Threads, Text);
    } catch (const EConvertError& E) {
      return E.what();
    }
    return "no error";
  }

  TSheet* Sheet = nullptr;
  TKnooppunt* Node = nullptr;
  TKnooppuntPresentatie* NodePresentation = nullptr;
};

}  // namespace norvath::inline NORVATH_PRODUCT::testing::kwolder
