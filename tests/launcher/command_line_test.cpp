/*
 * Checks how the words of a command line become options and an action, or a one-line error. Good
 * lines stand in tables beside the CommandLine they should give, which is compared whole, so an
 * option set by mistake fails just as a missing one does. Bad lines stand beside their error text,
 * which is compared exactly except for the colours. The last test takes a parsed line on through
 * ApplyCommandLine, which lays the options that were given over saved settings.
 */
#include "launcher/command_line.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

// Taking a vector lets a test pass a braced list, as in Parse({"--colors", colours}). The words
// begin after the program's own name.
ParsedCommandLine Parse(const std::vector<std::string>& words) { return ParseCommandLine(words); }

// A command line with what `change` sets, the rest as the defaults.
template <typename Change>
CommandLine With(Change change) {
  // Starts from the defaults, so a case names just the fields its words should change and the
  // comparison still covers the others.
  CommandLine line;
  change(line);
  return line;
}

// A command line that parses without an error into `expected`.
struct GoodLine {
  std::vector<std::string> words;
  CommandLine expected;
};

void ExpectGoodLines(std::span<const GoodLine> cases) {
  for (const GoodLine& c : cases) {
    // The checks below are shared by all the tables, so their line numbers alone would not tell
    // which case failed.
    SCOPED_TRACE(testing::PrintToString(c.words));
    const ParsedCommandLine parsed = Parse(c.words);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.line, c.expected);
  }
}

TEST(CommandLine, GoodLinesGiveTheirOptionsAndAction) {
  // An option that needs a value takes the next word whatever it looks like: "--name --site" gives
  // the name "--site". Help and version end the matter: "--bogus" after "-V" is no error, and
  // "--version" overrides the "write" before it.
  const GoodLine cases[] = {
      {{}, CommandLine{}},
      {{"review"}, With([](CommandLine& l) { l.action = LauncherAction::Review; })},
      {{"write"}, With([](CommandLine& l) { l.action = LauncherAction::Write; })},
      {{"--name", "Ann Lee", "--site", "Hill School", "review"}, With([](CommandLine& l) {
         l.name = "Ann Lee";
         l.site = "Hill School";
         l.action = LauncherAction::Review;
       })},
      {{"review", "--mode=BBSGAME"}, With([](CommandLine& l) {
         l.mode = "BBSGAME";
         l.action = LauncherAction::Review;
       })},
      {{"--name=", "--site=a=b"}, With([](CommandLine& l) {
         // An empty value counts as given, unlike a missing one, which is an error. Only the first
         // "=" splits the word, so "--site=a=b" gives the site "a=b".
         l.name = "";
         l.site = "a=b";
       })},
      {{"--name", "--site"}, With([](CommandLine& l) { l.name = "--site"; })},
      {{"--sound", "n"}, With([](CommandLine& l) { l.sound = "N"; })},
      {{"--sound=Y"}, With([](CommandLine& l) { l.sound = "Y"; })},
      {{"--colors", "15,1"}, With([](CommandLine& l) {
         l.foreground = 15;
         l.background = 1;
       })},
      {{"--colors=31,7"}, With([](CommandLine& l) {
         // These are the highest colours taken: the list of bad colours in the next test has 32
         // for the foreground and 8 for the background, one above each.
         l.foreground = 31;
         l.background = 7;
       })},
      {{"--printer", "|lpr -P office", "--name", "A", "--name", "B"}, With([](CommandLine& l) {
         // The last of a repeated option stands: "A" and then "B" leaves "B". This does not hold
         // for actions, where even "review review" is an error.
         l.printer = "|lpr -P office";
         l.name = "B";
       })},
      {{"--help"}, With([](CommandLine& l) { l.action = LauncherAction::Help; })},
      {{"-h"}, With([](CommandLine& l) { l.action = LauncherAction::Help; })},
      {{"-V", "--bogus"}, With([](CommandLine& l) { l.action = LauncherAction::Version; })},
      // The mode words in any letter case, kept in capitals as the programs
      // compare them.
      {{"--mode", "bbs"}, With([](CommandLine& l) { l.mode = "BBS"; })},
      {{"--mode=FullGame"}, With([](CommandLine& l) { l.mode = "FULLGAME"; })},
      {{"--mode", "LOCAL"}, With([](CommandLine& l) { l.mode = "LOCAL"; })},
      {{"write", "--version", "--bogus"}, With([](CommandLine& l) { l.action = LauncherAction::Version; })},
      {{"init"}, With([](CommandLine& l) { l.action = LauncherAction::Init; })},
      {{"init", "lessons/week 1"}, With([](CommandLine& l) {
         l.action = LauncherAction::Init;
         l.folder = "lessons/week 1";
       })},
      {{"init", "--name", "A"}, With([](CommandLine& l) {
         // The word after init is an option here, not a folder, so folder keeps its default.
         l.action = LauncherAction::Init;
         l.name = "A";
       })},
  };
  ExpectGoodLines(cases);
}

