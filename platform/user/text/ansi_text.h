// Between the program's ANSI text and the display's UTF-8.
#pragma once

#include <string>

// Read as it is drawn: a string that is not valid UTF-8 in the UTF-8 code
// page is read in the language's code page.
std::string Utf8FromAnsi(const std::string &ansi);
// Characters the code page cannot hold become '?'.
std::string AnsiFromUtf8(const std::string &utf8);
