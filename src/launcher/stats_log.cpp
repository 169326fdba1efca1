/*
 * Reads the answer log in pieces, cuts it into lines and turns the answers that pass the filter
 * into a compact table. Pieces go through Feed to Line, which handles key edits itself and hands
 * the rest to Answer. Edits are kept as links from key to key in parent_ and applied to the
 * answers in Finish, because an edit may come after answers logged under the old key. Feed must
 * therefore be done before Finish, which moves the table out and ends the reader's use.
 */
#include "launcher/stats_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "basics/capitals.h"
#include "questions/answer_log_line.h"

namespace kv {
namespace {

constexpr std::size_t kPiece = 1 << 20;
constexpr std::string_view kKeyWord = "KEY ";

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  // The number must take up the whole text: for "12x" the end pointer stops at the x and the read
  // fails, as it does for a number out of range.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A figure of the log ("1", "0.5", "1.5"); 0 when empty.
bool ReadFigure(std::string_view text, float& value) {
  value = 0;
  if (text.empty()) return true;
  return ReadNumber(text, value);
}

// An unknown word still gives an answer that counts for the items; FileStatistics takes Test
// answers alone.
LoggedMode ModeOf(std::string_view text) {
  if (text == "CRAM") return LoggedMode::Cram;
  if (text == "PRACTICE") return LoggedMode::Practice;
  if (text == "TEST") return LoggedMode::Test;
  return LoggedMode::Other;
}

}  // namespace

std::uint32_t TextList::Number(std::string_view text) {
  if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(texts_.size());
  texts_.emplace_back(text);
  // The map's key must view the stored copy, since `text` may point into a read buffer that the
  // next piece overwrites.
  numbers_.emplace(texts_.back(), number);
  return number;
}

std::string ComparedFileName(std::string_view name) {
  const std::size_t slash = name.find_last_of("\\/");
  return AsciiCapitals(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

AnswerLogReader::AnswerLogReader(StatsFilter filter) : filter_(std::move(filter)) {
  for (const std::string& file : filter_.files) file_names_.push_back(ComparedFileName(file));
  if (filter_.learner) learner_ = AsciiCapitals(*filter_.learner);
  table_.chosen.Number("");  // 0: nothing chosen
}

void AnswerLogReader::Feed(std::string_view piece) {
  while (!piece.empty()) {
    const void* found = std::memchr(piece.data(), '\n', piece.size());
    if (found == nullptr) {
      partial_.append(piece);
      return;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
    // A line that lies whole in the piece is passed on without a copy. Pieces "AB\nC" and "D\n"
    // give the lines "AB" and "CD", the second by way of partial_.
    if (partial_.empty()) {
      Line(piece.substr(0, end));
    } else {
      partial_.append(piece.substr(0, end));
      Line(partial_);
      partial_.clear();
    }
    piece.remove_prefix(end + 1);
  }
}

void AnswerLogReader::AddParents() {
  while (parent_.size() < table_.keys.Size()) parent_.push_back(static_cast<std::uint32_t>(parent_.size()));
}

// Follows the links to the key that stands for itself, shortening the path on the way. After edits
// A to B and B to C, Root(A) gives C and links A straight to C. The key must have its entry in
// parent_, so AddParents comes first.
std::uint32_t AnswerLogReader::Root(std::uint32_t key) {
  while (parent_[key] != key) {
    parent_[key] = parent_[parent_[key]];
    key = parent_[key];
  }
  return key;
}

void AnswerLogReader::Line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.starts_with(kKeyWord)) {
    const AnswerLogRead read = ReadAnswerLogLine(line);
    if (read.kind != AnswerLogRead::Kind::KeyChange) {
      ++table_.lines_passed_over;
      return;
    }
    // Answers bring their keys in the log's escaped form, so the edit's keys are escaped again to
    // get the same numbers.
    const std::uint32_t old_key = table_.keys.Number(EscapeLogText(read.old_key));
    const std::uint32_t new_key = table_.keys.Number(EscapeLogText(read.new_key));
    AddParents();
    const std::uint32_t old_root = Root(old_key);
    const std::uint32_t new_root = Root(new_key);
    // The answers before the edit join the item under its new key.
    if (old_root != new_root) parent_[old_root] = new_root;
    return;
  }
  if (line.empty() || line == AnswerLogHeading()) return;
  Answer(line);
}

void AnswerLogReader::Answer(std::string_view line) {
  LogFields f;
  LoggedAnswer answer;
  // These checks, and the filters below, come before any text is numbered, so a rejected line
  // leaves nothing in the lists.
  if (!SplitLogFields(line, f) || !ReadNumber(f[5], answer.item) || !ReadNumber(f[11], answer.seconds) ||
      !ReadFigure(f[8], answer.level_points) || !ReadFigure(f[10], answer.credit) || f[0].size() < 10) {
    ++table_.lines_passed_over;
    return;
  }
  // Dates written year first compare correctly as text; the day `since` itself is kept.
  if (!filter_.since.empty() && f[0].substr(0, 10) < filter_.since) return;
  if (!file_names_.empty()) {
    const std::string name = ComparedFileName(UnescapeLogText(f[3]));
    bool named = false;
    for (const std::string& file : file_names_) named = named || file == name;
    if (!named) return;
  }
  if (filter_.learner && AsciiCapitals(UnescapeLogText(f[1])) != learner_) return;

  // Name and site stand side by side: one text for the learner.
  answer.learner = table_.learners.Number(
      std::string_view(f[1].data(), static_cast<std::size_t>(f[2].data() + f[2].size() - f[1].data())));
  answer.file = table_.files.Number(f[3]);
  answer.key = table_.keys.Number(f[4]);
  answer.chosen = table_.chosen.Number(f[12]);
  answer.day = table_.days.Number(f[0].substr(0, 10));
  // Weights the level by the credit, for the mean LearnerStatistics takes: levels 2 and 1 with
  // credits 1 and 0.5 give 2.5 / 1.5 = 1.67.
  answer.level_points *= answer.credit;
  answer.mode = ModeOf(f[6]);
  answer.right = f[9] == "RIGHT";
  table_.answers.push_back(answer);
}

AnswerTable AnswerLogReader::Finish() {
  // A last line without its line end may be an answer that a learner's
  // program is appending at this moment (the log is read without its
  // lock, so that no learner waits for a report): it is taken if it reads
  // whole, and otherwise passed over without being called damaged.
  if (!partial_.empty()) {
    const std::size_t passed_over = table_.lines_passed_over;
    Line(partial_);
    table_.lines_passed_over = passed_over;
    partial_.clear();
  }
  AddParents();
  const std::size_t keys = table_.keys.Size();
  table_.joined_key.resize(keys);
  for (std::uint32_t k = 0; k < keys; ++k) table_.joined_key[k] = Root(k);
  for (LoggedAnswer& answer : table_.answers) answer.key = table_.joined_key[answer.key];
  // Moving keeps the strings of each TextList where they are, so the views in its map stay valid.
  return std::move(table_);
}

std::optional<AnswerTable> ReadAnswerLog(const std::string& path, const StatsFilter& filter, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  AnswerLogReader reader(filter);
  std::string piece(kPiece, '\0');
  for (;;) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The message is built before close, which may change errno.
      error = path + ": " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    reader.Feed(std::string_view(piece.data(), static_cast<std::size_t>(got)));
  }
  ::close(fd);
  return reader.Finish();
}

}  // namespace kv
