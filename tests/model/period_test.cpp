#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "model/cache.h"
#include "model/data.h"
#include "model/patroon.h"
#include "platform/seam.h"

using namespace norvath;

namespace {

// Date-times (days since 30 December 1899) of a few dates.
constexpr TDateTime k2018_01_01 = 43101;  // Monday
constexpr TDateTime k2019_12_30 = 43829;  // Monday, ISO week 1 of 2020
constexpr TDateTime k2020_12_31 = 44196;  // Thursday, ISO week 53 of 2020
constexpr TDateTime k2021_01_01 = 44197;  // Friday, ISO week 53 of 2020
constexpr TDateTime k2023_03_01 = 44986;  // Wednesday
constexpr TDateTime k2024_01_01 = 45292;  // Monday
constexpr TDateTime k2024_02_29 = 45351;  // Thursday
constexpr TDateTime k2024_03_02 = 45353;  // Saturday
constexpr TDateTime k2024_12_30 = 45656;  // Monday, ISO week 1 of 2025
constexpr TDateTime k2026_01_01 = 46023;  // Thursday, ISO week 1
constexpr TDateTime k2027_01_01 = 46388;  // Friday, ISO week 53 of 2026
constexpr TDateTime k0001_01_01 = -693593;  // Monday

// The clock stands at noon on 1 January 2024.
class TClock2024 : public TPlatformSeam {
 public:
  TDateTime Now() override { return k2024_01_01 + 0.5; }
  TGUID NewGUID() override { return TGUID{}; }
  int32_t Random(int32_t) override { return 0; }
};

TDateTime At(TDateTime day, int hour, int minute) { return day + (hour * 60 + minute) / 1440.0; }

}  // namespace

// ---- Date-time info ----

TEST(DateTimeInfo, QuarterOfTheHour) {
  TClock2024 clock;
  TSeamOverride use(clock);
  const auto& manager = TDateTimeInfoManager::Instance();
  struct Case {
    int hour, minute;
    int16_t kwartier;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{0, 14, 1}, Case{0, 15, 2}, Case{12, 44, 51}, Case{23, 59, 96}})
    EXPECT_EQ(manager.GetDateTimeInfo(At(k2024_02_29, c.hour, c.minute)).Kwartier, c.kwartier)
        << c.hour << ":" << c.minute;

  // A value that rounds to the next millisecond day belongs to that day.
  const TDateTimeInfo last = manager.GetDateTimeInfo(k2024_02_29 + 1 - 0.0004 / 86400);
  EXPECT_EQ(last.Kwartier, 1);
  EXPECT_EQ(last.Maand, 3);
  // Before 30 December 1899 the fraction counts forward from midnight.
  EXPECT_EQ(manager.GetDateTimeInfo(-1.25).Kwartier, 25);
}

TEST(DateTimeInfo, WorkdayMonthAndYear) {
  TClock2024 clock;
  TSeamOverride use(clock);
  const auto& manager = TDateTimeInfoManager::Instance();
  struct Case {
    TDateTime date;
    bool werkdag;
    int16_t maand;
    int16_t relatief;
  };
  const Case cases[] = {
      {k2024_01_01, true, 1, 0},  {k2024_02_29, true, 2, 0},  {k2024_03_02, false, 3, 0},
      {k2024_03_02 + 1, false, 3, 0},  // Sunday
      {k2024_03_02 + 2, true, 3, 0},   // Monday
      {k2023_03_01, true, 3, 0},       // an earlier year counts as 0
      {k2018_01_01, true, 1, 0},  {k2021_01_01, true, 1, 0},  {k2026_01_01, true, 1, 2},
      {k2027_01_01 + 1, false, 1, 3},  // Saturday
      {k0001_01_01, true, 1, 0},
      {-7, false, 12, 0},  // Saturday 23 December 1899
  };
  for (const Case& c : cases) {
    int16_t kwartier = 0, maand = 0, relatief = -1;
    bool werkdag = !c.werkdag;
    manager.GetDateTimeInfo(c.date < 0 ? c.date - 0.3 : c.date + 0.3, kwartier, werkdag, maand, relatief);
    EXPECT_EQ(kwartier, 29) << c.date;
    EXPECT_EQ(werkdag, c.werkdag) << c.date;
    EXPECT_EQ(maand, c.maand) << c.date;
    EXPECT_EQ(relatief, c.relatief) << c.date;
  }
}

