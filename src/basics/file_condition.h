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
  // `error_number` is the operating system's error behind the condition,
  // 0 when there is none.
  explicit FileError(FileCondition condition, const std::string& detail = {},
                     int error_number = 0);
  FileCondition Condition() const { return condition_; }
  int Number() const { return static_cast<int>(condition_); }
  int ErrorNumber() const { return error_number_; }

 private:
  FileCondition condition_;
  int error_number_;
};

// Why an operation failed, for a notice: the operating system's own words
// for its error ("Permission denied"), or the condition's description when
// the condition has no such error behind it.
std::string FailureReason(const FileError& error);

}  // namespace kv
