// The selections the edit control shares with other programs, in the ANSI
// code page: the clipboard (cut, copy and paste) and the display's primary
// selection (the text last selected, which a middle click pastes).
#pragma once

#include <string>

void PutClipboardText(const std::string &text);
std::string ClipboardText();

void PutPrimaryText(const std::string &text);
std::string PrimaryText();
