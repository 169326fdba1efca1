// The catalogue and the question file menu with its loading screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct ReviewProgram;
class FileLayer;
struct Catalogue;

// ChooseQuestionFile: the handed-over file offer, the menu, the loading
// screen and the failure notices. Returns true once a file is loaded,
// false when the learner typed BYE (any letter case).
bool ChooseQuestionFile(ReviewProgram& program);

// In BBS mode a typed name may only open a file under the common path or
// the current folder: no complete path, no "..".
bool IsNameAllowedInBbsMode(std::string_view typed);

// The same for where the name leads: the real path of the file it names
// (links and the letter-case lookup followed) lies inside the current
// folder or the catalogue's `common_path`. A name that leads to nothing
// passes: opening it fails as it would anyway.
bool LeadsInsideBbsFolders(std::string_view typed, const std::string& common_path);

}  // namespace kv
