// How a program ends on the terminal, each way out tried in a child
// process: the exit status, the terminal restored before the one-line
// message, and no signal (an exception that escaped main would abort).
#include "program/run_on_terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/backend.h"
#include "basics/file_condition.h"

namespace kv {
namespace {

// A terminal that says on the standard error when it is restored.
class FakeTerminal : public TerminalBackend {
 public:
  std::string WaitKey(const Screen&) override { throw TerminalGone(); }
  std::string PollKey(const Screen&) override { return {}; }
  void Beep() override {}
  void Present(const Screen&) override {}
  void Pause(const Screen&, double) override {}
  void End() override {
    if (ended_) return;
    ended_ = true;
    std::fputs("terminal restored\n", stderr);
  }
  std::size_t BytesSent() const override { return 0; }
  bool TooSmall() const override { return too_small; }

  bool too_small = false;  // still asking to be enlarged

 private:
  bool ended_ = false;
};

std::unique_ptr<TerminalBackend> StartFake() { return std::make_unique<FakeTerminal>(); }

std::unique_ptr<TerminalBackend> StartTooSmall() {
  auto terminal = std::make_unique<FakeTerminal>();
  terminal->too_small = true;
  return terminal;
}

struct EndingCase {
  const char* what;
  TerminalBody body;
  int status;
  const char* messages;  // the whole standard error, as a regular expression
};

TEST(RunOnTerminalDeathTest, EveryWayOutRestoresTheTerminalAndEndsWithOneLine) {
  const EndingCase cases[] = {
      {"a normal return", [](TerminalBackend&) { return 0; }, 0, "^terminal restored\n$"},
      {"the body's own status", [](TerminalBackend&) { return 3; }, 3, "^terminal restored\n$"},
      {"the terminal gone",
       [](TerminalBackend& terminal) -> int {
         Console console(terminal);
         // The body is left here by the exception from the terminal. The expected status of 0, not
         // 5, shows that the return below was not reached and that a lost terminal counts as a
         // normal end.
         console.ReadLine("Name", ReadForm::Item);
         return 5;
       },
       0, "^terminal restored\n$"},
      {"a file condition nothing handled",
       [](TerminalBackend&) -> int { throw FileError(FileCondition::DiskFull, "OLDREPRT.REC"); },
       1, "^terminal restored\nkvvr: Disk full\n$"},
      {"any other failure",
       [](TerminalBackend&) -> int { throw std::runtime_error("the catalogue is gone"); }, 1,
       "^terminal restored\nkvvr: the catalogue is gone\n$"},
      {"a failure that is no exception class", [](TerminalBackend&) -> int { throw 42; }, 1,
       "^terminal restored\nkvvr: an unexpected failure\n$"},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The child process turns the returned status into its exit status. The patterns are anchored
    // at both ends, so an extra line before or after the expected ones fails the case too.
    EXPECT_EXIT(std::exit(RunOnTerminal("kvvr", c.body, StartFake)),
                ::testing::ExitedWithCode(c.status), c.messages);
  }
}

TEST(RunOnTerminalDeathTest, ATerminalThatCannotStartIsSaidInOneLine) {
  const TerminalStart refused = []() -> std::unique_ptr<TerminalBackend> {
    throw std::runtime_error("not a terminal");
  };
  // No terminal was ever started, so the message comes without a "terminal restored" line before
  // it.
  EXPECT_EXIT(std::exit(RunOnTerminal("kvtw", [](TerminalBackend&) { return 0; }, refused)),
              ::testing::ExitedWithCode(1), "^kvtw: cannot use this terminal: not a terminal\n$");
}

// A terminal that went away while it was too small to show the screen
// was given up on: the program never ran, which is a failure; one that
// went away in use is a normal end.
TEST(RunOnTerminalDeathTest, ATerminalClosedWhileTooSmallIsAFailure) {
  const TerminalBody waits = [](TerminalBackend& terminal) -> int {
    Console console(terminal);
    console.ReadLine("Name", ReadForm::Item);
    return 5;
  };
  EXPECT_EXIT(std::exit(RunOnTerminal("kv", waits, StartTooSmall)), ::testing::ExitedWithCode(1),
              "^terminal restored\nkv: the terminal stayed smaller than 80 x 25\n$");
  EXPECT_EXIT(std::exit(RunOnTerminal("kv", waits, StartFake)), ::testing::ExitedWithCode(0),
              "^terminal restored\n$");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, since that call may invalidate the pointer.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // This is the caller's pointer, not a copy: the name must outlive the object, because the
  // destructor uses it again.
  const char* name_;
  // No value means that the variable was unset, which differs from set but empty. The destructor
  // then removes it instead of leaving an empty one.
  std::optional<std::string> old_;
};

TEST(RunProgramOnTerminal, TheSeedVariableFixesTheDraws) {
  // The variable must stay set while RunProgramOnTerminal runs, so this object is declared first
  // and lives to the end of the test.
  const ScopedVariable seed(kRandomSeedVariable, "4711.5");
  std::vector<double> draws;
  const auto run = [&draws](ProgramContext& program) {
    program.SeedRandomAtStart();
    for (int i = 0; i < 3; ++i) draws.push_back(program.random.Random());
  };
  EXPECT_EQ(RunProgramOnTerminal<ProgramContext>("kvtw", run, StartFake), 0);
  // A second generator with the same seed must give the same three numbers, compared exactly and
  // in order.
  SeededRandom expected(4711.5);
  for (double draw : draws) EXPECT_EQ(draw, expected.Random());
  // The loop above would also pass with no draws at all, so the count is checked as well.
  EXPECT_EQ(draws.size(), 3u);
}

TEST(RunProgramOnTerminalDeathTest, ASeedThatIsNoNumberEndsTheProgramWithOneLine) {
  // The variable is set inside the statement that the child process runs, so the environment of
  // the test program itself is unchanged. The expected text shows that the terminal was already up
  // when the seed was refused.
  EXPECT_EXIT(
      {
        ::setenv(kRandomSeedVariable, "soon", 1);
        std::exit(RunProgramOnTerminal<ProgramContext>(
            "kvtw", [](ProgramContext&) {}, StartFake));
      },
      ::testing::ExitedWithCode(1),
      "^terminal restored\nkvtw: KV_RANDOM_SEED is not a number: soon\n$");
}

}  // namespace
}  // namespace kv