TEST(CommandLine, BadLinesGiveAOneLineError) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  // Actions are matched in their exact letter case, so "Review" is unknown, while the mode words
  // are taken in any case. An unknown option is quoted without its value: "--bogus=1" is reported
  // as "--bogus".
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--bogus=1"}, "unknown option \"--bogus\""},
      {{"-n", "Ann"}, "unknown option \"-n\""},
      {{"play"}, "unknown argument \"play\""},
      {{"Review"}, "unknown argument \"Review\""},
      {{"review", "write"}, "give only one of review and write"},
      {{"review", "review"}, "give only one of review and write"},
      {{"--name"}, "--name needs a value"},
      {{"review", "--printer"}, "--printer needs a value"},
      {{"--sound", "yes"}, "--sound takes Y or N, not \"yes\""},
      {{"--sound="}, "--sound takes Y or N, not \"\""},
      {{"--help=1"}, "--help takes no value"},
      // A word the system does not know would give plain local use, with
      // writing and editing, where a BBS session was meant.
      {{"--mode", "BBS-GAME"}, "--mode takes LOCAL, BBS, BBSGAME or FULLGAME, not \"BBS-GAME\""},
      {{"--mode="}, "--mode takes LOCAL, BBS, BBSGAME or FULLGAME, not \"\""},
      {{"review", "--mode", "BBSX"}, "--mode takes LOCAL, BBS, BBSGAME or FULLGAME, not \"BBSX\""},
      // A word with control codes (a pasted line end) keeps the error one line.
      {{"line\none"}, "unknown argument \"line?one\""},
      {{"--sound", "Y\r\n"}, "--sound takes Y or N, not \"Y??\""},
      {{"--bo\x1b[2Jgus"}, "unknown option \"--bo?[2Jgus\""},
      {{"init", "demo", "review"}, "init starts no program"},
      {{"write", "init"}, "init starts no program"},
      {{"init", "a", "b"}, "unknown argument \"b\""},
      // A lone dash is a word, a lone double dash an option.
      {{"-"}, "unknown argument \"-\""},
      {{"--"}, "unknown option \"--\""},
      {{"review", "-V1"}, "unknown option \"-V1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const ParsedCommandLine parsed = Parse(c.words);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
  // Covers a missing half, words for numbers, values just out of range on either side, a third
  // number and a blank after the comma. The blank fails because a number must be the whole text of
  // its half.
  for (const std::string colours : {"15", "15,", ",1", "a,b", "15,8", "32,0", "-1,0", "1,2,3", "1, 2", ""}) {
    SCOPED_TRACE(colours);
    EXPECT_NE(Parse({"--colors", colours}).error.find("--colors takes FG,BG"), std::string::npos);
  }
}

