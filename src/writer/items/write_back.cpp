// Writing the data file back: asking whether to make the changes permanent,
// warning before a rewrite would drop items that were never loaded, and one
// safe write that leaves the old file whole when it fails.
#include "writer/items/write_back.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/text_encoding.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "writer/files/changed_file.h"
#include "writer/files/write_failure.h"
#include "writer/items/answer_log_keys.h"

namespace kv {

namespace {

// The item numbered `number` as it was loaded; none past the loaded ones.
const QuestionItem* LoadedItem(const WriterProgram& program, int number) {
  if (!program.loaded_file.items.Holds(number)) return nullptr;
  return &program.loaded_file.items.ItemAt(number);
}

QuestionHeading HeadingHeld(const WriterProgram& program) {
  return {program.file_title, program.file_author_date, program.file_comments};
}

// Nothing differs from the file as it was loaded: the same heading and the
// same items, each as loaded.
bool AsLoaded(const WriterProgram& program) {
  const LoadedDataFile& loaded = program.loaded_file;
  if (loaded.ItemCount() != program.item_total || loaded.heading != HeadingHeld(program)) {
    return false;
  }
  for (int number = 1; number <= program.item_total; ++number) {
    if (!SameAsOnDisk(program.item_table.ItemAt(number), loaded.items.ItemAt(number))) return false;
  }
  return true;
}

// "Make changes permanent (Y/N)", asked until the reply is Y or N.
bool AskMakePermanent(const WriterProgram& program) {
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
bool AskRewriteCutShort(const WriterProgram& program) {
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

// The loaded item that item `r` came from: the one at its place, unless a
// move brought another item there, found then by its stem.
int LoadedSource(const WriterProgram& program, const QuestionItem& item, int r) {
  const ItemTable& loaded = program.loaded_file.items;
  if (!loaded.Holds(r) || SameText(item.stem, loaded.ItemAt(r).stem)) return r;
  for (int k = 1; k <= loaded.Size(); ++k) {
    if (SameText(item.stem, loaded.ItemAt(k).stem)) return k;
  }
  return r;
}

// The eight lines that item `r` is written as, or none when it is left
// out (erased, or without a stem). A field that is as it was loaded, apart
// from trailing blanks, is written as the file held it: the stem on the
// two lines it stood on, an answer with its blanks, and so is a wrong
// answer that moved up over an emptied one, and the fields of an item
// that a move took to another place. Every other field is written by the
// writing rules.
std::vector<std::string> ItemLinesWritten(const WriterProgram& program, int r) {
  const QuestionItem& item = program.item_table.ItemAt(r);
  if (IsLeftOut(item)) return {};
  std::vector<std::string> lines = QuestionFileLines({}, {item}, false);
  const int from = LoadedSource(program, item, r);
  const QuestionItem* loaded = LoadedItem(program, from);
  if (loaded == nullptr) return lines;
  const std::string& stem = loaded->stem;
  if (SameText(item.stem, stem)) {
    const std::size_t at = program.loaded_file.StemBreakOf(from);
    lines[0] = stem.substr(0, at);
    lines[1] = stem.substr(at);
  }
  // Fields 2 to 7 (R1 to W4) stand on lines 3 to 8.
  constexpr int kFirstWrong = 4;
  for (int f = 2; f <= kItemFields; ++f) {
    const std::string& held = ItemField(item, f);
    // A wrong answer with text may have come from a later place.
    const int last_source = f >= kFirstWrong && !WithoutTrailingBlanks(held).empty() ? kItemFields : f;
    for (int source = f; source <= last_source; ++source) {
      const std::string& was = ItemField(*loaded, source);
      if (SameText(held, was)) {
        lines[static_cast<std::size_t>(f)] = was;
        break;
      }
    }
  }
  return lines;
}

// After a rewrite the file holds these lines: they are what a later
// write-back compares with. An item left out is remembered as it is held,
// since writing it again leaves it out again.
void RememberWritten(WriterProgram& program, const std::vector<std::vector<std::string>>& written) {
  LoadedDataFile& loaded = program.loaded_file;
  const TextEncoding encoding = loaded.encoding;
  loaded = {};
  loaded.encoding = encoding;
  loaded.held = true;
  loaded.heading = HeadingHeld(program);
  std::vector<QuestionItem> items;
  items.reserve(written.size());
  for (std::size_t r = 0; r < written.size(); ++r) {
    const std::vector<std::string>& lines = written[r];
    const QuestionItem& held = program.item_table.ItemAt(static_cast<int>(r) + 1);
    if (IsLeftOut(held)) {
      items.push_back(held);
      loaded.stem_breaks.push_back(items.back().stem.size());
      continue;
    }
    items.push_back({lines[0] + lines[1], lines[2], lines[3], {lines[4], lines[5], lines[6], lines[7]}});
    loaded.stem_breaks.push_back(lines[0].size());
  }
  loaded.items.Assign(std::move(items));
}

// The file that items are added to, as it stands on the disk; none when it
// cannot be read (the append then meets its condition itself).
std::optional<std::string> BytesOfFile(WriterProgram& program, const std::string& name) {
  try {
    return program.files.ReadWholeFile(name);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace

bool AskWholeFileAsUtf8(Console& console, std::string_view kept) {
  if (console.CursorColumn() > 1) console.PutLine();
  console.PutLine();
  console.PutLine("  These items hold letters the file's code page cannot.");
  for (;;) {
    const std::string reply = Capitals(TrimBlanks(
        console.ReadLine("  Write the whole file as UTF-8 (Y/N)", ReadForm::ItemWithQuestion)));
    if (reply == "Y") return true;
    if (reply == "N") break;
  }
  console.PutLine("  " + std::string(kept));
  return false;
}

namespace {

// (A)dding only: the new items appended to the file in its own encoding, so
// that the file stays one encoding (a file of ASCII only takes UTF-8 as
// it is). Items with text that a code page 437 file with letters above
// ASCII cannot hold are never written as stand-ins: the author chooses
// between the whole file rewritten as UTF-8 (every old line's text kept,
// only its bytes' encoding changes) and nothing written; false for the
// second. Failures raise FileError.
bool AppendNewItems(WriterProgram& program, const std::string& name) {
  std::vector<QuestionItem> items;
  for (int r = 1; r <= std::min(program.item_total, program.item_table.Size()); ++r) {
    items.push_back(program.item_table.ItemAt(r));
  }
  const std::string added = QuestionFileText(HeadingHeld(program), items, false);
  const std::optional<std::string> old_bytes = BytesOfFile(program, name);
  const std::optional<TextEncoding> encoding =
      old_bytes ? EncodingToAppend(*old_bytes, added)
                : HasCp437Form(added) ? std::optional(TextEncoding::Cp437) : std::nullopt;
  if (encoding) {
    program.files.AppendRecord(name, EncodeFileText(added, *encoding, false));
    return true;
  }
  // What cannot be read cannot be rewritten: its condition is the answer.
  if (!old_bytes) program.files.ReadWholeFile(name);
  if (!AskWholeFileAsUtf8(program.console, "The data file is kept as it was; every item is still held.")) {
    return false;
  }
  program.files.ReplaceFile(
      name, EncodeFileText(DecodeLine(*old_bytes, TextEncoding::Cp437) + added, TextEncoding::Utf8, true));
  return true;
}

// The whole file replaced by the heading and rows 1..item_total, under
// `name`. Failures raise FileError.
void ReplaceDataFile(WriterProgram& program, const std::string& name) {
  std::vector<std::vector<std::string>> written;
  std::string text;
  for (const std::string& line : QuestionFileLines(HeadingHeld(program), {}, true)) text += line + "\r\n";
  const int last = std::min(program.item_total, program.item_table.Size());
  AnswerLogKeys keys(program.loaded_file);
  for (int r = 1; r <= last; ++r) {
    written.push_back(ItemLinesWritten(program, r));
    for (const std::string& line : written.back()) text += line + "\r\n";
    keys.Written(LoadedItem(program, LoadedSource(program, program.item_table.ItemAt(r), r)),
                 written.back());
  }
  // The file's own encoding; a text that code page 437 cannot hold makes
  // the file UTF-8 rather than lose a character (a new file is code page
  // 437 as long as its text has a form there).
  program.files.ReplaceFile(name, EncodeFileText(text, EncodingToHold(program.loaded_file.encoding, text), true));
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
      if (!AppendNewItems(program, name)) return WriteBackResult::kKeptUnchanged;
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
