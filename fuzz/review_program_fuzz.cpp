// Fuzzes the whole review program: kvvr runs on the scripted back end in a
// folder of its own with a catalogue whose common path is a folder there,
// a fuzzed question file (in that folder and in the current one) and
// fuzzed keystrokes, in local or BBS mode, with or without game mode. The
// common path holds links out of the folder (BANK\EVIL.QST to a question
// file elsewhere, BANK\UP to the folder that holds it); the checking file
// layer makes any read outside the folder in BBS mode a finding. The run
// ends when the keys run out or the program hands over.
//
// Input: one byte of flags (1 BBS mode, 2 game mode, 4 the question file
// handed over, the rest the random seed), the question file up to a zero
// byte, then the keys (see KeyOf).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "checking_file_layer.h"
#include "console/backend.h"
#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/random.h"
#include "console/scripted_backend.h"
#include "fuzz_input.h"
#include "handover/hand_over.h"
#include "review/state/review_program.h"
#include "review/shell/program_start.h"

using namespace kv;

namespace {

constexpr std::size_t kMostKeys = 4000;

constexpr std::string_view kCatalogue =
    "Catalogue of the fuzzing folder\r\n"
    "===============================================================================\r\n"
    "COMMON PATH:  BANK\\\r\n"
    "-------------------------------------------------------------------------------\r\n"
    "\r\n"
    "QUIZ.QST\r\n"
    "  The fuzzed question file.\r\n"
    "\r\n"
    "MISSING.QST\r\n"
    "  A file that is not there.\r\n";

std::string ShippedFile(const std::string& name) {
  std::ifstream in(std::string(KV_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view question_file = input.Part();
  const std::string_view key_bytes = input.Rest();

  const fuzz::ScratchFolder folder(fuzz::ScratchFolder::Current::Enter);
  folder.Write("QUESTFIL.MNU", kCatalogue);
  folder.Write("KVTGRAPH.MNU", ShippedFile("KVTGRAPH.MNU"));
  folder.Write("KVPGRAPH.MNU", ShippedFile("KVPGRAPH.MNU"));
  std::filesystem::create_directory(folder.File("BANK"));
  folder.Write("BANK/QUIZ.QST", question_file);
  folder.Write("LOCAL.QST", question_file);
  const fuzz::ScratchFolder outside;
  outside.Write("SECRET.QST", question_file);
  std::filesystem::create_symlink(outside.File("SECRET.QST"), folder.File("BANK/EVIL.QST"));
  std::filesystem::create_directory_symlink(outside.Path(), folder.File("BANK/UP"));

  HandOverBlock block;
  block.launcher_line1 = "Fuzz Learner";
  block.launcher_line2 = "Harness Site";
  block.mode_word = std::string((flags & 1) != 0 ? "BBS" : "LOCAL") + ((flags & 2) != 0 ? "GAME" : "");
  block.sound_flag = "Y";
  block.printer = "LPT1.PRN";
  block.return_to = "menu";
  if ((flags & 4) != 0) block.file_hand_over = "BANK\\QUIZ.QST";

  ScriptedBackend keys;
  keys.SetKeepSnapshots(false);
  for (std::size_t i = 0; i < key_bytes.size() && i < kMostKeys; ++i) {
    keys.Key(fuzz::KeyOf(static_cast<unsigned char>(key_bytes[i])));
  }
  Console console(keys);
  fuzz::CheckingFileLayer files(folder.Path(), IsBbsMode(block));
  FixedClock clock(TimeOfDay{2026, 12, 20, 10, 30, 15.25});
  SeededRandom random;
  RecordingHandOver hand_over;
  ReviewProgram program(console, files, clock, random, hand_over, block);
  program.fixed_seed = flags >> 3;
  try {
    RunReviewProgram(program);
  } catch (const ScriptExhausted&) {
  } catch (const HandedOver&) {
  } catch (const TerminalGone&) {
  } catch (const FileError&) {
    // A condition no handler takes ends the program with its description.
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("the program failed: ") + error.what());
  }
  files.CloseAll();
  return 0;
}