// The name and the site go to the report records, which keep code page
// 437 in fixed columns: letters it has are taken, others are an error
// rather than a "?" in the records.
TEST(CommandLine, NameAndSiteTakeOnlyLettersTheRecordsCanHold) {
  // Letters outside ASCII must come through unchanged in the parsed line; the limit to code page
  // 437 decides what is accepted and converts nothing here.
  const GoodLine good[] = {
      {{"--name", "Jos\u00e9", "--site", "M\u00fcller Schule"},
       With([](CommandLine& l) { l.name = "Jos\u00e9"; l.site = "M\u00fcller Schule"; })},
      {{"--name=\u00c5sa \u00c7elik"}, With([](CommandLine& l) { l.name = "\u00c5sa \u00c7elik"; })},
  };
  ExpectGoodLines(good);
  // The refused value is quoted whole with its own letters, unlike control codes, which the errors
  // show as "?".
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--name", "\u03a9\u03bc\u03ad\u03b3\u03b1"},
       "--name takes letters the records can hold (code page 437), not \"\u03a9\u03bc\u03ad\u03b3\u03b1\""},
      {{"review", "--site=\u65e5\u672c"},
       "--site takes letters the records can hold (code page 437), not \"\u65e5\u672c\""},
      // One letter beyond the table is enough.
      {{"--name", "Ann \u0141ee"}, "--name takes letters the records can hold (code page 437), not \"Ann \u0141ee\""},
  };
  for (const auto& [words, error] : bad) {
    SCOPED_TRACE(testing::PrintToString(words));
    EXPECT_EQ(Parse(words).error, error);
  }
}

TEST(CommandLine, ImportAndExportTakeTheirFileAndOptions) {
  const GoodLine cases[] = {
      {{"import", "bank.gift"}, With([](CommandLine& l) {
         // The format stays at its default although the name ends in .gift: parsing sets it from
         // --format alone.
         l.action = LauncherAction::Import;
         l.bank_file = "bank.gift";
       })},
      {{"import", "my bank.csv", "--output", "BIO.QST", "--force"}, With([](CommandLine& l) {
         l.action = LauncherAction::Import;
         l.bank_file = "my bank.csv";
         l.output = "BIO.QST";
         l.force = true;
       })},
      {{"--force", "export", "BIO.QST", "--format=csv", "--output=bio.csv"}, With([](CommandLine& l) {
         // The option comes before its action, so whether --force belongs can be judged only once
         // the action is known. Without an action the same word is an error, as the bad lines
         // below show.
         l.action = LauncherAction::Export;
         l.bank_file = "BIO.QST";
         l.format = "csv";
         l.output = "bio.csv";
         l.force = true;
       })},
      {{"export", "BIO.QST", "--format", "gift"}, With([](CommandLine& l) {
         l.action = LauncherAction::Export;
         l.bank_file = "BIO.QST";
         l.format = "gift";
       })},
      {{"import", "cards.txt", "--format=csv", "--no-header", "--encoding", "Windows-1252"}, With([](CommandLine& l) {
         // The encoding is matched in any letter case but kept as typed, unlike the mode, which is
         // turned into capitals, and the paper, which is turned into small letters.
         l.action = LauncherAction::Import;
         l.bank_file = "cards.txt";
         l.format = "csv";
         l.header = false;
         l.encoding = "Windows-1252";
       })},
      {{"--header", "import", "sheet.csv", "--encoding=utf-8"}, With([](CommandLine& l) {
         l.action = LauncherAction::Import;
         l.bank_file = "sheet.csv";
         l.header = true;
         l.encoding = "utf-8";
       })},
  };
  ExpectGoodLines(cases);

  struct Bad {
    std::vector<std::string> words;
    std::string error;
  };
  // The value of an option never fills in for the file: "export --format csv" still lacks one.
  // After the file, a second plain word is unknown, but the name of another action is reported as
  // a clash of actions. Options valid by themselves are refused with the wrong action, as
  // --encoding is with export.
  const Bad bad[] = {
      {{"import"}, "import needs the name of a file"},
      {{"export", "--format", "csv"}, "export needs the name of a file"},
      {{"import", "a.gift", "b.gift"}, "unknown argument \"b.gift\""},
      {{"import", "a.gift", "review"}, "give only one of review, write, init, import and export"},
      {{"write", "export", "A.QST"}, "give only one of review, write, init, import and export"},
      {{"import", "a.gift", "init"}, "give only one of review, write, init, import and export"},
      {{"export", "A.QST", "--format", "xml"}, "--format takes gift or csv, not \"xml\""},
      {{"review", "--format", "csv"}, "--format belongs to import and export"},
      {{"import", "a.csv", "--header", "--no-header"}, "give only one of --header and --no-header"},
      {{"export", "A.QST", "--no-header"}, "--no-header belongs to import"},
      {{"export", "A.QST", "--encoding", "cp437"}, "--encoding belongs to import"},
      {{"import", "a.csv", "--encoding", "latin-2"}, "--encoding takes utf-8, cp437 or windows-1252, not \"latin-2\""},
      {{"import", "a.csv", "--header=yes"}, "--header takes no value"},
      {{"review", "--output", "x"}, "--output belongs to import and export"},
      {{"--force"}, "--force belongs to import and export"},
      {{"import", "a.gift", "--force=yes"}, "--force takes no value"},
      {{"import", "a.gift", "--output"}, "--output needs a value"},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    EXPECT_EQ(Parse(c.words).error, c.error);
  }
  // Keeps the usage text in step with the parser: both commands must appear there with their FILE
  // argument.
  for (const char* command : {"import", "export"}) {
    EXPECT_NE(UsageText().find(std::string("kv ") + command + " FILE"), std::string::npos) << command;
  }
}

