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

// The settings the menu starts with: the block's values where it holds
// them, the saved ones (and the command line's) elsewhere.
LauncherSettings SettingsForMenu(LauncherSettings settings,
                                 const std::optional<HandOverBlock>& from_program);

// The block a program is started with. `carried` is the block a program
// handed back: its question file and the launcher's further fields go on.
HandOverBlock BlockToStart(const LauncherSettings& settings, const std::string& return_to,
                           const HandOverBlock& carried = {});

bool IsBbsModeWord(const std::string& mode_word);

}  // namespace kv
