/*
 * Registers one window class for each row of a table that pairs a class name with its procedure,
 * style and cursor.
 */
#include "platform/user/controls/control_classes.h"

#include "platform/user/controls/control_procedures.h"
#include "platform/user/windows/window_class.h"

void RegisterControlClasses()
{
    // The initializer of a local static runs once, so later calls register nothing.
    static const bool registered = [] {
        struct Entry {
            const char *name;
            WNDPROC procedure;
            UINT style;
            LPCSTR cursor;
        };
        // The edit field selects a word on a double click.
        // The pointer is an I-beam over an edit field.
        for (const Entry &entry : {Entry{kButtonClassName, ButtonProcedure, 0, IDC_ARROW},
                                   Entry{kEditClassName, EditProcedure, CS_DBLCLKS, IDC_IBEAM},
                                   Entry{kStaticClassName, StaticProcedure, 0, IDC_ARROW}}) {
            WindowClass controlClass;
            controlClass.name = entry.name;
            controlClass.procedure = entry.procedure;
            controlClass.style = entry.style;
            controlClass.cursor = LoadCursorA(nullptr, entry.cursor);
            // Room for one pointer: AttachState stores the state's address at offset 0 of these
            // bytes, and StateOf reads it there.
            controlClass.windowExtra = sizeof(void *);
            RegisterLayerClass(controlClass);
        }
        return true;
    }();
    (void)registered;
}
