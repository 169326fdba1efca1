// Items as the write program's tables hold them (rows of nine text
// columns) and as question files hold them.
#pragma once

#include "questions/question_file.h"
#include "writer/item_row.h"

namespace kv {

// Column 1 the stem, 2 empty, 3 and 4 the right answers, 5 to 8 the wrong
// answers.
ItemRow RowFromItem(const QuestionItem& item);
// The item of a row: the stem is column 1 followed by column 2.
QuestionItem ItemFromRow(const ItemRow& row);

// Missing wrong answers are always the last ones: the wrong answers that
// hold text move up, in their order, over the empty ones before them (an
// answer of blanks only is empty). In an item whose options stand in a
// fixed order (R1 "**" and a code, a stem without "**"), the code follows
// the answer it names to its new place.
void CloseWrongAnswerGaps(ItemRow& row);

}  // namespace kv
