/*
 * Turns the words after the program name into a CommandLine and lays the result over saved
 * settings. ParseCommandLine hands option words to TakeOption and command words to TakeCommand;
 * both share its index and move it past a value they consume. Values are checked as they are read,
 * but whether an option fits its command is decided after the last word, so options may stand
 * before or after the command. The first error ends the reading, and so does a request for help or
 * the version.
 */
#include "launcher/command_line.h"

#include <string_view>

#include "basics/capitals.h"
#include "basics/quoted_word.h"
#include "basics/text_encoding.h"
#include "exchange/bank_encoding.h"
#include "handover/whole_number.h"
#include "program/version.h"

namespace kv {

namespace {

// Takes the value of one option into `line`; returns an error or "".
std::string TakeValue(std::string_view option, const std::string& value, CommandLine& line) {
  // The identity lines go to the report records, which keep code page 437
  // in fixed columns: a letter it lacks would be stored as "?".
  if ((option == "--name" || option == "--site") && !HasCp437Form(value)) {
    return std::string(option) + " takes letters the records can hold (code page 437), not " + QuotedWord(value);
  }
  if (option == "--name") {
    line.name = value;
  } else if (option == "--site") {
    line.site = value;
  } else if (option == "--mode") {
    // Only the words the system knows: a mistyped word would otherwise give
    // plain local use, with writing and editing, where BBS was meant.
    const std::string word = AsciiCapitals(value);
    if (word != "LOCAL" && word != "BBS" && word != "BBSGAME" && word != "FULLGAME") {
      return "--mode takes LOCAL, BBS, BBSGAME or FULLGAME, not " + QuotedWord(value);
    }
    // The capitals are stored, not the typed word, because the BBS test on a mode word is
    // case-sensitive: "bbs" kept as typed would not count as BBS mode.
    line.mode = word;
  } else if (option == "--printer") {
    // An empty value is still a given one: "--printer=" stores an empty string, which
    // ApplyCommandLine lays over the saved printer.
    line.printer = value;
  } else if (option == "--answer-log") {
    // Unlike the mode word this is compared as typed, so "ON" is refused.
    if (value != "on" && value != "off") return "--answer-log takes on or off, not " + QuotedWord(value);
    line.answer_log = value == "on";
  } else if (option == "--since") {
    // A day as the log writes its times (UTC).
    const bool digits = value.size() == 10 && value[4] == '-' && value[7] == '-' &&
                        value.find_first_not_of("0123456789-") == std::string::npos;
    // For "2024-03-09" the two cuts are "03" and "09", read as 3 and 9. They are made only once
    // the length is known to be 10, because substr throws when its start lies past the end of the
    // text.
    const std::optional<int> month = digits ? ParseNumber(std::string_view(value).substr(5, 2)) : std::nullopt;
    const std::optional<int> day = digits ? ParseNumber(std::string_view(value).substr(8, 2)) : std::nullopt;
    if (!month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
      return "--since takes a date as YYYY-MM-DD, not " + QuotedWord(value);
    }
    line.since = value;
  } else if (option == "--learner") {
    line.learner = value;
  } else if (option == "--output") {
    line.output = value;
  } else if (option == "--format") {
    if (value != "gift" && value != "csv") return "--format takes gift or csv, not " + QuotedWord(value);
    line.format = value;
  } else if (option == "--encoding") {
    if (!EncodingNamed(value)) {
      return "--encoding takes utf-8, cp437 or windows-1252, not " + QuotedWord(value);
    }
    line.encoding = value;
  } else if (option == "--pdf") {
    // Reached by "--pdf=" or an empty next word. Without this test the option would count as given
    // with no file to write.
    if (value.empty()) return "--pdf needs the name of a file";
    line.pdf = value;
  } else if (option == "--title") {
    line.title = value;
  } else if (option == "--paper") {
    const std::string word = AsciiCapitals(value);
    if (word != "A4" && word != "LETTER") return "--paper takes a4 or letter, not " + QuotedWord(value);
    // Either case is accepted, but one lower-case form is stored, so code that reads it has just
    // "a4" and "letter" to compare with.
    line.paper = word == "A4" ? "a4" : "letter";
  } else if (option == "--sound") {
    // Either case is accepted and the capital is stored, the form in which the hand-over block
    // carries its sound flag.
    if (value == "Y" || value == "y") {
      line.sound = "Y";
    } else if (value == "N" || value == "n") {
      line.sound = "N";
    } else {
      return "--sound takes Y or N, not " + QuotedWord(value);
    }
  } else if (option == "--colors") {
    // The first comma splits the pair: "14,1" gives foreground 14 and background 1. A second comma
    // ends up in the background part, where ParseNumber refuses it, as with "0,1" from "7,0,1".
    const std::size_t comma = value.find(',');
    const std::optional<int> foreground =
        comma == std::string::npos ? std::nullopt : ParseNumber(std::string_view(value).substr(0, comma));
    const std::optional<int> background =
        comma == std::string::npos ? std::nullopt : ParseNumber(std::string_view(value).substr(comma + 1));
    // A missing comma has left both numbers empty. The tests for empty come first, so the range
    // check reads the numbers only when both are there.
    if (!foreground || !background || !ColoursAllowed(*foreground, *background)) {
      return "--colors takes FG,BG with FG 0 to 31 and BG 0 to 7, not " + QuotedWord(value);
    }
    // Both colours are stored together once both have passed, so a parsed line does not pair a new
    // foreground with a saved background.
    line.foreground = foreground;
    line.background = background;
  }
  // An option without a branch above would also arrive here and count as accepted, so a new option
  // needs its branch here as well as its name in TakesValue.
  return {};
}

// Tells TakeOption whether to fetch a value before it calls TakeValue. The names must match the
// branches there: one missing here is reported as unknown, and one missing there has its value
// taken and dropped without an error.
bool TakesValue(std::string_view option) {
  return option == "--name" || option == "--site" || option == "--mode" || option == "--sound" ||
         option == "--colors" || option == "--printer" || option == "--output" || option == "--format" ||
         option == "--encoding" || option == "--pdf" || option == "--title" || option == "--paper" ||
         option == "--answer-log" || option == "--since" || option == "--learner";
}

// What reading one word of the command line leads to: on to the next word,
// or the end of the reading (help, version, or an error in `parsed`).
enum class WordRead { Next, Done };

// An option word at `i` ("--name TEXT", "--name=TEXT", "--force", "-h",
// ...) into `parsed`; `i` moves past a value taken from the next word.
WordRead TakeOption(std::span<const std::string> arguments, std::size_t& i, ParsedCommandLine& parsed) {
  CommandLine& line = parsed.line;
  const std::string& word = arguments[i];
  if (word == "-h" || word == "-V") {
    // Help and version end the reading at once, so later words are not looked at: "-h --bogus"
    // shows the help, while "--bogus -h" is an error.
    line.action = word == "-h" ? LauncherAction::Help : LauncherAction::Version;
    return WordRead::Done;
  }
  if (!word.starts_with("--")) {
    parsed.error = "unknown option " + QuotedWord(word);
    return WordRead::Done;
  }
  // Without "=" the search gives npos, and substr(0, npos) is the whole word, so `option` is the
  // bare name in both spellings. Only the first "=" splits: "--title=a=b" has the value "a=b".
  const std::size_t equals = word.find('=');
  const std::string option = word.substr(0, equals);
  if (option == "--help" || option == "--version") {
    if (equals != std::string::npos) {
      parsed.error = option + " takes no value";
      return WordRead::Done;
    }
    line.action = option == "--help" ? LauncherAction::Help : LauncherAction::Version;
    return WordRead::Done;
  }
  if (option == "--force" || option == "--header" || option == "--no-header" || option == "--all-attempts" ||
      option == "--learners" || option == "--csv" || option == "--tsv") {
    // These flags are switched on by being there, so "--force=no" is refused instead of being read
    // as force.
    if (equals != std::string::npos) {
      parsed.error = option + " takes no value";
      return WordRead::Done;
    }
    if (option == "--force") {
      line.force = true;
    } else if (option == "--header" || option == "--no-header") {
      // `header` has three states: not given, true and false. Repeating the same flag is fine;
      // only its opposite is an error.
      if (line.header && *line.header != (option == "--header")) {
        parsed.error = "give only one of --header and --no-header";
        return WordRead::Done;
      }
      line.header = option == "--header";
    } else if (option == "--all-attempts") {
      line.all_attempts = true;
    } else if (option == "--learners") {
      line.learners = true;
    } else {
      // Only --csv and --tsv are left at this point, and dropping the two dashes gives the stored
      // name. As with the header flags, a repeat is allowed and a contradiction is not.
      const std::string format = option.substr(2);
      if (line.table_format && *line.table_format != format) {
        parsed.error = "give only one of --csv and --tsv";
        return WordRead::Done;
      }
      line.table_format = format;
    }
    return WordRead::Next;
  }
  // A lone "--" ends here too, as an unknown option: it does not mark the end of the options.
  if (!TakesValue(option)) {
    parsed.error = "unknown option " + QuotedWord(option);
    return WordRead::Done;
  }
  std::string value;
  if (equals != std::string::npos) {
    value = word.substr(equals + 1);
  } else if (i + 1 < arguments.size()) {
    // The next word is taken whatever it looks like, so "--name --force" makes "--force" the name.
    // Moving `i` here keeps the loop in ParseCommandLine from reading the value again as a word of
    // its own.
    value = arguments[++i];
  } else {
    parsed.error = option + " needs a value";
    return WordRead::Done;
  }
  parsed.error = TakeValue(option, value, line);
  return parsed.error.empty() ? WordRead::Next : WordRead::Done;
}

// A command word at `i` (review, write, init, import, export) into `line`,
// with the folder or file that follows it; `command_given` says whether a
// command came before. Returns an error or "".
std::string TakeCommand(std::span<const std::string> arguments, std::size_t& i, bool command_given,
                        CommandLine& line) {
  const std::string& word = arguments[i];
  // Sets the commands that work on named files apart from review, write and init, because the
  // error text depends on what came first: "import a.csv review" lists the commands, "review
  // write" names those two, and "init review" says that init starts no program.
  const bool exchange_given =
      command_given && (line.action == LauncherAction::Import || line.action == LauncherAction::Export ||
                        line.action == LauncherAction::Print || line.action == LauncherAction::Stats);
  if (word == "print") {
    if (command_given) return "give only one of review, write, init, import, export, print and stats";
    line.action = LauncherAction::Print;
    // The file must be the very next word; options are not skipped to find it, so "print --pdf
    // a.pdf b.txt" is an error. A name that begins with "-" can be given with a path in front, as
    // "./-name".
    if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("-")) {
      return "print needs the name of a file";
    }
    line.print_file = arguments[++i];
  } else if (word == "stats") {
    if (command_given) return "give only one of review, write, init, import, export, print and stats";
    // No file is taken here. ParseCommandLine collects the words that follow, and stats without
    // one is accepted with an empty list.
    line.action = LauncherAction::Stats;
  } else if (word == "import" || word == "export") {
    if (command_given) return "give only one of review, write, init, import and export";
    line.action = word == "import" ? LauncherAction::Import : LauncherAction::Export;
    if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("-")) {
      return word + " needs the name of a file";
    }
    line.bank_file = arguments[++i];
  } else if (word == "review" || word == "write") {
    if (exchange_given) return "give only one of review, write, init, import and export";
    if (command_given) {
      return line.action == LauncherAction::Init ? "init starts no program" : "give only one of review and write";
    }
    line.action = word == "review" ? LauncherAction::Review : LauncherAction::Write;
  } else if (word == "init") {
    if (exchange_given) return "give only one of review, write, init, import and export";
    if (command_given) return "init starts no program";
    // The folder is optional, unlike the file of import: at the end of the words, or with an
    // option next, `folder` keeps its default "." and the option is left for the loop to read.
    line.action = LauncherAction::Init;
    // The folder, when given, follows the word init.
    if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) line.folder = arguments[++i];
  } else {
    // A surplus word ends here, such as a second folder after init, and so does a bare "-".
    return "unknown argument " + QuotedWord(word);
  }
  return {};
}

