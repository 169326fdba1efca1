// Handing over to another program: the running program ends and the named
// one starts in its place with the block exactly as it was left.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "handover/handover_block.h"

namespace kv {

class HandOver {
 public:
  virtual ~HandOver() = default;
  // Never returns: "kvvr", "kvtw" or "kv" replaces the running program.
  [[noreturn]] virtual void HandOverTo(const std::string& program, const HandOverBlock& block) = 0;
};

// Replaces the process (exec) with the target found next to the running
// program, then on PATH. `end_terminal` runs first so the terminal is
// restored. A target that cannot be started: a one-line message, a pause
// of two seconds, then the launcher (or the shell, with status 1, when the
// launcher itself is missing or was the target).
class ExecHandOver : public HandOver {
 public:
  explicit ExecHandOver(std::function<void()> end_terminal) : end_terminal_(std::move(end_terminal)) {}
  [[noreturn]] void HandOverTo(const std::string& program, const HandOverBlock& block) override;

 private:
  std::function<void()> end_terminal_;
};

// The full path of a sibling program, or "" when it is not found next to
// the running program nor on PATH.
std::string FindProgram(const std::string& program);

// For tests: records the target and the block and throws HandedOver, so
// nothing after the call runs.
struct HandedOver : std::runtime_error {
  HandedOver(std::string target_program, HandOverBlock handed_block)
      : std::runtime_error("handed over to " + target_program),
        target(std::move(target_program)),
        block(std::move(handed_block)) {}
  std::string target;
  HandOverBlock block;
};

class RecordingHandOver : public HandOver {
 public:
  [[noreturn]] void HandOverTo(const std::string& program, const HandOverBlock& block) override {
    calls.push_back(program);
    throw HandedOver(program, block);
  }
  std::vector<std::string> calls;
};

}  // namespace kv
