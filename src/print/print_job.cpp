/*
 * Runs one print request from file to output: it reads the whole file, decodes it, lays it out,
 * then writes a PDF or feeds the printer target. A PDF path takes precedence over the printer.
 * Each step that fails ends the job with a message in the outcome, and a summary is given only on
 * success.
 */
#include "print/print_job.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"
#include "print/page_layout.h"
#include "print/page_text.h"
#include "print/pdf_pages.h"
#include "print/print_source.h"
#include "print/print_target.h"

namespace kv {
namespace {

PrintOutcome Failed(std::string error) { return {false, std::move(error), {}}; }

// The last part of a path, for the title of a document without one.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PagesText(const std::vector<PagedDocument>& documents) {
  std::size_t pages = 0;
  for (const PagedDocument& document : documents) pages += document.pages.size();
  return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

}  // namespace

PrintOutcome RunPrintJob(const PrintRequest& request) {
  std::string path;
  try {
    path = ResolvePath(request.file);
  } catch (const FileError&) {
    return Failed(request.file + ": bad file name");
  }
  std::string bytes;
  int error = 0;
  const int fd = OpenWithoutWaiting(path, O_RDONLY, OpenedKind::RegularFile, error);
  // A negative descriptor with `error` still 0 is reported as something other than a regular file.
  if (fd < 0) return Failed(request.file + ": " + (error != 0 ? std::strerror(error) : "not a regular file"));
  error = ReadToEnd(fd, bytes);
  ::close(fd);
  if (error != 0) return Failed(request.file + ": " + std::strerror(error));

  const SourceText source = DecodePrintFile(bytes);
  // `columns` keeps its default of 80, which matches the kPageColumns that the PDF centres on.
  PageSetup setup;
  setup.lines_per_page = LinesPerPage(request.paper);
  setup.title = request.title;
  setup.default_title = FileNameOf(request.file);
  const std::vector<PagedDocument> documents = LayOutDocuments(ReadDocuments(source.lines), setup);
  const std::string pages = PagesText(documents);
  // One PDF holds all the documents, so it takes the first one's title.
  const std::string pdf_title = documents.empty() ? setup.default_title : documents.front().title;

  if (request.pdf_path) {
    if (!PdfAvailable()) return Failed("this kv was built without PDF; --printer FILE writes paged text");
    const std::string pdf = PagesAsPdf(documents, request.paper, pdf_title);
    if (pdf.empty()) return Failed("the PDF could not be made");
    // Opened only once the PDF is complete, because O_TRUNC empties an existing file.
    const int out = ::open(request.pdf_path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) return Failed(*request.pdf_path + ": " + std::strerror(errno));
    const int written = WriteAll(out, pdf.data(), pdf.size());
    // A write error may surface only at close, so its result counts too, except EINTR. An earlier
    // write error is the one reported.
    const int closed = ::close(out) == 0 ? 0 : errno;
    if (written != 0 || (closed != 0 && closed != EINTR)) {
      return Failed(*request.pdf_path + ": " + std::strerror(written != 0 ? written : closed));
    }
    return {true, {}, pages + " of " + request.file + " written to " + *request.pdf_path + "\n"};
  }

  const std::string& target = request.printer;
  std::string failure;
  if (IsCommandTarget(target)) {
    // A printing command takes the PDF; without PDF, the paged text.
    std::string job = PdfAvailable() ? PagesAsPdf(documents, request.paper, pdf_title) : std::string();
    // Also reached when making the PDF failed, so the command then gets paged text.
    if (job.empty()) job = PagesAsText(documents, source.utf8);
    // The command is the target without its first character.
    failure = SendToCommand(target.substr(1), job, request.command_limit);
  } else {
    failure = AppendToFile(target, PagesAsText(documents, source.utf8));
  }
  if (!failure.empty()) return Failed(failure);
  return {true, {}, pages + " of " + request.file + " sent to " + target + "\n"};
}

}  // namespace kv
