// Items as the write program's tables hold them (rows of nine text
// columns) and as question files hold them.
#pragma once

#include "questions/question_file.h"
#include "writer/writer_program.h"

namespace kv {

// Column 1 the stem, 2 empty, 3 and 4 the right answers, 5 to 8 the wrong
// answers.
ItemRow RowFromItem(const QuestionItem& item);
// The item of a row: the stem is column 1 followed by column 2.
QuestionItem ItemFromRow(const ItemRow& row);

}  // namespace kv
