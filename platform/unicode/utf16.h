// UTF-16, the text of compiled resources, into UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace unicode {

// A surrogate that is not one of a pair becomes U+FFFD.
std::string Utf8FromUtf16(const uint16_t *units, size_t count);

}  // namespace unicode
