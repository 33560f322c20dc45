// How many global memory blocks the code under test holds. The layer keeps
// every block reachable from its own tables, so the leak checker cannot see a
// block that a failure path forgot to free; this count can.
#pragma once

unsigned GlobalBlocksHeld();
