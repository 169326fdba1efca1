#include "exchange/bank_import.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"
#include "basics/folder_writing.h"
#include "basics/text_encoding.h"
#include "exchange/csv_reader.h"
#include "exchange/gift_reader.h"
#include "exchange/imported_text.h"
#include "exchange/package_reader.h"

namespace kv {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ExtensionOf(const std::string& path) {
  const std::string base = BaseName(path);
  const std::size_t dot = base.rfind('.');
  // A dot that starts the name does not begin an extension: ".gift" alone has none, while
  // "Chem.GIFT" gives ".gift".
  return dot == std::string::npos || dot == 0 ? "" : Lower(base.substr(dot));
}

std::string Plural(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The old contents of the files an import replaces, kept until it has
// written them all: in a temporary file of their own, which goes when the
// import ends (or is killed), so that a large bank's old files are not held
// in memory beside it; in memory where no temporary file can be had.
class OldContents {
 public:
  OldContents() : spill_(std::tmpfile()) {}
  ~OldContents() {
    if (spill_ != nullptr) std::fclose(spill_);
  }
  OldContents(const OldContents&) = delete;
  OldContents& operator=(const OldContents&) = delete;

  // The next file's old bytes, or none when it is new.
  void Keep(std::optional<std::string> bytes) {
    Kept kept;
    if (bytes && spill_ != nullptr && std::fseek(spill_, 0, SEEK_END) == 0) {
      kept.at = std::ftell(spill_);
      kept.size = bytes->size();
      kept.spilled = kept.at >= 0 && std::fwrite(bytes->data(), 1, bytes->size(), spill_) == bytes->size();
    }
    if (bytes && !kept.spilled) kept.bytes = std::move(bytes);
    if (kept.spilled) kept.bytes = std::string();
    kept_.push_back(std::move(kept));
  }
  // The old bytes of the k-th file kept, or none when it was new.
  std::optional<std::string> Get(std::size_t k) {
    Kept& kept = kept_[k];
    if (!kept.spilled) return kept.bytes;
    std::string bytes(kept.size, '\0');
    if (std::fflush(spill_) != 0 || std::fseek(spill_, kept.at, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), spill_) != bytes.size()) {
      throw FileError(FileCondition::DeviceFault, "the import's copy of old files");
    }
    return bytes;
  }

 private:
  struct Kept {
    std::optional<std::string> bytes;  // in memory, or empty when spilled
    bool spilled = false;
    long at = 0;
    std::size_t size = 0;
  };
  std::FILE* spill_;
  std::vector<Kept> kept_;
};

// The lines that tell what the reading left out.
std::string LeftOutLines(const ReadBank& bank) {
  std::string lines;
  if (!bank.skipped.empty()) {
    lines += "Skipped " + Plural(static_cast<int>(bank.skipped.size()), "question", "questions") +
             " of a kind the review program cannot ask:\n";
    std::vector<std::string> kinds;
    std::map<std::string, std::vector<int>> lines_of;
    for (const SkippedQuestion& skipped : bank.skipped) {
      if (!lines_of.contains(skipped.kind)) kinds.push_back(skipped.kind);
      lines_of[skipped.kind].push_back(skipped.line);
    }
    for (const std::string& kind : kinds) {
      const std::vector<int>& at = lines_of[kind];
      lines += "  " + kind + ": " + std::to_string(at.size()) + (at.size() == 1 ? " (line " : " (lines ");
      for (std::size_t k = 0; k < at.size(); ++k) lines += (k == 0 ? "" : ", ") + std::to_string(at[k]);
      lines += ")\n";
    }
  }
  std::vector<std::string> dropped;
  if (bank.wrong_dropped > 0) dropped.push_back(Plural(bank.wrong_dropped, "wrong answer", "wrong answers") + " past the fourth");
  if (bank.right_dropped > 0) dropped.push_back(Plural(bank.right_dropped, "right answer", "right answers") + " past the second");
  if (bank.feedback_dropped > 0) dropped.push_back(Plural(bank.feedback_dropped, "feedback text", "feedback texts"));
  if (bank.weights_dropped > 0) dropped.push_back(Plural(bank.weights_dropped, "answer weight", "answer weights"));
  if (bank.part_answers_dropped > 0) {
    dropped.push_back(Plural(bank.part_answers_dropped, "answer", "answers") + " worth part of the mark");
  }
  if (bank.tolerances_dropped > 0) {
    dropped.push_back(Plural(bank.tolerances_dropped, "tolerance", "tolerances") + " of numerical answers");
  }
  if (bank.format_tags_dropped > 0) dropped.push_back(Plural(bank.format_tags_dropped, "format tag", "format tags"));
  if (bank.media_dropped > 0) {
    dropped.push_back(Plural(bank.media_dropped, "picture or sound", "pictures and sounds"));
  }
  std::vector<std::string> changed;
  if (bank.html_made_plain > 0) {
    changed.push_back(Plural(bank.html_made_plain, "HTML text", "HTML texts") + " made plain");
  }
  if (bank.emphasis_dropped > 0) {
    changed.push_back(Plural(bank.emphasis_dropped, "text without its", "texts without their") + " emphasis marks");
  }
  if (bank.numbers_taken > 0) {
    changed.push_back(Plural(bank.numbers_taken, "numerical question taken as a short answer",
                             "numerical questions taken as short answers"));
  }
  for (const auto& [label, parts] : {std::pair{"Dropped:", &dropped}, std::pair{"Changed:", &changed}}) {
    if (parts->empty()) continue;
    lines += label;
    for (std::size_t k = 0; k < parts->size(); ++k) lines += (k == 0 ? " " : ", ") + (*parts)[k];
    lines += "\n";
  }
  return lines;
}

}  // namespace

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  // Both slashes separate folders, so paths written in either style give the same name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StemOf(const std::string& path) {
  const std::string base = BaseName(path);
  const std::size_t dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

