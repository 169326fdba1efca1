// The named conditions that file and device operations raise. The numbers
// are the ones the programs test.
#pragma once

#include <stdexcept>
#include <string>

namespace kv {

enum class FileCondition {
  NumberOverflow = 6,
  TypeMismatch = 13,
  OutOfTextSpace = 14,
  DeviceFault = 25,
  BadFileName = 52,
  FileNotFound = 53,
  DiskFull = 61,
  EndOfFile = 62,
  BufferOverflow = 69,
  DiskNotReady = 71,
  FileAccessError = 75,
  PathNotFound = 76,
};

// The standard description of a condition, for one that nothing handles.
std::string ConditionDescription(FileCondition condition);

// Maps an operating-system error number to its condition.
FileCondition ConditionFromErrno(int error_number);
// The same for a failed operation on `path`: a missing folder of the path
// gives PathNotFound, a missing file in an existing folder FileNotFound.
FileCondition ConditionFromErrno(int error_number, const std::string& path);

class FileError : public std::runtime_error {
 public:
  explicit FileError(FileCondition condition, const std::string& detail = {});
  FileCondition Condition() const { return condition_; }
  int Number() const { return static_cast<int>(condition_); }

 private:
  FileCondition condition_;
};

}  // namespace kv
