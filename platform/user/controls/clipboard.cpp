/*
 * Carries text between callers in the ANSI code page and the display backend, which takes and
 * gives UTF-8. Without a current backend, text put here is dropped and a read gives an empty
 * string.
 */
#include "platform/user/controls/clipboard.h"

#include "platform/display/display.h"
#include "platform/user/text/ansi_text.h"

void PutClipboardText(const std::string &text)
{
    if (display::Backend *backend = display::Current())
        backend->SetClipboardText(Utf8FromAnsi(text).c_str());
}

std::string ClipboardText()
{
    display::Backend *backend = display::Current();
    return backend != nullptr ? AnsiFromUtf8(backend->ClipboardText()) : "";
}

void PutPrimaryText(const std::string &text)
{
    if (display::Backend *backend = display::Current())
        backend->SetPrimaryText(Utf8FromAnsi(text).c_str());
}

std::string PrimaryText()
{
    display::Backend *backend = display::Current();
    return backend != nullptr ? AnsiFromUtf8(backend->PrimaryText()) : "";
}
