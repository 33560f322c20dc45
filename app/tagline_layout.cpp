#include "app/tagline_layout.h"

#include <cstring>

int WindowLeft(int desktopRight) { return (desktopRight - kWindowWidth) / 2; }

int TitleLeft(int titleWidth) { return (kWindowWidth - titleWidth) / 2; }

int FitDisplayText(char *text, TextMeasure measure, void *context)
{
    int length = static_cast<int>(std::strlen(text));
    SIZE size = measure(text, length, context);
    const int height = size.cy;
    while (size.cx > kDisplayTextWidthLimit && length > 0) {
        text[--length] = '\0';
        size = measure(text, length, context);
    }
    return height;
}
