// kv: the launcher. Sets the hand-over block and starts the review program
// or the write and edit program; they hand back to it when the user leaves.
// `kv review` and `kv write` run their program in this process rather than
// starting kvvr or kvtw: a second program start would cost more than the
// whole start of a small terminal program. The block goes where the program
// would find it, in the environment, so the program and whatever it starts
// see the same.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_layer.h"
#include "basics/shipped_files.h"
#include "exchange/bank_export.h"
#include "exchange/bank_import.h"
#include "handover/hand_over.h"
#include "launcher/command_line.h"
#include "launcher/init_folder.h"
#include "launcher/launch_plan.h"
#include "launcher/launcher_menu.h"
#include "launcher/stats_command.h"
#include "print/print_job.h"
#include "program/run_on_terminal.h"
#include "review/state/review_program.h"
#include "review/shell/program_start.h"
#include "writer/menu/writer_start.h"
#include "writer/state/writer_program.h"

namespace {

// Puts the block where the started program reads it; should the
// environment refuse it, the program itself is started with the block
// instead, and its start says why.
void PutBlockInEnvironment(const kv::HandOverBlock& block, const char* program) {
  if (::setenv(kv::kHandOverVariable, kv::EncodeHandOverBlock(block).c_str(), 1) != 0) {
    kv::ExecHandOver(nullptr).HandOverTo(program, block);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kv;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fputs(UsageErrorText(parsed.error).c_str(), stderr);
    return 2;
  }
  if (parsed.line.action == LauncherAction::Help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.line.action == LauncherAction::Version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }

  if (parsed.line.action == LauncherAction::Init) {
    const InitOutcome outcome = InitFolder(InstalledDataFolder(), parsed.line.folder);
    std::fprintf(outcome.ok ? stdout : stderr, "%s%s\n", outcome.ok ? "" : "kv: ", outcome.message.c_str());
    return outcome.ok ? 0 : 1;
  }

  if (parsed.line.action == LauncherAction::Import || parsed.line.action == LauncherAction::Export) {
    const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
    const CommandLine& line = parsed.line;
    const ExchangeOutcome outcome =
        line.action == LauncherAction::Import
            ? ImportBank({line.bank_file, line.output, line.force, DateText(SystemClock()), line.format,
                          line.header, line.encoding ? EncodingNamed(*line.encoding) : std::nullopt},
                         *files)
            : ExportBank({line.bank_file, line.format, line.output, line.force}, *files);
    if (!outcome.ok) {
      std::fprintf(stderr, "kv: %s\n", outcome.error.c_str());
      return 1;
    }
    std::fputs(outcome.summary.c_str(), stdout);
    return 0;
  }

  if (parsed.line.action == LauncherAction::Stats) {
    const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
    const StatsOutcome outcome = RunStats(StatsRequestFor(parsed.line), *files);
    if (!outcome.ok) {
      std::fprintf(stderr, "kv: %s\n", outcome.error.c_str());
      return 1;
    }
    std::fputs(outcome.report.c_str(), stdout);
    return 0;
  }

  const std::string settings_path = DefaultSettingsPath();
  SettingKeys refused;  // a saved name or site the records cannot hold
  const LauncherSettings saved = LoadSettings(settings_path, &refused);
  LauncherSettings settings = saved;
  ApplyCommandLine(parsed.line, settings);

  if (parsed.line.action == LauncherAction::Print) {
    // Without --pdf the job goes to the printer of the settings (or of
    // --printer), as the programs' printing does.
    const CommandLine& line = parsed.line;
    PrintRequest request;
    request.file = line.print_file;
    request.pdf_path = line.pdf;
    request.printer = settings.printer;
    request.title = line.title.value_or("");
    request.paper = line.paper ? *PaperFromWord(*line.paper) : PaperFromEnvironment();
    const PrintOutcome outcome = RunPrintJob(request);
    if (!outcome.ok) {
      std::fprintf(stderr, "kv: %s\n", outcome.error.c_str());
      return 1;
    }
    std::fputs(outcome.summary.c_str(), stdout);
    return 0;
  }
  const SettingKeys given = GivenSettings(parsed.line);
  std::optional<HandOverBlock> from_program;
  if (std::getenv(kHandOverVariable) != nullptr) from_program = HandOverBlockFromEnvironment();
  if (parsed.line.name || (from_program && !from_program->launcher_line1.empty())) refused.erase("name");
  if (parsed.line.site || (from_program && !from_program->launcher_line2.empty())) refused.erase("site");
  const bool starts_program =
      parsed.line.action == LauncherAction::Review || parsed.line.action == LauncherAction::Write;
  if (starts_program && !refused.empty()) {
    std::fprintf(stderr,
                 "kv: the records cannot hold the letters of the %s saved in %s;"
                 " give another in the menu or with --name and --site\n",
                 RefusedIdentity(refused).c_str(), settings_path.c_str());
    return 1;
  }

  switch (DecideLaunch(parsed.line.action, settings, from_program)) {
    case LaunchStep::ExitToShell:
      return 0;
    case LaunchStep::RefuseWrite:
      std::fputs("kv: the write and edit program is not offered in BBS mode\n", stderr);
      return 2;
    case LaunchStep::StartReview:
      PutBlockInEnvironment(BlockToStart(settings, "shell", {}, given), "kvvr");
      return RunProgramOnTerminal<ReviewProgram>("kvvr", RunReviewProgram);
    case LaunchStep::StartWrite: {
      PutBlockInEnvironment(BlockToStart(settings, "shell", {}, given), "kvtw");
      return RunProgramOnTerminal<WriterProgram>("kvtw", [](WriterProgram& program) { RunWriterProgram(program); });
    }
    case LaunchStep::ShowMenu:
      break;
  }

  return RunOnTerminal("kv", [&](TerminalBackend& terminal) {
    Console console(terminal);
    ExecHandOver hand_over([&terminal] { terminal.End(); });
    LauncherProgram program(console, hand_over, settings_path);
    // The command line wins over a block handed back (or put in the
    // environment); the settings it gives stay unsaved.
    const HandOverBlock carried = from_program.value_or(HandOverBlock{});
    SettingKeys menu_given = given;
    menu_given.merge(GivenSettingsInBlock(carried));
    program.RunMenu(SettingsForMenu(saved, from_program, parsed.line), carried, menu_given,
                    refused.empty() ? std::string()
                                    : "The records cannot hold the saved " +
                                          RefusedIdentity(refused) + ": please type it again.");
    return 0;
  });
}
