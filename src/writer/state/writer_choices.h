// The choices the write program remembers between prompts, each as its own
// type. The letter the author types (and sees as a prompt's default) is
// made into the choice at the prompt and back, through one table a choice.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kv {

// LoadChoice: load the data file's items ("L"), or only add new items after
// them without loading ("A"; item entry). AddingOnly is the one taken.
enum class LoadChoice { Load, AddingOnly };

// NextAction, answered when the pool is stored: back to the main menu ("M")
// or continue with another data file ("C").
enum class NextAction { Menu, Continue };

// Where a listing goes: "S" screen, "F" file, "P" printer.
enum class PrintDestination { Screen, File, Printer };

// The listing's kind: entire items ("E", "CONDENSED DATA FILE") or cram
// notes ("C").
enum class ListingKind { EntireItems, CramNotes };

// TestLayoutStyle: options run on inside the question text ("S" string) or
// one a line ("T" tabular).
enum class TestLayoutStyle { String, Tabular };

// PresentationMode: the data file's items in file sequence ("1") or in a
// random sequence ("2").
enum class PresentationMode { FileSequence, RandomSequence };

// SelectionMode: automatic ("A") or manual ("M") selection.
enum class SelectionMode { Automatic, Manual };

// Each choice with its letter.
template <typename Choice>
struct ChoiceLetters;

template <>
struct ChoiceLetters<LoadChoice> {
  static constexpr std::array<std::pair<LoadChoice, std::string_view>, 2> kTable{{
      {LoadChoice::Load, "L"},
      {LoadChoice::AddingOnly, "A"},
  }};
};
template <>
struct ChoiceLetters<NextAction> {
  static constexpr std::array<std::pair<NextAction, std::string_view>, 2> kTable{{
      {NextAction::Menu, "M"},
      {NextAction::Continue, "C"},
  }};
};
template <>
struct ChoiceLetters<PrintDestination> {
  static constexpr std::array<std::pair<PrintDestination, std::string_view>, 3> kTable{{
      {PrintDestination::Screen, "S"},
      {PrintDestination::File, "F"},
      {PrintDestination::Printer, "P"},
  }};
};
template <>
struct ChoiceLetters<ListingKind> {
  static constexpr std::array<std::pair<ListingKind, std::string_view>, 2> kTable{{
      {ListingKind::EntireItems, "E"},
      {ListingKind::CramNotes, "C"},
  }};
};
template <>
struct ChoiceLetters<TestLayoutStyle> {
  static constexpr std::array<std::pair<TestLayoutStyle, std::string_view>, 2> kTable{{
      {TestLayoutStyle::String, "S"},
      {TestLayoutStyle::Tabular, "T"},
  }};
};
template <>
struct ChoiceLetters<PresentationMode> {
  static constexpr std::array<std::pair<PresentationMode, std::string_view>, 2> kTable{{
      {PresentationMode::FileSequence, "1"},
      {PresentationMode::RandomSequence, "2"},
  }};
};
template <>
struct ChoiceLetters<SelectionMode> {
  static constexpr std::array<std::pair<SelectionMode, std::string_view>, 2> kTable{{
      {SelectionMode::Automatic, "A"},
      {SelectionMode::Manual, "M"},
  }};
};

// The letter of a choice, as a prompt shows it for its default.
template <typename Choice>
std::string ChoiceLetter(Choice choice) {
  for (const auto& [each, letter] : ChoiceLetters<Choice>::kTable) {
    if (each == choice) return std::string(letter);
  }
  return {};
}

// The choice a reply names (compared exactly: the caller gives it in
// capitals where the prompt takes any case); none for any other reply.
template <typename Choice>
std::optional<Choice> ChoiceFromLetter(std::string_view reply) {
  for (const auto& [each, letter] : ChoiceLetters<Choice>::kTable) {
    if (letter == reply) return each;
  }
  return std::nullopt;
}

}  // namespace kv
