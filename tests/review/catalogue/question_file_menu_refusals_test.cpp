// The question file menu against names that lead where they should not:
// links out of the catalogue's folders in BBS mode, and files that would
// block (a FIFO) in any mode.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "review/catalogue/catalogue_reader.h"
#include "review/catalogue/question_file_menu.h"
#include "review/review_fixture.h"
#include "support/bounded_child.h"
#include "support/screen_rows.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::TrimmedRow;

Lines QuestionFile(const std::string& title) {
  return {title, "A. Author 2026", "For practice", "Question", "", "Right", "",
          "Wrong 1", "Wrong 2", "", ""};
}

HandOverBlock BlockOfMode(const char* mode_word) {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = mode_word;
  return block;
}

// The learner's folder holds the catalogue with the common path qf/; a
// second folder elsewhere holds a secret. Links inside lead out to it.
struct LinkedFolders : testing::ReviewFixture {
  explicit LinkedFolders(const char* mode_word) : ReviewFixture(BlockOfMode(mode_word)) {
    fs::create_directory(folder.Path() / "qf");
    folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:  qf/", "-----", "BIO.QST"});
    folder.WriteLines("qf/BIO.QST", QuestionFile("Biology"));
    outside.WriteLines("secret.qst", QuestionFile("Secret"));
    fs::create_symlink(outside.File("secret.qst"), folder.Path() / "qf" / "EVIL.QST");
    fs::create_symlink(outside.Path(), folder.Path() / "up");
    fs::create_symlink(outside.Path(), folder.Path() / "qf" / "UP");
    fs::create_symlink("BIO.QST", folder.Path() / "qf" / "SAME.QST");  // stays inside
    ReadCatalogue(program);
  }
  testing::TempFolder outside;
};

const std::vector<std::string> kLinksOut = {"qf/EVIL.QST", "qf/evil.qst", "up/secret.qst",
                                            "UP/SECRET.QST", "qf/up/secret.qst"};

TEST(BbsLinksTest, NamesLeadingOutOfTheFoldersAreNotFound) {
  LinkedFolders f("BBS");
  for (const std::string& name : kLinksOut) f.keys.Line(name).Line("");
  f.keys.Line("qf/same.qst");
  ASSERT_TRUE(ChooseQuestionFile(f.program));
  EXPECT_EQ(f.program.bank.file_path, "qf/same.qst");

  // Each refusal is the menu's own notice for a file that is not there.
  const auto& shots = f.keys.Snapshots();
  std::vector<std::string> notices;
  for (const Screen& shot : shots) {
    const std::string row = TrimmedRow(shot, 10);
    const bool notice = row.ends_with(" was not found.") &&
                        TrimmedRow(shot, 12).ends_with("Press <ENTER> to continue?");
    if (notice) {
      if (notices.empty() || notices.back() != row) notices.push_back(row);
    }
  }
  std::vector<std::string> expected;
  for (const std::string& name : kLinksOut) {
    expected.push_back(std::string(14, ' ') + name + " was not found.");
  }
  EXPECT_EQ(notices, expected);
}

TEST(BbsLinksTest, LocalModeStillFollowsTheLinks) {
  LinkedFolders f("LOCAL");
  f.keys.Line("qf/evil.qst");
  ASSERT_TRUE(ChooseQuestionFile(f.program));
  EXPECT_EQ(f.program.bank.heading.title, "Secret");
}

