/*
 * Decides what a launcher start leads to, merges the settings the menu opens with, and builds the
 * block a program is started with. A block that a program hands back feeds these steps:
 * DecideLaunch reads where to return, SettingsForMenu its values, and BlockToStart its question
 * file and further fields. The names of settings given for one run travel in it too, written by
 * BlockToStart and read back by GivenSettingsInBlock.
 */
#include "launcher/launch_plan.h"

#include <string_view>
#include <utility>

namespace kv {

// Puts the bare word into an otherwise empty block, so that the rule itself stays in IsBbsMode.
bool IsBbsModeWord(const std::string& mode_word) {
  HandOverBlock block;
  block.mode_word = mode_word;
  return IsBbsMode(block);
}

LaunchStep DecideLaunch(LauncherAction action, const LauncherSettings& settings,
                        const std::optional<HandOverBlock>& from_program) {
  switch (action) {
    case LauncherAction::Review:
      return LaunchStep::StartReview;
    case LauncherAction::Write:
      return IsBbsModeWord(settings.mode) ? LaunchStep::RefuseWrite : LaunchStep::StartWrite;
    default:
      break;
  }
  // A block that says "shell" but lacks an identity line leads to the menu instead.
  if (from_program && from_program->return_to == "shell" && !from_program->launcher_line1.empty() &&
      !from_program->launcher_line2.empty()) {
    return LaunchStep::ExitToShell;
  }
  return LaunchStep::ShowMenu;
}

LauncherSettings SettingsForMenu(LauncherSettings saved,
                                 const std::optional<HandOverBlock>& from_program,
                                 const CommandLine& line) {
  LauncherSettings settings = std::move(saved);
  const LauncherSettings kept = settings;
  // An empty block still holds the default colours 7 and 0, which would otherwise replace the
  // saved ones.
  const bool block_held = from_program && *from_program != HandOverBlock{};
  const HandOverBlock block = block_held ? *from_program : HandOverBlock{};
  if (block_held) {
    if (!block.launcher_line1.empty()) settings.name = block.launcher_line1;
    if (!block.launcher_line2.empty()) settings.site = block.launcher_line2;
    if (!block.mode_word.empty()) settings.mode = block.mode_word;
    if (!block.sound_flag.empty()) settings.sound = block.sound_flag;
    if (!block.printer.empty()) settings.printer = block.printer;
    if (block.extra.contains(kAnswerLogField)) settings.answer_log = AnswerLogOn(block);
    if (ColoursAllowed(block.normal_foreground, block.normal_background)) {
      settings.foreground = block.normal_foreground;
      settings.background = block.normal_background;
    }
  }
  CommandLine over = line;
  if (block_held && IsBbsModeWord(block.mode_word) && over.mode && !IsBbsModeWord(*over.mode)) {
    over.mode.reset();
  }
  ApplyCommandLine(over, settings);

  // A printer command that only the block brought.
  const bool command_from_block = !line.printer && settings.printer != kept.printer &&
                                  settings.printer.starts_with('|');
  // Tested after the command line is applied, because --mode BBS can turn a local block's session
  // into a BBS one.
  if (command_from_block && IsBbsModeWord(settings.mode)) settings.printer = kept.printer;
  return settings;
}

SettingKeys GivenSettingsInBlock(const HandOverBlock& block) {
  SettingKeys keys;
  const auto field = block.extra.find(kGivenSettingsField);
  if (field == block.extra.end()) return keys;
  const std::string_view names = field->second;
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t end = names.find(',', start);
    if (end == std::string_view::npos) end = names.size();
    // Empty names are skipped: "name,,mode" gives name and mode.
    if (end > start) keys.emplace(names.substr(start, end - start));
    start = end + 1;
  }
  return keys;
}

HandOverBlock BlockToStart(const LauncherSettings& settings, const std::string& return_to,
                           const HandOverBlock& carried, const SettingKeys& given) {
  HandOverBlock block;
  block.launcher_line1 = settings.name;
  block.launcher_line2 = settings.site;
  block.mode_word = settings.mode;
  block.sound_flag = settings.sound;
  block.normal_foreground = settings.foreground;
  block.normal_background = settings.background;
  block.printer = settings.printer;
  block.return_to = return_to;
  block.file_hand_over = carried.file_hand_over;
  block.extra = carried.extra;
  // The carried list is dropped first, so old names do not go on when `given` is empty.
  block.extra.erase(kGivenSettingsField);
  const bool log_decided = !IsBbsModeWord(settings.mode) || given.contains("answer_log");
  if (!settings.answer_log && log_decided) {
    block.extra[kAnswerLogField] = "off";
  } else {
    // The carried fields may still hold "off" from an earlier start, so the field is removed, not
    // just left unset.
    block.extra.erase(kAnswerLogField);
  }
  if (!given.empty()) {
    std::string names;
    for (const std::string& key : given) {
      if (!names.empty()) names.push_back(',');
      names.append(key);
    }
    block.extra[kGivenSettingsField] = names;
  }
  return block;
}

}  // namespace kv
