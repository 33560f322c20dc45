// The compiled resource file, built into the Linux executable as read-only
// data between two symbols, as the Windows loader maps it into the module.
#include "platform/res/embedded_resources.h"

__asm__(
    ".pushsection .rodata\n"
    ".balign 4\n"
    ".globl jestomat_resources_begin\n"
    "jestomat_resources_begin:\n"
    ".incbin \"" JESTOMAT_RES_FILE
    "\"\n"
    ".globl jestomat_resources_end\n"
    "jestomat_resources_end:\n"
    ".popsection\n");
