/*
 * Checks that a program is found by name and that the process gives way to it while a block of
 * settings travels in the KV_HANDOVER environment variable. Shell scripts in a temporary folder
 * stand in as targets and write the block they received to a file, which is decoded and compared
 * with SentBlock. The hand-over itself runs in a forked child, so the test process survives to
 * read the exit status, error text and files. Some tests change PATH in the test process itself,
 * so the fixture saves it first and restores it afterwards.
 */
#include "handover/hand_over.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "sent_block.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using testing::SentBlock;

void WriteFile(const fs::path& path, const std::string& text, fs::perms perms) {
  // The unnamed stream closes at the end of this statement, so the text is on file before anything
  // runs it; Linux refuses to execute a file still open for writing.
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

constexpr fs::perms kExecutable = fs::perms::owner_all;
constexpr fs::perms kNotExecutable = fs::perms::owner_read | fs::perms::owner_write;

// A program on PATH that writes the block it was given to a file.
std::string RecorderScript(const fs::path& out) {
  // The '%s' format keeps the percent sign in the block's "%odd=name;" from being read as a
  // format, and adds no line end.
  return "#!/bin/sh\nprintf '%s' \"$KV_HANDOVER\" > '" + out.string() + "'\n";
}

class HandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = root_ / "bin";
    fs::create_directories(bin_);
    const char* path = std::getenv("PATH");
    // getenv gives null for an unset PATH, which a std::string cannot be assigned from.
    saved_path_ = path ? path : "";
    unique_ = "kvtest" + std::to_string(::getpid());
  }
  void TearDown() override {
    ::setenv("PATH", saved_path_.c_str(), 1);
  }

  struct ChildResult {
    int status = -1;  // exit status, or -1 when the child did not exit
    std::string errors;
    double seconds = 0;
  };

  // Runs a copy of the hand-over child program, away from the built
  // programs, that hands the SentBlock over to `target` with PATH set to
  // `path`.
  ChildResult RunHandOverCopy(const std::string& target, const fs::path& path) {
    const fs::path copy_folder = root_ / "copy";
    fs::create_directories(copy_folder);
    const fs::path copy = copy_folder / "hand_over_child_copy";
    if (!fs::exists(copy)) fs::copy_file(KV_HAND_OVER_CHILD, copy);
    fs::permissions(copy, kExecutable);
    const fs::path errors = root_ / "errors.txt";

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(err, STDERR_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::setenv("PATH", path.c_str(), 1);
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      // execv takes pointers to writable characters, hence the local copies. It returns only on
      // failure, and _exit then leaves without running the test process's own exit handlers.
      std::string program = copy.string();
      std::string named = target;
      char* const arguments[] = {program.data(), named.data(), nullptr};
      ::execv(program.c_str(), arguments);
      ::_exit(127);
    }
    ChildResult result;
    int status = 0;
    ::waitpid(child, &status, 0);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child killed by a signal has no exit status and keeps the -1.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.errors = folder_.Read(errors.string());
    return result;
  }

  // Must stay above root_: members are initialized in the order of declaration, and root_ takes
  // its path from this one.
  testing::TempFolder folder_;
  const fs::path root_ = folder_.Path();
  fs::path bin_;
  std::string saved_path_;
  std::string unique_;
};

TEST_F(HandOverTest, FindProgramSearchesPathForAnExecutableFile) {
  const fs::path first = root_ / "first";
  const fs::path second = root_ / "second";
  // A directory normally carries execute permission too, so a check of permissions alone would
  // take this one instead of the file in second.
  fs::create_directories(first / (unique_ + "-dir"));
  fs::create_directories(second);
  WriteFile(first / unique_, "#!/bin/sh\n", kNotExecutable);
  WriteFile(second / unique_, "#!/bin/sh\n", kExecutable);
  WriteFile(second / (unique_ + "-dir"), "#!/bin/sh\n", kExecutable);
  ::setenv("PATH", (":" + first.string() + "::" + second.string() + ":").c_str(), 1);

  EXPECT_EQ(FindProgram(unique_), (second / unique_).string());
  EXPECT_EQ(FindProgram(unique_ + "-dir"), (second / (unique_ + "-dir")).string());
  EXPECT_EQ(FindProgram(unique_ + "-missing"), "");
  EXPECT_EQ(FindProgram(""), "");

  fs::permissions(second / unique_, kNotExecutable);
  EXPECT_EQ(FindProgram(unique_), "");
}

TEST_F(HandOverTest, FindProgramLooksNextToTheRunningProgramFirst) {
  const fs::path own = fs::read_symlink("/proc/self/exe");
  WriteFile(bin_ / own.filename(), "#!/bin/sh\n", kExecutable);
  ::setenv("PATH", bin_.c_str(), 1);
  // The file of the same name in bin_ is executable and on PATH, yet the running program's own
  // path must win.
  EXPECT_EQ(FindProgram(own.filename().string()), own.string());

  ::unsetenv("PATH");
  EXPECT_EQ(FindProgram(own.filename().string()), own.string());
  EXPECT_EQ(FindProgram(unique_), "");
}

TEST_F(HandOverTest, ExecReplacesTheProcessAndHandsTheBlockOver) {
  const fs::path out = root_ / "received";
  WriteFile(bin_ / unique_, RecorderScript(out), kExecutable);
  const fs::path ended = root_ / "terminal-ended";

  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("PATH", bin_.c_str(), 1);
    // The file this writes proves that the callback ran, as nothing else in the test creates it.
    ExecHandOver hand_over([&] { std::ofstream(ended) << "ended"; });
    hand_over.HandOverTo(unique_, SentBlock());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(ended));
  EXPECT_EQ(DecodeHandOverBlock(folder_.Read(out.string())), SentBlock());
}

TEST_F(HandOverTest, MissingTargetAndMissingLauncherEndWithStatusOne) {
  const std::string target = unique_ + "-missing";
  const ChildResult result = RunHandOverCopy(target, bin_);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("Cannot start " + target + ": not found\n"), std::string::npos)
      << result.errors;
  EXPECT_NE(result.errors.find("Cannot start kv: not found\n"), std::string::npos) << result.errors;
  // Two failed starts are reported here and one in the next test, whose least time is 1.9 seconds:
  // about two seconds for each failure, less a small margin.
  EXPECT_GE(result.seconds, 3.9);
}

TEST_F(HandOverTest, TargetThatCannotRunFallsBackToTheLauncherWithTheSameBlock) {
  const std::string target = unique_ + "-broken";
  // The length of 9 is the two leading bytes and the seven letters. The file is found and
  // executable, but exec fails on its content, so this reaches a later failure than "not found".
  WriteFile(bin_ / target, std::string("\x7f\x01garbage", 9), kExecutable);
  const fs::path out = root_ / "launcher";
  WriteFile(bin_ / "kv", RecorderScript(out), kExecutable);

  const ChildResult result = RunHandOverCopy(target, bin_);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.errors.find("Cannot start " + target + ": "), std::string::npos) << result.errors;
  EXPECT_EQ(result.errors.find("Cannot start kv:"), std::string::npos) << result.errors;
  EXPECT_GE(result.seconds, 1.9);
  EXPECT_EQ(DecodeHandOverBlock(folder_.Read(out.string())), SentBlock());
}

}  // namespace
}  // namespace kv
