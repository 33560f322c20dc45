// Reading classic dialog templates (DLGTEMPLATE and its DLGITEMTEMPLATE
// items) from the program's resources, for the dialog manager. Positions and
// sizes stay in dialog units; strings are in the ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/res/byte_reader.h"
#include "platform/res/resource_file.h"

// The predefined control classes, by their ordinals in a template.
enum ControlClassOrdinal : uint16_t {
    kButtonClass = 0x0080,
    kEditClass = 0x0081,
    kStaticClass = 0x0082,
    kListBoxClass = 0x0083,
    kScrollBarClass = 0x0084,
    kComboBoxClass = 0x0085,
};

struct DialogItemTemplate {
    uint32_t style = 0;
    uint32_t extendedStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    StringOrOrdinal windowClass;  // an ordinal of ControlClassOrdinal, or a class name
    StringOrOrdinal text;         // an ordinal names a resource (an icon, say)
    std::vector<uint8_t> creationData;
};

struct DialogTemplate {
    uint32_t style = 0;
    uint32_t extendedStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    StringOrOrdinal menu;         // empty text: no menu
    StringOrOrdinal windowClass;  // empty text: the standard dialog class
    std::string caption;
    // With DS_SETFONT only.
    bool hasFont = false;
    uint16_t pointSize = 0;
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// Parses a classic template; false when the data is damaged or is an
// extended template.
bool ParseDialogTemplate(ByteSpan data, DialogTemplate *dialog);

// Finds the program's dialog resource by name (any case) and parses it.
bool LoadDialogTemplate(LPCSTR name, DialogTemplate *dialog);
