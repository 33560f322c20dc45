/*
 * Takes the number after the first Xft.dpi line's colon and rounds its ratio to 96 into a whole
 * scale from 1 to kLargestScale.
 */
#include "platform/display/desktop_scale.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace display {

namespace {

constexpr double kUnscaledDpi = 96;

// The value of the resource `name` in the text, or null.
const char *ResourceValue(const char *resources, const char *name)
{
    const size_t length = std::strlen(name);
    for (const char *line = resources; *line != '\0';) {
        while (*line == ' ' || *line == '\t') ++line;
        if (std::strncmp(line, name, length) == 0) {
            const char *rest = line + length;
            while (*rest == ' ' || *rest == '\t') ++rest;
            // Without a colon here the name is only the start of a longer one, and the search goes
            // on.
            if (*rest == ':') return rest + 1;
        }
        const char *end = std::strchr(line, '\n');
        if (end == nullptr) break;
        line = end + 1;
    }
    return nullptr;
}

}  // namespace

int ScaleOfResources(const char *resources)
{
    if (resources == nullptr) return 1;
    const char *value = ResourceValue(resources, "Xft.dpi");
    if (value == nullptr) return 1;
    char *end = nullptr;
    const double dpi = std::strtod(value, &end);
    // The negated test also turns away NaN, which strtod can return.
    if (end == value || !(dpi > 0)) return 1;
    // The nearest whole number, a half rounded down: ceil(x - 0.5).
    const double scale = std::ceil(dpi / kUnscaledDpi - 0.5);
    // 48 DPI or less rounds to 0.
    if (scale < 1) return 1;
    // Capped before the cast, as an infinite double has no int value.
    return scale > kLargestScale ? kLargestScale : static_cast<int>(scale);
}

}  // namespace display
