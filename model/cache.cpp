#include "model/cache.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Utils.h"
#include "platform/errors.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

constexpr int64_t kMsPerDay = 86400000;

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Day number (1 January of year 1 is day 1, proleptic Gregorian) of a date of
// year 1 or later.
int64_t DayNumberOfDate(int64_t year, int month, int day) {
  static constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] + day;
  if (month > 2 && IsLeapYear(year)) ++days;
  return days;
}

// The calendar parts of a date-time, taken from its value rounded to the
// millisecond (so the day and the time of day always agree).
struct TCalendarParts {
  int32_t DayNumber;
  int32_t Year;
  int32_t Month;
  int32_t Day;
  int64_t MsOfDay;
};

TCalendarParts SplitDateTime(TDateTime Tijd) {
  TCalendarParts parts{};
  parts.DayNumber = DateTimeToDayNumber(Tijd);  // range-checks the value
  if (parts.DayNumber < 1) throw ERangeError();
  parts.Year = YearOfDayNumber(parts.DayNumber);
  parts.Month = MonthOfDayNumber(parts.DayNumber);
  parts.Day = static_cast<int32_t>(parts.DayNumber - DayNumberOfDate(parts.Year, parts.Month, 1) + 1);
  // Halves to even, as the day number rounds; a date-time before 30 December
  // 1899 carries its time of day as the magnitude of its fraction.
  const auto ms = static_cast<int64_t>(std::nearbyint(Tijd * static_cast<double>(kMsPerDay)));
  parts.MsOfDay = (ms < 0 ? -ms : ms) % kMsPerDay;
  return parts;
}

// ISO 8601 day of the week: 1 January of year 1 was a Monday.
int32_t IsoDayOfWeek(int32_t dayNumber) { return static_cast<int32_t>((static_cast<int64_t>(dayNumber) - 1) % 7 + 1); }

// ISO 8601 week: the week holding the Thursday of the date's week, counted in
// the year of that Thursday.
int32_t IsoWeek(int32_t dayNumber) {
  const int64_t thursday = static_cast<int64_t>(dayNumber) - IsoDayOfWeek(dayNumber) + 4;
  if (thursday > std::numeric_limits<int32_t>::max()) throw ERangeError();
  const int32_t year = YearOfDayNumber(static_cast<int32_t>(thursday));
  return static_cast<int32_t>((thursday - DayNumberOfDate(year, 1, 1)) / 7 + 1);
}

[[noreturn]] void RaiseUseInstance() { throw ENorvathError("Use Instance to access the Singleton instance"); }

}  // namespace

// ---- TDateTimeInfoManager ----

TDateTimeInfoManager& TDateTimeInfoManager::Instance() {
  static TDateTimeInfoManager instance;
  return instance;
}

void TDateTimeInfoManager::Create() { RaiseUseInstance(); }

void TDateTimeInfoManager::ComputeDateTimeInfo(TDateTime Tijd, TDateTimeInfo& Info) const {
  const TCalendarParts parts = SplitDateTime(Tijd);

  const int32_t nowYear = YearOfDayNumber(DateTimeToDayNumber(Seam().Now()));
  int32_t relative = parts.Year - nowYear;
  if (relative < 0) relative = 0;
  if (relative > std::numeric_limits<int16_t>::max()) throw ERangeError();
  Info.RelatiefTovNowJaar = static_cast<int16_t>(relative);

  Info.Maand = static_cast<int16_t>(parts.Month);

  const int64_t hour = parts.MsOfDay / 3600000;
  const int64_t minute = parts.MsOfDay / 60000 % 60;
  Info.Kwartier = static_cast<int16_t>(hour * 4 + minute / 15 + 1);

  // Day of the week, 0 Monday to 6 Sunday, with January and February counted
  // as months 13 and 14 of the year before.
  int32_t m = parts.Month;
  int32_t y = parts.Year;
  if (m <= 2) {
    m += 12;
    y -= 1;
  }
  const int32_t w = (parts.Day + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
  Info.Werkdag = w != 5 && w != 6;
}

TDateTimeInfo TDateTimeInfoManager::GetDateTimeInfo(TDateTime Tijd) const {
  TDateTimeInfo info;
  ComputeDateTimeInfo(Tijd, info);
  return info;
}

void TDateTimeInfoManager::GetDateTimeInfo(TDateTime Tijd, int16_t& Kwartier, bool& Werkdag, int16_t& Maand,
                                           int16_t& RelatiefTovNowJaar) const {
  const TDateTimeInfo info = GetDateTimeInfo(Tijd);
  Kwartier = info.Kwartier;
  Werkdag = info.Werkdag;
  Maand = info.Maand;
  RelatiefTovNowJaar = info.RelatiefTovNowJaar;
}

// ---- TMonthWeekDayTimeManager ----

TMonthWeekDayTimeManager& TMonthWeekDayTimeManager::Instance() {
  static TMonthWeekDayTimeManager instance;
  return instance;
}

void TMonthWeekDayTimeManager::Create() { RaiseUseInstance(); }

void TMonthWeekDayTimeManager::ComputeMonthWeekDayTimeInfo(TDateTime Tijd, TMonthWeekDayTime& Info) const {
  const TCalendarParts parts = SplitDateTime(Tijd);
  Info.Month = static_cast<int16_t>(parts.Month);
  const int32_t week = IsoWeek(parts.DayNumber);
  Info.Week = static_cast<int16_t>(week > 52 ? 52 : week);
  Info.Day = static_cast<int16_t>(IsoDayOfWeek(parts.DayNumber));
  // The fraction of the day; before 30 December 1899 the fraction is negative
  // and its magnitude is the time of day.
  Info.Time = std::fabs(Tijd - std::trunc(Tijd));
}

TMonthWeekDayTime TMonthWeekDayTimeManager::GetDateTimeInfo(TDateTime Tijd) const {
  TMonthWeekDayTime info;
  ComputeMonthWeekDayTimeInfo(Tijd, info);
  return info;
}

void TMonthWeekDayTimeManager::GetDateTimeInfo(TDateTime Tijd, int16_t& Month, int16_t& Week, int16_t& Day,
                                               TDateTime& Time) const {
  const TMonthWeekDayTime info = GetDateTimeInfo(Tijd);
  Month = info.Month;
  Week = info.Week;
  Day = info.Day;
  Time = info.Time;
}

void TMonthWeekDayTimeManager::GetDay(TDateTime Tijd, int32_t& Day) const {
  Day = IsoDayOfWeek(SplitDateTime(Tijd).DayNumber);
}

}  // namespace norvath::inline NORVATH_PRODUCT
