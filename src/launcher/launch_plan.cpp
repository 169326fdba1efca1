#include "launcher/launch_plan.h"

namespace kv {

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
  if (from_program && from_program->return_to == "shell" && !from_program->launcher_line1.empty() &&
      !from_program->launcher_line2.empty()) {
    return LaunchStep::ExitToShell;
  }
  return LaunchStep::ShowMenu;
}

LauncherSettings SettingsForMenu(LauncherSettings settings,
                                 const std::optional<HandOverBlock>& from_program) {
  if (!from_program || *from_program == HandOverBlock{}) return settings;
  const HandOverBlock& block = *from_program;
  if (!block.launcher_line1.empty()) settings.name = block.launcher_line1;
  if (!block.launcher_line2.empty()) settings.site = block.launcher_line2;
  if (!block.mode_word.empty()) settings.mode = block.mode_word;
  if (!block.sound_flag.empty()) settings.sound = block.sound_flag;
  if (!block.printer.empty()) settings.printer = block.printer;
  if (ColoursAllowed(block.normal_foreground, block.normal_background)) {
    settings.foreground = block.normal_foreground;
    settings.background = block.normal_background;
  }
  return settings;
}

HandOverBlock BlockToStart(const LauncherSettings& settings, const std::string& return_to,
                           const HandOverBlock& carried) {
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
  return block;
}

}  // namespace kv
