// The launcher's command line:
//   kv [--name TEXT] [--site TEXT] [--mode WORD] [--sound Y|N]
//      [--colors FG,BG] [--printer TARGET] [--answer-log on|off]
//      [review | write]
//   kv init [FOLDER]
//   kv import FILE [--format gift|csv] [--header | --no-header]
//                  [--encoding ENCODING] [--output NAME.QST] [--force]
//   kv export FILE.QST [--format gift|csv] [--output NAME] [--force]
//   kv print FILE [--pdf OUT.pdf | --printer TARGET] [--title TEXT]
//      [--paper a4|letter]
//   kv stats [FILE.QST ...] [--since DATE] [--learner NAME] [--all-attempts]
//            [--learners] [--csv | --tsv]
// plus --help (-h) and --version (-V); every option also as --option=value.
// Options apply to this run only and are never saved.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "launcher/launcher_settings.h"

namespace kv {

enum class LauncherAction { Menu, Review, Write, Init, Import, Export, Print, Stats, Help, Version };

struct CommandLine {
  std::optional<std::string> name;
  std::optional<std::string> site;
  std::optional<std::string> mode;
  std::optional<std::string> sound;  // "Y" or "N"
  std::optional<int> foreground;
  std::optional<int> background;
  std::optional<std::string> printer;
  std::optional<bool> answer_log;  // --answer-log on|off
  LauncherAction action = LauncherAction::Menu;
  std::string folder = ".";  // the folder of kv init
  std::string bank_file;     // the file of kv import and kv export
  std::optional<std::string> output;  // --output of import and export
  std::optional<std::string> format;  // --format of import and export: "gift" or "csv"
  std::optional<bool> header;         // --header (true) or --no-header of import
  std::optional<std::string> encoding;  // --encoding of import: a name EncodingNamed knows
  bool force = false;                 // --force: replace files that exist
  std::string print_file;             // the file of kv print
  std::optional<std::string> pdf;     // --pdf of print: the PDF to write
  std::optional<std::string> title;   // --title of print
  std::optional<std::string> paper;   // --paper of print: "a4" or "letter"
  // kv stats: the question files, --since (YYYY-MM-DD), --learner, and
  // the flags --all-attempts, --learners, --csv and --tsv.
  std::vector<std::string> stats_files;
  std::optional<std::string> since;
  std::optional<std::string> learner;
  bool all_attempts = false;
  bool learners = false;
  std::optional<std::string> table_format;  // "csv" or "tsv"

  bool operator==(const CommandLine&) const = default;
};

struct ParsedCommandLine {
  CommandLine line;
  std::string error;  // "" when the command line is good
};

// `arguments` are the words after the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments);

// The options given on the command line laid over the saved settings.
void ApplyCommandLine(const CommandLine& line, LauncherSettings& settings);

// The settings the command line gives, by their keys in the settings file.
SettingKeys GivenSettings(const CommandLine& line);

std::string UsageText();
std::string VersionText();
// What a command line with `error` shows on the standard error: the error
// and where to find the usage, two lines.
std::string UsageErrorText(const std::string& error);

}  // namespace kv
