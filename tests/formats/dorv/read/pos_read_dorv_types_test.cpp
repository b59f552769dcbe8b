// The Dorv positional readers of profiles and GM types (8.3 to 8.5): value
// counts per version, the built-in and taken numbers, the range error of a
// number outside the table, and the 8.3 GM-type head.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

struct TVersion {
  TReaderEntry Entry;
  const char* Tag;
};
constexpr TVersion k83{ReaderOf(D83), "D8.3"};
constexpr TVersion k84{ReaderOf(D84), "D8.4"};
constexpr TVersion k85{ReaderOf(D85), "D8.5"};

TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

// N values "0.5 0.5 ...".
std::string Values(int N, const std::string& V = "0.5") {
  std::string s;
  for (int i = 0; i < N; ++i) s += " " + V;
  return s;
}

// ---- Profiles ----

TEST(DorvPosReadProfile, ValueCountPerVersion) {
  const struct {
    TVersion V;
    std::string Soort;
    int Count;
    TStrings Errors;
  } cases[] = {
      // 8.5 maps -289 to 288 values, 8.4 and 8.3 read 289.
      {k85, "-289", 288, {}},
      {k84, "-289", 288, {"Profiel P {G}: invalid value;"}},
      {k83, "-289", 288, {"Profiel P {G}: invalid value;"}},
      {k83, "-289", 289, {}},
      {k85, "-96", 96, {}},
      {k84, "300", 300, {}},
      // Kind 0 reads nothing, and the line may end after it.
      {k83, "0", 0, {}},
  };
  for (const auto& c : cases) {
    TReadResult r = Read(c.V, "[PROFILE]\n#1 7 P Typ\n#2 " + c.Soort + Values(c.Count) + "\n");
    EXPECT_EQ(Masked(r.Errors), c.Errors) << c.V.Tag << " " << c.Soort << " " << c.Count;
    if (!c.Errors.empty()) continue;
    ASSERT_EQ(r.Netwerk->PatroonLijst.size(), 1u);
    const TPatroon& p = *r.Netwerk->PatroonLijst[0];
    EXPECT_EQ(p.Nr, 7);
    EXPECT_EQ(p.PatroonType->Naam, "Typ");
    EXPECT_EQ(p.PatroonType->Soort, std::stoi(c.Soort));
    if (c.Count > 0) {
      EXPECT_EQ(p.PatroonType->f[c.Count], 0.5);
    }
    // Values beyond the count keep 1.0.
    EXPECT_EQ(p.PatroonType->f[c.Count + 1], 1.0);
  }
}

TEST(DorvPosReadProfile, BuiltInAndTakenNumbers) {
  for (const char* nr : {"0", "-1", "-2"}) {
    TReadResult r = Read(k85, std::string("[PROFILE]\n#1 ") + nr + " P T\n#2 0\n");
    EXPECT_EQ(Masked(r.Errors), TStrings{"Profiel P {G}: double number;"}) << nr;
    EXPECT_EQ(r.Failed, 1);
  }
  TReadResult twice = Read(k84, "[PROFILE]\n#1 3 A T\n#2 0\n#1 3 B T\n#2 0\n");
  EXPECT_EQ(Masked(twice.Errors), TStrings{"Profiel B {G}: double number;"});
  ASSERT_EQ(twice.Netwerk->PatroonLijst.size(), 1u);
  EXPECT_EQ(twice.Netwerk->PatroonLijst[0]->Naam, "A");
  // A "#2" before any "#1" is ignored.
  EXPECT_EQ(Read(k83, "[PROFILE]\n#2 5\n").Errors, TStringList{});
  // Beyond the table: appended, then the range error ends the call.
  EXPECT_THROW(Read(k85, "[PROFILE]\n#1 1000 P T\n#2 0\n"), ERangeError);
}

// ---- GM types ----

// A GM-type "#1" of 8.4 and 8.5; 8.3 has one more integer after the
// indicator.
std::string GMHead(const TVersion& V, const std::string& Nr, const std::string& Indicator = "2") {
  return "#1 " + Nr + " Laadpaal " + Indicator + (V.Tag == std::string("D8.3") ? " 17" : "") + " 0.95 0.3\n";
}

TEST(DorvPosReadGMType, RecordsOfEachVersion) {
  for (const TVersion& v : {k83, k84, k85}) {
    const std::string body = "[GM TYPE]\n" + GMHead(v, "4", "9") + "#31 2.5 0.25\n#32" + Values(96, "0.1") +
                             "\n#33" + Values(96, "0.2") + "\n#34" + Values(12, "0.3") + "\n#52" +
                             Values(96, "1.1") + "\n#53" + Values(96, "1.2") + "\n#54" + Values(12, "1.3") +
                             "\n#15 9\n#51 9\n";
    TReadResult r = Read(v, body);
    EXPECT_EQ(r.Errors, TStringList{}) << v.Tag;
    ASSERT_EQ(r.Netwerk->GMTypeLijst.size(), 1u) << v.Tag;
    const TGMType& g = *r.Netwerk->GMTypeLijst[0];
    EXPECT_EQ(g.Nr, 4);
    EXPECT_EQ(g.Naam, "Laadpaal");
    // The indicator's byte is kept as it stands.
    EXPECT_EQ(static_cast<int>(g.Indicator), 9);
    EXPECT_EQ(g.DefaultCosPhi, 0.95);
    EXPECT_EQ(g.Correlatie, 0.3);
    EXPECT_EQ(g.Distribution[3].Gemiddelde, 2.5);
    EXPECT_EQ(g.Distribution[3].StandaardDeviatie, 0.25);
    EXPECT_EQ(g.Distribution[3].Werkdagfactoren[96], 0.1);
    EXPECT_EQ(g.Distribution[3].Weekenddagfactoren[1], 0.2);
    EXPECT_EQ(g.Distribution[3].Maandfactoren[12], 0.3);
    EXPECT_EQ(g.Distribution[1].Gemiddelde, 0.0);
    EXPECT_EQ(g.TrendWerkdagfactoren[96], 1.1);
    EXPECT_EQ(g.TrendWeekenddagfactoren[96], 1.2);
    EXPECT_EQ(g.TrendMaandfactoren[12], 1.3);
    EXPECT_EQ(g.DefaultP, 0.0);
  }
}

TEST(DorvPosReadGMType, Rejections) {
  const struct {
    TVersion V;
    std::string Body;
    TStrings Errors;
  } cases[] = {
      {k85, GMHead(k85, "5") + GMHead(k85, "5"), {"GM-type Laadpaal: double number;"}},
      {k84, GMHead(k84, "5") + "#12" + Values(95) + "\n", {"GM-type Laadpaal: invalid value;"}},
      {k85, GMHead(k85, "5") + "#12" + Values(97) + "\n", {}},
      // The 8.3 head with the five fields of 8.4 and 8.5 lacks its last one.
      {k83, GMHead(k84, "5"), {"GM-type Laadpaal: invalid value;"}},
  };
  for (const auto& c : cases) {
    TReadResult r = Read(c.V, "[GM TYPE]\n" + c.Body);
    EXPECT_EQ(r.Errors, c.Errors) << c.Body;
    EXPECT_EQ(r.Failed, c.Errors.empty() ? 0 : 1) << c.Body;
  }
  // Number 0 passes the double-number test, then is the range error.
  EXPECT_THROW(Read(k85, "[GM TYPE]\n" + GMHead(k85, "0")), ERangeError);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
