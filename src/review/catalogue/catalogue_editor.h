// The full-screen editor of the catalogue QUESTFIL.MNU.
#pragma once

namespace kv {

struct ReviewProgram;

// EditCatalogue: edits QUESTFIL.MNU in the current folder on the screen
// and writes it back by atomic replacement. Returns to the question file
// menu, which reads the catalogue again.
void EditCatalogue(const ReviewProgram& program);

}  // namespace kv
