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
// Cut inside a character, a prefix is measured with a replacement mark for
// the cut character, which can be wider than the whole character: so much
// wider that the prefix is too wide while longer ones fit again. The
// character ends at most this many bytes further on; once a prefix that
// ends a character is too wide, every longer one is.
constexpr int kLongestCharacterTail = 3;

// The prefixes of the text, measured in the painting context's font. The
// height of every string is the font's, so the first measurement gives the
// text's height, whichever prefix it was taken of.
class Prefixes {
public:
    Prefixes(const char *text, TextMeasure measure, void *context)
        : text_(text), measure_(measure), context_(context)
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
    int Height() const { return height_; }

private:
    const char *text_;
    TextMeasure measure_;
    void *context_;
    bool measured_ = false;
    int height_ = 0;
};

// The longest prefix that fits, 0 when none does: where removing the last
// byte again and again until the text fits would stop, found by measuring
// only prefixes about as wide as the limit.
int64_t LongestFittingPrefix(Prefixes &prefixes)
{
    int64_t fitting = 0;  // fits, or 0
    for (;;) {
        // Longer and longer prefixes until one is too wide, then halving
        // between it and the longest that fits.
        int64_t wide = 0;
        for (int64_t step = kFirstStep;; step *= 2) {
            const int64_t probe = prefixes.Clamped(fitting + step);
            if (!prefixes.Fit(probe)) {
                wide = probe;
                break;
            }
            fitting = probe;
            if (prefixes.IsWhole(probe)) return fitting;
        }
        while (wide - fitting > 1) {
            const int64_t middle = fitting + (wide - fitting) / 2;
            if (prefixes.Fit(middle)) fitting = middle;
            else wide = middle;
        }

        // Where the too-wide prefix cuts a character, the prefixes that
        // complete it may fit again, and the search goes on from there.
        int64_t refitting = 0;
        const int64_t tailEnd = prefixes.Clamped(wide + kLongestCharacterTail);
        for (int64_t cut = wide + 1; cut <= tailEnd; ++cut) {
            if (prefixes.Fit(cut)) refitting = cut;
        }
        if (refitting == 0) return fitting;
        fitting = refitting;
    }
}

}  // namespace

int FitDisplayText(char *text, TextMeasure measure, void *context)
{
    Prefixes prefixes(text, measure, context);
    const int64_t shortLength = prefixes.Clamped(kMeasuredWhole + 1);
    if (shortLength <= kMeasuredWhole && prefixes.Fit(shortLength)) return prefixes.Height();
    text[LongestFittingPrefix(prefixes)] = '\0';
    return prefixes.Height();
}