// The options that belong to one command given without it; "" when none.
std::string MisplacedOptionError(const CommandLine& line) {
  // Looks at the finished line, because an option may come before its command: "--force import
  // a.csv" is good. When several options are misplaced, only one is named.
  const bool exchange = line.action == LauncherAction::Import || line.action == LauncherAction::Export;
  if (!exchange && (line.output || line.force)) {
    return std::string(line.output ? "--output" : "--force") + " belongs to import and export";
  }
  if (line.format && !exchange) return "--format belongs to import and export";
  if (line.action != LauncherAction::Import) {
    if (line.header) return std::string(*line.header ? "--header" : "--no-header") + " belongs to import";
    if (line.encoding) return "--encoding belongs to import";
  }
  if (line.action != LauncherAction::Print && (line.pdf || line.title || line.paper)) {
    return std::string(line.pdf ? "--pdf" : line.title ? "--title" : "--paper") + " belongs to print";
  }
  // The check above has already ended the work for other commands, so a PDF found here belongs to
  // print. --printer is not tied to print, since it is also a setting that ApplyCommandLine hands
  // on.
  if (line.pdf && line.printer) return "give only one of --pdf and --printer";
  if (line.action != LauncherAction::Stats) {
    // Each test overwrites the one before, so the message names the last match in this order: with
    // --since and --csv both misplaced it names --csv.
    std::string stats_option;
    if (line.since) stats_option = "--since";
    if (line.learner) stats_option = "--learner";
    if (line.all_attempts) stats_option = "--all-attempts";
    if (line.learners) stats_option = "--learners";
    if (line.table_format) stats_option = "--" + *line.table_format;
    if (!stats_option.empty()) return stats_option + " belongs to stats";
  }
  return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments) {
  ParsedCommandLine parsed;
  bool command_given = false;
  // The helpers leave `i` on the last word they used, and the loop's own step then reaches the
  // next unread one.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // A bare "-" is too short to be an option and is treated as an ordinary word; after stats it
    // is a file name.
    if (word.size() > 1 && word.starts_with('-')) {
      // Done stands for an error as well as for help and version. Returning here skips the check
      // for misplaced options, so "--csv --help" shows the help and no complaint about --csv.
      if (TakeOption(arguments, i, parsed) == WordRead::Done) return parsed;
      continue;
    }
    // The words after stats are the question files it reports on.
    if (command_given && parsed.line.action == LauncherAction::Stats) {
      // This comes before TakeCommand, so even a command word is a file here: "stats review"
      // reports on a file named review.
      parsed.line.stats_files.push_back(word);
      continue;
    }
    parsed.error = TakeCommand(arguments, i, command_given, parsed.line);
    if (!parsed.error.empty()) return parsed;
    command_given = true;
  }
  parsed.error = MisplacedOptionError(parsed.line);
  return parsed;
}

