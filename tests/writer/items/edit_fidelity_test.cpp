// An author's bytes through an edit: one field changed in the Question
// Data Editor and the file saved with "S" changes that field's lines and
// no other. A table of edits and the lines they write, then every shipped
// question bank and a fixture with the awkward cases (a double blank where
// the editor wraps, a stem on two lines, trailing blanks, a stem longer
// than the editor's screen, four wrong answers, a fixed-order item),
// compared whole after an edit of each item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "basics/text_trim.h"
#include "console/backend.h"
#include "console/scripted_backend.h"
#include "writer/data_file_lines.h"
#include "writer/files/data_file_dialog.h"
#include "writer/items/item_editor.h"
#include "writer/items/item_entry.h"
#include "writer/state/item_lines.h"
#include "writer/items/write_back.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

using testing::Bytes;
using testing::Lines;

// 69 characters, then a double blank: the layout 70 wide cuts inside it.
const std::string kPleaStem =
    "In court the clerk reads the charge and the accused then answers ____"
    "  (the lawyer speaks only after the plea).";

// A stem of 17 lines at 70 (with its two trailing blanks): with the six
// answers the item needs 23 editor lines, more than the screen's 19.
std::string PassageStem() {
  std::string stem = "Read the passage.";
  for (int i = 1; i <= 16; ++i) {
    stem += " Sentence " + std::to_string(i) + " of the passage tells of the river and the bridges.";
  }
  return stem + " Which city is it?  ";
}

// The fixture's lines: a heading and five items.
Lines Fixture() {
  Lines lines = {"Law and order", "A. Author 01-02-2026", "Double blanks, long stems, four wrong answers"};
  const std::vector<Lines> items = {
      {kPleaStem, "", "Guilty or not guilty", "A plea", "A sentence", "An appeal", "A verdict", "A summons"},
      {"Which of these animals", " is a mammal?", "Whale  ", "", "Shark", "Trout  ", "Octopus", "Squid"},
      {PassageStem(), "", "Paris", "The city of Paris", "Lyon", "Marseille", "Toulouse", "Nice"},
      {"Which of these is the largest planet?", "", "**4", "Mars", "Venus", "Earth", "Jupiter", "Mercury"},
      {"Who wrote Hamlet?", "", "Shakespeare", "William Shakespeare", "", "", "", ""},
  };
  for (const Lines& item : items) lines.insert(lines.end(), item.begin(), item.end());
  return lines;
}

// The first line of item n (1-based) in a file's lines.
std::size_t ItemLine(int n) { return 3 + 8 * static_cast<std::size_t>(n - 1); }

// The editor lines a stem takes, laid out as the editor shows it.
int StemLines(const std::string& stem) {
  return static_cast<int>(FieldLayoutLines(WithOneTrailingBlank(stem), kDisplayWrapWidth).size());
}

struct FidelityRun : testing::WriterFixture {
  FidelityRun() {
    program.task_code = TaskCode::CreateAndEnter;
    program.menu_text = MenuText(MenuLines());
  }
  // Keys for the editor, counted so that later replies keep their places.
  FidelityRun& Keys(const std::vector<std::string>& editor_keys) {
    for (const std::string& key : editor_keys) {
      if (key.size() > 1 && key[0] != '\0') {  // a text typed, not one extended key
        keys.Type(key);
        keys_queued += key.size();
      } else {
        keys.Key(key);
        ++keys_queued;
      }
    }
    return *this;
  }
  std::string Data() const { return folder.Read("DATA.QST"); }
};

