// Text files and devices on numbered channels, and the two safe ways of
// writing that shared folders need. Every failure raises a FileError with
// its named condition.
//
// Text files are code page 437 byte strings. Reading accepts CR LF, a
// bare LF and, in a file whose first line ends so, a bare CR; writing ends
// every line with CR LF. Both "\" and "/" separate
// folders; a name not found as written is looked for without regard to
// letter case in its folder. Files are opened without waiting: one to read
// must be a regular file, one to write may also be a character device; a
// FIFO, a socket or a folder raises FileAccessError at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basics/file_stamp.h"
#include "basics/safe_replace.h"

namespace kv {

inline constexpr int kChannelCount = 4;  // channels 1..4

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // Open a channel; the channel must not be open already.
  virtual void OpenRead(const std::string& name, int channel) = 0;
  virtual void OpenWrite(const std::string& name, int channel) = 0;
  virtual void OpenAppend(const std::string& name, int channel) = 0;
  // Opens for reading a file that an untrusted user named, beneath one of
  // `folders` in one step (see open_beneath.h): a name that leads to
  // nothing, or out of the folders by a link, raises FileNotFound; a
  // complete path, a "..", or what is not a regular file FileAccessError.
  // A layer without a disk refuses those names and opens the rest.
  virtual void OpenReadBeneath(const std::string& name, const std::vector<std::string>& folders,
                               int channel);
  // The next line without its line end; EndOfFile past the last line.
  virtual std::string ReadFileLine(int channel) = 0;
  virtual bool AtEndOfFile(int channel) = 0;
  // Writes bytes as they stand on a channel opened for writing.
  virtual void WriteText(int channel, std::string_view text) = 0;
  // Writes the text and CR LF.
  void WriteLine(int channel, std::string_view text);
  // Flushes and closes; a failure to flush raises its condition.
  virtual void Close(int channel) = 0;
  virtual void CloseAll() = 0;
  virtual bool IsOpen(int channel) const = 0;

  virtual void DeleteFile(const std::string& name) = 0;
  virtual bool FileExists(const std::string& name) = 0;
  // Whether the names are files of the local disk (see folder_writing.h).
  virtual bool OnLocalDisk() const { return false; }

  // Replaces a whole file: a temporary file in the same folder, flushed to
  // disk, then renamed over the old one. A failure leaves the old file
  // whole and raises the condition. Temporary files that ended rewrites of
  // the same file left behind are removed first (see file_helpers.h).
  virtual void ReplaceFile(const std::string& name, std::string_view contents) = 0;
  // Appends one record (whole lines, CR LF included) in one write under an
  // exclusive lock; when the file is new or empty, `heading` is written
  // first under the same lock, and when its last line has no line end, the
  // line end is.
  virtual void AppendRecord(const std::string& name, std::string_view record,
                            std::string_view heading = {}) = 0;
  // The same for a log that nobody edits by hand: a last line without its
  // line end can only be an append cut short by a killed program, and is
  // taken away under the lock before the record is written, so the log
  // holds whole lines only. A layer without locks appends as AppendRecord.
  virtual void AppendLogRecord(const std::string& name, std::string_view record,
                               std::string_view heading = {}) {
    AppendRecord(name, record, heading);
  }

  // The whole file as it stands, read under a shared lock, so a record
  // being appended is never seen half written. A layer without locks
  // reads it line by line through a free channel.
  virtual std::string ReadWholeFile(const std::string& name);
  // Rewrites a shared file under its exclusive lock: reads the contents as
  // they stand, hands them to `make_new_contents` and puts what it returns
  // in place of the file (a temporary file, flushed, renamed over the old
  // one) before the lock is let go, so no append made meanwhile is lost
  // and an append never goes to the replaced file. A missing file raises
  // FileNotFound. A layer without locks reads and replaces the file
  // without them.
  virtual void RewriteUnderLock(
      const std::string& name,
      const std::function<std::string(std::string_view current)>& make_new_contents);

  // RewriteUnderLock for a file too large to hold twice: under the same
  // lock, `make_new_contents` reads the file as it stands through
  // `next_piece` (each piece good until the next call; an empty one at the
  // end) and returns the writer of the new contents, which replace the
  // file as ReplaceFile would, written piece by piece. A layer that does
  // not read in pieces hands the whole file over as one piece, through
  // RewriteUnderLock.
  using NextPiece = std::function<std::string_view()>;
  virtual void RewriteUnderLockInPieces(
      const std::string& name,
      const std::function<ContentsWriter(const NextPiece& next_piece)>& make_new_contents);

  // The stamp of the file as it stands on the disk now (a link is
  // followed to its real file), or none when there is no such file or it
  // cannot be read. A layer whose files are not on the disk has none for
  // any name, so a check of its files never finds a change.
  virtual std::optional<FileStamp> Stamp(const std::string& name);
};

// The real file layer on the local disk, relative to the current folder.
std::unique_ptr<FileLayer> MakeDiskFileLayer();

}  // namespace kv
