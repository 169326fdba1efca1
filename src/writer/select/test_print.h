// Printing a test once its key is written: "Print it now (Y/N)", and for
// Y the launcher's kv print runs on the test just written (its questions
// and key only, not the tests the file held before) to the launcher's
// printer, with the data file's title at the head of each page.
#pragma once

#include <string>
#include <vector>

namespace kv {

struct WriterProgram;

// Runs a program with its words, no shell between (a file name is never
// parsed again), its standard input empty and its output kept off the
// text screen. The program holds a TestPrintRunner, so tests put a
// recorder in its place.
class TestPrintRunner {
 public:
  virtual ~TestPrintRunner() = default;
  // "" when the program ended with status 0, else what went wrong (its
  // first line on the standard error, or why it could not start).
  virtual std::string Run(const std::vector<std::string>& words) = 0;
};

class KvPrintRunner : public TestPrintRunner {
 public:
  std::string Run(const std::vector<std::string>& words) override;
};

// The words that print `file` with `title` to the printer `target`.
std::vector<std::string> TestPrintWords(const std::string& kv, const std::string& file,
                                        const std::string& title, const std::string& target);

// Asks "Print it now (Y/N)" until Y or N (an empty reply is N); for Y the
// test (UTF-8 text), in the data file's encoding, goes to a temporary file
// that kv print prints, and a failure is shown until Enter.
void OfferTestPrint(WriterProgram& program, const std::string& test);

}  // namespace kv
