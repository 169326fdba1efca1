// The text forms of numbers and the print templates.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kv {

// How a number is written plainly: sign or blank, at most 7 significant
// digits, no 0 before the point, the E form beyond 7 digits before the
// point, and one trailing blank. A magnitude below 1 takes at most 7
// places after the point, and the E form only when its first significant
// digit lies beyond them. NumberText(5) is " 5 ", NumberText(-12) is
// "-12 ", NumberText(0.5) is " .5 ", NumberText(1.0 / 70) is " .0142857 ",
// NumberText(15000000) is " 1.5E+07 ", NumberText(1e-8) is " 1E-08 ".
std::string NumberText(double n);
// The conversion of a number to text: NumberText without the trailing
// blank (" 5", "-12", " .5").
std::string NumberString(double n);

using TemplateValue = std::variant<double, std::string>;

// Writes values through a template: "#" number fields with "." decimals,
// "," thousands grouping and a trailing "-" sign, "\  \" text fields, "!"
// the first character of a text, "_" the next character literally. Other
// characters are copied. A number too wide for its field is written whole
// after a "%" sign. Returns the text (code page 437 bytes).
std::string UsingTemplate(std::string_view pattern, std::span<const TemplateValue> values);

}  // namespace kv
