// The review program's side of the answer log: when a question is drawn
// the moment and the credits so far are noted, and every judged answer is
// appended to ANSWERS.LOG beside the report records (unless the launcher
// turned the log off). The learner never sees the log.
#pragma once

#include <string>

#include "questions/answer_log_line.h"
#include "review/engine/verdict.h"

namespace kv {

class Clock;
struct ReviewProgram;

// The time of `clock` in UTC, ISO 8601 to the second ("2027-01-01T09:30:05Z").
std::string UtcTimeText(const Clock& clock);

// The question just drawn starts its answer now.
void NoteAnswerStart(ReviewProgram& program);

// The log's entry for the current question and its right, wrong or pass
// verdict, its credit already on the tally.
AnswerLogEntry AnswerEntryFor(const ReviewProgram& program, Verdict::Kind verdict);

// Appends that entry to ANSWERS.LOG. A log that cannot be written (a full
// disk, a folder without write permission) costs the learner nothing: the
// review goes on and the records report the disk as they do.
void LogAnswer(ReviewProgram& program, Verdict::Kind verdict);

}  // namespace kv
