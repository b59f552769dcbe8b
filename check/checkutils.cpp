/*
 * Tests the values of a model against bounds and, when Repair is set, changes them instead of
 * failing. The plain tests append a text to Msg and return false. The tests with a repair action
 * hand over to those plain tests when Repair is off; with Repair on they write a bound or a
 * default through the reference and return true. Logged changes pass through the Adjust functions
 * to LogAdjustment, which adds a line to Note. Because repairs work on the caller's own variable,
 * a caller can derive the bound of its next test from the value just repaired.
 */
#include "check/checkutils.h"

#include <cmath>

#include "platform/Utils.h"
#include "model/soort.h"
#include "platform/dodadedo.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// A number in a message. Values that reach a message are finite in
// practice; an infinite one is still named rather than raising.
std::string NumText(double x) {
  // The finite test comes first, so that FloatToText is not called for NaN or an infinity. After
  // the NaN test two values are left, and the sign tells them apart.
  if (std::isfinite(x)) return FloatToText(x);
  if (std::isnan(x)) return "NaN";
  return x > 0 ? "INF" : "-INF";
}

// Gives, before translation, a text such as "Zijde te klein: 0, minimaal 1; ". The closing "; "
// lets the next failure follow directly, so callers add no separator.
void AppendTooSmall(std::string& Msg, const TCheckLabel& Label, const std::string& value, const std::string& bound) {
  Msg += Label.Text() + " " + Vertaal("te klein:") + " " + value + ", " + Vertaal("minimaal") + " " + bound +
         "; ";
}

void AppendTooLarge(std::string& Msg, const TCheckLabel& Label, const std::string& value, const std::string& bound) {
  Msg += Label.Text() + " " + Vertaal("te groot:") + " " + value + ", " + Vertaal("maximaal") + " " + bound +
         "; ";
}

template <class T>
bool ClampInteger(T& Value, T Min, T Max, const TCheckLabel& Label, std::string& Msg, bool Repair, std::string* Note,
                  void (*Adjust)(T&, T, std::string_view, std::string&)) {
  // Without repair the value is only tested. CheckRange takes int32_t, so the 8-bit and 16-bit
  // types widen without loss and are printed as numbers.
  if (!Repair) return CheckRange(Value, Min, Max, Label, Msg);
  auto set = [&](T v) {
    // A null Note selects the silent form: the value changes and nothing is logged.
    if (Note != nullptr)
      Adjust(Value, v, Label.Text(), *Note);
    else
      Value = v;
  };
  if (Value < Min) set(Min);
  // Looks at the value as the line above left it. With Min above Max the upper bound therefore
  // wins: 4 with Min 5 and Max 3 goes to 5 and then to 3.
  if (Value > Max) set(Max);
  return true;
}

// Out of line, so that the passing test in front of it saves no registers.
[[gnu::noinline]] bool ClampDouble(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                                   bool Repair, std::string* Note) {
  // CheckFloatRange compares with the bare bound as well as with the widened one, which matters
  // for negative bounds.
  if (!Repair) return CheckFloatRange(Value, Min, Max, Label, Msg);
  auto set = [&](double v) {
    if (Note != nullptr)
      AdjustDouble(Value, v, Label.Text(), *Note);
    else
      Value = v;
  };
  // A value just outside its bound is left as it is: with Min 0.1 the limit is 0.099999999, so
  // 0.0999999995 stays. The tolerance is relative, so a bound of 0 has none.
  if (Value < Min * CheckLowFactor) set(Min);
  if (Value > Max * CheckHighFactor) set(Max);
  return true;
}

// Days since 1 January 1970 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 1 March of the year 0. Counting years from March puts the leap day at the end
  // of the year, so the month lengths before it are the same in each year.
  z += 719468;
  // An era is 400 years, or 146097 days. Integer division rounds toward zero, so a negative z is
  // lowered first to round down: -1 gives era -1, not 0.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365: one per 4 years, none per 100, one per 400.
  // The last day of an era, 146096, gives (146096 - 100 + 4 - 1) / 365 = 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0. Five months from March hold 153 days, which this fraction
  // spreads in the right pattern: day 31 gives 157 / 153 = 1, April, and the next line makes it
  // day 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year and belong to the next calendar year.
  if (m <= 2) ++y;
}

