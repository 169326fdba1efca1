// What the launcher does when it starts, and the block it starts a
// program with. Pure rules, so they are tested without a terminal.
#pragma once

#include <optional>
#include <string>

#include "handover/handover_block.h"
#include "launcher/command_line.h"
#include "launcher/launcher_settings.h"

namespace kv {

enum class LaunchStep {
  ShowMenu,
  ExitToShell,  // a program handed back after "kv review": the user is done
  StartReview,
  StartWrite,
  RefuseWrite,  // "write" asked for in BBS mode
};

// `from_program` is the block a program handed back (KV_HANDOVER was set),
// or nothing when the user started kv.
LaunchStep DecideLaunch(LauncherAction action, const LauncherSettings& settings,
                        const std::optional<HandOverBlock>& from_program);

// The settings the menu starts with: the saved ones, over them the
// block's values where it holds them, over those the options given on the
// command line. A BBS mode word from either source makes a BBS session: a
// command line's word that is not a BBS word does not take the place of
// the block's BBS word. A block never brings a printer command ("|...")
// into a BBS session: the saved printer (or the command line's) stays.
// The answer log is on or off as the block says (it carries what the
// operator's command line gave in a BBS session).
LauncherSettings SettingsForMenu(LauncherSettings saved,
                                 const std::optional<HandOverBlock>& from_program,
                                 const CommandLine& line = {});

// The launcher's own field of the block that names the settings given on
// a command line for this run only, so that the menu shown after a
// program hands back does not save them either.
inline constexpr const char* kGivenSettingsField = "given";
SettingKeys GivenSettingsInBlock(const HandOverBlock& block);

// The block a program is started with. `carried` is the block a program
// handed back: its question file and the launcher's further fields go on.
// `given` names the settings that hold options of the command line. In BBS
// mode only the operator's command line turns the answer log off: a saved
// setting does not.
HandOverBlock BlockToStart(const LauncherSettings& settings, const std::string& return_to,
                           const HandOverBlock& carried = {}, const SettingKeys& given = {});

bool IsBbsModeWord(const std::string& mode_word);

}  // namespace kv
