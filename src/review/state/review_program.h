// The review program's state: one object that every procedure of the
// review program takes by reference. No globals: a test builds one on a
// scripted console and a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "program/program_context.h"
#include "questions/question_file.h"
#include "review/state/catalogue.h"
#include "review/state/review_state.h"

namespace kv {

enum class ReviewMode { Cram, Practice, Test };

// What the set-up hands to the review engine.
struct ReviewSettings {
  std::string mode_reply;  // the mode as chosen: "", "1", "2" or "3" (without "d")
  ReviewMode review_mode = ReviewMode::Cram;
  int option_count = 3;  // options per question
  int miss_limit = 3;    // missed questions that may wait before one is drawn again
  int repeat_cap = 2;    // right answers a missed question owes at most; lowered near the end
  int judgment_level = 50;  // the test's self-judgment: 50, 70 or 90
  int review_size = 0;      // the number of items in the review
};

// The review program's own state on top of what every program runs on
// (the console, files, clock, random numbers, hand-over, block, printer
// and text space of ProgramContext).
struct ReviewProgram : ProgramContext {
  using ProgramContext::ProgramContext;

  Catalogue catalogue;
  QuestionBank bank;  // the loaded question file (no items: none)

  std::string end_menu_reply;  // the last reply at the End Menu
  ReviewSettings settings;
  ReviewTally tally;
  ReviewState review;  // the pool and the current question
  double review_start_seconds = 0;  // 0: no review has started in this run
  double elapsed_seconds = 0;       // the review's elapsed time, as last reported
  std::string report_label;         // the learner's label for the records, asked once per run
  float last_level_figure = 0;      // the level figure of the last record written
  bool test_graph_read = false;     // KVTGRAPH.MNU read in this run
  std::vector<std::string> test_graph_lines;
  bool practice_graph_read = false;  // KVPGRAPH.MNU read in this run
  std::vector<std::string> practice_graph_lines;
};

}  // namespace kv
