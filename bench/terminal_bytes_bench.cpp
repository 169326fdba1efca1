// Bytes the terminal back end sends: for one typed character echoed by
// ReadLine, for one change of every cell of the screen, and in the item
// editor for one typed character and for a wrap that moves a word. The back end
// runs in a child on a pseudo-terminal and reports BytesSent() after each
// update; the figures are the benchmark counters.
#include <benchmark/benchmark.h>

#include <string>

#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_layer.h"
#include "basics/random.h"
#include "terminal/terminal_backend.h"
#include "handover/hand_over.h"
#include "pty_session.h"
#include "writer/items/item_editor.h"
#include "writer/state/writer_program.h"

namespace {

// Passes everything to the terminal, and reports the bytes sent so far each
// time the console waits for a key, once the screen has been mirrored.
class ReportingBackend : public kv::Backend {
 public:
  ReportingBackend(kv::TerminalBackend& terminal, int report_fd)
      : terminal_(terminal), report_fd_(report_fd) {}

  std::string WaitKey(const kv::Screen& screen) override {
    std::string key = terminal_.PollKey(screen);
    kvbench::Report(report_fd_, std::to_string(terminal_.BytesSent()));
    return key.empty() ? terminal_.WaitKey(screen) : key;
  }
  std::string PollKey(const kv::Screen& screen) override { return terminal_.PollKey(screen); }
  void Beep() override { terminal_.Beep(); }
  void Pause(const kv::Screen& screen, double seconds) override { terminal_.Pause(screen, seconds); }
  void Present(const kv::Screen& screen) override { terminal_.Present(screen); }

