// The paper a printout is laid on: A4 or Letter, chosen by the word of the
// command line or by the locale's country, with the page's lines as both
// the PDF and the paged text lay them.
#pragma once

#include <optional>
#include <string_view>

namespace kv {

enum class Paper { A4, Letter };

// "a4" or "letter" in any case; none for any other word.
std::optional<Paper> PaperFromWord(std::string_view word);

// The paper of a locale name ("en_US.UTF-8", "fr_CA", "de_DE@euro"):
// Letter in the countries that use it, A4 everywhere else, "C" and
// "POSIX" included.
Paper PaperForLocale(std::string_view locale);

// The paper of the environment's locale: LC_ALL, else LC_PAPER, else LANG.
Paper PaperFromEnvironment();

// The page in PDF points (1/72 inch).
struct PaperSize {
  double width = 0;
  double height = 0;
};
PaperSize SizeOf(Paper paper);

// The text a page is laid out in: 10 point monospaced characters on a
// 12 point line pitch, 80 columns, with these margins.
inline constexpr double kFontPoints = 10;
inline constexpr double kLinePitch = 12;
inline constexpr double kTopMargin = 48;
inline constexpr double kBottomMargin = 48;
inline constexpr int kPageColumns = 80;

// The lines that one page holds, header and page number included.
int LinesPerPage(Paper paper);

}  // namespace kv
