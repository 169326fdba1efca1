// ShowLayout: the menu lines a layout string names, put on the screen at
// the cursor row and below.
#pragma once

#include <string_view>

namespace kv {

class Console;
class MenuText;

// Prints the lines of `layout` from `menu`: each line at its column on a
// line of its own (column 0 prints at the left edge), each "$" a rule of
// 79 characters ended by a line end. The console scrolls the view as the
// lines pass its bottom. The menu file's bytes are shown as glyphs, so a
// control code in it is never acted on.
void ShowLayout(Console& console, const MenuText& menu, std::string_view layout);

}  // namespace kv
