; The Windows installer, jestomat-setup.exe: installs Jestomat for the user
; who runs it, without administrator rights, into
; %LOCALAPPDATA%\Programs\Jestomat, with the starter collection when no
; collection is there yet, a Start-menu shortcut, an optional shortcut in the
; Startup folder and an entry in the list of installed programs. Its
; uninstaller keeps the user's collection unless the user asks otherwise.
;
; scripts/package-windows runs makensis with these defined:
;   VERSION    the project's version, x.y.z
;   PROGRAM    jestomat.exe
;   DATA_FILE  the starter data file, TAGLINES.TAG
;   ICON       the program's icon
;   OUTFILE    the installer to write

Unicode true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Jestomat"
!define PUBLISHER "Jestomat developers"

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
VIAddVersionKey "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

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
    ; The collection is the user's once it is there: a new version never
    ; replaces it.
    IfFileExists "$INSTDIR\TAGLINES.TAG" collection_kept
        File "/oname=TAGLINES.TAG" "${DATA_FILE}"
    collection_kept:
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\Jestomat.lnk" "$INSTDIR\jestomat.exe"
    ; The Startup shortcut is there afterwards only when its section is
    ; chosen this time.
    Delete "$SMSTARTUP\Jestomat.lnk"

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
SectionEnd

; Last, once every file is in place: the size the list of installed
; programs shows, in KiB.
Section "-Installed size"
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$INSTDIR\jestomat.exe"
    Delete "$SMPROGRAMS\Jestomat.lnk"
    Delete "$SMSTARTUP\Jestomat.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The collection stays unless the user says to remove it; a silent
    ; uninstall keeps it.
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Remove your tagline collection too?$\r$\n$\r$\n$INSTDIR\TAGLINES.TAG" \
        /SD IDNO IDNO collection_kept
        Delete "$INSTDIR\TAGLINES.TAG"
    collection_kept:
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
