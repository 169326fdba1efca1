/*
 * Turns a typed directory pattern into finished screen lines. DirectoryListing drives the path:
 * the text is split into folder, name pattern and layout, the folder is resolved and read, the
 * entries are filtered and sorted, and one of two layouts makes the lines, each closing with the
 * count line. Names are measured in screen columns, not bytes, before they are cut or padded. The
 * helpers share no state; a folder that cannot be opened travels as a FileError and becomes a
 * one-line listing.
 */
#include "writer/files/directory_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"
#include "basics/unicode_text.h"

namespace kv {
namespace {

// Letter case as Capitals folds it: a to z only.
char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "*" and "?" over the whole name; after a "*" that fails further on, the
// match is tried again one character later (no recursion).
bool Glob(std::string_view pattern, std::string_view name) {
  // "*.TXT" against "A.B.TXT": the star first takes nothing, then "A"; the first "." matches but
  // "B" does not match "T", so the star grows to "A.B" and the rest fits.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_name = 0;
  while (n < name.size()) {
    // Tested before the plain comparison, so a "*" in the pattern is a wildcard even where the
    // name itself holds one.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // Only the latest "*" is retried; what stood before it has matched already and stays
      // settled.
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool HasWildcard(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

// The columns a name takes on the screen (a wide character two).
std::size_t Columns(std::string_view text) { return static_cast<std::size_t>(GlyphTextWidth(text)); }

// A text cut to `width` columns between whole characters, a cut one
// ending in "~".
std::string Fitted(std::string_view text, std::size_t width) {
  if (Columns(text) <= width) return std::string(text);
  // One column is held back for the "~", so the result never exceeds `width`.
  return std::string(FitGlyphColumns(text, static_cast<int>(width) - 1)) + "~";
}

// `text` and blanks after it up to `columns` columns.
void PadTo(std::string& text, std::size_t columns) {
  // Text already at or past the column stays as it is; the test also keeps the unsigned
  // subtraction from wrapping.
  const std::size_t taken = Columns(text);
  if (taken < columns) text.append(columns - taken, ' ');
}

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string aligned(width > text.size() ? width - text.size() : 0, ' ');
  aligned += text;
  return aligned;
}

// The plain listing: the name in a column of 40 (a longer one pushes the
// size along), the size or "<DIR>" right-aligned in 14.
constexpr std::size_t kNameColumn = 40;
constexpr std::size_t kSizeColumn = 14;
// The wide listing: columns of at least 16, five to a line at most.
constexpr std::size_t kWideColumn = 16;

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // "*.*" against "README" fails here for want of a dot; the part before the dot, "*", is then
  // tried alone and matches. "*.T*" gets no second try, since its extension asks for a letter.
  if (Glob(pattern, name)) return true;
  const std::size_t dot = pattern.rfind('.');
  if (dot == std::string_view::npos || name.find('.') != std::string_view::npos) return false;
  const std::string_view extension = pattern.substr(dot + 1);
  if (extension.find_first_not_of('*') != std::string_view::npos) return false;
  return Glob(pattern.substr(0, dot), name);
}

std::string WithShortPatternStar(std::string_view pattern) {
  std::string result(pattern);
  // "KV" becomes "KV*" and an empty pattern "*". "*.*" becomes "*.**", which still matches the
  // same names.
  if (result.size() < 4) result += '*';
  return result;
}

ListingRequest ParseListingRequest(std::string_view typed) {
  const auto trim = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A blank text must leave here, since substr from npos would throw.
    if (first == std::string_view::npos) return std::string_view();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  std::string_view text = trim(typed);
  ListingRequest request;
  // Taken off before the folder is split, or its "/" would pass for the last separator: "KV\*.DAT
  // /W" would give the pattern "W".
  if (text.size() >= 2 && text[text.size() - 2] == '/' && Folded(text.back()) == 'W') {
    request.wide = true;
    text = trim(text.substr(0, text.size() - 2));
  }
  const std::size_t separator = text.find_last_of("\\/");
  if (separator != std::string_view::npos) {
    // "KV\*.DAT" gives the folder "KV\" and the pattern "*.DAT"; "KV\" alone leaves no name and
    // lists "*.*".
    request.folder = std::string(text.substr(0, separator + 1));
    text.remove_prefix(separator + 1);
  }
  request.pattern = text.empty() ? "*.*" : std::string(text);
  return request;
}

std::vector<FolderEntry> MatchingEntries(std::vector<FolderEntry> entries, std::string_view pattern) {
  const bool hidden_too = !pattern.empty() && pattern.front() == '.';
  std::erase_if(entries, [&](const FolderEntry& entry) {
    if (!hidden_too && !entry.name.empty() && entry.name.front() == '.') return true;
    return !MatchesWildcard(pattern, entry.name);
  });
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const std::string folded_a = Capitals(a.name);
    const std::string folded_b = Capitals(b.name);
    // Names that differ only in case fall back to byte order, so the result does not depend on the
    // order the disk gave: "A.TXT" comes before "a.txt".
    return folded_a != folded_b ? folded_a < folded_b : a.name < b.name;
  });
  return entries;
}

std::string ListingCountLine(const std::vector<FolderEntry>& entries) {
  std::uintmax_t files = 0;
  std::uintmax_t bytes = 0;
  for (const FolderEntry& entry : entries) {
    if (entry.is_folder) continue;
    ++files;
    bytes += entry.size;
  }
  return RightAligned(std::to_string(files), 9) + " file(s)" + RightAligned(std::to_string(bytes), 15) +
         " bytes";
}

std::vector<std::string> PlainListing(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> lines;
  for (const FolderEntry& entry : entries) {
    const std::string size = entry.is_folder ? "<DIR>" : std::to_string(entry.size);
    const std::size_t size_width = std::max(kSizeColumn, size.size());
    // With a size of 14 columns the name may take 64. A name that long is padded to 65, and the
    // size ends at column 79; a short name is padded to 40 and its size ends at 54.
    std::string line = Fitted(entry.name, kListingWidth - 1 - size_width);
    PadTo(line, std::max(kNameColumn, Columns(line) + 1));
    line += RightAligned(size, size_width);
    lines.push_back(std::move(line));
  }
  lines.push_back(ListingCountLine(entries));
  return lines;
}

std::vector<std::string> WideListing(const std::vector<FolderEntry>& entries) {
  // Each column is two wider than the longest name shown in it, so that
  // names never touch; a line of them stays short of column 80.
  std::vector<std::string> names;
  std::size_t longest = 0;
  for (const FolderEntry& entry : entries) {
    std::string name = entry.is_folder ? "[" + entry.name + "]" : entry.name;
    // Cut to 77, so that with its two blanks a column is at most 79 wide and the division below
    // gives at least one per line.
    names.push_back(Fitted(name, kListingWidth - 2));
    longest = std::max(longest, Columns(names.back()));
  }
  const std::size_t width = std::max(kWideColumn, longest + 2);
  // The added 1 counts on the last column's two blanks never being written. A longest name of 14
  // gives width 16 and five columns, the last ending at 64 + 14 = 78; one of 20 gives width 22 and
  // three columns.
  const std::size_t per_line = std::max<std::size_t>(1, (kListingWidth + 1) / width);
  std::vector<std::string> lines;
  for (std::size_t first = 0; first < names.size(); first += per_line) {
    std::string line;
    for (std::size_t i = first; i < std::min(names.size(), first + per_line); ++i) {
      // Padding goes in before a name, not after it, so lines carry no trailing blanks.
      PadTo(line, (i - first) * width);
      line += names[i];
    }
    lines.push_back(std::move(line));
  }
  lines.push_back(ListingCountLine(entries));
  return lines;
}

std::vector<FolderEntry> ReadFolder(const std::string& local_path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(local_path.empty() ? "." : local_path, error);
  if (error) throw FileError(FileCondition::PathNotFound, local_path);
  std::vector<FolderEntry> entries;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    FolderEntry entry;
    entry.name = it->path().filename().string();
    // Kept apart from `error`, so one entry that cannot be examined does not end the loop.
    std::error_code ignored;
    entry.is_folder = it->is_directory(ignored);
    if (!entry.is_folder) {
      const std::uintmax_t size = it->file_size(ignored);
      // On failure file_size gives the largest value of its type, which would spoil the byte
      // total.
      entry.size = ignored ? 0 : size;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::string> DirectoryListing(std::string_view typed) {
  ListingRequest request = ParseListingRequest(typed);
  try {
    std::string folder = request.folder.empty() ? std::string(".") : ResolvePath(request.folder);
    // A pattern without wildcards that names no folder stays as it is and is matched as a single
    // file name.
    if (!HasWildcard(request.pattern)) {
      // "DIR NAME" of a folder lists what the folder holds.
      const std::string named = ResolvePath(request.folder + request.pattern);
      std::error_code error;
      if (std::filesystem::is_directory(named, error)) {
        folder = named;
        request.pattern = "*.*";
      }
    }
    std::vector<FolderEntry> entries = MatchingEntries(ReadFolder(folder), request.pattern);
    return request.wide ? WideListing(entries) : PlainListing(entries);
  } catch (const FileError&) {
    return {ConditionDescription(FileCondition::PathNotFound)};
  }
}

}  // namespace kv
