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

// The editor writes the catalogue back in the encoding it was read in: a
// UTF-8 one as UTF-8, its byte order mark kept, every line it did not
// change byte for byte.
TEST_F(Utf8CatalogueTest, TheEditorWritesAUtf8CatalogueBackInUtf8) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without the mark" : "with the mark");
    std::vector<std::string> lines = CatalogueLines("Wörter für Ärzte", "Verbes: être");
    lines.front() = mark + lines.front();
    folder.WriteLines("QUESTFIL.MNU", lines);
    keys.Key(keys::kEnter);  // the common path as it stands
    for (int entry = 0; entry < 3; ++entry) keys.Line();
    console.SetView(1, 24);
    EditCatalogue(program);
    const std::string written = folder.Read("QUESTFIL.MNU");
    EXPECT_TRUE(written.starts_with(lines.front() + "\r\n")) << written;  // the mark kept
    EXPECT_NE(written.find("  Wörter für Ärzte\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("  Verbes: être\r\n"), std::string::npos) << written;
  }
}

}  // namespace
}  // namespace kv
