// Replacing a whole file on the local disk the way careful editors do, and
// clearing away what a replacement that was killed midway left behind.
//
// A replacement goes to the real file behind a symbolic link, in the real
// file's own folder, and keeps the file's identity: its owner, group, mode
// and hard links. A file its user may not write (no write permission, or no
// write bit at all) is refused with FileAccessError and left untouched.
// Where renaming a new file over the old one keeps all of that, it does
// (a temporary file in the same folder, flushed, given the old file's mode,
// owner and group, then renamed); where it cannot (a second hard link, a
// folder the user may not write, an owner or group the new file cannot
// get), the file is written in place after a safe copy of the old bytes.
// A failure leaves the old file whole; a kill leaves at most a temporary
// file or a safe copy, which ClearKilledRewrites removes (putting the old
// bytes back where the in-place write did not finish).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kv {

// The steps of a replacement, for tests that end one midway.
enum class ReplaceStep {
  TemporaryWritten,  // the new bytes are in the temporary file, not yet renamed
  SafeCopyWritten,   // the old bytes are in the safe copy, the file untouched
  HalfWrittenInPlace,  // the file holds part of the new bytes
  WrittenInPlace,    // the file holds the new bytes, the safe copy not yet removed
};
using ReplaceObserver = std::function<void(ReplaceStep)>;

// Replaces the file at the local path `path` (already resolved from the
// system's name) with `contents`. Raises FileError on failure, with the
// old file unchanged. A character device gets the contents as any write.
void ReplaceFileAt(const std::string& path, std::string_view contents,
                   const ReplaceObserver& observer = {});

// New contents given in pieces: the writer puts them, in order, through
// `put`. A replacement may call it more than once (to fingerprint the
// contents for a safe copy, then to write them); it puts the same bytes
// each time.
using ContentsPut = std::function<void(std::string_view piece)>;
using ContentsWriter = std::function<void(const ContentsPut& put)>;

// ReplaceFileAt for contents too large to hold beside what they are made
// from: the same steps, refusals and identity kept, the contents written
// piece by piece as the writer puts them.
void ReplaceFileInPieces(const std::string& path, const ContentsWriter& contents,
                         const ReplaceObserver& observer = {});

// ReplaceFileAt for one of many files written into one folder one after
// another: the caller clears the folder's killed rewrites before the first
// (ClearKilledRewrites) and syncs the folder after the last (SyncFolder),
// so each file costs one flush and no reading of the folder.
void ReplaceFileOfMany(const std::string& path, std::string_view contents);
// Makes the names in `folder` durable; a failure changes nothing.
void SyncFolder(const std::string& folder);

// The real file that `path` names: symbolic links followed (a relative
// target taken from the link's own folder), up to 40 of them, then
// FileAccessError. A dangling link gives the path it points to.
std::string FollowLinks(const std::string& path);

// Removes from `folder` the temporary files of replacements that were
// killed (no writer holds them any more) and settles their safe copies:
// where the in-place write finished the copy goes; where it did not, the
// old bytes are put back first. Only copies of the running user are
// settled, and only for a file in the same folder, except in the private
// folder below, whose copies may name a file anywhere. Failures change
// nothing and raise nothing.
void ClearKilledRewrites(const std::string& folder);

// The folder where safe copies go when the file's own folder cannot take
// them: $XDG_STATE_HOME/kv or ~/.local/state/kv, else kv-copies-UID in the
// temporary folder; the user's alone, made when `make` is true. Empty when
// there is none.
std::string PrivateCopyFolder(bool make = true);

// What every program of the system does first: clears what killed
// replacements left in the current folder and in the private folder.
void ClearKilledRewritesAtStart();

}  // namespace kv
