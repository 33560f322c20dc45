// Latin-1, the encoding of X's STRING type, to and from UTF-8, the text
// encoding of the display: window titles, typed and exchanged text.
#pragma once

#include <cstddef>
#include <string>

namespace display {

// The text in Latin-1; what it cannot hold becomes '?'.
std::string Latin1Of(const std::string &utf8);

std::string Utf8OfLatin1(const unsigned char *bytes, size_t count);

}  // namespace display
