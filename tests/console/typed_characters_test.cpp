// Typed characters as the programs take them: the back end gives every
// character as UTF-8; the console takes it into the programs' code page
// 437 text, the nearest letter where the table lacks one, and refuses the
// others with the bell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"

namespace kv {
namespace {

TEST(TypedCharacters, NearestLettersAndTheBell) {
  struct Case {
    const char* typed;
    std::string key;  // what the program gets ("" for nothing)
    int beeps;
  };
  const Case cases[] = {
      {"Á", "\xA0", 0},  // á
      {"Ê", "\x88", 0},  // ê
      {"Ã", "A", 0},
      {"ő", "o", 0},
      {"é", "\x82", 0},  // the table's own
      {"─", "\xC4", 0},
      {"€", "", 1},
      {"中", "", 1},
      {"😀", "", 1},
      {"☺", "", 0},  // has a form, but would act as Ctrl-A
      {"\x82", "\x82", 0},  // a key that is one byte passes as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedBackend keys;
    Console console(keys);
    keys.Key(c.typed);
    keys.Key("z");
    const std::string first = console.WaitKey();
    EXPECT_EQ(first, c.key.empty() ? "z" : c.key);
    EXPECT_EQ(keys.Beeps(), c.beeps);
  }
}

TEST(TypedCharacters, ReadLineTakesThemTheSameWay) {
  ScriptedBackend keys;
  Console console(keys);
  for (const char* key : {"Á", "€", "r", "b", "o", "l"}) keys.Key(key);
  keys.Line();
  EXPECT_EQ(console.ReadLine("", ReadForm::Verbatim), "\xA0rbol");
  EXPECT_EQ(keys.Beeps(), 1);
}

TEST(TypedCharacters, AnAccentTypedAfterItsLetterComposesWithIt) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string reply;
    int beeps;
  };
  const Case cases[] = {
      {"e and the acute accent", {"e", "\u0301"}, "\x82", 0},                     // é
      {"a and the diaeresis", {"A", "\u0308", "r", "z", "t"}, "\x8Erzt", 0},       // Ä
      {"on the letter before the cursor", {"a", "b", keys::kLeft, "\u0308"}, "\x84" "b", 0},
      {"no composed letter in the table", {"x", "\u0301"}, "x", 1},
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

}  // namespace
}  // namespace kv
