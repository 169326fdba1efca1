/*
 * Turns one question file into GIFT or CSV text and writes it in a single replacement. The format
 * is settled first because the default output name is built from it; then the source is read, a
 * cut-short file is refused, and an existing output is checked for before any text is made. Every
 * refusal returns early with `error` set and `ok` still false, and FileErrors from reading and
 * writing are caught here and become such messages.
 */
#include "exchange/bank_export.h"

#include <cctype>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "exchange/csv_writer.h"
#include "exchange/gift_writer.h"
#include "questions/question_file.h"

namespace kv {

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 127 can be as plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Questions(int count) { return std::to_string(count) + (count == 1 ? " question" : " questions"); }

}  // namespace

ExchangeOutcome ExportBank(const ExportRequest& request, FileLayer& files) {
  ExchangeOutcome outcome;
  std::string format = request.format.value_or("");
  // An empty format counts as none given. BANK.CSV as output gives "csv"; no output name at all
  // gives "gift".
  if (format.empty()) format = request.output && Lower(*request.output).ends_with(".csv") ? "csv" : "gift";
  if (format != "gift" && format != "csv") {
    outcome.error = "the format is gift or csv, not \"" + format + "\"";
    return outcome;
  }
  const std::string output = request.output.value_or(StemOf(request.source) + "." + format);
  EditorReadResult read;
  try {
    read = ReadQuestionFile(request.source, files);
  } catch (const FileError& error) {
    outcome.error = request.source + ": cannot be read: " + FailureReason(error);
    return outcome;
  }
  if (read.cut_short_lines != 0) {
    // The refused file keeps no items: its first line is found from its end.
    std::string ignored;
    const std::string bytes = ReadBytes(request.source, ignored).value_or("");
    int lines = 0;
    for (const char c : bytes) lines += c == '\n' ? 1 : 0;
    // A last line without a line end still counts as a line.
    if (!bytes.empty() && bytes.back() != '\n') ++lines;
    // With 20 lines in the file and 3 in the unfinished question, that question starts at 20 - 3 +
    // 1 = 18.
    const int line = lines - read.cut_short_lines + 1;
    outcome.error = request.source + ":" + std::to_string(line) + ": the last question has only " +
                    std::to_string(read.cut_short_lines) + " of its 8 lines";
    return outcome;
  }
  if (!request.force && files.FileExists(output)) {
    outcome.error = output + ": the file exists already; give --force to replace it";
    return outcome;
  }
  // The items are UTF-8 text as read, whatever the file's encoding: the
  // bank goes out in UTF-8.
  const std::vector<QuestionItem>& items = read.items;
  int written = 0;
  int computed = 0;
  std::string text;
  if (format == "csv") {
    const CsvWritten csv = WriteCsv(items);
    text = csv.text;
    written = csv.items;
  } else {
    const GiftWritten gift = WriteGift(read.heading, BaseName(request.source), items);
    text = gift.text;
    written = gift.items;
    // Stays 0 for CSV, so the note about stored texts below can appear only for GIFT.
    computed = gift.computed;
  }
  try {
    files.ReplaceFile(output, text);
  } catch (const FileError& error) {
    outcome.error = output + ": cannot be written: " + FailureReason(error);
    return outcome;
  }
  outcome.ok = true;
  outcome.summary = BaseName(request.source) + ": " + Questions(written) + " exported to " + output + " (" +
                    (format == "csv" ? "CSV" : "GIFT") + ")\n";
  // Reaching the limit is no error: the export succeeds and the summary tells of it.
  if (read.item_limit_reached) outcome.summary += "  only the first 200 questions of the file are read\n";
  if (computed > 0) {
    outcome.summary += "  " + Questions(computed) + " with numbers drawn anew written with their stored texts\n";
  }
  return outcome;
}

}  // namespace kv
