// The end screen of a review and the interruptions in the middle of one.
#pragma once

namespace kv {

struct ReviewProgram;

// The question in hand when the end screen comes: answered, or left
// unfinished by BYE at one of its prompts (the counts leave it out).
enum class QuestionInHand { Answered, LeftOpen };

// What the learner decided at the end screen.
enum class EndScreenOutcome { GoOn, ReviewOver };

// ShowEndScreen: the count of the review so far and the choice to stop.
EndScreenOutcome ShowEndScreen(ReviewProgram& program, QuestionInHand question);
// ShowProgressReport: "*" in the middle of a review opens the graph and
// the report.
void ShowProgressReport(ReviewProgram& program);
// BYE (is_bye) or "*" at a style prompt: save the screen, end screen or
// progress report, restore the screen exactly unless the review is over.
EndScreenOutcome SaveScreenAndInterrupt(ReviewProgram& program, bool is_bye);

}  // namespace kv
