; The Parlokeeper installer (makensis -DVERSION=... -DSTAGE=<portable folder> -DICON=<.ico> -DOUTFILE=...).
; The program goes to Program Files in the same layout as an installed Linux copy: bin\ holds the exe
; and its libraries, share\parlokeeper\ the catalogue. With no langues.ini beside the exe the program
; always takes the installed layout: settings in %APPDATA%\Parlokeeper, texts in the user's documents.
; The uninstaller removes the program only, never the user's texts or settings.
; A 64-bit installer for a 64-bit program: it runs wherever the program does, Wine's 64-bit loader included.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "x64.nsh"

Name "Parlokeeper ${VERSION}"
; The program's own icon and name, instead of NSIS's.
BrandingText "Parlokeeper ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Parlokeeper"
InstallDirRegKey HKLM "Software\Parlokeeper" "InstallDir"
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Parlokeeper"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page offers to start the program (not shown by a silent install).
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\parlokeeper.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"

; The quick picker's shortcut, in the installer's language; Ctrl+Alt+P opens the picker from anywhere
; (Windows honours the key of a shortcut that lies in the Start menu).
LangString PickName ${LANG_FRENCH} "Parlokeeper - Choisir une réponse"
LangString PickName ${LANG_ENGLISH} "Parlokeeper - Pick a reply"
LangString PickName ${LANG_SPANISH} "Parlokeeper - Elegir una respuesta"

Section "Parlokeeper"
    SetRegView 64
    SetShellVarContext all
    SetOutPath "$INSTDIR\bin"
    File "${STAGE}\parlokeeper.exe"
    File "${STAGE}\*.dll"
    SetOutPath "$INSTDIR\bin\platforms"
    File "${STAGE}\platforms\*.dll"
    SetOutPath "$INSTDIR\bin\styles"
    File "${STAGE}\styles\*.dll"
    SetOutPath "$INSTDIR\bin\translations"
    File "${STAGE}\translations\*.qm"
    SetOutPath "$INSTDIR\share\parlokeeper"
    File "${STAGE}\langues.ini"

    SetOutPath "$INSTDIR\bin"
    ; The last field but one is the shortcut key.
    CreateShortcut "$SMPROGRAMS\Parlokeeper.lnk" "$INSTDIR\bin\parlokeeper.exe" "" "$INSTDIR\bin\parlokeeper.exe" 0 SW_SHOWNORMAL "" "Parlokeeper"
    CreateShortcut "$SMPROGRAMS\$(PickName).lnk" "$INSTDIR\bin\parlokeeper.exe" "--pick" "$INSTDIR\bin\parlokeeper.exe" 0 SW_SHOWNORMAL "CONTROL|ALT|P" "$(PickName)"

    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "Software\Parlokeeper" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Parlokeeper"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\parlokeeper.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    Delete "$SMPROGRAMS\Parlokeeper.lnk"
    ; The picker's shortcut carries the name of the language the program was installed in.
    Delete "$SMPROGRAMS\Parlokeeper - Choisir une réponse.lnk"
    Delete "$SMPROGRAMS\Parlokeeper - Pick a reply.lnk"
    Delete "$SMPROGRAMS\Parlokeeper - Elegir una respuesta.lnk"
    RMDir /r "$INSTDIR\bin"
    RMDir /r "$INSTDIR\share"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Parlokeeper"
SectionEnd
