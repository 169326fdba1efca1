// The clock: date, time of day and seconds since midnight. Passed in, so
// tests can fix the time.
#pragma once

#include <string>

namespace kv {

struct TimeOfDay {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0;  // with fractions
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() const = 0;
};

class SystemClock : public Clock {
 public:
  TimeOfDay Now() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(TimeOfDay now) : now_(now) {}
  TimeOfDay Now() const override { return now_; }
  void Set(TimeOfDay now) { now_ = now; }

 private:
  TimeOfDay now_;
};

// "MM-DD-YYYY"
std::string DateText(const Clock& clock);
// "HH:MM:SS", 24-hour clock
std::string TimeText(const Clock& clock);
// Seconds since midnight with fractions; 0 again at midnight.
double SecondsSinceMidnight(const Clock& clock);

}  // namespace kv
