#include "writer/protected_names.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/capitals.h"
#include "console/file_condition.h"
#include "console/file_layer.h"
#include "console/shipped_files.h"
#include "writer/writer_program.h"

namespace kv {
namespace {

constexpr std::array<const char*, 7> kSystemFiles = {
    "QUESTFIL.MNU", "KVTW.MNU",    "KVPGRAPH.MNU", "KVTGRAPH.MNU",
    "OLDREPRT.REC", "NEWPROG.REC", "SCREEN.PGE"};

// The local path the file layer opens for `name`, or "" for a name it
// refuses.
std::string LocalPath(std::string_view name) {
  try {
    return ResolvePath(name);
  } catch (const FileError&) {
    return {};
  }
}

// The path with links and "." and ".." taken out as far as it exists.
std::string PlainPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path plain = std::filesystem::weakly_canonical(path, error);
  if (error) plain = std::filesystem::absolute(path, error).lexically_normal();
  return plain.string();
}

// The last part of a name, "\" and "/" both separating folders.
std::string_view LastPart(std::string_view name) {
  const std::size_t slash = name.find_last_of("\\/");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

bool SameFile(std::string_view a, std::string_view b) {
  const std::string path_a = LocalPath(a);
  const std::string path_b = LocalPath(b);
  if (path_a.empty() || path_b.empty()) return false;
  std::error_code error;
  if (std::filesystem::exists(path_a, error) && std::filesystem::exists(path_b, error)) {
    return std::filesystem::equivalent(path_a, path_b, error) && !error;
  }
  // One of them is not there yet: the same place, in any letter case, is
  // the same file once it is made.
  return AsciiCapitals(PlainPath(path_a)) == AsciiCapitals(PlainPath(path_b));
}

std::string SystemFileReached(FileLayer& files, std::string_view name) {
  const std::string last = AsciiCapitals(LastPart(name));
  for (const char* system_file : kSystemFiles) {
    // By its own name in any folder, or by any name of the same file.
    if (last == system_file || SameFile(name, ShippedFileName(files, system_file))) {
      return system_file;
    }
  }
  return {};
}

std::string WriteRefusal(WriterProgram& program, std::string_view name) {
  if (!program.data_file_name.empty() && SameFile(name, program.data_file_name)) {
    return program.DataFileTail() + " is the data file in use,";
  }
  const std::string system_file = SystemFileReached(program.files, name);
  if (!system_file.empty()) return system_file + " is one of the system's own files,";
  return {};
}

}  // namespace kv
