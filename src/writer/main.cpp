// kvtw: the write and edit program.
#include <cstdio>
#include <exception>
#include <memory>

#include "console/console.h"
#include "console/terminal_backend.h"
#include "handover/hand_over.h"
#include "writer/writer_placeholder.h"

int main() {
  using namespace kv;
  const HandOverBlock block = HandOverBlockFromEnvironment();
  std::unique_ptr<TerminalBackend> terminal;
  try {
    terminal = TerminalBackend::Start();
    Console console(*terminal);
    ExecHandOver hand_over([&terminal] { terminal->End(); });
    RunWriterPlaceholder(console, hand_over, block);
  } catch (const TerminalGone&) {
    if (terminal) terminal->End();
    return 0;
  } catch (const std::exception& error) {
    if (terminal) terminal->End();
    std::fprintf(stderr, "kvtw: %s\n", error.what());
    return 1;
  }
}
