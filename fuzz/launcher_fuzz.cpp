// Fuzzes the launcher's settings file and command line, and the settings
// its menu starts with: a settings text read back is written and read
// again unchanged, and whatever block the environment holds, a BBS mode
// word from the command line or the block gives a BBS session into which
// the block brought no printer command.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "handover/handover_block.h"
#include "launcher/command_line.h"
#include "launcher/launch_plan.h"
#include "launcher/launcher_settings.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  LauncherSettings saved;
  const std::string text(input.Part());
  if (ParseSettingsText(text, saved)) {
    LauncherSettings again;
    if (!ParseSettingsText(SettingsText(saved), again) || again != saved) {
      fuzz::Finding("settings that do not read back");
    }
  } else if (saved != LauncherSettings{}) {
    fuzz::Finding("a damaged settings text changed the settings");
  }

  const HandOverBlock block = DecodeHandOverBlock(input.Part());
  std::vector<std::string> words;
  while (words.size() < 16) {
    const std::string_view word = input.Part();
    if (word.empty() && words.size() % 2 == 1) break;
    words.emplace_back(word);
  }
  const ParsedCommandLine parsed = ParseCommandLine(words);
  if (!parsed.error.empty() && parsed.error.find('\n') != std::string::npos) {
    fuzz::Finding("an error of more than one line");
  }
  LauncherSettings settings = saved;
  ApplyCommandLine(parsed.line, settings);
  if (!ColoursAllowed(settings.foreground, settings.background)) fuzz::Finding("colours not allowed");
  (void)DecideLaunch(parsed.line.action, settings, block);

  const LauncherSettings menu = SettingsForMenu(saved, block, parsed.line);
  const bool bbs_asked = (parsed.line.mode && IsBbsModeWord(*parsed.line.mode)) ||
                         IsBbsModeWord(block.mode_word);
  if (bbs_asked && !IsBbsModeWord(menu.mode)) fuzz::Finding("a BBS session made local");
  if (IsBbsModeWord(menu.mode) && menu.printer.starts_with('|') && menu.printer != saved.printer &&
      menu.printer != parsed.line.printer) {
    fuzz::Finding("a printer command from the block in a BBS session");
  }
  if (!ColoursAllowed(menu.foreground, menu.background)) fuzz::Finding("menu colours not allowed");
  const HandOverBlock started = BlockToStart(menu, "menu", block, GivenSettings(parsed.line));
  if (DecodeHandOverBlock(EncodeHandOverBlock(started)) != started) fuzz::Finding("a start block changed");
  if (GivenSettingsInBlock(started) != GivenSettings(parsed.line)) fuzz::Finding("given settings lost");
  return 0;
}
