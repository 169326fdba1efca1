// Opening a name beneath allowed folders in one step: links inside are
// followed, links out are as if nothing were there, and a link made while
// the walk goes on changes nothing.
#include "basics/open_beneath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The first line of what the descriptor reads, or the error.
std::string Opened(const std::vector<std::string>& folders, const std::string& name,
                   const BeneathStepObserver& observer = {}) {
  int error = 0;
  const int fd = OpenFileBeneath(folders, name, error, observer);
  if (fd < 0) return "error " + std::string(error == ENOENT ? "ENOENT" : error == EACCES ? "EACCES" : std::to_string(error));
  char text[64] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  std::string read(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  return read.substr(0, read.find('\n'));
}

// The learner's folder with the catalogue's folder qf inside, a folder
// elsewhere with a secret, and links of every kind between them.
struct Folders : ::testing::Test {
  Folders() {
    fs::create_directories("qf/sub");
    here.WriteBytes("qf/BIO.QST", "biology\n");
    here.WriteBytes("qf/sub/DEEP.QST", "deep\n");
    here.WriteBytes("TOP.QST", "top\n");
    outside.WriteBytes("secret.qst", "secret\n");
    fs::create_symlink(outside.File("secret.qst"), "qf/EVIL.QST");
    fs::create_symlink(outside.Path(), "up");
    fs::create_symlink(outside.Path(), "qf/UP");
    fs::create_symlink("BIO.QST", "qf/SAME.QST");
    fs::create_symlink("../TOP.QST", "qf/TOP.QST");           // out of qf, but inside "."
    fs::create_symlink("../../TOP.QST", "qf/sub/TOP2.QST");
    fs::create_symlink(here.File("qf/BIO.QST"), "qf/FULL.QST");  // a complete path that stays inside
    fs::create_symlink("LOOP.QST", "qf/LOOP.QST");
    fs::create_directory("qf/dir.qst");
  }
  testing::TempFolder here{testing::TempFolder::Current::Enter};
  testing::TempFolder outside;
};

TEST_F(Folders, WhereANameLeads) {
  struct Case {
    std::string name;
    std::vector<std::string> folders;
    std::string opened;
  };
  const std::vector<std::string> both = {".", "qf/"};
  const std::vector<Case> cases = {
      {"qf/BIO.QST", both, "biology"},
      {"qf\\bio.qst", both, "biology"},  // either separator, any letter case
      {"BIO.QST", both, "biology"},      // found in the second folder
      {"qf/same.qst", both, "biology"},
      {"qf/TOP.QST", both, "top"},
      {"qf/sub/TOP2.QST", both, "top"},
      {"qf/FULL.QST", both, "biology"},
      {"qf/SUB/deep.qst", both, "deep"},
      {"TOP.QST", {"qf/"}, "error ENOENT"},
      {"qf/TOP.QST", {"qf/"}, "error ENOENT"},  // not a name beneath qf: qf/qf/TOP.QST
      {"qf/EVIL.QST", both, "error ENOENT"},
      {"up/secret.qst", both, "error ENOENT"},
      {"qf/up/secret.qst", both, "error ENOENT"},
      {"qf/up/NOTHERE.QST", both, "error ENOENT"},
      {"qf/missing.qst", both, "error ENOENT"},
      {"qf/BIO.QST/x", both, "error ENOENT"},
      {"qf/LOOP.QST", both, "error 40"},  // ELOOP
      {"qf/dir.qst", both, "error EACCES"},
      {"qf", both, "error EACCES"},
      {"../x.qst", both, "error EACCES"},
      {"qf/../TOP.QST", both, "error EACCES"},
      {outside.File("secret.qst"), both, "error EACCES"},
      {"C:SECRET.QST", both, "error EACCES"},
      // A link out of "." that leads into the other folder allowed.
      {"up/secret.qst", {".", outside.Path().string() + "/"}, "secret"},
  };
  for (const Case& c : cases) EXPECT_EQ(Opened(c.folders, c.name), c.opened) << c.name;
}

// The folders changed between the steps of the walk: a missing file made
// a link out, a folder swapped for a link out. Neither is followed out.
TEST_F(Folders, ALinkMadeDuringTheWalkLeadsNowhere) {
  struct Case {
    std::string name;
    std::string at_part;  // the change comes just before this part is opened
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"qf/NEW.QST", "NEW.QST",
       [&] { fs::create_symlink(outside.File("secret.qst"), "qf/NEW.QST"); }},
      {"qf/sub/DEEP.QST", "DEEP.QST",
       [&] {
         fs::remove("qf/sub/DEEP.QST");
         fs::create_symlink(outside.File("secret.qst"), "qf/sub/DEEP.QST");
       }},
      {"qf/sub/secret.qst", "sub",
       [&] {
         fs::rename("qf/sub", "qf/sub.old");
         fs::create_symlink(outside.Path(), "qf/sub");
       }},
  };
  for (const Case& c : cases) {
    bool changed = false;
    const std::string opened = Opened({"."}, c.name, [&](std::string_view part) {
      if (!changed && part == c.at_part) {
        changed = true;
        c.change();
      }
    });
    EXPECT_TRUE(changed) << c.name;
    EXPECT_EQ(opened, "error ENOENT") << c.name;
  }
}

}  // namespace
}  // namespace kv
