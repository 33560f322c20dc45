// The text of a single-line edit field, its selection and its one level
// of undo, in ANSI code page bytes. Positions are byte offsets that always
// fall between whole characters of the code page; the caret is the moving end of the
// selection, the anchor the other. A word is a run of characters other
// than spaces and tabs, as in the classic control.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gdi/code_page.h"

// What an edit did, for grouping edits into one undo step: characters
// typed one after another are undone together, and so are erasures.
enum class EditKind { Typing, Erasing, Other };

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
    std::string Selected() const
    {
        return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
    }

    // The most the field takes: characters in the UTF-8 code page (a
    // character has up to four bytes there), bytes in the others, as the
    // classic control counts them. 0 restores the default.
    size_t Limit() const { return limit_; }
    void SetLimit(size_t limit) { limit_ = limit == 0 ? kDefaultLimit : limit; }

    // Replaces the whole text, whatever the limit, and forgets the undo
    // step; the caret goes to the start.
    void SetText(std::string text);
    // Selects from `start` to `end` (the caret); -1 as the end means the
    // end of the text, -1 as the start no selection.
    void Select(long start, long end);
    void SelectAll() { Select(0, -1); }
    // Moves the caret; with `extend` the anchor stays, else it follows.
    void MoveCaret(size_t position, bool extend);
    // Selects the word at a position with the spaces after it (a double
    // click), or the run of spaces the position is in.
    void SelectWordAt(size_t position);

    // Where Ctrl+Right goes: the start of the next word. Where Ctrl+Left
    // and Ctrl+Backspace go: the start of this word, or of the one before
    // when the position is at a word's start or among spaces.
    size_t NextWordStart(size_t position) const;
    size_t PreviousWordStart(size_t position) const;

    // Replaces the selection with as much of `bytes` as the limit leaves
    // room for, in whole characters; the caret ends after it. Returns how
    // many bytes went in; `cut` says whether some did not.
    size_t ReplaceSelection(const std::string &bytes, bool *cut, EditKind kind = EditKind::Other);
    // Backspace and Delete: the selection, else the character before or
    // after the caret. False when nothing was removed.
    bool EraseBackward();
    bool EraseForward();
    // Ctrl+Backspace: the selection, else back to the start of the word.
    bool EraseWordBackward();

    // The one undo step: the text and selection before the last edit.
    // Undoing swaps them with the present ones, so a second undo redoes.
    bool CanUndo() const { return canUndo_; }
    bool Undo();
    void ForgetUndo() { canUndo_ = false; }

    // How much of the text's start, at most `bytes` bytes, ends between
    // whole characters.
    size_t WholeCharactersIn(size_t bytes) const;

    // The character boundaries around a position.
    size_t Next(size_t position) const;
    size_t Previous(size_t position) const;

    // The first character of `bytes` in the field's code page; its length
    // is 0 for no bytes.
    CharacterSpan FirstCharacter(const std::string &bytes) const;

private:
    bool IsSpace(size_t position) const;
    // What bytes [from, to) of `bytes` count against the limit.
    size_t LengthInLimitUnits(const std::string &bytes, size_t from, size_t to) const;
    // Replaces [start, end) after noting the undo step for an edit of `kind`.
    void Replace(size_t start, size_t end, const std::string &bytes, EditKind kind);
    bool EraseTo(size_t otherEnd);

    CodePage page_;
    std::string text_;
    size_t caret_ = 0, anchor_ = 0;
    size_t limit_ = kDefaultLimit;

    struct Snapshot {
        std::string text;
        size_t caret = 0, anchor = 0;
    };
    Snapshot undo_;
    bool canUndo_ = false;
    // The kind of the last edit while the caret has stayed where it left
    // it; the next edit of the same kind joins its undo step.
    EditKind openKind_ = EditKind::Other;
};
