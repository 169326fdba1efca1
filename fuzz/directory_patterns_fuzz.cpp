// Fuzzes the directory screen's patterns: a fuzzed pattern matched against
// fuzzed names, as a typed listing request, and the directory screen run
// on fuzzed replies in a folder of those names. The wildcard match agrees
// with a plain reference matcher; the entries listed are exactly those
// that match, sorted, hidden ones left out; no listing line reaches column
// 80 and the count line closes every listing with the true count. The
// screen runs no command of its own: its command runner only records, and
// it is given a line only after a reply of "3" or "DOS".
//
// Input: one byte of flags (1: the directory task's own screen), the
// pattern up to a zero byte, the names (one a line, "/" and a size after a
// name making it that large, a name ending in "/" a folder) up to a zero
// byte, then the keys (see KeyOf).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "basics/capitals.h"
#include "console/scripted_backend.h"
#include "fuzz_input.h"
#include "writer/files/directory_listing.h"
#include "writer/files/dos_screen.h"
#include "writer_harness.h"

using namespace kv;

namespace {

constexpr std::size_t kMostNames = 64;
constexpr std::size_t kMostKeys = 400;

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A DOS wildcard by the book: a table of which pattern prefixes match which
// name prefixes.
bool ReferenceGlob(std::string_view pattern, std::string_view name) {
  std::vector<char> row(name.size() + 1, 0);
  row[0] = 1;
  for (const char p : pattern) {
    std::vector<char> next(name.size() + 1, 0);
    if (p == '*') {
      char reached = 0;
      for (std::size_t j = 0; j <= name.size(); ++j) next[j] = reached = static_cast<char>(reached | row[j]);
    } else {
      for (std::size_t j = 1; j <= name.size(); ++j) {
        next[j] = row[j - 1] && (p == '?' || Folded(p) == Folded(name[j - 1]));
      }
    }
    row = std::move(next);
  }
  return row[name.size()] != 0;
}

bool ReferenceMatch(std::string_view pattern, std::string_view name) {
  if (ReferenceGlob(pattern, name)) return true;
  const std::size_t dot = pattern.rfind('.');
  if (dot == std::string_view::npos || name.find('.') != std::string_view::npos) return false;
  const std::string_view extension = pattern.substr(dot + 1);
  if (extension.find_first_not_of('*') != std::string_view::npos) return false;
  return ReferenceGlob(pattern.substr(0, dot), name);
}

std::vector<FolderEntry> ParseNames(std::string_view text) {
  std::vector<FolderEntry> entries;
  for (const std::string& line : fuzz::Lines(text)) {
    if (entries.size() == kMostNames) break;
    FolderEntry entry;
    const std::size_t slash = line.find('/');
    entry.name = line.substr(0, slash);
    if (slash != std::string::npos) {
      const std::string size = line.substr(slash + 1);
      entry.is_folder = size.empty();
      for (const char c : size) {
        if (c >= '0' && c <= '9') entry.size = entry.size * 10 + static_cast<unsigned>(c - '0');
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void CheckListing(const std::vector<std::string>& lines, const std::vector<FolderEntry>& entries) {
  if (lines.empty() || lines.back() != ListingCountLine(entries)) fuzz::Finding("a listing without its count line");
  for (const std::string& line : lines) {
    if (line.size() > kListingWidth) fuzz::Finding("a listing line reaches column 80: \"" + line + "\"");
  }
  std::uintmax_t files = 0;
  for (const FolderEntry& entry : entries) files += entry.is_folder ? 0 : 1;
  if (std::stoull(lines.back().substr(0, 9)) != files) fuzz::Finding("a count line with the wrong count");
}

void CheckPatterns(std::string_view pattern, const std::vector<FolderEntry>& entries) {
  for (const FolderEntry& entry : entries) {
    if (MatchesWildcard(pattern, entry.name) != ReferenceMatch(pattern, entry.name)) {
      fuzz::Finding("\"" + std::string(pattern) + "\" matched \"" + entry.name + "\" wrongly");
    }
  }
  const std::string starred = WithShortPatternStar(pattern);
  if (starred.size() < 4 && starred.back() != '*') fuzz::Finding("a short pattern without its star");

  const ListingRequest request = ParseListingRequest(pattern);
  if (request.pattern.empty() || request.pattern.find_first_of("\\/") != std::string::npos) {
    fuzz::Finding("a listing request's pattern holds a folder");
  }
  if (!request.folder.empty() && request.folder.find_last_of("\\/") != request.folder.size() - 1) {
    fuzz::Finding("a listing request's folder does not end at a separator");
  }

  const std::vector<FolderEntry> listed = MatchingEntries(entries, request.pattern);
  const bool hidden_too = request.pattern.front() == '.';
  std::size_t expected = 0;
  for (const FolderEntry& entry : entries) {
    const bool hidden = !entry.name.empty() && entry.name.front() == '.' && !hidden_too;
    if (!hidden && ReferenceMatch(request.pattern, entry.name)) ++expected;
  }
  if (listed.size() != expected) fuzz::Finding("the entries listed are not those that match");
  for (std::size_t i = 1; i < listed.size(); ++i) {
    if (Capitals(listed[i - 1].name) > Capitals(listed[i].name)) fuzz::Finding("a listing out of order");
  }
  CheckListing(PlainListing(listed), listed);
  CheckListing(WideListing(listed), listed);
}

// Creates the entries in the folder, as far as the disk takes their names.
void MakeEntries(const fuzz::ScratchFolder& folder, const std::vector<FolderEntry>& entries) {
  for (const FolderEntry& entry : entries) {
    const std::string& name = entry.name;
    if (name.empty() || name == "." || name == ".." || name.size() > 200 ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
      continue;
    }
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(folder.File(name), ignored))) continue;
    if (entry.is_folder) {
      std::filesystem::create_directory(folder.File(name), ignored);
    } else {
      folder.Write(name, std::string(std::min<std::uintmax_t>(entry.size, 300), 'x'));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view pattern = input.Part();
  const std::vector<FolderEntry> entries = ParseNames(input.Part());
  const std::string_view key_bytes = input.Rest();

  CheckPatterns(pattern, entries);

  const fuzz::ScratchFolder folder(fuzz::ScratchFolder::Current::Enter);
  MakeEntries(folder, entries);
  // A typed request names no folder outside this one.
  if (pattern.find_first_of("\\/") == std::string_view::npos) {
    const std::vector<FolderEntry> here = ReadFolder(folder.Path());
    const std::vector<std::string> lines = DirectoryListing(pattern);
    const ListingRequest request = ParseListingRequest(pattern);
    if (lines.size() == 1 && lines.front() != ListingCountLine({})) {
      // A name without wildcards may name a folder, which is listed instead.
    } else if (!request.wide && request.pattern.find_first_of("*?") != std::string::npos &&
               lines.size() != MatchingEntries(here, request.pattern).size() + 1) {
      fuzz::Finding("a listing of another length than the names that match");
    }
    for (const std::string& line : lines) {
      if (line.size() > kListingWidth) fuzz::Finding("a listing line reaches column 80");
    }
  }

  std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  fuzz::WriterOnScript writer(*files);
  WriterProgram& program = writer.program;
  program.menu_text = fuzz::ShippedMenu();
  program.task_code = (flags & 1) != 0 ? TaskCode::Directory : TaskCode::SelectAndPool;
  writer.QueueKeys(key_bytes, kMostKeys);
  try {
    DosScreen(program);
  } catch (const ScriptExhausted&) {
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("the directory screen failed: ") + error.what());
  }
  // A command line is asked for only after "3" or "DOS".
  const std::string_view typed = key_bytes.substr(0, kMostKeys);
  if (typed.find_first_of("3Dd") == std::string_view::npos && !writer.runner.lines.empty()) {
    fuzz::Finding("a command ran without being asked for");
  }
  return 0;
}
