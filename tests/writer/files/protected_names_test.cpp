// The files a listing or a test may not be written over: the data file in
// use and the system's own files, reached by any spelling or link.
#include "writer/files/protected_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "writer/writer_fixture.h"

namespace kv {
namespace {

class ProtectedNamesTest : public ::testing::Test, public testing::WriterFixture {
 protected:
  ProtectedNamesTest() {
    std::filesystem::create_directories(folder.Path() / "quests" / "inner");
    folder.WriteLines("quests/DATA.FIL", {"Title", "", ""});
    folder.WriteLines("QUESTFIL.MNU", {"catalogue"});
    folder.WriteLines("OTHER.FIL", {"Other", "", ""});
    std::filesystem::create_symlink(folder.Path() / "quests" / "DATA.FIL", folder.Path() / "LINK.TXT");
    std::filesystem::create_hard_link(folder.Path() / "QUESTFIL.MNU", folder.Path() / "CAT.TXT");
    program.data_file_name = "quests\\DATA.FIL";
  }
};

TEST_F(ProtectedNamesTest, RefusesTheDataFileAndTheSystemsFilesByAnySpelling) {
  const std::string data = "sts\\DATA.FIL is the data file in use,";
  const std::string catalogue = "QUESTFIL.MNU is one of the system's own files,";
  const struct {
    const char* name;
    std::string refusal;
  } cases[] = {
      {"quests\\DATA.FIL", data},
      {"QUESTS/data.fil", data},
      {"./quests/inner/..\\Data.Fil", data},
      {"LINK.TXT", data},
      {"QUESTFIL.MNU", catalogue},
      {"questfil.mnu", catalogue},
      {"CAT.TXT", catalogue},
      {"quests/kvtw.mnu", "KVTW.MNU is one of the system's own files,"},
      {"KVPGRAPH.MNU", "KVPGRAPH.MNU is one of the system's own files,"},
      {"kvtgraph.mnu", "KVTGRAPH.MNU is one of the system's own files,"},
      {"\\tmp\\OldReprt.Rec", "OLDREPRT.REC is one of the system's own files,"},
      {"NEWPROG.REC", "NEWPROG.REC is one of the system's own files,"},
      {"screen.pge", "SCREEN.PGE is one of the system's own files,"},
      // Files an author may write: another data file, a new name, the
      // default test file, names that only look alike.
      {"OTHER.FIL", ""},
      {"quests/DATA2.FIL", ""},
      {"DATA.FIL", ""},
      {"KVTEST.FIL", ""},
      {"QUESTFIL.MNU.TXT", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteRefusal(program, c.name), c.refusal) << c.name;
  }
}

TEST_F(ProtectedNamesTest, WithoutADataFileOnlyTheSystemsFilesAreRefused) {
  program.data_file_name.clear();
  EXPECT_EQ(WriteRefusal(program, "LINK.TXT"), "");
  EXPECT_EQ(WriteRefusal(program, "CAT.TXT"), "QUESTFIL.MNU is one of the system's own files,");
}

}  // namespace
}  // namespace kv
