// The save of the Dorv targets by a tag: whole empty files per target, the
// version the 8.9 to 8.12 entry chooses by tag or content, and the saves
// through the entries, which keep the backup and change nothing when
// composing or writing fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "dwwritetest.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::dwwrite;
using testing::NewNetwerk;

namespace fs = std::filesystem;

// ---- Whole files ----

TEST_F(DorvWriter, EmptyNetworkPerTargetEqualsItsFixture) {
  for (const TKwTarget* T : kTargets) {
    const std::string Text = Compose(*Net, *T);
    EXPECT_EQ(Text, Fixture("empty_" + std::string(TagOf(T->Version)) + ".dnf")) << TagOf(T->Version);
  }
}

// ---- Version choice ----

TEST_F(DorvWriter, VersionChoiceOfTheD8XEntry) {
  const fs::path Dir = ScratchDir("dorv_version_choice");
  const auto TagOf = [&](const std::string& Tag) {
    const std::string Out = (Dir / "out.dnf").string();
    EXPECT_TRUE(saveD8X::SaveNetwerk(*Net, Out, Tag, true)) << Tag;
    const std::string Text = FileText(Out);
    return Text.substr(0, Text.find('\r'));
  };
  Net->Profielbestanden = {"p.csv"};
  EXPECT_EQ(TagOf("D8.10"), "D8.9");
  EXPECT_EQ(FileText(Dir / "out.dnf").find("[PROFILEFILES]"), std::string::npos);
  EXPECT_EQ(TagOf("D8.11"), "D8.11");
  EXPECT_NE(FileText(Dir / "out.dnf").find("[PROFILEFILES]\r\n#File FileName:p.csv\r\n[]"), std::string::npos);
  EXPECT_EQ(TagOf(""), "D8.11");
  EXPECT_EQ(TagOf("D8.13"), "D8.11");
  Net->Profielbestanden.clear();
  EXPECT_EQ(TagOf("d8.12"), "D8.9");
  for (int32_t Target : {810, -2}) {
    ASSERT_TRUE(SaveToVersion(*Net, (Dir / "out.dnf").string(), Target, false));
    EXPECT_EQ(FileText(Dir / "out.dnf"), Compose(*Net, TargetOf(D89))) << Target;
  }
  // Content only D8.12 carries: a default power (a NaN counts), a live
  // connection with a heat-pump year, a live battery with both P controls.
  EXPECT_FALSE(saveD8X::NeedsVersion812(*Net));
  TKnooppunt* K = AddNode(60, AddSheet(5));
  auto A = std::make_unique<TAansluiting>();
  A->Knooppunt = K;
  A->Warmtepomp.Bouwjaar = 2020;
  A->ForceDeleted = true;
  K->ElementLijst.push_back(std::move(A));
  auto B = std::make_unique<TAccu>();
  B->Knooppunt = K;
  B->ForceUndeleted = true;
  B->Inverter.PUregeling.Aanwezig = true;
  TAccu* Battery = B.get();
  K->ElementLijst.push_back(std::move(B));
  EXPECT_FALSE(saveD8X::NeedsVersion812(*Net));
  Battery->Inverter.PIregeling.Aanwezig = true;
  EXPECT_TRUE(saveD8X::NeedsVersion812(*Net));
  K->ElementLijst.pop_back();
  TGMType* G = AddGMType("g");
  G->DefaultP = std::nan("");
  EXPECT_TRUE(saveD8X::NeedsVersion812(*Net));
  G->DefaultP = 0.5;
  EXPECT_EQ(TagOf(""), "D8.12");
  fs::remove_all(Dir);
}

// ---- Save ----

TEST_F(DorvWriter, SaveKeepsTheBackupAndAnErrorWhileComposingTouchesNothing) {
  const fs::path Dir = ScratchDir("dorv_save");
  const std::string Out = (Dir / "net").string();
  ASSERT_TRUE(SaveToVersion(*Net, Out, 88, true));
  const std::string First = FileText(Out);
  Net->Commentaar = {"second"};
  ASSERT_TRUE(SaveToVersion(*Net, Out, 87, true));
  EXPECT_EQ(FileText(Dir / "net.~dnf"), First);
  const std::string Second = FileText(Out);
  EXPECT_EQ(Second.rfind("D8.7\r\n", 0), 0u);
  AddPatroon(80, 4000);
  EXPECT_THROW(saveD8X::SaveNetwerk(*Net, Out, "D8.12", true), ERangeError);
  EXPECT_EQ(FileText(Out), Second);
  EXPECT_EQ(FileText(Dir / "net.~dnf"), First);
  EXPECT_EQ(FileCount(Dir), 2u);
  fs::remove_all(Dir);
}

