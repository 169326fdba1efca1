// The channel guard, line-list reading, files saved as UTF-8 and whole
// writes to a descriptor.
#include "console/file_helpers.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "console/file_layer.h"

namespace kv {

ChannelGuard::~ChannelGuard() {
  if (!open_) return;
  try {
    files_.Close(channel_);
  } catch (...) {
    // Already unwinding or closing after a failure: the first condition wins.
  }
}

void ChannelGuard::Close() {
  // Cleared before the call, so that if closing throws, the destructor does not close the channel
  // again.
  open_ = false;
  files_.Close(channel_);
}

// Gives the lowest channel not open but reserves nothing: open it before asking again, or the same
// number comes back.
int FirstFreeChannel(const FileLayer& files) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (!files.IsOpen(channel)) return channel;
  }
  throw FileError(FileCondition::FileAccessError, "no free channel");
}

std::optional<FileError> ForEachTextLine(FileLayer& files, const std::string& name,
                                         const std::function<bool(std::string&)>& take) {
  const int channel = FirstFreeChannel(files);
  files.OpenRead(name, channel);
  // Made only after OpenRead succeeds; a failed open throws to the caller instead of being
  // returned.
  ChannelGuard guard(files, channel);
  std::optional<FileError> failure;
  try {
    while (!files.AtEndOfFile(channel)) {
      std::string line = files.ReadFileLine(channel);
      if (!take(line)) break;
    }
  } catch (const FileError& error) {
    // Reading past the end just ends the loop; another condition is returned, after `take` has
    // already had the earlier lines.
    if (error.Condition() != FileCondition::EndOfFile) failure = error;
  }
  // Closed here because the destructor would swallow an error from closing.
  guard.Close();
  return failure;
}

TextFileLines ReadTextLines(FileLayer& files, const std::string& name, std::size_t limit) {
  TextFileLines read;
  read.failure = ForEachTextLine(files, name, [&read, limit](std::string& line) {
    if (read.lines.size() >= limit) return false;
    read.lines.push_back(std::move(line));
    // Stops at the limit without reading further: with limit 2, the second line returns false and
    // a third is never read.
    return read.lines.size() < limit;
  });
  return read;
}

bool TakeUtf8AsCp437(std::vector<std::string>& lines) {
  // Lines end at ASCII bytes, so the file is UTF-8 when every line is.
  bool high = false;
  for (const std::string& line : lines) {
    if (IsUtf8WithHighBytes(line)) {
      high = true;
    } else if (std::any_of(line.begin(), line.end(),
                           [](char c) { return static_cast<unsigned char>(c) > 127; })) {
      return false;
    }
  }
  // Lines are converted only after all have passed, so a false result leaves them untouched.
  if (!high) return false;
  for (std::string& line : lines) line = Utf8LineToCp437(line);
  return true;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this, a write that takes nothing would loop forever.
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace kv
