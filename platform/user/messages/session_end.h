// The end of the user's session, as Windows tells it to a program's windows.
#pragma once

// Sends every top-level window WM_QUERYENDSESSION and then WM_ENDSESSION,
// and posts the quit message that ends the run. The display's end of the
// session (a logout's signal, a lost display) cannot be refused, so
// WM_ENDSESSION always says that the session ends.
void EndSession();
