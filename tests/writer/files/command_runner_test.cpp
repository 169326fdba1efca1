// The real runner starts /bin/sh in a temporary folder; nothing else here
// runs a shell.
#include "writer/files/command_runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "support/bounded_child.h"
#include "support/temp_folder.h"
#include "support/test_block.h"

namespace kv {
namespace {

TEST(ShellCommandRunner, RunsTheWholeLineWithTheShellAndGivesItsStatus) {
  testing::TempFolder folder{testing::TempFolder::Current::Enter};
  ShellCommandRunner shell(false);
  EXPECT_EQ(shell.Run("echo hi > x; echo there >> x"), 0);
  EXPECT_EQ(folder.Read("x"), "hi\nthere\n");
  EXPECT_EQ(shell.Run("exit 3"), 3);
  EXPECT_EQ(shell.Run("kill -9 $$"), 128 + SIGKILL);
}

TEST(ShellCommandRunner, TheCommandTakesTheInterruptKeysAndTheProgramGetsItsSettingBack) {
  testing::TempFolder folder{testing::TempFolder::Current::Enter};
  // The keys as a program has them that did not inherit them ignored.
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  struct sigaction old_interrupt {};
  struct sigaction old_quit {};
  sigaction(SIGINT, &by_default, &old_interrupt);
  sigaction(SIGQUIT, &by_default, &old_quit);
  ShellCommandRunner shell(false);
  // The program ignores the two keys while it waits; the command does not.
  ASSERT_EQ(shell.Run("sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > ignored"), 0);
  const unsigned long long ignored = std::stoull(folder.Read("ignored"), nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGINT - 1)), 0u);
  EXPECT_EQ(ignored & (1ULL << (SIGQUIT - 1)), 0u);
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
  sigaction(SIGQUIT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
  sigaction(SIGINT, &old_interrupt, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
}

// A lone hang-up while a command runs, at the command or at the ENTER
// that follows it: the command is ended, the runner returns at once and the
// program's own hang-up handler has seen the signal. (The keys come from a
// pipe nobody writes to, so a wait for ENTER would never end.)
volatile std::sig_atomic_t program_saw_hang_up = 0;

TEST(ShellCommandRunner, AHangUpEndsTheCommandAndTheWaitForEnter) {
  struct Case {
    const char* what;
    const char* command;
    int hang_up_after_ms;
  };
  const Case cases[] = {
      {"while the command runs", "sleep 30", 300},
      {"at the ENTER after it", "true", 300},
  };
  for (const Case& c : cases) {
    const int code = testing::ExitCodeWithin(std::chrono::milliseconds(8000), [&c] {
      int keys[2];
      if (pipe(keys) != 0 || dup2(keys[0], STDIN_FILENO) < 0) return 10;
      struct sigaction program {};
      program.sa_handler = [](int) { program_saw_hang_up = 1; };
      sigemptyset(&program.sa_mask);
      sigaction(SIGHUP, &program, nullptr);
      const pid_t me = getpid();
      if (fork() == 0) {
        usleep(static_cast<useconds_t>(c.hang_up_after_ms) * 1000);
        kill(me, SIGHUP);
        _exit(0);
      }
      ShellCommandRunner shell(true);
      const int status = shell.Run(c.command);
      if (!program_saw_hang_up) return 11;
      struct sigaction after {};
      sigaction(SIGHUP, nullptr, &after);
      if (after.sa_handler != program.sa_handler) return 12;  // the program's handler is back
      return status == 128 + SIGHUP || status == 0 ? 0 : 13;
    });
    EXPECT_EQ(code, 0) << c.what;
  }
}

}  // namespace
}  // namespace kv
