// The delay setting: how long the tagline window stays before it closes
// itself, or that it never does, and its profile entry (section "Jestomat",
// key "Delay": "None" or a number of seconds from 1 to 65).
#pragma once

#include <cstdint>

struct DelaySetting {
    int32_t DelaySeconds;  // 1 to 65 once settled
    int32_t NoAutoExit;    // 1: the window never closes by itself
};

// The process-wide delay setting, 5 seconds with automatic exit by default.
extern DelaySetting Delay;

// Reads the profile entry into Delay; a missing or unusable entry is
// rewritten as "5". Cannot fail.
void LoadDelaySetting();

// Applies the text of the delay field; returns 1 when accepted, 0 when the
// text is no number from 1 to 65 (Delay is then unchanged). With NoAutoExit
// on, the text plays no part and the delay becomes 5.
int ApplyDelayInput(const char *text);

// Writes Delay to the profile entry: "None" or the number of seconds.
void SaveDelaySetting();