TEST(DateTimeInfo, DatesOutsideTheCalendarRaise) {
  TClock2024 clock;
  TSeamOverride use(clock);
  const auto& info = TDateTimeInfoManager::Instance();
  const auto& week = TMonthWeekDayTimeManager::Instance();
  for (TDateTime bad : {k0001_01_01 - 1, std::nan(""), 1e300}) {
    EXPECT_THROW(info.GetDateTimeInfo(bad), ERangeError) << bad;
    EXPECT_THROW(week.GetDateTimeInfo(bad), ERangeError) << bad;
  }
  // A year more than 32767 years ahead does not fit the relative year.
  EXPECT_THROW(info.GetDateTimeInfo(12100000), ERangeError);
}

// ---- Month, week and day ----

TEST(MonthWeekDayTime, IsoWeekAndDay) {
  const auto& manager = TMonthWeekDayTimeManager::Instance();
  struct Case {
    TDateTime date;
    int16_t month, week, day;
  };
  const Case cases[] = {
      {k2020_12_31, 12, 52, 4},  // week 53 reads as 52
      {k2021_01_01, 1, 52, 5},   // belongs to week 53 of the year before
      {k2019_12_30, 12, 1, 1},   // belongs to week 1 of the next year
      {k2024_12_30, 12, 1, 1},
      {k2026_01_01, 1, 1, 4},
      {k2018_01_01, 1, 1, 1},
      {k2024_02_29, 2, 9, 4},
      {k2024_03_02 + 1, 3, 9, 7},
      {k2024_03_02 + 2, 3, 10, 1},
      {k2023_03_01, 3, 9, 3},
      {k0001_01_01, 1, 1, 1},
      {-1, 12, 52, 5},  // 29 December 1899
  };
  for (const Case& c : cases) {
    int16_t month = 0, week = 0, day = 0;
    TDateTime time = -1;
    // Before 30 December 1899 the time of day counts away from zero.
    manager.GetDateTimeInfo(c.date < 0 ? c.date - 0.75 : c.date + 0.75, month, week, day, time);
    EXPECT_EQ(month, c.month) << c.date;
    EXPECT_EQ(week, c.week) << c.date;
    EXPECT_EQ(day, c.day) << c.date;
    EXPECT_NEAR(time, 0.75, 1e-9) << c.date;
    int32_t only = 0;
    manager.GetDay(c.date, only);
    EXPECT_EQ(only, c.day) << c.date;
  }
}

TEST(MonthWeekDayTime, AgreesWithTheWorkdayRuleDayByDay) {
  // Two weekday computations cross-check each other, and the weeks run on
  // from Monday to Monday, restarting only at the turn of the year.
  TClock2024 clock;
  TSeamOverride use(clock);
  const auto& info = TDateTimeInfoManager::Instance();
  const auto& manager = TMonthWeekDayTimeManager::Instance();
  TMonthWeekDayTime previous = manager.GetDateTimeInfo(k2018_01_01 - 1);
  for (TDateTime date = k2018_01_01; date < k2018_01_01 + 4000; date += 1) {
    const TMonthWeekDayTime now = manager.GetDateTimeInfo(date);
    ASSERT_EQ(now.Day, previous.Day % 7 + 1) << date;
    ASSERT_EQ(info.GetDateTimeInfo(date).Werkdag, now.Day <= 5) << date;
    ASSERT_EQ(info.GetDateTimeInfo(date).Maand, now.Month) << date;
    if (now.Day != 1)
      ASSERT_EQ(now.Week, previous.Week) << date;
    else if (now.Week != 1)
      ASSERT_EQ(now.Week, std::min(previous.Week + 1, 52)) << date;  // week 53 reads as 52
    else
      ASSERT_TRUE(previous.Week >= 52 && (now.Month == 1 || now.Month == 12)) << date;
    previous = now;
  }
}

