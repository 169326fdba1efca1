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
// the current folder: no complete path, no "..". Where it leads is held to
// the same folders when the file is opened (FileLayer::OpenReadBeneath).
bool IsNameAllowedInBbsMode(std::string_view typed);

}  // namespace kv
