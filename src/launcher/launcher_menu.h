// The launcher's menu on the 80 x 25 console: the identity lines, mode,
// sound, colours and printer, each changed by its number, and the choices
// to start a program, save the settings or quit (asking first whether to
// save what is not saved).
#pragma once

#include <string>

#include "console/console.h"
#include "handover/hand_over.h"
#include "launcher/launcher_settings.h"

namespace kv {

class LauncherProgram {
 public:
  LauncherProgram(Console& console, HandOver& hand_over, std::string settings_path)
      : console_(console), hand_over_(hand_over), settings_path_(std::move(settings_path)) {}

  // Shows the menu until the user quits. Starting a program hands over and
  // does not return. `carried` is the block a program handed back, if any.
  // `given` names the settings that hold options of the command line: they
  // are saved as the settings file holds them unless changed in the menu.
  // `notice`, when given, shows under the first drawing of the menu.
  void RunMenu(LauncherSettings settings, const HandOverBlock& carried = {}, SettingKeys given = {},
               std::string notice = {});

 private:
  void Draw(const LauncherSettings& settings, const std::string& notice);
  // Starts "kvvr" or "kvtw", or says why not.
  std::string Start(const std::string& program, const LauncherSettings& settings,
                    const HandOverBlock& carried, const SettingKeys& given);
  std::string Save(const LauncherSettings& settings, const SettingKeys& given);
  // Q: true when the menu may end. Settings that differ from the saved
  // ones (the command line's aside) are saved first if the user wants;
  // nothing is asked in BBS mode, where nothing is saved.
  bool MayQuit(const LauncherSettings& settings, const SettingKeys& given, std::string& notice);
  std::string AskText(const std::string& prompt, const std::string& current);
  // The name or the site: both go to the report records, which keep code
  // page 437 in fixed columns, so a reply with letters it lacks is refused
  // with a notice and asked again.
  std::string AskIdentity(const LauncherSettings& settings, const std::string& prompt,
                          const std::string& current);

  Console& console_;
  HandOver& hand_over_;
  std::string settings_path_;
};

}  // namespace kv
