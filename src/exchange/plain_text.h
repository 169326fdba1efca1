// The texts of other tools as the plain text of a question file: HTML
// without its tags and with its entities as characters, markdown without
// its emphasis marks. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// HTML as plain text: tags go (a line break, paragraph, list item or
// table cell leaves a blank), entities become their characters (&amp;,
// &nbsp;, &eacute;, &#233;, &#xE9; ...). A "<" that opens no tag ("3 < 5")
// and an entity nobody knows stay as they stand. `changed` tells whether
// anything went.
std::string HtmlToPlain(std::string_view text, bool& changed);

// Markdown emphasis as plain text: "**bold**" and "__bold__" lose their
// marks, and with `single` also "*italic*" and "_italic_"; a mark without
// its partner stays. `changed` tells whether anything went.
std::string WithoutEmphasis(std::string_view text, bool single, bool& changed);

// A text without its references to pictures, sounds and films: HTML
// <img>, <audio>, <video> and <object> tags and [sound:NAME] marks go,
// each counted in `dropped`.
std::string WithoutMedia(std::string_view text, int& dropped);

}  // namespace kv
