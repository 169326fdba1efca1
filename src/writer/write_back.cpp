// Writing the data file back: asking whether to make the changes permanent,
// warning before a rewrite would drop items that were never loaded, and one
// safe write that leaves the old file whole when it fails.
#include "writer/write_back.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "basics/capitals.h"
#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "writer/answer_log_keys.h"
#include "writer/changed_file.h"
#include "writer/item_rows.h"
#include "writer/write_failure.h"

namespace kv {

namespace {

constexpr int kFirstColumn = kStem;
constexpr int kLastColumn = 8;

// The row is as it was loaded, apart from blanks at the ends of its
// columns (showing an item gives every field one trailing blank).
bool SameAsLoaded(const ItemRow& row, const ItemRow& loaded) {
  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (WithoutTrailingBlanks(row[i]) != WithoutTrailingBlanks(loaded[i])) return false;
  }
  return true;
}

const ItemRow* LoadedRow(const WriterProgram& program, int row) {
  if (row > program.loaded_file.RowCount()) return nullptr;
  return &program.loaded_file.rows[static_cast<std::size_t>(row)];
}

QuestionHeading HeadingHeld(const WriterProgram& program) {
  return {program.file_title, program.file_author_date, program.file_comments};
}

// Nothing differs from the file as it was loaded: the same heading and the
// same rows, each as loaded.
bool AsLoaded(const WriterProgram& program) {
  const LoadedDataFile& loaded = program.loaded_file;
  if (loaded.RowCount() != program.item_total || loaded.heading != HeadingHeld(program)) {
    return false;
  }
  for (int row = 1; row <= program.item_total; ++row) {
    const ItemRow& held = program.item_table[static_cast<std::size_t>(row)];
    if (!SameAsLoaded(held, *LoadedRow(program, row))) return false;
  }
  return true;
}

// "Make changes permanent (Y/N)", asked until the reply is Y or N.
bool AskMakePermanent(WriterProgram& program) {
  Console& console = program.console;
  console.PutGlyphs(NumberText(program.change_count) + "Items changed in data file " +
                    program.DataFileTail());
  console.PutLine();
  console.PutLine();
  for (;;) {
    const std::string reply =
        Capitals(console.ReadLine("Make changes permanent (Y/N)", ReadForm::ItemWithQuestion));
    if (reply == "Y") return true;
    if (reply == "N") return false;
  }
}

// A file loaded cut short loses the items that were not loaded when it is
// rewritten: only "Y" rewrites it, the default keeps it.
bool AskRewriteCutShort(WriterProgram& program) {
  Console& console = program.console;
  const int loaded = program.loaded_file.cut_short_at;
  if (console.CursorColumn() > 1) console.PutLine();
  console.PutLine();
  console.PutGlyphs("  Only the first" + NumberText(loaded) + "items of " +
                    program.DataFileTail() + " were loaded;");
  console.PutLine();
  console.PutLine("  rewriting it now loses every item after item" + NumberText(loaded));
  const std::string reply = Capitals(
      console.ReadLine("  Rewrite the file anyway (Y/N)", ReadForm::ItemWithQuestion, "N"));
  console.SetCursorVisible(CursorMode::Block);
  return reply == "Y";
}

bool SameText(std::string_view a, std::string_view b) {
  return WithoutTrailingBlanks(a) == WithoutTrailingBlanks(b);
}

// The loaded row that row `r` came from: the one at its place, unless a
// move brought another item there, found then by its stem.
int LoadedSource(const WriterProgram& program, const ItemRow& row, int r) {
  const std::string stem = row[kStem] + row[kStem2];
  const LoadedDataFile& loaded = program.loaded_file;
  if (r > loaded.RowCount() || SameText(stem, loaded.rows[static_cast<std::size_t>(r)][kStem])) return r;
  for (int k = 1; k <= loaded.RowCount(); ++k) {
    if (SameText(stem, loaded.rows[static_cast<std::size_t>(k)][kStem])) return k;
  }
  return r;
}

// The eight lines that row `r` is written as, or none when it is left out
// (erased, or without a stem). A field that is as it was loaded, apart
// from trailing blanks, is written as the file held it: the stem on the
// two lines it stood on, an answer with its blanks, and so is a wrong
// answer that moved up over an emptied one, and the fields of an item
// that a move took to another place. Every other field is written by the
// writing rules.
std::vector<std::string> RowLines(const WriterProgram& program, int r) {
  const ItemRow& row = program.item_table[static_cast<std::size_t>(r)];
  std::vector<std::string> lines = QuestionFileLines({}, {ItemFromRow(row)}, false);
  const int from = LoadedSource(program, row, r);
  const ItemRow* loaded = LoadedRow(program, from);
  if (lines.empty() || loaded == nullptr) return lines;
  const std::string& stem = (*loaded)[kStem];
  if (SameText(row[kStem] + row[kStem2], stem)) {
    const std::vector<std::size_t>& breaks = program.loaded_file.stem_breaks;
    const std::size_t at =
        static_cast<std::size_t>(from) < breaks.size() ? breaks[static_cast<std::size_t>(from)] : stem.size();
    lines[0] = stem.substr(0, std::min(at, stem.size()));
    lines[1] = stem.substr(std::min(at, stem.size()));
  }
  for (int c = kRight1; c <= kLastColumn; ++c) {
    const std::string& held = row[static_cast<std::size_t>(c)];
    // A wrong answer with text may have come from a later place.
    const int last_source = c >= kWrong1 && !WithoutTrailingBlanks(held).empty() ? kLastColumn : c;
    for (int source = c; source <= last_source; ++source) {
      const std::string& was = (*loaded)[static_cast<std::size_t>(source)];
      if (SameText(held, was)) {
        lines[static_cast<std::size_t>(c - 1)] = was;
        break;
      }
    }
  }
  return lines;
}

// After a rewrite the file holds these lines: they are what a later
// write-back compares with. A row left out is remembered as it is held,
// since writing it again leaves it out again.
void RememberWritten(WriterProgram& program, const std::vector<std::vector<std::string>>& written) {
  LoadedDataFile& loaded = program.loaded_file;
  const TextEncoding encoding = loaded.encoding;
  loaded = {};
  loaded.encoding = encoding;
  loaded.heading = HeadingHeld(program);
  loaded.rows.assign(written.size() + 1, ItemRow{});
  loaded.stem_breaks.assign(written.size() + 1, 0);
  for (std::size_t r = 1; r <= written.size(); ++r) {
    const std::vector<std::string>& lines = written[r - 1];
    ItemRow& row = loaded.rows[r];
    if (lines.size() != static_cast<std::size_t>(kLinesPerItem)) {
      row = program.item_table[r];
      row[kStem] += row[kStem2];
      row[kStem2].clear();
      loaded.stem_breaks[r] = row[kStem].size();
      continue;
    }
    row[kStem] = lines[0] + lines[1];
    for (int c = kRight1; c <= kLastColumn; ++c) row[static_cast<std::size_t>(c)] = lines[static_cast<std::size_t>(c - 1)];
    loaded.stem_breaks[r] = lines[0].size();
  }
}

// The encoding of the file that items are added to, so that they are
// written as the file already is (a file of UTF-8 that took code page 437
// lines would read as neither). A file that cannot be read is taken as
// code page 437; the append then meets its condition itself.
TextEncoding EncodingOfFile(WriterProgram& program, const std::string& name) {
  try {
    return DetectEncoding(program.files.ReadWholeFile(name));
  } catch (const FileError&) {
    return TextEncoding::Cp437;
  }
}

// The whole file replaced by the heading and rows 1..item_total, under
// `name`. Failures raise FileError.
void ReplaceDataFile(WriterProgram& program, const std::string& name) {
  std::vector<std::vector<std::string>> written;
  std::string text;
  for (const std::string& line : QuestionFileLines(HeadingHeld(program), {}, true)) text += line + "\r\n";
  const int last_row = std::min(program.item_total, static_cast<int>(program.item_table.size()) - 1);
  AnswerLogKeys keys(program.loaded_file);
  for (int r = 1; r <= last_row; ++r) {
    written.push_back(RowLines(program, r));
    for (const std::string& line : written.back()) text += line + "\r\n";
    keys.Written(LoadedRow(program, LoadedSource(program, program.item_table[static_cast<std::size_t>(r)], r)),
                 written.back());
  }
  program.files.ReplaceFile(name, EncodeHeldText(text, program.loaded_file.encoding, true));
  keys.AppendToLog(program.files, program.block);
  program.data_file_name = name;
  RememberWritten(program, written);
  StampDataFile(program);
}

}  // namespace

