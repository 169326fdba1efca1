// BYE in the spellings the prompts take.
#include "basics/reply_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

TEST(ReplyWords, ByeInAnyCaseAndTheLetterB) {
  struct Case {
    std::string reply;
    bool bye;       // IsBye
    bool bye_or_b;  // IsByeOrB
  };
  // The whole reply must match: blanks are not trimmed, and a prefix or a longer word fails. Byte
  // 0xC2 is 'B' (0x42) with the top bit set, so folding case with & 0x5F would wrongly accept the
  // last row.
  const std::vector<Case> cases = {
      {"BYE", true, true},   {"bye", true, true},   {"Bye", true, true},
      {"bYe", true, true},   {"B", false, true},    {"b", false, true},
      {"", false, false},    {"BY", false, false},  {"BYES", false, false},
      {" BYE", false, false}, {"BYE ", false, false}, {"BB", false, false},
      {"E", false, false},   {"\xc2YE", false, false},
  };
  for (const Case& c : cases) {
    // The quotes make a leading or trailing blank visible in a failure message.
    SCOPED_TRACE("reply '" + c.reply + "'");
    EXPECT_EQ(IsBye(c.reply), c.bye);
    EXPECT_EQ(IsByeOrB(c.reply), c.bye_or_b);
  }
}

}  // namespace
}  // namespace kv
