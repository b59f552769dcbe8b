// The harness of the Ketmar keyword section cases that the header, behaviour,
// profile and sheet, node and group test files share: the keyword versions a
// case runs over, a body read behind a version's tag, and the GUID of a text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::kwreads {

inline constexpr const char* kHead912 = "K9.12\r\nNETWORK\r\n";
inline constexpr const char* kHead911 = "K9.11\r\nNETWORK\r\n";

// Body read as a K9.12 file.
inline TReadResult Read912(const std::string& Body) { return ReadWith(ReaderOf(K912), TextLines(kHead912 + Body)); }

inline TGUID Guid(const char* Text) {
  TGUID g;
  EXPECT_TRUE(TryParseGUID(Text, g)) << Text;
  return g;
}

// The readers of every keyword version with their tags and version numbers.
struct TVersionCase {
  TReaderEntry Entry;
  const char* Tag;
  int32_t Number;
};
inline constexpr TVersionCase kVersions[] = {{ReaderOf(K99), "K9.9", 99},
                                             {ReaderOf(K910), "K9.10", 910},
                                             {ReaderOf(K911), "K9.11", 911},
                                             {ReaderOf(K912), "K9.12", 912}};
inline constexpr TVersionCase k97{ReaderOf(K97), "K9.7", 97};
inline constexpr TVersionCase k98{ReaderOf(K98), "K9.8", 98};
// The versions with the yearly growth form.
inline constexpr TVersionCase kOlderVersions[] = {k97, k98, kVersions[0], kVersions[1]};
// Every keyword version, for the records that all of them read alike.
inline constexpr TVersionCase kEveryVersion[] = {k97, k98, kVersions[0], kVersions[1], kVersions[2], kVersions[3]};

inline TReadResult ReadAs(const TVersionCase& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\r\nNETWORK\r\n" + Body));
}

// The sections read alike in 9.11 and 9.12: Body read behind the tag of each.
inline std::vector<TReadResult> ReadBoth(std::string_view Body) {
  std::vector<TReadResult> results;
  results.push_back(ReadWith(ReaderOf(K911), TextLines("K9.11\nNETWORK\n" + std::string(Body))));
  results.push_back(ReadWith(ReaderOf(K912), TextLines("K9.12\nNETWORK\n" + std::string(Body))));
  return results;
}

// The network-wide records read alike in 9.8 to 9.12: Body read behind the
// tag of each.
inline std::vector<TReadResult> ReadEveryVersion(std::string_view Body) {
  std::vector<TReadResult> results;
  results.push_back(ReadWith(ReaderOf(K98), TextLines("K9.8\nNETWORK\n" + std::string(Body))));
  results.push_back(ReadWith(ReaderOf(K99), TextLines("K9.9\nNETWORK\n" + std::string(Body))));
  results.push_back(ReadWith(ReaderOf(K910), TextLines("K9.10\nNETWORK\n" + std::string(Body))));
  for (auto& r : ReadBoth(Body)) results.push_back(std::move(r));
  return results;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::kwreads