// A value a target cannot write ends the save before any file is touched:
// the earlier output and its backup stay byte for byte, and no other file
// appears. Each row saves twice first, so that both exist.
TEST_F(DorvWriter, EveryComposingErrorLeavesTheOutputAndTheBackup) {
  struct TCase {
    const char* Name;
    bool (*Save)(TNetwerk&, const std::string&);
    std::function<void()> Break;
  };
  const TCase Cases[] = {
      {"a profile of sort 4000 in D8.12",
       [](TNetwerk& N, const std::string& Out) { return saveD8X::SaveNetwerk(N, Out, "D8.12", true); },
       [this] { AddPatroon(80, 4000); }},
      {"a tap position of 3e9 in D8.7",
       [](TNetwerk& N, const std::string& Out) { return SaveToVersion(N, Out, 87, true); },
       [this] { AddTrafo(60, AddSheet(5))->Trapstand = 3e9; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Net = NewNetwerk();
    const fs::path Dir = ScratchDir("dorv_compose_error");
    const std::string Out = (Dir / "net.dnf").string();
    ASSERT_TRUE(C.Save(*Net, Out));
    Net->Commentaar = {"second"};
    ASSERT_TRUE(C.Save(*Net, Out));
    const std::string Output = FileText(Out);
    const std::string Backup = FileText(Dir / "net.~dnf");
    ASSERT_NE(Output, Backup);
    C.Break();
    EXPECT_THROW(C.Save(*Net, Out), ERangeError);
    EXPECT_EQ(FileText(Out), Output);
    EXPECT_EQ(FileText(Dir / "net.~dnf"), Backup);
    EXPECT_EQ(FileCount(Dir), 2u);
    fs::remove_all(Dir);
  }
}

// A file that cannot be created: False, and the earlier output keeps its name.
class TCreateFails : public TFileFaults {
 public:
  int Fault(TFileStep Step, const std::string&) override { return Step == TFileStep::Create ? EACCES : 0; }
};

TEST_F(DorvWriter, WriteFailureLeavesTheEarlierOutput) {
  const fs::path Dir = ScratchDir("dorv_save_fails");
  const std::string Out = (Dir / "net.dnf").string();
  ASSERT_TRUE(saveD8X::SaveNetwerk(*Net, Out, "D8.12", false));
  const std::string First = FileText(Out);
  {
    TCreateFails Faults;
    TFileFaultsOverride Use(Faults);
    EXPECT_FALSE(saveD8X::SaveNetwerk(*Net, Out, "D8.9", true));
  }
  EXPECT_EQ(FileText(Out), First);
  EXPECT_FALSE(fs::exists(Dir / "net.~dnf"));
  fs::remove_all(Dir);
}

// Changes the new file just before it replaces the output, so the read-back
// finds other bytes: the one file in the directory that is neither the
// output nor its backup gets a byte more.
class TChangeNewFile : public TFileFaults {
 public:
  TChangeNewFile(fs::path Dir, fs::path Output) : Dir(std::move(Dir)), Output(std::move(Output)) {}
  int Fault(TFileStep Step, const std::string& FileName) override {
    if (Step != TFileStep::Rename || fs::path(FileName) != Output) return 0;
    for (const auto& E : fs::directory_iterator(Dir)) {
      const std::string Name = E.path().filename().string();
      if (Name == "net.dnf" || Name == "net.~dnf") continue;
      std::FILE* F = std::fopen(E.path().c_str(), "ab");
      if (F == nullptr) continue;
      std::fputc('x', F);
      std::fclose(F);
    }
    return 0;
  }

 private:
  fs::path Dir;
  fs::path Output;
};

TEST_F(DorvWriter, ReadBackThatDiffersIsFalseAndKeepsBothFiles) {
  const fs::path Dir = ScratchDir("dorv_verify");
  const std::string Out = (Dir / "net.dnf").string();
  ASSERT_TRUE(SaveToVersion(*Net, Out, 88, true));
  const std::string First = FileText(Out);
  {
    TChangeNewFile Faults(Dir, Dir / "net.dnf");
    TFileFaultsOverride Use(Faults);
    EXPECT_FALSE(saveD8X::SaveNetwerk(*Net, Out, "D8.12", true));
  }
  EXPECT_EQ(FileText(Out), Compose(*Net, TargetOf(D812)) + "x");
  EXPECT_EQ(FileText(Dir / "net.~dnf"), First);
  fs::remove_all(Dir);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
