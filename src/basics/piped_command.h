// A printing command started through the shell with its input from a pipe,
// and ended again: what the printer's sink and kv print's command target
// share.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace kv {

struct PipedCommand {
  pid_t pid = -1;
  int input = -1;  // the pipe's write end, which never blocks
};

// Starts `shell_text` with "/bin/sh -c", its input from a new pipe, in a
// process group of its own, with the signals' default handlers and none
// blocked. None when it could not be started; `error` then says why.
std::optional<PipedCommand> StartPipedCommand(const std::string& shell_text, int& error);

// Waits for the command until `deadline`: its exit status, or none when
// the deadline passed first.
std::optional<int> WaitForCommand(pid_t pid, std::chrono::steady_clock::time_point deadline);

// Ends the command's whole process group, asking first, then killing once
// `grace` has passed, and collects it.
void EndCommand(pid_t pid, std::chrono::milliseconds grace) noexcept;

}  // namespace kv
