// The back end for tests: keys and lines queued by the test, pauses and
// bells recorded, a copy of the screen kept at every wait for input. When
// the script runs out it throws, so a test never hangs.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace kv {

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

class ScriptedBackend : public Backend {
 public:
  // Queues each character of `text` as a key.
  ScriptedBackend& Type(std::string_view text);
  // Queues `text` and Enter.
  ScriptedBackend& Line(std::string_view text = {});
  // Queues one key text (see backend.h).
  ScriptedBackend& Key(const std::string& key);

  std::string WaitKey(const Screen& screen) override;
  std::string PollKey(const Screen& screen) override;
  void Beep() override { ++beeps_; events_.push_back("beep"); }
  void Pause(const Screen& screen, double seconds) override;
  void Present(const Screen&) override { events_.push_back("present"); }

  int Beeps() const { return beeps_; }
  const std::vector<double>& Pauses() const { return pauses_; }
  // "beep", "pause N" and "key" in the order they happened.
  const std::vector<std::string>& Events() const { return events_; }
  // The screen as it stood at each wait for a key.
  const std::vector<Screen>& Snapshots() const { return snapshots_; }
  // The screen as it stood at each pause (a notice shown only for its pause).
  const std::vector<Screen>& PauseSnapshots() const { return pause_snapshots_; }
  std::size_t KeysLeft() const { return keys_.size() - next_; }
  // When true (the default) PollKey also throws when the script is empty,
  // so a polling loop cannot spin forever.
  void SetPollThrowsWhenEmpty(bool value) { poll_throws_ = value; }
  void SetKeepSnapshots(bool value) { keep_snapshots_ = value; }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  int beeps_ = 0;
  std::vector<double> pauses_;
  std::vector<std::string> events_;
  std::vector<Screen> snapshots_;
  std::vector<Screen> pause_snapshots_;
  bool poll_throws_ = true;
  bool keep_snapshots_ = true;
};

}  // namespace kv
