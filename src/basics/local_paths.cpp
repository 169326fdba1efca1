// The system's names turned into local paths: "\\" or "/" between folders,
// a drive letter of no meaning, each part looked up in its code page 437
// form and without regard to letter case when the name as written does not
// exist.
#include "basics/local_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/text_encoding.h"

namespace kv {
namespace {

[[noreturn]] void Raise(FileCondition condition, const std::string& detail) {
  throw FileError(condition, detail);
}

std::string JoinPath(const std::string& folder, const std::string& part) {
  if (folder.empty()) return part;
  if (folder.back() == '/') return folder + part;
  return folder + "/" + part;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The first entry of `folder` (in sorted order) whose name matches one of
// `forms` without regard to ASCII letter case; a folder when `want_folder`.
std::string FindIgnoringCase(const std::string& folder, const std::vector<std::string>& forms,
                             bool want_folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entry_name = entry->d_name;
    const auto matching = [&entry_name](const std::string& form) {
      return AsciiEqualIgnoringCase(entry_name, form);
    };
    if (std::none_of(forms.begin(), forms.end(), matching)) continue;
    if (want_folder && !IsFolder(JoinPath(folder, entry_name))) continue;
    matches.push_back(entry_name);
  }
  ::closedir(dir);
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

// The entry of `folder` that stands for `part` when the part as written
// is not there: one of its other forms exactly, else any form without
// regard to letter case; "" when there is none.
std::string FindOnDisk(const std::string& folder, const std::string& part, bool want_folder) {
  const std::vector<std::string> forms = DiskNameForms(part);
  struct stat info {};
  for (std::size_t k = 1; k < forms.size(); ++k) {
    if (::lstat(JoinPath(folder, forms[k]).c_str(), &info) == 0) return forms[k];
  }
  return FindIgnoringCase(folder, forms, want_folder);
}

}  // namespace

std::vector<std::string> DiskNameForms(std::string_view part) {
  std::vector<std::string> forms{std::string(part)};
  if (!HasCp437Form(part)) return forms;
  std::string bytes = EncodeLine(part, TextEncoding::Cp437);
  if (bytes != part) forms.push_back(std::move(bytes));
  return forms;
}

bool IsCompletePath(std::string_view name) {
  return name.find(':') != std::string_view::npos ||
         (!name.empty() && (name.front() == '/' || name.front() == '\\'));
}

std::string ResolvePath(std::string_view name) {
  if (name.empty()) Raise(FileCondition::BadFileName, "empty name");
  if (name.find('\0') != std::string_view::npos) {
    Raise(FileCondition::BadFileName, "name holds a NUL byte");
  }
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  // A drive letter has no meaning here: "C:\X" is taken from the root,
  // "C:X" from the current folder.
  const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
    path.erase(0, 2);
    if (path.empty()) path = ".";
  }

  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT) return path;

  // Not there as written: correct each missing part by letter case.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::string resolved = path.front() == '/' ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    std::string candidate = JoinPath(resolved, part);
    if (part == "." || part == ".." || ::lstat(candidate.c_str(), &info) == 0) {
      resolved = std::move(candidate);
      continue;
    }
    const std::string match = FindOnDisk(resolved, part, !last);
    if (match.empty()) {
      // Keep the rest as written, so opening it names the right condition.
      for (std::size_t j = i; j < parts.size(); ++j) resolved = JoinPath(resolved, parts[j]);
      break;
    }
    resolved = JoinPath(resolved, match);
  }
  if (path.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace kv
