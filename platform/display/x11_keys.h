// The Windows virtual-key code of an X key event.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>

namespace display {

class X11KeyCodes {
public:
    explicit X11KeyCodes(Display *display) : display_(display) {}

    // The code of a press or release: that of the unshifted key symbol in
    // the active layout; for keys whose symbol has none (letters of other
    // alphabets, Ä, a dead key), that of the US key at the same place, as
    // Windows gives Cyrillic letters the codes of the Latin ones. Characters
    // from no key of their own (an input method's commit, a symbol a tool
    // bound to a spare key) get VK_PACKET, as Windows gives characters typed
    // by no key; other keys 0.
    unsigned Of(XKeyEvent *key, bool typesText);

    // The keyboard's layout or keys changed (a MappingNotify).
    void Changed(XMappingEvent *change);

private:
    unsigned OfKey(XKeyEvent *key);
    // The XKB names of the keys, read when first needed.
    const std::map<unsigned, std::string> &KeyNames();

    Display *display_;
    bool namesRead_ = false;
    std::map<unsigned, std::string> names_;  // by key code
};

}  // namespace display
