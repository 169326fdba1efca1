/*
 * Packs the state that passes between programs into one string and unpacks it again, with a few
 * questions answered from its fields. Decoding is all or nothing: DecodeInto fills a scratch
 * block, and at the first fault DecodeHandOverBlock gives back a default block instead. Both
 * directions share the key names below, so a new text field needs its key, a line in the encoder,
 * a line in TextField and a place in the list of required keys.
 */
#include "handover/handover_block.h"

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "handover/percent_encoding.h"
#include "handover/whole_number.h"

namespace kv {

namespace {

// The encoded form: "v1" and then ";key=value" for every field, values
// percent-encoded. The launcher's further fields travel as "x.<name>".
constexpr std::string_view kVersion = "v1";
constexpr std::string_view kExtraPrefix = "x.";

constexpr std::string_view kLine1 = "line1";
constexpr std::string_view kLine2 = "line2";
constexpr std::string_view kSkip = "skip";
constexpr std::string_view kMode = "mode";
constexpr std::string_view kFile = "file";
constexpr std::string_view kSound = "sound";
constexpr std::string_view kColors = "colors";
constexpr std::string_view kPrinter = "printer";
constexpr std::string_view kReturn = "return";

// The pointer leads into `block`, so the caller writes through it. The colours are left out
// because their one value fills two numbers; a null pointer marks an unknown key.
std::string* TextField(HandOverBlock& block, std::string_view key) {
  if (key == kLine1) return &block.launcher_line1;
  if (key == kLine2) return &block.launcher_line2;
  if (key == kSkip) return &block.skip_flag;
  if (key == kMode) return &block.mode_word;
  if (key == kFile) return &block.file_hand_over;
  if (key == kSound) return &block.sound_flag;
  if (key == kPrinter) return &block.printer;
  if (key == kReturn) return &block.return_to;
  return nullptr;
}

// Writes key and value as they are, so the caller has to percent-encode anything that could hold a
// ";".
void AppendField(std::string& out, std::string_view key, std::string_view value) {
  out.push_back(';');
  out.append(key);
  out.push_back('=');
  out.append(value);
}

// Gives at least one piece, even for an empty text, so the caller may use front() unchecked. The
// pieces are views into `text` and must not outlive it. A ";" at the end yields an empty last
// piece, which DecodeInto refuses for want of "=".
std::vector<std::string_view> SplitPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Fills `block` from the encoded text; false when anything is malformed.
bool DecodeInto(std::string_view encoded, HandOverBlock& block) {
  const std::vector<std::string_view> pieces = SplitPieces(encoded);
  if (pieces.front() != kVersion) return false;

  std::set<std::string, std::less<>> seen;
  bool colours_seen = false;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view key = piece.substr(0, equals);
    const std::optional<std::string> value = PercentDecode(piece.substr(equals + 1));
    if (!value) return false;
    if (!seen.insert(std::string(key)).second) return false;  // a field given twice

    // The prefix keeps further fields apart from the named ones: "x.file" goes into `extra` under
    // "file" and leaves the block's own file field alone.
    if (key.starts_with(kExtraPrefix)) {
      const std::optional<std::string> name = PercentDecode(key.substr(kExtraPrefix.size()));
      if (!name) return false;
      block.extra[*name] = *value;
    } else if (key == kColors) {
      // The comma is looked for after decoding, since the encoder encodes the pair as a whole;
      // "7,1" means foreground 7 and background 1.
      const std::size_t comma = value->find(',');
      if (comma == std::string::npos) return false;
      const auto foreground = ParseNumber(std::string_view(*value).substr(0, comma));
      const auto background = ParseNumber(std::string_view(*value).substr(comma + 1));
      if (!foreground || !background) return false;
      block.normal_foreground = *foreground;
      block.normal_background = *background;
      // The list of required keys below leaves the colours out, so this flag alone makes them
      // compulsory.
      colours_seen = true;
    } else if (std::string* field = TextField(block, key)) {
      *field = *value;
    } else {
      return false;  // a field this version does not know
    }
  }
  // Every named field must be there: a shortened value is not a block.
  for (std::string_view key : {kLine1, kLine2, kSkip, kMode, kFile, kSound, kPrinter, kReturn}) {
    if (!seen.contains(key)) return false;
  }
  return colours_seen;
}

}  // namespace

