// The key-term find: a search command read as alternatives of terms, the
// places of the presentation order looked at in turn, the terms shown as
// they are looked for.
#include "writer/items/item_find.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "basics/capitals.h"
#include "console/console.h"
#include "questions/key_term_query.h"

namespace kv {

namespace {

// The seven fields of an item in capitals, so that every term is looked
// for in any letter case.
std::array<std::string, kItemFields> CapitalFields(const QuestionItem& item) {
  std::array<std::string, kItemFields> fields;
  for (int f = 1; f <= kItemFields; ++f) fields[static_cast<std::size_t>(f - 1)] = Capitals(ItemField(item, f));
  return fields;
}

bool InSomeField(const std::array<std::string, kItemFields>& fields, std::string_view term) {
  for (const std::string& field : fields) {
    if (field.find(term) != std::string::npos) return true;
  }
  return false;
}

// The search text of a command longer than "F": after the first blank, or
// after the F when no blank follows it.
std::string SearchTextOf(std::string_view command) {
  if (command.size() > 1 && command[1] != ' ') return std::string(command.substr(1));
  const std::size_t blank = command.find(' ');
  return blank == std::string_view::npos ? std::string() : std::string(command.substr(blank + 1));
}

// The item at a place of the presentation order, or null when the place
// names no item.
const QuestionItem* ItemAtPlace(const WriterProgram& program, int place) {
  const int number = program.item_order.NumberAt(place);
  if (!program.item_table.Holds(number)) return nullptr;
  return &program.item_table.ItemAt(number);
}

void ShowEndOfSearch(Console& console, FindCaller caller) {
  if (caller == FindCaller::kSelectingBrowse) console.ClearView();
  console.PutLine();
  console.PutLine("     **** END OF SEARCH ****");
  console.PutLine();
}

}  // namespace

std::size_t TermsFoundInRow(const std::vector<std::string>& terms, const QuestionItem& item) {
  const auto fields = CapitalFields(item);
  std::size_t found = 0;
  while (found < terms.size() && InSomeField(fields, Capitals(terms[found]))) ++found;
  return found;
}

FindOutcome FindNext(WriterProgram& program, std::string_view search_command, FindCaller caller) {
  Console& console = program.console;
  FindState& find = program.find;
  std::string command = Capitals(search_command);
  if (command.size() == 2 && command[1] == ' ') command.resize(1);
  const bool continuing = command.size() <= 1;
  if (continuing && find.search_text.empty()) return FindOutcome::kNoSearch;

  const int remembered = program.last_item;
  console.PutLine();
  int first_place = program.last_item + 1;
  if (!continuing) {
    first_place = 1;
    program.last_item = 1;
    find.search_text = SearchTextOf(command);
    find.ended = false;
    find.window_opened = false;
  }

  const KeyTermQuery query = ParseKeyTermQuery(find.search_text);
  const QuestionItem no_item{};  // a place that names no item is looked at as empty
  const int last_place =
      std::min(program.item_count, program.item_order.Places());
  for (int place = std::max(first_place, 1); place <= last_place; ++place) {
    const QuestionItem* at_place = ItemAtPlace(program, place);
    const QuestionItem& item = at_place != nullptr ? *at_place : no_item;
    for (const std::vector<std::string>& terms : query.alternatives) {
      const std::size_t found = TermsFoundInRow(terms, item);
      // The terms looked for: those found and the first one missing.
      const std::size_t shown = std::min(found + 1, terms.size());
      for (std::size_t t = 0; t < shown; ++t) console.PutGlyphs(terms[t] + "  ");
      if (found == terms.size()) {
        program.last_item = place;
        find.active = true;
        return FindOutcome::kFound;
      }
      console.PutLine();
    }
  }

  ShowEndOfSearch(console, caller);
  program.last_item = remembered;
  find.search_text.clear();
  find.active = false;
  find.ended = true;
  find.window_opened = false;
  return FindOutcome::kEndOfSearch;
}

void OpenFindWindow(WriterProgram& program) {
  Console& console = program.console;
  const int cursor_row = console.CursorRow();
  const int top = std::max(cursor_row - (program.find.window_opened ? 4 : 5), 1);
  console.ClearRows(top, cursor_row);
  console.MoveCursor(top, 1);
  console.PutRule();
  console.MoveCursor(std::min(top + 1, kScreenRows - 1), 1);
  program.find.window_opened = true;
}

void EndFind(FindState& find) {
  find.active = false;
  find.window_opened = false;
}

}  // namespace kv
