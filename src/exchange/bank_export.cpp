#include "exchange/bank_export.h"

#include <cctype>
#include <vector>

#include "basics/cp437.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "exchange/csv_writer.h"
#include "exchange/gift_writer.h"
#include "questions/question_file.h"

namespace kv {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

QuestionItem ItemToUtf8(const QuestionItem& item) {
  QuestionItem converted;
  converted.stem = Cp437TextToUtf8(item.stem);
  converted.right1 = Cp437TextToUtf8(item.right1);
  converted.right2 = Cp437TextToUtf8(item.right2);
  for (std::size_t k = 0; k < item.wrong.size(); ++k) converted.wrong[k] = Cp437TextToUtf8(item.wrong[k]);
  return converted;
}

std::string Questions(int count) { return std::to_string(count) + (count == 1 ? " question" : " questions"); }

}  // namespace

ExchangeOutcome ExportBank(const ExportRequest& request, FileLayer& files) {
  ExchangeOutcome outcome;
  std::string format = request.format.value_or("");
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
    if (!bytes.empty() && bytes.back() != '\n') ++lines;
    const int line = lines - read.cut_short_lines + 1;
    outcome.error = request.source + ":" + std::to_string(line) + ": the last question has only " +
                    std::to_string(read.cut_short_lines) + " of its 8 lines";
    return outcome;
  }
  if (!request.force && files.FileExists(output)) {
    outcome.error = output + ": the file exists already; give --force to replace it";
    return outcome;
  }
  std::vector<QuestionItem> items;
  items.reserve(read.items.size());
  for (const QuestionItem& item : read.items) items.push_back(ItemToUtf8(item));
  int written = 0;
  int computed = 0;
  std::string text;
  if (format == "csv") {
    const CsvWritten csv = WriteCsv(items);
    text = csv.text;
    written = csv.items;
  } else {
    const QuestionHeading heading{Cp437TextToUtf8(read.heading.title), Cp437TextToUtf8(read.heading.author_date),
                                  Cp437TextToUtf8(read.heading.comments)};
    const GiftWritten gift = WriteGift(heading, BaseName(request.source), items);
    text = gift.text;
    written = gift.items;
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
  if (read.item_limit_reached) outcome.summary += "  only the first 200 questions of the file are read\n";
  if (computed > 0) {
    outcome.summary += "  " + Questions(computed) + " with numbers drawn anew written with their stored texts\n";
  }
  return outcome;
}

}  // namespace kv
