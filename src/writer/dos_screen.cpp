// Stand-in for the directory screen: reads one reply and takes BYE and
// STOP as the stop of the task.
#include "writer/dos_screen.h"

#include <string>

namespace kv {

void DosScreen(WriterProgram& program) {
  const std::string reply = program.console.ReadLine("", ReadForm::Verbatim);
  if (reply == "BYE" || reply == "bye" || reply == "STOP" || reply == "stop") {
    program.stop_flag = true;
  }
}

}  // namespace kv
