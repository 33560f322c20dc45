// The predefined control classes of dialogs: static text and icons,
// single-line edit fields, push buttons and check boxes.
#pragma once

constexpr const char *kButtonClassName = "Button";
constexpr const char *kEditClassName = "Edit";
constexpr const char *kStaticClassName = "Static";

// Registers the three classes with the layer, once.
void RegisterControlClasses();