TEST(CommandLine, PrintTakesItsFileAndEitherAPdfOrAPrinter) {
  const GoodLine cases[] = {
      {{"print", "KVTEST.FIL"}, With([](CommandLine& l) {
         l.action = LauncherAction::Print;
         l.print_file = "KVTEST.FIL";
       })},
      {{"print", "T.TXT", "--pdf", "t.pdf", "--title=Biology", "--paper", "Letter"}, With([](CommandLine& l) {
         // Both ways of giving a value may be mixed in one line, and "Letter" is expected back in
         // small letters.
         l.action = LauncherAction::Print;
         l.print_file = "T.TXT";
         l.pdf = "t.pdf";
         l.title = "Biology";
         l.paper = "letter";
       })},
      {{"--printer", "|lp -d office", "print", "T.TXT"}, With([](CommandLine& l) {
         // --printer is not tied to print; it also goes with no action at all, as in the first
         // test. Only together with --pdf is it refused.
         l.action = LauncherAction::Print;
         l.print_file = "T.TXT";
         l.printer = "|lp -d office";
       })},
  };
  ExpectGoodLines(cases);
  struct Bad {
    std::vector<std::string> words;
    std::string error;
  };
  // An empty --pdf is an error, where an empty --name or --site is accepted. The clash of actions
  // lists more names here than for import with review, since the list depends on which actions
  // meet.
  const Bad bad[] = {
      {{"print"}, "print needs the name of a file"},
      {{"print", "--pdf", "x.pdf"}, "print needs the name of a file"},
      {{"print", "T.TXT", "--pdf", "x.pdf", "--printer", "|lp"}, "give only one of --pdf and --printer"},
      {{"print", "T.TXT", "--paper", "a5"}, "--paper takes a4 or letter, not \"a5\""},
      {{"print", "T.TXT", "--pdf="}, "--pdf needs the name of a file"},
      {{"review", "--title", "x"}, "--title belongs to print"},
      {{"--pdf", "x.pdf"}, "--pdf belongs to print"},
      {{"import", "a.gift", "print", "T.TXT"}, "give only one of review, write, init, import, export, print and stats"},
      {{"print", "T.TXT", "--output", "x"}, "--output belongs to import and export"},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    EXPECT_EQ(Parse(c.words).error, c.error);
  }
  EXPECT_NE(UsageText().find("kv print FILE [--pdf OUT.pdf | --printer TARGET]"), std::string::npos);
}

TEST(CommandLine, OptionsLayOverTheSavedSettings) {
  LauncherSettings saved;
  saved.name = "Saved Name";
  saved.site = "Saved Site";
  saved.printer = "SAVED.PRN";
  // The empty site is the telling case: it was given, so it must replace "Saved Site". The name
  // and the printer were not given and must keep their saved values.
  const ParsedCommandLine parsed = Parse({"--site", "", "--mode", "FULLGAME", "--colors", "14,1", "--sound", "N"});
  ASSERT_EQ(parsed.error, "");
  // Changes saved in place, so the comparison below looks at that same object. The ASSERT above
  // stops the test first if the line did not parse.
  ApplyCommandLine(parsed.line, saved);

  LauncherSettings expected;
  expected.name = "Saved Name";
  expected.site = "";
  expected.mode = "FULLGAME";
  expected.sound = "N";
  expected.foreground = 14;
  expected.background = 1;
  expected.printer = "SAVED.PRN";
  EXPECT_EQ(saved, expected);
}

}  // namespace
}  // namespace kv