// Only options that were given hold a value, so the other settings stay as they are. Nothing is
// checked again here. A setting added here needs its key in GivenSettings too, or it would not be
// named as given for this run.
void ApplyCommandLine(const CommandLine& line, LauncherSettings& settings) {
  if (line.name) settings.name = *line.name;
  if (line.site) settings.site = *line.site;
  if (line.mode) settings.mode = *line.mode;
  if (line.sound) settings.sound = *line.sound;
  if (line.foreground) settings.foreground = *line.foreground;
  if (line.background) settings.background = *line.background;
  if (line.printer) settings.printer = *line.printer;
  // The test asks whether the option was given, not whether the log is on: "--answer-log off"
  // holds false and is still applied.
  if (line.answer_log) settings.answer_log = *line.answer_log;
}

// Names the same fields that ApplyCommandLine copies. BlockToStart joins these keys with commas,
// so a key must not contain one.
SettingKeys GivenSettings(const CommandLine& line) {
  SettingKeys keys;
  if (line.name) keys.insert("name");
  if (line.site) keys.insert("site");
  if (line.mode) keys.insert("mode");
  if (line.sound) keys.insert("sound");
  if (line.foreground) keys.insert("foreground");
  if (line.background) keys.insert("background");
  if (line.printer) keys.insert("printer");
  if (line.answer_log) keys.insert("answer_log");
  return keys;
}