TEST(DateTimeManagers, OneInstanceEach) {
  EXPECT_EQ(&TDateTimeInfoManager::Instance(), &TDateTimeInfoManager::Instance());
  EXPECT_EQ(&TMonthWeekDayTimeManager::Instance(), &TMonthWeekDayTimeManager::Instance());
  for (auto create : {&TDateTimeInfoManager::Create, &TMonthWeekDayTimeManager::Create}) {
    try {
      create();
      ADD_FAILURE() << "Create returned";
    } catch (const ENorvathError& e) {
      EXPECT_EQ(std::string(e.what()), "Use Instance to access the Singleton instance");
    }
  }

  // Two threads reaching the instances first and using them at once.
  TMonthWeekDayTime a, b;
  std::thread t1([&] { a = TMonthWeekDayTimeManager::Instance().GetDateTimeInfo(k2021_01_01); });
  std::thread t2([&] { b = TMonthWeekDayTimeManager::Instance().GetDateTimeInfo(k2021_01_01); });
  t1.join();
  t2.join();
  EXPECT_EQ(a.Week, 52);
  EXPECT_EQ(b.Week, 52);
}

// ---- Profile type range ----

TEST(PatroonTypeMinMax, PlainFactors) {
  TPatroonType type;
  type.f[1] = 0.9;
  type.f[2] = 0.4;
  type.f[3] = 1.3;
  type.f[4] = 7;  // beyond the count of Soort 3
  double min = 0, max = 0;

  type.Soort = 0;  // no factors: 1 and 1 whatever the table holds
  GetPatroonTypeMinMax(type, min, max);
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 1);

  for (int soort : {3, -3}) {
    type.Soort = static_cast<int16_t>(soort);
    GetPatroonTypeMinMax(type, min, max);
    EXPECT_EQ(min, 0.4) << soort;
    EXPECT_EQ(max, 1.3) << soort;
  }
  type.Soort = 1;
  GetPatroonTypeMinMax(type, min, max);
  EXPECT_EQ(min, 0.9);
  EXPECT_EQ(max, 0.9);
}

TEST(PatroonTypeMinMax, KindsWithTrailingValues) {
  double min = 0, max = 0;
  struct Case {
    int16_t soort;
    int count;
  };
  for (const Case& c : {Case{-865, 864}, Case{-289, 288}, Case{3456, 3456}, Case{-3456, 3456}}) {
    TPatroonType type;
    for (int i = 1; i <= 3456; ++i) type.f[i] = 1;
    type.f[c.count] = 2;  // the last factor counts
    if (c.count < 3456) type.f[c.count + 1] = 9;  // the next does not
    type.Soort = c.soort;
    GetPatroonTypeMinMax(type, min, max);
    EXPECT_EQ(min, 1) << c.soort;
    EXPECT_EQ(max, 2) << c.soort;
  }
}

TEST(PatroonTypeMinMax, WeekValuesScaledByMonthOrWeekFactors) {
  TPatroonType type;
  for (int i = 1; i <= 168; ++i) type.f[i] = 0.5 + 0.7 * (i % 8) / 7;  // 0.5 .. 1.2
  for (int i = 169; i <= 180; ++i) type.f[i] = 1.0 + 0.5 * (i - 169) / 11;  // 1.0 .. 1.5
  type.f[175] = 0.8;
  type.f[200] = 3;  // a week factor: only -220 has it
  type.f[221] = 9;  // beyond either kind
  double min = 0, max = 0;
  type.Soort = -180;
  GetPatroonTypeMinMax(type, min, max);
  EXPECT_NEAR(max, 1.8, 1e-12);
  EXPECT_NEAR(min, 0.4, 1e-12);

  type.Soort = -220;
  GetPatroonTypeMinMax(type, min, max);
  EXPECT_NEAR(max, 3.6, 1e-12);
  EXPECT_NEAR(min, 0, 1e-12);  // the factors 181 to 220 that are left 0
}

TEST(PatroonTypeMinMax, CountBeyondTheTableRaises) {
  TPatroonType type;
  double min = 5, max = 5;
  for (int soort : {3457, -3457, 32767, -32768}) {
    type.Soort = static_cast<int16_t>(soort);
    EXPECT_THROW(GetPatroonTypeMinMax(type, min, max), ERangeError) << soort;
  }
}
