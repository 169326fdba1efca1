// Pooling: the items selected from one or more data files are collected in
// PoolTable and finally written as one data file (by default POOLED.FIL),
// new, replacing an old one, or after the items of an old pooled file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basics/clock.h"
#include "questions/question_file.h"
#include "writer/state/writer_program.h"

namespace kv {

inline constexpr const char* kDefaultPoolFileName = "POOLED.FIL";

// The entry a data file adds to PoolComments: two blanks, the name without
// its folders, ": " and the number of items taken after one blank
// ("  BIO.QST:  12").
std::string ContributionEntry(std::string_view data_file_name, int count);

// The third heading line of a pooled file: the comments, two blanks, the
// total as NumberText and "total" ("  BIO.QST:  12   12 total").
std::string PoolTotalLine(std::string_view comments, int total);

// The three heading lines of a pooled file: its name, the time and the
// date two blanks apart, and PoolTotalLine.
QuestionHeading PoolHeading(const std::string& file_name, const Clock& clock,
                            std::string_view comments, int total);

// What the third heading line of an old pooled file tells: scanned from its
// end, the third blank splits it; the comments end two characters before
// that blank and the total is the number from it up to the last blank.
// Without a third blank nothing is found and the total is 0.
struct PoolTally {
  bool found = false;
  std::string comments;
  int total = 0;
  bool operator==(const PoolTally&) const = default;
};
PoolTally RecoverPoolTally(std::string_view third_line);

// The items of the pool table, 1..pool_count.
std::vector<QuestionItem> PooledItems(const WriterProgram& program);

// Forgets the pool: no file name, no comments, no items, a total of 0.
void EmptyPool(WriterProgram& program);

// Takes the items selected in the current data file (the selection's
// items of the item table) into the pool, emptying them there, asks
// for the pooled file's name when none is chosen yet, shows the pool and
// asks whether to go back to the main menu ("M", the pool is written) or
// to continue with another data file ("C", the pool stays in memory). The
// name may not be the data file in use or one of the system's own files.
// BYE leaves the task and gives the pool up (at the last question once the
// author agrees to lose it). A write that fails says why and asks for a
// name again, keeping the pool. With nothing selected and nothing pooled
// it returns at once.
enum class PoolOutcome {
  kMenu,      // back to the main menu: the pool is written, or there was none
  kContinue,  // another data file: the pool stays in memory
  kLeave,     // BYE: the task stops and the pool is given up
};
PoolOutcome StorePool(WriterProgram& program);

}  // namespace kv
