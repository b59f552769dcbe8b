// The Dorv keyword files the section tests read: the 8.8 and 8.12 entries
// with the prefix of their fixtures under tests/data/dorv/kw, the small 8.6
// and 8.7 files (a sheet and two nodes, then a body) and their reads, and
// the objects of a read network by name.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

inline testing::TReadResult Read86(const TTextLines& Lines) { return testing::ReadWith(ReaderOf(D86), Lines); }
inline testing::TReadResult Read86(std::string_view Text) { return Read86(TextLines(Text)); }

inline const TKnooppunt& NodeNamed(const TNetwerk& N, std::string_view Naam) {
  for (const auto& k : N.KnoopLijst)
    if (k->Naam == Naam) return *k;
  throw std::runtime_error("no node " + std::string(Naam));
}

template <class T>
inline const T& BranchNamed(const TNetwerk& N, std::string_view Naam) {
  for (const auto& t : N.TakLijst)
    if (t->Naam == Naam) return *CheckedCast<T>(t.get());
  throw std::runtime_error("no branch " + std::string(Naam));
}

inline const TKnooppuntPresentatie& NodePresentation(const TNetwerk& N, std::string_view Naam) {
  return *CheckedCast<TKnooppuntPresentatie>(NodeNamed(N, Naam).Presentaties.at(0).get());
}

// Sheet 1 and nodes 1 (N1) and 2 (N2) of 0.4 kV drawn on it, then Body.
inline std::string File86(std::string_view Body) {
  return "D8.6\r\nNETWORK\r\n[SHEET]\r\n#General Number:1 Name:S\r\n[NODE]\r\n"
         "#General Number:1 GUID:{D0000000-0000-4000-8000-000000000031} Name:N1 Unom:0.4\r\n"
         "#Presentation SheetNumber:1 X:100 Y:100\r\n"
         "#General Number:2 GUID:{D0000000-0000-4000-8000-000000000032} Name:N2 Unom:0.4\r\n"
         "#Presentation SheetNumber:1 X:300 Y:100\r\n[]\r\n" +
         std::string(Body);
}

inline bool EndsWith(const std::string& Text, std::string_view Tail) { return Text.ends_with(Tail); }

const std::string kDrawn = "#Presentation SheetNumber:1 FirstCorners:'{(100 100) }' SecondCorners:'{(300 100) }'\r\n";

template <class T>
const T* ElementNamed(const TKnooppunt& K, std::string_view Naam) {
  for (const auto& e : K.ElementLijst)
    if (e->Naam == Naam) return CheckedCast<T>(e.get());
  return nullptr;
}

inline bool Has(const std::string& Text, std::string_view Part) { return Text.find(Part) != std::string::npos; }

inline testing::TReadResult Read87(const TTextLines& Lines) { return testing::ReadWith(ReaderOf(D87), Lines); }
inline testing::TReadResult Read87(std::string_view Text) { return Read87(TextLines(Text)); }

// The sheet key and the node GUIDs of File87.
constexpr std::string_view kFile87Sheet = "Sheet:{D0000000-0000-4000-8000-000000000020}";
constexpr std::string_view kFile87N1 = "{D0000000-0000-4000-8000-000000000031}";
constexpr std::string_view kFile87N2 = "{D0000000-0000-4000-8000-000000000032}";

// An 8.7 file with GM types 1 (cos phi 0.95) and 2 (none), one sheet,
// nodes N1 and N2 of 0.4 kV drawn on it, then Body.
inline std::string File87(std::string_view Body) {
  const std::string s(kFile87Sheet);
  return "D8.7\r\nNETWORK\r\n[GM TYPE]\r\n#General Number:1 GMtype:A CosPhi:0.95\r\n#General Number:2 GMtype:B\r\n"
         "[]\r\n[NODE]\r\n#General GUID:" + std::string(kFile87N1) + " Name:N1 Unom:0.4\r\n#Presentation " + s +
         " X:100 Y:100\r\n#General GUID:" + std::string(kFile87N2) + " Name:N2 Unom:0.4\r\n#Presentation " + s +
         " X:300 Y:100\r\n[]\r\n" + std::string(Body);
}

// A home on N2 with the "#General" keys Keys, then Records, drawn.
inline std::string Home87(std::string_view Keys, std::string_view Records) {
  return File87("[HOME]\r\n#General Node:" + std::string(kFile87N2) + " GUID:{D0000000-0000-4000-8000-000000000061} Name:H " +
                std::string(Keys) + "\r\n" + std::string(Records) + "#Presentation " + std::string(kFile87Sheet) +
                " X:320 Y:140\r\n[]\r\n");
}

template <class T>
inline const T& ElementAt(const TNetwerk& N, std::string_view Node, size_t Index = 0) {
  const TKnooppunt& k = NodeNamed(N, Node);
  if (k.ElementLijst.size() <= Index) throw std::runtime_error("no element at " + std::string(Node));
  return *CheckedCast<T>(k.ElementLijst[Index].get());
}

// Two GUIDs the header and selection cases name objects by.
constexpr const char* kG1 = "{0B8D8B2C-6F4A-4C8E-9B1D-2A3C4D5E6F70}";
constexpr const char* kG2 = "{1B8D8B2C-6F4A-4C8E-9B1D-2A3C4D5E6F71}";

inline TGUID Guid(const char* Text) {
  TGUID g{};
  if (!TryParseGUID(Text, g)) ADD_FAILURE() << "no GUID: " << Text;
  return g;
}

// The 8.8 and the 8.9-8.12 entries with the name prefix of their fixtures.
const struct {
  TReaderEntry Entry;
  const char* Tag;
  const char* Prefix;
  bool Dorv88;
} kFixtureEntries[] = {{ReaderOf(D88), "D8.8", "dorv/kw/d88", true}, {ReaderOf(D89), "D8.12", "dorv/kw/d812", false}};

}  // namespace norvath::inline NORVATH_PRODUCT::testing
