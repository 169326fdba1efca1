// What a program waiting for a learner's key holds for nothing, given back
// before each wait without a time limit, so that hundreds of idle learners
// on one host take as little as they can:
// - the stack pages below the waiting frame: start-up (reading the
//   terminfo entry above all) reaches far deeper into the stack than a
//   program waiting for a key ever does again, and every page it touched
//   stays the process's own until it ends. They come back zero-filled
//   should the stack reach there again.
// - the heap's free pages, at the end of the heap and inside it: at the
//   first wait what start-up left, later whenever kHeapSlack more has
//   been freed since (what a finished task left behind).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

class IdleMemory {
 public:
  // Gives back the stack pages below the caller's frame, keeping the page
  // under it for the call that gives them back, and the heap's free
  // pages as said above. One system call when nothing is left to give back.
  void Release();

  static constexpr std::size_t kHeapSlack = 32 * 1024;

  // The lowest address of the process's stack as mapped now, or 0 when it
  // cannot be found (then no stack page is given back).
  static std::uintptr_t FindStackBottom();

 private:
  bool looked_ = false;
  std::uintptr_t stack_bottom_ = 0;
  std::size_t heap_free_after_trim_ = 0;  // the heap's free bytes when last trimmed
};

}  // namespace kv
