#include "exchange/package_reader.h"

namespace kv {

bool IsPackageName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.ends_with(".apkg") || lower.ends_with(".colpkg");
}

PackageBank ReadPackage(std::string_view) {
  PackageBank package;
  package.bank.problem = ReadProblem{1, "not read yet"};
  return package;
}

}  // namespace kv
