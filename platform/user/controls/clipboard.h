// The clipboard's text, for the edit control's cut, copy and paste: the
// display's clipboard (the X clipboard on a real display). Text is in the
// ANSI code page.
#pragma once

#include <string>

void PutClipboardText(const std::string &text);
std::string ClipboardText();
