#include "basics/text_trim.h"

namespace kv {

std::string_view TrimBlanks(std::string_view text) {
  return WithoutTrailingBlanks(WithoutLeadingBlanks(text));
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string WithOneTrailingBlank(std::string_view text) {
  std::string held(WithoutTrailingBlanks(text));
  held += ' ';
  return held;
}

}  // namespace kv
