/*
 * Delivers a print job either by piping it into a shell command or by appending it to a file, and
 * reports the outcome as text that is empty on success. For a command, one deadline covers both
 * feeding the job and waiting for the end, and a command still running after it is ended.
 */
#include "print/print_target.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "basics/piped_command.h"
#include "basics/sigpipe_ignored.h"
#include "basics/file_helpers.h"

namespace kv {

using WaitClock = std::chrono::steady_clock;

bool IsCommandTarget(std::string_view target) { return !target.empty() && target.front() == '|'; }

std::string SendToCommand(const std::string& command, std::string_view job,
                          std::chrono::milliseconds limit) {
  if (command.find_first_not_of(" \t") == std::string::npos) return "no printer command";
  int error = 0;
  const std::optional<PipedCommand> started = StartPipedCommand(command, error);
  if (!started) return "the printer command could not be started: " + std::string(std::strerror(error));
  const pid_t pid = started->pid;
  const int input = started->input;

  const auto deadline = WaitClock::now() + limit;
  std::string failure;
  {
    // A write to a command that has closed its input raises SIGPIPE, which by default would end
    // this program; ignored, it comes back as the error EPIPE and sets the failure below.
    SigpipeIgnored guard;
    while (!job.empty()) {
      const ssize_t n = ::write(input, job.data(), job.size());
      if (n > 0) {
        job.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        failure = "the printer command did not take the whole job";
        break;
      }
      if (WaitClock::now() >= deadline) {
        failure = "the printer command took no more of the job";
        break;
      }
      // Waits at most 50 ms for room in the pipe, so the deadline is checked again soon even when
      // the command reads nothing.
      pollfd out{input, POLLOUT, 0};
      ::poll(&out, 1, 50);
    }
  }
  ::close(input);
  // The input must be closed before this wait: a command that reads to the end of its input would
  // not finish otherwise.
  const std::optional<int> status = WaitForCommand(pid, deadline);
  if (!status) {
    EndCommand(pid, std::chrono::milliseconds(500));  // an ended command's grace
    return "the printer command did not finish in time";
  }
  // An untaken job outranks the exit status, so a command that quits early with status 1 can be
  // reported for the job instead.
  if (!failure.empty()) return failure;
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return {};
  if (WIFSIGNALED(*status)) return "the printer command was ended by signal " + std::to_string(WTERMSIG(*status));
  return "the printer command failed with status " + std::to_string(WEXITSTATUS(*status));
}

std::string AppendToFile(const std::string& path, std::string_view job) {
  // A NUL inside the path would cut it short as a C string and name another file.
  if (path.empty() || path.find('\0') != std::string::npos) return "no printer file";
  int error = 0;
  const int fd = OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_APPEND, OpenedKind::FileOrDevice, error);
  if (fd < 0) return path + ": " + (error != 0 ? std::strerror(error) : "not a file or a device");
  const int written = WriteAll(fd, job.data(), job.size());
  const int closed = ::close(fd) == 0 ? 0 : errno;
  if (written != 0) return path + ": " + std::strerror(written);
  if (closed != 0 && closed != EINTR) return path + ": " + std::strerror(closed);
  return {};
}

}  // namespace kv
