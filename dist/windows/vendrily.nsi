; The Windows installer: the program folder that tools/cross-build-windows lays out
; (STAGE), installed for all users into Program Files, with a Start menu entry, an
; uninstaller and its entry among the installed programs. Made with Debian's makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DOUTFILE=vendrily-setup.exe -DICON=starburst.ico vendrily.nsi
; A 64-bit installer, as the program is: it needs no check of the system it runs on.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!ifndef VERSION
  !error "VERSION, STAGE, OUTFILE and ICON must be given (-DVERSION=... -DSTAGE=... -DOUTFILE=... -DICON=...)"
!endif
!ifndef STAGE
  !error "VERSION, STAGE, OUTFILE and ICON must be given (-DVERSION=... -DSTAGE=... -DOUTFILE=... -DICON=...)"
!endif
!ifndef OUTFILE
  !error "VERSION, STAGE, OUTFILE and ICON must be given (-DVERSION=... -DSTAGE=... -DOUTFILE=... -DICON=...)"
!endif
!ifndef ICON
  !error "VERSION, STAGE, OUTFILE and ICON must be given (-DVERSION=... -DSTAGE=... -DOUTFILE=... -DICON=...)"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrily"

Name "Vendrily"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vendrily"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1051 "ProductName" "Vendrily"
VIAddVersionKey /LANG=1051 "FileDescription" "Vendrily – inštalácia"
VIAddVersionKey /LANG=1051 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "LegalCopyright" "Copyright 2026 the Vendrily developers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vendrily.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Slovak"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Vendrily"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Vendrily.lnk" "$INSTDIR\vendrily.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vendrily"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vendrily developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vendrily.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Vendrily.lnk"
  ; Only what the installer put there: the list tools/cross-build-windows makes of STAGE.
  !include "${STAGE}.uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
