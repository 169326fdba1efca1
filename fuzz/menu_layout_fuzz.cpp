// Fuzzes KVTW.MNU as the write program reads it and the layout-string
// language over it: a fuzzed menu file is read at start as the program
// reads it, then the program's own layout strings and fuzzed ones are
// resolved into rows and columns and put on a screen. The menu keeps at
// most 220 lines, each as the file holds it; every placement names a line
// it holds, within the screen's columns and in row order; and where a
// layout fits the view, the screen shows each line and rule exactly where
// the resolver placed it.
//
// Input: one byte for the starting row, one for the starting column, the
// menu file up to a zero byte, then layout strings parted by zero bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp437.h"
#include "console/console.h"
#include "basics/file_layer.h"
#include "console/scripted_backend.h"
#include "fuzz_input.h"
#include "writer/menu/writer_start.h"
#include "writer/state/menu_text.h"
#include "writer/state/show_layout.h"
#include "writer_harness.h"

using namespace kv;

namespace {

constexpr int kViewBottom = 24;
constexpr int kMostLayouts = 8;
constexpr int kMostRowsShown = 100;

// The lines of a text with line feeds alone: a last line without its
// line end counts, an end after the last line makes none.
std::vector<std::string> LinesAtFeeds(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

void CheckMenu(const MenuText& menu, std::string_view file) {
  if (menu.LineCount() < 0 || menu.LineCount() > kMenuLinesKept) fuzz::Finding("a menu of more than 220 lines");
  for (int k = 1; k <= menu.LineCount(); ++k) {
    if (menu.Line(k).find('\n') != std::string_view::npos) fuzz::Finding("a menu line holds a line end");
  }
  if (!menu.Line(0).empty() || !menu.Line(menu.LineCount() + 1).empty()) {
    fuzz::Finding("a line outside the menu is not empty");
  }
  if (file.find('\r') != std::string_view::npos) return;
  const std::vector<std::string> expected = LinesAtFeeds(file);
  const int kept = std::min<int>(static_cast<int>(expected.size()), kMenuLinesKept);
  if (menu.LineCount() != kept) fuzz::Finding("the menu file's lines are not all kept");
  for (int k = 1; k <= kept; ++k) {
    if (menu.Line(k) != expected[static_cast<std::size_t>(k - 1)]) fuzz::Finding("a menu line changed");
  }
}

// The rows a text of `length` characters takes from `column` when ended.
int RowsTaken(int column, std::size_t length) {
  return 1 + static_cast<int>((static_cast<std::size_t>(column) - 1 + length) / kScreenColumns);
}

void CheckLayout(std::string_view layout, const MenuText& menu, int row, int column) {
  const std::vector<LayoutPlacement> placements = LayoutRows(layout, menu, row, column);
  int last_row = row;
  int end_row = row;  // the row the cursor stands on after the last placement
  for (const LayoutPlacement& placement : placements) {
    if (placement.row < last_row) fuzz::Finding("a placement above the one before it");
    if (placement.column < 1 || placement.column > kScreenColumns) fuzz::Finding("a placement off the screen");
    last_row = placement.row;
    if (placement.kind == LayoutPlacement::Kind::Rule) {
      if (placement.line != 0 || !placement.text.empty()) fuzz::Finding("a rule with text");
      end_row = placement.row + RowsTaken(placement.column, kLayoutRuleLength);
      continue;
    }
    if (placement.line < 0 || placement.line > kMenuLinesKept) fuzz::Finding("a placement of no menu line");
    if (placement.text != menu.Line(placement.line)) fuzz::Finding("a placement's text is not its line");
    end_row = placement.row + RowsTaken(placement.column, placement.text.size());
  }

  // Beyond a few screens, putting it on the screen is only scrolling.
  if (end_row - row > kMostRowsShown) return;
  ScriptedBackend keys;
  Console console(keys);
  console.SetView(1, kViewBottom);
  console.ClearView();
  console.MoveCursor(row, column);
  ShowLayout(console, menu, layout);
  // A layout that ends on the view's last row has scrolled it.
  if (end_row > kViewBottom) return;
  const Screen& screen = console.GetScreen();
  if (console.CursorRow() != end_row) fuzz::Finding("the layout ends on another row than resolved");
  for (const LayoutPlacement& placement : placements) {
    const int shown = std::min<int>(kScreenColumns - placement.column + 1,
                                    placement.kind == LayoutPlacement::Kind::Rule
                                        ? kLayoutRuleLength
                                        : static_cast<int>(placement.text.size()));
    if (shown <= 0) continue;
    // The screen reads back as UTF-8; the layout's texts are code page 437.
    const std::string expected = Cp437TextToUtf8(placement.kind == LayoutPlacement::Kind::Rule
                                                     ? std::string(static_cast<std::size_t>(shown), '\xC4')
                                                     : placement.text.substr(0, static_cast<std::size_t>(shown)));
    if (screen.Text(placement.row, placement.column, shown) != expected) {
      fuzz::Finding("the screen differs from the resolved layout: \"" + std::string(layout) + "\"");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const int row = 1 + input.Byte() % kViewBottom;
  const int column = 1 + input.Byte() % kScreenColumns;
  const std::string_view file = input.Part();

  // The menu file read at start, as the program reads it from its folder.
  const fuzz::ScratchFolder folder(fuzz::ScratchFolder::Current::Enter);
  folder.Write(kMenuFileName, file);
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  fuzz::WriterOnScript writer(*files);
  if (!ReadMenuFile(writer.program, folder.Path())) fuzz::Finding("the menu file was not read");
  const MenuText& menu = writer.program.menu_text;
  CheckMenu(menu, file);

  for (std::string_view layout : kProgramLayouts) CheckLayout(layout, menu, row, column);
  for (int i = 0; i < kMostLayouts && !input.AtEnd(); ++i) CheckLayout(input.Part(), menu, row, column);
  return 0;
}
