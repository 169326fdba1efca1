#include "basics/using_template.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kv {

namespace {

// Numbers are single precision: 7 significant digits.
constexpr int kSignificantDigits = 7;
// A magnitude below 1 is written with at most this many places after the
// point.
constexpr int kMostPlacesBelowOne = 7;
// Template fields write whole digits up to this many; beyond it the E form.
constexpr int kMostWholeDigits = 15;

// The first `count` significant decimal digits of a > 0, rounded, and the
// power of ten of the first one: a ~ d1.d2d3... x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits SignificantDigits(double a, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", count - 1, a);
  Digits d;
  const char* p = text;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

// Magnitudes past the largest single-precision number (infinity
// included) are written as that number.
double SingleMagnitude(double n) { return std::min(std::fabs(n), static_cast<double>(FLT_MAX)); }

std::string ExponentForm(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + power;
}

// The digits of a >= 0 rounded to `decimals` places, halves away from
// zero: the whole part without leading zeros (empty for 0) and exactly
// `decimals` fraction digits. Empty when the whole part is too long to
// write out.
struct Fixed {
  std::string whole;
  std::string fraction;
};

std::optional<Fixed> FixedDigits(double a, int decimals) {
  Fixed f;
  if (a == 0) {
    f.fraction.assign(decimals, '0');
    return f;
  }
  const int exponent = SignificantDigits(a, kSignificantDigits).exponent;
  if (exponent >= kMostWholeDigits) return std::nullopt;
  // Whole digits are kept exactly; fractions take single precision.
  const Digits d = SignificantDigits(a, std::max(kSignificantDigits, exponent + 1));
  std::string fraction;
  if (d.exponent >= 0) {
    const std::size_t whole_count = static_cast<std::size_t>(d.exponent) + 1;
    f.whole = d.digits.substr(0, whole_count);
    f.whole.resize(whole_count, '0');
    if (d.digits.size() > whole_count) fraction = d.digits.substr(whole_count);
  } else {
    fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  }
  const std::size_t places = static_cast<std::size_t>(decimals);
  const bool round_up = fraction.size() > places && fraction[places] >= '5';
  fraction.resize(places, '0');
  if (round_up) {
    std::string number = f.whole + fraction;
    std::size_t i = number.size();
    while (i > 0 && number[i - 1] == '9') number[--i] = '0';
    if (i == 0) {
      number.insert(number.begin(), '1');
    } else {
      ++number[i - 1];
    }
    f.whole = number.substr(0, number.size() - places);
    fraction = number.substr(number.size() - places);
  }
  f.whole.erase(0, std::min(f.whole.find_first_not_of('0'), f.whole.size()));
  f.fraction = fraction;
  return f;
}

std::string GroupThousands(const std::string& whole) {
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return grouped;
}

// A number field: its "#" and "," places before the point, the point and
// the "#" places after it, and a sign written after the digits.
struct NumberField {
  int whole_places = 0;
  bool thousands = false;
  bool point = false;
  int decimals = 0;
  bool trailing_sign = false;
};

std::string FormatNumber(const NumberField& field, double n) {
  if (std::isnan(n)) n = 0;
  bool negative = n < 0;
  const double a = SingleMagnitude(n);
  std::string body;
  if (const std::optional<Fixed> fixed = FixedDigits(a, field.decimals)) {
    if (fixed->whole.empty() && fixed->fraction.find_first_not_of('0') == std::string::npos) {
      negative = false;  // nothing left to be negative
    }
    std::string whole = field.thousands ? GroupThousands(fixed->whole) : fixed->whole;
    const bool sign_in_front = negative && !field.trailing_sign;
    if (whole.empty() && field.whole_places > (sign_in_front ? 1 : 0)) whole = "0";
    body = (sign_in_front ? "-" : "") + whole;
    if (field.point) body += "." + fixed->fraction;
  } else {
    body = NumberString(a);
    body.erase(0, 1);  // the blank of the sign place
    if (negative && !field.trailing_sign) body.insert(body.begin(), '-');
  }
  const std::size_t width =
      static_cast<std::size_t>(field.whole_places + (field.point ? 1 + field.decimals : 0));
  std::string text;
  if (body.size() > width) {
    text = "%" + body;  // too wide: written whole after a "%"
  } else {
    text = std::string(width - body.size(), ' ') + body;
  }
  if (field.trailing_sign) text += negative ? '-' : ' ';
  return text;
}

std::string FormatText(std::size_t width, std::string_view text) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// A number field starts at "#", or at "." before a "#".
bool StartsNumberField(std::string_view p, std::size_t i) {
  return p[i] == '#' || (p[i] == '.' && i + 1 < p.size() && p[i + 1] == '#');
}

// Reads the number field that starts at i and moves i past it.
NumberField ReadNumberField(std::string_view p, std::size_t& i) {
  NumberField field;
  auto is = [&](std::size_t at, char c) { return at < p.size() && p[at] == c; };
  while (i < p.size()) {
    if (p[i] == '#') {
      ++field.whole_places;
      ++i;
    } else if (p[i] == ',' && field.whole_places > 0 &&
               (is(i + 1, '#') || (is(i + 1, '.') && is(i + 2, '#')))) {
      field.thousands = true;
      ++field.whole_places;
      ++i;
    } else {
      break;
    }
  }
  if (is(i, '.') && is(i + 1, '#')) {
    field.point = true;
    ++i;
    while (is(i, '#')) {
      ++field.decimals;
      ++i;
    }
  }
  if (is(i, '-')) {
    field.trailing_sign = true;
    ++i;
  }
  return field;
}

// The width of a "\  \" text field starting at i, or 0 when none starts.
std::size_t TextFieldWidth(std::string_view p, std::size_t i) {
  if (p[i] != '\\') return 0;
  std::size_t j = i + 1;
  while (j < p.size() && p[j] == ' ') ++j;
  return j < p.size() && p[j] == '\\' ? j - i + 1 : 0;
}

bool IsFieldAt(std::string_view p, std::size_t i) {
  return StartsNumberField(p, i) || p[i] == '!' || TextFieldWidth(p, i) > 0;
}

bool HasField(std::string_view p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '_') {
      ++i;
    } else if (IsFieldAt(p, i)) {
      return true;
    }
  }
  return false;
}

