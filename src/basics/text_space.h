// The budget of text space: a byte count that falls as question texts are
// stored, so a huge or binary file stops loading early with the low-space
// message instead of exhausting memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

// Within the seven places the loading screens give each figure, so both
// figures can be seen to fall as items are stored.
inline constexpr std::int64_t kTextSpaceBudget = 8'000'000;
// The memory the program allows itself: the text space and room for the
// rest of its work. The free memory shown never starts above it.
inline constexpr std::int64_t kMemoryBudget = 9'000'000;
inline constexpr std::int64_t kLowTextSpace = 1000;

class TextSpace {
 public:
  // `memory_available` is what the system still offers the process; -1
  // reads it from the system when first asked, taken at most as
  // kMemoryBudget.
  explicit TextSpace(std::int64_t budget = kTextSpaceBudget, std::int64_t memory_available = -1)
      : budget_(budget), memory_available_(memory_available) {}
  // Counts `bytes` of stored text against the budget.
  void Take(std::size_t bytes) { used_ += static_cast<std::int64_t>(bytes); }
  void Give(std::size_t bytes) { used_ -= static_cast<std::int64_t>(bytes); }
  void Reset() { used_ = 0; }
  // What is left of the budget (never below 0).
  std::int64_t FreeTextSpace() const { return used_ >= budget_ ? 0 : budget_ - used_; }
  // The free memory shown beside it: what the process may still take less
  // the stored texts, never below the text space left, capped for display.
  std::int64_t FreeMemory() const;

 private:
  std::int64_t budget_;
  std::int64_t used_ = 0;
  mutable std::int64_t memory_available_;  // -1 until read from the system
};

}  // namespace kv