std::vector<std::string> Repeat(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), key);
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One edit through item entry ("F" to the item, "E", the editor's keys,
// "S") and the lines it writes: every other line of the file stays as it
// was, byte for byte.
TEST(EditFidelity, OneEditWritesThatFieldAndNothingElse) {
  struct Case {
    const char* name;
    std::string find;  // the search that reaches the item; "" for the last item
    std::vector<std::string> keys;
    std::map<std::size_t, std::string> written;  // line -> its new text
  };
  const std::vector<std::string> kFinish = {keys::kEnter, keys::kEnter};
  const std::string passage = PassageStem();
  const Case cases[] = {
      {"W1 of an item whose stem has a double blank where it wraps",
       "F LAWYER",
       Repeat(keys::kDown, 4) + std::vector<std::string>{keys::kEnd, " now"} + kFinish,
       {{ItemLine(1) + 4, "A sentence now"}}},
      {"the stem itself: the blanks the wrap took come back",
       "F LAWYER",
       std::vector<std::string>{keys::kHome, "Q: "} + kFinish,
       {{ItemLine(1), "Q: " + kPleaStem + " "}}},
      {"R1 of an item whose stem stands on two lines",
       "F MAMMAL",
       std::vector<std::string>{keys::kDown, keys::kEnd, "s"} + kFinish + std::vector<std::string>{keys::kEnter},
       {{ItemLine(2) + 2, "Whales"}}},
      {"W2 emptied: W3 and W4 move up",
       "F LAWYER",
       Repeat(keys::kDown, 5) + std::vector<std::string>{keys::kEnd} + Repeat(keys::kBackspace, 9) + kFinish,
       {{ItemLine(1) + 5, "A verdict"}, {ItemLine(1) + 6, "A summons"}, {ItemLine(1) + 7, ""}}},
      {"W1 of a fixed-order item emptied: the code follows its answer",
       "F LARGEST",
       Repeat(keys::kDown, 3) + std::vector<std::string>{keys::kEnd} + Repeat(keys::kBackspace, 5) + kFinish,
       {{ItemLine(4) + 2, "**3"},
        {ItemLine(4) + 4, "Earth"},
        {ItemLine(4) + 5, "Jupiter"},
        {ItemLine(4) + 6, "Mercury"},
        {ItemLine(4) + 7, ""}}},
      {"the stem of an item longer than the editor's screen takes typing",
       "F PASSAGE",
       std::vector<std::string>{keys::kHome, "Q: "} + kFinish,
       {{ItemLine(3), "Q: " + std::string(WithoutTrailingBlanks(passage)) + " "}}},
      {"R1 of that item: its stem keeps its trailing blanks",
       "F PASSAGE",
       Repeat(keys::kDown, StemLines(passage)) + std::vector<std::string>{keys::kEnd, "!"} + kFinish,
       {{ItemLine(3) + 2, "Paris!"}}},
      {"R2 of the last item, shown when the file was loaded",
       "",
       Repeat(keys::kDown, 2) + std::vector<std::string>{keys::kEnd, " (1564-1616)"} + Repeat(keys::kEnter, 5),
       {{ItemLine(5) + 3, "William Shakespeare (1564-1616)"}}},
  };
  ASSERT_EQ(StemLines(kPleaStem), 2);
  ASSERT_EQ(StemLines(passage), 17);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FidelityRun run;
    run.folder.WriteBytes("DATA.QST", Bytes(Fixture()));
    run.Replies({"DATA.QST", "", ""});
    if (!c.find.empty()) run.Reply(c.find);
    run.Reply("E");
    run.Keys(c.keys);
    run.Reply("S");
    try {
      RunItemEntry(run.program);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "the task did not end";
    }
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    Lines expected = Fixture();
    for (const auto& [line, text] : c.written) expected[line] = text;
    EXPECT_EQ(run.Data(), Bytes(expected));
  }
}

// The question banks shipped in the data folder, by name, and the fixture.
std::map<std::string, std::string> Banks() {
  std::map<std::string, std::string> banks;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KV_DATA_DIR) / "quests")) {
    if (entry.path().extension() != ".QST") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    banks[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  banks["the fixture"] = Bytes(Fixture());
  return banks;
}

Lines FileLines(const std::string& bytes) {
  Lines lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Every item of every bank in turn: loaded, "!" typed in front of R1 in
// the Question Data Editor, the file written back as "S" writes it. The
// whole file is compared: only that R1 line differs.
TEST(EditFidelity, EveryBankKeepsEveryLineButTheEditedOne) {
  const std::map<std::string, std::string> banks = Banks();
  ASSERT_GT(banks.size(), 1u) << "no question banks in " << KV_DATA_DIR;
  for (const auto& [name, bytes] : banks) {
    SCOPED_TRACE(name);
    const Lines lines = FileLines(bytes);
    ASSERT_EQ(Bytes(lines), bytes);  // CR LF throughout, as the program writes
    ASSERT_EQ((lines.size() - 3) % 8, 0u);
    const int items = static_cast<int>(lines.size() - 3) / 8;
    for (int n = 1; n <= items; ++n) {
      SCOPED_TRACE("item " + std::to_string(n));
      FidelityRun run;
      run.folder.WriteBytes("DATA.QST", bytes);
      run.Replies({"DATA.QST", "", ""});
      LoadDataFile(run.program);
      ASSERT_EQ(run.program.item_count, items);
      run.program.current_item = n;
      const std::string stem = lines[ItemLine(n)] + lines[ItemLine(n) + 1];
      run.Keys(Repeat(keys::kDown, StemLines(stem)) + std::vector<std::string>{keys::kHome, "!"} +
               Repeat(keys::kDown, 60) + std::vector<std::string>{keys::kEnd, keys::kEnter});
      ASSERT_EQ(EditCurrentItem(run.program), EditorExit::Finished);
      EXPECT_EQ(run.keys.KeysLeft(), 0u);
      run.program.current_item = items;
      ASSERT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
      Lines expected = lines;
      expected[ItemLine(n) + 2] = "!" + std::string(WithoutTrailingBlanks(lines[ItemLine(n) + 2]));
      ASSERT_EQ(run.Data(), Bytes(expected));
    }
  }
}

}  // namespace
}  // namespace kv
