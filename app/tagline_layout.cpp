#include "app/tagline_layout.h"

#include <cstdint>
#include <cstring>

int WindowLeft(int desktopRight) { return (desktopRight - kWindowWidth) / 2; }

int TitleLeft(int titleWidth) { return (kWindowWidth - titleWidth) / 2; }

namespace {

// A text this long or shorter is measured whole first: most taglines fit,
// and are then measured once.
constexpr int kMeasuredWhole = 256;
// The first prefix measured of a longer text is this much longer than the
// longest known to fit, and each next one twice as much again.
constexpr int kFirstStep = 64;
// Each prefix measured is read by itself: in a UTF-8 locale, a text of
// Windows-1252 bytes can have prefixes that read as UTF-8 and others, a byte
// shorter, that read as Windows-1252, and so a prefix can fit where a
// shorter one is too wide. That happens only within the few bytes that
// complete a UTF-8 sequence: once a prefix is too wide, those that end at
// most this many bytes further on are measured too.
constexpr int kLongestCharacterTail = 3;

// The prefixes of the text that end on a whole character, measured in the
// painting context's font. The height of every string is the font's, so the
// first measurement gives the text's height, whichever prefix it was taken of.
class Prefixes {
public:
    Prefixes(const char *text, TextMeasure measure, void *context, CharacterBefore before)
        : text_(text), measure_(measure), context_(context), before_(before)
    {
    }

    // Whether the first `length` bytes measure at most kDisplayTextWidthLimit.
    bool Fit(int64_t length)
    {
        const SIZE size = measure_(text_, static_cast<int>(length), context_);
        if (!measured_) height_ = size.cy;
        measured_ = true;
        return size.cx <= kDisplayTextWidthLimit;
    }
    // `length`, or the text's whole length when it is shorter; the text is
    // read no further, however long it is.
    int64_t Clamped(int64_t length) const
    {
        return static_cast<int64_t>(strnlen(text_, static_cast<size_t>(length)));
    }
    bool IsWhole(int64_t length) const { return text_[length] == '\0'; }
    // The longest prefix of at most `length` bytes (no more than the text
    // has) that ends on a whole character. The step may read the whole
    // text to say where a character begins (CharPrevA does), so its answers
    // are kept: the search asks again about the bytes next to the cut.
    int64_t WholeCharacters(int64_t length)
    {
        if (IsWhole(length)) return length;
        for (const Answer &answer : answers_) {
            if (answer.length == length) return answer.whole;
        }
        const int64_t whole = before_(text_, text_ + length + 1) - text_;
        answers_[nextAnswer_] = {length, whole};
        nextAnswer_ = (nextAnswer_ + 1) % kKeptAnswers;
        return whole;
    }
    int Height() const { return height_; }

private:
    struct Answer {
        int64_t length = -1;  // -1: none yet
        int64_t whole = 0;
    };
    // More than the search asks about between two prefixes next to the cut.
    static constexpr int kKeptAnswers = 8;

    const char *text_;
    TextMeasure measure_;
    void *context_;
    CharacterBefore before_;
    bool measured_ = false;
    int height_ = 0;
    Answer answers_[kKeptAnswers];
    int nextAnswer_ = 0;
};

// The longest prefix that fits and ends on a whole character, 0 when none
// does: where removing the last character again and again until the text
// fits would stop, found by measuring only prefixes about as wide as the
// limit.
int64_t LongestFittingPrefix(Prefixes &prefixes)
{
    int64_t fitting = 0;  // fits, or 0
    for (;;) {
        // Longer and longer prefixes until one is too wide.
        int64_t wide = 0;
        for (int64_t step = kFirstStep;; step *= 2) {
            const int64_t probe = prefixes.WholeCharacters(prefixes.Clamped(fitting + step));
            if (!prefixes.Fit(probe)) {
                wide = probe;
                break;
            }
            fitting = probe;
            if (prefixes.IsWhole(probe)) return fitting;
        }

        // Halving the bytes between it and the longest that fits; each
        // middle byte stands for the prefix of whole characters up to it.
        // They end next to each other: `wide` is the next character's end.
        for (int64_t low = fitting, high = wide; high - low > 1;) {
            const int64_t middle = low + (high - low) / 2;
            const int64_t cut = prefixes.WholeCharacters(middle);
            if (cut != wide && (cut == fitting || prefixes.Fit(cut))) {
                low = middle;
                fitting = cut;
            } else {
                high = middle;
                wide = cut;
            }
        }

        // The few prefixes just past the too-wide one may fit again, and
        // the search goes on from the longest that does.
        int64_t refitting = 0;
        int64_t measured = wide;
        const int64_t tailEnd = prefixes.Clamped(wide + kLongestCharacterTail);
        for (int64_t end = wide + 1; end <= tailEnd; ++end) {
            const int64_t cut = prefixes.WholeCharacters(end);
            if (cut == measured) continue;
            measured = cut;
            if (prefixes.Fit(cut)) refitting = cut;
        }
        if (refitting == 0) return fitting;
        fitting = refitting;
    }
}

}  // namespace

const char *AnsiCharacterBefore(const char *start, const char *current)
{
    return CharPrevA(start, current);
}

int FitDisplayText(char *text, TextMeasure measure, void *context, CharacterBefore before)
{
    Prefixes prefixes(text, measure, context, before);
    const int64_t shortLength = prefixes.Clamped(kMeasuredWhole + 1);
    if (shortLength <= kMeasuredWhole && prefixes.Fit(shortLength)) return prefixes.Height();
    text[LongestFittingPrefix(prefixes)] = '\0';
    return prefixes.Height();
}
