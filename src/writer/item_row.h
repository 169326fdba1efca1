// One row of the write program's item tables, as text columns.
#pragma once

#include <array>
#include <string>

namespace kv {

// One row of an item table: column 1 the stem, 2 its continuation (joined
// onto column 1 on loading), 3 and 4 the right answers, 5 to 8 the wrong
// answers; column 0 is not used.
using ItemRow = std::array<std::string, 9>;
enum ItemColumn { kStem = 1, kStem2 = 2, kRight1 = 3, kRight2 = 4, kWrong1 = 5 };

}  // namespace kv
