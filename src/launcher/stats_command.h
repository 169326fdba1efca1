// kv stats: the item analysis (or, with --learners, the figures of each
// learner by day) over ANSWERS.LOG in the current folder, the stems taken
// from the question files named or, without names, from the files the
// log names where they are found.
#pragma once

#include <string>
#include <vector>

#include "launcher/command_line.h"
#include "launcher/stats_log.h"
#include "launcher/stats_report.h"

namespace kv {

class FileLayer;

struct StatsRequest {
  StatsFilter filter;
  bool all_attempts = false;
  bool learners = false;
  StatsFormat format = StatsFormat::Text;
  std::string log_path = "ANSWERS.LOG";
};

struct StatsOutcome {
  bool ok = false;
  std::string error;   // why there is no report
  std::string report;  // for the standard output
};

StatsOutcome RunStats(const StatsRequest& request, FileLayer& files);

// What a command line of kv stats asks for.
StatsRequest StatsRequestFor(const CommandLine& line);

// The stems of the items of the question files at `paths`, by key; a file
// that cannot be read adds none.
StemsByKey StemsOfFiles(const std::vector<std::string>& paths, FileLayer& files);

}  // namespace kv
