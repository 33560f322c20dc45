// The program's compiled resource file (.res), embedded in the executable.
#pragma once

extern "C" {
extern const unsigned char jestomat_resources_begin[];
extern const unsigned char jestomat_resources_end[];
}
