// The named file conditions: their standard descriptions and the mapping
// from operating-system errors.
#include "basics/file_condition.h"

#include <locale.h>
#include <string.h>
#include <sys/stat.h>

#include <cerrno>

namespace kv {

std::string ConditionDescription(FileCondition condition) {
  switch (condition) {
    case FileCondition::NumberOverflow: return "Overflow";
    case FileCondition::TypeMismatch: return "Type mismatch";
    case FileCondition::OutOfTextSpace: return "Out of string space";
    case FileCondition::DeviceFault: return "Device fault";
    case FileCondition::BadFileName: return "Bad file name";
    case FileCondition::FileNotFound: return "File not found";
    case FileCondition::DiskFull: return "Disk full";
    case FileCondition::EndOfFile: return "Input past end";
    case FileCondition::BufferOverflow: return "Buffer overflow";
    case FileCondition::DiskNotReady: return "Disk not ready";
    case FileCondition::FileAccessError: return "Path/File access error";
    case FileCondition::PathNotFound: return "Path not found";
  }
  return "Unprintable error";
}

FileCondition ConditionFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return FileCondition::FileNotFound;
    case ENOTDIR:
    case ELOOP:
      return FileCondition::PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileCondition::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return FileCondition::BadFileName;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
    case ENOLINK:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
      return FileCondition::DiskNotReady;
    case EPIPE:
      return FileCondition::DeviceFault;
    case ENOMEM:
      return FileCondition::OutOfTextSpace;
    default:
      // EACCES, EPERM, EROFS, EISDIR, ETXTBSY, EBUSY, EEXIST, EMFILE and the
      // rest: the file cannot be used in the way asked for.
      return FileCondition::FileAccessError;
  }
}

namespace {

// True when the folder that holds `path` exists as a folder.
bool FolderOfPathExists(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const auto slash = trimmed.rfind('/');
  std::string folder;
  if (slash == std::string::npos) {
    folder = ".";
  } else if (slash == 0) {
    folder = "/";
  } else {
    folder = trimmed.substr(0, slash);
  }
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

FileCondition ConditionFromErrno(int error_number, const std::string& path) {
  if (error_number == ENOENT && !FolderOfPathExists(path)) {
    return FileCondition::PathNotFound;
  }
  return ConditionFromErrno(error_number);
}

namespace {

std::string ErrorMessage(FileCondition condition, const std::string& detail) {
  std::string message = ConditionDescription(condition);
  if (!detail.empty()) message += " (" + detail + ")";
  return message;
}

}  // namespace

FileError::FileError(FileCondition condition, const std::string& detail, int error_number)
    : std::runtime_error(ErrorMessage(condition, detail)),
      condition_(condition),
      error_number_(error_number) {}

std::string FailureReason(const FileError& error) {
  if (error.ErrorNumber() == 0) return ConditionDescription(error.Condition());
  // The words of the C locale: the screen shows code page 437, and the
  // other texts of a notice are English too.
  const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (plain == static_cast<locale_t>(0)) return ConditionDescription(error.Condition());
  std::string reason = ::strerror_l(error.ErrorNumber(), plain);
  ::freelocale(plain);
  return reason;
}

}  // namespace kv
