// The text of a single-line edit field and its selection, in ANSI code
// page bytes. Positions are byte offsets that always fall between whole
// characters; the caret is the moving end of the selection, the anchor
// the other.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gdi/code_page.h"

class EditText {
public:
    // The limit Windows gives a field that was not limited.
    static constexpr size_t kDefaultLimit = 0x7FFFFFFE;

    explicit EditText(CodePage page) : page_(page) {}

    const std::string &Text() const { return text_; }
    size_t Caret() const { return caret_; }
    size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string Selected() const { return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

    size_t Limit() const { return limit_; }
    // 0 restores the default.
    void SetLimit(size_t limit) { limit_ = limit == 0 ? kDefaultLimit : limit; }

    // Replaces the whole text, whatever the limit; the caret goes to the
    // start.
    void SetText(std::string text);
    // Selects from `start` to `end` (the caret); -1 as the end means the
    // end of the text, -1 as the start no selection.
    void Select(long start, long end);
    void SelectAll() { Select(0, -1); }
    // Moves the caret; with `extend` the anchor stays, else it follows.
    void MoveCaret(size_t position, bool extend);

    // Replaces the selection with as much of `bytes` as the limit leaves
    // room for, in whole characters; the caret ends after it. Returns how
    // many bytes went in; `cut` says whether some did not.
    size_t ReplaceSelection(const std::string &bytes, bool *cut);
    // Backspace and Delete: the selection, else the character before or
    // after the caret. False when nothing was removed.
    bool EraseBackward();
    bool EraseForward();

    // The character boundaries around a position.
    size_t Next(size_t position) const;
    size_t Previous(size_t position) const;

    // Bytes that begin a character of the code page, and how long that
    // character is (1 for a byte that stands alone).
    size_t CharacterLength(unsigned char lead) const;

private:
    bool IsContinuation(size_t position) const;

    CodePage page_;
    std::string text_;
    size_t caret_ = 0, anchor_ = 0;
    size_t limit_ = kDefaultLimit;
};