 private:
  kv::TerminalBackend& terminal_;
  int report_fd_;
};

// A screen of ordinary text, as a question screen would be.
void FillWithText(kv::Console& console) {
  console.SetView(1, 24);
  console.ClearView();
  for (int row = 1; row <= 20; ++row) {
    console.PutLine("  " + std::to_string(row) + ". Which of the following answers is right for this question?");
  }
  console.PutRule();
  console.PutLine();
}

void BM_TypedCharacterEcho(benchmark::State& state) {
  kvbench::PtySession session(25, 80, [](int report_fd) {
    auto terminal = kv::TerminalBackend::Start();
    ReportingBackend backend(*terminal, report_fd);
    kv::Console console(backend);
    FillWithText(console);
    try {
      for (;;) {
        console.ReadLine("Your answer", kv::ReadForm::Verbatim);
        FillWithText(console);
      }
    } catch (const kv::TerminalGone&) {
    }
    return 0;
  });
  std::string line = session.NextReport();
  if (line.empty()) {
    state.SkipWithError("the console did not start");
    return;
  }
  unsigned long previous = std::stoul(line);
  unsigned long echoed = 0;
  int typed_on_line = 0;
  for (auto _ : state) {
    session.Type("x");
    line = session.NextReport();
    if (line.empty()) {
      state.SkipWithError("no echo");
      return;
    }
    const unsigned long now = std::stoul(line);
    echoed += now - previous;
    previous = now;
    if (++typed_on_line == 50) {
      // A new reply before the line fills; not counted.
      state.PauseTiming();
      session.Type("\r");
      previous = std::stoul(session.NextReport());
      typed_on_line = 0;
      state.ResumeTiming();
    }
  }
  state.counters["bytes_per_echo"] = benchmark::Counter(static_cast<double>(echoed),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TypedCharacterEcho)->Unit(benchmark::kMicrosecond);

// Arg 0: every character changes; arg 1: the colours change as well.
void BM_FullScreenChange(benchmark::State& state) {
  const bool colours = state.range(0) != 0;
  kvbench::PtySession session(25, 80, [colours](int report_fd) {
    auto terminal = kv::TerminalBackend::Start();
    kv::Screen screen;
    for (int row = 1; row <= kv::kScreenRows; ++row) {
      for (int column = 1; column <= kv::kScreenColumns; ++column) screen.At(row, column).ch = 'a';
    }
    try {
      for (int round = 0;; ++round) {
        for (int row = 1; row <= kv::kScreenRows; ++row) {
          for (int column = 1; column <= kv::kScreenColumns; ++column) {
            kv::Cell& cell = screen.At(row, column);
            // A scattered new letter, never the one the cell had, so that
            // no row is a shifted copy of the one before.
            const unsigned mix = static_cast<unsigned>(row * 131 + column * 7919 + round * 104729) * 2654435761u;
            cell.ch = static_cast<std::uint8_t>('a' + (cell.ch - 'a' + 1 + (mix >> 16) % 25) % 26);
            if (colours) cell.attr = kv::MakeAttribute(round % 2 == 0 ? 0 : 15, round % 2 == 0 ? 7 : 1);
          }
        }
        terminal->PollKey(screen);
        kvbench::Report(report_fd, std::to_string(terminal->BytesSent()));
        terminal->WaitKey(screen);
      }
    } catch (const kv::TerminalGone&) {
    }
    return 0;
  });
  std::string line = session.NextReport();
  if (line.empty()) {
    state.SkipWithError("the terminal did not start");
    return;
  }
  unsigned long previous = std::stoul(line);
  unsigned long sent = 0;
  for (auto _ : state) {
    session.Type("x");
    line = session.NextReport();
    if (line.empty()) {
      state.SkipWithError("no update");
      return;
    }
    const unsigned long now = std::stoul(line);
    sent += now - previous;
    previous = now;
  }
  state.counters["bytes_per_screen"] = benchmark::Counter(static_cast<double>(sent),
                                                          benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullScreenChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The item editor on a new item, started again after every Esc.
int RunItemEditor(int report_fd) {
  auto terminal = kv::TerminalBackend::Start();
  ReportingBackend backend(*terminal, report_fd);
  kv::Console console(backend);
  auto files = kv::MakeDiskFileLayer();
  kv::FixedClock clock(kv::TimeOfDay{2026, 3, 4, 9, 5, 3.75});
  kv::SeededRandom random;
  kv::RecordingHandOver hand_over;
  kv::WriterProgram program(console, *files, clock, random, hand_over, kv::HandOverBlock{});
  try {
    for (;;) {
      program.item_table.ItemAt(1) = {};
      program.current_item = 1;
      console.SetView(1, 24);
      console.ClearView();
      kv::DisplayItem(program);
      kv::RunEditor(program, kv::EditedItem::New);
    }
  } catch (const kv::TerminalGone&) {
  }
  return 0;
}

// Types `keys` one by one, each answered by a report; returns the bytes
// reported after the last, or 0 when a report did not come.
unsigned long TypeKeys(kvbench::PtySession& session, const std::string& keys) {
  unsigned long now = 0;
  for (char key : keys) {
    session.Type(std::string(1, key));
    const std::string line = session.NextReport();
    if (line.empty()) return 0;
    now = std::stoul(line);
  }
  return now;
}

void BM_ItemEditorTypedCharacter(benchmark::State& state) {
  kvbench::PtySession session(25, 80, RunItemEditor);
  std::string line = session.NextReport();
  if (line.empty()) {
    state.SkipWithError("the editor did not start");
    return;
  }
  unsigned long previous = std::stoul(line);
  unsigned long sent = 0;
  int typed_on_line = 0;
  for (auto _ : state) {
    const unsigned long now = TypeKeys(session, "x");
    if (now == 0) {
      state.SkipWithError("no echo");
      return;
    }
    sent += now - previous;
    previous = now;
    if (++typed_on_line == 40) {
      // A new item before the stem wraps; not counted.
      state.PauseTiming();
      previous = TypeKeys(session, "\x1b");
      typed_on_line = 0;
      state.ResumeTiming();
    }
  }
  state.counters["bytes_per_character"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ItemEditorTypedCharacter)->Unit(benchmark::kMicrosecond);

// The 50th character of a stem of words: its last word moves to a new
// line and the six fields below move down one row.
void BM_ItemEditorWrap(benchmark::State& state) {
  kvbench::PtySession session(25, 80, RunItemEditor);
  if (session.NextReport().empty()) {
    state.SkipWithError("the editor did not start");
    return;
  }
  unsigned long sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const unsigned long before = TypeKeys(session, "abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd");
    state.ResumeTiming();
    const unsigned long now = TypeKeys(session, "e");
    if (before == 0 || now == 0) {
      state.SkipWithError("no echo");
      return;
    }
    sent += now - before;
    state.PauseTiming();
    TypeKeys(session, "\x1b");
    state.ResumeTiming();
  }
  state.counters["bytes_per_wrap"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ItemEditorWrap)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
