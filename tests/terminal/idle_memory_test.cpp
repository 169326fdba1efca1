// Giving back a waiting program's unused memory: the stack below the
// waiting frame goes back to the system and everything above it stays
// exactly as it was; the heap's free pages go back too.
#include "terminal/idle_memory.h"

#include <alloca.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

// The resident KiB of the mapping of this process named `name` ("[stack]",
// "[heap]"), or -1 when there is none.
long ResidentKib(const std::string& name) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    // A mapping's line opens with its address range, a field's with "Name:".
    const std::string first = line.substr(0, line.find(' '));
    if (first.find('-') != std::string::npos && first.back() != ':') {
      inside = line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

// Touches `bytes` of the stack below the caller, as start-up does when it
// reads the terminfo entry, and returns once they are all resident.
__attribute__((noinline)) void ReachDeepIntoTheStack(std::size_t bytes) {
  volatile char* deep = static_cast<volatile char*>(alloca(bytes));
  for (std::size_t at = 0; at < bytes; at += 1024) deep[at] = 1;
}

TEST(IdleMemory, GivesBackTheStackBelowTheWaitAndKeepsEverythingAbove) {
  ASSERT_NE(IdleMemory::FindStackBottom(), 0u);
  // Live data in the waiting frames: several pages of it, right above.
  volatile unsigned char above[3 * 4096];
  for (std::size_t i = 0; i < sizeof above; ++i) above[i] = static_cast<unsigned char>(i * 7 + 1);

  ReachDeepIntoTheStack(768 * 1024);
  const long deep = ResidentKib("[stack]");
  IdleMemory idle;
  idle.Release();
  const long after = ResidentKib("[stack]");
  EXPECT_GE(deep - after, 600) << "resident stack " << deep << " KiB before, " << after << " KiB after";

  for (std::size_t i = 0; i < sizeof above; ++i) {
    ASSERT_EQ(above[i], static_cast<unsigned char>(i * 7 + 1)) << "byte " << i << " above the wait changed";
  }
  // The stack given back works as before: reached again, and again given back.
  ReachDeepIntoTheStack(768 * 1024);
  idle.Release();
  EXPECT_LE(ResidentKib("[stack]"), after + 8);
}

// The address sanitizer keeps a heap of its own: in a sanitized build this
// test runs in a test program of its own built without it.
#if !defined(__SANITIZE_ADDRESS__)
TEST(IdleMemory, GivesBackTheFreePagesInsideTheHeap) {
  // Many small blocks, then one that stays behind them, then the many
  // freed: a hole inside the heap that trimming its end cannot reach.
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 2048; ++i) {
    blocks.emplace_back(new char[1000]);
    for (int at = 0; at < 1000; at += 256) blocks.back()[at] = 1;
  }
  auto stays = std::make_unique<char[]>(1000);
  stays[0] = 1;
  blocks.clear();
  const long held = ResidentKib("[heap]");
  IdleMemory idle;
  idle.Release();
  const long after = ResidentKib("[heap]");
  EXPECT_GE(held - after, 1024) << "resident heap " << held << " KiB before, " << after << " KiB after";
  EXPECT_EQ(stays[0], 1);
}
#endif

}  // namespace
}  // namespace kv