// Adjacent literals join into one string, so each line needs its own line end. The options are
// listed by hand and do not follow from TakesValue or TakeOption.
std::string UsageText() {
  return "Usage: kv [OPTIONS] [review | write]\n"
         "       kv init [FOLDER]\n"
         "       kv import FILE [--format gift|csv] [--header | --no-header]\n"
         "                 [--encoding ENCODING] [--output NAME.QST] [--force]\n"
         "       kv export FILE.QST [--format gift|csv] [--output NAME] [--force]\n"
         "       kv print FILE [--pdf OUT.pdf | --printer TARGET] [--title TEXT]\n"
         "                [--paper a4|letter]\n"
         "       kv stats [FILE.QST ...] [--since DATE] [--learner NAME]\n"
         "                [--all-attempts] [--learners] [--csv | --tsv]\n"
         "Starts the review program or the write and edit program; without\n"
         "review or write it shows the launcher menu. kv init copies the sample\n"
         "catalogue and question files into FOLDER (the current folder if none),\n"
         "keeping every file that is there already.\n"
         "kv import reads a GIFT (.gift, .txt) or CSV (.csv, or a card export's\n"
         ".txt) question bank or a deck package (.apkg, .colpkg) into question\n"
         "files of at most 200 questions; kv export writes a question file out\n"
         "as GIFT or CSV.\n"
         "kv print lays a test file (with its answer keys), a listing or any text\n"
         "the system wrote out on pages and writes them as a PDF (--pdf) or sends\n"
         "them to the printer: a |COMMAND gets the PDF, a file paged text.\n"
         "kv stats reports on the answers kept in ANSWERS.LOG: per question its\n"
         "facility, discrimination and wrong answers chosen, per file the\n"
         "consistency of its tests; with --learners each learner's answers by day.\n"
         "\n"
         "  --name TEXT       first identity line (the learner or user)\n"
         "  --site TEXT       second identity line (school or place)\n"
         "  --mode WORD       LOCAL, BBS, BBSGAME or FULLGAME\n"
         "  --sound Y|N       bell signals in the review program\n"
         "  --colors FG,BG    normal text colours (FG 0 to 31, BG 0 to 7)\n"
         "  --printer TARGET  file the printer writes to, or |COMMAND\n"
         "  --answer-log on|off\n"
         "                    keep every answer in ANSWERS.LOG (on by default)\n"
         "  --output NAME     the file import or export writes\n"
         "  --format FORMAT   what import reads or export writes: gift or csv\n"
         "                    (else the file's name tells)\n"
         "  --header          import: the first CSV row names the columns\n"
         "  --no-header       import: the first CSV row is a question\n"
         "  --encoding NAME   import: the bank is utf-8, cp437 or windows-1252\n"
         "                    (else its bytes tell)\n"
         "  --force           let import and export replace files that exist\n"
         "  --pdf FILE        the PDF print writes, instead of printing\n"
         "  --title TEXT      the title print puts at the head of each page\n"
         "  --paper PAPER     a4 or letter (by default the locale's paper)\n"
         "  --since DATE      stats: answers from DATE (YYYY-MM-DD, UTC) on\n"
         "  --learner NAME    stats: the answers of one learner\n"
         "  --all-attempts    stats: every attempt, not each learner's first\n"
         "  --learners        stats: answers, right and level by learner and day\n"
         "  --csv             stats: a table of comma-separated values\n"
         "  --tsv             stats: a table of tab-separated values\n"
         "  -h, --help        show this help\n"
         "  -V, --version     show the version\n"
         "\n"
         "Options apply to this run only and are never saved; the menu saves what\n"
         "is chosen in it with S, or with Y when Q asks (not in BBS mode).\n"
         "Each option may also be written as --option=VALUE.\n";
}

std::string VersionText() { return std::string("kv ") + kVersion + "\n"; }

// The program's name is put in front here, so the error texts set above go without it.
std::string UsageErrorText(const std::string& error) {
  return "kv: " + error + "\nTry 'kv --help' for more information.\n";
}

}  // namespace kv
