// A QUESTFIL.MNU saved as UTF-8: the menu reads it in code page 437 with
// its accents, the catalogue editor too, and writes it back in code page
// 437; a code page 437 catalogue is read as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/catalogue/catalogue_editor.h"
#include "review/catalogue/catalogue_reader.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

Lines CatalogueLines(const std::string& words, const std::string& verbs) {
  return {"Catalogue", "=====", "COMMON PATH:  qf/", "-----", "", "WORDS.QST", "  " + words, "",
          "VERBS.QST", "  " + verbs, ""};
}

class Utf8CatalogueTest : public ::testing::Test, public testing::ReviewFixture {};

TEST_F(Utf8CatalogueTest, TheMenuReadsAUtf8CatalogueWithItsAccents) {
  struct Case {
    const char* name;
    Lines file;
  };
  const Case cases[] = {
      {"saved as UTF-8", CatalogueLines("Wörter für Ärzte", "Verbes: être, avoir")},
      {"code page 437", CatalogueLines("W\x94rter f\x81r \x8Erzte", "Verbes: \x88tre, avoir")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteLines("QUESTFIL.MNU", c.file);
    ReadCatalogue(program);
    EXPECT_EQ(program.catalogue.common_path, "qf/");
    EXPECT_EQ(program.catalogue.lines, (Lines{"1   WORDS.QST", " W\x94rter f\x81r \x8Erzte",
                                              "2   VERBS.QST", " Verbes: \x88tre, avoir"}));
  }
}

TEST_F(Utf8CatalogueTest, TheEditorReadsItInCodePage437AndWritesItSo) {
  folder.WriteLines("QUESTFIL.MNU", CatalogueLines("Wörter für Ärzte", "Verbes: être"));
  console.SetView(1, 24);
  keys.Key(keys::kEnter);  // the common path as it stands
  for (int entry = 0; entry < 3; ++entry) keys.Line();
  EditCatalogue(program);
  const std::string written = folder.Read("QUESTFIL.MNU");
  EXPECT_NE(written.find("  W\x94rter f\x81r \x8Erzte\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("  Verbes: \x88tre\r\n"), std::string::npos) << written;
}

}  // namespace
}  // namespace kv
