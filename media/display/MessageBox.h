#pragma once
// Message boxes of the battle program: a text, a caption, an icon, and OK or
// Yes/No buttons. Where no box can be shown (no display at all) the text goes to
// standard error and the answer is the default button's (OK, or No).
#include <string>

struct SDL_Window;

namespace nx {

enum class TMessageIcon { None, Information, Warning, Error };
enum class TMessageButtons { Ok, YesNo };
enum class TMessageResult { Ok, Yes, No };

TMessageResult ShowMessageBox(const std::string& text, const std::string& caption,
                              TMessageIcon icon, TMessageButtons buttons,
                              SDL_Window* parent = nullptr);

}  // namespace nx
