// kv init: the sample catalogue and question files copied from a data
// folder, files that are there already kept byte for byte.
#include "launcher/init_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::TempFolder;

// The data folder holds three files to be copied and two .MNU files to be left alone, and the work
// folder is where the targets go. GoogleTest builds a new fixture for each test, so no test sees
// the files of another.
class InitFolderTest : public ::testing::Test {
 protected:
  // The catalogue lists only A.QST, yet B.QST is expected in the copy too, so the question files
  // are not picked by the catalogue's list.
  InitFolderTest() {
    data_.WriteLines("QUESTFIL.MNU", {"Sample catalogue", "=====", "COMMON PATH:  quests\\", "-----", "A.QST"});
    data_.WriteLines("KVTW.MNU", {"menu line 1"});
    data_.WriteLines("KVPGRAPH.MNU", {"graph"});
    std::filesystem::create_directory(data_.File("quests"));
    data_.WriteLines("quests/A.QST", {"Title A"});
    data_.WriteLines("quests/B.QST", {"Title B"});
  }
  InitOutcome Init(const std::string& folder) { return InitFolder(data_.Path().string(), folder); }

  TempFolder data_;
  TempFolder work_;
};

TEST_F(InitFolderTest, CopiesTheCatalogueAndQuestionFilesOnly) {
  // Neither "new" nor "lessons" exists yet, so both levels have to be made.
  const std::string folder = work_.File("new/lessons");
  const InitOutcome outcome = Init(folder);
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "Prepared " + folder + ": 3 files copied, 0 files already there kept");
  for (const char* name : {"QUESTFIL.MNU", "quests/A.QST", "quests/B.QST"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(work_.Read(std::string("new/lessons/") + name), data_.Read(name));
  }
  // The programs take the templates and the menu file from the data folder.
  EXPECT_FALSE(work_.Exists("new/lessons/KVTW.MNU"));
  EXPECT_FALSE(work_.Exists("new/lessons/KVPGRAPH.MNU"));
}

TEST_F(InitFolderTest, KeepsWhatIsThereByteForByte) {
  // Mixed line ends and a closing \x1a would show up any rewriting of the file as text. With B.QST
  // also present, only A.QST is left to copy, hence 1 copied and 2 kept.
  const std::string own_catalogue = "My own catalogue\n=====\r\nCOMMON PATH:  mine\\\r\n\x1a";
  work_.WriteBytes("QUESTFIL.MNU", own_catalogue);
  std::filesystem::create_directory(work_.File("quests"));
  work_.WriteBytes("quests/B.QST", "edited by the author\r\n");

  const InitOutcome outcome = Init(work_.Path().string());
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "Prepared " + work_.Path().string() + ": 1 file copied, 2 files already there kept");
  EXPECT_EQ(work_.Read("QUESTFIL.MNU"), own_catalogue);
  EXPECT_EQ(work_.Read("quests/B.QST"), "edited by the author\r\n");
  EXPECT_EQ(work_.Read("quests/A.QST"), data_.Read("quests/A.QST"));

  // A second run copies nothing.
  EXPECT_EQ(Init(work_.Path().string()).message,
            "Prepared " + work_.Path().string() + ": 0 files copied, 3 files already there kept");
}

TEST_F(InitFolderTest, FailsWithoutShippedDataOrWhereNothingCanBeMade) {
  // The data folder is checked before the target is made, so a failed run leaves no empty
  // "lessons" behind.
  const InitOutcome no_data = InitFolder(work_.File("nowhere"), work_.File("lessons"));
  EXPECT_FALSE(no_data.ok);
  EXPECT_EQ(no_data.message, "no shipped data found in " + work_.File("nowhere"));
  EXPECT_FALSE(work_.Exists("lessons"));

  // A plain file stands where the parent folder would have to be, so the target cannot be made.
  work_.WriteBytes("plain", "a file, not a folder");
  const InitOutcome blocked = Init(work_.File("plain/lessons"));
  EXPECT_FALSE(blocked.ok);
  // A result of 0 from rfind with start 0 means that the message begins with this text; what
  // follows it is left open.
  EXPECT_EQ(blocked.message.rfind("cannot make " + work_.File("plain/lessons"), 0), 0u) << blocked.message;
}

}  // namespace
}  // namespace kv