namespace {

// A plain file that is there: its local name and its size.
struct PlainFileFound {
  std::string local;
  off_t size = 0;
};
// The plain file `path` names, else nullopt with `error` set to why not.
std::optional<PlainFileFound> PlainFile(const std::string& path, std::string& error) {
  std::string local = ResolvePath(path);
  struct stat status {};
  if (::stat(local.c_str(), &status) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "not a plain file";
    return std::nullopt;
  }
  return PlainFileFound{std::move(local), status.st_size};
}

// "" when the file can be read, else nullopt with `error` set to why not.
std::optional<std::string> CheckReadable(const std::string& path, std::string& error) {
  const std::optional<PlainFileFound> plain = PlainFile(path, error);
  if (!plain) return std::nullopt;
  const int fd = ::open(plain->local.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  ::close(fd);
  return std::string();
}

}  // namespace

std::optional<std::string> ReadBytes(const std::string& path, std::string& error) {
  const std::optional<PlainFileFound> plain = PlainFile(path, error);
  if (!plain) return std::nullopt;
  std::ifstream in(plain->local, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // Read straight into a buffer of the file's size: a large bank is held
  // once, not grown and copied.
  std::string bytes(static_cast<std::size_t>(plain->size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.gcount() == plain->size) {
    char more[64 * 1024];
    while (in.read(more, sizeof more) || in.gcount() > 0) bytes.append(more, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string> ImportFileNames(const std::string& base, std::size_t items) {
  // A bank that fits in one file keeps the plain name, with no number added.
  if (items <= static_cast<std::size_t>(kMaxQuestionItems)) return {base};
  const std::size_t slash = base.find_last_of("/\\");
  const std::size_t dot = base.rfind('.');
  // A dot before the last slash belongs to a folder: for "v1.2/BANK" the number goes at the end,
  // giving "v1.2/BANK1".
  const std::size_t cut = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? base.size() : dot;
  std::vector<std::string> names;
  // Rounds up: if a file held 200 items, 450 items would need (450 + 199) / 200 = 3 files.
  // "BANK.QST" then becomes "BANK1.QST" to "BANK3.QST".
  const std::size_t count = (items + kMaxQuestionItems - 1) / kMaxQuestionItems;
  for (std::size_t k = 1; k <= count; ++k) names.push_back(base.substr(0, cut) + std::to_string(k) + base.substr(cut));
  return names;
}

namespace {

// The items of an import in the files they go to: groups of items (one
// for a bank, one a deck for a package), each under its own title, each
// split into files of at most 200 items.
struct ImportGroup {
  std::string title;  // UTF-8
  std::size_t items = 0;
};

// Hands every item of the import to its sink with the number of its group,
// groups in order.
using GroupSink = std::function<void(std::size_t group, QuestionItem&& item)>;
using ReadAll = std::function<void(const GroupSink& sink)>;

// A package that fails while it is read again to be written.
struct ReadAgainFailure {
  ReadProblem problem;
};

// The import's format: "gift", "csv" or "package".
std::string FormatOf(const ImportRequest& request, const std::string& extension, std::string_view text) {
  if (request.format) return *request.format;
  if (extension == ".csv") return "csv";
  if (extension == ".txt" && IsCardExport(text)) return "csv";
  return "gift";
}

std::string LeftOutFor(const ReadBank& bank, bool notes) {
  std::string lines = LeftOutLines(bank);
  if (!notes) return lines;
  // A package's questions are its notes, which have no lines.
  for (const auto& [line, note] : {std::pair<std::string_view, std::string_view>{" (line ", " (note "},
                                   {" (lines ", " (notes "}}) {
    for (std::size_t at = lines.find(line); at != std::string::npos; at = lines.find(line, at + 1)) {
      lines.replace(at, line.size(), note);
    }
  }
  return lines;
}

}  // namespace

ExchangeOutcome ImportBank(const ImportRequest& request, FileLayer& files) {
  ExchangeOutcome outcome;
  const std::string extension = ExtensionOf(request.source);
  const bool package = IsPackageName(request.source) && !request.format;
  if (!request.format && !package && extension != ".gift" && extension != ".txt" && extension != ".csv") {
    outcome.error = request.source +
                    ": cannot tell the format; name a .gift, .txt (GIFT or a card export), .csv, .apkg or "
                    ".colpkg file, or give --format";
    return outcome;
  }
  std::string why;
  // A package is read from its file as needed, a bank whole.
  std::optional<std::string> bytes = package ? CheckReadable(request.source, why) : ReadBytes(request.source, why);
  if (!bytes) {
    outcome.error = request.source + ": cannot be read: " + why;
    return outcome;
  }
  const auto refuse = [&](const ReadProblem& problem) {
    outcome.error = request.source + ":" + std::to_string(problem.line) + ": " + problem.message;
    return outcome;
  };

  // What the reading gives: the groups and their items, read twice for a
  // bank (once to count its items and find its faults before anything is
  // written, then again to write its files one at a time), so that a large
  // bank is held once, as its text.
  std::vector<ImportGroup> groups;
  ReadBank bank;
  ReadAll read_all;
  std::optional<BankEncoding> encoding;
  DecodedText decoded;
  std::optional<DeckPackage> deck_package;
  if (package) {
    bytes.reset();
    deck_package.emplace(ResolvePath(request.source));
    bank = deck_package->bank();
    if (bank.problem) {
      outcome.error = request.source + ": " + bank.problem->message;
      return outcome;
    }
    for (const DeckCount& deck : deck_package->decks()) groups.push_back({deck.title, deck.items});
    // Read again deck by deck: each item goes as it is made, and a file's
    // items are held only until it is written.
    read_all = [&](const GroupSink& sink) {
      if (std::optional<ReadProblem> problem = deck_package->EachItem(sink)) throw ReadAgainFailure{*problem};
    };
  } else {
    decoded = DecodeBankText(std::move(*bytes), request.encoding);
    bytes.reset();
    if (decoded.problem) return refuse(*decoded.problem);
    encoding = decoded.encoding;
    const bool csv = FormatOf(request, extension, decoded.text) == "csv";
    const CsvOptions options{request.header};
    const auto read = [&decoded, csv, options](const ItemSink& sink) {
      return csv ? ReadCsvText(decoded.text, sink, options) : ReadGiftText(decoded.text, sink);
    };
    std::size_t item_count = 0;
    bank = read([&](QuestionItem&&) { ++item_count; });
    if (bank.problem) return refuse(*bank.problem);
    groups.push_back({bank.title.empty() ? StemOf(request.source) : bank.title, item_count});
    read_all = [read](const GroupSink& sink) { read([&](QuestionItem&& item) { sink(0, std::move(item)); }); };
  }
  std::size_t item_count = 0;
  std::size_t file_count = 0;
  for (const ImportGroup& group : groups) {
    item_count += group.items;
    file_count += (group.items + kMaxQuestionItems - 1) / kMaxQuestionItems;
  }
  if (item_count == 0) {
    outcome.error = request.source + ": no question in the file can be imported";
    if (!bank.skipped.empty()) outcome.error += "\n" + LeftOutFor(bank, package);
    while (outcome.error.ends_with('\n')) outcome.error.pop_back();
    return outcome;
  }

  std::string base = request.output.value_or(AsciiCapitals(StemOf(request.source)) + ".QST");
  if (ExtensionOf(base).empty()) base += ".QST";
  const std::vector<std::string> names =
      ImportFileNames(base, file_count == 1 ? item_count : file_count * kMaxQuestionItems);
  // The folder is read once and each name looked up in that reading: what
  // stands there now is kept for taking back, and nothing is replaced
  // without `force`. Each file is flushed once, the folder at the end.
  const std::size_t slash = base.find_last_of("/\\");
  std::unique_ptr<FolderWriting> writing;
  try {
    writing = StartFolderWriting(files, slash == std::string::npos ? "" : base.substr(0, slash + 1));
  } catch (const FileError& error) {
    outcome.error = base + ": cannot be written: " + FailureReason(error);
    return outcome;
  }
  std::vector<bool> existed;
  existed.reserve(names.size());
  for (const std::string& name : names) {
    existed.push_back(writing->Exists(name));
    if (!request.force && existed.back()) {
      outcome.error = name + ": the file exists already; give --force to replace it";
      return outcome;
    }
  }

  QuestionHeading heading;
  heading.author_date = request.date;
  heading.comments = ImportedText("Imported from " + BaseName(request.source));

  // Each file replaces its old one whole; when one fails, the files written
  // before it get their old contents back (or go, when they were new).
  OldContents before;
  std::size_t written = 0;
  std::vector<std::size_t> counts;
  // The files written in UTF-8 to keep characters that code page 437
  // lacks, and how many such characters they hold.
  std::vector<bool> in_utf8;
  std::size_t without_form = 0;
  std::vector<QuestionItem> items;
  items.reserve(kMaxQuestionItems);
  std::size_t current_group = 0;
  const auto write_next = [&] {
    std::string ignored;
    heading.title = ImportedText(groups[current_group].title);
    before.Keep(existed[written] ? ReadBytes(names[written], ignored) : std::nullopt);
    const std::string text = QuestionFileText(heading, items, true);
    const std::size_t lacking = CharactersWithoutCp437Form(text);
    const TextEncoding file_encoding = lacking == 0 ? TextEncoding::Cp437 : TextEncoding::Utf8;
    writing->Replace(names[written], EncodeFileText(text, file_encoding, true));
    in_utf8.push_back(lacking > 0);
    without_form += lacking;
    counts.push_back(items.size());
    ++written;
    items.clear();
  };
  // Each file written gets its old contents back, or goes when it was new.
  const auto take_back = [&] {
    for (std::size_t k = written; k-- > 0;) {
      try {
        if (const std::optional<std::string> old = before.Get(k)) {
          files.ReplaceFile(names[k], *old);
        } else {
          files.DeleteFile(names[k]);
        }
      } catch (const FileError&) {
      }
    }
  };
  try {
    read_all([&](std::size_t group, QuestionItem&& item) {
      if (group != current_group && !items.empty()) write_next();
      current_group = group;
      items.push_back(ImportedItem(item));
      if (items.size() == static_cast<std::size_t>(kMaxQuestionItems)) write_next();
    });
    if (!items.empty()) write_next();
    writing->Finish();
  } catch (const FileError& error) {
    take_back();
    outcome.error = names[written] + ": cannot be written: " + FailureReason(error);
    if (written > 0) outcome.error += "; the files written before it are taken back";
    return outcome;
  } catch (const ReadAgainFailure& failure) {
    take_back();
    outcome.error = request.source + ": " + failure.problem.message;
    if (written > 0) outcome.error += "; the files written are taken back";
    return outcome;
  }

  outcome.ok = true;
  outcome.summary = BaseName(request.source) + ": " +
                    Plural(static_cast<int>(item_count), "question", "questions") + " imported into " +
                    Plural(static_cast<int>(written), "file", "files") + "\n";
  for (std::size_t k = 0; k < written; ++k) {
    outcome.summary += "  " + names[k] + ": " + Plural(static_cast<int>(counts[k]), "question", "questions") +
                       (in_utf8[k] ? ", UTF-8\n" : "\n");
  }
  outcome.summary += LeftOutFor(bank, package);
  if (encoding == BankEncoding::Windows1252) outcome.summary += "Read as Windows-1252\n";
  if (without_form > 0) {
    const int utf8_files = static_cast<int>(std::count(in_utf8.begin(), in_utf8.end(), true));
    outcome.summary += Plural(static_cast<int>(without_form), "character", "characters") +
                       " without a code page 437 form: " + Plural(utf8_files, "file", "files") +
                       " written as UTF-8 to keep them\n";
  }
  return outcome;
}

}  // namespace kv
