// Records and reads the positional section tests of several section kinds
// build: the 9.4 and 9.5 reads of a body, node and branch records of those
// versions, a section reader over prepared number tables, the 8.9 fixture
// reads over its nodes, and the node "#1" of the old object head.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/Utils.h"
#include "platform/text.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

inline TReadResult Read94(std::string_view Body) {
  return ReadWith(ReaderOf(K94), TextLines("K9.4\r\nNETWORK\r\n" + std::string(Body)));
}
inline TReadResult Read95(std::string_view Body) {
  return ReadWith(ReaderOf(K95), TextLines("K9.5\r\nNETWORK\r\n" + std::string(Body)));
}

// Body read by both entries, where the two versions agree.
inline std::vector<TReadResult> ReadBoth(std::string_view Body) {
  std::vector<TReadResult> r;
  r.push_back(Read94(Body));
  r.push_back(Read95(Body));
  return r;
}

// The messages with every GUID masked: descriptions carry the new GUID the
// factory gave.
inline std::vector<std::string> Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  std::vector<std::string> out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

inline std::string GrowthRecord(int Nr, double Percent, const char* Kind, int Numbers = 61) {
  std::string line = "#1 " + std::to_string(Nr) + " G" + std::to_string(Nr);
  for (int i = 0; i < Numbers; ++i) line += i < 31 ? " 1" : " " + std::to_string(Percent);
  return line + " " + Kind + "\n";
}

inline std::string ProfileLine(int Soort, int Factors) {
  std::string line = "#2 " + std::to_string(Soort);
  for (int i = 0; i < Factors; ++i) line += " 2";
  return line + "\n";
}

// A read of Body by one section reader over number tables that already hold
// node 1 with an asynchronous motor (sub-number 1): the references "N1" and
// "M1.1" resolve, others do not.
struct TGroupRead {
  explicit TGroupRead(const TPosVersion& Version, std::string_view Body, uint8_t Option = 0)
      : Lines(TextLines(Body)), Netwerk(testing::NewNetwerk()), R(Lines, *Netwerk, Errors, Failed, Option, Version) {
    TOwned<TKnooppunt> k = CreateKnooppunt(Netwerk.get());
    k->Nr = 1;
    Knoop = k.get();
    TOwned<TAsynMot> m = CreateAsynMot(Knoop);
    m->SubNr = 1;
    Motor = m.get();
    Knoop->ElementLijst.push_back(std::move(m));
    Netwerk->KnoopLijst.push_back(std::move(k));
    R.Tables().KnoopIndex.Set(1, Knoop);
  }
  TTextLines Lines;
  testing::TNetwerkPtr Netwerk;
  TStringList Errors;
  uint8_t Failed = 0;
  TPosReader R;
  TKnooppunt* Knoop = nullptr;
  TAsynMot* Motor = nullptr;
};

// A node "#1" of 31 fields.
inline std::string NodeLine(int Nr, const std::string& Naam, const std::string& Unom = "10") {
  std::string line = "#1 " + std::to_string(Nr) + " 45000 1 2 0 " + Naam + " '' ID " + Unom + " 1 F ''";
  for (int i = 0; i < 19; ++i) line += " 0";
  return line + "\n";
}

// A node "#9": sheet, x, y, symbol, size, then the look; Tail is what follows
// NotitieY (the icon offsets, which may be missing).
inline std::string NodePresentation(const std::string& Sheet, const std::string& X, const std::string& Y,
                             const std::string& Symbol, const std::string& Size, const std::string& Tail = " 7 8") {
  return "#9 " + Sheet + " " + X + " " + Y + " " + Symbol + " 255 " + Size + " 1 0 0 10 Arial 0 0 0 0 1 2 3 4 5 6" +
         Tail + "\n";
}

// Two nodes drawn on sheet 1, and on sheet 2 only the first.
inline const std::string kTwoNodes = "[NODE]\n" + NodeLine(1, "A") + NodePresentation("1", "0", "0", "0", "1") +
                              NodePresentation("2", "0", "0", "0", "1") + NodeLine(2, "B") +
                              NodePresentation("1", "100", "0", "0", "1");

