#include "basics/text_space.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace kv {

namespace {

// The largest figure the loading screens can show in "#######".
constexpr std::int64_t kFreeMemoryDisplayCap = 9'999'999;
// Marks a system that does not say what memory is available.
constexpr std::int64_t kMemoryUnknown = -2;
static_assert(kTextSpaceBudget <= kMemoryBudget && kMemoryBudget <= kFreeMemoryDisplayCap);

// MemAvailable from /proc/meminfo in bytes, or kMemoryUnknown.
std::int64_t ReadMemoryAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name, unit;
    long long amount = -1;
    if (!(fields >> name >> amount) || name != "MemAvailable:") continue;
    if (amount < 0) return kMemoryUnknown;
    fields >> unit;
    const std::int64_t scale = unit == "kB" ? 1024 : 1;
    // Far beyond the display cap anyway; keeps the product in range.
    return std::min<std::int64_t>(amount, std::int64_t{1} << 40) * scale;
  }
  return kMemoryUnknown;
}

}  // namespace

std::int64_t TextSpace::FreeMemory() const {
  if (memory_available_ == -1) {
    // Gigabytes of memory would show as the capped figure however many
    // items are stored; the program's own budget falls visibly.
    const std::int64_t system = ReadMemoryAvailable();
    memory_available_ = system < 0 ? kMemoryBudget : std::min(system, kMemoryBudget);
  }
  const std::int64_t available = memory_available_ < 0 ? kMemoryBudget : memory_available_;
  const std::int64_t left = std::clamp<std::int64_t>(available - used_, 0, kFreeMemoryDisplayCap);
  // Free memory is never shown below the text space still free, so the
  // low-memory notice never comes before the low-text-space one.
  return std::max(left, std::min(FreeTextSpace(), kFreeMemoryDisplayCap));
}

}  // namespace kv
