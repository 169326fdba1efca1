/*
 * Builds the report on logged answers: StatsRequestFor turns the command line into a request, and
 * RunStats reads the log through its filter and hands the resulting table to one of two reports.
 * Only the item report has question files opened, through StemsOfFiles, to show the items' texts.
 */
#include "launcher/stats_command.h"

#include <exception>

#include "basics/file_layer.h"
#include "basics/text_space.h"
#include "questions/answer_log_line.h"
#include "questions/item_key.h"
#include "questions/question_file.h"

namespace kv {

StemsByKey StemsOfFiles(const std::vector<std::string>& paths, FileLayer& files) {
  StemsByKey stems;
  for (const std::string& path : paths) {
    // Caught per file, so one that fails does not keep the others' stems out.
    try {
      TextSpace space;
      const QuestionBank bank = LoadQuestionFile(path, files, space);
      for (const QuestionItem& item : bank.items) stems.emplace(ItemKey(item), LogTextFromCp437(item.stem));
    } catch (const std::exception&) {
      // A file moved or gone since: its items are shown by number alone.
    }
  }
  return stems;
}

StatsRequest StatsRequestFor(const CommandLine& line) {
  StatsRequest request;
  request.filter.files = line.stats_files;
  request.filter.since = line.since.value_or("");
  request.filter.learner = line.learner;
  request.all_attempts = line.all_attempts;
  request.learners = line.learners;
  if (line.table_format) request.format = *line.table_format == "csv" ? StatsFormat::Csv : StatsFormat::Tsv;
  return request;
}

StatsOutcome RunStats(const StatsRequest& request, FileLayer& files) {
  StatsOutcome outcome;
  const std::optional<AnswerTable> table = ReadAnswerLog(request.log_path, request.filter, outcome.error);
  if (!table) return outcome;
  outcome.ok = true;
  if (request.learners) {
    outcome.report = LearnerReport(*table, LearnerStatistics(*table), request.format);
    return outcome;
  }
  std::vector<std::string> paths = request.filter.files;
  // With no files named, the paths come from the log's own table, where they are escaped and must
  // be turned back before a file can be opened.
  if (paths.empty()) {
    for (std::uint32_t file = 0; file < table->files.Size(); ++file) {
      paths.push_back(UnescapeLogText(table->files.Text(file)));
    }
  }
  outcome.report = ItemReport(*table, ItemStatistics(*table, request.all_attempts), FileStatistics(*table),
                              StemsOfFiles(paths, files), request.format, request.all_attempts);
  return outcome;
}

}  // namespace kv
