; The Windows installer of Streamlab, made by tools/windows/package.sh:
; a per-user installation (no administrator rights, as in a classroom),
; two Start-menu entries, and an uninstaller that removes the installed
; files only. The user's working folder (Documents\Streamlab, made by the
; program's first start) stays.
Unicode true
; A 64-bit installer for a 64-bit program (and Wine runs it without its
; 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

Name "Streamlab ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Streamlab"
InstallDirRegKey HKCU "Software\Streamlab" "InstallDir"
BrandingText "Streamlab ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Streamlab"
!define MENU_FOLDER "$SMPROGRAMS\Streamlab"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Streamlab"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\Метод потоковой шифрации.lnk" "$INSTDIR\streamlab.exe" "--user-folder"
  CreateShortcut "${MENU_FOLDER}\Для проектора.lnk" "$INSTDIR\streamlab.exe" "--user-folder --scale 1.5"
  WriteRegStr HKCU "Software\Streamlab" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Streamlab"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Streamlab"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\streamlab.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "${MENU_FOLDER}\Метод потоковой шифрации.lnk"
  Delete "${MENU_FOLDER}\Для проектора.lnk"
  RMDir "${MENU_FOLDER}"
  Delete "$INSTDIR\uninstall.exe"
  !include "${UNINSTALL_FILES}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Streamlab"
SectionEnd
