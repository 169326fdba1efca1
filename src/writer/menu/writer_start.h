// The start of the write and edit program: its menu file, the launcher's
// identity lines, and the main menu for ever.
#pragma once

#include <string>

namespace kv {

struct WriterProgram;

inline constexpr const char* kMenuFileName = "KVTW.MNU";

// Reads KVTW.MNU into the program's menu text. False when it cannot be
// read: the screen then says so in one line and waits for ENTER.
bool ReadMenuFile(WriterProgram& program, const std::string& folder);

// The whole program: never returns, it ends by handing over to "kvvr" or
// "kv". `folder` names the current folder in the missing-menu-file line.
[[noreturn]] void RunWriterProgram(WriterProgram& program, const std::string& folder);
// The same in the current folder, which is looked up only should the menu
// file be missing: the start does not wait for what it does not show.
[[noreturn]] void RunWriterProgram(WriterProgram& program);

}  // namespace kv
