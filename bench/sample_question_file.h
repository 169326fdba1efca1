// A question file of 200 items of realistic lengths in a temporary folder
// of its own, for the loading benches of both programs.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "questions/question_file.h"

namespace kvbench {

// The folder, named after `name`, is removed when the benchmark is done.
class SampleFile {
 public:
  explicit SampleFile(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    path_ = folder_ + "/SAMPLE.QST";
    std::ofstream out(path_, std::ios::binary);
    out << "Sample questions\r\nA. Author  01-02-1990\r\nTwo hundred items of ordinary length\r\n";
    for (int i = 1; i <= kv::kMaxQuestionItems; ++i) {
      const std::string n = std::to_string(i);
      out << "Question " << n
          << ": which of the following best describes the process by which plants turn light"
             " into chemical energy\r\n"
          << " stored in sugars?\r\n"
          << "photosynthesis " << n << "\r\n"
          << (i % 3 == 0 ? "the making of sugar from light" : "") << "\r\n"
          << "respiration\r\n"
          << "transpiration\r\n"
          << (i % 2 == 0 ? "fermentation" : "") << "\r\n"
          << (i % 4 == 0 ? "none of the above" : "") << "\r\n";
    }
  }
  ~SampleFile() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_ = "/tmp";
  std::string path_;
};

}  // namespace kvbench
