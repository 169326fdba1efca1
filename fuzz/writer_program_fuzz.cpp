// Fuzzes the whole write and edit program: kvtw runs on the scripted back
// end in a folder of its own that holds the shipped files (the menu file,
// the catalogue, the graph files, the question files under quests\) and a
// fuzzed FUZZ.QST, over a file layer that fails where the fuzzer's plan
// says (faulty_file_layer.h). Links lead out of the folder (OUT.QST to a
// question file elsewhere, UP to the folder that holds it). The run ends
// when the keys run out or the program hands over; then nothing outside the
// folder has changed, every file in it that changed was written whole by
// the file layer's safe forms (a replace or an append, each checked as it
// happened), and no other file (a temporary one left behind) is there. The
// printer's file LPT1.PRN may only grow.
//
// Input: one byte of flags (1: FUZZ.QST handed over by the review program,
// the rest the random seed), the question file up to a zero byte, the
// fault plan up to a zero byte, then the keys (see KeyOf).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "checking_file_layer.h"
#include "console/backend.h"
#include "basics/file_condition.h"
#include "console/scripted_backend.h"
#include "faulty_file_layer.h"
#include "folder_snapshot.h"
#include "fuzz_input.h"
#include "handover/hand_over.h"
#include "writer/menu/writer_start.h"
#include "writer_harness.h"

using namespace kv;

namespace {

constexpr std::size_t kMostKeys = 6000;

constexpr const char* kShippedFiles[] = {"KVTW.MNU", "QUESTFIL.MNU", "KVTGRAPH.MNU", "KVPGRAPH.MNU"};
constexpr const char* kShippedQuestionFiles[] = {"BASICS.QST", "EVERYDAY.QST", "GENERAL.QST", "NUMBERS.QST",
                                                 "SCIENCE.QST"};

void CheckChanges(const std::string& folder, const fuzz::FolderSnapshot& before, const fuzz::FolderSnapshot& after,
                  const fuzz::FaultyFileLayer& files) {
  fuzz::FolderSnapshot paths = before;
  paths.insert(after.begin(), after.end());
  for (const auto& [path, ignored] : paths) {
    const auto old_entry = before.find(path);
    const auto new_entry = after.find(path);
    const std::string old_text = old_entry == before.end() ? std::string() : old_entry->second;
    const std::string new_text = new_entry == after.end() ? std::string() : new_entry->second;
    if (old_text == new_text) continue;
    if (path == folder + "/LPT1.PRN") {
      if (new_text.starts_with(old_text.empty() ? std::string("file ") : old_text)) continue;
      fuzz::Finding("the printer's file lost what it held");
    }
    const auto written = files.Written().find(path);
    if (written == files.Written().end()) fuzz::Finding("a file changed that nothing wrote: " + path);
    const std::string expected = written->second ? "file " + *written->second : std::string();
    if (new_text != expected) fuzz::Finding("a file is not as it was last written: " + path);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view question_file = input.Part();
  const std::string_view plan = input.Part();
  const std::string_view key_bytes = input.Rest();

  const fuzz::ScratchFolder folder(fuzz::ScratchFolder::Current::Enter);
  for (const char* name : kShippedFiles) folder.Write(name, fuzz::ShippedFile(name));
  std::filesystem::create_directory(folder.File("quests"));
  for (const char* name : kShippedQuestionFiles) {
    folder.Write(std::string("quests/") + name, fuzz::ShippedFile(std::string("quests/") + name));
  }
  folder.Write("FUZZ.QST", question_file);
  const fuzz::ScratchFolder outside;
  outside.Write("SECRET.QST", question_file);
  std::filesystem::create_symlink(outside.File("SECRET.QST"), folder.File("OUT.QST"));
  std::filesystem::create_directory_symlink(outside.Path(), folder.File("UP"));
  const fuzz::FolderSnapshot folder_before = fuzz::TakeSnapshot(folder.Path());
  const fuzz::FolderSnapshot outside_before = fuzz::TakeSnapshot(outside.Path());

  HandOverBlock block = fuzz::WriterBlock();
  if ((flags & 1) != 0) block.file_hand_over = "FUZZ.QST";
  fuzz::CheckingFileLayer checking(folder.Path(), false);
  fuzz::FaultyFileLayer files(checking, plan);
  fuzz::WriterOnScript writer(files, block);
  writer.program.fixed_seed = flags >> 1;
  writer.QueueKeys(key_bytes, kMostKeys);
  try {
    RunWriterProgram(writer.program, folder.Path());
  } catch (const ScriptExhausted&) {
  } catch (const HandedOver&) {
  } catch (const TerminalGone&) {
  } catch (const FileError&) {
    // A condition no handler takes ends the program with its description.
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("the program failed: ") + error.what());
  }
  files.CloseAll();

  if (fuzz::TakeSnapshot(outside.Path()) != outside_before) fuzz::Finding("a file outside the folder changed");
  CheckChanges(folder.Path(), folder_before, fuzz::TakeSnapshot(folder.Path()), files);
  return 0;
}
