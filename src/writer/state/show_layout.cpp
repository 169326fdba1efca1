#include "writer/state/show_layout.h"

#include <algorithm>

#include "console/console.h"
#include "writer/state/menu_text.h"

namespace kv {

void ShowLayout(Console& console, const MenuText& menu, std::string_view layout) {
  for (const LayoutStep& step : ParseLayout(layout)) {
    if (step.kind == LayoutStep::Kind::Rule) {
      console.PutRule(kLayoutRuleLength);
      console.PutLine();
      continue;
    }
    // Lines past those the program keeps print nothing, as past a range's
    // end; the bound also keeps a huge number from looping for long.
    const int last = std::min(step.last, kMenuLinesKept);
    for (int line = step.first; line <= last; ++line) {
      console.TabTo(std::max(step.column, 1));
      console.PutGlyphs(menu.Line(line));
      console.PutLine();
    }
  }
}

}  // namespace kv
