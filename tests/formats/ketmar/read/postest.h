// Helpers of the positional-reader tests: repeated tokens, the fixtures of
// tests/data/ketmar/pos, fixture texts with records changed, and objects by
// name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/kernel.h"
#include "platform/files.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// The reader entry of a positional version's tag (K8.6 to K9.5).
inline TReaderEntry PosEntry(std::string_view Tag) {
  static constexpr std::pair<std::string_view, TReaderEntry> kEntries[] = {
      {"K8.6", ReaderOf(K86)},   {"K8.7", ReaderOf(K87)},   {"K8.8", ReaderOf(K88)},
      {"K8.9", ReaderOf(K89)},   {"K8.10", ReaderOf(K810)}, {"K8.10a", ReaderOf(K810)},
      {"K8.11", ReaderOf(K811)}, {"K8.11a", ReaderOf(K811)},
      {"K8.12", ReaderOf(K812)}, {"K8.12a", ReaderOf(K812)}, {"K8.13", ReaderOf(K813)},
      {"K8.14", ReaderOf(K814)}, {"K8.15", ReaderOf(K815)}, {"K9.0", ReaderOf(K90)}, {"K9.1", ReaderOf(K91)},
      {"K9.2", ReaderOf(K92)},   {"K9.3", ReaderOf(K93)}, {"K9.4", ReaderOf(K94)}};
  for (const auto& [tag, entry] : kEntries)
    if (tag == Tag) return entry;
  return ReaderOf(K95);
}

// Body read behind the lines Tag and "NETWORK".
inline TReadResult PosRead(std::string_view Tag, const std::string& Body) {
  return ReadWith(PosEntry(Tag), TextLines(std::string(Tag) + "\r\nNETWORK\r\n" + Body));
}

// A whole file, read by the version its first line names.
inline TReadResult PosReadText(const std::string& Text) {
  return ReadWith(PosEntry(Text.substr(0, Text.find_first_of("\r\n"))), TextLines(Text));
}

// A whole file that must read without a message.
inline TReadResult ReadClean(const std::string& Text, const std::string& What) {
  TReadResult r = PosReadText(Text);
  EXPECT_TRUE(r.Errors.empty()) << What << ": " << (r.Errors.empty() ? "" : r.Errors[0]);
  EXPECT_EQ(r.Failed, 0) << What;
  return r;
}

// Count tokens, each behind a blank.
inline std::string Repeat(const std::string& Token, int Count) {
  std::string s;
  for (int i = 0; i < Count; ++i) s += " " + Token;
  return s;
}

inline std::string PosFixture(const std::string& Name) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(FixturePath("ketmar/pos/" + Name), bytes)) << Name;
  return bytes;
}

// Text with every From replaced by To (each must be there).
inline std::string Replaced(std::string Text, const std::vector<std::pair<std::string, std::string>>& Pairs) {
  for (const auto& [from, to] : Pairs) {
    const size_t at = Text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) Text.replace(at, from.size(), to);
  }
  return Text;
}

// A fixture with one record changed, read: with Error empty it reads without
// errors, otherwise its first error holds Error and the read failed.
struct TFixtureChange {
  const char* File;
  std::string From;
  std::string To;
  std::string Error;  // empty: read without errors
};
inline void ExpectChangedFixture(const TFixtureChange& Change) {
  const auto& [File, From, To, Error] = Change;
  const std::string text = PosFixture(File);
  ASSERT_NE(text.find(From), std::string::npos) << File << From;
  TReadResult r = PosReadText(Replaced(text, {{From, To}}));
  if (Error.empty()) {
    EXPECT_TRUE(r.Errors.empty()) << File << To << r.Errors[0];
    EXPECT_EQ(r.Failed, 0) << File << To;
  } else {
    ASSERT_FALSE(r.Errors.empty()) << File << To;
    EXPECT_NE(r.Errors[0].find(Error), std::string::npos) << r.Errors[0];
    EXPECT_EQ(r.Failed, 1) << File << To;
  }
}

// The object of a kind and name in one of the network's lists.
template <class T, class TList>
T* Named(const TList& List, const std::string& Naam) {
  for (const auto& o : List)
    if (o->Naam == Naam) return CheckedCast<T>(o.get());
  return nullptr;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
