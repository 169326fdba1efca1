/*
 * Builds the data folder from the running program's path; lookups by plain name fall back to it.
 */
#include "basics/shipped_files.h"

#include <unistd.h>

#include <array>

#include "basics/file_layer.h"

#ifndef KV_DATA_FROM_BIN
#define KV_DATA_FROM_BIN "../share/kv"
#endif

namespace kv {

std::string InstalledDataFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  std::string program(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  // The slash is kept: /opt/bin/prog gives /opt/bin/../share/kv with the default.
  return program.substr(0, slash + 1) + KV_DATA_FROM_BIN;
}

std::string ShippedFileName(FileLayer& files, const std::string& name, const std::string& data_folder) {
  // An empty folder stops here; otherwise the path below would start at the root.
  if (files.FileExists(name) || data_folder.empty()) return name;
  const std::string installed = data_folder + "/" + name;
  return files.FileExists(installed) ? installed : name;
}

}  // namespace kv
