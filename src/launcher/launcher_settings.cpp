/*
 * Turns the launcher's settings into a small text of key=value lines and back, and keeps that text
 * in a file. SaveSettings writes what SettingsText builds; LoadSettings reads the whole file and
 * gives it to ParseSettingsText, which rejects a damaged text as a whole, so that the defaults
 * stand. A further setting needs its line in SettingsText, its branch in ParseSettingsText and its
 * line in WithSavedValues, all under the same key.
 */
#include "launcher/launcher_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "basics/text_encoding.h"
#include "handover/percent_encoding.h"

namespace kv {

namespace {

// The whole text must be a number: "7x" fails because the scan stops early, and an overflow fails
// by its error code. "-1" passes here and is stopped by ColoursAllowed.
std::optional<int> ParseColour(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Makes every missing folder on the way to `folder`.
bool MakeFolders(const std::string& folder, std::string& error) {
  // Starting at 1 steps over a leading slash: "/a/b" tries "/a", then "/a/b", where no slash is
  // left and the substring is the whole path. A part that already exists is no failure.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

// write may take only part of the text, so the rest is offered again; an interrupted call is
// repeated.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string RefusedIdentity(const SettingKeys& refused) {
  const bool name = refused.contains("name");
  const bool site = refused.contains("site");
  if (!name && !site) return {};
  return name && site ? "name and site" : name ? "name" : "site";
}

bool ColoursAllowed(int foreground, int background) {
  return foreground >= 0 && foreground <= 31 && background >= 0 && background <= 7;
}

std::string DefaultSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME. With an empty result LoadSettings
  // gives the defaults and SaveSettings refuses.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/kv/settings";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/kv/settings";
  return {};
}

std::string SettingsText(const LauncherSettings& settings) {
  std::string text;
  auto line = [&text](std::string_view key, std::string_view value) {
    text.append(key);
    text.push_back('=');
    text.append(PercentEncode(value));
    text.push_back('\n');
  };
  line("name", settings.name);
  line("site", settings.site);
  line("mode", settings.mode);
  line("sound", settings.sound);
  line("foreground", std::to_string(settings.foreground));
  line("background", std::to_string(settings.background));
  line("printer", settings.printer);
  if (!settings.answer_log) line("answer_log", "off");
  return text;
}

// Reads into `read`, which starts from the defaults, and assigns it only at the end: on false the
// caller's settings are untouched, though `refused` may already hold keys; on true a key the text
// lacks has its default.
bool ParseSettingsText(const std::string& text, LauncherSettings& settings, SettingKeys* refused) {
  LauncherSettings read;
  std::set<std::string, std::less<>> seen;
  // Split by hand: the C++ streams would set up their locale at every start.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(0, equals);
    const std::optional<std::string> value = PercentDecode(std::string_view(line).substr(equals + 1));
    // A key seen twice damages the whole text, even a refused name or an unknown key, since each
    // key is recorded before it is looked at.
    if (!value || !seen.insert(key).second) return false;
    if ((key == "name" || key == "site") && !HasCp437Form(*value)) {
      // Never stored: the records would hold "?" for the letters.
      if (refused != nullptr) refused->insert(key);
      continue;
    }
    if (key == "name") {
      read.name = *value;
    } else if (key == "site") {
      read.site = *value;
    } else if (key == "mode") {
      read.mode = *value;
    } else if (key == "sound") {
      if (*value != "Y" && *value != "N") return false;
      read.sound = *value;
    } else if (key == "foreground" || key == "background") {
      const std::optional<int> colour = ParseColour(*value);
      if (!colour) return false;
      (key == "foreground" ? read.foreground : read.background) = *colour;
    } else if (key == "printer") {
      read.printer = *value;
    } else if (key == "answer_log") {
      if (*value != "on" && *value != "off") return false;
      read.answer_log = *value == "on";
    }
    // Keys of a later version are passed over.
  }
  if (!ColoursAllowed(read.foreground, read.background)) return false;
  settings = read;
  return true;
}

LauncherSettings WithSavedValues(LauncherSettings shown, const LauncherSettings& saved,
                                 const SettingKeys& keys) {
  if (keys.contains("name")) shown.name = saved.name;
  if (keys.contains("site")) shown.site = saved.site;
  if (keys.contains("mode")) shown.mode = saved.mode;
  if (keys.contains("sound")) shown.sound = saved.sound;
  if (keys.contains("foreground")) shown.foreground = saved.foreground;
  if (keys.contains("background")) shown.background = saved.background;
  if (keys.contains("printer")) shown.printer = saved.printer;
  if (keys.contains("answer_log")) shown.answer_log = saved.answer_log;
  return shown;
}

LauncherSettings LoadSettings(const std::string& path, SettingKeys* refused) {
  LauncherSettings settings;
  if (path.empty()) return settings;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return settings;
  std::string text;
  char chunk[4096];
  ssize_t got;
  while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      // `settings` still holds the defaults here, as parsing waits for the whole file.
      return settings;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // Collected apart so that a text found damaged after a refused name leaves the caller's set
  // alone.
  SettingKeys refused_here;
  if (!ParseSettingsText(text, settings, &refused_here)) return LauncherSettings{};
  if (refused != nullptr) *refused = std::move(refused_here);
  return settings;
}

bool SaveSettings(const std::string& path, const LauncherSettings& settings, std::string& error) {
  if (path.empty()) {
    error = "no config folder (HOME is not set)";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  // For "/settings" the folder is empty and there is nothing to make; the temporary file then goes
  // in the root folder.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder, error)) return false;

  // The temporary file shares the folder because rename cannot cross file systems. mkstemp fills
  // in the X's in place, so this same string is the one later renamed or removed.
  std::string temporary = folder + "/.settings-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  std::string failure;
  // The contents are forced to disk before the rename, lest a crash leave the settings' name on an
  // incomplete file. errno is turned into text at once because later calls can change it.
  if (!WriteAll(fd, SettingsText(settings)) || ::fsync(fd) != 0) failure = std::strerror(errno);
  // Closes after a failed write too, and keeps the earlier reason.
  if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    error = path + ": " + failure;
    return false;
  }
  return true;
}

}  // namespace kv
