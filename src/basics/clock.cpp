/*
 * Reads the local time and formats a clock's reading; each helper calls Now once, so its fields
 * belong to one moment, though date and time taken by two calls may straddle midnight.
 */
#include "basics/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace kv {

TimeOfDay SystemClock::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  // to_time_t may round; take the fraction from the same whole second.
  double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  // A time rounded up from 7.6 to 8 gives -0.4, which becomes 0, so the second reads 8.0.
  if (fraction < 0 || fraction >= 1) fraction = 0;
  TimeOfDay t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec + fraction;
  return t;
}

std::string DateText(const Clock& clock) {
  const TimeOfDay t = clock.Now();
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
  return text;
}

std::string TimeText(const Clock& clock) {
  const TimeOfDay t = clock.Now();
  // Rounding down shows 59.9 as 59, not 60.
  const int whole_seconds = static_cast<int>(std::floor(t.second));
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, whole_seconds);
  return text;
}

double SecondsSinceMidnight(const Clock& clock) {
  const TimeOfDay t = clock.Now();
  // 01:02:03.5 gives 3600 + 120 + 3.5 = 3723.5.
  return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

}  // namespace kv
