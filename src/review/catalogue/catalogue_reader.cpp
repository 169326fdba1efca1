// Reading the catalogue QUESTFIL.MNU: the heading is skipped up to the
// first "=====" line, then come the common path, a separator and the
// entries (name lines and their description lines). A catalogue saved as
// UTF-8 is read into code page 437.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/text_trim.h"
#include "review/state/catalogue.h"
#include "review/catalogue/catalogue_reader.h"
#include "review/catalogue/question_file_menu.h"
#include "review/state/review_program.h"

namespace kv {

namespace {

constexpr const char* kCatalogueName = "QUESTFIL.MNU";
constexpr const char* kNoCommonPath = "No COMMON PATH in QUESTFIL.MNU";
constexpr const char* kNoCatalogue = "No QUESTFIL.MNU";
// The common path stands from character 13 of its line, after "COMMON PATH:".
constexpr std::size_t kCommonPathStart = 12;

// Takes the catalogue one line at a time, so that reading the file can stop
// as soon as the table of catalogue lines is full.
class CatalogueParser {
 public:
  CatalogueParser() { catalogue_.common_path = kNoCommonPath; }

  // False once no further line can change the catalogue.
  bool Feed(std::string_view line) {
    switch (stage_) {
      case Stage::Heading:
        if (line.starts_with("=====")) stage_ = Stage::CommonPath;
        return true;
      case Stage::CommonPath: {
        const std::string_view path =
            line.size() > kCommonPathStart ? TrimBlanks(line.substr(kCommonPathStart))
                                           : std::string_view{};
        if (!path.empty()) catalogue_.common_path = std::string(path);
        stage_ = Stage::Separator;
        return true;
      }
      case Stage::Separator:
        stage_ = Stage::Entries;
        return true;
      case Stage::Entries:
        return FeedEntry(line);
    }
    return false;
  }

  Catalogue Take() { return std::move(catalogue_); }

 private:
  enum class Stage { Heading, CommonPath, Separator, Entries };

  bool FeedEntry(std::string_view line) {
    if (static_cast<int>(catalogue_.lines.size()) >= kMaxCatalogueLines) return false;
    if (line.empty()) return true;
    if (line.front() == ' ') {
      const std::size_t text = line.find_first_not_of(' ');
      catalogue_.lines.push_back(" " + std::string(text == std::string_view::npos
                                                       ? std::string_view{}
                                                       : line.substr(text)));
    } else {
      ++file_number_;
      catalogue_.lines.push_back(std::to_string(file_number_) + "   " + std::string(line));
    }
    return static_cast<int>(catalogue_.lines.size()) < kMaxCatalogueLines;
  }

  Stage stage_ = Stage::Heading;
  int file_number_ = 0;
  Catalogue catalogue_;
};

void ShowCatalogueNotFound(Console& console) {
  console.ClearView();
  console.PutLine();
  console.PutLine();
  console.MoveCursorColumn(15);
  console.PutLine("QUESTFIL.MNU was not found.");
  console.PutLine();
  console.PutRule();
  console.PutLine();
}

// True when the condition means there is no catalogue to read. An
// unreadable catalogue (a folder of that name, no permission) is treated as
// a missing one, so that the learner can still type a path.
bool MeansNoCatalogue(FileCondition condition) {
  return condition == FileCondition::FileNotFound || condition == FileCondition::BadFileName ||
         condition == FileCondition::FileAccessError;
}

}  // namespace

Catalogue ParseCatalogue(const std::vector<std::string>& file_lines) {
  CatalogueParser parser;
  for (const std::string& line : file_lines) {
    if (!parser.Feed(line)) break;
  }
  return parser.Take();
}

void ReadCatalogue(ReviewProgram& program) {
  // The lines are gathered as far as the parser takes them, so that a
  // catalogue saved as UTF-8 is known as such before it is parsed.
  CatalogueParser probe;
  std::vector<std::string> lines;
  std::optional<FileError> failure;
  try {
    failure = ForEachTextLine(program.files, kCatalogueName, [&probe, &lines](std::string& line) {
      lines.push_back(line);
      return probe.Feed(line);
    });
  } catch (const FileError& error) {
    if (!MeansNoCatalogue(error.Condition())) throw;
    program.catalogue = Catalogue{{}, kNoCatalogue};
    ShowCatalogueNotFound(program.console);
    return;
  }
  // A file that cannot be read on keeps what was read before.
  if (failure && failure->Condition() != FileCondition::FileAccessError) throw *failure;
  TakeFileLinesAsUtf8(lines);
  program.catalogue = ParseCatalogue(lines);
}

}  // namespace kv
