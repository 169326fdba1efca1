// Fuzzes the reading of a graph template (KVTGRAPH.MNU, KVPGRAPH.MNU) and
// the drawing of its row lines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "fuzz_input.h"
#include "review/state/review_state.h"
#include "review/engine/scoring.h"
#include "review/reports/progress_graph.h"
#include "review/state/review_program.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::ScratchFolder folder;
  // The input is the whole template, put in a real file because the reader takes a file layer and
  // a name.
  folder.Write("KVTGRAPH.MNU", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  const std::vector<std::string> lines = ReadGraphTemplate(*files, folder.File("KVTGRAPH.MNU"));
  if (lines.size() != static_cast<std::size_t>(kGraphTemplateLineCount)) fuzz::Finding("not 84 lines");
  // Three answers on the trail: right, right, wrong.
  ReviewSettings settings;
  ReviewTally tally;
  ResetTally(tally, settings.judgment_level);
  // The same three answers for every input, so only the template's bytes vary what the rows are
  // made from.
  for (const bool right : {true, true, false}) TallyResponse(tally, settings, right, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Over 84 lines the third argument falls from 100 to 17, and the last is true for even
    // indexes, so both its values meet template lines. Only the row's length is checked, not its
    // text.
    const std::string row = GraphRowLine(lines[i], tally, 100 - static_cast<int>(i), 0, i % 2 == 0);
    if (row.size() > 58) fuzz::Finding("a row line longer than 58 characters");
  }
  return 0;
}
