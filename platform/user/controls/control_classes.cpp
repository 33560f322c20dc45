#include "platform/user/controls/control_classes.h"

#include "platform/user/controls/control_procedures.h"
#include "platform/user/windows/window_class.h"

void RegisterControlClasses()
{
    static const bool registered = [] {
        struct Entry {
            const char *name;
            WNDPROC procedure;
        };
        for (const Entry &entry : {Entry{kButtonClassName, ButtonProcedure}, Entry{kEditClassName, EditProcedure},
                                   Entry{kStaticClassName, StaticProcedure}}) {
            WindowClass controlClass;
            controlClass.name = entry.name;
            controlClass.procedure = entry.procedure;
            controlClass.windowExtra = sizeof(void *);
            RegisterLayerClass(controlClass);
        }
        return true;
    }();
    (void)registered;
}