double AsNumber(const TemplateValue& value) {
  const double* number = std::get_if<double>(&value);
  return number != nullptr ? *number : 0;  // a text in a number field counts as 0
}

std::string AsText(const TemplateValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : NumberString(std::get<double>(value));
}

}  // namespace

std::string NumberString(double n) {
  if (std::isnan(n)) return " 0";
  const std::string sign = n < 0 ? "-" : " ";
  const double a = SingleMagnitude(n);
  if (a < FLT_MIN) return " 0";  // zero, -0 and what single precision cannot hold
  Digits d = SignificantDigits(a, kSignificantDigits);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.exponent >= kSignificantDigits) return sign + ExponentForm(d.digits, d.exponent);
  if (d.exponent >= 0) {
    const std::size_t whole_count = static_cast<std::size_t>(d.exponent) + 1;
    std::string whole = d.digits.substr(0, whole_count);
    whole.resize(whole_count, '0');
    const std::string fraction = d.digits.size() > whole_count ? d.digits.substr(whole_count) : "";
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
  }
  // Below 1: the fixed form to at most 7 places after the point, unless
  // the first significant digit lies beyond them.
  if (d.exponent < -kMostPlacesBelowOne) return sign + ExponentForm(d.digits, d.exponent);
  std::string fraction = FixedDigits(a, kMostPlacesBelowOne)->fraction;
  fraction.erase(fraction.find_last_not_of('0') + 1);
  return sign + "." + fraction;
}

std::string NumberText(double n) { return NumberString(n) + " "; }

std::string UsingTemplate(std::string_view pattern, std::span<const TemplateValue> values) {
  std::string out;
  // More values than fields start the template again from its beginning.
  const bool has_field = HasField(pattern);
  std::size_t next_value = 0;
  std::size_t i = 0;
  while (true) {
    if (i >= pattern.size()) {
      if (!has_field || next_value >= values.size()) break;
      i = 0;
    }
    const char c = pattern[i];
    if (c == '_') {
      // The next character as it stands; a "_" that ends the template is itself.
      out += i + 1 < pattern.size() ? pattern[i + 1] : '_';
      i += 2;
      continue;
    }
    if (!IsFieldAt(pattern, i)) {
      out += c;
      ++i;
      continue;
    }
    if (next_value >= values.size()) break;  // the rest waits for values
    const TemplateValue& value = values[next_value++];
    if (StartsNumberField(pattern, i)) {
      out += FormatNumber(ReadNumberField(pattern, i), AsNumber(value));
    } else if (c == '!') {
      out += FormatText(1, AsText(value));
      ++i;
    } else {
      const std::size_t width = TextFieldWidth(pattern, i);
      out += FormatText(width, AsText(value));
      i += width;
    }
  }
  return out;
}

}  // namespace kv
