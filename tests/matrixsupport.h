// The value masking of the migration matrices: a table of differences a
// target cannot carry (a file under tests/data) and a keyword file text with
// the listed values taken out, so that two texts compare equal but for them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// One line of differences.txt: in outputs of these targets converted from
// these source versions, the key of records with this tag in this section is
// left out of the comparison. The key "*" takes the whole record, a key
// ending in '*' every key it begins. A record given as a GUID ({...}) is the
// whole object of that GUID: its "#General " line and the lines up to the
// next one; given as a GUID and a tag ({...}#Tag), it is the record of that
// tag in that object.
struct TDifference {
  std::set<std::string> Sources;  // "97" .. "912"
  std::set<int32_t> Targets;
  std::string Section;
  std::string Record;
  std::string Key;
};

inline std::set<std::string> SplitCommas(const std::string& Field) {
  std::set<std::string> Out;
  size_t Start = 0;
  while (Start <= Field.size()) {
    const size_t End = std::min(Field.find(',', Start), Field.size());
    if (End > Start) Out.insert(Field.substr(Start, End - Start));
    Start = End + 1;
  }
  return Out;
}

inline std::vector<TDifference> LoadDifferences(std::string_view Fixture) {
  std::vector<TDifference> Out;
  std::ifstream In(FixturePath(Fixture));
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    std::vector<std::string> Fields;
    size_t At = 0;
    while (Fields.size() < 5) {
      while (At < Line.size() && Line[At] == ' ') ++At;
      const size_t End = std::min(Line.find(' ', At), Line.size());
      Fields.push_back(Line.substr(At, End - At));
      At = End;
    }
    TDifference D;
    D.Sources = SplitCommas(Fields[0]);
    for (const std::string& T : SplitCommas(Fields[1])) D.Targets.insert(IntOf(T));
    D.Section = Fields[2];
    std::replace(D.Section.begin(), D.Section.end(), '_', ' ');  // "[GM_TYPE]" is [GM TYPE]
    D.Record = Fields[3];
    D.Key = Fields[4];
    Out.push_back(D);
  }
  return Out;
}

// The rows of a table that apply to the outputs of Target converted from
// Source.
inline std::vector<TDifference> ListedDifferences(std::string_view Fixture, const std::string& Source,
                                                  int32_t Target) {
  std::vector<TDifference> Out;
  for (const TDifference& D : LoadDifferences(Fixture))
    if (D.Sources.count(Source) != 0 && D.Targets.count(Target) != 0) Out.push_back(D);
  return Out;
}

// The end of the value that starts at From: a quoted value runs to its
// closing quote (a doubled quote stays inside), any value to the next blank.
inline size_t ValueEnd(const std::string& Line, size_t From) {
  size_t I = From;
  if (I < Line.size() && Line[I] == '\'') {
    for (++I; I < Line.size(); ++I) {
      if (Line[I] != '\'') continue;
      if (I + 1 < Line.size() && Line[I + 1] == '\'') {
        ++I;
        continue;
      }
      ++I;
      break;
    }
  }
  while (I < Line.size() && Line[I] != ' ') ++I;
  return I;
}

inline bool KeyMatches(std::string_view Listed, std::string_view Key) {
  if (!Listed.empty() && Listed.back() == '*')
    return Key.substr(0, Listed.size() - 1) == Listed.substr(0, Listed.size() - 1);
  return Key == Listed;
}

// Line with the values of the listed key cut out (each with the blank after it).
inline std::string WithoutKey(std::string Line, std::string_view Listed) {
  for (size_t At = Line.find(' '); At != std::string::npos && At + 1 < Line.size();) {
    const size_t Colon = Line.find(':', At + 1);
    if (Colon == std::string::npos) break;
    const size_t End = ValueEnd(Line, Colon + 1);
    if (KeyMatches(Listed, std::string_view(Line).substr(At + 1, Colon - At - 1))) {
      Line.erase(At + 1, std::min(End + 1, Line.size()) - (At + 1));
    } else {
      At = End;
    }
  }
  return Line;
}

// Text with the listed values of one pair taken out: records and objects
// dropped, keys cut from their records, and sections left empty dropped.
inline std::string Masked(const std::string& Text, const std::vector<TDifference>& Differences) {
  std::vector<std::string> Lines;
  std::string Section;
  std::string Object;  // the GUID of the object whose records these are
  bool InDroppedObject = false;
  for (std::string_view View : TextLines(Text)) {
    std::string Line(View);
    if (!Line.empty() && Line[0] == '[') Section = Line;
    if (Line == "[]" || Line.rfind("#General", 0) == 0) {
      InDroppedObject = false;
      const size_t At = Line.find(" GUID:'{");
      Object = At == std::string::npos ? std::string() : Line.substr(At + 7, 38);
    }
    bool Drop = false;
    for (const TDifference& D : Differences) {
      if (D.Section != Section) continue;
      std::string_view Record = D.Record;
      if (Record[0] == '{') {
        if (Record.substr(0, 38) != Object) continue;
        Record.remove_prefix(38);
        if (Record.empty()) {
          InDroppedObject = true;
          continue;
        }
      }
      if (Line.compare(0, Record.size(), Record) != 0) continue;
      if (Line.size() > Record.size() && Line[Record.size()] != ' ') continue;
      if (D.Key == "*")
        Drop = true;
      else
        Line = WithoutKey(Line, D.Key);
    }
    if (!Drop && !InDroppedObject) Lines.push_back(Line);
  }
  std::string Out;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (I + 1 < Lines.size() && Lines[I][0] == '[' && Lines[I] != "[]" && Lines[I + 1] == "[]") {
      I += (I + 2 < Lines.size() && Lines[I + 2].empty()) ? 2 : 1;  // a section left empty
      continue;
    }
    Out += Lines[I] + "\n";
  }
  return Out;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
