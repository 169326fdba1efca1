/*
 * Lays out the figures of kv stats as one string, either an aligned text table or rows with a
 * separator for other programs. The table's texts are held in the log's escapes, so names, keys
 * and answers are unescaped first, then padded for the text table or passed to Row, which quotes
 * or escapes them for its format. The text layout expects the items of a file to stand together,
 * as ItemStatistics sorts them. Nothing is written out here; the caller gets the string.
 */
#include "launcher/stats_report.h"

#include <cstdio>
#include <string_view>

#include "questions/answer_log_line.h"

namespace kv {
namespace {

constexpr std::size_t kStemWidth = 25;
// The item row fits this when its numbers fit their columns: 70 characters before the flags and at
// most 9 for two of them, such as "hard weak".
constexpr std::size_t kTextWidth = 79;

// Characters of UTF-8 text (continuation bytes do not count).
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // A continuation byte has the form 10xxxxxx, so "é", two bytes long, counts as one.
  for (const char ch : text) count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return count;
}

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A missing figure gives an empty text, which keeps it apart from a real 0.
std::string Optional(const std::optional<double>& value, int decimals) {
  return value ? Fixed(*value, decimals) : std::string();
}

// Text wider than the column is returned whole, since a number short of some digits would read as
// another number; the row then grows.
std::string Right(const std::string& text, std::size_t width) {
  const std::size_t count = CharacterCount(text);
  return count >= width ? text : std::string(width - count, ' ') + text;
}
// Cutting first keeps the count within `width`, so the unsigned subtraction cannot wrap.
std::string Left(const std::string& text, std::size_t width) {
  const std::string cut = CutToWidth(text, width);
  return cut + std::string(width - CharacterCount(cut), ' ');
}

std::string Percent(double share) { return Fixed(share * 100, 0) + "%"; }

// A field of a CSV row, quoted when it must be.
std::string CsvField(const std::string& text) {
  // Only a comma, a quote or a line end calls for quotes. Quotes inside are doubled: say "hi"
  // becomes "say ""hi""".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char ch : text) {
    if (ch == '"') quoted.push_back('"');
    quoted.push_back(ch);
  }
  quoted.push_back('"');
  return quoted;
}

std::string Row(const std::vector<std::string>& fields, StatsFormat format) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row.push_back(format == StatsFormat::Csv ? ',' : '\t');
    // The tab form uses the log's escapes, so that a tab inside a text does not pass for a field
    // border.
    row += format == StatsFormat::Csv ? CsvField(fields[i]) : EscapeLogText(fields[i]);
  }
  row.push_back('\n');
  return row;
}

// The short word of a flag's reason in the text table.
std::string FlagWords(const ItemStats& item) {
  std::string words;
  for (const std::string& flag : item.flags) {
    if (!words.empty()) words.push_back(' ');
    // Compares with the exact wording ItemStatistics gives its flags, and any other text becomes
    // "weak"; a change of wording there must be made here too.
    words += flag == "facility below 0.3" ? "hard" : flag == "facility above 0.7" ? "easy" : "weak";
  }
  return words;
}

std::string Reasons(const ItemStats& item) {
  std::string reasons;
  for (const std::string& flag : item.flags) reasons += (reasons.empty() ? "" : "; ") + flag;
  return reasons;
}

// The shares are of all the item's counted attempts, right ones included, so they need not add up
// to 100%: 2 of 8 shows as 25%.
std::string WrongAnswers(const AnswerTable& table, const ItemStats& item) {
  std::string text;
  for (const auto& [chosen, share] : item.wrong_shares) {
    if (!text.empty()) text += ", ";
    text += UnescapeLogText(table.chosen.Text(chosen)) + " " + Percent(share);
  }
  return text;
}

// Null when no test answer was logged for the file, since FileStatistics leaves such files out.
// The pointer is into `files` and holds while that vector is unchanged.
const FileStats* FileStatsOf(const std::vector<FileStats>& files, std::uint32_t file) {
  for (const FileStats& stats : files) {
    if (stats.file == file) return &stats;
  }
  return nullptr;
}

std::string FileLine(const FileStats* stats) {
  if (stats == nullptr) return "  No tests of this file.\n";
  if (!stats->alpha) {
    return "  Tests of " + std::to_string(stats->learners) + " learners: too few for alpha.\n";
  }
  return "  Tests of " + std::to_string(stats->learners) + " learners, " + std::to_string(stats->items) +
         " items: alpha " + Fixed(*stats->alpha, 2) + ", standard error " + Optional(stats->standard_error, 2) +
         "\n";
}

}  // namespace