// Compares only the start, so "BBSGAME" counts both as a BBS mode and, by its ending, as a game
// mode.
bool IsBbsMode(const HandOverBlock& block) { return block.mode_word.starts_with("BBS"); }

bool IsGameMode(const HandOverBlock& block) { return block.mode_word.ends_with("GAME"); }

// Anything but a capital "Y", an empty flag included, means off.
bool SoundOn(const HandOverBlock& block) { return block.sound_flag == "Y"; }

bool AnswerLogOn(const HandOverBlock& block) {
  const auto field = block.extra.find(kAnswerLogField);
  // The log is on unless the field says exactly "off"; a block without the field leaves it on.
  return field == block.extra.end() || field->second != "off";
}

std::optional<EditionLabel> EditionLabelFor(const HandOverBlock& block) {
  const std::string& mode = block.mode_word;
  // Has to come before the shorter "BBS", which would match this word as well.
  if (mode.starts_with("BBSGAME")) return EditionLabel{"BBS  GAME", 34};
  if (mode.starts_with("BBS")) return EditionLabel{"BBS version", 33};
  if (mode.starts_with("FULLGAME")) return EditionLabel{"GAMES version", 32};
  return std::nullopt;
}

std::string IdentityFooter(const HandOverBlock& block, std::string_view lead) {
  std::string_view first = block.launcher_line1;
  const std::size_t text_start = first.find_first_not_of(' ');
  // A line of nothing but blanks has no text start, and substr would throw on that position, so it
  // becomes an empty text.
  first = text_start == std::string_view::npos ? std::string_view() : first.substr(text_start);
  std::string footer(lead);
  footer.append(first);
  footer.append("  ");
  footer.append(block.launcher_line2);
  // Only the closing bracket is added here, so `lead` has to bring the opening one: "(For ", "
  // Ann" and "Ltd" give "(For Ann  Ltd)".
  footer.push_back(')');
  return footer;
}

std::string EncodeHandOverBlock(const HandOverBlock& block) {
  std::string out(kVersion);
  AppendField(out, kLine1, PercentEncode(block.launcher_line1));
  AppendField(out, kLine2, PercentEncode(block.launcher_line2));
  AppendField(out, kSkip, PercentEncode(block.skip_flag));
  AppendField(out, kMode, PercentEncode(block.mode_word));
  AppendField(out, kFile, PercentEncode(block.file_hand_over));
  AppendField(out, kSound, PercentEncode(block.sound_flag));
  AppendField(out, kColors,
              PercentEncode(std::to_string(block.normal_foreground) + "," +
                            std::to_string(block.normal_background)));
  AppendField(out, kPrinter, PercentEncode(block.printer));
  AppendField(out, kReturn, PercentEncode(block.return_to));
  for (const auto& [name, value] : block.extra) {
    // The name is encoded as well, because a "=" or ";" in it would break the field apart on
    // reading.
    AppendField(out, std::string(kExtraPrefix) + PercentEncode(name), PercentEncode(value));
  }
  return out;
}

HandOverBlock DecodeHandOverBlock(std::string_view encoded) {
  HandOverBlock block;
  if (!DecodeInto(encoded, block)) return HandOverBlock{};
  return block;
}

// An unset variable and a malformed value both end in a default block, so the caller cannot tell
// them apart.
HandOverBlock HandOverBlockFromEnvironment() {
  const char* value = std::getenv(kHandOverVariable);
  if (value == nullptr) return HandOverBlock{};
  return DecodeHandOverBlock(value);
}

}  // namespace kv
