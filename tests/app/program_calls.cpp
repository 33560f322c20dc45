/*
 * Stands between the program and five window-system calls, so that tests can record and steer
 * them. Under the linker's wrap option a call to a wrapped name arrives at its __wrap_ function,
 * and the __real_ name reaches the layer's own. Message boxes and the registered class are noted
 * and passed on, while Steer can replace a menu or make dialogs fail. The notes live in file-level
 * variables that nothing here clears. BoxLine and BoxOfLine carry a noted box through a single
 * line of text and back.
 */
#include "tests/app/program_calls.h"

#include <ostream>

#include "platform/win32.h"

// The layer's functions are C++ functions: their linker names are mangled.
#define REAL(name) __real_##name
#define WRAP(name) __wrap_##name

extern "C" {
// The mangled names encode the parameter types, so a changed signature needs a new name here and
// in the wrap options. The extern "C" block keeps them from being mangled again.
int REAL(_Z11MessageBoxAP6HWND__PKcS2_j)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
HMENU REAL(_Z9LoadMenuAP11HINSTANCE__PKc)(HINSTANCE instance, LPCSTR name);
INT_PTR REAL(_Z15DialogBoxParamAP11HINSTANCE__PKcP6HWND__PFlS4_jmlEl)(HINSTANCE instance,
                                                                      LPCSTR name, HWND owner,
                                                                      DLGPROC procedure,
                                                                      LPARAM parameter);
HICON REAL(_Z9LoadIconAP11HINSTANCE__PKc)(HINSTANCE instance, LPCSTR name);
ATOM REAL(_Z14RegisterClassAPK12tagWNDCLASSA)(const WNDCLASSA *windowClass);
}

Steering Steer;

namespace {

std::vector<ShownBox> boxes;
std::string classRegistered;

// The icon last loaded, and what it was loaded as.
HICON lastIcon = nullptr;
std::string lastIconSource;

std::string TitleOf(HWND window)
{
    // "(none)" tells a box without an owner from one whose owner has an empty title.
    if (window == nullptr) return "(none)";
    char title[128] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}

}  // namespace

extern "C" int WRAP(_Z11MessageBoxAP6HWND__PKcS2_j)(HWND owner, LPCSTR text, LPCSTR caption,
                                                    UINT type)
{
    // Noted before the real call, which returns only after the box is answered. Null strings
    // become empty ones, since a std::string cannot be built from null.
    boxes.push_back(
        {text != nullptr ? text : "", caption != nullptr ? caption : "", type, TitleOf(owner)});
    return REAL(_Z11MessageBoxAP6HWND__PKcS2_j)(owner, text, caption, type);
}

extern "C" HMENU WRAP(_Z9LoadMenuAP11HINSTANCE__PKc)(HINSTANCE instance, LPCSTR name)
{
    if (!Steer.menuWithoutSubmenu) return REAL(_Z9LoadMenuAP11HINSTANCE__PKc)(instance, name);
    // A valid menu whose one item opens nothing, so loading succeeds and a later request for its
    // submenu finds none.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "&Plain");
    return menu;
}

extern "C" INT_PTR WRAP(_Z15DialogBoxParamAP11HINSTANCE__PKcP6HWND__PFlS4_jmlEl)(
    HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    // The value DialogBoxParamA itself returns when it cannot create the dialog.
    if (Steer.dialogsFail) return -1;
    return REAL(_Z15DialogBoxParamAP11HINSTANCE__PKcP6HWND__PFlS4_jmlEl)(instance, name, owner,
                                                                         procedure, parameter);
}

extern "C" HICON WRAP(_Z9LoadIconAP11HINSTANCE__PKc)(HINSTANCE instance, LPCSTR name)
{
    lastIcon = REAL(_Z9LoadIconAP11HINSTANCE__PKc)(instance, name);
    // A resource name may be a number stored in the pointer, which must not be read as text.
    lastIconSource =
        std::string(IS_INTRESOURCE(name) ? "(a number)" : name) +
        (instance == GetModuleHandleA(nullptr) ? " of the program" : " of another module");
    return lastIcon;
}

extern "C" ATOM WRAP(_Z14RegisterClassAPK12tagWNDCLASSA)(const WNDCLASSA *windowClass)
{
    const WNDCLASSA &c = *windowClass;
    // Handles cannot be compared between runs, so they are described in words. The null test
    // matters because lastIcon starts as null and would match a class without an icon.
    classRegistered =
        std::string(c.lpszClassName) + ", style " + std::to_string(c.style) + ", icon " +
        (c.hIcon != nullptr && c.hIcon == lastIcon ? lastIconSource : "(other)") + ", cursor " +
        (c.hCursor == LoadCursorA(nullptr, IDC_ARROW) ? "arrow" : "(other)") + ", background " +
        (c.hbrBackground == GetStockObject(LTGRAY_BRUSH) ? "light grey" : "(other)") + ", extra " +
        std::to_string(c.cbClsExtra) + " " + std::to_string(c.cbWndExtra) +
        (c.lpszMenuName == nullptr ? ", no menu" : ", a menu");
    return REAL(_Z14RegisterClassAPK12tagWNDCLASSA)(windowClass);
}

const std::vector<ShownBox> &BoxesShown() { return boxes; }

const std::string &ClassRegistered() { return classRegistered; }

void PrintTo(const ShownBox &box, std::ostream *os)
{
    *os << '"' << box.text << "\" under \"" << box.caption << "\", style 0x" << std::hex
        << box.style << std::dec << ", owner \"" << box.owner << '"';
}

// Fields parted by the unit separator; line breaks in the text as "\n".
std::string BoxLine(const ShownBox &box)
{
    std::string text;
    for (char c : box.text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
    return text + '\x1f' + box.caption + '\x1f' + std::to_string(box.style) + '\x1f' + box.owner;
}

ShownBox BoxOfLine(const std::string &line)
{
    // Starts with one field to hold what precedes the first separator; three separators then give
    // four fields.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\x1f')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    // A short line gets empty fields, so the indexes up to 3 below are valid.
    fields.resize(4);
    std::string text;
    for (size_t i = 0; i < fields[0].size(); ++i) {
        // A backslash at the very end has no partner and is copied as it is.
        if (fields[0][i] == '\\' && i + 1 < fields[0].size() && fields[0][i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += fields[0][i];
        }
    }
    // std::stoul throws on empty text, so a missing style is read as 0. BoxLine writes styles in
    // decimal: 0x30 travels as "48".
    return {text, fields[1], static_cast<unsigned>(std::stoul(fields[2].empty() ? "0" : fields[2])),
            fields[3]};
}
