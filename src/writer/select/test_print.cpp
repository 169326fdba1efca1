/*
 * Prints a test by writing it to a temporary file and running kv print on that file as a child
 * process. OfferTestPrint leads: after a Y it makes the file, has TestPrintWords build the
 * argument list and hands it to the program's own runner, or to a KvPrintRunner when none is set.
 * Problems travel as strings, empty for success, so a file that could not be written and a failed
 * run end in the same notice.
 */
#include "writer/select/test_print.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "basics/capitals.h"
#include "console/console.h"
#include "basics/file_helpers.h"
#include "basics/text_encoding.h"
#include "basics/text_trim.h"
#include "handover/hand_over.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

// The test in a temporary file of its own, removed when this ends.
class TemporaryTest {
 public:
  explicit TemporaryTest(const std::string& bytes) {
    std::error_code ignored;
    std::string pattern = (std::filesystem::temp_directory_path(ignored) / "kvtest-XXXXXX").string();
    // mkstemp puts the real name in place of the X's, in the string itself, so pattern is the
    // file's path from here on.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    const int written = WriteAll(fd, bytes.data(), bytes.size());
    ::close(fd);
    // The path is kept even when the write failed, so that the destructor removes the partly
    // written file.
    path_ = pattern;
    if (written != 0) error_ = std::strerror(written);
  }
  ~TemporaryTest() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  // A copy would unlink the same path a second time, perhaps while the other object still needs
  // the file.
  TemporaryTest(const TemporaryTest&) = delete;
  TemporaryTest& operator=(const TemporaryTest&) = delete;

  const std::string& Path() const { return path_; }
  std::string Error() const { return path_.empty() ? "no temporary file" : error_; }

 private:
  std::string path_;
  std::string error_;
};

void ShowPrintProblem(Console& console, const std::string& why) {
  console.PutLine();
  console.PutLine("  The test could not be printed:");
  console.PutGlyphs("  " + why);
  console.PutLine();
  console.PutLine();
  console.ReadLine("  " + std::string(kContinueText), ReadForm::ItemWithQuestion);
}

}  // namespace

std::string KvPrintRunner::Run(const std::vector<std::string>& words) {
  if (words.empty() || words[0].empty()) return "kv is not found";
  int errors[2];
  if (::pipe2(errors, O_CLOEXEC) != 0) return std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Both pipe ends close at exec because of O_CLOEXEC; the duplicate made here does not carry that
  // flag, so kv keeps just its standard error.
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  std::vector<std::string> copies = words;
  std::vector<char*> argv;
  // The pointers lead into copies, which must not change or go away before the spawn; the list has
  // to end with a null pointer.
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int started = ::posix_spawn(&pid, words[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  if (started != 0) {
    ::close(errors[0]);
    return "kv could not be started: " + std::string(std::strerror(started));
  }
  // What kv says is read until kv itself ends: a process that a printing
  // command leaves behind may hold the pipe open far longer.
  ::fcntl(errors[0], F_SETFL, ::fcntl(errors[0], F_GETFL) | O_NONBLOCK);
  std::string said;
  // Reads until the pipe is empty or at its end; being non-blocking, it never waits. Emptying the
  // pipe on each round keeps kv from stalling on a full one.
  const auto take_what_waits = [&] {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(errors[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<std::size_t>(n));
  };
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    // The wait ends with new output or after 50 milliseconds, so the end of kv is noticed even
    // while another process holds the pipe open in silence.
    pollfd in{errors[0], POLLIN, 0};
    ::poll(&in, 1, 50);
    take_what_waits();
  }
  // kv may have written its last words after the previous read and before it ended.
  take_what_waits();
  ::close(errors[0]);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  // "kv: no paper" and a second line give "no paper"; without a line end the whole text is taken.
  std::string first = said.substr(0, said.find('\n'));
  if (first.starts_with("kv: ")) first.erase(0, 4);
  return first.empty() ? "kv print failed" : first;
}

std::vector<std::string> TestPrintWords(const std::string& kv, const std::string& file,
                                        const std::string& title, const std::string& target) {
  std::vector<std::string> words = {kv, "print", file, "--printer", target};
  if (!title.empty()) {
    words.push_back("--title");
    words.push_back(title);
  }
  return words;
}

void OfferTestPrint(WriterProgram& program, const std::string& test) {
  Console& console = program.console;
  std::string reply;
  while (reply != "Y" && reply != "N") {
    console.PutLine();
    reply = Capitals(TrimBlanks(console.ReadLine("  Print it now (Y/N)", ReadForm::ItemWithQuestion)));
    if (reply.empty()) reply = "N";
  }
  if (reply == "N") return;
  console.PutLine();
  console.PutLine("  Printing the test.  One moment please.");
  console.Flush();
  // The printed copy in the data file's encoding, as its listings are:
  // a code page 437 bank's test goes out in code page 437.
  const TemporaryTest file(EncodeFileText(test, EncodingToHold(program.loaded_file.encoding, test), false));
  std::string why = file.Error();
  if (why.empty()) {
    KvPrintRunner real;
    TestPrintRunner& runner = program.test_print_runner != nullptr ? *program.test_print_runner : real;
    // Run returns after kv has ended, so the temporary file, removed when this function returns,
    // is there for as long as kv reads it.
    why = runner.Run(TestPrintWords(FindProgram("kv"), file.Path(),
                                    std::string(TrimBlanks(program.file_title)), program.printer.target));
  }
  if (!why.empty()) ShowPrintProblem(console, why);
}

}  // namespace kv
