/*
 * Keeps the clipboard text in one string, allocated on first use and never freed.
 */
#include "platform/user/clipboard.h"

#include "platform/user/ansi_text.h"

namespace {

std::string &Kept()
{
    static auto &kept = *new std::string;
    return kept;
}

}  // namespace

void PutClipboardText(const std::string &text) { Kept() = text; }

std::string ClipboardText() { return Kept(); }
