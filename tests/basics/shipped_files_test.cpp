// The shipped files: the current folder first, then the data folder.
#include "basics/shipped_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basics/file_layer.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::TempFolder;

TEST(ShippedFiles, TheCurrentFolderFirstThenTheDataFolder) {
  struct Case {
    bool in_current;
    bool in_data;
    bool data_folder_known;
    bool from_data;
  };
  const Case cases[] = {
      {true, true, true, false},    // a folder's own template wins
      {false, true, true, true},    // otherwise the shipped one
      {false, false, true, false},  // nowhere: the plain name, so the reader reports it missing
      {true, false, true, false},
      {false, true, false, false},  // no data folder known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in_current << c.in_data << c.data_folder_known);
    TempFolder current(TempFolder::Current::Enter);
    TempFolder data;
    if (c.in_current) current.WriteLines("KVTGRAPH.MNU", {"own"});
    if (c.in_data) data.WriteLines("KVTGRAPH.MNU", {"shipped"});
    std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
    const std::string folder = c.data_folder_known ? data.Path().string() : std::string();
    EXPECT_EQ(ShippedFileName(*files, "KVTGRAPH.MNU", folder),
              c.from_data ? data.File("KVTGRAPH.MNU") : std::string("KVTGRAPH.MNU"));
  }
}

}  // namespace
}  // namespace kv
