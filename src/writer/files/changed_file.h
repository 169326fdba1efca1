// A data file that changed on the disk after it was loaded (another
// author saved it meanwhile) is never replaced without asking: the author
// keeps the other version, saves under another name, or replaces it.
#pragma once

#include <string>

namespace kv {

struct WriterProgram;

// Remembers the data file as it stands now (or that there is none): what
// a later write-back checks against. Taken when a file is loaded and after
// every write of it.
void StampDataFile(WriterProgram& program);

// True when the data file is no longer as it was stamped. A file layer
// whose files are not on the disk gives no stamps, and never a change.
bool DataFileChanged(const WriterProgram& program);

// The author's answer to a changed data file.
enum class ChangedFileChoice {
  kKeepOther,  // nothing is written
  kSaveAs,     // the items go to another file, which becomes the data file
  kReplace,    // the other version is replaced
};

// From the cursor: "<name> has changed since it was loaded." and the
// three choices, asked until one is taken (Enter keeps the other version;
// BYE does too). For another name, asks it until it names no file that
// exists and none the system keeps (an empty reply goes back to the
// choices) and puts it in `new_name`.
ChangedFileChoice AskChangedFile(WriterProgram& program, std::string& new_name);

}  // namespace kv
