/*
 * Keeps the global Delay in step with its Windows profile entry and with the text entered for it.
 * Loading and input share one range check, so the seconds they store lie within 1 to 65. While
 * NoAutoExit is on, the seconds go back to 5, because the saved "None" carries no number.
 */
#include "settings/delay_setting.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32.h"

namespace {

const char kSection[] = "Jestomat";
const char kKey[] = "Delay";
// What the read yields when the entry is missing.
const char kMissing[] = "Error";
const char kNoAutoExitText[] = "None";
const int32_t kDefaultSeconds = 5;
const int32_t kShortestSeconds = 1;
const int32_t kLongestSeconds = 65;

bool IsUsableSeconds(int value) { return value >= kShortestSeconds && value <= kLongestSeconds; }

}  // namespace

DelaySetting Delay = {kDefaultSeconds, 0};

void LoadDelaySetting()
{
    // Only the first 5 characters of the entry count.
    char text[6];
    GetProfileStringA(kSection, kKey, kMissing, text, sizeof text);
    if (strcmp(text, kMissing) == 0) {
        WriteProfileStringA(kSection, kKey, "5");
        strcpy(text, "5");
    }
    if (_stricmp(text, kNoAutoExitText) == 0) {
        Delay.NoAutoExit = 1;
        Delay.DelaySeconds = kDefaultSeconds;
        return;
    }
    Delay.NoAutoExit = 0;
    // Text that starts with no number gives 0, which is below the range, so "abc" ends in the
    // default just as "99" does.
    int seconds = atoi(text);
    if (IsUsableSeconds(seconds)) {
        Delay.DelaySeconds = seconds;
        return;
    }
    Delay.DelaySeconds = kDefaultSeconds;
    WriteProfileStringA(kSection, kKey, "5");
}

int ApplyDelayInput(const char *text)
{
    if (Delay.NoAutoExit) {
        Delay.DelaySeconds = kDefaultSeconds;
        return 1;
    }
    int seconds = atoi(text);
    // Parsing stops at the first character that is no digit: "12x" is accepted as 12, "66" is
    // refused.
    if (text[0] == '\0' || !IsUsableSeconds(seconds)) return 0;
    Delay.DelaySeconds = seconds;
    return 1;
}

void SaveDelaySetting()
{
    // The longest text is "65", or "None".
    char text[12];
    if (Delay.NoAutoExit)
        strcpy(text, kNoAutoExitText);
    else
        _itoa(Delay.DelaySeconds, text, 10);
    WriteProfileStringA(kSection, kKey, text);
}
