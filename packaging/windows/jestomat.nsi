; The Windows installer, jestomat-VERSION-setup.exe: installs Jestomat for
; the user who runs it, without administrator rights, into
; %LOCALAPPDATA%\Programs\Jestomat, with the starter collection when no
; collection is there yet, a Start-menu shortcut, an optional shortcut in the
; Startup folder and an entry in the list of installed programs. The choice
; of the Startup shortcut is kept and holds for the next install, silent or
; not. Its uninstaller keeps the user's collection and delay unless the user
; asks otherwise.
;
; scripts/package-windows runs makensis with these defined:
;   VERSION    the project's version, x.y.z
;   COPYRIGHT  the copyright line of LICENSE
;   PROGRAM    jestomat.exe
;   DATA_FILE  the starter data file, TAGLINES.TAG
;   LICENSE    the licence, LICENSE.txt
;   ICON       the program's icon
;   OUTFILE    the installer to write

Unicode true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Jestomat"
!define PUBLISHER "The Jestomat developers"
; The installer's own settings: whether the Startup shortcut was chosen.
!define SETTINGS_KEY "Software\Jestomat"

Name "Jestomat"
OutFile "${OUTFILE}"
; A per-user install: the installer itself asks for no elevation. The
; program it installs carries no manifest of its own.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Jestomat"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Jestomat"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Jestomat Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}; MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\jestomat.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Show a tagline now"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Jestomat (required)" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "/oname=jestomat.exe" "${PROGRAM}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    ; The collection is the user's once it is there: a new version never
    ; replaces it.
    IfFileExists "$INSTDIR\TAGLINES.TAG" collection_kept
        File "/oname=TAGLINES.TAG" "${DATA_FILE}"
    collection_kept:
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\Jestomat.lnk" "$INSTDIR\jestomat.exe"
    ; The Startup shortcut is there afterwards only when its section is
    ; chosen this time, and the choice is kept for the next install.
    Delete "$SMSTARTUP\Jestomat.lnk"
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "StartupShortcut" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Jestomat"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\jestomat.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Show a tagline at sign-in" SectionStartup
    CreateShortCut "$SMSTARTUP\Jestomat.lnk" "$INSTDIR\jestomat.exe"
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "StartupShortcut" 1
SectionEnd

; Last, once every file is in place: the size the list of installed
; programs shows, in KiB.
Section "-Installed size"
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The first install ticks the Startup shortcut. Later ones tick it only when
; it was chosen last time and is still there: a user who deleted the
; shortcut, as the read-me says to, has chosen against it. A silent install
; takes the same choice.
Function .onInit
    ClearErrors
    ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "StartupShortcut"
    IfErrors startup_chosen
    IntCmp $0 0 startup_not_chosen
    IfFileExists "$SMSTARTUP\Jestomat.lnk" startup_chosen
    startup_not_chosen:
        !insertmacro UnselectSection ${SectionStartup}
    startup_chosen:
FunctionEnd

Section "Uninstall"
    Delete "$INSTDIR\jestomat.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$SMPROGRAMS\Jestomat.lnk"
    Delete "$SMSTARTUP\Jestomat.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    ; The collection and the delay stay unless the user says to remove
    ; them; a silent uninstall keeps them.
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Remove your tagline collection and your delay setting too?$\r$\n$\r$\n$INSTDIR\TAGLINES.TAG" \
        /SD IDNO IDNO collection_kept
        Delete "$INSTDIR\TAGLINES.TAG"
        ; The delay is the program's section of WIN.INI. Windows keeps a
        ; program without a manifest that may not write WIN.INI in a copy
        ; of its own under VirtualStore; the section goes from both.
        DeleteINISec "$WINDIR\win.ini" "Jestomat"
        IfFileExists "$LOCALAPPDATA\VirtualStore\Windows\win.ini" 0 collection_kept
            DeleteINISec "$LOCALAPPDATA\VirtualStore\Windows\win.ini" "Jestomat"
    collection_kept:
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