inline std::string BranchHead(int Nr, const std::string& Nodes, const std::string& Switches = "1 1") {
  return "#1 " + std::to_string(Nr) + " 45000 0 0 0 " + Nodes + " Tak " + Switches + " v1 v2 0 s1 s2 0.1 2 0 0 0";
}

inline std::string BranchPresentation(const std::string& Sheet, const std::string& Corners) {
  return "#9 " + Sheet + " 255 1 1 0 0 10 Arial 0 0 0 1 2 3 4 5 6 7 8 9 10 1 0 " + Corners + "\n";
}

// The main loop of a positional read over the sections of R's version.
inline void ReadSections(TPosReader& R) {
  std::string line, word;
  while (NextTopWord(R, line, word)) {
    word = AsciiUpperCase(word);
    if (word == "NETWORK" || word == "[]" || word.starts_with("K8.")) continue;
    bool handled = false;
    for (const TPosSection& e : R.Version.Sections) {
      if (R.FileVersion() < e.First || R.FileVersion() > e.Last || word != e.Header) continue;
      e.Reader(R);
      handled = true;
      break;
    }
    if (!handled) R.Fail("Onbekende gegevens: " + word);
  }
}

// A fixture text read: its lines up to the first section behind [NODE] by
// the 8.9 reader, the rest by Version over the same number tables, then
// Version's steps after the last line.
inline TReadResult ReadOverNodes89(const TPosVersion& Version, const std::string& Text) {
  const size_t nodes = Text.find("\n[NODE]");
  const size_t rest = Text.find("\n[", nodes + 1);
  EXPECT_NE(rest, std::string::npos);
  const TTextLines head = testing::TextLines(Text.substr(0, rest + 1));
  const TTextLines body = testing::TextLines(Text.substr(rest + 1));
  TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  TPosReader r89(head, *r.Netwerk, r.Errors, r.Failed, 0, PositionalReadOf(K89));
  ReadSections(r89);
  TPosReader R(body, *r.Netwerk, r.Errors, r.Failed, 0, Version);
  R.Indexen = std::move(r89.Indexen);
  ReadSections(R);
  for (const TPosAfterStep step : Version.AfterRead)
    RunAfterReadStep(step, R.Indexen, *r.Netwerk, r.Warnings, nullptr);
  return r;
}

inline TReadResult ReadCleanOverNodes89(const TPosVersion& Version, const std::string& Text) {
  TReadResult r = ReadOverNodes89(Version, Text);
  EXPECT_TRUE(r.Errors.empty()) << TagOf(Version.Version) << ": " << (r.Errors.empty() ? "" : r.Errors[0]);
  EXPECT_EQ(r.Failed, 0) << TagOf(Version.Version);
  return r;
}

// A fixture with the sections named left out (record lines included).
inline std::string WithoutSections(const std::string& Text, const std::vector<std::string>& Headers) {
  std::string out;
  bool skip = false;
  for (size_t at = 0; at < Text.size();) {
    size_t end = Text.find('\n', at);
    end = end == std::string::npos ? Text.size() : end + 1;
    const std::string_view line(Text.data() + at, end - at);
    if (line.starts_with("[")) {
      skip = false;
      for (const std::string& h : Headers) skip = skip || line.starts_with(h);
    }
    if (!skip) out += line;
    at = end;
  }
  return out;
}

// The 8.9 branch fixture with only the transformer sections behind its
// nodes.
inline std::string Transformers89() {
  return WithoutSections(PosFixture("branches89.knf"), {"[LINE]", "[CABLE]", "[RAILSYSTEM]", "[MUTUAL]"});
}

// A node "#1" of the old head: number, revision date, variant, then the
// fields behind it; Tail zeros after the rail type, then Extra.
inline std::string OldHeadNode(const std::string& Nr, const std::string& Revisie, int Tail, const std::string& Extra = "") {
  return "#1 " + Nr + " " + Revisie + " 0 N" + Nr + " '' '' 10 1 '' ''" + Repeat("0", Tail) + Extra + "\r\n";
}

// The node tail of each version: 16 in 8.15, 18 in 9.0, 19 in 9.1.
inline int NodeTail(std::string_view Tag) { return Tag == "K8.15" ? 16 : Tag == "K9.0" ? 18 : 19; }

}  // namespace norvath::inline NORVATH_PRODUCT::testing
