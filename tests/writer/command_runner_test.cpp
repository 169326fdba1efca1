// The real runner starts /bin/sh in a temporary folder; nothing else here
// runs a shell.
#include "writer/command_runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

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

}  // namespace
}  // namespace kv
