// Two small data files and the pooled file the write program makes from
// them: items 1 and 3 of A.QST, then item 2 of B.QST, into POOLED.FIL at
// 09:05:03 on 03-04-2026. The write program's tests check that it writes
// exactly these bytes; the review program's tests load them.
#pragma once

#include <string>
#include <vector>

namespace kv::testing {

inline const std::vector<std::string> kPoolSourceA = {
    "Planets", "A. Author 01-02-2026", "Chapter one",
    "Which planet is the largest?", "", "Jupiter", "", "Mars", "Venus", "Earth", "",
    "Which planet is the smallest?", "", "Mercury", "", "Saturn", "Neptune", "", "",
    "Which planet has the brightest rings?", "", "Saturn", "", "Mars", "Mercury", "Venus", ""};

inline const std::vector<std::string> kPoolSourceB = {
    "Moons", "B. Author 02-02-2026", "Chapter two",
    "Which moon is the largest?", "", "Ganymede", "", "Titan", "Io", "", "",
    "How many moons has the Earth?", "", "one", "1", "", "", "", ""};

inline const std::vector<std::string> kPooledFile = {
    "POOLED.FIL", "09:05:03  03-04-2026", "  A.QST:  2  B.QST:  1   3 total",
    "Which planet is the largest?", "", "Jupiter", "", "Mars", "Venus", "Earth", "",
    "Which planet has the brightest rings?", "", "Saturn", "", "Mars", "Mercury", "Venus", "",
    "How many moons has the Earth?", "", "one", "1", "", "", "", ""};

}  // namespace kv::testing
