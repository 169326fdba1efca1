// The hand-over block: the one record that survives every hand-over
// between the launcher and the two programs, and the modes derived from it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

struct HandOverBlock {
  std::string launcher_line1;  // the first identity line
  std::string launcher_line2;  // the second identity line
  std::string skip_flag;       // "Skip" after BYE
  std::string mode_word;       // BBS mode, game mode, edition
  std::string file_hand_over;  // the question file in use
  std::string sound_flag;      // "Y" turns the bells on
  int normal_foreground = 7;   // the colours of normal text
  int normal_background = 0;
  // The launcher's own fields, passed on untouched by the programs.
  std::string printer;      // where "LPT1:" goes (see report_sink.h)
  std::string return_to;    // "menu": back to the launcher's menu; "shell": leave
  std::map<std::string, std::string> extra;  // any further fields

  bool operator==(const HandOverBlock&) const = default;
};

// "BBS" as the first three characters of ModeWord (case-sensitive).
bool IsBbsMode(const HandOverBlock& block);
// "GAME" as the last four characters of ModeWord.
bool IsGameMode(const HandOverBlock& block);
bool SoundOn(const HandOverBlock& block);
// The launcher's field that turns the answer log off ("off"); the log is
// on without it.
inline constexpr const char* kAnswerLogField = "answer_log";
bool AnswerLogOn(const HandOverBlock& block);

struct EditionLabel {
  std::string text;
  int column = 0;
};
// "BBS  GAME" at 34, "BBS version" at 33, "GAMES version" at 32, or none.
std::optional<EditionLabel> EditionLabelFor(const HandOverBlock& block);

// The line closing printed and filed reports: lead, LauncherLine1 without
// its leading blanks, two blanks, LauncherLine2 and ")".
std::string IdentityFooter(const HandOverBlock& block, std::string_view lead);

// The block as one environment value, so that any byte string survives.
inline constexpr const char* kHandOverVariable = "KV_HANDOVER";
std::string EncodeHandOverBlock(const HandOverBlock& block);
// A malformed value counts as an empty block.
HandOverBlock DecodeHandOverBlock(std::string_view encoded);
// Reads KV_HANDOVER from the environment (empty block when unset).
HandOverBlock HandOverBlockFromEnvironment();

}  // namespace kv