std::string CutToWidth(const std::string& text, std::size_t width) {
  if (CharacterCount(text) <= width) return text;
  std::string cut;
  std::size_t count = 0;
  for (const char ch : text) {
    const bool starts = (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    // Stops at the first byte of character number `width`, so no character is split and one place
    // is left for the ellipsis: "abcdef" at width 4 stops at the d and gives "abc…".
    if (starts && ++count == width) break;
    cut.push_back(ch);
  }
  return cut + "\u2026";
}

std::string ItemReport(const AnswerTable& table, const std::vector<ItemStats>& items,
                       const std::vector<FileStats>& files, const StemsByKey& stems, StatsFormat format,
                       bool all_attempts) {
  auto stem_of = [&stems, &table](const ItemStats& item) {
    // Looks up the key as the table holds it, in the log's escapes, so `stems` must be keyed in
    // that form. An item not found there gets an empty stem.
    const auto found = stems.find(table.keys.Text(item.key));
    return found == stems.end() ? std::string() : found->second;
  };
  std::string out;
  if (format != StatsFormat::Text) {
    // These names must stay in the order of the fields in the rows below. The two file figures are
    // repeated on each row of the file.
    out += Row({"file", "item", "key", "stem", "attempts", "facility", "sd", "discrimination", "efficiency",
                "median_seconds", "wrong_answers", "flags", "file_alpha", "file_standard_error"},
               format);
    for (const ItemStats& item : items) {
      const FileStats* file = FileStatsOf(files, item.file);
      std::string wrong;
      for (const auto& [chosen, share] : item.wrong_shares) {
        wrong += (wrong.empty() ? "" : "; ") + UnescapeLogText(table.chosen.Text(chosen)) + " " + Fixed(share, 6);
      }
      out += Row({UnescapeLogText(table.files.Text(item.file)), std::to_string(item.item),
                  UnescapeLogText(table.keys.Text(item.key)), stem_of(item), std::to_string(item.attempts),
                  Fixed(item.facility, 6), Optional(item.sd, 6), Optional(item.discrimination, 6),
                  Optional(item.efficiency, 6), Fixed(item.median_seconds, 1), wrong, Reasons(item),
                  file ? Optional(file->alpha, 6) : "", file ? Optional(file->standard_error, 6) : ""},
                 format);
    }
    return out;
  }

  // Counts the answers that passed the filter, repeated attempts too, even when the figures use
  // first attempts only.
  out += std::string("Item statistics from ") + (all_attempts ? "all attempts" : "first attempts") + ", " +
         std::to_string(table.answers.size()) + " answers\n";
  if (items.empty()) return out + "No answers to count.\n";
  std::uint32_t file = items.front().file + 1;
  for (const ItemStats& item : items) {
    if (item.file != file) {
      if (file != items.front().file + 1) out += FileLine(FileStatsOf(files, file));
      file = item.file;
      out += "\n" + CutToWidth(UnescapeLogText(table.files.Text(file)), kTextWidth) + "\n";
      // The widths here must match those of the item row below, column by column.
      out += "Item " + Left("Stem", kStemWidth) + " " + Right("N", 5) + " " + Right("Facil.", 6) + " " +
             Right("SD", 5) + " " + Right("Discr.", 6) + " " + Right("Eff.", 5) + " " + Right("Median", 6) +
             " Flag\n";
    }
    out += Right(std::to_string(item.item), 4) + " " + Left(stem_of(item), kStemWidth) + " " +
           Right(std::to_string(item.attempts), 5) + " " + Right(Fixed(item.facility, 2), 6) + " " +
           Right(Optional(item.sd, 2), 5) + " " + Right(Optional(item.discrimination, 2), 6) + " " +
           Right(Optional(item.efficiency, 2), 5) + " " + Right(Fixed(item.median_seconds, 0) + "s", 6) + " " +
           FlagWords(item);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // The line end is added after the trimming, which would otherwise stop at once and leave the
    // blanks of an empty flag column.
    out += "\n";
    // The shares come largest first, so a cut line loses the least chosen answers.
    if (!item.wrong_shares.empty()) out += CutToWidth("     Wrong: " + WrongAnswers(table, item), kTextWidth) + "\n";
  }
  // The last file has no later item to bring out its line, so it is written after the loop.
  out += FileLine(FileStatsOf(files, file));
  // The bounds are plain text here; if the constants in stats_items.h change, this legend does not
  // follow by itself.
  out += "\nFlags: hard = facility below 0.3, easy = facility above 0.7,\n"
         "       weak = discrimination below 0.25.\n";
  return out;
}

std::string LearnerReport(const AnswerTable& table, const std::vector<LearnerDay>& days, StatsFormat format) {
  std::string out;
  auto name_and_site = [&table](const LearnerDay& day) {
    const std::string& text = table.learners.Text(day.learner);
    // The reader stores name and site as one text with the tab between them. The split comes
    // before unescaping, because an unescaped name may hold a tab of its own. Without a tab the
    // whole text is the name and the site is empty.
    const std::size_t tab = text.find('\t');
    return std::pair{UnescapeLogText(text.substr(0, tab)),
                     tab == std::string::npos ? std::string() : UnescapeLogText(text.substr(tab + 1))};
  };
  if (format != StatsFormat::Text) {
    out += Row({"name", "site", "day", "answers", "right", "level"}, format);
    for (const LearnerDay& day : days) {
      const auto [name, site] = name_and_site(day);
      out += Row({name, site, table.days.Text(day.day), std::to_string(day.answers), std::to_string(day.right),
                  Optional(day.level, 6)},
                 format);
    }
    return out;
  }
  // Spaced by hand for the column widths 22, 18, 10, 7, 6 and 5 used below.
  out += "Learner                Site               Day        Answers  Right Level\n";
  for (const LearnerDay& day : days) {
    const auto [name, site] = name_and_site(day);
    std::string row = Left(name, 22) + " " + Left(site, 18) + " " + Left(table.days.Text(day.day), 10) + " " +
                      Right(std::to_string(day.answers), 7) + " " + Right(std::to_string(day.right), 6) + " " +
                      Right(Optional(day.level, 2), 5);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += row + "\n";
  }
  // Only the text form says so; the row formats give just their heading row when there are no
  // days.
  if (days.empty()) out += "No answers to count.\n";
  return out;
}

}  // namespace kv
