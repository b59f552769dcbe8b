// The building blocks of the post-load checks: range, text and reference
// tests that append to a check message and, in repair mode, bring a value
// back into range and log the change in the object's note.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// The bound the checks use where a field has no upper (or, negated, lower) bound.
inline constexpr double CheckUnbounded = 1e30;

// Relative tolerance of the float range tests.
inline constexpr double CheckLowFactor = 0.99999999;
inline constexpr double CheckHighFactor = 1.00000001;

// A field label in a check message or a repair note. A label made of parts
// (a prefix and a field name, a name and an index) is joined only when a
// message or a note names it, so a check that passes builds no text. It
// refers to its parts: pass it on, never keep it.
class TCheckLabel {
 public:
  TCheckLabel(std::string_view Text) : First(Text) {}
  TCheckLabel(const std::string& Text) : First(Text) {}
  TCheckLabel(const char* Text) : First(Text) {}
  // Prefix and the field name, translated.
  static TCheckLabel Prefixed(std::string_view Prefix, std::string_view Field);
  // Name[Index], and Prefix + Name + [Index] (neither translated).
  static TCheckLabel Indexed(std::string_view Name, int32_t Index);
  static TCheckLabel Indexed(std::string_view Prefix, std::string_view Name, int32_t Index);
  // Name, a blank and the date of DayNumber (CheckDateText).
  static TCheckLabel Dated(std::string_view Name, int32_t DayNumber);
  std::string Text() const;

 private:
  enum TForm : uint8_t { Plain, PrefixAndField, NameAndIndex, NameAndDate };
  std::string_view First;
  std::string_view Second;
  int32_t Index = 0;
  TForm Form = Plain;
};

// A date in a check message: dd-mm-yyyy, the same on every machine.
std::string CheckDateText(int32_t DayNumber);

// Check-only range tests: fail in both modes.
bool CheckRange(int32_t Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg);
bool CheckFloatRangeIntBounds(double Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg);
bool CheckFloatRange(double Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg);
bool CheckDateRange(int32_t Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg);

// Range tests with a repair action: in repair mode they set the value into
// range and return True; without repair they only test.
bool CheckShortIntRangeOrClamp(int8_t& Value, int8_t Min, int8_t Max, const TCheckLabel& Label, std::string& Msg,
                               bool Repair, std::string& Note);
bool CheckSmallIntRangeOrClamp(int16_t& Value, int16_t Min, int16_t Max, const TCheckLabel& Label, std::string& Msg,
                               bool Repair, std::string& Note);
bool CheckIntRangeOrClamp(int32_t& Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg,
                          bool Repair, std::string& Note);
bool CheckShortIntRangeOrClampSilently(int8_t& Value, int8_t Min, int8_t Max, const TCheckLabel& Label,
                                       std::string& Msg, bool Repair);
bool CheckSmallIntRangeOrClampSilently(int16_t& Value, int16_t Min, int16_t Max, const TCheckLabel& Label,
                                       std::string& Msg, bool Repair);
bool CheckSmallIntRangeOrReset(int16_t& Value, int16_t Min, int16_t Max, int16_t Default, const TCheckLabel& Label,
                               std::string& Msg, bool Repair, std::string& Note);
bool CheckFloatRangeOrClamp(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                            bool Repair, std::string& Note);
bool CheckFloatRangeOrClampSilently(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                                    bool Repair);
bool CheckFloatRangeOrReset(double& Value, double Min, double Max, double Default, const TCheckLabel& Label,
                            std::string& Msg, bool Repair, std::string& Note);
bool CheckFloatRangeIntBoundsOrReset(double& Value, int32_t Min, int32_t Max, int32_t Default,
                                     const TCheckLabel& Label, std::string& Msg, bool Repair, std::string& Note);
bool CheckAbsFloatRangeOrClamp(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                               bool Repair, std::string& Note);
bool CheckNonZeroFloatRangeOrClamp(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                                   bool Repair, std::string& Note);

// A fraction of a day, 0 to 1.
bool CheckTimeOfDay(double& Value, const TCheckLabel& Label, std::string& Msg, bool Repair);

// Text tests: apostrophes become underscores, a blank name gets a six-digit
// random name, in repair mode.
bool CheckNoQuotes(std::string& Text, const TCheckLabel& Label, std::string& Msg, bool Repair);
bool CheckNotEmpty(std::string& Text, const TCheckLabel& Label, std::string& Msg, bool Repair);

// Missing references are reported and, in repair mode, set to the built-in default.
bool CheckPatroonAssigned(TPatroon*& Patroon, std::string& Msg, bool Repair);
bool CheckGroeiAssigned(TGroei*& Groei, std::string& Msg, bool Repair);
bool CheckGedragAssigned(TGedrag*& Gedrag, std::string& Msg, bool Repair);

// The side of a secondary object against the kind of its host.
bool CheckSecundairZijde(const TSecundair& Secundair, std::string& Msg);

// Appends Text and "; " and sets Ok to False.
void AppendCheckFailure(std::string& Msg, std::string_view Text, bool& Ok);

// Assign a new value, logging the change in Note.
void AdjustInteger(int32_t& Value, int32_t NewValue, std::string_view Label, std::string& Note);
void AdjustSmallInt(int16_t& Value, int16_t NewValue, std::string_view Label, std::string& Note);
void AdjustShortInt(int8_t& Value, int8_t NewValue, std::string_view Label, std::string& Note);
void AdjustDouble(double& Value, double NewValue, std::string_view Label, std::string& Note);
void AdjustBoolean(bool& Value, bool NewValue, std::string_view Label, std::string& Note);
void AdjustGedrag(TGedrag*& Gedrag, TGedrag* NewGedrag, std::string_view Label, std::string& Note);

// "Aanpassing van <label>: <old> --> <new>" as a new line of Note.
void LogAdjustment(std::string_view OldText, std::string_view NewText, std::string_view Label, std::string& Note);

// Appends CR LF to a non-empty text, then the line.
void AppendMessageLine(std::string& Text, std::string_view Line);

// True when Text holds an apostrophe: CheckNoQuotes fails on it, or in repair
// mode turns it into an underscore.
inline bool HasQuote(std::string_view Text) { return Text.find('\'') != std::string_view::npos; }

// The frame of an object check whose message starts with "<description>: ".
// Msg is emptied, Checks() appends its failure texts, and only when it fails
// does the description go in front of them (none with NoPrefix): callers read
// the message of a failed check only, so an object that passes is never
// described. DescribeFirst describes the object before the checks run, for a
// repair that changes what the description shows: the message then names the
// object as it was before the repair, as when the prefix was written first.
template <class FDescribe, class FChecks>
bool CheckWithPrefix(std::string& Msg, bool NoPrefix, bool DescribeFirst, FDescribe&& Describe, FChecks&& Checks) {
  std::string before;
  if (DescribeFirst && !NoPrefix) before = Describe();
  Msg.clear();
  const bool ok = Checks();
  if (!ok && !NoPrefix) {
    std::string text = DescribeFirst ? std::move(before) : Describe();
    text += ": ";
    text += Msg;
    Msg = std::move(text);
  }
  return ok;
}

}  // namespace norvath::inline NORVATH_PRODUCT
