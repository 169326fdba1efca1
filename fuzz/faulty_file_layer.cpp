/*
 * Makes chosen calls to another file layer fail, and checks that whole-file writes either take
 * full effect or change nothing. Each byte of the plan is one fault: its upper five bits say how
 * many counted calls pass first, its low three bits pick the condition. `MaybeFail` counts the
 * calls and throws before the inner layer is reached, or arms a channel so that a later
 * `ReadFileLine` fails. `Watched` compares the file on disk before and after a write, and
 * `written_` keeps the contents last seen for each real path.
 */
#include "faulty_file_layer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "basics/file_condition.h"
#include "basics/local_paths.h"
#include "fuzz_input.h"

namespace kv::fuzz {

namespace {

// The conditions each kind of call meets on a real disk, picked by the low
// three bits of a fault.
constexpr FileCondition kOpenFaults[] = {FileCondition::FileNotFound, FileCondition::PathNotFound,
                                         FileCondition::FileAccessError, FileCondition::DiskNotReady,
                                         FileCondition::DeviceFault};
// An open for reading that goes through, with a line of its channel
// failing: the lines read before it, for the three remaining picks.
constexpr int kLinesBeforeFault[] = {1, 3, 11};
// Eight entries, one for each selector, with repeats as weights: a full disk comes up for three of
// the eight and refused access for two.
constexpr FileCondition kWriteFaults[] = {FileCondition::DiskFull,     FileCondition::FileAccessError,
                                          FileCondition::DeviceFault,  FileCondition::DiskNotReady,
                                          FileCondition::PathNotFound, FileCondition::DiskFull,
                                          FileCondition::DiskFull,     FileCondition::FileAccessError};
// With four entries, selectors 4 to 7 wrap round to the first four, so each condition is equally
// likely.
constexpr FileCondition kDeleteFaults[] = {FileCondition::FileAccessError, FileCondition::FileNotFound,
                                           FileCondition::PathNotFound, FileCondition::DiskNotReady};
constexpr FileCondition kReadFaults[] = {FileCondition::FileNotFound, FileCondition::DeviceFault,
                                         FileCondition::FileAccessError, FileCondition::DiskNotReady};

// Gives 0 to 31. The cast matters where `char` is signed: a byte of 0x80 or more would otherwise
// give a negative gap.
long long Gap(char fault) { return static_cast<unsigned char>(fault) >> 3; }

template <std::size_t N>
FileCondition Pick(const FileCondition (&conditions)[N], unsigned selector) {
  return conditions[selector % N];
}

// What an append leaves: the heading first in a new or empty file, a line
// end after a last line without one, then the record.
std::string Appended(const std::optional<std::string>& before, std::string_view record,
                     std::string_view heading) {
  // A missing file and an empty one are treated alike. The result must match the inner layer's
  // append byte for byte, because `Watched` compares the two.
  std::string after = before.value_or(std::string());
  if (after.empty()) {
    after.append(heading);
  } else if (after.back() == '\r') {
    // Completes a line end cut in half, where a full "\r\n" would leave a second "\r".
    after += '\n';
  } else if (after.back() != '\n') {
    after += "\r\n";
  }
  after.append(record);
  return after;
}

// Guards the indexing of `line_faults_`, which uses the channel number directly, so slot 0 goes
// unused.
bool ValidChannel(int channel) { return channel >= 1 && channel <= kChannelCount; }

}  // namespace

// Nothing means no regular file or one that cannot be opened, which keeps a missing file distinct
// from an empty one. Binary mode keeps line ends as they are on disk.
std::optional<std::string> FileContents(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FaultyFileLayer::FaultyFileLayer(FileLayer& inner, std::string_view plan) : inner_(inner), plan_(plan) {
  if (!plan_.empty()) fault_at_ = 1 + Gap(plan_.front());
}

// With a plan of 0x1A, 0x05, the first fault is due at count 1 + 3 = 4 with selector 2, which for
// an open to read is `FileAccessError`. The second byte has gap 0, so it falls due at count 5; its
// selector 5 lets an open to read through and fails the channel after one line.
void FaultyFileLayer::MaybeFail(Call call, std::optional<int>* line_fault) {
  ++calls_;
  if (calls_ != fault_at_) return;
  const unsigned selector = static_cast<unsigned char>(plan_[next_fault_++]) & 7u;
  // After the last byte, -1 is a count that the rising `calls_` does not meet, so no more faults
  // come and `plan_` is not read past its end.
  fault_at_ = next_fault_ < plan_.size() ? calls_ + 1 + Gap(plan_[next_fault_]) : -1;
  // A line fault is counted here, when it is armed, even if the channel is closed before the line
  // is reached.
  ++injected_;
  switch (call) {
    case Call::kOpenRead:
      if (selector >= std::size(kOpenFaults) && line_fault != nullptr) {
        *line_fault = kLinesBeforeFault[selector - std::size(kOpenFaults)];
        return;
      }
      throw FileError(Pick(kOpenFaults, selector), "injected");
    case Call::kOpenWrite:
    case Call::kWrite:
      throw FileError(Pick(kWriteFaults, selector), "injected");
    case Call::kDelete:
      throw FileError(Pick(kDeleteFaults, selector), "injected");
    case Call::kReadWhole:
      throw FileError(Pick(kReadFaults, selector), "injected");
  }
}

// An empty result means the name cannot be resolved, and callers then skip their checks. Different
// spellings of one file give the same path, and so one entry in `written_`.
std::string FaultyFileLayer::RealPath(const std::string& name) const {
  try {
    const std::string local = ResolvePath(name);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(local, error);
    if (error) return {};
    const std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
    return error ? std::string() : real.string();
  } catch (const FileError&) {
    return {};
  }
}

// `expect` is called only after `write` has returned; `RewriteUnderLock` depends on this, as its
// expected text is made during the write.
void FaultyFileLayer::Watched(const std::string& name,
                              const std::function<std::string(const std::optional<std::string>&)>& expect,
                              const std::function<void()>& write) {
  const std::string path = RealPath(name);
  const std::optional<std::string> before = FileContents(path);
  try {
    write();
  } catch (...) {
    if (!path.empty() && FileContents(path) != before) {
      Finding("a write that failed changed the file \"" + name + "\"");
    }
    // Passed on unchanged, so the program under test meets the inner layer's own failure.
    throw;
  }
  if (path.empty()) return;
  const std::optional<std::string> after = FileContents(path);
  if (after != expect(before)) Finding("a write left the file \"" + name + "\" torn");
  written_[path] = after;
}

void FaultyFileLayer::OpenRead(const std::string& name, int channel) {
  std::optional<int> line_fault;
  MaybeFail(Call::kOpenRead, &line_fault);
  inner_.OpenRead(name, channel);
  // Stored only once the open has succeeded, so a failed open arms nothing. Storing an empty value
  // also clears what an earlier file left on the channel.
  if (ValidChannel(channel)) line_faults_[static_cast<std::size_t>(channel)] = line_fault;
}

void FaultyFileLayer::OpenReadBeneath(const std::string& name, const std::vector<std::string>& folders,
                                      int channel) {
  std::optional<int> line_fault;
  MaybeFail(Call::kOpenRead, &line_fault);
  inner_.OpenReadBeneath(name, folders, channel);
  if (ValidChannel(channel)) line_faults_[static_cast<std::size_t>(channel)] = line_fault;
}

void FaultyFileLayer::OpenWrite(const std::string& name, int channel) {
  MaybeFail(Call::kOpenWrite);
  inner_.OpenWrite(name, channel);
}

void FaultyFileLayer::OpenAppend(const std::string& name, int channel) {
  MaybeFail(Call::kOpenWrite);
  inner_.OpenAppend(name, channel);
}

// A count of 3 lets three lines through and fails the fourth. A channel that is not open keeps its
// count, and the inner layer answers the call.
std::string FaultyFileLayer::ReadFileLine(int channel) {
  if (ValidChannel(channel)) {
    std::optional<int>& lines_left = line_faults_[static_cast<std::size_t>(channel)];
    if (lines_left && inner_.IsOpen(channel)) {
      if (*lines_left == 0) {
        // Cleared before the throw, so the fault strikes once and a further read goes to the inner
        // layer.
        lines_left.reset();
        throw FileError(FileCondition::DeviceFault, "injected");
      }
      --*lines_left;
    }
  }
  return inner_.ReadFileLine(channel);
}

void FaultyFileLayer::Close(int channel) {
  // A fault still waiting must not carry over to the next file opened on this channel.
  if (ValidChannel(channel)) line_faults_[static_cast<std::size_t>(channel)].reset();
  inner_.Close(channel);
}

void FaultyFileLayer::CloseAll() {
  line_faults_ = {};
  inner_.CloseAll();
}

void FaultyFileLayer::DeleteFile(const std::string& name) {
  MaybeFail(Call::kDelete);
  // Resolved before the delete: if the name is a link, it would no longer lead to the same path
  // once removed.
  const std::string path = RealPath(name);
  inner_.DeleteFile(name);
  if (!path.empty()) written_[path] = FileContents(path);
}

void FaultyFileLayer::ReplaceFile(const std::string& name, std::string_view contents) {
  MaybeFail(Call::kWrite);
  Watched(
      name, [&](const std::optional<std::string>&) { return std::string(contents); },
      [&] { inner_.ReplaceFile(name, contents); });
  // Reached only when the write succeeded and passed its check. `replaced_` keeps every such
  // replacement in order under the name as given, while `written_` holds just the latest state.
  replaced_.emplace_back(name, std::string(contents));
}

void FaultyFileLayer::AppendRecord(const std::string& name, std::string_view record,
                                   std::string_view heading) {
  MaybeFail(Call::kWrite);
  Watched(
      name, [&](const std::optional<std::string>& before) { return Appended(before, record, heading); },
      [&] { inner_.AppendRecord(name, record, heading); });
}

std::string FaultyFileLayer::ReadWholeFile(const std::string& name) {
  MaybeFail(Call::kReadWhole);
  return inner_.ReadWholeFile(name);
}

void FaultyFileLayer::RewriteUnderLock(
    const std::string& name, const std::function<std::string(std::string_view current)>& make_new_contents) {
  MaybeFail(Call::kWrite);
  std::string made;
  Watched(
      name, [&](const std::optional<std::string>&) { return made; },
      [&] {
        inner_.RewriteUnderLock(name, [&](std::string_view current) {
          // Keeps a copy of the text handed to the inner layer, as the expected contents depend on
          // what the file held under the lock. If the callback throws, `Watched` checks that the
          // file is unchanged.
          made = make_new_contents(current);
          return made;
        });
      });
}

}  // namespace kv::fuzz