// A bare name is looked for in the current folder and under the common
// path in both modes; a remote user's stays beneath those folders, so a
// link there that leads out is not found, while local mode follows it.
TEST(BbsLinksTest, ABareNameIsLookedForUnderTheCommonPathInBothModes) {
  struct Case {
    const char* mode_word;
    const char* typed;
    const char* title;  // loaded, or nullptr for the not-found notice
  };
  const std::vector<Case> cases = {
      {"BBS", "BIO.QST", "Biology"},   {"BBS", "same.qst", "Biology"},
      {"BBS", "EVIL.QST", nullptr},    {"LOCAL", "BIO.QST", "Biology"},
      {"LOCAL", "same.qst", "Biology"}, {"LOCAL", "EVIL.QST", "Secret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode_word) + " " + c.typed);
    LinkedFolders f(c.mode_word);
    f.keys.Line(c.typed);
    if (c.title == nullptr) f.keys.Line("").Line("bye");
    const bool loaded = ChooseQuestionFile(f.program);
    EXPECT_EQ(loaded, c.title != nullptr);
    if (loaded) {
      EXPECT_EQ(f.program.bank.heading.title, c.title);
    } else {
      bool notice = false;
      for (const Screen& shot : f.keys.Snapshots()) {
        notice = notice || TrimmedRow(shot, 10) == std::string(14, ' ') + c.typed + " was not found.";
      }
      EXPECT_TRUE(notice);
    }
  }
}

// The answer log, whatever it holds, is not a question file to a learner
// in any mode, by any letter case or folder.
TEST(BbsLinksTest, TheAnswerLogIsNotFound) {
  for (const char* mode : {"BBS", "LOCAL"}) {
    SCOPED_TRACE(mode);
    LinkedFolders f(mode);
    // Eleven lines that would read as a heading and an item.
    f.folder.WriteLines("ANSWERS.LOG", QuestionFile("Answers of the class"));
    f.folder.WriteLines("qf/ANSWERS.LOG", QuestionFile("Answers of the class"));
    for (const char* typed : {"ANSWERS.LOG", "answers.log", "qf/ANSWERS.LOG"}) f.keys.Line(typed).Line("");
    f.keys.Line("bye");
    EXPECT_FALSE(ChooseQuestionFile(f.program));
    EXPECT_NE(f.program.bank.heading.title, "Answers of the class");
    int notices = 0;
    std::string last;
    for (const Screen& shot : f.keys.Snapshots()) {
      const std::string row = TrimmedRow(shot, 10);
      if (row.ends_with(" was not found.") && row != last) ++notices;
      last = row;
    }
    EXPECT_EQ(notices, 3);
  }
}

// A file handed over in BBS mode is held to the rule of a typed name: one
// outside the folders is not found, one inside loads.
TEST(BbsLinksTest, AHandedOverFileIsHeldToTheSameFolders) {
  struct Case {
    std::string handed_over;
    const char* title;  // loaded, or nullptr for the not-found notice
  };
  testing::TempFolder elsewhere;
  elsewhere.WriteLines("SECRET.QST", QuestionFile("Secret"));
  const std::vector<Case> cases = {
      {elsewhere.File("SECRET.QST"), nullptr},
      {"up/secret.qst", nullptr},
      {"qf/EVIL.QST", nullptr},
      {"qf/../up/secret.qst", nullptr},
      {"qf/BIO.QST", "Biology"},
      {"qf/SAME.QST", "Biology"},
  };
  for (const Case& c : cases) {
    LinkedFolders f("BBS");
    f.program.block.file_hand_over = c.handed_over;
    f.keys.Line("");  // take the offer
    if (c.title == nullptr) f.keys.Line("").Line("bye");
    const bool loaded = ChooseQuestionFile(f.program);
    EXPECT_EQ(loaded, c.title != nullptr) << c.handed_over;
    if (loaded) {
      EXPECT_EQ(f.program.bank.heading.title, c.title) << c.handed_over;
    } else {
      bool notice = false;
      for (const Screen& shot : f.keys.Snapshots()) {
        notice = notice || TrimmedRow(shot, 10).ends_with(c.handed_over + " was not found.");
      }
      EXPECT_TRUE(notice) << c.handed_over;
    }
  }
}

// A FIFO typed as a question file is no file to load, in either mode: the
// not-found notice comes at once and the menu follows.
TEST(BlockingQuestionFileTest, AFifoIsNotFoundInEveryMode) {
  for (const char* mode : {"LOCAL", "BBS"}) {
    const int code = testing::ExitCodeWithin(std::chrono::milliseconds(5000), [&] {
      LinkedFolders f(mode);
      if (mkfifo("qf/PIPE.QST", 0666) != 0) return 10;
      f.keys.Line("qf/pipe.qst").Line("").Line("bye");
      if (ChooseQuestionFile(f.program)) return 11;
      for (const Screen& shot : f.keys.Snapshots()) {
        if (TrimmedRow(shot, 10) == std::string(14, ' ') + "qf/pipe.qst was not found.") return 0;
      }
      return 12;
    });
    EXPECT_EQ(code, 0) << mode;
  }
}

}  // namespace
}  // namespace kv
