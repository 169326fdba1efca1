// Directory listings of the directory and command screen, made inside the
// program: a typed pattern is matched here as a DOS wildcard and never
// handed to a command interpreter, so no reply of that screen can run a
// command by way of a pattern. The matching and the lines are pure; only
// ReadFolder and DirectoryListing look at the disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// No listing line reaches column 80, so none wraps onto a second row.
inline constexpr std::size_t kListingWidth = 79;

// One name of a folder.
struct FolderEntry {
  std::string name;  // as the disk holds it (bytes)
  std::uintmax_t size = 0;
  bool is_folder = false;

  bool operator==(const FolderEntry&) const = default;
};

// A name against a DOS wildcard, without regard to letter case: "*" takes
// any run of characters (dots included), "?" any one character. A pattern
// whose part after its last "." is only "*"s, or nothing ("*.*", "KV*.*",
// "*."), also takes a name without a dot that the part before matches.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// A pattern of fewer than 4 characters gets "*" added at its end.
std::string WithShortPatternStar(std::string_view pattern);

// What a pattern asks to list.
struct ListingRequest {
  std::string folder;   // up to its last "\" or "/", that one included; "" for here
  std::string pattern;  // the names to list ("*.*" when none is given)
  bool wide = false;    // "/W" at the end: names in columns

  bool operator==(const ListingRequest&) const = default;
};

// Reads a pattern as typed: blanks at both ends are dropped; a "/W" or
// "/w" at the end asks for the wide listing; a folder part may lead.
ListingRequest ParseListingRequest(std::string_view typed);

// The entries that match, sorted by name without regard to letter case.
// Names that begin with "." are left out unless the pattern begins so.
std::vector<FolderEntry> MatchingEntries(std::vector<FolderEntry> entries, std::string_view pattern);

// One line per entry (the name, then its size or "<DIR>"), then the count
// line.
std::vector<std::string> PlainListing(const std::vector<FolderEntry>& entries);
// The names in columns, row after row, folders in brackets, then the
// count line.
std::vector<std::string> WideListing(const std::vector<FolderEntry>& entries);
// The count of the files (folders not counted) and their bytes.
std::string ListingCountLine(const std::vector<FolderEntry>& entries);

// The entries of a folder on disk (a local path). Raises PathNotFound when
// it cannot be read as a folder.
std::vector<FolderEntry> ReadFolder(const std::string& local_path);

// The lines of the listing a typed pattern asks for: its folder resolved
// by the file layer's rules, a pattern without wildcards that names a
// folder lists that folder, a folder that cannot be read gives the one
// line "Path not found".
std::vector<std::string> DirectoryListing(std::string_view typed);

}  // namespace kv
