// The launcher's settings: the identity lines, mode word, sound, colours
// and printer the user chose, kept in a small file under the user's
// config folder.
#pragma once

#include <functional>
#include <set>
#include <string>

namespace kv {

struct LauncherSettings {
  // What the launcher puts in the hand-over block: the two identity
  // lines, the mode word, the sound flag and the normal colours.
  std::string name;
  std::string site;
  std::string mode = "LOCAL";
  std::string sound = "Y";
  int foreground = 7;
  int background = 0;
  std::string printer = "LPT1.PRN";
  // Every judged answer goes to ANSWERS.LOG unless this is false; the
  // block carries it among the launcher's further fields.
  bool answer_log = true;

  bool operator==(const LauncherSettings&) const = default;
};

// Colours the programs can show: foreground 0..15 (16 added for
// blinking), background 0..7.
bool ColoursAllowed(int foreground, int background);

// $XDG_CONFIG_HOME/kv/settings, else ~/.config/kv/settings; "" when
// neither variable is set.
std::string DefaultSettingsPath();

// Replaces the file as a whole (temporary file in the same folder, then a
// rename), making its folder when needed. On failure the old file stays
// as it was and `error` says why.
bool SaveSettings(const std::string& path, const LauncherSettings& settings, std::string& error);

// Settings named by the keys of the settings file: "name", "site",
// "mode", "sound", "foreground", "background", "printer", "answer_log".
using SettingKeys = std::set<std::string, std::less<>>;

// The saved settings; a missing, unreadable or damaged file gives the
// defaults. A name or site with letters that code page 437 lacks is left
// empty rather than taken, since the report records could not hold it,
// and its key goes to `refused`.
LauncherSettings LoadSettings(const std::string& path, SettingKeys* refused = nullptr);

// What LoadSettings refused, as the user is told: "name", "site" or "name
// and site"; "" when it refused nothing.
std::string RefusedIdentity(const SettingKeys& refused);

// `shown` with the fields named in `keys` taken from `saved` instead: what
// is saved when those fields were given for this run only.
LauncherSettings WithSavedValues(LauncherSettings shown, const LauncherSettings& saved,
                                 const SettingKeys& keys);

// The file's text: one "key=value" line each, values percent-encoded;
// "answer_log=off" only when the log is off, so a file of the defaults
// stays as it was.
std::string SettingsText(const LauncherSettings& settings);
// The settings a text holds, or false when it is damaged; a name or site
// refused as by LoadSettings goes to `refused`.
bool ParseSettingsText(const std::string& text, LauncherSettings& settings, SettingKeys* refused = nullptr);

}  // namespace kv
