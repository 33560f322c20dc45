/*
 * Registers the button, edit and static classes from one small table. The work sits in the
 * initializer of a static local, so it runs on the first call only and later calls cost nothing.
 */
#include "platform/user/controls/control_classes.h"

#include "platform/user/controls/control_procedures.h"
#include "platform/user/windows/window_class.h"

void RegisterControlClasses()
{
    static const bool registered = [] {
        struct Entry {
            const char *name;
            WNDPROC procedure;
            UINT style;
        };
        // The edit field selects a word on a double click.
        for (const Entry &entry : {Entry{kButtonClassName, ButtonProcedure, 0},
                                   Entry{kEditClassName, EditProcedure, CS_DBLCLKS},
                                   Entry{kStaticClassName, StaticProcedure, 0}}) {
            WindowClass controlClass;
            controlClass.name = entry.name;
            controlClass.procedure = entry.procedure;
            controlClass.style = entry.style;
            // Each window gets extra room for exactly one pointer.
            controlClass.windowExtra = sizeof(void *);
            RegisterLayerClass(controlClass);
        }
        return true;
    }();
    (void)registered;
}