WriteBackResult WriteBack(WriterProgram& program, WriteBackTask task) {
  if (program.item_total <= 0) return WriteBackResult::kNothingToWrite;
  if (task == WriteBackTask::kOtherTask) {
    if (program.change_count == 0) return WriteBackResult::kNothingToWrite;
    if (!AskMakePermanent(program)) {
      program.change_count = 0;
      program.erase_count = 0;
      return WriteBackResult::kDeclined;
    }
  }

  const bool appending = task == WriteBackTask::kItemEntry && program.adding_only == LoadChoice::AddingOnly;
  std::string name = program.data_file_name;
  if (!appending) {
    if (AsLoaded(program)) {
      program.change_count = 0;
      program.erase_count = 0;
      return WriteBackResult::kWritten;
    }
    if (program.loaded_file.cut_short_at > 0 && !AskRewriteCutShort(program)) {
      return WriteBackResult::kKeptUnchanged;
    }
    if (DataFileChanged(program)) {
      switch (AskChangedFile(program, name)) {
        case ChangedFileChoice::kKeepOther:
          return WriteBackResult::kKeptUnchanged;
        case ChangedFileChoice::kSaveAs:
        case ChangedFileChoice::kReplace:
          break;
      }
    }
  }

  try {
    if (appending) {
      std::vector<QuestionItem> items;
      for (int r = 1; r <= std::min(program.item_total, kItemRows); ++r) {
        items.push_back(ItemFromRow(program.item_table[static_cast<std::size_t>(r)]));
      }
      WriteQuestionFile(name, HeadingHeld(program), items, true, program.files, EncodingOfFile(program, name));
    } else {
      ReplaceDataFile(program, name);
    }
  } catch (const FileError& error) {
    ShowWriteFailure(program.console, name, error,
                     "The data file is kept as it was; every item is still held.");
    return WriteBackResult::kFailed;
  }
  program.change_count = 0;
  program.erase_count = 0;
  return WriteBackResult::kWritten;
}

}  // namespace kv
