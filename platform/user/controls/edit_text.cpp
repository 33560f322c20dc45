#include "platform/user/controls/edit_text.h"

#include <algorithm>

bool EditText::IsContinuation(size_t position) const
{
    return page_ == CodePage::Utf8 && position < text_.size() &&
           (static_cast<unsigned char>(text_[position]) & 0xC0) == 0x80;
}

size_t EditText::CharacterLength(unsigned char lead) const
{
    if (page_ != CodePage::Utf8) return 1;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

size_t EditText::Next(size_t position) const
{
    if (position >= text_.size()) return text_.size();
    ++position;
    while (IsContinuation(position)) ++position;
    return position;
}

size_t EditText::Previous(size_t position) const
{
    if (position == 0) return 0;
    position = std::min(position, text_.size()) - 1;
    while (position > 0 && IsContinuation(position)) --position;
    return position;
}

void EditText::SetText(std::string text)
{
    text_ = std::move(text);
    caret_ = anchor_ = 0;
}

void EditText::Select(long start, long end)
{
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    auto clamp = [this](long position) {
        size_t at = position < 0 ? text_.size() : std::min(static_cast<size_t>(position), text_.size());
        // Onto the start of the character it falls in.
        while (at > 0 && IsContinuation(at)) --at;
        return at;
    };
    anchor_ = clamp(start);
    caret_ = clamp(end);
}

void EditText::MoveCaret(size_t position, bool extend)
{
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

size_t EditText::ReplaceSelection(const std::string &bytes, bool *cut)
{
    size_t start = SelectionStart(), end = SelectionEnd();
    size_t room = limit_ - std::min(limit_, text_.size() - (end - start));
    // Whole characters only.
    size_t taken = 0;
    while (taken < bytes.size()) {
        size_t length = CharacterLength(static_cast<unsigned char>(bytes[taken]));
        if (taken + length > bytes.size() || taken + length > room) break;
        taken += length;
    }
    *cut = taken < bytes.size();
    // Nothing of a non-empty text fits: the selection stays as it was.
    if (taken == 0 && (!bytes.empty() || start == end)) return 0;
    text_.replace(start, end - start, bytes, 0, taken);
    caret_ = anchor_ = start + taken;
    return taken;
}

bool EditText::EraseBackward()
{
    if (!HasSelection()) {
        if (caret_ == 0) return false;
        anchor_ = Previous(caret_);
    }
    bool cut = false;
    ReplaceSelection("", &cut);
    return true;
}

bool EditText::EraseForward()
{
    if (!HasSelection()) {
        if (caret_ >= text_.size()) return false;
        anchor_ = Next(caret_);
    }
    bool cut = false;
    ReplaceSelection("", &cut);
    return true;
}
