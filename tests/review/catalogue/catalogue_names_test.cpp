// Catalogue entries that name the older tools' files: the catalogue is
// read into UTF-8, and those tools wrote it, and named their files, in
// code page 437.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "review/catalogue/catalogue_reader.h"
#include "review/catalogue/question_file_menu.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> OneItemFile(const std::string& title) {
  return {title, "A. Author 2026", "For practice", "Question", "", "Right", "", "Wrong 1", "Wrong 2", "", ""};
}

HandOverBlock BlockInMode(const char* mode_word) {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = mode_word;
  return block;
}

// An entry opens its file whether the name on the disk is in code page 437
// bytes or in UTF-8, and whichever the catalogue is written in, for a
// local learner and a remote one (whose names are opened beneath the
// catalogue's folder) alike.
TEST(CatalogueNames, EntriesOpenFilesNamedInCodePage437OrUtf8) {
  struct Case {
    std::string catalogue_name;  // the name line's bytes
    std::string disk_name;       // the file's name on the disk
  };
  const Case cases[] = {
      {"R\x90SUM\x90.QST", "R\x90SUM\x90.QST"},
      {"R\u00c9SUM\u00c9.QST", "R\x90SUM\x90.QST"},
      {"R\u00c9SUM\u00c9.QST", "R\u00c9SUM\u00c9.QST"},
      {"R\x90SUM\x90.QST", "R\u00c9SUM\u00c9.QST"},
      {"r\x82sum\x82.qst", "R\x82SUM\x82.QST"},  // and without regard to letter case
  };
  for (const char* mode_word : {"LOCAL", "BBS"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode_word) + " " + ::testing::PrintToString(c.catalogue_name) + " on the disk as " +
                   ::testing::PrintToString(c.disk_name));
      testing::ReviewFixture f(BlockInMode(mode_word));
      fs::create_directory(f.folder.Path() / "qf");
      f.folder.WriteLines("qf/" + c.disk_name, OneItemFile("R\x82sum\x82"));
      f.folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:  qf/", "-----", c.catalogue_name});
      ReadCatalogue(f.program);
      f.keys.Line("1");
      ASSERT_TRUE(ChooseQuestionFile(f.program));
      EXPECT_EQ(f.program.bank.heading.title, "R\u00e9sum\u00e9");
      EXPECT_EQ(f.program.bank.ItemCount(), 1);
    }
  }
}

}  // namespace
}  // namespace kv
