// The channel guard, line-list reading and whole writes to a descriptor.
#include "console/file_helpers.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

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
  open_ = false;
  files_.Close(channel_);
}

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
  ChannelGuard guard(files, channel);
  std::optional<FileError> failure;
  try {
    while (!files.AtEndOfFile(channel)) {
      std::string line = files.ReadFileLine(channel);
      if (!take(line)) break;
    }
  } catch (const FileError& error) {
    if (error.Condition() != FileCondition::EndOfFile) failure = error;
  }
  guard.Close();
  return failure;
}

TextFileLines ReadTextLines(FileLayer& files, const std::string& name, std::size_t limit) {
  TextFileLines read;
  read.failure = ForEachTextLine(files, name, [&read, limit](std::string& line) {
    if (read.lines.size() >= limit) return false;
    read.lines.push_back(std::move(line));
    return read.lines.size() < limit;
  });
  return read;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace kv
