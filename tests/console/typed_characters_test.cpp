// Typed characters as the programs take them: the back end gives every
// character as UTF-8 and the console passes it on as it is, so that any
// character can be typed; a reply is edited by whole characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"

namespace kv {
namespace {

TEST(TypedCharacters, EveryCharacterArrivesAsItWasTyped) {
  for (const char* typed : {"Á", "é", "─", "€", "中", "😀", "☺", "Ω"}) {
    SCOPED_TRACE(typed);
    ScriptedBackend keys;
    Console console(keys);
    keys.Key(typed);
    EXPECT_EQ(console.WaitKey(), typed);
    EXPECT_EQ(keys.Beeps(), 0);
  }
}

TEST(TypedCharacters, ReadLineEditsByWholeCharacters) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string reply;
  };
  const Case cases[] = {
      {"letters of every script", {"Á", "€", "r", "日", "Ω"}, "Á€r日Ω"},
      {"backspace takes a whole wide character", {"日", "本", keys::kBackspace}, "日"},
      {"left steps over a whole character", {"α", "β", keys::kLeft, "x"}, "αxβ"},
      {"delete takes the character after the cursor", {"ж", "и", keys::kHome, keys::kDelete}, "и"},
      {"right steps over a whole character", {"é", "ü", keys::kHome, keys::kRight, "-"}, "é-ü"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedBackend keys;
    Console console(keys);
    for (const std::string& key : c.keys) keys.Key(key);
    keys.Line();
    EXPECT_EQ(console.ReadLine("", ReadForm::Verbatim), c.reply);
    EXPECT_EQ(keys.Beeps(), 0);
  }
}

TEST(TypedCharacters, AnAccentTypedAfterItsLetterComposesWithIt) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string reply;
    int beeps;
  };
  const Case cases[] = {
      {"e and the acute accent", {"e", "\u0301"}, "é", 0},
      {"a and the diaeresis", {"A", "\u0308", "r", "z", "t"}, "Ärzt", 0},
      {"on the letter before the cursor", {"a", "b", keys::kLeft, "\u0308"}, "äb", 0},
      {"a Greek letter and its tonos", {"η", "\u0301"}, "ή", 0},
      {"no composed letter: the mark stays with it", {"x", "\u0301", keys::kBackspace, "y"}, "y", 0},
      {"nothing to go on", {"\u0301", "e"}, "e", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedBackend keys;
    Console console(keys);
    for (const std::string& key : c.keys) keys.Key(key);
    keys.Line();
    EXPECT_EQ(console.ReadLine("", ReadForm::Verbatim), c.reply);
    EXPECT_EQ(keys.Beeps(), c.beeps);
  }
}

TEST(TypedCharacters, AWideCharacterNeverStraddlesColumn80) {
  ScriptedBackend keys;
  Console console(keys);
  console.MoveCursor(5, 79);
  for (const char* key : {"a", "日", "本"}) keys.Key(key);
  keys.Line();
  EXPECT_EQ(console.ReadLine("", ReadForm::Verbatim), "a日本");
  const Screen& screen = console.GetScreen();
  EXPECT_EQ(screen.At(5, 79).ch, U'a');
  EXPECT_EQ(screen.At(5, 80).ch, U' ');  // 日 would straddle column 80
  EXPECT_EQ(screen.At(6, 1).ch, U'日');
  EXPECT_EQ(screen.At(6, 1).width, 2);
  EXPECT_EQ(screen.At(6, 3).ch, U'本');
}

}  // namespace
}  // namespace kv
