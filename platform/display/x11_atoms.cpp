/*
 * Gathers the names for a single XInternAtoms call, then stores the results through the caller's
 * pointers.
 */
#include "platform/display/x11_atoms.h"

#include <vector>

namespace display {

void InternAtoms(Display *display, std::initializer_list<std::pair<const char *, Atom *>> atoms)
{
    std::vector<char *> names;
    for (const auto &[name, atom] : atoms) names.push_back(const_cast<char *>(name));
    std::vector<Atom> interned(names.size(), None);
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, interned.data());
    // Results come back in the order of the names, so both passes must walk the list alike.
    size_t i = 0;
    for (const auto &[name, atom] : atoms) *atom = interned[i++];
}

}  // namespace display
