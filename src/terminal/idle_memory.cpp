// Giving back the memory a waiting program does not use.
#include "terminal/idle_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace kv {

std::uintptr_t IdleMemory::FindStackBottom() {
  // The mapping named [stack] in the process's own map: only its pages
  // are given back, never those of a mapping that happens to lie below.
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) return 0;
  std::uintptr_t bottom = 0;
  char line[512];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    if (std::strstr(line, "[stack]") == nullptr) continue;
    unsigned long long low = 0;
    unsigned long long high = 0;
    if (std::sscanf(line, "%llx-%llx", &low, &high) == 2) bottom = static_cast<std::uintptr_t>(low);
    break;
  }
  std::fclose(maps);
  return bottom;
}

void IdleMemory::Release() {
  const bool first = !looked_;
  if (first) {
    looked_ = true;
    stack_bottom_ = FindStackBottom();
  }
#if defined(__GLIBC__)
  // The first wait gives back what start-up left free, the end of the heap
  // included; later waits only when the free space has grown again.
  const struct mallinfo2 heap = mallinfo2();
  if (first || heap.fordblks > heap_free_after_trim_ + kHeapSlack) {
    malloc_trim(0);
    heap_free_after_trim_ = mallinfo2().fordblks;
  }
#endif
  if (stack_bottom_ == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  // The page of this frame and the one below it stay: this function's
  // own few bytes and the return address of the call below lie there.
  const std::uintptr_t top = (frame & ~(page - 1)) - page;
  if (top <= stack_bottom_) return;
  madvise(reinterpret_cast<void*>(stack_bottom_), top - stack_bottom_, MADV_DONTNEED);
}

}  // namespace kv
