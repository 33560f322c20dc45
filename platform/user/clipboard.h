// The clipboard's text, for the edit control's cut, copy and paste: the
// display's clipboard where it has one (the X selection), else one kept in
// the process. Text is in the ANSI code page.
#pragma once

#include <string>

void PutClipboardText(const std::string &text);
std::string ClipboardText();
