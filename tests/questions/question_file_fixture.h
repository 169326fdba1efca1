// Helpers shared by the question file tests: item lines, files in a
// temporary folder on the real disk.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "basics/text_space.h"
#include "questions/question_file.h"
#include "support/temp_folder.h"

namespace kv {

// The eight lines of one item as they stand in a file.
inline std::vector<std::string> ItemLines(const std::string& stem,
                                          const std::string& continuation = {},
                                          const std::string& r1 = "R1", const std::string& r2 = {},
                                          const std::string& w1 = "W1", const std::string& w2 = {},
                                          const std::string& w3 = {}, const std::string& w4 = {}) {
  return {stem, continuation, r1, r2, w1, w2, w3, w4};
}

inline std::vector<std::string> Heading(const std::string& title = "Biology",
                                        const std::string& author = "A. Author 01-02-1990",
                                        const std::string& comments = "Chapter one") {
  return {title, author, comments};
}

// A file of a heading and `count` numbered items.
inline std::vector<std::string> NumberedFile(int count) {
  std::vector<std::string> lines = Heading();
  for (int i = 1; i <= count; ++i) {
    auto item = ItemLines("Question " + std::to_string(i), {}, "right " + std::to_string(i), {},
                          "wrong a", "wrong b", "wrong c");
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}

inline std::string Joined(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

inline QuestionItem Item(std::string stem, std::string r1, std::string r2 = {},
                         std::array<std::string, 4> wrong = {}) {
  return QuestionItem{std::move(stem), std::move(r1), std::move(r2), std::move(wrong)};
}

class QuestionFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.File(name); }

  // Each writes a file into the folder and gives its full name.
  std::string Write(const std::string& name, const std::string& bytes) {
    return folder_.WriteBytes(name, bytes);
  }
  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    return folder_.WriteLines(name, lines);
  }

  std::string Contents(const std::string& path) const { return folder_.Read(path); }

  QuestionBank Load(const std::string& path) { return LoadQuestionFile(path, *files_, space_); }

  testing::TempFolder folder_;
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
  TextSpace space_;
};

}  // namespace kv
