// Where the programs find the files shipped with them (the graph templates
// and the write program's menu file): the current folder first, so a folder
// may carry its own, then the installed data folder, found relative to the
// running program so that an install to any prefix works.
#pragma once

#include <string>

namespace kv {

class FileLayer;

// The installed data folder: the folder of the running program followed by
// the relative path from the installed programs to the data (set by the
// build, "../share/kv" for a usual install). "" when the program's own
// path cannot be read.
std::string InstalledDataFolder();

// The name to open for the shipped file `name`: `name` itself when it is in
// the current folder or nowhere else, otherwise its path in `data_folder`
// (the installed data folder unless a caller names another).
std::string ShippedFileName(FileLayer& files, const std::string& name,
                            const std::string& data_folder = InstalledDataFolder());

}  // namespace kv
