// Date-time services: the calendar periods that profiles are indexed by,
// split off a date-time by two process-wide managers. The managers hold no
// state; every call computes its answer afresh, so they may be used from
// several threads at once.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TDateTimeInfo {
  int16_t Kwartier = 0;            // quarter of an hour of the day, 1 (00:00-00:15) to 96
  bool Werkdag = false;            // Monday to Friday
  int16_t Maand = 0;               // month, 1 to 12
  int16_t RelatiefTovNowJaar = 0;  // the year minus the current year, never below 0
};

struct TMonthWeekDayTime {
  int16_t Month = 0;   // month, 1 to 12
  int16_t Week = 0;    // ISO 8601 week of the year, 1 to 52 (week 53 reads as 52)
  int16_t Day = 0;     // ISO 8601 day of the week, 1 Monday to 7 Sunday
  TDateTime Time = 0;  // time of day as the fraction of the day
};

// A date-time before 1 January of year 1, or one whose year the day numbers
// cannot hold, raises ERangeError in both managers.
class TDateTimeInfoManager {
 public:
  // The single instance, made on first use.
  static TDateTimeInfoManager& Instance();
  // Instances are not made by callers: always raises ENorvathError
  // "Use Instance to access the Singleton instance".
  [[noreturn]] static void Create();

  void ComputeDateTimeInfo(TDateTime Tijd, TDateTimeInfo& Info) const;
  TDateTimeInfo GetDateTimeInfo(TDateTime Tijd) const;
  void GetDateTimeInfo(TDateTime Tijd, int16_t& Kwartier, bool& Werkdag, int16_t& Maand,
                       int16_t& RelatiefTovNowJaar) const;

  TDateTimeInfoManager(const TDateTimeInfoManager&) = delete;
  TDateTimeInfoManager& operator=(const TDateTimeInfoManager&) = delete;

 private:
  TDateTimeInfoManager() = default;
};

class TMonthWeekDayTimeManager {
 public:
  static TMonthWeekDayTimeManager& Instance();
  [[noreturn]] static void Create();

  void ComputeMonthWeekDayTimeInfo(TDateTime Tijd, TMonthWeekDayTime& Info) const;
  TMonthWeekDayTime GetDateTimeInfo(TDateTime Tijd) const;
  void GetDateTimeInfo(TDateTime Tijd, int16_t& Month, int16_t& Week, int16_t& Day, TDateTime& Time) const;
  void GetDay(TDateTime Tijd, int32_t& Day) const;

  TMonthWeekDayTimeManager(const TMonthWeekDayTimeManager&) = delete;
  TMonthWeekDayTimeManager& operator=(const TMonthWeekDayTimeManager&) = delete;

 private:
  TMonthWeekDayTimeManager() = default;
};

}  // namespace norvath::inline NORVATH_PRODUCT
