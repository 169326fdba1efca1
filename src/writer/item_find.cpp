// The key-term find: a search command read as alternatives of terms, the
// places of the presentation order looked at in turn, the terms shown as
// they are looked for.
#include "writer/item_find.h"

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

constexpr int kFirstColumn = kStem;
constexpr int kLastColumn = 8;

// The eight columns of a row in capitals, so that every term is looked for
// in any letter case.
std::array<std::string, kLastColumn + 1> CapitalColumns(const ItemRow& row) {
  std::array<std::string, kLastColumn + 1> columns;
  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    columns[static_cast<std::size_t>(c)] = Capitals(row[static_cast<std::size_t>(c)]);
  }
  return columns;
}

bool InSomeColumn(const std::array<std::string, kLastColumn + 1>& columns,
                  const std::string& term) {
  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    if (columns[static_cast<std::size_t>(c)].find(term) != std::string::npos) return true;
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

// The row at a place of the presentation order, or null when the place
// names no row.
const ItemRow* RowAtPlace(const WriterProgram& program, int place) {
  const int row = program.item_order[static_cast<std::size_t>(place)];
  if (row < 1 || row >= static_cast<int>(program.item_table.size())) return nullptr;
  return &program.item_table[static_cast<std::size_t>(row)];
}

void ShowEndOfSearch(Console& console, FindCaller caller) {
  if (caller == FindCaller::kSelectingBrowse) console.ClearView();
  console.PutLine();
  console.PutLine("     **** END OF SEARCH ****");
  console.PutLine();
}

}  // namespace

std::size_t TermsFoundInRow(const std::vector<std::string>& terms, const ItemRow& row) {
  const auto columns = CapitalColumns(row);
  std::size_t found = 0;
  while (found < terms.size() && InSomeColumn(columns, Capitals(terms[found]))) ++found;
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
  const ItemRow no_row{};  // a place that names no row is looked at as empty
  const int last_place =
      std::min(program.item_count, static_cast<int>(program.item_order.size()) - 1);
  for (int place = std::max(first_place, 1); place <= last_place; ++place) {
    const ItemRow* at_place = RowAtPlace(program, place);
    const ItemRow& row = at_place != nullptr ? *at_place : no_row;
    for (const std::vector<std::string>& terms : query.alternatives) {
      const std::size_t found = TermsFoundInRow(terms, row);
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
