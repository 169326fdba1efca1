// The key-term find of the write program: the next item, in presentation
// order, whose fields hold every term of one alternative of a
// search. Item entry and the selecting browse both use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "writer/state/writer_program.h"

namespace kv {

// How many of `terms`, taken in order, occur in some field of `item`, in
// any letter case, before the first that occurs in none: all of them when
// the item matches. A term may be of any length.
std::size_t TermsFoundInRow(const std::vector<std::string>& terms, const QuestionItem& item);

// Who runs the find: the selecting browse clears the screen for the end of
// the search, item entry keeps what it shows.
enum class FindCaller { kItemEntry, kSelectingBrowse };

enum class FindOutcome {
  kFound,        // last_item is the place of the found item
  kEndOfSearch,  // nothing more matched: last_item is as before the search
  kNoSearch,     // "F" with no search kept: nothing was done or shown
};

// FindNext: runs a search command, "F" or "F" followed by the search text
// (in any letter case; the whole command is taken in capitals). A command
// of two characters ending in a blank is "F". "F" continues the kept
// search from the place after last_item; any longer command starts a new
// search from place 1, keeping as find.search_text everything after its
// first blank ("FBEAR" without a blank searches for "BEAR"). The search
// looks at the rows item_order(1..item_count), prints each term it looks
// for followed by two blanks, and ends the line when an alternative fails.
// On a hit last_item is the found place and find.active is set. At the end
// of the search: "     **** END OF SEARCH ****" between empty lines (on a
// cleared view for the selecting browse), last_item restored, the search
// forgotten, find.active cleared and find.ended set.
FindOutcome FindNext(WriterProgram& program, std::string_view search_command, FindCaller caller);

// Item entry's find window, to be opened before a found item is shown:
// the first time since the search began, the rows from the cursor row less
// 5 to the cursor row are cleared, a rule is drawn on the first of them and
// the cursor is put at column 1 of the row after it; each later find of
// the same search uses one row fewer (the rule at the cursor row less 4).
void OpenFindWindow(WriterProgram& program);

// Ends the find (find.active off, the find window reset) and keeps the
// search text: what every command but a find, "E" and "ER" does in item
// entry.
void EndFind(FindState& find);

}  // namespace kv
