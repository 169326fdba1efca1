// The End Menu and the program's main loop around it.
#pragma once

namespace kv {

struct ReviewProgram;

enum class EndMenuNext { ReviewSetup, EndMenu };
// One showing of the End Menu and the action of its reply. Hand-overs do
// not return.
EndMenuNext EndMenuOnce(ReviewProgram& program);

// The main loop: the set-up and the End Menu alternate until a hand-over.
[[noreturn]] void RunMainLoop(ReviewProgram& program, EndMenuNext first);

}  // namespace kv
