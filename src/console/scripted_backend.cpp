// The back end for tests: a queue of keys, recorded bells and pauses, and
// a copy of the screen at every key taken and every pause.
#include "console/scripted_backend.h"

#include <charconv>

namespace kv {

ScriptedBackend& ScriptedBackend::Type(std::string_view text) {
  for (const char c : text) keys_.emplace_back(1, c);
  return *this;
}

ScriptedBackend& ScriptedBackend::Line(std::string_view text) {
  Type(text);
  return Key(keys::kEnter);
}

ScriptedBackend& ScriptedBackend::Key(const std::string& key) {
  keys_.push_back(key);
  return *this;
}

std::string ScriptedBackend::WaitKey(const Screen& screen) {
  if (next_ >= keys_.size()) throw ScriptExhausted();
  if (keep_snapshots_) snapshots_.push_back(screen);
  events_.emplace_back("key");
  return keys_[next_++];
}

std::string ScriptedBackend::PollKey(const Screen& screen) {
  if (next_ >= keys_.size()) {
    if (poll_throws_) throw ScriptExhausted();
    return {};
  }
  return WaitKey(screen);
}

void ScriptedBackend::Pause(const Screen& screen, double seconds) {
  pauses_.push_back(seconds);
  if (keep_snapshots_) pause_snapshots_.push_back(screen);
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, seconds);
  events_.push_back("pause " + std::string(text, result.ptr));
}

}  // namespace kv
