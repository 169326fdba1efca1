// Helpers over the file layer that many readers and writers share: a guard
// that closes a channel when a reading leaves early, the reading of a
// line-list file (catalogue, graph templates) on a free channel, the
// reading of files saved as UTF-8, and the work on descriptors below the
// layer: opening without waiting and writing every byte.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basics/text_encoding.h"
#include "basics/file_condition.h"

namespace kv {

class FileLayer;

// Closes a channel when the work on it leaves early by an exception. The
// normal path calls Close() itself, so that a failure to flush is seen.
class ChannelGuard {
 public:
  ChannelGuard(FileLayer& files, int channel) : files_(files), channel_(channel) {}
  ChannelGuard(const ChannelGuard&) = delete;
  ChannelGuard& operator=(const ChannelGuard&) = delete;
  // Closes the channel quietly when Close() has not run: the condition that
  // ended the work early is the one that counts.
  ~ChannelGuard();
  // Closes the channel now; a failure to flush raises its condition.
  void Close();

 private:
  FileLayer& files_;
  int channel_;
  bool open_ = true;
};

// The lowest channel that is not open; FileAccessError when all are.
int FirstFreeChannel(const FileLayer& files);

inline constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();

struct TextFileLines {
  std::vector<std::string> lines;  // in file order, without line ends
  // The condition that ended the reading before the end of the file or the
  // limit, if one did; the lines read before it are kept above.
  std::optional<FileError> failure;
};

// Opens `name` for reading on a free channel and hands its lines to
// `take` in order until `take` returns false or the file ends. A condition
// while reading ends the reading and is returned; the end of the file is
// no condition. A file that cannot be opened raises its condition (nothing
// is open then). The channel is closed whatever happens.
std::optional<FileError> ForEachTextLine(FileLayer& files, const std::string& name,
                                         const std::function<bool(std::string&)>& take);

// The first `limit` lines of a text file (all of them for kAllLines), the
// same way: a missing file raises, a short file gives fewer lines, and a
// condition while reading keeps the lines before it.
TextFileLines ReadTextLines(FileLayer& files, const std::string& name, std::size_t limit = kAllLines);

// The lines of one file that may have been saved as UTF-8 by a modern
// editor: when together they are well-formed UTF-8 and hold a byte above
// 127, each becomes code page 437 (nearest letters for those the table
// lacks, Utf8LineToCp437) and true is returned. Any other file, code page
// 437 above all, stays byte for byte.
bool TakeUtf8AsCp437(std::vector<std::string>& lines);
// The same for a whole file's lines, telling the encoding it was read in:
// a byte order mark at the start says UTF-8 with its mark (and is no part
// of the first line); then UTF-8 as TakeUtf8AsCp437 finds it; else code
// page 437.
TextEncoding TakeFileLinesAsCp437(std::vector<std::string>& lines);
// The lines of a whole file in the system's UTF-8 text, telling the
// encoding they were read in (found as TakeFileLinesAsCp437 finds it, the
// byte order mark no part of the first line): code page 437 lines are
// decoded (DecodeLine), UTF-8 lines stay as they are.
TextEncoding TakeFileLinesAsUtf8(std::vector<std::string>& lines);

// Writes every byte to a descriptor, going on after partial writes and
// interruptions. Returns 0, or the errno of the write that failed.
int WriteAll(int fd, const char* data, std::size_t size);

// Reads from `fd` to its end into `contents` (kept, appended to). Returns
// 0, or the errno of the read that failed.
int ReadToEnd(int fd, std::string& contents);

// Asks the system to back a large buffer (a records file held whole, its
// table) with large pages: a hundred megabytes then take a few hundred
// page faults instead of tens of thousands. A hint only; small buffers
// and systems without it are left as they are.
void AdviseLargePages(const void* data, std::size_t size);

// True when the two names are the same but for ASCII letter case.
bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b);

// What an opened file may be: a regular file, or also a character device
// (a printer port, /dev/null, /dev/full).
enum class OpenedKind { RegularFile, FileOrDevice };

// Opens `path` with `flags` (O_CLOEXEC and O_NOCTTY added, created with
// mode 0666 less the umask) without waiting for anything: a FIFO with no
// one at its other end, a device that blocks. Keeps the descriptor only
// when it is of `kind`. Returns it, or -1 with `error` set to the errno of
// the failed open, or to 0 when the file is of another kind (a folder, a
// FIFO, a socket). Opened for writing, the descriptor blocks again as
// usual; opened for reading it never waits, so that a special file that
// looks regular (a kernel log) fails with EAGAIN instead of stopping the
// program.
int OpenWithoutWaiting(const std::string& path, int flags, OpenedKind kind, int& error);

// What ends the last line of a regular file (open for reading, of `mode`
// and `size`) that has no line end: "\r\n", or "\n" after a lone carriage
// return; nothing when the line is ended or the file is empty or no file.
std::string_view MissingLineEnd(int fd, unsigned mode, long long size);

// A replacement's own file of the older name form (without its writer's
// process id) older than this was left by one that was ended midway; a
// running replacement writes its own within seconds.
inline constexpr std::chrono::minutes kStaleTemporaryAge{5};

}  // namespace kv
