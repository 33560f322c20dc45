// Between the program's ANSI text and the display's UTF-8.
#pragma once

#include <string>

std::string Utf8FromAnsi(const std::string &ansi);
// Characters the code page cannot hold become '?'.
std::string AnsiFromUtf8(const std::string &utf8);