std::string TwoDigits(unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Keeps the two views and leaves joining and translating to Text(), so the texts behind both views
// must outlive the label.
TCheckLabel TCheckLabel::Prefixed(std::string_view Prefix, std::string_view Field) {
  TCheckLabel label(Prefix);
  label.Second = Field;
  label.Form = PrefixAndField;
  return label;
}

// The name goes in as the prefix, with an empty second part, so that Text() gives Name[Index] for
// both overloads.
TCheckLabel TCheckLabel::Indexed(std::string_view Name, int32_t Index) { return Indexed(Name, {}, Index); }

TCheckLabel TCheckLabel::Indexed(std::string_view Prefix, std::string_view Name, int32_t Index) {
  TCheckLabel label(Prefix);
  label.Second = Name;
  label.Index = Index;
  label.Form = NameAndIndex;
  return label;
}

TCheckLabel TCheckLabel::Dated(std::string_view Name, int32_t DayNumber) {
  TCheckLabel label(Name);
  // The Index field holds the day number here; Form tells Text() how to read it.
  label.Index = DayNumber;
  label.Form = NameAndDate;
  return label;
}

// Joins the parts as Form says. In the prefixed form the field name alone is translated, the
// prefix being taken as it is. A dated label "Datum" with day 0 reads "Datum 30-12-1899".
std::string TCheckLabel::Text() const {
  switch (Form) {
    case PrefixAndField: return std::string(First) + Vertaal(Second);
    case NameAndIndex: return std::string(First) + std::string(Second) + "[" + std::to_string(Index) + "]";
    case NameAndDate: return std::string(First) + " " + CheckDateText(Index);
    case Plain: break;
  }
  return std::string(First);
}

std::string CheckDateText(int32_t DayNumber) {
  // Day 0 is 30 December 1899, which lies 25569 days before 1 January 1970.
  int64_t y;
  unsigned m, d;
  // Widened to 64 bits before the subtraction, so that a day number near the lowest int32_t does
  // not overflow. Day 0 becomes -25569 and comes back as 30-12-1899.
  CivilFromDays(static_cast<int64_t>(DayNumber) - 25569, y, m, d);
  return TwoDigits(d) + "-" + TwoDigits(m) + "-" + std::to_string(y);
}

// Both bounds belong to the range. They are tested apart, so with Min above Max one value can give
// two texts.
bool CheckRange(int32_t Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg) {
  bool ok = true;
  if (Value < Min) {
    AppendTooSmall(Msg, Label, std::to_string(Value), std::to_string(Min));
    ok = false;
  }
  if (Value > Max) {
    AppendTooLarge(Msg, Label, std::to_string(Value), std::to_string(Max));
    ok = false;
  }
  return ok;
}

// Compares with whole-number bounds exactly, without the tolerance of CheckFloatRange, and prints
// the bounds as integers.
bool CheckFloatRangeIntBounds(double Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg) {
  bool ok = true;
  if (Value < Min) {
    AppendTooSmall(Msg, Label, NumText(Value), std::to_string(Min));
    ok = false;
  }
  if (Value > Max) {
    AppendTooLarge(Msg, Label, NumText(Value), std::to_string(Max));
    ok = false;
  }
  return ok;
}

bool CheckFloatRange(double Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg) {
  bool ok = true;
  // The bare comparison is needed for a negative Min: -10 * 0.99999999 lies above -10, so the
  // second comparison alone would reject -10 itself. For a positive Min the second comparison is
  // the stricter one and gives the tolerance. The test of Max mirrors this.
  if (Value < Min && Value < Min * CheckLowFactor) {
    AppendTooSmall(Msg, Label, NumText(Value), NumText(Min));
    ok = false;
  }
  if (Value > Max && Value > Max * CheckHighFactor) {
    AppendTooLarge(Msg, Label, NumText(Value), NumText(Max));
    ok = false;
  }
  return ok;
}

// Compares day numbers as CheckRange does; the dates are made for the message only.
bool CheckDateRange(int32_t Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg) {
  bool ok = true;
  if (Value < Min) {
    AppendTooSmall(Msg, Label, CheckDateText(Value), CheckDateText(Min));
    ok = false;
  }
  if (Value > Max) {
    AppendTooLarge(Msg, Label, CheckDateText(Value), CheckDateText(Max));
    ok = false;
  }
  return ok;
}

// Msg gets a text with Repair off and Note gets a line with Repair on, never both from one call.
// The same holds for the 16-bit and 32-bit forms below.
bool CheckShortIntRangeOrClamp(int8_t& Value, int8_t Min, int8_t Max, const TCheckLabel& Label, std::string& Msg,
                               bool Repair, std::string& Note) {
  return ClampInteger<int8_t>(Value, Min, Max, Label, Msg, Repair, &Note, AdjustShortInt);
}

bool CheckSmallIntRangeOrClamp(int16_t& Value, int16_t Min, int16_t Max, const TCheckLabel& Label, std::string& Msg,
                               bool Repair, std::string& Note) {
  return ClampInteger<int16_t>(Value, Min, Max, Label, Msg, Repair, &Note, AdjustSmallInt);
}

bool CheckIntRangeOrClamp(int32_t& Value, int32_t Min, int32_t Max, const TCheckLabel& Label, std::string& Msg,
                          bool Repair, std::string& Note) {
  return ClampInteger<int32_t>(Value, Min, Max, Label, Msg, Repair, &Note, AdjustInteger);
}

bool CheckShortIntRangeOrClampSilently(int8_t& Value, int8_t Min, int8_t Max, const TCheckLabel& Label,
                                       std::string& Msg, bool Repair) {
  // With a null Note the adjuster passed here is not called; it only fills the parameter.
  return ClampInteger<int8_t>(Value, Min, Max, Label, Msg, Repair, nullptr, AdjustShortInt);
}

bool CheckSmallIntRangeOrClampSilently(int16_t& Value, int16_t Min, int16_t Max, const TCheckLabel& Label,
                                       std::string& Msg, bool Repair) {
  return ClampInteger<int16_t>(Value, Min, Max, Label, Msg, Repair, nullptr, AdjustSmallInt);
}

// Puts Default in place of a value outside the range instead of the nearest bound. Default itself
// is not tested, so the caller must choose it within Min and Max.
bool CheckSmallIntRangeOrReset(int16_t& Value, int16_t Min, int16_t Max, int16_t Default, const TCheckLabel& Label,
                               std::string& Msg, bool Repair, std::string& Note) {
  if (!Repair) return CheckRange(Value, Min, Max, Label, Msg);
  if (Value < Min) AdjustSmallInt(Value, Default, Label.Text(), Note);
  if (Value > Max) AdjustSmallInt(Value, Default, Label.Text(), Note);
  return true;
}

bool CheckFloatRangeOrClamp(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                            bool Repair, std::string& Note) {
  // Within the bounds widened by the tolerance (the usual case) a value
  // passes the test and is left alone by the repair alike.
  if (Value >= Min * CheckLowFactor && Value <= Max * CheckHighFactor) return true;
  // A value equal to a negative Min also arrives here, as the widened limit lies above it. It
  // still passes: the test accepts it on the bare bound, and the repair assigns the same number.
  return ClampDouble(Value, Min, Max, Label, Msg, Repair, &Note);
}

bool CheckFloatRangeOrClampSilently(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                                    bool Repair) {
  return ClampDouble(Value, Min, Max, Label, Msg, Repair, nullptr);
}

bool CheckFloatRangeOrReset(double& Value, double Min, double Max, double Default, const TCheckLabel& Label,
                            std::string& Msg, bool Repair, std::string& Note) {
  if (!Repair) return CheckFloatRange(Value, Min, Max, Label, Msg);
  // Uses the tolerance of the clamping form, so a value a rounding error outside the range is kept
  // and not replaced by Default.
  if (Value < Min * CheckLowFactor) AdjustDouble(Value, Default, Label.Text(), Note);
  if (Value > Max * CheckHighFactor) AdjustDouble(Value, Default, Label.Text(), Note);
  return true;
}

bool CheckFloatRangeIntBoundsOrReset(double& Value, int32_t Min, int32_t Max, int32_t Default,
                                     const TCheckLabel& Label, std::string& Msg, bool Repair, std::string& Note) {
  if (!Repair) return CheckFloatRangeIntBounds(Value, Min, Max, Label, Msg);
  // The bounds are exact here, as in CheckFloatRangeIntBounds, so test and repair agree on which
  // values are out of range.
  if (Value < Min) AdjustDouble(Value, Default, Label.Text(), Note);
  if (Value > Max) AdjustDouble(Value, Default, Label.Text(), Note);
  return true;
}

bool CheckAbsFloatRangeOrClamp(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                               bool Repair, std::string& Note) {
  if (!Repair) return CheckFloatRange(std::fabs(Value), Min, Max, Label, Msg);
  if (std::fabs(Value) < Min * CheckLowFactor) AdjustDouble(Value, Value < 0 ? -Min : Min, Label.Text(), Note);
  if (std::fabs(Value) > Max * CheckHighFactor) AdjustDouble(Value, Value < 0 ? -Max : Max, Label.Text(), Note);
  return true;
}

bool CheckNonZeroFloatRangeOrClamp(double& Value, double Min, double Max, const TCheckLabel& Label, std::string& Msg,
                                   bool Repair, std::string& Note) {
  // Zero passes in both modes even when Min is above it, and a repair leaves it at zero.
  if (Value == 0) return true;
  return CheckFloatRangeOrClamp(Value, Min, Max, Label, Msg, Repair, Note);
}

bool CheckTimeOfDay(double& Value, const TCheckLabel& Label, std::string& Msg, bool Repair) {
  if (Repair) {
    if (Value < 0) Value = 0;
    // Drops whole days and keeps the time: 1.25 becomes 0.25, which is 06:00. Exactly 1 is left
    // alone, since 24:00 is allowed. Neither this nor the line above is logged.
    if (Value > 1) Value -= std::floor(Value);
  }
  if (Value < 0) {
    Msg += Label.Text() + " " + Vertaal("te klein") + ", " + Vertaal("minimaal") + " 00:00; ";
    return false;
  }
  if (Value > 1) {
    Msg += Label.Text() + " " + Vertaal("te groot") + ", " + Vertaal("maximaal") + " 24:00; ";
    return false;
  }
  return true;
}

bool CheckNoQuotes(std::string& Text, const TCheckLabel& Label, std::string& Msg, bool Repair) {
  size_t at = Text.find('\'');
  if (at == std::string::npos) return true;
  if (Repair) {
    // Each replacement keeps the length of the text, so the search can go on from the next
    // position: "d'Arc" becomes "d_Arc". No Note is passed, so the change is not logged.
    for (; at != std::string::npos; at = Text.find('\'', at + 1)) Text[at] = '_';
    return true;
  }
  Msg += Label.Text() + " " + Vertaal("bevat quote(s);") + " ";
  return false;
}

bool CheckNotEmpty(std::string& Text, const TCheckLabel& Label, std::string& Msg, bool Repair) {
  if (Repair && IsBlankText(Text)) Text = std::to_string(Seam().Random(900000) + 100000);
  // Tests again after a possible repair, so that one path decides the result for both modes.
  if (IsBlankText(Text)) {
    Msg += Label.Text() + " " + Vertaal("is leeg;") + " ";
    return false;
  }
  return true;
}

namespace {

template <class T>
bool CheckAssigned(T*& Ref, T* Default, std::string_view Text, std::string& Msg, bool Repair) {
  if (Ref != nullptr) return true;
  // Added before Repair is looked at, so a repaired reference leaves a text in Msg although the
  // check returns true. The range tests leave Msg alone when they repair.
  Msg += Vertaal(Text) + "; ";
  if (!Repair) return false;
  Ref = Default;
  return true;
}

}  // namespace

// The default is fetched on each call, also when the reference is already set, because it is an
// argument.
bool CheckPatroonAssigned(TPatroon*& Patroon, std::string& Msg, bool Repair) {
  return CheckAssigned(Patroon, DefaultPatroon(), "profiel niet toegekend", Msg, Repair);
}

bool CheckGroeiAssigned(TGroei*& Groei, std::string& Msg, bool Repair) {
  return CheckAssigned(Groei, GeenGroei(), "groei niet toegekend", Msg, Repair);
}

bool CheckGedragAssigned(TGedrag*& Gedrag, std::string& Msg, bool Repair) {
  return CheckAssigned(Gedrag, DefaultGedrag(), "gedrag niet toegekend", Msg, Repair);
}

// The allowed side depends on the kind of host: 0 at a node, 1 or 2 at a branch, 1 to 3 at a
// DwTrafo. An element has side 1, with side 2 added for a TMeetveld on a TTrafoBel. There is no
// repair, so a wrong side fails in both modes.
bool CheckSecundairZijde(const TSecundair& Secundair, std::string& Msg) {
  const TKetmarObject* host = Secundair.KetmarObject;
  switch (GetKetmarObjectSoort(host)) {
    case Knooppunt: return CheckRange(Secundair.Zijde, 0, 0, "Zijde", Msg);
    case Tak: return CheckRange(Secundair.Zijde, 1, 2, "Zijde", Msg);
    case DwTrafo: return CheckRange(Secundair.Zijde, 1, 3, "Zijde", Msg);
    case Element: {
      const int32_t max = (IsExactly<TMeetveld>(&Secundair) && IsExactly<TTrafoBel>(host)) ? 2 : 1;
      return CheckRange(Secundair.Zijde, 1, max, "Zijde", Msg);
    }
    // A host of another kind fails without a text, so a caller must go by the result and not by
    // Msg.
    default: return false;
  }
}

// Ok is only ever set to false, so several failures can be gathered in one variable that the
// caller starts at true.
void AppendCheckFailure(std::string& Msg, std::string_view Text, bool& Ok) {
  Msg += std::string(Text) + "; ";
  Ok = false;
}

void AdjustInteger(int32_t& Value, int32_t NewValue, std::string_view Label, std::string& Note) {
  // Logged before the assignment, while the old value is still there. Setting the value it already
  // has adds no line.
  if (Value != NewValue) LogAdjustment(std::to_string(Value), std::to_string(NewValue), Label, Note);
  Value = NewValue;
}

void AdjustSmallInt(int16_t& Value, int16_t NewValue, std::string_view Label, std::string& Note) {
  if (Value != NewValue) LogAdjustment(std::to_string(Value), std::to_string(NewValue), Label, Note);
  Value = NewValue;
}

void AdjustShortInt(int8_t& Value, int8_t NewValue, std::string_view Label, std::string& Note) {
  if (Value != NewValue) LogAdjustment(std::to_string(Value), std::to_string(NewValue), Label, Note);
  Value = NewValue;
}

void AdjustDouble(double& Value, double NewValue, std::string_view Label, std::string& Note) {
  // The tolerance of 1e-4 governs the log line alone. The new value is assigned in any case, so a
  // very small correction can take place without a line in Note.
  if (!IsRelativelyEqual(Value, NewValue, 1e-4)) LogAdjustment(NumText(Value), NumText(NewValue), Label, Note);
  Value = NewValue;
}

void AdjustBoolean(bool& Value, bool NewValue, std::string_view Label, std::string& Note) {
  if (Value != NewValue) LogAdjustment(Value ? "True" : "False", NewValue ? "True" : "False", Label, Note);
  Value = NewValue;
}

void AdjustGedrag(TGedrag*& Gedrag, TGedrag* NewGedrag, std::string_view Label, std::string& Note) {
  // Compares the objects and logs their names, so changing to another object with the same name is
  // logged too. A null pointer shows as an empty name.
  if (Gedrag != NewGedrag)
    LogAdjustment(Gedrag ? Gedrag->Naam : std::string(), NewGedrag ? NewGedrag->Naam : std::string(), Label, Note);
  Gedrag = NewGedrag;
}

void LogAdjustment(std::string_view OldText, std::string_view NewText, std::string_view Label, std::string& Note) {
  AppendMessageLine(Note, Vertaal("Aanpassing van") + " " + std::string(Label) + ": " + std::string(OldText) +
                              " --> " + std::string(NewText));
}

void AppendMessageLine(std::string& Text, std::string_view Line) {
  // The break goes in front of a line and not behind it, so the text neither starts nor ends with
  // an empty line.
  if (!Text.empty()) Text += "\r\n";
  Text += Line;
}

}  // namespace norvath::inline NORVATH_PRODUCT
