// The budget of text space: a byte count that falls as question texts are
// stored, so a huge or binary file stops loading early with the low-space
// message instead of exhausting memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

inline constexpr std::int64_t kTextSpaceBudget = 16 * 1024 * 1024;
inline constexpr std::int64_t kLowTextSpace = 1000;

class TextSpace {
 public:
  // `memory_available` is what the system still offers the process; -1
  // reads it from the system when first asked.
  explicit TextSpace(std::int64_t budget = kTextSpaceBudget, std::int64_t memory_available = -1)
      : budget_(budget), memory_available_(memory_available) {}
  // Counts `bytes` of stored text against the budget.
  void Take(std::size_t bytes) { used_ += static_cast<std::int64_t>(bytes); }
  void Give(std::size_t bytes) { used_ -= static_cast<std::int64_t>(bytes); }
  void Reset() { used_ = 0; }
  // What is left of the budget (never below 0).
  std::int64_t FreeTextSpace() const { return used_ >= budget_ ? 0 : budget_ - used_; }
  // The free memory shown beside it: the text space plus what the process
  // may still take, capped for display.
  std::int64_t FreeMemory() const;

 private:
  std::int64_t budget_;
  std::int64_t used_ = 0;
  mutable std::int64_t memory_available_;  // -1 until read from the system
};

}  // namespace kv
