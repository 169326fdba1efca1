// The pseudo-terminal child of the terminal tests, for the terminal
// benchmarks: it polls every 5 ms so that a measured start is not rounded
// up, waits up to 5 s, and at the end lets the program end itself (SIGTERM,
// a second to restore the terminal) before it is killed.
#pragma once

#include <functional>

#include "support/pty_child.h"

namespace kvbench {

using kv::testing::Report;

inline constexpr kv::testing::PtyTiming kBenchTiming{5000, 5, "", 1000};

class PtySession : public kv::testing::PtyChild {
 public:
  PtySession(int rows, int columns, const std::function<int(int report_fd)>& body)
      : PtyChild(rows, columns, body, kBenchTiming) {}
};

}  // namespace kvbench
