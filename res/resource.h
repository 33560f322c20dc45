// Ids shared by the resource script and the code: the context menu's
// commands and the dialogs' own controls. IDOK and IDCANCEL are the
// platform's standard button ids.
#pragma once

#define IDM_ADD 1124
#define IDM_DELETE 1125
#define IDM_DELAY 1126
#define IDM_ABOUT 1127

#define IDC_EDIT 101
#define IDC_NOEXIT 102
