#include "questions/answer_log_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

#include "basics/file_layer.h"
#include "questions/answer_log_line.h"

namespace kv {
namespace {

// The report records the log lies beside (review/reports/report_records.h).
constexpr const char* kRecordsBeside = "OLDREPRT.REC";

// A log made by this append takes the records' permissions (not their
// execute bits): a folder whose records the class shares shares its log.
void TakeRecordsMode() {
  struct stat records {};
  if (::stat(kRecordsBeside, &records) != 0 || !S_ISREG(records.st_mode)) return;
  struct stat log {};
  if (::stat(kAnswerLogFile, &log) != 0 || !S_ISREG(log.st_mode) || log.st_uid != ::geteuid()) return;
  const mode_t wanted = records.st_mode & 0666;
  if ((log.st_mode & 07777) != wanted) ::chmod(kAnswerLogFile, wanted);
}

}  // namespace

void AppendToAnswerLog(FileLayer& files, std::initializer_list<std::string_view> lines) {
  std::string record;
  for (const std::string_view line : lines) {
    record.append(line);
    record.append("\r\n");
  }
  const bool fresh = !files.FileExists(kAnswerLogFile);
  files.AppendLogRecord(kAnswerLogFile, record, std::string(AnswerLogHeading()) + "\r\n");
  if (fresh) TakeRecordsMode();
}

}  // namespace kv
