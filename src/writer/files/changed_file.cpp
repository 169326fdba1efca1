/*
 * Detects a changed data file by comparing the stamp kept in program.loaded_file with a fresh one,
 * and asks the author what to do. StampDataFile has to run for the current data_file_name before
 * DataFileChanged can give a meaningful answer. The questions only return a choice and a name;
 * nothing is written here.
 */
#include "writer/files/changed_file.h"

#include <string>

#include "basics/capitals.h"
#include "basics/file_layer.h"
#include "basics/text_trim.h"
#include "console/console.h"
#include "writer/files/protected_names.h"
#include "writer/state/writer_program.h"

namespace kv {

namespace {

// The name of another file to save under, or "" to go back to the choices.
std::string AskOtherName(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    const std::string name(
        TrimBlanks(console.ReadLine("  Save under the file name: ", ReadForm::Verbatim)));
    if (name.empty() || Capitals(name) == "BYE") return {};
    std::string refusal;
    // An existing file is refused before WriteRefusal is asked; an empty refusal accepts the name.
    if (program.files.FileExists(name)) {
      refusal = name + " already exists,";
    } else {
      refusal = WriteRefusal(program, name);
    }
    if (refusal.empty()) return name;
    console.PutGlyphs("  " + refusal + " " + kGiveAnotherName);
    console.PutLine();
  }
}

}  // namespace

void StampDataFile(WriterProgram& program) {
  program.loaded_file.stamp = program.files.Stamp(program.data_file_name);
}

bool DataFileChanged(const WriterProgram& program) {
  return program.files.Stamp(program.data_file_name) != program.loaded_file.stamp;
}

ChangedFileChoice AskChangedFile(WriterProgram& program, std::string& new_name) {
  Console& console = program.console;
  if (console.CursorColumn() > 1) console.PutLine();
  console.PutLine();
  console.PutGlyphs("  " + program.DataFileTail() + " has changed since it was loaded.");
  console.PutLine();
  for (;;) {
    const std::string reply = Capitals(console.ReadLine(
        "  (K)eep the other version, (S)ave under another name or (R)eplace it",
        ReadForm::ItemWithQuestion, "K"));
    console.SetCursorVisible(CursorMode::Block);
    // Any reply other than these, R or S asks the question again.
    if (reply.empty() || reply == "K" || reply == "BYE") return ChangedFileChoice::kKeepOther;
    if (reply == "R") return ChangedFileChoice::kReplace;
    if (reply == "S") {
      // Each S overwrites new_name, so backing out leaves it empty; it holds a usable name only
      // with kSaveAs.
      new_name = AskOtherName(program);
      if (!new_name.empty()) return ChangedFileChoice::kSaveAs;
    }
  }
}

}  // namespace kv
