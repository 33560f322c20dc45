#include "platform/user/controls/edit_text.h"

#include <algorithm>

bool EditText::IsSpace(size_t position) const
{
    return position < text_.size() && (text_[position] == ' ' || text_[position] == '\t');
}

CharacterSpan EditText::FirstCharacter(const std::string &bytes) const
{
    return bytes.empty() ? CharacterSpan{0, false}
                         : CharacterAt(bytes.data(), bytes.size(), 0, page_);
}

size_t EditText::Next(size_t position) const
{
    if (position >= text_.size()) return text_.size();
    return position + CharacterAt(text_.data(), text_.size(), position, page_).length;
}

size_t EditText::Previous(size_t position) const
{
    if (position == 0) return 0;
    return CharacterStart(text_.data(), text_.size(), std::min(position, text_.size()) - 1, page_);
}

size_t EditText::WholeCharactersIn(size_t bytes) const
{
    if (bytes >= text_.size()) return text_.size();
    return CharacterStart(text_.data(), text_.size(), bytes, page_);
}

size_t EditText::LengthInLimitUnits(const std::string &bytes, size_t from, size_t to) const
{
    if (page_ != CodePage::Utf8) return to - from;
    size_t characters = 0;
    for (size_t at = from; at < to; at = unicode::NextCharacter(bytes.data(), to, at)) ++characters;
    return characters;
}

void EditText::SetText(std::string text)
{
    text_ = std::move(text);
    caret_ = anchor_ = 0;
    canUndo_ = false;
    openKind_ = EditKind::Other;
}

void EditText::Select(long start, long end)
{
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    auto clamp = [this](long position) {
        // Onto the start of the character it falls in.
        return WholeCharactersIn(position < 0 ? text_.size() : static_cast<size_t>(position));
    };
    anchor_ = clamp(start);
    caret_ = clamp(end);
    openKind_ = EditKind::Other;
}

void EditText::MoveCaret(size_t position, bool extend)
{
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
    openKind_ = EditKind::Other;
}

// Spaces and tabs are single bytes in every code page, and never a part of
// a longer character, so the scans below step byte by byte and still stop
// between whole characters.
size_t EditText::NextWordStart(size_t position) const
{
    position = std::min(position, text_.size());
    while (position < text_.size() && !IsSpace(position)) ++position;
    while (IsSpace(position)) ++position;
    return position;
}

// In "ab  cd", position 5 goes to 4, the start of "cd"; position 4 skips the two spaces first and
// goes to 0.
size_t EditText::PreviousWordStart(size_t position) const
{
    position = std::min(position, text_.size());
    while (position > 0 && IsSpace(position - 1)) --position;
    while (position > 0 && !IsSpace(position - 1)) --position;
    return position;
}

void EditText::SelectWordAt(size_t position)
{
    position = std::min(position, text_.size());
    // At the end of the text, the word that ends there.
    if (position == text_.size() && position > 0) position = Previous(position);
    size_t start = position, end = position;
    if (IsSpace(position)) {
        while (start > 0 && IsSpace(start - 1)) --start;
        while (IsSpace(end)) ++end;
    } else {
        while (start > 0 && !IsSpace(start - 1)) --start;
        end = NextWordStart(position);
    }
    anchor_ = start;
    caret_ = end;
    openKind_ = EditKind::Other;
}

void EditText::Replace(size_t start, size_t end, const std::string &bytes, EditKind kind)
{
    // Typing "a" then "b" saves only the text before "a", so one undo removes both. The canUndo_
    // test matters after ForgetUndo, which leaves openKind_ set: without it the next edit would
    // have no snapshot.
    if (kind == EditKind::Other || kind != openKind_ || !canUndo_) {
        undo_ = Snapshot{text_, caret_, anchor_};
        canUndo_ = true;
    }
    text_.replace(start, end - start, bytes);
    caret_ = anchor_ = start + bytes.size();
    openKind_ = kind;
}

bool EditText::Undo()
{
    if (!canUndo_) return false;
    // The present state is copied before text_ is overwritten, and canUndo_ stays true so that the
    // step can be undone in turn.
    Snapshot present{text_, caret_, anchor_};
    text_ = std::move(undo_.text);
    caret_ = undo_.caret;
    anchor_ = undo_.anchor;
    undo_ = std::move(present);
    openKind_ = EditKind::Other;
    return true;
}

size_t EditText::ReplaceSelection(const std::string &bytes, bool *cut, EditKind kind)
{
    size_t start = SelectionStart(), end = SelectionEnd();
    const size_t kept =
        LengthInLimitUnits(text_, 0, start) + LengthInLimitUnits(text_, end, text_.size());
    const size_t room = limit_ - std::min(limit_, kept);
    // Whole characters only, and not one that the bytes end within.
    size_t taken = 0, used = 0;
    while (taken < bytes.size()) {
        const CharacterSpan character = CharacterAt(bytes.data(), bytes.size(), taken, page_);
        const size_t units = page_ == CodePage::Utf8 ? 1 : character.length;
        if (character.cut || used + units > room) break;
        taken += character.length;
        used += units;
    }
    *cut = taken < bytes.size();
    // Nothing of a non-empty text fits: the selection stays as it was.
    if (taken == 0 && (!bytes.empty() || start == end)) return 0;
    Replace(start, end, bytes.substr(0, taken), kind);
    return taken;
}

// A selection takes precedence over otherEnd, which may lie on either side of the caret. Backward
// and forward erasures share one kind, so a run that mixes them is undone together.
bool EditText::EraseTo(size_t otherEnd)
{
    size_t start = SelectionStart(), end = SelectionEnd();
    if (!HasSelection()) {
        if (otherEnd == caret_) return false;
        start = std::min(otherEnd, caret_);
        end = std::max(otherEnd, caret_);
    }
    Replace(start, end, "", EditKind::Erasing);
    return true;
}

bool EditText::EraseBackward() { return EraseTo(Previous(caret_)); }

bool EditText::EraseForward() { return EraseTo(Next(caret_)); }

bool EditText::EraseWordBackward() { return EraseTo(PreviousWordStart(caret_)); }
